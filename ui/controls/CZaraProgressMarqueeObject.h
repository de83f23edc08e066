#pragma once
// One gliding dot of a progress bar's dot marquee: it moves in to its
// resting place, waits, and moves out past the far edge. Each dot is an
// animated value of its own; the bar only starts and stops them.

#include "afxwin.h"
#include "CZaraAnimationManager.h"

class CZaraProgressCtrl;

class CZaraProgressMarqueeObject : public CZaraAnimationManager {
public:
    CZaraProgressMarqueeObject() = default;

    CZaraProgressCtrl* m_pOwner = nullptr;
    int m_nIndex = -1;
    int m_nPos = -1;  // along the bar; drawn only above 0
    int m_nEndPos = -1;
    BOOL m_bArriving = FALSE;

    // Starts the move in to its resting place; a dot with no way to go (a
    // bar too short) rests at once and goes on to its move out.
    void Arrive(int nStart, int nRest, double dblDelay);

protected:
    // Starts one move; FALSE when there is no way to go.
    BOOL Move(int nFrom, int nTo, CZaraAnimationParams& params, double dblDelay);

    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;
    void OnAnimationIdle() override;
};
