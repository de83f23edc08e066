// Visual containers: z-order and ownership, hit testing, scroll bars over
// a larger content, wheel scrolling and Ctrl+wheel zoom, scaling, drawing
// in two layers with and without the image cache, accessibility children.

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <vector>

#include "CZaraBaseVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "CZaraVisualContainer.h"
#include "VisualTestCanvas.h"
#include "ZaraVisualExport.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace visual_container_test_unit {

namespace {

// Fills its rectangle in its colour on the static layer; records layers.
class CBox : public CZaraBaseVisualObject {
public:
    // A container passed here takes the box in through the base constructor, so a box made with a
    // parent needs no Add, and the tests do not delete it. With NULL the box stands alone until it
    // is added.
    CBox(CZaraVisualContainer* pParent, const CZaraRect& rect, COLORREF clr) : CZaraBaseVisualObject(pParent), m_clr(clr)
    {
        SetRect(rect);
    }
    // Notes the flags before testing them, so passes that paint nothing are recorded too: 1 for
    // the static layer, 2 for the dynamic one, 3 for both at once.
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags) override
    {
        m_layers.push_back(dwFlags);
        if (dwFlags & 1)
            pGM->FillRectangle(m_rect, CZaraBrush(CZaraColor(m_clr, 1.0)));
    }
    void OnScroll(CZaraVisualScrollBar*, double) override {}
    COLORREF m_clr;
    std::vector<DWORD> m_layers;
};

SHORT g_ctrl = 0;
SHORT FakeKeys(int nKey) { return nKey == VK_CONTROL ? g_ctrl : 0; }

TEST(VisualContainerTest, ZOrderAndHitTesting)
{
    CZaraVisualContainer c;
    c.SetRect(CZaraRect(0, 0, 200, 200));
    CBox* pLow = new CBox(&c, CZaraRect(10, 10, 100, 100), RGB(255, 0, 0));
    CBox* pHigh = new CBox(&c, CZaraRect(50, 50, 150, 150), RGB(0, 0, 255));
    EXPECT_EQ(1, c.IndexOf(pHigh));
    EXPECT_EQ(pHigh, c.HitTestObject(CZaraPoint(75, 75))) << "the top object wins";
    EXPECT_EQ(pLow, c.HitTestObject(CZaraPoint(20, 20)));
    EXPECT_EQ(NULL, c.HitTestObject(CZaraPoint(180, 20)));

    EXPECT_TRUE(c.BringToFront(pLow));
    EXPECT_FALSE(c.BringToFront(pLow)) << "already on top";
    EXPECT_EQ(pLow, c.HitTestObject(CZaraPoint(75, 75)));
    // After the swap pLow is at index 1 and pHigh at 0. Hiding the top object lets the hit fall
    // through to the one below.
    pLow->SetVisible(FALSE);
    EXPECT_EQ(pHigh, c.HitTestObject(CZaraPoint(75, 75)));

    // With two objects, -2 and 3 are refused as positions, while 0 succeeds even though the object
    // is already in. That call does not move it: the IndexOf check further down still finds it at
    // 1.
    EXPECT_FALSE(c.InsertAt(pLow, -2, TRUE));
    EXPECT_FALSE(c.InsertAt(pLow, 3, TRUE));
    EXPECT_TRUE(c.InsertAt(pLow, 0, TRUE));
    EXPECT_EQ(2, c.GetCount()) << "no duplicate";

    CZaraRect bounds;
    // TRUE leaves out the hidden object; FALSE joins both rectangles, 10..100 and 50..150, into
    // 10..150.
    c.GetBoundsRect(bounds, TRUE);
    EXPECT_TRUE(bounds == pHigh->GetRect());
    c.GetBoundsRect(bounds, FALSE);
    EXPECT_TRUE(bounds == CZaraRect(10, 10, 150, 150));

    // Accessibility: invisible objects count but have no id.
    long n = 0;
    ASSERT_EQ(S_OK, c.get_accChildCount(&n));
    EXPECT_EQ(2, n);
    EXPECT_EQ(1, c.IndexOf(pLow)) << "an object already in keeps its place";
    EXPECT_EQ(0, c.GetChildId(pLow));
    // A child id is the index plus one, so pHigh at index 0 has id 1. The hidden box at index 1
    // gets 0 in place of 2, and 3 is past the end.
    EXPECT_EQ(1, c.GetChildId(pHigh));
    EXPECT_EQ(pHigh, c.GetByChildId(1));
    EXPECT_EQ(NULL, c.GetByChildId(3));
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    ASSERT_EQ(S_OK, c.get_accRole(self, &role));
    EXPECT_EQ(ROLE_SYSTEM_GROUPING, role.lVal);
}

