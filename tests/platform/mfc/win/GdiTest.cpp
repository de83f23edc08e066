#include <gtest/gtest.h>

#include "AfxHandleMaps.h"
#include "GdiTestCanvas.h"
#include "TestSupport.h"

#include <thread>

namespace {

// Pixels are compared for exact equality, so the colours are far apart. White is also what a
// canvas is filled with when no colour is given.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// ---------------------------------------------------------------------------
// Wrappers and handle maps

TEST(GdiObjectMaps, SelectObjectReturnsThePreviousWrapperAndRestores)
{
    GdiTestCanvas canvas(8, 8);
    CDC& dc = canvas.dc();
    CPen red(PS_SOLID, 1, kRed), blue(PS_SOLID, 1, kBlue);

    // The first selection pushes out the pen the DC came with, which no wrapper owns; it must
    // still arrive as a CPen.
    CPen* original = dc.SelectObject(&red);
    ASSERT_NE(nullptr, original);
    EXPECT_TRUE(original->IsKindOf(RUNTIME_CLASS(CPen)));
    // The previous object of a permanent selection is the owning wrapper.
    EXPECT_EQ(&red, dc.SelectObject(&blue));
    EXPECT_EQ(&blue, dc.GetCurrentPen());
    // Putting the original back is needed for the clean-up as well: the pens are destructed before
    // the canvas, and GDI does not delete a pen that is still selected into a DC.
    EXPECT_EQ(&blue, dc.SelectObject(original));
    EXPECT_EQ(original->GetSafeHandle(), ::GetCurrentObject(dc.GetSafeHdc(), OBJ_PEN));
}

TEST(GdiObjectMaps, FromHandleGivesOwnersForPermanentAndTypedTemporariesOtherwise)
{
    CBrush brush(kGreen);
    // The lookup must work both through the base class and through the typed class, and give the
    // owner in both cases.
    EXPECT_EQ(&brush, CGdiObject::FromHandle(brush.GetSafeHandle()));
    EXPECT_EQ(&brush, CBrush::FromHandle(static_cast<HBRUSH>(brush)));

    // Stock objects have no owning wrapper here, so each lookup has to find the kind of object
    // from the handle and create the matching class.
    struct Case {
        HGDIOBJ handle;
        CRuntimeClass* cls;
    } cases[] = {
        {::GetStockObject(BLACK_PEN), RUNTIME_CLASS(CPen)},
        {::GetStockObject(WHITE_BRUSH), RUNTIME_CLASS(CBrush)},
        {::GetStockObject(DEFAULT_GUI_FONT), RUNTIME_CLASS(CFont)},
        {::GetStockObject(DEFAULT_PALETTE), RUNTIME_CLASS(CPalette)},
    };
    for (const Case& c : cases) {
        CGdiObject* p = CGdiObject::FromHandle(c.handle);
        ASSERT_NE(nullptr, p);
        EXPECT_TRUE(p->IsKindOf(c.cls)) << p->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(c.handle, p->GetSafeHandle());
        // Stable until the temporaries are freed.
        EXPECT_EQ(p, CGdiObject::FromHandle(c.handle));
    }
    EXPECT_EQ(nullptr, CGdiObject::FromHandle(nullptr));
    CGdiObject::DeleteTempMap();
}

// GDI and menu handles are 32 bits wide like window handles; an image list
// is a pointer, whose every bit counts.
TEST(GdiObjectMaps, GdiAndMenuHandlesCountByTheirLow32BitsImageListsByEveryBit)
{
    using mfcwin_test::OtherExtension;
    CBrush brush(kGreen);
    // The other form has the same low 32 bits with a different upper half, and must lead to the
    // same owner.
    EXPECT_EQ(&brush, CGdiObject::FromHandle(OtherExtension(brush.GetSafeHandle())));
    GdiTestCanvas canvas(4, 4);
    EXPECT_EQ(&canvas.dc(), CDC::FromHandle(OtherExtension(canvas.dc().GetSafeHdc())));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_EQ(&menu, CMenu::FromHandle(OtherExtension(menu.GetSafeHmenu())));
    // A stand-in is one object for both forms.
    HGDIOBJ hStock = ::GetStockObject(GRAY_BRUSH);
    CGdiObject* pTemp = CGdiObject::FromHandle(OtherExtension(hStock));
    EXPECT_EQ(pTemp, CGdiObject::FromHandle(hStock));

    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32, 0, 1));
    EXPECT_EQ(&list, CImageList::FromHandlePermanent(list.GetSafeHandle()));
#ifdef _WIN64
    // On 64-bit builds the upper half is part of the pointer, so the changed value must find
    // nothing. A 32-bit build has no upper half to change.
    EXPECT_EQ(nullptr, CImageList::FromHandlePermanent(OtherExtension(list.GetSafeHandle())));
#endif
    CGdiObject::DeleteTempMap();
}

