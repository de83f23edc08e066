// Binding objects to windows: permanent and temporary handle maps,
// subclassing, destruction by the object, relatives and styles.
#include "TestSupport.h"
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace window_lifetime_tests_unit {

using mfcwin_test::PumpUntil;

namespace {

// Checks how CWnd objects are tied to window handles, by creating real windows and asking the
// handle maps which object answers for them. Some windows are made through an object, others
// straight through the window API to stand for foreign ones, which the tests let go of before
// destroying them by handle. A recording subclass notes selected messages and the end of the
// window, so a test can tell whether traffic passed through the object. The later tests build
// small window trees to check frame lookup, descendant search, ownership, message broadcast,
// centring and hit testing.
class CCountingWnd : public CWnd {
public:
    // Optional counter owned by the test; it must outlive the window, and null means that nothing
    // is counted.
    int* pPostNcDestroy = nullptr;
    std::vector<UINT> seen;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recording just these two keeps creation and destruction traffic out of the exact counts
        // the tests compare. The message still goes on to the base, so its normal effect is kept.
        if (message == WM_APP || message == WM_SETTEXT)
            seen.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        if (pPostNcDestroy)
            ++*pPostNcDestroy;
    }
};

// Makes a top-level window without parent or owner. It lacks WS_VISIBLE, so it stays hidden, but
// it has the caption and borders that the CalcWindowRect check depends on.
BOOL CreatePopup(CWnd& wnd, LPCWSTR lpszName = L"w")
{
    return wnd.CreateEx(0, AfxRegisterWndClass(0), lpszName, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                        nullptr, nullptr);
}

TEST(WindowLifetime, TheObjectsDestructorDestroysALiveWindow)
{
    HWND hWnd;
    int nPost = 0;
    {
        // The class has no destructor of its own, so the window is destroyed from the CWnd part,
        // when virtual calls no longer reach the PostNcDestroy override. That is why nPost is not
        // compared here.
        CCountingWnd wnd;
        wnd.pPostNcDestroy = &nPost;
        ASSERT_TRUE(CreatePopup(wnd));
        hWnd = wnd.m_hWnd;
        EXPECT_TRUE(::IsWindow(hWnd));
    }
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(WindowLifetime, DestroyWindowDetachesAndCallsPostNcDestroy)
{
    CCountingWnd wnd;
    int nPost = 0;
    wnd.pPostNcDestroy = &nPost;
    ASSERT_TRUE(CreatePopup(wnd));
    // Copied first, because DestroyWindow leaves m_hWnd null and the map lookup below still needs
    // the value.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(nPost, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(WindowLifetime, TemporaryObjectsStandInForForeignWindowsUntilIdle)
{
    HWND hForeign = ::CreateWindowExW(0, L"STATIC", L"foreign", WS_POPUP, 0, 0, 10, 10, nullptr,
                                      nullptr, nullptr, nullptr);
    ASSERT_NE(hForeign, nullptr);
    CWnd* pTemp = CWnd::FromHandle(hForeign);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hForeign);
    EXPECT_EQ(CWnd::FromHandle(hForeign), pTemp);  // the same stand-in
    EXPECT_EQ(CWnd::FromHandlePermanent(hForeign), nullptr);
    // Frees the temporary objects by hand. pTemp dangles from here on, so the rest of the test
    // uses the handle alone.
    CWnd::DeleteTempMap();
    // Freeing the stand-in does not destroy the window.
    EXPECT_TRUE(::IsWindow(hForeign));
    ::DestroyWindow(hForeign);
}

TEST(WindowLifetime, SubclassingRoutesMessagesAndUnsubclassingGivesThemBack)
{
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    // Taken before subclassing replaces it, to prove later that UnsubclassWindow put the same
    // procedure back.
    WNDPROC pfnOriginal = (WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC);
    CCountingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
    ::SendMessageW(hWnd, WM_SETTEXT, 0, (LPARAM)L"through the object");
    wchar_t sz[64];
    ::GetWindowTextW(hWnd, sz, 64);
    EXPECT_STREQ(sz, L"through the object");  // the static's own procedure stored it
    // One entry: reading the text back sends WM_GETTEXT, which WindowProc does not record.
    EXPECT_EQ(wnd.seen, (std::vector<UINT>{WM_SETTEXT}));
    EXPECT_EQ(::SendMessageW(hWnd, WM_QUERYAFXWNDPROC, 0, 0), 1);

    EXPECT_EQ(wnd.UnsubclassWindow(), hWnd);
    EXPECT_EQ((WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC), pfnOriginal);
    ::SendMessageW(hWnd, WM_APP, 0, 0);
    // Still just the WM_SETTEXT from before. A size of 2 would mean that WM_APP had reached the
    // object after it let go of the window.
    EXPECT_EQ(wnd.seen.size(), 1u);
    ::DestroyWindow(hWnd);
}

TEST(WindowLifetime, AttachAndDetachDoNotTouchTheWindow)
{
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    {
        CWnd wnd;
        ASSERT_TRUE(wnd.Attach(hWnd));
        CWnd other;
        EXPECT_FALSE(other.Attach(hWnd));  // one object per window
        EXPECT_EQ(CWnd::FromHandle(hWnd), &wnd);
        // Detaching must come before the end of the scope, or the destructor of wnd would destroy
        // the window and the IsWindow check would fail.
        EXPECT_EQ(wnd.Detach(), hWnd);
    }
    EXPECT_TRUE(::IsWindow(hWnd));
    ::DestroyWindow(hWnd);
}

TEST(WindowLifetime, AWindowIsOneObjectUnderEitherExtensionOfItsHandle)
{
    using mfcwin_test::OtherExtension;
    CWnd wnd;
    ASSERT_TRUE(CreatePopup(wnd));
    const HWND hWnd = wnd.m_hWnd;
    // On 64-bit Windows the low 32 bits of a window handle are the significant ones, so the same
    // window can arrive with a different upper half. Both forms must lead to the same map entry.
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(OtherExtension(hWnd)));
    EXPECT_EQ(&wnd, CWnd::FromHandle(OtherExtension(hWnd)));
    CWnd other;
    EXPECT_FALSE(other.Attach(OtherExtension(hWnd))) << "one object per window";

    // A foreign window: one stand-in, holding the handle as Windows hands it out.
    HWND hForeign = ::CreateWindowExW(0, L"STATIC", L"foreign", WS_POPUP, 0, 0, 10, 10, nullptr,
                                      nullptr, nullptr, nullptr);
    ASSERT_NE(hForeign, nullptr);
    CWnd* pTemp = CWnd::FromHandle(OtherExtension(hForeign));
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp, CWnd::FromHandle(hForeign));
    EXPECT_EQ(hForeign, pTemp->m_hWnd);
    // pTemp is not used past this point; the permanent object below takes over the same window.
    CWnd::DeleteTempMap();

    // Subclassed under the other form, the window's messages still reach the object.
    CCountingWnd sub;
    ASSERT_TRUE(sub.SubclassWindow(OtherExtension(hForeign)));
    EXPECT_EQ(hForeign, sub.m_hWnd);
    EXPECT_EQ(&sub, CWnd::FromHandlePermanent(hForeign));
    ::SendMessageW(hForeign, WM_SETTEXT, 0, (LPARAM)L"through the object");
    EXPECT_EQ(sub.seen, (std::vector<UINT>{WM_SETTEXT}));
    EXPECT_EQ(hForeign, sub.UnsubclassWindow());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(OtherExtension(hForeign)));
    ::DestroyWindow(hForeign);
}

