// A look on a real frame under Xvfb: a ribbon of two categories, a docked
// toolbar, a "Sources" pane docked at the left holding a tab window of two
// pages (a list of files and a static text), a grid as the frame's client
// and a status bar.
// "--look=dark" (the default), "--look=light", "--look=2007" or
// "--look=2010" picks the VS2012 look in its dark or light colours or an
// Office look in its blue style. With --check the program reads pixels back
// from the screen: in every look the text of each grid cell and column
// caption (also of a selected row with and without the grid's focus, of the
// row and the caption under the mouse; in the VS2012 looks a selection and
// the caption under the mouse are written on the soft accent in the colour
// the look's rule gives: white when a byte of the accent is 128 or less,
// else black), the frame caption's title, the
// ribbon's tab labels and button texts, a popup menu's items (plain and
// highlighted), list items, the static page, the pane's caption and the
// status bar's message is at least 4.5 times as light as its background or
// the other way round (WCAG's contrast; 3 for a docking tab's label, which
// the looks colour to mark the active tab). A line or focus frame running
// through the place read counts as neither text nor background, so it
// cannot lend unreadable text its contrast. The backgrounds of the files
// list and of the pane under its tabs carry the look's own text as
// readably (its colours, not the system's; the static page keeps the
// system's colours, its text read against them); in the dark look the toolbar
// and the pane show the dark bar face and the status bar the accent
// colour. It ends with 0 when all agree (tools/gui-run.sh takes a
// screenshot on request).

#include <afxwin.h>

#include "CZaraDockingControlBar.h"
#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridRow.h"
#include "CZaraListCtrl.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPanel.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraStatusBar.h"
#include "CZaraStatusBarPaneInfo.h"
#include "CZaraTabWnd.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager2007.h"
#include "CZaraVisualManager2010.h"
#include "CZaraVisualManagerVS2012.h"
#include "ContrastRatio.h"
#include "GuiPixelCheck.h"
#include "GuiScreenCopy.h"

#include <afxext.h>
#include <afxres.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

const UINT_PTR kCheckTimer = 1;
const UINT kCheckDelay = 2000;
const UINT kPaneId = 401;
const UINT kGridId = AFX_IDW_PANE_FIRST;
const UINT kJoinCmd = 32801;
const UINT kReportCmd = 32802;
const UINT kViewCmd = 32803;

enum class Look { Dark, Light, Office2007, Office2010 };

Look LookOfCommandLine(LPCWSTR lpszCmdLine)
{
    const CString str = lpszCmdLine != nullptr ? lpszCmdLine : L"";
    if (str.Find(L"--look=light") >= 0)
        return Look::Light;
    if (str.Find(L"--look=2007") >= 0)
        return Look::Office2007;
    if (str.Find(L"--look=2010") >= 0)
        return Look::Office2010;
    return Look::Dark;
}

const char* LookName(Look look)
{
    switch (look) {
    case Look::Light: return "VS2012 light";
    case Look::Office2007: return "Office 2007";
    case Look::Office2010: return "Office 2010";
    default: return "VS2012 dark";
    }
}

// The pixels of a rectangle, by their coordinates.
using PixelReader = std::function<COLORREF(int x, int y)>;

