#pragma once
// One gliding dot of a progress bar's dot marquee: it moves in to its
// resting place, waits, and moves out past the far edge. The bar steps all
// its dots on one timer; each dot eases in (decelerating) and out
// (accelerating) over its duration after its delay.

#include "afxwin.h"

class CZaraProgressCtrl;

class CZaraProgressMarqueeObject {
public:
    CZaraProgressMarqueeObject() = default;
    virtual ~CZaraProgressMarqueeObject() = default;
    CZaraProgressMarqueeObject(const CZaraProgressMarqueeObject&) = delete;
    CZaraProgressMarqueeObject& operator=(const CZaraProgressMarqueeObject&) = delete;

    // A move from dblStart to dblEnd over dblDuration seconds, starting
    // dblDelay seconds after dwNow (milliseconds); bAccelerate eases out of
    // the start, otherwise into the end.
    void StartAnimation(double dblStart, double dblEnd, double dblDuration, double dblDelay, BOOL bAccelerate,
                        DWORD dwNow);
    // Ends the move without the finished notification.
    void StopAnimation() { m_bRunning = FALSE; }
    BOOL IsRunning() const { return m_bRunning; }
    // Advances the move to dwNow; TRUE while it runs.
    BOOL Step(DWORD dwNow);

    virtual void OnAnimationValueChanged(double dblValue);
    virtual void OnAnimationFinished();
    virtual void OnAnimationIdle();

    CZaraProgressCtrl* m_pOwner = nullptr;
    int m_nIndex = -1;
    int m_nPos = -1;  // along the bar; drawn only above 0
    int m_nEndPos = -1;
    BOOL m_bArriving = FALSE;

private:
    BOOL m_bRunning = FALSE;
    double m_dblStart = 0.0;
    double m_dblEnd = 0.0;
    DWORD m_dwBegin = 0;
    double m_dblDuration = 0.0;
    BOOL m_bAccelerate = FALSE;
};
