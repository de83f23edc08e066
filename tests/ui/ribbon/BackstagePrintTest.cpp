// The backstage print page over pretend printers: the printer list with
// status texts, the papers, the range items, the first page previewed, a
// printer change, and Print handing the range to the global print record.

#include "CZaraFrameImpl.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraPrintInfo.h"
#include "CZaraPrintPreviewCtrl.h"
#include "CZaraRibbonBackstagePagePrint.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "PrintPreviewTestSupport.h"
#include "ScopedRestore.h"
#include "ZaraRibbonResource.h"

#include <afxpriv.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Page = CZaraRibbonBackstagePagePrint;

// ---- the pretend spooler

struct FakePrinter {
    const wchar_t* server;
    const wchar_t* name;
    const wchar_t* port;
    DWORD attributes;
    DWORD status;
};
const FakePrinter kPrinters[] = {
    {nullptr, preview_test::kPrinterName, L"FILE:", 0, 0},
    {L"\\\\srv", L"\\\\srv\\Laser", L"IP_1", PRINTER_ATTRIBUTE_NETWORK, 0x200 | 0x8},
    {nullptr, L"Fax", L"SHRFAX:", PRINTER_ATTRIBUTE_FAX | PRINTER_ATTRIBUTE_WORK_OFFLINE, 0},
};
// A network printer whose name is longer than a DEVMODE's 32 characters.
const wchar_t kLongName[] = L"\\\\print-server-north-wing\\Colour Laser Floor 3";
const FakePrinter kLongNamedPrinters[] = {
    {nullptr, preview_test::kPrinterName, L"FILE:", 0, 0},
    {L"\\\\print-server-north-wing", kLongName, L"IP_2", PRINTER_ATTRIBUTE_NETWORK, 0},
};
// The spooler's printers: the usual three unless a test lists others.
const FakePrinter* g_pPrinters = kPrinters;
DWORD g_nPrinters = sizeof(kPrinters) / sizeof(kPrinters[0]);
int g_nDocumentProperties = 0;
// The printers whose settings were handed in to be checked.
std::vector<std::wstring> g_checkedSettings;
// The next query for a printer's own settings fails; the last error the
// spooler sees when the printer is then closed.
BOOL g_bFailNextQuery = FALSE;
BOOL g_bQueryFailed = FALSE;
DWORD g_dwErrorAtClose = 0;

BOOL WINAPI FakeEnumPrinters(DWORD, LPWSTR, DWORD nLevel, LPBYTE pBuffer, DWORD cb, LPDWORD pcbNeeded,
                             LPDWORD pnReturned)
{
    const DWORD nCount = g_nPrinters;
    const DWORD cbNeeded = nCount * sizeof(PRINTER_INFO_2W);
    *pcbNeeded = cbNeeded;
    if (nLevel != 2 || pBuffer == nullptr || cb < cbNeeded) {
        *pnReturned = 0;
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* pInfo = reinterpret_cast<PRINTER_INFO_2W*>(pBuffer);
    memset(pInfo, 0, cbNeeded);
    for (DWORD i = 0; i < nCount; ++i) {
        pInfo[i].pServerName = const_cast<LPWSTR>(g_pPrinters[i].server);
        pInfo[i].pPrinterName = const_cast<LPWSTR>(g_pPrinters[i].name);
        pInfo[i].pPortName = const_cast<LPWSTR>(g_pPrinters[i].port);
        pInfo[i].pDriverName = const_cast<LPWSTR>(L"winspool");
        pInfo[i].Attributes = g_pPrinters[i].attributes;
        pInfo[i].Status = g_pPrinters[i].status;
    }
    *pnReturned = nCount;
    return TRUE;
}

BOOL WINAPI FakeGetDefaultPrinter(LPWSTR pszBuffer, LPDWORD pcch)
{
    const DWORD cch = (DWORD)wcslen(preview_test::kPrinterName) + 1;
    if (pszBuffer == nullptr || *pcch < cch) {
        *pcch = cch;
        return FALSE;
    }
    wcscpy_s(pszBuffer, *pcch, preview_test::kPrinterName);
    return TRUE;
}

// A4 and Letter with their sizes, and a nameless paper that is not listed.
int WINAPI FakeDeviceCapabilities(LPCWSTR, LPCWSTR, WORD nCap, LPWSTR pOutput, const DEVMODEW*)
{
    static const WORD ids[] = {9, 1, 256};
    static const POINT sizes[] = {{2100, 2970}, {2159, 2794}, {1000, 1000}};
    static const wchar_t* names[] = {L"A4", L"Letter", L""};
    switch (nCap) {
    case DC_PAPERS:
        if (pOutput != nullptr)
            memcpy(pOutput, ids, sizeof(ids));
        return 3;
    case DC_PAPERSIZE:
        if (pOutput != nullptr)
            memcpy(pOutput, sizes, sizeof(sizes));
        return 3;
    case DC_PAPERNAMES:
        if (pOutput != nullptr) {
            memset(pOutput, 0, 3 * 64 * sizeof(wchar_t));
            for (int i = 0; i < 3; ++i)
                wcscpy_s(pOutput + i * 64, 64, names[i]);
        }
        return 3;
    default: return -1;
    }
}

// Only the printers there are open, by their full names.
BOOL WINAPI FakeOpenPrinter(LPWSTR pszName, LPHANDLE phPrinter, LPPRINTER_DEFAULTSW)
{
    for (DWORD i = 0; i < g_nPrinters; ++i) {
        if (pszName != nullptr && wcscmp(pszName, g_pPrinters[i].name) == 0) {
            *phPrinter = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x1234 + i));
            return TRUE;
        }
    }
    *phPrinter = nullptr;
    ::SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
}

