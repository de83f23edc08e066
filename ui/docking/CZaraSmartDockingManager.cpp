#include "CZaraSmartDockingManager.h"

#include "CZaraDockingControlBar.h"
#include "CZaraMiniFrameWnd.h"

IMPLEMENT_DYNCREATE(CZaraSmartDockingManager, CObject)

namespace {

const DWORD kAllSides = CBRS_ALIGN_ANY;
const int kPlaceMarkerTransparency = 100;

}  // namespace

CZaraSmartDockingParams::CZaraSmartDockingParams()
    : m_nCentralGroupWidth(93), m_nCentralGroupHeight(93), m_nCentralGroupInset(5), m_clrTransparent(RGB(255, 0, 255)),
      m_clrToneSrc((COLORREF)-1), m_clrToneDest((COLORREF)-1), m_uiMarkerBmpResID{}, m_uiMarkerLightBmpResID{},
      m_uiBaseBmpResID(0), m_clrBaseBackground((COLORREF)-1), m_clrBaseBorder((COLORREF)-1),
      m_bUseActiveCaptionColor(FALSE), m_bIsAlphaMarkers(FALSE), m_pRTCManager(nullptr)
{
}

CZaraSmartDockingParams& CZaraSmartDockingManager::GetParams()
{
    static CZaraSmartDockingParams s_params;
    return s_params;
}

CZaraSmartDockingManager::CZaraSmartDockingManager()
    : m_bStarted(FALSE), m_bCreated(FALSE), m_bShown(FALSE), m_bCentralGroupShown(FALSE), m_nHiliteSideNo(-1),
      m_pwndOwner(nullptr), m_pDockingWnd(nullptr), m_rcOuter(0, 0, 0, 0), m_dwEnabledAlignment(kAllSides),
      m_wndPlaceMarker(0, GetParams().m_bUseActiveCaptionColor ? ::GetSysColor(COLOR_ACTIVECAPTION) : kPlaceMarkerColor,
                       kPlaceMarkerTransparency)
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

void CZaraSmartDockingManager::ShowMarkers(BOOL bShow)
{
    if (!m_bStarted || m_bShown == bShow)
        return;
    m_bShown = bShow;
    // The marker windows come with their classes.
    if (!bShow && m_wndPlaceMarker.GetSafeHwnd() != nullptr && m_wndPlaceMarker.GetShape() != 2 &&
        m_wndPlaceMarker.GetShape() != 3)
        m_wndPlaceMarker.Hide();
}

void CZaraSmartDockingManager::SetOuterRect(CRect rectOuter)
{
    if (m_pwndOwner != nullptr && m_pwndOwner->GetSafeHwnd() != nullptr)
        m_pwndOwner->ClientToScreen(rectOuter);
    m_rcOuter = rectOuter;
}

void CZaraSmartDockingManager::ShowPlaceMarker(CRect rect)
{
    if (m_bStarted && m_bShown && m_nHiliteSideNo != -1 && m_wndPlaceMarker.GetSafeHwnd() != nullptr)
        m_wndPlaceMarker.ShowAt(rect, 0);
}

void CZaraSmartDockingManager::ShowTabbedPlaceMarker(CRect rect)
{
    if (m_bStarted && m_wndPlaceMarker.GetSafeHwnd() != nullptr)
        m_wndPlaceMarker.ShowAt(rect, 2);
}

void CZaraSmartDockingManager::HidePlaceMarker()
{
    if (m_bStarted && m_wndPlaceMarker.GetSafeHwnd() != nullptr)
        m_wndPlaceMarker.Hide();
}

void CZaraSmartDockingManager::CancelMarkers()
{
    if (m_bStarted && m_pDockingWnd != nullptr && m_pDockingWnd->GetSafeHwnd() != nullptr)
        m_pDockingWnd->SendMessage(WM_CANCELMODE);
}
