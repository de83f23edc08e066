// A text list item (LNITEMTYPE_TEXT).
#ifndef LCPPN_LNTEXT_H
#define LCPPN_LNTEXT_H

#include "LNItem.h"

class LNCPP_API LNText : public LNItem {
public:
    LNText();                        // an empty free-standing list
    LNText(const LNItem& item);      // the same item read as text; null when it is of another type
    LNText& operator=(const LNItem& item);

    LNINT GetCount() const;
    LNString operator[](LNINT index) const;   // out of range: throws a narrow text
    LNSTATUS Append(const LNString& value);
};

#endif
