/*
 * Draws a button as a link and opens its target on a click or on releasing Return. Both routes
 * meet in OnClicked, which builds the string with GetOpenString and hands it to the shell or to a
 * replacement function. OnChangeFont keeps an underlined copy of the control's font, which drawing
 * and SizeToContent share, falling back to the global underlined font when there is none. With
 * m_bPlainClick set nothing is opened and the click goes to the parent like that of an ordinary
 * button.
 */
#include "CZaraURLLinkButton.h"
#include "CZaraAliveCheck.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"

#include <shellapi.h>

namespace {

// Shared by all links of the process; null selects ShellExecuteW.
CZaraURLLinkButton::PFNSHELLEXECUTE s_pfnShellExecute = nullptr;

}  // namespace

IMPLEMENT_DYNAMIC(CZaraURLLinkButton, CZaraButton)

CZaraURLLinkButton::CZaraURLLinkButton()
    : m_bMultiLineText(FALSE), m_bAlwaysUnderline(TRUE), m_bPlainClick(FALSE), m_clrLink((COLORREF)-1),
      m_clrLinkHot((COLORREF)-1)
{
    m_nBorderStyle = 3;
    m_szPressShift = CSize(0, 0);
    m_bParentBackground = TRUE;
    SetMouseCursorHand();
}

CZaraURLLinkButton::~CZaraURLLinkButton() {}

// The _EX form lets OnClicked decide who hears of the click: TRUE ends it here, FALSE passes
// BN_CLICKED on to the parent.
BEGIN_MESSAGE_MAP(CZaraURLLinkButton, CZaraButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CZaraURLLinkButton::OnClicked)
END_MESSAGE_MAP()

CZaraURLLinkButton::PFNSHELLEXECUTE CZaraURLLinkButton::SetShellExecute(PFNSHELLEXECUTE pfn)
{
    PFNSHELLEXECUTE pfnOld = s_pfnShellExecute;
    s_pfnShellExecute = pfn;
    return pfnOld;
}

void CZaraURLLinkButton::SetURL(LPCTSTR lpszURL) { m_strURL = lpszURL != nullptr ? lpszURL : L""; }

void CZaraURLLinkButton::SetURLPrefix(LPCTSTR lpszPrefix)
{
    m_strURLPrefix = lpszPrefix != nullptr ? lpszPrefix : L"";
}

// A value of -1 for either colour leaves that state to the look.
void CZaraURLLinkButton::SetColors(COLORREF clrLink, COLORREF clrLinkHot)
{
    m_clrLink = clrLink;
    m_clrLinkHot = clrLinkHot;
}

// With the prefix "mailto:", no URL and the caption "info", the result is "mailto:info". No
// separator is added. Before the window exists and without a URL, only the prefix is returned.
CString CZaraURLLinkButton::GetOpenString() const
{
    CString strTarget = m_strURL;
    if (strTarget.IsEmpty() && GetSafeHwnd() != nullptr)
        GetWindowText(strTarget);
    return m_strURLPrefix + strTarget;
}

void CZaraURLLinkButton::OnChangeFont()
{
    // CreateFontIndirect needs an empty CFont, so the old copy goes first. If the control has no
    // font, the object stays empty and the users of it take the global font.
    m_fontUnderline.DeleteObject();
    LOGFONTW lf = {};
    if (m_hFont != nullptr && ::GetObjectW(m_hFont, sizeof(lf), &lf) != 0) {
        lf.lfUnderline = TRUE;
        m_fontUnderline.CreateFontIndirect(&lf);
    }
}

BOOL CZaraURLLinkButton::OnClicked()
{
    if (!IsWindowEnabled())
        return TRUE;
    if (m_bPlainClick) {
        // Clears the hot state and repaints at once, so the link does not look hot while the
        // parent handles the click.
        m_bPointerOver = FALSE;
        Invalidate();
        UpdateWindow();
        return FALSE;
    }
    BeginWaitCursor();
    const CString strOpen = GetOpenString();
    PFNSHELLEXECUTE pfn = s_pfnShellExecute != nullptr ? s_pfnShellExecute : &::ShellExecuteW;
    // The shell may pump messages while it starts the target: an application
    // that closes the link's dialog meanwhile takes the link with it.
    const CZaraAliveCheck alive(this);
    // Shown normally: a hidden start would leave a browser or mail client invisible.
    pfn(nullptr, nullptr, strOpen, nullptr, nullptr, SW_SHOWNORMAL);
    EndWaitCursor();
    // Gone: handled, so that the parent hears nothing of the link.
    if (alive.IsGone())
        return TRUE;
    // Members may be touched again only after the check above.
    m_bPointerOver = FALSE;
    Invalidate();
    UpdateWindow();
    return TRUE;
}

