// The Visual Studio 2012 look of frame windows: a flat caption with a small
// icon, glyph caption buttons and a one-line title, a one-pixel border in the
// accent colour while the frame is active, and a plain rectangular window
// region. Outside colour mode the system (or the VS2010 look) draws frames.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "MenuGlyphSet.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"

#include <algorithm>

namespace look_vs2012_frame {

// Hit codes of the frame's caption buttons.
const UINT kHitClose = 19;
const UINT kHitMaximize = 26;
const UINT kHitMinimize = 27;
const UINT kHitHelp = 28;

// Glyphs of the library's glyph set for the system commands.
int GlyphOfCommand(UINT nSysCommand)
{
    // The result is an image index for MenuGlyphSet::Draw. A command without a glyph gives -1, on
    // which OnDrawCaptionButtonGlyph stops after filling the button's background; the 0 that
    // CommandOfHit returns for an unknown hit ends up here as well.
    switch (nSysCommand) {
    case SC_CLOSE:
        return 5;
    case SC_MINIMIZE:
        return 3;
    case SC_MAXIMIZE:
        return 6;
    case SC_RESTORE:
        return 4;
    case SC_CONTEXTHELP:
        return MenuGlyphSet::IdHelp;
    default:
        return -1;
    }
}

// One button serves two commands, and the frame's current style picks between them. Hit 26 on a
// frame with WS_MAXIMIZE gives SC_RESTORE, hence glyph 4; without that style it gives SC_MAXIMIZE
// and glyph 6.
UINT CommandOfHit(UINT nHit, DWORD dwStyle)
{
    switch (nHit) {
    case kHitClose:
        return SC_CLOSE;
    case kHitMaximize:
        return (dwStyle & WS_MAXIMIZE) != 0 ? SC_RESTORE : SC_MAXIMIZE;
    case kHitMinimize:
        return (dwStyle & WS_MINIMIZE) != 0 ? SC_RESTORE : SC_MINIMIZE;
    case kHitHelp:
        return SC_CONTEXTHELP;
    default:
        return 0;
    }
}

// The status bar id of the frame classes.
const UINT kStatusBarId = 0xE801;

// Dialog frames are told apart by class name because PaintNcArea gives them the dialog background
// and a sheet header band, where other frames may get a status bar strip or a backstage band.
BOOL IsDialogFrame(CWnd* pWnd)
{
    return zara::IsKindOfClassName(pWnd, "CZaraDialog") || zara::IsKindOfClassName(pWnd, "CZaraPropertySheet");
}

void FrameRect(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}

}  // namespace look_vs2012_frame

BOOL CZaraVisualManagerVS2012::IsOwnerDrawFrameCaption()
{
    return IsColorMode();
}

CSize CZaraVisualManagerVS2012::GetNcFrameOffset(CWnd* pWnd)
{
    if (!IsColorMode() || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || pWnd->IsZoomed() ||
        pWnd->IsIconic())
        return CSize(0, 0);
    // A border of 8 by 8 gives (7, -8): one pixel less than the border across, and the full border
    // height negated.
    const CSize border = GetNcBorderSize(pWnd);
    return CSize(border.cx - 1, -border.cy);
}

BOOL CZaraVisualManagerVS2012::OnSetWindowRegion(CWnd* pWnd, CSize sizeWindow)
{
    if (!IsColorMode())
        return CZaraVisualManagerVS2010::OnSetWindowRegion(pWnd, sizeWindow);
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || zara::IsKindOfClassName(pWnd, "CZaraRibbonBar"))
        return FALSE;
    // A null region removes one set while the window was smaller, which would otherwise go on
    // clipping the maximised window.
    if (pWnd->IsZoomed()) {
        pWnd->SetWindowRgn(nullptr, TRUE);
        return TRUE;
    }
    // CreateRectRgn leaves out its right and bottom edges, so the extra pixel is a margin: an 800
    // by 600 window gets a region covering columns 0 to 800 and rows 0 to 600.
    const HRGN hRgn = ::CreateRectRgn(0, 0, sizeWindow.cx + 1, sizeWindow.cy + 1);
    // Without this check a failed creation would pass null to SetWindowRgn, which clears the
    // region, and the method would still report success.
    if (hRgn == nullptr)
        return FALSE;
    // The window owns the region from here on.
    pWnd->SetWindowRgn(hRgn, TRUE);
    return TRUE;
}

