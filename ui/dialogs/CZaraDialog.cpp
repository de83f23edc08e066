/*
 * Carries a dialog from creation to destruction, passing window messages to m_DialogImpl and
 * falling back on CDialog or the system where that object leaves them alone. A static object first
 * hooks the dialogs into the library's shared tables, before any window exists. Looks asked for
 * before creation are kept as flags and applied in OnInitDialog, when there is a window to apply
 * them to. The setters fill the brush, picture and expander fields that OnEraseBkgnd later paints
 * from in layers. A hosted popup ends through OnOK, OnCancel or OnDestroy, which share
 * m_bParentClosed so that the adaptor hears one answer.
 */
#include "CZaraDialog.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraPropertyPage.h"
#include "CZaraPropertySheet.h"
#include "CZaraVisualManager.h"
#include "ZaraLookHelpers.h"
#include "CZaraWnd.h"
#include "TooltipFactory.h"
#include "ZaraToolbarFrameTable.h"
#include "CZaraToolBar.h"
#include "ZaraMessageBox.h"
#include "ZaraWindowShadow.h"

namespace {

// The query registered before this one (another library's parents).
CZaraWnd::PARENTSTYLEQUERY s_pfnNextParentStyle = nullptr;

// How the core reads a library dialog's or property page's look switch and
// initial caption.
BOOL DialogParentStyle(CWnd* pParent, BOOL& bVisualManagerStyle)
{
    // The return value says whether the parent was recognised, and the look switch itself travels
    // in bVisualManagerStyle. A dialog with the look off therefore answers TRUE with FALSE in the
    // reference, which stops the search.
    if (CZaraDialog* pDialog = DYNAMIC_DOWNCAST(CZaraDialog, pParent)) {
        bVisualManagerStyle = pDialog->IsVisualManagerStyle();
        return TRUE;
    }
    if (CZaraPropertyPage* pPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, pParent)) {
        bVisualManagerStyle = pPage->IsVisualManagerStyle();
        return TRUE;
    }
    // An unknown parent goes to the query registered earlier. Without one the answer is FALSE and
    // bVisualManagerStyle keeps the caller's value.
    return s_pfnNextParentStyle != nullptr && s_pfnNextParentStyle(pParent, bVisualManagerStyle);
}

// Reads the flag that OnInitDialog recorded from the window style, so a style changed later does
// not alter the answer. A window that is neither a dialog nor a property sheet counts as having
// had no caption.
BOOL HadCaptionAtInit(CWnd* pWnd)
{
    if (CZaraDialog* pDialog = DYNAMIC_DOWNCAST(CZaraDialog, pWnd))
        return pDialog->m_DialogImpl.m_bHasCaption;
    CZaraPropertySheet* pSheet = DYNAMIC_DOWNCAST(CZaraPropertySheet, pWnd);
    return pSheet != nullptr && pSheet->m_Impl.m_bHasCaption;
}

// A popup menu tells the dialog or property page it was opened over that
// it is open; a menu opened over nothing tells a property sheet that is the
// application's main window.
BOOL DialogSetActiveMenu(CWnd* pWnd, CZaraPopupMenu* pMenu)
{
    // The dialog's own virtual decides the result, so a derived class can refuse the menu. The
    // page branch below answers TRUE whatever happens, and a sheet is told only while it is the
    // main window.
    if (CZaraDialog* pDialog = DYNAMIC_DOWNCAST(CZaraDialog, pWnd))
        return pDialog->SetActiveMenu(pMenu);
    if (CZaraPropertyPage* pPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, pWnd)) {
        pPage->SetActiveMenu(pMenu);
        return TRUE;
    }
    CZaraPropertySheet* pSheet = DYNAMIC_DOWNCAST(CZaraPropertySheet, pWnd);
    if (pSheet != nullptr && pSheet == AfxGetMainWnd()) {
        pSheet->SetActiveMenu(pMenu);
        return TRUE;
    }
    return FALSE;
}

// The toolbars' reset question, in the library's own box when the looks ask for it.
int LibraryMessageBox(HWND hwndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return DAROMessageBox(hwndOwner, lpszText, lpszCaption, nType);
}

