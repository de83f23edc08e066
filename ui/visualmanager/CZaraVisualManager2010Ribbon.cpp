// The Office 2010 look's ribbon: the application button (tinted with the
// main button colour) and its text, the answers that switch the ribbon to
// its 2010 layout, category tabs with their glow and fading separators, the
// frame under the tabs, one-piece panels and the panel glyphs.

#include "CZaraVisualManager2010.h"

#include "CFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "MenuGlyphSet.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraLookRibbonTable.h"

#include <algorithm>

namespace look_2010_ribbon {

// Marks a colour that is not set. The main button and the tab text test for it before they choose
// a fallback.
const COLORREF kNone = (COLORREF)-1;

// The 2010 record of a context colour index (1 to 7); none for 0.
int ContextRecord2010(int nColor)
{
    // Colour 1 gives record 0 and 7 gives record 6; 0, negative values and anything above
    // ContextCount give -1. The result indexes both context category arrays, so callers must test
    // it for being negative first.
    return nColor >= 1 && nColor <= CZaraVisualManager2007::ContextCount ? nColor - 1 : -1;
}

// A null bar or a missing table entry leaves the record as it was constructed, so callers can read
// its fields without a test of their own.
zara::LookRibbon2010Bar BarOf(CZaraRibbonBar* pBar)
{
    zara::LookRibbon2010Bar bar;
    if (pBar != nullptr && zara::LookRibbon().pfnGetBar2010 != nullptr)
        zara::LookRibbon().pfnGetBar2010(pBar, bar);
    return bar;
}

// Goes from the category to its bar and then to the bar's record. A null at any step ends in the
// default record that BarOf returns.
zara::LookRibbon2010Bar CategoryBarOf(CZaraRibbonCategory* pCategory)
{
    CZaraRibbonBar* pBar = pCategory != nullptr && zara::LookRibbon().pfnCategoryBar != nullptr
                               ? zara::LookRibbon().pfnCategoryBar(pCategory)
                               : nullptr;
    return BarOf(pBar);
}

zara::LookRibbonTab TabOf(CZaraRibbonTab* pTab)
{
    zara::LookRibbonTab tab;
    if (pTab != nullptr && zara::LookRibbon().pfnGetTab != nullptr)
        zara::LookRibbon().pfnGetTab(pTab, tab);
    return tab;
}

}  // namespace look_2010_ribbon

// ---- caption area, application button and the layout switches

