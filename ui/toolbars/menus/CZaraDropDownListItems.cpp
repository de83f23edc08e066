// The rows of a drop-down list: drawn and measured by the list itself,
// with no status prompts.

#include "CZaraDropDownList.h"

#include "CZaraGlobalUtils.h"
#include "CZaraToolbarMenuButton.h"

void CZaraDropDownList::GetMessageString(UINT /*nID*/, CString& rMessage) const
{
    rMessage.Empty();
}

void CZaraDropDownList::OnDrawItem(CDC* pDC, CZaraToolbarMenuButton* pItem, BOOL /*bHighlight*/)
{
    CRect rectText = pItem->m_rect;
    const int nMargin = 2 * DpiScaleValue(3);
    rectText.DeflateRect(nMargin, 0);
    pDC->DrawText(pItem->m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

CSize CZaraDropDownList::OnGetItemSize(CDC* /*pDC*/, CZaraToolbarMenuButton* /*pItem*/, CSize size)
{
    return CSize(size.cx + ::GetSystemMetrics(SM_CXVSCROLL), size.cy);
}
