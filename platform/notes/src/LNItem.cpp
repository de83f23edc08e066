/*
 * A reference-counted handle on an item body: copies share the body, and the last release lets it
 * go. Type, name and raw bytes are read straight from the body.
 */
#include "LNItem.h"

#include <string.h>

#include "Access.h"
#include "Errors.h"
#include "Utf.h"

using lnimpl::ItemBody;

LNItem::LNItem() : body_(nullptr) {}

LNItem::LNItem(LNITEMTYPE type, const void* data, LNINT size) : body_(nullptr) {
    std::string v;
    if (data && size > 0) v.assign(static_cast<const char*>(data), size_t(size));
    // Detach hands the Ref's reference to body_, so the destructor's Release balances it.
    lnimpl::Ref<ItemBody> b(new ItemBody(std::string(), uint16_t(type), v));
    body_ = b.Detach();
}

LNItem::LNItem(ItemBody* adopted) : body_(adopted) {}

LNItem::LNItem(const LNItem& other) : body_(other.body_) { lnimpl::AddRef(body_); }

LNItem& LNItem::operator=(const LNItem& other) {
    // The new reference is taken before Reset drops the old one, so assigning an item to itself
    // cannot free the body midway.
    lnimpl::AddRef(other.body_);
    Reset(other.body_);
    return *this;
}

LNItem::~LNItem() { lnimpl::Release(body_); }

// Takes over a reference that the caller has already counted, and adds none itself.
void LNItem::Reset(ItemBody* adopted) {
    ItemBody* old = body_;
    body_ = adopted;
    lnimpl::Release(old);
}

LNBOOL LNItem::IsNull() const { return body_ == nullptr; }

LNITEMTYPE LNItem::GetType() const {
    LN_ENTER_OR("LNItem::GetType", 0);
    if (!body_) {
        lnimpl::Raise(LNERR_NULL_OBJECT);
        return 0;
    }
    return body_->type;
}

LNString LNItem::GetName() const {
    LN_ENTER_OR("LNItem::GetName", LNString());
    if (!body_) {
        lnimpl::Raise(LNERR_NULL_OBJECT);
        return LNString();
    }
    return LNString(body_->name.data(), LNINT(body_->name.size()));
}

LNINT LNItem::GetRawValue(void* buffer, LNINT size) const {
    LN_ENTER_OR("LNItem::GetRawValue", 0);
    if (!body_) {
        lnimpl::Raise(LNERR_NULL_OBJECT);
        return 0;
    }
    // The full size is returned even when less is copied: a 20-byte value read into 8 bytes copies
    // 8 and returns 20. A null buffer therefore just asks for the size.
    size_t n = body_->value.size();
    if (buffer && size > 0) memcpy(buffer, body_->value.data(), n < size_t(size) ? n : size_t(size));
    return LNINT(n);
}
