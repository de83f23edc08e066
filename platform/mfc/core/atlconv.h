#pragma once
// Conversion helpers between wide and narrow text, used as temporaries:
// `CW2A(wide, CP_UTF8)` gives a narrow char pointer valid for the statement.
#include "AfxDefs.h"
#include <string>

namespace afx_conv {
std::string WideToNarrow(LPCWSTR psz, UINT nCodePage);
std::wstring NarrowToWide(LPCSTR psz, UINT nCodePage);
std::string WideToNarrow(LPCWSTR pch, int nLength, UINT nCodePage);
std::wstring NarrowToWide(LPCSTR pch, int nLength, UINT nCodePage);
}  // namespace afx_conv

class CW2A {
public:
    CW2A(LPCWSTR psz, UINT nCodePage = CP_ACP)
        : m_null(psz == nullptr), m_str(afx_conv::WideToNarrow(psz, nCodePage)) {}
    operator LPSTR() const { return m_null ? nullptr : const_cast<LPSTR>(m_str.c_str()); }

private:
    bool m_null;
    std::string m_str;
};

class CA2W {
public:
    CA2W(LPCSTR psz, UINT nCodePage = CP_ACP)
        : m_null(psz == nullptr), m_str(afx_conv::NarrowToWide(psz, nCodePage)) {}
    operator LPWSTR() const { return m_null ? nullptr : const_cast<LPWSTR>(m_str.c_str()); }

private:
    bool m_null;
    std::wstring m_str;
};

// Same-width "conversions" of the wide build.
class CW2W {
public:
    CW2W(LPCWSTR psz, UINT = CP_ACP) : m_psz(psz) {}
    operator LPWSTR() const { return const_cast<LPWSTR>(m_psz); }

private:
    LPCWSTR m_psz;
};

typedef CW2A CT2A;
typedef CW2A CT2CA;
typedef CA2W CA2T;
typedef CA2W CA2CT;
typedef CW2W CW2T;
typedef CW2W CW2CT;
typedef CW2W CT2W;
typedef CW2W CT2CW;
