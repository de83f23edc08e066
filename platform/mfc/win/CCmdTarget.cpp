/*
 * Routes commands to handlers found in message maps and gives objects a COM identity. OnCmdMsg
 * splits the notification code, searches the map chain from the derived class to the root and
 * either reports or runs the match. On the COM side, the External calls go to the outer object
 * when there is one and otherwise to the Internal calls, which share m_dwRef. GetInterface
 * resolves an interface through the hook, the interface maps and finally the optional IDispatch.
 */
#include "CCmdTarget.h"
#include "CCmdUI.h"
#include "AfxThreadState.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    // The root of each map chain: an empty table and a null base, which is what stops the
    // searches.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_INTERFACEMAP* PASCAL CCmdTarget::GetThisInterfaceMap()
{
    static const AFX_INTERFACEMAP_ENTRY entries[] = {{nullptr, nullptr}};
    static const AFX_INTERFACEMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_INTERFACEMAP* CCmdTarget::GetInterfaceMap() const { return GetThisInterfaceMap(); }

// ---------------------------------------------------------------------------
// IDispatch made by EnableAutomation. The layer has no type libraries, so it
// answers the type and name queries as an object without automation members.
class CCmdTarget::XDispatch final : public IDispatch {
public:
    // The owner pointer is not counted. The owner deletes this object in its destructor, so the
    // two end together.
    explicit XDispatch(CCmdTarget* pOwner) : m_pOwner(pOwner) {}
    // References count on the owner, so a client holding only the IDispatch keeps the whole object
    // alive.
    STDMETHOD_(ULONG, AddRef)() override { return m_pOwner->ExternalAddRef(); }
    STDMETHOD_(ULONG, Release)() override { return m_pOwner->ExternalRelease(); }
    STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override
    {
        return (HRESULT)m_pOwner->ExternalQueryInterface(&iid, ppvObj);
    }
    STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override
    {
        if (!pctinfo)
            return E_POINTER;
        *pctinfo = 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo** ppTInfo) override
    {
        if (ppTInfo)
            *ppTInfo = nullptr;
        return TYPE_E_ELEMENTNOTFOUND;
    }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT cNames, LCID, DISPID* rgDispId) override
    {
        // Each requested id is marked unknown, since callers may read the array even after the
        // error.
        for (UINT i = 0; rgDispId && i < cNames; ++i)
            rgDispId[i] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    STDMETHOD(Invoke)(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }
    CCmdTarget* m_pOwner;
};

// The count starts at 1, the creator's own reference.
CCmdTarget::CCmdTarget() : m_dwRef(1), m_pOuterUnknown(nullptr), m_pDispatch(nullptr) {}

CCmdTarget::~CCmdTarget() { delete m_pDispatch; }

// ---------------------------------------------------------------------------
// Command routing

const AFX_MSGMAP_ENTRY* PASCAL CCmdTarget::FindCmdEntry(const AFX_MSGMAP* pMap,
                                                        UINT nMsg, UINT nCode,
                                                        UINT nID)
{
    // Derived maps come before base maps and the first match wins, which is how a derived class
    // overrides a handler.
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p && p->pfn; ++p) {
            // Registered-message entries are skipped. The id range includes both ends: an entry
            // for 100 to 110 matches 105 and 110 but not 111.
            if (p->nMessage == nMsg && p->pnRegMsg == nullptr && p->nCode == nCode &&
                nID >= p->nID && nID <= p->nLastID)
                return p;
        }
    }
    return nullptr;
}

BOOL PASCAL CCmdTarget::DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode,
                                       const AFX_MSGMAP_ENTRY* pEntry, void* pExtra)
{
    // The handler gets nCode unsplit, with the message still in its high word; the window message
    // fields stay zero.
    AFX_MSG_CALL call = {pTarget, 0, 0, 0, nID, nCode, pExtra, 0};
    return pEntry->pfn(call);
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                          AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg = WM_COMMAND;
    UINT nEntryCode = (UINT)nCode;
    // The update code is all ones, so splitting it would give a false message of 0xFFFF; it is
    // matched whole under WM_COMMAND. For others, MAKELONG(NM_CLICK, WM_NOTIFY) splits into
    // message 0x4E and code 0xFFFE, so entries must hold the 16-bit form of the code. A plain code
    // of 0 stays WM_COMMAND with code 0.
    if ((UINT)nCode != CN_UPDATE_COMMAND_UI) {
        // MAKELONG(code, WM_NOTIFY) and the reflected forms carry the message
        // in the high word.
        if (HIWORD(nCode) != 0)
            nMsg = HIWORD(nCode);
        nEntryCode = LOWORD(nCode);
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindCmdEntry(GetMessageMap(), nMsg, nEntryCode, nID);
    // FALSE tells the caller that this object has no handler, so it may try another target.
    if (!pEntry)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = pEntry;
        return TRUE;
    }
    return DispatchCmdMsg(this, nID, nCode, pEntry, pExtra);
}

// ---------------------------------------------------------------------------
// Wait cursor

