#include "QueuedUnits.h"

#include <algorithm>

namespace lnimpl {

const QueuedUnits::InProgress* QueuedUnits::InProgressOf(DWORD thread) const {
    for (const InProgress& p : inProgress_)
        if (p.first == thread) return &p;
    return nullptr;
}

void QueuedUnits::Finish(DWORD thread) {
    for (size_t i = 0; i < inProgress_.size(); ++i) {
        if (inProgress_[i].first != thread) continue;
        Unit& u = At(inProgress_[i].second);
        u.finished = true;
        // A unit finished before the place the last write-out stopped may now
        // be split there.
        if (held_ && (inProgress_[i].second == holder_ || u.start < heldAt_)) held_ = false;
        inProgress_.erase(inProgress_.begin() + ptrdiff_t(i));
        return;
    }
}

void QueuedUnits::Add(DWORD thread, bool joins, uint64_t start, uint64_t end, uint64_t now) {
    const InProgress* p = joins ? InProgressOf(thread) : nullptr;
    if (p) {
        Unit& u = At(p->second);
        u.end = end;
        u.joined += size_t(end - start);
        return;
    }
    Finish(thread);
    Unit u;
    u.thread = thread;
    u.finished = false;
    u.start = start;
    u.end = end;
    u.since = now;
    u.joined = joins ? size_t(end - start) : 0;
    units_.push_back(u);
    inProgress_.push_back(InProgress(thread, firstNumber_ + units_.size() - 1));
}

size_t QueuedUnits::JoinedBytes(DWORD thread) const {
    const InProgress* p = InProgressOf(thread);
    return p ? At(p->second).joined : 0;
}

uint64_t QueuedUnits::WriteOutEnd(DWORD thread, uint64_t end, uint64_t now, bool mayHold) {
    if (held_ && mayHold && holder_ >= firstNumber_ && (heldFor_ ? heldFor_ == thread : !InProgressOf(thread))) {
        const Unit& h = At(holder_);
        if (h.thread != thread && !h.finished && now - h.since < holdMs_) return heldAt_;
    }
    held_ = false;
    if (!mayHold) return end;
    uint64_t at = end;
    uint64_t holder = 0;
    for (const InProgress& p : inProgress_) {
        const Unit& u = At(p.second);
        if (p.first == thread || now - u.since >= holdMs_ || u.start >= at) continue;
        at = u.start;
        holder = p.second;
    }
    if (at == end) return end;   // no finished unit reaches past the end of the queue
    // Back over finished units that began before the stop and end after it;
    // the units lie in the order of their starts, so one pass from the last does.
    for (size_t i = units_.size(); i-- > 0;) {
        const Unit& u = units_[i];
        if (u.finished && u.start < at && u.end > at) at = u.start;
    }
    // Kept for the next write-outs asked for as units begin; one asked for
    // inside a unit (a long run of folder entries) lets that unit be split,
    // so it is the answer for that thread alone.
    held_ = true;
    heldAt_ = at;
    holder_ = holder;
    heldFor_ = InProgressOf(thread) ? thread : 0;
    return at;
}

void QueuedUnits::WentOut(uint64_t rest) {
    while (!units_.empty() && units_.front().start < rest) {
        units_.pop_front();
        ++firstNumber_;
    }
    inProgress_.erase(std::remove_if(inProgress_.begin(), inProgress_.end(),
                                     [this](const InProgress& p) { return p.second < firstNumber_; }),
                      inProgress_.end());
    held_ = false;
}

void QueuedUnits::Clear() {
    firstNumber_ += units_.size();
    units_.clear();
    inProgress_.clear();
    held_ = false;
}

}  // namespace lnimpl
