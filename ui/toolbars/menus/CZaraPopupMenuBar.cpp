// The item bar of a popup menu: rows from and to a menu handle, the
// column layout, the rarely used runs, the menu delay and its timers,
// the mouse, the keys and the way a chosen command reaches its target.

#include "CZaraPopupMenuBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraContextMenuManager.h"
#include "ZaraToolbarsResource.h"

#include "CCmdUsageCount.h"
#include "CZaraUserToolsManager.h"
#include "CCustomizeButton.h"
#include "COldToolCmdUI.h"
#include "CZaraCommandManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraRegistry.h"
#include "CZaraShowAllButton.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager.h"
#include "TooltipFactory.h"
#include "ZaraMenuSound.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarKeyState.h"
#include "ZaraToolbarLookRegistration.h"
#include "TearOffManager.h"
#include "ZaraToolbarRibbonTable.h"

#include <afxpriv.h>
#include <oleacc.h>

#include <algorithm>

// Provides the run-time class that the DYNAMIC_DOWNCAST calls in the look functions below test
// against. A null pointer or a bar of another class fails that test and gets their neutral answer,
// FALSE or 0.
IMPLEMENT_SERIAL(CZaraPopupMenuBar, CZaraToolBar, 1)

int CZaraPopupMenuBar::m_nMenuShowDelay = -1;
// Row index of the last command run through InvokeMenuCommand, shared by all popup bars. It is -1
// before the first command and after one that had no row, such as a left-out command reached by
// its mnemonic.
int CZaraPopupMenuBar::m_nLastCommandIndex = -1;

