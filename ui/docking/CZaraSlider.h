#pragma once
// The thin window between docked panes that the user drags to resize them.
// An inner slider divides the two parts of a container node; a default
// slider stands at the inner edge of a group of panes docked at one frame
// side, owns the group's container manager and is laid out by the dock
// manager like any bar. A drag moves only a place marker; the slider and
// the panes move once, when the button is released.
//
// Slider style: 1 horizontal (parts above and below), 2 vertical (parts
// left and right).

#include "CZaraBaseControlBar.h"

class CZaraBarContainer;
class CZaraBarContainerManager;
class CZaraDockingControlBar;
class CZaraSDPlaceMarkerWnd;

#define DARO_SS_HORZ 0x1
#define DARO_SS_VERT 0x2

class CZaraSlider : public CZaraBaseControlBar {
    DECLARE_DYNCREATE(CZaraSlider)
public:
    explicit CZaraSlider(BOOL bDefaultSlider = FALSE, CWnd* pParent = nullptr);
    ~CZaraSlider() override;

    // ---- overrides of the base
    // A loaded record whose rectangle is upside down, or wider or higher
    // than kMaxLoadedExtent (a window's range), is refused: an archive
    // exception.
    void Serialize(CArchive& ar) override;
    static const int kMaxLoadedExtent = 0x7FFF;
    BOOL IsHorizontal() const override { return (m_dwSliderStyle & DARO_SS_HORZ) != 0; }
    BOOL IsAutoHideMode() const override { return m_bAutoHideMode; }
    BOOL AllowsInsertBefore() const override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    // ---- its own operations
    virtual void Move(CPoint ptOffset, BOOL bAdjustLayout = TRUE);
    virtual void LayoutDockArea(const CRect& rectArea, HDWP& hdwp);
    // Shows a default slider while its group has a visible pane; the answer.
    virtual BOOL CheckVisibility();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          CCreateContext* pContext = nullptr);
    using CZaraBaseControlBar::CreateEx;
    virtual void StopTracking(BOOL bMoveSlider);

    // ---- the group's operations, answered by its container manager
    // (nothing, FALSE or none without one)
    virtual void AddControlBar(CZaraBaseControlBar* pBar);
    virtual BOOL InsertControlBar(CZaraBaseControlBar* pBarToInsert, CZaraBaseControlBar* pTargetBar,
                                  DWORD dwAlignment, LPCRECT lpRect = nullptr);
    virtual void ReplaceControlBar(CZaraBaseControlBar* pBarOld, CZaraBaseControlBar* pBarNew);
    virtual BOOL CanFloatBars() const;
    // The pane's remembered docked place (else its tabbed place) in this
    // group gets it back; the pane, or none.
    virtual CZaraBaseControlBar* AddRecentControlBar(CZaraBaseControlBar* pBar);
    // The pane leaves the group and the dock manager; a group left without
    // panes and references takes this slider with it.
    virtual void RemoveControlBar(CZaraBaseControlBar* pBar);
    // Another group goes beside pBar (its visible part), or fills this
    // empty group.
    virtual BOOL AddContainerManager(CZaraBaseControlBar* pBar, CZaraBarContainerManager* pOther,
                                     DWORD dwAlignment);
    virtual BOOL AddContainerManager(CZaraBarContainerManager* pOther, BOOL bOuterEdge);
    // A group without panes and references: the slider leaves the dock
    // manager and is destroyed.
    virtual void OnContainerEmpty();
    // OnContainerEmpty once the operation under way has returned: the
    // tree that asks must not go while it is being walked.
    void PostContainerCheck();
    void StoreRecentDockInfo(CZaraBaseControlBar* pBar);
    // The pane of the group a dragged bar or frame would dock at.
    virtual int FindDropTargetBar(CWnd* pDragged, CPoint pt, CRect& rectDrop, BOOL& bDrawTab, CWnd*& pTargetBar);
    void AddBarsToList(CObList* plstBars);
    // With minimum sizes kept, a group larger than its area is clipped to
    // it by window regions; otherwise the regions go.
    void ClipGroup(const CRect& rectGroup);
    // A pane of the group was shown or hidden: the slider follows the
    // group and the pane's node gives or takes the space.
    virtual void OnShowControlBar(CZaraBaseControlBar* pBar, BOOL bShow);
    CZaraBarContainer* FindContainer(CZaraBaseControlBar* pBar, BOOL& bLeftBar);
    // The tabbed bar of the group that keeps the tab id; none without one.
    CZaraBaseControlBar* FindTabbedBar(UINT nID);
    // Records the node of the group holding the tabbed bar as the bar's
    // recent tabbed place.
    void StoreRecentTabRelatedInfo(CZaraDockingControlBar* pBar, CZaraDockingControlBar* pTabbedBar);
    CZaraBaseControlBar* GetFirstBar() const;

    // A slider read from its record and created in pParent (a default
    // one with its group); none when its window could not be made. Archive
    // errors propagate, leaving nothing behind.
    static CZaraSlider* CreateFromArchive(CArchive& ar, BOOL bDefaultSlider, CWnd* pParent);

    // Resets every field; a default slider owns a container manager.
    void Init(BOOL bDefaultSlider = FALSE, CWnd* pParent = nullptr);
    CRect GetRootContainerRect() const;

    int GetWidth() const { return m_nWidth; }
    DWORD GetSliderStyle() const { return m_dwSliderStyle; }
    BOOL IsDefault() const { return m_bDefaultSlider; }
    BOOL IsDragging() const { return m_bCaptured; }
    void SetAutoHideMode(BOOL bMode) { m_bAutoHideMode = bMode; }
    CZaraBarContainerManager* GetContainerManager() const { return m_pContainerManager; }
    void SetContainerManager(CZaraBarContainerManager* pManager) { m_pContainerManager = pManager; }
    const CRect& GetTrackRect() const { return m_rectTrack; }
    const CRect& GetLimitRect() const { return m_rectDragBounds; }
    // Where a drag may take the slider: the limits from the container
    // manager (offsets from the slider's window rectangle).
    void SetDragLimits(int nMinOffset, int nMaxOffset);
    CZaraSDPlaceMarkerWnd* GetMarkerWnd() const { return m_pWndTrackMarker; }

    // ---- process-wide
    static int m_nDefaultWidth;
    static int m_nDragMargin;
    // The track rectangle of a drag with the cursor at ptCursor (screen),
    // kept inside rectLimit less the drag margin.
    static CRect TrackRectAt(CPoint ptCursor, const CRect& rectLimit, const CRect& rectPrevious, int nThickness,
                             BOOL bVertical);
    // The slider's and the group's rectangles in a docked area (screen), by
    // the group's alignment.
    static void SplitDockArea(const CRect& rectArea, DWORD dwAlignment, int nThickness, CRect& rectSlider,
                              CRect& rectGroup);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg LRESULT OnCheckContainer(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nID;
    DWORD m_dwSliderStyle;
    int m_nWidth;
    BOOL m_bCaptured;
    BOOL m_bDefaultSlider;
    BOOL m_bAutoHideMode;
    int m_nMinOffset;
    int m_nMaxOffset;
    int m_nStep;
    CRect m_rectTrack;
    CRect m_rectDragBounds;
    CZaraSDPlaceMarkerWnd* m_pWndTrackMarker;
    CZaraBarContainerManager* m_pContainerManager;
    CWnd* m_pParentWndForSerialize;
    // The window was made: from then on the object deletes itself with its
    // window; before, a failed creation leaves it to its maker.
    BOOL m_bWindowMade = FALSE;

    static HCURSOR s_hcurVert;
    static HCURSOR s_hcurHorz;
};
