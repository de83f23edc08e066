// The docking wrapper: a plain window or a bar inside a docking pane, sized
// with it, docking where the bar docks (anywhere for a plain window), made
// by a tab window for a detachable plain window, and its name kept in the
// registry.

#include "DockBarFrameSupport.h"
#include "DockingTestSupport.h"
#include "MainWindowFixture.h"

#include "CZaraDockingCBWrapper.h"
#include "CZaraRegistry.h"
#include "CZaraTabWnd.h"
#include "RegistryScratchKey.h"
#include "ScopedRestore.h"

namespace {

// Exercises the wrapper with real windows under one popup frame and judges it by what it answers:
// parentage, client size, allowed docking sides, tab lookups and registry round trips. SetUp makes
// the frame first because the helpers create their windows as its children, and a failed assertion
// there keeps the test body from running. The tests then wrap a window, either directly with
// SetWrappedWnd or through a tab window's AddTab, and compare both ends of the link.
class DockingWrapperTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_frame.Make(CRect(100, 100, 600, 450), WS_POPUP)); }
    // The ID becomes part of the registry key names, so two wrappers share one only where the
    // second must load what the first saved.
    BOOL MakeWrapper(CZaraDockingCBWrapper& wrapper, UINT nID)
    {
        return wrapper.Create(L"Wrapper", &m_frame, CRect(0, 0, 200, 150), TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT);
    }
    BOOL MakeEdit(CEdit& edit, CWnd* pParent, UINT nID)
    {
        return edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), pParent, nID);
    }

    // As a fixture member the frame outlives the wrappers and edits local to each test body.
    CTestMainFrame m_frame;
};

TEST_F(DockingWrapperTest, APlainWindowDocksAnywhereABarWhereItDocksAndBothFollowTheWrappersSize)
{
    CZaraDockingCBWrapper wrapper;
    ASSERT_TRUE(MakeWrapper(wrapper, 801));
    CEdit edit;
    ASSERT_TRUE(MakeEdit(edit, &m_frame, 901));
    EXPECT_TRUE(wrapper.SetWrappedWnd(&edit));
    EXPECT_EQ(&edit, wrapper.GetWrappedWnd());
    EXPECT_EQ(&wrapper, edit.GetParent());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_ANY), wrapper.GetEnabledAlignment());
    // Only the size changes. The edit was created 20 by 20, so filling the client area must come
    // from the wrapper resizing it.
    wrapper.SetWindowPos(nullptr, 0, 0, 260, 180, SWP_NOZORDER | SWP_NOMOVE);
    CRect rectClient;
    wrapper.GetClientRect(rectClient);
    CRect rectEdit;
    edit.GetWindowRect(rectEdit);
    // GetWindowRect answers in screen coordinates, while the client rectangle starts at 0, 0.
    wrapper.ScreenToClient(rectEdit);
    EXPECT_EQ(rectClient, rectEdit);

    CZaraDockingCBWrapper barWrapper;
    ASSERT_TRUE(MakeWrapper(barWrapper, 802));
    CTestBar bar;
    ASSERT_TRUE(bar.CreateIn(&m_frame, WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 30)));
    // The bar's style says top but docking is enabled for left and right, so the answer below
    // can't have come from the style.
    bar.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    bar.SetRestoredFromRegistry(TRUE);
    barWrapper.SetWrappedWnd(&bar);
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT), barWrapper.GetEnabledAlignment());
    EXPECT_TRUE(barWrapper.IsRestoredFromRegistry());
    EXPECT_EQ(bar.GetStoredRect(), barWrapper.GetStoredRect());
}

// Each wrapper has its own default sides: narrowing one wrapper's leaves a
// new wrapper docking anywhere.
TEST_F(DockingWrapperTest, EachWrapperKeepsItsOwnDefaultAlignment)
{
    CZaraDockingCBWrapper narrowed;
    ASSERT_TRUE(MakeWrapper(narrowed, 801));
    const ScopedValue<DWORD> alignment(narrowed.m_dwDefaultAlignment, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    // Made after the first wrapper was narrowed, so a default shared between wrappers would show
    // up here as left.
    CZaraDockingCBWrapper other;
    ASSERT_TRUE(MakeWrapper(other, 802));
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_ANY), other.m_dwDefaultAlignment);

    CEdit first;
    ASSERT_TRUE(MakeEdit(first, &m_frame, 901));
    CEdit second;
    ASSERT_TRUE(MakeEdit(second, &m_frame, 902));
    narrowed.SetWrappedWnd(&first);
    other.SetWrappedWnd(&second);
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), narrowed.GetEnabledAlignment());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_ANY), other.GetEnabledAlignment());
}

