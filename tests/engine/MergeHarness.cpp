/*
 * Runs one real merge against a small status window and keeps what the tests compare afterwards.
 * MergeRunner::Start makes the merge thread suspended, hands it the page's controls, grid hooks,
 * paths and options, and then resumes it. WaitForEnd pumps the calling thread's messages, since
 * the controls live there, until the thread has ended and the page has counted its end message.
 * Meanwhile the bars and the grid log what reaches them and pass it on to their base classes.
 * Thread rule breaches go to one list under a lock, and the text helpers turn grid rows into
 * comparable values.
 */
#include "MergeHarness.h"
#include "MessagePump.h"

#include <mutex>
#include <sstream>

#include "CZaraReportRow.h"
#include "EngineTestSupport.h"
#include "KeptMemory.h"

namespace enginetest {

BEGIN_MESSAGE_MAP(RecordingProgress, CProgressCtrl)
    ON_MESSAGE(PBM_SETPOS, &RecordingProgress::OnSetPos)
END_MESSAGE_MAP()

LRESULT RecordingProgress::OnSetPos(WPARAM wParam, LPARAM)
{
    // Logged before the hook and the base control act, so a hook that looks at positions finds the
    // new step in it.
    positions.push_back((int)wParam);
    if (onSetPos)
        onSetPos((int)wParam);
    return Default();
}

void ObservedGrid::EnsureVisible(CZaraGridRow* pRow, BOOL bExpandParents)
{
    shownRows.push_back(pRow);
    if (steps)
        steps->push_back({'V', pRow});
    CZaraReportCtrl::EnsureVisible(pRow, bExpandParents);
}

BOOL ObservedGrid::OnDrawRow(CDC* pDC, CZaraGridRow* pRow)
{
    // Column 7 is the status. The cells are copied before the drawing, so both maps hold what the
    // row held when this paint began.
    if (pRow && pRow->GetItem(7))
        paintedStatus[pRow] = enginetest::CellText(pRow->GetItem(7));
    if (pRow) {
        RowTexts texts;
        for (int c = 0; c < 8; ++c)
            texts.push_back(enginetest::CellText(pRow->GetItem(c)));
        paintedRows[pRow] = texts;
    }
    const BOOL drawn = CZaraReportCtrl::OnDrawRow(pDC, pRow);
    // The hook comes last because it may remove rows: pRow must not be read after it.
    if (onRowPainted && pRow)
        onRowPainted(pRow);
    return drawn;
}

CZaraGridRow* ObservedGrid::CreateRow(int nColumns)
{
    // A throw here leaves before any row exists, so no 'C' step is logged for it.
    if (onCreateRow)
        onCreateRow();
    CZaraGridRow* row = CZaraReportCtrl::CreateRow(nColumns);
    if (steps)
        steps->push_back({'C', row});
    return row;
}

CZaraGridRow* ObservedGrid::CreateEmptyRow()
{
    // The flag is read as a row is made and decides for that row alone; rows made earlier keep the
    // kind they have.
    if (keepFreedRows)
        return new test_kept::KeptDelete<CZaraReportRow>();
    return CZaraReportCtrl::CreateEmptyRow();
}

void ObservedGrid::AdjustLayout()
{
    if (steps)
        steps->push_back({'L', nullptr});
    CZaraReportCtrl::AdjustLayout();
}

namespace {

std::mutex g_breachLock;
std::vector<std::string> g_breaches;

// The listener is a plain function with no context argument, so breaches go to a global list. They
// come from the very threads that should not touch a grid, hence the lock.
void RecordBreach(const CZaraGridCtrl*, const char* lpszMember)
{
    std::lock_guard<std::mutex> lock(g_breachLock);
    g_breaches.push_back(lpszMember);
}

}  // namespace

// Watches share the one list: a second watch empties what the first has gathered, though the first
// one's listener comes back afterwards.
GridThreadWatch::GridThreadWatch() : previous_(CZaraGridThreadRule::SetListener(&RecordBreach))
{
    std::lock_guard<std::mutex> lock(g_breachLock);
    g_breaches.clear();
}

GridThreadWatch::~GridThreadWatch() { CZaraGridThreadRule::SetListener(previous_); }

std::vector<std::string> GridThreadWatch::Breaches() const
{
    std::lock_guard<std::mutex> lock(g_breachLock);
    return g_breaches;
}

BEGIN_MESSAGE_MAP(TestStatusPage, CWnd)
    ON_MESSAGE(WM_MERGE_FINISHED, &TestStatusPage::OnMergeFinished)
END_MESSAGE_MAP()

bool TestStatusPage::CreatePage()
{
    // The page is made hidden while its children carry WS_VISIBLE, so they show as soon as a test
    // shows the page.
    if (!CreateEx(0, AfxRegisterWndClass(0), L"Merge status", WS_POPUP, CRect(0, 0, 700, 420), nullptr, 0))
        return false;
    if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 690, 300), this, 1))
        return false;
    const wchar_t* columns[] = {L"NSF Name", L"Source Folder", L"Target Folder", L"Item Count",
                                L"Processed Items", L"Filtered Items", L"Failed Items", L"Status"};
    // The first column has no width: the grouping below puts its text on the bands instead.
    const int widths[] = {0, 95, 95, 68, 90, 76, 73, 68};
    for (int i = 0; i < 8; ++i)
        grid.InsertColumn(i, columns[i], widths[i]);
    // As the wizard shows it: each source heads its folder rows.
    grid.SetColumnLocked(0);
    grid.InsertGroupColumn(0, 0);
    return targetLabel.Create(L"Target NSF", WS_CHILD | WS_VISIBLE, CRect(10, 305, 690, 320), this, 1055) &&
           sourceLabel.Create(L"Curent NSF File Name", WS_CHILD | WS_VISIBLE, CRect(10, 325, 600, 340), this, 1024) &&
           file.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 350, 690, 365), this, 1021) &&
           overall.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 375, 690, 390), this, 1020);
}

