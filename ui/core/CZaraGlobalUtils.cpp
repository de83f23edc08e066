/*
 * Helpers shared by the UI core: DPI scaling, docking hit tests, forced frame layout, mouse wheel
 * routing, icons, fonts, border sizes, window snapshots and text conversions. Whatever needs the
 * docking, menu or calendar code goes through a table of function pointers that those layers fill
 * in, and the SERVICE macro fetches an entry and notes a null one. A missing entry makes the
 * helper fall back to a neutral answer, mostly null, zero or FALSE. A drop is resolved in stages:
 * FindDropTargetBar asks FindBarAtPoint for the bar, which asks CheckAlignment for the side.
 */
#include "CZaraGlobalUtils.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "ZaraDebugOutput.h"
#include "ZaraPixelOps.h"

#include <climits>
#include <cmath>
#include <oleauto.h>

CZaraGlobalUtils g_globalUtils;
BOOL CZaraGlobalUtils::s_bClassicNcBorder = TRUE;

namespace global_utils_impl {

// Created at the first call, so a layer may register from a static initialiser before this file's
// own globals are constructed.
zara::GlobalUtilsServices& Services()
{
    static zara::GlobalUtilsServices s_services;
    return s_services;
}

// The stored scale counts only while scaling is switched on; otherwise every Dpi function here
// works with 1.0 and returns its input unchanged.
double EffectiveScale()
{
    return g_globalData.m_bScaling ? g_globalData.m_dblScale : 1.0;
}

BOOL IsKindOf(const CObject* pObject, LPCSTR lpszClass)
{
    return zara::IsKindOfClassName(pObject, lpszClass);
}

// Compares window handles, not CWnd pointers, because two CWnd objects can stand for the same
// window. The application object is checked first, as there may be none.
BOOL IsMainWnd(CWnd* pWnd)
{
    CWnd* pMain = AfxGetApp() ? AfxGetMainWnd() : nullptr;
    return pMain && pWnd && pMain->GetSafeHwnd() == pWnd->GetSafeHwnd();
}

zara::WorkAreaSeam& Seam()
{
    static zara::WorkAreaSeam s_seam;
    return s_seam;
}

// A registered seam answers first, and if it declines, the monitor is asked. A point outside all
// monitors takes the nearest one, and the primary monitor's work area is the last resort.
CRect WorkAreaAt(const CPoint& pt)
{
    CRect rectWork;
    if (Seam().pfnWorkArea != nullptr && Seam().pfnWorkArea(pt, &rectWork))
        return rectWork;
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfo(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    return rectWork;
}

}  // namespace global_utils_impl

namespace global_utils_impl {

// Copies the entries the registration sets; every entry must be listed.
template <typename... Entry>
void KeepRegistered(zara::GlobalUtilsServices& table, const zara::GlobalUtilsServices& registration,
                    Entry... entries)
{
    // The table holds nothing but function pointers, so its size divided by one pointer's size
    // gives the number of entries. A new entry that is not added to the list in
    // SetGlobalUtilsServices stops the build here.
    static_assert(sizeof...(Entry) * sizeof(void (*)()) == sizeof(zara::GlobalUtilsServices),
                  "an entry of the services is missing from the merge");
    ((registration.*entries != nullptr ? (void)(table.*entries = registration.*entries) : (void)0), ...);
}

}  // namespace global_utils_impl

// An entry of the services; a null one is noted as an unregistered hook.
#define SERVICE(entry) \
    zara::RegisteredHook(global_utils_impl::Services().entry, L"zara::GlobalUtilsServices::" #entry)

void zara::SetGlobalUtilsServices(const GlobalUtilsServices& services)
{
    // Several layers register here, in any order: each sets only its own
    // entries and keeps everyone else's.
    typedef GlobalUtilsServices S;
    global_utils_impl::KeepRegistered(
        global_utils_impl::Services(), services, &S::pfnDockManagerOfFrame, &S::pfnDockManagerFrame,
        &S::pfnSmartDockingMarker, &S::pfnDockingBarMetrics, &S::pfnLayoutAdjustEnabled,
        &S::pfnActivePopupMenuWnd, &S::pfnIsCalendarDroppedDown, &S::pfnHadCaptionAtInit,
        &S::pfnBarFromMiniFrameCaption, &S::pfnBarFromPoint, &S::pfnCalcDockingRects,
        &S::pfnMiniFrameVisibleBar, &S::pfnMiniFrameControlBar, &S::pfnCanBeTabbed,
        &S::pfnEnabledAlignment, &S::pfnCurrentAlignment, &S::pfnParentMiniFrame, &S::pfnIsTabbed,
        &S::pfnBarStyle, &S::pfnCanAcceptBar);
}

// Overwrites the whole table, null entries included, so unlike SetGlobalUtilsServices it can also
// clear entries. GetGlobalUtilsServices returns a reference to this same table: to restore it
// later, take a copy before replacing.
void zara::ReplaceGlobalUtilsServices(const GlobalUtilsServices& services)
{
    global_utils_impl::Services() = services;
}

const zara::GlobalUtilsServices& zara::GetGlobalUtilsServices()
{
    return global_utils_impl::Services();
}

// ---------------------------------------------------------------------------
// DPI

int DpiScaleValue(int nValue)
{
    // Adding 0.5 and then cutting off the fraction rounds positive values to the nearest: 10 at
    // 1.25 gives 12.5, then 13.0, so 13. Negative values lean towards zero: -5 at 1.25 gives
    // -6.25, then -5.75, so -5.
    const double dScale = global_utils_impl::EffectiveScale();
    if (dScale == 1.0)
        return nValue;
    // A scaled value beyond the int range stops at its end: converting it
    // as it is would be undefined.
    const double d = nValue * dScale + 0.5;
    // NaN fails both range comparisons below and would reach the conversion, so it is caught
    // first.
    if (std::isnan(d))
        return nValue;
    if (d >= 2147483647.0)
        return INT_MAX;
    if (d <= -2147483648.0)
        return INT_MIN;
    return (int)d;
}

CSize DpiScaleSize(const CSize& size)
{
    return CSize(DpiScaleValue(size.cx), DpiScaleValue(size.cy));
}

// The floating-point versions do not round, so sums of scaled parts keep their fractions.
double DpiScaleDouble(double dblValue)
{
    const double dScale = global_utils_impl::EffectiveScale();
    return dScale == 1.0 ? dblValue : dblValue * dScale;
}

float DpiScaleFloat(float fValue)
{
    const double dScale = global_utils_impl::EffectiveScale();
    return dScale == 1.0 ? fValue : (float)(fValue * dScale);
}

// Returns the current image size whether or not this call did the scaling.
CSize CZaraGlobalUtils::ScaleToolBarImages(CZaraToolBarImages& images)
{
    const double dScale = global_utils_impl::EffectiveScale();
    // Scaled once: a second call finds the images' own scale changed.
    if (dScale != 1.0 && images.GetScale() == 1.0)
        images.ScaleImages(dScale);
    return images.GetImageSize();
}

// ---------------------------------------------------------------------------
// Frames and docking

CZaraGlobalUtils::CZaraGlobalUtils()
    : m_bMainWndIsDialog(FALSE), m_bUseCursorPosForWorkArea(FALSE), m_bRemoveAmpersands(TRUE),
      m_bForcedLayoutMaximized(FALSE)
{
}

CZaraGlobalUtils::~CZaraGlobalUtils() {}

// Dialogs and property sheets get no dock manager. As a side effect, asking for the main window
// when it is one of these sets m_bMainWndIsDialog, which nothing here sets back.
CZaraDockManager* CZaraGlobalUtils::DockManagerOfFrame(CWnd* pWnd)
{
    if (!pWnd)
        return nullptr;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) ||
        global_utils_impl::IsKindOf(pWnd, "CPropertySheet")) {
        if (global_utils_impl::IsMainWnd(pWnd))
            m_bMainWndIsDialog = TRUE;
        return nullptr;
    }
    return SERVICE(pfnDockManagerOfFrame) ? SERVICE(pfnDockManagerOfFrame)(pWnd) : nullptr;
}

