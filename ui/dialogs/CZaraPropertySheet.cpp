/*
 * Runs a property sheet whose pages are reached by tabs, a side control or wizard buttons, and
 * keeps pages, buttons and navigation in step with the window's size. OnInitDialog creates the
 * navigation control, makes room for a header or caption strip and records the client size. Later
 * size changes arrive in OnSize and go to AdjustControlsLayout, which works with the difference
 * from the size recorded last, while wizard pages are sized from the rectangle of the first
 * activated page. m_bReady holds the layout back until initialisation has ended. Frame, caption
 * and mouse handling is shared with m_Impl. Page activations can run application code that deletes
 * the sheet, so an alive check guards the steps after them.
 */
#include "CZaraPropertySheet.h"

#include "CZaraAliveCheck.h"
#include "ZaraSheetOutlookTable.h"

#include <afxext.h>

#include <algorithm>

#include "CZaraButton.h"
#include "CZaraControlsLayout.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "CZaraPopupMenu.h"
#include "CZaraVisualManager.h"
#include "ZaraWindowShadow.h"

namespace {

// The sheet's standard buttons, in the order they are laid out.
const UINT s_layoutButtons[] = {IDOK, ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL, ID_APPLY_NOW, IDHELP};
// The standard buttons that are drawn by the library.
const UINT s_refreshButtons[] = {ID_APPLY_NOW, ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, IDCANCEL, IDHELP};
// OnPageActivated looks the control up by this id and hides it once it has placed a page for a
// header or strip.
const UINT ID_WIZARD_SEPARATOR = 0x3026;

// Used for a Help or Apply button that the sheet leaves out of its layout. Without the ampersand
// its text defines no access key, so "&Help" becomes "Help" and Alt+H no longer belongs to it.
void RemoveMnemonics(CWnd* pButton)
{
    CString strText;
    pButton->GetWindowText(strText);
    strText.Remove(L'&');
    pButton->SetWindowText(strText);
}

// The list box calls this through a function pointer. The sheet is found as the list's parent, and
// a list with another kind of parent is left alone.
void DrawSheetPageListBackground(CDC* pDC, CZaraListBox* pList)
{
    if (CZaraPropertySheet* pSheet = DYNAMIC_DOWNCAST(CZaraPropertySheet, pList->GetParent()))
        pSheet->DrawPageListBackground(pDC, pList);
}

// The constructor of the one static object installs the hook during static initialisation, so no
// sheet has to register it.
struct PageListRegistration {
    PageListRegistration() { CZaraListBox::s_pfnDrawPageListBackground = &DrawSheetPageListBackground; }
} s_pageListRegistration;

}  // namespace

IMPLEMENT_DYNAMIC(CZaraPropertySheet, CPropertySheet)

BOOL CZaraPropertySheet::m_bPlainTree = FALSE;

// A null caption is turned into an empty string before it reaches the base class.
CZaraPropertySheet::CZaraPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption != nullptr ? pszCaption : L"", pParentWnd, iSelectPage), m_Impl(*this)
{
    m_bNoShadow = FALSE;
    m_bAlternativeTabStyle = FALSE;
    m_nLook = PropSheetLook_Tabs;
    // Counts only in the looks with a control at the side; GetNavigationWidth gives 0 for the
    // others.
    m_nNavigationWidth = 100;
    m_nHeaderHeight = 0;
    m_bHeaderFromListItem = FALSE;
    m_nCaptionStripHeight = 0;
    m_bHeaderInCaption = FALSE;
    m_bWasMaximized = FALSE;
    m_bSeparator = FALSE;
    m_bGlass = FALSE;
    m_bGlassAllowed = TRUE;
    m_bGlyphBackButton = TRUE;
    m_bReady = FALSE;
    m_sizeLastClient = CSize(0, 0);
    m_sizeInitialClient = CSize(0, 0);
    m_rectPageBase.SetRectEmpty();
    m_bNavigationGuard = FALSE;
    m_bCreateFailed = FALSE;
    m_pOutlookBar = nullptr;
    // -1 stands for no button here, as 0 is a valid index.
    m_nCurrOutlookButton = -1;
    m_bBackstage = FALSE;
    m_nPendingPage = -1;
    m_bAlphaIcons = FALSE;
    m_bTreeSelection = FALSE;
    m_transition = zara::PageTransitionSettings{0, 300, 0, {}, FALSE};
    m_pTransition = nullptr;
}

// The sheet owns the transition object and the tree categories. Each category leaves the list
// before it is deleted, so the list never holds a dead pointer. The outlook bar is not released
// here but in OnDestroy, together with the window.
CZaraPropertySheet::~CZaraPropertySheet()
{
    delete m_pTransition;
    while (!m_lstTreeCategories.IsEmpty())
        delete m_lstTreeCategories.RemoveHead();
}

