/*
 * Presents an item body as a list of 64-bit time values, stored as a count followed by packed
 * eight-byte elements. The view can start as a new empty list or take the body of an existing
 * item, and an item of another type leaves it without a body. Reads and Append work directly on
 * the body's bytes.
 */
#include "LNDateTimes.h"

#include "Bytes.h"
#include "ListItem.h"

using namespace lnimpl;

LNDateTimes::LNDateTimes() { Access::SetBody(*this, listitem::NewList(LNITEMTYPE_DATETIMES)); }

LNDateTimes::LNDateTimes(const LNItem& item) { Access::SetBody(*this, listitem::Typed(item, LNITEMTYPE_DATETIMES)); }

LNDateTimes& LNDateTimes::operator=(const LNItem& item) {
    Access::SetBody(*this, listitem::Typed(item, LNITEMTYPE_DATETIMES));
    return *this;
}

LNINT LNDateTimes::GetCount() const {
    LN_ENTER_OR("LNDateTimes::GetCount", 0);
    if (!body_) return 0;
    return LNINT(payload::ListCount(body_->value));
}

LNTIMEDATE LNDateTimes::operator[](LNINT index) const {
    LN_ENTER_OR("LNDateTimes::operator[]", 0);
    if (!body_ || index < 0 || uint32_t(index) >= payload::ListCount(body_->value)) {
        RaiseText("LNDateTimes: index out of range");
        return 0;
    }
    // Elements follow the four-byte count, so index 2 is read at 4 + 2 * 8 = 20.
    return LNTIMEDATE(bytes::Get64(body_->value.data() + 4 + size_t(index) * 8));
}

LNSTATUS LNDateTimes::Append(LNTIMEDATE value) {
    LN_ENTER("LNDateTimes::Append");
    if (!body_) return Raise(LNERR_NULL_OBJECT);
    // The element goes in before the count is raised, so the count does not cover bytes that are
    // still missing.
    bytes::Append64(body_->value, uint64_t(value));
    payload::SetListCount(body_->value, payload::ListCount(body_->value) + 1);
    body_->Changed();
    return LNNOERROR;
}
