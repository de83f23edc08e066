#pragma once
// A rotary control on the circular gauge: a small round body with the scale,
// ticks and labels around its outside and one mark on the body (a dot, a
// short bar or a needle), turned by dragging, by the keyboard and by the
// rotate gesture. Labels may be cells of an image strip instead of text.

#include "CZaraCircularGaugeImpl.h"
#include "CZaraKnobPointer.h"

class CZaraKnob : public CZaraCircularGaugeImpl {
    DECLARE_DYNCREATE(CZaraKnob)

public:
    explicit CZaraKnob(CZaraVisualContainer* pParent = NULL);

    void GetDefaultSize(CZaraSize& size) override;
    void OnChangeVisualManager() override;
    void CreatePointerPoints(double dblRadius, CZaraPointsArray& points, int nPointer, BOOL bShadow) override;
    CZaraSize GetTextSize(CZaraGraphicsManager* pGM, const CString& strText, const CZaraTextFormat& format) override;
    void DrawTickMarkLabel(CZaraGraphicsManager* pGM, const CZaraTextFormat& format, const CZaraRect& rect,
                           const CString& strText, double dblValue, int nScale, const CZaraBrush& brText) override;
    BOOL OnGestureEventRotate(const CZaraPoint& ptCenter, double dblAngle) override;
    BOOL GetGestureConfig(CZaraGestureConfig& config) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;

    // Replaces the one pointer, keeping its value.
    void SetPointer(const CZaraKnobPointer& pointer, BOOL bRedraw = FALSE);
    CZaraKnobPointer* GetKnobPointer() const;
    void SetColorTheme(int nTheme);

    // A cell width of 0 draws text labels; a cell height of 0 is measured
    // from the image when first needed.
    void SetLabelImage(const CZaraImage& image, double dblCellWidth, double dblCellHeight = 0.0,
                       double dblMarginHorz = 0.0, double dblMarginVert = 0.0);
    const CZaraImage& GetLabelImage() const { return m_imageLabels; }
    double GetLabelCellWidth() const { return m_dblLabelWidth; }
    double GetLabelCellHeight() const { return m_dblLabelHeight; }
    double GetLabelMarginHorz() const { return m_dblLabelMarginHorz; }
    double GetLabelMarginVert() const { return m_dblLabelMarginVert; }
    void SetScaleImageByDPI(BOOL bSet) { m_bScaleImageByDPI = bSet; }
    BOOL IsScaleImageByDPI() const { return m_bScaleImageByDPI; }

protected:
    void MeasureLabelImage(CZaraGraphicsManager* pGM);

    CZaraImage m_imageLabels;
    double m_dblLabelWidth;
    double m_dblLabelHeight;
    double m_dblLabelMarginHorz;
    double m_dblLabelMarginVert;
    BOOL m_bScaleImageByDPI;
};
