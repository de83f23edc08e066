/*
 * Holds the behaviour ribbon elements share: texts and tips, size modes, copies, sending commands
 * and handling popups. An element reaches its surroundings through m_pRibbonBar, m_pParent or
 * m_pParentMenu, and commands, notices and visibility depend on that route. Copies for the quick
 * access toolbar keep a link to their original and pass commands on to it. Element and popup point
 * at each other, and closing a popup or notifying the frame may destroy the element, so
 * SetDroppedDown, ClosePopup and OnLButtonDown ask the lifeline before they go on.
 */
#include "CZaraBaseRibbonElement.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraKeyboardManager.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonCmdUI.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonStatusBar.h"
#include "CZaraToolBar.h"
#include "CZaraUserToolsManager.h"
#include "CZaraWorkspace.h"
#include "CZaraWorkspaceServices.h"
#include "MenuGlyphSet.h"
#include "ZaraRibbonMessages.h"
#include "ZaraToolbarFrameTable.h"

// Run-time type information without dynamic creation: CreateQATCopy and CreateCustomCopy can only
// succeed for derived classes that add it.
IMPLEMENT_DYNAMIC(CZaraBaseRibbonElement, CCmdTarget)

CZaraBaseRibbonElement::CZaraBaseRibbonElement()
    : m_nGroupPosition(kNotInGroup), m_nID(0), m_dwData(0), m_dwModeMask((DWORD)-1),
      m_bTextBesideLargeImage(FALSE), m_rect(0, 0, 0, 0), m_pParent(nullptr), m_pParentGroup(nullptr),
      m_pParentMenu(nullptr), m_pRibbonBar(nullptr), m_bCompactMode(FALSE), m_bIntermediateMode(FALSE),
      m_bToolbarMode(FALSE), m_bQuickAccessMode(FALSE), m_bIsOnStatusBar(FALSE), m_bIsSearchResult(FALSE),
      m_bSearchMenuStyle(FALSE), m_bMenuElementAware(FALSE), m_bIsHighlighted(FALSE), m_bIsFocused(FALSE),
      m_bIsPressed(FALSE), m_bIsDisabled(FALSE), m_bHostDisabled(FALSE), m_nCheck(0), m_bIsRadio(FALSE),
      m_bIsDroppedDown(FALSE), m_pOriginal(nullptr), m_nRow(-1), m_bReserved(FALSE), m_pPopupMenu(nullptr),
      m_nTextOffset(0), m_nGroupValue(0), m_nReserved(1), m_bIsMenuItemStyle(FALSE), m_bIsAlwaysLarge(FALSE),
      m_bGlyphWhenListed(TRUE), m_nPaletteValue(0), m_bMenuNoticeSent(FALSE), m_bIsBarLevel(FALSE),
      m_bTooltipFromResources(TRUE), m_bShortcutInToolTip(TRUE), m_bWholeRowHeight(FALSE), m_pExtra(nullptr),
      m_nGlassGlowSize(10), m_bIsBackstageViewMode(FALSE), m_bBackstageImage(TRUE), m_nBackstageMargin(0),
      m_pTargetFrame(nullptr), m_bIsCustom(FALSE), m_nTextValue(-1), m_nReserved2(0), m_bDisabledOnList(FALSE),
      m_sizeExtra(0, 0), m_bIsGenerated(FALSE), m_bIsDrawingOnList(FALSE), m_bAlwaysShowDescription(FALSE),
      m_bNoIconImage(FALSE), m_bJustified(FALSE), m_pWndRedraw(nullptr), m_bGalleryPopupItem(FALSE),
      m_bClosePending(FALSE)
{
}

CZaraBaseRibbonElement::~CZaraBaseRibbonElement()
{
    // The popup outlives the element only as a window: it must not call
    // back into it.
    if (m_pPopupMenu != nullptr) {
        m_pPopupMenu->m_pParentRibbonElement = nullptr;
        // Named with its class because no override can be reached from a destructor anyway.
        CZaraBaseRibbonElement::ClosePopup();
    }
}

// ---- texts and keys

void CZaraBaseRibbonElement::SetText(LPCTSTR lpszText)
{
    m_strText = lpszText != nullptr ? lpszText : L"";
    // Whatever follows the first line break becomes the keys: "Paste\nV" gives the text "Paste"
    // and the keys "V". A text without a break leaves the earlier keys in place.
    const int nNewLine = m_strText.Find(L'\n');
    if (nNewLine >= 0) {
        m_strKeys = m_strText.Mid(nNewLine + 1);
        m_strText = m_strText.Left(nNewLine);
    }
    // Runs after the split, so only the text is trimmed and the keys stay as given.
    if (g_globalData.m_bTrimRibbonText)
        m_strText.Trim();
}

