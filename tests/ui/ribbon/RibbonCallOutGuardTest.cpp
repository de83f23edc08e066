// Ribbon code that hands control to code it does not own (an element's
// handler, a command sent to the frame, a notice, the bar's virtual) and
// whose callee closes the popup or the frame: the popup, the panel or the
// bar goes, and nothing of them may be read once the call returns. The
// popups, elements and frames here live in memory that faults once freed,
// so that a late read shows at once.

#include "CZaraDialog.h"
#include "CZaraRecentFileButton.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraRibbonBackstageViewPanel.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonButtonsGroup.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonColorButton.h"
#include "CZaraRibbonEdit.h"
#include "CZaraRibbonEditCtrl.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonMainPanel.h"
#include "CZaraRibbonRecentFilesList.h"
#include "CZaraRibbonSearchBox.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPaletteButton.h"
#include "CZaraRibbonPaletteIcon.h"
#include "CZaraRibbonQuickAccessToolbar.h"
#include "CZaraRibbonSlider.h"
#include "CZaraRibbonSpinButtonCtrl.h"
#include "CZaraRibbonUndoButton.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "HeapCheck.h"
#include "RibbonTestSupport.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"
#include "UiRibbonTestIds.h"
#include "ZaraRibbonMessages.h"

#include <afxext.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ribbon_call_out_guard_test {

// Blocks that become unreadable once deleted; released after each row.
void ReleaseFreed()
{
    test_sealed::ReleaseSealed();
}

// A freed read met inside a window's handler is caught there and shown as
// a message; every fault is counted as it happens, caught or not.
LONG s_nFaults = 0;

LONG CALLBACK CountFault(EXCEPTION_POINTERS* pInfo)
{
    if (pInfo->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
        ++s_nFaults;
    return EXCEPTION_CONTINUE_SEARCH;
}

#define GUARDED_NEW_DELETE                                                  \
    static void* operator new(size_t nSize) { return test_sealed::Allocate(nSize); } \
    static void operator delete(void* p) { test_sealed::Seal(p); }

class CGuardedSlider : public CZaraRibbonSlider {
    DECLARE_DYNCREATE(CGuardedSlider)
public:
    using CZaraRibbonSlider::CZaraRibbonSlider;
    CGuardedSlider() = default;
    GUARDED_NEW_DELETE
};
IMPLEMENT_DYNCREATE(CGuardedSlider, CZaraRibbonSlider)

class CGuardedUndo : public CZaraRibbonUndoButton {
    DECLARE_DYNCREATE(CGuardedUndo)
public:
    using CZaraRibbonUndoButton::CZaraRibbonUndoButton;
    CGuardedUndo() = default;
    GUARDED_NEW_DELETE
};
IMPLEMENT_DYNCREATE(CGuardedUndo, CZaraRibbonUndoButton)

class CGuardedEditCtrl : public CZaraRibbonEditCtrl {
public:
    using CZaraRibbonEditCtrl::CZaraRibbonEditCtrl;
    GUARDED_NEW_DELETE
};

// An edit box whose box window lives in sealed memory too.
class CGuardedEdit : public CZaraRibbonEdit {
public:
    using CZaraRibbonEdit::CZaraRibbonEdit;
    GUARDED_NEW_DELETE

protected:
    CZaraRibbonEditCtrl* CreateEdit(CWnd* pWndParent, DWORD dwEditStyle) override
    {
        if (!AfxInitRichEdit2())
            return nullptr;
        auto* pWndEdit = new CGuardedEditCtrl(*this);
        if (!pWndEdit->Create(dwEditStyle, CRect(0, 0, 0, 0), pWndParent, GetID())) {
            delete pWndEdit;
            return nullptr;
        }
        if (HasSpinButtons())
            CreateSpinButton(pWndEdit, pWndParent);
        return pWndEdit;
    }
};

class CGuardedButton : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CGuardedButton)
public:
    using CZaraRibbonButton::CZaraRibbonButton;
    CGuardedButton() = default;
    GUARDED_NEW_DELETE
};
IMPLEMENT_DYNCREATE(CGuardedButton, CZaraRibbonButton)

// An element whose press sends its command, and one that repeats while
// held and sends its command at each step, the last step answering that
// it repeats no more (the end of its range).
class CPressCommandElement : public TestElement {
    DECLARE_DYNCREATE(CPressCommandElement)
public:
    using TestElement::TestElement;
    CPressCommandElement() = default;
    void OnLButtonDown(CPoint) override { NotifyCommand(); }
    BOOL IsAutoRepeatMode(int& nDelay) const override
    {
        nDelay = 100;
        return TRUE;
    }
    BOOL OnAutoRepeat() override
    {
        NotifyCommand();
        return FALSE;
    }
    GUARDED_NEW_DELETE
};
IMPLEMENT_DYNCREATE(CPressCommandElement, TestElement)

// A ribbon popup that faults once it is gone (it deletes itself).
class CGuardedMenu : public CZaraRibbonPanelMenu {
public:
    using CZaraRibbonPanelMenu::CZaraRibbonPanelMenu;
    GUARDED_NEW_DELETE
};

// A frame that closes the given popup when one message comes, or when its
// update handler of one command runs (leaving the command's state alone).
class ClosingFrame : public RibbonHostFrame {
public:
    HWND m_hwndToClose = nullptr;
    UINT m_nCloseOn = WM_COMMAND;
    UINT m_nCloseOnUpdateOf = 0;
    // The commands whose update handler ran, in order.
    std::vector<UINT> m_updated;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == CN_UPDATE_COMMAND_UI && pHandlerInfo == nullptr) {
            m_updated.push_back(nID);
            if (nID == m_nCloseOnUpdateOf && ::IsWindow(m_hwndToClose)) {
                ::SendMessage(m_hwndToClose, WM_CLOSE, 0, 0);
                return TRUE;
            }
        }
        return RibbonHostFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == m_nCloseOn && ::IsWindow(m_hwndToClose))
            ::SendMessage(m_hwndToClose, WM_CLOSE, 0, 0);
        return RibbonHostFrame::WindowProc(message, wParam, lParam);
    }
};

// A frame whose handler of one message empties a panel: the element that
// sent it is deleted under the bar's hands. Told of a gallery's highlight,
// it empties the panel only when the highlight goes.
class EmptyingFrame : public RibbonHostFrame {
public:
    CZaraRibbonPanel* m_pPanelToEmpty = nullptr;
    UINT m_nEmptyOn = WM_COMMAND;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const bool bHighlightComes = message == ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM && (int)wParam != -1;
        if (message == m_nEmptyOn && !bHighlightComes && m_pPanelToEmpty != nullptr) {
            m_pPanelToEmpty->RemoveAll();
            m_pPanelToEmpty = nullptr;
        }
        return RibbonHostFrame::WindowProc(message, wParam, lParam);
    }
};

// A bar whose customise menu closes the frame, and answers that it showed
// no menu.
class ClosingQatBar : public CZaraRibbonBar {
public:
    // Rebuilds the quick access toolbar instead of closing the frame.
    BOOL m_bRebuildQatOnMenu = FALSE;
    BOOL OnShowRibbonQATMenu(CWnd*, int, int, CZaraBaseRibbonElement*) override
    {
        if (m_bRebuildQatOnMenu)
            GetQuickAccessToolbar().RemoveAll();
        else
            ::DestroyWindow(::GetParent(GetSafeHwnd()));
        return FALSE;
    }
    // Where the bar draws the frame's caption, as under a look that does.
    void SetCaptionRect(const CRect& rect) { m_rectCaption = rect; }
};

// A main frame that deletes itself when its window ends, and the bar with
// it; it may also close itself when told that a ribbon menu opens.
class SelfDeletingFrame : public CFrameWnd {
public:
    SelfDeletingFrame() : m_category(&m_wndBar, L"Application")
    {
        CreateEx(0, AfxRegisterWndClass(0), L"closing host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 200), nullptr, 0);
        m_wndBar.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 120), this, 0xE800, 0);
    }
    // The application menu: its button and category are the frame's, as an
    // application keeps them; the bar goes first.
    CZaraRibbonMainButton m_mainButton;
    CZaraRibbonCategory m_category;
    ClosingQatBar m_wndBar;
    BOOL m_bCloseOnMenuNotice = FALSE;
    // Closes itself when told that no gallery item is highlighted any more.
    BOOL m_bCloseOnUnhighlight = FALSE;
    GUARDED_NEW_DELETE

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_bCloseOnMenuNotice && message == ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU) {
            DestroyWindow();
            return 0;
        }
        if (m_bCloseOnUnhighlight && message == ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM && (int)wParam == -1) {
            DestroyWindow();
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override { delete this; }
};

LPARAM At(CPoint point)
{
    return MAKELPARAM(point.x, point.y);
}

// A popup of the given elements on the frame's bar, or of a copy of a panel.
CGuardedMenu* OpenPopup(ClosingFrame& frame, CZaraBaseRibbonElement* pElement, CZaraRibbonPanel* pPanel = nullptr)
{
    // A copy in the popup sends its command through its original.
    if (pElement != nullptr)
        pElement->SetParentRibbonBar(&frame.m_wndBar);
    CGuardedMenu* pMenu = nullptr;
    if (pPanel != nullptr) {
        for (int i = 0; i < pPanel->GetCount(); ++i)
            pPanel->GetElement(i)->SetParentRibbonBar(&frame.m_wndBar);
        pMenu = new CGuardedMenu(pPanel);
    } else {
        CZaraRibbonPanelMenuBar::ElementArray elements;
        elements.Add(pElement);
        pMenu = new CGuardedMenu(&frame.m_wndBar, elements);
    }
    if (!pMenu->Create(&frame, 20, 200, nullptr, FALSE, TRUE))
        return nullptr;
    frame.m_hwndToClose = pMenu->GetSafeHwnd();
    return pMenu;
}

// Presses the thumb and drags it further along: the drag sends the command.
void DragThumb(HWND hwnd, const CZaraRibbonSlider& slider)
{
    const CPoint ptThumb = slider.GetThumbRect().CenterPoint();
    const CPoint ptFurther(slider.GetRect().right - 2, ptThumb.y);
    ASSERT_FALSE(slider.GetThumbRect().IsRectEmpty());
    ASSERT_GT(ptFurther.x, slider.GetThumbRect().right);
    ::SendMessage(hwnd, WM_MOUSEMOVE, 0, At(ptThumb));
    ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(ptThumb));
    ASSERT_TRUE(::IsWindow(hwnd));
    ::SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, At(ptFurther));
}

// What a row leaves to check: the windows that must be gone (none when
// only an element went).
struct Outcome {
    std::vector<HWND> gone;
};

using Row = std::function<void(Outcome&)>;

void SliderDraggedInAPanelPopup(Outcome& out)
{
    ClosingFrame frame;
    CZaraRibbonBar& bar = frame.m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"View"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Zoom"));
    pPanel->Add(new CGuardedSlider(ID_RT_OPEN));
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    CGuardedMenu* pMenu = OpenPopup(frame, nullptr, pPanel);
    ASSERT_NE(nullptr, pMenu);
    out.gone.push_back(pMenu->GetSafeHwnd());
    CZaraRibbonPanel* pShown = pMenu->GetRibbonBar().GetPanel();
    ASSERT_TRUE(pShown != nullptr && pShown->GetCount() == 1);
    auto* pCopy = DYNAMIC_DOWNCAST(CZaraRibbonSlider, pShown->GetElement(0));
    ASSERT_NE(nullptr, pCopy);
    DragThumb(pMenu->GetRibbonBar().GetSafeHwnd(), *pCopy);
    EXPECT_EQ(1u, frame.Commands().size());
}

void SliderDraggedInACategoryPopup(Outcome& out)
{
    ClosingFrame frame;
    CZaraRibbonBar& bar = frame.m_wndBar;
    auto* pCategory = new CZaraRibbonCategory(&bar, L"View");
    auto* pSlider = new CGuardedSlider(ID_RT_OPEN);
    pCategory->AddPanel(new CZaraRibbonPanel(L"Zoom"))->Add(pSlider);
    auto* pMenu = new CGuardedMenu(&bar, CZaraRibbonPanelMenuBar::ElementArray());
    pMenu->GetRibbonBar().SetCategory(pCategory, CSize(300, 90));
    ASSERT_TRUE(pMenu->Create(&frame, 20, 200, nullptr, FALSE, TRUE));
    frame.m_hwndToClose = pMenu->GetSafeHwnd();
    out.gone.push_back(pMenu->GetSafeHwnd());
    DragThumb(pMenu->GetRibbonBar().GetSafeHwnd(), *pSlider);
    EXPECT_EQ(1u, frame.Commands().size());
}

void UndoButtonOpeningItsMenu(Outcome& out)
{
    ClosingFrame frame;
    frame.m_nCloseOn = ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU;
    CGuardedUndo undo(ID_RT_OPEN, L"Undo");
    undo.AddUndoAction(L"Typing");
    CGuardedMenu* pMenu = OpenPopup(frame, &undo);
    ASSERT_NE(nullptr, pMenu);
    out.gone.push_back(pMenu->GetSafeHwnd());
    CZaraBaseRibbonElement* pCopy = pMenu->GetRibbonBar().GetPanel()->GetElement(0);
    ASSERT_TRUE(pCopy != nullptr && pCopy->IsKindOf(RUNTIME_CLASS(CZaraRibbonUndoButton)));
    pCopy->OnShowPopupMenu();
    EXPECT_EQ(1u, frame.Of(ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU).size());
}

