// A popup window's content dialog: the layout of a record-built dialog
// (icon, text, link), text sizing and cutting, its painting, and the
// commands, link clicks and keys it hands its popup window.

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPopupDlg.h"
#include "CZaraPopupWindow.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace popup_dlg_test_unit {

namespace {

// A popup window that notes what its dialog tells it and can paint the
// dialog's background itself.
class CNotingPopup : public CZaraPopupWindow {
public:
    BOOL Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"popup", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
    }
    BOOL OnClickLinkButton(UINT nID) override
    {
        m_links.push_back(nID);
        return TRUE;
    }
    BOOL OnFillDialogBackground(CDC* pDC, CZaraPopupDlg* /*pDlg*/, CRect rect) override
    {
        if (m_clrFill == CLR_NONE)
            return FALSE;
        pDC->FillSolidRect(rect, m_clrFill);
        return TRUE;
    }
    std::vector<UINT> m_links;
    int m_nCloses = 0;
    COLORREF m_clrFill = CLR_NONE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            ++m_nCloses;
            return 0;
        }
        return CZaraPopupWindow::WindowProc(message, wParam, lParam);
    }
};

CRect RectIn(CWnd* pParent, CWnd* pChild)
{
    CRect rect;
    pChild->GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    return rect;
}

class PopupDlgTest : public ::testing::Test {
protected:
    // The popup deletes itself with its window.
    void SetUp() override { ASSERT_TRUE(m_pPopup->Make()); }
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd() != nullptr)
            m_dlg.DestroyWindow();
        m_pPopup->DestroyWindow();
        test_pump::DispatchWaiting();
    }
    PopupParamsRecord Record(LPCTSTR lpszText, LPCTSTR lpszLink, HICON hIcon = nullptr)
    {
        PopupParamsRecord params;
        params.strText = lpszText;
        params.strLinkText = lpszLink;
        params.nLinkID = 321;
        params.hIcon = hIcon;
        return params;
    }

    CNotingPopup* m_pPopup = new CNotingPopup;
    CNotingPopup& m_popup = *m_pPopup;
    CZaraPopupDlg m_dlg;
};

TEST_F(PopupDlgTest, IconTextAndLinkLieInTwoColumns)
{
    const HICON hIcon = ::LoadIconW(nullptr, IDI_INFORMATION);
    m_dlg.m_bFromParams = TRUE;
    ASSERT_TRUE(m_dlg.CreateFromParams(Record(L"The merge has finished.", L"Open the log", hIcon), &m_popup));
    EXPECT_EQ(&m_popup, m_dlg.m_pParentPopup);
    const int mx = DpiScaleValue(10);
    const int my = DpiScaleValue(10);
    const CSize sizeIcon = CZaraGlobalUtils::GetIconSize(hIcon);
    ASSERT_NE(nullptr, m_dlg.m_wndIcon.GetSafeHwnd());
    EXPECT_EQ(CRect(CPoint(mx, my), sizeIcon), RectIn(&m_dlg, &m_dlg.m_wndIcon));
    // The dialog draws the icon: its static stays hidden.
    EXPECT_FALSE(m_dlg.m_wndIcon.IsWindowVisible());
    const CRect rectText = RectIn(&m_dlg, &m_dlg.m_wndText);
    const CRect rectLink = RectIn(&m_dlg, &m_dlg.m_btnLink);
    const int xColumn = mx + sizeIcon.cx + DpiScaleValue(10);
    EXPECT_EQ(CPoint(xColumn, my), rectText.TopLeft());
    EXPECT_EQ(CPoint(xColumn, rectText.bottom + my), rectLink.TopLeft());
    EXPECT_EQ(rectText.Width(), rectLink.Width());
    EXPECT_EQ(321, m_dlg.m_btnLink.GetDlgCtrlID());
    // A link that does not open itself reports its click.
    EXPECT_TRUE(m_dlg.m_btnLink.m_bPlainClick);
    const CSize sizeContent = m_dlg.GetOptimalSize();
    EXPECT_EQ(sizeIcon.cx + DpiScaleValue(10) + rectText.Width() + 2 * mx, sizeContent.cx);
    EXPECT_EQ(std::max(static_cast<int>(sizeIcon.cy + 2 * my), static_cast<int>(rectLink.bottom + my)), sizeContent.cy);
}

