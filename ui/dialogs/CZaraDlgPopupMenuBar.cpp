/*
 * Raises the base class's computed width to m_nMinWidth when it is smaller; the height stays
 * unchanged.
 */
#include "CZaraDlgPopupMenuBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CZaraDlgPopupMenuBar, CZaraPopupMenuBar)

CZaraDlgPopupMenuBar::~CZaraDlgPopupMenuBar() = default;

CSize CZaraDlgPopupMenuBar::CalcSize(BOOL bVertDock)
{
    CSize size = CZaraPopupMenuBar::CalcSize(bVertDock);
    size.cx = std::max<int>(size.cx, m_nMinWidth);
    return size;
}
