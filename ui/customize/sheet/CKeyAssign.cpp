/*
 * Collects keystrokes into one accelerator by catching key messages before the edit sees them.
 * Modifiers come and go until another key completes the combination; from then on releases change
 * nothing, and the next fresh press starts over. The first non-modifier key message after gaining
 * the focus by keyboard is swallowed.
 */
#include "CKeyAssign.h"

BEGIN_MESSAGE_MAP(CKeyAssign, CZaraEdit)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CKeyAssign::CKeyAssign() : m_bKeyDefined(FALSE), m_Accel{}, m_KeyFormatter(&m_Accel), m_bFocusKeyConsumed(FALSE)
{
    ResetKey();
}

CKeyAssign::~CKeyAssign() = default;

void CKeyAssign::ResetKey()
{
    // Assigned in place, because the formatter was constructed with this structure's address.
    m_Accel = ACCEL{};
    m_bKeyDefined = FALSE;
    if (GetSafeHwnd() != nullptr)
        SetWindowText(L"");
}

void CKeyAssign::ShowKey()
{
    CString str;
    m_KeyFormatter.Format(str);
    SetWindowText(str);
}

BOOL CKeyAssign::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // Focus gained by a click has no keystroke to swallow, so the first key pressed counts.
        m_bFocusKeyConsumed = TRUE;
        SetFocus();
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        break;
    default:
        return CZaraEdit::PreTranslateMessage(pMsg);
    }

    const BOOL bPressed = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    // Bit 30 says the key was already down: a held key must not restart the combination through
    // auto-repeat.
    const BOOL bRepeat = bPressed && (pMsg->lParam & (1 << 30)) != 0;
    if (bPressed && !bRepeat && m_bKeyDefined)
        ResetKey();

    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    if (!m_bKeyDefined) {
        auto modifier = [&](BYTE flag) {
            if (bPressed)
                m_Accel.fVirt |= flag;
            else
                m_Accel.fVirt &= ~flag;
        };
        if (nKey == VK_SHIFT)
            modifier(FSHIFT);
        else if (nKey == VK_CONTROL)
            modifier(FCONTROL);
        else if (nKey == VK_MENU)
            modifier(FALT);
        else if (!m_bFocusKeyConsumed) {
            // The keystroke that brought the focus here.
            m_bFocusKeyConsumed = TRUE;
            return TRUE;
        } else if (!bPressed) {
            // The release of a key pressed before the combination started
            // (the Escape or Tab that just cleared it) leaves it as it is.
            return TRUE;
        } else {
            // Ctrl then K: FCONTROL (8) is set first, then K stores 0x4B and FVIRTKEY (1), giving
            // flags of 9.
            m_Accel.key = static_cast<WORD>(nKey);
            m_bKeyDefined = TRUE;
            m_Accel.fVirt |= FVIRTKEY;
        }
    }

    if ((m_Accel.fVirt & FVIRTKEY) && !(m_Accel.fVirt & (FCONTROL | FSHIFT | FALT))) {
        // Shift+Tab carries a modifier, so it is recorded as a shortcut and does not move the
        // focus.
        if (m_Accel.key == VK_TAB) {
            ResetKey();
            return CZaraEdit::PreTranslateMessage(pMsg);
        }
        if (m_Accel.key == VK_ESCAPE) {
            ResetKey();
            return TRUE;
        }
    }
    ShowKey();
    return TRUE;
}

void CKeyAssign::OnKillFocus(CWnd* pNewWnd)
{
    m_bFocusKeyConsumed = FALSE;
    CZaraEdit::OnKillFocus(pNewWnd);
}
