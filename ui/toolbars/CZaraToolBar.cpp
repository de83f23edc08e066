// The toolbar object: creation, loading of a toolbar resource and its
// bitmaps, the button list and the size rules. Layout and painting are in
// CZaraToolBarLayout.cpp and CZaraToolBarPaint.cpp, the window's own
// messages in CZaraToolBarWindow.cpp.

#include "CZaraToolBar.h"

#include "CCustomizeButton.h"
#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalDataHooks.h"
#include "CZaraGlobalUtils.h"
#include "CZaraContextMenuManager.h"
#include "CZaraCustomizeMenuButton.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraVisualManager.h"
#include "ZaraDockingToolbarTable.h"
#include "CZaraTabbedToolbar.h"
#include "ZaraToolbarLookRegistration.h"
#include "ZaraToolbarMessages.h"

#include <commctrl.h>

#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CZaraToolBar, CZaraBaseToolBar, VERSIONABLE_SCHEMA | 1)

namespace {

// RT_TOOLBAR: version, image width, image height, item count, then ids.
const size_t kToolbarHeaderSize = 4 * sizeof(WORD);

// Adding 0.5 before the cast rounds to the nearest pixel: 16 by 15 at a ratio of 1.5 gives 24 by
// 23.
CSize ScaledByRatio(const CSize& size)
{
    const double dblRatio = CZaraToolBar::m_dblLargeImageRatio;
    return CSize(static_cast<int>(size.cx * dblRatio + 0.5), static_cast<int>(size.cy * dblRatio + 0.5));
}

void OnFontsChanged()
{
    CObList& bars = CZaraToolBar::GetAllToolbars();
    // The position moves on before the bar is called, so a bar that leaves the list in its own
    // handler does not break the walk.
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CZaraToolBar*>(bars.GetNext(pos));
        // Only a bar still bound to its window: a handle alone may have been
        // given to another window since.
        if (pBar->GetSafeHwnd() != nullptr && CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) == pBar)
            pBar->OnGlobalFontsChanged();
    }
}

// ---- what the looks and the docking library read of toolbars

void LookOnChangeVisualManager(CWnd* pWnd)
{
    if (CZaraToolBar* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, pWnd))
        pBar->OnChangeVisualManager();
}

CObject* LookButtonObject(CZaraToolbarButton* pButton)
{
    return pButton;
}

UINT LookButtonStyle(CZaraToolbarButton* pButton)
{
    return pButton->m_nStyle;
}

BOOL LookIsButtonEditable(CZaraToolbarButton* pButton)
{
    return pButton->IsEditable();
}

BOOL LookIsUnfilledInCustomizeMode(CZaraToolbarButton* pButton)
{
    // Dragging with Alt held also sets customise mode, but does not count here, and neither do
    // locked buttons.
    return CZaraToolBar::m_bCustomizeMode && !CZaraToolBar::m_bAltCustomizing && !pButton->m_bLocked;
}

BOOL LookGetToolbarShape(CZaraBaseControlBar* pBar, zara::LookToolbarShape& shape)
{
    const CZaraToolBar* pToolBar = DYNAMIC_DOWNCAST(CZaraToolBar, pBar);
    // For a bar of another kind the shape is left as the caller passed it.
    if (pToolBar == nullptr)
        return FALSE;
    shape.pDockBar = pToolBar->GetParentDockBar();
    shape.bDocked = pToolBar->IsDocked() && shape.pDockBar != nullptr;
    shape.rectBorders = pToolBar->GetBorders();
    shape.sizeImage = pToolBar->GetImageSize();
    // Large icons measure rows and columns, else one button does.
    const CSize sizeButton = pToolBar->GetButtonSize();
    shape.nRowHeight = CZaraToolBar::m_bLargeIcons ? pToolBar->GetRowHeight() : sizeButton.cy;
    shape.nColumnWidth = CZaraToolBar::m_bLargeIcons ? pToolBar->GetColumnWidth() : sizeButton.cx;
    shape.sizeButton = sizeButton;
    shape.bLargeIcons = CZaraToolBar::m_bLargeIcons;
    return TRUE;
}

BOOL IsCustomizeMode()
{
    return CZaraToolBar::m_bCustomizeMode;
}

BOOL IsTabbedToolbar(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CZaraTabbedToolbar));
}

BOOL OffersToolbarButton(COleDataObject* pDataObject)
{
    return pDataObject != nullptr && pDataObject->IsDataAvailable(CZaraToolbarButton::GetClipboardFormat());
}

BOOL HoldsToolbarButton(COleDataObject* pDataObject)
{
    // Builds a real button from the data and drops it again, so it also catches data that offers
    // the format but holds no usable button. OffersToolbarButton asks for the format alone.
    std::unique_ptr<CZaraToolbarButton> pButton(CZaraToolbarButton::CreateFromOleData(pDataObject));
    return pButton != nullptr;
}

BOOL HasQuickCustomizeButton(CWnd* pBar)
{
    auto* pToolBar = DYNAMIC_DOWNCAST(CZaraToolBar, pBar);
    return pToolBar != nullptr && pToolBar->GetSafeHwnd() != nullptr && pToolBar->GetCustomizeButton() != nullptr &&
           pToolBar->IsQuickCustomize();
}

BOOL IsMenuBarWithCustomizeButton(CWnd* pBar)
{
    auto* pMenuBar = DYNAMIC_DOWNCAST(CZaraMenuBar, pBar);
    return pMenuBar != nullptr && pMenuBar->GetCustomizeButton() != nullptr;
}

BOOL ShowToolbarOptionsMenu(CWnd* pMiniFrame, CWnd* pBar, CPoint point)
{
    return CCustomizeButton::ShowFloatingOptionsMenu(pMiniFrame, DYNAMIC_DOWNCAST(CZaraToolBar, pBar), point);
}

