#pragma once
// One page of an outlook window: a locked toolbar that lays out a column
// of large image buttons and scrolls it vertically with two small arrow
// buttons floating over its right edge, the wheel or a pan.

#include <afxext.h>

#include "CZaraButton.h"
#include "CZaraToolBar.h"
#include "CZaraToolBarImages.h"

class CZaraOutlookButton;

class CZaraOutlookBarPane : public CZaraToolBar {
    DECLARE_SERIAL(CZaraOutlookBarPane)
public:
    CZaraOutlookBarPane();
    ~CZaraOutlookBarPane() override;

    // ---- its own operations
    // Pixel scrolling; dy > 0 moves the content down, toward the first
    // button. What could not be scrolled goes to sizeOverPan.cy.
    virtual BOOL ScrollBy(int dy, CSize& sizeOverPan);
    // A chance to draw a button's image; FALSE lets the image list draw it.
    virtual BOOL OnDrawButtonImage(CDC* /*pDC*/, CZaraOutlookButton* /*pButton*/, CZaraToolBarImages* /*pImages*/,
                                   int /*iImage*/, CRect /*rectImage*/)
    {
        return FALSE;
    }
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT uiID, DWORD dwControlBarStyle);
    using CZaraToolBar::Create;

    BOOL AddButton(HICON hIcon, LPCTSTR lpszLabel, UINT iIdCommand, int iInsertAt = -1, BOOL bAlphaBlend = FALSE);
    int AddImage(HBITMAP hBitmap);
    BOOL InternalAddButton(int iImageIndex, LPCTSTR lpszLabel, UINT iIdCommand, int iInsertAt = -1);
    // Own image list or the one all panes share; only while there are no
    // buttons.
    void SetOwnImages(BOOL bOwnImages);
    void SetBackImage(UINT uiImageID);

    void ScrollUp();
    void ScrollDown();
    void ScrollPageUp();
    void ScrollPageDown();

    // ---- overrides of the toolbar
    // A pane stands in a column: only its left and right alignment count.
    DWORD GetCurrentAlignment() const override { return m_dwBarStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT); }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    void RecalcButtonLocations() override;
    void RemoveAllButtons() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL RestoreOriginalState(const CObList& lstOriginals) override;
    // A pane is reset from the buttons it started with, not from a resource.
    BOOL CanBeRestored() const override { return !m_OrigButtons.IsEmpty(); }
    // Torn off by the mouse once the cursor leaves the outlook bar; the
    // bar is remembered for docking back.
    BOOL OnBeforeFloat(CRect& rectFloat, int nMethod) override;
    // A torn-off page docks back only into an outlook bar, found under the
    // cursor.
    BOOL FindsOwnDockTarget() const override { return TRUE; }
    int GetDockingStatus(CPoint pt, int nSensitivity, CZaraBaseControlBar*& pDockBar) override;
    // Back into the remembered outlook bar (double click) or into the one
    // under the mouse, as its last and active page.
    BOOL Dock(CZaraBaseControlBar* pTargetBar, LPCRECT lpRect, int nMethod) override;
    virtual BOOL ResetToOriginalButtons();
    // Only outlook buttons come in; over a scroll button a drag scrolls.
    CZaraToolbarButton* CreateDroppedButton(COleDataObject* pDataObject) override;
    // The pane's buttons keep their look and place: in customise mode only
    // the items that do not change them stay enabled.
    BOOL PrepareCustomizeMenu(CZaraToolbarButton* pButton, CMenu* pPopup) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    // A vertical pan scrolls by the distance moved.
    BOOL OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan) override;

    // ---- state
    int GetScrollOffset() const { return m_iScrollOffset; }
    int GetFirstVisible() const { return m_iFirstVisibleButton; }
    BOOL CanScrollDown() const { return m_bScrollDown; }
    BOOL IsHighColor() const { return m_bIsBackgroundTexture; }
    BOOL HasBackImage() const { return m_bmpBack.GetCount() > 0; }
    COLORREF GetTextColor() const { return m_clrRegText; }
    CZaraToolBarImages& CurrentImages() { return m_bOwnImages ? m_Images : s_SharedImages; }
    CSize CurrentImageSize() const { return m_bOwnImages ? m_csImage : s_csSharedImage; }
    CZaraButton& GetScrollUpButton() { return m_btnUp; }
    CZaraButton& GetScrollDownButton() { return m_btnDown; }
    static CZaraToolBarImages& SharedImages() { return s_SharedImages; }
    static void ResetSharedImages();

    COLORREF m_clrRegText;
    COLORREF m_clrBackColor;
    int m_nExtraSpace;
    BOOL m_bPageScrollMode;
    BOOL m_bDontAdjustLayout;
    HWND m_hRecentOutlookWnd;
    // The page width and the page height (the length the pane may stretch
    // to), written by the outlook window; the pane's own size answer stays
    // its client size.
    int m_nSize;
    int m_nMaxStretchLength;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnSysColorChange();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnGetGestureConfig(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Re-lays out and repaints after a step.
    void AfterScroll();
    // Buttons that fit in the client height: the page of a page scroll.
    int PageButtons() const;
    CZaraOutlookButton* ButtonAt(int iIndex) const;

    CZaraButton m_btnUp;
    CZaraButton m_btnDown;
    CZaraToolBarImages m_bmpBack;
    UINT m_uiBackImageId;
    CZaraToolBarImages m_Images;
    CSize m_csImage;
    BOOL m_bOwnImages;
    COLORREF m_clrTransparentColor;
    int m_iScrollOffset;
    int m_iFirstVisibleButton;
    BOOL m_bScrollDown;
    BOOL m_bIsBackgroundTexture;

    static CZaraToolBarImages s_SharedImages;
    static CSize s_csSharedImage;
};
