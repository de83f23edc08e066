// Handlers of the controls that call out to the application (an owner's or
// application's hook, a notice sent synchronously) and whose callee destroys
// the object the handler runs in: one row for each guarded entry point. The
// handler must read nothing of its object afterwards, and its callers must
// take the answer as "gone"; the heap stays sound.

#include <gtest/gtest.h>

#include "CZaraCalculator.h"
#include "CZaraCalculatorPopup.h"
#include "CZaraEdit.h"
#include "CZaraPopupMenu.h"
#include "ControlsTestHost.h"
#include "HeapCheck.h"
#include "MessagePump.h"
#include "ScopedRestore.h"

#include <vector>

namespace {

// An edit whose hook for an owner-defined calculator key closes the
// calculator's popup, as an application that takes the key for "done" does.
class CClosingCalculatorEdit : public CZaraEdit {
public:
    void HandleCalculatorCommand(CZaraCalculator*, UINT uiCmd) override
    {
        ownerKeys.push_back(uiCmd);
        DoBrowse();  // the second press closes the popup
    }
    std::vector<UINT> ownerKeys;
};

class ControlsCallOutGuardTest : public ControlsHostFixture {
protected:
    void TearDown() override
    {
        if (edit.GetSafeHwnd() != nullptr) {
            if (CZaraPopupMenu* pPopup = edit.GetCalculatorPopup())
                pPopup->SendMessage(WM_CLOSE);
            Pump();
            edit.DestroyWindow();
        }
        ControlsHostFixture::TearDown();
    }
    // The calculator of a freshly opened popup, its owner key "&Done" last.
    CZaraCalculator* OpenCalculator()
    {
        if (edit.GetSafeHwnd() == nullptr) {
            if (!edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 150, 32), &host, 5))
                return nullptr;
            CStringList keys;
            keys.AddTail(L"&Done");
            edit.SetCalculatorMode(&keys, nullptr, nullptr);
        }
        edit.DoBrowse();
        auto* pPopup = DYNAMIC_DOWNCAST(CZaraCalculatorPopup, edit.GetCalculatorPopup());
        return pPopup != nullptr ? &pPopup->GetCalculator() : nullptr;
    }
    static CCalculatorButton* OwnerKey(CZaraCalculator& calc)
    {
        return DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(calc.GetCount() - 1));
    }

    CClosingCalculatorEdit edit;
};

TEST_F(ControlsCallOutGuardTest, AHandlerWhoseCalleeDestroysItsObjectReadsNothingOfIt)
{
    ScopedValue<int> animation(CZaraPopupMenu::m_AnimationType, 0);
    struct Row {
        const char* name;
        // Runs the entry point on the calculator: answers what it returned,
        // or, for messages, whether the window is gone.
        BOOL (*pfnRun)(CZaraCalculator& calc, CCalculatorButton& key);
        // TRUE: "handled", which sends the callers to their own check.
        BOOL bAnswer;
    };
    const Row rows[] = {
        {"calculator: an owner key pressed, its hook closes the popup",
         [](CZaraCalculator& calc, CCalculatorButton& key) { return calc.OnSendButtonCommand(&key); }, TRUE},
        {"calculator: an owner key typed, its hook closes the popup",
         [](CZaraCalculator& calc, CCalculatorButton& key) {
             MSG msg = {calc.GetSafeHwnd(), WM_CHAR, key.m_uiKey, 0};
             return calc.PreTranslateMessage(&msg);
         },
         TRUE},
        {"calculator: an owner key clicked, its hook closes the popup",
         [](CZaraCalculator& calc, CCalculatorButton& key) {
             const LPARAM lParam = MAKELPARAM(key.m_rect.CenterPoint().x, key.m_rect.CenterPoint().y);
             const HWND hwnd = calc.GetSafeHwnd();
             ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
             ::SendMessage(hwnd, WM_LBUTTONUP, 0, lParam);
             return (BOOL)!::IsWindow(hwnd);
         },
         TRUE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        edit.ownerKeys.clear();
        CZaraCalculator* pCalc = OpenCalculator();
        ASSERT_NE(nullptr, pCalc);
        pCalc->RecalcButtonLocations();
        CCalculatorButton* pKey = OwnerKey(*pCalc);
        ASSERT_NE(nullptr, pKey);
        ASSERT_EQ(CString(L"&Done"), pKey->m_strText);
        ASSERT_EQ((UINT)'d', pKey->m_uiKey);
        EXPECT_EQ(row.bAnswer, row.pfnRun(*pCalc, *pKey));
        EXPECT_EQ(std::vector<UINT>({(UINT)CZaraCalculator::CmdUserFirst}), edit.ownerKeys);
        EXPECT_EQ(nullptr, edit.GetCalculatorPopup()) << "the hook closed the popup";
        Pump();
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

}  // namespace