void CZaraVisualManager2010::OnDrawRibbonCaption(CDC* pDC, CZaraRibbonBar* pBar, CRect rectCaption, CRect rectText)
{
    CWnd* pFrame = pBar != nullptr && zara::LookRibbon().pfnBarFrame != nullptr ? zara::LookRibbon().pfnBarFrame(pBar)
                                                                                : nullptr;
    if (pDC == nullptr || pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr || !IsStyleActive()) {
        CZaraVisualManager2007::OnDrawRibbonCaption(pDC, pBar, rectCaption, rectText);
        return;
    }
    const DWORD dwStyle = pFrame->GetStyle();
    const BOOL bRTL = (pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const BOOL bActive = IsFrameActive(pFrame);
    const BOOL bZoomed = pFrame->IsZoomed();
    const zara::LookRibbon2010Bar bar = look_2010_ribbon::BarOf(pBar);
    const BOOL bGlass = bar.bCaptionOnGlass;
    // The caption images hold the active look at 0 and the inactive one at 1; this index serves
    // the border and the toolbar background alike.
    const int nState = bActive ? 0 : 1;

    CSize sizeBorder = g_globalUtils.CalcNcSize(pFrame);
    // A frame can report no border of its own. The size then comes from the main window, or from
    // the top-level frame if there is no main window.
    if (sizeBorder == CSize(0, 0)) {
        CWnd* pMain = AfxGetMainWnd() != nullptr ? AfxGetMainWnd() : pFrame->GetTopLevelFrame();
        if (pMain != nullptr)
            sizeBorder = g_globalUtils.CalcNcSize(pMain);
    }
    // On glass the caption border is left out. Otherwise it is drawn past the caption by the
    // frame's border at the left, top and right: with a border of 8 by 8, (0, 0, 800, 30) becomes
    // (-8, -8, 808, 30).
    if (!bGlass)
        m_ctrlCaptionBorder.Draw(pDC,
                                 CRect(rectCaption.left - sizeBorder.cx, rectCaption.top - sizeBorder.cy,
                                       rectCaption.right + sizeBorder.cx, rectCaption.bottom),
                                 nState);

    // The ribbon already starts the title after a toolbar in the caption;
    // only a toolbar rectangle turned round (its left edge right of its
    // right edge) moves it.
    CRect rectQAT = bar.rectQAT;
    if (rectQAT.left > rectQAT.right)
        rectText.left = rectQAT.left + 1;
    const BOOL bQATBelow = (bar.dwOptions & 2) != 0;
    // The toolbar gets its background only when it is in the caption, shown, not empty in width
    // and has at least two items.
    const BOOL bQATBack = !bQATBelow && bar.bQATShown && rectQAT.left < rectQAT.right && bar.nQATItems >= 2;
    const BOOL bIcon = bQATBelow || bar.bShowIcon;

    if (bQATBack) {
        rectQAT.InflateRect(1, 1);
        const int cyImage = m_ctrlRibbonCaptionQA.GetParams().ImageRect.Height();
        // The background needs at least the height of its image. The rect grows upwards and keeps
        // its bottom edge: with 22 pixels and an image of 26, top moves up by 4.
        if (rectQAT.Height() < cyImage)
            rectQAT.top = rectQAT.bottom - cyImage;
        // In a maximized window on glass the glass image goes underneath; the ordinary image is
        // then drawn over it, not instead of it.
        if (bGlass && bZoomed)
            m_ctrlRibbonCaptionQA_Glass.Draw(pDC, rectQAT, nState);
        m_ctrlRibbonCaptionQA.Draw(pDC, CRect(rectQAT.left, rectQAT.top, bar.rectQATArea.right + 1, rectQAT.bottom),
                                   nState);
    }

    if (bIcon) {
        BOOL bDestroyIcon = FALSE;
        // The flag tells whether this call made an icon that has to be destroyed. That happens
        // after the drawing, and an icon that belongs to someone else is left alone.
        HICON hIcon = g_globalUtils.GetWndIcon(pFrame, &bDestroyIcon);
        if (hIcon != nullptr) {
            const CSize sizeIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
            // Centres the icon: in a caption 30 high, an icon of 16 starts 7 pixels down. A
            // caption lower than the icon would give a negative offset, which the lower limit
            // turns into 0.
            int y = rectCaption.top + std::max<int>(0, (rectCaption.Height() - sizeIcon.cy) / 2);
            if (g_globalData.IsDwmCompositionEnabled() && IsDwmCaptionSupported())
                y += 2;
            const CRect rectIcon(CPoint(rectCaption.left + 2 + bar.nCaptionLeftWidth / 2, y), sizeIcon);
            if (bGlass)
                g_globalData.DrawIconOnGlass(nullptr, pDC, hIcon, rectIcon);
            else
                ::DrawIconEx(pDC->GetSafeHdc(), rectIcon.left, rectIcon.top, hIcon, sizeIcon.cx, sizeIcon.cy, 0,
                             nullptr, DI_NORMAL);
            // The title starts at least 4 pixels after the icon. Taking the larger value keeps a
            // start that already lies further right, for example one moved by the toolbar.
            rectText.left = std::max<LONG>(rectText.left, rectIcon.right + 4);
            if (bDestroyIcon)
                ::DestroyIcon(hIcon);
        }
    }

    CString strText;
    pFrame->GetWindowText(strText);
    CFont* pOldFont = pDC->SelectObject(GetNcCaptionTextFont());
    const BOOL bPrefix = (dwStyle & FWS_PREFIXTITLE) != 0;
    CString strApp = strText, strDoc;
    CFrameWnd* pFrameWnd = DYNAMIC_DOWNCAST(CFrameWnd, pFrame);
    // A title is split only for a CFrameWnd that adds the document name to it. In other cases the
    // whole window text is passed on as strApp and strDoc stays empty.
    if ((dwStyle & FWS_ADDTOTITLE) != 0 && pFrameWnd != nullptr)
        SplitFrameTitle(strText, pFrameWnd->GetTitle(), bPrefix, strApp, strDoc);
    // The glow size starts at 10 and is handed to GetAccentColor by address, so that call has to
    // come before the size is used for the caption text.
    int nGlowSize = 10;
    const COLORREF clrGlow = g_globalData.GetAccentColor(bActive, bZoomed, &nGlowSize);
    OnDrawCaptionText(pDC, rectText, strApp, strDoc, bPrefix, bActive, bRTL, IsRibbonCaptionTextCentered(pBar), bGlass,
                      nGlowSize, clrGlow);
    pDC->SelectObject(pOldFont);
}

void CZaraVisualManager2010::OnDrawRibbonApplicationButton(CDC* pDC, CZaraRibbonMainButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !IsStyleActive()) {
        CZaraVisualManager2007::OnDrawRibbonApplicationButton(pDC, pButton);
        return;
    }
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pButton, zara::RibbonKindMainButton));
    const BOOL bHot = e.bHighlighted || e.bFocused || e.bDroppedDown;
    // Being dropped down makes the button both hot and down, which gives image 2. Pressed without
    // any hot state has no effect, because bDown is read only inside the bHot case.
    const BOOL bDown = e.bPressed || e.bDroppedDown;
    int nState = e.bDisabled ? 3 : 0;
    if (bHot)
        nState = bDown ? 2 : 1;
    // The tinted copy is used when a main button colour is set. A disabled button always takes the
    // untinted image, so the tint does not make it look usable.
    if (m_clrMainButton == look_2010_ribbon::kNone || e.bDisabled)
        m_ctrlRibbonBtnMain.Draw(pDC, e.rect, nState);
    else
        Colorized(m_ctrlRibbonBtnMain, m_ctrlRibbonBtnMainColorized).Draw(pDC, e.rect, nState);
}

