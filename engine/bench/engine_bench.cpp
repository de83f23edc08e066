// Figures for the merge engine: 20 source databases of 5,000 documents each
// (100,000 documents, 10 folders a source by default) merged in merge mode
// into a status grid window, beside the Notes stand-in copying the same
// documents itself; the cost each folder adds, the time per grid row and per
// call on the grid's thread; and the time per grid row as the grid grows.
// Medians of the given number of runs, the stand-in and the engine taking
// turns and swapping places run by run, so that a drift of the machine hits
// both; before each timed copy the disk's write-back is settled (the sources
// flushed once after building, each earlier target flushed and deleted, a
// short pause). The ratio is given as the median, the least and the most of
// the runs' own ratios, with a verdict against its target; the time of each
// phase of both (the stand-in's source open holds the close of the source
// before it). The grid's own code for a row and the painting after it are
// timed apart.
//
//   engine_bench [sources=20] [documents per source=5000] [folders per source=10] [directory=.] [runs=7]
//                [grid rows=50000, 0: none]
#include <afxwin.h>
#include <afxcmn.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CDlgMargeThread.h"
#include "CThreadDunrake.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "CZaraReportCtrl.h"
#include "FolderCopy.h"
#include "MergePhaseTimes.h"
#include "OptionRecord.h"
#include "SessionContext.h"
#include "UiThreadInvoker.h"
#include "ZaraGridMessages.h"
#include "ZaraMessageBox.h"
#include "lcppn.h"

