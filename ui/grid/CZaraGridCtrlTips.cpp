// Tips: the header's tooltip (a caption drawn cut short), the rows'
// tooltip texts from the item hook, and the in-place tip that shows a cut
// cell text in full over its cell.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraEdit.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolTipCtrl.h"
#include "TooltipFactory.h"
#include "ZaraGridInput.h"

namespace grid_tips_impl {

// Serves both as the bit tested in the update message and as the type asked of the factory.
const UINT kGridToolTipType = 0x2000;
// The tool ids come back as idFrom in OnNeedTipText, which chooses between the header and the rows
// by them.
const int kHeaderTool = 1;
const int kRowsTool = 2;

}  // namespace grid_tips_impl

BOOL CZaraGridCtrl::IsBlockedByPopupMenu()
{
    // A menu that holds this grid does not block it; only a menu open elsewhere does.
    return g_globalUtils.GetActivePopupMenuWnd() != nullptr && !g_globalUtils.IsInActivePopupMenu(this);
}

BOOL CZaraGridCtrl::GetHeaderToolTip(int nColumn, CPoint pt, CString& strText)
{
    return m_Columns.GetColumnTooltip(nColumn, pt, strText);
}

void CZaraGridCtrl::AddToolTipTools()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    m_pToolTip->SetMaxTipWidth(640);
    // LPSTR_TEXTCALLBACK stores no text: the control asks for it when a tip is due, and
    // OnNeedTipText answers. The whole header is one tool and all the rows another, so the handler
    // finds the column or cell from the cursor itself.
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, m_rectHeader, grid_tips_impl::kHeaderTool);
    if (m_bInfoTips)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, m_rectList, grid_tips_impl::kRowsTool);
}

LRESULT CZaraGridCtrl::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // wParam is taken as a set of type bits; an update without the grid's bit leaves the tooltip
    // as it is.
    if ((wParam & grid_tips_impl::kGridToolTipType) == 0)
        return 0;
    // The tools are registered after Create, on the control that m_pToolTip then holds.
    TooltipFactory::Create(m_pToolTip, this, grid_tips_impl::kGridToolTipType);
    AddToolTipTools();
    return 0;
}

CString& CZaraGridCtrl::GetSharedTipText()
{
    // OnNeedTipText hands the control a pointer into this string, so the text must outlive the
    // handler; a local string would leave the pointer dangling. It is one string for all grids,
    // and each request empties it first.
    static CString s_strTipText;
    return s_strTipText;
}

BOOL CZaraGridCtrl::OnNeedTipText(UINT, NMHDR* pNMH, LRESULT*)
{
    CString& strTipText = GetSharedTipText();
    strTipText.Empty();
    // Requests from other tooltip controls are left unanswered here.
    if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    if (IsBlockedByPopupMenu())
        return FALSE;
    const CPoint pt = ScreenToClientPoint(zara_grid_input::GetCursorPos());
    // A header tip keeps this (-1, -1), which is then stored as m_idLastTip, so the cell shown
    // before it no longer counts as the last one.
    CZaraGridCellID idTip(-1, -1);
    if (pNMH->idFrom == (UINT_PTR)grid_tips_impl::kHeaderTool) {
        int nArea = -1;
        // Area 2 gives the button's text if the column has a button, and area 0 the caption's; in
        // any other area the text stays empty and no tip is shown.
        const int nColumn = m_Columns.HitTestColumn(pt, FALSE, 2, &nArea);
        if (nColumn >= 0 && nArea == 2 && HasColumnButton(nColumn))
            GetColumnButtonToolTip(nColumn, strTipText);
        else if (nColumn >= 0 && nArea == 0)
            GetHeaderToolTip(nColumn, pt, strTipText);
    } else if (pNMH->idFrom == (UINT_PTR)grid_tips_impl::kRowsTool && m_bInfoTips) {
        CZaraGridItem* pItem = nullptr;
        CZaraGridRow* pRow = HitTest(pt, nullptr, &pItem);
        if (pRow == nullptr)
            return FALSE;
        // A hit on a row but on none of its items is identified by column -1, the same way as in
        // UpdateInfoTip; the two ids are compared, so they must be built alike.
        idTip = CZaraGridCellID(pRow->GetRowId(), pItem != nullptr ? pItem->GetColumnId() : -1);
        CString strDescription;
        OnGetItemTooltip(idTip, strTipText, strDescription);
        // UpdateInfoTip sets the pending flag when the mouse has reached a new cell that has a
        // description. Until a tip is given out, a request that still names the previous cell is
        // turned down.
        if (m_bTipDescriptionPending && idTip == m_idLastTip)
            return FALSE;
        if (!strDescription.IsEmpty())
            SetTipDescription(strDescription);
    }
    if (strTipText.IsEmpty())
        return FALSE;
    ((NMTTDISPINFOW*)pNMH)->lpszText = const_cast<LPWSTR>((LPCWSTR)strTipText);
    // Only a tip really given out clears the flag and becomes the last one; the early returns
    // above leave both as they were.
    m_bTipDescriptionPending = FALSE;
    m_idLastTip = idTip;
    return TRUE;
}

