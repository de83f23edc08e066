#pragma once
// The hidden modal dialog of one merge. It holds the whole state of the
// merge, starts the worker thread that does the Notes work, and ends when
// the worker is done; its destruction tells the status page.
//
// Every change to the status page's grid is made on the thread that owns
// it (the thread that constructed the dialog), in the order the work makes
// them, and only while the window still exists: the merge never touches a
// grid the wizard may already have freed. The changes, new rows among them,
// wait in a queue: a call between threads costs far more than adding a row.
// The work hands the queue over without waiting itself before it opens the
// template and each source, when a folder with documents has its row, at
// each folder's end before the folder is closed, after a document once the
// oldest change has waited 50 ms, before the databases are closed at the
// end, and whenever it waits; and at its end in a call that waits for them.
// A change that fails is shown on its row (or a row of its own); the others,
// and the work, still go on. The progress bars and the labels are set with
// messages sent to their thread: each step waits until it is taken.

#include <afxwin.h>
#include <afxcmn.h>
#include <afxdisp.h>

#include <atomic>
#include <functional>
#include <vector>

#include "CNSFManager.h"
#include "MergeDefs.h"
#include "MergeEngineResource.h"
#include "MergeOutcome.h"
#include "MergePhaseTimes.h"
#include "RowStateColours.h"
#include "SessionContext.h"
#include "UiThreadInvoker.h"

class CZaraReportCtrl;
class CZaraGridItem;
class CZaraGridRow;
struct OptionRecord;

// A status grid row as the merge knows it: its number among the rows the
// run added, which the grid's thread turns into the row object once the
// grid has been found to still hold it (the row may not exist yet when the
// work goes on).
struct StatusRowRef {
    int serial = -1;
    bool IsSet() const { return serial >= 0; }
};

// What the merge reads of the options, copied once at the start of a run.
struct MergeOptions {
    CString targetFolder;
    CString fileName;
    int excludeDeleted = 0;
    int excludeAllDocuments = 0;
    int mode = MERGE_MODE_JOIN;
};

class CDlgMargeThread : public CDialog {
    DECLARE_DYNAMIC(CDlgMargeThread)
public:
    enum { IDD = IDD_MERGE_THREAD };

    // On the thread that owns the status page's windows.
    CDlgMargeThread();
    ~CDlgMargeThread() override;

    BOOL OnInitDialog() override;
    // Enter and Escape never end the merge.
    void OnOK() override;
    void OnCancel() override;

    // The run state once it is not MRS_PAUSE; pumps this thread's messages
    // about every 40 ms while waiting.
    int WaitWhilePaused();
    int GetRunState() const { return m_pRunState->load(); }
    // Touches the run state only while the running flag reads 1.
    void SetRunState(int state)
    {
        if (m_bRunning == 1)
            m_pRunState->store(state);
    }

    void NewSourceManager();
    void NewTargetManager();

    // The work of the worker thread.
    void MergeAllFiles();
    void MergeOneFile(CString path, CString& errorText);
    CString UniqueJoinFolderName(CString path);
    BOOL IsJoinFolderNameUsed(CString name);
    void CopyFolder(LNViewFolder& folder, CString& errorText);
    void FinishStatusRow();
    BOOL PrepareTarget(CString firstSourcePath, CString& errorText);
    // An error that escaped the merge: shown on the current row (or a row of
    // its own), the managers closed. Never throws.
    void RecordWorkerFailure(const CString& text);
    // Hands the changes waiting for the grid's thread over without waiting:
    // the work goes on while that thread applies them.
    void FlushUi();
    // The last flush of a run: every change is on screen before the worker
    // reads the run state one last time (a pause the changes cause holds it);
    // last, when given, runs on the grid's thread after them, in the same call.
    void FlushAllUi(const std::function<void()>& last = nullptr);

    // TRUE once the dialog's window existed; DoModal failed otherwise.
    BOOL WasShownModally() const { return m_bWindowCreated; }