BOOL WINAPI FakeClosePrinter(HANDLE)
{
    if (g_bQueryFailed) {
        g_dwErrorAtClose = ::GetLastError();
        g_bQueryFailed = FALSE;
    }
    return TRUE;
}

void FillDevMode(DEVMODEW* pDM, LPCWSTR pszDevice)
{
    memset(pDM, 0, sizeof(DEVMODEW));
    wcsncpy_s(pDM->dmDeviceName, pszDevice, _TRUNCATE);
    pDM->dmSize = sizeof(DEVMODEW);
    pDM->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE;
    pDM->dmOrientation = 1;
    pDM->dmPaperSize = 9;
    pDM->dmCopies = 1;
}

LONG WINAPI FakeDocumentProperties(HWND, HANDLE, LPWSTR pszDevice, PDEVMODEW pOut, PDEVMODEW, DWORD fMode)
{
    ++g_nDocumentProperties;
    if (fMode == 0)
        return sizeof(DEVMODEW);
    if ((fMode & DM_IN_BUFFER) != 0)
        g_checkedSettings.push_back(pszDevice != nullptr ? pszDevice : L"");
    if (g_bFailNextQuery && (fMode & DM_IN_BUFFER) == 0) {
        g_bFailNextQuery = FALSE;
        g_bQueryFailed = TRUE;
        ::SetLastError(NO_ERROR);
        return -1;
    }
    if (pOut != nullptr && (fMode & DM_IN_BUFFER) == 0)
        FillDevMode(pOut, pszDevice);
    return IDOK;
}

// The print dialog's answer: the test printer with a DEVMODE.
INT_PTR CALLBACK AnswerWithDevMode(CCommonDialog* pDialog)
{
    auto* pPrint = dynamic_cast<CPrintDialog*>(pDialog);
    if (pPrint == nullptr)
        return IDCANCEL;
    if (pPrint->m_pd.hDevNames == nullptr)
        pPrint->m_pd.hDevNames = preview_test::MakeDevNames();
    if (pPrint->m_pd.hDevMode == nullptr) {
        pPrint->m_pd.hDevMode = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEW));
        FillDevMode(static_cast<DEVMODEW*>(::GlobalLock(pPrint->m_pd.hDevMode)), preview_test::kPrinterName);
        ::GlobalUnlock(pPrint->m_pd.hDevMode);
    }
    return IDOK;
}

HDC CALLBACK MakeAnyPrinterDC(LPCWSTR, LPCWSTR, LPCWSTR, const DEVMODEW*)
{
    return ::CreateCompatibleDC(nullptr);
}

CString GalleryText(CZaraRibbonComboGalleryCtrl& gallery, int nItem)
{
    CZaraBaseRibbonElement* pIcon = gallery.GetGallery().m_arIcons[nItem];
    CString str = pIcon->GetText();
    if (!pIcon->m_strDescription.IsEmpty() && pIcon->m_strDescription != L" ")
        str += L"\n" + pIcon->m_strDescription;
    return str;
}