void CZaraVisualManager2010::OnDrawRibbonMainButtonIcon(CDC* pDC, CZaraRibbonMainButton* pButton,
                                                        const CString& strText, CRect rect)
{
    // The 2010 button shows its icon as the base draws it, style or not.
    CZaraVisualManager::OnDrawRibbonMainButtonIcon(pDC, pButton, strText, rect);
}

void CZaraVisualManager2010::OnDrawRibbonMainButtonText(CDC* pDC, CZaraRibbonMainButton* pButton,
                                                        const CString& strText, CRect rect, BOOL bOnGlass,
                                                        BOOL bActive)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2007::OnDrawRibbonMainButtonText(pDC, pButton, strText, rect, bOnGlass, bActive);
        return;
    }
    const UINT uiFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    // Draws one pass of the text, so that shadow and text share format and method. On glass it
    // goes through OnDrawControlText, since plain GDI text would leave the alpha at 0.
    auto drawPass = [&](const CRect& rectPass, COLORREF clr) {
        if (bOnGlass) {
            OnDrawControlText(pDC, strText, rectPass, uiFormat, 0, clr);
            return;
        }
        // DrawText takes a rect it may change, so it works on a copy of the constant one.
        CRect rectText = rectPass;
        const COLORREF clrOld = pDC->SetTextColor(clr);
        pDC->DrawText(strText, rectText, uiFormat);
        pDC->SetTextColor(clrOld);
    };
    // White text over a grey shadow one pixel down and to the right.
    CRect rectShadow = rect;
    rectShadow.OffsetRect(1, 1);
    // The shadow has to come first; drawn second it would lie over the white text.
    drawPass(rectShadow, RGB(100, 100, 100));
    drawPass(rect, RGB(255, 255, 255));
}

int CZaraVisualManager2010::GetRibbonQATRightMargin() { return 13; }

BOOL CZaraVisualManager2010::IsQuickAccessToolbarOwnerDraw()
{
    // Calls the root manager directly and so passes over any answer of the looks in between.
    return CZaraVisualManager::IsQuickAccessToolbarOwnerDraw();
}

// The answer does not depend on IsStyleActive: the ribbon keeps this layout even when the drawing
// methods fall back to the 2007 look.
BOOL CZaraVisualManager2010::IsRibbon2010Look() { return TRUE; }

// ---- categories, tabs and context captions

void CZaraVisualManager2010::OnDrawRibbonCategoryBackground(CDC* pDC, CZaraRibbonCategory* pCategory, CRect rect)
{
    // The backstage view paints its own background.
    if (IsStyleActive() && pCategory != nullptr && zara::LookRibbon().pfnCategoryInBackstage != nullptr &&
        zara::LookRibbon().pfnCategoryInBackstage(pCategory))
        return;
    CZaraVisualManager2007::OnDrawRibbonCategoryBackground(pDC, pCategory, rect);
}

