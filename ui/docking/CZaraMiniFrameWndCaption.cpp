// The non-client side of a mini frame: caption height and geometry, the
// caption buttons with their layout, tracking and tooltips, painting
// through the look and the hit test with its resize edges.

#include "CZaraMiniFrameWnd.h"
#include "ZaraSizingCursor.h"

#include "CZaraCaptionMenuButton.h"
#include "CZaraControlBar.h"
#include "CZaraDockingControlBar.h"
#include "CZaraDockManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager.h"
#include "ZaraDockingResource.h"
#include "ZaraDockingToolbarTable.h"

#include <commctrl.h>

#include <algorithm>

namespace mini_frame_caption_impl {

// Gives a floating frame its own caption and borders in the non-client area. Caption and button
// rectangles are relative to the window's top-left corner, so code that deals in screen or client
// points has to shift one or the other. SetCaptionButtons rebuilds the button list, then the
// tooltips, then the positions, and repaints last. Mouse moves feed OnTrackCaptionButtons, which
// keeps the hot button's hit code in m_nHotHit and holds the capture while there is one. OnNcPaint
// draws everything, and a non-empty m_rectRedraw narrows it to one button. While m_rectRestore is
// not empty, the layout and the hit test treat the frame as having no borders.
const int kButtonGap = 4;
const int kButtonEndMargin = 0;

}  // namespace mini_frame_caption_impl

// ---------------------------------------------------------------------------
// Geometry

void CZaraMiniFrameWnd::RecalcCaptionHeight()
{
    // The layout, painting and hit test read the stored m_nCaptionHeight, so a change in the look
    // or the button size shows only after this has run again.
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    m_nCaptionHeight = pLook->IsBarCaptionSystemHeight() ? g_globalData.m_nSmallCaptionHeight
                                                         : ::GetSystemMetrics(SM_CYSMCAPTION);
    m_nCaptionHeight += pLook->GetDockingBarExtraSize().cy;
    // The caption never gets lower than a button, so ArrangeCaptionButtons can centre one without
    // a negative offset.
    m_nCaptionHeight = std::max(m_nCaptionHeight, static_cast<int>(CZaraCaptionButton::GetSize().cy));
    // The smallest tracking size follows the caption: a height of 20 gives 35 by 35.
    m_sizeMinTrack = CSize(m_nCaptionHeight + 15, m_nCaptionHeight + 15);
}

// The result is in window coordinates. Callers with a screen point, such as HitTest, offset it by
// the window's top-left corner first.
void CZaraMiniFrameWnd::GetCaptionRect(CRect& rectCaption) const
{
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    // The same rule stands in OnNcCalcSize and HitTest. The three must agree, or the caption would
    // be drawn and hit in a place other than the one reserved for it.
    if (!m_rectRestore.IsRectEmpty())
        rectBorder.SetRectEmpty();
    CRect rectWnd;
    GetWindowRect(rectWnd);
    rectCaption.SetRect(rectBorder.left, rectBorder.top, rectWnd.Width() - rectBorder.right,
                        rectBorder.top + m_nCaptionHeight);
}

// On entry rgrc[0] is the proposed window rectangle, on return the client rectangle. With borders
// of 4 and a caption of 20, a window from y 100 to 300 gets a client area from 124 to 296.
void CZaraMiniFrameWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    if (!m_rectRestore.IsRectEmpty())
        rectBorder.SetRectEmpty();
    // The first rectangle lies at the start of the data whether or not bCalcValidRects is set, so
    // one path serves both forms of the message.
    RECT& rect = lpncsp->rgrc[0];
    rect.left += rectBorder.left;
    rect.right -= rectBorder.right;
    rect.top += rectBorder.top + m_nCaptionHeight;
    rect.bottom -= rectBorder.bottom;
    // A window too small for its caption gets an empty client area, not an inverted one: from y
    // 100 to 110 with the sizes above, top is 124 and bottom 106, so bottom becomes 124.
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
    if (rect.right < rect.left)
        rect.right = rect.left;
    // The base class works on the reduced rectangle, so whatever the window's styles reserve, such
    // as scroll bars, comes off inside the caption and borders.
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
}

// ---------------------------------------------------------------------------
// Caption buttons

