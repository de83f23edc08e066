#pragma once
// One page of the ribbon: the panels shown side by side under one tab. The
// category owns its panels, decides at which level of narrowness each is
// shown so that all fit its rectangle (collapsing panels when they do not),
// draws them over its background, scrolls them when they do not fit and
// routes the mouse and the keyboard to them.

#include "CZaraBaseAccessibleObject.h"
#include "CZaraRibbonCategoryScroll.h"
#include "CZaraRibbonTab.h"
#include "CZaraToolBarImages.h"

#include <afxtempl.h>

class CZaraBaseRibbonElement;
class CZaraRibbonBar;
class CZaraRibbonCmdUI;
class CZaraRibbonPanel;
class CZaraRibbonPanelMenuBar;

typedef CArray<CZaraBaseRibbonElement*, CZaraBaseRibbonElement*> CZaraRibbonElementArray;

class CZaraRibbonCategory : public CZaraBaseAccessibleObject {
    DECLARE_DYNCREATE(CZaraRibbonCategory)
public:
    CZaraRibbonCategory();
    CZaraRibbonCategory(CZaraRibbonBar* pBar, LPCTSTR lpszName, UINT uiSmallImagesResID = 0,
                        UINT uiLargeImagesResID = 0, CSize sizeSmallImage = CSize(0, 0),
                        CSize sizeLargeImage = CSize(0, 0));
    ~CZaraRibbonCategory() override;

