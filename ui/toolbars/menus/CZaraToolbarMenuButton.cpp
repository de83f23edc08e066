// The menu button: its sub-item tree and the conversions from and to a
// menu handle, copying, comparing, the archive, sizing and the three ways
// it is drawn (toolbar drop-down or split button, menu-bar item, menu row).

#include "CZaraToolbarMenuButton.h"

#include "CZaraAccessibilityData.h"
#include "CZaraCommandManager.h"
#include "CZaraDropDownList.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraKeyboardManager.h"
#include "CZaraMenuBar.h"
#include "CZaraMenuHash.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "MenuGlyphSet.h"
#include "TearOffManager.h"

#include <oleacc.h>

#include <algorithm>
#include <set>
#include <vector>

IMPLEMENT_SERIAL(CZaraToolbarMenuButton, CZaraToolbarButton, VERSIONABLE_SCHEMA | 1)


namespace {

// Saved data of this version and later holds the palette fields; the
// version 0x70000 wrote none.
const int kPaletteFieldsVersion = 0x60520;
const int kVersionWithoutPalette = 0x70000;

int MenuD(int n)
{
    return DpiScaleValue(n);
}

CZaraVisualManager* MenuLook()
{
    return CZaraVisualManager::GetInstance();
}

bool IsMenuSysCommand(UINT uiCmd)
{
    // The upper bound is exclusive. SC_CLOSE (0xF060) lies inside the range, and
    // AppendShortcutText leaves the text of such commands untouched.
    return uiCmd >= 0xF000 && uiCmd < 0xF1F0;
}

// A real command: neither a separator nor a sub-menu item.
bool IsRealCommand(UINT uiCmd)
{
    return uiCmd != 0 && uiCmd != CZaraToolbarMenuButton::kSubMenuId;
}

// What one archive load of nested menu buttons has seen: the depth, the
// buttons being loaded now, and those loaded but not yet claimed by a
// parent list. A sub-item must be a fresh object: a back reference to
// another object of the archive is refused.
struct LoadContext {
    int nDepth = 0;
    std::set<const CObject*> loading;
    std::set<const CObject*> fresh;
};

LoadContext& Loads()
{
    // One context serves all nested Serialize calls, because ReadObject offers no way to pass it
    // down from parent to child.
    static LoadContext s_context;
    return s_context;
}

// Registers a button for the length of its load. The destructor takes the entry back even when the
// load ends in an exception.
class LoadScope {
public:
    explicit LoadScope(const CObject* pButton) : m_pButton(pButton)
    {
        LoadContext& context = Loads();
        // Checked before anything is changed: the destructor does not run for a constructor that
        // throws, so an earlier increment would never be undone.
        if (context.nDepth >= CZaraToolbarMenuButton::kMaxArchiveDepth)
            AfxThrowArchiveException(CArchiveException::badSchema);
        ++context.nDepth;
        context.loading.insert(pButton);
        context.fresh.insert(pButton);
    }
    ~LoadScope()
    {
        LoadContext& context = Loads();
        // The button leaves the loading set but stays in the fresh one, so its parent can claim it
        // once ReadObject returns.
        context.loading.erase(m_pButton);
        // The end of the outermost load drops unclaimed entries, so that a later object at the
        // same address is not mistaken for one of them.
        if (--context.nDepth == 0)
            context.fresh.clear();
    }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

private:
    const CObject* m_pButton;
};

void DeleteButtonList(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

}  // namespace

CZaraToolbarMenuButton::CZaraToolbarMenuButton()
{
    Initialize();
}

CZaraToolbarMenuButton::CZaraToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText,
                                               BOOL bUserButton)
{
    Initialize(uiID, hMenu, iImage, lpszText, bUserButton);
}

// Overwrites the popup pointer and the tear-off ID without releasing either, so it suits only an
// object under construction. The palette rows start at 1 because they serve as a divisor.
void CZaraToolbarMenuButton::Initialize()
{
    m_bDrawDownArrow = FALSE;
    m_bMenuMode = FALSE;
    m_pPopupMenu = nullptr;
    m_bDefault = FALSE;
    m_bClickedOnMenu = FALSE;
    m_bToBeClosed = FALSE;
    m_bMenuOnly = FALSE;
    m_uiTearOffBarID = 0;
    m_bIsRadio = FALSE;
    m_hwndMessage = nullptr;
    m_bMenuPaletteMode = FALSE;
    m_nPaletteRows = 1;
    m_bQuickCustomMode = FALSE;
    m_bShowAtRightSide = FALSE;
    m_rectArrow.SetRectEmpty();
    m_rectButton.SetRectEmpty();
}