namespace {

const UINT kIdlePrompt = 0xE001;  // AFX_IDS_IDLEMESSAGE
const int kDefaultMenuDelay = 500;
// Upper limit in milliseconds for the hover delay. GetMenuShowDelay applies it once, when it fills
// the cached value, so the timers can multiply that value without checking it again.
const UINT kMaxMenuDelay = 5000;

int BarD(int n)
{
    return DpiScaleValue(n);
}

CZaraVisualManager* BarLook()
{
    return CZaraVisualManager::GetInstance();
}

bool IsSeparatorRow(const CZaraToolbarButton* pButton)
{
    return (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
}

// Decides between WM_SYSCOMMAND and WM_COMMAND when InvokeMenuCommand posts a command. The upper
// end is exclusive: 0xF060 (SC_CLOSE) counts as a system command, 0xF1F0 does not.
bool IsBarSysCommand(UINT uiCmd)
{
    return uiCmd >= 0xF000 && uiCmd < 0xF1F0;
}

BOOL LookIsPopupMenuBarWindowBack(CZaraBaseControlBar* pBar)
{
    const auto* pMenuBar = DYNAMIC_DOWNCAST(CZaraPopupMenuBar, pBar);
    return pMenuBar != nullptr && pMenuBar->m_bWindowBackground;
}

int LookPopupMenuBarGutterWidth(CZaraBaseControlBar* pBar)
{
    const auto* pMenuBar = DYNAMIC_DOWNCAST(CZaraPopupMenuBar, pBar);
    return pMenuBar != nullptr ? pMenuBar->GetGutterWidth() : 0;
}

// A side strip across the top or bottom leaves the gutter the menu's
// whole height.
BOOL LookIsPopupMenuBarGutterFullHeight(CZaraBaseControlBar* pBar)
{
    const auto* pMenuBar = DYNAMIC_DOWNCAST(CZaraPopupMenuBar, pBar);
    return pMenuBar != nullptr && pMenuBar->m_bHorzSideStrip;
}

// The popup menu's gutter style 0 doubles the image column.
BOOL LookIsPopupMenuBarColumnDoubled(CZaraBaseControlBar* pBar)
{
    auto* pMenuBar = DYNAMIC_DOWNCAST(CZaraPopupMenuBar, pBar);
    const auto* pMenu = pMenuBar != nullptr ? DYNAMIC_DOWNCAST(CZaraPopupMenu, pMenuBar->GetParent()) : nullptr;
    return pMenu != nullptr && pMenu->GetGutterStyle() == 0;
}

// The list of a drop-down list runs in list mode.
BOOL LookIsPopupMenuBarDropDownList(CZaraBaseControlBar* pBar)
{
    const auto* pMenuBar = DYNAMIC_DOWNCAST(CZaraPopupMenuBar, pBar);
    return pMenuBar != nullptr && pMenuBar->IsListMode();
}

// The single static object of this type fills the look's table from its constructor, during static
// initialisation. The look can then ask about popup bars through plain function pointers that take
// the base bar class. A question added to the table for popup bars needs its assignment here too.
struct PopupBarRegistration {
    PopupBarRegistration()
    {
        zara::LookToolbarsTable& table = zara::ToolbarLookTable();
        table.pfnIsPopupMenuBarWindowBack = LookIsPopupMenuBarWindowBack;
        table.pfnPopupMenuBarGutterWidth = LookPopupMenuBarGutterWidth;
        table.pfnIsPopupMenuBarGutterFullHeight = LookIsPopupMenuBarGutterFullHeight;
        table.pfnIsPopupMenuBarColumnDoubled = LookIsPopupMenuBarColumnDoubled;
        table.pfnIsPopupMenuBarDropDownList = LookIsPopupMenuBarDropDownList;
    }
} s_popupBarRegistration;

}  // namespace

BEGIN_MESSAGE_MAP(CZaraPopupMenuBar, CZaraToolBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_COMMAND(ID_ZARA_CUSTOMIZE_TEXT, OnCustomizeText)
ON_COMMAND(ID_ZARA_CUSTOMIZE_IMAGE_AND_TEXT, OnCustomizeImageAndText)
END_MESSAGE_MAP()

CZaraPopupMenuBar::CZaraPopupMenuBar()
{
    m_bMenuMode = TRUE;
    m_bNoImageColumn = FALSE;
    m_pRelatedToolbar = nullptr;
    // TRUE until the first press or accepted release in this bar. OnLButtonUp uses it to tell the
    // release that ends the click which opened the menu from a later click outside; treating the
    // first as the second would close the chain at once.
    m_bFirstClick = TRUE;
    m_bFirstMove = TRUE;
    // A value of zero or less means no limit: CalcSize applies each width bound only when it is
    // above zero.
    m_iMaxWidth = -1;
    m_iMinWidth = -1;
    m_bTrackMode = FALSE;
    m_bAcceptButtonUp = TRUE;
    m_bPaletteMode = FALSE;
    m_nPaletteRows = 1;
    m_bListMode = FALSE;
    m_nListPageSize = 0;
    m_bInPageMove = FALSE;
    m_bResizeTracking = FALSE;
    // This point stands for no remembered position. OnCreate replaces it with the real cursor
    // position, and OnMouseMove puts it back after the first genuine move.
    m_ptCursor = CPoint(-1, -1);
    m_bHorzSideStrip = FALSE;
    m_nTextHeight = -1;
    m_bAllowHighlightDisabled = TRUE;
    m_bWindowBackground = FALSE;
    m_uiDefaultMenuCmdId = 0;
    m_pDelayedSubMenuButton = nullptr;
    m_pDelayedClosePopupMenuButton = nullptr;
    m_iOffset = 0;
    m_nSeparatorIndentLeft = 0;
    m_nSeparatorIndentRight = 0;
    // Goes to FALSE only when ImportFromMenu leaves out a rarely used row. OnMnemonic looks into
    // m_HiddenItemsAccel only in that state.
    m_bAreAllCommandsShown = TRUE;
    // The bucket count can be set only while the map holds no entries, so it is done here, before
    // any import adds mnemonics.
    m_HiddenItemsAccel.InitHashTable(17);
    m_bInCommand = FALSE;
    m_bSeparatorIndentsSet = FALSE;
}

CZaraPopupMenuBar::~CZaraPopupMenuBar() {}

// ---- the menu delay

int CZaraPopupMenuBar::GetMenuShowDelay()
{
    // The setting is read once and kept in a static for all popup bars, so a later change to it is
    // not noticed. Traced: "400" gives 400, "9000" is cut to 5000, "-1" becomes a huge unsigned
    // number and also ends at 5000, and text without a leading number gives 0, which means no
    // delay.
    if (m_nMenuShowDelay == -1) {
        UINT uiDelay = kDefaultMenuDelay;
        CZaraRegistry reg(FALSE, TRUE);
        CString strDelay;
        if (reg.Open(L"Control Panel\\Desktop") && reg.Read(L"MenuShowDelay", strDelay))
            uiDelay = static_cast<UINT>(_wtoi(strDelay));
        // Unsigned, so that a negative value is as long as the longest.
        m_nMenuShowDelay = static_cast<int>(std::min(uiDelay, kMaxMenuDelay));
    }
    return m_nMenuShowDelay;
}

int CZaraPopupMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Fills the delay cache now, so that the first hover does not have to open the registry. The
    // cursor position stored next is what OnMouseMove compares with to ignore messages from a
    // pointer that has not moved since the menu appeared.
    GetMenuShowDelay();
    ::GetCursorPos(&m_ptCursor);
    return 0;
}

// The timers are stopped and both delayed pointers cleared before the sub-menus close, so nothing
// that runs during the close can act on a pending item. The sub-menus go before the base handler,
// while this bar still has its window.
void CZaraPopupMenuBar::OnDestroy()
{
    KillTimer(kTimerOpenSubMenu);
    KillTimer(kTimerCloseSubMenu);
    m_pDelayedSubMenuButton = nullptr;
    m_pDelayedClosePopupMenuButton = nullptr;
    CloseSubMenus();
    CZaraToolBar::OnDestroy();
}

// ---- rows from and to a menu

BOOL CZaraPopupMenuBar::ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands)
{
    // The old rows go before the handle is checked, so a null or dead handle leaves an empty bar.
    // FALSE therefore has two meanings: there was no menu to read, or the owner's handler closed
    // the popup and this bar no longer exists. A caller must not use the bar after FALSE unless it
    // has checked that it is alive.
    RemoveAllButtons();
    m_bAreAllCommandsShown = TRUE;
    m_HiddenItemsAccel.RemoveAll();
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return FALSE;

    if (CWnd* pOwner = GetOwnerTarget()) {
        int iParentIndex = 0;
        // WM_INITMENUPOPUP carries the position of the opened item in its low word. It is taken
        // from the toolbar that opened the chain; without such a toolbar, or when it reports no
        // open item, position 0 is sent.
        if (CZaraToolBar* pOpener = FindOpeningToolbar()) {
            int iOpen = -1;
            pOpener->GetDroppedDownMenu(&iOpen);
            iParentIndex = std::max(iOpen, 0);
        }
        // The owner's handler may close the popup, and this bar with it.
        CZaraAliveCheck alive(this);
        pOwner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(iParentIndex, FALSE));
        if (alive.IsGone())
            return FALSE;
    }
    // Sub-menus show every row while the toolbar mouse hook is installed.
    CZaraPopupMenu* pPopup = GetParentPopup();
    if (pPopup != nullptr && pPopup->GetParentPopupMenu() != nullptr && IsMouseHookInstalled())
        bShowAllCommands = TRUE;

    // Counted after the owner has handled WM_INITMENUPOPUP, because that handler may add or remove
    // items.
    const int nCount = ::GetMenuItemCount(hMenu);
    // Rows divide the count; no palette has fewer than one row.
    const int nRows = std::max(m_nPaletteRows, 1);
    // Cells per palette row, rounded to the nearest whole number. Traced: 20 items in 3 rows give
    // 6.67 + 0.5, cut to 7, so the wrap flag falls on cells 7 and 14. With 2 items in 5 rows the
    // result would be 0, and the lower bound of 1 keeps the modulus below from dividing by zero.
    const int nRowLength = std::max(static_cast<int>(static_cast<double>(nCount) / nRows + 0.5), 1);
    // Rows are left out only when every condition here is false: no tracking, no request to show
    // all, personalised menus switched on and enough usage data collected. Any one that holds
    // shows the full menu.
    const BOOL bShowAll = m_bTrackMode || bShowAllCommands || CZaraMenuBar::m_bShowAllCommands ||
                          !CZaraMenuBar::m_bRecentlyUsedMenus || !g_CmdUsageCount.HasEnoughData();

    // Texts of any length are read whole.
    const CMenu* pMenu = CMenu::FromHandle(hMenu);
    BOOL bPrevSeparator = FALSE;
    for (int i = 0; i < nCount; ++i) {
        CString strText;
        pMenu->GetMenuString(static_cast<UINT>(i), strText, MF_BYPOSITION);
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_FTYPE;
        ::GetMenuItemInfoW(hMenu, i, TRUE, &info);
        // For a sub-menu the high byte of this value holds the number of its items, so only the
        // low-byte flags (disabled, grayed, checked) are read from it. Separator, radio and
        // column-break marks come from info.fType instead.
        const UINT uiState = ::GetMenuState(hMenu, i, MF_BYPOSITION);

        if (info.fType & MFT_SEPARATOR) {
            // A separator is dropped at the top, directly after another one, as the last menu
            // entry and in a palette. A row left out below does not reset bPrevSeparator, so two
            // separators around a run of left-out rows become one.
            if (GetCount() > 0 && !bPrevSeparator && i != nCount - 1 && !m_bPaletteMode) {
                InsertSeparator();
                bPrevSeparator = TRUE;
            }
            continue;
        }
        UINT uiCmd = info.wID;
        UINT uiTearOffID = 0;
        if (info.hSubMenu != nullptr) {
            // All sub-menu rows share this id and the menu's own id for them is dropped. Code
            // elsewhere in the bar recognises a sub-menu row by comparing with it.
            uiCmd = CZaraToolbarMenuButton::kSubMenuId;
            if (g_pTearOffMenuManager != nullptr)
                uiTearOffID = TearOffManager::GetMenuID(strText);
        }

        if (!bShowAll && !m_bPaletteMode && CZaraToolBar::IsCommandRarelyUsed(uiCmd)) {
            m_bAreAllCommandsShown = FALSE;
            // The row is not created, but its mnemonic still leads to the command: OnMnemonic
            // looks it up here when no visible row takes the key. If two left-out rows share a
            // letter, the later one replaces the earlier.
            const TCHAR chMnemonic = CZaraToolbarButton::GetMnemonicChar(strText);
            if (chMnemonic != 0)
                m_HiddenItemsAccel.SetAt(chMnemonic, uiCmd);
            continue;
        }

        CZaraToolbarButton* pItem = nullptr;
        if (m_bPaletteMode) {
            auto* pCell = new CZaraToolbarButton(uiCmd, zara::GetCmdImage(uiCmd, FALSE), strText);
            pCell->m_bWrap = i > 0 && (i + 1) % nRowLength == 0;
            pItem = pCell;
        } else {
            auto* pRow = new CZaraToolbarMenuButton(uiCmd, info.hSubMenu, -1, strText);
            pRow->m_bText = TRUE;
            pRow->m_bImage = FALSE;
            pRow->m_bUserButton = zara::GetCmdImage(uiCmd, TRUE) >= 0;
            pItem = pRow;
        }
        // A user-defined image takes precedence over the command's standard image. An index below
        // zero means there is none, and the row then shows its text alone.
        const int iImage = pItem->m_bUserButton ? zara::GetCmdImage(uiCmd, TRUE) : zara::GetCmdImage(uiCmd, FALSE);
        pItem->m_bImage = iImage >= 0;
        pItem->m_dwItemData = info.dwItemData;
        // A user tool runs whatever its handlers say.
        const BOOL bUserTool = g_pUserToolsManager != nullptr && g_pUserToolsManager->IsUserToolCmd(uiCmd);
        if ((uiState & (MF_DISABLED | MF_GRAYED)) && !bUserTool)
            pItem->m_nStyle |= TBBS_DISABLED;
        if (auto* pRow = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pItem))
            pRow->SetTearOffBarID(uiTearOffID);
        if (uiState & MF_CHECKED) {
            pItem->m_nStyle |= TBBS_CHECKED;
            if (auto* pRow = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pItem))
                pRow->m_bIsRadio = (info.fType & MFT_RADIOCHECK) != 0;
        }
        if (info.fType & MFT_MENUBREAK)
            pItem->m_nStyle |= CZaraToolbarMenuButton::kMenuBreakStyle;
        // Once inserted, the row belongs to the bar, and RemoveAllButtons disposes of it on the
        // next import. After a failed insertion nobody else holds it, so it is deleted here.
        if (InsertButton(pItem) < 0)
            delete pItem;
        else
            bPrevSeparator = FALSE;
    }
    // No default item comes back as -1, the id of every sub-menu row.
    const UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    // Zero is the bar's mark for no default item. CalcSize and ExportToMenu both test for it
    // before they measure a row in bold or set a default.
    m_uiDefaultMenuCmdId = uiDefault == static_cast<UINT>(-1) ? 0 : uiDefault;
    RebuildAccelerationKeys();
    return TRUE;
}