void CZaraMiniFrameWnd::RemoveAllCaptionButtons()
{
    // The list owns its buttons, so pointers got earlier from FindCaptionButton or
    // FindCaptionButtonAtPoint dangle after this call.
    m_dwCaptionButtons = 0;
    while (!m_lstCaptionButtons.IsEmpty())
        delete static_cast<CZaraCaptionButton*>(m_lstCaptionButtons.RemoveHead());
}

// Hit codes serve as the buttons' keys; AddButton keeps them unique, so the first match is the
// only one. Null is a normal answer, for instance for code 0 when nothing is hot.
CZaraCaptionButton* CZaraMiniFrameWnd::FindCaptionButton(UINT nHit) const
{
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;) {
        CZaraCaptionButton* pButton = static_cast<CZaraCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        if (pButton->GetHitCode() == nHit)
            return pButton;
    }
    return nullptr;
}

// Takes a screen point. Hidden and disabled buttons are found too, so callers check those states
// themselves.
CZaraCaptionButton* CZaraMiniFrameWnd::FindCaptionButtonAtPoint(CPoint point) const
{
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // Button rectangles are stored unmirrored, so in a right-to-left window the point is
    // reflected. In a window from x 100 to 300, a point at 290 becomes 110 and meets a button
    // stored at offset 10.
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        point.x = rectWnd.right - (point.x - rectWnd.left);
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;) {
        CZaraCaptionButton* pButton = static_cast<CZaraCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        CRect rect = pButton->GetRect();
        rect.OffsetRect(rectWnd.TopLeft());
        if (rect.PtInRect(point))
            return pButton;
    }
    return nullptr;
}

// Adds up the button widths alone, without the gaps ArrangeCaptionButtons leaves: two buttons 16
// wide give 32, though they span 36.
int CZaraMiniFrameWnd::GetCaptionButtonsWidth() const
{
    int nWidth = 0;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;)
        nWidth += static_cast<CZaraCaptionButton*>(m_lstCaptionButtons.GetNext(pos))->GetRect().Width();
    return nWidth;
}

void CZaraMiniFrameWnd::AddButton(UINT nHit)
{
    if (FindCaptionButton(nHit) != nullptr)
        return;
    // Code 25 is the options button, the one code OnPressButton acts on, and it needs the menu
    // kind of button.
    CZaraCaptionButton* pButton = nHit == 25 ? new CZaraCaptionMenuButton : new CZaraCaptionButton;
    pButton->SetHitCode(nHit);
    pButton->SetMiniFrameButton();
    // Adding at the head makes the list run backwards from the order of the calls;
    // ArrangeCaptionButtons relies on this and walks from the tail.
    m_lstCaptionButtons.AddHead(pButton);
}

void CZaraMiniFrameWnd::SetCaptionButtons(DWORD dwButtons)
{
    // Clears m_dwCaptionButtons as well, which is why the mask is stored again only after the new
    // buttons are in.
    RemoveAllCaptionButtons();
    CZaraDockManager* pManager = GetDockManager();
    // The caller's 0x08 bit is overruled either way: the manager and the kind of frame decide on
    // the maximize button. A mask of 0x03 becomes 0x0B where maximizing is allowed.
    if (!IsToolbarFrame() && pManager != nullptr && pManager->AreFloatingBarsCanBeMaximized())
        dwButtons |= 0x08;
    else
        dwButtons &= ~0x08;
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, GetControlBar());
    // Without a bar, or with one that cannot be closed, the close button is left out although its
    // bit stays in the stored mask.
    if ((dwButtons & 0x02) && pBar != nullptr && pBar->CanBeClosed())
        AddButton(HTCLOSE);
    // The order of these tests is the order on screen: right-aligned buttons fill the caption from
    // its right end, so close comes outermost.
    if (dwButtons & 0x08)
        AddButton(26);
    if (dwButtons & 0x01)
        AddButton(HTMAXBUTTON);
    if (dwButtons & 0x04)
        AddButton(HTMINBUTTON);
    if (dwButtons & 0x10)
        AddButton(25);
    m_dwCaptionButtons = dwButtons;
    // The tools must exist before ArrangeCaptionButtons, which ends by giving them their
    // rectangles.
    UpdateToolTips(FALSE);
    ArrangeCaptionButtons();
    // m_rectRedraw is empty here, so the whole caption and border are painted, covering places
    // where old buttons stood.
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_NCPAINT);
}

