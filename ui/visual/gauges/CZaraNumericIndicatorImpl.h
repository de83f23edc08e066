#pragma once
// A row of equal character cells showing the value of the single data
// object, like a counter or a panel meter: as text in a font (classic
// style) or as seven-segment figures (digital style), with optional sign,
// decimal point, leading zeros and separators between the cells.

#include "CZaraDigit.h"
#include "CZaraGaugeImpl.h"
#include "CZaraNumericIndicatorColors.h"
#include "CZaraTextFormat.h"

class CZaraNumericIndicatorImpl : public CZaraGaugeImpl {
    DECLARE_DYNCREATE(CZaraNumericIndicatorImpl)

public:
    enum { StyleClassic = 0, StyleDigital = 1 };
    // What a cell shows, choosing its brush.
    enum { CharDigit = 0, CharDecimalDigit = 1, CharDot = 2, CharSign = 3, CharOverflow = 4 };

    explicit CZaraNumericIndicatorImpl(int nStyle = StyleClassic, CZaraVisualContainer* pParent = NULL);
    ~CZaraNumericIndicatorImpl() override;

    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld) override;
    CZaraSize GetDefaultGaugeSize(CZaraGraphicsManager* pGM, const CZaraBaseVisualObject* pParent) override;

    virtual void OnDrawBorder(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    virtual void OnDrawSeparator(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    virtual void OnDrawChar(CZaraGraphicsManager* pGM, const CZaraTextFormat& textFormat, const CZaraRect& rectCell,
                            TCHAR ch, int nIndex, int nKind);

    void SetStyle(int nStyle);
    int GetStyle() const { return m_nStyle; }
    void SetTextFormat(const CZaraTextFormat& textFormat);
    const CZaraTextFormat& GetTextFormat() const { return m_textFormat; }
    // Sets the shown value at once (no animation).
    BOOL SetValue(double dblValue, BOOL bRedraw);
    // The value as the cells show it, before an overflow is handled; empty
    // for a value that has no digits.
    CString FormatValue() const;
    // FALSE for not a number, an infinity, or, without decimals, a value
    // beyond the int range: the cells show the overflow.
    BOOL HasDigits() const;

    // Plain settings: whoever changes them marks the indicator dirty.
    CZaraNumericIndicatorColors& GetColors() { return m_colors; }
    const CZaraNumericIndicatorColors& GetColors() const { return m_colors; }
    int m_nCells;
    int m_nDecimals;
    int m_nSeparatorWidth;
    BOOL m_bDrawSign;
    BOOL m_bDrawDecimalPoint;
    BOOL m_bDrawLeadingZeros;
    CZaraSize m_sizeMargin;
    CZaraDigit* GetDigit() const { return m_pDigit; }

protected:
    BOOL IsDigital() const { return m_nStyle != StyleClassic && m_pDigit != NULL; }

    CZaraNumericIndicatorColors m_colors;
    int m_nStyle;
    CZaraTextFormat m_textFormat;
    CZaraDigit* m_pDigit;
};
