// The grid's filters: the filter bar (an edit above every column whose text
// a row's cell must contain) and the column filter object with its row test.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"

#include "CZaraButton.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGridFilter.h"
#include "CZaraGridFilterEdit.h"
#include "CZaraGridFilterPopupMenu.h"
#include "CZaraLocalResource.h"
#include "CZaraVisualManager.h"
#include "ZaraGridResource.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace grid_filter_impl {

// wcscmp's order (UTF-16 units as unsigned numbers, up to the first null)
// without a call into the run time for every comparison.
bool OrdinalLess(const wchar_t* a, const wchar_t* b)
{
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return (unsigned)(unsigned short)*a < (unsigned)(unsigned short)*b;
}

const UINT kClearButtonId = 101;

// The grid's own filter object hides a row when one of its column records
// does.
BOOL OwnedFilterTest(CZaraGridRow* pRow, LPARAM lParam)
{
    auto* pGrid = reinterpret_cast<CZaraGridCtrl*>(lParam);
    CZaraGridFilter* pFilter = pGrid != nullptr ? pGrid->GetFilter() : nullptr;
    if (pFilter == nullptr)
        return FALSE;
    const int nCount = pGrid->GetColumnsInfo().GetColumnCount();
    for (int nColumn = 0; nColumn < nCount; nColumn++) {
        const DARO_FILTER_COLUMN_INFO* pInfo = pFilter->LookupColumnInfo(nColumn);
        if (pInfo != nullptr && pFilter->IsRowFilteredOut(pRow, pInfo))
            return TRUE;
    }
    return FALSE;
}

}  // namespace grid_filter_impl

CZaraGridFilter* CZaraGridCtrl::CreateFilter() { return new CZaraGridFilter; }

void CZaraGridCtrl::SetFilter(CZaraGridFilter* pFilter, PFNGRIDFILTERCALLBACK pfnCallback, LPARAM lParam,
                              BOOL bRecalcLayout)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_pFilter = pFilter;
    m_pfnFilterCallback = pfnCallback;
    m_lFilterCallbackParam = lParam;
    // An owner that asks for no pass now may lay the grid out later.
    NoteFilterChanged();
    if (bRecalcLayout)
        OnFilterChanged(-1);
}

CZaraGridFilter* CZaraGridCtrl::GetOwnedFilter()
{
    if (!m_pOwnedFilter) {
        m_pOwnedFilter.reset(CreateFilter());
        SetFilter(m_pOwnedFilter.get(), &grid_filter_impl::OwnedFilterTest, reinterpret_cast<LPARAM>(this), FALSE);
    }
    return m_pOwnedFilter.get();
}

void CZaraGridCtrl::SetFilterCaseInsensitive(BOOL bSet)
{
    if (m_bFilterCaseInsensitive == bSet)
        return;
    m_bFilterCaseInsensitive = bSet;
    NoteFilterChanged();
}

void CZaraGridCtrl::EnableFilterBar(BOOL bEnable, LPCTSTR lpszPrompt)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_strFilterPrompt = lpszPrompt != nullptr ? lpszPrompt : L"";
    if (m_bFilterBar == bEnable) {
        // Switched on before the window or the columns existed: what is
        // missing now comes.
        if (bEnable && CreateFilterBarControls())
            AdjustLayout();
        return;
    }
    m_bFilterBar = bEnable;
    m_lstFilterParams.RemoveAll();
    m_nFilterFocusColumn = -1;
    if (bEnable) {
        CreateFilterBarControls();
    } else {
        const int nCount = m_Columns.GetColumnCount();
        for (int nColumn = 0; nColumn < nCount; nColumn++)
            m_Columns.SetFilterEdit(nColumn, nullptr);
        if (m_pFilterButton && m_pFilterButton->GetSafeHwnd() != nullptr)
            m_pFilterButton->DestroyWindow();
        m_pFilterButton.reset();
    }
    // Marked here: a derived hook may leave the base out.
    NoteFilterChanged();
    OnFilterChanged(-1);
}

