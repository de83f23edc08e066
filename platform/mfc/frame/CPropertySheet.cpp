/*
 * Wraps the common-controls property sheet in an object that collects page objects first and makes
 * the window later. AddPage fills m_pages; Create and DoModal both go through CreateSheet, which
 * copies the pages' descriptions into m_psh and calls PropertySheetW. During that call
 * SheetCallback finds the object through a thread-local pointer, adjusts the dialog template and
 * attaches the object to the new window. The window is modeless to the system in both cases;
 * DoModal adds modality with its own message loop, which ContinueModal watches for the sheet's
 * end. Methods that change the sheet test m_hWnd, since before creation there is only m_psh to
 * change.
 */
#include "CPropertySheet.h"
#include "AfxMsgMap.h"
#include <commctrl.h>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace afxsheet_detail {

// The sheet whose window PropertySheetW is making on this thread.
thread_local CPropertySheet* t_pSheetInit = nullptr;

// Window style of a dialog template, plain or extended.
DWORD* TemplateStyle(LPVOID lpTemplate)
{
    WORD* pw = static_cast<WORD*>(lpTemplate);
    // An extended template starts with the words 1 and 0xFFFF. Its help id fills words 2 and 3,
    // its extended style 4 and 5, its style 6 and 7. A plain template starts with the style
    // itself.
    if (pw[0] == 1 && pw[1] == 0xFFFF)
        return reinterpret_cast<DWORD*>(pw + 6);  // DLGTEMPLATEEX: after helpID, exStyle
    return reinterpret_cast<DWORD*>(pw);
}

// Counterpart of TemplateStyle: here the extended style comes before the style in an extended
// template, but after it in a plain one, two words in.
DWORD* TemplateExStyle(LPVOID lpTemplate)
{
    WORD* pw = static_cast<WORD*>(lpTemplate);
    if (pw[0] == 1 && pw[1] == 0xFFFF)
        return reinterpret_cast<DWORD*>(pw + 4);
    return reinterpret_cast<DWORD*>(pw + 2);
}

}  // namespace afxsheet_detail

using afxsheet_detail::t_pSheetInit;

CPropertySheet::CPropertySheet() { CommonConstructSheet(nullptr, 0); }

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstructSheet(pParentWnd, iSelectPage);
    if (!m_strCaption.LoadString(nIDCaption))
        m_strCaption.Empty();
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstructSheet(pParentWnd, iSelectPage);
    m_strCaption = pszCaption ? pszCaption : L"";
}

// The sheet does not own its pages, but it writes to those still listed here, so they must be
// alive at this point. A page that has since joined another sheet keeps that link.
CPropertySheet::~CPropertySheet()
{
    for (INT_PTR i = 0; i < m_pages.GetSize(); i++) {
        CPropertyPage* pPage = static_cast<CPropertyPage*>(m_pages[i]);
        if (pPage->m_pSheet == this)
            pPage->m_pSheet = nullptr;
    }
    FreePages();
}

// Shared by the constructors. A create style of -1 means that the template's own style stays,
// which SheetCallback tests. Zeroing m_psh also makes ppsp null, so the first FreePages has
// nothing to delete.
void CPropertySheet::CommonConstructSheet(CWnd* pParentWnd, UINT iSelectPage)
{
    ZeroMemory(&m_psh, sizeof(m_psh));
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
    m_bStacked = TRUE;
    m_bModeless = FALSE;
    m_nModalResult = IDCANCEL;
    m_dwCreateStyle = (DWORD)-1;
    m_dwCreateExStyle = 0;
}

// Sets the parent, start page and caption of an object already constructed. Pages added and flags
// set before the call are kept, and a string that fails to load gives an empty caption.
void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
    if (!m_strCaption.LoadString(nIDCaption))
        m_strCaption.Empty();
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
    m_strCaption = pszCaption ? pszCaption : L"";
}

// ---------------------------------------------------------------------------
// Pages

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage)
        return;
    m_pages.Add(pPage);
    pPage->m_pSheet = this;
    // With a live window the page must also go into the sheet itself. Before that, listing it is
    // enough, because BuildPropPageArray picks it up.
    if (m_hWnd) {
        HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW(&pPage->m_psp);
        if (!hPage || !::SendMessageW(m_hWnd, PSM_ADDPAGE, 0, (LPARAM)hPage)) {
            // The sheet takes over the page handle only when it accepts the page, so a refused
            // handle must be destroyed here.
            if (hPage)
                ::DestroyPropertySheetPage(hPage);
            m_pages.RemoveAt(m_pages.GetSize() - 1);
        }
    }
}