CRect zara::WorkAreaNear(const CPoint& pt)
{
    return global_utils_impl::WorkAreaAt(pt);
}

void zara::SetWorkAreaSeam(const WorkAreaSeam& seam)
{
    global_utils_impl::Seam() = seam;
}

// Tests a point against four strips of width s along the edges of rect. On FALSE dwAlignment keeps
// the caller's value. PtInRect excludes the right and bottom edges of a strip.
BOOL zara::CheckAlignmentZones(const CPoint& point, const CRect& rect, int s, BOOL bOuterEdge,
                               int c, int t, DWORD dwEnabled, DWORD& dwAlignment)
{
    const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    struct Zone {
        CRect rect;
        DWORD dwAlign;
    };
    // Outer strips lie wholly outside rect; inner ones reach s pixels to both sides of the edge.
    // The inner top strip grows by the caption height c and the inner bottom one by the tab height
    // t. For rect (100,100,300,200), s = 15 and c = 20, the inner top strip runs from y 85 to 135.
    const Zone zones[4] = {
        {bOuterEdge ? CRect(L - s, T - s, R + s, T) : CRect(L - s, T - s, R + s, T + s + c),
         CBRS_ALIGN_TOP},
        {bOuterEdge ? CRect(L - s, T - s, L, B + s) : CRect(L - s, T - s, L + s, B + s),
         CBRS_ALIGN_LEFT},
        {bOuterEdge ? CRect(L - s, B, R + s, B + s) : CRect(L - s, B - s - t, R + s, B + s),
         CBRS_ALIGN_BOTTOM},
        {bOuterEdge ? CRect(R, T - s, R + s, B + s) : CRect(R - s, T - s, R + s, B + s),
         CBRS_ALIGN_RIGHT},
    };
    // Strips overlap at the corners and the first match wins, so the order matters: a top-left
    // corner counts as top, and as left only if top is not enabled.
    for (const Zone& zone : zones) {
        if ((dwEnabled & zone.dwAlign) && zone.rect.PtInRect(point)) {
            dwAlignment = zone.dwAlign;
            return TRUE;
        }
    }
    return FALSE;
}

// Decides on which side of a bar, or of lpRectBounds when there is no bar window, the point would
// dock. Smart docking markers come first, then the edge strips. A missing manager is looked up
// from the bar's parent.
BOOL CZaraGlobalUtils::CheckAlignment(CPoint point, CWnd* pBar, int nSensitivity,
                                      const CZaraDockManager* pDockManager, BOOL bOuterEdge,
                                      DWORD& dwAlignment, DWORD dwEnabledDockBars,
                                      LPCRECT lpRectBounds)
{
    if (!pDockManager && pBar && pBar->GetSafeHwnd())
        pDockManager = DockManagerOfFrame(pBar->GetParent());

    const int nMarker =
        (pDockManager && SERVICE(pfnSmartDockingMarker)) ? SERVICE(pfnSmartDockingMarker)(pDockManager) : -1;
    // While the markers are shown they alone decide: no marker under the
    // cursor means no docking, whatever the edge zones say.
    if (nMarker != -1) {
        static const DWORD s_markers[4] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP,
                                           CBRS_ALIGN_BOTTOM};
        // Markers 0 to 3 and 4 to 7 name the same four sides, so the remainder picks the side:
        // marker 6 gives 6 % 4 = 2, the top. dwEnabledDockBars is not consulted on this path.
        if (nMarker < 0 || nMarker > 7)
            return FALSE;
        dwAlignment = s_markers[nMarker % 4];
        return TRUE;
    }

    CRect rect;
    int nCaption = 0;
    int nBottomTab = 0;
    if (pBar && pBar->GetSafeHwnd()) {
        pBar->GetWindowRect(rect);
        // Only docking bars report a caption and tab height; for other bars both stay 0 and the
        // strips keep their plain width.
        if (global_utils_impl::IsKindOf(pBar, "CZaraDockingControlBar") && SERVICE(pfnDockingBarMetrics))
            SERVICE(pfnDockingBarMetrics)(pBar, nCaption, nBottomTab);
    } else if (lpRectBounds) {
        rect = *lpRectBounds;
    } else {
        return FALSE;
    }
    return zara::CheckAlignmentZones(point, rect, nSensitivity, bOuterEdge, nCaption, nBottomTab,
                                     dwEnabledDockBars, dwAlignment);
}