    // Starts the worker thread (AfxBeginThread); null with the thread's last
    // error set when it cannot. Tests replace it.
    static CWinThread*(AFXAPI* s_pfnBeginWorker)(AFX_THREADPROC pfnWorker, LPVOID pParam);
    // Called on the grid's thread when a folder row has just been added (the
    // work may be further on); set before the run starts. The benchmark
    // watches the rows through it.
    std::function<void(CZaraGridRow*)> m_onFolderRowAdded;
    // Called on the worker thread when a folder's row has been made, before
    // its documents are copied; set before the run starts. Tests step in
    // there.
    std::function<void(const CString& folderName)> m_onFolderStarted;
    // Called on the grid's thread each time a folder row's counts have been
    // written to it; set before the run starts. Tests read the cells there.
    std::function<void(CZaraGridRow*)> m_onCountsWritten;
    // Called on the grid's thread when a folder row still processing is
    // about to be finished at its folder's end; set before the run starts.
    // Tests make that change fail there.
    std::function<void(CZaraGridRow*)> m_onRowFinishing;
    // Called on the grid's thread when a folder row's status cell has just
    // taken its end colours, before the other cells and the text follow;
    // set before the run starts. Tests make that change fail there.
    std::function<void(CZaraGridRow*)> m_onRowColoured;
    // Filled with where the run's time goes when set before it starts (the
    // benchmark's; not owned).
    MergePhaseTimes* m_pPhaseTimes = nullptr;