// The tree's notifications are mapped in their Unicode and ANSI forms, because a common control
// picks the form by the answer its parent gives to WM_NOTIFYFORMAT.
BEGIN_MESSAGE_MAP(CZaraPropertySheet, CPropertySheet)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_CTLCOLOR()
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ENABLE()
    ON_WM_NCHITTEST()
    ON_WM_GETMINMAXINFO()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCCALCSIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_SYSCOMMAND()
    ON_WM_STYLECHANGED()
    ON_MESSAGE(WM_SETTEXT, &CZaraPropertySheet::OnSetText)
    ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, &CZaraPropertySheet::OnDwmCompositionChanged)
    ON_WM_NCPAINT()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_DPICHANGED, &CZaraPropertySheet::OnDpiChanged)
    ON_MESSAGE(WM_THEMECHANGED, &CZaraPropertySheet::OnThemeChanged)
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraPropertySheet::OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROBACKSTAGEMMODE, &CZaraPropertySheet::OnSetBackstageMode)
    ON_MESSAGE(WM_REFRESH_BUTTONS, &CZaraPropertySheet::OnRefreshButtons)
    ON_MESSAGE(WM_RESIZE_WIZARD_PAGE, &CZaraPropertySheet::OnResizeWizardPage)
    ON_MESSAGE(WM_NAVIGATION_FOLLOW, &CZaraPropertySheet::OnNavigationFollow)
    ON_NOTIFY_EX_RANGE(TVN_SELCHANGEDW, IdTree, IdTree, &CZaraPropertySheet::OnTreeNotify)
    ON_NOTIFY_EX_RANGE(TVN_SELCHANGEDA, IdTree, IdTree, &CZaraPropertySheet::OnTreeNotify)
    ON_NOTIFY_EX_RANGE(TVN_GETDISPINFOW, IdTree, IdTree, &CZaraPropertySheet::OnTreeNotify)
    ON_NOTIFY_EX_RANGE(TVN_GETDISPINFOA, IdTree, IdTree, &CZaraPropertySheet::OnTreeNotify)
END_MESSAGE_MAP()

// ---- set-up

void CZaraPropertySheet::SetLook(int nLook, int nNavigationWidth, BOOL bGlassAllowed, BOOL bGlyphBackButton)
{
    m_nLook = nLook;
    m_nNavigationWidth = nNavigationWidth;
    m_bGlassAllowed = bGlassAllowed;
    m_bGlyphBackButton = bGlyphBackButton;
    // The wizard flag is read when the sheet's window is created, so the look has to be chosen
    // before Create or DoModal.
    if (nLook == PropSheetLook_Wizard || nLook == PropSheetLook_AeroWizard)
        m_psh.dwFlags |= PSH_WIZARD;
    if (nLook != PropSheetLook_Tabs)
        EnableStackedTabs(FALSE);
    if (nLook != PropSheetLook_AeroWizard)
        return;
    // The back button of the caption strip draws itself.
    m_Impl.m_lstNonSubclassedItems.AddTail((UINT)ID_WIZBACK);
    SetupCaptionStrip();
}

void CZaraPropertySheet::EnableVisualManagerStyle(BOOL bEnable, BOOL bNCArea)
{
    if (bEnable)
        EnableStackedTabs(FALSE);
    // The frame is drawn by the library only together with the rest of the style: a call with
    // FALSE and TRUE turns both off.
    m_Impl.EnableVisualManagerStyle(bEnable, bEnable && bNCArea);
    // Brings the pages added so far into line; a page added later takes the setting over in
    // AddPage. Pages of other classes are skipped.
    for (int i = 0; i < GetPageCount(); i++) {
        if (CZaraPropertyPage* pPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, GetPage(i)))
            pPage->EnableVisualManagerStyle(bEnable);
    }
}

// The base class takes the page first, so the navigation step below can count on it being in the
// sheet.
void CZaraPropertySheet::AddPage(CPropertyPage* pPage)
{
    CPropertySheet::AddPage(pPage);
    if (CZaraPropertyPage* pZaraPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, pPage)) {
        pZaraPage->EnableVisualManagerStyle(m_Impl.m_bVisualManagerStyle);
        if (m_bBackstage)
            pZaraPage->m_Impl.EnableBackstageMode();
    }
    // The page just added has the last index, 2 for the third page. Without a window there is no
    // navigation control to extend, and a plain tab sheet has its system tab added by the base
    // class.
    if (GetSafeHwnd() != nullptr && (m_nLook != PropSheetLook_Tabs || m_Impl.m_bVisualManagerStyle))
        AddPageToNavigation(GetPageCount() - 1);
}

// OnPageActivated also takes a result above 0 as the sign that a control stands beside the pages.
int CZaraPropertySheet::GetNavigationWidth() const
{
    switch (m_nLook) {
    case PropSheetLook_OutlookBar:
    case PropSheetLook_Tree:
    case PropSheetLook_List:
        return m_nNavigationWidth;
    default:
        return 0;
    }
}

// Posted, not sent, so the repaint runs after the message now being handled has changed the
// buttons. A WPARAM of 0 asks for all standard buttons, 1 for the back button alone.
void CZaraPropertySheet::RefreshButtons()
{
    if ((m_Impl.IsVisualManagerStyle() || m_bHeaderInCaption) && GetSafeHwnd() != nullptr)
        PostMessage(WM_REFRESH_BUTTONS, 0);
}

void CZaraPropertySheet::OnPaintPageHeader(CDC*, int, CRect) {}

void CZaraPropertySheet::StepPage(CPropertyPage* pPage, BOOL bForward)
{
    const int nIndex = GetPageIndex(pPage);
    // From index 2 this asks for 3 or 1. The test above matters because a page that is not in the
    // sheet has index -1, and a step forward from there would open page 0.
    if (nIndex >= 0)
        SetActivePageAnimated(bForward ? nIndex + 1 : nIndex - 1);
}