BOOL CZaraGridCtrl::CreateFilterBarControls()
{
    if (!m_bFilterBar || GetSafeHwnd() == nullptr)
        return FALSE;
    BOOL bCreated = FALSE;
    const int nCount = m_Columns.GetColumnCount();
    for (int nColumn = 0; nColumn < nCount; nColumn++) {
        if (m_Columns.GetFilterEdit(nColumn) != nullptr)
            continue;
        CZaraGridFilterEdit* pEdit = CreateFilterEdit(nColumn, m_strFilterPrompt);
        if (pEdit == nullptr)
            continue;
        m_Columns.SetFilterEdit(nColumn, pEdit);
        bCreated = TRUE;
    }
    if (!m_pFilterButton) {
        m_pFilterButton = std::make_unique<CZaraButton>();
        if (!m_pFilterButton->Create(L"x", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                                     grid_filter_impl::kClearButtonId))
            m_pFilterButton.reset();
        else
            bCreated = TRUE;
    }
    if (bCreated)
        UpdateFilterBarColors();
    return bCreated;
}

CString CZaraGridCtrl::GetFilterBarText(int nColumn) const
{
    CString strText;
    for (POSITION pos = m_lstFilterParams.GetHeadPosition(); pos != nullptr;) {
        const DARO_GRID_FILTER_PARAM& entry = m_lstFilterParams.GetNext(pos);
        if (entry.nColumn == nColumn)
            strText = entry.strText;
    }
    return strText;
}

void CZaraGridCtrl::NoteFilteredValueChanged(CZaraGridRow* pRow)
{
    // Which rows a filter hides is asked only from the first row measured
    // again on; a group row goes with its sub-rows.
    if (m_pFilter == nullptr && !m_bFilterBar)
        return;
    for (; pRow != nullptr; pRow = pRow->GetParent())
        pRow->InvalidateRunningHeights();
}

BOOL CZaraGridCtrl::IsRowFilteredOut(CZaraGridRow* pRow)
{
    if (IsRowFilteredByBar(pRow))
        return TRUE;
    if (m_pFilter != nullptr && m_pfnFilterCallback != nullptr)
        return m_pfnFilterCallback(pRow, m_lFilterCallbackParam);
    return FALSE;
}

BOOL CZaraGridCtrl::IsRowFilteredByBar(CZaraGridRow* pRow)
{
    if (!m_bFilterBar || pRow == nullptr)
        return FALSE;
    // A group row goes with its last sub-row, whatever hid that one (the
    // column filter too), and stays hidden while it has none, texts typed
    // or not.
    if (pRow->IsGroup()) {
        for (POSITION pos = pRow->m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
            CZaraGridRow* pSub = pRow->m_lstSubItems.GetNext(pos);
            if (pSub != nullptr && !IsRowFilteredOut(pSub))
                return FALSE;
        }
        return TRUE;
    }
    for (POSITION pos = m_lstFilterParams.GetHeadPosition(); pos != nullptr;) {
        const DARO_GRID_FILTER_PARAM& entry = m_lstFilterParams.GetNext(pos);
        if (entry.IsEmpty())
            continue;
        CZaraGridItem* pItem = pRow->GetItem(entry.nColumn);
        if (pItem != nullptr && IsItemFilteredByBar(pItem, entry.nColumn, entry.strText))
            return TRUE;
    }
    return FALSE;
}

BOOL CZaraGridCtrl::IsItemFilteredByBar(CZaraGridItem* pItem, int, const CString& strFilter)
{
    if (pItem == nullptr)
        return FALSE;
    CString strText = pItem->GetDisplayText();
    if (m_bFilterCaseInsensitive)
        strText.MakeLower();
    return strText.Find(strFilter) < 0;
}

void CZaraGridCtrl::SetFilterBarText(int nColumn, const CString& strText)
{
    if (GetSafeHwnd() == nullptr || nColumn < 0 || nColumn > m_Columns.GetColumnCount())
        return;
    POSITION posEntry = nullptr;
    for (POSITION pos = m_lstFilterParams.GetHeadPosition(); pos != nullptr;) {
        const POSITION posThis = pos;
        if (m_lstFilterParams.GetNext(pos).nColumn == nColumn)
            posEntry = posThis;
    }
    BOOL bChanged = FALSE;
    if (!strText.IsEmpty()) {
        CString strEntry = strText;
        if (m_bFilterCaseInsensitive)
            strEntry.MakeLower();
        if (posEntry == nullptr) {
            DARO_GRID_FILTER_PARAM entry;
            entry.nColumn = nColumn;
            entry.strText = strEntry;
            m_lstFilterParams.AddTail(entry);
            bChanged = TRUE;
        } else if (m_lstFilterParams.GetAt(posEntry).strText != strEntry) {
            m_lstFilterParams.GetAt(posEntry).strText = strEntry;
            bChanged = TRUE;
        }
    } else if (posEntry != nullptr) {
        bChanged = !m_lstFilterParams.GetAt(posEntry).IsEmpty();
        m_lstFilterParams.RemoveAt(posEntry);
    }
    if (bChanged) {
        NoteFilterChanged();
        OnFilterChanged(nColumn);
    }
}

