// The Office 2007 look's ribbon: caption buttons, the application button
// and menu, category backgrounds, tabs and scroll buttons, key tips and the
// marks of ribbon lists, drawn from the style's images.

#include "CZaraVisualManager2007.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookRibbonTable.h"

#include <algorithm>

namespace look_2007_ribbon {

// Paints the ribbon's caption row, tabs, category backgrounds and popups from the images loaded
// for the style. A method asks IsStyleActive() early and hands the call to CZaraVisualManager2003
// when the style cannot draw. Otherwise it copies the element's state through zara::look, turns
// the flags into an image index and passes that to a renderer. Category backgrounds go through a
// height-keyed bitmap cache, and contextual colours swap in a record of
// m_ctrlRibbonContextCategory. Methods that return a COLORREF hand the caller the text colour that
// suits what was painted.
zara::LookRibbonElement StateOf(CZaraBaseRibbonElement* pElement) { return zara::look::RibbonState(pElement); }

// Top colour first.
void FillVertical(CDC* pDC, const CRect& rect, COLORREF clrTop, COLORREF clrBottom)
{
    // FillGradient gets the two colours in the opposite order to this helper's parameters; passing
    // them straight through would turn the gradient upside down for the callers.
    CZaraDrawManager(*pDC).FillGradient(rect, clrBottom, clrTop, TRUE);
}

// The comparison is exact, so a factor of 1.01 already counts as scaled.
BOOL IsUnscaled() { return g_globalData.m_dblScale == 1.0; }

// The context record of a contextual colour index (1 to 7); none for 0.
int ContextRecord(int nColor)
{
    // Colour 1 gives index 0 and colour 3 gives index 2. Zero, negative and too large values give
    // -1, so callers must test the sign before they index the record array.
    return nColor >= 1 && nColor <= CZaraVisualManager2007::ContextCount ? nColor - 1 : -1;
}

}  // namespace look_2007_ribbon

// Looks for a bitmap with the image's own width and the wanted height, and has the cache render
// one on a miss. The target width plays no part, so one entry serves rectangles of the same height
// and any width. The result can still be -1 when caching fails.
int CZaraVisualManager2007::FindOrCacheHeight(CZaraControlRenderer& renderer, CZaraBitmapCache& cache, int nHeight)
{
    const int nIndex = cache.FindSize(CSize(renderer.GetParams().ImageRect.Width(), nHeight));
    return nIndex != -1 ? nIndex : cache.CacheRendererHeight(nHeight, renderer);
}

// Draws a renderer's image through a bitmap cached at the rectangle's height, leaving DrawSliced
// to fit it to the width between two end caps. The cache has to be the one kept for this renderer,
// because a lookup compares sizes and cannot tell two renderers apart.
void CZaraVisualManager2007::DrawCachedSliced(CDC* pDC, CZaraControlRenderer& renderer, CZaraBitmapCache& cache,
                                              CRect rect, int nState)
{
    const CZaraControlRendererParams& params = renderer.GetParams();
    const int nIndex = FindOrCacheHeight(renderer, cache, rect.Height());
    CZaraBitmapCache::CBitmapCacheItem* pItem = nIndex != -1 ? cache.GetItem(nIndex) : nullptr;
    // Without a cached bitmap the renderer draws directly, so a failed cache entry does not leave
    // the background unpainted.
    if (pItem == nullptr) {
        renderer.Draw(pDC, rect, nState);
        return;
    }
    // The caps are the interior's margins; an empty interior is the image
    // less its corners.
    const CSize sizeCaps = params.Interior.IsRectEmpty()
                               ? CSize(params.Corners.left, params.Corners.right)
                               : CSize(params.Interior.left, params.ImageRect.Width() - params.Interior.right);
    // The CSize carries two widths here, not a width and a height: cx is the left cap and cy the
    // right one. An image 20 wide whose interior runs from 4 to 15 has caps of 4 and 5.
    pItem->DrawSliced(pDC, rect, sizeCaps, nState);
}

// ---- caption and application button

