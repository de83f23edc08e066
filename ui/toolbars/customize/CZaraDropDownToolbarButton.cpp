/*
 * Draws, sizes and runs a toolbar button that shows one command of another bar and can drop that
 * bar down in a frame. A press reaches OnClick, which starts a timer on the parent window; a
 * release before it fires ends in OnClickUp as a plain click, while the timer calls OnClick again
 * to open or close the frame. SetDefaultCommand picks the current command and its image, which
 * OnCalculateSize and OnDraw lend to the base class during a call. The waiting button is kept in a
 * global, since a timer callback carries no object pointer.
 */
#include <afxwin.h>
#include <afxext.h>

#include "CZaraDropDownToolbarButton.h"

#include "CZaraDropDownFrame.h"
#include "CZaraDropDownToolBar.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager.h"
#include "ZaraToolbarsResource.h"

// Serialize handles its fields in a fixed order with no version test, so changing that order or
// adding a field calls for a new schema number.
IMPLEMENT_SERIAL(CZaraDropDownToolbarButton, CZaraToolbarButton, VERSIONABLE_SCHEMA | 1)

CZaraDropDownToolbarButton* g_pDropDownTimerButton = nullptr;
// In milliseconds and shared by all buttons of the class; it is read when a press starts the
// timer, so a change applies from the next press.
UINT CZaraDropDownToolbarButton::m_nDropDownDelay = 500;

namespace drop_down_button {

// The timer belongs to the parent bar's window, where SetTimer replaces a timer of the same id, so
// this must differ from ids the bar uses itself.
const UINT_PTR kDelayTimerId = 1;
// The customisation menu's items that do not apply to the button.
const UINT kCustomizeItems[] = {16914, 16915, 16916, 16913, 16911};

int ArrowSize()
{
    // Both the arrow in OnDraw and the width added in OnCalculateSize derive from this length, so
    // the two stay in step at any scale.
    return DpiScaleValue(7);
}

}  // namespace drop_down_button

CZaraDropDownToolbarButton::CZaraDropDownToolbarButton()
    : m_pDropDownBar(nullptr),
      m_pDropDownFrame(nullptr),
      m_nDelayTimer(0),
      m_iSelectedImage(0),
      m_bDrawingImage(FALSE),
      m_bSelectedIsUser(FALSE)
{
    m_bLocked = TRUE;
}

CZaraDropDownToolbarButton::CZaraDropDownToolbarButton(LPCTSTR lpszName, CZaraToolBar* pDropDownBar)
    : CZaraDropDownToolbarButton()
{
    m_strName = lpszName != nullptr ? lpszName : L"";
    m_pDropDownBar = pDropDownBar;
    // Zero means no command chosen yet; OnCalculateSize then takes the first button of the
    // drop-down bar.
    m_nID = 0;
}

CZaraDropDownToolbarButton::~CZaraDropDownToolbarButton()
{
    // The timer callback finds the button through the global pointer, so both must be gone before
    // the object is.
    StopDelay();
    if (m_pDropDownFrame != nullptr) {
        // Cut the frame's link back first, so that nothing it does while closing can reach this
        // half-destroyed button.
        m_pDropDownFrame->m_pParentBtn = nullptr;
        m_pDropDownFrame->DestroyWindow();
    }
}

void CZaraDropDownToolbarButton::CopyFrom(const CZaraToolbarButton& s)
{
    CZaraToolbarButton::CopyFrom(s);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CZaraDropDownToolbarButton, const_cast<CZaraToolbarButton*>(&s))) {
        // The copy shares the source's bar but not its open frame or running timer, which stay
        // with the source.
        m_pDropDownBar = pSrc->m_pDropDownBar;
        m_strName = pSrc->m_strName;
        m_iSelectedImage = pSrc->m_iSelectedImage;
    }
    m_bDraggedFromCommands = FALSE;
}

