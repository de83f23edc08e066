/*
 * Runs one merge for a showing of the page on a worker thread and reports how it ended. StartMerge
 * resets the controls, fills a suspended thread's merge object with pointers to the page's
 * widgets, the options and the session, and then resumes it. WM_MERGE_FINISHED brings control back
 * to MergeFinished, which takes the outcome from ReleaseMergeThread, restores the buttons and
 * shows the result text. OnDestroy and the destructor ask for a stop and then use the same release
 * path. A null m_pMergeThread means that there is nothing left to release.
 */
#include "CDlgStatusPage.h"

#include "ArdmoorResource.h"
#include "CDlgMargeThread.h"
#include "CDlgOptionsPage.h"
#include "CDlgSourcePage.h"
#include "CThreadDunrake.h"
#include "CVSMainSheet.h"
#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "OptionRecord.h"
#include "PaneFit.h"
#include "ReportExporter.h"
#include "WizardMessages.h"

namespace wizard {

namespace {

// Only a count of exactly 1 takes the singular: 1 gives "1 item failed", 3 gives "3 items failed".
CString Counted(int count, const wchar_t* one, const wchar_t* many)
{
    CString text;
    text.Format(L"%d %s", count, count == 1 ? one : many);
    return text;
}

}  // namespace

// The checks go from the strongest reason to the weakest: a stop hides a missing target, and a
// missing target hides the failure counts.
CString MergeFinishedText(int runState, int mode, const MergeOutcome& outcome)
{
    if (runState == MRS_STOP || outcome.stopped)
        return L"Process stop by user.";
    // A specific reason recorded in the outcome is preferred; the general sentence is used only
    // when that text is empty.
    if (!outcome.targetCreated)
        return outcome.targetError.IsEmpty() ? CString(L"The target NSF File could not be created.")
                                             : outcome.targetError;
    // The merge wording is the default, so a mode that is neither join nor contacts also gets it.
    const wchar_t* success = L"NSF Files have been merged successfully.";
    const wchar_t* withErrors = L"NSF Files have been merged with errors: ";
    if (mode == MERGE_MODE_JOIN) {
        success = L"NSF Files have been joined successfully.";
        withErrors = L"NSF Files have been joined with errors: ";
    } else if (mode == MERGE_MODE_CONTACTS) {
        success = L"NSF File's contacts have been merged successfully.";
        withErrors = L"NSF File's contacts have been merged with errors: ";
    }
    if (outcome.IsClean())
        return success;
    CStringList parts;
    if (outcome.failedItems)
        parts.AddTail(Counted(outcome.failedItems, L"item failed", L"items failed"));
    if (outcome.sourcesNotOpened)
        parts.AddTail(Counted(outcome.sourcesNotOpened, L"NSF File could not be opened",
                              L"NSF Files could not be opened"));
    if (outcome.otherFailures)
        parts.AddTail(Counted(outcome.otherFailures, L"other error", L"other errors"));
    CString text = withErrors;
    // GetNext moves pos on before the separator is chosen, so a null pos marks the last part. In
    // join mode, 2 failed items and 1 unopened source give "NSF Files have been joined with
    // errors: 2 items failed, 1 NSF File could not be opened."
    for (POSITION pos = parts.GetHeadPosition(); pos;) {
        text += parts.GetNext(pos);
        text += pos ? L", " : L".";
    }
    return text;
}

CString ReportHeading(int mode)
{
    CString heading = L"Merge NSF Files status report at \"<<DT>>\"";
    if (mode == MERGE_MODE_JOIN)
        heading = L"Join NSF Files status report at \"<<DT>>\"";
    else if (mode == MERGE_MODE_CONTACTS)
        heading = L"Merge Contacts NSF Files status report at \"<<DT>>\"";
    // The placeholder is filled after the mode is chosen, so the headings share one time format.
    // It uses a 12-hour clock: 14:05 becomes 02:05 PM.
    heading.Replace(L"<<DT>>", CTime::GetCurrentTime().Format(L"%a %m/%d/%Y %I:%M %p"));
    return heading;
}

}  // namespace wizard

namespace {

const UINT kStatusMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE;

}  // namespace

IMPLEMENT_DYNAMIC(CDlgStatusPage, CDlgCustum)

BEGIN_MESSAGE_MAP(CDlgStatusPage, CDlgCustum)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_EXPORT_REPORT, &CDlgStatusPage::OnExportReport)
    ON_MESSAGE(WM_WIZ_PAGEACTIVATED, &CDlgStatusPage::StartMerge)
    ON_MESSAGE(WM_MERGE_FINISHED, &CDlgStatusPage::MergeFinished)
END_MESSAGE_MAP()

