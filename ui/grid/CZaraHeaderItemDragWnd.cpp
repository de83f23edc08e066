/*
 * Makes a topmost popup for a dragged column and paints that column's picture in it. Both steps
 * depend on where the drag began: from the header it takes the column's rectangle and the grid's
 * own column drawing, from the group-by box or the chooser a caption-sized box with plain text.
 * The grid pointer is not owned and must stay valid while the image can paint. The object deletes
 * itself after its window, so it has to be created with new.
 */
#include "CZaraHeaderItemDragWnd.h"

#include "CZaraGlobalUtils.h"
#include "CZaraGridColumnChooser.h"
#include "CZaraGridCtrl.h"
#include "CZaraVisualManager.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CZaraHeaderItemDragWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CZaraHeaderItemDragWnd::CZaraHeaderItemDragWnd() : m_bDropAllowed(TRUE), m_pGrid(nullptr), m_nColumn(-1) {}

BOOL CZaraHeaderItemDragWnd::Create(CZaraGridCtrl* pGrid, int nColumn)
{
    m_pGrid = pGrid;
    m_nColumn = nColumn;
    CRect rect;
    pGrid->GetColumnsInfo().GetColumnRect(nColumn, rect);
    pGrid->ClientToScreen(rect);
    if (pGrid->IsDragFromGroupBox() || pGrid->IsDragFromColumnChooser()) {
        // Sized to the caption, as the group-by box or the chooser shows it.
        CClientDC dc(pGrid);
        CFont* pOld = pGrid->SelectGridFont(&dc);
        const CSize size = dc.GetTextExtent(pGrid->GetColumnName(nColumn));
        if (pOld != nullptr)
            dc.SelectObject(pOld);
        if (pGrid->IsDragFromColumnChooser()) {
            const CZaraGridColumnChooser* pChooser = pGrid->GetColumnChooser();
            // With DPI scaling at 100%, a caption 80 wide gives 100, but a chooser item width of
            // 150 wins. From the group-by box the same caption gives 80 + 49 + 3 = 132.
            rect.right = rect.left + std::max((int)size.cx + DpiScaleValue(20),
                                              pChooser != nullptr ? pChooser->GetItemWidth() : 0);
        } else {
            rect.right = rect.left + size.cx + DpiScaleValue(49) + DpiScaleValue(3);
        }
        rect.bottom = rect.top + size.cy + DpiScaleValue(10);
    }
    const CString strClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                 (HBRUSH)(COLOR_BTNFACE + 1), nullptr);
    // WS_DISABLED keeps the image from taking mouse input or focus away from the drag.
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, strClass, L"", WS_POPUP | WS_DISABLED, rect, nullptr, 0);
}

// OnPaint fills the whole client area itself, so erasing first would only add flicker.
BOOL CZaraHeaderItemDragWnd::OnEraseBkgnd(CDC*) { return TRUE; }

BOOL CZaraHeaderItemDragWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (!m_bDropAllowed) {
        ::SetCursor(nullptr);
        // TRUE ends the cursor handling; the base class would put the class arrow back.
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CZaraHeaderItemDragWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    dc.FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
    if (m_pGrid == nullptr)
        return;
    CFont* pOld = m_pGrid->SelectGridFont(&dc);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    if (!m_pGrid->IsDragFromGroupBox() && !m_pGrid->IsDragFromColumnChooser()) {
        dc.SetTextColor(CZaraVisualManager::GetInstance()->GetGridPreviewTextColor(m_pGrid));
        // The image keeps the item's alignment and picture.
        CZaraGridColumnsInfo& columns = m_pGrid->GetColumnsInfo();
        // The look is switched on the grid's shared column info, so it must be off again before
        // the grid draws its own header.
        columns.EnableGroupBoxLook(TRUE);
        columns.DrawColumn(&dc, m_nColumn, rect, DpiScaleValue(5), DpiScaleValue(5), FALSE, TRUE, TRUE);
        columns.EnableGroupBoxLook(FALSE);
    } else {
        CRect rectText = rect;
        rectText.DeflateRect(5, 0);
        dc.DrawText(m_pGrid->GetColumnName(m_nColumn), rectText,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        dc.Draw3dRect(rect, ::GetSysColor(COLOR_3DHILIGHT), ::GetSysColor(COLOR_3DSHADOW));
    }
    if (pOld != nullptr)
        dc.SelectObject(pOld);
}
