/*
 * Stacks page buttons around one open page and keeps two layouts. In the plain one the active page
 * lies between its own button and those after it; in the mode switched on by the parent bar, large
 * buttons sit below a splitter and the remaining pages go to a toolbar. Size changes, page
 * switches and splitter drags end in RecalcLayout, which stores the rectangles that painting and
 * mouse handling read. A collapsed window lends its page to a popup. Handlers in the application
 * may destroy this window, so members are touched after such calls only once an alive check has
 * passed.
 */
#include "CZaraOutlookWnd.h"

#include "CZaraAliveCheck.h"
#include "CZaraDockManager.h"
#include "CZaraDockingCBWrapper.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraOutlookBar.h"
#include "CZaraOutlookBarPane.h"
#include "CZaraOutlookButton.h"
#include "CZaraOutlookOptionsDlg.h"
#include "CZaraOutlookPopupWnd.h"
#include "CZaraSlider.h"
#include "ZaraMouseLeaveTimer.h"
#include "CZaraTabInfo.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "TooltipFactory.h"
#include "ZaraFramesToolTips.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CZaraOutlookWnd, CZaraBaseTabWnd)

namespace {

// Serves both as the type given to TooltipFactory and as the bit that OnUpdateToolTips looks for
// in its message.
const int kOutlookTooltipType = 4;
// Names the toggle's tool in the tooltip, beside the tools that carry the pages' ids.
const UINT_PTR kCollapseToolId = 32676;
const UINT kPageScrollRepeat = 100;
const UINT kCmdShowMoreButtons = kOutlookCmdShowMoreButtons;
const UINT kCmdShowFewerButtons = kOutlookCmdShowFewerButtons;
// Not the main toolbar's id: the workspace stores every toolbar of a frame
// under its control id, and this one would overwrite that record and load
// the main toolbar's buttons.
const UINT kOutlookToolbarId = 1;
// The width a bar expands to (and its page popup takes) before it was ever
// wide enough to remember one.
const int kDefaultExpandedWidth = 200;
// The slide of a page switch: pixels per step and the pause between steps.
const int kAnimationStep = 30;
const DWORD kAnimationPause = 10;

void SleepBetweenSteps(DWORD dwMilliseconds)
{
    ::Sleep(dwMilliseconds);
}

CRect NoRect()
{
    return CRect(0, 0, 0, 0);
}

}  // namespace

BEGIN_MESSAGE_MAP(CZaraOutlookWnd, CZaraBaseTabWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_DESTROY()
ON_MESSAGE(WM_PRINTCLIENT, &CZaraOutlookWnd::OnPrintClient)
ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraOutlookWnd::OnUpdateToolTips)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
ON_MESSAGE(WM_MOUSELEAVE, &CZaraOutlookWnd::OnMouseLeave)
ON_COMMAND_RANGE(0xF200, 0xF20A, &CZaraOutlookWnd::OnToolbarCommand)
ON_UPDATE_COMMAND_UI_RANGE(0xF200, 0xF20A, &CZaraOutlookWnd::OnUpdateToolbarCommand)
END_MESSAGE_MAP()

CZaraOutlookWnd::CZaraOutlookWnd()
    : m_bDrawFrame(TRUE), m_bDrawBottomLine(TRUE), m_nBorderSize(0), m_nTextAlign(TA_CENTER), m_nMaxLargeButtons(-1), m_bShowCaption(TRUE), m_sizeToolbarImage(0, 0), m_bToolbarAlphaIcons(FALSE), m_bIsCollapsible(FALSE),
      m_rectWndArea(0, 0, 0, 0), m_rectCaption(0, 0, 0, 0), m_rectSplitter(0, 0, 0, 0),
      m_bIsTracking(FALSE), m_nPossibleLargeButtons(0), m_bRelayoutPages(FALSE), m_bScrollButtons(FALSE), m_bIsPrinting(FALSE)
{
    m_bEnableTabSwap = FALSE;
    // A click chooses a page when the button comes up over the same page
    // button it went down on.
    SetActivateOnButtonUp(TRUE);
}

CZaraOutlookWnd::~CZaraOutlookWnd()
{
    // LayoutPopupButtons creates these buttons with new, and this window owns them.
    for (INT_PTR i = 0; i < m_arPopupButtons.GetSize(); i++)
        delete m_arPopupButtons[i];
}

BOOL CZaraOutlookWnd::Create(const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd, nID))
        return FALSE;
    // RecalcLayout returns at once while the height is zero, so no page can be placed before this
    // has been set.
    SetTabsHeight();
    EnableHotTracking(TRUE);
    return TRUE;
}

int CZaraOutlookWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraBaseTabWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A bar never widened by the user opens its page popup as wide as it
    // was made.
    m_nExpandedWidth = std::max(m_nExpandedWidth, lpCreateStruct->cx);
    CString strText;
    GetWindowText(strText);
    if (strText.IsEmpty())
        SetWindowText(L"ShortcutsContainer");
    const CRect rectEmpty = NoRect();
    // Both scroll buttons have the id -1, so OnCommand tells them apart by window handle. They
    // start empty and hidden; RecalcLayout places them and EnableScrollButtons shows them.
    m_btnUp.Create(L"", WS_CHILD, rectEmpty, this, static_cast<UINT>(-1));
    m_btnUp.SetStdImage(MenuGlyphSet::IdArrowUpLarge);
    m_btnUp.SetAutoRepeatMode(kPageScrollRepeat);
    m_btnDown.Create(L"", WS_CHILD, rectEmpty, this, static_cast<UINT>(-1));
    m_btnDown.SetStdImage(MenuGlyphSet::IdArrowDownLarge);
    m_btnDown.SetAutoRepeatMode(kPageScrollRepeat);
    m_wndToolBar.m_pParentBar = this;
    m_wndToolBar.SetLargeIconsFlag(FALSE);
    if (m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE,
                              CRect(0, 0, 0, 0), kOutlookToolbarId)) {
        m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
        m_wndToolBar.SetOwner(this);
        // The page buttons' commands are this window's, not the frame's.
        m_wndToolBar.SetRouteCommandsViaFrame(FALSE);
        m_wndToolBar.m_bShowHotBorder = FALSE;
    }
    // The collapsed strip's font: the regular font as it is now, turned to
    // read upwards.
    LOGFONT lf = {};
    g_globalData.m_fontRegular.GetLogFont(&lf);
    // Both angles are in tenths of a degree, so 900 is a quarter turn counterclockwise.
    lf.lfEscapement = lf.lfOrientation = 900;
    m_fontVert.DeleteObject();
    m_fontVert.CreateFontIndirect(&lf);
    if (TooltipFactory::Create(m_pToolTip, this, kOutlookTooltipType)) {
        // The empty rectangle keeps this tool silent until LayoutPopupButtons gives it the
        // toggle's place and the text for the current state.
        m_pToolTip->AddTool(this, L"Minimize", rectEmpty, kCollapseToolId);
        m_pToolTip->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return 0;
}

void CZaraOutlookWnd::OnDestroy()
{
    // An open page popup holds one of these pages: it goes first, handing
    // the page back while this window can still take it, rather than outlive
    // the page and keep pointing at it.
    if (m_bPopupOpen && m_hwndPopup != nullptr && ::IsWindow(m_hwndPopup))
        if (CWnd* pPopup = CWnd::FromHandlePermanent(m_hwndPopup))
            pPopup->DestroyWindow();
    TooltipFactory::Destroy(m_pToolTip);
    CZaraBaseTabWnd::OnDestroy();
}

void CZaraOutlookWnd::SetTabsHeight()
{
    const int nImage = m_sizeImage.cy > 0 ? m_sizeImage.cy + ::DpiScaleValue(9) : 0;
    int nExtra = 0;
    const int nText = GetTabTextHeight(nExtra) - nExtra + ::DpiScaleValue(9);
    // The taller need wins. Unscaled, an image 24 high asks for 24 + 9 = 33, so a text that needs
    // 22 still gets a button of 33; without an image height the text alone decides.
    m_nTabsHeight = std::max(nText, nImage);
}

// ---------------------------------------------------------------------------
// Layout

