// The notes of an LNNoteArray: ids fixed when the array was filled.
#ifndef LCPPN_NOTELIST_H
#define LCPPN_NOTELIST_H

#include <vector>

#include "DatabaseCore.h"

namespace lnimpl {

class NoteList : public RefCounted {
public:
    NoteList(DatabaseCore* c, const std::vector<LNNOTEID>& i) : core(c), ids(i) {}
    Ref<DatabaseCore> core;
    std::vector<LNNOTEID> ids;
};

}  // namespace lnimpl

#endif
