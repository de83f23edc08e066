#include "ZaraMessageBox.h"

#include <mutex>

namespace zara {

namespace message_box_impl {

std::mutex g_hookLock;
MessageBoxHook g_hook;

// A text pointer, or a string id when its value fits in 16 bits.
CString ResolveText(LPCTSTR lpsz)
{
    CString str;
    if (lpsz == nullptr)
        return str;
    if (IS_INTRESOURCE(lpsz)) {
        if (LOWORD((UINT_PTR)lpsz) != 0)
            str.LoadString(LOWORD((UINT_PTR)lpsz));
        return str;
    }
    return CString(lpsz);
}

// The system's box until the library's own box exists: the heading goes
// above the text; it has no check box, which therefore reads unchecked.
int ShowSystemBox(const MessageBoxRequest& request)
{
    CString strText = request.strText;
    if (!request.strHeading.IsEmpty())
        strText = request.strHeading + L"\n\n" + strText;
    const int nResult = ::MessageBoxW(request.hwndOwner, strText, request.strCaption, request.nType);
    if (request.pnCheckValue != nullptr && !request.strCheckText.IsEmpty())
        *request.pnCheckValue = 0;
    return nResult;
}

}  // namespace message_box_impl

int DAROAfxMessageBox(LPCTSTR lpszText, UINT nType, LPCTSTR lpszCheckText, int* pnCheckValue,
                      LPCTSTR lpszHeading)
{
    using namespace message_box_impl;
    MessageBoxRequest request;
    request.hwndOwner = ::GetActiveWindow();
    request.strText = ResolveText(lpszText);
    request.strCaption = AfxGetAppName();
    request.nType = nType;
    // A check box needs both its text and somewhere to report to.
    if (lpszCheckText != nullptr && pnCheckValue != nullptr) {
        request.strCheckText = ResolveText(lpszCheckText);
        request.pnCheckValue = pnCheckValue;
    } else {
        request.pnCheckValue = nullptr;
    }
    request.strHeading = ResolveText(lpszHeading);

    MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookLock);
        hook = g_hook;
    }
    return hook ? hook(request) : ShowSystemBox(request);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard<std::mutex> lock(message_box_impl::g_hookLock);
    MessageBoxHook previous = std::move(message_box_impl::g_hook);
    message_box_impl::g_hook = std::move(hook);
    return previous;
}

}  // namespace zara
