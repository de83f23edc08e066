/*
 * Keeps two remembered places for one bar, a docked one and a floating one. StoreDockInfo chooses
 * which to write from where the pane is now: in a mini frame, else with a default slider, else
 * neither. Writing one place leaves the other untouched, so a floating pane still knows where it
 * was docked. Sliders and mini frames are held as window handles and looked up again when needed.
 */
#include "CZaraRecentDockInfo.h"

#include "CZaraControlBar.h"
#include "CZaraDockingControlBar.h"
#include "CZaraSlider.h"
#include "CZaraGlobalData.h"
#include "ZaraDockingMessages.h"

#include <afxext.h>
#include <afxwin.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CZaraRecentDockInfo, CObject)

CZaraRecentDockInfo::CZaraRecentDockInfo(CZaraControlBar* pBar)
    : m_rectRecentFloatingRect(10, 10, 110, 110), m_dwRecentAlignmentToFrame(CBRS_ALIGN_LEFT),
      m_nRecentRowIndex(0), m_pRecentDockBar(nullptr), m_pRecentDockBarRow(nullptr),
      m_hRecentDefaultSlider(nullptr), m_hRecentMiniFrame(nullptr), m_pBar(pBar)
{
}

CZaraRecentDockInfo::~CZaraRecentDockInfo() {}

CRect CZaraRecentDockInfo::HoldToWindowRange(const CRect& rect)
{
    const long long kLow = -0x8000;
    const long long kHigh = 0x7FFF;
    const long long nLeft = std::clamp<long long>(rect.left, kLow, kHigh);
    const long long nTop = std::clamp<long long>(rect.top, kLow, kHigh);
    // The extent is worked out from the original edges, widened before subtracting so that it
    // cannot overflow, and an inverted rectangle gives 0. For example left 40000 and right 40100
    // become left 32767 and width 100, so right is 32867: the far edge may pass 0x7FFF, the corner
    // and extents may not.
    const long long nWidth = std::clamp<long long>(static_cast<long long>(rect.right) - rect.left, 0, kHigh);
    const long long nHeight = std::clamp<long long>(static_cast<long long>(rect.bottom) - rect.top, 0, kHigh);
    return CRect(static_cast<int>(nLeft), static_cast<int>(nTop), static_cast<int>(nLeft + nWidth),
                 static_cast<int>(nTop + nHeight));
}

void CZaraRecentDockInfo::StoreDockInfo(CZaraBarContainer* pRecentContainer, CWnd* pTabbedBar)
{
    if (m_pBar == nullptr)
        return;
    CWnd* pMiniFrame = m_pBar->GetParentMiniFrame();
    if (pMiniFrame != nullptr) {
        // Looked up before the handle is overwritten below, since the old frame has to be told
        // afterwards.
        CWnd* pPrevious = CWnd::FromHandlePermanent(m_hRecentMiniFrame);
        m_hRecentMiniFrame = pMiniFrame->GetSafeHwnd();
        m_recentMiniFrameInfo.StoreDockInfo(pRecentContainer, m_pBar, pTabbedBar);
        // StoreDockInfo has just filled this rectangle in screen coordinates, so the conversion
        // must follow it. The floating rectangle on the next line stays in screen coordinates.
        pMiniFrame->ScreenToClient(m_recentMiniFrameInfo.m_rectDockedRect);
        pMiniFrame->GetWindowRect(m_rectRecentFloatingRect);
        // The frame seen before may have been left empty.
        if (zara::IsKindOfClassName(pPrevious, "CZaraMiniFrameWnd"))
            pPrevious->PostMessage(ZARAMSG_CHECKEMPTYMINIFRAME, 0, 0);
        // Returning here keeps the docked place as it was.
        return;
    }
    // A docked pane (or the tabbed bar holding it) remembers its place in
    // its default slider's group.
    CZaraDockingControlBar* pOwner =
        DYNAMIC_DOWNCAST(CZaraDockingControlBar, pTabbedBar != nullptr ? pTabbedBar : static_cast<CWnd*>(m_pBar));
    if (CZaraSlider* pSlider = pOwner != nullptr ? pOwner->GetDefaultSlider() : nullptr) {
        m_recentSliderInfo.StoreDockInfo(pRecentContainer, m_pBar, pTabbedBar);
        if (CWnd* pSite = m_pBar->GetDockSite())
            pSite->ScreenToClient(m_recentSliderInfo.m_rectDockedRect);
        m_hRecentDefaultSlider = pSlider->GetSafeHwnd();
        m_dwRecentAlignmentToFrame = pSlider->GetCurrentAlignment();
        return;
    }
    // With neither a mini frame nor a default slider there is no tree place to keep. The null
    // container makes the floating place give back both its nodes, while its rectangle and percent
    // are still refreshed.
    m_hRecentMiniFrame = nullptr;
    m_recentMiniFrameInfo.StoreDockInfo(nullptr, m_pBar, nullptr);
}

// The row index, dock bar and row belong to neither half and are copied by the assignment alone.
void CZaraRecentDockInfo::SetInfo(BOOL bForSlider, CZaraRecentDockInfo& srcInfo)
{
    if (bForSlider) {
        m_dwRecentAlignmentToFrame = srcInfo.m_dwRecentAlignmentToFrame;
        m_hRecentDefaultSlider = srcInfo.m_hRecentDefaultSlider;
        m_recentSliderInfo.SetInfo(srcInfo.m_recentSliderInfo);
    } else {
        m_rectRecentFloatingRect = srcInfo.m_rectRecentFloatingRect;
        m_hRecentMiniFrame = srcInfo.m_hRecentMiniFrame;
        m_recentMiniFrameInfo.SetInfo(srcInfo.m_recentMiniFrameInfo);
    }
}

CZaraRecentDockInfo& CZaraRecentDockInfo::operator=(const CZaraRecentDockInfo& src)
{
    m_rectRecentFloatingRect = src.m_rectRecentFloatingRect;
    m_dwRecentAlignmentToFrame = src.m_dwRecentAlignmentToFrame;
    m_nRecentRowIndex = src.m_nRecentRowIndex;
    m_pRecentDockBar = src.m_pRecentDockBar;
    m_pRecentDockBarRow = src.m_pRecentDockBarRow;
    m_hRecentDefaultSlider = src.m_hRecentDefaultSlider;
    m_hRecentMiniFrame = src.m_hRecentMiniFrame;
    m_recentSliderInfo = src.m_recentSliderInfo;
    m_recentMiniFrameInfo = src.m_recentMiniFrameInfo;
    return *this;
}

void CZaraRecentDockInfo::SetRecentTabIds(BOOL bForSlider, const CList<UINT_PTR, UINT_PTR>& lst)
{
    // The list passed in must not be this same one, because it is emptied before the copy.
    CList<UINT_PTR, UINT_PTR>& ids = GetRecentTabIds(bForSlider);
    ids.RemoveAll();
    POSITION pos = lst.GetHeadPosition();
    while (pos != nullptr)
        ids.AddTail(lst.GetNext(pos));
}

CWnd* CZaraRecentDockInfo::GetRecentDefaultSlider() const
{
    // A destroyed window is no longer in the permanent map and gives null; the class test covers a
    // handle since reused by another kind of window.
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hRecentDefaultSlider);
    return zara::IsKindOfClassName(pWnd, "CZaraSlider") ? pWnd : nullptr;
}
