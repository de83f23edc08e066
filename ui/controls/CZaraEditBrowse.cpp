// What the edit's browse button does: file and folder pickers, the
// clearing of a search box, the calculator's character filter and the
// owner's notification of a browsed change.

#include "CZaraEdit.h"

#include "CZaraAliveCheck.h"

#include "CZaraCalculatorPopup.h"
#include "CZaraFolderBrowser.h"
#include "CZaraPopupMenu.h"
#include "CZaraWorkspace.h"
#include "ZaraDialogPopup.h"
#include "ZaraControlsResource.h"

#include <afxdlgs.h>

#include <cctype>
#include <cwchar>

namespace {

// Fills strResult and returns TRUE only when the user confirms; on cancel strResult stays as it
// was, so the caller must look at the return value first.
BOOL PickFileWithDialog(ZaraEditFilePick& pick)
{
    CFileDialog dlg(TRUE, pick.strDefaultExt, pick.strFileName, pick.dwFlags, pick.strFilter, pick.pParent);
    // The structure only borrows the string's buffer. That holds because pick belongs to the
    // caller and outlives DoModal.
    if (!pick.strInitialFolder.IsEmpty())
        dlg.m_ofn.lpstrInitialDir = pick.strInitialFolder;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    pick.strResult = dlg.GetPathName();
    return TRUE;
}

// The edit's own message box: the application's name is its caption.
int PlainMessageBox(CWnd* pOwner, LPCTSTR lpszText, UINT nType)
{
    return pOwner != nullptr ? pOwner->MessageBox(lpszText, nullptr, nType) : AfxMessageBox(lpszText, nType);
}

}  // namespace

// The hook may be replaced; a null one makes BrowseFile act as if the user had cancelled.
BOOL (*CZaraEdit::s_pfnPickFile)(ZaraEditFilePick& pick) = &PickFileWithDialog;
// While this is null, BrowseFolder falls back to the workspace's folder browser.
BOOL (*CZaraEdit::s_pfnPickFolder)(CWnd*, const CString&, const CString&, UINT, CString&) = nullptr;
int (*CZaraEdit::s_pfnMessageBox)(CWnd* pOwner, LPCTSTR lpszText, UINT nType) = &PlainMessageBox;
// Used for a themed edit only; while it is null, ReportBadFileName takes s_pfnMessageBox.
int (*CZaraEdit::s_pfnLibraryMessageBox)(CWnd* pOwner, LPCTSTR lpszText, UINT nType) = nullptr;
// Returns the popup and hands back the dialog inside it through the last parameter. While it is
// null, a popup edit's button does nothing.
CZaraPopupMenu* (*CZaraEdit::s_pfnMakePopupDialog)(CZaraEdit*, CRuntimeClass*, UINT, CWnd*&) = nullptr;

