#include "CDlgMargeThread.h"
#include "CZaraAliveCheck.h"

#include <exception>
#include <vector>

#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "CZaraReportCtrl.h"
#include "NotesItems.h"
#include "NotesText.h"
#include "OptionRecord.h"
#include "ProgramFolder.h"
#include "TargetPath.h"
#include "VariantText.h"
#include "ZaraGridMessages.h"
#include "ZaraMessageBox.h"

namespace {

const wchar_t kTemplateFileName[] = L"KavrelSample.nsf";
const wchar_t kMissingTemplateText[] = L"Can not find \"<>\". Please reinstall the software.";
const wchar_t kCannotOpenSourceText[] = L"Can not open NSF File.";
const wchar_t kCannotCreateFolderText[] = L"Can not create new NSF Folder.";
const wchar_t kCannotOpenTargetText[] = L"Can not open NSF File: \"<<>>\"";
const wchar_t kUnexpectedErrorText[] = L"Unexpected error.";
const wchar_t kStatusProcessing[] = L"Processing";
const wchar_t kStatusCompleted[] = L"Completed";
const wchar_t kStatusSkip[] = L"Skip";
const wchar_t kStatusStopped[] = L"Process stop by user.";
const char kMyContactsView[] = "My Contacts";
const char kContactsView[] = "($Contacts)";

// While a folder's documents are copied, changes are handed to the grid's
// thread after a document once the oldest has waited this long.
const ULONGLONG kHandOverInterval = 50;

// How long, in milliseconds, changes handed over may wait for the grid's
// thread before the work waits for it: a few frames, so that a showing or a
// painting there holds up no work, and the grid is never far behind.
const ULONGLONG kHandOverLag = 100;

bool MergePathExists(const CString& path) { return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

COleVariant CountValue(int count) { return COleVariant((long)count, VT_I4); }

CWinThread* AFXAPI BeginWorkerThread(AFX_THREADPROC pfnWorker, LPVOID pParam)
{
    return AfxBeginThread(pfnWorker, pParam);
}

// Closes what the manager has open and deletes it.
void CloseAndDeleteNsfManager(CNSFManager*& pManager)
{
    if (!pManager)
        return;
    pManager->CloseCurrentFolder();
    pManager->CloseDatabase();
    delete pManager;
    pManager = nullptr;
}

// The text of the exception being handled.
CString CurrentExceptionText()
{
    try {
        throw;
    } catch (LNSTATUS status) {
        CString text = engine::ErrorTextFromStatus(status);
        return text.IsEmpty() ? CString(kUnexpectedErrorText) : text;
    } catch (const char* text) {
        CString message = engine::ErrorTextFromString(text);
        return message.IsEmpty() ? CString(kUnexpectedErrorText) : message;
    } catch (CException* e) {
        wchar_t buffer[512] = {};
        CString message = e->GetErrorMessage(buffer, 512) && buffer[0] ? CString(buffer) : CString(kUnexpectedErrorText);
        e->Delete();
        return message;
    } catch (const std::exception& e) {
        return e.what() && *e.what() ? CString(e.what()) : CString(kUnexpectedErrorText);
    } catch (...) {
        return kUnexpectedErrorText;
    }
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgMargeThread, CDialog)

CWinThread*(AFXAPI* CDlgMargeThread::s_pfnBeginWorker)(AFX_THREADPROC, LPVOID) = &BeginWorkerThread;

BEGIN_MESSAGE_MAP(CDlgMargeThread, CDialog)
    ON_WM_WINDOWPOSCHANGING()
    ON_MESSAGE(WM_MERGE_FINISHED, &CDlgMargeThread::OnMergeFinished)
END_MESSAGE_MAP()

CDlgMargeThread::CDlgMargeThread()
    : CDialog(IDD), m_hStatusPage(nullptr), m_pOverallProgress(nullptr), m_pFileProgress(nullptr), m_pSourceLabel(nullptr),
      m_pTargetLabel(nullptr), m_pStatusGrid(nullptr), m_pSourceManager(nullptr), m_pTargetManager(nullptr),
      m_pSessionContext(nullptr), m_nRunState(MRS_RUN), m_pRunState(&m_nRunState), m_bRunning(1), m_usedJoinFolderNames(10),
      m_pOptions(nullptr), m_nFolderCount(0), m_nFoldersStarted(0), m_sourcePaths(10), m_hStatusGrid(nullptr),
      m_hOverallProgress(nullptr), m_hFileProgress(nullptr), m_hSourceLabel(nullptr), m_hTargetLabel(nullptr),
      m_pendingSince(0), m_bWindowCreated(FALSE), m_nRowsQueued(0), m_nFailedChanges(0)
{
    m_strProgramFolder = GetProgramFolder();
    m_strTemplatePath = m_strProgramFolder + L"\\" + kTemplateFileName;
}

CDlgMargeThread::~CDlgMargeThread()
{
    if (m_hStatusPage)
        ::PostMessageW(m_hStatusPage, WM_MERGE_FINISHED, 0, 0);
    // The worker has closed them; this only guards a run that never started.
    delete m_pTargetManager;
    delete m_pSourceManager;
}

BOOL CDlgMargeThread::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bWindowCreated = TRUE;
    m_rowColours.Reset();
    for (int column = STATUS_COL_NSF_NAME; column <= STATUS_COL_FAILED; ++column)
        m_rowColours.m_columns.AddTail(column);
    m_rowColours.m_nStatusColumn = STATUS_COL_STATUS;

    if (!MergePathExists(m_strTemplatePath)) {
        CString text = kMissingTemplateText;
        text.Replace(L"<>", m_strTemplatePath);
        DAROAfxMessageBox(text, 0);
    }
    if (!s_pfnBeginWorker(&engine::MergeWorker, this))
        FailStart(::GetLastError());
    return TRUE;
}

void CDlgMargeThread::FailStart(DWORD dwError)
{
    CString reason = afx::SystemErrorText(dwError);
    if (reason.IsEmpty())
        reason = kUnexpectedErrorText;
    try {
        TakeHandOver();
    } catch (...) {
    }
    RecordWorkerFailure(reason);
    try {
        FlushUi();
    } catch (...) {
    }
    PostMessage(WM_MERGE_FINISHED, 0, 0);
}

void CDlgMargeThread::OnOK() {}

void CDlgMargeThread::OnCancel() {}

void CDlgMargeThread::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CDialog::OnWindowPosChanging(lpwndpos);
    lpwndpos->flags &= ~SWP_SHOWWINDOW;
}

