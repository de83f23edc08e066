/*
 * Implements a window that answers IAccessible calls for itself and for numbered children, and
 * keeps the look switches and the font sent to it by message. An answer about a child goes through
 * FillChildData, which clears the one shared m_AccData and lets the virtual SetAccessibleData
 * refill it; the caller then copies out the field it needs. The base SetAccessibleData fills
 * nothing, so a derived class has to supply the children. The visual-manager switch arrives either
 * by registered message or through a query shared by all windows.
 */
#include "CZaraWnd.h"

#include "AfxMsgMap.h"
#include "CZaraGlobalData.h"
#include "ZaraAccessibleAnswers.h"
#include "ZaraDebugOutput.h"
#include "ZaraHookRegistrations.h"

#include <oleacc.h>

// Windows gives the same number for the same string throughout a session, so sender and receiver
// agree without a fixed id.
const UINT ZARA_ONSETCONTROLVMMODE = ::RegisterWindowMessageW(L"ZARA_ONSETCONTROLVMMODE");
const UINT ZARA_ONSETCONTROLAERO = ::RegisterWindowMessageW(L"ZARA_ONSETCONTROLAERO");

namespace zara_wnd {

// One slot for the whole program. Its null is a constant initialiser, so it cannot overwrite a
// query registered while other static objects are being built.
CZaraWnd::PARENTSTYLEQUERY s_pfnParentStyleQuery = nullptr;

}  // namespace zara_wnd

IMPLEMENT_DYNCREATE(CZaraWnd, CWnd)

BEGIN_MESSAGE_MAP(CZaraWnd, CWnd)
    ON_WM_STYLECHANGED()
    ON_MESSAGE(WM_GETOBJECT, &CZaraWnd::OnGetObject)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraWnd::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, &CZaraWnd::OnSetControlAero)
    ON_MESSAGE(WM_GESTURE, &CZaraWnd::OnGesture)
    ON_MESSAGE(WM_TABLET_QUERYSYSTEMGESTURESTATUS, &CZaraWnd::OnTabletQuerySystemGestureStatus)
    ON_MESSAGE(WM_SETFONT, &CZaraWnd::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CZaraWnd::OnGetFont)
END_MESSAGE_MAP()

CZaraWnd::CZaraWnd() : m_bVisualManagerStyle(FALSE), m_bOnGlass(FALSE), m_hFont(nullptr)
{
    // MFC routes accessibility requests to the get_acc and acc overrides below only for windows
    // that have called this.
    EnableActiveAccessibility();
}

// CWnd disconnects the accessible proxy it handed out.
CZaraWnd::~CZaraWnd() {}

// Returns TRUE without filling anything, so m_AccData keeps its cleared values. FillChildData
// ignores the result.
BOOL CZaraWnd::SetAccessibleData(long) { return TRUE; }

// Replaces the query without chaining, so a registrar must fetch the earlier one with
// GetParentStyleQuery before calling this.
void CZaraWnd::SetParentStyleQuery(PARENTSTYLEQUERY pfn) { zara_wnd::s_pfnParentStyleQuery = pfn; }

CZaraWnd::PARENTSTYLEQUERY CZaraWnd::GetParentStyleQuery() { return zara_wnd::s_pfnParentStyleQuery; }

BOOL zara::IsParentStyleQueryRegistered() { return zara_wnd::s_pfnParentStyleQuery != nullptr; }

void CZaraWnd::GetBackgroundColorFromParent(CWnd* pParent)
{
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr ||
        zara::RegisteredHook(zara_wnd::s_pfnParentStyleQuery, L"CZaraWnd::SetParentStyleQuery") == nullptr)
        return;
    // The local is copied only when the query knows the parent; otherwise the window's own switch
    // stays as it was.
    BOOL bStyle = FALSE;
    if (zara_wnd::s_pfnParentStyleQuery(pParent, bStyle))
        m_bVisualManagerStyle = bStyle;
}

void CZaraWnd::FillChildData(long lChild)
{
    // Clearing first keeps one child's data out of the next child's answer when SetAccessibleData
    // leaves a field alone.
    m_AccData.Clear();
    SetAccessibleData(lChild);
}

void CZaraWnd::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    CWnd::OnStyleChanged(nStyleType, lpStyleStruct);
    if (nStyleType != GWL_EXSTYLE || lpStyleStruct == nullptr)
        return;
    // The XOR leaves the bits that differ, so OnRTLChanged runs when the layout direction flips
    // and not for other extended-style changes.
    const DWORD dwChanged = lpStyleStruct->styleOld ^ lpStyleStruct->styleNew;
    if (dwChanged & WS_EX_LAYOUTRTL)
        OnRTLChanged((lpStyleStruct->styleNew & WS_EX_LAYOUTRTL) != 0);
}