// The dock manager's menu of bars, as a popup of the library; the menu
// handle stays the caller's, so the popup takes a copy of its rows.
BOOL ShowBarsMenu(CWnd* pOwner, CPoint point, HMENU hMenu)
{
    if (pOwner->GetSafeHwnd() == nullptr || hMenu == nullptr)
        return FALSE;
    auto* pPopup = new CZaraPopupMenu;
    pPopup->m_bAutoDestroy = FALSE;
    // A popup that failed to open has deleted itself.
    if (!pPopup->Create(pOwner, point.x, point.y, hMenu, FALSE, TRUE))
        return FALSE;
    return TRUE;
}

BOOL TrackContextMenu(CWnd* pOwner, HMENU hMenu, int x, int y, UINT& uiCmd)
{
    if (g_pContextMenuManager == nullptr)
        return FALSE;
    // TRUE says only that a manager took the menu; what was chosen is in uiCmd. Without a manager
    // uiCmd is left alone.
    uiCmd = g_pContextMenuManager->TrackPopupMenu(hMenu, x, y, pOwner);
    return TRUE;
}

const zara::DockingToolbarTable& DockingTable()
{
    // Static, because the docking library is given its address and reads it later. Each call
    // writes the same pointers again.
    static zara::DockingToolbarTable table;
    table.pfnIsCustomizeMode = IsCustomizeMode;
    table.pfnPopupParentButton = zara::PopupParentButton;
    table.pfnShowBarsMenu = ShowBarsMenu;
    table.pfnHasQuickCustomizeButton = HasQuickCustomizeButton;
    table.pfnIsMenuBarWithCustomizeButton = IsMenuBarWithCustomizeButton;
    table.pfnShowToolbarOptionsMenu = ShowToolbarOptionsMenu;
    table.pfnTrackContextMenu = TrackContextMenu;
    table.pfnIsTabbedToolbar = IsTabbedToolbar;
    table.pfnOffersToolbarButton = OffersToolbarButton;
    table.pfnHoldsToolbarButton = HoldsToolbarButton;
    // A lambda without captures turns into a plain function pointer, which lets a call without
    // arguments fit the table.
    table.pfnUpdatePopupShadows = [] { CZaraPopupMenu::UpdateShadowsOfChain(); };
    return table;
}

// The constructor of the one static object does the registering, so no start-up call is needed.
// Both tables are statics inside functions and are built on first use, which makes them
// independent of the order in which global objects are constructed.
struct Registrations {
    Registrations()
    {
        zara::AddFontsChangedHook(OnFontsChanged);
        zara::SetLookToolbarsTable(&zara::ToolbarLookTable());
        zara::SetDockingToolbarTable(&DockingTable());
    }
} s_registrations;

}  // namespace

zara::LookToolbarsTable& zara::ToolbarLookTable()
{
    // Filled once, on the first call. The result is a reference that can be written to, so entries
    // set later by others stay, unlike in DockingTable, which assigns its entries again each time.
    static zara::LookToolbarsTable s_table = [] {
        zara::LookToolbarsTable table;
        table.pfnOnChangeVisualManager = LookOnChangeVisualManager;
        table.pfnButtonObject = LookButtonObject;
        table.pfnButtonStyle = LookButtonStyle;
        table.pfnIsButtonEditable = LookIsButtonEditable;
        table.pfnIsCustomizeMode = IsCustomizeMode;
        table.pfnIsUnfilledInCustomizeMode = LookIsUnfilledInCustomizeMode;
        table.pfnGetToolbarShape = LookGetToolbarShape;
        table.pfnMenuImageSize = [] { return CZaraToolBar::GetMenuImageSize(); };
        table.pfnIsLargeIcons = [] { return CZaraToolBar::m_bLargeIcons; };
        return table;
    }();
    return s_table;
}

CZaraToolBar::CZaraToolBar() : m_Impl(this)
{
    m_bLocked = FALSE;
    m_bAllowLargeIcons = TRUE;
    m_bPermanent = FALSE;
    m_bTextLabels = FALSE;
    m_bDrawTextLabels = FALSE;
    m_nMaxBtnHeight = 0;
    // Starting values for the bar's own locked sizes; SetLockedSizes replaces them, as when a
    // locked toolbar resource is loaded.
    m_sizeButtonLocked = CSize(23, 22);
    m_sizeImageLocked = CSize(16, 15);
    m_sizeLargeButtonLocked = CSize(23, 22);
    m_sizeLargeImageLocked = CSize(16, 15);
    m_bDontScaleLocked = FALSE;
    m_bShowHotBorder = TRUE;
    m_bGrayDisabledButtons = TRUE;
    m_bNoDropTarget = FALSE;
    m_bMenuSizesIgnored = FALSE;
    // In these marks -1 stands for no button. They are indexes into m_Buttons, so whatever removes
    // or inserts a button has to move them along.
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    m_iSelected = -1;
    m_iHot = -1;
    m_bResourceWasChanged = FALSE;
    m_bFocusNavigation = TRUE;
    m_bLayoutSuspended = FALSE;
    m_bFloating = FALSE;
    m_pToolTip = nullptr;
    m_nTooltipsCount = 0;
    m_iDragIndex = -1;
    m_pDragButton = nullptr;
    m_ptStartDrag = CPoint(-1, -1);
    m_bIsDragCopy = FALSE;
    m_bStretchButton = FALSE;
    m_iImagesOffset = 0;
    // 0 means that no resource has been loaded yet; LoadToolBarEx loads bitmaps only in that
    // state.
    m_uiOriginalResID = 0;
    m_bTracked = FALSE;
    m_ptLastMouse = CPoint(-1, -1);
    m_bMenuMode = FALSE;
    m_hwndLastCapture = nullptr;
    m_hwndLastFocus = nullptr;
    m_bDisableControlsIfNoHandler = TRUE;
    m_bDisableCustomize = FALSE;
    m_sizeLast = CSize(0, 0);
    m_bRouteCommandsViaFrame = TRUE;
    m_bIgnoreSetText = FALSE;
    m_pCustomizeBtn = nullptr;
    m_bQuickCustomize = FALSE;
    m_bHasSibling = FALSE;
    m_bElderSibling = FALSE;
    m_pSiblingToolBar = nullptr;
    m_iAccHotItem = -10;
    m_bRoundShape = FALSE;
    m_bLocalResources = FALSE;
    if (g_globalData.m_bEnableAccessibility)
        EnableActiveAccessibility();
}

