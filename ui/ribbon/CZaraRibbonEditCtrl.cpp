#include "CZaraRibbonEditCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraDrawManager.h"
#include "CZaraClearButton.h"
#include "CZaraCommandsMenu.h"
#include "CZaraContextMenuManager.h"
#include "CZaraDropDownList.h"
#include "CZaraGlobalData.h"
#include "CZaraKeyboardManager.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonEdit.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraVisualManager.h"
#include "ZaraMouseLeaveTimer.h"

#include <afxext.h>
#include <richedit.h>

IMPLEMENT_DYNAMIC(CZaraRibbonEditCtrl, CRichEditCtrl)

BEGIN_MESSAGE_MAP(CZaraRibbonEditCtrl, CRichEditCtrl)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(EN_CHANGE, &CZaraRibbonEditCtrl::OnChange)
    ON_WM_PAINT()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_MOUSELEAVE, &CZaraRibbonEditCtrl::OnMouseLeave)
    ON_WM_DESTROY()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()


CZaraRibbonEditCtrl::CZaraRibbonEditCtrl(CZaraRibbonEdit& edit)
    : m_edit(edit), m_bTracked(FALSE), m_bIsHighlighted(FALSE), m_bIsContextMenu(FALSE)
{
    EnableActiveAccessibility();
}

void CZaraRibbonEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CRichEditCtrl::OnSetFocus(pOldWnd);
    m_edit.m_bEdit = TRUE;
    m_edit.m_bNotifyCommand = TRUE;
    m_edit.Redraw();
    GetWindowText(m_strOldText);
}

void CZaraRibbonEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CRichEditCtrl::OnKillFocus(pNewWnd);
    OnFocusLost(pNewWnd);
}

void CZaraRibbonEditCtrl::OnFocusLost(CWnd* pNewWnd)
{
    // A commands search starts empty each time, and its results go with it.
    if (m_edit.IsCommandsSearch()) {
        SetWindowText(L"");
        if (CZaraCommandsMenu* pResults = CZaraCommandsMenu::FindInActiveChain())
            pResults->SendMessage(WM_CLOSE);
    }
    m_edit.m_bEdit = FALSE;
    m_edit.Redraw();
    SetSel(0, 0);
    RedrawWindow();
    GetWindowText(m_strOldText);
    m_edit.m_strEdit = m_strOldText;

    // Copies elsewhere learn the text when it is final: at once with
    // completion, else when focus moves inside the popup that holds the edit.
    BOOL bShare = m_edit.m_bAutoComplete;
    if (!bShare && pNewWnd != nullptr) {
        CZaraRibbonPanelMenuBar* pMenuBar = m_edit.GetParentMenuBar();
        bShare = pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr &&
                 pMenuBar->GetParent() == CZaraPopupMenu::m_pActivePopupMenu && ::IsChild(pNewWnd->GetSafeHwnd(), m_hWnd);
    }
    // Clearing the text is part of the editing.
    const CWnd* pClear = m_edit.GetClearButton();
    const BOOL bToClear = pNewWnd != nullptr && pClear != nullptr && pNewWnd->GetSafeHwnd() == pClear->GetSafeHwnd();
    const BOOL bNotify = m_edit.m_bNotifyCommand && !bToClear;
    // The edits sharing the text keep the reason of the change before. The
    // text runs their search, which may close the frame, this edit with it.
    if (bShare) {
        CZaraAliveCheck alive(this, m_edit.Lifeline());
        m_edit.SetEditText(m_strOldText);
        if (alive.IsGone())
            return;
    }
    if (bNotify) {
        m_edit.m_nChangeReason = 2;
        m_edit.NotifyCommand(TRUE);
    }
}

void CZaraRibbonEditCtrl::OnChange()
{
    GetWindowText(m_edit.m_strEdit);
    if (m_edit.m_bSearchMode)
        m_edit.UpdateClearButton();
    m_edit.OnSearch();
}

