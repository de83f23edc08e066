#pragma once
// The settings every diagram item shares: its identifier (without one the
// item does not load), texts, brushes, line and custom properties.

#include <afxtempl.h>

#include "CZaraBrush.h"
#include "CZaraStrokeStyle.h"
#include "CZaraVisualInfoXDiagramID.h"
#include "CZaraVisualInfoXElement.h"

class CZaraVisualInfo::XDiagramElement : public CZaraVisualInfo::XElement {
public:
    explicit XDiagramElement(const CString& strElementName);
    ~XDiagramElement() override;

    // FALSE, reading nothing further, without "ITEM_ID".
    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    // Exact (case-sensitive) diagram type names; NULL for any other.
    static XDiagramElement* CreateFromName(const CString& strElementName);

    XDiagramID m_idItem;
    CArray<XData*, XData*> m_arDataObjects;
    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
    CZaraBrush m_brShadow;
    double m_dblThickness;
    CZaraStrokeStyle m_StrokeStyle;
    CString m_strCustomName;
    CString m_strCustomProps;
};
