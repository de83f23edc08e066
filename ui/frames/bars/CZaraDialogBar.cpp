/*
 * Turns a docking pane into a host for a dialog template and scrolls the template's controls when
 * the pane is smaller than they need. WM_INITDIALOG records the content size; from it and the
 * client area UpdateScrollRanges derives how far the content may move, and the scroll buttons and
 * pan gestures end in ScrollBy, which moves the child windows themselves. A content size of (0, 0)
 * means that nothing was recorded, and the scrolling code then does nothing. Painting, tooltips
 * and cursor work are offered to m_Impl first or shared with it, with the docking base class as
 * the fallback.
 */
#include "CZaraDialogBar.h"

#include <commctrl.h>

#include <algorithm>

#include "CZaraControlsLayout.h"
#include "CZaraFormView.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"
#include "CZaraWnd.h"
#include "TooltipFactory.h"
#include "ZaraFramesToolTips.h"
#include "ZaraControlMessages.h"

IMPLEMENT_SERIAL(CZaraDialogBar, CZaraDockingControlBar, VERSIONABLE_SCHEMA | 1)

namespace {

// Hit codes of the pane's own parts (HTCAPTION, its caption buttons and
// scroll buttons) that a press on the dialog leaves to the pane.
BOOL IsCaptionHit(int nHit)
{
    return nHit == HTCAPTION || nHit == 8 || nHit == 9 || nHit == 19;
}

BOOL IsScrollButtonHit(int nHit)
{
    return nHit >= 29 && nHit <= 32;
}

// A pane hosted as a band of a rebar: its background is the rebar's.
BOOL IsRebarBand(CWnd* pBar)
{
    // A bar without a window yields a null parent here, so the answer is FALSE. The class name is
    // compared without regard to case.
    const HWND hwndParent = ::GetParent(pBar->GetSafeHwnd());
    WCHAR szClass[64] = {};
    return hwndParent != nullptr && ::GetClassNameW(hwndParent, szClass, 64) > 0 &&
           ::lstrcmpiW(szClass, REBARCLASSNAMEW) == 0;
}

// The controls layout of a scrolled dialog bar or form view works from the
// content's origin.
BOOL FramesHostScrollPos(CWnd* pHost, CPoint& ptScroll)
{
    // ptScroll is written just for the two host types; on FALSE the caller's value stays as it
    // was.
    if (const CZaraDialogBar* pBar = DYNAMIC_DOWNCAST(CZaraDialogBar, pHost)) {
        const CSize sizeScroll = pBar->GetScrollOffset();
        ptScroll = CPoint(sizeScroll.cx, sizeScroll.cy);
        return TRUE;
    }
    if (const CZaraFormView* pView = DYNAMIC_DOWNCAST(CZaraFormView, pHost)) {
        ptScroll = pView->GetScrollBarPositions();
        return TRUE;
    }
    return FALSE;
}

// The parent query registered before this one (the dialogs' own).
CZaraWnd::PARENTSTYLEQUERY s_pfnNextParentStyle = nullptr;

// A control on a dialog bar takes the bar's look switch.
BOOL DialogBarParentStyle(CWnd* pParent, BOOL& bVisualManagerStyle)
{
    if (CZaraDialogBar* pBar = DYNAMIC_DOWNCAST(CZaraDialogBar, pParent)) {
        bVisualManagerStyle = pBar->GetImpl().IsVisualManagerStyle();
        return TRUE;
    }
    // Parents of other types go on to the query that was registered earlier. With none registered
    // the answer is FALSE and bVisualManagerStyle is left untouched.
    return s_pfnNextParentStyle != nullptr && s_pfnNextParentStyle(pParent, bVisualManagerStyle);
}

// Its one static instance hooks both queries in during static initialisation, before any dialog
// bar made by running program code needs them.
struct DialogBarLayoutRegistration {
    DialogBarLayoutRegistration()
    {
        CZaraControlsLayout::SetHostScrollQuery(&FramesHostScrollPos);
        // Saving this function as its own successor would make DialogBarParentStyle call itself
        // without end, hence the test.
        if (CZaraWnd::GetParentStyleQuery() != &DialogBarParentStyle)
            s_pfnNextParentStyle = CZaraWnd::GetParentStyleQuery();
        CZaraWnd::SetParentStyleQuery(&DialogBarParentStyle);
    }
} s_dialogBarLayoutRegistration;

}  // namespace