// A place as drawn, row by row. The background is the family of like
// colours (a gradient's bands) that covers most of the place, a row's
// background the commonest of that family in the row; the text is the
// pixel that stands out most from its row's background. A colour that
// crosses a row or column of the place nearly from end to end, solid or
// dotted (a grid line, a focus frame), is no text there: text never spans
// a place so. FALSE when the place shows no text.
bool ReadText(const PixelReader& pixel, const CRect& rect, COLORREF& clrBack, COLORREF& clrText)
{
    if (rect.IsRectEmpty())
        return false;
    const COLORREF kNone = 0xFF000000;
    const double kAlike = 1.3;  // the contrast below which two colours are one family
    auto commonest = [](const std::map<COLORREF, int>& counts, COLORREF clrSkip, int& nCount) {
        COLORREF clr = 0xFF000000;
        nCount = 0;
        for (const auto& c : counts)
            if (c.first != clrSkip && c.second > nCount) {
                clr = c.first;
                nCount = c.second;
            }
        return clr;
    };
    std::map<COLORREF, int> counts;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            ++counts[pixel(x, y)];
    COLORREF clrFamily = kNone;
    int nFamily = -1;
    for (const auto& c : counts) {
        int n = 0;
        for (const auto& d : counts)
            n += ContrastRatio(c.first, d.first) < kAlike ? d.second : 0;
        if (n > nFamily) {
            nFamily = n;
            clrFamily = c.first;
        }
    }
    std::map<int, COLORREF> rowBack;
    for (int y = rect.top; y < rect.bottom; ++y) {
        std::map<COLORREF, int> rowCounts;
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF clr = pixel(x, y);
            if (ContrastRatio(clr, clrFamily) < kAlike)
                ++rowCounts[clr];
        }
        int n = 0;
        const COLORREF clr = commonest(rowCounts, kNone, n);
        rowBack[y] = clr != kNone ? clr : clrFamily;
    }
    // The colour other than the background that runs along a row (or a
    // column): away from the ends, where lines across it meet it, it
    // reaches across at least 90% and covers at least 40% of it.
    auto lineColor = [&](int nFirst, int nLast, const std::function<COLORREF(int)>& at,
                         const std::function<COLORREF(int)>& back) {
        const int nMargin = std::max(2, (nLast - nFirst) / 10);
        nFirst += nMargin;
        nLast -= nMargin;
        if (nLast - nFirst < 4)
            return kNone;
        std::map<COLORREF, int> counts;
        for (int i = nFirst; i < nLast; ++i)
            if (at(i) != back(i))
                ++counts[at(i)];
        int nRun = 0;
        const COLORREF clrRun = commonest(counts, kNone, nRun);
        if (clrRun == kNone)
            return kNone;
        int nStart = -1, nEnd = -1;
        for (int i = nFirst; i < nLast; ++i) {
            if (at(i) != clrRun)
                continue;
            nEnd = i;
            if (nStart < 0)
                nStart = i;
        }
        const int nLength = nLast - nFirst;
        return (nEnd - nStart + 1) * 10 >= nLength * 9 && nRun * 10 >= nLength * 4 ? clrRun : kNone;
    };
    std::map<int, COLORREF> rowLines, columnLines;
    for (int y = rect.top; y < rect.bottom; ++y)
        rowLines[y] = lineColor(rect.left, rect.right, [&](int x) { return pixel(x, y); },
                                [&](int) { return rowBack[y]; });
    for (int x = rect.left; x < rect.right; ++x)
        columnLines[x] = lineColor(rect.top, rect.bottom, [&](int y) { return pixel(x, y); },
                                   [&](int y) { return rowBack[y]; });
    double dMax = 1.0;
    clrBack = rowBack[rect.top];
    clrText = clrBack;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF clr = pixel(x, y);
            if (clr == rowBack[y] || clr == rowLines[y] || clr == columnLines[x])
                continue;
            const double d = ContrastRatio(clr, rowBack[y]);
            if (d > dMax) {
                dMax = d;
                clrText = clr;
                clrBack = rowBack[y];
            }
        }
    }
    return clrText != clrBack;
}

// The reader's own check: grey text that is hard to read, crossed by a
// black grid line along the bottom, a black one down the side and a
// dotted focus frame, still reads as hard to read; without the lines the
// same text reads alike, and black text reads as black.
bool CheckTextReader()
{
    const CRect rect(0, 0, 60, 16);
    const COLORREF clrBack = RGB(255, 255, 255), clrGrey = RGB(200, 200, 200), clrBlack = RGB(0, 0, 0);
    auto cell = [&](bool bLines, COLORREF clrInk) -> PixelReader {
        return [=](int x, int y) {
            if (bLines && (y == 15 || x == 59))
                return clrBlack;
            if (bLines && (y == 1 || y == 14 || x == 1 || x == 58) && (x + y) % 2 == 0)
                return clrBlack;
            // A few strokes of text in the middle of the cell.
            const bool bInk = y >= 4 && y <= 11 && x >= 6 && x <= 30 && (x % 4 == 0 || y == 4 || y == 11);
            return bInk ? clrInk : clrBack;
        };
    };
    bool bOk = true;
    const struct {
        const char* pszName;
        bool bLines;
        COLORREF clrInk;
    } cases[] = {
        {"grey text crossed by lines", true, clrGrey},
        {"grey text", false, clrGrey},
        {"black text crossed by lines", true, clrBlack},
    };
    for (const auto& c : cases) {
        COLORREF clrReadBack = 0, clrReadText = 0;
        const bool bRead = ReadText(cell(c.bLines, c.clrInk), rect, clrReadBack, clrReadText);
        if (!bRead || clrReadBack != clrBack || clrReadText != c.clrInk) {
            std::fprintf(stderr, "text reader, %s: read %06lx on %06lx\n", c.pszName, (unsigned long)clrReadText,
                         (unsigned long)clrReadBack);
            bOk = false;
        }
    }
    return bOk;
}