void CCmdTarget::BeginWaitCursor() { AfxDoWaitCursor(1); }
void CCmdTarget::EndWaitCursor() { AfxDoWaitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { AfxDoWaitCursor(0); }

// Ties the +1 to an object's scope, so the matching -1 is also sent on early returns and
// exceptions.
CWaitCursor::CWaitCursor() { AfxDoWaitCursor(1); }
CWaitCursor::~CWaitCursor() { AfxDoWaitCursor(-1); }
void CWaitCursor::Restore() { AfxDoWaitCursor(0); }

// ---------------------------------------------------------------------------
// COM support

void CCmdTarget::EnableAutomation()
{
    // Repeated calls keep the first object, so pointers already given out stay valid.
    if (!m_pDispatch)
        m_pDispatch = new XDispatch(this);
}

LPDISPATCH CCmdTarget::GetIDispatch(BOOL bAddRef)
{
    // Null until EnableAutomation has run. Without bAddRef the pointer is borrowed and must not be
    // released.
    if (!m_pDispatch)
        return nullptr;
    if (bAddRef)
        ExternalAddRef();
    return m_pDispatch;
}

CCmdTarget* PASCAL CCmdTarget::FromIDispatch(LPDISPATCH lpDispatch)
{
    // Only our own IDispatch objects can be mapped back; a foreign one's
    // vtable differs from ours.
    if (!lpDispatch)
        return nullptr;
    // The probe exists only to supply the vtable pointer for comparison, so its null owner is
    // never used. The downcast below is valid only after the two pointers match.
    XDispatch probe(nullptr);
    if (*reinterpret_cast<void**>(lpDispatch) != *reinterpret_cast<void**>(static_cast<IDispatch*>(&probe)))
        return nullptr;
    return static_cast<XDispatch*>(lpDispatch)->m_pOwner;
}

LPUNKNOWN CCmdTarget::GetInterfaceHook(const void*) { return nullptr; }

LPUNKNOWN CCmdTarget::GetInterface(const void* iid)
{
    const IID& riid = *static_cast<const IID*>(iid);
    // The hook is asked first and can therefore replace an interface listed in the maps.
    if (LPUNKNOWN p = GetInterfaceHook(iid))
        return p;
    for (const AFX_INTERFACEMAP* pMap = GetInterfaceMap(); pMap;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_INTERFACEMAP_ENTRY* p = pMap->pEntry; p && p->piid; ++p) {
            if (IsEqualIID(*p->piid, riid))
                return p->pfnGet(this);
        }
    }
    // Comes after the maps, so a class's own IDispatch part takes precedence over the built-in
    // one.
    if (m_pDispatch && IsEqualIID(riid, IID_IDispatch))
        return m_pDispatch;
    // COM compares IUnknown pointers to tell whether two interfaces belong to one object, so the
    // choice has to be repeatable.
    if (IsEqualIID(riid, IID_IUnknown)) {
        // The first interface part (or the IDispatch) stands for the object.
        for (const AFX_INTERFACEMAP* pMap = GetInterfaceMap(); pMap;
             pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
            if (pMap->pEntry && pMap->pEntry->piid)
                return pMap->pEntry->pfnGet(this);
        }
        return m_pDispatch;
    }
    return nullptr;
}

LPUNKNOWN CCmdTarget::GetControllingUnknown()
{
    if (m_pOuterUnknown)
        return m_pOuterUnknown;
    return GetInterface(&IID_IUnknown);
}

DWORD CCmdTarget::InternalAddRef() { return (DWORD)InterlockedIncrement(&m_dwRef); }

DWORD CCmdTarget::InternalRelease()
{
    // A count already at 0 is left there, so a late release cannot run OnFinalRelease again.
    if (m_dwRef == 0)
        return 0;
    // The new count is kept in a local because OnFinalRelease may delete this object, after which
    // m_dwRef can no longer be read.
    LONG lResult = InterlockedDecrement(&m_dwRef);
    if (lResult == 0)
        OnFinalRelease();
    return (DWORD)lResult;
}

DWORD CCmdTarget::InternalQueryInterface(const void* iid, LPVOID* ppvObj)
{
    if (!ppvObj)
        return (DWORD)E_POINTER;
    // GetInterface adds no reference; the one owed to the caller is added below, only on success.
    // On failure *ppvObj becomes null.
    LPUNKNOWN p = GetInterface(iid);
    *ppvObj = p;
    if (!p)
        return (DWORD)E_NOINTERFACE;
    InternalAddRef();
    return S_OK;
}

DWORD CCmdTarget::ExternalAddRef()
{
    // An aggregated object shares the outer object's lifetime, so outside references are counted
    // there.
    if (m_pOuterUnknown)
        return m_pOuterUnknown->AddRef();
    return InternalAddRef();
}

DWORD CCmdTarget::ExternalRelease()
{
    if (m_pOuterUnknown)
        return m_pOuterUnknown->Release();
    return InternalRelease();
}

DWORD CCmdTarget::ExternalQueryInterface(const void* iid, LPVOID* ppvObj)
{
    if (m_pOuterUnknown)
        return (DWORD)m_pOuterUnknown->QueryInterface(*static_cast<const IID*>(iid), ppvObj);
    return InternalQueryInterface(iid, ppvObj);
}

void CCmdTarget::ExternalDisconnect()
{
    if (m_dwRef == 0)
        return;
    // An object exposing no interface has no unknown to disconnect.
    LPUNKNOWN pUnk = GetControllingUnknown();
    if (!pUnk)
        return;
    // Our own reference keeps the object alive while the stubs let go.
    InternalAddRef();
    CoDisconnectObject(pUnk, 0);
    --m_dwRef;  // without OnFinalRelease: the owner deletes the object
}

// The default suits objects made with new; one that lives elsewhere must override this or never
// let its count reach 0.
void CCmdTarget::OnFinalRelease() { delete this; }

