// The Office 2007 look: the frame caption's buttons and title, and the
// caption's text font and colours.

#include "CZaraVisualManager2007.h"

#include "CZaraGlobalData.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalUtils.h"
#include "ZaraLookState.h"

#include <algorithm>

namespace {

// Glyph rows of a caption button strip.
enum { GlyphNormal = 0, GlyphHot = 1, GlyphPressed = 2, GlyphInactive = 3 };

// Caption button states as the caption drawing passes them.
enum { CaptionNormal = 0, CaptionPressed = 1, CaptionHot = 2 };

}  // namespace

// Index 0 holds the normal glyph strip and index 1 the small one. The returned pointer refers to a
// member of this manager, so callers must not delete it. A command not listed gives null, and
// OnDrawCaptionButton tests for that.
CZaraToolBarImages* CZaraVisualManager2007::GetCaptionGlyphs(UINT nSysCommand, BOOL bSmall)
{
    const int n = bSmall ? 1 : 0;
    switch (nSysCommand) {
    case SC_CLOSE:
        return &m_SysBtnClose[n];
    case SC_MINIMIZE:
        return &m_SysBtnMinimize[n];
    case SC_MAXIMIZE:
        return &m_SysBtnMaximize[n];
    case SC_RESTORE:
        return &m_SysBtnRestore[n];
    case SC_CONTEXTHELP:
        return &m_SysBtnHelp[n];
    default:
        return nullptr;
    }
}

// Paints a background for a hot or pressed button, then lays one row of the glyph strip over it,
// centred and scaled to the display. A normal button gets no background, so what the caller drew
// beneath stays visible.
void CZaraVisualManager2007::OnDrawCaptionButton(CDC* pDC, CRect rect, UINT nSysCommand, int nState, BOOL bSmall,
                                                 BOOL bActive, BOOL bRibbonLook, BOOL bEnabled)
{
    if (pDC == nullptr || !IsStyleActive())
        return;

    // A scale of zero or less would give empty glyph sizes below, so it counts as 1.0.
    const double dblScale = g_globalData.m_dblScale > 0.0 ? g_globalData.m_dblScale : 1.0;

    // A button too small for the normal glyphs takes the small ones.
    if (!bSmall) {
        const CRect& rectCorners = m_ctrlSysBtnBack[0].GetParams().Corners;
        const SIZE sizeRestore = m_SysBtnRestore[0].GetImageSize();
        // The restore glyph is the measure for every command, so buttons of equal size choose the
        // same strip. With a scale of 1.5, a 10 pixel glyph and corners of 3 on both sides, a
        // button 20 wide leaves 14, less than the 15 needed, and turns small.
        bSmall = rect.Width() - rectCorners.left - rectCorners.right < (int)(dblScale * sizeRestore.cx) ||
                 rect.Height() - rectCorners.top - rectCorners.bottom < (int)(dblScale * sizeRestore.cy);
    }

    CZaraToolBarImages* pGlyphs = GetCaptionGlyphs(nSysCommand, bSmall);
    CSize sizeGlyph(0, 0);
    // An empty strip leaves the size at zero, which ends the method after the background is
    // painted.
    if (pGlyphs != nullptr && pGlyphs->GetCount() > 0)
        sizeGlyph = pGlyphs->GetImageSize();
    CRect rectSrc(CPoint(0, 0), sizeGlyph);

    // A hot or pressed state is tested before bActive and bEnabled, so in an inactive window a hot
    // button still shows its hot glyph.
    if (nState != CaptionNormal) {
        // The background images are numbered differently from the glyph rows: 0 is hot and 1 is
        // pressed. A state other than normal or pressed counts as hot.
        const UINT nImage = nState == CaptionPressed ? 1 : 0;
        const int n = bSmall ? 1 : 0;
        CZaraControlRenderer* pBack = &m_ctrlSysBtnBack[n];
        // The ribbon look takes precedence, then a close button's own background if it was loaded,
        // and otherwise the background shared by the other buttons.
        if (m_nType >= 20 && bRibbonLook)
            pBack = &m_ctrlRibbonBtn[0];
        else if (nSysCommand == SC_CLOSE && m_ctrlSysBtnCloseBack[n].IsValid())
            pBack = &m_ctrlSysBtnCloseBack[n];
        pBack->Draw(pDC, rect, nImage);
        // Rows are stacked downwards, one glyph height apart. For a glyph 9 high, the pressed row
        // 2 starts at y = 18.
        rectSrc.OffsetRect(0, sizeGlyph.cy * (nState == CaptionPressed ? GlyphPressed : GlyphHot));
    } else if (!bActive || !bEnabled) {
        rectSrc.OffsetRect(0, sizeGlyph.cy * GlyphInactive);
    }

    // This test waits until here so that a button without a glyph still gets its hot or pressed
    // background.
    if (pGlyphs == nullptr || sizeGlyph.cx <= 0 || sizeGlyph.cy <= 0)
        return;

    // At scale 1.0 the glyph is copied at its own size, which avoids stretching it.
    if (dblScale == 1.0) {
        pGlyphs->DrawAligned(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter, rectSrc);
        return;
    }
    CSize sizeTarget((int)(dblScale * sizeGlyph.cx), (int)(dblScale * sizeGlyph.cy));
    // One factor serves both directions, so the glyph keeps its proportions. A 40 by 20 target in
    // a 20 by 20 button has ratios 0.5 and 1.0; the smaller one wins and gives 20 by 10.
    if (sizeTarget.cx > rect.Width() || sizeTarget.cy > rect.Height()) {
        const double dblFit = std::min((double)rect.Width() / sizeTarget.cx, (double)rect.Height() / sizeTarget.cy);
        sizeTarget.cx = (int)(sizeTarget.cx * dblFit);
        sizeTarget.cy = (int)(sizeTarget.cy * dblFit);
    }
    const CPoint ptTarget((rect.left + rect.right - sizeTarget.cx) / 2, (rect.top + rect.bottom - sizeTarget.cy) / 2);
    pGlyphs->DrawAligned(pDC, CRect(ptTarget, sizeTarget), 0, ImageAlignHorzStretch, ImageAlignVertStretch,
                         rectSrc);
}