CDlgStatusPage::CDlgStatusPage(CVSMainSheet* pSheet)
    : CDlgCustum(IDD_STATUS_PAGE, pSheet), m_pMergeThread(nullptr), m_nRunState(MRS_RUN), m_pOptions(nullptr),
      m_bInitialized(FALSE), m_bMerging(false)
{
    // A page without a sheet is allowed; StartMerge then returns 1 before it makes a thread.
    if (m_pSheet)
        m_pSheet->SetMergeState(this);
}

CDlgStatusPage::~CDlgStatusPage()
{
    // OnDestroy normally leaves the pointer null, so this catches a thread still held at deletion.
    // The stop comes first, as otherwise the wait would last until the merge finished by itself.
    if (m_pMergeThread) {
        SetMergeRunState(MRS_STOP);
        ReleaseMergeThread();
    }
    // A page that replaced this one may have registered itself already.
    if (m_pSheet && m_pSheet->GetMergeState() == this)
        m_pSheet->SetMergeState(nullptr);
}

void CDlgStatusPage::DoDataExchange(CDataExchange* pDX)
{
    // DDX_Control attaches each member to its dialog control on the first exchange; before that
    // the labels and bars have no window.
    CDlgCustum::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CURRENT_FILE, m_SourceLabel);
    DDX_Control(pDX, IDC_TARGET_LABEL, m_TargetLabel);
    DDX_Control(pDX, IDC_TARGET_CAPTION, m_TargetCaption);
    DDX_Control(pDX, IDC_OVERALL_PROGRESS, m_OverallProgress);
    DDX_Control(pDX, IDC_FILE_PROGRESS, m_FileProgress);
}

BOOL CDlgStatusPage::OnInitDialog()
{
    CDlgCustum::OnInitDialog();
    SetBackgroundColor(RGB(255, 255, 255), TRUE);
    m_TargetCaption.SetFont(&g_globalData.m_fontBold, TRUE);
    m_TargetCaption.SetWindowText(L"Target NSF:");
    // Both bars count in percent, which is why 0 at the start and 100 at the end are their limits.
    m_OverallProgress.SetRange(0, 100);
    m_FileProgress.SetRange(0, 100);

    // These numbers apply only when the dialog has no frame control; otherwise the grid takes that
    // control's place.
    CRect rectGrid(7, 7, 351, 148);
    if (CWnd* pFrame = GetDlgItem(IDC_GRID_FRAME))
        rectGrid = wizard::RectInParent(*this, *pFrame);
    m_Grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rectGrid, this, GRID_ID);
    m_Grid.SetScrollBarsStyle(1);
    // Captions and widths are both indexed by column number, so a new column needs an entry at the
    // same position in each array.
    const wchar_t* captions[STATUS_COLUMN_COUNT] = {L"NSF Name",        L"Source Folder",  L"Target Folder",
                                                    L"Item Count",      L"Processed Items", L"Filtered Items",
                                                    L"Failed Items",    L"Status"};
    const int widths[STATUS_COLUMN_COUNT] = {0, 95, 95, 68, 90, 76, 73, 68};
    for (int i = 0; i < STATUS_COLUMN_COUNT; ++i)
        m_Grid.InsertColumn(i, captions[i], widths[i], -1, FALSE);
    m_Grid.SetReadOnly(TRUE);
    m_Grid.SetColumnLocked(STATUS_COL_NSF_NAME, TRUE);
    m_Grid.EnableColumnAutoSize(TRUE);
    m_Grid.EnableMarkSortedColumn(TRUE, FALSE);
    m_Grid.EnableHeader(TRUE, 5);  // columns move and sort
    // Rows are grouped by NSF name, so files stay apart although the name column itself has width
    // 0.
    m_Grid.InsertGroupColumn(0, STATUS_COL_NSF_NAME);
    // OnSize does nothing until this is set, because WM_SIZE can arrive before the grid and the
    // controls exist.
    m_bInitialized = TRUE;
    return TRUE;
}

// The state is kept twice: the page's copy decides the final text, and the thread's copy tells the
// running merge. Without a thread only the page's copy changes.
void CDlgStatusPage::SetMergeRunState(MergeRunState state)
{
    m_nRunState = state;
    if (m_pMergeThread)
        m_pMergeThread->SetRunState(state);
}

