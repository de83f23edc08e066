/*
 * Gives a dialog-like owner window its themed look and behaviour: it subclasses plain child
 * controls, answers colour requests, lays out and draws the client area, steers input while a
 * popup menu is open, and restores and saves the window's placement. The owner forwards its
 * messages here; settings made before its window exists are only stored, and methods that need the
 * window return early. OnCreate binds the layout and OnDestroy frees the controls and saves the
 * placement while the handle is still valid. Clicks reach ProcessMouseClick by two ways,
 * PreTranslateMessage and a per-thread mouse hook for points outside the owner. Handlers that send
 * messages which may close the owner check afterwards whether it is still alive.
 */
#include "CZaraDlgImpl.h"

#include "CZaraAliveCheck.h"

#include "CZaraButton.h"
#include "CZaraComboBox.h"
#include "CZaraEdit.h"
#include "CZaraEditDropDownList.h"
#include "CZaraControlsLayout.h"
#include "CZaraDialog.h"
#include "CZaraPropertySheet.h"
#include "CZaraGlobalData.h"
#include "CZaraGestureConfig.h"
#include "CZaraGestureManager.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGroup.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraProgressCtrl.h"
#include "CZaraRegistry.h"
#include "CZaraScrollBar.h"
#include "CZaraSliderCtrl.h"
#include "CZaraSpinButtonCtrl.h"
#include "CZaraStatic.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "ZaraLookHelpers.h"
#include "ZaraWindowShadow.h"
#include "CZaraWorkspace.h"
#include "RegistryAccessor.h"
#include "TooltipFactory.h"

namespace {

// While this is null, WorkAreaOffset measures the monitor itself.
CZaraDlgImpl::PFNWORKAREAOFFSET s_pfnWorkAreaOffset = nullptr;
// Hooking, unhooking and reading the cursor go through this table, so SetMouseHookApi can replace
// them together.
CZaraDlgImpl::MouseHookApi s_mouseHookApi = CZaraDlgImpl::SystemMouseHookApi();

// One hook per UI thread, while a dialog of that thread has a menu open.
thread_local HHOOK t_hMouseHook = nullptr;
// The object that gets the hook's clicks: the last one to pass a menu to SetActiveMenu. It is
// cleared together with the hook.
thread_local CZaraDlgImpl* t_pMouseHookTarget = nullptr;

CString ClassNameOf(HWND hwnd)
{
    // The buffer starts zeroed, so a failed call yields an empty string, which matches none of the
    // class names compared below.
    wchar_t szClass[256] = {};
    ::GetClassNameW(hwnd, szClass, 255);
    return szClass;
}

// Work area and monitor of a window, or of a point.
BOOL MonitorAreas(HMONITOR hMonitor, CRect& rectMonitor, CRect& rectWork)
{
    // A null monitor or a failed query falls through to the primary monitor's work area, so
    // rectWork is filled in either case.
    MONITORINFO mi = {sizeof(MONITORINFO)};
    if (hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &mi)) {
        rectMonitor = mi.rcMonitor;
        rectWork = mi.rcWork;
        return TRUE;
    }
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    // The empty monitor rectangle and FALSE tell the caller that there is no monitor origin to
    // subtract from rectWork.
    rectMonitor.SetRect(0, 0, 0, 0);
    return FALSE;
}

}  // namespace

// Runtime classes by control kind, shared by every instance; CreateControl looks here before it
// uses its built-in choice.
CMap<int, int, CRuntimeClass*, CRuntimeClass*> CZaraDlgImpl::m_ControlClasses;

// The owner is kept as a bare pointer and its window is not touched, as it need not exist yet. The
// 10 given to the lists is their allocation block, not a limit.
CZaraDlgImpl::CZaraDlgImpl(CWnd& owner)
    : m_pOwner(&owner), m_bNoShadow(FALSE), m_bDrawGroups(TRUE), m_bVisualManagerStyle(FALSE),
      m_bVisualManagerNCArea(FALSE), m_AeroMargins(), m_bTransparentStaticCtrls(TRUE), m_bHasBorder(FALSE), m_bHasCaption(TRUE),
      m_bWhiteBackground(FALSE), m_bDragClientArea(FALSE), m_pToolTip(nullptr), m_hwndInfoTipHot(nullptr), m_lstNonSubclassedItems(10),
      m_lstNonSubclassedClasses(10), m_bAutoSizeControls(FALSE), m_lstNoAutoSize(10), m_pLayout(nullptr),
      m_MinMaxInfo(), m_rectSizeBox(0, 0, 0, 0), m_bSizeBox(FALSE), m_bBackstageMode(FALSE),
      m_bSavePlacement(FALSE), m_bPlacementRestored(FALSE), m_BackgroundPlacement(BACKGR_TILE), m_nHotSysButton(0),
      m_nHitSysButton(0), m_rectRedraw(0, 0, 0, 0), m_bWindowPosChanging(FALSE), m_bHasWindowRgn(FALSE),
      m_pShadow(nullptr)
{
}

CZaraDlgImpl::~CZaraDlgImpl()
{
    // The hook holds a bare pointer to this object; left in place, the next click would run
    // through freed memory.
    if (t_pMouseHookTarget == this)
        RemoveMouseHook();
    DeleteCaptionButtons();
    delete m_pLayout;
    delete m_pShadow;
    // Normally emptied at WM_DESTROY; an owner destroyed without one still frees them.
    DeleteSubclassedCtrls();
}

// ---- the look of the children

int CZaraDlgImpl::ControlKindOf(LPCTSTR lpszClassName, DWORD dwStyle)
{
    // The comparisons below are case-sensitive, so the name has to be spelled as GetClassName
    // returns it.
    const CString strClass = lpszClassName;
    if (strClass == L"Static")
        return ControlStatic;
    // The low four bits hold the button type. A style of 0x50000007 gives 7, BS_GROUPBOX, and so a
    // group; 0x50000003, an automatic check box, gives a button.
    if (strClass == L"Button")
        return (dwStyle & 0x0F) == BS_GROUPBOX ? ControlGroup : ControlButton;
    if (strClass == L"msctls_progress32")
        return ControlProgress;
    if (strClass == L"msctls_trackbar32")
        return ControlSlider;
    if (strClass == L"Edit")
        return ControlEdit;
    if (strClass == L"ComboBox")
        return ControlComboBox;
    if (strClass == L"ScrollBar")
        return ControlScrollBar;
    if (strClass == L"msctls_updown32")
        return ControlSpin;
    // A negative kind makes EnableVisualManagerStyle leave the window as it is.
    return -1;
}

// Returns a new object without a window; the caller owns it and attaches it to the existing
// control by subclassing.
CWnd* CZaraDlgImpl::CreateControl(int nKind)
{
    CRuntimeClass* pClass = nullptr;
    // A registered class replaces the built-in one, with no falling back to the switch: if it
    // cannot produce a CWnd the result is null and the control stays plain.
    if (m_ControlClasses.Lookup(nKind, pClass) && pClass != nullptr)
        return DYNAMIC_DOWNCAST(CWnd, pClass->CreateObject());
    switch (nKind) {
    case ControlButton: return new CZaraButton;
    case ControlGroup: {
        CZaraGroup* pGroup = new CZaraGroup;
        // DrawChildGroups tests this flag, so a group created here has its frame drawn by the
        // owner exactly when group drawing is on.
        pGroup->m_bOwnerDrawn = m_bDrawGroups;
        return pGroup;
    }
    case ControlProgress: return new CZaraProgressCtrl;
    case ControlSlider: return new CZaraSliderCtrl;
    case ControlStatic: return new CZaraStatic;
    case ControlEdit: return new CZaraEdit;
    case ControlComboBox: return new CZaraComboBox;
    case ControlScrollBar: return new CZaraScrollBar;
    case ControlSpin: return new CZaraSpinButtonCtrl;
    default: return nullptr;
    }
}

// A control is left alone if its ID is in the list of the current call or in the one kept from an
// earlier call.
BOOL CZaraDlgImpl::IsExcluded(UINT nId, const CList<UINT, UINT>* plst) const
{
    if (plst != nullptr && plst->Find(nId) != nullptr)
        return TRUE;
    return m_lstNonSubclassedItems.Find(nId) != nullptr;
}

