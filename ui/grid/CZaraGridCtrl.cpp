#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraGridSerializeManager.h"
#include "CZaraButton.h"
#include "CZaraGridFilter.h"

#include "AfxMsgMap.h"
#include "AfxThreadState.h"

#include "CZaraGestureConfig.h"
#include "CZaraGridColumnChooser.h"
#include "CZaraGridColorPopupLink.h"
#include "CZaraGestureManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGridCaptionRow.h"
#include "CZaraLocalResource.h"
#include "CZaraReportCtrl.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "TooltipFactory.h"
#include "ZaraControlMessages.h"
#include "ZaraCoreResource.h"
#include "ZaraGridResource.h"
#include "ZaraGridColorTags.h"
#include "ZaraLookGridTable.h"
#include "ZaraMessageBox.h"

#include <algorithm>
#include <deque>
#include <climits>
#include <cmath>
#include <vector>

IMPLEMENT_DYNAMIC(CZaraGridCtrl, CZaraWnd)

namespace grid_ctrl_impl {

const UINT kGridToolTipType = 0x2000;

// Posted by the grid to itself: the next queued end-of-edit notification.
const UINT ZARA_GRID_DELIVER_ENDINPLACEEDIT = ::RegisterWindowMessageW(L"ZARA_GRID_DELIVER_ENDINPLACEEDIT");

// Sent to the grid by AddRow called on another thread: the append runs on the
// grid's own thread while the caller waits.
const UINT ZARA_GRID_ADDROW = ::RegisterWindowMessageW(L"ZARA_GRID_ADDROW");

// What ZARA_GRID_ADDROW carries. The index starts as a refusal and only the
// window's handler sets it: a window gone before the message arrives makes
// SendMessage answer 0, which must not pass for the index of a row added.
struct AddRowRequest {
    CZaraGridRow* pRow;
    BOOL bRecalcLayout;
    int nIndex;
};

// The grid's cursors, loaded once for every grid.
HCURSOR g_hcurSplitHorz = nullptr;
HCURSOR g_hcurSplitVert = nullptr;
HCURSOR g_hcurRemove = nullptr;
HCURSOR g_hcurNoDrop = nullptr;

void LoadCursorsOnce()
{
    const HINSTANCE hInst = AfxGetResourceHandle();
    if (g_hcurSplitHorz == nullptr)
        g_hcurSplitHorz = ::LoadCursorW(hInst, MAKEINTRESOURCEW(IDC_ZARA_SPLIT_HORZ));
    if (g_hcurSplitVert == nullptr)
        g_hcurSplitVert = ::LoadCursorW(hInst, MAKEINTRESOURCEW(IDC_ZARA_SPLIT_VERT));
    if (g_hcurRemove == nullptr) {
        CZaraLocalResource local;
        g_hcurRemove = ::LoadCursorW(hInst, MAKEINTRESOURCEW(IDC_ZARA_GRID_REMOVE));
    }
    if (g_hcurNoDrop == nullptr)
        g_hcurNoDrop = ::LoadCursorW(hInst, MAKEINTRESOURCEW(IDC_ZARA_GRID_NODROP));
}

HCURSOR ResizeCursor() { return g_hcurSplitHorz; }
HCURSOR RemoveCursor() { return g_hcurRemove; }
HCURSOR NoDropCursor() { return g_hcurNoDrop; }

// ---- what the looks read of a grid
CWnd* GridWnd(CZaraGridCtrl* p) { return p; }
BOOL IsGridFocused(CZaraGridCtrl* p) { return p->IsFocused(); }
BOOL IsGridGrayed(CZaraGridCtrl* p) { return p->IsGrayText(); }
BOOL IsGridBarColors(CZaraGridCtrl* p) { return p->IsNotInDialog(); }
BOOL IsGridVisualManagerColors(CZaraGridCtrl* p) { return p->IsVisualManagerColorTheme(); }
DWORD GridHeaderFlags(CZaraGridCtrl* p) { return p->GetHeaderFlags(); }
BOOL IsGridPropertyListColors(CZaraGridCtrl* p) { return p->IsPropertyListColors(); }
COLORREF GridSortedColumnColor(CZaraGridCtrl* p) { return p->GetItemsBackgroundColor(); }
COLORREF GridBackgroundColor(CZaraGridCtrl* p) { return p->GetColorTheme().m_clrBackground; }
void GridCaptionLineColors(CZaraGridCtrl* p, COLORREF& clrVert, COLORREF& clrHorz)
{
    clrVert = p->GetColorTheme().m_clrVertLine;
    clrHorz = p->GetColorTheme().m_clrHorzLine;
}
CZaraGridCtrl* ReportGrid(CZaraReportCtrl* p) { return p; }

zara::LookGridTable MakeLookTable()
{
    zara::LookGridTable table;
    table.pfnGridWnd = &GridWnd;
    table.pfnIsGridFocused = &IsGridFocused;
    table.pfnIsGridGrayed = &IsGridGrayed;
    table.pfnIsGridBarColors = &IsGridBarColors;
    table.pfnGridSortedColumnColor = &GridSortedColumnColor;
    table.pfnGridBackgroundColor = &GridBackgroundColor;
    table.pfnGridCaptionLineColors = &GridCaptionLineColors;
    table.pfnReportGrid = &ReportGrid;
    table.pfnIsGridVisualManagerColors = &IsGridVisualManagerColors;
    table.pfnGridHeaderFlags = &GridHeaderFlags;
    table.pfnIsGridPropertyListColors = &IsGridPropertyListColors;
    table.pfnParseGridColors = &zara::ParseGridColors;
    return table;
}

const zara::LookGridTable g_lookTable = MakeLookTable();

struct LookTableRegistration {
    LookTableRegistration() { zara::SetLookGridTable(&g_lookTable); }
};
const LookTableRegistration g_lookRegistration;

ZaraScrollBarColorTheme ToScrollBarTheme(const DARO_GRID_COLOR_DATA::ScrollBarColors& src)
{
    ZaraScrollBarColorTheme theme;
    theme.m_clrChannel = src.m_clrChannel;
    theme.m_clrChannelPressed = src.m_clrChannelPressed;
    theme.m_clrChannelBorder = src.m_clrChannelBorder;
    theme.m_clrThumb = src.m_clrThumb;
    theme.m_clrThumbPressed = src.m_clrThumbPressed;
    theme.m_clrThumbBorder = src.m_clrThumbBorder;
    theme.m_clrThumbPressedBorder = src.m_clrThumbPressedBorder;
    theme.m_bHotThumb = src.m_bHotThumb;
    theme.m_bGradient = src.m_bGradient;
    theme.m_clrThumbHot = src.m_clrThumbHot;
    theme.m_clrThumbGradient = src.m_clrThumbGradient;
    theme.m_clrThumbHotGradient = src.m_clrThumbHotGradient;
    theme.m_clrThumbPressedGradient = src.m_clrThumbPressedGradient;
    return theme;
}

void CreateFontFrom(CFont& font, HFONT hFrom, int nWeight, BOOL bUnderline, double dblScale)
{
    LOGFONTW lf = {};
    if (hFrom == nullptr || ::GetObjectW(hFrom, sizeof(lf), &lf) == 0)
        return;
    if (nWeight > 0)
        lf.lfWeight = nWeight;
    if (bUnderline)
        lf.lfUnderline = 1;
    if (dblScale != 1.0)
        lf.lfHeight = (LONG)(lf.lfHeight * dblScale);
    font.CreateFontIndirect(&lf);
}

}  // namespace grid_ctrl_impl

namespace grid_find_msg {
// The common Find dialog's requests.
const UINT kFindReplace = ::RegisterWindowMessageW(FINDMSGSTRINGW);
}  // namespace grid_find_msg

BEGIN_MESSAGE_MAP(CZaraGridCtrl, CZaraWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraGridCtrl::OnPrintClient)
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_CTLCOLOR()
    ON_CBN_SELENDOK(32766, &CZaraGridCtrl::OnInplaceComboSelEndOk)
    ON_CBN_CLOSEUP(32766, &CZaraGridCtrl::OnInplaceComboCloseUp)
    ON_CBN_KILLFOCUS(32766, &CZaraGridCtrl::OnInplaceComboKillFocus)
    ON_EN_KILLFOCUS(1, &CZaraGridCtrl::OnInplaceEditKillFocus)
    ON_CONTROL(BN_KILLFOCUS, 1, &CZaraGridCtrl::OnInplaceDateTimeKillFocus)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CZaraGridCtrl::OnMouseLeave)
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraGridCtrl::OnUpdateToolTips)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CZaraGridCtrl::OnNeedTipText)
    ON_WM_MOUSEWHEEL()
    ON_WM_STYLECHANGED()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_GETDLGCODE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_COMMAND(101, &CZaraGridCtrl::ClearFilterBar)
    ON_REGISTERED_MESSAGE(grid_find_msg::kFindReplace, &CZaraGridCtrl::OnFindReplaceMessage)
    ON_COMMAND(102, &CZaraGridCtrl::OnFilterPopupCommand)
    ON_MESSAGE(WM_SETFONT, &CZaraGridCtrl::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CZaraGridCtrl::OnGetFont)
    ON_REGISTERED_MESSAGE(ZARA_GRID_ADJUST_LAYOUT, &CZaraGridCtrl::OnAdjustLayoutMessage)
    ON_REGISTERED_MESSAGE(grid_ctrl_impl::ZARA_GRID_DELIVER_ENDINPLACEEDIT, &CZaraGridCtrl::OnEndEditNotifyMessage)
    ON_REGISTERED_MESSAGE(grid_ctrl_impl::ZARA_GRID_ADDROW, &CZaraGridCtrl::OnAddRowMessage)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraGridCtrl::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, static_cast<LRESULT (CZaraGridCtrl::*)(WPARAM, LPARAM)>(&CZaraGridCtrl::OnChangeVisualManager))
    ON_REGISTERED_MESSAGE(ZARA_ONGETGESTURECONFIG, &CZaraGridCtrl::OnGetGestureConfig)
