// The visual control's info tip: the hosted thing's tip and description in
// a popup window that follows the cursor.
#include "CZaraBaseVisualCtrl.h"

#include <algorithm>

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraPopupWindow.h"
#include "PopupColorRecord.h"
#include "PopupParamsRecord.h"

namespace {

// The tip stands this far right of and below the cursor (or its callout
// this far from it).
const int kCursorOffset = 20;
const int kRoundedCorners = 7;

}  // namespace

void CZaraBaseVisualCtrl::HideInfoTip()
{
    if (m_pInfoTip != NULL && m_pInfoTip->GetSafeHwnd() != NULL)
        m_pInfoTip->DestroyWindow();
    m_pInfoTip = NULL;
}

CPoint CZaraBaseVisualCtrl::InfoTipPosition(const CPoint& ptCursor) const
{
    CPoint pt = ptCursor + CPoint(kCursorOffset, kCursorOffset);
    if (m_pInfoTip == NULL || m_pInfoTip->GetSafeHwnd() == NULL)
        return pt;
    if (m_InfoTipOptions.m_nCalloutType != 0)
        pt = m_pInfoTip->GetTailPosition(ptCursor);
    // Inside the work area, keeping the tip's size.
    CRect rectTip;
    m_pInfoTip->GetWindowRect(rectTip);
    const CRect& rectWork = g_globalData.m_rectVirtualWorkArea;
    if (!rectWork.IsRectEmpty()) {
        if (pt.x + rectTip.Width() > rectWork.right)
            pt.x = rectWork.right - rectTip.Width();
        if (pt.y + rectTip.Height() > rectWork.bottom)
            pt.y = rectWork.bottom - rectTip.Height();
        pt.x = std::max(pt.x, rectWork.left);
        pt.y = std::max(pt.y, rectWork.top);
    }
    return pt;
}

void CZaraBaseVisualCtrl::UpdateInfoTip(const CZaraPoint& pt, const CString& strTip, const CString& strDescr)
{
    CPoint ptCursor;
    s_pfnGetCursorPos(&ptCursor);
    if (strTip == m_strLastToolTip && strDescr == m_strLastToolTipDescr) {
        // The same tip follows the cursor.
        if (m_pInfoTip != NULL && m_pInfoTip->GetSafeHwnd() != NULL) {
            const CPoint ptTip = InfoTipPosition(ptCursor);
            m_pInfoTip->SetWindowPos(NULL, ptTip.x, ptTip.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return;
    }
    m_strLastToolTip = strTip;
    m_strLastToolTipDescr = strDescr;
    if (strTip.IsEmpty()) {
        HideInfoTip();
        return;
    }
    CString strText = strTip;
    if (!strDescr.IsEmpty())
        strText += _T("\r\n\r\n") + strDescr;
    const CPoint ptTip = ptCursor + CPoint(kCursorOffset, kCursorOffset);
    if (m_pInfoTip != NULL && m_pInfoTip->GetSafeHwnd() != NULL) {
        m_pInfoTip->UpdateText(strText, m_InfoTipOptions.m_nCalloutType != 0 ? ptCursor : ptTip);
        return;
    }

    CZaraPopupWindow* pTip = new CZaraPopupWindow;
    const CZaraInfoTipOptions& o = m_InfoTipOptions;
    pTip->m_nCornerRadius = o.m_bRounded ? kRoundedCorners : 0;
    if (o.m_nCalloutType != 0)
        pTip->SetTail(o.m_nCalloutType, o.m_nCalloutSize, kCursorOffset);
    pTip->m_bShadow = o.m_bShadow;
    pTip->m_nOpacity = static_cast<BYTE>(std::min(255, std::max(0, o.m_nOpacity)));
    // A plain tip: it stays until hidden and has no caption buttons.
    pTip->m_nAutoCloseDelay = 0;
    pTip->m_bShowCloseButton = FALSE;
    pTip->m_bShowPinButton = FALSE;
    pTip->m_bShowGripper = FALSE;

    // Colours the options leave open come from the hosted thing.
    PopupColorRecord colors;
    colors.clrBackground = o.m_clrBackground != (COLORREF)-1 ? o.m_clrBackground : (COLORREF)OnQuery(pt, 1);
    colors.clrText = o.m_clrText != (COLORREF)-1 ? o.m_clrText : (COLORREF)OnQuery(pt, 2);
    colors.clrBorder = o.m_clrBorder;
    if (o.m_clrBorder == (COLORREF)-1) {
        colors.clrBorder = (COLORREF)OnQuery(pt, 3);
        // A callout drawn in the border colour stands out from the tip.
        if (o.m_nCalloutType != 0 && colors.clrBorder != (COLORREF)-1)
            colors.clrBorder = CZaraDrawManager::IsDarkColor(colors.clrBorder)
                                   ? CZaraDrawManager::LightenColor(colors.clrBorder, 0.4, FALSE)
                                   : CZaraDrawManager::DarkenColor(colors.clrBorder, 0.4, FALSE);
    }
    pTip->SetCustomColors(colors);

    PopupParamsRecord params;
    params.strText = strText;
    params.nHorzMargin = o.m_nHorzMargin;
    params.nVertMargin = o.m_nVertMargin;
    const CPoint ptCreate = o.m_nCalloutType != 0 ? ptCursor : ptTip;
    if (!pTip->Create(this, params, NULL, ptCreate.x, ptCreate.y)) {
        // A popup that failed leaves no window and is ours to free; the tip
        // counts as not shown, so the next move tries again.
        delete pTip;
        m_strLastToolTip.Empty();
        m_strLastToolTipDescr.Empty();
        return;
    }
    m_pInfoTip = pTip;
}