BOOL CZaraDlgImpl::IsClassExcluded(LPCTSTR lpszClass) const
{
    // Exact, case-sensitive comparison: an entry "edit" does not exclude the class "Edit".
    for (POSITION pos = m_lstNonSubclassedClasses.GetHeadPosition(); pos != nullptr;)
        if (m_lstNonSubclassedClasses.GetNext(pos) == lpszClass)
            return TRUE;
    return FALSE;
}

// Switches the themed look on or off and passes the new state to the children. Plain controls are
// subclassed only when switching on; switching off keeps the objects already attached and merely
// tells them.
BOOL CZaraDlgImpl::EnableVisualManagerStyle(BOOL bEnable, BOOL bNCArea, const CList<UINT, UINT>* plstNonSubclassedItems)
{
    m_bVisualManagerStyle = bEnable;
    m_bVisualManagerNCArea = bNCArea;
    // The IDs are copied only while the kept list is empty. A later call's list still applies to
    // that call through IsExcluded, but OnCtlColor goes on using the first one.
    if (m_lstNonSubclassedItems.IsEmpty() && plstNonSubclassedItems != nullptr)
        m_lstNonSubclassedItems.AddTail(const_cast<CList<UINT, UINT>*>(plstNonSubclassedItems));
    // Without a window there are no children to subclass; the flags are kept, and another call is
    // needed once the controls exist.
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return TRUE;
    for (HWND hwnd = ::GetWindow(m_pOwner->GetSafeHwnd(), GW_CHILD); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        // An excluded child is skipped entirely, so it does not get the mode message at the end of
        // the loop either.
        if (IsExcluded((UINT)::GetDlgCtrlID(hwnd), plstNonSubclassedItems))
            continue;
        // Null means that no CWnd object is attached to the window yet. A control the program has
        // already wrapped must not be subclassed again, as a handle belongs to one permanent
        // object.
        CWnd* pPermanent = CWnd::FromHandlePermanent(hwnd);
        if (CZaraButton* pButton = DYNAMIC_DOWNCAST(CZaraButton, pPermanent))
            pButton->m_bVisualManagerStyle = bEnable;
        if (bEnable && pPermanent == nullptr) {
            const CString strClass = ClassNameOf(hwnd);
            if (IsClassExcluded(strClass))
                continue;
            const int nKind = ControlKindOf(strClass, (DWORD)::GetWindowLongPtrW(hwnd, GWL_STYLE));
            if (nKind >= 0) {
                if (CWnd* pControl = CreateControl(nKind)) {
                    // From here on the array owns the object, and DeleteSubclassedCtrls destroys
                    // its window and frees it.
                    m_arSubclassedCtrls.Add(pControl);
                    pControl->SubclassWindow(hwnd);
                    if (CZaraButton* pButton = DYNAMIC_DOWNCAST(CZaraButton, pControl))
                        pButton->m_bVisualManagerStyle = bEnable;
                }
            }
        }
        ::SendMessageW(hwnd, ZARA_ONSETCONTROLVMMODE, bEnable, 0);
    }
    // FALSE here means that nothing was repainted, for instance because the owner is still hidden;
    // the children have already been switched.
    if (!SetupNonClientArea() || !m_pOwner->IsWindowVisible())
        return FALSE;
    return m_pOwner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Chooses the brush and text colours for a child's background. Null means no choice was made here,
// which leaves the colours to the caller.
HBRUSH CZaraDlgImpl::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd == nullptr)
        return nullptr;
    if (m_bVisualManagerStyle && !m_lstNonSubclassedItems.IsEmpty() &&
        m_lstNonSubclassedItems.Find((UINT)pWnd->GetDlgCtrlID()) != nullptr)
        return nullptr;
    // Check boxes, radio buttons and group boxes also ask with the static code, which is why a
    // Button branch follows; push buttons ask with another code and end here.
    if (nCtlColor != CTLCOLOR_STATIC)
        return nullptr;
    const CString strClass = ClassNameOf(pWnd->GetSafeHwnd());
    if (IsClassExcluded(strClass))
        return nullptr;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // The white background gives way to high contrast and to a dark theme, where light text on
    // white could not be read.
    const BOOL bWhite = m_bWhiteBackground && !zara::look::IsHighContrast() && !pLook->IsDarkTheme();
    const DWORD dwStyle = pWnd->GetStyle();
    if (strClass == L"Static") {
        pDC->SetBkMode(TRANSPARENT);
        if (m_bVisualManagerStyle)
            pDC->SetTextColor(pLook->GetDialogTextColor(m_pOwner));
        // A hollow brush lets the owner's background show through. Styles with both low bits set,
        // such as SS_ICON (3), are kept from it and get a filled background below.
        if (m_bTransparentStaticCtrls && (dwStyle & 0x3) != 0x3)
            return (HBRUSH)::GetStockObject(NULL_BRUSH);
        if (bWhite)
            return (HBRUSH)::GetStockObject(WHITE_BRUSH);
        CBrush* pBrush = pLook->GetDialogBackgroundBrush(m_pOwner);
        return pBrush != nullptr ? (HBRUSH)pBrush->GetSafeHandle() : nullptr;
    }
    if (strClass == L"Button") {
        // A nonzero type in the low three bits, such as BS_AUTOCHECKBOX (3), takes the theme's
        // brush; BS_PUSHBUTTON is 0 and goes on to the stock brushes.
        if ((dwStyle & 0x7) != 0 && m_bVisualManagerStyle) {
            pDC->SetTextColor(g_globalData.m_clrBtnText);
            pDC->SetBkMode(TRANSPARENT);
            CBrush* pBrush = pLook->GetDialogBackgroundBrush(m_pOwner);
            return pBrush != nullptr ? (HBRUSH)pBrush->GetSafeHandle() : nullptr;
        }
        if ((dwStyle & 0x2) == 0)
            pDC->SetBkMode(TRANSPARENT);
        return (HBRUSH)::GetStockObject(bWhite ? WHITE_BRUSH : NULL_BRUSH);
    }
    return nullptr;
}