TEST(VisualContainerTest, TheAccessibleParentIsTheClientOfTheOwnerWindowsParent)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"container frame", WS_POPUP, CRect(0, 0, 300, 200), NULL, 0));
    CWnd view;
    ASSERT_TRUE(view.Create(AfxRegisterWndClass(0), L"container view", WS_CHILD, CRect(0, 0, 200, 100), &frame, 1));

    // The view is the container's owner window and the frame is the view's parent, so the
    // accessible parent must belong to the frame. The two windows have different names, which is
    // how the test tells them apart.
    CZaraVisualContainer c(&view);
    IDispatch* pParent = NULL;
    ASSERT_EQ(S_OK, c.get_accParent(&pParent));
    ASSERT_TRUE(pParent != NULL);
    IAccessible* pAccessible = NULL;
    // QueryInterface adds a reference of its own, so both pointers are released below. The name
    // arrives as a BSTR that the caller has to free.
    ASSERT_EQ(S_OK, pParent->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&pAccessible)));
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR bstrName = NULL;
    EXPECT_EQ(S_OK, pAccessible->get_accName(self, &bstrName));
    EXPECT_STREQ(L"container frame", bstrName) << "the frame around the view";
    ::SysFreeString(bstrName);
    VARIANT role;
    ::VariantInit(&role);
    ASSERT_EQ(S_OK, pAccessible->get_accRole(self, &role));
    EXPECT_EQ(ROLE_SYSTEM_CLIENT, role.lVal);
    pAccessible->Release();
    pParent->Release();

    // A window without a parent, and no window at all, have no parent to give.
    CZaraVisualContainer onFrame(&frame);
    // Starts as a non-null junk pointer to show that a call with nothing to give sets it to NULL
    // and does not just leave it.
    pParent = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(S_FALSE, onFrame.get_accParent(&pParent));
    EXPECT_EQ(NULL, pParent);
    CZaraVisualContainer alone;
    EXPECT_EQ(S_FALSE, alone.get_accParent(&pParent));
    EXPECT_EQ(E_INVALIDARG, alone.get_accParent(NULL));
    view.DestroyWindow();
    frame.DestroyWindow();
}

TEST(VisualContainerTest, ScrollBarsCoverALargerContentAndScrollIt)
{
    CZaraVisualContainer c;
    c.SetRect(CZaraRect(0, 0, 200, 200));
    // The box ends at x = 100, inside the container's width of 200, but at y = 600 far below its
    // bottom, so only the vertical bar gets a rectangle once bars are enabled.
    CBox* pBox = new CBox(&c, CZaraRect(10, 10, 100, 600), RGB(0, 255, 0));
    EXPECT_TRUE(c.GetVertScrollBar().GetRect().IsRectEmpty()) << "disabled";

    c.EnableScrollBars(TRUE);
    const double cx = ::GetSystemMetrics(SM_CXVSCROLL);
    ASSERT_FALSE(c.GetVertScrollBar().GetRect().IsRectEmpty());
    EXPECT_TRUE(c.GetHorzScrollBar().GetRect().IsRectEmpty()) << "the content is narrow enough";
    EXPECT_DOUBLE_EQ(600.0, c.GetContentExtent().cy);
    EXPECT_DOUBLE_EQ(600.0, c.GetVertScrollBar().GetTotal());
    EXPECT_DOUBLE_EQ(199.0 - cx + 0.5, c.GetVertScrollBar().GetRect().left);
    EXPECT_EQ(NULL, c.HitTestObject(CZaraPoint(199 - cx / 2, 50))) << "the bar hides nothing under it";

    // Two wheel notches down: two steps; a small turn is consumed but moves nothing.
    EXPECT_TRUE(c.OnMouseWheel(CZaraPoint(50, 50), -240));
    const double dblPos = c.GetVertScrollBar().GetPos();
    EXPECT_GT(dblPos, 0.0);
    EXPECT_DOUBLE_EQ(dblPos, c.GetScrollOffset().y);
    EXPECT_DOUBLE_EQ(dblPos, pBox->GetScrollOffset().y) << "objects follow the offset";
    EXPECT_TRUE(c.OnMouseWheel(CZaraPoint(50, 50), -60));
    EXPECT_DOUBLE_EQ(dblPos, c.GetVertScrollBar().GetPos());

    // Pan past the start: the cut-off is reported as over-pan.
    CZaraSize over;
    // The pointer moves down by the current position plus 30, which pulls the offset back toward
    // the start. The offset uses up dblPos, stops at 0, and the remaining 30 come back in over.
    EXPECT_TRUE(c.OnGestureEventPan(CZaraPoint(150, 50), CZaraPoint(150, 50 + dblPos + 30), over));
    EXPECT_DOUBLE_EQ(0.0, c.GetScrollOffset().y);
    EXPECT_DOUBLE_EQ(30.0, over.cy);
}