CZaraToolBar::~CZaraToolBar()
{
    // A bar deleted while its window lives never sees its own WM_DESTROY:
    // the walks over all toolbars must not meet it afterwards.
    if (POSITION pos = m_lstAllToolbars.Find(this))
        m_lstAllToolbars.RemoveAt(pos);
    if (m_pSelToolbar == this)
        m_pSelToolbar = nullptr;
    if (m_pLastHookedToolbar == this)
        m_pLastHookedToolbar = nullptr;
    // The customise menus built later must not read a bar that is gone.
    if (CZaraCustomizeMenuButton::m_pCustomizedBar == this)
        CZaraCustomizeMenuButton::m_pCustomizedBar = nullptr;
    // The partner must not name a bar that is gone.
    SetSiblingToolBar(nullptr);
    // The three lists own separate copies of their buttons, so each is emptied by itself and
    // nothing is deleted twice.
    DeleteButtons(m_OrigButtons);
    DeleteButtons(m_OrigResetButtons);
    RemoveAllButtons();
}

void CZaraToolBar::DeleteButtons(CObList& list)
{
    // Taken off the list before it is deleted, so the list does not hold a dead pointer.
    while (!list.IsEmpty())
        delete static_cast<CZaraToolbarButton*>(list.RemoveHead());
}

CZaraToolbarButton* CZaraToolBar::CopyButton(const CZaraToolbarButton& src)
{
    // Created through the runtime class, so a menu button or another derived button keeps its own
    // type. A class that cannot be created dynamically gives null. The caller owns the copy.
    auto* pCopy = static_cast<CZaraToolbarButton*>(src.GetRuntimeClass()->CreateObject());
    if (pCopy != nullptr)
        pCopy->CopyFrom(src);
    return pCopy;
}

// ---------------------------------------------------------------------------
// Creation

BOOL CZaraToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CZaraToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    dwStyle |= CBRS_GRIPPER;
    rcBorders.left = std::max(rcBorders.left, 1L);
    rcBorders.top = std::max(rcBorders.top, 1L);
    SetBorders(&rcBorders);

    // The two masks on dwStyle share no bit: 0x0040FFFF goes to the bar style and 0xFFBF0000 to
    // the window style. The bit 0x00400000 therefore counts for the bar and never reaches the
    // window through dwStyle.
    DWORD dwBarStyle = dwStyle & 0x0040FFFF;
    if (nID == AFX_IDW_TOOLBAR)
        dwBarStyle |= CBRS_HIDE_INPLACE;
    // Set before the window exists, so that code running during creation already reads the bar's
    // own style.
    m_dwBarStyle = dwBarStyle;
    SetBarAlignment(dwBarStyle);

    DWORD dwWindowStyle = (dwStyle & 0xFFBF0000) | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE | dwCtrlStyle;
    // Cleared after dwCtrlStyle has been merged in, so a caller's control style cannot bring the
    // bit back.
    dwWindowStyle &= ~static_cast<DWORD>(0x2);

    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    const CString strClass = g_globalData.RegisterWindowClass(L"DAROToolBar");
    // Control-bar style 0: the bar neither floats nor resizes until docking
    // is enabled for it, so docking it in a frame without dock bars only
    // lists it.
    const BOOL bCreated =
        CZaraControlBar::CreateEx(0, strClass, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID, 0);
    // The window style's control bits are no bar style bits.
    m_dwBarStyle = dwBarStyle;
    return bCreated;
}

// ---------------------------------------------------------------------------
// Loading

BOOL CZaraToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked,
                              UINT uiDisabledResID, UINT uiMenuDisabledResID)
{
    // The first id goes in as the hot list, the one LoadBitmapEx insists on. This call has no
    // parameters for the large lists; they can be named in the structure given to LoadBitmapEx.
    CZaraToolBarParams params;
    params.m_uiColdResID = uiColdResID;
    params.m_uiHotResID = uiResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadBitmapEx(params, bLocked);
}

BOOL CZaraToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked,
                               UINT uiDisabledResID, UINT uiMenuDisabledResID, UINT uiHotResID)
{
    // A hot id of 0 is allowed here: LoadToolBarEx then takes the bitmap that has the same id as
    // the toolbar.
    CZaraToolBarParams params;
    params.m_uiColdResID = uiColdResID;
    params.m_uiHotResID = uiHotResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadToolBarEx(uiResID, params, bLocked);
}

BOOL CZaraToolBar::LoadBitmapEx(CZaraToolBarParams& params, BOOL bLocked)
{
    m_bLocked = bLocked;
    HINSTANCE hinst = AfxGetResourceHandle();
    // An id of 0 counts as loaded, which makes every list that goes through this helper optional.
    auto load = [hinst](CZaraToolBarImages& images, UINT uiResID, BOOL bAdd) {
        return uiResID == 0 || images.Load(uiResID, hinst, bAdd);
    };

    if (m_bLocked) {
        // The normal list is required here too.
        if (params.m_uiHotResID == 0)
            return FALSE;
        // The chain stops at the first list that fails and returns FALSE; lists loaded before it
        // stay loaded.
        return load(m_ImagesLocked, params.m_uiHotResID, FALSE) &&
               load(m_ColdImagesLocked, params.m_uiColdResID, FALSE) &&
               load(m_MenuImagesLocked, params.m_uiMenuResID, FALSE) &&
               load(m_DisabledImagesLocked, params.m_uiDisabledResID, FALSE) &&
               load(m_DisabledMenuImagesLocked, params.m_uiMenuDisabledResID, FALSE) &&
               load(m_LargeImagesLocked, params.m_uiLargeHotResID, FALSE) &&
               load(m_LargeColdImagesLocked, params.m_uiLargeColdResID, FALSE) &&
               load(m_LargeDisabledImagesLocked, params.m_uiLargeDisabledResID, FALSE);
    }

    // Loaded directly and not through the helper, which would take an id of 0 for success.
    if (!m_Images.Load(params.m_uiHotResID, hinst, TRUE))
        return FALSE;
    // The place in the list where this resource's images begin. LoadToolBarEx and SetButtons count
    // their image numbers from here.
    m_iImagesOffset = m_Images.GetResourceOffset(params.m_uiHotResID);
    return load(m_ColdImages, params.m_uiColdResID, TRUE) && load(m_MenuImages, params.m_uiMenuResID, TRUE) &&
           load(m_DisabledImages, params.m_uiDisabledResID, TRUE) &&
           load(m_DisabledMenuImages, params.m_uiMenuDisabledResID, TRUE) &&
           load(m_LargeImages, params.m_uiLargeHotResID, TRUE) &&
           load(m_LargeColdImages, params.m_uiLargeColdResID, TRUE) &&
           load(m_LargeDisabledImages, params.m_uiLargeDisabledResID, TRUE);
}