TEST(GdiObjectMaps, TemporariesAreFreedWithoutDeletingTheirHandles)
{
    HPEN raw = ::CreatePen(PS_SOLID, 1, kRed);
    HDC rawDC = ::CreateCompatibleDC(nullptr);
    // Empties both maps, so the counts of 1 below come from the two lookups alone.
    CGdiObject::DeleteTempMap();
    CDC::DeleteTempMap();

    CPen* temp = CPen::FromHandle(raw);
    CDC* tempDC = CDC::FromHandle(rawDC);
    ASSERT_NE(nullptr, temp);
    ASSERT_NE(nullptr, tempDC);
    // A temporary DC wrapper also fills its attribute handle, so reading through it works at once.
    EXPECT_EQ(rawDC, tempDC->m_hAttribDC);
    EXPECT_EQ(1u, afxwin_detail::TempGdiObjectCount());
    EXPECT_EQ(1u, afxwin_detail::TempDCCount());

    // The thread's idle time frees every temporary kind of this thread.
    CWinThread* thread = AfxGetThread();
    ASSERT_NE(nullptr, thread);
    // After this call temp and tempDC point to freed objects and must not be used any more; the
    // raw handles remain valid.
    thread->OnIdle(1);
    EXPECT_EQ(0u, afxwin_detail::TempGdiObjectCount());
    EXPECT_EQ(0u, afxwin_detail::TempDCCount());
    // GetObjectType still knows both handles, which shows that just the wrappers were freed.
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(raw));
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(rawDC));

    // Attaching makes the object the handle's owner: it wins over a fresh
    // temporary and deletes the handle when it goes.
    {
        CPen owner;
        ASSERT_TRUE(owner.Attach(raw));
        EXPECT_EQ(&owner, CPen::FromHandle(raw));
        EXPECT_EQ(0u, afxwin_detail::TempGdiObjectCount());
    }
    // The type 0 means the handle no longer exists: the destructor of owner deleted the pen.
    EXPECT_EQ(0u, ::GetObjectType(raw));
    ::DeleteDC(rawDC);
}

TEST(GdiObjectMaps, TemporariesBelongToTheirThread)
{
    HGDIOBJ stock = ::GetStockObject(GRAY_BRUSH);
    CGdiObject::DeleteTempMap();
    CGdiObject* mine = CGdiObject::FromHandle(stock);
    CGdiObject* theirs = nullptr;
    // Starts at a value that cannot be mistaken for the expected 0, so the thread must really have
    // written it.
    size_t theirCountAfter = 99;
    std::thread t([&] {
        theirs = CGdiObject::FromHandle(stock);
        CGdiObject::DeleteTempMap();
        theirCountAfter = afxwin_detail::TempGdiObjectCount();
    });
    // The results may be read only after the join, which also orders the thread's writes before
    // the checks.
    t.join();
    // This thread's wrapper is alive throughout, so its address cannot have been reused for the
    // other one.
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(0u, theirCountAfter);
    // The other thread's clean-up left this thread's wrapper alone.
    EXPECT_EQ(mine, CGdiObject::FromHandle(stock));
    EXPECT_EQ(1u, afxwin_detail::TempGdiObjectCount());
    CGdiObject::DeleteTempMap();

    // A thread that ends with temporaries still held frees them on its way
    // out, leaving the handles alone.
    HDC rawDC = ::CreateCompatibleDC(nullptr);
    HMENU rawMenu = ::CreatePopupMenu();
    std::thread quitter([&] {
        CGdiObject::FromHandle(stock);
        CDC::FromHandle(rawDC);
        CMenu::FromHandle(rawMenu);
    });
    quitter.join();
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(rawDC));
    EXPECT_TRUE(::IsMenu(rawMenu));
    ::DeleteDC(rawDC);
    ::DestroyMenu(rawMenu);
}

TEST(GdiObjectMaps, DetachAndDeleteForgetTheHandle)
{
    CPen pen(PS_SOLID, 1, kBlue);
    // Detach hands the handle to the caller: the wrapper becomes empty, the pen itself goes on
    // existing.
    HGDIOBJ h = pen.Detach();
    EXPECT_EQ(nullptr, pen.GetSafeHandle());
    // With no handle left there is nothing to delete, and the call reports failure.
    EXPECT_FALSE(pen.DeleteObject());
    // No longer owned: FromHandle makes a temporary instead.
    CGdiObject* temp = CGdiObject::FromHandle(h);
    EXPECT_NE(static_cast<CGdiObject*>(&pen), temp);
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(h));

    ASSERT_TRUE(pen.Attach(h));
    // A second Attach is refused and the first handle kept. DeleteObject then removes the pen made
    // at the start, as the check on h confirms.
    EXPECT_FALSE(pen.Attach(::GetStockObject(BLACK_PEN)));  // already holds one
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_EQ(0u, ::GetObjectType(h));
}

TEST(GdiObjectMaps, DCFromHandleFindsTheOwningObject)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HDC h = dc.GetSafeHdc();
    // A DC created through the wrapper is entered in the map right away and uses one handle for
    // output and attributes.
    EXPECT_EQ(&dc, CDC::FromHandle(h));
    EXPECT_EQ(h, dc.m_hAttribDC);
    EXPECT_EQ(h, dc.Detach());
    // Detach must clear the attribute handle too, or the wrapper would go on reading from a DC it
    // has given up.
    EXPECT_EQ(nullptr, dc.m_hAttribDC);
    EXPECT_NE(&dc, CDC::FromHandle(h));
    CDC::DeleteTempMap();
    ASSERT_TRUE(dc.Attach(h));
    EXPECT_TRUE(dc.DeleteDC());
    EXPECT_EQ(0u, ::GetObjectType(h));
}