// Draws one coloured stretch of the title for OnDrawCaptionText. On glass clrText is not passed
// on; otherwise the text colour stays changed in the DC, and the caller has to restore it.
void CZaraVisualManager2007::DrawCaptionTextPart(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat,
                                                 COLORREF clrText, BOOL bGlass, int nGlowSize, COLORREF clrGlow)
{
    if (bGlass) {
        OnDrawControlText(pDC, strText, rect, uiFormat, nGlowSize, clrGlow);
        return;
    }
    pDC->SetTextColor(clrText);
    pDC->DrawText(strText, rect, uiFormat);
}

// Measures the application and document names, places them side by side and draws them in separate
// colours. The caller must have selected the caption font already, since the widths come from the
// DC. The rect is changed on the way, so a caller that needs it later must pass a copy.
void CZaraVisualManager2007::OnDrawCaptionText(CDC* pDC, CRect& rect, const CString& strApp, const CString& strDoc,
                                               BOOL bPrefix, BOOL bActive, BOOL bRTL, BOOL bCenter, BOOL bGlass,
                                               int nGlowSize, COLORREF clrGlow)
{
    if (pDC == nullptr || (strApp.IsEmpty() && strDoc.IsEmpty()) || rect.IsRectEmpty())
        return;

    // No return lies between here and the end, so the old mode and colour are put back on all
    // paths from this point.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->GetTextColor();
    UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (bRTL)
        uiFormat |= DT_RTLREADING;

    const COLORREF clrTitle = GetNcCaptionTextColor(bActive, TRUE);
    const COLORREF clrDoc = GetNcCaptionTextColor(bActive, FALSE);

    if (!strDoc.IsEmpty()) {
        // With bPrefix the document name comes first. The colours are swapped along with the
        // strings, so a name keeps its colour in either order. Nothing is inserted between the
        // two; a separator must already be part of the strings.
        const CString& strFirst = bPrefix ? strDoc : strApp;
        const CString& strSecond = bPrefix ? strApp : strDoc;
        const COLORREF clrFirst = bPrefix ? clrDoc : clrTitle;
        const COLORREF clrSecond = bPrefix ? clrTitle : clrDoc;

        const int nFirst = pDC->GetTextExtent(strFirst).cx;
        const int nSecond = pDC->GetTextExtent(strSecond).cx;
        const int nTotal = nFirst + nSecond;
        // Text that does not fit stays at the left edge. In a rect from 0 to 300, widths of 60 and
        // 100 total 160, so the text runs from 70 to 230.
        if (bCenter && nTotal < rect.Width())
            rect.left += (rect.Width() - nTotal) / 2;
        rect.right = std::min<LONG>(rect.right, rect.left + nTotal);

        const LONG nLeftBefore = rect.left;
        // After the clamp above, the width equals the total unless the space was too short, so
        // this detects truncation.
        const BOOL bNarrow = rect.Width() < nTotal;
        // Right to left, the first string belongs at the right end. With 70 to 230 and widths 60
        // and 100, it gets 170 to 230. If only 0 to 120 is free, it gets 60 to 120 and the second
        // string must share what is left.
        if (bRTL) {
            if (!bNarrow)
                rect.left += nSecond;
            else if (nFirst < rect.Width())
                rect.left += std::max(0, rect.Width() - nFirst);
        }
        DrawCaptionTextPart(pDC, strFirst, rect, uiFormat, clrFirst, bGlass, nGlowSize, clrGlow);

        // Works out the space left of the first string. In the wide example that is 70 to 170; in
        // the narrow one it is 0 to 60, where the ellipsis format shortens the text.
        if (bRTL) {
            if (bNarrow) {
                rect.left = nLeftBefore;
                rect.right -= nFirst;
            } else {
                rect.right = rect.left;
                rect.left -= nSecond;
            }
        } else {
            rect.left += nFirst;
        }
        // When the first string used up the width, or the second is empty, nothing is left to
        // draw.
        if (rect.left < rect.right)
            DrawCaptionTextPart(pDC, strSecond, rect, uiFormat, clrSecond, bGlass, nGlowSize, clrGlow);
    } else {
        // With no document name, strApp cannot be empty here, because the entry test rejects two
        // empty strings.
        const int nExtent = pDC->GetTextExtent(strApp).cx;
        if (bCenter && nExtent < rect.Width())
            rect.left += (rect.Width() - nExtent) / 2;
        rect.right = std::min<LONG>(rect.right, rect.left + nExtent);
        if (!rect.IsRectEmpty())
            DrawCaptionTextPart(pDC, strApp, rect, uiFormat, clrTitle, bGlass, nGlowSize, clrGlow);
    }

    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOldText);
}

