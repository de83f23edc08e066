#pragma once
// The ribbon gallery: a grid of image items shown in place in a panel with a
// column of three navigation buttons at its right (row up, row down, more),
// or, when there is no room or it stands elsewhere, a button whose drop-down
// shows the whole gallery. Items may be grouped under captions and carry
// their own tool tips, key tips, data and check boxes. Every gallery with
// the same key shares its last selected item through one table.

#include "CZaraRibbonButton.h"
#include "CZaraToolBarImages.h"

class CZaraRibbonComboGalleryCtrl;
class CZaraRibbonPaletteIcon;

class CZaraRibbonPaletteButton : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRibbonPaletteButton)

public:
    CZaraRibbonPaletteButton();
    CZaraRibbonPaletteButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, int nLargeImageIndex,
                             CZaraToolBarImages& imagesPalette);
    ~CZaraRibbonPaletteButton() override;

    // ---- overrides of the element and the button
    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override;
    BOOL HasLargeMode() const override;
    void SetInitialMode(BOOL bOneRow = FALSE) override;
    void DrawImage(CDC* pDC, int nType, CRect rectImage) override;
    void OnAfterChangeRect(CDC* pDC) override;
    CZaraBaseRibbonElement* HitTest(CPoint point) override;
    BOOL HasMenu() const override { return m_nIcons > 0 && !IsBackstageViewMode(); }
    BOOL HasSubItems() const override { return m_nIcons > 0; }
    void OnShowPopupMenu() override;
    CWnd* GetAccParentWnd() override;
    CRect GetRect() const override;
    CWnd* GetNotifyWnd() const override;
    BOOL IsWholeRowHeight() const override { return m_bWholeRowHeight; }
    UINT GetNotifyID() override;
    void SetParentCategory(CZaraRibbonCategory* pParent) override;
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    void CleanUpSizes() override;
    BOOL CanReduceSize() const override;
    void ReduceSize() override;
    CZaraBaseRibbonElement* GetPressed() override;
    CZaraBaseRibbonElement* GetDroppedDown() override;
    CZaraBaseRibbonElement* GetHighlighted() override;
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    BOOL OnKey(BOOL bIsMenuKey) override;
    void GetVisibleElements(CZaraRibbonElementArray& arElements) override;
    void OnRTLChanged(BOOL bIsRTL) override;
    void OnSetFocus(BOOL bSet) override;
    void OnEnable(BOOL bEnable) override;

    // ---- the gallery's own operations, in slot order
    virtual void EnableItemText(BOOL bShowText = TRUE, BOOL bMarkImageOnly = FALSE);
    virtual CZaraToolBarImages& GetImages() { return m_imagesPalette; }
    virtual CSize GetItemImageSize() const;
    virtual CSize GetIconSize() const;
    virtual void Clear();
    virtual BOOL IsButtonMode() const;
    virtual BOOL CanClickIcon(CZaraRibbonPaletteIcon*, CPoint) { return TRUE; }
    virtual void OnClickIcon(CZaraRibbonPaletteIcon* pIcon);
    virtual void OnClickIconCheckBox(CZaraRibbonPaletteIcon*) {}
    virtual BOOL OnClickSubItem(CZaraBaseRibbonElement*) { return FALSE; }
    virtual BOOL AreIconsPlainButtons() const { return FALSE; }
    virtual CString GetItemToolTip(const CZaraRibbonPaletteIcon* pIcon) const;
    virtual CString GetItemDescription(const CZaraRibbonPaletteIcon* pIcon) const;
    virtual CString GetItemLabel(const CZaraRibbonPaletteIcon* pIcon) const;
    virtual int GetGroupOffset() const { return 0; }
    virtual BOOL IsSmallIconsForced() const { return FALSE; }
    virtual void OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CZaraRibbonPaletteIcon* pIcon,
                                   COLORREF clrText);
    virtual CSize GetItemTextSize(CDC* pDC, CZaraRibbonPaletteIcon* pIcon);
    virtual void DrawItemText(CDC* pDC, CZaraRibbonPaletteIcon* pIcon, CRect rect);

    // ---- non-virtual interface
    void AddGroup(LPCTSTR lpszGroupName, int nItems);
    void SetItemCount(int nItems) { m_nIcons = nItems; RemoveIcons(); }
    int GetItemCount() const { return m_nIcons; }
    void RemoveIcons();
    void CreateIcons();
    void CreateNavigationButtons();
    void RepositionIcons();
    void SelectItem(int nItemIndex);
    int GetSelectedItem() const { return m_nSelected; }
    void SetItemChecked(int nItemIndex, BOOL bChecked);
    void AddSubItem(CZaraBaseRibbonElement* pSubItem, int nIndex = -1, BOOL bOnTop = FALSE);
    void SetNotifyByHostID(BOOL bSet = TRUE);
    int GetIconCellHeight() const;
    void GetMenuElements(CZaraRibbonElementArray& arElements);
    void RedrawIcons();
    static int GetLastSelectedItem(UINT uiCmdID);

    void SetItemToolTip(int nItem, LPCTSTR lpszToolTip);
    void SetItemKeys(int nItem, LPCTSTR lpszKeys);
    void SetItemData(int nItem, DWORD dwData);
    DWORD GetItemData(int nItem) const;
    void SetButtonMode(BOOL bSet = TRUE) { m_bIsButtonMode = bSet; }
    void SetPreferredColumns(int nColumns) { m_nPreferredColumns = nColumns; }
    void SetIconsInRow(int nIconsInRow) { m_nMenuColumns = nIconsInRow; }
    void SelectedImageOnButton(BOOL bShow, BOOL bShowText = FALSE);
    void EnableMenuResize(BOOL bEnable = TRUE, BOOL bVertcalOnly = FALSE);
    void SetOwnerDraw(BOOL bSet = TRUE) { m_bIsOwnerDraw = bSet; }
    void EnableItemCheckBoxes(BOOL bEnable = TRUE, BOOL bOverImage = TRUE, int nCorner = 3);
    void EnableItemCaptions(BOOL bEnable = TRUE, int nAlignment = 2, COLORREF clr = (COLORREF)-1);
    void SetDrawDisabledItems(BOOL bSet = TRUE) { m_bDrawDisabledItems = bSet; }
    void SetHostID(int nID) { m_nHostID = nID; }
    int GetHostID() const { return m_nHostID; }
    // The gallery's key in the selection table: the host id when set.
    UINT GetSelectionKey() const { return m_nHostID != 0 ? (UINT)m_nHostID : m_nID; }
    BOOL IsSmallIcons() const { return m_bSmallIcons; }
    BOOL IsItemTextMode() const { return m_bItemTextMode; }
    BOOL HasItemCheckBoxes() const { return m_bItemCheckBoxes; }
    BOOL IsCheckBoxOverImage() const { return m_bCheckBoxOverImage; }
    int GetCheckBoxCorner() const { return m_nCheckBoxCorner; }
    int GetScrollOffset() const { return m_nScrollOffset; }
    int GetScrollTotal() const { return m_nScrollTotal; }
    int GetIconsInRow() const { return m_nIconsInRow; }
    int GetVisibleRows() const { return m_nRows; }
    int GetPanelColumns() const { return m_nPanelColumns; }
    int GetCellCount() const { return (int)m_arIcons.GetSize(); }
    CZaraBaseRibbonElement* GetCell(int nIndex) const { return m_arIcons[nIndex]; }
    // The item icon at a position among the items (captions skipped).
    CZaraRibbonPaletteIcon* GetItemIcon(int nItemIndex) const;
    CZaraRibbonPaletteIcon* GetNavigationIcon(int nIndex) const;
    BOOL IsSynchronising() const { return m_bSynchronising; }
    void SetSynchronising(BOOL bSet) { m_bSynchronising = bSet; }