// FALSE means only that there was no manager. TRUE can still come with a null pBar, so callers
// must test pBar too. dwAlignment is written only when an edge strip or marker matches; a caption
// or tab hit leaves it alone.
BOOL CZaraGlobalUtils::FindBarAtPoint(CZaraBarContainerManager* pManager, CPoint pt, CWnd*& pBar,
                                      DWORD& dwAlignment, BOOL& bTabArea, BOOL& bCaption)
{
    const int nSensitivity = 15;  // the docking sensitivity
    pBar = nullptr;
    bTabArea = FALSE;
    bCaption = FALSE;
    if (!pManager)
        return FALSE;
    // Captions of floating frames are tried before any bar, and a hit ends the search.
    if (SERVICE(pfnBarFromMiniFrameCaption)) {
        bCaption = SERVICE(pfnBarFromMiniFrameCaption)(pManager, pt, pBar);
        if (bCaption)
            return TRUE;
        pBar = nullptr;
    }
    if (!SERVICE(pfnBarFromPoint))
        return TRUE;
    pBar = SERVICE(pfnBarFromPoint)(pManager, pt, nSensitivity, TRUE, bTabArea, bCaption);
    if (pBar && (bTabArea || bCaption))
        return TRUE;
    // The second query is made for its bTabArea and bCaption results; the bar it returns is
    // dropped and pBar stays null.
    if (!pBar) {
        SERVICE(pfnBarFromPoint)(pManager, pt, nSensitivity, FALSE, bTabArea, bCaption);
        return TRUE;
    }
    // The point is over the bar but on neither tab nor caption, so it must lie in an edge strip to
    // count. The null manager makes CheckAlignment find the one of this bar's frame.
    if (!CheckAlignment(pt, pBar, nSensitivity, nullptr, FALSE, dwAlignment, CBRS_ALIGN_ANY))
        pBar = nullptr;
    return TRUE;
}

// Returns 1 and fills rectDrop when the dragged window may dock at pt, otherwise 0 with rectDrop
// empty. After a 0 pTargetBar may still hold the bar that was found and then refused, so callers
// must go by the return value.
int CZaraGlobalUtils::FindDropTargetBar(CZaraBarContainerManager* pManager, CWnd* pDragged,
                                        CPoint pt, CRect& rectDrop, BOOL& bDrawTab,
                                        CWnd*& pTargetBar)
{
    using global_utils_impl::IsKindOf;
    rectDrop.SetRectEmpty();
    bDrawTab = FALSE;
    pTargetBar = nullptr;
    // Starts with all sides because a caption or tab hit does not set it; the alignment check near
    // the end then passes for a bar that can dock on any side at all.
    DWORD dwAlignment = CBRS_ALIGN_ANY;
    // A negative key state means the key is down: holding Ctrl suppresses docking during the drag.
    if (::GetKeyState(VK_CONTROL) < 0)
        return 0;
    // Nothing dragged has nowhere to drop.
    if (pDragged == nullptr)
        return 0;

    BOOL bTabArea = FALSE;
    BOOL bCaption = FALSE;
    if (!FindBarAtPoint(pManager, pt, pTargetBar, dwAlignment, bTabArea, bCaption) || !pTargetBar)
        return 0;

    // Stays null for a mini frame without a visible bar and for windows of other kinds; the
    // alignment checks below are then skipped, but a tab drop is refused.
    CWnd* pDraggedBar = nullptr;
    if (IsKindOf(pDragged, "CZaraMiniFrameWnd"))
        pDraggedBar = SERVICE(pfnMiniFrameVisibleBar) ? SERVICE(pfnMiniFrameVisibleBar)(pDragged) : nullptr;
    else if (IsKindOf(pDragged, "CZaraControlBar"))
        pDraggedBar = pDragged;

    auto enabled = [&](CWnd* p) { return SERVICE(pfnEnabledAlignment) ? SERVICE(pfnEnabledAlignment)(p) : 0; };
    CWnd* pTargetMiniFrame = SERVICE(pfnParentMiniFrame) ? SERVICE(pfnParentMiniFrame)(pTargetBar) : nullptr;
    if (pDraggedBar) {
        // A floating target needs exactly the same enabled sides in both bars. A docked target,
        // tested next, only needs the dragged bar to allow the side where the target sits now.
        if (pTargetMiniFrame && enabled(pTargetBar) != enabled(pDraggedBar))
            return 0;
        const DWORD dwCurrent = SERVICE(pfnCurrentAlignment) ? SERVICE(pfnCurrentAlignment)(pTargetBar) : 0;
        if (!pTargetMiniFrame && !(enabled(pDraggedBar) & dwCurrent))
            return 0;
    }
    // A drop on a tab area or caption means joining as a tab, so both must be tabbable with equal
    // enabled sides. If not, there is no fallback to docking beside the target.
    if (bTabArea || bCaption) {
        bDrawTab = SERVICE(pfnCanBeTabbed) && SERVICE(pfnCanBeTabbed)(pTargetBar) &&
                   CanBeTabbed(pDragged) && pDraggedBar && enabled(pTargetBar) == enabled(pDraggedBar);
        if (!bDrawTab)
            return 0;
    }
    if ((pTargetMiniFrame && !CanFloatInMultiMiniFrame(pDragged)) ||
        (IsKindOf(pDragged, "CZaraBaseControlBar") &&
         !(SERVICE(pfnCanAcceptBar) && SERVICE(pfnCanAcceptBar)(pTargetBar, pDragged)))) {
        bDrawTab = FALSE;
        return 0;
    }
    // A window can be dropped neither on itself nor on a bar inside the mini frame being dragged.
    if (pDragged == pTargetBar || (pTargetMiniFrame && pDragged == pTargetMiniFrame)) {
        bDrawTab = FALSE;
        return 0;
    }
    if (pDraggedBar && !(enabled(pDraggedBar) & dwAlignment))
        return 0;

    // The service works out the docked position from both rectangles. Without it the drop
    // rectangle is simply where the dragged window is now.
    CRect rectTarget, rectDragged;
    pTargetBar->GetWindowRect(rectTarget);
    pDragged->GetWindowRect(rectDragged);
    if (SERVICE(pfnCalcDockingRects))
        SERVICE(pfnCalcDockingRects)(pManager, rectTarget, rectDragged, dwAlignment);
    rectDrop = rectDragged;
    return 1;
}

