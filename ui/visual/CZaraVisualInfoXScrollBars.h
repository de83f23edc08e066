#pragma once
// The visual scroll bars a container draws inside itself: shown or not,
// style and the four stored brushes of their colour theme.

#include "CZaraVisualInfo.h"
#include "CZaraVisualScrollBarColorTheme.h"

class CZaraVisualInfo::XScrollBars {
public:
    XScrollBars() : m_bIsEnabled(FALSE), m_nStyle(0) {}
    virtual ~XScrollBars() {}

    XScrollBars(const XScrollBars&) = delete;
    XScrollBars& operator=(const XScrollBars&) = delete;

    virtual BOOL ReadFromTag(const CString& strTag);
    virtual void WriteToTag(CString& strTag) const;

    BOOL m_bIsEnabled;
    int m_nStyle;  // 0..4
    CZaraVisualScrollBarColorTheme m_ColorTheme;
};
