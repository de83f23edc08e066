// The toolbar as an accessible object, read as a screen reader reads it:
// its visible buttons as children, their names, navigation between them,
// hit tests and the default action.

#include "CZaraGlobalData.h"
#include "ToolbarTestSupport.h"
#include "ScopedRestore.h"

#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Child ids reach the IAccessible methods as VT_I4 variants: 0 is the bar itself, and its visible
// buttons count from 1.
VARIANT I4(long lVal)
{
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_I4;
    var.lVal = lVal;
    return var;
}

std::wstring NameOf(IAccessible* pAcc, long lChild)
{
    // The caller owns the returned string, so it is copied before it is freed.
    BSTR bstr = nullptr;
    if (pAcc->get_accName(I4(lChild), &bstr) != S_OK)
        return L"<none>";
    std::wstring str = bstr != nullptr ? bstr : L"";
    ::SysFreeString(bstr);
    return str;
}

// A bar with "&Back", a hidden "Next" and "Finish", on a frame that
// records the commands it receives.
class CCommandFrame : public TestFrame {
public:
    std::vector<UINT> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Only the low word, the command id, is kept, and it is recorded before the base class
        // handles the message.
        m_commands.push_back(LOWORD(wParam));
        return TestFrame::OnCommand(wParam, lParam);
    }
};

// Three buttons at indexes 0 to 2 with the middle one hidden, so index and child id part ways:
// Back is index 0 and child 1, Finish is index 2 and child 2, and Next has no child id.
class ToolbarAccessibilityTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        ASSERT_TRUE(m_bar.CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                                   0xE860));
        m_bar.InsertButton(new CZaraToolbarButton(ID_TB_BACK, -1, L"&Back"));
        m_bar.InsertButton(new CZaraToolbarButton(ID_TB_NEXT, -1, L"Next"));
        m_bar.InsertButton(new CZaraToolbarButton(ID_TB_FINISH, -1, L"Finish"));
        for (int i = 0; i < 3; i++)
            m_bar.GetButton(i)->m_bText = TRUE;
        m_bar.AdjustLayout();
        // Hidden only after the layout, which ran with all three buttons shown; no new layout is
        // asked for here.
        m_bar.GetButton(1)->m_bVisible = FALSE;
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        ToolbarTest::TearDown();
    }

    // Declared before the bar, its child window, so that it is destroyed after it.
    CCommandFrame m_frame;
    CZaraToolBar m_bar;
};

TEST_F(ToolbarAccessibilityTest, AReaderSeesTheVisibleButtonsByName)
{
    const BOOL bWasEnabled = g_globalData.m_bEnableAccessibility;
    g_globalData.m_bEnableAccessibility = TRUE;
    // The result is kept because S_OK and S_FALSE both need a matching CoUninitialize, while a
    // failed call must not have one.
    const HRESULT hrCom = ::CoInitialize(nullptr);
    IAccessible* pAcc = nullptr;
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(m_bar.GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT),
                                                 IID_IAccessible, reinterpret_cast<void**>(&pAcc)));
    ASSERT_NE(nullptr, pAcc);
    long nCount = 0;
    ASSERT_EQ(S_OK, pAcc->get_accChildCount(&nCount));
    EXPECT_EQ(2, nCount);
    // The name comes without the ampersand of the caption "&Back".
    EXPECT_EQ(L"Back", NameOf(pAcc, 1));
    EXPECT_EQ(L"Finish", NameOf(pAcc, 2));
    VARIANT role;
    ::VariantInit(&role);
    // Child 0 asks for the role of the bar, not of a button.
    ASSERT_EQ(S_OK, pAcc->get_accRole(I4(0), &role));
    EXPECT_EQ(ROLE_SYSTEM_CLIENT, role.lVal);
    // The interface has to be released while COM is still initialised on this thread.
    pAcc->Release();
    if (SUCCEEDED(hrCom))
        ::CoUninitialize();
    g_globalData.m_bEnableAccessibility = bWasEnabled;
}