HMENU CZaraPopupMenuBar::ExportToMenu() const
{
    // Builds a new menu that the caller must destroy, or gets null when the system refuses one.
    // Rows that are not menu buttons, such as palette cells, are left out, and the checked and
    // disabled states are not written.
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return nullptr;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        if (IsSeparatorRow(pButton)) {
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        auto* pItem = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pButton);
        if (pItem == nullptr)
            continue;
        // A handle here means the row has a sub-menu; null makes it a plain command. After a
        // successful append the sub-menu belongs to hMenu and is destroyed with it, so it is
        // destroyed by hand only when the append fails.
        HMENU hSubMenu = pItem->CreateMenu();
        if (hSubMenu != nullptr) {
            UINT uiFlags = MF_POPUP;
            if (pItem->m_nStyle & CZaraToolbarMenuButton::kMenuBreakStyle)
                uiFlags |= MF_MENUBREAK;
            if (!::AppendMenuW(hMenu, uiFlags, reinterpret_cast<UINT_PTR>(hSubMenu), pItem->GetTaggedText()))
                ::DestroyMenu(hSubMenu);
        } else {
            ::AppendMenuW(hMenu, MF_STRING, pItem->m_nID, pItem->m_strText);
        }
    }
    if (m_uiDefaultMenuCmdId != 0)
        ::SetMenuDefaultItem(hMenu, m_uiDefaultMenuCmdId, FALSE);
    return hMenu;
}

// ---- sizes and layout

CSize CZaraPopupMenuBar::GetMenuImageSize() const
{
    if (m_bMenuSizesIgnored) {
        const CSize size = GetImageSize();
        return CSize(BarD(size.cx), BarD(size.cy));
    }
    return CZaraToolBar::GetMenuImageSize();
}

CSize CZaraPopupMenuBar::GetCurrentMenuImageSize() const
{
    if (m_pRelatedToolbar != nullptr && m_pRelatedToolbar->IsLocked())
        return m_pRelatedToolbar->GetLockedImageSize();
    return CZaraToolBar::GetMenuImageSize();
}

HFONT CZaraPopupMenuBar::GetBarFont(CDC* pDC)
{
    // A popup with a font of its own lays its rows out in it, as tall as
    // its text needs.
    CZaraPopupMenu* pPopup = GetParentPopup();
    CFont* pFont = pPopup != nullptr ? pPopup->GetMenuFont() : nullptr;
    if (pFont == nullptr || pFont->GetSafeHandle() == nullptr)
        return CZaraToolBar::GetBarFont(pDC);
    // The font that was selected before is returned, and the caller must select it back before the
    // device context goes. CalcSize and RecalcButtonLocations both do so.
    const HFONT hOld = static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), pFont->GetSafeHandle()));
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // This height is valid for one layout pass only; both layout methods set it back to -1 at
    // their end. Traced: a font 13 pixels high gives 15, one 16 pixels high gives 21.
    m_nTextHeight = tm.tmHeight + (tm.tmHeight < 15 ? 2 : 5);
    return hOld;
}

int CZaraPopupMenuBar::GetRowHeight() const
{
    // Outside a layout pass with the popup's own font m_nTextHeight is -1, so the base height is
    // used.
    return std::max(CZaraToolBar::GetRowHeight(), m_nTextHeight);
}

int CZaraPopupMenuBar::GetGutterWidth() const
{
    if (m_bNoImageColumn)
        return 0;
    // With a margin of 2 and images 16 wide the normal gutter is 16 + 4 + 2 = 22. Style 0 gives 8
    // + 32 + 4 = 44, exactly two columns, so a change to one formula has to be matched in the
    // other.
    const int nMargin = BarLook()->GetMenuImageMarginSize();
    const int nImage = GetMenuImageSize().cx;
    // Gutter style 0 doubles the image column.
    CZaraPopupMenu* pPopup = GetParentPopup();
    if (pPopup != nullptr && pPopup->GetGutterStyle() == 0)
        return 4 * nMargin + 2 * nImage + 4;
    return nImage + 2 * nMargin + 2;
}

CSize CZaraPopupMenuBar::CalcSize(BOOL bVertDock)
{
    if (m_bPaletteMode)
        return CZaraToolBar::CalcSize(bVertDock);
    if (m_Buttons.IsEmpty())
        return GetEmptyMenuSize();

    CClientDC dc(this);
    HFONT hOldFont = GetBarFont(&dc);
    const int nTextHeight = m_nTextHeight > 0 ? m_nTextHeight : g_globalData.m_nTextHeight;
    const CSize sizeImage = GetMenuImageSize();
    const CSize sizeDefault(sizeImage.cx + 2, std::max(nTextHeight, static_cast<int>(sizeImage.cy) + 2));

    // Collects the right edge of each column for RecalcButtonLocations. Traced with columns 100
    // and 80 wide: the break stores 101, the end gives 101 + 80 + 2 = 183 and stores that. The
    // second column is later laid out from 102 to 183, one pixel after the first.
    m_arColumns.RemoveAll();
    CSize size(0, 0);
    int nColumnWidth = 0;
    int nColumnHeight = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        // A break on the first row is ignored, since the column has no height yet and would come
        // out empty. Customise mode shows a single column and ignores every break.
        if ((pButton->m_nStyle & CZaraToolbarMenuButton::kMenuBreakStyle) && !m_bCustomizeMode &&
            nColumnHeight > 0) {
            size.cx += nColumnWidth + 1;
            m_arColumns.Add(size.cx);
            size.cy = std::max(size.cy, static_cast<LONG>(nColumnHeight));
            nColumnWidth = 0;
            nColumnHeight = 0;
        }
        CSize sizeRow;
        if (IsSeparatorRow(pButton)) {
            sizeRow = CSize(0, kSeparatorHeight);
        } else {
            CFont* pOldBold = nullptr;
            // The default row is measured in the bold font, so that its width is enough for bold
            // text. The previous font is put back straight after, because the rows that follow use
            // the normal one.
            if (m_uiDefaultMenuCmdId != 0 && pButton->m_nID == m_uiDefaultMenuCmdId)
                pOldBold = dc.SelectObject(&g_globalData.m_fontBold);
            sizeRow = pButton->OnCalculateSize(&dc, sizeDefault, TRUE);
            if (pOldBold != nullptr)
                dc.SelectObject(pOldBold);
            const int nTab = pButton->m_strText.Find(L'\t');
            if (nTab > 0)
                sizeRow.cx += 10;
            // Records whether the text fits without being cut. The 2 matches the border added to
            // the total below: with a maximum of 200 a row of 198 fits and one of 199 does not.
            pButton->m_bWholeText = m_iMaxWidth <= 0 || sizeRow.cx <= m_iMaxWidth - 2;
        }
        nColumnWidth = std::max(nColumnWidth, static_cast<int>(sizeRow.cx));
        nColumnHeight += sizeRow.cy;
    }
    size.cy = std::max(size.cy, static_cast<LONG>(nColumnHeight));
    size.cx += nColumnWidth;
    size += CSize(2, 2);
    // The minimum is applied after the maximum and therefore wins if the two conflict.
    if (m_iMaxWidth > 0)
        size.cx = std::min(size.cx, static_cast<LONG>(m_iMaxWidth));
    if (m_iMinWidth > 0)
        size.cx = std::max(size.cx, static_cast<LONG>(m_iMinWidth));
    // The last column ends at the width after both limits, so its rows reach the edge of the bar
    // even when the minimum made it wider than its content.
    m_arColumns.Add(size.cx);
    m_nTextHeight = -1;
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    return size;
}

