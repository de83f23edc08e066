/*
 * Keeps one function pointer for the whole program, null until it is set.
 */
#include "ZaraFontListSource.h"

namespace {

zara::FontListFn s_pfnFontList = nullptr;

}  // namespace

void zara::SetFontListSource(FontListFn pfn)
{
    s_pfnFontList = pfn;
}

zara::FontListFn zara::GetFontListSource()
{
    return s_pfnFontList;
}
