// Interface maps of command targets and the accessible object of a window.
#include "TestSupport.h"
#include <gtest/gtest.h>

namespace {

// A command target exposing one interface through a nested part.
class CPersistTarget : public CCmdTarget {
public:
    // Without this call the target has no IDispatch to hand out, and the test asks for one.
    CPersistTarget() { EnableAutomation(); }
    int nFinalReleases = 0;
    // The base version deletes the object. The target lives on the test's stack, so the override
    // must only count.
    void OnFinalRelease() override { ++nFinalReleases; }

    // Declares a nested class XPersist and a member of it. The part keeps no count of its own: its
    // IUnknown methods below pass everything to the surrounding object.
    BEGIN_INTERFACE_PART(Persist, IPersist)
        STDMETHOD(GetClassID)(CLSID* pClassID) override;
    END_INTERFACE_PART(Persist)
    DECLARE_INTERFACE_MAP()
};

BEGIN_INTERFACE_MAP(CPersistTarget, CCmdTarget)
    INTERFACE_PART(CPersistTarget, IID_IPersist, Persist)
END_INTERFACE_MAP()

ULONG CPersistTarget::XPersist::AddRef()
{
    // Finds the surrounding object by subtracting the part's offset from its own address and names
    // it pThis.
    METHOD_PROLOGUE(CPersistTarget, Persist)
    return pThis->ExternalAddRef();
}
ULONG CPersistTarget::XPersist::Release()
{
    METHOD_PROLOGUE(CPersistTarget, Persist)
    return pThis->ExternalRelease();
}
HRESULT CPersistTarget::XPersist::QueryInterface(REFIID iid, LPVOID* ppv)
{
    METHOD_PROLOGUE(CPersistTarget, Persist)
    return (HRESULT)pThis->ExternalQueryInterface(&iid, ppv);
}
HRESULT CPersistTarget::XPersist::GetClassID(CLSID* pClassID)
{
    METHOD_PROLOGUE(CPersistTarget, Persist)
    *pClassID = IID_IPersist;  // any fixed value; the test checks the route
    // Reading a member of the target makes the result depend on a correct pThis.
    return pThis->nFinalReleases == 0 ? S_OK : E_FAIL;
}

TEST(InterfaceMap, NestedPartsAnswerForTheirObject)
{
    CPersistTarget target;
    IPersist* pPersist = nullptr;
    // ExternalQueryInterface takes the address of the id and returns a DWORD, hence the & and the
    // cast.
    ASSERT_EQ(target.ExternalQueryInterface(&IID_IPersist, (void**)&pPersist), (DWORD)S_OK);
    ASSERT_NE(pPersist, nullptr);
    CLSID clsid;
    EXPECT_EQ(pPersist->GetClassID(&clsid), S_OK);
    IDispatch* pDisp = nullptr;
    // Asked through the part, yet answered by the whole object: the part itself knows nothing of
    // IDispatch.
    EXPECT_EQ(pPersist->QueryInterface(IID_IDispatch, (void**)&pDisp), S_OK);
    ASSERT_NE(pDisp, nullptr);
    EXPECT_EQ(CCmdTarget::FromIDispatch(pDisp), &target);
    IStream* pStream = nullptr;
    EXPECT_EQ(pPersist->QueryInterface(IID_IStream, (void**)&pStream), E_NOINTERFACE);
    EXPECT_EQ(pStream, nullptr);
    // The target began with one reference and the two successful queries added two. These releases
    // bring the count from 3 back to 1.
    pDisp->Release();
    pPersist->Release();
    EXPECT_EQ(target.nFinalReleases, 0);  // the object's own reference remains
    // Drops the last reference, so OnFinalRelease must run exactly once, and only now.
    target.InternalRelease();
    EXPECT_EQ(target.nFinalReleases, 1);
}

class CNamedWnd : public CWnd {
public:
    // Accessibility is off for a plain CWnd; the last test in this group relies on that.
    CNamedWnd() { EnableActiveAccessibility(); }
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override
    {
        if (varChild.vt != VT_I4 || !pszName)
            return E_INVALIDARG;
        *pszName = ::SysAllocString(varChild.lVal == CHILDID_SELF ? L"the window" : L"a child");
        return S_OK;
    }
};

// Programs initialise COM on their UI thread before accessibility clients
// can reach them.
class Accessibility : public ::testing::Test {
protected:
    // The result is kept because only a successful call, S_FALSE included, may be balanced by
    // CoUninitialize.
    void SetUp() override { hrCom = ::CoInitialize(nullptr); }
    void TearDown() override
    {
        if (SUCCEEDED(hrCom))
            ::CoUninitialize();
    }
    HRESULT hrCom = E_FAIL;
};

TEST_F(Accessibility, TheWindowsObjectAnswersThroughItsVirtuals)
{
    CNamedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"acc", WS_OVERLAPPEDWINDOW, 0, 0, 100, 50,
                             nullptr, nullptr));
    LRESULT lResult = wnd.SendMessage(WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT);
    // A positive value stands for an object that ObjectFromLresult can unpack; zero means that
    // none was offered.
    ASSERT_GT(lResult, 0);
    IAccessible* pAcc = nullptr;
    ASSERT_EQ(::ObjectFromLresult(lResult, IID_IAccessible, 0, (void**)&pAcc), S_OK);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    EXPECT_EQ(pAcc->get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"the window");
    ::SysFreeString(name);
    // The test still holds its interface pointer here, so the accessible object must outlive the
    // window and can be released only afterwards.
    wnd.DestroyWindow();
    // Once the window is gone the object answers that it is disconnected.
    EXPECT_NE(pAcc->get_accName(self, &name), S_OK);
    pAcc->Release();
}

TEST_F(Accessibility, WindowsWithoutItGetTheDefaultAnswer)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"plain", WS_OVERLAPPEDWINDOW, 0, 0, 100, 50,
                             nullptr, nullptr));
    // Our object is not handed out; what the system answers is its business.
    LRESULT lResult = wnd.SendMessage(WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT);
    IAccessible* pAcc = nullptr;
    // Both outcomes are allowed: no object at all, or a default one. Only in the second case is
    // there a name to compare.
    if (lResult > 0 && SUCCEEDED(::ObjectFromLresult(lResult, IID_IAccessible, 0, (void**)&pAcc))) {
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        // S_FALSE counts as success and may come with a null name, so the pointer is checked too.
        if (SUCCEEDED(pAcc->get_accName(self, &name)) && name) {
            EXPECT_STRNE(name, L"the window");
            ::SysFreeString(name);
        }
        pAcc->Release();
    }
}

}  // namespace