void CZaraPopupMenuBar::RecalcButtonLocations()
{
    if (GetSafeHwnd() == nullptr || IsLayoutSuspended())
        return;
    if (m_bPaletteMode) {
        CZaraToolBar::RecalcButtonLocations();
        return;
    }
    // The indents are fetched once per bar, at its first layout, and kept for later ones.
    if (!m_bSeparatorIndentsSet) {
        CZaraToolbarMenuButton::GetSeparatorIndents(m_nSeparatorIndentLeft, m_nSeparatorIndentRight);
        m_bSeparatorIndentsSet = TRUE;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    CClientDC dc(this);
    HFONT hOldFont = GetBarFont(&dc);
    // A list scrolls by the rows of its popup.
    CZaraPopupMenu* pPopup = GetParentPopup();
    // m_iOffset counts rows, so the height used to turn it into pixels must be the one the popup
    // scrolls by. In list mode that is the popup's row height rather than the bar's.
    const int nRowHeight = m_bListMode && pPopup != nullptr ? pPopup->GetMenuRowHeight() : GetRowHeight();
    const CSize sizeDefault(GetMenuImageSize().cx + 2, nRowHeight);

    // Scrolling moves the start upwards. Traced: offset 3 with rows 20 high starts at 0 - 60 + 1 =
    // -59, which puts the fourth such row at 1, just inside the border.
    int y = rectClient.top - m_iOffset * nRowHeight + 1;
    int nColumn = 0;
    int nLeft = rectClient.left;
    auto ColumnRight = [&](int iColumn) -> int {
        // Falls back to the client edge when there is only one column to show or no edge was
        // stored for this index, as happens when the layout runs before CalcSize.
        if (m_bCustomizeMode || m_arColumns.GetSize() == 0 || iColumn >= m_arColumns.GetSize())
            return static_cast<int>(rectClient.right);
        return rectClient.left + m_arColumns[iColumn];
    };
    int nRight = ColumnRight(0);
    BOOL bColumnTop = TRUE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        // Must split at the same rows as CalcSize, or the stored column edges no longer belong to
        // these columns. bColumnTop is TRUE for the very first row only, which matches the
        // zero-height test there.
        if ((pButton->m_nStyle & CZaraToolbarMenuButton::kMenuBreakStyle) && !m_bCustomizeMode && !bColumnTop) {
            y = rectClient.top - m_iOffset * nRowHeight + 1;
            nLeft = nRight + 1;
            nRight = ColumnRight(++nColumn);
        }
        CRect rect;
        if (IsSeparatorRow(pButton)) {
            rect = CRect(nLeft + m_nSeparatorIndentLeft, y, nRight - m_nSeparatorIndentRight, y + kSeparatorHeight);
        } else {
            const CSize size = pButton->OnCalculateSize(&dc, sizeDefault, TRUE);
            rect = CRect(nLeft, y, nRight, y + size.cy);
        }
        // OnMove is called only for a real change, so buttons that keep something placed by their
        // rectangle are not disturbed by a repeated layout.
        if (rect != pButton->m_rect) {
            pButton->m_rect = rect;
            pButton->OnMove();
        }
        y += rect.Height();
        bColumnTop = FALSE;
    }
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    m_nTextHeight = -1;
    UpdateTooltips();
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    // A row has come to lie under the pointer without a press in this bar. The next release then
    // belongs to an earlier click and must not run that row; OnLButtonDown allows releases again.
    if (HitTest(ptCursor) >= 0)
        m_bAcceptButtonUp = FALSE;
}

void CZaraPopupMenuBar::AdjustLayout()
{
    RecalcButtonLocations();
    Invalidate();
    // In customise mode rows come and go: the popup takes its new size.
    // The popup's layout comes back here through its resize: once is enough.
    static bool s_bInPopupRelayout = false;
    CZaraPopupMenu* pPopup = GetParentPopup();
    if (m_bCustomizeMode && !s_bInPopupRelayout && pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr) {
        // Set around the call because the popup's resize leads back into AdjustLayout, which would
        // otherwise start another popup layout from within the first.
        s_bInPopupRelayout = true;
        pPopup->RecalcLayout();
        s_bInPopupRelayout = false;
    }
}

void CZaraPopupMenuBar::AdjustSize()
{
    AdjustLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraPopupMenuBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL /*bHorz*/)
{
    BarLook()->OnDrawSeparator(pDC, this, rect, FALSE);
}

void CZaraPopupMenuBar::GetButtonDrawRect(CZaraToolbarButton* pButton, CRect& rectOut, BOOL bWholeRow) const
{
    rectOut = pButton->m_rect;
    // For a palette cell that ends its row, the caller gets the strip 5 pixels high beneath it,
    // from the cell's left edge to the right edge of the bar, instead of the cell itself.
    if (m_bPaletteMode && pButton->m_bWrap && bWholeRow) {
        CRect rectClient;
        GetClientRect(rectClient);
        rectOut = CRect(pButton->m_rect.left, pButton->m_rect.bottom, rectClient.right, pButton->m_rect.bottom + 5);
    }
}

void CZaraPopupMenuBar::OnFillBackground(CDC* pDC)
{
    auto IsRareRow = [](CZaraToolbarButton* pButton) {
        return !IsSeparatorRow(pButton) && CZaraToolBar::IsCommandRarelyUsed(pButton->m_nID);
    };
    // Only a popup opened by a button: context menus show every row alike.
    CZaraPopupMenu* pPopup = GetParentPopup();
    if (m_bCustomizeMode || !CZaraMenuBar::m_bRecentlyUsedMenus || m_bPaletteMode || pPopup == nullptr ||
        pPopup->GetParentButton() == nullptr)
        return;
    CRect rectRun;
    // Neighbouring rarely used rows are collected into one rectangle and drawn as one block.
    // Traced: rare A, separator, rare B, common C gives one block from the top of A to the top of
    // C. With common C directly after the separator, the block ends at the top of the separator.
    BOOL bInRun = FALSE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        if (IsRareRow(pButton)) {
            if (!bInRun) {
                rectRun = pButton->m_rect;
                bInRun = TRUE;
            }
            rectRun.bottom = pButton->m_rect.bottom;
            continue;
        }
        // A separator with a rarely used row after it keeps the run going.
        if (bInRun && IsSeparatorRow(pButton) && pos != nullptr &&
            IsRareRow(static_cast<CZaraToolbarButton*>(m_Buttons.GetAt(pos))))
            continue;
        if (bInRun) {
            rectRun.bottom = pButton->m_rect.top;
            BarLook()->OnDrawMenuImageRectBorder(pDC, rectRun);
            bInRun = FALSE;
        }
    }
    // A run that reaches the last row has no following row to close it, so it is drawn after the
    // loop.
    if (bInRun)
        BarLook()->OnDrawMenuImageRectBorder(pDC, rectRun);
}

void CZaraPopupMenuBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    CZaraToolbarButton* pButton = GetButton(nIndex);
    if (pButton == nullptr)
        return;
    const UINT nOldStyle = pButton->m_nStyle;
    if (nOldStyle == nStyle)
        return;
    pButton->SetStyle(nStyle);
    // A button that stays pressed through the change is not repainted here, although its new style
    // has already been stored.
    if ((nOldStyle & TBBS_PRESSED) && (nStyle & TBBS_PRESSED))
        return;
    if (GetSafeHwnd() == nullptr)
        return;
    auto* pItem = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pButton);
    // A change of the check mark repaints only the image area, widened by two border widths on
    // each side. Other changes repaint the whole row, except one that touches nothing but the
    // TBBS_CHECKBOX bit, which repaints nothing.
    if (pItem != nullptr && ((nOldStyle ^ nStyle) & TBBS_CHECKED)) {
        CRect rectImage;
        pItem->GetImageRect(rectImage);
        rectImage.InflateRect(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));
        InvalidateRect(rectImage);
    } else if ((nOldStyle ^ nStyle) != TBBS_CHECKBOX) {
        InvalidateButton(nIndex);
    }
}

