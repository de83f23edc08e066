/*
 * Brings every entry point down to DAROMessageBoxFromParams, which lets the installed hook answer
 * or else shows a modal CZaraMessageBox. The simpler calls pass through DAROMessageBoxIndirect,
 * which packs their arguments into a parameter record. The hook is the state shared between
 * threads.
 */
#include "ZaraMessageBox.h"

#include "CZaraMessageBox.h"

#include <mutex>

namespace zara {

namespace message_box_impl {

// Guards g_hook, and is held just long enough to copy or swap it.
std::mutex g_hookLock;
MessageBoxHook g_hook;

// A text pointer, or a string id when its value fits in 16 bits.
CString ResolveText(LPCTSTR lpsz, HINSTANCE hInst)
{
    CString str;
    if (lpsz == nullptr)
        return str;
    // MAKEINTRESOURCE(101) has the value 101, below 65536, and is looked up as string 101; a real
    // text address lies above that range. An id that cannot be loaded gives an empty string.
    if (IS_INTRESOURCE(lpsz)) {
        if (LOWORD((UINT_PTR)lpsz) != 0)
            str.LoadString(hInst != nullptr ? hInst : ::GetModuleHandleW(nullptr), LOWORD((UINT_PTR)lpsz));
        return str;
    }
    return CString(lpsz);
}

}  // namespace message_box_impl

int DAROMessageBoxFromParams(const CZaraMessageBoxParams* pParams)
{
    using namespace message_box_impl;
    // A null record is treated as one with default values.
    CZaraMessageBoxParams params;
    if (pParams != nullptr)
        params = *pParams;
    // The hook is called through a copy, outside the lock. It may therefore show another box or
    // replace the hook, either of which would lock the non-recursive mutex again.
    MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookLock);
        hook = g_hook;
    }
    if (hook) {
        MessageBoxRequest request;
        request.hwndOwner = params.hwndOwner;
        request.strText = ResolveText(params.lpszText, params.hInstance);
        request.strCaption =
            params.lpszCaption != nullptr ? ResolveText(params.lpszCaption, params.hInstance) : CString(AfxGetAppName());
        request.nType = params.dwStyle;
        if (params.bShowCheck) {
            request.strCheckText = ResolveText(params.lpszCheckText, params.hInstance);
            request.pnCheckValue = params.pnCheckResult;
        }
        request.strHeading = ResolveText(params.lpszHeading, params.hInstance);
        request.wLanguageId = LOWORD(params.dwLanguageId);
        // Points at the local copy, so a hook must not keep this pointer after it returns.
        request.pParams = &params;
        return hook(request);
    }
    CZaraMessageBox box(&params);
    return (int)box.DoModal();
}

int DAROMessageBoxIndirect(HWND hwndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, WORD wLanguageId,
                           LPCTSTR lpszCheckText, int* pnCheckValue, LPCTSTR lpszHeading)
{
    CZaraMessageBoxParams params;
    params.cbSize = sizeof(CZaraMessageBoxParams);
    params.hwndOwner = hwndOwner;
    params.lpszText = lpszText;
    params.lpszHeading = lpszHeading;
    params.lpszCaption = lpszCaption;
    params.dwStyle = nType;
    params.dwLanguageId = wLanguageId;
    // The class-wide defaults apply on this route only; callers of DAROMessageBoxFromParams set
    // these two flags themselves.
    params.bNativeFrame = CZaraMessageBox::m_bNativeFrameDefault;
    params.bNativeLook = CZaraMessageBox::m_bNativeLookDefault;
    // A check box needs both its text and somewhere to report to.
    if (lpszCheckText != nullptr && pnCheckValue != nullptr) {
        params.bShowCheck = TRUE;
        params.lpszCheckText = lpszCheckText;
        // Any nonzero value starts the box checked, so a button id stored by an earlier box, such
        // as IDYES (6), can be passed back in.
        params.bCheckInitial = *pnCheckValue != 0;
        params.pnCheckResult = pnCheckValue;
    }
    return DAROMessageBoxFromParams(&params);
}

int DAROMessageBox(HWND hwndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, LPCTSTR lpszCheckText,
                   int* pnCheckValue, LPCTSTR lpszHeading)
{
    return DAROMessageBoxIndirect(hwndOwner, lpszText, lpszCaption, nType, 0, lpszCheckText, pnCheckValue,
                                  lpszHeading);
}

int DAROAfxMessageBox(LPCTSTR lpszText, UINT nType, LPCTSTR lpszCheckText, int* pnCheckValue, LPCTSTR lpszHeading)
{
    // Null when the calling thread has no active window; the box then gets no owner.
    return DAROMessageBoxIndirect(::GetActiveWindow(), lpszText, AfxGetAppName(), nType, 0, lpszCheckText,
                                  pnCheckValue, lpszHeading);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard<std::mutex> lock(message_box_impl::g_hookLock);
    // Taking the old hook and storing the new one happen under one lock, so no other thread can
    // copy the moved-from hook in between.
    MessageBoxHook previous = std::move(message_box_impl::g_hook);
    message_box_impl::g_hook = std::move(hook);
    return previous;
}

}  // namespace zara
