// One named value of a note. Copies share the item; an item taken from a note
// (LNNote::GetItem) is that note's item, so a change through it changes the note.
#ifndef LCPPN_LNITEM_H
#define LCPPN_LNITEM_H

#include "LNString.h"

namespace lnimpl { class ItemBody; class Access; }

class LNCPP_API LNItem {
public:
    LNItem();
    // A free-standing item of any type holding the given bytes (rich text and the like).
    LNItem(LNITEMTYPE type, const void* data, LNINT size);
    LNItem(const LNItem& other);
    LNItem& operator=(const LNItem& other);
    ~LNItem();

    LNBOOL IsNull() const;
    LNITEMTYPE GetType() const;
    LNString GetName() const;          // "" for a free-standing item
    // Copies the stored value bytes (at most size) and returns their full count.
    LNINT GetRawValue(void* buffer, LNINT size) const;

protected:
    explicit LNItem(lnimpl::ItemBody* adopted);
    void Reset(lnimpl::ItemBody* adopted);
    lnimpl::ItemBody* body_;
    friend class lnimpl::Access;
};

#endif
