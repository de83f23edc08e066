// The recent files caption: bold text with a separator line under it.

#include "CZaraRecentFileLabel.h"

#include "CZaraGlobalData.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNCREATE(CZaraRecentFileLabel, CZaraRibbonLabel)

CZaraRecentFileLabel::CZaraRecentFileLabel(LPCTSTR lpszText) : CZaraRibbonLabel(lpszText) {}

CZaraRecentFileLabel::~CZaraRecentFileLabel() = default;

CSize CZaraRecentFileLabel::GetRegularSize(CDC* pDC)
{
    // The button's measure is called directly, passing over the label class. Only its width is
    // used; the height matches that of a recent file outside the backstage view.
    const CSize size = CZaraRibbonButton::GetRegularSize(pDC);
    return CSize(size.cx, g_globalData.m_nTextHeight + 7);
}

void CZaraRecentFileLabel::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CRect rectText = m_rect;
    rectText.DeflateRect(8, 0);
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    CFont* pFont = &g_globalData.m_fontBold;
    // The bar's bold font is used once it has been created, else the global one.
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->GetBoldFont().GetSafeHandle() != nullptr)
        pFont = &pBar->GetBoldFont();
    CFont* pOldFont = pDC->SelectObject(pFont);
    DoDrawText(pDC, m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The old font has to go back in, since a font must not stay selected in a device context that
    // outlasts its use.
    pDC->SelectObject(pOldFont);
    if (m_pParentMenu != nullptr) {
        CRect rectSeparator = m_rect;
        // The line takes the last 2 pixels: a bottom of 40 gives 38 to 40.
        rectSeparator.top = rectSeparator.bottom - 2;
        CZaraVisualManager::GetInstance()->OnDrawSeparator(pDC, m_pParentMenu, rectSeparator, TRUE);
    }
}