TEST(WindowLifetime, WrappersWorkFromAnotherThread)
{
    CWnd wnd;
    ASSERT_TRUE(CreatePopup(wnd, L"before"));
    // Shared with the worker without a lock: the worker writes text, and the test reads it after
    // the thread has ended.
    struct Args {
        CWnd* pWnd;
        CString text;
    } args{&wnd, CString()};
    CWinThread* pThread = AfxBeginThread(
        [](LPVOID p) -> UINT {
            auto* a = static_cast<Args*>(p);
            // Setting the text of another thread's window sends it a message and blocks until that
            // thread handles it. If the test simply waited for the worker without pumping, both
            // would wait on each other.
            a->pWnd->SetWindowText(L"from the worker");
            a->pWnd->GetWindowText(a->text);
            // The lookup runs on the worker, so exit code 0 means the permanent map also answers
            // for a window made by another thread.
            return CWnd::FromHandlePermanent(a->pWnd->m_hWnd) == a->pWnd ? 0 : 1;
        },
        &args, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    // The window's thread must pump for the cross-thread messages.
    ASSERT_TRUE(PumpUntil([&] { return ::WaitForSingleObject(pThread->m_hThread, 0) == WAIT_OBJECT_0; }));
    // 9 is neither of the worker's two results, so a failed query stands out.
    DWORD dwExit = 9;
    ::GetExitCodeThread(pThread->m_hThread, &dwExit);
    EXPECT_EQ(dwExit, 0u);
    EXPECT_EQ(args.text, L"from the worker");
    delete pThread;
}

class CFrameLike : public CWnd {
public:
    // Lets a plain CWnd count as a frame in the parent searches, without building a real frame
    // window.
    BOOL IsFrameWnd() const override { return TRUE; }
};

TEST(WindowRelatives, FramesDescendantsAndStyles)
{
    CFrameLike frame;
    ASSERT_TRUE(CreatePopup(frame));
    CFrameLike inner;
    ASSERT_TRUE(inner.CreateEx(0, AfxRegisterWndClass(0), L"inner", WS_CHILD | WS_VISIBLE,
                               CRect(0, 0, 100, 50), &frame, 10));
    // Declared after its ancestors and so destroyed before them, which lets each object take down
    // its own window.
    CWnd leaf;
    ASSERT_TRUE(leaf.CreateEx(0, L"BUTTON", L"leaf", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20),
                              &inner, 20));
    // The search stops at the nearest frame, inner, while the top-level one goes on to frame. The
    // comparison goes through void* because CFrameLike does not derive from the frame type these
    // methods return.
    EXPECT_EQ((void*)leaf.GetParentFrame(), (void*)&inner);
    EXPECT_EQ((void*)leaf.GetTopLevelFrame(), (void*)&frame);
    EXPECT_EQ(leaf.GetTopLevelParent(), &frame);
    EXPECT_EQ(frame.GetDescendantWindow(20), &leaf);
    EXPECT_EQ(frame.GetDlgItem(20), nullptr);  // not a direct child

    EXPECT_TRUE(leaf.ModifyStyle(0, BS_CHECKBOX, SWP_FRAMECHANGED));
    EXPECT_EQ(leaf.GetStyle() & BS_TYPEMASK, (DWORD)BS_CHECKBOX);
    // BS_CHECKBOX is already set by the call above, so the style stays the same and the result is
    // FALSE.
    EXPECT_FALSE(leaf.ModifyStyle(0, BS_CHECKBOX));  // nothing changed
    EXPECT_TRUE(frame.ModifyStyleEx(0, WS_EX_TOOLWINDOW));
    EXPECT_TRUE(frame.GetExStyle() & WS_EX_TOOLWINDOW);

    CRect rcClient(0, 0, 100, 80), rcWindow = rcClient;
    frame.CalcWindowRect(&rcWindow);
    EXPECT_GT(rcWindow.Height(), rcClient.Height());  // caption and borders
    frame.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// An owner set on a child is where its commands go; the child keeps its
// parent. Without one the owner is the parent (the window system's owner
// for a popup).
// Which window the descendant search finds first: the first child with
// the id (a deeper match inside it before it), else each child's subtree
// in Z order; with bOnlyPerm, windows without an object of their own are
// passed over. Windows are made in row order, so siblings stand in Z order
// as listed.
TEST(WindowRelatives, DescendantSearchFindsTheSameWindowFirst)
{
    struct Node {
        const char* pszName;
        // An index into the handles made so far, so a parent's row must come before the rows of
        // its children.
        int iParent;  // row of the parent; -1: the root
        int nID;
        bool bPermanent;
    };
    struct Case {
        const char* pszName;
        std::vector<Node> nodes;
        int nID;
        BOOL bOnlyPerm;
        const char* pszFound;  // nullptr: none
    };
    // Take the case that finds x11 for id 9. Neither x (1) nor y (3) matches directly, so x's
    // subtree is searched first; x1 (2) does not match, but its child x11 does, before y1 is
    // reached. In the case that finds nothing, t matches id 6 but has no object. Its subtree holds
    // no match, and the search then looks inside u without asking u itself, although u has the id.
    const Case cases[] = {
        {"a direct child without children", {{"a", -1, 7, true}, {"b", -1, 8, true}}, 8, FALSE, "b"},
        {"a deeper match inside the matching child first",
         {{"a", -1, 7, true}, {"a1", 0, 5, true}, {"a2", 0, 7, true}}, 7, FALSE, "a2"},
        {"the matching child when nothing inside it matches",
         {{"a", -1, 7, true}, {"a1", 0, 5, true}}, 7, FALSE, "a"},
        {"the direct child before a match deeper in an earlier sibling",
         {{"x", -1, 5, true}, {"x1", 0, 9, true}, {"z", -1, 9, true}}, 9, FALSE, "z"},
        {"the first of two matching children",
         {{"p", -1, 4, true}, {"q", -1, 4, true}}, 4, FALSE, "p"},
        {"without a direct match, the earlier sibling's subtree first",
         {{"x", -1, 1, true}, {"x1", 0, 2, true}, {"x11", 1, 9, true}, {"y", -1, 3, true}, {"y1", 3, 9, true}},
         9, FALSE, "x11"},
        {"inside a subtree, its own direct child before deeper ones",
         {{"x", -1, 1, true}, {"x1", 0, 2, true}, {"x11", 1, 9, true}, {"x2", 0, 9, true}}, 9, FALSE, "x2"},
        {"a window without an object answers when any object will do",
         {{"t", -1, 6, false}, {"u", -1, 3, true}, {"u1", 1, 6, true}}, 6, FALSE, "t"},
        {"only objects of their own: the temporary child is passed over",
         {{"t", -1, 6, false}, {"u", -1, 3, true}, {"u1", 1, 6, true}}, 6, TRUE, "u1"},
        {"only objects of their own: past a temporary match, a later sibling itself is not asked",
         {{"t", -1, 6, false}, {"t1", 0, 2, true}, {"u", -1, 6, true}}, 6, TRUE, nullptr},
        {"only objects of their own: past a temporary match, into a later sibling",
         {{"t", -1, 6, false}, {"t1", 0, 2, true}, {"u", -1, 3, true}, {"u1", 2, 6, true}}, 6, TRUE, "u1"},
        {"no window with the id", {{"a", -1, 7, true}, {"a1", 0, 5, true}}, 9, FALSE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CWnd root;
        ASSERT_TRUE(CreatePopup(root));
        std::vector<std::unique_ptr<CWnd>> objects;
        std::vector<HWND> hwnds;
        for (const Node& node : c.nodes) {
            const HWND hParent = node.iParent < 0 ? root.GetSafeHwnd() : hwnds[node.iParent];
            const std::wstring name(node.pszName, node.pszName + std::strlen(node.pszName));
            if (node.bPermanent) {
                objects.push_back(std::make_unique<CWnd>());
                // FromHandle also serves a parent row that has no object, such as t above t1: it
                // supplies a temporary one.
                ASSERT_TRUE(objects.back()->CreateEx(0, AfxRegisterWndClass(0), name.c_str(), WS_CHILD,
                                                     CRect(0, 0, 10, 10), CWnd::FromHandle(hParent), node.nID));
                hwnds.push_back(objects.back()->GetSafeHwnd());
            } else {
                hwnds.push_back(::CreateWindowExW(0, L"STATIC", name.c_str(), WS_CHILD, 0, 0, 10, 10, hParent,
                                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(node.nID)), nullptr,
                                                  nullptr));
                ASSERT_NE(nullptr, hwnds.back());
            }
        }
        // The result is compared by window text, not by object, since a row without an object is
        // answered by a temporary one.
        CWnd* pFound = root.GetDescendantWindow(c.nID, c.bOnlyPerm);
        // Stays empty when nothing is found, which matches the empty string used for a null
        // pszFound.
        wchar_t szFound[32] = L"";
        if (pFound != nullptr)
            ::GetWindowTextW(pFound->GetSafeHwnd(), szFound, 32);
        const std::string found(szFound, szFound + std::wcslen(szFound));
        EXPECT_EQ(std::string(c.pszFound != nullptr ? c.pszFound : ""), found);
        // Takes the child windows down while their objects still exist, so the objects have no
        // window left when the vector deletes them. The STATIC children, which no object owns, go
        // the same way.
        root.DestroyWindow();
    }
}

TEST(WindowRelatives, SetOwnerNamesTheOwnerWithoutReparenting)
{
    CWnd top, other;
    ASSERT_TRUE(CreatePopup(top));
    ASSERT_TRUE(CreatePopup(other));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"child", WS_CHILD, CRect(0, 0, 5, 5), &top, 1));
    EXPECT_EQ(&top, child.GetOwner());
    // Changes what GetOwner reports and nothing else: the parent, the window system's relation and
    // the lookup by child id stay as they were.
    child.SetOwner(&other);
    EXPECT_EQ(&other, child.GetOwner());
    EXPECT_EQ(&top, child.GetParent());
    EXPECT_EQ(top.GetSafeHwnd(), ::GetParent(child.GetSafeHwnd()));
    EXPECT_EQ(&child, top.GetDlgItem(1));
}

