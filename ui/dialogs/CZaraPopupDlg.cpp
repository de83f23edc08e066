/*
 * Builds and paints the content of a popup window, either from a dialog template or from a record
 * with an icon, a text and a link. CreateFromParams makes the window first and then calls
 * RebuildContent, which measures, places and fills the controls and leaves the total in
 * m_sizeContent for the popup window to read. Colours, drags, commands and the close request go to
 * m_pParentPopup, which OnCreate sets and which is null under another kind of parent. The popup
 * window sets m_bInCreate and m_bMenuIsActive to steer how focus is taken and reported.
 */
#include "CZaraPopupDlg.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraPopupWindow.h"
#include "CZaraVisualManager.h"
#include "ZaraDialogsResource.h"

#include <algorithm>

namespace popup_dlg_impl {

// The icon and the text static share this id, so they are reached through m_wndIcon and m_wndText
// and not by id.
const UINT kStaticId = 0xFFFF;

// A text cut to its first characters and "..." when too long.
CString Shortened(const CString& str)
{
    // A text of 512 characters passes whole; one of 513 keeps its first 511 and comes out 514 long
    // with the dots.
    if (str.GetLength() <= CZaraPopupDlg::kMaxTextLength)
        return str;
    return str.Left(CZaraPopupDlg::kMaxTextLength - 1) + L"...";
}

CString ClassNameOf(CWnd* pWnd)
{
    // Starts empty, so a failed call gives an empty name that matches no class.
    wchar_t szClass[32] = L"";
    ::GetClassNameW(pWnd->GetSafeHwnd(), szClass, 31);
    return szClass;
}

}  // namespace popup_dlg_impl

IMPLEMENT_DYNCREATE(CZaraPopupDlg, CZaraDialog)

// clang-format off
BEGIN_MESSAGE_MAP(CZaraPopupDlg, CZaraDialog)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraPopupDlg::OnPrintClient)
END_MESSAGE_MAP()
// clang-format on

CZaraPopupDlg::CZaraPopupDlg()
    : m_pParentPopup(nullptr),
      m_bFromParams(FALSE),
      m_pContext(nullptr),
      m_sizeContent(0, 0),
      m_bInCreate(FALSE),
      m_bMenuIsActive(FALSE)
{
}

CZaraPopupDlg::~CZaraPopupDlg() = default;

int CZaraPopupDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    // WM_CREATE comes before WM_INITDIALOG, so the popup window is known by the time OnInitDialog
    // asks it for link colours.
    m_pParentPopup = DYNAMIC_DOWNCAST(CZaraPopupWindow, GetParent());
    return 0;
}

BOOL CZaraPopupDlg::CreateFromParams(const PopupParamsRecord& params, CWnd* pParent)
{
    m_bUseLibraryResources = TRUE;  // the template is the library's
    if (!Create(IDD_ZARA_POPUP_PARAMS, pParent))
        return FALSE;
    // The window must exist before RebuildContent, which measures with its device context and
    // makes the controls as its children.
    m_Params = params;
    RebuildContent();
    return TRUE;
}

