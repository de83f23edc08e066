// The toolbar's window: creation and destruction, colour, setting, look
// and size changes, the non-client area, tooltip texts, the common toolbar
// control's queries, floating and docking.

#include "CZaraToolBar.h"
#include "ZaraToolbarsResource.h"

#include "CCustomizeButton.h"
#include "CZaraAliveCheck.h"
#include "CZaraDockBarRow.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraReBar.h"
#include "CZaraVisualManager.h"
#include "TooltipFactory.h"
#include "ZaraCoreResource.h"
#include "ZaraToolbarFrameTable.h"
#include "CZaraToolbarDropTarget.h"
#include "ZaraToolbarMessages.h"

#include <commctrl.h>

namespace {

// Only the direct parent is tested, so a bar nested deeper inside a rebar gets FALSE here.
BOOL IsInRebar(const CWnd* pWnd)
{
    return pWnd->GetParent() != nullptr && pWnd->GetParent()->IsKindOf(RUNTIME_CLASS(CZaraReBar));
}

// OnCreate calls this for every bar, but a cursor is loaded only while its global handle is null,
// so later bars share what the first one loaded.
void LoadSharedCursors()
{
    CZaraLocalResource localResource;
    HINSTANCE hinst = AfxGetResourceHandle();
    if (g_globalData.m_hcurStretch == nullptr)
        g_globalData.m_hcurStretch = ::LoadCursorW(hinst, MAKEINTRESOURCEW(IDC_ZARA_SPLIT_HORZ));
    if (g_globalData.m_hcurStretchVert == nullptr)
        g_globalData.m_hcurStretchVert = ::LoadCursorW(hinst, MAKEINTRESOURCEW(IDC_ZARA_SPLIT_VERT));
    // This cursor belongs to the system, so it is loaded with a null instance, unlike the two
    // splitter cursors, which come from the module's resources.
    if (g_globalData.m_hcurSizeAll == nullptr)
        g_globalData.m_hcurSizeAll = ::LoadCursorW(nullptr, IDC_SIZEALL);
}

}  // namespace

// The TB_ entries answer queries meant for the common toolbar control, so callers that speak only
// that protocol can read this bar. The registered messages get their numbers at run time, which is
// why they cannot use ON_MESSAGE.
BEGIN_MESSAGE_MAP(CZaraToolBar, CZaraBaseToolBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_LBUTTONDBLCLK()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
ON_WM_WINDOWPOSCHANGING()
ON_WM_WINDOWPOSCHANGED()
ON_WM_CTLCOLOR()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedTipText)
ON_MESSAGE(TB_BUTTONCOUNT, OnTbButtonCount)
ON_MESSAGE(TB_GETBUTTON, OnTbGetButton)
ON_MESSAGE(TB_GETITEMRECT, OnTbGetItemRect)
ON_MESSAGE(TB_GETBUTTONTEXTW, OnTbGetButtonText)
ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, OnUpdateToolTips)
ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, OnSetControlAero)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_CANCELMODE()
ON_WM_RBUTTONDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
ON_WM_CONTEXTMENU()
ON_WM_SETCURSOR()
ON_WM_TIMER()
ON_REGISTERED_MESSAGE(ZARATOOLBAR_RESETRPROMPT, OnPromptReset)
ON_WM_SHOWWINDOW()
ON_COMMAND(ID_ZARA_CUSTOMIZE_RESET, OnCustomizeReset)
ON_COMMAND(ID_ZARA_CUSTOMIZE_COPY_IMAGE, OnCustomizeCopyImage)
ON_COMMAND(ID_ZARA_CUSTOMIZE_DELETE, OnCustomizeDelete)
ON_COMMAND(ID_ZARA_CUSTOMIZE_APPEARANCE, OnCustomizeAppearance)
ON_COMMAND(ID_ZARA_CUSTOMIZE_IMAGE, OnCustomizeImage)
ON_COMMAND(ID_ZARA_CUSTOMIZE_TEXT, OnCustomizeText)
ON_COMMAND(ID_ZARA_CUSTOMIZE_IMAGE_AND_TEXT, OnCustomizeImageAndText)
ON_COMMAND(ID_ZARA_CUSTOMIZE_START_GROUP, OnCustomizeStartGroup)
ON_COMMAND(ID_ZARA_CUSTOMIZE_NEW_MENU, OnCustomizeNewMenu)
END_MESSAGE_MAP()

int CZaraToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base goes first. If it refuses, -1 ends the creation before the bar has entered the
    // shared list or registered as a drop target.
    if (CZaraBaseToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    LoadSharedCursors();

    // Mirroring follows the top-level frame's right-to-left style. The mode is set on the image
    // class, not on this bar, so it holds for the images of other bars too.
    CWnd* pTopFrame = GetParentFrame() != nullptr ? zara::ToolbarTopLevelFrame(this) : nullptr;
    if (pTopFrame != nullptr)
        CZaraToolBarImages::SetMirrorMode((pTopFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0);

    // A pen keeps the colour it was created with, so OnChangeVisualManager has to delete and
    // recreate it when the look changes.
    m_penDrag.CreatePen(PS_SOLID, 1, g_globalData.m_clrBarText);
    TooltipFactory::Create(m_pToolTip, this, kTooltipType);
    // SetRoundedRgn reads m_bRoundShape, so the look must be asked before the region is built.
    m_bRoundShape = CZaraVisualManager::GetInstance()->IsToolbarRoundShape(this);
    if (m_bRoundShape)
        SetRoundedRgn();
    else
        SetWindowRgn(nullptr, FALSE);
    // RedrawUnderlines walks this list. OnDestroy takes the bar out again, so the list holds no
    // pointer to a destroyed bar.
    m_lstAllToolbars.AddTail(this);
    // Refused while OLE is not set up on the thread: the bar takes no drops.
    if (!m_bNoDropTarget)
        m_DropTarget.Register(this);
    return 0;
}

// Undoes what OnCreate set up. The drop target is revoked before the base runs, while the window
// handle still exists, because OLE registers targets by handle.
void CZaraToolBar::OnDestroy()
{
    m_penDrag.DeleteObject();
    TooltipFactory::Destroy(m_pToolTip);
    m_DropTarget.Revoke();
    CZaraBaseToolBar::OnDestroy();
    // The pointer may name another bar, whose selection has to survive this one's end, so it is
    // cleared only on a match.
    if (m_pSelToolbar == this)
        m_pSelToolbar = nullptr;
    // The mouse hook must not reach back to a bar that is gone.
    if (m_pLastHookedToolbar == this)
        m_pLastHookedToolbar = nullptr;
    if (POSITION pos = m_lstAllToolbars.Find(this))
        m_lstAllToolbars.RemoveAt(pos);
    // The partner must not name a bar that is gone.
    SetSiblingToolBar(nullptr);
}

// A window region has a fixed size and does not follow the window, so it is rebuilt at every
// resize, before the base and the button layout run.
void CZaraToolBar::OnSize(UINT nType, int cx, int cy)
{
    SetRoundedRgn();
    CZaraBaseToolBar::OnSize(nType, cx, cy);
    // A width drag or press begun in customise mode measured the old layout.
    if (m_bCustomizeMode && !m_bLocked)
        OnCancelMode();
    RecalcButtonLocations();
    // The mini frame's system menu is a copy of its own, so these changes touch no other window.
    // They are repeated at each resize without effect, since deleting an entry that is already
    // gone does nothing.
    if (IsFloating()) {
        if (CWnd* pMiniFrame = GetParentMiniFrame()) {
            if (CMenu* pSysMenu = pMiniFrame->GetSystemMenu(FALSE)) {
                pSysMenu->DeleteMenu(SC_RESTORE, MF_BYCOMMAND);
                pSysMenu->DeleteMenu(SC_MINIMIZE, MF_BYCOMMAND);
                pSysMenu->DeleteMenu(SC_MAXIMIZE, MF_BYCOMMAND);
                // A permanent bar must stay open, so Close is greyed, not deleted.
                if (m_bPermanent)
                    pSysMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
            }
        }
    }
}

void CZaraToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // On a button the button has it, and the double click is its second
    // press (the window class turns that press into this message), except
    // on the system-menu button, whose double click closes the child;
    // elsewhere a floating bar docks back and a docked one floats.
    CZaraToolbarButton* pButton = GetButton(HitTest(point));
    if (pButton == nullptr) {
        // The downcast gives null for a docked bar and for a floating bar whose frame is of
        // another class. Both then take the base's double-click handling.
        auto* pMiniFrame = IsFloating() ? DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame()) : nullptr;
        if (pMiniFrame != nullptr)
            pMiniFrame->OnDockToRecentPos();
        else
            CZaraBaseToolBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    // The button's class is read now because OnDblClk may destroy the button along with the bar.
    const BOOL bSystemMenu = zara::IsKindOfClassName(pButton, "CZaraToolbarSystemMenuButton");
    // The button's handler may close the bar (the system-menu button's
    // closes the child, and its frame's bars may go with it).
    CZaraAliveCheck alive(this);
    pButton->OnDblClk(this);
    // The second press is passed on only while the bar still exists. The system-menu button is
    // left out because its double click has already done its work.
    if (!bSystemMenu && alive.IsAlive())
        OnLButtonDown(nFlags, point);
}