// The reset has to come first, since it would wipe what is set afterwards. A null menu handle is
// allowed and leaves the button without sub-items.
void CZaraToolbarMenuButton::Initialize(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText, BOOL bUserButton)
{
    Initialize();
    m_nID = uiID;
    m_bUserButton = bUserButton;
    SetImage(iImage);
    m_strText = lpszText != nullptr ? lpszText : L"";
    CreateFromMenu(hMenu);
}

CZaraToolbarMenuButton::~CZaraToolbarMenuButton()
{
    DetachPopup();
    RemoveAllSubButtons();
    // Gives the bar ID back to the manager, the counterpart of the TRUE passed in SetTearOffBarID.
    if (m_uiTearOffBarID != 0 && g_pTearOffMenuManager != nullptr)
        g_pTearOffMenuManager->SetInUse(m_uiTearOffBarID, FALSE);
}

void CZaraToolbarMenuButton::RemoveAllSubButtons()
{
    DeleteButtonList(m_listCommands);
}

CZaraPopupMenuBar* CZaraToolbarMenuButton::GetParentPopupBar() const
{
    return DYNAMIC_DOWNCAST(CZaraPopupMenuBar, m_pWndParent);
}

// Keeps the manager's in-use marks in step with the field: the old ID is released, then the new
// one is taken. An unchanged ID returns early and keeps its mark. Without a manager only the field
// changes.
void CZaraToolbarMenuButton::SetTearOffBarID(UINT uiBarID)
{
    if (uiBarID == m_uiTearOffBarID)
        return;
    if (g_pTearOffMenuManager != nullptr) {
        if (m_uiTearOffBarID != 0)
            g_pTearOffMenuManager->SetInUse(m_uiTearOffBarID, FALSE);
        if (uiBarID != 0)
            g_pTearOffMenuManager->SetInUse(uiBarID, TRUE);
    }
    m_uiTearOffBarID = uiBarID;
}

// Puts the tear-off bar ID into the text, as a menu handle has no field for it. CreateFromMenu
// gets the ID back from the text with GetMenuID.
CString CZaraToolbarMenuButton::GetTaggedText() const
{
    CString strText = m_strText;
    if (IsTearOffMenu() && g_pTearOffMenuManager != nullptr)
        TearOffManager::AddTag(m_uiTearOffBarID, strText);
    return strText;
}

// ---- the sub-item tree

BOOL CZaraToolbarMenuButton::CreateFromMenu(HMENU hMenu)
{
    // The old items go before the handle is checked, so a FALSE result also means an empty list.
    RemoveAllSubButtons();
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return FALSE;
    // Disabled items count too. Without a default item the result is -1, which is also what
    // GetMenuItemID returns for a sub-menu; the loop tests for sub-menus first, so none is marked
    // as the default by mistake.
    const UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    const int nCount = ::GetMenuItemCount(hMenu);
    // Texts of any length are read whole.
    const CMenu* pMenu = CMenu::FromHandle(hMenu);
    for (int i = 0; i < nCount; ++i) {
        // Created through the run-time class, so a derived button that supports dynamic creation
        // gets sub-items of its own class.
        auto* pItem = static_cast<CZaraToolbarMenuButton*>(GetRuntimeClass()->CreateObject());
        if (pItem == nullptr)
            continue;
        pItem->m_nID = ::GetMenuItemID(hMenu, i);
        pMenu->GetMenuString(static_cast<UINT>(i), pItem->m_strText, MF_BYPOSITION);
        if (pItem->m_nID == kSubMenuId) {
            if (g_pTearOffMenuManager != nullptr)
                pItem->SetTearOffBarID(TearOffManager::GetMenuID(pItem->m_strText));
            // Recursion builds the whole tree; each level owns the items in its own list.
            pItem->CreateFromMenu(::GetSubMenu(hMenu, i));
        }
        else if (pItem->m_nID == uiDefault)
            pItem->m_bDefault = TRUE;
        const UINT uiState = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        if (uiState & MF_MENUBREAK)
            pItem->m_nStyle |= kMenuBreakStyle;
        if (uiState & (MF_GRAYED | MF_DISABLED))
            pItem->m_nStyle |= TBBS_DISABLED;
        if (uiState & MF_CHECKED) {
            pItem->m_nStyle |= TBBS_CHECKED;
            if (uiState & MFT_RADIOCHECK)
                pItem->m_bIsRadio = TRUE;
        }
        m_listCommands.AddTail(pItem);
    }
    return TRUE;
}

