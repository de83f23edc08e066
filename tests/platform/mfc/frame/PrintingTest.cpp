// Printing and print preview without a printer: the printer DC, the print
// dialogs and the spooler calls go through the layer's seams, which these
// tests answer with a memory DC and a log.
#include "FrameTestApp.h"
#include "AfxMsgMap.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace printing_test {

const wchar_t kPrinterName[] = L"Test Printer";

// Everything the seams and the view saw, in order.
std::vector<std::wstring> g_log;
// Hooks, view overrides and the fixture share this one log, so comparing it with an expected list
// checks the order of calls across all of them.
void Log(const std::wstring& str) { g_log.push_back(str); }

// The hooks read their answers from here and write back what they did. Assigning a fresh
// PrinterSetup resets both, including the StartPage counter and the last DC.
struct PrinterSetup {
    bool bHavePrinter = true;
    INT_PTR nPrintDialogResult = IDOK;
    bool bRange = false;
    WORD nFromPage = 1;
    WORD nToPage = 1;
    // Calls are counted from 1, so the default 0 can't match.
    int nFailStartPage = 0;  // StartPage fails on this call (0: never)
    int nStartPages = 0;
    HDC hPrinterDC = nullptr;  // last DC the printer seam made
};
PrinterSetup g_setup;

// Builds a movable block with the DEVNAMES header followed by three terminated strings. Offsets
// count characters, not bytes: the header takes 4, so "winspool" starts at 4, "Test Printer" at 4
// + 9 = 13 and "FILE:" at 13 + 13 = 26. The whole block is 8 + 28 * 2 = 64 bytes. The handle is
// passed to the caller unlocked.
HGLOBAL MakeDevNames(LPCWSTR pszDriver, LPCWSTR pszDevice, LPCWSTR pszPort)
{
    // The added 1 counts each terminator, so the copies below bring it along.
    size_t nDriver = wcslen(pszDriver) + 1, nDevice = wcslen(pszDevice) + 1, nPort = wcslen(pszPort) + 1;
    size_t cb = sizeof(DEVNAMES) + (nDriver + nDevice + nPort) * sizeof(WCHAR);
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, cb);
    auto* pNames = static_cast<DEVNAMES*>(::GlobalLock(h));
    auto* psz = reinterpret_cast<WCHAR*>(pNames);
    WORD wOffset = sizeof(DEVNAMES) / sizeof(WCHAR);
    pNames->wDriverOffset = wOffset;
    memcpy(psz + wOffset, pszDriver, nDriver * sizeof(WCHAR));
    // The running offset moves past the previous string and is stored in the header in the same
    // step.
    pNames->wDeviceOffset = wOffset = (WORD)(wOffset + nDriver);
    memcpy(psz + wOffset, pszDevice, nDevice * sizeof(WCHAR));
    pNames->wOutputOffset = wOffset = (WORD)(wOffset + nDevice);
    memcpy(psz + wOffset, pszPort, nPort * sizeof(WCHAR));
    ::GlobalUnlock(h);
    return h;
}

// Answers print dialogs without showing them. A query for the default printer, the setup dialog
// and the print dialog each leave their own log entry, which lets a test tell which ones were
// asked for and how often.
INT_PTR CALLBACK AnswerDialog(CCommonDialog* pDialog)
{
    auto* pPrint = dynamic_cast<CPrintDialog*>(pDialog);
    if (!pPrint)
        return IDCANCEL;
    PRINTDLGW& pd = pPrint->m_pd;
    // This comes before nPrintDialogResult is looked at, so a test can have a default printer and
    // still cancel the dialog that follows.
    if (pd.Flags & PD_RETURNDEFAULT) {
        Log(L"dialog:default");
        if (!g_setup.bHavePrinter)
            return IDCANCEL;
        pd.hDevNames = MakeDevNames(L"winspool", kPrinterName, L"FILE:");
        return IDOK;
    }
    bool bSetup = (pd.Flags & PD_PRINTSETUP) != 0;
    Log(bSetup ? L"dialog:setup" : L"dialog:print");
    if (!g_setup.bHavePrinter || g_setup.nPrintDialogResult != IDOK)
        return IDCANCEL;
    // A page range belongs to the print dialog alone. PD_PAGENUMS marks the two page numbers as
    // the user's choice; without it they are left as the caller set them.
    if (!bSetup && g_setup.bRange) {
        pd.Flags |= PD_PAGENUMS;
        pd.nFromPage = g_setup.nFromPage;
        pd.nToPage = g_setup.nToPage;
    }
    // The DC is made only for a caller that asked for one, and only after the dialog counts as
    // accepted.
    if (pd.Flags & PD_RETURNDC)
        pPrint->CreatePrinterDC();
    return IDOK;
}