    // ---- state of the merge
    RowStateColours m_rowColours;          // used on the grid's thread only
    CString m_strTemplatePath;
    CString m_strProgramFolder;            // relative target folders go below it
    HWND m_hStatusPage;                    // hand-over
    CProgressCtrl* m_pOverallProgress;     // hand-over, control 1020
    CProgressCtrl* m_pFileProgress;        // hand-over, control 1021
    CStatic* m_pSourceLabel;               // hand-over, control 1024
    CStatic* m_pTargetLabel;               // hand-over, control 1055
    CZaraReportCtrl* m_pStatusGrid;        // hand-over
    CNSFManager* m_pSourceManager;         // owned
    CNSFManager* m_pTargetManager;         // owned
    SessionContext* m_pSessionContext;     // hand-over
    StatusRowRef m_currentStatusRow;
    std::atomic<int> m_nRunState;
    // The run state the merge reads: its own, or one that outlives the
    // dialog (the thread's), so that Stop never needs the dialog.
    std::atomic<int>* m_pRunState;
    MergeOutcome m_outcome;
    BYTE m_bRunning;                       // 1 for the life of the dialog; SetRunState reads it
    CString m_strCurrentSourcePath;
    CString m_strJoinFolderName;
    CStringList m_usedJoinFolderNames;
    OptionRecord* m_pOptions;              // hand-over
    int m_nFolderCount;
    int m_nFoldersStarted;
    CStringList m_sourcePaths;             // hand-over
    CString m_strTargetPath;

protected:
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnMergeFinished(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Cells of a new row; VT_EMPTY cells stay empty.
    struct RowValues {
        COleVariant cells[STATUS_COLUMN_COUNT];
    };
    static RowValues FailureRow(const CString& path, const CString& status);

    // Runs on the grid's thread.
    CZaraReportCtrl* LiveGrid() const;
    CZaraGridRow* LiveRow(const StatusRowRef& ref) const;
    // A change waiting for the grid's thread, with the status row it is about
    // (if any) and the source being merged when it was queued: a change that
    // fails is shown there.
    // The counts of a row written after each document have no call of
    // their own: a change holds, for each of a run of documents in order,
    // the column of the count it adds one to (row: the row).
    struct PendingChange {
        std::function<void()> change;
        bool afterAnswer;
        StatusRowRef row;
        CString source;
        std::vector<int> counts;
    };

    // Runs call on the grid's thread and waits for it, after every change of
    // the grid still waiting there; changes of the bars and labels follow it
    // there once the worker is let go. Changes that need no answer are queued
    // and go in order with the next call or hand-over (FlushUi): each call
    // between threads is costly.
    void OnUiThread(const std::function<void()>& call, MergePhase phase = MergePhase::UiUpdate);
    // afterAnswer: a change which may wait until the
    // call has let the worker go (the grid's changes keep their place). row:
    // the status row the change is about.
    void QueueUi(std::function<void()> change, bool afterAnswer = false, const StatusRowRef& row = StatusRowRef());
    // On the grid's thread: applies a hand-over's changes in order; one that
    // throws is shown (ShowChangeFailure) and the rest still run.
    void ApplyChanges(const std::vector<PendingChange>& changes);
    // On the grid's thread, the failure of a change, shown as the worker
    // shows its errors: on the change's row while it reads processing, else
    // on a row of its own; counted with the run's other failures. Never
    // throws.
    void ShowChangeFailure(const PendingChange& change, const CString& text);
    // On the grid's thread: text as the row's status with the stopped look,
    // when it still reads processing; false otherwise (a status that cannot
    // be read as text included).
    bool MarkRowFailedNow(const StatusRowRef& ref, const CString& text);
    // Between a folder's start and its end: hands the queue over after a
    // document when its oldest change has waited long enough.
    void FlushUiIfDue();
    // serial -1: a row nothing refers to later.
    void AddRowNow(int serial, const RowValues& values, bool processing);

    // A counter reading when the run's times are kept; the time since it
    // added to a phase.
    LONGLONG PhaseStart() const { return m_pPhaseTimes ? MergePhaseTimes::Now() : 0; }
    void AddPhase(MergePhase phase, LONGLONG start)
    {
        if (m_pPhaseTimes)
            m_pPhaseTimes->Add(phase, MergePhaseTimes::Now() - start);
    }

    void TakeHandOver();
    StatusRowRef AddStatusRow(const RowValues& values, bool processing);
    void EndRowNow(const CString& status, bool completed);
    // On the grid's thread: a folder row's status text, then its end colours,
    // then its other cells' own colours back. Nothing when the grid no longer
    // holds the row.
    void EndRowOnGridThread(const StatusRowRef& ref, const CString& text, bool completed);
    // Queues one more for the current folder row's count in the column.
    void ShowCounts(int column);
    // On the grid's thread: the count in the row's column read back from the
    // cell and written back plus one.
    void AddOneToCount(CZaraGridRow* row, int column);
    void SetProgress(HWND hProgress, int position);
    void SetLabel(HWND hLabel, const CString& text);
    void CloseManagers();
    // The run ends at once when its worker cannot start: a failure row with
    // the system's reason, and the dialog told to finish.
    void FailStart(DWORD dwError);
    bool IsSkippedFolder(const CString& name) const;
    void CountFailedItem() { ++m_outcome.failedItems; }

    UiThreadInvoker m_ui;
    MergeOptions m_options;
    HWND m_hStatusGrid;
    HWND m_hOverallProgress;
    HWND m_hFileProgress;
    HWND m_hSourceLabel;
    HWND m_hTargetLabel;
    std::vector<PendingChange> m_pendingUi;
    ULONGLONG m_pendingSince;
    BOOL m_bWindowCreated;
    // On the grid's thread: the rows the run added by serial (null: the grid
    // was gone). On the worker: the serial of the next one.
    std::vector<CZaraGridRow*> m_addedRows;
    int m_nRowsQueued;
    // Changes that failed on the grid's thread, added to the outcome once the
    // last change has run.
    std::atomic<int> m_nFailedChanges;
};

namespace engine {

// The worker thread of a merge; returns 1 for a NULL dialog, else 0.
UINT AFX_CDECL MergeWorker(LPVOID dialog);
// Dispatches every message waiting in the calling thread's queue; never waits.
// A quit asked for meanwhile is taken out of the queue: the answer is true and
// quitCode holds its exit code; the caller asks for it again once its wait is
// over (PostQuitMessage), as a modal loop does.
bool PumpWaitingMessages(int& quitCode);

}  // namespace engine