// ---------------------------------------------------------------------------
// Object round trips

TEST(GdiObjects, LogicalDescriptionsRoundTrip)
{
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_DASH, 1, kBlue));
    LOGPEN lp = {};
    // The descriptions are read from the GDI object, so each value has gone through the system and
    // back.
    ASSERT_NE(0, pen.GetLogPen(&lp));
    EXPECT_EQ(static_cast<UINT>(PS_DASH), lp.lopnStyle);
    EXPECT_EQ(kBlue, lp.lopnColor);

    CBrush hatch(HS_CROSS, kRed);
    LOGBRUSH lb = {};
    ASSERT_NE(0, hatch.GetLogBrush(&lb));
    EXPECT_EQ(static_cast<UINT>(BS_HATCHED), lb.lbStyle);
    EXPECT_EQ(static_cast<ULONG_PTR>(HS_CROSS), lb.lbHatch);
    EXPECT_EQ(kRed, lb.lbColor);

    CFont font;
    // A negative height asks for the height of the characters without internal leading; it must
    // come back with its sign.
    ASSERT_TRUE(font.CreateFont(-13, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET,
                                0, 0, 0, 0, L"Tahoma"));
    LOGFONT lf = {};
    ASSERT_NE(0, font.GetLogFont(&lf));
    EXPECT_EQ(-13, lf.lfHeight);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_STREQ(L"Tahoma", lf.lfFaceName);

    CBitmap bmp;
    const DWORD bits[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
    ASSERT_TRUE(bmp.CreateBitmap(2, 2, 1, 32, bits));
    EXPECT_EQ(CSize(2, 2), bmp.GetSize());
    DWORD back[4] = {};
    // The size is in bytes: four pixels of 32 bits make 16, and the return value is the number of
    // bytes copied.
    EXPECT_EQ(sizeof(back), bmp.GetBitmapBits(sizeof(back), back));
    EXPECT_EQ(0, memcmp(bits, back, sizeof(bits)));
    // Different values for the second round, so reading back cannot succeed on the first contents.
    const DWORD other[4] = {1, 2, 3, 4};
    EXPECT_EQ(sizeof(other), bmp.SetBitmapBits(sizeof(other), other));
    bmp.GetBitmapBits(sizeof(back), back);
    EXPECT_EQ(0, memcmp(other, back, sizeof(other)));
}

TEST(GdiObjects, PointFontUsesTenthsOfAPointAtTheScreenResolution)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, L"Tahoma"));
    HDC screen = ::GetDC(nullptr);
    int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    LOGFONT lf = {};
    font.GetLogFont(&lf);
    // 120 tenths are 12 points, and an inch has 720 tenths. At 96 dots per inch this gives 96 *
    // 120 / 720 = 16, negated to -16.
    EXPECT_EQ(-::MulDiv(dpi, 120, 720), lf.lfHeight);
    EXPECT_STREQ(L"Tahoma", lf.lfFaceName);

    // Through a DC with a scaled mapping mode the height is in its units.
    GdiTestCanvas canvas(4, 4);
    // The mode has to be set before the extents, since GDI ignores extents in fixed modes such as
    // MM_TEXT. One logical unit is then two device pixels.
    canvas.dc().SetMapMode(MM_ANISOTROPIC);
    canvas.dc().SetWindowExt(1, 1);
    canvas.dc().SetViewportExt(2, 2);
    CFont scaled;
    ASSERT_TRUE(scaled.CreatePointFont(120, L"Tahoma", &canvas.dc()));
    scaled.GetLogFont(&lf);
    int devDpi = canvas.dc().GetDeviceCaps(LOGPIXELSY);
    // The same 12 points need half as many logical units, for example 16 / 2 = 8 at 96 dots per
    // inch.
    EXPECT_EQ(-::MulDiv(devDpi, 120, 720) / 2, lf.lfHeight);
}

// ---------------------------------------------------------------------------
// Drawing into a DIB

TEST(DCDrawing, FillSolidRectFillsExactlyTheRectangleAndKeepsTheColour)
{
    GdiTestCanvas canvas(20, 20);
    canvas.dc().FillSolidRect(CRect(2, 3, 12, 8), kRed);
    // Right and bottom are exclusive: 10 columns by 5 rows are 50 pixels. The same count for the
    // whole canvas and for the rectangle shows that nothing was painted outside.
    EXPECT_EQ(50, canvas.Count(CRect(0, 0, 20, 20), kRed));
    EXPECT_EQ(50, canvas.Count(CRect(2, 3, 12, 8), kRed));
    // The classic side effect: the background colour is left at the fill.
    EXPECT_EQ(kRed, canvas.dc().GetBkColor());
}

