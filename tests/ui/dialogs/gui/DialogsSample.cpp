// A library dialog in a real window under Xvfb: white background, a picture
// at the top left, labels, push, check and radio buttons, a link and a
// group box; then a Yes/No box with a heading. With --check it asserts its
// window tree and pixels, clicks No in the box, opens a popup menu over the
// dialog and clicks another window of the program, which must close the
// menu, and ends with 0 when all agree; without it the dialog and the box
// stay open for a screenshot.

#include <afxwin.h>

#include "CZaraDialog.h"
#include "CZaraGroup.h"
#include "CZaraMessageBox.h"
#include "CZaraPopupMenu.h"
#include "CZaraStatic.h"
#include "CZaraURLLinkButton.h"
#include "DialogsSampleResource.h"
#include "ZaraMessageBox.h"

#include "GuiPixelCheck.h"
#include "GuiScreenCopy.h"

#include <cstdio>

namespace {

// The dialog's own timers carry these ids and OnTimer tells them apart: kCheckTimer starts the run
// 1.5 seconds after the dialog is set up, kMenuTimer looks at the menu one second after the click
// was sent.
const UINT_PTR kCheckTimer = 1;
const UINT_PTR kBoxTimer = 2;
const UINT_PTR kMenuTimer = 3;
const COLORREF kPictureColor = RGB(0, 128, 255);

// Once false it stays false: a failed check is printed and the run goes on, and Finish turns the
// flag into the exit code.
bool g_bOk = true;
void Expect(bool bCondition, const char* pszWhat)
{
    if (!bCondition) {
        std::fprintf(stderr, "failed: %s\n", pszWhat);
        g_bOk = false;
    }
}

// A label bound by data exchange: subclassing must leave it alone.
class CBoundLabel : public CZaraStatic {
    DECLARE_DYNAMIC(CBoundLabel)
};
IMPLEMENT_DYNAMIC(CBoundLabel, CZaraStatic)

class CSampleDialog : public CZaraDialog {
public:
    explicit CSampleDialog(bool bCheck) : CZaraDialog(IDD_SAMPLE), m_bCheck(bCheck) { EnableVisualManagerStyle(); }

    // Starts as a failure, so a dialog closed before Finish has run ends the program with 1.
    int m_nResult = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // DDX_Control subclasses a control whose member has no window yet. From then on the
        // permanent handle map answers with these two members, which CheckDialog relies on.
        CZaraDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_SAMPLE_BOUND, m_wndBound);
        DDX_Control(pDX, IDC_SAMPLE_LINK, m_wndLink);
    }
    BOOL OnInitDialog() override
    {
        // The base class goes first: in MFC it runs the data exchange, and m_wndLink must be bound
        // before its prefix is set below.
        CZaraDialog::OnInitDialog();
        SetBackgroundColor(RGB(255, 255, 255));
        // A 24 x 24 picture in one colour at the top left.
        CZaraToolBarImages& picture = m_DialogImpl.m_BackgroundImage;
        picture.SetImageSize(CSize(24, 24));
        CClientDC dc(this);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dc, 24, 24);
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dc);
        CBitmap* pOld = dcMem.SelectObject(&bmp);
        dcMem.FillSolidRect(0, 0, 24, 24, kPictureColor);
        // A bitmap can be selected into one device context at a time, so it leaves dcMem before
        // its handle is passed on.
        dcMem.SelectObject(pOld);
        picture.AddImage((HBITMAP)bmp.GetSafeHandle());
        m_DialogImpl.m_BackgroundPlacement = BACKGR_TOPLEFT;
        m_wndLink.SetURLPrefix(L"https://");
        SendDlgItemMessage(IDC_SAMPLE_CHECK, BM_SETCHECK, BST_CHECKED);
        SendDlgItemMessage(IDC_SAMPLE_RADIO1, BM_SETCHECK, BST_CHECKED);
        SetTimer(kCheckTimer, 1500, nullptr);
        return TRUE;
    }
    // Ends the application's message loop with m_nResult as the exit code, which is why Finish
    // stores the result before it destroys the window.
    void PostNcDestroy() override { ::PostQuitMessage(m_nResult); }
    // The dialog runs in the application's message loop, not in a modal one. EndDialog, which the
    // MFC handler calls, would not destroy it.
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    void CheckDialog();
    void RunBox();
    void OpenMenuAndClickElsewhere();
    void CheckMenuClosed();
    void Finish();

    bool m_bCheck;
    CWnd m_wndOther;
    // A handle rather than a pointer, so that CheckMenuClosed can ask IsWindow without touching
    // the menu object.
    HWND m_hwndMenu = nullptr;
    CBoundLabel m_wndBound;
    CZaraURLLinkButton m_wndLink;
};