// Builds the handle from the sub-item tree, one recursion per sub-menu. The result is null for a
// plain command without sub-items and on failure, whereas a sub-menu button with an empty list
// gives an empty menu. The caller owns the handle and must destroy it or attach it to another
// menu.
HMENU CZaraToolbarMenuButton::CreateMenu() const
{
    if (m_listCommands.IsEmpty() && IsRealCommand(m_nID) && !m_bMenuOnly)
        return nullptr;
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return nullptr;
    UINT uiDefault = static_cast<UINT>(-1);
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;) {
        auto* pItem = static_cast<CZaraToolbarMenuButton*>(m_listCommands.GetNext(pos));
        UINT uiFlags = 0;
        if (pItem->m_nStyle & kMenuBreakStyle)
            uiFlags |= MF_MENUBREAK;
        if (pItem->m_nStyle & TBBS_DISABLED)
            uiFlags |= MF_DISABLED;
        if (pItem->m_nStyle & TBBS_CHECKED)
            uiFlags |= MF_CHECKED;
        if (pItem->m_bIsRadio)
            uiFlags |= MFT_RADIOCHECK;
        if (pItem->IsTearOffMenu())
            uiFlags |= MF_MENUBARBREAK;
        BOOL bAppended = FALSE;
        if (pItem->m_nID == 0) {
            bAppended = ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        } else if (pItem->m_nID == kSubMenuId) {
            HMENU hSubMenu = pItem->CreateMenu();
            bAppended = hSubMenu != nullptr && ::AppendMenuW(hMenu, uiFlags | MF_POPUP,
                                                             reinterpret_cast<UINT_PTR>(hSubMenu),
                                                             pItem->GetTaggedText());
            // A successful append hands the sub-menu to its parent. After a failed one it still
            // stands alone and has to be destroyed here.
            if (!bAppended && hSubMenu != nullptr)
                ::DestroyMenu(hSubMenu);
        } else {
            bAppended = ::AppendMenuW(hMenu, uiFlags | MF_STRING, pItem->m_nID, pItem->m_strText);
            if (pItem->m_bDefault)
                uiDefault = pItem->m_nID;
        }
        // One failed item gives up the whole menu. Destroying it also destroys the sub-menus
        // already attached to it.
        if (!bAppended) {
            ::DestroyMenu(hMenu);
            return nullptr;
        }
    }
    // Done after the loop because the item must already be in the menu; FALSE means the value is a
    // command ID and not a position.
    if (uiDefault != static_cast<UINT>(-1))
        ::SetMenuDefaultItem(hMenu, uiDefault, FALSE);
    return hMenu;
}

void CZaraToolbarMenuButton::CopyFrom(const CZaraToolbarButton& s)
{
    CZaraToolbarButton::CopyFrom(s);
    // A plain button has none of the fields below.
    const auto* pSrc = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, const_cast<CZaraToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    const CZaraToolbarMenuButton& src = *pSrc;
    m_bDefault = src.m_bDefault;
    m_bMenuOnly = src.m_bMenuOnly;
    m_bIsRadio = src.m_bIsRadio;
    m_hwndMessage = src.m_hwndMessage;
    m_bMenuPaletteMode = src.m_bMenuPaletteMode;
    m_nPaletteRows = src.m_nPaletteRows;
    m_bQuickCustomMode = src.m_bQuickCustomMode;
    m_bShowAtRightSide = src.m_bShowAtRightSide;
    m_bOpenAbove = src.m_bOpenAbove;
    // Goes through the setter, not a plain assignment, so the manager learns that this button uses
    // the bar too.
    SetTearOffBarID(src.m_uiTearOffBarID);
    RemoveAllSubButtons();
    // A deep copy: each sub-item is created anew with its source's run-time class and then copies
    // its own sub-tree, so the two buttons share no items.
    for (POSITION pos = src.m_listCommands.GetHeadPosition(); pos != nullptr;) {
        auto* pSrcItem = static_cast<CZaraToolbarMenuButton*>(src.m_listCommands.GetNext(pos));
        auto* pItem = static_cast<CZaraToolbarMenuButton*>(pSrcItem->GetRuntimeClass()->CreateObject());
        if (pItem == nullptr)
            continue;
        pItem->CopyFrom(*pSrcItem);
        m_listCommands.AddTail(pItem);
    }
}