void CZaraOutlookWnd::RecalcLayout()
{
    // While layouts are held, a request is only noted, so that a batch of changes costs one
    // layout, run by ReleaseLayout.
    if (m_nLayoutHolds > 0) {
        m_bLayoutPending = TRUE;
        return;
    }
    const int h = m_nTabsHeight;
    if (GetSafeHwnd() == nullptr || h == 0)
        return;
    // Only a collapsed layout sets this again further down; until then OpenPagePopup has no page
    // to show.
    m_pPopupPage = nullptr;
    m_btnUp.SendMessage(WM_CANCELMODE);
    m_btnDown.SendMessage(WM_CANCELMODE);

    CRect rectInside;
    GetClientRect(rectInside);
    rectInside.DeflateRect(m_nBorderSize + 1, m_nBorderSize + 1);
    m_rectWndArea = rectInside;
    const BOOL bMode = IsMode2003();
    const BOOL bCompact = IsCompactMode();
    const int nToolbarHeight = bMode ? CalcButtonSize(ToolbarImageSize()).cy : 0;
    const int nVisible = bCompact ? 0 : GetVisibleTabsNum();
    const BOOL bButtons = ShowsPageButtons();
    const BOOL bScroll = m_bScrollButtons && !bMode;
    // Emptied first, so that a button which this layout does not place is neither drawn nor hit by
    // the mouse.
    for (INT_PTR i = 0; i < m_arPopupButtons.GetSize(); i++)
        m_arPopupButtons[i]->m_rect.SetRectEmpty();
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->SetToolRect(this, kCollapseToolId, NoRect());
    if (bMode) {
        LayoutPageToolbar(rectInside, nVisible, nToolbarHeight);
    } else {
        m_rectCaption.SetRectEmpty();
        m_rectSplitter.SetRectEmpty();
        if (bButtons)
            m_rectWndArea.DeflateRect(0, 1);
    }

    int y = bMode ? m_rectSplitter.bottom : rectInside.top;
    for (int i = 0; i < m_iTabsNum; ++i) {
        CZaraTabInfo* pTab = m_arTabs[i];
        if (!bButtons || !pTab->m_bVisible || bCompact) {
            pTab->m_rect.SetRectEmpty();
            continue;
        }
        pTab->m_rect = CRect(rectInside.left, y, rectInside.right + 1, y + h);
        if (bMode) {
            // Pages past the room for large buttons go to the toolbar.
            if (pTab->m_rect.top >= rectInside.bottom - nToolbarHeight)
                pTab->m_rect.SetRectEmpty();
            // The position moves on even for a page that got no large button, so all later pages
            // fail the same test. RebuildToolbar then recognises these pages by their empty
            // rectangles.
            y += h;
            continue;
        }
        // The up button takes a square from the right end of the active page's button, and the
        // down button one from the button after it, so both page buttons become narrower by h.
        if (bScroll && (i == m_iActiveTab || i == m_iActiveTab + 1)) {
            pTab->m_rect.right -= h;
            CZaraOutlookSrcrollButton& btn = i == m_iActiveTab ? m_btnUp : m_btnDown;
            btn.SetWindowPos(nullptr, pTab->m_rect.right, pTab->m_rect.top, h, h, SWP_NOACTIVATE | SWP_NOZORDER);
        }
        if (i == m_iActiveTab) {
            // The page starts right under its own button, and the buttons of the visible pages
            // after it are stacked up from the bottom. With an inside area from 1 to 301, h = 30
            // and the second of three pages active, the buttons start at 1 and 31, the page takes
            // 61 to 271, and the third button starts at 272.
            m_rectWndArea.top = y + h;
            int nAfter = 0;
            for (int j = i + 1; j < m_iTabsNum; ++j)
                nAfter += m_arTabs[j]->m_bVisible ? 1 : 0;
            const int nBottom = rectInside.bottom - nAfter * h;
            m_rectWndArea.bottom = nBottom;
            y = nBottom + 1;
        } else {
            y += h;
        }
    }
    // With the last page active there is no following button to carry the down button, so the page
    // gives up a strip of height h at the bottom for it.
    if (bScroll && nVisible == m_iActiveTab + 1) {
        m_rectWndArea.bottom -= h;
        m_btnDown.SetWindowPos(nullptr, rectInside.right - h + 1, rectInside.bottom - h + 1, 0, 0,
                               SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
    }

    // A second pass, because m_rectWndArea is final only after all the buttons have been placed.
    for (int i = 0; i < m_iTabsNum; ++i) {
        CZaraTabInfo* pTab = m_arTabs[i];
        const BOOL bTools = m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr;
        if (!pTab->m_bVisible) {
            if (bTools)
                m_pToolTip->SetToolRect(this, pTab->m_uiID, NoRect());
            continue;
        }
        if (bMode && m_bIsCollapsed) {
            // While the popup is open the active page is its child, and hiding it here would leave
            // the popup blank.
            if (pTab->m_pWnd != nullptr && pTab->m_pWnd->GetSafeHwnd() != nullptr && !m_bPopupOpen)
                pTab->m_pWnd->ShowWindow(SW_HIDE);
        } else if (pTab->m_pWnd != nullptr && pTab->m_pWnd->GetSafeHwnd() != nullptr) {
            // A bar widened out of its strip shows its page again.
            if (m_bIsCollapsible && i == m_iActiveTab && !pTab->m_pWnd->IsWindowVisible())
                pTab->m_pWnd->ShowWindow(SW_SHOWNOACTIVATE);
            // The pane may sit inside a wrapper. It gets the new width and height in its own
            // fields before the wrapper's window is resized below.
            if (auto* pWrapper = DYNAMIC_DOWNCAST(CZaraDockingCBWrapper, pTab->m_pWnd)) {
                if (auto* pPane = DYNAMIC_DOWNCAST(CZaraOutlookBarPane, pWrapper->GetWrappedWnd())) {
                    pPane->m_nSize = m_rectWndArea.Width();
                    pPane->m_nMaxStretchLength = m_rectWndArea.Height();
                }
            }
            auto* pPane = DYNAMIC_DOWNCAST(CZaraOutlookBarPane, pTab->m_pWnd);
            if (auto* pWrapper = DYNAMIC_DOWNCAST(CZaraDockingCBWrapper, pTab->m_pWnd))
                pPane = DYNAMIC_DOWNCAST(CZaraOutlookBarPane, pWrapper->GetWrappedWnd());
            // Set just around the resize and only for RelayoutPages, so the pane does not go on
            // ignoring later size changes.
            if (pPane != nullptr && m_bRelayoutPages)
                pPane->m_bDontAdjustLayout = TRUE;
            pTab->m_pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(),
                                       m_rectWndArea.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
            if (pPane != nullptr)
                pPane->m_bDontAdjustLayout = FALSE;
        }
        if (bTools)
            m_pToolTip->SetToolRect(this, pTab->m_uiID, pTab->m_rect);
    }

    if (bMode && m_bIsCollapsed) {
        m_pPopupPage = GetActiveWnd();
        UpdateCollapsedCaption();
    }
    if (m_wndToolBar.GetSafeHwnd() != nullptr) {
        if (bMode) {
            // Placed before it is refilled, because RebuildToolbar reads the toolbar's present
            // rectangle and restores it after adding the chevron.
            m_wndToolBar.SetWindowPos(nullptr, rectInside.left, rectInside.bottom - nToolbarHeight, rectInside.Width(),
                                      nToolbarHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            RebuildToolbar();
        } else {
            m_wndToolBar.ShowWindow(SW_HIDE);
        }
    }
    // Outside the toolbar mode a window with no visible page hides itself; in that mode the
    // toolbar and the caption still have to be seen.
    if (nVisible > 0 || bMode)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    else
        ShowWindow(SW_HIDE);
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_btnUp), static_cast<CWnd*>(&m_btnDown), GetParent()}) {
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// Ends one hold. Only the release that brings the count to zero runs a layout, and only if one was
// asked for: two holds with three requests between them give a single layout at the second
// release. A release without a hold does nothing.
void CZaraOutlookWnd::ReleaseLayout()
{
    if (m_nLayoutHolds > 0 && --m_nLayoutHolds == 0 && m_bLayoutPending) {
        m_bLayoutPending = FALSE;
        RecalcLayout();
    }
}

void CZaraOutlookWnd::OnSize(UINT nType, int cx, int cy)
{
    CZaraBaseTabWnd::OnSize(nType, cx, cy);
    // A bar narrowed to about the strip's width counts as collapsed.
    if (m_bIsCollapsible) {
        // With a strip 25 wide, a width of 36 or more counts as expanded and 35 or less as
        // collapsed. The expanded width is remembered only in the first case, so the strip never
        // overwrites the width to return to.
        if (cx > GetCollapsedWidth() + 10) {
            m_nExpandedWidth = cx;
            m_bIsCollapsed = FALSE;
        } else {
            m_bIsCollapsed = TRUE;
        }
    }
    RecalcLayout();
}

BOOL CZaraOutlookWnd::IsMode2003() const
{
    const CZaraOutlookBar* pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, GetParent());
    return pBar != nullptr && pBar->IsModeOn();
}