// The order of the tests decides: a popup edit opens its dialog even if it is also a search box,
// and a search box holding text is cleared before its browse mode is looked at. An empty search
// box goes on to the switch.
void CZaraEdit::DoBrowse()
{
    if (m_nBrowseMode == EBM_POPUP) {
        BrowsePopupDialog();
        return;
    }
    if (m_bSearchBox && !m_bEmpty) {
        // The parent hears of the change at once and may end the edit.
        CZaraAliveCheck alive(this);
        SetWindowText(L"");
        if (alive.IsGone())
            return;
        // These lines touch the edit's members and window, so they must stay behind the alive
        // check.
        m_bButtonHot = FALSE;
        RedrawFrame(RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        return;
    }
    switch (m_nBrowseMode) {
    case EBM_CALCULATOR: BrowseCalculator(); break;
    case EBM_FILE: BrowseFile(); break;
    case EBM_FOLDER: BrowseFolder(); break;
    case EBM_CUSTOM:
    case EBM_PASSWORD: SetFocus(); break;
    default: break;
    }
}

// Works as a toggle: a click while the calculator is recorded closes it, otherwise a new one opens
// below the edit with the edit's number in it.
void CZaraEdit::BrowseCalculator()
{
    if (m_pCalcPopup != nullptr) {
        CZaraPopupMenu* pPopup = m_pCalcPopup;
        // The member is cleared before the close is sent, so nothing that runs during the close
        // finds the popup still recorded; the local copy carries the pointer.
        m_pCalcPopup = nullptr;
        pPopup->SendMessage(WM_CLOSE);
        return;
    }
    CString strText;
    GetWindowText(strText);
    double dblValue = 0.0;
    if (!strText.IsEmpty()) {
        // Either decimal sign is accepted: "3,5" becomes "3.5", which swscanf reads as 3.5 in the
        // default C locale. Only the leading number counts, so "12 kg" gives 12, and text without
        // one, such as "abc", gives 0.
        strText.Replace(L',', L'.');
        if (swscanf(strText, L"%lf", &dblValue) != 1)
            dblValue = 0.0;
    }
    auto* pPopup = new CZaraCalculatorPopup(dblValue, 0, this);
    m_pCalcPopup = pPopup;
    CZaraCalculator& calc = pPopup->GetCalculator();
    // Only settings that were given are passed on; for an empty list or format the calculator
    // keeps its own.
    if (!m_lstCalcCommands.IsEmpty())
        calc.SetUserCommands(m_lstCalcCommands);
    if (!m_lstCalcExtCommands.IsEmpty())
        calc.SetExtraCommands(m_lstCalcExtCommands);
    if (!m_strCalcFormat.IsEmpty())
        calc.SetNumberFormat(m_strCalcFormat);

    CRect rect;
    GetWindowRect(rect);
    const int x = (GetExStyle() & WS_EX_RTLREADING) != 0 ? rect.right : rect.left;
    // The handle is taken before Create, because after a failure the edit itself may be gone and
    // its members must not be read to find out.
    const HWND hwnd = GetSafeHwnd();
    if (!pPopup->Create(this, x, rect.bottom, nullptr, TRUE)) {
        // A failed popup deletes itself.
        if (::IsWindow(hwnd)) {
            m_pCalcPopup = nullptr;
            SetFocus();
        }
        return;
    }
    calc.SetFocus();
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    pPopup->UpdateShadow(&rectPopup);
}

// Takes both popups down synchronously. Each member is cleared before its window is destroyed, so
// calls arriving during the destruction see no popup.
void CZaraEdit::CloseBrowsePopups()
{
    if (m_pCalcPopup != nullptr) {
        CZaraPopupMenu* pPopup = m_pCalcPopup;
        m_pCalcPopup = nullptr;
        // The detaching has to come before DestroyWindow, while the calculator still exists. A
        // popup of another class gives null here and is simply destroyed.
        if (CZaraCalculatorPopup* pCalcPopup = DYNAMIC_DOWNCAST(CZaraCalculatorPopup, pPopup))
            pCalcPopup->GetCalculator().DetachEdit();
        const HWND hwndPopup = pPopup->GetSafeHwnd();
        if (hwndPopup != nullptr)
            ::DestroyWindow(hwndPopup);
    }
    if (m_pPopupDlg != nullptr) {
        // The dialog is a child of its popup frame, so destroying the frame's window takes the
        // dialog's window with it.
        CWnd* pFrame = m_pPopupDlg->GetParent();
        m_pPopupDlg = nullptr;
        // At once: a posted close would reach the dialog after the edit went.
        if (pFrame != nullptr && ::IsWindow(pFrame->GetSafeHwnd()))
            ::DestroyWindow(pFrame->GetSafeHwnd());
    }
}

void CZaraEdit::OnCalculatorClosed()
{
    m_pCalcPopup = nullptr;
    SetFocus();
}

// Splits the typed text into a start folder and a file name, runs the picker and hands the result
// to TakeBrowsedPath. On a cancel the text stays, and the edit still gets the focus back.
void CZaraEdit::BrowseFile()
{
    CString strText;
    GetWindowText(strText);
    // The message box, the picker and the change notice let the
    // application close the edit's window: the edit reads itself only
    // while it stands.
    CZaraAliveCheck alive(this);
    // A TRUE from ReportBadFileName would let browsing go on; the one below returns FALSE, so such
    // a name ends here with the focus back in the edit.
    if (strText.FindOneOf(L"*?<>|") >= 0 && !ReportBadFileName(strText)) {
        if (alive.IsAlive())
            SetFocus();
        return;
    }
    ZaraEditFilePick pick;
    CString strFolder;
    if (!strText.IsEmpty()) {
        const DWORD dwAttributes = ::GetFileAttributesW(strText);
        const int nSlash = strText.ReverseFind(L'\\');
        // If "C:\Temp" is an existing folder it becomes the start folder with no file name.
        // "C:\Temp\a.txt" splits into "C:\Temp" and "a.txt", and "a.txt" alone is only a file
        // name.
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            strFolder = strText;
        } else if (nSlash > 0) {
            strFolder = strText.Left(nSlash);
            pick.strFileName = strText.Mid(nSlash + 1);
        } else {
            pick.strFileName = strText;
        }
    }
    pick.strDefaultExt = m_strDefaultExt;
    pick.strFilter = m_strFilter;
    pick.dwFlags = m_dwFileFlags;
    pick.pParent = GetParent();
    // A folder found in the typed text wins over the configured one.
    pick.strInitialFolder = strFolder.IsEmpty() ? m_strInitialFolder : strFolder;
    const BOOL bPicked = s_pfnPickFile != nullptr && s_pfnPickFile(pick);
    // The alive test must come first, since TakeBrowsedPath is a call on the edit. Its FALSE means
    // the edit went while the text was being set.
    if (alive.IsGone() || (bPicked && !TakeBrowsedPath(pick.strResult)))
        return;
    if (CWnd* pParent = GetParent())
        pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
    SetFocus();
}