CSize CZaraVisualManager2007::GetNcCaptionButtonSize(BOOL bSmall)
{
    return ::DpiScaleSize(m_szCaptionButton[bSmall ? 1 : 0]);
}

// The manager keeps ownership of the font it returns. Until m_fntCaption has been created, the
// base class supplies one.
CFont* CZaraVisualManager2007::GetNcCaptionTextFont()
{
    if (!IsStyleActive() || m_fntCaption.GetSafeHandle() == nullptr)
        return CZaraVisualManager2003::GetNcCaptionTextFont();
    return &m_fntCaption;
}

// bTitle selects the colour pair for the application name; OnDrawCaptionText passes FALSE for the
// document name.
COLORREF CZaraVisualManager2007::GetNcCaptionTextColor(BOOL bActive, BOOL bTitle)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetNcCaptionTextColor(bActive, bTitle);
    if (bTitle)
        return bActive ? m_clrCaptionActiveTitleText : m_clrCaptionInactiveTitleText;
    return bActive ? m_clrCaptionActiveText : m_clrCaptionInactiveText;
}

COLORREF CZaraVisualManager2007::GetMessageBoxTextColor(CWnd* pDlg)
{
    return IsStyleActive() ? g_globalData.m_clrBarText : CZaraVisualManager2003::GetMessageBoxTextColor(pDlg);
}

