/*
 * Lets the library draw and track a Windows scroll bar control while Windows keeps its range, page
 * and position. Most handlers first ask IsLibraryMode and pass the message to the system control
 * when it says no. Otherwise the paint and mouse handlers bring the bar's rectangle and
 * orientation up to date and hand over to CZaraScrollBarImpl, and the drawing methods choose by
 * visual style between the owner window, the colour theme and the base drawing. WindowProc stands
 * in front of the scroll bar messages, so that new values are stored without the system control
 * painting itself.
 */
#include "CZaraScrollBar.h"

#include "CZaraAliveCheck.h"

#include "AfxMsgMap.h"
#include "CZaraDrawManager.h"
#include "CZaraDrawOnGlass.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"
#include "CZaraWnd.h"
#include "MenuGlyphSet.h"
#include "ZaraControlsLookTable.h"

IMPLEMENT_DYNAMIC(CZaraScrollBar, CScrollBar)

BEGIN_MESSAGE_MAP(CZaraScrollBar, CScrollBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraScrollBar::OnPrintClient)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_RBUTTONUP()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, &CZaraScrollBar::OnSetControlAero)
END_MESSAGE_MAP()

namespace scroll_bar_ctrl_impl {

// No colour set. RGB leaves the top byte zero, so a real colour never has this value.
const COLORREF None = (COLORREF)-1;

COLORREF Or(COLORREF clr, COLORREF clrElse) { return clr != None ? clr : clrElse; }

}  // namespace scroll_bar_ctrl_impl

// Fills in the thumb colours derived from others. The thumb itself comes first, since the hot and
// gradient shades are computed from it. With m_bHotThumb or m_bGradient on, the shades they cover
// are overwritten even if the caller had set them.
void ScrollBarColorTheme::DeriveColors()
{
    const auto lighten = [](COLORREF clr, double d) { return CZaraDrawManager::LightenColor(clr, d, FALSE); };
    const auto darken = [](COLORREF clr, double d) { return CZaraDrawManager::DarkenColor(clr, d, FALSE); };
    if (m_clrThumb == (COLORREF)-1)
        m_clrThumb = CZaraDrawManager::IsDarkColor(m_clrChannel) ? lighten(m_clrChannel, 0.3) : darken(m_clrChannel, 0.2);
    if (m_bHotThumb) {
        m_clrThumbHot = CZaraDrawManager::IsDarkColor(m_clrThumb) ? lighten(m_clrThumb, 0.1) : darken(m_clrThumb, 0.1);
        if (m_bGradient)
            m_clrThumbHotGradient = lighten(m_clrThumbHot, 0.5);
    }
    if (m_bGradient) {
        m_clrThumbGradient = lighten(m_clrThumb, 0.5);
        m_clrThumbPressedGradient =
            lighten(m_clrThumbPressed != (COLORREF)-1 ? m_clrThumbPressed : m_clrThumb, 0.5);
    }
}

CZaraScrollBar::CZaraScrollBar()
    : CZaraScrollBarImpl(FALSE), m_bAutoDestroy(FALSE), m_bOnGlass(FALSE), m_nVisualStyle(ScrollBarStyleVisualManager)
{
    zara::controls::LinkLookTable();
}

CZaraScrollBar::~CZaraScrollBar() {}

