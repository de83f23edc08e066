#pragma once
// Abstract base of every gauge: scales, coloured ranges and level bars
// addressed by index, pointers held as the object's data objects (each a
// CZaraGaugeDataObject bound to a scale), range-checked and animated
// values, mouse tracking and keyboard stepping of the first pointer with
// the tracking messages. The core draws nothing: derived gauges draw, lay
// out and convert points to values.

#include "CZaraBaseVisualObject.h"
#include "CZaraGaugeColoredRangeObject.h"
#include "CZaraGaugeDataObject.h"
#include "CZaraGaugeLevelBarObject.h"
#include "CZaraGaugeScaleObject.h"

class CZaraImage;
class CZaraPointsArray;
class CZaraTextFormat;

class CZaraGaugeImpl : public CZaraBaseVisualObject {
    DECLARE_DYNAMIC(CZaraGaugeImpl)

public:
    // The graphics manager's feature bit under which needles cast shadows.
    enum { FEATURE_POINTER_SHADOWS = 0x01 };

    explicit CZaraGaugeImpl(CZaraVisualContainer* pParent = NULL);
    ~CZaraGaugeImpl() override;

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    BOOL SetValue(double dblValue, int nIndex = 0, UINT uiAnimationTime = 100, BOOL bRedraw = FALSE) override;
    CZaraBaseVisualObject* CreateCopy() const override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    BOOL OnMouseDown(int nButton, const CZaraPoint& pt) override;
    void OnMouseUp(int nButton, const CZaraPoint& pt) override;
    void OnMouseMove(const CZaraPoint& pt) override;
    void OnCancelMode() override;
    BOOL OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescr) override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL IsCaptured() const override;
    double GetValueRange(int nIndex) override;

    virtual void SetRange(double dblStart, double dblFinish, int nScale = 0);
    // FALSE for a bad bar or a value outside its scale, and when the repaint
    // asked for took the gauge with it.
    virtual BOOL SetLevelBarValue(double dblValue, int nBar = 0, UINT uiAnimationTime = 100, BOOL bRedraw = FALSE);
    virtual BOOL RemoveScale(int nScale, BOOL bRedraw = FALSE);
    // The natural size, used when a host gauge places this one as a sub-gauge.
    virtual CZaraSize GetDefaultGaugeSize(CZaraGraphicsManager* pGM, const CZaraBaseVisualObject* pParent) = 0;
    // TRUE when layout that depends on the manager changed.
    virtual BOOL UpdateLayout(CZaraGraphicsManager* pGM);
    virtual void FormatLabel(CString& strLabel, const CString& strFormat, double dblValue, int nScale);
    virtual CZaraSize GetTextSize(CZaraGraphicsManager* pGM, const CString& strText, const CZaraTextFormat& format);
    virtual void DrawTickMarkLabel(CZaraGraphicsManager* pGM, const CZaraTextFormat& format, const CZaraRect& rect,
                                   const CString& strText, double dblValue, int nScale, const CZaraBrush& brText);
    // bMustHit: fail for a point that is not on the gauge.
    virtual BOOL GetValueFromPoint(const CZaraPoint& pt, double& dblValue, int nScale, BOOL bMustHit);
    virtual void FireClickEvent(const CZaraPoint& pt);

    // ---- scales (a bad index: getters answer the neutral value, setters do nothing)
    CZaraGaugeScaleObject* GetScale(int nScale) const;
    int GetScalesCount() const { return static_cast<int>(m_arScales.GetSize()); }
    double GetScaleStart(int nScale = 0) const;
    double GetScaleFinish(int nScale = 0) const;
    double GetScaleStep(int nScale = 0) const;
    void SetScaleStep(double dblStep, int nScale = 0);
    CString GetTextLabelFormat(int nScale = 0) const;
    void SetTextLabelFormat(const CString& strFormat, int nScale = 0);
    double GetTickMarkSize(BOOL bMajor, int nScale = 0) const;
    void SetTickMarkSize(double dblSize, BOOL bMajor, int nScale = 0);
    double GetMajorTickMarkStep(int nScale = 0) const;
    void SetMajorTickMarkStep(double dblStep, int nScale = 0);
    CZaraBrush GetScaleFillBrush(int nScale = 0) const;
    void SetScaleFillBrush(const CZaraBrush& brush, int nScale = 0);
    CZaraBrush GetScaleOutlineBrush(int nScale = 0) const;
    void SetScaleOutlineBrush(const CZaraBrush& brush, int nScale = 0);
    CZaraBrush GetScaleTextBrush(int nScale = 0) const;
    void SetScaleTextBrush(const CZaraBrush& brush, int nScale = 0);
    CZaraBrush GetScaleTickMarkBrush(BOOL bMajor, int nScale = 0) const;
    void SetScaleTickMarkBrush(const CZaraBrush& brush, BOOL bMajor, int nScale = 0);
    CZaraBrush GetScaleTickMarkOutlineBrush(BOOL bMajor, int nScale = 0) const;
    void SetScaleTickMarkOutlineBrush(const CZaraBrush& brush, BOOL bMajor, int nScale = 0);
    double GetScaleOffsetFromFrame(int nScale = 0) const;
    void SetScaleOffsetFromFrame(double dblOffset, int nScale = 0);
    int GetTickMarkStyle(BOOL bMajor, int nScale = 0) const;
    // A size >= 0 also sets that tick mark size.
    void SetTickMarkStyle(int nStyle, BOOL bMajor, double dblSize = -1.0, int nScale = 0);
    int GetMinorTickMarkPosition(int nScale = 0) const;
    void SetMinorTickMarkPosition(int nPosition, int nScale = 0);
    void RemoveAllScales(BOOL bRedraw = FALSE);

    // ---- coloured ranges and level bars
    CZaraGaugeColoredRangeObject* GetColoredRange(int nRange) const;
    int GetColoredRangesCount() const { return static_cast<int>(m_arRanges.GetSize()); }
    int AddColoredRange(double dblStart, double dblFinish, const CZaraBrush& brFill, const CZaraBrush& brOutline,
                        int nScale = 0, double dblStartWidth = 0.0, double dblFinishWidth = 0.0,
                        double dblOffsetFromFrame = 0.0, const CZaraBrush& brText = CZaraBrush(),
                        const CZaraBrush& brTickMarkOutline = CZaraBrush(),
                        const CZaraBrush& brTickMark = CZaraBrush(), BOOL bRedraw = FALSE);
    void RemoveAllColoredRanges(BOOL bRedraw = FALSE);
    // Flags: 1 needs a text brush, 2 a tick mark or tick mark outline brush.
    enum { RANGE_TEXT = 1, RANGE_TICKMARK = 2 };
    CZaraGaugeColoredRangeObject* GetColoredRangeByValue(double dblValue, int nScale, UINT nFlags) const;

    CZaraGaugeLevelBarObject* GetLevelBar(int nBar) const;
    int GetLevelBarsCount() const { return static_cast<int>(m_arLevelBars.GetSize()); }
    int AddLevelBar(const CZaraBrush& brFill, const CZaraBrush& brOutline, const CZaraBrush& brValue, int nScale = 0,
                    double dblWidth = 0.0, double dblOffsetFromFrame = 0.0, int nStyle = 0, BOOL bRedraw = FALSE);
    void RemoveAllLevelBars(BOOL bRedraw = FALSE);

    // ---- other settings
    void SetToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescr = NULL);
    const CString& GetToolTip() const { return m_strToolTip; }
    const CString& GetToolTipDescription() const { return m_strDescription; }
    int GetFrameSize() const { return m_nFrameSize; }
    void SetFrameSize(int nSize) { m_nFrameSize = nSize; }
    const CZaraBrush& GetShadowBrush() const { return m_brShadow; }
    void SetShadowBrush(const CZaraBrush& brush) { m_brShadow = brush; }
    int GetTrackingIndex() const { return m_nTrackingIndex; }
    BOOL IsSubGauge() const { return m_bIsSubGauge; }
    int GetSubGaugePos() const { return m_nSubGaugePos; }
    const CZaraPoint& GetSubGaugeOffset() const { return m_ptSubGaugeOffset; }
    // Called by the gauge that adopts this one as a sub-gauge.
    void SetSubGaugeInfo(int nPos, const CZaraPoint& ptOffset, BOOL bAutoDestroy, CZaraVisualContainer* pContainer);
    // Called by the gauge that lets go of this one without deleting it:
    // it stands alone again and another gauge may adopt it.
    void ClearSubGaugeInfo();
    // Moves the rectangle without any other effect: a host gauge draws its
    // sub-gauges at another origin for one call.
    void ShiftRect(double dx, double dy) { m_rect.OffsetRect(dx, dy); }

