// The basic controls in a library dialog in the visual-manager look, in a
// real window under Xvfb: a scroll bar with its own colour theme, an edit
// and a drop-list combo with prompts, a spin with a library edit as buddy,
// and a label with the in-place tooltip over it. With --check it asserts
// its window tree and pixels and ends with 0 when all agree; without it the
// dialog stays open for a screenshot.

#include <afxwin.h>

#include "CZaraComboBox.h"
#include "CZaraDialog.h"
#include "CZaraEdit.h"
#include "CZaraInplaceToolTipCtrl.h"
#include "CZaraScrollBar.h"
#include "CZaraSpinButtonCtrl.h"
#include "CZaraVisualManager.h"
#include "ControlsSampleResource.h"

#include "GuiPixelCheck.h"
#include "GuiScreenCopy.h"

#include <cstdio>

namespace {

const UINT_PTR kCheckTimer = 1;
// Set as the theme's channel colour and later looked for on screen, so both sides must use this
// one constant.
const COLORREF kChannel = RGB(40, 60, 90);

// Once false it stays false: Check stops early on it, and OnTimer turns it into the exit code.
bool g_bOk = true;
void Expect(bool bCondition, const char* pszWhat)
{
    if (!bCondition) {
        std::fprintf(stderr, "failed: %s\n", pszWhat);
        g_bOk = false;
    }
}

// Finds only a control that already has a lasting MFC object, and only if that object is of class
// T. A missing id, a bare window and another class all give null, which is what Check tests for.
template <class T>
T* Control(CWnd* pDialog, int nId)
{
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(::GetDlgItem(pDialog->GetSafeHwnd(), nId)));
}

class CSampleDialog : public CZaraDialog {
public:
    explicit CSampleDialog(bool bCheck) : CZaraDialog(IDD_CONTROLS_SAMPLE), m_bCheck(bCheck)
    {
        EnableVisualManagerStyle();
    }

    // Starts as failure, so a dialog closed before the check has run ends the program with 1. It
    // must be set before DestroyWindow, since PostNcDestroy hands it to the message loop.
    int m_nResult = 1;

protected:
    BOOL OnInitDialog() override
    {
        CZaraDialog::OnInitDialog();
        if (CZaraScrollBar* pBar = Control<CZaraScrollBar>(this, IDC_CS_SCROLL)) {
            ScrollBarColorTheme theme;
            theme.m_clrChannel = kChannel;
            pBar->SetColorTheme(theme, FALSE);
            // With range 0 to 99 and page 10 the last position is 99 - 10 + 1 = 90, so 45 puts the
            // thumb midway and leaves channel on both sides for the pixel checks.
            SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 45, 0};
            pBar->SetScrollInfo(&info, TRUE);
        }
        if (CZaraEdit* pEdit = Control<CZaraEdit>(this, IDC_CS_EDIT))
            pEdit->SetPrompt(L"Type a database name");
        if (CZaraComboBox* pCombo = Control<CZaraComboBox>(this, IDC_CS_COMBO)) {
            pCombo->AddString(L"Join");
            pCombo->AddString(L"Merge");
            pCombo->SetPrompt(L"Choose a mode");
        }
        // The range goes in before the position, because an up-down control limits a position to
        // its current range.
        SendDlgItemMessage(IDC_CS_SPIN, UDM_SETRANGE32, 0, 99);
        SendDlgItemMessage(IDC_CS_SPIN, UDM_SETPOS32, 0, 7);
        m_wndTip.Create(this);
        // Check reads the screen and the foreground window, so it waits until InitInstance has
        // shown and activated the dialog.
        SetTimer(kCheckTimer, 1500, nullptr);
        return TRUE;
    }
    void PostNcDestroy() override { ::PostQuitMessage(m_nResult); }
    // The dialog lives on the application's message loop, so closing has to destroy the window;
    // that leads to PostNcDestroy, which ends the loop.
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    void TrackTip();
    void Check();
    // Gives a control's rectangle in the dialog's client coordinates, the ones used for reading
    // the screen copy. The control must exist.
    CRect ItemRect(int nId)
    {
        CRect rect;
        GetDlgItem(nId)->GetWindowRect(rect);
        ScreenToClient(rect);
        return rect;
    }

    bool m_bCheck;
    CZaraInplaceToolTipCtrl m_wndTip;
};

