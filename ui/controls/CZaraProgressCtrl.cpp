#include "CZaraProgressCtrl.h"

IMPLEMENT_DYNAMIC(CZaraProgressCtrl, CProgressCtrl)

CZaraProgressCtrl::CZaraProgressCtrl() : m_bVisualManagerStyle(FALSE), m_bOnGlass(FALSE) {}

CZaraProgressCtrl::~CZaraProgressCtrl() {}

BEGIN_MESSAGE_MAP(CZaraProgressCtrl, CProgressCtrl)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraProgressCtrl::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, &CZaraProgressCtrl::OnSetControlAero)
END_MESSAGE_MAP()

LRESULT CZaraProgressCtrl::OnSetControlVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    return 0;
}

LRESULT CZaraProgressCtrl::OnSetControlAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    return 0;
}