// A window's whole area (its caption and borders too) read back from the
// screen.
class WindowCopy {
public:
    explicit WindowCopy(CWnd* pWnd)
    {
        CRect rectWindow;
        pWnd->GetWindowRect(rectWindow);
        m_size = rectWindow.Size();
        CWindowDC dcWnd(pWnd);
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dcWnd);
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = m_size.cx;
        bmi.bmiHeader.biHeight = -m_size.cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_pPixels = static_cast<const DWORD*>(pBits);
        HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_hbmp);
        dcMem.BitBlt(0, 0, m_size.cx, m_size.cy, &dcWnd, 0, 0, SRCCOPY);
        ::GdiFlush();
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
    }
    ~WindowCopy() { ::DeleteObject(m_hbmp); }
    WindowCopy(const WindowCopy&) = delete;
    WindowCopy& operator=(const WindowCopy&) = delete;

    COLORREF Pixel(int x, int y) const
    {
        const DWORD px = m_pPixels[y * m_size.cx + x];
        return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
    }
    CSize Size() const { return m_size; }

private:
    CSize m_size;
    HBITMAP m_hbmp;
    const DWORD* m_pPixels;
};

// The commonest colours of a place, for the report of a failed check.
void PrintColours(const PixelReader& pixel, const CRect& rect)
{
    std::map<COLORREF, int> counts;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            ++counts[pixel(x, y)];
    std::vector<std::pair<int, COLORREF>> sorted;
    for (const auto& c : counts)
        sorted.push_back({c.second, c.first});
    std::sort(sorted.rbegin(), sorted.rend());
    std::fprintf(stderr, "  %ld x %ld pixels at (%ld, %ld):", (long)rect.Width(), (long)rect.Height(), (long)rect.left,
                 (long)rect.top);
    for (size_t i = 0; i < sorted.size() && i < 5; ++i)
        std::fprintf(stderr, " %06lx x%d", (unsigned long)sorted[i].second, sorted[i].first);
    std::fprintf(stderr, "\n");
}

// The text read at a place against the minimum contrast; says why not.
bool JudgeText(const char* pszPlace, const PixelReader& pixel, const CRect& rect, double dMinimum)
{
    COLORREF clrBack = 0, clrText = 0;
    if (!ReadText(pixel, rect, clrBack, clrText)) {
        std::fprintf(stderr, "%s: no text on %06lx\n", pszPlace, (unsigned long)clrBack);
        PrintColours(pixel, rect);
        return false;
    }
    const double dContrast = ContrastRatio(clrText, clrBack);
    if (dContrast < dMinimum) {
        std::fprintf(stderr, "%s: text %06lx on %06lx, contrast %.2f (below %.1f)\n", pszPlace,
                     (unsigned long)clrText, (unsigned long)clrBack, dContrast, dMinimum);
        PrintColours(pixel, rect);
        return false;
    }
    return true;
}

// The VS2012 looks write a selection (and the caption under the mouse) on
// their soft accent in white when a byte of that colour is 128 or less, else
// in black, as all their other text on the accent: the text read must be
// that colour and stand apart from its background.
bool JudgeAccentText(const char* pszPlace, const PixelReader& pixel, const CRect& rect)
{
    COLORREF clrBack = 0, clrText = 0;
    if (!ReadText(pixel, rect, clrBack, clrText)) {
        std::fprintf(stderr, "%s: no text on %06lx\n", pszPlace, (unsigned long)clrBack);
        PrintColours(pixel, rect);
        return false;
    }
    const bool bDarkByte = GetRValue(clrBack) <= 128 || GetGValue(clrBack) <= 128 || GetBValue(clrBack) <= 128;
    const COLORREF clrExpected = bDarkByte ? RGB(255, 255, 255) : RGB(0, 0, 0);
    if (clrText != clrExpected || ContrastRatio(clrText, clrBack) < 2.0) {
        std::fprintf(stderr, "%s: text %06lx on %06lx, the look writes %06lx there\n", pszPlace,
                     (unsigned long)clrText, (unsigned long)clrBack, (unsigned long)clrExpected);
        PrintColours(pixel, rect);
        return false;
    }
    return true;
}

