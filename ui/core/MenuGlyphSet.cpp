/*
 * Loads one set of small glyph images into a base strip, derives five recoloured strips from it
 * and draws a glyph from the strip that a state selects. Drawing passes through Init, which fills
 * all six strips on first use and later finds them loaded. Two flags steer this: one marks a load
 * in progress and makes nested Init and Reset calls return early, the other turns loading and
 * drawing off. A system colour change empties the strips through a hook, so the next use rebuilds
 * them and colours set with CreateColored are lost.
 */
#include "MenuGlyphSet.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalDataHooks.h"
#include "CZaraLocalResource.h"
#include "CZaraToolBarImages.h"
#include "ZaraCoreResource.h"
#include "ZaraImageServices.h"

#include <array>

namespace menu_glyphs {

const COLORREF kMagenta = RGB(255, 0, 255);

// The six strips, each made on first use so that none is built before the
// global data exists.
CZaraToolBarImages& MenuGlyphs()
{
    static CZaraToolBarImages g_menuGlyphs;
    return g_menuGlyphs;
}

CZaraToolBarImages& MenuGlyphsGray()
{
    static CZaraToolBarImages g_menuGlyphsGray;
    return g_menuGlyphsGray;
}

CZaraToolBarImages& MenuGlyphsDarkGray()
{
    static CZaraToolBarImages g_menuGlyphsDarkGray;
    return g_menuGlyphsDarkGray;
}

CZaraToolBarImages& MenuGlyphsLightGray()
{
    static CZaraToolBarImages g_menuGlyphsLightGray;
    return g_menuGlyphsLightGray;
}

CZaraToolBarImages& MenuGlyphsWhite()
{
    static CZaraToolBarImages g_menuGlyphsWhite;
    return g_menuGlyphsWhite;
}

CZaraToolBarImages& MenuGlyphsBlack()
{
    static CZaraToolBarImages g_menuGlyphsBlack;
    return g_menuGlyphsBlack;
}

// The six strips, the base first.
std::array<CZaraToolBarImages*, 6> AllStrips()
{
    return {&MenuGlyphs(), &MenuGlyphsGray(), &MenuGlyphsDarkGray(), &MenuGlyphsLightGray(), &MenuGlyphsWhite(),
            &MenuGlyphsBlack()};
}

// Set by Init just before LoadBase and cleared on both its exits; a path that left it set would
// block every later Init and Reset.
BOOL s_bGlyphsLoading = FALSE;
BOOL s_bGlyphsDisabled = FALSE;

// Loads a strip as the base strip is loaded: the SVG list, else the
// resource for the DPI; adapted to high contrast, mirroring and the
// transparent colour. FALSE when neither resource loads.
BOOL LoadBase(CZaraToolBarImages& images, BOOL bMirrorBitmap, double& dblRemainingScale)
{
    CZaraLocalResource locaRes;
    CSize size;
    UINT uiResID = 0;
    MenuGlyphSet::ChooseResource(size, &uiResID, &dblRemainingScale);
    // The cell size has to match the bitmap chosen for the DPI. The scale still missing is only
    // handed back, so the caller must apply it.
    images.SetImageSize(size);
    if (!images.Load(IDR_ZARA_MENU_GLYPHS_SVG) && !images.Load(uiResID))
        return FALSE;
    if (g_globalData.m_bIsBlackHighContrast)
        images.AdjustColors(RGB(0, 0, 0), RGB(255, 255, 255), TRUE);
    if (CZaraToolBarImages::IsMirrorMode()) {
        // Init passes FALSE and has the strip mirror itself; CreateColored passes TRUE and has the
        // bitmap mirrored glyph by glyph, using the image width as the step.
        if (bMirrorBitmap) {
            HBITMAP hbmp = images.GetImageWell();
            CZaraToolBarImages::MirrorBitmap(hbmp, images.GetImageSize().cx);
        } else {
            images.MirrorAll();
        }
    }
    // Below 32 bits per pixel transparency depends on a key colour, so both state images are made
    // again once that key has changed.
    if (images.GetBitsPerPixel() < 32 && images.GetTransparentColor() != kMagenta) {
        images.SetTransparentColor(kMagenta);
        images.CreateStateImage(0);
        images.CreateStateImage(1);
    }
    return TRUE;
}

void ResetOnColorChange() { MenuGlyphSet::Reset(FALSE); }

// The glyphs follow every change of the system colours.
struct HookRegistration {
    HookRegistration() { zara::AddSysColorsChangedHook(ResetOnColorChange); }
} s_hookRegistration;

}  // namespace menu_glyphs