// The order matters: the global colours are renewed first, then the look and the images that
// depend on them, and the repaint comes last. RDW_FRAME brings in the non-client area as well.
void CZaraToolBar::OnSysColorChange()
{
    g_globalData.UpdateSysColors();
    CZaraVisualManager::GetInstance()->OnUpdateSystemColors();
    RefreshImageColors();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void CZaraToolBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CZaraBaseToolBar::OnSettingChange(uFlags, lpszSection);
    // Of the many settings this message reports, only these three lead to new fonts and a new
    // layout. The fonts are renewed first because the layout measures the button texts with them.
    if (uFlags == SPI_SETICONTITLELOGFONT || uFlags == SPI_SETNONCLIENTMETRICS || uFlags == SPI_SETWORKAREA) {
        g_globalData.UpdateFonts();
        AdjustLayout();
    }
}

void CZaraToolBar::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CZaraBaseToolBar::OnWindowPosChanging(lpwndpos);
    // A rebar moves and sizes its bars by itself, so the buttons are laid out again whenever such
    // a position change is announced.
    if (IsInRebar(this))
        AdjustLayout();
}

void CZaraToolBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // Under SWP_NOSIZE the size fields carry nothing.
    BOOL bGrew = FALSE;
    if (!(lpwndpos->flags & SWP_NOSIZE)) {
        // Growth in either direction counts. From 200 x 30 to 180 x 40 gives TRUE because of the
        // height, while 180 x 30 gives FALSE. The comparison must come before m_sizeLast takes the
        // new size, and a shrink is stored too, so growing back counts again.
        bGrew = lpwndpos->cx > m_sizeLast.cx || lpwndpos->cy > m_sizeLast.cy;
        m_sizeLast = CSize(lpwndpos->cx, lpwndpos->cy);
    }
    CZaraBaseToolBar::OnWindowPosChanged(lpwndpos);
    // Growth uncovers areas that were never painted, so the whole bar, its children and its frame
    // are redrawn at once. After a plain shrink or move only the customize button is redrawn
    // below.
    if (bGrew || IsInRebar(this))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    RedrawCustomizeButton();
}