// An unlisted page gives index -1, which the range check of the other overload turns into no
// action.
void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    // The window's page goes first, while nPage still means the same page in the sheet and in
    // m_pages.
    if (m_hWnd)
        ::SendMessageW(m_hWnd, PSM_REMOVEPAGE, (WPARAM)nPage, 0);
    static_cast<CPropertyPage*>(m_pages[nPage])->m_pSheet = nullptr;
    m_pages.RemoveAt(nPage);
}

int CPropertySheet::GetPageCount() const { return (int)m_pages.GetSize(); }

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    if (nPage < 0 || nPage >= GetPageCount())
        return nullptr;
    return static_cast<CPropertyPage*>(m_pages[nPage]);
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage)
{
    for (int i = 0; i < GetPageCount(); i++) {
        if (GetPage(i) == pPage)
            return i;
    }
    return -1;
}

// Without a window this is the page the sheet will start on. With one, the current page's window
// is looked up among the page objects first, and the sheet is asked for the index only if none
// matches. The result is -1 when there is no current page.
int CPropertySheet::GetActiveIndex() const
{
    if (!m_hWnd)
        return (int)m_psh.nStartPage;
    HWND hPage = (HWND)::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
    if (!hPage)
        return -1;
    for (int i = 0; i < GetPageCount(); i++) {
        if (GetPage(i)->m_hWnd == hPage)
            return i;
    }
    return (int)::SendMessageW(m_hWnd, PSM_HWNDTOINDEX, (WPARAM)hPage, 0);
}

// GetPage turns an index of -1 into nullptr, so no extra test is needed.
CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    // Before creation the choice is only remembered, and PropertySheetW opens the sheet on that
    // page.
    if (!m_hWnd) {
        m_psh.nStartPage = (UINT)nPage;
        return TRUE;
    }
    return (BOOL)::SendMessageW(m_hWnd, PSM_SETCURSEL, (WPARAM)nPage, 0);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

CTabCtrl* CPropertySheet::GetTabControl() const
{
    if (!m_hWnd)
        return nullptr;
    // CTabCtrl adds no data to CWnd, so a temporary CWnd stands in for one.
    return reinterpret_cast<CTabCtrl*>(
        CWnd::FromHandle((HWND)::SendMessageW(m_hWnd, PSM_GETTABCONTROL, 0, 0)));
}

// The text is kept in m_strCaption in either case. Before creation just the PSH_PROPTITLE bit of
// nStyle is taken over, so other bits cannot disturb the header's flags.
void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText ? lpszText : L"";
    if (m_hWnd) {
        ::SendMessageW(m_hWnd, PSM_SETTITLEW, nStyle, (LPARAM)(LPCWSTR)m_strCaption);
        return;
    }
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
}

// The flag is read when the sheet is created, so set it before Create or DoModal.
void CPropertySheet::SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    // Posted rather than sent, so the sheet handles it after the message now in progress, such as
    // a page's activation.
    if (m_hWnd)
        ::PostMessageW(m_hWnd, PSM_SETWIZBUTTONS, 0, (LPARAM)dwFlags);
}

void CPropertySheet::SetFinishText(LPCTSTR lpszText)
{
    if (m_hWnd)
        ::SendMessageW(m_hWnd, PSM_SETFINISHTEXTW, 0, (LPARAM)lpszText);
}

BOOL CPropertySheet::PressButton(int nButton)
{
    if (!m_hWnd)
        return FALSE;
    ::SendMessageW(m_hWnd, PSM_PRESSBUTTON, (WPARAM)nButton, 0);
    return TRUE;
}

// The result is stored before the loop is told to end, because DoModal returns m_nModalResult. A
// modeless sheet has no loop to clean up after it and destroys its window here.
void CPropertySheet::EndDialog(int nEndID)
{
    m_nModalResult = nEndID;
    EndModalLoop(nEndID);
    if (m_bModeless)
        DestroyWindow();
    else
        PostMessage(PSM_PRESSBUTTON, PSBTN_CANCEL);
}

