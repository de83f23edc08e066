// The Office 2007 look's ribbon caption (the frame's caption painted by the
// ribbon bar: background, quick access toolbar, icon and title), the quick
// access toolbar's own background, the margins of ribbon popups and the
// application menu's command buttons.

#include "CZaraVisualManager2007.h"

#include "CFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "ZaraLookRibbonTable.h"

#include <algorithm>

namespace look_2007_ribbon_caption {

// Answers a default-constructed caption when the bar is null or the table entry is unset, so
// callers read its fields without a check of their own.
zara::LookRibbonCaption CaptionOf(CZaraRibbonBar* pBar)
{
    zara::LookRibbonCaption caption;
    if (pBar != nullptr && zara::LookRibbon().pfnGetCaption != nullptr)
        zara::LookRibbon().pfnGetCaption(pBar, caption);
    return caption;
}

}  // namespace look_2007_ribbon_caption

// Only a preference: OnDrawRibbonCaption also drops the centring when the caption has the 2010
// look.
BOOL CZaraVisualManager2007::IsRibbonCaptionTextCentered(CZaraRibbonBar* pBar)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::IsRibbonCaptionTextCentered(pBar);
    return m_bCaptionTextCenter;
}

// Paints back to front: background, quick access toolbar, icon, then text. Both rectangles arrive
// by value, and the earlier steps move rectText.left so that the title, drawn last, starts clear
// of what is already there. Keep that order when adding a step.
void CZaraVisualManager2007::OnDrawRibbonCaption(CDC* pDC, CZaraRibbonBar* pBar, CRect rectCaption, CRect rectText)
{
    const zara::LookRibbonTable& ribbon = zara::LookRibbon();
    CWnd* pFrame = pBar != nullptr && ribbon.pfnBarFrame != nullptr ? ribbon.pfnBarFrame(pBar) : nullptr;
    if (pDC == nullptr || pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawRibbonCaption(pDC, pBar, rectCaption, rectText);
        return;
    }
    const zara::LookRibbonCaption caption = look_2007_ribbon_caption::CaptionOf(pBar);

    // The caption runs under the frame's side borders and top border.
    CSize sizeNc = g_globalUtils.CalcNcSize(pFrame);
    // A frame can report no non-client size. The main window then supplies the border widths, or
    // the frame's top-level frame when there is no main window.
    if (sizeNc == CSize(0, 0)) {
        CWnd* pMain = AfxGetMainWnd();
        sizeNc = g_globalUtils.CalcNcSize(pMain != nullptr ? pMain : static_cast<CWnd*>(pFrame->GetTopLevelFrame()));
    }
    // Left, top and right grow but the bottom stays, because the ribbon continues below it. With
    // an 8 by 8 border, (0, 0, 800, 30) becomes (-8, -8, 808, 30).
    rectCaption.InflateRect(sizeNc.cx, sizeNc.cy, sizeNc.cx, 0);

    const BOOL bActive = IsFrameActive(pFrame);
    const BOOL bGlass = caption.bOnGlass;
    const BOOL bRTL = (pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const UINT nState = bActive ? 0 : 1;
    const CRect& rectQAT = caption.rectQuickAccess;
    // A toolbar rectangle with right below left still carries a position: with left 40 and right
    // 39 the title starts at 41. Equal edges do not count as inverted, and they fail the width
    // test below too.
    if (rectQAT.right < rectQAT.left)
        rectText.left = rectQAT.left + 1;
    const BOOL bQATInCaption = !caption.bQuickAccessBelow && caption.bDrawsFrameCaption &&
                               rectQAT.left < rectQAT.right && (caption.nQuickAccessItems > 1 || m_nType == 10);

    // On glass no background is painted here, so the composed frame stays visible.
    if (!bGlass) {
        if (m_nType >= 20) {
            m_ctrlCaptionBorder.Draw(pDC, rectCaption, nState);
        } else {
            // The gradient covers only the area inside the border image's sides; DrawFrame then
            // adds the border around it. From type 20 on, one Draw call does both.
            CRect rectFill = rectCaption;
            rectFill.DeflateRect(m_ctrlCaptionBorder.GetParams().Sides);
            FillCaptionGradient(pDC, rectFill, bActive);
            m_ctrlCaptionBorder.DrawFrame(pDC, rectCaption, nState);
        }
    }
    const BOOL bIcon = (caption.bQuickAccessBelow && !bQATInCaption) || caption.bCaptionIcon;

    CZaraControlRenderer& renderer = bGlass ? m_ctrlRibbonCaptionQA_Glass : m_ctrlRibbonCaptionQA;
    if (bQATInCaption && renderer.IsValid()) {
        // Runs from the toolbar's left edge to one pixel past its outer right edge, and one pixel
        // above and below it.
        CRect rect(rectQAT.left, rectQAT.top - 1, caption.rectQuickAccessOuter.right + 1, rectQAT.bottom + 1);
        // The 2010 look has no toolbar image, only a pair of two-pixel-wide vertical separators:
        // one left of the toolbar, one ending 4 pixels before the title. A toolbar from 5 to 27
        // gives a rectangle from 4 to 28, and so lines from 8 to 22.
        if (caption.b2010Look) {
            rect.top += 4;
            rect.bottom -= 6;
            OnDrawSeparatorLines(pDC, CRect(rect.left - 2, rect.top, rect.left, rect.bottom), &m_penToolbarEdgeLight,
                                 &m_penSeparatorLight, FALSE);
            OnDrawSeparatorLines(pDC, CRect(rectText.left - 6, rect.top, rectText.left - 4, rect.bottom),
                                 &m_penToolbarEdgeLight, &m_penSeparatorLight, FALSE);
        } else {
            const CZaraControlRendererParams& params = renderer.GetParams();
            // Moves the image's left corner out past the buttons, leaving 2 pixels of it inside: a
            // corner of 10 shifts the edge by 8.
            rect.left -= params.Corners.left - 2;
            // The returned value is added as a number, so TRUE widens the image by one pixel.
            rect.right += IsQuickAccessToolbarOwnerDraw();
            // Keeps the image from being squeezed below its own height. The bottom stays and the
            // top rises: with a bottom of 26 and an image 28 high, the top becomes -2.
            if (rect.Height() < params.ImageRect.Height())
                rect.top = rect.bottom - params.ImageRect.Height();
            if (bGlass) {
                rect.left++;
                rect.top += g_globalData.m_dblScale == 1.0 ? 1 : -2;
                rect.right -= ::GetSystemMetrics(SM_CXFRAME) / 2;
            }
            renderer.Draw(pDC, rect, nState);
        }
    }

    if (bIcon) {
        // GetWndIcon reports through this flag whether the icon must be destroyed by the caller,
        // which happens below once it is drawn.
        BOOL bDestroyIcon = FALSE;
        HICON hIcon = g_globalUtils.GetWndIcon(pFrame, &bDestroyIcon);
        if (hIcon != nullptr) {
            const CSize sizeIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
            const int x = rectCaption.left + caption.nCaptionMargin / 2 + 2;
            // Centred vertically; a caption 38 high and an icon of 16 give an offset of 11. The
            // clamp at zero keeps the icon from starting above a caption shorter than itself.
            int y = rectCaption.top + std::max(0, (rectCaption.Height() - (int)sizeIcon.cy) / 2);
            if (g_globalData.IsDwmCompositionEnabled() && IsDwmCaptionSupported())
                y += 2;
            if (bGlass)
                DrawIconOnGlass(pDC, hIcon, CRect(CPoint(x, y), sizeIcon));
            else
                ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr, DI_NORMAL);
            // Only ever pushes the title to the right, so a start already set further along by the
            // toolbar is kept.
            rectText.left = std::max<LONG>(rectText.left, x + sizeIcon.cx + 4);
            if (bDestroyIcon)
                ::DestroyIcon(hIcon);
        }
    }

    CString strText;
    pFrame->GetWindowText(strText);
    // Without FWS_ADDTOTITLE, or when the frame is not a CFrameWnd, the whole window text stays in
    // strApp and strDoc is empty.
    CString strApp = strText, strDoc;
    const DWORD dwStyle = pFrame->GetStyle();
    const BOOL bPrefix = (dwStyle & FWS_PREFIXTITLE) != 0;
    CFrameWnd* pFrameWnd = DYNAMIC_DOWNCAST(CFrameWnd, pFrame);
    if ((dwStyle & FWS_ADDTOTITLE) != 0 && pFrameWnd != nullptr)
        SplitFrameTitle(strText, pFrameWnd->GetTitle(), bPrefix, strApp, strDoc);

    // The old font is selected back at the end, so the caller's DC does not keep this one.
    CFont* pOldFont = pDC->SelectObject(GetNcCaptionTextFont());
    // A starting value only; GetAccentColor gets its address and may replace it.
    int nGlowSize = 10;
    const COLORREF clrText = g_globalData.GetAccentColor(bActive, pFrame->IsZoomed(), &nGlowSize);
    const BOOL bCenter = IsRibbonCaptionTextCentered(pBar) && !caption.b2010Look;
    OnDrawCaptionText(pDC, rectText, strApp, strDoc, bPrefix, bActive, bRTL, bCenter, bGlass, nGlowSize, clrText);
    pDC->SelectObject(pOldFont);
}

