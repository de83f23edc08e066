/*
 * Draws window parts through the Windows visual-styles library, which is loaded at run time, so
 * each entry point may be missing. The constructor binds the functions and opens one theme handle
 * per window class; the draw methods test the handle they need and answer FALSE when it is NULL.
 * Control state is turned into a theme state number and passed to DrawThemePart, which makes the
 * actual call. Status bar progress goes through DrawProgressBar, and the window strip has its own
 * renderer, cut from a theme bitmap on first use. OpenThemeHandles can run again to replace all
 * handles and drop that renderer.
 */
#include "CZaraWinXPThemeManager.h"

#include "CZaraControlRenderer.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookDockingTable.h"
#include "ZaraLookFramesTable.h"

#include <CFrameWnd.h>
#include <vssym32.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Lets a NULL CDC pass through as a NULL HDC, so DrawThemePart needs no test of its own for it.
HDC SafeHdc(CDC* pDC) { return pDC != NULL ? pDC->GetSafeHdc() : NULL; }

// The window strip of the theme: eight state images one above the other.
const int kRendererImages = 8;
// Used together with kRendererImages by DrawThemedRendererImage: the bitmap of this part is
// divided by the image count to get the height of one image.
const int kWindowStripPart = 17;

// Check box and radio button states come in blocks of four (unchecked,
// checked, mixed): normal, hot, pressed, disabled.
int StateInBlock(BOOL bEnabled, BOOL bPressed, BOOL bHighlighted)
{
    // The order is the precedence: disabled beats pressed and pressed beats hot. The result is an
    // offset from the first state of a block, 0 to 3, so a disabled box under the mouse gives 3
    // and not 1. Radio buttons use the same offsets because their states are laid out in the same
    // order.
    if (!bEnabled)
        return CBS_UNCHECKEDDISABLED - CBS_UNCHECKEDNORMAL;
    if (bPressed)
        return CBS_UNCHECKEDPRESSED - CBS_UNCHECKEDNORMAL;
    return bHighlighted ? CBS_UNCHECKEDHOT - CBS_UNCHECKEDNORMAL : 0;
}

// Gives NULL when the library does not export the name, so a bound pointer has to be tested before
// it is called. The compiler cannot check PFN against the real function; a wrong signature would
// show up only at run time.
template <typename PFN>
PFN BindThemeEntry(HMODULE hLib, const char* pszName)
{
    return reinterpret_cast<PFN>(reinterpret_cast<void*>(::GetProcAddress(hLib, pszName)));
}

}  // namespace

// Every handle and pointer starts as NULL because OpenThemeHandles, called at the end, first
// closes whatever the handles hold. An uninitialised handle would be passed to CloseThemeData
// there.
CZaraWinXPThemeManager::CZaraWinXPThemeManager()
    : m_hThemeWindow(NULL), m_hThemeToolBar(NULL), m_hThemeRebar(NULL), m_hThemeButton(NULL),
      m_hThemeStatusBar(NULL), m_hThemeComboBox(NULL), m_hThemeProgress(NULL), m_hThemeHeader(NULL),
      m_hThemeScrollBar(NULL), m_hThemeExplorerBar(NULL), m_hThemeTree(NULL), m_hThemeStartPanel(NULL),
      m_hThemeTaskBand(NULL), m_hThemeTaskBar(NULL), m_hThemeTaskDialog(NULL), m_hThemeTextStyle(NULL),
      m_hThemeSpin(NULL), m_hThemeTab(NULL), m_hThemeToolTip(NULL), m_hThemeTrack(NULL), m_hThemeMenu(NULL),
      m_hThemeNavigation(NULL), m_hThemeLib(NULL), m_pfOpenThemeData(NULL), m_pfCloseThemeData(NULL),
      m_pfDrawThemeBackground(NULL), m_pfGetThemeColor(NULL), m_pfGetThemeSysColor(NULL),
      m_pfGetCurrentThemeName(NULL), m_pfGetWindowTheme(NULL), m_pfGetThemePartSize(NULL),
      m_pThemeRenderer(NULL), m_bOwnCheckMark(FALSE), m_dblCheckMarkScale(1.0)
{
    // Bound by name: the program runs where visual styles do not exist.
    m_hThemeLib = ::LoadLibraryW(L"UxTheme.dll");
    // Without the library all handles stay NULL: the themed draw methods then answer FALSE,
    // FillRebarPane falls back to a plain brush and GetStandardWindowsTheme answers ThemeNone.
    if (m_hThemeLib == NULL)
        return;
    m_pfOpenThemeData = BindThemeEntry<PFN_OpenThemeData>(m_hThemeLib, "OpenThemeData");
    m_pfCloseThemeData = BindThemeEntry<PFN_CloseThemeData>(m_hThemeLib, "CloseThemeData");
    m_pfDrawThemeBackground = BindThemeEntry<PFN_DrawThemeBackground>(m_hThemeLib, "DrawThemeBackground");
    m_pfGetThemeColor = BindThemeEntry<PFN_GetThemeColor>(m_hThemeLib, "GetThemeColor");
    m_pfGetThemeSysColor = BindThemeEntry<PFN_GetThemeSysColor>(m_hThemeLib, "GetThemeSysColor");
    m_pfGetCurrentThemeName = BindThemeEntry<PFN_GetCurrentThemeName>(m_hThemeLib, "GetCurrentThemeName");
    m_pfGetWindowTheme = BindThemeEntry<PFN_GetWindowTheme>(m_hThemeLib, "GetWindowTheme");
    m_pfGetThemePartSize = BindThemeEntry<PFN_GetThemePartSize>(m_hThemeLib, "GetThemePartSize");
    // Comes after the binding, since it opens nothing unless the open, close and draw functions
    // are all present.
    OpenThemeHandles();
}

