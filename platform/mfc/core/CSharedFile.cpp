/*
 * Keeps the content of a memory file in a global memory block instead of ordinary heap memory. The
 * overridden Alloc, Realloc and Free work on m_hGlobalMemory and hand the base class the locked
 * address. While the file holds a block it stays locked, so m_lpBuffer remains valid; Detach
 * unlocks it and gives it away, and SetHandle locks a foreign block and adopts it.
 */
#include "CSharedFile.h"

#include "CInvalidArgException.h"
#include "CMemoryException.h"

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_hGlobalMemory(nullptr), m_bAllowGrow(TRUE)
{
}

CSharedFile::~CSharedFile()
{
    // Freed here: the base destructor can no longer reach our Free.
    if (m_lpBuffer != nullptr)
        Close();
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes)
{
    HGLOBAL hMem = GlobalAlloc(m_nAllocFlags, nBytes);
    if (hMem == nullptr)
        return nullptr;
    BYTE* p = static_cast<BYTE*>(GlobalLock(hMem));
    if (p == nullptr) {
        GlobalFree(hMem);
        return nullptr;
    }
    // The handle is stored only after the lock succeeded, so a failure leaves no half-set state.
    m_hGlobalMemory = hMem;
    return p;
}

// Works on the stored handle, not on lpMem. Null tells the caller that the buffer could not grow.
BYTE* CSharedFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    if (!m_bAllowGrow || m_hGlobalMemory == nullptr)
        return nullptr;
    // A movable block can move only while it is unlocked, and its address may differ afterwards.
    GlobalUnlock(m_hGlobalMemory);
    HGLOBAL hNew = GlobalReAlloc(m_hGlobalMemory, nBytes, m_nAllocFlags & ~GMEM_FIXED);
    if (hNew == nullptr) {
        // The old block stays valid: lock it again so the file keeps it.
        GlobalLock(m_hGlobalMemory);
        return nullptr;
    }
    m_hGlobalMemory = hNew;
    return static_cast<BYTE*>(GlobalLock(hNew));
}

void CSharedFile::Free(BYTE* lpMem)
{
    if (m_hGlobalMemory == nullptr)
        return;
    GlobalUnlock(m_hGlobalMemory);
    GlobalFree(m_hGlobalMemory);
    m_hGlobalMemory = nullptr;
}

HGLOBAL CSharedFile::Detach()
{
    HGLOBAL hMem = m_hGlobalMemory;
    if (hMem != nullptr)
        GlobalUnlock(hMem);
    // With handle and buffer cleared, the destructor finds nothing to free, so the caller's block
    // survives this object.
    m_hGlobalMemory = nullptr;
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return hMem;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow)
{
    if (hGlobalMemory == nullptr)
        AfxThrowInvalidArgException();
    if (m_lpBuffer != nullptr)
        Close();
    // Until the lock succeeds the handle is not stored, so after a throw the block still belongs
    // to the caller.
    BYTE* p = static_cast<BYTE*>(GlobalLock(hGlobalMemory));
    if (p == nullptr)
        AfxThrowMemoryException();
    m_hGlobalMemory = hGlobalMemory;
    m_lpBuffer = p;
    // GlobalSize may be larger than the size once asked for, so the file can end with some extra
    // bytes.
    m_nBufferSize = m_nFileSize = GlobalSize(hGlobalMemory);
    m_nPosition = 0;
    m_bAllowGrow = bAllowGrow;
    m_bAutoDelete = TRUE;
    if (m_nGrowBytes == 0)
        m_nGrowBytes = 4096;
}
