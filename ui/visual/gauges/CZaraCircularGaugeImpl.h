#pragma once
// The round dial gauge: a frame (a circle, or a shape fitted to the span of
// the scales), circular scales with tick marks and labels, coloured ranges
// and level bars as ring sectors, needles, a cap over the hub and optional
// sub-gauges inside the dial. The frame, scales and labels form the static
// layer, kept in a cache image; needles and level-bar fills the dynamic one.

#include "CZaraCircularGaugeColors.h"
#include "CZaraCircularGaugePointer.h"
#include "CZaraCircularGaugeScale.h"
#include "CZaraGaugeImpl.h"
#include "CZaraImage.h"
#include "CZaraTextFormat.h"

class CZaraGeometry;

class CZaraCircularGaugeImpl : public CZaraGaugeImpl {
    DECLARE_DYNCREATE(CZaraCircularGaugeImpl)

public:
    // Sub-gauge position codes; any other value centres the sub-gauge.
    enum { SubGaugeFree = 0, SubGaugeTop = 1, SubGaugeBottom = 2, SubGaugeLeft = 3, SubGaugeRight = 4, SubGaugeCenter = 5 };
    // Tick mark styles.
    enum { TickMarkLine = 0, TickMarkTriangle = 1, TickMarkBox = 2, TickMarkCircle = 3, TickMarkTriangleInv = 4 };

    explicit CZaraCircularGaugeImpl(CZaraVisualContainer* pParent = NULL);
    ~CZaraCircularGaugeImpl() override;

    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    CWnd* SetOwner(CWnd* pWndOwner, BOOL bRedraw = FALSE) override;
    void SetRect(const CZaraRect& rect, BOOL bRedraw = FALSE) override;
    BOOL SetValue(double dblValue, int nIndex = 0, UINT uiAnimationTime = 100, BOOL bRedraw = FALSE) override;
    void SetDirty(BOOL bDirty = TRUE, BOOL bRedraw = FALSE) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void GetDefaultSize(CZaraSize& size) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    BOOL OnSetMouseCursor(const CZaraPoint& pt) override;
    void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld) override;
    void SetScrollOffset(const CZaraPoint& ptOffset) override;
    void OnChangeVisualManager() override;
    void SetRange(double dblStart, double dblFinish, int nScale = 0) override;
    CZaraSize GetDefaultGaugeSize(CZaraGraphicsManager* pGM, const CZaraBaseVisualObject* pParent) override;
    BOOL UpdateLayout(CZaraGraphicsManager* pGM) override;
    BOOL GetValueFromPoint(const CZaraPoint& pt, double& dblValue, int nScale, BOOL bInsideOnly) override;

    virtual void OnDrawScale(CZaraGraphicsManager* pGM, int nScale, const CZaraPoint& ptCenter, double dblRadius);
    virtual void OnDrawPointer(CZaraGraphicsManager* pGM, const CZaraPointsArray& points,
                               const CZaraPointsArray& shadowPoints, int nPointer);
    virtual void OnDrawPointerCap(CZaraGraphicsManager* pGM, const CZaraRect& rectCap);
    // dblAngle in radians.
    virtual void OnDrawTickMark(CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                                int nStyle, BOOL bMajor, double dblValue, double dblAngle, int nScale,
                                const CZaraBrush& brFill, const CZaraBrush& brOutline);
    virtual void OnDrawShape(CZaraGraphicsManager* pGM, const CZaraGeometry& shape, const CZaraBrush& brFill,
                             const CZaraBrush& brOutline, double dblLineWidth, BOOL bNoOutline);
    virtual void SetClosedRange(double dblStart, double dblFinish, double dblStartAngle,
                                BOOL bDrawLastTickMark = TRUE, BOOL bAnimationThroughStart = TRUE, int nScale = 0);
    virtual void CreatePointerPoints(double dblRadius, CZaraPointsArray& points, int nPointer, BOOL bShadow);
    virtual BOOL CreateLevelBarShape(const CZaraPoint& ptCenter, double dblRadius, BOOL bValuePart,
                                     CZaraComplexGeometry& shape, double dblWidth, double dblOffsetFromFrame,
                                     int nScale, double dblValue);
    virtual double GetMaxLabelSize(CZaraGraphicsManager* pGM, int nScale);

    // ---- scales
    int AddScale();
    CZaraCircularGaugeScale* GetCircularScale(int nScale) const;
    // A closed scale keeps a full circle: only the start angle counts.
    void SetScaleAngles(double dblStart, double dblFinish, int nScale = 0);
    double GetScaleStartAngle(int nScale = 0) const;
    double GetScaleFinishAngle(int nScale = 0) const;
    void SetRotateLabels(BOOL bSet = TRUE, int nScale = 0);
    BOOL IsRotateLabels(int nScale = 0) const;
    void SetEquidistantLabels(BOOL bSet = TRUE, int nScale = 0);
    BOOL IsEquidistantLabels(int nScale = 0) const;
    BOOL IsClosedScale(int nScale = 0) const;
    BOOL IsDrawLastTickMark(int nScale = 0) const;
    BOOL IsAnimationThroughStart(int nScale = 0) const;

    // ---- pointers (the first one is never removed)
    int AddPointer(const CZaraCircularGaugePointer& pointer, int nScale = 0, BOOL bRedraw = FALSE);
    BOOL RemovePointer(int nIndex, BOOL bRedraw = FALSE);
    // Copies the shape; a brush only when it is not empty.
    BOOL ModifyPointer(int nIndex, const CZaraCircularGaugePointer& pointer, BOOL bRedraw = FALSE);
    CZaraCircularGaugePointer* GetCircularPointer(int nIndex) const;

    // ---- values and angles
    BOOL ValueToAngle(double dblValue, double& dblAngle, int nScale = 0) const;
    BOOL AngleToValue(double dblAngle, double& dblValue, int nScale = 0) const;

    // ---- look; whoever changes the colour set marks the gauge dirty
    CZaraCircularGaugeColors& GetColors() { return m_Colors; }
    const CZaraCircularGaugeColors& GetColors() const { return m_Colors; }
    const CZaraTextFormat& GetTextFormat() const { return m_textFormat; }
    void SetTextFormat(const CZaraTextFormat& textFormat);
    double GetCapSize() const { return m_dblCapSize; }
    void SetCapSize(double dblSize) { m_dblCapSize = dblSize; SetDirty(TRUE, FALSE); }
    BOOL IsShapeArea() const { return m_bShapeArea; }
    BOOL IsScaleOutsideFrame() const { return m_bScaleOutsideFrame; }
    void SetShapeArea(BOOL bSet) { m_bShapeArea = bSet; SetDirty(TRUE, FALSE); }
    const CZaraImage& GetCacheImage() const { return m_ImageCache; }

    // ---- sub-gauges
    void AddSubGauge(CZaraGaugeImpl* pGauge, int nPos = SubGaugeCenter, const CZaraSize& size = CZaraSize(),
                     const CZaraPoint& ptOffset = CZaraPoint(), BOOL bAutoDestroy = TRUE);
    // Deletes those added with auto-destroy; empties the list.
    virtual void RemoveAllSubGauges();
    int GetSubGaugesCount() const { return static_cast<int>(m_arSubGauges.GetSize()); }
    CZaraGaugeImpl* GetSubGauge(int nIndex) const;
    // Whether the gauge is among the sub-gauges, directly or below.
    BOOL HoldsSubGauge(const CZaraGaugeImpl* pGauge) const;