void CZaraScrollBar::RedrawBar()
{
    // Before the window exists there is nothing to redraw, so styles and themes can be set early.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraScrollBar::SetVisualStyle(int nStyle, BOOL bRedraw)
{
    m_nVisualStyle = nStyle;
    if (bRedraw)
        RedrawBar();
}

void CZaraScrollBar::SetColorTheme(const ScrollBarColorTheme& theme, BOOL bRedraw)
{
    // The thumb colour may be derived from the channel's; without a channel colour the whole call
    // is ignored and the style stays as it was.
    if (theme.m_clrChannel == (COLORREF)-1)
        return;
    m_nVisualStyle = ScrollBarStyleCustom;
    m_ColorTheme = theme;
    m_ColorTheme.DeriveColors();
    if (bRedraw)
        RedrawBar();
}

BOOL CZaraScrollBar::IsLibraryMode() const
{
    if (m_nVisualStyle == ScrollBarStyleSystem)
        return FALSE;
    // Owner-drawn bars depend on the look here too; only the custom style is in library mode
    // whatever the look says.
    return m_nVisualStyle == ScrollBarStyleCustom || CZaraVisualManager::GetInstance()->IsOwnerDrawScrollBar();
}

void CZaraScrollBar::SyncGeometry()
{
    CRect rect;
    GetClientRect(rect);
    SetBarRect(rect);
    // SBS_HORZ is zero and cannot be tested, so a horizontal bar is one without SBS_VERT.
    SetHorizontal((GetStyle() & SBS_VERT) == 0);
}

void CZaraScrollBar::OnDraw(CDC* pDC)
{
    CZaraDrawOnGlass onGlass(m_bOnGlass);
    SyncGeometry();
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    // The values are read back from the control at each paint, so no copy kept here can go stale.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    ::GetScrollInfo(GetSafeHwnd(), SB_CTL, &info);
    DoPaint(pDC, IsWindowEnabled(), info, CPoint(0, 0));
}

void CZaraScrollBar::SendScrollCommand() { CZaraScrollBarImpl::SendScrollCommand(this); }

int CZaraScrollBar::HitTest(CPoint ptScreen)
{
    if (GetSafeHwnd() != nullptr)
        SyncGeometry();
    return CZaraScrollBarImpl::HitTest(this, ptScreen);
}

void CZaraScrollBar::SendOwnerDraw(CDC* pDC, int nPart, const CRect& rect, BOOL bFirst, BOOL bHorz,
                                   BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    CWnd* pOwner = GetOwner();
    if (pOwner->GetSafeHwnd() == nullptr)
        return;
    // The record lives on the stack and is valid only until SendMessage returns; the owner must
    // not keep its address.
    ZaraScrollBarOwnerDraw data = {pDC, this, nPart, rect, bFirst, bHorz, bHighlighted, bPressed, bDisabled};
    pOwner->SendMessage(ZARA_ON_DRAW_SCROLLBAR, (WPARAM)GetDlgCtrlID(), (LPARAM)&data);
}

void CZaraScrollBar::ThumbColors(BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, COLORREF& clrFill,
                                 COLORREF& clrSecond, COLORREF& clrBorder) const
{
    using scroll_bar_ctrl_impl::None;
    using scroll_bar_ctrl_impl::Or;
    const ScrollBarColorTheme& t = m_ColorTheme;
    // A disabled thumb takes the channel colour without gradient or border and so merges into the
    // channel. Disabled wins over pressed, and pressed over highlighted.
    if (bDisabled) {
        clrFill = t.m_clrChannel;
        clrSecond = None;
        clrBorder = None;
    } else if (bPressed) {
        clrFill = Or(t.m_clrThumbPressed, t.m_clrThumb);
        clrSecond = t.m_clrThumbPressedGradient;
        clrBorder = Or(t.m_clrThumbPressedBorder, t.m_clrThumbBorder);
    } else {
        clrFill = bHighlighted ? Or(t.m_clrThumbHot, t.m_clrThumb) : t.m_clrThumb;
        clrSecond = bHighlighted ? Or(t.m_clrThumbHotGradient, t.m_clrThumbGradient) : t.m_clrThumbGradient;
        clrBorder = t.m_clrThumbBorder;
    }
}

// Hands the main fill back in clrFill, because DrawButton needs it to choose a glyph that shows up
// on it.
void CZaraScrollBar::DrawThemedBox(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed,
                                   BOOL bDisabled, COLORREF& clrFill)
{
    COLORREF clrSecond, clrBorder;
    ThumbColors(bHighlighted, bPressed, bDisabled, clrFill, clrSecond, clrBorder);
    CZaraDrawManager dm(*pDC);
    if (clrSecond == scroll_bar_ctrl_impl::None) {
        dm.DrawRect(rect, clrFill, clrBorder);
        return;
    }
    if (bHorz)
        dm.FillGradient(rect, clrFill, clrSecond, TRUE);
    else
        dm.FillGradient(rect, clrSecond, clrFill, FALSE);
    dm.DrawRect(rect, scroll_bar_ctrl_impl::None, clrBorder);
}

void CZaraScrollBar::DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (m_nVisualStyle == ScrollBarStyleOwnerDraw) {
        SendOwnerDraw(pDC, ZaraScrollBarOwnerDraw::PartThumb, rect, FALSE, bHorz, bHighlighted, bPressed, bDisabled);
    } else if (m_nVisualStyle == ScrollBarStyleCustom) {
        COLORREF clrFill;
        DrawThemedBox(pDC, rect, bHorz, bHighlighted, bPressed, bDisabled, clrFill);
    } else {
        CZaraScrollBarImpl::DrawThumb(pDC, rect, bHorz, bHighlighted, bPressed, bDisabled);
    }
}

