#pragma once
// The ribbon's command button and the base of most other elements: a small
// and a large image, a one-line text or a two-line text under the large
// image, an optional description, and an optional menu (a menu handle or
// sub-items) split from the command part. It measures itself in its large,
// intermediate and compact forms.

#include "CZaraBaseRibbonElement.h"

class CZaraDialog;

class CZaraRibbonButton : public CZaraBaseRibbonElement {
    DECLARE_DYNCREATE(CZaraRibbonButton)

public:
    CZaraRibbonButton();
    CZaraRibbonButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex = -1, int nLargeImageIndex = -1,
                      BOOL bAlwaysShowDescription = FALSE);
    CZaraRibbonButton(UINT nID, HICON hIcon, LPCTSTR lpszText, BOOL bAutoDestroyIcon = FALSE,
                      BOOL bAlphaBlendIcon = FALSE);
    ~CZaraRibbonButton() override;

    // ---- the button's own operations, in slot order
    virtual BOOL IsDefaultPanelButton() const { return FALSE; }
    virtual BOOL IsMainButton() const { return FALSE; }
    virtual BOOL IsCommandAreaHighlighted() const { return m_bIsCommandHighlighted && IsHighlighted(); }
    virtual BOOL IsMenuAreaHighlighted() const { return m_bIsMenuHighlighted && IsHighlighted(); }
    virtual int GetExtraValue() const { return m_nExtraValue; }
    virtual void OnClick(CPoint point);
    virtual BOOL CanShowImage() const { return TRUE; }
    virtual CSize GetCurrentImageSize(BOOL* pbSmall = nullptr) const;
    virtual void DrawImageOnList(CDC* pDC, int nType, CRect rectImage);
    virtual BOOL AllowsMenuItemsStyle() const { return TRUE; }
    virtual COLORREF OnFillBackground(CDC* pDC);
    virtual void OnDrawBorder(CDC* pDC);
    virtual BOOL HasImage(BOOL bSmall) const;
    // The dialog is about to be shown.
    virtual void OnShowPopupDlg(CZaraDialog* /*pDlg*/) {}
    // Closes the open popup dialog; with bOK and a value the button takes the value.
    virtual void ClosePopupDlg(LPCTSTR lpszValue, BOOL bOK);
    virtual void GetTextValue(CString& str) const {}
    virtual void SetTextValue(LPCTSTR lpszValue) {}
    virtual void OnClosePopupDlg(BOOL bOK);
    virtual void OnDrawMenuArrow(CDC* pDC, const CRect& rectMenuArrow);
    virtual int GetTextOffset() const { return m_bIsBackstageViewMode ? m_szMargin.cx / 3 : m_szMargin.cx; }
    virtual void SetMargin(const CSize& sizeMargin) { m_szMargin = sizeMargin; }
    virtual HICON CreateSmallIcon();
    // Opens the popup dialog under the button, or closes it when it is open
    // (a second press); FALSE without a dialog class.
    BOOL OpenPopupDlg(CWnd* pWnd);
    // Whether the button, checked, is still drawn checked as an item of a
    // menu panel (the look asks); none of the library's buttons is, a
    // derived one may be.
    virtual BOOL IsKeepChecked() const { return FALSE; }

    // ---- overrides of the element base
    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    void SetText(LPCTSTR lpszText) override;
    CString GetToolTipText() const override;
    void SetDescription(LPCTSTR lpszText) override;
    BOOL IsDroppedDown() const override { return m_bIsDroppedDown || m_pPopupDlg != nullptr; }
    BOOL IsAlwaysLarge() const override;
    void SetExtraSize(CSize size) override;
    CSize GetRegularSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetIntermediateSize(CDC* pDC) override;
    BOOL HasLargeMode() const override { return GetImageSize(kLargeImage) != CSize(0, 0); }
    BOOL HasIntermediateMode() const override { return !m_strText.IsEmpty(); }
    BOOL HasCompactMode() const override { return GetImageSize(kSmallImage) != CSize(0, 0); }
    CSize GetImageSize(int nType) const override;
    void DrawImage(CDC* pDC, int nType, CRect rectImage) override;
    HICON GetIcon(BOOL bLarge = TRUE) override;
    void OnAfterChangeRect(CDC* pDC) override;
    void SetParentRibbonBar(CZaraRibbonBar* pRibbonBar) override;
    BOOL HasMenu() const override;
    BOOL HasSubItems() const override { return m_arSubItems.GetSize() > 0; }
    void SetModeMask(DWORD dwMask, BOOL bWithSubItems = TRUE) override;
    BOOL IsDrawImageAsIcon() const override;
    void SetParentCategory(CZaraRibbonCategory* pParent) override;
    void SetParentMenu(CZaraRibbonPanelMenuBar* pMenuBar) override;
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    void CopyBaseFrom(const CZaraBaseRibbonElement& src) override;
    void SetOrigin(CZaraBaseRibbonElement* pOrigin) override;
    int AddToListBox(CListBox* pWndListBox, BOOL bDeep) override;
    CZaraGridRow* AddToGrid(CZaraGridCtrl* pGrid, CZaraGridRow* pParentRow) override;
    void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted) override;
    void OnDraw(CDC* pDC) override;
    void OnCalcTextSize(CDC* pDC) override;
    void CleanUpSizes() override { m_sizeTextRight = m_sizeTextBottom = CSize(0, 0); }
    BOOL CanBeStretched() override { return GetImageSize(kLargeImage) != CSize(0, 0); }
    void ClosePopup() override;
    CZaraBaseRibbonElement* FindByID(UINT uiCmdID) override;
    CZaraBaseRibbonElement* FindByIDNonCustom(UINT uiCmdID) override;
    CZaraBaseRibbonElement* FindByData(DWORD_PTR dwData) override;
    CZaraBaseRibbonElement* CreateQATCopy() override;
    CZaraBaseRibbonElement* CreateCustomCopy() override;
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    BOOL OnKey(BOOL bIsMenuKey) override;
    void GetElementsByID(UINT uiCmdID, CZaraRibbonElementArray& arElements) override;
    void GetElementsByName(LPCTSTR lpszName, CZaraRibbonElementArray& arElements, DWORD dwFlags = 0) override;
    void GetElements(CZaraRibbonElementArray& arElements) override;
    BOOL QueryElements(const CStringArray& arWords, CZaraRibbonElementArray& arElements, int nMaxResults,
                       BOOL bDescription, BOOL bAll) override;
    void GetItemIDsList(CList<UINT, UINT>& lstItems) const override;
    CZaraBaseRibbonElement* GetBackstageView() override;
    void SetSearchMenuStyle(BOOL bSet = TRUE) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnShowPopupMenu() override;
    BOOL ReplaceSubItemByID(UINT uiCmdID, CZaraBaseRibbonElement* pElem, BOOL bCopyContent) override;
    BOOL OnAccDefaultAction() override;
    void OnChangeVisualManager() override;
    void SetCustom(BOOL bSet = TRUE) override;
    BOOL IsHidden() const override;

    // ---- non-virtual interface
    void AddSubItem(CZaraBaseRibbonElement* pSubItem, int nIndex = -1);
    void RemoveAllSubItems();
    int GetSubItemCount() const { return (int)m_arSubItems.GetSize(); }
    CZaraBaseRibbonElement* GetSubItem(int nIndex) const;
    int GetBackstageMargin() const { return m_bBackstageImage ? 15 : 30; }
    int GetGroupExtraWidth() const;
    // The text under the large image in two lines at most; measures only
    // (and records the break) with bCalcOnly.
    CSize DrawBottomText(CDC* pDC, BOOL bCalcOnly);

    void SetMenu(HMENU hMenu, BOOL bIsDefaultCommand = FALSE, BOOL bRightAlign = FALSE);
    HMENU GetMenu() const { return m_hMenu; }
    void SetDefaultCommand(BOOL bSet = TRUE) { m_bIsDefaultCommand = bSet; }
    BOOL IsDefaultCommand() const { return m_bIsDefaultCommand; }
    void SetImageIndex(int nIndex, BOOL bLarge);
    int GetImageIndex(BOOL bLarge) const { return bLarge ? m_nLargeImageIndex : m_nSmallImageIndex; }
    void SetSingleLineLargeText(BOOL bSet = TRUE) { m_bSingleLineLargeText = bSet; CleanUpSizes(); }
    const CRect& GetMenuRect() const { return m_rectMenu; }
    const CRect& GetCommandRect() const { return m_rectCommand; }
    BOOL IsMenuOnBottom() const { return m_bMenuOnBottom; }
    // Which part of a split button the mouse pressed: the press that opened
    // the menu counts while the menu is open, a press on the command part
    // while the button stays pressed.
    BOOL IsMenuAreaPressed() const { return m_bMenuAreaPressed && (IsPressed() || IsDroppedDown()); }
    BOOL IsCommandAreaPressed() const
    {
        return !m_rectCommand.IsRectEmpty() && IsPressed() && !IsMenuAreaPressed();
    }
    // Pressed, with the mouse still over the button.
    BOOL IsPressedUnderMouse() const { return IsPressed() && IsHighlighted(); }
    // Its glyphs are drawn white: for a button that sits on a dark face.
    void SetWhiteImages(BOOL bSet = TRUE) { m_bWhiteImages = bSet; }
    BOOL UsesWhiteImages() const { return m_bWhiteImages; }
    // The first item of the popup that shows it.
    BOOL IsFirstItem() const;
    // A split button inside a framed buttons group: the frame runs round
    // it and between its two parts.
    BOOL IsSplitFrame() const;
    void SetListStyle(int nStyle) { m_nListStyle = nStyle; }
    void SetWindowList(BOOL bSet = TRUE) { m_bIsWindowsMenu = bSet; }
    // The MDI children of the bar's frame as generated items at the end of
    // the sub-items; FALSE when the list is full.
    void FillWindowList();
    BOOL AddFrameWindowsToList(CFrameWnd* pFrame);
    void SetPopupDialog(CRuntimeClass* pClass, UINT nResID) { m_pPopupDlgClass = pClass; m_nPopupDlgResID = nResID; }
    CZaraDialog* GetPopupDlg() const { return m_pPopupDlg; }
    // The popup dialog went: the button forgets it and redraws.
    void OnPopupDlgDestroyed();
    // The window the button is drawn in: its popup menu bar, else the ribbon bar (null without a window).
    CWnd* GetHostWnd();
    BOOL IsLargeImageShown() const { return m_bIsLargeImage; }
    const CSize& GetMargin() const { return m_szMargin; }
    CSize GetTextSize() const { return m_sizeTextRight; }
    CSize GetBottomTextSize() const { return m_sizeTextBottom; }
    int GetSplitPosition() const { return m_nWrapIndex; }
    const CArray<int, int>& GetSpacePositions() const { return m_arWordIndexes; }

    // Sub-items keep off the menu-item style (off by default).
    static BOOL s_bSubItemsKeepRibbonStyle;