// Used here as a drawing hook: while the style is active the result is -1 on every path, and the
// work is painting the toolbar's background.
COLORREF CZaraVisualManager2007::GetRibbonButtonsGroupSeparatorColor(CDC* pDC, CZaraRibbonButtonsGroup* pGroup,
                                                                    CRect rect)
{
    if (pDC == nullptr || pGroup == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::GetRibbonButtonsGroupSeparatorColor(pDC, pGroup, rect);
    // The quick access toolbar draws its own background unless the caption
    // holds it.
    const auto pfnBar = zara::LookRibbon().pfnQuickAccessBar;
    CZaraRibbonBar* pBar = pfnBar != nullptr ? pfnBar(pGroup) : nullptr;
    if (pBar == nullptr || !m_ctrlRibbonPanelQAT.IsValid())
        return (COLORREF)-1;
    const zara::LookRibbonCaption caption = look_2007_ribbon_caption::CaptionOf(pBar);
    // Both flags must be clear: a toolbar below the ribbon gets no background here, and one in a
    // caption drawn by the ribbon was handled by OnDrawRibbonCaption.
    if (!caption.bQuickAccessBelow && !caption.bDrawsFrameCaption)
        m_ctrlRibbonPanelQAT.Draw(pDC, rect, 0);
    return (COLORREF)-1;
}

// The flags are tested in a fixed order and the first match decides, so moving a test changes the
// result for a popup with several flags set.
int CZaraVisualManager2007::GetRibbonPopupBorderSize(const CZaraRibbonPanelMenuBar* pPopup)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetRibbonPopupBorderSize(pPopup);
    const auto pfnGet = zara::LookRibbon().pfnGetPanelMenuBar;
    if (pPopup == nullptr || pfnGet == nullptr)
        return GetPopupMenuGap();
    zara::LookRibbonMenuBar bar;
    pfnGet(pPopup, bar);
    // The left side stands for the whole border width. When the renderer is not valid, the
    // caller's own fallback is used instead.
    auto SideOr = [](CZaraControlRenderer& renderer, int nNone) {
        return renderer.IsValid() ? (int)renderer.GetParams().Sides.left : nNone;
    };
    if (bar.bMainPanel)
        return bar.b2010Look ? (int)m_ctrlRibbonMainPanel.GetParams().Sides.left : GetPopupMenuGap();
    if (bar.bMenuLook)
        return GetPopupMenuGap();
    // Without a border image, type 10 falls back to the menu gap and the other types to no border.
    if (bar.bQuickAccess)
        return SideOr(m_ctrlRibbonBorder_QAT, m_nType == 10 ? GetPopupMenuGap() : 0);
    if (bar.bCategory)
        return 0;
    if (bar.bFloaty)
        return SideOr(m_ctrlRibbonBorder_Floaty, GetPopupMenuGap());
    // Panels of type 10 skip this and take the menu gap below.
    if (bar.bPanel && m_nType != 10)
        return SideOr(m_ctrlRibbonBorder_Panel, 0);
    return GetPopupMenuGap();
}

// Paints the button's background and returns the text colour that goes with it. Highlighting is
// tested first, so a button both highlighted and disabled gets the highlighted colour.
COLORREF CZaraVisualManager2007::OnFillRibbonMainCommandButton(CDC* pDC, CZaraRibbonButton* pButton)
{
    CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pButton, zara::RibbonKindButton);
    if (pDC == nullptr || pElement == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnFillRibbonMainCommandButton(pDC, pButton);
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    m_ctrlRibbonBtnMainPanel.Draw(pDC, e.rect, e.bHighlighted ? 1 : 0);
    if (e.bHighlighted)
        return m_clrMenuTextHighlighted;
    return e.bDisabled ? m_clrMenuTextDisabled : m_clrMenuText;
}

// Adds nothing while the style is active; the image drawn by OnFillRibbonMainCommandButton is all
// this look paints for the button.
void CZaraVisualManager2007::OnDrawRibbonMainCommandButtonBorder(CDC* pDC, CZaraRibbonButton* pButton)
{
    if (!IsStyleActive())
        CZaraVisualManager2003::OnDrawRibbonMainCommandButtonBorder(pDC, pButton);
}