    // ---- accessibility (the base's slots)
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    CWnd* GetOwner() override { return GetAccParentWnd(); }
    CZaraBaseAccessibleObject* SetAccessibleData(long lVal) override;
    BOOL GetAccessibilityData(CWnd* pOwner, CZaraAccessibilityData& data) override
    {
        return FillAccessibleData(pOwner, data);
    }
    // The window the category is shown in for screen readers: the ribbon bar.
    virtual CWnd* GetAccParentWnd();
    virtual BOOL SetChildAccData(long nChild);
    virtual BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data);

    // ---- the category's own operations, in slot order
    virtual BOOL IsHiddenByMode() const;
    virtual void RecalcLayout(CDC* pDC);
    virtual void OnDraw(CDC* pDC);
    // FALSE: a panel answered that a highlight notice took its window.
    virtual BOOL OnCancelMode();
    virtual CZaraBaseRibbonElement* OnLButtonDown(CPoint point);
    virtual void OnLButtonUp(CPoint point);
    virtual CZaraRibbonPanel* OnMouseMove(CPoint point);
    virtual void OnUpdateCmdUI(CZaraRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual BOOL NotifyControlCommand(BOOL bAccelerator, int nNotifyCode, WPARAM wParam, LPARAM lParam);
    // Draws one icon of the category's strips for the element (grey for a
    // disabled one when the bar asks for it); FALSE beyond the strip.
    virtual BOOL DrawImage(CDC* pDC, CRect rect, CZaraBaseRibbonElement* pElement, BOOL bIsLargeImage,
                           int nImageIndex, BOOL bCenter);
    // Takes over the other category's settings and copies of its panels.
    virtual void CopyFrom(CZaraRibbonCategory& src);
    // Free for derived categories.
    virtual void ReservedHook(CZaraBaseRibbonElement* /*pElement*/, BOOL /*bFlag*/) {}
    virtual void OnRTLChanged(BOOL bIsRTL);
    // Scroll by the step (0: 50 pixels); TRUE when the offset changed.
    virtual BOOL ScrollHorz(BOOL bToLeft, int nStep = 0);
    virtual BOOL ScrollVert(BOOL bUp, int nStep = 0);
    virtual void ShowElements(BOOL bShow = TRUE);
    virtual void LayoutPanels(CDC* pDC);
    virtual void LayoutPanelsVert(CDC* pDC);
    virtual void OnChangeFont();
    // Tab, the arrows, Enter and Space move among and run the elements;
    // FALSE for keys it does not use.
    virtual BOOL OnKey(UINT nChar);
    // The single panel when it is the application menu's main panel.
    virtual CZaraRibbonPanel* GetMainPanel() const;
    virtual void AddToolTips();
    virtual BOOL UseGrayImagesForDisabled() const;

    // ---- images
    CSize GetImageSize(BOOL bIsLarge) const;
    int GetImageCount(BOOL bIsLarge) const;
    CZaraToolBarImages& GetSmallImages() { return m_SmallImages; }
    CZaraToolBarImages& GetLargeImages() { return m_LargeImages; }

    // ---- naming
    // The name without its ampersands; the characters after them are the
    // tab's keys.
    void SetName(LPCTSTR lpszName);
    const CString& GetName() const { return m_strName; }
    // The user's name for the category, else its own; " " when empty.
    CString GetDisplayName(BOOL bForTab = FALSE) const;

    CZaraRibbonBar* GetParentRibbonBar() const { return m_pParentRibbonBar; }
    // The colour index (1-7) of the context the category belongs to; 0 for
    // none, or a context without a caption on the bar.
    int GetContextColor() const;
    void SetParentRibbonBar(CZaraRibbonBar* pBar) { m_pParentRibbonBar = pBar; }
    CZaraRibbonPanelMenuBar* GetParentMenuBar() const { return m_pParentMenuBar; }
    BOOL Is2010Look() const;
    // Shown in a popup: the element that dropped the popup down.
    CZaraBaseRibbonElement* GetDropDownOwner() const;

    // ---- panels and elements
    // Takes the panel over (the category deletes it).
    CZaraRibbonPanel* AddPanel(CZaraRibbonPanel* pPanel);
    int GetPanelCount() const { return (int)m_arPanels.GetSize(); }
    // An index out of range throws the invalid-argument exception.
    CZaraRibbonPanel* GetPanel(int nIndex) const;
    int GetPanelIndex(const CZaraRibbonPanel* pPanel) const;
    CZaraRibbonPanel* GetPanelFromPoint(CPoint point) const;
    CZaraRibbonPanel* FindPanelWithElem(const CZaraBaseRibbonElement* pElement) const;
    int GetVisiblePanels(CArray<CZaraRibbonPanel*, CZaraRibbonPanel*>& arPanels) const;
    CZaraBaseRibbonElement* FindByID(UINT uiCmdID, BOOL bVisibleOnly = FALSE, BOOL bNonCustomOnly = FALSE) const;
    void GetElementsByID(UINT uiCmdID, CZaraRibbonElementArray& arElements);
    void GetElements(CZaraRibbonElementArray& arElements);
    void GetElementsByName(LPCTSTR lpszName, CZaraRibbonElementArray& arElements, DWORD dwFlags = 0);
    // Takes over an element that belongs to no panel (the category deletes
    // it).
    void AddElement(CZaraBaseRibbonElement* pElement);
    int GetElementCount() const { return (int)m_arElements.GetSize(); }
    void GetVisibleElements(CZaraRibbonElementArray& arElements);
    CZaraBaseRibbonElement* GetDroppedDown() const;
    CZaraBaseRibbonElement* GetFocused() const;
    CZaraBaseRibbonElement* HitTest(CPoint point, BOOL bCheckPanelCaption = FALSE) const;
    // Keyboard navigation's ends: the category scrolls to show them.
    CZaraBaseRibbonElement* GetFirstVisibleElement();
    CZaraBaseRibbonElement* GetLastVisibleElement();
    // Scrolls until the element lies inside the category.
    void EnsureVisible(CZaraBaseRibbonElement* pElement);
    CZaraRibbonPanel* HighlightPanel(CZaraRibbonPanel* pHLPanel, CPoint point);

    // ---- layout
    void RecalcPanelWidths(CDC* pDC);
    void ResetPanelSizes();
    void ResetPanelLevels();
    BOOL FitsWidth(int nWidth);
    int GetMinWidth(CDC* pDC);
    int GetMaxHeight(CDC* pDC);
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    // Panel indexes narrowed in this order; -1 after an index collapses that
    // panel at once.
    CArray<int, int>& GetCollapseOrder() { return m_arCollapseOrder; }
    void UpdateScrollButtons();
    // The rectangle less both scroll buttons.
    CRect GetContentRect() const;
    int GetScrollOffset() const { return m_nScrollOffset; }
    CZaraRibbonTab& GetTab() { return m_Tab; }
    CZaraRibbonCategoryScroll& GetLeftScroll() { return m_ScrollLeft; }
    CZaraRibbonCategoryScroll& GetRightScroll() { return m_ScrollRight; }
    CZaraRibbonCategoryScroll* GetScrollButtonAt(CPoint point);

    // ---- state
    // Shows the category's panels (the ribbon leaves its minimised state)
    // and marks it active; nothing without a bar or when already so.
    void SetActive(BOOL bIsActive = TRUE);
    // Minimises the ribbon (FALSE) or shows the panels again (TRUE).
    void ShowRibbonPanels(BOOL bShow);
    // clock() at the last activation; -1 while inactive.
    long GetActivationTime() const { return m_nActivationTime; }
    int GetKey() const { return m_nKey; }
    void SetKey(int nKey) { m_nKey = nKey; }
    BOOL IsCustom() const { return m_bIsCustom; }
    void SetCustom(BOOL bSet = TRUE) { m_bIsCustom = bSet; }
    DWORD GetModeMask() const { return m_dwModeMask; }
    void SetModeMask(DWORD dwMask) { m_dwModeMask = dwMask; }
    BOOL IsActive() const { return m_bIsActive; }
    BOOL IsVisible() const { return m_bIsVisible; }
    void SetVisible(BOOL bSet) { m_bIsVisible = bSet; }
    BOOL IsPressedInPanel() const { return m_bMouseIsPressed; }
    // Panels stacked top to bottom instead of side by side; the owner sets it.
    BOOL IsColumnLayout() const { return m_bColumnLayout; }
    void SetColumnLayout(BOOL bSet);
    // A copy keeps the tab rectangle of the category it was copied from:
    // shown in a popup, its own tab has no place on the bar.
    const CRect& GetCopiedTabRect() const { return m_rectCopiedTab; }

    // ---- fields, in their declared order
    CString m_strName;
    int m_nKey;
    DWORD m_dwModeMask;
    BOOL m_bOwnPanelOrder;
    BOOL m_bIsActive;
    BOOL m_bIsVisible;
    BOOL m_bIsCustom;
    int m_nReserved;
    BOOL m_bColumnLayout;
    CArray<CZaraRibbonPanel*, CZaraRibbonPanel*> m_arPanels;
    CZaraRibbonBar* m_pParentRibbonBar;
    CZaraRibbonPanelMenuBar* m_pParentMenuBar;
    BOOL m_bMouseIsPressed;
    CRect m_rect;
    CZaraRibbonTab m_Tab;
    // Kept for the ribbon bar: its tab-row rectangle, contextual group and
    // values of its own.
    CRect m_rectTabs;
    CZaraRibbonCategoryScroll m_ScrollLeft;
    CZaraRibbonCategoryScroll m_ScrollRight;
    int m_nScrollOffset;
    int m_nContextValue;
    int m_nContextID;
    int m_nLastCategoryWidth;
    int m_nLastCategoryOffsetY;
    int m_nMinWidth;
    int m_nFullHeight;
    CArray<int, int> m_arCollapseOrder;
    long m_nActivationTime;
    int m_nReserved2;
    int m_nReserved3;
    BOOL m_bHideWhenEmpty;
    BOOL m_bScrollingEnabled;
    CZaraToolBarImages m_SmallImages;
    CZaraToolBarImages m_LargeImages;
    CZaraToolBarImages m_SmallImagesGrey;
    CZaraToolBarImages m_LargeImagesGrey;
    CZaraToolBarImages m_SmallImagesAdjusted;
    CZaraToolBarImages m_LargeImagesAdjusted;
    CArray<CZaraBaseRibbonElement*, CZaraBaseRibbonElement*> m_arElements;
    // Where the copied category's tab is (see GetCopiedTabRect).
    CRect m_rectCopiedTab = CRect(0, 0, 0, 0);

protected:
    void CommonInit();
    void Initialize(CZaraRibbonBar* pBar, LPCTSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                    CSize sizeSmallImage, CSize sizeLargeImage);
    // The rectangle less 4 pixels left, right and bottom and the look's tab
    // margin at the top.
    CRect GetWorkingRect() const;
    // Narrowing along the collapse order; FALSE when the order failed.
    BOOL ShrinkByCollapseOrder(int nWidth);
    void ShrinkByDefaultRule(int nWidth);
    BOOL IsPanelHidden(CZaraRibbonPanel* pPanel) const;
    void RepaintInBar();
    // Lays the panels out again after a scroll and repaints them.
    void RelayoutAfterScroll();
};