TEST(WindowRelatives, MessagesReachEveryDescendant)
{
    CWnd top;
    ASSERT_TRUE(CreatePopup(top));
    CCountingWnd a, b, c;
    ASSERT_TRUE(a.CreateEx(0, AfxRegisterWndClass(0), L"a", WS_CHILD, CRect(0, 0, 5, 5), &top, 1));
    ASSERT_TRUE(b.CreateEx(0, AfxRegisterWndClass(0), L"b", WS_CHILD, CRect(0, 0, 5, 5), &a, 2));
    ASSERT_TRUE(c.CreateEx(0, AfxRegisterWndClass(0), L"c", WS_CHILD, CRect(0, 0, 5, 5), &top, 3));
    top.SendMessageToDescendants(WM_APP, 0, 0, FALSE);
    EXPECT_EQ(a.seen.size(), 1u);
    EXPECT_EQ(b.seen.size(), 0u);  // not deep
    EXPECT_EQ(c.seen.size(), 1u);
    // Deep this time and limited to permanent objects, which all three have. The counts go from 1,
    // 0, 1 to 2, 1, 2.
    top.SendMessageToDescendants(WM_APP, 0, 0, TRUE, TRUE);
    EXPECT_EQ(a.seen.size(), 2u);
    EXPECT_EQ(b.seen.size(), 1u);
    EXPECT_EQ(c.seen.size(), 2u);
}

}  // namespace

namespace {

TEST(WindowGeometry, CentringAndToolHitTestUseTheChildren)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"p", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"c", WS_CHILD | WS_VISIBLE,
                               CRect(0, 0, 100, 50), &parent, 77));
    child.CenterWindow();
    CRect rc;
    child.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    // The borderless parent has a client area of 400 by 300. The child of 100 by 50 lands at (400
    // - 100) / 2 = 150 and (300 - 50) / 2 = 125, so it ends at 250 and 175.
    EXPECT_EQ(rc, CRect(150, 125, 250, 175));

    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    // The point lies inside the centred child. The return value is the child's control id, while
    // uId carries its window handle, as TTF_IDISHWND says.
    EXPECT_EQ(parent.OnToolHitTest(CPoint(200, 150), &ti), 77);
    EXPECT_EQ(ti.uId, (UINT_PTR)child.m_hWnd);
    EXPECT_TRUE(ti.uFlags & TTF_IDISHWND);
    EXPECT_EQ(parent.OnToolHitTest(CPoint(5, 5), nullptr), -1);
}

}  // namespace

}  // namespace window_lifetime_tests_unit
