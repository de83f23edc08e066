/*
 * Hosts a real combo box window in a toolbar button and, for the drop-down style, lays an edit
 * window over its text area. The button keeps its own lists of item texts and values:
 * AttachToParent fills a new box from them, and saving reads a live box back into them first.
 * RepositionWindows derives the window places and the drawing rectangles from the button's
 * rectangle. NotifyCommand takes the CBN_ codes and carries text and selection to the other combo
 * buttons of the command. Much of this must work with no window, so it tests GetSafeHwnd, which
 * accepts a null object pointer.
 */
#include <afxwin.h>
#include <afxext.h>
#include <afxcmn.h>
#include <oleacc.h>

#include <algorithm>

#include "CZaraToolbarComboBoxButton.h"

#include "CZaraAccessibilityData.h"
#include "CZaraComboBox.h"
#include "CZaraComboEdit.h"
#include "CZaraGlobalData.h"
#include "CZaraMenuHash.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "MenuGlyphSet.h"
#include "ZaraHostedControls.h"
#include "ZaraToolbarLookRegistration.h"

// Without VERSIONABLE_SCHEMA MFC refuses a plain combo record of another schema number; the help
// combo's record below is let through to its Serialize.
IMPLEMENT_SERIAL(CZaraToolbarComboBoxButton, CZaraToolbarButton, 1)
IMPLEMENT_SERIAL(CZaraHelpComboBoxButton, CZaraToolbarComboBoxButton, VERSIONABLE_SCHEMA | 1)

namespace {

// These bits are added to whatever style a caller gives the constructor, so a bare CBS_DROPDOWN is
// enough there.
const DWORD kWindowBits = WS_CHILD | WS_VISIBLE | WS_VSCROLL;
const DWORD kDefaultComboStyle = kWindowBits | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWNLIST;
// CBS_HASSTRINGS makes the owner-drawn box keep its strings itself; GetLBText and FindStringExact
// depend on that.
const DWORD kOwnerDrawBits = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
const DWORD kEditStyle = WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_AUTOHSCROLL;
// Also the starting height of the window with its list open, see Initialize.
const int kDefaultWidth = 150;
const int kContextMenuVersion = 0x60410;
// Data of this version has no context-menu id.
const int kVersionWithoutContextMenu = 0x70000;
// The first major version with a stored prompt is the one above this, 21.
const int kPromptMajorVersion = 20;
const UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
const UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

BOOL IsDropDown(DWORD dwStyle)
{
    // The three combo kinds share the low two bits as the values 1, 2 and 3, so they are compared
    // as a number. Testing the bit alone would take CBS_DROPDOWNLIST, 3, for CBS_DROPDOWN, 2.
    return (dwStyle & 3) == CBS_DROPDOWN;
}

// An index out of range, CB_ERR included, gives an empty string, so callers may pass GetCurSel
// straight in.
CString ComboText(CComboBox* pCombo, int nIndex)
{
    CString str;
    if (nIndex >= 0 && nIndex < pCombo->GetCount())
        pCombo->GetLBText(nIndex, str);
    return str;
}

void PlaceWindow(CWnd* pWnd, int x, int y, int cx, int cy)
{
    pWnd->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowNoActivate(CWnd* pWnd, BOOL bShow)
{
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// IsChild does not count a window as its own child, hence the two tests. A null handle, as
// GetFocus may return, is refused.
BOOL IsWindowOrChild(CWnd* pWnd, HWND hwnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && hwnd != nullptr &&
           (pWnd->GetSafeHwnd() == hwnd || ::IsChild(pWnd->GetSafeHwnd(), hwnd));
}

// Every other combo button with the command id, on any toolbar.
template <class Fn>
void ForOtherCombos(const CZaraToolbarComboBoxButton* pSelf, Fn fn)
{
    // The matches are gathered before fn first runs, so fn must not delete a button that is still
    // to come in the list.
    CObList listButtons;
    CZaraToolBar::GetCommandButtons(pSelf->m_nID, listButtons);
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pOther = DYNAMIC_DOWNCAST(CZaraToolbarComboBoxButton, listButtons.GetNext(pos));
        if (pOther != nullptr && pOther != pSelf)
            fn(pOther);
    }
}

// ---- the looks' questions
BOOL LookIsComboButtonInDialog(CZaraToolbarComboBoxButton* pButton)
{
    return pButton != nullptr && pButton->IsInDialog();
}

BOOL LookIsComboButtonWindowColor(CZaraToolbarComboBoxButton* pButton)
{
    return pButton != nullptr && pButton->IsWindowColorButton();
}

CZaraToolbarComboBoxButton* LookCreateControlComboButton()
{
    return new CZaraToolbarComboBoxButton;
}

// The counterpart of LookCreateControlComboButton: it frees with delete what that function made
// with new.
void LookDeleteControlComboButton(CZaraToolbarComboBoxButton* pButton)
{
    delete pButton;
}

// Fills the table during static initialization, so the looks can ask about combo buttons through
// pointers. The constructor stores addresses and does nothing else.
struct ComboButtonRegistration {
    ComboButtonRegistration()
    {
        zara::LookToolbarsTable& table = zara::ToolbarLookTable();
        table.pfnIsComboButtonInDialog = LookIsComboButtonInDialog;
        table.pfnIsComboButtonWindowColor = LookIsComboButtonWindowColor;
        table.pfnCreateControlComboButton = LookCreateControlComboButton;
        table.pfnDeleteControlComboButton = LookDeleteControlComboButton;
    }
} s_comboButtonRegistration;

}  // namespace

// ---------------------------------------------------------------------------
// Construction and copying

CZaraToolbarComboBoxButton::CZaraToolbarComboBoxButton()
{
    // Initialize leaves style and width alone, so both constructors set them on their own.
    m_dwComboStyle = kDefaultComboStyle;
    m_nWidth = kDefaultWidth;
    Initialize();
}

CZaraToolbarComboBoxButton::CZaraToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle, int nWidth)
    : CZaraToolbarButton(uiID, iImage)
{
    m_dwComboStyle = dwStyle | kWindowBits;
    // A width of 0 asks for the default of 150.
    m_nWidth = nWidth == 0 ? kDefaultWidth : nWidth;
    Initialize();
}

// The -1 values are markers: no selection in m_nCurSel, the look's own colour for the prompt, and
// the global text height in place of an edit height.
void CZaraToolbarComboBoxButton::Initialize()
{
    m_pComboWnd = nullptr;
    m_pEditWnd = nullptr;
    m_nCurSel = -1;
    m_bOnHorzBar = TRUE;
    m_nListHeight = kDefaultWidth;
    m_bHot = FALSE;
    m_nContextMenuId = 0;
    m_clrPromptText = (COLORREF)-1;
    m_pTextFont = nullptr;
    m_nEditTextHeight = -1;
    m_bFlatCombo = FALSE;
    m_bRibbonEdit = FALSE;
    m_bWindowColorButton = FALSE;
}

