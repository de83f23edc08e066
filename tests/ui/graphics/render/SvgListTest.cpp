// SVG picture lists from resources, files and buffers, and the image
// strips of the UI core loading SVG through the registered operations.

#include "SvgTestSupport.h"

#include "CZaraGlobalData.h"
#include "CZaraSVGImageList.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "RenderTestResources.h"
#include "ZaraImageServices.h"

namespace {

// The colour at the middle of a picture exported on white.
COLORREF MiddleColour(CZaraSVGImage* pImage)
{
    if (pImage == nullptr)
        return (COLORREF)-1;
    HBITMAP hbmp = pImage->ExportToBitmap(CSize(16, 16), RGB(255, 255, 255));
    const COLORREF clr = hbmp != NULL ? BitmapPixels(hbmp).Color(8, 8) : (COLORREF)-1;
    if (hbmp != NULL)
        ::DeleteObject(hbmp);
    return clr;
}

// A picture file in the temporary folder, removed at the end.
class SvgFile {
public:
    explicit SvgFile(const std::string& text)
    {
        wchar_t szDir[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szDir);
        m_strPath.Format(L"%lssvg_%lu.svg", szDir, ::GetCurrentProcessId());
        HANDLE h = ::CreateFileW(m_strPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        DWORD n = 0;
        m_bWritten = h != INVALID_HANDLE_VALUE && ::WriteFile(h, text.data(), (DWORD)text.size(), &n, NULL);
        if (h != INVALID_HANDLE_VALUE)
            ::CloseHandle(h);
    }
    ~SvgFile() { ::DeleteFileW(m_strPath); }
    const CString& Path() const { return m_strPath; }
    bool IsWritten() const { return m_bWritten; }

private:
    CString m_strPath;
    bool m_bWritten = false;
};

}  // namespace

TEST(SvgImageList, ResourcesByNumberAndName)
{
    CZaraSVGImage red, blue;
    EXPECT_TRUE(red.LoadFromResourceId(IDR_SVG_RED));
    EXPECT_TRUE(blue.LoadFromResource(L"IDR_SVG_BLUE"));
    EXPECT_EQ(RGB(255, 0, 0), MiddleColour(&red));
    EXPECT_EQ(RGB(0, 0, 255), MiddleColour(&blue));
    CZaraSVGImage missing;
    EXPECT_FALSE(missing.LoadFromResourceId(4711));
}

TEST(SvgImageList, SvgListEntriesInTheirOrder)
{
    CZaraSVGImageList list(IDR_SVG_LIST);
    ASSERT_EQ(2, list.GetSize());
    EXPECT_EQ(RGB(0, 0, 255), MiddleColour(list[0]));
    EXPECT_EQ(RGB(255, 0, 0), MiddleColour(list[1]));
}

TEST(SvgImageList, NestedPicturesInRowOrder)
{
    CZaraSVGImageList list;
    ASSERT_TRUE(list.LoadFromResourceId(IDR_SVG_ROW));
    ASSERT_EQ(3, list.GetSize());
    EXPECT_EQ(RGB(255, 0, 0), MiddleColour(list[0]));
    EXPECT_EQ(RGB(0, 255, 0), MiddleColour(list[1]));
    EXPECT_EQ(RGB(0, 0, 255), MiddleColour(list[2]));
    HBITMAP hbmp = list.ExportToBitmapStrip(1.0, RGB(255, 255, 255));
    ASSERT_NE(nullptr, hbmp);
    BitmapPixels px(hbmp);
    EXPECT_EQ(48, px.Width());
    EXPECT_EQ(RGB(255, 0, 0), px.Color(8, 8));
    EXPECT_EQ(RGB(0, 255, 0), px.Color(24, 8));
    EXPECT_EQ(RGB(0, 0, 255), px.Color(40, 8));
    ::DeleteObject(hbmp);
    EXPECT_EQ(nullptr, list.ExportToBitmapStrip(0.0));
}

// A strip is made only when every picture's slot and the whole strip fit
// a bitmap; sizes far beyond what an int holds give no strip.
TEST(SvgImageList, StripsOfSizesBeyondAnyBitmapAreRefused)
{
    const auto picture = [](const char* pszWidth, const char* pszHeight, const char* pszColour) {
        return std::string("<svg width=\"") + pszWidth + "\" height=\"" + pszHeight + "\"><rect width=\"16\" height=\"16\" fill=\"" +
               pszColour + "\"/></svg>";
    };
    const struct {
        std::string content;
        bool bStrip;
    } cases[] = {
        {picture("16", "16", "red") + picture("16", "16", "blue"), true},
        {picture("1e10", "16", "red"), false},
        {picture("16", "1e10", "red"), false},
        {picture("16", "16", "red") + picture("32768", "16", "blue"), false},
        // The two widths add up to 1024, but neither slot fits an int.
        {picture("1e10", "16", "red") + picture("-9999998976", "16", "blue"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        CZaraSVGImageList list;
        const std::string text = "<svg>" + c.content + "</svg>";
        ASSERT_TRUE(list.LoadFromBuffer(reinterpret_cast<const BYTE*>(text.data()), (UINT)text.size()));
        HBITMAP hbmp = list.ExportToBitmapStrip(1.0, RGB(255, 255, 255));
        if (!c.bStrip) {
            EXPECT_EQ(nullptr, hbmp);
        } else {
            ASSERT_NE(nullptr, hbmp);
            BitmapPixels px(hbmp);
            EXPECT_EQ(32, px.Width());
            EXPECT_EQ(RGB(255, 0, 0), px.Color(8, 8));
            EXPECT_EQ(RGB(0, 0, 255), px.Color(24, 8));
        }
        if (hbmp != NULL)
            ::DeleteObject(hbmp);
    }
}

TEST(SvgImageList, FilesAndBrokenFiles)
{
    SvgFile file(Svg16("<rect width=\"16\" height=\"16\" fill=\"#00ff00\"/>"));
    ASSERT_TRUE(file.IsWritten());
    CZaraSVGImageList list;
    ASSERT_TRUE(list.LoadFromFile(file.Path()));
    ASSERT_EQ(1, list.GetSize());
    EXPECT_EQ(RGB(0, 255, 0), MiddleColour(list[0]));

    SvgFile broken("<svg><rect");
    EXPECT_FALSE(list.LoadFromFile(broken.Path()));
    EXPECT_EQ(0, list.GetSize());
    EXPECT_FALSE(list.m_arErrors.IsEmpty());
    EXPECT_FALSE(list.LoadFromFile(L"C:\\no\\such\\picture.svg"));
}

TEST(SvgImageList, ToolbarStripsLoadAndDrawSvg)
{
    ASSERT_NE(nullptr, zara::GetSvgImageOps());
    CZaraToolBarImages strip;
    strip.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(strip.Load(IDR_SVG_RED));
    EXPECT_TRUE(strip.IsAllSvg());
    EXPECT_EQ(1, strip.GetCount());

    SvgFile file(Svg16("<circle cx=\"8\" cy=\"8\" r=\"8\" fill=\"#0000ff\"/>"));
    ASSERT_TRUE(file.IsWritten());
    CZaraToolBarImages fromFile;
    fromFile.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(fromFile.LoadFromFile(file.Path()));
    EXPECT_TRUE(fromFile.IsAllSvg());

    DibCanvas canvas(64, 32, RGB(255, 255, 255));
    CZaraDrawState ds;
    ASSERT_TRUE(strip.PrepareDraw(ds));
    strip.Draw(&canvas.DC(), 0, 0, 0);
    strip.EndDraw(ds);
    ASSERT_TRUE(fromFile.PrepareDraw(ds));
    fromFile.Draw(&canvas.DC(), 32, 0, 0);
    fromFile.Draw(&canvas.DC(), 48, 0, 0, FALSE, TRUE);  // disabled
    fromFile.EndDraw(ds);
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(8, 8));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(0, 0));
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(40, 8));
    const COLORREF clrDisabled = canvas.Pixel(56, 8);
    EXPECT_NE(RGB(0, 0, 255), clrDisabled);
    EXPECT_NE(RGB(255, 255, 255), clrDisabled);
}

