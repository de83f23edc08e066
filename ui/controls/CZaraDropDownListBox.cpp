/*
 * Paints and sizes the dropped list on behalf of its combo box. Drawing and measuring of items are
 * forwarded to m_pOwnerCombo, while the empty background, the border and the height limit are
 * worked out here from the combo's flags. Without an owner the item calls do nothing and the
 * message handlers fall back to default processing or system colours.
 */
#include "CZaraDropDownListBox.h"

#include "AfxMsgMap.h"
#include "CZaraComboBox.h"
#include "CZaraVisualManager.h"
#include "ZaraScrollBarDropList.h"

IMPLEMENT_DYNAMIC(CZaraDropDownListBox, CListBox)

BEGIN_MESSAGE_MAP(CZaraDropDownListBox, CListBox)
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraDropDownListBox::OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

BOOL* zara::scroll_bar::FirstPressFlag(CWnd* pWnd)
{
    CZaraDropDownListBox* pList = DYNAMIC_DOWNCAST(CZaraDropDownListBox, pWnd);
    return pList != nullptr ? &pList->m_bFirstPress : nullptr;
}

CZaraDropDownListBox::CZaraDropDownListBox() : m_pOwnerCombo(nullptr), m_bFirstPress(FALSE) {}

CZaraDropDownListBox::~CZaraDropDownListBox() {}

BOOL CZaraDropDownListBox::IsComboThemed() const
{
    return m_pOwnerCombo != nullptr && (m_pOwnerCombo->m_bVisualManagerStyle || m_pOwnerCombo->m_bOnGlass);
}

void CZaraDropDownListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (m_pOwnerCombo == nullptr || m_pOwnerCombo->GetSafeHwnd() == nullptr)
        return;
    // The previous value is kept, not assumed FALSE, so a nested draw leaves the flag as it found
    // it.
    const BOOL bOld = m_pOwnerCombo->m_bDrawingForList;
    m_pOwnerCombo->m_bDrawingForList = TRUE;
    lpDrawItemStruct->CtlType = ODT_COMBOBOX;
    m_pOwnerCombo->DrawItem(lpDrawItemStruct);
    m_pOwnerCombo->m_bDrawingForList = bOld;
}

void CZaraDropDownListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (m_pOwnerCombo == nullptr || m_pOwnerCombo->GetSafeHwnd() == nullptr)
        return;
    lpMeasureItemStruct->CtlType = ODT_COMBOBOX;
    m_pOwnerCombo->MeasureItem(lpMeasureItemStruct);
}

LRESULT CZaraDropDownListBox::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // Only an empty list is filled here, so there is no item to name and the index passed is -1.
    if ((lParam & PRF_ERASEBKGND) != 0 && GetCount() == 0 && m_pOwnerCombo != nullptr &&
        m_pOwnerCombo->m_bVisualManagerStyle) {
        CRect rect;
        GetClientRect(rect);
        CZaraVisualManager::GetInstance()->OnFillComboBoxItem(CDC::FromHandle((HDC)wParam), m_pOwnerCombo, -1, rect,
                                                              FALSE, FALSE);
        return 0;
    }
    return Default();
}

BOOL CZaraDropDownListBox::OnEraseBkgnd(CDC* pDC)
{
    if ((GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0)
        return (BOOL)Default();
    CRect rect;
    GetClientRect(rect);
    if (IsComboThemed())
        CZaraVisualManager::GetInstance()->OnFillComboBoxItem(pDC, m_pOwnerCombo, -1, rect, FALSE, FALSE);
    else
        pDC->FillRect(rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_WINDOW)));
    return TRUE;
}

void CZaraDropDownListBox::OnNcPaint()
{
    Default();
    // Default has already painted the frame and bars; the themed border goes over it only where
    // the window has an edge.
    if (((GetExStyle() & WS_EX_CLIENTEDGE) == 0 && (GetStyle() & WS_BORDER) == 0) || !IsComboThemed())
        return;
    CWindowDC dc(this);
    CRect rect;
    GetWindowRect(rect);
    rect.OffsetRect(-rect.TopLeft());
    // Unless the combo is CBS_SIMPLE, only a one-pixel ring stays paintable: for a 100 by 80
    // window the area from 1,1 to 99,79 is excluded.
    if ((m_pOwnerCombo->GetStyle() & 0x3) != CBS_SIMPLE) {
        CRect rectInside = rect;
        rectInside.DeflateRect(1, 1);
        dc.ExcludeClipRect(rectInside);
    }
    CZaraVisualManager::GetInstance()->OnDrawControlBorder(&dc, rect, this, m_pOwnerCombo->m_bOnGlass);
    dc.SelectClipRgn(nullptr);
}

void CZaraDropDownListBox::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    Default();
    // With SWP_NOSIZE the height in the structure is ignored, so there is nothing to limit.
    if (m_pOwnerCombo == nullptr || m_pOwnerCombo->GetItemSpacing() <= 0 || (lpwndpos->flags & SWP_NOSIZE) != 0)
        return;
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    CRect rectWork;
    if (::GetMonitorInfoW(::MonitorFromWindow(GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    // With a work area 1040 high, a requested height of 1300 becomes 1040 and one of 300 stays.
    lpwndpos->cy = std::min(lpwndpos->cy, rectWork.Height());
}
