/*
 * Shows a column of icon and label buttons as a page of an outlook bar, scrolls it, and lets the
 * page be torn off and docked back. Scrolling rests on two linked values, a pixel offset and the
 * index of the first visible button. The scroll steps, the wheel and a pan change both, then
 * RecalcButtonLocations turns the offset into button rectangles, which painting reads, and shows
 * or hides the two scroll buttons. Button images come from a list shared between panes or from the
 * pane's own. OnBeforeFloat remembers the bar a page leaves, so that Dock can bring it back.
 */
#include "CZaraOutlookBarPane.h"
#include "CZaraAliveCheck.h"

#include <windowsx.h>

#include <algorithm>

#include "CZaraGestureConfig.h"
#include "CZaraGestureManager.h"
#include "CZaraGlobalData.h"
#include "CZaraDockManager.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraOutlookBar.h"
#include "CZaraOutlookButton.h"
#include "CZaraOutlookWnd.h"
#include "CZaraPngImage.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "ZaraControlMessages.h"
#include "ZaraToolbarsResource.h"

IMPLEMENT_SERIAL(CZaraOutlookBarPane, CZaraToolBar, VERSIONABLE_SCHEMA | 1)

CZaraToolBarImages CZaraOutlookBarPane::s_SharedImages;
// Image size of the shared list, set by the first image added while the list is empty. It has to
// be reset together with the list.
CSize CZaraOutlookBarPane::s_csSharedImage(0, 0);