void PressInTheApplicationMenu(Outcome& out)
{
    ClosingFrame frame;
    CZaraRibbonBar& bar = frame.m_wndBar;
    CZaraRibbonMainButton button;
    CZaraRibbonCategory category(&bar, L"Application");
    auto* pPanel = static_cast<CZaraRibbonMainPanel*>(category.AddPanel(new CZaraRibbonMainPanel));
    pPanel->Add(new CPressCommandElement(ID_RT_OPEN, L"Close"));
    bar.SetMainCategory(&category);
    bar.SetMainButton(&button);
    button.SetRect(CRect(2, 2, 40, 40));
    const ScopedRestore detach([&bar] {
        bar.SetMainButton(nullptr);
        bar.SetMainCategory(nullptr);
    });
    pPanel->SetMainButton(&button);
    CGuardedMenu* pMenu = OpenPopup(frame, nullptr, pPanel);
    ASSERT_NE(nullptr, pMenu);
    out.gone.push_back(pMenu->GetSafeHwnd());
    CZaraRibbonPanel* pShown = pMenu->GetRibbonBar().GetPanel();
    ASSERT_TRUE(pShown != nullptr && pShown->IsMainPanel() && pShown->GetCount() == 1);
    const CPoint pt = pShown->GetElement(0)->GetRect().CenterPoint();
    ASSERT_FALSE(pShown->GetElement(0)->GetRect().IsRectEmpty());
    const HWND hwndBar = pMenu->GetRibbonBar().GetSafeHwnd();
    ::SendMessage(hwndBar, WM_MOUSEMOVE, 0, At(pt));
    ::SendMessage(hwndBar, WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
    EXPECT_EQ(1u, frame.Commands().size());
}

// Where the pointer rests while a step repeats (screen coordinates).
CPoint s_ptCursor;

BOOL WINAPI CursorAtRest(LPPOINT pPoint)
{
    *pPoint = s_ptCursor;
    return TRUE;
}

void RepeatedStepInAPopup(Outcome& out)
{
    ClosingFrame frame;
    CPressCommandElement element(ID_RT_OPEN, L"Step");
    CGuardedMenu* pMenu = OpenPopup(frame, &element);
    ASSERT_NE(nullptr, pMenu);
    out.gone.push_back(pMenu->GetSafeHwnd());
    frame.m_hwndToClose = nullptr;  // the press starts the repeat; a step closes
    CZaraBaseRibbonElement* pCopy = pMenu->GetRibbonBar().GetPanel()->GetElement(0);
    const CPoint pt = pCopy->GetRect().CenterPoint();
    const HWND hwndBar = pMenu->GetRibbonBar().GetSafeHwnd();
    s_ptCursor = pt;
    ::ClientToScreen(hwndBar, &s_ptCursor);
    const auto pfnOld = CZaraRibbonPanelMenuBar::SetCursorPosFn(CursorAtRest);
    const ScopedRestore restoreCursor([pfnOld] { CZaraRibbonPanelMenuBar::SetCursorPosFn(pfnOld); });
    ::SendMessage(hwndBar, WM_MOUSEMOVE, 0, At(pt));
    ::SendMessage(hwndBar, WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
    ASSERT_TRUE(::IsWindow(hwndBar));
    frame.m_hwndToClose = pMenu->GetSafeHwnd();
    const UINT_PTR kTimerAutoRepeat = 3;  // the popup bar's repeat timer
    ::SendMessage(hwndBar, WM_TIMER, kTimerAutoRepeat, 0);
    EXPECT_EQ(2u, frame.Commands().size());
}

void CustomiseButtonWhoseMenuClosesTheFrame(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonQuickAccessToolbar& qat = pFrame->m_wndBar.GetQuickAccessToolbar();
    qat.AddButton(new CZaraRibbonQuickAccessCustomizeButton);
    qat.SetParentRibbonBar(&pFrame->m_wndBar);
    {
        CClientDC dc(&pFrame->m_wndBar);
        qat.SetRect(CRect(0, 0, 400, 30));
        qat.OnAfterChangeRect(&dc);
    }
    CZaraRibbonQuickAccessCustomizeButton* pCustomize = qat.GetCustomizeButton();
    ASSERT_NE(nullptr, pCustomize);
    pCustomize->OnLButtonDown(pCustomize->GetRect().TopLeft());
}

class CGuardedCustomize : public CZaraRibbonQuickAccessCustomizeButton {
public:
    GUARDED_NEW_DELETE
};

// The bar's customise menu rebuilds the toolbar, the customise button with
// it, and answers that it showed no menu.
void CustomiseButtonWhoseMenuRebuildsTheToolbar(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonQuickAccessToolbar& qat = pFrame->m_wndBar.GetQuickAccessToolbar();
    qat.AddButton(new CGuardedCustomize);
    qat.SetParentRibbonBar(&pFrame->m_wndBar);
    {
        CClientDC dc(&pFrame->m_wndBar);
        qat.SetRect(CRect(0, 0, 400, 30));
        qat.OnAfterChangeRect(&dc);
    }
    CZaraRibbonQuickAccessCustomizeButton* pCustomize = qat.GetCustomizeButton();
    ASSERT_NE(nullptr, pCustomize);
    pFrame->m_wndBar.m_bRebuildQatOnMenu = TRUE;
    pCustomize->OnLButtonDown(pCustomize->GetRect().TopLeft());
    EXPECT_EQ(nullptr, qat.GetCustomizeButton());
    pFrame->DestroyWindow();
}

void ApplicationMenuWhoseNoticeClosesTheFrame(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    auto* pPanel = static_cast<CZaraRibbonMainPanel*>(pFrame->m_category.AddPanel(new CZaraRibbonMainPanel));
    pPanel->Add(new CZaraRibbonButton(ID_RT_OPEN, L"Open"));
    bar.SetMainCategory(&pFrame->m_category);
    bar.SetMainButton(&pFrame->m_mainButton);
    pFrame->m_mainButton.SetRect(CRect(2, 2, 40, 40));
    pFrame->m_bCloseOnMenuNotice = TRUE;
    pFrame->m_mainButton.OnLButtonDown(CPoint(10, 10));
}

// The system menu's modal loop, during which the frame is closed (a message
// handled while the menu shows); the user's choice comes back after.
UINT CloseTheFrameAndChooseMove(HMENU, CPoint, CWnd* pWnd)
{
    ::DestroyWindow(::GetParent(pWnd->GetSafeHwnd()));
    return SC_MOVE;
}

void SystemMenuDuringWhichTheFrameCloses(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    const ScopedValue<decltype(CZaraRibbonBar::s_pfnTrackSysMenu)> track(CZaraRibbonBar::s_pfnTrackSysMenu,
                                                                          &CloseTheFrameAndChooseMove);
    pFrame->m_wndBar.SetOwnSystemMenu(TRUE);
    pFrame->m_wndBar.ShowSysMenu(CPoint(10, 10));
}

void ButtonWhoseCommandEmptiesItsPanel(Outcome&)
{
    EmptyingFrame frame;
    CZaraRibbonBar& bar = frame.m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Edit"));
    auto* pButton = new CGuardedButton(ID_RT_OPEN, L"Clear");
    pPanel->Add(pButton);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    const CRect rect = pButton->GetRect();
    ASSERT_FALSE(rect.IsRectEmpty());
    const CPoint pt = rect.CenterPoint();
    frame.m_pPanelToEmpty = pPanel;
    bar.SendMessage(WM_MOUSEMOVE, 0, At(pt));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
    bar.SendMessage(WM_LBUTTONUP, 0, At(pt));
    EXPECT_EQ(1u, frame.Commands().size());
    EXPECT_EQ(0, pPanel->GetCount());
    // The pointer moves on, off where the button was.
    bar.SendMessage(WM_MOUSEMOVE, 0, At(CPoint(rect.right + 40, rect.bottom + 4)));
    bar.SendMessage(WM_MOUSEMOVE, 0, At(pt));
}

class CGuardedColor : public CZaraRibbonColorButton {
    DECLARE_DYNCREATE(CGuardedColor)
public:
    using CZaraRibbonColorButton::CZaraRibbonColorButton;
    CGuardedColor() = default;
    GUARDED_NEW_DELETE
};
IMPLEMENT_DYNCREATE(CGuardedColor, CZaraRibbonColorButton)

void ColorButtonWhoseMenuNoticeEmptiesItsPanel(Outcome&)
{
    EmptyingFrame frame;
    frame.m_nEmptyOn = ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU;
    CZaraRibbonBar& bar = frame.m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Font"));
    auto* pColor = new CGuardedColor(ID_RT_OPEN, L"Colour", -1, RGB(200, 0, 0));
    pPanel->Add(pColor);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    frame.m_pPanelToEmpty = pPanel;
    pColor->OnShowPopupMenu();
    EXPECT_EQ(0, pPanel->GetCount());
    EXPECT_EQ(1u, frame.Of(ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU).size());
}

void UndoButtonWhoseMenuNoticeEmptiesItsPanel(Outcome&)
{
    EmptyingFrame frame;
    frame.m_nEmptyOn = ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU;
    CZaraRibbonBar& bar = frame.m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Edit"));
    auto* pUndo = new CGuardedUndo(ID_RT_OPEN, L"Undo");
    pUndo->AddUndoAction(L"Typing");
    pPanel->Add(pUndo);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    frame.m_pPanelToEmpty = pPanel;
    pUndo->OnShowPopupMenu();
    EXPECT_EQ(0, pPanel->GetCount());
    EXPECT_EQ(1u, frame.Of(ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU).size());
}

int s_nColourPicks = 0;

BOOL PickNoColour(CWnd*, COLORREF, COLORREF&)
{
    ++s_nColourPicks;
    return FALSE;
}

// "More colours" chosen in the colour button's open popup: closing the
// popup tells the frame the highlight went, and the frame closes.
void MoreColoursWhosePopupsClosingClosesTheFrame(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    auto* pColor = new CGuardedColor(ID_RT_OPEN, L"Colour", -1, RGB(200, 0, 0));
    pCategory->AddPanel(new CZaraRibbonPanel(L"Font"))->Add(pColor);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    pColor->OnShowPopupMenu();
    CZaraPopupMenu* pPopup = pColor->GetPopupMenu();
    ASSERT_TRUE(pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd()));
    out.gone.push_back(pPopup->GetSafeHwnd());
    const ScopedValue<decltype(CZaraRibbonColorButton::s_pfnPickColor)> pick(CZaraRibbonColorButton::s_pfnPickColor,
                                                                             &PickNoColour);
    s_nColourPicks = 0;
    CZaraRibbonColorMenuButton other(pColor, CZaraRibbonColorMenuButton::kOther, L"More colours");
    pFrame->m_bCloseOnUnhighlight = TRUE;
    EXPECT_TRUE(pColor->OnClickSubItem(&other));
    EXPECT_EQ(0, s_nColourPicks);
}

// The colour dialog's modal loop, during which the frame is closed; the
// user's choice comes back after.
BOOL CloseTheFrameAndPickBlue(CWnd* pOwner, COLORREF, COLORREF& clrResult)
{
    ::DestroyWindow(::GetParent(pOwner->GetSafeHwnd()));
    clrResult = RGB(0, 0, 255);
    return TRUE;
}

void MoreColoursDuringWhichTheFrameCloses(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    auto* pColor = new CGuardedColor(ID_RT_OPEN, L"Colour", -1, RGB(200, 0, 0));
    pCategory->AddPanel(new CZaraRibbonPanel(L"Font"))->Add(pColor);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    const ScopedValue<decltype(CZaraRibbonColorButton::s_pfnPickColor)> pick(CZaraRibbonColorButton::s_pfnPickColor,
                                                                             &CloseTheFrameAndPickBlue);
    CZaraRibbonColorMenuButton other(pColor, CZaraRibbonColorMenuButton::kOther, L"More colours");
    EXPECT_TRUE(pColor->OnClickSubItem(&other));
}

// A button's popup open in a ribbon that shows its categories in a popup;
// the tab's default action presses it, the press closes the button's popup
// and the closing notice closes the frame.
void TabDefaultActionWhosePressClosesTheFrame(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    auto* pButton = new CGuardedButton(ID_RT_OPEN, L"Paste");
    pButton->AddSubItem(new CZaraRibbonButton(ID_RT_SAVE, L"Paste special"));
    pCategory->AddPanel(new CZaraRibbonPanel(L"Edit"))->Add(pButton);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    pButton->OnShowPopupMenu();
    CZaraPopupMenu* pPopup = pButton->GetPopupMenu();
    ASSERT_TRUE(pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd()));
    out.gone.push_back(pPopup->GetSafeHwnd());
    bar.SetHideFlags(1);
    pFrame->m_bCloseOnUnhighlight = TRUE;
    pCategory->GetTab().OnAccDefaultAction();
}

// An application's popup menu that closes the frame when it closes.
class FrameClosingPopup : public CZaraPopupMenu {
public:
    HWND m_hwndFrame = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const HWND hwndFrame = m_hwndFrame;
        const LRESULT lResult = CZaraPopupMenu::WindowProc(message, wParam, lParam);  // may delete it
        if (message == WM_CLOSE)
            ::DestroyWindow(hwndFrame);
        return lResult;
    }
};

// A press on the caption the bar draws closes the active popup, which is
// no element's; its closing closes the frame.
void PressOnTheCaptionClosesAnActivePopupThatClosesTheFrame(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    ClosingQatBar& bar = pFrame->m_wndBar;
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_RT_OPEN, L"Open");
    auto* pPopup = new FrameClosingPopup;
    pPopup->m_hwndFrame = pFrame->GetSafeHwnd();
    ASSERT_TRUE(pPopup->Create(pFrame, 20, 200, hMenu, FALSE, TRUE));
    out.gone.push_back(pPopup->GetSafeHwnd());
    CZaraPopupMenu::m_pActivePopupMenu = pPopup;
    const CPoint pt(560, 4);
    bar.SetCaptionRect(CRect(500, 0, 600, 8));
    ASSERT_EQ(nullptr, bar.HitTest(pt));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
}

// A search box whose search (an application's override) closes the frame.
class FrameClosingSearchEdit : public CGuardedEdit {
public:
    using CGuardedEdit::CGuardedEdit;
    BOOL m_bCloseOnSearch = FALSE;
    BOOL OnSearch() override
    {
        CZaraRibbonBar* pBar = GetParentRibbonBar();
        if (m_bCloseOnSearch && pBar != nullptr)
            ::DestroyWindow(::GetParent(pBar->GetSafeHwnd()));
        return TRUE;
    }
};

BOOL IsControlDown(int nKey)
{
    return nKey == VK_CONTROL;
}

BOOL NoKeyDown(int)
{
    return FALSE;
}

// Ctrl+X in a search box: the cut changes the text, and the search that
// follows the change closes the frame.
void CutInASearchBoxWhoseSearchClosesTheFrame(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    auto* pEdit = new FrameClosingSearchEdit(ID_RT_OPEN, 80, L"Find");
    pEdit->EnableSearchMode(TRUE, L"Search");
    pCategory->AddPanel(new CZaraRibbonPanel(L"Find"))->Add(pEdit);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_TRUE(pCtrl != nullptr && ::IsWindow(pCtrl->GetSafeHwnd()));
    out.gone.push_back(pCtrl->GetSafeHwnd());
    pCtrl->SetWindowText(L"ardmoor");
    pCtrl->SetSel(0, -1);
    const ScopedValue<decltype(CZaraRibbonBar::s_pfnIsKeyDown)> keys(CZaraRibbonBar::s_pfnIsKeyDown, &IsControlDown);
    pEdit->m_bCloseOnSearch = TRUE;
    MSG msg = {pCtrl->GetSafeHwnd(), WM_KEYDOWN, 'X', 0};
    EXPECT_TRUE(pCtrl->PreTranslateMessage(&msg));
}

// An edit box and a search box of one command on the frame's bar; the
// search closes the frame once it is set to. Then the step, given the
// edit's control.
void EditBesideASearchThatClosesTheFrame(Outcome& out, const std::function<void(CZaraRibbonEdit&)>& prepare,
                                         const std::function<void(CZaraRibbonEditCtrl&)>& step)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Find"));
    auto* pEdit = new CGuardedEdit(ID_RT_OPEN, 80, L"Find");
    prepare(*pEdit);
    auto* pTwin = new FrameClosingSearchEdit(ID_RT_OPEN, 80, L"Search");
    pTwin->EnableSearchMode(TRUE, L"Search");
    pPanel->Add(pEdit);
    pPanel->Add(pTwin);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_TRUE(pCtrl != nullptr && ::IsWindow(pCtrl->GetSafeHwnd()));
    ASSERT_TRUE(pTwin->GetEditCtrl() != nullptr);
    out.gone.push_back(pCtrl->GetSafeHwnd());
    pCtrl->SendMessage(WM_SETFOCUS);
    pCtrl->SetWindowText(L"ardmoor");
    pTwin->m_bCloseOnSearch = TRUE;
    step(*pCtrl);
}

// The focus leaves an edit box that completes its text, which hands the
// text to the search box at once.
void FocusLossHandingTheTextToASearchThatClosesTheFrame(Outcome& out)
{
    EditBesideASearchThatClosesTheFrame(
        out, [](CZaraRibbonEdit& edit) { edit.m_bAutoComplete = TRUE; },
        [](CZaraRibbonEditCtrl& ctrl) { ctrl.SendMessage(WM_KILLFOCUS); });
}

// A spin step hands the stepped number to the search box.
void SpinStepHandingTheTextToASearchThatClosesTheFrame(Outcome& out)
{
    EditBesideASearchThatClosesTheFrame(
        out, [](CZaraRibbonEdit& edit) { edit.EnableSpinButtons(0, 10); },
        [&out](CZaraRibbonEditCtrl& ctrl) {
            CZaraRibbonSpinButtonCtrl* pSpin = ctrl.GetOwnerRibbonEdit().GetSpinCtrl();
            ASSERT_TRUE(pSpin != nullptr && ::IsWindow(pSpin->GetSafeHwnd()));
            out.gone.push_back(pSpin->GetSafeHwnd());
            pSpin->SendMessage(CZaraRibbonSpinButtonCtrl::kMsgStepDone);
        });
}

