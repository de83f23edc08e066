// The element's key tips and what it tells assistive technology.

#include "CZaraBaseRibbonElement.h"

#include "CZaraAliveCheck.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButtonsGroup.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonKeyTip.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraVisualManager.h"
#include "ZaraRibbonAccessibility.h"

#include <algorithm>

// ---- key tips

CString CZaraBaseRibbonElement::GetKeyTipKeys() const
{
    // The element's own keys are returned as they are in quick access mode, outside a menu, when
    // they hold two characters or more, or when IsKeyTipFromText() says so. Otherwise, in a menu,
    // the mnemonic letter of the text replaces them: "Save &As" gives "A".
    CString strKeys = m_strKeys;
    if (m_bQuickAccessMode || m_pParentMenu == nullptr || strKeys.GetLength() >= 2 || IsKeyTipFromText())
        return strKeys;
    const int nAmp = m_strText.Find(L'&');
    // Only the first ampersand counts. With none, with one that ends the text, or with a doubled
    // one, which stands for a literal ampersand, there is no mnemonic and the element's own keys
    // are kept.
    if (nAmp < 0 || nAmp == m_strText.GetLength() - 1 || m_strText[nAmp + 1] == L'&')
        return strKeys;
    return CString(m_strText[nAmp + 1]);
}

// Measuring also stores the resolved keys in m_strKeys, which OnDrawKeyTip reads. A tip must
// therefore be measured before it is drawn, or a letter taken from the text will not show.
CSize CZaraBaseRibbonElement::GetKeyTipSize(CDC* pDC)
{
    m_strKeys = GetKeyTipKeys();
    if (m_strKeys.IsEmpty() || pDC == nullptr)
        return CSize(0, 0);
    SIZE sizeO = {};
    SIZE sizeKeys = {};
    ::GetTextExtentPoint32W(pDC->GetSafeHdc(), L"O", 1, &sizeO);
    ::GetTextExtentPoint32W(pDC->GetSafeHdc(), m_strKeys, m_strKeys.GetLength(), &sizeKeys);
    // The letter O sets the least size, so that a narrow key such as "I" gets a tip no smaller
    // than others. If O measures 9 by 15 and the keys 4 by 15, the result is 19 by 17.
    return CSize(std::max(sizeO.cx, sizeKeys.cx) + 10, std::max(sizeO.cy, sizeKeys.cy) + 2);
}

void CZaraBaseRibbonElement::OnDrawKeyTip(CDC* pDC, const CRect& rect, BOOL bIsMenu)
{
    if (m_strKeys.IsEmpty())
        return;
    CZaraVisualManager::GetInstance()->OnDrawRibbonKeyTip(pDC, this, rect, bIsMenu ? m_strMenuKeys : m_strKeys);
}

void CZaraBaseRibbonElement::AddToKeyList(CZaraRibbonKeyTipArray& arElem)
{
    if (IsHidden())
        return;
    // Each tip is a new object handed over through arElem; the element keeps no pointer to it. An
    // element with a menu and menu keys gets a second tip, so its command and its menu can be
    // reached apart.
    arElem.Add(new CZaraRibbonKeyTip(this, FALSE));
    if (!m_strMenuKeys.IsEmpty() && HasMenu())
        arElem.Add(new CZaraRibbonKeyTip(this, TRUE));
}

