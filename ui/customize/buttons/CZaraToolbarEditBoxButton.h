#pragma once
// A toolbar button that hosts a single-line edit on horizontal bars. The
// text lives in the button; typing in one edit box copies the text into
// every other edit box with the command id, and each change reaches the
// bar's owner as the button's command with EN_CHANGE.

#include "CZaraToolbarButton.h"

class CZaraToolbarEditCtrl;

class CZaraToolbarEditBoxButton : public CZaraToolbarButton {
    DECLARE_SERIAL(CZaraToolbarEditBoxButton)
    friend class CZaraToolbarEditCtrl;

public:
    CZaraToolbarEditBoxButton();
    ~CZaraToolbarEditBoxButton() override;

    // ---- overridden slots, in the base's order
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CZaraToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void AttachToParent(CWnd* pWndParent) override;
    void OnMove() override;
    void OnSize(int iSize) override;
    HWND GetHwnd() override;
    BOOL CanBeStretched() const override { return TRUE; }
    BOOL NotifyCommand(int iNotifyCode) override;
    void OnAddToCustomizePage() override;
    HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor) override;
    BOOL HaveHotBorder() const override;
    void OnGlobalFontsChanged() override;
    int DrawAsListItem(CDC* pDC, CRect rect, BOOL bSelected) override;
    void OnShow(BOOL bShow) override;
    const CRect GetInvalidateRect() const override;
    void SetStyle(UINT nStyle) override;
    BOOL OnUpdateToolTip(CWnd* pWndParent, int iButtonIndex, CToolTipCtrl& wndToolTip,
                         CString& strTipText) override;
    BOOL IsOwnerDrawText() const override { return TRUE; }
    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;

    // ---- new virtual operations
    virtual CZaraToolbarEditCtrl* CreateEditCtrl(CWnd* pWndParent, const CRect& rect);
    virtual void SetEditText(const CString& strText);
    virtual void GetEditBorderRect(CRect& rect);
    virtual void OnShowEditWindow(BOOL /*bShown*/) {}

    CZaraToolbarEditCtrl* GetEditBox() const { return m_pEditCtrl; }
    const CString& GetText() const { return m_strEditText; }
    int GetWidth() const { return m_nWidth; }
    DWORD GetEditStyle() const { return m_dwEditStyle; }
    BOOL IsHot() const { return m_bHot; }
    UINT GetContextMenuId() const { return m_nContextMenuId; }
    BOOL HasCalculator() const { return m_bWithCalculator; }
    const CString& GetPromptText() const { return m_strPromptText; }
    void SetHot(BOOL bHot);

    // Settings that otherwise travel only by loading and copying.
    void SetContextMenuId(UINT nId) { m_nContextMenuId = nId; }
    void SetCalculator(BOOL bWith) { m_bWithCalculator = bWith; }
    void SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt = (COLORREF)-1);

    // All toolbar edit boxes at once: flat, they show a border only while
    // highlighted or focused. On at start.
    static void SetFlatMode(BOOL bFlat) { s_bFlatMode = bFlat; }
    static BOOL IsFlatMode() { return s_bFlatMode; }

protected:
    static BOOL s_bFlatMode;

    BOOL IsEditVisible() const;
    void ShowEdit(BOOL bShow);

    DWORD m_dwEditStyle;
    CZaraToolbarEditCtrl* m_pEditCtrl;
    CString m_strEditText;
    BOOL m_bSettingText;
    int m_nWidth;
    BOOL m_bOnHorzBar;
    BOOL m_bHot;
    UINT m_nContextMenuId;
    BOOL m_bWithCalculator;
    CString m_strPromptText;
    COLORREF m_clrPromptText;
};
