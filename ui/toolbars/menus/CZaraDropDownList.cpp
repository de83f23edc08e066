/*
 * Keeps strings as items of a private menu and shows them as rows of a popup that supports
 * selection by position and by typed text. AddString fills the menu, and Track then opens it
 * through the popup's bar. From then on the bar's highlight holds the selection: SelectItem writes
 * it, and GetCurSel reads it back into m_nCurSel. OnKeyDown shares out the keys between the base
 * popup, the edit and, when there is no edit, the search by typed prefix.
 */
#include "CZaraDropDownList.h"

#include "CZaraKeyboardManager.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolbarMenuButton.h"
#include "ZaraToolbarFrameTable.h"

#include <afxext.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CZaraDropDownList, CZaraPopupMenu)

namespace drop_down_list_impl {

// Ids run downwards from here: index 0 gets -200 and index 1 gets -201, which IndexOfId turns back
// as 201 - 200 = 1.
const UINT kFirstId = (UINT)-200;
const long kPrefixTimeout = 1000;

}  // namespace drop_down_list_impl

BEGIN_MESSAGE_MAP(CZaraDropDownList, CZaraPopupMenu)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CZaraDropDownList::CZaraDropDownList(CWnd* pEditWnd)
    : m_nCurSel(-1), m_pEditWnd(pEditWnd), m_lTypedTime(0)
{
    m_bShowScrollBar = TRUE;
    m_iMaxHeight = -1;
    m_bAutoDestroy = FALSE;
    // No opening animation and no shadow of its own: the base popup has
    // decided both by now, from the settings of every menu. The list stays
    // left to right unless its owner is not.
    m_bAnimationIsDone = TRUE;
    m_bDelayShadowWnd = FALSE;
    m_iShadowSize = 0;
    m_Menu.CreatePopupMenu();
}

CZaraDropDownList::~CZaraDropDownList()
{
    if (m_Menu.GetSafeHmenu() != nullptr)
        m_Menu.DestroyMenu();
}

void CZaraDropDownList::AddString(LPCTSTR lpszText)
{
    // The count is read before the append, so it equals the index of the new string.
    const UINT uiID = drop_down_list_impl::kFirstId - (UINT)GetItemCount();
    m_Menu.AppendMenu(MF_STRING, uiID, lpszText);
}

int CZaraDropDownList::GetItemCount() const { return m_Menu.GetMenuItemCount(); }

CString CZaraDropDownList::GetItemText(int nIndex) const
{
    CString strText;
    if (nIndex >= 0 && nIndex < GetItemCount())
        m_Menu.GetMenuString(static_cast<UINT>(nIndex), strText, MF_BYPOSITION);
    return strText;
}

BOOL CZaraDropDownList::Track(int x, int y, CWnd* pOwner)
{
    CZaraPopupMenuBar* pBar = GetMenuBar();
    pBar->m_bListMode = TRUE;
    if (!Create(pOwner, x, y, m_Menu.GetSafeHmenu(), FALSE, TRUE))
        return FALSE;
    pBar = GetMenuBar();
    pBar->m_bNoImageColumn = TRUE;
    pBar->AdjustLayout();
    // A row chosen before the window existed was only remembered in m_nCurSel; now that the bar
    // has its buttons, the row can be highlighted and scrolled to. A value of -1 changes nothing.
    SelectItem(m_nCurSel);
    pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    UpdateShadow(&rectWindow);
    // The dialog (or property page) under the owner routes its keys to it.
    if (auto pfnSetActiveMenu = zara::ToolbarFrames().pfnSetActiveMenu; pfnSetActiveMenu != nullptr && pOwner != nullptr) {
        if (CWnd* pParent = pOwner->GetParent())
            pfnSetActiveMenu(pParent, this);
    }
    return TRUE;
}

CString CZaraDropDownList::GetRowText(int nIndex)
{
    int nRow = 0;
    CZaraPopupMenuBar* pBar = GetMenuBar();
    for (int i = 0; pBar->GetSafeHwnd() != nullptr && i < pBar->GetCount(); i++) {
        CZaraToolbarButton* pButton = pBar->GetButton(i);
        if (pButton == nullptr || (pButton->m_nStyle & TBBS_SEPARATOR) != 0)
            continue;
        if (nRow++ == nIndex)
            return pButton->m_strText;
    }
    return CString();
}

// Without a window the remembered row is the answer. With one, the bar's highlight overwrites
// m_nCurSel, so a highlight that moved by other means is picked up and a lost one gives -1.
int CZaraDropDownList::GetCurSel()
{
    CZaraPopupMenuBar* pBar = GetMenuBar();
    if (GetSafeHwnd() == nullptr || pBar->GetSafeHwnd() == nullptr)
        return m_nCurSel;
    const int iHighlighted = pBar->GetHighlighted();
    int nRow = 0;
    for (int i = 0; i < pBar->GetCount(); i++) {
        CZaraToolbarButton* pButton = pBar->GetButton(i);
        if (pButton == nullptr || (pButton->m_nStyle & TBBS_SEPARATOR) != 0)
            continue;
        if (i == iHighlighted)
            return m_nCurSel = nRow;
        ++nRow;
    }
    return m_nCurSel = -1;
}

