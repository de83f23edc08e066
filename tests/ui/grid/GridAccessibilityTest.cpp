// Accessibility: a screen reader's view of the grid through WM_GETOBJECT:
// its rows as children, the current cell's value, the focus events.
#include "GridTestOwner.h"

#include "CZaraGlobalData.h"
#include "CZaraGridSerializeManager.h"
#include "CZaraReportRow.h"
#include "ZaraMessageBox.h"

#include <oleacc.h>

#include <set>
#include <string>
#include <vector>

namespace {

VARIANT I4(long l)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = l;
    return v;
}

class GridAccessibility : public GridOwnerFixture {
protected:
    static void SetUpTestSuite() { ::CoInitialize(nullptr); }
    static void TearDownTestSuite() { ::CoUninitialize(); }
    void SetUp() override
    {
        m_bSaved = g_globalData.m_bEnableAccessibility;
        g_globalData.m_bEnableAccessibility = TRUE;
        GridOwnerFixture::SetUp();
        AddRows(6);
    }
    void TearDown() override
    {
        GridOwnerFixture::TearDown();
        g_globalData.m_bEnableAccessibility = m_bSaved;
    }
    CString Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), IAccessible* pAcc, long lChild, HRESULT* phr)
    {
        BSTR b = nullptr;
        *phr = (pAcc->*get)(I4(lChild), &b);
        CString str = b != nullptr ? CString(b) : CString();
        ::SysFreeString(b);
        return str;
    }
    BOOL m_bSaved = FALSE;
};

TEST_F(GridAccessibility, ReaderSeesRowsAndTheCurrentCellsValue)
{
    IAccessible* pAcc = nullptr;
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(grid.GetSafeHwnd(), (DWORD)OBJID_CLIENT, IID_IAccessible,
                                                 (void**)&pAcc));
    ASSERT_NE(nullptr, pAcc);
    long nCount = 0;
    ASSERT_EQ(S_OK, pAcc->get_accChildCount(&nCount));
    EXPECT_EQ(6, nCount);

    HRESULT hr = E_FAIL;
    EXPECT_EQ(L"GridControl", Text(&IAccessible::get_accName, pAcc, 0, &hr));
    EXPECT_EQ(L"Row 3", Text(&IAccessible::get_accName, pAcc, 3, &hr));
    EXPECT_EQ(S_OK, hr);
    VARIANT role;
    ::VariantInit(&role);
    ASSERT_EQ(S_OK, pAcc->get_accRole(I4(0), &role));
    EXPECT_EQ(ROLE_SYSTEM_TABLE, role.lVal);
    IDispatch* pDisp = nullptr;
    EXPECT_EQ(S_FALSE, pAcc->get_accChild(I4(7), &pDisp));
    ASSERT_EQ(S_OK, pAcc->get_accChild(I4(2), &pDisp));
    ASSERT_NE(nullptr, pDisp);
    pDisp->Release();

    // The current cell (row 4, column 2) is answered under its focus id.
    const long lCell = 500001 + ((2 << 16) | 4);
    Text(&IAccessible::get_accValue, pAcc, lCell, &hr);
    EXPECT_EQ(S_FALSE, hr);  // not the focus yet
    grid.SetCurSel(CZaraGridCellID(4, 2), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE);
    EXPECT_EQ(lCell, grid.GetAccessibleFocusId());
    EXPECT_EQ(L"42", Text(&IAccessible::get_accValue, pAcc, lCell, &hr));
    EXPECT_EQ(S_OK, hr);
    EXPECT_EQ(L"Row 5, Column 3", Text(&IAccessible::get_accName, pAcc, lCell, &hr));
    pAcc->Release();
}

// An IAccessible handed out by another one (a child or a parent).
IAccessible* AccOf(IDispatch* pDisp)
{
    IAccessible* pAcc = nullptr;
    if (pDisp != nullptr) {
        pDisp->QueryInterface(IID_IAccessible, (void**)&pAcc);
        pDisp->Release();
    }
    return pAcc;
}

CString AccText(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), IAccessible* pAcc, long lChild,
                HRESULT* phr = nullptr)
{
    BSTR b = nullptr;
    const HRESULT hr = (pAcc->*get)(I4(lChild), &b);
    if (phr != nullptr)
        *phr = hr;
    CString str = b != nullptr ? CString(b) : CString();
    ::SysFreeString(b);
    return str;
}

long AccLong(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), IAccessible* pAcc, long lChild)
{
    VARIANT v;
    ::VariantInit(&v);
    (pAcc->*get)(I4(lChild), &v);
    return v.vt == VT_I4 ? v.lVal : -1;
}

