/*
 * Answers accessibility queries in two layers. A COM client calls the nested XAccessible
 * interface, which finds the enclosing object and calls the virtual method of the same name there,
 * so overrides in derived classes are what the client reaches. The text, role and state getters
 * first sort the VARIANT id into self or child, refill the shared record m_AccData through the
 * virtual hooks, then copy one field out. Because that record is overwritten by the next query,
 * nothing read from it may be assumed to last between calls. Navigation, hit testing, selection
 * and the setters are stubs for derived classes to override.
 */
#include "CZaraBaseAccessibleObject.h"

#include "CZaraGlobalData.h"
#include "ZaraAccessibleAnswers.h"

// The map ties IID_IAccessible to the nested Accessible member, which is how
// ExternalQueryInterface finds it. Interfaces not listed here are looked up in the CCmdTarget map.
BEGIN_INTERFACE_MAP(CZaraBaseAccessibleObject, CCmdTarget)
    // IDispatch is the automation dispatch that the constructor enables.
    INTERFACE_PART(CZaraBaseAccessibleObject, IID_IAccessible, Accessible)
END_INTERFACE_MAP()

CZaraBaseAccessibleObject::CZaraBaseAccessibleObject()
{
    // The switch is read once, at construction. Turning it on later does not give an existing
    // object automation, and without a dispatch the four IDispatch methods further down answer
    // E_NOTIMPL.
    if (g_globalData.m_bEnableAccessibility)
        EnableAutomation();
}

CZaraBaseAccessibleObject::~CZaraBaseAccessibleObject()
{
    // IAccessible is handed out whatever the switch says, and the switch
    // may have turned since: clients are always cut off before we go.
    ExternalDisconnect();
}

// Goes through the interface map rather than returning the nested member's address, so the
// reference is counted on the object and the caller must Release it.
IAccessible* CZaraBaseAccessibleObject::GetAccessible()
{
    // Stays null if the query fails, so the HRESULT can be dropped and callers test the pointer
    // instead.
    IAccessible* p = nullptr;
    ExternalQueryInterface(&IID_IAccessible, (void**)&p);
    return p;
}

// Decides whether the query is about the element itself and, if so, refills the record. FALSE
// leaves m_AccData untouched, which lets the getters go on to try the id as a child.
BOOL CZaraBaseAccessibleObject::FillSelf(const VARIANT& varChild)
{
    // The type is tested before lVal because the union member has a meaning only for VT_I4.
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return FALSE;
    // An element without a live window cannot describe itself. The base GetOwner returns null, so
    // a class that does not override it always ends here.
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return FALSE;
    // Clearing first keeps text from the previous query, perhaps about a child, out of this
    // answer.
    m_AccData.Clear();
    // The hook's BOOL is not consulted: once the id and window are accepted the result is TRUE,
    // and a hook that fills nothing yields the cleared record.
    GetAccessibilityData(pOwner, m_AccData);
    return TRUE;
}

// Callers check the id first where it matters; nothing is validated here. The element pointer
// returned by SetAccessibleData is ignored, since only its effect on m_AccData counts. With the
// base hook the record simply stays cleared.
void CZaraBaseAccessibleObject::FillChild(long lChild)
{
    m_AccData.Clear();
    SetAccessibleData(lChild);
}

// The base knows no parent: it succeeds with a null pointer, and a derived class that sits inside
// another accessible object overrides this.
HRESULT CZaraBaseAccessibleObject::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    return S_OK;
}

// Reports no children by default. A class that answers positive child ids through
// SetAccessibleData overrides this so that clients can learn how many there are.
HRESULT CZaraBaseAccessibleObject::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = 0;
    return S_OK;
}

// S_FALSE with a null pointer tells the client that the child has no IAccessible of its own and is
// to be queried through this object by its id.
HRESULT CZaraBaseAccessibleObject::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr || varChild.vt != VT_I4)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    return S_FALSE;
}