// Marks the owner as a backstage page, which also enables the Home and Escape handling in
// OnBackstageKeyDown. Children are told only if the window exists.
void CZaraDlgImpl::EnableBackstageMode()
{
    m_bBackstageMode = TRUE;
    // With the hollow brush off, OnCtlColor fills behind static controls with white or the theme's
    // brush.
    m_bTransparentStaticCtrls = FALSE;
    m_bWhiteBackground = CZaraVisualManager::GetInstance()->IsBackstageCommandThemed();
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return;
    for (HWND hwnd = ::GetWindow(m_pOwner->GetSafeHwnd(), GW_CHILD); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        ::SendMessageW(hwnd, ZARA_ONSETCONTROBACKSTAGEMMODE, 0, 0);
}

BOOL CZaraDlgImpl::HasAeroMargins() const
{
    return m_AeroMargins.cxLeftWidth != 0 || m_AeroMargins.cxRightWidth != 0 || m_AeroMargins.cyTopHeight != 0 ||
           m_AeroMargins.cyBottomHeight != 0;
}

// Cuts the client area into left, right, top and bottom bands, in that order. For a client of 300
// by 200 with only a top margin of 30, bands[2] is 0,0 to 300,30 and the others are empty. Bands
// may overlap in the corners.
void CZaraDlgImpl::GetAeroBands(CRect bands[4]) const
{
    CRect rectClient;
    m_pOwner->GetClientRect(rectClient);
    for (int i = 0; i < 4; ++i)
        bands[i] = rectClient;
    bands[0].right = rectClient.left + m_AeroMargins.cxLeftWidth;
    bands[1].left = rectClient.right - m_AeroMargins.cxRightWidth;
    bands[2].bottom = rectClient.top + m_AeroMargins.cyTopHeight;
    bands[3].top = rectClient.bottom - m_AeroMargins.cyBottomHeight;
}

// Extends the glass frame into the client area and tells each child whether it lies on glass. The
// margins are kept, so OnDwmCompositionChanged can apply them again.
BOOL CZaraDlgImpl::EnableAero(const MARGINS& margins)
{
    m_AeroMargins = margins;
    // This comes before the loop below so that controls subclassed here already receive the glass
    // message through their new objects.
    if (HasAeroMargins() && !m_bVisualManagerStyle)
        EnableVisualManagerStyle(TRUE, FALSE);
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return TRUE;
    const BOOL bResult = GlobalDwmExtendFrameIntoClientArea(m_pOwner->GetSafeHwnd(), &m_AeroMargins);
    // With composition off or no margins, every child is sent FALSE, which also takes back an
    // earlier glass state.
    const BOOL bGlass = g_globalData.IsDwmCompositionEnabled() && HasAeroMargins();
    CRect bands[4];
    GetAeroBands(bands);
    for (HWND hwnd = ::GetWindow(m_pOwner->GetSafeHwnd(), GW_CHILD); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        BOOL bOnGlass = FALSE;
        if (bGlass) {
            CRect rectChild;
            ::GetWindowRect(hwnd, rectChild);
            // The bands are in client coordinates, so the child's screen rectangle is converted
            // before they are compared.
            m_pOwner->ScreenToClient(rectChild);
            for (const CRect& band : bands) {
                CRect rectCommon;
                // Any overlap counts: a child from y 20 to 40 under a top band 30 high shares ten
                // rows and is on glass. One that starts at exactly 30 shares nothing and is not.
                if (!band.IsRectEmpty() && rectCommon.IntersectRect(band, rectChild))
                    bOnGlass = TRUE;
            }
        }
        ::SendMessageW(hwnd, ZARA_ONSETCONTROLAERO, bOnGlass, 0);
    }
    if (m_pOwner->IsWindowVisible())
        m_pOwner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return bResult;
}

void CZaraDlgImpl::DrawAeroMargins(CDC* pDC)
{
    if (!HasAeroMargins() || m_pOwner->GetSafeHwnd() == nullptr || !g_globalData.IsDwmCompositionEnabled())
        return;
    // Black is what the glass shows through.
    CRect bands[4];
    GetAeroBands(bands);
    for (const CRect& band : bands)
        if (!band.IsRectEmpty())
            pDC->FillSolidRect(band, RGB(0, 0, 0));
}

void CZaraDlgImpl::OnDwmCompositionChanged()
{
    // A FALSE from the non-client setup ends the handling here, without touching margins or
    // repainting.
    if (!SetupNonClientArea())
        return;
    // Calling EnableAero with the stored margins extends the frame again and refreshes the glass
    // state of the children, which depends on composition.
    if (HasAeroMargins())
        EnableAero(m_AeroMargins);
    m_pOwner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Tells the controls below the owner, at any depth, to show or hide their mnemonic underlines.
void CZaraDlgImpl::BroadcastUnderlineState(BOOL bShow, BOOL bRepaint)
{
    if (g_globalData.m_bSysKeyboardCues || m_pOwner->GetSafeHwnd() == nullptr)
        return;
    // A static function of a local struct can call itself by name, which the walk down the window
    // tree needs.
    struct Walk {
        static void Children(HWND hwndParent, BOOL bShow, BOOL bRepaint)
        {
            for (HWND hwnd = ::GetWindow(hwndParent, GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
                // The message goes only to windows with an attached object, but the walk descends
                // through the others too, so a wrapped control inside a plain container is still
                // reached.
                if (CWnd::FromHandlePermanent(hwnd) != nullptr)
                    ::SendMessageW(hwnd, ZARA_ONCHANGEUNDERLINE, bShow, bRepaint);
                Children(hwnd, bShow, bRepaint);
            }
        }
    };
    Walk::Children(m_pOwner->GetSafeHwnd(), bShow, bRepaint);
}

// Fits check boxes, radio buttons and static texts to their content. It works on attached objects,
// so controls must already be subclassed or wrapped to be sized.
void CZaraDlgImpl::AutoSizeControls()
{
    if (!m_bAutoSizeControls || m_pOwner->GetSafeHwnd() == nullptr)
        return;
    for (HWND hwnd = ::GetWindow(m_pOwner->GetSafeHwnd(), GW_CHILD); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        if (m_lstNoAutoSize.Find((UINT)::GetDlgCtrlID(hwnd)) != nullptr)
            continue;
        CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
        // Push buttons match this branch but keep their size.
        if (CZaraButton* pButton = DYNAMIC_DOWNCAST(CZaraButton, pWnd)) {
            if (pButton->IsCheckBox() || pButton->IsRadioButton())
                pButton->SizeToContent(FALSE);
        } else if (CZaraStatic* pStatic = DYNAMIC_DOWNCAST(CZaraStatic, pWnd)) {
            pStatic->SizeToContent(0);
        }
    }
}

// ---- layout and drawing

BOOL CZaraDlgImpl::EnableLayout(BOOL bEnable, CRuntimeClass* pRTC, BOOL bResizeBox)
{
    // The old layout goes first, so every failure below also leaves the owner without one. Methods
    // that use the layout test the pointer for null.
    delete m_pLayout;
    m_pLayout = nullptr;
    if (!bEnable)
        return TRUE;
    if (pRTC == nullptr)
        pRTC = RUNTIME_CLASS(CZaraStaticLayout);
    if (!pRTC->IsDerivedFrom(RUNTIME_CLASS(CZaraControlsLayout)))
        return FALSE;
    // The object is only constructed here; OnCreate binds it to the owner's window.
    m_pLayout = DYNAMIC_DOWNCAST(CZaraControlsLayout, pRTC->CreateObject());
    m_bSizeBox = bResizeBox;
    return m_pLayout != nullptr;
}

// Recomputes the size box after a change of size, repaints what is stale and then lets the layout
// move the controls.
void CZaraDlgImpl::AdjustControlsLayout()
{
    if (m_pLayout == nullptr)
        return;
    BOOL bInvalidated = FALSE;
    if (m_bSizeBox) {
        // The old corner is invalidated before its rectangle is overwritten; otherwise the grip
        // drawn there would stay visible after the window grows.
        if (!m_rectSizeBox.IsRectEmpty()) {
            m_pOwner->InvalidateRect(m_rectSizeBox);
            bInvalidated = TRUE;
        }
        CRect rectClient;
        m_pOwner->GetClientRect(rectClient);
        m_rectSizeBox = rectClient;
        // The box is one scroll bar wide and high, in the bottom right corner: for a client of 400
        // by 300 and metrics of 17 it starts at 383,283.
        m_rectSizeBox.left = rectClient.right - ::GetSystemMetrics(SM_CXVSCROLL);
        m_rectSizeBox.top = rectClient.bottom - ::GetSystemMetrics(SM_CYHSCROLL);
        if (!m_rectSizeBox.IsRectEmpty()) {
            m_pOwner->InvalidateRect(m_rectSizeBox);
            bInvalidated = TRUE;
        }
    } else if (!m_rectSizeBox.IsRectEmpty()) {
        // An empty rectangle is how DrawSizeBox knows that there is nothing to draw.
        m_rectSizeBox.SetRectEmpty();
    }
    // Info tips sit beside their controls, which the layout is about to move.
    if (!m_InfoTips.IsEmpty()) {
        m_pOwner->Invalidate();
        bInvalidated = TRUE;
    }
    // UpdateWindow paints the invalid parts at once, before AdjustLayout moves the children.
    if (bInvalidated)
        m_pOwner->UpdateWindow();
    m_pLayout->AdjustLayout();
}

void CZaraDlgImpl::DrawSizeBox(CDC* pDC)
{
    if (m_rectSizeBox.IsRectEmpty())
        return;
    if (zara::look::IsHighContrast())
        pDC->SetBkMode(TRANSPARENT);
    CZaraVisualManager::GetInstance()->OnDrawDialogSizeBox(pDC, m_pOwner, m_rectSizeBox);
}

// Draws the owner's picture tiled or in one corner, at its own size; it is never stretched.
void CZaraDlgImpl::DrawBackgroundImage(CDC* pDC, CRect rectClient)
{
    if (m_BackgroundImage.GetCount() == 0)
        return;
    const CSize size = m_BackgroundImage.GetImageSize();
    // The size is the step of the tiling loops, so a zero would keep them from ending.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    auto drawAt = [&](int x, int y) {
        m_BackgroundImage.DrawAligned(pDC, CRect(CPoint(x, y), size), 0, 0, 0);
    };
    switch (m_BackgroundPlacement) {
    case BACKGR_TILE:
        // Starts a new column while the left edge is inside the client area. With a width of 250
        // and a picture 100 wide, columns start at 0, 100 and 200, the last one running past the
        // edge.
        for (int x = rectClient.left; x - rectClient.left < rectClient.Width(); x += size.cx)
            for (int y = rectClient.top; y - rectClient.top < rectClient.Height(); y += size.cy)
                drawAt(x, y);
        break;
    // A picture larger than the client area keeps its anchored corner: 300 wide in a client of 200
    // starts at -100, and its left part is cut off.
    case BACKGR_TOPRIGHT: drawAt(rectClient.right - size.cx, rectClient.top); break;
    case BACKGR_BOTTOMLEFT: drawAt(rectClient.left, rectClient.bottom - size.cy); break;
    case BACKGR_BOTTOMRIGHT: drawAt(rectClient.right - size.cx, rectClient.bottom - size.cy); break;
    default: drawAt(rectClient.left, rectClient.top); break;
    }
}

// Draws the frames of group boxes as part of the owner's own painting, in the owner's client
// coordinates.
void CZaraDlgImpl::DrawChildGroups(CDC* pDC)
{
    if (!m_bDrawGroups || m_pOwner->GetSafeHwnd() == nullptr)
        return;
    for (HWND hwnd = ::GetWindow(m_pOwner->GetSafeHwnd(), GW_CHILD); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        CZaraGroup* pGroup = DYNAMIC_DOWNCAST(CZaraGroup, CWnd::FromHandlePermanent(hwnd));
        // The group's own WS_VISIBLE bit is tested, not IsWindowVisible, so the frames are drawn
        // even if a parent of the group is hidden at that moment.
        if (pGroup == nullptr || !pGroup->m_bOwnerDrawn || (pGroup->GetStyle() & WS_VISIBLE) == 0)
            continue;
        CRect rect;
        pGroup->GetWindowRect(rect);
        m_pOwner->ScreenToClient(rect);
        pGroup->DrawFrame(pDC, rect);
    }
}

// ---- creation and destruction

int CZaraDlgImpl::OnCreate()
{
    // Mirroring is set before the client area is measured and the layout is created.
    if (g_globalData.m_bIsRTL)
        m_pOwner->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // A child window gets no size box, whatever EnableLayout asked for.
    if (m_pOwner->GetStyle() & WS_CHILD)
        m_bSizeBox = FALSE;
    if (m_pLayout == nullptr)
        return 0;
    // On failure the layout is freed and cleared, so later resize messages find none; -1 is how an
    // MFC OnCreate reports that creation failed.
    if (!m_pLayout->Create(m_pOwner)) {
        delete m_pLayout;
        m_pLayout = nullptr;
        return -1;
    }
    const BOOL bSheet = zara::IsKindOfClassName(m_pOwner, "CZaraPropertySheet");
    if ((m_pOwner->GetStyle() & WS_CHILD) == 0 && (DYNAMIC_DOWNCAST(CZaraDialog, m_pOwner) != nullptr || bSheet)) {
        // The client size is taken before the style changes. The window is then rebuilt around it,
        // so the controls keep their room inside the thicker frame.
        CRect rectClient;
        m_pOwner->GetClientRect(rectClient);
        // The fixed dialog frame is exchanged for a sizing one, without which the user could not
        // resize the window for the layout to act.
        m_pOwner->ModifyStyle(DS_MODALFRAME, WS_POPUP | WS_THICKFRAME);
        CRect rectWindow = rectClient;
        ::AdjustWindowRectEx(rectWindow, m_pOwner->GetStyle(), ::GetMenu(m_pOwner->GetSafeHwnd()) != nullptr,
                             m_pOwner->GetExStyle());
        // The library's own caption takes its height from the client area (see OnNcCalcSize).
        if (IsOwnerDrawCaption() && !CZaraVisualManager::GetInstance()->IsDwmCaptionSupported()) {
            const int nCaption = ::GetSystemMetrics(SM_CYCAPTION);
            // The caption height is split so that an odd value loses nothing: 23 adds 11 above and
            // 12 below. Only the resulting width and height are used, as the window is not moved.
            rectWindow.top -= nCaption / 2;
            rectWindow.bottom += nCaption - nCaption / 2;
        }
        m_pOwner->SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(),
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        // The initial size becomes the smallest one the user can drag a dialog to; OnGetMinMaxInfo
        // hands it to Windows. Sheets get no such limit here.
        if (!bSheet) {
            m_MinMaxInfo.ptMinTrackSize.x = rectWindow.Width();
            m_MinMaxInfo.ptMinTrackSize.y = rectWindow.Height();
        }
    }
    if (!bSheet && !zara::IsKindOfClassName(m_pOwner, "CZaraPropertyPage")) {
        CRect rectClient;
        m_pOwner->GetClientRect(rectClient);
        // The layout's minimum is a client size, unlike the window size kept in m_MinMaxInfo.
        m_pLayout->SetMinSize(rectClient.Size());
    }
    return 0;
}

void CZaraDlgImpl::DeleteSubclassedCtrls()
{
    // Each control gets its own WM_DESTROY (closing its popups, tooltips)
    // while its object is whole; deleting a live window would destroy it
    // from the base destructor, past the control's handlers.
    for (INT_PTR i = 0; i < m_arSubclassedCtrls.GetSize(); ++i) {
        CWnd* pControl = m_arSubclassedCtrls[i];
        // When the owner handles WM_DESTROY its children still exist, so this is normally the path
        // taken.
        if (pControl->GetSafeHwnd() != nullptr && ::IsWindow(pControl->GetSafeHwnd()))
            pControl->DestroyWindow();
        delete pControl;
    }
    // Emptying the array lets the destructor call this method again after OnDestroy without
    // freeing anything twice.
    m_arSubclassedCtrls.RemoveAll();
}

// Undoes what depends on the window. The object itself may go on to serve another window of the
// same owner, so pointers and sizes are reset, not just freed.
void CZaraDlgImpl::OnDestroy()
{
    DeleteSubclassedCtrls();
    // Nothing is left to take the hook's clicks.
    if (t_pMouseHookTarget == this)
        RemoveMouseHook();
    CZaraVisualManager::GetInstance()->RemoveFrameActiveState(m_pOwner);
    delete m_pShadow;
    // The destructor deletes this pointer as well, so it must not keep the old address.
    m_pShadow = nullptr;
    // This has to happen while the window exists, because the placement is read from its handle.
    // It also lets the next window restore what is saved now.
    SavePlacement();
    TooltipFactory::Destroy(m_pToolTip);
    // The smallest size was that of this window; the next one measures its own.
    m_MinMaxInfo = MINMAXINFO();
}

// ---- messages of the owner

BOOL CZaraDlgImpl::PreTranslateMessage(MSG* pMsg)
{
    // The first switch only feeds the tooltip and the info tips and never consumes a message; the
    // second decides, and TRUE from it stops the message from being dispatched.
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
        // The position is relative to the window that got the message, so only the owner's own
        // moves are used. Going through short keeps the sign: 0xFFFB becomes -5, not 65531.
        if (pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == m_pOwner->GetSafeHwnd())
            TrackHotInfoTip(CPoint((int)(short)LOWORD(pMsg->lParam), (int)(short)HIWORD(pMsg->lParam)));
        break;
    default: break;
    }
    switch (pMsg->message) {
    case WM_SYSKEYDOWN:
    case WM_CONTEXTMENU:
        // Alt closes an open menu; otherwise it shows the mnemonics.
        if (CZaraPopupMenu* pMenu = CZaraPopupMenu::GetActive()) {
            if (pMsg->wParam == VK_MENU) {
                pMenu->SendMessage(WM_CLOSE);
                return TRUE;
            }
        }
        BroadcastUnderlineState(TRUE, TRUE);
        return FALSE;
    // While a menu is open, the release of Alt is swallowed and does not reach the window.
    case WM_SYSKEYUP: return CZaraPopupMenu::GetActive() != nullptr;
    case WM_KEYDOWN: return OnKeyDown(pMsg);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        // Client messages carry positions relative to their window, while ProcessMouseClick
        // expects screen coordinates.
        CPoint pt(pMsg->lParam);
        ::ClientToScreen(pMsg->hwnd, &pt);
        // A click that destroyed its window must not be dispatched to it.
        return ProcessMouseClick(pt) || !::IsWindow(pMsg->hwnd);
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP: {
        // Non-client messages already carry screen coordinates, so no conversion is needed.
        const BOOL bConsumed = ProcessMouseClick(CPoint(pMsg->lParam));
        return TrackSystemMenu(pMsg) || bConsumed;
    }
    case WM_MOUSEWHEEL: return OnMouseWheel(pMsg);
    case WM_MOUSEMOVE: {
        CPoint pt(pMsg->lParam);
        ::ClientToScreen(pMsg->hwnd, &pt);
        return ProcessMouseMove(pt);
    }
    default: return FALSE;
    }
}

CZaraPopupMenu* CZaraDlgImpl::ActiveMenu() const
{
    // A menu that hosts the owner (a dialog shown as a drop-down) leaves
    // the owner's own keys alone.
    CZaraPopupMenu* pMenu = CZaraPopupMenu::GetActive();
    if (pMenu == nullptr || m_pOwner->GetSafeHwnd() == nullptr ||
        pMenu->GetSafeHwnd() == ::GetParent(m_pOwner->GetSafeHwnd()))
        return nullptr;
    return pMenu;
}

BOOL CZaraDlgImpl::OnKeyDown(MSG* pMsg)
{
    // The backstage keys are only for an owner without an open menu: a key
    // typed into the edit of a drop-down list stays with the edit.
    BOOL bConsumed = FALSE;
    if (OnMenuKeyDown(pMsg, bConsumed))
        return bConsumed;
    return OnBackstageKeyDown(pMsg);
}

// Returns whether an open menu took charge of the key, and sets bConsumed only in that case. With
// FALSE the caller goes on to the backstage keys.
BOOL CZaraDlgImpl::OnMenuKeyDown(MSG* pMsg, BOOL& bConsumed)
{
    CZaraPopupMenu* pMenu = ActiveMenu();
    if (CZaraToolBar::m_bCustomizeMode || pMenu == nullptr || !pMenu->IsWindowVisible())
        return FALSE;
    const UINT nKey = (UINT)pMsg->wParam;
    // Looked at before the key: it may close the menu.
    const BOOL bList = pMenu->IsListMode();
    // True when the list belongs to a control that has the focus; only then may ordinary typing
    // pass on to it.
    const BOOL bEditList = bList && zara::IsKindOfClassName(pMenu, "CZaraDropDownList") && pMenu->IsOwnerFocused();
    const auto* pEditList = DYNAMIC_DOWNCAST(CZaraEditDropDownList, pMenu);
    const BOOL bHandedToEdit = pEditList != nullptr && pEditList->HandsKeyToEdit(nKey);
    // The list's command may close the dialog: a key whose dialog went is
    // consumed, so that no caller reads the dialog.
    CZaraAliveCheck alive(m_pOwner);
    pMenu->SendMessage(WM_KEYDOWN, nKey, 0);
    // Typing goes on in the edit that owns a drop-down list; a caret key the
    // list has already given to that edit goes no further.
    bConsumed = alive.IsGone() || !bList || nKey == VK_UP || nKey == VK_DOWN || !bEditList || bHandedToEdit;
    // TRUE even if the key passes on. For a letter typed over a focused edit's list bConsumed is
    // FALSE and the edit gets it, while Down gives TRUE and stays with the list; the backstage
    // keys are tried in neither case.
    return TRUE;
}

// Escape closes the backstage view around the page and Home moves the focus to it.
BOOL CZaraDlgImpl::OnBackstageKeyDown(MSG* pMsg)
{
    if (!m_bBackstageMode || (pMsg->wParam != VK_HOME && pMsg->wParam != VK_ESCAPE))
        return FALSE;
    // The page may be nested several windows deep, so the parents are searched up to the view,
    // which is recognised by class name.
    CWnd* pView = m_pOwner->GetParent();
    while (pView != nullptr && !zara::IsKindOfClassName(pView, "CZaraRibbonBackstageView"))
        pView = pView->GetParent();
    // Without a view the key is swallowed.
    if (pView == nullptr)
        return TRUE;
    if (pMsg->wParam == VK_ESCAPE) {
        pView->SendMessage(WM_CLOSE);
        return TRUE;
    }
    HWND hwndFocus = ::GetFocus();
    // In an edit Home moves the caret, so the key is left to it.
    if (hwndFocus != nullptr && ClassNameOf(hwndFocus) == L"Edit")
        return FALSE;
    pView->SetFocus();
    return TRUE;
}

BOOL CZaraDlgImpl::OnMouseWheel(MSG* pMsg)
{
    if (CZaraPopupMenu* pMenu = CZaraPopupMenu::GetActive()) {
        // While a menu is open the wheel reaches the menu, or the hosted
        // dialog's window under the cursor, and nothing else.
        if (zara::IsKindOfClassName(pMenu, "CZaraDlgPopupMenu")) {
            // Wheel messages carry screen coordinates, as WindowFromPoint expects.
            const CPoint pt(pMsg->lParam);
            if (::WindowFromPoint(pt) == pMsg->hwnd)
                ::SendMessageW(pMsg->hwnd, WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
        } else if (pMenu->IsScrollable()) {
            pMenu->SendMessage(WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
        }
        // Returned even if the menu cannot scroll, so the window behind it does not scroll. A
        // wheel message sent on above is not dispatched a second time.
        return TRUE;
    }
    if (!m_pOwner->IsWindowEnabled())
        return FALSE;
    CZaraWorkspace* pWorkspace = GetWorkspace();
    // With this workspace setting the wheel goes by the cursor's position; otherwise it is
    // dispatched as usual to the window with the focus.
    if (pWorkspace != nullptr && pWorkspace->m_bWheelUnderCursor)
        return g_globalUtils.ProcessMouseWheel(pMsg->wParam, pMsg->lParam);
    return FALSE;
}

namespace {

UINT TrackSystemMenuModal(CMenu* pMenu, int x, int y, CWnd* pOwner)
{
    // TPM_RETURNCMD makes the call return the chosen command instead of sending it to the owner; 0
    // means that nothing was chosen.
    return (UINT)pMenu->TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y, pOwner);
}

}  // namespace

// TrackSystemMenu calls through this pointer, so the modal menu loop can be replaced.
UINT (*CZaraDlgImpl::s_pfnTrackSystemMenu)(CMenu*, int, int, CWnd*) = &TrackSystemMenuModal;

// Shows the system menu for a right click on a caption drawn by the library. Returns TRUE once the
// menu was shown, whether or not a command was chosen.
BOOL CZaraDlgImpl::TrackSystemMenu(MSG* pMsg)
{
    if (pMsg->message != WM_NCRBUTTONUP || pMsg->hwnd != m_pOwner->GetSafeHwnd() || !IsOwnerDrawCaption() ||
        (m_pOwner->GetStyle() & WS_SYSMENU) == 0)
        return FALSE;
    const CPoint pt(pMsg->lParam);
    // The owner's own hit test decides, so a right click on a caption button or on the border
    // opens no menu.
    const LRESULT nHit = m_pOwner->SendMessage(WM_NCHITTEST, 0, pMsg->lParam);
    if (nHit != HTCAPTION && nHit != HTSYSMENU)
        return FALSE;
    CMenu* pSysMenu = m_pOwner->GetSystemMenu(FALSE);
    if (pSysMenu == nullptr)
        return FALSE;
    // Messages during the menu's loop may close the dialog, and this with
    // it: the click is taken ("consumed") and nothing more is read.
    const CZaraAliveCheck alive(m_pOwner);
    const UINT uiCmd = s_pfnTrackSystemMenu(pSysMenu, pt.x, pt.y, m_pOwner);
    if (alive.IsAlive() && uiCmd != 0)
        m_pOwner->SendMessage(WM_SYSCOMMAND, uiCmd);
    return TRUE;
}

BOOL CZaraDlgImpl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only accelerators.
    if (HIWORD(wParam) != 1 || lParam != 0)
        return FALSE;
    const UINT uiCmd = LOWORD(wParam);
    // The command is counted before the menu check, so a key that merely closes a menu counts as
    // well.
    CZaraToolBar::AddCommandUsage(uiCmd);
    // An accelerator pressed while a menu is open only closes the menu.
    if (CZaraPopupMenu* pMenu = ActiveMenu()) {
        pMenu->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        return TRUE;
    }
    CZaraWorkspaceServices& services = CZaraWorkspace::GetServices();
    // FALSE for a command that is no user tool leaves it to the owner's normal command handling.
    return services.HasUserToolsManager() && services.InvokeUserTool(uiCmd);
}

// ---- the popup menu open over the owner

CZaraDlgImpl::MouseHookApi CZaraDlgImpl::SystemMouseHookApi()
{
    return MouseHookApi{&::SetWindowsHookExW, &::UnhookWindowsHookEx, &::GetCursorPos};
}

// Returns the previous table so that the caller can put it back. Exchange it while no hook is set,
// since RemoveMouseHook releases the hook with the table current at that time.
CZaraDlgImpl::MouseHookApi CZaraDlgImpl::SetMouseHookApi(const MouseHookApi& api)
{
    const MouseHookApi old = s_mouseHookApi;
    s_mouseHookApi = api;
    return old;
}

HHOOK CZaraDlgImpl::GetMouseHook() { return t_hMouseHook; }

CZaraDlgImpl* CZaraDlgImpl::GetMouseHookTarget() { return t_pMouseHookTarget; }

// May be called without a hook; it then only clears the target.
void CZaraDlgImpl::RemoveMouseHook()
{
    if (t_hMouseHook != nullptr)
        s_mouseHookApi.pfnUnhook(t_hMouseHook);
    t_hMouseHook = nullptr;
    t_pMouseHookTarget = nullptr;
}

// Records the open menu and keeps the thread's mouse hook in step with it: null removes the hook,
// a menu installs it and makes this object its target.
void CZaraDlgImpl::SetActiveMenu(CZaraPopupMenu* pMenu)
{
    CZaraPopupMenu::m_pActivePopupMenu = pMenu;
    if (pMenu == nullptr) {
        RemoveMouseHook();
        return;
    }
    // An existing hook of the thread is reused and only its target changes. If installing fails
    // the handle stays null, and the next call tries again.
    if (t_hMouseHook == nullptr)
        t_hMouseHook = s_mouseHookApi.pfnSetHook(WH_MOUSE, &CZaraDlgImpl::MouseHookProc, nullptr, ::GetCurrentThreadId());
    t_pMouseHookTarget = this;
}

// Sees mouse presses anywhere in the thread, so a click on another of its windows can close the
// owner's menu, although the owner's PreTranslateMessage may not see it.
LRESULT CALLBACK CZaraDlgImpl::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Read first: the click may close the menu, which removes the hook.
    const HHOOK hHook = t_hMouseHook;
    CZaraDlgImpl* pTarget = t_pMouseHookTarget;
    if (nCode == HC_ACTION && pTarget != nullptr) {
        switch (wParam) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN: {
            CPoint pt;
            CRect rectOwner;
            if (s_mouseHookApi.pfnGetCursorPos(&pt) && pTarget->m_pOwner->GetSafeHwnd() != nullptr) {
                pTarget->m_pOwner->GetWindowRect(rectOwner);
                // Presses inside the owner's rectangle are left to PreTranslateMessage; handling
                // them here too would process one click twice.
                if (!rectOwner.PtInRect(pt))
                    pTarget->ProcessMouseClick(pt);
            }
            break;
        }
        default: break;
        }
    }
    // The message is passed on whatever ProcessMouseClick answered, so the hook itself does not
    // swallow a click.
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

