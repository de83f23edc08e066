/*
 * Keeps a file's content in one memory block, described by a position, a content length and a
 * block size. Write and SetLength call GrowFile when the block is too small, and GrowFile gets
 * memory through the virtual Alloc and Realloc, so a derived class can bring its own allocator.
 * The content length never exceeds the block size, but a Seek may put the position past both.
 * Attach and Detach change who frees the block, which m_bAutoDelete records.
 */
#include "CMemFile.h"

#include "CFileException.h"
#include "CInvalidArgException.h"
#include "CMemoryException.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0),
      m_lpBuffer(nullptr), m_bAutoDelete(TRUE)
{
}

// The members start out empty because Attach looks at m_lpBuffer and would otherwise try to free a
// garbage pointer.
CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_nGrowBytes(0), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr),
      m_bAutoDelete(TRUE)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    // Close calls the virtual Free: derived classes free their own memory in
    // their destructors, so by now only malloc'd memory is left here.
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        free(m_lpBuffer);
    m_lpBuffer = nullptr;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    // A null buffer is accepted with size 0, which gives an empty file.
    if (lpBuffer == nullptr && nBufferSize != 0)
        AfxThrowInvalidArgException();
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = lpBuffer;
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nBufferSize = nBufferSize;
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    // Whatever the file allocates from now on is its own again. The grow step is kept, so with a
    // nonzero step the file can be written anew.
    m_bAutoDelete = TRUE;
    return lpBuffer;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes) { return static_cast<BYTE*>(malloc(nBytes)); }

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    return static_cast<BYTE*>(realloc(lpMem, nBytes));
}

BYTE* CMemFile::Memcpy(BYTE* lpMemTarget, const BYTE* lpMemSource, SIZE_T nBytes)
{
    return static_cast<BYTE*>(memcpy(lpMemTarget, lpMemSource, nBytes));
}

void CMemFile::Free(BYTE* lpMem) { free(lpMem); }

void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    // A step of 0 marks a fixed block. Close also sets the step to 0, so a Write after Close ends
    // here.
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    SIZE_T nNewSize = m_nBufferSize;
    // Whole grow steps, computed without looping over a huge length.
    SIZE_T nSteps = (dwNewLen - nNewSize + m_nGrowBytes - 1) / m_nGrowBytes;
    // Tested by division, since the product itself could wrap. From an empty block with step 1024,
    // a length of 1500 needs (1500 + 1023) / 1024 = 2 steps, so 2048 bytes.
    if (nSteps > (static_cast<SIZE_T>(-1) - nNewSize) / m_nGrowBytes)
        AfxThrowMemoryException();
    nNewSize += nSteps * m_nGrowBytes;
    // The result goes to a local first: if Realloc fails, m_lpBuffer still holds the old block and
    // its content.
    BYTE* lpNew = m_lpBuffer == nullptr ? Alloc(nNewSize) : Realloc(m_lpBuffer, nNewSize);
    if (lpNew == nullptr)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewSize;
}

ULONGLONG CMemFile::GetPosition() const { return m_nPosition; }

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG nBase;
    switch (nFrom) {
    case begin: nBase = 0; break;
    case current: nBase = (LONGLONG)m_nPosition; break;
    case end: nBase = (LONGLONG)m_nFileSize; break;
    default: AfxThrowInvalidArgException();
    }
    LONGLONG nNew = 0;
    // Going past the end is allowed; overflow, a negative target or one above half the SIZE_T
    // range throws before the position changes. With length 100, an offset of -10 from the end
    // gives 90 and -101 throws.
    if (__builtin_add_overflow(nBase, lOff, &nNew) || nNew < 0 ||
        (ULONGLONG)nNew > (ULONGLONG)(static_cast<SIZE_T>(-1) >> 1))
        AfxThrowFileException(CFileException::badSeek);
    m_nPosition = (SIZE_T)nNew;
    return m_nPosition;
}

