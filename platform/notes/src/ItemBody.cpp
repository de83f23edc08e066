/*
 * Caches where each text element starts in an item's encoded value; Changed drops that cache and
 * marks the owning note dirty.
 */
#include "ItemBody.h"

#include "NoteBody.h"
#include "NotePayload.h"

namespace lnimpl {

ItemBody::ItemBody(const std::string& n, uint16_t t, const std::string& v)
    : name(n), type(t), flags(0), value(v), owner(nullptr), offsetsValid_(false) {}

ItemBody::~ItemBody() {}

void ItemBody::Changed() {
    offsetsValid_ = false;
    if (owner) owner->MarkDirty();
}

uint32_t ItemBody::TextOffset(uint32_t index) {
    if (!offsetsValid_) {
        payload::TextOffsets(value, &offsets_);
        offsetsValid_ = true;
    }
    // An index past the last element gives 0.
    return index < offsets_.size() ? offsets_[index] : 0;
}

}  // namespace lnimpl