// Closes the open menu if a click at this screen point calls for it. TRUE means the click is spent
// and must not be dispatched.
BOOL CZaraDlgImpl::ProcessMouseClick(CPoint ptScreen)
{
    CZaraPopupMenu* pMenu = CZaraPopupMenu::GetActive();
    if (CZaraToolBar::m_bCustomizeMode || pMenu == nullptr)
        return FALSE;
    switch (pMenu->HitTest(ptScreen)) {
    case zara::AreaOutside: {
        CRect rectItem;
        CWnd* pItemWnd = pMenu->GetParentItemRect(rectItem);
        if (pItemWnd != nullptr && pItemWnd->GetSafeHwnd() != nullptr) {
            CPoint ptItem = ptScreen;
            // The item's rectangle is in the client coordinates of the window that holds it, so
            // the point is converted before the test.
            pItemWnd->ScreenToClient(&ptItem);
            CZaraPopupMenuBar* pItemBar = DYNAMIC_DOWNCAST(CZaraPopupMenuBar, pItemWnd);
            if (rectItem.PtInRect(ptItem)) {
                // The item's own click toggles the menu: it is spent here.
                if (pItemBar == nullptr && !pMenu->IsCommandInProgress())
                    pMenu->SendMessage(WM_CLOSE);
                return TRUE;
            }
            if (pItemBar != nullptr) {
                pItemBar->SetDelayedSubMenu(nullptr);
                if (CZaraPopupMenu* pParentMenu = DYNAMIC_DOWNCAST(CZaraPopupMenu, pItemBar->GetParent())) {
                    // The click missed the submenu but may have hit the menu that opened it.
                    // Inside that menu it is passed on with nothing closed; on its shadow it
                    // closes the parent menu as well.
                    switch (pParentMenu->HitTest(ptScreen)) {
                    case zara::AreaMenu:
                    case zara::AreaSideStrip:
                    case zara::AreaTearOffCaption: return FALSE;
                    case zara::AreaShadowRight:
                    case zara::AreaShadowBottom:
                        CloseMenuAndFocus(pParentMenu);
                        return TRUE;
                    default: break;
                    }
                }
            }
        }
        // A menu that is carrying out a command is not closed from under it.
        if (pMenu->IsCommandInProgress())
            return FALSE;
        // Read before the menu closes. If a toolbar has the focus, the focus goes back to the
        // owner after closing; otherwise it stays where it is.
        const BOOL bToolbarFocus = DYNAMIC_DOWNCAST(CZaraToolBar, CWnd::GetFocus()) != nullptr;
        // The click goes on to the window under it, unless closing the menu
        // closed the window.
        return bToolbarFocus ? !CloseMenuAndFocus(pMenu) : !CloseMenu(pMenu);
    }
    case zara::AreaShadowRight:
    case zara::AreaShadowBottom:
        // A shadow belongs to no item, so the click closes the menu and is spent rather than
        // passed to what shows through.
        CloseMenuAndFocus(pMenu);
        return TRUE;
    default: return FALSE;
    }
}

