/*
 * Checks what a library window and an element without a window answer to an accessibility client
 * asking for roles, names, places and hits. ToolbarLikeWnd fills the m_AccData record in
 * SetAccessibleData, and the tests call the getters directly with regular and odd child arguments.
 * ElementOf plays the same part for a windowless element through GetAccessibilityData. Two tests
 * carry the object across WM_GETOBJECT or LresultFromObject as a client would; they switch the
 * process-wide g_globalData.m_bEnableAccessibility and put it back. Strings and interface pointers
 * handed out belong to the caller, so the tests free or release them.
 */
#include "CZaraBaseAccessibleObject.h"
#include "CZaraGlobalData.h"
#include "CZaraWnd.h"

#include <gtest/gtest.h>
#include <oleacc.h>

namespace {

// The regular child argument: 0, which is CHILDID_SELF, means the window itself, other values name
// a child.
VARIANT I4(long l)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = l;
    return v;
}

// The tag says string while the payload is a plain number, so the result must not be passed to
// VariantClear, which would free that number as a BSTR.
VARIANT Other(long l)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_BSTR;  // only its type matters to the answers
    v.lVal = l;
    return v;
}

// Children 1..9; child 3 has a name, role and location; the point (7, 9)
// hits child 3.
class ToolbarLikeWnd : public CZaraWnd {
public:
    // Writes to m_AccData just for the two values it knows and otherwise leaves the record as it
    // found it. Asking for child 4 after child 3 therefore shows whether the caller emptied the
    // record in between.
    BOOL SetAccessibleData(long lVal) override
    {
        nCalls++;
        lLast = lVal;
        if (lVal == 3) {
            m_AccData.m_strName = L"Item 3";
            m_AccData.m_nRole = ROLE_SYSTEM_PUSHBUTTON;
            m_AccData.m_dwState = STATE_SYSTEM_PRESSED;
            m_AccData.m_strHelp = L"Helps";
            m_AccData.m_rectLocation = RECT{10, 20, 40, 30};
        }
        // A hit test hands over the point packed into one long, x in the low word: (7, 9) becomes
        // 9 * 65536 + 7 = 589831.
        if (lVal == (long)MAKELONG(7, 9))
            m_AccData.m_nHit = 1;
        return TRUE;
    }
    void OnRTLChanged(BOOL bIsRTL) override { rtl.push_back(bIsRTL); }

    int nCalls = 0;
    long lLast = 0;
    std::vector<BOOL> rtl;
};

class WndTest : public ::testing::Test {
protected:
    // COM has to be up on this thread before the tests create standard accessible objects and
    // marshal them.
    static void SetUpTestSuite() { ::CoInitialize(nullptr); }
    static void TearDownTestSuite() { ::CoUninitialize(); }
    void SetUp() override
    {
        // A popup can be made without a parent. Its caption and its size of 100 by 50 are the
        // values the name and location tests expect for CHILDID_SELF.
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), L"Panel", WS_POPUP, 5, 6, 100, 50, nullptr,
                                   nullptr));
    }
    void TearDown() override { m_wnd.DestroyWindow(); }
    ToolbarLikeWnd m_wnd;
};

// A marker for "nothing was written": compared as a pointer, not to be read through or freed.
const BSTR kUntouched = reinterpret_cast<BSTR>(0x1234);

}  // namespace