TEST_F(ToolbarAccessibilityTest, ChildIdsSkipHiddenButtonsAndNavigationStopsAtTheEnds)
{
    EXPECT_EQ(2, m_bar.GetAccChildCount());
    EXPECT_EQ(m_bar.GetButton(2), m_bar.AccGetButtonByChildId(2));
    EXPECT_EQ(nullptr, m_bar.AccGetButtonByChildId(3));
    // The reverse mapping, from index to child id: 0 is the answer both for the hidden button at
    // index 1 and for index 3, which is past the end.
    EXPECT_EQ(1, m_bar.AccGetChildIdByIndex(0));
    EXPECT_EQ(0, m_bar.AccGetChildIdByIndex(1));
    EXPECT_EQ(2, m_bar.AccGetChildIdByIndex(2));
    EXPECT_EQ(0, m_bar.AccGetChildIdByIndex(3));

    // From the bar (start 0) the first and last child can be reached but there is no sibling. From
    // a button only its neighbours can be, so asking child 1 for a first child gives S_FALSE.
    struct Step {
        long navDir;
        long lStart;
        HRESULT hrExpected;
        long lExpected;  // 0: no child
    } steps[] = {
        {NAVDIR_FIRSTCHILD, 0, S_OK, 1}, {NAVDIR_LASTCHILD, 0, S_OK, 2}, {NAVDIR_NEXT, 0, S_FALSE, 0},
        {NAVDIR_NEXT, 1, S_OK, 2},       {NAVDIR_NEXT, 2, S_FALSE, 0},   {NAVDIR_PREVIOUS, 2, S_OK, 1},
        {NAVDIR_LEFT, 1, S_FALSE, 0},    {NAVDIR_FIRSTCHILD, 1, S_FALSE, 0}, {NAVDIR_UP, 1, S_FALSE, 0},
    };
    for (const Step& step : steps) {
        // Left uninitialised on purpose of the check: accNavigate has to set the type itself, to
        // VT_EMPTY when it finds no child.
        VARIANT end;
        const HRESULT hr = m_bar.accNavigate(step.navDir, I4(step.lStart), &end);
        EXPECT_EQ(step.hrExpected, hr) << step.navDir << " from " << step.lStart;
        EXPECT_EQ(step.lExpected != 0 ? VT_I4 : VT_EMPTY, end.vt) << step.navDir << " from " << step.lStart;
        if (step.lExpected != 0)
            EXPECT_EQ(step.lExpected, end.lVal);
    }
    VARIANT var;
    ::VariantInit(&var);
    // A start that is not VT_I4 is refused with E_INVALIDARG, as are the null result pointers
    // below.
    var.vt = VT_BSTR;
    VARIANT end;
    EXPECT_EQ(E_INVALIDARG, m_bar.accNavigate(NAVDIR_NEXT, var, &end));
    EXPECT_EQ(E_INVALIDARG, m_bar.accNavigate(NAVDIR_NEXT, I4(1), nullptr));
    EXPECT_EQ(E_INVALIDARG, m_bar.get_accChildCount(nullptr));
}

