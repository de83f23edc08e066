#include "ZaraTabMarkerSlide.h"

namespace {

zara::TabMarkerSlideMaker& Maker()
{
    static zara::TabMarkerSlideMaker s_pfn = nullptr;
    return s_pfn;
}

}  // namespace

namespace zara {

void SetTabMarkerSlideMaker(TabMarkerSlideMaker pfnMaker)
{
    Maker() = pfnMaker;
}

TabMarkerSlideMaker GetTabMarkerSlideMaker()
{
    return Maker();
}

}  // namespace zara
