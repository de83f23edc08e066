#include "CZaraGridCtrl.h"

#include "AfxMsgMap.h"
#include "AfxThreadState.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CZaraGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CZaraGridCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETFONT, &CZaraGridCtrl::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CZaraGridCtrl::OnGetFont)
    ON_REGISTERED_MESSAGE(ZARA_GRID_ADJUST_LAYOUT, &CZaraGridCtrl::OnAdjustLayoutMessage)
END_MESSAGE_MAP()

namespace grid_ctrl_impl {

const int kDefaultRowPadding = 2;  // on each side of the text, 96-dpi pixels
const int kHeaderExtra = 4;

// The grid's window class, named from the prefix "DAROGridCtrl" and the
// class's module, style, cursor and brush; registered once per process.
CString RegisterGridClass()
{
    const HINSTANCE hInst = AfxGetInstanceHandle();
    const UINT nStyle = CS_DBLCLKS;
    const HCURSOR hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    const HBRUSH hBrush = (HBRUSH)(COLOR_BTNFACE + 1);
    CString strName;
    strName.Format(L"%s:%x:%x:%x:%x", L"DAROGridCtrl", (UINT)(UINT_PTR)hInst, nStyle,
                   (UINT)(UINT_PTR)hCursor, (UINT)(UINT_PTR)hBrush);
    WNDCLASSW wc;
    if (::GetClassInfoW(hInst, strName, &wc))
        return strName;
    ZeroMemory(&wc, sizeof(wc));
    wc.style = nStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInst;
    wc.hCursor = hCursor;
    wc.hbrBackground = hBrush;
    wc.lpszClassName = strName;
    if (!AfxRegisterClass(&wc))
        return CString();
    return strName;
}

}  // namespace grid_ctrl_impl

CZaraGridCtrl::CZaraGridCtrl()
    : m_nNumberedRows(0), m_bRowsChanged(FALSE), m_bLayoutPosted(FALSE), m_bLayoutInProgress(FALSE),
      m_bInitialized(FALSE), m_bHeader(TRUE), m_bReadOnly(FALSE), m_bWholeRowSel(FALSE),
      m_bReportOption(FALSE), m_bGridLines(TRUE), m_bItemBorders(TRUE), m_bFocusRect(FALSE),
      m_bCheckBoxes(FALSE), m_strTrue(L"True"), m_strFalse(L"False"), m_chSeparator(L','),
      m_hFont(nullptr), m_nBaseHeight(0), m_nRowHeight(0), m_nVertScrollOffset(0),
      m_nFirstVisibleRow(-1), m_nPlacedFirst(0), m_nPlacedLast(0)
{
    m_Columns.SetOwnerList(this);
}

CZaraGridCtrl::~CZaraGridCtrl()
{
    for (CZaraGridRow* pRow : m_arrRows)
        delete pRow;
    m_arrRows.clear();
}

BOOL CZaraGridCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    const CString strClass = grid_ctrl_impl::RegisterGridClass();
    if (strClass.IsEmpty())
        return FALSE;
    return CWnd::Create(strClass, L"", dwStyle, rect, pParentWnd, nID);
}

// ---------------------------------------------------------------------------
// Columns

int CZaraGridCtrl::InsertColumn(int nPos, LPCTSTR lpszColumn, int nWidth, int iImage, BOOL bHideNameWithImage)
{
    CZaraGridThreadRule::Check(this, __func__);
    const int nResult = m_Columns.InsertColumn(nPos, lpszColumn, nWidth, iImage, bHideNameWithImage);
    if (nResult >= 0)
        m_bRowsChanged = TRUE;
    return nResult;
}

void CZaraGridCtrl::DeleteAllColumns()
{
    CZaraGridThreadRule::Check(this, __func__);
    m_bRowsChanged = TRUE;
    m_Columns.DeleteAllColumns();
}

void CZaraGridCtrl::EnableColumnAutoSize(BOOL bEnable)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_Columns.EnableAutoSize(bEnable);
    AdjustLayout();
}

