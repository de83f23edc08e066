#include "Runner.h"

#include "DibPool.h"
#include "HangWatch.h"
#include "Mutator.h"

#include <afx.h>
#include <afxcmn.h>
#include <afxwin.h>
#include <psapi.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace fuzz {

namespace {

// What the crash handler and the watchdog report: the input being fed.
struct Current {
    const char* target = "";
    unsigned long long seed = 0;
    unsigned long long index = 0;
    unsigned long long inputSeed = 0;
    const Bytes* input = nullptr;
    std::wstring outDir;
};
Current g_current;
HangWatch g_watch;
DWORD g_hangMs = 20000;
HANDLE g_hWatchdog = nullptr;
HANDLE g_hFeeder = nullptr;               // the thread that feeds the inputs

HangWatch::Reading ReadFeederClock(void*)
{
    FILETIME created, exited, kernel, user;
    ULONGLONG cpuMs = 0;
    if (g_hFeeder != nullptr && ::GetThreadTimes(g_hFeeder, &created, &exited, &kernel, &user)) {
        const auto ticks = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
        cpuMs = (ticks(kernel) + ticks(user)) / 10000;
    }
    return {::GetTickCount64(), cpuMs};
}

unsigned long long InputSeed(unsigned long long seed, unsigned long long index)
{
    Rng rng(seed * 0x2545F4914F6CDD1Dull + index);
    return rng.Next();
}

// The failing input as a file of its own, named by target, seed and number;
// the name, or "(not written)", goes to the caller's buffer. Nothing here
// takes memory from a heap: a damaged heap is one of the faults reported.
void WriteInput(const std::wstring& outDir, const char* target, unsigned long long seed, unsigned long long index,
                const Bytes& input, wchar_t (&name)[MAX_PATH])
{
    std::swprintf(name, MAX_PATH, L"%ls\\fuzz-%hs-seed%llu-input%llu.bin", outDir.c_str(), target, seed, index);
    HANDLE hFile = ::CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        std::swprintf(name, MAX_PATH, L"(not written)");
        return;
    }
    DWORD written = 0;
    ::WriteFile(hFile, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
    ::CloseHandle(hFile);
}

// " at module+offset < module+offset ...": the faulting place and its
// callers, unwound from the fault's context (the program's symbols name
// the functions).
void Where(const CONTEXT& fault, char* where, size_t cbWhere)
{
    where[0] = '\0';
#ifdef _WIN64
    const auto append = [&](const char* text) {
        const size_t used = std::strlen(where);
        std::snprintf(where + used, cbWhere - used, "%s", text);
    };
    CONTEXT context = fault;
    if (context.Rip == 0) {
        // A call through a null pointer: the caller is on top of the stack.
        append(" at 0");
        context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
        context.Rsp += 8;
    }
    for (int depth = 0; depth < 12 && context.Rip != 0; ++depth) {
        HMODULE hModule = nullptr;
        char text[MAX_PATH + 40] = "?";
        if (::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCSTR>(context.Rip), &hModule)) {
            char module[MAX_PATH] = "";
            ::GetModuleFileNameA(hModule, module, MAX_PATH);
            const char* name = std::strrchr(module, '\\');
            std::snprintf(text, sizeof(text), "%s+0x%llx", name != nullptr ? name + 1 : module,
                          static_cast<unsigned long long>(context.Rip - reinterpret_cast<DWORD64>(hModule)));
        } else {
            std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(context.Rip));
        }
        append(where[0] == '\0' ? " at " : " < ");
        append(text);
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION pFunction = ::RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
        if (pFunction == nullptr) {
            context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
            context.Rsp += 8;
        } else {
            void* pHandlerData = nullptr;
            DWORD64 establisher = 0;
            ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, pFunction, &context, &pHandlerData,
                               &establisher, nullptr);
        }
    }
#else
    (void)fault;
    (void)cbWhere;
#endif
}