// Objects that are not windows, and windows that are neither mini frames nor control bars, are
// refused before the service is asked.
BOOL CZaraGlobalUtils::CanBeTabbed(CObject* pObject)
{
    CWnd* pWnd = dynamic_cast<CWnd*>(pObject);
    if (!pWnd || !SERVICE(pfnCanBeTabbed))
        return FALSE;
    if (global_utils_impl::IsKindOf(pWnd, "CZaraMiniFrameWnd") ||
        global_utils_impl::IsKindOf(pWnd, "CZaraControlBar"))
        return SERVICE(pfnCanBeTabbed)(pWnd);
    return FALSE;
}

BOOL CZaraGlobalUtils::CanFloatInMultiMiniFrame(CObject* pObject)
{
    return CanFloatMulti(pObject);
}

// For a mini frame the bar it holds is judged; a frame without one cannot join a multi mini frame.
BOOL CZaraGlobalUtils::CanFloatMulti(CObject* pObject)
{
    CWnd* pWnd = dynamic_cast<CWnd*>(pObject);
    CWnd* pBar = nullptr;
    if (global_utils_impl::IsKindOf(pWnd, "CZaraMiniFrameWnd"))
        pBar = SERVICE(pfnMiniFrameControlBar) ? SERVICE(pfnMiniFrameControlBar)(pWnd) : nullptr;
    else if (global_utils_impl::IsKindOf(pWnd, "CZaraControlBar"))
        pBar = pWnd;
    if (!pBar)
        return FALSE;
    // A tabbed bar already inside a multi mini frame qualifies whatever its own style says; the
    // style bit decides in the other cases.
    if (SERVICE(pfnIsTabbed) && SERVICE(pfnIsTabbed)(pBar)) {
        CWnd* pMiniFrame = SERVICE(pfnParentMiniFrame) ? SERVICE(pfnParentMiniFrame)(pBar) : nullptr;
        if (global_utils_impl::IsKindOf(pMiniFrame, "CZaraMultiMiniFrameWnd"))
            return TRUE;
    }
    return SERVICE(pfnBarStyle) && (SERVICE(pfnBarStyle)(pBar) & CBRS_FLOAT_MULTI) != 0;
}