void CZaraVisualManager2007::OnDrawRibbonCaptionButton(CDC* pDC, CZaraRibbonCaptionButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawRibbonCaptionButton(pDC, pButton);
        return;
    }
    const zara::LookRibbonElement e =
        look_2007_ribbon::StateOf(zara::look::RibbonElement(pButton, zara::RibbonKindCaptionButton));
    const BOOL bHot = e.bHighlighted || e.bFocused;
    // Caption buttons count 0 normal, 1 pressed, 2 hot, while the application button below has 1
    // for hot and 2 for pressed. A press shows just while the button is also hot or focused;
    // otherwise the state goes back to 0.
    const int nState = !bHot ? 0 : (e.bPressed ? 1 : 2);
    // An inactive frame's buttons show their inactive glyphs; only the
    // buttons of the bar's own caption row take the ribbon button back.
    OnDrawCaptionButton(pDC, e.rect, e.nSysCommand, nState, FALSE, e.bFrameActive, e.bCaptionOnBar, TRUE);
}

void CZaraVisualManager2007::OnDrawRibbonButtonStatePin(CDC* pDC, CRect rect, BOOL bPinned, BOOL bReserved1,
                                                        BOOL bReserved2)
{
    // A missing pin image also sends the call to the base class, which is the sole user of the two
    // reserved flags.
    if (pDC == nullptr || !IsStyleActive() || !m_RibbonBtnDefaultImage.IsValid()) {
        CZaraVisualManager2003::OnDrawRibbonButtonStatePin(pDC, rect, bPinned, bReserved1, bReserved2);
        return;
    }
    m_RibbonBtnDefaultImage.DrawAligned(pDC, rect, bPinned ? 1 : 0, ImageAlignHorzCenter, ImageAlignVertCenter);
}

void CZaraVisualManager2007::OnDrawRibbonApplicationButton(CDC* pDC, CZaraRibbonMainButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawRibbonApplicationButton(pDC, pButton);
        return;
    }
    const zara::LookRibbonElement e =
        look_2007_ribbon::StateOf(zara::look::RibbonElement(pButton, zara::RibbonKindMainButton));
    // An open menu counts as both hot and pressed. The button therefore keeps image 2 for as long
    // as its menu is down, wherever the mouse is.
    const BOOL bHot = e.bHighlighted || e.bFocused || e.bDroppedDown;
    const BOOL bPressed = e.bPressed || e.bDroppedDown;
    const int nState = !bHot ? 0 : (bPressed ? 2 : 1);
    // The 2010 look uses the same renderer as a grouped ribbon button in position 1 and fills the
    // element's own rectangle. The shift and the size test below belong to the round trip through
    // m_ctrlRibbonBtnMain alone.
    if (e.b2010Look) {
        m_ctrlRibbonBtnGroup_S.Draw(pDC, e.rect, nState);
        return;
    }
    CRect rect = e.rect;
    rect.OffsetRect(1, -1);
    // Natural size when it fits and the image needs no scaling; stretched
    // otherwise.
    const CRect& rectImage = m_ctrlRibbonBtnMain.GetParams().ImageRect;
    // Both sides must fit, and on a scaled display the image must have been scaled too. A 38 by 38
    // image in a 42 by 42 button keeps its size at scale 1.0, but at 1.5 it is stretched unless
    // IsScaled() holds.
    const BOOL bNatural = rect.Width() >= rectImage.Width() && rect.Height() >= rectImage.Height() &&
                          (look_2007_ribbon::IsUnscaled() || m_ctrlRibbonBtnMain.IsScaled());
    const int nAlign = bNatural ? 1 : 3;
    m_ctrlRibbonBtnMain.FillInterior(pDC, rect, nAlign, nAlign, nState);
}

void CZaraVisualManager2007::OnDrawRibbonMainButtonIcon(CDC* pDC, CZaraRibbonMainButton* pButton,
                                                        const CString& strText, CRect rect)
{
    CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pButton, zara::RibbonKindMainButton);
    // The text is drawn by a function from the ribbon's table, which may not be filled in; the
    // base class takes over then, as it does without an element.
    if (pDC == nullptr || pElement == nullptr || !IsStyleActive() || zara::LookRibbon().pfnDrawText == nullptr) {
        CZaraVisualManager2003::OnDrawRibbonMainButtonIcon(pDC, pButton, strText, rect);
        return;
    }
    const zara::LookRibbonElement e = look_2007_ribbon::StateOf(pElement);
    // pfnDrawText takes no colour argument, so the colour travels in the device context and is put
    // back after the call.
    const COLORREF clrOld =
        pDC->SetTextColor(e.bDisabled ? m_clrRibbonCategoryTextDisabled : m_clrRibbonCategoryTextActive);
    zara::LookRibbon().pfnDrawText(pElement, pDC, strText, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(clrOld);
}