// A strip draws its SVG pictures whole: a caller's alpha below 255 does not
// fade them; only a disabled picture is drawn faded.
TEST(SvgImageList, ToolbarStripsDrawSvgOpaqueAtAnyAlpha)
{
    ASSERT_NE(nullptr, zara::GetSvgImageOps());
    CZaraToolBarImages strip;
    strip.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(strip.Load(IDR_SVG_RED));
    const BYTE alphas[] = {255, 200, 128, 40};
    for (const BYTE alpha : alphas) {
        SCOPED_TRACE(testing::Message() << "alpha " << (int)alpha);
        DibCanvas canvas(16, 16, RGB(255, 255, 255));
        CZaraDrawState ds;
        ASSERT_TRUE(strip.PrepareDraw(ds));
        EXPECT_TRUE(strip.Draw(&canvas.DC(), 0, 0, 0, FALSE, FALSE, FALSE, FALSE, FALSE, alpha));
        strip.EndDraw(ds);
        EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(8, 8));
    }
}

// An entry that does not load keeps its slot: the images after it keep
// their indexes and the strip its width.
TEST(SvgImageList, AMissingEntryLeavesAnEmptySlot)
{
    CZaraToolBarImages strip;
    strip.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(strip.Load(IDR_SVG_LIST_GAP));
    EXPECT_EQ(3, strip.GetCount());
    EXPECT_FALSE(strip.IsAllSvg());

    DibCanvas canvas(48, 16, RGB(255, 255, 255));
    CZaraDrawState ds;
    ASSERT_TRUE(strip.PrepareDraw(ds));
    for (int i = 0; i < 3; i++)
        strip.Draw(&canvas.DC(), i * 16, 0, i);
    strip.EndDraw(ds);
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(8, 8));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(24, 8));
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(40, 8));
}