// With bCheckVisibility only bars carrying WS_VISIBLE move. That is the bar's own style, so a
// shown bar in a hidden parent still counts. Without it, hidden bars move as well and end up
// shown.
void CZaraGlobalUtils::SetNewParent(CObList& lstControlBars, CWnd* pNewParent,
                                    BOOL bCheckVisibility)
{
    if (!pNewParent)
        return;
    // GetNext advances pos before the bar is handled, so the continue statements cannot stall the
    // loop.
    for (POSITION pos = lstControlBars.GetHeadPosition(); pos;) {
        CWnd* pBar = dynamic_cast<CWnd*>(lstControlBars.GetNext(pos));
        if (!pBar || !pBar->GetSafeHwnd())
            continue;
        if (bCheckVisibility && !(pBar->GetStyle() & WS_VISIBLE))
            continue;
        if (global_utils_impl::IsKindOf(pBar, "CZaraSlider")) {
            pBar->SetParent(pNewParent);
            continue;
        }
        // Hidden during the move so that it does not flash at its old coordinates in the new
        // parent. It is then parked just outside the client area, a 200 by 30 bar at (-200, -30),
        // and shown there until a layout gives it a place.
        pBar->ShowWindow(SW_HIDE);
        pBar->SetParent(pNewParent);
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        pNewParent->ScreenToClient(rectBar);
        pBar->SetWindowPos(nullptr, -rectBar.Width(), -rectBar.Height(), 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pBar->ShowWindow(SW_SHOW);
    }
}

// Moves the four side values round instead of turning a shape: (1,2,3,4) becomes (4,1,2,3) at 90
// and (2,3,4,1) at 270 or -90. At 180 only top and bottom change places. Other angles leave rect
// as it is.
void CZaraGlobalUtils::RotateRect(CRect& rect, int nAngle)
{
    const CRect r = rect;
    switch (nAngle) {
    case 90:
        rect.SetRect(r.bottom, r.left, r.top, r.right);
        break;
    case 180:
        rect.SetRect(r.left, r.bottom, r.right, r.top);
        break;
    case 270:
    case -90:
        rect.SetRect(r.top, r.right, r.bottom, r.left);
        break;
    default:
        break;
    }
}

// Moves a rectangle only if it lies beyond a margin line, and only as far as that line; its size
// stays. With an area from 0 to 1920 and a right margin of 50 the line is at 1870, so a rectangle
// from 2000 to 2200 moves to 1870 to 2070 and keeps 50 pixels inside.
void zara::MoveRectIntoArea(CRect& rect, const CRect& w, const CRect* pMargins)
{
    const CRect m = pMargins ? *pMargins : CRect(0, 0, 0, 0);
    if (w.left + m.left >= rect.right)
        rect.OffsetRect(w.left + m.left - rect.right, 0);
    if (rect.left >= w.right - m.right)
        rect.OffsetRect(w.right - m.right - rect.left, 0);
    if (rect.top >= w.bottom - m.bottom)
        rect.OffsetRect(0, w.bottom - m.bottom - rect.top);
    if (rect.bottom < w.top + m.top)
        rect.OffsetRect(0, w.top + m.top - rect.bottom);
}

// The monitor is chosen by the rectangle's top-left corner, or by the cursor when the flag is set.
// If the cursor cannot be read, pt still holds the corner. pRectDelta serves as the margins.
void CZaraGlobalUtils::AdjustRectToWorkArea(CRect& rect, CRect* pRectDelta)
{
    CPoint pt = rect.TopLeft();
    if (m_bUseCursorPosForWorkArea) {
        const zara::WorkAreaSeam& seam = global_utils_impl::Seam();
        if (seam.pfnGetCursorPos != nullptr)
            seam.pfnGetCursorPos(&pt);
        else
            ::GetCursorPos(&pt);
    }
    zara::MoveRectIntoArea(rect, global_utils_impl::WorkAreaAt(pt), pRectDelta);
}

// Makes a frame lay itself out again although its size has not changed. bForce skips the check
// that layout adjustment is enabled, and bForceInvisible admits hidden frames.
void CZaraGlobalUtils::ForceAdjustLayout(CZaraDockManager* pDockManager, BOOL bForce,
                                         BOOL bForceInvisible, BOOL bForceNcArea)
{
    if (!pDockManager)
        return;
    if (!bForce && !(SERVICE(pfnLayoutAdjustEnabled) && SERVICE(pfnLayoutAdjustEnabled)()))
        return;
    CWnd* pWnd = SERVICE(pfnDockManagerFrame) ? SERVICE(pfnDockManagerFrame)(pDockManager) : nullptr;
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    if (!pWnd->IsWindowVisible() && !bForceInvisible)
        return;

    // Raised only while the resizing below runs, so that code handling those messages can tell a
    // forced layout of a maximised frame.
    if (global_utils_impl::IsKindOf(pWnd, "CZaraFrameWnd") ||
        global_utils_impl::IsKindOf(pWnd, "CZaraMDIFrameWnd"))
        m_bForcedLayoutMaximized = (pWnd->GetStyle() & WS_MAXIMIZE) != 0;

    // Setting the same size again would send no WM_SIZE, so the frame grows by one pixel and
    // shrinks back, 800 by 600 going through 801 by 601. Redrawing is off meanwhile to hide the
    // step.
    pWnd->SendMessage(WM_SETREDRAW, FALSE);
    CRect rectWnd;
    pWnd->GetWindowRect(rectWnd);
    const UINT nFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    pWnd->SetWindowPos(nullptr, 0, 0, rectWnd.Width() + 1, rectWnd.Height() + 1, nFlags);
    pWnd->SetWindowPos(nullptr, 0, 0, rectWnd.Width(), rectWnd.Height(), nFlags);
    pWnd->SendMessage(WM_SETREDRAW, TRUE);

    // SWP_FRAMECHANGED makes the window recalculate its non-client area even though neither size
    // nor position changes.
    if (bForceNcArea)
        pWnd->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Cleared after the last SetWindowPos. Switching redraw back on does not paint what was
    // missed, so the whole frame is then repainted at once.
    m_bForcedLayoutMaximized = FALSE;
    pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

HWND CZaraGlobalUtils::GetActivePopupMenuWnd() const
{
    return SERVICE(pfnActivePopupMenuWnd) ? SERVICE(pfnActivePopupMenuWnd)() : nullptr;
}

// Climbs with GetParent, which yields the owner for a popup window, so popups owned from within
// the menu count as well as its child windows.
BOOL CZaraGlobalUtils::IsInActivePopupMenu(CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd() || !SERVICE(pfnActivePopupMenuWnd))
        return FALSE;
    HWND hwndMenu = SERVICE(pfnActivePopupMenuWnd)();
    if (!hwndMenu)
        return FALSE;
    // Only what the menu holds counts, not the menu window itself.
    for (HWND h = ::GetParent(pWnd->GetSafeHwnd()); h; h = ::GetParent(h))
        if (h == hwndMenu)
            return TRUE;
    return FALSE;
}

// Sends the wheel to the window under the cursor instead of the focused one; TRUE means the
// message was delivered. Only windows with a permanent CWnd are considered, and over anything else
// the result is FALSE even if a list is open.
BOOL CZaraGlobalUtils::ProcessMouseWheel(WPARAM wParam, LPARAM lParam)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    CWnd* pWnd = CWnd::FromHandlePermanent(::WindowFromPoint(pt));
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;

    // An open combo box or calendar drop-down with the focus takes the wheel first, so that its
    // list scrolls while the cursor is elsewhere.
    if (HWND hwndFocus = ::GetFocus()) {
        TCHAR szClass[64] = {};
        ::GetClassName(hwndFocus, szClass, 64);
        const BOOL bCombo = ::lstrcmpi(szClass, L"COMBOBOX") == 0 ||
                            ::lstrcmpi(szClass, L"ComboBoxEx32") == 0;
        if (!bCombo) {
            CWnd* pFocus = CWnd::FromHandlePermanent(hwndFocus);
            if (pFocus && SERVICE(pfnIsCalendarDroppedDown) &&
                SERVICE(pfnIsCalendarDroppedDown)(pFocus)) {
                pFocus->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
                return TRUE;
            }
        } else if (::SendMessage(hwndFocus, CB_GETDROPPEDSTATE, 0, 0)) {
            ::SendMessage(hwndFocus, WM_MOUSEWHEEL, wParam, lParam);
            return TRUE;
        }
    }
    // Children of a ribbon bar are left to the caller's normal handling.
    if (global_utils_impl::IsKindOf(pWnd->GetParent(), "CZaraRibbonBar"))
        return FALSE;
    pWnd->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
    return TRUE;
}

// Reports a click through WM_NOTIFY with the NM_RELEASEDCAPTURE code. The header can live on the
// stack because SendMessage returns only after the parent has handled it.
void CZaraGlobalUtils::NotifyParentClick(CWnd* pControl)
{
    if (!pControl || !pControl->GetSafeHwnd())
        return;
    CWnd* pParent = pControl->GetParent();
    if (!pParent)
        return;
    NMHDR nmhdr = {};
    nmhdr.hwndFrom = pControl->GetSafeHwnd();
    nmhdr.idFrom = pControl->GetDlgCtrlID();
    nmhdr.code = NM_RELEASEDCAPTURE;
    pParent->SendMessage(WM_NOTIFY, (WPARAM)nmhdr.idFrom, (LPARAM)&nmhdr);
}

CRuntimeClass* CZaraGlobalUtils::RuntimeClassFromName(LPCTSTR lpszClassName)
{
    return lpszClassName ? CRuntimeClass::FromName(lpszClassName) : nullptr;
}

// ---------------------------------------------------------------------------
// Icons, fonts and frames