BOOL CZaraOutlookWnd::IsCompactMode() const
{
    const CZaraOutlookBar* pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, GetParent());
    return pBar != nullptr && pBar->IsCompactMode();
}

BOOL CZaraOutlookWnd::IsTabDetachable(int iTab) const
{
    return !IsMode2003() && CZaraBaseTabWnd::IsTabDetachable(iTab);
}

CSize CZaraOutlookWnd::CalcButtonSize(CSize sizeImage) const
{
    // An unset image size falls back to a scaled 16 by 16. RecalcLayout takes the height of the
    // toolbar strip from here, so the strip keeps its height without images.
    if (sizeImage == CSize(0, 0))
        sizeImage = ::DpiScaleSize(CSize(16, 16));
    if (IsCompactMode())
        return ::DpiScaleSize(CSize(sizeImage.cx + ::DpiScaleValue(20), sizeImage.cy + ::DpiScaleValue(12) + 8));
    return ::DpiScaleSize(CSize(sizeImage.cx + ::DpiScaleValue(10), sizeImage.cy + ::DpiScaleValue(6) + 8));
}

// Divides the inside area for the toolbar mode, working up from the bottom: toolbar, large
// buttons, splitter, then the page below the caption. RecalcLayout calls it before placing the
// page buttons, because they start at the splitter's bottom edge. The tab height must not be zero,
// as it is divided by.
void CZaraOutlookWnd::LayoutPageToolbar(const CRect& rectInside, int nVisible, int nToolbarHeight)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const int h = m_nTabsHeight;
    // "Every page" becomes the pages there are, and no count stays above
    // them: the splitter and the chevron's commands work from that count.
    if (m_nMaxLargeButtons == -1 || m_nMaxLargeButtons > nVisible)
        m_nMaxLargeButtons = nVisible;
    // Large buttons get at most half of what the toolbar and one button's height leave over. A
    // height of 500 with h = 30 and a toolbar of 30 gives (500 - 60) / 60 = 7, cut down to 5 if
    // only five pages are visible; a window too low for this gives 0, not a negative count.
    m_nPossibleLargeButtons =
        std::max(0, std::min(nVisible, (rectInside.Height() - h - nToolbarHeight) / (2 * h)));
    // Lack of room lowers only the number shown, not the number wanted, so a window that grows
    // again gets its large buttons back.
    const int nShown = std::min(m_nMaxLargeButtons, m_nPossibleLargeButtons);
    const BOOL bLargeMargin = pLook->IsOutlookBarLargeMargin(const_cast<CZaraOutlookWnd*>(this));
    const int nMargin = bLargeMargin ? 4 : 1;

    if (m_bShowCaption) {
        CClientDC dc(this);
        CFont* pOldFont =
            dc.SelectObject(pLook->IsBarCaptionSystemHeight() ? &g_globalData.m_fontBold : &g_globalData.m_fontRegular);
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOldFont);
        m_rectCaption = rectInside;
        m_rectCaption.bottom = rectInside.top + tm.tmHeight + 2 * ::DpiScaleValue(4);
        if (bLargeMargin)
            m_rectCaption.top += nMargin - 1;
        // The toggle is placed from m_rectCaption, so the caption has to be final by now.
        if (m_bIsCollapsible)
            LayoutPopupButtons();
    } else {
        m_rectCaption.SetRectEmpty();
    }
    // The compact layout has no large buttons to trade, and the empty splitter also switches off
    // its dragging, its cursor and its painting.
    if (IsCompactMode()) {
        m_rectSplitter.SetRectEmpty();
        m_rectWndArea.bottom = rectInside.bottom - nToolbarHeight - 1;
    } else {
        m_rectSplitter = rectInside;
        // With a bottom of 500, three buttons of 30 and a toolbar of 30, the splitter ends at 380.
        // RecalcLayout then starts the buttons at 380, 410 and 440; a fourth would start at 470,
        // where the toolbar begins, and so goes into the toolbar.
        m_rectSplitter.bottom -= h * nShown + nToolbarHeight;
        m_rectSplitter.top = m_rectSplitter.bottom - pLook->GetOutlookBarSplitterHeight(this, TRUE);
        m_rectWndArea.bottom = m_rectSplitter.top;
    }
    m_rectWndArea.top = m_bShowCaption ? m_rectCaption.bottom : rectInside.top + nMargin - 1;
}

// Lays the window out with the panes told not to adjust their own layout while they are resized.
// Used after the number of large buttons or the page options have changed.
void CZaraOutlookWnd::RelayoutPages()
{
    m_bRelayoutPages = TRUE;
    RecalcLayout();
    m_bRelayoutPages = FALSE;
}

void CZaraOutlookWnd::ShowMoreButtons()
{
    // No upper check is needed: LayoutPageToolbar cuts the count down to the visible pages.
    ++m_nMaxLargeButtons;
    RelayoutPages();
}

void CZaraOutlookWnd::ShowFewerButtons()
{
    // The count must be above zero on entry, because -1 is the value that LayoutPageToolbar reads
    // as all pages.
    --m_nMaxLargeButtons;
    RelayoutPages();
}

void CZaraOutlookWnd::OnToolbarCommand(UINT nID)
{
    if (nID == kCmdShowMoreButtons)
        ShowMoreButtons();
    else if (nID == kCmdShowFewerButtons)
        ShowFewerButtons();
    else if (nID == kOutlookCmdOptions)
        ShowOptionsDialog();
}

namespace {

INT_PTR RunOptionsDialog(CZaraOutlookWnd* pWnd)
{
    CZaraOutlookOptionsDlg dlg(*pWnd);
    return dlg.DoModal();
}

}  // namespace

// ShowOptionsDialog runs the dialog through this pointer. A replacement has to return the dialog's
// result, since only IDOK leads to a new layout.
CZaraOutlookWnd::OptionsDialogFn CZaraOutlookWnd::s_pfnRunOptionsDialog = &RunOptionsDialog;

void CZaraOutlookWnd::ShowOptionsDialog()
{
    // The dialog's modal loop handles other messages: one may close the bar
    // and this window with it.
    CZaraAliveCheck alive(this);
    if (s_pfnRunOptionsDialog(this) == IDOK && alive.IsAlive())
        RelayoutPages();
}

CSize CZaraOutlookWnd::ToolbarImageSize() const
{
    // The toolbar's own images bring their own size; without them the toolbar shows the tab images
    // and so takes theirs.
    return m_imagesToolbar.GetSafeHandle() != nullptr ? m_sizeToolbarImage : m_sizeImage;
}

