#include "ZaraTabWindowIcon.h"

namespace {

// Function-local: the frames register from a static initialiser of their
// own, in no set order with this file.
zara::TabWindowIconFn& Registered()
{
    static zara::TabWindowIconFn s_pfn = nullptr;
    return s_pfn;
}

}  // namespace

namespace zara {

void SetTabWindowIconFn(TabWindowIconFn pfn)
{
    Registered() = pfn;
}

TabWindowIconFn GetTabWindowIconFn()
{
    return Registered();
}

}  // namespace zara