void CZaraBaseRibbonElement::SetKeys(LPCTSTR lpszKey, LPCTSTR lpszMenuKey)
{
    // Both keys are replaced together; a null one becomes empty.
    m_strKeys = lpszKey != nullptr ? lpszKey : L"";
    m_strMenuKeys = lpszMenuKey != nullptr ? lpszMenuKey : L"";
}

void CZaraBaseRibbonElement::SetTextAndValue(const CZaraRibbonTextValue& record)
{
    SetText(record.strText);
    m_nTextValue = record.nValue;
}

void CZaraBaseRibbonElement::UpdateTooltipInfo()
{
    // Elements without a command have no string to look up, and a cleared m_bTooltipFromResources
    // protects texts set by hand.
    if (!m_bTooltipFromResources || m_nID == 0 || m_nID == kNoCommand)
        return;
    CString strPrompt;
    if (!strPrompt.LoadString(m_nID))
        return;  // a missing resource keeps what the element has
    m_strToolTip.Empty();
    m_strDescription.Empty();
    if (strPrompt.IsEmpty())
        return;
    // The part before the line break is the description, the part after it the tip: "Saves the
    // document\nSave" gives the tip "Save". Without a break the tip stays empty.
    AfxExtractSubString(m_strDescription, strPrompt, 0);
    AfxExtractSubString(m_strToolTip, strPrompt, 1);
    g_globalUtils.FixMenuAmpersands(m_strToolTip);
}

void CZaraBaseRibbonElement::OnAfterChangeRect(CDC* pDC)
{
    // The tip is loaded when the element gets its place. If it stays empty, the resource is looked
    // up again at the next change.
    if (m_strToolTip.IsEmpty())
        UpdateTooltipInfo();
}

CString CZaraBaseRibbonElement::GetToolTipText() const
{
    // An open popup would be covered by the tip, so there is none while dropped down.
    if (IsDroppedDown())
        return CString();
    CString strTipText = m_strToolTip;
    // On the quick access toolbar an element without a tip shows its own text instead.
    if (m_bQuickAccessMode && strTipText.IsEmpty()) {
        strTipText = m_strText;
        g_globalUtils.FixMenuAmpersands(strTipText);
    }
    if (!m_bShortcutInToolTip)
        return strTipText;

    // The shortcut depends on the frame, so a window is needed to find it: the element's bar, else
    // the menu that holds it, else the parent's bar. If the search fails at any step, the tip is
    // returned without keys.
    CWnd* pWnd = m_pRibbonBar;
    if (pWnd == nullptr)
        pWnd = m_pParentMenu;
    if (pWnd == nullptr && m_pParent != nullptr)
        pWnd = m_pParent->GetParentRibbonBar();
    if (pWnd == nullptr || GetParentFrameWindow(pWnd) == nullptr)
        return strTipText;
    CFrameWnd* pFrame = g_pTopLevelFrameOverride != nullptr ? g_pTopLevelFrameOverride : pWnd->GetTopLevelFrame();
    if (pFrame == nullptr)
        return strTipText;
    CString strKeys;
    BOOL bFound = CZaraKeyboardManager::GetKeysText(m_nID, strKeys, pFrame);
    // The active frame is asked only when the top-level frame has no keys for the command.
    if (!bFound) {
        CFrameWnd* pActive = pFrame->GetActiveFrame();
        bFound = pActive != nullptr && CZaraKeyboardManager::GetKeysText(m_nID, strKeys, pActive, FALSE);
    }
    // Gives a tip such as "Save (Ctrl+S)".
    if (bFound && !strKeys.IsEmpty())
        strTipText += L" (" + strKeys + L")";
    return strTipText;
}

// ---- parents

CZaraRibbonBar* CZaraBaseRibbonElement::GetParentRibbonBar() const
{
    // The element's own bar comes first, then the parent's, then that of the menu holding it. An
    // element not yet attached gets null, so callers have to test the result.
    if (m_pRibbonBar != nullptr)
        return m_pRibbonBar;
    if (m_pParent != nullptr)
        return m_pParent->GetParentRibbonBar();
    if (m_pParentMenu != nullptr)
        return m_pParentMenu->GetParentRibbonBar();
    return nullptr;
}