// Refills the toolbar with a button for each visible page that has no large one, in page order; in
// the compact layout that is every visible page. The page rectangles must be up to date, because
// an empty one is what marks a page for the toolbar. Outside the toolbar mode, or when entered
// again while it is still running, it does nothing.
void CZaraOutlookWnd::RebuildToolbar()
{
    if (!IsMode2003() || m_wndToolBar.GetSafeHwnd() == nullptr || m_bRebuildingToolbar)
        return;
    m_bRebuildingToolbar = TRUE;
    // Adding the chevron sizes a toolbar to its buttons; this one keeps the
    // strip the layout gave it.
    CRect rectToolbar;
    m_wndToolBar.GetWindowRect(rectToolbar);
    ScreenToClient(rectToolbar);
    m_wndToolBar.RemoveAllButtons();
    m_wndToolBar.m_TabButtons.RemoveAll();
    m_wndToolBar.EnableCustomizeButton(m_bEnableCustomizeButton, 0, L"", FALSE);
    m_wndToolBar.SetWindowPos(nullptr, rectToolbar.left, rectToolbar.top, rectToolbar.Width(), rectToolbar.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);

    const CSize sizeImage = ToolbarImageSize();
    const CSize sizeButton = CalcButtonSize(sizeImage);
    m_wndToolBar.SetLockedSizes(sizeImage + sizeButton, sizeImage);
    CZaraToolBarImages& images = m_wndToolBar.GetPageImages();
    images.Clear();
    images.SetImageSize(sizeImage);

    // The toolbar's chevron becomes the outlook bar's own.
    m_wndToolBar.ReplaceCustomizeButton();

    const BOOL bCompact = IsCompactMode();
    int n = 0;
    for (int iTab = 0; iTab < m_iTabsNum; iTab++) {
        CZaraTabInfo* pTab = m_arTabs[iTab];
        if (!pTab->m_bVisible || (!bCompact && !pTab->m_rect.IsRectEmpty()))
            continue;
        CZaraToolbarButton button(kOutlookCmdFirstPageButton + n, n, pTab->m_strText);
        // Where there is a chevron, it stays last: with three buttons including the chevron, the
        // new one goes in at index 2.
        const int nIndex = m_wndToolBar.InsertButtonCopy(button, m_wndToolBar.GetCustomizeButton() != nullptr
                                                                     ? m_wndToolBar.GetCount() - 1
                                                                     : -1);
        // Hidden pages and those with large buttons are skipped, so a toolbar index says nothing
        // about the page; this map leads from one to the other.
        m_wndToolBar.m_TabButtons.SetAt(nIndex, iTab);
        HICON hIcon = nullptr;
        BOOL bDestroy = FALSE;
        if (m_imagesToolbar.GetSafeHandle() != nullptr) {
            hIcon = m_imagesToolbar.ExtractIcon(pTab->m_iImage);
            // ExtractIcon makes a new icon that has to be destroyed after use, while the tab's own
            // icon in the next branch is not this method's to destroy.
            bDestroy = TRUE;
        } else if (pTab->m_hIcon != nullptr) {
            hIcon = pTab->m_hIcon;
        } else if (CImageList* pImages = pTab->m_iImage >= 0 ? GetImageList() : nullptr) {
            // The tab images, also when given as a handle of the owner's.
            hIcon = pImages->ExtractIcon(pTab->m_iImage);
            bDestroy = TRUE;
        }
        if (hIcon != nullptr) {
            images.AddIcon(hIcon, m_bToolbarAlphaIcons);
            if (bDestroy)
                ::DestroyIcon(hIcon);
        }
        n++;
    }
    m_wndToolBar.RecalcButtonLocations();
    m_bRebuildingToolbar = FALSE;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraOutlookWnd::OnUpdateToolbarCommand(CCmdUI* pCmdUI)
{
    if (pCmdUI->m_nID == kCmdShowMoreButtons)
        pCmdUI->Enable(CanShowMoreButtons());
    else if (pCmdUI->m_nID == kCmdShowFewerButtons)
        pCmdUI->Enable(CanShowFewerButtons());
}

// The splitter trades large page buttons against page space.
void CZaraOutlookWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The press stops here, so starting a drag cannot also press a page button. The capture keeps
    // the moves coming when the pointer leaves the window.
    if (!m_rectSplitter.IsRectEmpty() && m_rectSplitter.PtInRect(point)) {
        m_bIsTracking = TRUE;
        SetCapture();
        return;
    }
    for (INT_PTR i = 0; i < m_arPopupButtons.GetSize(); i++) {
        CZaraOutlookPopupButton* pButton = m_arPopupButtons[i];
        if (pButton->m_rect.PtInRect(point)) {
            pButton->m_bIsPressed = TRUE;
            RedrawPopupButton(pButton);
            break;
        }
    }
    CZaraBaseTabWnd::OnLButtonDown(nFlags, point);
}

void CZaraOutlookWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bIsTracking) {
        BOOL bAnyHighlighted = FALSE;
        for (INT_PTR i = 0; i < m_arPopupButtons.GetSize(); i++) {
            CZaraOutlookPopupButton* pButton = m_arPopupButtons[i];
            const BOOL bOver = pButton->m_rect.PtInRect(point);
            // Worked out anew on each move: dragging off a button releases it and coming back with
            // the left button still down presses it again, so letting go outside does nothing.
            pButton->m_bIsPressed = bOver && (nFlags & MK_LBUTTON) != 0;
            if (bOver != pButton->m_bIsHighlighted) {
                pButton->m_bIsHighlighted = bOver;
                RedrawPopupButton(pButton);
            }
            bAnyHighlighted |= bOver;
        }
        // One request is enough until the pointer has left; OnMouseLeave clears the flag so that
        // the next entry asks again.
        if (bAnyHighlighted && !m_bTrackingMouseLeave) {
            m_bTrackingMouseLeave = TRUE;
            TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
            zara::StartMouseLeaveTimer(&track);
        }
        CZaraBaseTabWnd::OnMouseMove(nFlags, point);
        return;
    }
    // Until a layout has counted the pages there is no count to trade.
    const int h = m_nTabsHeight;
    if (h <= 0 || m_nMaxLargeButtons == -1)
        return;
    // Counted in whole buttons and rounded towards zero. With the splitter at 380 and h = 30, a
    // pointer at 315 gives 65 / 30 = 2 more buttons, while one at 400 gives 0 and the drag waits.
    const int nDelta = (m_rectSplitter.top - point.y) / h;
    if (nDelta == 0)
        return;
    const int nOld = m_nMaxLargeButtons;
    m_nMaxLargeButtons = std::max(0, std::min(GetVisibleTabsNum(), m_nMaxLargeButtons + nDelta));
    if (m_nMaxLargeButtons == nOld)
        return;
    RelayoutPages();
    // The splitter has jumped by whole buttons, so the pointer is put back on it; otherwise the
    // next move would measure the left-over distance again.
    CPoint ptCursor = m_rectSplitter.CenterPoint();
    ClientToScreen(&ptCursor);
    ::SetCursorPos(ptCursor.x, ptCursor.y);
}

void CZaraOutlookWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bIsTracking) {
        m_bIsTracking = FALSE;
        ReleaseCapture();
        return;
    }
    for (INT_PTR i = 0; i < m_arPopupButtons.GetSize(); i++) {
        CZaraOutlookPopupButton* pButton = m_arPopupButtons[i];
        const BOOL bWasPressed = pButton->m_bIsPressed;
        // Both states are cleared before any action, so a button does not stay lit when the action
        // collapses the bar or opens the popup.
        pButton->m_bIsPressed = pButton->m_bIsHighlighted = FALSE;
        if (!bWasPressed)
            continue;
        RedrawPopupButton(pButton);
        if (!pButton->m_rect.PtInRect(point))
            continue;
        // Passing the collapsed flag asks for the opposite of the present state. The caption
        // button acts only while collapsed, since it stands in for the page that is hidden then.
        if (pButton->m_nKind == CZaraOutlookPopupButton::KindToggle)
            SetExpanded(m_bIsCollapsed);
        else if (m_bIsCollapsed)
            OpenPagePopup();
        return;
    }
    CZaraBaseTabWnd::OnLButtonUp(nFlags, point);
}

void CZaraOutlookWnd::OnCancelMode()
{
    // The drag ends where it is: each step has already been laid out, and nothing is rolled back.
    if (m_bIsTracking) {
        m_bIsTracking = FALSE;
        ReleaseCapture();
    }
    for (INT_PTR i = 0; i < m_arPopupButtons.GetSize(); i++) {
        CZaraOutlookPopupButton* pButton = m_arPopupButtons[i];
        if (pButton->m_bIsHighlighted || pButton->m_bIsPressed) {
            pButton->m_bIsHighlighted = pButton->m_bIsPressed = FALSE;
            RedrawPopupButton(pButton);
        }
    }
    CZaraBaseTabWnd::OnCancelMode();
}

LRESULT CZaraOutlookWnd::OnMouseLeave(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    for (INT_PTR i = 0; i < m_arPopupButtons.GetSize(); i++) {
        CZaraOutlookPopupButton* pButton = m_arPopupButtons[i];
        if (pButton->m_bIsHighlighted) {
            pButton->m_bIsHighlighted = FALSE;
            RedrawPopupButton(pButton);
            break;
        }
    }
    m_bTrackingMouseLeave = FALSE;
    return 0;
}

// ---------------------------------------------------------------------------
// The collapsed layout