COLORREF CZaraVisualManager2010::OnDrawRibbonCategoryTab(CDC* pDC, CZaraRibbonTab* pTab, BOOL bIsActive)
{
    if (pDC == nullptr || pTab == nullptr || !IsStyleActive())
        return CZaraVisualManager2007::OnDrawRibbonCategoryTab(pDC, pTab, bIsActive);
    const zara::LookRibbonElement e = zara::look::RibbonState(zara::look::RibbonElement(pTab, zara::RibbonKindTab));
    const zara::LookRibbonTab tab = look_2010_ribbon::TabOf(pTab);
    const zara::LookRibbon2010Bar bar = look_2010_ribbon::CategoryBarOf(tab.pCategory);

    // In a minimized bar a tab counts as active only while its category is dropped down. Otherwise
    // it is drawn as an ordinary tab, even if bIsActive is set.
    const BOOL bActive = bIsActive && !(tab.bBarMinimized && !e.bDroppedDown);
    const BOOL bPressed = e.bPressed;
    // The focus makes a tab hot only in a minimized bar. A dropped-down tab is not hot, so its
    // active look is not mixed with the hot one.
    const BOOL bHot = (e.bHighlighted || (e.bFocused && tab.bBarMinimized)) && !e.bDroppedDown;

    CRect rect = e.rect;
    // The tab reaches one pixel further down than its element. The separator at the end takes that
    // pixel off again.
    rect.bottom++;
    // Without a valid separator image the strength counts as 0, which turns off both the shift of
    // the left edge and the drawing of the separator.
    const int nSeparator = m_ctrlRibbonCategoryTabSep.IsValid() ? tab.nTabSeparator : 0;
    if (nSeparator > 0)
        rect.left++;

    CZaraControlRenderer* pRenderer = &m_ctrlRibbonCategoryTab;
    CZaraControlRenderer* pGlow = nullptr;
    COLORREF clrNormal = m_clrRibbonCategoryText;
    COLORREF clrHot = m_clrRibbonCategoryTextHighlighted;
    COLORREF clrActive = m_clrRibbonCategoryTextActive;
    const int nRecord = look_2010_ribbon::ContextRecord2010(tab.nColor);
    if (nRecord >= 0) {
        RibbonContextCategory& record = m_ctrlRibbonContextCategory[nRecord];
        pRenderer = &record.m_ctrlTab;
        clrNormal = record.m_clrText;
        clrHot = record.m_clrTextHighlighted;
        clrActive = record.m_clrTextActive;
        // The glow belongs to an active context tab in a bar that is not minimized. A tab dropped
        // down from a minimized bar therefore has none.
        CZaraControlRenderer& glow = m_ctrlRibbonContextCategory2010[nRecord].m_ctrlGlow;
        if (bActive && !tab.bBarMinimized && glow.IsValid())
            pGlow = &glow;
    }

    if (bActive || bPressed || bHot) {
        if (pGlow != nullptr) {
            const CSize sizeGlow = pGlow->GetParams().ImageRect.Size();
            CRect rectGlow = rect;
            // A glow narrower than the tab keeps its width and is centred: 60 in a tab of 100
            // starts 20 pixels in. A wider one is fitted to the tab.
            if (sizeGlow.cx < rect.Width()) {
                rectGlow.left = rect.left + (rect.Width() - sizeGlow.cx) / 2;
                rectGlow.right = rectGlow.left + sizeGlow.cx;
            }
            // Half of the glow's height lies above the tab's top edge. It is drawn before the tab,
            // so the tab covers the part where the two overlap.
            rectGlow.top = rect.top - sizeGlow.cy / 2;
            rectGlow.bottom = rectGlow.top + sizeGlow.cy;
            pGlow->Draw(pDC, rectGlow, 0);
        }
        int nState = 0;
        // A tab that is only hot or pressed uses image 0. An active one uses 1, or 2 while the bar
        // reports a navigation level of 0 or more.
        if (bActive)
            nState = bar.nNavigationLevel >= 0 ? 2 : 1;
        pRenderer->Draw(pDC, rect, nState);
    }

    if (nSeparator > 0) {
        const int nWidth = m_ctrlRibbonCategoryTabSep.GetParams().ImageRect.Width();
        // Turns a strength in percent into an alpha value: 50 gives 127 and 100 gives 255. The
        // upper limit matters for values above 100, which would wrap round in the cast to BYTE.
        const int nAlpha = std::min(nSeparator * 255 / 100, 255);
        m_ctrlRibbonCategoryTabSep.Draw(pDC, CRect(rect.right, rect.top, rect.right + nWidth, rect.bottom - 1), 0,
                                        (BYTE)nAlpha);
    }

    // Without an active text colour the active tab borrows the highlighted one, and a tab that is
    // merely hot keeps the normal colour.
    if (clrActive == look_2010_ribbon::kNone)
        return bActive ? clrHot : clrNormal;
    if (bActive)
        return clrActive;
    return bHot ? clrHot : clrNormal;
}