// An application's edit box that closes the frame when it takes or gives
// up the focus.
class FrameClosingOnFocusEdit : public CGuardedEdit {
public:
    using CGuardedEdit::CGuardedEdit;
    BOOL m_bCloseOnFocus = FALSE;
    void OnSetFocus(BOOL bSet) override
    {
        CZaraRibbonBar* pBar = GetParentRibbonBar();
        const HWND hwndFrame = pBar != nullptr ? ::GetParent(pBar->GetSafeHwnd()) : nullptr;
        CGuardedEdit::OnSetFocus(bSet);
        if (m_bCloseOnFocus && hwndFrame != nullptr)
            ::DestroyWindow(hwndFrame);
    }
};

// A press on an edit box of the frame's bar, the box given (bSet) or
// giving up the focus closes the frame; the press then ends there.
void PressOnAnEditWhoseFocusClosesTheFrame(Outcome& out, BOOL bSet)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    auto* pEdit = new FrameClosingOnFocusEdit(ID_RT_OPEN, 80, L"Find");
    pCategory->AddPanel(new CZaraRibbonPanel(L"Find"))->Add(pEdit);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    pEdit->SetRect(CRect(10, 5, 150, 27));
    {
        CClientDC dc(&bar);
        pEdit->OnAfterChangeRect(&dc);
    }
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_TRUE(pCtrl != nullptr && ::IsWindow(pCtrl->GetSafeHwnd()));
    ASSERT_TRUE(pCtrl->IsWindowVisible());
    out.gone.push_back(pCtrl->GetSafeHwnd());
    // Giving up the focus: the box is being edited and the press is aimed
    // at the bar.
    HWND hwndAt = pCtrl->GetSafeHwnd();
    if (!bSet) {
        pCtrl->SendMessage(WM_SETFOCUS);
        ASSERT_TRUE(pEdit->IsEditMode());
        hwndAt = bar.GetSafeHwnd();
    }
    pEdit->m_bCloseOnFocus = TRUE;
    MSG msg = {hwndAt, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4)};
    EXPECT_TRUE(pCtrl->PreTranslateMessage(&msg));
}

// A press moves the focus off an edit box being edited that completes its
// text: the box hands the text to a search box of its command at once, and
// the search closes the frame. The press is on a second box of the bar
// (bSet), or beside the box.
void PressTakingTheFocusFromAnEditWhoseCommandClosesTheFrame(Outcome& out, BOOL bSet)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Find"));
    auto* pFocused = new CGuardedEdit(ID_RT_OPEN, 80, L"Find");
    pFocused->m_bAutoComplete = TRUE;
    auto* pTwin = new FrameClosingSearchEdit(ID_RT_OPEN, 80, L"Search");
    pTwin->EnableSearchMode(TRUE, L"Search");
    auto* pPressed = new CGuardedEdit(ID_RT_SAVE, 80, L"Name");
    pPanel->Add(pFocused);
    pPanel->Add(pTwin);
    pPanel->Add(pPressed);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    pFrame->ShowWindow(SW_SHOW);
    pFocused->SetRect(CRect(10, 5, 150, 27));
    pTwin->SetRect(CRect(160, 5, 300, 27));
    pPressed->SetRect(CRect(10, 30, 150, 52));
    {
        CClientDC dc(&bar);
        pFocused->OnAfterChangeRect(&dc);
        pTwin->OnAfterChangeRect(&dc);
        pPressed->OnAfterChangeRect(&dc);
    }
    auto* pFocusedCtrl = static_cast<CZaraRibbonEditCtrl*>(pFocused->GetEditCtrl());
    auto* pPressedCtrl = static_cast<CZaraRibbonEditCtrl*>(pPressed->GetEditCtrl());
    ASSERT_TRUE(pFocusedCtrl != nullptr && pFocusedCtrl->IsWindowVisible());
    ASSERT_TRUE(pPressedCtrl != nullptr && pPressedCtrl->IsWindowVisible());
    ASSERT_TRUE(pTwin->GetEditCtrl() != nullptr);
    out.gone.push_back(pFocusedCtrl->GetSafeHwnd());
    out.gone.push_back(pPressedCtrl->GetSafeHwnd());
    pFocusedCtrl->SetFocus();
    ASSERT_EQ(pFocusedCtrl->GetSafeHwnd(), ::GetFocus()) << "no keyboard focus on this display";
    ASSERT_TRUE(pFocused->IsEditMode());
    pFocusedCtrl->SetWindowText(L"ardmoor");
    pTwin->m_bCloseOnSearch = TRUE;
    MSG msg = {pPressedCtrl->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4)};
    CZaraRibbonEditCtrl* pCtrl = pPressedCtrl;
    if (!bSet) {
        msg.hwnd = bar.GetSafeHwnd();
        pCtrl = pFocusedCtrl;
    }
    EXPECT_TRUE(pCtrl->PreTranslateMessage(&msg));
}

void PressOnASecondEditWhileTheFirstsCommandClosesTheFrame(Outcome& out)
{
    PressTakingTheFocusFromAnEditWhoseCommandClosesTheFrame(out, TRUE);
}

void PressBesideAnEditWhoseFocusLossCommandClosesTheFrame(Outcome& out)
{
    PressTakingTheFocusFromAnEditWhoseCommandClosesTheFrame(out, FALSE);
}

// A press in a popup ends the editing of a box on the bar that completes
// its text: the box hands the text to a search box of its command, whose
// search closes the frame and the popup with it.
void PressInAPopupEndingAnEditWhoseSearchTwinClosesTheFrame(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Find"));
    auto* pEdit = new CGuardedEdit(ID_RT_OPEN, 80, L"Find");
    pEdit->m_bAutoComplete = TRUE;
    auto* pTwin = new FrameClosingSearchEdit(ID_RT_OPEN, 80, L"Search");
    pTwin->EnableSearchMode(TRUE, L"Search");
    pPanel->Add(pEdit);
    pPanel->Add(pTwin);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    pFrame->ShowWindow(SW_SHOW);
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pTwin->SetRect(CRect(160, 5, 300, 27));
    {
        CClientDC dc(&bar);
        pEdit->OnAfterChangeRect(&dc);
        pTwin->OnAfterChangeRect(&dc);
    }
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_TRUE(pCtrl != nullptr && pCtrl->IsWindowVisible());
    ASSERT_TRUE(pTwin->GetEditCtrl() != nullptr);
    out.gone.push_back(pCtrl->GetSafeHwnd());

    CGuardedButton button(ID_RT_SAVE, L"Save");
    button.SetParentRibbonBar(&bar);
    CZaraRibbonPanelMenuBar::ElementArray elements;
    elements.Add(&button);
    auto* pMenu = new CGuardedMenu(&bar, elements);
    pMenu->GetRibbonBar().m_bButtonMenuMode = TRUE;  // laid out as a menu
    ASSERT_TRUE(pMenu->Create(pFrame, 20, 200, nullptr, FALSE, TRUE));
    out.gone.push_back(pMenu->GetSafeHwnd());
    CZaraRibbonPanelMenuBar& menuBar = pMenu->GetRibbonBar();

    pCtrl->SetFocus();
    ASSERT_EQ(pCtrl->GetSafeHwnd(), ::GetFocus()) << "no keyboard focus on this display";
    ASSERT_TRUE(pEdit->IsEditMode());
    pCtrl->SetWindowText(L"ardmoor");
    pTwin->m_bCloseOnSearch = TRUE;
    s_ptCursor = CPoint(-1000, -1000);
    const auto pfnOld = CZaraRibbonPanelMenuBar::SetCursorPosFn(CursorAtRest);
    const ScopedRestore restoreCursor([pfnOld] { CZaraRibbonPanelMenuBar::SetCursorPosFn(pfnOld); });
    MSG msg = {menuBar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4)};
    EXPECT_TRUE(menuBar.PreTranslateMessage(&msg));
}

// A press on the bar leaves keyboard mode, which takes the focus from the
// box being edited: it completes its text and hands it to a search box of
// its command, whose search closes the frame, the bar with it.
void PressOnTheBarEndingAFocusedEditWhoseSearchTwinClosesTheFrame(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Find"));
    auto* pEdit = new CGuardedEdit(ID_RT_OPEN, 80, L"Find");
    pEdit->m_bAutoComplete = TRUE;
    auto* pTwin = new FrameClosingSearchEdit(ID_RT_OPEN, 80, L"Search");
    pTwin->EnableSearchMode(TRUE, L"Search");
    pPanel->Add(pEdit);
    pPanel->Add(pTwin);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    pFrame->ShowWindow(SW_SHOW);
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pTwin->SetRect(CRect(160, 5, 300, 27));
    {
        CClientDC dc(&bar);
        pEdit->OnAfterChangeRect(&dc);
        pTwin->OnAfterChangeRect(&dc);
    }
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_TRUE(pCtrl != nullptr && pCtrl->IsWindowVisible());
    ASSERT_TRUE(pTwin->GetEditCtrl() != nullptr);
    out.gone.push_back(pCtrl->GetSafeHwnd());
    pCtrl->SetFocus();
    ASSERT_EQ(pCtrl->GetSafeHwnd(), ::GetFocus()) << "no keyboard focus on this display";
    pEdit->m_bIsFocused = TRUE;
    ASSERT_EQ(pEdit, bar.GetFocused());
    pCtrl->SetWindowText(L"ardmoor");
    pTwin->m_bCloseOnSearch = TRUE;
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(590, 110));
}

void PressOnAnEditWhoseFocusGainClosesTheFrame(Outcome& out)
{
    PressOnAnEditWhoseFocusClosesTheFrame(out, TRUE);
}

void PressBesideAnEditWhoseFocusLossClosesTheFrame(Outcome& out)
{
    PressOnAnEditWhoseFocusClosesTheFrame(out, FALSE);
}

// Escape puts back the text the box had when editing began and hands it to
// the search box, whose search closes the frame.
void EscapeHandingTheOldTextToASearchThatClosesTheFrame(Outcome& out)
{
    EditBesideASearchThatClosesTheFrame(
        out, [](CZaraRibbonEdit& edit) { edit.SetEditText(L"old"); },
        [](CZaraRibbonEditCtrl& ctrl) {
            const ScopedValue<decltype(CZaraRibbonBar::s_pfnIsKeyDown)> keys(CZaraRibbonBar::s_pfnIsKeyDown,
                                                                             &NoKeyDown);
            MSG msg = {ctrl.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
            EXPECT_TRUE(ctrl.PreTranslateMessage(&msg));
        });
}

// The focus is given to the bar after a click outside an edit box: the focus
// loss hands the text to the search box, whose search closes the frame.
void ClickOutsideHandingTheTextToASearchThatClosesTheFrame(Outcome& out)
{
    EditBesideASearchThatClosesTheFrame(
        out, [](CZaraRibbonEdit& edit) { edit.m_bAutoComplete = TRUE; },
        [](CZaraRibbonEditCtrl& ctrl) {
            CZaraRibbonEdit& edit = ctrl.GetOwnerRibbonEdit();
            ::ShowWindow(::GetAncestor(ctrl.GetSafeHwnd(), GA_ROOT), SW_SHOW);
            ctrl.SetFocus();
            ASSERT_EQ(ctrl.GetSafeHwnd(), ::GetFocus());
            ASSERT_TRUE(edit.IsEditMode());
            EXPECT_TRUE(edit.ProcessClickOutside(CPoint(edit.GetRect().right + 40, edit.GetRect().top)));
        });
}

// The search box takes the focus from an edit box being edited: the focus
// loss hands the text to the search box, whose search closes the frame.
void SearchBoxTakingTheFocusFromAnEditThatHandsItTheText(Outcome& out)
{
    EditBesideASearchThatClosesTheFrame(
        out, [](CZaraRibbonEdit& edit) { edit.m_bAutoComplete = TRUE; },
        [](CZaraRibbonEditCtrl& ctrl) {
            CZaraRibbonEdit& edit = ctrl.GetOwnerRibbonEdit();
            CZaraRibbonElementArray arElements;
            edit.GetParentRibbonBar()->GetElementsByID(ID_RT_OPEN, arElements, TRUE);
            CZaraRibbonEdit* pSearch = nullptr;
            for (INT_PTR i = 0; i < arElements.GetSize(); ++i)
                if (arElements[i] != &edit)
                    pSearch = DYNAMIC_DOWNCAST(CZaraRibbonEdit, arElements[i]);
            ASSERT_NE(nullptr, pSearch);
            ::ShowWindow(::GetAncestor(ctrl.GetSafeHwnd(), GA_ROOT), SW_SHOW);
            ctrl.SetFocus();
            ASSERT_EQ(ctrl.GetSafeHwnd(), ::GetFocus());
            pSearch->OnSetFocus(TRUE);
        });
}

// A press on the spin buttons ends the editing first: the focus loss hands
// the text to the search box, whose search closes the frame.
void PressOnTheSpinHandingTheTextToASearchThatClosesTheFrame(Outcome& out)
{
    EditBesideASearchThatClosesTheFrame(
        out,
        [](CZaraRibbonEdit& edit) {
            edit.m_bAutoComplete = TRUE;
            edit.EnableSpinButtons(0, 10);
        },
        [&out](CZaraRibbonEditCtrl& ctrl) {
            CZaraRibbonSpinButtonCtrl* pSpin = ctrl.GetOwnerRibbonEdit().GetSpinCtrl();
            ASSERT_TRUE(pSpin != nullptr && ::IsWindow(pSpin->GetSafeHwnd()));
            out.gone.push_back(pSpin->GetSafeHwnd());
            ::ShowWindow(::GetAncestor(ctrl.GetSafeHwnd(), GA_ROOT), SW_SHOW);
            ctrl.SetFocus();
            ASSERT_EQ(ctrl.GetSafeHwnd(), ::GetFocus());
            pSpin->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        });
}

// A search box that completes what is typed; the completed text runs its
// search, which closes the frame.
class CompletingSearchEdit : public FrameClosingSearchEdit {
public:
    using FrameClosingSearchEdit::FrameClosingSearchEdit;
    int FindAutoCompleteMatch(LPCTSTR lpszPrefix, CString& strResult) override
    {
        strResult = CString(lpszPrefix) + L"rdmoor";
        return 0;
    }
};

void CompletionInASearchBoxWhoseSearchClosesTheFrame(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    auto* pEdit = new CompletingSearchEdit(ID_RT_OPEN, 80, L"Find");
    pEdit->m_bAutoComplete = TRUE;
    pCategory->AddPanel(new CZaraRibbonPanel(L"Find"))->Add(pEdit);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_TRUE(pCtrl != nullptr && ::IsWindow(pCtrl->GetSafeHwnd()));
    out.gone.push_back(pCtrl->GetSafeHwnd());
    const ScopedValue<decltype(CZaraRibbonBar::s_pfnIsKeyDown)> keys(CZaraRibbonBar::s_pfnIsKeyDown, &NoKeyDown);
    pEdit->m_bCloseOnSearch = TRUE;
    MSG msg = {pCtrl->GetSafeHwnd(), WM_KEYDOWN, 'A', 0};
    EXPECT_TRUE(pCtrl->PreTranslateMessage(&msg));
}

// Enter in an edit box hands its text to a search box of the same command,
// whose search closes the frame.
void EnterHandingTheTextToASearchThatClosesTheFrame(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Find"));
    auto* pEdit = new CGuardedEdit(ID_RT_OPEN, 80, L"Find");
    auto* pTwin = new FrameClosingSearchEdit(ID_RT_OPEN, 80, L"Search");
    pTwin->EnableSearchMode(TRUE, L"Search");
    pPanel->Add(pEdit);
    pPanel->Add(pTwin);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_TRUE(pCtrl != nullptr && ::IsWindow(pCtrl->GetSafeHwnd()));
    ASSERT_TRUE(pTwin->GetEditCtrl() != nullptr);
    out.gone.push_back(pCtrl->GetSafeHwnd());
    pCtrl->SetWindowText(L"ardmoor");
    const ScopedValue<decltype(CZaraRibbonBar::s_pfnIsKeyDown)> keys(CZaraRibbonBar::s_pfnIsKeyDown, &NoKeyDown);
    pTwin->m_bCloseOnSearch = TRUE;
    MSG msg = {pCtrl->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(pCtrl->PreTranslateMessage(&msg));
}

// A gallery of a few icons on the frame's bar, and its popup.
CGuardedMenu* OpenGallery(ClosingFrame& frame, CZaraRibbonPaletteButton& palette)
{
    palette.SetID(ID_RT_SAVE);
    palette.SetParentRibbonBar(&frame.m_wndBar);
    CZaraToolBarImages& images = palette.GetImages();
    images.SetImageSize(CSize(32, 32));
    for (int i = 0; i < 6; ++i) {
        HICON hIcon = MakeSolidIcon(32, RGB(40 * i, 100, 250 - 40 * i));
        images.AddIcon(hIcon, TRUE);
        ::DestroyIcon(hIcon);
    }
    palette.SetItemCount(6);
    palette.CreateIcons();
    auto* pMenu = new CGuardedMenu(&palette);
    if (!pMenu->Create(&frame, 20, 200, nullptr, FALSE, TRUE))
        return nullptr;
    frame.m_hwndToClose = pMenu->GetSafeHwnd();
    return pMenu;
}

void ArrowKeyOntoAGalleryIcon(Outcome& out)
{
    ClosingFrame frame;
    frame.m_nCloseOn = ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM;
    CZaraRibbonPaletteButton palette;
    CGuardedMenu* pMenu = OpenGallery(frame, palette);
    ASSERT_NE(nullptr, pMenu);
    out.gone.push_back(pMenu->GetSafeHwnd());
    pMenu->SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(1u, frame.Of(ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM).size());
    palette.Clear();
}

void PointerOntoAGalleryIcon(Outcome& out)
{
    ClosingFrame frame;
    frame.m_nCloseOn = ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM;
    CZaraRibbonPaletteButton palette;
    CGuardedMenu* pMenu = OpenGallery(frame, palette);
    ASSERT_NE(nullptr, pMenu);
    out.gone.push_back(pMenu->GetSafeHwnd());
    CZaraRibbonPanel* pShown = pMenu->GetRibbonBar().GetPanel();
    ASSERT_NE(nullptr, pShown);
    CZaraBaseRibbonElement* pIcon = nullptr;
    for (int i = 0; i < pShown->GetCount() && pIcon == nullptr; ++i)
        if (DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pShown->GetElement(i)) != nullptr &&
            !pShown->GetElement(i)->GetRect().IsRectEmpty())
            pIcon = pShown->GetElement(i);
    ASSERT_NE(nullptr, pIcon);
    ::SendMessage(pMenu->GetRibbonBar().GetSafeHwnd(), WM_MOUSEMOVE, 0, At(pIcon->GetRect().CenterPoint()));
    EXPECT_EQ(1u, frame.Of(ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM).size());
    palette.Clear();
}

// The pointer rests away from the frame while a row runs.
class CursorAway {
public:
    CursorAway()
    {
        ::GetCursorPos(&m_ptSaved);
        ::SetCursorPos(900, 700);
    }
    ~CursorAway() { ::SetCursorPos(m_ptSaved.x, m_ptSaved.y); }

private:
    CPoint m_ptSaved;
};

class CGuardedPalette : public CZaraRibbonPaletteButton {
public:
    GUARDED_NEW_DELETE
};

// Its copies in a popup are made of its class, in the same memory.
class CGuardedIcon : public CZaraRibbonPaletteIcon {
    DECLARE_DYNCREATE(CGuardedIcon)
public:
    using CZaraRibbonPaletteIcon::CZaraRibbonPaletteIcon;
    CGuardedIcon() = default;
    GUARDED_NEW_DELETE
};
IMPLEMENT_DYNCREATE(CGuardedIcon, CZaraRibbonPaletteIcon)

// The gallery's icons made in memory that faults once freed, as the
// highlight reads them.
void SealIcons(CZaraRibbonPaletteButton& palette)
{
    palette.CreateIcons();
    for (INT_PTR i = 0; i < palette.m_arIcons.GetSize(); ++i) {
        auto* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, palette.m_arIcons[i]);
        if (pIcon == nullptr)
            continue;
        palette.m_arIcons[i] = new CGuardedIcon(&palette, pIcon->GetIndex());
        delete pIcon;
    }
}

