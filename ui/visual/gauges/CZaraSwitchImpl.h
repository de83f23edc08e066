#pragma once
// An on/off switch: a body with a thumb at one end for on and at the other
// for off, laid out along the longer side of its rectangle, with the
// state's label in the free part of the body. A click, the space bar, the
// arrow keys or the default accessible action toggle it and post the
// gauge click message.

#include "CZaraImage.h"
#include "CZaraStaticGaugeImpl.h"
#include "CZaraStrokeStyle.h"
#include "CZaraSwitchColors.h"
#include "CZaraTextFormat.h"

class CZaraSwitchImpl : public CZaraStaticGaugeImpl {
    DECLARE_DYNCREATE(CZaraSwitchImpl)

public:
    // Body and thumb shapes.
    enum {
        StyleInsetRect = 0,
        StyleRect = 1,
        StyleRounded = 2,
        StyleRoundedInset = 3,
        StyleCapsule = 4,
        StyleCapsuleInset = 5
    };

    explicit CZaraSwitchImpl(CZaraVisualContainer* pParent = NULL);

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld) override;
    void OnChangeVisualManager() override;
    CZaraSize GetDefaultGaugeSize(CZaraGraphicsManager* pGM, const CZaraBaseVisualObject* pParent) override;
    void FireClickEvent(const CZaraPoint& pt) override;

    virtual void OnDrawBody(CZaraGraphicsManager* pGM, const CZaraRect& rect, double dblUnit, double dblThumbSize);
    virtual void OnDrawLabel(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    virtual void OnDrawThumb(CZaraGraphicsManager* pGM, const CZaraRect& rect, double dblRadius);

    // TRUE while the hosting switch control has the keyboard focus.
    BOOL HasFocus();

    // Set directly by the visual-info constructor and by CopyFrom.
    CZaraSwitchColors m_colors;
    BOOL m_bOn;
    int m_nStyle;
    BOOL m_bDrawLabel;
    BOOL m_bShowFocus;
    CString m_strLabelOn;
    CString m_strLabelOff;
    CZaraTextFormat m_textFormat;
    CZaraStrokeStyle m_strokeStyleFocus;
    BOOL m_bStretchImages;
    CZaraImage m_imageOn;
    CZaraImage m_imageOff;
    BOOL m_bThumbHiddenOn;
    BOOL m_bThumbHiddenOff;
    CZaraImage m_imageThumb;

protected:
    // Toggles when interactive: redraws and reports the click.
    void Toggle(const CZaraPoint& pt);
    void DrawImageInRect(CZaraGraphicsManager* pGM, const CZaraImage& image, const CZaraRect& rect);
    double GetImageOpacity() const { return IsEnabled() ? 1.0 : 0.4; }
};