void CZaraGridCtrl::ClearFilterBar()
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_bFilterApplySuppressed = TRUE;
    const int nCount = m_Columns.GetColumnCount();
    for (int nColumn = 0; nColumn < nCount; nColumn++)
        if (CWnd* pEdit = m_Columns.GetFilterEdit(nColumn); pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr)
            pEdit->SetWindowText(L"");
    m_nFilterFocusColumn = -1;
    m_bFilterApplySuppressed = FALSE;
    NoteFilterChanged();
    OnFilterChanged(-1);
    SetFocus();
}

void CZaraGridCtrl::SetFilterBarFocusColumn(int nColumn)
{
    if (nColumn >= -1 && nColumn < m_Columns.GetColumnCount())
        m_nFilterFocusColumn = nColumn;
}

void CZaraGridCtrl::MoveFilterBarFocus(BOOL bBackward)
{
    if (m_nFilterFocusColumn < 0)
        return;
    const int nPos = m_Columns.GetColumnPos(m_nFilterFocusColumn);
    const int nVisible = m_Columns.GetColumnCount(TRUE);
    if (nPos < 0)
        return;
    if (!bBackward && nPos < nVisible - 1)
        m_nFilterFocusColumn = m_Columns.GetColumnAtPos(nPos + 1);
    else if (bBackward && nPos > 0)
        m_nFilterFocusColumn = m_Columns.GetColumnAtPos(nPos - 1);
    FocusFilterEdit(m_nFilterFocusColumn);
}

void CZaraGridCtrl::FocusFilterEdit(int nColumn)
{
    if (!m_bFilterBar || GetSafeHwnd() == nullptr)
        return;
    CWnd* pEdit = m_Columns.GetFilterEdit(nColumn);
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr)
        return;
    if ((pEdit->GetStyle() & WS_VISIBLE) != 0)
        pEdit->SetFocus();
    else
        SetFocus();
    m_nFilterFocusColumn = nColumn;
    EnsureColumnVisible(nColumn);
}

void CZaraGridCtrl::OnFilterChanged(int)
{
    if (m_bFilterApplySuppressed)
        return;
    // The dropped selection is told to the owner, which may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    SetCurSelRow(nullptr, FALSE);
    if (alive.IsGone())
        return;
    // Every row's height may have changed with its visibility.
    NoteFilterChanged();
    AdjustLayout();
}

void CZaraGridCtrl::OnFilterPopupCommand()
{
    // Which rows are shown, and so every row's place, may have changed.
    NoteFilterChanged();
    AdjustLayout();
}

CZaraGridFilterEdit* CZaraGridCtrl::CreateFilterEdit(int nColumn, const CString& strPrompt)
{
    auto* pEdit = new CZaraGridFilterEdit(this, nColumn);
    if (!pEdit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, (UINT)-1)) {
        delete pEdit;
        return nullptr;
    }
    pEdit->SetSearchBox(TRUE, strPrompt, (COLORREF)-1, FALSE);
    pEdit->SetFont(CFont::FromHandle(GetGridFontHandle()), FALSE);
    // The text starts where a cell's does.
    pEdit->SetMargins((UINT)std::max(0, DpiScaleValue(3) - m_nEditLeftMargin),
                      (UINT)std::max(0, DpiScaleValue(3) - m_nEditRightMargin));
    return pEdit;
}

