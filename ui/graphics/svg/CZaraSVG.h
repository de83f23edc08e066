#pragma once
// The document root and nested "svg" elements: a view box that also keeps
// the load messages, the render state the image sets (scale, alpha-mask
// pass), the default fill and font, and the bounds that keep outside
// documents from growing without limit while they load.

#include "CZaraSVGViewBox.h"

class CZaraSVG : public CZaraSVGViewBox {
    DECLARE_DYNCREATE(CZaraSVG)

public:
    enum { kMaxDepth = 256, kMaxElements = 100000, kMaxLoadWork = 10000000 };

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

    // Look-ups by id and style searches while a document loads walk the
    // tree; the document being loaded (null: none) pays for each element
    // visited, so that no document makes loading take unbounded time.
    static void SetLoadingDocument(CZaraSVG* pRoot);
    // FALSE once the loading document has spent its bound.
    static BOOL SpendLoadWork();

    // Look-ups by id of a loaded document go through an index of the first
    // element of each id in document order.
    CZaraSVGBase* FindById(const CString& strId, BOOL bDefsOnly) override;
    void BuildIdIndex();

    CZaraTextFormat m_DefaultTextFormat;
    double m_dblScale;
    BOOL m_bAlphaMaskPass;
    CStringArray m_arErrors;
    CZaraColor m_clrDefaultFill;

private:
    void SetRootDefaults();

    void Refuse(LPCTSTR lpszMessage);

    int m_nLoadedElements;
    BOOL m_bLoadRefused;
    long long m_nLoadWork;
    std::map<CString, CZaraSVGBase*> m_mapIds;
    BOOL m_bIdIndexValid;
};