COLORREF CZaraVisualManager2010::OnDrawRibbonContextCategoryTab(CDC* pDC, CZaraRibbonContextCaption* pCaption)
{
    // The base draws the caption and supplies the text colour that each path returns; what follows
    // can only add a separator on top.
    const COLORREF clrText = CZaraVisualManager2007::OnDrawRibbonContextCategoryTab(pDC, pCaption);
    if (pDC == nullptr || pCaption == nullptr || !IsStyleActive())
        return clrText;
    const zara::LookRibbonContextCaption caption = zara::look::RibbonContextCaption(pCaption);
    const int nRecord = look_2010_ribbon::ContextRecord2010(caption.nColor);
    if (nRecord < 0 || caption.nSeparator <= 0 || !caption.bHasArea)
        return clrText;
    m_ctrlRibbonContextCategory2010[nRecord].m_ctrlSeparator.Draw(
        pDC, CRect(caption.rect.left, caption.rectArea.top, caption.nSeparator, caption.rectArea.bottom), 0);
    return clrText;
}

void CZaraVisualManager2010::OnDrawRibbonTabsFrame(CDC* pDC, CZaraRibbonBar* pBar, CRect rect)
{
    // There is no fallback to the 2007 look here: without the style, nothing is drawn under the
    // tabs.
    if (pDC == nullptr || pBar == nullptr || !IsStyleActive())
        return;
    const zara::LookRibbon2010Bar bar = look_2010_ribbon::BarOf(pBar);
    if (bar.bCaptionOnGlass && bar.bGlass) {
        // The frame image keeps its own height and sits on the bottom edge: 8 pixels high with a
        // bottom of 50, it covers 42 to 50.
        const int nHeight = m_ctrlRibbonCategoryTabFrame.GetParams().ImageRect.Height();
        m_ctrlRibbonCategoryTabFrame.Draw(pDC, CRect(rect.left, rect.bottom - nHeight, rect.right, rect.bottom), 0);
        return;
    }
    CWnd* pFrame = zara::LookRibbon().pfnBarFrame != nullptr ? zara::LookRibbon().pfnBarFrame(pBar) : nullptr;
    // Off the glass only an inactive frame is filled, with index 1, the inactive state that
    // OnDrawRibbonCaption also uses. With an active frame the area is left as it is.
    if (pFrame != nullptr && !IsFrameActive(pFrame))
        m_ctrlCaptionBorder.FillInterior(pDC, rect, ImageAlignHorzStretch, ImageAlignVertStretch, 1);
}

// ---- panels, panel glyphs and layout answers