CRect AccLocation(IAccessible* pAcc, long lChild)
{
    long x = 0, y = 0, cx = 0, cy = 0;
    pAcc->accLocation(&x, &y, &cx, &cy, I4(lChild));
    return CRect(x, y, x + cx, y + cy);
}

class GridAccessibleRows : public GridAccessibility {
protected:
    void SetUp() override
    {
        GridAccessibility::SetUp();
        ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(grid.GetSafeHwnd(), (DWORD)OBJID_CLIENT, IID_IAccessible,
                                                     (void**)&m_pGridAcc));
    }
    void TearDown() override
    {
        if (m_pGridAcc != nullptr)
            m_pGridAcc->Release();
        GridAccessibility::TearDown();
    }
    // The accessible object of the row shown at an index, as the grid hands it out.
    IAccessible* RowAcc(int nIndex)
    {
        IDispatch* pDisp = nullptr;
        m_pGridAcc->get_accChild(I4(nIndex + 1), &pDisp);
        return AccOf(pDisp);
    }
    CPoint ScreenCentre(const CRect& rectClient)
    {
        CPoint pt = rectClient.CenterPoint();
        grid.ClientToScreen(&pt);
        return pt;
    }
    IAccessible* m_pGridAcc = nullptr;
};

// A reader walking a row: the row header cell first, then the cells,
// their names and values those of the cells on screen.
TEST_F(GridAccessibleRows, ARowListsItsHeaderCellAndItsCells)
{
    grid.EnableRowHeader(TRUE);
    grid.EnableRowNumbers(TRUE);
    IAccessible* pRow = RowAcc(4);
    ASSERT_NE(nullptr, pRow);
    CZaraGridRow* pGridRow = grid.GetRow(4);

    long nCount = 0;
    ASSERT_EQ(S_OK, pRow->get_accChildCount(&nCount));
    EXPECT_EQ(4, nCount);
    EXPECT_EQ(L"Row 5", AccText(&IAccessible::get_accName, pRow, 0));
    EXPECT_EQ(L"40, 41, 42", AccText(&IAccessible::get_accValue, pRow, 0));
    EXPECT_EQ(ROLE_SYSTEM_ROW, AccLong(&IAccessible::get_accRole, pRow, 0));

    // Child 1: the row header cell.
    EXPECT_EQ(L"Select Row 5", AccText(&IAccessible::get_accName, pRow, 1));
    EXPECT_EQ(L"5", AccText(&IAccessible::get_accValue, pRow, 1));
    EXPECT_EQ(ROLE_SYSTEM_ROWHEADER, AccLong(&IAccessible::get_accRole, pRow, 1));
    EXPECT_EQ(AccLong(&IAccessible::get_accState, pRow, 0) | STATE_SYSTEM_READONLY,
              AccLong(&IAccessible::get_accState, pRow, 1));
    IDispatch* pNone = nullptr;
    EXPECT_EQ(S_FALSE, pRow->get_accChild(I4(1), &pNone));

    // Children 2 ..: the cells, named and valued as shown.
    for (int c = 0; c < 3; c++) {
        CString strName;
        strName.Format(L"Row 5, Column %d", c + 1);
        EXPECT_EQ(strName, AccText(&IAccessible::get_accName, pRow, c + 2));
        EXPECT_EQ(pGridRow->GetItem(c)->GetDisplayText(), AccText(&IAccessible::get_accValue, pRow, c + 2));
        EXPECT_EQ(ROLE_SYSTEM_CELL, AccLong(&IAccessible::get_accRole, pRow, c + 2));
        IDispatch* pDisp = nullptr;
        ASSERT_EQ(S_OK, pRow->get_accChild(I4(c + 2), &pDisp));
        IAccessible* pCell = AccOf(pDisp);
        ASSERT_NE(nullptr, pCell);
        EXPECT_EQ(pGridRow->GetItem(c)->GetDisplayText(), AccText(&IAccessible::get_accValue, pCell, 0));
        pCell->Release();
    }
    HRESULT hr = S_OK;
    AccText(&IAccessible::get_accName, pRow, 5, &hr);
    EXPECT_EQ(S_FALSE, hr);

    // Default actions.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, (AccText(&IAccessible::get_accDefaultAction, pRow, 0, &hr), hr));
    EXPECT_EQ(L"Select", AccText(&IAccessible::get_accDefaultAction, pRow, 1));
    EXPECT_EQ(L"Select", AccText(&IAccessible::get_accDefaultAction, pRow, 3));
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, (AccText(&IAccessible::get_accDefaultAction, pRow, 9, &hr), hr));

    // Places on screen: the row from the row header on; the header cell
    // ends where the row header does; a cell where it is drawn.
    CRect rectRow = pGridRow->GetRect();
    rectRow.left -= grid.GetRowHeaderWidth();
    grid.ClientToScreen(rectRow);
    EXPECT_EQ(rectRow, AccLocation(pRow, 0));
    CRect rectHeader = AccLocation(pRow, 1);
    EXPECT_EQ(rectRow.left, rectHeader.left);
    EXPECT_EQ(rectRow.left + grid.GetRowHeaderWidth(), rectHeader.right);
    CRect rectCell = pGridRow->GetItem(1)->GetRect();
    grid.ClientToScreen(rectCell);
    EXPECT_EQ(rectCell, AccLocation(pRow, 3));

    // The parent is the grid's own object.
    IDispatch* pParentDisp = nullptr;
    ASSERT_EQ(S_OK, pRow->get_accParent(&pParentDisp));
    IAccessible* pParent = AccOf(pParentDisp);
    ASSERT_NE(nullptr, pParent);
    EXPECT_EQ(L"GridControl", AccText(&IAccessible::get_accName, pParent, 0));
    pParent->Release();

    // Without the row header the cells are children 1 ..
    grid.EnableRowHeader(FALSE);
    ASSERT_EQ(S_OK, pRow->get_accChildCount(&nCount));
    EXPECT_EQ(3, nCount);
    EXPECT_EQ(L"Row 5, Column 1", AccText(&IAccessible::get_accName, pRow, 1));
    EXPECT_EQ(L"40", AccText(&IAccessible::get_accValue, pRow, 1));
    pRow->Release();
}

