// Accessibility: a screen reader's view of the grid through WM_GETOBJECT:
// its rows as children, the current cell's value, the focus events.
#include "GridTestOwner.h"

#include "CZaraGlobalData.h"

#include <oleacc.h>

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

}  // namespace