TEST(VisualContainerTest, CtrlWheelZoomsWithinTheBounds)
{
    // The key function is static, so it is reset at the end of the test. The inner block ends the
    // container's life first, while the fake is still in place.
    CZaraVisualContainer::SetKeyStateFunction(FakeKeys);
    g_ctrl = static_cast<SHORT>(0x8000);
    {
        CZaraVisualContainer c;
        c.SetRect(CZaraRect(0, 0, 400, 400));
        CBox* pBox = new CBox(&c, CZaraRect(10, 20, 30, 40), RGB(0, 0, 0));
        EXPECT_FALSE(c.OnMouseWheel(CZaraPoint(15, 25), 120)) << "zoom is off; the object declines";
        c.EnableCtrlWheelZoom(TRUE, 0.8, 1.2);
        EXPECT_TRUE(c.OnMouseWheel(CZaraPoint(0, 0), 120));
        EXPECT_DOUBLE_EQ(1.1, c.GetScaleRatio().cx);
        EXPECT_DOUBLE_EQ(1.1, pBox->GetScaleRatio().cy);
        EXPECT_NEAR(32.0, pBox->GetRect().right, 1e-9) << "scaled around its top-left corner";
        EXPECT_DOUBLE_EQ(10.0, pBox->GetRect().left);
        // At 0.1 a notch, four more would reach 1.5, and the eight notches down from 1.2 would
        // reach 0.4. The limits given to EnableCtrlWheelZoom stop them at 1.2 and 0.8.
        for (int i = 0; i < 4; ++i)
            c.OnMouseWheel(CZaraPoint(0, 0), 120);
        EXPECT_DOUBLE_EQ(1.2, c.GetScaleRatio().cx) << "held at the maximum";
        for (int i = 0; i < 8; ++i)
            c.OnMouseWheel(CZaraPoint(0, 0), -120);
        EXPECT_DOUBLE_EQ(0.8, c.GetScaleRatio().cx) << "held at the minimum";

        c.SetScaleRatio(CZaraSize(1.0, 1.0));
        EXPECT_NEAR(30.0, pBox->GetRect().right, 1e-9);
        EXPECT_NEAR(40.0, pBox->GetRect().bottom, 1e-9);

        // An object joining a scaled container takes its scale.
        c.SetScaleRatio(CZaraSize(2.0, 2.0));
        CBox* pLate = new CBox(&c, CZaraRect(0, 0, 0, 0), RGB(0, 0, 0));
        EXPECT_TRUE(pLate->GetScaleRatio() == CZaraSize(2.0, 2.0));
    }
    CZaraVisualContainer::SetKeyStateFunction(NULL);
}