CZaraWinXPThemeManager::~CZaraWinXPThemeManager()
{
    // The handles are closed while the library is still loaded, because m_pfCloseThemeData points
    // into it. After FreeLibrary that call would jump into unmapped code.
    if (m_hThemeLib != NULL) {
        CloseThemeHandles();
        ::FreeLibrary(m_hThemeLib);
    }
    delete m_pThemeRenderer;
}

// Closes the old handles before opening new ones, so repeated calls, for instance after a theme
// change, do not leak. A class the current theme does not know yields a NULL handle, and just the
// parts drawn with that handle fall back.
void CZaraWinXPThemeManager::OpenThemeHandles()
{
    if (m_hThemeLib != NULL) {
        CloseThemeHandles();
        // All or nothing: a handle that could not be closed or drawn with is not worth opening. If
        // one of the three is missing, the handles stay NULL.
        if (m_pfOpenThemeData != NULL && m_pfCloseThemeData != NULL && m_pfDrawThemeBackground != NULL) {
            // The main window may not exist yet when this runs from the constructor; OpenThemeData
            // accepts a NULL window.
            CWnd* pMainWnd = AfxGetMainWnd();
            const HWND hwnd = pMainWnd != NULL ? pMainWnd->GetSafeHwnd() : NULL;
            const struct {
                HTHEME* phTheme;
                LPCWSTR lpszClass;
            } classes[] = {
                {&m_hThemeWindow, L"WINDOW"},         {&m_hThemeToolBar, L"TOOLBAR"},
                {&m_hThemeButton, L"BUTTON"},         {&m_hThemeStatusBar, L"STATUS"},
                {&m_hThemeRebar, L"REBAR"},           {&m_hThemeComboBox, L"COMBOBOX"},
                {&m_hThemeProgress, L"PROGRESS"},     {&m_hThemeHeader, L"HEADER"},
                {&m_hThemeScrollBar, L"SCROLLBAR"},   {&m_hThemeExplorerBar, L"EXPLORERBAR"},
                {&m_hThemeTree, L"TREEVIEW"},         {&m_hThemeStartPanel, L"STARTPANEL"},
                {&m_hThemeTaskBand, L"TASKBAND"},     {&m_hThemeTaskBar, L"TASKBAR"},
                {&m_hThemeTaskDialog, L"TASKDIALOG"}, {&m_hThemeTextStyle, L"TEXTSTYLE"},
                {&m_hThemeSpin, L"SPIN"},             {&m_hThemeTab, L"TAB"},
                {&m_hThemeToolTip, L"TOOLTIP"},       {&m_hThemeTrack, L"TRACKBAR"},
                {&m_hThemeMenu, L"MENU"},             {&m_hThemeNavigation, L"NAVIGATION"},
            };
            // The table pairs each member with its class name. A new handle needs an entry here,
            // one in CloseThemeHandles and a NULL in the constructor; left out of the closing
            // list, it would leak when this loop overwrites it.
            for (const auto& entry : classes)
                *entry.phTheme = m_pfOpenThemeData(hwnd, entry.lpszClass);
        }
    }
    // The strip is cut again from the new theme on its next use.
    delete m_pThemeRenderer;
    // NULL is what tells DrawThemedRendererImage to build again. This happens even when no handle
    // could be opened, so an image of the previous theme is not kept.
    m_pThemeRenderer = NULL;
}