// ---- the prompt and the command target

CWnd* CZaraPopupMenuBar::GetCommandTarget() const
{
    // A tracked menu has no command target, so its rows keep the state ImportFromMenu read from
    // the menu. OnIdleUpdateCmdUI skips tracked menus for the same reason.
    if (m_bTrackMode)
        return nullptr;
    // A popup with a message window routes its commands there: its rows
    // are updated through the popup.
    CZaraPopupMenu* pPopup = GetParentPopup();
    if (pPopup != nullptr && pPopup->GetMessageWnd() != nullptr)
        return pPopup;
    return CZaraToolBar::GetCommandTarget();
}

void CZaraPopupMenuBar::ShowCommandMessageString(UINT uiCmdId)
{
    // The rows of a list are choices and not commands with prompt texts, so the owner is asked for
    // the idle message whatever the row's id.
    if (m_bListMode) {
        if (GetOwner() != nullptr)
            GetOwner()->SendMessage(WM_SETMESSAGESTRING, kIdlePrompt);
        return;
    }
    CZaraToolBar::ShowCommandMessageString(uiCmdId);
}

void CZaraPopupMenuBar::GetMessageString(UINT nID, CString& strMessageString) const
{
    if (CZaraToolBar* pOpener = FindOpeningToolbar()) {
        pOpener->GetMessageString(nID, strMessageString);
        return;
    }
    // The frame the menu was opened for, not the popup (itself a frame).
    if (nID == 0 || nID == static_cast<UINT>(-1))
        return;
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, zara::ToolbarTopLevelFrame(this));
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->GetMessageString(nID, strMessageString);
}

BOOL CZaraPopupMenuBar::LoadButtonText(CZaraToolbarButton* pButton)
{
    // The bar that opened the chain knows its items' texts first.
    CZaraToolBar* pOpener = FindOpeningToolbar();
    if (pOpener != nullptr && pOpener->LoadButtonText(pButton))
        return TRUE;
    return CZaraToolBar::LoadButtonText(pButton);
}

LRESULT CZaraPopupMenuBar::OnIdleUpdateCmdUI(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (m_bTrackMode || !IsWindowVisible())
        return 0;
    CWnd* pTarget = GetCommandTarget();
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pTarget);
    // The popup is itself a frame window, so this fallback finds a frame even when the command
    // target is none. The popup that GetCommandTarget returns for a message window passes the cast
    // above in the same way.
    if (pFrame == nullptr)
        pFrame = GetParentFrame();
    // A ribbon element's popup greys the items nothing handles.
    CZaraPopupMenu* pPopup = GetParentPopup();
    const BOOL bRibbon = pPopup != nullptr && pPopup->GetParentRibbonElement() != nullptr;
    if (pFrame != nullptr)
        OnUpdateCmdUI(pFrame, pFrame->m_bAutoMenuEnable || bRibbon);
    return 0;
}

BOOL CZaraPopupMenuBar::AllowHighlightDisabled() const
{
    return m_bAllowHighlightDisabled;
}

INT_PTR CZaraPopupMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (m_bPaletteMode)
        return CZaraToolBar::OnToolHitTest(point, pTI);
    const int iHit = const_cast<CZaraPopupMenuBar*>(this)->HitTest(point);
    CZaraToolbarButton* pButton = GetButton(iHit);
    if (pButton == nullptr)
        return -1;
    if (pTI != nullptr) {
        pTI->hwnd = GetSafeHwnd();
        pTI->uId = pButton->m_nID;
        pTI->rect = pButton->m_rect;
    }
    if (!pButton->OnToolHitTest(this, pTI))
        return pButton->m_nID;
    if (pTI != nullptr && pTI->lpszText != nullptr && pTI->lpszText != LPSTR_TEXTCALLBACKW) {
        CString strDescription;
        GetMessageString(pButton->m_nID, strDescription);
        // The button hands its text over as heap memory. It is copied before being freed, and the
        // pointer is cleared so that TooltipFactory::SetText does not start from freed memory. The
        // callback marker excluded above is not an allocation and must not reach free.
        const CString strTip(pTI->lpszText);
        free(pTI->lpszText);
        pTI->lpszText = nullptr;
        TooltipFactory::SetText(pTI, m_pToolTip, kTooltipType, strTip, strDescription);
    }
    return iHit;
}

// ---- accessibility

CString CZaraPopupMenuBar::GetAccessibleTitle() const
{
    // Every ampersand is removed and spaces become underscores, so an opener called "Save &As"
    // gives "Save_As". Without an opener text the name depends on the mode: "List" or "Popup".
    CString strTitle = GetOpenerText();
    if (strTitle.IsEmpty())
        strTitle = m_bListMode ? L"List" : L"Popup";
    strTitle.Remove(L'&');
    strTitle.Replace(L' ', L'_');
    return strTitle;
}

HRESULT CZaraPopupMenuBar::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return S_FALSE;
    return ::AccessibleObjectFromWindow(pParent->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(ppdispParent));
}

HRESULT CZaraPopupMenuBar::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        if (pszName == nullptr)
            return E_INVALIDARG;
        *pszName = GetAccessibleTitle().AllocSysString();
        return S_OK;
    }
    return CZaraToolBar::get_accName(varChild, pszName);
}

HRESULT CZaraPopupMenuBar::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF && pvarRole != nullptr) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = m_bListMode ? ROLE_SYSTEM_DROPLIST : ROLE_SYSTEM_TOOLBAR;
        return S_OK;
    }
    return CZaraToolBar::get_accRole(varChild, pvarRole);
}

HRESULT CZaraPopupMenuBar::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF && pvarState != nullptr) {
        pvarState->vt = VT_I4;
        pvarState->lVal = STATE_SYSTEM_DEFAULT;
        return S_OK;
    }
    return CZaraToolBar::get_accState(varChild, pvarState);
}

// ---- sub-menus after the delay

CZaraToolbarMenuButton* CZaraPopupMenuBar::GetOpenItem() const
{
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pItem = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, m_Buttons.GetNext(pos));
        if (pItem != nullptr && pItem->IsDroppedDown())
            return pItem;
    }
    return nullptr;
}