// Zooming back to 1 gives each object its rectangle from before the zoom,
// not one rescaled by the factors of every step on the way.
TEST(VisualContainerTest, ZoomingBackToOneRestoresTheRectangleExactly)
{
    // 43.3 and 57.7 have no exact binary form, so scaling by one ratio after another could leave
    // small rounding errors. The edges are compared with EXPECT_EQ because a tolerance would hide
    // them.
    const CZaraRect rectDesign(10.0, 20.0, 43.3, 57.7);
    const struct {
        const char* pszCase;
        double dblScaleAtAdd;  // the container's scale when the object joins
        std::vector<double> scales;
    } cases[] = {
        {"placed at 1, zoomed in and out", 1.0, {1.1, 1.7, 0.3, 1.0}},
        {"placed while zoomed, zoomed out", 1.7, {0.3, 0.7, 1.0}},
        {"placed at 1, zoomed in, back, and in again", 1.0, {1.3, 1.0, 2.9, 1.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CZaraVisualContainer container;
        container.SetRect(CZaraRect(0, 0, 400, 400));
        // The scale is set before the box joins. In the second case a rectangle added at 1.7
        // counts as the one for scale 1, so it must come back unchanged when the scale returns to
        // 1.
        container.SetScaleRatio(CZaraSize(c.dblScaleAtAdd, c.dblScaleAtAdd));
        CBox* pBox = new CBox(NULL, rectDesign, RGB(0, 0, 0));
        ASSERT_TRUE(container.Add(pBox));
        for (double dblScale : c.scales)
            container.SetScaleRatio(CZaraSize(dblScale, dblScale));
        const CZaraRect rect = pBox->GetRect();
        EXPECT_EQ(rectDesign.left, rect.left);
        EXPECT_EQ(rectDesign.top, rect.top);
        EXPECT_EQ(rectDesign.right, rect.right);
        EXPECT_EQ(rectDesign.bottom, rect.bottom);
    }
}

TEST(VisualContainerTest, DrawsInTwoLayersAndReusesTheCachedImage)
{
    CZaraVisualContainer c;
    c.SetRect(CZaraRect(0, 0, 100, 100));
    c.SetFillBrush(CZaraBrush(CZaraColor(RGB(255, 255, 0), 1.0)));
    CBox* pLow = new CBox(&c, CZaraRect(10, 10, 60, 60), RGB(255, 0, 0));
    CBox* pHigh = new CBox(&c, CZaraRect(40, 40, 90, 90), RGB(0, 0, 255));

    CCanvas canvas(100, 100);
    auto paint = [&](const CZaraRect& clip) {
        canvas.Paint([&](CZaraGraphicsManager* pGM) { c.OnDraw(pGM, clip); });
    };
    paint(CZaraRect(0, 0, 100, 100));
    EXPECT_EQ(0xFFFF00u, canvas.At(5, 5)) << "background";
    EXPECT_EQ(0xFF0000u, canvas.At(20, 20));
    EXPECT_EQ(0x0000FFu, canvas.At(50, 50)) << "the later object on top";
    EXPECT_EQ((std::vector<DWORD>{1, 2}), pLow->m_layers);
    EXPECT_FALSE(c.IsDirty());

    // Outside the clip nothing is asked to draw.
    pLow->m_layers.clear();
    paint(CZaraRect(70, 70, 100, 100));
    EXPECT_TRUE(pLow->m_layers.empty());

    c.SetDrawDynamicLayerSeparately(FALSE);
    pHigh->m_layers.clear();
    paint(CZaraRect(0, 0, 100, 100));
    EXPECT_EQ((std::vector<DWORD>{3}), pHigh->m_layers);

    // With the cache, a clean paint draws the image and only the dynamic layer.
    c.SetDrawDynamicLayerSeparately(TRUE);
    c.EnableImageCache(TRUE);
    // This paint fills the image and still needs the static layer, so the log is cleared after it.
    // In the next paint the box gets just the dynamic pass and fills nothing itself, so its blue
    // at (50, 50) must come from the image.
    paint(CZaraRect(0, 0, 100, 100));
    ASSERT_TRUE(c.HasCachedImage());
    pHigh->m_layers.clear();
    paint(CZaraRect(0, 0, 100, 100));
    EXPECT_EQ((std::vector<DWORD>{2}), pHigh->m_layers);
    EXPECT_EQ(0x0000FFu, canvas.At(50, 50));
    EXPECT_EQ(0xFFFF00u, canvas.At(5, 5));

    // In edit mode the cache is never used.
    c.SetEditMode(TRUE);
    pHigh->m_layers.clear();
    paint(CZaraRect(0, 0, 100, 100));
    EXPECT_EQ((std::vector<DWORD>{1, 2}), pHigh->m_layers);
    EXPECT_FALSE(c.HasCachedImage());
}

TEST(VisualContainerTest, WholeContentExportStartsAtTheOriginAndRestoresTheScroll)
{
    CZaraVisualContainer c;
    c.SetRect(CZaraRect(0, 0, 100, 100));
    new CBox(&c, CZaraRect(0, 200, 50, 250), RGB(0, 0, 255));
    c.EnableScrollBars(TRUE);
    // One step makes the offset non-zero; without it the test could not tell an export from the
    // origin from one that starts at the scroll position.
    c.GetVertScrollBar().ScrollStep(TRUE);
    const CZaraPoint ptOffset = c.GetScrollOffset();
    ASSERT_GT(ptOffset.y, 0.0);

    std::unique_ptr<CZaraGraphicsManager> pGM(CZaraGraphicsManager::CreateInstance(CZaraGraphicsManager::TYPE_GDI));
    EXPECT_EQ(NULL, c.RenderToBitmap(NULL, TRUE));
    // The caller owns the bitmap and deletes it. Its width is the container's 100, since the
    // content ends at 50; its height is 250 + 10.
    HBITMAP hbmp = c.RenderToBitmap(pGM.get(), TRUE);
    ASSERT_TRUE(hbmp != NULL);
    DIBSECTION ds = {};
    ASSERT_TRUE(::GetObject(hbmp, sizeof(ds), &ds) != 0);
    EXPECT_EQ(100, ds.dsBm.bmWidth);
    EXPECT_EQ(260, ds.dsBm.bmHeight) << "content extent + 10";
    const DWORD* pBits = static_cast<const DWORD*>(ds.dsBm.bmBits);
    // The stride is counted in DWORDs, one per pixel. A positive biHeight means the rows are
    // stored bottom up: for y = 220 in 260 rows the stored row is 260 - 1 - 220 = 39.
    const int stride = ds.dsBm.bmWidthBytes / 4;
    auto row = [&](int y) { return ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y; };
    EXPECT_EQ(0xFF0000FFu, pBits[row(220) * stride + 20]) << "the object where it lies, not scrolled";
    EXPECT_EQ(0xFFFFFFFFu, pBits[row(100) * stride + 20]) << "white behind";
    ::DeleteObject(hbmp);
    EXPECT_DOUBLE_EQ(ptOffset.y, c.GetScrollOffset().y);
    EXPECT_TRUE(c.GetRect() == CZaraRect(0, 0, 100, 100));
}

// A container placed away from its window's corner and scrolled down: the
// picture of its visible part is what the view shows, and no export moves
// the view.
TEST(VisualContainerTest, AnExportLeavesTheViewAsItWasAndItsVisiblePartIsTheView)
{
    CZaraVisualContainer c;
    c.SetRect(CZaraRect(100, 100, 200, 200));
    new CBox(&c, CZaraRect(110, 110, 150, 150), RGB(0, 0, 255));
    new CBox(&c, CZaraRect(110, 300, 150, 400), RGB(255, 0, 0));
    c.EnableScrollBars(TRUE);
    // Down to the end.
    for (double dblLast = -1.0; c.GetVertScrollBar().GetPos() != dblLast;) {
        dblLast = c.GetVertScrollBar().GetPos();
        c.GetVertScrollBar().ScrollStep(TRUE);
    }
    const CZaraPoint ptOffset = c.GetScrollOffset();
    const double dblPos = c.GetVertScrollBar().GetPos();
    // Further than the content reaches below the container's top.
    ASSERT_GT(ptOffset.y, 300.0);

    std::unique_ptr<CZaraGraphicsManager> pGM(CZaraGraphicsManager::CreateInstance(CZaraGraphicsManager::TYPE_GDI));
    CCanvas view(200, 200);
    // White is painted first because the container has no fill brush of its own here, while the
    // export comes out on white; otherwise pixels that nothing draws on would differ.
    view.Paint([&](CZaraGraphicsManager* pViewGM) {
        pViewGM->FillRectangle(CZaraRect(0, 0, 200, 200), CZaraBrush(CZaraColor(1.0, 1.0, 1.0)));
        c.OnDraw(pViewGM, c.GetRect());
    });

    // Both kinds of export must leave the offset, the bar and the rectangle alone. The pixels are
    // compared for the visible part, whose bitmap has the container's size of 100 x 100.
    for (const BOOL bFullImage : {FALSE, TRUE}) {
        SCOPED_TRACE(bFullImage);
        HBITMAP hbmp = c.RenderToBitmap(pGM.get(), bFullImage);
        ASSERT_TRUE(hbmp != NULL);
        EXPECT_DOUBLE_EQ(ptOffset.y, c.GetScrollOffset().y);
        EXPECT_DOUBLE_EQ(dblPos, c.GetVertScrollBar().GetPos());
        EXPECT_TRUE(c.GetRect() == CZaraRect(100, 100, 200, 200));
        if (!bFullImage) {
            DIBSECTION ds = {};
            ASSERT_TRUE(::GetObject(hbmp, sizeof(ds), &ds) != 0);
            ASSERT_EQ(100, ds.dsBm.bmWidth);
            ASSERT_EQ(100, ds.dsBm.bmHeight);
            const DWORD* pBits = static_cast<const DWORD*>(ds.dsBm.bmBits);
            const int stride = ds.dsBm.bmWidthBytes / 4;
            auto row = [&](int y) { return ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y; };
            int nDiffering = 0;
            // The bitmap starts at the container's corner, so its pixel (x, y) is the view's (100
            // + x, 100 + y). The mask drops the top byte before comparing, and counting the
            // differences gives one failure message in place of up to 10000.
            for (int y = 0; y < 100; y++)
                for (int x = 0; x < 100; x++)
                    nDiffering += (pBits[row(y) * stride + x] & 0xFFFFFF) != view.At(100 + x, 100 + y) ? 1 : 0;
            EXPECT_EQ(0, nDiffering);
        }
        ::DeleteObject(hbmp);
    }
    // Drawn again, the view is unchanged.
    CCanvas after(200, 200);
    // Painted the same way on a fresh canvas, this catches changes that the getters above do not
    // show, such as objects left shifted by an export.
    after.Paint([&](CZaraGraphicsManager* pViewGM) {
        pViewGM->FillRectangle(CZaraRect(0, 0, 200, 200), CZaraBrush(CZaraColor(1.0, 1.0, 1.0)));
        c.OnDraw(pViewGM, c.GetRect());
    });
    int nChanged = 0;
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++)
            nChanged += after.At(x, y) != view.At(x, y) ? 1 : 0;
    EXPECT_EQ(0, nChanged);
}

// Fractions are cut toward zero, 99.9 to 99 and -35.5 to -35. Converting NaN or a double beyond an
// int's range is undefined in C++, so those inputs need results of their own. The lower limit is
// -INT_MAX, not INT_MIN, so the sign can be reversed without overflow.
TEST(VisualContainerTest, ABitmapSideIsTheTruncatedLengthHeldWithinAnInt)
{
    const double dblNaN = std::numeric_limits<double>::quiet_NaN();
    const double dblInf = std::numeric_limits<double>::infinity();
    const struct {
        double dblLength;
        int nSide;
    } cases[] = {
        {260.0, 260},
        {99.9, 99},
        {-35.5, -35},  // a rectangle upside down: a bitmap drawn top down
        {0.0, 0},
        {2147483647.0, INT_MAX},
        {3e9, INT_MAX},  // past what an int holds: as large as it can be
        {1e300, INT_MAX},
        {dblInf, INT_MAX},
        {-3e9, -INT_MAX},
        {-dblInf, -INT_MAX},
        {dblNaN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nSide, zara_visual::BitmapSide(c.dblLength)) << c.dblLength;

    // A content reaching past that asks for a bitmap no process gets: no
    // bitmap, and the container as it was.
    CZaraVisualContainer container;
    container.SetRect(CZaraRect(0, 0, 100, 100));
    CBox* pFar = new CBox(&container, CZaraRect(0, 3e9, 50, 3e9 + 50), RGB(0, 0, 255));
    container.EnableScrollBars(TRUE);
    // Makes sure the content really exceeds an int; otherwise the NULL expected below would say
    // nothing about oversized bitmaps.
    ASSERT_GT(container.GetContentExtent().cy, 2147483647.0);
    std::unique_ptr<CZaraGraphicsManager> pGM(CZaraGraphicsManager::CreateInstance(CZaraGraphicsManager::TYPE_GDI));
    EXPECT_EQ(NULL, container.RenderToBitmap(pGM.get(), TRUE));
    EXPECT_TRUE(container.GetRect() == CZaraRect(0, 0, 100, 100));
    EXPECT_TRUE(pFar->GetRect() == CZaraRect(0, 3e9, 50, 3e9 + 50));
    EXPECT_TRUE(pFar->m_layers.empty()) << "nothing drawn";
}

}  // namespace

}  // namespace visual_container_test_unit