namespace {

const UINT_PTR kTimerScrollUp = 1;
const UINT_PTR kTimerScrollDown = 2;
// Milliseconds between repeats while a scroll button is held, so about five steps a second.
const UINT kScrollRepeat = 200;
// Gap between a scroll button and the pane's edges.
const int kScrollButtonMargin = 5;
// Stands for "no colour set". RGB() leaves the top byte zero, so no colour built with it can equal
// this value.
const COLORREF kNone = static_cast<COLORREF>(-1);
// The bar style without border edges and gripper.
const DWORD kPaneStyleMask = 0xFFBFF0FF;

// The standard menu glyph at the screen's scale.
CSize ScaledGlyphSize()
{
    const CSize size = MenuGlyphSet::GetSize();
    return CSize(::DpiScaleValue(size.cx), ::DpiScaleValue(size.cy));
}

// Pushes the transparent colour into a list and rebuilds its light and
// shadow images.
void ApplyTransparentColor(CZaraToolBarImages& images, COLORREF clr, BOOL bOnlyWhenChanged)
{
    // The constructor runs this on the shared list for each new pane. The check spares rebuilding
    // the state images when the colour is already in place.
    if (bOnlyWhenChanged && images.GetTransparentColor() == clr)
        return;
    images.SetTransparentColor(clr);
    images.CreateStateImage(0);
    images.CreateStateImage(1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CZaraOutlookBarPane, CZaraToolBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_NCCALCSIZE()
ON_WM_SYSCOLORCHANGE()
ON_WM_TIMER()
ON_WM_LBUTTONUP()
ON_WM_MOUSEWHEEL()
ON_WM_ERASEBKGND()
ON_WM_SETFOCUS()
ON_REGISTERED_MESSAGE(ZARA_ONGETGESTURECONFIG, &CZaraOutlookBarPane::OnGetGestureConfig)
END_MESSAGE_MAP()

CZaraOutlookBarPane::CZaraOutlookBarPane()
    : m_clrRegText(kNone), m_clrBackColor(kNone), m_nExtraSpace(0), m_bPageScrollMode(FALSE),
      m_bDontAdjustLayout(FALSE), m_hRecentOutlookWnd(nullptr), m_nSize(0), m_nMaxStretchLength(0),
      m_uiBackImageId(0), m_csImage(0, 0),
      m_bOwnImages(FALSE), m_clrTransparentColor(RGB(255, 0, 255)), m_iScrollOffset(0), m_iFirstVisibleButton(0),
      m_bScrollDown(FALSE), m_bIsBackgroundTexture(FALSE)
{
    m_bLocked = TRUE;
    // The shared list may already carry this colour from an earlier pane, so it is changed on a
    // difference only. The pane's own list is new and is set up unconditionally.
    ApplyTransparentColor(s_SharedImages, m_clrTransparentColor, TRUE);
    ApplyTransparentColor(m_Images, m_clrTransparentColor, FALSE);
    for (CZaraButton* pButton : {&m_btnUp, &m_btnDown}) {
        pButton->m_nBorderStyle = 0;
        pButton->m_bVisualManagerStyle = TRUE;
        pButton->m_bFocusFrame = FALSE;
    }
}

CZaraOutlookBarPane::~CZaraOutlookBarPane()
{
    // Clears the pane's own images and background but leaves the shared list alone, since other
    // panes may still draw from it. ResetSharedImages is the way to empty that one.
    m_Images.Clear();
    m_bmpBack.Clear();
    if (m_btnUp.GetSafeHwnd() != nullptr)
        m_btnUp.DestroyWindow();
    if (m_btnDown.GetSafeHwnd() != nullptr)
        m_btnDown.DestroyWindow();
}

void CZaraOutlookBarPane::ResetSharedImages()
{
    s_SharedImages.Clear();
    s_csSharedImage = CSize(0, 0);
}

BOOL CZaraOutlookBarPane::Create(CWnd* pParentWnd, DWORD dwStyle, UINT uiID, DWORD dwControlBarStyle)
{
    if (!CZaraToolBar::Create(pParentWnd, dwStyle, uiID))
        return FALSE;
    // WM_CREATE is handled inside the base call above, so OnCreate runs before this value is
    // stored and can't rely on it.
    m_dwControlBarStyle = dwControlBarStyle;
    // The toolbar gives its bar style back after creation: the pane's own
    // (no borders, no gripper) again.
    SetBarStyle(GetBarStyle() & kPaneStyleMask);
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, so that the client area is worked
    // out with the bar style just set. Position, size and z-order stay as they are.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

int CZaraOutlookBarPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CString strText;
    GetWindowText(strText);
    // Dock uses the window text as the tab label, so a pane created without a caption gets a
    // default one here.
    if (strText.IsEmpty())
        SetWindowText(L"ShortcutsPane");
    SetBarStyle(GetBarStyle() & kPaneStyleMask);
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    CZaraGestureConfig config;
    config.EnablePan(TRUE, GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA);
    g_gestureManager.SetGestureConfig(GetSafeHwnd(), config);
    SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // The glyph grown by 3 pixels on each side, so a 16 x 16 glyph gives a 22 x 22 button.
    // RecalcButtonLocations adds the same 6 pixels and moves the buttons without sizing them, so
    // the two places must agree.
    CRect rectButton(CPoint(0, 0), ScaledGlyphSize());
    rectButton.InflateRect(3, 3);
    // Both scroll buttons start without WS_VISIBLE. RecalcButtonLocations shows them when there is
    // something to scroll to and room for them.
    m_btnUp.Create(L"", WS_CHILD | BS_PUSHBUTTON, rectButton, this, static_cast<UINT>(-1));
    m_btnUp.SetStdImage(MenuGlyphSet::IdArrowUpLarge);
    m_btnDown.Create(L"", WS_CHILD | BS_PUSHBUTTON, rectButton, this, static_cast<UINT>(-1));
    m_btnDown.SetStdImage(MenuGlyphSet::IdArrowDownLarge);
    return 0;
}

// ---------------------------------------------------------------------------
// Images and buttons

void CZaraOutlookBarPane::SetOwnImages(BOOL bOwnImages)
{
    // Existing buttons hold indexes into the list in use, and switching lists would make those
    // indexes point at other images. The choice is therefore ignored once the pane has buttons.
    if (GetCount() > 0)
        return;
    m_bOwnImages = bOwnImages;
}

// Measures the icon, puts it into the current image list and adds a button with the resulting
// index. With bAlphaBlend the icon goes into the list directly; otherwise it is first drawn onto a
// bitmap filled with the transparent colour. If no image could be made the index stays -1 and the
// button is still offered to the bar.
BOOL CZaraOutlookBarPane::AddButton(HICON hIcon, LPCTSTR lpszLabel, UINT iIdCommand, int iInsertAt, BOOL bAlphaBlend)
{
    CSize sizeIcon(0, 0);
    ICONINFO info = {};
    if (hIcon != nullptr && ::GetIconInfo(hIcon, &info)) {
        BITMAP bmp = {};
        // An icon without a colour bitmap keeps its two masks stacked in one bitmap of double
        // height, so a 32 x 64 mask means a 32 x 32 icon.
        if (::GetObject(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bmp), &bmp) != 0)
            sizeIcon = CSize(bmp.bmWidth, info.hbmColor != nullptr ? bmp.bmHeight : bmp.bmHeight / 2);
        // GetIconInfo creates these bitmaps for the caller, who has to delete them or they leak
        // with each added icon.
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
    }
    CZaraToolBarImages& images = CurrentImages();
    int iImage = -1;
    if (bAlphaBlend) {
        // The first image fixes the size of the list, and the remembered size must match it
        // because the layout relies on it.
        if (images.GetCount() == 0) {
            (m_bOwnImages ? m_csImage : s_csSharedImage) = sizeIcon;
            images.SetImageSize(sizeIcon);
        }
        iImage = images.AddIcon(hIcon, TRUE);
    } else if (sizeIcon.cx > 0 && sizeIcon.cy > 0) {
        // The icon's see-through parts keep the fill colour, which the image list treats as
        // transparent, so the background shows there when the button is drawn.
        CWindowDC dcWindow(this);
        CDC dcMem;
        CBitmap bmp;
        if (dcMem.CreateCompatibleDC(&dcWindow) && bmp.CreateCompatibleBitmap(&dcWindow, sizeIcon.cx, sizeIcon.cy)) {
            CBitmap* pOld = dcMem.SelectObject(&bmp);
            if (m_clrTransparentColor != kNone)
                dcMem.FillSolidRect(0, 0, sizeIcon.cx, sizeIcon.cy, m_clrTransparentColor);
            ::DrawIconEx(dcMem.GetSafeHdc(), 0, 0, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr, DI_NORMAL);
            // The bitmap has to leave the memory DC before its handle is passed on, because a
            // bitmap can't be selected into two DCs at once.
            dcMem.SelectObject(pOld);
            iImage = AddImage(static_cast<HBITMAP>(bmp.GetSafeHandle()));
        }
    }
    InternalAddButton(iImage, lpszLabel, iIdCommand, iInsertAt);
    return TRUE;
}

// Returns the index of the added image, or -1 for a null handle, a handle that isn't a bitmap, or
// a refusal by the list. An empty list takes its image size from this bitmap.
int CZaraOutlookBarPane::AddImage(HBITMAP hBitmap)
{
    BITMAP bmp = {};
    if (hBitmap == nullptr || ::GetObject(hBitmap, sizeof(bmp), &bmp) == 0)
        return -1;
    CZaraToolBarImages& images = CurrentImages();
    if (images.GetCount() == 0) {
        const CSize size(bmp.bmWidth, bmp.bmHeight);
        (m_bOwnImages ? m_csImage : s_csSharedImage) = size;
        images.SetImageSize(size);
    }
    // Images are appended, so the count before adding is the index of the new one: with 3 images
    // in the list the next gets index 3.
    const int nBefore = images.GetCount();
    if (images.AddImage(hBitmap, FALSE) < 0)
        return -1;
    return nBefore;
}

// Creates the button, inserts it at iInsertAt (-1 appends) and lays the bar out again. Once
// inserted the button belongs to the bar; FALSE means it was refused and deleted.
BOOL CZaraOutlookBarPane::InternalAddButton(int iImageIndex, LPCTSTR lpszLabel, UINT iIdCommand, int iInsertAt)
{
    CZaraOutlookButton* pButton = new CZaraOutlookButton;
    pButton->m_nID = iIdCommand;
    pButton->m_strText = lpszLabel != nullptr ? lpszLabel : L"";
    pButton->SetImage(iImageIndex);
    pButton->m_bText = m_bTextLabels;
    // A button the bar refuses (a forbidden command, a full bar) stays ours.
    if (InsertButton(pButton, iInsertAt == -1 ? GetCount() : iInsertAt) < 0) {
        delete pButton;
        return FALSE;
    }
    AdjustLayout();
    return TRUE;
}

// Null when the button at this index is of another kind, so callers have to check the result.
CZaraOutlookButton* CZaraOutlookBarPane::ButtonAt(int iIndex) const
{
    return DYNAMIC_DOWNCAST(CZaraOutlookButton, GetButton(iIndex));
}

void CZaraOutlookBarPane::RemoveAllButtons()
{
    CZaraToolBar::RemoveAllButtons();
    // The scroll position refers to buttons that are gone, so it returns to the top before the
    // layout runs.
    m_iFirstVisibleButton = 0;
    m_iScrollOffset = 0;
    RecalcButtonLocations();
    if (GetSafeHwnd() != nullptr) {
        UpdateWindow();
        Invalidate();
    }
}

// Compares the offered originals with the pane's own and rebuilds the buttons when they differ in
// number, order or content. On a difference the pane's own originals are used, not the offered
// ones. FALSE means the offered list was empty or equal and the present buttons were kept.
BOOL CZaraOutlookBarPane::RestoreOriginalState(const CObList& lstOriginals)
{
    if (lstOriginals.IsEmpty())
        return FALSE;
    m_bResourceWasChanged = FALSE;
    if (lstOriginals.GetCount() == m_OrigButtons.GetCount()) {
        BOOL bSame = TRUE;
        POSITION posOffered = lstOriginals.GetHeadPosition();
        POSITION posOwn = m_OrigButtons.GetHeadPosition();
        while (bSame && posOffered != nullptr && posOwn != nullptr) {
            const auto* pOffered = static_cast<const CZaraToolbarButton*>(lstOriginals.GetNext(posOffered));
            const auto* pOwn = static_cast<const CZaraToolbarButton*>(m_OrigButtons.GetNext(posOwn));
            bSame = pOwn->CompareWith(*pOffered);
        }
        if (bSame)
            return FALSE;
    }
    ResetToOriginalButtons();
    return TRUE;
}

// Replaces the present buttons with fresh copies of the originals and scrolls to the top. Copies
// are needed because the originals must survive for the next reset. Without originals nothing is
// touched and the result is FALSE.
BOOL CZaraOutlookBarPane::ResetToOriginalButtons()
{
    if (m_OrigButtons.IsEmpty())
        return FALSE;
    // Calls the base version directly, because the pane's own would also lay out and repaint the
    // empty column before the copies are in.
    CZaraToolBar::RemoveAllButtons();
    m_iFirstVisibleButton = 0;
    m_iScrollOffset = 0;
    for (POSITION pos = m_OrigButtons.GetHeadPosition(); pos != nullptr;) {
        const auto* pOrig = static_cast<const CZaraToolbarButton*>(m_OrigButtons.GetNext(pos));
        // Creates an object of the original's actual class, so a derived button stays what it was.
        // Null comes back for a class that can't be created dynamically, and that button is left
        // out.
        auto* pCopy = static_cast<CZaraToolbarButton*>(pOrig->GetRuntimeClass()->CreateObject());
        if (pCopy == nullptr)
            continue;
        pCopy->CopyFrom(*pOrig);
        pCopy->AttachToParent(this);
        m_Buttons.AddTail(pCopy);
    }
    AdjustLayout();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Tearing off and docking back

BOOL CZaraOutlookBarPane::OnBeforeFloat(CRect& /*rectFloat*/, int nMethod)
{
    // Method 1 is subject to the cursor test below; other methods may float at once, without the
    // source bar being recorded.
    if (nMethod != 1)
        return TRUE;
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return TRUE;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CRect rectParent;
    pParent->GetWindowRect(rectParent);
    // While the cursor is still over the parent window the page isn't torn off.
    if (rectParent.PtInRect(ptCursor))
        return FALSE;
    // The parent is either the outlook bar itself or a window inside it, in which case the bar is
    // taken to be one level further up. Dock checks the class when it uses the handle.
    CWnd* pSource = pParent->IsKindOf(RUNTIME_CLASS(CZaraOutlookBar)) ? pParent : pParent->GetParent();
    m_hRecentOutlookWnd = pSource != nullptr ? pSource->GetSafeHwnd() : nullptr;
    return TRUE;
}

// Looks for an outlook bar near the point and answers either "dock now" or "none", with pDockBar
// null in the second case.
int CZaraOutlookBarPane::GetDockingStatus(CPoint pt, int nSensitivity, CZaraBaseControlBar*& pDockBar)
{
    pDockBar = ControlBarFromPoint(pt, nSensitivity, true, RUNTIME_CLASS(CZaraOutlookBar));
    return pDockBar != nullptr ? CZaraDockManager::kStatusDockNow : CZaraDockManager::kStatusNone;
}

// Method 2 returns the page to the bar recorded by OnBeforeFloat, method 1 puts it into
// pTargetBar, and other methods fail. The recorded bar is kept as a handle and looked up here, so
// a bar closed in the meantime gives no stale pointer. On success the last tab gets the pane's
// window text and becomes active.
BOOL CZaraOutlookBarPane::Dock(CZaraBaseControlBar* pTargetBar, LPCRECT /*lpRect*/, int nMethod)
{
    CZaraOutlookBar* pBar = nullptr;
    if (nMethod == 2)
        pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, CWnd::FromHandlePermanent(m_hRecentOutlookWnd));
    else if (nMethod == 1)
        pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, pTargetBar);
    CZaraOutlookWnd* pWnd = pBar != nullptr ? pBar->GetOutlookWnd() : nullptr;
    if (pWnd == nullptr)
        return FALSE;
    // Out of its floating frame only once the bar took it: the emptied
    // frame goes, and the page's window with it were it still inside. Taken
    // as a page, the pane leaves the frame as its parent changes.
    auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame(TRUE));
    if (!pBar->AddTab(this, TRUE, TRUE, TRUE))
        return FALSE;
    if (pMiniFrame != nullptr && pMiniFrame->GetSafeHwnd() != nullptr && pMiniFrame->GetControlBar() == this)
        pMiniFrame->RemoveControlBar(this, FALSE, TRUE);
    CString strText;
    GetWindowText(strText);
    const int iLast = pWnd->GetTabsNum() - 1;
    pWnd->SetTabLabel(iLast, strText);
    pWnd->SetActiveTab(iLast);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Background image

void CZaraOutlookBarPane::SetBackImage(UINT uiImageID)
{
    // Loads the background by resource id, first as PNG and then as a bitmap; 0 removes it. The
    // same id again does nothing, which is why OnSysColorChange has to change the stored id before
    // it reloads.
    if (uiImageID == m_uiBackImageId)
        return;
    m_bIsBackgroundTexture = FALSE;
    m_bmpBack.Clear();
    // Cleared before loading and set again only on success, so after a failed load the pane has no
    // background image and a later call with the same id tries again.
    m_uiBackImageId = 0;
    if (uiImageID != 0) {
        HBITMAP hbmp = nullptr;
        CZaraPngImage png;
        if (png.LoadFromResourceId(uiImageID))
            hbmp = static_cast<HBITMAP>(png.Detach());
        else
            hbmp = static_cast<HBITMAP>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiImageID),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
        BITMAP bmp = {};
        if (hbmp != nullptr && ::GetObject(hbmp, sizeof(bmp), &bmp) != 0) {
            m_bmpBack.SetImageSize(CSize(bmp.bmWidth, bmp.bmHeight));
            if (m_bmpBack.AddImage(hbmp) >= 0) {
                m_uiBackImageId = uiImageID;
                // The texture flag is set only on displays with more than 8 bits per pixel; the
                // image itself is kept either way.
                m_bIsBackgroundTexture = g_globalData.m_nBitsPerPixel > 8;
            }
        }
        if (hbmp != nullptr)
            ::DeleteObject(hbmp);
    }
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

void CZaraOutlookBarPane::OnSysColorChange()
{
    CZaraToolBar::OnSysColorChange();
    if (m_uiBackImageId == 0) {
        Invalidate();
        return;
    }
    // A bitmap loaded with LR_LOADMAP3DCOLORS has the system colours of its loading time baked in,
    // so it must be loaded again. Setting the stored id to -1 gets past the "same id" check in
    // SetBackImage.
    const UINT uiImageID = m_uiBackImageId;
    m_uiBackImageId = static_cast<UINT>(-1);
    SetBackImage(uiImageID);
}

// ---------------------------------------------------------------------------
// Layout

CSize CZaraOutlookBarPane::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    // The pane claims whatever client size it has now, so its size is set from outside and not by
    // its buttons.
    CRect rectClient;
    GetClientRect(rectClient);
    return rectClient.Size();
}