// Returns whether the owner still exists, not whether the menu closed. After FALSE neither the
// owner nor this object may be used.
BOOL CZaraDlgImpl::CloseMenu(CZaraPopupMenu* pMenu)
{
    // The menu's command or its owner's handler may close the window.
    const CZaraAliveCheck alive(m_pOwner);
    pMenu->SendMessage(WM_CLOSE);
    return alive.IsAlive();
}

BOOL CZaraDlgImpl::CloseMenuAndFocus(CZaraPopupMenu* pMenu)
{
    if (!CloseMenu(pMenu))
        return FALSE;
    m_pOwner->SetFocus();
    return TRUE;
}

// Returns TRUE if the move must not be dispatched, which keeps controls under an open menu from
// showing hover.
BOOL CZaraDlgImpl::ProcessMouseMove(CPoint ptScreen)
{
    if (m_bBackstageMode && m_pOwner->GetParent() != nullptr) {
        // The backstage view may close the page: the move is then spent.
        const CZaraAliveCheck alive(m_pOwner);
        // The -1 decodes to the point -1,-1, outside the parent's client area, so the parent sees
        // a mouse that is not over its own content.
        m_pOwner->GetParent()->SendMessage(WM_MOUSEMOVE, 0, -1);
        if (alive.IsGone())
            return TRUE;
    }
    CZaraPopupMenu* pMenu = CZaraPopupMenu::GetActive();
    if (CZaraToolBar::m_bCustomizeMode || pMenu == nullptr)
        return FALSE;
    CRect rectMenu;
    pMenu->GetWindowRect(rectMenu);
    // Moves over the menu, or over a bar found from its menu bar at that point, are dispatched
    // normally.
    if (rectMenu.PtInRect(ptScreen) || pMenu->GetMenuBar()->FindBarAtPoint(ptScreen) != nullptr)
        return FALSE;
    // The owner shows no hover while a menu is open over it.
    return TRUE;
}

