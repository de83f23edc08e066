#pragma once
// Style and colours of the window scroll bars of a hosted control.

#include "CZaraScrollBar.h"
#include "CZaraVisualInfo.h"

class CZaraVisualInfo::XWinScrollBars {
public:
    XWinScrollBars() : m_nStyle(1) {}
    virtual ~XWinScrollBars() {}

    XWinScrollBars(const XWinScrollBars&) = delete;
    XWinScrollBars& operator=(const XWinScrollBars&) = delete;

    virtual BOOL ReadFromTag(const CString& strTag);
    virtual void WriteToTag(CString& strTag) const;

    int m_nStyle;  // 0..4
    // Seven colours and the two effects are stored; the rest are not.
    DARO_SCROLLBAR_COLOR_DATA m_ColorData;
};
