// The ribbon's answers to the tables the libraries below it declare.

#include "CZaraBaseRibbonElement.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraToolTipCtrl.h"
#include "ZaraToolbarRibbonTable.h"

namespace {

void PopupClosed(CZaraBaseRibbonElement* pElement)
{
    pElement->SetDroppedDown(nullptr);
}

CZaraPopupMenuBar* ElementMenuBar(CZaraBaseRibbonElement* pElement)
{
    return pElement->GetParentMenuBar();
}

UINT ButtonCommandID(const CZaraRibbonButton* pButton)
{
    return pButton->GetID();
}

// A tooltip shows the button's large image when it has one, else its small.
CSize ButtonToolTipImageSize(CZaraRibbonButton* pButton, BOOL& bLargeImage)
{
    const CSize sizeLarge = pButton->GetImageSize(CZaraBaseRibbonElement::kLargeImage);
    bLargeImage = sizeLarge.cx > 0 && sizeLarge.cy > 0;
    return bLargeImage ? sizeLarge : pButton->GetImageSize(CZaraBaseRibbonElement::kSmallImage);
}

void DrawButtonToolTipImage(CZaraRibbonButton* pButton, CDC* pDC, BOOL bLargeImage, const CRect& rect)
{
    pButton->DrawImage(pDC, bLargeImage ? CZaraBaseRibbonElement::kLargeImage : CZaraBaseRibbonElement::kSmallImage,
                       rect);
}

struct Registration {
    Registration()
    {
        static zara::ToolbarRibbonTable s_toolbars;
        s_toolbars.pfnPopupClosed = &PopupClosed;
        s_toolbars.pfnElementMenuBar = &ElementMenuBar;
        zara::SetToolbarRibbonTable(&s_toolbars);

        static const ZaraToolTipRibbonHooks s_toolTip = {&ButtonCommandID, &ButtonToolTipImageSize,
                                                         &DrawButtonToolTipImage};
        CZaraToolTipCtrl::SetRibbonHooks(&s_toolTip);
    }
} s_registration;

}  // namespace