// ---- tooltip and gestures

void CZaraDlgImpl::CreateToolTips()
{
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return;
    // A tooltip from an earlier call is destroyed first, so the method can be repeated.
    TooltipFactory::Destroy(m_pToolTip);
    // Without a tooltip the tips still show their icons.
    if (TooltipFactory::Create(m_pToolTip, m_pOwner, 1) && m_pToolTip != nullptr) {
        m_pToolTip->SetMaxTipWidth(ToolTipMaxWidth);
        CRect rectEmpty(0, 0, 0, 0);
        // The tool starts with an empty rectangle and UpdateToolTipRect gives it the client area.
        // Its text is requested by callback whenever a tip is about to show.
        m_pToolTip->AddTool(m_pOwner, LPSTR_TEXTCALLBACK, rectEmpty, ToolTipToolId);
        UpdateToolTipRect();
    }

    // Tips registered by control ID are moved to the map keyed by window handle, now that the
    // controls exist. IDs without a control are dropped when the map is emptied below.
    for (POSITION pos = m_InfoTipsByID.GetStartPosition(); pos != nullptr;) {
        UINT nId = 0;
        CZaraControlInfoTip tip;
        m_InfoTipsByID.GetNextAssoc(pos, nId, tip);
        if (CWnd* pControl = m_pOwner->GetDlgItem((int)nId)) {
            tip.m_hwndControl = pControl->GetSafeHwnd();
            m_InfoTips.SetAt(tip.m_hwndControl, tip);
        }
    }
    m_InfoTipsByID.RemoveAll();
}

