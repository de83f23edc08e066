// What the three list item classes share: typed views of one item body.
#ifndef LCPPN_LISTITEM_H
#define LCPPN_LISTITEM_H

#include "Access.h"
#include "Errors.h"
#include "NotePayload.h"

namespace lnimpl {
namespace listitem {

// The body of item when it has the given type; otherwise none (and a raised
// LNERR_WRONG_ITEM_TYPE for a non-null item of another type).
inline ItemBody* Typed(const LNItem& item, uint16_t type) {
    ItemBody* b = Access::Body(item);
    if (!b) return nullptr;
    if (b->type != type) {
        Raise(LNERR_WRONG_ITEM_TYPE);
        return nullptr;
    }
    return b;
}

inline ItemBody* NewList(uint16_t type) { return new ItemBody(std::string(), type, payload::EmptyList()); }

}  // namespace listitem
}  // namespace lnimpl

#endif
