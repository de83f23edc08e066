/*
 * Draws a number as a right-aligned row of equal cells, in a font or as seven-segment figures.
 * SetValue stores the number in data object 0, and OnDraw reads it back through FormatValue, which
 * pads the text to suit the cell count. OnDraw then walks that text from its last character and
 * the cells from the right edge, handing each character with its kind to OnDrawChar, which picks
 * the brush and the drawing method. FormatValue and OnDraw must agree on whether the decimal point
 * takes a cell of its own: it does in the classic style and does not in the digital one.
 */
#include "CZaraNumericIndicatorImpl.h"

#include <cmath>

#include "CZaraDigit8.h"
#include "CZaraGlobalData.h"
#include "CZaraGraphicsManager.h"

IMPLEMENT_DYNCREATE(CZaraNumericIndicatorImpl, CZaraGaugeImpl)

namespace {

BOOL Meets(const CZaraRect& a, const CZaraRect& b)
{
    CZaraRect r;
    return r.IntersectRect(a, b);
}

}  // namespace

CZaraNumericIndicatorImpl::CZaraNumericIndicatorImpl(int nStyle, CZaraVisualContainer* pParent)
    : CZaraGaugeImpl(pParent),
      m_nCells(7),
      m_nDecimals(1),
      m_nSeparatorWidth(1),
      m_bDrawSign(FALSE),
      m_bDrawDecimalPoint(FALSE),
      m_bDrawLeadingZeros(TRUE),
      m_colors(StyleClassic),
      m_nStyle(StyleClassic),
      m_pDigit(NULL)
{
    m_nFrameSize = 1;
    // GetValue(0) and SetValue work on this object, so it must be the first one added.
    AddData(new CZaraGaugeDataObject);
    SetStyle(nStyle);

    // Zeroed first, so that the text format is still created from defined values when the global
    // bold font does not exist.
    LOGFONT lf = {};
    if (g_globalData.m_fontBold.GetSafeHandle() != NULL)
        g_globalData.m_fontBold.GetLogFont(&lf);
    m_textFormat.CreateFromLogFont(lf);
    m_textFormat.SetTextAlignment(2);
    m_textFormat.SetTextVerticalAlignment(2);

    m_pDigit = new CZaraDigit8;
    m_pDigit->Create(0.0);
}

// The digit belongs to this object. CopyFrom leaves the pointer alone for that reason, as a shared
// one would be deleted twice.
CZaraNumericIndicatorImpl::~CZaraNumericIndicatorImpl() { delete m_pDigit; }

HRESULT CZaraNumericIndicatorImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CZaraGaugeImpl::get_accRole(varChild, pvarRole);
    // The base has already filled the variant, so just the role number is replaced, and only on
    // success.
    if (hr == S_OK)
        pvarRole->lVal = ROLE_SYSTEM_STATICTEXT;
    return hr;
}

void CZaraNumericIndicatorImpl::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraGaugeImpl::CopyFrom(src);
    const CZaraNumericIndicatorImpl* pSrc =
        DYNAMIC_DOWNCAST(CZaraNumericIndicatorImpl, const_cast<CZaraBaseVisualObject*>(&src));
    // A source of another class, or the object itself, gets no further than the base part.
    if (pSrc == NULL || pSrc == this)
        return;
    m_nCells = pSrc->m_nCells;
    m_nDecimals = pSrc->m_nDecimals;
    m_nSeparatorWidth = pSrc->m_nSeparatorWidth;
    m_bDrawSign = pSrc->m_bDrawSign;
    m_bDrawDecimalPoint = pSrc->m_bDrawDecimalPoint;
    m_bDrawLeadingZeros = pSrc->m_bDrawLeadingZeros;
    m_colors = pSrc->m_colors;
    m_nStyle = pSrc->m_nStyle;
    m_textFormat = pSrc->m_textFormat;
    m_sizeMargin = pSrc->m_sizeMargin;
}

void CZaraNumericIndicatorImpl::OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld)
{
    CZaraGaugeImpl::OnScaleRatioChanged(sizeScaleRatioOld);
    m_textFormat.Scale(GetDrawRatio());
    SetDirty(TRUE, FALSE);
}

// Replaces the whole colour set and the margins, so a caller must choose the style before
// customising them. Setting the current style again returns early and keeps the customised values.
void CZaraNumericIndicatorImpl::SetStyle(int nStyle)
{
    if (nStyle == m_nStyle)
        return;
    m_nStyle = nStyle;
    m_colors = CZaraNumericIndicatorColors(nStyle);
    SetDirty(TRUE, FALSE);
    m_sizeMargin = nStyle == StyleDigital ? CZaraSize(1.0, 2.0) : CZaraSize(2.0, 2.0);
    SetDirty(TRUE, FALSE);
}