TEST_F(WndTest, RoleOfSelfChildrenAndOtherArguments)
{
    VARIANT role;
    ::VariantInit(&role);
    ASSERT_EQ(S_OK, m_wnd.get_accRole(I4(CHILDID_SELF), &role));
    EXPECT_EQ(VT_I4, role.vt);
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, role.lVal) << "22 for every library window";
    ASSERT_EQ(S_OK, m_wnd.get_accRole(I4(3), &role));
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, role.lVal);
    EXPECT_EQ(3, m_wnd.lLast);
    // The override writes nothing for -4, so the push button expected here is what the call for
    // child 3 left in the record. The same holds for the argument of another type with value 0
    // below, while value 2 is refused.
    ASSERT_EQ(S_OK, m_wnd.get_accRole(I4(-4), &role));
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, role.lVal);
    ASSERT_EQ(S_OK, m_wnd.get_accRole(Other(0), &role));
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, role.lVal);
    EXPECT_EQ(E_INVALIDARG, m_wnd.get_accRole(Other(2), &role));
    EXPECT_EQ(E_INVALIDARG, m_wnd.get_accRole(I4(0), nullptr));

    VARIANT state;
    ::VariantInit(&state);
    ASSERT_EQ(S_OK, m_wnd.get_accState(I4(0), &state));
    EXPECT_EQ(STATE_SYSTEM_DEFAULT, state.lVal);
    ASSERT_EQ(S_OK, m_wnd.get_accState(I4(3), &state));
    EXPECT_EQ(STATE_SYSTEM_PRESSED, state.lVal);
    // The state is stricter than the role: a negative child is an invalid argument here, where
    // get_accRole still answered S_OK for -4.
    EXPECT_EQ(E_INVALIDARG, m_wnd.get_accState(I4(-1), &state));
    EXPECT_EQ(E_INVALIDARG, m_wnd.get_accState(I4(0), nullptr));
}

TEST_F(WndTest, NamesHelpAndTexts)
{
    BSTR b = nullptr;
    ASSERT_EQ(S_OK, m_wnd.get_accName(I4(0), &b));
    EXPECT_STREQ(L"Panel", b);
    ::SysFreeString(b);
    ASSERT_EQ(S_OK, m_wnd.get_accName(I4(3), &b));
    EXPECT_STREQ(L"Item 3", b);
    ::SysFreeString(b);
    // A child without a name: absent, output untouched.
    b = kUntouched;
    EXPECT_EQ(S_FALSE, m_wnd.get_accName(I4(4), &b));
    EXPECT_EQ(kUntouched, b);
    // Other arguments: S_OK, nothing written.
    EXPECT_EQ(S_OK, m_wnd.get_accName(Other(1), &b));
    EXPECT_EQ(kUntouched, b);
    EXPECT_EQ(E_INVALIDARG, m_wnd.get_accName(I4(0), nullptr));

    ASSERT_EQ(S_OK, m_wnd.get_accHelp(I4(0), &b));
    EXPECT_STREQ(L"ControlPane", b);
    ::SysFreeString(b);
    ASSERT_EQ(S_OK, m_wnd.get_accHelp(I4(3), &b));
    EXPECT_STREQ(L"Helps", b);
    ::SysFreeString(b);
    // Help refuses an argument of another type, unlike the name, which answers S_OK and leaves the
    // output alone.
    EXPECT_EQ(E_INVALIDARG, m_wnd.get_accHelp(Other(3), &b));
    EXPECT_EQ(E_INVALIDARG, m_wnd.get_accHelp(I4(0), nullptr));

    ASSERT_EQ(S_OK, m_wnd.get_accDescription(I4(0), &b));
    EXPECT_STREQ(L"Panel", b);
    ::SysFreeString(b);
    EXPECT_EQ(S_FALSE, m_wnd.get_accValue(I4(0), &b));
    EXPECT_EQ(S_FALSE, m_wnd.get_accDefaultAction(I4(0), &b));
    EXPECT_EQ(E_INVALIDARG, m_wnd.get_accDefaultAction(Other(5), &b));
    ASSERT_EQ(S_OK, m_wnd.get_accKeyboardShortcut(I4(0), &b));
    // EXPECT_STREQ tells a null pointer from an empty string, so a real, empty BSTR has to come
    // back.
    EXPECT_STREQ(L"", b);
    ::SysFreeString(b);
    EXPECT_EQ(E_INVALIDARG, m_wnd.get_accKeyboardShortcut(Other(5), &b));
    EXPECT_EQ(S_FALSE, m_wnd.get_accKeyboardShortcut(I4(-2), &b));
    EXPECT_EQ(S_FALSE, m_wnd.get_accHelpTopic(&b, I4(0), nullptr));
}

