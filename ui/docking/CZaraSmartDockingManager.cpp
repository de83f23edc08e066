/*
 * Runs the on-screen guides of one drag at a time: four edge markers, the five markers of a
 * central group and a translucent place marker that previews the landing spot. Create builds the
 * windows, Start opens a drag, Stop ends it, and Destroy calls Stop before it frees anything. In
 * between, OnMouseMove picks the marker under the cursor and leaves its index in m_nHiliteSideNo,
 * which decides whether ShowPlaceMarker may draw. The edge markers in m_arMarkers belong to the
 * manager, while the other five entries are borrowed from the central group.
 */
#include "CZaraSmartDockingManager.h"

#include "CZaraDockingControlBar.h"
#include "CZaraMiniFrameWnd.h"

IMPLEMENT_DYNCREATE(CZaraSmartDockingManager, CObject)

namespace {

const DWORD kAllSides = CBRS_ALIGN_ANY;
const int kPlaceMarkerTransparency = 100;
// The alignment bit of each edge marker's side: left, right, top, bottom.
const DWORD kSideBits[4] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};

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
    // Built at the first call and shared from then on. The manager's constructor reads
    // m_bUseActiveCaptionColor from it once, so a change to that setting reaches only managers
    // constructed later.
    static CZaraSmartDockingParams s_params;
    return s_params;
}

CZaraSmartDockingManager::CZaraSmartDockingManager()
    : m_bStarted(FALSE), m_bCreated(FALSE), m_bShown(FALSE), m_bCentralGroupShown(FALSE), m_nHiliteSideNo(-1),
      m_pwndOwner(nullptr), m_pDockingWnd(nullptr), m_rcOuter(0, 0, 0, 0), m_dwEnabledAlignment(kAllSides),
      m_wndPlaceMarker(0, GetParams().m_bUseActiveCaptionColor ? ::GetSysColor(COLOR_ACTIVECAPTION) : kPlaceMarkerColor,
                       kPlaceMarkerTransparency),
      m_arMarkers{}, m_pCentralGroup(nullptr)
{
}

CZaraSmartDockingManager::~CZaraSmartDockingManager()
{
    // A virtual call from a destructor stops at this class, so an override of Destroy in a derived
    // class is not run from here.
    Destroy();
}

void CZaraSmartDockingManager::Create(CWnd* pwndOwner, CRuntimeClass* pRTIMarker, CRuntimeClass* pRTICentralGroup)
{
    Destroy();
    if (pRTICentralGroup != nullptr)
        m_pCentralGroup = DYNAMIC_DOWNCAST(CZaraSDCentralGroup, pRTICentralGroup->CreateObject());
    if (m_pCentralGroup == nullptr)
        m_pCentralGroup = new CZaraSDCentralGroup;
    if (pRTIMarker == nullptr)
        pRTIMarker = RUNTIME_CLASS(CZaraSmartDockingMarker);
    for (int i = CZaraSmartDockingMarker::sdLeft; i <= CZaraSmartDockingMarker::sdBottom; i++) {
        m_arMarkers[i] = DYNAMIC_DOWNCAST(CZaraSmartDockingMarker, pRTIMarker->CreateObject());
        if (m_arMarkers[i] == nullptr)
            m_arMarkers[i] = new CZaraSmartDockingMarker;
        m_arMarkers[i]->Create(i, pwndOwner);
    }
    // The group must be created before its marker pointers are copied into entries 4 to 8 of the
    // array.
    m_pCentralGroup->Create(pwndOwner);
    for (int i = CZaraSmartDockingMarker::sdCLeft; i <= CZaraSmartDockingMarker::sdCMiddle; i++)
        m_arMarkers[i] = m_pCentralGroup->GetMarker(i);
    m_pwndOwner = pwndOwner;
    // Without an owner window there is no place marker, which is why the other methods test its
    // handle before they use it.
    if (pwndOwner != nullptr && pwndOwner->GetSafeHwnd() != nullptr)
        m_wndPlaceMarker.Create(CRect(0, 0, 0, 0), pwndOwner, FALSE);
    m_bCreated = TRUE;
}