// The base runs first and its brush is the fallback throughout. The buttons are asked only when
// the look claims edit colours or an unlocked bar is being customised.
HBRUSH CZaraToolBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbrDefault = CZaraBaseToolBar::OnCtlColor(pDC, pWnd, nCtlColor);
    if (!CZaraVisualManager::GetInstance()->IsToolbarEditCtlColorOwned() && !(m_bCustomizeMode && !m_bLocked))
        return hbrDefault;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        CZaraToolbarButton* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        // IsOwnerOf also accepts windows nested inside the button's own window, such as the edit
        // field of a combo box. The first owner decides, and a null brush from it means the
        // default.
        if (pWnd != nullptr && pButton->IsOwnerOf(pWnd->GetSafeHwnd())) {
            HBRUSH hbr = pButton->OnCtlColor(pDC, nCtlColor);
            return hbr != nullptr ? hbr : hbrDefault;
        }
    }
    return hbrDefault;
}

void CZaraToolBar::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    m_Impl.CalcNcSize(lpncsp);
}

// The RDW_FRAME redraws made elsewhere in this class arrive here as WM_NCPAINT.
void CZaraToolBar::OnNcPaint()
{
    m_Impl.DrawNcArea();
}

BOOL CZaraToolBar::OnNeedTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* /*pResult*/)
{
    // FALSE for a notification from another tooltip window lets the message search go on to other
    // handlers.
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    // The tool is found by the cursor's position, not by the id in the notification, so the screen
    // position is first turned into client coordinates.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);

    TOOLINFO ti = {};
    ti.cbSize = sizeof(TOOLINFO);
    // A text of LPSTR_TEXTCALLBACK would only ask for the text again, so it counts as no text, and
    // it must never reach free.
    if (OnToolHitTest(point, &ti) == -1 || ti.lpszText == nullptr || ti.lpszText == LPSTR_TEXTCALLBACK)
        return FALSE;

    // The tooltip reads lpszText after this handler has returned, so the text needs storage that
    // outlives the call. The string is shared by all bars and holds just the latest text. The
    // buffer from the hit test is freed once it has been copied.
    static CString s_strTipText;
    s_strTipText = ti.lpszText;
    free(ti.lpszText);
    reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPWSTR>(s_strTipText.GetString());
    m_pToolTip->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(g_globalData.m_fontTooltip.GetSafeHandle()));
    return TRUE;
}

LRESULT CZaraToolBar::OnTbButtonCount(WPARAM, LPARAM)
{
    return GetCount();
}

LRESULT CZaraToolBar::OnTbGetButton(WPARAM wParam, LPARAM lParam)
{
    auto* pButton = reinterpret_cast<TBBUTTON*>(lParam);
    if (pButton == nullptr)
        return FALSE;
    const int nIndex = static_cast<int>(wParam);
    // The style packs the state into the high word and the button style into the low one:
    // 0x00010002 gives fsState 1 and fsStyle 2. Fields not set below stay zero because the
    // structure is cleared first.
    const UINT nStyle = GetButtonStyle(nIndex);
    *pButton = TBBUTTON();
    pButton->fsState = static_cast<BYTE>(nStyle >> 16);
    pButton->fsStyle = static_cast<BYTE>(nStyle);
    pButton->idCommand = static_cast<int>(GetItemID(nIndex));
    return TRUE;
}

LRESULT CZaraToolBar::OnTbGetItemRect(WPARAM wParam, LPARAM lParam)
{
    auto* pRect = reinterpret_cast<RECT*>(lParam);
    if (pRect == nullptr)
        return FALSE;
    GetItemRect(static_cast<int>(wParam), pRect);
    return TRUE;
}

LRESULT CZaraToolBar::OnTbGetButtonText(WPARAM wParam, LPARAM lParam)
{
    // This message names the button by command id, not by index as TB_GETBUTTON does, hence the
    // conversion.
    const CString strText = GetButtonText(CommandToIndex(static_cast<UINT>(wParam), 0));
    // With a null buffer only the length is returned, so a caller can ask first and allocate
    // afterwards. The length leaves out the terminator: a text of 4 characters needs room for 5.
    if (lParam != 0)
        lstrcpyW(reinterpret_cast<LPWSTR>(lParam), strText);
    return strText.GetLength();
}