void CZaraDropDownList::SelectItem(int nIndex)
{
    // A negative index is ignored, so this method cannot clear a selection.
    if (nIndex < 0)
        return;
    m_nCurSel = nIndex;
    CZaraPopupMenuBar* pBar = GetMenuBar();
    if (GetSafeHwnd() == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    pBar->SetHighlighted(nIndex);
    int nPos = nIndex;
    if (CScrollBar* pScroll = GetScrollBar(); pScroll != nullptr && pScroll->GetSafeHwnd() != nullptr) {
        int nMin = 0, nMax = 0;
        pScroll->GetScrollRange(&nMin, &nMax);
        // The offset is a row number limited by the scroll range: with a maximum of 8, row 12 is
        // highlighted but the offset becomes 8. Without a scroll bar the offset is 0.
        nPos = std::clamp(nIndex, 0, std::max(0, nMax));
    } else {
        nPos = 0;
    }
    if (nPos == pBar->GetOffset()) {
        pBar->RedrawWindow();
        return;
    }
    pBar->SetOffset(nPos);
    pBar->AdjustLayout();
    if (CScrollBar* pScroll = GetScrollBar())
        pScroll->SetScrollPos(nPos);
    AdjustScrolling(FALSE);
}

BOOL CZaraDropDownList::IsOwnerFocused() const
{
    return m_pEditWnd != nullptr && m_pEditWnd->GetSafeHwnd() != nullptr &&
           ::GetFocus() == m_pEditWnd->GetSafeHwnd();
}

int CZaraDropDownList::FindItemByPrefix(int nStart, const CString& strPrefix)
{
    CString strUpper = strPrefix;
    strUpper.MakeUpper();
    const int nCount = GetItemCount();
    // The start may lie past the last row, as when searching below the final one; the loop is then
    // skipped and -1 tells the caller to wrap to row 0.
    for (int i = std::max(0, nStart); i < nCount; i++) {
        CString strText = GetRowText(i);
        strText.MakeUpper();
        if (strText.Left(strUpper.GetLength()) == strUpper)
            return i;
    }
    return -1;
}

void CZaraDropDownList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_BACK:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
    case VK_DELETE:
        CZaraPopupMenu::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    default:
        break;
    }
    if (m_pEditWnd != nullptr && m_pEditWnd->GetSafeHwnd() != nullptr) {
        m_pEditWnd->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        return;
    }
    if (!CZaraKeyboardManager::IsKeyPrintable(nChar)) {
        CZaraPopupMenu::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    wchar_t szChars[8] = {};
    const int nChars = ::ToUnicodeEx(nChar, ::MapVirtualKeyW(nChar, MAPVK_VK_TO_VSC), keys, szChars, 7, 0,
                                     ::GetKeyboardLayout(::GetCurrentThreadId()));
    // Zero means that the key has no character in this layout, and a negative count means a dead
    // key; neither can extend the prefix.
    if (nChars <= 0) {
        CZaraPopupMenu::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const int nCur = GetCurSel();
    const long lNow = s_pfnClock();
    // A gap of exactly 1000 still extends the prefix; a longer one starts a new prefix.
    const BOOL bRestart = lNow - m_lTypedTime > drop_down_list_impl::kPrefixTimeout;
    if (bRestart)
        m_strTypedPrefix.Empty();
    m_strTypedPrefix += CString(szChars, nChars);
    m_lTypedTime = lNow;

    // A new prefix is looked for below the current row first, so a letter typed after a pause
    // moves on. A growing prefix is looked for from the top, which lets the current row go on
    // matching.
    int nFound = bRestart ? FindItemByPrefix(nCur + 1, m_strTypedPrefix) : -1;
    if (nFound < 0)
        nFound = FindItemByPrefix(0, m_strTypedPrefix);
    // The same letter again cycles through the rows with that initial.
    if (nFound < 0 && m_strTypedPrefix.GetLength() == 2 && m_strTypedPrefix[0] == m_strTypedPrefix[1]) {
        // With rows Apple, Avocado and Banana and Apple selected by "a", a second "a" makes "aa",
        // which matches nothing. The prefix is cut back to "a" and the search from row 1 finds
        // Avocado; a third "a" wraps round to Apple.
        m_strTypedPrefix = m_strTypedPrefix.Left(1);
        nFound = FindItemByPrefix(nCur + 1, m_strTypedPrefix);
        if (nFound < 0)
            nFound = FindItemByPrefix(0, m_strTypedPrefix);
    }
    if (nFound >= 0 && nFound != nCur) {
        SelectItem(nFound);
        GetMenuBar()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    CZaraPopupMenu::OnKeyDown(nChar, nRepCnt, nFlags);
}