BOOL CZaraVisualManagerVS2012::IsOwnerDrawNcArea(CWnd* pWnd)
{
    // Every framed window's non-client area is ours, with a ribbon or without.
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
}

void CZaraVisualManagerVS2012::SetFrameNcActiveState(CWnd* pWnd, BOOL bActive)
{
    // An MDI frame's children draw their borders after the frame's state.
    const BOOL bMDIFrame = IsOwnerDrawFrameCaption() && zara::IsKindOfClassName(pWnd, "CMDIFrameWnd");
    // The old state has to be read before the base class stores the new one. For other windows the
    // two values are made equal, so no child redraw follows.
    const BOOL bWasActive = bMDIFrame ? IsFrameActive(pWnd) : bActive;
    CZaraVisualManagerVS2010::SetFrameNcActiveState(pWnd, bActive);
    if (bMDIFrame && bWasActive != bActive)
        RedrawMDIChildFrames(pWnd);
}

CSize CZaraVisualManagerVS2012::GetNcCaptionButtonSize(BOOL /*bToolWindow*/)
{
    if (IsColorMode() && g_globalData.m_bIsWin8OrLater) {
        NONCLIENTMETRICS ncm = {};
        ncm.cbSize = sizeof(ncm);
        // Both metrics must be positive, or the size falls through to the menu button size below.
        if (g_globalData.GetNonClientMetrics(&ncm) && ncm.iCaptionWidth > 0 && ncm.iCaptionHeight > 0)
            return CSize(ncm.iCaptionWidth, ncm.iCaptionHeight);
    }
    // The menu button is widened by 8 scaled pixels: a system width of 19 becomes 27 where scaling
    // leaves the 8 unchanged.
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE) + ::DpiScaleValue(8), ::GetSystemMetrics(SM_CYMENUSIZE));
}

CFont* CZaraVisualManagerVS2012::GetNcCaptionTextFont()
{
    return &g_globalData.m_fontRegular;
}

COLORREF CZaraVisualManagerVS2012::GetNcCaptionTextColor(BOOL bActive, BOOL bTitle)
{
    if (!IsColorMode())
        return CZaraVisualManagerVS2010::GetNcCaptionTextColor(bActive, bTitle);
    // With no active text colour set by the application, the palette's pair is used and an
    // inactive colour set on its own has no effect.
    if (s_clrActiveCaptionText == (COLORREF)-1)
        return bActive ? m_clrActiveCaptionTextDefault : m_clrInactiveCaptionTextDefault;
    // An inactive frame without a colour of its own shares the active one.
    if (!bActive && s_clrInactiveCaptionText != (COLORREF)-1)
        return s_clrInactiveCaptionText;
    return s_clrActiveCaptionText;
}