BOOL CZaraToolBar::LoadToolBarEx(UINT uiToolbarResID, CZaraToolBarParams& params, BOOL bLocked)
{
    HINSTANCE hinst = AfxGetResourceHandle();
    HRSRC hRsrc = ::FindResourceW(hinst, MAKEINTRESOURCEW(uiToolbarResID), RT_TOOLBAR);
    if (hRsrc == nullptr)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hinst, hRsrc);
    const auto* pData = hGlobal != nullptr ? static_cast<const WORD*>(::LockResource(hGlobal)) : nullptr;
    if (pData == nullptr)
        return FALSE;

    // A resource shorter than its header and ids, or without an image
    // size, is refused before anything changes.
    const size_t cbResource = ::SizeofResource(hinst, hRsrc);
    // The header is 4 words, or 8 bytes, and must be known to exist before its fields are read.
    if (cbResource < kToolbarHeaderSize)
        return FALSE;
    const CSize sizeImage(pData[1], pData[2]);
    const int nCount = pData[3];
    // With 5 items the resource needs at least 8 + 10 = 18 bytes. The count is a word, at most
    // 65535, so the sum cannot overflow.
    if (cbResource < kToolbarHeaderSize + sizeof(WORD) * nCount || sizeImage.cx == 0 || sizeImage.cy == 0)
        return FALSE;

    // The button is 6 larger than its image each way: 16 by 15 gives 22 by 21. DPI scaling
    // follows, except for a locked bar that asked to be left unscaled.
    CSize sizeButton(sizeImage.cx + 6, sizeImage.cy + 6);
    if (!(bLocked && m_bDontScaleLocked))
        sizeButton = DpiScaleSize(sizeButton);
    // Locked sizes belong to this bar and are always set. The normal sizes are set only while the
    // normal list has a scale of 1; once it has been scaled they are left alone.
    if (bLocked)
        SetLockedSizes(sizeButton, sizeImage, m_bDontScaleLocked);
    else if (m_Images.GetScale() == 1.0)
        SetSizes(sizeButton, sizeImage);

    // The structure came by reference, so the caller sees the id filled in here.
    if (params.m_uiHotResID == 0)
        params.m_uiHotResID = uiToolbarResID;
    // A bar that already has a resource keeps its lists, its image offset and its locked flag;
    // only the first load runs LoadBitmapEx.
    if (m_uiOriginalResID == 0 && !LoadBitmapEx(params, bLocked))
        return FALSE;

    // The ids are widened from words, because SetButtons takes an array of UINT.
    std::vector<UINT> ids(nCount);
    int iImage = m_iImagesOffset;
    for (int i = 0; i < nCount; ++i) {
        ids[i] = pData[4 + i];
        // Separators have id 0 and no image. With an offset of 10, the ids 101, 0, 102 map 101 to
        // image 10 and 102 to 11. Commands that SetButtons later refuses are mapped here too.
        if (ids[i] != 0 && !bLocked)
            m_CommandImages.SetAt(ids[i], iImage++);
    }

    // Set before SetButtons, which passes this id along in the reset notice.
    m_uiOriginalResID = uiToolbarResID;
    // The owner's answer to the reset notice may close the bar: "not loaded".
    CZaraAliveCheck alive(this);
    const BOOL bResult = SetButtons(ids.data(), nCount, TRUE);
    if (alive.IsGone())
        return FALSE;
    // Back to 0 after a failure, so that the next attempt loads its bitmaps again.
    if (!bResult)
        m_uiOriginalResID = 0;
    return bResult;
}

// ---------------------------------------------------------------------------
// The button list

