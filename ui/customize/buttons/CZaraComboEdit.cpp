/*
 * Steers a toolbar combo from an edit window that lies over its text area. Keys arrive in
 * PreTranslateMessage, before they are dispatched, and HandleKeyDown sends them to the list, posts
 * the button's command or moves the focus. Focus and text changes go to the button's
 * NotifyCommand, which updates the combo. The combo window is fetched through the button at each
 * use, because the button can destroy and replace it during the life of the edit.
 */
#include <afxwin.h>
#include <afxext.h>

#include "CZaraComboEdit.h"

#include "CZaraComboBox.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraMemDC.h"
#include "CZaraToolbarComboBoxButton.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNAMIC(CZaraComboEdit, CZaraHostedEdit)

SHORT(WINAPI* CZaraComboEdit::s_pfnGetKeyState)(int) = ::GetKeyState;

// The EX form of the reflected EN_CHANGE lets the handler's result decide: TRUE ends the
// notification here, FALSE lets the parent window have it too.
BEGIN_MESSAGE_MAP(CZaraComboEdit, CZaraHostedEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, &CZaraComboEdit::OnEditChange)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CZaraComboEdit::CZaraComboEdit(CZaraToolbarComboBoxButton* pButton) : m_pComboButton(pButton) {}

void CZaraComboEdit::SetButtonHot(BOOL bHot)
{
    m_pComboButton->SetHot(bHot);
}

UINT CZaraComboEdit::GetButtonContextMenuId() const
{
    return m_pComboButton->m_nContextMenuId;
}

BOOL CZaraComboEdit::PreTranslateMessage(MSG* pMsg)
{
    CZaraComboBox* pCombo = m_pComboButton->m_pComboWnd;
    const BOOL bCombo = pCombo->GetSafeHwnd() != nullptr;
    // The edit holds the focus while the list is open, so the wheel arrives here and has to be
    // passed on for the list to scroll.
    if (pMsg->message == WM_MOUSEWHEEL && bCombo && pCombo->GetDroppedState()) {
        pCombo->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && HandleKeyDown(*pMsg))
        return TRUE;
    return CZaraEdit::PreTranslateMessage(pMsg);
}

// TRUE when the key is handled here.
BOOL CZaraComboEdit::HandleKeyDown(const MSG& msg)
{
    const UINT nKey = static_cast<UINT>(msg.wParam);
    CZaraComboBox* pCombo = m_pComboButton->m_pComboWnd;
    const BOOL bCombo = pCombo->GetSafeHwnd() != nullptr;
    // GetKeyState sets the high bit of its SHORT while a key is down, which makes the value
    // negative.
    const BOOL bModifier = s_pfnGetKeyState(VK_MENU) < 0 || s_pfnGetKeyState(VK_CONTROL) < 0;
    const BOOL bDropped = bCombo && pCombo->GetDroppedState();

    if (!bModifier && bCombo) {
        const BOOL bListKey = nKey == VK_PRIOR || nKey == VK_NEXT || nKey == VK_END || nKey == VK_HOME ||
                              nKey == VK_UP || nKey == VK_DOWN;
        // Enter is taken whether the list is open or closed; the movement keys are taken only
        // while it is open.
        if (nKey == VK_RETURN || (bListKey && bDropped)) {
            SetFocus();
            if (bDropped) {
                // The list moves or commits its selection.
                pCombo->SendMessage(WM_KEYDOWN, msg.wParam, msg.lParam);
            } else if (CWnd* pOwner = pCombo->GetOwner()) {
                // The text must be stored before the command is posted, since the handler runs
                // later and may read it. The notification code in the command is 0.
                GetWindowText(m_pComboButton->m_strEditText);
                pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(m_pComboButton->m_nID, 0),
                                    reinterpret_cast<LPARAM>(pCombo->GetSafeHwnd()));
            }
            return TRUE;
        }
    }
    switch (nKey) {
    case VK_TAB:
        if (CWnd* pParent = GetParent()) {
            if (CWnd* pNext = pParent->GetNextDlgTabItem(this, FALSE))
                pNext->SetFocus();
        }
        return TRUE;
    // The list closes before the focus moves to the frame, so Escape both cancels the list and
    // leaves the combo.
    case VK_ESCAPE:
        if (bCombo)
            pCombo->ShowDropDown(FALSE);
        if (CFrameWnd* pFrame = GetTopLevelFrame())
            pFrame->SetFocus();
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        if (bModifier || !bCombo)
            break;
        // An open list has already taken these keys above, so the arrow opens the closed list and
        // does not move its selection.
        if (!bDropped) {
            pCombo->ShowDropDown(TRUE);
            if (CWnd* pParent = pCombo->GetParent())
                pParent->InvalidateRect(m_pComboButton->m_rectComboArea);
        }
        return TRUE;
    default:
        break;
    }
    return FALSE;
}