// Mirroring is a setting of the whole application, so only a sheet that is the main window may
// change it. OnInitDialog sets the same two values at the start, and OnStyleChanged calls this
// later.
void CZaraPropertySheet::OnRTLChanged(BOOL bIsRTL)
{
    if (AfxGetMainWnd() == this) {
        g_globalData.m_bIsRTL = bIsRTL;
        CZaraToolBarImages::SetMirrorMode(bIsRTL);
    }
}

// ---- initialisation and layout

BOOL CZaraPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    m_bCreateFailed = FALSE;
    if (!CPropertySheet::Create(pParentWnd, dwStyle, dwExStyle))
        return FALSE;
    // The result of OnInitDialog only tells the system about the keyboard focus and cannot make
    // the creation fail. The failure therefore comes back in this flag, and the window that exists
    // by now is destroyed here.
    if (!m_bCreateFailed)
        return TRUE;
    DestroyWindow();
    return FALSE;
}

INT_PTR CZaraPropertySheet::DoModal()
{
    m_bCreateFailed = FALSE;
    const INT_PTR nResult = CPropertySheet::DoModal();
    // ContinueModal ends the modal loop after a failed creation step. The base class's result says
    // nothing about that, so the caller gets -1, the value DoModal uses for failure.
    return m_bCreateFailed ? -1 : nResult;
}

BOOL CZaraPropertySheet::ContinueModal()
{
    // A sheet whose creation step failed ends before it is shown.
    return !m_bCreateFailed && CPropertySheet::ContinueModal();
}

// Hands the shadow setting over before the creation step runs. A result of -1 makes OnInitDialog
// give up.
int CZaraPropertySheet::OnSheetCreate()
{
    m_Impl.m_bNoShadow = m_bNoShadow;
    return m_Impl.OnCreate();
}