namespace {

double Now()
{
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(freq.QuadPart);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double Least(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

double Most(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// The ratio targets: at most 1.3 with few folders a source, 1.5 with many.
const int kManyFolders = 125;
double RatioTarget(int folders) { return folders >= kManyFolders ? 1.5 : 1.3; }
// Rows added late may cost at most this much more than rows added early.
const double kFlatRows = 1.5;
// The pause after the disk's write-back is forced, before a timed copy.
const DWORD kSettleMs = 250;

// Writes what the system still holds of the file to disk; nothing when the
// file is not there.
void FlushFile(const std::wstring& path)
{
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    ::FlushFileBuffers(file);
    ::CloseHandle(file);
}

// An earlier target's write-back would otherwise go on during the next timed
// copy, and slow whichever comes next.
void FlushAndDelete(const std::wstring& path)
{
    FlushFile(path);
    ::DeleteFileW(path.c_str());
}

void Check(LNSTATUS s, const char* what)
{
    if (s == LNNOERROR || LNIsWarning(s))
        return;
    char buf[LNERROR_MESSAGE_LENGTH];
    LNGetErrorMessageText(s, buf, LNERROR_MESSAGE_LENGTH, 1);
    fprintf(stderr, "engine_bench: %s: %s\n", what, buf);
    exit(1);
}

std::wstring FolderName(int i)
{
    wchar_t b[32];
    wsprintfW(b, L"Folder %03d", i);
    return b;
}

void BuildSource(LNNotesSession& session, const std::wstring& path, int source, int documents, int folders)
{
    LNDatabase db;
    Check(session.CreateDatabase(LNString(path.c_str()), &db), "create source");
    Check(db.Open(), "open source");
    std::vector<LNViewFolder> f(static_cast<size_t>(folders));
    for (int i = 0; i < folders; ++i) {
        Check(db.CreateFolder(LNString(FolderName(i).c_str()), &f[size_t(i)]), "create folder");
        Check(f[size_t(i)].Open(), "open folder");
    }
    const std::string body(300, 'x');
    for (int d = 0; d < documents; ++d) {
        LNDocument doc;
        db.CreateDocument(&doc);
        LNText form, subject, from, text;
        form.Append("Memo");
        subject.Append(LNString(("Message " + std::to_string(source) + "/" + std::to_string(d)).c_str()));
        from.Append("Somebody Example");
        text.Append(LNString(body.c_str()));
        LNNumbers size;
        size.Append(double(d));
        doc.CreateItem("Form", form);
        doc.CreateItem("Subject", subject);
        doc.CreateItem("From", from);
        doc.CreateItem("Body", text);
        doc.CreateItem("Size", size);
        Check(doc.Save(), "save");
        Check(f[size_t(d % folders)].FolderAddDocument(doc), "add");
    }
    Check(db.Close(), "close source");
}

// Adds the time since *mark to a phase and moves the mark on.
void Lap(MergePhaseTimes& times, MergePhase phase, LONGLONG* mark)
{
    const LONGLONG now = MergePhaseTimes::Now();
    times.Add(phase, now - *mark);
    *mark = now;
}

// The stand-in's own copy of the same documents into one new database, its
// phases timed as the merge's are.
double RawCopy(LNNotesSession& session, const std::wstring& templatePath, const std::vector<std::wstring>& sources,
               const std::wstring& target, long long* copied, MergePhaseTimes* times)
{
    const double t0 = Now();
    LONGLONG mark = MergePhaseTimes::Now();
    LNDatabase templ;
    Check(session.GetDatabase(LNString(templatePath.c_str()), &templ), "template");
    Check(templ.Open(), "open template");
    LNCreateDatabaseOptions options;
    options.SetCopyDesignOnly(1);
    LNDatabase copy;
    Check(session.CreateDatabaseCopyOrReplica(templ, LNString(target.c_str()), LNString(), options, &copy, 0),
          "design copy");
    Check(copy.Open(), "open copy");
    Lap(*times, MergePhase::PrepareTarget, &mark);
    for (const std::wstring& path : sources) {
        LNDatabase db;
        Check(session.GetDatabase(LNString(path.c_str()), &db), "get");
        Check(db.Open(), "open");
        LNViewFolderArray list;
        Check(db.GetFolders(&list, 1), "folders");
        Lap(*times, MergePhase::SourceOpen, &mark);
        for (LNINT i = 0; i < list.GetCount(); ++i) {
            LNViewFolder f = list[i];
            LNViewFolder out;
            if (copy.GetViewFolder(f.GetName(), &out) != LNNOERROR)
                Check(copy.CreateFolder(f.GetName(), &out), "create target folder");
            Check(out.Open(), "open target");
            Check(f.Open(), "open folder");
            Lap(*times, MergePhase::FolderOpen, &mark);
            const char* step = "";
            Check(lnfixture::CopyFolderDocuments(f, copy, out, copied, &step), step);
            Lap(*times, MergePhase::Copy, &mark);
            f.Close();
            out.Save();
            out.Close();
            Lap(*times, MergePhase::FolderClose, &mark);
        }
        db.Close();
        Lap(*times, MergePhase::SourceClose, &mark);
    }
    Check(copy.Close(), "close copy");
    templ.Close();
    Lap(*times, MergePhase::TargetClose, &mark);
    return Now() - t0;
}

// The status grid, timing the rows the merge adds (from their creation to
// the merge's word that the row is in) and the scrolls that show them.
class TimedGrid : public CZaraReportCtrl {
public:
    CZaraGridRow* CreateRow(int nColumns) override
    {
        rowStart = Now();
        return CZaraReportCtrl::CreateRow(nColumns);
    }
    void RowAdded()
    {
        folderRowTime += Now() - rowStart;
        ++folderRows;
    }
    void EnsureVisible(CZaraGridRow* pRow, BOOL bExpand = FALSE) override
    {
        const double t = Now();
        CZaraReportCtrl::EnsureVisible(pRow, bExpand);
        showTime += Now() - t;
        ++shown;
    }
    void Clear()
    {
        folderRowTime = showTime = 0;
        folderRows = shown = 0;
    }
    double rowStart = 0;
    double folderRowTime = 0;
    double showTime = 0;
    int folderRows = 0;
    int shown = 0;
};

class BenchStatusPage : public CWnd {
public:
    bool CreatePage()
    {
        if (!CreateEx(0, AfxRegisterWndClass(0), L"engine_bench", WS_POPUP, CRect(0, 0, 700, 420), nullptr, 0))
            return false;
        if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 690, 300), this, 1))
            return false;
        const wchar_t* columns[] = {L"NSF Name", L"Source Folder", L"Target Folder", L"Item Count",
                                    L"Processed Items", L"Filtered Items", L"Failed Items", L"Status"};
        for (int i = 0; i < 8; ++i)
            grid.InsertColumn(i, columns[i], i ? 80 : 0);
        // As the wizard shows it: each source heads its folder rows.
        grid.SetColumnLocked(0);
        grid.InsertGroupColumn(0, 0);
        // Shown, as the wizard's page is: a hidden window is never painted.
        ShowWindow(SW_SHOWNOACTIVATE);
        return targetLabel.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 305, 690, 320), this, 1055) &&
               sourceLabel.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 325, 690, 340), this, 1024) &&
               file.Create(WS_CHILD | WS_VISIBLE, CRect(10, 350, 690, 365), this, 1021) &&
               overall.Create(WS_CHILD | WS_VISIBLE, CRect(10, 375, 690, 390), this, 1020);
    }
    bool finished = false;
    TimedGrid grid;
    CProgressCtrl overall, file;
    CStatic sourceLabel, targetLabel;