HICON CZaraGlobalUtils::GetWndIcon(CWnd* pWnd, BOOL* pbDestroyIcon, BOOL bNoDefault)
{
    // Cleared first so that every early return tells the caller to destroy nothing. It becomes
    // TRUE only for the icon built below; the others belong to the window, its class or the global
    // data and must be left alone.
    if (pbDestroyIcon)
        *pbDestroyIcon = FALSE;
    if (!pWnd || !pWnd->GetSafeHwnd())
        return nullptr;
    HWND hwnd = pWnd->GetSafeHwnd();
    HICON hIcon = (HICON)::SendMessage(hwnd, WM_GETICON, ICON_SMALL, 0);
    if (!hIcon) {
        // With no small icon of its own, the window's big one is scaled down through an image list
        // of small-icon size. ImageList_GetIcon creates a new icon, so the list can go while the
        // icon stays with the caller.
        HICON hBig = (HICON)::SendMessage(hwnd, WM_GETICON, ICON_BIG, 0);
        if (hBig) {
            const int cx = ::GetSystemMetrics(SM_CXSMICON);
            const int cy = ::GetSystemMetrics(SM_CYSMICON);
            HIMAGELIST hList = ::ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 0, 1);
            if (hList) {
                ::ImageList_ReplaceIcon(hList, -1, hBig);
                if (::ImageList_GetImageCount(hList) == 1) {
                    hIcon = ::ImageList_GetIcon(hList, 0, ILD_NORMAL);
                    if (hIcon && pbDestroyIcon)
                        *pbDestroyIcon = TRUE;
                }
                ::ImageList_Destroy(hList);
            }
        }
    }
    if (!hIcon)
        hIcon = (HICON)::GetClassLongPtr(hwnd, GCLP_HICONSM);
    if (!hIcon)
        hIcon = (HICON)::GetClassLongPtr(hwnd, GCLP_HICON);
    // Dialogs and property sheets never get the application icon, so null is a normal result for
    // them.
    if (!hIcon && !bNoDefault && !pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) &&
        !global_utils_impl::IsKindOf(pWnd, "CPropertySheet")) {
        hIcon = g_globalData.m_hiconApplication;
        if (pbDestroyIcon)
            *pbDestroyIcon = FALSE;
    }
    return hIcon;
}

// Builds a grey copy and leaves hIcon as it was. The result is null if any stage fails.
HICON CZaraGlobalUtils::CreateImagesFromIcon(HICON hIcon)
{
    if (!hIcon)
        return nullptr;
    HBITMAP hbmp = zara::CreateAlphaBitmapFromIcon(hIcon);
    if (!hbmp)
        return nullptr;
    BITMAP bm = {};
    ::GetObject(hbmp, sizeof(bm), &bm);
    CZaraToolBarImages images;
    // The image size equals the whole bitmap, so it is added as a single image and index 0 is the
    // icon.
    images.SetImageSize(CSize(bm.bmWidth, std::abs(bm.bmHeight)));
    HICON hGray = nullptr;
    if (images.AddImage(hbmp) >= 0) {
        images.GrayImages(1.0);
        hGray = images.ExtractIcon(0);
    }
    ::DeleteObject(hbmp);
    return hGray;
}

CSize CZaraGlobalUtils::GetIconSize(HICON hIcon)
{
    if (!hIcon)
        return CSize(0, 0);
    // GetIconInfo creates new bitmaps for the caller, so both are deleted below whichever of them
    // gave the size. A monochrome icon has only a mask of double height: 32 by 64 means a 32 by 32
    // icon.
    ICONINFO ii = {};
    if (!::GetIconInfo(hIcon, &ii))
        return CSize(0, 0);
    CSize size(0, 0);
    BITMAP bm = {};
    if (ii.hbmColor && ::GetObject(ii.hbmColor, sizeof(bm), &bm))
        size = CSize(bm.bmWidth, bm.bmHeight);
    else if (ii.hbmMask && ::GetObject(ii.hbmMask, sizeof(bm), &bm))
        size = CSize(bm.bmWidth, bm.bmHeight / 2);  // a monochrome icon: mask over image
    if (ii.hbmColor)
        ::DeleteObject(ii.hbmColor);
    if (ii.hbmMask)
        ::DeleteObject(ii.hbmMask);
    return size;
}

// Fetches a control's own font, but only if its parent, or with bTwoLevels its grandparent, is one
// of the listed dialog-like classes. TRUE means hFont was newly filled in.
BOOL CZaraGlobalUtils::GetWndFont(HWND hWnd, HFONT& hFont, BOOL bTwoLevels)
{
    if (!g_globalData.m_bUseWindowFonts)
        return FALSE;
    // A font that is still alive is kept and the answer is FALSE. A stale handle fails the type
    // test and is replaced.
    if (hFont && ::GetObjectType(hFont) == OBJ_FONT)
        return FALSE;
    hFont = nullptr;
    if (!hWnd || !::IsWindow(hWnd))
        return FALSE;

    static const LPCSTR s_classes[] = {"CZaraDialog", "CZaraPropertyPage", "CZaraPropertySheet",
                                       "CZaraFormView", "CZaraDialogBar"};
    BOOL bFound = FALSE;
    HWND hParent = hWnd;
    for (int nLevel = 0; nLevel < (bTwoLevels ? 2 : 1) && !bFound; ++nLevel) {
        hParent = ::GetParent(hParent);
        if (!hParent)
            return FALSE;
        CWnd* pParent = CWnd::FromHandlePermanent(hParent);
        for (LPCSTR lpszClass : s_classes)
            if (global_utils_impl::IsKindOf(pParent, lpszClass))
                bFound = TRUE;
    }
    if (!bFound)
        return FALSE;
    // hFont was set to null above, so the result is TRUE exactly when the control reports a font;
    // a control using the system font answers null.
    HFONT hPrev = hFont;
    hFont = (HFONT)::SendMessage(hWnd, WM_GETFONT, 0, 0);
    return hFont != hPrev;
}

