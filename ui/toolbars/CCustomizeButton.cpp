// The toolbar's customise button: its size and glyphs, the chevron popup
// and the choice of a hidden button in it.

#include "CCustomizeButton.h"

#include "CZaraAliveCheck.h"
#include "CZaraCustomizeMenuButton.h"
#include "CZaraDockBarRow.h"
#include "CZaraUserToolsManager.h"
#include "CZaraGlobalData.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraReBar.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "ZaraToolbarLookRegistration.h"
#include "ZaraToolbarsResource.h"

#include <vector>

// The macro supplies the runtime class that the DYNAMIC_DOWNCAST calls below test against, and it
// creates objects through the default constructor.
IMPLEMENT_SERIAL(CCustomizeButton, CZaraToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {

// The command of the single row a toolbar's entry holds until its list
// of buttons replaces it.
const UINT kToolbarEntryPlaceholderId = 1;

// Measuring and drawing both take the glyph size from here, so the room reserved matches what is
// drawn. Large icons double both sides: a 9 x 9 glyph becomes 18 x 18.
CSize GlyphSize()
{
    CSize size = MenuGlyphSet::GetSize();
    if (CZaraToolBar::m_bLargeIcons)
        size = CSize(size.cx * 2, size.cy * 2);
    return size;
}

CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// The text a hidden button shows in the chevron menu when it has none of
// its own: its command string's part after the first newline.
BOOL IsSeparator(const CZaraToolbarButton* pButton)
{
    return (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
}

// ---- what the looks read and write of the cap at a toolbar's end

BOOL LookGetCustomizeCap(CZaraBaseControlBar* pBar, CZaraToolbarButton* pButton, zara::LookCustomizeCap& cap)
{
    CZaraToolBar* pToolBar = DYNAMIC_DOWNCAST(CZaraToolBar, pBar);
    if (pToolBar != nullptr) {
        const int nCount = pToolBar->GetCount();
        pButton = nCount > 0 ? pToolBar->GetButton(nCount - 1) : nullptr;
    }
    CCustomizeButton* pCustomize = DYNAMIC_DOWNCAST(CCustomizeButton, pButton);
    if (pCustomize == nullptr)
        return FALSE;
    if (pToolBar == nullptr)
        pToolBar = pCustomize->GetParentToolbar();
    cap.pButton = pCustomize;
    cap.rect = pCustomize->m_rect;
    // A hidden or empty button, or one that does not use the extra size, is not reported as an end
    // cap.
    cap.bAtEnd = pCustomize->IsExtraSizeUsed() && !pCustomize->IsHidden() && !pCustomize->IsEmpty();
    cap.bHasHiddenButtons = !pCustomize->GetInvisibleButtons().IsEmpty();
    cap.bHasCustomizeItems = pCustomize->GetCustomizeCmdId() != 0;
    // The highlight is asked for by index, so the count is tested first: an empty bar would give
    // index -1.
    const BOOL bHot = pToolBar != nullptr && pToolBar->GetCount() > 0 &&
                      pToolBar->IsButtonHighlighted(pToolBar->GetCount() - 1);
    // Hot or dropped down (2) wins over pressed or checked (1); a pressed button under the mouse
    // therefore reports 2.
    if (bHot || pCustomize->IsDroppedDown())
        cap.nState = 2;
    else if ((pCustomize->m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0)
        cap.nState = 1;
    else
        cap.nState = 0;
    cap.sizeOffset = pCustomize->GetExtraSize();
    return TRUE;
}

void LookSetCustomizeCapOffset(CZaraToolbarButton* pButton, CSize sizeOffset)
{
    if (CCustomizeButton* pCustomize = DYNAMIC_DOWNCAST(CCustomizeButton, pButton))
        pCustomize->SetExtraSize(sizeOffset.cx, sizeOffset.cy);
}

// Has an effect only while OnDraw is inside FillInterior, because OnDraw sets the flag back to
// TRUE before each fill and reads it right after.
void LookClearCustomizeDefaultDraw(CZaraToolbarButton* pButton)
{
    if (CCustomizeButton* pCustomize = DYNAMIC_DOWNCAST(CCustomizeButton, pButton))
        pCustomize->SetDefaultDraw(FALSE);
}

// The static object below fills the look table during static initialisation, so the three
// functions are in place without any explicit call.
struct CustomizeCapRegistration {
    CustomizeCapRegistration()
    {
        zara::LookToolbarsTable& table = zara::ToolbarLookTable();
        table.pfnGetCustomizeCap = LookGetCustomizeCap;
        table.pfnSetCustomizeCapOffset = LookSetCustomizeCapOffset;
        table.pfnClearCustomizeDefaultDraw = LookClearCustomizeDefaultDraw;
    }
} s_customizeCapRegistration;

}  // namespace

CCustomizeButton::CCustomizeButton()
    : m_uiCustomizeCmdId(0), m_pWndParentToolbar(nullptr), m_bIsEmpty(FALSE), m_bDefaultDraw(TRUE),
      m_sizeExtra(0, 0), m_bUseExtraSize(TRUE), m_bOnRebar(FALSE), m_bMenuRightAlign(TRUE)
{
}

CCustomizeButton::CCustomizeButton(UINT uiCustomizeCmdId, const CString& strCustomizeText) : CCustomizeButton()
{
    m_uiCustomizeCmdId = uiCustomizeCmdId;
    m_strCustomizeText = strCustomizeText;
}

CCustomizeButton::~CCustomizeButton() = default;

// Copies the command, its text and the layout flags. The parent bar, the rebar flag, the extra
// size and the list of hidden buttons are not taken over, as they belong to the bar each button
// sits on. A source of another class gives only its base part.
void CCustomizeButton::CopyFrom(const CZaraToolbarButton& s)
{
    CZaraToolbarMenuButton::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CCustomizeButton, const_cast<CZaraToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    m_uiCustomizeCmdId = pSrc->m_uiCustomizeCmdId;
    m_strCustomizeText = pSrc->m_strCustomizeText;
    m_bIsEmpty = pSrc->m_bIsEmpty;
    m_bUseExtraSize = pSrc->m_bUseExtraSize;
    m_bMenuRightAlign = pSrc->m_bMenuRightAlign;
}

void CCustomizeButton::AttachToParent(CWnd* pWndParent)
{
    CZaraToolbarButton::AttachToParent(pWndParent);
    // Null when the parent is not a toolbar; the methods that use the bar test for this or rely on
    // a caller that did.
    m_pWndParentToolbar = DYNAMIC_DOWNCAST(CZaraToolBar, pWndParent);
    m_pWndParent = pWndParent;
    m_bText = FALSE;
    m_bIsEmpty = FALSE;
    // GetParent needs a real window, so a bar that is not created yet counts as not being on a
    // rebar.
    CWnd* pGrandParent = pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr ? pWndParent->GetParent()
                                                                                        : nullptr;
    m_bOnRebar = pGrandParent != nullptr && pGrandParent->IsKindOf(RUNTIME_CLASS(CZaraReBar));
}

// Takes room only on a docked toolbar. Along the bar it is the glyph plus the look's offset on
// both sides, across the bar the default size: a 9 pixel glyph with an offset of 3 gives 15. The
// text is loaded before the docking test, so a floating bar's button has it too.
SIZE CCustomizeButton::OnCalculateSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL bHorz)
{
    if (m_bIsEmpty)
        return CSize(0, 0);
    if (m_strText.IsEmpty())
        m_strText = LoadText(IDS_ZARA_TOOLBAR_OPTIONS);
    if (m_pWndParentToolbar == nullptr || !m_pWndParentToolbar->IsDocked())
        return CSize(0, 0);
    const CSize sizeGlyph = GlyphSize();
    const int nOffset = CZaraVisualManager::GetInstance()->GetCustomizeButtonOffset();
    return bHorz ? CSize(sizeGlyph.cx + 2 * nOffset, sizeDefault.cy)
                 : CSize(sizeDefault.cx, sizeGlyph.cy + 2 * nOffset);
}

void CCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* /*pImages*/, BOOL bHorz,
                              BOOL bCustomizeMode, BOOL bHighlight, BOOL /*bDrawBorder*/,
                              BOOL /*bGrayDisabledButtons*/)
{
    if (m_bMenuMode)
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const COLORREF clrText = bCustomizeMode
                                 ? g_globalData.m_clrBtnText
                                 : pLook->GetToolbarButtonTextColor(this, CZaraVisualManager::BtnStateRegular);
    // All three channels must exceed 0xC0 (192) for the white glyphs: RGB(200, 200, 200)
    // qualifies, while RGB(255, 255, 0) does not because of its blue. With m_bControlAero set the
    // black glyphs are used whatever the colour.
    const BOOL bLight = !m_bControlAero && GetRValue(clrText) > 0xC0 && GetGValue(clrText) > 0xC0 &&
                        GetBValue(clrText) > 0xC0;
    const int nGlyphState = bLight ? MenuGlyphSet::StateWhite : MenuGlyphSet::StateBlack;
    const BOOL bDown = (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0 || IsDroppedDown();

    // Must be set before FillInterior: a look that paints the glyphs itself clears it during that
    // call, and the test below then skips them.
    m_bDefaultDraw = TRUE;
    FillInterior(pDC, rect, bHighlight || IsDroppedDown());
    if (m_bDefaultDraw) {
        const CSize sizeGlyph = GlyphSize();
        const int nOffset = pLook->GetCustomizeButtonOffset();
        // A flat look keeps pressed glyphs in place.
        const CSize sizeShift = bDown && !pLook->m_bMenuFlatLook ? CSize(1, 1) : CSize(0, 0);
        // The customise arrow takes the left end of a horizontal button or the bottom of a
        // vertical one. The more-buttons mark takes the opposite end, so both can show on one
        // button.
        if (m_uiCustomizeCmdId != 0) {
            CRect rectGlyph = rect;
            if (bHorz)
                rectGlyph.right = rectGlyph.left + sizeGlyph.cx + 2 * nOffset;
            else
                rectGlyph.top = rectGlyph.bottom - (sizeGlyph.cy + 2 * nOffset);
            rectGlyph.OffsetRect(sizeShift);
            MenuGlyphSet::Draw(pDC, bHorz ? MenuGlyphSet::IdArrowDown : MenuGlyphSet::IdArrowLeft, rectGlyph,
                               nGlyphState, sizeGlyph);
        }
        if (!m_lstInvisibleButtons.IsEmpty()) {
            CRect rectGlyph = rect;
            if (bHorz)
                rectGlyph.left = rectGlyph.right - (sizeGlyph.cx + 2 * nOffset);
            else
                rectGlyph.bottom = rectGlyph.top + sizeGlyph.cy + 2 * nOffset;
            rectGlyph.OffsetRect(sizeShift);
            MenuGlyphSet::Draw(pDC, bHorz ? MenuGlyphSet::IdMoreButtons : MenuGlyphSet::IdArrowShowAll, rectGlyph,
                               nGlyphState, sizeGlyph);
        }
    }
    if (bCustomizeMode)
        return;
    // The pressed border takes precedence over the highlighted one, and an open popup counts as
    // pressed.
    if (bDown)
        pLook->OnDrawButtonBorder(pDC, this, rect, CZaraVisualManager::BtnStatePressed);
    else if (bHighlight && !(m_nStyle & (TBBS_DISABLED | TBBS_CHECKED | TBBS_INDETERMINATE)))
        pLook->OnDrawButtonBorder(pDC, this, rect, CZaraVisualManager::BtnStateHighlighted);
}

void CCustomizeButton::OnCancelMode()
{
    CZaraToolbarMenuButton::OnCancelMode();
    // With an extra size the button is repainted through its bar, provided the bar has a window
    // and still holds the button.
    if (m_sizeExtra != CSize(0, 0) && m_pWndParentToolbar != nullptr &&
        m_pWndParentToolbar->GetSafeHwnd() != nullptr) {
        const int nIndex = m_pWndParentToolbar->ButtonToIndex(this);
        if (nIndex >= 0)
            m_pWndParentToolbar->InvalidateButton(nIndex);
    }
}

// Walks the hidden buttons in bar order and adds a popup row for each one that can be shown.
// InvokeCommand maps a chosen row back by position in the same list, so a change to what is
// skipped or inserted here must be matched there.
BOOL CCustomizeButton::AddHiddenButtons(CZaraPopupMenu* pPopup) const
{
    BOOL bAdded = FALSE;
    for (POSITION pos = m_lstInvisibleButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_lstInvisibleButtons.GetNext(pos));
        // GetNext has already moved pos on, so a null pos here means this separator is the last
        // entry. For separator, A, separator, B, separator the popup gets A, separator, B.
        if (IsSeparator(pButton)) {
            // No leading separator, and one at the end closes the list.
            if (pos == nullptr)
                break;
            if (bAdded)
                pPopup->InsertSeparator();
            continue;
        }
        int iIndex = -1;
        if (auto* pMenuButton = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pButton)) {
            iIndex = pPopup->InsertItem(*pMenuButton);
        } else if (pButton->m_nID == 0) {
            // A plain button without a command cannot be run from a menu, so it only divides the
            // rows around it.
            if (bAdded)
                pPopup->InsertSeparator();
            continue;
        } else {
            // A plain button is turned into a menu row with its command, text and image;
            // m_bUserButton selects which of the two image indexes is used.
            CZaraToolbarMenuButton item(pButton->m_nID, nullptr,
                                        pButton->m_bUserButton ? pButton->m_iUserImage : pButton->m_iImage,
                                        pButton->m_strText, pButton->m_bUserButton);
            iIndex = pPopup->InsertItem(item);
        }
        CZaraToolbarMenuButton* pItem = pPopup->GetMenuItem(iIndex);
        if (pItem == nullptr)
            continue;
        // Set only once a row really exists, so a failed insertion neither allows a separator
        // before the first row nor makes the result TRUE.
        bAdded = TRUE;
        const BOOL bCombo = zara::IsKindOfClassName(pButton, "CZaraToolbarComboBoxButton");
        // Rows without text get the command's label, and combo box rows get it even when they have
        // text. Id 0 and kSubMenuId are left out, since neither is a command with a label. If no
        // label is found the text stays as it was.
        if ((pItem->m_strText.IsEmpty() || bCombo) && pItem->m_nID != 0 && pItem->m_nID != kSubMenuId) {
            CString strLabel;
            if (CZaraToolBar::GetCommandLabel(pItem->m_nID, strLabel))
                pItem->m_strText = strLabel;
        }
        pItem->m_bText = TRUE;
    }
    return bAdded;
}

