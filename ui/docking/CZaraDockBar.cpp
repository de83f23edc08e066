/*
 * Manages the strip along one frame edge where bars dock, as a list of rows that it owns and a
 * separate list of the bars in them. Row offsets are cumulative, so a row that appears, vanishes
 * or changes thickness must shift the rows after it, and GrowDockBar must change the window by the
 * same amount. DockControlBar picks or creates the row for a new bar, and MoveControlBar turns a
 * drag into a move within the row, a change of row or a floating bar. The frame's layout is then
 * run again through RecalcFrameLayout where needed.
 */
#include "CZaraDockBar.h"

#include "CZaraControlBar.h"
#include "CZaraDockBarRow.h"
#include "CZaraDockSite.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraReBar.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "ZaraDockingCursor.h"
#include "ZaraDockingToolbarTable.h"

#include <afxext.h>
#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CZaraDockBar, CZaraBaseControlBar)

namespace dock_bar_impl {

const LPCTSTR kClassPrefix = L"DARODockBar";
// The sensitivity a dock bar passes when it asks a dragged bar to leave.
const int kLeaveSensitivity = 15;

// Counts the bars a frame holds, in its own window tree and in the
// floating windows it owns: a restored row index never asks for more rows.
BOOL CALLBACK CountBar(HWND hWnd, LPARAM lParam)
{
    // The permanent map holds just the windows that have a lasting MFC object, so foreign child
    // windows give null and are passed over. TRUE keeps the enumeration going.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CZaraControlBar)))
        ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

// Carries the owner to match and the running count through the single LPARAM of the enumeration.
struct OwnedCount {
    HWND hOwner;
    int nBars;
};

// Adds the bars inside one top-level window if the frame owns it directly. EnumChildWindows also
// visits nested children, but not the window itself.
BOOL CALLBACK CountOwnedBars(HWND hWnd, LPARAM lParam)
{
    OwnedCount* pCount = reinterpret_cast<OwnedCount*>(lParam);
    if (::GetWindow(hWnd, GW_OWNER) == pCount->hOwner)
        ::EnumChildWindows(hWnd, CountBar, reinterpret_cast<LPARAM>(&pCount->nBars));
    return TRUE;
}

}  // namespace dock_bar_impl

BEGIN_MESSAGE_MAP(CZaraDockBar, CZaraBaseControlBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CONTEXTMENU()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CZaraDockBar::CZaraDockBar() : m_nDockBarID(0) {}

// The rows belong to the dock bar and are deleted with it; the bars in them are not deleted here.
CZaraDockBar::~CZaraDockBar()
{
    for (CZaraDockBarRow* pRow : m_lstRows)
        delete pRow;
}

// ---------------------------------------------------------------------------
// Creation

BOOL CZaraDockBar::Create(DWORD dwAlignment, const RECT& rect, CWnd* pParentWnd, DWORD dwControlBarStyle,
                          CCreateContext* pContext)
{
    return CreateEx(0, dwAlignment, rect, pParentWnd, dwControlBarStyle, pContext);
}

// Fails without a parent, whose client area supplies the starting rectangle. Alignment and control
// bar style are set before the window is created.
BOOL CZaraDockBar::CreateEx(DWORD dwStyleEx, DWORD dwAlignment, const RECT& /*rect*/, CWnd* pParentWnd,
                            DWORD dwControlBarStyle, CCreateContext* pContext)
{
    if (pParentWnd == nullptr)
        return FALSE;
    EnableDocking(dwAlignment | GetEnabledAlignment());
    SetBarAlignment(dwAlignment);

    // Collapsed onto its frame edge: the given rectangle is not used.
    CRect rectWnd;
    pParentWnd->GetClientRect(rectWnd);
    // The rectangle has no thickness yet; rows give it some later. For an 800 by 600 client area,
    // right alignment yields (800, 0, 800, 600). An alignment with none of the three tested bits
    // ends up at the bottom.
    if (dwAlignment & CBRS_ALIGN_RIGHT) {
        rectWnd.left = rectWnd.right;
        m_nDockBarID = DARO_IDW_DOCKBAR_RIGHT;
    } else if (dwAlignment & CBRS_ALIGN_LEFT) {
        rectWnd.right = 0;
        m_nDockBarID = DARO_IDW_DOCKBAR_LEFT;
    } else if (dwAlignment & CBRS_ALIGN_TOP) {
        rectWnd.bottom = rectWnd.top;
        m_nDockBarID = DARO_IDW_DOCKBAR_TOP;
    } else {
        rectWnd.top = rectWnd.bottom;
        m_nDockBarID = DARO_IDW_DOCKBAR_BOTTOM;
    }
    SetControlBarStyle(dwControlBarStyle);
    const CString strClass = g_globalData.RegisterWindowClass(dock_bar_impl::kClassPrefix);
    return CZaraBaseControlBar::CreateEx(dwStyleEx, strClass, nullptr,
                                         (dwAlignment & CBRS_ALIGN_ANY) | WS_CHILD | WS_CLIPSIBLINGS |
                                             WS_CLIPCHILDREN,
                                         rectWnd, pParentWnd, m_nDockBarID, dwControlBarStyle, pContext);
}

// ---------------------------------------------------------------------------
// Rows

int CZaraDockBar::RowPos(const CZaraDockBarRow* pRow) const
{
    // Compares addresses and never reads the row, so a null pointer or one noted from a row since
    // deleted simply gives -1.
    auto it = std::find(m_lstRows.begin(), m_lstRows.end(), pRow);
    return it == m_lstRows.end() ? -1 : static_cast<int>(it - m_lstRows.begin());
}

// An unknown row gives 0, the same answer as the first row; use RowPos where the difference
// matters.
int CZaraDockBar::GetRowIndex(const CZaraDockBarRow* pRow) const
{
    return std::max(0, RowPos(pRow));
}

int CZaraDockBar::GetVisibleThickness() const
{
    int nThick = 0;
    for (CZaraDockBarRow* pRow : m_lstRows)
        if (pRow->IsVisible())
            nThick += pRow->GetThickness();
    return nThick;
}

// Makes a row without putting it in the list. A row whose Init fails is deleted, and callers must
// expect nullptr.
CZaraDockBarRow* CZaraDockBar::CreateRow(CZaraDockBar* pDockBar, int nOffset, int nThickness)
{
    CZaraDockBarRow* pRow = new CZaraDockBarRow(pDockBar, nOffset, nThickness);
    if (!pRow->Init()) {
        delete pRow;
        return nullptr;
    }
    return pRow;
}

// Inserts a row before the given position, or appends it when the position is negative or past the
// end. Its offset is the sum of the visible rows before it: with 20, a hidden 30 and 25 ahead, it
// starts at 45.
CZaraDockBarRow* CZaraDockBar::AddRow(int nBeforePos, int nThickness)
{
    const size_t nEnd = nBeforePos < 0 ? m_lstRows.size() : std::min(m_lstRows.size(), size_t(nBeforePos));
    int nOffset = 0;
    for (size_t i = 0; i < nEnd; ++i)
        if (m_lstRows[i]->IsVisible())
            nOffset += m_lstRows[i]->GetThickness();
    CZaraDockBarRow* pRow = CreateRow(this, nOffset, nThickness);
    if (pRow == nullptr)
        return nullptr;
    // The frame is laid out during this call, while the new row is not yet in the list; the
    // position is compared with the list's size again afterwards.
    GrowDockBar(nThickness, TRUE);
    if (nBeforePos >= 0 && static_cast<size_t>(nBeforePos) < m_lstRows.size()) {
        m_lstRows.insert(m_lstRows.begin() + nBeforePos, pRow);
        OnInsertRow(static_cast<size_t>(nBeforePos));
    } else {
        m_lstRows.push_back(pRow);
    }
    return pRow;
}

// Closes the gap and deletes the row, so the caller's pointer is dead after TRUE. Shrinking and
// shifting come first, as both need the row's thickness and the second its place in the list.
BOOL CZaraDockBar::RemoveRow(CZaraDockBarRow* pRow)
{
    const int nPos = RowPos(pRow);
    if (nPos < 0)
        return FALSE;
    if (pRow->IsVisible())
        GrowDockBar(-pRow->GetThickness(), TRUE);
    OnRemoveRow(static_cast<size_t>(nPos), FALSE);
    m_lstRows.erase(m_lstRows.begin() + nPos);
    delete pRow;
    return TRUE;
}

// Expects the new row to be at nPos already and pushes the rows after it away by its thickness.
void CZaraDockBar::OnInsertRow(size_t nPos)
{
    if (nPos >= m_lstRows.size())
        return;
    const int nThick = m_lstRows[nPos]->GetThickness();
    for (size_t i = nPos + 1; i < m_lstRows.size(); ++i)
        m_lstRows[i]->Move(nThick);
}

// The row must still be in the list. A hidden row takes no room, so nothing moves unless bForce is
// set.
void CZaraDockBar::OnRemoveRow(size_t nPos, BOOL bForce)
{
    if (nPos >= m_lstRows.size())
        return;
    CZaraDockBarRow* pRow = m_lstRows[nPos];
    if (!pRow->IsVisible() && !bForce)
        return;
    for (size_t i = nPos + 1; i < m_lstRows.size(); ++i)
        m_lstRows[i]->Move(-pRow->GetThickness());
}

// Shifts the later rows by what the row's Resize returns, not by the requested amount, and passes
// that on so the window can change equally. Later rows stay put if the row is hidden or unknown.
int CZaraDockBar::ResizeRow(CZaraDockBarRow* pRow, int nDelta)
{
    const int nPos = RowPos(pRow);
    const int nChange = pRow->Resize(nDelta);
    if (pRow->IsVisible() && nPos >= 0)
        for (size_t i = static_cast<size_t>(nPos) + 1; i < m_lstRows.size(); ++i)
            m_lstRows[i]->Move(nChange);
    return nChange;
}

void CZaraDockBar::OnShowRow(size_t nPos, BOOL bShow)
{
    if (nPos >= m_lstRows.size())
        return;
    CZaraDockBarRow* pRow = m_lstRows[nPos];
    if (bShow) {
        for (size_t i = nPos + 1; i < m_lstRows.size(); ++i)
            m_lstRows[i]->Move(pRow->GetThickness());
    } else {
        // Forced, because the row may already count as hidden by now and its room must still be
        // given up.
        OnRemoveRow(nPos, TRUE);
    }
}

// Returns the change in thickness, not the new value. A row of 40 whose bars need 30 refuses 25
// and returns 0, while 32 returns -8. An empty row, or one asked to grow, is not measured.
int CZaraDockBar::SetRowThickness(CZaraDockBarRow* pRow, int nThickness, BOOL bAdjustFrame)
{
    if (nThickness < pRow->GetThickness() && !pRow->IsEmpty()) {
        CSize size;
        pRow->CalcFixedLayout(size, TRUE, IsHorizontal());
        if (nThickness < (IsHorizontal() ? size.cy : size.cx))
            return 0;
    }
    const int nChange = ResizeRow(pRow, nThickness - pRow->GetThickness());
    // Even a change of 0 leads to a frame layout when bAdjustFrame is set.
    GrowDockBar(nChange, bAdjustFrame);
    return nChange;
}

// Adjusts the surroundings only: later rows shift and the window grows or shrinks. The row's own
// visible state is not set here.
void CZaraDockBar::ShowRow(CZaraDockBarRow* pRow, BOOL bShow, BOOL bAdjustFrame)
{
    const int nPos = RowPos(pRow);
    if (nPos < 0)
        return;
    OnShowRow(static_cast<size_t>(nPos), bShow);
    GrowDockBar(bShow ? pRow->GetThickness() : -pRow->GetThickness(), bAdjustFrame);
}

// Swaps two rows that are neighbours among the visible ones; hidden rows may lie between them.
// Anything else is ignored, so a pair with a visible row between them stays as it is.
void CZaraDockBar::SwapRows(CZaraDockBarRow* pFirst, CZaraDockBarRow* pSecond)
{
    const int nFirst = RowPos(pFirst);
    const int nSecond = RowPos(pSecond);
    if (nFirst < 0 || nSecond < 0 || pFirst == pSecond)
        return;
    int nPos = nFirst;
    CZaraDockBarRow* pNext = GetNextVisibleRow(nPos, TRUE);
    // GetNextVisibleRow has overwritten the position, so it is put back before searching the other
    // way.
    nPos = nFirst;
    CZaraDockBarRow* pPrev = GetNextVisibleRow(nPos, FALSE);
    if (pNext != pSecond && pPrev != pSecond)
        return;
    std::swap(m_lstRows[static_cast<size_t>(nFirst)], m_lstRows[static_cast<size_t>(nSecond)]);
    // The row that moves towards the edge shifts by the other's thickness.
    CZaraDockBarRow* pToEdge = nFirst < nSecond ? pSecond : pFirst;
    CZaraDockBarRow* pAway = nFirst < nSecond ? pFirst : pSecond;
    const int nToEdgeThick = pToEdge->GetThickness();
    // With thicknesses 20 and 30 at offsets 0 and 20, the second row moves by -20 to 0 and the
    // first by 30 to 30.
    pToEdge->Move(-pAway->GetThickness());
    pAway->Move(nToEdgeThick);
    StoreBarRects();
}

// Takes a screen point and searches the visible rows. On a miss, bBeforeFirst tells whether the
// point lies above or left of the whole dock bar, so a caller can choose between a new first and a
// new last row.
CZaraDockBarRow* CZaraDockBar::FindRowByPoint(CPoint pt, BOOL& bBeforeFirst) const
{
    bBeforeFirst = FALSE;
    for (CZaraDockBarRow* pRow : m_lstRows) {
        if (!pRow->IsVisible())
            continue;
        CRect rect;
        pRow->GetRowRect(rect);
        if (rect.PtInRect(pt))
            return pRow;
    }
    CRect rectWnd;
    GetWindowRect(rectWnd);
    bBeforeFirst = IsHorizontal() ? pt.y < rectWnd.top : pt.x < rectWnd.left;
    return nullptr;
}

// Asks the rows themselves rather than m_lstControlBars, so a bar just erased from that list is
// still found. A null pointer or another kind of bar gives nullptr.
CZaraDockBarRow* CZaraDockBar::FindRowOfBar(const CZaraBaseControlBar* pBar) const
{
    const CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, const_cast<CZaraBaseControlBar*>(pBar));
    if (pControlBar == nullptr)
        return nullptr;
    for (CZaraDockBarRow* pRow : m_lstRows)
        if (pRow->HasBar(pControlBar))
            return pRow;
    return nullptr;
}

// Steps from nPos to the next visible row and writes its position back. A negative nPos starts at
// the first or last row, depending on direction; when no row is left, nPos becomes -1.
CZaraDockBarRow* CZaraDockBar::GetNextVisibleRow(int& nPos, BOOL bForward) const
{
    const int nCount = static_cast<int>(m_lstRows.size());
    int i = nPos < 0 ? (bForward ? 0 : nCount - 1) : nPos + (bForward ? 1 : -1);
    for (; i >= 0 && i < nCount; i += bForward ? 1 : -1) {
        if (m_lstRows[static_cast<size_t>(i)]->IsVisible()) {
            nPos = i;
            return m_lstRows[static_cast<size_t>(i)];
        }
    }
    nPos = -1;
    return nullptr;
}

// Changes the thickness by nDelta while the side on the frame edge stays put. A bottom dock bar
// with its top at 500 and a delta of 20 gets its top at 480; a negative delta shrinks it.
void CZaraDockBar::GrowDockBar(int nDelta, BOOL bRecalcFrame)
{
    if (nDelta == 0 && !bRecalcFrame)
        return;
    CRect rect;
    GetWindowRect(rect);
    // MoveWindow expects a child's rectangle in the parent's client coordinates.
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rect);
    switch (GetCurrentAlignment() & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
        rect.bottom += nDelta;
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top -= nDelta;
        break;
    case CBRS_ALIGN_LEFT:
        rect.right += nDelta;
        break;
    default:
        rect.left -= nDelta;
        break;
    }
    CWnd::MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
    if (bRecalcFrame)
        RecalcFrameLayout();
}