void CZaraGridCtrl::SetTipDescription(const CString& strDescription)
{
    // The factory's manager comes first. Without one, the description goes to the control only if
    // it is a CZaraToolTipCtrl; for another class the cast gives null and the description is
    // dropped.
    if (TooltipFactory::Manager* pManager = TooltipFactory::GetManager()) {
        pManager->SetDescription(m_pToolTip, strDescription);
        return;
    }
    if (CZaraToolTipCtrl* pLibraryTip = DYNAMIC_DOWNCAST(CZaraToolTipCtrl, m_pToolTip))
        pLibraryTip->SetDescription(strDescription);
}

// Chooses between the two kinds of tip on a mouse move: a text from the item hook wins and takes
// the in-place tip down, and only without one may the in-place tip show.
void CZaraGridCtrl::UpdateInfoTip(CPoint pt)
{
    CString strText;
    if (m_bInfoTips) {
        CZaraGridItem* pItem = nullptr;
        if (CZaraGridRow* pRow = HitTest(pt, nullptr, &pItem)) {
            const CZaraGridCellID id(pRow->GetRowId(), pItem != nullptr ? pItem->GetColumnId() : -1);
            CString strDescription;
            OnGetItemTooltip(id, strText, strDescription);
            // All rows are one tool, so moving between cells would not by itself make the control
            // ask for a new text; Pop hides the old tip. m_idLastTip changes only in
            // OnNeedTipText, so this branch runs on every move until a tip for the new cell is
            // given out.
            if (id != m_idLastTip) {
                if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
                    m_pToolTip->Pop();
                if (!strText.IsEmpty() && !strDescription.IsEmpty())
                    m_bTipDescriptionPending = TRUE;
            }
        }
    }
    if (strText.IsEmpty())
        UpdateInplaceTip(pt);
    else if (m_wndInplaceToolTip.GetSafeHwnd() != nullptr)
        m_wndInplaceToolTip.Deactivate();
}

// ---------------------------------------------------------------------------
// Per-column decorations

void CZaraGridCtrl::SetColumnStateIconSet(int nColumn, CZaraGridDataStateIconSet* pSet)
{
    CZaraGridThreadRule::Check(this, __func__);
    // The map takes ownership of pSet, so the caller must not delete it; a set stored earlier for
    // the column is destroyed. Column -1 holds the default for columns without a set of their own.
    if (pSet == nullptr)
        m_mapStateIconSets.erase(nColumn);
    else
        m_mapStateIconSets[nColumn].reset(pSet);
}

CZaraGridDataStateIconSet* CZaraGridCtrl::GetColumnStateIconSet(int nColumn) const
{
    // Looks for the column's own entry, then for the one under -1. With sets for 2 and -1, column
    // 2 gets its own and column 5 the default; with no default, column 5 gets null. The map keeps
    // ownership of what is returned.
    auto it = nColumn != -1 ? m_mapStateIconSets.find(nColumn) : m_mapStateIconSets.end();
    if (it == m_mapStateIconSets.end() || it->second == nullptr)
        it = m_mapStateIconSets.find(-1);
    return it != m_mapStateIconSets.end() ? it->second.get() : nullptr;
}