END_MESSAGE_MAP()

CZaraGridCtrl::CZaraGridCtrl() : m_nEmptyRowTag(10)
{
    // Bound from the start: widths, minima and zoom hold before the window.
    m_Columns.SetOwnerList(this);
    InitDefaults();
}

void CZaraGridCtrl::InitDefaults()
{
    m_rectColumnChooser.SetRectEmpty();
    m_bColumnChooserVisible = FALSE;
    m_bColumnChooserThemed = FALSE;
    m_nNumberedRows = 0;
    m_nExtraLines = 0;
    m_bRowsChanged = TRUE;
    m_bLayoutPosted = FALSE;
    m_bLayoutInProgress = FALSE;
    m_lfMeasured = LOGFONTW();
    m_nMeasuredTextHeight = 0;
    m_nVertBarArrows = (UINT)-1;
    m_nHorzBarArrows = (UINT)-1;
    m_bInitialized = FALSE;
    m_bHeader = TRUE;
    m_dwHeaderFlags = 0xFFFFFFFF;
    m_bColumnDrag = TRUE;
    m_bReadOnly = FALSE;
    m_bWholeRowSel = FALSE;
    m_bSingleSel = FALSE;
    m_bCtrlClickToggles = FALSE;
    m_bReportOption = FALSE;
    m_bGridLines = TRUE;
    m_bItemBorders = TRUE;
    m_bFocusRect = FALSE;
    m_bCheckBoxes = FALSE;
    m_bEditOnClick = TRUE;
    m_bFocusedCellMarked = TRUE;
    m_bMarkSortedColumn = FALSE;
    m_bRowMarker = TRUE;
    m_bRowHeader = FALSE;
    m_bFocused = FALSE;
    m_bColumnResize = FALSE;
    m_nResizeColumn = -1;
    m_nDragColumn = -1;
    m_bDragFromGroupBox = FALSE;
    m_pDragWnd = nullptr;
    m_pDropWnd = nullptr;
    m_bDragAutoScroll = FALSE;
    m_bMouseSel = FALSE;
    m_bClickPending = FALSE;
    m_bPendingColumnClick = FALSE;
    m_bPendingRowHeaderClick = FALSE;
    m_bTrackingLeave = FALSE;
    m_bInplaceTips = TRUE;
    m_bInfoTips = FALSE;
    m_bMouseSelExtending = FALSE;
    m_fWheelRemainder = 0;
    m_nWheelLineLimit = 50;
    m_bIgnoreShift = FALSE;
    m_bIgnoreCtrl = FALSE;
    m_bNotInDialog = FALSE;
    m_bGrayText = FALSE;
    m_strTrue = L"True";
    m_strFalse = L"False";
    m_chSeparator = L',';
    m_dblScale = 1.0;
    m_dblMinScale = 1.0;
    m_dblMaxScale = 1.0;
    m_nEditLeftMargin = m_nEditRightMargin = m_nEditVertOffset = 0;
    m_bVisualManagerColors = FALSE;
    m_bVisualManagerColorsApplied = FALSE;
    m_clrItemsBackground = (COLORREF)-1;
    m_pToolTip = nullptr;
    m_idActive = m_idLastSel = CZaraGridCellID(-1, -1);
    m_pSelRow = m_pLastSelRow = nullptr;
    m_pSelItem = m_pLastSelItem = nullptr;
    m_bSelChanging = FALSE;
    m_bNoUpdateWindow = FALSE;
    m_dwBeginEditReason = m_dwEndEditReason = 0;
    m_EditNotify = GridNotifyRecord{nullptr, 0, 0, 0};
    m_pSortKeys = nullptr;
    m_nSortKeys = m_nGroupSortKeys = 0;
    m_nBaseHeight = m_nRowHeight = 0;
    m_rectHeader.SetRectEmpty();
    m_rectList.SetRectEmpty();
    m_nVertScrollOffset = m_nHorzScrollOffset = 0;
    m_nFirstVisibleRow = -1;
    m_nPlacedFirst = m_nPlacedLast = 0;
    m_bDisplayList = FALSE;
    m_bNeedFullBuild = TRUE;
    m_nLastGroupKeys = 0;
    m_nTopsValid = 0;
    m_bGroupByBox = FALSE;
    m_nGroupByBoxHeight = 0;
    m_nGroupRowHeight = 0;
    m_nRowHeaderWidth = 0;
    m_nTopAreaHeight = m_nBottomAreaHeight = 0;
    m_rectGroupByBox.SetRectEmpty();
    m_rectRowHeader.SetRectEmpty();
    m_rectSelectAll.SetRectEmpty();
    m_nVertScrollTotal = m_nHorzScrollTotal = 0;
    m_bTrimLeadingSpaces = TRUE;
    m_nPrevRowOffsetEdge = 0;
    m_rectClip.SetRectEmpty();
    m_rectDropMarker.SetRectEmpty();
    m_rectSelFrame.SetRectEmpty();
    m_rectSelClip.SetRectEmpty();
    m_rectSelFrozenClip.SetRectEmpty();
    m_rectDropFrame.SetRectEmpty();
    m_pImages = nullptr;
    m_clrLastFill = (COLORREF)-1;
    m_bRowNumbers = FALSE;
    m_bHeaderItemHot = FALSE;
    m_bSelectAllGlyph = TRUE;
    m_bTreeLines = FALSE;
    m_nTreeColumn = -1;
    m_bLeftOffsetFill = TRUE;
    m_bAlternateRowColors = TRUE;
    m_bSortingEnabled = TRUE;
    m_bGroupRowStyle = FALSE;
    m_bExpandBoxes = TRUE;
    m_bFrameCurrentCell = FALSE;
    m_bFrameCurrentCellOnMultiSel = TRUE;
    m_nCountedExtraLines = 0;
    SetScrollBarsStyle(0);
}

CZaraGridCtrl::~CZaraGridCtrl()
{
    DetachFindDialog();
    DestroyColumnChooser();
    // A window left without WM_DESTROY reaching the grid (the object deleted
    // with its window still there) must not outlive it: the drag image
    // paints through the grid.
    DestroyDragWindows();
    CleanUp();
    ReleasePaintBuffer();
    // The fonts the grid made for paper go with it, whether a job ended,
    // never ended or had them replaced.
    ReleaseMadePrintFonts();
    delete m_pSerializeManager;
}

void CZaraGridCtrl::CleanUp()
{
    DeleteRanges(FALSE, FALSE);
    m_VirtualCache.SetFreeRowHandler(nullptr);
    m_VirtualCache.CleanUp();
    // Rows built for paper reach back to the grid as they go: now, while it
    // is whole.
    m_PrintState.cache.CleanUp();
    CleanUpGroups(0);
    for (CZaraGridRow* pRow : m_arrRows)
        CZaraGridRow::Discard(pRow);
    m_arrRows.clear();
    m_arrDisplay.clear();
    m_arrSorted.clear();
    m_arrPlaced.clear();
    PlaceAllRowsAgain();
    m_nTopsValid = 0;
    // Rows a screen reader still holds are left to it, cut off from the grid.
    DeleteReleasedRows();
    for (CZaraGridRow* pRow : m_arrHeldRows)
        pRow->LeaveToHolders();
    m_arrHeldRows.clear();
    // Nothing may name a deleted row any more: not the rows known to be in
    // the grid, nor an end of an edit still waiting to be told.
    m_mapRowSerials.clear();
    m_queueEndEdit.clear();
    DeleteFonts();
    DeleteColorObjects();
}

BOOL CZaraGridCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    CString strClass;
    try {
        strClass = g_globalData.RegisterWindowClass(L"DAROGridCtrl");
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return CWnd::Create(strClass, L"", dwStyle, rect, pParentWnd, nID);
}

// ---------------------------------------------------------------------------
// Columns

int CZaraGridCtrl::InsertColumn(int nPos, LPCTSTR lpszColumn, int nWidth, int iImage, BOOL bHideNameWithImage)
{
    CZaraGridThreadRule::Check(this, __func__);
    const int nMin = GetColumnMinWidth(nPos);
    if (nWidth > 0 && nWidth < nMin)
        nWidth = nMin;
    ForceFullRebuild();
    return m_Columns.InsertColumn(nPos, lpszColumn, nWidth, iImage, bHideNameWithImage);
}

void CZaraGridCtrl::DeleteAllColumns()
{
    CZaraGridThreadRule::Check(this, __func__);
    ForceFullRebuild();
    m_Columns.DeleteAllColumns();
}

BOOL CZaraGridCtrl::SetColumnWidth(int nColumn, int nWidth)
{
    CZaraGridThreadRule::Check(this, __func__);
    // In auto-size mode the column takes only what its neighbours leave; a
    // locked column takes nothing.
    if (!m_Columns.FitColumnWidth(nColumn, nWidth))
        return FALSE;
    const BOOL bResult = m_Columns.SetColumnWidth(nColumn, nWidth);
    if (m_bFilterBar && GetSafeHwnd() != nullptr)
        RepositionFilterBar();
    return bResult;
}

void CZaraGridCtrl::EnableColumnAutoSize(BOOL bEnable)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_Columns.EnableAutoSize(bEnable);
    AdjustLayout();
}