void CZaraOutlookWnd::RedrawPopupButton(CZaraOutlookPopupButton* pButton)
{
    if (!pButton->m_rect.IsRectEmpty())
        RedrawWindow(pButton->m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CZaraOutlookWnd::GetCollapsedWidth()
{
    // The image with a margin of 4 on either side, but at least 25, before scaling: an image 32
    // wide gives 40, and one 16 wide gives 24, which is raised to 25.
    return std::max(static_cast<int>(m_sizeImage.cx) + 2 * ::DpiScaleValue(4), ::DpiScaleValue(25));
}

void CZaraOutlookWnd::LayoutPopupButtons()
{
    // Made on first use and then kept. The order matters: UpdateCollapsedCaption and SetExpanded
    // find the toggle at index 0 and the caption button at index 1.
    if (m_arPopupButtons.GetSize() == 0) {
        m_arPopupButtons.Add(new CZaraOutlookPopupButton(this, CZaraOutlookPopupButton::KindToggle));
        m_arPopupButtons.Add(new CZaraOutlookPopupButton(this, CZaraOutlookPopupButton::KindCaption));
    }
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    CZaraOutlookPopupButton* pToggle = m_arPopupButtons[0];
    pToggle->m_rect.SetRect(m_rectCaption.right - 2 * sizeGlyph.cx, m_rectCaption.top + 2, m_rectCaption.right,
                            m_rectCaption.top + 2 + 2 * sizeGlyph.cy);
    pToggle->m_nGlyph = m_bIsCollapsed ? MenuGlyphSet::IdArrowRightLarge : MenuGlyphSet::IdArrowLeftLarge;
    pToggle->m_bLookFlag = !m_bIsCollapsed;
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) {
        m_pToolTip->SetToolRect(this, kCollapseToolId, pToggle->m_rect);
        // The tip names what a click will do, not the present state.
        m_pToolTip->UpdateTipText(m_bIsCollapsed ? m_strExpand : m_strMinimize, this, kCollapseToolId);
    }
}

// Gives the tall caption button its label and its place under the toggle. LayoutPopupButtons must
// have run in the same layout, because the top edge comes from the toggle's rectangle; without the
// two buttons there is nothing to do.
void CZaraOutlookWnd::UpdateCollapsedCaption()
{
    if (m_arPopupButtons.GetSize() < 2)
        return;
    CString strText;
    CZaraOutlookBar* pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, GetParent());
    if (pBar == nullptr || pBar->IsCaptionShowsActivePage()) {
        if (m_iActiveTab >= 0)
            GetTabLabel(m_iActiveTab, strText);
    } else {
        strText = pBar->GetTitle();
    }
    int nWidth = 0;
    {
        CClientDC dc(this);
        CFont* pOldFont = dc.SelectObject(&GetVerticalFont());
        // GDI measures text as if it were horizontal even with a turned font, so cx is the length
        // along the text and becomes the button's height.
        nWidth = dc.GetTextExtent(strText).cx;
        dc.SelectObject(pOldFont);
    }
    CRect rectClient;
    GetClientRect(rectClient);
    const int d = ::DpiScaleValue(10);
    CRect rect(rectClient.left, m_arPopupButtons[0]->m_rect.bottom + d, rectClient.right, 0);
    // A label 80 long with d = 10 gives a button 100 high. If that would run into the splitter, it
    // ends d / 2 above it, and with no room left at all it becomes empty and is not shown.
    rect.bottom = rect.top + nWidth + 2 * d;
    if (!m_rectSplitter.IsRectEmpty()) {
        rect.bottom = std::min(static_cast<int>(rect.bottom), static_cast<int>(m_rectSplitter.top) - d / 2);
        if (rect.top >= rect.bottom)
            rect.SetRectEmpty();
    }
    m_arPopupButtons[1]->m_rect = rect;
    m_arPopupButtons[1]->m_strText = strText;
}

int CZaraOutlookWnd::GetEffectiveExpandedWidth()
{
    // A remembered width counts only if OnSize would take it as expanded. With a strip of 25, a
    // remembered 30 would collapse the bar again at once, so the default is used.
    return m_nExpandedWidth > GetCollapsedWidth() + 10 ? m_nExpandedWidth : ::DpiScaleValue(kDefaultExpandedWidth);
}

BOOL CZaraOutlookWnd::RemoveTab(int iTab, BOOL bRecalcLayout)
{
    CWnd* pPage = iTab >= 0 && iTab < GetTabsNum() ? GetTabWnd(iTab) : nullptr;
    // The popup goes first, so that the page is back with its old parent when the base class
    // removes the tab.
    if (pPage != nullptr)
        ClosePagePopupShowing(pPage);
    return CZaraBaseTabWnd::RemoveTab(iTab, bRecalcLayout);
}

void CZaraOutlookWnd::RemoveAllTabs()
{
    ClosePagePopupShowing(nullptr);
    CZaraBaseTabWnd::RemoveAllTabs();
}

// Closes the popup if it shows the given page, or whatever page it shows if pPage is null. The
// remembered popup page is dropped even when no popup is open, so that it cannot point to a page
// that has been removed.
void CZaraOutlookWnd::ClosePagePopupShowing(const CWnd* pPage)
{
    if (pPage == nullptr || m_pPopupPage == pPage)
        m_pPopupPage = nullptr;
    if (!m_bPopupOpen || m_hwndPopup == nullptr || !::IsWindow(m_hwndPopup))
        return;
    // The window this outlook window made for its popup.
    auto* pPopup = static_cast<CZaraOutlookPopupWnd*>(CWnd::FromHandlePermanent(m_hwndPopup));
    // Destroyed directly: ClosePopup would only post the close and does nothing while a menu is
    // open, but the callers need the page back on return.
    if (pPopup != nullptr && (pPage == nullptr || pPopup->GetPage() == pPage))
        pPopup->DestroyWindow();
}

BOOL CZaraOutlookWnd::OpenPagePopup()
{
    if (m_pPopupPage == nullptr || m_pPopupPage->GetSafeHwnd() == nullptr || m_bPopupOpen)
        return FALSE;
    CRect rect;
    GetWindowRect(rect);
    CZaraOutlookBar* pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, GetParent());
    // The popup opens on the side where the bar would expand. At an expanded width of 200, a strip
    // from 0 to 25 gets a popup from 25 to 225; a right-aligned strip from 975 to 1000 gets one
    // from 775 to 975.
    CZaraSlider* pSlider = pBar != nullptr ? pBar->GetDefaultSlider() : nullptr;
    if (pSlider != nullptr && (pSlider->GetCurrentAlignment() & CBRS_ALIGN_RIGHT) != 0)
        rect.OffsetRect(-GetEffectiveExpandedWidth(), 0);
    else
        rect.OffsetRect(rect.Width(), 0);
    rect.right = rect.left + GetEffectiveExpandedWidth();
    // A popup whose window fails to come deletes itself: CreateEx runs
    // PostNcDestroy too when the failure comes before the first message.
    CZaraOutlookPopupWnd* pPopup = new CZaraOutlookPopupWnd(m_pPopupPage);
    m_bPopupOpen = pPopup->Create(rect);
    m_hwndPopup = m_bPopupOpen ? pPopup->GetSafeHwnd() : nullptr;
    return m_bPopupOpen;
}

// Moves the bar's slider until the bar is as wide as the wanted state needs. Returns FALSE,
// changing nothing, if the bar is in that state already, has no slider, or is aligned neither left
// nor right. The argument is compared with a flag, so it must be exactly TRUE or FALSE.
BOOL CZaraOutlookWnd::SetExpanded(BOOL bExpand)
{
    if (bExpand != m_bIsCollapsed)
        return FALSE;
    CZaraOutlookBar* pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, GetParent());
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    CZaraSlider* pSlider = pBar->GetDefaultSlider();
    if (pSlider == nullptr)
        return FALSE;
    const CRect rectContainer = pSlider->GetRootContainerRect();
    const int nWidth = bExpand ? GetEffectiveExpandedWidth() : GetCollapsedWidth();
    int nOffset = 0;
    // The sign depends on the side. Collapsing a left-aligned container from 0 to 200 down to 25
    // moves the slider by 25 + 0 - 200 = -175; for a right-aligned one from 800 to 1000 it is 200
    // - 25 = 175.
    const DWORD dwAlign = pSlider->GetCurrentAlignment();
    if ((dwAlign & CBRS_ALIGN_LEFT) != 0)
        nOffset = nWidth + rectContainer.left - rectContainer.right;
    else if ((dwAlign & CBRS_ALIGN_RIGHT) != 0)
        nOffset = rectContainer.right - rectContainer.left - nWidth;
    else
        return FALSE;
    pSlider->Move(CPoint(nOffset, 0), TRUE);
    // OnSize also works this out from the width; setting it here makes the state right even if the
    // move brought no size message.
    m_bIsCollapsed = !bExpand;
    if (m_arPopupButtons.GetSize() >= 2)
        m_arPopupButtons[0]->m_nGlyph = m_bIsCollapsed ? MenuGlyphSet::IdArrowRightLarge : MenuGlyphSet::IdArrowLeftLarge;
    if (bExpand) {
        if (CWnd* pActive = GetActiveWnd()) {
            // The collapsed layout hid the page, so it gets its rectangle first and is shown after
            // that.
            RecalcLayout();
            pActive->ShowWindow(SW_SHOW);
            pActive->BringWindowToTop();
        }
    }
    return TRUE;
}

