// The 2010 look's ribbon table: empty (every entry null) until the ribbon
// registers.

#include "ZaraLook2010Table.h"

namespace {

// A function-local static: the registration runs from another file's static
// initialiser, in no set order.
const zara::Look2010Table*& RegisteredLook2010Table()
{
    static const zara::Look2010Table* s_pTable = nullptr;
    return s_pTable;
}

}  // namespace

namespace zara {

void SetLook2010Table(const Look2010Table* pTable) { RegisteredLook2010Table() = pTable; }

const Look2010Table& Look2010()
{
    static const Look2010Table s_empty;
    return RegisteredLook2010Table() ? *RegisteredLook2010Table() : s_empty;
}

}  // namespace zara
