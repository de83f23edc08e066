// A toolbar's button list: the third level of its options popup, filled
// when it opens with one checked row per button of the bar, the default
// buttons the bar no longer has (the frame's customise-menu hook) and the
// reset row.

#include "CCustomizeButton.h"
#include "CZaraCustomizeMenuButton.h"
#include "CZaraDropDownToolbarButton.h"
#include "CZaraFrameImpl.h"
#include "CZaraFrameWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraOleDocIPFrameWnd.h"
#include "CZaraOleIPFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBar.h"
#include "ZaraCustomizeFrameLink.h"
#include "ZaraFramesResource.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarsResource.h"

#include <cstdlib>

namespace {

// What the customisation sheet asks of a frame: the windows dialog an MDI
// frame lists beside its window commands, and the command it never lists.
BOOL WindowsDialogOfFrame(CFrameWnd* pFrame, UINT& uiCmd, CString& strText)
{
    // DYNAMIC_DOWNCAST gives null for a null pointer or a frame of another class, so FALSE covers
    // those frames as well as an MDI frame whose command is 0. Both outputs are then left
    // untouched.
    auto* pMDIFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pFrame);
    if (pMDIFrame == nullptr || pMDIFrame->m_nWindowsDialogCmd == 0)
        return FALSE;
    uiCmd = pMDIFrame->m_nWindowsDialogCmd;
    strText = pMDIFrame->m_strWindowsDialogText;
    return TRUE;
}

// Zero is the answer both for a frame without an implementation object and for one whose entry ID
// is 0, so zero has to be read as no reserved command.
UINT ReservedCommandOfFrame(CFrameWnd* pFrame)
{
    CZaraFrameImpl* pImpl = CZaraFrameImpl::FromFrame(pFrame);
    return pImpl != nullptr ? pImpl->m_uiControlbarsMenuEntryID : 0;
}

// The object defined with this type runs the constructor during static initialisation, so the link
// is set without a call from any frame.
struct CustomizeFrameLinkRegistration {
    CustomizeFrameLinkRegistration()
    {
        zara::CustomizeFrameLink link;
        link.pfnWindowsDialog = &WindowsDialogOfFrame;
        link.pfnReservedCommand = &ReservedCommandOfFrame;
        zara::SetCustomizeFrameLink(link);
    }
} s_customizeFrameLinkRegistration;

// The commands of the buttons on the bar whose list was built last.
CMap<UINT, UINT, int, int>& ButtonListCommands()
{
    // The map outlives each menu. BuildButtonListMenu empties and refills it, then
    // BuildCustomizeMenu looks the default buttons up in it. Only the keys matter, the stored
    // value is always 0.
    static CMap<UINT, UINT, int, int> s_map(10);
    // The hash table may be sized only while the map is empty; hanging the call on a static makes
    // it run once, at the first use.
    static const bool s_bInit = (s_map.InitHashTable(17), true);
    (void)s_bInit;
    return s_map;
}

// The lookup goes through a table entry that can be null; the name then stays empty.
CString CommandName(CFrameWnd* pFrame, UINT uiCmd)
{
    CString strName;
    if (auto pfn = zara::ToolbarFrames().pfnGetCommandName)
        pfn(pFrame, uiCmd, strName);
    return strName;
}

// A row for a button of the bar or of its default list.
CZaraCustomizeMenuButton MakeRow(const CZaraToolbarButton& button, const CString& strText)
{
    // An ID of 0 or -1 is no command a row could stand for, so both become kNoCommandId. The flag
    // that chooses between the two image indexes is also passed on, which keeps index and image
    // set together.
    const UINT uiCmd =
        button.m_nID == 0 || button.m_nID == (UINT)-1 ? CZaraCustomizeMenuButton::kNoCommandId : button.m_nID;
    return CZaraCustomizeMenuButton(uiCmd, nullptr, button.m_bUserButton ? button.m_iUserImage : button.m_iImage,
                                    strText, button.m_bUserButton);
}

// Both builders skip these buttons, so the list offers neither separators nor the button that
// opens the options popup.
BOOL IsSeparatorOrChevron(const CZaraToolbarButton* pButton)
{
    return (pButton->m_nStyle & TBBS_SEPARATOR) != 0 || pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton));
}

