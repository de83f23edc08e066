// The ribbon's answers to the tables the libraries below it declare.

#include "CZaraBaseRibbonElement.h"
#include "ZaraToolbarRibbonTable.h"

namespace {

void PopupClosed(CZaraBaseRibbonElement* pElement)
{
    pElement->SetDroppedDown(nullptr);
}

struct Registration {
    Registration()
    {
        static zara::ToolbarRibbonTable s_toolbars;
        s_toolbars.pfnPopupClosed = &PopupClosed;
        zara::SetToolbarRibbonTable(&s_toolbars);
    }
} s_registration;

}  // namespace
