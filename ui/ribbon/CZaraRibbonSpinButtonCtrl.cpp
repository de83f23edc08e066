#include "CZaraRibbonSpinButtonCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraDrawOnGlass.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonEdit.h"
#include "CZaraRibbonEditCtrl.h"

IMPLEMENT_DYNAMIC(CZaraRibbonSpinButtonCtrl, CZaraSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CZaraRibbonSpinButtonCtrl, CZaraSpinButtonCtrl)
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, &CZaraRibbonSpinButtonCtrl::OnDeltaPos)
    ON_MESSAGE(kMsgStepDone, &CZaraRibbonSpinButtonCtrl::OnStepDone)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CZaraRibbonSpinButtonCtrl::CZaraRibbonSpinButtonCtrl(CZaraRibbonEdit* pEdit)
    : m_bQuickAccessMode(FALSE), m_pEdit(pEdit)
{
}

void CZaraRibbonSpinButtonCtrl::OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (m_pEdit == nullptr || GetBuddy() == nullptr)
        return;
    m_pEdit->OnSpinDelta(reinterpret_cast<NMUPDOWN*>(pNMHDR));
    PostMessage(kMsgStepDone);
}

LRESULT CZaraRibbonSpinButtonCtrl::OnStepDone(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    CWnd* pBuddy = GetBuddy();
    if (m_pEdit == nullptr || pBuddy == nullptr)
        return 0;
    CString strText;
    pBuddy->GetWindowText(strText);
    // The copies of the same command keep the reason of the change before.
    // The text runs their search, which may close the frame, the edit and
    // these buttons with it.
    CZaraAliveCheck alive(this, m_pEdit->Lifeline());
    m_pEdit->SetEditText(strText);
    if (alive.IsGone())
        return 0;
    m_pEdit->m_nChangeReason = 3;
    m_pEdit->NotifyCommand(TRUE);
    return 0;
}

void CZaraRibbonSpinButtonCtrl::OnDraw(CDC* pDC)
{
    const auto* pBar = DYNAMIC_DOWNCAST(CZaraRibbonBar, GetParent());
    const BOOL bOnGlass = m_bQuickAccessMode && pBar != nullptr && pBar->IsQuickAccessOnGlass();
    CZaraDrawOnGlass glass(bOnGlass || CZaraToolBarImages::s_bIsDrawOnGlass);
    CZaraSpinButtonCtrl::OnDraw(pDC);
}

void CZaraRibbonSpinButtonCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The edit being typed in ends its editing first, as if the buddy took the focus.
    // Its text goes to the edits of the command, whose search may close the
    // frame, these buttons with it: the press is then used up.
    if (auto* pEditCtrl = DYNAMIC_DOWNCAST(CZaraRibbonEditCtrl, CWnd::GetFocus())) {
        CZaraAliveCheck alive(this);
        pEditCtrl->OnFocusLost(GetBuddy());
        if (alive.IsGone())
            return;
    }
    CZaraSpinButtonCtrl::OnLButtonDown(nFlags, point);
}
