/*
 * Paints a progress bar itself when the visual-manager style is on or a marquee has a style other
 * than 0, and otherwise leaves painting to the common control. PBM_SETMARQUEE drives the motion:
 * for the dots it starts one animation per dot, for the other marquees a timer that advances a
 * step. WM_PAINT and WM_PRINTCLIENT both end in DoPaint, which only reads that state. The last dot
 * to leave posts PBM_SETMARQUEE again, so the dots loop through the message queue until a stop
 * arrives.
 */
#include "CZaraProgressCtrl.h"

#include <algorithm>

#include "CZaraDrawManager.h"
#include "CZaraDrawOnGlass.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"
#include "ZaraLookRibbonTable.h"

IMPLEMENT_DYNAMIC(CZaraProgressCtrl, CProgressCtrl)

namespace {

const double kDotDelayStep = 0.4;
const UINT kBandDefaultMs = 30;

int DotSize() { return DpiScaleValue(5); }

}  // namespace

BEGIN_MESSAGE_MAP(CZaraProgressCtrl, CProgressCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraProgressCtrl::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, &CZaraProgressCtrl::OnSetControlAero)
    ON_MESSAGE(PBM_SETMARQUEE, &CZaraProgressCtrl::OnSetMarquee)
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraProgressCtrl::OnPrintClient)
END_MESSAGE_MAP()

CZaraProgressCtrl::CZaraProgressCtrl()
    : m_bOnGlass(FALSE), m_bVisualManagerStyle(FALSE), m_nMarqueeStyle(0), m_bMarqueeStarted(FALSE),
      m_clrMarquee((COLORREF)-1), m_clrMarquee2((COLORREF)-1), m_nMarqueeStep(0)
{
}

CZaraProgressCtrl::~CZaraProgressCtrl() {}

BOOL CZaraProgressCtrl::IsOwnPainted() const
{
    return m_bVisualManagerStyle || ((GetStyle() & PBS_MARQUEE) != 0 && m_nMarqueeStyle != 0);
}

// ---- messages

BOOL CZaraProgressCtrl::OnEraseBkgnd(CDC* pDC) { return IsOwnPainted() ? TRUE : CProgressCtrl::OnEraseBkgnd(pDC); }

void CZaraProgressCtrl::OnPaint()
{
    // Tested before a CPaintDC exists: BeginPaint would validate the update region and leave the
    // common control nothing to paint.
    if (!IsOwnPainted()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CZaraMemDC memDC(dc, this);
    DoPaint(&memDC.GetDC());
}

LRESULT CZaraProgressCtrl::OnPrintClient(WPARAM wp, LPARAM lp)
{
    if (!IsOwnPainted())
        return Default();
    if ((lp & PRF_CLIENT) == 0)
        return 0;
    CRect rect;
    GetClientRect(rect);
    CZaraMemDC memDC(*CDC::FromHandle((HDC)wp), rect);
    DoPaint(&memDC.GetDC());
    return 0;
}

void CZaraProgressCtrl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
    // No border or other non-client area, whatever the styles.
}

// Nothing is left to draw here, since OnNcCalcSize makes the whole window client area.
void CZaraProgressCtrl::OnNcPaint() {}

void CZaraProgressCtrl::OnTimer(UINT_PTR nIDEvent)
{
    CProgressCtrl::OnTimer(nIDEvent);
    if (nIDEvent == TIMER_BAND) {
        // At step 100 the band has fully left the bar and at step 0 it has not yet entered, so the
        // jump back does not show.
        if (++m_nMarqueeStep > 100)
            m_nMarqueeStep = 0;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void CZaraProgressCtrl::OnDestroy()
{
    // The dots redraw through this window, so they are stopped while its handle still exists.
    for (CZaraProgressMarqueeObject& dot : m_Dots) {
        dot.StopAnimation(FALSE);
        dot.ReleaseAnimationObjects();
    }
    CProgressCtrl::OnDestroy();
}

LRESULT CZaraProgressCtrl::OnSetControlVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    return 0;
}

LRESULT CZaraProgressCtrl::OnSetControlAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    return 0;
}

void CZaraProgressCtrl::PostNextCycle()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Posted, not called directly: for a dot with no way to go the finish callback runs inside
    // OnSetMarquee itself, and a direct call would then recurse without end.
    PostMessage(PBM_SETMARQUEE, 1, 0);
    m_bCyclePosted = TRUE;
}