TEST(DCDrawing, Draw3dRectPutsCornersOnTheRightEdges)
{
    GdiTestCanvas canvas(20, 20);
    // The rectangle is 10 wide and 8 high, so its last column is x = 11 and its last row y = 9.
    // The probes pin down which colour wins where two edges meet.
    canvas.dc().Draw3dRect(CRect(2, 2, 12, 10), kRed, kBlue);
    struct Probe {
        int x, y;
        COLORREF expected;
    } probes[] = {
        {2, 2, kRed},     // top-left corner
        {10, 2, kRed},    // top edge just before the right column
        {11, 2, kBlue},   // top-right corner belongs to the right edge
        {2, 8, kRed},     // left edge
        {2, 9, kBlue},    // bottom-left corner belongs to the bottom edge
        {11, 9, kBlue},   // bottom-right corner
        {6, 9, kBlue},    // bottom edge
        {11, 5, kBlue},   // right edge
        {6, 5, kWhite},   // inside untouched
        {12, 5, kWhite},  // just outside
        {6, 10, kWhite},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.expected, canvas.Pixel(p.x, p.y)) << p.x << "," << p.y;
    // A frame of 10 x 8 has 2 * (10 + 8) - 4 pixels.
    EXPECT_EQ(32, canvas.Count(CRect(0, 0, 20, 20), kRed) + canvas.Count(CRect(0, 0, 20, 20), kBlue));
}

TEST(DCDrawing, PenAndBrushSelectionsShowInShapes)
{
    GdiTestCanvas canvas(30, 30);
    CDC& dc = canvas.dc();
    CPen pen(PS_SOLID, 1, kBlue);
    CBrush brush(kGreen);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    // Covers 2 to 11 in both directions, the pen drawing the outline and the brush filling the
    // inside; column 12 stays white.
    dc.Rectangle(2, 2, 12, 12);
    dc.MoveTo(0, 20);
    dc.LineTo(10, 20);
    EXPECT_EQ(CPoint(10, 20), dc.GetCurrentPosition());
    // Both old objects go back before pen and brush are destructed, which happens ahead of the
    // canvas and its DC.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);

    EXPECT_EQ(kBlue, canvas.Pixel(2, 2));
    EXPECT_EQ(kBlue, canvas.Pixel(11, 6));
    EXPECT_EQ(kGreen, canvas.Pixel(6, 6));
    EXPECT_EQ(kWhite, canvas.Pixel(12, 6));
    // The line paints x = 0 to 9, ten pixels, although the current position afterwards is (10,
    // 20). The strip one row high keeps the rectangle's outline out of the count.
    EXPECT_EQ(10, canvas.Count(CRect(0, 20, 30, 21), kBlue));  // end point excluded
}

TEST(DCDrawing, SaveAndRestoreBringBackAttributesAndSelections)
{
    GdiTestCanvas canvas(8, 8);
    CDC& dc = canvas.dc();
    dc.SetTextColor(kRed);
    dc.SetBkMode(OPAQUE);
    CPen* before = dc.GetCurrentPen();
    // The returned level is what RestoreDC needs later; 0 would mean that nothing was saved.
    int saved = dc.SaveDC();
    ASSERT_NE(0, saved);
    CPen pen(PS_SOLID, 3, kGreen);
    // This selection is not undone by hand: RestoreDC takes the pen out again, so it can be
    // deleted at the end of the test.
    dc.SelectObject(&pen);
    // The setters return the value before the change, which must still be the one from before
    // SaveDC.
    EXPECT_EQ(kRed, dc.SetTextColor(kBlue));
    EXPECT_EQ(OPAQUE, dc.SetBkMode(TRANSPARENT));
    EXPECT_EQ(kBlue, dc.GetTextColor());
    EXPECT_EQ(TRANSPARENT, dc.GetBkMode());
    ASSERT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(kRed, dc.GetTextColor());
    EXPECT_EQ(OPAQUE, dc.GetBkMode());
    // Handles are compared and not wrappers, because what counts is which pen the DC holds.
    EXPECT_EQ(before->GetSafeHandle(), dc.GetCurrentPen()->GetSafeHandle());
}

TEST(DCDrawing, BackgroundModeDecidesWhetherTextCellsAreFilled)
{
    // Without antialiasing the glyph pixels have exactly the text colour; smoothed edges would
    // blend into colours that Count does not match.
    CFont font;
    ASSERT_TRUE(font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                NONANTIALIASED_QUALITY, 0, L"Tahoma"));
    // Each mode gets a fresh white canvas, so the cells filled in the opaque pass cannot show up
    // in the transparent one.
    for (int mode : {OPAQUE, TRANSPARENT}) {
        GdiTestCanvas canvas(60, 24);
        CDC& dc = canvas.dc();
        CFont* old = dc.SelectObject(&font);
        dc.SetTextColor(kBlue);
        dc.SetBkColor(kGreen);
        dc.SetBkMode(mode);
        CSize extent = dc.GetTextExtent(CString(L"WW"));
        ASSERT_GT(extent.cx, 0);
        ASSERT_TRUE(dc.TextOut(2, 2, CString(L"WW")));
        // The cell is built from the measured extent, so the counts cover just the area of the
        // text.
        CRect cell(2, 2, 2 + extent.cx, 2 + extent.cy);
        EXPECT_GT(canvas.Count(cell, kBlue), 0) << "mode " << mode;
        if (mode == OPAQUE)
            EXPECT_GT(canvas.Count(cell, kGreen), 0);
        else
            EXPECT_EQ(0, canvas.Count(cell, kGreen));
        dc.SelectObject(old);
    }
}