BOOL CZaraGridCtrl::IsValidID(const CZaraGridCellID& id) const
{
    return id.m_nColumn >= 0 && id.m_nColumn < GetColumnCount() && id.m_nRow >= 0 &&
           id.m_nRow < GetDisplayedRowCount();
}

// ---------------------------------------------------------------------------
// Factories

CZaraGridRow* CZaraGridCtrl::CreateRow(int nColumns)
{
    CZaraGridRow* pRow = CreateEmptyRow();
    InitRowItems(pRow, nColumns);
    return pRow;
}

CZaraGridRow* CZaraGridCtrl::CreateEmptyRow() { return new CZaraGridRow(0, 0, m_nEmptyRowTag); }

CZaraGridRow* CZaraGridCtrl::CreateMultiLineRow(int nLines)
{
    if (IsReportStyle())
        return CreateRow(GetColumnCount());
    CZaraGridRow* pRow = CreateEmptyRow();
    pRow->m_nLines = nLines >= 2 ? std::min(nLines, CZaraGridRow::kMaxLines) : 1;
    InitRowItems(pRow, GetColumnCount());
    return pRow;
}

CZaraGridRow* CZaraGridCtrl::CreateCaptionRow(CString strCaption)
{
    CZaraGridRow* pRow = CreateEmptyRow();
    pRow->AllowSubItems(TRUE);
    COleVariant varCaption(strCaption);
    CZaraGridItem* pItem = new CZaraGridItem(varCaption);
    varCaption.Clear();
    pItem->Enable(FALSE);
    pRow->AddItem(pItem);
    return pRow;
}

CZaraGridRow* CZaraGridCtrl::CreateGridCaptionRow(CString strCaption) { return new CZaraGridCaptionRow(strCaption, 0); }

namespace grid_ctrl_impl {

// A class whose objects the factory can make and the rows can hold.
BOOL IsCellClass(CRuntimeClass* pClass)
{
    return pClass == nullptr || (pClass->m_pfnCreateObject != nullptr &&
                                 pClass->IsDerivedFrom(RUNTIME_CLASS(CZaraGridItem)));
}

}  // namespace grid_ctrl_impl

BOOL CZaraGridCtrl::SetColumnItemClass(int nColumn, CRuntimeClass* pClass)
{
    if (nColumn < 0 || !grid_ctrl_impl::IsCellClass(pClass))
        return FALSE;
    if (pClass == nullptr)
        m_mapItemClasses.RemoveKey(nColumn);
    else
        m_mapItemClasses.SetAt(nColumn, pClass);
    return TRUE;
}

CRuntimeClass* CZaraGridCtrl::GetColumnItemClass(int nColumn) const
{
    CRuntimeClass* pClass = nullptr;
    return m_mapItemClasses.Lookup(nColumn, pClass) ? pClass : nullptr;
}

BOOL CZaraGridCtrl::SetDefaultItemClass(CRuntimeClass* pClass)
{
    if (!grid_ctrl_impl::IsCellClass(pClass))
        return FALSE;
    m_pDefaultItemClass = pClass;
    return TRUE;
}

CZaraGridItem* CZaraGridCtrl::CreateItem(int nRow, int nColumn)
{
    CRuntimeClass* pClass = GetColumnItemClass(nColumn);
    if (pClass == nullptr)
        pClass = m_pDefaultItemClass;
    CZaraGridItem* pItem = pClass != nullptr ? static_cast<CZaraGridItem*>(pClass->CreateObject()) : nullptr;
    if (pItem == nullptr)
        pItem = new CZaraGridItem();
    if (!pItem->ValidateLoaded(nRow, nColumn)) {
        delete pItem;
        return nullptr;
    }
    return pItem;
}

void CZaraGridCtrl::InitRowItems(CZaraGridRow* pRow, int nColumns)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (pRow == nullptr)
        return;
    pRow->SetOwnerList(this);
    const int nRowIndex = GetRowCount(FALSE);
    for (int i = 0; i < nColumns; i++) {
        // A refused place still gets a cell: every column of a row has one.
        CZaraGridItem* pItem = pRow->CreateItem(nRowIndex, i);
        if (pItem == nullptr)
            pItem = new CZaraGridItem();
        pRow->AddItem(pItem);
    }
}

void CZaraGridCtrl::EnableCheckBoxes(BOOL bEnable)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (m_bCheckBoxes == bEnable)
        return;
    m_bCheckBoxes = bEnable;
    m_Columns.EnableHeaderCheckBox(bEnable);
    AdjustLayout();
}

// ---------------------------------------------------------------------------
// Row list

void CZaraGridCtrl::BindRow(CZaraGridRow* pRow) { pRow->SetOwnerList(this); }

void CZaraGridCtrl::MarkRowsChanged(int nFirstChanged)
{
    m_bRowsChanged = TRUE;
    // Rows inserted or removed in the middle: sort and group everything again.
    m_bNeedFullBuild = TRUE;
    if (m_bDisplayList)
        nFirstChanged = 0;
    if (nFirstChanged >= 0 && (size_t)nFirstChanged < m_nTopsValid)
        m_nTopsValid = (size_t)nFirstChanged;
    if (nFirstChanged >= 0 && (size_t)nFirstChanged < m_nNumberedRows)
        m_nNumberedRows = (size_t)nFirstChanged;
    // Placed rows behind the change moved by one place: widen the range the
    // next pass clears so that none keeps a stale rectangle.
    if (nFirstChanged >= 0 && (size_t)nFirstChanged < m_nPlacedLast) {
        if (m_nPlacedFirst > 0)
            m_nPlacedFirst--;
        m_nPlacedLast++;
    }
}

void CZaraGridCtrl::PostLayout(BOOL bRecalcLayout)
{
    if (bRecalcLayout && !m_bLayoutPosted && GetSafeHwnd() != nullptr) {
        PostMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
        m_bLayoutPosted = TRUE;
    }
}

int CZaraGridCtrl::AddRow(CZaraGridRow* pRow, BOOL bRecalcLayout)
{
    if (pRow == nullptr)
        return -1;
    // A worker thread (the merge engine's) may append rows: the row list is
    // the window thread's, so the append is done there while the caller waits.
    const HWND hWnd = GetSafeHwnd();
    if (hWnd != nullptr && ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId()) {
        grid_ctrl_impl::AddRowRequest request = {pRow, bRecalcLayout, -1};
        ::SendMessageW(hWnd, grid_ctrl_impl::ZARA_GRID_ADDROW, 0, reinterpret_cast<LPARAM>(&request));
        return request.nIndex;
    }
    // Once the window is gone its thread may be tearing the grid down: a
    // worker appends nothing, as when the window goes during the hand-over.
    if (hWnd == nullptr && m_dwWindowThread != 0 && m_dwWindowThread != ::GetCurrentThreadId())
        return -1;
    CZaraGridThreadRule::Check(this, __func__);
    BindRow(pRow);
    const bool bWasNumbered = m_nNumberedRows == m_arrRows.size();
    m_arrRows.push_back(pRow);
    m_mapRowSerials[pRow] = ++m_nLastRowSerial;
    pRow->m_nIdRow = (int)m_arrRows.size() - 1;
    // An append keeps the numbering valid: the new row's index is its place
    // (while rows are sorted or grouped the pass gives it its index).
    if (bWasNumbered && !m_bDisplayList)
        m_nNumberedRows = m_arrRows.size();
    m_bRowsChanged = TRUE;
    PostLayout(bRecalcLayout);
    return pRow->m_nIdRow;
}

LRESULT CZaraGridCtrl::OnAddRowMessage(WPARAM /*wParam*/, LPARAM lParam)
{
    auto* pRequest = reinterpret_cast<grid_ctrl_impl::AddRowRequest*>(lParam);
    if (pRequest != nullptr)
        pRequest->nIndex = AddRow(pRequest->pRow, pRequest->bRecalcLayout);
    return 0;
}

int CZaraGridCtrl::InsertRowAt(size_t nPos, CZaraGridRow* pRow, BOOL bRecalcLayout)
{
    CZaraGridThreadRule::Check(this, __func__);
    BindRow(pRow);
    if (nPos > m_arrRows.size())
        nPos = m_arrRows.size();
    m_arrRows.insert(m_arrRows.begin() + (ptrdiff_t)nPos, pRow);
    m_mapRowSerials[pRow] = ++m_nLastRowSerial;
    pRow->m_nIdRow = (int)nPos;
    // The rows behind keep their old numbers until the next layout pass.
    MarkRowsChanged((int)nPos);
    PostLayout(bRecalcLayout);
    return pRow->m_nIdRow;
}

int CZaraGridCtrl::InsertRowBefore(int nPos, CZaraGridRow* pRow, BOOL bRecalcLayout)
{
    // A virtual grid's rows come from its owner: its row list stays empty.
    if (pRow == nullptr || m_bVirtualMode)
        return -1;
    if (nPos < 0 || (size_t)nPos >= m_arrRows.size())
        nPos = 0;
    return InsertRowAt((size_t)nPos, pRow, bRecalcLayout);
}

int CZaraGridCtrl::InsertRowAfter(int nPos, CZaraGridRow* pRow, BOOL bRecalcLayout)
{
    if (pRow == nullptr || m_bVirtualMode)
        return -1;
    if (nPos < 0 || (size_t)nPos >= m_arrRows.size())
        return InsertRowAt(m_arrRows.size(), pRow, bRecalcLayout);
    return InsertRowAt((size_t)nPos + 1, pRow, bRecalcLayout);
}