protected:
    BOOL CreateRangeShape(const CZaraPoint& ptCenter, double dblRadius, CZaraComplexGeometry& shape,
                          double dblStartValue, double dblFinishValue, double dblStartWidth, double dblFinishWidth,
                          double dblOffsetFromFrame, int nScale);
    BOOL CreateFrameShape(const CZaraPoint& ptCenter, double dblRadius, CZaraComplexGeometry& shape, BOOL bInner);
    void RepositionSubGauge(CZaraGraphicsManager* pGM, CZaraGaugeImpl* pSubGauge, CZaraSize size);

    // The object's rectangle made square about its centre.
    static CZaraRect MakeSquare(const CZaraRect& rect);
    // Number of the scale's ticks, or 0 when the step cannot walk the range.
    static int CountScaleTicks(const CZaraGaugeScaleObject& scale);
    // The dial square with the scroll offset taken back.
    CZaraRect GetDialRect() const;
    void ResetShapes();
    void DrawFrame(CZaraGraphicsManager* pGM, const CZaraRect& rectLayout, double& dblRadius);
    double GetLabelBand(CZaraGraphicsManager* pGM);

    BOOL m_bShapeArea;
    BOOL m_bLabelsOutside;
    BOOL m_bScaleOutsideFrame;
    double m_dblCapSize;
    double m_dblLabelBand;
    double m_dblLevelBarRadius;
    CZaraImage m_ImageCache;
    CZaraCircularGaugeColors m_Colors;
    CZaraTextFormat m_textFormat;
    CZaraComplexGeometry m_shapeFrameOuter;
    CZaraComplexGeometry m_shapeFrameInner;
    CArray<CZaraGaugeImpl*, CZaraGaugeImpl*> m_arSubGauges;
    BOOL m_bInSetValue;
    int m_nLabelIndex;
};