// The constructor does the work: the one static instance runs it during start-up, so the hooks are
// in place before the program creates its first dialog.
struct Registration {
    Registration()
    {
        CZaraToolBar::s_pfnLibraryMessageBox = &LibraryMessageBox;

        // Keeps what the frames registered; they keep this entry in turn.
        static zara::ToolbarFrameTable s_toolbarTable;
        // The table is static because its address is handed out and must stay valid after this
        // constructor returns. Copying the current table first keeps the other entries; only
        // pfnSetActiveMenu is replaced.
        s_toolbarTable = zara::ToolbarFrames();
        s_toolbarTable.pfnSetActiveMenu = &DialogSetActiveMenu;
        zara::SetToolbarFrameTable(&s_toolbarTable);

        // Without this test a second registration would store DialogParentStyle as its own
        // successor, and an unknown parent would then recurse without end.
        if (CZaraWnd::GetParentStyleQuery() != &DialogParentStyle)
            s_pfnNextParentStyle = CZaraWnd::GetParentStyleQuery();
        CZaraWnd::SetParentStyleQuery(&DialogParentStyle);
        // Read, change one entry, write back: setting a fresh structure instead would wipe the
        // services registered by others.
        zara::GlobalUtilsServices services = zara::GetGlobalUtilsServices();
        services.pfnHadCaptionAtInit = &HadCaptionAtInit;
        zara::SetGlobalUtilsServices(services);
    }
} s_registration;

}  // namespace

IMPLEMENT_DYNCREATE(CZaraDialog, CDialog)

CZaraDialog::CZaraDialog() : m_DialogImpl(*this), m_lstExpandWindows(10) { CommonInit(); }

CZaraDialog::CZaraDialog(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_DialogImpl(*this), m_lstExpandWindows(10)
{
    CommonInit();
}

CZaraDialog::CZaraDialog(LPCTSTR lpszTemplateName, CWnd* pParent)
    : CDialog(lpszTemplateName, pParent), m_DialogImpl(*this), m_lstExpandWindows(10)
{
    CommonInit();
}

// Both pointers are normally null by now, since OnDestroy and PreInitDialog free and clear them.
// The deletes matter for a dialog whose window was never created or failed early.
CZaraDialog::~CZaraDialog()
{
    delete m_pClosePopupImpl;
    delete m_pLocalResource;
}

// Shared by the three constructors. The expander starts as expanded with heights of -1, which
// Expand refuses and OnEraseBkgnd takes as no footer, so a dialog without SetExpander is
// unaffected.
void CZaraDialog::CommonInit()
{
    m_bUseLibraryResources = FALSE;
    m_bIsBackstagePage = FALSE;
    m_bCancelCaptureOnInit = FALSE;
    m_bNoShadow = FALSE;
    m_bMaximized = FALSE;
    m_pClosePopupImpl = nullptr;
    m_bParentClosed = FALSE;
    m_bExpanded = TRUE;
    m_pExpandButton = nullptr;
    m_nExpandHeight = -1;
    m_nFooterHeight = -1;
    m_bShowFooter = TRUE;
    m_pLocalResource = nullptr;
    m_rectFormImage.SetRectEmpty();
    m_pFormImage = nullptr;
}

BEGIN_MESSAGE_MAP(CZaraDialog, CDialog)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ENABLE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCHITTEST()
    ON_WM_NCCALCSIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_GETMINMAXINFO()
    ON_WM_CREATE()
    ON_WM_SHOWWINDOW()
    ON_WM_SYSCOMMAND()
    ON_WM_SETCURSOR()
    ON_WM_STYLECHANGED()
    ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, &CZaraDialog::OnDwmCompositionChanged)
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraDialog::OnChangeVisualManager)
    ON_MESSAGE(WM_POWERBROADCAST, &CZaraDialog::OnPowerBroadcast)
    ON_MESSAGE(WM_DPICHANGED, &CZaraDialog::OnDpiChanged)
    ON_MESSAGE(WM_THEMECHANGED, &CZaraDialog::OnThemeChanged)
    ON_MESSAGE(WM_SETTEXT, &CZaraDialog::OnSetText)
    ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraDialog::OnUpdateToolTips)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CZaraDialog::OnNeedToolTipText)
END_MESSAGE_MAP()

// ---- set-up