// Takes the handle by reference and leaves it NULL, so closing the same member twice does nothing
// the second time.
void CZaraWinXPThemeManager::CloseThemeHandle(HTHEME& hTheme)
{
    if (hTheme != NULL && m_pfCloseThemeData != NULL)
        m_pfCloseThemeData(hTheme);
    hTheme = NULL;
}

void CZaraWinXPThemeManager::CloseThemeHandles()
{
    // No handle can be open in this case, since OpenThemeHandles requires the close function
    // before it opens one.
    if (m_pfCloseThemeData == NULL)
        return;
    HTHEME* handles[] = {&m_hThemeWindow,      &m_hThemeToolBar,   &m_hThemeRebar,      &m_hThemeStatusBar,
                         &m_hThemeButton,      &m_hThemeComboBox,  &m_hThemeProgress,   &m_hThemeHeader,
                         &m_hThemeScrollBar,   &m_hThemeExplorerBar, &m_hThemeTree,     &m_hThemeStartPanel,
                         &m_hThemeTaskBand,    &m_hThemeTaskBar,   &m_hThemeTaskDialog, &m_hThemeTextStyle,
                         &m_hThemeSpin,        &m_hThemeTab,       &m_hThemeToolTip,    &m_hThemeTrack,
                         &m_hThemeMenu,        &m_hThemeNavigation};
    for (HTHEME* phTheme : handles)
        CloseThemeHandle(*phTheme);
}

// The one place where the draw function is called. A NULL clip rectangle means no extra clipping.
// Several callers ignore the result and report success as soon as their theme handle exists.
BOOL CZaraWinXPThemeManager::DrawThemePart(HTHEME hTheme, CDC* pDC, int nPart, int nState, const CRect& rect,
                                           const CRect* pClip)
{
    if (hTheme == NULL || m_pfDrawThemeBackground == NULL)
        return FALSE;
    return SUCCEEDED(m_pfDrawThemeBackground(hTheme, SafeHdc(pDC), nPart, nState, &rect, pClip));
}

// Draws one of the eight strip images, scaled by the renderer into the rectangle. The renderer
// object is created before the checks that can fail, so a failed attempt leaves a non-NULL but
// unusable renderer and later calls stop at IsValid instead of loading the bitmap again.
BOOL CZaraWinXPThemeManager::DrawThemedRendererImage(CDC* pDC, CRect rect, BOOL bPressed, BOOL bSecondState,
                                                     BOOL bHighlighted, BOOL bEnabled)
{
    if (m_pThemeRenderer == NULL) {
        // Built once per theme; a failed build stays empty until the
        // handles are reopened.
        m_pThemeRenderer = new CZaraControlRenderer;
        if (m_hThemeWindow == NULL)
            return FALSE;
        // GBF_DIRECT asks for the theme's own bitmap rather than a copy, which ties the strip to
        // the open theme; OpenThemeHandles therefore drops the renderer along with the handles.
        HBITMAP hbmp = g_globalData.GetThemeBitmap(m_hThemeWindow, kWindowStripPart, 0, TMT_DIBDATA, GBF_DIRECT);
        BITMAP bmp = {};
        if (hbmp == NULL || ::GetObject(hbmp, sizeof(bmp), &bmp) == 0)
            return FALSE;
        const int cxImage = bmp.bmWidth;
        // The images share the full width and split the height: a bitmap 30 wide and 176 high
        // gives images of 30 by 22. A height below 8 divides to 0 and is refused by the next test.
        const int cyImage = std::abs(bmp.bmHeight) / kRendererImages;
        if (cxImage < 1 || cyImage < 1)
            return FALSE;
        const CZaraControlRendererParams params(hbmp, (COLORREF)-1, CRect(0, 0, cxImage, cyImage),
                                                CRect(2, 2, 2, 2), CRect(0, 0, 0, 0), CRect(0, 0, 0, 0), TRUE);
        if (!m_pThemeRenderer->Create(params))
            return FALSE;
    }
    if (!m_pThemeRenderer->IsValid())
        return FALSE;

    // Disabled wins over pressed, and pressed over hot. The second state counts only together with
    // the highlight, giving image 2; on its own it draws image 0 like the normal state. Images 4
    // to 6 are not chosen here, and 7 is the last index of the strip.
    UINT nImage = 0;
    BYTE alpha = 198;
    if (!bEnabled) {
        nImage = 7;
        alpha = 120;
    } else if (bPressed) {
        nImage = 3;
    } else if (bSecondState && bHighlighted) {
        nImage = 2;
    } else if (bHighlighted) {
        nImage = 1;
    }
    m_pThemeRenderer->Draw(pDC, rect, nImage, alpha);
    return TRUE;
}