void CZaraOutlookBarPane::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    // CalcInsideRect starts from an empty rectangle, so its result serves as four signed offsets.
    // They are added to the edges, which means that an inset on the right or bottom has to be
    // negative.
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, FALSE);
    lpncsp->rgrc[0].left += rect.left;
    lpncsp->rgrc[0].top += rect.top;
    lpncsp->rgrc[0].right += rect.right;
    lpncsp->rgrc[0].bottom += rect.bottom;
}

// Places the buttons from top to bottom for the current scroll offset and updates m_bScrollDown
// and both scroll buttons. It has to run after a change to the offset, the buttons or the client
// size, since painting and scrolling read the rectangles it stores. Without a window it does
// nothing.
void CZaraOutlookBarPane::RecalcButtonLocations()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CSize sizeScroll = ScaledGlyphSize() + CSize(6, 6);
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&g_globalData.m_fontRegular);
    CRect rectClient;
    GetClientRect(rectClient);

    const CSize sizeImage = CurrentImageSize();
    CSize sizeDefault(rectClient.Width() - 2, sizeImage.cy);
    if (AllowsButtonExtraSize())
        sizeDefault += CZaraVisualManager::GetInstance()->GetButtonExtraBorder();
    // Scrolled-past buttons get positions above the client area. With offset 40, no extra space
    // and buttons 40 high, the first spans -40 to 0 and the second starts at 0.
    int y = rectClient.top - m_iScrollOffset + m_nExtraSpace;
    // A scroll button is shown only if it fits together with its margin: one of 22 pixels needs at
    // least 27 in both directions.
    const BOOL bRoom = sizeScroll.cx <= rectClient.Width() - kScrollButtonMargin &&
                       sizeScroll.cy <= rectClient.Height() - kScrollButtonMargin;

    if (m_iFirstVisibleButton > 0 && bRoom) {
        m_btnUp.SetWindowPos(nullptr, rectClient.right - sizeScroll.cx - kScrollButtonMargin,
                             rectClient.top + kScrollButtonMargin, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_btnUp.ShowWindow(SW_SHOWNOACTIVATE);
    } else {
        m_btnUp.ShowWindow(SW_HIDE);
    }

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        CZaraOutlookButton* pButton = DYNAMIC_DOWNCAST(CZaraOutlookButton, m_Buttons.GetNext(pos));
        if (pButton == nullptr)
            continue;
        pButton->m_bText = m_bTextLabels;
        pButton->m_sizeImage = sizeImage;
        const CSize size = pButton->OnCalculateSize(&dc, sizeDefault, FALSE);
        // The width is capped at one pixel less than the client area and the button is centred in
        // that space. For a client width of 100 and a button of 60, x is (99 - 60) / 2 = 19.
        const int w = std::min<int>(size.cx, rectClient.Width() - 1);
        const int x = rectClient.left + (rectClient.Width() - 1 - w) / 2;
        const CRect rectButton(x, y, x + w, y + size.cy);
        y = rectButton.bottom + m_nExtraSpace;
        if (rectButton != pButton->m_rect) {
            pButton->m_rect = rectButton;
            pButton->OnMove();
        }
    }
    // y now lies one extra space below the last button, so that space counts too: with the last
    // bottom at 198, a space of 4 and a client bottom of 200, there is still something to scroll
    // to.
    m_bScrollDown = y > rectClient.bottom;

    if (m_bScrollDown && bRoom) {
        m_btnDown.SetWindowPos(&CWnd::wndTop, rectClient.right - sizeScroll.cx - kScrollButtonMargin,
                               rectClient.bottom - sizeScroll.cy - kScrollButtonMargin, 0, 0,
                               SWP_NOSIZE | SWP_NOACTIVATE);
        m_btnDown.ShowWindow(SW_SHOWNOACTIVATE);
    } else {
        m_btnDown.ShowWindow(SW_HIDE);
    }
    dc.SelectObject(pOldFont);
    for (CZaraButton* pButton : {&m_btnUp, &m_btnDown})
        pButton->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The buttons may have moved under a resting cursor, so the hover state and the tooltips are
    // brought up to date with the new rectangles.
    OnMouseLeave();
    UpdateTooltips();
}

