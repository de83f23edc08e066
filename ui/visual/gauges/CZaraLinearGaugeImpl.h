#pragma once
// The straight gauge: a rectangular frame, straight scales with tick marks
// and labels (left to right, or bottom to top when vertical), coloured
// bands, level bars with square or rounded ends or a bulb, and pointers
// sliding along a scale. The static layer is kept in a cache image.

#include "CZaraGaugeImpl.h"
#include "CZaraImage.h"
#include "CZaraLinearGaugeColors.h"
#include "CZaraLinearGaugePointer.h"
#include "CZaraTextFormat.h"

class CZaraPolygonGeometry;

class CZaraLinearGaugeImpl : public CZaraGaugeImpl {
    DECLARE_DYNCREATE(CZaraLinearGaugeImpl)

public:
    enum { TickMarkLine = 0, TickMarkTriangle = 1, TickMarkBox = 2, TickMarkCircle = 3, TickMarkTriangleInv = 4 };
    // Level bar styles.
    enum { LevelBarSquare = 0, LevelBarRounded = 1, LevelBarBulb = 2 };

    explicit CZaraLinearGaugeImpl(CZaraVisualContainer* pParent = NULL);

    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    BOOL SetValue(double dblValue, int nIndex = 0, UINT uiAnimationTime = 100, BOOL bRedraw = FALSE) override;
    void SetDirty(BOOL bDirty = TRUE, BOOL bRedraw = FALSE) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    BOOL OnSetMouseCursor(const CZaraPoint& pt) override;
    void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld) override;
    void OnChangeVisualManager() override;
    CZaraSize GetDefaultGaugeSize(CZaraGraphicsManager* pGM, const CZaraBaseVisualObject* pParent) override;
    BOOL GetValueFromPoint(const CZaraPoint& pt, double& dblValue, int nScale, BOOL bMustHit) override;

    virtual void OnDrawScale(CZaraGraphicsManager* pGM, int nScale);
    virtual void OnDrawPointer(CZaraGraphicsManager* pGM, const CZaraPointsArray& points,
                               const CZaraPointsArray& shadowPoints, int nPointer);
    virtual void OnDrawTickMark(CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                                int nStyle, BOOL bMajor, double dblValue, int nScale, const CZaraBrush& brFill,
                                const CZaraBrush& brOutline);

    int AddScale();
    int AddPointer(const CZaraLinearGaugePointer& pointer, int nScale = 0, BOOL bRedraw = FALSE);
    CZaraLinearGaugePointer* GetLinearPointer(int nIndex) const;
    void SetTextFormat(const CZaraTextFormat& textFormat);
    const CZaraTextFormat& GetTextFormat() const { return m_textFormat; }
    // Whoever changes the layout or the colour set marks the gauge dirty.
    BOOL IsVertical() const { return m_bVertical; }
    void SetVertical(BOOL bVertical) { m_bVertical = bVertical; SetDirty(TRUE, FALSE); }
    CZaraLinearGaugeColors& GetColors() { return m_Colors; }
    const CZaraImage& GetCacheImage() const { return m_ImageCache; }

    // The point of the value on the scale line; FALSE without a position.
    BOOL ValueToPoint(double dblValue, CZaraPoint& pt, int nScale = 0) const;
    void CreatePointerPoints(CZaraPointsArray& points, int nPointer, BOOL bShadow);

protected:
    // 10^k removing the rounding noise of fractional steps (0.1 gives 10).
    static double GetStepMultiplier(double dblStep);
    // Ticks from a by st to b; 0 when the step cannot walk the range.
    static int CountTicks(double a, double b, double st);
    CZaraSize GetMaxLabelSize(CZaraGraphicsManager* pGM);
    // The room kept free at the start and at the end of every scale.
    struct Padding {
        double dblStart;
        double dblEnd;
    };
    Padding GetScalePadding() const;
    // The scale area of step 4 of the value positions, with or without paddings.
    CZaraRect GetScaleArea(const CZaraRect& rect, const CZaraGaugeScaleObject& scale, BOOL bPaddings) const;
    BOOL CreateRangeShape(CZaraRect& rect, CZaraPointsArray& polygon, double dblStart, double dblFinish,
                          double dblStartWidth, double dblFinishWidth, double dblOffset, int nScale);
    BOOL CreateLevelBarShape(CZaraComplexGeometry& shape, double dblWidth, double dblOffset, int nScale, int nStyle);
    double GetScaleDefaultWidth(const CZaraGaugeScaleObject& scale) const;
    void DrawRangeShape(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraPointsArray& polygon,
                        const CZaraBrush& brFill, const CZaraBrush& brOutline);
    void DrawFrame(CZaraGraphicsManager* pGM);
    void DrawLevelBarValue(CZaraGraphicsManager* pGM, CZaraGaugeLevelBarObject& bar);

    BOOL m_bVertical;
    CZaraImage m_ImageCache;
    CZaraLinearGaugeColors m_Colors;
    CZaraTextFormat m_textFormat;
    CZaraSize m_sizeMaxLabel;
    double m_dblMaxRangeWidth;
    Padding m_ScalePadding;
    BOOL m_bInSetValue;
};
