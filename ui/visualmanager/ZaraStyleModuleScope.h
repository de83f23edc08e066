#pragma once
// The application's resource module swapped for a style's module while a
// style-driven look loads its document and images; put back on leaving.

#include "afxwin.h"

namespace zara {
namespace look {

// A module handle above 32 (the values below are error codes).
inline BOOL IsModuleHandle(HINSTANCE hinst) { return (UINT_PTR)hinst > 32; }

class CStyleModuleScope {
public:
    explicit CStyleModuleScope(HINSTANCE hinst) : m_hinstOld(AfxGetResourceHandle()), m_bSwapped(FALSE)
    {
        if (IsModuleHandle(hinst)) {
            AfxSetResourceHandle(hinst);
            m_bSwapped = TRUE;
        }
    }
    ~CStyleModuleScope()
    {
        if (m_bSwapped)
            AfxSetResourceHandle(m_hinstOld);
    }
    CStyleModuleScope(const CStyleModuleScope&) = delete;
    CStyleModuleScope& operator=(const CStyleModuleScope&) = delete;

private:
    HINSTANCE m_hinstOld;
    BOOL m_bSwapped;
};

}  // namespace look
}  // namespace zara
