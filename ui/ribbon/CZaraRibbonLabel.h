#pragma once
// A text element: a caption in a panel, single-line or wrapped under the
// large-image height, or in menu-label mode a menu-style caption row (the
// galleries use it for their group captions).

#include "CZaraRibbonButton.h"

class CZaraRibbonLabel : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRibbonLabel)

public:
    CZaraRibbonLabel();
    explicit CZaraRibbonLabel(LPCTSTR lpszText, BOOL bIsMultiLine = FALSE);
    ~CZaraRibbonLabel() override;

    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    CSize GetCompactSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override;
    BOOL IsTabStop() const override { return FALSE; }
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    int AddToListBox(CListBox*, BOOL) override { return -1; }
    CZaraGridRow* AddToGrid(CZaraGridCtrl*, CZaraGridRow*) override { return nullptr; }
    void OnDraw(CDC* pDC) override;
    void OnCalcTextSize(CDC* pDC) override;
    void GetElementsByName(LPCTSTR, CZaraRibbonElementArray&, DWORD = 0) override {}
    BOOL QueryElements(const CStringArray&, CZaraRibbonElementArray&, int, BOOL, BOOL) override { return FALSE; }
    void OnLButtonUp(CPoint) override {}

    void SetMenuLabelMode(BOOL bSet = TRUE) { m_bIsMenuLabel = bSet; }
    BOOL IsMenuLabelMode() const { return m_bIsMenuLabel; }

protected:
    BOOL IsMenuLook() const { return m_bIsMenuLabel || GetMenuPanelFlag(); }
    // The bold font of the menu look: the bar's when its window has one.
    CFont* GetBoldFont() const;

public:
    BOOL m_bIsMenuLabel;
};