// Works out one theme state from the button's window and its mouse tracking, paints the parent's
// background, then the themed button. With no button or no window it draws the normal state and
// leaves the background alone.
BOOL CZaraWinXPThemeManager::DrawPushButton(CDC* pDC, CRect rect, CZaraButton* pButton, UINT /*uiState*/)
{
    if (m_hThemeButton == NULL)
        return FALSE;

    // The functions of the controls table may be NULL; a missing one counts as "no", so the state
    // falls through to the next test.
    int nState = PBS_NORMAL;
    const zara::LookControlsTable& controls = zara::LookControls();
    CWnd* pWnd = pButton != NULL && controls.pfnButtonWnd != NULL ? controls.pfnButtonWnd(pButton) : NULL;
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL) {
        // Enabled and checked are the window's own; pressed and hot are
        // what the button tracks of the mouse.
        const BOOL bPressed = controls.pfnIsButtonPressed != NULL && controls.pfnIsButtonPressed(pButton);
        const BOOL bHot = controls.pfnIsButtonHot != NULL && controls.pfnIsButtonHot(pButton);
        // The first match wins. Pressed needs hot as well, so a button held down while the mouse
        // is dragged off it loses the pressed look unless it is checked. Any non-zero check state
        // looks pressed, and the default look is used when nothing else applies.
        if (!pWnd->IsWindowEnabled())
            nState = PBS_DISABLED;
        else if (bPressed && bHot)
            nState = PBS_PRESSED;
        else if (pWnd->SendMessage(BM_GETCHECK) != 0)
            nState = PBS_PRESSED;
        else if (bHot)
            nState = PBS_HOT;
        else if (controls.pfnIsDefaultButton != NULL && controls.pfnIsDefaultButton(pButton, TRUE))
            nState = PBS_DEFAULTED;
        // Has to come before the button, since the parts of the themed image that are transparent,
        // such as rounded corners, show what lies beneath.
        if (controls.pfnDrawParentBackground != NULL)
            controls.pfnDrawParentBackground(pButton, pDC, rect);
    }
    DrawThemePart(m_hThemeButton, pDC, BP_PUSHBUTTON, nState, rect);
    return TRUE;
}

