#pragma once
// The bar inside a ribbon popup. It hosts one panel (a copy of a ribbon
// panel, a panel built from copies of a list of elements, or a gallery's
// panel) or, instead, one category; it sizes the popup to the content,
// lays it out and paints it through the look, and closes the popup when an
// element runs its command.

#include "CZaraGestureManager.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraScrollBar.h"

#include <afxtempl.h>

class CZaraBaseRibbonElement;
class CZaraRibbonBar;
class CZaraRibbonButton;
class CZaraRibbonCategory;
class CZaraRibbonPanel;

class CZaraRibbonPaletteButton;

// The second base gives the bar's own window its gesture configuration.
class CZaraRibbonPanelMenuBar : public CZaraPopupMenuBar, public CZaraGestureManager {
    DECLARE_DYNAMIC(CZaraRibbonPanelMenuBar)
public:
    typedef CArray<CZaraBaseRibbonElement*, CZaraBaseRibbonElement*> ElementArray;

    // Hosts a new empty panel, filled later by its host.
    CZaraRibbonPanelMenuBar();
    // Hosts a copy of a panel of a category (a collapsed panel's popup).
    explicit CZaraRibbonPanelMenuBar(CZaraRibbonPanel* pSource);
    // Hosts copies of the elements (a button's menu; in toolbar layout the
    // overflow of the quick access toolbar).
    CZaraRibbonPanelMenuBar(CZaraRibbonBar* pRibbonBar, const ElementArray& arElements, BOOL bToolbarLayout);
    // A gallery's popup: its items around copies of its cells.
    explicit CZaraRibbonPanelMenuBar(CZaraRibbonPaletteButton* pPalette);
    ~CZaraRibbonPanelMenuBar() override;

    // ---- overrides of the popup bar
    // The elements a screen reader can reach: those shown.
    HRESULT get_accChildCount(long* pcountChildren) override;
    // The child under a screen point: 1 + its place among those shown
    // (0: the bar itself); its record is filled.
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    // Fills the record from the shown element numbered lVal (1-based).
    BOOL SetAccessibleData(long lVal) override;
    CSize CalcSize(BOOL bVertDock) override;
    // No borders and no gripper: the popup frames the bar, and the content
    // is sized to fill the whole window the popup gives it.
    void CalcInsideRect(CRect& rect, BOOL bHorz) override;
    void RecalcButtonLocations() override;
    void DoPaint(CDC* pDC) override;
    // Updates the content's commands; key tips that waited for the popup
    // show once it was updated.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // Key tips first, then the hosted panel's or category's navigation.
    BOOL OnKey(UINT nChar) override;
    // Tab (a control's arrows, Home and End) moves through the content
    // even from an edit box; a click elsewhere ends the edit box's edit.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- its own virtual operations
    virtual BOOL IsBackstageMode() const { return FALSE; }
    // An element of the bar was clicked: its command is posted and, unless
    // something keeps it open, the popup closes.
    virtual void OnClickElement(CZaraBaseRibbonElement* pElement);
    // Lets the content draw over the popup's border.
    virtual void OnDrawMenuBorder(CDC* pDC);
    // The highlighted element changed (null: none): in a menu, sub-menus
    // open and close after the menu delay.
    virtual void OnChangeHighlighted(CZaraBaseRibbonElement* pElement);
    void CloseDelayedSubMenu() override;
    void RestoreDelayedSubMenu() override;
    // Neither a button's menu nor a main panel.
    BOOL IsPlainPanelMode() const override;
    BOOL IsContextMenuEnabled() const override { return TRUE; }
    // The mouse entered or left the hosted panel laid out as a toolbar.
    void NotifyPanelActive(BOOL bActive);
    // Takes the bar's tooltip away.
    void PopTooltip();
    // A pending opening of a sub-menu is dropped.
    void KillDelayedOpen();
    // An element of the panel is about to be deleted: nothing pending may
    // still name it, and a sub-menu it opened closes.
    void ForgetElement(CZaraBaseRibbonElement* pElement);
    // An element the hosted panel made itself takes the links and the menu
    // style the bar gives its own elements; pLike is an element of the
    // bar it stands among.
    void AdoptElement(CZaraBaseRibbonElement* pElement, const CZaraBaseRibbonElement* pLike);
    CZaraBaseRibbonElement* GetPendingOpen() const { return m_pPendingOpen; }
    CZaraBaseRibbonElement* GetPendingClose() const { return m_pPendingClose; }

    // The font ribbon content is measured and drawn with: the ribbon bar's,
    // else the regular font.
    static HFONT GetContentFont(CZaraRibbonBar* pRibbonBar);
    // The font of this bar's content: a backstage panel's is the ribbon
    // bar's backstage font.
    HFONT GetPanelFont() const;