// Gives a memory DC for the one known device name and null for a missing or different one, so a
// job can only get a DC if the name survived the trip through the device names block. The handle
// is kept for RecordJob and the tests to compare against.
HDC CALLBACK MakePrinterDC(LPCWSTR, LPCWSTR pszDevice, LPCWSTR, const DEVMODEW*)
{
    if (!pszDevice || wcscmp(pszDevice, kPrinterName) != 0)
        return nullptr;
    g_setup.hPrinterDC = ::CreateCompatibleDC(nullptr);
    return g_setup.hPrinterDC;
}

int CALLBACK RecordJob(HDC hDC, UINT nCall, const DOCINFOW*)
{
    // The extra entry makes the log differ from the expected list, so a call on the wrong DC fails
    // the test without a check of its own.
    if (hDC != g_setup.hPrinterDC)
        Log(L"job on a foreign DC");
    switch (nCall) {
    case afxPrintStartDoc:
        Log(L"StartDoc");
        return 1;
    case afxPrintStartPage:
        Log(L"StartPage");
        // The call is logged and counted before it can fail. With nFailStartPage at 2, the first
        // call returns 1 and the second SP_ERROR, and both appear in the log.
        return ++g_setup.nStartPages == g_setup.nFailStartPage ? SP_ERROR : 1;
    case afxPrintEndPage:
        Log(L"EndPage");
        return 1;
    case afxPrintEndDoc:
        Log(L"EndDoc");
        return 1;
    case afxPrintAbortDoc:
        Log(L"AbortDoc");
        return 1;
    }
    return SP_ERROR;
}

// Selects how a job learns its length: the view sets the last page up front, says nothing about
// it, or stops the job from OnPrepareDC once the pages run out.
enum class PageCount { known, unknown, viewStops };