// The shadow bit belongs to the window class, so the change reaches all windows of that class, not
// just pWnd.
void CZaraGlobalUtils::SetClassShadow(CWnd* pWnd, BOOL bOn)
{
    if (!g_globalData.m_bIsVistaOrLater || !pWnd || !pWnd->GetSafeHwnd())
        return;
    HWND hwnd = pWnd->GetSafeHwnd();
    const DWORD dwStyle = (DWORD)::GetClassLongPtr(hwnd, GCL_STYLE);
    const DWORD dwNew = bOn ? (dwStyle | CS_DROPSHADOW) : (dwStyle & ~CS_DROPSHADOW);
    if (dwNew == dwStyle)
        return;
    ::SetClassLongPtr(hwnd, GCL_STYLE, dwNew);
    if (!::IsWindowVisible(hwnd))
        return;
    // The window is hidden and shown again so that the new class style takes effect on it. Its
    // maximised or minimised state is read beforehand, since a plain SW_SHOW would not express it.
    const int nShow = ::IsZoomed(hwnd) ? SW_SHOWMAXIMIZED : (::IsIconic(hwnd) ? SW_SHOWMINIMIZED : SW_SHOW);
    ::ShowWindow(hwnd, SW_HIDE);
    ::ShowWindow(hwnd, nShow);
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (global_utils_impl::IsMainWnd(pWnd))
        ::BringWindowToTop(hwnd);
}

// Adjusts the style before measuring. A dialog that started with a caption is measured as if it
// still had one, and an MDI child loses WS_CHILD so that it gets the full sizing frame.
CSize CZaraGlobalUtils::CalcNcSize(CWnd* pWnd)
{
    if (!pWnd || !::IsWindow(pWnd->GetSafeHwnd()))
        return CSize(0, 0);
    DWORD dwStyle = pWnd->GetStyle();
    if ((global_utils_impl::IsKindOf(pWnd, "CZaraDialog") ||
         global_utils_impl::IsKindOf(pWnd, "CZaraPropertySheet")) &&
        SERVICE(pfnHadCaptionAtInit) && SERVICE(pfnHadCaptionAtInit)(pWnd))
        dwStyle |= WS_CAPTION;
    if (global_utils_impl::IsKindOf(pWnd, "CZaraMDIChildWnd"))
        dwStyle &= ~WS_CHILD;
    return CalcBorderSizeFromStyle(dwStyle);
}

// Gives the border thickness per side; the caption height is not included. WS_CAPTION covers two
// bits, WS_BORDER and WS_DLGFRAME, and either one sets bCaption.
CSize CZaraGlobalUtils::CalcBorderSizeFromStyle(DWORD dwStyle)
{
    const BOOL bCaption = (dwStyle & WS_CAPTION) != 0;
    const BOOL bMinimized = (dwStyle & WS_MINIMIZE) != 0;
    CSize size(0, 0);
    if (dwStyle & WS_THICKFRAME) {
        if ((dwStyle & WS_CHILD) || bMinimized)
            return CSize(::GetSystemMetrics(SM_CXDLGFRAME), ::GetSystemMetrics(SM_CYDLGFRAME));
        // With a frame of 4, a border of 1 and a padding of 4, a captioned window gets 4 + 4 = 8
        // and one without a caption 4 - 1 + 4 = 7. A zero in either direction gets no padding.
        size = CSize(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
        if (!bCaption)
            size -= CSize(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));
        if (size.cx != 0 && size.cy != 0) {
            const int nPadded = ::GetSystemMetrics(SM_CXPADDEDBORDER);
            size += CSize(nPadded, nPadded);
        }
        return size;
    }
    if (bCaption || (dwStyle & (WS_BORDER | DS_MODALFRAME))) {
        size = CSize(::GetSystemMetrics(SM_CXDLGFRAME), ::GetSystemMetrics(SM_CYDLGFRAME));
        // Outside classic mode a captioned fixed window gets the border and padding added too: a
        // dialog frame of 3 becomes 3 + 1 + 4 = 8, as wide as the sizing frame in the example
        // above.
        if (!IsClassicNcBorder() && bCaption && !bMinimized) {
            const int nPadded = ::GetSystemMetrics(SM_CXPADDEDBORDER);
            size += CSize(::GetSystemMetrics(SM_CXBORDER) + nPadded,
                          ::GetSystemMetrics(SM_CYBORDER) + nPadded);
        }
    }
    return size;
}

// Starts with the system metrics and replaces them with the real button rectangle when the window
// reports one.
CSize CZaraGlobalUtils::GetSystemCaptionButtonSize(CWnd* pWnd, UINT nSysCommand)
{
    NONCLIENTMETRICS ncm;
    g_globalData.GetNonClientMetrics(&ncm);
    CSize size(ncm.iCaptionWidth, ncm.iCaptionHeight);
    if (g_globalData.m_bIsVistaOrLater && pWnd && pWnd->GetSafeHwnd()) {
        TITLEBARINFOEX info = {};
        info.cbSize = sizeof(info);
        pWnd->SendMessage(WM_GETTITLEBARINFOEX, 0, (LPARAM)&info);
        // The indexes follow TITLEBARINFOEX: 2 is minimise, 3 maximise and 5 close, so any other
        // command gets the close button's size.
        const int nButton = nSysCommand == SC_MINIMIZE ? 2 : (nSysCommand == SC_MAXIMIZE ? 3 : 5);
        // Stays empty when the window does not answer or lacks the button, since info was zeroed;
        // the metrics then stand.
        const CRect rect(info.rgrect[nButton]);
        if (!rect.IsRectEmpty())
            size = rect.Size();
    }
    return size;
}

