// Command update of ribbon elements: the frame's update handlers reach the
// element through the ribbon's command UI.

#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonCmdUI.h"
#include "CZaraRibbonPanel.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"

#include <afxext.h>
#include <gtest/gtest.h>

namespace {

// Runs a ribbon panel's command update against a real MFC frame and checks what arrives at the
// buttons. The test sets the frame's public fields and starts a pass on the panel; OnUpdateSave
// hands those values to the command UI, which applies them to the button being updated. The
// message map covers the other cases, with one command that has only a command handler and one
// that has none.
class UpdateFrame : public CFrameWnd {
public:
    UpdateFrame()
    {
        Create(nullptr, L"update", WS_OVERLAPPEDWINDOW);
    }
    ~UpdateFrame() override
    {
        // Destroyed while the object is still an UpdateFrame, so the empty PostNcDestroy below is
        // the one called.
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    // CFrameWnd deletes itself here, which would be fatal for a frame that lives on the stack.
    void PostNcDestroy() override {}

    BOOL m_bEnable = TRUE;
    int m_nCheck = 0;
    CString m_strText = L"Save";
    int m_nUpdates = 0;

protected:
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI)
    {
        ++m_nUpdates;
        pCmdUI->Enable(m_bEnable);
        pCmdUI->SetCheck(m_nCheck);
        pCmdUI->SetText(m_strText);
    }
    // Does nothing when run; its entry in the message map is what keeps the Open button enabled.
    afx_msg void OnOpen() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UpdateFrame, CFrameWnd)
ON_UPDATE_COMMAND_UI(ID_RT_SAVE, &UpdateFrame::OnUpdateSave)
ON_COMMAND(IDS_RT_OPEN, &UpdateFrame::OnOpen)
END_MESSAGE_MAP()

TEST(RibbonCmdUI, UpdateHandlersEnableCheckAndRenameElements)
{
    UpdateFrame frame;
    ASSERT_NE(nullptr, frame.GetSafeHwnd());
    CZaraRibbonCategory category;
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"File"));
    auto* pSave = new CZaraRibbonButton(ID_RT_SAVE, L"Save");
    auto* pOpen = new CZaraRibbonButton(IDS_RT_OPEN, L"Open");
    auto* pPlain = new CZaraRibbonButton(ID_RT_PLAIN, L"Plain");
    // This id has no handler either, so an update would disable the button just like pPlain.
    auto* pSystem = new CZaraRibbonButton(0xF060, L"Close");
    pPanel->Add(pSave);
    pPanel->Add(pOpen);
    pPanel->Add(pPlain);
    pPanel->Add(pSystem);

    CZaraRibbonCmdUI cmdUI;
    frame.m_bEnable = FALSE;
    frame.m_nCheck = 1;
    frame.m_strText = L"Save Now";
    pPanel->OnUpdateCmdUI(&cmdUI, &frame, TRUE);
    EXPECT_EQ(1, frame.m_nUpdates);
    EXPECT_TRUE(pSave->IsDisabled());
    EXPECT_EQ(1, pSave->IsChecked());
    EXPECT_EQ(CString(L"Save Now"), pSave->GetText());
    EXPECT_EQ(nullptr, cmdUI.m_pUpdated);
    // Without an update handler: enabled exactly when a command handler exists.
    EXPECT_FALSE(pOpen->IsDisabled());
    EXPECT_TRUE(pPlain->IsDisabled());
    // System commands are not updated.
    EXPECT_FALSE(pSystem->IsDisabled());

    // The second pass goes the other way: it must lift the disabled state and the check.
    frame.m_bEnable = TRUE;
    frame.m_nCheck = 0;
    pPanel->OnUpdateCmdUI(&cmdUI, &frame, FALSE);
    EXPECT_FALSE(pSave->IsDisabled());
    EXPECT_EQ(0, pSave->IsChecked());

    // The radio mark comes with a check.
    cmdUI.m_pUpdated = pOpen;
    // Outside a pass the target is set by hand.
    cmdUI.SetRadio(TRUE);
    EXPECT_TRUE(pOpen->IsRadio());
    EXPECT_EQ(1, pOpen->IsChecked());
    cmdUI.m_pUpdated = nullptr;
}

}  // namespace