void CZaraDropDownToolbarButton::Serialize(CArchive& ar)
{
    CZaraToolbarButton::Serialize(ar);
    if (!ar.IsLoading()) {
        const DWORD dwBarId = m_pDropDownBar != nullptr ? m_pDropDownBar->GetResourceID() : 0;
        // The loading branch below must read these in the same order.
        ar << dwBarId << m_strName << m_iSelectedImage;
        return;
    }
    DWORD dwBarId = 0;
    ar >> dwBarId >> m_strName >> m_iSelectedImage;
    m_pDropDownBar = nullptr;
    // The bar is found by resource id among the existing windows, so it has to be created before
    // this button is loaded; otherwise the button is left without a bar.
    CObList& bars = CZaraToolBar::GetAllToolbars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraDropDownToolBar, bars.GetNext(pos));
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->GetResourceID() == dwBarId) {
            m_pDropDownBar = pBar;
            break;
        }
    }
    // Looks the command up again in the bar as it is now, which replaces the image index just read
    // from the archive.
    SetDefaultCommand(m_nID);
}

void CZaraDropDownToolbarButton::SetDefaultCommand(UINT uiCmd)
{
    m_nID = uiCmd;
    m_iSelectedImage = -1;
    if (m_pDropDownBar == nullptr) {
        m_iSelectedImage = 0;
        return;
    }
    int n = 0;
    const CObList& buttons = m_pDropDownBar->GetAllButtons();
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        const auto* pButton = static_cast<const CZaraToolbarButton*>(buttons.GetNext(pos));
        // Separators have no image, so they do not advance n. With New, Open, a separator and
        // Save, the command Save gets image 2, not 3.
        if (pButton->m_nStyle & TBBS_SEPARATOR)
            continue;
        if (pButton->m_nID == uiCmd) {
            m_bSelectedIsUser = pButton->m_bUserButton;
            m_strSelectedText = pButton->m_strText;
            // A user image has its own index in the shared user list; n applies to the bar's own
            // image list.
            m_iSelectedImage = pButton->m_bUserButton ? pButton->m_iUserImage : n;
            return;
        }
        n++;
    }
    // The command is not on the bar: m_nID keeps it, but the first image is shown.
    m_iSelectedImage = 0;
}

CZaraToolBar* CZaraDropDownToolbarButton::ParentBar() const
{
    return DYNAMIC_DOWNCAST(CZaraToolBar, m_pWndParent);
}

void CZaraDropDownToolbarButton::StopDelay()
{
    // May be called with no delay pending; it then changes nothing.
    if (m_nDelayTimer != 0) {
        if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr)
            m_pWndParent->KillTimer(m_nDelayTimer);
        m_nDelayTimer = 0;
    }
    if (g_pDropDownTimerButton == this)
        g_pDropDownTimerButton = nullptr;
}

BOOL CZaraDropDownToolbarButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    // First call of a press: only arm the timer. A call that finds the delay pending, as the one
    // from DropDownTimerProc does, goes on to toggle the frame.
    if (m_nDelayTimer == 0 && g_pDropDownTimerButton != this) {
        // Held down for the delay, the bar drops down.
        if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr)
            m_nDelayTimer = m_pWndParent->SetTimer(drop_down_button::kDelayTimerId, m_nDropDownDelay,
                                                   DropDownTimerProc);
        g_pDropDownTimerButton = this;
        return FALSE;
    }
    // A window timer repeats until killed, so it is stopped before the frame opens.
    StopDelay();
    CZaraMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CZaraMenuBar, m_pWndParent);
    BOOL bDropped = FALSE;
    if (m_pDropDownFrame != nullptr) {
        m_pDropDownFrame->DestroyWindow();
        m_pDropDownFrame = nullptr;
    } else if (!(bDelay && m_pWndParent != nullptr && m_pWndParent->IsKindOf(RUNTIME_CLASS(CZaraPopupMenuBar)) &&
                 !CZaraToolBar::m_bCustomizeMode)) {
        // A delayed press on a popup menu bar outside customise mode does not get here; the timer
        // passes bDelay as FALSE and so does drop the bar there.
        bDropped = DropDownToolbar(pWnd);
    }
    if (pMenuBar != nullptr)
        pMenuBar->SetHotButton(bDropped ? this : nullptr);
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr)
        m_pWndParent->InvalidateRect(m_rect);
    return FALSE;
}

