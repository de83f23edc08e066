#pragma once
// Allocations that run out of memory on demand: this program's operator new
// counts down while a countdown is set, and the allocation that finds it at
// zero fails as an exhausted heap does (std::bad_alloc; nullptr from the
// nothrow form, which the platform's collections turn into their
// out-of-memory exception). Set it for a scope only:
//
//   const ScopedValue<long> failing(failing_allocation::Countdown(), n);

namespace failing_allocation {

// Allocations of this thread still to succeed before one fails; -1: none fails.
long& Countdown();

}  // namespace failing_allocation