void CZaraScrollBar::DrawButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                BOOL bDisabled)
{
    if (m_nVisualStyle == ScrollBarStyleOwnerDraw) {
        SendOwnerDraw(pDC, ZaraScrollBarOwnerDraw::PartButton, rect, bFirst, bHorz, bHighlighted, bPressed,
                      bDisabled);
        return;
    }
    // The arrows of a horizontal right-to-left bar change places for the
    // look and for the colour theme alike; only the owner draws them as laid.
    if (bHorz && GetSafeHwnd() != nullptr && (GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        bFirst = !bFirst;
    if (m_nVisualStyle != ScrollBarStyleCustom) {
        CZaraScrollBarImpl::DrawButton(pDC, rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
        return;
    }
    COLORREF clrFill;
    DrawThemedBox(pDC, rect, bHorz, bHighlighted, bPressed, bDisabled, clrFill);
    int nGlyph;
    if (bHorz)
        nGlyph = bFirst ? MenuGlyphSet::IdArrowLeftTab3d : MenuGlyphSet::IdArrowRightTab3d;
    else
        nGlyph = bFirst ? MenuGlyphSet::IdArrowUpLarge : MenuGlyphSet::IdArrowDownLarge;
    int nState;
    // clrFill is the colour just drawn, which for a disabled button is the channel's, so the glyph
    // is matched to what is really behind it.
    if (bDisabled)
        nState = CZaraDrawManager::IsDarkColor(clrFill) ? MenuGlyphSet::StateDkGray : MenuGlyphSet::StateLtGray;
    else
        nState = MenuGlyphSet::StateForColor(clrFill, TRUE);
    MenuGlyphSet::Draw(pDC, nGlyph, rect, nState);
}

void CZaraScrollBar::FillBackground(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                    BOOL bDisabled)
{
    if (m_nVisualStyle == ScrollBarStyleOwnerDraw) {
        SendOwnerDraw(pDC, ZaraScrollBarOwnerDraw::PartChannel, rect, bFirst, bHorz, bHighlighted, bPressed,
                      bDisabled);
    } else if (m_nVisualStyle == ScrollBarStyleCustom) {
        const ScrollBarColorTheme& t = m_ColorTheme;
        // Only a press changes the channel colour; highlighting has no effect in the custom style.
        const COLORREF clrFill =
            bPressed ? scroll_bar_ctrl_impl::Or(t.m_clrChannelPressed, t.m_clrChannel) : t.m_clrChannel;
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, clrFill, bDisabled ? scroll_bar_ctrl_impl::None : t.m_clrChannelBorder);
    } else {
        CZaraScrollBarImpl::FillBackground(pDC, rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
    }
}

void CZaraScrollBar::PreSubclassWindow() { CScrollBar::PreSubclassWindow(); }

BOOL CZaraScrollBar::PreTranslateMessage(MSG* pMsg)
{
    // While a part is pressed the move is handled here and not dispatched. The casts to short keep
    // the sign: a point one pixel left of the bar arrives as 65535 and must become -1.
    if (pMsg->message == WM_MOUSEMOVE && GetPressedPart() != PartNone && IsLibraryMode()) {
        OnMouseMove((UINT)pMsg->wParam, CPoint((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)));
        return TRUE;
    }
    return CScrollBar::PreTranslateMessage(pMsg);
}

LRESULT CZaraScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (GetSafeHwnd() == nullptr || !IsLibraryMode())
        return CScrollBar::WindowProc(message, wParam, lParam);
    switch (message) {
    case SBM_SETPOS:
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
    case SBM_SETSCROLLINFO:
        return FilterSetMessage(message, wParam, lParam);
    case SBM_ENABLE_ARROWS: {
        const LRESULT lResult = CScrollBar::WindowProc(message, wParam, lParam);
        if (lResult != 0 && (UINT)wParam != m_nDisabledArrows) {
            m_nDisabledArrows = (UINT)wParam;
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        return lResult;
    }
    case SBM_GETSCROLLINFO: {
        const LRESULT lResult = CScrollBar::WindowProc(message, wParam, lParam);
        LPSCROLLINFO pInfo = (LPSCROLLINFO)lParam;
        // The library runs the drag itself, so the track position is filled in from its own
        // tracking and not from the system control.
        if (lResult != 0 && IsDragging() && pInfo != nullptr && (pInfo->fMask & SIF_TRACKPOS) != 0)
            pInfo->nTrackPos = GetTrackPos();
        return lResult;
    }
    default:
        return CScrollBar::WindowProc(message, wParam, lParam);
    }
}

// Stores new values through the system control and then draws the bar once, only if the message
// asks for drawing and something changed. The old values have to be read before the message is
// passed on. Setting position 10 over 10 with redraw asked causes no repaint; 12 over 10 does.
LRESULT CZaraScrollBar::FilterSetMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    BOOL bChanged = FALSE;
    // During a drag bChanged stays FALSE: the values are stored, but no repaint is made from here.
    if (!IsDragging()) {
        SCROLLINFO cur = {};
        cur.cbSize = sizeof(cur);
        cur.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
        CScrollBar::WindowProc(SBM_GETSCROLLINFO, 0, (LPARAM)&cur);
        if (message == SBM_SETPOS) {
            bChanged = lParam != 0 && (int)wParam != cur.nPos;
        } else if (message == SBM_SETRANGEREDRAW) {
            bChanged = (int)wParam != cur.nMin || (int)lParam != cur.nMax;
        } else if (message == SBM_SETSCROLLINFO && wParam != 0 && lParam != 0) {
            const SCROLLINFO& si = *(const SCROLLINFO*)lParam;
            // A field counts only if its mask bit is set; SIF_DISABLENOSCROLL always counts, as it
            // can change the enabled state while the values stay the same.
            bChanged = ((si.fMask & SIF_PAGE) != 0 && si.nPage != cur.nPage) ||
                       ((si.fMask & SIF_POS) != 0 && si.nPos != cur.nPos) ||
                       ((si.fMask & SIF_RANGE) != 0 && (si.nMin != cur.nMin || si.nMax != cur.nMax)) ||
                       ((si.fMask & SIF_TRACKPOS) != 0 && si.nTrackPos != cur.nTrackPos) ||
                       (si.fMask & SIF_DISABLENOSCROLL) != 0;
        }
    }
    LRESULT lResult;
    // The messages that ask for drawing go on with their redraw flag off, and SBM_SETRANGEREDRAW
    // as plain SBM_SETRANGE, or the system control would paint its own look over the library's.
    if (message == SBM_SETRANGEREDRAW)
        lResult = CScrollBar::WindowProc(SBM_SETRANGE, wParam, lParam);
    else if (message == SBM_SETSCROLLINFO)
        lResult = CScrollBar::WindowProc(message, FALSE, lParam);
    else if (message == SBM_SETPOS)
        lResult = CScrollBar::WindowProc(message, wParam, FALSE);
    else
        lResult = CScrollBar::WindowProc(message, wParam, lParam);
    // Comes after the store, because the paint it forces reads the values back.
    if (bChanged)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return lResult;
}

void CZaraScrollBar::PostNcDestroy()
{
    CScrollBar::PostNcDestroy();
    // Must be the last step, as no member may be used afterwards. A bar with this flag has to be
    // allocated with new.
    if (m_bAutoDestroy)
        delete this;
}

void CZaraScrollBar::OnPaint()
{
    // Default has to run before a CPaintDC is made, whose BeginPaint would validate the region the
    // system control is to paint.
    if (!IsLibraryMode()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CZaraMemDC memDC(dc, this);
    OnDraw(&memDC.GetDC());
}

// OnPaint draws the bar through a memory DC, so erasing first would only flicker.
BOOL CZaraScrollBar::OnEraseBkgnd(CDC*) { return IsLibraryMode() ? TRUE : (BOOL)Default(); }

LRESULT CZaraScrollBar::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) == 0)
        return 0;
    if (!IsLibraryMode())
        return Default();
    OnDraw(CDC::FromHandle((HDC)wParam));
    return 0;
}