BEGIN_MESSAGE_MAP(CSampleDialog, CZaraDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

template <class T>
bool Is(CWnd* pDialog, int nId)
{
    // The permanent map makes no temporary wrapper: a control nobody subclassed, or an id that
    // does not exist, gives null and so false. A class derived from T passes too.
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(::GetDlgItem(pDialog->GetSafeHwnd(), nId))) != nullptr;
}

void CSampleDialog::CheckDialog()
{
    Expect(Is<CZaraStatic>(this, IDC_SAMPLE_LABEL), "label is a CZaraStatic");
    // Compares the object itself, not its class: a second wrapper of the right class would not do.
    Expect(CWnd::FromHandlePermanent(::GetDlgItem(GetSafeHwnd(), IDC_SAMPLE_BOUND)) == &m_wndBound,
           "bound label kept its class");
    Expect(Is<CZaraButton>(this, IDC_SAMPLE_PUSH), "push button is a CZaraButton");
    Expect(Is<CZaraButton>(this, IDC_SAMPLE_CHECK), "check box is a CZaraButton");
    Expect(Is<CZaraButton>(this, IDC_SAMPLE_RADIO1), "radio button is a CZaraButton");
    Expect(Is<CZaraURLLinkButton>(this, IDC_SAMPLE_LINK), "link is a CZaraURLLinkButton");
    Expect(Is<CZaraGroup>(this, IDC_SAMPLE_GROUP), "group box is a CZaraGroup");
    Expect(Is<CZaraButton>(this, IDOK), "OK is a CZaraButton");

    ScreenCopy screen(this);
    // Dialog units, turned into pixels with the dialog's font, so the point keeps its place among
    // the controls whatever the font.
    CRect rectFree(150, 100, 151, 101);
    MapDialogRect(rectFree);
    Expect(screen.Pixel(rectFree.TopLeft()) == RGB(255, 255, 255), "white at a free point");
    Expect(screen.Pixel(CPoint(2, 2)) == kPictureColor, "the picture at the top left");
    Expect(screen.Pixel(CPoint(21, 21)) == kPictureColor, "the whole picture");
    CRect rectCheck;
    GetDlgItem(IDC_SAMPLE_CHECK)->GetWindowRect(rectCheck);
    ScreenToClient(rectCheck);
    // Counts the pixels that are not white in the left 13 columns of the check box. The threshold
    // leaves the glyph's exact look open and still fails on an empty area.
    int nInk = 0;
    for (int y = rectCheck.top; y < rectCheck.bottom; ++y)
        for (int x = rectCheck.left; x < rectCheck.left + 13; ++x)
            nInk += screen.Pixel(CPoint(x, y)) != RGB(255, 255, 255);
    Expect(nInk > 20, "the checked box's glyph is drawn");
}