class CDarkFrame : public CZaraFrameWnd {
public:
    CDarkFrame(bool bCheck, Look look) : m_bCheck(bCheck), m_look(look) {}
    int m_nResult = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    // The sample's commands do nothing; handled, they show enabled.
    afx_msg void OnSampleCommand(UINT) {}
    void PostNcDestroy() override
    {
        PostQuitMessage(m_nResult);
        CZaraFrameWnd::PostNcDestroy();
    }
    DECLARE_MESSAGE_MAP()

private:
    bool CreateRibbon();
    bool CreatePane();
    bool CreateGrid();
    bool CheckPixels();
    bool CheckDarkFaces();
    bool CheckGridContrast();
    bool CheckGridStates();
    bool CheckPaneContrast();
    bool CheckCaptionContrast();
    bool CheckRibbonContrast();
    bool CheckMenuContrast();
    bool CheckText(const char* pszPlace, CWnd* pWnd, CRect rect, double dMinimum = 4.5);
    bool CheckBackground(const char* pszPlace, CWnd* pWnd, CPoint pt);
    bool CheckRowText(const char* pszWhen, int nRow, bool bOnAccent = false);
    // Text on the VS2012 looks' soft accent (a selection, the caption under
    // the mouse); any other look's text is held to the contrast.
    bool CheckAccentText(const char* pszPlace, CWnd* pWnd, CRect rect);

    bool m_bCheck;
    Look m_look;
    CZaraRibbonBar m_ribbon;
    CZaraRibbonCategory* m_pHome = nullptr;
    CZaraRibbonCategory* m_pView = nullptr;
    CZaraRibbonButton* m_pButtons[2] = {};
    CZaraToolBar m_toolbar;
    CZaraStatusBar m_statusBar;
    CZaraDockingControlBar m_pane;
    CZaraTabWnd m_tabs;
    CZaraListCtrl m_files;
    CWnd m_folders;
    CZaraGridCtrl m_grid;
};

BEGIN_MESSAGE_MAP(CDarkFrame, CZaraFrameWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_COMMAND_RANGE(kJoinCmd, kViewCmd, &CDarkFrame::OnSampleCommand)
END_MESSAGE_MAP()

int CDarkFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CZaraFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!CreateRibbon())
        return -1;
    if (!m_toolbar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR))
        return -1;
    m_toolbar.SetWindowText(L"Standard");
    m_toolbar.SetControlBarStyle(0);
    DockControlBar(&m_toolbar);
    static const UINT kIndicators[] = {ID_SEPARATOR};
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(kIndicators, 1))
        return -1;
    if (!CreatePane() || !CreateGrid())
        return -1;
    RecalcLayout();
    if (m_bCheck)
        SetTimer(kCheckTimer, kCheckDelay, nullptr);
    return 0;
}

// A ribbon of two categories: Home (active) with a panel of two buttons,
// and View.
bool CDarkFrame::CreateRibbon()
{
    if (!m_ribbon.Create(this))
        return false;
    m_pHome = m_ribbon.AddCategory(new CZaraRibbonCategory(&m_ribbon, L"Home"));
    CZaraRibbonPanel* pPanel = m_pHome->AddPanel(new CZaraRibbonPanel(L"Merge"));
    m_pButtons[0] = new CZaraRibbonButton(kJoinCmd, L"Join databases");
    m_pButtons[1] = new CZaraRibbonButton(kReportCmd, L"Save report");
    pPanel->Add(m_pButtons[0]);
    pPanel->Add(m_pButtons[1]);
    m_pView = m_ribbon.AddCategory(new CZaraRibbonCategory(&m_ribbon, L"View"));
    m_pView->AddPanel(new CZaraRibbonPanel(L"Show"))->Add(new CZaraRibbonButton(kViewCmd, L"Status bar"));
    m_ribbon.SetActiveCategory(m_pHome);
    return true;
}

bool CDarkFrame::CreatePane()
{
    m_pane.SetMinSize(CSize(60, 60));
    m_pane.EnableDocking(CBRS_ALIGN_ANY);
    if (!m_pane.Create(L"Sources", this, CRect(0, 0, 180, 300), TRUE, kPaneId, WS_CHILD | WS_VISIBLE | CBRS_LEFT) ||
        !m_pane.DockToFrameWindow(CBRS_ALIGN_LEFT))
        return false;
    if (!m_tabs.Create(CZaraTabWnd::STYLE_3D, CRect(0, 0, 170, 260), &m_pane, 1, CZaraTabWnd::LOCATION_BOTTOM))
        return false;
    // The files as a list in the look's colours, as a pane of the program
    // shows them; the folders page a plain static text.
    m_files.SetVisualManagerStyle(TRUE);
    if (!m_files.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, CRect(0, 0, 10, 10), &m_tabs, 100) ||
        !m_folders.Create(L"STATIC", L"No folder picked", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_tabs, 101))
        return false;
    m_files.InsertColumn(0, L"File", LVCFMT_LEFT, 140);
    const wchar_t* kFiles[] = {L"C:\\one.nsf", L"C:\\two.nsf"};
    for (int i = 0; i < 2; ++i)
        m_files.InsertItem(i, kFiles[i]);
    m_tabs.AddTab(&m_files, L"Files", (UINT)-1, FALSE);
    m_tabs.AddTab(&m_folders, L"Folders", (UINT)-1, FALSE);
    return true;
}

