#pragma once
// The non-client area of a bar that has one (toolbars create it for
// themselves): how much room the borders and the gripper take, and their
// painting through the current look.

#include <afxwin.h>

class CZaraControlBar;

class CZaraControlBarImpl {
public:
    explicit CZaraControlBarImpl(CZaraControlBar* pBar) : m_pBar(pBar) {}
    virtual ~CZaraControlBarImpl() {}

    // WM_NCCALCSIZE: the first rectangle shrunk by borders and gripper.
    void CalcNcSize(NCCALCSIZE_PARAMS* lpncsp);
    // WM_NCPAINT of the owner (its wParam, when it is the message being
    // handled, clips the painting).
    void DrawNcArea();
    // The owner's parent background, behind the owner, into the DC.
    void FillBackground(CDC* pDC);
    // Empty for a bar outside a dock bar; in the owner's client coordinates
    // when asked, else with its top-left corner at (0, 0) of the window.
    void CalcGripperRect(CRect& rectGripper, BOOL bClientCoord);

private:
    CZaraControlBar* m_pBar;
};