// ---------------------------------------------------------------------------
// Bars

CZaraControlBar* CZaraDockBar::FindBarByID(UINT nID) const
{
    for (CZaraBaseControlBar* pBar : m_lstControlBars) {
        if (pBar->GetDlgCtrlID() == static_cast<int>(nID))
            return DYNAMIC_DOWNCAST(CZaraControlBar, pBar);
        // A rebar's bars are its own children and not in this list, so they are looked up through
        // it. The permanent map then yields the lasting object, or null.
        if (pBar->IsKindOf(RUNTIME_CLASS(CZaraReBar)))
            if (CWnd* pChild = pBar->GetDlgItem(static_cast<int>(nID)))
                return DYNAMIC_DOWNCAST(CZaraControlBar, CWnd::FromHandlePermanent(pChild->GetSafeHwnd()));
    }
    return nullptr;
}

BOOL CZaraDockBar::IsBarInDragMode() const
{
    return std::any_of(m_lstControlBars.begin(), m_lstControlBars.end(), [](CZaraBaseControlBar* p) {
        CZaraControlBar* pBar = DYNAMIC_DOWNCAST(CZaraControlBar, p);
        return pBar != nullptr && pBar->IsDragMode();
    });
}

CZaraBaseControlBar* CZaraDockBar::BarFromPoint(CPoint pt) const
{
    for (CZaraBaseControlBar* pBar : m_lstControlBars) {
        CRect rect;
        pBar->GetWindowRect(rect);
        if (rect.PtInRect(pt))
            return pBar;
    }
    return nullptr;
}