TEST(DCDrawing, DrawTextHonoursTheRectangleAndAlignment)
{
    GdiTestCanvas canvas(100, 30);
    CDC& dc = canvas.dc();
    CFont font;
    font.CreateFont(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY,
                    0, L"Tahoma");
    CFont* old = dc.SelectObject(&font);
    dc.SetTextColor(kBlack);
    dc.SetBkMode(TRANSPARENT);
    CRect r(0, 0, 100, 30);
    // DT_CALCRECT draws nothing and changes the rectangle it is given, so the measuring is done on
    // a copy and r keeps its full width for the real drawing.
    CRect calc = r;
    dc.DrawText(CString(L"Hi"), &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(dc.GetTextExtent(CString(L"Hi")).cx, calc.Width());
    dc.DrawText(CString(L"Hi"), &r, DT_RIGHT | DT_SINGLELINE);
    dc.SelectObject(old);
    // Right-aligned: nothing in the left half.
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, 50, 30), kBlack));
    EXPECT_GT(canvas.Count(CRect(50, 0, 100, 30), kBlack), 0);
}

TEST(DCDrawing, ClipRegionLimitsOutput)
{
    GdiTestCanvas canvas(20, 20);
    CDC& dc = canvas.dc();
    CRgn clip;
    // The region spans 5 by 5 pixels, so filling the whole canvas colours just 25 of them.
    clip.CreateRectRgn(5, 5, 10, 10);
    EXPECT_EQ(SIMPLEREGION, dc.SelectClipRgn(&clip));
    CRect box;
    EXPECT_EQ(SIMPLEREGION, dc.GetClipBox(&box));
    EXPECT_EQ(CRect(5, 5, 10, 10), box);
    EXPECT_TRUE(dc.PtVisible(7, 7));
    EXPECT_FALSE(dc.PtVisible(2, 2));
    dc.FillSolidRect(0, 0, 20, 20, kRed);
    EXPECT_EQ(25, canvas.Count(CRect(0, 0, 20, 20), kRed));

    // Takes two columns of five rows off the left side: 25 - 10 = 15 pixels remain for the blue
    // fill.
    dc.ExcludeClipRect(5, 5, 7, 10);
    dc.FillSolidRect(0, 0, 20, 20, kBlue);
    EXPECT_EQ(15, canvas.Count(CRect(0, 0, 20, 20), kBlue));

    // copy starts without a region. The result 1 means the DC has a clip region and copy now
    // describes it; 0 further down means it has none.
    CRgn copy;
    EXPECT_EQ(1, dc.GetClipRgn(&copy));
    EXPECT_TRUE(copy.PtInRegion(8, 8));
    EXPECT_FALSE(copy.PtInRegion(6, 6));
    // Null removes the clipping altogether, which is not the same as an empty region, where
    // nothing could be drawn.
    dc.SelectClipRgn(nullptr);
    EXPECT_EQ(0, dc.GetClipRgn(&copy));
}