BEGIN_MESSAGE_MAP(CSampleDialog, CZaraDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

void CSampleDialog::TrackTip()
{
    CRect rectLabel;
    GetDlgItem(IDC_CS_LABEL)->GetWindowRect(rectLabel);
    CString strLabel;
    GetDlgItemText(IDC_CS_LABEL, strLabel);
    // The rectangle stays in screen coordinates, and Check compares the tip's window rectangle
    // with it in the same ones.
    m_wndTip.Track(rectLabel, strLabel);
}

// The order matters: the tooltip is tested first, then the pixels with the focus on the OK button,
// and last the edit with the focus, which changes what it paints.
void CSampleDialog::Check()
{
    CZaraScrollBar* pBar = Control<CZaraScrollBar>(this, IDC_CS_SCROLL);
    CZaraEdit* pEdit = Control<CZaraEdit>(this, IDC_CS_EDIT);
    CZaraComboBox* pCombo = Control<CZaraComboBox>(this, IDC_CS_COMBO);
    CZaraEdit* pNumber = Control<CZaraEdit>(this, IDC_CS_NUMBER);
    CZaraSpinButtonCtrl* pSpin = Control<CZaraSpinButtonCtrl>(this, IDC_CS_SPIN);
    Expect(pBar != nullptr, "scroll bar is a CZaraScrollBar");
    Expect(pEdit != nullptr, "edit is a CZaraEdit");
    Expect(pCombo != nullptr, "combo is a CZaraComboBox");
    Expect(pNumber != nullptr, "spin buddy is a CZaraEdit");
    Expect(pSpin != nullptr, "spin is a CZaraSpinButtonCtrl");
    // The steps below use these pointers without testing them again.
    if (!g_bOk)
        return;
    Expect(pNumber->m_bSpinBuddy, "the buddy knows its spin");

    // The tooltip over the label, shown without taking the activation.
    const HWND hwndForeground = ::GetForegroundWindow();
    TrackTip();
    CRect rectLabel, rectTip;
    GetDlgItem(IDC_CS_LABEL)->GetWindowRect(rectLabel);
    m_wndTip.GetWindowRect(rectTip);
    Expect(m_wndTip.IsWindowVisible(), "the in-place tooltip is visible");
    Expect(rectTip.left == rectLabel.left && rectTip.top == rectLabel.top && rectTip.Width() > rectLabel.Width(),
           "the tooltip lies over the label, wider than it");
    // Two conditions: showing the tip changed nothing, and the dialog itself was in front
    // beforehand. A dialog that never came to the foreground therefore fails too.
    Expect(::GetForegroundWindow() == hwndForeground && hwndForeground == GetSafeHwnd(),
           "the dialog keeps the foreground");
    Expect(::GetActiveWindow() != m_wndTip.GetSafeHwnd(), "the tooltip is not activated");

    // The themed scroll bar: its channel and its thumb where the engine puts it.
    GetDlgItem(IDOK)->SetFocus();
    // Paints the frame and all children before returning, so the copy below shows the current
    // focus state and not a pending repaint.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    {
        ScreenCopy screen(this);
        SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS};
        pBar->GetScrollInfo(&info, SIF_RANGE | SIF_PAGE | SIF_POS);
        CRect rectThumb = pBar->CalcThumbRect(TRUE, info);
        Expect(!rectThumb.IsRectEmpty(), "the bar has a thumb");
        // The thumb is in the bar's own client coordinates and goes through the screen to the
        // dialog's, where the copy is read.
        pBar->ClientToScreen(rectThumb);
        ScreenToClient(rectThumb);
        const CRect rectBar = ItemRect(IDC_CS_SCROLL);
        const int x = rectBar.CenterPoint().x;
        Expect(screen.Pixel(CPoint(x, rectThumb.CenterPoint().y)) == pBar->GetColorTheme().m_clrThumb,
               "the theme's thumb colour at the thumb");
        Expect(screen.Pixel(CPoint(x, rectThumb.top - 5)) == kChannel, "the channel colour before the thumb");
        Expect(screen.Pixel(CPoint(x, rectThumb.bottom + 5)) == kChannel, "the channel colour after the thumb");

        // The prompt of the unfocused edit, in the look's prompt colour.
        const COLORREF clrPrompt = CZaraVisualManager::GetInstance()->GetEditPromptColor();
        // How many pixels get the exact prompt colour depends on how the text is drawn, so a
        // threshold is used here, while the focused edit must show none.
        Expect(screen.Count(ItemRect(IDC_CS_EDIT), clrPrompt) > 10, "grey prompt pixels in the unfocused edit");
        Expect(screen.Count(ItemRect(IDC_CS_COMBO), clrPrompt) > 10, "the combo's prompt");
    }
    pEdit->SetFocus();
    // Carries out the pending repaint at once; the new copy below would otherwise still find the
    // prompt.
    pEdit->UpdateWindow();
    {
        ScreenCopy screen(this);
        const COLORREF clrPrompt = CZaraVisualManager::GetInstance()->GetEditPromptColor();
        Expect(screen.Count(ItemRect(IDC_CS_EDIT), clrPrompt) == 0, "no prompt once the edit has the focus");
    }
    if (!m_bCheck)
        TrackTip();
}

void CSampleDialog::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCheckTimer)
        return;
    // A window timer repeats until killed, so this makes the check, or the showing of the tip,
    // happen once.
    KillTimer(nIDEvent);
    if (!m_bCheck) {
        TrackTip();
        return;
    }
    Check();
    std::printf("controls sample %s\n", g_bOk ? "as expected" : "differs");
    m_nResult = g_bOk ? 0 : 1;
    DestroyWindow();
}

class CSampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        // Allocated on the heap because the dialog must outlive InitInstance; the message loop
        // starts only after it returns TRUE.
        auto* pDialog = new CSampleDialog(IsCheckRun(m_lpCmdLine));
        if (!ShowSampleDialog(pDialog, IDD_CONTROLS_SAMPLE))
            return FALSE;
        pDialog->SetForegroundWindow();
        m_pMainWnd = pDialog;
        return TRUE;
    }
};

// MFC's start-up code looks for an application object that already exists, so it has to be a
// global.
CSampleApp theApp;

}  // namespace