void CZaraOutlookBarPane::OnSize(UINT nType, int cx, int cy)
{
    CZaraToolBar::OnSize(nType, cx, cy);
    if (m_bDontAdjustLayout)
        RecalcButtonLocations();
    else
        AdjustLayout();
    if (GetCount() == 0)
        return;
    // A grown pane shows no empty room under its last button.
    CZaraToolbarButton* pLast = GetButton(GetCount() - 1);
    // With a height of 200, the last button ending at 150 and steps of 40, it moves to 190 and
    // then 230, where the loop ends. ScrollUp can return without changing the offset, for instance
    // when there is no button at the index, and the check inside keeps that from looping forever.
    while (m_iScrollOffset > 0 && pLast != nullptr && pLast->m_rect.bottom < cy) {
        const int iOffsetBefore = m_iScrollOffset;
        ScrollUp();
        if (m_iScrollOffset == iOffsetBefore)
            break;
    }
}

// ---------------------------------------------------------------------------
// Scrolling

void CZaraOutlookBarPane::AfterScroll()
{
    // The layout comes first, because the repaint forced by UpdateWindow draws from the button
    // rectangles.
    RecalcButtonLocations();
    Invalidate();
    UpdateWindow();
}

// Moves the column one button towards its start. At the start it resets both scroll values and
// stops the repeat timer.
void CZaraOutlookBarPane::ScrollUp()
{
    if (m_iScrollOffset <= 0 || m_iFirstVisibleButton <= 0) {
        m_iScrollOffset = 0;
        m_iFirstVisibleButton = 0;
        KillTimer(kTimerScrollUp);
        return;
    }
    CZaraToolbarButton* pButton = GetButton(m_iFirstVisibleButton);
    if (pButton == nullptr) {
        KillTimer(kTimerScrollUp);
        return;
    }
    --m_iFirstVisibleButton;
    m_iScrollOffset -= pButton->m_rect.Height();
    // The offset needn't be a whole number of buttons after a wheel or pan move. With 40-pixel
    // buttons and offset 30 the index is 1; one step gives index 0 and offset -10, which is set to
    // 0 so that the top lines up.
    if (m_iFirstVisibleButton == 0)
        m_iScrollOffset = 0;
    AfterScroll();
}

