// Handlers of the toolbar that call out (the owner's command, the bar's or
// the button's hook an application overrides, a question box) and whose
// callee deletes the bar: one row for each guarded entry point. The handler
// must read nothing of the deleted bar; its memory is sealed at the delete,
// so a read of it is seen. The heap stays sound.

#include "ToolbarTestSupport.h"

#include "CCustomizeButton.h"
#include "CZaraDropDownFrame.h"
#include "CZaraDropDownToolBar.h"
#include "CZaraDropDownToolbarButton.h"
#include "CZaraMenuBar.h"
#include "CZaraMenuHash.h"
#include "CZaraPopupMenu.h"
#include "CZaraTabWnd.h"
#include "CZaraTabbedToolbar.h"
#include "CZaraToolbarsWorkspaceServices.h"

#include "CZaraGlobalData.h"
#include "HeapCheck.h"
#include "MessagePump.h"
#include "RegistryScratchKey.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"
#include "ZaraToolbarCustomizeTable.h"
#include "ZaraToolbarKeyState.h"
#include "ZaraToolbarMessages.h"
#include "ZaraToolbarsResource.h"

#include <afxole.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

const UINT kCmdDelete = 40;

// The bar (or menu bar) the row's callee deletes.
CWnd* g_pToDelete = nullptr;

// The bar goes, window and object, as a callee that closes it takes it.
void DeleteTheBar();

// What deletes the bar in a row.
enum class Callee {
    OwnersCommand,
    BarsCommandHook,
    ButtonsClickUp,
    QuestionBox,
    OwnersResetNotice,
    BarsButtonUp,
    FramesLayout,
    OwnersResetMenuNotice,
    BarsSetHot,
    BarsAdjustSize,
    BarsLaterAdjustSize,
    AppearanceDialog,
    ButtonsDblClk,
    TabbedParentsLayout,
    ButtonsAltDrop,
    BarsCustomizeModeOff,
    ButtonsCancelMode,
    RelabelledLayout
};
Callee g_callee = Callee::OwnersCommand;

class CDeletingButton : public CZaraToolbarButton {
public:
    CDeletingButton() : CZaraToolbarButton(kCmdDelete, 0, L"Delete") {}
    BOOL OnClickUp() override
    {
        if (g_callee == Callee::ButtonsClickUp)
            DeleteTheBar();
        return FALSE;  // not handled: the caller goes on to the command
    }
    void OnDblClk(CWnd* /*pWnd*/) override
    {
        if (g_callee == Callee::ButtonsDblClk)
            DeleteTheBar();
    }
    // Closing the button's drop-down takes a bar with it (a popup's menu
    // bar, say).
    void OnCancelMode() override
    {
        if (g_callee == Callee::ButtonsCancelMode)
            DeleteTheBar();
        CZaraToolbarButton::OnCancelMode();
    }
};

class CDeletingBar : public CTestToolBar {
public:
    // An application's bar that goes on a release of the mouse.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONUP && g_callee == Callee::BarsButtonUp) {
            DeleteTheBar();
            return 0;
        }
        return CTestToolBar::WindowProc(message, wParam, lParam);
    }

    BOOL OnSendButtonCommand(CZaraToolbarButton*) override
    {
        if (g_callee == Callee::BarsCommandHook)
            DeleteTheBar();
        return FALSE;
    }

    // The hot index an application's bar follows, once a drag loop ran.
    void SetHot(int iHot) override
    {
        if (g_callee == Callee::BarsSetHot && m_bLoopRan) {
            DeleteTheBar();
            return;
        }
        CTestToolBar::SetHot(iHot);
    }
    // Re-fitting the window; the later row lets the first one pass.
    void AdjustSizeImmediate(BOOL bRecalcLayout) override
    {
        if (g_callee == Callee::BarsAdjustSize || g_callee == Callee::RelabelledLayout ||
            (g_callee == Callee::BarsLaterAdjustSize && m_nFits++ > 0)) {
            DeleteTheBar();
            return;
        }
        CTestToolBar::AdjustSizeImmediate(bRecalcLayout);
    }

    // Customise mode ending, as an application's bar follows it.
    void OnCustomizeMode(BOOL bSet) override
    {
        if (g_callee == Callee::BarsCustomizeModeOff && !bSet) {
            DeleteTheBar();
            return;
        }
        CTestToolBar::OnCustomizeMode(bSet);
    }

    // The drag loop is the row's: it starts or not, and ends at m_ptEnd.
    DROPEFFECT RunDragLoop(COleDataSource*, const CRect&) override
    {
        m_bLoopRan = true;
        m_DropSource.m_bDragStarted = m_bDragStarts;
        return m_bDragStarts ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    }
    CPoint GetDragEndPoint() const override { return m_ptEnd; }
    void Select(int iIndex) { m_iSelected = iIndex; }
    void SetDragIndex(int iIndex) { m_iDragIndex = iIndex; }
    void SetDragButton(CZaraToolbarButton* pButton) { m_pDragButton = pButton; }

    int m_nFits = 0;
    bool m_bLoopRan = false;
    BOOL m_bDragStarts = FALSE;
    CPoint m_ptEnd;
};