void CZaraMiniFrameWnd::ArrangeCaptionButtons()
{
    using namespace mini_frame_caption_impl;
    // Without a window there is no rectangle to measure.
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    const CSize sizeButton = CZaraCaptionButton::GetSize();
    const int y = rectCaption.top + (rectCaption.Height() - sizeButton.cy) / 2;
    int xLeft = rectCaption.left + kButtonEndMargin;
    int xRight = rectCaption.right - kButtonEndMargin;
    // Buttons were added at the head: walk them in the order they came.
    for (POSITION pos = m_lstCaptionButtons.GetTailPosition(); pos != nullptr;) {
        CZaraCaptionButton* pButton = static_cast<CZaraCaptionButton*>(m_lstCaptionButtons.GetPrev(pos));
        if (pButton->IsHidden())
            continue;
        // Each side has its own running edge, and a hidden button moves neither, so no hole is
        // left for it.
        if (pButton->IsLeftAligned()) {
            pButton->Move(CPoint(xLeft, y), FALSE);
            xLeft += sizeButton.cx + kButtonGap;
        } else {
            // With a caption ending at 200 and buttons 16 wide, the first goes to 184 and the next
            // to 164. In a caption too narrow for them, the buttons stop at its left end and
            // overlap there.
            const int x = std::max(static_cast<int>(rectCaption.left), xRight - static_cast<int>(sizeButton.cx));
            pButton->Move(CPoint(x, y), FALSE);
            xRight = x - kButtonGap;
        }
    }
    // The tooltip rectangles are copies, so they have to follow each new arrangement.
    UpdateTooltipRects();
}

void CZaraMiniFrameWnd::RedrawCaptionButton(CZaraCaptionButton* pButton)
{
    if (pButton == nullptr || GetSafeHwnd() == nullptr)
        return;
    // Set only around the paint. SendMessage returns after OnNcPaint has read the rectangle;
    // posting the message would find it already cleared and repaint everything.
    m_rectRedraw = pButton->GetRect();
    SendMessage(WM_NCPAINT);
    m_rectRedraw.SetRectEmpty();
    UpdateWindow();
}

// Takes a screen point. OnNcMouseMove passes its point as it comes, and OnMouseMove converts its
// client point first.
void CZaraMiniFrameWnd::OnTrackCaptionButtons(CPoint point)
{
    // While a popup menu is open the highlight stays as it was.
    if (zara::IsPopupMenuActive())
        return;
    CZaraCaptionButton* pButton = FindCaptionButtonAtPoint(point);
    const UINT nHotOld = m_nHotHit;
    // A disabled button counts as no button, so it neither lights up nor takes the capture.
    m_nHotHit = pButton != nullptr && pButton->m_bEnabled ? pButton->GetHitCode() : 0;
    if (pButton != nullptr && pButton->m_bEnabled)
        pButton->m_bFocused = TRUE;
    // Redraws only on a change. Going from close to maximize draws the new button lit, then the
    // old one plain; when either code is 0 the lookup gives null and that redraw does nothing.
    if (m_nHotHit != nHotOld) {
        RedrawCaptionButton(FindCaptionButton(m_nHotHit));
        if (CZaraCaptionButton* pOld = FindCaptionButton(nHotOld)) {
            pOld->m_bFocused = FALSE;
            RedrawCaptionButton(pOld);
        }
    }
    // During a press the capture must stay until the button is released, even when the cursor
    // slides off; StopCaptionButtonsTracking gives it back.
    if (m_nHitPressed != 0)
        return;
    // The capture is what lets the frame notice the cursor leaving the button, even out of the
    // window. It also sends the coming click to OnLButtonDown as a client message, where m_nHotHit
    // tells which button is meant.
    if (m_nHotHit != 0 && nHotOld == 0)
        SetCapture();
    else if (m_nHotHit == 0 && nHotOld != 0 && GetCapture() == this)
        ::ReleaseCapture();
}

