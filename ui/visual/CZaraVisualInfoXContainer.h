#pragma once
// The container record: its own settings, its scroll bars and the records
// of its elements in container order (owned).

#include <afxtempl.h>

#include "CZaraBrush.h"
#include "CZaraVisualInfoXElement.h"
#include "CZaraVisualInfoXScrollBars.h"

class CZaraVisualInfo::XContainer : public CZaraBaseInfo::XBase {
public:
    static const LPCWSTR s_szTypeName;

    XContainer();
    ~XContainer() override;

    // Elements whose type is unknown are skipped.
    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    void RemoveAllElements();

    BOOL m_bDrawDynamicObjectsOnTop;
    CRect m_Rect;
    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
    XScrollBars m_ScrollBars;
    CArray<XElement*, XElement*> m_arElements;
};
