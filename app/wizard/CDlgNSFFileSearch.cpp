/*
 * Searches a folder for .nsf files on a worker thread and returns the ones the user checked.
 * OnSearch asks for the folder, locks the idle controls and starts SearchThreadProc, which walks
 * the tree and passes label and grid changes to the dialog's thread through m_pInvoker. The worker
 * ends by posting WM_SEARCH_FINISHED, whose handler unlocks the dialog. Setting m_bStopRequested
 * ends the walk early, and WaitForWorker must have returned before the window or the object goes
 * away.
 */
#include "CDlgNSFFileSearch.h"

#include "CDlgMargeThread.h"

#include <objbase.h>
#include <shlobj.h>

#include "ArdmoorResource.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "GridText.h"
#include "UiThreadInvoker.h"
#include "WizardSeams.h"
#include "ZaraGridMessages.h"

namespace {

const UINT kGridId = 1;

}  // namespace

IMPLEMENT_DYNAMIC(CDlgNSFFileSearch, CDialog)

BEGIN_MESSAGE_MAP(CDlgNSFFileSearch, CDialog)
    ON_BN_CLICKED(IDC_SEARCH, &CDlgNSFFileSearch::OnSearch)
    ON_BN_CLICKED(IDC_STOP_SEARCH, &CDlgNSFFileSearch::OnStop)
    ON_BN_CLICKED(IDC_BROWSE_FOLDER, &CDlgNSFFileSearch::OnBrowseClicked)
    ON_MESSAGE(WM_SEARCH_FINISHED, &CDlgNSFFileSearch::OnSearchFinished)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgNSFFileSearch::CDlgNSFFileSearch(CWnd* pParent)
    : CDialog(IDD_NSF_SEARCH, pParent), m_Results(10), m_bSubFolders(1), m_bStopRequested(false),
      m_bSearching(false), m_hWorker(nullptr)
{
}

// The worker holds a bare pointer to this object, so it must have ended by now. When OnDestroy has
// already waited, this returns at once.
CDlgNSFFileSearch::~CDlgNSFFileSearch() { WaitForWorker(); }

void CDlgNSFFileSearch::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SEARCH_STATUS, m_Status);
    DDX_Control(pDX, IDC_SEARCH_ANIMATION, m_Animate);
    DDX_Text(pDX, IDC_SEARCH_FOLDER, m_strFolder);
    DDX_Check(pDX, IDC_SEARCH_SUBFOLDERS, m_bSubFolders);
}

BOOL CDlgNSFFileSearch::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Animate.ShowWindow(SW_HIDE);
    m_Status.SetWindowText(L"");
    EnableIdleControls(TRUE);

    CRect rectGrid;
    if (CWnd* pFrame = GetDlgItem(IDC_GRID_FRAME)) {
        pFrame->GetWindowRect(rectGrid);
        ScreenToClient(rectGrid);
    }
    m_Grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rectGrid, this, kGridId);
    m_Grid.SetScrollBarsStyle(1);
    // A grid 600 wide starts with 400 for the name and 120 for the size.
    m_Grid.InsertColumn(COLUMN_FILE_NAME, L"File Name", rectGrid.Width() - 200, -1, FALSE);
    m_Grid.InsertColumn(COLUMN_FILE_SIZE, L"File Size (Bytes)", 120, -1, FALSE);
    m_Grid.EnableColumnAutoSize(TRUE);
    m_Grid.EnableMarkSortedColumn(TRUE, FALSE);
    m_Grid.EnableHeader(TRUE, 5);  // columns move and sort
    return TRUE;
}

void CDlgNSFFileSearch::EnableIdleControls(BOOL bEnable)
{
    for (int id : {IDC_BROWSE_FOLDER, IDC_SEARCH_SUBFOLDERS, IDC_SEARCH, IDOK, IDCANCEL}) {
        if (CWnd* pControl = GetDlgItem(id))
            pControl->EnableWindow(bEnable);
    }
}

BOOL CDlgNSFFileSearch::OnBrowse()
{
    // Reads the controls first, since UpdateData(FALSE) below writes them back: a sub-folder box
    // just cleared would otherwise be set again.
    UpdateData(TRUE);
    BOOL bChosen = FALSE;
    const HRESULT hrOle = ::OleInitialize(nullptr);
    BROWSEINFOW info = {};
    info.hwndOwner = GetSafeHwnd();
    info.ulFlags = BIF_DONTGOBELOWDOMAIN;
    info.lpszTitle = L"Select The Target Folder";
    if (PIDLIST_ABSOLUTE pidl = wizard::BrowseForFolder(&info)) {
        wchar_t path[MAX_PATH] = {};
        // A place without a file system path, such as a virtual folder, leaves the held folder as
        // it was and the result FALSE.
        if (::SHGetPathFromIDListW(pidl, path) && path[0]) {
            m_strFolder = path;
            UpdateData(FALSE);
            bChosen = TRUE;
        }
        ::CoTaskMemFree(pidl);
    }
    // S_FALSE, for a thread already initialised, counts as success and needs its matching call
    // too.
    if (SUCCEEDED(hrOle))
        ::OleUninitialize();
    EnableIdleControls(TRUE);
    return bChosen;
}