// Moves the column one button towards its end. It stops the repeat timer instead when the column's
// end is in view, the first visible button is the last one, or there is no button.
void CZaraOutlookBarPane::ScrollDown()
{
    CZaraToolbarButton* pButton = GetButton(m_iFirstVisibleButton);
    if (!m_bScrollDown || m_iFirstVisibleButton + 1 >= GetCount() || pButton == nullptr) {
        KillTimer(kTimerScrollDown);
        return;
    }
    ++m_iFirstVisibleButton;
    m_iScrollOffset += pButton->m_rect.Height();
    AfterScroll();
}

// Number of whole buttons in a page, judged by the first visible one: a height of 200 with
// 40-pixel buttons and a space of 4 gives 200 / 44 = 4. Zero, from a missing button or a pane
// lower than one step, makes the page scroll do nothing.
int CZaraOutlookBarPane::PageButtons() const
{
    CZaraToolbarButton* pButton = GetButton(m_iFirstVisibleButton);
    const int cyStep = pButton != nullptr ? pButton->m_rect.Height() + m_nExtraSpace : 0;
    if (cyStep <= 0)
        return 0;
    CRect rectClient;
    GetClientRect(rectClient);
    return rectClient.Height() / cyStep;
}

void CZaraOutlookBarPane::ScrollPageUp()
{
    if (m_iScrollOffset <= 0 || m_iFirstVisibleButton <= 0 || GetButton(m_iFirstVisibleButton) == nullptr) {
        ScrollUp();  // resets the position and stops the timer
        return;
    }
    for (int i = PageButtons(); i > 0; --i)
        ScrollUp();
}