void CALLBACK CZaraDropDownToolbarButton::DropDownTimerProc(HWND hwnd, UINT /*uMsg*/, UINT_PTR /*idEvent*/,
                                                            DWORD /*dwTime*/)
{
    // A timer message already queued when the delay was stopped still arrives, and then finds no
    // button.
    if (g_pDropDownTimerButton != nullptr)
        g_pDropDownTimerButton->OnClick(CWnd::FromHandle(hwnd), FALSE);
}

BOOL CZaraDropDownToolbarButton::OnClickUp()
{
    if (m_nDelayTimer != 0 || g_pDropDownTimerButton == this) {
        // A short click: the bar sends the current command.
        StopDelay();
        return FALSE;
    }
    // No delay is pending here, so the release is not a short click; an open frame is closed by
    // it.
    if (m_pDropDownFrame == nullptr)
        return TRUE;
    m_pDropDownFrame->DestroyWindow();
    m_pDropDownFrame = nullptr;
    if (auto* pMenuBar = DYNAMIC_DOWNCAST(CZaraMenuBar, m_pWndParent))
        pMenuBar->SetHotButton(nullptr);
    return TRUE;
}

BOOL CZaraDropDownToolbarButton::DropDownToolbar(CWnd* pWnd)
{
    if (m_pDropDownBar == nullptr || m_pDropDownFrame != nullptr)
        return FALSE;
    if (pWnd == nullptr)
        pWnd = m_pWndParent;
    if (pWnd == nullptr || m_pWndParent == nullptr)
        return FALSE;
    const BOOL bRtl = (m_pWndParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CPoint pt;
    CZaraToolBar* pBar = ParentBar();
    // A vertical bar opens sideways, any other parent downwards. For a left-to-right button with
    // left 10, right 33, top 2 and bottom 24, the point is (34, 2) or (9, 24).
    if (pBar != nullptr && !pBar->IsHorizontal())
        pt = CPoint(bRtl ? m_rect.left - 1 : m_rect.right + 1, m_rect.top);
    else
        pt = CPoint(bRtl ? m_rect.right + 1 : m_rect.left - 1, m_rect.bottom);
    pWnd->ClientToScreen(&pt);

    auto* pFrame = new CZaraDropDownFrame;
    pFrame->m_pParentBtn = this;
    // Set before Create, so that IsDroppedDown already holds while the frame is being built.
    m_pDropDownFrame = pFrame;
    if (!pFrame->Create(pWnd, pt.x, pt.y, m_pDropDownBar)) {
        // A refused creation destroyed and deleted the frame already.
        m_pDropDownFrame = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CZaraDropDownToolbarButton::AttachToParent(CWnd* pWndParent)
{
    CZaraToolbarButton::AttachToParent(pWndParent);
    // The button carries no text or user image of its own; OnDraw puts those of the current
    // command in place while it paints.
    m_bText = FALSE;
    m_strText.Empty();
    m_bUserButton = FALSE;
}

BOOL CZaraDropDownToolbarButton::HasExtraSize() const
{
    // OnDraw raises the flag around the base class's drawing, which then sees a button without
    // extra size.
    return m_bDrawingImage ? FALSE : CZaraToolbarButton::HasExtraSize();
}

SIZE CZaraDropDownToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (m_nID == 0 && m_pDropDownBar != nullptr && m_pDropDownBar->GetCount() > 0)
        SetDefaultCommand(m_pDropDownBar->GetButton(0)->m_nID);
    const int iSavedImage = m_iImage;
    const BOOL bSavedImage = m_bImage;
    // The base class measures m_iImage, so the current command's image stands in for it during the
    // call.
    m_iImage = m_iSelectedImage;
    m_bImage = TRUE;
    CSize size = CZaraToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    m_iImage = -1;
    m_bImage = bSavedImage;
    (void)iSavedImage;
    const int d = drop_down_button::ArrowSize();
    // Room for the arrow: with an arrow size of 7, 9 pixels for large icons and 4 for small ones.
    size.cx += CZaraToolBar::m_bLargeIcons ? d + 2 : d / 2 + 1;
    return size;
}

void CZaraDropDownToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz,
                                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                        BOOL bGrayDisabledButtons)
{
    FillInterior(pDC, rect, bHighlight);
    const int d = drop_down_button::ArrowSize();
    const BOOL bLarge = CZaraToolBar::m_bLargeIcons;
    // With an arrow size of 7, w and h are 14 and 7 for large icons, 7 and 4 for small ones, and
    // the image gives up 8 or 4 pixels on the right.
    const int w = bLarge ? 2 * d : d;
    const int h = bLarge ? d : d / 2 + 1;
    CRect rectImage = rect;
    rectImage.right -= w / 2 + 1;

    if (m_pDropDownBar != nullptr) {
        m_bDrawingImage = TRUE;
        CZaraToolBarImages* pList = &m_pDropDownBar->m_ImagesLocked;
        if (bLarge && m_pDropDownBar->m_LargeImagesLocked.GetCount() > 0)
            pList = &m_pDropDownBar->m_LargeImagesLocked;
        // The index of a user image means nothing in the bar's own lists, so the list must change
        // with it.
        if (m_bSelectedIsUser && CZaraToolBar::m_pUserImages != nullptr)
            pList = CZaraToolBar::m_pUserImages;
        pList->UpdateStateImagesFace();
        CZaraDrawState ds;
        const CSize sizeImage = DpiScaleSize(m_pDropDownBar->GetImageSize());
        if (pList->PrepareDraw(ds, sizeImage.cx, sizeImage.cy)) {
            const BOOL bSavedImage = m_bImage;
            const BOOL bSavedUser = m_bUserButton;
            const BOOL bSavedFill = m_bDisableFill;
            const CString strSavedText = m_strText;
            // Both indexes are set because the base class may draw from either list; they return
            // to -1 afterwards.
            m_iImage = m_iUserImage = m_iSelectedImage;
            m_bImage = TRUE;
            m_bDisableFill = TRUE;
            if (m_bTextBelow && bHorz) {
                if (m_strSelectedText.IsEmpty())
                    m_strSelectedText = GetCommandStringPart(m_nID, 1);
                m_strText = m_strSelectedText;
            }
            if (m_bSelectedIsUser) {
                m_bUserButton = TRUE;
                // No border from the base class: it is drawn at the end, around image and arrow
                // together.
                CZaraToolbarButton::OnDraw(pDC, rect, pList, bHorz, bCustomizeMode, bHighlight, FALSE,
                                           bGrayDisabledButtons);
            } else {
                CZaraToolbarButton::OnDraw(pDC, rectImage, pList, bHorz, bCustomizeMode, bHighlight, FALSE,
                                           bGrayDisabledButtons);
            }
            m_iImage = m_iUserImage = -1;
            m_bImage = bSavedImage;
            m_bUserButton = bSavedUser;
            m_bDisableFill = bSavedFill;
            m_strText = strSavedText;
            pList->EndDraw(ds);
        }
        m_bDrawingImage = FALSE;
    }

    // The arrow in the bottom right corner.
    const int o = (m_nStyle & TBBS_PRESSED) ? 1 : 0;
    // A right triangle with its square corner at the bottom right. With w 7, h 4 and no press it
    // spans from right - 8 to right - 3; a press shifts it by one pixel.
    const POINT pts[3] = {{rect.right + o - w - 1, rect.bottom + o - h + 1},
                          {rect.right + o - h + 1, rect.bottom + o - h + 1},
                          {rect.right + o - h + 1, rect.bottom + o - w - 1}};
    const COLORREF clrArrow = (m_nStyle & TBBS_DISABLED) ? g_globalData.m_clrBarShadow : g_globalData.m_clrBarText;
    CBrush brush(clrArrow);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = static_cast<CPen*>(pDC->SelectStockObject(NULL_PEN));
    pDC->Polygon(pts, 3);
    // The brush is a local object and must be out of the device context before it is destroyed.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    if (bCustomizeMode || !bDrawBorder || !HaveHotBorder())
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bRealCommand = m_nID != 0 && m_nID != static_cast<UINT>(-1);
    // An open frame keeps the button looking pressed, even after the mouse has left it.
    if (m_pDropDownFrame != nullptr || (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED))) {
        pLook->OnDrawButtonBorder(pDC, this, rect,
                                  bRealCommand ? CZaraVisualManager::BtnStatePressed
                                               : CZaraVisualManager::BtnStateHighlighted);
    } else if (bHighlight && !(m_nStyle & (TBBS_DISABLED | TBBS_CHECKED | TBBS_INDETERMINATE))) {
        pLook->OnDrawButtonBorder(pDC, this, rect,
                                  (m_nStyle & TBBS_PRESSED) ? CZaraVisualManager::BtnStatePressed
                                                            : CZaraVisualManager::BtnStateHighlighted);
    }
}