void CZaraPopupMenuBar::SetHot(int iHot)
{
    if (iHot == -1) {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        // The pointer still rests on the hot row, so the request to clear it is ignored and the
        // highlight is put back on that row. Without this the row would lose its highlight under a
        // pointer that never left.
        if (m_iHot >= 0 && HitTest(ptCursor) == m_iHot) {
            m_iHighlighted = m_iHot;
            return;
        }
    }
    CZaraToolbarMenuButton* pOpen = GetOpenItem();
    CZaraToolbarMenuButton* pNext = nullptr;
    if (iHot >= 0) {
        // An index without a button leaves the hot row, the open sub-menu and the timers as they
        // are.
        if (GetButton(iHot) == nullptr)
            return;
        pNext = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, GetButton(iHot));
    }
    if (pNext != pOpen) {
        if (pOpen != nullptr) {
            const MSG* pMsg = CWnd::GetCurrentMessage();
            // From the keyboard or in customise mode the open sub-menu closes at once. For the
            // mouse it is only marked and timed, so that the pointer may cross other rows on its
            // way into the sub-menu.
            if (m_bCustomizeMode || (pMsg != nullptr && pMsg->message == WM_KEYDOWN)) {
                KillTimer(kTimerCloseSubMenu);
                m_pDelayedClosePopupMenuButton = nullptr;
                pOpen->OnCancelMode();
                ReactivatePopup();
            } else {
                m_pDelayedClosePopupMenuButton = pOpen;
                pOpen->m_bToBeClosed = TRUE;
                // One millisecond shorter than the delay, so the old sub-menu comes due just
                // before a new one opened with the single delay: with a delay of 400, 399 against
                // 400. A delay of 0 is kept from going negative.
                SetTimer(kTimerCloseSubMenu, std::max(GetMenuShowDelay() - 1, 0), nullptr);
                InvalidateRect(pOpen->m_rect);
                UpdateWindow();
            }
        }
        // The show-all row asks for its own delayed click, as a sub-menu does.
        if (pNext != nullptr && (pNext->m_nID == CZaraToolbarMenuButton::kSubMenuId || pNext->m_bDrawDownArrow ||
                                 pNext->IsKindOf(RUNTIME_CLASS(CZaraShowAllButton))))
            pNext->OnClick(this, TRUE);
        KeepParentItemOpen();
    }
    // The pointer is back on the row whose sub-menu was about to close. The mark and the timer are
    // taken back, and the sub-menu stays open.
    if (pNext != nullptr && pNext == m_pDelayedClosePopupMenuButton) {
        pNext->m_bToBeClosed = FALSE;
        m_pDelayedClosePopupMenuButton = nullptr;
        KillTimer(kTimerCloseSubMenu);
    }
    m_iHot = iHot;
    if (m_bListMode)
        NotifyPopupHot(iHot);
}

void CZaraPopupMenuBar::SetDelayedSubMenu(CZaraToolbarMenuButton* pButton, int iDelay)
{
    // One opening can be pending at a time: a new request replaces the old one, and null just
    // cancels it.
    KillTimer(kTimerOpenSubMenu);
    m_pDelayedSubMenuButton = pButton;
    if (pButton == nullptr)
        return;
    // The requested item is still open and only waiting to be closed, so calling off the close is
    // enough and no second opening is scheduled.
    if (pButton == m_pDelayedClosePopupMenuButton) {
        RestoreDelayedSubMenu();
        m_pDelayedSubMenuButton = nullptr;
        return;
    }
    // iDelay is a multiple of the menu delay, not a time: with a delay of 400, 1 waits 400 ms, 2
    // waits 800 ms and 0 opens as soon as the timer message is handled.
    SetTimer(kTimerOpenSubMenu, iDelay > 0 ? iDelay * GetMenuShowDelay() : 0, nullptr);
}

void CZaraPopupMenuBar::CloseDelayedSubMenu()
{
    if (m_pDelayedClosePopupMenuButton == nullptr)
        return;
    KillTimer(kTimerCloseSubMenu);
    // The member is cleared before the item is closed, so a call that comes back into this bar
    // during the close finds nothing pending.
    CZaraToolbarMenuButton* pItem = m_pDelayedClosePopupMenuButton;
    m_pDelayedClosePopupMenuButton = nullptr;
    pItem->OnCancelMode();
}

void CZaraPopupMenuBar::RestoreDelayedSubMenu()
{
    if (m_pDelayedClosePopupMenuButton == nullptr)
        return;
    KillTimer(kTimerCloseSubMenu);
    m_pDelayedClosePopupMenuButton->m_bToBeClosed = FALSE;
    InvalidateRect(m_pDelayedClosePopupMenuButton->m_rect);
    m_pDelayedClosePopupMenuButton = nullptr;
}

BOOL CZaraPopupMenuBar::IsInOpenSubMenu(CZaraToolbarMenuButton* pItem, CPoint ptScreen)
{
    CZaraPopupMenu* pSub = pItem->GetPopupMenu();
    if (pSub == nullptr || pSub->GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rectSub;
    pSub->GetWindowRect(rectSub);
    return rectSub.PtInRect(ptScreen);
}

void CZaraPopupMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    CPoint ptScreen;
    // The position is read through the popup's replaceable cursor function. Screen coordinates are
    // kept for the test against the sub-menu's window, client coordinates for the tests against
    // the rows.
    CZaraPopupMenu::s_pfnGetCursorPos(&ptScreen);
    CPoint ptCursor = ptScreen;
    ScreenToClient(&ptCursor);
    switch (nIDEvent) {
    case kTimerOpenSubMenu: {
        // A window timer repeats until it is killed, so each of these cases kills its own first
        // and thereby runs once per request.
        KillTimer(kTimerOpenSubMenu);
        if (m_pToolTip != nullptr && ::IsWindow(m_pToolTip->GetSafeHwnd()))
            m_pToolTip->Pop();
        if (m_pDelayedClosePopupMenuButton != nullptr && m_pDelayedClosePopupMenuButton->m_rect.PtInRect(ptCursor))
            return;
        // The old sub-menu closes before the new one opens, even if its own timer has not fired
        // yet, so two sub-menus of this bar are not open side by side.
        CloseDelayedSubMenu();
        CZaraToolbarMenuButton* pItem = m_pDelayedSubMenuButton;
        m_pDelayedSubMenuButton = nullptr;
        // The highlight may have moved on while the timer ran. The item opens only if it is still
        // the highlighted row; otherwise the request is dropped.
        if (pItem != nullptr && GetButton(m_iHighlighted) == pItem) {
            // Resting on the show-all row expands the menu; it opens nothing.
            if (pItem->IsKindOf(RUNTIME_CLASS(CZaraShowAllButton)))
                pItem->OnClick(this, FALSE);
            else
                pItem->OpenPopupMenu(this);
        }
        return;
    }
    case kTimerCloseSubMenu:
        KillTimer(kTimerCloseSubMenu);
        // The pointer went on into the sub-menu itself (its first move
        // there is not noticed): the sub-menu stays.
        if (m_pDelayedClosePopupMenuButton != nullptr && IsInOpenSubMenu(m_pDelayedClosePopupMenuButton, ptScreen)) {
            RestoreDelayedSubMenu();
            return;
        }
        // Closes only when the pointer has also left the parent row. ReactivatePopup follows the
        // close, as it does when SetHot closes a sub-menu for a key.
        if (m_pDelayedClosePopupMenuButton != nullptr && !m_pDelayedClosePopupMenuButton->m_rect.PtInRect(ptCursor)) {
            CZaraToolbarMenuButton* pItem = m_pDelayedClosePopupMenuButton;
            m_pDelayedClosePopupMenuButton = nullptr;
            pItem->OnCancelMode();
            ReactivatePopup();
        }
        return;
    case kTimerAccessibleFocus: {
        KillTimer(kTimerAccessibleFocus);
        CRect rectClient;
        GetClientRect(rectClient);
        if (rectClient.PtInRect(ptCursor) && HitTest(ptCursor) == m_iAccHotItem && m_iAccHotItem >= 0)
            AnnounceFocus(m_iAccHotItem);
        return;
    }
    default:
        CZaraToolBar::OnTimer(nIDEvent);
    }
}

// ---- the mouse

void CZaraPopupMenuBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // Windows sends a mouse move when a window appears under a still pointer. The first message is
    // dropped for that reason, and further ones are ignored while the position equals the one
    // stored in OnCreate. Otherwise a menu opened by key would highlight whatever row happens to
    // lie under the pointer.
    if (m_bFirstMove) {
        m_bFirstMove = FALSE;
        return;
    }
    if (m_ptCursor != CPoint(-1, -1)) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (ptScreen == m_ptCursor)
            return;
        m_ptCursor = CPoint(-1, -1);
    }
    CRect rectClient;
    GetClientRect(rectClient);
    // Moves outside the client area go to the bar at that point, so that the pointer can pass
    // between the menus of an open chain. Customise mode keeps them for its own dragging.
    if (!m_bCustomizeMode && !rectClient.PtInRect(point)) {
        ForwardToBarAtPoint(WM_MOUSEMOVE, nFlags, point);
        return;
    }
    CZaraToolBar::OnMouseMove(nFlags, point);
}

void CZaraPopupMenuBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bFirstClick = FALSE;
    m_bAcceptButtonUp = TRUE;
    CRect rectClient;
    GetClientRect(rectClient);
    // If no bar at the point takes the press, it still goes to the base handler.
    if (!m_bCustomizeMode && !rectClient.PtInRect(point) && ForwardToBarAtPoint(WM_LBUTTONDOWN, nFlags, point))
        return;
    CZaraToolBar::OnLButtonDown(nFlags, point);
}

void CZaraPopupMenuBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // A release outside counts as a click away from the menu only after a first press or release
    // in this bar. It is offered to the bar at the point, and then the whole chain closes.
    if (!rectClient.PtInRect(point) && !m_bFirstClick && !m_bCustomizeMode) {
        // A command run by the bar under the point may have closed the
        // chain and deleted this bar with its popup.
        CZaraAliveCheck alive(this);
        ForwardToBarAtPoint(WM_LBUTTONUP, nFlags, point);
        if (alive.IsGone())
            return;
        CloseChain();
        return;
    }
    // The press may have happened elsewhere, as when the button is held down from the opener into
    // the menu. The highlighted row is entered as the captured one, so the base handler sees it as
    // the row that was pressed.
    if (!m_bCustomizeMode)
        m_iButtonCapture = m_iHighlighted;
    m_bFirstClick = FALSE;
    if (m_bAcceptButtonUp)
        CZaraToolBar::OnLButtonUp(nFlags, point);
}

void CZaraPopupMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    auto* pItem = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, GetButton(HitTest(point)));
    // A double click on a sub-menu row is kept from the toolbar's handler and goes straight to the
    // window default.
    if (pItem != nullptr && (pItem->m_nID == CZaraToolbarMenuButton::kSubMenuId || pItem->IsDroppedDown())) {
        CWnd::OnLButtonDblClk(nFlags, point);
        return;
    }
    CZaraToolBar::OnLButtonDblClk(nFlags, point);
}

// ---- the keys

int CZaraPopupMenuBar::FindNextRow(int iFrom, BOOL bDown) const
{
    const int nCount = GetCount();
    if (nCount == 0)
        return -1;
    // Disabled rows are usable, since the keys may rest on them. Separators, labels and rows
    // without an area are passed over.
    const auto Usable = [this](int i) -> bool {
        CZaraToolbarButton* pButton = GetButton(i);
        return pButton != nullptr && !IsSeparatorRow(pButton) && !pButton->m_rect.IsRectEmpty() &&
               pButton->m_nID != CZaraToolbarMenuButton::kLabelId;
    };
    int i = iFrom;
    // The extra step pays for the wrap, which uses one turn without testing a row. Traced with 3
    // rows going down from row 2: wrap, 0, 1, 2. The search thus comes back to its start when that
    // is the sole usable row. List mode does not wrap and gives -1 at either end.
    for (int nStep = 0; nStep < nCount + 1; ++nStep) {
        i += bDown ? 1 : -1;
        if (i < 0 || i >= nCount) {
            if (m_bListMode)
                return -1;
            i = bDown ? -1 : nCount;
            continue;
        }
        if (Usable(i))
            return i;
    }
    return -1;
}

BOOL CZaraPopupMenuBar::OnKey(UINT nChar)
{
    int iNew = -1;
    BOOL bMoved = FALSE;
    UINT nKey = nChar;
    if (nKey == VK_TAB)
        nKey = zara::IsToolbarKeyDown(VK_SHIFT) ? VK_UP : VK_DOWN;

    switch (nKey) {
    case VK_RETURN: {
        auto* pItem = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, GetButton(m_iHighlighted));
        if (pItem == nullptr)
            return TRUE;
        // A row with a separate button part runs its command on Enter. Other rows try their
        // sub-menu first and run the command only if none opens.
        if (!pItem->HasButton() && pItem->OpenPopupMenu(this))
            return TRUE;
        if (GetOwner() != nullptr)
            GetOwner()->SendMessage(WM_SETMESSAGESTRING, kIdlePrompt);
        // Running the command may close the chain and delete this bar, so the method returns
        // without touching a member.
        OnSendButtonCommand(pItem);
        return TRUE;
    }
    case VK_PRIOR:
    case VK_NEXT: {
        if (!m_bListMode || m_nListPageSize < 1)
            return TRUE;
        const int iOld = m_iHighlighted;
        // A page is made of single steps, which stop at the ends of the list by themselves. The
        // flag silences the focus announcement of each step, and only the final row is announced.
        // From row 2 with a page of 5, usable rows given, row 7 is announced once.
        m_bInPageMove = TRUE;
        for (int i = 0; i < m_nListPageSize; ++i)
            OnKey(nKey == VK_PRIOR ? VK_UP : VK_DOWN);
        m_bInPageMove = FALSE;
        if (m_iHighlighted != iOld)
            AnnounceFocus(m_iHighlighted);
        return TRUE;
    }
    case VK_UP:
    case VK_END:
        // The search begins one place beyond the starting index: End starts from the row count and
        // looks upwards, Home from -1 and looks downwards, so the outermost rows are included.
        iNew = FindNextRow(nKey == VK_END ? GetCount() : m_iHighlighted, FALSE);
        if (nKey == VK_UP && m_bListMode && iNew < 0)
            return TRUE;
        bMoved = iNew >= 0;
        break;
    case VK_DOWN:
    case VK_HOME:
        iNew = FindNextRow(nKey == VK_HOME ? -1 : m_iHighlighted, TRUE);
        if (nKey == VK_DOWN && m_bListMode && iNew < 0)
            return TRUE;
        bMoved = iNew >= 0;
        break;
    default:
        // With Ctrl down the key may belong to a shortcut, so it is reported as unused instead of
        // being taken as a mnemonic.
        if (m_bCustomizeMode || zara::ToolbarAsyncKeyState(VK_CONTROL) < 0)
            return FALSE;
        return OnMnemonic(nChar);
    }
    if (!bMoved)
        return TRUE;

    if (!m_bInPageMove)
        AnnounceFocus(iNew);
    if (m_bCustomizeMode)
        m_iSelected = iNew;
    const int iOld = m_iHighlighted;
    m_iHighlighted = iNew;
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraToolbarButton* pNew = GetButton(iNew);
    // Repaints at once only when the new row is fully in view. A row outside the client area
    // appears when the popup scrolls to it.
    if (pNew->m_rect.top >= rectClient.top && pNew->m_rect.bottom <= rectClient.bottom) {
        InvalidateButton(iOld);
        InvalidateButton(iNew);
        UpdateWindow();
    }
    if (pNew->m_nID != 0 && pNew->m_nID != CZaraToolbarMenuButton::kSubMenuId)
        ShowCommandMessageString(pNew->m_nID);
    return TRUE;
}

BOOL CZaraPopupMenuBar::OnMnemonic(UINT nChar)
{
    UINT nUpper = 0;
    if (!MnemonicKey(nChar, nUpper))
        return FALSE;
    if (CZaraToolbarButton* pButton = FindMnemonicButton(nUpper)) {
        auto* pItem = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pButton);
        if (pItem == nullptr)
            return FALSE;
        if (!pItem->m_listCommands.IsEmpty() || pItem->m_nID == CZaraToolbarMenuButton::kSubMenuId) {
            // The Home key sent to the new popup highlights its first usable row, so the user can
            // go on with the keyboard.
            if (pItem->OpenPopupMenu(this) && pItem->GetPopupMenuHwnd() != nullptr)
                ::SendMessageW(pItem->GetPopupMenuHwnd(), WM_KEYDOWN, VK_HOME, 0);
            return TRUE;
        }
        if (pItem->m_nStyle & TBBS_DISABLED) {
            // Command 0 runs nothing and only closes the chain, so the mnemonic of a disabled row
            // dismisses the menu.
            InvokeMenuCommand(0, pItem);
            return TRUE;
        }
        OnSendButtonCommand(pItem);
        return TRUE;
    }
    UINT uiHiddenCmd = 0;
    // Reached when no visible row has the letter. The left-out command runs without a row, hence
    // the null item.
    if (CZaraMenuBar::m_bRecentlyUsedMenus && !m_bAreAllCommandsShown && m_HiddenItemsAccel.Lookup(nUpper, uiHiddenCmd)) {
        InvokeMenuCommand(uiHiddenCmd, nullptr);
        return TRUE;
    }
    return FALSE;
}

