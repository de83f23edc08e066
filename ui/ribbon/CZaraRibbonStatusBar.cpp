#include "CZaraRibbonStatusBar.h"

#include "CZaraBaseRibbonElement.h"

IMPLEMENT_DYNCREATE(CZaraRibbonStatusBar, CZaraRibbonBar)

BEGIN_MESSAGE_MAP(CZaraRibbonStatusBar, CZaraRibbonBar)
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CZaraRibbonStatusBar::CZaraRibbonStatusBar() = default;

CZaraRibbonStatusBar::~CZaraRibbonStatusBar()
{
    for (INT_PTR i = 0; i < m_arExElements.GetSize(); ++i)
        delete m_arExElements[i];
}

void CZaraRibbonStatusBar::AddExtendedElement(CZaraBaseRibbonElement* pElement)
{
    ASSERT_VALID(pElement);
    pElement->SetParentRibbonBar(this);
    m_arExElements.Add(pElement);
}

BOOL CZaraRibbonStatusBar::IsExtendedElement(const CZaraBaseRibbonElement* pElement) const
{
    for (INT_PTR i = 0; i < m_arExElements.GetSize(); ++i)
        if (m_arExElements[i] == pElement)
            return TRUE;
    return FALSE;
}

// Whether the bar covers its frame's bottom border is settled in the
// frame's non-client layout: shown or hidden, the bar has the frame lay
// its borders out again at once. A hide for the backstage view is not the
// user's and leaves the frame alone.
void CZaraRibbonStatusBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CZaraRibbonBar::OnWindowPosChanged(lpwndpos);
    if (lpwndpos == nullptr || (lpwndpos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) == 0 || m_bTemporaryHidden)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