void CZaraBaseRibbonElement::SetParentRibbonBar(CZaraRibbonBar* pRibbonBar)
{
    m_pRibbonBar = pRibbonBar;
    // Worked out anew with each bar; a null bar clears it.
    m_bIsOnStatusBar = pRibbonBar != nullptr && pRibbonBar->IsKindOf(RUNTIME_CLASS(CZaraRibbonStatusBar));
}

CWnd* CZaraBaseRibbonElement::GetAccParentWnd()
{
    if (m_pRibbonBar != nullptr)
        return m_pRibbonBar;
    if (m_pParentMenu != nullptr)
        return m_pParentMenu;
    return m_pParent != nullptr ? m_pParent->GetParentRibbonBar() : nullptr;
}

CZaraRibbonPanel* CZaraBaseRibbonElement::GetParentPanel() const
{
    if (m_pParentMenu != nullptr) {
        // A menu showing a category may hold several panels, so the category is searched for the
        // one with this element. Otherwise the menu's own panel is the answer.
        if (CZaraRibbonCategory* pCategory = m_pParentMenu->GetCategory())
            return pCategory->FindPanelWithElem(this);
        return m_pParentMenu->GetPanel();
    }
    return m_pParent != nullptr ? m_pParent->FindPanelWithElem(this) : nullptr;
}

CWnd* CZaraBaseRibbonElement::GetNotifyWnd() const
{
    // A frame set on the element goes before the bar's parent. Without either, or while the bar
    // has no window, the result is null and NotifyCommand sends nothing.
    if (m_pTargetFrame != nullptr)
        return m_pTargetFrame;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->GetParent() : nullptr;
}

BOOL CZaraBaseRibbonElement::IsScrolledOut() const
{
    // The window the panel is shown in: a popup's menu bar or the ribbon bar.
    CZaraRibbonPanel* pPanel = GetParentPanel();
    CWnd* pWnd = pPanel != nullptr ? pPanel->GetParentWnd() : nullptr;
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rectClient;
    pWnd->GetClientRect(rectClient);
    // Being cut off at the top or bottom is enough: in a client area 100 high an element from 90
    // to 110 counts as scrolled out.
    return m_rect.bottom > rectClient.bottom || m_rect.top < rectClient.top;
}

BOOL CZaraBaseRibbonElement::GetMenuPanelFlag() const
{
    return m_pParentMenu != nullptr && m_pParentMenu->GetPanel() != nullptr && m_pParentMenu->GetPanel()->IsMenuMode();
}

// ---- size protocol

void CZaraBaseRibbonElement::SetInitialMode(BOOL bOneRow)
{
    m_bCompactMode = FALSE;
    m_bIntermediateMode = FALSE;
    // Inside a group or on a single row the element starts in the smallest mode it has, compact
    // before intermediate. With neither it stays large.
    if (m_pParentGroup != nullptr || bOneRow) {
        if (HasCompactMode())
            m_bCompactMode = TRUE;
        else if (HasIntermediateMode())
            m_bIntermediateMode = TRUE;
        return;
    }
    // Elsewhere it starts large, and intermediate only if it has no large mode.
    m_bIntermediateMode = !HasLargeMode() && HasIntermediateMode();
}

void CZaraBaseRibbonElement::SetCompactMode(BOOL bCompact)
{
    // Each call moves one step: large to intermediate, then intermediate to compact. A step into a
    // mode the element lacks changes nothing, so a large element without an intermediate mode does
    // not shrink.
    if (bCompact) {
        if (m_bCompactMode)
            return;
        if (m_bIntermediateMode) {
            if (HasCompactMode()) {
                m_bIntermediateMode = FALSE;
                m_bCompactMode = TRUE;
            }
        } else if (HasIntermediateMode()) {
            m_bIntermediateMode = TRUE;
        }
        return;
    }
    // The way back leads from compact to intermediate, or straight to large if there is no
    // intermediate mode. An element already intermediate stays as it is.
    if (m_bCompactMode) {
        m_bCompactMode = FALSE;
        m_bIntermediateMode = HasIntermediateMode();
    }
}

BOOL CZaraBaseRibbonElement::CanBeCompacted() const
{
    // Mirrors SetCompactMode(TRUE): TRUE when that call would change the mode. Only the
    // always-large test is extra, since SetCompactMode does not make it.
    if (IsAlwaysLarge() || m_bCompactMode)
        return FALSE;
    return m_bIntermediateMode ? HasCompactMode() : HasIntermediateMode();
}

CSize CZaraBaseRibbonElement::GetSize(CDC* pDC)
{
    // A hidden element takes no room in the layout.
    if (IsHidden())
        return CSize(0, 0);
    if (m_bIntermediateMode)
        return GetIntermediateSize(pDC);
    if (m_bCompactMode)
        return GetCompactSize(pDC);
    return GetRegularSize(pDC);
}

