/*
 * Provides the base exception's message text and its display, plus helpers that fill text buffers.
 * ReportError asks the virtual GetErrorMessage for text, falls back to a string resource and then
 * to a fixed sentence, and shows the result through the function held in g_box. That function
 * starts as DefaultBox and can be swapped with SetReportErrorBox.
 */
#include "CException.h"
#include "CString.h"

#include <atomic>
#include <cwctype>

IMPLEMENT_DYNAMIC(CException, CObject)

namespace exception_report {

int DefaultBox(LPCWSTR lpszText, UINT nType)
{
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString title(path);
    // ReverseFind gives -1 without a backslash, so Mid then starts at 0. A path ending in
    // \Edit.exe gives the title Edit.
    title = title.Mid(title.ReverseFind(L'\\') + 1);
    int dot = title.ReverseFind(L'.');
    if (dot > 0)
        title = title.Left(dot);
    return MessageBoxW(GetActiveWindow(), lpszText, title, nType);
}

std::atomic<afx::ReportErrorBoxFn> g_box{&DefaultBox};

}  // namespace exception_report

namespace afx {

// Null restores DefaultBox, so g_box always holds a callable function.
ReportErrorBoxFn SetReportErrorBox(ReportErrorBoxFn pfn)
{
    return exception_report::g_box.exchange(pfn ? pfn : &exception_report::DefaultBox);
}

int ShowReportErrorBox(LPCWSTR lpszText, UINT nType)
{
    return exception_report::g_box.load()(lpszText, nType);
}

BOOL CopyErrorText(LPTSTR lpszError, UINT nMaxError, LPCWSTR lpszText)
{
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    lstrcpynW(lpszError, lpszText ? lpszText : L"", (int)nMaxError);
    return lpszError[0] != 0;
}

BOOL CopyNamedErrorText(LPTSTR lpszError, UINT nMaxError, LPCWSTR lpszPattern,
                        LPCWSTR lpszName, LPCWSTR lpszUnnamed)
{
    CString name = lpszName;
    if (name.IsEmpty()) {
        name = lpszUnnamed;
        // A name that opens the sentence gets a capital: "%1 was not found" with "an unnamed file"
        // gives "An unnamed file was not found".
        if (lpszPattern[0] == L'%' && !name.IsEmpty())
            name.SetAt(0, static_cast<wchar_t>(::towupper(name[0])));
    }
    CString text;
    LPCTSTR args[] = {name};
    AfxFormatStrings(text, lpszPattern, args, 1);
    return CopyErrorText(lpszError, nMaxError, text);
}

CString SystemErrorText(DWORD dwError)
{
    LPWSTR text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system writes a pointer to its own buffer into text,
    // hence the cast and the LocalFree below.
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, dwError, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    CString message;
    if (n != 0 && text != nullptr)
        message = CString(text, (int)n).TrimRight();
    if (text != nullptr)
        ::LocalFree(text);
    return message;
}

}  // namespace afx

void CException::Delete()
{
    if (m_bAutoDelete > 0)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError != nullptr && nMaxError > 0)
        *lpszError = 0;
    return FALSE;
}

// Forwards through a virtual call, so a class that overrides just the const form is still heard by
// ReportError.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    return static_cast<const CException*>(this)->GetErrorMessage(lpszError, nMaxError,
                                                                  pnHelpContext);
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    wchar_t text[1024];
    CString message;
    if (GetErrorMessage(text, _countof(text)))
        message = text;
    else if (nMessageID != 0)
        message.LoadString(nMessageID);
    if (message.IsEmpty())
        message = L"An unexpected error occurred; no further information is available.";
    return afx::ShowReportErrorBox(message, nType);
}
