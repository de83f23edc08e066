/*
 * Filters and draws a single tool button, using the rectangle and state flags its page has set and
 * the page's image strip and display mode.
 */
#include "CZaraToolBoxButton.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBoxPage.h"
#include "CZaraVisualManager.h"

CZaraToolBoxButton::CZaraToolBoxButton()
    : m_bIsHighlighted(FALSE), m_bIsChecked(FALSE), m_Rect(0, 0, 0, 0), m_uiToolId(0), m_bVisible(TRUE),
      m_iImageIndex(-1), m_pPage(nullptr)
{
}

CZaraToolBoxButton::~CZaraToolBoxButton() = default;

BOOL CZaraToolBoxButton::SetFilter(const CString& strFilter)
{
    if (strFilter.IsEmpty()) {
        m_bVisible = TRUE;
    } else {
        CString strLabel = m_strLabel;
        strLabel.MakeUpper();
        // The filter must arrive in upper case: "INT" finds the label "Pointer" at position 2 of
        // "POINTER", while "int" would hide it.
        m_bVisible = strLabel.Find(strFilter) >= 0;
    }
    return m_bVisible;
}

void CZaraToolBoxButton::OnDraw(CDC* pDC)
{
    // An empty rectangle marks a button that is scrolled or filtered out.
    if (m_Rect.IsRectEmpty() || m_pPage == nullptr)
        return;
    CRect rect = m_Rect;
    if (m_bIsChecked || m_bIsHighlighted) {
        if (m_bIsChecked) {
            CZaraDrawManager dm(*pDC);
            dm.HighlightRect(rect);
        }
        CZaraVisualManager::GetInstance()->OnDrawToolBoxFrame(pDC, rect);
    }
    const CSize sizeImage = m_pPage->GetImageSize();
    const int s = DpiScaleValue(4);
    CZaraToolBarImages& images = m_pPage->GetImages();
    const BOOL bList = m_pPage->GetMode() == CZaraToolBoxPage::ModeList;
    // A 16-pixel image in a 28-pixel grid cell starts 6 pixels in; in list mode it sits one gap
    // from the left edge.
    const int x = bList ? rect.left + s : rect.left + (rect.Width() - sizeImage.cx) / 2;
    const int y = rect.top + (rect.Height() - sizeImage.cy) / 2;
    if (m_iImageIndex >= 0 && m_iImageIndex < images.GetCount())
        images.Draw(pDC, x, y, m_iImageIndex);
    if (bList) {
        CRect rectText = rect;
        rectText.left = x + sizeImage.cx + s;
        pDC->DrawText(m_strLabel, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}