LRESULT CZaraToolBar::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // wParam is a mask of tooltip kinds, and the bar reacts only if its own kind is in it. The new
    // tooltip window knows no tools, so UpdateTooltips has to follow the creation.
    if (wParam & kTooltipType) {
        TooltipFactory::Destroy(m_pToolTip);
        TooltipFactory::Create(m_pToolTip, this, kTooltipType);
        UpdateTooltips();
    }
    return 0;
}

LRESULT CZaraToolBar::OnSetControlAero(WPARAM wParam, LPARAM lParam)
{
    CZaraBaseToolBar::OnSetControlAero(wParam, lParam);
    // The base has dealt with the bar itself. Each button stores the flag and passes it to its own
    // window if it has one.
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
        static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos))->OnSetControlAero(static_cast<BOOL>(wParam));
    return 0;
}

void CZaraToolBar::OnGlobalFontsChanged()
{
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
        static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos))->OnGlobalFontsChanged();
}

// ---------------------------------------------------------------------------
// The look, images and shape

void CZaraToolBar::OnChangeVisualManager()
{
    // Same choice as in OnCreate, but this can run before the window exists, so the handle is
    // checked here. SetRoundedRgn checks it for itself.
    m_bRoundShape = CZaraVisualManager::GetInstance()->IsToolbarRoundShape(this);
    if (m_bRoundShape)
        SetRoundedRgn();
    else if (GetSafeHwnd() != nullptr)
        SetWindowRgn(nullptr, FALSE);
    // Locked and tabbed bars keep their size when the look changes.
    if (!m_bLocked && !IsTabbed() && GetSafeHwnd() != nullptr)
        AdjustSizeImmediate(TRUE);
    RefreshImageColors();
    m_penDrag.DeleteObject();
    m_penDrag.CreatePen(PS_SOLID, 1, g_globalData.m_clrBarText);
}

void CZaraToolBar::SetRoundedRgn()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Without a dock bar as parent, as when floating, the bar drops any earlier region and stays
    // rectangular.
    if (!m_bRoundShape || GetParentDockBar() == nullptr) {
        SetWindowRgn(nullptr, FALSE);
        return;
    }
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // The region leaves out its right and bottom edges, so one is added to each: a bar of 200 x 30
    // needs 201 x 31 to be covered fully. The coordinates start at the window's own corner, so
    // only the width and height of the screen rect are used.
    HRGN hRgn = ::CreateRoundRectRgn(0, 0, rectWindow.Width() + 1, rectWindow.Height() + 1, 4, 4);
    // After a successful call the system owns the region, so it must not be deleted or reused
    // here. FALSE means no repaint, which is left to the callers.
    SetWindowRgn(hRgn, FALSE);
}