BOOL CZaraGridCtrl::RemoveRow(CZaraGridRow* pRow, BOOL bRecalcLayout)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (pRow == nullptr || (pRow->GetFlags() & CZaraGridRow::RowFlagAutoGroup) != 0)
        return FALSE;
    // Its own index is the first guess; a row renumbered later is searched.
    const int nId = pRow->GetRowId();
    if (nId >= 0 && (size_t)nId < m_arrRows.size() && m_arrRows[(size_t)nId] == pRow)
        return DoRemoveRow((size_t)nId, bRecalcLayout);
    auto it = std::find(m_arrRows.begin(), m_arrRows.end(), pRow);
    if (it == m_arrRows.end())
        return FALSE;
    return DoRemoveRow((size_t)(it - m_arrRows.begin()), bRecalcLayout);
}

BOOL CZaraGridCtrl::DoRemoveRow(size_t nPos, BOOL bRecalcLayout)
{
    CZaraGridRow* pRow = m_arrRows[nPos];
    if (pRow == m_pSelRow || pRow->m_bSelected) {
        m_idActive = m_idLastSel = CZaraGridCellID(-1, -1);
        // The dropped selection is told to the owner, which may close the
        // grid (or remove the row itself): nothing is removed then.
        const CZaraAliveCheck alive(this, pRow->GetLifeline());
        SetCurSel(m_idActive, 0, FALSE);
        if (alive.IsGone())
            return FALSE;
        // The owner may have removed or inserted other rows meanwhile: the
        // row's place is found again.
        const auto it = std::find(m_arrRows.begin(), m_arrRows.end(), pRow);
        if (it == m_arrRows.end())
            return FALSE;
        nPos = (size_t)(it - m_arrRows.begin());
    }
    if (pRow == m_pSelRow || pRow == m_pLastSelRow) {
        m_pSelRow = m_pLastSelRow = nullptr;
        m_pSelItem = m_pLastSelItem = nullptr;
    }
    if (pRow->m_pParent != nullptr) {
        // Its group row under a filter may go with it: measured again.
        NoteFilteredValueChanged(pRow->m_pParent);
        CList<CZaraGridRow*, CZaraGridRow*>& siblings = pRow->m_pParent->m_lstSubItems;
        POSITION pos = siblings.Find(pRow);
        if (pos != nullptr)
            siblings.RemoveAt(pos);
    }
    for (POSITION pos = pRow->m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        CZaraGridRow* pSub = pRow->m_lstSubItems.GetNext(pos);
        if (pSub != nullptr)
            pSub->SetParent(nullptr);
    }
    pRow->m_lstSubItems.RemoveAll();
    m_arrRows.erase(m_arrRows.begin() + (ptrdiff_t)nPos);
    m_mapRowSerials.erase(pRow);
    ForgetPlacedRow(pRow);
    if (m_bDisplayList) {
        // The display list keeps no deleted row until the next pass rebuilds it.
        m_arrDisplay.erase(std::remove(m_arrDisplay.begin(), m_arrDisplay.end(), pRow), m_arrDisplay.end());
        m_arrSorted.erase(std::remove(m_arrSorted.begin(), m_arrSorted.end(), pRow), m_arrSorted.end());
        m_nNumberedRows = 0;
        m_nTopsValid = 0;
    }
    CZaraGridRow::Discard(pRow);
    MarkRowsChanged((int)nPos);
    PostLayout(bRecalcLayout);
    return TRUE;
}

void CZaraGridCtrl::RemoveAll()
{
    CZaraGridThreadRule::Check(this, __func__);
    m_idActive = m_idLastSel = CZaraGridCellID(-1, -1);
    // The dropped selection is told to the owner, which may close the grid:
    // nothing of it is read then (the callers check the window).
    const CZaraAliveCheck alive(this, m_lifeline);
    SetCurSel(m_idActive, 0, FALSE);
    if (alive.IsGone())
        return;
    m_nVertScrollOffset = 0;
    CleanUpGroups(0);
    for (auto it = m_arrRows.rbegin(); it != m_arrRows.rend(); ++it)
        CZaraGridRow::Discard(*it);
    m_arrRows.clear();
    m_mapRowSerials.clear();
    m_arrPlaced.clear();
    PlaceAllRowsAgain();
    // A row freed may end its edit, whose cell may close the grid.
    if (!m_VirtualCache.CleanUp())
        return;
    m_arrDisplay.clear();
    m_arrSorted.clear();
    m_bNeedFullBuild = TRUE;
    m_nTopsValid = 0;
    m_wndInplaceToolTip.Deactivate();
    m_pSelRow = m_pLastSelRow = nullptr;
    m_pSelItem = m_pLastSelItem = nullptr;
    m_pClickedItem = nullptr;
    m_nNumberedRows = 0;
    m_nPlacedFirst = m_nPlacedLast = 0;
    m_nFirstVisibleRow = -1;
    m_bRowsChanged = TRUE;
    AdjustLayout();
}

int CZaraGridCtrl::RemoveSelectedRows(BOOL bRedraw)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (!NormalizeSelection())
        return 0;
    RowRemoval removal;
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;) {
        const CZaraGridRange* pRange = m_lstSel.GetNext(pos);
        // A range may end at the last int: the count must not wrap.
        for (long long i = std::max(pRange->m_nTop, 0); i <= pRange->m_nBottom; i++)
            CollectRowForRemoval((int)i, removal);
    }
    const int nRemoved = RemoveCollectedRows(removal);
    if (nRemoved < 0)
        return 0;
    m_bRowsChanged = TRUE;
    if (bRedraw && GetSafeHwnd() != nullptr)
        AdjustLayout();
    return nRemoved;
}

void CZaraGridCtrl::CollectRowForRemoval(int nIndex, RowRemoval& removal) const
{
    CZaraGridRow* pRow = FindShownRowForRemoval(nIndex);
    if (pRow == nullptr)
        return;
    const auto take = [&removal](CZaraGridRow* p) {
        if (p != nullptr && removal.seen.insert(p).second)
            removal.rows.push_back(p);
    };
    take(pRow);
    // A removed parent would leave its sub-rows behind as top-level rows.
    CList<CZaraGridRow*, CZaraGridRow*> lstSub;
    pRow->CollectSubItems(lstSub, TRUE);
    for (POSITION pos = lstSub.GetHeadPosition(); pos != nullptr;)
        take(lstSub.GetNext(pos));
}

CZaraGridRow* CZaraGridCtrl::FindShownRowForRemoval(int nIndex) const
{
    // A virtual grid's rows belong to its owner: none is removed here.
    if (nIndex < 0 || m_bVirtualMode)
        return nullptr;
    // Between an insertion and the next pass two rows carry one index: the
    // one the range marked is the one it holds (the new row was never in it).
    const auto marked = [nIndex](const CZaraGridRow* pRow) {
        if (pRow->m_nIdRow != nIndex)
            return false;
        if (pRow->IsSelected())
            return true;
        for (int i = 0; i < pRow->GetItemCount(); ++i)
            if (const CZaraGridItem* pItem = pRow->GetItem(i))
                if (pItem->IsSelected())
                    return true;
        return false;
    };
    if (!m_bDisplayList) {
        if (m_nNumberedRows != m_arrRows.size()) {
            const auto itMarked = std::find_if(m_arrRows.begin(), m_arrRows.end(), marked);
            if (itMarked != m_arrRows.end())
                return *itMarked;
        }
        return GetRow(nIndex);
    }
    // A range names rows by the index the last pass gave them. A row removed
    // since moves the rows behind it up the display list, so the entry now at
    // that place may be a row the range never held; and past the list's end
    // GetRow answers a group row, whose rows would all go with it.
    const size_t n = (size_t)nIndex;
    if (n < m_arrDisplay.size() && m_arrDisplay[n]->m_nIdRow == nIndex)
        return m_arrDisplay[n];
    const auto itMarked = std::find_if(m_arrDisplay.begin(), m_arrDisplay.end(), marked);
    if (itMarked != m_arrDisplay.end())
        return *itMarked;
    const auto it = std::find_if(m_arrDisplay.begin(), m_arrDisplay.end(),
                                 [nIndex](const CZaraGridRow* pRow) { return pRow->m_nIdRow == nIndex; });
    return it != m_arrDisplay.end() ? *it : nullptr;
}

int CZaraGridCtrl::RemoveCollectedRows(RowRemoval& removal)
{
    // The first selected row removed drops the selection, which the owner
    // hears of: its handler may close the grid or remove rows itself. A
    // row it removed is passed over; a grid it closed is read no more.
    const CZaraAliveCheck aliveGrid(this, m_lifeline);
    std::deque<CZaraAliveCheck> aliveRows;
    for (CZaraGridRow* pRow : removal.rows)
        aliveRows.emplace_back(pRow->GetLifeline());
    int nRemoved = 0;
    for (size_t i = 0; i < removal.rows.size(); i++) {
        if (aliveRows[i].IsGone())
            continue;
        if (RemoveRow(removal.rows[i], FALSE))
            nRemoved++;
        if (aliveGrid.IsGone()) {
            nRemoved = -1;
            break;
        }
    }
    removal.rows.clear();
    removal.seen.clear();
    return nRemoved;
}

