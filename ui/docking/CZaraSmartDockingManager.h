#pragma once
// Smart docking helps the user drop a floating pane: while a mini frame is
// dragged in smart mode the manager shows markers at the dock site's edges
// and a place marker where the pane would land. It holds the drag's state
// and the place marker; the edge markers and the central group come with
// the marker windows.

#include "CZaraSDPlaceMarkerWnd.h"
#include "CZaraSDCentralGroup.h"
#include "CZaraSmartDockingMarker.h"

#include <afxwin.h>

// The one record of smart-docking settings of the process. Colours of -1
// and image ids of 0 take the current look's.
class CZaraSmartDockingParams : public CObject {
public:
    CZaraSmartDockingParams();

    int m_nCentralGroupWidth;
    int m_nCentralGroupHeight;
    int m_nCentralGroupInset;
    COLORREF m_clrTransparent;
    COLORREF m_clrToneSrc;
    COLORREF m_clrToneDest;
    UINT m_uiMarkerBmpResID[5];
    UINT m_uiMarkerLightBmpResID[5];
    UINT m_uiBaseBmpResID;
    COLORREF m_clrBaseBackground;
    COLORREF m_clrBaseBorder;
    BOOL m_bUseActiveCaptionColor;
    BOOL m_bIsAlphaMarkers;
    // Made instead of CZaraSmartDockingManager (a class derived from it).
    CRuntimeClass* m_pRTCManager;
};

class CZaraSmartDockingManager : public CObject {
    DECLARE_DYNCREATE(CZaraSmartDockingManager)
public:
    CZaraSmartDockingManager();
    ~CZaraSmartDockingManager() override;
    CZaraSmartDockingManager(const CZaraSmartDockingManager&) = delete;
    CZaraSmartDockingManager& operator=(const CZaraSmartDockingManager&) = delete;

    // Makes the windows over the dock site; what was made before goes first.
    // Null classes: CZaraSmartDockingMarker and CZaraSDCentralGroup.
    virtual void Create(CWnd* pwndOwner, CRuntimeClass* pRTIMarker = nullptr,
                        CRuntimeClass* pRTICentralGroup = nullptr);
    virtual void Destroy();

    // A drag of pDockingWnd begins or ends; Start does nothing before
    // Create or while a drag runs.
    void Start(CWnd* pDockingWnd);
    void Stop();
    // The markers show or hide (Control held, a tab target); hiding takes
    // the place marker along unless it shows a tab.
    void ShowMarkers(BOOL bShow);
    // Highlights the marker under ptScreen, the central group's before the
    // edge markers.
    void OnMouseMove(CPoint ptScreen);
    // Centres the central group over rect (screen) with the markers of
    // dwSides (alignment bits) and, when bMiddleIsOn, the centre marker.
    virtual void MoveCentralGroup(CRect rect, BOOL bMiddleIsOn, DWORD dwSides);
    virtual void ShowCentralGroup(BOOL bShow, DWORD dwSides);
    // The dock site's outer docking edge, in its client coordinates.
    void SetOuterRect(CRect rectOuter);
    // Where the pane would land (screen): beside a highlighted marker's
    // side, or as a tab.
    void ShowPlaceMarker(CRect rect);
    void ShowTabbedPlaceMarker(CRect rect);
    void HidePlaceMarker();
    // The dragged frame ends its move.
    void CancelMarkers();
    BOOL AreMarkersShown() const { return m_bShown; }
    const CRect& GetOuterRect() const { return m_rcOuter; }
    const CZaraSDPlaceMarkerWnd& GetPlaceMarker() const { return m_wndPlaceMarker; }
    CZaraSDCentralGroup* GetCentralGroup() const { return m_pCentralGroup; }
    BOOL IsCentralGroupShown() const { return m_bCentralGroupShown; }
    // 0..3 the edge markers, 4..8 the central group's; null before Create.
    CZaraSmartDockingMarker* GetMarker(int nIndex) const
    {
        return nIndex >= 0 && nIndex < kMarkerCount ? m_arMarkers[nIndex] : nullptr;
    }

    static CZaraSmartDockingParams& GetParams();

    BOOL IsCreated() const { return m_bCreated; }
    BOOL IsStarted() const { return m_bStarted; }
    // A drag is under way over the markers: created and started.
    BOOL IsActive() const { return m_bCreated && m_bStarted; }
    int GetHighlightedMarker() const { return m_nHiliteSideNo; }
    DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    CWnd* GetDockSite() const { return m_pwndOwner; }
    CWnd* GetDraggedWnd() const { return m_pDockingWnd; }

    // The place marker's colour unless the settings ask for the
    // active-caption colour.
    static const COLORREF kPlaceMarkerColor = RGB(47, 103, 190);

protected:
    BOOL m_bStarted;
    BOOL m_bCreated;
    BOOL m_bShown;
    BOOL m_bCentralGroupShown;
    int m_nHiliteSideNo;
    CWnd* m_pwndOwner;
    CWnd* m_pDockingWnd;
    CRect m_rcOuter;
    DWORD m_dwEnabledAlignment;
    CZaraSDPlaceMarkerWnd m_wndPlaceMarker;
    static const int kMarkerCount = 9;
    CZaraSmartDockingMarker* m_arMarkers[kMarkerCount];
    CZaraSDCentralGroup* m_pCentralGroup;
    // Enables the group's side markers of dwSides.
    void EnableGroupSides(DWORD dwSides);
    // Positions the edge markers against the outer rectangle and shows those
    // of the allowed sides (all four when bAll).
    void ShowEdgeMarkers(BOOL bShow, BOOL bAll);
};
