/*
 * Holds the one set of frame callbacks that the customisation sheet reads, merging each
 * registration into it.
 */
#include "ZaraCustomizeFrameLink.h"

namespace {

zara::CustomizeFrameLink& Link()
{
    static zara::CustomizeFrameLink s_link;
    return s_link;
}

}  // namespace

const zara::CustomizeFrameLink& zara::SetCustomizeFrameLink(const CustomizeFrameLink& link)
{
    static CustomizeFrameLink s_previous;
    // The copy is taken before the merge; the next call overwrites it, so callers copy what they
    // keep.
    s_previous = Link();
    if (link.pfnWindowsDialog != nullptr)
        Link().pfnWindowsDialog = link.pfnWindowsDialog;
    if (link.pfnReservedCommand != nullptr)
        Link().pfnReservedCommand = link.pfnReservedCommand;
    return s_previous;
}

const zara::CustomizeFrameLink& zara::GetCustomizeFrameLink()
{
    return Link();
}