// Builds a temporary menu with one sub-menu per toolbar and the customise command at its end, then
// hangs it on a single "Add or Remove Buttons" row. The parent toolbar must not be null;
// CreatePopupMenu checks that before calling.
void CCustomizeButton::AddQuickCustomizeItems(CZaraPopupMenu* pPopup)
{
    // The bars of the row that carry a customise button, or this bar alone.
    std::vector<CZaraToolBar*> bars;
    CZaraDockBarRow* pRow = m_pWndParentToolbar->GetDockBarRow();
    if (pRow != nullptr) {
        for (CZaraControlBar* pBar : pRow->GetBars()) {
            auto* pToolBar = DYNAMIC_DOWNCAST(CZaraToolBar, pBar);
            if (pToolBar != nullptr && pToolBar->GetCustomizeButton() != nullptr &&
                pToolBar->GetSafeHwnd() != nullptr && pToolBar->IsWindowVisible())
                bars.push_back(pToolBar);
        }
    }
    // Without a row, or when none of its bars qualifies, the menu still offers this button's own
    // bar.
    if (bars.empty())
        bars.push_back(m_pWndParentToolbar);

    CMenu menu;
    menu.CreatePopupMenu();
    for (CZaraToolBar* pToolBar : bars) {
        CString strName;
        if (pToolBar->GetSafeHwnd() != nullptr)
            pToolBar->GetWindowText(strName);
        // An ampersand would be read as a mnemonic mark in the menu, so "R&D" is listed as "RD".
        strName.Remove(L'&');
        strName.Trim();
        if (strName.IsEmpty())
            strName = LoadText(IDS_ZARA_UNTITLED_TOOLBAR);
        CMenu entry;
        entry.CreatePopupMenu();
        CString strID;
        // The placeholder row carries the bar's control id as its text: a bar with id 500 gets a
        // row reading "500".
        strID.Format(L"%d", pToolBar->GetDlgCtrlID());
        entry.AppendMenu(MF_STRING, kToolbarEntryPlaceholderId, strID);
        // Detach passes the sub-menu to the outer menu, which destroys it along with itself.
        // Otherwise the destructor of entry would destroy it at the end of this pass.
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(entry.Detach()), strName);
    }
    menu.AppendMenu(MF_STRING, m_uiCustomizeCmdId, m_strCustomizeText);

    if (m_pWndParentToolbar->CanShareRowWithSibling()) {
        // The text names the change on offer: bars that share a row now can be put on two rows,
        // and the other way round.
        CZaraCustomizeMenuButton sibling(CZaraCustomizeMenuButton::kNoCommandId, nullptr, -1,
                                         LoadText(m_pWndParentToolbar->IsSiblingInSameRow()
                                                      ? IDS_ZARA_BUTTONS_ON_TWO_ROWS
                                                      : IDS_ZARA_BUTTONS_ON_ONE_ROW));
        sibling.m_bSiblingItem = TRUE;
        pPopup->InsertItem(sibling);
        // The member is static, so it is shared by all such rows and names the bar this popup was
        // built for.
        CZaraCustomizeMenuButton::m_pCustomizedBar = m_pWndParentToolbar;
    }
    // The local menu is destroyed on return, so it has to outlive the insertion of this row below.
    CZaraToolbarMenuButton addRemove(kSubMenuId, menu.GetSafeHmenu(), -1, LoadText(IDS_ZARA_ADD_REMOVE_BUTTONS));
    addRemove.m_bQuickCustomMode = TRUE;
    pPopup->InsertItem(addRemove);
    pPopup->SuspendRecentlyUsedMenus();
}