// ---------------------------------------------------------------------------
// Creation

BOOL CPropertySheet::BuildPropPageArray()
{
    // Drops an array left from an earlier build, so building again does not leak.
    FreePages();
    int nPages = GetPageCount();
    if (nPages == 0)
        return FALSE;
    PROPSHEETPAGEW* ppsp = new PROPSHEETPAGEW[nPages];
    for (int i = 0; i < nPages; i++) {
        CPropertyPage* pPage = GetPage(i);
        pPage->m_pSheet = this;
        pPage->m_bFirstSetActive = TRUE;
        ppsp[i] = pPage->m_psp;
        ppsp[i].dwSize = sizeof(PROPSHEETPAGEW);
        // The array holds copies, so the callback flag is cleared for this creation while the
        // page's own m_psp keeps it.
        ppsp[i].dwFlags &= ~PSP_USECALLBACK;
    }
    m_psh.ppsp = ppsp;
    m_psh.nPages = (UINT)nPages;
    return TRUE;
}

void CPropertySheet::FreePages()
{
    delete[] const_cast<PROPSHEETPAGEW*>(m_psh.ppsp);
    m_psh.ppsp = nullptr;
    m_psh.nPages = 0;
}

// PropertySheetW passes no object pointer, so the sheet comes from t_pSheetInit. PSCB_PRECREATE
// arrives first with the template still changeable, then PSCB_INITIALIZED with the finished
// window; once the pointer is cleared, later calls return at once.
int CALLBACK CPropertySheet::SheetCallback(HWND hWnd, UINT message, LPARAM lParam)
{
    CPropertySheet* pSheet = t_pSheetInit;
    if (!pSheet)
        return 0;
    if (message == PSCB_PRECREATE && lParam && pSheet->m_dwCreateStyle != (DWORD)-1) {
        // The caller's style replaces the template's (a child sheet).
        DWORD* pStyle = afxsheet_detail::TemplateStyle((LPVOID)lParam);
        // A child window cannot be a popup or have a dialog frame, so those bits go and DS_CONTROL
        // is added below. The template's font bits stay, because they tell the system whether font
        // data follows in the template.
        DWORD dwStyle = pSheet->m_dwCreateStyle;
        if (dwStyle & WS_CHILD)
            dwStyle &= ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
        *pStyle = (*pStyle & (DS_SETFONT | DS_3DLOOK | DS_CONTEXTHELP | DS_SHELLFONT)) | dwStyle |
                  (dwStyle & WS_CHILD ? DS_CONTROL : 0);
        *afxsheet_detail::TemplateExStyle((LPVOID)lParam) |= pSheet->m_dwCreateExStyle;
    } else if (message == PSCB_INITIALIZED && hWnd) {
        // Cleared before the window is attached and OnInitDialog runs, so a sheet made from there
        // is not taken for this one.
        t_pSheetInit = nullptr;
        if (!pSheet->SubclassWindow(hWnd))
            return 0;
        if (!pSheet->m_bStacked) {
            // One scrolling row of tabs instead of stacked rows.
            HWND hTab = (HWND)::SendMessageW(hWnd, PSM_GETTABCONTROL, 0, 0);
            if (hTab)
                CWnd::ModifyStyle(hTab, TCS_MULTILINE, TCS_SINGLELINE, 0);
        }
        pSheet->OnInitDialog();
    }
    return 0;
}

