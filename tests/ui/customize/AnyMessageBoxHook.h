#pragma once
// Answers the library's message box and the framework's plain one alike
// for the life of the object: the customisation windows show one or the
// other by their look. Put back on leaving, also after a failed assertion.

#include "ZaraMessageBox.h"

#include <utility>

class ScopedAnyMessageBoxHook {
public:
    explicit ScopedAnyMessageBoxHook(zara::MessageBoxHook hook)
        : m_library(hook), m_previousPlain(std::exchange(s_plain, std::move(hook)))
    {
        m_pfnPrevious = AfxSetMessageBoxHook(&Plain);
    }
    ~ScopedAnyMessageBoxHook()
    {
        AfxSetMessageBoxHook(m_pfnPrevious);
        s_plain = std::move(m_previousPlain);
    }
    ScopedAnyMessageBoxHook(const ScopedAnyMessageBoxHook&) = delete;
    ScopedAnyMessageBoxHook& operator=(const ScopedAnyMessageBoxHook&) = delete;

private:
    static int CALLBACK Plain(HWND hwndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
    {
        zara::MessageBoxRequest request;
        request.hwndOwner = hwndOwner;
        request.strText = lpszText;
        request.strCaption = lpszCaption;
        request.nType = nType;
        return s_plain(request);
    }

    zara::ScopedMessageBoxHook m_library;
    zara::MessageBoxHook m_previousPlain;
    AFX_MESSAGEBOX_HOOK m_pfnPrevious = nullptr;
    static inline zara::MessageBoxHook s_plain;
};