void CZaraNumericIndicatorImpl::SetTextFormat(const CZaraTextFormat& textFormat)
{
    m_textFormat.Destroy();
    m_textFormat = textFormat;
    SetDirty(TRUE, FALSE);
}

BOOL CZaraNumericIndicatorImpl::SetValue(double dblValue, BOOL bRedraw)
{
    CZaraGaugeDataObject* pData = GetPointer(0);
    if (pData == NULL)
        return FALSE;
    // An unchanged value costs no repaint. Not-a-number compares unequal even to itself, so it is
    // stored and redrawn on each call.
    if (pData->GetValue() == dblValue)
        return TRUE;
    pData->SetValue(dblValue);
    if (bRedraw)
        Redraw();
    return TRUE;
}

BOOL CZaraNumericIndicatorImpl::HasDigits() const
{
    // The int limits apply to the value after its fraction is cut, so 2147483647.9 still passes
    // and becomes 2147483647.
    const double v = GetValue(0);
    if (!std::isfinite(v))
        return FALSE;
    // Without decimals the value is cut to an int.
    return m_nDecimals > 0 || (v > -2147483649.0 && v < 2147483648.0);
}

CString CZaraNumericIndicatorImpl::FormatValue() const
{
    if (!HasDigits())
        return CString();
    double v = GetValue(0);
    if (!m_bDrawSign)
        v = std::fabs(v);
    const LPCTSTR lpszLeading = m_bDrawLeadingZeros ? L"0" : L"";
    const int nSign = m_bDrawSign ? 1 : 0;
    CString strFormat, strText;
    // The format is built first and then applied. The width has one extra place for a point that
    // takes no cell, either because it is removed below or because the digital style draws it
    // inside a digit's cell. With 7 cells, 1 decimal, leading zeros and neither sign nor point,
    // 12.3 uses %08.1f, giving 000012.3 and then 0000123, which is exactly 7 characters. A classic
    // point fills a cell, so there the width is 7 and the text 00012.3.
    if (m_nDecimals > 0) {
        const int nPoint = m_nStyle != StyleDigital && m_bDrawDecimalPoint ? 1 : 0;
        strFormat.Format(L"%%%s%d.%df", lpszLeading, m_nCells + 1 - nSign - nPoint, m_nDecimals);
        strText.Format(strFormat, v);
    } else {
        strFormat.Format(L"%%%s%dd", lpszLeading, m_nCells - nSign);
        strText.Format(strFormat, static_cast<int>(v));
    }
    // Both characters are removed because the decimal separator written by the format depends on
    // the C locale.
    if (m_nDecimals <= 0 || !m_bDrawDecimalPoint) {
        strText.Remove(L'.');
        strText.Remove(L',');
    }
    // Without leading zeros the padding is blanks. Trimming them keeps them out of the overflow
    // count, and OnDraw leaves the cells on the left empty.
    strText.Trim();
    return strText;
}

