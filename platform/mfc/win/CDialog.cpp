/*
 * Takes a dialog from template to window and, for modal use, through its own loop to a result. The
 * constructors and InitModalIndirect only record where the template is; DoModal and Create turn it
 * into a window through CreateDlgIndirect. While that runs, WM_INITDIALOG reaches HandleInitDialog
 * first and then, by way of Default, the dialog procedure, which calls OnInitDialog. The modal
 * bits in m_nFlags tell EndDialog that a loop has to be stopped, after which DoModal enables the
 * parent, hands over activation and destroys the window, in that order.
 */
#include "CDialog.h"
#include "CWinApp.h"
#include "CFont.h"
#include "AfxMsgMap.h"
#include "AfxThreadState.h"
#include <cwchar>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_MESSAGE(WM_SETFONT, &CDialog::HandleSetFont)
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        // The lookup works during WM_INITDIALOG only because the object is bound to the handle
        // before the first message. The result of OnInitDialog goes back to Windows: TRUE lets it
        // set the initial focus, FALSE keeps the focus the override chose.
        CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
        if (pDlg)
            return pDlg->OnInitDialog();
        return TRUE;
    }
    // FALSE leaves the message to the default dialog handling; the message map has had its turn in
    // the window procedure.
    return FALSE;
}

// Each constructor calls this first, so the destructor can free m_pszOwnedName even when no name
// was copied.
void CDialog::CommonConstruct()
{
    m_lpszTemplateName = nullptr;
    m_hDialogTemplate = nullptr;
    m_lpDialogTemplate = nullptr;
    m_pParentWnd = nullptr;
    m_hWndTop = nullptr;
    m_nIDHelp = 0;
    m_pszOwnedName = nullptr;
}

// Names no template: DoModal returns -1 unless InitModalIndirect has supplied one.
CDialog::CDialog() { CommonConstruct(); }

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    CommonConstruct();
    m_pParentWnd = pParentWnd;
    // An id travels in the pointer itself (130 is the pointer value 130), so there is nothing to
    // copy and it doubles as the help id. A real string is duplicated, so the caller's buffer need
    // not outlive the constructor.
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDHelp = LOWORD((ULONG_PTR)lpszTemplateName);
    } else if (lpszTemplateName) {
        m_pszOwnedName = _wcsdup(lpszTemplateName);
        m_lpszTemplateName = m_pszOwnedName;
    }
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
{
    CommonConstruct();
    m_pParentWnd = pParentWnd;
    m_lpszTemplateName = MAKEINTRESOURCEW(nIDTemplate);
    m_nIDHelp = nIDTemplate;
}

CDialog::~CDialog()
{
    // A modeless dialog still open goes with its object.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this &&
        ::GetWindowThreadProcessId(m_hWnd, nullptr) == ::GetCurrentThreadId())
        DestroyWindow();
    free(m_pszOwnedName);
}

// ---------------------------------------------------------------------------
// Creation

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    // One object holds one window at a time, so a second creation is refused while m_hWnd is set.
    if (!lpDialogTemplate || m_hWnd)
        return FALSE;
    if (!hInst)
        hInst = AfxGetResourceHandle();
    HWND hWnd = nullptr;
    if (!AfxCreateBoundDialog(this, hInst, lpDialogTemplate, pParentWnd->GetSafeHwnd(), &hWnd)) {
        PostNcDestroy();
        return FALSE;
    }
    // The handle must still be attached: a dialog that lost its window while being created counts
    // as a failure.
    return hWnd != nullptr && m_hWnd == hWnd;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // A help id already set wins: after construction with id 130, Create with id 200 leaves the
    // help id at 130.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD((ULONG_PTR)lpszTemplateName);
    // The module that holds the resource also serves as the instance for loading it and for
    // creating the window.
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResourceW(hInst, lpszTemplateName, RT_DIALOG);
    if (!hResource)
        return FALSE;
    HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
    if (!hTemplate)
        return FALSE;
    m_pParentWnd = pParentWnd;
    return CreateDlgIndirect((LPCDLGTEMPLATE)::LockResource(hTemplate), pParentWnd, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void*)
{
    m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, nullptr);
}

// The block is locked only while the window is being made, and the handle stays with the caller.
BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    LPCDLGTEMPLATE lpTemplate = (LPCDLGTEMPLATE)::GlobalLock(hDialogTemplate);
    BOOL bResult = CreateIndirect(lpTemplate, pParentWnd, nullptr);
    ::GlobalUnlock(hDialogTemplate);
    return bResult;
}

// Only the pointer is kept, so the template memory must stay valid until DoModal has run.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void*)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

// DoModal does the locking and unlocking; nothing here or there frees the handle.
BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    m_hDialogTemplate = hDialogTemplate;
    m_pParentWnd = pParentWnd;
    return hDialogTemplate != nullptr;
}

// ---------------------------------------------------------------------------
// Modal