// An application's menu bar that goes when it re-fits its window.
class CDeletingMenuBar : public CZaraMenuBar {
public:
    void AdjustSizeImmediate(BOOL bRecalcLayout) override
    {
        if (g_callee == Callee::BarsAdjustSize) {
            DeleteTheBar();
            return;
        }
        CZaraMenuBar::AdjustSizeImmediate(bRecalcLayout);
    }
};

// A button dropped while the user customises with Alt held; its hook
// after the drop deletes the bar.
class CAltDropDeletingButton : public CZaraToolbarButton {
    DECLARE_SERIAL(CAltDropDeletingButton)
public:
    CAltDropDeletingButton() : CZaraToolbarButton(41, 0, L"Dropped") {}
    void OnAfterAltDrop() override
    {
        if (g_callee == Callee::ButtonsAltDrop)
            DeleteTheBar();
    }
};
IMPLEMENT_SERIAL(CAltDropDeletingButton, CZaraToolbarButton, VERSIONABLE_SCHEMA | 1)

// A tabbed bar of an application whose layout, asked for by a bar in one
// of its tabs, drops that bar.
class CDeletingTabbedBar : public CZaraTabbedToolbar {
public:
    void AdjustParentLayout() override
    {
        if (g_callee == Callee::TabbedParentsLayout && g_pToDelete != nullptr) {
            CZaraTabWnd* pTabs = GetTabWnd();
            const int iTab = pTabs->GetTabFromHwnd(g_pToDelete->GetSafeHwnd());
            if (iTab >= 0)
                pTabs->RemoveTab(iTab, FALSE);
            DeleteTheBar();
            return;
        }
        CZaraTabbedToolbar::AdjustParentLayout();
    }
};

void DeleteTheBar()
{
    if (g_pToDelete == nullptr)
        return;
    CWnd* pBar = g_pToDelete;
    g_pToDelete = nullptr;
    pBar->DestroyWindow();
    delete pBar;
}

// The bar's frame and owner: its handler of the button's command deletes
// the bar in the owner's row.
class COwnerFrame : public TestFrame {
public:
    int m_nCommands = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if ((message == ZARATOOLBAR_RESETTOOLBAR && g_callee == Callee::OwnersResetNotice) ||
            (message == ZARATOOLBAR_RESETMENU && g_callee == Callee::OwnersResetMenuNotice)) {
            DeleteTheBar();
            return 0;
        }
        return TestFrame::WindowProc(message, wParam, lParam);
    }

    // An application's layout of the frame that drops the bar.
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        if (g_callee == Callee::FramesLayout)
            DeleteTheBar();
        TestFrame::RecalcLayout(bNotify);
    }

protected:
    afx_msg void OnDelete()
    {
        ++m_nCommands;
        if (g_callee == Callee::OwnersCommand)
            DeleteTheBar();
    }
    // The update pass renames the button in the relabelling row.
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(TRUE);
        if (g_callee == Callee::RelabelledLayout)
            pCmdUI->SetText(L"Deleted");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerFrame, TestFrame)
ON_COMMAND(kCmdDelete, OnDelete)
ON_UPDATE_COMMAND_UI(kCmdDelete, OnUpdateDelete)
END_MESSAGE_MAP()

// The button appearance dialog, accepted; the bar is gone when it closes.
INT_PTR AppearanceDeletingTheBar(CZaraToolbarButton*, CZaraToolBar*, BOOL)
{
    if (g_callee == Callee::AppearanceDialog)
        DeleteTheBar();
    return IDOK;
}

// A customise menu command on the bar's only button, made image-less.
void CustomizeCommand(CZaraToolBar& bar, UINT uiCmd)
{
    ScopedValue<BOOL> customize(CZaraToolBar::m_bCustomizeMode, TRUE);
    bar.GetButton(0)->m_iImage = -1;
    static_cast<CDeletingBar&>(bar).Select(0);
    bar.SendMessage(WM_COMMAND, uiCmd);
}

