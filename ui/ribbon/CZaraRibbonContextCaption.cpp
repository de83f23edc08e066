#include "CZaraRibbonContextCaption.h"

IMPLEMENT_DYNCREATE(CZaraRibbonContextCaption, CZaraRibbonButton)

CZaraRibbonContextCaption::CZaraRibbonContextCaption() : m_uiID(0), m_nColor(0), m_nRightTabX(-1) {}

CZaraRibbonContextCaption::CZaraRibbonContextCaption(LPCTSTR lpszName, UINT uiID, int nColor)
    : CZaraRibbonButton(0, lpszName), m_uiID(uiID), m_nColor(nColor), m_nRightTabX(-1)
{
}

CZaraRibbonContextCaption::~CZaraRibbonContextCaption() = default;