CZaraGridRow* CZaraGridCtrl::GetRow(int nIndex) const
{
    if (nIndex < 0)
        return nullptr;
    if (m_bVirtualMode)
        return const_cast<CZaraGridCtrl*>(this)->GetVirtualRow(nIndex);
    const size_t n = (size_t)nIndex;
    if (m_bDisplayList) {
        // Sorted or grouped: the row at that place, while it still carries
        // that index; past the rows the group rows in the order they were made.
        if (n < m_arrDisplay.size())
            return m_arrDisplay[n]->m_nIdRow == nIndex ? m_arrDisplay[n] : nullptr;
        if (m_Columns.GetGroupColumnCount() > 0) {
            const size_t nGroup = n - m_arrDisplay.size();
            if (nGroup < (size_t)m_lstGroupRows.GetCount())
                return m_lstGroupRows.GetAt(m_lstGroupRows.FindIndex((INT_PTR)nGroup));
        }
        return nullptr;
    }
    // Numbered rows carry their places as indexes, each once: the place
    // answers what a walk of the list would.
    if (m_nNumberedRows == m_arrRows.size())
        return n < m_arrRows.size() && m_arrRows[n]->m_nIdRow == nIndex ? m_arrRows[n] : nullptr;
    // Between an insertion or removal and the next layout pass indexes
    // repeat or skip: the first row met walking the list, each row before
    // its sub-rows, answers.
    for (CZaraGridRow* pRow : m_arrRows) {
        if (pRow->m_nIdRow == nIndex)
            return pRow;
        if (CZaraGridRow* pSub = pRow->FindSubItemById(nIndex))
            return pSub;
    }
    return nullptr;
}