void CZaraNumericIndicatorImpl::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags)
{
    // The cell count is tested here because the cell width below is a division by it.
    if (pGM == NULL || m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || !IsVisible() || (dwFlags & 2) == 0 ||
        m_nCells <= 0)
        return;
    CZaraRect r = m_rect;
    if (m_bIsSubGauge)
        r.Offset(CZaraPoint(-GetScrollOffset().x, -GetScrollOffset().y));
    pGM->FillRectangle(r, m_colors.m_brFill);

    CString strText = FormatValue();
    const CZaraSize& ratio = GetScaleRatio();
    const double mx = m_sizeMargin.cx * ratio.cx;
    const double my = m_sizeMargin.cy * ratio.cy;
    const double sep = m_nSeparatorWidth * ratio.cx;
    const double w = (r.Width() - 2.0 * mx) / m_nCells;
    // Starts with the rightmost cell. At a width of 142 with a scaled margin of 1 and 7 cells, w
    // is 20 and the cell spans 121 to 141 from the left edge.
    CZaraRect rectCell(r.right - mx - w, r.top, r.right - mx, r.bottom);
    CZaraRect rectSep;
    // Centred on the cell's left edge, so it must be computed before that edge is moved in by the
    // separator width.
    if (sep > 0.0)
        rectSep = CZaraRect(rectCell.left - sep / 2.0, r.top + my, rectCell.left + sep / 2.0, r.bottom - my);
    rectCell.left += sep;

    const BOOL bDigital = IsDigital();
    const BOOL bWithPoint = m_nDecimals > 0 && m_bDrawDecimalPoint;
    if (bDigital) {
        rectCell.DeflateRect(CZaraSize(mx, my));
        rectCell = m_pDigit->FitDesign(pGM, rectCell, bWithPoint);
    }

    // A digital point shares the cell of a digit and is not counted.
    const int nUsed = strText.GetLength() - (m_nStyle != StyleClassic && bWithPoint ? 1 : 0);
    // A value without digits gives an empty text, which would pass the length test, hence the
    // second condition.
    const BOOL bOverflow = nUsed > m_nCells || !HasDigits();
    if (bOverflow)
        strText = m_nCells < 5 ? CString(L'-', m_nCells) : CString(L"Error");

    int nPos = strText.GetLength();
    for (int j = 0; j < m_nCells; ++j) {
        int nKind = j < m_nDecimals ? CharDecimalDigit : CharDigit;
        const BOOL bHasSeparator = m_nSeparatorWidth > 0 && j < m_nCells - 1;
        if (nPos > 0) {
            const TCHAR ch = strText[--nPos];
            // Tested first, so that the dashes of an overflow are not taken for minus signs.
            if (bOverflow)
                nKind = CharOverflow;
            else if (ch == L'+' || ch == L'-')
                nKind = CharSign;
            else if (ch == L',' || ch == L'.')
                nKind = CharDot;
            if (Meets(rectCell, rectClip))
                OnDrawChar(pGM, m_textFormat, rectCell, ch, j, nKind);
            // The steps to the right and back in j cancel the moves to the left at the end of the
            // pass. The next character, the digit before the point, is therefore drawn in the same
            // cell.
            if (m_nStyle != StyleClassic && nKind == CharDot) {
                // The point sits at the bottom right of the digit before it.
                rectCell.OffsetRect(w, 0.0);
                rectSep.OffsetRect(w, 0.0);
                --j;
            }
        }
        if (bHasSeparator) {
            if (Meets(rectSep, rectClip))
                OnDrawSeparator(pGM, rectSep);
            rectSep.OffsetRect(-w, 0.0);
        }
        rectCell.OffsetRect(-w, 0.0);
    }
    OnDrawBorder(pGM, r);
    SetDirty(FALSE, FALSE);
}

void CZaraNumericIndicatorImpl::OnDrawBorder(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    pGM->DrawRectangle(rect, m_colors.m_brOutline, GetDrawRatio(), NULL);
}

void CZaraNumericIndicatorImpl::OnDrawSeparator(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    pGM->FillRectangle(rect, m_colors.m_brSeparator);
}

void CZaraNumericIndicatorImpl::OnDrawChar(CZaraGraphicsManager* pGM, const CZaraTextFormat& textFormat,
                                           const CZaraRect& rectCell, TCHAR ch, int, int nKind)
{
    // Whole digits and overflow characters both keep this brush.
    const CZaraBrush* pBrush = &m_colors.m_brDigit;
    if (nKind == CharDecimalDigit)
        pBrush = &m_colors.m_brDecimal;
    else if (nKind == CharDot)
        pBrush = &m_colors.m_brDot;
    else if (nKind == CharSign)
        pBrush = &m_colors.m_brSign;

    if (IsDigital()) {
        if (nKind == CharDot)
            m_pDigit->DrawDecimalPoint(pGM, *pBrush, rectCell);
        else
            m_pDigit->DrawChar(pGM, *pBrush, ch, rectCell, 0.0);
        return;
    }
    pGM->DrawText(CString(ch), rectCell, textFormat, *pBrush);
}

CZaraSize CZaraNumericIndicatorImpl::GetDefaultGaugeSize(CZaraGraphicsManager* pGM, const CZaraBaseVisualObject*)
{
    const CZaraSize& ratio = GetScaleRatio();
    CZaraSize size;
    if (m_nStyle == StyleClassic) {
        if (pGM != NULL)
            size = GetTextSize(pGM, L"W", m_textFormat);
    } else if (m_pDigit != NULL) {
        size = m_pDigit->GetDefaultCellSize(pGM, m_nDecimals > 0 && m_bDrawDecimalPoint);
        // The digital style has the margin twice, inside each cell as here and around the whole
        // row as below, matching the deflated cell in OnDraw.
        size.cx += 2.0 * m_sizeMargin.cx * ratio.cx;
    }
    const double sep = m_nSeparatorWidth * ratio.cx;
    if (size.cx > 0.0 && sep > 0.0)
        size.cx = (size.cx + sep) * m_nCells - sep;
    size.cx += 2.0 * m_sizeMargin.cx * ratio.cx;
    size.cy += 2.0 * m_sizeMargin.cy * ratio.cy;
    return size;
}
