#pragma once
// Command targets: objects that receive commands and window messages through
// message maps, and that may expose COM interfaces through interface maps.
//
// A message map is a table of entries, each holding the message (or command
// id range and notification code) it answers and a dispatch function made
// from the handler by a template. The template calls the handler through its
// exact signature, so a handler of the wrong type is a compile error and no
// member pointer is ever cast. The ON_* macros that make entries live in
// AfxMsgMap.h (included by afxwin.h).

#include "afx.h"
#include <ole2.h>
#include <oleacc.h>

class CCmdTarget;
class CCmdUI;
class CWnd;
struct AFX_MSGMAP_ENTRY;

// Command notification codes passed to OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT ((UINT)(-2))
#define CN_OLECOMMAND ((UINT)(-3))
#define CN_OLE_UNREGISTER ((UINT)(-4))

// Everything one dispatch function gets and gives back. Window messages fill
// message/wParam/lParam; commands and notifications fill nID/nCode/pExtra
// (pExtra is the CCmdUI* of an update or the AFX_NOTIFY* of a notification).
struct AFX_MSG_CALL {
    CCmdTarget* pTarget;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;
    int nCode;
    void* pExtra;
    LRESULT lResult;  // the message's answer, set by the dispatch function
};

// Calls the handler of one entry. Returns FALSE only when the handler
// declined (the _EX forms, or an update handler that asked to keep routing).
typedef BOOL (*AFX_PMSG)(AFX_MSG_CALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;          // WM_*, WM_COMMAND, WM_NOTIFY, reflected, 0xC000 registered
    UINT nCode;             // control notification code, CN_UPDATE_COMMAND_UI
    UINT nID;               // first command or control id
    UINT nLastID;           // last id of a range (== nID otherwise)
    const UINT* pnRegMsg;   // registered message variable (ON_REGISTERED_MESSAGE)
    AFX_PMSG pfn;           // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled instead of calling the handler when OnCmdMsg is asked only whether a
// handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// pExtra of WM_NOTIFY dispatches.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();        \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                      \
    const AFX_MSGMAP* theClass::GetMessageMap() const               \
    {                                                               \
        return GetThisMessageMap();                                 \
    }                                                               \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()          \
    {                                                               \
        typedef theClass ThisClass;                                 \
        typedef baseClass TheBaseClass;                             \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// For class templates: BEGIN_TEMPLATE_MESSAGE_MAP(CX, T, CBase<T>).
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass)  \
    template <typename type_name>                                   \
    const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const    \
    {                                                               \
        return GetThisMessageMap();                                 \
    }                                                               \
    template <typename type_name>                                   \
    const AFX_MSGMAP* PASCAL theClass<type_name>::GetThisMessageMap() \
    {                                                               \
        typedef theClass<type_name> ThisClass;                      \
        typedef baseClass TheBaseClass;                             \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                            \
            {0, 0, 0, 0, nullptr, nullptr}};                         \
        static const AFX_MSGMAP messageMap = {                       \
            &TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
        (void)sizeof(ThisClass);                                     \
        return &messageMap;                                          \
    }

// ---------------------------------------------------------------------------
// Interface maps: a class lists the nested interface parts it implements;
// ExternalQueryInterface walks the list up the class chain.

struct AFX_INTERFACEMAP_ENTRY {
    const IID* piid;                      // null ends the table
    LPUNKNOWN (*pfnGet)(CCmdTarget* pThis);  // address of the nested part
};

struct AFX_INTERFACEMAP {
    const AFX_INTERFACEMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_INTERFACEMAP_ENTRY* pEntry;
};

#define DECLARE_INTERFACE_MAP()                                       \
protected:                                                            \
    static const AFX_INTERFACEMAP* PASCAL GetThisInterfaceMap();      \
    const AFX_INTERFACEMAP* GetInterfaceMap() const override;

#define BEGIN_INTERFACE_MAP(theClass, theBase)                        \
    const AFX_INTERFACEMAP* theClass::GetInterfaceMap() const         \
    {                                                                 \
        return GetThisInterfaceMap();                                 \
    }                                                                 \
    const AFX_INTERFACEMAP* PASCAL theClass::GetThisInterfaceMap()    \
    {                                                                 \
        typedef theClass ThisClass;                                   \
        typedef theBase TheBaseClass;                                 \
        static const AFX_INTERFACEMAP_ENTRY _interfaceEntries[] = {

#define INTERFACE_PART(theClass, iid, localClass)                     \
            {&iid, [](CCmdTarget* p) -> LPUNKNOWN {                   \
                 return reinterpret_cast<LPUNKNOWN>(                  \
                     &static_cast<theClass*>(p)->m_x##localClass); }},

#define END_INTERFACE_MAP()                                           \
            {nullptr, nullptr}};                                      \
        static const AFX_INTERFACEMAP interfaceMap = {                \
            &TheBaseClass::GetThisInterfaceMap, &_interfaceEntries[0]}; \
        (void)sizeof(ThisClass);                                      \
        return &interfaceMap;                                         \
    }

// Nested interface part: BEGIN_INTERFACE_PART(Accessible, IAccessible)
// declares class XAccessible and member m_xAccessible.
#define BEGIN_INTERFACE_PART(localClass, baseClass)                   \
    class X##localClass : public baseClass {                          \
    public:                                                           \
        STDMETHOD_(ULONG, AddRef)() override;                         \
        STDMETHOD_(ULONG, Release)() override;                        \
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;

#define INIT_INTERFACE_PART(theClass, localClass)

#define END_INTERFACE_PART(localClass)                                \
    } m_x##localClass;                                                \
    friend class X##localClass;

// The owning object of a nested part; the offset of a member of a class with
// virtual functions is well defined for the compilers we use.
#define METHOD_PROLOGUE(theClass, localClass)                             \
    _Pragma("GCC diagnostic push")                                        \
    _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")              \
    theClass* pThis = reinterpret_cast<theClass*>(                        \
        reinterpret_cast<BYTE*>(this) - offsetof(theClass, m_x##localClass)); \
    _Pragma("GCC diagnostic pop")                                         \
    (void)pThis;
#define METHOD_PROLOGUE_EX(theClass, localClass) METHOD_PROLOGUE(theClass, localClass)
#define METHOD_PROLOGUE_EX_(theClass, localClass) METHOD_PROLOGUE(theClass, localClass)

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;

    // Routes a command (CN_COMMAND), an update request (CN_UPDATE_COMMAND_UI,
    // pExtra = CCmdUI*) or a notification (MAKELONG(code, WM_NOTIFY), pExtra
    // = AFX_NOTIFY*) to this object's message map. With pHandlerInfo only
    // reports whether a handler exists, without calling it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
                          AFX_CMDHANDLERINFO* pHandlerInfo);

    // Wait cursor, counted: shown while at least one Begin is unmatched.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // COM support.
    void EnableAutomation();
    LPDISPATCH GetIDispatch(BOOL bAddRef);
    static CCmdTarget* PASCAL FromIDispatch(LPDISPATCH lpDispatch);
    BOOL IsResultExpected() { return TRUE; }

    DWORD ExternalAddRef();
    DWORD ExternalRelease();
    DWORD ExternalQueryInterface(const void* iid, LPVOID* ppvObj);
    DWORD InternalAddRef();
    DWORD InternalRelease();
    DWORD InternalQueryInterface(const void* iid, LPVOID* ppvObj);
    // Cuts off external clients (CoDisconnectObject) while they hold us.
    void ExternalDisconnect();
    LPUNKNOWN GetControllingUnknown();
    // The nested part implementing iid, without a reference; null if none.
    LPUNKNOWN GetInterface(const void* iid);
    // Called when the last reference goes; deletes the object.
    virtual void OnFinalRelease();

    long m_dwRef;
    LPUNKNOWN m_pOuterUnknown;

    // Looks up an entry for a command or notification in a map chain.
    static const AFX_MSGMAP_ENTRY* PASCAL FindCmdEntry(const AFX_MSGMAP* pMap,
                                                       UINT nMsg, UINT nCode,
                                                       UINT nID);

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_INTERFACEMAP* PASCAL GetThisInterfaceMap();
    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;
    // Lets a class answer interfaces outside its map.
    virtual LPUNKNOWN GetInterfaceHook(const void* iid);

    // Runs the handler of an entry found for a command.
    static BOOL PASCAL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode,
                                      const AFX_MSGMAP_ENTRY* pEntry,
                                      void* pExtra);

private:
    class XDispatch;
    XDispatch* m_pDispatch;  // made by EnableAutomation
    friend class XDispatch;
};

// Shows the wait cursor for its lifetime.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    void Restore();

private:
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
