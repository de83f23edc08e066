#include "ZaraTabWindowIcon.h"

namespace {

// Function-local: the frames register from a static initialiser of their
// own, in no set order with this file.
zara::TabWindowIconFn& RegisteredIconFn()
{
    static zara::TabWindowIconFn s_pfn = nullptr;
    return s_pfn;
}

}  // namespace

namespace zara {

void SetTabWindowIconFn(TabWindowIconFn pfn)
{
    RegisteredIconFn() = pfn;
}

TabWindowIconFn GetTabWindowIconFn()
{
    return RegisteredIconFn();
}

}  // namespace zara