TEST(DCDrawing, BlitsCopyBetweenDCs)
{
    GdiTestCanvas src(10, 10, kRed);
    // This form takes position and size, not two corners: it fills columns 5 to 9, the right half.
    src.dc().FillSolidRect(5, 0, 5, 10, kBlue);
    GdiTestCanvas dst(10, 10);
    ASSERT_TRUE(dst.dc().BitBlt(0, 0, 10, 10, &src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(kRed, dst.Pixel(1, 1));
    EXPECT_EQ(kBlue, dst.Pixel(8, 1));

    // The red half becomes transparent.
    GdiTestCanvas keyed(10, 10, kGreen);
    ASSERT_TRUE(keyed.dc().TransparentBlt(0, 0, 10, 10, &src.dc(), 0, 0, 10, 10, kRed));
    EXPECT_EQ(kGreen, keyed.Pixel(1, 1));
    EXPECT_EQ(kBlue, keyed.Pixel(8, 1));

    GdiTestCanvas stretched(20, 10);
    // Doubling the width moves the border between the halves from 5 to 10, so pixels 9 and 10 lie
    // on either side of it.
    ASSERT_TRUE(stretched.dc().StretchBlt(0, 0, 20, 10, &src.dc(), 0, 0, 10, 10, SRCCOPY));
    EXPECT_EQ(kRed, stretched.Pixel(9, 5));
    EXPECT_EQ(kBlue, stretched.Pixel(10, 5));
}

TEST(DCDrawing, SeparateAttributeDCGetsAttributesButNoOutput)
{
    GdiTestCanvas output(10, 10);
    GdiTestCanvas attrib(10, 10);
    CDC pair;
    // The handles are borrowed: output goes to one canvas, and attribute queries to the other. The
    // handle is set directly, without Attach, so the output canvas remains its owner.
    pair.m_hDC = output.dc().GetSafeHdc();
    pair.SetAttribDC(attrib.dc().GetSafeHdc());

    // A setter has to change both DCs, or output and queries would no longer agree.
    pair.SetTextColor(kRed);
    EXPECT_EQ(kRed, ::GetTextColor(output.dc().GetSafeHdc()));
    EXPECT_EQ(kRed, ::GetTextColor(attrib.dc().GetSafeHdc()));
    // Reads come from the attribute DC.
    ::SetTextColor(attrib.dc().GetSafeHdc(), kGreen);
    EXPECT_EQ(kGreen, pair.GetTextColor());

    pair.SetMapMode(MM_TWIPS);
    EXPECT_EQ(MM_TWIPS, ::GetMapMode(output.dc().GetSafeHdc()));
    // Back to pixels before drawing; in twips the 4 by 4 fill would not cover the 16 pixels
    // counted below.
    pair.SetMapMode(MM_TEXT);

    pair.FillSolidRect(0, 0, 4, 4, kBlue);
    EXPECT_EQ(16, output.Count(CRect(0, 0, 10, 10), kBlue));
    EXPECT_EQ(0, attrib.Count(CRect(0, 0, 10, 10), kBlue));

    // Both handles must be cleared before pair is destructed, or it would delete a DC that belongs
    // to a canvas.
    pair.ReleaseAttribDC();
    pair.ReleaseOutputDC();  // the canvases keep their DCs
}

TEST(DCDrawing, MappingConvertsPointsRectsAndSizes)
{
    GdiTestCanvas canvas(10, 10);
    CDC& dc = canvas.dc();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(10, 10);
    // From 10 to 20 and from 10 to 40 gives a scale of 2 across and 4 down, with the origin moved
    // to (5, 7).
    dc.SetViewportExt(20, 40);
    dc.SetViewportOrg(5, 7);
    EXPECT_EQ(CPoint(5, 7), dc.GetViewportOrg());
    EXPECT_EQ(CSize(20, 40), dc.GetViewportExt());

    CRect r(1, 1, 2, 3);
    // x becomes 5 + 2x and y becomes 7 + 4y, so (1, 1) goes to (7, 11) and (2, 3) to (9, 19).
    dc.LPtoDP(&r);
    EXPECT_EQ(CRect(7, 11, 9, 19), r);
    dc.DPtoLP(&r);
    EXPECT_EQ(CRect(1, 1, 2, 3), r);
    // Sizes scale but ignore the origin.
    CSize size(3, 2);
    // Only the scale applies here: 3 * 2 = 6 and 2 * 4 = 8.
    dc.LPtoDP(&size);
    EXPECT_EQ(CSize(6, 8), size);
    dc.DPtoLP(&size);
    EXPECT_EQ(CSize(3, 2), size);
}

TEST(DCDrawing, DragRectDrawnTwiceLeavesNoTrace)
{
    GdiTestCanvas canvas(40, 40);
    CDC& dc = canvas.dc();
    CRect first(5, 5, 25, 25), second(10, 10, 30, 30);
    // The frame is drawn by inverting, so drawing the same frame a second time restores the
    // pixels. Null means there is no earlier frame to take away.
    dc.DrawDragRect(&first, CSize(2, 2), nullptr, CSize(0, 0));
    EXPECT_GT(canvas.Count(CRect(0, 0, 40, 40), kWhite), 0);
    EXPECT_LT(canvas.Count(CRect(0, 0, 40, 40), kWhite), 40 * 40);
    EXPECT_EQ(kWhite, canvas.Pixel(15, 15));  // the inside is untouched
    // Moving the frame erases the old one.
    dc.DrawDragRect(&second, CSize(2, 2), &first, CSize(2, 2));
    // The corner and the left edge of the first frame lie outside the second one, so they must be
    // white again.
    EXPECT_EQ(kWhite, canvas.Pixel(5, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(6, 20));
    // Drawing the second frame once more, with no previous one, cancels it and leaves all 1600
    // pixels white.
    dc.DrawDragRect(&second, CSize(2, 2), nullptr, CSize(0, 0));
    EXPECT_EQ(40 * 40, canvas.Count(CRect(0, 0, 40, 40), kWhite));
}

// ---------------------------------------------------------------------------
// Window DCs

class PaintProbe : public CWnd {
public:
    int paints = 0;
    bool sawItself = false;
    bool ownsHandle = false;
    CRect painted;

protected:
    // CPaintDC begins painting in its constructor and ends it in its destructor, so everything
    // about the DC is recorded while it is alive and judged later by the test.
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        paints++;
        sawItself = dc.GetWindow() == this;
        // Two conditions in one: the map leads from the handle to this very object, and the paint
        // structure holds the same handle.
        ownsHandle = CDC::FromHandle(dc.GetSafeHdc()) == &dc && dc.m_ps.hdc == dc.GetSafeHdc();
        painted = dc.m_ps.rcPaint;
    }
    DECLARE_MESSAGE_MAP()
};

// Without this entry WM_PAINT would go to the default handling and the probe would record nothing.
BEGIN_MESSAGE_MAP(PaintProbe, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(WindowDCs, PaintDCBeginsAndEndsThePaintCycle)
{
    PaintProbe wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"paint", WS_POPUP | WS_VISIBLE, 0, 0,
                             60, 40, nullptr, nullptr));
    // Lets any paint caused by showing the window happen now; the counter is then reset so that
    // just the partial repaint is counted.
    wnd.UpdateWindow();
    wnd.paints = 0;
    CRect part(5, 5, 20, 15);
    wnd.InvalidateRect(&part, FALSE);
    // Delivers WM_PAINT directly, without a message loop, so the recorded values are ready on the
    // next line.
    wnd.UpdateWindow();
    EXPECT_EQ(1, wnd.paints);
    EXPECT_TRUE(wnd.sawItself);
    EXPECT_TRUE(wnd.ownsHandle);
    EXPECT_EQ(part, wnd.painted);
    // EndPaint validated the window: nothing is left to paint.
    EXPECT_FALSE(wnd.GetUpdateRect(nullptr));

    {
        // The block ends the lifetime of both DCs before the window is destroyed.
        CClientDC client(&wnd);
        EXPECT_EQ(&wnd, client.GetWindow());
        EXPECT_EQ(&client, CDC::FromHandle(client.GetSafeHdc()));
        CRect box;
        client.GetClipBox(&box);
        // A plain popup has no border or caption, so its client area is the full 60 by 40.
        EXPECT_EQ(CRect(0, 0, 60, 40), box);
        CWindowDC whole(&wnd);
        EXPECT_NE(nullptr, whole.GetSafeHdc());
    }
    wnd.DestroyWindow();
    CDC::DeleteTempMap();
    CWnd::DeleteTempMap();
}

TEST(WindowDCs, NullWindowMeansTheScreen)
{
    // Without a window there is nothing to take the size or handle from; both classes must fall
    // back to a DC for the screen, with the same resolution.
    CClientDC screen(nullptr);
    ASSERT_NE(nullptr, screen.GetSafeHdc());
    EXPECT_GT(screen.GetDeviceCaps(HORZRES), 0);
    CWindowDC whole(nullptr);
    ASSERT_NE(nullptr, whole.GetSafeHdc());
    EXPECT_EQ(screen.GetDeviceCaps(LOGPIXELSY), whole.GetDeviceCaps(LOGPIXELSY));
}

// ---------------------------------------------------------------------------
// Regions

TEST(Regions, CombinationsTable)
{
    // Squares a (0 to 10) and b (5 to 15) overlap in 5 to 10. The points lie in a alone (2, 2), in
    // b alone (12, 12), in both (7, 7) or in neither (2, 12). The box alone cannot tell OR from
    // XOR, and for DIFF it stays that of a, because just a corner is cut away.
    struct Case {
        int mode;
        CRect box;
        POINT in[2];
        POINT out[2];
    } cases[] = {
        {RGN_AND, CRect(5, 5, 10, 10), {{5, 5}, {9, 9}}, {{2, 2}, {12, 12}}},
        {RGN_OR, CRect(0, 0, 15, 15), {{2, 2}, {12, 12}}, {{2, 12}, {12, 2}}},
        {RGN_DIFF, CRect(0, 0, 10, 10), {{2, 2}, {9, 2}}, {{7, 7}, {12, 12}}},
        {RGN_XOR, CRect(0, 0, 15, 15), {{2, 2}, {12, 12}}, {{7, 7}, {2, 12}}},
    };
    CRgn a, b;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    for (const Case& c : cases) {
        CRgn result;  // no handle yet: CombineRgn makes one
        EXPECT_NE(ERROR, result.CombineRgn(&a, &b, c.mode)) << c.mode;
        CRect box;
        result.GetRgnBox(&box);
        EXPECT_EQ(c.box, box) << c.mode;
        for (POINT p : c.in)
            EXPECT_TRUE(result.PtInRegion(p)) << c.mode << " " << p.x << "," << p.y;
        for (POINT p : c.out)
            EXPECT_FALSE(result.PtInRegion(p)) << c.mode << " " << p.x << "," << p.y;
    }
    CRgn bad;
    // Combining needs a second region; a null one gives ERROR.
    EXPECT_EQ(ERROR, bad.CombineRgn(&a, nullptr, RGN_AND));
}

TEST(Regions, ShapesCopyOffsetAndEquality)
{
    CRgn tri;
    POINT pts[] = {{0, 0}, {20, 0}, {0, 20}};
    ASSERT_TRUE(tri.CreatePolygonRgn(pts, 3, ALTERNATE));
    EXPECT_TRUE(tri.PtInRegion(2, 2));
    EXPECT_FALSE(tri.PtInRegion(18, 18));
    // Lies inside the triangle's bounding box but beyond its slanted side, where x + y = 20, so
    // the test must look at the shape and not at the box.
    CRect probe(15, 15, 19, 19);
    EXPECT_FALSE(tri.RectInRegion(&probe));

    CRgn copy;
    // copy has no region yet and gets one of its own, which is why moving it below leaves tri
    // unchanged.
    EXPECT_NE(ERROR, copy.CopyRgn(&tri));
    EXPECT_TRUE(copy.EqualRgn(&tri));
    copy.OffsetRgn(CPoint(100, 0));
    EXPECT_FALSE(copy.EqualRgn(&tri));
    // The inner point (2, 2) has moved along by 100.
    EXPECT_TRUE(copy.PtInRegion(102, 2));

    CRgn rr;
    ASSERT_TRUE(rr.CreateRoundRectRgn(0, 0, 20, 20, 10, 10));
    EXPECT_FALSE(rr.PtInRegion(0, 0));  // rounded corner
    EXPECT_TRUE(rr.PtInRegion(10, 10));
    // Gives the existing region a new shape, so the rounded one is replaced and a plain rectangle
    // remains.
    rr.SetRectRgn(CRect(1, 2, 3, 4));
    CRect box;
    EXPECT_EQ(SIMPLEREGION, rr.GetRgnBox(&box));
    EXPECT_EQ(CRect(1, 2, 3, 4), box);

    CRgn ell;
    ell.CreateEllipticRgn(0, 0, 20, 10);
    EXPECT_TRUE(ell.PtInRegion(10, 5));
    EXPECT_FALSE(ell.PtInRegion(0, 0));
}

// ---------------------------------------------------------------------------
// Image lists

TEST(ImageLists, AddDrawReplaceAndInfo)
{
    CImageList list;
    // The mask flag is needed for the transparent corner below. The list starts empty and grows in
    // steps of four.
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32 | ILC_MASK, 0, 4));
    EXPECT_EQ(&list, CImageList::FromHandle(list.GetSafeHandle()));

    // A strip of two images: red and blue, with magenta as the mask colour
    // in the blue image's corner.
    GdiTestCanvas strip(16, 8, kRed);
    strip.dc().FillSolidRect(8, 0, 8, 8, kBlue);
    strip.dc().FillSolidRect(8, 0, 2, 2, RGB(255, 0, 255));
    // A bitmap that is still selected into a DC cannot be used by the image list, so the canvas
    // lets go of it first.
    strip.Unselect();
    // The strip is 16 wide and an image 8, so one call adds two images; the result is the index of
    // the first.
    EXPECT_EQ(0, list.Add(&strip.bitmap(), RGB(255, 0, 255)));
    EXPECT_EQ(2, list.GetImageCount());

    IMAGEINFO info = {};
    ASSERT_TRUE(list.GetImageInfo(1, &info));
    EXPECT_EQ(8, info.rcImage.right - info.rcImage.left);
    int cx = 0, cy = 0;
    EXPECT_TRUE(list.GetIconSize(&cx, &cy));
    EXPECT_EQ(8, cx);

    GdiTestCanvas target(20, 10, kGreen);
    ASSERT_TRUE(list.Draw(&target.dc(), 0, CPoint(0, 0), ILD_NORMAL));
    // Drawn at x = 10, so column 14 is inside the blue part and column 10 is the masked corner.
    ASSERT_TRUE(list.Draw(&target.dc(), 1, CPoint(10, 0), ILD_TRANSPARENT));
    EXPECT_EQ(kRed, target.Pixel(4, 4));
    EXPECT_EQ(kBlue, target.Pixel(14, 4));
    EXPECT_EQ(kGreen, target.Pixel(10, 0));  // masked corner shows the background

    // The icon is a new object owned by the test. Replace copies its picture into the list, so it
    // can be destroyed right afterwards.
    HICON icon = list.ExtractIcon(1);
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(0, list.Replace(0, icon));
    ::DestroyIcon(icon);
    GdiTestCanvas after(10, 10, kGreen);
    list.Draw(&after.dc(), 0, CPoint(0, 0), ILD_NORMAL);
    // Image 0 was red before; blue shows that it now holds the picture of image 1.
    EXPECT_EQ(kBlue, after.Pixel(4, 4));

    // The return value is the previous colour, and a new list has none.
    EXPECT_EQ(CLR_NONE, list.SetBkColor(kRed));
    EXPECT_EQ(kRed, list.GetBkColor());
    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(1, list.GetImageCount());
}