void CZaraGridCtrl::RepositionFilterBar()
{
    if (!m_bFilterBar || GetSafeHwnd() == nullptr)
        return;
    // Columns added since the bar was switched on get their edits.
    CreateFilterBarControls();
    const CRect& bar = m_rectFilterBar;
    const int nRowHeader = m_rectRowHeader.Width();
    const int xLeft = bar.left + nRowHeader;
    int xRight = bar.right;
    if (m_nVertScrollTotal > 0 && m_bVertBarEnabled && m_wndVertScrollBar.GetSafeHwnd() != nullptr)
        xRight -= ::GetSystemMetrics(SM_CXVSCROLL);
    const int nTextHeight = std::max(1, m_nBaseHeight - 2 * DpiScaleValue(2));

    if (m_pFilterButton && m_pFilterButton->GetSafeHwnd() != nullptr) {
        const CRect rectButton(bar.left, bar.top, bar.left + std::min(nRowHeader, (int)bar.Width()), bar.bottom);
        if (bar.IsRectEmpty() || rectButton.Width() < nTextHeight || m_lstFilterParams.IsEmpty()) {
            m_pFilterButton->ShowWindow(SW_HIDE);
        } else {
            m_pFilterButton->SetWindowPos(nullptr, rectButton.left, rectButton.top, rectButton.Width(),
                                          rectButton.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            m_pFilterButton->RedrawWindow();
        }
    }

    const int nCount = m_Columns.GetColumnCount();
    for (int nColumn = 0; nColumn < nCount; nColumn++) {
        CWnd* pEdit = m_Columns.GetFilterEdit(nColumn);
        if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr)
            continue;
        CRect rectCell;
        m_Columns.GetColumnRect(nColumn, rectCell);
        int xFrom = xLeft;
        if (!m_Columns.IsFrozenColumn(nColumn))
            xFrom += m_Columns.GetFrozenWidth();
        const CRect rectEdit(std::max((int)rectCell.left, xFrom), bar.top, std::min((int)rectCell.right - 1, xRight),
                             bar.bottom - 1);
        if (bar.IsRectEmpty() || rectCell.IsRectEmpty() || rectEdit.Width() < 2 * nTextHeight) {
            pEdit->ShowWindow(SW_HIDE);
            continue;
        }
        if ((pEdit->GetStyle() & WS_VISIBLE) == 0) {
            pEdit->ShowWindow(SW_SHOWNOACTIVATE);
            if (nColumn == m_nFilterFocusColumn)
                pEdit->SetFocus();
        }
        pEdit->SetWindowPos(nullptr, rectEdit.left, rectEdit.top, rectEdit.Width(), rectEdit.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
        pEdit->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    }
}

void CZaraGridCtrl::UpdateFilterBarFonts()
{
    const int nCount = m_Columns.GetColumnCount();
    for (int nColumn = 0; nColumn < nCount; nColumn++)
        if (CWnd* pEdit = m_Columns.GetFilterEdit(nColumn); pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr)
            pEdit->SetFont(CFont::FromHandle(GetGridFontHandle()), FALSE);
}

void CZaraGridCtrl::UpdateFilterBarColors()
{
    if (!m_bFilterBar || GetSafeHwnd() == nullptr)
        return;
    CZaraEditColors colors;
    if (!m_bVisualManagerColors) {
        // The bar's edits take the grid's own background and text.
        colors.clrBackground = m_ColorData.m_clrBackground;
        colors.clrText = m_ColorData.m_clrText;
    }
    const int nCount = m_Columns.GetColumnCount();
    for (int nColumn = 0; nColumn < nCount; nColumn++) {
        auto* pEdit = dynamic_cast<CZaraEdit*>(m_Columns.GetFilterEdit(nColumn));
        if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr)
            continue;
        pEdit->SetColors(colors, TRUE);
        pEdit->SendMessage(ZARA_ONSETCONTROLVMMODE, (WPARAM)m_bVisualManagerColors, 0);
    }
}