// The bar whose list the popup shows: a floating bar's own options, or the
// bar the entry's placeholder names among those of the chevron's row.
CZaraToolBar* ListedToolbar(CZaraPopupMenu* pMenuPopup, CZaraPopupMenu* pOptions)
{
    // Without a parent button the options popup was not dropped from a chevron. Its owner, or else
    // its parent, must then be a mini frame, and the toolbar floating in it is the one listed.
    if (pOptions->GetParentButton() == nullptr) {
        CWnd* pOwner = pOptions->GetOwner() != nullptr ? pOptions->GetOwner() : pOptions->GetParent();
        auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pOwner);
        return pMiniFrame != nullptr ? DYNAMIC_DOWNCAST(CZaraToolBar, pMiniFrame->GetControlBar()) : nullptr;
    }
    auto* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, pOptions->GetParentButton());
    if (pChevron == nullptr)
        return nullptr;
    // The placeholder's text is the bar's control ID in decimal: the text "59392" makes the loop
    // look for a toolbar with the ID 59392. No row, or text that is no number, gives 0.
    CZaraToolbarMenuButton* pPlaceholder = pMenuPopup->GetMenuItem(0);
    const int nBarID = pPlaceholder != nullptr ? _wtoi(pPlaceholder->m_strText) : 0;
    const CObList& toolbars = CZaraToolBar::GetAllToolbars();
    for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
        // The window is checked before the ID is asked for, and a bar that does not allow quick
        // customising is passed over even when its ID matches.
        auto* pToolBar = DYNAMIC_DOWNCAST(CZaraToolBar, toolbars.GetNext(pos));
        if (pToolBar != nullptr && pToolBar->GetSafeHwnd() != nullptr && pToolBar->GetDlgCtrlID() == nBarID &&
            pToolBar->IsQuickCustomize())
            return pToolBar;
    }
    return pChevron->GetParentToolbar();
}

}  // namespace

// OnShowPopupMenu asks this before it calls BuildButtonListMenu. The test climbs the chain: the
// popup above must have been opened by the add-or-remove entry, if a button opened it at all, and
// the popup above that must be marked as toolbar options.
BOOL CZaraFrameImpl::IsButtonListMenu(CZaraPopupMenu* pMenuPopup) const
{
    CZaraPopupMenu* pParent = pMenuPopup != nullptr ? pMenuPopup->GetParentPopupMenu() : nullptr;
    if (pParent == nullptr)
        return FALSE;
    if (CZaraToolbarMenuButton* pOpener = pParent->GetParentButton()) {
        CString strAddRemove;
        strAddRemove.LoadString(IDS_ZARA_ADD_REMOVE_BUTTONS);
        if (pOpener->m_strText.Find(strAddRemove) < 0)
            return FALSE;
    }
    CZaraPopupMenu* pOptions = pParent->GetParentPopupMenu();
    return pOptions != nullptr && pOptions->m_bToolbarOptions;
}

void CZaraFrameImpl::BuildButtonListMenu(CZaraPopupMenu* pMenuPopup)
{
    CZaraPopupMenu* pParent = pMenuPopup->GetParentPopupMenu();
    CZaraPopupMenu* pOptions = pParent != nullptr ? pParent->GetParentPopupMenu() : nullptr;
    if (pOptions == nullptr)
        return;
    CZaraToolBar* pToolBar = ListedToolbar(pMenuPopup, pOptions);
    if (pToolBar == nullptr)
        return;

    // ListedToolbar has read the placeholder row by now; emptying the popup any earlier would lose
    // the bar's ID.
    pMenuPopup->RemoveAllItems();
    // BuildCustomizeMenu takes its bar from this static and not from an argument, so it must be
    // set, and the command map filled, before the hook is called below.
    CZaraCustomizeMenuButton::m_pCustomizedBar = pToolBar;
    ButtonListCommands().RemoveAll();
    BOOL bAdded = FALSE;
    for (int i = 0; i < pToolBar->GetCount(); ++i) {
        CZaraToolbarButton* pButton = pToolBar->GetButton(i);
        if (IsSeparatorOrChevron(pButton))
            continue;
        ButtonListCommands().SetAt(pButton->m_nID, 0);
        CZaraCustomizeMenuButton row = MakeRow(
            *pButton, pButton->m_strText.IsEmpty() ? CommandName(m_pFrame, pButton->m_nID) : pButton->m_strText);
        // The row keeps the button's real index in the bar, skipped buttons included: for a
        // button, a separator and a button the rows carry 0 and 2.
        row.SetItem(i, TRUE, FALSE);
        pMenuPopup->InsertItem(row);
        bAdded = TRUE;
    }
    pMenuPopup->m_bToolbarOptions = FALSE;
    CallShowCustomizeMenuHook(pMenuPopup, pToolBar->GetResourceID());
    if (bAdded)
        pMenuPopup->InsertSeparator();

    CString strReset;
    strReset.LoadString(IDS_ZARA_RESET_TOOLBAR);
    CZaraCustomizeMenuButton reset(CZaraCustomizeMenuButton::kNoCommandId, nullptr, -1, strReset);
    // The reset row has no command, so its reserved index is what tells it from the button rows.
    reset.SetItem(CZaraCustomizeMenuButton::kResetItemIndex, FALSE, FALSE);
    pMenuPopup->InsertItem(reset);
}

