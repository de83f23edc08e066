// A grid in a real window under Xvfb driven by real input that the program
// sends itself (SendInput): a click on a header sorts, a drag on a column
// border widens the column, a wheel turn scrolls, a click on a row check
// box toggles it, a quick click on the current cell opens its editor and
// typed digits with Enter become its value. Each step is checked from the grid's state; the program
// ends with 0 when every step did what it should.

#include <afxwin.h>

#include "CZaraGridCtrl.h"

#include <cstdio>

namespace {

// Runs a scripted session on a live grid, one switch case per tick of the step timer. Each case
// sends input and returns, so the message loop can deliver it before the next tick checks the
// effect. Points, the measured width and the edited cell pass between cases in the frame's
// members, and later cases build on earlier ones: the wheel turn decides which row is checked, and
// that row's cell is then edited. A failed check is remembered but does not stop the script, and
// the final result becomes the quit code once the window is gone.
const UINT_PTR kStepTimer = 1;
// Releases a press well within the grid's 200 ms click delay.
const UINT_PTR kReleaseTimer = 2;
const UINT kReleaseDelay = 40;
const UINT kGridId = 1011;

// Moves the pointer to a screen point and applies the button or wheel action of dwFlags there, in
// one event. With dwFlags 0 it only moves.
void SendMouse(DWORD dwFlags, CPoint ptScreen, int nWheel = 0)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    // Absolute positions run from 0 to 65535 over the primary screen, whatever its size. On a
    // screen 1024 pixels wide, x = 512 gives (33553920 + 512) / 1023 = 32800 and the last pixel,
    // 1023, gives 65535. The LL keeps the product from overflowing 32 bits.
    input.mi.dx = (LONG)((ptScreen.x * 65535LL + cx / 2) / (cx - 1));
    input.mi.dy = (LONG)((ptScreen.y * 65535LL + cy / 2) / (cy - 1));
    input.mi.mouseData = (DWORD)nWheel;
    // Without both flags dx and dy would not be taken as a position.
    input.mi.dwFlags = dwFlags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof(input));
}

// Sends press and release in one call, so no other input can fall between them. The keys go to
// whichever window has the keyboard focus.
void SendKey(WORD vk)
{
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

class CInputFrame : public CWnd {
public:
    // Starts as a failure, so a window closed before the last step ends with 1.
    int m_nResult = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    void PostNcDestroy() override
    {
        PostQuitMessage(m_nResult);
        CWnd::PostNcDestroy();
    }
    DECLARE_MESSAGE_MAP()

private:
    CPoint ToScreen(CPoint pt)
    {
        m_grid.ClientToScreen(&pt);
        return pt;
    }
    // Once one check fails, m_bAllOk stays false. The condition is handed back so that a caller
    // can skip steps that depend on it.
    bool Expect(bool bOk, const char* pszWhat)
    {
        std::printf("%s: %s\n", pszWhat, bOk ? "ok" : "FAILED");
        m_bAllOk = m_bAllOk && bOk;
        return bOk;
    }

    CZaraGridCtrl m_grid;
    int m_nStep = 0;
    bool m_bAllOk = true;
    int m_nWidthBefore = 0;
    int m_nCheckBefore = 0;
    // In the grid's client coordinates, converted at each use; m_ptCheck and m_ptCell already hold
    // screen coordinates.
    CPoint m_ptBorder;
    CPoint m_ptCheck;
    CPoint m_ptCell;
    CZaraGridItem* m_pEdited = nullptr;
};

BEGIN_MESSAGE_MAP(CInputFrame, CWnd)
ON_WM_CREATE()
ON_WM_TIMER()
END_MESSAGE_MAP()

int CInputFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    m_grid.InsertColumn(0, L"Source", 120);
    m_grid.InsertColumn(1, L"Count", 80);
    if (!m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 360, 260), this, kGridId))
        return -1;
    m_grid.EnableHeader(TRUE, 5);
    m_grid.EnableCheckBoxes(TRUE);
    for (int i = 0; i < 60; i++) {
        CZaraGridRow* pRow = m_grid.CreateRow(2);
        CString str;
        str.Format(L"source %02d", i);
        pRow->GetItem(0)->SetValue(COleVariant(str), FALSE);
        // 37 and 60 share no factor, so the counts are 0 to 59, each once, in mixed order: 0, 37,
        // 14, 51 and so on. Row 59 starts with 23, so finding 59 there later shows that the rows
        // were really sorted.
        pRow->GetItem(1)->SetValue(COleVariant((long)((i * 37) % 60)), FALSE);
        m_grid.AddRow(pRow, FALSE);
    }
    m_grid.AdjustLayout();
    SetTimer(kStepTimer, 500, nullptr);
    return 0;
}

void CInputFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kReleaseTimer) {
        // SetTimer repeats until killed; one release is wanted.
        KillTimer(kReleaseTimer);
        SendMouse(MOUSEEVENTF_LEFTUP, m_ptCell);
        return;
    }
    if (nIDEvent != kStepTimer)
        return;
    CRect rect;
    // The counter moves on before the case runs, so a failed step is not repeated.
    switch (m_nStep++) {
    case 0:  // a click on the second header item; the press is read while the button is down
        // Typed keys reach only the foreground window, and a later step types into the cell
        // editor.
        SetForegroundWindow();
        m_grid.GetColumnsInfo().GetColumnRect(1, rect);
        SendMouse(0, ToScreen(rect.CenterPoint()));
        SendMouse(MOUSEEVENTF_LEFTDOWN, ToScreen(rect.CenterPoint()));
        return;
    case 1:
        m_grid.GetColumnsInfo().GetColumnRect(1, rect);
        SendMouse(MOUSEEVENTF_LEFTUP, ToScreen(rect.CenterPoint()));
        return;
    case 2: {
        Expect(m_grid.GetColumnsInfo().GetSortColumn() == 1, "header click sorts");
        const CZaraGridItem* pFirst = m_grid.GetRow(0)->GetItem(1);
        const CZaraGridItem* pLast = m_grid.GetRow(59)->GetItem(1);
        Expect(pFirst != nullptr && pFirst->GetValue().lVal == 0 && pLast != nullptr && pLast->GetValue().lVal == 59,
               "the rows follow the counts");
        // A press on the first column's border, in the header.
        m_grid.GetColumnsInfo().GetColumnRect(0, rect);
        // Measured rather than taken from the 120 given at insertion, so the later check depends
        // only on the drag.
        m_nWidthBefore = m_grid.GetColumnsInfo().GetColumnWidth(0);
        m_ptBorder = CPoint(rect.right, rect.CenterPoint().y);
        SendMouse(0, ToScreen(m_ptBorder));
        SendMouse(MOUSEEVENTF_LEFTDOWN, ToScreen(m_ptBorder));
        return;
    }
    case 3:
        Expect(m_grid.IsColumnResizing() != FALSE, "a press on a border starts a resize");
        // Moves in four steps of 10 pixels with the button still down, then releases at 40, the
        // amount by which the width must grow.
        for (int dx = 10; dx <= 40; dx += 10)
            SendMouse(0, ToScreen(m_ptBorder + CPoint(dx, 0)));
        SendMouse(MOUSEEVENTF_LEFTUP, ToScreen(m_ptBorder + CPoint(40, 0)));
        return;
    case 4: {
        Expect(m_grid.GetColumnsInfo().GetColumnWidth(0) == m_nWidthBefore + 40, "a border drag widens the column");
        const CPoint ptRows = m_grid.GetRowsRect().CenterPoint();
        SendMouse(0, ToScreen(ptRows));
        // A negative amount turns the wheel towards the user, which scrolls down. Sixty rows in a
        // grid 250 pixels high leave room for it.
        SendMouse(MOUSEEVENTF_WHEEL, ToScreen(ptRows), -WHEEL_DELTA);
        return;
    }
    case 5: {
        Expect(m_grid.GetVertScrollPos() > 0, "a wheel turn scrolls");
        // The row below the first visible one. The check after the click finds it by the same
        // expression, so it relies on the click not scrolling the grid.
        CZaraGridRow* pRow = m_grid.GetRow(m_grid.GetFirstVisibleRow() + 1);
        m_nCheckBefore = pRow->GetCheck();
        const CPoint pt = pRow->GetCheckBoxRect(m_grid.GetRowLevelIndent(pRow)).CenterPoint();
        m_ptCheck = ToScreen(pt);
        SendMouse(0, m_ptCheck);
        SendMouse(MOUSEEVENTF_LEFTDOWN, m_ptCheck);
        return;
    }
    case 6:
        SendMouse(MOUSEEVENTF_LEFTUP, m_ptCheck);
        return;
    case 7: {
        CZaraGridRow* pRow = m_grid.GetRow(m_grid.GetFirstVisibleRow() + 1);
        Expect(pRow->GetCheck() != m_nCheckBefore, "a click on a row check box toggles it");
        Expect(m_grid.GetCurSelRow() == pRow, "and selects the row");
        // A click on a cell of the row makes it the current cell.
        m_pEdited = pRow->GetItem(1);
        m_ptCell = ToScreen(m_pEdited->GetRect().CenterPoint());
        SendMouse(0, m_ptCell);
        SendMouse(MOUSEEVENTF_LEFTDOWN, m_ptCell);
        return;
    }
    case 8:
        SendMouse(MOUSEEVENTF_LEFTUP, m_ptCell);
        return;
    case 9:
        // A quick second click on it opens its editor.
        SendMouse(MOUSEEVENTF_LEFTDOWN, m_ptCell);
        // The next step is 500 ms away, too late for a quick click, so the release has its own 40
        // ms timer.
        SetTimer(kReleaseTimer, kReleaseDelay, nullptr);
        return;
    case 10:
        // Without an editor there is no window to clear, and the keys would land elsewhere.
        if (Expect(m_grid.GetInplaceEditWnd() != nullptr, "a quick click on the current cell opens its editor")) {
            m_grid.GetInplaceEditWnd()->SetWindowText(L"");
            // The virtual-key codes of digits equal their character codes.
            SendKey('4');
            SendKey('2');
            SendKey(VK_RETURN);
        }
        return;
    default: {
        // The type is checked too: the typed text must come back as a number, as the cell held
        // before, and not as a string.
        Expect(m_grid.GetInplaceEditWnd() == nullptr && m_pEdited->GetValue().vt == VT_I4 &&
                   m_pEdited->GetValue().lVal == 42,
               "typed digits and Enter become the cell's value");
        Expect(::GetDlgItem(m_grid.GetSafeHwnd(), 2) != nullptr, "the grid keeps its scroll bars");
        KillTimer(kStepTimer);
        // Must be set before DestroyWindow, because PostNcDestroy reads it during that call.
        m_nResult = m_bAllOk ? 0 : 1;
        std::printf("grid input %s\n", m_bAllOk ? "as expected" : "differs");
        DestroyWindow();
    }
    }
}

class CInputApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        auto* pFrame = new CInputFrame;
        LPCTSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                                ::GetSysColorBrush(COLOR_APPWORKSPACE));
        if (!pFrame->CreateEx(0, lpszClass, L"Ardmoor grid input", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              CRect(60, 60, 460, 380), nullptr, 0)) {
            // The frame does not delete itself in PostNcDestroy, so a failed creation leaves it to
            // be freed here.
            delete pFrame;
            return FALSE;
        }
        m_pMainWnd = pFrame;
        return TRUE;
    }
};

CInputApp theApp;

}  // namespace
