#pragma once
// A line of text on a static gauge; while flashing it shows a lighter
// brush, and text longer than the gauge can scroll through it.

#include "CZaraStaticGaugeImpl.h"
#include "CZaraTextFormat.h"

class CZaraTextGaugeImpl : public CZaraStaticGaugeImpl {
    DECLARE_DYNCREATE(CZaraTextGaugeImpl)

public:
    explicit CZaraTextGaugeImpl(LPCTSTR lpszText = NULL, const CZaraColor& color = CZaraColor(0.0, 0.0, 0.0, 1.0),
                                CZaraVisualContainer* pParent = NULL);
    CZaraTextGaugeImpl(LPCTSTR lpszText, const CZaraBrush& brush, CZaraVisualContainer* pParent = NULL);

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld) override;
    CZaraSize GetDefaultGaugeSize(CZaraGraphicsManager* pGM, const CZaraBaseVisualObject* pParent) override;
    CZaraSize GetContentSize(CZaraGraphicsManager* pGM) override;

    // An empty colour keeps the brushes.
    void SetText(const CString& strText, const CZaraColor& color, BOOL bRedraw = FALSE);
    void SetText(const CString& strText, const CZaraBrush& brush, BOOL bRedraw = FALSE);
    const CString& GetText() const { return m_strText; }
    void SetTextBrush(const CZaraBrush& brush);
    const CZaraBrush& GetTextBrush() const { return m_brText; }
    const CZaraBrush& GetFlashTextBrush() const { return m_brFlashText; }
    void SetTextFormat(const CZaraTextFormat& textFormat);
    const CZaraTextFormat& GetTextFormat() const { return m_textFormat; }
    // A format without a font takes the regular UI font, centred both ways.
    void CompleteTextFormat();

protected:
    void StoreTextBrush(const CZaraBrush& brush);

    CString m_strText;
    CZaraBrush m_brText;
    CZaraBrush m_brFlashText;
    CZaraTextFormat m_textFormat;
};
