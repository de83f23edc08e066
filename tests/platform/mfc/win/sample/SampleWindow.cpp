// A small window program on the layer, run in a real window under Xvfb.
// With --check it compares its own window tree with what it created and
// ends with 0 when they agree, 1 otherwise.
#include <afxwin.h>
#include <afxcmn.h>

#include <cstdio>

namespace {

// Builds a top-level window with five child controls in known states and, in check mode, reads the
// tree back. The application object looks for the switch and creates the window; OnCreate fills it
// and starts a timer. When that fires, the outcome of CheckTree goes into m_result, and destroying
// the window hands it to PostQuitMessage as the exit code. The table of expected children repeats
// what OnCreate sets, so the two must change together.
enum : UINT { IDC_NAME = 101, IDC_LIST, IDC_GO, IDC_LABEL, IDC_PROGRESS };
const UINT_PTR kCheckTimer = 1;

struct ExpectedChild {
    UINT id;
    const wchar_t* className;
    const wchar_t* text;  // nullptr: any
};

const ExpectedChild kExpected[] = {
    {IDC_LABEL, L"Static", L"Source databases:"},
    {IDC_NAME, L"Edit", L"C:\\Mail\\Grüße.nsf"},
    {IDC_LIST, L"ListBox", nullptr},
    {IDC_GO, L"Button", L"&Start"},
    {IDC_PROGRESS, L"msctls_progress32", nullptr},
};

class CSampleWnd : public CWnd {
public:
    explicit CSampleWnd(bool check) : m_check(check) {}
    // Starts as failure, so a window that closes before the check has run does not report success.
    int m_result = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnGo();
    void PostNcDestroy() override { PostQuitMessage(m_result); }
    DECLARE_MESSAGE_MAP()

private:
    bool CheckTree();

    bool m_check;
    CStatic m_label;
    CEdit m_name;
    CListBox m_list;
    CButton m_go;
    CProgressCtrl m_progress;
};

BEGIN_MESSAGE_MAP(CSampleWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_GO, &CSampleWnd::OnGo)
END_MESSAGE_MAP()

int CSampleWnd::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    const DWORD child = WS_CHILD | WS_VISIBLE;
    m_label.Create(L"Source databases:", child, CRect(12, 12, 300, 32), this, IDC_LABEL);
    m_name.CreateEx(WS_EX_CLIENTEDGE, L"Edit", L"", child | ES_AUTOHSCROLL,
                    CRect(12, 36, 360, 60), this, IDC_NAME);
    m_name.SetWindowText(L"C:\\Mail\\Grüße.nsf");
    m_list.Create(child | WS_BORDER | LBS_NOTIFY, CRect(12, 68, 360, 180), this, IDC_LIST);
    m_list.AddString(L"SampleMailAnna.nsf");
    m_list.AddString(L"SampleMailBruno.nsf");
    m_list.AddString(L"SampleContacts.nsf");
    m_list.SetCurSel(1);
    m_go.Create(L"&Start", child | BS_PUSHBUTTON, CRect(260, 190, 360, 218), this, IDC_GO);
    m_progress.Create(child, CRect(12, 228, 360, 248), this, IDC_PROGRESS);
    m_progress.SetRange(0, 100);
    m_progress.SetPos(40);
    // The check has to wait for the message loop: during OnCreate the main window is not visible
    // yet, and CheckTree would fail on that.
    if (m_check) SetTimer(kCheckTimer, 1500, nullptr);
    return 0;
}

void CSampleWnd::OnTimer(UINT_PTR id) {
    if (id != kCheckTimer) return;
    // A window timer repeats until it is killed; this makes it fire once.
    KillTimer(id);
    // Must be set before DestroyWindow, which leads to PostNcDestroy and its use of m_result.
    m_result = CheckTree() ? 0 : 1;
    DestroyWindow();
}

void CSampleWnd::OnGo() { m_progress.SetPos(100); }

bool CSampleWnd::CheckTree() {
    bool ok = IsWindowVisible() != FALSE;
    if (!ok) std::fprintf(stderr, "main window not visible\n");
    for (const ExpectedChild& e : kExpected) {
        CWnd* w = GetDlgItem(e.id);
        if (!w) {
            std::fprintf(stderr, "child %u missing\n", e.id);
            ok = false;
            // A missing child can't be queried, but the loop goes on so that one run reports every
            // difference.
            continue;
        }
        wchar_t cls[64] = {};
        ::GetClassNameW(w->GetSafeHwnd(), cls, 64);
        CString text;
        w->GetWindowText(text);
        // Window class names ignore case, so they are compared that way; the text must match
        // exactly unless the table gives null.
        if (lstrcmpiW(cls, e.className) != 0 || !w->IsWindowVisible() ||
            (e.text && text != e.text)) {
            std::fprintf(stderr, "child %u: class %ls, text %ls\n", e.id, cls, text.GetString());
            ok = false;
        }
    }
    // Three strings were added, index 1 selects the second, and the progress was set to 40.
    if (m_list.GetCount() != 3 || m_list.GetCurSel() != 1 || m_progress.GetPos() != 40) {
        std::fprintf(stderr, "control state differs\n");
        ok = false;
    }
    std::printf("window tree %s\n", ok ? "as created" : "differs");
    return ok;
}

class CSampleApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CWinApp::InitInstance();
        // A substring search, so the switch may stand anywhere in the command line; a null command
        // line counts as empty.
        bool check = wcsstr(m_lpCmdLine ? m_lpCmdLine : L"", L"--check") != nullptr;
        auto* wnd = new CSampleWnd(check);
        LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                          reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        if (!wnd->CreateEx(0, cls, L"Ardmoor layer sample", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           CRect(40, 40, 420, 320), nullptr, 0)) {
            delete wnd;
            return FALSE;
        }
        m_pMainWnd = wnd;
        return TRUE;
    }
};

// The framework finds the application through this global object, which must exist before the
// entry point runs.
CSampleApp theApp;

}  // namespace
