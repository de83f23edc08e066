/*
 * Runs a page change as a moving number: pages are printed into snapshots, a start and end value
 * are chosen for the effect, and the inherited animation moves m_nCurrentValue between them. A new
 * value repaints the host, whose paint code calls DrawPageTransition to turn it into positions or
 * opacities. A non-empty m_rectPage is what marks a transition as running, so Clear ends that
 * state.
 */
#include "CZaraPageTransitionManager.h"

#include <algorithm>
#include <cstdlib>

#include "CZaraDrawManager.h"

CZaraPageTransitionManager::CZaraPageTransitionManager()
    : m_nEffect(PageTransitionNone), m_nDuration(300), m_nAnimationType(0), m_clrBackground((COLORREF)-1),
      m_rectPage{0, 0, 0, 0}, m_nCurrentValue(0), m_nExtent(0), m_nFromSnapshot(0), m_nToSnapshot(0),
      m_hwndHost(nullptr)
{
}

CZaraPageTransitionManager::~CZaraPageTransitionManager()
{
    // Only this class's own hook is reached from here.
    StopAnimation(TRUE);
    Clear();
}

// Emptying m_rectPage turns IsRunning false, after which DrawPageTransition returns at once. The
// host handle and the effect settings are kept.
void CZaraPageTransitionManager::Clear()
{
    m_nCurrentValue = 0;
    m_nExtent = 0;
    ::SetRectEmpty(&m_rectPage);
    m_Snapshots.Clear();
}

BOOL CZaraPageTransitionManager::StartPageTransition(HWND hwndHost, HWND hwndPageFrom, HWND hwndPageTo,
                                                     BOOL bReverse, const CSize* pOffset, const CSize* pMaxSize)
{
    CArray<HWND, HWND> arPages;
    // Puts the pair in ascending page order, as the array overload expects: going back from page 5
    // to page 4 gives {4, 5} with bReverse set.
    arPages.Add(bReverse ? hwndPageTo : hwndPageFrom);
    arPages.Add(bReverse ? hwndPageFrom : hwndPageTo);
    return StartPageTransition(hwndHost, arPages, bReverse, pOffset, pMaxSize);
}

// Decides which pages get a snapshot. With four pages going forward, the slide-all effects take 0
// to 3, slide-fade takes just the destination 3 (0 when reversed), and the others take 0 and 3, so
// the pages between are skipped.
BOOL CZaraPageTransitionManager::CapturesPage(int nIndex, int nCount, BOOL bReverse) const
{
    switch (m_nEffect) {
    case PageTransitionSlideAll:
    case PageTransitionSlideVerticalAll:
        return TRUE;
    case PageTransitionSlideFade:
        return nIndex == (bReverse ? 0 : nCount - 1);
    default:
        return nIndex == 0 || nIndex == nCount - 1;
    }
}