bool CDarkFrame::CreateGrid()
{
    m_grid.InsertColumn(0, L"NSF Name", 140);
    m_grid.InsertColumn(1, L"Source Folder", 120);
    m_grid.InsertColumn(2, L"Status", 100);
    if (!m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), this, kGridId))
        return false;
    // The look's colours, as a grid view takes them: dark in the dark look.
    m_grid.SetVisualManagerColorTheme(TRUE);
    const wchar_t* kRows[3][3] = {{L"C:\\one.nsf", L"Inbox", L"Completed"},
                                  {L"C:\\one.nsf", L"Drafts", L"Completed"},
                                  {L"C:\\two.nsf", L"Inbox", L"Skip"}};
    for (const auto& row : kRows) {
        CZaraGridRow* pRow = m_grid.CreateRow(3);
        for (int i = 0; i < 3; ++i)
            pRow->GetItem(i)->SetValue(COleVariant(row[i]), FALSE);
        m_grid.AddRow(pRow, FALSE);
    }
    m_grid.AdjustLayout();
    return true;
}

void CDarkFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCheckTimer)
        return;
    KillTimer(nIDEvent);
    m_nResult = CheckPixels() ? 0 : 1;
    std::printf("%s frame %s\n", LookName(m_look), m_nResult == 0 ? "as expected" : "differs");
    DestroyWindow();
}

// A point of a child window in the frame's client coordinates.
CPoint InFrame(CWnd* pFrame, CWnd* pChild, CPoint pt)
{
    pChild->ClientToScreen(&pt);
    pFrame->ScreenToClient(&pt);
    return pt;
}

bool CDarkFrame::CheckPixels()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const bool bReader = CheckTextReader();
    const bool bCaption = CheckCaptionContrast();
    const bool bRibbon = CheckRibbonContrast();
    const bool bGrid = CheckGridContrast();
    const bool bPane = CheckPaneContrast();
    const bool bGridStates = CheckGridStates();
    const bool bMenu = CheckMenuContrast();
    return (m_look != Look::Dark || CheckDarkFaces()) && bReader && bCaption && bRibbon && bGrid && bPane &&
           bGridStates && bMenu;
}

// The text in a rectangle of a window's client area against its background.
bool CDarkFrame::CheckText(const char* pszPlace, CWnd* pWnd, CRect rect, double dMinimum)
{
    ScreenCopy copy(pWnd);
    CRect rectClient;
    pWnd->GetClientRect(rectClient);
    rect.IntersectRect(rect, rectClient);
    return JudgeText(pszPlace, [&](int x, int y) { return copy.Pixel(CPoint(x, y)); }, rect, dMinimum);
}

// The active frame caption's title, left of the caption buttons, past the
// icon. (An inactive caption may fade its title, as inactive parts of a
// user interface may.)
bool CDarkFrame::CheckCaptionContrast()
{
    // A look that leaves the caption to the system has no title of its own.
    if (!CZaraVisualManager::GetInstance()->IsOwnerDrawFrameCaption()) {
        std::printf("%s: the system draws the caption\n", LookName(m_look));
        return true;
    }
    SetForegroundWindow();
    SetActiveWindow();
    if (::GetActiveWindow() != GetSafeHwnd()) {
        std::fprintf(stderr, "frame caption: the frame could not be made active\n");
        return false;
    }
    // The caption as an active window's (the system tells the frame so
    // when it becomes active; told again, it paints so at once).
    SendMessage(WM_NCACTIVATE, TRUE, 0);
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    CRect rectWindow, rectClient;
    GetWindowRect(rectWindow);
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    const int nSide = rectClient.left - rectWindow.left;
    const int nCaptionBottom = rectClient.top - rectWindow.top;
    const CRect rectTitle(nSide + 28, nSide + 2, rectWindow.Width() / 2, nCaptionBottom - 2);
    if (rectTitle.Height() < 8) {
        std::fprintf(stderr, "frame caption: %ld pixels high, no title to read\n", (long)rectTitle.Height());
        return false;
    }
    WindowCopy copy(this);
    return JudgeText("frame caption title", [&](int x, int y) { return copy.Pixel(x, y); }, rectTitle, 4.5);
}

