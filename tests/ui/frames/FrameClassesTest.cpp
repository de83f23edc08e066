// The frame classes the frame implementation recognises: their class
// records, and the detached MDI frame that keys go on to.

#include "CZaraMDIChildWnd.h"
#include "ClassRecordCheck.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraOleCntrFrameWnd.h"
#include "CZaraOleDocIPFrameWnd.h"
#include "CZaraOleIPFrameWnd.h"
#include "CZaraPopupWindow.h"
#include "CZaraPrintPreviewView.h"
#include "CZaraWindowsNavigator.h"
#include "FrameImplTestSupport.h"
#include "ZaraTabWindowIcon.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the class records of the frame classes, the lookup of a detached MDI frame and the tab
// icon function, on objects and windows made on the spot. The first test runs a table of records
// through ExpectClassRecord and then looks at the starting state of a few new objects. The second
// steers a minimised frame's keyboard answer through two static window handles of
// CZaraMDIFrameWnd, which outlive the test. The last calls the registered icon function on objects
// that have no window.
TEST(FrameClassesTest, ClassRecordsNameTheirClassesAndBases)
{
    const ClassRecordCase cases[] = {
        {RUNTIME_CLASS(CZaraMDIFrameWnd), "CZaraMDIFrameWnd", RUNTIME_CLASS(CMDIFrameWnd), true},
        {RUNTIME_CLASS(CZaraMDIChildWnd), "CZaraMDIChildWnd", RUNTIME_CLASS(CMDIChildWnd), true},
        {RUNTIME_CLASS(CZaraOleIPFrameWnd), "CZaraOleIPFrameWnd", RUNTIME_CLASS(COleIPFrameWnd), true},
        {RUNTIME_CLASS(CZaraOleDocIPFrameWnd), "CZaraOleDocIPFrameWnd", RUNTIME_CLASS(COleDocIPFrameWnd), true},
        {RUNTIME_CLASS(CZaraOleCntrFrameWnd), "CZaraOleCntrFrameWnd", RUNTIME_CLASS(COleCntrFrameWnd), false},
        {RUNTIME_CLASS(CZaraPrintPreviewView), "CZaraPrintPreviewView", RUNTIME_CLASS(CPreviewView), true},
        {RUNTIME_CLASS(CZaraPrintPreviewToolBar), "CZaraPrintPreviewToolBar", RUNTIME_CLASS(CZaraToolBar), false},
        {RUNTIME_CLASS(CZaraPopupWindow), "CZaraPopupWindow", RUNTIME_CLASS(CWnd), false},
        {RUNTIME_CLASS(CZaraPopupDlg), "CZaraPopupDlg", RUNTIME_CLASS(CZaraDialog), true},
        {RUNTIME_CLASS(CZaraWindowsNavigator), "CZaraWindowsNavigator", RUNTIME_CLASS(CZaraPopupDlg), true},
    };
    for (const ClassRecordCase& c : cases)
        ExpectClassRecord(c);
    // The in-place frames carry a frame implementation of their own.
    std::unique_ptr<CObject> pFrame(RUNTIME_CLASS(CZaraOleIPFrameWnd)->CreateObject());
    // Stops the test before a null pointer would be cast and read. No window is created for this
    // frame, so nothing deletes it but the unique_ptr, through CObject's virtual destructor.
    ASSERT_NE(pFrame, nullptr);
    CZaraOleIPFrameWnd* pOle = static_cast<CZaraOleIPFrameWnd*>(pFrame.get());
    EXPECT_EQ(&pOle->m_Impl, CZaraFrameImpl::FromFrame(pOle));
    EXPECT_EQ(pOle, pOle->m_dockManager.GetDockSiteFrameWnd());
    CZaraPrintPreviewView view;
    EXPECT_EQ(1u, view.m_nCurrentPage);
    CZaraPopupWindow popup;
    EXPECT_FALSE(popup.m_bIsCreating);
}

TEST(FrameClassesTest, MinimisedFrameLetsKeysGoOnToADetachedMDIFrame)
{
    CImplTestFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
    frame.ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(frame.IsIconic());
    // The same key is pressed again further down and then gets FALSE; between the two presses only
    // the recorded handle of a detached frame changes.
    EXPECT_TRUE(frame.m_impl.ProcessKeyboard('A'));

    auto* pDetached = new CZaraMDIFrameWnd;
    ASSERT_TRUE(pDetached->Create(nullptr, L"detached"));
    CImplTestFrame plain;
    ASSERT_TRUE(plain.Make(CRect(0, 0, 100, 100)));
    // Only an MDI frame of the library counts.
    CZaraMDIFrameWnd::m_hwndLastActiveDetached = plain.GetSafeHwnd();
    EXPECT_EQ(nullptr, CZaraFrameImpl::GetTearOffMDIFrame());
    CZaraMDIFrameWnd::m_hwndLastActiveDetached = pDetached->GetSafeHwnd();
    EXPECT_EQ(pDetached, CZaraFrameImpl::GetTearOffMDIFrame());
    EXPECT_FALSE(frame.m_impl.ProcessKeyboard('A'));
    // The one to re-activate comes first.
    CZaraMDIFrameWnd::m_hwndDetachedToReactivate = plain.GetSafeHwnd();
    // The last active handle still names a good MDI frame here, so null shows there is no falling
    // back to it once the other handle is set.
    EXPECT_EQ(nullptr, CZaraFrameImpl::GetTearOffMDIFrame());

    // Both statics are cleared while the windows still exist, so neither is left naming a
    // destroyed window.
    CZaraMDIFrameWnd::m_hwndDetachedToReactivate = nullptr;
    CZaraMDIFrameWnd::m_hwndLastActiveDetached = nullptr;
    pDetached->DestroyWindow();
    plain.DestroyWindow();
    frame.DestroyWindow();
}

// The menu of tabs asks the frames for a tab window's icon: an MDI child
// answers its own tab icon, any other window none.
class CTabIconChild : public CZaraMDIChildWnd {
public:
    // System icons loaded with a null instance are shared: a second LoadIcon gives the same
    // handle, which lets the test compare handles, and none has to be destroyed.
    HICON GetIconForTab() override { return ::LoadIcon(nullptr, IDI_QUESTION); }
};

TEST(FrameClassesTest, AnMDIChildGivesTheMenuOfTabsItsOwnTabIcon)
{
    const zara::TabWindowIconFn pfnIcon = zara::GetTabWindowIconFn();
    ASSERT_NE(nullptr, pfnIcon);
    CTabIconChild child;
    EXPECT_EQ(::LoadIcon(nullptr, IDI_QUESTION), pfnIcon(&child));
    CWnd other;
    EXPECT_EQ(nullptr, pfnIcon(&other));
}

}  // namespace