CSize CZaraPopupDlg::UpdateContentText(const CString& strText)
{
    if (!m_bFromParams || m_wndText.GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    // The whole text is kept in the record and shortened again at each rebuild. A dialog made
    // without a text has no text control and was turned away above.
    m_Params.strText = strText;
    RebuildContent();
    return m_sizeContent;
}

void CZaraPopupDlg::SetLinkColors(CZaraURLLinkButton* pLink)
{
    if (m_pParentPopup != nullptr)
        pLink->SetColors(m_pParentPopup->GetLinkColor(this, FALSE), m_pParentPopup->GetLinkColor(this, TRUE));
}

void CZaraPopupDlg::RebuildContent()
{
    using namespace popup_dlg_impl;
    const int mx = DpiScaleValue(m_Params.nHorzMargin);
    const int my = DpiScaleValue(m_Params.nVertMargin);
    const CString strText = Shortened(m_Params.strText);
    const CString strLink = Shortened(m_Params.strLinkText);
    const CSize sizeText = GetOptimalTextSize(strText);
    const CSize sizeLink = GetOptimalTextSize(strLink);
    // Text and link share the wider of the two widths, so their left and right edges line up.
    const int w = std::max(sizeText.cx, sizeLink.cx);
    int x = mx;
    int y = my;
    int nIconWidth = 0;
    int nIconHeight = 0;
    const UINT nMove = SWP_NOZORDER | SWP_NOACTIVATE;

    if (m_Params.hIcon != nullptr) {
        const CSize sizeIcon = CZaraGlobalUtils::GetIconSize(m_Params.hIcon);
        const CRect rectIcon(mx, my, mx + sizeIcon.cx, my + sizeIcon.cy);
        if (m_wndIcon.GetSafeHwnd() != nullptr)
            m_wndIcon.SetWindowPos(nullptr, rectIcon.left, rectIcon.top, rectIcon.Width(), rectIcon.Height(), nMove);
        else
            m_wndIcon.Create(L"", WS_CHILD | SS_ICON | SS_NOPREFIX, rectIcon, this, kStaticId);
        // The static stays hidden and just holds the icon: OnDraw asks for it with STM_GETICON and
        // paints it at the static's place.
        m_wndIcon.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(m_Params.hIcon));
        nIconWidth = sizeIcon.cx + DpiScaleValue(10);
        // The icon column counts its own top and bottom margin, to be compared with y below, which
        // also ends with a margin.
        nIconHeight = sizeIcon.cy + 2 * my;
        x += nIconWidth;
    }
    if (!strText.IsEmpty()) {
        const CRect rectText(x, y, x + w, y + sizeText.cy);
        // On a rebuild the existing control is refilled and moved; making it again would fail on a
        // CWnd that already has a window.
        if (m_wndText.GetSafeHwnd() != nullptr) {
            m_wndText.SetWindowText(strText);
            m_wndText.SetWindowPos(nullptr, rectText.left, rectText.top, rectText.Width(), rectText.Height(), nMove);
        } else {
            m_wndText.Create(strText, WS_CHILD | WS_VISIBLE | SS_NOPREFIX, rectText, this, kStaticId);
        }
        m_wndText.SetFont(&g_globalData.m_fontRegular, TRUE);
        y = rectText.bottom + my;
    }
    if (!strLink.IsEmpty()) {
        const CRect rectLink(x, y, x + w, y + sizeLink.cy);
        if (m_btnLink.GetSafeHwnd() != nullptr) {
            m_btnLink.SetWindowText(strLink);
            m_btnLink.SetWindowPos(nullptr, rectLink.left, rectLink.top, rectLink.Width(), rectLink.Height(), nMove);
        } else {
            m_btnLink.Create(strLink, WS_CHILD | WS_VISIBLE, rectLink, this, m_Params.nLinkID);
        }
        m_btnLink.m_bVisualManagerStyle = TRUE;
        m_btnLink.m_bFocusFrame = FALSE;
        m_btnLink.m_bMultiLineText = TRUE;
        m_btnLink.m_bAlwaysUnderline = FALSE;
        m_btnLink.m_bPlainClick = !m_Params.bOpenLink;
        SetLinkColors(&m_btnLink);
        y = rectLink.bottom + my;
    }
    // With margins of 10, a 32 pixel icon and a gap of 10, a text 200 wide gives 42 + 200 + 20 =
    // 262. The height is the taller of the icon column and the stacked texts.
    m_sizeContent = CSize(nIconWidth + w + 2 * mx, std::max(nIconHeight, y));
}

CSize CZaraPopupDlg::GetOptimalTextSize(const CString& strText)
{
    if (strText.IsEmpty())
        return CSize(0, 0);
    CRect rectWork;
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (::GetMonitorInfoW(::MonitorFromPoint(rectWindow.TopLeft(), MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);

    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&g_globalData.m_fontRegular);
    // At least a pixel, or the box would never grow.
    const int b = std::max(g_globalData.m_nTextHeight, 1);
    // The trial box grows in both directions at once, which keeps it at 3:1: with a text height of
    // 16 it goes 48 by 16, 96 by 32, 144 by 48. The loop ends when the wrapped text is no higher
    // than the box, or when the box outgrows the work area.
    CRect rectBox(0, 0, 3 * b, b);
    CRect rectText;
    for (;;) {
        rectText = rectBox;
        dc.DrawText(strText, rectText, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
        if (rectText.Height() <= rectBox.Height() || rectBox.Width() > rectWork.Width() ||
            rectBox.Height() > rectWork.Height())
            break;
        rectBox.right += 3 * b;
        rectBox.bottom += b;
    }
    dc.SelectObject(pOldFont);
    return CSize(rectText.Width() + m_Params.nVertMargin / 2, rectText.Height() + m_Params.nHorzMargin / 2);
}

BOOL CZaraPopupDlg::IsIconStatic(CWnd* pWnd)
{
    // The type bits are masked out first because SS_ICON is one value of a field and not a flag of
    // its own.
    return popup_dlg_impl::ClassNameOf(pWnd) == L"Static" && (pWnd->GetStyle() & SS_TYPEMASK) == SS_ICON;
}

BOOL CZaraPopupDlg::OnInitDialog()
{
    CZaraDialog::OnInitDialog();
    // This must follow the base call, as the downcasts find just those children that already have
    // a C++ object of the right class attached.
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        if (auto* pButton = DYNAMIC_DOWNCAST(CZaraButton, pChild)) {
            pButton->m_bFocusFrame = FALSE;
            if (auto* pLink = DYNAMIC_DOWNCAST(CZaraURLLinkButton, pButton))
                SetLinkColors(pLink);
        } else if (IsIconStatic(pChild)) {
            // The dialog draws these icons itself.
            pChild->ShowWindow(SW_HIDE);
        }
    }
    return TRUE;
}

void CZaraPopupDlg::OnDraw(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // The popup window answers FALSE when it has no colours of its own in force; then the look
    // fills the background.
    if (m_pParentPopup == nullptr || !m_pParentPopup->OnFillDialogBackground(pDC, this, rectClient))
        CZaraVisualManager::GetInstance()->OnFillPopupWindowBackground(pDC, rectClient);
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        if (!IsIconStatic(pChild))
            continue;
        CRect rectChild;
        pChild->GetWindowRect(rectChild);
        ScreenToClient(rectChild);
        const HICON hIcon = reinterpret_cast<HICON>(pChild->SendMessage(STM_GETICON));
        if (hIcon != nullptr)
            pDC->DrawIcon(rectChild.TopLeft(), hIcon);
    }
}