BOOL CZaraURLLinkButton::PreTranslateMessage(MSG* pMsg)
{
    // A link handles the keys itself: Space is swallowed both ways, and Return opens the target on
    // key up, so holding it down does not open it repeatedly.
    if (!m_bPlainClick) {
        if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_SPACE || pMsg->wParam == VK_RETURN))
            return TRUE;
        if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_SPACE)
            return TRUE;
        if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_RETURN) {
            OnClicked();
            return TRUE;
        }
    }
    return CZaraButton::PreTranslateMessage(pMsg);
}

void CZaraURLLinkButton::OnDraw(CDC* pDC, const CRect& rect)
{
    if (m_bOnGlass) {
        CZaraDrawManager dm(*pDC);
        dm.DrawDottedRect(rect, RGB(127, 127, 127));
    } else {
        pDC->DrawFocusRect(rect);
    }
}

void CZaraURLLinkButton::OnDrawText(CDC* pDC, const CRect& rect, UINT)
{
    // Without a focus frame, the underline is what shows the keyboard focus.
    const BOOL bUnderline = m_bAlwaysUnderline || m_bPointerOver || (!m_bFocusFrame && ::GetFocus() == GetSafeHwnd());
    CFont* pOldFont;
    if (bUnderline)
        pOldFont = pDC->SelectObject(m_fontUnderline.GetSafeHandle() != nullptr ? &m_fontUnderline
                                                                                : &g_globalData.m_fontUnderline);
    else
        pOldFont = SelectFont(pDC);
    COLORREF clr = m_bPointerOver ? m_clrLinkHot : m_clrLink;
    if (clr == (COLORREF)-1)
        clr = CZaraVisualManager::GetInstance()->GetURLLinkColor(this, m_bPointerOver);
    pDC->SetTextColor(clr);
    pDC->SetBkMode(TRANSPARENT);
    // Wrapped text is always left-aligned; m_nTextAlign matters only for a single line.
    UINT uiFormat = DT_WORDBREAK;
    if (!m_bMultiLineText) {
        uiFormat = DT_SINGLELINE;
        if (m_nTextAlign == 1)
            uiFormat |= DT_RIGHT;
        else if (m_nTextAlign == 2)
            uiFormat |= DT_CENTER;
    }
    CString strText;
    GetWindowText(strText);
    CRect rectText = rect;
    if (m_bOnGlass)
        CZaraVisualManager::GetInstance()->OnDrawControlText(pDC, strText, rectText, uiFormat, 6, clr);
    else
        pDC->DrawText(strText, rectText, uiFormat);
    // The font must leave the DC before OnChangeFont can delete it.
    pDC->SelectObject(pOldFont);
}

CSize CZaraURLLinkButton::SizeToContent(BOOL bVCenter, BOOL bHCenter)
{
    // A link with an image is measured by the base class.
    if (m_szImage != CSize(0, 0))
        return CZaraButton::SizeToContent(FALSE);
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(m_fontUnderline.GetSafeHandle() != nullptr ? &m_fontUnderline
                                                                                : &g_globalData.m_fontUnderline);
    CString strText;
    GetWindowText(strText);
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectText = rectClient;
    dc.DrawText(strText, rectText, DT_CALCRECT | DT_SINGLELINE);
    // Three pixels on each side: an 80 x 13 text gives a size of 86 x 19.
    rectText.InflateRect(3, 3);
    const CSize size = rectText.Size();
    if (bVCenter || bHCenter) {
        CRect rectOld = rectClient;
        // SetWindowPos places a child in its parent's client coordinates.
        MapWindowPoints(GetParent(), rectOld);
        // Centres within the old area: an old width of 120 and a new one of 86 move the left edge
        // by 17.
        const int dx = bHCenter ? (rectOld.Width() - size.cx) / 2 : 0;
        const int dy = bVCenter ? (rectOld.Height() - size.cy) / 2 : 0;
        SetWindowPos(nullptr, rectOld.left + dx, rectOld.top + dy, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(nullptr, -1, -1, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    dc.SelectObject(pOldFont);
    return size;
}
