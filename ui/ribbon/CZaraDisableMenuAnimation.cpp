/*
 * Swaps a setting shared by all popup menus, so nested objects must end in reverse order of
 * creation.
 */
#include "CZaraDisableMenuAnimation.h"

#include "CZaraPopupMenu.h"
#include "ZaraPopupAnimation.h"

CZaraDisableMenuAnimation::CZaraDisableMenuAnimation()
    : m_nSavedAnimationType(CZaraPopupMenu::GetEffectiveAnimationType())
{
    CZaraPopupMenu::m_AnimationType = zara::AnimNone;
}

CZaraDisableMenuAnimation::~CZaraDisableMenuAnimation()
{
    CZaraPopupMenu::m_AnimationType = m_nSavedAnimationType;
}