// Compares the command ID and, in order, the sub-item trees; text, style and image play no part
// here. A button of a plain class matches only when this one has no sub-items.
BOOL CZaraToolbarMenuButton::CompareWith(const CZaraToolbarButton& o) const
{
    if (m_nID != o.m_nID)
        return FALSE;
    const auto* pOther = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, const_cast<CZaraToolbarButton*>(&o));
    if (pOther == nullptr)
        return m_listCommands.IsEmpty();
    if (m_listCommands.GetCount() != pOther->m_listCommands.GetCount())
        return FALSE;
    // Both lists have the same length at this point, so the second position can advance with the
    // first without a null check of its own.
    POSITION posOther = pOther->m_listCommands.GetHeadPosition();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;) {
        auto* pItem = static_cast<CZaraToolbarButton*>(m_listCommands.GetNext(pos));
        auto* pOtherItem = static_cast<CZaraToolbarButton*>(pOther->m_listCommands.GetNext(posOther));
        if (!pItem->CompareWith(*pOtherItem))
            return FALSE;
    }
    return TRUE;
}

void CZaraToolbarMenuButton::UpdateImageFromCommand()
{
    CZaraToolbarButton::UpdateImageFromCommand();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;)
        static_cast<CZaraToolbarButton*>(m_listCommands.GetNext(pos))->UpdateImageFromCommand();
}

void CZaraToolbarMenuButton::SetRadio()
{
    m_bIsRadio = TRUE;
    if (m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd())) {
        // Only the image area is repainted, since that is where the mark appears.
        CRect rectImage;
        GetImageRect(rectImage);
        m_pWndParent->InvalidateRect(rectImage);
        m_pWndParent->UpdateWindow();
    }
}

// ---- the archive

void CZaraToolbarMenuButton::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        // Entered before the base class reads anything, so the button is already registered when
        // its nested items load.
        LoadScope scope(this);
        CZaraToolbarButton::Serialize(ar);
        SerializeTail(ar);
    } else {
        CZaraToolbarButton::Serialize(ar);
        SerializeTail(ar);
    }
}

// The record holds the tear-off ID, the two palette fields where the format has them, the item
// count and the items. Loading and saving must keep to the same order, because nothing in the
// stream marks where a field begins.
void CZaraToolbarMenuButton::SerializeTail(CArchive& ar)
{
    CZaraWorkspace* pWorkspace = GetWorkspace();
    const int nVersion = pWorkspace != nullptr ? pWorkspace->GetDataVersion() : -1;
    if (ar.IsLoading()) {
        DWORD dwTearOff = 0;
        ar >> dwTearOff;
        // Data of version 0x60510 or 0x70000 is read without the palette fields and the present
        // values stay; 0x60520 and 0x70001 are read with them. While the menu hash is serializing,
        // the fields are read whatever the version.
        const BOOL bPalette = g_menuHash.IsSerializing() ||
                              (pWorkspace != nullptr && nVersion >= kPaletteFieldsVersion &&
                               nVersion != kVersionWithoutPalette);
        // Values are collected in locals and reach the members only after the whole tail has been
        // read, so an exception leaves the members set below as they were.
        BOOL bPaletteMode = m_bMenuPaletteMode;
        int nRows = m_nPaletteRows;
        if (bPalette) {
            ar >> bPaletteMode >> nRows;
            // Rows divide the item count when the palette is laid out.
            if (nRows < 1)
                AfxThrowArchiveException(CArchiveException::genericException);
        }
        CObList listItems;
        try {
            const DWORD_PTR nCount = ar.ReadCount();
            for (DWORD_PTR i = 0; i < nCount; ++i) {
                CObject* pItem = ar.ReadObject(RUNTIME_CLASS(CZaraToolbarMenuButton));
                LoadContext& context = Loads();
                // Claiming an item removes it from the fresh set, so a second reference to it
                // fails here. Otherwise two lists would own the same object and both would delete
                // it. An item still being loaded is an ancestor or the button itself, and
                // accepting it would close a cycle.
                if (pItem == nullptr || context.loading.count(pItem) != 0 || context.fresh.count(pItem) == 0)
                    AfxThrowArchiveException(CArchiveException::badIndex);
                context.fresh.erase(pItem);
                listItems.AddTail(pItem);
            }
        } catch (...) {
            // These items have no other owner yet, so they are deleted before the exception
            // travels on.
            DeleteButtonList(listItems);
            throw;
        }
        m_bMenuPaletteMode = bPaletteMode;
        m_nPaletteRows = nRows;
        SetTearOffBarID(dwTearOff);
        RemoveAllSubButtons();
        // Only pointers move. The local list does not delete its objects when it goes out of
        // scope, so ownership passes to m_listCommands.
        m_listCommands.AddTail(&listItems);
    } else {
        ar << static_cast<DWORD>(m_uiTearOffBarID);
        if (g_menuHash.IsSerializing() || (pWorkspace != nullptr && nVersion >= kPaletteFieldsVersion))
            ar << m_bMenuPaletteMode << m_nPaletteRows;
        ar.WriteCount(m_listCommands.GetCount());
        for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;)
            ar.WriteObject(m_listCommands.GetNext(pos));
    }
}