BOOL CZaraBaseRibbonElement::StretchToWholeRowHeight(CDC* pDC, int nHeight)
{
    if (!IsLargeMode() || !CanBeStretched())
        return FALSE;
    m_rect.bottom = m_rect.top + nHeight;
    return TRUE;
}

BOOL CZaraBaseRibbonElement::OnDrawMenuImage(CDC* pDC, CRect rect)
{
    DrawImage(pDC, kSmallImage, rect);
    return TRUE;
}

int CZaraBaseRibbonElement::GetDropDownImageWidth() const
{
    return MenuGlyphSet::GetSize().cx;
}

// ---- hidden elements and candidates

BOOL CZaraBaseRibbonElement::IsUserToolCommand(UINT nID)
{
    return g_pUserToolsManager != nullptr && IsCommandId(nID) && g_pUserToolsManager->IsUserToolCmd(nID);
}

BOOL CZaraBaseRibbonElement::IsUserToolsPlaceholder(UINT nID)
{
    return g_pUserToolsManager != nullptr && IsCommandId(nID) && nID == g_pUserToolsManager->GetToolsEntryCmd();
}

BOOL CZaraBaseRibbonElement::IsHidden() const
{
    // One matching test is enough to hide the element. A copy also hides with its original, so
    // both vanish together.
    if (CZaraToolBar::m_lstForbiddenCommands.Find(m_nID) != nullptr)
        return TRUE;
    if (m_pOriginal != nullptr && m_pOriginal->IsHidden())
        return TRUE;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    // The masks must share a bit: 0x2 against a bar in mode 0x1 gives 0 and hides the element. The
    // default mask has all bits set and matches any mode that is not zero.
    if (pBar != nullptr && (m_dwModeMask & pBar->GetCurrentModeMask()) == 0)
        return TRUE;
    CZaraRibbonPanel* pPanel = GetParentPanel();
    if (pPanel != nullptr && pPanel->IsHiddenByMode())
        return TRUE;
    // The placeholder only marks where the panel puts the tools' buttons.
    return IsUserToolsPlaceholder(m_nID);
}

BOOL CZaraBaseRibbonElement::CanBeAddedToQuickAccessToolBar() const
{
    // The tools change with the user's list: the toolbar keeps none of them.
    if (IsUserToolCommand(m_nID) || IsUserToolsPlaceholder(m_nID))
        return FALSE;
    return m_nID != 0 && m_nID != kNoCommand && !CZaraToolBar::IsSystemCommand(m_nID);
}

// ---- copies

void CZaraBaseRibbonElement::CopyFrom(const CZaraBaseRibbonElement& src)
{
    // Settings are copied, live state is not: the rectangle, highlight, popup, bar, parent menu
    // and original of the source stay behind, and the copy has to be attached on its own. A member
    // added to the class reaches copies only if it is listed here.
    m_nID = src.m_nID;
    m_dwModeMask = src.m_dwModeMask;
    m_dwData = src.m_dwData;
    m_sizeExtra = src.m_sizeExtra;
    m_bIsCustom = src.m_bIsCustom;
    m_nTextValue = src.m_nTextValue;
    m_nReserved2 = src.m_nReserved2;
    m_bTextBesideLargeImage = src.m_bTextBesideLargeImage;
    m_strText = src.m_strText;
    m_strKeys = src.m_strKeys;
    m_strMenuKeys = src.m_strMenuKeys;
    m_pParent = src.m_pParent;
    m_pParentGroup = src.m_pParentGroup;
    m_strToolTip = src.m_strToolTip;
    m_strDescription = src.m_strDescription;
    m_bQuickAccessMode = src.m_bQuickAccessMode;
    m_nReserved = src.m_nReserved;
    m_bIsMenuItemStyle = src.m_bIsMenuItemStyle;
    m_bIsRadio = src.m_bIsRadio;
    m_bIsAlwaysLarge = src.m_bIsAlwaysLarge;
    m_nPaletteValue = src.m_nPaletteValue;
    m_bTooltipFromResources = src.m_bTooltipFromResources;
    m_bShortcutInToolTip = src.m_bShortcutInToolTip;
    m_bIsBackstageViewMode = src.m_bIsBackstageViewMode;
    m_bBackstageImage = src.m_bBackstageImage;
    m_pTargetFrame = src.m_pTargetFrame;
    m_bIsGenerated = src.m_bIsGenerated;
    m_bAlwaysShowDescription = src.m_bAlwaysShowDescription;
    m_bMenuElementAware = src.m_bMenuElementAware;
    // Generated items (the window list) carry their state with them.
    if (m_nID > 0xFEFF)
        m_nCheck = src.m_nCheck;
}

