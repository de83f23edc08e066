// A toolbar with a colour menu button and a calendar menu button in a real
// window under Xvfb, each opened with real mouse clicks.
//
// "--check": a click on the colour button opens its colour popup under it;
// a click on a colour cell sends the colour command and gives the button
// that colour; a click on the calendar button opens the calendar under it;
// a click on a day sends the date command and gives the button that date.
// Ends with 0 when all agree. Without "--check" the colour popup stays
// open for a screenshot.

#include <afxwin.h>

#include "CColorPopup.h"
#include "CCalendarPopup.h"
#include "CZaraCalendarMenuButton.h"
#include "CZaraColorMenuButton.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBar.h"
#include "CZaraToolBarColorButton.h"
#include "GuiPixelCheck.h"
#include "GuiSampleInput.h"
#include "ZaraToolbarFrameTable.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const UINT_PTR kStepTimer = 1;
// A step waits for the state it checks, polled on the step timer: a busy
// machine may take seconds to show a popup or deliver a click. The bound
// only ends a run whose state never comes.
const UINT kPollMs = 200;
const int kMaxPolls = 150;
const UINT kColorCmd = 33001;
const UINT kDateCmd = 33002;


class CPickersFrame : public CFrameWnd {
public:
    explicit CPickersFrame(bool bCheck) : m_bCheck(bCheck) {}
    BOOL MakeBar();

    int m_nResult = 1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override
    {
        PostQuitMessage(m_nResult);
        CFrameWnd::PostNcDestroy();
    }
    // Handlers keep the buttons enabled; WindowProc records the commands first.
    afx_msg void OnPick() {}
    DECLARE_MESSAGE_MAP()

private:
    // Ended: the step closed the window, which deleted this object.
    enum class StepResult { Done, Wait, Failed, Ended };
    StepResult Step(int nStep);
    // Wait while the state is not there yet and the bound is not reached.
    bool StillWaiting(bool bThere) { return !bThere && m_nPolls < kMaxPolls; }
    void Finish(bool bOk);
    CPoint ButtonCenter(CZaraToolbarButton* pButton)
    {
        CPoint pt = pButton->m_rect.CenterPoint();
        m_toolBar.ClientToScreen(&pt);
        return pt;
    }

    bool m_bCheck;
    bool m_bOk = true;
    int m_nStep = 0;
    int m_nPolls = 0;  // ticks the current step has waited
    std::vector<UINT> m_commands;
    CZaraToolBar m_toolBar;
    CZaraColorMenuButton* m_pColor = nullptr;
    CZaraCalendarMenuButton* m_pCalendar = nullptr;
    COLORREF m_colorClicked = (COLORREF)-1;
    COleDateTime m_dateClicked;
};

BEGIN_MESSAGE_MAP(CPickersFrame, CFrameWnd)
ON_COMMAND(kColorCmd, OnPick)
ON_COMMAND(kDateCmd, OnPick)
END_MESSAGE_MAP()

BOOL CPickersFrame::MakeBar()
{
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                            AFX_IDW_TOOLBAR))
        return FALSE;
    m_pColor = new CZaraColorMenuButton;
    m_pColor->m_nID = kColorCmd;
    m_pColor->m_strText = L"Colour";
    m_pColor->m_bText = TRUE;
    m_pColor->m_bImage = FALSE;
    m_pColor->m_bShowAutomatic = TRUE;
    m_pColor->m_strAutomaticLabel = L"Automatic";
    m_pColor->m_bShowOther = TRUE;
    m_pColor->m_strOtherLabel = L"More Colors...";
    CZaraColorBar::InitColors(nullptr, m_pColor->m_arPaletteColors);
    m_pCalendar = new CZaraCalendarMenuButton;
    m_pCalendar->m_nID = kDateCmd;
    m_pCalendar->m_strText = L"Date";
    m_pCalendar->m_bText = TRUE;
    m_pCalendar->m_bImage = FALSE;
    m_pCalendar->SetSelectedDate(COleDateTime(2026, 5, 12, 0, 0, 0), FALSE);
    m_toolBar.InsertButton(m_pColor);
    m_toolBar.InsertButton(m_pCalendar);
    m_toolBar.SetWindowPos(nullptr, 0, 0, 300, 32, SWP_NOZORDER | SWP_NOACTIVATE);
    m_toolBar.RecalcButtonLocations();
    m_toolBar.Invalidate();
    SetTimer(kStepTimer, kPollMs, nullptr);
    return TRUE;
}

