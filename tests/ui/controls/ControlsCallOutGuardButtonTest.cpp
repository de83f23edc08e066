// The button and the date-time control tell their parent of a click or a
// changed value by a WM_COMMAND sent at once; a parent that ends the
// control there (a dialog that closes on the click, a grid that ends its
// in-place edit on the change) destroys and deletes it inside the handler.
// One row for each guarded entry point: the handler must read nothing of
// the control afterwards. The controls live in memory that becomes
// unreadable once they are deleted, so that a late read faults at once.

#include <gtest/gtest.h>

#include "CZaraButton.h"
#include "CZaraDateTimeCtrl.h"
#include "ControlsTestHost.h"
#include "HeapCheck.h"
#include "MessagePump.h"
#include "SealedMemory.h"

#include <commctrl.h>

#include <vector>

namespace {

class CGuardedButton : public CZaraButton {
public:
    static void* operator new(size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p) { test_sealed::Seal(p); }
};

class CGuardedDateTime : public CZaraDateTimeCtrl {
public:
    static void* operator new(size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p) { test_sealed::Seal(p); }
};

// A parent that destroys and deletes its control on the first click or
// double click the control tells it of.
class CEndingParent : public CWnd {
public:
    CWnd* m_pControl = nullptr;
    int m_nEnded = 0;
    BOOL m_bOnFocus = FALSE;  // ends the control when it tells of its focus instead

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const WORD nCode = HIWORD(wParam);
        const BOOL bEnding = m_bOnFocus ? nCode == BN_SETFOCUS : nCode == BN_CLICKED || nCode == BN_DOUBLECLICKED;
        if (m_pControl != nullptr && (HWND)lParam == m_pControl->GetSafeHwnd() && bEnding) {
            CWnd* pControl = m_pControl;
            m_pControl = nullptr;
            pControl->DestroyWindow();
            delete pControl;
            ++m_nEnded;
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

class ControlsCallOutGuardButtonTest : public ControlsHostFixture {
protected:
    void SetUp() override
    {
        ControlsHostFixture::SetUp();
        ASSERT_TRUE(parent.Create(nullptr, L"parent", WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 260), &host, 9));
    }
    void TearDown() override
    {
        if (parent.m_pControl != nullptr) {
            parent.m_pControl->DestroyWindow();
            delete parent.m_pControl;
            parent.m_pControl = nullptr;
        }
        parent.DestroyWindow();
        ControlsHostFixture::TearDown();
        test_sealed::ReleaseSealed();
    }

    CEndingParent parent;
};

// A button of the parent, in guarded memory.
CZaraButton* MakeButton(CWnd& parent)
{
    auto* pButton = new CGuardedButton;
    if (!pButton->Create(L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 34), &parent, 21)) {
        delete pButton;
        return nullptr;
    }
    return pButton;
}

// The first of a group of two radio buttons, checked and focused, made
// once; the second, in guarded memory and telling of its focus, is the one
// the parent ends.
CWnd* MakeRadioPair(CWnd& parent)
{
    static CZaraButton s_first;
    if (!s_first.Create(L"One", WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON,
                        CRect(10, 10, 110, 30), &parent, 23))
        return nullptr;
    s_first.SendMessage(BM_SETCHECK, 1);
    s_first.SetFocus();
    auto* pSecond = new CGuardedButton;
    if (!pSecond->Create(L"Two", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | BS_NOTIFY, CRect(10, 40, 110, 60),
                         &parent, 24)) {
        delete pSecond;
        return nullptr;
    }
    return pSecond;
}

// A date-time control with its check box, spin and seconds, of 5 March
// 2026 14:07:09, in guarded memory.
CZaraDateTimeCtrl* MakeDateTime(CWnd& parent)
{
    auto* pCtrl = new CGuardedDateTime;
    pCtrl->m_monthFormat = 2;
    if (!pCtrl->Create(L"", WS_CHILD | WS_VISIBLE | BS_NOTIFY, CRect(10, 50, 360, 80), &parent, 22)) {
        delete pCtrl;
        return nullptr;
    }
    pCtrl->SetState(0x1DF, 0x1FF);
    pCtrl->SetDate(COleDateTime(2026, 3, 5, 14, 7, 9));
    return pCtrl;
}

// Clicks the control's part of the type, selecting it.
void SelectPart(CZaraDateTimeCtrl& ctrl, int nType)
{
    for (int i = 0; i < ctrl.GetPartCount(); i++)
        if (ctrl.GetPartType(i) == nType) {
            const CPoint pt = ctrl.GetPartRect(i).CenterPoint();
            ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
            return;
        }
}

TEST_F(ControlsCallOutGuardButtonTest, AControlItsParentEndsOnItsNoticeReadsNothingOfItself)
{
    struct Row {
        const char* name;
        // Makes the control in the parent and readies it; NULL on failure.
        CWnd* (*pfnMake)(CWnd& parent);
        // What the user does; the parent ends the control on the notice.
        void (*pfnRun)(HWND hwnd);
        BOOL bOnFocus;  // the notice is the control's BN_SETFOCUS, not its click
    };
    const Row rows[] = {
        {"button: a press that clicks at once",
         [](CWnd& p) -> CWnd* {
             CZaraButton* pButton = MakeButton(p);
             if (pButton != nullptr)
                 pButton->m_bClickOnPress = TRUE;
             return pButton;
         },
         [](HWND hwnd) { ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }},
        {"button: the focus taken on a press, told",
         [](CWnd& p) -> CWnd* {
             auto* pButton = new CGuardedButton;
             if (!pButton->Create(L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_NOTIFY, CRect(10, 10, 110, 34),
                                  &p, 21)) {
                 delete pButton;
                 return nullptr;
             }
             return pButton;
         },
         [](HWND hwnd) { ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }, TRUE},
        {"radio button: an arrow moves the check and the focus to the next, told",
         MakeRadioPair,
         [](HWND hwnd) {
             CWnd* pFirst = CWnd::FromHandlePermanent(::GetDlgItem(::GetParent(hwnd), 23));
             ASSERT_NE(nullptr, pFirst);
             MSG msg = {pFirst->GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0};
             EXPECT_TRUE(pFirst->PreTranslateMessage(&msg)) << "the key is spent";
             pFirst->DestroyWindow();
         },
         TRUE},
        {"button: an auto-repeat tick",
         [](CWnd& p) -> CWnd* {
             CZaraButton* pButton = MakeButton(p);
             if (pButton != nullptr) {
                 pButton->SetAutoRepeatMode(60000);
                 pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
             }
             return pButton;
         },
         [](HWND hwnd) { ::SendMessage(hwnd, WM_TIMER, 1, 0); }},
        {"button: a double click",
         [](CWnd& p) -> CWnd* { return MakeButton(p); },
         [](HWND hwnd) { ::SendMessage(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5)); }},
        {"date-time: a typed digit",
         [](CWnd& p) -> CWnd* {
             CZaraDateTimeCtrl* pCtrl = MakeDateTime(p);
             if (pCtrl != nullptr)
                 SelectPart(*pCtrl, CZaraDateTimeCtrl::PartDay);
             return pCtrl;
         },
         [](HWND hwnd) { ::SendMessage(hwnd, WM_KEYDOWN, '2', 0); }},
        {"date-time: the up arrow",
         [](CWnd& p) -> CWnd* {
             CZaraDateTimeCtrl* pCtrl = MakeDateTime(p);
             if (pCtrl != nullptr)
                 SelectPart(*pCtrl, CZaraDateTimeCtrl::PartDay);
             return pCtrl;
         },
         [](HWND hwnd) { ::SendMessage(hwnd, WM_KEYDOWN, VK_UP, 0); }},
        {"date-time: home",
         [](CWnd& p) -> CWnd* {
             CZaraDateTimeCtrl* pCtrl = MakeDateTime(p);
             if (pCtrl != nullptr)
                 SelectPart(*pCtrl, CZaraDateTimeCtrl::PartDay);
             return pCtrl;
         },
         [](HWND hwnd) { ::SendMessage(hwnd, WM_KEYDOWN, VK_HOME, 0); }},
        {"date-time: space on the check box",
         [](CWnd& p) -> CWnd* {
             CZaraDateTimeCtrl* pCtrl = MakeDateTime(p);
             if (pCtrl != nullptr)
                 SelectPart(*pCtrl, CZaraDateTimeCtrl::PartCheck);
             return pCtrl;
         },
         [](HWND hwnd) { ::SendMessage(hwnd, WM_KEYDOWN, VK_SPACE, 0); }},
        {"date-time: three wheel notches",
         [](CWnd& p) -> CWnd* {
             CZaraDateTimeCtrl* pCtrl = MakeDateTime(p);
             if (pCtrl != nullptr)
                 SelectPart(*pCtrl, CZaraDateTimeCtrl::PartDay);
             return pCtrl;
         },
         [](HWND hwnd) { ::SendMessage(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 3 * WHEEL_DELTA), MAKELPARAM(20, 60)); }},
        {"date-time: a step of the spin",
         [](CWnd& p) -> CWnd* {
             CZaraDateTimeCtrl* pCtrl = MakeDateTime(p);
             if (pCtrl != nullptr)
                 SelectPart(*pCtrl, CZaraDateTimeCtrl::PartDay);
             return pCtrl;
         },
         [](HWND hwnd) {
             CZaraDateTimeCtrl* pCtrl = static_cast<CZaraDateTimeCtrl*>(CWnd::FromHandlePermanent(hwnd));
             NMUPDOWN nm = {};
             nm.hdr.hwndFrom = pCtrl->GetSpin().GetSafeHwnd();
             nm.hdr.idFrom = (UINT_PTR)pCtrl->GetSpin().GetDlgCtrlID();
             nm.hdr.code = UDN_DELTAPOS;
             nm.iDelta = -1;
             ::SendMessage(hwnd, WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWnd* pControl = row.pfnMake(parent);
        ASSERT_NE(nullptr, pControl);
        parent.m_pControl = pControl;
        parent.m_nEnded = 0;
        parent.m_bOnFocus = row.bOnFocus;
        const HWND hwnd = pControl->GetSafeHwnd();
        row.pfnRun(hwnd);
        EXPECT_EQ(1, parent.m_nEnded) << "the notice reached the parent";
        EXPECT_FALSE(::IsWindow(hwnd));
        Pump();
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

}  // namespace