// The ribbon's tab labels, the active one and the other, and the texts of
// the active category's buttons.
bool CDarkFrame::CheckRibbonContrast()
{
    m_ribbon.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    bool bOk = true;
    const struct {
        const char* pszPlace;
        CRect rect;
    } places[] = {
        {"ribbon tab Home (active)", m_pHome->GetTab().GetRect()},
        {"ribbon tab View", m_pView->GetTab().GetRect()},
        {"ribbon button Join databases", m_pButtons[0]->GetRect()},
        {"ribbon button Save report", m_pButtons[1]->GetRect()},
    };
    for (const auto& place : places) {
        CRect rect = place.rect;
        rect.DeflateRect(2, 2);
        if (rect.IsRectEmpty()) {
            std::fprintf(stderr, "%s: not laid out\n", place.pszPlace);
            bOk = false;
            continue;
        }
        bOk = CheckText(place.pszPlace, &m_ribbon, rect) && bOk;
    }
    return bOk;
}

// A popup menu of two commands over the grid: the first highlighted under
// the mouse, the second plain.
bool CDarkFrame::CheckMenuContrast()
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kJoinCmd, L"Join the picked databases");
    menu.AppendMenu(MF_STRING, kReportCmd, L"Save the status report");
    CRect rectGrid;
    m_grid.GetWindowRect(rectGrid);
    auto* pMenu = new CZaraPopupMenu;
    if (!pMenu->Create(this, rectGrid.left + 40, rectGrid.top + 40, menu.Detach(), FALSE, TRUE)) {
        std::fprintf(stderr, "popup menu: not created\n");
        return false;
    }
    pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CZaraPopupMenuBar* pBar = pMenu->GetMenuBar();
    bool bOk = pBar != nullptr && pBar->GetCount() >= 2;
    if (!bOk)
        std::fprintf(stderr, "popup menu: its items are missing\n");
    for (int i = 0; bOk && i < 2; ++i) {
        CRect rect = pBar->GetButton(i)->m_rect;
        if (i == 0) {
            CPoint pt = rect.CenterPoint();
            CPoint ptScreen = pt;
            pBar->ClientToScreen(&ptScreen);
            ::SetCursorPos(ptScreen.x, ptScreen.y);
            pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
            pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        // The label, right of the image column.
        rect.left += rect.Width() / 4;
        rect.DeflateRect(0, 2, 4, 2);
        bOk = CheckText(i == 0 ? "popup menu item, highlighted" : "popup menu item", pBar, rect) && bOk;
    }
    pMenu->SendMessage(WM_CLOSE);
    return bOk;
}

// Each cell of a grid row, text against its background.
bool CDarkFrame::CheckAccentText(const char* pszPlace, CWnd* pWnd, CRect rect)
{
    if (m_look != Look::Dark && m_look != Look::Light)
        return CheckText(pszPlace, pWnd, rect);
    ScreenCopy copy(pWnd);
    CRect rectClient;
    pWnd->GetClientRect(rectClient);
    rect.IntersectRect(rect, rectClient);
    return JudgeAccentText(pszPlace, [&](int x, int y) { return copy.Pixel(CPoint(x, y)); }, rect);
}

bool CDarkFrame::CheckRowText(const char* pszWhen, int nRow, bool bOnAccent)
{
    bool bOk = true;
    m_grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CZaraGridRow* pRow = m_grid.GetRow(nRow);
    for (int nItem = 0; pRow != nullptr && nItem < pRow->GetItemCount(); ++nItem) {
        CRect rect = pRow->GetItem(nItem)->GetRect();
        rect.DeflateRect(2, 1);
        char szPlace[80];
        std::snprintf(szPlace, sizeof szPlace, "grid row %d, column %d, %s", nRow, nItem, pszWhen);
        bOk = (bOnAccent ? CheckAccentText(szPlace, &m_grid, rect) : CheckText(szPlace, &m_grid, rect)) && bOk;
    }
    return pRow != nullptr && bOk;
}

