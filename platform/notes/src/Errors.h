// How a failure leaves the library: thrown when throwing is on, returned otherwise.
#ifndef LCPPN_ERRORS_H
#define LCPPN_ERRORS_H

#include "LNGlobal.h"

namespace lnimpl {

bool Throwing();
// Throws status when it is an error and throwing is on; returns it otherwise.
LNSTATUS Raise(LNSTATUS status);
// The calls that cannot return a status (operator[]) throw a narrow text instead.
void RaiseText(const char* text);
const char* MessageOf(LNSTATUS status, bool fullText);

// Every public call starts here: test hooks may record it or make it fail.
LNSTATUS EnterCall(const char* operation);

}  // namespace lnimpl

#define LN_ENTER(op)                                                  \
    do {                                                              \
        LNSTATUS ln_hook_ = ::lnimpl::EnterCall(op);                  \
        if (ln_hook_ != LNNOERROR) return ::lnimpl::Raise(ln_hook_);  \
    } while (0)

#define LN_ENTER_OR(op, value)                                        \
    do {                                                              \
        LNSTATUS ln_hook_ = ::lnimpl::EnterCall(op);                  \
        if (ln_hook_ != LNNOERROR) {                                  \
            ::lnimpl::Raise(ln_hook_);                                \
            return value;                                             \
        }                                                             \
    } while (0)

#endif