BOOL CZaraVisualManagerVS2012::OnNcPaint(CWnd* pWnd, const CObList& lstCaptionButtons, CRect rectRedraw)
{
    // FALSE tells the caller that nothing was painted here.
    if (!IsColorMode() || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    CWindowDC dc(pWnd);
    if (dc.GetSafeHdc() == nullptr)
        return FALSE;
    CRgn rgnRedraw;
    // Clipping to the redraw rectangle limits the work; an empty rectangle or a remote session
    // repaints the whole non-client area.
    if (!rectRedraw.IsRectEmpty() && !g_globalData.m_bRemoteSession) {
        rgnRedraw.CreateRectRgnIndirect(rectRedraw);
        dc.SelectClipRgn(&rgnRedraw);
    }
    const BOOL bPainted = PaintNcArea(&dc, pWnd, lstCaptionButtons);
    // PaintNcArea narrows the clip further with ExcludeClipRect, and a null region drops both
    // limits at once.
    dc.SelectClipRgn(nullptr);
    return bPainted;
}

BOOL CZaraVisualManagerVS2012::PaintNcArea(CDC* pDC, CWnd* pWnd, const CObList& lstCaptionButtons)
{
    using namespace look_vs2012_frame;
    if (pDC == nullptr || !IsColorMode() || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    CZaraRibbonBar* pRibbon = GetFrameRibbonBar(pWnd);
    const BOOL bRibbonCaption = zara::look::IsRibbonReplacingCaption(pRibbon);
    const zara::LookRibbonFrame ribbon = zara::look::RibbonFrame(pRibbon);

    CRect rectWindow;
    pWnd->GetWindowRect(rectWindow);
    // Both rectangles are first put in client coordinates, then moved so that the window's corner
    // is the origin, as the window DC expects. If the window's corner is at (-8, -31), the client
    // area lands at (8, 31). The client rectangle must be shifted before rectWindow is moved to
    // zero, since the shift is taken from rectWindow.
    pWnd->ScreenToClient(rectWindow);
    CRect rectClient;
    pWnd->GetClientRect(rectClient);
    rectClient.OffsetRect(-rectWindow.TopLeft());
    // The client area is cut out of the clip, so the fills below can span the whole window without
    // painting over its contents.
    pDC->ExcludeClipRect(rectClient);
    rectWindow.OffsetRect(-rectWindow.TopLeft());

    const BOOL bActive = IsFrameActive(pWnd);
    const DWORD dwStyle = pWnd->GetStyle();
    const CSize border = GetNcBorderSize(pWnd);
    const BOOL bDialog = IsDialogFrame(pWnd);
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;

    CRect rectCaption = rectWindow;
    // The caption starts as just the top border, and the caption painters below adjust its bottom
    // through the reference. A minimised window is caption from top to bottom, so it keeps the
    // full rectangle.
    if ((dwStyle & WS_MINIMIZE) == 0)
        rectCaption.bottom = rectCaption.top + border.cy;
    COLORREF clrRibbonCaption = (COLORREF)-1;
    if (!bRibbonCaption) {
        // FALSE means the frame is maximised and has no visible border left to paint; the area
        // still counts as painted.
        if (!PaintOwnCaption(pDC, pWnd, lstCaptionButtons, rectCaption, rectClient, border))
            return TRUE;
    } else {
        if (bMaximized)
            return TRUE;
        clrRibbonCaption = PaintRibbonCaption(pDC, pRibbon, ribbon, rectCaption, border, bActive);
    }

    // The border below the caption.
    pDC->ExcludeClipRect(rectCaption);
    CRect rectBorder = rectWindow;
    rectBorder.top = rectCaption.bottom;
    // The outermost pixel at the left, right and bottom is left for the accent frame drawn further
    // down.
    rectBorder.DeflateRect(1, 0, 1, 1);
    CBrush* pBrush = &g_globalData.m_brBarFace;
    // The caption brush, when there is one, comes before the dialog background, and the bar face
    // is the last choice.
    if (m_brCaptionBackground.GetSafeHandle() != nullptr)
        pBrush = &m_brCaptionBackground;
    else if (bDialog)
        pBrush = GetDialogBackgroundBrush(pWnd);
    if (pBrush != nullptr)
        pDC->FillRect(rectBorder, pBrush);
    // A custom ribbon colour carries on below the caption for this many rows, over the border fill
    // just made.
    if (clrRibbonCaption != (COLORREF)-1 && ribbon.nCaptionTopExtent > 0)
        pDC->FillSolidRect(rectBorder.left, rectBorder.top, rectBorder.Width(), ribbon.nCaptionTopExtent,
                           clrRibbonCaption);

    CRect rectFrame = rectWindow;
    // The frame's top line falls on the caption's last row, which is already clipped away, so only
    // the sides and bottom appear.
    rectFrame.top = rectCaption.bottom - 1;
    FrameRect(pDC, rectFrame, GetAccentColor(bActive));

    if (!bDialog) {
        // The strip is left out when a caption brush colours the border, and while the backstage
        // is open, whose band is painted instead.
        if (m_brCaptionBackground.GetSafeHandle() == nullptr && !ribbon.bBackstage)
            PaintStatusBarStrip(pDC, pWnd, rectWindow, border, bActive);
        if (ribbon.bBackstage)
            PaintBackstageBand(pDC, ribbon, rectWindow, border);
    } else {
        PaintSheetHeaderBand(pDC, pWnd, rectCaption.bottom, rectWindow);
    }
    return TRUE;
}

// Changes rectCaption to the area really used, which the caller then excludes from its border
// painting. The result says whether a border remains to be painted, so it is FALSE for a maximised
// frame.
BOOL CZaraVisualManagerVS2012::PaintOwnCaption(CDC* pDC, CWnd* pWnd, const CObList& lstCaptionButtons,
                                               CRect& rectCaption, const CRect& rectClient, CSize border)
{
    const DWORD dwStyle = pWnd->GetStyle();
    const DWORD dwStyleEx = pWnd->GetExStyle();
    const BOOL bMinimized = (dwStyle & WS_MINIMIZE) != 0;
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    const int nCaptionHeight = ::GetSystemMetrics((dwStyleEx & WS_EX_TOOLWINDOW) != 0 ? SM_CYSMCAPTION : SM_CYCAPTION);
    if (bMinimized)
        rectCaption.bottom--;
    else
        rectCaption.bottom += nCaptionHeight;

    BOOL bDestroyIcon = FALSE;
    const HICON hIcon = g_globalUtils.GetWndIcon(pWnd, &bDestroyIcon);
    CString strTitle;
    pWnd->GetWindowText(strTitle);
    // A client area that starts within the top border leaves no room for a title. With a border of
    // 8 and a client top of 8, the caption shrinks back to 8 rows, and OnDrawFrameCaption then
    // leaves out icon, buttons and text.
    if (!bMinimized && rectClient.top <= border.cy)
        rectCaption.bottom = rectCaption.top + border.cy;
    // A maximised caption is widened by the border at the left, top and right; OnDrawFrameCaption
    // makes up for it when placing its contents.
    if (bMaximized)
        rectCaption.InflateRect(border.cx, border.cy, border.cx, 0);

    // OnDrawFrameCaption gets no window argument, so the frame is handed over in this member for
    // the dialog test there. It is cleared straight after, so that no later call sees an old
    // pointer.
    m_pFramePainted = pWnd;
    OnDrawFrameCaption(pDC, rectCaption, dwStyle, dwStyleEx, strTitle, hIcon, IsFrameActive(pWnd),
                       lstCaptionButtons, border);
    m_pFramePainted = nullptr;
    // The icon is destroyed only if GetWndIcon flagged it as ours to free, and only after the
    // caption has been drawn with it.
    if (bDestroyIcon && hIcon != nullptr)
        ::DestroyIcon(hIcon);
    return !bMaximized;
}

COLORREF CZaraVisualManagerVS2012::PaintRibbonCaption(CDC* pDC, CZaraRibbonBar* pRibbon,
                                                      const zara::LookRibbonFrame& ribbon, CRect& rectCaption,
                                                      CSize border, BOOL bActive)
{
    // A hidden ribbon leaves no caption: the frame's border runs along the top.
    if (!ribbon.bHidden || ribbon.bBackstage)
        rectCaption.bottom += zara::look::RibbonCaptionHeight(pRibbon);
    else
        rectCaption.bottom -= border.cy + 1;

    CRect rectArea = rectCaption;
    rectArea.DeflateRect(1, 1, 1, 0);
    // The open backstage suppresses the custom colour. The value is also returned, so that
    // PaintNcArea can continue the same colour below the caption.
    const COLORREF clrCustom = ribbon.bBackstage ? (COLORREF)-1 : GetCustomAccentColor(pRibbon);
    if (!rectArea.IsRectEmpty()) {
        if (clrCustom != (COLORREF)-1)
            pDC->FillSolidRect(rectArea, clrCustom);
        else
            pDC->FillRect(rectArea, m_brCaptionBackground.GetSafeHandle() != nullptr ? &m_brCaptionBackground
                                                                                     : &g_globalData.m_brBarFace);
    }
    if (ribbon.bBackstage) {
        // The backstage command column reaches up through the caption.
        CRect rectColumn = rectArea;
        // The area starts one pixel in, which the -1 cancels. With a tabs extent of 130, a border
        // of 8 and no offset the column ends at 138, the same edge PaintBackstageBand uses below
        // the caption; an offset of 50 moves it back to 88.
        rectColumn.right = rectColumn.left + ribbon.nTabsExtent - 1 + border.cx - ribbon.nCaptionLeftOffset;
        if (!rectColumn.IsRectEmpty())
            OnFillRibbonBackground(pDC, rectColumn);
    }
    // The extra row puts the frame's bottom line just under the caption, where the border fill in
    // PaintNcArea covers it, so no line divides caption and border.
    CRect rectFrame = rectCaption;
    rectFrame.bottom++;
    look_vs2012_frame::FrameRect(pDC, rectFrame, GetAccentColor(bActive));
    return clrCustom;
}

void CZaraVisualManagerVS2012::PaintStatusBarStrip(CDC* pDC, CWnd* pWnd, const CRect& rectWindow, CSize border,
                                                   BOOL bActive)
{
    // The status bar and the border below it share the status bar colour.
    CWnd* pStatusBar = pWnd->GetDescendantWindow(look_vs2012_frame::kStatusBarId, TRUE);
    if (pStatusBar == nullptr || !pStatusBar->IsWindowVisible() ||
        (!zara::IsKindOfClassName(pStatusBar, "CZaraRibbonStatusBar") &&
         !zara::IsKindOfClassName(pStatusBar, "CZaraStatusBar")))
        return;
    CRect rectStatus;
    pStatusBar->GetClientRect(rectStatus);
    CRect rectStrip = rectWindow;
    // A 600 pixel high window with a 24 pixel bar and an 8 pixel border gives a strip from row 568
    // down, or from 576 if the bar lies over the bottom border. The client area is clipped out, so
    // only the border around the bar takes the colour.
    rectStrip.top = rectWindow.bottom - rectStatus.Height();
    // A status bar over the frame's bottom border ends where the window does.
    if (!zara::look::IsStatusBarBottomBorder(pStatusBar))
        rectStrip.top -= border.cy;
    OnFillBackground(pDC, rectStrip, bActive);
}

void CZaraVisualManagerVS2012::PaintBackstageBand(CDC* pDC, const zara::LookRibbonFrame& ribbon,
                                                  const CRect& rectWindow, CSize border)
{
    // The backstage command column runs down the left border; scrolled away,
    // only its border part stays while the column still reaches the edge.
    CRect rectBand = rectWindow;
    // With a tabs extent of 130 and a border of 8, a scrolled column keeps an 8 pixel band while
    // the offset is below 138 and paints nothing from 138 on.
    if (!ribbon.bTabsScrolled)
        rectBand.right = rectBand.left + ribbon.nTabsExtent + border.cx;
    else if (ribbon.nCaptionLeftOffset < ribbon.nTabsExtent + border.cx)
        rectBand.right = rectBand.left + border.cx;
    else
        return;
    if (rectBand.IsRectEmpty())
        return;
    // The first column belongs to the accent frame, which has already been drawn.
    rectBand.left++;
    OnFillRibbonBackground(pDC, rectBand);
}

void CZaraVisualManagerVS2012::PaintSheetHeaderBand(CDC* pDC, CWnd* pWnd, int nCaptionBottom,
                                                    const CRect& rectWindow)
{
    int nHeader = 0;
    CZaraPropertySheet* pSheet = zara::look::StyledPropertySheet(pWnd, nHeader);
    if (pSheet == nullptr || nHeader <= 0)
        return;
    // Carries the sheet's header fill into the side borders, since the client area is clipped out.
    // One pixel at each side is left for the accent frame.
    const CRect rectBand(rectWindow.left + 1, nCaptionBottom, rectWindow.right - 1, nCaptionBottom + nHeader);
    int nLineMode = 0;
    OnFillDialogBackground(pDC, pSheet, rectBand, nLineMode);
}

// Builds the caption in a memory bitmap and copies it over in one step, so half-drawn stages never
// reach the screen. The order matters: background and frame first, then the icon, which moves the
// text's left edge, then the buttons, which set its right edge, and the title last. If the bitmap
// cannot be made, nothing is painted.
void CZaraVisualManagerVS2012::OnDrawFrameCaption(CDC* pDC, CRect rectCaption, DWORD dwStyle, DWORD dwStyleEx,
                                                  const CString& strTitle, HICON hIcon, BOOL bActive,
                                                  const CObList& lstCaptionButtons, CSize sizeBorder)
{
    using namespace look_vs2012_frame;
    if (pDC == nullptr || rectCaption.IsRectEmpty())
        return;
    const BOOL bRTL = (dwStyleEx & WS_EX_LAYOUTRTL) != 0;
    const BOOL bToolWindow = (dwStyleEx & WS_EX_TOOLWINDOW) != 0;
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    const int nCaptionHeight = ::GetSystemMetrics(bToolWindow ? SM_CYSMCAPTION : SM_CYCAPTION);

    // Everything is drawn with the caption's top-left corner at the memory
    // bitmap's origin.
    CDC dcMem;
    CBitmap bmp;
    if (!dcMem.CreateCompatibleDC(pDC) ||
        !bmp.CreateCompatibleBitmap(pDC, rectCaption.Width(), rectCaption.Height()))
        return;
    CBitmap* pOldBitmap = dcMem.SelectObject(&bmp);
    const CPoint ptOrigin = rectCaption.TopLeft();

    CRect rectLocal(CPoint(0, 0), rectCaption.Size());
    if (bMaximized)
        rectLocal.bottom -= sizeBorder.cy;
    CRect rectInner = rectCaption;
    rectInner.DeflateRect(sizeBorder.cx, sizeBorder.cy, sizeBorder.cx, 0);
    rectInner.OffsetRect(-ptOrigin);

    // The dialog brush applies only where the caption is too low to hold a title; a dialog with a
    // full caption is coloured like other frames.
    const BOOL bDialog = m_pFramePainted != nullptr && m_pFramePainted->GetSafeHwnd() != nullptr &&
                         rectInner.Height() < nCaptionHeight && IsDialogFrame(m_pFramePainted);
    CBrush* pBrush = m_brCaptionBackground.GetSafeHandle() != nullptr ? &m_brCaptionBackground
                                                                      : GetDialogBrushFor(bActive, bDialog);
    if (pBrush == nullptr)
        pBrush = &g_globalData.m_brBarFace;
    // The part of the bitmap below a maximised caption shows the caption's face too.
    dcMem.FillRect(CRect(CPoint(0, 0), rectCaption.Size()), pBrush);
    dcMem.FillRect(rectLocal, pBrush);
    // For a caption that is not maximised this pushes the frame's bottom line off the bitmap, so
    // the caption runs into the border below without a line.
    rectLocal.bottom++;
    FrameRect(&dcMem, rectLocal, GetAccentColor(bActive));

    // Below the system caption height, only the background and frame are drawn.
    if (rectInner.Height() >= nCaptionHeight) {
        rectInner.top = rectInner.bottom - nCaptionHeight - 1;
        // A maximised caption reaches a border width past the screen's edge.
        const int nHidden = bMaximized ? sizeBorder.cx : 0;
        if (hIcon != nullptr && !bToolWindow) {
            const CSize sizeIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
            // The icon is centred in the caption height: 23 rows and a 16 pixel icon leave 7, so
            // it starts 3 rows down. The maximum stops an icon taller than the caption from
            // starting above it.
            const int x = rectInner.left + 2 + nHidden;
            const int y = std::max(rectInner.top, rectInner.top + (nCaptionHeight - sizeIcon.cy) / 2);
            ::DrawIconEx(dcMem.GetSafeHdc(), x, y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr, DI_NORMAL);
            // With a border of 8 and a 16 pixel icon, a normal frame's icon starts at 10 and the
            // text area at 30.
            rectInner.left = x + sizeIcon.cx + (bMaximized ? sizeBorder.cx : 4);
        } else {
            rectInner.left += nHidden;
        }

        int nTitleRight = rectInner.right;
        for (POSITION pos = lstCaptionButtons.GetHeadPosition(); pos != nullptr;) {
            // Only the list's caption buttons are drawn; any other entry is passed over.
            CZaraCaptionButton* pButton = ZaraLookState::AsCaptionButton(lstCaptionButtons.GetNext(pos));
            if (pButton == nullptr)
                continue;
            const ZaraLookState::CaptionButtonState state = ZaraLookState::GetCaptionButtonState(pButton);
            BOOL bEnabled = TRUE;
            const UINT nHit = ZaraLookState::CaptionButtonHit(pButton, bEnabled);
            int nState = CaptionNormal;
            // A button that is pushed but no longer under the mouse falls back to the normal look.
            if (state.bPushed && state.bHighlighted)
                nState = CaptionPressed;
            else if (state.bHighlighted)
                nState = CaptionHot;
            CRect rectButton = state.rect;
            // Button rectangles are relative to the window, while the bitmap starts at the
            // caption's corner. A maximised caption starts at (-8, -8) with an 8 pixel border, so
            // its buttons move 8 right and down.
            rectButton.OffsetRect(-ptOrigin);
            OnDrawCaptionButtonGlyph(&dcMem, rectButton, CommandOfHit(nHit, dwStyle), nState, FALSE, bActive, 0,
                                     bEnabled);
            // The leftmost button ends the title, whatever order the list is in.
            nTitleRight = std::min<int>(nTitleRight, rectButton.left);
        }

        if (!strTitle.IsEmpty() && rectInner.left < rectInner.right) {
            CFont* pOldFont = dcMem.SelectObject(GetNcCaptionTextFont());
            OnDrawCaptionText(&dcMem, CRect(rectInner.left, rectInner.top, nTitleRight - 1, rectInner.bottom),
                              strTitle, bActive, bRTL);
            dcMem.SelectObject(pOldFont);
        }
    }

    pDC->BitBlt(rectCaption.left, rectCaption.top, rectCaption.Width(), rectCaption.Height(), &dcMem, 0, 0, SRCCOPY);
    // The bitmap has to be out of the DC before it is destroyed at the end of the method, as GDI
    // does not delete a selected bitmap.
    dcMem.SelectObject(pOldBitmap);
}

void CZaraVisualManagerVS2012::OnDrawCaptionButtonGlyph(CDC* pDC, CRect rect, UINT nSysCommand, int nState,
                                                        BOOL /*bFlag*/, BOOL bActive, int /*nValue*/,
                                                        BOOL bEnabled)
{
    if (pDC == nullptr)
        return;
    // The background is filled before the glyph lookup, so a button with an unknown command still
    // shows its hot or pressed state.
    if (nState == CaptionPressed)
        OnFillHighlightedArea(pDC, rect, &m_brCaptionButtonPressed, nullptr);
    else if (nState == CaptionHot)
        OnFillHighlightedArea(pDC, rect, &m_brCaptionButtonHot, nullptr);

    const int nGlyph = look_vs2012_frame::GlyphOfCommand(nSysCommand);
    if (nGlyph < 0)
        return;
    // Without an application caption colour, the glyph state follows the theme and the frame's
    // state.
    if (s_clrCaptionBackground == (COLORREF)-1) {
        MenuGlyphSet::Draw(pDC, nGlyph, rect, GetCaptionButtonGlyphState(nState, bActive, bEnabled));
        if (IsBlue() && nState != CaptionNormal)
            look_vs2012_frame::FrameRect(pDC, rect, m_clrMenuItemBorder);
        return;
    }
    // On a caption colour of the application's the glyphs are black or white.
    COLORREF clrBack = s_clrCaptionBackground;
    // A hot or pressed button judges the contrast by the highlight colours, a resting one by the
    // caption colour.
    if (nState == CaptionPressed)
        clrBack = m_clrHighlightDn;
    else if (nState == CaptionHot)
        clrBack = m_clrHighlight;
    MenuGlyphSet::Draw(pDC, nGlyph, rect, MenuGlyphSet::StateForColor(clrBack, TRUE));
}

int CZaraVisualManagerVS2012::GetCaptionButtonGlyphState(int nState, BOOL bActive, BOOL bEnabled)
{
    const BOOL bDark = s_nTheme == ThemeDark;
    // Hot is tested before the inactive and disabled cases, so outside the dark theme a hot button
    // looks the same in an inactive frame. In the dark theme hot makes no difference to the glyph.
    if (nState == CaptionHot && !bDark)
        return 5;
    if (!bActive || !bEnabled)
        return bDark ? 4 : 2;
    // A pressed button gets state 3 in the light theme but falls through to 0 in the blue one.
    if (bDark || (nState == CaptionPressed && s_nTheme == ThemeLight))
        return 3;
    return 0;
}

void CZaraVisualManagerVS2012::OnDrawCaptionText(CDC* pDC, CRect rect, const CString& strTitle, BOOL bActive,
                                                 BOOL bRTL)
{
    if (pDC == nullptr || strTitle.IsEmpty() || rect.left >= rect.right)
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->SetTextColor(GetNcCaptionTextColor(bActive, TRUE));
    CRect rectText = rect;
    rectText.left += 4;
    // The width is measured with the font the caller selected, so that must happen first. For a
    // rectangle from 30 to 500 the text starts at 34; a title 120 wide ends at 154, and one 600
    // wide stops at 500 and gets an ellipsis.
    rectText.right = std::min<LONG>(rect.right, rectText.left + pDC->GetTextExtent(strTitle).cx);
    if (!rectText.IsRectEmpty()) {
        // DT_NOPREFIX keeps an ampersand in a window title as a plain character instead of turning
        // it into an underline.
        UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
        if (bRTL)
            uiFormat |= DT_RTLREADING;
        pDC->DrawText(strTitle, rectText, uiFormat);
    }
    // The device context belongs to the caller, so its mode and text colour are put back.
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOldText);
}