// A click while the dialog is open closes it. Otherwise the popup is made, readied, given to
// PreparePopupDialog and only then created as a window.
void CZaraEdit::BrowsePopupDialog()
{
    if (m_pPopupDlg != nullptr && m_pPopupDlg->GetSafeHwnd() != nullptr) {
        ClosePopupDialog(FALSE, 0);
        return;
    }
    if (s_pfnMakePopupDialog == nullptr)
        return;
    CWnd* pDlg = nullptr;
    CZaraPopupMenu* pPopup = s_pfnMakePopupDialog(this, m_pPopupDlgClass, m_nPopupDlgTemplate, pDlg);
    if (pPopup == nullptr)
        return;
    m_pPopupDlg = pDlg;
    // The active popup closed, and the derived edit's hook, may end what
    // holds the edit; the popup is not shown then.
    CZaraAliveCheck alive(this);
    zara::controls::ReadyDialogPopup(pPopup, m_bPopupResizable, m_bPopupRightAlign);
    if (alive.IsAlive())
        PreparePopupDialog(m_pPopupDlg);
    // The popup has no window yet at this point, so it is deleted directly; m_pPopupDlg is not
    // cleared, as the edit that held it is gone.
    if (alive.IsGone()) {
        delete pPopup;
        return;
    }

    CRect rect;
    GetWindowRect(rect);
    // The dialog's set-up is the application's too.
    const BOOL bShown =
        pPopup->Create(this, m_bPopupRightAlign ? rect.right : rect.left - 1, rect.bottom, nullptr, FALSE, FALSE);
    if (alive.IsGone())
        return;
    if (!bShown)
        m_pPopupDlg = nullptr;  // the popup went: nothing stays recorded
    RedrawFrame();
}