TEST_F(PopupDlgTest, ANewTextReusesTheControlsAndLongTextsAreCut)
{
    m_dlg.m_bFromParams = TRUE;
    ASSERT_TRUE(m_dlg.CreateFromParams(Record(L"Short.", L""), &m_popup));
    EXPECT_EQ(nullptr, m_dlg.m_btnLink.GetSafeHwnd());
    const HWND hwndText = m_dlg.m_wndText.GetSafeHwnd();
    const CSize sizeShort = m_dlg.GetOptimalSize();
    const CString strLong(L'x', 600);
    const CSize sizeLong = m_dlg.UpdateContentText(strLong);
    EXPECT_EQ(hwndText, m_dlg.m_wndText.GetSafeHwnd());
    EXPECT_GT(sizeLong.cx, sizeShort.cx);
    CString strShown;
    m_dlg.m_wndText.GetWindowText(strShown);
    EXPECT_EQ(CString(L'x', 511) + L"...", strShown);
    // Not a record-built dialog: nothing to update.
    CZaraPopupDlg plain;
    EXPECT_EQ(CSize(0, 0), plain.UpdateContentText(L"x"));
    EXPECT_EQ(CSize(0, 0), plain.GetOptimalSize());
}

TEST_F(PopupDlgTest, TextsGrowInThreeToOneSteps)
{
    ASSERT_TRUE(m_dlg.CreateFromParams(Record(L"", L""), &m_popup));
    EXPECT_EQ(CSize(0, 0), m_dlg.GetOptimalTextSize(L""));
    const int b = g_globalData.m_nTextHeight;
    // A short text: one line in a box three text heights wide.
    const CSize sizeShort = m_dlg.GetOptimalTextSize(L"Hi");
    EXPECT_LE(sizeShort.cx - 5, 3 * b);
    EXPECT_LE(sizeShort.cy - 5, b);
    // A long one wraps in a box about three times as wide as it is high.
    CString strLong;
    for (int i = 0; i < 60; ++i)
        strLong += L"word ";
    const CSize sizeLong = m_dlg.GetOptimalTextSize(strLong);
    EXPECT_GT(sizeLong.cy - 5, b);
    EXPECT_GT(sizeLong.cx, 2 * (sizeLong.cy - 5));
    EXPECT_LE(sizeLong.cx, 4 * (sizeLong.cy - 5) + 3 * b);
}

TEST_F(PopupDlgTest, ATextHeightOfZeroOrLessStillEndsTheMeasuring)
{
    // Global data not yet (or wrongly) measured: the box must still grow.
    ASSERT_TRUE(m_dlg.CreateFromParams(Record(L"", L""), &m_popup));
    for (const int nHeight : {0, -4}) {
        SCOPED_TRACE(testing::Message() << "text height " << nHeight);
        ScopedValue<int> height(g_globalData.m_nTextHeight, nHeight);
        const CSize size = m_dlg.GetOptimalTextSize(L"The merge has finished.");
        EXPECT_GT(size.cx, 0);
        EXPECT_GT(size.cy, 0);
    }
}

TEST_F(PopupDlgTest, EnterOrEscapeCloseThePopupAndTheLinkReportsItsClick)
{
    m_dlg.m_bFromParams = TRUE;
    ASSERT_TRUE(m_dlg.CreateFromParams(Record(L"Text", L"Link"), &m_popup));
    m_dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    m_dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(2, m_popup.m_nCloses);
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(321, BN_CLICKED), reinterpret_cast<LPARAM>(m_dlg.m_btnLink.GetSafeHwnd()));
    EXPECT_EQ(std::vector<UINT>{321}, m_popup.m_links);
}