void CZaraGridCtrl::EnsureVisible(CZaraGridRow* pRow, BOOL bExpandParents)
{
    CZaraGridThreadRule::Check(this, __func__);
    // Without a row height (no font yet) nothing can be measured: the rows
    // are left as they are, collapsed groups too.
    if (pRow == nullptr || GetSafeHwnd() == nullptr || m_nRowHeight <= 0)
        return;
    // Expanded through the row, so that the rows shown are placed at once.
    if (bExpandParents)
        for (CZaraGridRow* p = pRow->m_pParent; p != nullptr; p = p->m_pParent)
            p->Expand(TRUE);
    // Rows changed since the last pass keep their old numbers until the
    // next one: the row is found where it now stands among the shown rows.
    int nIndex = pRow->GetRowId();
    if (!m_bVirtualMode) {
        const std::vector<CZaraGridRow*>& shown = ShownRows();
        if (nIndex < 0 || (size_t)nIndex >= shown.size() || shown[(size_t)nIndex] != pRow) {
            const auto it = std::find(shown.begin(), shown.end(), pRow);
            nIndex = it != shown.end() ? (int)(it - shown.begin()) : -1;
        }
    }
    if (nIndex < 0 || nIndex >= GetDisplayedRowCount())
        return;
    int nOffset = m_nVertScrollOffset;
    if (m_bVirtualMode && GetVertScrollUnit() != 1) {
        // Positions count rows: the row at the top or at the bottom.
        const int nPage = GetVertScrollPage();
        if (nIndex >= nOffset + nPage)
            nOffset = nIndex - nPage + 1;
        else if (nIndex < nOffset)
            nOffset = nIndex;
    } else {
        int yTop = 0, yBottom = 0;
        if (m_bVirtualMode) {
            yTop = (int)std::min<long long>((long long)nIndex * m_nRowHeight, INT_MAX / 2);
            yBottom = yTop + m_nRowHeight;
        } else {
            RecalcRunningHeights();
            yTop = m_arrTops[(size_t)nIndex];
            yBottom = m_arrTops[(size_t)nIndex + 1];
        }
        // The bottom is asked first: a row taller than the rows area that
        // sticks out at both ends ends up with its bottom edge in view.
        const int nPage = m_rectList.Height();
        if (yBottom > nOffset + nPage)
            nOffset = yBottom - nPage;
        else if (yTop < nOffset)
            nOffset = yTop;
        if (nOffset < 0)
            nOffset = 0;
    }
    if (nOffset != m_nVertScrollOffset) {
        // The current cell's button leaves the screen before the pixels
        // move, and is drawn where the cell now stands once the scroll has
        // placed it again.
        CZaraGridItem* pCurItem = GetCurSelItem();
        const CRect rectOld = pCurItem != nullptr ? pCurItem->GetButtonRect() : CRect();
        if (pCurItem != nullptr) {
            pCurItem->ClearButtonRect();
            if (!rectOld.IsRectEmpty())
                RedrawWindow(rectOld, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        const int nOld = m_nVertScrollOffset;
        // The scroll commits an open edit, whose notice may close the grid.
        const CZaraAliveCheck alive(this, m_lifeline);
        ScrollVertTo(nOffset);
        if (alive.IsGone())
            return;
        // A scroll that could not move placed nothing: the button goes back.
        if (m_nVertScrollOffset == nOld && pCurItem != nullptr && !rectOld.IsRectEmpty())
            pCurItem->AdjustButtonRect();
        RedrawPlacedButton(GetCurSelItem());
    }

    // Sideways to the cell the keyboard or mouse last reached; a cell wider
    // than the rows area stays where it is.
    const auto targetItem = [this]() -> CZaraGridItem* {
        if (!m_bVirtualMode)
            return m_bSingleSel ? m_pSelItem : m_pLastSelItem;
        // Virtual rows come and go with the cache: the cell is found again
        // from its id, the current one when no last cell was selected.
        const CZaraGridCellID id = m_bSingleSel || m_idLastSel.IsNull() ? m_idActive : m_idLastSel;
        CZaraGridRow* pTarget = id.m_nRow >= 0 ? GetVirtualRow(id.m_nRow) : nullptr;
        return pTarget != nullptr ? pTarget->GetItem(id.m_nColumn) : nullptr;
    };
    CZaraGridItem* pItem = targetItem();
    if (pItem == nullptr || m_bWholeRowSel)
        return;
    const CRect rectItem = pItem->GetRect();
    const int nLeftBound = GetUnfrozenLeft(pItem->GetColumnId());
    const BOOL bOffLeft = rectItem.left < nLeftBound - 1;
    const BOOL bOffRight = rectItem.right > m_rectList.right;
    if (bOffLeft == bOffRight)
        return;
    ScrollHorzTo(m_nHorzScrollOffset + (bOffRight ? rectItem.right - m_rectList.right : rectItem.left - nLeftBound));
    RedrawPlacedButton(targetItem());
}

void CZaraGridCtrl::RedrawPlacedButton(CZaraGridItem* pItem)
{
    // Only a button that is shown is placed again and painted at once.
    if (pItem == nullptr || pItem->GetButtonRect().IsRectEmpty())
        return;
    pItem->AdjustButtonRect();
    const CRect rectButton = pItem->GetButtonRect();
    if (!rectButton.IsRectEmpty())
        RedrawWindow(rectButton, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CZaraGridCtrl::VisitAllItems()
{
    const int nCount = GetRowCount(FALSE);
    for (CZaraGridRow* pRow : m_arrRows) {
        for (int c = 0; c < pRow->GetItemCount(); c++)
            if (CZaraGridItem* pItem = pRow->GetItem(c))
                pItem->OnVisit();
    }
    return nCount;
}

void CZaraGridCtrl::CleanUpGroups(int nMode)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (nMode == 1) {
        for (POSITION pos = m_lstGroupRows.GetHeadPosition(); pos != nullptr;) {
            CZaraGridRow* pGroup = m_lstGroupRows.GetNext(pos);
            for (POSITION posSub = pGroup->m_lstSubItems.GetHeadPosition(); posSub != nullptr;) {
                CZaraGridRow* pSub = pGroup->m_lstSubItems.GetNext(posSub);
                if (pSub != nullptr && !(pSub->m_bGroup && (pSub->m_dwFlags & CZaraGridRow::RowFlagAutoGroup)))
                    pSub->m_pParent = nullptr;
            }
            m_lstSpareGroupRows.AddTail(pGroup);
        }
        m_lstGroupRows.RemoveAll();
        return;
    }
    // Group rows go now: none may keep a place among the placed rows.
    for (POSITION pos = m_lstSpareGroupRows.GetHeadPosition(); pos != nullptr;)
        ForgetPlacedRow(m_lstSpareGroupRows.GetNext(pos));
    if (nMode == 0)
        for (POSITION pos = m_lstGroupRows.GetHeadPosition(); pos != nullptr;)
            ForgetPlacedRow(m_lstGroupRows.GetNext(pos));
    for (POSITION pos = m_lstSpareGroupRows.GetHeadPosition(); pos != nullptr;) {
        CZaraGridRow* pGroup = m_lstSpareGroupRows.GetNext(pos);
        pGroup->m_lstSubItems.RemoveAll();
        CZaraGridRow::Discard(pGroup);
    }
    m_lstSpareGroupRows.RemoveAll();
    if (nMode != 0)
        return;
    for (POSITION pos = m_lstGroupRows.GetHeadPosition(); pos != nullptr;) {
        CZaraGridRow* pGroup = m_lstGroupRows.GetNext(pos);
        for (POSITION posSub = pGroup->m_lstSubItems.GetHeadPosition(); posSub != nullptr;) {
            CZaraGridRow* pSub = pGroup->m_lstSubItems.GetNext(posSub);
            if (pSub != nullptr)
                pSub->m_pParent = nullptr;
        }
        pGroup->m_lstSubItems.RemoveAll();
        CZaraGridRow::Discard(pGroup);
    }
    m_lstGroupRows.RemoveAll();
}

// ---------------------------------------------------------------------------
// Zoom and fonts

BOOL CZaraGridCtrl::SetScaleRange(double dblMin, double dblMax)
{
    const auto sound = [](double v) { return std::isfinite(v) && v > 0.0; };
    if (!sound(dblMin) || !sound(dblMax) || dblMin > dblMax)
        return FALSE;
    m_dblMinScale = dblMin;
    m_dblMaxScale = dblMax;
    return TRUE;
}

void CZaraGridCtrl::SetScale(double dblScale, BOOL bRedraw, CPoint ptAnchor)
{
    CZaraGridThreadRule::Check(this, __func__);
    dblScale = std::max(m_dblMinScale, std::min(dblScale, m_dblMaxScale));
    if (dblScale == m_dblScale)
        return;
    SetEndEditReason(0x40002);
    // A cell's end of edit may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    EndEditItem(FALSE);
    if (alive.IsGone())
        return;
    const double dblOld = m_dblScale;
    // Virtual rows: the row under the anchor (the top without one) and how
    // far into it, placed again once the new row height, and with it
    // whether positions count rows or pixels, is known.
    const BOOL bAnchored = ptAnchor != CPoint(0, 0) && dblOld != 0.0;
    const BOOL bVirtualAnchor = m_bVirtualMode && m_nRowHeight > 0;
    const BOOL bCountedRows = GetVertScrollUnit() != 1;
    const double dblAnchorRow =
        bVirtualAnchor ? (double)(GetVertScrollPixels() + ptAnchor.y) / (double)m_nRowHeight : 0.0;
    if (bAnchored) {
        const double r = dblScale / dblOld;
        // Far offsets times a big step leave the int range: the layout
        // brings the result back within the content.
        const auto scaled = [r](int n) { return r == 1.0 ? (double)n : std::ceil(r * n); };
        const auto position = [](double d) { return (int)std::max(0.0, std::min(d, (double)INT_MAX)); };
        m_nHorzScrollOffset = position(scaled(ptAnchor.x) + scaled(m_nHorzScrollOffset) - ptAnchor.x);
        if (!m_bVirtualMode)
            m_nVertScrollOffset = position(scaled(ptAnchor.y) + scaled(m_nVertScrollOffset) - ptAnchor.y);
    }
    m_dblScale = dblScale;
    // A derived grid's hook may close the grid.
    OnScaleChanged(dblOld);
    if (alive.IsGone())
        return;
    // Without an anchor the position stays as it is, unless it changed from
    // counting pixels to counting rows or back: kept as it was, it would
    // point somewhere else entirely.
    const BOOL bUnitSwitched = (GetVertScrollUnit() != 1) != bCountedRows;
    if (bVirtualAnchor && m_nRowHeight > 0 && (bAnchored || bUnitSwitched)) {
        const double dblPixels = std::max(0.0, dblAnchorRow * m_nRowHeight - ptAnchor.y);
        const int nUnit = std::max(1, GetVertScrollUnit());
        m_nVertScrollOffset = (int)std::min(std::floor(dblPixels / nUnit + 0.5), (double)INT_MAX);
        UpdateScrollBars();
        PlaceRows();
        if (GetSafeHwnd() != nullptr)
            Invalidate();
    }
    if (bRedraw && GetSafeHwnd() != nullptr) {
        CWnd* pOwner = GetNotifyOwner();
        if (pOwner != nullptr)
            pOwner->SendMessage(ZARA_GRID_SCALE_CHANGED, 0, (LPARAM)this);
    }
}

void CZaraGridCtrl::OnScaleChanged(double)
{
    CreateScaledFonts();
    UpdateFilterBarFonts();
    // The layout's rebuild tells the owner, which may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    AdjustLayout();
    if (alive.IsGone())
        return;
    CalcEditMargins();
}

void CZaraGridCtrl::DeleteFonts()
{
    m_fontBold.DeleteObject();
    m_fontScaled.DeleteObject();
    m_fontScaledBold.DeleteObject();
    m_fontUnderline.DeleteObject();
    m_fontScaledHeader.DeleteObject();
}

void CZaraGridCtrl::CreateFonts()
{
    DeleteFonts();
    const HFONT hFont = m_hFont != nullptr ? m_hFont : GetDefaultGridFont();
    grid_ctrl_impl::CreateFontFrom(m_fontBold, hFont, FW_BOLD, FALSE, 1.0);
    grid_ctrl_impl::CreateFontFrom(m_fontUnderline,
                                   m_hFont != nullptr ? m_hFont : (HFONT)g_globalData.m_fontUnderline.GetSafeHandle(),
                                   0, TRUE, 1.0);
    CreateScaledFonts();
}

void CZaraGridCtrl::CreateScaledFonts()
{
    m_fontScaled.DeleteObject();
    m_fontScaledBold.DeleteObject();
    m_fontScaledHeader.DeleteObject();
    if (m_dblScale == 1.0)
        return;
    const HFONT hFont = m_hFont != nullptr ? m_hFont : GetDefaultGridFont();
    grid_ctrl_impl::CreateFontFrom(m_fontScaled, hFont, 0, FALSE, m_dblScale);
    grid_ctrl_impl::CreateFontFrom(m_fontScaledBold, hFont, FW_BOLD, FALSE, m_dblScale);
    grid_ctrl_impl::CreateFontFrom(m_fontScaledHeader, hFont, 0, FALSE, m_dblScale);
}

HFONT CZaraGridCtrl::GetGridFontHandle() const
{
    HFONT hFont = (HFONT)m_fontScaled.GetSafeHandle();
    if (hFont == nullptr)
        hFont = m_hFont != nullptr ? m_hFont : GetDefaultGridFont();
    return hFont;
}

CFont* CZaraGridCtrl::SelectGridFont(CDC* pDC)
{
    if (m_bPrinting && m_hPrintFont != nullptr)
        return pDC->SelectObject(CFont::FromHandle(m_hPrintFont));
    return pDC->SelectObject(CFont::FromHandle(GetGridFontHandle()));
}

void CZaraGridCtrl::CalcEditMargins()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const int nHeight = m_nBaseHeight + DpiScaleValue(2);
    HWND hEdit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 100, nHeight, m_hWnd, (HMENU)(INT_PTR)-1,
                                   AfxGetInstanceHandle(), nullptr);
    if (hEdit == nullptr)
        return;
    ::SendMessageW(hEdit, WM_SETFONT, (WPARAM)SendMessage(WM_GETFONT), FALSE);
    const DWORD dwMargins = (DWORD)::SendMessageW(hEdit, EM_GETMARGINS, 0, 0);
    m_nEditLeftMargin = LOWORD(dwMargins);
    m_nEditRightMargin = HIWORD(dwMargins);
    RECT rectEdit;
    ::GetClientRect(hEdit, &rectEdit);
    m_nEditVertOffset =
        std::max(0, (int)((m_nRowHeight + DpiScaleValue(2) - (rectEdit.bottom - rectEdit.top)) * 0.5 + 0.5));
    ::DestroyWindow(hEdit);
}

// ---------------------------------------------------------------------------
// Colours

void CZaraGridCtrl::DeleteColorObjects()
{
    m_brBackground.DeleteObject();
    m_brGroup.DeleteObject();
    m_brSel.DeleteObject();
    m_penHLine.DeleteObject();
    m_penVLine.DeleteObject();
    m_penTreeLine.DeleteObject();
    m_penDropMarker.DeleteObject();
}

void CZaraGridCtrl::UpdateColors()
{
    DeleteColorObjects();
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    m_clrItemsBackground = pLook->GetGridItemsBackgroundColor(this);
    if (m_ColorData.m_clrBackground != (COLORREF)-1)
        m_brBackground.CreateSolidBrush(m_ColorData.m_clrBackground);
    if (m_ColorData.m_GroupColors.m_clrBackground != (COLORREF)-1)
        m_brGroup.CreateSolidBrush(m_ColorData.m_GroupColors.m_clrBackground);
    if (m_ColorData.m_SelColors.m_clrBackground != (COLORREF)-1)
        m_brSel.CreateSolidBrush(m_ColorData.m_SelColors.m_clrBackground);
    const COLORREF clrLine = g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast
                                 ? g_globalData.m_clrBtnFace
                                 : g_globalData.m_clrBarShadow;
    const auto orDefault = [clrLine](COLORREF clr) { return clr != (COLORREF)-1 ? clr : clrLine; };
    m_penHLine.CreatePen(PS_SOLID, 1, orDefault(m_ColorData.m_clrHorzLine));
    m_penVLine.CreatePen(PS_SOLID, 1, orDefault(m_ColorData.m_clrVertLine));
    m_penTreeLine.CreatePen(PS_SOLID, 1,
                            m_ColorData.m_clrTreeLine != (COLORREF)-1 ? m_ColorData.m_clrTreeLine
                                                                      : pLook->GetGridVertLineColor(this));
    m_penDropMarker.CreatePen(PS_SOLID, 1, g_globalData.m_clrBtnText);
}

void CZaraGridCtrl::SetColorTheme(const DARO_GRID_COLOR_DATA& theme, BOOL bRedraw, BOOL bFullCopy)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (bFullCopy)
        m_ColorData.CopyFrom(theme);
    else
        m_ColorData = theme;
    UpdateColors();
    m_ColorData.m_bThemed =
        m_bVisualManagerColors ? CZaraVisualManager::GetInstance()->IsGridColumnChooserThemed() : FALSE;
    if (theme.m_ScrollBarColors.m_clrChannel == (COLORREF)-1) {
        m_wndVertScrollBar.SetVisualStyle(m_nScrollBarStyle, TRUE);
        m_wndHorzScrollBar.SetVisualStyle(m_nScrollBarStyle, TRUE);
    } else {
        const ZaraScrollBarColorTheme bars = grid_ctrl_impl::ToScrollBarTheme(theme.m_ScrollBarColors);
        m_wndVertScrollBar.ApplyColors(bars, TRUE);
        m_wndHorzScrollBar.ApplyColors(bars, TRUE);
    }
    UpdateFilterBarColors();
    VisitAllItems();
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraGridCtrl::SetVisualManagerColorTheme(BOOL bSet, BOOL bRedraw, BOOL bRememberUse, BOOL bRedrawScrollBars)
{
    DARO_GRID_COLOR_DATA theme;
    if (bSet) {
        CZaraVisualManager::GetInstance()->OnSetGridColorTheme(this, theme);
        m_bVisualManagerColorsApplied = bRememberUse;
    }
    if (bRedrawScrollBars)
        SetScrollBarsStyle(bSet ? 1 : 0);
    m_bVisualManagerColors = bSet;
    // The glyphs' colour follows the flag.
    if (m_imagesColumnButtons.IsValid())
        LoadColumnButtonImages();
    SetColorTheme(theme, bRedraw, FALSE);
}

void CZaraGridCtrl::SetScrollBarsStyle(int nStyle)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_nScrollBarStyle = nStyle;
    m_wndVertScrollBar.SetVisualStyle(nStyle, TRUE);
    m_wndHorzScrollBar.SetVisualStyle(nStyle, TRUE);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraGridCtrl::EnableVertScrollBar(BOOL bEnable)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_bVertBarEnabled = bEnable;
    AdjustLayout();
}