// A customise-mode press on the bar's only button drags it, as the row's
// loop plays it.
void DragTheButton(CZaraToolBar& bar, BOOL bStarts, CPoint ptEnd)
{
    ScopedValue<BOOL> customize(CZaraToolBar::m_bCustomizeMode, TRUE);
    auto& deleting = static_cast<CDeletingBar&>(bar);
    deleting.m_bDragStarts = bStarts;
    deleting.m_ptEnd = ptEnd;
    const CPoint pt = bar.GetButton(0)->m_rect.CenterPoint();
    ::SendMessage(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
}

SHORT WINAPI AltDown(int vKey)
{
    return vKey == VK_MENU ? static_cast<SHORT>(0x8000) : 0;
}

// Outside customise mode, a press with Alt held on the bar's only button
// drags it out, as the row's loop plays it.
void AltDragTheButtonOut(CZaraToolBar& bar)
{
    ScopedValue<BOOL> altAllowed(CZaraToolBar::m_bAltCustomization, TRUE);
    const zara::ToolbarKeyStateFn pfnOld = zara::SetToolbarAsyncKeyStateFn(&AltDown);
    const ScopedRestore keys([pfnOld] { zara::SetToolbarAsyncKeyStateFn(pfnOld); });
    auto& deleting = static_cast<CDeletingBar&>(bar);
    deleting.m_bDragStarts = TRUE;
    deleting.m_ptEnd = CPoint(-50, -50);
    const CPoint pt = bar.GetButton(0)->m_rect.CenterPoint();
    ::SendMessage(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
}

// A button dropped on the bar in customise mode.
void DropAButton(CZaraToolBar& bar, BOOL bFromCommands)
{
    ScopedValue<BOOL> customize(CZaraToolBar::m_bCustomizeMode, TRUE);
    ASSERT_TRUE(AfxOleInit());
    // From the command list without image or caption, the appearance dialog
    // asks for them; otherwise a button with an image.
    CZaraToolbarButton dropped(41, bFromCommands ? -1 : 0);
    dropped.m_bDraggedFromCommands = bFromCommands;
    auto* pSource = new COleDataSource;
    ASSERT_TRUE(dropped.ExportToDataSource(pSource));
    {
        COleDataObject data;
        data.Attach(pSource->GetDataObject(), FALSE);
        static_cast<CDeletingBar&>(bar).SetDragIndex(0);
        bar.OnDrop(&data, DROPEFFECT_COPY, CPoint(1, 1));
    }
    pSource->InternalRelease();
}

// The row's bar gets two buttons before its own, "First" and "Second", and
// the hot one is its own (index 2); from then on the bar's hot index hook
// deletes it. With bSeparator a separator stands in place of "Second".
void HotOnTheLastOfThree(CZaraToolBar& bar, bool bSeparator)
{
    const Callee callee = g_callee;
    g_callee = Callee::OwnersCommand;
    auto& deleting = static_cast<CDeletingBar&>(bar);
    bar.InsertButton(new CZaraToolbarButton(42, 1, L"First"), 0);
    if (bSeparator)
        ASSERT_EQ(1, bar.InsertSeparator(1));
    else
        bar.InsertButton(new CZaraToolbarButton(43, 1, L"Second"), 1);
    deleting.LayOut(300, bar.GetRowHeight());
    deleting.HoverButton(2);
    deleting.m_bLoopRan = true;  // the hook deletes from now on
    g_callee = callee;
}

// A customise menu command on the selected button.
void CustomizeCommandOn(CZaraToolBar& bar, int iSelected, UINT uiCmd)
{
    ScopedValue<BOOL> customize(CZaraToolBar::m_bCustomizeMode, TRUE);
    static_cast<CDeletingBar&>(bar).Select(iSelected);
    bar.SendMessage(WM_COMMAND, uiCmd);
}

// The mouse hook told of a move over the bar's hot-to-be button, then of one
// elsewhere; the bar's frame shown on top so that the point finds the bar.
void HookMovesOverTheBar(CZaraToolBar& bar)
{
    CFrameWnd* pFrame = bar.GetParentFrame();
    pFrame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    const ScopedRestore hide([pFrame] {
        pFrame->SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        CZaraToolBar::InstallMouseHook(FALSE);
    });
    ASSERT_TRUE(CZaraToolBar::InstallMouseHook(TRUE));
    static_cast<CDeletingBar&>(bar).m_bLoopRan = true;  // the hook deletes from now on
    MOUSEHOOKSTRUCT mhs = {};
    mhs.pt = bar.GetButton(0)->m_rect.CenterPoint();
    bar.ClientToScreen(&mhs.pt);
    ASSERT_EQ(bar.GetSafeHwnd(), ::WindowFromPoint(mhs.pt));
    EXPECT_EQ(0, CZaraToolBar::MouseHookProc(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&mhs)));
    EXPECT_EQ(nullptr, CZaraToolBar::m_pLastHookedToolbar) << "a bar that went is not kept";
    mhs.pt = CPoint(-5000, -5000);
    EXPECT_EQ(0, CZaraToolBar::MouseHookProc(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&mhs)));
}

int QuestionBoxDeletingTheBar(HWND, LPCTSTR, LPCTSTR, UINT)
{
    DeleteTheBar();
    return IDOK;  // "reset" asked for a bar that is gone
}