// The order counts: the navigation control is created before the style is applied, room for the
// header is made next, and the client size is recorded last, as the base for later resizing. Each
// early return leaves m_bReady FALSE, so AdjustControlsLayout does not touch a half-built sheet.
BOOL CZaraPropertySheet::OnInitDialog()
{
    // An open popup menu that closes on dialogs is closed first. SendMessage returns only after
    // the menu has handled the message.
    if (CZaraPopupMenu* pMenu = CZaraPopupMenu::GetActive()) {
        if (pMenu->ClosesOnDialog())
            pMenu->SendMessage(WM_CLOSE);
    }
    if (AfxGetMainWnd() == this) {
        g_globalData.m_bIsRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        CZaraToolBarImages::SetMirrorMode(g_globalData.m_bIsRTL);
    }
    // The header is to be as high as one list item, and only an existing list can tell that
    // height, so the list is created ahead of the base class's initialisation.
    if (m_nLook == PropSheetLook_List && m_bHeaderFromListItem && CreateListBox())
        m_nHeaderHeight = (int)m_wndList.SendMessage(LB_GETITEMHEIGHT, 0);
    const BOOL bResult = CPropertySheet::OnInitDialog();
    if (OnSheetCreate() == -1) {
        m_bCreateFailed = TRUE;  // Create and DoModal destroy the window
        return FALSE;
    }
    m_Impl.m_bHasBorder = (GetStyle() & WS_BORDER) != 0;
    m_Impl.m_bHasCaption = (GetStyle() & WS_CAPTION) != 0;
    const BOOL bChild = (GetStyle() & WS_CHILD) != 0;

    CWnd* pNavigation = CreateNavigationControl();
    if (m_Impl.m_bVisualManagerStyle) {
        // The class has to be on the list before the call below applies the style to the sheet.
        if (m_psh.dwFlags & PSH_WIZARD97)
            m_Impl.m_lstNonSubclassedClasses.AddTail(L"Static");
        m_Impl.EnableVisualManagerStyle(TRUE, m_Impl.m_bVisualManagerNCArea);
    }
    if (m_nLook != PropSheetLook_AeroWizard)
        m_bHeaderInCaption = FALSE;
    // The value 1 also makes the code below and OnPageActivated treat this sheet as one with a
    // header.
    if ((m_psh.dwFlags & PSH_WIZARD) && !(m_psh.dwFlags & PSH_WIZARD97) && m_Impl.m_bVisualManagerStyle &&
        m_nHeaderHeight == 0)
        m_nHeaderHeight = 1;  // room for the separator line

    CTabCtrl* pTab = GetTabControl();
    // Room is made in one of three ways: the library's tab window, a side navigation control, or a
    // sheet with neither that has a header or caption strip and is enlarged itself.
    if (m_wndTab.GetSafeHwnd() != nullptr) {
        PlaceTabWindow(m_wndTab.GetExtraAreaHeight() + m_nHeaderHeight);
    } else if (pNavigation != nullptr) {
        if (!PlaceNavigationControl(pNavigation))
            return FALSE;
    } else if (m_nHeaderHeight > 0 || m_nLook == PropSheetLook_AeroWizard) {
        int nExtra = m_nHeaderHeight;
        // With a strip of 30 and a header of 40, a header in the caption shares the strip, which
        // becomes 40 high, and the window gains 40. A separate header is added to the strip, and
        // the window gains 70.
        if (m_nLook == PropSheetLook_AeroWizard) {
            if (m_bHeaderInCaption && m_nHeaderHeight >= 1) {
                m_nCaptionStripHeight = std::max(m_nCaptionStripHeight, m_nHeaderHeight);
                nExtra = m_nCaptionStripHeight;
            } else {
                nExtra += m_nCaptionStripHeight;
            }
            TryCaptionGlass();
        }
        const int m = m_nLook == PropSheetLook_AeroWizard ? DpiScaleValue(5) : 0;
        // A child sheet keeps the size it was given. Otherwise the AeroWizard look takes two
        // margins off again: with nExtra 70 and m 5 the window grows by 60.
        if (!bChild) {
            CRect rectWindow;
            GetWindowRect(rectWindow);
            SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height() + nExtra - 2 * m,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (pTab->GetSafeHwnd() != nullptr) {
            if (m_nLook == PropSheetLook_AeroWizard) {
                pTab->ShowWindow(SW_HIDE);
            } else {
                CRect rectTab;
                pTab->GetWindowRect(rectTab);
                pTab->SetWindowPos(nullptr, 0, 0, rectTab.Width(), rectTab.Height() + m_nHeaderHeight,
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        // Activated again, the page is placed by the header and strip heights settled above.
        const int nActive = GetActiveIndex();
        if (nActive >= 0)
            SetActivePage(nActive);
        // Comes after the window has grown, since the buttons are placed from its bottom edge.
        LayoutButtons(FALSE);
    }

    CRect rectClient;
    GetClientRect(rectClient);
    // The initial size stays as it is and serves the wizard pages; the last size moves on with
    // each finished layout.
    m_sizeInitialClient = m_sizeLastClient = rectClient.Size();
    if (m_Impl.m_pLayout != nullptr) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // The sheet may not become smaller than it starts. The track size is that of the whole
        // window, while the layout object gets the client size.
        m_Impl.m_MinMaxInfo.ptMinTrackSize = CPoint(rectWindow.Width(), rectWindow.Height());
        m_Impl.m_pLayout->SetMinSize(m_sizeInitialClient);
        if (m_Impl.m_bSizeBox)
            LayoutButtons(TRUE);
    }
    m_bReady = TRUE;
    return bResult;
}

void CZaraPropertySheet::RedrawButton(CWnd* pButton)
{
    pButton->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Moves the buttons to the bottom right corner in two passes, the first for height, the second for
// the sideways shift. Their order and gaps stay as they were. Returns the height of the tallest
// button, or 0 when none was laid out.
int CZaraPropertySheet::LayoutButtons(BOOL bRedraw)
{
    const int m = DpiScaleValue(5);
    CRect rectClient;
    GetClientRect(rectClient);
    // The buttons stop short of the size box in the corner.
    if (m_Impl.m_bSizeBox)
        rectClient.right -= m_Impl.m_rectSizeBox.Width();

    CArray<CWnd*, CWnd*> buttons;
    for (UINT nId : s_layoutButtons) {
        CWnd* pButton = GetDlgItem(nId);
        if (pButton == nullptr)
            continue;
        // These two buttons can exist although the sheet does not use them. Counting one would
        // leave a gap at the right edge.
        if ((nId == IDHELP && !(m_psh.dwFlags & PSH_HASHELP)) ||
            (nId == ID_APPLY_NOW && (m_psh.dwFlags & PSH_NOAPPLYNOW))) {
            RemoveMnemonics(pButton);
            continue;
        }
        if (nId == ID_WIZBACK && m_nCaptionStripHeight > 0) {
            PlaceBackButton(pButton);  // the caption strip holds it
            continue;
        }
        buttons.Add(pButton);
    }
    int nMaxRight = 0;
    int nMaxHeight = 0;
    for (INT_PTR i = 0; i < buttons.GetSize(); i++) {
        CRect rect;
        buttons[i]->GetWindowRect(rect);
        ScreenToClient(rect);
        buttons[i]->SetWindowPos(nullptr, rect.left, rectClient.bottom - rect.Height() - m, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        nMaxRight = std::max(nMaxRight, (int)rect.right);
        nMaxHeight = std::max(nMaxHeight, rect.Height());
    }
    // One shift for all buttons: with a client width of 400, the rightmost edge at 380 and m 5, dx
    // is 15 and that edge ends at 395.
    const int dx = rectClient.right - nMaxRight - m;
    for (INT_PTR i = 0; i < buttons.GetSize(); i++) {
        CRect rect;
        buttons[i]->GetWindowRect(rect);
        ScreenToClient(rect);
        buttons[i]->SetWindowPos(nullptr, rect.left + dx, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (bRedraw)
            RedrawButton(buttons[i]);
    }
    return nMaxHeight;
}

// Applies the change in client size since the last layout to the navigation, the tabs and the
// pages.
void CZaraPropertySheet::AdjustControlsLayout()
{
    m_Impl.AdjustControlsLayout();
    // A minimised window has no useful client size. Leaving before m_sizeLastClient is updated
    // keeps the last real size, so the next layout still finds the right difference.
    if (m_Impl.m_pLayout == nullptr || !m_bReady || IsIconic())
        return;
    m_bNavigationGuard = TRUE;
    LayoutButtons(TRUE);
    CRect rectClient;
    GetClientRect(rectClient);
    // From 500 x 400 to 520 x 390 gives dx 20 and dy -10.
    const int dx = rectClient.Width() - m_sizeLastClient.cx;
    const int dy = rectClient.Height() - m_sizeLastClient.cy;

    // The side control follows the height only; its width stays fixed.
    if (CWnd* pNavigation = NavigationWnd()) {
        if (dy != 0) {
            CRect rectNav;
            pNavigation->GetWindowRect(rectNav);
            pNavigation->SetWindowPos(nullptr, 0, 0, rectNav.Width(), rectNav.Height() + dy,
                                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    const BOOL bLibraryTabs = m_wndTab.GetSafeHwnd() != nullptr && (m_wndTab.GetStyle() & WS_VISIBLE) != 0;
    CWnd* pTab = bLibraryTabs ? static_cast<CWnd*>(&m_wndTab) : GetTabControl();
    // Stops drawing in the sheet while its parts move. Each way out below has to lift the lock, or
    // the sheet would stay frozen.
    LockWindowUpdate();
    // A page's activation reaches the application, which may close the sheet.
    const CZaraAliveCheck alive(this);
    const int nActive = GetActiveIndex();
    if (nActive >= 0) {
        // The pages of a child sheet wait while they are activated again.
        if (GetStyle() & WS_CHILD)
            m_bReady = FALSE;
        // Activated again, the page is sized anew by the sheet.
        SetActivePage(nActive);
        // The object may be deleted by now, so the lock is lifted through the global function and
        // no member is touched, not even the navigation guard.
        if (alive.IsGone()) {
            ::LockWindowUpdate(nullptr);
            return;
        }
        // A wizard page is sized from the initial client size, not by dx and dy, so repeated calls
        // do not add up.
        if (IsWizard()) {
            OnResizeWizardPage(0, 0);
        } else {
            // The tab window is resized first, and the page is then activated once more to fit it.
            if (pTab != nullptr && pTab->GetSafeHwnd() != nullptr) {
                CRect rectTab;
                pTab->GetWindowRect(rectTab);
                pTab->SetWindowPos(nullptr, 0, 0, rectTab.Width() + dx, rectTab.Height() + dy,
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            if (bLibraryTabs)
                m_wndTab.SetActiveTab(nActive);
            else
                SetActivePage(nActive);
        }
        if (alive.IsGone()) {
            ::LockWindowUpdate(nullptr);
            return;
        }
        // Not every look or mode sets it again on activation; left clear, every
        // later resize would be skipped.
        m_bReady = TRUE;
    }
    UnlockWindowUpdate();
    m_sizeLastClient = rectClient.Size();
    if (m_bSeparator && nActive >= 0) {
        // The separator under the pages moved with them: repaint where it was and where it is.
        CRect rectPage;
        GetActivePage()->GetWindowRect(rectPage);
        ScreenToClient(rectPage);
        const UINT nFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW;
        // With the page's bottom now at 300 and dy 20, the band starts at 280, where the separator
        // was. When the sheet shrinks, the band starts below the page, and the enlarged page
        // rectangle covers the new place.
        RedrawWindow(CRect(rectClient.left, rectPage.bottom - dy, rectClient.right, rectClient.bottom), nullptr,
                     nFlags);
        rectPage.InflateRect(DpiScaleValue(5), DpiScaleValue(5));
        RedrawWindow(rectPage, nullptr, nFlags | RDW_ALLCHILDREN);
    }
    m_bNavigationGuard = FALSE;
}

// Places a page that has just become active. A page without a window is ignored.
void CZaraPropertySheet::OnPageActivated(CPropertyPage* pPage)
{
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return;
    FollowActivePage(pPage);
    const BOOL bWizard = IsWizard();
    if (!bWizard && (GetStyle() & WS_CHILD) && GetNavigationWidth() > 0) {
        CRect rectClient;
        GetClientRect(rectClient);
        rectClient.OffsetRect(GetNavigationWidth(), 0);
        pPage->SetWindowPos(nullptr, rectClient.left, rectClient.top, rectClient.Width(), rectClient.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
        // AdjustControlsLayout clears the flag for a child sheet before it activates the page
        // again; the page is in place now.
        m_bReady = TRUE;
        return;
    }
    if (!bWizard)
        return;
    // Every wizard page starts from the same place, so a page activated
    // again is not moved or enlarged twice; a resizable wizard sizes its
    // pages from there, with or without a header.
    if (m_rectPageBase.IsRectEmpty()) {
        // Only the first activation records the rectangle. OnDestroy empties it, so a sheet shown
        // again measures anew.
        pPage->GetWindowRect(m_rectPageBase);
        ScreenToClient(m_rectPageBase);
    }
    if (m_nHeaderHeight <= 0 && m_nCaptionStripHeight <= 0)
        return;
    CRect rect = PageRect();
    pPage->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* pSeparator = GetDlgItem(ID_WIZARD_SEPARATOR))
        pSeparator->ShowWindow(SW_HIDE);
    RefreshButtons();
}

// A page holds its header at its own top, so a header makes it taller, while a strip moves it
// down. Take a base from 10 to 210 and a header of 40: without a strip the page runs from 10 to
// 250, with a strip of 30 from 40 to 280, and with the header in the caption from 40 to 240.
CRect CZaraPropertySheet::PageRect() const
{
    CRect rect = m_rectPageBase;
    if (m_nCaptionStripHeight > 0) {
        rect.OffsetRect(0, m_nCaptionStripHeight);
        rect.bottom += m_bHeaderInCaption ? 0 : m_nHeaderHeight;
    } else {
        rect.bottom += m_nHeaderHeight;
    }
    return rect;
}

// ---- commands and keys

BOOL CZaraPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    // The list is recognised by its window handle, and its notifications end here whether or not
    // they change the selection.
    if (m_wndList.GetSafeHwnd() != nullptr && (HWND)lParam == m_wndList.GetSafeHwnd()) {
        if (nCode == LBN_SELCHANGE)
            OnListSelChange();
        return TRUE;
    }
    if (nCode == BN_DOUBLECLICKED && (nId == ID_WIZNEXT || nId == ID_WIZBACK))
        return TRUE;  // the first click of the pair has already stepped
    // The application's step, and the command it handles, may close the
    // sheet and delete it.
    CZaraAliveCheck alive(this);
    // With an effect set, the base class must not see the click, as it would switch the page at
    // once. The page is asked directly instead, and only the answer 0 moves on by one page. The
    // alive test comes before GetActiveIndex, which needs the sheet.
    if ((nId == ID_WIZNEXT || nId == ID_WIZBACK) && nCode == BN_CLICKED && m_transition.nEffect != 0) {
        CPropertyPage* pActive = GetActivePage();
        if (pActive != nullptr) {
            const LRESULT lAnswer = nId == ID_WIZNEXT ? pActive->OnWizardNext() : pActive->OnWizardBack();
            if (lAnswer == 0 && alive.IsAlive())
                SetActivePageAnimated(GetActiveIndex() + (nId == ID_WIZNEXT ? 1 : -1));
        }
        return TRUE;
    }
    const BOOL bResult = CPropertySheet::OnCommand(wParam, lParam);
    if (alive.IsGone())
        return TRUE;
    // The new page of a resizable wizard still has to be fitted to the current window. The message
    // is posted so that it runs after the step is complete.
    if ((nId == ID_WIZNEXT || nId == ID_WIZBACK) && IsWizard() && m_Impl.m_pLayout != nullptr)
        PostMessage(WM_RESIZE_WIZARD_PAGE);
    return bResult;
}

BOOL CZaraPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (m_Impl.PreTranslateMessage(pMsg))
        return TRUE;
    // Only messages taken from the queue pass here, and they have not been dispatched yet. The
    // refresh is posted behind them and so finds the new button state.
    if (pMsg->message == PSM_SETWIZBUTTONS || pMsg->message == PSM_SETFINISHTEXTW)
        RefreshButtons();
    // Only the back button is repainted, after the key itself has been handled.
    if (pMsg->message == WM_SYSKEYDOWN && m_btnBack.GetSafeHwnd() != nullptr)
        PostMessage(WM_REFRESH_BUTTONS, 1);
    if (pMsg->message == WM_LBUTTONDOWN && m_Impl.m_bDragClientArea && ClickOnEmptyNavigation(pMsg))
        return TRUE;
    return CPropertySheet::PreTranslateMessage(pMsg);
}

// ---- private messages

LRESULT CZaraPropertySheet::OnRefreshButtons(WPARAM wp, LPARAM)
{
    // Any value but 0 means the back button alone.
    if (wp != 0) {
        if (m_btnBack.GetSafeHwnd() != nullptr) {
            RedrawButton(&m_btnBack);
            m_btnBack.m_bDoubleClickClicks = FALSE;
        }
        return 0;
    }
    for (UINT nId : s_refreshButtons) {
        CZaraButton* pButton = DYNAMIC_DOWNCAST(CZaraButton, GetDlgItem(nId));
        if (pButton == nullptr || pButton->GetSafeHwnd() == nullptr)
            continue;
        pButton->m_bDoubleClickClicks = FALSE;
        // Button types are numbers, not separate flags: clearing BS_DEFPUSHBUTTON (1) and setting
        // BS_OWNERDRAW (0xB) gives 0xB for a plain or a default push button. The library thus goes
        // on drawing a button that had become a system one.
        pButton->ModifyStyle(BS_DEFPUSHBUTTON, BS_OWNERDRAW);
        RedrawButton(pButton);
    }
    // A header in the caption is repainted at once with the controls on it. Otherwise nothing new
    // is invalidated, and only painting already due is carried out.
    if (m_bHeaderInCaption) {
        CRect rectHeader;
        GetClientRect(rectHeader);
        rectHeader.bottom = rectHeader.top + m_nHeaderHeight;
        RedrawWindow(rectHeader, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    } else {
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_FRAME);
    }
    return 0;
}

// Adds the growth of the client area since the start to the page's starting size. A page of 300 x
// 200 in a client area that went from 320 x 260 to 400 x 300 becomes 380 x 240. An empty base
// rectangle means that no page has been activated yet.
LRESULT CZaraPropertySheet::OnResizeWizardPage(WPARAM, LPARAM)
{
    CPropertyPage* pPage = GetActivePage();
    if (!IsWizard() || pPage == nullptr || pPage->GetSafeHwnd() == nullptr || m_rectPageBase.IsRectEmpty())
        return 0;
    CRect rectClient;
    GetClientRect(rectClient);
    const CRect rect = PageRect();
    pPage->SetWindowPos(nullptr, 0, 0, rect.Width() + rectClient.Width() - m_sizeInitialClient.cx,
                        rect.Height() + rectClient.Height() - m_sizeInitialClient.cy,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return 0;
}

// Also called directly after a change of DPI or theme. When m_Impl reports no success, the outlook
// bar and the list font stay as they are.
LRESULT CZaraPropertySheet::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (!m_Impl.SetupNonClientArea())
        return 0;
    if (m_pOutlookBar != nullptr && zara::SheetOutlook().pfnResetPane != nullptr)
        zara::SheetOutlook().pfnResetPane(m_pOutlookBar);
    UpdateListFont();
    return 0;
}

LRESULT CZaraPropertySheet::OnSetBackstageMode(WPARAM, LPARAM)
{
    // The flag is kept for pages added later, which AddPage switches over; the present ones are
    // switched in the loop below.
    m_bBackstage = TRUE;
    m_bSeparator = FALSE;
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.SendMessage(ZARA_ONSETCONTROBACKSTAGEMMODE, TRUE);
    for (int i = 0; i < GetPageCount(); i++) {
        if (CZaraPropertyPage* pPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, GetPage(i)))
            pPage->m_Impl.EnableBackstageMode();
    }
    return 0;
}

// ---- window messages

void CZaraPropertySheet::OnDestroy()
{
    // The outlook bar is reached through a table of functions, so each entry is tested before use.
    // The pointer is cleared afterwards, and OnChangeVisualManager then leaves the bar alone.
    if (m_pOutlookBar != nullptr && zara::SheetOutlook().pfnDestroy != nullptr)
        zara::SheetOutlook().pfnDestroy(m_pOutlookBar);
    m_pOutlookBar = nullptr;
    m_nCurrOutlookButton = -1;
    // A sheet shown again starts its layout afresh.
    m_bReady = FALSE;
    m_bWasMaximized = FALSE;
    m_sizeLastClient = m_sizeInitialClient = CSize(0, 0);
    m_rectPageBase.SetRectEmpty();
    m_Impl.OnDestroy();
    CPropertySheet::OnDestroy();
}

void CZaraPropertySheet::OnSize(UINT nType, int cx, int cy)
{
    // A running transition is ended, with its finishing step, before anything is laid out for the
    // new size.
    if (IsPageTransitionRunning()) {
        m_pTransition->Stop();
        OnPageTransitionFinished();
    }
    if (m_Impl.IsOwnerDrawCaption()) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        WINDOWPOS wp = {};
        wp.x = rectWindow.left;
        wp.y = rectWindow.top;
        wp.cx = rectWindow.Width();
        wp.cy = rectWindow.Height();
        // Nothing is moved here: the current rectangle is passed on with this flag so that m_Impl
        // treats it as a frame change.
        wp.flags = SWP_FRAMECHANGED;
        m_Impl.OnWindowPosChanged(&wp);
        if (!m_Impl.UpdateCaptionButtons())
            return;
    }
    // An ordinary resize does without the base class. Maximising and minimising reach it, and so
    // does the first restore after a maximise, because m_bWasMaximized is still TRUE then and is
    // cleared only afterwards.
    if (nType != SIZE_MINIMIZED && nType != SIZE_MAXIMIZED && !m_bWasMaximized) {
        AdjustControlsLayout();
        return;
    }
    CPropertySheet::OnSize(nType, cx, cy);
    m_bWasMaximized = nType == SIZE_MAXIMIZED;
    AdjustControlsLayout();
}

void CZaraPropertySheet::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // The page's activation reaches the application, which may close the sheet.
    const CZaraAliveCheck alive(this);
    // When a stored placement was loaded, the tabs and the page are fitted to the restored size
    // before the base class handles the message.
    if (m_Impl.LoadPlacement()) {
        CRect rectClient;
        GetClientRect(rectClient);
        const int nActive = GetActiveIndex();
        if (m_wndTab.GetSafeHwnd() != nullptr) {
            // The restored size reaches the tab window, which the sheet's own layout leaves alone.
            const int dx = rectClient.Width() - m_sizeLastClient.cx;
            const int dy = rectClient.Height() - m_sizeLastClient.cy;
            CRect rectTab;
            m_wndTab.GetWindowRect(rectTab);
            m_wndTab.SetWindowPos(nullptr, 0, 0, rectTab.Width() + dx, rectTab.Height() + dy,
                                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (nActive >= 0)
                m_wndTab.SetActiveTab(nActive);
        } else if (m_Impl.m_pLayout != nullptr && nActive >= 0 &&
                   (m_nLook == PropSheetLook_OutlookBar || m_nLook == PropSheetLook_Tree ||
                    m_nLook == PropSheetLook_List)) {
            SetActivePage(nActive);
        }
        if (alive.IsGone())
            return;
    }
    CPropertySheet::OnShowWindow(bShow, nStatus);
}

HBRUSH CZaraPropertySheet::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // m_Impl is asked for a brush only when the header lies in the caption. Without one the call
    // goes to CWnd, past CPropertySheet.
    if (m_bHeaderInCaption) {
        HBRUSH hbr = m_Impl.OnCtlColor(pDC, pWnd, nCtlColor);
        if (hbr != nullptr)
            return hbr;
    }
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CZaraPropertySheet::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CPropertySheet::OnActivate(nState, pWndOther, bMinimized);
    m_Impl.OnActivate(nState, pWndOther);
}

BOOL CZaraPropertySheet::OnNcActivate(BOOL bActive)
{
    // A result of 0 means the change was refused, and m_Impl is then not told of it.
    const LRESULT lResult = DefWindowProc(WM_NCACTIVATE, bActive, 0);
    if (lResult != 0)
        m_Impl.OnNcActivate(bActive);
    return (BOOL)lResult;
}

void CZaraPropertySheet::OnEnable(BOOL bEnable)
{
    CPropertySheet::OnEnable(bEnable);
    // Disabling the sheet is passed on like a loss of activation, enabling like a gain.
    m_Impl.OnNcActivate(bEnable);
}

LRESULT CZaraPropertySheet::OnNcHitTest(CPoint point)
{
    const LRESULT lResult = m_Impl.OnNcHitTest(point);
    // HTNOWHERE means that m_Impl has no answer for this point, and the base class decides.
    if (lResult != HTNOWHERE)
        return lResult;
    return CPropertySheet::OnNcHitTest(point);
}

void CZaraPropertySheet::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    m_Impl.OnGetMinMaxInfo(lpMMI);
    CPropertySheet::OnGetMinMaxInfo(lpMMI);
}

void CZaraPropertySheet::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press in the strip is passed on as a press on the caption, so the system drags the window.
    // That message takes screen coordinates, hence the conversion. With a strip of 40, the rows 0
    // to 39 count.
    if (m_nCaptionStripHeight > 0) {
        CRect rectStrip;
        GetClientRect(rectStrip);
        rectStrip.bottom = rectStrip.top + m_nCaptionStripHeight;
        if (rectStrip.PtInRect(point)) {
            CPoint ptScreen = point;
            ClientToScreen(&ptScreen);
            SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
            return;
        }
    }
    m_Impl.OnLButtonDown(point);
    CPropertySheet::OnLButtonDown(nFlags, point);
}

void CZaraPropertySheet::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The base class sees the release only when m_Impl has not used it.
    if (!m_Impl.OnLButtonUp(point))
        CPropertySheet::OnLButtonUp(nFlags, point);
}

void CZaraPropertySheet::OnMouseMove(UINT nFlags, CPoint point)
{
    m_Impl.OnMouseMove(nFlags, point);
    CPropertySheet::OnMouseMove(nFlags, point);
}

void CZaraPropertySheet::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    m_Impl.OnNcMouseMove(nHitTest, point);
    CPropertySheet::OnNcMouseMove(nHitTest, point);
}

void CZaraPropertySheet::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    if (!m_Impl.OnNcCalcSize(bCalcValidRects, lpncsp))
        CPropertySheet::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CZaraPropertySheet::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // Plain moves and sizes skip m_Impl. The shadow is updated last, when the window is in its new
    // place, and may be absent.
    if ((lpwndpos->flags & SWP_FRAMECHANGED) != 0)
        m_Impl.OnWindowPosChanged(lpwndpos);
    CPropertySheet::OnWindowPosChanged(lpwndpos);
    if (zara::IWindowShadow* pShadow = m_Impl.GetShadow())
        pShadow->UpdatePosition();
}

void CZaraPropertySheet::OnSysCommand(UINT nID, LPARAM lParam)
{
    m_Impl.OnSysCommand(nID);
    CPropertySheet::OnSysCommand(nID, lParam);
}

void CZaraPropertySheet::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    CPropertySheet::OnStyleChanged(nStyleType, lpStyleStruct);
    // The exclusive or keeps the bits that differ, so other changes of the extended style do not
    // count as a change of direction.
    if (nStyleType == GWL_EXSTYLE &&
        ((lpStyleStruct->styleOld ^ lpStyleStruct->styleNew) & WS_EX_LAYOUTRTL) != 0)
        OnRTLChanged((lpStyleStruct->styleNew & WS_EX_LAYOUTRTL) != 0);
}

