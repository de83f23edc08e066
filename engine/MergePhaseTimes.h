#pragma once
// Where a merge's time goes, phase by phase, for the benchmark: the merge
// fills it only when it is given one (one counter read per phase, nothing
// otherwise).

#include <windows.h>

enum class MergePhase {
    WorkerStart,     // from the dialog's start to the worker's first step
    PrepareTarget,   // the template opened, the target created
    SourceOpen,      // each source opened and its folder list read
    SourceClose,
    FolderOpen,      // each source folder opened, its target folder found or created
    FolderClose,     // each folder saved and closed, source and target
    TargetClose,     // the target and the last source closed at the end
    Copy,            // the documents copied
    UiUpdate,        // the worker's calls to the grid's thread
    // On the grid's thread, beside the work:
    GridChanges,     // the queued changes applied
    RowAdd,          // rows added, laid out, scrolled into view and painted (among those changes)
    End,             // from the worker's end to the status page hearing of it
    Count
};

struct MergePhaseTimes {
    LONGLONG ticks[int(MergePhase::Count)] = {};
    long calls[int(MergePhase::Count)] = {};
    // Counter readings marking the start and the end of the worker's run.
    LONGLONG workerStart = 0;
    LONGLONG workerEnd = 0;

    static LONGLONG Now()
    {
        LARGE_INTEGER t;
        ::QueryPerformanceCounter(&t);
        return t.QuadPart;
    }
    static double Seconds(LONGLONG ticks)
    {
        static const double frequency = [] {
            LARGE_INTEGER f;
            ::QueryPerformanceFrequency(&f);
            return double(f.QuadPart);
        }();
        return double(ticks) / frequency;
    }
    void Add(MergePhase phase, LONGLONG elapsed)
    {
        ticks[int(phase)] += elapsed;
        ++calls[int(phase)];
    }
    double SecondsOf(MergePhase phase) const { return Seconds(ticks[int(phase)]); }
};

// Adds the time of its scope to one phase, when there are times to fill.
class MergePhaseTimer {
public:
    MergePhaseTimer(MergePhaseTimes* times, MergePhase phase)
        : m_times(times), m_phase(phase), m_start(times ? MergePhaseTimes::Now() : 0)
    {
    }
    ~MergePhaseTimer()
    {
        if (m_times)
            m_times->Add(m_phase, MergePhaseTimes::Now() - m_start);
    }
    MergePhaseTimer(const MergePhaseTimer&) = delete;
    MergePhaseTimer& operator=(const MergePhaseTimer&) = delete;

private:
    MergePhaseTimes* m_times;
    MergePhase m_phase;
    LONGLONG m_start;
};