// A frame whose active view prints three pages, the pretend spooler, and a
// print page made over it.
class BackstagePrintTest : public ::testing::Test {
protected:
    BackstagePrintTest()
        : m_app(L"BackstagePrintTests"), m_pfnOldDialog(AfxSetCommonDialogHook(&AnswerWithDevMode)),
          m_pfnOldDC(AfxSetPrinterDCHook(&MakeAnyPrinterDC)), m_servicesSaved(Page::s_printer),
          m_escape(CZaraPrintPreviewCtrl::s_pfnPrinterEscape, &preview_test::AnswerPrinterEscape)
    {
        Page::s_printer = {&FakeEnumPrinters, &FakeGetDefaultPrinter, &FakeDeviceCapabilities,
                           &FakeOpenPrinter,  &FakeClosePrinter,      &FakeDocumentProperties};
        AfxGetApp()->SelectPrinter(nullptr, nullptr, TRUE);
        m_frame.CreateEx(0, AfxRegisterWndClass(0), L"print host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700),
                         nullptr, 0);
        m_view.m_bOwnedByTest = TRUE;
        m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &m_frame, AFX_IDW_PANE_FIRST);
        m_frame.SetActiveView(&m_view, FALSE);
        m_app.m_pMainWnd = &m_frame;
        m_frame.ShowWindow(SW_SHOWNA);
    }
    ~BackstagePrintTest() override
    {
        if (m_page.GetSafeHwnd() != nullptr)
            m_page.DestroyWindow();
        m_frame.SetActiveView(nullptr, FALSE);
        m_view.DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        m_frame.DestroyWindow();
        AfxGetApp()->SelectPrinter(nullptr, nullptr, TRUE);
        Page::s_printer = m_servicesSaved;
        g_pPrinters = kPrinters;
        g_nPrinters = sizeof(kPrinters) / sizeof(kPrinters[0]);
        g_checkedSettings.clear();
        g_bFailNextQuery = g_bQueryFailed = FALSE;
        AfxSetPrinterDCHook(m_pfnOldDC);
        AfxSetCommonDialogHook(m_pfnOldDialog);
    }
    BOOL Make()
    {
        if (!m_page.Create(IDD_ZARA_RIBBON_BACKSTAGE_PRINT, &m_frame))
            return FALSE;
        m_page.ShowWindow(SW_SHOWNA);
        return TRUE;
    }
    class HostFrame : public CFrameWnd {
    public:
        void PostNcDestroy() override {}
    };

    CWinApp m_app;
    AFX_COMMONDIALOG_HOOK m_pfnOldDialog;
    AFX_PRINTERDC_HOOK m_pfnOldDC;
    Page::PrinterServices m_servicesSaved;
    ScopedValue<CZaraPrintPreviewCtrl::PrinterEscapeFn> m_escape;
    HostFrame m_frame;
    preview_test::CThreePageView m_view;
    Page m_page;
};