// Gathers the page buttons into two blocks, above and below the open page, in screen coordinates.
// A button that starts where the upper block ends extends it; the first one after a gap opens the
// lower block. Buttons at 1 to 31, 31 to 61 and 272 to 302 give the blocks 1 to 61 and 272 to 302.
void CZaraOutlookWnd::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    if (m_iTabsNum == 0)
        return;
    rectTabAreaTop = m_arTabs[0]->m_rect;
    for (int i = 1; i < m_iTabsNum; ++i) {
        const CRect& rectTab = m_arTabs[i]->m_rect;
        if (rectTabAreaTop.bottom == rectTab.top)
            rectTabAreaTop.bottom += rectTab.Height();
        else if (rectTabAreaBottom.IsRectEmpty())
            rectTabAreaBottom = rectTab;
        else
            rectTabAreaBottom.bottom += rectTab.Height();
    }
    ClientToScreen(rectTabAreaTop);
    ClientToScreen(rectTabAreaBottom);
}

BOOL CZaraOutlookWnd::IsPtInTabArea(CPoint point) const
{
    CRect rectTop, rectBottom;
    GetTabArea(rectTop, rectBottom);
    ScreenToClient(rectTop);
    ScreenToClient(rectBottom);
    return rectTop.PtInRect(point) || rectBottom.PtInRect(point);
}

CWnd* CZaraOutlookWnd::FindTargetWnd(const CPoint& pt)
{
    // A point on a page button has no target window; everywhere else it is the parent.
    for (int i = 0; i < m_iTabsNum; ++i) {
        if (m_arTabs[i]->m_bVisible && m_arTabs[i]->m_rect.PtInRect(pt))
            return nullptr;
    }
    return GetParent();
}

DROPEFFECT CZaraOutlookWnd::OnDragOverTab(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // The button is built from the dragged data just to learn its class, and is deleted straight
    // away.
    CZaraToolbarButton* pButton = CZaraToolbarButton::CreateFromOleData(pDataObject);
    const BOOL bOutlookButton = pButton != nullptr && pButton->IsKindOf(RUNTIME_CLASS(CZaraOutlookButton));
    delete pButton;
    if (!bOutlookButton)
        return DROPEFFECT_NONE;
    const int iTab = GetTabFromPoint(point);
    if (iTab < 0)
        return DROPEFFECT_NONE;
    // Hovering over a page button opens that page, so the user can go on and drop the button
    // inside it.
    SetActiveTab(iTab);
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// ---------------------------------------------------------------------------
// Pages

BOOL CZaraOutlookWnd::SetActiveTab(int iTab)
{
    if (iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    if (iTab == m_iActiveTab)
        return TRUE;
    const BOOL bFirst = m_iActiveTab == -1;
    // The "changing" notice and the bar's question reach the application,
    // which may close the bar: the window is then gone and nothing changed.
    CZaraAliveCheck alive(this);
    if (FireChangingActiveTab(iTab) || alive.IsGone())
        return FALSE;
    CZaraOutlookBar* pOutlookBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, GetParent());
    // Only a click on a page button slides the pages.
    BOOL bAnimate = m_iHighlighted == m_iPressed && m_iHighlighted != -1 && s_bAnimatePageSwitch && !IsMode2003();
    // The bar is asked only if a slide is otherwise possible, since its answer may come from the
    // application.
    if (bAnimate && pOutlookBar != nullptr) {
        bAnimate = pOutlookBar->CanAnimatePageSwitch(iTab);
        if (alive.IsGone())
            return FALSE;
    }
    bAnimate = bAnimate && !g_globalData.m_bRemoteSession;
    const int iPrevTab = m_iActiveTab;
    CWnd* pPrevWnd = GetActiveWnd();
    // GetActiveWnd follows this index, so the old page is fetched before the line and the new one
    // after it.
    m_iActiveTab = iTab;
    CWnd* pNewWnd = GetActiveWnd();
    if (pNewWnd == nullptr)
        return FALSE;
    const BOOL bSlide =
        bAnimate && pPrevWnd != nullptr && pPrevWnd->GetSafeHwnd() != nullptr && pNewWnd->GetSafeHwnd() != nullptr;
    if (bSlide) {
        // The handler told of the slide's end may close the bar or remove
        // the new page; either way the page asked for is not shown.
        CZaraAliveCheck page(pNewWnd);
        // A slide does its own layout and shows the page itself, so the showing step below is left
        // out for it.
        if (!AnimatePageSwitch(pPrevWnd, pNewWnd, iPrevTab, iTab) || page.IsGone())
            return FALSE;
    } else {
        if (pPrevWnd != nullptr && pPrevWnd->GetSafeHwnd() != nullptr)
            pPrevWnd->ShowWindow(SW_HIDE);
        RecalcLayout();
    }
    // A collapsed bar shows its page only in the popup.
    if (!bSlide && pNewWnd->GetSafeHwnd() != nullptr && !m_bIsCollapsed) {
        pNewWnd->ShowWindow(SW_SHOW);
        pNewWnd->BringWindowToTop();
        // A resize that the page sees even when its size did not change.
        const BOOL bSuspended = CZaraDockManager::s_bLayoutSuspended;
        // The earlier value is saved and put back, not simply cleared, because a caller may have
        // suspended layouts already. A page 180 wide goes to 181 and back, which gives it two real
        // size changes.
        CZaraDockManager::s_bLayoutSuspended = TRUE;
        const UINT uFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
        pNewWnd->SetWindowPos(nullptr, 0, 0, m_rectWndArea.Width() + 1, m_rectWndArea.Height(), uFlags);
        pNewWnd->SetWindowPos(nullptr, 0, 0, m_rectWndArea.Width(), m_rectWndArea.Height(), uFlags);
        CZaraDockManager::s_bLayoutSuspended = bSuspended;
    }
    if (CZaraOutlookBar* pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, GetParent()); pBar != nullptr &&
                                                                             pBar->IsCaptionFollowsTab()) {
        pBar->SetWindowText(m_arTabs[iTab]->m_strText);
        // When the bar floats, its parent window draws the caption, so that is the window whose
        // frame must be repainted.
        CWnd* pRedraw = pBar->IsFloating() ? pBar->GetParent() : pBar;
        if (pRedraw != nullptr)
            pRedraw->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The first page to become active does not take the focus, so filling a bar does not pull the
    // user away from what they are doing.
    if (bFirst || pNewWnd->GetSafeHwnd() == nullptr)
        return TRUE;
    // For a view the frame has to be told as well, or it would go on treating the former view as
    // active; SetActiveView also moves the focus.
    if (CView* pView = DYNAMIC_DOWNCAST(CView, pNewWnd)) {
        if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParentFrameWindow(pView)))
            pFrame->SetActiveView(pView, TRUE);
    } else {
        pNewWnd->SetFocus();
    }
    return TRUE;
}

CZaraOutlookWnd::AnimationPauseFn CZaraOutlookWnd::s_pfnAnimationPause = &SleepBetweenSteps;
// Off by default: pages then switch at once, even on a click.
BOOL CZaraOutlookWnd::s_bAnimatePageSwitch = FALSE;

