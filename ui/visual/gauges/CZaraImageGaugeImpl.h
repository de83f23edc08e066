#pragma once
// A picture aligned in the gauge's rectangle (left, centre, right or
// stretched on each axis, with the aspect ratio kept when one axis
// stretches); the part that does not fit is cropped, not squeezed.

#include "CZaraImage.h"
#include "CZaraStaticGaugeImpl.h"

class CZaraImageGaugeImpl : public CZaraStaticGaugeImpl {
    DECLARE_DYNCREATE(CZaraImageGaugeImpl)

public:
    enum { AlignLeft = 0, AlignCenter = 1, AlignRight = 2, AlignStretch = 3 };
    enum { AlignTop = 0, AlignBottom = 2 };

    explicit CZaraImageGaugeImpl(UINT nImageResID = 0, CZaraVisualContainer* pParent = NULL);

    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    CZaraSize GetDefaultGaugeSize(CZaraGraphicsManager* pGM, const CZaraBaseVisualObject* pParent) override;

    void SetImage(UINT nResID, BOOL bRedraw = FALSE);
    void SetImage(const CZaraImage& image, BOOL bRedraw = FALSE);
    const CZaraImage& GetImage() const { return m_image; }
    void SetImageAlign(int nHorzAlign, int nVertAlign, BOOL bLockAspectRatio = TRUE, BOOL bRedraw = FALSE);
    int GetHorzAlign() const { return m_nHorzAlign; }
    int GetVertAlign() const { return m_nVertAlign; }
    BOOL IsAspectRatioLocked() const { return m_bLockAspectRatio; }

protected:
    CZaraImage m_image;
    int m_nVertAlign;
    int m_nHorzAlign;
    BOOL m_bLockAspectRatio;
};