BEGIN_MESSAGE_MAP(CZaraDialogBar, CZaraDockingControlBar)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_WINDOWPOSCHANGING()
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_INITDIALOG, &CZaraDialogBar::OnInitDialog)
ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraDialogBar::OnChangeVisualManager)
ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraDialogBar::OnUpdateToolTips)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CZaraDialogBar::OnNeedToolTipText)
END_MESSAGE_MAP()

CZaraDialogBar::CZaraDialogBar()
    : m_bScrollable(TRUE), m_sizeScrollLine(5, 5), m_Impl(*this), m_ptScrollPos(0, 0), m_sizeScrollRange(0, 0),
      m_sizeContent(0, 0), m_bInScrollUpdate(FALSE), m_pOccDialogInfo(nullptr)
{
}

CZaraDialogBar::~CZaraDialogBar() = default;

BOOL CZaraDialogBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, BOOL bHasGripper, UINT nIDTemplate, UINT nStyle,
                            UINT nID, DWORD dwTabbedStyle, DWORD dwControlBarStyle)
{
    // The base Create has no parameter for the template, so the member must be set before the
    // call. It is cleared afterwards on success and failure alike, so the template is set just
    // while the window is being made.
    m_lpszDialogTemplate = MAKEINTRESOURCE(nIDTemplate);
    const BOOL bResult = CZaraDockingControlBar::Create(lpszCaption, pParentWnd, CRect(0, 0, 0, 0), bHasGripper, nID,
                                                        nStyle, dwTabbedStyle, dwControlBarStyle);
    m_lpszDialogTemplate = nullptr;
    return bResult;
}

// ---------------------------------------------------------------------------
// Creation and destruction

int CZaraDialogBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A result of -1 from either step makes Windows abandon the window, and the creation fails.
    return m_Impl.OnCreate();
}

LRESULT CZaraDialogBar::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CZaraBaseControlBar::OnInitDialog(wParam, lParam);
    // The module has no ActiveX control manager: the template's control
    // information stays unused.
    // Statics are painted on the look's dialog brush, not left transparent.
    if (m_Impl.IsVisualManagerStyle()) {
        // The flag is set after this call so that nothing the call does to it can win.
        m_Impl.EnableVisualManagerStyle(TRUE, FALSE, nullptr);
        m_Impl.m_bTransparentStaticCtrls = FALSE;
    }
    // The client size at this moment becomes the full content size that later sizes are measured
    // against. A bar whose m_bScrollable was cleared before this message keeps the (0, 0) from the
    // constructor and so never gets a scroll range.
    if (m_bScrollable) {
        CRect rectClient;
        GetClientRect(rectClient);
        m_sizeContent = rectClient.Size();
        m_Impl.SetupGestures(TRUE);
    }
    m_Impl.CreateToolTips();
    m_Impl.AutoSizeControls();
    return TRUE;
}

void CZaraDialogBar::OnDestroy()
{
    m_Impl.OnDestroy();
    CZaraDockingControlBar::OnDestroy();
}

// ---------------------------------------------------------------------------
// Painting

BOOL CZaraDialogBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    BOOL bPainted = FALSE;
    if (m_Impl.IsVisualManagerStyle()) {
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        bPainted = IsRebarBand(this) ? pLook->FillRebarPane(pDC, this, rectClient)
                                     : pLook->OnFillDialogBar(pDC, this, rectClient);
    }
    // Reached without the visual manager style, or when the look reports that it painted nothing.
    // The client area must be filled either way, since returning TRUE tells Windows that no
    // further erasing is needed.
    if (!bPainted)
        pDC->FillRect(rectClient, &g_globalData.m_brBtnFace);
    // Groups and info tips go on top of the background, so they must follow the fill.
    m_Impl.DrawChildGroups(pDC);
    m_Impl.DrawInfoTips(pDC);
    return TRUE;
}

void CZaraDialogBar::DrawCaption(CDC* pDC, CRect rectCaption)
{
    if (m_Impl.IsVisualManagerStyle() &&
        CZaraVisualManager::GetInstance()->OnFillDialogBar(pDC, this, rectCaption))
        return;
    CZaraDockingControlBar::DrawCaption(pDC, rectCaption);
}

