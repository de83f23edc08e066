#pragma once
// Feeds a target its mutated inputs and checks the process after each one:
// every heap valid, no handle growth, no thread left behind, and no input
// running past the watchdog's limit. A crash, a hang or a failed check
// prints the seed and the input's number and writes the input to a file.

#include "FuzzTarget.h"

#include <vector>

namespace fuzz {

struct Options {
    unsigned long long seed = 1;
    unsigned long long first = 0;      // number of the first input
    unsigned long long count = 1000;
    unsigned long long inputs = 0;     // when set: exactly this many inputs for every target, costly or not
    double seconds = 0;                // 0: no time budget
    unsigned long long repeat = 1;     // --replay: times the input is fed
    unsigned long long progress = 50000;  // inputs between two progress lines
    DWORD hangMs = 20000;
    // The report's own check: the heap is damaged as input damageHeapAt is
    // fed (~0: never), as a reader writing to freed memory would.
    unsigned long long damageHeapAt = ~0ull;
    std::wstring outDir = L".";
};

struct Figures {
    unsigned long long tried = 0;
    unsigned long long refused = 0;
    unsigned long long accepted = 0;
    double seconds = 0;
    long handleGrowth = 0;             // most handles above the start, at any input
    long long memoryGrowthKB = 0;      // committed memory, end against start
    // Bytes in use in the process's heaps, end against start: what the
    // program's own modules and Wine's Windows-side DLLs hold. Under Wine
    // the committed figure also counts Wine's own memory outside them
    // (fonts, GDI objects), which a run cannot free.
    long long heapGrowthKB = 0;
    // The one input that raised committed memory most, and by how much: a
    // run whose growth is one input's high-water mark (a heap keeps what
    // its largest document needed) shows it here, a leak does not.
    long long largestStepKB = 0;
    unsigned long long largestStepIndex = 0;
    bool failed = false;
};

class Runner {
public:
    explicit Runner(const Options& options);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    Figures Run(const Target& target);
    // One input from a file, fed --repeat times with the same checks (the
    // growth of memory and heaps between the first feed and the last is
    // printed when it is fed more than once); true when clean.
    bool Replay(const Target& target, const Bytes& input);
    // Input number index of the seed, written to a file without being fed
    // (a hung input cannot always be written by the process it hangs);
    // false when the file cannot be written.
    bool Dump(const Target& target, unsigned long long index);

private:
    // After an input: an empty text when every check passes.
    std::string CheckProcess();
    bool Feed(const Target& target, const Bytes& input, Outcome& outcome, std::string& fault);
    void Fail(const Target& target, unsigned long long index, unsigned long long inputSeed, const Bytes& input,
              const std::string& why);
    void TakeBaseline();
    // The target set up and its valid inputs fed (bStrict: each must be
    // accepted), then the baseline taken; false on a failure.
    bool Start(const Target& target, std::vector<Bytes>& seeds, bool bStrict);

    Options m_options;
    long m_nHandles = 0;
    std::vector<DWORD> m_threads;
    long m_nHandleGrowth = 0;
    bool m_bBaseline = false;
};

}  // namespace fuzz
