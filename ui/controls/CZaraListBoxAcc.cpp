// Accessibility children of the list box: items, captions and separators,
// and with pins one push button per pin after its item.

#include "CZaraListBox.h"

#include <oleacc.h>

namespace {

// "Separator", the default actions and the pin's name prefix, as the
// library shows them.
const LPCWSTR kSeparatorName = L"Separator";
const LPCWSTR kPinNamePrefix = L"pin button ";
const LPCWSTR kActionClick = L"Click";
const LPCWSTR kActionDoubleClick = L"Double-Click";

// Accepts just integer child ids. For any other variant type nId is left untouched and the callers
// in this file hand the request to the base class.
BOOL ChildIdOf(const VARIANT& varChild, long& nId)
{
    if (varChild.vt != VT_I4)
        return FALSE;
    nId = varChild.lVal;
    return TRUE;
}

}  // namespace

// Turns a child id into a row index and the kind of child. Ids start at 1. Without pins an id is
// the index plus one; with pins an ordinary item takes two ids, the row and then its pin, while a
// caption or separator takes one. For item A, caption C and item B the ids are 1 A, 2 A's pin, 3
// C, 4 B, 5 B's pin. On ACC_NONE nIndex is -1, so callers must test the kind before using it.
CZaraListBox::AccKind CZaraListBox::AccChild(long nChildId, int& nIndex) const
{
    nIndex = -1;
    if (nChildId <= 0 || GetSafeHwnd() == nullptr)
        return ACC_NONE;
    const int nCount = GetCount();
    if (!m_bHasPins) {
        if (nChildId > nCount)
            return ACC_NONE;
        nIndex = (int)nChildId - 1;
        // A separator is a special caption: IsSeparatorItem is asked only after IsCaptionItem has
        // said yes.
        if (!IsCaptionItem(nIndex))
            return ACC_ITEM;
        return IsSeparatorItem(nIndex) ? ACC_SEPARATOR : ACC_CAPTION;
    }
    // With pins the id of a row depends on how many captions stand before it, so it is found by
    // walking from the top. nId holds the id of row i at the start of each pass.
    long nId = 1;
    for (int i = 0; i < nCount; i++) {
        if (IsCaptionItem(i)) {
            if (nId == nChildId) {
                nIndex = i;
                return IsSeparatorItem(i) ? ACC_SEPARATOR : ACC_CAPTION;
            }
            ++nId;
            continue;
        }
        if (nId == nChildId || nId + 1 == nChildId) {
            nIndex = i;
            return nId == nChildId ? ACC_ITEM : ACC_PIN;
        }
        nId += 2;
    }
    return ACC_NONE;
}

// The count must follow the same numbering as AccChild and accHitTest, or clients would ask for
// ids that don't exist or miss the last ones. Two items and one caption give 3 without pins and 5
// with them. Without a window the count is 0.
HRESULT CZaraListBox::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    const int nCount = GetSafeHwnd() != nullptr ? GetCount() : 0;
    long n = 0;
    for (int i = 0; i < nCount; i++)
        n += m_bHasPins && !IsCaptionItem(i) ? 2 : 1;
    *pcountChildren = n;
    return S_OK;
}

// Builds names only for lists with pins. The pin takes the text of its item behind the prefix, so
// item "Report" has a pin named "pin button Report".
HRESULT CZaraListBox::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    long nId = 0;
    // Without pins the children are the list's own: its names apply.
    if (!ChildIdOf(varChild, nId) || nId == CHILDID_SELF || !m_bHasPins)
        return TZaraInternalScrollBarWrapperWnd<CListBox>::get_accName(varChild, pszName);
    int nIndex = -1;
    const AccKind kind = AccChild(nId, nIndex);
    if (kind == ACC_NONE)
        return S_FALSE;
    // Stays empty for an item of a list without LBS_HASSTRINGS, where the list box holds item data
    // and no text to fetch.
    CString strText;
    if (kind == ACC_SEPARATOR)
        strText = kSeparatorName;
    else if ((GetStyle() & LBS_HASSTRINGS) != 0)
        GetText(nIndex, strText);
    if (kind == ACC_PIN)
        strText = kPinNamePrefix + strText;
    *pszName = strText.AllocSysString();
    return S_OK;
}