// The pointer moves from one icon of a gallery on the bar to the next; the
// frame, told that the first icon's highlight went, rebuilds what holds the
// gallery, and the icon the pointer reached goes with it.
void PointerBetweenTwoIconsWhoseUnhighlightRebuildsTheGallery(Outcome&)
{
    const CursorAway away;
    EmptyingFrame frame;
    CZaraRibbonBar& bar = frame.m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Styles"));
    auto* pPalette = new CGuardedPalette;
    pPalette->SetID(ID_RT_SAVE);
    CZaraToolBarImages& images = pPalette->GetImages();
    images.SetImageSize(CSize(16, 16));
    for (int i = 0; i < 4; ++i) {
        HICON hIcon = MakeSolidIcon(16, RGB(40 * i, 100, 250 - 40 * i));
        images.AddIcon(hIcon, TRUE);
        ::DestroyIcon(hIcon);
    }
    pPalette->SetItemCount(4);
    SealIcons(*pPalette);
    pPanel->Add(pPalette);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    CZaraRibbonPaletteIcon* pFirst = pPalette->GetItemIcon(0);
    CZaraRibbonPaletteIcon* pSecond = pPalette->GetItemIcon(1);
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
    ASSERT_EQ(pFirst, bar.HitTest(pFirst->GetRect().CenterPoint(), TRUE));
    ASSERT_EQ(pSecond, bar.HitTest(pSecond->GetRect().CenterPoint(), TRUE));
    const CPoint ptSecond = pSecond->GetRect().CenterPoint();
    bar.SendMessage(WM_MOUSEMOVE, 0, At(pFirst->GetRect().CenterPoint()));
    ASSERT_TRUE(pFirst->IsHighlighted());
    frame.m_nEmptyOn = ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM;
    frame.m_pPanelToEmpty = pPanel;
    bar.SendMessage(WM_MOUSEMOVE, 0, At(ptSecond));
    EXPECT_EQ(0, pPanel->GetCount());
    // The pointer moves on, off where the gallery was.
    bar.SendMessage(WM_MOUSEMOVE, 0, At(CPoint(ptSecond.x + 300, ptSecond.y)));
}

void AddGalleryIcons(CZaraRibbonPaletteButton& palette);

// The pointer moves from one icon of a gallery's popup to the next; the
// frame, told that the first icon's highlight went, empties the panel the
// popup shows while the popup stays: both icons go under the panel's hands.
void PointerBetweenTwoIconsInAPopupWhoseUnhighlightEmptiesItsPanel(Outcome& out)
{
    const CursorAway away;
    EmptyingFrame frame;
    CGuardedPalette* pPalette = new CGuardedPalette;
    pPalette->SetID(ID_RT_SAVE);
    pPalette->SetParentRibbonBar(&frame.m_wndBar);
    AddGalleryIcons(*pPalette);
    SealIcons(*pPalette);
    auto* pMenu = new CGuardedMenu(pPalette);
    ASSERT_TRUE(pMenu->Create(&frame, 20, 200, nullptr, FALSE, TRUE));
    out.gone.push_back(pMenu->GetSafeHwnd());
    CZaraRibbonPanel* pShown = pMenu->GetRibbonBar().GetPanel();
    ASSERT_NE(nullptr, pShown);
    std::vector<CZaraBaseRibbonElement*> icons;
    for (int i = 0; i < pShown->GetCount(); ++i) {
        auto* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pShown->GetElement(i));
        if (pIcon != nullptr && !pIcon->IsNavigationButton() && !pIcon->GetRect().IsRectEmpty())
            icons.push_back(pIcon);
    }
    ASSERT_GE(icons.size(), 2u);
    ASSERT_TRUE(icons[0]->IsKindOf(RUNTIME_CLASS(CGuardedIcon)));
    const HWND hwndBar = pMenu->GetRibbonBar().GetSafeHwnd();
    ::SendMessage(hwndBar, WM_MOUSEMOVE, 0, At(icons[0]->GetRect().CenterPoint()));
    ASSERT_TRUE(icons[0]->IsHighlighted());
    frame.m_nEmptyOn = ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM;
    frame.m_pPanelToEmpty = pShown;
    const CPoint ptSecond = icons[1]->GetRect().CenterPoint();
    ::SendMessage(hwndBar, WM_MOUSEMOVE, 0, At(ptSecond));
    EXPECT_EQ(0, pShown->GetCount());
    // The pointer moves on, off where the icons were.
    ::SendMessage(hwndBar, WM_MOUSEMOVE, 0, At(CPoint(ptSecond.x + 300, ptSecond.y)));
    ::SendMessage(pMenu->GetSafeHwnd(), WM_CLOSE, 0, 0);
    delete pPalette;
}

// A frame whose bar shows a gallery and an edit box, a gallery icon
// highlighted by the pointer; the frame closes once told the icon is
// highlighted no more. Then the step.
void GalleryIconOnTheBarHighlighted(Outcome& out, const std::function<void(SelfDeletingFrame&, CZaraRibbonEdit&)>& step)
{
    const CursorAway away;
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Styles"));
    auto* pPalette = new CZaraRibbonPaletteButton;
    pPalette->SetID(ID_RT_SAVE);
    CZaraToolBarImages& images = pPalette->GetImages();
    images.SetImageSize(CSize(16, 16));
    for (int i = 0; i < 4; ++i) {
        HICON hIcon = MakeSolidIcon(16, RGB(40 * i, 100, 250 - 40 * i));
        images.AddIcon(hIcon, TRUE);
        ::DestroyIcon(hIcon);
    }
    pPalette->SetItemCount(4);
    pPanel->Add(pPalette);
    auto* pEdit = new CGuardedEdit(ID_RT_OPEN, 60, L"Find");
    pPanel->Add(pEdit);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    CZaraRibbonPaletteIcon* pIcon = pPalette->GetItemIcon(1);
    ASSERT_NE(nullptr, pIcon);
    ASSERT_FALSE(pIcon->GetRect().IsRectEmpty());
    const CPoint pt = pIcon->GetRect().CenterPoint();
    ASSERT_EQ(pIcon, bar.HitTest(pt, TRUE));
    bar.SendMessage(WM_MOUSEMOVE, 0, At(pt));
    ASSERT_TRUE(pIcon->IsHighlighted());
    pFrame->m_bCloseOnUnhighlight = TRUE;
    step(*pFrame, *pEdit);
}

void CancelModeWhileAGalleryIconOnTheBarIsHighlighted(Outcome& out)
{
    GalleryIconOnTheBarHighlighted(out, [](SelfDeletingFrame& frame, CZaraRibbonEdit&) {
        frame.m_wndBar.SendMessage(WM_CANCELMODE);
    });
}

// The pointer leaves an edit box; the edit hands the leave to the bar,
// which lets the icon go, and the frame closes on that notice.
void PointerLeavingAnEditWhileAGalleryIconIsHighlighted(Outcome& out)
{
    GalleryIconOnTheBarHighlighted(out, [&out](SelfDeletingFrame&, CZaraRibbonEdit& edit) {
        CWnd* pCtrl = edit.GetEditCtrl();
        ASSERT_TRUE(pCtrl != nullptr && ::IsWindow(pCtrl->GetSafeHwnd()));
        out.gone.push_back(pCtrl->GetSafeHwnd());
        pCtrl->SendMessage(WM_MOUSELEAVE);
    });
}

// The pointer moves from the icon onto an edit box before the bar's leave
// timer runs: the edit hands the move to the bar, which lets the icon go,
// and the frame closes on that notice.
void PointerOntoAnEditWhileAGalleryIconIsHighlighted(Outcome& out)
{
    GalleryIconOnTheBarHighlighted(out, [&out](SelfDeletingFrame&, CZaraRibbonEdit& edit) {
        auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(edit.GetEditCtrl());
        ASSERT_TRUE(pCtrl != nullptr && ::IsWindow(pCtrl->GetSafeHwnd()));
        out.gone.push_back(pCtrl->GetSafeHwnd());
        const ScopedValue<decltype(CZaraRibbonBar::s_pfnIsKeyDown)> keys(CZaraRibbonBar::s_pfnIsKeyDown, &NoKeyDown);
        CRect rect;
        pCtrl->GetClientRect(rect);
        ASSERT_FALSE(rect.IsRectEmpty());
        MSG msg = {pCtrl->GetSafeHwnd(), WM_MOUSEMOVE, 0, At(rect.CenterPoint())};
        EXPECT_TRUE(pCtrl->PreTranslateMessage(&msg));
    });
}

// Enter in an edit box whose popup is open: closing the popup tells the
// frame the highlight went, and the frame closes.
void EnterInAnEditWhosePopupsClosingClosesTheFrame(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    auto* pEdit = new CGuardedEdit(ID_RT_OPEN, 80, L"Find");
    pEdit->AddSubItem(new CZaraRibbonButton(ID_RT_SAVE, L"Recent"));
    pCategory->AddPanel(new CZaraRibbonPanel(L"Find"))->Add(pEdit);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_TRUE(pCtrl != nullptr && ::IsWindow(pCtrl->GetSafeHwnd()));
    out.gone.push_back(pCtrl->GetSafeHwnd());
    pEdit->OnShowPopupMenu();
    CZaraPopupMenu* pPopup = pEdit->GetPopupMenu();
    ASSERT_TRUE(pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd()));
    ASSERT_TRUE(pEdit->IsDroppedDown());
    out.gone.push_back(pPopup->GetSafeHwnd());
    const ScopedValue<decltype(CZaraRibbonBar::s_pfnIsKeyDown)> keys(CZaraRibbonBar::s_pfnIsKeyDown, &NoKeyDown);
    pFrame->m_bCloseOnUnhighlight = TRUE;
    MSG msg = {pCtrl->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(pCtrl->PreTranslateMessage(&msg));
}

void MenuButtonWhosePopupClosesAndTheNoticeClosesTheFrame(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Edit"));
    auto* pButton = new CGuardedButton(ID_RT_OPEN, L"Paste");
    pButton->AddSubItem(new CZaraRibbonButton(ID_RT_SAVE, L"Paste special"));
    pPanel->Add(pButton);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    ASSERT_FALSE(pButton->GetRect().IsRectEmpty());
    pButton->OnShowPopupMenu();
    CZaraPopupMenu* pPopup = pButton->GetPopupMenu();
    ASSERT_TRUE(pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd()));
    ASSERT_TRUE(pButton->IsDroppedDown());
    out.gone.push_back(pPopup->GetSafeHwnd());
    pFrame->m_bCloseOnUnhighlight = TRUE;
    pPopup->SendMessage(WM_CLOSE);
}

