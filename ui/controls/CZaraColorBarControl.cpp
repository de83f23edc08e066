// The colour bar standing by itself: as a child control with cells fitted
// to a rectangle, enabled by its command's update handler, and stored with
// the toolbars.

#include "CZaraColorBar.h"

#include "CZaraColorCCmdUI.h"
#include "CZaraToolBarColorButton.h"

#include <algorithm>

namespace {

// Colours a stored bar may hold: more than a palette's worth is damage.
const int kMaxStoredColors = 0x10000;

}  // namespace

// Sizes a colour bar to a given rectangle, keeps its cells enabled or disabled with its command,
// and saves and loads it. CreateControl picks a column count, creates and moves the window, and
// then has the cells fitted, which works by changing m_BoxSize and m_nRowHeight until CalcSize
// matches the client area. The m_nCommandID set there is what OnUpdateCmdUI later asks the target
// frame about. Serialize loads into locals first and rebuilds the bar once its fields are
// replaced.
void CZaraColorBar::FitCellsToWindow(BOOL bSquareButtons, BOOL bCenterButtons)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // Grows or shrinks one cell dimension a unit at a time and measures the whole bar after each
    // step. Row height follows cell height at 3/2, so a cell 10 high gives rows of 15.
    auto fit = [this](LONG& nCell, int nClient, BOOL bHeight) {
        auto measure = [&] {
            if (bHeight)
                m_nRowHeight = (int)nCell * 3 / 2;
            const CSize size = CalcSize(TRUE);
            return bHeight ? size.cy : size.cx;
        };
        int nBar = measure();
        if (nBar == nClient)
            return;
        if (nBar < nClient) {
            while (nBar < nClient) {
                nCell++;
                const int nPrevBar = nBar;
                nBar = measure();
                // A bar without cells that way never grows; stop there.
                if (nBar > nClient || nBar <= nPrevBar) {
                    // The last step went too far, so it is undone; measuring again brings
                    // m_nRowHeight back in line with the cell.
                    nCell--;
                    measure();
                    return;
                }
            }
        } else {
            while (nBar > nClient && nCell > 1) {
                nCell--;
                nBar = measure();
            }
        }
    };
    fit(m_BoxSize.cy, rectClient.Height(), TRUE);
    fit(m_BoxSize.cx, rectClient.Width(), FALSE);
    m_BoxSize.cx = std::max<LONG>(m_BoxSize.cx - 1, 1);
    m_BoxSize.cy = std::max<LONG>(m_BoxSize.cy - 1, 1);
    if (bSquareButtons) {
        // Squares take the smaller side so they still fit both ways, and the row height has to
        // follow the new cell height.
        m_BoxSize.cx = m_BoxSize.cy = std::min(m_BoxSize.cx, m_BoxSize.cy);
        m_nRowHeight = (int)m_BoxSize.cy * 3 / 2;
    }
    if (bCenterButtons) {
        const CSize size = CalcSize(TRUE);
        m_nHorzOffset = (rectClient.Width() - size.cx) / 2;
        m_nVertOffset = (rectClient.Height() - size.cy) / 2;
    } else {
        m_nHorzOffset = m_nVertOffset = 0;
    }
    RecalcButtonLocations();
}

// Tries ever fewer, wider columns until the rows get too tall, then returns the count before that.
// With 20 colours in 100 by 50 and no margins, 6 columns give 3 rows of 16, which is 48; 5 give 4
// rows of 20, which is 80, so the result is 6. It is -1 if no count gets too tall.
int CZaraColorBar::SearchColumns(int nColors, const CRect& rect, int nHorzMargin, int nVertMargin)
{
    for (int nColumns = nColors; nColumns > 0; nColumns--) {
        const int nCell = (rect.Width() - 2 * nHorzMargin) / nColumns;
        if (nCell == 0)
            continue;
        if ((nColors / nColumns) * nCell > rect.Height() - 2 * nVertMargin)
            return nColumns + 1;
    }
    return -1;
}

BOOL CZaraColorBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns, CPalette* pPalette)
{
    SetLargeIconsFlag(FALSE);
    if (nColumns <= 0) {
        // 20 colours are assumed without a palette; otherwise GetObject writes the palette's entry
        // count here, which is a WORD.
        WORD nEntries = 20;
        if (pPalette != nullptr && pPalette->GetSafeHandle() != nullptr)
            ::GetObjectW(pPalette->GetSafeHandle(), sizeof(nEntries), &nEntries);
        nColumns = SearchColumns(nEntries, rect, m_nHorzMargin, m_nVertMargin);
    }
    if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID, pPalette, nColumns, 0, 0))
        return FALSE;
    SetBarStyle(GetBarStyle() & 0xFFBFF0FF);
    CRect rectBar = rect;
    // The move comes before the fitting, which reads the client rectangle.
    MoveWindow(rectBar);
    FitCellsToWindow(TRUE, TRUE);
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    SetOwner(pParentWnd);
    m_nCommandID = nID;
    SetRouteCommandsViaFrame(FALSE);
    GetBackgroundColorFromParent(pParentWnd);
    return TRUE;
}

void CZaraColorBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nCommandID != 0 && m_nCommandID != (UINT)-1 && pTarget != nullptr) {
        CZaraColorCCmdUI state;
        state.m_nID = m_nCommandID;
        state.m_nIndexMax = 1;
        state.m_pOther = this;
        // Replaces the constructor's TRUE, so an update handler enables the cells only by calling
        // Enable with a true value.
        state.m_bEnabled = FALSE;
        BOOL bEnabled = FALSE;
        if (pTarget->OnCmdMsg(m_nCommandID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr)) {
            bEnabled = state.m_bEnabled;
        } else if (bDisableIfNoHndler && !state.m_bEnableChanged) {
            // With a handler info structure passed, OnCmdMsg only looks for a command handler and
            // does not run it.
            AFX_CMDHANDLERINFO info = {};
            bEnabled = pTarget->OnCmdMsg(m_nCommandID, CN_COMMAND, &state, &info);
        }
        // Cells are restyled and repainted only when the state flips, as this is called over and
        // over.
        if (bEnabled != m_bIsEnabled) {
            m_bIsEnabled = bEnabled;
            for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
                auto* pCell = DYNAMIC_DOWNCAST(CZaraToolBarColorButton, m_Buttons.GetNext(pos));
                if (pCell == nullptr)
                    continue;
                pCell->m_nStyle &= ~TBBS_DISABLED;
                if (!bEnabled)
                    pCell->m_nStyle |= TBBS_DISABLED;
            }
            Invalidate();
            UpdateWindow();
        }
    }
    CZaraToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

void CZaraColorBar::Serialize(CArchive& ar)
{
    CZaraToolBar::Serialize(ar);
    if (ar.IsStoring()) {
        // The reading half below takes the values in exactly this order and with these types;
        // change both together.
        ar << m_nNumColumns << m_nNumRowsHorz << m_nNumColumnsVert << (DWORD)m_ColorAutomatic;
        ar << m_strAutoColor << m_strOtherColor << m_strDocColors;
        ar << (int)m_bIsTearOff << (int)m_nCommandID << (int)m_bStdColorDlg;
        ar << (int)m_colors.GetSize();
        for (INT_PTR i = 0; i < m_colors.GetSize(); i++)
            ar << (DWORD)m_colors[i];
        return;
    }
    // Everything is read before the bar changes: damaged data leaves it as
    // it was.
    int nColumns = 0, nRowsHorz = 0, nColumnsVert = 0, nTearOff = 0, nCommand = 0, nStdDlg = 0, nCount = 0;
    DWORD dwAutomatic = 0;
    CString strAuto, strOther, strDoc;
    ar >> nColumns >> nRowsHorz >> nColumnsVert >> dwAutomatic;
    ar >> strAuto >> strOther >> strDoc;
    ar >> nTearOff >> nCommand >> nStdDlg >> nCount;
    // The layout multiplies a column or row count by the cell size: more
    // than the most colours a bar holds is damage too (0 or below lets the
    // bar count them itself).
    if (nCount < 0 || nCount > kMaxStoredColors || nColumns > kMaxStoredColors || nRowsHorz > kMaxStoredColors ||
        nColumnsVert > kMaxStoredColors)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The count has passed its check by now, so a damaged one cannot ask for a huge array.
    CArray<COLORREF, COLORREF> colors;
    colors.SetSize(nCount);
    for (int i = 0; i < nCount; i++) {
        DWORD dw = 0;
        ar >> dw;
        colors[i] = dw;
    }
    m_nNumColumns = nColumns;
    m_nNumRowsHorz = nRowsHorz;
    m_nNumColumnsVert = nColumnsVert;
    m_ColorAutomatic = dwAutomatic;
    m_strAutoColor = strAuto;
    m_strOtherColor = strOther;
    m_strDocColors = strDoc;
    m_bIsTearOff = nTearOff;
    m_nCommandID = (UINT)nCommand;
    m_bStdColorDlg = nStdDlg;
    m_colors.Copy(colors);
    Rebuild();
    AdjustLayout();
}