void CZaraOutlookBarPane::ScrollPageDown()
{
    if (!m_bScrollDown || m_iFirstVisibleButton + 1 >= GetCount() || GetButton(m_iFirstVisibleButton) == nullptr) {
        KillTimer(kTimerScrollDown);
        return;
    }
    // Each step lays the column out again and refreshes m_bScrollDown, so ScrollDown stops moving
    // partway through the page once the end is in view.
    for (int i = PageButtons(); i > 0; --i)
        ScrollDown();
}

// Scrolls by pixels; a positive dy moves the column down, towards its start. Movement that can't
// be used goes to sizeOverPan when the column stays where it is. FALSE means there was neither
// movement nor a rest.
BOOL CZaraOutlookBarPane::ScrollBy(int dy, CSize& sizeOverPan)
{
    if (!m_bScrollDown && dy < 0) {
        sizeOverPan.cy = dy;
        return TRUE;
    }
    int iNewOffset = m_iScrollOffset - dy;
    int nRest = 0;
    // The offset can't go below 0. With offset 0 and dy 20 the new offset would be -20, so nRest
    // becomes 20, the offset stays 0, and 20 is reported as over-pan below.
    if (iNewOffset < 0) {
        nRest = dy - m_iScrollOffset;
        iNewOffset = 0;
        dy = m_iScrollOffset;
    }
    if (iNewOffset == m_iScrollOffset) {
        if (nRest == 0)
            return FALSE;
        sizeOverPan.cy = nRest;
        return TRUE;
    }
    m_iScrollOffset = iNewOffset;
    m_iFirstVisibleButton = 0;
    if (iNewOffset > 0) {
        CRect rectClient;
        GetClientRect(rectClient);
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
            const auto* pButton = static_cast<const CZaraToolbarButton*>(m_Buttons.GetNext(pos));
            // The rectangles still belong to the old offset, so dy is added to get the new tops;
            // this must happen before RecalcButtonLocations. With 40-pixel buttons, no extra space
            // and a move from offset 0 to 50, the new tops are -50, -10 and 30, and the index
            // becomes 2. One pixel above the edge still counts as visible.
            if (pButton->m_rect.top + dy >= rectClient.top - 1)
                break;
            ++m_iFirstVisibleButton;
        }
    }
    RecalcButtonLocations();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