TEST_F(WndTest, ChildrenLocationAndHitTest)
{
    IDispatch* pDisp = nullptr;
    // CHILDID_SELF is not a child, so asking for it as one is an error.
    EXPECT_EQ(E_INVALIDARG, m_wnd.get_accChild(I4(0), &pDisp));
    EXPECT_EQ(E_INVALIDARG, m_wnd.get_accChild(I4(1), nullptr));
    // Any child answers the window's standard accessible object.
    EXPECT_EQ(S_OK, m_wnd.get_accChild(I4(1), &pDisp));
    EXPECT_NE(nullptr, pDisp);
    if (pDisp)
        pDisp->Release();
    // Starts at -1 so that the 0 expected below must have been written by the call.
    long n = -1;
    EXPECT_EQ(S_OK, m_wnd.get_accChildCount(&n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(E_INVALIDARG, m_wnd.get_accChildCount(nullptr));

    long x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(S_OK, m_wnd.accLocation(&x, &y, &cx, &cy, I4(0)));
    CRect rect;
    m_wnd.GetWindowRect(&rect);
    EXPECT_EQ(rect.left, x);
    EXPECT_EQ(rect.top, y);
    EXPECT_EQ(100, cx);
    EXPECT_EQ(50, cy);
    // The record holds edges, the answer holds a size: {10, 20, 40, 30} gives width 40 - 10 = 30
    // and height 30 - 20 = 10.
    ASSERT_EQ(S_OK, m_wnd.accLocation(&x, &y, &cx, &cy, I4(3)));
    EXPECT_EQ(10, x);
    EXPECT_EQ(20, y);
    EXPECT_EQ(30, cx);
    EXPECT_EQ(10, cy);
    x = 77;
    EXPECT_EQ(S_OK, m_wnd.accLocation(&x, &y, &cx, &cy, Other(1)));
    EXPECT_EQ(77, x);
    // One missing output pointer is enough to refuse the whole call.
    EXPECT_EQ(E_INVALIDARG, m_wnd.accLocation(&x, nullptr, &cx, &cy, I4(0)));

    VARIANT hit;
    ::VariantInit(&hit);
    ASSERT_EQ(S_OK, m_wnd.accHitTest(7, 9, &hit));
    EXPECT_EQ(VT_I4, hit.vt);
    // The hit child is reported as the packed point itself, 589831, not as the 3 that stands for
    // the button.
    EXPECT_EQ((long)MAKELONG(7, 9), hit.lVal);
    // (1, 1) packs to 65537, for which the override leaves m_nHit alone, so the 1 set by the
    // previous call must have been cleared before this one.
    ASSERT_EQ(S_OK, m_wnd.accHitTest(1, 1, &hit));
    EXPECT_EQ(CHILDID_SELF, hit.lVal) << "a stale hit must not survive";
    EXPECT_EQ(E_INVALIDARG, m_wnd.accHitTest(1, 1, nullptr));

    VARIANT focus;
    ::VariantInit(&focus);
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, m_wnd.get_accFocus(&focus));
    EXPECT_EQ(E_INVALIDARG, m_wnd.get_accSelection(nullptr));
    EXPECT_EQ(E_FAIL, m_wnd.accSelect(0, I4(0)));
    EXPECT_EQ(S_FALSE, m_wnd.accDoDefaultAction(I4(0)));
}

TEST_F(WndTest, AccessibleObjectOnlyWhenSwitchedOn)
{
    const BOOL bSaved = g_globalData.m_bEnableAccessibility;
    g_globalData.m_bEnableAccessibility = FALSE;
    EXPECT_EQ(0, m_wnd.SendMessage(WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT));

    g_globalData.m_bEnableAccessibility = TRUE;
    LRESULT lResult = m_wnd.SendMessage(WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT);
    // Restored before the first ASSERT, because a failing ASSERT leaves the function at once and
    // later tests share the flag.
    g_globalData.m_bEnableAccessibility = bSaved;
    ASSERT_GT(lResult, 0);
    IAccessible* pAcc = nullptr;
    // ObjectFromLresult uses up the value, so it may be called once per LRESULT. It is given the
    // same wParam, 0, as the message.
    ASSERT_EQ(S_OK, ::ObjectFromLresult(lResult, __uuidof(IAccessible), 0, (void**)&pAcc));
    VARIANT role;
    ::VariantInit(&role);
    EXPECT_EQ(S_OK, pAcc->get_accRole(I4(0), &role));
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, role.lVal);
    pAcc->Release();
}