// A menu button's popup open; a press on the bar (on the caption it draws)
// closes it, and the closing notice closes the frame.
void PressOnTheBarWhilePopupClosingTheFrameShows(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    ClosingQatBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Edit"));
    auto* pButton = new CGuardedButton(ID_RT_OPEN, L"Paste");
    pButton->AddSubItem(new CZaraRibbonButton(ID_RT_SAVE, L"Paste special"));
    pPanel->Add(pButton);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    ASSERT_FALSE(pButton->GetRect().IsRectEmpty());
    pButton->OnShowPopupMenu();
    CZaraPopupMenu* pPopup = pButton->GetPopupMenu();
    ASSERT_TRUE(pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd()));
    // The open popup is the active one, as the frame's activation makes it.
    CZaraPopupMenu::m_pActivePopupMenu = pPopup;
    ASSERT_EQ(pPopup, CZaraPopupMenu::GetActive());
    out.gone.push_back(pPopup->GetSafeHwnd());
    const CPoint pt(560, 4);
    bar.SetCaptionRect(CRect(500, 0, 600, 8));
    ASSERT_EQ(nullptr, bar.HitTest(pt));
    pFrame->m_bCloseOnUnhighlight = TRUE;
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
}

// The backstage view of the application button; closing it tells the frame
// that the button's highlight went, and the frame closes itself then.
void BackstageViewWhoseClosingNoticeClosesTheFrame(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    auto* pPanel =
        static_cast<CZaraRibbonBackstageViewPanel*>(pFrame->m_category.AddPanel(new CZaraRibbonBackstageViewPanel));
    pPanel->AddCommand(ID_RT_SAVE, L"Close");
    bar.SetMainCategory2010(&pFrame->m_category);
    bar.SetMainMenu2010(TRUE);
    bar.SetMainButton(&pFrame->m_mainButton);
    pFrame->m_mainButton.SetRect(CRect(2, 2, 40, 40));
    pFrame->m_mainButton.OnLButtonDown(CPoint(10, 10));
    RibbonHostFrame::Pump();
    CZaraRibbonBackstageView* pView = nullptr;
    for (CWnd* pChild = pFrame->GetWindow(GW_CHILD); pChild != nullptr && pView == nullptr;
         pChild = pChild->GetNextWindow())
        pView = DYNAMIC_DOWNCAST(CZaraRibbonBackstageView, CWnd::FromHandlePermanent(pChild->m_hWnd));
    ASSERT_NE(nullptr, pView);
    out.gone.push_back(pView->GetSafeHwnd());
    pFrame->m_bCloseOnUnhighlight = TRUE;
    pView->DestroyWindow();
}

// An opener whose hook, told of a new highlight in its popup, closes the
// popup (an application's override).
class ClosingHookOpener : public TestElement {
public:
    using TestElement::TestElement;
    HWND m_hwndToClose = nullptr;
    int m_nHooks = 0;
    void ReservedHookH(CZaraRibbonPanelMenuBar*, CZaraBaseRibbonElement*) override
    {
        ++m_nHooks;
        if (::IsWindow(m_hwndToClose))
            ::SendMessage(m_hwndToClose, WM_CLOSE, 0, 0);
    }
};

void ArrowKeyWhoseOpenersHookClosesThePopup(Outcome& out)
{
    ClosingFrame frame;
    ClosingHookOpener opener(ID_RT_OPEN, L"Open");
    TestElement first(ID_RT_SAVE, L"First"), second(ID_RT_PLAIN, L"Second");
    CZaraRibbonPanelMenuBar::ElementArray elements;
    elements.Add(&first);
    elements.Add(&second);
    auto* pMenu = new CGuardedMenu(&frame.m_wndBar, elements);
    pMenu->SetParentRibbonElement(&opener);
    ASSERT_TRUE(pMenu->Create(&frame, 20, 200, nullptr, FALSE, TRUE));
    out.gone.push_back(pMenu->GetSafeHwnd());
    opener.m_hwndToClose = pMenu->GetSafeHwnd();
    pMenu->SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(1, opener.m_nHooks);
}

// A frame whose command handler runs what a row gives it once.
class RebuildingFrame : public RibbonHostFrame {
public:
    std::function<void()> m_rebuild;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && m_rebuild) {
            const std::function<void()> rebuild = std::move(m_rebuild);
            m_rebuild = nullptr;
            rebuild();
        }
        return RibbonHostFrame::WindowProc(message, wParam, lParam);
    }
};

void AddGalleryIcons(CZaraRibbonPaletteButton& palette)
{
    CZaraToolBarImages& images = palette.GetImages();
    images.SetImageSize(CSize(16, 16));
    for (int i = 0; i < 4; ++i) {
        HICON hIcon = MakeSolidIcon(16, RGB(40 * i, 100, 250 - 40 * i));
        images.AddIcon(hIcon, TRUE);
        ::DestroyIcon(hIcon);
    }
    palette.SetItemCount(4);
}

// What a row puts in the panel: the element to click, and what the click's
// command does to what holds it.
struct HeldElement {
    std::function<CZaraBaseRibbonElement*()> clicked;  // once laid out
    std::function<void()> rebuild;
};

HeldElement GalleryRebuildingItsIcons(CZaraRibbonPanel& panel)
{
    auto* pPalette = new CZaraRibbonPaletteButton;
    pPalette->SetID(ID_RT_SAVE);
    AddGalleryIcons(*pPalette);
    panel.Add(pPalette);
    return {[pPalette] { return pPalette->GetItemIcon(1); }, [pPalette] {
                pPalette->Clear();
                AddGalleryIcons(*pPalette);
            }};
}

// A group of two buttons; the second one's command empties the group or
// puts another button in its place.
CZaraRibbonButtonsGroup* AddButtonsGroup(CZaraRibbonPanel& panel)
{
    auto* pGroup = new CZaraRibbonButtonsGroup;
    pGroup->AddButton(new CGuardedButton(ID_RT_SAVE, L"Save"));
    pGroup->AddButton(new CGuardedButton(ID_RT_OPEN, L"Open"));
    panel.Add(pGroup);
    return pGroup;
}

HeldElement GroupButtonEmptyingItsGroup(CZaraRibbonPanel& panel)
{
    CZaraRibbonButtonsGroup* pGroup = AddButtonsGroup(panel);
    return {[pGroup] { return pGroup->GetButton(1); }, [pGroup] { pGroup->RemoveAll(); }};
}

HeldElement GroupButtonReplacedInItsGroup(CZaraRibbonPanel& panel)
{
    CZaraRibbonButtonsGroup* pGroup = AddButtonsGroup(panel);
    return {[pGroup] { return pGroup->GetButton(1); },
            [pGroup] { EXPECT_TRUE(pGroup->ReplaceByID(ID_RT_OPEN, new CGuardedButton(ID_RT_OPEN, L"Open"))); }};
}

// A click on an element on the bar whose command deletes it through what
// holds it, the panel staying: the element pressed and highlighted goes,
// and the panel and the bar, ending the press and moving the highlight on,
// read nothing of it.
TEST(RibbonCallOutGuardTest, AnElementDeletedByItsHolderOnItsOwnCommandIsLeftUnread)
{
    const struct {
        const char* pszName;
        HeldElement (*make)(CZaraRibbonPanel&);
    } rows[] = {
        {"a gallery's icon whose command rebuilds the gallery's icons", GalleryRebuildingItsIcons},
        {"a group's button whose command empties the group", GroupButtonEmptyingItsGroup},
        {"a group's button whose command puts another button in its place", GroupButtonReplacedInItsGroup},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        const CursorAway away;
        RebuildingFrame frame;
        CZaraRibbonBar& bar = frame.m_wndBar;
        CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
        CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Styles"));
        HeldElement held = r.make(*pPanel);
        bar.SetActiveCategory(pCategory);
        bar.RecalcLayout();
        CZaraBaseRibbonElement* pClicked = held.clicked();
        ASSERT_NE(nullptr, pClicked);
        const CPoint pt = pClicked->GetRect().CenterPoint();
        ASSERT_EQ(pClicked, bar.HitTest(pt, TRUE));
        frame.m_rebuild = held.rebuild;
        s_nFaults = 0;
        void* pCounter = ::AddVectoredExceptionHandler(1, CountFault);
        bar.SendMessage(WM_MOUSEMOVE, 0, At(pt));
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
        bar.SendMessage(WM_LBUTTONUP, 0, At(pt));
        bar.SendMessage(WM_MOUSEMOVE, 0, At(CPoint(pt.x + 300, pt.y)));
        ::RemoveVectoredExceptionHandler(pCounter);
        EXPECT_FALSE(frame.m_rebuild);
        EXPECT_EQ(1u, frame.Commands().size());
        EXPECT_EQ(0, s_nFaults);
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// A press in a popup outside the copy of an edit box being edited gives the
// popup the focus: the focus loss hands the text to a search box of the
// command, whose search closes the frame and the popup with it.
void PressInAPopupOutsideAnEditHandingTheTextToASearchThatClosesTheFrame(Outcome& out)
{
    const CursorAway away;
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Find"));
    auto* pEdit = new CGuardedEdit(ID_RT_OPEN, 80, L"Find");
    pEdit->m_bAutoComplete = TRUE;
    auto* pTwin = new FrameClosingSearchEdit(ID_RT_OPEN, 80, L"Search");
    pTwin->EnableSearchMode(TRUE, L"Search");
    pPanel->Add(pEdit);
    pPanel->Add(pTwin);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    ::ShowWindow(pFrame->GetSafeHwnd(), SW_SHOW);
    CZaraRibbonPanelMenuBar::ElementArray elements;
    elements.Add(pEdit);
    auto* pMenu = new CGuardedMenu(&bar, elements);
    ASSERT_TRUE(pMenu->Create(pFrame, 20, 200, nullptr, FALSE, TRUE));
    out.gone.push_back(pMenu->GetSafeHwnd());
    CZaraRibbonPanelMenuBar& menuBar = pMenu->GetRibbonBar();
    auto* pCopy = DYNAMIC_DOWNCAST(CZaraRibbonEdit, menuBar.FindByOrigin(pEdit));
    ASSERT_NE(nullptr, pCopy);
    pCopy->SetRect(CRect(4, 4, 150, 26));
    {
        CClientDC dc(&menuBar);
        pCopy->OnAfterChangeRect(&dc);
    }
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pCopy->GetEditCtrl());
    ASSERT_TRUE(pCtrl != nullptr && ::IsWindow(pCtrl->GetSafeHwnd()));
    pCtrl->SetFocus();
    ASSERT_EQ(pCtrl->GetSafeHwnd(), ::GetFocus());
    pCtrl->SetWindowText(L"ardmoor");
    ASSERT_TRUE(pCopy->IsEditMode());
    pTwin->m_bCloseOnSearch = TRUE;
    MSG msg = {menuBar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, 0};
    EXPECT_TRUE(menuBar.PreTranslateMessage(&msg));
}

// A search box whose search empties a panel (an application's override):
// the elements go, the bar and the frame stay.
class PanelEmptyingSearchEdit : public CGuardedEdit {
public:
    using CGuardedEdit::CGuardedEdit;
    CZaraRibbonPanel* m_pPanelToEmpty = nullptr;
    BOOL OnSearch() override
    {
        if (CZaraRibbonPanel* pPanel = m_pPanelToEmpty) {
            m_pPanelToEmpty = nullptr;
            pPanel->RemoveAll();  // this box with the others
        }
        return TRUE;
    }
};

// Tab in a category whose focused edit box, giving up the keyboard, hands
// its text to a search box of its command whose search empties the panel:
// the box left and the box the key moves to go, the category and the bar
// stay.
void TabFromAnEditWhoseSearchTwinEmptiesThePanel(Outcome&)
{
    const CursorAway away;
    RibbonHostFrame frame;
    CZaraRibbonBar& bar = frame.m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Find"));
    auto* pEdit = new CGuardedEdit(ID_RT_OPEN, 80, L"Find");
    pEdit->m_bAutoComplete = TRUE;
    auto* pTwin = new PanelEmptyingSearchEdit(ID_RT_OPEN, 80, L"Search");
    pTwin->EnableSearchMode(TRUE, L"Search");
    pPanel->Add(pEdit);
    pPanel->Add(pTwin);
    pPanel->Add(new CGuardedButton(ID_RT_SAVE, L"Save"));
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    frame.ShowWindow(SW_SHOW);
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_TRUE(pCtrl != nullptr && pCtrl->IsWindowVisible());
    pCtrl->SetFocus();
    ASSERT_EQ(pCtrl->GetSafeHwnd(), ::GetFocus()) << "no keyboard focus on this display";
    pEdit->m_bIsFocused = TRUE;
    ASSERT_EQ(pEdit, bar.GetFocused());
    pCtrl->SetWindowText(L"ardmoor");
    pTwin->m_pPanelToEmpty = pPanel;
    EXPECT_TRUE(pCategory->OnKey(VK_TAB));
    EXPECT_EQ(0, pPanel->GetCount());
}

// A bar whose panel holds an edit box being edited and a search box of its
// command, whose search closes the frame; the edit box is the panel's hot
// element. Then the step.
void HotEditBesideASearchThatClosesTheFrame(Outcome& out, const std::function<void(SelfDeletingFrame&, CZaraRibbonEdit&)>& step)
{
    const CursorAway away;
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Find"));
    auto* pEdit = new CGuardedEdit(ID_RT_OPEN, 80, L"Find");
    pEdit->m_bAutoComplete = TRUE;
    auto* pTwin = new FrameClosingSearchEdit(ID_RT_OPEN, 80, L"Search");
    pTwin->EnableSearchMode(TRUE, L"Search");
    pPanel->Add(pEdit);
    pPanel->Add(pTwin);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    pFrame->ShowWindow(SW_SHOW);
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_TRUE(pCtrl != nullptr && pCtrl->IsWindowVisible());
    out.gone.push_back(pCtrl->GetSafeHwnd());
    const CPoint pt = pEdit->GetRect().CenterPoint();
    ASSERT_EQ(pEdit, bar.HitTest(pt, TRUE));
    bar.SendMessage(WM_MOUSEMOVE, 0, At(pt));
    ASSERT_TRUE(pEdit->IsHighlighted());
    pCtrl->SetFocus();
    ASSERT_EQ(pCtrl->GetSafeHwnd(), ::GetFocus()) << "no keyboard focus on this display";
    pCtrl->SetWindowText(L"ardmoor");
    pTwin->m_bCloseOnSearch = TRUE;
    step(*pFrame, *pEdit);
}

// Cancel mode takes the keyboard from the hot edit box: the focus loss
// hands the text to the search box, whose search closes the frame.
void CancelModeTakingTheFocusFromAHotEditWhoseSearchTwinClosesTheFrame(Outcome& out)
{
    HotEditBesideASearchThatClosesTheFrame(
        out, [](SelfDeletingFrame& frame, CZaraRibbonEdit&) { frame.m_wndBar.SendMessage(WM_CANCELMODE); });
}

// The panel moves its keyboard mark off the edit box: the focus loss hands
// the text to the search box, whose search closes the frame.
void KeyboardMarkLeavingAnEditWhoseSearchTwinClosesTheFrame(Outcome& out)
{
    HotEditBesideASearchThatClosesTheFrame(out, [](SelfDeletingFrame&, CZaraRibbonEdit& edit) {
        CZaraRibbonPanel* pPanel = edit.GetParentPanel();
        ASSERT_NE(nullptr, pPanel);
        edit.m_bIsFocused = TRUE;
        ASSERT_EQ(&edit, pPanel->GetFocused());
        EXPECT_FALSE(pPanel->SetFocused(pPanel->GetElement(1)));
    });
}

// A key tip moves the keyboard into an edit box: the box being edited
// gives it up and hands its text to a search box of its command, whose
// search closes the frame.
void KeyTipIntoAnEditWhileAnotherHandsItsTextToASearchThatClosesTheFrame(Outcome& out)
{
    HotEditBesideASearchThatClosesTheFrame(out, [&out](SelfDeletingFrame& frame, CZaraRibbonEdit& edit) {
        CZaraRibbonPanel* pPanel = edit.GetParentPanel();
        ASSERT_NE(nullptr, pPanel);
        auto* pKeyed = new CGuardedEdit(ID_RT_SAVE, 80, L"Name");
        pKeyed->SetEditText(L"old");
        pPanel->Add(pKeyed);
        pKeyed->SetRect(CRect(10, 60, 150, 82));
        {
            CClientDC dc(&frame.m_wndBar);
            pKeyed->OnAfterChangeRect(&dc);
        }
        ASSERT_TRUE(pKeyed->GetEditCtrl() != nullptr);
        out.gone.push_back(pKeyed->GetEditCtrl()->GetSafeHwnd());
        EXPECT_TRUE(pKeyed->OnKey(FALSE));
    });
}

// A gallery whose giving up the keyboard closes the popup it is shown in
// (an application's override).
class FocusClosingPalette : public CGuardedPalette {
public:
    HWND m_hwndToClose = nullptr;
    void OnSetFocus(BOOL bSet) override
    {
        CGuardedPalette::OnSetFocus(bSet);
        if (!bSet && ::IsWindow(m_hwndToClose))
            ::SendMessage(m_hwndToClose, WM_CLOSE, 0, 0);
    }
};

// A gallery whose handling of a clicked icon closes the popup it is shown
// in (an application's override).
class ClickClosingPalette : public FocusClosingPalette {
public:
    void OnClickIcon(CZaraRibbonPaletteIcon* pIcon) override
    {
        const HWND hwndToClose = m_hwndToClose;
        m_hwndToClose = nullptr;  // closed once, here
        FocusClosingPalette::OnClickIcon(pIcon);
        if (::IsWindow(hwndToClose))
            ::SendMessage(hwndToClose, WM_CLOSE, 0, 0);
    }
};

// A click on an icon of a gallery's popup: the gallery gives up the
// keyboard before the popup hands on the click, and that closes the popup;
// or the gallery's own handling of the click closes it (bOnClick).
void ClickOnAGalleryIconThatClosesThePopup(Outcome& out, BOOL bOnClick)
{
    const CursorAway away;
    ClosingFrame frame;
    FocusClosingPalette* pPalette = bOnClick ? new ClickClosingPalette : new FocusClosingPalette;
    pPalette->SetID(ID_RT_SAVE);
    pPalette->SetParentRibbonBar(&frame.m_wndBar);
    AddGalleryIcons(*pPalette);
    pPalette->CreateIcons();
    auto* pMenu = new CGuardedMenu(pPalette);
    ASSERT_TRUE(pMenu->Create(&frame, 20, 200, nullptr, FALSE, TRUE));
    out.gone.push_back(pMenu->GetSafeHwnd());
    CZaraRibbonPanel* pShown = pMenu->GetRibbonBar().GetPanel();
    ASSERT_NE(nullptr, pShown);
    CZaraRibbonPaletteIcon* pIcon = nullptr;
    for (int i = 0; i < pShown->GetCount() && pIcon == nullptr; ++i) {
        auto* p = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pShown->GetElement(i));
        if (p != nullptr && !p->IsNavigationButton() && !p->GetRect().IsRectEmpty())
            pIcon = p;
    }
    ASSERT_NE(nullptr, pIcon);
    pPalette->m_hwndToClose = pMenu->GetSafeHwnd();
    pIcon->OnClick(pIcon->GetRect().CenterPoint());
    EXPECT_TRUE(frame.Commands().empty());
    delete pPalette;
}