void CZaraBaseRibbonElement::CopyBaseFrom(const CZaraBaseRibbonElement& src)
{
    // Unlike CopyFrom, this only fills gaps: an ID, data value or text already set is kept.
    if (m_nID == 0)
        m_nID = src.m_nID;
    if (m_dwData == 0)
        m_dwData = src.m_dwData;
    if (m_strText.IsEmpty())
        m_strText = src.m_strText;
    if (m_strKeys.IsEmpty())
        m_strKeys = src.m_strKeys;
    if (m_strToolTip.IsEmpty())
        m_strToolTip = src.m_strToolTip;
    if (m_strDescription.IsEmpty())
        m_strDescription = src.m_strDescription;
    // The parents are the exception and are replaced even when set.
    m_pParent = src.m_pParent;
    m_pParentGroup = src.m_pParentGroup;
}

void CZaraBaseRibbonElement::SetOrigin(CZaraBaseRibbonElement* pOrigin)
{
    // Follows the chain to its first element, so a copy of a copy points straight at the original
    // and never at another copy.
    while (pOrigin != nullptr && pOrigin->m_pOriginal != nullptr)
        pOrigin = pOrigin->m_pOriginal;
    // A generated element is not kept as an original. m_pOriginal is then null, and the copy sends
    // its commands itself.
    m_pOriginal = pOrigin != nullptr && !pOrigin->m_bIsGenerated ? pOrigin : nullptr;
}

CZaraBaseRibbonElement* CZaraBaseRibbonElement::CreateQATCopy()
{
    // Creates an object of the element's actual class; a class that cannot be created dynamically
    // yields null, which callers have to expect.
    CZaraBaseRibbonElement* pCopy = DYNAMIC_DOWNCAST(CZaraBaseRibbonElement, GetRuntimeClass()->CreateObject());
    if (pCopy == nullptr)
        return nullptr;
    pCopy->CopyFrom(*this);
    pCopy->SetOrigin(m_pOriginal != nullptr ? m_pOriginal : this);
    // Set after CopyFrom, which would otherwise overwrite it with the flag of the source.
    pCopy->m_bQuickAccessMode = TRUE;
    return pCopy;
}

CZaraBaseRibbonElement* CZaraBaseRibbonElement::CreateCustomCopy()
{
    CZaraBaseRibbonElement* pCopy = DYNAMIC_DOWNCAST(CZaraBaseRibbonElement, GetRuntimeClass()->CreateObject());
    if (pCopy == nullptr)
        return nullptr;
    pCopy->CopyFrom(*this);
    // CopyFrom has just brought these over from the source; the copy must not keep the group or
    // the menu and backstage look of the old place. No original is set, so it sends its commands
    // itself.
    pCopy->m_pParentGroup = nullptr;
    pCopy->m_bIsMenuItemStyle = FALSE;
    pCopy->m_bIsBackstageViewMode = FALSE;
    pCopy->m_bAlwaysShowDescription = FALSE;
    // An element that showed only an image gets its tip as text, so that it has a name.
    if (pCopy->m_strText.IsEmpty())
        pCopy->SetText(pCopy->m_strToolTip);
    return pCopy;
}

// ---- finding elements

CZaraBaseRibbonElement* CZaraBaseRibbonElement::Find(const CZaraBaseRibbonElement* pElement)
{
    // This and the finders below look at this one element only.
    return pElement == this ? this : nullptr;
}

CZaraBaseRibbonElement* CZaraBaseRibbonElement::FindByID(UINT uiCmdID)
{
    return m_nID == uiCmdID ? this : nullptr;
}

CZaraBaseRibbonElement* CZaraBaseRibbonElement::FindByIDNonCustom(UINT uiCmdID)
{
    return m_nID == uiCmdID && !m_bIsCustom ? this : nullptr;
}

CZaraBaseRibbonElement* CZaraBaseRibbonElement::FindByData(DWORD_PTR dwData)
{
    return m_dwData == dwData ? this : nullptr;
}

CZaraBaseRibbonElement* CZaraBaseRibbonElement::FindByOrigin(CZaraBaseRibbonElement* pOrigin)
{
    // A null argument matches an element that is not a copy.
    return m_pOriginal == pOrigin ? this : nullptr;
}

