/*
 * Ties a page object to the window a property sheet creates for it. Construction fills m_psp with
 * the template, the title and the object's own address; at WM_INITDIALOG PageDlgProc reads that
 * address back and subclasses the window. From then on OnNotify turns the sheet's PSN_ codes into
 * virtual calls and translates their answers into the values the sheet expects.
 */
#include "CPropertyPage.h"
#include "CPropertySheet.h"
#include "AfxMsgMap.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() : m_pSheet(nullptr), m_bFirstSetActive(TRUE)
{
    CommonConstructPage(nullptr, 0, sizeof(PROPSHEETPAGEW));
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, DWORD dwSize)
    : m_pSheet(nullptr), m_bFirstSetActive(TRUE)
{
    CommonConstructPage(MAKEINTRESOURCEW(nIDTemplate), nIDCaption, dwSize);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize)
    : m_pSheet(nullptr), m_bFirstSetActive(TRUE)
{
    CommonConstructPage(lpszTemplateName, nIDCaption, dwSize);
}

CPropertyPage::~CPropertyPage() {}

void CPropertyPage::CommonConstructPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize)
{
    ZeroMemory(&m_psp, sizeof(m_psp));
    // Sizes beyond the structure we know are cut to it.
    m_psp.dwSize = dwSize > sizeof(PROPSHEETPAGEW) || dwSize < PROPSHEETPAGEW_V1_SIZE
                       ? (DWORD)sizeof(PROPSHEETPAGEW)
                       : dwSize;
    m_psp.dwFlags = PSP_USECALLBACK;
    m_psp.hInstance = AfxGetInstanceHandle();
    m_psp.pfnDlgProc = &CPropertyPage::PageDlgProc;
    // PageDlgProc finds the object through this address, so the page must not move or die while
    // the sheet uses it.
    m_psp.lParam = (LPARAM)this;
    m_lpszTemplateName = lpszTemplateName;
    m_psp.pszTemplate = lpszTemplateName;
    if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption)) {
        // Points into m_strCaption's own buffer, so the caption must stay unchanged while m_psp is
        // in use.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
    // A numeric template doubles as the help ID; a template name is a real pointer and gives none.
    if (IS_INTRESOURCE(lpszTemplateName) && lpszTemplateName)
        m_nIDHelp = LOWORD((ULONG_PTR)lpszTemplateName);
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    CommonConstructPage(MAKEINTRESOURCEW(nIDTemplate), nIDCaption, sizeof(PROPSHEETPAGEW));
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    CommonConstructPage(lpszTemplateName, nIDCaption, sizeof(PROPSHEETPAGEW));
}

INT_PTR CALLBACK CPropertyPage::PageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Here lParam is the page's PROPSHEETPAGEW, whose own lParam holds the object. Messages that
    // come earlier, such as WM_SETFONT, go straight to AfxDlgProc.
    if (message == WM_INITDIALOG) {
        const PROPSHEETPAGEW* psp = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
        CPropertyPage* pPage = psp ? reinterpret_cast<CPropertyPage*>(psp->lParam) : nullptr;
        if (!pPage)
            return TRUE;
        // The page's messages go through its message map from now on.
        if (CWnd::FromHandlePermanent(hWnd) != pPage && !pPage->SubclassWindow(hWnd))
            return TRUE;
        return pPage->OnInitDialog();
    }
    return AfxDlgProc(hWnd, message, wParam, lParam);
}

BOOL CPropertyPage::OnSetActive()
{
    // For the first showing, CDialog's OnInitDialog has already moved the data into the controls.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);  // the page shows the data anew
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    // Goes through the virtual OnOK, so a page that overrides just OnOK still gets its call on
    // Apply.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

void CPropertyPage::OnOK() {}  // the sheet ends, not the page

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

void CPropertyPage::SetModified(BOOL bChanged)
{
    // Before the page has a window this gives null, and the mark is dropped.
    HWND hSheet = ::GetParent(m_hWnd);
    if (!hSheet)
        return;
    ::SendMessageW(hSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd, 0);
}

void CPropertyPage::CancelToClose()
{
    if (HWND hSheet = ::GetParent(m_hWnd))
        ::SendMessageW(hSheet, PSM_CANCELTOCLOSE, 0, 0);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    LRESULT lResult = 0;
    // What refuses differs by code. PSN_SETACTIVE takes -1 to skip the page; for PSN_KILLACTIVE,
    // PSN_QUERYCANCEL and PSN_WIZFINISH nonzero refuses, hence the negations: FALSE from
    // OnKillActive becomes 1 and the page stays. The Next and Back answers pass unchanged: 0 moves
    // on, -1 stays.
    switch (pNMHDR->code) {
    case PSN_SETACTIVE:
        lResult = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        lResult = !OnKillActive();
        break;
    case PSN_APPLY:
        lResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        break;
    case PSN_QUERYCANCEL:
        lResult = !OnQueryCancel();
        break;
    case PSN_WIZNEXT:
        lResult = OnWizardNext();
        break;
    case PSN_WIZBACK:
        lResult = OnWizardBack();
        break;
    case PSN_WIZFINISH:
        lResult = !OnWizardFinish();
        break;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // The sheet reads the answer as a dialog result.
    ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, lResult);
    if (pResult)
        *pResult = lResult;
    // The value in DWLP_MSGRESULT counts only if the dialog procedure reports the message as
    // handled.
    return TRUE;
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // The sheet handles dialog keys for all its pages.
    return CWnd::PreTranslateMessage(pMsg);
}