LRESULT CDlgMargeThread::OnMergeFinished(WPARAM, LPARAM)
{
    // The dialog ends in every case: the status page hears of the end only
    // from its destruction. A change that fails on the way is shown as any
    // other failure of the merge.
    try {
        if (m_currentStatusRow.IsSet())
            FinishStatusRow();
        m_currentStatusRow = StatusRowRef();
        FlushAllUi();
    } catch (...) {
        try {
            RecordWorkerFailure(CurrentExceptionText());
            FlushAllUi();
        } catch (...) {
        }
    }
    try {
        m_outcome.stopped = WaitWhilePaused() == MRS_STOP;
    } catch (...) {
        m_outcome.stopped = m_pRunState->load() == MRS_STOP;
    }
    m_outcome.otherFailures += m_nFailedChanges.exchange(0);
    CDialog::OnOK();
    return 0;
}

int CDlgMargeThread::WaitWhilePaused()
{
    int state = m_pRunState->load();
    if (state != MRS_PAUSE)
        return state;
    // What the work has done so far is shown before it waits.
    FlushUi();
    int counter = 0;
    bool quit = false;
    int quitCode = 0;
    do {
        if (++counter == 5) {
            counter = 0;
            if (engine::PumpWaitingMessages(quitCode))
                quit = true;
        } else {
            ::Sleep(10);
        }
        state = m_pRunState->load();
    } while (state == MRS_PAUSE);
    if (quit)
        ::PostQuitMessage(quitCode);
    return state;
}

void CDlgMargeThread::NewSourceManager()
{
    {
        MergePhaseTimer timer(m_pPhaseTimes, MergePhase::SourceClose);
        CloseAndDeleteNsfManager(m_pSourceManager);
    }
    m_pSourceManager = new CNSFManager(m_pSessionContext ? &m_pSessionContext->session : nullptr);
}

void CDlgMargeThread::NewTargetManager()
{
    CloseAndDeleteNsfManager(m_pTargetManager);
    m_pTargetManager = new CNSFManager(m_pSessionContext ? &m_pSessionContext->session : nullptr);
}

void CDlgMargeThread::CloseManagers()
{
    MergePhaseTimer timer(m_pPhaseTimes, MergePhase::TargetClose);
    CloseAndDeleteNsfManager(m_pTargetManager);
    CloseAndDeleteNsfManager(m_pSourceManager);
}

// ---- the grid's thread