// Returns 1 when the sheet or the options are missing, otherwise 0, even when the thread could not
// be created and the user has been told.
LRESULT CDlgStatusPage::StartMerge(WPARAM, LPARAM)
{
    if (CWnd* pExport = GetDlgItem(IDC_EXPORT_REPORT))
        pExport->EnableWindow(FALSE);
    if (!m_pSheet)
        return 1;
    // One merge at a time: a second activation while one runs starts nothing.
    if (m_bMerging)
        return 0;
    m_Grid.RemoveAll();
    m_OverallProgress.SetPos(0);
    m_FileProgress.SetPos(0);
    m_SourceLabel.SetWindowText(L"");
    m_TargetLabel.SetWindowText(L"");
    // A stop left over from an earlier run would make MergeFinishedText report this one as
    // stopped.
    m_nRunState = MRS_RUN;
    m_pSheet->GetBackButton().EnableWindow(FALSE);
    m_pSheet->GetNextButton().EnableWindow(FALSE);
    // Cancel stays enabled because it serves as the Stop button during the merge; Back and Next
    // wait for EndMergeButtons.
    m_pSheet->GetCancelButton().EnableWindow(TRUE);
    // The options page's record replaces one given through SetOptionRecord; without that page the
    // earlier pointer is kept.
    if (CDlgOptionsPage* pOptionsPage = m_pSheet->GetOptionsPage())
        m_pOptions = pOptionsPage->GetOptionRecord();
    // Without options there is nothing to merge into.
    if (!m_pOptions) {
        EndMergeButtons();
        return 1;
    }

    // The thread starts suspended so that everything set below is in place before its code runs.
    // ResumeThread must therefore stay last.
    CThreadDunrake* pThread = static_cast<CThreadDunrake*>(
        AfxBeginThread(RUNTIME_CLASS(CThreadDunrake), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (!pThread) {
        // The error code is read first, since the window calls in EndMergeButtons could overwrite
        // it.
        const CString reason = afx::SystemErrorText(::GetLastError());
        EndMergeButtons();
        AfxMessageBox(L"The merge could not be started.\n" + reason, MB_OK | MB_ICONERROR);
        return 0;
    }
    // The page frees it once the merge has told its end.
    pThread->m_bAutoDelete = FALSE;
    // This runs on the page's thread while the new one is still suspended, so the merge object can
    // be filled before the merge reads it.
    pThread->CreateMergeDialog();
    CDlgMargeThread* pMerge = pThread->m_pMergeDialog;
    // The paths are copied into the merge's list, so rows changed later on the source page do not
    // affect this run.
    if (CDlgSourcePage* pSource = m_pSheet->GetSourcePage())
        pSource->GetSourceFiles(pMerge->m_sourcePaths);
    // The session and the options are passed by address, so the sheet and the options page must
    // outlive the merge.
    pMerge->m_pSessionContext = &m_pSheet->GetSessionContext();
    pMerge->m_pOptions = m_pOptions;
    // An empty path leaves the merge object's own template setting untouched.
    if (!m_strTemplatePath.IsEmpty())
        pMerge->m_strTemplatePath = m_strTemplatePath;
    pMerge->m_pOverallProgress = &m_OverallProgress;
    pMerge->m_pFileProgress = &m_FileProgress;
    pMerge->m_pSourceLabel = &m_SourceLabel;
    pMerge->m_pTargetLabel = &m_TargetLabel;
    pMerge->m_pStatusGrid = &m_Grid;
    pMerge->m_hStatusPage = GetSafeHwnd();
    // MergeFinished ignores a message that finds no thread pointer, so the pointer is stored
    // before the thread can run.
    m_pMergeThread = pThread;
    m_bMerging = true;
    m_pSheet->GetCancelButton().SetWindowText(L"Stop");
    pThread->ResumeThread();
    return 0;
}

MergeOutcome CDlgStatusPage::ReleaseMergeThread()
{
    CThreadDunrake* pThread = m_pMergeThread;
    if (!pThread)
        return MergeOutcome();
    // Released here only: the end message dispatched while waiting finds no
    // thread and leaves it alone.
    m_pMergeThread = nullptr;
    // The merge's last changes are synchronous calls to this thread: keep
    // dispatching while its thread ends. A message seen by a nested loop
    // wakes no wait, hence the short one.
    bool quit = false;
    int quitCode = 0;
    // The zero timeout only tests whether the thread has ended. The waiting is done at the end of
    // the loop, which wakes on input, on the thread's end or after 20 ms.
    while (::WaitForSingleObject(pThread->m_hThread, 0) != WAIT_OBJECT_0) {
        // A quit met while pumping is remembered, not acted on, so the wait still runs until the
        // thread has ended.
        if (engine::PumpWaitingMessages(quitCode))
            quit = true;
        ::MsgWaitForMultipleObjects(1, &pThread->m_hThread, FALSE, 20, QS_ALLINPUT);
    }
    // A quit asked for meanwhile is the program's once the wait is over.
    if (quit)
        ::PostQuitMessage(quitCode);
    // The outcome lives inside the thread object and has to be copied before the delete.
    const MergeOutcome outcome = pThread->m_outcome;
    m_bMerging = false;
    delete pThread;
    return outcome;
}

// Also called when StartMerge gives up before a thread exists, so it relies on no merge having
// run.
void CDlgStatusPage::EndMergeButtons()
{
    m_bMerging = false;
    if (m_pSheet) {
        m_pSheet->GetBackButton().EnableWindow(TRUE);
        m_pSheet->GetNextButton().EnableWindow(TRUE);
        m_pSheet->GetCancelButton().EnableWindow(TRUE);
        m_pSheet->GetCancelButton().SetWindowText(L"Cancel");
    }
    if (CWnd* pExport = GetDlgItem(IDC_EXPORT_REPORT))
        pExport->EnableWindow(TRUE);
}

LRESULT CDlgStatusPage::MergeFinished(WPARAM, LPARAM)
{
    // A merge this page no longer holds has nothing to tell.
    if (!m_pMergeThread)
        return 0;
    // The run has ended: a Stop answered while its thread is waited for
    // below came after it and does not make it a stopped one.
    const int runState = m_nRunState;
    const MergeOutcome outcome = ReleaseMergeThread();
    m_SourceLabel.SetWindowText(L"");
    // Both bars go to the end for every outcome, including a stopped run or a missing target.
    m_OverallProgress.SetPos(100);
    m_FileProgress.SetPos(100);
    EndMergeButtons();
    const int mode = m_pOptions ? m_pOptions->m_nMode : MERGE_MODE_MERGE;
    // The box's loop runs whatever is queued: a close of the wizard takes
    // the page with it.
    const CZaraAliveCheck alive(this);
    AfxMessageBox(wizard::MergeFinishedText(runState, mode, outcome), MB_OK);
    if (alive.IsGone())
        return 0;
    m_nRunState = MRS_RUN;
    return 0;
}

void CDlgStatusPage::OnDestroy()
{
    // Controls the merge writes into go with this window: the merge ends
    // first.
    if (m_pMergeThread) {
        SetMergeRunState(MRS_STOP);
        ReleaseMergeThread();
    }
    CDlgCustum::OnDestroy();
}

void CDlgStatusPage::OnExportReport()
{
    ReportExporter exporter;
    // The loop relies on consecutive column numbers from source folder to status.
    for (int column = STATUS_COL_SOURCE_FOLDER; column <= STATUS_COL_STATUS; ++column)
        exporter.columns.AddTail(column);
    CString target;
    // The target is read back from the label, which StartMerge blanks at the start of each run.
    m_TargetLabel.GetWindowText(target);
    exporter.subHeadings.AddTail(wizard::ReportTargetHeading(target));
    const int mode = m_pOptions ? m_pOptions->m_nMode : MERGE_MODE_MERGE;
    wizard::SaveReportCommand(this, &m_Grid, wizard::ReportHeading(mode), exporter);
}

void CDlgStatusPage::OnSize(UINT nType, int cx, int cy)
{
    if (!m_bInitialized)
        return;
    CDlgCustum::OnSize(nType, cx, cy);
    // Positions are read back from the windows on each call, so lefts, tops and heights stay and
    // only widths and the button's left change.
    auto rectOf = [this](CWnd& wnd) { return wizard::RectInParent(*this, wnd); };
    const CRect grid = rectOf(m_Grid);
    // The grid's left offset doubles as the right margin and the gap before the button. With cx
    // 500, margin 7 and a button 80 wide, the button starts at 413; a source label starting at 7
    // gets 413 - 7 - 7 = 399 and ends at 406.
    const int m = grid.left;
    const CRect target = rectOf(m_TargetLabel);
    m_TargetLabel.SetWindowPos(nullptr, target.left, target.top, cx - 2 * target.left, target.Height(), kStatusMoveFlags);
    m_Grid.SetWindowPos(nullptr, grid.left, grid.top, cx - 2 * grid.left, grid.Height(), kStatusMoveFlags);
    int exportLeft = cx - m;
    if (CWnd* pExport = GetDlgItem(IDC_EXPORT_REPORT)) {
        const CRect button = rectOf(*pExport);
        exportLeft = cx - m - button.Width();
        pExport->SetWindowPos(nullptr, exportLeft, button.top, button.Width(), button.Height(), kStatusMoveFlags);
    }
    const CRect source = rectOf(m_SourceLabel);
    m_SourceLabel.SetWindowPos(nullptr, source.left, source.top, exportLeft - m - source.left, source.Height(),
                               kStatusMoveFlags);
    for (CProgressCtrl* pBar : {&m_FileProgress, &m_OverallProgress}) {
        const CRect bar = rectOf(*pBar);
        pBar->SetWindowPos(nullptr, bar.left, bar.top, cx - 2 * bar.left, bar.Height(), kStatusMoveFlags);
    }
}