// A row out of view answers with the place it stands at, below the
// window, and so do its cells.
TEST_F(GridAccessibleRows, ARowOutOfViewIsLocatedWhereItStands)
{
    AddRows(94);  // 100 rows, most of them below the window
    const int h = grid.GetRowHeight();
    const CRect rectRows = grid.GetRowsRect();
    const int nRow = 60;
    ASSERT_GT(rectRows.top + nRow * h, rectRows.bottom);
    IAccessible* pRow = RowAcc(nRow);
    ASSERT_NE(nullptr, pRow);
    CRect expected(rectRows.left, rectRows.top + nRow * h, rectRows.left + grid.GetColumnsInfo().GetTotalWidth(),
                   rectRows.top + (nRow + 1) * h);
    grid.ClientToScreen(expected);
    EXPECT_EQ(expected, AccLocation(pRow, 0));
    const CRect rectCell = AccLocation(pRow, 2);  // the second cell
    EXPECT_EQ(expected.top, rectCell.top);
    EXPECT_EQ(expected.bottom, rectCell.bottom);
    EXPECT_EQ(80 - 1, rectCell.Width());
    pRow->Release();
}

// Pointing: the row answers with the cell under the point, the cell with
// its editor part.
TEST_F(GridAccessibleRows, HitTestsFindTheCellUnderThePoint)
{
    grid.EnableRowHeader(TRUE);
    IAccessible* pRow = RowAcc(2);
    ASSERT_NE(nullptr, pRow);
    CZaraGridRow* pGridRow = grid.GetRow(2);

    VARIANT v;
    ::VariantInit(&v);
    CPoint pt = ScreenCentre(pGridRow->GetItem(2)->GetRect());
    ASSERT_EQ(S_OK, pRow->accHitTest(pt.x, pt.y, &v));
    ASSERT_EQ(VT_DISPATCH, v.vt);
    IAccessible* pCell = AccOf(v.pdispVal);
    ASSERT_NE(nullptr, pCell);
    EXPECT_EQ(L"22", AccText(&IAccessible::get_accValue, pCell, 0));
    EXPECT_EQ(L"Row 3, Column 3", AccText(&IAccessible::get_accName, pCell, 1));
    long nCount = 0;
    ASSERT_EQ(S_OK, pCell->get_accChildCount(&nCount));
    EXPECT_EQ(1, nCount);
    EXPECT_EQ(ROLE_SYSTEM_TEXT, AccLong(&IAccessible::get_accRole, pCell, 1));
    ::VariantInit(&v);
    ASSERT_EQ(S_OK, pCell->accHitTest(pt.x, pt.y, &v));
    EXPECT_EQ(VT_I4, v.vt);
    EXPECT_EQ(1, v.lVal);
    const CPoint ptOther = ScreenCentre(pGridRow->GetItem(0)->GetRect());
    EXPECT_EQ(S_FALSE, pCell->accHitTest(ptOther.x, ptOther.y, &v));
    // The cell's parent is its row.
    IDispatch* pParentDisp = nullptr;
    ASSERT_EQ(S_OK, pCell->get_accParent(&pParentDisp));
    IAccessible* pParent = AccOf(pParentDisp);
    ASSERT_NE(nullptr, pParent);
    EXPECT_EQ(L"Row 3", AccText(&IAccessible::get_accName, pParent, 0));
    pParent->Release();
    pCell->Release();

    // The row header part of the row is the row itself.
    CRect rectHeader = pGridRow->GetRect();
    rectHeader.right = rectHeader.left;
    rectHeader.left -= grid.GetRowHeaderWidth();
    pt = ScreenCentre(rectHeader);
    ::VariantInit(&v);
    ASSERT_EQ(S_OK, pRow->accHitTest(pt.x, pt.y, &v));
    EXPECT_EQ(VT_I4, v.vt);
    EXPECT_EQ(CHILDID_SELF, v.lVal);
    // Another row's place is not this row's.
    pt = ScreenCentre(grid.GetRow(4)->GetItem(0)->GetRect());
    EXPECT_EQ(S_FALSE, pRow->accHitTest(pt.x, pt.y, &v));
    pRow->Release();
}