void CDlgMargeThread::ApplyChanges(const std::vector<PendingChange>& changes)
{
    MergePhaseTimer timer(m_pPhaseTimes, MergePhase::GridChanges);
    // A change that fails takes none of the later ones with it: each row,
    // status and count after it still comes.
    for (const PendingChange& p : changes) {
        try {
            if (!p.counts.empty()) {
                // The documents' counts in turn, each cell painted as it is
                // written; one that fails takes none of the others with it.
                for (int column : p.counts) {
                    try {
                        AddOneToCount(LiveRow(p.row), column);
                    } catch (...) {
                        ShowChangeFailure(p, CurrentExceptionText());
                    }
                }
            } else {
                p.change();
            }
        } catch (...) {
            ShowChangeFailure(p, CurrentExceptionText());
        }
    }
}

void CDlgMargeThread::ShowChangeFailure(const PendingChange& change, const CString& text)
{
    ++m_nFailedChanges;
    try {
        if (!MarkRowFailedNow(change.row, text))
            AddRowNow(-1, FailureRow(change.source, text), false);
    } catch (...) {
        // Counted all the same; nothing may leave the grid's thread.
    }
}

bool CDlgMargeThread::MarkRowFailedNow(const StatusRowRef& ref, const CString& text)
{
    CZaraGridRow* row = LiveRow(ref);
    CZaraGridItem* status = row ? row->GetItem(STATUS_COL_STATUS) : nullptr;
    if (!status)
        return false;
    // A status that cannot be read as text is no longer the merge's own:
    // the failure goes on a row of its own.
    CString current;
    try {
        current = engine::VariantToString(status->GetValue());
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    current.Trim();
    current.MakeLower();
    if (current != L"processing")
        return false;
    status->SetValue(COleVariant(text), TRUE);
    // The repaint may have let the row go: the failure then shows on a row
    // of its own.
    if (!(row = LiveRow(ref)))
        return false;
    m_rowColours.ApplyStopped(row);
    if (!(row = LiveRow(ref)))
        return true;
    m_rowColours.RestoreStatusCell(row);
    return true;
}

void CDlgMargeThread::OnUiThread(const std::function<void()>& call, MergePhase phase)
{
    MergePhaseTimer timer(m_pPhaseTimes, phase);
    std::vector<PendingChange> before, after;
    for (PendingChange& p : m_pendingUi)
        (p.afterAnswer ? after : before).push_back(std::move(p));
    m_pendingUi.clear();
    std::function<void()> afterAnswer;
    if (!after.empty())
        afterAnswer = [this, after = std::move(after)] { ApplyChanges(after); };
    m_ui.Run(
        [&] {
            ApplyChanges(before);
            call();
        },
        std::move(afterAnswer));
}

void CDlgMargeThread::QueueUi(std::function<void()> change, bool afterAnswer, const StatusRowRef& row)
{
    if (m_pendingUi.empty())
        m_pendingSince = ::GetTickCount64();
    m_pendingUi.push_back({std::move(change), afterAnswer, row, m_strCurrentSourcePath});
}

void CDlgMargeThread::FlushUiIfDue()
{
    if (!m_pendingUi.empty() && ::GetTickCount64() - m_pendingSince >= kHandOverInterval)
        FlushUi();
}

void CDlgMargeThread::FlushUi()
{
    if (m_pendingUi.empty())
        return;
    // Nothing here needs an answer: the grid's thread goes through the
    // changes, in order, while the work goes on (and before any later call).
    // When that thread leaves them waiting too long, the work waits until
    // it has taken them: the grid is never far behind the work.
    if (m_ui.PostedWaitingFor() >= kHandOverLag) {
        for (PendingChange& p : m_pendingUi)
            p.afterAnswer = true;
        OnUiThread([] {});
        return;
    }
    MergePhaseTimer timer(m_pPhaseTimes, MergePhase::UiUpdate);
    std::vector<PendingChange> changes;
    changes.swap(m_pendingUi);
    m_ui.Post([this, changes = std::move(changes)] { ApplyChanges(changes); });
}

void CDlgMargeThread::FlushAllUi(const std::function<void()>& last)
{
    // A call that waits, even with nothing queued: it comes after every
    // change handed over before.
    for (PendingChange& p : m_pendingUi)
        p.afterAnswer = false;
    OnUiThread(last ? last : [] {});
}

CZaraReportCtrl* CDlgMargeThread::LiveGrid() const
{
    if (!m_pStatusGrid || !m_hStatusGrid || !::IsWindow(m_hStatusGrid))
        return nullptr;
    // A freed grid whose handle was handed to a new window is not ours.
    if (CWnd::FromHandlePermanent(m_hStatusGrid) != static_cast<CWnd*>(m_pStatusGrid))
        return nullptr;
    return m_pStatusGrid;
}

CZaraGridRow* CDlgMargeThread::LiveRow(const StatusRowRef& ref) const
{
    CZaraReportCtrl* grid = LiveGrid();
    if (!grid || ref.serial < 0 || ref.serial >= (int)m_addedRows.size())
        return nullptr;
    CZaraGridRow* row = m_addedRows[size_t(ref.serial)];
    // The wizard may have emptied the grid: ask whether it still holds it.
    return row && grid->IsRowInGrid(row) ? row : nullptr;
}

void CDlgMargeThread::TakeHandOver()
{
    OnUiThread([this] {
        m_hStatusGrid = m_pStatusGrid ? m_pStatusGrid->GetSafeHwnd() : nullptr;
        m_hOverallProgress = m_pOverallProgress ? m_pOverallProgress->GetSafeHwnd() : nullptr;
        m_hFileProgress = m_pFileProgress ? m_pFileProgress->GetSafeHwnd() : nullptr;
        m_hSourceLabel = m_pSourceLabel ? m_pSourceLabel->GetSafeHwnd() : nullptr;
        m_hTargetLabel = m_pTargetLabel ? m_pTargetLabel->GetSafeHwnd() : nullptr;
        if (m_pOptions) {
            m_options.targetFolder = m_pOptions->m_strTargetFolder;
            m_options.fileName = m_pOptions->m_strFileName;
            m_options.excludeDeleted = m_pOptions->m_nExcludeDeleted;
            m_options.excludeAllDocuments = m_pOptions->m_nExcludeAllDocuments;
            m_options.mode = m_pOptions->m_nMode;
        }
    });
}

CDlgMargeThread::RowValues CDlgMargeThread::FailureRow(const CString& path, const CString& status)
{
    RowValues values;
    values.cells[STATUS_COL_NSF_NAME] = COleVariant(path);
    values.cells[STATUS_COL_SOURCE_FOLDER] = COleVariant(CString());
    values.cells[STATUS_COL_TARGET_FOLDER] = COleVariant(CString());
    for (int column = STATUS_COL_ITEM_COUNT; column <= STATUS_COL_FAILED; ++column)
        values.cells[column] = CountValue(0);
    values.cells[STATUS_COL_STATUS] = COleVariant(status);
    return values;
}

StatusRowRef CDlgMargeThread::AddStatusRow(const RowValues& values, bool processing)
{
    StatusRowRef ref;
    ref.serial = m_nRowsQueued++;
    const int serial = ref.serial;
    QueueUi([this, serial, values, processing] { AddRowNow(serial, values, processing); }, false, ref);
    return ref;
}

void CDlgMargeThread::AddRowNow(int serial, const RowValues& values, bool processing)
{
    MergePhaseTimer timer(m_pPhaseTimes, MergePhase::RowAdd);
    if (serial >= 0 && m_addedRows.size() <= size_t(serial))
        m_addedRows.resize(size_t(serial) + 1, nullptr);
    CZaraReportCtrl* grid = LiveGrid();
    if (!grid)
        return;
    CZaraGridRow* row = grid->CreateRow(grid->GetColumnCount());
    if (!row)
        return;
    for (int column = 0; column < STATUS_COLUMN_COUNT; ++column) {
        if (values.cells[column].vt == VT_EMPTY)
            continue;
        if (CZaraGridItem* item = row->GetItem(column))
            item->SetValue(values.cells[column], TRUE);
    }
    // A row the grid refuses stays the caller's.
    if (grid->AddRow(row, FALSE) < 0) {
        delete row;
        return;
    }
    if (serial >= 0)
        m_addedRows[size_t(serial)] = row;
    // Laid out at once, and a folder row scrolled to with its group opened.
    ::SendMessageW(m_hStatusGrid, ZARA_GRID_ADJUST_LAYOUT, 0, 0);
    if (LiveGrid() != grid || !grid->IsRowInGrid(row))
        return;
    if (processing) {
        // Scrolling and each colour repaint at once; a grid whose drawing
        // removes the row takes it from the merge too.
        grid->EnsureVisible(row, TRUE);
        if (LiveGrid() != grid || !grid->IsRowInGrid(row))
            return;
        m_rowColours.ApplyProcessing(row);
        if (LiveGrid() != grid || !grid->IsRowInGrid(row))
            return;
        if (m_onFolderRowAdded)
            m_onFolderRowAdded(row);
    }
}

void CDlgMargeThread::ShowCounts(int column)
{
    const StatusRowRef shown = m_currentStatusRow;
    if (shown.IsSet()) {
        // After every document; the documents of a row in a row share one change.
        if (m_pendingUi.empty() || m_pendingUi.back().counts.empty() ||
            m_pendingUi.back().row.serial != shown.serial)
            QueueUi(nullptr, false, shown);
        PendingChange& change = m_pendingUi.back();
        change.row = shown;
        change.counts.push_back(column);
    }
    FlushUiIfDue();
}

void CDlgMargeThread::AddOneToCount(CZaraGridRow* row, int column)
{
    CZaraGridItem* item = row ? row->GetItem(column) : nullptr;
    if (!item)
        return;
    // What the cell holds now counts, whoever wrote it last.
    const int count = engine::VariantToInt(item->GetValue());
    // A cell takes a value of its own type only: a count that came as
    // another type is written over as a number.
    if (item->GetValue().vt != VT_I4)
        item->EmptyValue(FALSE);
    // The repaint may let the row go: the hook then hears nothing of it.
    const CZaraAliveCheck rowStands(row->GetLifeline());
    item->SetValue(CountValue(count + 1), TRUE);
    if (rowStands.IsGone())
        return;
    if (m_onCountsWritten)
        m_onCountsWritten(row);
}

// The current folder row gets its final status at once (empty or skipped folder).
void CDlgMargeThread::EndRowNow(const CString& status, bool completed)
{
    const StatusRowRef ref = m_currentStatusRow;
    QueueUi([this, ref, status, completed] { EndRowOnGridThread(ref, status, completed); }, false, ref);
    m_currentStatusRow = StatusRowRef();
}

void CDlgMargeThread::EndRowOnGridThread(const StatusRowRef& ref, const CString& text, bool completed)
{
    CZaraGridRow* row = LiveRow(ref);
    if (!row)
        return;
    if (CZaraGridItem* status = row->GetItem(STATUS_COL_STATUS)) {
        status->SetValue(COleVariant(text), TRUE);
        // The repaint may have let the row go.
        if (!(row = LiveRow(ref)))
            return;
    }
    if (completed)
        m_rowColours.ApplyCompleted(row);
    else
        m_rowColours.ApplyStopped(row);
    // So may the colours' repaints.
    if (!(row = LiveRow(ref)))
        return;
    if (m_onRowColoured) {
        m_onRowColoured(row);
        // The hook may have taken the row away.
        if (!(row = LiveRow(ref)))
            return;
    }
    m_rowColours.RestoreStatusCell(row);
}

// The bars and labels are set at once, waiting until their thread has
// taken the step; a control already gone takes nothing.
void CDlgMargeThread::SetProgress(HWND hProgress, int position)
{
    if (hProgress) {
        MergePhaseTimer timer(m_pPhaseTimes, MergePhase::UiUpdate);
        ::SendMessageW(hProgress, PBM_SETPOS, (WPARAM)position, 0);
    }
}

void CDlgMargeThread::SetLabel(HWND hLabel, const CString& text)
{
    if (hLabel) {
        MergePhaseTimer timer(m_pPhaseTimes, MergePhase::UiUpdate);
        ::SetWindowTextW(hLabel, text);
    }
}

// ---- the merge

void CDlgMargeThread::MergeAllFiles()
{
    CString errorText;
    TakeHandOver();
    SetProgress(m_hOverallProgress, 0);
    if (!m_sourcePaths.IsEmpty()) {
        m_strCurrentSourcePath = m_sourcePaths.GetHead();
        if (PrepareTarget(m_strCurrentSourcePath, errorText)) {
            const int total = (int)m_sourcePaths.GetCount();
            int done = 0;
            for (POSITION pos = m_sourcePaths.GetHeadPosition(); pos;) {
                CString path = m_sourcePaths.GetNext(pos);
                if (WaitWhilePaused() != MRS_RUN)
                    break;
                m_strCurrentSourcePath = path;
                SetLabel(m_hSourceLabel, path);
                FinishStatusRow();
                RowValues source;
                source.cells[STATUS_COL_NSF_NAME] = COleVariant(path);
                AddStatusRow(source, false);
                m_currentStatusRow = StatusRowRef();   // a source row is never finished
                MergeOneFile(path, errorText);
                done += 100;
                SetProgress(m_hOverallProgress, done / total);
            }
        }
    }
    // The last steps show while the databases are closed.
    FlushUi();
    CloseManagers();
    FlushAllUi();
}

void CDlgMargeThread::MergeOneFile(CString path, CString& errorText)
{
    SetProgress(m_hFileProgress, 0);
    // The source's label, row and bars, and the end of the source before it,
    // show while its database is opened and its folders listed (nothing is
    // queued between the two).
    FlushUi();
    NewSourceManager();

    const LONGLONG openStart = PhaseStart();
    const BOOL opened = m_pSourceManager->OpenDatabase(path, errorText);
    AddPhase(MergePhase::SourceOpen, openStart);
    // A source the library could not open shows in the grid as its source
    // row alone; the message at the end counts it.
    if (!m_pSourceManager->IsDatabaseOpen())
        ++m_outcome.sourcesNotOpened;
    if (!opened) {
        if (errorText.IsEmpty())
            errorText = kCannotOpenSourceText;
        return;
    }

    if (m_options.mode == MERGE_MODE_JOIN) {
        m_strJoinFolderName = UniqueJoinFolderName(path);
        if (!m_pTargetManager->OpenOrCreateFolder(m_strJoinFolderName, errorText)) {
            if (errorText.IsEmpty())
                errorText = kCannotCreateFolderText;
            ++m_outcome.otherFailures;
            FinishStatusRow();
            m_currentStatusRow = AddStatusRow(FailureRow(m_strCurrentSourcePath, errorText), false);
            return;
        }
    }

    m_nFolderCount = 0;
    m_nFoldersStarted = 0;
    LNDatabase& database = m_pSourceManager->GetDatabase();

    if (m_options.mode == MERGE_MODE_CONTACTS) {
        LNViewFolder view;
        if (!engine::RunGuarded(errorText, [&] { database.GetViewFolder(LNString(kMyContactsView), &view); }) &&
            !engine::RunGuarded(errorText, [&] { database.GetViewFolder(LNString(kContactsView), &view); }))
            return;
        engine::RunGuarded(errorText, [&] { view.Open(0); });
        CopyFolder(view, errorText);
        FlushUi();   // the view's end shows before the view and the target are closed
        engine::RunGuarded(errorText, [&] { view.Close(); });
        return;
    }

    LNViewFolderArray folders;
    const LONGLONG listStart = PhaseStart();
    engine::RunGuarded(errorText, [&] { database.GetFolders(&folders, TRUE); });
    engine::RunGuarded(errorText, [&] { m_nFolderCount = folders.GetCount(); });
    AddPhase(MergePhase::SourceOpen, listStart);
    for (int i = 0; i < m_nFolderCount; ++i) {
        if (WaitWhilePaused() != MRS_RUN)
            break;
        ++m_nFoldersStarted;
        LNViewFolder folder = folders[i];
        if (!folder.IsNull()) {
            const LONGLONG openStart = PhaseStart();
            engine::RunGuarded(errorText, [&] { folder.Open(0); });
            AddPhase(MergePhase::FolderOpen, openStart);
            CopyFolder(folder, errorText);
        }
        SetProgress(m_hFileProgress, m_nFoldersStarted * 100 / m_nFolderCount);
        // The folder's end shows before it is closed and the next one opened
        // and copied.
        FlushUi();
        if (!folder.IsNull()) {
            const LONGLONG closeStart = PhaseStart();
            engine::RunGuarded(errorText, [&] { folder.Close(); });
            AddPhase(MergePhase::FolderClose, closeStart);
        }
    }
}

CString CDlgMargeThread::UniqueJoinFolderName(CString path)
{
    path.Trim();
    const int slash = path.ReverseFind(L'\\');
    const CString name = slash > 0 ? path.Mid(slash + 1) : path;
    CString candidate = name;
    for (int n = 1; IsJoinFolderNameUsed(candidate); ++n)
        candidate.Format(L"%s(%d)", static_cast<LPCWSTR>(name), n);
    m_strJoinFolderName = candidate;
    m_usedJoinFolderNames.AddTail(candidate);
    return candidate;
}

BOOL CDlgMargeThread::IsJoinFolderNameUsed(CString name)
{
    name.Trim();
    name.MakeLower();
    BOOL used = FALSE;
    for (POSITION pos = m_usedJoinFolderNames.GetHeadPosition(); pos;) {
        CString entry = m_usedJoinFolderNames.GetNext(pos);
        entry.Trim();
        entry.MakeLower();
        if (entry == name)
            used = TRUE;
    }
    return used;
}

bool CDlgMargeThread::IsSkippedFolder(const CString& name) const
{
    if (name == L"($All)")
        return m_options.excludeAllDocuments == 1;
    if (name == L"($Trash)" || name == L"($JunkMail)")
        return m_options.excludeDeleted == 1;
    return false;
}

void CDlgMargeThread::CopyFolder(LNViewFolder& folder, CString& errorText)
{
    if (folder.IsNull())
        return;
    const LONGLONG saveStart = PhaseStart();
    m_pTargetManager->SaveCurrentFolder();
    AddPhase(MergePhase::FolderClose, saveStart);

    const LONGLONG openStart = PhaseStart();
    CString targetFolderName;
    BOOL found = FALSE;
    if (m_options.mode == MERGE_MODE_JOIN) {
        CString name = engine::GetFolderName(folder);
        name.Remove(L'(');
        name.Remove(L')');
        targetFolderName = m_strJoinFolderName + L"\\" + name;
        found = m_pTargetManager->OpenOrCreateFolder(targetFolderName, errorText);
    } else {
        found = m_pTargetManager->OpenMatchingFolder(folder, errorText);
    }
    if (!found)
        return;

    int count = 0;
    engine::RunGuarded(errorText, [&] { count = folder.GetEntryCount(); });
    const CString folderName = engine::GetFolderName(folder);
    AddPhase(MergePhase::FolderOpen, openStart);

    FinishStatusRow();
    RowValues values;
    values.cells[STATUS_COL_NSF_NAME] = COleVariant(m_strCurrentSourcePath);
    values.cells[STATUS_COL_SOURCE_FOLDER] = COleVariant(folderName);
    values.cells[STATUS_COL_TARGET_FOLDER] = COleVariant(targetFolderName);
    values.cells[STATUS_COL_ITEM_COUNT] = CountValue(count);
    values.cells[STATUS_COL_PROCESSED] = CountValue(0);
    values.cells[STATUS_COL_FILTERED] = CountValue(0);
    values.cells[STATUS_COL_FAILED] = CountValue(0);
    values.cells[STATUS_COL_STATUS] = COleVariant(kStatusProcessing);
    m_currentStatusRow = AddStatusRow(values, true);
    // A folder with documents to copy shows as processing before its first
    // copy; an empty or skipped one ends at once and shows with its end.
    if (count >= 1 && !IsSkippedFolder(folderName))
        FlushUi();
    if (m_onFolderStarted)
        m_onFolderStarted(folderName);

    if (count < 1) {
        EndRowNow(kStatusCompleted, true);
        return;
    }
    if (IsSkippedFolder(folderName)) {
        EndRowNow(kStatusSkip, false);
        return;
    }

    // A view shows documents by its own selection and takes no additions:
    // into a view the saved copy is all there is to do, and it counts as
    // copied.
    bool targetIsView = false;
    CString dropped;
    engine::RunGuarded(dropped, [&] { targetIsView = m_pTargetManager->GetCurrentFolder().IsView(); });

    const LONGLONG copyStart = PhaseStart();
    const LONGLONG uiBefore = m_pPhaseTimes ? m_pPhaseTimes->ticks[int(MergePhase::UiUpdate)] : 0;
    LNVFEntry entry;
    engine::RunGuarded(errorText, [&] { folder.Goto(LNVFNAVIGATE_FIRST, &entry); });
    for (int i = 1; i <= count; ++i) {
        if (WaitWhilePaused() != MRS_RUN)
            break;
        if (entry.IsNull()) {
            folder.Goto(LNVFNAVIGATE_NEXT, &entry);
            continue;
        }
        LNDocument document;
        engine::RunGuarded(errorText, [&] { entry.GetDocument(&document); });
        engine::RunGuarded(errorText, [&] { document.Open(0); });
        bool copied = false;
        if (m_options.mode == MERGE_MODE_CONTACTS) {
            // A document that is no contact is not copied and counts as a
            // failed item, as does one whose form cannot be read; the rest of
            // the run still goes on.
            BOOL contact = FALSE;
            copied = !document.IsNull() &&
                     engine::RunGuarded(errorText, [&] { contact = engine::IsContactDocument(document); }) && contact &&
                     m_pTargetManager->CopyDocument(document, errorText);
        } else {
            copied = targetIsView ? m_pTargetManager->CopyDocument(document, errorText)
                                  : m_pTargetManager->CopyDocumentToFolder(document, errorText);
        }
        if (!copied)
            CountFailedItem();
        ShowCounts(copied ? STATUS_COL_PROCESSED : STATUS_COL_FAILED);
        if (!document.IsNull())
            engine::RunGuarded(errorText, [&] { document.Close(); });
        folder.Goto(LNVFNAVIGATE_NEXT, &entry);
    }
    if (m_pPhaseTimes)   // the calls to the grid's thread meanwhile are counted as such
        AddPhase(MergePhase::Copy, copyStart + (m_pPhaseTimes->ticks[int(MergePhase::UiUpdate)] - uiBefore));
    const LONGLONG saveEnd = PhaseStart();
    m_pTargetManager->SaveCurrentFolder();
    AddPhase(MergePhase::FolderClose, saveEnd);
    FinishStatusRow();
}

void CDlgMargeThread::FinishStatusRow()
{
    if (!m_currentStatusRow.IsSet())
        return;
    const StatusRowRef ref = m_currentStatusRow;
    const bool stopped = m_pRunState->load() == MRS_STOP;
    QueueUi([this, ref, stopped] {
        CZaraGridRow* row = LiveRow(ref);
        CZaraGridItem* status = row ? row->GetItem(STATUS_COL_STATUS) : nullptr;
        if (!status)
            return;
        CString text = engine::VariantToString(status->GetValue());
        text.Trim();
        text.MakeLower();
        if (text != L"processing")
            return;
        if (m_onRowFinishing)
            m_onRowFinishing(row);
        // EndRowOnGridThread looks the row up again: the hook may have taken it away.
        EndRowOnGridThread(ref, stopped ? kStatusStopped : kStatusCompleted, !stopped);
    }, false, ref);
    // The change keeps the row: should it fail, the row shows the failure.
    m_currentStatusRow = StatusRowRef();
}

BOOL CDlgMargeThread::PrepareTarget(CString firstSourcePath, CString& errorText)
{
    MergePhaseTimer timer(m_pPhaseTimes, MergePhase::PrepareTarget);
    if (firstSourcePath.IsEmpty())
        return FALSE;
    if (!MergePathExists(m_strTemplatePath)) {
        m_outcome.targetError = kMissingTemplateText;
        m_outcome.targetError.Replace(L"<>", m_strTemplatePath);
        return FALSE;
    }
    NewSourceManager();
    m_pSourceManager->OpenDatabase(m_strTemplatePath, errorText);
    CString name = engine::NormalizeTargetFileName(m_options.fileName);
    m_strTargetPath = engine::MakeTargetPath(m_options.targetFolder, name, m_strProgramFolder);
    SetLabel(m_hTargetLabel, m_strTargetPath);
    // The target's path shows while the target is made, often the longest
    // call of a run.
    FlushUi();
    NewTargetManager();
    if (m_pTargetManager->CreateDatabaseFromTemplate(m_pSourceManager->GetDatabase(), m_strTargetPath, errorText)) {
        // A copy the library did not make shows in the grid only as the
        // folders that cannot be had; the message at the end tells it.
        m_outcome.targetCreated = m_pTargetManager->IsDatabaseOpen() != FALSE;
        return TRUE;
    }
    errorText = kCannotOpenTargetText;
    errorText.Replace(L"<<>>", m_strTargetPath);
    m_outcome.targetError = errorText;
    if (m_currentStatusRow.IsSet())
        FinishStatusRow();
    AddStatusRow(FailureRow(CString(), errorText), false);
    m_currentStatusRow = StatusRowRef();
    return FALSE;
}

void CDlgMargeThread::RecordWorkerFailure(const CString& text)
{
    ++m_outcome.otherFailures;
    try {
        const StatusRowRef ref = m_currentStatusRow;
        bool shown = false;
        OnUiThread([&] { shown = MarkRowFailedNow(ref, text); });
        m_currentStatusRow = StatusRowRef();
        if (!shown)
            AddStatusRow(FailureRow(m_strCurrentSourcePath, text), false);
    } catch (...) {
        m_currentStatusRow = StatusRowRef();
    }
    try {
        CloseManagers();
    } catch (...) {
    }
}

namespace engine {

UINT AFX_CDECL MergeWorker(LPVOID dialog)
{
    if (!dialog)
        return 1;
    CDlgMargeThread* merge = static_cast<CDlgMargeThread*>(dialog);
    const HWND hDialog = merge->GetSafeHwnd();
    if (merge->m_pPhaseTimes)
        merge->m_pPhaseTimes->workerStart = MergePhaseTimes::Now();
    {
        LNNotesSession threadSession;
        try {
            threadSession.InitThread();
        } catch (...) {
        }
        LNSetThrowAllErrorsGlobal(TRUE);
        // Nothing may end the process or leave the dialog waiting: every
        // error that escapes the merge is shown and the run ends normally.
        // The merge ends by waiting for the grid to take everything; a
        // failure's row is waited for here.
        try {
            merge->MergeAllFiles();
        } catch (...) {
            merge->RecordWorkerFailure(CurrentExceptionText());
            try {
                merge->FlushAllUi();
            } catch (...) {
            }
        }
        // Throwing off and the thread unregistered before the dialog hears of
        // the end, so that a merge started right after it is not switched off.
        LNSetThrowAllErrorsGlobal(FALSE);
        try {
            threadSession.TermThread();
        } catch (...) {
        }
    }
    if (merge->m_pPhaseTimes)
        merge->m_pPhaseTimes->workerEnd = MergePhaseTimes::Now();
    ::PostMessageW(hDialog, WM_MERGE_FINISHED, 0, 0);
    return 0;
}

bool PumpWaitingMessages(int& quitCode)
{
    bool quit = false;
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit = true;
            quitCode = (int)msg.wParam;
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return quit;
}

}  // namespace engine