// ---- the bar it sits on

void CZaraToolbarMenuButton::AttachToParent(CWnd* pWndParent)
{
    CZaraToolbarButton::AttachToParent(pWndParent);
    // Without a parent the display flags keep the values from the previous one.
    if (pWndParent == nullptr)
        return;
    const BOOL bHasItems = !m_listCommands.IsEmpty();
    if (pWndParent->IsKindOf(RUNTIME_CLASS(CZaraMenuBar))) {
        // On a menu bar, a command that also has sub-items gets an arrow; other items get one only
        // when the bar's m_bShowArrows is set.
        m_bDrawDownArrow = (m_nID != 0 && bHasItems) || static_cast<CZaraMenuBar*>(pWndParent)->m_bShowArrows;
        m_bText = TRUE;
        m_bImage = FALSE;
    } else {
        m_bDrawDownArrow = m_nID == 0 || bHasItems;
    }
    m_bMenuMode = pWndParent->IsKindOf(RUNTIME_CLASS(CZaraPopupMenuBar));
    if (m_bMenuMode) {
        m_bText = TRUE;
        m_bImage = FALSE;
        // This replaces the arrow value set above. In a popup, a command such as ID 100 without
        // sub-items has the flag only if HasButton() says so; with sub-items it is always set.
        m_bDrawDownArrow = (IsRealCommand(m_nID) && !bHasItems) ? HasButton() : TRUE;
    }
}

// Decides whether a click belongs to the popup or to the button's own command. FALSE means the
// popup is left alone; otherwise TogglePopup decides the result. Outside popup menus, a real
// command with an arrow is a split button, and only its arrow part opens the popup.
BOOL CZaraToolbarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    m_bClickedOnMenu = FALSE;
    if (m_bDrawDownArrow && !m_bMenuMode && !bDelay) {
        if (!IsRealCommand(m_nID) || m_bMenuOnly) {
            m_bClickedOnMenu = TRUE;
        } else if (pWnd != nullptr) {
            CPoint ptCursor;
            ::GetCursorPos(&ptCursor);
            // m_rectArrow and m_rectButton are tested in the client coordinates of pWnd, so the
            // screen position of the cursor is converted first.
            pWnd->ScreenToClient(&ptCursor);
            m_bClickedOnMenu = m_rectArrow.PtInRect(ptCursor);
            if (!m_bClickedOnMenu)
                return FALSE;
        }
    }
    if (HasButton() && !bDelay && pWnd != nullptr) {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        pWnd->ScreenToClient(&ptCursor);
        if (m_rectButton.PtInRect(ptCursor))
            return FALSE;
    }
    // A real command with no arrow that is not menu-only has no popup to open.
    if (!m_bClickedOnMenu && IsRealCommand(m_nID) && !m_bDrawDownArrow && !m_bMenuOnly)
        return FALSE;
    return TogglePopup(pWnd, bDelay);
}

