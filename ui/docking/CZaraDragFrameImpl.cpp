#include "CZaraDragFrameImpl.h"

#include "CZaraControlBar.h"
#include "CZaraDockManager.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraSDPlaceMarkerWnd.h"
#include "ZaraDockingCursor.h"

#include <cstdlib>

namespace drag_frame_impl {

// The place marker's transparency and its hollow frame shape.
const int kMarkerTransparency = 255;
const int kHollowFrame = 1;

CSize DragDistance()
{
    static const CSize s_size(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    return s_size;
}

}  // namespace drag_frame_impl

CZaraDragFrameImpl::CZaraDragFrameImpl()
    : m_ptLast(0, 0), m_rectDrag(0, 0, 0, 0), m_rectExpectedDocked(0, 0, 0, 0), m_pFinalTargetBar(nullptr),
      m_bDockToTab(FALSE), m_bDragStarted(FALSE), m_pDockManager(nullptr), m_pDraggedWnd(nullptr),
      m_pTargetBar(nullptr), m_pPlaceMarker(nullptr)
{
}

CZaraDragFrameImpl::~CZaraDragFrameImpl()
{
    delete m_pPlaceMarker;
}

void CZaraDragFrameImpl::Attach(CWnd* pDraggedWnd)
{
    m_pDraggedWnd = pDraggedWnd;
    CWnd* pFrame = nullptr;
    if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pDraggedWnd)) {
        pFrame = pMiniFrame->GetDockSite();
    } else if (CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pDraggedWnd)) {
        CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pBar->GetParentMiniFrame());
        pFrame = pMiniFrame != nullptr ? pMiniFrame->GetDockSite() : pBar->GetDockSite();
    }
    m_pDockManager = pFrame != nullptr ? g_globalUtils.DockManagerOfFrame(pFrame) : nullptr;
}

void CZaraDragFrameImpl::TrackMove(BOOL bForce)
{
    m_pFinalTargetBar = nullptr;
    if (m_pDraggedWnd == nullptr || m_pDockManager == nullptr)
        return;
    const CPoint ptCursor = zara::GetDockingCursorPos();
    const CSize sizeDrag = drag_frame_impl::DragDistance();
    if (std::abs(ptCursor.x - m_ptLast.x) < sizeDrag.cx && std::abs(ptCursor.y - m_ptLast.y) < sizeDrag.cy &&
        !m_rectDrag.IsRectEmpty() && !bForce)
        return;
    m_bDragStarted = TRUE;
    m_pDockManager->LockUpdate(TRUE);

    if (m_rectDrag.IsRectEmpty()) {
        m_pDraggedWnd->GetWindowRect(m_rectDrag);
        CZaraControlBar* pBar = DYNAMIC_DOWNCAST(CZaraControlBar, m_pDraggedWnd);
        if (pBar != nullptr && pBar->GetParentMiniFrame() == nullptr) {
            const CRect& rectFloat = pBar->RecentDockInfo().m_rectRecentFloatingRect;
            m_rectDrag.right = m_rectDrag.left + rectFloat.Width();
            m_rectDrag.bottom = m_rectDrag.top + rectFloat.Height();
        }
        if (!m_rectDrag.PtInRect(m_ptLast))
            m_rectDrag.OffsetRect(m_ptLast.x - 5 - m_rectDrag.left, 0);
    }

    BOOL bDrawTab = FALSE;
    CZaraBaseControlBar* pTarget = nullptr;
    CRect rectDocked;
    m_pDockManager->CalcExpectedDockedRect(m_pDraggedWnd, ptCursor, rectDocked, bDrawTab, pTarget);
    m_pTargetBar = pTarget;
    // Tab previews come with the tabbed panes.
    m_rectDrag.OffsetRect(ptCursor - m_ptLast);
    m_ptLast = ptCursor;
    m_rectExpectedDocked = rectDocked;
    if (m_rectExpectedDocked.IsRectEmpty() && !m_rectDrag.PtInRect(ptCursor))
        m_rectDrag.OffsetRect(ptCursor - CPoint(m_rectDrag.CenterPoint().x, m_rectDrag.top + 5));
    ShowPlaceMarker(m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked,
                    drag_frame_impl::kHollowFrame);
}

void CZaraDragFrameImpl::ShowPlaceMarker(const CRect& rect, int nKind)
{
    if (m_pPlaceMarker != nullptr) {
        if (rect.IsRectEmpty()) {
            delete m_pPlaceMarker;
            m_pPlaceMarker = nullptr;
            return;
        }
        m_pPlaceMarker->SetWindowPos(&CWnd::wndTopMost, rect.left, rect.top, rect.Width(), rect.Height(),
                                     SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    m_pPlaceMarker =
        new CZaraSDPlaceMarkerWnd(nKind, 0xFF000000, drag_frame_impl::kMarkerTransparency);
    m_pPlaceMarker->SetDraggedWnd(m_pDraggedWnd);
    if (!m_pPlaceMarker->Create(rect, m_pDraggedWnd)) {
        // Without the marker the drag goes on without feedback.
        delete m_pPlaceMarker;
        m_pPlaceMarker = nullptr;
    }
}

void CZaraDragFrameImpl::EndTracking(BOOL bClear)
{
    if (m_pDockManager == nullptr)
        return;
    if (bClear) {
        m_rectDrag.SetRectEmpty();
        m_rectExpectedDocked.SetRectEmpty();
        m_pFinalTargetBar = m_pTargetBar;
        m_pTargetBar = nullptr;
    }
    delete m_pPlaceMarker;
    m_pPlaceMarker = nullptr;
    m_bDragStarted = FALSE;
    m_pDockManager->LockUpdate(FALSE);
}

void CZaraDragFrameImpl::Reset()
{
    m_ptLast = CPoint(-1, -1);
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
    m_pFinalTargetBar = nullptr;
    m_bDockToTab = FALSE;
    m_bDragStarted = FALSE;
}
