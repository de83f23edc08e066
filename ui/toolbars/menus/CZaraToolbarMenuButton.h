#pragma once
// The button that owns a popup menu. It plays three parts, chosen by the
// bar that holds it: a row of a popup menu (its bar is a
// CZaraPopupMenuBar), a top-level item of a menu bar, or a drop-down
// button of an ordinary toolbar (split when it also carries a command).
// The popup's contents are kept as a list of sub-items, converted from
// and to a menu handle and archived with the toolbar state.

#include "CZaraToolbarButton.h"

class CZaraBaseRibbonElement;
class CZaraDropDownList;
class CZaraPopupMenu;
class CZaraPopupMenuBar;

class CZaraToolbarMenuButton : public CZaraToolbarButton {
    DECLARE_SERIAL(CZaraToolbarMenuButton)
public:
    // Command ids of the special rows.
    static constexpr UINT kSubMenuId = static_cast<UINT>(-1);
    static constexpr UINT kLabelId = static_cast<UINT>(-2);
    // Style bit of a row that starts a new menu column.
    static constexpr UINT kMenuBreakStyle = 0x20000000;
    // Deepest nesting of sub-menus an archive may hold.
    static constexpr int kMaxArchiveDepth = 16;

    CZaraToolbarMenuButton();
    CZaraToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr,
                           BOOL bUserButton = FALSE);
    ~CZaraToolbarMenuButton() override;

    // ---- overrides, in the base's order
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CZaraToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void AttachToParent(CWnd* pWndParent) override;
    BOOL HaveHotBorder() const override { return FALSE; }
    void OnCancelMode() override;
    BOOL OnContextHelp(CWnd* pWnd) override { return OnClick(pWnd, FALSE); }
    int DrawAsListItem(CDC* pDC, CRect rect, BOOL bSelected) override;
    BOOL IsDroppedDown() const override { return m_pPopupMenu != nullptr; }
    BOOL OnBeforeDrag() const override;
    void OnAfterAltDrop() override;
    void UpdateImageFromCommand() override;
    BOOL CompareWith(const CZaraToolbarButton& other) const override;
    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    void SetRadio() override;

    // ---- its own virtual operations
    virtual BOOL OpenPopupMenu(CWnd* pWnd = nullptr);
    virtual BOOL CreateFromMenu(HMENU hMenu);
    // A new menu from the sub-items (the caller owns it); null when the
    // button is a plain command or an append failed.
    virtual HMENU CreateMenu() const;
    virtual CZaraPopupMenu* CreatePopupMenu();
    virtual void OnAfterCreatePopupMenu() {}
    virtual BOOL IsEmptyMenuAllowed() const { return FALSE; }
    virtual BOOL IsOrdinaryMenuButton() const { return TRUE; }
    virtual BOOL OnClickMenuItem() { return FALSE; }
    virtual BOOL IsExclusive() const { return FALSE; }
    virtual BOOL HasButton() const { return FALSE; }
    virtual BOOL IsTearOffMenu() const { return m_uiTearOffBarID != 0; }
    virtual void SetTearOffBarID(UINT uiBarID);

    // ---- the rest
    // Draws the button as a popup-menu row (bContentOnly: no fills, no borders).
    void DrawMenuItem(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bCustomizeMode,
                      BOOL bHighlight, BOOL bGrayDisabledButtons, BOOL bContentOnly = FALSE);
    void GetImageRect(CRect& rectImage) const;
    static void GetSeparatorIndents(int& nLeft, int& nRight);
    static void DrawDocumentIcon(CDC* pDC, const CRect& rect, HICON hIcon);

    const CObList& GetCommands() const { return m_listCommands; }
    CObList& GetCommands() { return m_listCommands; }
    CZaraPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    HWND GetPopupMenuHwnd() const;
    BOOL IsClickedOnMenu() const { return m_bClickedOnMenu; }
    BOOL IsMenuMode() const { return m_bMenuMode; }
    BOOL IsDrawDownArrow() const { return m_bDrawDownArrow; }
    UINT GetTearOffBarID() const { return m_uiTearOffBarID; }
    // The text with the tear-off tag in front, as a menu item carries it.
    CString GetTaggedText() const;
    const CRect& GetArrowRect() const { return m_rectArrow; }
    // The popup item bar holding this button, or null.
    CZaraPopupMenuBar* GetParentPopupBar() const;
    // The drop-down list whose list-mode bar holds the button, or null.
    CZaraDropDownList* GetDropDownList() const;
    // Deletes every sub-item (and theirs).
    void RemoveAllSubButtons();
    // The popup forgets the button that opened it (it closes on its own).
    static void ForgetParentButton(CZaraPopupMenu* pPopup);

    CObList m_listCommands;
    BOOL m_bDrawDownArrow;
    BOOL m_bMenuMode;
    CZaraPopupMenu* m_pPopupMenu;
    // The ribbon element the item stands for, when a ribbon made it.
    CZaraBaseRibbonElement* m_pRibbonElement = nullptr;
    BOOL m_bDefault;
    BOOL m_bClickedOnMenu;
    BOOL m_bToBeClosed;
    BOOL m_bMenuOnly;
    UINT m_uiTearOffBarID;
    BOOL m_bIsRadio;
    HWND m_hwndMessage;
    BOOL m_bMenuPaletteMode;
    int m_nPaletteRows;
    BOOL m_bQuickCustomMode;
    BOOL m_bShowAtRightSide;
    // The popup opens above the button when there is room (a button at
    // the bottom of its window).
    BOOL m_bOpenAbove = FALSE;
    CRect m_rectArrow;
    CRect m_rectButton;

    // The second constructor's work, for a button made by its run-time
    // class (the menu bar's sub-menu buttons): runs the class's own
    // CreateFromMenu.
    void Initialize(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText, BOOL bUserButton);

protected:
    void Initialize();
    // The popup-window part of OnClick: closes an open popup, or opens one
    // (at once or, from a popup item bar's rest, delayed). FALSE when
    // nothing opened.
    BOOL TogglePopup(CWnd* pWnd, BOOL bDelay);
    // The popup-window part of OnCancelMode: closes the open popup unless
    // a command chosen in its chain is being carried out. FALSE when it
    // must stay.
    BOOL ClosePopup();
    // The popup-window part of OnBeforeDrag.
    void ClosePopupForDrag() const;
    // Repaints the button rectangle grown by the look's border margin.
    void RedrawWithMargin(BOOL bErase, BOOL bNow);
    // A menu row's text ends with a tab and its command's first shortcut
    // (window-menu commands excepted).
    void AppendShortcutText();

    // Unlinks an open popup from this button (on destruction).
    void DetachPopup();

private:
    void SerializeTail(CArchive& ar);
};