void CDlgNSFFileSearch::OnBrowseClicked() { OnBrowse(); }

void CDlgNSFFileSearch::OnSearch()
{
    if (m_bSearching.load())
        return;
    // A cancelled browser keeps the folder held, which is searched again.
    OnBrowse();
    UpdateData(TRUE);
    m_Status.SetWindowText(L"");
    if (m_strFolder.IsEmpty())
        return;

    // Ends an earlier worker and closes its handle. This may set m_bStopRequested, so the flag is
    // cleared after it, or the new walk would stop at once.
    WaitForWorker();
    m_bSearching = true;
    m_bStopRequested = false;
    EnableIdleControls(FALSE);
    if (CWnd* pStop = GetDlgItem(IDC_STOP_SEARCH))
        pStop->EnableWindow(TRUE);

    m_Animate.ShowWindow(SW_SHOW);
    // Plays from the first frame to the last, repeated until Stop.
    if (m_Animate.Open(IDR_SEARCH_AVI))
        m_Animate.Play(0, (UINT)-1, (UINT)-1);

    if (!m_pInvoker)
        m_pInvoker.reset(new UiThreadInvoker());
    // Started suspended because MFC deletes the CWinThread when the thread ends: its handle has to
    // be copied before it can run. WaitForWorker waits on the copy.
    CWinThread* pThread = AfxBeginThread(&CDlgNSFFileSearch::SearchThreadProc, this, THREAD_PRIORITY_NORMAL, 0,
                                         CREATE_SUSPENDED);
    if (!pThread) {
        // Without a worker the finish message is posted from here, so the controls are unlocked in
        // the same way.
        PostMessage(WM_SEARCH_FINISHED, 0, 0);
        return;
    }
    ::DuplicateHandle(::GetCurrentProcess(), pThread->m_hThread, ::GetCurrentProcess(), &m_hWorker, SYNCHRONIZE,
                      FALSE, 0);
    pThread->ResumeThread();
}

UINT __cdecl CDlgNSFFileSearch::SearchThreadProc(LPVOID pParam)
{
    CDlgNSFFileSearch* pDlg = static_cast<CDlgNSFFileSearch*>(pParam);
    const CString folder = pDlg->m_strFolder;
    std::set<CString> entered;
    if (!folder.IsEmpty())
        pDlg->SearchFolderTree(folder, entered);
    pDlg->PostMessage(WM_SEARCH_FINISHED, 0, 0);
    return 0;
}

void CDlgNSFFileSearch::SearchFolderTree(const CString& folder, std::set<CString>& entered)
{
    if (folder.IsEmpty() || m_bStopRequested.load())
        return;
    // Links are followed (databases may live behind one), but a folder
    // reached again by another path is not entered again. One that cannot be
    // identified is walked still.
    CString identity;
    // The insert both tests and records. A folder holding a link to itself is thus walked once:
    // the second arrival finds its identity taken and returns.
    if (wizard::GetFolderIdentity(folder, identity) && !entered.insert(identity).second)
        return;
    m_pInvoker->Run([this, &folder] { m_Status.SetWindowText(folder); });

    WIN32_FIND_DATAW found;
    // The pattern also matches names without a dot, and the entries for the folder itself and its
    // parent, which are passed over below.
    HANDLE hFind = ::FindFirstFileW(JoinPath(folder, L"*.*"), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    BOOL bMore = TRUE;
    // The flag is read again before each entry, so a stop ends every level of the recursion as it
    // returns.
    while (bMore && !m_bStopRequested.load()) {
        const CString name = found.cFileName;
        if (name != L"." && name != L"..") {
            const CString path = JoinPath(folder, name);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (m_bSubFolders == 1)
                    SearchFolderTree(path, entered);
            } else if (IsNsfFile(path)) {
                // Test and insertion share one call on the dialog's thread, so no other row change
                // comes between them. OnSearch does not clear the grid, and a file found by an
                // earlier search is not listed twice.
                m_pInvoker->Run([this, &path] {
                    if (!IsPathListed(path))
                        AddSearchRow(path);
                });
            }
        }
        bMore = ::FindNextFileW(hFind, &found);
    }
    ::FindClose(hFind);
}

