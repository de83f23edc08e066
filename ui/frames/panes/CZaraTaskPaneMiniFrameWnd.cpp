/*
 * Adds navigation through a tasks pane's pages to the caption of its floating frame. The three
 * extra buttons live in the base frame's button list and are told apart by hit code, which
 * drawing, presses and tooltips all go by. Their state is not kept up to date as the pane changes
 * but worked out anew at each non-client paint. While the pages menu is open, a flag holds back
 * the base frame's button tracking.
 */
#include "CZaraTaskPaneMiniFrameWnd.h"

#include "CZaraAliveCheck.h"

#include "CZaraCaptionMenuButton.h"
#include "CZaraTasksPane.h"

IMPLEMENT_SERIAL(CZaraTaskPaneMiniFrameWnd, CZaraMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

namespace {

const UINT kFrameHitBack = 23;
const UINT kFrameHitForward = 24;
const UINT kFrameHitPages = 25;

}  // namespace

BEGIN_MESSAGE_MAP(CZaraTaskPaneMiniFrameWnd, CZaraMiniFrameWnd)
    ON_WM_NCPAINT()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CZaraTaskPaneMiniFrameWnd::OnNeedToolTipText)
END_MESSAGE_MAP()

// The frame's own buttons as the base frame makes them, then back, forward
// and the pages menu (0x70).
void CZaraTaskPaneMiniFrameWnd::SetCaptionButtons(DWORD dwButtons)
{
    CZaraMiniFrameWnd::SetCaptionButtons(dwButtons & ~0x10);
    // AddHead puts each new button in front of the last, so on a first call the list starts with
    // pages, forward, back, followed by the base frame's buttons.
    AddButton(kFrameHitBack);
    AddButton(kFrameHitForward);
    AddButton(kFrameHitPages);
    m_dwCaptionButtons |= 0x70;
    UpdateToolTips(FALSE);
    ArrangeCaptionButtons();
    // The buttons may be set before the window exists; there is no caption to repaint then.
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_NCPAINT);
}

void CZaraTaskPaneMiniFrameWnd::AddButton(UINT nHit)
{
    // Setting the caption buttons again must not put a second button with the same hit code in the
    // list.
    if (FindCaptionButton(nHit) != nullptr)
        return;
    if (nHit == kFrameHitBack || nHit == kFrameHitForward) {
        m_lstCaptionButtons.AddHead(new CZaraCaptionButton(nHit, TRUE));
    } else if (nHit == kFrameHitPages) {
        CZaraCaptionMenuButton* pButton = new CZaraCaptionMenuButton;
        pButton->m_bOSMenu = FALSE;
        pButton->SetHitCode(kFrameHitPages);
        m_lstCaptionButtons.AddHead(pButton);
    } else {
        CZaraMiniFrameWnd::AddButton(nHit);
    }
}

void CZaraTaskPaneMiniFrameWnd::CalcBorderSize(CRect& rectBorderSize) const
{
    // The four members are used as the widths of the sides, not as the corners of a rectangle.
    rectBorderSize.SetRect(3, 3, 3, 3);
}

void CZaraTaskPaneMiniFrameWnd::UpdateNavigationButtons()
{
    // Null when the frame holds no tasks pane: all three buttons are then hidden, and back and
    // forward are disabled as well.
    CZaraTasksPane* pPane = DYNAMIC_DOWNCAST(CZaraTasksPane, GetControlBar());
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;) {
        CZaraCaptionButton* pButton = static_cast<CZaraCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        const UINT nHit = pButton->GetHitCode();
        if (nHit != kFrameHitBack && nHit != kFrameHitForward && nHit != kFrameHitPages)
            continue;
        pButton->Hide(pPane == nullptr || pPane->GetPagesCount() <= 1 || pPane->m_bUseNavigationToolbar);
        // With three history entries, back is enabled at positions 1 and 2, forward at 0 and 1.
        if (nHit == kFrameHitBack)
            pButton->m_bEnabled = pPane != nullptr && pPane->GetHistoryPosition() > 0;
        else if (nHit == kFrameHitForward)
            pButton->m_bEnabled = pPane != nullptr && pPane->GetHistoryPosition() < pPane->GetHistoryCount() - 1;
    }
}