void CZaraBaseRibbonElement::GetElementsByID(UINT uiCmdID, CZaraRibbonElementArray& arElements)
{
    if (m_nID == uiCmdID)
        arElements.Add(this);
}

void CZaraBaseRibbonElement::GetVisibleElements(CZaraRibbonElementArray& arElements)
{
    // An empty rectangle stands for an element that is not shown; the tab stop functions go by the
    // same sign.
    if (!m_rect.IsRectEmpty())
        arElements.Add(this);
}

CZaraBaseRibbonElement* CZaraBaseRibbonElement::GetFirstTabStop()
{
    return IsTabStop() && !m_rect.IsRectEmpty() ? this : nullptr;
}

CZaraBaseRibbonElement* CZaraBaseRibbonElement::GetLastTabStop()
{
    return IsTabStop() && !m_rect.IsRectEmpty() ? this : nullptr;
}

void CZaraBaseRibbonElement::GetItemIDsList(CList<UINT, UINT>& lstItems) const
{
    // Each command is listed once, even when several elements share it.
    if (m_nID != 0 && m_nID != kNoCommand && lstItems.Find(m_nID) == nullptr)
        lstItems.AddTail(m_nID);
}

// ---- commands

void CZaraBaseRibbonElement::ResetInputState()
{
    m_bIsHighlighted = FALSE;
    m_bIsFocused = FALSE;
    m_bIsPressed = FALSE;
    Redraw();
}

BOOL CZaraBaseRibbonElement::NotifyCommand(BOOL bWithDelay)
{
    // A copy leaves the work to its original, whose ID, target and overrides then apply. The
    // toolbar copy first clears its own pressed look, as the original resets only itself.
    if (m_pOriginal != nullptr) {
        if (m_bQuickAccessMode && (m_bIsPressed || m_bIsFocused || m_bIsHighlighted))
            ResetInputState();
        return m_pOriginal->NotifyCommand(bWithDelay);
    }
    const UINT uiID = GetNotifyID();
    // Without a real command, or inside a backstage view, nothing is sent.
    if (uiID == 0 || uiID == kNoCommand || GetBackstageView() != nullptr)
        return FALSE;
    CWnd* pWndTarget = GetNotifyWnd();
    if (pWndTarget == nullptr)
        return FALSE;

    // Comes before the command goes out: a handler may close the frame and this element with it,
    // so no member is used after the send.
    ResetInputState();
    // If the window cannot be activated, the command continues below like any other.
    if (uiID == kWindowListCommand && ActivateWindowListItem(bWithDelay))
        return TRUE;

    CZaraWorkspaceServices& services = CZaraWorkspace::GetServices();
    // A user tool is started directly, and no WM_COMMAND follows.
    if (services.HasUserToolsManager() && services.InvokeUserTool(uiID))
        return TRUE;

    // Posting returns before the command has run; sending returns only after the handler is done.
    if (bWithDelay)
        pWndTarget->PostMessage(WM_COMMAND, uiID);
    else
        pWndTarget->SendMessage(WM_COMMAND, uiID);
    // The command went to the main frame: the detached frame it was meant
    // for comes back to the front.
    CZaraMDIFrameWnd::ReactivateTearOffFrame();
    return TRUE;
}

BOOL CZaraBaseRibbonElement::ActivateWindowListItem(BOOL bWithDelay)
{
    // For an item of the window list the data value is the child's window handle. The child may
    // have been closed since the list was built, hence the IsWindow test.
    HWND hwndChild = (HWND)m_dwData;
    if (hwndChild == nullptr || !::IsWindow(hwndChild))
        return FALSE;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    CFrameWnd* pFrame = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->GetTopLevelFrame() : nullptr;
    CZaraMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pFrame);
    if (pMDIFrame == nullptr)
        return FALSE;
    // With tear-off a child may live in a further frame of its own: that
    // frame comes forward and activates it.
    if (pMDIFrame->m_clientArea.m_bAllowTearOff) {
        // FromHandlePermanent finds only windows that already have an object and creates no
        // temporary one. If it finds none, the bar's own frame stays in charge.
        auto* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, CWnd::FromHandlePermanent(hwndChild));
        auto* pOwner = pChild != nullptr ? DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pChild->GetParentFrame()) : nullptr;
        if (pOwner != nullptr && pOwner != pMDIFrame) {
            pMDIFrame = pOwner;
            pMDIFrame->SetActiveWindow();
        }
    }
    if (pMDIFrame->m_hWndMDIClient == nullptr)
        return FALSE;

    WINDOWPLACEMENT wp = {};
    // GetWindowPlacement fails unless the length is filled in first.
    wp.length = sizeof(wp);
    // Activation alone would leave a minimized child minimized, so it is restored first.
    if (::GetWindowPlacement(hwndChild, &wp) && wp.showCmd == SW_SHOWMINIMIZED)
        ::ShowWindow(hwndChild, SW_RESTORE);
    if (bWithDelay)
        ::PostMessage(pMDIFrame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)hwndChild, 0);
    else
        ::SendMessage(pMDIFrame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)hwndChild, 0);
    return TRUE;
}