HRESULT CZaraListBox::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    long nId = 0;
    if (!ChildIdOf(varChild, nId) || nId == CHILDID_SELF)
        return TZaraInternalScrollBarWrapperWnd<CListBox>::get_accRole(varChild, pvarRole);
    int nIndex = -1;
    long nRole = 0;
    switch (AccChild(nId, nIndex)) {
    case ACC_PIN: nRole = ROLE_SYSTEM_PUSHBUTTON; break;
    case ACC_ITEM: nRole = ROLE_SYSTEM_LISTITEM; break;
    case ACC_CAPTION: nRole = ROLE_SYSTEM_STATICTEXT; break;
    case ACC_SEPARATOR: nRole = ROLE_SYSTEM_SEPARATOR; break;
    // An id outside the numbering leaves pvarRole unwritten, and S_FALSE tells the client so.
    default: return S_FALSE;
    }
    pvarRole->vt = VT_I4;
    pvarRole->lVal = nRole;
    return S_OK;
}

// The state comes from one of two sources: the base class, asked by row number, or flags put
// together here for the items and pins of a list with pins.
HRESULT CZaraListBox::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    long nId = 0;
    if (!ChildIdOf(varChild, nId) || nId == CHILDID_SELF)
        return TZaraInternalScrollBarWrapperWnd<CListBox>::get_accState(varChild, pvarState);
    int nIndex = -1;
    const AccKind kind = AccChild(nId, nIndex);
    if (kind == ACC_NONE)
        return S_FALSE;
    // Captions and separators, and every item of a list without pins, keep
    // the list's own state (selected, selectable, focus); a disabled item
    // adds the unavailable state.
    if (!m_bHasPins || kind == ACC_CAPTION || kind == ACC_SEPARATOR) {
        // The base class numbers rows without counting pins, so it is given the index plus one and
        // not nId. In the sequence item, caption, item the caption has id 3 here but is row 2
        // there.
        VARIANT varItem;
        varItem.vt = VT_I4;
        varItem.lVal = nIndex + 1;
        const HRESULT hr = TZaraInternalScrollBarWrapperWnd<CListBox>::get_accState(varItem, pvarState);
        if (kind != ACC_ITEM)
            return hr;
        // If the base gave no integer state, start from zero, so that the unavailable flag below
        // is added to a defined value.
        if (FAILED(hr) || pvarState->vt != VT_I4) {
            pvarState->vt = VT_I4;
            pvarState->lVal = 0;
        }
        if (!IsItemEnabled(nIndex))
            pvarState->lVal |= STATE_SYSTEM_UNAVAILABLE;
        return S_OK;
    }
    long nState = 0;
    // From here on the list has pins and the child is an item or a pin. Focus follows
    // m_nHighlightedItem, not the list box's selection; a pin also needs m_bIsPinHighlighted.
    // Being pinned is reported as pressed.
    if (kind == ACC_PIN) {
        nState = STATE_SYSTEM_FOCUSABLE;
        if (nIndex == m_nHighlightedItem && m_bIsPinHighlighted)
            nState |= STATE_SYSTEM_FOCUSED;
        if (IsItemPinned(nIndex))
            nState |= STATE_SYSTEM_PRESSED;
    } else if (kind == ACC_ITEM) {
        nState = STATE_SYSTEM_FOCUSABLE;
        if (nIndex == m_nHighlightedItem)
            nState |= STATE_SYSTEM_FOCUSED;
    }
    if (!IsItemEnabled(nIndex))
        nState |= STATE_SYSTEM_UNAVAILABLE;
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}

// A caption or separator succeeds with an empty string, while an unknown id returns S_FALSE. The
// string is newly allocated and belongs to the caller.
HRESULT CZaraListBox::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == nullptr)
        return E_INVALIDARG;
    long nId = 0;
    if (!ChildIdOf(varChild, nId) || nId == CHILDID_SELF)
        return TZaraInternalScrollBarWrapperWnd<CListBox>::get_accDefaultAction(varChild, pszDefaultAction);
    int nIndex = -1;
    const AccKind kind = AccChild(nId, nIndex);
    if (kind == ACC_NONE)
        return S_FALSE;
    *pszDefaultAction = CString(kind == ACC_PIN ? kActionClick : kind == ACC_ITEM ? kActionDoubleClick : L"")
                            .AllocSysString();
    return S_OK;
}