int CZaraDockBar::LimitRecentRowIndex(int nIndex) const
{
    // No more rows than the frame has bars: the index is outside input.
    CWnd* pFrame = GetParent();
    int nBars = 0;
    if (pFrame != nullptr) {
        ::EnumChildWindows(pFrame->GetSafeHwnd(), dock_bar_impl::CountBar, reinterpret_cast<LPARAM>(&nBars));
        dock_bar_impl::OwnedCount owned = {pFrame->GetSafeHwnd(), 0};
        ::EnumThreadWindows(::GetCurrentThreadId(), dock_bar_impl::CountOwnedBars, reinterpret_cast<LPARAM>(&owned));
        nBars += owned.nBars;
    }
    // With four bars an index of 9 becomes 3. A negative index, or a frame without bars, gives 0.
    return std::max(0, std::min(nIndex, std::max(nBars, 1) - 1));
}

// Docks a bar in three steps: find a row by the method given, replace it by a new neighbouring row
// if it cannot be shared, then add the bar and fit the row to it. A bar already in the list is
// left alone.
void CZaraDockBar::DockControlBar(CZaraControlBar* pBar, int nMethod, LPCRECT lpRect)
{
    if (pBar == nullptr)
        return;
    const BOOL bVert = !IsHorizontal();
    const CSize size = pBar->CalcFixedLayout(FALSE, !bVert);
    const int nThick = bVert ? size.cx : size.cy;
    if (std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar) != m_lstControlBars.end())
        return;

    CZaraRecentDockInfo& recent = pBar->RecentDockInfo();
    CZaraDockBarRow* pRow = nullptr;
    BOOL bBefore = FALSE;
    CRect rectPlace(0, 0, 0, 0);
    if (lpRect != nullptr)
        rectPlace = *lpRect;
    const auto recentScreenRect = [this, &recent] {
        CRect rect = recent.GetRecentRect(TRUE);
        ClientToScreen(rect);
        return rect;
    };

    if (nMethod == 1) {
        pRow = FindRowByPoint(zara::GetDockingCursorPos(), bBefore);
    } else if (nMethod == 2 || nMethod == 4) {
        // The remembered row may have been deleted or belong to another dock bar, so it counts
        // only if it is found in this list.
        if (nMethod == 2 && RowPos(recent.m_pRecentDockBarRow) >= 0) {
            pRow = recent.m_pRecentDockBarRow;
        } else if (CZaraBaseControlBar::s_bRestoringDockState) {
            const int nIndex = LimitRecentRowIndex(recent.m_nRecentRowIndex);
            // Rows are appended until the saved index exists, so bars restored in any order can
            // reach their rows. A failed AddRow ends the loop.
            while (static_cast<int>(m_lstRows.size()) <= nIndex)
                if (AddRow(-1, nThick) == nullptr)
                    break;
            if (nIndex < static_cast<int>(m_lstRows.size()))
                pRow = m_lstRows[static_cast<size_t>(nIndex)];
        } else if (nMethod == 2 && recent.m_nRecentRowIndex >= 0 &&
                   recent.m_nRecentRowIndex < static_cast<int>(m_lstRows.size())) {
            pRow = m_lstRows[static_cast<size_t>(recent.m_nRecentRowIndex)];
            // This matters only if the row found cannot be shared: the new row then goes in front
            // of it.
            bBefore = TRUE;
        } else if (nMethod == 2 && !recent.GetRecentRect(TRUE).IsRectEmpty()) {
            pRow = FindRowByPoint(recentScreenRect().TopLeft(), bBefore);
        } else if (nMethod == 4 && lpRect != nullptr) {
            CRect rect = *lpRect;
            ClientToScreen(rect);
            pRow = FindRowByPoint(rect.TopLeft(), bBefore);
        }
        if (pRow == nullptr)
            pRow = AddRow(-1, nThick);
        rectPlace = recentScreenRect();
    }

    int nNotedPos = -1;
    // An exclusive bar on either side rules out sharing. The row's position is kept so the new row
    // lands next to it: for position 2, at 2 when going before it, else at 3.
    if (pRow != nullptr && (pRow->HasExclusiveBar() || (!pRow->IsEmpty() && !pBar->AllowsSiblingBars()))) {
        nNotedPos = RowPos(pRow);
        pRow = nullptr;
    }
    if (pRow == nullptr) {
        if (nNotedPos >= 0)
            pRow = AddRow(bBefore ? nNotedPos : nNotedPos + 1, nThick);
        else
            pRow = AddRow(bBefore ? 0 : -1, nThick);
    }
    if (pRow == nullptr)
        return;

    pRow->AddControlBar(pBar, nMethod, rectPlace.IsRectEmpty() ? nullptr : &rectPlace, FALSE);
    // The bar may measure differently once it sits in a row; the row then takes the new thickness.
    const CSize sizeAfter = pBar->CalcFixedLayout(FALSE, !bVert);
    if (sizeAfter != size)
        SetRowThickness(pRow, bVert ? sizeAfter.cx : sizeAfter.cy, TRUE);
    m_lstControlBars.push_back(pBar);
    RecalcFrameLayout();
    ShowWindow(SW_SHOWNOACTIVATE);
}

