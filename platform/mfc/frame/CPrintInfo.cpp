/*
 * Sets up a job's PRINTDLGW with open page limits, frees it together with its handles, and works
 * out the page range from it.
 */
#include "CPrintInfo.h"

CPrintInfo::CPrintInfo()
    : m_pPD(new PRINTDLGW()), m_bPreview(FALSE), m_bDirect(FALSE), m_bContinuePrinting(TRUE), m_nCurPage(1),
      m_nNumPreviewPages(0), m_lpUserData(nullptr), m_rectDraw(0, 0, 0, 0), m_dwFlags(0)
{
    m_pPD->lStructSize = sizeof(PRINTDLGW);
    m_pPD->Flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION;
    m_pPD->nFromPage = 1;
    m_pPD->nToPage = 0xFFFF;
    m_pPD->nMinPage = 1;
    m_pPD->nMaxPage = 0xFFFF;
    m_pPD->nCopies = 1;
    m_strPageDesc = L"Page %u\nPages %u-%u\n";
}

CPrintInfo::~CPrintInfo()
{
    if (m_pPD->hDC)
        ::DeleteDC(m_pPD->hDC);
    if (m_pPD->hDevMode)
        ::GlobalFree(m_pPD->hDevMode);
    if (m_pPD->hDevNames)
        ::GlobalFree(m_pPD->hDevNames);
    delete m_pPD;
}

UINT CPrintInfo::GetFromPage() const
{
    return (m_pPD->Flags & PD_PAGENUMS) ? m_pPD->nFromPage : m_pPD->nMinPage;
}

// The chosen range counts when PD_PAGENUMS is set, the document's limits otherwise. After
// SetMaxPage(12) this gives 12 with the flag clear, but 5 with it set and nToPage 5.
UINT CPrintInfo::GetToPage() const
{
    return (m_pPD->Flags & PD_PAGENUMS) ? m_pPD->nToPage : m_pPD->nMaxPage;
}