// A TRUE result means the key was acted on. An element with a rectangle runs its command directly;
// one without is reached through its collapsed panel, either by its copy in the popup or by
// running the command from here.
BOOL CZaraBaseRibbonElement::OnKey(BOOL bIsMenuKey)
{
    if (IsDisabled())
        return FALSE;
    if (!m_rect.IsRectEmpty())
        return NotifyCommand(TRUE);
    // Not shown: the element lies in a collapsed panel.
    CZaraRibbonPanel* pPanel = GetParentPanel();
    if (pPanel == nullptr || !pPanel->IsShownCollapsed())
        return FALSE;
    if (HasMenu()) {
        // Its menu opens from its copy in the panel's popup.
        if (CZaraRibbonBar* pBar = GetParentRibbonBar())
            pBar->HideKeyTips();
        CZaraRibbonPanelMenu* pPopup = pPanel->ShowPopup();
        // FindByOrigin maps this element to the copy the popup made of it, and the key is passed
        // on to that copy. Without a popup or a copy the key counts as not handled.
        CZaraBaseRibbonElement* pCopy = pPopup != nullptr ? pPopup->GetRibbonBar().FindByOrigin(this) : nullptr;
        return pCopy != nullptr ? pCopy->OnKey(bIsMenuKey) : FALSE;
    }
    // A user tool runs at once and may report its failure in a message box,
    // during which the popup showing the panel, and this copy, may go.
    CZaraAliveCheck alive(Lifeline());
    // The menu pointer is taken before the command runs, because afterwards this element may no
    // longer exist to read it from.
    CZaraRibbonPanelMenuBar* pMenu = m_pParentMenu;
    CZaraAliveCheck menuAlive(pMenu);
    if (!NotifyCommand(TRUE))
        return FALSE;
    // This test must come before any further use of a member. The command has already run, so the
    // key is reported as handled even though the element or its menu is gone.
    if (alive.IsGone() || menuAlive.IsGone())
        return TRUE;
    if (m_pParentMenu != nullptr && m_pParentMenu->GetSafeHwnd() != nullptr) {
        // Destroying the popup deletes this element with it: the frame that
        // takes the focus is found first.
        CZaraRibbonBar* pBar = GetParentRibbonBar();
        CFrameWnd* pTop = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->GetTopLevelFrame() : nullptr;
        // The window handle is kept instead of the frame pointer, since IsWindow can still check a
        // handle after the popup has been destroyed. Past the DestroyWindow call only locals may
        // be used.
        const HWND hwndTop = pTop != nullptr ? pTop->GetSafeHwnd() : nullptr;
        if (CFrameWnd* pHolder = m_pParentMenu->GetParentFrame())
            pHolder->DestroyWindow();
        if (hwndTop != nullptr && ::IsWindow(hwndTop))
            ::SetFocus(hwndTop);
    }
    return TRUE;
}

// ---- accessibility

BOOL CZaraBaseRibbonElement::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    data.Clear();
    // A separator's tooltip is no name for it: only its text is.
    CString strName = m_strText.IsEmpty() && !IsSeparator() ? m_strToolTip : m_strText;
    strName.Remove(L'&');
    strName.Trim();
    data.m_strName = strName;
    data.m_strDescription = GetDescription();
    data.m_nHit = 1;

    if (IsSeparator()) {
        // A separator without text still needs a name to be read out. It gets no default action,
        // no state and, further down, no keyboard shortcut.
        if (data.m_strName.IsEmpty())
            data.m_strName = L"Separator";
        data.m_nRole = ROLE_SYSTEM_SEPARATOR;
        data.m_dwState = 0;
    } else {
        const BOOL bMenuItem = GetMenuPanelFlag();
        data.m_nRole = bMenuItem ? ROLE_SYSTEM_MENUITEM : ROLE_SYSTEM_PUSHBUTTON;
        data.m_strDefaultAction = bMenuItem ? L"Execute" : L"Press";
        data.m_dwState = STATE_SYSTEM_FOCUSABLE;
        if (IsChecked())
            data.m_dwState |= STATE_SYSTEM_CHECKED;
        if (IsDisabled())
            data.m_dwState |= STATE_SYSTEM_UNAVAILABLE;
        // A pressed or highlighted element is reported as focused too, so that assistive
        // technology follows the element the user is on.
        if (IsPressed() || IsHighlighted() || IsFocused())
            data.m_dwState |= STATE_SYSTEM_FOCUSED;
    }

    // m_rect is in client coordinates and becomes a screen rectangle only when pParent has a
    // window; otherwise it is passed on unconverted.
    CRect rect = m_rect;
    if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
        pParent->ClientToScreen(&rect);
    data.m_rectLocation = rect;

    if (!IsSeparator()) {
        const CString strKeys = GetKeyTipKeys();
        if (!strKeys.IsEmpty()) {
            // The shortcut spells out the key sequence from the start: with tab keys "H" and
            // element keys "C" it reads "Alt, H, C". Without a parent category the tab part is
            // left out, giving "Alt, C".
            data.m_strKeyboardShortcut = L"Alt, ";
            if (m_pParent != nullptr)
                data.m_strKeyboardShortcut += m_pParent->GetTab().GetKeys() + L", ";
            data.m_strKeyboardShortcut += strKeys;
        }
    }
    return TRUE;
}

