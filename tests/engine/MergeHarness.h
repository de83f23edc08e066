#pragma once
// A small status window of the tests' own in place of the wizard's status
// page (progress bars, labels, a real status grid), and a runner that starts
// one merge through the hand-over and waits for its end while dispatching
// this thread's messages.

#include <afxwin.h>
#include <afxcmn.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CDlgMargeThread.h"
#include "CThreadDunrake.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "CZaraGridThreadRule.h"
#include "CZaraReportCtrl.h"
#include "OptionRecord.h"
#include "SessionContext.h"

namespace enginetest {

typedef std::vector<std::wstring> RowTexts;

class RecordingProgress : public CProgressCtrl {
public:
    std::vector<int> positions;
    std::function<void(int)> onSetPos;

protected:
    afx_msg LRESULT OnSetPos(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The status grid, telling when the merge makes a folder's row.
class ObservedGrid : public CZaraReportCtrl {
public:
    void EnsureVisible(CZaraGridRow* pRow, BOOL bExpandParents = FALSE) override;
    // Calls onCreateRow first, which may throw as a row that cannot be made.
    CZaraGridRow* CreateRow(int nColumns) override;

    // Called on the merge's worker thread when it has made a folder's row,
    // before the folder's documents are copied; taken when a run starts.
    std::function<void(const CString& folderName)> onFolderStarted;
    // Called on the grid's thread each time the merge has written a folder
    // row's counts; taken when a run starts.
    std::function<void(CZaraGridRow*)> onCountsWritten;
    // Called on the grid's thread when the merge is about to finish a folder
    // row; may throw as a change that fails. Taken when a run starts.
    std::function<void(CZaraGridRow*)> onRowFinishing;
    // Called on the grid's thread when a folder row's status cell has just
    // taken its end colours; may throw as a change that fails there. Taken
    // when a run starts.
    std::function<void(CZaraGridRow*)> onRowColoured;
    // Called on the grid's thread each time the grid has drawn a row, as a
    // derived grid's drawing is; may remove rows.
    std::function<void(CZaraGridRow*)> onRowPainted;
    std::function<void()> onCreateRow;
    // While set, the rows made are kept when freed, filled with a pattern
    // (KeptMemory.h): a freed row read afterwards faults, a write shows.
    bool keepFreedRows = false;
    // Rows scrolled into view, in order.
    std::vector<CZaraGridRow*> shownRows;
    // Each row's status text as it was last painted.
    std::map<const CZaraGridRow*, std::wstring> paintedStatus;
    // Each row's cells as they were last painted.
    std::map<const CZaraGridRow*, RowTexts> paintedRows;
    // While steps is set: rows made ('C'), layouts ('L') and rows scrolled
    // into view ('V'), in order.
    struct Step {
        char kind;
        CZaraGridRow* row;
    };
    std::vector<Step>* steps = nullptr;

    void AdjustLayout() override;

protected:
    BOOL OnDrawRow(CDC* pDC, CZaraGridRow* pRow) override;
    CZaraGridRow* CreateEmptyRow() override;
};

// While it lives, every change to any grid made on a thread that does not
// own the grid's window is counted (the grid's thread rule).
class GridThreadWatch {
public:
    GridThreadWatch();
    ~GridThreadWatch();
    GridThreadWatch(const GridThreadWatch&) = delete;
    GridThreadWatch& operator=(const GridThreadWatch&) = delete;

    // The members called from other threads since the watch began.
    std::vector<std::string> Breaches() const;

private:
    CZaraGridThreadRule::PFN_BREACH previous_;
};

class TestStatusPage : public CWnd {
public:
    bool CreatePage();
    int finishedMessages = 0;
    RecordingProgress overall;
    RecordingProgress file;
    CStatic sourceLabel;
    CStatic targetLabel;
    ObservedGrid grid;

    CString LabelText(CStatic& label) const;

protected:
    afx_msg LRESULT OnMergeFinished(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// One cell as the tests compare it: "~" for an empty cell, counts as numbers.
std::wstring CellText(CZaraGridItem* item);
std::vector<RowTexts> GridRows(CZaraGridCtrl& grid);
std::string Describe(const std::vector<RowTexts>& rows);

struct MergeRequest {
    std::vector<std::wstring> sources;
    OptionRecord options;
    std::wstring templatePath;
    std::wstring programFolder;
};

class MergeRunner {
public:
    // Starts the merge as the status page does: the thread created suspended,
    // the dialog made, the hand-over filled, the thread resumed.
    void Start(const MergeRequest& request, TestStatusPage* page, SessionContext& context);
    // Dispatches messages until the merge thread has ended and the page has
    // heard of it (or the page is gone); then a little longer, so that a
    // second message would be seen. FALSE on time-out.
    bool WaitForEnd(DWORD timeoutMs = 60000);
    // Dispatches messages for a while.
    static void Pump(DWORD ms);
    // The page has been destroyed: wait for the thread only.
    void ForgetPage() { page_ = nullptr; }

    CDlgMargeThread* dialog = nullptr;   // valid until the run ends
    // Read from the kept thread object once the run has ended.
    MergeOutcome outcome;
    ~MergeRunner();

private:
    // Kept, as the status page keeps it, until the run has ended.
    CThreadDunrake* threadObject_ = nullptr;
    OptionRecord options_;
    TestStatusPage* page_ = nullptr;
    HANDLE thread_ = nullptr;
};

}  // namespace enginetest
