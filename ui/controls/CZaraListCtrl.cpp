// The list view with a library header: sorting, cell colours and fonts,
// the tinted sorted column and the look.

#include "CZaraListCtrl.h"

#include "AfxThreadState.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraTreeCtrl.h"
#include "CZaraVisualManager.h"
#include "CZaraWnd.h"
#include "ZaraControlMessages.h"

namespace {

constexpr DWORD ListScrollBarBit = 0x2;

// GetObject returns 0 for a null or invalid brush, and the system window colour is used instead.
COLORREF BrushColor(HBRUSH hBrush)
{
    LOGBRUSH lb = {};
    return ::GetObject(hBrush, sizeof(lb), &lb) != 0 ? lb.lbColor : ::GetSysColor(COLOR_WINDOW);
}

}  // namespace

IMPLEMENT_DYNAMIC(CZaraListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CZaraListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CZaraListCtrl::OnColumnClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CZaraListCtrl::OnCustomDraw)
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_STYLECHANGED, &CZaraListCtrl::OnStyleChanged)
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, &CZaraListCtrl::OnPrint)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraListCtrl::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraListCtrl::OnChangeVisualManager)
END_MESSAGE_MAP()

CZaraListCtrl::CZaraListCtrl()
    : m_bVisualManagerStyle(FALSE), m_iSortedColumn(-1), m_bAscending(TRUE), m_bMarkSortedColumn(FALSE),
      m_clrSortedColumn((COLORREF)-1), m_hOldFont(nullptr)
{
}

CZaraListCtrl::~CZaraListCtrl() = default;

// Called back by the list view for each pair it compares, with the item data of both items, not
// their row numbers. Descending order is the negated result, so OnCompareItems only ever has to
// compare in ascending order.
int CZaraListCtrl::CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    CZaraListCtrl* pList = reinterpret_cast<CZaraListCtrl*>(lParamSort);
    const int nResult = pList->OnCompareItems(lParam1, lParam2, pList->m_iSortedColumn);
    return pList->m_bAscending ? nResult : -nResult;
}

// The column and direction must be stored before SortItems, because CompareProc reads them from
// the list while the sort runs. bAdd affects the header only; the rows are compared by iColumn
// alone.
void CZaraListCtrl::Sort(int iColumn, BOOL bAscending, BOOL bAdd)
{
    CWaitCursor wait;
    m_wndHeader.SetSortColumn(iColumn, bAscending, bAdd);
    m_iSortedColumn = iColumn;
    m_bAscending = bAscending;
    SortItems(&CZaraListCtrl::CompareProc, (DWORD_PTR)this);
}

// Treats all items as equal. A derived class has to override this for Sort to order the rows by
// their content.
int CZaraListCtrl::OnCompareItems(LPARAM, LPARAM, int) { return 0; }

COLORREF CZaraListCtrl::OnGetCellTextColor(int, int)
{
    return m_bVisualManagerStyle ? CZaraVisualManager::GetInstance()->GetListCtrlTextColor(this)
                                 : (COLORREF)SendMessage(LVM_GETTEXTCOLOR);
}

COLORREF CZaraListCtrl::OnGetCellBkColor(int, int) { return GetListBkColor(); }

// Null means that the cell keeps the list's font; OnCustomDraw then selects nothing.
HFONT CZaraListCtrl::OnGetCellFont(int, int, DWORD_PTR) { return nullptr; }

BOOL CZaraListCtrl::InitHeader()
{
    // A list view outside report view may have no header window yet.
    if (m_wndHeader.GetSafeHwnd() == nullptr && ::GetDlgItem(GetSafeHwnd(), 0) != nullptr)
        m_wndHeader.SubclassDlgItem(0, this);
    // A missing header is no failure: OnStyleChanged calls this again when the list enters report
    // view.
    return TRUE;
}

COLORREF CZaraListCtrl::GetListBkColor() const
{
    if (m_bVisualManagerStyle)
        return BrushColor(
            CZaraVisualManager::GetInstance()->GetListCtrlBackgroundBrush(const_cast<CZaraListCtrl*>(this)));
    return (COLORREF)::SendMessageW(GetSafeHwnd(), LVM_GETBKCOLOR, 0, 0);
}

COLORREF CZaraListCtrl::GetSortedColumnBkColor()
{
    if (m_bVisualManagerStyle) {
        const COLORREF clr = CZaraVisualManager::GetInstance()->GetListCtrlSortedColumnColor(this);
        // A look without its own tint keeps the list's.
        if (clr != (COLORREF)-1)
            return clr;
    }
    return m_clrSortedColumn;
}