// A crash or a hang: nothing can be trusted any more, so the report is
// made without the heap and the process ends. A fault inside the report
// (a second thread's, or this one's) ends the process at once.
[[noreturn]] void Abandon(const char* why, unsigned long code, const CONTEXT* pContext = nullptr)
{
    static std::atomic<bool> s_bAbandoning(false);
    if (s_bAbandoning.exchange(true))
        ::TerminateProcess(::GetCurrentProcess(), 3);
    wchar_t file[MAX_PATH] = L"(none)";
    if (g_current.input != nullptr)
        WriteInput(g_current.outDir, g_current.target, g_current.seed, g_current.index, *g_current.input, file);
    char where[1024] = "";
    if (pContext != nullptr)
        Where(*pContext, where, sizeof(where));
    std::printf("FAIL %s seed=%llu input=%llu input-seed=%016llx: %s (0x%08lx)%s; input written to %ls\n",
                g_current.target, g_current.seed, g_current.index, g_current.inputSeed, why, code, where, file);
    std::fflush(stdout);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    for (;;) {
    }
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info)
{
    if (!g_watch.IsArmed())
        return EXCEPTION_CONTINUE_SEARCH;
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_STACK_OVERFLOW:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_IN_PAGE_ERROR:
    case 0xC0000374:  // heap corruption
    case 0xC0000409:  // stack buffer overrun
        Abandon("crash", code, info->ContextRecord);
    default:
        return EXCEPTION_CONTINUE_SEARCH;
    }
}

void OnAbort(int)
{
    Abandon("abort", 0);
}

DWORD WINAPI Watchdog(void*)
{
    for (;;) {
        ::Sleep(100);
        if (g_watch.Overdue(g_hangMs, &ReadFeederClock, nullptr))
            Abandon("hang", g_hangMs);
    }
}

bool EveryHeapIsSound()
{
    HANDLE heaps[256];
    const DWORD count = ::GetProcessHeaps(256, heaps);
    for (DWORD i = 0; i < count && i < 256; ++i)
        if (!::HeapValidate(heaps[i], 0, nullptr))
            return false;
    return true;
}

long HandleCount()
{
    DWORD n = 0;
    ::GetProcessHandleCount(::GetCurrentProcess(), &n);
    return static_cast<long>(n) + static_cast<long>(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS)) +
           static_cast<long>(::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS));
}

// The process's threads, walked one by one (a snapshot of the system's
// threads costs tens of milliseconds under Wine, this a fraction of one):
// their ids, and handles to wait on for the ones not in known.
std::vector<DWORD> Threads(const std::vector<DWORD>* known = nullptr, std::vector<HANDLE>* newer = nullptr)
{
    typedef LONG(NTAPI * NextThreadFn)(HANDLE, HANDLE, ACCESS_MASK, ULONG, ULONG, PHANDLE);
    static const NextThreadFn pfnNext = reinterpret_cast<NextThreadFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtGetNextThread")));
    std::vector<DWORD> ids;
    if (pfnNext == nullptr)
        return ids;
    HANDLE hThread = nullptr, hNext = nullptr;
    while (pfnNext(::GetCurrentProcess(), hThread, THREAD_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, 0, 0, &hNext) ==
           0) {
        if (hThread != nullptr)
            ::CloseHandle(hThread);
        hThread = hNext;
        const DWORD id = ::GetThreadId(hThread);
        ids.push_back(id);
        if (known != nullptr && newer != nullptr && std::find(known->begin(), known->end(), id) == known->end()) {
            HANDLE hCopy = nullptr;
            ::DuplicateHandle(::GetCurrentProcess(), hThread, ::GetCurrentProcess(), &hCopy, SYNCHRONIZE, FALSE, 0);
            if (hCopy != nullptr)
                newer->push_back(hCopy);
        }
    }
    if (hThread != nullptr)
        ::CloseHandle(hThread);
    return ids;
}

long long CommittedKB()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<long long>(counters.PagefileUsage / 1024);
}

// Committed memory the process's own address space shows (heaps, DIB
// sections, stacks, images' written pages). Under Wine the committed
// figure above also counts Wine's Unix-side memory, which this does not;
// a growth of that figure alone is Wine's.
long long WindowsCommittedKB()
{
    long long bytes = 0;
    MEMORY_BASIC_INFORMATION mbi = {};
    const BYTE* p = nullptr;
    while (::VirtualQuery(p, &mbi, sizeof(mbi)) == sizeof(mbi)) {
        if (mbi.State == MEM_COMMIT && mbi.Type != MEM_IMAGE)
            bytes += static_cast<long long>(mbi.RegionSize);
        const BYTE* pNext = static_cast<const BYTE*>(mbi.BaseAddress) + mbi.RegionSize;
        if (pNext <= p)
            break;
        p = pNext;
    }
    return bytes / 1024;
}

