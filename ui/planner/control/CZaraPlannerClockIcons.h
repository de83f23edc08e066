#pragma once
#include "afxdisp.h"
#include "afxcmn.h"
#include "afxwin.h"

// Small clock faces that show a time of day to five minutes: a light face
// before noon, a dark one from noon. The 288 icons are composed at first
// use from the strips of faces and minute hands in the resources.
class CZaraPlannerClockIcons : public CObject {
    DECLARE_DYNCREATE(CZaraPlannerClockIcons)
public:
    CZaraPlannerClockIcons() = default;
    CZaraPlannerClockIcons(const CZaraPlannerClockIcons&) = delete;
    CZaraPlannerClockIcons& operator=(const CZaraPlannerClockIcons&) = delete;

    enum { HourCount = 24, StepsPerHour = 12, IconCount = HourCount * StepsPerHour };

    // Nothing for a time outside the day.
    virtual void DrawIcon(CDC* pDC, const CPoint& point, int nHour, int nMinute);
    virtual void DrawIcon(CDC* pDC, const CPoint& point, const COleDateTime& time);
    virtual CSize GetIconSize();
    // Composes the icons once; FALSE (and tried again later) when a strip
    // or a GDI object cannot be made.
    virtual BOOL Initialize();

    // Scale by the display scale when it is not 1.0.
    BOOL m_bScaleWithDPI = TRUE;

protected:
    CImageList m_Icons;
    int m_nIconWidth = 0;
    int m_nIconHeight = 0;
    BOOL m_bInitialized = FALSE;
};