// ---------------------------------------------------------------------------
// Factories

CZaraGridRow* CZaraGridCtrl::CreateRow(int nColumns)
{
    CZaraGridRow* pRow = CreateEmptyRow();
    InitRowItems(pRow, nColumns);
    return pRow;
}

CZaraGridRow* CZaraGridCtrl::CreateEmptyRow() { return new CZaraGridRow(0, 0, 10); }

CZaraGridItem* CZaraGridCtrl::CreateItem(int nRow, int nColumn)
{
    CZaraGridItem* pItem = new CZaraGridItem();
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

// ---------------------------------------------------------------------------
// Row list

void CZaraGridCtrl::BindRow(CZaraGridRow* pRow) { pRow->SetOwnerList(this); }

void CZaraGridCtrl::MarkRowsChanged(int nFirstChanged)
{
    m_bRowsChanged = TRUE;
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
    CZaraGridThreadRule::Check(this, __func__);
    if (pRow == nullptr)
        return -1;
    BindRow(pRow);
    const bool bWasNumbered = m_nNumberedRows == m_arrRows.size();
    m_arrRows.push_back(pRow);
    pRow->m_nIdRow = (int)m_arrRows.size() - 1;
    // An append keeps the numbering valid: the new row's index is its place.
    if (bWasNumbered)
        m_nNumberedRows = m_arrRows.size();
    m_bRowsChanged = TRUE;
    PostLayout(bRecalcLayout);
    return pRow->m_nIdRow;
}

int CZaraGridCtrl::InsertRowAt(size_t nPos, CZaraGridRow* pRow, BOOL bRecalcLayout)
{
    CZaraGridThreadRule::Check(this, __func__);
    BindRow(pRow);
    if (nPos > m_arrRows.size())
        nPos = m_arrRows.size();
    m_arrRows.insert(m_arrRows.begin() + (ptrdiff_t)nPos, pRow);
    pRow->m_nIdRow = (int)nPos;
    // The rows behind keep their old numbers until the next layout pass.
    MarkRowsChanged((int)nPos);
    PostLayout(bRecalcLayout);
    return pRow->m_nIdRow;
}

int CZaraGridCtrl::InsertRowBefore(int nPos, CZaraGridRow* pRow, BOOL bRecalcLayout)
{
    if (pRow == nullptr)
        return -1;
    if (nPos < 0 || (size_t)nPos >= m_arrRows.size())
        nPos = 0;
    return InsertRowAt((size_t)nPos, pRow, bRecalcLayout);
}

int CZaraGridCtrl::InsertRowAfter(int nPos, CZaraGridRow* pRow, BOOL bRecalcLayout)
{
    if (pRow == nullptr)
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
    size_t nPos = (size_t)-1;
    const int nId = pRow->GetRowId();
    if (nId >= 0 && (size_t)nId < m_arrRows.size() && m_arrRows[(size_t)nId] == pRow) {
        nPos = (size_t)nId;
    } else {
        auto it = std::find(m_arrRows.begin(), m_arrRows.end(), pRow);
        if (it == m_arrRows.end())
            return FALSE;
        nPos = (size_t)(it - m_arrRows.begin());
    }
    if (pRow->m_pParent != nullptr) {
        CList<CZaraGridRow*, CZaraGridRow*>& siblings = pRow->m_pParent->m_lstSubItems;
        POSITION pos = siblings.Find(pRow);
        if (pos != nullptr)
            siblings.RemoveAt(pos);
    }
    for (POSITION pos = pRow->m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        CZaraGridRow* pSub = pRow->m_lstSubItems.GetNext(pos);
        if (pSub != nullptr)
            pSub->m_pParent = nullptr;
    }
    pRow->m_lstSubItems.RemoveAll();
    m_arrRows.erase(m_arrRows.begin() + (ptrdiff_t)nPos);
    delete pRow;
    MarkRowsChanged((int)nPos);
    PostLayout(bRecalcLayout);
    return TRUE;
}

void CZaraGridCtrl::RemoveAll()
{
    CZaraGridThreadRule::Check(this, __func__);
    m_nVertScrollOffset = 0;
    for (auto it = m_arrRows.rbegin(); it != m_arrRows.rend(); ++it)
        delete *it;
    m_arrRows.clear();
    m_nNumberedRows = 0;
    m_nPlacedFirst = m_nPlacedLast = 0;
    m_nFirstVisibleRow = -1;
    m_bRowsChanged = TRUE;
    AdjustLayout();
}

CZaraGridRow* CZaraGridCtrl::GetRow(int nIndex) const
{
    if (nIndex < 0)
        return nullptr;
    const size_t n = (size_t)nIndex;
    if (n < m_arrRows.size() && m_arrRows[n]->m_nIdRow == nIndex)
        return m_arrRows[n];
    // Only between an insertion or removal and the next layout pass do
    // indexes and places differ.
    if (m_nNumberedRows == m_arrRows.size())
        return nullptr;
    for (CZaraGridRow* pRow : m_arrRows)
        if (pRow->m_nIdRow == nIndex)
            return pRow;
    return nullptr;
}

void CZaraGridCtrl::EnsureVisible(CZaraGridRow* pRow, BOOL bExpandParents)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (pRow == nullptr || GetSafeHwnd() == nullptr)
        return;
    if (bExpandParents)
        for (CZaraGridRow* p = pRow->m_pParent; p != nullptr; p = p->m_pParent)
            p->m_bExpanded = TRUE;
    if (m_bRowsChanged)
        RebuildRows();
    const int nIndex = pRow->GetRowId();
    if (nIndex < 0 || m_nRowHeight <= 0)
        return;
    const int yTop = nIndex * m_nRowHeight;
    const int yBottom = yTop + m_nRowHeight;
    const int nPage = m_rectList.Height();
    int nOffset = m_nVertScrollOffset;
    if (yTop < nOffset)
        nOffset = yTop;
    else if (yBottom > nOffset + nPage)
        nOffset = yBottom - nPage;
    if (nOffset < 0)
        nOffset = 0;
    if (nOffset != m_nVertScrollOffset) {
        m_nVertScrollOffset = nOffset;
        RebuildRows();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
}

// ---------------------------------------------------------------------------
// Layout

void CZaraGridCtrl::RecalcRowHeights()
{
    int nTextHeight = 0;
    if (GetSafeHwnd() != nullptr) {
        HDC hdc = ::GetDC(m_hWnd);
        if (hdc != nullptr) {
            HFONT hFont = m_hFont != nullptr ? m_hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
            HGDIOBJ hOld = ::SelectObject(hdc, hFont);
            TEXTMETRICW tm;
            if (::GetTextMetricsW(hdc, &tm))
                nTextHeight = tm.tmHeight;
            ::SelectObject(hdc, hOld);
            ::ReleaseDC(m_hWnd, hdc);
        }
    }
    if (nTextHeight <= 0)
        nTextHeight = 13;
    m_nBaseHeight = nTextHeight + 2 * grid_ctrl_impl::kDefaultRowPadding;
    m_nRowHeight = m_nBaseHeight;
}

void CZaraGridCtrl::RebuildRows()
{
    // Renumber the rows whose place changed since the last pass.
    for (size_t i = m_nNumberedRows; i < m_arrRows.size(); i++)
        m_arrRows[i]->m_nIdRow = (int)i;
    m_nNumberedRows = m_arrRows.size();
    m_bRowsChanged = FALSE;

    // Place only the rows that the rows area shows.
    const size_t nOldFirst = std::min(m_nPlacedFirst, m_arrRows.size());
    const size_t nOldLast = std::min(m_nPlacedLast, m_arrRows.size());
    size_t nFirst = 0, nLast = 0;
    if (m_nRowHeight > 0 && !m_rectList.IsRectEmpty() && !m_arrRows.empty()) {
        nFirst = (size_t)(m_nVertScrollOffset / m_nRowHeight);
        const size_t nShown = (size_t)(m_rectList.Height() / m_nRowHeight) + 2;
        nFirst = std::min(nFirst, m_arrRows.size());
        nLast = std::min(nFirst + nShown, m_arrRows.size());
    }
    for (size_t i = nOldFirst; i < nOldLast; i++)
        if (i < nFirst || i >= nLast)
            m_arrRows[i]->ClearRect();
    const int nWidth = m_rectList.Width();
    for (size_t i = nFirst; i < nLast; i++) {
        const int y = m_rectList.top + (int)i * m_nRowHeight - m_nVertScrollOffset;
        m_arrRows[i]->Repos(m_rectList.left, y, nWidth, m_nRowHeight);
    }
    m_nPlacedFirst = nFirst;
    m_nPlacedLast = nLast;
    m_nFirstVisibleRow = nLast > nFirst ? (int)nFirst : -1;
}

void CZaraGridCtrl::AdjustLayout()
{
    CZaraGridThreadRule::Check(this, __func__);
    if (GetSafeHwnd() == nullptr || m_bLayoutInProgress)
        return;
    m_bLayoutInProgress = TRUE;
    if (m_bRowsChanged)
        RebuildRows();
    RecalcRowHeights();

    CRect rectClient;
    GetClientRect(rectClient);
    m_rectHeader.SetRectEmpty();
    if (m_bHeader) {
        m_rectHeader = rectClient;
        m_rectHeader.bottom = m_rectHeader.top + m_nBaseHeight + grid_ctrl_impl::kHeaderExtra;
    }
    m_rectList = rectClient;
    m_rectList.top = rectClient.top + m_rectHeader.Height();
    if (m_rectList.bottom < m_rectList.top)
        m_rectList.bottom = m_rectList.top;

    RebuildRows();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_bLayoutInProgress = FALSE;
}

void CZaraGridCtrl::EnableHeader(BOOL bEnable)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_bHeader = bEnable;
    AdjustLayout();
}