// The row's bar gives way to a menu bar in the same frame, on which the row
// runs its entry point with the row's callee.
void RunOnMenuBar(CZaraToolBar& bar, void (*pfnRun)(CZaraMenuBar& menuBar))
{
    CFrameWnd* pFrame = bar.GetParentFrame();
    const Callee callee = g_callee;
    g_callee = Callee::OwnersCommand;
    DeleteTheBar();
    auto* pMenuBar = new Sealed<CDeletingMenuBar>;
    ASSERT_TRUE(pMenuBar->Create(pFrame));
    CMenu menu;
    menu.CreateMenu();
    menu.AppendMenu(MF_STRING, kCmdDelete, L"&Delete");
    pMenuBar->CreateFromMenu(menu.GetSafeHmenu(), TRUE, TRUE);
    g_pToDelete = pMenuBar;
    g_callee = callee;
    pfnRun(*pMenuBar);
    g_menuHash.RemoveMenu(menu.GetSafeHmenu());
    menu.DestroyMenu();
}

// The row's bar gives way to a tabbed bar in the same frame.
void RunOnTabbedBar(CZaraToolBar& bar, void (*pfnRun)(CZaraTabbedToolbar& tabbed))
{
    CFrameWnd* pFrame = bar.GetParentFrame();
    const Callee callee = g_callee;
    g_callee = Callee::OwnersCommand;
    DeleteTheBar();
    auto* pTabbed = new Sealed<CZaraTabbedToolbar>;
    ASSERT_TRUE(pTabbed->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE820, 0));
    ASSERT_NE(nullptr, pTabbed->GetTabWnd());
    g_pToDelete = pTabbed;
    g_callee = callee;
    pfnRun(*pTabbed);
}

// The row's bar becomes a tab of an application's tabbed bar in the same
// frame, and the row runs its entry point on it there.
void RunInTabbedParent(CZaraToolBar& bar, void (*pfnRun)(CZaraToolBar& bar))
{
    const Callee callee = g_callee;
    g_callee = Callee::OwnersCommand;
    CDeletingTabbedBar tabbed;
    ASSERT_TRUE(tabbed.Create(bar.GetParentFrame(), WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE821, 0));
    ASSERT_TRUE(tabbed.AddTab(&bar));
    static_cast<CDeletingBar&>(bar).LayOut(300, bar.GetRowHeight());
    g_callee = callee;
    pfnRun(bar);
    g_callee = Callee::OwnersCommand;
    tabbed.DestroyWindow();
}

// A button of the class that deletes the bar after an Alt drop, dropped on
// the bar while the user customises with Alt held.
void AltDropAButton(CZaraToolBar& bar)
{
    ScopedValue<BOOL> customize(CZaraToolBar::m_bCustomizeMode, TRUE);
    ScopedValue<BOOL> alt(CZaraToolBar::m_bAltCustomizing, TRUE);
    ASSERT_TRUE(AfxOleInit());
    CAltDropDeletingButton dropped;
    auto* pSource = new COleDataSource;
    ASSERT_TRUE(dropped.ExportToDataSource(pSource));
    {
        COleDataObject data;
        data.Attach(pSource->GetDataObject(), FALSE);
        static_cast<CDeletingBar&>(bar).SetDragIndex(0);
        bar.OnDrop(&data, DROPEFFECT_COPY, CPoint(1, 1));
    }
    pSource->InternalRelease();
}

// The bar's saved state under a scratch key: a "Buttons" image of the
// control bar's part, then what fnWrite puts after it.
class SavedImage {
public:
    template <class FnWrite>
    explicit SavedImage(FnWrite fnWrite)
    {
        CZaraToolBar locked;
        locked.m_bLocked = TRUE;
        const std::vector<BYTE> base = Store(locked);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.Write(base.data(), static_cast<UINT>(base.size()));
            fnWrite(ar);
            ar.Close();
        }
        m_key.SetRaw(L"Buttons", REG_BINARY, Bytes(file), L"DIZToolBar-59392");
    }
    // A value too short even for the control bar's part.
    explicit SavedImage(std::vector<BYTE> bytes) { m_key.SetRaw(L"Buttons", REG_BINARY, bytes, L"DIZToolBar-59392"); }
    CString Profile() const { return m_key.Path() + L"\\"; }

private:
    RegistryScratchKey m_key;
};

class ToolbarsCallOutGuardMoreTest : public ToolbarTest {};