TEST_F(GridAccessibleRows, CellsAreNamedByValueOnRequestAndAMergedAreaByItsMainCell)
{
    IAccessible* pRow = RowAcc(1);
    ASSERT_NE(nullptr, pRow);
    grid.SetAccessibleNameByValue(TRUE);
    EXPECT_EQ(L"12", AccText(&IAccessible::get_accName, pRow, 3));
    grid.SetAccessibleNameByValue(FALSE);
    EXPECT_EQ(L"Row 2, Column 3", AccText(&IAccessible::get_accName, pRow, 3));

    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(1, 1, 2, 2)));  // columns 1-2 of rows 1-2
    grid.AdjustLayout();
    IAccessible* pLower = RowAcc(2);
    ASSERT_NE(nullptr, pLower);
    EXPECT_EQ(L"Row 2, Column 2", AccText(&IAccessible::get_accName, pLower, 3));
    EXPECT_EQ(L"11", AccText(&IAccessible::get_accValue, pLower, 3));
    pLower->Release();
    pRow->Release();
}

TEST_F(GridAccessibleRows, AGroupRowIsExpandedByDoubleClick)
{
    grid.InsertGroupColumn(0, 1);
    grid.AdjustLayout();
    CZaraGridRow* pGroup = grid.GetRow(0);
    ASSERT_TRUE(pGroup != nullptr && pGroup->IsAutoGroup());
    IAccessible* pRow = RowAcc(0);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(L"Double-click", AccText(&IAccessible::get_accDefaultAction, pRow, 0));
    EXPECT_NE(0, AccLong(&IAccessible::get_accState, pRow, 0) & STATE_SYSTEM_EXPANDED);
    // The action named: a double click on the group row folds it and
    // unfolds it again, and the reader sees each state.
    CZaraGridRow* pSub = grid.GetRow(1);
    ASSERT_TRUE(pSub != nullptr && pSub->GetParent() == pGroup);
    for (const bool bExpanded : {false, true}) {
        const CPoint pt = pGroup->GetRect().CenterPoint();
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        grid.AdjustLayout();
        EXPECT_EQ(bExpanded ? TRUE : FALSE, pGroup->IsExpanded());
        const long nState = AccLong(&IAccessible::get_accState, pRow, 0);
        EXPECT_EQ(bExpanded, (nState & STATE_SYSTEM_EXPANDED) != 0);
        EXPECT_EQ(!bExpanded, (nState & STATE_SYSTEM_COLLAPSED) != 0);
        EXPECT_EQ(bExpanded ? TRUE : FALSE, pSub->IsVisible());
    }
    pRow->Release();
}