BOOL CZaraOutlookBarPane::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    CSize sizeOverPan(0, 0);
    // One wheel notch moves the column one row. Multiplying before dividing keeps part notches
    // from fine wheels: with rows of 40, a delta of 30 gives 30 * 40 / 120 = 10 pixels.
    ScrollBy(zDelta * GetRowHeight() / WHEEL_DELTA, sizeOverPan);
    return TRUE;
}

BOOL CZaraOutlookBarPane::OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan)
{
    return ScrollBy(ptTo.y - ptFrom.y, sizeOverPan);
}

LRESULT CZaraOutlookBarPane::OnGetGestureConfig(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The pane sets up its own pan in OnCreate.
    return TRUE;
}

// ---------------------------------------------------------------------------
// Dragged buttons

BOOL CZaraOutlookBarPane::PrepareCustomizeMenu(CZaraToolbarButton* pButton, CMenu* pPopup)
{
    // In customize mode these commands are greyed before the base class gets the menu.
    if (m_bCustomizeMode) {
        for (UINT uiCmd : {ID_ZARA_CUSTOMIZE_IMAGE, ID_ZARA_CUSTOMIZE_TEXT, ID_ZARA_CUSTOMIZE_IMAGE_AND_TEXT,
                           ID_ZARA_CUSTOMIZE_APPEARANCE, ID_ZARA_CUSTOMIZE_START_GROUP, ID_ZARA_CUSTOMIZE_RESET,
                           ID_ZARA_CUSTOMIZE_COPY_IMAGE})
            pPopup->EnableMenuItem(uiCmd, MF_BYCOMMAND | MF_GRAYED);
    }
    CZaraToolBar::PrepareCustomizeMenu(pButton, pPopup);
    return TRUE;
}

CZaraToolbarButton* CZaraOutlookBarPane::CreateDroppedButton(COleDataObject* pDataObject)
{
    CZaraToolbarButton* pButton = CZaraToolBar::CreateDroppedButton(pDataObject);
    // The base creates whatever button kind the data holds. Other kinds are refused, and as the
    // new object belongs to this method by then, it must be deleted.
    if (pButton != nullptr && !pButton->IsKindOf(RUNTIME_CLASS(CZaraOutlookButton))) {
        delete pButton;
        return nullptr;
    }
    return pButton;
}

DROPEFFECT CZaraOutlookBarPane::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Creates a button from the data just to learn its kind, and deletes it straight away.
    CZaraToolbarButton* pButton = CZaraToolbarButton::CreateFromOleData(pDataObject);
    const BOOL bOutlookButton = pButton != nullptr && pButton->IsKindOf(RUNTIME_CLASS(CZaraOutlookButton));
    delete pButton;
    if (!bOutlookButton)
        return DROPEFFECT_NONE;
    // Held over a scroll button the column scrolls on.
    for (CZaraButton* pScroll : {&m_btnUp, &m_btnDown}) {
        if (pScroll->GetSafeHwnd() == nullptr)
            continue;
        CRect rectScroll;
        pScroll->GetWindowRect(rectScroll);
        ScreenToClient(rectScroll);
        if (!rectScroll.PtInRect(point))
            continue;
        if (pScroll == &m_btnUp)
            ScrollUp();
        else
            ScrollDown();
        // A scroll button is no place to drop on; the call has moved the column by one step at
        // most.
        return DROPEFFECT_NONE;
    }
    return CZaraToolBar::OnDragOver(pDataObject, dwKeyState, point);
}

// ---------------------------------------------------------------------------
// Mouse, timers and painting