COLORREF CZaraVisualManager2007::OnDrawRibbonCaptionLine(CDC* pDC, CZaraRibbonBar* pBar, CRect rect)
{
    // Nothing is painted here while the style is active. The caller just receives the text colour,
    // which is why pDC goes untested.
    if (!IsStyleActive())
        return CZaraVisualManager2003::OnDrawRibbonCaptionLine(pDC, pBar, rect);
    return m_clrRibbonCategoryText;
}

// The BOOL carries a pixel count, so comparing it with TRUE would fail: a right side of 12 returns
// 12. Zero means no extra width.
BOOL CZaraVisualManager2007::IsQuickAccessToolbarOwnerDraw()
{
    // The width the caption adds right of the toolbar's background.
    if (!IsStyleActive() || !m_ctrlRibbonCaptionQA.IsValid())
        return 0;
    return m_ctrlRibbonCaptionQA.GetParams().Sides.right;
}

// ---- categories and tabs

void CZaraVisualManager2007::OnDrawRibbonCategoryBackground(CDC* pDC, CZaraRibbonCategory* pCategory, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawRibbonCategoryBackground(pDC, pCategory, rect);
        return;
    }
    // Without a category or a table function the record keeps its default values, and the tests
    // below run on those.
    zara::LookRibbonCategory category;
    if (pCategory != nullptr && zara::LookRibbon().pfnGetCategory != nullptr)
        zara::LookRibbon().pfnGetCategory(pCategory, category);
    if (category.bVertical) {
        look_2007_ribbon::FillVertical(pDC, rect, m_clrToolbarLight, m_clrToolbarDark);
        return;
    }
    // Renderer and cache are chosen as a pair and must change together. Cache entries are found by
    // size alone, so a context renderer with the common cache could show the common background.
    CZaraControlRenderer* pRenderer = &m_ctrlRibbonCategoryBack;
    CZaraBitmapCache* pCache = &m_cacheRibbonCategoryBack;
    const int nRecord = look_2007_ribbon::ContextRecord(category.nColor);
    // Colour 3 selects record 2. A popup that belongs to the quick access toolbar keeps the common
    // background even when its category has a context colour.
    if (nRecord >= 0 && !(category.bInPopup && category.bOwnerQuickAccess)) {
        pRenderer = &m_ctrlRibbonContextCategory[nRecord].m_ctrlBack;
        pCache = &m_ctrlRibbonContextCategory[nRecord].m_cacheBack;
    }
    if (category.bInPopup && category.bCategoryPopup) {
        // A popup placed partly off its parent's origin shows the bar colours.
        if (rect.left < 0 || rect.top < 0) {
            look_2007_ribbon::FillVertical(pDC, rect, m_clrDockGradientEnd, m_clrDockGradientStart);
            return;
        }
    } else if (category.bInPopup && category.bPanelPopup) {
        // Below type 20 a panel popup gets just the image's interior, uncached, and is finished
        // here.
        if (m_nType < 20) {
            pRenderer->FillInterior(pDC, rect, ImageAlignHorzStretch, ImageAlignVertStretch, 0);
            return;
        }
        if (m_ctrlRibbonBorder_Panel.IsValid()) {
            // From type 20 on the rectangle grows by the panel border's sides before drawing: with
            // sides of 3, a popup 100 wide is painted 106 wide. The cache height used below
            // includes this growth.
            const CRect& rectSides = m_ctrlRibbonBorder_Panel.GetParams().Sides;
            rect.InflateRect(rectSides.left, rectSides.top, rectSides.right, rectSides.bottom);
        }
    }
    DrawCachedSliced(pDC, *pRenderer, *pCache, rect);
}