// Selecting is the window's: the grid answers as the system's object of
// its window does, the focus is on the grid exactly when that object took
// it, and no cell of the grid becomes current or selected by it.
TEST_F(GridAccessibleRows, SelectingGoesToTheSystemsObjectOfTheWindow)
{
    grid.SetCurSel(CZaraGridCellID(3, 1), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
    const long kFlags[] = {SELFLAG_TAKEFOCUS, SELFLAG_TAKESELECTION, SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION,
                           SELFLAG_ADDSELECTION};
    for (const long lFlags : kFlags) {
        owner.SetFocus();
        ASSERT_NE(grid.GetSafeHwnd(), ::GetFocus());
        IAccessible* pStd = nullptr;
        ASSERT_EQ(S_OK, ::CreateStdAccessibleObject(grid.GetSafeHwnd(), OBJID_CLIENT, IID_IAccessible, (void**)&pStd));
        const HRESULT hrStd = pStd->accSelect(lFlags, I4(0));
        pStd->Release();
        owner.SetFocus();
        const HRESULT hr = m_pGridAcc->accSelect(lFlags, I4(0));
        EXPECT_EQ(hrStd, hr) << lFlags;
        const bool bTookFocus = (lFlags & SELFLAG_TAKEFOCUS) != 0 && SUCCEEDED(hr);
        EXPECT_EQ(bTookFocus, ::GetFocus() == grid.GetSafeHwnd()) << lFlags;
        EXPECT_EQ(CZaraGridCellID(3, 1), grid.GetCurSel()) << lFlags;
        EXPECT_EQ(1, grid.GetSelectionCount()) << lFlags;
        EXPECT_TRUE(grid.IsItemSelected(CZaraGridCellID(3, 1))) << lFlags;
    }
}

class ReportAccessibility : public ReportOwnerFixture {
protected:
    static void SetUpTestSuite() { ::CoInitialize(nullptr); }
    static void TearDownTestSuite() { ::CoUninitialize(); }
    void SetUp() override
    {
        m_bSaved = g_globalData.m_bEnableAccessibility;
        g_globalData.m_bEnableAccessibility = TRUE;
        ReportOwnerFixture::SetUp();
    }
    void TearDown() override
    {
        ReportOwnerFixture::TearDown();
        g_globalData.m_bEnableAccessibility = m_bSaved;
    }
    BOOL m_bSaved = FALSE;
};

TEST_F(ReportAccessibility, AReportRowIsDescribedByItsDescription)
{
    auto* pRow = dynamic_cast<CZaraReportRow*>(report.CreateRow(report.GetColumnCount()));
    ASSERT_NE(nullptr, pRow);
    pRow->GetItem(0)->SetValue(COleVariant(L"Anna.nsf"), FALSE);
    pRow->SetDescription(L"three folders");
    report.AddRow(pRow, FALSE);
    report.AdjustLayout();
    IAccessible* pAcc = nullptr;
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(report.GetSafeHwnd(), (DWORD)OBJID_CLIENT, IID_IAccessible,
                                                 (void**)&pAcc));
    IDispatch* pDisp = nullptr;
    ASSERT_EQ(S_OK, pAcc->get_accChild(I4(1), &pDisp));
    IAccessible* pRowAcc = AccOf(pDisp);
    ASSERT_NE(nullptr, pRowAcc);
    EXPECT_EQ(L"three folders", AccText(&IAccessible::get_accDescription, pRowAcc, 0));
    EXPECT_EQ(L"three folders", AccText(&IAccessible::get_accDescription, pAcc, 1));
    pRowAcc->Release();
    pAcc->Release();
}

// Virtual mode: listing children asks the owner for nothing, and a row
// the cache drops while a reader holds it answers as gone.
struct AccVirtualSource {
    std::set<int> rowsAsked;
};

BOOL AccVirtualAnswer(GridDispInfo* pInfo, LPARAM lParam)
{
    auto& s = *reinterpret_cast<AccVirtualSource*>(lParam);
    if (pInfo->column < 0) {
        s.rowsAsked.insert(pInfo->row);
        return TRUE;
    }
    pInfo->value.vt = VT_I4;
    pInfo->value.lVal = pInfo->row * 10 + pInfo->column;
    return TRUE;
}

TEST_F(GridAccessibleRows, AVirtualGridListsNoChildrenAndAHeldRowOutlivesItsPage)
{
    AccVirtualSource source;
    grid.EnableVirtualMode(AccVirtualAnswer, (LPARAM)&source);
    CZaraGridCache& cache = grid.GetVirtualCache();
    cache.SetPageSize(20);
    cache.SetMaxPages(1);
    grid.SetVirtualRowCount(1000000);
    const size_t nAsked = source.rowsAsked.size();
    long nCount = -1;
    ASSERT_EQ(S_OK, m_pGridAcc->get_accChildCount(&nCount));
    EXPECT_EQ(0, nCount);
    EXPECT_EQ(nAsked, source.rowsAsked.size());

    // A reader points at the first row and keeps what it got.
    CZaraGridRow* pFirst = grid.GetRow(0);
    ASSERT_NE(nullptr, pFirst);
    const CPoint pt = ScreenCentre(pFirst->GetItem(1)->GetRect());
    VARIANT v;
    ::VariantInit(&v);
    ASSERT_EQ(S_OK, m_pGridAcc->accHitTest(pt.x, pt.y, &v));
    ASSERT_EQ(VT_DISPATCH, v.vt);
    IAccessible* pHeld = AccOf(v.pdispVal);
    ASSERT_NE(nullptr, pHeld);
    EXPECT_EQ(L"Row 1", AccText(&IAccessible::get_accName, pHeld, 0));
    IDispatch* pCellDisp = nullptr;
    ASSERT_EQ(S_OK, pHeld->get_accChild(I4(2), &pCellDisp));
    IAccessible* pHeldCell = AccOf(pCellDisp);
    ASSERT_NE(nullptr, pHeldCell);

    // Far away: the first page goes.
    grid.SetVertScrollPos(grid.GetVertScrollTotal() / 2);
    ASSERT_EQ(nullptr, cache.GetCachedRow(0));
    EXPECT_EQ(1, grid.GetHeldRowCount());
    HRESULT hr = S_OK;
    AccText(&IAccessible::get_accName, pHeld, 0, &hr);
    EXPECT_EQ(S_FALSE, hr);
    AccText(&IAccessible::get_accValue, pHeldCell, 0, &hr);
    EXPECT_EQ(S_FALSE, hr);
    long nChildren = -1;
    EXPECT_EQ(S_FALSE, pHeld->get_accChildCount(&nChildren));

    // Let go, the row goes with the next page dropped.
    pHeldCell->Release();
    pHeld->Release();
    grid.SetVertScrollPos(0);
    EXPECT_EQ(0, grid.GetHeldRowCount());
}