void CZaraDialog::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    // The old brush must go before a new one can be attached to the same CBrush. A colour of -1
    // stops here, leaving no handle, so HasBackgroundBrush turns FALSE and the normal background
    // returns.
    m_brBackground.DeleteObject();
    if (color != (COLORREF)-1)
        m_brBackground.CreateSolidBrush(color);
    if (bRepaint && GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

BOOL CZaraDialog::SetBackgroundImage(UINT uiBmpResId, BackgroundPlacement placement, BOOL bRepaint)
{
    CZaraToolBarImages& image = m_DialogImpl.m_BackgroundImage;
    // The old picture is dropped before the new one loads, so a failed load leaves the dialog
    // without a picture. An ID of 0 is the way to remove it and still answers TRUE.
    image.Clear();
    BOOL bResult = TRUE;
    if (uiBmpResId != 0) {
        image.m_bMapTo3DColors = FALSE;
        bResult = image.Load(uiBmpResId);
        if (bResult) {
            // One image as large as the whole bitmap.
            BITMAP bmp = {};
            if (::GetObjectW(image.GetImageWell(), sizeof(bmp), &bmp) != 0)
                image.SetImageSize(CSize(bmp.bmWidth, bmp.bmHeight));
        }
    }
    // Stored even when loading failed; OnEraseBkgnd looks at it only while the image count is
    // above zero.
    m_DialogImpl.m_BackgroundPlacement = placement;
    if (bRepaint && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return bResult;
}

BOOL CZaraDialog::EnableVisualManagerStyle(BOOL bEnable, BOOL bNCArea, const CList<UINT, UINT>* plst)
{
    // The look reaches the frame only when all three conditions hold; an embedded dialog gets it
    // for the client area and controls alone.
    const BOOL bApplyNC = bEnable && !IsEmbedded() && bNCArea;
    return m_DialogImpl.EnableVisualManagerStyle(bEnable, bApplyNC, plst);
}

BOOL CZaraDialog::EnableLayout(BOOL bEnable, CRuntimeClass* pRTC, BOOL bResizeBox)
{
    // An embedded dialog never gets a size box, whatever the caller asked for.
    return m_DialogImpl.EnableLayout(bEnable, pRTC, IsEmbedded() ? FALSE : bResizeBox);
}

void CZaraDialog::EnableGroupsDrawing(BOOL bEnable)
{
    // Takes effect only before the window exists; a later call changes nothing and reports
    // nothing.
    if (GetSafeHwnd() == nullptr)
        m_DialogImpl.m_bDrawGroups = bEnable;
}

void CZaraDialog::SetExpander(CWnd* pButton, int nExpandHeight, int nFooterHeight, LPCTSTR lpszCollapsedText,
                              LPCTSTR lpszExpandedText)
{
    // The button is only pointed to, not owned, so it must outlive its use in Expand and
    // OnCommand. Nothing is resized or hidden here: the template is expected to show the expanded
    // state that CommonInit records.
    m_pExpandButton = pButton;
    m_nExpandHeight = nExpandHeight;
    m_nFooterHeight = nFooterHeight;
    // A null text becomes an empty one, which tells Expand to leave the button's caption as it is.
    m_strCollapsedText = lpszCollapsedText != nullptr ? lpszCollapsedText : L"";
    m_strExpandedText = lpszExpandedText != nullptr ? lpszExpandedText : L"";
}

BOOL CZaraDialog::Expand(BOOL bExpand)
{
    if (m_pExpandButton == nullptr || m_nExpandHeight <= 0)
        return FALSE;
    // Compared as plain values, so callers must pass exactly TRUE or FALSE. Asking for the present
    // state succeeds without calling either virtual hook.
    if (bExpand == m_bExpanded)
        return TRUE;
    OnBeforeExpand();
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // With an expand height of 120, a window 400 high collapses to 280 and expands to 400 again.
    // The size message arrives during this call, so the control layout runs while m_bExpanded
    // still holds the old state.
    SetWindowPos(nullptr, 0, 0, rectWindow.Width(),
                 rectWindow.Height() + (bExpand ? m_nExpandHeight : -m_nExpandHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const HWND hwndButton = m_pExpandButton->GetSafeHwnd();
    for (POSITION pos = m_lstExpandWindows.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the handle is tested, so a destroyed window can be skipped;
        // its stale handle simply stays in the list.
        const HWND hwnd = m_lstExpandWindows.GetNext(pos);
        if (!::IsWindow(hwnd))
            continue;
        // A hidden window must not keep the focus.
        if (!bExpand && hwndButton != nullptr && ::GetFocus() == hwnd)
            ::SetFocus(hwndButton);
        ::ShowWindow(hwnd, bExpand ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    // Must be set before the RedrawWindow below, because OnEraseBkgnd uses it to place the footer.
    m_bExpanded = bExpand;
    // FromHandlePermanent finds only an object already attached to the handle. A toggle of another
    // class still drives the expansion but gets no check mark or text from here.
    if (CZaraButton* pButton = DYNAMIC_DOWNCAST(CZaraButton, CWnd::FromHandlePermanent(hwndButton))) {
        pButton->SendMessage(BM_SETCHECK, bExpand ? BST_CHECKED : BST_UNCHECKED);
        const CString& strText = bExpand ? m_strExpandedText : m_strCollapsedText;
        if (!strText.IsEmpty()) {
            pButton->SetWindowText(strText);
            pButton->SizeToContent();
        }
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    OnAfterExpand();
    return TRUE;
}

void CZaraDialog::OnRTLChanged(BOOL bIsRTL)
{
    // Text direction and image mirroring are process-wide, so a secondary dialog must not switch
    // them for the whole program.
    if (AfxGetMainWnd() == this) {
        g_globalData.m_bIsRTL = bIsRTL;
        CZaraToolBarImages::SetMirrorMode(bIsRTL);
    }
}

// ---- creation through the library's resources

BOOL CZaraDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    // The ID is packed into the pointer, so GetTemplateName may return a number rather than a
    // readable string; callers must test for that before reading it as text.
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CZaraDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    // Made just before the template is looked up and released in PreInitDialog. If creation fails
    // before that point the object stays and the next attempt reuses it instead of making a
    // second.
    if (m_bUseLibraryResources && m_pLocalResource == nullptr)
        m_pLocalResource = new CZaraLocalResource;
    m_lpszTemplateName = lpszTemplateName;  // the placement key names the template
    return CDialog::Create(lpszTemplateName, pParentWnd);
}

INT_PTR CZaraDialog::DoModal()
{
    // Same preparation as in Create, needed again because the modal path does not pass through
    // that method.
    if (m_bUseLibraryResources && m_pLocalResource == nullptr)
        m_pLocalResource = new CZaraLocalResource;
    return CDialog::DoModal();
}

// MFC calls this after the template's windows are made and before OnInitDialog, so the resource
// object covers the loading only and is gone when the dialog's own initialisation runs.
void CZaraDialog::PreInitDialog()
{
    delete m_pLocalResource;
    m_pLocalResource = nullptr;
    CDialog::PreInitDialog();
}

// ---- initialisation and closing

BOOL CZaraDialog::OnInitDialog()
{
    if (AfxGetMainWnd() == this) {
        g_globalData.m_bIsRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        CZaraToolBarImages::SetMirrorMode(g_globalData.m_bIsRTL);
    }
    if (m_bCancelCaptureOnInit) {
        // A window still holding the mouse, in the middle of a drag for instance, would keep
        // receiving the input meant for this dialog. WM_CANCELMODE asks it to let go.
        HWND hwndCapture = ::GetCapture();
        if (hwndCapture != nullptr && ::IsWindow(hwndCapture))
            ::SendMessageW(hwndCapture, WM_CANCELMODE, 0, 0);
    }
    // Data exchange runs first, so that bound controls keep their classes.
    CDialog::OnInitDialog();
    // Recorded before the look is applied below, so the flags describe the template's frame.
    m_DialogImpl.m_bHasBorder = (GetStyle() & WS_BORDER) != 0;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the full mask has to match; a test for
    // non-zero would take a dialog with a bare border for one with a caption.
    m_DialogImpl.m_bHasCaption = (GetStyle() & WS_CAPTION) == WS_CAPTION;
    // Repeats the request with the stored flags now that the window and its children exist.
    if (m_DialogImpl.m_bVisualManagerStyle)
        m_DialogImpl.EnableVisualManagerStyle(TRUE, m_DialogImpl.m_bVisualManagerNCArea);
    if (m_DialogImpl.HasAeroMargins())
        m_DialogImpl.EnableAero(m_DialogImpl.m_AeroMargins);
    // A request made before the window existed reaches the children now.
    if (m_DialogImpl.IsBackstageMode())
        m_DialogImpl.EnableBackstageMode();
    // An own caption needs the frame recomputed when the template lacks border or caption.
    if (m_DialogImpl.IsOwnerDrawCaption() && (!m_DialogImpl.m_bHasBorder || !m_DialogImpl.m_bHasCaption))
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    // Done last, after data exchange and the look have settled which control objects there are.
    m_DialogImpl.CreateToolTips();
    m_DialogImpl.AutoSizeControls();
    return TRUE;
}

// Needs a non-null m_pClosePopupImpl and an m_bParentClosed that is still FALSE; each caller
// checks both.
void CZaraDialog::TellAdaptor(BOOL bOK)
{
    // Marked first: the control's command may close the popup, and this
    // dialog with it, before the call returns; nothing of it is read after.
    m_bParentClosed = TRUE;
    m_pClosePopupImpl->ClosePopupDlg(nullptr, bOK, 0);
}

void CZaraDialog::OnOK()
{
    // The hosted popup comes first, then the backstage page, where OK does nothing, and only an
    // ordinary dialog reaches CDialog. After the report this test fails, so a repeated OK takes
    // the ordinary route.
    if (m_pClosePopupImpl != nullptr && !m_bParentClosed) {
        TellAdaptor(TRUE);
        return;
    }
    if (m_DialogImpl.IsBackstageMode())
        return;
    CDialog::OnOK();
}

void CZaraDialog::OnCancel()
{
    // A tip still on screen is taken down first, while the dialog is certain to exist.
    if (m_DialogImpl.m_pToolTip != nullptr && m_DialogImpl.m_pToolTip->GetSafeHwnd() != nullptr)
        m_DialogImpl.m_pToolTip->SendMessage(TTM_POP);
    if (m_pClosePopupImpl != nullptr && !m_bParentClosed) {
        TellAdaptor(FALSE);
        return;
    }
    if (m_DialogImpl.IsBackstageMode()) {
        // A backstage page does not end itself; Cancel asks its parent to close instead.
        if (GetParent() != nullptr)
            GetParent()->SendMessage(WM_CLOSE);
        return;
    }
    CDialog::OnCancel();
}

void CZaraDialog::OnDestroy()
{
    if (m_pClosePopupImpl != nullptr) {
        // A popup destroyed without OK or Cancel is reported as cancelled.
        if (!m_bParentClosed)
            TellAdaptor(FALSE);
        delete m_pClosePopupImpl;
        // Cleared so that the destructor does not free the adaptor a second time.
        m_pClosePopupImpl = nullptr;
    }
    // Runs before the base class, while the window handle is still usable.
    m_DialogImpl.OnDestroy();
    CDialog::OnDestroy();
}

BOOL CZaraDialog::PreTranslateMessage(MSG* pMsg)
{
    if (m_DialogImpl.PreTranslateMessage(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CZaraDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A control's command names it by its window handle.
    if (m_pExpandButton != nullptr && m_pExpandButton->GetSafeHwnd() != nullptr &&
        lParam == (LPARAM)m_pExpandButton->GetSafeHwnd() && wParam < 0x10000) {
        // The limit of 0x10000 on wParam means the notification code in the high word is 0, a
        // click. For control 1000, 0x000003E8 toggles, while 0x000603E8, a focus notice, passes on
        // to the normal handling.
        Expand(!m_bExpanded);
        return TRUE;
    }
    if (m_DialogImpl.OnCommand(wParam, lParam))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// ---- messages

int CZaraDialog::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Copied before anything is created, so m_bNoShadow has to be set before Create or DoModal; a
    // later change is not passed on.
    m_DialogImpl.m_bNoShadow = m_bNoShadow;
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    return m_DialogImpl.OnCreate();
}

void CZaraDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    m_DialogImpl.OnActivate(nState, pWndOther);
}

BOOL CZaraDialog::OnNcActivate(BOOL bActive)
{
    const LRESULT lResult = DefWindowProc(WM_NCACTIVATE, bActive, 0);
    // A zero result means the activation change was refused, so the frame keeps its present look.
    if (lResult != 0)
        m_DialogImpl.OnNcActivate(bActive);
    return (BOOL)lResult;
}

void CZaraDialog::OnEnable(BOOL bEnable)
{
    CDialog::OnEnable(bEnable);
    // Enabling and disabling reuse the activation path, so a disabled dialog is shown as an
    // inactive one.
    m_DialogImpl.OnNcActivate(bEnable);
}

HBRUSH CZaraDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The same three conditions choose the custom branch in OnEraseBkgnd, which keeps the
    // controls' background in step with the dialog's. A null brush means no opinion and falls
    // through to CDialog.
    if (HasBackgroundBrush() || m_DialogImpl.m_BackgroundImage.GetCount() > 0 || m_DialogImpl.IsVisualManagerStyle()) {
        HBRUSH hbr = m_DialogImpl.OnCtlColor(pDC, pWnd, nCtlColor);
        if (hbr != nullptr)
            return hbr;
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CZaraDialog::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectFooter(0, 0, 0, 0);
    if (m_nExpandHeight > 0 && m_nFooterHeight > 0 && m_bShowFooter) {
        rectFooter = rectClient;
        // The footer starts above the expandable area and runs to the bottom. With footer 40,
        // expand height 120 and a scaled margin of 8, it starts 176 above the bottom when expanded
        // and 56 when collapsed. In client heights of 400 and 280 both give 224, so the edge stays
        // put while the dialog folds.
        rectFooter.top = rectClient.bottom -
                         (m_nFooterHeight + 2 * DpiScaleValue(8) + (m_bExpanded ? m_nExpandHeight : 0));
    }
    BOOL bResult = TRUE;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bPicture = m_DialogImpl.m_BackgroundImage.GetCount() > 0;
    if (HasBackgroundBrush() || bPicture || m_DialogImpl.IsVisualManagerStyle()) {
        // A tiled picture skips the fill. Otherwise the first match wins: own brush, backstage,
        // the look's fill, then the system's.
        if (!(bPicture && m_DialogImpl.m_BackgroundPlacement == BACKGR_TILE)) {
            if (HasBackgroundBrush()) {
                pDC->FillRect(rectClient, &m_brBackground);
            } else if (m_DialogImpl.IsVisualManagerStyle() && m_DialogImpl.IsBackstageMode()) {
                // The backstage layers are composed in memory, each over the one before: base
                // fill, frame picture, left strip, form picture.
                CZaraMemDC memDC(*pDC, this);
                CDC& dc = memDC.GetDC();
                pLook->OnFillBackstageBackground(&dc, this, rectClient);
                if (m_bIsBackstagePage) {
                    OnDrawBackstageImage(&dc, rectClient);
                    // The default width is 0, which draws no strip.
                    const int nStrip = GetBackstageStripWidth();
                    if (nStrip > 0)
                        pLook->OnFillRibbonBackground(&dc, CRect(rectClient.left, rectClient.top,
                                                                 rectClient.left + nStrip, rectClient.bottom));
                }
                if (!m_rectFormImage.IsRectEmpty() && !zara::look::IsHighContrast()) {
                    if (m_pFormImage != nullptr)
                        m_pFormImage->DrawAligned(&dc, m_rectFormImage, 0, 0, 0);
                    else
                        OnDrawBackstageFormImage(&dc, m_rectFormImage);
                }
            } else if (m_DialogImpl.IsVisualManagerStyle()) {
                // Plain white gives way in high contrast and in dark themes, where it would clash
                // with the text colours; the look fills instead, and CDialog does so if the look
                // declines.
                if (m_DialogImpl.m_bWhiteBackground && !zara::look::IsHighContrast() && !pLook->IsDarkTheme())
                    pDC->FillSolidRect(rectClient, RGB(255, 255, 255));
                else if (!pLook->OnFillDialogBar(pDC, this, rectClient))
                    bResult = CDialog::OnEraseBkgnd(pDC);
            } else {
                bResult = CDialog::OnEraseBkgnd(pDC);
            }
        }
        if (!rectFooter.IsRectEmpty())
            pLook->OnFillDialogButtonsArea(pDC, this, rectFooter);
        // Comes after the fill and the footer, so the picture lies over both.
        m_DialogImpl.DrawBackgroundImage(pDC, rectClient);
    } else {
        bResult = CDialog::OnEraseBkgnd(pDC);
        if (!rectFooter.IsRectEmpty() && !zara::look::IsHighContrast()) {
            // A darker line directly above a lighter one makes an engraved separator. High
            // contrast leaves it out, since shades derived from the face colour do not belong to
            // that palette.
            CZaraDrawManager dm(*pDC);
            const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
            dm.DrawLine(rectFooter.left, rectFooter.top, rectFooter.right, rectFooter.top,
                        CZaraDrawManager::DarkenColor(clrFace, 0.1, FALSE));
            dm.DrawLine(rectFooter.left, rectFooter.top + 1, rectFooter.right, rectFooter.top + 1,
                        CZaraDrawManager::LightenColor(clrFace, 0.1, FALSE));
        }
    }
    // These go on top of whichever background was chosen; drawn earlier, they would be painted
    // over.
    m_DialogImpl.DrawSizeBox(pDC);
    m_DialogImpl.DrawAeroMargins(pDC);
    m_DialogImpl.DrawChildGroups(pDC);
    m_DialogImpl.DrawInfoTips(pDC);
    return bResult;
}

void CZaraDialog::OnSize(UINT nType, int cx, int cy)
{
    if (m_DialogImpl.IsOwnerDrawCaption()) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // m_DialogImpl expects a WINDOWPOS, which a size message does not carry, so one is built
        // from the current window rectangle. The flag matches the condition under which
        // OnWindowPosChanged passes its own on.
        WINDOWPOS wp = {};
        wp.x = rectWindow.left;
        wp.y = rectWindow.top;
        wp.cx = rectWindow.Width();
        wp.cy = rectWindow.Height();
        wp.flags = SWP_FRAMECHANGED;
        m_DialogImpl.OnWindowPosChanged(&wp);
    }
    // A FALSE here ends the handling: no tooltip update, no control layout, and m_bMaximized stays
    // as it was.
    if (!m_DialogImpl.UpdateCaptionButtons())
        return;
    // The system's own handling only where it matters: minimise, maximise
    // and the first size after a maximise.
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bMaximized) {
        CDialog::OnSize(nType, cx, cy);
        // The size after a maximise finds the flag TRUE, gets the system's handling and clears it;
        // the steps of a later drag then skip that call.
        m_bMaximized = nType == SIZE_MAXIMIZED;
    }
    m_DialogImpl.UpdateToolTipRect();
    AdjustControlsLayout();
}

void CZaraDialog::OnSysColorChange()
{
    CDialog::OnSysColorChange();
    // The shared colours are refreshed once, by the main window, and before the visual manager is
    // told, so that it can work from the new values.
    if (AfxGetMainWnd() == this) {
        g_globalData.UpdateSysColors();
        CZaraVisualManager::GetInstance()->OnUpdateSystemColors();
    }
}

void CZaraDialog::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CDialog::OnSettingChange(uFlags, lpszSection);
    // Shared metrics, like the colours, are left to the main window; other dialogs do only the
    // base handling.
    if (AfxGetMainWnd() == this) {
        g_globalData.UpdateSysMetrics();
        g_globalData.OnSettingChange(lpszSection);
    }
}

LRESULT CZaraDialog::OnNcHitTest(CPoint point)
{
    const LRESULT nHit = m_DialogImpl.OnNcHitTest(point);
    // 0 is HTNOWHERE and stands for no answer here, so m_DialogImpl cannot report that code as a
    // result of its own.
    return nHit != 0 ? nHit : CDialog::OnNcHitTest(point);
}

void CZaraDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    m_DialogImpl.OnGetMinMaxInfo(lpMMI);
    CDialog::OnGetMinMaxInfo(lpMMI);
}

void CZaraDialog::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // Called before the base handling on hiding as well as on showing.
    m_DialogImpl.LoadPlacement();
    CDialog::OnShowWindow(bShow, nStatus);
    if (!bShow && m_DialogImpl.IsBackstageMode())
        m_DialogImpl.BroadcastUnderlineState(FALSE, FALSE);
}

void CZaraDialog::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    CDialog::OnStyleChanged(nStyleType, lpStyleStruct);
    // The exclusive or leaves only the bits that changed, so switching another extended style,
    // such as topmost, does not count as a change of direction.
    if (nStyleType == GWL_EXSTYLE &&
        ((lpStyleStruct->styleOld ^ lpStyleStruct->styleNew) & WS_EX_LAYOUTRTL) != 0)
        OnRTLChanged((lpStyleStruct->styleNew & WS_EX_LAYOUTRTL) != 0);
}

LRESULT CZaraDialog::OnChangeVisualManager(WPARAM, LPARAM)
{
    // A new look can want a different caption and border, so the frame is set up again.
    m_DialogImpl.SetupNonClientArea();
    return 0;
}

LRESULT CZaraDialog::OnDwmCompositionChanged(WPARAM, LPARAM)
{
    m_DialogImpl.OnDwmCompositionChanged();
    return 0;
}

LRESULT CZaraDialog::OnPowerBroadcast(WPARAM wp, LPARAM)
{
    // The system's answer is taken first and returned unchanged; the refresh on resume is extra
    // work for the main window alone.
    const LRESULT lResult = Default();
    if (wp == PBT_APMRESUMESUSPEND && AfxGetMainWnd() == this)
        g_globalData.OnPowerResume();
    return lResult;
}

LRESULT CZaraDialog::OnDpiChanged(WPARAM, LPARAM)
{
    // The default handling goes first, so the frame is set up after it has done its part.
    const LRESULT lResult = Default();
    m_DialogImpl.SetupNonClientArea();
    return lResult;
}

LRESULT CZaraDialog::OnThemeChanged(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    // Unlike a colour change, this is not limited to the main window. The look is updated before
    // the frame is set up from it.
    CZaraVisualManager::GetInstance()->OnUpdateSystemColors();
    m_DialogImpl.SetupNonClientArea();
    return lResult;
}

LRESULT CZaraDialog::OnSetText(WPARAM, LPARAM)
{
    // The new text must be stored before the redraw, or the caption would be painted with the old
    // one. The redraw is needed only when the look draws the frame.
    const LRESULT lResult = Default();
    if (lResult && m_DialogImpl.IsVisualManagerStyle() && m_DialogImpl.IsVisualManagerNCArea())
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    return lResult;
}

LRESULT CZaraDialog::OnUpdateToolTips(WPARAM wp, LPARAM)
{
    // Only messages with the lowest bit of wp set rebuild the tips; others are ignored.
    if (wp & 1)
        m_DialogImpl.CreateToolTips();
    return 0;
}

void CZaraDialog::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A non-zero answer means the click was used up, so the base class does not see it. The
    // button-down and move handlers below pass the message on in either case.
    if (!m_DialogImpl.OnLButtonUp(point))
        CDialog::OnLButtonUp(nFlags, point);
}

void CZaraDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_DialogImpl.OnLButtonDown(point);
    CDialog::OnLButtonDown(nFlags, point);
}

void CZaraDialog::OnMouseMove(UINT nFlags, CPoint point)
{
    m_DialogImpl.OnMouseMove(nFlags, point);
    CDialog::OnMouseMove(nFlags, point);
}

void CZaraDialog::OnNcPaint()
{
    // FALSE means there is no own frame to draw, and the system paints the standard one.
    if (!m_DialogImpl.OnNcPaint())
        Default();
}

void CZaraDialog::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    m_DialogImpl.OnNcMouseMove(nHitTest, point);
    CDialog::OnNcMouseMove(nHitTest, point);
}

void CZaraDialog::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // Goes together with OnNcPaint: whoever measures the frame should also be the one that draws
    // it.
    if (!m_DialogImpl.OnNcCalcSize(bCalcValidRects, lpncsp))
        CDialog::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CZaraDialog::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // Plain moves and sizes skip this step; it concerns frame changes only.
    if ((lpwndpos->flags & SWP_FRAMECHANGED) != 0)
        m_DialogImpl.OnWindowPosChanged(lpwndpos);
    CDialog::OnWindowPosChanged(lpwndpos);
    // Done after the base call, when the window has its final position. The pointer is null for a
    // dialog without a shadow.
    if (zara::IWindowShadow* pShadow = m_DialogImpl.GetShadow())
        pShadow->UpdatePosition();
}

void CZaraDialog::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Must come first: for moving and sizing, the base call runs a loop of its own and returns
    // only when the user has finished.
    m_DialogImpl.OnSysCommand(nID);
    CDialog::OnSysCommand(nID, lParam);
}

BOOL CZaraDialog::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // TRUE tells the system that the cursor is set; going on to the base class would replace it.
    if (m_DialogImpl.OnSetCursor())
        return TRUE;
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

// With this kind of map entry, FALSE lets the notification travel on to other handlers and TRUE
// ends it, so the result of m_DialogImpl is returned as it is.
BOOL CZaraDialog::OnNeedToolTipText(UINT, NMHDR* pNMH, LRESULT*) { return m_DialogImpl.OnToolTipNeedText(pNMH); }