void CZaraGridCtrl::EnableHorzScrollBar(BOOL bEnable)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_bHorzBarEnabled = bEnable;
    AdjustLayout();
}

void CZaraGridCtrl::SetHorzScrollBarAlways(BOOL bAlways)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_bHorzBarAlways = bAlways;
    AdjustLayout();
}

void CZaraGridCtrl::SetFreezeGroupRows(BOOL bFreeze)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_bFreezeGroupRows = bFreeze;
    AdjustLayout();
}

BOOL CZaraGridCtrl::IsRowFixedSideways(const CZaraGridRow* pRow) const
{
    // Only a row drawn as a caption band: the cells of any other row follow
    // their columns.
    return m_bFreezeGroupRows && pRow != nullptr && pRow->IsGroup() && (!pRow->HasCells() || pRow->IsAutoGroup());
}

// ---------------------------------------------------------------------------
// Settings

void CZaraGridCtrl::EnableHeader(BOOL bEnable, DWORD dwFlags)
{
    CZaraGridThreadRule::Check(this, __func__);
    // A cell's end of edit may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    EndEditItem(FALSE);
    if (alive.IsGone())
        return;
    if (dwFlags == (DWORD)-1)
        dwFlags = 0xFFFFFEF7;
    m_bHeader = bEnable;
    if ((dwFlags & 4) != 0 && (dwFlags & 1) == 0)
        m_bColumnDrag = FALSE;
    if ((dwFlags & 8) != 0 && (dwFlags & 4) != 0)
        dwFlags &= ~(DWORD)8;
    m_dwHeaderFlags = dwFlags;
    AdjustLayout();
}

void CZaraGridCtrl::SetBooleanTexts(LPCTSTR lpszTrue, LPCTSTR lpszFalse)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_strTrue = lpszTrue != nullptr ? lpszTrue : L"";
    m_strFalse = lpszFalse != nullptr ? lpszFalse : L"";
    // The boolean cells there show the new words, and a filter tests them.
    for (CZaraGridRow* pRow : m_arrRows) {
        if (pRow == nullptr)
            continue;
        for (INT_PTR i = 0; i < pRow->m_arrItems.GetSize(); i++) {
            CZaraGridItem* pItem = pRow->m_arrItems[i];
            if (pItem != nullptr && (pItem->GetValue().vt & VT_TYPEMASK) == VT_BOOL)
                pItem->SetTextDirty();
        }
    }
    NoteFilterChanged();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

BOOL CZaraGridCtrl::SetBeginEditReason(DWORD dwReason, BOOL bShift, BOOL bCtrl)
{
    m_dwBeginEditReason = dwReason | (bShift ? 0x1000 : 0) | (bCtrl ? 0x2000 : 0);
    return TRUE;
}


// ---------------------------------------------------------------------------
// Owner notifications

CWnd* CZaraGridCtrl::GetNotifyOwner() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    CWnd* pOwner = GetOwner();
    return pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr ? pOwner : nullptr;
}

LRESULT CZaraGridCtrl::OnItemChanged(CZaraGridItem* pItem, int nRow, int nColumn)
{
    CWnd* pOwner = GetNotifyOwner();
    if (pOwner == nullptr)
        return 0;
    GridNotifyRecord record = {pItem, nRow, nColumn, 0};
    return pOwner->SendMessage(ZARA_GRID_ITEM_CHANGED, (WPARAM)GetDlgCtrlID(), (LPARAM)&record);
}

BOOL CZaraGridCtrl::OnBeginDrag(CPoint point)
{
    CWnd* pOwner = GetNotifyOwner();
    if (pOwner == nullptr)
        return FALSE;
    return pOwner->SendMessage(ZARA_GRID_BEGINDRAG, (WPARAM)GetDlgCtrlID(), MAKELPARAM(point.x, point.y)) != 0;
}

void CZaraGridCtrl::OnBeginInplaceEdit(CZaraGridItem* pItem)
{
    CWnd* pOwner = GetNotifyOwner();
    if (pOwner == nullptr || pItem == nullptr)
        return;
    CZaraGridRow* pRow = pItem->GetParentRow();
    m_EditNotify = GridNotifyRecord{pItem, pRow != nullptr ? pRow->GetRowId() : -1, pItem->GetColumnId(),
                                    (LPARAM)m_dwBeginEditReason};
    pOwner->SendMessage(ZARA_GRID_ITEM_BEGININPLACEEDIT, (WPARAM)GetDlgCtrlID(), (LPARAM)&m_EditNotify);
}

void CZaraGridCtrl::OnEndInplaceEdit(CZaraGridItem* pItem)
{
    if (GetNotifyOwner() == nullptr || pItem == nullptr)
        return;
    CZaraGridRow* pRow = pItem->GetParentRow();
    // The message is posted: by the time it arrives the cell may be gone,
    // the rows renumbered or another edit begun, so it travels as row and
    // column and the record is made when it is delivered.
    m_queueEndEdit.push_back(PendingEndEdit{pRow, GetRowSerial(pRow), pRow != nullptr ? pRow->GetRowId() : -1,
                                            pItem->GetColumnId(), m_dwEndEditReason});
    m_dwBeginEditReason = 0;
    m_dwEndEditReason = 0;
    PostMessage(grid_ctrl_impl::ZARA_GRID_DELIVER_ENDINPLACEEDIT, 0, 0);
}

LRESULT CZaraGridCtrl::OnEndEditNotifyMessage(WPARAM, LPARAM)
{
    if (m_queueEndEdit.empty())
        return 0;
    const PendingEndEdit pending = m_queueEndEdit.front();
    m_queueEndEdit.pop_front();
    CWnd* pOwner = GetNotifyOwner();
    if (pOwner == nullptr)
        return 0;
    // A virtual row is known by its index alone; a stored row by itself,
    // not by a row that came later at its address.
    CZaraGridRow* pRow = nullptr;
    int nRow = pending.nRow;
    if (m_bVirtualMode) {
        pRow = GetRow(pending.nRow);
    } else if (pending.pRow != nullptr && pending.nRowSerial != 0 &&
               GetRowSerial(pending.pRow) == pending.nRowSerial) {
        pRow = const_cast<CZaraGridRow*>(pending.pRow);
        nRow = pRow->GetRowId();
    }
    GridNotifyRecord record = {pRow != nullptr ? pRow->GetItem(pending.nColumn) : nullptr, nRow, pending.nColumn,
                               (LPARAM)pending.dwReason};
    pOwner->SendMessage(ZARA_GRID_ITEM_ENDINPLACEEDIT, (WPARAM)GetDlgCtrlID(), (LPARAM)&record);
    return 0;
}

void CZaraGridCtrl::OnRowCheckBoxClick(CZaraGridRow* pRow)
{
    CWnd* pOwner = GetNotifyOwner();
    if (pOwner == nullptr || pRow == nullptr)
        return;
    // The owner's handler may close the grid or remove the row: the row is
    // found again by its place, never read through the kept pointer.
    const CZaraAliveCheck alive(this, m_lifeline);
    const int nRowId = pRow->GetRowId();
    if (pOwner->SendMessage(ZARA_GRID_ROW_CHECKBOX_CLICK, (WPARAM)GetDlgCtrlID(), (LPARAM)pRow) != 0)
        return;
    if (alive.IsGone())
        return;
    const CZaraGridRow* pStill = m_bVirtualMode ? m_VirtualCache.FindCachedRow(nRowId) : GetRow(nRowId);
    if (pStill != pRow)
        return;
    pRow->ToggleCheck();
    InvalidateRect(pRow->GetRect(), TRUE);
}

void CZaraGridCtrl::OnHeaderCheckBoxClick(int nColumn)
{
    CWnd* pOwner = GetNotifyOwner();
    if (pOwner == nullptr)
        return;
    // The owner's handler may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    if (pOwner->SendMessage(ZARA_GRID_HEADERCHECKBOX_CLICK, (WPARAM)GetDlgCtrlID(), (LPARAM)nColumn) != 0 ||
        alive.IsGone())
        return;
    m_Columns.SetHeaderCheckState(m_Columns.GetHeaderCheckState() == 0 ? 1 : 0);
}

