#pragma once
// A scroll bar without a window, laid out, drawn and fed mouse events by
// the object or container that owns it. One-dimensional model: total
// content length, position of the first visible unit, and a visible page
// as long as the track in pixels; positions run from 0 to total - page.

#include <afx.h>

#include "CZaraRect.h"
#include "CZaraVisualScrollBarColorTheme.h"

class CZaraBaseVisualObject;
class CZaraGraphicsManager;
class CZaraVisualContainer;

class CZaraVisualScrollBar : public CObject {
public:
    // Click-and-hold event ids of the two buttons.
    enum { ID_FIRST_BUTTON = 1001, ID_SECOND_BUTTON = 1002 };
    enum { STYLE_FLAT, STYLE_ROUNDED, STYLE_GRADIENT, STYLE_ROUNDED_GRADIENT, STYLE_VISUAL_MANAGER };

    CZaraVisualScrollBar();
    ~CZaraVisualScrollBar() override;

    CZaraVisualScrollBar(const CZaraVisualScrollBar&) = delete;
    CZaraVisualScrollBar& operator=(const CZaraVisualScrollBar&) = delete;

    virtual void OnDraw(CZaraGraphicsManager* pGM);
    virtual BOOL OnMouseDown(const CZaraPoint& pt);
    virtual BOOL OnMouseMove(const CZaraPoint& pt);
    virtual BOOL OnDragThumb(const CZaraPoint& pt);
    virtual void ScrollStep(BOOL bForward);
    virtual void OnCancelMode();
    virtual void OnMouseLeave();
    virtual void OnChangeVisualManager();

    void SetOwner(CZaraBaseVisualObject* pOwner) { m_pOwner = pOwner; }
    void SetOwner(CZaraVisualContainer* pOwnerContainer) { m_pOwnerContainer = pOwnerContainer; }
    void SetRect(const CZaraRect& rect);
    void Reset();
    void RecalcThumb();
    // FALSE when the paint closed the view, taking the bar's owner with it.
    BOOL RedrawRect(const CZaraRect* pRect = NULL);
    BOOL DragThumb(const CZaraPoint& ptFrom, const CZaraPoint& ptTo);
    void SetStyle(int nStyle);
    int GetStyle() const { return m_nStyle; }

    BOOL IsHorizontal() const { return m_bIsHorizontal; }
    void SetHorizontal(BOOL bHorizontal) { m_bIsHorizontal = bHorizontal; }
    double GetTotal() const { return m_dblTotal; }
    void SetTotal(double dblTotal) { m_dblTotal = dblTotal; }
    double GetPos() const { return m_dblPos; }
    void SetPos(double dblPos) { m_dblPos = dblPos; }
    double GetStep() const { return m_dblStep; }
    void SetStep(double dblStep) { m_dblStep = dblStep; }
    BOOL IsDragging() const { return m_bIsDragging; }
    BOOL IsThumbHighlighted() const { return m_bIsThumbHighlighted; }
    BOOL IsFirstButtonHighlighted() const { return m_bIsFirstButtonHighlighted; }
    BOOL IsSecondButtonHighlighted() const { return m_bIsSecondButtonHighlighted; }
    BOOL IsFirstButtonPressed() const { return m_bIsFirstButtonPressed; }
    BOOL IsSecondButtonPressed() const { return m_bIsSecondButtonPressed; }

    const CZaraRect& GetRect() const { return m_rect; }
    const CZaraRect& GetTrackRect() const { return m_rectTrack; }
    const CZaraRect& GetThumbRect() const { return m_rectThumb; }
    const CZaraRect& GetFirstButtonRect() const { return m_rectFirstButton; }
    const CZaraRect& GetSecondButtonRect() const { return m_rectSecondButton; }

    CZaraVisualScrollBarColorTheme& GetColorTheme() { return m_colorTheme; }
    void SetColorTheme(const CZaraVisualScrollBarColorTheme& theme) { m_colorTheme.CopyFrom(theme); }

protected:
    // The track's length along the bar: the visible page.
    double TrackLength() const;
    double Along(const CZaraPoint& pt) const { return m_bIsHorizontal ? pt.x : pt.y; }
    double ClampPos(double dblPos) const;
    // Moves to the position, lays out the thumb and tells the owner.
    void ScrollTo(double dblPos);
    void DeleteCachedBitmap();
    BOOL DrawWithVisualManager(CZaraGraphicsManager* pGM);
    void DrawWithTheme(CZaraGraphicsManager* pGM);
    void PrepareGradients();

    BOOL m_bIsHorizontal;
    CZaraBaseVisualObject* m_pOwner;
    CZaraVisualContainer* m_pOwnerContainer;
    CZaraRect m_rect;
    CZaraRect m_rectTrack;
    CZaraRect m_rectThumb;
    CZaraRect m_rectFirstButton;
    CZaraRect m_rectSecondButton;
    CZaraPoint m_ptDrag;
    BOOL m_bIsDragging;
    BOOL m_bIsFirstButtonPressed;
    BOOL m_bIsSecondButtonPressed;
    BOOL m_bIsThumbHighlighted;
    BOOL m_bIsFirstButtonHighlighted;
    BOOL m_bIsSecondButtonHighlighted;
    double m_dblTotal;
    double m_dblPos;
    double m_dblStep;
    HBITMAP m_hBitmapCache;
    int m_nStyle;
    CZaraVisualScrollBarColorTheme m_colorTheme;
};