LRESULT CZaraWnd::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // Both the global setting and the window's own virtual must agree. Otherwise the 0 below says
    // that this window offers no object, and clients fall back to the system's standard one.
    if (g_globalData.m_bEnableAccessibility && IsAccessibilityCompatible())
        return CWnd::OnGetObject(wParam, lParam);
    return 0;
}

LRESULT CZaraWnd::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    // Only stores the switch; nothing is redrawn here.
    m_bVisualManagerStyle = (BOOL)wParam;
    return 0;
}

LRESULT CZaraWnd::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = (BOOL)wParam;
    return 0;
}

LRESULT CZaraWnd::OnGesture(WPARAM wParam, LPARAM lParam)
{
    // TRUE from ProcessGestureEvent sends the message on to default processing; FALSE ends it
    // here.
    return ProcessGestureEvent(this, wParam, lParam) ? Default() : 0;
}

LRESULT CZaraWnd::OnTabletQuerySystemGestureStatus(WPARAM, LPARAM) { return 1; }

LRESULT CZaraWnd::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The handle is kept, not copied, and this class does not delete it, so whoever sent the font
    // must keep it alive while the window uses it.
    m_hFont = (HFONT)wParam;
    // The low word of lParam is the redraw flag of WM_SETFONT. UpdateWindow then paints at once
    // instead of waiting for the queue.
    if (LOWORD(lParam)) {
        InvalidateRect(nullptr, TRUE);
        UpdateWindow();
    }
    return 0;
}

LRESULT CZaraWnd::OnGetFont(WPARAM, LPARAM) { return (LRESULT)m_hFont; }

HRESULT CZaraWnd::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    // A window that is not created yet, or has no parent, ends in E_INVALIDARG with the out
    // pointer untouched.
    HWND hWndParent = GetSafeHwnd() ? ::GetParent(GetSafeHwnd()) : nullptr;
    if (hWndParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    // The reference obtained here passes to the caller, who must release it.
    if (SUCCEEDED(::AccessibleObjectFromWindow(hWndParent, (DWORD)OBJID_CLIENT, __uuidof(IAccessible),
                                               (void**)ppdispParent)) &&
        *ppdispParent != nullptr)
        return S_OK;
    return S_FALSE;
}

HRESULT CZaraWnd::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = 0;
    return S_OK;
}

HRESULT CZaraWnd::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr || zara_acc::IsSelf(varChild))
        return E_INVALIDARG;
    // Each child id gets the same standard object. The AddRef below gives the caller a reference
    // of its own, apart from the one this window holds.
    EnsureStdObject();
    *ppdispChild = m_pStdObject;
    if (m_pStdObject != nullptr)
        m_pStdObject->AddRef();
    return S_OK;
}

HRESULT CZaraWnd::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (zara_acc::IsSelf(varChild)) {
        if (pszName == nullptr)
            return E_INVALIDARG;
        CString strText;
        GetWindowText(strText);
        *pszName = zara_acc::AllocText(strText);
        return S_OK;
    }
    if (zara_acc::IsChild(varChild)) {
        if (pszName == nullptr)
            return E_INVALIDARG;
        FillChildData(varChild.lVal);
        return zara_acc::AnswerText(m_AccData.m_strName, pszName, false);
    }
    return S_OK;
}

HRESULT CZaraWnd::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    // The window itself has no value, and this test comes before the pointer check, so a query
    // about it gets S_FALSE whatever the pointer is.
    if (!zara_acc::IsChild(varChild))
        return S_FALSE;
    if (pszValue == nullptr)
        return E_INVALIDARG;
    FillChildData(varChild.lVal);
    return zara_acc::AnswerText(m_AccData.m_strValue, pszValue, false);
}

HRESULT CZaraWnd::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (zara_acc::IsSelf(varChild)) {
        if (pszDescription == nullptr)
            return E_INVALIDARG;
        CString strText;
        GetWindowText(strText);
        *pszDescription = zara_acc::AllocText(strText);
        return S_OK;
    }
    if (zara_acc::IsChild(varChild)) {
        if (pszDescription == nullptr)
            return E_INVALIDARG;
        FillChildData(varChild.lVal);
        return zara_acc::AnswerText(m_AccData.m_strDescription, pszDescription, false);
    }
    return S_FALSE;
}

HRESULT CZaraWnd::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr || zara_acc::IsForeignNonZero(varChild))
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    if (zara_acc::IsSelf(varChild)) {
        pvarRole->lVal = ROLE_SYSTEM_TOOLBAR;
    } else if (zara_acc::IsChild(varChild)) {
        FillChildData(varChild.lVal);
        pvarRole->lVal = m_AccData.m_nRole;
    } else {
        // An id that passed the check above but is neither the window nor a child is reported as a
        // push button.
        pvarRole->lVal = ROLE_SYSTEM_PUSHBUTTON;
    }
    return S_OK;
}