CZaraToolbarComboBoxButton::~CZaraToolbarComboBoxButton()
{
    // The box goes first and is forgotten: an edit that loses the focus
    // as it goes looks at the box.
    if (m_pComboWnd != nullptr) {
        // DestroyWindow runs while the object is still whole, so its own handlers see the last
        // messages. Left to the base destructor, the derived part would be gone by then.
        m_pComboWnd->DestroyWindow();
        delete m_pComboWnd;
        m_pComboWnd = nullptr;
    }
    if (m_pEditWnd != nullptr) {
        m_pEditWnd->DestroyWindow();
        delete m_pEditWnd;
    }
}

// Copies items and settings but no window: the copy gets windows of its own from AttachToParent. A
// source of another class gives only what the base copies.
void CZaraToolbarComboBoxButton::CopyFrom(const CZaraToolbarButton& s)
{
    CZaraToolbarButton::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CZaraToolbarComboBoxButton, const_cast<CZaraToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    m_lstItemText.RemoveAll();
    m_lstItemText.AddTail(const_cast<CStringList*>(&pSrc->m_lstItemText));
    // This hook and the one for the values run once their list is complete, so an override may
    // read the whole list.
    OnItemTextsReloaded();
    m_lstItemValue.RemoveAll();
    m_lstItemValue.AddTail(const_cast<CList<DWORD_PTR, DWORD_PTR>*>(&pSrc->m_lstItemValue));
    OnItemValuesReloaded();
    m_dwComboStyle = pSrc->m_dwComboStyle;
    m_nWidth = pSrc->m_nWidth;
    m_nCurSel = pSrc->m_nCurSel;
    m_nListHeight = pSrc->m_nListHeight;
    m_nContextMenuId = pSrc->m_nContextMenuId;
    m_strPromptText = pSrc->m_strPromptText;
    m_clrPromptText = pSrc->m_clrPromptText;
    m_pTextFont = pSrc->m_pTextFont;
    m_nEditTextHeight = pSrc->m_nEditTextHeight;
    m_bFlatCombo = pSrc->m_bFlatCombo;
    m_bWindowColorButton = pSrc->m_bWindowColorButton;
}

void CZaraToolbarComboBoxButton::OnAddToCustomizePage()
{
    zara::hosted::CopyFromNamesake(this);
}

void CZaraToolbarComboBoxButton::SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt)
{
    m_strPromptText = lpszPrompt != nullptr ? lpszPrompt : L"";
    m_clrPromptText = clrPrompt;
}

// ---------------------------------------------------------------------------
// Archive

void CZaraToolbarComboBoxButton::ReloadItemsFromWindow()
{
    // Needs a live box, which both callers check first. The box wins: items, order and data in the
    // lists are replaced by what it holds.
    m_lstItemText.RemoveAll();
    OnItemTextsReloaded();
    m_lstItemValue.RemoveAll();
    const int nCount = m_pComboWnd->GetCount();
    for (int i = 0; i < nCount; i++) {
        m_lstItemText.AddTail(ComboText(m_pComboWnd, i));
        m_lstItemValue.AddTail(m_pComboWnd->GetItemData(i));
    }
}

// A stored record has no field tags, so the version tests decide which fields are present. The
// menu cache counts as having them all.
void CZaraToolbarComboBoxButton::Serialize(CArchive& ar)
{
    CZaraToolbarButton::Serialize(ar);
    CZaraWorkspace* pWorkspace = GetWorkspace();
    const BOOL bMenuCache = g_menuHash.IsSerializing();
    const BOOL bContextMenu =
        bMenuCache || (pWorkspace != nullptr && pWorkspace->GetDataVersion() >= kContextMenuVersion);
    if (ar.IsLoading()) {
        // Read into locals, so that a refused layout throws before a field of this class has
        // changed.
        int nWidth = 0;
        DWORD dwComboStyle = 0;
        int nCurSel = -1;
        CString strEditText;
        int nListHeight = 0;
        ar >> nWidth >> dwComboStyle >> nCurSel >> strEditText >> nListHeight;
        // The combo box is a child of the bar, laid out at that width and
        // height: a record the bar cannot use is refused whole.
        if (!zara::hosted::IsUsableStoredLayout(nWidth, dwComboStyle, nListHeight))
            AfxThrowArchiveException(CArchiveException::genericException);
        m_nWidth = nWidth;
        m_rect.right = m_rect.left + m_nWidth;
        m_dwComboStyle = dwComboStyle;
        m_nCurSel = nCurSel;
        m_strEditText = strEditText;
        m_nListHeight = nListHeight;
        // Data of versions 0x60410 and 0x70001 holds an id here, data of 0x6040F and 0x70000 does
        // not. Reading one that is not there would shift all the fields after it.
        if (bContextMenu && (bMenuCache || pWorkspace->GetDataVersion() != kVersionWithoutContextMenu))
            ar >> m_nContextMenuId;
        m_lstItemText.Serialize(ar);
        OnItemTextsReloaded();
        m_lstItemValue.RemoveAll();
        // The number of values is not stored: there is one for each text. The two lists must
        // therefore have the same length when they are written.
        for (INT_PTR i = 0; i < m_lstItemText.GetCount(); i++) {
            // Values travel as 32 bits, so a 64-bit program gets back only the low half of a
            // larger one, such as a pointer.
            DWORD dwValue = 0;
            ar >> dwValue;
            m_lstItemValue.AddTail(dwValue);
        }
        OnItemValuesReloaded();
        if (bMenuCache || (pWorkspace != nullptr && pWorkspace->GetDataVersionMajor() > kPromptMajorVersion))
            ar >> m_strPromptText >> m_clrPromptText;
        // An index beyond the loaded items is refused and stays in m_nCurSel as it was read;
        // GetItem tests the range again before it uses it.
        SelectItem(m_nCurSel, TRUE);
    } else {
        // Items may have been put into the live box directly, so the lists are refreshed from it
        // before they are written.
        if (m_pComboWnd->GetSafeHwnd() != nullptr)
            ReloadItemsFromWindow();
        ar << m_nWidth << m_dwComboStyle << m_nCurSel << m_strEditText << m_nListHeight;
        if (bContextMenu)
            ar << m_nContextMenuId;
        m_lstItemText.Serialize(ar);
        for (POSITION pos = m_lstItemValue.GetHeadPosition(); pos != nullptr;)
            ar << static_cast<DWORD>(m_lstItemValue.GetNext(pos));
        ar << m_strPromptText << m_clrPromptText;
    }
}

