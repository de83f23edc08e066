/*
 * Works by order of initialization: the old flag is read before the constructor body overwrites
 * it.
 */
#include "CZaraDrawOnGlass.h"

#include "CZaraToolBarImages.h"

CZaraDrawOnGlass::CZaraDrawOnGlass(BOOL bSet) : m_bSaved(CZaraToolBarImages::s_bIsDrawOnGlass)
{
    CZaraToolBarImages::s_bIsDrawOnGlass = bSet;
}

CZaraDrawOnGlass::~CZaraDrawOnGlass() { CZaraToolBarImages::s_bIsDrawOnGlass = m_bSaved; }