TEST_F(PopupDlgTest, ThePopupPaintsTheBackgroundAndTheDialogItsIcons)
{
    const HICON hIcon = ::LoadIconW(nullptr, IDI_ERROR);
    m_dlg.m_bFromParams = TRUE;
    ASSERT_TRUE(m_dlg.CreateFromParams(Record(L"", L"", hIcon), &m_popup));
    m_popup.m_clrFill = RGB(10, 200, 30);
    CRect rectClient;
    m_dlg.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    ASSERT_TRUE(canvas.IsValid());
    m_dlg.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_CLIENT);
    EXPECT_EQ(RGB(10, 200, 30), canvas.Pixel(rectClient.Width() - 2, rectClient.Height() - 2));
    // The icon area holds the icon's colours, not only the background.
    const CRect rectIcon = RectIn(&m_dlg, &m_dlg.m_wndIcon);
    int nOther = 0;
    for (int y = rectIcon.top; y < rectIcon.bottom && y < rectClient.Height(); ++y)
        for (int x = rectIcon.left; x < rectIcon.right && x < rectClient.Width(); ++x)
            nOther += canvas.Pixel(x, y) != RGB(10, 200, 30) ? 1 : 0;
    EXPECT_GT(nOther, rectIcon.Width() * rectIcon.Height() / 4);
}

TEST_F(PopupDlgTest, TheDialogHasNoFocusWhileTheApplicationIsAway)
{
    ASSERT_TRUE(m_dlg.CreateFromParams(Record(L"Text", L""), &m_popup));
    // No main window: the user is not working in the popup.
    EXPECT_FALSE(m_dlg.HasFocus());
    m_dlg.m_bMenuIsActive = TRUE;
    EXPECT_TRUE(m_dlg.HasFocus());
    EXPECT_FALSE(CZaraPopupDlg().HasFocus());
}

CPoint g_ptCursor;
BOOL WINAPI FakeCursorPos(LPPOINT pPoint)
{
    *pPoint = g_ptCursor;
    return TRUE;
}

TEST_F(PopupDlgTest, APressOnTheSurfaceOrAStaticDragsThePopupInsideTheWorkArea)
{
    m_dlg.m_bFromParams = TRUE;
    ASSERT_TRUE(m_dlg.CreateFromParams(Record(L"Text", L"Link"), &m_popup));
    const CZaraPopupWindow::PFN_GETCURSORPOS pfnSaved = CZaraPopupWindow::s_pfnGetCursorPos;
    CZaraPopupWindow::s_pfnGetCursorPos = FakeCursorPos;
    m_popup.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    auto press = [&](CWnd* pWnd) {
        MSG msg = {pWnd->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, 0, 0, {}};
        m_dlg.PreTranslateMessage(&msg);
    };
    // The link is no place to drag from.
    g_ptCursor = CPoint(150, 150);
    press(&m_dlg.m_btnLink);
    EXPECT_FALSE(m_popup.IsDragging());
    press(&m_dlg.m_wndText);
    ASSERT_TRUE(m_popup.IsDragging());
    g_ptCursor = CPoint(170, 180);
    m_popup.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, 0);
    CRect rect;
    m_popup.GetWindowRect(rect);
    EXPECT_EQ(CPoint(120, 130), rect.TopLeft());
    // Far to the left and up: it stops at the work area's corner.
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    g_ptCursor = CPoint(-5000, -5000);
    m_popup.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, 0);
    m_popup.GetWindowRect(rect);
    EXPECT_EQ(rectWork.TopLeft(), rect.TopLeft());
    m_popup.SendMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(m_popup.IsDragging());
    EXPECT_NE(m_popup.GetSafeHwnd(), ::GetCapture());
    // The dialog's own surface drags too.
    press(&m_dlg);
    EXPECT_TRUE(m_popup.IsDragging());
    m_popup.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(m_popup.IsDragging());
    CZaraPopupWindow::s_pfnGetCursorPos = pfnSaved;
}

}  // namespace

}  // namespace popup_dlg_test_unit