TEST_F(ToolbarsCallOutGuardMoreTest, AHandlerWhoseCalleeDeletesTheBarReadsNothingOfIt)
{
    ScopedValue<CZaraToolBar::PFN_LIBRARYMESSAGEBOX> box(CZaraToolBar::s_pfnLibraryMessageBox,
                                                         &QuestionBoxDeletingTheBar);
    ScopedValue<BOOL> libraryDialogs(g_globalData.m_bLookInLibraryDialogs, TRUE);
    struct Row {
        const char* name;
        Callee callee;
        // Runs the entry point on the bar's only button.
        void (*pfnRun)(CZaraToolBar& bar);
        int nCommands;  // commands the owner hears
    };
    auto Click = [](CZaraToolBar& bar) {
        const CPoint pt = bar.GetButton(0)->m_rect.CenterPoint();
        const HWND hwnd = bar.GetSafeHwnd();
        ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        ::SendMessage(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    };
    const Row rows[] = {
        {"click: the owner's command deletes the bar", Callee::OwnersCommand, Click, 1},
        {"click: the bar's command hook deletes it", Callee::BarsCommandHook, Click, 0},
        {"click: the button's up-click hook deletes the bar", Callee::ButtonsClickUp, Click, 0},
        {"default action: the button's up-click hook deletes the bar", Callee::ButtonsClickUp,
         [](CZaraToolBar& bar) {
             VARIANT child;
             child.vt = VT_I4;
             child.lVal = 1;
             EXPECT_EQ(S_OK, bar.accDoDefaultAction(child));
         },
         0},
        {"reset: the bar is deleted while the question shows", Callee::QuestionBox,
         [](CZaraToolBar& bar) {
             MSG msg = {bar.GetSafeHwnd(), ZARATOOLBAR_RESETRPROMPT, 0, 0};
             EXPECT_TRUE(bar.PreTranslateMessage(&msg));
         },
         0},
        {"reset: the owner's reset notice deletes the bar", Callee::OwnersResetNotice,
         [](CZaraToolBar& bar) {
             g_callee = Callee::OwnersCommand;  // loading sends the notice too
             ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE));
             g_callee = Callee::OwnersResetNotice;
             EXPECT_FALSE(bar.ResetToolbar()) << "the bar is gone";
         },
         0},
        {"reset: the frame's layout deletes the bar", Callee::FramesLayout,
         [](CZaraToolBar& bar) {
             g_callee = Callee::OwnersCommand;
             ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE));
             g_callee = Callee::FramesLayout;
             EXPECT_FALSE(bar.ResetToolbar()) << "the bar is gone";
         },
         0},
        {"customize button shown: the frame's layout deletes the bar", Callee::FramesLayout,
         [](CZaraToolBar& bar) { bar.EnableCustomizeButton(TRUE, 900, L"Customize...", FALSE); }, 0},
        {"menu bar rebuilt: the frame's layout deletes it", Callee::FramesLayout,
         [](CZaraToolBar& bar) { RunOnMenuBar(bar, [](CZaraMenuBar& menuBar) { menuBar.RebuildItems(FALSE); }); }, 0},
        {"menu bar reset: the bar's size hook deletes it", Callee::BarsAdjustSize,
         [](CZaraToolBar& bar) {
             RunOnMenuBar(bar, [](CZaraMenuBar& menuBar) { EXPECT_FALSE(menuBar.ResetToolbar()) << "it is gone"; });
         },
         0},
        {"menu bar maximise mode restored: the frame's layout deletes it", Callee::FramesLayout,
         [](CZaraToolBar& bar) {
             RunOnMenuBar(bar, [](CZaraMenuBar& menuBar) { menuBar.RestoreMaximizeMode(TRUE); });
         },
         0},
        {"menu bar state saved: the frame's layout deletes it", Callee::FramesLayout,
         [](CZaraToolBar& bar) {
             RunOnMenuBar(bar, [](CZaraMenuBar& menuBar) {
                 RegistryScratchKey key;
                 EXPECT_FALSE(menuBar.SaveState(key.Path() + L"\\")) << "it is gone";
             });
         },
         0},
        {"menu bar state loaded: the frame's layout deletes it", Callee::FramesLayout,
         [](CZaraToolBar& bar) {
             RunOnMenuBar(bar, [](CZaraMenuBar& menuBar) {
                 RegistryScratchKey key;
                 EXPECT_FALSE(menuBar.LoadState(key.Path() + L"\\")) << "it is gone";
             });
         },
         0},
        {"menu bar state loaded: the owner's reset-menu notice deletes it", Callee::OwnersResetMenuNotice,
         [](CZaraToolBar& bar) {
             RunOnMenuBar(bar, [](CZaraMenuBar& menuBar) {
                 RegistryScratchKey key;
                 EXPECT_FALSE(menuBar.LoadState(key.Path() + L"\\")) << "it is gone";
             });
         },
         0},
        {"state loaded, damaged button list: the frame's layout deletes the bar being reset", Callee::FramesLayout,
         [](CZaraToolBar& bar) {
             g_callee = Callee::OwnersCommand;
             ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE));
             const SavedImage image([](CArchive& ar) {
                 ar.WriteCount(1);
                 ar.WriteObject(nullptr);
             });
             g_callee = Callee::FramesLayout;
             EXPECT_FALSE(bar.LoadState(image.Profile())) << "the bar is gone";
         },
         0},
        {"state loaded, damaged control bar part: the frame's layout deletes the bar being reset",
         Callee::FramesLayout,
         [](CZaraToolBar& bar) {
             g_callee = Callee::OwnersCommand;
             ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE));
             const SavedImage image(std::vector<BYTE>{1, 0});
             g_callee = Callee::FramesLayout;
             EXPECT_FALSE(bar.LoadState(image.Profile())) << "the bar is gone";
         },
         0},
        {"workspace load, damaged button list: the frame's layout deletes the bar being reset",
         Callee::FramesLayout,
         [](CZaraToolBar& bar) {
             g_callee = Callee::OwnersCommand;
             ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE));
             const SavedImage image([](CArchive& ar) {
                 ar.WriteCount(1);
                 ar.WriteObject(nullptr);
             });
             g_callee = Callee::FramesLayout;
             CZaraToolbarsWorkspaceServices services;
             EXPECT_FALSE(services.LoadToolbarStates(image.Profile(), bar.GetParentFrame()));
         },
         0},
        {"workspace images reset: the frame's layout deletes the menu bar", Callee::FramesLayout,
         [](CZaraToolBar& bar) {
             RunOnMenuBar(bar, [](CZaraMenuBar&) {
                 CZaraToolbarsWorkspaceServices services;
                 services.ResetToolbarImages();
             });
         },
         0},
        {"customise mode on: the frame's layout deletes the bar", Callee::FramesLayout,
         [](CZaraToolBar& bar) {
             const ScopedRestore off([] {
                 g_callee = Callee::OwnersCommand;
                 CZaraToolBar::SetCustomizeMode(FALSE);
             });
             // A locked bar is not laid out again by the mode: the frame's
             // layout after the bars' takes it.
             bar.m_bLocked = TRUE;
             bar.ShowWindow(SW_SHOWNOACTIVATE);
             // The frame of the first visible bar is the one laid out: this
             // bar comes first, whatever bars other tests left.
             CObList& all = CZaraToolBar::GetAllToolbars();
             all.RemoveAt(all.Find(&bar));
             all.AddHead(&bar);
             EXPECT_TRUE(CZaraToolBar::SetCustomizeMode(TRUE));
         },
         0},
        {"large icons: the frame's layout for the bar before deletes the next bar", Callee::FramesLayout,
         [](CZaraToolBar& bar) {
             const BOOL bLarge = CZaraToolBar::m_bLargeIcons;
             const ScopedRestore small([bLarge] {
                 g_callee = Callee::OwnersCommand;
                 CZaraToolBar::SetLargeIcons(bLarge);
             });
             // A bar laid out first, in the same frame: its frame's layout
             // deletes the row's bar, which comes next in the walk. A tab
             // page fits its frame again whenever it is laid out.
             CZaraTabbedToolbar tabbed;
             CTestToolBar before;
             const Callee callee = g_callee;
             g_callee = Callee::OwnersCommand;
             ASSERT_TRUE(tabbed.Create(bar.GetParentFrame(), WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE822, 0));
             ASSERT_TRUE(before.CreateIn(bar.GetParentFrame()));
             ASSERT_TRUE(tabbed.AddTab(&before));
             g_callee = callee;
             CObList& all = CZaraToolBar::GetAllToolbars();
             all.RemoveAt(all.Find(&bar));
             all.AddHead(&bar);
             all.RemoveAt(all.Find(&before));
             all.AddHead(&before);
             CZaraToolBar::SetLargeIcons(!bLarge);
             g_callee = Callee::OwnersCommand;
             tabbed.DestroyWindow();
             before.DestroyWindow();
         },
         0},
        {"tabbed bar laid out: the frame's layout deletes it", Callee::FramesLayout,
         [](CZaraToolBar& bar) {
             RunOnTabbedBar(bar, [](CZaraTabbedToolbar& tabbed) { tabbed.AdjustParentLayout(); });
         },
         0},
        {"drop-down bar closed: the release it sends to the opener's bar deletes that bar", Callee::BarsButtonUp,
         [](CZaraToolBar& bar) {
             CZaraDropDownToolBar dropBar;
             ASSERT_TRUE(dropBar.CreateEx(bar.GetParentFrame(), TBSTYLE_FLAT, WS_CHILD | CBRS_ALIGN_TOP,
                                          CRect(1, 1, 1, 1), 0xE810));
             ASSERT_TRUE(dropBar.LoadToolBar(IDR_TB_FIXTURE));
             auto* pButton = new Sealed<CZaraDropDownToolbarButton>(L"Moves", &dropBar);
             bar.InsertButton(pButton);
             static_cast<CDeletingBar&>(bar).LayOut(300, bar.GetRowHeight());
             // A press held long enough drops the bar down.
             const Callee callee = g_callee;
             g_callee = Callee::OwnersCommand;
             pButton->OnClick(&bar, FALSE);
             pButton->OnClick(&bar, FALSE);
             CZaraDropDownFrame* pFrame = pButton->GetDropDownFrame();
             g_callee = callee;
             ASSERT_NE(nullptr, pFrame);
             pFrame->DestroyWindow();
             dropBar.DestroyWindow();
         },
         0},
        {"chevron menu: the bar's command hook for a hidden button deletes the bar", Callee::BarsCommandHook,
         [](CZaraToolBar& bar) {
             bar.EnableCustomizeButton(TRUE, 900, L"Customize...", FALSE);
             auto* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, bar.GetCustomizeButton());
             ASSERT_NE(nullptr, pChevron);
             pChevron->GetInvisibleButtons().AddTail(bar.GetButton(0));
             std::unique_ptr<CZaraPopupMenu> pPopup(pChevron->CreatePopupMenu());
             ASSERT_NE(nullptr, pPopup);
             EXPECT_TRUE(pChevron->InvokeCommand(pPopup->GetMenuBar(), pPopup->GetMenuItem(0)));
         },
         0},
        {"drag not begun: the bar's hot index hook deletes it", Callee::BarsSetHot,
         [](CZaraToolBar& bar) { DragTheButton(bar, FALSE, CPoint(0, 0)); }, 0},
        {"drag out: the bar's size hook deletes it", Callee::BarsAdjustSize,
         [](CZaraToolBar& bar) { DragTheButton(bar, TRUE, CPoint(-50, -50)); }, 0},
        {"drag out, laid out again: the bar's size hook deletes it", Callee::BarsLaterAdjustSize,
         [](CZaraToolBar& bar) { DragTheButton(bar, TRUE, CPoint(-50, -50)); }, 0},
        {"customise, image: the appearance dialog deletes the bar", Callee::AppearanceDialog,
         [](CZaraToolBar& bar) { CustomizeCommand(bar, ID_ZARA_CUSTOMIZE_IMAGE); }, 0},
        {"customise, image and text: the appearance dialog deletes the bar", Callee::AppearanceDialog,
         [](CZaraToolBar& bar) { CustomizeCommand(bar, ID_ZARA_CUSTOMIZE_IMAGE_AND_TEXT); }, 0},
        {"customise, image: the bar's size hook deletes it", Callee::BarsAdjustSize,
         [](CZaraToolBar& bar) { CustomizeCommand(bar, ID_ZARA_CUSTOMIZE_IMAGE); }, 0},
        {"customise, text: the bar's size hook deletes it", Callee::BarsAdjustSize,
         [](CZaraToolBar& bar) { CustomizeCommand(bar, ID_ZARA_CUSTOMIZE_TEXT); }, 0},
        {"a button removed: the bar's hot index hook deletes it", Callee::BarsSetHot,
         [](CZaraToolBar& bar) {
             const Callee callee = g_callee;
             g_callee = Callee::OwnersCommand;
             auto& deleting = static_cast<CDeletingBar&>(bar);
             bar.InsertButton(new CZaraToolbarButton(42, 1, L"First"), 0);
             deleting.LayOut(300, bar.GetRowHeight());
             deleting.HoverButton(1);
             deleting.m_bLoopRan = true;  // the hook deletes from now on
             g_callee = callee;
             EXPECT_TRUE(bar.RemoveButton(0));
         },
         0},
        {"customise, new menu: the appearance dialog deletes the bar", Callee::AppearanceDialog,
         [](CZaraToolBar& bar) { CustomizeCommand(bar, ID_ZARA_CUSTOMIZE_NEW_MENU); }, 0},
        {"customise, new menu: the bar's size hook deletes it", Callee::BarsAdjustSize,
         [](CZaraToolBar& bar) { CustomizeCommand(bar, ID_ZARA_CUSTOMIZE_NEW_MENU); }, 0},
        {"drop from the command list: the appearance dialog deletes the bar", Callee::AppearanceDialog,
         [](CZaraToolBar& bar) { DropAButton(bar, TRUE); }, 0},
        {"drop: the bar's size hook deletes it", Callee::BarsAdjustSize,
         [](CZaraToolBar& bar) { DropAButton(bar, FALSE); }, 0},
        {"drag out of a tab: the tabbed parent's layout deletes the bar", Callee::TabbedParentsLayout,
         [](CZaraToolBar& bar) {
             RunInTabbedParent(bar, [](CZaraToolBar& inTab) { DragTheButton(inTab, TRUE, CPoint(-50, -50)); });
         },
         0},
        {"drop on a tab: the tabbed parent's layout deletes the bar", Callee::TabbedParentsLayout,
         [](CZaraToolBar& bar) { RunInTabbedParent(bar, [](CZaraToolBar& inTab) { DropAButton(inTab, FALSE); }); },
         0},
        {"drag out with Alt held: the bar's hook as customising ends deletes it", Callee::BarsCustomizeModeOff,
         [](CZaraToolBar& bar) { AltDragTheButtonOut(bar); }, 0},
        {"drop with Alt held: the dropped button's hook deletes the bar", Callee::ButtonsAltDrop,
         [](CZaraToolBar& bar) { AltDropAButton(bar); }, 0},
        {"double click: the button's double-click hook deletes the bar", Callee::ButtonsDblClk,
         [](CZaraToolBar& bar) {
             const CPoint pt = bar.GetButton(0)->m_rect.CenterPoint();
             ::SendMessage(bar.GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
         },
         0},
        {"mouse hook: the move's hot index hook deletes the bar under the mouse", Callee::BarsSetHot,
         HookMovesOverTheBar, 0},
        {"mouse hook removed: a bar's cancel closes the bar after it", Callee::ButtonsCancelMode,
         [](CZaraToolBar& bar) {
             // A bar before the row's in the walk, whose button's drop-down
             // takes the row's bar as it closes.
             const Callee callee = g_callee;
             g_callee = Callee::OwnersCommand;
             CTestToolBar before;
             ASSERT_TRUE(before.CreateIn(bar.GetParentFrame()));
             before.InsertButton(new CDeletingButton);
             CObList& all = CZaraToolBar::GetAllToolbars();
             all.RemoveAt(all.Find(&bar));
             all.AddHead(&bar);
             all.RemoveAt(all.Find(&before));
             all.AddHead(&before);
             ASSERT_TRUE(CZaraToolBar::InstallMouseHook(TRUE));
             g_callee = callee;
             EXPECT_TRUE(CZaraToolBar::InstallMouseHook(FALSE));
             g_callee = Callee::OwnersCommand;
             before.DestroyWindow();
         },
         0},
        {"update pass: the size hook of a relabelled button's layout deletes the bar", Callee::RelabelledLayout,
         [](CZaraToolBar& bar) { bar.OnUpdateCmdUI(bar.GetParentFrame(), FALSE); }, 0},
        {"customise, delete: the hot index hook of the removal deletes the bar", Callee::BarsSetHot,
         [](CZaraToolBar& bar) {
             HotOnTheLastOfThree(bar, false);
             CustomizeCommandOn(bar, 0, ID_ZARA_CUSTOMIZE_DELETE);
         },
         0},
        {"customise, start group undone: the hot index hook of the removal deletes the bar", Callee::BarsSetHot,
         [](CZaraToolBar& bar) {
             HotOnTheLastOfThree(bar, true);
             CustomizeCommandOn(bar, 2, ID_ZARA_CUSTOMIZE_START_GROUP);
         },
         0},
        {"drop moving a button: the hot index hook of the removal deletes the bar", Callee::BarsSetHot,
         [](CZaraToolBar& bar) {
             HotOnTheLastOfThree(bar, false);
             ScopedValue<BOOL> customize(CZaraToolBar::m_bCustomizeMode, TRUE);
             ASSERT_TRUE(AfxOleInit());
             auto& deleting = static_cast<CDeletingBar&>(bar);
             CZaraToolbarButton* pDragged = bar.GetButton(0);
             auto* pSource = new COleDataSource;
             ASSERT_TRUE(pDragged->ExportToDataSource(pSource));
             {
                 COleDataObject data;
                 data.Attach(pSource->GetDataObject(), FALSE);
                 deleting.SetDragButton(pDragged);
                 deleting.SetDragIndex(3);
                 EXPECT_FALSE(bar.OnDrop(&data, DROPEFFECT_MOVE, CPoint(-10, -10))) << "the bar is gone";
             }
             pSource->InternalRelease();
         },
         0},
    };
    const zara::ToolbarCustomizeTable savedCustomize = zara::GetToolbarCustomizeTable();
    ScopedRestore customizeTable([savedCustomize] { zara::SetToolbarCustomizeTable(savedCustomize); });
    zara::ToolbarCustomizeTable customize = savedCustomize;
    customize.pfnButtonAppearance = &AppearanceDeletingTheBar;
    zara::SetToolbarCustomizeTable(customize);
    COwnerFrame frame;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SealedScope sealed;
        g_callee = Callee::OwnersCommand;  // no deleting while the bar is set up
        frame.m_nCommands = 0;
        auto* pBar = new Sealed<CDeletingBar>;
        g_pToDelete = pBar;
        ASSERT_TRUE(pBar->CreateIn(&frame));
        pBar->InsertButton(new Sealed<CDeletingButton>);
        pBar->LayOut(300, pBar->GetRowHeight());
        g_callee = row.callee;
        row.pfnRun(*pBar);
        EXPECT_EQ(nullptr, g_pToDelete) << "the callee deleted the bar";
        EXPECT_EQ(row.nCommands, frame.m_nCommands);
        test_pump::Pump();
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the deleted bar was read";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        DeleteTheBar();  // a row that failed to delete it
    }
}

}  // namespace