BOOL CCustomizeButton::ShowFloatingOptionsMenu(CWnd* pMiniFrame, CZaraToolBar* pToolBar, CPoint point)
{
    auto* pCustomize = pToolBar != nullptr ? DYNAMIC_DOWNCAST(CCustomizeButton, pToolBar->GetCustomizeButton()) : nullptr;
    // The tests run in this order because a non-null pCustomize also proves pToolBar is not null.
    if (pCustomize == nullptr || !pToolBar->IsQuickCustomize() || pMiniFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    CString strName;
    if (pToolBar->GetSafeHwnd() != nullptr)
        pToolBar->GetWindowText(strName);
    strName.Trim();
    if (strName.IsEmpty())
        strName = LoadText(IDS_ZARA_UNTITLED_TOOLBAR);
    // "Add or Remove Buttons" > the toolbar > its buttons (filled when it
    // opens), then the customise command.
    CMenu entry;
    entry.CreatePopupMenu();
    entry.AppendMenu(MF_STRING, 1, L"DUMMY");
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(entry.Detach()), strName);
    menu.AppendMenu(MF_STRING, pCustomize->GetCustomizeCmdId(), pCustomize->GetCustomizeItemText());
    auto* pPopup = new CZaraPopupMenu;
    CZaraToolbarMenuButton addRemove(kSubMenuId, menu.GetSafeHmenu(), -1, LoadText(IDS_ZARA_ADD_REMOVE_BUTTONS));
    addRemove.m_bQuickCustomMode = TRUE;
    pPopup->InsertItem(addRemove);
    pPopup->SuspendRecentlyUsedMenus();
    pPopup->m_bToolbarOptions = TRUE;
    // A popup that failed to open has deleted itself.
    if (!pPopup->Create(pMiniFrame, point.x, point.y, nullptr, FALSE, TRUE))
        return FALSE;
    pPopup->SetOwner(pMiniFrame);
    return TRUE;
}