void CZaraVisualManager2007::OnDrawRibbonCategoryScroll(CDC* pDC, CZaraRibbonCategoryScroll* pScroll)
{
    if (pDC == nullptr || pScroll == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawRibbonCategoryScroll(pDC, pScroll);
        return;
    }
    const zara::LookRibbonElement e =
        look_2007_ribbon::StateOf(zara::look::RibbonElement(pScroll, zara::RibbonKindCategoryScroll));
    CZaraControlRenderer& renderer = m_ctrlRibbonCategoryBtnPage[e.bScrollLeft ? 0 : 1];
    // A press away from the button shows image 1, the one used for hot, and a press on it shows
    // image 2.
    const int nState = e.bPressed ? (e.bHighlighted ? 2 : 1) : (e.bHighlighted ? 1 : 0);
    renderer.Draw(pDC, e.rect, nState);

    // In a right-to-left layout just the arrow turns round. The button image above keeps following
    // bScrollLeft, so it must be chosen before this swap and not from bLeft.
    const BOOL bLeft = g_globalData.m_bIsRTL ? !e.bScrollLeft : e.bScrollLeft;
    int nGlyph = 0;
    if (e.bVertical)
        nGlyph = bLeft ? MenuGlyphSet::IdArrowUpLarge : MenuGlyphSet::IdArrowDownLarge;
    else
        nGlyph = bLeft ? MenuGlyphSet::IdArrowLeftLarge : MenuGlyphSet::IdArrowRightLarge;
    MenuGlyphSet::Draw(pDC, nGlyph, e.rect, MenuGlyphSet::StateBlack);
}

