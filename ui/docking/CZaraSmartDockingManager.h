#pragma once
// Smart docking helps the user drop a floating pane: while a mini frame is
// dragged in smart mode the manager shows markers at the dock site's edges
// and a place marker where the pane would land. For now it holds its
// started state and the place marker; the edge markers and the central
// group come with the markers themselves.

#include "CZaraSDPlaceMarkerWnd.h"

#include <afxwin.h>

class CZaraSmartDockingManager : public CObject {
    DECLARE_DYNCREATE(CZaraSmartDockingManager)
public:
    CZaraSmartDockingManager();
    ~CZaraSmartDockingManager() override;
    CZaraSmartDockingManager(const CZaraSmartDockingManager&) = delete;
    CZaraSmartDockingManager& operator=(const CZaraSmartDockingManager&) = delete;

    // Makes the windows over the dock site; what was made before goes first.
    virtual void Create(CWnd* pwndOwner);
    virtual void Destroy();

    // A drag of pDockingWnd begins or ends; Start does nothing before
    // Create or while a drag runs.
    void Start(CWnd* pDockingWnd);
    void Stop();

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
};
