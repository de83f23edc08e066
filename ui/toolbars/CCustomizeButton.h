#pragma once
// The button at the far end of a toolbar (the chevron): a down arrow when
// the bar offers a customise command, a more-buttons mark when some of the
// bar's buttons did not fit. Its popup lists those buttons, then either the
// customise command or, for bars with quick customisation, the "Add or
// Remove Buttons" sub-menu with one entry per toolbar of the row. The
// toolbar creates, places and sizes it; its layout fills the hidden list.

#include "CZaraToolbarMenuButton.h"

class CZaraPopupMenuBar;
class CZaraToolBar;

class CCustomizeButton : public CZaraToolbarMenuButton {
    DECLARE_SERIAL(CCustomizeButton)
public:
    CCustomizeButton();
    CCustomizeButton(UINT uiCustomizeCmdId, const CString& strCustomizeText);
    ~CCustomizeButton() override;

    // ---- overrides, in the base's order
    void CopyFrom(const CZaraToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void AttachToParent(CWnd* pWndParent) override;
    BOOL CanBeStored() const override { return FALSE; }
    void OnCancelMode() override;
    BOOL IsEditable() const override { return FALSE; }
    CZaraPopupMenu* CreatePopupMenu() override;
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }

    // A choice in the chevron popup runs the hidden button it stands for;
    // FALSE when the item is not one of the popup's.
    virtual BOOL InvokeCommand(CZaraPopupMenuBar* pMenuBar, const CZaraToolbarButton* pButton);

    UINT GetCustomizeCmdId() const { return m_uiCustomizeCmdId; }
    const CString& GetCustomizeItemText() const { return m_strCustomizeText; }
    void SetCustomizeCmd(UINT uiCmdId, const CString& strText)
    {
        m_uiCustomizeCmdId = uiCmdId;
        m_strCustomizeText = strText;
    }
    CZaraToolBar* GetParentToolbar() const { return m_pWndParentToolbar; }
    CObList& GetInvisibleButtons() { return m_lstInvisibleButtons; }
    BOOL IsEmpty() const { return m_bIsEmpty; }
    void SetEmpty(BOOL bEmpty = TRUE) { m_bIsEmpty = bEmpty; }
    BOOL IsOnRebar() const { return m_bOnRebar; }
    CSize GetExtraSize() const { return m_bUseExtraSize ? m_sizeExtra : CSize(0, 0); }
    void SetExtraSize(int cx, int cy) { m_sizeExtra = CSize(cx, cy); }
    BOOL IsExtraSizeUsed() const { return m_bUseExtraSize; }
    BOOL IsDefaultDraw() const { return m_bDefaultDraw; }
    // A look that draws the glyphs itself clears this while filling.
    void SetDefaultDraw(BOOL bDefaultDraw) { m_bDefaultDraw = bDefaultDraw; }
    void SetMenuRightAlign(BOOL bRightAlign) { m_bMenuRightAlign = bRightAlign; }
    BOOL IsMenuRightAlign() const { return m_bMenuRightAlign; }

protected:
    // The hidden buttons as rows of the popup; FALSE when none was added.
    BOOL AddHiddenButtons(CZaraPopupMenu* pPopup) const;
    // The "Add or Remove Buttons" row with one entry per toolbar of the row.
    void AddQuickCustomizeItems(CZaraPopupMenu* pPopup);

public:
    // The options menu of a floating toolbar's caption menu button, opened
    // at the screen point with the mini frame as parent; FALSE when the
    // toolbar has no quick-customise button.
    static BOOL ShowFloatingOptionsMenu(CWnd* pMiniFrame, CZaraToolBar* pToolBar, CPoint point);

    UINT m_uiCustomizeCmdId;
    CString m_strCustomizeText;
    CZaraToolBar* m_pWndParentToolbar;
    BOOL m_bIsEmpty;
    BOOL m_bDefaultDraw;
    CSize m_sizeExtra;
    BOOL m_bUseExtraSize;
    BOOL m_bOnRebar;
    BOOL m_bMenuRightAlign;
    CObList m_lstInvisibleButtons;
};