void CZaraSmartDockingManager::Destroy()
{
    if (!m_bCreated)
        return;
    // Stop still touches the markers and the group, so it has to run before they are deleted.
    Stop();
    if (m_wndPlaceMarker.GetSafeHwnd() != nullptr)
        m_wndPlaceMarker.DestroyWindow();
    for (int i = CZaraSmartDockingMarker::sdLeft; i <= CZaraSmartDockingMarker::sdBottom; i++) {
        delete m_arMarkers[i];
        m_arMarkers[i] = nullptr;
    }
    // These pointers were borrowed from the group, so they are cleared and not deleted.
    for (int i = CZaraSmartDockingMarker::sdCLeft; i <= CZaraSmartDockingMarker::sdCMiddle; i++)
        m_arMarkers[i] = nullptr;
    m_pCentralGroup->Destroy();
    delete m_pCentralGroup;
    m_pCentralGroup = nullptr;
    m_bCreated = FALSE;
}

void CZaraSmartDockingManager::Start(CWnd* pDockingWnd)
{
    if (!m_bCreated || m_bStarted)
        return;
    m_pDockingWnd = pDockingWnd;
    m_wndPlaceMarker.SetDraggedWnd(pDockingWnd);
    m_nHiliteSideNo = -1;
    // A window that is not a mini frame, or a frame whose visible bar is no docking bar, may dock
    // at all sides. Otherwise the bar's own alignment bits decide which edge markers appear.
    m_dwEnabledAlignment = kAllSides;
    if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pDockingWnd)) {
        if (auto* pBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pMiniFrame->GetVisibleBar()))
            m_dwEnabledAlignment = pBar->GetEnabledAlignment();
    }
    // The markers appear against the outer rectangle last set. A later SetOuterRect moves them
    // during the drag.
    ShowEdgeMarkers(TRUE, FALSE);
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
    for (int i = CZaraSmartDockingMarker::sdLeft; i <= CZaraSmartDockingMarker::sdBottom; i++) {
        m_arMarkers[i]->Highlight(FALSE);
        m_arMarkers[i]->Show(FALSE);
    }
    for (int i = CZaraSmartDockingMarker::sdCLeft; i <= CZaraSmartDockingMarker::sdCMiddle; i++)
        m_arMarkers[i]->Highlight(FALSE);
    m_pCentralGroup->Show(FALSE);
    m_bShown = FALSE;
    m_bCentralGroupShown = FALSE;
    m_bStarted = FALSE;
}

void CZaraSmartDockingManager::ShowMarkers(BOOL bShow)
{
    if (!m_bStarted || m_bShown == bShow)
        return;
    // m_bCentralGroupShown is left alone here, so it remembers across a hide whether the group has
    // to come back.
    m_bShown = bShow;
    if (m_bCentralGroupShown)
        m_pCentralGroup->Show(bShow);
    for (int i = CZaraSmartDockingMarker::sdLeft; i <= CZaraSmartDockingMarker::sdBottom; i++) {
        if (m_dwEnabledAlignment & kSideBits[i])
            m_arMarkers[i]->Show(bShow);
    }
    // Shape 2 is the one ShowTabbedPlaceMarker sets, so a tab preview survives the hiding of the
    // markers. The shape 0 preview of ShowPlaceMarker goes with them.
    if (!bShow && m_wndPlaceMarker.GetSafeHwnd() != nullptr && m_wndPlaceMarker.GetShape() != 2 &&
        m_wndPlaceMarker.GetShape() != 3)
        m_wndPlaceMarker.Hide();
}

void CZaraSmartDockingManager::SetOuterRect(CRect rectOuter)
{
    // The rectangle is kept in screen coordinates, as the markers are placed on the screen.
    // Without an owner window it is taken as it came.
    if (m_pwndOwner != nullptr && m_pwndOwner->GetSafeHwnd() != nullptr)
        m_pwndOwner->ClientToScreen(rectOuter);
    m_rcOuter = rectOuter;
    // Only the allowed sides, and not while the markers are put away.
    if (m_bStarted && m_bShown) {
        ShowEdgeMarkers(TRUE, FALSE);
        m_pCentralGroup->MoveTo(m_rcOuter, -1);
    }
}

void CZaraSmartDockingManager::ShowEdgeMarkers(BOOL bShow, BOOL bAll)
{
    for (int i = CZaraSmartDockingMarker::sdLeft; i <= CZaraSmartDockingMarker::sdBottom; i++) {
        // Positioned before it is shown, so that a marker does not appear at its old place first.
        m_arMarkers[i]->SetPosition(m_rcOuter);
        if (bAll || (m_dwEnabledAlignment & kSideBits[i]))
            m_arMarkers[i]->Show(bShow);
    }
}