protected:
    void CommonInit();
    // 4 around large icons, none around small ones.
    int GetCellMargin() const { return m_bSmallIcons ? 0 : 4; }
    // Every other gallery with the command id in the bar.
    void GetSameIDPalettes(CArray<CZaraRibbonPaletteButton*, CZaraRibbonPaletteButton*>& arPalettes);
    void RepaintHost();
    // The font of an item's title shown above its description.
    CFont* GetItemTitleFont() const;
    void StoreSelection(int nItem);

public:
    // ---- fields, in their declared order
    CArray<CZaraBaseRibbonElement*, CZaraBaseRibbonElement*> m_arIcons;
    CStringArray m_arGroupNames;
    CArray<int, int> m_arGroupLen;
    int m_nHostID;
    BOOL m_bIsButtonMode;
    BOOL m_bShowSelectedImage;
    BOOL m_bShowSelectedText;
    BOOL m_bNotifyByHostID;
    CZaraToolBarImages m_imagesPalette;
    COLORREF m_clrImagesFace = (COLORREF)-1;  // the face colour of its state images
    int m_nIconsInRow;
    int m_nPanelColumns;
    int m_nPreferredColumns;
    int m_nRows;
    BOOL m_bSmallIcons;
    int m_nScrollOffset;
    int m_nScrollTotal;
    int m_nSelected;
    BOOL m_bShowSelectionAlways;
    BOOL m_bMenuResize;
    BOOL m_bMenuResizeVert;
    int m_nMenuColumns;
    CStringArray m_arToolTips;
    CStringArray m_arKeys;
    CArray<DWORD, DWORD> m_arItemData;
    BOOL m_bIsOwnerDraw;
    BOOL m_bFillOwnerDrawBackground;
    int m_nIcons;
    BOOL m_bMenuImageColumn;
    BOOL m_bReducedToButton;
    BOOL m_bResetColumns;
    CZaraRibbonComboGalleryCtrl* m_pParentControl;
    BOOL m_bItemTextMode;
    BOOL m_bMarkImageOnly;
    BOOL m_bDrawDisabledItems;
    BOOL m_bItemCheckBoxes;
    BOOL m_bCheckBoxOverImage;
    int m_nCheckBoxCorner;
    BOOL m_bItemCaptions;
    int m_nCaptionAlignment;
    COLORREF m_clrCaption;
    HICON m_hSelectedLargeIcon;
    BOOL m_bSynchronising;
};
