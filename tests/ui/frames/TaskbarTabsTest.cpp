// Tabbed MDI children as taskbar tabs: the proxy windows registered with
// the shell (through a fake of the shell's taskbar object and of DWM), their
// order, text and clip, the previews drawn for the taskbar, and what the
// taskbar's clicks, commands and close requests do.

#include "CZaraGlobalData.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMDITabProxyWnd.h"
#include "CZaraTabWnd.h"
#include "MessagePump.h"
#include "ZaraTabMessages.h"

#include <gtest/gtest.h>

#include <afxext.h>
#include <richedit.h>
#include <shobjidl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One logged call to the shell or to DWM. The fakes append these through Note, and the tests read
// them back by strName, so a name spelt differently in a fake and a test simply never matches.
// Fields a call has no use for keep null or zero.
struct ShellCall {
    std::string strName;
    HWND hwnd;
    HWND hwndOther;  // the MDI frame, or the tab to insert before
    UINT nValue;     // tab properties, a DWM attribute
    // TRUE when the call passed no rectangle, which tells a removed clip (null pointer) apart from
    // a clip that is merely empty; rect alone is all zeros in both cases.
    BOOL bNoRect;
    CRect rect;
};

// The shell's taskbar object: every call is noted and succeeds.
class CFakeTaskbar : public ITaskbarList4 {
public:
    // The log in call order, shared by the taskbar methods and the DWM functions below, so a test
    // can check the order across both. Tests clear it just before the step they look at.
    std::vector<ShellCall> m_calls;
    // Copies the rectangle by value, because the caller's RECT need only live as long as the call
    // itself.
    void Note(const char* pszName, HWND hwnd, HWND hwndOther = nullptr, UINT nValue = 0, const RECT* pRect = nullptr)
    {
        const CRect rect = pRect != nullptr ? CRect(*pRect) : CRect();
        m_calls.push_back({pszName, hwnd, hwndOther, nValue, pRect == nullptr, rect});
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const ShellCall& call : m_calls)
            names.push_back(call.strName);
        return names;
    }
    // Searches from the newest entry back and gives null when the name was never logged. The
    // result points into m_calls, so clearing the log or logging another call can leave it
    // dangling: read it before the next step that may reach the fakes.
    const ShellCall* Last(const char* pszName) const
    {
        for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
            if (it->strName == pszName)
                return &*it;
        return nullptr;
    }

    // Answers any interface id with the same pointer. That works because the taskbar interfaces
    // derive from one another in a single line, from IUnknown up to ITaskbarList4.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override
    {
        *ppv = static_cast<ITaskbarList4*>(this);
        return S_OK;
    }
    // The counts are constants: the object is a member of the fixture, so a Release must not
    // delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE HrInit() override { return S_OK; }
    // The methods that return S_OK without Note leave no trace in the log, so the call sequences
    // checked below consist only of the calls that are noted.
    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, WINBOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetProgressValue(HWND, ULONGLONG, ULONGLONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetProgressState(HWND, TBPFLAG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RegisterTab(HWND hwndTab, HWND hwndMDI) override
    {
        Note("RegisterTab", hwndTab, hwndMDI);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnregisterTab(HWND hwndTab) override
    {
        Note("UnregisterTab", hwndTab);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTabOrder(HWND hwndTab, HWND hwndInsertBefore) override
    {
        Note("SetTabOrder", hwndTab, hwndInsertBefore);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTabActive(HWND hwndTab, HWND hwndMDI, DWORD) override
    {
        Note("SetTabActive", hwndTab, hwndMDI);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override { return S_OK; }
    // A null prcClip is how the clip is taken away; it is logged with bNoRect TRUE.
    HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND hwnd, RECT* prcClip) override
    {
        Note("SetThumbnailClip", hwnd, nullptr, 0, prcClip);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTabProperties(HWND hwndTab, STPFLAG stpFlags) override
    {
        Note("SetTabProperties", hwndTab, nullptr, static_cast<UINT>(stpFlags));
        return S_OK;
    }
};

// The DWM entry points are plain function pointers with no room for a context, so their fakes find
// the log through this pointer. It is valid only between SetUp and TearDown; a fake called outside
// that span would dereference null.
CFakeTaskbar* g_pTaskbar = nullptr;

// Logs which attribute was set but not the value given for it.
HRESULT WINAPI FakeSetWindowAttribute(HWND hwnd, DWORD dwAttribute, LPCVOID, DWORD)
{
    g_pTaskbar->Note("DwmSetWindowAttribute", hwnd, nullptr, dwAttribute);
    return S_OK;
}
HRESULT WINAPI FakeInvalidateIconicBitmaps(HWND hwnd)
{
    g_pTaskbar->Note("DwmInvalidateIconicBitmaps", hwnd);
    return S_OK;
}
// The bitmap is not kept; its size is logged as a rectangle from the origin, so a 40 by 20 bitmap
// gives (0, 0, 40, 20). Should GetObject fail, bm stays zeroed and the rectangle is empty.
HRESULT WINAPI FakeSetIconicThumbnail(HWND hwnd, HBITMAP hbmp, DWORD)
{
    BITMAP bm = {};
    ::GetObject(hbmp, sizeof(bm), &bm);
    g_pTaskbar->Note("DwmSetIconicThumbnail", hwnd, nullptr, 0, CRect(0, 0, bm.bmWidth, bm.bmHeight));
    return S_OK;
}

// A view that fills itself with one colour, or answers the preview
// request itself with another at the bitmap size.
class CColourView : public CView {
public:
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(rect);
        pDC->FillSolidRect(rect, RGB(200, 0, 0));
    }
    // FALSE lets the request fall through to CView, so the picture has to come from OnDraw (red);
    // TRUE makes the view paint it itself (green). The colour found in the bitmap therefore tells
    // which path was taken.
    BOOL m_bOwnPreview = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The request carries the target DC in wParam and a TaskbarPreviewRequest in lParam. The
        // view fills the whole of sizeBitmap, sets bNoScale because the picture already has its
        // final size, and returns 1 to say the request was answered.
        if (message == CZaraMDITabProxyWnd::ZARA_ON_PREPARE_TASKBAR_PREVIEW && m_bOwnPreview) {
            auto* pRequest = reinterpret_cast<TaskbarPreviewRequest*>(lParam);
            CRect rect(CPoint(0, 0), pRequest->sizeBitmap);
            ::SetBkColor(reinterpret_cast<HDC>(wParam), RGB(0, 150, 0));
            ::ExtTextOutW(reinterpret_cast<HDC>(wParam), 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
            pRequest->bNoScale = TRUE;
            return 1;
        }
        return CView::WindowProc(message, wParam, lParam);
    }
    // CView::PostNcDestroy deletes the view. This one is a member of CTaskbarChild and was not
    // allocated on its own, so that delete must not run.
    void PostNcDestroy() override {}
};

// A scrolled view drawn for the preview through its own drawing code.
class CScrolledColourView : public CScrollView {
public:
    // Fills the full 2000 by 2000 area that the test sets as scroll size, so a pixel taken
    // anywhere in the document has this colour.
    void OnDraw(CDC* pDC) override { pDC->FillSolidRect(0, 0, 2000, 2000, RGB(0, 0, 180)); }

protected:
    void PostNcDestroy() override {}
};

class CTaskbarChild : public CZaraMDIChildWnd {
public:
    // With m_bNoIcon set, the child reports no icon, which is how a test gets the fallback to the
    // frame's icon.
    HICON GetIconForTab() override { return m_bNoIcon ? nullptr : CZaraMDIChildWnd::GetIconForTab(); }
    BOOL m_bNoIcon = FALSE;
    CColourView m_view;
    // Needs the child's window to exist already, since its client area sizes the view.
    // AFX_IDW_PANE_FIRST is the id MFC gives a frame's main view.
    BOOL MakeView()
    {
        CRect rect;
        GetClientRect(rect);
        return m_view.Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, rect, this, AFX_IDW_PANE_FIRST);
    }
};

class CTaskbarFrame : public CZaraMDIFrameWnd {
public:
    // Can be called again on the same object once its window is destroyed, because the empty
    // PostNcDestroy below leaves the object intact. dwTitleStyle takes the FWS_ title bits, which
    // belong in the style at creation.
    BOOL Make(DWORD dwTitleStyle = 0)
    {
        return Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE | dwTitleStyle, CRect(0, 0, 600, 450));
    }
    CTaskbarChild* AddChild(LPCTSTR lpszTitle, BOOL bTabbed = TRUE)
    {
        auto* pChild = new CTaskbarChild;
        // WS_SYSMENU is what separates the two kinds of child here: without it the child counts as
        // tabbed and gets a taskbar tab, with it the child is an ordinary MDI window. For bTabbed
        // FALSE the mask is ~0 and the style is left whole.
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | (WS_OVERLAPPEDWINDOW & ~(bTabbed ? WS_SYSMENU : 0));
        // There is no delete after a failed Create: MFC frame windows delete themselves in
        // PostNcDestroy, which MFC also calls when creation fails.
        if (!pChild->Create(nullptr, lpszTitle, dwStyle, CRect(10, 10, 250, 200), this))
            return nullptr;
        return pChild;
    }
    std::vector<UINT> m_sysCommands;

protected:
    // System commands are recorded and go no further, so SC_MAXIMIZE or SC_MINIMIZE sent by a test
    // never changes the real window. It also means that a state change requested from this frame
    // through WM_SYSCOMMAND has no effect in these tests.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND) {
            m_sysCommands.push_back(static_cast<UINT>(wParam));
            return 0;
        }
        return CZaraMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
    // The frames here are fixture members or locals, so MFC's delete on destruction must not run.
    void PostNcDestroy() override {}
};

class TaskbarTabsTest : public ::testing::Test {
protected:
    // Saves each global before replacing it. The fakes are in place before a test makes its frame,
    // so calls made while windows are being created are logged too.
    void SetUp() override
    {
        g_pTaskbar = &m_taskbar;
        m_bSavedWin7 = g_globalData.m_bIsWin7OrLater;
        m_pSavedList = g_globalData.m_pTaskbarList;
        m_pfnSavedAttribute = g_globalData.m_pfDwmSetWindowAttribute;
        m_pfnSavedInvalidate = g_globalData.m_pfDwmInvalidateIconicBitmaps;
        m_pfnSavedThumbnail = g_globalData.m_pfDwmSetIconicThumbnail;
        g_globalData.m_bIsWin7OrLater = TRUE;
        g_globalData.m_pTaskbarList = &m_taskbar;
        g_globalData.m_pfDwmSetWindowAttribute = FakeSetWindowAttribute;
        g_globalData.m_pfDwmInvalidateIconicBitmaps = FakeInvalidateIconicBitmaps;
        g_globalData.m_pfDwmSetIconicThumbnail = FakeSetIconicThumbnail;
    }
    // The order matters: the frame goes first and the queue is drained while the fakes and
    // g_pTaskbar are still set, so calls made during destruction land in the log and not in the
    // real shell or a null pointer. A test that has already destroyed its frame leaves a null
    // handle, and that step is skipped.
    void TearDown() override
    {
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
        test_pump::DispatchWaiting();
        g_globalData.m_bIsWin7OrLater = m_bSavedWin7;
        g_globalData.m_pTaskbarList = m_pSavedList;
        g_globalData.m_pfDwmSetWindowAttribute = m_pfnSavedAttribute;
        g_globalData.m_pfDwmInvalidateIconicBitmaps = m_pfnSavedInvalidate;
        g_globalData.m_pfDwmSetIconicThumbnail = m_pfnSavedThumbnail;
        g_pTaskbar = nullptr;
    }
    // The proxy window's current handle, or null without one. Unregistering the tab can destroy
    // that window, so a test that needs the old handle stores it beforehand.
    static HWND Proxy(CZaraMDIChildWnd* pChild) { return pChild->m_wndTaskbarTab.GetSafeHwnd(); }

    // Declared before m_frame because members are destroyed in reverse order: the fake has to
    // outlive the frame that may still call it.
    CFakeTaskbar m_taskbar;
    CTaskbarFrame m_frame;
    BOOL m_bSavedWin7 = FALSE;
    ITaskbarList3* m_pSavedList = nullptr;
    ZARA_DWMSETWINDOWATTRIBUTE m_pfnSavedAttribute = nullptr;
    ZARA_DWMINVALIDATEICONICBITMAPS m_pfnSavedInvalidate = nullptr;
    ZARA_DWMSETICONICTHUMBNAIL m_pfnSavedThumbnail = nullptr;
};

TEST_F(TaskbarTabsTest, OnlyATabbedChildHasATaskbarTabAndTheLastOneTakesTheClip)
{
    ASSERT_TRUE(m_frame.Make());
    CTaskbarChild* pChild = m_frame.AddChild(L"Report1", FALSE);
    ASSERT_NE(nullptr, pChild);
    EXPECT_FALSE(pChild->HasTaskbarTab());
    EXPECT_EQ(nullptr, m_taskbar.Last("RegisterTab"));

    m_taskbar.m_calls.clear();
    // Only the style bit is changed and no registration is called: the child has to notice the
    // change of WS_SYSMENU itself.
    pChild->ModifyStyle(WS_SYSMENU, 0);
    ASSERT_TRUE(pChild->HasTaskbarTab());
    const HWND hwndProxy = Proxy(pChild);
    // A hidden top-level tool window far off screen.
    EXPECT_EQ(nullptr, ::GetParent(hwndProxy));
    EXPECT_FALSE(::IsWindowVisible(hwndProxy));
    EXPECT_NE(0, ::GetWindowLongW(hwndProxy, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    CRect rectProxy;
    ::GetWindowRect(hwndProxy, rectProxy);
    EXPECT_EQ(CPoint(-32000, -32000), rectProxy.TopLeft());
    // The order of the first five calls is fixed: the tab is registered with its frame, then
    // placed, then given its two DWM attributes and its properties.
    const std::vector<std::string> expected = {"RegisterTab", "SetTabOrder", "DwmSetWindowAttribute",
                                               "DwmSetWindowAttribute", "SetTabProperties"};
    std::vector<std::string> names = m_taskbar.Names();
    // Later calls are allowed, so the list is cut to the expected length: seven names become five.
    // With only three, the min leaves three and the comparison fails, where a plain resize would
    // pad with empty strings.
    names.resize(std::min(names.size(), expected.size()));
    EXPECT_EQ(expected, names);
    // Guards the indexing below, since a failed EXPECT_EQ does not stop the test.
    ASSERT_GE(m_taskbar.m_calls.size(), expected.size());
    EXPECT_EQ(m_frame.GetSafeHwnd(), m_taskbar.m_calls[0].hwndOther);
    // A null window to insert before means the end of the list, the only place for a frame's first
    // tab.
    EXPECT_EQ(nullptr, m_taskbar.m_calls[1].hwndOther);
    EXPECT_EQ(10u, m_taskbar.m_calls[2].nValue);
    EXPECT_EQ(7u, m_taskbar.m_calls[3].nValue);
    EXPECT_EQ(0x0Au, m_taskbar.m_calls[4].nValue);
    EXPECT_EQ(1, m_frame.CountTaskbarTabs());

    // A second tabbed child; unregistering one keeps the frame's clip.
    CTaskbarChild* pOther = m_frame.AddChild(L"Report2");
    ASSERT_TRUE(pOther != nullptr && pOther->HasTaskbarTab());
    m_taskbar.m_calls.clear();
    // Putting WS_SYSMENU back makes the child an ordinary window again and unregisters its tab.
    // The other tab remains, so the frame's clip must not be touched yet.
    pOther->ModifyStyle(0, WS_SYSMENU);
    EXPECT_FALSE(pOther->HasTaskbarTab());
    EXPECT_NE(nullptr, m_taskbar.Last("UnregisterTab"));
    EXPECT_EQ(nullptr, m_taskbar.Last("SetThumbnailClip"));
    // The last one removes it.
    m_taskbar.m_calls.clear();
    pChild->ModifyStyle(0, WS_SYSMENU);
    EXPECT_FALSE(::IsWindow(hwndProxy));
    const ShellCall* pClip = m_taskbar.Last("SetThumbnailClip");
    ASSERT_NE(nullptr, pClip);
    EXPECT_EQ(m_frame.GetSafeHwnd(), pClip->hwnd);
    // The last tab has gone, so the clip is removed from the frame with a null rectangle.
    EXPECT_TRUE(pClip->bNoRect);
}

TEST_F(TaskbarTabsTest, ATabTakesItsPlaceBeforeTheNextChildInTabOrder)
{
    ASSERT_TRUE(m_frame.Make());
    m_frame.EnableTabGroups(TRUE, CZaraMDITabSettings());
    for (LPCTSTR psz : {L"A", L"B", L"C"})
        ASSERT_NE(nullptr, m_frame.AddChild(psz));
    m_frame.m_clientArea.RefreshGroups(TRUE);
    // The children in tab order.
    ASSERT_EQ(1, m_frame.m_clientArea.GetGroups().GetCount());
    CZaraTabWnd* pGroup = m_frame.m_clientArea.GetGroups().GetHead();
    ASSERT_EQ(3, pGroup->GetTabsNum());
    // The children are read back from the group and not taken from the AddChild calls, so the test
    // does not depend on where the group inserts new tabs.
    auto* pA = static_cast<CZaraMDIChildWnd*>(pGroup->GetTabWnd(0));
    auto* pB = static_cast<CZaraMDIChildWnd*>(pGroup->GetTabWnd(1));
    auto* pC = static_cast<CZaraMDIChildWnd*>(pGroup->GetTabWnd(2));
    EXPECT_EQ(pC, m_frame.m_clientArea.GetNextTaskbarChild(pB));
    EXPECT_EQ(nullptr, m_frame.m_clientArea.GetNextTaskbarChild(pC));

    // B's tab again: before C's proxy; C's: at the end.
    pB->UnregisterTaskbarTab(TRUE);
    EXPECT_EQ(pC, m_frame.m_clientArea.GetNextTaskbarChild(pA));
    m_taskbar.m_calls.clear();
    // With null passed, the child looks up its own neighbour: B finds C and is inserted before C's
    // proxy. C has nothing after it, so its insert-before window is null.
    pB->RegisterTaskbarTab(nullptr);
    const ShellCall* pOrder = m_taskbar.Last("SetTabOrder");
    ASSERT_NE(nullptr, pOrder);
    EXPECT_EQ(Proxy(pB), pOrder->hwnd);
    EXPECT_EQ(Proxy(pC), pOrder->hwndOther);
    pC->UnregisterTaskbarTab(TRUE);
    pC->RegisterTaskbarTab(nullptr);
    EXPECT_EQ(nullptr, m_taskbar.Last("SetTabOrder")->hwndOther);
}

TEST_F(TaskbarTabsTest, NoTabBeforeWindows7)
{
    ASSERT_TRUE(m_frame.Make());
    // Switched off after the frame is made but before the child, so the child's creation is what
    // has to respect the flag.
    g_globalData.m_bIsWin7OrLater = FALSE;
    CTaskbarChild* pChild = m_frame.AddChild(L"Old");
    ASSERT_NE(nullptr, pChild);
    EXPECT_FALSE(pChild->HasTaskbarTab());
    EXPECT_FALSE(pChild->InvalidateTaskbarPreview());
    g_globalData.m_bIsWin7OrLater = TRUE;
    // The same child answers differently once the flag is back, so the flag is read at the time of
    // the call and not remembered from creation.
    EXPECT_TRUE(pChild->IsTaskbarTabsEnabled());
}

TEST_F(TaskbarTabsTest, TheProxyTextFollowsTheFramesTitleOrder)
{
    struct Case {
        DWORD dwTitleStyle;
        DWORD dwRemoved;
        const wchar_t* pszExpected;
    };
    // MFC adds the prefix mark to a frame that adds to its title.
    const Case cases[] = {
        {FWS_ADDTOTITLE, 0, L"Report1 - Main"},
        {FWS_ADDTOTITLE, FWS_PREFIXTITLE, L"Main - Report1"},
        {0, FWS_PREFIXTITLE, L"Report1"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_frame.Make(c.dwTitleStyle));
        // Removed before the child is added, so its tab already sees the final style. In the
        // second case this leaves FWS_ADDTOTITLE alone and the frame's title comes first; in the
        // third, without FWS_ADDTOTITLE, only the child's title is shown.
        m_frame.ModifyStyle(c.dwRemoved, 0);
        CTaskbarChild* pChild = m_frame.AddChild(L"draft");
        ASSERT_TRUE(pChild != nullptr && pChild->HasTaskbarTab());
        // The tab was registered while the title was still "draft", so the proxy must pick up a
        // later change and not just the text at creation.
        pChild->SetWindowText(L"Report1");
        CString strProxy;
        pChild->m_wndTaskbarTab.GetWindowText(strProxy);
        EXPECT_EQ(CString(c.pszExpected), strProxy) << CStringA(strProxy).GetString();
        // The next case makes the same frame object anew, which needs the old window gone and its
        // posted messages used up.
        m_frame.DestroyWindow();
        test_pump::DispatchWaiting();
    }
}

TEST_F(TaskbarTabsTest, TheActiveChildClipsTheFramesThumbnailWhenItsPreviewIsRenewed)
{
    ASSERT_TRUE(m_frame.Make());
    CTaskbarChild* pChild = m_frame.AddChild(L"Clip");
    ASSERT_NE(nullptr, pChild);
    m_frame.MDIActivate(pChild);
    m_taskbar.m_calls.clear();
    ASSERT_TRUE(pChild->InvalidateTaskbarPreview());
    const ShellCall* pClip = m_taskbar.Last("SetThumbnailClip");
    ASSERT_NE(nullptr, pClip);
    ASSERT_FALSE(pClip->bNoRect);
    CRect rectExpected;
    pChild->GetWindowRect(rectExpected);
    // The clip is given in the frame's client coordinates, while GetWindowRect returns screen
    // coordinates.
    m_frame.ScreenToClient(rectExpected);
    EXPECT_EQ(rectExpected, pClip->rect);
    EXPECT_EQ(Proxy(pChild), m_taskbar.Last("DwmInvalidateIconicBitmaps")->hwnd);
    // Without the clip switch the frame's thumbnail is whole.
    pChild->SetTaskbarThumbnailClipEnabled(FALSE);
    pChild->InvalidateTaskbarPreview();
    EXPECT_TRUE(m_taskbar.Last("SetThumbnailClip")->bNoRect);
    // A child that is not the active one clips nothing.
    CTaskbarChild* pOther = m_frame.AddChild(L"Other");
    m_frame.MDIActivate(pOther);
    // The frame has one thumbnail, so an inactive child's clip is refused; otherwise it would cut
    // the picture down to the wrong child.
    EXPECT_FALSE(pChild->SetTaskbarThumbnailClip(CRect(1, 1, 5, 5)));
}

TEST_F(TaskbarTabsTest, PreviewSizesKeepTheWindowsProportions)
{
    struct Case {
        int cx, cy;
        CSize sizeWindow;
        CSize sizeExpected;
    };
    // The tighter side decides. A 400 by 200 window in 200 by 200 is halved to 200 by 100; a 150
    // by 300 window in 300 by 100 is limited by its height and becomes 50 by 100. The tiny case
    // shows that the result can exceed the box: 2 by 2 is asked for and 5 by 2 comes back, so
    // callers must not rely on it fitting.
    const Case cases[] = {
        {200, 200, CSize(400, 200), CSize(200, 100)},
        {2, 2, CSize(400, 200), CSize(5, 2)},
        {300, 100, CSize(150, 300), CSize(50, 100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sizeExpected, CZaraMDITabProxyWnd::CalcPreviewSize(c.cx, c.cy, c.sizeWindow))
            << c.cx << "x" << c.cy;
}

// The colour of a pixel of a 32-bit bitmap and its alpha.
COLORREF PixelOf(HBITMAP hbmp, int x, int y, BYTE* pAlpha)
{
    DIBSECTION ds = {};
    // GetObject fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns a
    // smaller size. CLR_NONE is then returned and *pAlpha is left as it was.
    if (::GetObject(hbmp, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == nullptr)
        return CLR_NONE;
    const int nHeight = ds.dsBm.bmHeight;
    // Bottom-up unless the height was given negative.
    const int nRow = ds.dsBmih.biHeight > 0 ? nHeight - 1 - y : y;
    // The index counts in whole pixels, which holds only for 32 bits per pixel, where rows have no
    // padding.
    const DWORD dw = static_cast<const DWORD*>(ds.dsBm.bmBits)[nRow * ds.dsBm.bmWidth + x];
    *pAlpha = static_cast<BYTE>(dw >> 24);
    // A 32-bit DIB pixel reads as 0xAARRGGBB, while COLORREF has red in the low byte, so the
    // channels are swapped over: 0xFFC80000 gives alpha 255 and RGB(200, 0, 0).
    return RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
}

TEST_F(TaskbarTabsTest, ThePreviewIsTheViewsPictureOpaqueAndScaled)
{
    ASSERT_TRUE(m_frame.Make());
    CTaskbarChild* pChild = m_frame.AddChild(L"Picture");
    ASSERT_TRUE(pChild != nullptr && pChild->MakeView());
    EXPECT_EQ(&pChild->m_view, pChild->GetTaskbarPreviewWnd());
    CRect rectView;
    pChild->m_view.GetWindowRect(rectView);
    // Half the view's size forces real scaling, so both the size calculation and the stretched
    // picture are checked.
    HBITMAP hbmp = pChild->m_wndTaskbarTab.CreatePreviewBitmap(rectView.Width() / 2, rectView.Height() / 2, TRUE);
    ASSERT_NE(nullptr, hbmp);
    BITMAP bm = {};
    ::GetObject(hbmp, sizeof(bm), &bm);
    const CSize sizeExpected = CZaraMDITabProxyWnd::CalcPreviewSize(rectView.Width() / 2, rectView.Height() / 2,
                                                                    rectView.Size());
    EXPECT_EQ(sizeExpected, CSize(bm.bmWidth, bm.bmHeight));
    BYTE nAlpha = 0;
    // Taken from the middle, away from the edges, where the view's border or the scaling could
    // alter the colour.
    EXPECT_EQ(RGB(200, 0, 0), PixelOf(hbmp, bm.bmWidth / 2, bm.bmHeight / 2, &nAlpha));
    // GDI drawing generally leaves the alpha byte of a 32-bit bitmap at zero, which would show as
    // transparent, so the alpha has to be made opaque separately.
    EXPECT_EQ(255, nAlpha);
    ::DeleteObject(hbmp);

    // A view that draws its own finished preview is copied unscaled.
    pChild->m_view.m_bOwnPreview = TRUE;
    hbmp = pChild->m_wndTaskbarTab.CreatePreviewBitmap(60, 60, TRUE);
    ASSERT_NE(nullptr, hbmp);
    EXPECT_EQ(RGB(0, 150, 0), PixelOf(hbmp, 2, 2, &nAlpha));
    EXPECT_EQ(255, nAlpha);
    ::DeleteObject(hbmp);

    // The taskbar's request: the thumbnail goes to DWM at the size asked.
    m_taskbar.m_calls.clear();
    // The low word of lParam is the greatest height and the high word the greatest width, so this
    // asks for at most 80 wide and 40 high. The checks are upper limits because keeping the
    // proportions can make one side shorter.
    pChild->m_wndTaskbarTab.SendMessage(0x0323, 0, MAKELPARAM(40, 80));
    const ShellCall* pThumb = m_taskbar.Last("DwmSetIconicThumbnail");
    ASSERT_NE(nullptr, pThumb);
    EXPECT_LE(pThumb->rect.Width(), 80);
    EXPECT_LE(pThumb->rect.Height(), 40);
}

TEST_F(TaskbarTabsTest, TheTaskbarsCommandsReachTheChildAndItsFrame)
{
    ASSERT_TRUE(m_frame.Make());
    CTaskbarChild* pFirst = m_frame.AddChild(L"First");
    CTaskbarChild* pSecond = m_frame.AddChild(L"Second");
    ASSERT_TRUE(pFirst && pSecond);
    m_frame.MDIActivate(pSecond);
    // A system command other than minimise brings the child forward first.
    pFirst->m_wndTaskbarTab.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_EQ(pFirst, m_frame.MDIGetActive());
    ASSERT_EQ(1u, m_frame.m_sysCommands.size());
    EXPECT_EQ(static_cast<UINT>(SC_MAXIMIZE), m_frame.m_sysCommands[0]);
    // Minimising is the exception: the second child is not brought forward, yet the command still
    // reaches the frame, as the count of two shows.
    pSecond->m_wndTaskbarTab.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(pFirst, m_frame.MDIGetActive());
    EXPECT_EQ(2u, m_frame.m_sysCommands.size());

    // Closing from the taskbar: not while a modal dialog disables the frame.
    const HWND hwndSecond = pSecond->GetSafeHwnd();
    m_frame.EnableWindow(FALSE);
    pSecond->m_wndTaskbarTab.SendMessage(WM_CLOSE);
    // Draining the queue gives a close that was merely postponed the chance to happen, so the
    // child's survival means the request was refused.
    test_pump::DispatchWaiting();
    EXPECT_TRUE(::IsWindow(hwndSecond));
    m_frame.EnableWindow(TRUE);
    pSecond->m_wndTaskbarTab.SendMessage(WM_CLOSE);
    test_pump::DispatchWaiting();
    EXPECT_FALSE(::IsWindow(hwndSecond));
}

TEST_F(TaskbarTabsTest, ActivatingFromTheTaskbarRestoresAMinimisedFrame)
{
    ASSERT_TRUE(m_frame.Make());
    CTaskbarChild* pChild = m_frame.AddChild(L"Back");
    ASSERT_NE(nullptr, pChild);
    // Uses ShowWindow because the test frame swallows WM_SYSCOMMAND, so SC_MINIMIZE would do
    // nothing here.
    m_frame.ShowWindow(SW_MINIMIZE);
    test_pump::DispatchWaiting();
    ASSERT_TRUE(m_frame.IsIconic());
    pChild->ActivateFromTaskbar();
    EXPECT_FALSE(m_frame.IsIconic());
    MSG msg;
    // The message is posted, not sent, so it is still in the queue. PM_NOREMOVE leaves it there
    // for the pump at the end of the test to deliver.
    ASSERT_TRUE(::PeekMessageW(&msg, m_frame.GetSafeHwnd(), CZaraMDIFrameWnd::ZARA_ON_AFTER_TASKBAR_ACTIVATE,
                               CZaraMDIFrameWnd::ZARA_ON_AFTER_TASKBAR_ACTIVATE, PM_NOREMOVE));
    EXPECT_EQ(static_cast<WPARAM>(TRUE), msg.wParam);
    // A click on the tab (button released) activates too; MA_ACTIVATE always.
    EXPECT_EQ(MA_ACTIVATE, pChild->OnTaskbarTabMouseActivate(nullptr, HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(MA_ACTIVATE, pChild->OnTaskbarTabMouseActivate(nullptr, HTCLIENT, WM_LBUTTONUP));
    test_pump::DispatchWaiting();
}

TEST_F(TaskbarTabsTest, AChildMovingToAnotherFrameTakesItsTabAlong)
{
    ASSERT_TRUE(m_frame.Make());
    CTaskbarFrame other;
    ASSERT_TRUE(other.Make());
    m_frame.EnableTabGroups(TRUE, CZaraMDITabSettings());
    other.EnableTabGroups(TRUE, CZaraMDITabSettings());
    CTaskbarChild* pMoving = m_frame.AddChild(L"Moving");
    ASSERT_NE(nullptr, m_frame.AddChild(L"Staying"));
    ASSERT_TRUE(pMoving != nullptr && pMoving->HasTaskbarTab());
    // Stored before the move, since the child may have a different proxy window afterwards and the
    // unregistering is logged under the old one.
    const HWND hwndOldProxy = Proxy(pMoving);
    m_taskbar.m_calls.clear();
    ASSERT_TRUE(other.AdoptChild(pMoving));
    ASSERT_TRUE(pMoving->HasTaskbarTab());
    // Other children come and go meanwhile: the moving one's calls.
    const ShellCall* pUnregister = nullptr;
    const ShellCall* pRegister = nullptr;
    // Last would return whichever child was logged last, so the log is searched for the moving
    // child's handles. The stored pointers stay valid only as long as nothing more is logged.
    for (const ShellCall& call : m_taskbar.m_calls) {
        if (call.strName == "UnregisterTab" && call.hwnd == hwndOldProxy)
            pUnregister = &call;
        if (call.strName == "RegisterTab" && call.hwnd == Proxy(pMoving))
            pRegister = &call;
    }
    EXPECT_NE(nullptr, pUnregister);
    ASSERT_NE(nullptr, pRegister);
    EXPECT_EQ(other.GetSafeHwnd(), pRegister->hwndOther);
    EXPECT_EQ(1, other.CountTaskbarTabs());
    // Destroyed while the fakes are still installed and before the local object goes out of scope.
    other.DestroyWindow();
}

}  // namespace

// Detached frame classes that give no frame: one is no MDI frame at all, the
// other's window cannot be made.
class CTearOffNoFrame : public CObject {
    // Gives the class a runtime class that can create objects, which m_pDetachedFrameClass needs.
    // The object created from this one is a CObject but no MDI frame.
    DECLARE_DYNCREATE(CTearOffNoFrame)
};
IMPLEMENT_DYNCREATE(CTearOffNoFrame, CObject)

class CTearOffUnmadeFrame : public CZaraMDIFrameWnd {
    DECLARE_DYNCREATE(CTearOffUnmadeFrame)
public:
    // Returning FALSE makes MFC give up before a window exists, so the frame object is created but
    // its creation as a window fails.
    BOOL PreCreateWindow(CREATESTRUCT& /*cs*/) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(CTearOffUnmadeFrame, CZaraMDIFrameWnd)

namespace {

// Handles in tab order, so comparing two such lists checks both which children are in the group
// and where each one stands.
std::vector<HWND> GroupTabWindows(CZaraTabWnd* pGroup)
{
    std::vector<HWND> windows;
    for (int i = 0; i < pGroup->GetTabsNum(); ++i)
        windows.push_back(pGroup->GetTabWnd(i)->GetSafeHwnd());
    return windows;
}

TEST_F(TaskbarTabsTest, AChildWhoseDetachedFrameCannotBeMadeKeepsItsTabs)
{
    ASSERT_TRUE(m_frame.Make());
    m_frame.EnableTabGroups(TRUE, CZaraMDITabSettings());
    CTaskbarChild* pFirst = m_frame.AddChild(L"First");
    CTaskbarChild* pSecond = m_frame.AddChild(L"Second");
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
    // Puts the children into their group; m_pGroup is read only after this.
    m_frame.m_clientArea.RefreshGroups(FALSE);
    CZaraTabWnd* pGroup = pFirst->m_pGroup;
    ASSERT_NE(nullptr, pGroup);
    const std::vector<HWND> expectedTabs = GroupTabWindows(pGroup);
    ASSERT_EQ(2u, expectedTabs.size());
    ASSERT_TRUE(std::find(expectedTabs.begin(), expectedTabs.end(), pFirst->GetSafeHwnd()) != expectedTabs.end());
    ASSERT_TRUE(pFirst->HasTaskbarTab());
    const HWND hwndProxy = Proxy(pFirst);

    struct UnmadeCase {
        const char* pszName;
        CRuntimeClass* pClass;
    };
    const UnmadeCase cases[] = {
        {"no MDI frame", RUNTIME_CLASS(CTearOffNoFrame)},
        {"window not made", RUNTIME_CLASS(CTearOffUnmadeFrame)},
    };
    // Both cases use the same child, so the first failed attempt has to leave it fit for a second
    // one.
    for (const UnmadeCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_frame.m_pDetachedFrameClass = c.pClass;
        m_taskbar.m_calls.clear();
        EXPECT_EQ(nullptr, m_frame.TearOffChild(pFirst, CRect(60, 70, 360, 330)));
        // The child stays where it was: its group, its place, its taskbar tab.
        EXPECT_EQ(&m_frame, pFirst->GetParentFrame());
        EXPECT_EQ(pGroup, pFirst->m_pGroup);
        EXPECT_EQ(expectedTabs, GroupTabWindows(pGroup));
        EXPECT_TRUE(pFirst->HasTaskbarTab());
        EXPECT_EQ(hwndProxy, Proxy(pFirst));
        // Checked in the log as well, because a tab that was unregistered and then registered
        // again would still pass HasTaskbarTab.
        EXPECT_EQ(nullptr, m_taskbar.Last("UnregisterTab"));
    }
    m_frame.m_pDetachedFrameClass = nullptr;
}

TEST_F(TaskbarTabsTest, GroupsKeepTheTaskbarInTabOrderWithTheTabIcons)
{
    ASSERT_TRUE(m_frame.Make());
    const HICON hFrameIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    m_frame.SetIcon(hFrameIcon, FALSE);
    CZaraMDITabSettings settings;
    settings.bTabIcons = TRUE;
    m_frame.EnableTabGroups(TRUE, settings);
    for (LPCTSTR psz : {L"A", L"B"})
        ASSERT_NE(nullptr, m_frame.AddChild(psz));
    m_frame.m_clientArea.RefreshGroups(TRUE);
    ASSERT_EQ(1, m_frame.m_clientArea.GetGroups().GetCount());
    CZaraTabWnd* pGroup = m_frame.m_clientArea.GetGroups().GetHead();
    ASSERT_EQ(2, pGroup->GetTabsNum());
    auto* pFirst = static_cast<CTaskbarChild*>(pGroup->GetTabWnd(0));
    auto* pSecond = static_cast<CTaskbarChild*>(pGroup->GetTabWnd(1));
    // A child without a tab icon shows the frame's on its taskbar tab.
    const HICON hWarning = ::LoadIconW(nullptr, IDI_WARNING);
    pFirst->SetIcon(hWarning, FALSE);
    pSecond->m_bNoIcon = TRUE;
    // The icons were changed after the tabs were registered; this refresh is what carries them
    // over to the proxies.
    m_frame.m_clientArea.RefreshGroups(FALSE);
    EXPECT_EQ(reinterpret_cast<LRESULT>(hWarning), pFirst->m_wndTaskbarTab.SendMessage(WM_GETICON, ICON_SMALL, 0));
    EXPECT_EQ(reinterpret_cast<LRESULT>(hFrameIcon),
              pSecond->m_wndTaskbarTab.SendMessage(WM_GETICON, ICON_SMALL, 0));

    // Fitting the group's children puts their tabs in order again.
    m_taskbar.m_calls.clear();
    m_frame.m_clientArea.FitGroupChildren(pGroup);
    std::vector<std::pair<HWND, HWND>> orders;
    for (const ShellCall& call : m_taskbar.m_calls)
        if (call.strName == "SetTabOrder")
            orders.emplace_back(call.hwnd, call.hwndOther);
    // Each tab is placed before its right-hand neighbour, and the last one at the end with a null
    // handle.
    const std::vector<std::pair<HWND, HWND>> expected = {{Proxy(pFirst), Proxy(pSecond)}, {Proxy(pSecond), nullptr}};
    EXPECT_EQ(expected, orders);

    // A tab made active is placed before the next one.
    m_taskbar.m_calls.clear();
    // The group whose active tab changed travels in lParam. The handler returns 1 when it has
    // dealt with the taskbar, and 0 once the Windows 7 flag is off, as checked below.
    EXPECT_EQ(1, m_frame.m_clientArea.SendMessage(ZARA_ONCHANGE_ACTIVE_TAB, 0, reinterpret_cast<LPARAM>(pGroup)));
    ASSERT_NE(nullptr, m_taskbar.Last("SetTabOrder"));
    EXPECT_EQ(Proxy(pSecond), m_taskbar.Last("SetTabOrder")->hwndOther);
    g_globalData.m_bIsWin7OrLater = FALSE;
    EXPECT_EQ(0, m_frame.m_clientArea.SendMessage(ZARA_ONCHANGE_ACTIVE_TAB, 0, reinterpret_cast<LPARAM>(pGroup)));
}

TEST_F(TaskbarTabsTest, AScrollViewIsDrawnByItsOwnDrawingCode)
{
    ASSERT_TRUE(m_frame.Make());
    CTaskbarChild* pChild = m_frame.AddChild(L"Scrolled");
    ASSERT_NE(nullptr, pChild);
    CScrolledColourView view;
    CRect rectClient;
    pChild->GetClientRect(rectClient);
    ASSERT_TRUE(view.Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, rectClient, pChild, AFX_IDW_PANE_FIRST));
    // MFC's scroll view needs its mapping mode and sizes before it can prepare a DC, so this has
    // to come before the preview is drawn.
    view.SetScrollSizes(MM_TEXT, CSize(2000, 2000));
    HBITMAP hbmp = pChild->m_wndTaskbarTab.CreatePreviewBitmap(100, 100, TRUE);
    ASSERT_NE(nullptr, hbmp);
    BITMAP bm = {};
    ::GetObject(hbmp, sizeof(bm), &bm);
    BYTE nAlpha = 0;
    EXPECT_EQ(RGB(0, 0, 180), PixelOf(hbmp, bm.bmWidth / 2, bm.bmHeight / 2, &nAlpha));
    EXPECT_EQ(255, nAlpha);
    ::DeleteObject(hbmp);
    // The view lives on the stack, so its window is destroyed here, before the object ends and
    // while its parent still exists.
    view.DestroyWindow();
}

// A rich-edit view that notes the layouts asked of it and, in place of the
// text, paints the target rectangle black (the system's rich edit here does
// not render ranges).
class CRangeRichEditView : public CRichEditView {
public:
    // Copies of the structures passed in, since the caller's own need not outlive the message.
    // Their hdc is only good for comparing afterwards, not for drawing.
    std::vector<FORMATRANGE> ranges;
    int nReleases = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == EM_FORMATRANGE) {
            // EM_FORMATRANGE with a null lParam asks the control to free what it cached for
            // formatting, so it is counted apart from the layouts.
            if (lParam == 0) {
                ++nReleases;
                return 0;
            }
            const FORMATRANGE& range = *reinterpret_cast<const FORMATRANGE*>(lParam);
            ranges.push_back(range);
            CDC* pDC = CDC::FromHandle(range.hdc);
            const int nDpiX = pDC->GetDeviceCaps(LOGPIXELSX), nDpiY = pDC->GetDeviceCaps(LOGPIXELSY);
            // rc is in twips, 1440 to the inch, and is turned into pixels of the target DC: at 96
            // dpi, 150 twips become 10 pixels. The 20 by 20 square marks the rectangle's top left
            // corner.
            pDC->FillSolidRect(::MulDiv(range.rc.left, nDpiX, 1440), ::MulDiv(range.rc.top, nDpiY, 1440), 20, 20,
                               RGB(0, 0, 0));
            // Reports the start position back, as if no text had been laid out.
            return range.chrg.cpMin;
        }
        return CRichEditView::WindowProc(message, wParam, lParam);
    }

protected:
    void PostNcDestroy() override {}  // made on the stack here
};

// A rich-edit view's preview is its text, laid out in its formatting
// rectangle (in twips) from the first line shown, into the preview's DC.
TEST_F(TaskbarTabsTest, ARichEditViewIsLaidOutFromItsFirstVisibleLine)
{
    ASSERT_TRUE(m_frame.Make());
    CTaskbarChild* pChild = m_frame.AddChild(L"Text");
    ASSERT_NE(nullptr, pChild);
    CRangeRichEditView view;
    CRect rectClient;
    pChild->GetClientRect(rectClient);
    ASSERT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rectClient, pChild, AFX_IDW_PANE_FIRST));
    CString strText;
    for (int i = 0; i < 60; i++)
        strText += L"Line of the document\r\n";
    view.SetWindowText(strText);
    view.SendMessage(EM_LINESCROLL, 0, 20);
    // Read back because the control decides how far it really scrolls. It must be above zero, or a
    // layout starting at the first character would pass by chance.
    const LRESULT nFirstLine = view.SendMessage(EM_GETFIRSTVISIBLELINE);
    ASSERT_GT(nFirstLine, 0);
    CRect rectFormat;
    view.SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rectFormat));

    CRect rectView;
    view.GetWindowRect(rectView);
    // Asked for at the view's full size so that nothing is scaled and positions in the view can be
    // used directly as pixels of the bitmap.
    HBITMAP hbmp = pChild->m_wndTaskbarTab.CreatePreviewBitmap(rectView.Width(), rectView.Height(), TRUE);
    ASSERT_NE(nullptr, hbmp);
    ASSERT_EQ(1u, view.ranges.size());
    const FORMATRANGE& range = view.ranges[0];
    EXPECT_EQ(range.hdc, range.hdcTarget);
    // The layout has to start at the character index where the first visible line begins; -1 as
    // the end means up to the end of the text.
    EXPECT_EQ(view.SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nFirstLine)), range.chrg.cpMin);
    EXPECT_EQ(-1, range.chrg.cpMax);
    HDC hdcScreen = ::GetDC(nullptr);
    const int nDpiX = ::GetDeviceCaps(hdcScreen, LOGPIXELSX), nDpiY = ::GetDeviceCaps(hdcScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hdcScreen);
    // EM_GETRECT gives pixels and the layout wants twips, so each side is converted with the
    // screen's resolution for its axis: 10 pixels at 96 dpi are 150 twips.
    EXPECT_EQ(CRect(::MulDiv(rectFormat.left, 1440, nDpiX), ::MulDiv(rectFormat.top, 1440, nDpiY),
                    ::MulDiv(rectFormat.right, 1440, nDpiX), ::MulDiv(rectFormat.bottom, 1440, nDpiY)),
              CRect(range.rc));
    EXPECT_EQ(CRect(range.rc), CRect(range.rcPage));
    EXPECT_EQ(1, view.nReleases) << "the control's cached layout is dropped";
    BYTE nAlpha = 0;
    // Five pixels in from the corner falls inside the 20 by 20 square painted by the view, so
    // black here shows that the rectangle arrived at the right place in the preview's DC.
    EXPECT_EQ(RGB(0, 0, 0), PixelOf(hbmp, rectFormat.left + 5, rectFormat.top + 5, &nAlpha))
        << "drawn into the preview";
    EXPECT_EQ(255, nAlpha);
    ::DeleteObject(hbmp);
    view.DestroyWindow();
}

}  // namespace
