#pragma once
// "text" and "tspan", and the anonymous runs of text between them. Runs
// without their own x continue where the text before them ended.

#include "CZaraSVGBase.h"

class CZaraSVGText : public CZaraSVGBase {
    DECLARE_DYNCREATE(CZaraSVGText)

public:
    CZaraSVGText();
    CZaraSVGText(CZaraSVGBase* pParent, const CZaraXmlElement& element);
    ~CZaraSVGText() override { RemoveRuns(); }

    BOOL Draw(CZaraGraphicsManager* pGM) override;
    CZaraRect GetBoundsRect() override { return CZaraRect(); }
    void CopyFrom(const CZaraSVGBase& src) override;

    // Line ends and the blanks after them become one space; blanks at both
    // ends go.
    static CString NormalizeSVGText(const CString& strText);

    CString m_strText;
    CArray<CZaraSVGText*, CZaraSVGText*> m_arRuns;
    BOOL m_bHasX;
    BOOL m_bHasY;
    double m_dblDY;
    BOOL m_bYInEm;
    BOOL m_bDYInEm;
    CZaraPoint m_ptPen;

private:
    void RemoveRuns();
    CZaraSVGText* GetOutermost();
};
