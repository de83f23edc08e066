/*
 * Gives wizard pages their common colours and their default answers to the sheet's messages.
 * OnCtlColor sorts the child controls: edits bound to a page member get black on the page's
 * background colour, statics and buttons become transparent, and others keep what the library
 * chose. A page that wants a say in a step maps the same message to its own handler, as
 * CDlgOptionsPage does for Next.
 */
#include "CDlgCustum.h"

#include "CVSMainSheet.h"
#include "WizardMessages.h"

namespace {

// False for a null window; the comparison ignores case, as window class names do.
bool HasWindowClass(CWnd* pWnd, LPCWSTR className)
{
    wchar_t name[32] = {};
    return pWnd && ::GetClassNameW(pWnd->GetSafeHwnd(), name, _countof(name)) > 0 &&
           ::lstrcmpiW(name, className) == 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgCustum, CZaraDialog)

BEGIN_MESSAGE_MAP(CDlgCustum, CZaraDialog)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_WIZ_PAGEACTIVATED, &CDlgCustum::OnPageActivated)
    ON_MESSAGE(WM_WIZ_QUERYBACK, &CDlgCustum::OnQueryBack)
    ON_MESSAGE(WM_WIZ_QUERYNEXT, &CDlgCustum::OnQueryNext)
END_MESSAGE_MAP()

CDlgCustum::CDlgCustum(UINT nIDTemplate, CVSMainSheet* pSheet)
    : CZaraDialog(nIDTemplate, pSheet), m_pSheet(pSheet), m_clrBackground(RGB(255, 255, 255))
{
    m_brWhite.CreateSolidBrush(m_clrBackground);
    EnableVisualManagerStyle(TRUE, FALSE);
}

void CDlgCustum::OnPaint()
{
    // Needed even with nothing drawn: it validates the window, or WM_PAINT would keep coming.
    CPaintDC dc(this);  // the dialog base paints the background
}

HBRUSH CDlgCustum::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = CZaraDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (IsBoundEdit(pWnd)) {
        pDC->SetBkColor(m_clrBackground);
        pDC->SetTextColor(RGB(0, 0, 0));
        // The brush is a member because the system uses the handle after this returns.
        return (HBRUSH)m_brWhite.GetSafeHandle();
    }
    if (HasWindowClass(pWnd, L"Static") || HasWindowClass(pWnd, L"Button")) {
        pDC->SetBkMode(TRANSPARENT);
        return (HBRUSH)::GetStockObject(NULL_BRUSH);
    }
    return hbr;
}

BOOL CDlgCustum::IsBoundEdit(CWnd* pWnd) const
{
    // Edits bound to a member of the page are permanent objects; the ones
    // the dialog base took on itself are permanent too, and keep the look's
    // own colours.
    CWnd* pBound = pWnd ? CWnd::FromHandlePermanent(pWnd->GetSafeHwnd()) : nullptr;
    if (!pBound || !pBound->IsKindOf(RUNTIME_CLASS(CEdit)))
        return FALSE;
    for (INT_PTR i = 0; i < m_DialogImpl.m_arSubclassedCtrls.GetSize(); i++) {
        if (m_DialogImpl.m_arSubclassedCtrls[i] == pBound)
            return FALSE;
    }
    return TRUE;
}

LRESULT CDlgCustum::OnPageActivated(WPARAM, LPARAM) { return 0; }

LRESULT CDlgCustum::OnQueryBack(WPARAM, LPARAM) { return 0; }

// 0 lets the step go on; CDlgOptionsPage returns 1 to stay.
LRESULT CDlgCustum::OnQueryNext(WPARAM, LPARAM) { return 0; }