BOOL CZaraDockBar::DockControlBarLeftOf(CZaraControlBar* pBar, CZaraControlBar* pLeftOf)
{
    CZaraDockBarRow* pRow = FindRowOfBar(pLeftOf);
    if (pRow == nullptr || pBar == nullptr)
        return FALSE;
    CRect rect;
    pLeftOf->GetWindowRect(rect);
    ScreenToClient(rect);
    const CSize size = pBar->CalcFixedLayout(FALSE, IsHorizontal());
    if (IsHorizontal()) {
        // Leaves a gap of 10 before the other bar: if that starts at 200 and this bar is 60 wide,
        // it gets 130 to 190. Vertical dock bars do the same with top and bottom.
        rect.right = rect.left - 10;
        rect.left = rect.right - size.cx;
    } else {
        rect.bottom = rect.top - 10;
        rect.top = rect.bottom - size.cy;
    }
    pBar->DockToDockBar(this, 4);
    ClientToScreen(rect);
    // The row is told to include hidden bars for this one insertion only; the setting is taken
    // back straight after.
    pRow->SetIncludeHidden(TRUE);
    pRow->AddControlBar(pBar, 4, rect, FALSE);
    pRow->SetIncludeHidden(FALSE);
    auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pLeftOf);
    m_lstControlBars.insert(it, pBar);
    RecalcFrameLayout();
    StoreBarRects();
    return TRUE;
}