// Slides the old page and the buttons between the two pages out of the way, then lays out and
// shows the new page. Returns FALSE only when this window is gone. If just the new page is gone it
// returns TRUE, and SetActiveTab finds that out with its own check.
BOOL CZaraOutlookWnd::AnimatePageSwitch(CWnd* pOldWnd, CWnd* pNewWnd, int iOldTab, int iNewTab)
{
    // The new page above the old one: the buttons between them (those of
    // the pages after the new one up to the old one) go down with the old
    // page. Below it: those after the old page up to the new one go up.
    const BOOL bDown = iNewTab < iOldTab;
    // From page 3 to page 1, buttons 2 and 3 move down; from page 1 to page 3, the same two move
    // up.
    const int iFirst = (bDown ? iNewTab : iOldTab) + 1;
    const int iLast = bDown ? iOldTab : iNewTab;
    const int dy = bDown ? kAnimationStep : -kAnimationStep;
    CRect rectOld;
    pOldWnd->GetWindowRect(rectOld);
    ScreenToClient(rectOld);
    // Only whole steps are taken: a page 250 high slides 8 times by 30, which makes 240, and the
    // layout afterwards covers the rest.
    const int nSteps = std::abs(rectOld.Height() / kAnimationStep);

    const BOOL bScroll = m_bScrollButtons;
    const BOOL bUpEnabled = m_btnUp.GetSafeHwnd() != nullptr && m_btnUp.IsWindowEnabled();
    const BOOL bDownEnabled = m_btnDown.GetSafeHwnd() != nullptr && m_btnDown.IsWindowEnabled();
    if (bScroll) {
        m_btnUp.ShowWindow(SW_HIDE);
        m_btnDown.ShowWindow(SW_HIDE);
    }
    const BOOL bClipChildren = (GetStyle() & WS_CLIPCHILDREN) != 0;
    // With this style on, drawing through the window's device context would be cut off wherever
    // the old page lies, so it is lifted for the slide and then restored.
    ModifyStyle(WS_CLIPCHILDREN, 0);
    const BOOL bSuspended = CZaraDockManager::s_bLayoutSuspended;
    CZaraDockManager::s_bLayoutSuspended = TRUE;
    CZaraOutlookBar* pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, GetParent());
    {
        CClientDC dc(this);
        CFont* pFont = pBar != nullptr && pBar->GetButtonsFont() != nullptr ? pBar->GetButtonsFont()
                                                                             : &g_globalData.m_fontRegular;
        CFont* pOldFont = dc.SelectObject(pFont);
        dc.SetBkMode(TRANSPARENT);
        // The edge of the moving block that leaves a strip behind it.
        int yEdge = bDown ? rectOld.top : rectOld.bottom;
        // The edge starts at the page and is carried out to the farthest moving button, so page
        // and buttons are cleared behind as one block.
        for (int i = iFirst; i <= iLast && i < m_iTabsNum; ++i) {
            const CRect& rectTab = m_arTabs[i]->m_rect;
            if (!m_arTabs[i]->m_bVisible || rectTab.IsRectEmpty())
                continue;
            yEdge = bDown ? std::min<int>(yEdge, rectTab.top) : std::max<int>(yEdge, rectTab.bottom);
        }
        for (int nStep = 0; nStep < nSteps; ++nStep) {
            rectOld.OffsetRect(0, dy);
            pOldWnd->SetWindowPos(nullptr, rectOld.left, rectOld.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Shifting the stored rectangles makes DrawPageButton follow the slide. They are wrong
            // for a layout at rest, but RecalcLayout works them all out again afterwards.
            for (int i = iFirst; i <= iLast && i < m_iTabsNum; ++i) {
                if (m_arTabs[i]->m_bVisible && !m_arTabs[i]->m_rect.IsRectEmpty())
                    m_arTabs[i]->m_rect.OffsetRect(0, dy);
            }
            // Covers what the last step uncovered: moving down with the edge at 60 fills 60 to 90,
            // moving up with the edge at 300 fills 270 to 300.
            const CRect rectStrip(rectOld.left, std::min(yEdge, yEdge + dy), rectOld.right,
                                  std::max(yEdge, yEdge + dy));
            dc.FillRect(rectStrip, &g_globalData.m_brBarFace);
            yEdge += dy;
            for (int i = iFirst; i <= iLast && i < m_iTabsNum; ++i)
                DrawPageButton(&dc, i, FALSE);
            s_pfnAnimationPause(kAnimationPause);
        }
        dc.SelectObject(pOldFont);
    }
    if (bClipChildren)
        ModifyStyle(0, WS_CLIPCHILDREN);
    CZaraDockManager::s_bLayoutSuspended = bSuspended;

    pOldWnd->ShowWindow(SW_HIDE);
    // Runs once the old page is hidden and layouts are allowed again; it sets the buttons and the
    // page area for the new active page.
    RecalcLayout();
    if (bScroll)
        EnableScrollButtons(TRUE, bUpEnabled, bDownEnabled);
    if (pBar != nullptr) {
        // The application's handler may close the bar, or remove and delete
        // the new page.
        CZaraAliveCheck alive(this);
        CZaraAliveCheck page(pNewWnd);
        pBar->OnAfterAnimation(iNewTab);
        if (alive.IsGone())
            return FALSE;
        if (page.IsGone())
            return TRUE;
    }
    // Shown without drawing, so that the single redraw below paints the page and its children in
    // one go.
    pNewWnd->SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOZORDER | SWP_NOACTIVATE);
    pNewWnd->BringWindowToTop();
    pNewWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

void CZaraOutlookWnd::RestoreActiveTab()
{
    // SetActiveTab returns at once for a page that is already active. Dropping the index to -1
    // lets a switch to the restored page run in full and count as the first one.
    if (m_iActiveTab >= 0 && m_iActiveTab == m_nRestoredActiveTabID) {
        CWnd* pWnd = GetActiveWnd();
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->ShowWindow(SW_HIDE);
        m_iActiveTab = -1;
    }
    CZaraBaseTabWnd::RestoreActiveTab();
}

// ---------------------------------------------------------------------------
// Scroll buttons, commands and tooltips

void CZaraOutlookWnd::EnableScrollButtons(BOOL bEnable, BOOL bIsUpEnabled, BOOL bIsDownEnabled)
{
    // The page-toolbar layout has no room for them.
    if (IsMode2003())
        bEnable = FALSE;
    const BOOL bWasEnabled = m_bScrollButtons;
    m_bScrollButtons = bEnable;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const struct {
        CZaraOutlookSrcrollButton& btn;
        BOOL bEnabled;
        int nGlyph;
    } buttons[] = {{m_btnUp, bIsUpEnabled, MenuGlyphSet::IdArrowUpLarge},
                   {m_btnDown, bIsDownEnabled, MenuGlyphSet::IdArrowDownLarge}};
    for (const auto& b : buttons) {
        if (b.btn.GetSafeHwnd() == nullptr)
            continue;
        if (bEnable) {
            b.btn.ShowWindow(SW_SHOWNOACTIVATE);
            b.btn.EnableWindow(b.bEnabled);
            b.btn.SetStdImage(b.nGlyph, pLook->GetOutlookScrollButtonState(&b.btn, !b.bEnabled));
        } else {
            b.btn.ShowWindow(SW_HIDE);
        }
        b.btn.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    // RecalcLayout makes room for these buttons only while they are on, so a new layout is needed
    // just when that changes. AnimatePageSwitch relies on this: it shows them again without a
    // second layout.
    if (bWasEnabled != bEnable)
        RecalcLayout();
}

BOOL CZaraOutlookWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CZaraOutlookBar* pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, GetParent());
    const HWND hwndFrom = reinterpret_cast<HWND>(lParam);
    // Only the two scroll buttons are handled here, and only with an outlook bar as parent to do
    // the scrolling; other commands go to the base class.
    if (pBar == nullptr || hwndFrom == nullptr ||
        (hwndFrom != m_btnUp.GetSafeHwnd() && hwndFrom != m_btnDown.GetSafeHwnd()))
        return CZaraBaseTabWnd::OnCommand(wParam, lParam);
    // The application's scroll handler may close the bar.
    CZaraAliveCheck alive(this);
    pBar->OnScroll(hwndFrom == m_btnDown.GetSafeHwnd());
    if (alive.IsGone())
        return TRUE;
    // Scrolling to the end may have disabled the button that was clicked. A disabled window gets
    // no keys, so the focus moves to this one.
    if (!::IsWindowEnabled(hwndFrom))
        SetFocus();
    return TRUE;
}

LRESULT CZaraOutlookWnd::OnUpdateToolTips(WPARAM wParam, LPARAM /*lParam*/)
{
    // The message carries a set of type bits: 6 contains the 4 of this window, 3 does not.
    if ((wParam & kOutlookTooltipType) == 0)
        return 0;
    TooltipFactory::Destroy(m_pToolTip);
    TooltipFactory::Create(m_pToolTip, this, kOutlookTooltipType);
    if (m_pToolTipClose != nullptr) {
        TooltipFactory::Destroy(m_pToolTipClose);
        TooltipFactory::Create(m_pToolTipClose, this, kOutlookTooltipType);
    }
    for (int i = 0; i < m_iTabsNum; ++i)
        AddTabTools(m_arTabs[i]);
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->AddTool(this, L"Minimize", NoRect(), kCollapseToolId);
    // The new tooltip starts with no place for the toggle's tool; the layout sets the rectangles
    // of the pages' tools and, where it is shown, of the toggle's.
    RecalcLayout();
    return 0;
}

BOOL CZaraOutlookWnd::PreTranslateMessage(MSG* pMsg)
{
    zara_frames::RelayToToolTip(m_pToolTip, pMsg, TRUE);
    return CZaraBaseTabWnd::PreTranslateMessage(pMsg);
}

BOOL CZaraOutlookWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (!m_rectSplitter.IsRectEmpty() && m_rectSplitter.PtInRect(pt)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
    }
    // Page buttons get the hand cursor; any other place outside the splitter is left to the base
    // class.
    if (GetTabFromPoint(pt) < 0)
        return CZaraBaseTabWnd::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(g_globalData.GetHandCursor());
    return TRUE;
}

// ---------------------------------------------------------------------------
// Painting

BOOL CZaraOutlookWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // DoPaint fills the background itself and OnPaint goes through a memory device context, so
    // erasing first would only flicker.
    return TRUE;
}