namespace MenuGlyphSet {

// StateBlack yields the base strip, which LoadBase may have recoloured for high contrast, while
// StateBlack2 and unknown values yield the copy mapped to black.
CZaraToolBarImages& StripOf(int nState)
{
    switch (nState) {
    case StateBlack:
        return menu_glyphs::MenuGlyphs();
    case StateGray:
        return menu_glyphs::MenuGlyphsGray();
    case StateLtGray:
        return menu_glyphs::MenuGlyphsLightGray();
    case StateWhite:
        return menu_glyphs::MenuGlyphsWhite();
    case StateDkGray:
        return menu_glyphs::MenuGlyphsDarkGray();
    default:
        return menu_glyphs::MenuGlyphsBlack();
    }
}

// Picks the glyph size by thresholds just above the nominal steps, so a scale of 1.25 takes the 11
// pixel glyphs and 1.5 the 13 pixel ones, each with 1.0 left over. A scale of 1.75 takes the 18
// pixel glyphs and leaves 0.875 to shrink them.
void ChooseResource(CSize& size, UINT* puiResID, double* pdblRemainingScale)
{
    const double dblScale = g_globalData.m_bScaling ? g_globalData.m_dblScale : 1.0;
    UINT uiResID;
    double dblRemaining;
    // Low colour has a single 9 pixel bitmap, so the whole screen scale remains to be applied.
    if (!g_globalData.m_bHiColorGlyphs || g_globalData.m_nBitsPerPixel <= 15) {
        size = CSize(9, 9);
        uiResID = IDB_ZARA_MENU_GLYPHS;
        dblRemaining = dblScale;
    } else if (dblScale > 1.51) {
        size = CSize(18, 18);
        uiResID = IDB_ZARA_MENU_GLYPHS_PNG_200;
        dblRemaining = dblScale / 2.0;
    } else if (dblScale > 1.26) {
        size = CSize(13, 13);
        uiResID = IDB_ZARA_MENU_GLYPHS_PNG_150;
        dblRemaining = dblScale / 1.5;
    } else if (dblScale > 1.1) {
        size = CSize(11, 11);
        uiResID = IDB_ZARA_MENU_GLYPHS_PNG_125;
        dblRemaining = dblScale / 1.25;
    } else {
        size = CSize(9, 9);
        uiResID = IDB_ZARA_MENU_GLYPHS_PNG;
        dblRemaining = dblScale;
    }
    if (puiResID)
        *puiResID = uiResID;
    if (pdblRemainingScale)
        *pdblRemainingScale = dblRemaining;
}

BOOL Init()
{
    if (menu_glyphs::s_bGlyphsLoading || menu_glyphs::s_bGlyphsDisabled)
        return FALSE;
    // Drawing asks the current look; when that creates the first look, its
    // colour rebuild resets these strips. Settle the look before loading so
    // the reset cannot land in the middle of a draw.
    zara::GetToolBarImagesLook();
    if (menu_glyphs::MenuGlyphs().GetImageWell() != nullptr)
        return TRUE;

    menu_glyphs::s_bGlyphsLoading = TRUE;
    double dblRemainingScale = 1.0;
    if (!menu_glyphs::LoadBase(menu_glyphs::MenuGlyphs(), FALSE, dblRemainingScale)) {
        menu_glyphs::s_bGlyphsLoading = FALSE;
        return FALSE;
    }
    // The copies are taken before any scaling, so that the loop below brings all six strips to the
    // same size by the same factor.
    RecolorCopy(menu_glyphs::MenuGlyphsGray(), RGB(128, 128, 128));
    RecolorCopy(menu_glyphs::MenuGlyphsDarkGray(), RGB(72, 72, 72));
    RecolorCopy(menu_glyphs::MenuGlyphsLightGray(), RGB(192, 192, 192));
    RecolorCopy(menu_glyphs::MenuGlyphsWhite(), RGB(255, 255, 255));
    RecolorCopy(menu_glyphs::MenuGlyphsBlack(), RGB(0, 0, 0));
    if (dblRemainingScale != 1.0) {
        for (CZaraToolBarImages* p : menu_glyphs::AllStrips())
            p->ScaleImages(dblRemainingScale);
    }
    menu_glyphs::s_bGlyphsLoading = FALSE;
    return TRUE;
}

CSize GetSize()
{
    if (menu_glyphs::s_bGlyphsDisabled)
        return CSize(0, 0);
    // Init would refuse to run now and the base strip may not be scaled yet, so the final size is
    // computed instead: 18 pixels with 0.875 left gives 15.75, cut to 15.
    if (menu_glyphs::s_bGlyphsLoading) {
        CSize size;
        double dblRemainingScale = 1.0;
        ChooseResource(size, nullptr, &dblRemainingScale);
        return CSize((int)(size.cx * dblRemainingScale), (int)(size.cy * dblRemainingScale));
    }
    Init();
    return menu_glyphs::MenuGlyphs().GetImageSize();
}

BOOL DrawAt(CDC* pDC, int nIndex, CPoint ptImage, int nState, CSize sizeImage)
{
    if (pDC == nullptr || !Init())
        return FALSE;
    CZaraToolBarImages& images = StripOf(nState);
    CZaraDrawState ds;
    if (!images.PrepareDraw(ds, sizeImage.cx, sizeImage.cy))
        return FALSE;
    // The result is held until EndDraw has closed what PrepareDraw opened, so a failed draw is
    // closed too.
    const BOOL bResult = images.Draw(pDC, ptImage.x, ptImage.y, nIndex);
    images.EndDraw(ds);
    return bResult;
}

CPoint GlyphOrigin(const CRect& rectImage, const CSize& sizeImage)
{
    const int dx = rectImage.Width() - sizeImage.cx;
    const int dy = rectImage.Height() - sizeImage.cy;
    // An area 20 wide and a glyph 9 wide leave 11, giving an offset of 5 + 1 = 6 with 5 pixels
    // after the glyph. If the glyph is 3 wider than the area, the offset is -1 - 1 = -2, so it
    // sticks out on both sides.
    return CPoint(rectImage.left + dx / 2 + dx % 2, rectImage.top + dy / 2 + dy % 2);
}

BOOL Draw(CDC* pDC, int nIndex, const CRect& rectImage, int nState, CSize sizeImage)
{
    if (sizeImage == CSize(0, 0))
        sizeImage = GetSize();
    return DrawAt(pDC, nIndex, GlyphOrigin(rectImage, sizeImage), nState, sizeImage);
}

void Reset(BOOL bDisable)
{
    // Clearing strips that Init is still filling would leave them half built, so a call during
    // loading does nothing, and bDisable is not taken over either.
    if (menu_glyphs::s_bGlyphsLoading)
        return;
    if (menu_glyphs::MenuGlyphs().GetCount() > 0) {
        for (CZaraToolBarImages* p : menu_glyphs::AllStrips())
            p->Clear();
    }
    // Assigned on each completed call, so Reset(FALSE) also turns disabled glyphs on again.
    menu_glyphs::s_bGlyphsDisabled = bDisable;
}

BOOL IsDisabled() { return menu_glyphs::s_bGlyphsDisabled; }

// Copies the base strip as it stands and does not call Init, because Init itself calls this while
// loading. The target keeps its own pixels, so later changes to the base do not reach it.
BOOL RecolorCopy(CZaraToolBarImages& images, COLORREF clr)
{
    if (menu_glyphs::s_bGlyphsDisabled)
        return FALSE;
    CZaraToolBarImages& base = menu_glyphs::MenuGlyphs();
    if (!base.CopyTo(images))
        return FALSE;
    if (base.GetBitsPerPixel() == 32 || base.IsAllSvg())
        images.AdjustColors(RGB(0, 0, 0), clr, FALSE);
    else
        images.MapTo3dColors(TRUE, RGB(0, 0, 0), clr);
    return TRUE;
}

void CreateColored(int nState, COLORREF clr)
{
    if (menu_glyphs::s_bGlyphsDisabled)
        return;
    // The standard strips must exist first; otherwise the first Init after this call would
    // overwrite the new colour with the standard one.
    Init();
    // Building in a temporary strip leaves the current one untouched when loading fails.
    CZaraToolBarImages temp;
    double dblRemainingScale = 1.0;
    if (!menu_glyphs::LoadBase(temp, TRUE, dblRemainingScale))
        return;
    if (clr != (COLORREF)-1) {
        if (temp.GetBitsPerPixel() == 32 || temp.IsAllSvg())
            temp.AdjustColors(RGB(0, 0, 0), clr, FALSE);
        else
            temp.MapTo3dColors(TRUE, RGB(0, 0, 0), clr);
    }
    // While Init is running the strip stays unscaled, since Init's closing loop scales all six and
    // would otherwise scale this one twice.
    if (!menu_glyphs::s_bGlyphsLoading && dblRemainingScale != 1.0)
        temp.ScaleImages(dblRemainingScale);
    CZaraToolBarImages& images = StripOf(nState);
    images.Clear();
    temp.CopyTo(images);
}

// A background colour selects the contrasting glyph, so a dark one gives white; a foreground
// colour selects the glyph nearest to it, so a dark one gives black. With no colour (-1) or when
// drawing on glass the base strip is used.
int StateForColor(COLORREF clr, BOOL bIsBackground)
{
    if (clr == (COLORREF)-1 || CZaraToolBarImages::IsDrawOnGlass())
        return StateBlack;
    const BOOL bDark = CZaraDrawManager::IsDarkColor(clr);
    if (bIsBackground)
        return bDark ? StateWhite : StateBlack;
    return bDark ? StateBlack : StateWhite;
}

}  // namespace MenuGlyphSet