// SVG pictures added to a strip that already holds images take the new
// slots, the empty entry of the list included, and draw there.
TEST(SvgImageList, PicturesAddedToAStripTakeTheirOwnSlots)
{
    CZaraToolBarImages strip;
    strip.SetImageSize(CSize(16, 15));
    ASSERT_TRUE(strip.Load(IDB_RENDER_STRIP3));
    ASSERT_EQ(3, strip.GetCount());
    ASSERT_TRUE(strip.Load(IDR_SVG_LIST_GAP, nullptr, TRUE));
    ASSERT_EQ(6, strip.GetCount());
    EXPECT_EQ(2, strip.GetSvgCount());

    const struct {
        int nImage;
        COLORREF clrMiddle;  // -1: no picture in the slot
    } slots[] = {{0, (COLORREF)-1}, {2, (COLORREF)-1}, {3, RGB(0, 0, 255)}, {4, (COLORREF)-1}, {5, RGB(255, 0, 0)}};
    for (const auto& slot : slots) {
        SCOPED_TRACE(slot.nImage);
        EXPECT_EQ(slot.clrMiddle, MiddleColour(strip.GetSvgImage(slot.nImage)));
    }

    DibCanvas canvas(48, 16, RGB(255, 255, 255));
    CZaraDrawState ds;
    ASSERT_TRUE(strip.PrepareDraw(ds));
    for (int i = 0; i < 3; i++)
        strip.Draw(&canvas.DC(), i * 16, 0, 3 + i);
    strip.EndDraw(ds);
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(8, 8));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(24, 8));
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(40, 8));
}

// Puts back the display facts the menu glyphs depend on and makes them
// reload for the tests after.
class GlyphDisplayGuard {
public:
    GlyphDisplayGuard()
        : m_dblScale(g_globalData.m_dblScale), m_bScaling(g_globalData.m_bScaling),
          m_bHiColor(g_globalData.m_bHiColorGlyphs), m_nBits(g_globalData.m_nBitsPerPixel)
    {
    }
    ~GlyphDisplayGuard()
    {
        g_globalData.m_dblScale = m_dblScale;
        g_globalData.m_bScaling = m_bScaling;
        g_globalData.m_bHiColorGlyphs = m_bHiColor;
        g_globalData.m_nBitsPerPixel = m_nBits;
        MenuGlyphSet::Reset(FALSE);
    }
    GlyphDisplayGuard(const GlyphDisplayGuard&) = delete;
    GlyphDisplayGuard& operator=(const GlyphDisplayGuard&) = delete;

private:
    double m_dblScale;
    BOOL m_bScaling, m_bHiColor;
    int m_nBits;
};

