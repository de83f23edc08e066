// What the copies of one LNDatabase share: the database and whether it is open to them.
#ifndef LCPPN_DATABASEHANDLE_H
#define LCPPN_DATABASEHANDLE_H

#include "DatabaseCore.h"

namespace lnimpl {

class DatabaseHandle : public RefCounted {
public:
    explicit DatabaseHandle(DatabaseCore* c) : core(c), open(false) {}
    Ref<DatabaseCore> core;
    bool open;
};

}  // namespace lnimpl

#endif