TEST_F(ToolbarAccessibilityTest, HitTestAndDefaultActionFindTheButton)
{
    // Button rectangles are in client coordinates and accHitTest takes screen ones, hence the
    // conversion. GetButton takes an index and the hit returns a child id; for Finish both happen
    // to be 2.
    CRect rect = m_bar.GetButton(2)->m_rect;
    m_bar.ClientToScreen(rect);
    VARIANT hit;
    ASSERT_EQ(S_OK, m_bar.accHitTest(rect.CenterPoint().x, rect.CenterPoint().y, &hit));
    EXPECT_EQ(VT_I4, hit.vt);
    EXPECT_EQ(2, hit.lVal);
    // The hit test also leaves the data of the button it found in m_AccData.
    EXPECT_EQ(CString(L"Finish"), m_bar.m_AccData.m_strName);
    // A point far off the bar is no error: the call succeeds and names child 0.
    ASSERT_EQ(S_OK, m_bar.accHitTest(-5000, -5000, &hit));
    EXPECT_EQ(0, hit.lVal);

    m_bar.SetOwner(&m_frame);
    EXPECT_EQ(S_OK, m_bar.accDoDefaultAction(I4(2)));
    // Child 7 does not exist. The call still returns S_OK but sends nothing, so the frame has
    // recorded one command, from the call before.
    EXPECT_EQ(S_OK, m_bar.accDoDefaultAction(I4(7)));
    EXPECT_EQ(std::vector<UINT>{ID_TB_FINISH}, m_frame.m_commands);
    EXPECT_FALSE(m_bar.SetAccessibleData(3));
    EXPECT_TRUE(m_bar.SetAccessibleData(1));
    EXPECT_EQ(CString(L"Back"), m_bar.m_AccData.m_strName);
}

// A button that drops down on a press and closes on the next.
class CDroppingButton : public CZaraToolbarButton {
public:
    CDroppingButton() : CZaraToolbarButton(ID_TB_FINISH + 1, -1, L"Drop") { m_bText = TRUE; }
    BOOL OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/) override
    {
        m_bDropped = !m_bDropped;
        return TRUE;
    }
    BOOL IsDroppedDown() const override { return m_bDropped; }
    BOOL m_bDropped = FALSE;
};

// Global because the notification callback is a plain function pointer, with no argument to carry
// a test object.
std::vector<std::pair<DWORD, LONG>> g_winEvents;

void WINAPI RecordWinEvent(DWORD event, HWND /*hwnd*/, LONG /*idObject*/, LONG idChild)
{
    g_winEvents.emplace_back(event, idChild);
}

// The events name the button by its child id: the hidden button before
// it has none.
TEST_F(ToolbarAccessibilityTest, ADropDownPressNamesTheButtonByItsChildId)
{
    // Finish gives way to the dropping button, after the hidden Next.
    m_bar.RemoveButton(2);
    m_bar.InsertButton(new CDroppingButton, 2);
    // Next is shown for the layout and hidden again after it, as in SetUp, so the new button at
    // index 2 has a rectangle and child id 2.
    m_bar.GetButton(1)->m_bVisible = TRUE;
    m_bar.AdjustLayout();
    m_bar.GetButton(1)->m_bVisible = FALSE;
    // The press below is aimed at the centre of this rectangle, which would mean nothing if it
    // were empty.
    ASSERT_FALSE(m_bar.GetButton(2)->m_rect.IsRectEmpty());
    const ZARA_NOTIFYWINEVENT pfnOld = g_globalData.m_pfNotifyWinEvent;
    auto putBack = [&] { g_globalData.m_pfNotifyWinEvent = pfnOld; };
    // Set up before the callback is replaced, so the old one comes back however the test ends.
    ScopedRestore<decltype(putBack)> guard(putBack);
    g_globalData.m_pfNotifyWinEvent = RecordWinEvent;
    // The button's command has no handler: it stays enabled all the same.
    ScopedValue<BOOL> autoEnable(m_frame.m_bAutoMenuEnable, FALSE);
    g_winEvents.clear();
    const CPoint pt = m_bar.GetButton(2)->m_rect.CenterPoint();
    // SendMessage returns after the press has been handled, so the events can be compared at once.
    m_bar.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
    // The order counts: the state change comes before the focus. Counting the hidden button would
    // have given 3 instead of 2.
    const std::vector<std::pair<DWORD, LONG>> expected = {{EVENT_OBJECT_STATECHANGE, 2}, {EVENT_OBJECT_FOCUS, 2}};
    EXPECT_EQ(expected, g_winEvents);
}

}  // namespace