// Clears both the pressed and the hot code, so OnLButtonUp copies the pressed one before calling
// this.
void CZaraMiniFrameWnd::StopCaptionButtonsTracking()
{
    if (m_nHitPressed != 0) {
        if (GetCapture() == this)
            ::ReleaseCapture();
        if (CZaraCaptionButton* pButton = FindCaptionButton(m_nHitPressed)) {
            pButton->m_bPushed = FALSE;
            RedrawCaptionButton(pButton);
        }
        m_nHitPressed = 0;
    }
    if (m_nHotHit != 0) {
        // With m_bCaptured set, the capture belongs to a frame being dragged and is left alone.
        if (GetCapture() == this && !m_bCaptured)
            ::ReleaseCapture();
        if (CZaraCaptionButton* pButton = FindCaptionButton(m_nHotHit)) {
            pButton->m_bFocused = FALSE;
            RedrawCaptionButton(pButton);
        }
        m_nHotHit = 0;
    }
}

void CZaraMiniFrameWnd::OnPressButton(UINT nHit)
{
    // The options menu of a floating toolbar; its items are the toolbars'.
    const zara::DockingToolbarTable& toolbars = zara::DockingToolbars();
    CWnd* pBar = GetControlBar();
    CZaraCaptionButton* pButton = FindCaptionButton(nHit);
    // Needs a bar that offers the quick-customize button and a toolbar table with both functions
    // filled in; otherwise the press has no effect.
    if (nHit != 25 || zara::IsToolbarCustomizing() || pBar == nullptr || pButton == nullptr ||
        toolbars.pfnHasQuickCustomizeButton == nullptr || !toolbars.pfnHasQuickCustomizeButton(pBar) ||
        toolbars.pfnShowToolbarOptionsMenu == nullptr)
        return;
    pButton->m_bPushed = TRUE;
    RedrawCaptionButton(pButton);
    // Mapped through the client origin; the offset brings it up to the
    // button.
    CPoint point = pButton->GetRect().TopLeft();
    ClientToScreen(&point);
    point.Offset(-2, -9);
    toolbars.pfnShowToolbarOptionsMenu(this, pBar, point);
}

// ---------------------------------------------------------------------------
// Tooltips

CString CZaraMiniFrameWnd::ButtonToolTip(UINT nHit)
{
    // An unknown code keeps 0 and yields an empty string.
    UINT nID = 0;
    switch (nHit) {
    case HTCLOSE:
        nID = IDS_ZARA_CLOSEBAR;
        break;
    case 26:
        nID = IDS_ZARA_MAXIMIZE_BAR;
        break;
    case 27:
        nID = IDS_ZARA_RESTORE_BAR;
        break;
    case HTMAXBUTTON:
    // Both of these codes stand for auto-hide here, so they share one text.
    case HTMINBUTTON:
        nID = IDS_ZARA_AUTOHIDE_BAR;
        break;
    case 25:
        nID = IDS_ZARA_TOOLBAR_OPTIONS;
        break;
    default:
        break;
    }
    CString str;
    if (nID != 0)
        str.LoadString(nID);
    return str;
}

// Tool ids run from 1 to the number of buttons and name list positions, not hit codes.
void CZaraMiniFrameWnd::UpdateToolTips(BOOL bForce)
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    const int nButtons = static_cast<int>(m_lstCaptionButtons.GetCount());
    // An equal count is enough to keep the tools even if the buttons differ, because the text is
    // asked for at display time and the rectangles are set separately.
    if (m_pToolTip->GetToolCount() == nButtons && !bForce)
        return;
    for (int i = m_pToolTip->GetToolCount(); i > 0; --i)
        m_pToolTip->DelTool(this, static_cast<UINT_PTR>(i));
    // The empty rectangles keep the tools from showing until UpdateTooltipRects fills them in.
    for (int i = 1; i <= nButtons; ++i)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), static_cast<UINT_PTR>(i));
}

void CZaraMiniFrameWnd::UpdateTooltipRects()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    UINT_PTR nTool = 1;
    // The id advances for hidden buttons too, keeping it in step with the position GetToolTipText
    // looks up; such a button just gets an empty rectangle.
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr; ++nTool) {
        CZaraCaptionButton* pButton = static_cast<CZaraCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        CRect rect(0, 0, 0, 0);
        if (!pButton->IsHidden()) {
            rect = pButton->GetRect();
            // Tool rectangles are relative to the client area, so caption buttons get negative
            // heights. With the window's top at 100 and the client's at 124, a button at y 4 moves
            // to -20.
            rect.OffsetRect(rectWnd.left - rectClient.left, rectWnd.top - rectClient.top);
        }
        m_pToolTip->SetToolRect(this, nTool, rect);
    }
}