// ---------------------------------------------------------------------------
// Items

int CZaraToolbarComboBoxButton::CompareItemText(LPCTSTR lpszA, LPCTSTR lpszB) const
{
    // Compares code units and ignores the language: "B" (66) comes before "a" (97). Of two texts
    // with a common start the shorter comes first: "ab" against "abc" gives 0 - 99, a negative
    // result.
    for (;; lpszA++, lpszB++) {
        if (*lpszA != *lpszB)
            return static_cast<int>(static_cast<WORD>(*lpszA)) - static_cast<int>(static_cast<WORD>(*lpszB));
        if (*lpszA == 0)
            return 0;
    }
}

int CZaraToolbarComboBoxButton::FindItemText(LPCTSTR lpszText) const
{
    // Folds only A to Z, by adding 32: "OPEN" finds "Open", but accented letters must match
    // exactly.
    auto fold = [](WCHAR ch) { return (ch >= L'A' && ch <= L'Z') ? static_cast<WCHAR>(ch + 32) : ch; };
    int nIndex = 0;
    for (POSITION pos = m_lstItemText.GetHeadPosition(); pos != nullptr; nIndex++) {
        LPCTSTR a = m_lstItemText.GetNext(pos);
        LPCTSTR b = lpszText;
        while (*a != 0 && fold(*a) == fold(*b)) {
            a++;
            b++;
        }
        // Both texts must end together. "Red" against "Redo" stops with one at its end and the
        // other not, so a mere prefix is no match.
        if (*a == 0 && *b == 0)
            return nIndex;
    }
    return -1;
}

// Stores the pair before the given stored index (-1: at the end).
int CZaraToolbarComboBoxButton::AddStoredItem(int nBefore, LPCTSTR lpszText, DWORD_PTR dwValue)
{
    // Text and value go in at the same index in both lists; the rest of the class pairs them by
    // position.
    if (nBefore < 0) {
        m_lstItemText.AddTail(lpszText);
        m_lstItemValue.AddTail(dwValue);
        return GetItemCount() - 1;
    }
    m_lstItemText.InsertBefore(m_lstItemText.FindIndex(nBefore), lpszText);
    m_lstItemValue.InsertBefore(m_lstItemValue.FindIndex(nBefore), dwValue);
    return nBefore;
}

// An empty current text takes on the new one. A text that is already stored is not stored twice,
// and the result is the index of the last stored item in either case.
int CZaraToolbarComboBoxButton::AppendItem(LPCTSTR lpszText, DWORD_PTR dwValue)
{
    if (m_strEditText.IsEmpty()) {
        m_strEditText = lpszText;
        SetEditWindowText(m_strEditText);
    }
    if (FindItemText(lpszText) < 0)
        AddStoredItem(-1, lpszText, dwValue);
    if (m_pComboWnd->GetSafeHwnd() != nullptr) {
        // The box is searched on its own, since it may hold other items than the lists. A start of
        // -1 searches it from the top.
        int nIndex = m_pComboWnd->FindStringExact(-1, lpszText);
        if (nIndex == CB_ERR)
            nIndex = m_pComboWnd->AddString(lpszText);
        m_pComboWnd->SetCurSel(nIndex);
        m_pComboWnd->SetItemData(nIndex, dwValue);
        // A start of -1 clears the selection in the box's text field, so the new text does not
        // stand there marked.
        m_pComboWnd->SetEditSel(-1, 0);
    }
    return GetItemCount() - 1;
}

// Places the text before the first stored item that compares greater, which gives a sorted list
// only if the list was sorted before. With "Apple" and "Pear" stored, "Fig" passes "Apple", stops
// at "Pear" and goes in at index 1.
int CZaraToolbarComboBoxButton::InsertItemSorted(LPCTSTR lpszText, DWORD_PTR dwValue)
{
    if (m_strEditText.IsEmpty()) {
        m_strEditText = lpszText;
        SetEditWindowText(m_strEditText);
    }
    int nResult = GetItemCount() - 1;
    int nInserted = -1;
    if (FindItemText(lpszText) < 0) {
        int nBefore = -1, nIndex = 0;
        for (POSITION pos = m_lstItemText.GetHeadPosition(); pos != nullptr; nIndex++) {
            if (CompareItemText(lpszText, m_lstItemText.GetNext(pos)) < 0) {
                nBefore = nIndex;
                break;
            }
        }
        nResult = AddStoredItem(nBefore, lpszText, dwValue);
        // Stays -1 both for a text that goes to the end and for one that was already stored; the
        // box then gets it through AddString.
        nInserted = nBefore;
    }
    if (m_pComboWnd->GetSafeHwnd() != nullptr) {
        int nIndex = m_pComboWnd->FindStringExact(-1, lpszText);
        if (nIndex == CB_ERR)
            nIndex = nInserted >= 0 ? m_pComboWnd->InsertString(nInserted, lpszText) : m_pComboWnd->AddString(lpszText);
        m_pComboWnd->SetCurSel(nIndex);
        m_pComboWnd->SetItemData(nIndex, dwValue);
        m_pComboWnd->SetEditSel(-1, 0);
    }
    return nResult;
}

LPCTSTR CZaraToolbarComboBoxButton::GetItem(int nIndex) const
{
    // An index of -1 asks for the current selection, and a live box answers before m_nCurSel, as
    // the user may have moved it. If nothing is selected the index stays -1 and the result is
    // null.
    if (nIndex == -1)
        nIndex = m_pComboWnd->GetSafeHwnd() != nullptr ? m_pComboWnd->GetCurSel() : m_nCurSel;
    if (nIndex < 0 || nIndex >= GetItemCount())
        return nullptr;
    // The pointer leads into the stored string, so it is good only until the list changes.
    return m_lstItemText.GetAt(m_lstItemText.FindIndex(nIndex));
}

// With a live box the value comes from the box, otherwise from the stored list. A 0 can be a
// stored value as well as the answer for a missing item.
DWORD_PTR CZaraToolbarComboBoxButton::GetItemData(int nIndex) const
{
    if (nIndex == -1)
        nIndex = m_pComboWnd->GetSafeHwnd() != nullptr ? m_pComboWnd->GetCurSel() : m_nCurSel;
    if (nIndex < 0)
        return 0;
    if (m_pComboWnd->GetSafeHwnd() != nullptr)
        return nIndex < m_pComboWnd->GetCount() ? m_pComboWnd->GetItemData(nIndex) : 0;
    if (nIndex >= GetItemCount())
        return 0;
    return m_lstItemValue.GetAt(m_lstItemValue.FindIndex(nIndex));
}

