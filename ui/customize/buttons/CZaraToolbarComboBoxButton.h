#pragma once
// A toolbar button that carries a combo box: its items (text and value),
// the selection and the text live in the button, so they survive while no
// window exists, and are pushed into a hidden combo box window whenever
// the button sits on a bar. The button paints the closed combo itself
// through the look; a drop-down combo gets an edit window laid over its
// text area.

#include "CZaraToolbarButton.h"

class CZaraComboBox;
class CZaraComboEdit;

class CZaraToolbarComboBoxButton : public CZaraToolbarButton {
    DECLARE_SERIAL(CZaraToolbarComboBoxButton)
    friend class CZaraComboEdit;

public:
    CZaraToolbarComboBoxButton();
    CZaraToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWNLIST, int nWidth = 0);
    ~CZaraToolbarComboBoxButton() override;

    // ---- overridden slots, in the base's order
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CZaraToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void AttachToParent(CWnd* pWndParent) override;
    BOOL ExportToMenuButton(CZaraToolbarMenuButton& menuButton) const override;
    void OnMove() override;
    void OnSize(int iSize) override;
    HWND GetHwnd() override;
    BOOL CanBeStretched() const override { return TRUE; }
    BOOL NotifyCommand(int iNotifyCode) override;
    void OnAddToCustomizePage() override;
    HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor) override;
    void OnCancelMode() override;
    void OnGlobalFontsChanged() override;
    int DrawAsListItem(CDC* pDC, CRect rect, BOOL bSelected) override;
    void OnShow(BOOL bShow) override;
    void SetStyle(UINT nStyle) override;
    void EnableWindow(BOOL bEnable = TRUE) override;
    BOOL IsWindowVisible() override;
    BOOL IsOwnerOf(HWND hwnd) override;
    BOOL HasFocus() const override;
    BOOL OnUpdateToolTip(CWnd* pWndParent, int iButtonIndex, CToolTipCtrl& wndToolTip,
                         CString& strTipText) override;
    BOOL IsOwnerDrawText() const override { return TRUE; }
    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    LRESULT OnSetControlAero(BOOL bOnGlass) override;

    // ---- new virtual operations
    virtual int AppendItem(LPCTSTR lpszText, DWORD_PTR dwValue = 0);
    virtual int InsertItemSorted(LPCTSTR lpszText, DWORD_PTR dwValue = 0);
    virtual CZaraComboBox* CreateComboWindow(CWnd* pWndParent, const CRect& rect);
    virtual CZaraComboEdit* CreateEditWindow(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle);
    virtual CZaraComboEdit* GetEditWindow() { return m_pEditWnd; }
    virtual void OnItemValuesReloaded() {}
    virtual void OnItemTextsReloaded() {}
    virtual int CompareItemText(LPCTSTR lpszA, LPCTSTR lpszB) const;
    virtual CString GetPromptText() const { return m_strPromptText; }

    // ---- items
    int GetItemCount() const { return static_cast<int>(m_lstItemText.GetCount()); }
    // -1: the current item. NULL or 0 for none or an index out of range.
    LPCTSTR GetItem(int nIndex = -1) const;
    DWORD_PTR GetItemData(int nIndex = -1) const;
    // The first stored text equal ignoring the case of A-Z; -1 when none.
    int FindItemText(LPCTSTR lpszText) const;
    BOOL SelectItem(int nIndex, BOOL bNotify = TRUE);
    int GetCurSel() const { return m_nCurSel; }
    const CString& GetText() const { return m_strEditText; }
    int GetWidth() const { return m_nWidth; }
    DWORD GetComboStyle() const { return m_dwComboStyle; }
    CZaraComboBox* GetComboBox() const { return m_pComboWnd; }
    CRect GetComboArea() const { return m_rectComboArea; }
    CRect GetDropButtonRect() const { return m_rectDropButton; }
    BOOL IsHot() const { return m_bHot; }
    BOOL IsOnHorzBar() const { return m_bOnHorzBar; }
    UINT GetContextMenuId() const { return m_nContextMenuId; }
    // The first toolbar among the combo box window's ancestors.
    CZaraToolBar* GetParentToolBar() const;
    // The combo box window's parent is a dialog.
    BOOL IsInDialog() const;
    void SetHot(BOOL bHot);

    // Settings that otherwise travel only by loading and copying.
    void SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt = (COLORREF)-1);
    void SetContextMenuId(UINT nId) { m_nContextMenuId = nId; }
    void SetTextFont(CFont* pFont) { m_pTextFont = pFont; }
    void SetEditTextHeight(int nHeight) { m_nEditTextHeight = nHeight; }
    // Set on the stand-in button with which a control (a dialog's combo
    // box, a drop-down edit) has its drop button drawn: the XP looks frame
    // it all round when hot rather than draw a line down its left edge, the
    // flat looks draw it as a flat push button. Copied with the button.
    void SetFlatCombo(BOOL bFlat) { m_bFlatCombo = bFlat; }
    BOOL IsFlatCombo() const { return m_bFlatCombo; }
    // Set on the stand-in with which a ribbon edit has its drop button
    // drawn: the looks then take the ribbon edit's button set.
    void SetRibbonEdit(BOOL bRibbonEdit) { m_bRibbonEdit = bRibbonEdit; }
    BOOL IsRibbonEdit() const { return m_bRibbonEdit; }
    // The quiet drop button takes the menus' window colour instead of the
    // bar face (the XP looks).
    void SetWindowColorButton(BOOL bWindowColor) { m_bWindowColorButton = bWindowColor; }
    BOOL IsWindowColorButton() const { return m_bWindowColorButton; }

protected:
    void Initialize();
    void RepositionWindows();
    // The stored lists refilled from the combo box window.
    void ReloadItemsFromWindow();
    BOOL IsDisabledIn(BOOL bCustomizeMode) const;
    CFont* TextFont() const;
    void InvalidateComboArea(BOOL bErase = FALSE);
    // The edit window's text replaced when it differs.
    void SetEditWindowText(const CString& strText);
    int AddStoredItem(int nBefore, LPCTSTR lpszText, DWORD_PTR dwValue);

    DWORD m_dwComboStyle;
    CZaraComboBox* m_pComboWnd;
    CZaraComboEdit* m_pEditWnd;
    CStringList m_lstItemText;
    CList<DWORD_PTR, DWORD_PTR> m_lstItemValue;
    int m_nWidth;
    int m_nCurSel;
    BOOL m_bOnHorzBar;
    CString m_strEditText;
    CRect m_rectComboArea;
    CRect m_rectDropButton;
    int m_nListHeight;
    BOOL m_bHot;
    UINT m_nContextMenuId;
    CString m_strPromptText;
    COLORREF m_clrPromptText;
    CFont* m_pTextFont;
    int m_nEditTextHeight;
    BOOL m_bFlatCombo;
    BOOL m_bRibbonEdit;
    BOOL m_bWindowColorButton;
};

// A drop-down combo with a prompt whose items cannot be edited in
// customise mode.
class CZaraHelpComboBoxButton : public CZaraToolbarComboBoxButton {
    DECLARE_SERIAL(CZaraHelpComboBoxButton)
public:
    CZaraHelpComboBoxButton(UINT uiID = 0, int nWidth = 0, LPCTSTR lpszPrompt = nullptr);

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CZaraToolbarButton& src) override;
    BOOL IsEditable() const override { return FALSE; }
};