// The hook is called on the concrete frame class, so each class is tried by downcast and the first
// match answers. A frame of none of these classes gets FALSE and adds no rows.
BOOL CZaraFrameImpl::CallShowCustomizeMenuHook(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId)
{
    if (auto* pMDIFrameWnd = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, m_pFrame))
        return pMDIFrameWnd->OnShowCustomizeMenu(pMenuPopup, uiToolbarId);
    if (auto* pFrameWnd = DYNAMIC_DOWNCAST(CZaraFrameWnd, m_pFrame))
        return pFrameWnd->OnShowCustomizeMenu(pMenuPopup, uiToolbarId);
    if (auto* pIPFrame = DYNAMIC_DOWNCAST(CZaraOleIPFrameWnd, m_pFrame))
        return pIPFrame->OnShowCustomizeMenu(pMenuPopup, uiToolbarId);
    if (auto* pDocIPFrame = DYNAMIC_DOWNCAST(CZaraOleDocIPFrameWnd, m_pFrame))
        return pDocIPFrame->OnShowCustomizeMenu(pMenuPopup, uiToolbarId);
    return FALSE;
}

void CZaraFrameImpl::BuildCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT /*uiToolbarId*/)
{
    CZaraToolBar* pToolBar = CZaraCustomizeMenuButton::m_pCustomizedBar;
    if (pToolBar == nullptr || pMenuPopup == nullptr)
        return;
    int iPosition = 0;
    const CObList& defaults = pToolBar->GetOrigResetButtons();
    // The increment stands in the loop header so that skipped buttons count too. With the defaults
    // A, separator, B and only B missing from the bar, B gets position 2, its place in the default
    // list.
    for (POSITION pos = defaults.GetHeadPosition(); pos != nullptr; ++iPosition) {
        auto* pButton = static_cast<CZaraToolbarButton*>(defaults.GetNext(pos));
        int nDummy = 0;
        if (pButton == nullptr || IsSeparatorOrChevron(pButton) || ButtonListCommands().Lookup(pButton->m_nID, nDummy))
            continue;
        // A drop-down button whose bar holds the command is on the bar.
        if (auto* pDropDown = DYNAMIC_DOWNCAST(CZaraDropDownToolbarButton, pButton)) {
            CZaraToolBar* pDropDownBar = pDropDown->GetDropDownBar();
            if (pDropDownBar != nullptr && pDropDownBar->CommandToIndex(pButton->m_nID) >= 0)
                continue;
        }
        // A menu button whose own command is one of its rows is on the bar
        // through its menu.
        if (auto* pMenuButton = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pButton)) {
            BOOL bInMenu = FALSE;
            for (POSITION posItem = pMenuButton->GetCommands().GetHeadPosition(); posItem != nullptr && !bInMenu;)
                bInMenu = static_cast<CZaraToolbarButton*>(pMenuButton->GetCommands().GetNext(posItem))->m_nID ==
                          pButton->m_nID;
            if (bInMenu)
                continue;
        }
        CZaraCustomizeMenuButton row = MakeRow(*pButton, CommandName(m_pFrame, pButton->m_nID));
        // Unlike the rows of BuildButtonListMenu, this one is unchecked and its index refers to
        // the default list, not to the bar.
        row.SetItem(iPosition, FALSE, FALSE);
        // A negative result means the popup did not take the row at that position; the row then
        // goes in without one, so the button is still offered.
        if (pMenuPopup->InsertItem(row, iPosition) < 0)
            pMenuPopup->InsertItem(row);
    }
}