LRESULT CZaraPropertySheet::OnSetText(WPARAM, LPARAM)
{
    // The new text is stored first; the repaint is needed because the library draws the caption
    // itself.
    const LRESULT lResult = Default();
    if (lResult && m_Impl.m_bVisualManagerStyle && m_Impl.m_bVisualManagerNCArea)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    return lResult;
}

LRESULT CZaraPropertySheet::OnDwmCompositionChanged(WPARAM, LPARAM)
{
    m_Impl.OnDwmCompositionChanged();
    return 0;
}

void CZaraPropertySheet::OnNcPaint()
{
    // A bordered child sheet gets only its border from the visual manager. For other sheets the
    // system paints the frame when m_Impl does not.
    if ((GetStyle() & WS_CHILD) && (GetStyle() & WS_BORDER) && m_Impl.IsVisualManagerStyle())
        CZaraVisualManager::GetInstance()->OnDrawControlNcBorder(this);
    else if (!m_Impl.OnNcPaint())
        Default();
}

void CZaraPropertySheet::OnSysColorChange()
{
    CPropertySheet::OnSysColorChange();
    // Colours and metrics are shared by the whole application, so the sheet that is its main
    // window refreshes them.
    if (AfxGetMainWnd() == this) {
        g_globalData.UpdateSysColors();
        CZaraVisualManager::GetInstance()->OnUpdateSystemColors();
    }
}

void CZaraPropertySheet::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CPropertySheet::OnSettingChange(uFlags, lpszSection);
    if (AfxGetMainWnd() == this) {
        g_globalData.UpdateSysMetrics();
        g_globalData.OnSettingChange(lpszSection);
    }
    // Outside the test above, since each sheet has a list font of its own to renew.
    UpdateListFont();
}

LRESULT CZaraPropertySheet::OnDpiChanged(WPARAM, LPARAM)
{
    // The default handling comes first, and the frame and the list font are renewed after it.
    const LRESULT lResult = Default();
    OnChangeVisualManager(0, 0);
    return lResult;
}

LRESULT CZaraPropertySheet::OnThemeChanged(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    // The visual manager renews its colours before this sheet sets up its frame again.
    CZaraVisualManager::GetInstance()->OnUpdateSystemColors();
    OnChangeVisualManager(0, 0);
    return lResult;
}