void CZaraSmartDockingManager::OnMouseMove(CPoint ptScreen)
{
    if (!m_bStarted)
        return;
    m_nHiliteSideNo = -1;
    // The search runs downwards and the first hit wins, so the group beats the edge markers where
    // they overlap. With the centre enabled it starts at 8, otherwise at 7. If marker 5 is hit,
    // marker 0 is no longer tested and just loses its highlight.
    const int nFirst = m_pCentralGroup->IsCentreEnabled() ? kMarkerCount - 1 : kMarkerCount - 2;
    // With the centre disabled the loop starts below this marker and would leave an old highlight
    // on it.
    m_arMarkers[kMarkerCount - 1]->Highlight(FALSE);
    for (int i = nFirst; i >= 0; i--) {
        CZaraSmartDockingMarker* pMarker = m_arMarkers[i];
        if (pMarker == nullptr)
            continue;
        const BOOL bHit = m_nHiliteSideNo == -1 && pMarker->HitTest(ptScreen);
        if (bHit)
            m_nHiliteSideNo = i;
        pMarker->Highlight(bHit);
    }
}

void CZaraSmartDockingManager::ShowPlaceMarker(CRect rect)
{
    if (m_bStarted && m_bShown && m_nHiliteSideNo != -1 && m_wndPlaceMarker.GetSafeHwnd() != nullptr)
        m_wndPlaceMarker.ShowAt(rect, 0);
}

void CZaraSmartDockingManager::ShowTabbedPlaceMarker(CRect rect)
{
    // Unlike ShowPlaceMarker this needs neither shown markers nor a highlighted one, because the
    // markers may be hidden while the cursor is over a tab target.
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
    // SendMessage returns only after the dragged window has handled the message, so its state may
    // have changed by then.
    if (m_bStarted && m_pDockingWnd != nullptr && m_pDockingWnd->GetSafeHwnd() != nullptr)
        m_pDockingWnd->SendMessage(WM_CANCELMODE);
}

void CZaraSmartDockingManager::EnableGroupSides(DWORD dwSides)
{
    // Left, top, right, bottom.
    static const int kKinds[4] = {CZaraSmartDockingMarker::sdCLeft, CZaraSmartDockingMarker::sdCTop,
                                  CZaraSmartDockingMarker::sdCRight, CZaraSmartDockingMarker::sdCBottom};
    // Paired with kKinds by index, so both arrays must keep the same order.
    static const DWORD kBits[4] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_TOP, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM};
    BOOL bChanged = FALSE;
    for (int i = 0; i < 4; i++) {
        CZaraSDCentralGroupMarker* pMarker = m_pCentralGroup->GetMarker(kKinds[i]);
        const BOOL bEnable = (dwSides & kBits[i]) != 0;
        if (pMarker->IsEnabled() != bEnable) {
            pMarker->Enable(bEnable, FALSE);
            bChanged = TRUE;
        }
    }
    // The window is refreshed once for all four sides, and only after a change. With all sides on,
    // a dwSides of CBRS_ALIGN_LEFT disables three markers but costs one update.
    if (bChanged)
        m_pCentralGroup->GetWnd().UpdateLayered();
}

void CZaraSmartDockingManager::MoveCentralGroup(CRect rect, BOOL bMiddleIsOn, DWORD dwSides)
{
    if ((!bMiddleIsOn && (dwSides & CBRS_ALIGN_ANY) == 0) || !m_bStarted || m_pCentralGroup == nullptr)
        return;
    CZaraCentralGroupWnd& wnd = m_pCentralGroup->GetWnd();
    if (wnd.GetSafeHwnd() == nullptr)
        return;
    CRect rectWnd;
    wnd.GetWindowRect(rectWnd);
    if (rectWnd == rect)
        return;
    EnableGroupSides(dwSides);
    // After a move the highlighted marker may no longer be under the cursor. Until the next
    // OnMouseMove finds one, ShowPlaceMarker draws nothing.
    if (m_pCentralGroup->MoveTo(rect, bMiddleIsOn ? 1 : 0))
        m_nHiliteSideNo = -1;
}

void CZaraSmartDockingManager::ShowCentralGroup(BOOL bShow, DWORD dwSides)
{
    if (m_bStarted && m_pCentralGroup != nullptr && m_bShown && m_bCentralGroupShown != bShow) {
        EnableGroupSides(dwSides);
        m_pCentralGroup->Show(bShow);
    }
    // Recorded even while the markers are put away, so that the next ShowMarkers(TRUE) brings the
    // group along.
    m_bCentralGroupShown = bShow;
}
