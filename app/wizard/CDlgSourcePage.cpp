#include "CDlgSourcePage.h"

#include <afxdlgs.h>
#include <commdlg.h>

#include <vector>

#include "ArdmoorResource.h"
#include "CDlgNSFFileSearch.h"
#include "CVSMainSheet.h"
#include "CZaraAliveCheck.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "GridText.h"
#include "SessionContext.h"
#include "WizardMessages.h"
#include "WizardSeams.h"

namespace {

const UINT kListId = 1;

// The open dialog's result: the folder, then each name, every one ended by a
// null and the list by a second; one file alone comes as its full path.
// Each path is the folder, a separator and the name, as the .nsf search
// builds them, so one file is named alike whichever way it came.
std::vector<CString> SelectedPaths(const wchar_t* buffer, size_t nChars)
{
    std::vector<CString> items;
    for (size_t at = 0; at < nChars && buffer[at];) {
        size_t end = at;
        while (end < nChars && buffer[end])
            ++end;
        items.emplace_back(buffer + at, (int)(end - at));
        at = end + 1;
    }
    std::vector<CString> paths;
    if (items.size() == 1) {
        const CString& path = items[0];
        const int nSeparator = path.ReverseFind(L'\\');
        if (nSeparator < 0) {
            paths.push_back(path);
            return paths;
        }
        // The folder as a selection of several names gives it: a drive
        // root keeps its separator.
        CString folder = path.Left(nSeparator);
        if (folder.GetLength() == 2 && folder[1] == L':')
            folder += L'\\';
        paths.push_back(CDlgNSFFileSearch::JoinPath(folder, path.Mid(nSeparator + 1)));
        return paths;
    }
    for (size_t i = 1; i < items.size(); ++i)
        paths.push_back(CDlgNSFFileSearch::JoinPath(items[0], items[i]));
    return paths;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgSourcePage, CDlgCustum)

BEGIN_MESSAGE_MAP(CDlgSourcePage, CDlgCustum)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_ADD_FILES, &CDlgSourcePage::OnAddFiles)
    ON_BN_CLICKED(IDC_SEARCH, &CDlgSourcePage::OnSearch)
    ON_BN_CLICKED(IDC_REMOVE, &CDlgSourcePage::OnRemove)
    ON_BN_CLICKED(IDC_REMOVE_ALL, &CDlgSourcePage::OnRemoveAll)
    ON_BN_CLICKED(IDC_VALIDATE_NSF, &CDlgSourcePage::OnValidateNsf)
    ON_MESSAGE(WM_WIZ_QUERYNEXT, &CDlgSourcePage::OnQueryNext)
END_MESSAGE_MAP()

CDlgSourcePage::CDlgSourcePage(CVSMainSheet* pSheet) : CDlgCustum(IDD_SOURCE_PAGE, pSheet), m_bInitialized(FALSE) {}

BOOL CDlgSourcePage::OnInitDialog()
{
    CDlgCustum::OnInitDialog();
    SetBackgroundColor(RGB(255, 255, 255), TRUE);
    CRect page;
    GetClientRect(page);
    CRect rectList(7, 70, page.Width() - 14, page.Height() - 80);
    m_List.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rectList, this, kListId);
    m_List.SetScrollBarsStyle(1);
    m_List.InsertColumn(COLUMN_FILE_NAME, L"File Name", rectList.Width() - 200, -1, FALSE);
    m_List.InsertColumn(COLUMN_FILE_SIZE, L"File Size (Bytes)", 120, -1, FALSE);
    m_List.SetReadOnly(TRUE);
    m_List.EnableColumnAutoSize(TRUE);
    m_List.EnableMarkSortedColumn(TRUE, FALSE);
    m_List.EnableHeader(TRUE, 5);  // columns move and sort
    UpdateButtons();
    m_bInitialized = TRUE;
    return TRUE;
}