TEST_F(WndTest, LookSwitchesFontAndRightToLeft)
{
    EXPECT_FALSE(m_wnd.IsVisualManagerStyle());
    m_wnd.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(m_wnd.IsVisualManagerStyle());
    m_wnd.SendMessage(ZARA_ONSETCONTROLAERO, TRUE);
    EXPECT_TRUE(m_wnd.IsOnGlass());
    EXPECT_EQ(1, m_wnd.SendMessage(WM_TABLET_QUERYSYSTEMGESTURESTATUS));

    HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    EXPECT_EQ(0, m_wnd.SendMessage(WM_SETFONT, (WPARAM)hFont, 0));
    // The handle comes back only if the window keeps it. A stock font needs no deletion.
    EXPECT_EQ((LRESULT)hFont, m_wnd.SendMessage(WM_GETFONT));

    // An extended style other than the layout bit must not count as a change of direction; then
    // turning WS_EX_LAYOUTRTL on and off gives one call each.
    m_wnd.ModifyStyleEx(0, WS_EX_TOOLWINDOW);
    EXPECT_TRUE(m_wnd.rtl.empty());
    m_wnd.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    ASSERT_EQ(1u, m_wnd.rtl.size());
    EXPECT_TRUE(m_wnd.rtl[0]);
    m_wnd.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
    ASSERT_EQ(2u, m_wnd.rtl.size());
    EXPECT_FALSE(m_wnd.rtl[1]);
}

namespace {

// Fills the same record whoever asks. The owner is a borrowed pointer and may be null, which the
// orphan below uses.
class ElementOf : public CZaraBaseAccessibleObject {
public:
    explicit ElementOf(CWnd* pOwner) : m_pOwner(pOwner) {}
    CWnd* GetOwner() override { return m_pOwner; }
    BOOL GetAccessibilityData(CWnd*, CZaraAccessibilityData& data) override
    {
        data.m_strName = L"Row 1";
        data.m_nRole = ROLE_SYSTEM_ROW;
        return TRUE;
    }
    CWnd* m_pOwner;
};

}  // namespace

TEST_F(WndTest, WindowlessElementsAnswerFromTheirRecord)
{
    // The element is on the stack, so the reference taken by GetAccessible must be released before
    // the scope ends. The count must not reach zero, where CCmdTarget would delete the object.
    ElementOf element(&m_wnd);
    IAccessible* pAcc = element.GetAccessible();
    ASSERT_NE(nullptr, pAcc);
    BSTR b = nullptr;
    ASSERT_EQ(S_OK, pAcc->get_accName(I4(0), &b));
    EXPECT_STREQ(L"Row 1", b);
    ::SysFreeString(b);
    VARIANT role;
    ::VariantInit(&role);
    ASSERT_EQ(S_OK, pAcc->get_accRole(I4(0), &role));
    EXPECT_EQ(ROLE_SYSTEM_ROW, role.lVal);
    // The element answers E_NOTIMPL where the window answers S_FALSE.
    EXPECT_EQ(E_NOTIMPL, pAcc->get_accHelpTopic(&b, I4(0), nullptr));
    IDispatch* pDisp = nullptr;
    EXPECT_EQ(E_INVALIDARG, pAcc->get_accChild(Other(0), &pDisp));
    pAcc->Release();

    // Without an owner window, the element itself falls into the last column.
    ElementOf orphan(nullptr);
    b = kUntouched;
    EXPECT_EQ(S_OK, orphan.get_accName(I4(0), &b));
    EXPECT_EQ(kUntouched, b);
    EXPECT_EQ(E_INVALIDARG, orphan.get_accState(I4(0), &role));
}

