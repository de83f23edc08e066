#pragma once
// A category's tab on the ribbon's tab row: it draws the category's name
// through the look, toggles the ribbon's minimised state on a double click
// and answers for the tab to assistive technology.

#include "CZaraBaseRibbonElement.h"

class CZaraRibbonTab : public CZaraBaseRibbonElement {
    DECLARE_DYNCREATE(CZaraRibbonTab)
public:
    CZaraRibbonTab();
    ~CZaraRibbonTab() override;

    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    CString GetToolTipText() const override;
    CSize GetRegularSize(CDC* pDC) override { return CSize(0, 0); }
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    void Redraw() override;
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    BOOL IsStandalone() const override { return FALSE; }
    void OnLButtonDblClk(CPoint point) override;
    // A click selects the category.
    void OnLButtonDown(CPoint point) override;
    // The tab's key tip selects the category and shows its key tips.
    BOOL OnKey(BOOL bIsMenuKey) override;
    BOOL OnAccDefaultAction() override;

    // Its category belongs to a context that has a colour.
    BOOL IsContextual() const;

    BOOL m_bIsTruncated;
    DWORD_PTR m_dwContextValue;
    int m_nContextWidth;

protected:
    // The label's rectangle inside the tab, measured with the format.
    CRect GetLabelRect(CDC* pDC, UINT uiFormat) const;
    CZaraRibbonBar* GetBar() const;
};
