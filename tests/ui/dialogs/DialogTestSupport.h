/*
 * Gives each test a fresh dialog object, whose window exists from a call of Create until TearDown
 * at the latest.
 */
#pragma once
// The test dialog of the dialogs' test program, created modeless.

#include <gtest/gtest.h>

#include "CZaraDialog.h"
#include "MessagePump.h"
#include "UiDialogsTestResources.h"

class TestDialogFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (dlg.GetSafeHwnd() != nullptr)
            dlg.DestroyWindow();
        // Drops the temporary CWnd wrappers that Item may have made.
        CWnd::DeleteTempMap();
    }
    void Create(BOOL bShow = FALSE)
    {
        ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG, nullptr));
        if (bShow)
            dlg.ShowWindow(SW_SHOWNA);
    }
    static void Pump() { test_pump::Pump(); }
    CWnd* Item(int nId) { return dlg.GetDlgItem(nId); }
    // Null unless a CWnd object is attached to the control, where Item would make a temporary
    // wrapper.
    CWnd* Permanent(int nId) { return CWnd::FromHandlePermanent(::GetDlgItem(dlg.GetSafeHwnd(), nId)); }

    CZaraDialog dlg{IDD_TEST_DIALOG};
};