// A built virtual row replaced in the cache while a reader holds it: the
// reader keeps it, answering as gone, until it lets go.
TEST_F(GridAccessibleRows, AVirtualRowReplacedWhileHeldAnswersAsGone)
{
    AccVirtualSource source;
    grid.EnableVirtualMode(AccVirtualAnswer, (LPARAM)&source);
    grid.SetVirtualRowCount(100);
    CZaraGridRow* pRow = grid.GetRow(5);
    ASSERT_NE(nullptr, pRow);
    IAccessible* pHeld = pRow->GetAccessible();
    ASSERT_NE(nullptr, pHeld);
    CZaraGridRow* pNew = grid.CreateRow(grid.GetColumnCount());
    ASSERT_TRUE(grid.GetVirtualCache().AddCachedRow(5, pNew));
    EXPECT_EQ(pNew, grid.GetVirtualCache().GetCachedRow(5));
    // Deleted, the reader's object would be gone under it: leave it alone.
    ASSERT_EQ(1, grid.GetHeldRowCount());
    HRESULT hr = S_OK;
    AccText(&IAccessible::get_accName, pHeld, 0, &hr);
    EXPECT_EQ(S_FALSE, hr);
    pHeld->Release();
    grid.SetVirtualRowCount(0);
    EXPECT_EQ(0, grid.GetHeldRowCount());
}

// A row removed, or left behind by its grid, while a reader holds it.
TEST_F(GridAccessibleRows, ARemovedRowThatIsHeldAnswersAsGone)
{
    IAccessible* pHeld = RowAcc(2);
    ASSERT_NE(nullptr, pHeld);
    EXPECT_EQ(L"Row 3", AccText(&IAccessible::get_accName, pHeld, 0));
    ASSERT_TRUE(grid.RemoveRow(grid.GetRow(2)));
    EXPECT_EQ(1, grid.GetHeldRowCount());
    HRESULT hr = S_OK;
    AccText(&IAccessible::get_accName, pHeld, 0, &hr);
    EXPECT_EQ(S_FALSE, hr);
    pHeld->Release();
    ASSERT_TRUE(grid.RemoveRow(grid.GetRow(0)));
    EXPECT_EQ(0, grid.GetHeldRowCount());

    auto* pGone = new CZaraGridCtrl;
    pGone->InsertColumn(0, L"column", 80);
    ASSERT_TRUE(pGone->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &owner, 1051));
    CZaraGridRow* pRow = pGone->CreateRow(1);
    pRow->GetItem(0)->SetValue(COleVariant(L"kept"), FALSE);
    pGone->AddRow(pRow);
    IAccessible* pLeft = pRow->GetAccessible();
    ASSERT_NE(nullptr, pLeft);
    EXPECT_EQ(L"kept", AccText(&IAccessible::get_accValue, pLeft, 0));
    pGone->DestroyWindow();
    delete pGone;
    AccText(&IAccessible::get_accValue, pLeft, 0, &hr);
    EXPECT_EQ(S_FALSE, hr);
    pLeft->Release();  // the row goes with it
}