BOOL CZaraToolBar::SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages)
{
    // Copied first, because RemoveAllButtons deletes the customise button along with the others.
    CZaraToolbarButton* pCustomizeCopy = m_pCustomizeBtn != nullptr ? CopyButton(*m_pCustomizeBtn) : nullptr;
    RemoveAllButtons();
    DeleteButtons(m_OrigButtons);

    if (lpIDArray == nullptr) {
        while (nIDCount-- > 0)
            InsertSeparator(-1);
        delete pCustomizeCopy;
        return TRUE;
    }

    int iImage = m_iImagesOffset;
    for (int i = 0; i < nIDCount; ++i) {
        const UINT uiID = lpIDArray[i];
        // Records the resource as it was written, separators and refused commands included, with
        // no image number.
        m_OrigButtons.AddTail(new CZaraToolbarButton(uiID, -1, nullptr, FALSE, FALSE));
        if (uiID == 0) {
            // A leading 0 adds nothing, since InsertSeparator refuses while the bar is empty.
            InsertSeparator(-1);
            continue;
        }
        if (bRemapImages) {
            CZaraToolbarButton button(uiID, iImage, nullptr, FALSE, m_bLocked);
            if (InsertButtonCopy(button) >= 0 && !m_bLocked)
                m_CommandImages.SetAt(uiID, iImage);
            // Moves on even when the button was refused, because its image still takes a place in
            // the bitmap and the later buttons would otherwise show the wrong one.
            iImage++;
        } else {
            // Without remapping, a command that has no known image gets no button at all.
            int iKnown = -1;
            if (m_CommandImages.Lookup(uiID, iKnown))
                InsertButtonCopy(CZaraToolbarButton(uiID, iKnown, nullptr, FALSE, m_bLocked));
        }
    }

    // Goes back after the other buttons, because InsertButton and RemoveButton expect the
    // customise button at the tail.
    AppendCustomizeButton(pCustomizeCopy);

    if (GetSafeHwnd() != nullptr) {
        OnReset();
        CWnd* pTarget = GetOwner() != nullptr ? GetOwner() : GetParent();
        // The owner's answer may close the bar: then "not set", read as gone.
        CZaraAliveCheck alive(this);
        if (pTarget != nullptr)
            pTarget->SendMessage(ZARATOOLBAR_RESETTOOLBAR, m_uiOriginalResID);
        if (alive.IsGone())
            return FALSE;
        // Copied only after OnReset and the owner's answer, so the defaults include the buttons
        // they put in. The customise list uses these copies to bring back a removed button. A bar
        // without a window skips this and keeps the copies it had.
        DeleteButtons(m_OrigResetButtons);
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
            if (CZaraToolbarButton* pCopy = CopyButton(*static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos))))
                m_OrigResetButtons.AddTail(pCopy);
        }
    }
    return TRUE;
}

int CZaraToolBar::InsertButton(CZaraToolbarButton* pButton, int iInsertAt)
{
    // On -1 the bar has not taken the button and the caller still owns it; on any other result the
    // bar owns it.
    if (pButton == nullptr || m_lstForbiddenCommands.Find(pButton->m_nID) != nullptr)
        return -1;
    const int nCount = GetCount();
    // No more buttons than a saved state may hold, which the next load
    // would refuse whole; the customise button is not saved.
    const int nSaved = nCount - (m_pCustomizeBtn != nullptr ? 1 : 0);
    if (pButton->CanBeStored() && nSaved >= kMaxButtons)
        return -1;
    if (iInsertAt != -1 && (iInsertAt < 0 || iInsertAt > nCount))
        return -1;

    if (iInsertAt == -1 || iInsertAt == nCount) {
        // An append stops short of the customise button. With 5 entries, the last of them that
        // button, the new one gets index 4 and the customise button moves to 5. The index returned
        // is the place really used.
        if (m_pCustomizeBtn != nullptr && nCount > 0) {
            m_Buttons.InsertBefore(m_Buttons.GetTailPosition(), pButton);
            iInsertAt = nCount - 1;
        } else {
            m_Buttons.AddTail(pButton);
            iInsertAt = nCount;
        }
    } else {
        // The range test above leaves 0 to nCount - 1 here, so FindIndex finds an entry.
        m_Buttons.InsertBefore(m_Buttons.FindIndex(iInsertAt), pButton);
    }
    // The index marks are not moved by an insertion; MoveButtonGroup does that itself with
    // ShiftButtonMarks.
    pButton->AttachToParent(this);
    return iInsertAt;
}

int CZaraToolBar::InsertButtonCopy(const CZaraToolbarButton& button, int iInsertAt)
{
    CZaraToolbarButton* pCopy = CopyButton(button);
    if (pCopy == nullptr)
        return -1;
    const int iIndex = InsertButton(pCopy, iInsertAt);
    // A refused copy was not taken over by the bar, so it is deleted here.
    if (iIndex < 0)
        delete pCopy;
    return iIndex;
}

int CZaraToolBar::InsertSeparator(int iInsertAt)
{
    // A bar never starts with a separator.
    if (m_Buttons.IsEmpty() || iInsertAt == 0)
        return -1;
    auto* pSeparator = new CZaraToolbarButton;
    pSeparator->m_nStyle = TBBS_SEPARATOR;
    const int iIndex = InsertButton(pSeparator, iInsertAt);
    if (iIndex < 0)
        delete pSeparator;
    return iIndex;
}

void CZaraToolBar::RemoveAllButtons()
{
    m_iButtonCapture = m_iHighlighted = m_iSelected = -1;
    while (!m_Buttons.IsEmpty()) {
        // Off the list before OnCancelMode runs, so that code called from there does not find a
        // button about to be deleted.
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.RemoveHead());
        pButton->OnCancelMode();
        delete pButton;
    }
    // The customise button was one of the entries just deleted; the pointer must not outlive it.
    m_pCustomizeBtn = nullptr;
}

BOOL CZaraToolBar::RemoveButton(int iIndex)
{
    POSITION posRemove = iIndex >= 0 ? m_Buttons.FindIndex(iIndex) : nullptr;
    if (posRemove == nullptr)
        return FALSE;
    auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetAt(posRemove));
    // The customise button cannot be removed this way while it stands at the tail.
    if (pButton == m_pCustomizeBtn && posRemove == m_Buttons.GetTailPosition())
        return FALSE;
    m_Buttons.RemoveAt(posRemove);
    pButton->OnCancelMode();
    delete pButton;
    // FALSE means that the bar was closed while its marks moved, so no member may be touched any
    // more. The button itself is gone, hence TRUE.
    if (!MarksPastRemoved(iIndex))
        return TRUE;

    // Trailing separators go (never the first button).
    POSITION pos = m_Buttons.GetTailPosition();
    // Steps over the customise button, so the separators before it count as trailing.
    if (m_pCustomizeBtn != nullptr && pos != nullptr)
        m_Buttons.GetPrev(pos);
    while (pos != nullptr && pos != m_Buttons.GetHeadPosition()) {
        POSITION posThis = pos;
        // GetPrev moves pos back before the entry is removed, which keeps the walk valid. Removing
        // B from A, separator, B leaves the separator last, and it goes too.
        auto* pLast = static_cast<CZaraToolbarButton*>(m_Buttons.GetPrev(pos));
        if (!(pLast->m_nStyle & TBBS_SEPARATOR))
            break;
        m_Buttons.RemoveAt(posThis);
        delete pLast;
    }

    // Two separators meet where the button was: one goes.
    CZaraToolbarButton* pBefore = GetButton(iIndex - 1);
    CZaraToolbarButton* pAfter = GetButton(iIndex);
    // Take A, separator, B, separator, C: removing B at 2 leaves separators at 1 and 2. The one at
    // 2 goes, and the marks are moved a second time for it.
    if (pBefore != nullptr && pAfter != nullptr && (pBefore->m_nStyle & TBBS_SEPARATOR) &&
        (pAfter->m_nStyle & TBBS_SEPARATOR)) {
        m_Buttons.RemoveAt(m_Buttons.FindIndex(iIndex));
        delete pAfter;
        if (!MarksPastRemoved(iIndex))
            return TRUE;
    }
    // The key table holds pointers to buttons, so it has to be rebuilt once some of them are
    // deleted.
    RebuildAccelerationKeys();
    return TRUE;
}