// Draws a window, by default the main one, into a new 32-bit bitmap. The old content of bitmap
// goes first, so it is lost even on failure; on success bitmap owns the new handle.
BOOL CZaraGlobalUtils::CreateWndSnapshot(CBitmap& bitmap, CWnd* pWnd)
{
    bitmap.DeleteObject();
    if (!pWnd)
        pWnd = AfxGetApp() ? AfxGetMainWnd() : nullptr;
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    HWND hwnd = pWnd->GetSafeHwnd();

    CRect rectWnd, rectClient;
    ::GetWindowRect(hwnd, rectWnd);
    ::GetClientRect(hwnd, rectClient);
    ::ClientToScreen(hwnd, (POINT*)&rectClient.left);
    ::ClientToScreen(hwnd, (POINT*)&rectClient.right);
    // Puts the client area into window coordinates. It must come before the next line, which moves
    // rectWnd itself to the origin.
    rectClient.OffsetRect(-rectWnd.left, -rectWnd.top);
    rectWnd.OffsetRect(-rectWnd.left, -rectWnd.top);

    const BOOL bChild = (::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0;
    const BOOL bFixUp = !bChild && g_globalData.m_bIsWin8OrLater;

    HDC hdcScreen = ::GetDC(nullptr);
    CDC dcMem;
    const BOOL bDC = dcMem.Attach(::CreateCompatibleDC(hdcScreen));
    ::ReleaseDC(nullptr, hdcScreen);
    if (!bDC)
        return FALSE;
    void* pBits = nullptr;
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(rectWnd.Size(), &pBits);
    if (!hbmp || !pBits) {
        if (hbmp)
            ::DeleteObject(hbmp);
        return FALSE;
    }
    HGDIOBJ hOld = dcMem.SelectObject(hbmp);
    if (!hOld) {
        bitmap.Attach(hbmp);
        return FALSE;
    }
    dcMem.FillRect(rectWnd, &g_globalData.m_brWindow);

    BOOL bPrinted = FALSE;
    // Child windows, and top-level ones for which PrintWindow fails, draw themselves through
    // WM_PRINT instead.
    if (!bChild)
        bPrinted = g_globalData.PrintWindow(hwnd, dcMem.GetSafeHdc(), 2);
    if (!bPrinted)
        ::SendMessage(hwnd, WM_PRINT, (WPARAM)dcMem.GetSafeHdc(),
                      PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    ::GdiFlush();

    // GDI batches its drawing, so the flush above has to come before the pixels are touched
    // directly.
    const int cx = rectWnd.Width();
    const int cy = rectWnd.Height();
    DWORD* p = static_cast<DWORD*>(pBits);
    for (int row = 0; row < cy; ++row) {
        // With a height of 100, memory row 0 is y = 99. The real y is needed to tell frame pixels
        // from client pixels.
        const int y = cy - 1 - row;  // row 0 of memory is the bottom row
        for (int x = 0; x < cx; ++x, ++p) {
            // Opaque black outside the client area turns white after a successful PrintWindow on a
            // top-level window from Windows 8 on. All other pixels just become opaque, as GDI
            // drawing usually leaves alpha at 0.
            if (bPrinted && bFixUp && !rectClient.PtInRect(CPoint(x, y)) && *p == 0xFF000000)
                *p = 0xFFFFFFFF;
            else
                *p |= 0xFF000000;
        }
    }
    // Taken out of the device context before it is handed over, because a bitmap can be selected
    // into only one at a time.
    dcMem.SelectObject(hOld);
    bitmap.Attach(hbmp);
    return TRUE;
}

// Strips the mnemonic marks but keeps literal ampersands: "Save && E&xit" becomes "Save & Exit"
// with bToSingle and "Save && Exit" without. Nothing changes while m_bRemoveAmpersands is off.
void CZaraGlobalUtils::FixMenuAmpersands(CString& strText, BOOL bToSingle)
{
    if (!m_bRemoveAmpersands)
        return;
    // Doubled ampersands hide behind a marker of control characters; otherwise Remove would delete
    // them along with the single ones.
    const CString strMarker(L"\x01\x01");
    strText.Replace(L"&&", strMarker);
    strText.Remove(L'&');
    strText.Replace(strMarker, bToSingle ? L"&" : L"&&");
}

// ---------------------------------------------------------------------------
// Conversions

namespace global_utils_impl {

// Always clears varSrc, even when the conversion fails, so callers give it up here. They clear
// varDst only after success.
BOOL ChangeType(VARIANT& varSrc, VARTYPE vtTarget, VARIANT& varDst)
{
    ::VariantInit(&varDst);
    const BOOL bOk = SUCCEEDED(::VariantChangeType(&varDst, &varSrc, 0, vtTarget));
    ::VariantClear(&varSrc);
    return bOk;
}

// Null and empty text both convert as zero instead of failing. The string allocated here is freed
// by ChangeType.
BOOL FromText(LPCTSTR lpszText, VARTYPE vtTarget, VARIANT& varDst)
{
    VARIANT varSrc;
    ::VariantInit(&varSrc);
    varSrc.vt = VT_BSTR;
    varSrc.bstrVal = ::SysAllocString((lpszText && *lpszText) ? lpszText : L"0");
    return ChangeType(varSrc, vtTarget, varDst);
}

BOOL ToText(VARIANT& varSrc, CString& str)
{
    VARIANT varDst;
    if (!ChangeType(varSrc, VT_BSTR, varDst))
        return FALSE;
    // The length comes from the BSTR itself, and SysStringLen gives 0 for a null one, so that case
    // yields an empty text.
    str = CString(varDst.bstrVal, (int)::SysStringLen(varDst.bstrVal));
    ::VariantClear(&varDst);
    return TRUE;
}

}  // namespace global_utils_impl

// A CURRENCY is an integer counting ten-thousandths, so a stored 12500 stands for 1.25.
BOOL CZaraGlobalUtils::StringFromCurrency(CString& str, const CURRENCY& cy)
{
    VARIANT varSrc;
    ::VariantInit(&varSrc);
    varSrc.vt = VT_CY;
    varSrc.cyVal = cy;
    return global_utils_impl::ToText(varSrc, str);
}

// On failure cy keeps its old value, so callers can preset a default.
BOOL CZaraGlobalUtils::CurrencyFromString(CURRENCY& cy, LPCTSTR lpszText)
{
    VARIANT varDst;
    if (!global_utils_impl::FromText(lpszText, VT_CY, varDst))
        return FALSE;
    cy = varDst.cyVal;
    ::VariantClear(&varDst);
    return TRUE;
}

BOOL CZaraGlobalUtils::StringFromDecimal(CString& str, const DECIMAL& dec)
{
    VARIANT varSrc;
    ::VariantInit(&varSrc);
    varSrc.decVal = dec;
    varSrc.vt = VT_DECIMAL;  // after the value: the DECIMAL overlays the type field
    return global_utils_impl::ToText(varSrc, str);
}

BOOL CZaraGlobalUtils::DecimalFromString(DECIMAL& dec, LPCTSTR lpszText)
{
    VARIANT varDst;
    if (!global_utils_impl::FromText(lpszText, VT_DECIMAL, varDst))
        return FALSE;
    dec = varDst.decVal;
    // This field shares its bytes with the VARIANT's type, so the copy brings VT_DECIMAL along.
    // Zeroing it gives a plain DECIMAL.
    dec.wReserved = 0;
    ::VariantClear(&varDst);
    return TRUE;
}
