#include "CZaraSmartDockingManager.h"

#include "CZaraDockingControlBar.h"
#include "CZaraMiniFrameWnd.h"

IMPLEMENT_DYNCREATE(CZaraSmartDockingManager, CObject)

namespace {

const DWORD kAllSides = CBRS_ALIGN_ANY;
const int kPlaceMarkerTransparency = 100;

}  // namespace

CZaraSmartDockingManager::CZaraSmartDockingManager()
    : m_bStarted(FALSE), m_bCreated(FALSE), m_bShown(FALSE), m_bCentralGroupShown(FALSE), m_nHiliteSideNo(-1),
      m_pwndOwner(nullptr), m_pDockingWnd(nullptr), m_rcOuter(0, 0, 0, 0), m_dwEnabledAlignment(kAllSides),
      m_wndPlaceMarker(0, kPlaceMarkerColor, kPlaceMarkerTransparency)
{
}

CZaraSmartDockingManager::~CZaraSmartDockingManager()
{
    Destroy();
}

void CZaraSmartDockingManager::Create(CWnd* pwndOwner)
{
    Destroy();
    m_pwndOwner = pwndOwner;
    if (pwndOwner != nullptr && pwndOwner->GetSafeHwnd() != nullptr)
        m_wndPlaceMarker.Create(CRect(0, 0, 0, 0), pwndOwner, FALSE);
    m_bCreated = TRUE;
}

void CZaraSmartDockingManager::Destroy()
{
    if (!m_bCreated)
        return;
    Stop();
    if (m_wndPlaceMarker.GetSafeHwnd() != nullptr)
        m_wndPlaceMarker.DestroyWindow();
    m_bCreated = FALSE;
}

void CZaraSmartDockingManager::Start(CWnd* pDockingWnd)
{
    if (!m_bCreated || m_bStarted)
        return;
    m_pDockingWnd = pDockingWnd;
    m_wndPlaceMarker.SetDraggedWnd(pDockingWnd);
    m_nHiliteSideNo = -1;
    m_dwEnabledAlignment = kAllSides;
    if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pDockingWnd)) {
        if (auto* pBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pMiniFrame->GetVisibleBar()))
            m_dwEnabledAlignment = pBar->GetEnabledAlignment();
    }
    m_bShown = TRUE;
    m_bCentralGroupShown = FALSE;
    m_bStarted = TRUE;
}

void CZaraSmartDockingManager::Stop()
{
    if (!m_bStarted)
        return;
    m_nHiliteSideNo = -1;
    if (m_wndPlaceMarker.GetSafeHwnd() != nullptr)
        m_wndPlaceMarker.Hide();
    m_bShown = FALSE;
    m_bCentralGroupShown = FALSE;
    m_bStarted = FALSE;
}
