#pragma once
#include "CMemFile.h"

// A memory file in a global memory block, for the clipboard and OLE data
// exchange: Detach hands the HGLOBAL over, SetHandle reads or extends one.
class CSharedFile : public CMemFile {
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
    ~CSharedFile() override;

    // The block (unlocked) now belongs to the caller; the file is empty.
    HGLOBAL Detach();
    // Takes the block as the file's content (its whole GlobalSize). The
    // file frees it on Close unless it is detached again first; with
    // bAllowGrow FALSE writes cannot pass its end.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

protected:
    BYTE* Alloc(SIZE_T nBytes) override;
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
    void Free(BYTE* lpMem) override;

    UINT m_nAllocFlags;
    HGLOBAL m_hGlobalMemory;
    BOOL m_bAllowGrow;
};
