#pragma once
// The application button at the left end of the ribbon: an icon (in the
// 2010 look an icon or a short label) that opens the application menu, the
// main category's main panel shown in a popup.

#include "CZaraRibbonButton.h"
#include "CZaraToolBarImages.h"

class CZaraRibbonMainPanel;

class CZaraRibbonMainButton : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRibbonMainButton)
public:
    CZaraRibbonMainButton();
    ~CZaraRibbonMainButton() override;

    // ---- accessibility
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;

    // ---- overrides
    CSize GetImageSize(int nType) const override;
    void DrawImage(CDC* pDC, int nType, CRect rectImage) override;
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    int AddToListBox(CListBox* /*pWndListBox*/, BOOL /*bDeep*/) override { return -1; }
    CZaraGridRow* AddToGrid(CZaraGridCtrl* /*pGrid*/, CZaraGridRow* /*pParentRow*/) override { return nullptr; }
    void OnCalcTextSize(CDC* pDC) override;
    BOOL OnKey(BOOL bIsMenuKey) override;
    BOOL IsStandalone() const override { return FALSE; }
    void OnLButtonDown(CPoint point) override;
    void OnLButtonDblClk(CPoint point) override;
    BOOL OnAccDefaultAction() override;
    BOOL IsMainButton() const override { return TRUE; }
    BOOL CanShowImage() const override { return FALSE; }

    // Opens the application menu; whether a popup opened.
    virtual BOOL ShowMainMenu();

    // The icon, the icon of the 2010 look and the label shown there instead.
    CZaraToolBarImages& GetImage() { return m_Image; }
    CZaraToolBarImages& GetImage2010() { return m_Image2010; }
    void SetLabel2010(LPCTSTR lpszLabel) { m_strLabel2010 = lpszLabel != nullptr ? lpszLabel : L""; }
    const CString& GetLabel2010() const { return m_strLabel2010; }

protected:
    // The category whose first panel the button opens, or null.
    CZaraRibbonCategory* GetMenuCategory() const;
    BOOL Is2010() const;
    // Shows the panel's popup or backstage view once the frame was told.
    BOOL OpenMainMenu(CZaraRibbonBar* pBar, CZaraRibbonCategory* pCategory, CZaraRibbonMainPanel* pPanel);

    CZaraToolBarImages m_Image;
    CZaraToolBarImages m_Image2010;
    CString m_strLabel2010;
    // The button face each image's light and shadow states were made on.
    COLORREF m_clrImageFace = (COLORREF)-1;
    COLORREF m_clrImage2010Face = (COLORREF)-1;
};