void ClickOnAGalleryIconWhoseFocusLossClosesThePopup(Outcome& out)
{
    ClickOnAGalleryIconThatClosesThePopup(out, FALSE);
}

void ClickOnAGalleryIconWhoseHandlingClosesThePopup(Outcome& out)
{
    ClickOnAGalleryIconThatClosesThePopup(out, TRUE);
}

// A button of one panel on the frame's bar with its popup open, and the
// element given beside it; the frame closes once told the popup's
// highlight went. A press on the element closes its neighbour's popup.
void PressClosingANeighboursPopupWhoseNoticeClosesTheFrame(Outcome& out, CZaraBaseRibbonElement* pPressed)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Edit"));
    auto* pOpener = new CGuardedButton(ID_RT_OPEN, L"Paste");
    pOpener->AddSubItem(new CZaraRibbonButton(ID_RT_PLAIN, L"Paste special"));
    pPanel->Add(pOpener);
    pPanel->Add(pPressed);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    pOpener->OnShowPopupMenu();
    CZaraPopupMenu* pPopup = pOpener->GetPopupMenu();
    ASSERT_TRUE(pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd()));
    out.gone.push_back(pPopup->GetSafeHwnd());
    pFrame->m_bCloseOnUnhighlight = TRUE;
    pPressed->OnLButtonDown(pPressed->GetRect().CenterPoint());
}

void PressOnAButtonClosingANeighboursPopupWhoseNoticeClosesTheFrame(Outcome& out)
{
    PressClosingANeighboursPopupWhoseNoticeClosesTheFrame(out, new CGuardedButton(ID_RT_SAVE, L"Save"));
}

void PressOnASliderClosingANeighboursPopupWhoseNoticeClosesTheFrame(Outcome& out)
{
    PressClosingANeighboursPopupWhoseNoticeClosesTheFrame(out, new CGuardedSlider(ID_RT_SAVE));
}

// A button whose sub-item's own popup is open closes its popups: the
// sub-item's closing notice closes the frame.
void SubItemsPopupClosingTheFrameAsTheButtonClosesItsPopups(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    auto* pButton = new CGuardedButton(ID_RT_OPEN, L"Paste");
    auto* pSub = new CGuardedButton(ID_RT_PLAIN, L"Paste as");
    pSub->AddSubItem(new CZaraRibbonButton(ID_RT_SAVE, L"Text only"));
    pButton->AddSubItem(pSub);
    pButton->AddSubItem(new CGuardedButton(ID_RT_SAVE, L"Paste link"));
    pCategory->AddPanel(new CZaraRibbonPanel(L"Edit"))->Add(pButton);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    pSub->SetParentRibbonBar(&bar);
    pSub->SetRect(pButton->GetRect());
    pSub->OnShowPopupMenu();
    CZaraPopupMenu* pPopup = pSub->GetPopupMenu();
    ASSERT_TRUE(pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd()));
    out.gone.push_back(pPopup->GetSafeHwnd());
    pFrame->m_bCloseOnUnhighlight = TRUE;
    pButton->ClosePopup();
}

// The pointer moves in a popup from the copy of an edit box being edited
// onto a button: the copy gives up the keyboard and hands its text to a
// search box of its command, whose search closes the frame and the popup.
void PointerLeavingAnEditInAPopupWhoseSearchTwinClosesTheFrame(Outcome& out)
{
    const CursorAway away;
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Find"));
    auto* pEdit = new CGuardedEdit(ID_RT_OPEN, 80, L"Find");
    pEdit->m_bAutoComplete = TRUE;
    auto* pTwin = new FrameClosingSearchEdit(ID_RT_OPEN, 80, L"Search");
    pTwin->EnableSearchMode(TRUE, L"Search");
    pPanel->Add(pEdit);
    pPanel->Add(pTwin);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    ::ShowWindow(pFrame->GetSafeHwnd(), SW_SHOW);
    CGuardedButton button(ID_RT_SAVE, L"Save");
    button.SetParentRibbonBar(&bar);
    CZaraRibbonPanelMenuBar::ElementArray elements;
    elements.Add(pEdit);
    elements.Add(&button);
    auto* pMenu = new CGuardedMenu(&bar, elements);
    pMenu->GetRibbonBar().m_bButtonMenuMode = TRUE;  // laid out as a menu
    ASSERT_TRUE(pMenu->Create(pFrame, 20, 200, nullptr, FALSE, TRUE));
    out.gone.push_back(pMenu->GetSafeHwnd());
    CZaraRibbonPanelMenuBar& menuBar = pMenu->GetRibbonBar();
    auto* pCopy = DYNAMIC_DOWNCAST(CZaraRibbonEdit, menuBar.FindByOrigin(pEdit));
    CZaraBaseRibbonElement* pButtonCopy = menuBar.FindByOrigin(&button);
    ASSERT_TRUE(pCopy != nullptr && pButtonCopy != nullptr);
    ASSERT_FALSE(pCopy->GetRect().IsRectEmpty());
    ASSERT_FALSE(pButtonCopy->GetRect().IsRectEmpty());
    {
        CClientDC dc(&menuBar);
        pCopy->OnAfterChangeRect(&dc);
    }
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pCopy->GetEditCtrl());
    ASSERT_TRUE(pCtrl != nullptr && ::IsWindow(pCtrl->GetSafeHwnd()));
    menuBar.SendMessage(WM_MOUSEMOVE, 0, At(pCopy->GetRect().CenterPoint()));
    ASSERT_TRUE(pCopy->IsHighlighted());
    pCtrl->SetFocus();
    ASSERT_EQ(pCtrl->GetSafeHwnd(), ::GetFocus()) << "no keyboard focus on this display";
    pCtrl->SetWindowText(L"ardmoor");
    pCopy->m_bIsFocused = TRUE;
    pTwin->m_bCloseOnSearch = TRUE;
    ::SendMessage(menuBar.GetSafeHwnd(), WM_MOUSEMOVE, 0, At(pButtonCopy->GetRect().CenterPoint()));
}

class CGuardedCategory : public CZaraRibbonCategory {
public:
    using CZaraRibbonCategory::CZaraRibbonCategory;
    GUARDED_NEW_DELETE
};

class CGuardedPanel : public CZaraRibbonPanel {
public:
    using CZaraRibbonPanel::CZaraRibbonPanel;
    GUARDED_NEW_DELETE
};

// Double-clicking the active tab of a minimised ribbon closes the tab's
// popup first; the frame closes once told the popup's highlight went.
void DoubleClickOnAMinimisedTabWhosePopupsClosingClosesTheFrame(Outcome& out)
{
    auto* pFrame = new SelfDeletingFrame;
    out.gone.push_back(pFrame->GetSafeHwnd());
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CGuardedCategory(&bar, L"Home"));
    pCategory->AddPanel(new CZaraRibbonPanel(L"Edit"))->Add(new CZaraRibbonButton(ID_RT_OPEN, L"Paste"));
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    bar.SetHideFlags(1);
    CZaraRibbonTab& tab = pCategory->GetTab();
    CGuardedButton inPopup(ID_RT_SAVE, L"Save");
    inPopup.SetParentRibbonBar(&bar);
    CZaraRibbonPanelMenuBar::ElementArray elements;
    elements.Add(&inPopup);
    auto* pMenu = new CGuardedMenu(&bar, elements);
    ASSERT_TRUE(pMenu->Create(pFrame, 20, 200, nullptr, FALSE, TRUE));
    out.gone.push_back(pMenu->GetSafeHwnd());
    tab.SetDroppedDown(pMenu);
    ASSERT_TRUE(tab.IsDroppedDown());
    ASSERT_TRUE(pCategory->IsActive());
    pCategory->m_nActivationTime = -1;
    pFrame->m_bCloseOnUnhighlight = TRUE;
    tab.OnLButtonDblClk(tab.GetRect().CenterPoint());
}

// A bar that lets its frame take a category away.
class CategoryDroppingBar : public CZaraRibbonBar {
public:
    void Drop(CZaraRibbonCategory* pCategory)
    {
        const int nIndex = GetCategoryIndex(pCategory);
        if (nIndex < 0)
            return;
        m_arCategories.RemoveAt(nIndex);
        if (m_pActiveCategory == pCategory)
            m_pActiveCategory = nullptr;
        if (m_pPrevActiveCategory == pCategory)
            m_pPrevActiveCategory = nullptr;
        delete pCategory;
    }
};

// A frame that takes a category off its bar once told that no gallery item
// is highlighted any more; the bar stays.
class CategoryDroppingFrame : public CFrameWnd {
public:
    CategoryDroppingFrame()
    {
        CreateEx(0, AfxRegisterWndClass(0), L"dropping host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 200), nullptr,
                 0);
        m_wndBar.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 120), this, 0xE800, 0);
    }
    ~CategoryDroppingFrame() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    void PostNcDestroy() override {}
    CategoryDroppingBar m_wndBar;
    CZaraRibbonCategory* m_pToDrop = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_pToDrop != nullptr && message == ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM && (int)wParam == -1) {
            m_wndBar.Drop(m_pToDrop);
            m_pToDrop = nullptr;
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// A press on a panel's button closes its neighbour's popup, whose closing
// notice takes the panel's category off the bar: the panel goes, the bar
// window stays.
void PressInAPanelWhoseNeighboursPopupClosingDropsTheCategory(Outcome& out)
{
    CategoryDroppingFrame frame;
    CZaraRibbonBar& bar = frame.m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CGuardedCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CGuardedPanel(L"Edit"));
    auto* pOpener = new CGuardedButton(ID_RT_OPEN, L"Paste");
    pOpener->AddSubItem(new CZaraRibbonButton(ID_RT_PLAIN, L"Paste special"));
    auto* pPressed = new CGuardedButton(ID_RT_SAVE, L"Save");
    pPanel->Add(pOpener);
    pPanel->Add(pPressed);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    ASSERT_FALSE(pPressed->GetRect().IsRectEmpty());
    pOpener->OnShowPopupMenu();
    CZaraPopupMenu* pPopup = pOpener->GetPopupMenu();
    ASSERT_TRUE(pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd()));
    out.gone.push_back(pPopup->GetSafeHwnd());
    const CPoint point = pPressed->GetRect().CenterPoint();
    pPanel->Highlight(TRUE, point);
    ASSERT_EQ(pPressed, pPanel->GetHighlightedElement());
    frame.m_pToDrop = pCategory;
    EXPECT_EQ(nullptr, pPanel->OnLButtonDown(point));
    EXPECT_EQ(0, bar.GetCategoryCount());
    EXPECT_TRUE(::IsWindow(bar.GetSafeHwnd()));
}

// A button that tells its frame when it takes the highlight, as a gallery
// icon does; its copies (search results) are of its class, in the same
// memory.
class CNoticeButton : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CNoticeButton)
public:
    using CZaraRibbonButton::CZaraRibbonButton;
    CNoticeButton() = default;
    void OnHighlight(BOOL bHighlight) override
    {
        CZaraRibbonButton::OnHighlight(bHighlight);
        if (bHighlight && ::IsWindow(s_hwndTold))
            ::SendMessage(s_hwndTold, ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM, 0, 0);
    }
    // The window told of the highlight.
    static HWND s_hwndTold;
    GUARDED_NEW_DELETE
};
IMPLEMENT_DYNCREATE(CNoticeButton, CZaraRibbonButton)
HWND CNoticeButton::s_hwndTold = nullptr;

// The application menu and its copy in a popup, in memory that faults once
// freed.
class CGuardedMainPanel : public CZaraRibbonMainPanel {
    DECLARE_DYNCREATE(CGuardedMainPanel)
public:
    GUARDED_NEW_DELETE
};
IMPLEMENT_DYNCREATE(CGuardedMainPanel, CZaraRibbonMainPanel)