int CZaraGridCtrl::GetColumnValueList(int nColumn, CStringList& lst, BOOL bSorted, BOOL bVisibleOnly)
{
    lst.RemoveAll();
    if (m_bVirtualMode)
        return 0;
    // The data rows in the order shown: the shown list without the group
    // rows grouping made (counted, they would leave the last rows out), then
    // any row added since the last layout pass, which that list lacks yet.
    std::vector<CZaraGridRow*> rows;
    rows.reserve(m_arrRows.size());
    const std::vector<CZaraGridRow*>& shown = ShownRows();
    for (CZaraGridRow* pRow : shown)
        if (pRow != nullptr && !pRow->IsAutoGroup())
            rows.push_back(pRow);
    if (&shown != &m_arrRows && rows.size() < m_arrRows.size()) {
        const std::unordered_set<const CZaraGridRow*> listed(rows.begin(), rows.end());
        for (CZaraGridRow* pRow : m_arrRows)
            if (listed.count(pRow) == 0)
                rows.push_back(pRow);
    }
    // The texts go back to back into one buffer,
    // each ended by a null, and are sorted as small records: a column of
    // many values then takes time in step with its count, where a block of
    // heap and a hash node for every text grew faster than the rows.
    struct Text {
        uint64_t key;  // the first four units after the prefix all share
        size_t offset;
        uint32_t length;
        int first;  // the order of its row
    };
    std::vector<wchar_t> pool;
    std::vector<Text> texts;
    texts.reserve(rows.size());
    bool bNullInside = false;
    for (CZaraGridRow* pRow : rows) {
        if (bVisibleOnly && !pRow->IsVisible())
            continue;
        CZaraGridItem* pItem = pRow->GetItem(nColumn);
        if (pItem == nullptr)
            continue;
        const CString strText = pItem->GetDisplayText();
        const wchar_t* psz = strText.GetString();
        const size_t nLength = (size_t)strText.GetLength();
        bNullInside = bNullInside || std::wmemchr(psz, L'\0', nLength) != nullptr;
        texts.push_back({0, pool.size(), (uint32_t)nLength, (int)texts.size()});
        pool.insert(pool.end(), psz, psz + nLength);
        pool.push_back(L'\0');
    }
    const auto view = [&pool](const Text& t, size_t nFrom) {
        return std::wstring_view(pool.data() + t.offset + nFrom, t.length - nFrom);
    };
    // The prefix every text shares, and the four units after it as a number
    // in the same order (a missing unit is 0: a shorter text ties and the
    // texts themselves decide).
    size_t nPrefix = texts.empty() ? 0 : texts[0].length;
    for (const Text& t : texts) {
        const wchar_t* p = pool.data() + t.offset;
        const wchar_t* q = pool.data() + texts[0].offset;
        size_t k = 0;
        const size_t nMax = std::min(nPrefix, (size_t)t.length);
        while (k < nMax && p[k] == q[k])
            k++;
        nPrefix = k;
    }
    for (Text& t : texts) {
        for (size_t k = 0; k < 4; k++) {
            const size_t n = nPrefix + k;
            t.key = t.key << 16 | (n < t.length ? (uint16_t)pool[t.offset + n] : 0u);
        }
    }
    // Equal texts side by side, the first row's foremost: it is the one kept.
    std::sort(texts.begin(), texts.end(), [&](const Text& a, const Text& b) {
        if (a.key != b.key)
            return a.key < b.key;
        const int nCompare = view(a, nPrefix).compare(view(b, nPrefix));
        return nCompare != 0 ? nCompare < 0 : a.first < b.first;
    });
    size_t nKept = 0;
    for (size_t i = 0; i < texts.size(); i++) {
        if (nKept == 0 || texts[nKept - 1].key != texts[i].key || view(texts[nKept - 1], 0) != view(texts[i], 0))
            texts[nKept++] = texts[i];
    }
    texts.resize(nKept);
    // Sorted, the order is wcscmp's on the UTF-16 units, which is the order
    // above unless a text holds a null: then texts that compare equal keep
    // the order of their first rows. Unsorted, the order of the first rows.
    const auto byFirst = [](const Text& a, const Text& b) { return a.first < b.first; };
    if (!bSorted) {
        std::sort(texts.begin(), texts.end(), byFirst);
    } else if (bNullInside) {
        std::sort(texts.begin(), texts.end(), byFirst);
        std::stable_sort(texts.begin(), texts.end(), [&pool](const Text& a, const Text& b) {
            return grid_filter_impl::OrdinalLess(pool.data() + a.offset, pool.data() + b.offset);
        });
    }
    for (const Text& t : texts)
        lst.AddTail(CString(pool.data() + t.offset, (int)t.length));
    return (int)lst.GetCount();
}

