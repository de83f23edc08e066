// Window-host visual objects: a grid and an edit hosted over their
// rectangles in the owner window, following scrolling and scale, a shorter
// single-line edit, the prompt from the object's name, the picture drawn
// in edit mode, and the container's creation hook for other classes.

#include <gtest/gtest.h>

#include <memory>

#include "CZaraEditVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridVisualObject.h"
#include "CZaraVisualContainer.h"
#include "VisualTestCanvas.h"

namespace {

// A window class the container's hook can make.
class CPlainHostedWnd : public CWnd {
    // Gives the class a runtime description, so RUNTIME_CLASS(CPlainHostedWnd) can be handed to a
    // host object, which then makes the window object without naming its type.
    DECLARE_DYNCREATE(CPlainHostedWnd)
};
IMPLEMENT_DYNCREATE(CPlainHostedWnd, CWnd)

// Creates hosted windows of any class as plain edits when asked to.
class CHostingContainer : public CZaraVisualContainer {
public:
    // Counts refused requests as well as accepted ones. A refusal returns before Create runs, so
    // pWnd is left without a window handle.
    BOOL CreateHostedWnd(CZaraWndHostVisualObject*, CWnd* pWnd, const CRect& rect, UINT nID, CWnd* pParent) override
    {
        ++nRequests;
        return m_bAccept && pWnd->Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE, rect, pParent, nID);
    }
    int nRequests = 0;
    BOOL m_bAccept = TRUE;
};

class WndHostObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host must itself be visible: IsWindowVisible on a child also asks its parents, so a
        // hidden host would make the visibility checks of the edit mode test fail.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, 0));
        m_c.SetOwner(&m_host);
        m_c.SetRect(CZaraRect(0, 0, 400, 300));
    }
    void TearDown() override
    {
        // The objects go first, while their parent window still exists. Destroying the host first
        // would take the child windows away underneath them.
        m_c.RemoveAll();
        m_host.DestroyWindow();
    }
    // Turns a window's screen rectangle into client coordinates of its parent, the system in which
    // the tests give the object rectangles.
    static CRect WindowRectIn(CWnd* pWnd, CWnd* pParent)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        pParent->ScreenToClient(rect);
        return rect;
    }

    CWnd m_host;
    // Declared after m_host, so it is destructed before the window it was given as owner.
    CHostingContainer m_c;
};

}  // namespace

TEST_F(WndHostObjectTest, AGridFollowsItsObjectAndItsScale)
{
    CZaraGridVisualObject* pObject = new CZaraGridVisualObject;
    pObject->SetRect(CZaraRect(20, 30, 220, 130));
    m_c.Add(pObject);
    CZaraGridCtrl* pGrid = pObject->GetGridCtrl();
    ASSERT_TRUE(pGrid != NULL && pGrid->GetSafeHwnd() != NULL);
    EXPECT_EQ(CRect(20, 30, 220, 130), WindowRectIn(pGrid, &m_host));
    EXPECT_FALSE(pObject->GetTextFormat().GetFontFamily().IsEmpty()) << "the regular font's description";

    // Each edge moves by the offset: 20 - 5 = 15 and 30 - 10 = 20 for the top left corner, and the
    // size stays 200 by 100.
    pObject->SetScrollOffset(CZaraPoint(5, 10));
    EXPECT_EQ(CRect(15, 20, 215, 120), WindowRectIn(pGrid, &m_host)) << "moved by minus the scroll offset";

    pGrid->SetScaleRange(0.5, 4.0);  // the grid's own limits stop at 1 otherwise
    // The object takes two ratios but the grid has a single scale. From 1.5 across and 2.0 down
    // the grid ends at 2.0.
    pObject->SetScaleRatio(CZaraSize(1.5, 2.0));
    EXPECT_DOUBLE_EQ(2.0, pGrid->GetScale());
}