void CZaraBaseRibbonElement::OnUpdateCmdUI(CZaraRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // ID 0, the range 0xF000 to 0xF1EF and everything above 0xFEFF get no update. For the last
    // group CopyFrom carries the check state over, as no handler would set it later.
    if (pCmdUI == nullptr || m_nID == 0 || (m_nID >= 0xF000 && m_nID <= 0xF1EF) || m_nID > 0xFEFF)
        return;
    // A frame set on the element is asked instead of the one passed in.
    CCmdTarget* pUpdateTarget = m_pTargetFrame != nullptr ? m_pTargetFrame : pTarget;
    if (pUpdateTarget == nullptr)
        return;
    // A user tool has no handler of its own: the frame runs it.
    if (IsUserToolCommand(m_nID))
        bDisableIfNoHndler = FALSE;
    // The update handler is the application's and may close the popup that
    // holds this element: the command UI then leaves it alone.
    const CZaraAliveCheck alive(m_lifeline);
    pCmdUI->m_pUpdated = this;
    pCmdUI->m_pUpdatedAlive = &alive;
    pCmdUI->m_nID = m_nID;
    pCmdUI->DoUpdate(pUpdateTarget, bDisableIfNoHndler);
    // alive is a local variable, so the command UI must not keep its address beyond this call.
    pCmdUI->m_pUpdated = nullptr;
    pCmdUI->m_pUpdatedAlive = nullptr;
}

// ---- notifications to the frame

static CWnd* RibbonBarParent(const CZaraBaseRibbonElement* pElement)
{
    // Unlike GetNotifyWnd, this ignores m_pTargetFrame: popup and list notices go to the parent of
    // the bar.
    CZaraRibbonBar* pBar = pElement->GetParentRibbonBar();
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->GetParent() : nullptr;
}

void CZaraBaseRibbonElement::OnShowPopupMenu()
{
    // One notice per opening. The flag is set before the message is sent, so a handler that leads
    // back here does not cause a second one; SetDroppedDown and ClosePopup clear it again. Without
    // a window it stays clear, and a later call can still send the notice.
    if (m_bMenuNoticeSent)
        return;
    CWnd* pWnd = RibbonBarParent(this);
    if (pWnd == nullptr)
        return;
    m_bMenuNoticeSent = TRUE;
    pWnd->SendMessage(ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU, 0, (LPARAM)this);
}

LRESULT CZaraBaseRibbonElement::NotifyHighlightListItem(int nIndex)
{
    CWnd* pWnd = RibbonBarParent(this);
    if (pWnd == nullptr)
        return 0;
    // The handler's answer is passed back; SetDroppedDown sends index -1 when the popup goes.
    return pWnd->SendMessage(ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM, (WPARAM)nIndex, (LPARAM)this);
}

// ---- popups

void CZaraBaseRibbonElement::SetPopupMenu(CZaraPopupMenu* pPopupMenu)
{
    // A popup given up for another one must not close the new one when it goes.
    if (m_pPopupMenu != nullptr && m_pPopupMenu != pPopupMenu && m_pPopupMenu->m_pParentRibbonElement == this)
        m_pPopupMenu->m_pParentRibbonElement = nullptr;
    m_pPopupMenu = pPopupMenu;
    if (pPopupMenu != nullptr)
        pPopupMenu->m_pParentRibbonElement = this;
}

BOOL CZaraBaseRibbonElement::SetDroppedDown(CZaraPopupMenu* pPopupMenu)
{
    // The links are settled before the frame is told, so its handler already finds the old popup
    // detached. A return value of FALSE means that this element no longer exists, and the caller
    // must not touch it.
    SetPopupMenu(pPopupMenu);
    if (pPopupMenu == nullptr) {
        // The frame's handler may close the frame, and this element with it.
        CZaraAliveCheck alive(Lifeline());
        NotifyHighlightListItem(-1);
        if (alive.IsGone())
            return FALSE;
    }

    // Read after the notice, since the handler may have changed the state in the meantime.
    const BOOL bWasDroppedDown = m_bIsDroppedDown;
    m_bIsDroppedDown = pPopupMenu != nullptr;
    if (!m_bIsDroppedDown) {
        m_bIsPressed = FALSE;
        m_bIsHighlighted = FALSE;
    }
    if (bWasDroppedDown != m_bIsDroppedDown)
        Redraw();

    // When a popup opened from another popup goes, the outer one becomes the active popup again.
    if (pPopupMenu == nullptr && m_pParentMenu != nullptr && m_pParentMenu->GetSafeHwnd() != nullptr)
        CZaraPopupMenu::m_pActivePopupMenu = DYNAMIC_DOWNCAST(CZaraPopupMenu, m_pParentMenu->GetParent());
    m_bMenuNoticeSent = FALSE;
    return TRUE;
}