LRESULT CZaraProgressCtrl::OnSetMarquee(WPARAM wp, LPARAM lp)
{
    // A next cycle the last dot asked for and a stop that came after it: the
    // stop holds, so that cycle is taken out of the queue (it stands ahead of
    // anything posted since). Starts and stops of the owner are all taken.
    if (wp == 0 && m_bCyclePosted) {
        MSG msg;
        ::PeekMessageW(&msg, GetSafeHwnd(), PBM_SETMARQUEE, PBM_SETMARQUEE, PM_REMOVE);
    }
    m_bCyclePosted = FALSE;
    m_bMarqueeStarted = (BOOL)wp;
    if (m_nMarqueeStyle == 1) {
        CRect rect;
        GetClientRect(rect);
        const BOOL bVert = (GetStyle() & PBS_VERTICAL) != 0;
        const int nSize = DotSize();
        const int nCentre = bVert ? rect.CenterPoint().y : rect.CenterPoint().x;
        for (int i = 0; i < 5; i++) {
            CZaraProgressMarqueeObject& dot = m_Dots[i];
            if (m_bMarqueeStarted) {
                dot.m_pOwner = this;
                dot.m_nIndex = i;
                dot.m_nEndPos = bVert ? rect.bottom : rect.right;
                const int nStart = (bVert ? rect.top : rect.left) - nSize / 2;
                // With 5-pixel dots on a bar 200 wide the centre is 100, so dots 0 to 4 rest at
                // 120, 110, 100, 90 and 80: the first goes farthest, and no later dot has to pass
                // it on the way in.
                const int nRest = nCentre - (i - 2) * 2 * nSize;
                // The dots set off one after another.
                dot.Arrive(nStart, nRest, i * kDotDelayStep);
            } else {
                dot.StopAnimation(FALSE);
                // -1 hides the dot, as DoPaint skips positions of 0 or less.
                dot.m_nPos = -1;
            }
        }
    } else if (m_nMarqueeStyle == 0 || m_nMarqueeStyle == 2) {
        if (m_bMarqueeStarted)
            SetTimer(TIMER_BAND, lp != 0 ? (UINT)lp : kBandDefaultMs, nullptr);
        else
            KillTimer(TIMER_BAND);
    }
    if (!m_bMarqueeStarted)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return Default();
}

// ---- painting

CRect CZaraProgressCtrl::CalcProgressRect(const CRect& rectBar, int nMin, int nMax, int nPos, BOOL bVert,
                                          BOOL bInfinite)
{
    CRect rect(0, 0, 0, 0);
    if (nMin >= nMax || rectBar.IsRectEmpty())
        return rect;
    nPos = std::min(std::max(nPos, nMin), nMax);
    // In doubles: a range as wide as the int type would overflow.
    const double dblRatio = ((double)nPos - nMin) / ((double)nMax - nMin);
    const int nLength = bVert ? rectBar.Height() : rectBar.Width();
    const int nThickness = bVert ? rectBar.Width() : rectBar.Height();
    rect = rectBar;
    if (!bInfinite) {
        // Rounded to the nearest pixel: position 2 in 0..3 on a length of 100 gives 66.7 and fills
        // 67.
        const int nFilled = (int)(nLength * dblRatio + 0.5);
        if (bVert)
            rect.top = rect.bottom - nFilled;
        else
            rect.right = rect.left + nFilled;
        return rect;
    }
    const int nSegment = std::min(3 * nThickness, nLength / 6);
    // The travel is one segment longer than the bar, so the segment slides in and out completely.
    // On a bar of 200 by 20 the segment is 33: the offset is -33 at the start, 83 halfway and 200
    // at the end.
    const int nOffset = (int)((nLength + nSegment) * dblRatio) - nSegment;
    if (bVert) {
        rect.bottom = rectBar.bottom - nOffset;
        rect.top = rect.bottom - nSegment;
    } else {
        rect.left = rectBar.left + nOffset;
        rect.right = rect.left + nSegment;
    }
    rect.IntersectRect(rect, rectBar);
    return rect;
}