TEST_F(WndHostObjectTest, ASingleLineEditIsOnlyAsTallAsItsTextAndShowsItsNameAsPrompt)
{
    CZaraEditVisualObject* pObject = new CZaraEditVisualObject;
    pObject->SetName(L"Server name");
    pObject->SetText(L"");
    pObject->SetRect(CZaraRect(10, 10, 210, 110));
    m_c.Add(pObject);
    CZaraEdit* pEdit = pObject->GetEditCtrl();
    ASSERT_TRUE(pEdit != NULL && pEdit->GetSafeHwnd() != NULL);
    EXPECT_STREQ(L"Server name", pEdit->GetPrompt());
    pObject->UpdateWndPos();
    const CRect rect = WindowRectIn(pEdit, &m_host);
    EXPECT_EQ(10, rect.top);
    // The object is 100 high, so a smaller height shows that the window did not take the whole
    // rectangle. The exact height depends on the font, hence the inequality.
    EXPECT_LT(rect.Height(), 100) << "text height + 8";
    EXPECT_TRUE(pObject->GetRect() == CZaraRect(10, 10, 210, 110)) << "the object keeps its rectangle";

    // The window is live by now, so the new text has to reach it and is read back from the window,
    // not from the object.
    pObject->SetText(L"alpha");
    CString strText;
    pEdit->GetWindowText(strText);
    EXPECT_STREQ(L"alpha", strText);
}

TEST_F(WndHostObjectTest, EditModeHidesTheWindowAndDrawsItsPicture)
{
    CZaraEditVisualObject* pObject = new CZaraEditVisualObject;
    pObject->SetRect(CZaraRect(10, 10, 110, 60));
    // Only the background is given a colour; the other four arguments stay at -1. The background
    // is what the picture is recognised by further down.
    pObject->SetColors(RGB(0, 200, 0), (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1);
    m_c.Add(pObject);
    ASSERT_TRUE(pObject->GetHostedWnd() != NULL);
    CCanvas canvas(200, 100);
    // Outside edit mode drawing leaves the real window on show and takes no picture of it.
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_c.OnDraw(pGM, CZaraRect(0, 0, 200, 100)); });
    EXPECT_TRUE(pObject->GetHostedWnd()->IsWindowVisible());
    EXPECT_FALSE(pObject->HasSnapshot());

    m_c.SetEditMode(TRUE);
    // Wipes the canvas, so the green pixel checked below can come only from the draw in edit mode.
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_c.OnDraw(pGM, CZaraRect(0, 0, 200, 100)); });
    EXPECT_FALSE(pObject->GetHostedWnd()->IsWindowVisible());
    EXPECT_TRUE(pObject->HasSnapshot());
    // Green 200 is 0xC8 and sits in the middle byte, so the value reads the same in RGB and BGR
    // order. Row 15 is five pixels below the object's top, which hits even a window only as tall
    // as its text.
    EXPECT_EQ(0x00C800u, canvas.At(40, 15)) << "the picture of the green edit";
    EXPECT_EQ(0u, canvas.At(150, 80));

    m_c.SetEditMode(FALSE);
    // The check comes after a draw, so it holds whether the mode switch or the drawing brings the
    // window back.
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_c.OnDraw(pGM, CZaraRect(0, 0, 200, 100)); });
    EXPECT_TRUE(pObject->GetHostedWnd()->IsWindowVisible());
}

// An edit object's five colours are the edit's own (background, text,
// prompt, border, focused border), set before its window is made or on the
// live window, and leave the host's colours alone.
TEST_F(WndHostObjectTest, AnEditObjectsColoursAreTheEditsAndNotTheHosts)
{
    const COLORREF clrBack = RGB(0, 200, 0), clrText = RGB(1, 2, 3), clrPrompt = RGB(4, 5, 6),
                   clrBorder = RGB(7, 8, 9), clrFocused = RGB(10, 11, 12);
    // The first pass sets the colours before Add, the second on the window Add has made. Both must
    // end in the same state.
    for (const BOOL bLive : {FALSE, TRUE}) {
        SCOPED_TRACE(bLive);
        CZaraEditVisualObject* pObject = new CZaraEditVisualObject;
        pObject->SetRect(CZaraRect(10, 10, 110, 60));
        if (!bLive)
            pObject->SetColors(clrBack, clrText, clrPrompt, clrBorder, clrFocused);
        m_c.Add(pObject);
        ASSERT_TRUE(pObject->GetEditCtrl() != NULL);
        if (bLive)
            pObject->SetColors(clrBack, clrText, clrPrompt, clrBorder, clrFocused);

        const CZaraEditColors& colors = pObject->GetEditColors();
        EXPECT_EQ(clrBack, colors.clrBackground);
        EXPECT_EQ(clrText, colors.clrText);
        EXPECT_EQ(clrPrompt, colors.clrPrompt);
        EXPECT_EQ(clrBorder, colors.clrBorder);
        EXPECT_EQ(clrFocused, colors.clrBorderFocused);
        // The host's own colour slots must still hold -1, which shows that SetColors wrote to the
        // edit's set and not to these.
        for (int i = 0; i < CZaraWndHostVisualObject::CLR_COUNT; i++)
            EXPECT_EQ((COLORREF)-1, pObject->GetColor(i)) << i;

        // The edit itself is green: its picture in edit mode shows it.
        m_c.SetEditMode(TRUE);
        CCanvas canvas(200, 100);
        canvas.Paint([&](CZaraGraphicsManager* pGM) { m_c.OnDraw(pGM, CZaraRect(0, 0, 200, 100)); });
        EXPECT_EQ(0x00C800u, canvas.At(40, 15));
        // The container is shared by both passes, so it leaves edit mode and is emptied here;
        // otherwise the second object would be added in edit mode beside the first.
        m_c.SetEditMode(FALSE);
        m_c.RemoveAll();
    }
}

