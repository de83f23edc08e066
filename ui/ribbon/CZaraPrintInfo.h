#pragma once
// What the backstage print page hands to the view that prints: the range,
// collation and file flags, the pages and the copies. One record serves
// the process; a print page clears its valid flag when it comes up.

#include <afxwin.h>

class CZaraPrintInfo {
public:
    CZaraPrintInfo() = default;
    virtual ~CZaraPrintInfo() = default;

    // The process's record.
    static CZaraPrintInfo& Get();

    DWORD m_dwFlags = 0;  // PD_SELECTION, PD_PAGENUMS, PD_COLLATE, PD_PRINTTOFILE
    WORD m_nFromPage = 0;
    WORD m_nToPage = 0;
    WORD m_nCopies = 0;
    BOOL m_bValid = FALSE;
    int m_nReserved = 0;
};