// Gives a window its rounded outline. TRUE means a region was set or cleared here; FALSE in this
// class's own branches means the window was left as it is.
BOOL CZaraVisualManager2007::OnSetWindowRegion(CWnd* pWnd, CSize sizeWindow)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    if (!IsHighColor())
        return CZaraVisualManager2003::OnSetWindowRegion(pWnd, sizeWindow);
    // Where the desktop composition draws the caption, no region is applied.
    if (!m_bLoaded || (g_globalData.IsDwmCompositionEnabled() && IsDwmCaptionSupported()))
        return FALSE;

    CSize sizeCorner(9, 9);
    if (zara::IsKindOfClassName(pWnd, "CZaraPopupMenu")) {
        sizeCorner = CSize(3, 3);
    } else if (zara::IsKindOfClassName(pWnd, "CZaraRibbonBar")) {
        return FALSE;
    } else if (pWnd->IsZoomed()) {
        // A null region removes an earlier one, which would otherwise keep cutting the corners of
        // the maximised window.
        pWnd->SetWindowRgn(nullptr, TRUE);
        return TRUE;
    }

    // A dialog keeps its square corners unless it had a caption; its
    // bottom corners, like an MDI child's, stay square.
    const BOOL bDialog = zara::IsKindOfClassName(pWnd, "CZaraDialog") || zara::IsKindOfClassName(pWnd, "CZaraPropertySheet");
    BOOL bRounded = TRUE;
    if (bDialog) {
        // If the service is not installed, a dialog counts as having had no caption and gets a
        // plain rectangle.
        const auto pfnHadCaption = zara::GetGlobalUtilsServices().pfnHadCaptionAtInit;
        bRounded = pfnHadCaption != nullptr && pfnHadCaption(pWnd);
    }

    CRgn rgn;
    if (!bRounded) {
        rgn.CreateRectRgn(0, 0, sizeWindow.cx + 1, sizeWindow.cy + 1);
    } else {
        rgn.CreateRoundRectRgn(0, 0, sizeWindow.cx + 1, sizeWindow.cy + 1, sizeCorner.cx, sizeCorner.cy);
        if (bDialog || zara::IsKindOfClassName(pWnd, "CMDIChildWnd")) {
            CRgn rgnBottom;
            // The added rectangle starts below the top curves, at y = 9 for normal windows, so it
            // squares the bottom corners and leaves the top ones round.
            rgnBottom.CreateRectRgn(0, sizeCorner.cy, sizeWindow.cx, sizeWindow.cy);
            rgn.CombineRgn(&rgn, &rgnBottom, RGN_OR);
        }
    }
    if (rgn.GetSafeHandle() == nullptr)
        return FALSE;
    // After a successful SetWindowRgn the system owns the region, so it is detached first;
    // otherwise the CRgn destructor would delete a handle still in use.
    pWnd->SetWindowRgn((HRGN)rgn.Detach(), TRUE);
    return TRUE;
}

void CZaraVisualManager2007::FillCaptionGradient(CDC* pDC, CRect rect, BOOL bActive)
{
    const COLORREF clrStart = bActive ? m_clrCaptionActiveStart : m_clrCaptionInactiveStart;
    const COLORREF clrFinish = bActive ? m_clrCaptionActiveFinish : m_clrCaptionInactiveFinish;
    CZaraDrawManager dm(*pDC);
    dm.FillTwoPartGradient(rect, clrStart, clrFinish, clrFinish, clrStart, FALSE, 50);
}

