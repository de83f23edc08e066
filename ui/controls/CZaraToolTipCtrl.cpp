#include "CZaraToolTipCtrl.h"

#include "ZaraControlsLookTable.h"

IMPLEMENT_DYNCREATE(CZaraToolTipCtrl, CToolTipCtrl)

CZaraToolTipCtrl::CZaraToolTipCtrl(const CZaraToolTipParams* pParams)
    : m_nFixedWidth(0), m_nFixedWidthLarge(0), m_pToolBar(nullptr), m_pHotButtonImages(nullptr),
      m_pHotButton(nullptr), m_pHotRibbonElement(nullptr), m_nRibbonImageKind(0), m_sizeIcon(0, 0),
      m_sizeThemeMargins(0, 0), m_sizeMargin(0, 0), m_ptLocation(-1, -1), m_bResetDelayTimes(FALSE),
      m_bOwnerDrawImage(FALSE)
{
    zara::controls::LinkLookTable();
    SetParams(pParams);
}

CZaraToolTipCtrl::~CZaraToolTipCtrl() {}

void CZaraToolTipCtrl::SetParams(const CZaraToolTipParams* pParams)
{
    m_Params = pParams != nullptr ? *pParams : CZaraToolTipParams();
}