HWND CDialog::PreModal()
{
    m_hWndTop = nullptr;
    return CWnd::GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &m_hWndTop);
}

// Undoes PreModal. Clearing the handle keeps a second call from enabling the window again.
void CDialog::PostModal()
{
    if (m_hWndTop)
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = nullptr;
}

INT_PTR CDialog::DoModal()
{
    // With several sources set, a resource name wins over a global handle, and a handle over a
    // plain pointer.
    LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
    HGLOBAL hTemplate = m_hDialogTemplate;
    HINSTANCE hInst = AfxGetResourceHandle();
    if (m_lpszTemplateName) {
        hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
        HRSRC hResource = ::FindResourceW(hInst, m_lpszTemplateName, RT_DIALOG);
        if (!hResource)
            return -1;
        hTemplate = ::LoadResource(hInst, hResource);
    }
    // Only a caller's handle is locked with GlobalLock and needs the unlock at the end; a loaded
    // resource does not.
    bool bGlobal = hTemplate && !m_lpszTemplateName;
    if (hTemplate)
        lpTemplate = m_lpszTemplateName ? (LPCDLGTEMPLATE)::LockResource(hTemplate)
                                        : (LPCDLGTEMPLATE)::GlobalLock(hTemplate);
    if (!lpTemplate)
        return -1;

    HWND hWndParent = PreModal();
    BOOL bEnableParent = FALSE;
    // A parent that was already disabled is left alone here and so stays disabled afterwards.
    if (hWndParent && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }
    m_nModalResult = -1;
    // Must be set before the window is made, because OnInitDialog may call EndDialog, which looks
    // at this bit.
    m_nFlags |= WF_CONTINUEMODAL;
    try {
        if (CreateDlgIndirect(lpTemplate, CWnd::FromHandle(hWndParent), hInst)) {
            // Ended already when OnInitDialog called EndDialog.
            if (m_nFlags & WF_CONTINUEMODAL) {
                // The loop shows the dialog once its queue is idle, so the window appears with its
                // controls filled. DS_NOIDLEMSG keeps idle messages from the parent.
                DWORD dwFlags = MLF_SHOWONIDLE;
                if (GetStyle() & DS_NOIDLEMSG)
                    dwFlags |= MLF_NOIDLEMSG;
                RunModalLoop(dwFlags);
            }
            if (m_hWnd)
                SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        }
    } catch (CException* e) {
        // The exception ends here, so the cleanup below still runs and the parent does not stay
        // disabled.
        e->ReportError();
        e->Delete();
        m_nModalResult = -1;
    } catch (...) {
        m_nModalResult = -1;
    }
    m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);
    // The parent is enabled before the dialog is destroyed; otherwise Windows would find it
    // disabled and activate some other window, perhaps of another program.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    if (m_hWnd)
        DestroyWindow();
    PostModal();
    if (bGlobal)
        ::GlobalUnlock(hTemplate);
    return m_nModalResult;
}

// Does not destroy the window; for a modal dialog DoModal does that once the loop has returned.
void CDialog::EndDialog(int nResult)
{
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    if (m_hWnd)
        ::EndDialog(m_hWnd, nResult);
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // Comes before Default so that an override can prepare state that OnInitDialog relies on.
    PreInitDialog();
    // The dialog procedure runs OnInitDialog.
    return Default();
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM)
{
    OnSetFont(CFont::FromHandle((HFONT)wParam));
    return Default();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnSetFont(CFont*) {}
void CDialog::PreInitDialog() {}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;  // the user was told; the dialog stays
    EndDialog(IDOK);
}

// Skips UpdateData, so the members keep the values they had.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Keyboard navigation for messages to the dialog and its controls.
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return PreTranslateInput(pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The dialog's own handlers come first, then the owner, then the thread; the first to handle
    // the command ends the search.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Commands (not control notifications) go on to the owner and the thread.
    if ((nCode != CN_COMMAND && (UINT)nCode != CN_UPDATE_COMMAND_UI) || nID == 0 || nID >= 0xF000)
        return FALSE;
    CWnd* pOwner = GetOwner();
    // The handle must map back to this same object, which rules out temporary wrappers made for a
    // foreign window.
    if (pOwner && pOwner != this && FromHandlePermanent(pOwner->m_hWnd) == pOwner &&
        pOwner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWinThread* pThread = AfxGetThread()) {
        if (pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return FALSE;
}

BOOL CDialog::CheckAutoCenter() { return TRUE; }

// ---------------------------------------------------------------------------
// Navigation

void CDialog::NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
// A nonzero last argument makes the first one a window handle instead of a direction. Sending the
// message, rather than calling SetFocus, keeps the default button's border right.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->GetSafeHwnd(), 1); }
void CDialog::SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }
// Returns both words: the id is in the low word and DC_HASDEFID in the high one, and the whole is
// 0 when there is no default button.
DWORD CDialog::GetDefID() const { return (DWORD)::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0); }
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
