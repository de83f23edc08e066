// A list of notes of one database, fixed when it was filled.
#ifndef LCPPN_LNNOTEARRAY_H
#define LCPPN_LNNOTEARRAY_H

#include "LNNote.h"

namespace lnimpl { class NoteList; class Access; }

class LNCPP_API LNNoteArray {
public:
    LNNoteArray();
    LNNoteArray(const LNNoteArray& other);
    LNNoteArray& operator=(const LNNoteArray& other);
    ~LNNoteArray();

    LNINT GetCount() const;
    LNNote operator[](LNINT index) const;   // out of range: throws a narrow text

protected:
    lnimpl::NoteList* list_;
    friend class lnimpl::Access;
};

#endif