protected:
    // The drawing ratio of the derived gauges: the scale ratio averaged over both axes.
    double GetDrawRatio() const;
    // The major tick step rounded half up, held within the int range (a
    // larger step is longer than any scale anyway); 0 for no number.
    static int RoundMajorTickStep(double dblStep);
    // The default label format of the drawing gauges: the regular UI font, centred vertically.
    static void InitTextFormat(CZaraTextFormat& format);
    // Appends the pointer (taking the copy's settings) on the scale at its
    // start value; -1, and the pointer deleted, when there is no such scale.
    int AddPointerOnScale(CZaraGaugeDataObject* pNew, const CZaraGaugeDataObject& src, int nScale, BOOL bRedraw);
    // The brushes of a tick mark: those of the coloured range holding the
    // value, else the scale's, else the colour set's, each when not empty.
    void ChooseTickMarkBrushes(double dblValue, int nScale, const CZaraBrush& brFill, const CZaraBrush& brOutline,
                               const CZaraBrush& brSetFill, const CZaraBrush& brSetOutline, const CZaraBrush*& pFill,
                               const CZaraBrush*& pOutline) const;
    // A polygon pointer: its shadow (when the manager draws shadows), its fill
    // and every edge as a line.
    void DrawPolygonPointer(CZaraGraphicsManager* pGM, const CZaraPointsArray& points,
                            const CZaraPointsArray& shadowPoints, const CZaraBrush& brFill,
                            const CZaraBrush& brOutline);
    // A round tick mark midway between its ends, outlined again one unit
    // smaller at ratio 1 where the manager draws partial opacity poorly.
    void DrawTickMarkCircle(CZaraGraphicsManager* pGM, const CZaraPoint& pt1, const CZaraPoint& pt2, double dblRadius,
                            const CZaraBrush& brFill, const CZaraBrush& brOutline);
    // Starts a paint with the static layer cached in the image: draws the
    // cache for pass 1 when it is valid (clearing bit 1 of the flags), or
    // answers an off-screen manager drawing into it with the rectangle moved
    // to the origin (NULL, and bFailed set, when none could be made).
    CZaraGraphicsManager* BeginCachedPaint(CZaraGraphicsManager* pGM, CZaraImage& imageCache, DWORD& dwFlags,
                                           BOOL& bFailed);

    // Sends a tracking message to the owner window's owner; TRUE for a
    // non-zero reply, which also takes the record's value (not for cancel).
    BOOL FireTrackEvent(UINT nMessage, double& dblValue, const CZaraPoint& pt);
    void NotifyValueChanged();
    void ClampToScale(double& dblValue, int nScale) const;
    CZaraGaugeDataObject* GetPointer(int nIndex) const;
    BOOL IsInScale(double dblValue, int nScale) const;

    int m_nFrameSize;
    int m_nSubGaugePos;
    BOOL m_bIsSubGauge;
    CZaraPoint m_ptSubGaugeOffset;
    int m_nTrackingIndex;
    CZaraBrush m_brShadow;
    CString m_strToolTip;
    CString m_strDescription;
    CArray<CZaraGaugeScaleObject*, CZaraGaugeScaleObject*> m_arScales;
    CArray<CZaraGaugeColoredRangeObject*, CZaraGaugeColoredRangeObject*> m_arRanges;
    CArray<CZaraGaugeLevelBarObject*, CZaraGaugeLevelBarObject*> m_arLevelBars;
};
