// The mutation run over every reader of outside input.
//
//   ard_fuzz [--target NAME]... [--seed N] [--first N] [--count N | --inputs N]
//            [--seconds S] [--hang-ms MS] [--out DIR] [--fresh-frames] [--progress N]
//            [--damage-heap-at N]
//   ard_fuzz --target NAME --replay FILE [--repeat N]
//   ard_fuzz --target NAME [--seed N] --dump N [--out DIR]
//   ard_fuzz --list
//
// An input a reader accepts is used before it counts as passed: laid out
// and painted at two sizes, clicked, dragged and moved through with the
// keys where it takes them, saved, and the saved state loaded again
// (UseLoaded.h); a fault there fails the input as one in the load does.
// Each target takes --count inputs made from --seed (input numbers start
// at --first; a costly target takes a share of them, see Target::cost), or
// fewer when --seconds run out, and prints inputs tried,
// refused and accepted and inputs per second. A failure prints the seed and
// the input's number and writes the input to --out; the same seed, --first
// set to that number and --count 1 make it again. --inputs gives every
// target exactly that many inputs, as the long runs outside CI want
// (tools/fuzz-long.sh). --dump writes input N of the seed to --out without
// feeding it (a hang's input, when the hung process could not write it).
// --repeat feeds a replayed input that many times and prints what memory
// and heaps grew by after the first (a leak grows with every feed). Each
// run's memory figure is the committed memory's growth; the heaps' figure
// beside it is the growth of the bytes in use in the process's heaps,
// which Wine's own memory outside them (fonts, GDI objects) does not reach.
// An input is hung after --hang-ms (20 s by default) of which half went on
// the feeding thread's CPU, or after ten times as long in all: a process
// starved of the CPU is not hung.
// A run prints a progress line every --progress inputs (50,000 by default)
// with its memory and heaps' growth so far, so that a leak, which climbs
// from line to line, can be told from a high-water mark, which levels off.
// --fresh-frames makes the targets that reuse one window across inputs
// (mdi) make a new one for each, as before the reuse.
// --damage-heap-at damages the heap as input N is fed: the run must still
// report that input (the report takes nothing from the heap).
// Exit code 1 on any failure.

#include "HangWatch.h"
#include "Runner.h"

#include "CZaraWorkspace.h"

#include <afxwin.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <algorithm>

namespace {

int Usage()
{
    std::fputs("usage: ard_fuzz [--target NAME]... [--seed N] [--first N] [--count N | --inputs N] [--seconds S]\n"
               "                [--hang-ms MS] [--out DIR] [--fresh-frames] [--progress N] [--damage-heap-at N]\n"
               "       ard_fuzz --target NAME --replay FILE [--repeat N]\n"
               "       ard_fuzz --target NAME [--seed N] --dump N [--out DIR]\n"
               "       ard_fuzz --list\n",
               stderr);
    return 2;
}

bool ReadFile(const wchar_t* path, fuzz::Bytes& bytes)
{
    FILE* f = _wfopen(path, L"rb");
    if (f == nullptr)
        return false;
    BYTE buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    fuzz::Options options;
    std::vector<std::string> names;
    const wchar_t* replay = nullptr;
    bool bList = false;
    bool bDump = false;
    unsigned long long dumpIndex = 0;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const bool bValue = i + 1 < argc;
        if (arg == L"--list")
            bList = true;
        else if (arg == L"--target" && bValue) {
            const std::wstring name = argv[++i];
            names.emplace_back(name.begin(), name.end());
        } else if (arg == L"--seed" && bValue)
            options.seed = std::wcstoull(argv[++i], nullptr, 10);
        else if (arg == L"--first" && bValue)
            options.first = std::wcstoull(argv[++i], nullptr, 10);
        else if (arg == L"--count" && bValue)
            options.count = std::wcstoull(argv[++i], nullptr, 10);
        else if (arg == L"--inputs" && bValue)
            options.inputs = std::wcstoull(argv[++i], nullptr, 10);
        else if (arg == L"--seconds" && bValue)
            options.seconds = std::wcstod(argv[++i], nullptr);
        else if (arg == L"--hang-ms" && bValue)
            options.hangMs = std::wcstoul(argv[++i], nullptr, 10);
        else if (arg == L"--damage-heap-at" && bValue)
            options.damageHeapAt = std::wcstoull(argv[++i], nullptr, 10);
        else if (arg == L"--fresh-frames")
            fuzz::g_bFreshFrames = true;
        else if (arg == L"--out" && bValue)
            options.outDir = argv[++i];
        else if (arg == L"--progress" && bValue)
            options.progress = std::max(1ull, std::wcstoull(argv[++i], nullptr, 10));
        else if (arg == L"--repeat" && bValue)
            options.repeat = std::max(1ull, std::wcstoull(argv[++i], nullptr, 10));
        else if (arg == L"--replay" && bValue)
            replay = argv[++i];
        else if (arg == L"--dump" && bValue) {
            bDump = true;
            dumpIndex = std::wcstoull(argv[++i], nullptr, 10);
        }
        else
            return Usage();
    }

    const std::vector<fuzz::Target> targets = fuzz::AllTargets();
    if (bList) {
        for (const fuzz::Target& target : targets)
            std::printf("%s\n", target.name.c_str());
        return 0;
    }
    std::vector<const fuzz::Target*> chosen;
    for (const fuzz::Target& target : targets)
        if (names.empty() || std::find(names.begin(), names.end(), target.name) != names.end())
            chosen.push_back(&target);
    if (chosen.size() != (names.empty() ? targets.size() : names.size())) {
        std::fputs("ard_fuzz: unknown target (see --list)\n", stderr);
        return 2;
    }

    // The application names the registry key of the state readers; the
    // workspace's data version makes the archive readers take every field.
    CWinApp app(L"ArdFuzz");
    CZaraWorkspace workspace;
    workspace.m_nStoredMajor = 27;
    workspace.m_nStoredMinor = 20;
    // A watchdog that misjudges its clock reports hangs that never were.
    if (const char* pszWrong = fuzz::CheckHangWatch(); *pszWrong != '\0') {
        std::printf("FAIL watchdog misjudged %s\n", pszWrong);
        return 1;
    }
    fuzz::Runner runner(options);
    if (bDump) {
        if (chosen.size() != 1)
            return Usage();
        return runner.Dump(*chosen[0], dumpIndex) ? 0 : 1;
    }
    if (replay != nullptr) {
        fuzz::Bytes input;
        if (chosen.size() != 1 || !ReadFile(replay, input))
            return Usage();
        return runner.Replay(*chosen[0], input) ? 0 : 1;
    }

    bool bFailed = false;
    for (const fuzz::Target* target : chosen) {
        const fuzz::Figures f = runner.Run(*target);
        std::printf("%-20s seed %llu: %llu tried, %llu refused, %llu accepted in %.1f s (%.0f inputs/s); "
                    "handles +%ld at most, memory %+lld KB (heaps %+lld KB; largest step %+lld KB at input %llu)%s\n",
                    target->name.c_str(), options.seed, f.tried, f.refused, f.accepted, f.seconds,
                    f.seconds > 0 ? f.tried / f.seconds : 0.0, f.handleGrowth, f.memoryGrowthKB, f.heapGrowthKB,
                    f.largestStepKB, f.largestStepIndex, f.failed ? "  FAILED" : "");
        std::fflush(stdout);
        bFailed = bFailed || f.failed;
    }
    return bFailed ? 1 : 0;
}
