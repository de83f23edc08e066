/*
 * Routes WM_NCCALCSIZE and WM_NCPAINT of a control bar to a helper constructed on that bar, and
 * answers both with 0 so the base procedure does not see them; other messages go to the base.
 */
#pragma once
// A control bar whose non-client area a CZaraControlBarImpl serves, as
// toolbars do.

#include "CZaraControlBar.h"
#include "CZaraControlBarImpl.h"

class CNcImplBar : public CZaraControlBar {
public:
    CNcImplBar() : m_impl(this) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCCALCSIZE) {
            m_impl.CalcNcSize(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
            return 0;
        }
        if (message == WM_NCPAINT) {
            m_impl.DrawNcArea();
            return 0;
        }
        return CZaraControlBar::WindowProc(message, wParam, lParam);
    }

private:
    CZaraControlBarImpl m_impl;
};