void CZaraScrollBar::OnLButtonDown(UINT, CPoint point)
{
    if (!IsLibraryMode()) {
        Default();
        return;
    }
    SyncGeometry();
    CZaraScrollBarImpl::OnLButtonDown(this, point.x, point.y);
}

// Windows sends the second press of a quick pair as a double click; taken as a press, it keeps
// rapid clicks on an arrow from losing every other one.
void CZaraScrollBar::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CZaraScrollBar::OnLButtonUp(UINT, CPoint point)
{
    if (!IsLibraryMode()) {
        Default();
        return;
    }
    SyncGeometry();
    CZaraScrollBarImpl::OnLButtonUp(this, point.x, point.y);
}

void CZaraScrollBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!IsLibraryMode()) {
        Default();
        return;
    }
    SyncGeometry();
    CZaraScrollBarImpl::OnMouseMove(this, (nFlags & MK_LBUTTON) != 0, point.x, point.y);
}

void CZaraScrollBar::OnMouseLeave()
{
    if (!IsLibraryMode()) {
        Default();
        return;
    }
    CZaraScrollBarImpl::OnMouseLeave(this);
}

void CZaraScrollBar::OnRButtonUp(UINT, CPoint)
{
    // Swallowed in library mode: no system scroll menu.
    if (!IsLibraryMode())
        Default();
}