HRESULT CZaraWnd::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    if (zara_acc::IsSelf(varChild)) {
        pvarState->vt = VT_I4;
        pvarState->lVal = STATE_SYSTEM_DEFAULT;
        return S_OK;
    }
    if (zara_acc::IsChild(varChild)) {
        FillChildData(varChild.lVal);
        pvarState->vt = VT_I4;
        pvarState->lVal = (LONG)m_AccData.m_dwState;
        return S_OK;
    }
    // Unlike get_accRole, there is no fallback for other ids, and the variant is left untouched.
    return E_INVALIDARG;
}

HRESULT CZaraWnd::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    if (pszHelp == nullptr || zara_acc::IsForeignNonZero(varChild))
        return E_INVALIDARG;
    if (zara_acc::IsSelf(varChild)) {
        *pszHelp = zara_acc::AllocText(_T("ControlPane"));
        return S_OK;
    }
    FillChildData(varChild.lVal);
    return zara_acc::AnswerText(m_AccData.m_strHelp, pszHelp, false);
}

HRESULT CZaraWnd::get_accHelpTopic(BSTR*, VARIANT, long*) { return S_FALSE; }

HRESULT CZaraWnd::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    if (zara_acc::IsForeignNonZero(varChild))
        return E_INVALIDARG;
    if (zara_acc::IsSelf(varChild)) {
        if (pszKeyboardShortcut == nullptr)
            return E_INVALIDARG;
        *pszKeyboardShortcut = zara_acc::AllocText(CString());
        return S_OK;
    }
    if (zara_acc::IsChild(varChild)) {
        if (pszKeyboardShortcut == nullptr)
            return E_INVALIDARG;
        FillChildData(varChild.lVal);
        return zara_acc::AnswerText(m_AccData.m_strKeyboardShortcut, pszKeyboardShortcut, false);
    }
    return S_FALSE;
}

HRESULT CZaraWnd::get_accFocus(VARIANT* pvarChild)
{
    // The focus is not tracked here; this is the usual COM answer for a property that an object
    // does not support.
    return pvarChild == nullptr ? E_INVALIDARG : DISP_E_MEMBERNOTFOUND;
}

HRESULT CZaraWnd::get_accSelection(VARIANT* pvarChildren)
{
    return pvarChildren == nullptr ? E_INVALIDARG : DISP_E_MEMBERNOTFOUND;
}

HRESULT CZaraWnd::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (zara_acc::IsForeignNonZero(varChild))
        return E_INVALIDARG;
    if (zara_acc::IsSelf(varChild))
        return S_FALSE;
    if (pszDefaultAction == nullptr)
        return E_INVALIDARG;
    FillChildData(varChild.lVal);
    return zara_acc::AnswerText(m_AccData.m_strDefaultAction, pszDefaultAction, false);
}

HRESULT CZaraWnd::accSelect(long, VARIANT) { return E_FAIL; }

HRESULT CZaraWnd::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    CRect rect;
    if (zara_acc::IsSelf(varChild)) {
        // GetWindowRect gives screen coordinates. A child's m_rectLocation is returned
        // unconverted, so SetAccessibleData must fill it in screen coordinates too.
        GetWindowRect(&rect);
    } else if (zara_acc::IsChild(varChild)) {
        FillChildData(varChild.lVal);
        rect = m_AccData.m_rectLocation;
    } else {
        return S_OK;
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CZaraWnd::accNavigate(long, VARIANT, VARIANT*) { return S_FALSE; }

HRESULT CZaraWnd::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    // Each coordinate keeps its low 16 bits: x = 300 and y = 200 pack to 200 * 65536 + 300 =
    // 13107500. SetAccessibleData must unpack the halves as signed values to get negative
    // coordinates back.
    const long lPacked = (long)MAKELONG(xLeft, yTop);
    FillChildData(lPacked);
    pvarChild->vt = VT_I4;
    // On a hit the packed point itself serves as the child id, so a later query with that id hands
    // SetAccessibleData the same value.
    pvarChild->lVal = m_AccData.m_nHit != 0 ? lPacked : CHILDID_SELF;
    return S_OK;
}

HRESULT CZaraWnd::accDoDefaultAction(VARIANT) { return S_FALSE; }

HRESULT CZaraWnd::put_accName(VARIANT, BSTR) { return S_FALSE; }

HRESULT CZaraWnd::put_accValue(VARIANT, BSTR) { return S_FALSE; }
