/*
 * Puts the toolbars' shared statics back to fixed values, turns a bar's contents into short
 * strings to compare, and logs the drawing requests that reach the current look. The log is static
 * because the look is installed by its runtime class, so a test holds no look object to ask.
 * RecordingLookScope installs the look with an empty log, and each override logs its call before
 * the base class draws. Bars are filled from a layout string, then sized, since button rectangles
 * are only worth reading after a layout.
 */
#include "ToolbarTestSupport.h"

#include "CZaraCommandManager.h"
#include "ZaraToolbarMessages.h"

#include <sstream>

LRESULT TestFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message is counted and answered here with 0, so it never reaches CFrameWnd.
    if (message == ZARATOOLBAR_RESETTOOLBAR) {
        ++m_nResets;
        m_wLastReset = wParam;
        // An application may change the bar while it handles the message.
        if (m_pResetBar != nullptr) {
            // The last button goes first and the count is taken afterwards, so a bar of four
            // leaves 3 in m_nButtonsAtReset. The bar must not be empty, or the index would be -1.
            m_pResetBar->RemoveButton(m_pResetBar->GetCount() - 1);
            m_nButtonsAtReset = m_pResetBar->GetCount();
        }
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

// The fixture calls this both before and after a test, so a flag or image list changed by one test
// does not reach the next.
void ResetToolbarStatics()
{
    CZaraToolBarImages* lists[] = {&CZaraToolBar::m_Images,          &CZaraToolBar::m_ColdImages,
                                   &CZaraToolBar::m_MenuImages,      &CZaraToolBar::m_DisabledImages,
                                   &CZaraToolBar::m_DisabledMenuImages, &CZaraToolBar::m_LargeImages,
                                   &CZaraToolBar::m_LargeColdImages, &CZaraToolBar::m_LargeDisabledImages};
    for (CZaraToolBarImages* pList : lists)
        pList->Clear();
    CZaraToolBar::m_sizeButton = CZaraToolBar::m_sizeLargeButton = CSize(23, 22);
    CZaraToolBar::m_sizeImage = CZaraToolBar::m_sizeLargeImage = CSize(16, 15);
    CZaraToolBar::m_sizeMenuButton = CZaraToolBar::m_sizeMenuImage = CSize(-1, -1);
    CZaraToolBar::m_CommandImages.RemoveAll();
    CZaraToolBar::m_lstForbiddenCommands.RemoveAll();
    CZaraToolBar::m_bLargeIcons = FALSE;
    CZaraToolBar::m_bCustomizeMode = FALSE;
    CZaraToolBar::m_bAltCustomizing = FALSE;
    CZaraToolBar::m_bAltCustomization = FALSE;
    CZaraToolBar::m_pSelToolbar = nullptr;
    CZaraToolBar::m_bShowTooltips = TRUE;
    CZaraToolBar::m_bShowShortcutKeys = TRUE;
    CZaraCommandManager::GetInstance()->ResetAll();
}

// The separator bit is tested before the command is printed, so a separator shows as "|" whatever
// its m_nID holds. An empty bar gives an empty string.
std::string Describe(const CZaraToolBar& bar)
{
    std::ostringstream out;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CZaraToolbarButton* pButton = bar.GetButton(i);
        if (i > 0)
            out << ' ';
        if (pButton->m_nStyle & TBBS_SEPARATOR)
            out << '|';
        else
            out << pButton->m_nID;
    }
    return out.str();
}

std::string Rects(const CZaraToolBar& bar)
{
    std::ostringstream out;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CRect& r = bar.GetButton(i)->m_rect;
        if (i > 0)
            out << ' ';
        out << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom;
    }
    return out.str();
}

// ---------------------------------------------------------------------------
// The recording look

IMPLEMENT_DYNCREATE(CRecordingLook, CZaraVisualManager)

std::vector<std::string> CRecordingLook::s_calls;
BOOL CRecordingLook::s_bMonochrome = FALSE;

namespace {

// The state is written as its integer value, so expected strings depend on the numbering of
// ButtonState.
std::string Call(const char* pszWhat, CZaraToolbarButton* pButton, int nState)
{
    std::ostringstream out;
    out << pszWhat << ' ' << pButton->m_nID << ' ' << nState;
    return out.str();
}

}  // namespace

void CRecordingLook::OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                         BOOL bNCArea)
{
    s_calls.push_back("background");
    CZaraVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

void CRecordingLook::OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    s_calls.push_back(bIsHoriz ? "separator horz" : "separator vert");
    CZaraVisualManager::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
}

void CRecordingLook::OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state)
{
    s_calls.push_back(Call("interior", pButton, state));
    CZaraVisualManager::OnFillButtonInterior(pDC, pButton, rect, state);
}

void CRecordingLook::OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state)
{
    s_calls.push_back(Call("border", pButton, state));
    CZaraVisualManager::OnDrawButtonBorder(pDC, pButton, rect, state);
}

COLORREF CRecordingLook::GetToolbarButtonTextColor(CZaraToolbarButton* pButton, ButtonState state)
{
    s_calls.push_back(Call("text colour", pButton, state));
    return CZaraVisualManager::GetToolbarButtonTextColor(pButton, state);
}

RecordingLookScope::RecordingLookScope()
{
    // Installing comes before clearing, so calls logged during the switch do not count.
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CRecordingLook));
    CRecordingLook::s_calls.clear();
}

RecordingLookScope::~RecordingLookScope()
{
    // The log itself is kept, so it can still be read after the scope ends; the next scope empties
    // it.
    CRecordingLook::s_bMonochrome = FALSE;
    CZaraVisualManager::SetDefaultManager(nullptr);
}

// Replaces the bar's contents. "bb|b" gives commands 10 and 11, a separator and command 12, with
// images 0, 1 and 2: a separator uses up neither a command nor an image. Other characters are
// skipped.
void CTestToolBar::Fill(const char* pszLayout)
{
    RemoveAllButtons();
    UINT uiID = 10;
    for (const char* p = pszLayout; *p != '\0'; ++p) {
        if (*p == 'b') {
            InsertButton(new CZaraToolbarButton(uiID, static_cast<int>(uiID - 10)));
            ++uiID;
        } else if (*p == '|') {
            auto* pSeparator = new CZaraToolbarButton;
            pSeparator->m_nStyle = TBBS_SEPARATOR;
            InsertButton(pSeparator);
        }
    }
}

void CTestToolBar::LayOut(int cx, int cy)
{
    CRect rectWindow, rectClient;
    GetWindowRect(rectWindow);
    GetClientRect(rectClient);
    // SetWindowPos takes the outer size, so the width and height of the borders are added to the
    // wanted client size. With a window 204 wide around a client area of 200, asking for 300 sets
    // 304.
    SetWindowPos(nullptr, 0, 0, cx + rectWindow.Width() - rectClient.Width(),
                 cy + rectWindow.Height() - rectClient.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RecalcButtonLocations();
}