BOOL CZaraToolBar::MarksPastRemoved(int iIndex)
{
    // After button 3 is removed, 2 stays 2, 3 becomes -1 and 5 becomes 4. A mark of -1 lies below
    // any valid index and stays as it is.
    auto follow = [iIndex](int i) { return i < iIndex ? i : (i == iIndex ? -1 : i - 1); };
    m_iSelected = follow(m_iSelected);
    m_iButtonCapture = follow(m_iButtonCapture);
    // The hot button moves through SetHot, which derived bars follow.
    const int iHighlighted = follow(m_iHighlighted);
    if (iHighlighted != m_iHighlighted) {
        const int iOld = m_iHighlighted;
        // Stored before SetHot is called, so code reached from there no longer sees the old index.
        m_iHighlighted = iHighlighted;
        InvalidateButton(iOld);
        InvalidateButton(iHighlighted);
        // A derived bar's SetHot, or the menu it opens, may close the bar.
        CZaraAliveCheck alive(this);
        SetHot(iHighlighted);
        return alive.IsAlive();
    }
    return TRUE;
}

void CZaraToolBar::ShiftButtonMarks(int iIndex, int nDelta)
{
    // With iIndex 3, an insertion of one turns 3 into 4 and a removal turns 3 into -1 and 4 into
    // 3; in both cases 2 stays. The button list must already have been changed.
    auto shift = [iIndex, nDelta](int& i) {
        if (i < iIndex)
            return;
        if (nDelta < 0 && i == iIndex)
            i = -1;
        else
            i += nDelta;
    };
    shift(m_iSelected);
    shift(m_iButtonCapture);
    int iHighlighted = m_iHighlighted;
    shift(iHighlighted);
    if (iHighlighted != m_iHighlighted) {
        const int iOld = m_iHighlighted;
        m_iHighlighted = iHighlighted;
        InvalidateButton(iOld);
        InvalidateButton(iHighlighted);
    }
    // Moved directly and not through SetHot, so no derived bar is called from here.
    shift(m_iHot);
}

int CZaraToolBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        // The first match at or after iIndexFirst wins, so passing the last result plus one finds
        // further buttons with the same command. An id of 0 matches separators.
        if (i >= iIndexFirst && pButton->m_nID == nIDFind)
            return i;
    }
    return -1;
}

int CZaraToolBar::GetRowPosition(const CZaraToolbarButton* pButton) const
{
    // Only a button on a floating bar with more than one row has a row position; the others get
    // -1.
    if (ButtonToIndex(pButton) < 0 || !IsFloating())
        return -1;
    BOOL bAnyWrap = FALSE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr && !bAnyWrap;)
        bAnyWrap = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos))->m_bWrap;
    if (!bAnyWrap)
        return -1;
    // A button that ends its row gets 3 even when it also starts it, because this test comes
    // first.
    if (pButton->m_bWrap)
        return 3;
    BOOL bFirstRow = TRUE;
    BOOL bRowStart = TRUE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        const auto* pEach = static_cast<const CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        // Take A, B, C, D, E with the wrap after C: A gives 4 as a row start, B gives 2 inside the
        // first row, C has already given 3, D gives 4 and E gives 1 inside a later row.
        if (pEach == pButton)
            return bRowStart ? 4 : (bFirstRow ? 2 : 1);
        bRowStart = pEach->m_bWrap;
        if (pEach->m_bWrap)
            bFirstRow = FALSE;
    }
    return -1;
}

int CZaraToolBar::ButtonToIndex(const CZaraToolbarButton* pButton) const
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i)
        if (m_Buttons.GetNext(pos) == pButton)
            return i;
    return -1;
}

CZaraToolbarButton* CZaraToolBar::GetButton(int iIndex) const
{
    // Negative and too large indexes both give null, so callers may ask for a neighbour without
    // testing first, as RemoveButton does with iIndex - 1.
    POSITION pos = iIndex >= 0 ? m_Buttons.FindIndex(iIndex) : nullptr;
    return pos != nullptr ? static_cast<CZaraToolbarButton*>(m_Buttons.GetAt(pos)) : nullptr;
}

UINT CZaraToolBar::GetItemID(int nIndex) const
{
    CZaraToolbarButton* pButton = GetButton(nIndex);
    return pButton != nullptr ? pButton->m_nID : 0;
}

UINT CZaraToolBar::GetButtonStyle(int nIndex) const
{
    CZaraToolbarButton* pButton = GetButton(nIndex);
    return pButton != nullptr ? pButton->m_nStyle : 0;
}

void CZaraToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    CZaraToolbarButton* pButton = GetButton(nIndex);
    if (pButton == nullptr)
        return;
    const UINT nOldStyle = pButton->m_nStyle;
    if (nOldStyle == nStyle)
        return;
    // A disabled button cannot stay pressed, so the pressed bit is dropped before the style is
    // stored.
    if (nStyle & TBBS_DISABLED)
        nStyle &= ~TBBS_PRESSED;
    pButton->SetStyle(nStyle);
    // A button that was pressed and stays pressed is not repainted.
    if (!((nOldStyle & TBBS_PRESSED) && (nStyle & TBBS_PRESSED)))
        InvalidateButton(nIndex);
}

