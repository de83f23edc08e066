#pragma once
// One titled group of ribbon elements inside a category: the elements in
// the body, the name in a caption strip, an optional dialog launcher, and a
// single collapsed-panel button that stands for the whole body when the
// category is too narrow. The panel owns its elements, draws itself through
// the look, tracks the mouse over them and copies itself for popups.

#include "CZaraBaseAccessibleObject.h"
#include "CZaraLifeline.h"
#include "CZaraRibbonDefaultPanelButton.h"
#include "CZaraRibbonLaunchButton.h"

#include <afxtempl.h>

class CZaraBaseRibbonElement;
class CZaraRibbonCategory;
class CZaraRibbonCmdUI;
class CZaraRibbonPanelMenu;
class CZaraRibbonPanelMenuBar;

class CZaraRibbonPanel : public CZaraBaseAccessibleObject {
    DECLARE_DYNCREATE(CZaraRibbonPanel)
public:
    explicit CZaraRibbonPanel(LPCTSTR lpszName = nullptr, HICON hIcon = nullptr, BOOL bAutoDestroyIcon = TRUE);
    // The panel of a gallery's popup.
    explicit CZaraRibbonPanel(CZaraBaseRibbonElement* pParentElement);
    ~CZaraRibbonPanel() override;

    // ---- accessibility
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    CWnd* GetOwner() override { return GetParentWnd(); }
    CZaraBaseAccessibleObject* SetAccessibleData(long lVal) override;
    BOOL GetAccessibilityData(CWnd* pOwner, CZaraAccessibilityData& data) override
    {
        return FillAccessibleData(pOwner, data);
    }