HRESULT CZaraListBox::accDoDefaultAction(VARIANT varChild)
{
    long nId = 0;
    if (!ChildIdOf(varChild, nId) || nId == CHILDID_SELF)
        return TZaraInternalScrollBarWrapperWnd<CListBox>::accDoDefaultAction(varChild);
    int nIndex = -1;
    const AccKind kind = AccChild(nId, nIndex);
    // Captions, separators, unknown ids and disabled items are refused before any click handler
    // runs. The kind is tested first, so IsItemEnabled never sees the index -1.
    if ((kind != ACC_PIN && kind != ACC_ITEM) || !IsItemEnabled(nIndex))
        return S_FALSE;
    if (kind == ACC_PIN)
        OnClickPin(nIndex);
    else
        OnClickItem(nIndex);
    return S_OK;
}

// Only items have a description; a pin, caption or separator returns S_FALSE. The item's own
// description comes first, if the list shows description rows, then the one from its tooltip.
HRESULT CZaraListBox::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == nullptr)
        return E_INVALIDARG;
    long nId = 0;
    if (!ChildIdOf(varChild, nId) || nId == CHILDID_SELF)
        return TZaraInternalScrollBarWrapperWnd<CListBox>::get_accDescription(varChild, pszDescription);
    int nIndex = -1;
    if (AccChild(nId, nIndex) != ACC_ITEM)
        return S_FALSE;
    CString strText;
    if (m_nDescrRows > 0)
        strText = GetItemDescription(nIndex);
    if (strText.IsEmpty()) {
        // A null pointer is turned into an empty string, so the one test below covers both cases.
        const LPCWSTR lpszTip = GetItemToolTipDescription(nIndex);
        strText = lpszTip != nullptr ? lpszTip : L"";
    }
    if (strText.IsEmpty())
        return S_FALSE;
    *pszDescription = strText.AllocSysString();
    return S_OK;
}

// Gives the child's rectangle in screen coordinates, as left, top, width and height. A row with a
// pin is split in two: with a row from 0 to 200 and a pin area of 20, the item covers 0 to 180 and
// the pin 180 to 200.
HRESULT CZaraListBox::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    long nId = 0;
    if (!ChildIdOf(varChild, nId) || nId == CHILDID_SELF)
        return TZaraInternalScrollBarWrapperWnd<CListBox>::accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
    int nIndex = -1;
    const AccKind kind = AccChild(nId, nIndex);
    CRect rect;
    if (kind == ACC_NONE || GetItemRect(nIndex, rect) == LB_ERR)
        return S_FALSE;
    if (m_bHasPins && kind == ACC_PIN)
        rect.left = rect.right - GetPinAreaWidth();
    else if (m_bHasPins && kind == ACC_ITEM)
        rect.right -= GetPinAreaWidth();
    // GetItemRect works in client coordinates, while accessibility clients expect screen ones, so
    // this must come after the split.
    ClientToScreen(rect);
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

// Finds the child under a screen point by walking the rows and counting ids as AccChild does. The
// two walks must change together, or a hit would name another child than the one later queried.
HRESULT CZaraListBox::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    if (GetSafeHwnd() == nullptr)
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    ScreenToClient(&pt);
    CRect rectClient;
    GetClientRect(rectClient);
    // A point over the border or outside the window hits nothing, and pvarChild stays unwritten.
    if (!rectClient.PtInRect(pt))
        return S_FALSE;
    long nId = 1;
    for (int i = 0; i < GetCount(); i++) {
        const BOOL bCaption = IsCaptionItem(i);
        CRect rect;
        if (GetItemRect(i, rect) != LB_ERR && rect.PtInRect(pt)) {
            pvarChild->vt = VT_I4;
            // Without pins the id is simply the row number. With pins nId is the row and nId + 1
            // its pin; for a row ending at 200 with a pin area of 20, x = 190 gives the pin and x
            // = 100 the item. Captions have no second id.
            if (!m_bHasPins)
                pvarChild->lVal = i + 1;
            else
                pvarChild->lVal = !bCaption && pt.x > rect.right - GetPinAreaWidth() ? nId + 1 : nId;
            return S_OK;
        }
        nId += m_bHasPins && !bCaption ? 2 : 1;
    }
    // The point is in the client area but on no row, for example below the last item, so the list
    // itself is the answer.
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}