// The grid's rows as the user makes them: a selected row while the grid
// has the focus and after it went elsewhere, and the row and the column
// caption under the mouse.
bool CDarkFrame::CheckGridStates()
{
    m_grid.SetFocus();
    m_grid.SelectRow(1);
    bool bOk = CheckRowText("selected, the grid focused", 1, true);
    m_files.SetFocus();
    bOk = CheckRowText("selected, the focus elsewhere", 1, true) && bOk;

    auto hover = [&](CPoint pt) {
        CPoint ptScreen = pt;
        m_grid.ClientToScreen(&ptScreen);
        ::SetCursorPos(ptScreen.x, ptScreen.y);
        m_grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    };
    CZaraGridRow* pRow = m_grid.GetRow(2);
    if (pRow != nullptr && pRow->GetItemCount() > 1) {
        hover(pRow->GetItem(1)->GetRect().CenterPoint());
        bOk = CheckRowText("under the mouse", 2) && bOk;
    }
    CRect rectCaption;
    if (m_grid.GetColumnsInfo().GetColumnRect(0, rectCaption)) {
        hover(rectCaption.CenterPoint());
        m_grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        rectCaption.DeflateRect(3, 2);
        bOk = CheckAccentText("grid column 0 caption under the mouse", &m_grid, rectCaption) && bOk;
    } else {
        std::fprintf(stderr, "grid column 0: no header item\n");
        bOk = false;
    }
    return bOk;
}

// A background of the look's colours: the look's text reads on it. One of
// the system's (a light box in the dark look) does not.
bool CDarkFrame::CheckBackground(const char* pszPlace, CWnd* pWnd, CPoint pt)
{
    ScreenCopy copy(pWnd);
    const COLORREF clrBack = copy.Pixel(pt);
    const COLORREF clrText = g_globalData.m_clrBarText;
    const double dContrast = ContrastRatio(clrText, clrBack);
    if (dContrast < 4.5) {
        std::fprintf(stderr, "%s at (%ld, %ld): %06lx, the look's text %06lx on it has contrast %.2f (below 4.5)\n",
                     pszPlace, pt.x, pt.y, (unsigned long)clrBack, (unsigned long)clrText, dContrast);
        return false;
    }
    return true;
}

// The "Sources" pane: its caption, each tab's label, the files list, the
// folders page and the pane under the tabs; the status bar's message.
bool CDarkFrame::CheckPaneContrast()
{
    bool bOk = true;
    // The caption's title, left of its buttons, read from the frame.
    CRect rectPane;
    m_pane.GetWindowRect(rectPane);
    ScreenToClient(rectPane);
    const CRect rectTitle(rectPane.left + 2, rectPane.top + 1, rectPane.left + rectPane.Width() / 2,
                          rectPane.top + m_pane.GetCaptionHeight() - 3);
    bOk = CheckText("pane caption", this, rectTitle) && bOk;
    for (int nTab = 0; nTab < m_tabs.GetTabsNum(); ++nTab) {
        CRect rectTab;
        m_tabs.GetTabRect(nTab, rectTab);
        rectTab.DeflateRect(2, 2);
        char szPlace[32];
        std::snprintf(szPlace, sizeof szPlace, "tab %d label", nTab);
        // The looks mark tabs by their label's colour (the VS2012 look's
        // accent on the active tab, the Office looks' dimmed inactive tab):
        // WCAG's 3:1 for the parts of a user interface.
        bOk = CheckText(szPlace, &m_tabs, rectTab, 3.0) && bOk;
    }
    for (int nItem = 0; nItem < m_files.GetItemCount(); ++nItem) {
        CRect rectItem;
        m_files.GetItemRect(nItem, rectItem, LVIR_LABEL);
        char szPlace[32];
        std::snprintf(szPlace, sizeof szPlace, "files list item %d", nItem);
        bOk = CheckText(szPlace, &m_files, rectItem) && bOk;
    }
    CRect rectFiles;
    m_files.GetClientRect(rectFiles);
    bOk = CheckBackground("files list", &m_files, CPoint(rectFiles.right - 3, rectFiles.bottom - 3)) && bOk;
    CRect rectTabs;
    m_tabs.GetWindowRect(rectTabs);
    m_pane.ScreenToClient(rectTabs);
    CRect rectPaneClient;
    m_pane.GetClientRect(rectPaneClient);
    if (rectTabs.bottom + 4 < rectPaneClient.bottom)
        bOk = CheckBackground("pane under the tabs", &m_pane, CPoint(rectPaneClient.left + 4, rectPaneClient.bottom - 4)) &&
              bOk;
    else
        std::fprintf(stderr, "pane: no room under the tabs to read\n"), bOk = false;

    m_tabs.SetActiveTab(1);
    m_tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CRect rectFolders;
    m_folders.GetClientRect(rectFolders);
    bOk = CheckText("folders page", &m_folders, CRect(0, 0, rectFolders.right, std::min<LONG>(20, rectFolders.bottom))) &&
          bOk;
    m_tabs.SetActiveTab(0);

    CZaraStatusBarPaneInfo* pMessage = m_statusBar.GetPaneRecord(0);
    m_statusBar.SetPaneText(0, L"Ready to join");
    m_statusBar.UpdateWindow();
    bOk = pMessage != nullptr && CheckText("status bar message", &m_statusBar, CRect(pMessage->rect)) && bOk;
    return bOk;
}