void CZaraGridCtrl::EnableCheckBoxes(BOOL bEnable)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (m_bCheckBoxes == bEnable)
        return;
    m_bCheckBoxes = bEnable;
    AdjustLayout();
}

void CZaraGridCtrl::SetBooleanTexts(LPCTSTR lpszTrue, LPCTSTR lpszFalse)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_strTrue = lpszTrue != nullptr ? lpszTrue : L"";
    m_strFalse = lpszFalse != nullptr ? lpszFalse : L"";
}

LRESULT CZaraGridCtrl::OnItemChanged(CZaraGridItem* pItem, int nRow, int nColumn)
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return 0;
    GridNotifyRecord record = {pItem, nRow, nColumn, 0};
    return pOwner->SendMessage(ZARA_GRID_ITEM_CHANGED, (WPARAM)GetDlgCtrlID(), (LPARAM)&record);
}

// ---------------------------------------------------------------------------
// Window

void CZaraGridCtrl::InitControl()
{
    if (m_bInitialized)
        return;
    m_bInitialized = TRUE;
    AdjustLayout();
}

void CZaraGridCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // A grid on a dialog template is subclassed, not created: initialise it
    // here; a created grid does so in OnCreate.
    if (afxwin_state::Get().pWndInit == nullptr)
        InitControl();
}

int CZaraGridCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    InitControl();
    return 0;
}

void CZaraGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    AdjustLayout();
}

LRESULT CZaraGridCtrl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = (HFONT)wParam;
    AdjustLayout();
    return 0;
}

LRESULT CZaraGridCtrl::OnGetFont(WPARAM, LPARAM)
{
    return (LRESULT)(m_hFont != nullptr ? m_hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT));
}

LRESULT CZaraGridCtrl::OnAdjustLayoutMessage(WPARAM, LPARAM)
{
    AdjustLayout();
    m_bLayoutPosted = FALSE;
    return 0;
}