BOOL CZaraRibbonEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_ERASEBKGND)
        return TRUE;
    if (!m_bIsContextMenu && pMsg->message == WM_LBUTTONDOWN && OnPress(pMsg))
        return TRUE;
    if (!m_bIsContextMenu && pMsg->message == WM_MOUSEMOVE && !m_edit.IsDisabled() && OnTrackMouse(pMsg))
        return TRUE;
    if (m_bIsContextMenu || pMsg->message != WM_KEYDOWN || m_edit.IsDisabled())
        return CRichEditCtrl::PreTranslateMessage(pMsg);
    if (m_edit.OnProcessKey((UINT)pMsg->wParam))
        return TRUE;
    if (OnClipboardKey((UINT)pMsg->wParam))
        return TRUE;
    const BOOL bDroppedDown = m_edit.IsDroppedDown();
    switch (pMsg->wParam) {
    case VK_TAB:
        if (!m_edit.IsFocused())
            return TRUE;
        break;
    case VK_RETURN:
        if (OnEnter())
            return TRUE;
        break;
    case VK_ESCAPE:
        if (OnEscape())
            return TRUE;
        break;
    case VK_DOWN:
    case VK_F4:
        if (m_edit.m_bHasDropDownList && !bDroppedDown) {
            m_edit.DropDownList();
            return TRUE;
        }
        if (pMsg->wParam == VK_F4 && bDroppedDown && CZaraPopupMenu::m_pActivePopupMenu != nullptr) {
            CZaraPopupMenu::m_pActivePopupMenu->SendMessage(WM_CLOSE);
            return TRUE;
        }
        if (pMsg->wParam == VK_F4)
            break;
        [[fallthrough]];
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
        // The list below the box takes the paging keys.
        if ((bDroppedDown || m_edit.IsCommandsSearch()) && CZaraPopupMenu::m_pActivePopupMenu != nullptr) {
            CZaraPopupMenu::m_pActivePopupMenu->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        break;
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
        // A commands search's list moves with the caret keys.
        if (m_edit.IsCommandsSearch() && CZaraPopupMenu::m_pActivePopupMenu != nullptr) {
            CZaraPopupMenu::m_pActivePopupMenu->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        break;
    default:
        if (m_edit.m_bAutoComplete && OnAutoComplete((UINT)pMsg->wParam))
            return TRUE;
        break;
    }
    return CRichEditCtrl::PreTranslateMessage(pMsg);
}

BOOL CZaraRibbonEditCtrl::IsInActivePopup() const
{
    CZaraRibbonPanelMenuBar* pMenuBar = m_edit.GetParentMenuBar();
    return pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr && CZaraPopupMenu::m_pActivePopupMenu != nullptr &&
           pMenuBar->GetParent() == CZaraPopupMenu::m_pActivePopupMenu;
}

BOOL CZaraRibbonEditCtrl::OnEnter()
{
    // A commands search runs nothing itself: its list of results takes Enter.
    if (m_edit.IsCommandsSearch()) {
        CZaraPopupMenu* pActive = CZaraPopupMenu::GetActive();
        return pActive != nullptr && pActive->IsKindOf(RUNTIME_CLASS(CZaraCommandsMenu));
    }
    // An item chosen in the list below the box is the list's to take.
    auto* pList = DYNAMIC_DOWNCAST(CZaraDropDownList, m_edit.GetPopupMenu());
    if (m_edit.IsDroppedDown() && pList != nullptr && pList->GetCurSel() >= 0)
        return FALSE;
    // Closing the list tells the frame the highlight went, and the text's
    // change runs the search: either may close the frame, this edit with it.
    // The key is then used up.
    CZaraAliveCheck alive(this, m_edit.Lifeline());
    if (m_edit.IsDroppedDown()) {
        m_edit.ClosePopup();
        if (alive.IsGone())
            return TRUE;
    }
    CString strText;
    GetWindowText(strText);
    // The edits sharing the text keep the reason of the change before.
    m_edit.SetEditText(strText);
    if (alive.IsGone())
        return TRUE;
    m_edit.m_nChangeReason = 1;
    m_edit.NotifyCommand(TRUE);
    // The command went now: the focus loss that follows must not send it again.
    if (IsInActivePopup()) {
        m_edit.m_bNotifyCommand = FALSE;
        m_edit.GetParentMenuBar()->GetParent()->DestroyWindow();
        return TRUE;
    }
    if (CFrameWnd* pFrame = GetTopLevelFrame()) {
        m_edit.m_bNotifyCommand = FALSE;
        pFrame->SetFocus();
        return TRUE;
    }
    return FALSE;
}

BOOL CZaraRibbonEditCtrl::OnEscape()
{
    const BOOL bDroppedDown = m_edit.IsDroppedDown();
    if ((bDroppedDown || m_edit.IsCommandsSearch()) && CZaraPopupMenu::m_pActivePopupMenu != nullptr) {
        CZaraPopupMenu::m_pActivePopupMenu->SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (!bDroppedDown) {
        // The change notice and the edits sharing the text run their search,
        // which may close the frame, this edit with it.
        CZaraAliveCheck alive(this, m_edit.Lifeline());
        SetWindowText(m_strOldText);
        if (alive.IsGone())
            return TRUE;
        m_edit.SetEditText(m_strOldText);
        if (alive.IsGone())
            return TRUE;
    }
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (pFrame == nullptr || bDroppedDown)
        return FALSE;
    // Escape sends nothing: neither does the focus loss it brings about.
    m_edit.m_bNotifyCommand = FALSE;
    pFrame->SetFocus();
    return TRUE;
}

// ---- painting

void CZaraRibbonEditCtrl::OnPaint()
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bHighlighted =
        m_edit.IsHighlighted() || m_edit.IsDroppedDown() || m_edit.IsFocused() || m_bIsHighlighted;
    const BOOL bDisabled = !IsWindowEnabled();
    CZaraRibbonPanel* pPanel = m_edit.GetParentPanel();
    const BOOL bPanelHot = pPanel != nullptr && pPanel->m_bHot;
    const COLORREF clrBack = pLook->GetRibbonEditBackgroundColor(this, bHighlighted, bPanelHot, bDisabled);
    const COLORREF clrText = pLook->GetRibbonEditTextColorDisabled(this, bHighlighted, bDisabled);
    // -1 in the cache is the automatic colour a new control starts with.
    if (clrText != m_edit.m_clrText) {
        CHARFORMAT2W cf = {};
        cf.cbSize = sizeof(cf);
        cf.dwMask = CFM_COLOR;
        cf.crTextColor = clrText == (COLORREF)-1 ? g_globalData.m_clrWindowText : clrText;
        SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
        m_edit.m_clrText = clrText;
    }
    const CString& strPrompt = m_edit.m_strSearchPrompt;
    if (strPrompt.IsEmpty() || !m_edit.GetEditText().IsEmpty() || m_edit.IsEditMode() || bDisabled) {
        SendMessage(EM_SETBKGNDCOLOR, 0, (LPARAM)clrBack);
        Default();
        if (IsOnGlass()) {
            CClientDC dc(this);
            FinishPaint(dc);
        }
        return;
    }
    // The prompt in place of the empty text.
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    CZaraDrawManager(dc).DrawRect(rect, clrBack, (COLORREF)-1);
    CZaraRibbonBar* pBar = m_edit.GetParentRibbonBar();
    CFont* pFont = pBar != nullptr && pBar->GetSafeHwnd() != nullptr
                       ? CFont::FromHandle((HFONT)pBar->SendMessage(WM_GETFONT))
                       : &g_globalData.m_fontRegular;
    CFont* pOldFont = pFont != nullptr && pFont->GetSafeHandle() != nullptr ? dc.SelectObject(pFont) : nullptr;
    dc.SetTextColor(pLook->GetRibbonEditPromptColor(this, bHighlighted, bDisabled));
    dc.SetBkMode(TRANSPARENT);
    rect.DeflateRect(m_edit.GetMargin().cx + 1, 0);
    static const UINT kAlign[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    const UINT uiAlign = kAlign[m_edit.m_nAlign >= 0 && m_edit.m_nAlign <= 2 ? m_edit.m_nAlign : 0];
    m_edit.DoDrawText(&dc, strPrompt, rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | uiAlign);
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
    FinishPaint(dc);
}

BOOL CZaraRibbonEditCtrl::IsOnGlass() const
{
    const CZaraRibbonBar* pBar = m_edit.GetParentRibbonBar();
    if (pBar == nullptr || !pBar->IsCaptionOnGlass())
        return FALSE;
    return (m_edit.IsQATMode() && pBar->IsReplaceFrameCaption() && pBar->IsQuickAccessToolbarOnTop()) ||
           (m_edit.IsBarLevel() && pBar->IsTabsOnGlass());
}

void CZaraRibbonEditCtrl::FinishPaint(CDC& dc)
{
    if (!IsOnGlass())
        return;
    CRect rect;
    GetClientRect(rect);
    CZaraDrawManager(dc).SetAlphaChannel(rect, 255);
}

void CZaraRibbonEditCtrl::OnEnable(BOOL bEnable)
{
    if (!bEnable) {
        const COLORREF clrBack =
            CZaraVisualManager::GetInstance()->GetRibbonEditBackgroundColor(this, FALSE, FALSE, TRUE);
        SendMessage(EM_SETBKGNDCOLOR, 0, (LPARAM)clrBack);
    }
    Default();
}

LRESULT CZaraRibbonEditCtrl::OnMouseLeave(WPARAM wParam, LPARAM lParam)
{
    if (CWnd* pHost = GetParent()) {
        // The host letting its highlight go tells the frame, which may close
        // the frame or the popup holding this edit.
        CZaraAliveCheck alive(this);
        pHost->SendMessage(WM_MOUSELEAVE, wParam, lParam);
        if (alive.IsGone())
            return 0;
    }
    m_bIsHighlighted = FALSE;
    m_bTracked = FALSE;
    RedrawWindow();
    return 0;
}

void CZaraRibbonEditCtrl::OnDestroy()
{
    m_edit.RemoveToolTipTool();
    CRichEditCtrl::OnDestroy();
}

// ---- mouse

BOOL CZaraRibbonEditCtrl::OnPress(const MSG* pMsg)
{
    // Moving the focus tells the window that loses it, and an application's
    // edit may act on it: either may close the frame with this control and
    // its element. A press whose box is gone ends here.
    if (!m_edit.IsEditMode()) {
        // The first press starts editing with the whole text selected.
        CZaraAliveCheck alive(this, m_edit.Lifeline());
        m_edit.OnSetFocus(TRUE);
        if (alive.IsGone())
            return TRUE;
        if (CZaraPopupMenu::m_pActivePopupMenu != nullptr && !IsInActivePopup())
            return FALSE;
        return !m_edit.m_bToolbarMode;
    }
    if (!m_edit.IsFocused() && pMsg->hwnd != m_hWnd) {
        CZaraAliveCheck alive(this, m_edit.Lifeline());
        m_edit.OnSetFocus(FALSE);
        if (alive.IsGone())
            return TRUE;
    }
    return FALSE;
}

BOOL CZaraRibbonEditCtrl::OnTrackMouse(const MSG* pMsg)
{
    if (CZaraRibbonBar::s_pfnIsKeyDown(VK_LBUTTON) && GetFocus() != this)
        return TRUE;
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT track = {};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = GetSafeHwnd();
        zara::StartMouseLeaveTimer(&track);
        RedrawWindow();
    }
    CWnd* pHost = GetParent();
    if (!m_bIsHighlighted && pHost != nullptr) {
        m_bIsHighlighted = TRUE;
        RedrawWindow();
        CZaraRibbonPanel* pPanel = m_edit.GetParentPanel();
        if (pPanel == nullptr || !pPanel->IsMainPanel()) {
            // The host highlights the element under the mouse; the element
            // it lets go tells the frame, which may close the frame or empty
            // the panel, this edit with it: the move is then used up.
            CPoint point((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
            MapWindowPoints(pHost, &point, 1);
            CZaraAliveCheck alive(this, m_edit.Lifeline());
            pHost->SendMessage(WM_MOUSEMOVE, pMsg->wParam, MAKELPARAM(point.x, point.y));
            if (alive.IsGone())
                return TRUE;
        }
    }
    return FALSE;
}

// ---- keys

BOOL CZaraRibbonEditCtrl::OnClipboardKey(UINT nChar)
{
    const BOOL bCtrl = CZaraRibbonBar::s_pfnIsKeyDown(VK_CONTROL) && !CZaraRibbonBar::s_pfnIsKeyDown(VK_RMENU);
    const BOOL bShift = CZaraRibbonBar::s_pfnIsKeyDown(VK_SHIFT);
    UINT message = 0;
    if (bCtrl && nChar == 'A') {
        SetSel(0, -1);
        return TRUE;
    }
    if (bCtrl && nChar == 'Z')
        message = WM_UNDO;
    else if (bCtrl && (nChar == 'C' || nChar == VK_INSERT))
        message = WM_COPY;
    else if ((bCtrl && nChar == 'V') || (bShift && nChar == VK_INSERT))
        message = WM_PASTE;
    else if ((bCtrl && nChar == 'X') || (bShift && nChar == VK_DELETE))
        message = WM_CUT;
    if (message == 0)
        return FALSE;
    // The change notice runs the search, which may close the frame.
    CZaraAliveCheck alive(this);
    SendMessage(message);
    if (alive.IsGone())
        return TRUE;
    if ((message == WM_PASTE || message == WM_CUT) && m_edit.m_bSearchMode)
        OnChange();
    return TRUE;
}

BOOL CZaraRibbonEditCtrl::OnAutoComplete(UINT nChar)
{
    if (!CZaraKeyboardManager::IsKeyPrintable(nChar))
        return FALSE;
    long nStart = 0;
    long nEnd = 0;
    GetSel(nStart, nEnd);
    if (nStart < 0)
        return FALSE;
    const CString strText = m_edit.GetEditText();
    const CString strPrefix = strText.Left((int)nStart) + (WCHAR)CZaraKeyboardManager::TranslateCharToUpper(nChar);
    CString strResult;
    if (m_edit.FindAutoCompleteMatch(strPrefix, strResult) < 0)
        return FALSE;
    // The completion stays with this edit: the others learn the text when editing ends.
    // The change notice runs the search, which may close the frame.
    CZaraAliveCheck alive(this, m_edit.Lifeline());
    const BOOL bReserved = m_edit.m_bReserved;
    m_edit.m_bReserved = TRUE;
    SetWindowText(strResult);
    if (alive.IsGone())
        return TRUE;
    m_edit.SetEditText(strResult);
    if (alive.IsGone())
        return TRUE;
    SetSel(nStart + 1, -1);
    m_edit.m_bReserved = bReserved;
    return TRUE;
}

// ---- context menu

void CZaraRibbonEditCtrl::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    CZaraPopupMenu* pActive = CZaraPopupMenu::m_pActivePopupMenu;
    if (pActive != nullptr && !IsInActivePopup())
        return;
    CZaraRibbonBar* pBar = m_edit.GetParentRibbonBar();
    if (pBar == nullptr)
        return;
    const HWND hwndActive = pActive != nullptr ? pActive->GetSafeHwnd() : nullptr;
    // The popup holding this edit stays open under the context menu; the
    // manager's flag is cleared afterwards.
    CZaraContextMenuManager* pManager = hwndActive != nullptr ? g_pContextMenuManager : nullptr;
    if (pManager != nullptr)
        pManager->SetRibbonPopupOpen(TRUE);
    m_bIsContextMenu = TRUE;
    // A command of the menu may close the frame, this edit with it.
    CZaraAliveCheck alive(this, m_edit.Lifeline());
    pBar->OnShowRibbonContextMenu(this, point.x, point.y, &m_edit);
    if (hwndActive != nullptr && ::IsWindow(hwndActive))
        CZaraPopupMenu::m_pActivePopupMenu = pActive;
    if (pManager != nullptr && pManager == g_pContextMenuManager)
        pManager->SetRibbonPopupOpen(FALSE);
    if (alive.IsAlive())
        m_bIsContextMenu = FALSE;
}

// ---- accessibility

HRESULT CZaraRibbonEditCtrl::AccString(VARIANT varChild, BSTR* psz, CString CZaraAccessibilityData::*pField)
{
    if (psz == nullptr)
        return E_INVALIDARG;
    *psz = nullptr;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    CZaraAccessibilityData data;
    m_edit.FillAccessibleData(GetParent(), data);
    const CString& str = data.*pField;
    if (str.IsEmpty())
        return S_FALSE;
    *psz = ::SysAllocString(str);
    return S_OK;
}

HRESULT CZaraRibbonEditCtrl::get_accName(VARIANT varChild, BSTR* pszName)
{
    return AccString(varChild, pszName, &CZaraAccessibilityData::m_strName);
}

HRESULT CZaraRibbonEditCtrl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    return AccString(varChild, pszValue, &CZaraAccessibilityData::m_strValue);
}

HRESULT CZaraRibbonEditCtrl::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    return AccString(varChild, pszDescription, &CZaraAccessibilityData::m_strDescription);
}

HRESULT CZaraRibbonEditCtrl::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    return AccString(varChild, pszKeyboardShortcut, &CZaraAccessibilityData::m_strKeyboardShortcut);
}

HRESULT CZaraRibbonEditCtrl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    pvarRole->vt = VT_EMPTY;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_TEXT;
    return S_OK;
}