// Takes the tint from the background at the time of the call, slightly darker in each channel. The
// stored value doesn't follow the background by itself; OnSysColorChange computes it again.
void CZaraListCtrl::InitColors()
{
    m_clrSortedColumn = CZaraDrawManager::AdjustColorChannels(GetBkColor(), 0.97, 0.97, 0.97);
}

BOOL CZaraListCtrl::Initialize()
{
    // The header has to be attached first, or there would be no window to pass the visual style to
    // below.
    InitHeader();
    InitColors();
    if (m_wndHeader.GetSafeHwnd() != nullptr)
        m_wndHeader.SendMessage(ZARA_ONSETCONTROLVMMODE, m_bVisualManagerStyle);
    return TRUE;
}

BOOL CZaraListCtrl::IsInternalScrollBarThemed()
{
    return (GetStyle() & LVS_AUTOARRANGE) == 0 && (InternalScrollBarControlMask & ListScrollBarBit) != 0 &&
           m_bVisualManagerStyle;
}

BOOL CZaraListCtrl::OnThumbTrack(BOOL bVert, int nPos)
{
    SCROLLINFO si = {sizeof(si), SIF_POS | SIF_TRACKPOS};
    GetScrollInfo(bVert ? SB_VERT : SB_HORZ, &si, SIF_POS | SIF_TRACKPOS);
    // The thumb moves in rows (report view) or columns (list view); the
    // list scrolls in pixels.
    int nDelta = nPos - si.nPos;
    const DWORD dwView = GetStyle() & LVS_TYPEMASK;
    CRect rectRow;
    if (((bVert && dwView == LVS_REPORT) || (!bVert && dwView == LVS_LIST)) && GetItemRect(0, rectRow, LVIR_BOUNDS))
        nDelta *= bVert ? rectRow.Height() : rectRow.Width();
    SendMessage(LVM_SCROLL, bVert ? 0 : nDelta, bVert ? nDelta : 0);
    return TRUE;
}

BOOL CZaraListCtrl::IsScrollInfoChangingMessage(UINT message, WPARAM, LPARAM)
{
    if (message == WM_PAINT || message == WM_MOUSEWHEEL)
        return TRUE;
    // Asking for the extended style below sends this message.
    if (message == LVM_GETEXTENDEDLISTVIEWSTYLE)
        return FALSE;
    // Keyboard messages count only for lists with double buffering.
    if (message >= WM_KEYDOWN && message <= WM_UNICHAR)
        return (GetExtendedStyle() & LVS_EX_DOUBLEBUFFER) != 0;
    return FALSE;
}

// A list attached to an existing window, such as one from a dialog template, had its WM_CREATE
// before this object was connected, so it has to be set up here.
void CZaraListCtrl::PreSubclassWindow()
{
    TZaraInternalScrollBarWrapperWnd<CListCtrl>::PreSubclassWindow();
    // A created list initialises in OnCreate.
    if (!afxwin_state::WindowBeingCreated())
        Initialize();
}

int CZaraListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (TZaraInternalScrollBarWrapperWnd<CListCtrl>::OnCreate(lpCreateStruct) == -1)
        return -1;
    return Initialize() ? 0 : -1;
}

void CZaraListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int iColumn = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    const BOOL bShift = (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
    // A click sorts the column ascending unless its header state is 1, in which case it sorts
    // descending, so repeated clicks switch the direction. Shift adds the column to the present
    // ones only if the header allows sorting by several.
    Sort(iColumn, m_wndHeader.GetColumnState(iColumn) != 1, bShift && m_wndHeader.IsMultipleSort());
    *pResult = 0;
}

// The list view sends the later drawing stages only when the result of an earlier one asks for
// them, so each return value here decides which calls follow: the list, then its items, then in
// report view the cells.
void CZaraListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVCUSTOMDRAW* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    const BOOL bReport = (GetStyle() & LVS_TYPEMASK) == LVS_REPORT;
    switch (pDraw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT:
        if (bReport) {
            *pResult = CDRF_NOTIFYSUBITEMDRAW;
            return;
        }
        // Other views have no cells, so the item as a whole is coloured by the code for cells.
        [[fallthrough]];
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        const int nRow = (int)pDraw->nmcd.dwItemSpec;
        const int nColumn = pDraw->iSubItem;
        COLORREF clrBack = OnGetCellBkColor(nRow, nColumn);
        pDraw->clrText = OnGetCellTextColor(nRow, nColumn);
        // The tint replaces just the list's own background. A cell whose colour differs, because
        // OnGetCellBkColor was overridden, keeps it even in the sorted column.
        if (nColumn == m_iSortedColumn && m_bMarkSortedColumn && clrBack == GetListBkColor())
            clrBack = GetSortedColumnBkColor();
        pDraw->clrTextBk = clrBack;
        const HFONT hFont = OnGetCellFont(nRow, nColumn, (DWORD_PTR)pDraw->nmcd.lItemlParam);
        if (hFont != nullptr) {
            // CDRF_NEWFONT tells the control that the font in the context has changed.
            // CDRF_NOTIFYPOSTPAINT is needed as well, because the old font is put back in the
            // post-paint stage; without it the font would stay selected for the cells that follow.
            m_hOldFont = (HFONT)::SelectObject(pDraw->nmcd.hdc, hFont);
            *pResult = CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
        }
        return;
    }
    case CDDS_ITEMPOSTPAINT:
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM:
        // Outside report view a cell's font comes back after the item.
        if (m_hOldFont != nullptr) {
            ::SelectObject(pDraw->nmcd.hdc, m_hOldFont);
            // Cleared, so that a later cell without its own font doesn't restore an old handle.
            m_hOldFont = nullptr;
        }
        return;
    default:
        return;
    }
}