// A cell replaced by a paste while a reader holds it: the reader's object
// answers as gone and goes with its last reference; the grid shows the
// pasted cell.
TEST_F(GridAccessibleRows, ACellPastedOverWhileHeldAnswersAsGone)
{
    IAccessible* pRow = RowAcc(2);
    ASSERT_NE(nullptr, pRow);
    IDispatch* pDisp = nullptr;
    ASSERT_EQ(S_OK, pRow->get_accChild(I4(2), &pDisp));  // column 1
    pRow->Release();
    IAccessible* pHeld = AccOf(pDisp);
    ASSERT_NE(nullptr, pHeld);
    EXPECT_EQ(L"21", AccText(&IAccessible::get_accValue, pHeld, 0));

    // Cell (0, 0) copied and pasted over (2, 1).
    CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
    ASSERT_NE(nullptr, pManager);
    grid.SetCurSel(CZaraGridCellID(0, 0), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
    ASSERT_TRUE(pManager->PrepareDataFromSelection());
    CMemFile file;
    ASSERT_TRUE(pManager->WriteToFile(file));
    pManager->Clear();
    file.SeekToBegin();
    ASSERT_TRUE(pManager->ReadFromFile(file));
    zara::ScopedMessageBoxHook hook([](const zara::MessageBoxRequest&) { return IDOK; });
    ASSERT_TRUE(pManager->Paste(CZaraGridCellID(2, 1), FALSE));
    EXPECT_EQ(L"0", std::wstring(grid.GetRow(2)->GetItem(1)->GetDisplayText().GetString()));

    for (const long lChild : {0L, 1L}) {
        HRESULT hr = S_OK;
        AccText(&IAccessible::get_accValue, pHeld, lChild, &hr);
        EXPECT_EQ(S_FALSE, hr) << lChild;
        AccText(&IAccessible::get_accName, pHeld, lChild, &hr);
        EXPECT_EQ(S_FALSE, hr) << lChild;
    }
    IDispatch* pParent = nullptr;
    EXPECT_EQ(S_FALSE, pHeld->get_accParent(&pParent));
    EXPECT_EQ(nullptr, pParent);
    // The row's own cell is the pasted one.
    IAccessible* pRowAfter = RowAcc(2);
    ASSERT_NE(nullptr, pRowAfter);
    EXPECT_EQ(L"0", AccText(&IAccessible::get_accValue, pRowAfter, 2));
    pRowAfter->Release();
    pHeld->Release();  // the cell goes with it
}

// The focused cell is answered under its focus id whatever its row, past
// the 65,536 rows that the id's row part can tell apart.
TEST_F(GridAccessibleRows, TheFocusedCellIsAnsweredForRowsPastWhatItsIdCounts)
{
    AccVirtualSource source;
    grid.EnableVirtualMode(AccVirtualAnswer, (LPARAM)&source);
    grid.SetVirtualRowCount(200000);
    for (const int nRow : {4, 4464, 65535, 65536, 70000, 199999}) {
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(nRow, 2), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE)) << nRow;
        // A virtual grid holds no current row: the focus is given by hand.
        CZaraGridRow* pRow = grid.GetRow(nRow);
        ASSERT_NE(nullptr, pRow) << nRow;
        grid.NotifyAccessibleFocus(pRow, pRow->GetItem(2));
        const long lId = grid.GetAccessibleFocusId();
        HRESULT hr = E_FAIL;
        CString strValue;
        strValue.Format(L"%d", nRow * 10 + 2);
        EXPECT_EQ(strValue, AccText(&IAccessible::get_accValue, m_pGridAcc, lId, &hr)) << nRow;
        EXPECT_EQ(S_OK, hr) << nRow;
        CString strName;
        strName.Format(L"Row %d, Column 3", nRow + 1);
        EXPECT_EQ(strName, AccText(&IAccessible::get_accName, m_pGridAcc, lId)) << nRow;
    }
}

// The focus events a reader receives, recorded in place of the system's.
class ScopedFocusEvents {
public:
    ScopedFocusEvents() : m_pfnSaved(g_globalData.m_pfNotifyWinEvent)
    {
        s_events.clear();
        g_globalData.m_pfNotifyWinEvent = Record;
    }
    ~ScopedFocusEvents() { g_globalData.m_pfNotifyWinEvent = m_pfnSaved; }
    static std::vector<long>& Events() { return s_events; }

private:
    static void WINAPI Record(DWORD event, HWND, LONG, LONG idChild)
    {
        if (event == EVENT_OBJECT_FOCUS)
            s_events.push_back(idChild);
    }
    static inline std::vector<long> s_events;
    const ZARA_NOTIFYWINEVENT m_pfnSaved;
};

