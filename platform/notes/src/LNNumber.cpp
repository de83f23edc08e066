/*
 * Formats a number as text without regard to the locale, with up to 15 significant digits and
 * fixed spellings for NaN and the infinities.
 */
#include "LNNumber.h"

#include <charconv>
#include <cmath>

#include "Errors.h"

LNString LNNumber::GetText() const {
    LNString s;
    GetText(&s);
    return s;
}

LNSTATUS LNNumber::GetText(LNString* text) const {
    LN_ENTER("LNNumber::GetText");
    if (!text) return lnimpl::Raise(LNERR_INVALID_ARGUMENT);
    if (std::isnan(value_)) {
        *text = LNString("nan");
        return LNNOERROR;
    }
    if (std::isinf(value_)) {
        *text = LNString(value_ < 0 ? "-inf" : "inf");
        return LNNOERROR;
    }
    char buf[64];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 comes out as 0.3. Negative zero compares
    // equal to 0.0 and is replaced, so "-0" is not printed. One byte stays free for the
    // terminator.
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf - 1, value_ == 0.0 ? 0.0 : value_,
                                           std::chars_format::general, 15);
    *r.ptr = '\0';
    *text = LNString(buf);
    return LNNOERROR;
}
