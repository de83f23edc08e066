// The IAccessible of a window: a COM object handed out for WM_GETOBJECT that
// answers through the window's accessibility virtuals. The defaults of those
// virtuals ask the system's standard accessible object of the window.
#include "CWnd.h"

// oleacc's import library exports IID_IAccessible as a code thunk: a program
// whose link line meets oleacc before uuid read the thunk's bytes as the
// GUID, so every LresultFromObject(IID_IAccessible, ...) and query for it
// failed with E_NOINTERFACE. This file is linked into every program with
// windows, so its definition is the one the linker takes.
extern "C" const IID IID_IAccessible = {0x618736e0, 0x3c3d, 0x11cf,
                                        {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// Answers accessibility clients on behalf of a window. OnGetObject creates one reference-counted
// proxy on the first enabled client-area request and hands it out through LresultFromObject.
// Accessibility calls on the proxy go to the matching CWnd methods, whose defaults pass them to
// the system's standard object, created on first use and cached in m_pStdObject. A client may keep
// the proxy longer than the window lives, so the proxy holds a plain back pointer, which
// ReleaseAccessibility clears before it drops the window's own reference.
class CAccessibleProxy final : public IAccessible {
public:
    // The count starts at 1. That reference belongs to the window, which stores it in m_pProxy,
    // and ReleaseAccessibility gives it back.
    explicit CAccessibleProxy(CWnd* pWnd) : m_nRef(1), m_pWnd(pWnd) {}

    // The window is gone: every later call fails.
    void Disconnect() { m_pWnd = nullptr; }

    // One pointer serves all three accepted ids, because IAccessible derives from IDispatch and
    // that from IUnknown. For another id *ppv is set to null, as COM requires on failure.
    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, __uuidof(IAccessible))) {
            *ppv = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return (ULONG)InterlockedIncrement(&m_nRef); }
    STDMETHOD_(ULONG, Release)() override
    {
        // The new count is kept in a local because the members are gone once delete this has run.
        LONG n = InterlockedDecrement(&m_nRef);
        if (n == 0)
            delete this;
        return (ULONG)n;
    }
    // Zero says that there is no type information, which agrees with the E_NOTIMPL of the next
    // three methods. Clients have to call through the IAccessible vtable, not by late binding.
    STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override
    {
        if (!pctinfo)
            return E_POINTER;
        *pctinfo = 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHOD(Invoke)(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

// Tests the back pointer on each call, so a client still holding the proxy after the window is
// gone gets RPC_E_DISCONNECTED instead of a call through a dead pointer. The macro contains the
// return, so nothing placed after it in a method would run.
#define ARD_ACC_CALL(expr) return m_pWnd ? (expr) : RPC_E_DISCONNECTED
    STDMETHOD(get_accParent)(IDispatch** p) override { ARD_ACC_CALL(m_pWnd->get_accParent(p)); }
    STDMETHOD(get_accChildCount)(long* p) override { ARD_ACC_CALL(m_pWnd->get_accChildCount(p)); }
    STDMETHOD(get_accChild)(VARIANT v, IDispatch** p) override { ARD_ACC_CALL(m_pWnd->get_accChild(v, p)); }
    STDMETHOD(get_accName)(VARIANT v, BSTR* p) override { ARD_ACC_CALL(m_pWnd->get_accName(v, p)); }
    STDMETHOD(get_accValue)(VARIANT v, BSTR* p) override { ARD_ACC_CALL(m_pWnd->get_accValue(v, p)); }
    STDMETHOD(get_accDescription)(VARIANT v, BSTR* p) override { ARD_ACC_CALL(m_pWnd->get_accDescription(v, p)); }
    STDMETHOD(get_accRole)(VARIANT v, VARIANT* p) override { ARD_ACC_CALL(m_pWnd->get_accRole(v, p)); }
    STDMETHOD(get_accState)(VARIANT v, VARIANT* p) override { ARD_ACC_CALL(m_pWnd->get_accState(v, p)); }
    STDMETHOD(get_accHelp)(VARIANT v, BSTR* p) override { ARD_ACC_CALL(m_pWnd->get_accHelp(v, p)); }
    STDMETHOD(get_accHelpTopic)(BSTR* f, VARIANT v, long* t) override { ARD_ACC_CALL(m_pWnd->get_accHelpTopic(f, v, t)); }
    STDMETHOD(get_accKeyboardShortcut)(VARIANT v, BSTR* p) override { ARD_ACC_CALL(m_pWnd->get_accKeyboardShortcut(v, p)); }
    STDMETHOD(get_accFocus)(VARIANT* p) override { ARD_ACC_CALL(m_pWnd->get_accFocus(p)); }
    STDMETHOD(get_accSelection)(VARIANT* p) override { ARD_ACC_CALL(m_pWnd->get_accSelection(p)); }
    STDMETHOD(get_accDefaultAction)(VARIANT v, BSTR* p) override { ARD_ACC_CALL(m_pWnd->get_accDefaultAction(v, p)); }
    STDMETHOD(accSelect)(long f, VARIANT v) override { ARD_ACC_CALL(m_pWnd->accSelect(f, v)); }
    STDMETHOD(accLocation)(long* x, long* y, long* cx, long* cy, VARIANT v) override { ARD_ACC_CALL(m_pWnd->accLocation(x, y, cx, cy, v)); }
    STDMETHOD(accNavigate)(long n, VARIANT v, VARIANT* p) override { ARD_ACC_CALL(m_pWnd->accNavigate(n, v, p)); }
    STDMETHOD(accHitTest)(long x, long y, VARIANT* p) override { ARD_ACC_CALL(m_pWnd->accHitTest(x, y, p)); }
    STDMETHOD(accDoDefaultAction)(VARIANT v) override { ARD_ACC_CALL(m_pWnd->accDoDefaultAction(v)); }
    STDMETHOD(put_accName)(VARIANT v, BSTR s) override { ARD_ACC_CALL(m_pWnd->put_accName(v, s)); }
    STDMETHOD(put_accValue)(VARIANT v, BSTR s) override { ARD_ACC_CALL(m_pWnd->put_accValue(v, s)); }
#undef ARD_ACC_CALL

private:
    LONG m_nRef;
    // Not owned; null after Disconnect.
    CWnd* m_pWnd;
};

// Until this is called, OnGetObject leaves client-area requests to Default and no proxy is made.
void CWnd::EnableActiveAccessibility() { m_bEnableActiveAccessibility = TRUE; }

// Reports whether there is a standard object to use, creating it on the first call. A failure is
// not recorded, so while the pointer stays null the next call tries again.
BOOL CWnd::EnsureStdObject()
{
    if (m_pStdObject)
        return TRUE;
    if (!m_hWnd)
        return FALSE;
    return SUCCEEDED(::CreateStdAccessibleObject(m_hWnd, OBJID_CLIENT, __uuidof(IAccessible),
                                                 (void**)&m_pStdObject)) &&
           m_pStdObject != nullptr;
}

// Called from OnNcDestroy. Both pointers are cleared, so a second call does nothing.
void CWnd::ReleaseAccessibility()
{
    if (m_pProxy) {
        CAccessibleProxy* pProxy = static_cast<CAccessibleProxy*>(m_pProxy);
        // Disconnect comes first: a client in this process may keep the proxy alive past the next
        // two calls, and by then it must no longer reach this window.
        pProxy->Disconnect();
        ::CoDisconnectObject(pProxy, 0);
        // Drops the reference from construction. The proxy deletes itself here if nobody else
        // holds one.
        pProxy->Release();
        m_pProxy = nullptr;
    }
    if (m_pStdObject) {
        m_pStdObject->Release();
        m_pStdObject = nullptr;
    }
}

LRESULT CWnd::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // lParam is cut to 32 bits before the test. OBJID_CLIENT is negative, and on 64-bit Windows
    // the id may arrive without its sign extended, so comparing the full value could miss it.
    if (m_bEnableActiveAccessibility && (LONG)lParam == OBJID_CLIENT) {
        if (!m_pProxy)
            m_pProxy = new CAccessibleProxy(this);
        // LresultFromObject arranges the client's own references, so the one in m_pProxy stays
        // with the window and the proxy can be reused for later requests.
        return ::LresultFromObject(__uuidof(IAccessible), wParam, m_pProxy);
    }
    return Default();
}

// The object pointer is put in front of expr, so expr must be a bare IAccessible method call.
// Without a standard object, for instance before the window exists, the result is E_FAIL.
#define ARD_STD_CALL(expr) return EnsureStdObject() ? m_pStdObject->expr : E_FAIL
HRESULT CWnd::get_accParent(IDispatch** p) { ARD_STD_CALL(get_accParent(p)); }
HRESULT CWnd::get_accChildCount(long* p) { ARD_STD_CALL(get_accChildCount(p)); }
HRESULT CWnd::get_accChild(VARIANT v, IDispatch** p) { ARD_STD_CALL(get_accChild(v, p)); }
HRESULT CWnd::get_accName(VARIANT v, BSTR* p) { ARD_STD_CALL(get_accName(v, p)); }
HRESULT CWnd::get_accValue(VARIANT v, BSTR* p) { ARD_STD_CALL(get_accValue(v, p)); }
HRESULT CWnd::get_accDescription(VARIANT v, BSTR* p) { ARD_STD_CALL(get_accDescription(v, p)); }
HRESULT CWnd::get_accRole(VARIANT v, VARIANT* p) { ARD_STD_CALL(get_accRole(v, p)); }
HRESULT CWnd::get_accState(VARIANT v, VARIANT* p) { ARD_STD_CALL(get_accState(v, p)); }
HRESULT CWnd::get_accHelp(VARIANT v, BSTR* p) { ARD_STD_CALL(get_accHelp(v, p)); }
HRESULT CWnd::get_accHelpTopic(BSTR* f, VARIANT v, long* t) { ARD_STD_CALL(get_accHelpTopic(f, v, t)); }
HRESULT CWnd::get_accKeyboardShortcut(VARIANT v, BSTR* p) { ARD_STD_CALL(get_accKeyboardShortcut(v, p)); }
HRESULT CWnd::get_accFocus(VARIANT* p) { ARD_STD_CALL(get_accFocus(p)); }
HRESULT CWnd::get_accSelection(VARIANT* p) { ARD_STD_CALL(get_accSelection(p)); }
HRESULT CWnd::get_accDefaultAction(VARIANT v, BSTR* p) { ARD_STD_CALL(get_accDefaultAction(v, p)); }
HRESULT CWnd::accSelect(long f, VARIANT v) { ARD_STD_CALL(accSelect(f, v)); }
HRESULT CWnd::accLocation(long* x, long* y, long* cx, long* cy, VARIANT v) { ARD_STD_CALL(accLocation(x, y, cx, cy, v)); }
HRESULT CWnd::accNavigate(long n, VARIANT v, VARIANT* p) { ARD_STD_CALL(accNavigate(n, v, p)); }
HRESULT CWnd::accHitTest(long x, long y, VARIANT* p) { ARD_STD_CALL(accHitTest(x, y, p)); }
HRESULT CWnd::accDoDefaultAction(VARIANT v) { ARD_STD_CALL(accDoDefaultAction(v)); }
HRESULT CWnd::put_accName(VARIANT v, BSTR s) { ARD_STD_CALL(put_accName(v, s)); }
HRESULT CWnd::put_accValue(VARIANT v, BSTR s) { ARD_STD_CALL(put_accValue(v, s)); }
#undef ARD_STD_CALL