// A document of m_nPages pages. Each page is printed as one black
// rectangle over the drawing area.
class CPagedView : public CView {
    // The frame creates this view from its runtime class, which needs the dynamic creation support
    // declared here.
    DECLARE_DYNCREATE(CPagedView)
public:
    UINT m_nPages = 3;
    PageCount m_count = PageCount::known;
    // The next three fields hold what the latest OnPrint call saw. The handle serves for
    // comparison only, as the DC may be gone by the time a test reads it.
    HDC m_hLastPrintDC = nullptr;
    BOOL m_bLastWasPreviewDC = FALSE;
    CRect m_rectLastDraw;

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        Log(L"prepare");
        // The last page has to be set before DoPreparePrinting, which is where the dialogs run.
        // The other two modes leave the range open.
        if (m_count == PageCount::known)
            pInfo->SetMaxPage(m_nPages);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override
    {
        Log(pInfo->m_bPreview ? L"begin:preview" : L"begin");
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        CView::OnPrepareDC(pDC, pInfo);
        // Screen painting also calls this, without print info. Returning here keeps ordinary
        // repaints out of the log.
        if (!pInfo)
            return;
        Log(L"dc:" + std::to_wstring(pInfo->m_nCurPage));
        // This has to follow the base class call, which sets the same flag by its own rule. With 3
        // pages, page 4 clears it, so the job asks for page 4 but never starts it.
        if (m_count == PageCount::viewStops)
            pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= m_nPages;
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        Log(L"print:" + std::to_wstring(pInfo->m_nCurPage));
        m_hLastPrintDC = pDC->m_hDC;
        m_bLastWasPreviewDC = pDC->IsKindOf(RUNTIME_CLASS(CPreviewDC));
        m_rectLastDraw = pInfo->m_rectDraw;
        // Solid black over the whole drawing area lets the preview test find the page by reading
        // single pixels.
        pDC->FillSolidRect(&pInfo->m_rectDraw, RGB(0, 0, 0));
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { Log(L"end"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CPagedView, CView)
BEGIN_MESSAGE_MAP(CPagedView, CView)
    ON_COMMAND(ID_FILE_PRINT, &CPagedView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CPagedView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CPagedView::OnFilePrintPreview)
END_MESSAGE_MAP()

class CPrintBar : public CControlBar {
public:
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        // A horizontal bar that may stretch asks for far more width than any frame here has, so it
        // fills its row. Otherwise it is 100 wide; the height is 20 in both cases.
        return CSize(bStretch && bHorz ? 32767 : 100, 20);
    }
};

// A frame with one toolbar on top and one paged view, which gives the preview something to hide,
// move aside and bring back.
class CPrintFrame : public CFrameWnd {
public:
    CPrintBar m_bar;
    CPagedView* m_pView = nullptr;
    std::vector<std::wstring> m_messages;  // page texts of the message line

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override
    {
        // The bar takes the standard toolbar ID, so the frame treats it as one of its control
        // bars.
        if (!m_bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                          AFX_IDW_TOOLBAR))
            return FALSE;
        m_bar.SetBarStyle(CBRS_TOP);
        // The view class comes from a local context, not from pContext. The fixture creates the
        // frame without a context, so the base class call below makes no second view.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CPagedView);
        m_pView = static_cast<CPagedView*>(CreateView(&context));
        return m_pView != nullptr && CFrameWnd::OnCreateClient(lpcs, pContext);
    }
    afx_msg LRESULT OnMessageString(WPARAM, LPARAM lParam)
    {
        // Messages that carry only a string ID are skipped. The text is copied because the pointer
        // need not stay valid after the message returns.
        if (lParam)
            m_messages.push_back(reinterpret_cast<LPCWSTR>(lParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPrintFrame, CFrameWnd)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CPrintFrame::OnMessageString)
END_MESSAGE_MAP()

struct EnableUI : public CCmdUI {
    // -1 means that Enable was never called, which a test can tell apart from disabled (0) and
    // enabled (1).
    int m_nEnabled = -1;
    std::wstring m_strText;
    void Enable(BOOL bOn) override
    {
        m_nEnabled = bOn ? 1 : 0;
        CCmdUI::Enable(bOn);
    }
    // The text is only stored for Update to hand out, with null stored as an empty string.
    void SetText(LPCTSTR lpszText) override { m_strText = lpszText ? lpszText : L""; }
};

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        g_setup = PrinterSetup();
        // The hooks go in before the frame exists, and the previous ones are kept so that TearDown
        // can put them back.
        m_pfnOldDialog = AfxSetCommonDialogHook(&AnswerDialog);
        m_pfnOldDC = AfxSetPrinterDCHook(&MakePrinterDC);
        m_pfnOldJob = AfxSetPrintJobHook(&RecordJob);
        // Each test starts without a chosen printer.
        theApp.SelectPrinter(nullptr, nullptr, TRUE);

        m_pFrame = new CPrintFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Print", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480),
                                     nullptr, MAKEINTRESOURCEW(IDR_TESTFRAME)));
        m_hFrame = m_pFrame->m_hWnd;
        // Print commands sent to the frame reach the view through the active view, so it must be
        // set before a test sends any.
        m_pFrame->SetActiveView(m_pFrame->m_pView);
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->RecalcLayout();
        // Pending paint messages are handled now, so they can't mix with the calls a test
        // provokes. The log is then cleared of what the setup itself caused.
        PumpMessages();
        m_pView = m_pFrame->m_pView;
        g_log.clear();
    }
    void TearDown() override
    {
        // The test goes by the saved handle because the frame object deletes itself along with its
        // window. IsWindow also covers a frame that was never created or is already gone.
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        PumpMessages();
        // The hooks are put back only after the window is destroyed, so printing or preview that
        // ends with the frame still meets the fakes.
        AfxSetPrintJobHook(m_pfnOldJob);
        AfxSetPrinterDCHook(m_pfnOldDC);
        AfxSetCommonDialogHook(m_pfnOldDialog);
        theApp.SelectPrinter(nullptr, nullptr, TRUE);
    }

    // SendMessage returns once the command has been handled, so a test can check the outcome on
    // its next line.
    void Command(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); }
    // Gives null while the ordinary view holds the first pane, so it also answers whether a
    // preview is open.
    CPreviewView* Preview() { return dynamic_cast<CPreviewView*>(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST)); }
    // Gives the rectangle in the frame's client coordinates, which makes the positions of bars and
    // panes comparable.
    CRect ChildRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        m_pFrame->ScreenToClient(&rect);
        return rect;
    }
    // Runs one command update through the frame and returns the state recorded by EnableUI. TRUE
    // asks for commands without a handler to be disabled, so 0 can also mean that nobody handles
    // the command.
    int Update(UINT nID, std::wstring* pText = nullptr)
    {
        EnableUI ui;
        ui.m_nID = nID;
        ui.DoUpdate(m_pFrame, TRUE);
        if (pText)
            *pText = ui.m_strText;
        return ui.m_nEnabled;
    }

    AFX_COMMONDIALOG_HOOK m_pfnOldDialog = nullptr;
    AFX_PRINTERDC_HOOK m_pfnOldDC = nullptr;
    AFX_PRINTJOB_HOOK m_pfnOldJob = nullptr;
    CPrintFrame* m_pFrame = nullptr;
    CPagedView* m_pView = nullptr;
    HWND m_hFrame = nullptr;
};

