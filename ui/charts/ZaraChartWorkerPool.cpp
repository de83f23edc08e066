#include "ZaraChartWorkerPool.h"

ZaraChartWorkerPool::~ZaraChartWorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    m_cvStart.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void ZaraChartWorkerPool::Run(size_t nThreads, const std::function<void(size_t)>& task)
{
    const size_t nHelpers = nThreads > 1 ? nThreads - 1 : 0;
    while (m_threads.size() < nHelpers) {
        try {
            m_threads.emplace_back(&ZaraChartWorkerPool::Work, this, m_threads.size());
        } catch (...) {
            // No thread to be had: the ones there are do the work.
            break;
        }
    }
    const size_t nWanted = std::min(nHelpers, m_threads.size());
    if (nWanted > 0) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pTask = &task;
            m_nWanted = nWanted;
            m_nPending = nWanted;
            ++m_nRound;
        }
        m_cvStart.notify_all();
    }
    task(0);
    if (nWanted > 0) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cvDone.wait(lock, [this] { return m_nPending == 0; });
        m_pTask = nullptr;
    }
}

void ZaraChartWorkerPool::Work(size_t nHelper)
{
    uint64_t nSeen = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // A round this helper has not seen, that asks for it (rounds may
        // want fewer helpers than are kept), or the end.
        m_cvStart.wait(lock, [&] { return m_bStop || (m_nRound != nSeen && nHelper < m_nWanted); });
        if (m_bStop)
            return;
        nSeen = m_nRound;
        const std::function<void(size_t)>* pTask = m_pTask;
        lock.unlock();
        (*pTask)(nHelper + 1);
        lock.lock();
        if (--m_nPending == 0)
            m_cvDone.notify_one();
    }
}