CString TestStatusPage::LabelText(CStatic& label) const
{
    CString text;
    label.GetWindowText(text);
    return text;
}

LRESULT TestStatusPage::OnMergeFinished(WPARAM, LPARAM)
{
    // Counted, not flagged, so that a second end message can be told from the first.
    ++finishedMessages;
    return 0;
}

std::wstring CellText(CZaraGridItem* item)
{
    if (!item)
        return L"<no cell>";
    const COleVariant& value = item->GetValue();
    switch (value.vt) {
    // Keeps a cell without a value apart from one that holds an empty text.
    case VT_EMPTY:
        return L"~";
    case VT_I4:
        return std::to_wstring(value.lVal);
    case VT_BSTR:
        // A null BSTR stands for an empty text; building a wstring from the null pointer would be
        // undefined.
        return value.bstrVal ? std::wstring(value.bstrVal) : std::wstring();
    default:
        // An array of 32-bit integers, for instance, reads "<type 8195>": 8192 for the array flag
        // plus 3.
        return L"<type " + std::to_wstring(value.vt) + L">";
    }
}

std::vector<RowTexts> GridRows(CZaraGridCtrl& grid)
{
    std::vector<RowTexts> rows;
    for (int i = 0; i < grid.GetRowCount(); ++i) {
        CZaraGridRow* row = grid.GetListRow(i);
        RowTexts texts;
        for (int c = 0; c < 8; ++c)
            texts.push_back(row ? CellText(row->GetItem(c)) : L"<no row>");
        rows.push_back(texts);
    }
    return rows;
}

std::string Describe(const std::vector<RowTexts>& rows)
{
    std::ostringstream out;
    for (const RowTexts& row : rows) {
        out << "\n  [";
        for (size_t i = 0; i < row.size(); ++i)
            out << (i ? " | " : "") << Narrow(row[i]);
        out << "]";
    }
    return out.str();
}

void MergeRunner::Start(const MergeRequest& request, TestStatusPage* page, SessionContext& context)
{
    page_ = page;
    // Copied, because the dialog keeps a pointer to the options and the caller's request may be a
    // temporary.
    options_ = request.options;
    CThreadDunrake* thread = static_cast<CThreadDunrake*>(
        AfxBeginThread(RUNTIME_CLASS(CThreadDunrake), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    ASSERT_NE(thread, nullptr);
    // With auto-delete off the object outlives its thread, and WaitForEnd can still read the
    // outcome from it.
    thread->m_bAutoDelete = FALSE;
    threadObject_ = thread;
    ASSERT_TRUE(thread->CreateMergeDialog());
    dialog = thread->m_pMergeDialog;
    for (const std::wstring& source : request.sources)
        dialog->m_sourcePaths.AddTail(CString(source.c_str()));
    dialog->m_pSessionContext = &context;
    dialog->m_pOptions = &options_;
    if (!request.templatePath.empty())
        dialog->m_strTemplatePath = request.templatePath.c_str();
    if (!request.programFolder.empty())
        dialog->m_strProgramFolder = request.programFolder.c_str();
    if (page) {
        dialog->m_pOverallProgress = &page->overall;
        dialog->m_pFileProgress = &page->file;
        dialog->m_pSourceLabel = &page->sourceLabel;
        dialog->m_pTargetLabel = &page->targetLabel;
        dialog->m_pStatusGrid = &page->grid;
        dialog->m_hStatusPage = page->GetSafeHwnd();
        // A copy: the worker calls it after the page may be gone.
        dialog->m_onFolderStarted = page->grid.onFolderStarted;
        dialog->m_onCountsWritten = page->grid.onCountsWritten;
        dialog->m_onRowFinishing = page->grid.onRowFinishing;
        dialog->m_onRowColoured = page->grid.onRowColoured;
    }
    // A handle of the runner's own, which stays good to wait on whatever becomes of the thread
    // object's handle.
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), thread->m_hThread, ::GetCurrentProcess(), &thread_, 0,
                                  FALSE, DUPLICATE_SAME_ACCESS));
    thread->ResumeThread();
}

void MergeRunner::Pump(DWORD ms)
{
    test_pump::PumpFor(ms);
}

bool MergeRunner::WaitForEnd(DWORD timeoutMs)
{
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    bool threadEnded = false;
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        threadEnded = threadEnded || ::WaitForSingleObject(thread_, 0) == WAIT_OBJECT_0;
        // With no page, or its window gone, nobody can hear the end message, so the thread's end
        // is enough.
        const bool heard = !page_ || !::IsWindow(page_->GetSafeHwnd()) || page_->finishedMessages > 0;
        if (threadEnded && heard)
            break;
        // Looked at after a round of messages, so even a time-out of zero dispatches what is
        // queued.
        const ULONGLONG now = ::GetTickCount64();
        if (now >= end)
            return false;
        ::MsgWaitForMultipleObjects(1, &thread_, FALSE, 20, QS_ALLINPUT);
    }
    dialog = nullptr;
    if (threadObject_) {
        // The outcome lives in the thread object and has to be copied out before the delete.
        outcome = threadObject_->m_outcome;
        delete threadObject_;
        threadObject_ = nullptr;
    }
    Pump(100);
    return true;
}

MergeRunner::~MergeRunner()
{
    // A run that did not end keeps its thread object: it may still use it.
    if (thread_)
        ::CloseHandle(thread_);
}

}  // namespace enginetest
