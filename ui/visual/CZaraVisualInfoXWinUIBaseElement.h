#pragma once
// What every part of a WinUI tiles object shares: name, tips, visibility,
// text colour, the class to create, its view and custom properties kept as
// text.

#include "CZaraColor.h"
#include "CZaraVisualInfo.h"

class CZaraTagManager;

class CZaraVisualInfo::XWinUIBaseElement {
public:
    XWinUIBaseElement() : m_bVisible(TRUE), m_nViewID(0) {}
    virtual ~XWinUIBaseElement() {}

    XWinUIBaseElement(const XWinUIBaseElement&) = delete;
    XWinUIBaseElement& operator=(const XWinUIBaseElement&) = delete;

    virtual BOOL ReadFromTag(const CString& strTag);
    virtual void WriteToTag(CString& strTag) const;
    // The "VIEW" element: nothing is written without a view class.
    BOOL ReadViewFromTag(const CString& strTag);
    void WriteViewToTag(CString& strTag) const;

    CString m_strName;
    CString m_strToolTip;
    CString m_strDescription;
    BOOL m_bVisible;
    CZaraColor m_clrText;
    CString m_strRTCName;
    CString m_strViewRTCName;
    UINT m_nViewID;
    CString m_strViewText;
    CString m_strCustomProps;

protected:
    // Derived records take the custom properties out first, so that no tag
    // inside them is read as their own.
    void ExcludeCustomProps(CZaraTagManager& tm);
};