void CZaraDockBar::RemoveControlBar(CZaraBaseControlBar* pBar, BOOL /*bDestroy*/)
{
    auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar);
    if (it == m_lstControlBars.end())
        return;
    m_lstControlBars.erase(it);
    // The cast holds because FindRowOfBar returns a row only for a CZaraControlBar.
    if (CZaraDockBarRow* pRow = FindRowOfBar(pBar))
        pRow->RemoveControlBar(static_cast<CZaraControlBar*>(pBar));
}

BOOL CZaraDockBar::ShowControlBar(CZaraBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL /*bActivate*/)
{
    CZaraDockBarRow* pRow = FindRowOfBar(pBar);
    CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pBar);
    if (pRow == nullptr || pControlBar == nullptr)
        return FALSE;
    return pRow->ShowControlBar(pControlBar, bShow, bDelay);
}

// Handles one step of dragging a docked bar. TRUE means the bar has left and now floats; FALSE
// covers every other outcome, including a change of row.
BOOL CZaraDockBar::MoveControlBar(CZaraControlBar* pBar, UINT /*nFlags*/, int dx, int dy)
{
    CZaraDockBarRow* pRow = FindRowOfBar(pBar);
    if (pRow == nullptr)
        return FALSE;
    CRect rectCandidate;
    // The step is added to the bar's stored rectangle, not its present window position, to get the
    // place the drag asks for.
    pBar->GetStoredScreenRect(rectCandidate);
    rectCandidate.OffsetRect(dx, dy);
    CRect rectRow;
    pRow->GetRowRect(rectRow);

    CZaraBaseControlBar* pTarget = nullptr;
    if (pBar->GetDockingStatus(zara::GetDockingCursorPos(), dock_bar_impl::kLeaveSensitivity, pTarget)) {
        pBar->OffsetStoredRect(dx, dy);
        CRect rectStored;
        pBar->GetStoredScreenRect(rectStored);
        pBar->FloatControlBar(rectStored, 1, TRUE);
        return TRUE;
    }

    BOOL bBeforeFirst = FALSE;
    CZaraDockBarRow* pTargetRow = FindRowByPoint(rectCandidate.CenterPoint(), bBeforeFirst);
    const BOOL bHorz = IsHorizontal();
    // Measures how far the candidate has left its row across the dock bar, positive towards
    // smaller coordinates. In a row at 100..130, a candidate at 80..110 gives 20 and one at
    // 120..150 gives -20. If bar and row differ in thickness, the smaller difference counts.
    const int nShift = bHorz ? std::min(rectRow.bottom - rectCandidate.bottom, rectRow.top - rectCandidate.top)
                             : std::min(rectRow.right - rectCandidate.right, rectRow.left - rectCandidate.left);
    const int nCandidateThick = bHorz ? rectCandidate.Height() : rectCandidate.Width();
    // Two thirds of the bar's thickness must be exceeded before it changes rows: more than 20 for
    // a thickness of 30. Smaller shifts stay within the row.
    const int nLimit = nCandidateThick * 2 / 3;
    const int nRowThick = pRow->GetThickness();

    if (std::abs(nShift) > nLimit) {
        if (pRow->GetBars().size() > 1 && nShift < nRowThick) {
            // The bar leaves for a new row of its own, before its row when
            // it moved towards the edge, else right after it.
            int nPos = RowPos(pRow);
            if (nShift <= 0) {
                int nNext = nPos;
                // Position -1 makes AddRow append, for when no visible row follows.
                nPos = GetNextVisibleRow(nNext, TRUE) != nullptr ? nNext : -1;
            }
            pRow->RemoveControlBar(pBar);
            if (CZaraDockBarRow* pNewRow = AddRow(nPos, nCandidateThick))
                pNewRow->AddControlBarByPosition(pBar, 1);
            return FALSE;
        }
        if (pTargetRow != nullptr && pTargetRow != pRow) {
            SetRedraw(FALSE);
            // An exclusive bar cannot join another row, nor can others join its row, so the two
            // rows trade places instead.
            if (pRow->HasExclusiveBar()) {
                SwapRows(pTargetRow, pRow);
            } else if (pTargetRow->HasExclusiveBar()) {
                SwapRows(pRow, pTargetRow);
            } else {
                pRow->RemoveControlBar(pBar);
                pTargetRow->AddControlBarByPosition(pBar, 1);
            }
            SetRedraw(TRUE);
            // Nothing was painted while redraw was off, so the whole dock bar and its children are
            // repainted now.
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
        return FALSE;
    }
    if (std::abs(nShift) < nRowThick) {
        // One batch for the row's bars: each moves once, together.
        HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(pRow->GetBars().size()));
        pRow->MoveControlBar(pBar, dx, dy, TRUE, hdwp);
        if (hdwp != nullptr)
            ::EndDeferWindowPos(hdwp);
    }
    return FALSE;
}