// Builds the popup in order: hidden buttons, a separator if there were some, then the customise
// part. Returns null during customisation or without a parent toolbar. With no hidden buttons and
// no customise command the popup is returned empty, which IsEmptyMenuAllowed permits.
CZaraPopupMenu* CCustomizeButton::CreatePopupMenu()
{
    if (CZaraToolBar::m_bAltCustomizing || CZaraToolBar::m_bCustomizeMode || m_pWndParentToolbar == nullptr)
        return nullptr;
    auto* pPopup = new CZaraPopupMenu;
    if (m_pWndParentToolbar->IsLocked())
        pPopup->GetMenuBar()->m_pRelatedToolbar = m_pWndParentToolbar;
    // The extended style can only be read from a real window, hence the handle test first. A
    // right-to-left bar does not get right alignment.
    pPopup->SetRightAlign(m_bMenuRightAlign && m_pWndParentToolbar->GetSafeHwnd() != nullptr &&
                          !(m_pWndParentToolbar->GetExStyle() & WS_EX_LAYOUTRTL));
    pPopup->m_bToolbarOptions = TRUE;

    const BOOL bHidden = AddHiddenButtons(pPopup);
    if (m_uiCustomizeCmdId != 0) {
        if (bHidden)
            pPopup->InsertSeparator();
        if (!m_pWndParentToolbar->IsQuickCustomize()) {
            CZaraToolbarMenuButton item(m_uiCustomizeCmdId, nullptr, -1, m_strCustomizeText);
            pPopup->InsertItem(item);
        } else {
            AddQuickCustomizeItems(pPopup);
        }
    }
    pPopup->SetMessageWnd(m_pWndParentToolbar->GetOwner());
    return pPopup;
}