// Indexes below -1 count as -1, no selection. Without a box the index is just remembered, and
// AttachToParent applies it later.
BOOL CZaraToolbarComboBoxButton::SelectItem(int nIndex, BOOL bNotify)
{
    if (nIndex >= GetItemCount())
        return FALSE;
    m_nCurSel = nIndex < -1 ? -1 : nIndex;
    if (m_pComboWnd->GetSafeHwnd() == nullptr)
        return TRUE;
    m_strEditText = nIndex < 0 ? CString() : ComboText(m_pComboWnd, nIndex);
    SetEditWindowText(m_strEditText);
    // The box already shows this item, so no notification goes out, even with bNotify.
    if (m_nCurSel == m_pComboWnd->GetCurSel())
        return TRUE;
    if (m_pComboWnd->SetCurSel(m_nCurSel) == CB_ERR)
        return FALSE;
    // CBN_SELENDOK is what brings the selection to the namesakes. NotifyCommand selects there with
    // bNotify FALSE, which ends the chain.
    if (bNotify)
        NotifyCommand(CBN_SELENDOK);
    return TRUE;
}

void CZaraToolbarComboBoxButton::SetEditWindowText(const CString& strText)
{
    if (m_pEditWnd->GetSafeHwnd() == nullptr)
        return;
    CString strOld;
    m_pEditWnd->GetWindowText(strOld);
    // Setting the text makes the edit send EN_CHANGE, which runs NotifyCommand with
    // CBN_EDITCHANGE, and it also moves the caret. Equal text is left alone to avoid both.
    if (strOld != strText)
        m_pEditWnd->SetWindowText(strText);
}

CZaraToolBar* CZaraToolbarComboBoxButton::GetParentToolBar() const
{
    if (m_pComboWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    // Climbs all the way up, because the box may sit in a window nested inside the toolbar.
    for (CWnd* pWnd = m_pComboWnd->GetParent(); pWnd != nullptr; pWnd = pWnd->GetParent()) {
        if (auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, pWnd))
            return pBar;
    }
    return nullptr;
}