void CZaraDockBar::StoreBarRects()
{
    for (CZaraDockBarRow* pRow : m_lstRows)
        pRow->UpdateBarRects(FALSE, nullptr);
}

// ---------------------------------------------------------------------------
// Layout

void CZaraDockBar::AdjustLayout()
{
    for (CZaraBaseControlBar* pBar : m_lstControlBars)
        pBar->AdjustLayout();
}

// Fits each visible row to what its bars need, then returns the window's size after those changes.
// A need of 0 leaves the row as it is. The frame is not laid out from here, which keeps a
// measurement from setting off another layout.
CSize CZaraDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    for (CZaraDockBarRow* pRow : m_lstRows) {
        if (!pRow->IsVisible())
            continue;
        CSize size;
        pRow->CalcFixedLayout(size, bStretch, bHorz);
        const int nNeeded = IsHorizontal() ? size.cy : size.cx;
        if (nNeeded > 0 && nNeeded != pRow->GetThickness())
            SetRowThickness(pRow, nNeeded, FALSE);
    }
    CRect rect;
    GetWindowRect(rect);
    return rect.Size();
}

void CZaraDockBar::RepositionBars(CRect& rect)
{
    CRect rectClient;
    GetClientRect(rectClient);
    if (rect.Size() == rectClient.Size()) {
        for (CZaraDockBarRow* pRow : m_lstRows)
            pRow->RecalcLayout();
        return;
    }
    // The two directions are handed on separately, each as a grow flag and a positive amount:
    // going from 800 to 760 wide passes FALSE and 40.
    const int dx = rect.Width() - rectClient.Width();
    const int dy = rect.Height() - rectClient.Height();
    for (CZaraDockBarRow* pRow : m_lstRows) {
        if (dx != 0)
            pRow->ResizeRowToLength(rect, 2, dx > 0, std::abs(dx));
        if (dy != 0)
            pRow->ResizeRowToLength(rect, 6, dy > 0, std::abs(dy));
    }
}

