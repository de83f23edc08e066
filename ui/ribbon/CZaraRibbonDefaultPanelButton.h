#pragma once
// The collapsed-panel button: when its category is too narrow, a panel's
// body is replaced by this one button showing the panel's icon and name,
// which opens the whole panel in a popup. It also stands for the panel in
// customisation lists and on the quick access toolbar.

#include "CZaraRibbonButton.h"

class CZaraToolBarImages;

class CZaraRibbonDefaultPanelButton : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRibbonDefaultPanelButton)
public:
    explicit CZaraRibbonDefaultPanelButton(CZaraRibbonPanel* pPanel = nullptr);
    ~CZaraRibbonDefaultPanelButton() override;

    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    CString GetToolTipText() const override;
    CSize GetImageSize(int nType) const override;
    void DrawImage(CDC* pDC, int nType, CRect rectImage) override;
    void OnShowPopupMenu() override;
    BOOL CanBeAddedToQuickAccessToolBar() const override { return TRUE; }
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    int AddToListBox(CListBox* pWndListBox, BOOL bDeep) override;
    CZaraGridRow* AddToGrid(CZaraGridCtrl* pGrid, CZaraGridRow* pParentRow) override { return nullptr; }
    void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnKey(BOOL bIsMenuKey) override;
    void OnLButtonDown(CPoint point) override;
    BOOL IsDefaultPanelButton() const override { return TRUE; }
    void OnClick(CPoint point) override { OnShowPopupMenu(); }
    HICON CreateSmallIcon() override;

    CZaraRibbonPanel* GetPanel() const { return m_pStandsFor; }

    CZaraRibbonPanel* m_pStandsFor;
    CZaraToolBarImages* m_pImageList;

protected:
    CZaraRibbonDefaultPanelButton* GetOriginPanelButton() const;

    HICON m_hIconForDrawing;  // made once for drawing as an icon
};