void CZaraGridCtrl::OnDrawFilterBar(CDC* pDC)
{
    const CRect& bar = m_rectFilterBar;
    if (bar.IsRectEmpty())
        return;
    const int nRowHeader = m_rectRowHeader.Width();
    if (nRowHeader > 0) {
        CZaraGridHeaderParams params;
        params.m_nItemType = CZaraGridHeaderParams::KindRowHeader;
        params.m_rect.SetRect(bar.left, bar.top - 1, bar.left + nRowHeader, bar.bottom + 1);
        GetHeaderItemBorders(params.m_rectInnerBorders, params.m_rectOuterBorders, params);
        OnFillHeaderItemBackground(pDC, params);
        OnDrawHeaderItem(pDC, params);
        // While nothing is filtered the corner shows the bar's glyph; the
        // clear button takes its place otherwise.
        if (m_lstFilterParams.IsEmpty() && m_imagesFilter.IsValid() && m_imagesFilter.GetCount() > 0)
            m_imagesFilter.DrawAligned(pDC, params.m_rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter);
        // Once more a bar lower: the first row's header cell is drawn over
        // it, and a grid without rows still shows a header cell under the
        // corner.
        CZaraGridHeaderParams below = params;
        below.m_rect.OffsetRect(0, bar.Height());
        OnFillHeaderItemBackground(pDC, below);
        OnDrawHeaderItem(pDC, below);
    }
    OnFillBackground(pDC, CRect(bar.left + nRowHeader, bar.top, bar.right, bar.bottom));
    CPen* pOld = pDC->SelectObject(&m_penHLine);
    pDC->MoveTo(bar.left + nRowHeader, bar.bottom - 1);
    pDC->LineTo(bar.right, bar.bottom - 1);
    pDC->SelectObject(&m_penVLine);
    const int nCount = m_Columns.GetColumnCount(TRUE);
    for (int nPos = 0; nPos < nCount; nPos++) {
        CRect rectCell;
        if (!m_Columns.GetColumnRect(m_Columns.GetColumnAtPos(nPos), rectCell) || rectCell.right - 1 < bar.left + nRowHeader)
            continue;
        pDC->MoveTo(rectCell.right - 1, bar.top);
        pDC->LineTo(rectCell.right - 1, bar.bottom);
    }
    pDC->SelectObject(pOld);
}

// ---------------------------------------------------------------------------
// Column buttons and the filter popup

CRect CZaraGridCtrl::GetColumnButtonRect(CRect rectItem, int nColumn) const
{
    if (!HasColumnButton(nColumn))
        return CRect();
    const int nWidth = GetRowHeight();
    if (rectItem.Width() > nWidth)
        rectItem.left = rectItem.right - nWidth;
    return rectItem;
}

BOOL CZaraGridCtrl::LoadColumnButtonGlyphs()
{
    m_imagesColumnButtons.Clear();
    m_imagesColumnButtons.SetImageSize(CSize(12, 12));
    CZaraLocalResource local;
    if (g_globalData.m_bHiColorGlyphs && g_globalData.m_nBitsPerPixel > 15) {
        if (!m_imagesColumnButtons.Load(IDB_ZARA_GRID_COLUMN_BUTTONS_PNG))
            return FALSE;
        // The glyphs are drawn in one grey that takes the text colour.
        m_imagesColumnButtons.AdjustColors(RGB(0x5C, 0x5C, 0x5C),
                                           m_bVisualManagerColors ? g_globalData.m_clrBarText
                                                                  : g_globalData.m_clrWindowText);
        g_globalUtils.ScaleToolBarImages(m_imagesColumnButtons);
        return TRUE;
    }
    return m_imagesColumnButtons.Load(IDB_ZARA_GRID_COLUMN_BUTTONS);
}