TEST_F(WndHostObjectTest, OtherClassesNeedTheContainersHook)
{
    CZaraWndHostVisualObject* pObject = new CZaraWndHostVisualObject(NULL, RUNTIME_CLASS(CPlainHostedWnd));
    pObject->SetRect(CZaraRect(0, 0, 50, 20));
    m_c.m_bAccept = FALSE;
    m_c.Add(pObject);
    // The hook has refused each request so far, and the object reports this as a null window
    // instead of a CWnd without a handle.
    EXPECT_EQ(NULL, pObject->GetHostedWnd()) << "refused: no window";
    EXPECT_GT(m_c.nRequests, 0);
    m_c.m_bAccept = TRUE;
    // Nothing but the flag has changed since the refusal, so this call itself has to ask the hook
    // again and create the window.
    CWnd* pWnd = pObject->GetHostedWnd();
    ASSERT_TRUE(pWnd != NULL && pWnd->GetSafeHwnd() != NULL);

    // Wrong classes make no window.
    CZaraGridVisualObject* pNotGrid = new CZaraGridVisualObject(NULL, RUNTIME_CLASS(CZaraEdit));
    // The hook would accept at this point, so a null grid comes from the class: an edit class
    // cannot serve as the grid of a grid object.
    pNotGrid->SetRect(CZaraRect(0, 30, 50, 50));
    m_c.Add(pNotGrid);
    EXPECT_EQ(NULL, pNotGrid->GetGridCtrl());
}

// An exported picture of the container shows its hosted windows where
// their objects lie.
TEST_F(WndHostObjectTest, AnExportShowsTheHostedWindows)
{
    CZaraEditVisualObject* pObject = new CZaraEditVisualObject;
    pObject->SetRect(CZaraRect(10, 10, 110, 60));
    pObject->SetColors(RGB(0, 200, 0), (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1);
    m_c.Add(pObject);
    ASSERT_TRUE(pObject->GetHostedWnd() != NULL && pObject->GetHostedWnd()->GetSafeHwnd() != NULL);
    std::unique_ptr<CZaraGraphicsManager> pGM(CZaraGraphicsManager::CreateInstance(CZaraGraphicsManager::TYPE_GDI));
    HBITMAP hbmp = m_c.RenderToBitmap(pGM.get());
    ASSERT_TRUE(hbmp != NULL);
    DIBSECTION ds = {};
    // The DIBSECTION form of the call yields both the address of the pixels and the header whose
    // height tells the row order.
    ASSERT_TRUE(::GetObject(hbmp, sizeof(ds), &ds) != 0);
    const DWORD* pBits = static_cast<const DWORD*>(ds.dsBm.bmBits);
    // Row length in pixels instead of bytes, at four bytes a pixel: a row of 1600 bytes steps by
    // 400.
    const int stride = ds.dsBm.bmWidthBytes / 4;
    auto at = [&](int x, int y) {
        // A positive height means the bottom row is stored first. With 300 rows, y = 15 is then
        // found in stored row 300 - 1 - 15 = 284.
        const int row = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y;
        // Drops the top byte, which carries no colour, so the comparison is on red, green and blue
        // alone.
        return pBits[row * stride + x] & 0xFFFFFF;
    };
    EXPECT_EQ(0x00C800u, at(40, 15)) << "the green edit";
    EXPECT_EQ(0xFFFFFFu, at(300, 200)) << "white behind";
    ::DeleteObject(hbmp);
}
