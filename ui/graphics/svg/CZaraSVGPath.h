#pragma once
#include "CZaraComplexGeometry.h"
#include "CZaraGeometryGroup.h"
#include "CZaraSVGBase.h"

// "path": the subpaths of its path data, drawn as one geometry.
class CZaraSVGPath : public CZaraSVGBase {
    DECLARE_DYNCREATE(CZaraSVGPath)

public:
    CZaraSVGPath() : m_pGeometry(NULL) { m_strTypeName = _T("path"); }
    CZaraSVGPath(CZaraSVGBase* pParent, const CZaraXmlElement& element);
    ~CZaraSVGPath() override;

    BOOL Draw(CZaraGraphicsManager* pGM) override;
    CZaraRect GetBoundsRect() override;
    void CopyFrom(const CZaraSVGBase& src) override;
    CZaraGeometry* CreateGeometry() override;
    CZaraGeometry* GetGeometry() override;

    // TRUE when the attribute was not empty, whatever problems were met;
    // the problems go to pErrors when given.
    BOOL ReadPathAttribute(const CZaraXmlElement& element, LPCTSTR lpszName,
                           CArray<CZaraComplexGeometry*, CZaraComplexGeometry*>& arTarget, CStringArray* pErrors);
    void RemoveGeometries();

    CArray<CZaraComplexGeometry*, CZaraComplexGeometry*> m_arSubPaths;
    CZaraGeometryGroup* m_pGeometry;
    CZaraRect m_rectBounds;
};
