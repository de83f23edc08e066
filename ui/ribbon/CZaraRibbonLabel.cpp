/*
 * Makes a static text out of a ribbon button, in one of three looks: a bold menu caption, a single
 * line or wrapped text. OnCalcTextSize picks the margin and measures the text, GetIntermediateSize
 * adds the two up, and OnDraw reuses the stored values, so the label has to be measured before it
 * is drawn. Measuring and drawing must choose the look and font by the same tests, or the text
 * will not fit its box.
 */
#include "CZaraRibbonLabel.h"

#include "CZaraGlobalData.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonCategory.h"
#include "CZaraVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraRibbonLabel, CZaraRibbonButton)

CZaraRibbonLabel::CZaraRibbonLabel() : m_bIsMenuLabel(FALSE) {}

CZaraRibbonLabel::CZaraRibbonLabel(LPCTSTR lpszText, BOOL bIsMultiLine) : m_bIsMenuLabel(FALSE)
{
    SetText(lpszText);
    // The button's always-large flag serves as the multi-line switch; the menu look overrides it.
    m_bIsAlwaysLarge = bIsMultiLine;
}

CZaraRibbonLabel::~CZaraRibbonLabel() = default;

BOOL CZaraRibbonLabel::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    if (!CZaraBaseRibbonElement::FillAccessibleData(pParent, data))
        return FALSE;
    // Set after the base has filled the data, to replace its answers: a label has no state to
    // report and nothing to press.
    data.m_nRole = ROLE_SYSTEM_STATICTEXT;
    data.m_dwState = 0;
    data.m_strDefaultAction.Empty();
    return TRUE;
}

CFont* CZaraRibbonLabel::GetBoldFont() const
{
    // The bar's own bold font once the bar has made it, else the shared one.
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->GetBoldFont().GetSafeHandle() != nullptr)
        return &pBar->GetBoldFont();
    return &g_globalData.m_fontBold;
}

void CZaraRibbonLabel::CopyFrom(const CZaraBaseRibbonElement& src)
{
    CZaraBaseRibbonElement::CopyFrom(src);
    // A source of another class leaves the menu mode as it was. The cast only satisfies the macro;
    // the source is not changed.
    if (const CZaraRibbonLabel* pLabel = DYNAMIC_DOWNCAST(CZaraRibbonLabel, const_cast<CZaraBaseRibbonElement*>(&src)))
        m_bIsMenuLabel = pLabel->m_bIsMenuLabel;
}

void CZaraRibbonLabel::OnCalcTextSize(CDC* pDC)
{
    const BOOL bMenuLook = IsMenuLook();
    m_szMargin = bMenuLook ? CSize(3, 3) : CSize(2, 4);
    if (bMenuLook || !m_bIsAlwaysLarge) {
        // The bold font is selected because OnDraw uses it too. Otherwise the text is measured in
        // whatever font the caller has selected.
        CFont* pOldFont = bMenuLook ? pDC->SelectObject(GetBoldFont()) : nullptr;
        CZaraRibbonButton::OnCalcTextSize(pDC);
        if (pOldFont != nullptr)
            pDC->SelectObject(pOldFont);
        return;
    }
    const CSize sizeLarge = m_pParent != nullptr ? m_pParent->GetImageSize(TRUE) : CSize(0, 0);
    // Without a large image size there is no height to wrap under, and the previous text size
    // stays.
    if (sizeLarge == CSize(0, 0))
        return;
    CRect rectText;
    // Takes the narrowest width at which the text is at most two large images high and no taller
    // than wide. With 32-pixel images, a result of 55 by 45 ends the search (45 <= 64, 55 >= 45).
    // If nothing fits, the result for 190 is kept. The rectangle is reset on each pass because
    // DT_CALCRECT overwrites it.
    for (int nWidth = 10; nWidth <= 190; nWidth += 10) {
        rectText.SetRect(0, 0, nWidth, 10000);
        pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK);
        if (rectText.Height() <= 2 * sizeLarge.cy && rectText.Width() >= rectText.Height())
            break;
    }
    m_sizeTextRight = rectText.Size();
}

CSize CZaraRibbonLabel::GetIntermediateSize(CDC* pDC)
{
    OnCalcTextSize(pDC);
    // A text of 50 by 15 with the plain margin (2, 4) gives 54 by 23, plus the extra height.
    return CSize(m_sizeTextRight.cx + 2 * m_szMargin.cx, m_sizeTextRight.cy + 2 * m_szMargin.cy + m_sizeExtra.cy);
}

void CZaraRibbonLabel::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    CRect rectText = m_rect;
    rectText.DeflateRect(m_szMargin.cx, 0);

    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bMenuLook = IsMenuLook();
    COLORREF clrOld = (COLORREF)-1;
    CFont* pOldFont = nullptr;
    if (bMenuLook) {
        rectText.bottom -= 2;
        const COLORREF clrText = pLook->OnDrawMenuLabel(pDC, m_rect);
        if (clrText != (COLORREF)-1)
            clrOld = pDC->SetTextColor(clrText);
        pOldFont = pDC->SelectObject(GetBoldFont());
    } else {
        pLook->OnDrawRibbonLabel(pDC, this, m_rect);
    }

    UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (!bMenuLook && m_bIsAlwaysLarge) {
        uiFormat = DT_WORDBREAK | DT_NOPREFIX;
        // DT_VCENTER works only for a single line, so wrapped text is centred by hand: 40 high in
        // a box of 66, it loses 13 at top and bottom. The lower bound of 0 keeps a taller text
        // from enlarging the box.
        rectText.DeflateRect(0, std::max<int>(0, (rectText.Height() - m_sizeTextRight.cy) / 2));
    }
    DoDrawText(pDC, m_strText, rectText, uiFormat);

    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    // -1 means that no colour was set, so there is none to restore.
    if (clrOld != (COLORREF)-1)
        pDC->SetTextColor(clrOld);
}