// Composes the caption in a memory bitmap: border and fill first, then icon, buttons and title,
// and last one copy to pDC. Buttons come before the title because they decide how far the text may
// reach.
void CZaraVisualManager2007::OnDrawFrameCaption(CDC* pDC, CRect rect, DWORD dwStyle, DWORD dwStyleEx,
                                                const CString& strApp, const CString& strDoc, HICON hIcon,
                                                BOOL bPrefix, BOOL bActive, BOOL bCenter,
                                                const CObList& lstButtons)
{
    if (pDC == nullptr || rect.IsRectEmpty() || !IsStyleActive())
        return;

    const BOOL bRTL = (dwStyleEx & WS_EX_LAYOUTRTL) != 0;
    const BOOL bTool = (dwStyleEx & WS_EX_TOOLWINDOW) != 0;
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    const int nCaptionHeight = ::GetSystemMetrics(bTool ? SM_CYSMCAPTION : SM_CYCAPTION);
    const CSize sizeBorder = g_globalUtils.CalcBorderSizeFromStyle(dwStyle);

    // Drawn off screen and copied whole, so the caption never flickers.
    CDC dcMem;
    CBitmap bmpMem;
    if (!dcMem.CreateCompatibleDC(pDC) || !bmpMem.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height()))
        return;
    CBitmap* pOldBmp = dcMem.SelectObject(&bmpMem);
    // Lets the drawing code keep the caller's coordinates: the point rect.left, rect.top lands on
    // the bitmap's first pixel.
    dcMem.SetWindowOrg(rect.left, rect.top);

    // With a caption height of 23 and a border of 4, a rect 27 high is full size and one 26 high
    // is small. Small captions get no icon, buttons or title.
    const BOOL bSmall = rect.Height() - sizeBorder.cy < nCaptionHeight;
    const int nImages = m_ctrlAppCaptionBorder.GetImageCount();
    // Images are paired, active then inactive: 0 and 1 for full captions, 2 and 3 for small ones,
    // 4 and 5 for small dialog ones. Strips with too few images fall back to an earlier pair.
    UINT nImage = bSmall && nImages >= 3 ? 2 : 0;
    const BOOL bDialogSmall = bSmall && nImages >= 5 && m_pNcPaintWnd != nullptr &&
                              (zara::IsKindOfClassName(m_pNcPaintWnd, "CZaraDialog") ||
                               zara::IsKindOfClassName(m_pNcPaintWnd, "CZaraPropertySheet"));
    if (bDialogSmall)
        nImage = 4;
    if (!bActive)
        nImage++;

    if (m_nType < 20 && !bDialogSmall) {
        CRect rectFill = rect;
        // The gradient covers just the area inside the frame's sides; the frame image is then
        // drawn around it.
        rectFill.DeflateRect(m_ctrlAppCaptionBorder.GetParams().Sides);
        FillCaptionGradient(&dcMem, rectFill, bActive);
        m_ctrlAppCaptionBorder.DrawFrame(&dcMem, rect, nImage);
    } else {
        CRect rectBorder = rect;
        if (bMaximized) {
            rectBorder.OffsetRect(-rectBorder.TopLeft());
            rectBorder.bottom -= sizeBorder.cy;
        }
        if (!bDialogSmall) {
            m_ctrlAppCaptionBorder.Draw(&dcMem, rectBorder, nImage);
        } else {
            // A small dialog caption shows a thin frame only.
            const CZaraControlRendererParams params = m_ctrlAppCaptionBorder.GetParams();
            // The renderer is a shared member, so its margins are changed for this one drawing and
            // restored from the copy afterwards. Without that, later captions would be drawn with
            // the thin margins.
            m_ctrlAppCaptionBorder.SetMargins(CRect(1, 1, 1, 0), CRect(1, 1, 1, 0));
            m_ctrlAppCaptionBorder.DrawFrame(&dcMem, rectBorder, nImage);
            m_ctrlAppCaptionBorder.SetMargins(params.Corners, params.Sides);
        }
    }

    if (!bSmall) {
        // The text strip is measured up from the bottom edge. With a bottom of 30 and a caption
        // height of 23 it starts at 6.
        CRect rectText(rect.left + sizeBorder.cx, rect.bottom - nCaptionHeight - 1, rect.right - sizeBorder.cx,
                       rect.bottom);
        int x = rectText.left;
        const int nShift = bMaximized ? sizeBorder.cx : 0;
        if (hIcon == nullptr || bTool) {
            x += 2 + nShift;
        } else {
            const CSize sizeIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
            ::DrawIconEx(dcMem.GetSafeHdc(), x + 2 + nShift,
                         rectText.top + std::max(0, (nCaptionHeight - (int)sizeIcon.cy) / 2), hIcon, sizeIcon.cx,
                         sizeIcon.cy, 0, nullptr, DI_NORMAL);
            // For a window that is not maximised, a start of 4 and a 16 pixel icon put the icon at
            // 6 to 22 and the text at 24.
            x += sizeIcon.cx + (bMaximized ? sizeBorder.cx : 4);
        }

        // The list stores its entries as CObject pointers and the cast is unchecked, so it must
        // hold nothing but caption buttons.
        for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;) {
            CZaraCaptionButton* pButton = reinterpret_cast<CZaraCaptionButton*>(lstButtons.GetNext(pos));
            const ZaraLookState::CaptionButtonState button = ZaraLookState::GetCaptionButtonState(pButton);
            BOOL bEnabled = TRUE;
            UINT nCommand = 0;
            // A hit code not listed leaves the command at 0, which has no glyph.
            switch (ZaraLookState::CaptionButtonHit(pButton, bEnabled)) {
            case HTCLOSE: nCommand = SC_CLOSE; break;
            case HTMAXBUTTON: nCommand = (dwStyle & WS_MAXIMIZE) != 0 ? SC_RESTORE : SC_MAXIMIZE; break;
            case HTMINBUTTON: nCommand = (dwStyle & WS_MINIMIZE) != 0 ? SC_RESTORE : SC_MINIMIZE; break;
            case HTHELP: nCommand = SC_CONTEXTHELP; break;
            }
            // The values match CaptionPressed, CaptionHot and CaptionNormal. A pushed button that
            // is not highlighted is drawn as normal.
            const int nState = button.bPushed && button.bHighlighted ? 1 : (button.bHighlighted ? 2 : 0);
            CRect rectButton = button.rect;
            if (bMaximized)
                rectButton.OffsetRect(sizeBorder.cx, sizeBorder.cy);
            OnDrawCaptionButton(&dcMem, rectButton, nCommand, nState, FALSE, bActive, FALSE, bEnabled);
            // Taking the minimum makes the list order irrelevant: buttons starting at 270, 210 and
            // 240 all leave the text ending at 210.
            rectText.right = std::min(rectText.right, rectButton.left);
        }

        if ((!strApp.IsEmpty() || !strDoc.IsEmpty()) && x < rectText.right) {
            // Selected before the call because OnDrawCaptionText measures with the current font,
            // and deselected afterwards so the memory DC does not hold on to it.
            CFont* pOldFont = dcMem.SelectObject(GetNcCaptionTextFont());
            CRect rectTitle(x, rectText.top, rectText.right - 1, rectText.bottom);
            OnDrawCaptionText(&dcMem, rectTitle, strApp, strDoc, bPrefix, bActive, bRTL, bCenter);
            dcMem.SelectObject(pOldFont);
        }
    } else if (bDialogSmall) {
        // Leaves one pixel free at the left, top and right for the thin frame drawn above; the
        // bottom is open, as in the margins 1, 1, 1, 0.
        dcMem.FillRect(CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom),
                       GetDialogBackgroundBrush(m_pNcPaintWnd));
    }

    pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &dcMem, rect.left, rect.top, SRCCOPY);
    // The bitmap must be out of the DC before it is destroyed, and bmpMem, declared after dcMem,
    // is destroyed first.
    dcMem.SelectObject(pOldBmp);
}