void CZaraTaskPaneMiniFrameWnd::OnNcPaint()
{
    // Visibility is settled before the buttons are arranged, and the tooltip rectangles are taken
    // after that, so the paint and the tips both match the pane's present history.
    UpdateNavigationButtons();
    ArrangeCaptionButtons();
    UpdateTooltipRects();
    CZaraMiniFrameWnd::OnNcPaint();
}

// Always with the inactive caption look, each button's enabled state as
// it stands.
void CZaraTaskPaneMiniFrameWnd::OnDrawCaptionButtons(CDC* pDC)
{
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;) {
        CZaraCaptionButton* pButton = static_cast<CZaraCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        // FALSE just for the maximize button of a pinned frame; every other button is drawn with
        // TRUE.
        const BOOL bMaximized = !(pButton->GetHitCode() == HTMAXBUTTON && IsPinned());
        pButton->OnDraw(pDC, FALSE, TRUE, bMaximized, FALSE);
    }
}

void CZaraTaskPaneMiniFrameWnd::OnPressButton(UINT nHit)
{
    // The pane's page change handler, or a message handled in the pages
    // menu's loop, may close this frame with the pane.
    const CZaraAliveCheck alive(this);
    if (CZaraTasksPane* pPane = DYNAMIC_DOWNCAST(CZaraTasksPane, GetControlBar())) {
        if (nHit == kFrameHitBack) {
            pPane->GoBack();
        } else if (nHit == kFrameHitForward) {
            pPane->GoForward();
        } else if (nHit == kFrameHitPages) {
            if (CZaraCaptionMenuButton* pButton = dynamic_cast<CZaraCaptionMenuButton*>(FindCaptionButton(nHit))) {
                // The menu runs its own message loop; until it returns, the flag makes
                // OnTrackCaptionButtons and StopCaptionButtonsTracking skip the base frame's
                // handling.
                m_bMenuBtnPressed = TRUE;
                pPane->ShowPagesMenu(pButton, this);
                if (alive.IsAlive())
                    m_bMenuBtnPressed = FALSE;
            }
        }
    }
    // The base frame hears of navigation presses too, not just of its own buttons.
    if (alive.IsAlive())
        CZaraMiniFrameWnd::OnPressButton(nHit);
}

void CZaraTaskPaneMiniFrameWnd::OnTrackCaptionButtons(CPoint point)
{
    if (!m_bMenuBtnPressed)
        CZaraMiniFrameWnd::OnTrackCaptionButtons(point);
}

void CZaraTaskPaneMiniFrameWnd::StopCaptionButtonsTracking()
{
    if (!m_bMenuBtnPressed)
        CZaraMiniFrameWnd::StopCaptionButtonsTracking();
}

BOOL CZaraTaskPaneMiniFrameWnd::OnNeedToolTipText(UINT id, NMHDR* pNMH, LRESULT* pResult)
{
    // Static because the tooltip control reads the text through the pointer after this handler has
    // returned.
    static CString s_strTipText;
    // FALSE lets a request from another tooltip control go on to other handlers.
    if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    const INT_PTR nTool = static_cast<INT_PTR>(pNMH->idFrom);
    // Tool ids are list positions counted from one: id 1 is the head of the button list, hence the
    // index nTool - 1.
    if (nTool >= 1 && nTool <= m_lstCaptionButtons.GetCount()) {
        const CZaraCaptionButton* pButton =
            static_cast<CZaraCaptionButton*>(m_lstCaptionButtons.GetAt(m_lstCaptionButtons.FindIndex(nTool - 1)));
        LPCTSTR lpszText = nullptr;
        switch (pButton->GetHitCode()) {
        case kFrameHitBack:
            lpszText = L"Back";
            break;
        case kFrameHitForward:
            lpszText = L"Forward";
            break;
        case kFrameHitPages:
            lpszText = L"Other Tasks Pane";
            break;
        default:
            break;
        }
        if (lpszText != nullptr) {
            s_strTipText = lpszText;
            reinterpret_cast<LPNMTTDISPINFOW>(pNMH)->lpszText = const_cast<LPWSTR>(s_strTipText.GetString());
            return TRUE;
        }
    }
    return CZaraMiniFrameWnd::OnNeedToolTipText(id, pNMH, pResult);
}