ULONGLONG CMemFile::GetLength() const { return m_nFileSize; }

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > (ULONGLONG)(static_cast<SIZE_T>(-1) >> 1))
        AfxThrowMemoryException();
    SIZE_T nNewLen = (SIZE_T)dwNewLen;
    // Growing comes first, so an exception leaves length and position as they were.
    if (nNewLen > m_nBufferSize)
        GrowFile(nNewLen);
    // Bytes beyond the old length may hold leftovers from before a shrink or from a fresh
    // allocation, so they are cleared.
    if (nNewLen > m_nFileSize)
        memset(m_lpBuffer + m_nFileSize, 0, nNewLen - m_nFileSize);
    if (nNewLen < m_nPosition)
        m_nPosition = nNewLen;
    m_nFileSize = nNewLen;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // This also keeps the subtraction below from wrapping when the position lies past the end.
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    SIZE_T nRead = m_nFileSize - m_nPosition;
    if (nRead > nCount)
        nRead = nCount;
    Memcpy(static_cast<BYTE*>(lpBuf), m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return (UINT)nRead;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    if (m_nPosition > static_cast<SIZE_T>(-1) - nCount)
        AfxThrowMemoryException();
    SIZE_T nEnd = m_nPosition + nCount;
    // GrowFile may move the block, so addresses inside it are formed only afterwards.
    if (nEnd > m_nBufferSize)
        GrowFile(nEnd);
    // A write after a seek past the end leaves zeros in the gap.
    if (m_nPosition > m_nFileSize)
        memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    Memcpy(m_lpBuffer + m_nPosition, static_cast<const BYTE*>(lpBuf), nCount);
    m_nPosition = nEnd;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

void CMemFile::LockRange(ULONGLONG, ULONGLONG) { AfxThrowNotSupportedException(); }
void CMemFile::UnlockRange(ULONGLONG, ULONGLONG) { AfxThrowNotSupportedException(); }
void CMemFile::Flush() {}

void CMemFile::Close()
{
    m_nGrowBytes = 0;
    m_nPosition = 0;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    // Attached memory is only let go, not freed. Clearing the pointer keeps the destructor from
    // freeing the block again.
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
}

void CMemFile::Abort() { Close(); }

CFile* CMemFile::Duplicate() const { AfxThrowNotSupportedException(); }

UINT CMemFile::GetBufferPtr(UINT nCommand, UINT nCount, void** ppBufStart, void** ppBufMax)
{
    if (nCommand == bufferCheck)
        return bufferDirect;
    if (nCommand == bufferCommit) {
        // Commit takes over bytes the caller placed directly in the block: the length grows if
        // they end past it, and the position moves behind them.
        if (m_nPosition + nCount > m_nFileSize && m_nPosition + nCount <= m_nBufferSize)
            m_nFileSize = m_nPosition + nCount;
        else if (m_nPosition + nCount > m_nBufferSize)
            AfxThrowInvalidArgException();
        m_nPosition += nCount;
        return 0;
    }
    if (ppBufStart == nullptr || ppBufMax == nullptr)
        AfxThrowInvalidArgException();
    // Done before the start pointer is taken, since growing may move the block. The position stays
    // put until the caller commits.
    if (nCommand == bufferWrite && m_nPosition + nCount > m_nBufferSize)
        GrowFile(m_nPosition + nCount);
    *ppBufStart = m_lpBuffer + m_nPosition;
    SIZE_T nAvail;
    if (nCommand == bufferRead)
        nAvail = m_nPosition < m_nFileSize ? m_nFileSize - m_nPosition : 0;
    else
        nAvail = m_nBufferSize - m_nPosition;
    // A count of 0 asks for everything available.
    if (nCount != 0 && nAvail > nCount)
        nAvail = nCount;
    *ppBufMax = m_lpBuffer + m_nPosition + nAvail;
    // A read needs no commit: with length 100 and position 90, a request for 50 yields 10 bytes
    // and moves the position to 100.
    if (nCommand == bufferRead)
        m_nPosition += nAvail;
    return (UINT)nAvail;
}