void CZaraToolBar::RedrawCustomizeButton()
{
    if (GetSafeHwnd() == nullptr || m_pCustomizeBtn == nullptr)
        return;
    const CRect rect = GetCustomizeButtonRedrawRect();
    RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

CRect CZaraToolBar::GetCustomizeButtonRedrawRect() const
{
    if (m_pCustomizeBtn == nullptr)
        return CRect(0, 0, 0, 0);
    CRect rect = m_pCustomizeBtn->GetInvalidateRect();
    // The margin is added on the right and bottom first, then the extra size on all sides. A rect
    // of (180, 0, 192, 24) with an extra of 2 x 0 becomes (178, 0, 204, 34).
    rect.right += 10;
    rect.bottom += 10;
    if (const auto* pCustomize = DYNAMIC_DOWNCAST(CCustomizeButton, m_pCustomizeBtn)) {
        const CSize sizeExtra = pCustomize->GetExtraSize();
        rect.InflateRect(sizeExtra.cx, sizeExtra.cy);
    }
    return rect;
}

// Relies on the customize button being the last in m_Buttons: it is appended at -1 and removed
// from the tail. If it already exists, only its command and text change and no new layout is
// needed.
void CZaraToolBar::EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                                         BOOL bQuickCustomize)
{
    BOOL bChanged = FALSE;
    if (bEnable) {
        if (auto* pCustomize = DYNAMIC_DOWNCAST(CCustomizeButton, m_pCustomizeBtn)) {
            pCustomize->SetCustomizeCmd(uiCustomizeCmd, strCustomizeText);
        } else {
            if (InsertButtonCopy(CCustomizeButton(uiCustomizeCmd, strCustomizeText), -1) < 0)
                return;
            m_pCustomizeBtn = static_cast<CZaraToolbarButton*>(m_Buttons.GetTail());
            bChanged = TRUE;
        }
        m_bQuickCustomize = bQuickCustomize;
    } else if (m_pCustomizeBtn != nullptr) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.RemoveTail());
        // The button is told to cancel what it has in progress while it is still whole. The
        // pointer is cleared before the layout below reads it.
        pButton->OnCancelMode();
        delete pButton;
        m_pCustomizeBtn = nullptr;
        bChanged = TRUE;
    }

    // The frame's layout, which an application may override, can take the
    // bar with it: nothing of the bar is read once it is gone.
    CZaraAliveCheck alive(this);
    if (bChanged && GetSafeHwnd() != nullptr) {
        AdjustLayout();
        if (alive.IsGone())
            return;
        if (IsFloating()) {
            auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame());
            // The two values differ only in bit 0x10, which is set while the bar has a customize
            // button.
            if (pMiniFrame != nullptr && pMiniFrame->GetSafeHwnd() != nullptr)
                pMiniFrame->SetCaptionButtons(m_pCustomizeBtn != nullptr ? 0x12 : 0x02);
            AdjustParentLayout();
        } else {
            // A docked bar first updates its own rect, then its row is arranged around it, and
            // only then does the frame lay out everything again.
            UpdateWindowRect();
            if (CZaraDockBarRow* pRow = GetDockBarRow())
                pRow->ArrangeBars(this);
            if (CFrameWnd* pFrame = GetParentFrame())
                pFrame->RecalcLayout();
        }
        if (alive.IsGone())
            return;
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CZaraToolBar::RefreshImageColors()
{
    // The shared sets are reset from any bar, locked or not. A locked bar also draws from sets of
    // its own, which are handled after the test. Empty sets are skipped.
    CZaraToolBarImages* shared[] = {&m_Images,          &m_ColdImages,  &m_DisabledImages,
                                    &m_MenuImages,      &m_DisabledMenuImages, &m_LargeImages,
                                    &m_LargeColdImages, &m_LargeDisabledImages};
    for (CZaraToolBarImages* pImages : shared)
        if (pImages->GetCount() > 0)
            pImages->ResetScale();
    if (!m_bLocked)
        return;
    CZaraToolBarImages* own[] = {&m_ImagesLocked,          &m_ColdImagesLocked,      &m_DisabledImagesLocked,
                                 &m_MenuImagesLocked,      &m_DisabledMenuImagesLocked, &m_LargeImagesLocked,
                                 &m_LargeColdImagesLocked, &m_LargeDisabledImagesLocked};
    for (CZaraToolBarImages* pImages : own)
        if (pImages->GetCount() > 0)
            pImages->ResetScale();
}

void CZaraToolBar::UpdateButtonImages()
{
    // A locked bar has its own image sets, so the shared table from command to image does not
    // apply to it.
    if (m_bLocked)
        return;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
        static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos))->UpdateImageFromCommand();
    // A button that has lost its image turns into a text button, which changes its width, so a
    // floating bar is laid out again.
    if (IsFloating())
        AdjustLayout();
}