// Turns the count into a chunk rectangle, lets the virtual DrawProgressBar paint the bar, and then
// writes the percentage over it.
BOOL CZaraWinXPThemeManager::DrawStatusBarProgress(CDC* pDC, CWnd* /*pStatusBar*/, CRect rectProgress,
                                                   int nProgressTotal, int nProgressCurr, COLORREF /*clrBar*/,
                                                   COLORREF /*clrProgressBarDest*/, COLORREF /*clrProgressText*/,
                                                   BOOL bProgressText)
{
    // No total: an empty chunk and no percentage. Otherwise the count goes
    // on as given; the products are taken in 64 bits, and the chunk, which
    // the bar clips to its rectangle, is only kept within int coordinates.
    const BOOL bHasTotal = nProgressTotal > 0;
    CRect rectChunk = rectProgress;
    if (bHasTotal) {
        // With left 10, width 200, count 50 and total 200 the chunk ends at 10 + 200 * 50 / 200 =
        // 60. A negative count puts the right edge left of the start, which makes the rectangle
        // empty, so just the track is drawn.
        const LONGLONG nRight =
            rectProgress.left + (LONGLONG)rectProgress.Width() * nProgressCurr / nProgressTotal;
        rectChunk.right = (int)std::min<LONGLONG>(std::max<LONGLONG>(nRight, INT_MIN), INT_MAX);
    } else {
        rectChunk.right = rectProgress.left;
    }

    // Nothing has been drawn at this point without a progress theme, so the caller can draw bar
    // and text itself.
    if (!DrawProgressBar(pDC, rectProgress, rectChunk, FALSE, FALSE, nProgressCurr, 0, nProgressTotal))
        return FALSE;

    if (bProgressText && bHasTotal && pDC != NULL) {
        CString strText;
        // The percentage is cut down, not rounded, and not limited to 100: 50 of 200 gives 25%, 2
        // of 3 gives 66%, and 250 of 200 gives 125%.
        strText.Format(_T("%lld%%"), (LONGLONG)nProgressCurr * 100 / nProgressTotal);
        const COLORREF clrTextOld = pDC->SetTextColor(g_globalData.m_clrBtnText);
        pDC->DrawText(strText, rectProgress, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SetTextColor(clrTextOld);
    }
    return TRUE;
}

BOOL CZaraWinXPThemeManager::DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                 BOOL bIsHighlighted)
{
    if (m_hThemeComboBox == NULL)
        return FALSE;
    // Disabled hides the other two states, and an open list shows as pressed even under the mouse.
    int nState = CBXS_NORMAL;
    if (bDisabled)
        nState = CBXS_DISABLED;
    else if (bIsDropped)
        nState = CBXS_PRESSED;
    else if (bIsHighlighted)
        nState = CBXS_HOT;
    DrawThemePart(m_hThemeComboBox, pDC, CP_DROPDOWNBUTTON, nState, rect);
    return TRUE;
}

BOOL CZaraWinXPThemeManager::DrawComboBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bIsDropped,
                                             BOOL bIsHighlighted)
{
    // The window theme decides: the border follows visual styles as a whole.
    if (m_hThemeWindow == NULL)
        return FALSE;
    // At rest nothing is drawn, yet the answer is still TRUE, so the caller does not add its
    // classic border. Draw3dRect gets the same colour twice, which gives a plain one-pixel frame,
    // set in by one pixel.
    if ((bIsDropped || bIsHighlighted) && pDC != NULL) {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, g_globalData.m_clrHilite, g_globalData.m_clrHilite);
    }
    return TRUE;
}

// Paints a bar's background as its slice of one large rebar background. The rectangle is stretched
// far beyond the bar on purpose, so that the theme's pattern lines up between neighbouring bars.
// Without the rebar theme the given rectangle is filled with the bar face brush.
BOOL CZaraWinXPThemeManager::FillRebarPane(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient)
{
    if (m_pfDrawThemeBackground == NULL || m_hThemeRebar == NULL) {
        if (pDC == NULL)
            return FALSE;
        return ::FillRect(pDC->GetSafeHdc(), &rectClient, (HBRUSH)g_globalData.m_brBarFace.GetSafeHandle()) != 0;
    }

    // The rebar's background runs across all its bands: lay the rectangle
    // over the bar's frame (or parent) in the bar's coordinates.
    const zara::LookDockingTable& docking = zara::LookDocking();
    // If the bar has no window or no parent, the rectangle is used as it was passed in.
    CWnd* pBarWnd = pBar != NULL && docking.pfnBarWnd != NULL ? docking.pfnBarWnd(pBar) : NULL;
    if (pBarWnd != NULL && pBarWnd->GetSafeHwnd() != NULL) {
        CWnd* pParentFrame = GetParentFrameWindow(pBarWnd);
        CWnd* pParent = pParentFrame != NULL ? pParentFrame : pBarWnd->GetParent();
        if (pParent != NULL) {
            CRect rectParent;
            pParent->GetWindowRect(rectParent);
            // From here the parent's edges are in the bar's client coordinates. A bar lying 100
            // pixels below the parent's top edge sees rectParent.top as -100, and a background
            // starting there reaches the bar at its row 100.
            pBarWnd->ScreenToClient(rectParent);

            rectClient.right = std::max(rectClient.right, rectParent.right);
            rectClient.bottom = std::max(rectClient.bottom, rectParent.bottom);

            const BOOL bFloating = docking.pfnIsFloating != NULL && docking.pfnIsFloating(pBar);
            const BOOL bInMiniFrame = docking.pfnParentMiniFrame != NULL && docking.pfnParentMiniFrame(pBar) != NULL;
            // A floating bar or one in a mini frame keeps its own left and top, so its background
            // starts at the bar itself and is extended just to the right and down.
            if (!bFloating && !bInMiniFrame) {
                rectClient.left = rectParent.left;
                rectClient.top = rectParent.top;
                // For bars other than a CZaraDockBar the top is moved again, to the top of the
                // top-level frame's client area, which leaves out that frame's caption. The
                // recorded frame is preferred; the parent frame's top-level frame is the
                // substitute.
                if (!zara::IsKindOfClassName(pBarWnd, "CZaraDockBar")) {
                    const zara::LookFramesTable& frames = zara::LookFrames();
                    CWnd* pTopFrame = frames.pfnRecordedTopLevelFrame != NULL ? frames.pfnRecordedTopLevelFrame()
                                                                              : NULL;
                    if (pTopFrame == NULL && pParentFrame != NULL)
                        pTopFrame = pParentFrame->GetTopLevelFrame();
                    if (pTopFrame != NULL && pTopFrame->GetSafeHwnd() != NULL) {
                        CRect rectFrame;
                        pTopFrame->GetClientRect(rectFrame);
                        pTopFrame->ClientToScreen(rectFrame);
                        pBarWnd->ScreenToClient(rectFrame);
                        rectClient.top = rectFrame.top;
                    }
                }
            }
        }
    }
    // Success is what the callers need: a dialog bar that hears "not
    // painted" paints over the rebar's background.
    return DrawThemePart(m_hThemeRebar, pDC, 0 /* the whole control */, 0, rectClient);
}

