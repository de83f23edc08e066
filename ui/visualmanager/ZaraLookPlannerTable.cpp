// The planner's table: empty (every entry null) until the planner registers.

#include "ZaraLookPlannerTable.h"

namespace {

// A function-local static: the registration runs from another file's static
// initialiser, in no set order.
const zara::LookPlannerTable*& Registered()
{
    static const zara::LookPlannerTable* s_pTable = nullptr;
    return s_pTable;
}

}  // namespace

namespace zara {

void SetLookPlannerTable(const LookPlannerTable* pTable)
{
    Registered() = pTable;
}

const LookPlannerTable& LookPlanner()
{
    static const LookPlannerTable s_empty;
    return Registered() ? *Registered() : s_empty;
}

}  // namespace zara
