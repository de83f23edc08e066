#pragma once
// A round progress indicator on the circular gauge: a disc, a ring that
// fills from 12 o'clock with the value (or turns endlessly in marquee
// mode), the percentage in the middle and an optional caption under it.
// The ring may be solid, dots, spokes, segments or a gradient ring. An
// interactive indicator can be pressed like a button.

#include "CZaraCircularGaugeImpl.h"
#include "CZaraCircularProgressIndicatorColors.h"
#include "CZaraCircularProgressIndicatorOptions.h"

class CZaraTextGaugeImpl;

class CZaraCircularProgressIndicatorImpl : public CZaraCircularGaugeImpl {
    DECLARE_DYNCREATE(CZaraCircularProgressIndicatorImpl)

public:
    explicit CZaraCircularProgressIndicatorImpl(CZaraVisualContainer* pParent = NULL);

    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    void SetRect(const CZaraRect& rect, BOOL bRedraw = FALSE) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void GetDefaultSize(CZaraSize& size) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    BOOL OnMouseDown(int nButton, const CZaraPoint& pt) override;
    void OnMouseUp(int nButton, const CZaraPoint& pt) override;
    void OnMouseMove(const CZaraPoint& pt) override;
    void OnCancelMode() override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL IsReturnKeyHandled() override { return IsInteractive(); }
    void OnChangeVisualManager() override;
    void OnDataAnimationValueChanged(CZaraVisualDataObject* pDataObject) override;
    void OnDataAnimationFinished(CZaraVisualDataObject* pDataObject) override;
    BOOL UpdateLayout(CZaraGraphicsManager* pGM) override;
    void OnDrawShape(CZaraGraphicsManager* pGM, const CZaraGeometry& shape, const CZaraBrush& brFill,
                     const CZaraBrush& brOutline, double dblLineWidth, BOOL bNoOutline) override;
    BOOL CreateLevelBarShape(const CZaraPoint& ptCenter, double dblRadius, BOOL bValuePart,
                             CZaraComplexGeometry& shape, double dblWidth, double dblOffsetFromFrame, int nScale,
                             double dblValue) override;

    // The percentage label: the share of the range reached.
    virtual CString FormatValue(double dblValue);

    void SetOptions(const CZaraCircularProgressIndicatorOptions& options);
    const CZaraCircularProgressIndicatorOptions& GetOptions() const { return m_options; }
    void SetColors(const CZaraCircularProgressIndicatorColors& colors);
    const CZaraCircularProgressIndicatorColors& GetColors() const { return m_colors; }
    void SetColorTheme(int nTheme);
    void SetText(const CString& strText);
    const CString& GetText() const { return m_strText; }
    // Clamped to the range; ignored (0) in marquee mode; answers the previous value.
    double SetValue(double dblValue);
    double GetValue() const;
    void SetRange(double dblStart, double dblFinish);
    void GetRange(double& dblStart, double& dblFinish) const;
    // Kept for the host: 0 means one unit towards the finish.
    double SetStep(double dblStep);
    double GetStep(BOOL bAuto = TRUE) const;
    // A speed of 0 or less: one turn in 3 s (1 s when small).
    void StartMarquee(BOOL bStart = TRUE, double dblSpeed = 0.0);
    BOOL IsMarqueeRunning() const { return m_bMarqueeRunning; }
    double GetMarqueePhase() const { return m_dblMarqueePhase; }
    BOOL IsPressed() const { return m_bPressed; }
    BOOL IsSmall() const { return m_bSmall; }
    const CZaraBrush& GetFocusBrush() const { return m_brFocus; }
    const CZaraBrush& GetPressedFillBrush() const { return m_brPressedFill; }

protected:
    CZaraTextGaugeImpl* GetLabel(int nIndex) const;
    void UpdateRingWidth();
    BOOL IsOnDisc(const CZaraPoint& pt) const;
    BOOL HasFocusInCtrl();
    double GetFraction() const;
    void DrawRing(CZaraGraphicsManager* pGM, const CZaraGeometry& shape);
    void DrawSolidRing(CZaraGraphicsManager* pGM, const CZaraPoint& c, double R, double w, double A0, double f,
                       BOOL bDrawRest);
    void DrawSegmentedRing(CZaraGraphicsManager* pGM, const CZaraPoint& c, double R, double w, double A0, double f,
                           BOOL bDrawRest);
    // The direction of an angle: increasing angles run clockwise on the screen when set.
    CZaraPoint Direction(double dblAngle) const;

    CString m_strText;
    double m_dblMarqueePhase;
    BOOL m_bMarqueeRunning;
    CZaraCircularProgressIndicatorOptions m_options;
    CZaraCircularProgressIndicatorColors m_colors;
    BOOL m_bPressed;
    CZaraBrush m_brFocus;
    CZaraBrush m_brPressedFill;
    BOOL m_bSmall;
    double m_dblStep;
};
