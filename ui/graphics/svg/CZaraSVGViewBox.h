#pragma once
// A group drawn under the mapping of its viewBox onto its viewport; the
// base of nested pictures and the document root. Percentages of its
// descendants resolve against it.

#include "CZaraSVGGroup.h"
#include "CZaraSize.h"

class CZaraSVGViewBox : public CZaraSVGGroup {
    DECLARE_DYNCREATE(CZaraSVGViewBox)

public:
    CZaraSVGViewBox();
    CZaraSVGViewBox(CZaraSVGBase* pParent, const CZaraXmlElement& element, LPCTSTR lpszTypeName = NULL);

    BOOL IsPreserveAspectRatio() const override { return m_bPreserveAspectRatio; }
    BOOL Draw(CZaraGraphicsManager* pGM) override;
    CZaraRect GetBoundsRect() override;
    CZaraRect GetViewBoxRect() const override { return m_rectViewBox; }
    void CopyFrom(const CZaraSVGBase& src) override;
    BOOL ResolvePercent(double& dblValue, BOOL bHorz, BOOL bSize) override;
    virtual double GetScale() const { return 1.0; }

    // Reads the view box, then the attributes and the children, once.
    BOOL ReadViewBox(const CZaraXmlElement& element, BOOL bResolveStyles);

    // Library-wide: view boxes keep the XML text they were read from.
    // Nothing in the program turns it on.
    static BOOL KeepXmlSource;

    CZaraRect m_rectViewBox;
    BOOL m_bPreserveAspectRatio;
    CZaraSize m_sizeViewport;
    double m_dblScaleX;
    double m_dblScaleY;
    CString m_strXmlSource;
    BOOL m_bMirror;

private:
    void SetViewBoxDefaults();
};
