// The OLE documents, items and in-place frames the library's frames derive
// from: their class records, no item ever in place, and a container frame
// that leaves the container's window alone.
#include "ClassRecordCheck.h"
#include "COleClientItem.h"
#include "COleDocument.h"
#include "COleIPFrameWnd.h"
#include "FrameTestApp.h"
#include <gtest/gtest.h>

namespace {

TEST(OleFramesTest, ClassRecordsCreateAndNameEachClass)
{
    // Each row gives a class record, the name it should carry, the record of its base class and a
    // flag that differs between classes. COleClientItem and COleCntrFrameWnd are the two rows that
    // pass false.
    const ClassRecordCase cases[] = {
        {RUNTIME_CLASS(COleDocument), "COleDocument", RUNTIME_CLASS(CDocument), true},
        {RUNTIME_CLASS(COleClientItem), "COleClientItem", RUNTIME_CLASS(CCmdTarget), false},
        {RUNTIME_CLASS(COleIPFrameWnd), "COleIPFrameWnd", RUNTIME_CLASS(CFrameWnd), true},
        {RUNTIME_CLASS(COleDocIPFrameWnd), "COleDocIPFrameWnd", RUNTIME_CLASS(COleIPFrameWnd), true},
        {RUNTIME_CLASS(COleCntrFrameWnd), "COleCntrFrameWnd", RUNTIME_CLASS(CFrameWnd), false},
    };
    for (const ClassRecordCase& c : cases)
        ExpectClassRecord(c);
    COleIPFrameWnd frame;
    EXPECT_EQ(nullptr, frame.m_pMainFrame);
    EXPECT_EQ(nullptr, frame.m_pDocFrame);
    EXPECT_TRUE(frame.OnCreateControlBars(nullptr, nullptr));
}

TEST(OleFramesTest, NoItemIsEverActiveInPlace)
{
    COleDocument doc;
    // The lookup is tried with a real window and with null, and both must give no item.
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), L"view", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    EXPECT_EQ(nullptr, doc.GetInPlaceActiveItem(&view));
    EXPECT_EQ(nullptr, doc.GetInPlaceActiveItem(nullptr));
    COleClientItem item(&doc);
    EXPECT_EQ(&doc, item.GetDocument());
    EXPECT_FALSE(item.IsInPlaceActive());
    view.DestroyWindow();
}

TEST(OleFramesTest, ContainerFrameLeavesTheContainersWindowAlone)
{
    CWnd container;
    ASSERT_TRUE(container.CreateEx(0, AfxRegisterWndClass(0), L"container", WS_OVERLAPPEDWINDOW,
                                   CRect(0, 0, 200, 150), nullptr, 0));
    // Detach leaves the window alive with no CWnd bound to it, so the frame below can attach the
    // same handle.
    const HWND hwnd = container.Detach();
    COleIPFrameWnd inPlace;
    {
        // The inner block makes the frame's destructor run before the checks that follow. The
        // in-place frame is declared outside it and so outlives the frame that points to it.
        COleCntrFrameWnd frame(&inPlace);
        EXPECT_EQ(&inPlace, frame.m_pInPlaceFrame);
        ASSERT_TRUE(frame.Attach(hwnd));
        EXPECT_EQ(&frame, CWnd::FromHandlePermanent(hwnd));
    }
    // The destructor must drop the handle map entry without destroying the window, which is then
    // destroyed by hand.
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
    ::DestroyWindow(hwnd);
}

}  // namespace