void CZaraToolbarMenuButton::OnCancelMode()
{
    if (!ClosePopup())
        return;
    // Cleared before the redraw, so that drawing no longer sees an open popup.
    m_pPopupMenu = nullptr;
    if (m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd()))
        RedrawWithMargin(TRUE, TRUE);
    m_bToBeClosed = FALSE;
}

BOOL CZaraToolbarMenuButton::OnBeforeDrag() const
{
    ClosePopupForDrag();
    return TRUE;
}

// Repaints the button with the margin the visual manager asks for, as a look may paint beyond the
// button's rectangle. With bNow the painting happens before the return; without it the area,
// including the frame, is only queued and bErase has no effect. m_pWndParent must not be null.
void CZaraToolbarMenuButton::RedrawWithMargin(BOOL bErase, BOOL bNow)
{
    CRect rect = m_rect;
    const int nMargin = MenuLook()->m_nMenuButtonRedrawMargin;
    rect.InflateRect(nMargin, nMargin);
    if (bNow) {
        m_pWndParent->InvalidateRect(rect, bErase);
        m_pWndParent->UpdateWindow();
    } else {
        m_pWndParent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
}

// ---- sizes

void CZaraToolbarMenuButton::AppendShortcutText()
{
    if (!m_bMenuMode || g_pKeyboardManager == nullptr || IsMenuSysCommand(m_nID))
        return;
    // The part after the tab is replaced, not extended, so repeated measuring does not pile up
    // shortcuts. "Open\tCtrl+O" is cut to "Open" and then gets the key now assigned, or stays
    // without one.
    const int nTab = m_strText.Find(L'\t');
    if (nTab >= 0)
        m_strText = m_strText.Left(nTab);
    CString strShortcut;
    if (GetShortcutKeyText(strShortcut))
        m_strText += L"\t" + strShortcut;
}

// Extends the base class's size by the arrow and the margins, along the width when horizontal and
// along the height otherwise. It also refreshes the shortcut in m_strText, so measuring changes
// the text that is drawn later.
SIZE CZaraToolbarMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (!m_bVisible)
        return CSize(0, 0);
    const BOOL bLargeIcons = CZaraToolBar::m_bLargeIcons;
    int nArrow = 0;
    if (m_bDrawDownArrow || m_bMenuMode) {
        if (m_bMenuMode) {
            // The regular font's, whatever font the text is measured in.
            CFont* pOldFont = pDC->SelectObject(&g_globalData.m_fontRegular);
            TEXTMETRIC tm = {};
            pDC->GetTextMetrics(&tm);
            if (pOldFont != nullptr)
                pDC->SelectObject(pOldFont);
            nArrow = (bHorz ? tm.tmMaxCharWidth : tm.tmHeight) + g_globalData.m_nTextMargin;
        } else {
            const CSize sizeGlyph = MenuGlyphSet::GetSize();
            nArrow = bHorz ? sizeGlyph.cx : sizeGlyph.cy;
            if (bLargeIcons)
                nArrow *= 2;
        }
        // Where MenuD(3) is 3, a glyph 9 wide gives 7, and with large icons 18 gives 16.
        nArrow += 1 - MenuD(3);
    }
    AppendShortcutText();
    CFont* pOldFont = nullptr;
    // The bold font must be in place before the base class measures, or a label would be measured
    // in the wrong font.
    if (m_nID == kLabelId)
        pOldFont = pDC->SelectObject(&g_globalData.m_fontBold);
    CSize size = CZaraToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    // In a drop-down list the list has the last word on the size, so the arrow and menu padding
    // below are left out.
    if (CZaraDropDownList* pList = GetDropDownList())
        return pList->OnGetItemSize(pDC, this, size);
    // Rows of one popup share the bar's row height, which replaces the measured one.
    if (CZaraPopupMenuBar* pBar = GetParentPopupBar())
        size.cy = pBar->GetRowHeight();
    if (bHorz)
        size.cx += nArrow;
    else
        size.cy += nArrow;
    if (m_bMenuMode) {
        // Room for the image column with padding on both sides: text 80 wide, an arrow of 20, a
        // default width of 22 and MenuD(3) of 3 make 128.
        size.cx += sizeDefault.cx + 2 * MenuD(3);
    } else {
        // Drawing takes the image margin off both ends, arrow or not.
        const int nMargin = 2 * MenuLook()->GetMenuImageMarginSize();
        if (bHorz)
            size.cx += nMargin;
        else
            size.cy += nMargin;
    }
    return size;
}