void CZaraScrollBar::OnTimer(UINT_PTR nIDEvent)
{
    if (!IsLibraryMode() || !CZaraScrollBarImpl::OnTimer(this, nIDEvent))
        Default();
}

// Runs in either mode, so tracking begun in library mode also ends if the look has changed since.
// WM_CANCELMODE carries no position, so the cursor's is fetched and converted to client
// coordinates.
void CZaraScrollBar::OnCancelMode()
{
    Default();
    POINT pt = {};
    s_pfnGetCursorPos(&pt);
    ScreenToClient(&pt);
    SyncGeometry();
    StopTracking(this, pt.x, pt.y);
}

LRESULT CZaraScrollBar::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = (BOOL)wParam;
    return 0;
}

// Replays a pan, given in screen coordinates, as mouse input to the library's tracking: move to
// the start, press, drag to the end, release. Returns FALSE when there is no window or the pan
// starts outside the bar, and TRUE once the pan belongs to the bar, even if nothing scrolled.
BOOL DAROScrollByPanGesture(CZaraScrollBar* pScrollBar, CPoint ptStart, CPoint ptEnd)
{
    if (pScrollBar == nullptr || pScrollBar->GetSafeHwnd() == nullptr)
        return FALSE;
    pScrollBar->ScreenToClient(&ptStart);
    pScrollBar->ScreenToClient(&ptEnd);
    CRect rectClient;
    pScrollBar->GetClientRect(rectClient);
    if (!rectClient.PtInRect(ptStart))
        return FALSE;
    const BOOL bOldHorz = pScrollBar->IsHorizontal();
    const BOOL bHorz = (pScrollBar->GetStyle() & SBS_VERT) == 0;
    pScrollBar->SetHorizontal(bHorz);
    // A pan straight across the bar is taken but not replayed, since press and release without
    // travel would act as a click.
    if (bHorz ? ptStart.x == ptEnd.x : ptStart.y == ptEnd.y) {
        pScrollBar->SetHorizontal(bOldHorz);
        return TRUE;
    }
    const CRect rectOld = pScrollBar->GetBarRect();
    if (rectOld.IsRectEmpty())
        pScrollBar->SetBarRect(rectClient);
    // The bar has handlers of the same names, which hide the base's; the reference reaches the
    // base versions directly.
    CZaraScrollBarImpl& engine = *pScrollBar;
    // Each step may send a request whose handler destroys the bar.
    const CZaraAliveCheck alive(pScrollBar, engine.m_lifeline);
    engine.OnMouseMove(pScrollBar, FALSE, ptStart.x, ptStart.y);
    if (alive.IsAlive())
        engine.OnLButtonDown(pScrollBar, ptStart.x, ptStart.y);
    if (alive.IsAlive())
        engine.OnMouseMove(pScrollBar, TRUE, ptEnd.x, ptEnd.y);
    if (alive.IsAlive())
        engine.OnLButtonUp(pScrollBar, ptEnd.x, ptEnd.y);
    // With the bar destroyed there is no geometry left to restore, and touching it would be an
    // access to freed memory.
    if (alive.IsGone())
        return TRUE;
    pScrollBar->SetBarRect(rectOld);
    pScrollBar->SetHorizontal(bOldHorz);
    return TRUE;
}