BOOL CZaraToolBar::IsUserDefinedToolbar() const
{
    CWnd* pFrame = zara::ToolbarTopLevelFrame(this);
    const zara::ToolbarFrameTable& frames = zara::ToolbarFrames();
    // The table entry may be null, in which case no bar counts as user defined.
    return pFrame != nullptr && frames.pfnIsUserToolbarID != nullptr &&
           frames.pfnIsUserToolbarID(pFrame, const_cast<CZaraToolBar*>(this));
}

BOOL CZaraToolBar::CanShareRowWithSibling() const
{
    if (!m_bHasSibling || m_pSiblingToolBar == nullptr)
        return FALSE;
    // Two bars off any dock bar lie on none together.
    const CZaraBaseControlBar* pDockBar = GetParentDockBar();
    return pDockBar != nullptr && pDockBar == m_pSiblingToolBar->GetParentDockBar();
}

BOOL CZaraToolBar::IsSiblingInSameRow() const
{
    // The test for a row of its own keeps two bars that lie in no row from matching as null
    // against null.
    return m_bHasSibling && m_pSiblingToolBar != nullptr && GetDockBarRow() != nullptr &&
           GetDockBarRow() == m_pSiblingToolBar->GetDockBarRow();
}

void CZaraToolBar::RedrawUnderlines()
{
    for (POSITION pos = m_lstAllToolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CZaraToolBar*>(m_lstAllToolbars.GetNext(pos));
        if (!::IsWindow(pBar->GetSafeHwnd()))
            continue;
        BOOL bAny = FALSE;
        for (int i = 0; i < pBar->GetCount(); ++i) {
            CZaraToolbarButton* pButton = pBar->GetButton(i);
            // A doubled ampersand matches too, which costs a needless redraw and nothing more.
            if (!(pButton->m_nStyle & TBBS_SEPARATOR) && pButton->m_bText && pButton->m_strText.Find(L'&') >= 0) {
                pBar->InvalidateButton(i);
                bAny = TRUE;
            }
        }
        // The invalid buttons are painted in one go for each bar, without waiting for the next
        // paint message.
        if (bAny)
            pBar->UpdateWindow();
    }
}

COLORREF CZaraToolBar::GetDefaultTextColor()
{
    return g_globalData.m_clrBtnText;
}

// ---------------------------------------------------------------------------
// Floating and docking

void CZaraToolBar::EnableDocking(DWORD dwAlignment)
{
    CZaraBaseToolBar::EnableDocking(dwAlignment);
    SetControlBarStyle(DARO_CBRS_FLOAT);
}

void CZaraToolBar::OnParentChanged(CWnd* pWndOldParent)
{
    CZaraBaseToolBar::OnParentChanged(pWndOldParent);
    OnAfterChangeParent(pWndOldParent);
}

void CZaraToolBar::OnAfterChangeParent(CWnd* /*pWndOldParent*/)
{
    // The flag is taken from the actual parent, so it stays right when the bar is moved without
    // OnAfterFloat or OnAfterDock running.
    m_bFloating = zara::IsKindOfClassName(GetParent(), "CZaraMiniFrameWnd");
}

void CZaraToolBar::OnAfterFloat()
{
    CZaraBaseToolBar::OnAfterFloat();
    // The bar takes its last used floating width first, because the mini frame is then sized to
    // the bar's content.
    CalcSizeForLength(GetMRUWidth(), FALSE);
    // The mini frame fits the bar, shown or not yet.
    if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame()))
        pMiniFrame->SizeToContent();
    m_bFloating = TRUE;
}

void CZaraToolBar::OnAfterDock(CZaraBaseControlBar* pBar, LPCRECT lpRect, int nMethod)
{
    CZaraBaseToolBar::OnAfterDock(pBar, lpRect, nMethod);
    m_bFloating = FALSE;
    // The parent is repainted where the bar now lies. The screen rect has to be turned into the
    // parent's client coordinates first, as RedrawWindow expects.
    if (CWnd* pParent = GetParent()) {
        CRect rect;
        GetWindowRect(rect);
        pParent->ScreenToClient(rect);
        pParent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}