BOOL CZaraOutlookBarPane::PreTranslateMessage(MSG* pMsg)
{
    // The range covers mouse move, left button down and left button up. Releasing the button ends
    // the repeat wherever the cursor is.
    if (pMsg->message >= WM_MOUSEMOVE && pMsg->message <= WM_LBUTTONUP && GetSafeHwnd() != nullptr) {
        if (pMsg->message == WM_LBUTTONUP) {
            KillTimer(kTimerScrollUp);
            KillTimer(kTimerScrollDown);
        }
        // The coordinates belong to the window the message was sent to, which may be a child of
        // the pane, so they are mapped to the pane first. The macros keep the sign, which
        // positions left of or above that window need.
        CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        ::MapWindowPoints(pMsg->hwnd, m_hWnd, &pt, 1);
        for (CZaraButton* pButton : {&m_btnUp, &m_btnDown}) {
            // A hidden scroll button keeps its last place: it takes nothing.
            if ((pButton->GetStyle() & WS_VISIBLE) == 0)
                continue;
            CRect rectButton;
            pButton->GetWindowRect(rectButton);
            ScreenToClient(rectButton);
            if (!rectButton.PtInRect(pt))
                continue;
            // The button's click goes to the owner as this page's notice and
            // may close the bar, deleting this page with it.
            const CZaraAliveCheck alive(this);
            pButton->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
            if (alive.IsGone())
                return TRUE;
            if (pMsg->message == WM_LBUTTONDOWN) {
                const BOOL bDown = pButton == &m_btnDown;
                // The timer starts before the first step, so that a step which finds nothing to
                // scroll can stop it at once.
                SetTimer(bDown ? kTimerScrollDown : kTimerScrollUp, kScrollRepeat, nullptr);
                if (bDown)
                    m_bPageScrollMode ? ScrollPageDown() : ScrollDown();
                else
                    m_bPageScrollMode ? ScrollPageUp() : ScrollUp();
            }
        }
    }
    return CZaraToolBar::PreTranslateMessage(pMsg);
}

void CZaraOutlookBarPane::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerScrollUp) {
        // Dragging off the held button pauses the scrolling while the timer runs on, and returning
        // to it resumes the steps.
        if (m_btnUp.IsPressed() && m_btnUp.IsHighlighted())
            m_bPageScrollMode ? ScrollPageUp() : ScrollUp();
        return;
    }
    if (nIDEvent == kTimerScrollDown) {
        if (m_btnDown.IsPressed() && m_btnDown.IsHighlighted())
            m_bPageScrollMode ? ScrollPageDown() : ScrollDown();
        return;
    }
    CZaraToolBar::OnTimer(nIDEvent);
}

void CZaraOutlookBarPane::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The button's command goes to the owner at once and may close the bar,
    // deleting this page with it.
    const CZaraAliveCheck alive(this);
    CZaraToolBar::OnLButtonUp(nFlags, point);
    if (alive.IsAlive())
        OnMouseLeave();
}

BOOL CZaraOutlookBarPane::OnEraseBkgnd(CDC* /*pDC*/)
{
    // DoPaint draws the background itself through a memory DC, so erasing beforehand would only
    // add flicker.
    return TRUE;
}

void CZaraOutlookBarPane::OnSetFocus(CWnd* /*pOldWnd*/)
{
    // Passes the message to the default window procedure and so goes round the toolbar's own focus
    // handling.
    Default();
}

// Paints the background and then the buttons that touch the client area. A background image wins
// over a background colour, and with neither the visual manager fills the pane.
void CZaraOutlookBarPane::DoPaint(CDC* pDCPaint)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();

    if (m_bmpBack.GetCount() > 0) {
        const CSize sizeTile = m_bmpBack.GetImageSize();
        CZaraDrawState ds;
        if (sizeTile.cx > 0 && sizeTile.cy > 0 && m_bmpBack.PrepareDraw(ds)) {
            // Tiles start at the top left corner and the last ones may run past the edges: a width
            // of 200 with 64-pixel tiles takes columns at 0, 64, 128 and 192.
            for (int x = rectClient.left; x < rectClient.right; x += sizeTile.cx)
                for (int y = rectClient.top; y < rectClient.bottom; y += sizeTile.cy)
                    m_bmpBack.Draw(pDC, x, y, 0);
            m_bmpBack.EndDraw(ds);
        }
    } else if (m_clrBackColor != kNone) {
        pDC->FillSolidRect(rectClient, m_clrBackColor);
    } else {
        CZaraVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rectClient, rectClient);
    }
    if (m_Buttons.IsEmpty())
        return;

    pDC->SetTextColor(g_globalData.m_clrBtnText);
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&g_globalData.m_fontRegular);
    CZaraToolBarImages& images = CurrentImages();
    CZaraDrawState ds;
    if (images.PrepareDraw(ds)) {
        int iIndex = 0;
        // The index advances in the loop header, so it stays in step with the list even when a
        // button out of view is skipped.
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++iIndex) {
            auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
            CRect rectInter;
            if (!rectInter.IntersectRect(pButton->m_rect, rectClient))
                continue;
            // A captured button is lit alone; the one under the cursor is lit only while none is
            // captured.
            const BOOL bHighlight =
                iIndex == m_iButtonCapture || (m_iButtonCapture < 0 && iIndex == m_iHighlighted);
            pButton->OnDraw(pDC, pButton->m_rect, &images, FALSE, m_bCustomizeMode, bHighlight, TRUE, TRUE);
        }
        images.EndDraw(ds);
    }
    pDC->SelectObject(pOldFont);
}