TEST(ImageLists, AttachDetachAndDuplicate)
{
    HIMAGELIST raw = ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
    CImageList::DeleteTempMap();
    CImageList* temp = CImageList::FromHandle(raw);
    ASSERT_NE(nullptr, temp);
    EXPECT_EQ(nullptr, CImageList::FromHandlePermanent(raw));
    EXPECT_EQ(1u, afxwin_detail::TempImageListCount());
    CImageList::DeleteTempMap();
    EXPECT_EQ(0u, afxwin_detail::TempImageListCount());
    EXPECT_EQ(0, ImageList_GetImageCount(raw));  // still alive

    CImageList owner;
    ASSERT_TRUE(owner.Attach(raw));
    EXPECT_EQ(&owner, CImageList::FromHandlePermanent(raw));
    // Gives the list a recognisable number of images, so the duplicate can be told from a new,
    // empty list.
    ImageList_SetImageCount(raw, 3);
    CImageList copy;
    ASSERT_TRUE(copy.Create(&owner));
    EXPECT_EQ(3, copy.GetImageCount());
    // Different handles mean a real copy: each list has to be destroyed on its own.
    EXPECT_NE(copy.GetSafeHandle(), owner.GetSafeHandle());
    // After Detach the test owns the list again and destroys it itself; copy still takes care of
    // its own.
    EXPECT_EQ(raw, owner.Detach());
    EXPECT_EQ(nullptr, CImageList::FromHandlePermanent(raw));
    EXPECT_TRUE(ImageList_Destroy(raw));
}

} // namespace