    // The screen cursor position the bar reads (tests put their own).
    using CursorPosFn = BOOL(WINAPI*)(LPPOINT);
    static CursorPosFn SetCursorPosFn(CursorPosFn pfn);

    // Replaces the panel's elements by copies of these, each remembering the
    // element it was made from.
    void AddMenuElements(CZaraRibbonBar* pRibbonBar, const ElementArray& arElements, BOOL bToolbarLayout);
    // The size the opener wants the popup to have (0: as the content needs).
    void SetPreferredSize(int cx, int cy);
    CSize GetPreferredSize() const { return CSize(m_nPreferredWidth, m_nPreferredHeight); }
    // A ribbon bar that pops a category up hands it over (owned) with the
    // size the popup is to have.
    void SetCategory(CZaraRibbonCategory* pCategory, CSize sizeCategory);
    void SetParentRibbonBar(CZaraRibbonBar* pRibbonBar) { m_pRibbonBar = pRibbonBar; }

    // The ribbon bar, else that of the copied panel's category.
    CZaraRibbonBar* GetParentRibbonBar() const;
    CZaraRibbonPanel* GetPanel() const { return m_pPanel; }
    CZaraRibbonCategory* GetCategory() const { return m_pCategory; }
    CZaraRibbonPanel* GetSourcePanel() const { return m_pSourcePanel; }
    // The copy shown here of an element.
    CZaraBaseRibbonElement* FindByOrigin(CZaraBaseRibbonElement* pOrigin) const;
    CZaraBaseRibbonElement* HitTestElement(CPoint point) const;
    CZaraRibbonButton* GetDroppedDownElement() const;
    CZaraBaseRibbonElement* GetFocusedElement() const;

    BOOL m_bElementListMode;
    BOOL m_bButtonMenuMode;
    BOOL m_bImageColumn;
    BOOL m_bOneRowMode;
    BOOL m_bContextMenuAllowed;
    BOOL m_bFloatyMode;
    BOOL m_bFirstWidthChoice;
    // The bar is an ordinary child window of its host, not a popup's client.
    BOOL m_bControlMode;
    // The popup that shows the bar draws no border round it (kept here for
    // that popup, so that the looks can ask the bar before it has a window).
    BOOL m_bNoBorder = FALSE;
    // Where the cursor was when the popup appeared ((-1, -1): forgotten);
    // until it moves away, hovering highlights nothing.
    CPoint m_ptCreationCursor;
    // The ribbon was in key-tip mode when the popup appeared; its key tips
    // wait for the first update of the popup.
    BOOL m_bKeyTipMode;
    BOOL m_bKeyTipsPending;
    // The gallery's scroll bar (control id 1), made for a gallery popup
    // and in backstage mode; the horizontal one (id 2) in backstage mode.
    CZaraScrollBar m_wndScrollBarVert;
    CZaraScrollBar m_wndScrollBarHorz;

    // A pan moves the visible scroll bars: by the pan's width across, by a
    // line up or down.
    BOOL OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan) override;

protected:
    static constexpr UINT_PTR kTimerAutoRepeat = 3;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    // A touch gesture: decoded here (a pan scrolls), else the default.
    afx_msg LRESULT OnGesture(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void CreateRibbonToolTip();

public:
    // The cursor, in client coordinates.
    CPoint GetCursorInClient() const;

protected:
    // The cursor lies in the element's rectangle.
    BOOL IsCursorIn(const CZaraBaseRibbonElement* pElement) const;
    void OnTimerOpen();
    void OnTimerClose();
    void OnTimerAutoRepeat();
    void OnTimerAccessibleFocus();
    // The place of the shown element under the point among those a screen
    // reader reaches (-1: none).
    int GetAccIndexAt(CPoint point) const;
    void StopAutoRepeat();

    void CommonInit();
    // The DC and font the content is measured and drawn with: the ribbon
    // bar's window and font, else the screen and the regular font.
    class MeasureDC;
    // Lays the panel out and answers the size the popup needs.
    CSize CalcPanelSize(CDC* pDC);
    CSize CalcButtonMenuSize(CDC* pDC);

    CZaraRibbonPanel* m_pPanel;
    CZaraRibbonCategory* m_pCategory;
    BOOL m_bTracking;
    CZaraRibbonPanel* m_pSourcePanel;
    CZaraRibbonBar* m_pRibbonBar;
    int m_nPreferredWidth;
    int m_nPreferredHeight;
    CSize m_sizeCategory;
    CZaraBaseRibbonElement* m_pPendingClose;
    CZaraBaseRibbonElement* m_pPendingOpen;
    CZaraBaseRibbonElement* m_pAutoRepeat;
    BOOL m_bAutoRepeatRunning;
    CRect m_rectAutoRepeat;
};
