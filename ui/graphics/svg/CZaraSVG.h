#pragma once
// The document root and nested "svg" elements: a view box that also keeps
// the load messages, the render state the image sets (scale, alpha-mask
// pass), the default fill and font, and the bounds that keep outside
// documents from growing without limit while they load.

#include "CZaraSVGViewBox.h"

class CZaraSVG : public CZaraSVGViewBox {
    DECLARE_DYNCREATE(CZaraSVG)

public:
    enum { kMaxDepth = 256, kMaxElements = 100000 };

    CZaraSVG();
    CZaraSVG(CZaraSVGBase* pParent, const CZaraXmlElement& element);

    CStringArray* GetErrorList() override;
    BOOL IsAlphaMaskPass() const override;
    void SetColorTheme(COLORREF clrBase, COLORREF clrTheme, BOOL bKeepLightness) override;
    double GetScale() const override { return m_dblScale; }

    const CZaraTextFormat& GetDefaultTextFormat();

    // One more element at the depth (0 = the root) while loading; FALSE,
    // one message, and every later call FALSE once a bound is passed.
    BOOL CountLoadedElement(int nDepth);
    void ResetLoadBounds();
    BOOL IsLoadRefused() const { return m_bLoadRefused; }

    CZaraTextFormat m_DefaultTextFormat;
    double m_dblScale;
    BOOL m_bAlphaMaskPass;
    CStringArray m_arErrors;
    CZaraColor m_clrDefaultFill;

private:
    void SetRootDefaults();

    int m_nLoadedElements;
    BOOL m_bLoadRefused;
};