// Bytes in use in every heap of the process.
long long HeapBytesInUse()
{
    HANDLE heaps[256];
    const DWORD count = ::GetProcessHeaps(256, heaps);
    long long bytes = 0;
    for (DWORD i = 0; i < count && i < 256; ++i) {
        if (!::HeapLock(heaps[i]))
            continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (::HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += static_cast<long long>(entry.cbData);
        ::HeapUnlock(heaps[i]);
    }
    return bytes;
}

// A handle or two may be taken the first time a path runs (a cached font,
// a registered format); a leak goes on growing past this.
const long kHandleSlack = 32;
// Committed memory may grow with the heap's free lists; a leak of a few
// bytes an input over a long run grows past this.
const long long kMemorySlackKB = 96 * 1024;

// A program's idle time frees the wrappers FromHandle made for handles it
// does not own; the run has none between inputs.
void FreeTemporaryWrappers()
{
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
    CImageList::DeleteTempMap();
}

}  // namespace

// The output's buffer, given before anything is printed: stdio would take
// it from the heap at the first line, and after a heap was found damaged
// that first line (the failure's report) faulted in fputc and was lost.
static char g_outputBuffer[16384];

Runner::Runner(const Options& options) : m_options(options)
{
    std::setvbuf(stdout, g_outputBuffer, _IOFBF, sizeof(g_outputBuffer));
    g_hangMs = options.hangMs;
    g_current.outDir = options.outDir;
    ::AddVectoredExceptionHandler(1, &OnException);
    std::signal(SIGABRT, &OnAbort);
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &g_hFeeder,
                      THREAD_QUERY_LIMITED_INFORMATION, FALSE, 0);
    g_hWatchdog = ::CreateThread(nullptr, 0, &Watchdog, nullptr, 0, nullptr);
}

Runner::~Runner()
{
    // The watchdog sleeps with the process: it holds nothing.
    if (g_hWatchdog != nullptr)
        ::CloseHandle(g_hWatchdog);
}

void Runner::TakeBaseline()
{
    m_bBaseline = true;
    m_nHandles = HandleCount();
    m_threads = Threads();
    m_nHandleGrowth = 0;
}

std::string Runner::CheckProcess()
{
    if (!EveryHeapIsSound())
        return "heap damaged";
    // Before the baseline (the valid inputs) only the heap is checked.
    if (!m_bBaseline)
        return std::string();
    const long nHandles = HandleCount();
    if (nHandles - m_nHandles > m_nHandleGrowth)
        m_nHandleGrowth = nHandles - m_nHandles;
    if (nHandles > m_nHandles + kHandleSlack) {
        char why[96];
        std::snprintf(why, sizeof(why), "handles grew from %ld to %ld", m_nHandles, nHandles);
        return why;
    }
    // A thread that ends by itself a little later is not left behind.
    std::vector<HANDLE> newer;
    Threads(&m_threads, &newer);
    const ULONGLONG tEnd = ::GetTickCount64() + 2000;
    size_t nLeft = 0;
    for (HANDLE h : newer) {
        const ULONGLONG tNow = ::GetTickCount64();
        if (::WaitForSingleObject(h, tNow < tEnd ? static_cast<DWORD>(tEnd - tNow) : 0) != WAIT_OBJECT_0)
            ++nLeft;
        ::CloseHandle(h);
    }
    if (nLeft > 0) {
        char why[96];
        std::snprintf(why, sizeof(why), "%u thread(s) left behind", static_cast<unsigned>(nLeft));
        return why;
    }
    return std::string();
}

// Writes over a freed block, as a reader with a dangling pointer would;
// the next allocations walk the damaged free list.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
__attribute__((noinline)) static void DamageHeap()
{
    volatile char* p = static_cast<char*>(std::malloc(5000));
    std::free(const_cast<char*>(p));
    for (int i = 0; i < 64; ++i)
        p[i] = static_cast<char>(0xAB);
}
#pragma GCC diagnostic pop