// The application menu of a frame whose Home tab holds "Paste" and "Paste
// special", open in a popup; the step runs on the popup's copy of it.
void ApplicationMenuOpen(Outcome& out, const std::function<void(ClosingFrame&, CGuardedMenu&, CZaraRibbonMainPanel&)>& step)
{
    ClosingFrame frame;
    CZaraRibbonBar& bar = frame.m_wndBar;
    CZaraRibbonCategory* pHome = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pClipboard = pHome->AddPanel(new CZaraRibbonPanel(L"Clipboard"));
    pClipboard->Add(new CNoticeButton(ID_RT_SAVE, L"Paste"));
    pClipboard->Add(new CNoticeButton(ID_RT_PLAIN, L"Paste special"));
    bar.SetActiveCategory(pHome);
    bar.RecalcLayout();
    CZaraRibbonMainButton button;
    CZaraRibbonCategory category(&bar, L"Application");
    auto* pPanel = static_cast<CZaraRibbonMainPanel*>(category.AddPanel(new CGuardedMainPanel));
    for (LPCTSTR psz : {L"Open", L"Save", L"Print", L"Close"})
        pPanel->Add(new CZaraRibbonButton(ID_RT_OPEN, psz));
    pPanel->Add(new CZaraRecentFileButton((UINT)-2, L"&1 one.nsf", L"C:\\data\\one.nsf", TRUE, TRUE));
    pPanel->EnableCommandSearch(TRUE, L"Search", 120);
    bar.SetMainCategory(&category);
    bar.SetMainButton(&button);
    button.SetRect(CRect(2, 2, 40, 40));
    const ScopedRestore detach([&frame] {
        frame.m_wndBar.SetMainButton(nullptr);
        frame.m_wndBar.SetMainCategory(nullptr);
        frame.m_wndBar.m_onSearchFilter = nullptr;
    });
    pPanel->SetMainButton(&button);
    CGuardedMenu* pMenu = OpenPopup(frame, nullptr, pPanel);
    ASSERT_NE(nullptr, pMenu);
    out.gone.push_back(pMenu->GetSafeHwnd());
    auto* pShown = DYNAMIC_DOWNCAST(CZaraRibbonMainPanel, pMenu->GetRibbonBar().GetPanel());
    ASSERT_TRUE(pShown != nullptr && pShown->IsKindOf(RUNTIME_CLASS(CGuardedMainPanel)));
    step(frame, *pMenu, *pShown);
}

// Down among the search results moves the highlight onto the second one,
// whose notice closes the popup.
void DownOntoASearchResultWhoseNoticeClosesThePopup(Outcome& out)
{
    ApplicationMenuOpen(out, [](ClosingFrame& frame, CGuardedMenu&, CZaraRibbonMainPanel& panel) {
        panel.ShowSearchResults(L"Paste");
        ASSERT_EQ(2, panel.GetSearchResultCount());
        const ScopedValue<HWND> told(CNoticeButton::s_hwndTold, frame.GetSafeHwnd());
        frame.m_nCloseOn = ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM;
        EXPECT_TRUE(panel.ProcessSearchKey(VK_DOWN));
    });
}

// The search filter (an application's override) closes the popup as it is
// asked of the first element found.
void SearchFilterClosingThePopup(Outcome& out)
{
    ApplicationMenuOpen(out, [](ClosingFrame& frame, CGuardedMenu& menu, CZaraRibbonMainPanel& panel) {
        const HWND hwndMenu = menu.GetSafeHwnd();
        std::vector<CString> asked;
        frame.m_wndBar.m_onSearchFilter = [hwndMenu, &asked](CZaraBaseRibbonElement* pElement) {
            asked.push_back(pElement->GetText());
            ::SendMessage(hwndMenu, WM_CLOSE, 0, 0);
        };
        panel.ShowSearchResults(L"Paste");
        EXPECT_EQ(std::vector<CString>{L"Paste"}, asked);
    });
}

// The search filter empties the panel that holds the elements found: the
// popup stays, the elements not asked yet are gone.
void SearchFilterEmptyingThePanelOfTheElementsFound(Outcome& out)
{
    ApplicationMenuOpen(out, [&out](ClosingFrame& frame, CGuardedMenu&, CZaraRibbonMainPanel& panel) {
        out.gone.clear();
        CZaraRibbonPanel* pClipboard = frame.m_wndBar.GetCategory(0)->GetPanel(0);
        std::vector<CString> asked;
        frame.m_wndBar.m_onSearchFilter = [pClipboard, &asked](CZaraBaseRibbonElement* pElement) {
            asked.push_back(pElement->GetText());
            pClipboard->RemoveAll();
        };
        panel.ShowSearchResults(L"Paste");
        EXPECT_EQ(std::vector<CString>{L"Paste"}, asked);
        EXPECT_EQ(0, panel.GetSearchResultCount());
        EXPECT_TRUE(panel.IsShowingSearchResults());
    });
}

// The elements found are updated before they are shown; the update handler
// of the first one closes the popup, and the panel's own disabling of a
// command without a handler has nowhere left to draw.
void UpdateHandlerOfASearchResultClosingThePopup(Outcome& out)
{
    ApplicationMenuOpen(out, [](ClosingFrame& frame, CGuardedMenu&, CZaraRibbonMainPanel& panel) {
        panel.EnableCommandSearch(TRUE, L"Search", 120, TRUE);
        CZaraBaseRibbonElement* pPaste = frame.m_wndBar.GetCategory(0)->GetPanel(0)->GetElement(0);
        ASSERT_FALSE(pPaste->GetRect().IsRectEmpty());
        frame.m_nCloseOnUpdateOf = ID_RT_SAVE;
        frame.m_updated.clear();
        panel.ShowSearchResults(L"Paste");
        EXPECT_EQ(std::vector<UINT>{ID_RT_SAVE}, frame.m_updated);
        // The element on the bar keeps the state the update gave it.
        EXPECT_TRUE(pPaste->IsDisabled());
    });
}

// A panel copy in a popup, in memory that faults once freed.
class CGuardedCopiedPanel : public CZaraRibbonPanel {
    DECLARE_DYNCREATE(CGuardedCopiedPanel)
public:
    using CZaraRibbonPanel::CZaraRibbonPanel;
    CGuardedCopiedPanel() = default;
    GUARDED_NEW_DELETE
};
IMPLEMENT_DYNCREATE(CGuardedCopiedPanel, CZaraRibbonPanel)

class CGuardedGroup : public CZaraRibbonButtonsGroup {
    DECLARE_DYNCREATE(CGuardedGroup)
public:
    CGuardedGroup() = default;
    GUARDED_NEW_DELETE
};
IMPLEMENT_DYNCREATE(CGuardedGroup, CZaraRibbonButtonsGroup)

// A popup's update pass over a copy of a panel of "Open" and "Save" (each
// directly or in a group of buttons): the update handler of "Open" closes
// the popup.
void UpdatePassOfAPanelPopupClosedByAHandler(Outcome& out, BOOL bInGroup)
{
    ClosingFrame frame;
    CZaraRibbonBar& bar = frame.m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CGuardedCopiedPanel(L"File"));
    if (bInGroup) {
        auto* pGroup = new CGuardedGroup;
        pGroup->AddButton(new CGuardedButton(ID_RT_OPEN, L"Open"));
        pGroup->AddButton(new CGuardedButton(ID_RT_SAVE, L"Save"));
        pPanel->Add(pGroup);
    } else {
        pPanel->Add(new CGuardedButton(ID_RT_OPEN, L"Open"));
        pPanel->Add(new CGuardedButton(ID_RT_SAVE, L"Save"));
    }
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    CGuardedMenu* pMenu = OpenPopup(frame, nullptr, pPanel);
    ASSERT_NE(nullptr, pMenu);
    out.gone.push_back(pMenu->GetSafeHwnd());
    CZaraRibbonPanel* pShown = pMenu->GetRibbonBar().GetPanel();
    ASSERT_TRUE(pShown != nullptr && pShown->IsKindOf(RUNTIME_CLASS(CGuardedCopiedPanel)));
    frame.m_nCloseOnUpdateOf = ID_RT_OPEN;
    frame.m_updated.clear();
    pMenu->GetRibbonBar().OnUpdateCmdUI(&frame, TRUE);
    EXPECT_EQ(std::vector<UINT>{ID_RT_OPEN}, frame.m_updated);
}

void UpdatePassOfAPanelPopupWhoseFirstHandlerClosesIt(Outcome& out)
{
    UpdatePassOfAPanelPopupClosedByAHandler(out, FALSE);
}

void UpdatePassOfAGroupInAPanelPopupWhoseFirstHandlerClosesIt(Outcome& out)
{
    UpdatePassOfAPanelPopupClosedByAHandler(out, TRUE);
}

// A category shown in a popup, two panels of one button each: the update
// handler of the first panel's button closes the popup.
void UpdatePassOfACategoryPopupWhoseFirstHandlerClosesIt(Outcome& out)
{
    ClosingFrame frame;
    CZaraRibbonBar& bar = frame.m_wndBar;
    auto* pCategory = new CGuardedCategory(&bar, L"View");
    pCategory->AddPanel(new CGuardedPanel(L"Zoom"))->Add(new CGuardedButton(ID_RT_OPEN, L"Zoom"));
    pCategory->AddPanel(new CGuardedPanel(L"Window"))->Add(new CGuardedButton(ID_RT_SAVE, L"Split"));
    auto* pMenu = new CGuardedMenu(&bar, CZaraRibbonPanelMenuBar::ElementArray());
    pMenu->GetRibbonBar().SetCategory(pCategory, CSize(300, 90));
    ASSERT_TRUE(pMenu->Create(&frame, 20, 200, nullptr, FALSE, TRUE));
    frame.m_hwndToClose = pMenu->GetSafeHwnd();
    out.gone.push_back(pMenu->GetSafeHwnd());
    frame.m_nCloseOnUpdateOf = ID_RT_OPEN;
    frame.m_updated.clear();
    pMenu->GetRibbonBar().OnUpdateCmdUI(&frame, TRUE);
    EXPECT_EQ(std::vector<UINT>{ID_RT_OPEN}, frame.m_updated);
}

// The application's main button, deleted with its ribbon bar, in memory
// that faults once freed.
class CGuardedMainButton : public CZaraRibbonMainButton {
public:
    GUARDED_NEW_DELETE
};

// The search filter asked of the second element found takes the ribbon bar
// away, the main button with it: the popup stays. The copy of the first
// element, made before, would lead back into the ribbon.
void SearchFilterTakingTheRibbonBarAway(Outcome& out)
{
    ApplicationMenuOpen(out, [&out](ClosingFrame& frame, CGuardedMenu&, CZaraRibbonMainPanel& panel) {
        out.gone.clear();
        auto& bar = frame.m_wndBar;
        auto* pButton = new CGuardedMainButton;
        pButton->SetParentRibbonBar(&bar);
        panel.SetMainButton(pButton);
        std::vector<CString> asked;
        bar.m_onSearchFilter = [&bar, pButton, &asked](CZaraBaseRibbonElement* pElement) {
            asked.push_back(pElement->GetText());
            if (asked.size() == 2) {
                bar.DestroyWindow();
                delete pButton;
            }
        };
        panel.ShowSearchResults(L"Paste");
        EXPECT_EQ((std::vector<CString>{L"Paste", L"Paste special"}), asked);
        EXPECT_EQ(0, panel.GetSearchResultCount()) << "no result leads into the ribbon taken away";
        EXPECT_EQ(nullptr, panel.GetMainButton());
    });
}

// A pinned file chosen in the application menu opens at once; the opening
// (a save prompt's modal loop) lets the popup close.
class PopupClosingDocManager : public CDocManager {
public:
    HWND m_hwndToClose = nullptr;
    std::vector<CString> m_opened;
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName, BOOL) override
    {
        m_opened.push_back(lpszFileName);
        if (::IsWindow(m_hwndToClose))
            ::SendMessage(m_hwndToClose, WM_CLOSE, 0, 0);
        return nullptr;
    }
};

void PinnedFileWhoseOpeningClosesTheApplicationMenu(Outcome& out)
{
    ApplicationMenuOpen(out, [](ClosingFrame&, CGuardedMenu& menu, CZaraRibbonMainPanel& panel) {
        CWinApp app(L"RibbonCallOutPinnedFile");
        PopupClosingDocManager manager;
        manager.m_hwndToClose = menu.GetSafeHwnd();
        app.m_pDocManager = &manager;
        const ScopedRestore restore([&app] { app.m_pDocManager = nullptr; });
        CZaraBaseRibbonElement* pFile = nullptr;
        for (int i = 0; i < panel.GetCount() && pFile == nullptr; ++i)
            if (panel.GetElement(i)->IsKindOf(RUNTIME_CLASS(CZaraRecentFileButton)))
                pFile = panel.GetElement(i);
        ASSERT_NE(nullptr, pFile);
        menu.GetRibbonBar().OnClickElement(pFile);
        EXPECT_EQ(std::vector<CString>{L"C:\\data\\one.nsf"}, manager.m_opened);
    });
}

// A user tool whose program is missing; the report of it (a message box)
// lets the popup close.
HWND s_hwndClosedOnReport = nullptr;
std::vector<CString> s_reports;

BOOL LaunchNothing(const CZaraUserTool::LaunchRequest&)
{
    return FALSE;
}

void ReportClosingThePopup(const CString& strMessage)
{
    s_reports.push_back(strMessage);
    if (::IsWindow(s_hwndClosedOnReport))
        ::SendMessage(s_hwndClosedOnReport, WM_CLOSE, 0, 0);
}

// The key tip of a user tool in a collapsed panel of a category shown in a
// popup: the tool runs at once, and its report closes the popup.
void KeyTipOfAUserToolWhoseReportClosesThePopup(Outcome& out)
{
    const UINT kPlaceholder = 42000;
    const UINT kTool = 42001;
    ClosingFrame frame;
    CZaraUserToolsManager manager(kPlaceholder, kTool, kTool + 8);
    const ScopedValue<CZaraUserToolsManager*> tools(g_pUserToolsManager, &manager);
    CZaraUserTool* pTool = manager.CreateNewTool();
    ASSERT_NE(nullptr, pTool);
    pTool->m_strName = L"Editor";
    pTool->SetCommand(L"C:\\nowhere\\editor.exe");
    const ScopedValue<CZaraUserTool::PFNLAUNCH> launch(CZaraUserTool::s_pfnLaunch, &LaunchNothing);
    const ScopedValue<CZaraUserTool::PFNREPORT> report(CZaraUserTool::s_pfnReport, &ReportClosingThePopup);
    s_reports.clear();

    CZaraRibbonBar& bar = frame.m_wndBar;
    auto* pCategory = new CZaraRibbonCategory(&bar, L"Home");
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Tools"));
    pPanel->Add(new CZaraRibbonButton(kPlaceholder, L"Tools"));
    auto* pMenu = new CGuardedMenu(&bar, CZaraRibbonPanelMenuBar::ElementArray());
    pMenu->GetRibbonBar().SetCategory(pCategory, CSize(300, 90));
    ASSERT_TRUE(pMenu->Create(&frame, 20, 200, nullptr, FALSE, TRUE));
    out.gone.push_back(pMenu->GetSafeHwnd());
    // The layout makes the tool's button anew from the user's tools.
    CZaraBaseRibbonElement* pElement = pPanel->FindByID(pTool->m_nCmdId);
    ASSERT_NE(nullptr, pElement);
    // The panel shows as its collapsed button; the tool has no place.
    pPanel->GetDefaultButton().SetRect(CRect(0, 0, 40, 80));
    pElement->SetRect(CRect(0, 0, 0, 0));
    // One of the popup's items, as a copy in a panel's popup is.
    pElement->SetParentMenu(&pMenu->GetRibbonBar());
    ASSERT_EQ(pPanel, pElement->GetParentPanel());
    ASSERT_TRUE(pPanel->IsShownCollapsed());
    const ScopedValue<HWND> closed(s_hwndClosedOnReport, pMenu->GetSafeHwnd());
    EXPECT_TRUE(pElement->OnKey(FALSE));
    EXPECT_EQ(1u, s_reports.size());
}