// Returns FALSE if the window exists or there are no pages. DoModal also gets a sheet with
// PSH_MODELESS, because PropertySheetW must return at once for DoModal to run its own loop.
BOOL CPropertySheet::CreateSheet(BOOL bModeless, DWORD dwStyle, DWORD dwExStyle)
{
    if (m_hWnd || !BuildPropPageArray())
        return FALSE;
    m_bModeless = bModeless;
    m_dwCreateStyle = dwStyle;
    m_dwCreateExStyle = dwExStyle;
    m_psh.dwFlags |= PSH_MODELESS | PSH_USECALLBACK;
    m_psh.pfnCallback = &CPropertySheet::SheetCallback;
    m_psh.hwndParent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    m_psh.hInstance = AfxGetInstanceHandle();
    m_psh.pszCaption = m_strCaption;
    if (m_psh.nStartPage >= m_psh.nPages)
        m_psh.nStartPage = 0;
    // The previous pointer is put back afterwards, so creating one sheet while another is being
    // created keeps both bindings right.
    CPropertySheet* pOld = t_pSheetInit;
    t_pSheetInit = this;
    INT_PTR nResult = ::PropertySheetW(&m_psh);
    t_pSheetInit = pOld;
    // The array is needed only during the call. This also sets nPages back to 0, so use
    // GetPageCount for the number of pages.
    FreePages();
    if (nResult <= 0 || !m_hWnd) {
        if (nResult > 0 && ::IsWindow((HWND)nResult))
            ::DestroyWindow((HWND)nResult);
        return FALSE;
    }
    return TRUE;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    // The default must be replaced here, since -1 would make SheetCallback leave the template's
    // style and ignore dwExStyle.
    if (dwStyle == (DWORD)-1)
        dwStyle = DS_MODALFRAME | DS_3DLOOK | DS_CONTEXTHELP | DS_SETFONT | WS_POPUP | WS_VISIBLE |
                  WS_CAPTION | WS_SYSMENU;
    return CreateSheet(TRUE, dwStyle, dwExStyle);
}

// Creates the sheet, disables the parent's top-level window, runs the loop, then undoes this in
// reverse. Returns -1 if the sheet cannot be created, otherwise m_nModalResult.
INT_PTR CPropertySheet::DoModal()
{
    HWND hWndParent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (!hWndParent) {
        if (CWnd* pMain = AfxGetMainWnd())
            hWndParent = pMain->GetSafeHwnd();
    }
    HWND hWndTop = hWndParent ? ::GetAncestor(hWndParent, GA_ROOT) : nullptr;
    // Remembers whether this call does the disabling. A window already disabled by an outer modal
    // dialog must stay so when this one ends.
    BOOL bEnableTop = hWndTop && ::IsWindowEnabled(hWndTop);
    if (!CreateSheet(FALSE, (DWORD)-1, 0))
        return -1;
    m_bModeless = FALSE;
    if (bEnableTop)
        ::EnableWindow(hWndTop, FALSE);
    m_nModalResult = IDCANCEL;
    RunModalLoop(MLF_SHOWONIDLE);
    // The sheet has no current page once a button ended it.
    if (m_hWnd) {
        LRESULT lResult = ::SendMessageW(m_hWnd, PSM_GETRESULT, 0, 0);
        if (lResult > 0 && m_nModalResult == IDCANCEL)
            m_nModalResult = (int)lResult;
    }
    // Enabled before the sheet is destroyed; otherwise Windows could not activate the parent and
    // might bring another program forward.
    if (bEnableTop)
        ::EnableWindow(hWndTop, TRUE);
    if (hWndParent && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    DestroyWindow();
    return m_nModalResult;
}

// Adds a second way to end the loop. After a closing button a modeless sheet stays on screen but
// reports no current page, and the program has to destroy it.
BOOL CPropertySheet::ContinueModal()
{
    if (!CWnd::ContinueModal())
        return FALSE;
    if (m_hWnd && !::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0)) {
        m_nModalResult = IDOK;
        return FALSE;
    }
    return TRUE;
}

BOOL CPropertySheet::OnInitDialog() { return TRUE; }

// PSM_ISDIALOGMESSAGE both tests and handles the message, so TRUE means it must not be dispatched
// again.
BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Tab, arrows, mnemonics and Ctrl+Tab belong to the sheet's dialog keys.
    return m_hWnd && (BOOL)::SendMessageW(m_hWnd, PSM_ISDIALOGMESSAGE, 0, (LPARAM)pMsg);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CWnd::OnCommand(wParam, lParam);
}

// A modal sheet must not be destroyed here, since DoModal still reads its result; the default
// handling closes it like Cancel.
void CPropertySheet::OnClose()
{
    if (m_bModeless)
        DestroyWindow();
    else
        Default();
}

void CPropertySheet::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of the command itself, so they are masked off: 0xF063 becomes
    // 0xF060, which is SC_CLOSE.
    if ((nID & 0xFFF0) == SC_CLOSE && m_bModeless) {
        DestroyWindow();
        return;
    }
    CWnd::OnSysCommand(nID, lParam);
    (void)lParam;
}

void CPropertySheet::OnDestroy() { Default(); }