// ---- commands

BOOL CZaraPopupMenuBar::OnSendButtonCommand(CZaraToolbarButton* pButton)
{
    if (pButton == nullptr)
        return FALSE;
    // A label counts as handled, so a click on it neither runs anything nor closes the menu.
    if (pButton->m_nID == CZaraToolbarMenuButton::kLabelId)
        return TRUE;
    auto* pItem = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pButton);
    if ((pButton->m_nStyle & TBBS_DISABLED) && pItem != nullptr &&
        zara::IsKindOfClassName(pItem, "CZaraCustomizeMenuButton")) {
        pItem->OnClickMenuItem();
        return TRUE;
    }
    if ((pButton->m_nStyle & TBBS_DISABLED) || pButton->m_nID == CZaraToolbarMenuButton::kSubMenuId)
        return FALSE;
    if (pItem != nullptr) {
        if (pItem->HasButton()) {
            CPoint ptCursor;
            ::GetCursorPos(&ptCursor);
            ScreenToClient(&ptCursor);
            // A click on the button part belongs to the sub-menu and must not run the row's
            // command. A click elsewhere on the row while the sub-menu is up posts a close to it,
            // which is handled after this call has returned.
            if (pItem->m_rectButton.PtInRect(ptCursor))
                return TRUE;
            if (pItem->GetPopupMenuHwnd() != nullptr) {
                ::PostMessageW(pItem->GetPopupMenuHwnd(), WM_CLOSE, 0, 0);
                return FALSE;
            }
        }
        if (pItem->IsDroppedDown())
            return FALSE;
        // The row may deal with the click itself; TRUE ends the matter here, without a command
        // being posted or the chain being closed by this method.
        if (pItem->OnClickMenuItem())
            return TRUE;
        if (pItem->IsKindOf(RUNTIME_CLASS(CZaraShowAllButton))) {
            pItem->OnClick(this, FALSE);
            return TRUE;
        }
    }
    InvokeMenuCommand(pButton->m_nID, pItem);
    return TRUE;
}

void CZaraPopupMenuBar::InvokeMenuCommand(UINT uiCmdId, const CZaraToolbarMenuButton* pMenuItem)
{
    // The status text of a popup with a message window is that window's.
    CZaraPopupMenu* pPromptPopup = GetParentPopup();
    CWnd* pPromptTarget = pPromptPopup != nullptr && pPromptPopup->GetMessageWnd() != nullptr
                              ? pPromptPopup->GetMessageWnd()
                              : GetOwner();
    if (pPromptTarget != nullptr)
        pPromptTarget->SendMessage(WM_SETMESSAGESTRING, kIdlePrompt);
    if (CZaraToolBar* pOpener = FindOpeningToolbar())
        pOpener->CancelHighlight();

    // Zero skips the command entirely, but the prompt is still reset and the chain still closes
    // below.
    if (uiCmdId != 0) {
        SetFlagInChain(TRUE);
        zara::StartMenuSound(1);
        if (m_bListMode) {
            // The list's owner hears of the choice and may close the list,
            // and this bar with it.
            CZaraAliveCheck alive(this);
            NotifyPopupChoice(uiCmdId);
            if (alive.IsGone())
                return;
        } else if (m_bTrackMode) {
            // The tracking caller reads the command once the chain is closed.
            if (g_pContextMenuManager != nullptr)
                g_pContextMenuManager->SetChosenCommand(uiCmdId);
        } else if (!InvokeByCustomizeButton(pMenuItem)) {
            // This count feeds the decision which rows are rarely used. Choices from lists and
            // tracked menus, and commands the customise button handles, do not come through here.
            CZaraToolBar::AddCommandUsage(uiCmdId);
            // A popup's message window takes every command; otherwise a
            // user tool's command runs the tool.
            CZaraPopupMenu* pPopup = GetParentPopup();
            const BOOL bToMessageWnd = pPopup != nullptr && pPopup->GetMessageWnd() != nullptr;
            const BOOL bToolRan =
                !bToMessageWnd && g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(uiCmdId);
            // Posted and not sent, so the command is handled after this method has closed the
            // chain, with no menu left open over a dialog it may show.
            if (!bToolRan && !PostToMessageWnd(uiCmdId) && GetOwner() != nullptr)
                GetOwner()->PostMessage(IsBarSysCommand(uiCmdId) ? WM_SYSCOMMAND : WM_COMMAND, uiCmdId);
            TellRibbonElement(uiCmdId);
        }
    }
    m_nLastCommandIndex = pMenuItem != nullptr ? ButtonToIndex(pMenuItem) : -1;
    if (m_bPaletteMode && uiCmdId != 0)
        ShowChoiceOnParentButton(uiCmdId);
    // The mark is taken off the bars before CloseChain, because the popups that hold them may be
    // gone after it.
    SetFlagInChain(FALSE);
    CloseChain();
}

void CZaraPopupMenuBar::TellRibbonElement(UINT uiCmdId)
{
    CZaraPopupMenu* pPopup = GetParentPopup();
    CZaraBaseRibbonElement* pElement = pPopup != nullptr ? pPopup->GetParentRibbonElement() : nullptr;
    const auto pfnClose = zara::ToolbarRibbon().pfnClosePopupMenu;
    if (pElement == nullptr || pfnClose == nullptr)
        return;
    // The link is cut before the callback, so the popup no longer refers to the element whatever
    // the callback does to it. The local pointer still reaches the element for the call.
    pPopup->SetParentRibbonElement(nullptr);
    pfnClose(pElement, uiCmdId);
}

void CZaraPopupMenuBar::ShowChoiceOnParentButton(UINT uiCmdId)
{
    // A palette button shows the last colour or tool chosen from it.
    CZaraPopupMenu* pPopup = GetParentPopup();
    CZaraToolbarMenuButton* pParent = pPopup != nullptr ? pPopup->GetParentButton() : nullptr;
    CWnd* pParentBar = pParent != nullptr ? pParent->GetParentWnd() : nullptr;
    if (pParentBar == nullptr || pParentBar->GetSafeHwnd() == nullptr)
        return;
    // The opening button takes on the id of the chosen command as well as its image, so the button
    // itself stands for that command from then on.
    pParent->m_nID = uiCmdId;
    pParent->SetImage(zara::GetCmdImage(uiCmdId));
    pParentBar->RedrawWindow(pParent->m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CZaraPopupMenuBar::InvokeByCustomizeButton(const CZaraToolbarMenuButton* pMenuItem)
{
    CZaraPopupMenu* pPopup = GetParentPopup();
    auto* pChevron = pPopup != nullptr ? DYNAMIC_DOWNCAST(CCustomizeButton, pPopup->GetParentButton()) : nullptr;
    // FALSE for a popup opened by any other button; InvokeMenuCommand then counts and posts the
    // command itself.
    return pChevron != nullptr && pChevron->InvokeCommand(this, pMenuItem);
}

void CZaraPopupMenuBar::SetFlagInChain(BOOL bInCommand)
{
    // Goes from this bar outwards through its parents. Sub-menus opened from this bar are not
    // reached.
    for (CZaraPopupMenuBar* pBar = this; pBar != nullptr; pBar = pBar->GetParentMenuBar())
        pBar->m_bInCommand = bInCommand;
}

CWnd* CZaraPopupMenuBar::GetOwnerTarget() const
{
    // A message window set on the popup comes first, then the top-level frame, then the main
    // window. The result can still be null without a main window, so ImportFromMenu tests it
    // before sending.
    CZaraPopupMenu* pPopup = GetParentPopup();
    if (pPopup != nullptr && pPopup->GetMessageWnd() != nullptr)
        return pPopup->GetMessageWnd();
    CWnd* pFrame = zara::ToolbarTopLevelFrame(this);
    return pFrame != nullptr ? pFrame : AfxGetMainWnd();
}
