#pragma once
// The feedback of a drag without immediate docking: a translucent place
// marker over where the dragged bar or mini frame would land (the rectangle
// the dock manager expects), or its floating rectangle following the
// cursor. Every control bar and mini frame embeds one. Tab previews come
// with the tabbed panes.

#include <afxwin.h>

class CZaraBaseControlBar;
class CZaraDockManager;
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
    void Reset();

    CPoint m_ptLast;
    CRect m_rectDrag;
    CRect m_rectExpectedDocked;
    CZaraBaseControlBar* m_pFinalTargetBar;
    BOOL m_bDockToTab;
    BOOL m_bDragStarted;

    CZaraSDPlaceMarkerWnd* GetPlaceMarker() const { return m_pPlaceMarker; }
    CZaraDockManager* GetDockManager() const { return m_pDockManager; }

protected:
    CZaraDockManager* m_pDockManager;
    CWnd* m_pDraggedWnd;
    CZaraBaseControlBar* m_pTargetBar;
    CZaraSDPlaceMarkerWnd* m_pPlaceMarker;
};
