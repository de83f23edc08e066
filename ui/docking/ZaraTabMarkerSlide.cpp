/*
 * Stores the single slide maker shared by all tab windows; a new registration replaces the
 * previous one, and null removes it.
 */
#include "ZaraTabMarkerSlide.h"

namespace {

zara::TabMarkerSlideMaker& SlideMakerSlot()
{
    static zara::TabMarkerSlideMaker s_pfn = nullptr;
    return s_pfn;
}

}  // namespace

namespace zara {

void SetTabMarkerSlideMaker(TabMarkerSlideMaker pfnMaker)
{
    SlideMakerSlot() = pfnMaker;
}

TabMarkerSlideMaker GetTabMarkerSlideMaker()
{
    return SlideMakerSlot();
}

}  // namespace zara