// Finds the hidden button by the chosen row's position and offers the command to the bar's hook,
// the button itself and the user tools in turn; the first to accept it ends the search. Only then
// is it posted to the bar's owner. TRUE means the row was a hidden button's, even if nothing was
// sent.
BOOL CCustomizeButton::InvokeCommand(CZaraPopupMenuBar* pMenuBar, const CZaraToolbarButton* pButton)
{
    if (m_pWndParentToolbar == nullptr || pMenuBar == nullptr)
        return FALSE;
    int iIndex = pMenuBar->ButtonToIndex(pButton);
    if (iIndex < 0)
        return FALSE;
    // AddHiddenButtons leaves out a leading separator, so rows lag the list by one: for separator,
    // A, B the row of A is 0 but its list index is 1.
    if (!m_lstInvisibleButtons.IsEmpty() &&
        IsSeparator(static_cast<CZaraToolbarButton*>(m_lstInvisibleButtons.GetHead())))
        iIndex++;
    // The customise rows come after the hidden buttons, so their index runs past the list. With A,
    // B hidden, the separator is row 2 and the customise command row 3, where FindIndex gives
    // null.
    POSITION pos = m_lstInvisibleButtons.FindIndex(iIndex);
    if (pos == nullptr)
        return FALSE;
    auto* pHidden = static_cast<CZaraToolbarButton*>(m_lstInvisibleButtons.GetAt(pos));
    // The bar's hook may close the bar, and this button and the hidden one
    // with it: then handled, and nothing of them is read.
    CZaraAliveCheck alive(m_pWndParentToolbar);
    // IsGone has to be tested before pHidden is read again. Ids 0 and -1 stand for no command, so
    // nothing is counted or sent for them.
    if (m_pWndParentToolbar->OnSendButtonCommand(pHidden) || alive.IsGone() || pHidden->m_nID == 0 ||
        pHidden->m_nID == (UINT)-1)
        return TRUE;
    CZaraToolBar::AddCommandUsage(pHidden->m_nID);
    if (pHidden->OnClickUp())
        return TRUE;
    if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(pHidden->m_nID))
        return TRUE;
    // Posted rather than sent, so the command runs after this call has returned and the owner may
    // then safely change the bar.
    if (CWnd* pOwner = m_pWndParentToolbar->GetOwner())
        pOwner->PostMessage(WM_COMMAND, pHidden->m_nID);
    return TRUE;
}