// Empty parts are dropped, so "a||b|" gives a and b. Expected strings can therefore be joined from
// pieces that end in a separator.
std::vector<std::wstring> Split(const std::wstring& str)
{
    std::vector<std::wstring> parts;
    size_t nStart = 0;
    while (nStart <= str.size()) {
        size_t nEnd = str.find(L'|', nStart);
        if (nEnd == std::wstring::npos)
            nEnd = str.size();
        if (nEnd > nStart)
            parts.push_back(str.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return parts;
}

// The calls of one printed page.
std::wstring Page(int n)
{
    // The view is asked to prepare the DC on both sides of StartPage. The first call also decides
    // whether there is such a page, which is why a job that ends by asking logs a lone "dc:"
    // entry.
    std::wstring s = std::to_wstring(n);
    return L"dc:" + s + L"|StartPage|dc:" + s + L"|print:" + s + L"|EndPage|";
}

// One row of the job table: the command and printer settings to apply, and the log expected from
// them in the form Split reads.
struct JobCase {
    const char* name;
    UINT nCommand;
    PageCount count;
    bool bHavePrinter;
    INT_PTR nDialogResult;
    bool bRange;
    WORD nFrom, nTo;
    int nFailStartPage;
    std::wstring expected;
};

TEST_F(PrintingTest, PrintJobCallsTheViewHooksInOrderForEachPage)
{
    // Both prefixes hold a default printer lookup because every row starts with no printer chosen.
    // Only the dialog command goes on to ask the user.
    const std::wstring direct = L"prepare|dialog:default|begin|StartDoc|";
    const std::wstring dialog = L"prepare|dialog:default|dialog:print|";
    // A chosen range of 3-9 in a three-page document prints page 3 alone. A failed second
    // StartPage ends in AbortDoc in place of EndDoc, yet the view still gets its end call. A
    // cancelled dialog comes before begin, so no end follows. Without a printer the default is
    // looked up twice before the setup dialog is offered.
    const JobCase cases[] = {
        {"direct, three known pages", ID_FILE_PRINT_DIRECT, PageCount::known, true, IDOK, false, 0, 0, 0,
         direct + Page(1) + Page(2) + Page(3) + L"EndDoc|end"},
        {"dialog chose pages 2-3", ID_FILE_PRINT, PageCount::known, true, IDOK, true, 2, 3, 0,
         dialog + L"begin|StartDoc|" + Page(2) + Page(3) + L"EndDoc|end"},
        {"dialog range past the end", ID_FILE_PRINT, PageCount::known, true, IDOK, true, 3, 9, 0,
         dialog + L"begin|StartDoc|" + Page(3) + L"EndDoc|end"},
        {"dialog cancelled", ID_FILE_PRINT, PageCount::known, true, IDCANCEL, false, 0, 0, 0, dialog},
        {"unknown count prints the first page", ID_FILE_PRINT_DIRECT, PageCount::unknown, true, IDOK,
         false, 0, 0, 0, direct + Page(1) + L"dc:2|EndDoc|end"},
        {"view ends an open range", ID_FILE_PRINT_DIRECT, PageCount::viewStops, true, IDOK, false, 0, 0, 0,
         direct + Page(1) + Page(2) + Page(3) + L"dc:4|EndDoc|end"},
        {"failed page aborts the job", ID_FILE_PRINT_DIRECT, PageCount::known, true, IDOK, false, 0, 0, 2,
         direct + Page(1) + L"dc:2|StartPage|AbortDoc|end"},
        {"no printer", ID_FILE_PRINT_DIRECT, PageCount::known, false, IDOK, false, 0, 0, 0,
         L"prepare|dialog:default|dialog:default|dialog:setup"},
    };
    // The pretend printer is a memory DC: its page is the screen's size.
    HDC hScreen = ::GetDC(nullptr);
    const CRect rcPrinterPage(0, 0, ::GetDeviceCaps(hScreen, HORZRES), ::GetDeviceCaps(hScreen, VERTRES));
    ::ReleaseDC(nullptr, hScreen);
    for (const JobCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one frame and view, so the log, the hook settings, the chosen printer and
        // the view's recorded DC are reset for each.
        g_log.clear();
        g_setup = PrinterSetup();
        g_setup.bHavePrinter = c.bHavePrinter;
        g_setup.nPrintDialogResult = c.nDialogResult;
        g_setup.bRange = c.bRange;
        g_setup.nFromPage = c.nFrom;
        g_setup.nToPage = c.nTo;
        g_setup.nFailStartPage = c.nFailStartPage;
        theApp.SelectPrinter(nullptr, nullptr, TRUE);
        m_pView->m_count = c.count;
        m_pView->m_hLastPrintDC = nullptr;
        Command(c.nCommand);
        EXPECT_EQ(g_log, Split(c.expected));
        // The DC was cleared before the command, so it is set only if this row printed a page.
        // Cancelled jobs and the one without a printer skip the checks.
        if (m_pView->m_hLastPrintDC) {
            // Pages went into the printer's DC, each over the whole page.
            EXPECT_EQ(m_pView->m_hLastPrintDC, g_setup.hPrinterDC);
            EXPECT_FALSE(m_pView->m_bLastWasPreviewDC);
            EXPECT_EQ(m_pView->m_rectLastDraw, rcPrinterPage);
        }
    }
}

TEST_F(PrintingTest, ChosenPrinterIsKeptAndCopiedToEachJob)
{
    // The structure starts without handles, so the program has to supply them. The fixture cleared
    // the chosen printer, which makes this first call look up the default one.
    PRINTDLGW pd = {};
    pd.lStructSize = sizeof(pd);
    ASSERT_TRUE(theApp.GetPrinterDeviceDefaults(&pd));
    ASSERT_NE(theApp.m_hDevNames, nullptr);
    // The job's handles are its own: freeing them leaves the program's.
    EXPECT_NE(pd.hDevNames, theApp.m_hDevNames);
    // The second argument is the byte position of the header field that holds the wanted string's
    // offset.
    EXPECT_EQ(afxprint::DevNamesString(pd.hDevNames, offsetof(DEVNAMES, wDeviceOffset)), CString(kPrinterName));
    ::GlobalFree(pd.hDevNames);
    EXPECT_EQ(afxprint::DevNamesString(theApp.m_hDevNames, offsetof(DEVNAMES, wDeviceOffset)),
              CString(kPrinterName));
    // Asked again, the default printer is not looked up again.
    g_log.clear();
    // The old copy has been freed, so the field is cleared before a new one is requested.
    pd.hDevNames = nullptr;
    ASSERT_TRUE(theApp.GetPrinterDeviceDefaults(&pd));
    // A second lookup would have logged "dialog:default".
    EXPECT_TRUE(g_log.empty());
    ::GlobalFree(pd.hDevNames);

    CDC dc;
    ASSERT_TRUE(theApp.CreatePrinterDC(dc));
    EXPECT_EQ(dc.m_hDC, g_setup.hPrinterDC);
}

TEST_F(PrintingTest, DamagedDeviceNamesGiveNoName)
{
    // Offsets that point past the block read as no name.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + 4);
    auto* pNames = static_cast<DEVNAMES*>(::GlobalLock(h));
    // The block was requested with 12 bytes, and an offset of 0x7000 characters lies 57344 bytes
    // in, far outside it.
    pNames->wDeviceOffset = 0x7000;
    pNames->wDriverOffset = sizeof(DEVNAMES) / sizeof(WCHAR);  // unterminated
    // The driver name starts right after the header, and these 4 bytes fill both of its characters
    // without leaving room for a terminator.
    memset(pNames + 1, 'x', 4);
    ::GlobalUnlock(h);
    EXPECT_TRUE(afxprint::DevNamesString(h, offsetof(DEVNAMES, wDeviceOffset)).IsEmpty());
    EXPECT_TRUE(afxprint::DevNamesString(h, offsetof(DEVNAMES, wDriverOffset)).IsEmpty());
    EXPECT_EQ(afxprint::CreateDCFromHandles(h, nullptr), nullptr);
    ::GlobalFree(h);
}

TEST_F(PrintingTest, PreviewReplacesThePaneShowsPagesAndRestoresTheFrame)
{
    // Kept so the end of the test can check that the very same menu comes back, not just some
    // menu.
    HMENU hMenu = ::GetMenu(m_hFrame);
    ASSERT_NE(hMenu, nullptr);
    Command(ID_FILE_PRINT_PREVIEW);

    CPreviewView* pPreview = Preview();
    ASSERT_NE(pPreview, nullptr);
    // Closing the preview ends its window, so the later check needs the handle and not the object
    // pointer.
    HWND hPreview = pPreview->m_hWnd;
    // The preview stands in for the pane; bars and menu step aside.
    EXPECT_EQ(m_pView->GetDlgCtrlID(), AFX_IDW_PANE_SAVE);
    EXPECT_FALSE(m_pView->IsWindowVisible());
    EXPECT_TRUE(pPreview->IsWindowVisible());
    EXPECT_EQ(m_pFrame->GetActiveView(), pPreview);
    EXPECT_EQ(::GetMenu(m_hFrame), nullptr);
    EXPECT_FALSE(m_pFrame->m_bar.IsWindowVisible());
    CWnd* pBar = m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar, pPreview->m_pToolBar);
    EXPECT_TRUE(pBar->IsWindowVisible());
    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    EXPECT_EQ(ChildRect(pBar).top, 0);
    EXPECT_GT(ChildRect(pBar).Height(), 0);
    // The preview must fill all that is left of the client area below its bar.
    EXPECT_EQ(ChildRect(pPreview), CRect(0, ChildRect(pBar).bottom, rcClient.right, rcClient.bottom));

    // Printing began for the preview and the window painted page 1;
    // nothing went to a printer.
    EXPECT_EQ(g_log, Split(L"prepare|dialog:default|begin:preview|dc:1|print:1"));
    EXPECT_EQ(pPreview->m_nCurrentPage, 1u);
    EXPECT_EQ(pPreview->m_nPages, 1u);
    ASSERT_FALSE(m_pFrame->m_messages.empty());
    EXPECT_EQ(m_pFrame->m_messages.back(), L"Page 1");
    // On the first of three pages there is nothing before and something after.
    EXPECT_EQ(Update(AFX_ID_PREVIEW_PREV), 0);
    EXPECT_EQ(Update(AFX_ID_PREVIEW_NEXT), 1);

    // Page 1 drawn reduced into the page rectangle through a preview DC.
    CRect rcView;
    pPreview->GetClientRect(&rcView);
    HDC hScreen = ::GetDC(nullptr);
    CDC dcMem;
    dcMem.Attach(::CreateCompatibleDC(hScreen));
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap, and
    // one compatible with that would be monochrome too.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rcView.Width(), rcView.Height());
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(dcMem.m_hDC, hBitmap);
    // Draws the preview into the bitmap with the same two calls a paint makes, after clearing the
    // log and the background, so each use shows the calls and pixels of one drawing.
    auto render = [&] {
        g_log.clear();
        dcMem.FillSolidRect(&rcView, RGB(255, 255, 255));
        pPreview->OnPrepareDC(&dcMem);
        pPreview->OnDraw(&dcMem);
    };
    render();
    EXPECT_EQ(g_log, Split(L"dc:1|print:1"));
    EXPECT_TRUE(m_pView->m_bLastWasPreviewDC);
    // A copy, since the page's rectangle changes with page count and zoom. The zoom check further
    // down compares against this width.
    CRect rcPage = pPreview->m_pageInfoArray[0].rectScreen;
    EXPECT_TRUE(CRect(rcView).PtInRect(rcPage.TopLeft()));
    EXPECT_LE(rcPage.Height(), rcView.Height());
    EXPECT_EQ(dcMem.GetPixel(rcPage.CenterPoint()), RGB(0, 0, 0));
    // A point just inside the far corner shows that the page is scaled to its full rectangle and
    // not merely drawn somewhere within it.
    EXPECT_EQ(dcMem.GetPixel(rcPage.right - 2, rcPage.bottom - 2), RGB(0, 0, 0));
    // Nothing is drawn beside the page.
    EXPECT_NE(dcMem.GetPixel(rcPage.right + 3, rcPage.CenterPoint().y), RGB(0, 0, 0));

    Command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(pPreview->m_nCurrentPage, 2u);
    EXPECT_EQ(m_pFrame->m_messages.back(), L"Page 2");
    render();
    EXPECT_EQ(g_log, Split(L"dc:2|print:2"));
    EXPECT_EQ(Update(AFX_ID_PREVIEW_PREV), 1);

    // Two pages side by side.
    std::wstring strText;
    // The button names the mode it would switch to, so it offers two pages while one is shown.
    EXPECT_EQ(Update(AFX_ID_PREVIEW_NUMPAGE, &strText), 1);
    EXPECT_EQ(strText, L"&Two Page");
    Command(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(pPreview->m_nPages, 2u);
    EXPECT_EQ(m_pFrame->m_messages.back(), L"Pages 2-3");
    // Pages 2 and 3 are on screen and 3 is the last, so there is no next page.
    EXPECT_EQ(Update(AFX_ID_PREVIEW_NEXT), 0);
    render();
    EXPECT_EQ(g_log, Split(L"dc:2|print:2|dc:3|print:3"));
    EXPECT_LT(pPreview->m_pageInfoArray[0].rectScreen.right, pPreview->m_pageInfoArray[1].rectScreen.left);

    // Zoomed in: one page, and the page count toggle waits for zoom out.
    Command(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(pPreview->m_nZoomState, (UINT)CPreviewView::ZOOM_MIDDLE);
    EXPECT_EQ(pPreview->m_nPages, 1u);
    EXPECT_EQ(Update(AFX_ID_PREVIEW_NUMPAGE), 0);
    EXPECT_GT(pPreview->m_pageInfoArray[0].rectScreen.Width(), rcPage.Width());
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(pPreview->m_nZoomState, (UINT)CPreviewView::ZOOM_OUT);
    // Zooming out brings back the two pages shown before zooming in, not the single page of the
    // zoomed view.
    EXPECT_EQ(pPreview->m_nPages, 2u);

    ::SelectObject(dcMem.m_hDC, hOld);
    ::DeleteObject(hBitmap);

    g_log.clear();
    Command(AFX_ID_PREVIEW_CLOSE);
    EXPECT_FALSE(::IsWindow(hPreview));
    // Closing ends the printing that the preview began, with no further page calls.
    EXPECT_EQ(g_log, Split(L"end"));
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), m_pView);
    EXPECT_TRUE(m_pView->IsWindowVisible());
    // Neither the save ID nor the preview bar's ID may still be in use, as the next preview needs
    // both.
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PANE_SAVE), nullptr);
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_EQ(::GetMenu(m_hFrame), hMenu);
    EXPECT_TRUE(m_pFrame->m_bar.IsWindowVisible());
    EXPECT_EQ(ChildRect(m_pView).top, ChildRect(&m_pFrame->m_bar).bottom);
}