BOOL CZaraListCtrl::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    BOOL bResult = TRUE;
    if (m_bVisualManagerStyle)
        ::FillRect(pDC->GetSafeHdc(), rectClient, CZaraVisualManager::GetInstance()->GetListCtrlBackgroundBrush(this));
    else
        bResult = TZaraInternalScrollBarWrapperWnd<CListCtrl>::OnEraseBkgnd(pDC);
    // Tints the sorted column over the full height, so the colour also shows below the last row.
    // It must follow the background fill, which would cover it.
    if (m_iSortedColumn >= 0 && m_bMarkSortedColumn && m_wndHeader.GetSafeHwnd() != nullptr) {
        CRect rectColumn;
        m_wndHeader.GetItemRect(m_iSortedColumn, rectColumn);
        // The header's rectangle is in its own coordinates; mapping it to the list keeps the tint
        // under the column when the view is scrolled sideways.
        m_wndHeader.MapWindowPoints(this, rectColumn);
        pDC->FillSolidRect(CRect(rectColumn.left, rectClient.top, rectColumn.right, rectClient.bottom),
                           GetSortedColumnBkColor());
    }
    return bResult;
}

void CZaraListCtrl::OnSysColorChange()
{
    TZaraInternalScrollBarWrapperWnd<CListCtrl>::OnSysColorChange();
    // The tint depends on the background colour, so it is computed again before the redraw that
    // uses it.
    InitColors();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraListCtrl::OnSize(UINT nType, int cx, int cy)
{
    TZaraInternalScrollBarWrapperWnd<CListCtrl>::OnSize(nType, cx, cy);
    if (m_wndHeader.GetSafeHwnd() != nullptr)
        m_wndHeader.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CZaraListCtrl::OnStyleChanged(WPARAM wParam, LPARAM lParam)
{
    // The wrapper hides the bar styles for a moment: no change of view.
    if (IsBusy())
        return 0;
    // The control handles the change first, so that its header window can exist by the time
    // InitHeader looks for it. Only a switch into report view matters, and only while no header is
    // attached.
    Default();
    const STYLESTRUCT* pStyles = reinterpret_cast<const STYLESTRUCT*>(lParam);
    if (wParam == (WPARAM)GWL_STYLE && pStyles != nullptr && (pStyles->styleNew & LVS_TYPEMASK) == LVS_REPORT &&
        (pStyles->styleOld & LVS_TYPEMASK) != LVS_REPORT && m_wndHeader.GetSafeHwnd() == nullptr)
        InitHeader();
    return 0;
}

void CZaraListCtrl::OnNcPaint()
{
    Default();
    zara::PaintLookNcBorder(this, m_bVisualManagerStyle);
}

LRESULT CZaraListCtrl::OnPrint(WPARAM wParam, LPARAM lParam)
{
    // Default() is an argument and so runs before the call: the list prints itself first, and the
    // border can then go on top.
    return zara::PrintLookBorder(this, m_bVisualManagerStyle, wParam, lParam, Default());
}

LRESULT CZaraListCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    // The flag must be set first, since GetListBkColor below reads it. Turning the style off
    // returns the list to the system window colour.
    m_bVisualManagerStyle = (BOOL)wParam;
    if (m_wndHeader.GetSafeHwnd() != nullptr)
        m_wndHeader.SendMessage(ZARA_ONSETCONTROLVMMODE, wParam);
    SetBkColor(m_bVisualManagerStyle ? GetListBkColor() : ::GetSysColor(COLOR_WINDOW));
    return 0;
}

LRESULT CZaraListCtrl::OnChangeVisualManager(WPARAM, LPARAM)
{
    // A new look may bring another background. A list without the visual style doesn't depend on
    // the look and keeps its colour.
    if (m_bVisualManagerStyle)
        SetBkColor(GetListBkColor());
    return 0;
}