BOOL CZaraToolbarComboBoxButton::IsInDialog() const
{
    if (m_pComboWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    CWnd* pParent = m_pComboWnd->GetParent();
    if (pParent == nullptr)
        return FALSE;
    if (pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
        return TRUE;
    // "#32770" is the system's window class for dialogs. The name also catches a dialog whose MFC
    // object is not a CDialog; 16 characters are enough to tell it from a longer name.
    WCHAR szClass[16] = {};
    ::GetClassNameW(pParent->GetSafeHwnd(), szClass, 16);
    return lstrcmpW(szClass, L"#32770") == 0;
}

// ---------------------------------------------------------------------------
// Window hosting

CFont* CZaraToolbarComboBoxButton::TextFont() const
{
    // The caller does not own the font: it belongs to whoever set m_pTextFont or to the global
    // data.
    return m_pTextFont != nullptr ? m_pTextFont : &g_globalData.m_fontRegular;
}

BOOL CZaraToolbarComboBoxButton::IsDisabledIn(BOOL bCustomizeMode) const
{
    return bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
}

CZaraComboBox* CZaraToolbarComboBoxButton::CreateComboWindow(CWnd* pWndParent, const CRect& rect)
{
    // Gives back either a box with a window or null, so the button does not hold an object whose
    // creation failed.
    auto* pCombo = new CZaraComboBox;
    pCombo->m_bToolBarMode = TRUE;
    if (!pCombo->Create(m_dwComboStyle | kOwnerDrawBits, rect, pWndParent, m_nID)) {
        delete pCombo;
        return nullptr;
    }
    return pCombo;
}

// Creates the edit with the same control id as the box and hands it the prompt. On failure the
// object is deleted and the result is null.
CZaraComboEdit* CZaraToolbarComboBoxButton::CreateEditWindow(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle)
{
    auto* pEdit = new CZaraComboEdit(this);
    if (!pEdit->Create(dwEditStyle, rect, pWndParent, m_nID)) {
        delete pEdit;
        return nullptr;
    }
    if (!m_strPromptText.IsEmpty())
        pEdit->SetPrompt(m_strPromptText, m_clrPromptText, FALSE);
    return pEdit;
}

void CZaraToolbarComboBoxButton::AttachToParent(CWnd* pWndParent)
{
    CZaraToolbarButton::AttachToParent(pWndParent);
    if (m_pComboWnd != nullptr) {
        // The box already lives in this parent: keeping it saves its content, selection and focus.
        if (pWndParent != nullptr && m_pComboWnd->GetSafeHwnd() != nullptr &&
            ::GetParent(m_pComboWnd->GetSafeHwnd()) == pWndParent->GetSafeHwnd())
            return;
        // The same order as in the destructor: with the box destroyed and m_pComboWnd cleared, an
        // edit that loses the focus while it is destroyed finds no box and reports nothing.
        m_pComboWnd->DestroyWindow();
        delete m_pComboWnd;
        m_pComboWnd = nullptr;
        if (m_pEditWnd != nullptr) {
            m_pEditWnd->DestroyWindow();
            delete m_pEditWnd;
            m_pEditWnd = nullptr;
        }
    }
    // A null parent is a detach: the old windows are gone by now and no new ones are made.
    if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr)
        return;

    const BOOL bDisabled = CZaraToolBar::m_bCustomizeMode || (m_nStyle & TBBS_DISABLED) != 0;
    CRect rect = m_rect;
    rect.DeflateRect(2, 0);
    // The height given to a drop-down combo covers its open list, so it is m_nListHeight and not
    // the height of the button.
    rect.bottom = rect.top + m_nListHeight;
    m_pComboWnd = CreateComboWindow(pWndParent, rect);
    if (m_pComboWnd->GetSafeHwnd() != nullptr) {
        m_pComboWnd->EnableWindow(!bDisabled);
        m_pComboWnd->RedrawWindow(nullptr, nullptr, kRedrawNow);
    }
    // A drop-down list has no text to type into, so it gets no edit and OnDraw paints its text.
    if (m_pComboWnd->GetSafeHwnd() != nullptr && IsDropDown(m_pComboWnd->GetStyle())) {
        DWORD dwEditStyle = kEditStyle;
        if (m_pComboWnd->GetStyle() & WS_TABSTOP)
            dwEditStyle |= WS_TABSTOP;
        m_pEditWnd = CreateEditWindow(pWndParent, rect, dwEditStyle);
        if (m_pEditWnd == nullptr)
            return;
        m_pEditWnd->SetFont(TextFont());
        // The edit gets the owner of the bar, so what goes to an owner ends up where the bar's own
        // messages do.
        m_pEditWnd->SetOwner(m_pComboWnd->GetParent()->GetOwner());
        m_pEditWnd->EnableWindow(!bDisabled);
        m_pEditWnd->RedrawWindow(nullptr, nullptr, kRedrawNow);
    }
    if (m_pComboWnd->GetSafeHwnd() == nullptr)
        return;
    RepositionWindows();
    m_pComboWnd->SetFont(TextFont());

    // An empty box is filled from the stored lists; a box that already has items replaces the
    // lists instead.
    if (m_pComboWnd->GetCount() <= 0) {
        m_pComboWnd->ResetContent();
        POSITION posValue = m_lstItemValue.GetHeadPosition();
        for (POSITION pos = m_lstItemText.GetHeadPosition(); pos != nullptr;) {
            const int nIndex = m_pComboWnd->AddString(m_lstItemText.GetNext(pos));
            // An item beyond the end of the value list gets 0, so lists of different length do no
            // harm here.
            m_pComboWnd->SetItemData(nIndex, posValue != nullptr ? m_lstItemValue.GetNext(posValue) : 0);
        }
        if (m_nCurSel != -1)
            m_pComboWnd->SetCurSel(m_nCurSel);
    } else {
        ReloadItemsFromWindow();
        m_nCurSel = m_pComboWnd->GetCurSel();
    }
    // m_nCurSel may come from an archive or a copy and point past the items, so it is tested
    // against the box before its text is used.
    if (m_nCurSel != -1 && m_nCurSel < m_pComboWnd->GetCount()) {
        m_strEditText = ComboText(m_pComboWnd, m_nCurSel);
        m_pComboWnd->SetWindowText(m_strEditText);
        if (m_pEditWnd->GetSafeHwnd() != nullptr)
            m_pEditWnd->SetWindowText(m_strEditText);
    }
}

void CZaraToolbarComboBoxButton::RepositionWindows()
{
    // A combo is usable only on a horizontal bar. Elsewhere both rectangles are emptied, so no
    // click or drawing area of an earlier layout is left.
    if (m_pComboWnd->GetSafeHwnd() == nullptr || m_rect.IsRectEmpty() || !m_bOnHorzBar) {
        m_rectComboArea.SetRectEmpty();
        m_rectDropButton.SetRectEmpty();
        return;
    }
    PlaceWindow(m_pComboWnd, m_rect.left + 1, m_rect.top, m_rect.Width() - 2, m_nListHeight);
    m_pComboWnd->SetEditSel(-1, 0);
    // The box reports its closed height here, although it was placed with the height of the open
    // list.
    m_pComboWnd->GetWindowRect(m_rectComboArea);
    m_pComboWnd->GetParent()->ScreenToClient(m_rectComboArea);

    if (m_pEditWnd->GetSafeHwnd() != nullptr) {
        // Without a height of its own the edit uses the global text height plus 4. With a text
        // height of 16 that makes 20, and toolbar images 24 high raise it to 24.
        int nHeight = (m_nEditTextHeight >= 0 ? m_nEditTextHeight : g_globalData.m_nTextHeight) + 4;
        if (CZaraToolBar* pBar = GetParentToolBar())
            nHeight = std::max(nHeight, static_cast<int>(pBar->GetImageSize().cy));
        m_rectComboArea.top = m_rect.top;
        m_rectComboArea.bottom = m_rectComboArea.top + nHeight;
    }
    m_rectDropButton = m_rectComboArea;
    // The button is two glyphs wide less the margin: with glyphs 9 wide and the combo area from 1
    // to 149, it starts as 131 to 149 and shrinks to 133 to 147.
    m_rectDropButton.left = m_rectDropButton.right - 2 * MenuGlyphSet::GetSize().cx;
    m_rectDropButton.DeflateRect(2, 2);

    // Undoes the inset of one unit used to place the box, so the rectangle keeps its width from
    // one call to the next.
    m_rect.left = m_rectComboArea.left - 1;
    m_rect.right = m_rectComboArea.right + 1;
    // A label below needs the rest of the height, so the button shrinks to the combo area only
    // without one.
    if (!m_bTextBelow || m_strText.IsEmpty()) {
        m_rect.top = m_rectComboArea.top;
        m_rect.bottom = m_rectComboArea.bottom;
    }
    // Leaves the drop button free: in a button from 0 to 150 with a drop button 14 wide, the edit
    // starts at 4, is 128 wide and ends at 132, just before 133.
    if (m_pEditWnd->GetSafeHwnd() != nullptr)
        PlaceWindow(m_pEditWnd, m_rect.left + 4, m_rect.top + 3, m_rect.Width() - m_rectDropButton.Width() - 8,
                    m_rectComboArea.Height() - 6);
}

void CZaraToolbarComboBoxButton::OnMove()
{
    if (m_pComboWnd->GetSafeHwnd() != nullptr)
        RepositionWindows();
}

// The width is stored as well as applied, so the next OnCalculateSize and the archive use it too.
void CZaraToolbarComboBoxButton::OnSize(int iSize)
{
    m_nWidth = iSize;
    m_rect.right = m_rect.left + m_nWidth;
    if (m_pComboWnd->GetSafeHwnd() != nullptr)
        RepositionWindows();
}

void CZaraToolbarComboBoxButton::OnShow(BOOL bShow)
{
    if (m_pComboWnd->GetSafeHwnd() == nullptr)
        return;
    // The places are brought up to date before the edit appears, so it does not flash up at its
    // old position.
    if (bShow && m_bOnHorzBar)
        OnMove();
    // The box stays hidden even when the button is shown: OnDraw paints the border and arrow, and
    // the edit, if there is one, shows the text.
    m_pComboWnd->ShowWindow(SW_HIDE);
    ShowNoActivate(m_pEditWnd, bShow && m_bOnHorzBar);
}

HWND CZaraToolbarComboBoxButton::GetHwnd()
{
    return m_pComboWnd->GetSafeHwnd();
}

void CZaraToolbarComboBoxButton::EnableWindow(BOOL bEnable)
{
    if (m_pComboWnd->GetSafeHwnd() != nullptr)
        m_pComboWnd->EnableWindow(bEnable);
    if (m_pEditWnd->GetSafeHwnd() != nullptr)
        m_pEditWnd->EnableWindow(bEnable);
}

// Reads the style bit and not the effective visibility, so the answer does not depend on whether
// the bar itself is shown.
BOOL CZaraToolbarComboBoxButton::IsWindowVisible()
{
    return (m_pComboWnd->GetSafeHwnd() != nullptr && (m_pComboWnd->GetStyle() & WS_VISIBLE)) ||
           (m_pEditWnd->GetSafeHwnd() != nullptr && (m_pEditWnd->GetStyle() & WS_VISIBLE));
}

BOOL CZaraToolbarComboBoxButton::IsOwnerOf(HWND hwnd)
{
    return IsWindowOrChild(m_pComboWnd, hwnd) || IsWindowOrChild(m_pEditWnd, hwnd);
}

BOOL CZaraToolbarComboBoxButton::HasFocus() const
{
    if (m_pComboWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // An open list counts as focus, wherever the keyboard focus is at that moment.
    if (m_pComboWnd->GetDroppedState())
        return TRUE;
    const HWND hwndFocus = ::GetFocus();
    return IsWindowOrChild(m_pComboWnd, hwndFocus) || IsWindowOrChild(m_pEditWnd, hwndFocus);
}

// Both windows are enabled or disabled with the style, as neither follows the button's
// TBBS_DISABLED by itself. The loop also passes over windows that do not exist.
void CZaraToolbarComboBoxButton::SetStyle(UINT nStyle)
{
    m_nStyle = nStyle;
    const BOOL bDisabled = IsDisabledIn(CZaraToolBar::m_bCustomizeMode);
    for (CWnd* pWnd : {static_cast<CWnd*>(m_pComboWnd), static_cast<CWnd*>(m_pEditWnd)}) {
        if (pWnd->GetSafeHwnd() != nullptr) {
            pWnd->EnableWindow(!bDisabled);
            pWnd->RedrawWindow(nullptr, nullptr, kRedrawNow);
        }
    }
}

void CZaraToolbarComboBoxButton::OnGlobalFontsChanged()
{
    if (m_pEditWnd->GetSafeHwnd() != nullptr)
        m_pEditWnd->SetFont(TextFont());
    if (m_pComboWnd->GetSafeHwnd() != nullptr)
        m_pComboWnd->SetFont(TextFont());
}

LRESULT CZaraToolbarComboBoxButton::OnSetControlAero(BOOL bOnGlass)
{
    const LRESULT lResult = CZaraToolbarButton::OnSetControlAero(bOnGlass);
    // The flag makes the edit paint through a memory DC, see its OnPaint.
    if (m_pEditWnd != nullptr)
        m_pEditWnd->m_bOnGlass = bOnGlass;
    return lResult;
}

HBRUSH CZaraToolbarComboBoxButton::OnCtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    return zara::hosted::EditCtlColor(this, pDC);
}

// ---------------------------------------------------------------------------
// User interaction

void CZaraToolbarComboBoxButton::InvalidateComboArea(BOOL bErase)
{
    CWnd* pParent = m_pComboWnd->GetSafeHwnd() != nullptr ? m_pComboWnd->GetParent() : nullptr;
    if (pParent == nullptr)
        return;
    pParent->InvalidateRect(m_rectComboArea, bErase);
    // Paints at once instead of waiting for the message queue, so hover and text changes show
    // without delay.
    pParent->UpdateWindow();
}

void CZaraToolbarComboBoxButton::SetHot(BOOL bHot)
{
    // The edit calls this on each mouse move; without this test the area would be repainted each
    // time.
    if (m_bHot == bHot)
        return;
    m_bHot = bHot;
    InvalidateComboArea(TRUE);
}

BOOL CZaraToolbarComboBoxButton::OnClick(CWnd* pWnd, BOOL /*bDelay*/)
{
    if (m_pComboWnd->GetSafeHwnd() == nullptr || !m_bOnHorzBar)
        return FALSE;
    // The edit takes the focus if there is one, since typing goes there and its key handling
    // steers the open list.
    if (m_pEditWnd->GetSafeHwnd() != nullptr)
        m_pEditWnd->SetFocus();
    else
        m_pComboWnd->SetFocus();
    m_pComboWnd->ShowDropDown(TRUE);
    if (pWnd != nullptr)
        pWnd->InvalidateRect(m_rectComboArea);
    return TRUE;
}

void CZaraToolbarComboBoxButton::OnCancelMode()
{
    if (m_pComboWnd->GetSafeHwnd() == nullptr)
        return;
    // Close the list first: HasFocus answers TRUE for an open list, and only after this does it
    // tell where the focus really is.
    if (m_pComboWnd->GetDroppedState())
        m_pComboWnd->ShowDropDown(FALSE);
    if (HasFocus()) {
        if (CFrameWnd* pFrame = m_pComboWnd->GetTopLevelFrame())
            pFrame->SetFocus();
    }
}

// TRUE means the code was recognised. Calls without a box, unknown codes and a CBN_SELENDOK with
// nothing selected give FALSE.
BOOL CZaraToolbarComboBoxButton::NotifyCommand(int iNotifyCode)
{
    if (m_pComboWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // The edit posts its command with code 0 for Enter: it is accepted, with no change of state
    // here.
    if (iNotifyCode == 0)
        return TRUE;
    InvalidateComboArea();

    switch (iNotifyCode) {
    // While the user moves through the list just the edit's text follows; m_nCurSel is set when
    // CBN_SELENDOK confirms the choice.
    case CBN_SELCHANGE: {
        const int nSel = m_pComboWnd->GetCurSel();
        if (m_pEditWnd->GetSafeHwnd() != nullptr && nSel >= 0)
            m_pEditWnd->SetWindowText(ComboText(m_pComboWnd, nSel));
        return TRUE;
    }
    case CBN_SETFOCUS:
        // The edit covers the box's text area, so a focus that lands on the box is passed on to
        // it.
        if (m_pEditWnd->GetSafeHwnd() != nullptr)
            m_pEditWnd->SetFocus();
        return TRUE;
    case CBN_KILLFOCUS:
    case CBN_EDITUPDATE:
        return TRUE;
    case CBN_EDITCHANGE: {
        if (m_pEditWnd->GetSafeHwnd() != nullptr) {
            CString strTyped;
            m_pEditWnd->GetWindowText(strTyped);
            // The search starts behind the current item and wraps around. An exact match is tried
            // first, then a beginning: "Re" selects "Red" if no item reads "Re".
            const int nAfter = m_pComboWnd->GetCurSel() + 1;
            int nFound = m_pComboWnd->FindStringExact(nAfter, strTyped);
            if (nFound == CB_ERR)
                nFound = m_pComboWnd->FindString(nAfter, strTyped);
            if (nFound != CB_ERR)
                m_pComboWnd->SetCurSel(nFound);
            // SetCurSel has put the whole item into the box's text field, so what was typed is
            // written back. Without this, "Re" would come out as "Red" in m_strEditText.
            m_pComboWnd->SetWindowText(strTyped);
        }
        m_pComboWnd->GetWindowText(m_strEditText);
        const CString strText = m_strEditText;
        // The namesakes are written directly and not through their NotifyCommand, so the change
        // does not come back to this button.
        ForOtherCombos(this, [&strText](CZaraToolbarComboBoxButton* pOther) {
            pOther->m_strEditText = strText;
            if (pOther->m_pComboWnd->GetSafeHwnd() != nullptr)
                pOther->m_pComboWnd->SetWindowText(strText);
        });
        return TRUE;
    }
    case CBN_SELENDOK: {
        m_nCurSel = m_pComboWnd->GetCurSel();
        if (m_nCurSel < 0)
            return FALSE;
        m_strEditText = ComboText(m_pComboWnd, m_nCurSel);
        SetEditWindowText(m_strEditText);
        const int nSel = m_nCurSel;
        // The namesakes get the index, not the text, so the combos of one command must hold the
        // same items in the same order.
        ForOtherCombos(this, [nSel](CZaraToolbarComboBoxButton* pOther) {
            pOther->SelectItem(nSel, FALSE);
            pOther->InvalidateComboArea();
        });
        if (m_pEditWnd->GetSafeHwnd() != nullptr)
            m_pEditWnd->SetFocus();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// The text comes from the command's string resource, from behind the line break: "Open a
// file\nOpen" gives "Open". Without a resource or a line break the menu button keeps its text.
BOOL CZaraToolbarComboBoxButton::ExportToMenuButton(CZaraToolbarMenuButton& menuButton) const
{
    CString strText;
    if (strText.LoadString(m_nID)) {
        const int nNewLine = strText.Find(L'\n');
        if (nNewLine >= 0)
            menuButton.m_strText = strText.Mid(nNewLine + 1);
    }
    return TRUE;
}

BOOL CZaraToolbarComboBoxButton::OnUpdateToolTip(CWnd* pWndParent, int iButtonIndex, CToolTipCtrl& wndToolTip,
                                                 CString& strTipText)
{
    if (!m_bOnHorzBar || !CZaraToolBar::m_bShowTooltips)
        return FALSE;
    CString strCustom;
    if (OnGetCustomToolTipText(strCustom))
        strTipText = strCustom;
    // The edit lies over the bar as a window of its own and takes the mouse there, so the tip has
    // to be tied to the edit and its client area.
    if (m_pComboWnd->GetSafeHwnd() != nullptr && IsDropDown(m_pComboWnd->GetStyle())) {
        if (m_pEditWnd->GetSafeHwnd() != nullptr) {
            CRect rectEdit;
            m_pEditWnd->GetClientRect(rectEdit);
            wndToolTip.AddTool(m_pEditWnd, strTipText, rectEdit, 1);
        }
    } else {
        // A tool with a rectangle needs an id other than 0, hence the 1 added to the index.
        wndToolTip.AddTool(pWndParent, strTipText, m_rect, iButtonIndex + 1);
    }
    return TRUE;
}

BOOL CZaraToolbarComboBoxButton::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    if (!CZaraToolbarButton::FillAccessibleData(pParent, data))
        return FALSE;
    // The low two bits hold the combo kind; a drop-down list is reported as a list because nothing
    // can be typed into it.
    data.m_nRole = (m_dwComboStyle & 3) == CBS_DROPDOWNLIST ? ROLE_SYSTEM_DROPLIST : ROLE_SYSTEM_COMBOBOX;
    data.m_dwState = STATE_SYSTEM_FOCUSABLE;
    if (HasFocus())
        data.m_dwState |= STATE_SYSTEM_FOCUSED;
    data.m_strDefaultAction = L"Open";
    data.m_strValue = m_strEditText;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Size and painting

SIZE CZaraToolbarComboBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    m_bOnHorzBar = bHorz;
    m_sizeText = CSize(0, 0);
    if (!m_bVisible) {
        if (m_pEditWnd->GetSafeHwnd() != nullptr && (m_pEditWnd->GetStyle() & WS_VISIBLE))
            m_pEditWnd->ShowWindow(SW_HIDE);
        if (m_pComboWnd->GetSafeHwnd() != nullptr && (m_pComboWnd->GetStyle() & WS_VISIBLE))
            m_pComboWnd->ShowWindow(SW_HIDE);
        return CSize(0, 0);
    }
    if (m_pComboWnd->GetSafeHwnd() != nullptr && (m_pComboWnd->GetStyle() & WS_VISIBLE))
        m_pComboWnd->ShowWindow(SW_HIDE);
    if (!bHorz) {
        if (m_pEditWnd->GetSafeHwnd() != nullptr && (m_pEditWnd->GetStyle() & WS_VISIBLE))
            m_pEditWnd->ShowWindow(SW_HIDE);
        // On a vertical bar the combo is measured, and later drawn, as a plain button.
        return CZaraToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    }
    if (m_bTextBelow && !m_strText.IsEmpty()) {
        CRect rectText(0, 0, m_nWidth, sizeDefault.cy);
        // DT_CALCRECT measures without drawing. The label wraps at the combo's width, so a longer
        // text adds height and the button stays as wide.
        pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_sizeText = rectText.Size();
    }
    int nHeight = sizeDefault.cy;
    if (m_pComboWnd->GetSafeHwnd() != nullptr) {
        CRect rectCombo;
        m_pComboWnd->GetWindowRect(rectCombo);
        nHeight = rectCombo.Height();
    }
    if (!m_bIsHidden && m_pEditWnd->GetSafeHwnd() != nullptr &&
        (m_pComboWnd->GetSafeHwnd() == nullptr || !(m_pComboWnd->GetStyle() & WS_VISIBLE))) {
        m_pEditWnd->ShowWindow(SW_SHOWNOACTIVATE);
        // The edit sets the height when it is shown. With a text height of 25 and a default of 22
        // this gives 27; an unset height of -1 gives 1, so the default wins. A label 30 high would
        // make 57 of the 27.
        nHeight = std::max(m_nEditTextHeight + 2, static_cast<int>(sizeDefault.cy));
    }
    return CSize(m_nWidth, nHeight + m_sizeText.cy);
}

void CZaraToolbarComboBoxButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz,
                                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                        BOOL bGrayDisabledButtons)
{
    if (m_pComboWnd->GetSafeHwnd() == nullptr || !bHorz) {
        CZaraToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
        return;
    }
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bDisabled = IsDisabledIn(bCustomizeMode);
    pDC->SetTextColor(bDisabled ? g_globalData.m_clrGrayedText : g_globalData.m_clrBtnText);
    if (m_bHot)
        bHighlight = TRUE;
    const BOOL bDropped = m_pComboWnd->GetDroppedState();

    pLook->OnDrawComboBorder(pDC, m_rectComboArea, bDisabled, bDropped, bHighlight, this);
    CRect rectFill = m_rectComboArea;
    rectFill.DeflateRect(2, 2);
    // The look may change the text colour while it fills the area, so it is saved and put back
    // after the arrow.
    const COLORREF clrSaved = pDC->GetTextColor();
    pLook->OnFillComboBoxEditArea(pDC, rectFill, bDisabled, bDropped, bHighlight, this);
    CRect rectArrow = m_rectDropButton;
    if (g_globalData.m_bIsBlackHighContrast)
        rectArrow.DeflateRect(1, 1);
    // In a very narrow combo the arrow would cover the whole area and is left out.
    if (rectArrow.left > rectFill.left + 1)
        pLook->OnDrawComboDropButton(pDC, rectArrow, bDisabled, bDropped, bHighlight, this);
    pDC->SetTextColor(clrSaved);

    CRect rectText = rectFill;
    rectText.right = m_rectDropButton.left;
    rectText.DeflateRect(2, 2);
    // With an edit the text and prompt are the edit's to paint; this part is for combos without
    // one.
    if (m_pEditWnd->GetSafeHwnd() == nullptr) {
        const BOOL bOwnerDraw = (m_pComboWnd->GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
        if (bOwnerDraw && !m_strEditText.IsEmpty()) {
            // The closed combo shows the current item as its list draws it.
            const int nSel = m_pComboWnd->GetCurSel();
            // The box is hidden and gets no drawing request from Windows, so the request is made
            // up here. ODS_COMBOBOXEDIT tells DrawItem that it is painting the closed field and
            // not a row of the list.
            DRAWITEMSTRUCT dis = {};
            dis.CtlType = ODT_COMBOBOX;
            dis.CtlID = m_nID;
            dis.itemID = static_cast<UINT>(nSel);
            dis.itemState = ODS_COMBOBOXEDIT | (bDisabled ? ODS_DISABLED : 0);
            dis.hwndItem = m_pComboWnd->GetSafeHwnd();
            dis.hDC = pDC->GetSafeHdc();
            dis.rcItem = rectText;
            dis.itemData = m_pComboWnd->GetItemData(nSel);
            m_pComboWnd->DrawItem(&dis);
        } else {
            // An owner-drawn combo without text shows the prompt too.
            const COLORREF clrOld = pDC->GetTextColor();
            const int nOldMode = pDC->SetBkMode(TRANSPARENT);
            if (!m_strEditText.IsEmpty()) {
                pDC->SetTextColor(pLook->GetComboboxTextColor(this, bDisabled, bHighlight, bDropped));
                DrawButtonText(pDC, m_strEditText, rectText, kTextFormat, g_globalData.m_clrWindowText, 0);
            } else if (!m_strPromptText.IsEmpty()) {
                // A prompt colour of -1 leaves the choice to the look.
                pDC->SetTextColor(m_clrPromptText != (COLORREF)-1 ? m_clrPromptText : pLook->GetEditPromptColor());
                DrawButtonText(pDC, m_strPromptText, rectText, kTextFormat, g_globalData.m_clrWindowText, 0);
            }
            pDC->SetBkMode(nOldMode);
            pDC->SetTextColor(clrOld);
        }
    }
    if (m_bTextBelow && bHorz && !m_strText.IsEmpty()) {
        CRect rectLabel = rect;
        // Centres the label between the combo and the lower edge: with the combo ending at 22, the
        // button at 50 and a text 16 high it starts at 28, with 6 above and 6 below.
        rectLabel.top = (m_rectComboArea.bottom + rect.bottom - m_sizeText.cy) / 2;
        CZaraVisualManager::ButtonState state = CZaraVisualManager::BtnStateRegular;
        if (bHighlight)
            state = CZaraVisualManager::BtnStateHighlighted;
        else if (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED))
            state = CZaraVisualManager::BtnStatePressed;
        pDC->SetTextColor(pLook->GetToolbarButtonTextColor(this, state));
        pDC->DrawText(m_strText, rectLabel, DT_CENTER | DT_WORDBREAK);
    }
}

int CZaraToolbarComboBoxButton::DrawAsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    const int x = CZaraToolbarButton::DrawAsListItem(pDC, rect, bSelected) + 10;
    CRect rectCombo = rect;
    // The combo takes the space right of the base's drawing, but at least 20: in a row 200 wide an
    // x of 80 leaves 120, an x of 190 still gives 20.
    rectCombo.left = rectCombo.right - std::max(rect.Width() - x, 20);
    rectCombo.DeflateRect(1, 1);
    pDC->FillRect(rectCombo, &g_globalData.m_brWindow);
    pDC->Draw3dRect(rectCombo, g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnShadow);
    CRect rectArrow = rectCombo;
    // The arrow's width follows the height: a combo 18 high gets a button 16 wide, which the next
    // line shrinks to 14.
    rectArrow.left = rectArrow.right - rectArrow.Height() + 2;
    rectArrow.DeflateRect(1, 1);
    CZaraVisualManager::GetInstance()->OnDrawComboDropButton(pDC, rectArrow, FALSE, FALSE, FALSE, this);
    return rect.Width();
}

// ---------------------------------------------------------------------------
// The help combo

CZaraHelpComboBoxButton::CZaraHelpComboBoxButton(UINT uiID, int nWidth, LPCTSTR lpszPrompt)
    : CZaraToolbarComboBoxButton(uiID, -1, CBS_DROPDOWN, nWidth)
{
    m_strPromptText = lpszPrompt != nullptr ? lpszPrompt : L"";
}

void CZaraHelpComboBoxButton::CopyFrom(const CZaraToolbarButton& s)
{
    CZaraToolbarComboBoxButton::CopyFrom(s);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CZaraToolbarComboBoxButton, const_cast<CZaraToolbarButton*>(&s)))
        m_strPromptText = pSrc->GetPromptText();
}

// The prompt stands again at the end of this record, because the base reads one only from newer
// data. When loading, this value replaces the one from the base.
void CZaraHelpComboBoxButton::Serialize(CArchive& ar)
{
    CZaraToolbarComboBoxButton::Serialize(ar);
    if (ar.IsLoading())
        ar >> m_strPromptText;
    else
        ar << m_strPromptText;
}