BOOL CZaraToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    CZaraToolbarButton* pButton = GetButton(nIndex);
    if (pButton == nullptr)
        return FALSE;
    // Stores the text and does no more: the bar is neither laid out nor repainted here. A null
    // text becomes an empty one.
    pButton->m_strText = lpszText != nullptr ? lpszText : L"";
    return TRUE;
}

CString CZaraToolBar::GetButtonText(int nIndex) const
{
    CZaraToolbarButton* pButton = GetButton(nIndex);
    return pButton != nullptr ? pButton->m_strText : CString();
}

void CZaraToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    CZaraToolbarButton* pButton = GetButton(nIndex);
    if (pButton != nullptr)
        *lpRect = pButton->m_rect;
    else
        ::SetRectEmpty(lpRect);
}

void CZaraToolBar::GetInvalidateItemRect(int nIndex, LPRECT lpRect) const
{
    CZaraToolbarButton* pButton = GetButton(nIndex);
    if (pButton != nullptr)
        *lpRect = pButton->GetInvalidateRect();
    else
        ::SetRectEmpty(lpRect);
}

CZaraToolbarButton* CZaraToolBar::InvalidateButton(int nIndex)
{
    CZaraToolbarButton* pButton = GetButton(nIndex);
    if (pButton == nullptr)
        return nullptr;
    // With no window there is nothing to repaint, but the caller still gets its button.
    if (GetSafeHwnd() == nullptr)
        return pButton;
    if (pButton != m_pCustomizeBtn) {
        InvalidateRect(pButton->GetInvalidateRect(), TRUE);
        return pButton;
    }
    // The look may paint beyond the customise button (its extra size):
    // that area and the frame next to it go too.
    CRect rect = pButton->GetInvalidateRect();
    rect.right += 10;
    rect.bottom += 10;
    InvalidateRect(rect, TRUE);
    const CRect rectExtra = GetCustomizeButtonRedrawRect();
    if (rectExtra != rect)
        RedrawWindow(rectExtra, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return pButton;
}

void CZaraToolBar::OnCustomizeMode(BOOL bSet)
{
    m_iButtonCapture = m_iHighlighted = m_iSelected = -1;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        pButton->OnCancelMode();
        // Buttons disabled by their own style are left out, so that leaving customise mode does
        // not enable their windows.
        if (!(pButton->m_nStyle & TBBS_DISABLED))
            pButton->EnableWindow(!bSet);
    }
}

void CZaraToolBar::MoveButtonGroup(CZaraToolbarButton* pButton, CPoint ptStart, CPoint ptEnd)
{
    const int iIndex = ButtonToIndex(pButton);
    // The first button is left out, as a bar cannot start with a separator; so is a button that is
    // not on this bar.
    if (iIndex <= 0)
        return;
    // Only movement along the bar counts, and less than 6 units, scaled for DPI, is taken for an
    // unsteady click.
    const int nDelta = IsHorizontalBar() ? ptEnd.x - ptStart.x : ptEnd.y - ptStart.y;
    if (abs(nDelta) < DpiScaleValue(6))
        return;
    CZaraToolbarButton* pPrev = GetButton(iIndex - 1);
    const BOOL bSeparatorBefore = pPrev != nullptr && (pPrev->m_nStyle & TBBS_SEPARATOR);
    // Dragging left or up closes the gap by deleting a visible separator before the button;
    // dragging right or down opens one by inserting a separator.
    if (nDelta < 0) {
        if (bSeparatorBefore && pPrev->m_bVisible) {
            m_Buttons.RemoveAt(m_Buttons.FindIndex(iIndex - 1));
            delete pPrev;
            ShiftButtonMarks(iIndex - 1, -1);
        }
    } else if (!bSeparatorBefore) {
        // The separator takes the button's place: a button at 3 moves to 4, and the marks from 3
        // on move with it.
        const int iSeparator = InsertSeparator(iIndex);
        if (iSeparator >= 0)
            ShiftButtonMarks(iSeparator, +1);
    }
    AdjustLayout();
    m_iSelected = -1;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// ---------------------------------------------------------------------------
// Sizes

CSize CZaraToolBar::GetButtonSize() const
{
    // Allowing large icons does not enlarge anything by itself: outside large-icons mode
    // ApplySizes gives the large sizes the normal values.
    CSize size = m_bLocked ? (m_bAllowLargeIcons ? m_sizeLargeButtonLocked : m_sizeButtonLocked)
                           : (m_bAllowLargeIcons ? m_sizeLargeButton : m_sizeButton);
    if (AllowsButtonExtraSize())
        size += CZaraVisualManager::GetInstance()->GetButtonExtraBorder();
    return size;
}

int CZaraToolBar::GetCommandButtons(UINT uiCmd, CObList& listButtons)
{
    // The caller's list is emptied first and then filled with pointers that the bars still own;
    // they hold only as long as the buttons stay on their bars.
    listButtons.RemoveAll();
    // Every separator has id 0.
    if (uiCmd == 0)
        return 0;
    for (POSITION posBar = m_lstAllToolbars.GetHeadPosition(); posBar != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, m_lstAllToolbars.GetNext(posBar));
        // Bars without a window are passed over, so buttons on a bar not yet created are not
        // found.
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
            continue;
        for (POSITION pos = pBar->m_Buttons.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CZaraToolbarButton*>(pBar->m_Buttons.GetNext(pos));
            if (pButton == nullptr)
                break;  // an empty entry ends this bar's buttons
            if (pButton->m_nID == uiCmd)
                listButtons.AddTail(pButton);
        }
    }
    return static_cast<int>(listButtons.GetCount());
}

