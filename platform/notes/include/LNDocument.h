// A document note.
#ifndef LCPPN_LNDOCUMENT_H
#define LCPPN_LNDOCUMENT_H

#include "LNNote.h"

class LNCPP_API LNDocument : public LNNote {
public:
    LNDocument();
    // Takes a note that is a document; any other note leaves this null and fails
    // with LNERR_INVALID_ARGUMENT.
    LNDocument& operator=(const LNNote& note);
};

#endif