void CZaraOutlookWnd::OnPaint()
{
    CPaintDC dcPaint(this);
    CZaraMemDC memDC(dcPaint, this);
    DoPaint(&memDC.GetDC());
}

LRESULT CZaraOutlookWnd::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) != 0) {
        // Makes DoPaint leave out the background while a page is active; cleared again so that
        // normal painting keeps it.
        m_bIsPrinting = TRUE;
        DoPaint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        m_bIsPrinting = FALSE;
    }
    return 0;
}

void CZaraOutlookWnd::DoPaint(CDC* pDC)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraOutlookBar* pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, GetParent());
    if (!(m_bIsPrinting && m_iActiveTab >= 0)) {
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
            // Out to the left edge of the desktop, so that a gradient lines
            // up with the bar's neighbours.
            CRect rectFill = rectClient;
            CRect rectScreen(::GetSystemMetrics(SM_XVIRTUALSCREEN), 0, 0, 0);
            ScreenToClient(rectScreen);
            // For a window whose left edge is 300 to the right of the desktop's, that edge lies at
            // -300 in client coordinates, and the fill starts there.
            rectFill.left = std::min<int>(rectFill.left, rectScreen.left);
            pLook->OnFillBarBackground(pDC, pBar, rectFill, rectClient, FALSE);
        } else {
            pDC->FillRect(rectClient, &g_globalData.m_brBarFace);
        }
    }
    const int w = m_nBorderSize;
    if (w > 0) {
        CBrush* pOldBrush = pDC->SelectObject(&g_globalData.m_brBarFace);
        pDC->PatBlt(rectClient.left, rectClient.top, w, rectClient.Height(), PATCOPY);
        pDC->PatBlt(rectClient.left, rectClient.top, rectClient.Width(), w, PATCOPY);
        pDC->PatBlt(rectClient.right - w - 1, rectClient.top, w + 1, rectClient.Height(), PATCOPY);
        pDC->PatBlt(rectClient.left, rectClient.bottom - w, rectClient.Width(), w, PATCOPY);
        pDC->SelectObject(pOldBrush);
        rectClient.DeflateRect(w, w);
    }
    if (m_rectSplitter.IsRectEmpty() && m_bDrawBottomLine) {
        CPen pen(PS_SOLID, 1, g_globalData.m_clrBarShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(m_rectWndArea.left - 1, m_rectWndArea.bottom);
        pDC->LineTo(m_rectWndArea.right + 1, m_rectWndArea.bottom);
        pDC->SelectObject(pOldPen);
    }
    CFont* pFont = pBar != nullptr && pBar->GetButtonsFont() != nullptr ? pBar->GetButtonsFont()
                                                                         : &g_globalData.m_fontRegular;
    CFont* pOldFont = pDC->SelectObject(pFont);
    pDC->SetBkMode(TRANSPARENT);
    if (ShowsPageButtons()) {
        for (int i = 0; i < m_iTabsNum; ++i)
            DrawPageButton(pDC, i, TRUE);
    }
    CRect rectFrame = rectClient;
    if (!m_rectCaption.IsRectEmpty() && !m_bIsCollapsed) {
        DrawCaption(pDC);
        rectFrame.top = m_rectCaption.bottom;
    }
    if (m_bDrawFrame)
        pLook->OnDrawOutlookBarFrame(pDC, rectFrame);
    if (!m_rectSplitter.IsRectEmpty())
        pLook->OnDrawOutlookBarSplitter(pDC, m_rectSplitter);
    if (m_bScrollButtons && !IsMode2003() && m_iActiveTab == m_iTabsNum - 1)
        pDC->FillRect(CRect(rectClient.left, rectClient.bottom - m_nTabsHeight, rectClient.right, rectClient.bottom),
                      &g_globalData.m_brBarFace);
    // Drawn last, so that the toggle lies on top of the caption; buttons with an empty rectangle
    // draw nothing.
    for (INT_PTR i = 0; i < m_arPopupButtons.GetSize(); i++)
        m_arPopupButtons[i]->Draw(pDC);
    pDC->SelectObject(pOldFont);
}

void CZaraOutlookWnd::DrawCaption(CDC* pDC)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (pLook->IsOutlookBarLargeMargin(this)) {
        CRect rectMargin(m_rectCaption.left, m_rectCaption.top - 5, m_rectCaption.right + 1, m_rectCaption.top);
        pDC->FillRect(rectMargin, &g_globalData.m_brBarFace);
    }
    COLORREF clrText = g_globalData.m_clrBarText;
    pLook->OnFillOutlookBarCaption(pDC, m_rectCaption, clrText);
    CString strText;
    const CZaraOutlookBar* pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, GetParent());
    // The same choice as in UpdateCollapsedCaption, so the caption reads alike expanded and
    // collapsed.
    if (pBar != nullptr && !pBar->IsCaptionShowsActivePage())
        strText = pBar->GetTitle();
    else if (m_iActiveTab >= 0)
        strText = m_arTabs[m_iActiveTab]->m_strText;
    CRect rectText = m_rectCaption;
    rectText.DeflateRect(::DpiScaleValue(4), 0);
    CFont* pOldFont =
        pDC->SelectObject(pLook->IsBarCaptionSystemHeight() ? &g_globalData.m_fontBold : &g_globalData.m_fontRegular);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}

void CZaraOutlookWnd::DrawPageButton(CDC* pDC, int iTab, BOOL bAllowPressed)
{
    const CZaraTabInfo* pTab = m_arTabs[iTab];
    CRect rect = pTab->m_rect;
    if (rect.IsRectEmpty())
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bHighlighted = iTab == m_iHighlighted;
    const BOOL bMode = IsMode2003();
    if (IsCompactMode())
        return;
    // In the toolbar mode the buttons are apart from the page, so the active one is drawn pressed
    // to mark it. A slide passes FALSE for bAllowPressed, so the button just clicked does not move
    // along looking pressed.
    const BOOL bPressed = (bAllowPressed && iTab == m_iPressed) || (bMode && iTab == m_iActiveTab);
    COLORREF clrText = g_globalData.m_clrBarText;
    pLook->OnFillOutlookPageButton(pDC, rect, bHighlighted, bPressed, clrText);
    pLook->OnDrawOutlookPageButtonBorder(pDC, rect, bHighlighted, bPressed);

    const int nMargin = ::DpiScaleValue(4);
    CSize sizeImage = m_sizeImage;
    const BOOL bHasImage = pTab->m_iImage >= 0 || pTab->m_hIcon != nullptr;
    if (!bHasImage)
        sizeImage.cx = 0;
    // On a button too narrow for it the image is left out, but the text keeps its indent.
    if (bHasImage && rect.Width() >= nMargin + sizeImage.cx) {
        const CPoint pt(rect.left + nMargin, rect.top + (rect.Height() - sizeImage.cy) / 2);
        if (pTab->m_hIcon != nullptr)
            pDC->DrawState(pt, sizeImage, pTab->m_hIcon, DSS_NORMAL, static_cast<CBrush*>(nullptr));
        else if (CImageList* pImages = GetImageList())
            ImageList_Draw(pImages->GetSafeHandle(), pTab->m_iImage, pDC->GetSafeHdc(), pt.x, pt.y, ILD_TRANSPARENT);
    }
    CRect rectText = pTab->m_rect;
    if (!bMode)
        rectText.right -= 2 * nMargin + (pTab->m_bDetachable ? 3 : 0);
    // With a margin of 4 and an image 16 wide the text starts 24 from the left; without an image
    // it starts at 8.
    rectText.left += sizeImage.cx + 2 * nMargin;
    UINT uFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    // TA_LEFT is 0 and adds no flag; a value other than 0 and TA_RIGHT centres the text. In the
    // toolbar mode the text stays on the left whatever the setting.
    if (!bMode && m_nTextAlign == TA_RIGHT)
        uFormat |= DT_RIGHT;
    else if (!bMode && m_nTextAlign != 0)
        uFormat |= DT_CENTER;
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(pTab->m_strText, rectText, uFormat);
    pDC->SetTextColor(clrOld);
    if (!bMode && pTab->m_bDetachable) {
        CRect rectGripper(rectText.right, pTab->m_rect.top, pTab->m_rect.right, pTab->m_rect.bottom);
        // The text gave up 2 * 4 + 3 = 11 on the right at a margin of 4; taking 4 off each side
        // leaves a gripper 3 wide.
        rectGripper.DeflateRect(nMargin, 2);
        // The visual manager's call wants a bar, and no real one belongs to a page button, so a
        // temporary one without a window is passed.
        CZaraBaseControlBar barTemp;
        pLook->OnDrawBarGripper(pDC, rectGripper, TRUE, &barTemp);
    }
}