// A windowless element is handed out through WM_GETOBJECT the way a window's
// proxy is: marshalled by LresultFromObject(IID_IAccessible, ...), read back
// by ObjectFromLresult. IID_IAccessible must be the GUID, not oleacc's thunk.
TEST_F(WndTest, WindowlessElementsCrossLresultFromObject)
{
    EXPECT_TRUE(IsEqualIID(IID_IAccessible, __uuidof(IAccessible)));
    const BOOL bSaved = g_globalData.m_bEnableAccessibility;
    for (BOOL bAutomation : {FALSE, TRUE}) {
        // The flag is switched just around the construction, so what the element offers later must
        // follow from its value at that moment.
        g_globalData.m_bEnableAccessibility = bAutomation;
        ElementOf* pElement = new ElementOf(&m_wnd);
        g_globalData.m_bEnableAccessibility = bSaved;
        IAccessible* pOwn = pElement->GetAccessible();
        ASSERT_NE(nullptr, pOwn);
        pElement->InternalRelease();  // the element now lives on pOwn's reference

        const LRESULT lResult = ::LresultFromObject(IID_IAccessible, 0, pOwn);
        ASSERT_GT(lResult, 0) << std::hex << (unsigned long)lResult << " automation " << bAutomation;
        IAccessible* pAcc = nullptr;
        ASSERT_EQ(S_OK, ::ObjectFromLresult(lResult, IID_IAccessible, 0, (void**)&pAcc));
        BSTR b = nullptr;
        ASSERT_EQ(S_OK, pAcc->get_accName(I4(0), &b));
        EXPECT_STREQ(L"Row 1", b);
        ::SysFreeString(b);
        pAcc->Release();

        // IDispatch is the element's own automation dispatch, which exists
        // only with automation on; IAccessible's dispatch methods go to it.
        IDispatch* pDisp = nullptr;
        const HRESULT hrDisp = pOwn->QueryInterface(IID_IDispatch, (void**)&pDisp);
        // Starts at 7 so that the 0 expected with automation on must have been written.
        UINT nTypeInfos = 7;
        if (!bAutomation) {
            EXPECT_EQ(E_NOINTERFACE, hrDisp);
            EXPECT_EQ(nullptr, pDisp);
            EXPECT_EQ(E_NOTIMPL, pOwn->GetTypeInfoCount(&nTypeInfos));
        } else {
            ASSERT_EQ(S_OK, hrDisp);
            // The dispatch has to lead back to this very element, and asking it for IAccessible
            // has to return the same pointer as pOwn.
            EXPECT_EQ(static_cast<CCmdTarget*>(pElement), CCmdTarget::FromIDispatch(pDisp));
            IAccessible* pBack = nullptr;
            EXPECT_EQ(S_OK, pDisp->QueryInterface(IID_IAccessible, (void**)&pBack));
            EXPECT_EQ(pOwn, pBack);
            if (pBack)
                pBack->Release();
            EXPECT_EQ(S_OK, pOwn->GetTypeInfoCount(&nTypeInfos));
            EXPECT_EQ(0u, nTypeInfos);
            pDisp->Release();
        }
        // Gives up the reference the element lives on, so pElement must not be used after this.
        pOwn->Release();
    }
}