BOOL CZaraDropDownToolbarButton::ExportToMenuButton(CZaraToolbarMenuButton& menuButton) const
{
    if (m_pDropDownBar == nullptr || !CZaraToolbarButton::ExportToMenuButton(menuButton))
        return FALSE;
    CMenu menu;
    menu.CreatePopupMenu();
    const CObList& buttons = m_pDropDownBar->GetAllButtons();
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        const auto* pButton = static_cast<const CZaraToolbarButton*>(buttons.GetNext(pos));
        if (pButton->m_nStyle & TBBS_SEPARATOR) {
            menu.AppendMenu(MF_SEPARATOR);
        } else if (pButton->m_nID != 0 && pButton->m_nID != static_cast<UINT>(-1)) {
            CString strText = pButton->m_strText;
            if (strText.IsEmpty())
                strText = GetCommandStringPart(pButton->m_nID, 1);
            // Entries without a command id are left out; a button without text takes its label
            // from the command's string.
            menu.AppendMenu(MF_STRING, pButton->m_nID, strText);
        }
    }
    menuButton.m_nID = 0;
    menuButton.m_strText = m_strName;
    menuButton.SetImage(-1);
    menuButton.m_bImage = FALSE;
    // The local CMenu destroys the popup on return, so its content has to be taken over during
    // this call.
    menuButton.CreateFromMenu(menu.GetSafeHmenu());
    return TRUE;
}

void CZaraDropDownToolbarButton::OnCancelMode()
{
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
        m_pWndParent->InvalidateRect(m_rect);
        m_pWndParent->UpdateWindow();
    }
}

BOOL CZaraDropDownToolbarButton::OnCustomizeMenu(CMenu* pMenu)
{
    for (UINT uiItem : drop_down_button::kCustomizeItems)
        pMenu->EnableMenuItem(uiItem, MF_BYCOMMAND | MF_GRAYED);
    // TRUE makes CZaraToolBar::PrepareCustomizeMenu skip its own image and text settings.
    return TRUE;
}

int CZaraDropDownToolbarButton::DrawAsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    const CString strSaved = m_strText;
    // The list shows the button's name, as m_strText is emptied on attaching.
    m_strText = m_strName;
    const int nResult = CZaraToolbarButton::DrawAsListItem(pDC, rect, bSelected);
    m_strText = strSaved;
    return nResult;
}