// Stores the first message box of the thread through lp and stops the enumeration with FALSE. With
// no box the caller's handle stays null.
BOOL CALLBACK FindBox(HWND hwnd, LPARAM lp)
{
    if (dynamic_cast<CZaraMessageBox*>(CWnd::FromHandlePermanent(hwnd)) != nullptr) {
        *(HWND*)lp = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The box's tree and a click on No, from a timer of its modal loop.
void CALLBACK BoxCloser(HWND, UINT, UINT_PTR nId, DWORD)
{
    HWND hwndBox = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindBox, (LPARAM)&hwndBox);
    // The box may not be up at the first tick. The timer then stays alive and tries again 500 ms
    // later; it is killed once the box is found.
    if (hwndBox == nullptr)
        return;
    ::KillTimer(nullptr, nId);
    auto* pBox = dynamic_cast<CZaraMessageBox*>(CWnd::FromHandlePermanent(hwndBox));
    HWND hwndYes = ::GetDlgItem(hwndBox, IDYES), hwndNo = ::GetDlgItem(hwndBox, IDNO);
    wchar_t szYes[32] = {}, szNo[32] = {};
    ::GetWindowTextW(hwndYes, szYes, 32);
    ::GetWindowTextW(hwndNo, szNo, 32);
    Expect(wcscmp(szYes, L"&Yes") == 0 && wcscmp(szNo, L"&No") == 0, "Yes and No captions");
    RECT rectYes = {}, rectNo = {};
    ::GetWindowRect(hwndYes, &rectYes);
    ::GetWindowRect(hwndNo, &rectNo);
    Expect(rectYes.right <= rectNo.left, "Yes left of No");
    Expect(!pBox->GetIconRect().IsRectEmpty() && pBox->GetIconRect().right <= pBox->GetMessageRect().left,
           "the icon at the left");
    HMENU hMenu = ::GetSystemMenu(hwndBox, FALSE);
    Expect(hMenu != nullptr && (::GetMenuState(hMenu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) != 0,
           "the close command greyed");
    ::SendMessageW(hwndNo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    ::SendMessageW(hwndNo, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

void CSampleDialog::RunBox()
{
    // Armed before the call, because the message box returns only after it was answered. Its modal
    // loop dispatches the timer to BoxCloser; without --check the user answers.
    if (m_bCheck)
        ::SetTimer(nullptr, 0, 500, &BoxCloser);
    const int nResult = zara::DAROMessageBox(GetSafeHwnd(), L"Replace the existing database?", L"Ardmoor",
                                             MB_YESNO, nullptr, nullptr, L"The database exists");
    if (m_bCheck)
        Expect(nResult == IDNO, "No answers IDNO");
}

// A real click, through the system's input, on another window of this
// thread: only the dialog's mouse hook sees it and closes the menu. That
// window stands in as the program's main window meanwhile, else the
// framework would give the dialog its clicks to filter as well.
void CSampleDialog::OpenMenuAndClickElsewhere()
{
    CRect rectDialog;
    GetWindowRect(rectDialog);
    // 200 x 150 pixels, starting 60 pixels right of the dialog, so the click at its centre cannot
    // land on the dialog.
    const CRect rectOther(rectDialog.right + 60, rectDialog.top, rectDialog.right + 260, rectDialog.top + 150);
    Expect(m_wndOther.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_WINDOW + 1)),
                               L"Other window", WS_POPUP | WS_VISIBLE, rectOther, nullptr, 0) != FALSE,
           "another window of the program");
    AfxGetApp()->m_pMainWnd = &m_wndOther;
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 100, L"&Open");
    ::AppendMenuW(hMenu, MF_STRING, 101, L"&Save");
    auto* pMenu = new CZaraPopupMenu;
    if (!pMenu->Create(this, rectDialog.left + 60, rectDialog.top + 60, hMenu, FALSE, TRUE)) {
        Expect(false, "the menu opens over the dialog");
        return;
    }
    m_hwndMenu = pMenu->GetSafeHwnd();
    Expect(CZaraPopupMenu::GetActive() == pMenu, "the dialog records the menu");
    Expect(CZaraDlgImpl::GetMouseHook() != nullptr, "the mouse hook lives while the menu is open");

    // The mouse input below carries no coordinates and acts where the cursor is, so the cursor is
    // moved first.
    const CPoint ptClick = rectOther.CenterPoint();
    ::SetCursorPos(ptClick.x, ptClick.y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    Expect(::SendInput(2, input, sizeof(INPUT)) == 2, "the click is sent");
    // The click is only queued here. This handler has to return to the message loop before it is
    // delivered, hence the check from a later timer.
    SetTimer(kMenuTimer, 1000, nullptr);
}

void CSampleDialog::CheckMenuClosed()
{
    Expect(!::IsWindow(m_hwndMenu), "a click on another window closed the menu");
    Expect(CZaraDlgImpl::GetMouseHook() == nullptr, "the hook went with the menu");
    // Restored before the other window goes: MFC ends the program when the window recorded as its
    // main window is destroyed.
    AfxGetApp()->m_pMainWnd = this;
    m_wndOther.DestroyWindow();
    Finish();
}

void CSampleDialog::Finish()
{
    std::printf("dialogs sample %s\n", g_bOk ? "as expected" : "differs");
    m_nResult = g_bOk ? 0 : 1;
    DestroyWindow();
}

void CSampleDialog::OnTimer(UINT_PTR nIDEvent)
{
    // A window timer repeats. It is killed before any work, as the modal loop of the box would
    // otherwise deliver it again and start a second run inside the first.
    KillTimer(nIDEvent);
    if (nIDEvent == kMenuTimer) {
        CheckMenuClosed();
        return;
    }
    if (nIDEvent != kCheckTimer)
        return;
    if (m_bCheck)
        CheckDialog();
    // Comes after CheckDialog, so the box cannot cover the pixels read there, and returns before
    // the menu is opened.
    RunBox();
    if (m_bCheck)
        OpenMenuAndClickElsewhere();
}

class CSampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        auto* pDialog = new CSampleDialog(IsCheckRun(m_lpCmdLine));
        if (!ShowSampleDialog(pDialog, IDD_SAMPLE))
            return FALSE;
        m_pMainWnd = pDialog;
        return TRUE;
    }
};

// MFC finds the application through the object's constructor, so it has to be a global that exists
// before WinMain runs.
CSampleApp theApp;

}  // namespace