void CZaraGridCtrl::SetColumnColorData(int nColumn, const DARO_GRID_COLOR_DATA::ColorData* pColors)
{
    CZaraGridThreadRule::Check(this, __func__);
    // Unlike the icon sets, the colours are copied, so the caller keeps its own object and later
    // changes to it do not show here. Column -1 is again the fallback for the rest.
    if (pColors == nullptr)
        m_mapColumnColors.erase(nColumn);
    else
        m_mapColumnColors[nColumn].reset(new DARO_GRID_COLOR_DATA::ColorData(*pColors));
}

const DARO_GRID_COLOR_DATA::ColorData* CZaraGridCtrl::GetColumnColorData(int nColumn) const
{
    auto it = nColumn != -1 ? m_mapColumnColors.find(nColumn) : m_mapColumnColors.end();
    if (it == m_mapColumnColors.end() || it->second == nullptr)
        it = m_mapColumnColors.find(-1);
    return it != m_mapColumnColors.end() ? it->second.get() : nullptr;
}

void CZaraGridCtrl::UpdateInplaceTip(CPoint pt)
{
    // Nothing is touched in these cases, not even a tip already shown or the mouse capture.
    if (IsMouseModeActive() || IsBlockedByPopupMenu() || m_wndInplaceToolTip.GetSafeHwnd() == nullptr)
        return;
    CPoint ptScreen = pt;
    ClientToScreen(&ptScreen);
    CRect rectTip;
    m_wndInplaceToolTip.GetWindowRect(rectTip);
    if (m_wndInplaceToolTip.IsWindowVisible() && rectTip.PtInRect(ptScreen))
        return;  // over the tip itself
    // The capture was taken for the tip; an open editor ends on losing the
    // focus, so it does not need it.
    if (GetCapture() == this)
        ReleaseCapture();
    // No tip over the column chooser, which may stand over the grid.
    BOOL bOverChooser = FALSE;
    // The chooser is a window of its own, so its screen rectangle is compared with the cursor's
    // screen position.
    if (m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() != nullptr) {
        CRect rectChooser;
        m_pColumnChooser->GetWindowRect(rectChooser);
        bOverChooser = rectChooser.PtInRect(ptScreen);
    }
    if (!m_bInplaceTips || bOverChooser) {
        m_wndInplaceToolTip.Deactivate();
        return;
    }
    int nArea = -1;
    CZaraGridItem* pItem = nullptr;
    CZaraGridRow* pRow = HitTest(pt, nullptr, &pItem, &nArea);
    CString strText;
    CRect rect;
    if (pRow != nullptr && nArea == CZaraGridRow::HitItem && pItem != nullptr) {
        // Takes the item's own text for ordinary rows, and for group rows that have cells and are
        // not automatic groups. The other group rows use the group's text and the whole row's
        // rectangle.
        if (!pRow->IsGroup() || (pRow->HasCells() && !pRow->IsAutoGroup())) {
            // The edited cell shows its text itself: the tip stays as it is.
            if (pItem->IsInPlaceEditing())
                return;
            strText = pItem->GetValueTooltip();
            rect = pItem->GetTooltipRect();
        } else {
            // A group row's cells stand for the row.
            strText = pRow->GetGroupTooltip();
            rect = pRow->GetRect();
        }
    } else if (pRow != nullptr && nArea == CZaraGridRow::HitRow) {
        // A group caption cut short shows in full over its name.
        strText = pRow->GetNameTooltip();
        rect = pRow->GetNameRect();
        // Left of the name there is no tip, though the hit is still on the row.
        if (pt.x < rect.left)
            strText.Empty();
    }
    // Covers a miss, an area without a tip, and a row or item that returned no text. Past this
    // point pRow cannot be null, as a text comes only from a row that was hit.
    if (strText.IsEmpty()) {
        m_wndInplaceToolTip.Deactivate();
        return;
    }
    // The rectangles come in client coordinates, while the comparison below and Track work with
    // screen ones.
    ClientToScreen(rect);
    // Where the tip stands (shown, or hidden by a press or a key) nothing
    // changes: a hidden tip stays away until the mouse reaches another cell.
    if (!m_wndInplaceToolTip.GetText().IsEmpty() && m_wndInplaceToolTip.GetLastRect().TopLeft() == rect.TopLeft())
        return;
    m_wndInplaceToolTip.m_nTextMargin = DpiScaleValue(3);
    // The tip takes the grid's own font, so the full text looks like the cut one it covers.
    m_wndInplaceToolTip.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), TRUE);
    m_wndInplaceToolTip.m_bMultiline = pRow->GetLinesNumber() > 1;
    m_wndInplaceToolTip.Track(rect, strText);
    // With the capture the grid also gets the moves made outside it, so leaving the cell is
    // noticed. The next call that finds the cursor off the tip releases the capture and decides
    // anew.
    SetCapture();
}