// The tool's rectangle does not follow the window, so it has to be set again when the client area
// changes size.
void CZaraDlgImpl::UpdateToolTipRect()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    m_pOwner->GetClientRect(rectClient);
    m_pToolTip->SetToolRect(m_pOwner, ToolTipToolId, rectClient);
}

// Sets pan for the owner and its direct children, and when disabling also turns the owner's other
// gestures off.
void CZaraDlgImpl::SetupGestures(BOOL bEnable)
{
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return;
    CZaraGestureConfig config;
    if (bEnable) {
        config.EnablePan(TRUE, 0x1E);
    } else {
        config.EnablePan(FALSE, 0x18);
        config.EnableZoom(FALSE);
        config.EnableRotate(FALSE);
        config.EnableTwoFingerTap(FALSE);
        config.EnablePressAndTap(FALSE);
    }
    g_gestureManager.SetGestureConfig(m_pOwner->GetSafeHwnd(), config, FALSE);
    CZaraGestureConfig configChild;
    configChild.EnablePan(bEnable, 0x18);
    // Each child is asked first and may change the shared configuration it is handed. Zero means
    // that this configuration is applied to it; any other answer leaves the child alone.
    for (HWND hwnd = ::GetWindow(m_pOwner->GetSafeHwnd(), GW_CHILD); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        if (::SendMessageW(hwnd, ZARA_ONGETGESTURECONFIG, 0, (LPARAM)&configChild) == 0)
            g_gestureManager.SetGestureConfig(hwnd, configChild, FALSE);
}

// ---- maximised area

void CZaraDlgImpl::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    const DWORD dwStyle = m_pOwner->GetStyle();
    // Windows lets a maximised window without a normal caption and border cover the whole monitor,
    // task bar included, so its area is worked out here.
    if ((dwStyle & WS_CAPTION) == 0 || (dwStyle & WS_BORDER) == 0) {
        WINDOWPLACEMENT wp = {sizeof(WINDOWPLACEMENT)};
        CRect rect;
        // A minimised or maximised window's current rectangle does not show where it belongs; its
        // normal position does, and that picks the monitor.
        if ((m_pOwner->IsIconic() || m_pOwner->IsZoomed()) && ::GetWindowPlacement(m_pOwner->GetSafeHwnd(), &wp))
            rect = wp.rcNormalPosition;
        else
            m_pOwner->GetWindowRect(rect);
        CRect rectMonitor, rectWork;
        // The maximised position counts from the monitor's corner: with the monitor starting at
        // 1920 and its work area at 1960, ptMaxPosition.x becomes 40.
        if (MonitorAreas(::MonitorFromPoint(rect.CenterPoint(), MONITOR_DEFAULTTONEAREST), rectMonitor, rectWork))
            rectWork.OffsetRect(-rectMonitor.left, -rectMonitor.top);
        lpMMI->ptMaxPosition.x = rectWork.left;
        lpMMI->ptMaxPosition.y = rectWork.top;
        lpMMI->ptMaxSize.x = rectWork.Width();
        lpMMI->ptMaxSize.y = rectWork.Height();
        // A maximised window left a strip of each auto-hide task bar's edge free to reach it.
        static BOOL s_bTaskBarsDetected = FALSE;
        // The detection runs once per process; later calls use the edges stored in the global
        // data.
        if (!s_bTaskBarsDetected) {
            g_globalData.DetectAutoHideTaskBars();
            s_bTaskBarsDetected = TRUE;
        }
        const int nEdges = g_globalData.m_nAutoHideTaskBarEdges;
        // A left or top strip moves the window and shrinks it, a right or bottom one only shrinks
        // it. With bits 1 and 2 set, a width of 1920 becomes 1916 at x 2.
        if (nEdges & 1) {
            lpMMI->ptMaxPosition.x += 2;
            lpMMI->ptMaxSize.x -= 2;
        }
        if (nEdges & 2)
            lpMMI->ptMaxSize.x -= 2;
        if (nEdges & 4) {
            lpMMI->ptMaxPosition.y += 2;
            lpMMI->ptMaxSize.y -= 2;
        }
        if (nEdges & 8)
            lpMMI->ptMaxSize.y -= 2;
    }
    // Zero sizes mean that OnCreate recorded no minimum, and the system's value stays.
    if (m_pLayout != nullptr && m_MinMaxInfo.ptMinTrackSize.x > 0 && m_MinMaxInfo.ptMinTrackSize.y > 0)
        lpMMI->ptMinTrackSize = m_MinMaxInfo.ptMinTrackSize;
}

// ---- placement

CZaraDlgImpl::PFNWORKAREAOFFSET CZaraDlgImpl::SetWorkAreaOffsetQuery(PFNWORKAREAOFFSET pfn)
{
    // The old function is returned so that the caller can restore it; null brings back the
    // built-in measurement.
    PFNWORKAREAOFFSET pfnOld = s_pfnWorkAreaOffset;
    s_pfnWorkAreaOffset = pfn;
    return pfnOld;
}

// Returns what must be added to workspace coordinates, used by WINDOWPLACEMENT, to get screen
// ones. With a task bar 40 high at the top of the monitor this is 0,40; with one at the bottom it
// is 0,0.
CPoint CZaraDlgImpl::WorkAreaOffset(HWND hwnd)
{
    if (s_pfnWorkAreaOffset != nullptr)
        return s_pfnWorkAreaOffset(hwnd);
    CRect rectMonitor, rectWork;
    if (MonitorAreas(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), rectMonitor, rectWork))
        return CPoint(abs(rectWork.left - rectMonitor.left), abs(rectWork.top - rectMonitor.top));
    return CPoint(rectWork.left, rectWork.top);
}