COLORREF CZaraVisualManager2010::OnDrawRibbonPanel(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectPanel,
                                                   CRect rectCaption)
{
    if (pDC == nullptr || pPanel == nullptr || !IsStyleActive())
        return CZaraVisualManager2007::OnDrawRibbonPanel(pDC, pPanel, rectPanel, rectCaption);
    // Both records keep their initial values when the table has no entry for them, so the tests
    // below still have something to read.
    zara::LookRibbonPanel panel;
    if (zara::LookRibbon().pfnGetPanel != nullptr)
        zara::LookRibbon().pfnGetPanel(pPanel, panel);
    zara::LookRibbon2010Panel flags;
    if (zara::LookRibbon().pfnGetPanel2010 != nullptr)
        zara::LookRibbon().pfnGetPanel2010(pPanel, flags);

    COLORREF clrText = m_clrRibbonPanelText;
    // The main panel takes its own path. Dropped down, it gets the ribbon background and that
    // method's text colour; otherwise its image is drawn larger than the panel by the popup menu's
    // gap on each side.
    if (panel.bIsMainPanel) {
        if (flags.bDroppedDown)
            return OnFillRibbonBackground(pDC, panel.rectCommands);
        CRect rect = rectPanel;
        rect.InflateRect(GetPopupMenuGap(), GetPopupMenuGap());
        m_ctrlRibbonMainPanel.Draw(pDC, rect, 0);
        return clrText;
    }
    // The panel's own hot state, not the open popup of a collapsed panel.
    const BOOL bHighlighted = panel.bSecondState;
    if (bHighlighted)
        clrText = m_clrRibbonPanelTextHighlighted;
    // In these three states the panel gets no background here, but the text colour, hot or not, is
    // still returned.
    if (flags.bCollapsed || flags.bHasSecondaryRect || flags.bMenuBarHidden)
        return clrText;

    CZaraControlRenderer* pRenderer = &m_ctrlRibbonPanelBackFull;
    CZaraBitmapCache* pCache = &m_cacheRibbonPanelBack;
    const int nRecord = look_2010_ribbon::ContextRecord2010(panel.nContextColor);
    if (nRecord >= 0 && !flags.bCaptionFlag) {
        clrText = bHighlighted ? m_clrRibbonContextPanelTextHighlighted : m_clrRibbonContextPanelText;
        RibbonContextCategory2010& record = m_ctrlRibbonContextCategory2010[nRecord];
        // Renderer and cache are switched together, since a cache holds the images of one
        // renderer. If the context record has no valid image, both stay with the ordinary panel
        // while the context text colour still applies.
        if (record.m_ctrlPanel.IsValid()) {
            pRenderer = &record.m_ctrlPanel;
            pCache = &record.m_cachePanelBack;
        }
    }
    const int nState = bHighlighted ? 1 : 0;
    // Every panel's height has its entry, a band's too, though a band fills
    // without it.
    FindOrCacheHeight(*pRenderer, *pCache, rectPanel.Height());
    // A band is stretched over the whole panel without the cache, then closed by a pair of lines
    // in its last two pixels.
    if (flags.bBand) {
        pRenderer->FillInterior(pDC, rectPanel, ImageAlignHorzStretch, ImageAlignVertStretch, nState);
        OnDrawSeparatorLines(pDC, CRect(rectPanel.left, rectPanel.bottom - 2, rectPanel.right, rectPanel.bottom),
                             &m_penToolbarEdgeLight, &m_penMenuSeparator2, TRUE);
        return clrText;
    }
    // Draws from the entry that FindOrCacheHeight looked up or made above for this same height, so
    // the two calls must use the same renderer and cache.
    DrawCachedSliced(pDC, *pRenderer, *pCache, rectPanel, nState);
    return clrText;
}

COLORREF CZaraVisualManager2010::OnFillRibbonPanelCaption(CDC* /*pDC*/, CZaraRibbonPanel* /*pPanel*/,
                                                          CRect /*rectCaption*/)
{
    // The caption lies on the panel's own background.
    return IsStyleActive() ? m_clrRibbonPanelCaptionText : g_globalData.m_clrCaptionText;
}

void CZaraVisualManager2010::OnDrawRibbonPanelBackgroundExtra(CDC* pDC, CRect rect)
{
    if (pDC != nullptr && IsStyleActive())
        m_ctrlRibbonBtnGroupSeparator.Draw(pDC, rect, 0);
}

BOOL CZaraVisualManager2010::OnDrawRibbonMenuArrow(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect,
                                                   BOOL bRightArrow)
{
    if (pDC == nullptr || !IsStyleActive() || m_RibbonBtnMinimizeIcon.GetCount() == 0)
        return CZaraVisualManager::OnDrawRibbonMenuArrow(pDC, pElement, rect, bRightArrow);
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    // Image 1 is the right arrow and image 0 the other one. The arrow is centred in the element's
    // own rect, not in the one passed in, and a disabled element gets about half opacity.
    return m_RibbonBtnMinimizeIcon.DrawAligned(pDC, e.rect, bRightArrow ? 1 : 0, ImageAlignHorzCenter,
                                               ImageAlignVertCenter, CRect(0, 0, 0, 0),
                                               (BYTE)(e.bDisabled ? 128 : 255));
}