HBRUSH CZaraDialogBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (m_Impl.IsVisualManagerStyle()) {
        // A null brush means that m_Impl has no colour of its own for this control, and the base
        // class decides.
        if (HBRUSH hBrush = m_Impl.OnCtlColor(pDC, pWnd, nCtlColor))
            return hBrush;
    }
    return CZaraDockingControlBar::OnCtlColor(pDC, pWnd, nCtlColor);
}

LRESULT CZaraDialogBar::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    // A handler the set-up called out to may close the bar.
    if (m_Impl.IsVisualManagerStyle() && !m_Impl.SetupNonClientArea())
        return 0;
    return CZaraDockingControlBar::OnChangeVisualManager(wParam, lParam);
}

// ---------------------------------------------------------------------------
// Mouse, keyboard and tooltips

BOOL CZaraDialogBar::IsPaneHit(CPoint ptClient, BOOL bDoubleClick)
{
    CPoint ptScreen = ptClient;
    ClientToScreen(&ptScreen);
    // HitTest is given screen coordinates. A double click counts for fewer parts than a press: the
    // caption and the scroll buttons, but not the codes 8, 9 and 19, which go to default
    // processing.
    const int nHit = HitTest(ptScreen, TRUE);
    if (bDoubleClick)
        return nHit == HTCAPTION || IsScrollButtonHit(nHit);
    return IsCaptionHit(nHit) || IsScrollButtonHit(nHit);
}

void CZaraDialogBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Default() hands the current message to the window procedure behind the class, so the pane's
    // own press handling does not run for a click on the dialog's surface.
    if (IsPaneHit(point, FALSE))
        CZaraDockingControlBar::OnLButtonDown(nFlags, point);
    else
        Default();
}

void CZaraDialogBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (IsPaneHit(point, TRUE))
        CZaraDockingControlBar::OnLButtonDblClk(nFlags, point);
    else
        Default();
}

void CZaraDialogBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A release that an info tip takes as a click is not passed on to the pane.
    if (!m_Impl.ProcessInfoTipClick(point))
        CZaraDockingControlBar::OnLButtonUp(nFlags, point);
}

void CZaraDialogBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CZaraDockingControlBar::OnMouseMove(nFlags, point);
    if (m_Impl.m_pToolTip != nullptr && m_Impl.m_pToolTip->GetSafeHwnd() != nullptr && m_Impl.HasInfoTips())
        m_Impl.TrackHotInfoTip(point);
}

BOOL CZaraDialogBar::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    if (m_Impl.OnSetCursor())
        return TRUE;
    return static_cast<BOOL>(Default());
}

BOOL CZaraDialogBar::PreTranslateMessage(MSG* pMsg)
{
    zara_frames::RelayToToolTip(m_Impl.m_pToolTip, pMsg, FALSE);
    // The key press makes the active bar show its mnemonic underlines; OnChangeActiveState
    // withdraws them when the bar stops being active. The message is not consumed and still
    // reaches the base class.
    if (pMsg->message == WM_SYSKEYDOWN && IsActive())
        m_Impl.BroadcastUnderlineState(TRUE, TRUE);
    return CZaraDockingControlBar::PreTranslateMessage(pMsg);
}

void CZaraDialogBar::OnChangeActiveState()
{
    if (!IsActive())
        m_Impl.BroadcastUnderlineState(FALSE, TRUE);
}

LRESULT CZaraDialogBar::OnUpdateToolTips(WPARAM wParam, LPARAM lParam)
{
    if (wParam & 0x1)
        m_Impl.CreateToolTips();
    return CZaraDockingControlBar::OnUpdateToolTips(wParam, lParam);
}

BOOL CZaraDialogBar::OnNeedToolTipText(UINT id, NMHDR* pNMH, LRESULT* pResult)
{
    if (m_Impl.OnToolTipNeedText(pNMH))
        return TRUE;
    return CZaraDockingControlBar::OnNeedTipText(id, pNMH, pResult);
}

// ---------------------------------------------------------------------------
// Size and layout

void CZaraDialogBar::OnSize(UINT nType, int cx, int cy)
{
    CZaraDockingControlBar::OnSize(nType, cx, cy);
    AdjustControlsLayout();
    // Follows the layout step, which may have moved the controls.
    m_Impl.UpdateToolTipRect();
}