BOOL CDlgNSFFileSearch::IsNsfFile(const CString& path)
{
    // The last dot may belong to a folder: for "C:\a.nsf\mail" the extension reads "NSF\MAIL" and
    // the file is refused.
    const int nDot = path.ReverseFind(L'.');
    if (nDot < 1)
        return FALSE;
    CString extension = path.Mid(nDot + 1);
    extension.TrimLeft();
    extension.MakeUpper();
    return extension == L"NSF";
}

CString CDlgNSFFileSearch::JoinPath(const CString& folder, const CString& name) { return folder + L"\\" + name; }

BOOL CDlgNSFFileSearch::IsPathListed(const CString& path) const
{
    return wizard::IsPathInColumn(m_Grid, COLUMN_FILE_NAME, path);
}

void CDlgNSFFileSearch::AddSearchRow(const CString& path)
{
    CZaraGridRow* pRow = wizard::CreateFileRow(m_Grid, path);
    if (!pRow)
        return;
    // The cells are read-only because the name cell is what IsPathListed compares and OnOK
    // returns.
    for (int column : {COLUMN_FILE_NAME, COLUMN_FILE_SIZE}) {
        if (CZaraGridItem* pItem = pRow->GetItem(column))
            pItem->AllowEdit(FALSE);
    }
    m_Grid.AddRow(pRow, FALSE);
    m_Grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
}

void CDlgNSFFileSearch::OnStop()
{
    if (CWnd* pStop = GetDlgItem(IDC_STOP_SEARCH))
        pStop->EnableWindow(FALSE);
    // This only asks: the idle controls stay locked until the worker has seen the flag and its
    // finish message is handled.
    m_bStopRequested = true;
}

LRESULT CDlgNSFFileSearch::OnSearchFinished(WPARAM, LPARAM)
{
    m_Animate.Stop();
    m_Animate.ShowWindow(SW_HIDE);
    m_Status.SetWindowText(L"");
    ::Sleep(100);
    EnableIdleControls(TRUE);
    // From here on OnCancel can close the dialog and OnSearch can start again.
    m_bSearching = false;
    if (CWnd* pStop = GetDlgItem(IDC_STOP_SEARCH))
        pStop->EnableWindow(FALSE);
    return 0;
}

void CDlgNSFFileSearch::OnOK()
{
    // Emptied first, so a refused or repeated OK keeps no old paths.
    m_Results.RemoveAll();
    if (!m_Grid.HasCheckedRow()) {
        AfxMessageBox(L"Please check at least one NSF File using checkbox.", MB_OK);
        return;
    }
    for (int i = 0; i < m_Grid.GetRowCount(); ++i) {
        const CZaraGridRow* pRow = m_Grid.GetRow(i);
        if (!pRow || pRow->GetCheck() != 1)
            continue;
        CString path = wizard::GridCellText(pRow, COLUMN_FILE_NAME);
        path.Trim();
        if (!path.IsEmpty())
            m_Results.AddTail(path);
    }
    EndDialog(IDOK);
}

void CDlgNSFFileSearch::OnCancel()
{
    // The user has to stop the search first and wait for OnSearchFinished to clear the flag.
    if (m_bSearching.load())
        return;
    EndDialog(IDCANCEL);
}

// Asks the worker to stop and returns when its thread has ended. The handle is null before the
// first search and after a wait, and then the call does nothing.
void CDlgNSFFileSearch::WaitForWorker()
{
    if (!m_hWorker)
        return;
    m_bStopRequested = true;
    // The worker may be waiting for this thread to run a call for it. A quit
    // asked for meanwhile is asked for again once the wait is over.
    bool quit = false;
    int quitCode = 0;
    // WAIT_OBJECT_0 + 1 means that messages are waiting: they are run and the wait resumes. Any
    // other result, normally the thread's end, leaves the loop. A plain wait could hang, each
    // thread waiting for the other.
    while (::MsgWaitForMultipleObjects(1, &m_hWorker, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        if (engine::PumpWaitingMessages(quitCode))
            quit = true;
    }
    ::CloseHandle(m_hWorker);
    m_hWorker = nullptr;
    if (quit)
        ::PostQuitMessage(quitCode);
}

void CDlgNSFFileSearch::OnDestroy()
{
    // Done while the grid and the label still have windows, as the worker's pending calls use
    // them. The finish message may not be handled any more, so the searching flag is cleared here.
    WaitForWorker();
    m_bSearching = false;
    CDialog::OnDestroy();
}
