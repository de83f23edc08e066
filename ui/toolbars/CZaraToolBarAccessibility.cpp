// The toolbar as an accessible object: its visible buttons are its
// children, numbered from 1 in list order.

#include "CZaraToolBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolbarMenuButton.h"
#include "ZaraToolbarFrameTable.h"

#include <oleacc.h>

namespace {

BOOL IsI4(const VARIANT& var)
{
    return var.vt == VT_I4;
}

void SetI4(VARIANT* pVar, long lVal)
{
    pVar->vt = VT_I4;
    pVar->lVal = lVal;
}

}  // namespace

// Uses the same IsVisible test as AccGetButtonByChildId, so the ids from 1 to this count are the
// ones that find a button. If one test changes, the other must follow.
int CZaraToolBar::GetAccChildCount()
{
    int nCount = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        if (static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos))->IsVisible())
            nCount++;
    }
    return nCount;
}

// Counts visible buttons until the count equals nChildId. With A, an invisible B and C in the
// list, id 2 finds C. An id of 0 or less, or one past the last visible button, gives null, so
// callers need no range check of their own.
CZaraToolbarButton* CZaraToolBar::AccGetButtonByChildId(int nChildId)
{
    int nId = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        // The && skips the increment for an invisible button, so such a button uses up no id.
        if (pButton->IsVisible() && ++nId == nChildId)
            return pButton;
    }
    return nullptr;
}

// Turns a position in the whole list, invisible buttons included, into a child id. With A, an
// invisible B and C, index 2 gives id 2. Index 1 gives 0, which names no button, as does an index
// out of range.
int CZaraToolBar::AccGetChildIdByIndex(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return 0;
    int nId = 0;
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; i++) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        const BOOL bVisible = pButton->IsVisible();
        if (bVisible)
            nId++;
        if (i == nIndex)
            return bVisible ? nId : 0;
    }
    return 0;
}

HRESULT CZaraToolBar::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = GetAccChildCount();
    return S_OK;
}

// Hands out an object only for a menu button whose popup window exists. For the bar itself and for
// other buttons the result is S_FALSE with a null pointer.
HRESULT CZaraToolBar::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    if (!IsI4(varChild) || varChild.lVal == 0)
        return S_FALSE;
    // The cast passes a null through, so an unknown id and a button of another class both end up
    // with no popup.
    auto* pMenuButton = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, AccGetButtonByChildId(varChild.lVal));
    const HWND hwndPopup = pMenuButton != nullptr ? pMenuButton->GetPopupMenuHwnd() : nullptr;
    if (hwndPopup == nullptr || !::IsWindow(hwndPopup))
        return S_FALSE;
    return ::AccessibleObjectFromWindow(hwndPopup, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(ppdispChild));
}

HRESULT CZaraToolBar::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    if (IsI4(varChild) && varChild.lVal == 0) {
        SetI4(pvarRole, ROLE_SYSTEM_CLIENT);
        return S_OK;
    }
    return CZaraBaseToolBar::get_accRole(varChild, pvarRole);
}

HRESULT CZaraToolBar::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr || !IsI4(varStart))
        return E_INVALIDARG;
    ::VariantInit(pvarEndUpAt);
    pvarEndUpAt->vt = VT_EMPTY;
    // Relies on the numeric order of the NAVDIR constants: up and down lie below NAVDIR_LEFT and
    // are refused here.
    if (navDir < NAVDIR_LEFT || navDir > NAVDIR_LASTCHILD)
        return S_FALSE;
    const long lCount = GetAccChildCount();
    const long lStart = varStart.lVal;
    // Id 0 is the bar itself, from where only the moves to its first or last child are answered.
    if (lStart == 0) {
        if (navDir == NAVDIR_FIRSTCHILD) {
            SetI4(pvarEndUpAt, 1);
            return S_OK;
        }
        if (navDir == NAVDIR_LASTCHILD) {
            SetI4(pvarEndUpAt, lCount);
            return S_OK;
        }
        return S_FALSE;
    }
    long lTarget = 0;
    switch (navDir) {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        lTarget = lStart - 1;
        break;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT:
        lTarget = lStart + 1;
        break;
    default:
        return S_FALSE;
    }
    // Moves do not wrap round: with three children, right from 3 gives 4, so the answer is S_FALSE
    // and the result stays VT_EMPTY.
    if (lTarget < 1 || lTarget > lCount)
        return S_FALSE;
    SetI4(pvarEndUpAt, lTarget);
    return S_OK;
}

HRESULT CZaraToolBar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    // Set before the search, so a point on no button reports the bar itself with S_OK.
    SetI4(pvarChild, 0);
    CPoint point(xLeft, yTop);
    ScreenToClient(&point);
    long lId = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        if (!pButton->IsVisible() && !pButton->IsDroppedDown())
            continue;
        lId++;
        if (pButton->m_rect.PtInRect(point)) {
            pvarChild->lVal = lId;
            pButton->FillAccessibleData(this, m_AccData);
            break;
        }
    }
    return S_OK;
}

HRESULT CZaraToolBar::accDoDefaultAction(VARIANT varChild)
{
    if (!IsI4(varChild))
        return E_INVALIDARG;
    if (varChild.lVal == 0)
        return S_OK;
    CZaraToolbarButton* pButton = AccGetButtonByChildId(varChild.lVal);
    if (pButton == nullptr)
        return S_OK;
    // Ids 0 and -1 stand for no command, so such a button gets OnClick instead of a WM_COMMAND to
    // the owner.
    if (pButton->m_nID != 0 && pButton->m_nID != static_cast<UINT>(-1)) {
        // The button's hook may close the bar: then nothing more of it.
        CZaraAliveCheck alive(this);
        // OnClickUp must run first: a true result means the click is dealt with and no command is
        // sent. The alive check comes after it because GetOwner needs the bar.
        if (!pButton->OnClickUp() && alive.IsAlive()) {
            if (CWnd* pOwner = GetOwner())
                pOwner->SendMessage(WM_COMMAND, pButton->m_nID, 0);
            zara::ReactivateTearOffFrame();
        }
    } else {
        pButton->OnClick(this, FALSE);
    }
    return S_OK;
}

// Clears m_AccData before the lookup, so a failed call leaves it empty instead of describing an
// earlier button.
BOOL CZaraToolBar::SetAccessibleData(long lVal)
{
    m_AccData.Clear();
    CZaraToolbarButton* pButton = AccGetButtonByChildId(static_cast<int>(lVal));
    if (pButton == nullptr)
        return FALSE;
    pButton->FillAccessibleData(this, m_AccData);
    return TRUE;
}

void CZaraToolBar::NotifyAccessibleFocus(int nIndex)
{
    if (!g_globalData.m_bEnableAccessibility)
        return;
    CZaraToolbarButton* pButton = GetButton(nIndex);
    if (pButton == nullptr)
        return;
    // Done before the event goes out, so m_AccData already describes the focused button when a
    // listener reacts.
    pButton->FillAccessibleData(this, m_AccData);
    const int nChildId = AccGetChildIdByIndex(nIndex);
    // Id 0 would announce the bar itself, so an invisible button raises no event.
    if (nChildId >= 1)
        g_globalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, nChildId);
}
