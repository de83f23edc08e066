#pragma once
// What the programs run in a real window under Xvfb use to drive and check
// themselves: a real left click at a screen point, and a check that names
// what differs on stderr.

#include <afxwin.h>

#include <cstdio>

// Moves the mouse to the screen point and clicks the left button there.
inline void ClickAtScreen(CPoint pt)
{
    INPUT inputs[3] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dx = MulDiv(pt.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    inputs[0].mi.dy = MulDiv(pt.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].type = inputs[2].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(3, inputs, sizeof(INPUT));
}

// The condition, with a line on stderr when it does not hold.
inline bool ExpectInSample(bool bCondition, const char* pszWhat)
{
    if (!bCondition)
        std::fprintf(stderr, "differs: %s\n", pszWhat);
    return bCondition;
}