LRESULT CPickersFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && lParam == 0 && (LOWORD(wParam) == kColorCmd || LOWORD(wParam) == kDateCmd)) {
        m_commands.push_back(LOWORD(wParam));
        return 0;
    }
    if (message == WM_TIMER && wParam == kStepTimer) {
        const StepResult result = Step(m_nStep);
        if (result == StepResult::Ended)
            return 0;
        if (result == StepResult::Wait) {
            ++m_nPolls;
            return 0;
        }
        if (result == StepResult::Failed)
            m_bOk = false;
        ++m_nStep;
        m_nPolls = 0;
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

CPickersFrame::StepResult CPickersFrame::Step(int nStep)
{
    auto Result = [](bool bOk) { return bOk ? StepResult::Done : StepResult::Failed; };
    switch (nStep) {
    case 0:  // the window settles in the foreground first
        if (StillWaiting(::GetForegroundWindow() == m_hWnd)) {
            SetForegroundWindow();
            return StepResult::Wait;
        }
        return StepResult::Done;
    case 1: {
        // The button's own part applies the colour; its arrow drops the bar down.
        CPoint pt = m_pColor->GetArrowRect().CenterPoint();
        m_toolBar.ClientToScreen(&pt);
        ClickAtScreen(pt);
        return StepResult::Done;
    }
    case 2: {
        auto* pPopup = DYNAMIC_DOWNCAST(CColorPopup, m_pColor->GetPopupMenu());
        if (StillWaiting(pPopup != nullptr && pPopup->IsWindowVisible()))
            return StepResult::Wait;
        if (!m_bCheck) {
            KillTimer(kStepTimer);  // the popup stays open for the screenshot
            std::fprintf(stderr, "colour popup %s\n", pPopup != nullptr ? "open" : "closed");
            return StepResult::Done;
        }
        bool bOk = ExpectInSample(pPopup != nullptr && pPopup->IsWindowVisible(), "the colour button opens its popup");
        if (pPopup == nullptr) {
            Finish(false);
            return StepResult::Ended;
        }
        CRect rectPopup, rectButton = m_pColor->m_rect;
        pPopup->GetWindowRect(rectPopup);
        m_toolBar.ClientToScreen(rectButton);
        bOk = ExpectInSample(std::abs(rectPopup.top - rectButton.bottom) <= 2, "the popup opens under the button") && bOk;
        CZaraColorBar& bar = pPopup->GetColorBar();
        for (int i = 0; i < bar.GetCount(); ++i) {
            auto* pCell = DYNAMIC_DOWNCAST(CZaraToolBarColorButton, bar.GetButton(i));
            if (pCell != nullptr && !pCell->IsTextRow() && !pCell->m_bIsOther && !pCell->m_bIsOtherColor &&
                pCell->m_Color == RGB(255, 0, 0)) {
                m_colorClicked = pCell->m_Color;
                CPoint pt = pCell->m_rect.CenterPoint();
                bar.ClientToScreen(&pt);
                ClickAtScreen(pt);
                break;
            }
        }
        return Result(ExpectInSample(m_colorClicked != (COLORREF)-1, "a red cell on the bar") && bOk);
    }
    case 3: {
        const bool bClosed = CZaraPopupMenu::GetActive() == nullptr && m_pColor->GetPopupMenu() == nullptr;
        if (StillWaiting(!m_commands.empty() && bClosed))
            return StepResult::Wait;
        bool bOk = ExpectInSample(m_commands == std::vector<UINT>{kColorCmd}, "the colour command is sent");
        bOk = ExpectInSample(m_pColor->GetColor() == m_colorClicked, "the button takes the colour") && bOk;
        bOk = ExpectInSample(bClosed, "the colour popup closed") && bOk;
        ClickAtScreen(ButtonCenter(m_pCalendar));
        return Result(bOk);
    }
    case 4: {
        auto* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, m_pCalendar->GetPopupMenu());
        if (StillWaiting(pPopup != nullptr && pPopup->IsWindowVisible()))
            return StepResult::Wait;
        if (!ExpectInSample(pPopup != nullptr && pPopup->IsWindowVisible(), "the calendar button opens its calendar")) {
            Finish(false);
            return StepResult::Ended;
        }
        CZaraCalendar& calendar = pPopup->GetCalendarBar().GetCalendar();
        CRect rectDay;
        m_dateClicked = COleDateTime(2026, 5, 20, 0, 0, 0);
        const bool bOk = ExpectInSample(calendar.GetDayRect(2026, 5, 20, rectDay) != FALSE, "20 May is shown");
        CPoint pt = rectDay.CenterPoint();
        calendar.ClientToScreen(&pt);
        ClickAtScreen(pt);
        return Result(bOk);
    }
    case 5: {
        const bool bClosed = m_pCalendar->GetPopupMenu() == nullptr;
        if (StillWaiting(m_commands.size() >= 2 && bClosed))
            return StepResult::Wait;
        bool bOk = ExpectInSample(m_commands == std::vector<UINT>{kColorCmd, kDateCmd}, "the date command is sent");
        bOk = ExpectInSample(m_pCalendar->GetDate() == m_dateClicked, "the button takes the date") && bOk;
        bOk = ExpectInSample(bClosed, "the calendar closed") && bOk;
        Finish(bOk && m_bOk);
        return StepResult::Ended;
    }
    default:
        return StepResult::Done;
    }
}

void CPickersFrame::Finish(bool bOk)
{
    KillTimer(kStepTimer);
    m_nResult = bOk ? 0 : 1;
    std::printf("pickers sample %s\n", bOk ? "as expected" : "differs");
    DestroyWindow();
}

class CPickersSampleApp : public CWinApp {
public:
    CPickersSampleApp() : CWinApp(L"PickersSample") {}

    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        static zara::ToolbarFrameTable s_table;
        s_table.pfnShowPopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) -> BOOL {
            CZaraPopupMenu::m_pActivePopupMenu = pMenu;
            return TRUE;
        };
        s_table.pfnOnClosePopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) {
            if (CZaraPopupMenu::m_pActivePopupMenu == pMenu)
                CZaraPopupMenu::m_pActivePopupMenu = nullptr;
        };
        zara::SetToolbarFrameTable(&s_table);
        CZaraPopupMenu::m_AnimationType = 0;

        auto* pFrame = new CPickersFrame(IsCheckRun(m_lpCmdLine));
        if (!pFrame->Create(nullptr, L"Pickers", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 500, 420)) ||
            !pFrame->MakeBar()) {
            pFrame->DestroyWindow();
            return FALSE;
        }
        m_pMainWnd = pFrame;
        return TRUE;
    }
};

CPickersSampleApp theApp;

}  // namespace