void CZaraGridCtrl::OnColumnClick(int nColumn)
{
    if (CWnd* pOwner = GetNotifyOwner())
        pOwner->SendMessage(ZARA_GRID_COLUMN_CLICK, (WPARAM)GetDlgCtrlID(), (LPARAM)nColumn);
}


void CZaraGridCtrl::OnHeaderChanged()
{
    if (CWnd* pOwner = GetNotifyOwner())
        pOwner->SendMessage(ZARA_GRID_HEADER_CHANGED, (WPARAM)GetDlgCtrlID(), 0);
}

void CZaraGridCtrl::OnHideColumnChooser()
{
    if (CWnd* pOwner = GetNotifyOwner())
        pOwner->SendMessage(ZARA_GRID_ON_HIDE_COLUMNCHOOSER, 0, 0);
}

LRESULT CZaraGridCtrl::OnFindResult(LPCTSTR lpszText)
{
    CWnd* pOwner = GetNotifyOwner();
    if (pOwner == nullptr)
        return 0;
    GridNotifyRecord record = {nullptr, -1, -1, (LPARAM)lpszText};
    return pOwner->SendMessage(ZARA_GRID_FIND_RESULT, (WPARAM)GetDlgCtrlID(), (LPARAM)&record);
}

LRESULT CZaraGridCtrl::SendGridNotify(NMHDR* pHdr, int nCode)
{
    CWnd* pOwner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (pHdr == nullptr || pOwner == nullptr || !::IsWindow(pOwner->GetSafeHwnd()))
        return 0;
    pHdr->hwndFrom = m_hWnd;
    pHdr->idFrom = (UINT_PTR)GetDlgCtrlID();
    pHdr->code = (UINT)nCode;
    return pOwner->SendMessage(WM_NOTIFY, (WPARAM)GetDlgCtrlID(), (LPARAM)pHdr);
}

LRESULT CZaraGridCtrl::OnSelectionChanging(const CZaraGridRange& range, BOOL bSelect)
{
    GridRangeNotifyRecord record = {{}, range.m_nTop, range.m_nLeft, range.m_nBottom, range.m_nRight, bSelect};
    return SendGridNotify(&record.hdr, ZARA_GRIDN_SELCHANGING);
}

LRESULT CZaraGridCtrl::OnSelectionChanged(const CZaraGridRange& range, BOOL bSelect)
{
    GridRangeNotifyRecord record = {{}, range.m_nTop, range.m_nLeft, range.m_nBottom, range.m_nRight, bSelect};
    // The owner's handler may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    const LRESULT lResult = SendGridNotify(&record.hdr, ZARA_GRIDN_SELCHANGED);
    if (alive.IsGone())
        return lResult;
    // Both headers show the selection: the columns' and the rows' marks.
    if (GetSafeHwnd() != nullptr) {
        if (!m_rectHeader.IsRectEmpty())
            InvalidateRect(m_rectHeader, TRUE);
        if (!m_rectRowHeader.IsRectEmpty())
            InvalidateRect(m_rectRowHeader, TRUE);
    }
    return lResult;
}

// ---------------------------------------------------------------------------
// Window

void CZaraGridCtrl::InitControl()
{
    if (m_bInitialized)
        return;
    m_bInitialized = TRUE;

    CZaraGestureConfig gestures;
    gestures.EnablePan(TRUE, 0x1E);
    gestures.EnableZoom(TRUE);
    g_gestureManager.SetGestureConfig(m_hWnd, gestures);

    grid_ctrl_impl::LoadCursorsOnce();
    if (m_imagesStateIcons.GetCount() == 0) {
        CZaraLocalResource local;
        m_imagesStateIcons.SetImageSize(CSize(14, 14));
        m_imagesStateIcons.Load(IDB_ZARA_GRID_STATE_ICONS);
    }
    UpdateColors();
    m_Columns.SetOwnerList(this);
    m_wndVertScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 2);
    m_nVertBarArrows = (UINT)-1;
    m_vertBarLook = ScrollBarLook();
    m_wndHorzScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, 3);
    m_nHorzBarArrows = (UINT)-1;
    m_horzBarLook = ScrollBarLook();
    m_wndInplaceToolTip.Create(this);
    CreateSerializeManager();
    CWnd* pParent = GetParent();
    m_bNotInDialog = pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CDialog));
    // The layout's rebuild tells the owner, which may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    AdjustLayout();
    if (alive.IsGone())
        return;
    CreateFonts();
    CreateScaledFonts();
    CalcEditMargins();
}

void CZaraGridCtrl::PreSubclassWindow()
{
    CZaraWnd::PreSubclassWindow();
    m_dwWindowThread = ::GetWindowThreadProcessId(m_hWnd, nullptr);
    // A grid on a dialog template is subclassed, not created: initialise it
    // here; a created grid does so in OnCreate.
    if (!afxwin_state::WindowBeingCreated())
        InitControl();
}

int CZaraGridCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_dwWindowThread = ::GetCurrentThreadId();
    TooltipFactory::Create(m_pToolTip, this, grid_ctrl_impl::kGridToolTipType);
    AddToolTipTools();
    InitControl();
    // Drops are taken in any case; OLE may be off (the registration fails).
    m_DropTarget.m_pOwner = this;
    m_DropTarget.Register(this);
    return 0;
}

void CZaraGridCtrl::DestroyColumnChooser()
{
    // The chooser deletes itself with its window and then forgets the grid.
    if (m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() != nullptr)
        m_pColumnChooser->DestroyWindow();
    m_pColumnChooser = nullptr;
}

void CZaraGridCtrl::OnDestroy()
{
    m_DropTarget.Revoke();
    SetEndEditReason(0x40002);
    EndEditItem(FALSE);
    CloseFindDialog();
    // The dialog closes later, from the message queue: it must not reach
    // back to a grid that may be gone by then.
    DetachFindDialog();
    DestroyColumnChooser();
    CancelMouseModes();
    DestroyDragWindows();
    TooltipFactory::Destroy(m_pToolTip);
    CleanUp();
    // The rows are gone: nothing may reach them through these any more.
    m_pSelRow = m_pLastSelRow = nullptr;
    m_pSelItem = m_pLastSelItem = nullptr;
    m_pAccFocusRow = nullptr;
    m_pAccFocusItem = nullptr;
    if (m_wndInplaceToolTip.GetSafeHwnd() != nullptr)
        m_wndInplaceToolTip.DestroyWindow();
    // What belonged to this window goes with it: a window made or
    // subclassed again is initialised again, and a layout posted to this
    // one never arrives.
    m_bInitialized = FALSE;
    m_bLayoutPosted = FALSE;
    ReleasePaintBuffer();
    CZaraWnd::OnDestroy();
}

void CZaraGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    CZaraWnd::OnSize(nType, cx, cy);
    SetEndEditReason(0x40002);
    // A cell's end of edit may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    EndEditItem(FALSE);
    if (alive.IsGone())
        return;
    AdjustLayout();
}

BOOL CZaraGridCtrl::OnEraseBkgnd(CDC*) { return TRUE; }


void CZaraGridCtrl::OnSysColorChange()
{
    CZaraWnd::OnSysColorChange();
    if (m_bVisualManagerColors) {
        PostMessage(ZARA_CHANGEVISUALMANAGER, 0, 0);
        return;
    }
    UpdateColors();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraGridCtrl::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CZaraWnd::OnSettingChange(uFlags, lpszSection);
    if (uFlags != SPI_SETICONTITLELOGFONT && uFlags != SPI_SETNONCLIENTMETRICS && uFlags != SPI_SETWORKAREA)
        return;
    // Library toolbars rebuild the shared fonts themselves: once is enough.
    if (CZaraToolBar::GetAllToolbars().IsEmpty())
        g_globalData.UpdateFonts();
    CreateFonts();
    CreateScaledFonts();
    CalcEditMargins();
    AdjustLayout();
}

LRESULT CZaraGridCtrl::OnSetFont(WPARAM wParam, LPARAM)
{
    m_hFont = (HFONT)wParam;
    CreateFonts();
    CreateScaledFonts();
    CalcEditMargins();
    UpdateFilterBarFonts();
    AdjustLayout();
    return 0;
}

LRESULT CZaraGridCtrl::OnGetFont(WPARAM, LPARAM)
{
    if (m_fontScaled.GetSafeHandle() != nullptr)
        return (LRESULT)m_fontScaled.GetSafeHandle();
    return (LRESULT)(m_hFont != nullptr ? m_hFont : GetDefaultGridFont());
}

LRESULT CZaraGridCtrl::OnAdjustLayoutMessage(WPARAM, LPARAM)
{
    // Rows come in through this message, often one after the other.
    const BOOL bForRows = m_bLayoutForRows;
    m_bLayoutForRows = TRUE;
    // The layout's rebuild tells the owner, which may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    AdjustLayout();
    if (alive.IsGone())
        return 0;
    m_bLayoutForRows = bForRows;
    m_bLayoutPosted = FALSE;
    return 0;
}

LRESULT CZaraGridCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerColors = (BOOL)wParam;
    return 0;
}

LRESULT CZaraGridCtrl::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (m_bVisualManagerColors && m_bVisualManagerColorsApplied) {
        UpdateColors();
        SetVisualManagerColorTheme(TRUE, TRUE, TRUE, TRUE);
    }
    if (m_imagesColumnButtons.IsValid())
        LoadColumnButtonImages();
    return 0;
}

// The grid sets its own gestures when it is made; a dialog leaves them.
LRESULT CZaraGridCtrl::OnGetGestureConfig(WPARAM, LPARAM) { return TRUE; }