TEST_F(PrintingTest, ClosingTheFrameInPreviewEndsOnlyThePreview)
{
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    // The frame takes the first close as leaving the preview, so its window must survive and is
    // destroyed later by TearDown.
    m_pFrame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(::IsWindow(m_hFrame));
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), m_pView);
    EXPECT_EQ(g_log.back(), L"end");
}

TEST_F(PrintingTest, PreviewButtonsReachThePreviewAndPrintEndsIt)
{
    Command(ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = Preview();
    ASSERT_NE(pPreview, nullptr);
    // A click on the bar's button goes through the frame to the view.
    CWnd* pNext = pPreview->m_pToolBar->GetDlgItem(AFX_ID_PREVIEW_NEXT);
    ASSERT_NE(pNext, nullptr);
    // This is the message a real button sends its parent: ID and click code in wParam, the
    // button's handle in lParam. It goes to the bar, so the bar has to pass it on.
    pPreview->m_pToolBar->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_NEXT, BN_CLICKED),
                                      (LPARAM)pNext->m_hWnd);
    EXPECT_EQ(pPreview->m_nCurrentPage, 2u);

    // Print leaves the preview and prints through the print dialog.
    g_log.clear();
    Command(AFX_ID_PREVIEW_PRINT);
    EXPECT_EQ(Preview(), nullptr);
    // The preview's end must come before the new job's prepare. No default lookup appears this
    // time because the preview already made the program choose a printer.
    EXPECT_EQ(g_log, Split(L"end|prepare|dialog:print|begin|StartDoc|" + Page(1) + Page(2) + Page(3) +
                           L"EndDoc|end"));
}

TEST_F(PrintingTest, RefusedPreviewLeavesTheFrameAsItWas)
{
    // Set here because SetUp has just reset the settings to a working printer.
    g_setup.bHavePrinter = false;
    HMENU hMenu = ::GetMenu(m_hFrame);
    Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), m_pView);
    EXPECT_TRUE(m_pView->IsWindowVisible());
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(::GetMenu(m_hFrame), hMenu);
    // Focus on the active view matters as much as the layout, since later commands are routed
    // through it.
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    // Printing never began, so it is not ended either.
    EXPECT_EQ(g_log, Split(L"prepare|dialog:default|dialog:default|dialog:setup"));
}

}  // namespace printing_test
