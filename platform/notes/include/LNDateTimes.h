// A time list item (LNITEMTYPE_DATETIMES); values are LNTIMEDATE ticks.
#ifndef LCPPN_LNDATETIMES_H
#define LCPPN_LNDATETIMES_H

#include "LNItem.h"

class LNCPP_API LNDateTimes : public LNItem {
public:
    LNDateTimes();
    LNDateTimes(const LNItem& item);
    LNDateTimes& operator=(const LNItem& item);

    LNINT GetCount() const;
    LNTIMEDATE operator[](LNINT index) const;
    LNSTATUS Append(LNTIMEDATE value);
};

#endif