COLORREF CZaraVisualManager2007::OnDrawRibbonCategoryTab(CDC* pDC, CZaraRibbonTab* pTab, BOOL bIsActive)
{
    if (pDC == nullptr || pTab == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnDrawRibbonCategoryTab(pDC, pTab, bIsActive);
    const zara::LookRibbonElement e = look_2007_ribbon::StateOf(zara::look::RibbonElement(pTab, zara::RibbonKindTab));
    zara::LookRibbonTab tab;
    if (zara::LookRibbon().pfnGetTab != nullptr)
        zara::LookRibbon().pfnGetTab(pTab, tab);

    // A minimised bar shows no active tab unless its popup is open.
    const BOOL bActive = bIsActive && !(tab.bBarMinimized && !e.bDroppedDown);
    // Keyboard focus makes a tab hot only while the bar is minimised, and a tab whose popup is
    // open is not hot at all.
    const BOOL bHot = (e.bHighlighted || (e.bFocused && tab.bBarMinimized)) && !e.bDroppedDown;
    const int nSeparator =
        m_nType >= 20 && m_ctrlRibbonCategoryTabSep.IsValid() ? tab.nTabSeparator : 0;
    // The sum gives 0 for normal, 1 for hot, 3 for active and 4 for active and hot. A press on a
    // hot tab replaces it with 2, or with 3 when the tab is active, so a pressed active tab loses
    // its hot look.
    int nState = (bHot ? 1 : 0) + (bActive ? 3 : 0);
    if (e.bPressed && bHot)
        nState = bActive ? 3 : 2;

    COLORREF clrNormal = m_clrRibbonCategoryText;
    COLORREF clrHot = m_clrRibbonCategoryTextHighlighted;
    COLORREF clrActive = m_clrRibbonCategoryTextActive;
    CZaraControlRenderer* pRenderer = &m_ctrlRibbonCategoryTab;
    // A tab with colour 3 takes record 2 while merely hot, but record 1 once it is active and hot
    // (state 4). A tab with no colour and no focus does not enter this branch, so state 4 leaves
    // it on the common renderer.
    if (tab.nColor != 0 || e.bFocused) {
        // A focused tab, and an active one under the mouse, take the second
        // context colour's look whatever their own.
        const int nRecord = e.bFocused || nState == 4 ? 1 : look_2007_ribbon::ContextRecord(tab.nColor);
        if (nRecord >= 0) {
            RibbonContextCategory& record = m_ctrlRibbonContextCategory[nRecord];
            pRenderer = &record.m_ctrlTab;
            clrNormal = record.m_clrText;
            clrHot = record.m_clrTextHighlighted;
            clrActive = record.m_clrTextActive;
        }
    }
    // With separators on, the tab gives up its first pixel column, and its own separator is
    // painted in the column just past its right edge. The bottom reaches one pixel lower than the
    // element, which the separator takes back again.
    const CRect rect(nSeparator > 0 ? e.rect.left + 1 : e.rect.left, e.rect.top, e.rect.right, e.rect.bottom + 1);
    pRenderer->Draw(pDC, rect, nState);
    if (nSeparator > 0) {
        // nSeparator is a percentage: 50 becomes an alpha of 127 and 100 becomes 255. The cap
        // keeps larger values from wrapping round in the cast to BYTE.
        const int nAlpha = std::min(nSeparator * 255 / 100, 255);
        m_ctrlRibbonCategoryTabSep.Draw(pDC, CRect(rect.right, rect.top, rect.right + 1, rect.bottom - 1), 0,
                                        (BYTE)nAlpha);
    }
    // A value of -1 means the style has no separate colour for active tabs. The active tab then
    // borrows the hot colour, and a merely hot tab stays in the normal one.
    if (clrActive != (COLORREF)-1)
        return bActive ? clrActive : (bHot ? clrHot : clrNormal);
    return bActive ? clrHot : clrNormal;
}

COLORREF CZaraVisualManager2007::OnDrawRibbonContextCategoryTab(CDC* pDC, CZaraRibbonContextCaption* pCaption)
{
    const zara::LookRibbonContextCaption caption = zara::look::RibbonContextCaption(pCaption);
    // A caption whose colour has no record goes to the base class, just as one drawn under an
    // inactive style does.
    const int nRecord = look_2007_ribbon::ContextRecord(caption.nColor);
    if (pDC == nullptr || pCaption == nullptr || nRecord < 0 || !IsStyleActive())
        return CZaraVisualManager2003::OnDrawRibbonContextCategoryTab(pDC, pCaption);
    RibbonContextCategory& record = m_ctrlRibbonContextCategory[nRecord];
    // In the frame drawn next, nSeparator is the x coordinate of the right edge, not a width or a
    // percentage as it is for tabs.
    record.m_ctrlCaption.Draw(pDC, caption.rect, 0);
    // The context's frame runs down the ribbon area to its separator.
    if (caption.nSeparator > 0 && caption.bHasArea)
        m_ctrlRibbonContextSeparator.DrawFrame(
            pDC, CRect(caption.rect.left, caption.rectArea.top, caption.nSeparator, caption.rectArea.bottom), 0);
    return record.m_clrCaptionText;
}

COLORREF CZaraVisualManager2007::OnFillRibbonBackground(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnFillRibbonBackground(pDC, rect);
    look_2007_ribbon::FillVertical(pDC, rect, m_clrToolbarLight, m_clrToolbarDark);
    CPen* pOld = pDC->SelectObject(&m_penToolbarEdge);
    pDC->MoveTo(rect.right - 1, rect.top);
    // LineTo leaves out its end point, so running to rect.bottom paints down to the last row
    // inside the rectangle.
    pDC->LineTo(rect.right - 1, rect.bottom);
    // The pen is a member of the manager and must not stay selected in the caller's device
    // context.
    pDC->SelectObject(pOld);
    return GetRibbonBackgroundTextColor();
}

COLORREF CZaraVisualManager2007::GetRibbonBackgroundTextColor()
{
    return IsStyleActive() ? m_clrRibbonPanelText : CZaraVisualManager2003::GetRibbonBackgroundTextColor();
}

// ---- application menu, popups, key tips and list marks

void CZaraVisualManager2007::OnDrawRibbonMainPanelFrame(CDC* pDC, CZaraRibbonMainPanel* pPanel, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawRibbonMainPanelFrame(pDC, pPanel, rect);
        return;
    }
    // An active style below type 20 has no frame here, and the base class is not asked for one
    // either.
    if (m_nType < 20)
        return;
    // The border's right side is added outside the given rectangle: with a side of 4, a panel
    // ending at 200 is framed up to 204.
    rect.right += m_ctrlRibbonMainPanelBorder.GetParams().Sides.right;
    m_ctrlRibbonMainPanelBorder.DrawFrame(pDC, rect, 0);
}

void CZaraVisualManager2007::OnFillRibbonMainPanel(CDC* pDC, CZaraRibbonMainPanel* pPanel, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnFillRibbonMainPanel(pDC, pPanel, rect);
        return;
    }
    pDC->FillRect(rect, &m_brMenuBackground);
}

BOOL CZaraVisualManager2007::OnFillRibbonMainPanelButton(CDC* pDC, CZaraRibbonMainPanel* pPanel, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnFillRibbonMainPanelButton(pDC, pPanel, rect);
    // The fill runs two pixels past the right edge, and the separator line then covers the first
    // two columns on the left. The fill has to come first or it would wipe out the separator.
    rect.right += 2;
    pDC->FillRect(rect, &m_brRibbonMainBkgnd);
    OnDrawDefaultSeparatorLines(pDC, CRect(rect.left, rect.top, rect.left + 2, rect.bottom), FALSE);
    return TRUE;
}