void CZaraDockBar::RecalcFrameLayout()
{
    if (CZaraDockSite* pSite = CZaraDockSite::FromWnd(GetParent()))
        pSite->AdjustDockingLayout(nullptr);
    else
        GetDockSite();  // notes a dialog application's main window
}

void CZaraDockBar::PositionDockBar(const CWnd* pInsertAfter, const CRect& rect, UINT nFlags)
{
    CWnd::SetWindowPos(pInsertAfter, rect.left, rect.top, rect.Width(), rect.Height(), nFlags | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------------------
// Messages

void CZaraDockBar::OnPaint()
{
    // Constructing the DC validates the update region; without it Windows would keep sending
    // WM_PAINT. The background comes from OnEraseBkgnd.
    CPaintDC dc(this);
}

BOOL CZaraDockBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    CZaraVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rect, rect, FALSE);
    // TRUE tells Windows that the background is done.
    return TRUE;
}

void CZaraDockBar::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    // No menu opens on top of another one, during customizing or while a docked bar is being
    // dragged.
    if (zara::IsPopupMenuActive() || zara::IsToolbarCustomizing() || IsBarInDragMode())
        return;
    CWnd* pFrame = CZaraWorkspace::GetServices().GetTopLevelFrameOverride();
    if (pFrame == nullptr)
        pFrame = GetTopLevelFrame();
    ShowBarsContextMenu(pFrame, point);
}

void CZaraDockBar::OnDestroy()
{
    // Taken off the dock manager first, while the window still exists.
    RemoveControlBarFromDockManager(this, FALSE, FALSE, FALSE, nullptr);
    CZaraBaseControlBar::OnDestroy();
}

void CZaraDockBar::OnNcDestroy()
{
    CZaraBaseControlBar::OnNcDestroy();
    // The object ends with its window, so it must have been allocated with new, and nothing may
    // touch a member after this line.
    delete this;
}
