#pragma once
// The base of every ribbon element. Elements are not windows: each lives in
// the client coordinates of the window that shows it (the ribbon bar or a
// popup's panel menu bar) and draws into that window's DC when it paints.
// The element keeps its texts, keys, state and parent links, answers the
// size protocol its host lays it out with, draws through the look and sends
// its command to the frame.

#include "CZaraBaseAccessibleObject.h"
#include "CZaraLifeline.h"

#include <afxtempl.h>

class CZaraGridCtrl;
class CZaraGridRow;
class CZaraPopupMenu;
class CZaraRibbonBar;
class CZaraRibbonButtonsGroup;
class CZaraRibbonCategory;
class CZaraRibbonCmdUI;
class CZaraRibbonKeyTip;
class CZaraRibbonPanel;
class CZaraRibbonPanelMenuBar;
class CZaraRibbonQuickAccessToolbar;
class CZaraBaseRibbonElement;

typedef CArray<CZaraBaseRibbonElement*, CZaraBaseRibbonElement*> CZaraRibbonElementArray;
typedef CArray<CZaraRibbonKeyTip*, CZaraRibbonKeyTip*> CZaraRibbonKeyTipArray;

// A text with the value it stands for (the backstage form items read it).
struct CZaraRibbonTextValue {
    CString strText;
    int nValue = -1;
};

class CZaraBaseRibbonElement : public CZaraBaseAccessibleObject {
    DECLARE_DYNAMIC(CZaraBaseRibbonElement)
    friend class CZaraRibbonPanel;
    friend class CZaraRibbonBar;
    friend class CZaraRibbonCategory;
    friend class CZaraRibbonPanelMenuBar;

public:
    // Commands with special meanings.
    static constexpr UINT kNoCommand = (UINT)-1;
    static constexpr UINT kWindowListCommand = 0xFF00;  // an MDI child of the window list
    static constexpr UINT kFirstRecentFile = 0xE110;
    static constexpr UINT kLastRecentFile = 0xE11F;
    // Image types.
    static constexpr int kLargeImage = 0;
    static constexpr int kSmallImage = 1;
    // Positions in a buttons-group row.
    // 0 and -1 both mean "no command".
    static bool IsCommandId(UINT nID) { return nID != 0 && nID != kNoCommand; }
    // The user tools' commands and the placeholder their buttons replace
    // (FALSE without a user-tools manager).
    static BOOL IsUserToolCommand(UINT nID);
    static BOOL IsUserToolsPlaceholder(UINT nID);
    enum GroupPosition { kNotInGroup = 0, kGroupSingle = 1, kGroupFirst = 2, kGroupLast = 3, kGroupMiddle = 4 };

    ~CZaraBaseRibbonElement() override;

