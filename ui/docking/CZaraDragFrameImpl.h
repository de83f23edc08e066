#pragma once
// The feedback of a drag without immediate docking: a translucent place
// marker over where the dragged bar or mini frame would land (the rectangle
// the dock manager expects), or its floating rectangle following the
// cursor. A drag that would end as a tab shows a temporary tab in the
// tabbed bar, or a tab-shaped marker over a single pane, instead. Every
// control bar and mini frame embeds one.

#include <afxwin.h>

class CZaraBaseControlBar;
class CZaraDockManager;
class CZaraDockingControlBar;
class CZaraDummyDockingControlBar;
class CZaraSDPlaceMarkerWnd;

class CZaraDragFrameImpl {
public:
    CZaraDragFrameImpl();
    ~CZaraDragFrameImpl();
    CZaraDragFrameImpl(const CZaraDragFrameImpl&) = delete;
    CZaraDragFrameImpl& operator=(const CZaraDragFrameImpl&) = delete;

    void Attach(CWnd* pDraggedWnd);
    void TrackMove(BOOL bForce = FALSE);
    void EndTracking(BOOL bClear = TRUE);
    void ShowPlaceMarker(const CRect& rect, int nKind);
    // The tab-shaped marker over a docking pane, or its removal.
    void ShowTabMarker(CZaraDockingControlBar* pPane, BOOL bErase);
    // A temporary tab for the dragged window in the tabbed bar.
    void InsertTabPreview(CZaraDockingControlBar* pTabbedBar, BOOL bFirstTime);
    // The preview over the window smart docking points at.
    void ShowTabPreviewAt(CWnd* pWnd);
    // Takes the preview away (null: from the bar that shows it).
    void RemoveTabPreview(CZaraDockingControlBar* pBar = nullptr);
    void Reset();
    BOOL IsTabPreviewShown() const { return m_nPreviewTab != -1; }
    CZaraDockingControlBar* GetPreviewBar() const { return m_pPreviewBar; }
    int GetPreviewTab() const { return m_nPreviewTab; }
    BOOL IsMarkerOverPane() const { return m_bMarkerOverPane; }
    CZaraDummyDockingControlBar* GetDummyBar() const { return m_pDummyBar; }

    CPoint m_ptLast;
    CRect m_rectDrag;
    CRect m_rectExpectedDocked;
    CZaraBaseControlBar* m_pFinalTargetBar;
    BOOL m_bDockToTab;  // tracking ended while a tab preview showed
    BOOL m_bDragStarted;

    CZaraSDPlaceMarkerWnd* GetPlaceMarker() const { return m_pPlaceMarker; }
    CZaraDockManager* GetDockManager() const { return m_pDockManager; }

protected:
    CZaraDockManager* m_pDockManager;
    CWnd* m_pDraggedWnd;
    CZaraBaseControlBar* m_pTargetBar;
    CZaraSDPlaceMarkerWnd* m_pPlaceMarker;
    CZaraDockingControlBar* m_pPreviewBar;
    int m_nPreviewTab;  // 1 for a marker over a pane, -1 for none
    BOOL m_bMarkerOverPane;
    CZaraDummyDockingControlBar* m_pDummyBar;

    BOOL AreSmartMarkersShown() const;
    BOOL EnsureDummyBar();
    // A tabbed bar that shows its tab row: the dummy tab can go there.
    static BOOL TakesTabPreview(CZaraDockingControlBar* pBar);
};
