#pragma once
// A top-level window that hosts the grid of one test.

#include <gtest/gtest.h>

#include "afxwin.h"
#include "MessagePump.h"

class GridHostFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"grid host", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                                  480, nullptr, nullptr));
    }
    void TearDown() override
    {
        host.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // Dispatches what is waiting in this thread's queue.
    static void Pump() { test_pump::Pump(); }

    CWnd host;
};