bool Runner::Feed(const Target& target, const Bytes& input, Outcome& outcome, std::string& fault)
{
    g_current.input = &input;
    g_watch.Arm(ReadFeederClock(nullptr));
    bool bClean = true;
    try {
        if (g_current.index == m_options.damageHeapAt)
            DamageHeap();
        outcome = target.run(input);
    } catch (CException* e) {
        wchar_t text[256] = L"";
        e->GetErrorMessage(text, 256);
        e->Delete();
        char narrow[300];
        std::snprintf(narrow, sizeof(narrow), "an exception escaped the reader (%ls)", text);
        fault = narrow;
        bClean = false;
    } catch (const std::exception& e) {
        fault = std::string("an exception escaped the reader (") + e.what() + ")";
        bClean = false;
    } catch (...) {
        fault = "an exception escaped the reader";
        bClean = false;
    }
    g_watch.Disarm();
    // Or they would pile up input after input (a document's system menu).
    FreeTemporaryWrappers();
    if (bClean)
        fault = CheckProcess();
    if (target.check) {
        const std::string own = target.check(!fault.empty());
        if (!own.empty())
            fault = fault.empty() ? own : fault + "; " + own;
    }
    g_current.input = nullptr;
    return fault.empty();
}

void Runner::Fail(const Target& target, unsigned long long index, unsigned long long inputSeed, const Bytes& input,
                  const std::string& why)
{
    wchar_t file[MAX_PATH];
    WriteInput(m_options.outDir, target.name.c_str(), m_options.seed, index, input, file);
    std::printf("FAIL %s seed=%llu input=%llu input-seed=%016llx: %s; input written to %ls\n", target.name.c_str(),
                m_options.seed, index, inputSeed, why.c_str(), file);
    std::fflush(stdout);
}

bool Runner::Start(const Target& target, std::vector<Bytes>& seeds, bool bStrict)
{
    g_current.target = target.name.c_str();
    g_current.seed = m_options.seed;
    m_bBaseline = false;
    if (target.setUp)
        target.setUp();
    seeds = target.seeds();
    // Every input is made from a valid one: a target whose set-up made none
    // has nothing to damage.
    if (seeds.empty() && bStrict) {
        std::printf("FAIL %s seed=%llu: the target made no valid input to start from\n", target.name.c_str(),
                    m_options.seed);
        std::fflush(stdout);
        return false;
    }
    // The valid inputs first: each must be accepted, and running them takes
    // the one-time allocations out of the counts.
    std::vector<size_t> fed;
    for (size_t i = 0; i < seeds.size(); ++i) {
        if (target.sameData &&
            std::any_of(fed.begin(), fed.end(), [&](size_t k) { return target.sameData(seeds[k], seeds[i]); }))
            continue;
        fed.push_back(i);
        Outcome outcome = Outcome::Refused;
        std::string fault;
        g_current.index = i;
        if ((!Feed(target, seeds[i], outcome, fault) || outcome != Outcome::Accepted) && bStrict) {
            Fail(target, i, 0, seeds[i], fault.empty() ? "a valid input was refused" : fault);
            return false;
        }
    }
    TakeBaseline();
    return true;
}

