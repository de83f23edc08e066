/*
 * Draws one cell of a colour bar and supplies its tooltip, with the flags set by the constructors
 * choosing the path. OnDraw lays down the fill and the look's border, then splits: IsTextRow()
 * cells show text, with a swatch for an automatic colour, while the others show a filled colour
 * rectangle. The bar found in AttachToParent lends its palette for the whole drawing. OnDraw
 * changes m_nStyle and the palette for a while and puts both back at its end.
 */
#include "CZaraToolBarColorButton.h"

#include "CZaraColorBar.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"

#include <stdlib.h>

IMPLEMENT_SERIAL(CZaraToolBarColorButton, CZaraToolbarButton, 1)

namespace {

// A palette-relative brush colour.
COLORREF PaletteColor(COLORREF color) { return color | 0x02000000; }

// Two frames one pixel apart with swapped colours read as a groove. rect is a copy, so the shift
// stays local.
void DrawEtched(CDC* pDC, CRect rect)
{
    pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
    rect.OffsetRect(1, 1);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
}

}  // namespace

CZaraToolBarColorButton::CZaraToolBarColorButton(COLORREF color, BOOL bIsAutomatic, BOOL bIsOther,
                                                 LPCTSTR lpszColorName, BOOL bHighlight, BOOL bIsDocument,
                                                 BOOL bIsOtherColor)
    : m_Color(color), m_bHighlight(bHighlight), m_bIsAutomatic(bIsAutomatic), m_bIsOther(bIsOther),
      m_bIsLabel(FALSE), m_bIsDocument(bIsDocument), m_bIsOtherColor(bIsOtherColor), m_pParentBar(nullptr)
{
    m_strText = lpszColorName != nullptr ? lpszColorName : L"";
    m_bLocked = TRUE;
}

CZaraToolBarColorButton::CZaraToolBarColorButton(LPCTSTR lpszColorName, BOOL bIsDocument)
    : m_Color((COLORREF)-1), m_bHighlight(FALSE), m_bIsAutomatic(FALSE), m_bIsOther(FALSE), m_bIsLabel(TRUE),
      m_bIsDocument(bIsDocument), m_bIsOtherColor(FALSE), m_pParentBar(nullptr)
{
    m_strText = lpszColorName != nullptr ? lpszColorName : L"";
    m_bLocked = TRUE;
}

CZaraToolBarColorButton::~CZaraToolBarColorButton() {}

void CZaraToolBarColorButton::AttachToParent(CWnd* pWndParent)
{
    CZaraToolbarButton::AttachToParent(pWndParent);
    // The cast relies on the IsKindOf test. Under any other parent m_pParentBar is null and OnDraw
    // works without a palette.
    m_pParentBar = pWndParent != nullptr && pWndParent->IsKindOf(RUNTIME_CLASS(CZaraColorBar))
                       ? static_cast<CZaraColorBar*>(pWndParent)
                       : nullptr;
}

// An unnamed RGB(255, 128, 0) becomes "Hex={FF,80,00}".
CString CZaraToolBarColorButton::ColorText(COLORREF color)
{
    CString strText;
    if (!CZaraColorBar::GetColorName(color, strText))
        strText.Format(L"Hex={%02X,%02X,%02X}", GetRValue(color), GetGValue(color), GetBValue(color));
    return strText;
}

BOOL CZaraToolBarColorButton::OnToolHitTest(const CWnd* /*pWnd*/, TOOLINFO* pTI)
{
    if ((m_nStyle & TBBS_DISABLED) || !CZaraToolBar::m_bShowTooltips || pTI == nullptr)
        return FALSE;
    const CString strText = IsTextRow() ? m_strText : ColorText(m_Color);
    // Allocated with calloc because MFC releases tooltip text with free(). The extra zeroed
    // element ends the string, as memcpy copies only the characters.
    pTI->lpszText = static_cast<LPTSTR>(calloc((size_t)strText.GetLength() + 1, sizeof(TCHAR)));
    if (pTI->lpszText == nullptr)
        return FALSE;
    memcpy(pTI->lpszText, strText.GetString(), (size_t)strText.GetLength() * sizeof(TCHAR));
    return TRUE;
}

void CZaraToolBarColorButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* /*pImages*/, BOOL bHorz,
                                     BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                     BOOL /*bGrayDisabledButtons*/)
{
    CPalette* pOldPalette = m_pParentBar != nullptr ? m_pParentBar->SelectPalette(pDC) : nullptr;
    // Saved because a cell with m_bHighlight is drawn as checked by setting TBBS_CHECKED on the
    // member itself, where calls that receive this button can read it. An early return added below
    // would have to restore this and the palette.
    const UINT nStyle = m_nStyle;
    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    if (m_bHighlight)
        m_nStyle |= TBBS_CHECKED;

    CRect rectOuter = rect;
    if (m_bIsOther)
        rectOuter.DeflateRect(0, 1);
    FillInterior(pDC, rectOuter, bHighlight && !m_bIsLabel);

    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // Checked or pressed wins over hot. Disabled cells, captions and customize mode get no border
    // from the look.
    if (!bDisabled && !m_bIsLabel && bDrawBorder && !bCustomizeMode) {
        if (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED))
            pLook->OnDrawButtonBorder(pDC, this, rectOuter, CZaraVisualManager::BtnStatePressed);
        else if (bHighlight && !(m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE)))
            pLook->OnDrawButtonBorder(pDC, this, rectOuter, CZaraVisualManager::BtnStateHighlighted);
    }

    const int cxBorder2 = 2 * ::GetSystemMetrics(SM_CXBORDER);
    const int cyBorder2 = 2 * ::GetSystemMetrics(SM_CYBORDER);
    CRect rectInner = rectOuter;
    rectInner.DeflateRect(cxBorder2, cyBorder2);
    CRect rectFrame = rectInner;

    if (IsTextRow()) {
        CRect rectText = rectOuter;
        // An automatic row whose colour is (COLORREF)-1 gets no swatch. With system borders of 1
        // pixel, a 100 x 20 row at 0, 0 puts the square at 5, 5 to 15, 15 and starts the text area
        // at x = 17.
        if (m_bIsAutomatic && m_Color != (COLORREF)-1) {
            CRect rectSwatch = rectInner;
            rectSwatch.DeflateRect(cxBorder2 + 1, cyBorder2 + 1);
            rectSwatch.right = rectSwatch.left + rectSwatch.Height();
            if (!bDisabled) {
                // The high byte 2 makes GDI match the colour against the palette selected above.
                CBrush brush(PaletteColor(m_Color));
                CPen pen(PS_SOLID, 1, g_globalData.m_clrBarShadow);
                CBrush* pOldBrush = pDC->SelectObject(&brush);
                CPen* pOldPen = pDC->SelectObject(&pen);
                pDC->Rectangle(rectSwatch);
                pDC->SelectObject(pOldPen);
                pDC->SelectObject(pOldBrush);
            } else {
                DrawEtched(pDC, rectSwatch);
            }
            rectText.left = rectSwatch.right + cxBorder2;
        }
        const COLORREF clrText = bDisabled && !m_bIsLabel
                                     ? g_globalData.m_clrGrayedText
                                     : pLook->GetToolbarButtonTextColor(this, CZaraVisualManager::BtnStateRegular);
        UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
        if (!m_bIsLabel)
            nFormat |= DT_CENTER;
        // Only a vertical bar switches the font; otherwise pOldFont stays null and the DC keeps
        // the font it came with.
        CFont* pOldFont = !bHorz ? pDC->SelectObject(&g_globalData.m_fontRegular) : nullptr;
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(m_strText, rectText, nFormat);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
        if (pOldFont != nullptr)
            pDC->SelectObject(pOldFont);
    } else {
        rectFrame.right--;
        rectFrame.bottom--;
        if (!bDisabled) {
            CBrush brush(PaletteColor(m_Color));
            CBrush* pOldBrush = pDC->SelectObject(&brush);
            CPen* pOldPen = pDC->SelectObject(&g_globalData.m_penBarShadow);
            pDC->Rectangle(rectFrame);
            // brush is a local object, so it has to leave the DC before it is destroyed.
            pDC->SelectObject(pOldPen);
            pDC->SelectObject(pOldBrush);
        }
    }

    // Uses rectFrame as the branches above left it: one pixel smaller at the right and bottom for
    // a colour cell, the full inner area for an automatic row. The same colour for both edge pairs
    // makes Draw3dRect a plain outline.
    if (!m_bIsOther && !m_bIsLabel) {
        if (!bDisabled)
            pDC->Draw3dRect(rectFrame, g_globalData.m_clrBarShadow, g_globalData.m_clrBarShadow);
        else
            DrawEtched(pDC, rectFrame);
    }

    if (pOldPalette != nullptr)
        pDC->SelectPalette(pOldPalette, FALSE);
    m_nStyle = nStyle;
}