HRESULT CZaraBaseRibbonElement::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    // Only elements at bar level or on the status bar name the ribbon bar as their parent; others
    // answer S_FALSE with the pointer already set to null.
    if (!m_bIsBarLevel && !m_bIsOnStatusBar)
        return S_FALSE;
    return zara::ribbon::WindowDispatch(GetParentRibbonBar(), ppdispParent);
}

HRESULT CZaraBaseRibbonElement::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                            VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    CRect rect;
    if (varChild.lVal == CHILDID_SELF) {
        CWnd* pWnd = GetParentRibbonBar();
        // The rectangle is relative to a window, so one is needed to convert it: the ribbon bar
        // first, then the accessible parent window when the bar is missing or not created.
        if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
            pWnd = GetAccParentWnd();
        if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
            return S_FALSE;
        rect = m_rect;
        pWnd->ClientToScreen(&rect);
    } else if (varChild.lVal > 0) {
        // FillChild must run first, as the location of a child is read from the m_AccData record
        // right after it.
        FillChild(varChild.lVal);
        rect = m_AccData.m_rectLocation;
    } else {
        return E_INVALIDARG;
    }
    return zara::ribbon::AnswerLocation(rect, pxLeft, pyTop, pcxWidth, pcyHeight);
}

HRESULT CZaraBaseRibbonElement::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    // The result is set to empty before the other checks, so a caller that gets S_FALSE finds no
    // stale value in it.
    pvarEndUpAt->vt = VT_EMPTY;
    if (!m_bIsBarLevel)
        return S_FALSE;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    if (varStart.lVal != CHILDID_SELF || m_pParentGroup == nullptr)
        return S_FALSE;
    // Neighbours exist only inside a buttons group.
    int nNeighbour = m_pParentGroup->IndexOf(this);
    switch (navDir) {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS: --nNeighbour; break;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT: ++nNeighbour; break;
    default: return S_FALSE;
    }
    // Before the first and after the last member the ribbon bar knows what
    // comes next to the group.
    IDispatch* pDispatch = nullptr;
    // In a group of three, "next" from index 2 gives 3 and "previous" from index 0 gives -1; both
    // leave the group. The second argument to GetAccNeighbour is then TRUE past the end and FALSE
    // before the start.
    if (nNeighbour < 0 || nNeighbour >= m_pParentGroup->GetCount()) {
        CZaraRibbonBar* pBar = GetParentRibbonBar();
        pDispatch = pBar != nullptr ? pBar->GetAccNeighbour(m_pParentGroup, nNeighbour >= 0) : nullptr;
    } else {
        pDispatch = m_pParentGroup->GetButton(nNeighbour)->GetAccessible();
    }
    if (pDispatch == nullptr)
        return S_FALSE;
    pvarEndUpAt->vt = VT_DISPATCH;
    pvarEndUpAt->pdispVal = pDispatch;
    return S_OK;
}

HRESULT CZaraBaseRibbonElement::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        pvarChild->vt = VT_I4;
        pvarChild->lVal = CHILDID_SELF;
    }
    return S_OK;
}

HRESULT CZaraBaseRibbonElement::accDoDefaultAction(VARIANT varChild)
{
    OnAccDefaultAction();
    return S_OK;
}