Figures Runner::Run(const Target& target)
{
    Figures figures;
    std::vector<Bytes> seeds;
    if (!Start(target, seeds, true)) {
        figures.failed = true;
        if (target.tearDown)
            target.tearDown();
        return figures;
    }
    Mutator mutator(target, seeds);
    const long long startKB = CommittedKB();
    const long long startHeapBytes = HeapBytesInUse();

    const long long startWindowsKB = WindowsCommittedKB();
    long long lastKB = startKB;
    const ULONGLONG t0 = ::GetTickCount64();
    const unsigned long long count =
        m_options.inputs != 0 ? m_options.inputs : std::max(1ull, m_options.count / std::max(1u, target.cost));
    for (unsigned long long n = 0; n < count; ++n) {
        const double elapsed = (::GetTickCount64() - t0) / 1000.0;
        if (m_options.seconds > 0 && elapsed >= m_options.seconds)
            break;
        const unsigned long long index = m_options.first + n;
        const unsigned long long inputSeed = InputSeed(m_options.seed, index);
        const Bytes input = mutator.Make(inputSeed);
        g_current.index = index;
        g_current.inputSeed = inputSeed;
        Outcome outcome = Outcome::Refused;
        std::string fault;
        ++figures.tried;
        if (!Feed(target, input, outcome, fault)) {
            Fail(target, index, inputSeed, input, fault);
            figures.failed = true;
            break;
        }
        if (outcome == Outcome::Accepted)
            ++figures.accepted;
        else
            ++figures.refused;
        const long long nowKB = CommittedKB();
        if (nowKB - lastKB > figures.largestStepKB) {
            figures.largestStepKB = nowKB - lastKB;
            figures.largestStepIndex = index;
        }
        lastKB = nowKB;
        // A long run shows how far it got, in case it is stopped, and where
        // its memory stands: a leak climbs from line to line, a high-water
        // mark levels off.
        if (figures.tried % m_options.progress == 0 && figures.tried < count) {
            const long long keptBytes = DibPoolKeptBytes();
            std::printf("%s seed %llu: %llu of %llu tried (%llu accepted) after %.0f s; memory %+lld KB"
                        " (address space %+lld KB, heaps %+lld KB%s)\n",
                        target.name.c_str(), m_options.seed, figures.tried, count, figures.accepted,
                        (::GetTickCount64() - t0) / 1000.0, nowKB - startKB, WindowsCommittedKB() - startWindowsKB,
                        (HeapBytesInUse() - startHeapBytes) / 1024,
                        keptBytes < 0 ? "" : ("; bitmaps kept for reuse " + std::to_string(keptBytes / 1024) +
                                              " KB").c_str());
            std::fflush(stdout);
        }
    }
    figures.seconds = (::GetTickCount64() - t0) / 1000.0;
    figures.handleGrowth = m_nHandleGrowth;
    figures.memoryGrowthKB = CommittedKB() - startKB;
    figures.heapGrowthKB = (HeapBytesInUse() - startHeapBytes) / 1024;
    if (!figures.failed && figures.memoryGrowthKB > kMemorySlackKB) {
        char why[96];
        std::snprintf(why, sizeof(why), "committed memory grew by %lld KB", figures.memoryGrowthKB);
        std::printf("FAIL %s seed=%llu: %s\n", target.name.c_str(), m_options.seed, why);
        figures.failed = true;
    }
    if (target.tearDown)
        target.tearDown();
    return figures;
}

bool Runner::Replay(const Target& target, const Bytes& input)
{
    std::vector<Bytes> seeds;
    Start(target, seeds, false);
    Outcome outcome = Outcome::Refused;
    std::string fault;
    bool bClean = Feed(target, input, outcome, fault);
    // The first feed takes what a reader keeps for good; later ones show
    // whether each feed of the same input leaves something behind.
    const long long startKB = CommittedKB();
    const long long startHeapBytes = HeapBytesInUse();
    unsigned long long fed = 1;
    for (; bClean && fed < m_options.repeat; ++fed)
        bClean = Feed(target, input, outcome, fault);
    std::printf("%s: %s%s", target.name.c_str(),
                bClean ? (outcome == Outcome::Accepted ? "accepted" : "refused") : "FAIL: ", fault.c_str());
    if (m_options.repeat > 1)
        std::printf(" (fed %llu times; after the first: memory %+lld KB, heaps %+lld bytes)", fed,
                    CommittedKB() - startKB, HeapBytesInUse() - startHeapBytes);
    std::printf("\n");
    if (target.tearDown)
        target.tearDown();
    return bClean;
}

bool Runner::Dump(const Target& target, unsigned long long index)
{
    if (target.setUp)
        target.setUp();
    const std::vector<Bytes> seeds = target.seeds();
    if (seeds.empty()) {
        if (target.tearDown)
            target.tearDown();
        std::printf("%s: the target made no valid input to start from\n", target.name.c_str());
        return false;
    }
    const Mutator mutator(target, seeds);
    const unsigned long long inputSeed = InputSeed(m_options.seed, index);
    const Bytes input = mutator.Make(inputSeed);
    wchar_t file[MAX_PATH];
    WriteInput(m_options.outDir, target.name.c_str(), m_options.seed, index, input, file);
    if (target.tearDown)
        target.tearDown();
    const bool bWritten = std::wcscmp(file, L"(not written)") != 0;
    std::printf("%s seed=%llu input=%llu input-seed=%016llx: %zu bytes %ls %ls\n", target.name.c_str(),
                m_options.seed, index, inputSeed, input.size(), bWritten ? L"written to" : L"not written",
                bWritten ? file : L"");
    return bWritten;
}

}  // namespace fuzz