BOOL CZaraWinXPThemeManager::DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                                          BOOL bPressed)
{
    if (m_hThemeButton == NULL)
        return FALSE;

    // Keeps the state inside the three blocks; a larger value would index past the check box
    // states.
    nState = std::min(std::max(nState, 0), 2);
    // The own mark replaces just the checked state: the theme draws an empty box and the mark is
    // painted over it below. The mixed state keeps the theme's picture.
    const BOOL bOwnMark = m_bOwnCheckMark && nState == 1;
    if (bOwnMark)
        nState = 0;

    // A mixed box (2) that is enabled and hot gives 1 + 4 * 2 + 1 = 10, the hot state of the mixed
    // block.
    const int nThemeState = CBS_UNCHECKEDNORMAL + 4 * nState + StateInBlock(bEnabled, bPressed, bHighlighted);
    DrawThemePart(m_hThemeButton, pDC, BP_CHECKBOX, nThemeState, rect);

    if (bOwnMark && pDC != NULL) {
        CRect rectMark = rect;
        // A box of 13 by 13 loses 13 / 4 + 1 = 4 pixels on each side, leaving 5 by 5 for the mark.
        // The scale is rounded to a whole number, so 1.5 becomes 2.
        rectMark.DeflateRect(rect.Width() / 4 + 1, rect.Height() / 4 + 1);
        CZaraDrawManager dm(*pDC);
        dm.DrawCheckMark(rectMark, bEnabled ? g_globalData.m_clrBarText : g_globalData.m_clrGrayedText,
                         (int)(0.5 + m_dblCheckMarkScale));
    }
    return TRUE;
}

BOOL CZaraWinXPThemeManager::DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked,
                                             BOOL bEnabled, BOOL bPressed)
{
    if (m_hThemeButton == NULL)
        return FALSE;
    // The checked block starts at 5, so a checked button that is pressed gives 5 + 2 = 7.
    const int nThemeState =
        (bChecked ? RBS_CHECKEDNORMAL : RBS_UNCHECKEDNORMAL) + StateInBlock(bEnabled, bPressed, bHighlighted);
    DrawThemePart(m_hThemeButton, pDC, BP_RADIOBUTTON, nThemeState, rect);
    return TRUE;
}