TEST(RibbonCallOutGuardTest, ACalleeThatClosesThePopupOrTheFrameLeavesNothingOfThemRead)
{
    const struct {
        const char* pszName;
        Row row;
    } rows[] = {
        {"a slider dragged in a panel popup sends a command that closes it", SliderDraggedInAPanelPopup},
        {"a slider dragged in a category popup sends a command that closes it", SliderDraggedInACategoryPopup},
        {"the undo button's menu notice closes its popup", UndoButtonOpeningItsMenu},
        {"a press in the application menu sends a command that closes it", PressInTheApplicationMenu},
        {"an auto-repeat step sends a command that closes its popup", RepeatedStepInAPopup},
        {"the customise menu closes the frame and answers it showed none", CustomiseButtonWhoseMenuClosesTheFrame},
        {"the application menu's notice closes the frame", ApplicationMenuWhoseNoticeClosesTheFrame},
        {"the frame closes while its system menu shows", SystemMenuDuringWhichTheFrameCloses},
        {"a button's command empties its panel, and the pointer moves on", ButtonWhoseCommandEmptiesItsPanel},
        {"an arrow key onto a gallery icon whose notice closes the popup", ArrowKeyOntoAGalleryIcon},
        {"the pointer onto a gallery icon whose notice closes the popup", PointerOntoAGalleryIcon},
        {"cancel mode while a gallery icon on the bar is highlighted, its notice closes the frame",
         CancelModeWhileAGalleryIconOnTheBarIsHighlighted},
        {"the pointer leaves an edit box while a gallery icon on the bar is highlighted, its notice closes the frame",
         PointerLeavingAnEditWhileAGalleryIconIsHighlighted},
        {"a menu button's popup closes, and the closing notice closes the frame",
         MenuButtonWhosePopupClosesAndTheNoticeClosesTheFrame},
        {"an arrow key in a popup whose opener's hook closes it", ArrowKeyWhoseOpenersHookClosesThePopup},
        {"a press on the bar closes a button's open popup, and the closing notice closes the frame",
         PressOnTheBarWhilePopupClosingTheFrameShows},
        {"the backstage view closes, and the closing notice closes the frame",
         BackstageViewWhoseClosingNoticeClosesTheFrame},
        {"the pointer moves between two icons of a gallery on the bar, the first one's notice rebuilds the gallery",
         PointerBetweenTwoIconsWhoseUnhighlightRebuildsTheGallery},
        {"the pointer moves between two icons of a gallery's popup, the first one's notice empties the popup's panel",
         PointerBetweenTwoIconsInAPopupWhoseUnhighlightEmptiesItsPanel},
        {"a colour button's menu notice empties its panel", ColorButtonWhoseMenuNoticeEmptiesItsPanel},
        {"the frame closes while the colour dialog of \"more colours\" shows", MoreColoursDuringWhichTheFrameCloses},
        {"a tab's default action presses it, and the press closes the frame", TabDefaultActionWhosePressClosesTheFrame},
        {"a press on the caption closes an active popup whose closing closes the frame",
         PressOnTheCaptionClosesAnActivePopupThatClosesTheFrame},
        {"Ctrl+X in a search box whose search closes the frame", CutInASearchBoxWhoseSearchClosesTheFrame},
        {"the pointer moves from a highlighted gallery icon onto an edit box, the icon's notice closes the frame",
         PointerOntoAnEditWhileAGalleryIconIsHighlighted},
        {"Enter in an edit box whose open popup's closing notice closes the frame",
         EnterInAnEditWhosePopupsClosingClosesTheFrame},
        {"Enter hands the text to a search box whose search closes the frame",
         EnterHandingTheTextToASearchThatClosesTheFrame},
        {"the focus leaving an edit box hands the text to a search box whose search closes the frame",
         FocusLossHandingTheTextToASearchThatClosesTheFrame},
        {"a spin step hands the number to a search box whose search closes the frame",
         SpinStepHandingTheTextToASearchThatClosesTheFrame},
        {"the undo button's menu notice empties its panel", UndoButtonWhoseMenuNoticeEmptiesItsPanel},
        {"\"more colours\" closes the colour button's popup, and the closing notice closes the frame",
         MoreColoursWhosePopupsClosingClosesTheFrame},
        {"the customise menu rebuilds the toolbar and answers it showed none",
         CustomiseButtonWhoseMenuRebuildsTheToolbar},
        {"a press on an edit box whose taking the focus closes the frame", PressOnAnEditWhoseFocusGainClosesTheFrame},
        {"a press beside an edit box being edited whose giving up the focus closes the frame",
         PressBesideAnEditWhoseFocusLossClosesTheFrame},
        {"a press in a popup ends the editing of a box on the bar, whose search twin closes the frame",
         PressInAPopupEndingAnEditWhoseSearchTwinClosesTheFrame},
        {"a press on the bar ends a focused edit box's editing, whose search twin closes the frame",
         PressOnTheBarEndingAFocusedEditWhoseSearchTwinClosesTheFrame},
        {"a press on a second edit box takes the focus from the first, whose search twin closes the frame",
         PressOnASecondEditWhileTheFirstsCommandClosesTheFrame},
        {"a press beside an edit box being edited takes its focus, and its search twin closes the frame",
         PressBesideAnEditWhoseFocusLossCommandClosesTheFrame},
        {"Escape hands the old text to a search box whose search closes the frame",
         EscapeHandingTheOldTextToASearchThatClosesTheFrame},
        {"a click outside an edit box gives the bar the focus, and the focus loss hands the text to a search box "
         "whose search closes the frame",
         ClickOutsideHandingTheTextToASearchThatClosesTheFrame},
        {"a press in a popup outside an edit box being edited hands the text to a search box whose search closes "
         "the frame",
         PressInAPopupOutsideAnEditHandingTheTextToASearchThatClosesTheFrame},
        {"a search box takes the focus from an edit box that hands it the text, and its search closes the frame",
         SearchBoxTakingTheFocusFromAnEditThatHandsItTheText},
        {"a press on the spin buttons ends the editing, which hands the text to a search box whose search closes "
         "the frame",
         PressOnTheSpinHandingTheTextToASearchThatClosesTheFrame},
        {"a completed text runs the search box's search, which closes the frame",
         CompletionInASearchBoxWhoseSearchClosesTheFrame},
        {"Tab from an edit box hands its text to a search box whose search empties the panel",
         TabFromAnEditWhoseSearchTwinEmptiesThePanel},
        {"cancel mode takes the keyboard from a hot edit box, which hands its text to a search box whose search "
         "closes the frame",
         CancelModeTakingTheFocusFromAHotEditWhoseSearchTwinClosesTheFrame},
        {"the panel's keyboard mark leaves an edit box, which hands its text to a search box whose search closes "
         "the frame",
         KeyboardMarkLeavingAnEditWhoseSearchTwinClosesTheFrame},
        {"a key tip moves the keyboard into an edit box, and the box left hands its text to a search box whose "
         "search closes the frame",
         KeyTipIntoAnEditWhileAnotherHandsItsTextToASearchThatClosesTheFrame},
        {"a click on a gallery icon in a popup, the gallery's giving up the keyboard closes the popup",
         ClickOnAGalleryIconWhoseFocusLossClosesThePopup},
        {"a click on a gallery icon in a popup, the gallery's handling of the click closes the popup",
         ClickOnAGalleryIconWhoseHandlingClosesThePopup},
        {"a press on a button closes its neighbour's popup, whose closing notice closes the frame",
         PressOnAButtonClosingANeighboursPopupWhoseNoticeClosesTheFrame},
        {"a press on a slider closes its neighbour's popup, whose closing notice closes the frame",
         PressOnASliderClosingANeighboursPopupWhoseNoticeClosesTheFrame},
        {"a button closes its sub-item's popup, whose closing notice closes the frame",
         SubItemsPopupClosingTheFrameAsTheButtonClosesItsPopups},
        {"the pointer leaves an edit box in a popup, which hands its text to a search box whose search closes the "
         "frame",
         PointerLeavingAnEditInAPopupWhoseSearchTwinClosesTheFrame},
        {"a double click on a minimised tab closes its popup, whose closing notice closes the frame",
         DoubleClickOnAMinimisedTabWhosePopupsClosingClosesTheFrame},
        {"a press in a panel closes a neighbour's popup, whose closing notice takes the panel's category away",
         PressInAPanelWhoseNeighboursPopupClosingDropsTheCategory},
        {"Down among the search results onto one whose notice closes the application menu",
         DownOntoASearchResultWhoseNoticeClosesThePopup},
        {"the search filter closes the application menu", SearchFilterClosingThePopup},
        {"the search filter empties the panel of the elements found", SearchFilterEmptyingThePanelOfTheElementsFound},
        {"the search filter takes the ribbon bar away, its main button with it", SearchFilterTakingTheRibbonBarAway},
        {"a pinned file's opening closes the application menu", PinnedFileWhoseOpeningClosesTheApplicationMenu},
        {"the update handler of a search result closes the application menu",
         UpdateHandlerOfASearchResultClosingThePopup},
        {"a panel popup's update pass, the first handler closes the popup",
         UpdatePassOfAPanelPopupWhoseFirstHandlerClosesIt},
        {"a panel popup's update pass over a group of buttons, the first handler closes the popup",
         UpdatePassOfAGroupInAPanelPopupWhoseFirstHandlerClosesIt},
        {"a category popup's update pass, the first handler closes the popup",
         UpdatePassOfACategoryPopupWhoseFirstHandlerClosesIt},
        {"a user tool's key tip in a collapsed panel, whose report closes the popup",
         KeyTipOfAUserToolWhoseReportClosesThePopup},
    };
    CZaraPopupMenu* pSavedActive = CZaraPopupMenu::m_pActivePopupMenu;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        Outcome out;
        s_nFaults = 0;
        void* pCounter = ::AddVectoredExceptionHandler(1, CountFault);
        r.row(out);
        ::RemoveVectoredExceptionHandler(pCounter);
        EXPECT_EQ(0, s_nFaults);
        for (HWND hwnd : out.gone)
            EXPECT_FALSE(::IsWindow(hwnd));
        RibbonHostFrame::CloseAll(out.gone);
        CZaraPopupMenu::m_pActivePopupMenu = pSavedActive;
        EXPECT_NE(0u, test_sealed::SealedCount());
        ReleaseFreed();
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// A button whose close of its drop-down dialog, or whose command, runs what
// a row gives it once, in place of the rest: an application's override
// that shows a message box (its loop handles what was posted) and rebuilds
// the ribbon, this button with it.
class CHookedPopupButton : public CGuardedButton {
public:
    using CGuardedButton::CGuardedButton;
    std::function<void()> m_onClose;
    std::function<void()> m_onCommand;
    void OnClosePopupDlg(BOOL bOK) override
    {
        if (!RunOnce(m_onClose))
            CGuardedButton::OnClosePopupDlg(bOK);
    }
    BOOL NotifyCommand(BOOL bWithDelay) override
    {
        return RunOnce(m_onCommand) || CGuardedButton::NotifyCommand(bWithDelay);
    }

private:
    static BOOL RunOnce(std::function<void()>& hook)
    {
        if (!hook)
            return FALSE;
        const std::function<void()> run = std::move(hook);
        hook = nullptr;
        run();
        return TRUE;
    }
};

class GuardPopupDialog : public CZaraDialog {
    DECLARE_DYNCREATE(GuardPopupDialog)
};
IMPLEMENT_DYNCREATE(GuardPopupDialog, CZaraDialog)

// OK in a button's drop-down dialog, whose button's override, run as the
// dialog reports the close, lets the popup close and deletes the button:
// neither the button nor the dialog is read once the override returns.
TEST(RibbonCallOutGuardTest, AButtonDeletedAsItsDropDownDialogClosesIsLeftUnread)
{
    const struct {
        const char* pszName;
        std::function<void()> CHookedPopupButton::*hook;
    } rows[] = {
        {"the override of the dialog's close", &CHookedPopupButton::m_onClose},
        {"the override of the command", &CHookedPopupButton::m_onCommand},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        const CursorAway away;
        CZaraPopupMenu* pSavedActive = CZaraPopupMenu::m_pActivePopupMenu;
        RibbonHostFrame frame;
        auto* pButton = new CHookedPopupButton(ID_RT_SAVE, L"Colour");
        pButton->SetParentRibbonBar(&frame.m_wndBar);
        pButton->SetPopupDialog(RUNTIME_CLASS(GuardPopupDialog), IDD_RT_POPUP);
        pButton->SetRect(CRect(10, 10, 70, 34));
        pButton->OnLButtonDown(CPoint(20, 20));
        CZaraDialog* pDialog = pButton->GetPopupDlg();
        ASSERT_NE(nullptr, pDialog);
        const HWND hwndDialog = pDialog->GetSafeHwnd();
        const HWND hwndPopup = ::GetParent(hwndDialog);
        ASSERT_TRUE(::IsWindow(hwndPopup));
        BOOL bDeleted = FALSE;
        pButton->*r.hook = [pButton, &bDeleted] {
            RibbonHostFrame::Pump();
            delete pButton;
            bDeleted = TRUE;
        };
        s_nFaults = 0;
        void* pCounter = ::AddVectoredExceptionHandler(1, CountFault);
        ::SendMessage(hwndDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        RibbonHostFrame::Pump();
        ::RemoveVectoredExceptionHandler(pCounter);
        EXPECT_TRUE(bDeleted);
        EXPECT_FALSE(::IsWindow(hwndPopup));
        EXPECT_EQ(0, s_nFaults);
        RibbonHostFrame::CloseAll({hwndPopup});
        if (!bDeleted)
            delete pButton;
        CZaraPopupMenu::m_pActivePopupMenu = pSavedActive;
        ReleaseFreed();
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// Filling the application menu while it is open replaces its right element
// or drops its search box: the panel and its popup forget the old one, which
// may be the highlighted element.
TEST(RibbonCallOutGuardTest, AnElementReplacedInTheOpenApplicationMenuIsForgotten)
{
    const struct {
        const char* pszName;
        std::function<CZaraBaseRibbonElement*(CZaraRibbonMainPanel&)> old;
        std::function<void(CZaraRibbonMainPanel&)> replace;
    } rows[] = {
        {"the recent files list replaced",
         [](CZaraRibbonMainPanel& panel) {
             // Put in while the menu is open, beside the commands, with one
             // file: the file's button is what takes the highlight.
             panel.AddRecentFilesList(L"Recent Documents");
             auto* pList = DYNAMIC_DOWNCAST(CZaraRibbonRecentFilesList, panel.GetRightElement());
             pList->AddButton(new CZaraRecentFileButton((UINT)-2, L"&1 two.nsf", L"C:\\data\\two.nsf", TRUE, FALSE));
             const CRect rectCommands = panel.GetCommandsRect();
             pList->SetRect(CRect(rectCommands.right, rectCommands.top, rectCommands.right + 200, rectCommands.bottom));
             CClientDC dc(nullptr);
             pList->OnAfterChangeRect(&dc);
             return pList->GetButton(0);
         },
         [](CZaraRibbonMainPanel& panel) { panel.AddRecentFilesList(L"Pinned Documents"); }},
        {"the search box dropped",
         [](CZaraRibbonMainPanel& panel) -> CZaraBaseRibbonElement* { return panel.GetSearchBox(); },
         [](CZaraRibbonMainPanel& panel) { panel.EnableCommandSearch(FALSE); }},
    };
    CZaraPopupMenu* pSavedActive = CZaraPopupMenu::m_pActivePopupMenu;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        Outcome out;
        ApplicationMenuOpen(out, [&r](ClosingFrame&, CGuardedMenu&, CZaraRibbonMainPanel& panel) {
            CZaraBaseRibbonElement* pOld = r.old(panel);
            ASSERT_NE(nullptr, pOld);
            ASSERT_FALSE(pOld->GetRect().IsRectEmpty());
            panel.Highlight(TRUE, pOld->GetRect().CenterPoint());
            ASSERT_EQ(pOld, panel.GetHighlightedElement());
            r.replace(panel);
            EXPECT_EQ(nullptr, panel.GetHighlightedElement());
        });
        RibbonHostFrame::CloseAll(out.gone);
        CZaraPopupMenu::m_pActivePopupMenu = pSavedActive;
        ReleaseFreed();
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

}  // namespace ribbon_call_out_guard_test