CSize CZaraVisualManager2010::GetRibbonMenuArrowSize()
{
    if (!IsStyleActive() || m_RibbonBtnMinimizeIcon.GetCount() == 0)
        return CZaraVisualManager::GetRibbonMenuArrowSize();
    const CSize size = m_RibbonBtnMinimizeIcon.GetImageSize();
    // Four pixels more than the image's width: an arrow 9 wide asks for 13. The image count test
    // matches the one in OnDrawRibbonMenuArrow, so size and drawing fall back together.
    return CSize(size.cx + 4, size.cy);
}

BOOL CZaraVisualManager2010::OnDrawRibbonPaletteIconBorder(CDC* pDC, CZaraRibbonPaletteIcon* pIcon, CRect rect,
                                                           CRect rectImage, BOOL bIsSelected, BOOL bIsHighlighted)
{
    if (pDC == nullptr || pIcon == nullptr || !IsStyleActive())
        return CZaraVisualManager::OnDrawRibbonPaletteIconBorder(pDC, pIcon, rect, rectImage, bIsSelected,
                                                                 bIsHighlighted);
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pIcon, zara::RibbonKindPaletteIcon));
    // A negative glyph means the icon has none, and FALSE reports that nothing was drawn.
    if (e.nGlyph < 0)
        return FALSE;
    // One glyph, without the base's white shadow under it.
    int nState = MenuGlyphSet::StateBlack;
    // The grey of a disabled glyph follows the style, the black one taking the darker of the two.
    if (e.bDisabled)
        nState = IsBlackStyle() ? MenuGlyphSet::StateGray : MenuGlyphSet::StateLtGray;
    return MenuGlyphSet::Draw(pDC, e.nGlyph, rect, nState);
}

int CZaraVisualManager2010::GetRibbonPanelMargin(CZaraRibbonCategory* pCategory)
{
    if (!IsStyleActive())
        return CZaraVisualManager::GetRibbonPanelMargin(pCategory);
    // The margin follows the category's own panel: panels of a category
    // without one sit edge to edge.
    CZaraRibbonPanel* pPanel = pCategory != nullptr && zara::LookRibbon().pfnCategoryPanel != nullptr
                                   ? zara::LookRibbon().pfnCategoryPanel(pCategory)
                                   : nullptr;
    if (pPanel == nullptr)
        return 0;
    zara::LookRibbonPanel panel;
    if (zara::LookRibbon().pfnGetPanel != nullptr)
        zara::LookRibbon().pfnGetPanel(pPanel, panel);
    // Panels with the 2010 look get 2 pixels and others 4. If the table cannot describe the panel,
    // the record's initial value decides.
    return panel.b2010Look ? 2 : 4;
}

COLORREF CZaraVisualManager2010::GetRibbonEditBackgroundColor(CZaraRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                              BOOL bIsPaneHighlighted, BOOL bIsDisabled)
{
    // An edit control in such a panel layout ignores both highlight flags and shows the window
    // colour, or the button face when disabled. Other edits get the 2007 colours.
    if (IsStyleActive() && pEdit != nullptr && zara::LookRibbon().pfnEditPanelLayout != nullptr &&
        zara::LookRibbon().pfnEditPanelLayout(pEdit))
        return bIsDisabled ? g_globalData.m_clrBtnFace : g_globalData.m_clrWindow;
    return CZaraVisualManager2007::GetRibbonEditBackgroundColor(pEdit, bIsHighlighted, bIsPaneHighlighted,
                                                                bIsDisabled);
}

// The group's 3-pixel margin comes from GetRibbonButtonsGroupMargin.
BOOL CZaraVisualManager2010::IsRibbonButtonsGroupFlat() { return TRUE; }

// Like the answers after it, this one is fixed and does not ask IsStyleActive, so the layout stays
// the same when the style is off.
BOOL CZaraVisualManager2010::IsRibbonPanelCaptionOnTop() { return TRUE; }

int CZaraVisualManager2010::GetRibbonExtraMargin() { return 3; }

BOOL CZaraVisualManager2010::IsRibbonButtonCaptionOnRight() { return TRUE; }

// The font belongs to the global data; the caller may select it but must not delete it.
CFont* CZaraVisualManager2010::GetRibbonButtonCaptionFont() { return &g_globalData.m_fontLarge; }
