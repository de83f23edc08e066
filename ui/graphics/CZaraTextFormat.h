#pragma once
// Text format resource: font family, size, weight, style, decorations,
// alignment, wrapping, clipping, ellipsis, drawing angle and locale. The
// managers make a native font or text format from it lazily.
//
// Style: 0 normal, 1 oblique, 2 italic. Horizontal alignment: 0 leading,
// 1 trailing, 2 centre. Vertical alignment: 0 top, 1 bottom, 2 centre.

#include "afx.h"

#include "CZaraGraphicsResource.h"
#include "CZaraSize.h"

class CZaraTextFormat : public CZaraGraphicsResource {
public:
    CZaraTextFormat();
    CZaraTextFormat(const CString& strFamily, float fSize, int nWeight = FW_NORMAL,
                    int nStyle = 0, LPCWSTR lpszLocale = NULL, double dScale = 1.0);
    explicit CZaraTextFormat(const LOGFONT& lf);
    CZaraTextFormat(const CZaraTextFormat& src);
    ~CZaraTextFormat() override;

    CZaraTextFormat& operator=(const CZaraTextFormat& src);
    // The from-LOGFONT and angle-changed flags do not take part.
    bool operator==(const CZaraTextFormat& other) const;
    bool operator!=(const CZaraTextFormat& other) const { return !(*this == other); }

    void Destroy(BOOL bDetach = TRUE) override;

    // Frees the native object (keeping the manager link) and stores the
    // font; the unscaled size is the size divided by the scale. Always TRUE.
    BOOL Create(const CString& strFamily, float fSize, int nWeight = FW_NORMAL, int nStyle = 0,
                LPCWSTR lpszLocale = NULL, double dScale = 1.0);
    BOOL CreateFromLogFont(const LOGFONT& lf);
    void ExportToLogFont(LOGFONT& lf) const;

    void SetFontSize(float fSize);
    void SetFontWeight(int nWeight);
    void SetFontStyle(int nStyle);
    void SetFontFamily(const CString& strFamily);
    void SetUnderline(BOOL bSet);
    void SetStrikethrough(BOOL bSet);
    void SetDrawOnBaseline(BOOL bSet);

    // Size = unscaled size x ratio, always from the unscaled size, so scaling
    // any number of times does not drift. A ratio of 0 or below gives a size of
    // 0 or below. Nothing while the unscaled size is 0, nor for a ratio or a
    // product that a float cannot hold.
    void Scale(double dRatio);
    void ResetScale();

    // Windows character set of the locale (DEFAULT_CHARSET when unknown).
    BYTE GetCharsetFromLocale() const;
    // A locale for a character set (its low byte); empty when none fits.
    static CString GetLocaleFromCharset(int nCharset);

    const CString& GetFontFamily() const { return m_strFamily; }
    float GetFontSize() const { return m_fSize; }
    float GetUnscaledFontSize() const { return m_fUnscaledSize; }
    int GetFontWeight() const { return m_nWeight; }
    int GetFontStyle() const { return m_nStyle; }
    const CString& GetFontLocale() const { return m_strLocale; }
    BOOL IsUnderline() const { return m_bUnderline; }
    BOOL IsStrikethrough() const { return m_bStrikethrough; }
    BOOL IsDrawOnBaseline() const { return m_bDrawOnBaseline; }
    BOOL IsFromLogFont() const { return m_bFromLogFont; }

    int GetTextAlignment() const { return m_nTextAlignment; }
    void SetTextAlignment(int nAlign) { m_nTextAlignment = nAlign; }
    int GetTextVerticalAlignment() const { return m_nTextVerticalAlignment; }
    void SetTextVerticalAlignment(int nAlign) { m_nTextVerticalAlignment = nAlign; }
    BOOL IsWordWrap() const { return m_bWordWrap; }
    void SetWordWrap(BOOL bSet = TRUE) { m_bWordWrap = bSet; }
    BOOL IsClipText() const { return m_bClipText; }
    void SetClipText(BOOL bSet = TRUE) { m_bClipText = bSet; }
    BOOL IsEndEllipsis() const { return m_bEndEllipsis; }
    void SetEndEllipsis(BOOL bSet = TRUE) { m_bEndEllipsis = bSet; }
    double GetDrawingAngle() const { return m_dDrawingAngle; }
    void SetDrawingAngle(double dAngle)
    {
        if (dAngle != m_dDrawingAngle) {
            m_dDrawingAngle = dAngle;
            m_bAngleChanged = TRUE;
        }
    }
    // The GDI back end makes its font again while this is set, then clears it.
    BOOL IsAngleChanged() const { return m_bAngleChanged; }
    void SetAngleChanged(BOOL bSet) const { m_bAngleChanged = bSet; }

private:
    void Init();
    // Every field, the two flags left out of equality included.
    void CopyFields(const CZaraTextFormat& src);

    CString m_strFamily;
    float m_fSize;
    BOOL m_bUnderline;
    BOOL m_bStrikethrough;
    BOOL m_bEndEllipsis;
    float m_fUnscaledSize;
    int m_nWeight;
    int m_nStyle;
    CString m_strLocale;
    int m_nTextAlignment;
    int m_nTextVerticalAlignment;
    BOOL m_bWordWrap;
    BOOL m_bDrawOnBaseline;
    BOOL m_bClipText;
    BOOL m_bFromLogFont;
    double m_dDrawingAngle;
    mutable BOOL m_bAngleChanged;
};

// The size of the box bounding a size turned by the angle (degrees).
void RotateSize(double dAngle, CZaraSize& size);