// Works in stages whose order matters: the tooltip sees the message first, then the in-place tip
// is hidden or moved, then Alt+Down and Alt+Right open a list, and last an open editor gets its
// keys and mouse messages. In a mouse mode all of this is skipped.
BOOL CZaraGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (IsMouseModeActive())
        return CZaraWnd::PreTranslateMessage(pMsg);
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
        break;
    default: break;
    }
    switch (pMsg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        // The key or press that hides the tip goes on to the base class at once and so bypasses
        // the editor handling below. The capture is given back here, as hiding the tip does not do
        // it.
        if (m_wndInplaceToolTip.GetSafeHwnd() != nullptr && m_wndInplaceToolTip.IsWindowVisible()) {
            m_wndInplaceToolTip.Hide();
            if (GetCapture() == this)
                ReleaseCapture();
            return CZaraWnd::PreTranslateMessage(pMsg);
        }
        break;
    // wParam holds the held buttons and the Ctrl and Shift keys; only a plain move with zero there
    // updates the tips, so dragging does not.
    case WM_MOUSEMOVE:
        // Over the grid or over any window inside it (a filter edit, an
        // editor): the tips follow the cursor.
        if (pMsg->wParam == 0)
            UpdateInfoTip(ScreenToClientPoint(zara_grid_input::GetCursorPos()));
        break;
    default: break;
    }
    CZaraGridRow* pRow = GetCurSelRow();
    if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_RIGHT) && pRow != nullptr &&
        pRow->IsEnabled()) {
        // Down gives 0x40200 and Right 0x40080. The reason is set before EditItem starts the edit,
        // and the same value later picks the selection mode.
        const DWORD dwReason = 0x40000 | (pMsg->wParam == VK_DOWN ? 0x200 : 0x80);
        SetBeginEditReason(dwReason);
        CZaraGridItem* pItem = GetCurSelItem(pRow);
        // The owner may close the grid as it hears of the edit or the value.
        const CZaraAliveCheck alive(this, m_lifeline);
        if (pItem != nullptr && (pItem->GetFlags() & CZaraGridItem::FlagList) != 0 && EditItem(pRow, nullptr)) {
            // The click may end the edit or destroy the item, so the item's own lifeline is
            // watched and the selection is set only if the item is still there.
            const CZaraAliveCheck aliveItem(this, pItem->GetLifeline());
            pItem->DoClickButton(CPoint(-1, -1));
            if (aliveItem.IsAlive())
                SetEditSelection(GetEditSelectionMode(pItem, dwReason));
        }
        // The key is used up for an enabled current row even if no list was opened.
        return TRUE;
    }
    if (pRow != nullptr && pRow->IsInPlaceEditing() && pRow->IsEnabled()) {
        if (pMsg->message == WM_KEYDOWN)
            return OnEditKeyDown(pRow, pMsg);
        if (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= 0x20E)
            return RouteEditorMouseMessage(pRow, pMsg);
    }
    return CZaraWnd::PreTranslateMessage(pMsg);
}