BOOL CZaraMiniFrameWnd::GetToolTipText(UINT nToolId, CString& strText) const
{
    // Ids count from 1, and this range check makes sure FindIndex below finds a position: with
    // three buttons, 1 to 3 pass.
    if (nToolId == 0 || nToolId > static_cast<UINT>(m_lstCaptionButtons.GetCount()))
        return FALSE;
    POSITION pos = m_lstCaptionButtons.FindIndex(static_cast<INT_PTR>(nToolId - 1));
    CZaraCaptionButton* pButton = static_cast<CZaraCaptionButton*>(m_lstCaptionButtons.GetAt(pos));
    // A button's own text goes before the standard one for its hit code.
    if (!pButton->GetCustomToolTip(strText))
        strText = ButtonToolTip(pButton->GetHitCode());
    return TRUE;
}

BOOL CZaraMiniFrameWnd::OnNeedToolTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* /*pResult*/)
{
    // Static because the tooltip gets only a pointer to the text and reads it after this handler
    // has returned. The next request overwrites it.
    static CString s_strTipText;
    if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd() || zara::IsPopupMenuActive())
        return FALSE;
    if (!GetToolTipText(static_cast<UINT>(pNMH->idFrom), s_strTipText))
        return FALSE;
    reinterpret_cast<LPNMTTDISPINFOW>(pNMH)->lpszText = const_cast<LPWSTR>(s_strTipText.GetString());
    return TRUE;
}

// ---------------------------------------------------------------------------
// Painting

CRect CZaraMiniFrameWnd::GetCaptionTextRect() const
{
    CRect rect;
    GetCaptionRect(rect);
    // -1 means no visible button on that side, and the caption's own edge then holds.
    int nLeft = -1;
    int nRight = -1;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;) {
        CZaraCaptionButton* pButton = static_cast<CZaraCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        if (pButton->IsHidden())
            continue;
        const CRect rectButton = pButton->GetRect();
        if (pButton->IsLeftAligned())
            nLeft = std::max(nLeft, static_cast<int>(rectButton.right) + 2);
        else
            nRight = nRight < 0 ? rectButton.left : std::min(nRight, static_cast<int>(rectButton.left));
    }
    if (nLeft >= 0)
        rect.left = nLeft;
    if (nRight >= 0)
        rect.right = nRight;
    rect.DeflateRect(2, 0);
    return rect;
}

void CZaraMiniFrameWnd::OnDrawBorder(CDC* pDC)
{
    CZaraDockManager* pManager = GetDockManager();
    if (pManager == nullptr || pManager->IsUpdateLocked())
        return;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    const CRect rect(CPoint(0, 0), rectWnd.Size());
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (IsToolbarFrame()) {
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
        pLook->OnDrawFloatingToolbarBorder(pDC, reinterpret_cast<CZaraBaseToolBar*>(GetControlBar()), rect,
                                           rectBorder);
    } else {
        pLook->OnDrawMiniFrameBorder(pDC, this, rect, rectBorder);
    }
}

void CZaraMiniFrameWnd::OnDrawCaptionButtons(CDC* pDC)
{
    const BOOL bActive = m_bActive && !IsToolbarFrame();
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;) {
        CZaraCaptionButton* pButton = static_cast<CZaraCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        // Only the HTMAXBUTTON button has a second state, drawn while the frame is pinned;
        // OnLButtonUp flips m_bPinned and repaints.
        const BOOL bState = !(pButton->GetHitCode() == HTMAXBUTTON && m_bPinned);
        pButton->OnDraw(pDC, bActive, TRUE, bState, FALSE);
        // The caption's text colour is lent for one paint: OnNcPaint sets it from the look, and it
        // is reset here after use.
        pButton->m_clrForeground = static_cast<COLORREF>(-1);
    }
}