void CZaraComboEdit::OnSetFocus(CWnd* pOldWnd)
{
    CZaraEdit::OnSetFocus(pOldWnd);
    m_pComboButton->SetHot(TRUE);
    m_pComboButton->NotifyCommand(CBN_SETFOCUS);
}

void CZaraComboEdit::OnKillFocus(CWnd* pNewWnd)
{
    CZaraEdit::OnKillFocus(pNewWnd);
    // When the button tears its windows down it clears m_pComboWnd before it destroys this edit,
    // so a focus lost at that moment is not reported.
    if (m_pComboButton->m_pComboWnd->GetSafeHwnd() != nullptr) {
        m_pComboButton->SetHot(FALSE);
        m_pComboButton->NotifyCommand(CBN_KILLFOCUS);
    }
}

BOOL CZaraComboEdit::OnEditChange()
{
    // On glass the whole text is repainted at once through OnPaint's memory DC, not just the part
    // the edit control redraws.
    if (m_bOnGlass) {
        Invalidate(FALSE);
        UpdateWindow();
    }
    return m_pComboButton->NotifyCommand(CBN_EDITCHANGE);
}

BOOL CZaraComboEdit::IsShowingPrompt() const
{
    return GetWindowTextLength() == 0 && !m_pComboButton->GetPromptText().IsEmpty() && !HasFocus();
}

// Each branch that does not end in Default needs its own CPaintDC: that validates the update
// region, and without it WM_PAINT would come again and again.
void CZaraComboEdit::OnPaint()
{
    if (IsShowingPrompt()) {
        CPaintDC dc(this);
        PaintPrompt(dc);
        return;
    }
    if (m_bOnGlass) {
        CPaintDC dc(this);
        CZaraMemDC memDC(dc, this);
        // The control renders its client area into the memory DC, so text and background reach the
        // glass together.
        SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memDC.GetDC().GetSafeHdc()), PRF_CLIENT);
        return;
    }
    Default();
}

void CZaraComboEdit::PaintPrompt(CDC& dc)
{
    CRect rect;
    GetClientRect(rect);
    CFont* pOldFont = dc.SelectObject(m_pComboButton->TextFont());
    dc.SetBkMode(TRANSPARENT);
    COLORREF clrText = g_globalData.m_clrWindowText;
    COLORREF clrBk = g_globalData.m_clrWindow;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // The look may replace both colours passed in, and a null brush means the plain window brush
    // is used below.
    const HBRUSH hBrush = pLook->GetToolbarEditColors(m_pComboButton, clrText, clrBk);
    const CString strPrompt = m_pComboButton->GetPromptText();
    if (m_pComboButton->IsControlAero()) {
        CZaraDrawManager(dc).DrawRect(rect, clrBk, (COLORREF)-1);
        rect.DeflateRect(1, 1);
        m_pComboButton->DrawButtonText(&dc, strPrompt, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
                                g_globalData.m_clrGrayedText, 0);
    } else {
        ::FillRect(dc.GetSafeHdc(), rect, hBrush != nullptr ? hBrush : (HBRUSH)g_globalData.m_brWindow.GetSafeHandle());
        rect.DeflateRect(1, 1);
        dc.SetTextColor(m_clrPrompt != (COLORREF)-1 ? m_clrPrompt : pLook->GetEditPromptColor());
        dc.DrawText(strPrompt, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    dc.SelectObject(pOldFont);
}
