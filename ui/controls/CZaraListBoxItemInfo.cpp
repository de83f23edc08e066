/*
 * Frees the icons an item record owns, so whoever hands one over must not destroy it.
 */
#include "CZaraListBoxItemInfo.h"

CZaraListBoxItemInfo::~CZaraListBoxItemInfo()
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    if (m_hIconGray != nullptr)
        ::DestroyIcon(m_hIconGray);
}
