#pragma once
// A shown top-level window that hosts the controls of one test and records
// the clicks and paints it gets.

#include <gtest/gtest.h>

#include "afxwin.h"
#include "MessagePump.h"

#include <functional>
#include <vector>

class ControlsHostWnd : public CWnd {
public:
    std::vector<int> clicks;           // control ids of BN_CLICKED, in order
    std::function<void(int)> onClick;  // runs inside the click
    int nPaints = 0;
    CRect rectLastPaint;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // A child that answers its own notification keeps it from the parent.
        if (lParam != 0 && ReflectLastMsg((HWND)lParam))
            return TRUE;
        if (HIWORD(wParam) == BN_CLICKED) {
            clicks.push_back(LOWORD(wParam));
            if (onClick)
                onClick(LOWORD(wParam));
        }
        return CWnd::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            ++nPaints;
            ::GetUpdateRect(GetSafeHwnd(), &rectLastPaint, FALSE);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ControlsHostFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)),
                                  L"controls host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 400, 300,
                                  nullptr, nullptr));
        Pump();
    }
    void TearDown() override
    {
        host.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    static void Pump() { test_pump::Pump(); }
    // A plain system child of a class, to be subclassed by a test.
    HWND MakeChild(LPCWSTR lpszClass, LPCWSTR lpszText, DWORD dwStyle, const CRect& rect, int nId)
    {
        return ::CreateWindowExW(0, lpszClass, lpszText, WS_CHILD | WS_VISIBLE | dwStyle, rect.left, rect.top,
                                 rect.Width(), rect.Height(), host.GetSafeHwnd(), (HMENU)(INT_PTR)nId,
                                 AfxGetInstanceHandle(), nullptr);
    }

    ControlsHostWnd host;
};