CSize CZaraToolBar::GetImageSize() const
{
    // A menu bar told to ignore the menu sizes takes the normal image size, even in large-icons
    // mode.
    if (m_bMenuMode && m_bMenuSizesIgnored)
        return m_bLocked ? m_sizeImageLocked : m_sizeImage;
    if (m_bLocked)
        return m_bAllowLargeIcons ? m_sizeLargeImageLocked : m_sizeImageLocked;
    return m_bAllowLargeIcons ? m_sizeLargeImage : m_sizeImage;
}

int CZaraToolBar::GetRowHeight() const
{
    int nHeight;
    if (m_bDrawTextLabels)
        nHeight = m_nMaxBtnHeight;
    else if (m_bMenuMode)
        nHeight = m_sizeMenuButton.cy > 0 && !m_bMenuSizesIgnored ? m_sizeMenuButton.cy : m_sizeButton.cy;
    else
        nHeight = GetButtonSize().cy;
    const BOOL bHorz = (GetBarStyle() & CBRS_ORIENT_HORZ) != 0;
    // A row is never lower than its text: a button height of 22 with a text height of 25 gives 25.
    // The bar's orientation decides which text height counts.
    return std::max(nHeight, bHorz ? g_globalData.m_nTextHeight : g_globalData.m_nVertTextHeight);
}

int CZaraToolBar::GetColumnWidth() const
{
    if (m_bMenuMode)
        return m_sizeMenuButton.cx > 0 && !m_bMenuSizesIgnored ? m_sizeMenuButton.cx : m_sizeButton.cx;
    return GetButtonSize().cx;
}

namespace {

// One set of sizes with its lists: the normal, cold and disabled lists
// take the image size, the large ones the image size by the large ratio;
// the large sizes grow by the ratio only in large-icons mode.
struct SizeSet {
    // References, so that ApplySizes writes straight into the bar's own members; the arrays below
    // hold pointers to lists owned elsewhere.
    CSize& sizeButton;
    CSize& sizeLargeButton;
    CSize& sizeImage;
    CSize& sizeLargeImage;
    CZaraToolBarImages* lists[3];
    CZaraToolBarImages* largeLists[3];
};

void ApplySizes(const SizeSet& set, SIZE sizeButton, SIZE sizeImage)
{
    set.sizeButton = set.sizeLargeButton = sizeButton;
    set.sizeImage = set.sizeLargeImage = sizeImage;
    const CSize sizeLargeImage = ScaledByRatio(sizeImage);
    for (CZaraToolBarImages* pImages : set.lists)
        pImages->SetImageSize(sizeImage);
    for (CZaraToolBarImages* pImages : set.largeLists)
        pImages->SetImageSize(sizeLargeImage);
    // With a ratio of 2, a button of 22 by 21 and an image of 16 by 15 become 44 by 42 and 32 by
    // 30. Outside this mode both stay as given, although the large lists already have the larger
    // image size.
    if (CZaraToolBar::m_bLargeIcons) {
        set.sizeLargeButton = ScaledByRatio(sizeButton);
        set.sizeLargeImage = sizeLargeImage;
    }
}

}  // namespace

void CZaraToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    ApplySizes({m_sizeButton,
                m_sizeLargeButton,
                m_sizeImage,
                m_sizeLargeImage,
                {&m_Images, &m_ColdImages, &m_DisabledImages},
                {&m_LargeImages, &m_LargeColdImages, &m_LargeDisabledImages}},
               sizeButton, sizeImage);
    if (m_pUserImages != nullptr) {
        m_pUserImages->SetImageSize(sizeImage);
        // The loaded user images keep their unscaled size; on a scaled screen it is the copy in
        // m_UserImages that gets scaled. Starting from the original each time avoids scaling an
        // image twice.
        if (g_globalData.m_dblScale != 1.0 && m_pUserImages->CopyTo(m_UserImages)) {
            m_UserImages.UpdateStateImagesFace();
            m_UserImages.ScaleImages(g_globalData.m_dblScale);
        }
    }
}

void CZaraToolBar::SetLockedSizes(SIZE sizeButton, SIZE sizeImage, BOOL bDontScale)
{
    // Remembered beyond this call: LoadToolBarEx reads it to decide whether a locked bar's button
    // size is scaled.
    m_bDontScaleLocked = bDontScale;
    ApplySizes({m_sizeButtonLocked,
                m_sizeLargeButtonLocked,
                m_sizeImageLocked,
                m_sizeLargeImageLocked,
                {&m_ImagesLocked, &m_ColdImagesLocked, &m_DisabledImagesLocked},
                {&m_LargeImagesLocked, &m_LargeColdImagesLocked, &m_LargeDisabledImagesLocked}},
               sizeButton, sizeImage);
}

void CZaraToolBar::SetMenuSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeMenuButton = sizeButton;
    m_sizeMenuImage = sizeImage;
    m_MenuImages.SetImageSize(sizeImage);
    m_DisabledMenuImages.SetImageSize(sizeImage);
}

CSize CZaraToolBar::GetMenuButtonSize()
{
    // A width of -1 means that no menu size has been set, and the normal size stands in.
    return m_sizeMenuButton.cx == -1 ? m_sizeButton : m_sizeMenuButton;
}

CSize CZaraToolBar::GetMenuImageSize()
{
    // The result is scaled for DPI, unlike that of GetMenuButtonSize, so callers must not scale it
    // again.
    return DpiScaleSize(m_sizeMenuImage.cx == -1 ? m_sizeImage : m_sizeMenuImage);
}

void CZaraToolBar::EnableTextLabels(BOOL bEnable)
{
    // In menu mode the request is dropped without a layout and m_bTextLabels keeps its value.
    if (m_bMenuMode)
        return;
    m_bTextLabels = bEnable;
    AdjustLayout();
}

CZaraToolbarButton* CZaraToolBar::FindAccelerationKey(TCHAR ch) const
{
    CZaraToolbarButton* pButton = nullptr;
    // The character is looked up as given, with no change of case here, so it must match the form
    // in which the key was stored.
    return m_AccelKeys.Lookup(ch, pButton) ? pButton : nullptr;
}