void CZaraProgressCtrl::DrawBand(CDC* pDC, const CRect& rect)
{
    if (!m_bMarqueeStarted)
        return;
    COLORREF clr1 = m_clrMarquee;
    if (clr1 == (COLORREF)-1)
        clr1 = m_bVisualManagerStyle ? CZaraVisualManager::GetInstance()->GetProgressMarqueeColor(this) : RGB(0, 128, 0);
    // The second colour must stand out from the first, so a light one is darkened and a dark one
    // gets a very light variant.
    COLORREF clr2 = m_clrMarquee2;
    if (clr2 == (COLORREF)-1)
        clr2 = CZaraDrawManager::IsLightColor(clr1) ? CZaraDrawManager::DarkenColor(clr1, 0.5, FALSE)
                                                    : CZaraDrawManager::ColorWithLightness(clr1, 0.97);
    CZaraDrawManager dm(*pDC);
    dm.DrawRect(rect, clr1, (COLORREF)-1);
    const BOOL bVert = (GetStyle() & PBS_VERTICAL) != 0;
    CRect rectBand = rect;
    if (bVert) {
        const int h = rect.Height();
        // The vertical band rises: it starts just below the bar and ends just above it.
        rectBand.bottom = rect.bottom + h - h * 2 * m_nMarqueeStep / 100;
        rectBand.top = rectBand.bottom - h;
        dm.FillTwoPartGradient(rectBand, clr2, clr1, clr1, clr2, bVert, 50);
    } else {
        const int w = rect.Width();
        // The band is as wide as the bar and moves two widths. For a width of 200 its left edge is
        // -200 at step 0, 0 at step 50 and 200 at step 100.
        rectBand.left = rect.left + w * 2 * m_nMarqueeStep / 100 - w;
        rectBand.right = rectBand.left + w;
        dm.FillTwoPartGradient(rectBand, clr1, clr2, clr2, clr1, bVert, 50);
    }
}

void CZaraProgressCtrl::DoPaint(CDC* pDC)
{
    // The background comes first because OnEraseBkgnd draws nothing for a bar that paints itself.
    if (!CZaraVisualManager::GetInstance()->OnFillParentBackground(this, pDC))
        g_globalData.DrawParentBackground(this, pDC);
    CRect rect;
    GetClientRect(rect);
    const DWORD dwStyle = GetStyle();
    const BOOL bMarquee = (dwStyle & PBS_MARQUEE) != 0;
    const BOOL bVert = (dwStyle & PBS_VERTICAL) != 0;
    // A marquee has no real position, so its step stands in as a position in 0..100.
    int nMin = 0;
    int nMax = 100;
    int nPos = m_nMarqueeStep;
    if (!bMarquee) {
        GetRange(nMin, nMax);
        nPos = GetPos();
    }
    CZaraDrawOnGlass onGlass(m_bOnGlass);

    if (bMarquee && m_nMarqueeStyle == 1) {
        const int nSize = DotSize();
        for (const CZaraProgressMarqueeObject& dot : m_Dots) {
            if (dot.m_nPos <= 0)
                continue;
            CRect rectDot;
            // Dot positions count from the bottom: with a height of 200 and 5-pixel dots, position
            // 120 puts the top at 75.
            if (bVert)
                rectDot = CRect(CPoint(rect.CenterPoint().x - nSize / 2, rect.bottom - dot.m_nPos - nSize), CSize(nSize, nSize));
            else
                rectDot = CRect(CPoint(dot.m_nPos, rect.CenterPoint().y - nSize / 2), CSize(nSize, nSize));
            rectDot.DeflateRect(1, 1);
            CZaraVisualManager::GetInstance()->OnDrawProgressBarChunk(pDC, this, rectDot, dot.m_nIndex);
        }
        return;
    }
    const BOOL bHighContrast = g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast;
    // Under high contrast the band gives way to the look's own bar, with the step as its position.
    if (bMarquee && m_nMarqueeStyle == 2 && !bHighContrast) {
        DrawBand(pDC, rect);
        return;
    }
    // The ribbon's progress bar lives in a library above this one: the look
    // gets the filled part it would compute, and reads the bar's
    // orientation, range and position from the state handed over here.
    const CRect rectChunk = CalcProgressRect(rect, nMin, nMax, nPos, bVert, bMarquee);
    // A named object, so the state stays in place until the call below has returned.
    const zara::ScopedProgressBarState state(bVert, nMin, nMax, nPos);
    CZaraVisualManager::GetInstance()->OnDrawRibbonProgressBar(pDC, nullptr, rect, rectChunk, bMarquee);
}
