#include "CZaraSortableArray.h"

CZaraSortableArray::~CZaraSortableArray()
{
    // Only the pointers go; the rows belong to their grid.
    RemoveAll();
}