void CZaraPopupDlg::OnPaint()
{
    CPaintDC dc(this);
    CZaraMemDC memDC(dc, this);
    OnDraw(&memDC.GetDC());
}

LRESULT CZaraPopupDlg::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // Shares OnDraw with OnPaint, so a printed copy shows the same background and icons. A request
    // without PRF_CLIENT draws nothing.
    if ((lParam & PRF_CLIENT) != 0)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

BOOL CZaraPopupDlg::OnEraseBkgnd(CDC* pDC)
{
    // TRUE is returned either way, so Windows does no erasing of its own.
    if (g_globalData.m_pfDrawThemeParentBackground == nullptr) {
        CRect rectClient;
        GetClientRect(rectClient);
        CZaraVisualManager::GetInstance()->OnFillPopupWindowBackground(pDC, rectClient);
    }
    return TRUE;
}

HBRUSH CZaraPopupDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return CZaraDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkMode(TRANSPARENT);
    COLORREF clrText = CZaraVisualManager::GetInstance()->GetPopupWindowTextColor(m_pParentPopup);
    if (m_pParentPopup != nullptr) {
        const COLORREF clrOwn = m_pParentPopup->GetTextColor(this, FALSE, FALSE);
        if (clrOwn != static_cast<COLORREF>(-1))
            clrText = clrOwn;
    }
    // This test comes last so that high contrast wins over both the look's colour and the popup
    // window's own.
    if (g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast)
        clrText = g_globalData.m_clrWindowText;
    pDC->SetTextColor(clrText);
    // The empty brush, with the transparent text mode, lets the background painted by OnDraw show
    // through the static.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CZaraPopupDlg::PreTranslateMessage(MSG* pMsg)
{
    // A press on the surface or on a static drags the whole popup.
    if (pMsg->message == WM_LBUTTONDOWN && m_pParentPopup != nullptr && m_pParentPopup->GetSafeHwnd() != nullptr) {
        CWnd* pPressed = CWnd::FromHandle(pMsg->hwnd);
        if (pMsg->hwnd == GetSafeHwnd() || popup_dlg_impl::ClassNameOf(pPressed) == L"Static")
            m_pParentPopup->StartDragging();
    }
    return CZaraDialog::PreTranslateMessage(pMsg);
}

void CZaraPopupDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    CZaraDialog::OnLButtonDown(nFlags, point);
    // The popup window's handler ignores the point and reads the cursor itself, so the point goes
    // over in this dialog's coordinates.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
    SetFocus();
}

BOOL CZaraPopupDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const HWND hwndControl = reinterpret_cast<HWND>(lParam);
    // Enter and Escape close the popup.
    if (hwndControl == nullptr && (nID == IDOK || nID == IDCANCEL)) {
        if (m_pParentPopup != nullptr)
            m_pParentPopup->SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (m_pParentPopup != nullptr) {
        // The popup window's buttons are children of this dialog when they do not fit the caption,
        // and their commands then arrive here. They are tried before the link and the base class.
        if (m_pParentPopup->ProcessButtonCommand(hwndControl))
            return TRUE;
        if (hwndControl != nullptr && hwndControl == m_btnLink.GetSafeHwnd() && nID == m_Params.nLinkID &&
            m_pParentPopup->OnClickLinkButton(nID))
            return TRUE;
    }
    return CZaraDialog::OnCommand(wParam, lParam);
}

void CZaraPopupDlg::OnSetFocus(CWnd* pOldWnd)
{
    // A popup never takes the focus while it opens.
    if (m_bInCreate && pOldWnd != nullptr && pOldWnd->GetSafeHwnd() != nullptr) {
        // The focus goes straight back to the window that had it. With no old window to name, the
        // base class handles it, and CommonCreate restores the focus at its end.
        pOldWnd->SetFocus();
        return;
    }
    CZaraDialog::OnSetFocus(pOldWnd);
}

BOOL CZaraPopupDlg::HasFocus() const
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    // An open options menu counts as work in the popup, whatever the focus and foreground tests
    // below would say.
    if (m_bMenuIsActive)
        return TRUE;
    CWnd* pMain = AfxGetApp() != nullptr ? AfxGetMainWnd() : nullptr;
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr || pMain->IsIconic() || !pMain->IsWindowVisible() ||
        ::GetForegroundWindow() != pMain->GetSafeHwnd())
        return FALSE;
    const HWND hwndFocus = ::GetFocus();
    return hwndFocus != nullptr && (hwndFocus == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), hwndFocus));
}