void CZaraDialogBar::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    // Default processing comes first, so the minimum below is applied to the values it leaves.
    // Bars with the resize style have no minimum enforced here.
    Default();
    if (m_dwControlBarStyle & DARO_CBRS_RESIZE)
        return;
    CSize sizeMin;
    GetMinSize(sizeMin);
    const BOOL bHorz = IsHorizontal();
    // Just the thickness of the bar is limited: the height when horizontal, the width when
    // vertical. With a minimum height of 40, a proposed 25 becomes 40.
    if (bHorz && lpwndpos->cy < sizeMin.cy) {
        lpwndpos->cy = sizeMin.cy;
        lpwndpos->hwndInsertAfter = HWND_BOTTOM;
    } else if (!bHorz && lpwndpos->cx < sizeMin.cx) {
        lpwndpos->cx = sizeMin.cx;
        lpwndpos->hwndInsertAfter = HWND_BOTTOM;
    }
}

// ---------------------------------------------------------------------------
// Scrolling

BOOL CZaraDialogBar::CanScrollHorz(BOOL bTowardStart) const
{
    // A right-to-left window does not scroll sideways. Otherwise, with a range of 60, position 0
    // can move toward the end, 60 toward the start, and 30 both ways.
    if (m_sizeContent.cx == 0 || (GetExStyle() & WS_EX_LAYOUTRTL) != 0 || m_sizeScrollRange.cx <= 0)
        return FALSE;
    return bTowardStart ? m_ptScrollPos.x > 0 : m_ptScrollPos.x < m_sizeScrollRange.cx;
}

BOOL CZaraDialogBar::CanScrollVert(BOOL bTowardStart) const
{
    if (m_sizeContent.cy == 0 || m_sizeScrollRange.cy <= 0)
        return FALSE;
    return bTowardStart ? m_ptScrollPos.y > 0 : m_ptScrollPos.y < m_sizeScrollRange.cy;
}

void CZaraDialogBar::UpdateScrollRanges()
{
    if (GetSafeHwnd() == nullptr || m_sizeContent == CSize(0, 0) || m_bInScrollUpdate)
        return;
    // Moving the children and the scroll buttons can send messages that lead back here; the flag
    // turns such a nested call away.
    m_bInScrollUpdate = TRUE;
    CRect rectClient;
    GetClientRect(rectClient);
    const int nButton = GetScrollButtonSize();
    // With a button size of 16, content 300 wide in a client area of 200 gives 100, or 84 when
    // both buttons show. Content of 210 gives 10, which is dropped to 0 below. CanScrollHorz and
    // CanScrollVert still judge by the previous range here.
    CSize sizeOver = m_sizeContent - rectClient.Size();
    // Both scroll buttons of a direction take room from the client area.
    if (sizeOver.cx < 1)
        sizeOver.cx = 0;
    else if (CanScrollHorz(TRUE) && CanScrollHorz(FALSE))
        sizeOver.cx -= nButton;
    if (sizeOver.cy < 1)
        sizeOver.cy = 0;
    else if (CanScrollVert(TRUE) && CanScrollVert(FALSE))
        sizeOver.cy -= nButton;
    // A range that one scroll button would cover is no range.
    if (sizeOver.cx <= nButton)
        sizeOver.cx = 0;
    if (sizeOver.cy <= nButton)
        sizeOver.cy = 0;
    // Must be stored before ScrollBy, which clamps to it. If the position is 80 and the new range
    // 50, the delta is -30 and the children move back by 30.
    m_sizeScrollRange = sizeOver;
    // The position follows the range down, also when the range vanishes.
    const CPoint ptNew(std::min<int>(m_ptScrollPos.x, sizeOver.cx), std::min<int>(m_ptScrollPos.y, sizeOver.cy));
    const CSize delta(ptNew.x - m_ptScrollPos.x, ptNew.y - m_ptScrollPos.y);
    ScrollBy(&delta);
    RepositionScrollButtons();
    m_bInScrollUpdate = FALSE;
}

int CZaraDialogBar::ScrollDistance(UINT nCode, int nPos, int nLine, int nPage, int nContent) const
{
    int nDistance = 0;
    switch (nCode) {
    case SB_LINEUP:
        nDistance = -nLine;
        break;
    case SB_LINEDOWN:
        nDistance = nLine;
        break;
    case SB_PAGEUP:
        nDistance = -nPage;
        break;
    case SB_PAGEDOWN:
        nDistance = nPage;
        break;
    case SB_TOP:
        nDistance = -nPos;
        break;
    case SB_BOTTOM:
        nDistance = nContent;
        break;
    default:
        // Any other code, such as the 0xFF that stands for an idle axis, leaves that axis in
        // place.
        return 0;
    }
    // The scroll button at the start shows once the content leaves it and
    // goes when the content returns.
    const int nButton = GetScrollButtonSize();
    // With a button of 16 and a line of 5, the first step from 0 is 21. Going back from 20, the
    // target 15 lies within the button, so the step becomes -21 and ScrollBy clamps the result to
    // 0; from 40 it stays -5.
    if (nPos == 0 && nDistance > 0)
        nDistance += nButton;
    else if (nDistance < 0 && nButton >= nPos + nDistance)
        nDistance -= nButton;
    return nDistance;
}

