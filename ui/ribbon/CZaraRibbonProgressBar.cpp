/*
 * Turns a position within a range into a filled rectangle and leaves the painting to the visual
 * manager. SetPos clamps and stores the position and, if asked, redraws; OnDraw then insets the
 * element's rectangle, gets the chunk from CalculateChunkRect and passes both on. The direction
 * comes from IsVertical, which is false in quick access mode, so a vertical bar lies down there. A
 * command list gets a half-filled sample instead, drawn with the bar's state changed for the
 * length of the call.
 */
#include "CZaraRibbonProgressBar.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPopupMenu.h"
#include "CZaraVisualManager.h"
#include "ZaraRibbonAccessibility.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraRibbonProgressBar, CZaraBaseRibbonElement)

CZaraRibbonProgressBar::CZaraRibbonProgressBar()
{
    Init();
}

CZaraRibbonProgressBar::CZaraRibbonProgressBar(UINT nID, int nWidth, int nHeight, BOOL bIsVertical)
{
    Init();
    m_nID = nID;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_bIsVertical = bIsVertical;
}

CZaraRibbonProgressBar::~CZaraRibbonProgressBar() = default;

// Gives both constructors the same defaults; the one with arguments overwrites some of them
// afterwards, so this has to run first.
void CZaraRibbonProgressBar::Init()
{
    m_nMin = 0;
    m_nMax = 100;
    m_nPos = 0;
    m_nWidth = 100;
    m_nHeight = 22;
    m_bInfiniteMode = FALSE;
    m_bIsVertical = FALSE;
}

void CZaraRibbonProgressBar::SetPos(int nPos, BOOL bRedraw)
{
    // The upper limit is applied last, so with a reversed range the result is m_nMax. In 0 to 100,
    // 120 is stored as 100 and -5 as 0.
    m_nPos = std::min(std::max(nPos, m_nMin), m_nMax);
    if (!bRedraw)
        return;
    Redraw();
    // Shadows of popups over the bar follow it.
    CZaraPopupMenu* pActive = CZaraPopupMenu::GetActive();
    CWnd* pWnd = GetAccParentWnd();
    // The permanent handle map is asked whether the active popup's window still belongs to a live
    // MFC object before the shadows are touched.
    if (pActive != nullptr && CWnd::FromHandlePermanent(pActive->GetSafeHwnd()) != nullptr && pWnd != nullptr &&
        pWnd->GetSafeHwnd() != nullptr) {
        CRect rectScreen = m_rect;
        pWnd->ClientToScreen(&rectScreen);
        CZaraPopupMenu::UpdateShadowsOfChain(&rectScreen);
    }
}

CSize CZaraRibbonProgressBar::GetRegularSize(CDC* /*pDC*/)
{
    CSize size(m_nWidth, m_nHeight);
    if (m_bIsVertical && m_bQuickAccessMode)
        size = CSize(m_nHeight, m_nWidth);
    // A horizontal bar 22 high whose scaled height is 33 becomes 33 - 11 / 2 = 28 high.
    if (g_globalData.m_bScaling && g_globalData.m_dblScale != 1.0) {
        // Only the thickness grows, by half of the scaling.
        if (IsVertical())
            size.cx = DpiScaleValue(size.cx) - (DpiScaleValue(size.cx) - m_nWidth) / 2;
        else
            size.cy = DpiScaleValue(size.cy) - (DpiScaleValue(size.cy) - m_nHeight) / 2;
    }
    return size;
}

// Leaves the chunk empty if the range or the rectangle has no extent, which also keeps the
// divisions below from dividing by zero.
void CZaraRibbonProgressBar::CalculateChunkRect(const CRect& rectProgress, CRect& rectChunk) const
{
    rectChunk.SetRectEmpty();
    if (m_nMin >= m_nMax || rectProgress.Width() <= 0 || rectProgress.Height() <= 0)
        return;
    const CRect& r = rectProgress;
    rectChunk = r;
    // 64-bit: the products outgrow an int for ranges of some millions.
    const long long nRange = (long long)m_nMax - m_nMin;
    const long long nDone = (long long)m_nPos - m_nMin;
    if (!m_bInfiniteMode) {
        // Vertical bars fill from the bottom, horizontal ones from the left: with left 10, width
        // 200 and position 25 of 0 to 100, the right edge is 10 + 200 * 25 / 100 = 60. SetRange
        // can leave the position above the new maximum; the limit then stops the chunk at the
        // bar's edge.
        if (IsVertical())
            rectChunk.top = (LONG)std::max<long long>(r.top, r.bottom - r.Height() * nDone / nRange);
        else
            rectChunk.right = (LONG)std::min<long long>(r.right, r.left + r.Width() * nDone / nRange);
        return;
    }
    // The block's place is the position itself.
    if (IsVertical()) {
        const int nBlock = std::min<int>(r.Width() * 3, r.Height() / 3);
        // The track is lengthened by one block at both ends, then the block is cut back to the
        // bar. For a bar 20 wide and 300 high from 0, the block is 60 and the track runs from -60
        // to 360; position 50 of 100 gives g = 360 - 210 = 150, so the block covers 90 to 150.
        rectChunk.InflateRect(0, nBlock);
        const long long g = rectChunk.bottom - rectChunk.Height() * (long long)m_nPos / nRange;
        rectChunk.bottom = (LONG)std::min<long long>(r.bottom, g);
        rectChunk.top = (LONG)std::max<long long>(r.top, g - nBlock);
    } else {
        const int nBlock = std::min<int>(r.Height() * 3, r.Width() / 6);
        rectChunk.InflateRect(nBlock, 0);
        // Worked out before either edge is overwritten, since it needs the lengthened track. A bar
        // 300 wide and 20 high has a block of 50; position 50 of 100 gives e = -50 + 200 = 150 and
        // a block from 150 to 200.
        const long long e = rectChunk.left + rectChunk.Width() * (long long)m_nPos / nRange;
        rectChunk.left = (LONG)std::max<long long>(r.left, e);
        rectChunk.right = (LONG)std::min<long long>(r.right, e + nBlock);
    }
}