void CDlgSourcePage::OnSize(UINT nType, int cx, int cy)
{
    if (!m_bInitialized)
        return;
    CDlgCustum::OnSize(nType, cx, cy);
    CWnd* pAdd = GetDlgItem(IDC_ADD_FILES);
    if (pAdd && m_List.GetSafeHwnd()) {
        CRect add;
        pAdd->GetWindowRect(add);
        ScreenToClient(add);
        m_List.SetWindowPos(nullptr, add.left, add.bottom + 20, cx - 2 * add.left, cy - add.bottom - 40,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CDlgCustum::OnSize(nType, cx, cy);
}

BOOL CDlgSourcePage::IsFileListed(const CString& path) const
{
    return wizard::IsPathInColumn(m_List, COLUMN_FILE_NAME, path);
}

void CDlgSourcePage::AddFileRow(const CString& path)
{
    if (CZaraGridRow* pRow = wizard::CreateFileRow(m_List, path)) {
        m_List.AddRow(pRow, TRUE);
        UpdateButtons();
    }
}

void CDlgSourcePage::UpdateButtons()
{
    const BOOL bHasRows = m_List.GetSafeHwnd() && m_List.GetRowCount() > 0;
    for (int id : {IDC_REMOVE, IDC_REMOVE_ALL, IDC_VALIDATE_NSF}) {
        if (CWnd* pButton = GetDlgItem(id))
            pButton->EnableWindow(bHasRows);
    }
}

void CDlgSourcePage::GetSourceFiles(CStringList& files) const
{
    files.RemoveAll();
    for (int i = 0; i < m_List.GetRowCount(); ++i) {
        const CString path = wizard::GridCellText(m_List.GetRow(i), COLUMN_FILE_NAME);
        if (!path.IsEmpty())
            files.AddTail(path);
    }
}

void CDlgSourcePage::OnAddFiles()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ALLOWMULTISELECT,
                       L"*.nsf|*.nsf;||", this);
    // A large selection needs far more than one path's room.
    std::vector<wchar_t> buffer(kSelectionBufferSize, L'\0');
    dialog.m_ofn.lpstrFile = buffer.data();
    dialog.m_ofn.nMaxFile = (DWORD)buffer.size();
    // Cancel, or a selection the buffer cannot hold: nothing to add. The
    // dialog's loop may run a close of the wizard, and this page with it.
    const CZaraAliveCheck alive(this);
    if (dialog.DoModal() != IDOK || alive.IsGone())
        return;
    for (const CString& path : SelectedPaths(buffer.data(), buffer.size())) {
        if (!IsFileListed(path))
            AddFileRow(path);
    }
}

void CDlgSourcePage::OnSearch()
{
    CStringList paths;
    // The dialog's loop may run a close of the wizard, and this page with it.
    const CZaraAliveCheck alive(this);
    if (wizard::SearchNsfFiles(this, paths) == IDOK && alive.IsAlive())
        AddSearchedFiles(paths);
}

int CDlgSourcePage::AddSearchedFiles(const CStringList& paths)
{
    int nAdded = 0;
    for (POSITION pos = paths.GetHeadPosition(); pos;) {
        const CString& path = paths.GetNext(pos);
        if (!path.IsEmpty() && !IsFileListed(path)) {
            AddFileRow(path);
            ++nAdded;
        }
    }
    return nAdded;
}

void CDlgSourcePage::OnRemove()
{
    if (m_List.GetSelectionCount() > 0) {
        m_List.RemoveSelectedRows(TRUE);
        UpdateButtons();
        return;
    }
    AfxMessageBox(L"Please select at least one NSF File");
}

void CDlgSourcePage::OnRemoveAll()
{
    if (m_List.GetRowCount() == 0)
        return;
    // The question's loop may run a close of the wizard, and this page with it.
    const CZaraAliveCheck alive(this);
    if (MessageBox(L"Are you sure you want to remove all NSF Files?", L"Confirmation", MB_YESNO) != IDYES ||
        alive.IsGone())
        return;
    m_List.RemoveAll();
    UpdateButtons();
}

void CDlgSourcePage::OnValidateNsf() {}

LRESULT CDlgSourcePage::OnQueryNext(WPARAM, LPARAM)
{
    if (!m_pSheet)
        return 1;
    if (m_List.GetRowCount() < 2) {
        AfxMessageBox(L"Please add at least two NSF Files");
        return 1;
    }
    SessionContext& session = m_pSheet->GetSessionContext();
    if (session.started)
        engine::EndNotesSession(session);
    CString error;
    if (engine::StartNotesSession(session, error))
        return 0;
    AfxMessageBox(error);
    return (LRESULT)-1;
}