// Builds the registry key for this owner's placement, or returns FALSE if nothing identifies the
// owner well enough.
BOOL CZaraDlgImpl::GetPlacementSection(LPCTSTR lpszSection, CString& strKey)
{
    CString strName;
    if (CZaraDialog* pDialog = DYNAMIC_DOWNCAST(CZaraDialog, m_pOwner)) {
        LPCTSTR lpszTemplate = pDialog->GetTemplateName();
        if (lpszTemplate == nullptr)
            return FALSE;
        // A numeric template ID is written in decimal, so resource 130 gives the name "130".
        if (IS_INTRESOURCE(lpszTemplate))
            strName.Format(L"%d", (int)(UINT_PTR)lpszTemplate);
        else
            strName = lpszTemplate;
    } else {
        CRuntimeClass* pClass = m_pOwner->GetRuntimeClass();
        strName = pClass != nullptr ? CString(pClass->m_lpszClassName) : CString();
        // Objects of the plain base classes would share one key and overwrite each other's
        // placement, so they get none.
        if (strName.IsEmpty() || strName == L"CZaraDialog" || strName == L"CZaraPropertySheet")
            return FALSE;
    }
    // The workspace's own key, so the placement sits under the application's
    // key; an explicit path given by the caller replaces it.
    CString strPrefix;
    if (CZaraWorkspace* pWorkspace = GetWorkspace())
        strPrefix = GetRegistrySectionPath(pWorkspace->GetRegistryBase(), lpszSection);
    // The name is part of stored data: if the format changes, placements saved earlier are no
    // longer found. Template 130 gives the prefix followed by DARODialog-130.
    strKey.Format(L"%sDARODialog-%s", strPrefix.GetString(), strName.GetString());
    return TRUE;
}

// The common gate of LoadPlacement and SavePlacement, so both use the same key. It refuses child
// windows and owners without a window, and fills wp with the current placement.
BOOL CZaraDlgImpl::PreparePlacement(LPCTSTR lpszSection, CString& strKey, WINDOWPLACEMENT& wp)
{
    if (!m_bSavePlacement || m_pOwner->GetSafeHwnd() == nullptr || (m_pOwner->GetStyle() & WS_CHILD))
        return FALSE;
    strKey = m_strPlacementSection;
    if (strKey.IsEmpty() && !GetPlacementSection(lpszSection, strKey))
        return FALSE;
    // GetWindowPlacement needs the structure's length set beforehand.
    wp.length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_pOwner->GetSafeHwnd(), &wp);
}

// Restores the stored placement once per window. TRUE means that stored values were read; whether
// they were applied is kept in m_bPlacementRestored.
BOOL CZaraDlgImpl::LoadPlacement(LPCTSTR lpszSection)
{
    CString strKey;
    WINDOWPLACEMENT wp = {};
    if (m_bPlacementRestored || !PreparePlacement(lpszSection, strKey, wp))
        return FALSE;
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    CRect rectStored;
    int nFlags = 0, nShowCmd = SW_SHOWNORMAL;
    // All three values must be present, so a partly written key leaves the dialog as it is.
    if (!reg.Read(L"WindowRect", rectStored) || !reg.Read(L"Flags", nFlags) || !reg.Read(L"ShowCmd", nShowCmd))
        return FALSE;
    // Sides so far apart that the width leaves an int, or longer than any
    // window's, would give the dialog no size or move it out of reach; such
    // a rectangle is ignored as one off every screen is, the show command
    // still applying.
    const long long cxStored = static_cast<long long>(rectStored.right) - rectStored.left;
    // Widened before subtracting: sides at 2000000000 and -2000000000 are 4000000000 apart, which
    // does not fit an int.
    const long long cyStored = static_cast<long long>(rectStored.bottom) - rectStored.top;
    const BOOL bSized = cxStored >= 1 && cyStored >= 1 && cxStored <= CZaraWorkspace::kMaxPlacementSide &&
                        cyStored <= CZaraWorkspace::kMaxPlacementSide;
    CRect rectMonitor, rectWork;
    MonitorAreas(::MonitorFromPoint(rectStored.TopLeft(), MONITOR_DEFAULTTONEAREST), rectMonitor, rectWork);
    CRect rectCommon;
    // A rectangle off the nearest monitor's work area, perhaps from a screen since removed, is not
    // used; wp then keeps the current position read by PreparePlacement.
    if (bSized && rectCommon.IntersectRect(rectStored, rectWork)) {
        // Stored in screen coordinates; the placement takes workspace ones.
        const CPoint ptOffset = WorkAreaOffset(m_pOwner->GetSafeHwnd());
        rectStored.OffsetRect(-ptOffset.x, -ptOffset.y);
        wp.rcNormalPosition = rectStored;
    }
    // A hidden modal dialog would leave the program disabled with nothing to
    // close, and a number that is no show command at all is damaged input:
    // both open the dialog normally.
    wp.showCmd = nShowCmd > SW_HIDE && nShowCmd <= SW_MAX ? (UINT)nShowCmd : SW_SHOWNORMAL;
    if (CZaraDialog* pDialog = DYNAMIC_DOWNCAST(CZaraDialog, m_pOwner))
        m_bPlacementRestored = pDialog->SetPlacement(wp);
    else if (CZaraPropertySheet* pSheet = DYNAMIC_DOWNCAST(CZaraPropertySheet, m_pOwner))
        m_bPlacementRestored = pSheet->SetPlacement(wp);
    else
        m_bPlacementRestored = SetPlacement(wp);
    return TRUE;
}

// Applies a placement whose normal rectangle is in workspace coordinates; a second call after a
// successful restore changes nothing.
BOOL CZaraDlgImpl::SetPlacement(WINDOWPLACEMENT& wp)
{
    if (m_bPlacementRestored)
        return TRUE;
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return FALSE;
    if (wp.showCmd == SW_SHOWNORMAL) {
        // The normal rectangle is in workspace coordinates; SetWindowPos takes
        // screen ones. A window in its normal state shows how the two differ.
        CRect rect = wp.rcNormalPosition;
        // This measured offset serves a minimised or maximised window, whose two rectangles cannot
        // be compared.
        CPoint ptOffset = WorkAreaOffset(m_pOwner->GetSafeHwnd());
        WINDOWPLACEMENT wpNow = {sizeof(WINDOWPLACEMENT)};
        if (!m_pOwner->IsIconic() && !m_pOwner->IsZoomed() && ::GetWindowPlacement(m_pOwner->GetSafeHwnd(), &wpNow)) {
            CRect rectWindow;
            m_pOwner->GetWindowRect(rectWindow);
            // A window at 100,160 on the screen with a normal position of 100,120 gives an offset
            // of 0,40, which is then added to the restored rectangle.
            ptOffset = rectWindow.TopLeft() - CPoint(wpNow.rcNormalPosition.left, wpNow.rcNormalPosition.top);
        }
        rect.OffsetRect(ptOffset);
        // Only an owner with a layout takes the stored size; without one the controls would not
        // follow, so just the position is restored.
        if (m_pLayout != nullptr)
            m_pOwner->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                   SWP_NOZORDER | SWP_NOOWNERZORDER);
        else
            m_pOwner->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    } else {
        ::SetWindowPlacement(m_pOwner->GetSafeHwnd(), &wp);
    }
    return TRUE;
}

// Writes the placement of the current window. OnDestroy calls it, and it returns FALSE if saving
// is off, no key can be built or a write fails.
BOOL CZaraDlgImpl::SavePlacement(LPCTSTR lpszSection)
{
    CString strKey;
    WINDOWPLACEMENT wp = {};
    if (!PreparePlacement(lpszSection, strKey, wp))
        return FALSE;
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    if (!reg.CreateKey(strKey))
        return FALSE;
    // The flag is cleared so that the next window of this owner can restore the placement again.
    m_bPlacementRestored = FALSE;
    CRect rect = wp.rcNormalPosition;
    // Stored in screen coordinates, the reverse of what LoadPlacement does: a normal top of 120
    // under a task bar 40 high is written as 160.
    rect.OffsetRect(WorkAreaOffset(m_pOwner->GetSafeHwnd()));
    CZaraWorkspace* pWorkspace = GetWorkspace();
    // With this setting the actual window rectangle, already in screen coordinates, replaces the
    // computed one. A minimised or maximised window still saves its normal rectangle.
    if (pWorkspace != nullptr && pWorkspace->m_bPlacementFromWindowRect && !m_pOwner->IsZoomed() &&
        !m_pOwner->IsIconic())
        m_pOwner->GetWindowRect(rect);
    // The writes stop at the first failure, and LoadPlacement rejects a key in which a value is
    // missing.
    const BOOL bOk = reg.Write(L"WindowRect", rect) && reg.Write(L"Flags", (int)wp.flags) &&
                     reg.Write(L"ShowCmd", (int)wp.showCmd);
    return bOk;
}
