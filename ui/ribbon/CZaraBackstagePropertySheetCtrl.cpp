/*
 * Draws the header of a backstage page: the page window's text, indented to match the page's
 * controls, with a line below. The indent is measured once for each page window and kept in
 * m_mapIndents, so controls moved later do not shift the header. The line is left out in high
 * contrast and when the visual manager does not draw the list itself.
 */
#include "CZaraBackstagePropertySheetCtrl.h"

#include "CZaraGlobalData.h"
#include "CZaraStatic.h"
#include "CZaraVisualManager.h"
#include "ZaraCaptionFonts.h"

#include <algorithm>

CZaraBackstagePropertySheetCtrl::CZaraBackstagePropertySheetCtrl() : m_mapIndents(10), m_bActive(FALSE)
{
    // The backstage item owns the sheet and deletes it.
    SetAutoDelete(FALSE);
}

CZaraBackstagePropertySheetCtrl::~CZaraBackstagePropertySheetCtrl() = default;

void CZaraBackstagePropertySheetCtrl::OnPaintPageHeader(CDC* pDC, int nPage, CRect rectHeader)
{
    CPropertyPage* pPage = nPage >= 0 && nPage < GetPageCount() ? GetPage(nPage) : nullptr;
    if (pDC == nullptr || pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
        return;
    CString strText;
    pPage->GetWindowText(strText);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();

    int nIndent = 0;
    if (!m_mapIndents.Lookup(pPage->GetSafeHwnd(), nIndent)) {
        // As far in as the page's leftmost visible control, at most 20.
        nIndent = DpiScaleValue(20);
        // Left edges of 12 and 30 with a limit of 20 give 12; a page without visible controls
        // keeps the full limit.
        for (CWnd* pChild = pPage->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow()) {
            if ((pChild->GetStyle() & WS_VISIBLE) == 0)
                continue;
            CRect rect;
            pChild->GetWindowRect(rect);
            pPage->ScreenToClient(rect);
            nIndent = std::min<int>(nIndent, rect.left);
        }
        m_mapIndents.SetAt(pPage->GetSafeHwnd(), nIndent);
    }
    rectHeader.left += nIndent;
    rectHeader.OffsetRect(0, 1);

    CFont* pOldFont = pDC->SelectObject(&zara::MediumCaptionFont());
    const COLORREF clrOld = pDC->SetTextColor(pLook->GetBackstagePageTextColor());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const int h = pDC->DrawText(strText, rectHeader, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);

    const BOOL bHighContrast = g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast;
    if (bHighContrast || !pLook->IsListBoxOwnerDraw(&m_wndList))
        return;
    const int y = rectHeader.CenterPoint().y + h / 2;
    CZaraStatic wndLine;
    // Never created as a window; it only carries the backstage flag to the visual manager, which
    // may draw the separator in its own style. Otherwise a plain pen draws it.
    wndLine.m_bBackstageMode = TRUE;
    if (pLook->IsOwnerDrawSeparatorStatic(&wndLine)) {
        pLook->OnDrawSeparatorStatic(pDC, &wndLine, rectHeader.left, y, rectHeader.right, y + 1, TRUE);
        return;
    }
    CPen pen(PS_SOLID, 1, g_globalData.m_clrBtnShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rectHeader.left, y);
    pDC->LineTo(rectHeader.right, y);
    pDC->SelectObject(pOldPen);
}