void CZaraMiniFrameWnd::OnNcPaint()
{
    CZaraDockManager* pManager = GetDockManager();
    if (pManager == nullptr || pManager->IsUpdateLocked())
        return;
    // The system colours changed since a frame last painted: the shadow
    // takes its colour again before the caption and borders are drawn.
    if (g_bSysColorsChanged) {
        UpdateShadowColor();
        g_bSysColorsChanged = FALSE;
    }
    CWindowDC dcWnd(this);
    CRect rectWnd;
    GetWindowRect(rectWnd);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // A window DC has its origin at the window's corner, so the client rectangle is moved there
    // before it is cut out of the painting.
    rectClient.OffsetRect(-rectWnd.left, -rectWnd.top);
    dcWnd.ExcludeClipRect(rectClient);
    CRgn rgnButton;
    if (!m_rectRedraw.IsRectEmpty()) {
        rgnButton.CreateRectRgnIndirect(m_rectRedraw);
        // Replaces the clipping set above with the one button, so although everything is drawn
        // below, only that button reaches the screen.
        dcWnd.SelectClipRgn(&rgnButton);
    }

    CDC dcMem;
    CBitmap bmp;
    CDC* pDC = &dcWnd;
    CBitmap* pOldBmp = nullptr;
    // Drawing goes to a bitmap as large as the window, with the same coordinates, to avoid
    // flicker. If either object cannot be made, pDC stays on the window and the drawing goes there
    // directly.
    if (dcMem.CreateCompatibleDC(&dcWnd) && bmp.CreateCompatibleBitmap(&dcWnd, rectWnd.Width(), rectWnd.Height())) {
        pOldBmp = dcMem.SelectObject(&bmp);
        pDC = &dcMem;
    }

    OnDrawBorder(pDC);
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bActive = m_bActive && !IsToolbarFrame();
    // The look fills the caption and answers with the colour that suits it, so the fill has to
    // come before the text and the buttons.
    const COLORREF clrText = pLook->OnFillMiniFrameCaption(pDC, rectCaption, this, bActive);
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;) {
        CZaraCaptionButton* pButton = static_cast<CZaraCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        if (!pButton->IsHidden())
            pButton->m_clrForeground = clrText;
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    // The flag tested first also selects the height in RecalcCaptionHeight, so font and height
    // change together.
    CFont* pFont = pLook->IsBarCaptionSystemHeight() ? &g_globalData.m_fontLarge
                   : pLook->IsBarCaptionGradient(this) ? &g_globalData.m_fontBold
                                                       : &g_globalData.m_fontRegular;
    CFont* pOldFont = pDC->SelectObject(pFont);
    CRect rectText = GetCaptionTextRect();
    CString strText = GetCaptionText();
    if (pLook->GetDockingTabsFlag())
        strText.MakeUpper();
    // The look gets a null pane when the visible bar is not a docking pane.
    pLook->OnDrawBarCaptionText(pDC, DYNAMIC_DOWNCAST(CZaraDockingControlBar, GetVisibleBar()), bActive, strText,
                                rectText);
    pDC->SelectObject(pOldFont);
    OnDrawCaptionButtons(pDC);

    if (pDC == &dcMem) {
        CRect rectClip;
        // Only the clip box is copied: one button's area in a narrowed repaint, otherwise the
        // bounds of what is to be painted.
        dcWnd.GetClipBox(rectClip);
        if (!rectClip.IsRectEmpty())
            dcWnd.BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &dcMem, rectClip.left,
                         rectClip.top, SRCCOPY);
        // The bitmap is destroyed before its DC, and GDI does not delete a bitmap that is still
        // selected.
        dcMem.SelectObject(pOldBmp);
    }
    if (!m_rectRedraw.IsRectEmpty())
        dcWnd.SelectClipRgn(nullptr);
    // What the system draws of the non-client area (scroll bars of a
    // frame given them) comes over the painting.
    CWnd::OnNcPaint();
}

// ---------------------------------------------------------------------------
// Hit test and cursors

BOOL CZaraMiniFrameWnd::IsHitTestDisabled() const
{
    // While toolbars are customised only toolbar frames take the mouse.
    return zara::IsToolbarCustomizing() && GetControlBar() != nullptr && !IsToolbarFrame();
}