    // ---- accessibility (replaced operations of the base)
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    CWnd* GetOwner() override { return GetAccParentWnd(); }
    BOOL GetAccessibilityData(CWnd* pOwner, CZaraAccessibilityData& data) override
    {
        return FillAccessibleData(pOwner, data);
    }
    virtual CWnd* GetAccParentWnd();
    virtual BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data);

    // ---- the element's own operations, in slot order
    virtual void SetID(UINT nID) { m_nID = nID; }
    virtual void SetText(LPCTSTR lpszText);
    virtual void SetKeys(LPCTSTR lpszKey, LPCTSTR lpszMenuKey = nullptr);
    virtual void SetTextBesideLargeImage(BOOL bSet = TRUE) { m_bTextBesideLargeImage = bSet; }
    virtual CString GetToolTipText() const;
    // The tooltip text as set, without the shortcut and also while dropped down.
    CString GetOwnToolTipText() const { return m_strToolTip; }
    virtual CString GetDescription() const { return m_strDescription; }
    virtual void SetToolTipText(LPCTSTR lpszText) { m_strToolTip = lpszText != nullptr ? lpszText : L""; }
    virtual void SetDescription(LPCTSTR lpszText) { m_strDescription = lpszText != nullptr ? lpszText : L""; }
    virtual BOOL IsHighlighted() const { return m_bIsHighlighted; }
    virtual BOOL IsFocused() const { return m_bIsFocused; }
    virtual BOOL IsPressed() const { return m_bIsPressed; }
    virtual BOOL IsDisabled() const { return m_bIsDisabled; }
    virtual int IsChecked() const { return m_nCheck; }
    virtual BOOL IsDroppedDown() const { return m_bIsDroppedDown; }
    virtual BOOL IsAlwaysLarge() const { return m_bIsAlwaysLarge; }
    virtual void SetCompactMode(BOOL bCompact = TRUE);
    virtual BOOL CanBeCompacted() const;
    virtual void SetExtraSize(CSize size) { m_sizeExtra = size; }
    virtual CSize GetSize(CDC* pDC);
    virtual CSize GetRegularSize(CDC* pDC) = 0;
    virtual CSize GetCompactSize(CDC* pDC) { return GetRegularSize(pDC); }
    virtual CSize GetIntermediateSize(CDC* pDC) { return GetRegularSize(pDC); }
    virtual BOOL HasLargeMode() const { return FALSE; }
    virtual BOOL HasIntermediateMode() const { return TRUE; }
    virtual BOOL HasCompactMode() const { return FALSE; }
    virtual void SetInitialMode(BOOL bOneRow = FALSE);
    virtual CSize GetImageSize(int nType) const { return CSize(0, 0); }
    virtual BOOL IsSeparator() const { return FALSE; }
    virtual BOOL IsTabStop() const { return TRUE; }
    virtual void DrawImage(CDC* pDC, int nType, CRect rectImage) {}
    virtual HICON GetIcon(BOOL bLarge = TRUE) { return nullptr; }
    virtual void OnAfterChangeRect(CDC* pDC);
    virtual void OnShow(BOOL bShow) {}
    virtual CZaraBaseRibbonElement* HitTest(CPoint point) { return this; }
    virtual CZaraRibbonPanel* GetParentPanel() const;
    virtual void SetParentRibbonBar(CZaraRibbonBar* pRibbonBar);
    virtual BOOL HasMenu() const { return FALSE; }
    virtual BOOL HasPin() const { return FALSE; }
    virtual BOOL HasSubItems() const { return FALSE; }
    virtual void OnShowPopupMenu();
    virtual BOOL CanBeAddedToQuickAccessToolBar() const;
    virtual BOOL ReservedHookA() { return TRUE; }
    // Only galleries (and vertical sliders) fill the whole row.
    virtual BOOL IsWholeRowHeight() const { return FALSE; }
    virtual UINT GetNotifyID() { return m_nID; }
    virtual BOOL IsAutoRepeatMode(int& nDelay) const { return FALSE; }
    virtual BOOL OnAutoRepeat() { return FALSE; }
    virtual BOOL StretchToWholeRowHeight(CDC* pDC, int nHeight);
    virtual BOOL OnDrawMenuImage(CDC* pDC, CRect rect);
    virtual CRect GetRect() const { return m_rect; }
    virtual void SetModeMask(DWORD dwMask, BOOL bWithSubItems = TRUE) { m_dwModeMask = dwMask; }
    virtual BOOL IsDrawImageAsIcon() const { return FALSE; }
    virtual void SetParentCategory(CZaraRibbonCategory* pParent) { m_pParent = pParent; }
    virtual void CopyFrom(const CZaraBaseRibbonElement& src);
    virtual void CopyBaseFrom(const CZaraBaseRibbonElement& src);
    virtual void SetParentMenu(CZaraRibbonPanelMenuBar* pMenuBar) { m_pParentMenu = pMenuBar; }
    virtual void SetOrigin(CZaraBaseRibbonElement* pOrigin);
    virtual int AddToListBox(CListBox* pWndListBox, BOOL bDeep);
    virtual CZaraGridRow* AddToGrid(CZaraGridCtrl* pGrid, CZaraGridRow* pParentRow);
    virtual void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                              BOOL bHighlighted);
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnCalcTextSize(CDC* pDC) {}
    virtual void CleanUpSizes() {}
    virtual void OnChangeFont() {}
    virtual CWnd* GetEditCtrl() const { return nullptr; }
    virtual HCURSOR GetCursor() const { return nullptr; }
    virtual BOOL CanBeStretched() { return TRUE; }
    virtual void* GetExtraPointer() const { return m_pExtra; }
    virtual BOOL CanReduceSize() const { return FALSE; }
    virtual void ReduceSize() {}
    virtual BOOL AllowsColumnLayout() const { return TRUE; }
    virtual void ClosePopup();
    virtual CZaraBaseRibbonElement* Find(const CZaraBaseRibbonElement* pElement);
    virtual CZaraBaseRibbonElement* FindByID(UINT uiCmdID);
    virtual CZaraBaseRibbonElement* FindByIDNonCustom(UINT uiCmdID);
    virtual CZaraBaseRibbonElement* FindByData(DWORD_PTR dwData);
    virtual CZaraBaseRibbonElement* FindByOrigin(CZaraBaseRibbonElement* pOrigin);
    virtual void UpdateTooltipInfo();
    virtual BOOL OnAddToQAToolbar(CZaraRibbonQuickAccessToolbar& qat);
    virtual UINT GetID() const { return m_nID; }
    virtual CZaraBaseRibbonElement* CreateQATCopy();
    virtual CZaraBaseRibbonElement* CreateCustomCopy();
    virtual void Redraw();
    virtual void RedrawIn(CWnd* pWnd);
    virtual void DestroyCtrl() {}
    virtual CZaraBaseRibbonElement* GetPressed() { return m_bIsPressed ? this : nullptr; }
    virtual CZaraBaseRibbonElement* GetDroppedDown() { return m_bIsDroppedDown ? this : nullptr; }
    virtual CZaraBaseRibbonElement* GetHighlighted() { return m_bIsHighlighted ? this : nullptr; }
    virtual CZaraBaseRibbonElement* GetFocused() { return m_bIsFocused ? this : nullptr; }
    virtual void OnDrawKeyTip(CDC* pDC, const CRect& rect, BOOL bIsMenu);
    virtual CSize GetKeyTipSize(CDC* pDC);
    virtual CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) { return CRect(0, 0, 0, 0); }
    virtual BOOL OnKey(BOOL bIsMenuKey);
    virtual void AddToKeyList(CZaraRibbonKeyTipArray& arElem);
    virtual BOOL OnMenuKey(UINT nUpperChar) { return FALSE; }
    virtual void GetElementsByID(UINT uiCmdID, CZaraRibbonElementArray& arElements);
    virtual void GetVisibleElements(CZaraRibbonElementArray& arElements);
    virtual void GetElementsByName(LPCTSTR lpszName, CZaraRibbonElementArray& arElements, DWORD dwFlags = 0);
    virtual void GetElements(CZaraRibbonElementArray& arElements) { arElements.Add(this); }
    virtual BOOL QueryElements(const CStringArray& arWords, CZaraRibbonElementArray& arElements, int nMaxResults,
                               BOOL bDescription, BOOL bAll);
    virtual void AddToolTips() {}
    virtual void OnRTLChanged(BOOL bIsRTL) {}
    virtual void OnAddToParentButton(CZaraBaseRibbonElement* pParent) {}
    virtual BOOL IsStandalone() const { return m_pRibbonBar == nullptr; }
    // Told of the element a popup it opened now highlights (null: none).
    virtual void ReservedHookH(CZaraRibbonPanelMenuBar* pMenuBar, CZaraBaseRibbonElement* pElement) {}
    virtual LRESULT NotifyHighlightListItem(int nIndex);
    virtual BOOL IsKeyTipFromText() const { return FALSE; }
    virtual BOOL IsScrolledOut() const;
    virtual CZaraBaseRibbonElement* GetFirstTabStop();
    virtual CZaraBaseRibbonElement* GetLastTabStop();
    virtual void GetItemIDsList(CList<UINT, UINT>& lstItems) const;
    virtual BOOL IsBackstageViewMode() const { return m_bIsBackstageViewMode; }
    virtual void SetBackstageViewMode(BOOL bSet = TRUE) { m_bIsBackstageViewMode = bSet; }
    // The extra horizontal margin of the element in backstage mode.
    void SetBackstageMargin(int nMargin) { m_nBackstageMargin = nMargin; }
    int GetBackstageExtraMargin() const { return m_nBackstageMargin; }
    virtual CZaraBaseRibbonElement* GetBackstageView() { return nullptr; }
    virtual CWnd* GetNotifyWnd() const;
    virtual BOOL CanBeNonCollapsible() const { return TRUE; }
    virtual void SetSearchMenuStyle(BOOL bSet = TRUE) { m_bSearchMenuStyle = bSet; }
    virtual BOOL FillsGroupRowHeight() const { return TRUE; }
    virtual int DoDrawText(CDC* pDC, const CString& strText, CRect rect, UINT uiDTFlags,
                           COLORREF clrText = (COLORREF)-1);
    virtual void OnLButtonDown(CPoint point);
    virtual void OnLButtonUp(CPoint point) {}
    virtual void OnMouseMove(CPoint point);
    virtual void OnLButtonDblClk(CPoint point) {}
    virtual void OnHighlight(BOOL bHighlight) {}
    virtual void OnSetFocus(BOOL bSet) {}
    virtual void OnUpdateCmdUI(CZaraRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual BOOL NotifyControlCommand(BOOL bAccelerator, int nNotifyCode, WPARAM wParam, LPARAM lParam)
    {
        return FALSE;
    }
    virtual BOOL ReplaceByID(UINT uiCmdID, CZaraBaseRibbonElement* pElem) { return FALSE; }
    virtual BOOL ReplaceSubItemByID(UINT uiCmdID, CZaraBaseRibbonElement* pElem, BOOL bCopyContent)
    {
        return FALSE;
    }
    virtual void OnEnable(BOOL bEnable) {}
    virtual void OnCheck(BOOL bCheck) {}
    virtual int GetDropDownImageWidth() const;
    virtual BOOL OnProcessKey(UINT nChar) { return FALSE; }
    virtual BOOL ReservedHookD() { return FALSE; }
    virtual BOOL IsEditMode() const { return FALSE; }
    virtual BOOL OnAccDefaultAction() { return NotifyCommand(TRUE); }
    virtual BOOL HasDividerAfter() const { return TRUE; }
    virtual BOOL ReservedHookF() { return TRUE; }
    virtual void OnChangeVisualManager() {}
    virtual BOOL IsCaptionButton() const { return FALSE; }
    // Told that the popup bar showing the element goes.
    virtual void ReservedHookG(CZaraRibbonPanelMenuBar* pMenuBar) {}
    virtual BOOL NotifyCommand(BOOL bWithDelay = FALSE);
    virtual void SetCustom(BOOL bSet = TRUE) { m_bIsCustom = bSet; }
    virtual void SetTextAndValue(const CZaraRibbonTextValue& record);
    virtual BOOL IsHidden() const;

    // ---- non-virtual access
    CZaraRibbonBar* GetParentRibbonBar() const;
    CZaraRibbonCategory* GetParentCategory() const { return m_pParent; }
    CZaraRibbonPanelMenuBar* GetParentMenuBar() const { return m_pParentMenu; }
    CZaraRibbonButtonsGroup* GetParentGroup() const { return m_pParentGroup; }
    void SetParentGroup(CZaraRibbonButtonsGroup* pGroup) { m_pParentGroup = pGroup; }
    CZaraBaseRibbonElement* GetOriginal() const { return m_pOriginal; }
    // FALSE: the closing notice took this element (its frame closed).
    BOOL SetDroppedDown(CZaraPopupMenu* pPopupMenu);
    // Records the element's open popup (null: none) without dropping down.
    void SetPopupMenu(CZaraPopupMenu* pPopupMenu);
    CZaraPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    // Tells a host that handed the element an event whether the element
    // outlived it (a command handler may empty the element's panel).
    CZaraLifeline& Lifeline() { return m_lifeline; }
    BOOL GetMenuPanelFlag() const;
    void ClosePopupMenu();
    // Closes the open popup unless it is running a command, forgets it and
    // is no longer dropped down.
    void ResetPopupMenu();

    const CString& GetText() const { return m_strText; }
    const CString& GetKeys() const { return m_strKeys; }
    const CString& GetMenuKeys() const { return m_strMenuKeys; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
    DWORD GetModeMask() const { return m_dwModeMask; }
    BOOL IsCompactMode() const { return m_bCompactMode; }
    BOOL IsIntermediateMode() const { return m_bIntermediateMode; }
    BOOL IsLargeMode() const { return !m_bCompactMode && !m_bIntermediateMode; }
    BOOL IsQATMode() const { return m_bQuickAccessMode; }
    BOOL IsOnStatusBar() const { return m_bIsOnStatusBar; }
    BOOL IsSearchResultMode() const { return m_bIsSearchResult; }
    BOOL IsCustom() const { return m_bIsCustom; }
    BOOL IsGenerated() const { return m_bIsGenerated; }
    // A plain item (neither icon nor label) of a gallery's popup, marked by
    // the popup panel when it draws it.
    BOOL IsGalleryPopupItem() const { return m_bGalleryPopupItem; }
    BOOL IsClosePending() const { return m_bClosePending; }
    BOOL IsTextBesideLargeImage() const { return m_bTextBesideLargeImage; }
    BOOL IsDefaultMenuLook() const { return m_bIsMenuItemStyle; }
    void SetDefaultMenuLook(BOOL bSet = TRUE) { m_bIsMenuItemStyle = bSet; }
    void SetAlwaysLarge(BOOL bSet = TRUE) { m_bIsAlwaysLarge = bSet; }
    void SetRadioCheck(BOOL bSet = TRUE) { m_bIsRadio = bSet; }
    BOOL IsRadio() const { return m_bIsRadio; }
    void SetBarLevel(BOOL bSet = TRUE) { m_bIsBarLevel = bSet; }
    BOOL IsBarLevel() const { return m_bIsBarLevel; }
    // Any window may take the commands: a control's parent, not only a frame.
    void SetTargetFrame(CWnd* pWnd) { m_pTargetFrame = pWnd; }
    CWnd* GetTargetFrame() const { return m_pTargetFrame; }
    void SetToolTipFromResources(BOOL bSet) { m_bTooltipFromResources = bSet; }
    void SetShortcutInToolTip(BOOL bSet) { m_bShortcutInToolTip = bSet; }
    void SetGlyphWhenListed(BOOL bSet) { m_bGlyphWhenListed = bSet; }
    void SetHostDisabled(BOOL bSet) { m_bHostDisabled = bSet; }
    int GetTextValue() const { return m_nTextValue; }
    int GetRowIndex() const { return m_nRow; }
    int GetGroupPosition() const { return m_nGroupPosition; }
    CSize GetExtraSize() const { return m_sizeExtra; }

    // The key shown for the element: its key, or the mnemonic of its text
    // in a popup menu when it has no key of two or more characters.
    CString GetKeyTipKeys() const;

protected:
    CZaraBaseRibbonElement();

    // Highlighted, focused and pressed cleared, then redrawn.
    void ResetInputState();
    // The text as drawn: without ampersands in a search result, upper-cased
    // at bar level when the look asks for it.
    CString GetDrawnText(const CString& strText) const;
    BOOL ActivateWindowListItem(BOOL bWithDelay);
    // Inserts the label after the list's selection (appends without one)
    // with the element as item data; the index, or -1.
    int InsertIntoListBox(CListBox* pWndListBox, const CString& strLabel);

public:
    // ---- fields, in their declared order
    int m_nGroupPosition;
    UINT m_nID;
    DWORD_PTR m_dwData;
    DWORD m_dwModeMask;
    CString m_strText;
    CString m_strKeys;
    CString m_strMenuKeys;
    BOOL m_bTextBesideLargeImage;
    CRect m_rect;
    CZaraRibbonCategory* m_pParent;
    CZaraRibbonButtonsGroup* m_pParentGroup;
    CZaraRibbonPanelMenuBar* m_pParentMenu;
    CZaraRibbonBar* m_pRibbonBar;
    BOOL m_bCompactMode;
    BOOL m_bIntermediateMode;
    BOOL m_bToolbarMode;
    BOOL m_bQuickAccessMode;
    BOOL m_bIsOnStatusBar;
    BOOL m_bIsSearchResult;
    BOOL m_bSearchMenuStyle;
    BOOL m_bMenuElementAware;
    BOOL m_bIsHighlighted;
    BOOL m_bIsFocused;
    BOOL m_bIsPressed;
    BOOL m_bIsDisabled;
    BOOL m_bHostDisabled;
    int m_nCheck;
    BOOL m_bIsRadio;
    BOOL m_bIsDroppedDown;
    CZaraBaseRibbonElement* m_pOriginal;
    CString m_strToolTip;
    CString m_strDescription;
    int m_nRow;
    BOOL m_bReserved;
    CZaraPopupMenu* m_pPopupMenu;
    CZaraLifeline m_lifeline;
    int m_nTextOffset;
    int m_nGroupValue;
    int m_nReserved;
    BOOL m_bIsMenuItemStyle;
    BOOL m_bIsAlwaysLarge;
    BOOL m_bGlyphWhenListed;
    int m_nPaletteValue;
    BOOL m_bMenuNoticeSent;
    BOOL m_bIsBarLevel;
    BOOL m_bTooltipFromResources;
    BOOL m_bShortcutInToolTip;
    BOOL m_bWholeRowHeight;
    void* m_pExtra;
    int m_nGlassGlowSize;
    BOOL m_bIsBackstageViewMode;
    BOOL m_bBackstageImage;
    int m_nBackstageMargin;
    CWnd* m_pTargetFrame;
    BOOL m_bIsCustom;
    int m_nTextValue;
    int m_nReserved2;
    BOOL m_bDisabledOnList;
    CSize m_sizeExtra;
    BOOL m_bIsGenerated;
    BOOL m_bIsDrawingOnList;
    BOOL m_bAlwaysShowDescription;
    BOOL m_bNoIconImage;
    BOOL m_bJustified;
    CWnd* m_pWndRedraw;
    BOOL m_bGalleryPopupItem;
    // The sub-menu the element opened closes after the menu delay: the
    // pointer moved on to another element of its popup.
    BOOL m_bClosePending;
};