// With the SVG images linked, the menu glyphs come from the core's SVG list
// at every screen depth, and their coloured copies are recoloured pictures.
TEST(SvgImageList, MenuGlyphsLoadFromTheSvgList)
{
    GlyphDisplayGuard guard;
    for (int nBits : {32, 8}) {
        SCOPED_TRACE(nBits);
        g_globalData.m_dblScale = 1.0;
        g_globalData.m_bScaling = TRUE;
        g_globalData.m_bHiColorGlyphs = TRUE;
        g_globalData.m_nBitsPerPixel = nBits;
        MenuGlyphSet::Reset(FALSE);
        ASSERT_TRUE(MenuGlyphSet::Init());
        CZaraToolBarImages& base = MenuGlyphSet::StripOf(MenuGlyphSet::StateBlack);
        EXPECT_TRUE(base.IsAllSvg());
        EXPECT_EQ(MenuGlyphSet::GlyphCount, base.GetCount());
        EXPECT_TRUE(MenuGlyphSet::StripOf(MenuGlyphSet::StateWhite).IsAllSvg());
        EXPECT_EQ(CSize(9, 9), MenuGlyphSet::GetSize());

        // The minimise bar lies across the lower part of its box, black on
        // white and white on black.
        DibCanvas light(9, 9, RGB(255, 255, 255));
        ASSERT_TRUE(MenuGlyphSet::Draw(&light.DC(), MenuGlyphSet::IdMinimize, CRect(0, 0, 9, 9)));
        EXPECT_LT(GetRValue(light.Pixel(4, 6)), 60);
        EXPECT_EQ(RGB(255, 255, 255), light.Pixel(4, 2));
        DibCanvas dark(9, 9, RGB(0, 0, 0));
        ASSERT_TRUE(MenuGlyphSet::Draw(&dark.DC(), MenuGlyphSet::IdMinimize, CRect(0, 0, 9, 9),
                                       MenuGlyphSet::StateWhite));
        EXPECT_GT(GetRValue(dark.Pixel(4, 6)), 200);
        EXPECT_EQ(RGB(0, 0, 0), dark.Pixel(4, 2));
    }
}

// The message boxes' standard icons come from the core's SVG pictures.
TEST(SvgImageList, StandardIcons)
{
    const struct {
        UINT nId;
        COLORREF clr;  // at the icon's middle row, left of the centre mark
    } cases[] = {{32513, RGB(211, 47, 47)}, {32515, RGB(245, 196, 0)}, {32516, RGB(30, 99, 196)}, {32514, RGB(30, 99, 196)}};
    for (const auto& c : cases) {
        HICON hIcon = g_globalData.GetStandardIcon(MAKEINTRESOURCE(c.nId));
        ASSERT_NE(nullptr, hIcon) << c.nId;
        ICONINFO info = {};
        ASSERT_TRUE(::GetIconInfo(hIcon, &info));
        DibCanvas canvas(32, 32, RGB(255, 255, 255));
        ::DrawIconEx(canvas.DC().GetSafeHdc(), 0, 0, hIcon, 32, 32, 0, NULL, DI_NORMAL);
        const int y = c.nId == 32515 ? 25 : 16;
        EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(7, y), c.clr, 24)) << c.nId;
        EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(0, 0)) << c.nId;
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
    }
}

// The default renderer draws the menu glyphs: Direct2D where it makes a
// render target (this program under Xvfb), GDI+ elsewhere. A grid's check
// box in the base look is white inside its 3-D edges, with the check
// glyph centred in what they leave.
TEST(D2DMenuGlyphs, EveryGlyphDrawsAndTheCheckMarkShowsInAGridsCheckBox)
{
    GlyphDisplayGuard guard;
    g_globalData.m_dblScale = 1.0;
    g_globalData.m_bScaling = TRUE;
    g_globalData.m_bHiColorGlyphs = TRUE;
    g_globalData.m_nBitsPerPixel = 32;
    MenuGlyphSet::Reset(FALSE);
    ASSERT_TRUE(MenuGlyphSet::Init());
    ASSERT_TRUE(MenuGlyphSet::StripOf(MenuGlyphSet::StateBlack).IsAllSvg());

    for (int nId = 0; nId < MenuGlyphSet::GlyphCount; ++nId) {
        DibCanvas canvas(9, 9, RGB(255, 255, 255));
        ASSERT_TRUE(MenuGlyphSet::Draw(&canvas.DC(), nId, CRect(0, 0, 9, 9)));
        int nInked = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                nInked += canvas.Pixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
        EXPECT_GT(nInked, 0) << "glyph " << nId;
    }

    DibCanvas box(14, 14, RGB(255, 255, 255));
    const CRect rectInside(2, 2, 12, 12);
    ASSERT_TRUE(MenuGlyphSet::Draw(&box.DC(), MenuGlyphSet::IdCheck, rectInside, MenuGlyphSet::StateBlack));
    // Black ink inside the box, as wide and tall as a check mark.
    CRect rectInk;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            if (box.Pixel(x, y) != RGB(0, 0, 0))
                continue;
            EXPECT_TRUE(rectInside.PtInRect(CPoint(x, y))) << x << "," << y;
            rectInk |= CRect(x, y, x + 1, y + 1);
        }
    EXPECT_GE(rectInk.Width(), 5);
    EXPECT_GE(rectInk.Height(), 4);
}