void CZaraRibbonProgressBar::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty() || m_nMax <= m_nMin)
        return;
    CRect rectProgress = m_rect;
    rectProgress.DeflateRect(5, 5);
    CRect rectChunk;
    CalculateChunkRect(rectProgress, rectChunk);
    CZaraVisualManager::GetInstance()->OnDrawRibbonProgressBar(pDC, this, rectProgress, rectChunk, m_bInfiniteMode);
}

// Draws the list row as text plus a sample bar at the right, twice as wide as the row is high. The
// visual manager receives this element itself, so the disabled flag and the position are replaced
// for the call and put back at the end; a return added in between would have to restore them too.
void CZaraRibbonProgressBar::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect,
                                          BOOL /*bIsSelected*/, BOOL /*bHighlighted*/)
{
    const BOOL bDisabled = m_bIsDisabled;
    m_bIsDisabled = FALSE;
    const int nPreview = 2 * rect.Height();
    CRect rectText(rect.left + nTextOffset, rect.top, rect.right - nPreview, rect.bottom);
    rectText.DeflateRect(3, 0);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    CRect rectProgress = rect;
    rectProgress.left = rect.right - nPreview;
    CRect rectChunk;
    if (IsVertical()) {
        rectProgress.DeflateRect(rectProgress.Width() / 3, 1);
        rectChunk = rectProgress;
        rectChunk.top = rectChunk.CenterPoint().y;
    } else {
        // In a row 24 high the preview is 48 wide, which leaves a bar of 46 by 12; the vertical
        // branch leaves 16 by 22.
        rectProgress.DeflateRect(1, rectProgress.Height() / 4);
        rectChunk = rectProgress;
        rectChunk.right = rectChunk.CenterPoint().x;
    }
    rectChunk.DeflateRect(1, 1);
    const int nPos = m_nPos;
    // The middle of the range, matching the half-filled chunk: 50 for 0 to 100. The difference is
    // taken in 64 bits so that a very wide range does not overflow.
    m_nPos = (int)(m_nMin + ((long long)m_nMax - m_nMin) / 2);
    CZaraVisualManager::GetInstance()->OnDrawRibbonProgressBar(pDC, this, rectProgress, rectChunk, FALSE);
    m_nPos = nPos;
    m_bIsDisabled = bDisabled;
}

// The base part is copied from any element, the bar's own fields only from another progress bar.
// The position is taken over as stored, without clamping or redrawing.
void CZaraRibbonProgressBar::CopyFrom(const CZaraBaseRibbonElement& src)
{
    CZaraBaseRibbonElement::CopyBaseFrom(src);
    auto* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonProgressBar, const_cast<CZaraBaseRibbonElement*>(&src));
    if (pSrc == nullptr)
        return;
    m_nMin = pSrc->m_nMin;
    m_nMax = pSrc->m_nMax;
    m_nPos = pSrc->m_nPos;
    m_nWidth = pSrc->m_nWidth;
    m_nHeight = pSrc->m_nHeight;
    m_bInfiniteMode = pSrc->m_bInfiniteMode;
    m_bIsVertical = pSrc->m_bIsVertical;
}

BOOL CZaraRibbonProgressBar::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    if (!CZaraBaseRibbonElement::FillAccessibleData(pParent, data))
        return FALSE;
    // The position is passed on as stored, not as a percentage of the range.
    zara::ribbon::FillValueData(data, ROLE_SYSTEM_PROGRESSBAR, m_nPos);
    return TRUE;
}