void CZaraBaseRibbonElement::ClosePopup()
{
    if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd())) {
        // A popup running a command goes when the command is done, not
        // under it.
        if (m_pPopupMenu->IsCommandInProgress())
            return;
        // Only this popup goes: the popup it was opened from stays. Its
        // closing notice may close the frame, and this element with it.
        m_pPopupMenu->m_bCloseParent = FALSE;
        CZaraAliveCheck alive(Lifeline());
        m_pPopupMenu->CloseMenu(FALSE);
        if (alive.IsGone())
            return;
    }
    // Also reached when the popup has no window any more; then only the link is dropped.
    // m_bIsDroppedDown is not changed here, unlike in ResetPopupMenu.
    m_pPopupMenu = nullptr;
    m_bMenuNoticeSent = FALSE;
}

void CZaraBaseRibbonElement::ResetPopupMenu()
{
    // A popup busy with a command is not closed, but in contrast to ClosePopup the element still
    // lets go of it.
    if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd()) && !m_pPopupMenu->IsCommandInProgress()) {
        // Only this popup goes: the popup it was opened from stays.
        m_pPopupMenu->m_bCloseParent = FALSE;
        m_pPopupMenu->CloseMenu(FALSE);
    }
    m_pPopupMenu = nullptr;
    // If closing has already cleared the state, there is no second redraw.
    if (m_bIsDroppedDown) {
        m_bIsDroppedDown = FALSE;
        Redraw();
    }
}

void CZaraBaseRibbonElement::ClosePopupMenu()
{
    // Works the other way round from ClosePopup: it closes the popup this element sits in, not the
    // one it opened. WM_CLOSE comes last, because it may take the element along.
    m_bIsDroppedDown = FALSE;
    Redraw();
    if (m_pParentMenu != nullptr && m_pParentMenu->GetSafeHwnd() != nullptr) {
        if (CWnd* pHolder = m_pParentMenu->GetParent())
            pHolder->SendMessage(WM_CLOSE);
    }
}

void CZaraBaseRibbonElement::OnLButtonDown(CPoint point)
{
    // A closed popup's notice may close the frame, and this element with
    // it: the overrides ask the element's lifeline after this call.
    CZaraAliveCheck alive(Lifeline());
    // First the popup opened by a neighbour in the same panel is closed, here as well as inside a
    // popup.
    if (CZaraRibbonPanel* pPanel = GetParentPanel()) {
        if (CZaraBaseRibbonElement* pDropped = pPanel->GetDroppedDown()) {
            pDropped->ClosePopup();
            if (alive.IsGone())
                return;
        }
    }
    // Inside a popup the press stops here: the element dropped down in the bar may be the very one
    // whose popup holds this element, and closing it would take that popup away.
    if (m_pParentMenu != nullptr)
        return;
    // In the ribbon itself a press also closes what the bar's other
    // elements opened: the tab row's, the quick access toolbar's.
    if (CZaraRibbonBar* pBar = GetParentRibbonBar()) {
        if (CZaraBaseRibbonElement* pDropped = pBar->GetDroppedDown()) {
            pDropped->ClosePopup();
            if (alive.IsGone())
                return;
        }
    }
    if (m_pParent != nullptr) {
        // The last close needs no alive check, as nothing after it uses the element.
        if (CZaraBaseRibbonElement* pDropped = m_pParent->GetDroppedDown())
            pDropped->ClosePopup();
    }
}

void CZaraBaseRibbonElement::OnMouseMove(CPoint point)
{
    // Without a cursor of its own the element leaves the current one alone.
    if (HCURSOR hCursor = GetCursor())
        ::SetCursor(hCursor);
}

BOOL CZaraBaseRibbonElement::OnAddToQAToolbar(CZaraRibbonQuickAccessToolbar& qat)
{
    qat.Add(this);
    return TRUE;
}