void CZaraDialogBar::OnScroll(UINT nScrollCode)
{
    if (m_sizeContent == CSize(0, 0))
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // The low byte of the code drives the horizontal axis and the next byte the vertical one.
    const CSize delta(
        ScrollDistance(nScrollCode & 0xFF, m_ptScrollPos.x, m_sizeScrollLine.cx, rectClient.Width(), m_sizeContent.cx),
        ScrollDistance((nScrollCode >> 8) & 0xFF, m_ptScrollPos.y, m_sizeScrollLine.cy, rectClient.Height(),
                       m_sizeContent.cy));
    ScrollBy(&delta);
}

void CZaraDialogBar::ScrollBy(const CSize* pDelta)
{
    if (pDelta == nullptr || *pDelta == CSize(0, 0) || m_sizeContent == CSize(0, 0))
        return;
    // The clamp lets callers pass oversized distances, as SB_BOTTOM does with the whole content
    // size.
    const CPoint ptNew(std::min<int>(std::max<int>(m_ptScrollPos.x + pDelta->cx, 0), m_sizeScrollRange.cx),
                       std::min<int>(std::max<int>(m_ptScrollPos.y + pDelta->cy, 0), m_sizeScrollRange.cy));
    if (ptNew == m_ptScrollPos)
        return;
    // Children move against the scroll position: going from 10 to 30 shifts them by -20.
    const CSize sizeMove(m_ptScrollPos.x - ptNew.x, m_ptScrollPos.y - ptNew.y);
    SetRedraw(FALSE);
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        CRect rect;
        pChild->GetWindowRect(rect);
        ScreenToClient(rect);
        rect.OffsetRect(sizeMove);
        pChild->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
    }
    m_ptScrollPos = ptNew;
    SetRedraw(TRUE);
    // Turning redraw back on does not repaint by itself, so the bar and its children are
    // invalidated and updated here.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

BOOL CZaraDialogBar::OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan)
{
    if (m_sizeContent == CSize(0, 0))
        return FALSE;
    if (ptFrom == ptTo)
        return FALSE;
    // A pan with any sideways part is treated as horizontal.
    const BOOL bVert = ptFrom.x == ptTo.x;
    const BOOL bCanStart = bVert ? CanScrollVert(TRUE) : CanScrollHorz(TRUE);
    const BOOL bCanEnd = bVert ? CanScrollVert(FALSE) : CanScrollHorz(FALSE);
    if (!bCanStart && !bCanEnd)
        return FALSE;
    // The content follows the finger, so a drag down or to the right moves toward the start. Each
    // event scrolls by one line step, however long the drag was.
    const BOOL bTowardStart = bVert ? ptTo.y > ptFrom.y : ptTo.x > ptFrom.x;
    BOOL bScrolled = FALSE;
    if (bTowardStart ? bCanStart : bCanEnd) {
        const UINT nCode = bTowardStart ? SB_LINEUP : SB_LINEDOWN;
        OnScroll(bVert ? ((nCode << 8) | 0xFF) : (0xFF00 | nCode));
        bScrolled = TRUE;
    }
    // The axis can scroll, but not further this way; one line is reported as over-pan.
    if (!bScrolled) {
        if (bVert)
            sizeOverPan.cy = m_sizeScrollLine.cy;
        else
            sizeOverPan.cx = m_sizeScrollLine.cx;
    }
    const BOOL bNowStart = bVert ? CanScrollVert(TRUE) : CanScrollHorz(TRUE);
    const BOOL bNowEnd = bVert ? CanScrollVert(FALSE) : CanScrollHorz(FALSE);
    // Reaching or leaving an end changes which directions remain, so the frame is recalculated.
    // Leaving position 0, for example, turns bNowStart to TRUE.
    if (bNowStart != bCanStart || bNowEnd != bCanEnd)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}