TEST_F(BackstagePrintTest, ListsThePrintersAndPapersAndPreviewsTheFirstPage)
{
    CZaraPrintInfo::Get().m_bValid = TRUE;
    ASSERT_TRUE(Make());
    // A page that comes up clears the record of the last print.
    EXPECT_FALSE(CZaraPrintInfo::Get().m_bValid);

    ASSERT_EQ(3, m_page.GetPrinters().GetSize());
    const wchar_t* expected[] = {L"Preview Test Printer\nReady", L"Laser on srv\nBusy; Paper Jam", L"Fax\nOffline"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CString(expected[i]), m_page.GetPrinters()[i].GetDisplayText());
        EXPECT_EQ(CString(expected[i]), GalleryText(m_page.m_wndPrinter, i));
    }
    // The current printer, and its papers without the nameless one.
    EXPECT_EQ(0, m_page.m_wndPrinter.GetSelectedItem());
    ASSERT_EQ(2, m_page.GetPapers().GetSize());
    EXPECT_EQ(L"A4\n21 cm x 29.7 cm", m_page.GetPapers()[0].GetDisplayText());
    EXPECT_EQ(L"Letter\n21.59 cm x 27.94 cm", m_page.GetPapers()[1].GetDisplayText());
    EXPECT_EQ(0, m_page.m_wndPaper.GetSelectedItem());
    EXPECT_EQ(0, m_page.m_wndOrientation.GetSelectedItem());
    EXPECT_TRUE(m_page.m_btnPrint.IsWindowEnabled());

    // The preview shows the view's first page: the printout's black block in
    // the middle of white paper.
    CZaraPrintPreviewCtrl* pPreview = m_page.GetPreview();
    ASSERT_NE(nullptr, pPreview);
    EXPECT_TRUE(pPreview->IsWindowVisible());
    EXPECT_EQ(1u, pPreview->GetCurrentPage());
    CRect rectClient;
    pPreview->GetClientRect(rectClient);
    ASSERT_FALSE(rectClient.IsRectEmpty());
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    pPreview->m_bDirty = TRUE;
    pPreview->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_CLIENT);
    const CRect rectPage = pPreview->GetPageRect();
    ASSERT_FALSE(rectPage.IsRectEmpty());
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(rectPage.left + 2, rectPage.top + 2));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(rectPage.CenterPoint().x, rectPage.CenterPoint().y));
    ASSERT_FALSE(m_view.m_printed.empty());
    EXPECT_EQ(1u, m_view.m_printed.front());

    // Page arrows and label follow the preview.
    CString strLabel;
    m_page.m_wndPageNum.GetWindowText(strLabel);
    EXPECT_EQ(L"Page 1", strLabel);
    EXPECT_FALSE(m_page.m_btnPrev.IsWindowEnabled());
    EXPECT_TRUE(m_page.m_btnNext.IsWindowEnabled());
    m_page.SendMessage(WM_COMMAND, IDC_ZARA_RIBBON_PRINT_NEXT);
    test_pump::Pump();
    EXPECT_EQ(2u, pPreview->GetCurrentPage());
    m_page.m_wndPageNum.GetWindowText(strLabel);
    EXPECT_EQ(L"Page 2", strLabel);
    EXPECT_TRUE(m_page.m_btnPrev.IsWindowEnabled());
}

