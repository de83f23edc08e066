#pragma once
// Threads a chart keeps to share out work that is cut into parts: starting
// and ending threads for every build costs more than the parts themselves
// save on a surface turned step by step.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ZaraChartWorkerPool {
public:
    ZaraChartWorkerPool() = default;
    ~ZaraChartWorkerPool();
    ZaraChartWorkerPool(const ZaraChartWorkerPool&) = delete;
    ZaraChartWorkerPool& operator=(const ZaraChartWorkerPool&) = delete;

    // task(k) for k below nThreads at once, k = 0 on the calling thread, the
    // others on kept threads started when first needed; returns when every
    // call has returned. Fewer calls are made when a thread cannot be
    // started, so a task takes its work from a shared counter rather than by
    // its k. The task must not throw.
    void Run(size_t nThreads, const std::function<void(size_t)>& task);
    // The threads kept so far.
    size_t GetThreadCount() const { return m_threads.size(); }

private:
    void Work(size_t nHelper);

    std::mutex m_mutex;
    std::condition_variable m_cvStart;
    std::condition_variable m_cvDone;
    std::vector<std::thread> m_threads;
    const std::function<void(size_t)>* m_pTask = nullptr;
    uint64_t m_nRound = 0;
    size_t m_nWanted = 0;   // helpers that take part in this round
    size_t m_nPending = 0;  // of them, those still working
    bool m_bStop = false;
};