// Draws the track first and the filled part over it. The caller computes the chunk; the position
// and limits serve here just to recognise an empty bar.
BOOL CZaraWinXPThemeManager::DrawProgressBar(CDC* pDC, CRect rectProgress, CRect rectChunk, BOOL bInfiniteMode,
                                             BOOL bVertical, int nPos, int nMin, int nMax)
{
    if (m_hThemeProgress == NULL)
        return FALSE;

    // Vista brought transparent bar parts with a fill in place of chunks.
    const BOOL bVista = g_globalData.m_bIsVistaOrLater;
    if (bVista)
        DrawThemePart(m_hThemeProgress, pDC, bVertical ? PP_TRANSPARENTBARVERT : PP_TRANSPARENTBAR, PBBS_NORMAL,
                      rectProgress);
    else
        DrawThemePart(m_hThemeProgress, pDC, PP_BAR, 0, rectProgress);

    // An empty bar is still a drawn bar, hence TRUE. In infinite mode the position says nothing,
    // so equal limits mark the empty case instead.
    if (rectChunk.IsRectEmpty() || (bInfiniteMode ? nMin == nMax : nPos == nMin))
        return TRUE;
    // Moves the starting edge in by one pixel, the bottom for a vertical bar and the left for a
    // horizontal one. Infinite mode keeps the chunk as given, since it need not begin at the bar's
    // edge.
    if (!bInfiniteMode) {
        if (bVertical)
            rectChunk.bottom--;
        else
            rectChunk.left++;
    }
    if (bVista) {
        // The track rectangle is the clip, so a chunk reaching past the end, as from a count above
        // the total, does not paint outside the bar.
        DrawThemePart(m_hThemeProgress, pDC, bVertical ? PP_FILLVERT : PP_FILL, PBFS_NORMAL, rectChunk,
                      &rectProgress);
    } else {
        // The older chunks are narrowed by one pixel on both long sides, so the track's edge stays
        // visible around them.
        if (bVertical)
            rectChunk.DeflateRect(1, 0);
        else
            rectChunk.DeflateRect(0, 1);
        DrawThemePart(m_hThemeProgress, pDC, bVertical ? PP_CHUNKVERT : PP_CHUNK, 0, rectChunk, &rectProgress);
    }
    return TRUE;
}

// Classifies the active theme by file name, then accent hint, then colour scheme. ThemeNone means
// no theme could be read; ThemeNonStandard means there is one, but not one of the known looks.
CZaraWinXPThemeManager::StandardWindowsTheme CZaraWinXPThemeManager::GetStandardWindowsTheme()
{
    if (m_pfGetCurrentThemeName == NULL)
        return ThemeNone;
    // The buffers are zeroed and one character longer than the size passed on, so the strings are
    // terminated in any case.
    WCHAR szFileName[256] = {0};
    WCHAR szColorName[256] = {0};
    if (FAILED(m_pfGetCurrentThemeName(szFileName, 255, szColorName, 255, NULL, 0)))
        return ThemeNone;

    CString strPath(szFileName);
    // Reduces the path to its bare name: "Themes\Luna\Luna.msstyles" gives "Luna". With no
    // separator both searches return -1, and Mid(0) keeps the whole string.
    CString strBase = strPath.Mid(std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/')) + 1);
    const int nDot = strBase.ReverseFind(L'.');
    if (nDot >= 0)
        strBase = strBase.Left(nDot);
    if (strBase.CompareNoCase(L"Luna") != 0 && strBase.CompareNoCase(L"Aero") != 0)
        return ThemeNonStandard;

    // A standard theme with an unusual accent is not the standard look.
    if (m_pfGetThemeColor != NULL && m_hThemeButton != NULL) {
        // A failed query counts as non-standard too. Without the function or a button handle this
        // test is skipped and the colour name alone decides.
        COLORREF clrHint = 0;
        if (FAILED(m_pfGetThemeColor(m_hThemeButton, BP_PUSHBUTTON, 0, TMT_ACCENTCOLORHINT, &clrHint)) ||
            clrHint == 1)
            return ThemeNonStandard;
    }

    const CString strColor(szColorName);
    if (strColor.CompareNoCase(L"normalcolor") == 0)
        return ThemeNormalColor;
    if (strColor.CompareNoCase(L"homestead") == 0)
        return ThemeHomestead;
    // A metallic scheme is refused when "royale" occurs anywhere in the path, not just in the file
    // name. Find is case-sensitive, so the path is lowered first.
    if (strColor.CompareNoCase(L"metallic") == 0) {
        strPath.MakeLower();
        return strPath.Find(L"royale") >= 0 ? ThemeNonStandard : ThemeMetallic;
    }
    return ThemeNonStandard;
}