void CZaraToolbarMenuButton::GetImageRect(CRect& rectImage) const
{
    const int nMargin = MenuLook()->GetMenuImageMarginSize();
    rectImage = m_rect;
    // For a row starting at 0, a margin of 2 and an image 16 wide, the area runs from 2 to 20. Its
    // height is that of the row.
    rectImage.left += nMargin;
    rectImage.right = rectImage.left + CZaraToolBar::GetMenuImageSize().cx + nMargin;
}

void CZaraToolbarMenuButton::GetSeparatorIndents(int& nLeft, int& nRight)
{
    // With images 16 wide and MenuD(3) of 3, the left indent is 11.
    nLeft = CZaraToolBar::GetMenuImageSize().cx / 2 + MenuD(3);
    nRight = MenuGlyphSet::GetSize().cy;
}

void CZaraToolbarMenuButton::DrawDocumentIcon(CDC* pDC, const CRect& rect, HICON hIcon)
{
    int cx = ::GetSystemMetrics(SM_CXSMICON);
    int cy = ::GetSystemMetrics(SM_CYSMICON);
    if (rect.Width() < cx || rect.Height() < cy) {
        cx = rect.Width();
        cy = rect.Height();
    }
    // Centres the icon: 16 x 16 in a rectangle of 24 x 20 is drawn 4 from the left and 2 from the
    // top. An icon larger than the rectangle takes the rectangle's size, so nothing is drawn
    // outside it.
    const int x = rect.left + std::max(0, (rect.Width() - cx) / 2);
    const int y = rect.top + std::max(0, (rect.Height() - cy) / 2);
    ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIcon, cx, cy, 0, nullptr, DI_NORMAL);
}

// ---- accessibility

BOOL CZaraToolbarMenuButton::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    // The base class fills the record first; the code below overwrites role, state, description
    // and default action.
    if (!CZaraToolbarButton::FillAccessibleData(pParent, data))
        return FALSE;
    CZaraPopupMenuBar* pBar = GetParentPopupBar();
    if (pBar != nullptr && pBar->IsListMode()) {
        data.m_nRole = ROLE_SYSTEM_LISTITEM;
        data.m_dwState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;
        // In list mode, selected means that the row is the bar's hot one; the checked and disabled
        // styles are not reported there.
        if (pBar->GetButton(pBar->GetHot()) == this)
            data.m_dwState |= STATE_SYSTEM_SELECTED;
        data.m_strDescription = L"DAROToolbarMenuButton(list)";
        data.m_strDefaultAction = L"Press";
        return TRUE;
    }
    data.m_nRole = ROLE_SYSTEM_MENUITEM;
    data.m_dwState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;
    if (m_nStyle & TBBS_CHECKED)
        data.m_dwState |= STATE_SYSTEM_CHECKED;
    if (m_nStyle & TBBS_DISABLED)
        data.m_dwState |= STATE_SYSTEM_UNAVAILABLE;
    data.m_strDescription = L"DAROToolbarMenuButton";
    data.m_strDefaultAction = pBar != nullptr ? L"Execute" : L"Open";
    return TRUE;
}

// Cuts the popup's link back to its button, so the popup does not go on using a button it no
// longer belongs to. A null popup is accepted.
void CZaraToolbarMenuButton::ForgetParentButton(CZaraPopupMenu* pPopup)
{
    if (pPopup != nullptr)
        pPopup->m_pParentBtn = nullptr;
}

CZaraDropDownList* CZaraToolbarMenuButton::GetDropDownList() const
{
    CZaraPopupMenuBar* pBar = GetParentPopupBar();
    if (pBar == nullptr || !pBar->IsListMode())
        return nullptr;
    // The list is the window around the popup bar, found by its run-time type. Any other parent
    // gives null, and callers then treat the button as an ordinary one.
    return DYNAMIC_DOWNCAST(CZaraDropDownList, pBar->GetParent());
}