// This is the pattern the text getters follow: self first, then child, each answering from the
// freshly filled record. FillSelf must come first because it both tests the id and does the
// filling.
HRESULT CZaraBaseAccessibleObject::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (FillSelf(varChild))
        return zara_acc::AnswerText(m_AccData.m_strName, pszName, true);
    if (zara_acc::IsChild(varChild)) {
        FillChild(varChild.lVal);
        return zara_acc::AnswerText(m_AccData.m_strName, pszName, false);
    }
    return S_OK;
}

HRESULT CZaraBaseAccessibleObject::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (FillSelf(varChild))
        return zara_acc::AnswerText(m_AccData.m_strValue, pszValue, true);
    if (zara_acc::IsChild(varChild)) {
        FillChild(varChild.lVal);
        return zara_acc::AnswerText(m_AccData.m_strValue, pszValue, false);
    }
    return S_FALSE;
}

HRESULT CZaraBaseAccessibleObject::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (FillSelf(varChild))
        return zara_acc::AnswerText(m_AccData.m_strDescription, pszDescription, true);
    if (zara_acc::IsChild(varChild)) {
        FillChild(varChild.lVal);
        return zara_acc::AnswerText(m_AccData.m_strDescription, pszDescription, false);
    }
    return S_FALSE;
}

// Role and state return a number, so they fill the record by either route and then share one exit
// that writes the VARIANT.
HRESULT CZaraBaseAccessibleObject::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr || zara_acc::IsForeignNonZero(varChild))
        return E_INVALIDARG;
    const BOOL bSelf = FillSelf(varChild);
    if (!bSelf && !zara_acc::IsChild(varChild))
        return S_OK;
    if (!bSelf)
        FillChild(varChild.lVal);
    // A standard role is passed as a VT_I4 number, so the type tag is set together with the value.
    pvarRole->vt = VT_I4;
    pvarRole->lVal = m_AccData.m_nRole;
    return S_OK;
}

// Unlike the role getter, an id that is neither self nor child is an error here.
HRESULT CZaraBaseAccessibleObject::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    const BOOL bSelf = FillSelf(varChild);
    if (!bSelf && !zara_acc::IsChild(varChild))
        return E_INVALIDARG;
    if (!bSelf)
        FillChild(varChild.lVal);
    pvarState->vt = VT_I4;
    // The state is a set of bit flags; the cast only changes the type to the signed one VT_I4
    // carries, and the bits stay as they are.
    pvarState->lVal = (LONG)m_AccData.m_dwState;
    return S_OK;
}

// Help exists for children only. For the element itself the answer is S_FALSE, although FillSelf
// has refilled the record by then.
HRESULT CZaraBaseAccessibleObject::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    if (FillSelf(varChild))
        return S_FALSE;
    if (!zara_acc::IsChild(varChild))
        return E_INVALIDARG;
    FillChild(varChild.lVal);
    return zara_acc::AnswerText(m_AccData.m_strHelp, pszHelp, true);
}

HRESULT CZaraBaseAccessibleObject::get_accHelpTopic(BSTR*, VARIANT, long*) { return E_NOTIMPL; }

// Three outcomes for the id: E_INVALIDARG when IsForeignNonZero rejects it, S_FALSE when it is
// neither self nor child, otherwise the text from the record.
HRESULT CZaraBaseAccessibleObject::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    if (zara_acc::IsForeignNonZero(varChild))
        return E_INVALIDARG;
    const BOOL bSelf = FillSelf(varChild);
    if (!bSelf && !zara_acc::IsChild(varChild))
        return S_FALSE;
    if (!bSelf)
        FillChild(varChild.lVal);
    return zara_acc::AnswerText(m_AccData.m_strKeyboardShortcut, pszKeyboardShortcut, true);
}

