/*
 * Presents an item body as a list of doubles, stored as a count and then the 64-bit pattern of
 * each number. It starts from a new empty list or from an existing item of the numbers type, and
 * is left without a body for other types. Reading and appending convert between double and bit
 * pattern.
 */
#include "LNNumbers.h"

#include "Bytes.h"
#include "ListItem.h"

using namespace lnimpl;

LNNumbers::LNNumbers() { Access::SetBody(*this, listitem::NewList(LNITEMTYPE_NUMBERS)); }

LNNumbers::LNNumbers(const LNItem& item) { Access::SetBody(*this, listitem::Typed(item, LNITEMTYPE_NUMBERS)); }

LNNumbers& LNNumbers::operator=(const LNItem& item) {
    Access::SetBody(*this, listitem::Typed(item, LNITEMTYPE_NUMBERS));
    return *this;
}

LNINT LNNumbers::GetCount() const {
    LN_ENTER_OR("LNNumbers::GetCount", 0);
    if (!body_) return 0;
    return LNINT(payload::ListCount(body_->value));
}

LNNUMBER LNNumbers::operator[](LNINT index) const {
    LN_ENTER_OR("LNNumbers::operator[]", 0.0);
    if (!body_ || index < 0 || uint32_t(index) >= payload::ListCount(body_->value)) {
        RaiseText("LNNumbers: index out of range");
        return 0.0;
    }
    // The count takes the first four bytes, so index 3 is read at 4 + 3 * 8 = 28.
    return bytes::BitsDouble(bytes::Get64(body_->value.data() + 4 + size_t(index) * 8));
}

LNSTATUS LNNumbers::Append(LNNUMBER value) {
    LN_ENTER("LNNumbers::Append");
    if (!body_) return Raise(LNERR_NULL_OBJECT);
    // The bits are added before the count goes up, and Changed is called once both agree.
    bytes::Append64(body_->value, bytes::DoubleBits(value));
    payload::SetListCount(body_->value, payload::ListCount(body_->value) + 1);
    body_->Changed();
    return LNNOERROR;
}
