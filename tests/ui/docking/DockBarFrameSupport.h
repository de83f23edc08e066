#pragma once
// The four dock bars a frame's dock manager takes at the head of its bar
// list (nothing in the system makes them): top, bottom, left, right.

#include "CZaraDockBar.h"
#include "MainWindowFixture.h"

#include <vector>

inline bool AddFourDockBars(CTestMainFrame& frame, std::vector<CZaraDockBar*>& dockBars)
{
    const DWORD kAlign[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    for (DWORD dwAlign : kAlign) {
        CZaraDockBar* pDockBar = new CZaraDockBar;
        if (!pDockBar->Create(dwAlign, CRect(0, 0, 0, 0), &frame)) {
            delete pDockBar;
            return false;
        }
        frame.m_dockManager.AddControlBar(pDockBar, TRUE);
        dockBars.push_back(pDockBar);
    }
    return true;
}

// A shown frame that docks on every side, with its four dock bars laid out.
inline bool MakeDockingFrame(CTestMainFrame& frame, std::vector<CZaraDockBar*>& dockBars)
{
    if (!frame.Make(CRect(100, 100, 700, 500), WS_POPUP | WS_VISIBLE))
        return false;
    frame.m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
    if (!AddFourDockBars(frame, dockBars))
        return false;
    frame.RecalcLayout();
    return true;
}