protected:
    void CommonInit();
    // The ordinary margin: (3, 3), or the backstage one.
    CSize GetOrdinaryMargin() const;
    // Every sub-item takes the button's category before a size is asked.
    void PassCategoryToSubItems();
    BOOL HasMenuStyleForSubItem(CZaraBaseRibbonElement* pSubItem) const;
    BOOL IsIconButton() const { return m_hIcon != nullptr || (m_bSmallIconMode && m_hIconSmall != nullptr); }
    CZaraRibbonButton* GetOriginButton() const;
    // The font of a title shown with its description.
    CFont* GetDescriptionTitleFont() const;
    // The accessible state of a button that opens a popup: it has one, and
    // it is pressed while the popup is open.
    void FillPopupState(CZaraAccessibilityData& data) const;
    // The button's own resources: the owned menu and icons, the sub-items.
    void ReleaseResources();
    // The large and small icons when the button owns them.
    void DestroyOwnedIcons();
    void DrawIcon(CDC* pDC, HICON hIcon, CRect rectImage, BOOL bLarge, BOOL bImageIcon);

public:
    // ---- fields, in their declared order
    CSize m_sizeTextRight;
    CSize m_sizeTextBottom;
    int m_nSmallImageIndex;
    int m_nLargeImageIndex;
    HMENU m_hMenu;
    BOOL m_bRightAlignMenu;
    BOOL m_bIsDefaultCommand;
    int m_nMenuArrowMargin;
    BOOL m_bAutodestroyMenu;
    CSize m_szMargin;
    CRect m_rectMenu;
    CRect m_rectCommand;
    BOOL m_bMenuOnBottom;
    BOOL m_bIsMenuHighlighted;
    BOOL m_bIsCommandHighlighted;
    BOOL m_bMenuAreaPressed = FALSE;  // the last press landed on the menu part
    HICON m_hImageIcon;
    HICON m_hIcon;
    HICON m_hIconSmall;
    BOOL m_bAutoDestroyIcon;
    BOOL m_bAlphaBlendIcon;
    BOOL m_bSmallIconMode;
    int m_nExtraValue;
    BOOL m_bNoDroppedDownLook;
    BOOL m_bIsLargeImage;
    BOOL m_bPrivateSubItems;
    BOOL m_bIsWindowsMenu;
    int m_nWindowsMenuItems;
    CArray<int, int> m_arWordIndexes;
    int m_nWrapIndex;
    CArray<CZaraBaseRibbonElement*, CZaraBaseRibbonElement*> m_arSubItems;
    int m_nListStyle;
    CRuntimeClass* m_pPopupDlgClass;
    UINT m_nPopupDlgResID;
    CZaraDialog* m_pPopupDlg;
    int m_nPopupDlgValue;
    BOOL m_bPopupDlgRightAlign;
    int m_nButtonReserved;
    BOOL m_bSingleLineLargeText;
    BOOL m_bWhiteImages = FALSE;
};