TEST_F(GridAccessibleRows, FocusEventsNameTheCellOrWhileGroupingTheRowAsAWhole)
{
    ScopedFocusEvents events;
    const auto cellId = [](int nColumn, int nRow) { return 500001L + ((nColumn << 16) | nRow); };
    struct Step {
        const char* name;
        int nRow, nColumn;  // the cell made current (shown index)
        BOOL bWholeRow;     // given to the reader without its cell
        std::vector<long> events;
    };
    // Plain: cells by their ids, the same cell once; a whole row each time.
    const Step plain[] = {
        {"a cell", 2, 1, FALSE, {cellId(1, 2)}},
        {"the same cell again", 2, 1, FALSE, {}},
        {"a whole row", 3, 0, TRUE, {cellId(1000, 3)}},
        {"the same row again", 3, 0, TRUE, {cellId(1000, 3)}},
    };
    for (const Step& s : plain) {
        SCOPED_TRACE(s.name);
        events.Events().clear();
        CZaraGridRow* pRow = grid.GetRow(s.nRow);
        ASSERT_NE(nullptr, pRow);
        grid.NotifyAccessibleFocus(pRow, s.bWholeRow ? nullptr : pRow->GetItem(s.nColumn));
        EXPECT_EQ(s.events, events.Events());
    }
    // Grouped: the reader hears of the row at its place in the list shown,
    // and is answered for the row.
    grid.InsertGroupColumn(0, 0);
    grid.AdjustLayout();
    CZaraGridRow* pRow = grid.GetRow(3);
    ASSERT_TRUE(pRow != nullptr && !pRow->IsGroup());
    for (int nColumn : {1, 2}) {
        events.Events().clear();
        grid.SetCurSel(CZaraGridCellID(3, nColumn), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE);
        EXPECT_EQ(std::vector<long>{cellId(1000, 3)}, events.Events()) << nColumn;
        EXPECT_EQ(cellId(1000, 3), grid.GetAccessibleFocusId());
    }
    EXPECT_EQ(AccText(&IAccessible::get_accName, m_pGridAcc, 4),
              AccText(&IAccessible::get_accName, m_pGridAcc, cellId(1000, 3)));
}

// A selection change tells a reader of the new current row and cell; a
// virtual grid holds no current row, and its reader hears nothing of it.
TEST_F(GridAccessibleRows, TheSelectionGivesAReaderTheCurrentRowAndNoVirtualRow)
{
    ScopedFocusEvents events;
    AccVirtualSource source;
    const auto cellId = [](int nColumn, int nRow) { return 500001L + ((nColumn << 16) | nRow); };
    struct Case {
        const char* name;
        bool bVirtual;
        CZaraGridCellID id;
        std::vector<long> events;
    } const cases[] = {
        {"rows of the grid's own", false, CZaraGridCellID(4, 2), {cellId(2, 4)}},
        {"virtual rows", true, CZaraGridCellID(6, 1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bVirtual) {
            grid.EnableVirtualMode(AccVirtualAnswer, (LPARAM)&source);
            grid.SetVirtualRowCount(10);
        }
        events.Events().clear();
        ASSERT_TRUE(grid.SetCurSel(c.id, GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
        EXPECT_EQ(c.events, events.Events());
    }
}

// For each focus event, how many selection notices the owner had received
// by then, recorded in place of the system's event.
class ScopedNoticesAtFocus {
public:
    explicit ScopedNoticesAtFocus(const RecordingOwner& owner) : m_pfnSaved(g_globalData.m_pfNotifyWinEvent)
    {
        s_pOwner = &owner;
        s_seen.clear();
        g_globalData.m_pfNotifyWinEvent = Record;
    }
    ~ScopedNoticesAtFocus()
    {
        g_globalData.m_pfNotifyWinEvent = m_pfnSaved;
        s_pOwner = nullptr;
    }
    static std::vector<size_t>& Seen() { return s_seen; }

private:
    static void WINAPI Record(DWORD event, HWND, LONG, LONG)
    {
        if (event == EVENT_OBJECT_FOCUS && s_pOwner != nullptr)
            s_seen.push_back(s_pOwner->Of(ZARA_GRID_SEL_CHANGED).size());
    }
    static inline const RecordingOwner* s_pOwner = nullptr;
    static inline std::vector<size_t> s_seen;
    const ZARA_NOTIFYWINEVENT m_pfnSaved;
};

// The owner is told of a new selection before a reader hears of the new
// focus, so the owner's answer is in place when the reader asks.
TEST_F(GridAccessibleRows, TheOwnerHearsOfTheSelectionBeforeTheReaderOfTheFocus)
{
    ScopedNoticesAtFocus notices(owner);
    struct Case {
        const char* name;
        CZaraGridCellID id;
        DWORD dwFlags;
    } const cases[] = {
        {"a cell by the keyboard", CZaraGridCellID(2, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD},
        {"a cell by the mouse", CZaraGridCellID(4, 2), GRID_SEL_SINGLE | GRID_SEL_MOUSE},
        {"a whole row", CZaraGridCellID(3, -1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD | GRID_SEL_ROWS},
        {"everything", CZaraGridCellID(-2, -2), GRID_SEL_ALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.received.clear();
        notices.Seen().clear();
        ASSERT_TRUE(grid.SetCurSel(c.id, c.dwFlags, TRUE));
        EXPECT_EQ(std::vector<size_t>{1}, notices.Seen());
    }
}

}  // namespace