    // ---- the panel's own operations, in slot order
    virtual CWnd* GetParentWnd() const;
    virtual BOOL SetChildAccData(long nChild);
    virtual BOOL FillAccessibleData(CWnd* pWnd, CZaraAccessibilityData& data);
    virtual void CopyFrom(CZaraRibbonPanel& src);
    virtual BOOL IsMainPanel() const { return FALSE; }
    virtual CZaraBaseRibbonElement* HitTest(CPoint point, BOOL bCheckPanelCaption = FALSE);
    virtual int HitTestEx(CPoint point) const;
    virtual int GetIndex(const CZaraBaseRibbonElement* pElem) const;
    // The rectangle a popup opened from the panel is anchored to; none here.
    virtual BOOL GetMenuAnchorRect(CRect& rect) { return FALSE; }
    virtual void RecalcWidths(CDC* pDC, int nHeight);
    virtual void Add(CZaraBaseRibbonElement* pElem) { Insert(pElem, (int)m_arPanelElements.GetSize()); }
    virtual void AddSeparator();
    virtual BOOL Insert(CZaraBaseRibbonElement* pElem, int nIndex);
    virtual BOOL InsertSeparator(int nIndex);
    virtual void OnSelectElement(CZaraBaseRibbonElement* pElement) {}
    // Keyboard navigation in a popup; TRUE when the key was used.
    virtual BOOL OnKey(UINT nChar);
    virtual BOOL IsBackstageView() const { return FALSE; }
    virtual int GetHeight(CDC* pDC);
    virtual BOOL IsFixedPopupLayout() const { return FALSE; }
    virtual void OnDraw(CDC* pDC);
    virtual void Reposition(CDC* pDC, const CRect& rect);
    // A popup's menu: the elements one below the other, as wide as the
    // rectangle (an empty one measures), scrolled by the first visible one.
    virtual void RepositionMenu(CDC* pDC, const CRect& rect);
    // A gallery's popup: plain items above and below, the gallery's
    // captions and icons in rows between them (an all-zero rectangle:
    // nothing); a bottom of 0 or less leaves the height unbounded.
    virtual void RepositionPalette(CDC* pDC, const CRect& rect);
    virtual void OnUpdateCmdUI(CZaraRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual BOOL NotifyControlCommand(BOOL bAccelerator, int nNotifyCode, WPARAM wParam, LPARAM lParam);
    virtual void OnAfterChangeRect(CDC* pDC);
    virtual void ShowElements(BOOL bShow = TRUE);
    virtual void RedrawElement(CZaraBaseRibbonElement* pElem);
    virtual void OnDrawMenuBorder(CDC* pDC, CZaraRibbonPanelMenuBar* pMenuBar) {}
    virtual void OnRTLChanged(BOOL bIsRTL);
    virtual void OnChangeFont();
    virtual void AddToolTips();
    virtual CSize GetCaptionSize(CDC* pDC);
    virtual BOOL IsNonCollapsible();
    // FALSE when the element the move went to closed the popup or the frame
    // that shows this panel: the panel is gone and its callers read nothing
    // of it, nor of their own window unless it still stands.
    virtual BOOL Highlight(BOOL bHighlight, CPoint point);
    virtual CZaraBaseRibbonElement* OnLButtonDown(CPoint point);
    virtual void OnLButtonUp(CPoint point);
    virtual BOOL IsHiddenByMode() const;
    // Opens the panel in a popup owned by the element (null: its collapsed
    // button) below it; null when the element has no window.
    virtual CZaraRibbonPanelMenu* ShowPopup(CZaraRibbonDefaultPanelButton* pButton = nullptr);
    // The size a gallery popup asks for: its widest plain item or caption
    // beside a scroll bar, one icon row, the plain items and the tallest
    // caption; (-1, -1) without a gallery or a ribbon bar window.
    CSize GetPaletteMenuSize();
    // Draws a gallery popup: its captions and icons clipped to the gallery
    // with the images in one series, then its plain items.
    void DrawPalette(CDC* pDC);
    // The part of a gallery popup between its top and bottom items.
    CRect GetGalleryRect() const;
    // Moves the gallery's captions and icons up by the change (relative),
    // or to the offset.
    void ScrollPalette(int nValue, BOOL bRelative = FALSE);
    // Scrolls the gallery until the icon is inside it (the first tab stop
    // back to the top), repaints and, when asked, moves the scroll bar.
    void EnsurePaletteIconVisible(CZaraBaseRibbonElement* pIcon, BOOL bUpdateScrollBar);
    // Up or Down on a gallery icon: the gallery scrolls a row when the next
    // row would leave it.
    void ScrollGalleryRowIntoView(BOOL bDown);
    // The elements keyboard navigation starts from (null: none).
    CZaraBaseRibbonElement* GetFirstTabStop() const;
    CZaraBaseRibbonElement* GetLastTabStop() const;
    // Moves the keyboard highlight to the element (null: none).
    // FALSE when a gallery icon's highlight notice, or an edit's handed-on
    // text, closed the popup or the frame that shows this panel (the panel
    // is gone) or took the element left or the one given.
    BOOL SetFocused(CZaraBaseRibbonElement* pElem);

    // ---- contents
    void RemoveAll();
    int GetCount() const { return (int)m_arPanelElements.GetSize(); }
    CZaraBaseRibbonElement* GetElement(int nIndex) const;
    CZaraBaseRibbonElement* FindByID(UINT uiCmdID, BOOL bNonCustomOnly = FALSE) const;
    BOOL HasElement(const CZaraBaseRibbonElement* pElem) const;
    void GetElements(CZaraRibbonElementArray& arElements);
    void GetElementsByID(UINT uiCmdID, CZaraRibbonElementArray& arElements);
    void GetElementsByName(LPCTSTR lpszName, CZaraRibbonElementArray& arElements, DWORD dwFlags = 0);
    void GetVisibleElements(CZaraRibbonElementArray& arElements);

    // ---- state
    CZaraBaseRibbonElement* GetHighlightedElement() const { return m_pHotElement; }
    // The panel, the bar and the popup that host it let go of an element
    // about to be deleted (one of the panel's, or a part of one).
    void ForgetInHosts(CZaraBaseRibbonElement* pElem);
    CZaraBaseRibbonElement* GetFocused() const;
    CZaraBaseRibbonElement* GetPressed() const;
    CZaraBaseRibbonElement* GetDroppedDown() const;
    BOOL IsShownCollapsed() const { return !m_btnCollapsed.GetRect().IsRectEmpty(); }
    BOOL IsHighlighted() const { return m_bHot; }
    BOOL IsMenuMode() const { return m_bMenuLayout; }
    // The look of the category's bar; FALSE without a category.
    BOOL Is2010Look() const;
    // No separator after the panel (the looks that draw one between panels).
    void SetNoSeparator(BOOL bSet = TRUE) { m_bNoSeparator = bSet; }
    BOOL IsNoSeparator() const { return m_bNoSeparator; }
    // A second place the panel is shown in, where its host paints the
    // background: the panel draws no face, caption or separator of its own.
    void SetSecondaryRect(const CRect& rect) { m_rectSecondary = rect; }
    BOOL HasSecondaryRect() const { return !m_rectSecondary.IsRectEmpty(); }
    const CRect& GetSecondaryRect() const { return m_rectSecondary; }
    // The name the user gave the panel, else its own.
    CString GetDisplayName() const;
    const CString& GetName() const { return m_strPanelName; }
    // The element that opened the popup the panel is shown in.
    CZaraBaseRibbonElement* GetParentButton() const;
    CZaraRibbonCategory* GetParentCategory() const { return m_pCategory; }
    CZaraRibbonPanelMenuBar* GetParentMenuBar() const { return m_pHostMenuBar; }
    const CRect& GetRect() const { return m_rectPanel; }
    // The panel without its caption strip.
    CRect GetContentRect() const;
    // FALSE: a highlight notice took the panel's window, and the panel.
    BOOL OnCancelMode();
    CZaraRibbonLaunchButton& GetLaunchButton() { return m_btnLauncher; }
    CZaraRibbonDefaultPanelButton& GetDefaultButton() { return m_btnCollapsed; }
    void CleanUpSizes();
    void CollapseToLastLevel();
    int GetMinWidth(CDC* pDC);

    // The next id of a collapsed-panel button (process-wide, downwards from
    // -10, never -102..-109).
    static int TakeDefaultButtonID();
    static void ResetDefaultButtonIDs();  // for tests: the counter's start

    // ---- fields, in their declared order
    int m_nCustomizationKey;
    BOOL m_bCopiedElements;
    CString m_strPanelName;
    CRect m_rectPanel;
    CZaraRibbonCategory* m_pCategory;
    DWORD m_dwVisibleModes;
    CZaraRibbonPanelMenuBar* m_pHostMenuBar;
    CArray<int, int> m_arLevelWidths;
    CMap<int, int, int, int> m_mapTrialWidths;
    int m_nLevel;
    int m_nWidestContent;
    int m_nRowCount;
    int m_nHorzMargin;
    int m_nVertMargin;
    CZaraRibbonDefaultPanelButton m_btnCollapsed;
    CZaraRibbonLaunchButton m_btnLauncher;
    BOOL m_bCaptionShown;
    BOOL m_bCollapseNow;
    BOOL m_bNeverCollapse;
    BOOL m_bShrinkAllowed;
    BOOL m_bCollapsedAlways;
    BOOL m_bHot;
    BOOL m_bMeasuringWidths;
    CZaraBaseRibbonElement* m_pHotElement;
    // Tells a handler that called out whether the panel outlived the call.
    CZaraLifeline m_lifeline;
    BOOL m_bColumnMode;
    BOOL m_bStayColumnMode;
    BOOL m_bCentreColumns;
    BOOL m_bMenuLayout;
    BOOL m_bImageColumn;
    BOOL m_bToolbarLayout;
    BOOL m_bSingleRowPopup;
    CRect m_rectCaptionArea;
    BOOL m_bEvenColumns;
    int m_nRowLimit;
    BOOL m_bGalleryItems;
    CZaraBaseRibbonElement* m_pOwnerElement;
    CRect m_rectTopMenuArea;
    CRect m_rectBottomMenuArea;
    CScrollBar* m_pVertScrollBar;
    CScrollBar* m_pHorzScrollBar;
    int m_nFirstVisible;
    int m_nFirstVisibleHorz;
    BOOL m_bFixedPopupSize;
    BOOL m_bScrolls;
    BOOL m_bKeepCaptionWidth;
    BOOL m_bUnbalancedRows;
    BOOL m_bTabStopsOnly;
    BOOL m_bPanelPressed;
    int m_nCaptionGrowth;
    BOOL m_bSpaceRunsCommand;
    CArray<CZaraBaseRibbonElement*, CZaraBaseRibbonElement*> m_arPanelElements;
    BOOL m_bNoSeparator = FALSE;
    CRect m_rectSecondary = CRect(0, 0, 0, 0);

protected:
    void CommonInit();
    // The panel rectangle repainted in its window.
    void RepaintPanel();
    BOOL IsPanelWindowAlive() const;
    // The highlight moves to the element chosen by a key.
    // FALSE when the panel went with its popup or frame meanwhile, or the
    // element left or the one chosen went.
    BOOL MoveKeyboardHighlight(CZaraBaseRibbonElement* pNext);
    // Enter or Space on the highlighted element.
    BOOL ActivateHighlighted();
    // Opens the element's popup; FALSE when that closed the popup holding this panel.
    BOOL ShowPopupOf(CZaraBaseRibbonElement& element);
    // The ribbon bar when it shows its key tips for this panel, else null.
    CZaraRibbonBar* GetKeyTipBarShowingMe() const;

    // ---- layout (CZaraRibbonPanelLayout.cpp)
    void RepositionCollapsed(CDC* pDC);
    // FALSE when an element cannot be placed: the panel is then collapsed.
    BOOL LayoutColumns(CDC* pDC, const CRect& rect, int nAvailWidth, int nAvailHeight);
    BOOL LayoutRows(CDC* pDC, const CRect& rect, int nAvailWidth, int& nAvailHeight, int nCaptionHeight);
    BOOL ShrinkOneStep();
    void BalanceRows(const CRect& rect, CArray<int, int>& arRowWidths);
    void FinishLayout(CDC* pDC, const CRect& rect, int nAvailWidth, const CSize& sizeCaption, int nCollapsedWidth);
    // One button for each of the user's tools, in the tools' order, after
    // the user-tools placeholder; tool buttons that no longer match the
    // user's list are dropped.
    void UpdateUserToolButtons();
};
