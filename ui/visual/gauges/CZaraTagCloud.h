#pragma once
// A tag cloud: weighted words in rows that wrap like text, each sized by
// its weight. A click (or Return on the focused word) posts
// ZARA_ON_CLICK_TAG_CLOUD to the owner window's owner (wParam the object's
// ID, lParam the CZaraTagCloudElement*).

#include <afxtempl.h>

#include "CZaraBaseVisualObject.h"
#include "CZaraTagCloudElement.h"
#include "CZaraTextFormat.h"

extern const UINT ZARA_ON_CLICK_TAG_CLOUD;

class CZaraTagCloud : public CZaraBaseVisualObject {
    DECLARE_DYNAMIC(CZaraTagCloud)

public:
    // Sort orders.
    enum { SORT_NONE = 0, SORT_BY_LABEL = 1, SORT_BY_VALUE = 2 };
    // Each weight has a font of its own: more than this many is damage, not a
    // setting.
    static constexpr int MaxWeightLimit = 100;

    CZaraTagCloud();
    ~CZaraTagCloud() override;

    // Children are the words, 1-based in display order.
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    void SetRect(const CZaraRect& rect, BOOL bRedraw = FALSE) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    BOOL OnMouseDown(int nButton, const CZaraPoint& pt) override;
    void OnMouseUp(int nButton, const CZaraPoint& pt) override;
    void OnMouseMove(const CZaraPoint& pt) override;
    void OnMouseLeave() override;
    BOOL OnSetMouseCursor(const CZaraPoint& pt) override;
    void OnCancelMode() override;
    BOOL OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescr) override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld) override;
    virtual void FireClickEvent(CZaraTagCloudElement* pElement);

    void SetSortOrder(int nOrder);
    int GetSortOrder() const { return m_nSortOrder; }
    void SetSortDescending(BOOL bDescending);
    BOOL IsSortDescending() const { return m_bSortDescending; }
    // Number of font steps; at least 1.
    void SetMaxWeight(int nMaxWeight);
    int GetMaxWeight() const { return m_nMaxWeight; }
    // 0: the base size divided by the max weight.
    void SetFontSizeStep(double dblStep);
    double GetFontSizeStep() const { return m_dblFontSizeStep; }
    void SetHorzMargin(double dblMargin);
    double GetHorzMargin() const { return m_dblMarginH; }
    void SetVertMargin(double dblMargin);
    double GetVertMargin() const { return m_dblMarginV; }
    void SetTextFormat(const CZaraTextFormat& format);
    const CZaraTextFormat& GetTextFormat() const { return m_formatBase; }
    void SetFillBrush(const CZaraBrush& brush);
    const CZaraBrush& GetFillBrush() const { return m_brFill; }
    void SetTextColor(const CZaraColor& clr);
    const CZaraColor& GetTextColor() const { return m_clrText; }
    void SetHighlightedTextColor(const CZaraColor& clr) { m_clrTextHighlighted = clr; }
    const CZaraColor& GetHighlightedTextColor() const { return m_clrTextHighlighted; }
    void SetUnderlineHovered(BOOL bSet) { m_bUnderlineHovered = bSet; }
    BOOL IsUnderlineHovered() const { return m_bUnderlineHovered; }

    // Takes ownership.
    void Add(CZaraTagCloudElement* pElement);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_lstElements.GetCount()); }
    // Insertion order.
    const CList<CZaraTagCloudElement*, CZaraTagCloudElement*>& GetElements() const { return m_lstElements; }
    int GetFontCount() const { return static_cast<int>(m_arFonts.GetSize()); }
    const CZaraTextFormat* GetFont(int nIndex) const;

    // The first word in display order whose rectangle holds the point
    // (the base's HitTest answers edit-mode handles).
    CZaraTagCloudElement* HitTest(const CZaraPoint& pt) const;
    void RedrawElement(CZaraTagCloudElement* pElement);
    // 1-based positions in display order; 0 when absent.
    CZaraTagCloudElement* GetElementByPosition(int nPosition) const;
    int GetPosition(const CZaraTagCloudElement* pElement) const;
    CZaraTagCloudElement* GetHovered() const { return m_pHovered; }
    CZaraTagCloudElement* GetPressed() const { return m_pPressed; }
    CZaraTagCloudElement* GetFocused() const { return m_pFocused; }

protected:
    void RebuildFonts();
    void RecalcLayout(CZaraGraphicsManager* pGM);

private:
    void InsertToDisplayList(CZaraTagCloudElement* pElement);
    BOOL IsGreater(const CZaraTagCloudElement* pA, const CZaraTagCloudElement* pB) const;
    void CalcFontIndexes();
    void FinishRow(CList<CZaraTagCloudElement*, CZaraTagCloudElement*>& lstRow, double dblRowHeight);
    // The word a VT_I4 child id names; NULL for the object or a missing one.
    CZaraTagCloudElement* ElementOf(const VARIANT& varChild) const;
    static BOOL IsPopupMenuOpen();

    int m_nSortOrder;
    BOOL m_bSortDescending;
    int m_nMaxWeight;
    BOOL m_bWeightsChanged;
    BOOL m_bSortChanged;
    double m_dblMinValue;
    double m_dblMaxValue;
    CList<CZaraTagCloudElement*, CZaraTagCloudElement*> m_lstElements;
    CList<CZaraTagCloudElement*, CZaraTagCloudElement*> m_lstDisplay;
    CArray<CZaraTextFormat, const CZaraTextFormat&> m_arFonts;
    CZaraTextFormat m_formatBase;
    double m_dblFontSizeStep;
    CZaraTagCloudElement* m_pHovered;
    CZaraTagCloudElement* m_pPressed;
    CZaraTagCloudElement* m_pFocused;
    double m_dblMarginH;
    double m_dblMarginV;
    double m_dblMarginHUnscaled;
    double m_dblMarginVUnscaled;
    CZaraBrush m_brFill;
    CZaraColor m_clrText;
    CZaraColor m_clrTextHighlighted;
    BOOL m_bUnderlineHovered;
};