BOOL CZaraPageTransitionManager::StartPageTransition(HWND hwndHost, const CArray<HWND, HWND>& arPages,
                                                     BOOL bReverse, const CSize* pOffset, const CSize* pMaxSize)
{
    StopPageTransition(FALSE);
    const int nCount = (int)arPages.GetSize();
    if (hwndHost == nullptr || nCount < 2 || m_nDuration <= 0 || m_nEffect == PageTransitionNone)
        return FALSE;
    m_hwndHost = hwndHost;

    CRect rectPage;
    ::GetWindowRect(arPages[0], rectPage);
    if (pMaxSize != nullptr && pMaxSize->cx != 0)
        rectPage.right = rectPage.left + pMaxSize->cx;
    if (pMaxSize != nullptr && pMaxSize->cy != 0)
        rectPage.bottom = rectPage.top + pMaxSize->cy;
    const BOOL bRTL = (::GetWindowLongW(hwndHost, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    CSize sizeOffset = pOffset != nullptr ? *pOffset : CSize(0, 0);
    if (bRTL)
        sizeOffset.cx = 0;
    const CSize sizeSnapshot(rectPage.Width() - sizeOffset.cx, rectPage.Height() - sizeOffset.cy);
    ::MapWindowPoints(nullptr, hwndHost, (LPPOINT)&rectPage, 2);
    // A mirrored host can give left and right swapped; left that way, the rectangle would count as
    // empty and IsRunning would say false.
    if (bRTL)
        rectPage.NormalizeRect();
    m_rectPage = rectPage;
    m_Snapshots.SetImageSize(sizeSnapshot);

    ::SendMessageW(hwndHost, WM_SETREDRAW, FALSE, 0);
    // These index the snapshot list, not arPages: for fade and pop the first and last page are
    // stored as 0 and 1, however many pages lie between.
    m_nFromSnapshot = bReverse ? 1 : 0;
    m_nToSnapshot = bReverse ? 0 : 1;

    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(sizeSnapshot);
    if (hbmp == nullptr) {
        StopPageTransition(TRUE);
        return FALSE;
    }
    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdcMem = ::CreateCompatibleDC(hdcScreen);
    ::ReleaseDC(nullptr, hdcScreen);
    for (int i = 0; i < nCount; i++) {
        if (!CapturesPage(i, nCount, bReverse))
            continue;
        HGDIOBJ hOld = ::SelectObject(hdcMem, hbmp);
        if (m_clrBackground != (COLORREF)-1) {
            ::SetBkColor(hdcMem, m_clrBackground);
            const RECT rectFill = {0, 0, sizeSnapshot.cx, sizeSnapshot.cy};
            ::ExtTextOutW(hdcMem, 0, 0, ETO_OPAQUE, &rectFill, nullptr, 0, nullptr);
        }
        ::SendMessageW(arPages[i], WM_PRINT, (WPARAM)hdcMem,
                       PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        ::SelectObject(hdcMem, hOld);
        // By now the bitmap is selected out of hdcMem; GDI does not let a bitmap be selected into
        // two DCs at once.
        m_Snapshots.AddImage(hbmp, TRUE);
    }
    ::DeleteDC(hdcMem);
    if (bRTL)
        m_Snapshots.MirrorAll();
    ::DeleteObject(hbmp);

    ::ShowWindow(arPages[0], SW_HIDE);
    ::SendMessageW(hwndHost, WM_SETREDRAW, TRUE, 0);
    return StartPageTransition(bReverse);
}

// Picks the value range for the effect and starts the animation. For slide-all over three 400-wide
// snapshots the extent is 800, run from 0 to 800 forward and from 800 to 0 in reverse.
BOOL CZaraPageTransitionManager::StartPageTransition(BOOL bReverse)
{
    const CSize sizeSnapshot = m_Snapshots.GetImageSize();
    const int nSnapshots = m_Snapshots.GetCount();
    const CRect rectPage(m_rectPage);
    int nStart = 0, nEnd = 0;
    switch (m_nEffect) {
    case PageTransitionFade:
        m_nExtent = 255;
        nEnd = 255;
        break;
    case PageTransitionPop:
        m_nExtent = std::min(rectPage.Width(), rectPage.Height());
        nEnd = m_nExtent;
        break;
    case PageTransitionSlideFade:
        // A 600-wide page starts 60 pixels to the right (value -60) going forward, or to the left
        // in reverse, and ends at 0.
        m_nExtent = rectPage.Width() / 10;
        nStart = bReverse ? m_nExtent : -m_nExtent;
        break;
    case PageTransitionSlideVerticalAll:
    case PageTransitionSlideVertical:
        m_nExtent = sizeSnapshot.cy * (nSnapshots - 1);
        nStart = bReverse ? m_nExtent : 0;
        nEnd = bReverse ? 0 : m_nExtent;
        break;
    default:
        m_nExtent = sizeSnapshot.cx * (nSnapshots - 1);
        nStart = bReverse ? m_nExtent : 0;
        nEnd = bReverse ? 0 : m_nExtent;
        break;
    }
    m_nCurrentValue = nStart;
    // A zero extent, such as that of a slide-fade page narrower than 10, leaves nothing to
    // animate, and the pop effect divides by it. The duration is turned from milliseconds into
    // seconds.
    if (m_nExtent == 0 ||
        !StartAnimation(nStart, nEnd, m_nDuration * 0.001, m_nAnimationType, &m_TransitionParams, 0.0)) {
        StopPageTransition(TRUE);
        return FALSE;
    }
    RepaintHost();
    return TRUE;
}

void CZaraPageTransitionManager::StopPageTransition(BOOL bNotify)
{
    StopAnimation(bNotify);
    Clear();
}

void CZaraPageTransitionManager::RepaintHost()
{
    if (m_hwndHost != nullptr && ::IsWindow(m_hwndHost))
        ::RedrawWindow(m_hwndHost, &m_rectPage, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CZaraPageTransitionManager::OnAnimationValueChanged(double /*dblOldValue*/, double dblNewValue)
{
    m_nCurrentValue = (int)dblNewValue;
    RepaintHost();
}

void CZaraPageTransitionManager::OnAnimationFinished()
{
    // The hook runs before Clear, so an override can still read the page rectangle and the
    // snapshots.
    OnPageTransitionFinished();
    Clear();
}

void CZaraPageTransitionManager::DrawPageTransition(CDC* pDC, BOOL bOffscreen)
{
    if (!IsRunning())
        return;
    const CRect rectPage(m_rectPage);
    // The clip is in device units; an off-screen buffer starts at the page's corner.
    CRect rectClip = rectPage;
    if (bOffscreen)
        rectClip.SetRect(0, 0, rectPage.Width(), rectPage.Height());
    else
        pDC->LPtoDP(rectClip);
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(rectClip);
    pDC->SelectClipRgn(&rgnClip);

    const CRect rectNone(0, 0, 0, 0);
    const CSize sizeSnapshot = m_Snapshots.GetImageSize();
    if (m_nEffect == PageTransitionFade) {
        // Value 64 draws the old page at opacity 191 and the new one at 64.
        const int a = std::max(0, std::min(255, m_nCurrentValue));
        m_Snapshots.DrawAligned(pDC, rectPage, m_nFromSnapshot, 0, 0, rectNone, (BYTE)(255 - a), TRUE);
        m_Snapshots.DrawAligned(pDC, rectPage, m_nToSnapshot, 0, 0, rectNone, (BYTE)a, TRUE);
    } else if (m_nEffect == PageTransitionPop) {
        m_Snapshots.DrawAligned(pDC, rectPage, m_nFromSnapshot, 0, 0, rectNone, 255, TRUE);
        // On a 400 by 300 page the extent is 300, and value 150 gives a 200 by 150 rectangle about
        // the centre.
        const int cx = rectPage.Width() * m_nCurrentValue / m_nExtent;
        const int cy = rectPage.Height() * m_nCurrentValue / m_nExtent;
        const CPoint ptCentre((rectPage.left + rectPage.right) / 2, (rectPage.top + rectPage.bottom) / 2);
        const CRect rectTo(ptCentre.x - cx / 2, ptCentre.y - cy / 2, ptCentre.x - cx / 2 + cx, ptCentre.y - cy / 2 + cy);
        if (cx > 0 && cy > 0)
            m_Snapshots.DrawAligned(pDC, rectTo, m_nToSnapshot, ImageAlignHorzStretch, ImageAlignVertStretch,
                                    rectNone, 255, TRUE);
    } else {
        const BOOL bVertical =
            m_nEffect == PageTransitionSlideVerticalAll || m_nEffect == PageTransitionSlideVertical;
        // With 400-wide snapshots and value 500, snapshot 1 sits at -100 and 2 at 300, while 0 at
        // -500 no longer meets the page and is skipped.
        for (int i = 0; i < m_Snapshots.GetCount(); i++) {
            CRect rectTarget = rectPage;
            if (bVertical)
                rectTarget.OffsetRect(0, i * sizeSnapshot.cy - m_nCurrentValue);
            else
                rectTarget.OffsetRect(i * sizeSnapshot.cx - m_nCurrentValue, 0);
            CRect rectCommon;
            if (!rectCommon.IntersectRect(rectTarget, rectPage))
                continue;
            int nAlpha = 255;
            // Opacity follows the distance left: extent 60 and value -30 give 255 - 127 = 128, and
            // value 0 gives 255.
            if (m_nEffect == PageTransitionSlideFade && m_nExtent != 0)
                nAlpha = std::max(0, std::min(255, 255 - std::abs(m_nCurrentValue * 255 / m_nExtent)));
            ::Sleep(1);
            m_Snapshots.DrawAligned(pDC, rectTarget, i, 0, 0, rectNone, (BYTE)nAlpha, TRUE);
        }
    }
    pDC->SelectClipRgn(nullptr);
}
