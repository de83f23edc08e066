/*
 * Presents an item body as a list of strings: a count, then for each element a four-byte length
 * and its UTF-8 bytes. Callers see LNString, so text is converted on the way in and out.
 */
#include "LNText.h"

#include "Bytes.h"
#include "ListItem.h"
#include "Utf.h"

using namespace lnimpl;

LNText::LNText() { Access::SetBody(*this, listitem::NewList(LNITEMTYPE_TEXT)); }

LNText::LNText(const LNItem& item) { Access::SetBody(*this, listitem::Typed(item, LNITEMTYPE_TEXT)); }

LNText& LNText::operator=(const LNItem& item) {
    Access::SetBody(*this, listitem::Typed(item, LNITEMTYPE_TEXT));
    return *this;
}

LNINT LNText::GetCount() const {
    LN_ENTER_OR("LNText::GetCount", 0);
    if (!body_) return 0;
    return LNINT(payload::ListCount(body_->value));
}

LNString LNText::operator[](LNINT index) const {
    LN_ENTER_OR("LNText::operator[]", LNString());
    if (!body_ || index < 0 || uint32_t(index) >= payload::ListCount(body_->value)) {
        RaiseText("LNText: index out of range");
        return LNString();
    }
    // Elements vary in size, so the offset cannot be computed from the index alone. After "ab" the
    // second element starts at 4 + 4 + 2 = 10, with its length there and its text at 14.
    uint32_t at = body_->TextOffset(uint32_t(index));
    uint32_t len = bytes::Get32(body_->value.data() + at);
    return LNString(body_->value.data() + at + 4, LNINT(len));
}

LNSTATUS LNText::Append(const LNString& value) {
    LN_ENTER("LNText::Append");
    if (!body_) return Raise(LNERR_NULL_OBJECT);
    std::string u = utf::ToUtf8(value.GetTextW(), size_t(value.GetLength()));
    // The stored length counts UTF-8 bytes, not the wide characters of value.
    bytes::Append32(body_->value, uint32_t(u.size()));
    body_->value += u;
    payload::SetListCount(body_->value, payload::ListCount(body_->value) + 1);
    body_->Changed();
    return LNNOERROR;
}
