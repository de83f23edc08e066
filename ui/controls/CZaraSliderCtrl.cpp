#include "CZaraSliderCtrl.h"

IMPLEMENT_DYNAMIC(CZaraSliderCtrl, CSliderCtrl)

CZaraSliderCtrl::CZaraSliderCtrl() : m_bVisualManagerStyle(FALSE), m_bOnGlass(FALSE) {}

CZaraSliderCtrl::~CZaraSliderCtrl() {}

BEGIN_MESSAGE_MAP(CZaraSliderCtrl, CSliderCtrl)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraSliderCtrl::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, &CZaraSliderCtrl::OnSetControlAero)
END_MESSAGE_MAP()

LRESULT CZaraSliderCtrl::OnSetControlVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    return 0;
}

LRESULT CZaraSliderCtrl::OnSetControlAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    return 0;
}
