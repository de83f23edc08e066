// One number and its text form.
#ifndef LCPPN_LNNUMBER_H
#define LCPPN_LNNUMBER_H

#include "LNString.h"

class LNCPP_API LNNumber {
public:
    LNNumber() : value_(0.0) {}
    LNNumber(LNNUMBER value) : value_(value) {}

    operator LNNUMBER() const { return value_; }
    // The text form: at most 15 significant digits, "." as decimal mark, no
    // thousands separator, exponent "e+NN" outside 1e-5..1e15 ("%.15g" in the C locale);
    // "nan", "inf" and "-inf" for the special values.
    LNString GetText() const;
    LNSTATUS GetText(LNString* text) const;

private:
    LNNUMBER value_;
};

#endif