BOOL CZaraVisualManager2007::OnFillRibbonMenuArrow(CDC* pDC, CZaraRibbonButton* pButton, CRect rectMenuArrow)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnFillRibbonMenuArrow(pDC, pButton, rectMenuArrow);
    // Image 0 is used whatever state the button is in.
    m_ctrlMenuItemBack.Draw(pDC, rectMenuArrow, 0);
    return TRUE;
}

void CZaraVisualManager2007::OnFillRibbonPanelMenuBar(CDC* pDC, CZaraRibbonPanelMenuBar* pBar, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnFillRibbonPanelMenuBar(pDC, pBar, rect);
        return;
    }
    // The border image is optional. Without it the bar gets the same dock gradient, end colour on
    // top, as a category popup placed off its parent's origin.
    if (m_ctrlRibbonBorder_QAT.IsValid())
        m_ctrlRibbonBorder_QAT.FillInterior(pDC, rect, ImageAlignHorzStretch, ImageAlignVertStretch, 0);
    else
        look_2007_ribbon::FillVertical(pDC, rect, m_clrDockGradientEnd, m_clrDockGradientStart);
}

void CZaraVisualManager2007::OnDrawRibbonKeyTip(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect,
                                                const CString& strText)
{
    if (pDC == nullptr || !IsStyleActive() || !m_ctrlRibbonKeyTip.IsValid()) {
        CZaraVisualManager2003::OnDrawRibbonKeyTip(pDC, pElement, rect, strText);
        return;
    }
    // The element supplies just the disabled flag; the text and the rectangle come from the
    // caller.
    const zara::LookRibbonElement e = look_2007_ribbon::StateOf(pElement);
    m_ctrlRibbonKeyTip.Draw(pDC, rect, 0);
    CString strUpper = strText;
    strUpper.MakeUpper();
    const COLORREF clrOld =
        pDC->SetTextColor(e.bDisabled ? m_clrRibbonKeyTipTextDisabled : m_clrRibbonKeyTipTextNormal);
    // Transparent mode keeps the text from painting a background box over the key tip image drawn
    // before it.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strUpper, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

namespace look_2007_ribbon {

// A list mark at natural size, or shrunk by 5 and stretched when scaled.
void DrawListMark(CDC* pDC, CZaraToolBarImages& images, CRect rect)
{
    if (IsUnscaled()) {
        images.DrawAligned(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter);
        return;
    }
    // Five pixels go from each side, so a box of 26 by 26 leaves a mark of 16 by 16.
    rect.DeflateRect(5, 5);
    images.DrawAligned(pDC, rect, 0, ImageAlignHorzStretch, ImageAlignVertStretch);
}

}  // namespace look_2007_ribbon

BOOL CZaraVisualManager2007::OnDrawRibbonCheckBoxOnList(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect,
                                                        BOOL bIsSelected, BOOL bHighlighted)
{
    // An empty marker list goes to the base class. The selected and highlighted flags matter to
    // that class alone, since the mark drawn here is the same for all of them.
    if (pDC == nullptr || !IsStyleActive() || m_MenuItemMarkerC.GetCount() == 0)
        return CZaraVisualManager2003::OnDrawRibbonCheckBoxOnList(pDC, pElement, rect, bIsSelected, bHighlighted);
    look_2007_ribbon::DrawListMark(pDC, m_MenuItemMarkerC, rect);
    return TRUE;
}

BOOL CZaraVisualManager2007::OnDrawRibbonRadioButtonOnList(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect,
                                                           BOOL bIsSelected, BOOL bHighlighted)
{
    if (pDC == nullptr || !IsStyleActive() || m_MenuItemMarkerR.GetCount() == 0)
        return CZaraVisualManager2003::OnDrawRibbonRadioButtonOnList(pDC, pElement, rect, bIsSelected,
                                                                     bHighlighted);
    // Radio items differ from check items just in the marker list; size and scaling follow the
    // same helper.
    look_2007_ribbon::DrawListMark(pDC, m_MenuItemMarkerR, rect);
    return TRUE;
}