// Every cell of the grid's rows, text against its background.
bool CDarkFrame::CheckGridContrast()
{
    bool bOk = true;
    int nCells = 0;
    for (int nRow = 0; nRow < m_grid.GetRowCount(); ++nRow) {
        CZaraGridRow* pRow = m_grid.GetRow(nRow);
        for (int nItem = 0; pRow != nullptr && nItem < pRow->GetItemCount(); ++nItem) {
            CRect rect = pRow->GetItem(nItem)->GetRect();
            rect.DeflateRect(2, 1);
            char szPlace[40];
            std::snprintf(szPlace, sizeof szPlace, "grid row %d, column %d", nRow, nItem);
            ++nCells;
            bOk = CheckText(szPlace, &m_grid, rect) && bOk;
        }
    }
    if (nCells != 9) {
        std::fprintf(stderr, "grid: %d cells, expected 9\n", nCells);
        bOk = false;
    }
    // The column captions in the header.
    for (int nColumn = 0; nColumn < m_grid.GetColumnsInfo().GetColumnCount(); ++nColumn) {
        CRect rect;
        if (!m_grid.GetColumnsInfo().GetColumnRect(nColumn, rect)) {
            std::fprintf(stderr, "grid column %d: no header item\n", nColumn);
            bOk = false;
            continue;
        }
        rect.DeflateRect(3, 2);
        char szPlace[40];
        std::snprintf(szPlace, sizeof szPlace, "grid column %d caption", nColumn);
        bOk = CheckText(szPlace, &m_grid, rect) && bOk;
    }
    return bOk;
}

bool CDarkFrame::CheckDarkFaces()
{
    const COLORREF clrFace = RGB(45, 45, 48);
    bool bOk = g_globalData.m_clrBarFace == clrFace;
    if (!bOk)
        std::fprintf(stderr, "bar face %06lx, not the dark theme's\n", (unsigned long)g_globalData.m_clrBarFace);

    CRect rectToolbar, rectStatus, rectTabs;
    m_toolbar.GetClientRect(rectToolbar);
    m_statusBar.GetClientRect(rectStatus);
    m_tabs.GetClientRect(rectTabs);
    CClientDC dc(this);
    const ExpectedPixel kExpected[] = {
        {"toolbar", InFrame(this, &m_toolbar, CPoint(rectToolbar.right - 4, rectToolbar.Height() / 2)), clrFace},
        {"status bar", InFrame(this, &m_statusBar, CPoint(rectStatus.right - 40, rectStatus.Height() / 2)),
         CZaraVisualManagerVS2012::kDefaultAccent},
        {"tab area beside the tabs",
         InFrame(this, &m_tabs, CPoint(rectTabs.right - 3, rectTabs.bottom - 3)), clrFace},
    };
    return ::CheckPixels(dc, kExpected) && bOk;
}

class CDarkApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        AfxOleInit();
        const Look look = LookOfCommandLine(m_lpCmdLine);
        switch (look) {
        case Look::Office2007:
            CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue);
            CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2007));
            break;
        case Look::Office2010:
            CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2010));
            break;
        default:
            CZaraVisualManagerVS2012::SetTheme(look == Look::Light ? CZaraVisualManagerVS2012::ThemeLight
                                                                   : CZaraVisualManagerVS2012::ThemeDark);
            CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerVS2012));
            break;
        }
        auto* pFrame = new CDarkFrame(IsCheckRun(m_lpCmdLine), look);
        if (!pFrame->Create(nullptr, CString(L"Ardmoor ") + CString(LookName(look)), WS_OVERLAPPEDWINDOW,
                            CRect(40, 40, 880, 700))) {
            delete pFrame;
            return FALSE;
        }
        m_pMainWnd = pFrame;
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        return TRUE;
    }
};

CDarkApp theApp;

}  // namespace