void CZaraEdit::BrowseFolder()
{
    CString strText;
    GetWindowText(strText);
    CString strResult;
    // As in BrowseFile: the picker may end the edit.
    CZaraAliveCheck alive(this);
    BOOL bPicked = FALSE;
    // An installed hook takes precedence over the workspace's browser. With neither of them,
    // bPicked stays FALSE and the edit only gets the focus.
    if (s_pfnPickFolder != nullptr) {
        bPicked = s_pfnPickFolder(this, strText, m_strFolderTitle, m_nFolderFlags, strResult);
    } else if (CZaraWorkspace* pWorkspace = GetWorkspace(); pWorkspace != nullptr &&
                                                             pWorkspace->m_pFolderBrowser != nullptr) {
        // The program's folder browser, starting at the folder typed.
        bPicked = pWorkspace->m_pFolderBrowser->BrowseForFolder(strResult, this, strText, m_strFolderTitle,
                                                                m_nFolderFlags);
    }
    if (alive.IsGone() || (bPicked && !TakeBrowsedPath(strResult)))
        return;
    SetFocus();
}

// Returns FALSE only if the edit was lost on the way. A path equal to the present text counts as
// success but sends no notice; the comparison is case-sensitive, so a change of case alone is a
// change.
BOOL CZaraEdit::TakeBrowsedPath(const CString& strPath)
{
    CString strText;
    GetWindowText(strText);
    if (strPath == strText)
        return TRUE;
    // The edit tells its parent of the change at once.
    CZaraAliveCheck alive(this);
    SetWindowText(strPath);
    if (alive.IsGone())
        return FALSE;
    // Setting the text by code leaves the edit unmodified, so the flag has to be set afterwards.
    SendMessage(EM_SETMODIFY, TRUE);
    NotifyBrowseUpdate();
    return TRUE;
}

// The notices are posted, not sent, so the owner's handlers run after this call has returned and
// no alive check is needed here.
void CZaraEdit::NotifyBrowseUpdate()
{
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return;
    const WPARAM wId = (WPARAM)GetDlgCtrlID();
    // The low word carries the control's id and the high word the notice: id 100 with EN_CHANGE
    // (0x0300) gives 0x03000064.
    pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(wId, EN_CHANGE), (LPARAM)GetSafeHwnd());
    pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(wId, EN_UPDATE), (LPARAM)GetSafeHwnd());
}

BOOL CZaraEdit::ReportBadFileName(CString& strName)
{
    CString strTitle;
    strTitle.LoadString(IDS_ZARA_EDIT_BAD_FILENAME);
    EDITBALLOONTIP tip = {};
    tip.cbStruct = sizeof(tip);
    tip.pszTitle = strTitle;
    tip.pszText = strName;
    tip.ttiIcon = TTI_ERROR;
    // Zero means that no balloon was shown; only then does a message box give the name and, on the
    // next line, the title.
    if (SendMessage(EM_SHOWBALLOONTIP, 0, (LPARAM)&tip) == 0) {
        CString strMessage;
        strMessage.Format(L"%s\r\n%s", (LPCTSTR)strName, (LPCTSTR)strTitle);
        auto pfnBox = IsThemed() && s_pfnLibraryMessageBox != nullptr ? s_pfnLibraryMessageBox : s_pfnMessageBox;
        if (pfnBox != nullptr)
            pfnBox(this, strMessage, MB_ICONEXCLAMATION);
    }
    return FALSE;
}

// Returns TRUE when the character may go into the edit. The decision rests on the present text and
// selection, so it has to be asked before the character is inserted.
BOOL CZaraEdit::AcceptCalculatorChar(UINT ch)
{
    // The bound comes first because isdigit is defined only for unsigned char values and EOF.
    if (ch < 0x80 && std::isdigit((int)ch))
        return TRUE;
    CString strText;
    GetWindowText(strText);
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    switch (ch) {
    case L',':
    // One decimal sign per text, of either kind: "3.5" refuses both "." and ",".
    case L'.': return strText.FindOneOf(L".,") < 0;
    case L'-':
        // A minus may replace the whole text, or go in front of a text that has none: "12" takes
        // it with the caret at 0 but not at 1. An empty text passes the first test, as 0 equals
        // its length.
        return (nStart == 0 && nEnd == strText.GetLength()) || (strText.Find(L'-') < 0 && nStart == 0);
    // Control characters such as backspace, and everything from 0x80 up, pass through; other
    // printable ASCII, such as letters and the space, is refused.
    default: return !(ch < 0x80 && std::isprint((int)ch));
    }
}