TEST_F(BackstagePrintTest, PrintHandsTheCustomRangeOverAndAnEmptyToPrintsTheFromPage)
{
    ASSERT_TRUE(Make());
    PRINTDLGW* pPD = m_page.GetPrintDlg();
    ASSERT_NE(nullptr, pPD);
    // All pages, current page and custom range (the view offers no selection
    // when its print data says so).
    const int nItems = (int)m_page.m_wndPageRange.GetGallery().m_arIcons.GetSize();
    ASSERT_GE(nItems, 3);
    EXPECT_EQ(L"Print Custom Range\nEnter specific pages to print", GalleryText(m_page.m_wndPageRange, nItems - 1));
    m_page.m_wndPageRange.SelectItem(nItems - 1);
    m_page.m_wndFrom.SetWindowText(L"2");
    m_page.m_wndTo.SetWindowText(L"");
    m_page.m_wndCopies.SetWindowText(L"3");
    m_page.m_wndCollate.SelectItem(1);
    ASSERT_TRUE(m_page.PreparePrint());
    EXPECT_EQ(2, pPD->nFromPage);
    EXPECT_EQ(2, pPD->nToPage);
    const CZaraPrintInfo& info = CZaraPrintInfo::Get();
    EXPECT_TRUE(info.m_bValid);
    EXPECT_EQ((DWORD)PD_PAGENUMS, info.m_dwFlags & (PD_PAGENUMS | PD_SELECTION | PD_COLLATE));
    EXPECT_EQ(2, info.m_nFromPage);
    EXPECT_EQ(2, info.m_nToPage);
    // The printer keeps copies and collation in its DEVMODE: the dialog data
    // then asks for one copy, uncollated.
    ASSERT_NE(0u, pPD->Flags & PD_USEDEVMODECOPIESANDCOLLATE);
    EXPECT_EQ(1, info.m_nCopies);
    auto devMode = [pPD]() {
        DEVMODEW dm = *static_cast<DEVMODEW*>(::GlobalLock(pPD->hDevMode));
        ::GlobalUnlock(pPD->hDevMode);
        return dm;
    };
    EXPECT_EQ(3, devMode().dmCopies);
    EXPECT_EQ(0, devMode().dmCollate);

    // The current page item takes the preview's page.
    m_page.GetPreview()->GoToPage(3, FALSE);
    m_page.m_wndPageRange.SelectItem(nItems - 2);
    m_page.m_wndCollate.SelectItem(0);
    ASSERT_TRUE(m_page.PreparePrint());
    EXPECT_EQ(3, info.m_nFromPage);
    EXPECT_EQ(3, info.m_nToPage);
    EXPECT_EQ((DWORD)PD_PAGENUMS, info.m_dwFlags & (PD_PAGENUMS | PD_SELECTION | PD_COLLATE));
    EXPECT_EQ(1, devMode().dmCollate);

    // The view prints once the page is gone.
    ::PeekMessageW(nullptr, nullptr, 0, 0, PM_NOREMOVE);
    m_page.DestroyWindow();
    MSG msg;
    BOOL bPrint = FALSE;
    while (::PeekMessageW(&msg, m_view.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        bPrint = bPrint || LOWORD(msg.wParam) == ID_FILE_PRINT;
    EXPECT_TRUE(bPrint);
}

// "Print to File" under the printers is the page's own command: the page,
// a dialog and no frame, receives it and turns printing to a file on and off.
TEST_F(BackstagePrintTest, PrintToFileUnderThePrintersReachesThePage)
{
    ASSERT_TRUE(Make());
    CZaraRibbonPaletteButton& gallery = m_page.m_wndPrinter.GetGallery();
    ASSERT_EQ(1, gallery.GetSubItemCount());
    CZaraBaseRibbonElement* pItem = gallery.GetSubItem(0);
    EXPECT_EQ(CString(L"Print to File"), pItem->GetText());
    PRINTDLGW* pPD = m_page.GetPrintDlg();
    ASSERT_NE(nullptr, pPD);
    const struct {
        const char* pszName;
        BOOL bToFile;
    } cases[] = {{"first choice", TRUE}, {"second choice", FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_TRUE(pItem->NotifyCommand(FALSE));
        EXPECT_EQ(c.bToFile, (pPD->Flags & PD_PRINTTOFILE) != 0);
    }
}

TEST_F(BackstagePrintTest, ASinglePageDocumentOffersNoRangeItems)
{
    m_view.m_nPages = 1;
    ASSERT_TRUE(Make());
    PRINTDLGW* pPD = m_page.GetPrintDlg();
    ASSERT_NE(nullptr, pPD);
    ASSERT_EQ(pPD->nMinPage, pPD->nMaxPage);
    for (INT_PTR i = 0; i < m_page.m_wndPageRange.GetGallery().m_arIcons.GetSize(); ++i) {
        const CString str = GalleryText(m_page.m_wndPageRange, (int)i);
        EXPECT_EQ(-1, str.Find(L"Current Page"));
        EXPECT_EQ(-1, str.Find(L"Custom Range"));
    }
    EXPECT_FALSE(m_page.m_wndFrom.IsWindowEnabled());
    EXPECT_FALSE(m_page.m_wndTo.IsWindowEnabled());
    EXPECT_FALSE(m_page.m_btnNext.IsWindowEnabled());
}

TEST_F(BackstagePrintTest, TheViewOfADetachedFrameInUseIsTheOnePreviewed)
{
    // A document torn off into a frame of its own, which the user works in:
    // its view is previewed (and would print), not the main frame's.
    class DetachedFrame : public CZaraMDIFrameWnd {
    public:
        void PostNcDestroy() override {}
    } detached;
    ASSERT_TRUE(detached.Create(nullptr, L"detached", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
    auto* pChild = new CZaraMDIChildWnd;
    ASSERT_TRUE(pChild->Create(nullptr, L"doc", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                               &detached));
    preview_test::CThreePageView view;
    view.m_bOwnedByTest = TRUE;
    view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), pChild, AFX_IDW_PANE_FIRST);
    pChild->SetActiveView(&view, FALSE);
    ASSERT_EQ(pChild, detached.MDIGetActive());

    const struct {
        const char* pszName;
        BOOL bDetachedInUse;
    } cases[] = {{"main frame", FALSE}, {"detached frame in use", TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        ScopedValue<HWND> record(CZaraMDIFrameWnd::m_hwndDetachedToReactivate,
                                 c.bDetachedInUse ? detached.GetSafeHwnd() : nullptr);
        ScopedValue<HWND> last(CZaraMDIFrameWnd::m_hwndLastActiveDetached, nullptr);
        Page page;
        ASSERT_TRUE(page.Create(IDD_ZARA_RIBBON_BACKSTAGE_PRINT, &m_frame));
        ASSERT_NE(nullptr, page.GetPreview());
        EXPECT_EQ(c.bDetachedInUse ? static_cast<CView*>(&view) : static_cast<CView*>(&m_view),
                  page.GetPreview()->m_pPrintView);
        page.DestroyWindow();
    }
    pChild->SetActiveView(nullptr, FALSE);
    view.DestroyWindow();
    detached.DestroyWindow();
}

TEST_F(BackstagePrintTest, ChoosingAnotherPrinterMakesItTheApplicationsAndTheSameOneChangesNothing)
{
    ASSERT_TRUE(Make());
    PRINTDLGW* pPD = m_page.GetPrintDlg();
    ASSERT_NE(nullptr, pPD);
    const HGLOBAL hNamesBefore = pPD->hDevNames;
    const int nCallsBefore = g_nDocumentProperties;
    m_page.OnPrinterChanged();
    EXPECT_EQ(hNamesBefore, pPD->hDevNames);
    EXPECT_EQ(nCallsBefore, g_nDocumentProperties);

    m_page.m_wndPrinter.SelectItem(1);
    m_page.OnPrinterChanged();
    ASSERT_NE(nullptr, pPD->hDevNames);
    auto* pNames = static_cast<DEVNAMES*>(::GlobalLock(pPD->hDevNames));
    const CString strDevice = reinterpret_cast<LPCWSTR>(pNames) + pNames->wDeviceOffset;
    const CString strPort = reinterpret_cast<LPCWSTR>(pNames) + pNames->wOutputOffset;
    ::GlobalUnlock(pPD->hDevNames);
    EXPECT_EQ(L"\\\\srv\\Laser", strDevice);
    EXPECT_EQ(L"IP_1", strPort);
    ASSERT_NE(nullptr, m_app.m_hDevNames);
    EXPECT_NE(nullptr, pPD->hDevMode);
    EXPECT_EQ(2, m_page.GetPapers().GetSize());
}

// The changed settings are checked by the printer they were made for, opened
// under its full name even where the DEVMODE keeps only its start.
TEST_F(BackstagePrintTest, ChangedSettingsAreCheckedByAPrinterWithALongName)
{
    g_pPrinters = kLongNamedPrinters;
    g_nPrinters = sizeof(kLongNamedPrinters) / sizeof(kLongNamedPrinters[0]);
    ASSERT_TRUE(Make());
    ASSERT_EQ(2, m_page.GetPrinters().GetSize());
    m_page.m_wndPrinter.SelectItem(1);
    m_page.OnPrinterChanged();
    PRINTDLGW* pPD = m_page.GetPrintDlg();
    ASSERT_NE(nullptr, pPD);
    ASSERT_NE(nullptr, pPD->hDevMode);

    g_checkedSettings.clear();
    m_page.m_wndOrientation.SelectItem(1);
    m_page.UpdateSettings(TRUE, FALSE);
    ASSERT_EQ(1u, g_checkedSettings.size());
    EXPECT_EQ(std::wstring(kLongName), g_checkedSettings[0]);
    auto* pDM = static_cast<DEVMODEW*>(::GlobalLock(pPD->hDevMode));
    ASSERT_NE(nullptr, pDM);
    EXPECT_EQ(DMORIENT_LANDSCAPE, pDM->dmOrientation);
    ::GlobalUnlock(pPD->hDevMode);
}

// A printer that gives no settings: its block is freed and nothing touches it
// afterwards (an unlock of the freed block leaves ERROR_INVALID_HANDLE).
TEST_F(BackstagePrintTest, APrinterWithoutSettingsLeavesNoFreedBlockUnlocked)
{
    ASSERT_TRUE(Make());
    g_dwErrorAtClose = 0;
    g_bFailNextQuery = TRUE;
    m_page.m_wndPrinter.SelectItem(1);
    m_page.OnPrinterChanged();
    EXPECT_FALSE(g_bFailNextQuery) << "the printer was asked";
    EXPECT_NE((DWORD)ERROR_INVALID_HANDLE, g_dwErrorAtClose);
    EXPECT_NE((DWORD)ERROR_NOT_LOCKED, g_dwErrorAtClose);
    PRINTDLGW* pPD = m_page.GetPrintDlg();
    ASSERT_NE(nullptr, pPD);
    ASSERT_NE(nullptr, pPD->hDevNames);
}

// Every gallery shows its strip of 32 x 32 pictures, one picture for each
// item kind, and the Print button its printer. The orientation pictures
// differ where they should: the landscape sheet reaches the cell's left
// edge, the portrait one does not.
TEST_F(BackstagePrintTest, TheGalleriesAndThePrintButtonShowTheirPictures)
{
    ASSERT_TRUE(Make());
    struct Case {
        const char* name;
        CZaraRibbonComboGalleryCtrl* gallery;
        int nImages;
    };
    const Case cases[] = {{"page range", &m_page.m_wndPageRange, 4},
                          {"collation", &m_page.m_wndCollate, 2},
                          {"orientation", &m_page.m_wndOrientation, 2},
                          {"paper", &m_page.m_wndPaper, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraToolBarImages& images = c.gallery->GetGallery().GetImages();
        EXPECT_EQ(c.nImages, images.GetCount());
        EXPECT_EQ(CSize(32, 32), images.GetImageSize());
    }
    EXPECT_EQ(CSize(32, 32), m_page.m_btnPrint.GetImageSize());

    CZaraToolBarImages& orientation = m_page.m_wndOrientation.GetGallery().GetImages();
    const COLORREF clrBack = RGB(1, 2, 3);
    for (int nImage = 0; nImage < 2; ++nImage) {
        SCOPED_TRACE(nImage);
        DibCanvas canvas(32, 32, clrBack);
        ASSERT_TRUE(orientation.DrawAligned(&canvas.DC(), CRect(0, 0, 32, 32), nImage, 1, 1));
        // The middle of the sheet is paper white in both.
        EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(16, 12));
        if (nImage == 0)
            EXPECT_EQ(clrBack, canvas.Pixel(4, 16));
        else
            EXPECT_NE(clrBack, canvas.Pixel(4, 16));
    }
}

namespace {

// A print page of an application's own that notes each settings exchange.
class SettingsNotingPrintPage : public CZaraRibbonBackstagePagePrint {
public:
    void UpdateSettings(BOOL bSave, BOOL bRefresh) override
    {
        m_exchanges.push_back({bSave, bRefresh});
        CZaraRibbonBackstagePagePrint::UpdateSettings(bSave, bRefresh);
    }
    std::vector<std::pair<BOOL, BOOL>> m_exchanges;
};

}  // namespace

// A page derived by the application takes over the settings exchange that
// the collation, orientation and paper galleries start.
TEST_F(BackstagePrintTest, AGalleryChangeGoesThroughTheApplicationsSettingsExchange)
{
    SettingsNotingPrintPage page;
    ASSERT_TRUE(page.Create(IDD_ZARA_RIBBON_BACKSTAGE_PRINT, &m_frame));
    const struct {
        UINT nID;
        BOOL bRefresh;
    } cases[] = {
        {IDC_ZARA_RIBBON_PRINT_COLLATE, FALSE},
        {IDC_ZARA_RIBBON_PRINT_ORIENTATION, TRUE},
        {IDC_ZARA_RIBBON_PRINT_PAPER, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nID);
        page.m_exchanges.clear();
        page.SendMessage(WM_COMMAND, c.nID);
        const std::vector<std::pair<BOOL, BOOL>> expected = {{TRUE, c.bRefresh}};
        EXPECT_EQ(expected, page.m_exchanges);
    }
    page.DestroyWindow();
}

TEST(BackstagePrinterStatus, StatusBitsAreToldInTableOrder)
{
    CWinApp app(L"BackstagePrinterStatus");
    struct Case {
        DWORD dwStatus;
        DWORD dwAttributes;
        LPCWSTR lpszText;
    } cases[] = {
        {0, 0, L"Ready"},
        {0, PRINTER_ATTRIBUTE_WORK_OFFLINE, L"Offline"},
        {0x1 | 0x200, 0, L"Busy; Paused"},
        {0x8 | 0x400000 | 0x1000000, 0, L"Printer Door Open; Paper Jam; Power Save"},
        {0x2000000, 0, L"Status Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszText);
        Page::XPrinterInfo info;
        info.dwStatus = c.dwStatus;
        info.dwAttributes = c.dwAttributes;
        EXPECT_EQ(CString(c.lpszText), info.GetStatusText());
    }
}

}  // namespace