// Tests from the inside out: client area, caption, then resize edges. With bDetectCaption the
// whole caption answers HTCAPTION, buttons included.
LRESULT CZaraMiniFrameWnd::HitTest(CPoint point, BOOL bDetectCaption)
{
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (IsHitTestDisabled() || !rectWnd.PtInRect(point))
        return HTNOWHERE;
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (rectClient.PtInRect(point))
        return HTCLIENT;
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    rectCaption.OffsetRect(rectWnd.TopLeft());
    if (rectCaption.PtInRect(point)) {
        if (bDetectCaption)
            return HTCAPTION;
        CZaraCaptionButton* pButton = FindCaptionButtonAtPoint(point);
        // The bare caption answers HTCLIENT, so a press there arrives at OnLButtonDown and starts
        // the frame's own drag instead of the system's move loop.
        return pButton != nullptr && !pButton->IsHidden() ? pButton->GetHitCode() : HTCLIENT;
    }
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    if (!m_rectRestore.IsRectEmpty())
        rectBorder.SetRectEmpty();
    // A frame without borders has no resize edges to offer.
    if (rectBorder.IsRectNull())
        return CWnd::OnNcHitTest(point);

    const CRect& w = rectWnd;
    // Toolbar frames resize by one side at a time, so they have no diagonal codes. The order
    // settles the corners: both upper ones give HTTOP, the lower left HTLEFT, the lower right
    // HTBOTTOM.
    if (IsToolbarFrame()) {
        if (CRect(w.left, w.top, w.right, w.top + rectBorder.top).PtInRect(point))
            return HTTOP;
        if (CRect(w.left, w.top, w.left + rectBorder.left, w.bottom).PtInRect(point))
            return HTLEFT;
        if (CRect(w.left, w.bottom - rectBorder.bottom, w.right, w.bottom).PtInRect(point))
            return HTBOTTOM;
        if (CRect(w.right - rectBorder.right, w.top, w.right, w.bottom).PtInRect(point))
            return HTRIGHT;
        return CWnd::OnNcHitTest(point);
    }
    // Corners reach half a cursor along each edge, which makes them easier to grab than a thin
    // border's own corner. With a 32-pixel cursor, a point on the top border 10 from the left
    // gives HTTOPLEFT and one 20 from it HTTOP.
    const int cx = ::GetSystemMetrics(SM_CXCURSOR) / 2;
    const int cy = ::GetSystemMetrics(SM_CYCURSOR) / 2;
    const struct {
        CRect rect;
        LRESULT nHit;
    } kZones[] = {
        {CRect(w.left, w.top, w.left + cx, w.top + cy), HTTOPLEFT},
        {CRect(w.left + cx, w.top, w.right - cx, w.top + rectBorder.top), HTTOP},
        {CRect(w.right - cx, w.top, w.right, w.top + cy), HTTOPRIGHT},
        {CRect(w.right - rectBorder.right, w.top + cy, w.right, w.bottom - cy), HTRIGHT},
        {CRect(w.right - cx, w.bottom - cy, w.right, w.bottom), HTBOTTOMRIGHT},
        {CRect(w.left + cx, w.bottom - rectBorder.bottom, w.right - cx, w.bottom), HTBOTTOM},
        {CRect(w.left, w.bottom - cy, w.left + cx, w.bottom), HTBOTTOMLEFT},
        {CRect(w.left, w.top + cy, w.left + rectBorder.left, w.bottom - cy), HTLEFT},
    };
    // The corner squares reach past the border, but client and caption points have already
    // returned, so only border points get here. In a very small window zones may overlap, and the
    // first match wins.
    for (const auto& zone : kZones)
        if (zone.rect.PtInRect(point))
            return zone.nHit;
    return CWnd::OnNcHitTest(point);
}

LRESULT CZaraMiniFrameWnd::OnNcHitTest(CPoint point)
{
    return HitTest(point, FALSE);
}

BOOL CZaraMiniFrameWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // TRUE ends the message, so the base class does not replace the sizing cursor just set.
    if (zara::SetSizingCursor(nHitTest))
        return TRUE;
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CZaraMiniFrameWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    // No button lights up while the frame is being dragged, nor while m_bNoMouseMove waits for
    // OnMouseMove to drop one move and clear it.
    if (!m_bNoMouseMove && !m_bCaptured)
        OnTrackCaptionButtons(point);
    CWnd::OnNcMouseMove(nHitTest, point);
}