// A null pointer is reported as a bad argument before the lack of support is, and the VARIANT is
// left unwritten in both cases. get_accSelection does the same.
HRESULT CZaraBaseAccessibleObject::get_accFocus(VARIANT* pvarChild)
{
    return pvarChild == nullptr ? E_INVALIDARG : E_NOTIMPL;
}

HRESULT CZaraBaseAccessibleObject::get_accSelection(VARIANT* pvarChildren)
{
    return pvarChildren == nullptr ? E_INVALIDARG : E_NOTIMPL;
}

// No IsChild test stands between the two branches: an id that passes the first check and is not
// answered as self goes to FillChild.
HRESULT CZaraBaseAccessibleObject::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (zara_acc::IsForeignNonZero(varChild))
        return E_INVALIDARG;
    if (FillSelf(varChild))
        return zara_acc::AnswerText(m_AccData.m_strDefaultAction, pszDefaultAction, true);
    FillChild(varChild.lVal);
    return zara_acc::AnswerText(m_AccData.m_strDefaultAction, pszDefaultAction, false);
}

// The remaining operations ignore their parameters and answer S_FALSE, so a client sees that
// nothing was done. A derived class overrides those it supports.
HRESULT CZaraBaseAccessibleObject::accSelect(long, VARIANT) { return S_FALSE; }
HRESULT CZaraBaseAccessibleObject::accLocation(long*, long*, long*, long*, VARIANT) { return S_FALSE; }
HRESULT CZaraBaseAccessibleObject::accNavigate(long, VARIANT, VARIANT*) { return S_FALSE; }
HRESULT CZaraBaseAccessibleObject::accHitTest(long, long, VARIANT*) { return S_FALSE; }
HRESULT CZaraBaseAccessibleObject::accDoDefaultAction(VARIANT) { return S_FALSE; }
HRESULT CZaraBaseAccessibleObject::put_accName(VARIANT, BSTR) { return S_FALSE; }
HRESULT CZaraBaseAccessibleObject::put_accValue(VARIANT, BSTR) { return S_FALSE; }

// ---- the COM face: every call goes to the object's virtual of that name.

#define ZARA_ACC_PROLOGUE METHOD_PROLOGUE(CZaraBaseAccessibleObject, Accessible)

// The nested interface keeps no count of its own. The prologue steps back from the nested member
// to the enclosing object and switches to its MFC module state; the count is then the object's.
STDMETHODIMP_(ULONG) CZaraBaseAccessibleObject::XAccessible::AddRef()
{
    ZARA_ACC_PROLOGUE
    return pThis->ExternalAddRef();
}

STDMETHODIMP_(ULONG) CZaraBaseAccessibleObject::XAccessible::Release()
{
    // This may be the last reference, and the object may be gone when the call returns, so nothing
    // may touch pThis afterwards.
    ZARA_ACC_PROLOGUE
    return pThis->ExternalRelease();
}

// Answered from the object's own interface map, so a client gets the same set of interfaces
// whichever one it asks through.
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    ZARA_ACC_PROLOGUE
    return (HRESULT)pThis->ExternalQueryInterface(&iid, ppvObj);
}

// The four IDispatch methods borrow MFC's dispatch implementation. GetIDispatch(FALSE) adds no
// reference, so there is nothing to release here.
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::GetTypeInfoCount(UINT* pctinfo)
{
    ZARA_ACC_PROLOGUE
    LPDISPATCH pDispatch = pThis->GetIDispatch(FALSE);
    return pDispatch ? pDispatch->GetTypeInfoCount(pctinfo) : E_NOTIMPL;
}

STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::GetTypeInfo(UINT itinfo, LCID lcid, ITypeInfo** pptinfo)
{
    ZARA_ACC_PROLOGUE
    LPDISPATCH pDispatch = pThis->GetIDispatch(FALSE);
    return pDispatch ? pDispatch->GetTypeInfo(itinfo, lcid, pptinfo) : E_NOTIMPL;
}

STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames,
                                                                   UINT cNames, LCID lcid, DISPID* rgdispid)
{
    ZARA_ACC_PROLOGUE
    LPDISPATCH pDispatch = pThis->GetIDispatch(FALSE);
    return pDispatch ? pDispatch->GetIDsOfNames(riid, rgszNames, cNames, lcid, rgdispid) : E_NOTIMPL;
}

STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD wFlags,
                                                            DISPPARAMS* pdispparams, VARIANT* pvarResult,
                                                            EXCEPINFO* pexcepinfo, UINT* puArgErr)
{
    ZARA_ACC_PROLOGUE
    LPDISPATCH pDispatch = pThis->GetIDispatch(FALSE);
    return pDispatch ? pDispatch->Invoke(dispid, riid, lcid, wFlags, pdispparams, pvarResult, pexcepinfo, puArgErr)
                     : E_NOTIMPL;
}

// Expands to a whole function body, braces included, which is why the definitions below end
// without a semicolon. The call is made on pThis, so it reaches the outer virtual and not the
// nested method of the same name.
#define ZARA_ACC_FORWARD(call)  \
    {                           \
        ZARA_ACC_PROLOGUE       \
        return pThis->call;     \
    }

// A method added to the nested interface needs its line here as well as an outer virtual with the
// same argument order.
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::get_accParent(IDispatch** p) ZARA_ACC_FORWARD(get_accParent(p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::get_accChildCount(long* p) ZARA_ACC_FORWARD(get_accChildCount(p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::get_accChild(VARIANT v, IDispatch** p) ZARA_ACC_FORWARD(get_accChild(v, p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::get_accName(VARIANT v, BSTR* p) ZARA_ACC_FORWARD(get_accName(v, p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::get_accValue(VARIANT v, BSTR* p) ZARA_ACC_FORWARD(get_accValue(v, p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::get_accDescription(VARIANT v, BSTR* p) ZARA_ACC_FORWARD(get_accDescription(v, p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::get_accRole(VARIANT v, VARIANT* p) ZARA_ACC_FORWARD(get_accRole(v, p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::get_accState(VARIANT v, VARIANT* p) ZARA_ACC_FORWARD(get_accState(v, p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::get_accHelp(VARIANT v, BSTR* p) ZARA_ACC_FORWARD(get_accHelp(v, p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::get_accHelpTopic(BSTR* f, VARIANT v, long* t) ZARA_ACC_FORWARD(get_accHelpTopic(f, v, t))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::get_accKeyboardShortcut(VARIANT v, BSTR* p) ZARA_ACC_FORWARD(get_accKeyboardShortcut(v, p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::get_accFocus(VARIANT* p) ZARA_ACC_FORWARD(get_accFocus(p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::get_accSelection(VARIANT* p) ZARA_ACC_FORWARD(get_accSelection(p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::get_accDefaultAction(VARIANT v, BSTR* p) ZARA_ACC_FORWARD(get_accDefaultAction(v, p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::accSelect(long f, VARIANT v) ZARA_ACC_FORWARD(accSelect(f, v))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::accLocation(long* x, long* y, long* cx, long* cy, VARIANT v) ZARA_ACC_FORWARD(accLocation(x, y, cx, cy, v))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::accNavigate(long n, VARIANT v, VARIANT* p) ZARA_ACC_FORWARD(accNavigate(n, v, p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::accHitTest(long x, long y, VARIANT* p) ZARA_ACC_FORWARD(accHitTest(x, y, p))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::accDoDefaultAction(VARIANT v) ZARA_ACC_FORWARD(accDoDefaultAction(v))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::put_accName(VARIANT v, BSTR s) ZARA_ACC_FORWARD(put_accName(v, s))
STDMETHODIMP CZaraBaseAccessibleObject::XAccessible::put_accValue(VARIANT v, BSTR s) ZARA_ACC_FORWARD(put_accValue(v, s))

#undef ZARA_ACC_FORWARD
#undef ZARA_ACC_PROLOGUE
