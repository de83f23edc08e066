#pragma once
// Base of the gauges that show something other than a pointer on a scale
// (frame, image, colour indicator, text, switch): a background, the pass in
// which it draws, click reporting, and flashing or scrolling driven by its
// single data object's animation.

#include "CZaraGaugeImpl.h"

class CZaraStaticGaugeImpl : public CZaraGaugeImpl {
    DECLARE_DYNAMIC(CZaraStaticGaugeImpl)

public:
    enum { AnimationNone = 0, AnimationFlashing = 1, AnimationScrolling = 2 };
    // Scroll flags.
    enum { ScrollRepeat = 1, ScrollPauseOnHover = 2 };

    explicit CZaraStaticGaugeImpl(CZaraVisualContainer* pParent = NULL);

    CWnd* SetOwner(CWnd* pWndOwner, BOOL bRedraw = FALSE) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    BOOL OnMouseDown(int nButton, const CZaraPoint& pt) override;
    void OnMouseUp(int nButton, const CZaraPoint& pt) override;
    void OnMouseMove(const CZaraPoint& pt) override;
    void OnMouseLeave() override;
    BOOL OnSetMouseCursor(const CZaraPoint& pt) override;
    void OnCancelMode() override;
    void OnDataAnimationValueChanged(CZaraVisualDataObject* pDataObject) override;
    void OnDataAnimationFinished(CZaraVisualDataObject* pDataObject) override;

    virtual void SetOpacity(double dblOpacity, BOOL bRedraw = FALSE);
    // The size of the content that scrolls.
    virtual CZaraSize GetContentSize(CZaraGraphicsManager* pGM);

    void SetFillBrush(const CZaraBrush& brush);
    const CZaraBrush& GetFillBrush() const { return m_brFill; }
    void SetOutlineBrush(const CZaraBrush& brush);
    const CZaraBrush& GetOutlineBrush() const { return m_brOutline; }
    double GetOpacity() const { return m_dblOpacity; }
    void SetDrawFlags(UINT nFlags, BOOL bRedraw = FALSE);
    UINT GetDrawFlags() const { return m_nDrawFlags; }

    void StartFlashing(UINT nMilliseconds);
    // FALSE when the repaint of the stop closed the view and took the gauge.
    BOOL StopFlashing();
    BOOL IsFlashing() const;
    BOOL IsFlashPhase() const { return m_bFlashPhase; }
    UINT GetFlashTime() const { return m_nFlashTime; }

    // Parameters: four doubles or NULL (keeps the stored ones).
    BOOL StartScrolling(double dblSeconds, double dblDelaySeconds = 0.0, BOOL bHorizontal = TRUE, UINT nFlags = 0,
                        int nTransitionType = 1, const double* pParams = NULL);
    // FALSE when the repaint of the stop closed the view and took the gauge.
    BOOL StopScrolling(BOOL bResetOffset = TRUE);
    BOOL IsScrolling() const;
    double GetContentOffset() const { return m_dblContentOffset; }
    BOOL IsPressed() const { return m_bIsPressed; }

protected:
    // TRUE when the pass flags share a bit with the draw flags.
    BOOL IsDrawPass(DWORD dwFlags) const { return (dwFlags & m_nDrawFlags) != 0; }
    CZaraGaugeDataObject* GetDriver() const { return GetPointer(0); }
    // The drawing frame of the content gauges: FALSE when nothing is to be
    // drawn; else the background filled and the rectangle (a sub-gauge's
    // taken back by the scroll offset) answered for the content.
    BOOL BeginStaticDraw(CZaraGraphicsManager* pGM, DWORD dwFlags, CZaraRect& rect);
    // The outline over the content; the object is clean again.
    void EndStaticDraw(CZaraGraphicsManager* pGM, const CZaraRect& rect);

    int m_nAnimationState;
    UINT m_nFlashTime;
    BOOL m_bFlashPhase;
    BOOL m_bIsPressed;
    double m_dblOpacity;
    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
    BOOL m_bScrollHorizontal;
    UINT m_nScrollFlags;
    double m_dblContentOffset;
    double m_dblScrollDuration;
    double m_dblScrollDelay;
    BOOL m_bIsRepeating;
    BOOL m_bIsStopped;
    BOOL m_bIsPaused;
    int m_nScrollTransitionType;
    double m_arTransitionParams[4];
    UINT m_nDrawFlags;
};
