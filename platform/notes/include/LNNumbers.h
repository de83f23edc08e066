// A number list item (LNITEMTYPE_NUMBERS).
#ifndef LCPPN_LNNUMBERS_H
#define LCPPN_LNNUMBERS_H

#include "LNItem.h"

class LNCPP_API LNNumbers : public LNItem {
public:
    LNNumbers();
    LNNumbers(const LNItem& item);   // null when the item is of another type
    LNNumbers& operator=(const LNItem& item);

    LNINT GetCount() const;
    LNNUMBER operator[](LNINT index) const;   // out of range: throws a narrow text
    LNSTATUS Append(LNNUMBER value);
};

#endif