BOOL CZaraGridCtrl::RouteEditorMouseMessage(CZaraGridRow* pRow, MSG* pMsg)
{
    // The message may have been meant for a child window, whose lParam is relative to that window,
    // so the position is taken from the cursor instead.
    const CPoint pt = ScreenToClientPoint(zara_grid_input::GetCursorPos());
    CZaraGridItem* pItem = GetCurSelItem(pRow);
    // An open drop-down list takes what falls on it.
    CWnd* pCombo = pRow->GetInplaceComboWnd();
    if (pCombo != nullptr && pCombo->SendMessage(CB_GETDROPPEDSTATE) != 0) {
        COMBOBOXINFO info = {};
        info.cbSize = sizeof(info);
        // The list is a separate window that may reach beyond the grid, so the test uses screen
        // coordinates. The point is then made relative to the list: a cursor at x 320 over a list
        // starting at 300 is sent as 20.
        if (::GetComboBoxInfo(pCombo->GetSafeHwnd(), &info) && info.hwndList != nullptr) {
            CRect rectList;
            ::GetWindowRect(info.hwndList, rectList);
            CPoint ptScreen = pt;
            ClientToScreen(&ptScreen);
            if (rectList.PtInRect(ptScreen)) {
                ::SendMessageW(info.hwndList, pMsg->message, pMsg->wParam,
                               MAKELPARAM(ptScreen.x - rectList.left, ptScreen.y - rectList.top));
                return TRUE;
            }
        }
    }
    CWnd* pEdit = pRow->GetInplaceEditWnd();
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr)
        return CZaraWnd::PreTranslateMessage(pMsg);
    // Where the row does not allow editing, the edit window only shows its text, so its caret is
    // hidden.
    if (!pRow->IsAllowEdit())
        pEdit->HideCaret();
    CRect rectEdit;
    pEdit->GetWindowRect(rectEdit);
    ScreenToClient(rectEdit);
    const BOOL bInEdit = rectEdit.PtInRect(pt);
    // A double click that the row does not handle falls through and is forwarded to the edit
    // window at the end.
    if (pMsg->message == WM_LBUTTONDBLCLK && bInEdit && pRow->OnDblClick(pt))
        return TRUE;
    // Over a text that may not be edited the right press is used up and never reaches the edit
    // window.
    if (pMsg->message == WM_RBUTTONDOWN && bInEdit && !pRow->IsAllowEdit())
        return TRUE;
    // A left press outside the edit window either works the item's button with the edit left open,
    // or goes to the base class for a password edit, or else ends the edit first.
    if (pMsg->message == WM_LBUTTONDOWN && !bInEdit) {
        if (pItem != nullptr && pItem->GetButtonRect().PtInRect(pt)) {
            pItem->DoClickButton(pt);
            return TRUE;
        }
        const CZaraEdit* pZaraEdit = DYNAMIC_DOWNCAST(CZaraEdit, pEdit);
        if (pZaraEdit != nullptr && pZaraEdit->GetBrowseMode() == EBM_PASSWORD)
            return CZaraWnd::PreTranslateMessage(pMsg);
        // The reason has to be in place before EndEditItem.
        SetEndEditReason(0x20004);
        // The owner may close the grid as it hears of the value: the click
        // is taken then.
        const CZaraAliveCheck alive(this, m_lifeline);
        const BOOL bEnded = EndEditItem(TRUE);
        if (alive.IsGone())
            return TRUE;
        // The edit could not be ended, so the click is used up rather than passed on, and the
        // current row stays as it is.
        if (!bEnded) {
            m_bNoUpdateWindow = FALSE;
            return TRUE;
        }
        // After the edit has ended, the same press goes on as an ordinary one, so one click both
        // closes the editor and acts where it fell.
        return CZaraWnd::PreTranslateMessage(pMsg);
    }
    // Everything else goes to the edit window relative to its corner, even from outside it: a
    // cursor at x 90 with the window at 100 is sent as -10.
    pEdit->SendMessage(pMsg->message, pMsg->wParam, MAKELPARAM(pt.x - rectEdit.left, pt.y - rectEdit.top));
    return TRUE;
}