protected:
    afx_msg LRESULT OnMergeFinished(WPARAM, LPARAM)
    {
        finished = true;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BenchStatusPage, CWnd)
    ON_MESSAGE(WM_MERGE_FINISHED, &BenchStatusPage::OnMergeFinished)
END_MESSAGE_MAP()

double EngineMerge(SessionContext& context, BenchStatusPage& page, const std::wstring& templatePath,
                   const std::vector<std::wstring>& sources, const std::wstring& directory, MergePhaseTimes* times)
{
    OptionRecord options;
    options.m_strTargetFolder = directory.c_str();
    options.m_strFileName = L"bench_engine.nsf";
    options.m_nMode = MERGE_MODE_MERGE;
    page.finished = false;
    const LONGLONG start = MergePhaseTimes::Now();
    const double t0 = Now();
    CThreadDunrake* thread = static_cast<CThreadDunrake*>(
        AfxBeginThread(RUNTIME_CLASS(CThreadDunrake), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    thread->CreateMergeDialog();
    CDlgMargeThread* dialog = thread->m_pMergeDialog;
    for (const std::wstring& s : sources)
        dialog->m_sourcePaths.AddTail(CString(s.c_str()));
    dialog->m_pSessionContext = &context;
    dialog->m_pOptions = &options;
    dialog->m_strTemplatePath = templatePath.c_str();
    dialog->m_pOverallProgress = &page.overall;
    dialog->m_pFileProgress = &page.file;
    dialog->m_pSourceLabel = &page.sourceLabel;
    dialog->m_pTargetLabel = &page.targetLabel;
    dialog->m_pStatusGrid = &page.grid;
    dialog->m_hStatusPage = page.GetSafeHwnd();
    dialog->m_onFolderRowAdded = [&page](CZaraGridRow*) { page.grid.RowAdded(); };
    dialog->m_pPhaseTimes = times;
    thread->ResumeThread();
    MSG msg;
    while (!page.finished && ::GetMessageW(&msg, nullptr, 0, 0)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    const double seconds = Now() - t0;
    times->Add(MergePhase::WorkerStart, times->workerStart - start);
    times->Add(MergePhase::End, MergePhaseTimes::Now() - times->workerEnd);
    return seconds;
}

// Microseconds per call on this thread from another one that waits for it,
// the way the merge reaches the grid; this thread dispatches meanwhile.
struct RoundTripJob {
    UiThreadInvoker* invoker;
    int calls;
    DWORD caller;
    volatile bool done;
    double seconds;
};

DWORD WINAPI RoundTripCaller(LPVOID p)
{
    RoundTripJob* j = static_cast<RoundTripJob*>(p);
    const double t0 = Now();
    for (int i = 0; i < j->calls; ++i)
        j->invoker->Run([] {});
    j->seconds = Now() - t0;
    j->done = true;
    ::PostThreadMessageW(j->caller, WM_NULL, 0, 0);
    return 0;
}

double CallRoundTrip(int calls, long* sent)
{
    UiThreadInvoker invoker;
    RoundTripJob job = {&invoker, calls, ::GetCurrentThreadId(), false, 0};
    HANDLE thread = ::CreateThread(nullptr, 0, &RoundTripCaller, &job, 0, nullptr);
    // The loop of the merge's status page: waiting in GetMessage.
    MSG msg;
    while (!job.done && ::GetMessageW(&msg, nullptr, 0, 0))
        ::DispatchMessageW(&msg);
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
    *sent = invoker.SentCalls();
    return job.seconds * 1e6 / calls;
}

// The window system's own part of a row added the merge's way, with no grid
// code: a plain window of the grid's size scrolled by a row (ScrollWindow),
// the strip it uncovers painted plain by the window update that follows,
// and an update with nothing waiting (the layout message's). Median
// microseconds a row: what the grid's code cannot go below here.
LRESULT CALLBACK PlainWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(hWnd, &ps);
        ::FillRect(hdc, &ps.rcPaint, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

double WindowStepsFloor(CWnd& page, const CRect& rect, int rowHeight, int rows)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &PlainWindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"EngineBenchPlainWindow";
    ::RegisterClassW(&wc);
    HWND hPlain = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                                    rect.Width(), rect.Height(), page.GetSafeHwnd(), nullptr, wc.hInstance, nullptr);
    if (!hPlain)
        return 0;
    ::UpdateWindow(hPlain);
    RECT client;
    ::GetClientRect(hPlain, &client);
    std::vector<double> times;
    for (int i = 0; i < rows; ++i) {
        const double t0 = Now();
        ::ScrollWindow(hPlain, 0, -rowHeight, &client, &client);
        ::RedrawWindow(hPlain, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
        ::RedrawWindow(hPlain, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
        times.push_back((Now() - t0) * 1e6);
    }
    ::DestroyWindow(hPlain);
    return Median(times);
}

// Microseconds per row for the first and the last batch of rows added the
// merge's way (append without layout, the layout message, the row brought
// into view), the grid's own code apart from the painting that follows it
// (what the layout and the scroll left to paint, painted at once after each
// timed row, after every 100th row between them); medians
// (which a busy machine's stalls leave alone) and means. Answers whether the
// grid's own code stays flat.
bool RowGrowth(BenchStatusPage& page, int rows, int batch)
{
    const int kPaintEvery = 100;
    page.grid.RemoveAll();
    page.grid.UpdateWindow();
    const HWND hGrid = page.grid.GetSafeHwnd();
    std::vector<double> first, last, firstPaint, lastPaint;
    for (int i = 1; i <= rows; ++i) {
        const double t0 = Now();
        CZaraGridRow* row = page.grid.CreateRow(page.grid.GetColumnCount());
        row->GetItem(0)->SetValue(COleVariant(L"C:\\bench\\source.nsf"), TRUE);
        row->GetItem(1)->SetValue(COleVariant(L"Folder"), TRUE);
        row->GetItem(3)->SetValue(COleVariant(long(i), VT_I4), TRUE);
        row->GetItem(7)->SetValue(COleVariant(L"Completed"), TRUE);
        page.grid.AddRow(row, FALSE);
        ::SendMessageW(hGrid, ZARA_GRID_ADJUST_LAYOUT, 0, 0);
        page.grid.EnsureVisible(row, TRUE);
        const double t1 = Now();
        // Painted after each row where it is timed, and now and then between.
        const bool timed = i <= batch || i > rows - batch;
        if (timed || i % kPaintEvery == 0)
            ::UpdateWindow(hGrid);
        const double t2 = Now();
        if (i <= batch) {
            first.push_back((t1 - t0) * 1e6);
            firstPaint.push_back((t2 - t1) * 1e6);
        } else if (i > rows - batch) {
            last.push_back((t1 - t0) * 1e6);
            lastPaint.push_back((t2 - t1) * 1e6);
        }
    }
    const auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v)
            sum += x;
        return v.empty() ? 0.0 : sum / double(v.size());
    };
    printf("grid rows:     the grid's code %7.1f us/row (median; mean %.1f) for rows 1-%d, %7.1f (mean %.1f) for "
           "rows %d-%d\n",
           Median(first), mean(first), batch, Median(last), mean(last), rows - batch + 1, rows);
    printf("               painting after each row %7.1f us (median; mean %.1f) early, %7.1f (mean %.1f) late\n",
           Median(firstPaint), mean(firstPaint), Median(lastPaint), mean(lastPaint));
    CRect gridRect;
    page.grid.GetWindowRect(&gridRect);
    page.ScreenToClient(&gridRect);
    const int rowHeight = std::max(1, page.grid.GetRowHeight());
    const double floor = WindowStepsFloor(page, gridRect, rowHeight, batch);
    printf("               the window steps alone (a row's scroll, its strip painted plain, an update with nothing\n"
           "               waiting) on a plain window of the grid's size %7.1f us/row (median): the grid's code beyond\n"
           "               them %7.1f us early, %7.1f us late\n",
           floor, Median(first) - floor, Median(last) - floor);
    const double growth = Median(first) > 0 ? Median(last) / Median(first) : 0.0;
    const bool flat = growth <= kFlatRows;
    printf("verdict:       grid rows %s: the grid's code late / early %.2f (target <= %.1f, medians)\n",
           flat ? "flat, met" : "grow, MISSED", growth, kFlatRows);
    return flat;
}

// Each phase's median over the runs, the stand-in's own copy beside the
// merge, and what the phases leave unaccounted.
void PrintPhases(const std::vector<MergePhaseTimes>& raw, const std::vector<MergePhaseTimes>& merge,
                 const std::vector<double>& rawTimes, const std::vector<double>& mergeTimes)
{
    static const char* const names[] = {"worker start",  "prepare target", "source open",
                                        "source close",  "folder open",    "folder close",
                                        "target close",  "copy",           "grid calls",
                                        "grid: changes", "grid: row adds", "end"};
    static_assert(sizeof(names) / sizeof(names[0]) == int(MergePhase::Count), "a name for each phase");
    printf("phases (ms, medians; grid: the grid's thread meanwhile)\n"
           "                        stand-in     merge   merge calls  us/call\n");
    std::vector<double> rawRest, mergeRest;
    for (size_t run = 0; run < raw.size(); ++run) {
        double r = rawTimes[run], m = mergeTimes[run];
        for (int p = 0; p < int(MergePhase::Count); ++p) {
            if (p >= int(MergePhase::GridChanges) && p <= int(MergePhase::RowAdd))
                continue;   // on the grid's thread, beside the work
            r -= raw[run].SecondsOf(MergePhase(p));
            m -= merge[run].SecondsOf(MergePhase(p));
        }
        rawRest.push_back(r);
        mergeRest.push_back(m);
    }
    for (int p = 0; p < int(MergePhase::Count); ++p) {
        std::vector<double> r, m, calls;
        for (size_t run = 0; run < raw.size(); ++run) {
            r.push_back(raw[run].SecondsOf(MergePhase(p)));
            m.push_back(merge[run].SecondsOf(MergePhase(p)));
            calls.push_back(merge[run].calls[p]);
        }
        const double n = Median(calls);
        printf("  %-18s %9.1f %9.1f %9.0f %9.1f\n", names[p], Median(r) * 1e3, Median(m) * 1e3, n,
               n ? Median(m) * 1e6 / n : 0.0);
    }
    printf("  %-18s %9.1f %9.1f\n", "not in a phase", Median(rawRest) * 1e3, Median(mergeRest) * 1e3);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const int sourceCount = argc > 1 ? _wtoi(argv[1]) : 20;
    const int documents = argc > 2 ? _wtoi(argv[2]) : 5000;
    const int folders = argc > 3 ? _wtoi(argv[3]) : 10;
    // The merge puts a target folder given relative below the program's folder.
    wchar_t fullDir[MAX_PATH] = {};
    if (!::GetFullPathNameW(argc > 4 ? argv[4] : L".", MAX_PATH, fullDir, nullptr)) {
        fprintf(stderr, "engine_bench: bad directory\n");
        return 2;
    }
    const std::wstring dir = fullDir;
    const int runs = argc > 5 ? _wtoi(argv[5]) : 7;
    const int gridRows = argc > 6 ? _wtoi(argv[6]) : 50000;
    if (sourceCount < 1 || documents < 1 || folders < 1 || runs < 1 || gridRows < 0) {
        fprintf(stderr, "usage: engine_bench [sources] [documents per source] [folders per source] [directory] [runs] "
                        "[grid rows]\n");
        return 2;
    }
    zara::ScopedMessageBoxHook noBoxes([](const zara::MessageBoxRequest&) { return IDOK; });
    SessionContext context;
    CString error;
    if (!engine::StartNotesSession(context, error)) {
        fwprintf(stderr, L"engine_bench: %ls\n", static_cast<LPCWSTR>(error));
        return 1;
    }
    LNSetThrowAllErrorsGlobal(FALSE);

    const std::wstring templatePath = dir + L"\\bench_template.nsf";
    const std::wstring rawTarget = dir + L"\\bench_raw.nsf";
    const std::wstring engineTarget = dir + L"\\bench_engine.nsf";
    std::vector<std::wstring> sources;
    for (int i = 0; i < sourceCount; ++i)
        sources.push_back(dir + L"\\bench_source_" + std::to_wstring(i) + L".nsf");
    auto removeTargets = [&] {
        DeleteFileW(rawTarget.c_str());
        DeleteFileW(engineTarget.c_str());
    };
    auto removeAll = [&] {
        removeTargets();
        DeleteFileW(templatePath.c_str());
        for (const std::wstring& s : sources)
            DeleteFileW(s.c_str());
    };
    removeAll();

    double t0 = Now();
    LNDatabase templ;
    Check(context.session.CreateDatabase(LNString(templatePath.c_str()), &templ), "template");
    templ.Close();
    for (int i = 0; i < sourceCount; ++i)
        BuildSource(context.session, sources[size_t(i)], i, documents, folders);
    const double tBuild = Now() - t0;
    FlushFile(templatePath);
    for (const std::wstring& s : sources)
        FlushFile(s);
    const long long total = (long long)sourceCount * documents;
    const int allFolders = sourceCount * folders;

    BenchStatusPage page;
    if (!page.CreatePage()) {
        fprintf(stderr, "engine_bench: no status window\n");
        return 1;
    }
    // Before each timed copy: no target left, nothing of one still written back.
    const auto settle = [&] {
        FlushAndDelete(rawTarget);
        FlushAndDelete(engineTarget);
        ::Sleep(kSettleMs);
    };
    std::vector<double> rawTimes, engineTimes, ratios, rowTimes, showTimes, shows;
    std::vector<MergePhaseTimes> rawPhases, enginePhases;
    long long copied = 0;
    int processed = 0, rows = 0;
    for (int run = 0; run < runs; ++run) {
        rawPhases.emplace_back();
        enginePhases.emplace_back();
        bool engineTargetThere = false;
        const auto raw = [&] {
            settle();
            copied = 0;
            rawTimes.push_back(RawCopy(context.session, templatePath, sources, rawTarget, &copied, &rawPhases.back()));
        };
        const auto merge = [&] {
            settle();
            page.grid.RemoveAll();
            page.grid.UpdateWindow();
            page.grid.Clear();
            engineTimes.push_back(EngineMerge(context, page, templatePath, sources, dir, &enginePhases.back()));
            engineTargetThere = ::GetFileAttributesW(engineTarget.c_str()) != INVALID_FILE_ATTRIBUTES;
        };
        // Turn about: the one that comes second meets a warmer (or busier) machine.
        if (run % 2 == 0) {
            raw();
            merge();
        } else {
            merge();
            raw();
        }
        // A target left elsewhere would pile up, and the disk's write-back of
        // them would slow every later run down.
        if (!engineTargetThere) {
            fwprintf(stderr, L"engine_bench: the merge's target is not %ls\n", engineTarget.c_str());
            return 1;
        }
        ratios.push_back(engineTimes.back() / rawTimes.back());
        rowTimes.push_back(page.grid.folderRows ? page.grid.folderRowTime * 1e6 / page.grid.folderRows : 0.0);
        showTimes.push_back(page.grid.showTime * 1e6);
        shows.push_back(page.grid.shown);
        rows = page.grid.GetRowCount();
        processed = 0;
        for (int i = 0; i < rows; ++i) {
            CZaraGridItem* item = page.grid.GetListRow(i)->GetItem(4);
            if (item && item->GetValue().vt == VT_I4)
                processed += item->GetValue().lVal;
        }
        if (processed != total)
            break;
    }
    settle();
    const double tRaw = Median(rawTimes), tEngine = Median(engineTimes);
    const double perFolder = (tEngine - tRaw) * 1e6 / allFolders;
    const double ratio = Median(ratios), target = RatioTarget(folders);

    printf("sources: %d x %d documents in %d folders each (%lld documents, %d folders), built in %.1f s\n",
           sourceCount, documents, folders, total, allFolders, tBuild);
    printf("medians of %d runs, the stand-in and the merge taking turns, the disk settled before each\n",
           int(rawTimes.size()));
    printf("stand-in copy: %8.3f s  %10.0f documents/s  (%lld documents; least %.3f, most %.3f s)\n", tRaw,
           copied / tRaw, copied, Least(rawTimes), Most(rawTimes));
    printf("engine merge:  %8.3f s  %10.0f documents/s  (%d processed, %d rows; least %.3f, most %.3f s)\n", tEngine,
           processed / tEngine, processed, rows, Least(engineTimes), Most(engineTimes));
    printf("ratio:         %8.2f x the stand-in (median of the runs' ratios; least %.2f, most %.2f; of the median "
           "times %.2f)\n",
           ratio, Least(ratios), Most(ratios), tEngine / tRaw);
    printf("per folder:    %8.1f us of the engine merge, %.1f us beyond the stand-in's copy\n",
           tEngine * 1e6 / allFolders, perFolder);
    printf("folder rows:   %8.1f us/row added on the grid's thread (%d rows); brought into view %.0f times, "
           "%.1f us per folder\n",
           Median(rowTimes), page.grid.folderRows, Median(shows), Median(showTimes) / allFolders);
    const bool ratioMet = processed == total && ratio <= target;
    printf("verdict:       ratio %s: %.2f against at most %.1f at %d folders a source (%d of %d runs within)\n",
           ratioMet ? "met" : "MISSED", ratio, target, folders,
           int(std::count_if(ratios.begin(), ratios.end(), [&](double r) { return r <= target; })),
           int(ratios.size()));
    PrintPhases(rawPhases, enginePhases, rawTimes, engineTimes);
    long sent = 0;
    const double call = CallRoundTrip(2000, &sent);
    printf("calls:         %8.1f us per call from a worker to the grid's thread, waiting for it (%ld of 2000 sent "
           "as messages)\n",
           call, sent);
    if (gridRows > 0)
        RowGrowth(page, gridRows, std::min(1000, gridRows / 2));

    page.DestroyWindow();
    removeAll();
    return processed == total ? 0 : 1;
}
