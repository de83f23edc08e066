#pragma once
// "clipPath": draws nothing; its children's geometries clip the elements
// that name it.

#include "CZaraSVGGroup.h"

class CZaraSVGClipPath : public CZaraSVGGroup {
    DECLARE_DYNCREATE(CZaraSVGClipPath)

public:
    CZaraSVGClipPath() {}
    CZaraSVGClipPath(CZaraSVGBase* pParent, const CZaraXmlElement& element) : CZaraSVGGroup(pParent, element) {}
    ~CZaraSVGClipPath() override { RemoveGeometries(); }

    BOOL Draw(CZaraGraphicsManager*) override { return TRUE; }
    void CopyFrom(const CZaraSVGBase& src) override;
    // A new group over the children's geometries (kept here); null when
    // no child has one.
    CZaraGeometry* CreateGeometry() override;
    void RemoveGeometries();

    CArray<CZaraGeometry*, CZaraGeometry*> m_arGeometries;
};