TEST_F(DockingWrapperTest, ATabWindowWrapsADetachablePlainWindowOnlyWhenAsked)
{
    CZaraTabWnd tabs;
    ASSERT_TRUE(tabs.Create(CZaraTabWnd::STYLE_3D, CRect(0, 0, 300, 200), &m_frame, 101));
    tabs.EnableWrapDetachableWnd(TRUE);
    CEdit first;
    ASSERT_TRUE(MakeEdit(first, &tabs, 901));
    CEdit second;
    ASSERT_TRUE(MakeEdit(second, &tabs, 902));
    CEdit third;
    ASSERT_TRUE(MakeEdit(third, &tabs, 903));
    tabs.AddTab(&first, L"First", (UINT)-1, TRUE);
    tabs.AddTab(&second, L"Second", (UINT)-1, FALSE);
    // The switch counts at the moment of AddTab: the first tab stays wrapped, and the third,
    // though detachable, goes in as it is.
    tabs.EnableWrapDetachableWnd(FALSE);
    tabs.AddTab(&third, L"Third", (UINT)-1, TRUE);
    ASSERT_EQ(3, tabs.GetTabsNum());
    // The cast gives null for a window of another class, which the assertion catches before the
    // pointer is used.
    CZaraDockingCBWrapper* pWrapper = DYNAMIC_DOWNCAST(CZaraDockingCBWrapper, tabs.GetStoredTabWnd(0));
    ASSERT_NE(nullptr, pWrapper) << "a detachable plain window is wrapped";
    EXPECT_EQ(&first, pWrapper->GetWrappedWnd());
    EXPECT_EQ(pWrapper, first.GetParent());
    EXPECT_EQ(&tabs, pWrapper->GetParent());
    // The wrapper takes over the control ID of the edit it wraps.
    EXPECT_EQ(901, pWrapper->GetDlgCtrlID());
    EXPECT_EQ(0, pWrapper->GetCaptionHeight()) << "no caption inside a tab";
    EXPECT_TRUE(tabs.IsTabDetachable(0));
    EXPECT_EQ(&second, tabs.GetStoredTabWnd(1)) << "not detachable: stored as given";
    EXPECT_EQ(&third, tabs.GetStoredTabWnd(2)) << "wrapping off";
    // The tabs answer with the user's windows, wrapped or not.
    const struct {
        int iTab;
        CWnd* pWnd;
    } kTabs[] = {{0, &first}, {1, &second}, {2, &third}};
    for (const auto& t : kTabs) {
        EXPECT_EQ(t.pWnd, tabs.GetTabWnd(t.iTab)) << t.iTab;
        EXPECT_EQ(t.iTab, tabs.GetTabFromHwnd(t.pWnd->GetSafeHwnd())) << t.iTab;
    }
    // Tab 0 is thus found by two handles, the edit's and the wrapper's.
    EXPECT_EQ(0, tabs.GetTabFromHwnd(pWrapper->GetSafeHwnd())) << "the wrapper's own handle";
    // The wrapper object survives this call, so the test destroys its window and deletes it once
    // the tabs have let go.
    tabs.RemoveAllTabs();
    pWrapper->DestroyWindow();
    delete pWrapper;
    tabs.DestroyWindow();
}

TEST_F(DockingWrapperTest, TheNameIsKeptWithThePanesValues)
{
    RegistryScratchKey key;
    // With the trailing backslash the bar's key names join on as subkeys of the scratch key, where
    // the checks below look.
    const CString strProfile = key.Path() + L"\\";
    CZaraDockingCBWrapper wrapper;
    ASSERT_TRUE(MakeWrapper(wrapper, 801));
    wrapper.SetWindowText(L"Output");
    EXPECT_TRUE(wrapper.SaveState(strProfile));
    EXPECT_TRUE(RegistryScratchKey::KeyExists(key.Sub(L"DARODockingCBWrapper-801")));
    EXPECT_TRUE(RegistryScratchKey::KeyExists(key.Sub(L"DAROControlBar-801")));

    CZaraDockingCBWrapper loaded;
    // The same ID as the saved wrapper leads to the same keys. This one starts out titled Wrapper,
    // so reading Output proves the load.
    ASSERT_TRUE(MakeWrapper(loaded, 801));
    EXPECT_TRUE(loaded.LoadState(strProfile));
    CString strText;
    loaded.GetWindowText(strText);
    EXPECT_EQ(CString(L"Output"), strText);

    // An empty stored name leaves the text; a missing key loads nothing.
    {
        CZaraRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(key.Sub(L"DARODockingCBWrapper-801")));
        // Only the name is overwritten; the pane's own key stays, so the next load still succeeds.
        ASSERT_TRUE(reg.Write(L"BarName", CString()));
    }
    loaded.SetWindowText(L"Kept");
    EXPECT_TRUE(loaded.LoadState(strProfile));
    loaded.GetWindowText(strText);
    EXPECT_EQ(CString(L"Kept"), strText);
    // The save passed no second argument, so nothing is stored for 5.
    EXPECT_FALSE(loaded.LoadState(strProfile, 5));
}

}  // namespace