BOOL CZaraGridCtrl::LoadColumnButtonImages()
{
    const BOOL bLoaded = LoadColumnButtonGlyphs();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(m_rectHeader, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
    return bLoaded;
}

CZaraToolBarImages& CZaraGridCtrl::ColumnButtonImages()
{
    if (m_pColumnButtonImagesOverride != nullptr)
        return *m_pColumnButtonImagesOverride;
    // Loaded on first use, without the redraw: this runs while painting.
    if (!m_imagesColumnButtons.IsValid())
        LoadColumnButtonGlyphs();
    return m_imagesColumnButtons;
}

int CZaraGridCtrl::GetColumnButtonImage(int nColumn, BOOL bShowSort)
{
    int nImage = 0;
    if (bShowSort) {
        const int nState = m_Columns.GetColumnState(nColumn);
        nImage = nState > 0 ? 1 : nState < 0 ? 2 : 0;
    }
    return nImage < ColumnButtonImages().GetCount() ? nImage : -1;
}

void CZaraGridCtrl::OnDrawColumnButton(CDC* pDC, CRect rect, int nColumn, BOOL bShowSort)
{
    const int nImage = GetColumnButtonImage(nColumn, bShowSort);
    if (nImage >= 0) {
        CZaraVisualManager::GetInstance()->OnDrawGridItemFocusRect(
            this, pDC, rect, nColumn == m_Columns.GetHighlightedColumnBtn(), FALSE);
        CZaraToolBarImages& images = ColumnButtonImages();
        const CSize sizeImage = images.GetImageSize();
        if (sizeImage.cx >= rect.Width())
            return;
        const int x = rect.left + 1 + (rect.Width() - sizeImage.cx) / 2;
        const int y = rect.top + std::max(0, ((int)rect.Height() - (int)sizeImage.cy) / 2);
        images.DrawAligned(pDC, CRect(CPoint(x, y), sizeImage), nImage, ImageAlignHorzLeft, ImageAlignVertTop);
        return;
    }
    const int nState = m_Columns.GetColumnState(nColumn);
    if (!bShowSort || nState == 0)
        return;
    rect.DeflateRect(5, 5);
    if (rect.Width() >= rect.Height()) {
        rect.left = rect.right - rect.Height();
        rect.DeflateRect(0, (int)(rect.Height() * 0.134));
    }
    OnDrawSortArrow(pDC, rect, nState > 0);
}

void CZaraGridCtrl::OnColumnButtonClick(int nColumn)
{
    // The owner's handler may close the grid: no popup opens then.
    const CZaraAliveCheck alive(this, m_lifeline);
    if (CWnd* pOwner = GetNotifyOwner())
        pOwner->SendMessage(ZARA_GRID_COLUMN_BTN_CLICK, (WPARAM)GetDlgCtrlID(), (LPARAM)nColumn);
    if (alive.IsGone() || m_pFilter == nullptr || !m_bFilterPopup)
        return;
    const UINT nCommand = m_nFilterPopupCommand != 0 ? m_nFilterPopupCommand : 102;
    // The popup takes the menu it is given: the first submenu is taken out
    // of the resource's menu, which goes.
    HMENU hMenu = nullptr;
    if (m_nFilterPopupMenu != 0) {
        CZaraLocalResource local;
        if (HMENU hResource = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nFilterPopupMenu))) {
            hMenu = ::GetSubMenu(hResource, 0);
            if (hMenu != nullptr)
                ::RemoveMenu(hResource, 0, MF_BYPOSITION);
            ::DestroyMenu(hResource);
        }
    }
    if (hMenu == nullptr)
        hMenu = ::CreatePopupMenu();
    ShowFilterPopup(hMenu, nCommand, nColumn, nullptr, CStringList());
}

BOOL CZaraGridCtrl::ShowFilterPopup(HMENU hMenu, UINT nCommand, int nColumn, DARO_FILTER_COLUMN_INFO* pInfo,
                                    const CStringList& lstValues, int x, int y)
{
    if (pInfo == nullptr && m_pOwnedFilter)
        pInfo = m_pOwnedFilter->GetColumnInfo(nColumn);
    if (pInfo == nullptr || GetSafeHwnd() == nullptr) {
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    CStringList lstColumn;
    if (lstValues.IsEmpty())
        GetColumnValueList(nColumn, lstColumn, TRUE, FALSE);
    auto* pPopup = new CZaraGridFilterPopupMenu(nCommand, lstValues.IsEmpty() ? lstColumn : lstValues, pInfo, this);
    if (CZaraPopupMenu* pOpen = CZaraPopupMenu::GetActive())
        pOpen->SendMessage(WM_CLOSE);
    if (x == -1 && y == -1 && nColumn >= 0) {
        CRect rectItem;
        m_Columns.GetColumnRect(nColumn, rectItem);
        CRect rectButton = GetColumnButtonRect(rectItem, nColumn);
        ClientToScreen(rectButton);
        x = rectButton.left;
        y = rectButton.bottom;
    }
    // A failed creation has disposed of the popup and the menu.
    return pPopup->Create(this, x, y, hMenu, FALSE, FALSE);
}
