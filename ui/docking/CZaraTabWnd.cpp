// The tab window: styles, options, its buttons and the layout of the tab
// strip, the tabs and the window area.

#include "CZaraTabWnd.h"

#include <algorithm>

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraSDPlaceMarkerWnd.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "TooltipFactory.h"
#include "ZaraDockingControlsTable.h"
#include "ZaraDockingResource.h"
#include "ZaraPaintDeferral.h"
#include "ZaraWindowPlacing.h"

IMPLEMENT_DYNCREATE(CZaraTabWnd, CZaraBaseTabWnd)

namespace {

const int kButtonSpacing = 3;
const UINT kTooltipTypeTabs = 4;



}  // namespace

CZaraTabWnd::CZaraTabWnd()
    : m_bCloseButton(FALSE),
      m_bTabHeightButtons(FALSE),
      m_bDrawScrolledOutTabs(FALSE),
      m_bAutoSizeWindow(TRUE),
      m_bTransparent(FALSE),
      m_bTopEdge(FALSE),
      m_bIsActiveInGroup(FALSE),
      m_bAnimateMarker(TRUE),
      m_bHandCursor(FALSE),
      m_nButtonLook(0),
      m_dblAnimationTime(0.3),
      m_bFlat(FALSE),
      m_bNotebook(FALSE),
      m_bVS2005(FALSE),
      m_bLeftRightRounded(FALSE),
      m_bDivider(FALSE),
      m_bButtons(FALSE),
      m_bUnderline(FALSE),
      m_bSharedScrollBar(FALSE),
      m_bScrollButtons(FALSE),
      m_nScrollBarRight(0),
      m_pScrollBar(nullptr),
      m_bShowButtons(TRUE),
      m_nTabsHorzOffset(0),
      m_nTabsHorzOffsetMax(0),
      m_nTabsTotalWidth(0),
      m_nFirstVisibleTab(0),
      m_nScrollBarWidth(0),
      m_bTrackSplitter(FALSE),
      m_bDrawFrame(TRUE),
      m_bFrame3D(TRUE),
      m_bHideNoTabs(FALSE),
      m_bActiveTabBold(FALSE),
      m_nCloseButtonMode(0),
      m_bTabDocumentsMenu(FALSE),
      m_nTabsMenuGlyph(0),
      m_bHiddenTabs(FALSE),
      m_bNewTab(FALSE),
      m_nMaxTabWidth(0),
      m_nResizeMode(0),
      m_bResizing(FALSE),
      m_bGroupFocused(FALSE),
      m_bAnimateNext(FALSE),
      m_nMarkerPos(INT_MAX),
      m_nAnimatedTabs(0),
      m_nAnimationInterval(150),
      m_pResizeMarker(nullptr),
      m_nButtonsStripWidth(0)
{
    m_rectTabsArea.SetRectEmpty();
    m_rectWndArea.SetRectEmpty();
    m_rectScrollSplitter.SetRectEmpty();
    m_rectCurrClip.SetRectEmpty();
    m_rectResize.SetRectEmpty();
    m_rectResizeDrag.SetRectEmpty();
    m_rectResizeBounds.SetRectEmpty();
    m_pBtnScrollLeft = zara::NewDockingTabButton();
    m_pBtnScrollRight = zara::NewDockingTabButton();
    m_pBtnScrollFirst = zara::NewDockingTabButton();
    m_pBtnScrollLast = zara::NewDockingTabButton();
    m_pBtnClose = zara::NewDockingTabButton();
}

CZaraTabWnd::~CZaraTabWnd()
{
    delete m_pResizeMarker;
    delete m_pScrollBar;
    delete m_pBtnScrollLeft;
    delete m_pBtnScrollRight;
    delete m_pBtnScrollFirst;
    delete m_pBtnScrollLast;
    delete m_pBtnClose;
}

// ---- styles and options

void CZaraTabWnd::SetStyleFlags(int nStyle)
{
    m_bFlat = nStyle == STYLE_FLAT || nStyle == STYLE_FLAT_SHARED_HORZ_SCROLL;
    m_bNotebook = nStyle == STYLE_3D_ONENOTE;
    m_bVS2005 = nStyle == STYLE_3D_VS2005;
    m_bLeftRightRounded = nStyle == STYLE_3D_ROUNDED || nStyle == STYLE_3D_ROUNDED_SCROLL;
    m_bDivider = nStyle == STYLE_DIVIDER;
    m_bButtons = nStyle == STYLE_BUTTONS;
    m_bUnderline = nStyle == STYLE_UNDERLINE;
}

BOOL CZaraTabWnd::Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int location, BOOL bCloseBtn)
{
    SetStyleFlags(nStyle);
    m_bScrollButtons = nStyle != STYLE_3D && nStyle != STYLE_3D_ROUNDED && nStyle != STYLE_BUTTONS;
    m_bSharedScrollBar = nStyle == STYLE_FLAT_SHARED_HORZ_SCROLL;
    m_bHighLightTabs = nStyle == STYLE_3D_ONENOTE;
    m_location = location;
    m_bCloseButton = bCloseBtn;
    const CString strClass = g_globalData.RegisterWindowClass(L"DAROTabWnd");
    return CWnd::Create(strClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect,
                        pParentWnd, nID);
}

BOOL CZaraTabWnd::SetTabStyle(int nStyle, BOOL bRecreateButtons)
{
    SetStyleFlags(nStyle);
    if (nStyle == STYLE_3D_ONENOTE)
        m_bHighLightTabs = TRUE;
    if (bRecreateButtons) {
        m_bScrollButtons = nStyle != STYLE_3D && nStyle != STYLE_3D_ROUNDED && nStyle != STYLE_BUTTONS &&
                           nStyle != STYLE_UNDERLINE;
        m_bSharedScrollBar = nStyle == STYLE_FLAT_SHARED_HORZ_SCROLL;
        if (GetSafeHwnd() != nullptr)
            CreateButtons();
    } else {
        UpdateScrollRepeat(FALSE);
    }
    UpdateButtonImages();
    SetTabsHeight();
    if (bRecreateButtons)
        RecalcLayout();
    return TRUE;
}

void CZaraTabWnd::HideNoTabs(BOOL bHide)
{
    if (m_bHideNoTabs == bHide)
        return;
    m_bHideNoTabs = bHide;
    if (GetSafeHwnd() != nullptr) {
        RecalcLayout();
        SyncScrollBar();
    }
}

void CZaraTabWnd::SetActiveTabBoldFont(BOOL bIsBold)
{
    m_bActiveTabBold = m_bFlat ? FALSE : bIsBold;
    if (GetSafeHwnd() != nullptr) {
        RecalcLayout();
        SyncScrollBar();
    }
}

void CZaraTabWnd::SetDrawFrame(BOOL bDraw, BOOL bRepaint)
{
    if (m_bDrawFrame == bDraw)
        return;
    m_bDrawFrame = bDraw;
    if (bRepaint && GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

void CZaraTabWnd::EnableTabDocumentsMenu(BOOL bEnable, int nGlyph)
{
    if (m_bFlat || !m_bScrollButtons)
        return;
    m_bTabDocumentsMenu = bEnable;
    m_nTabsMenuGlyph = nGlyph;
    if (m_pBtnScrollRight->GetSafeHwnd() != nullptr) {
        CString strTip;
        strTip.LoadString(bEnable ? IDS_ZARA_ACTIVE_FILES : IDS_ZARA_SCROLL_RIGHT);
        zara::SetTabButtonTooltip(m_pBtnScrollRight, strTip);
    }
    // The menu button opens the menu once per press.
    UpdateScrollRepeat(FALSE);
    UpdateButtonImages();
    RecalcLayout();
    m_nTabsHorzOffset = 0;
    m_nFirstVisibleTab = 0;
    EnsureVisible(m_iActiveTab);
}

void CZaraTabWnd::EnableActiveTabCloseButton(BOOL bEnable)
{
    SetTabCloseButtonMode(bEnable ? 1 : 0);
}

void CZaraTabWnd::SetTabCloseButtonMode(int nMode)
{
    if (m_nCloseButtonMode == nMode)
        return;
    m_nCloseButtonMode = nMode;
    RecalcLayout();
    EnsureVisible(m_iActiveTab);
}

void CZaraTabWnd::SetResizeMode(int nMode)
{
    if (m_nResizeMode == nMode)
        return;
    m_nResizeMode = nMode;
    RecalcLayout();
}

void CZaraTabWnd::ShowButtons(BOOL bShow)
{
    if (m_bShowButtons == bShow)
        return;
    m_bShowButtons = bShow;
    RecalcLayout();
}

void CZaraTabWnd::SetGroupFocused(BOOL bFocused)
{
    if (m_bGroupFocused == bFocused)
        return;
    m_bGroupFocused = bFocused;
    if (!bFocused && ClearSelection() == 0 && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CZaraTabWnd::HideSingleTab(BOOL bHide)
{
    if (m_bHideSingleTab == bHide)
        return;
    m_bHideSingleTab = bHide;
    if (GetSafeHwnd() != nullptr) {
        RecalcLayout();
        SyncScrollBar();
    }
}

BOOL CZaraTabWnd::IsMDITabGroup() const
{
    return zara::IsKindOfClassName(GetParent(), "CZaraMainClientAreaWnd");
}

int CZaraTabWnd::GetFirstDisplayedTab() const
{
    if (IsDisplayOrderComplete())
        return m_arTabIndexes[0];
    return m_nFirstVisibleTab;
}

void CZaraTabWnd::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    if (m_location == LOCATION_TOP)
        rectTabAreaTop = m_rectTabsArea;
    else
        rectTabAreaBottom = m_rectTabsArea;
}

BOOL CZaraTabWnd::SetImageList(HIMAGELIST hImageList)
{
    return m_bFlat ? FALSE : CZaraBaseTabWnd::SetImageList(hImageList);
}

BOOL CZaraTabWnd::SetImageListFromBitmap(UINT uiID, int cx, COLORREF clrTransp)
{
    return m_bFlat ? FALSE : CZaraBaseTabWnd::SetImageListFromBitmap(uiID, cx, clrTransp);
}

void CZaraTabWnd::SetActiveTabColor(COLORREF clr)
{
    CZaraBaseTabWnd::SetActiveTabColor(clr);
    // Flat tabs paint with a brush of their own: made again on the next
    // paint, so a live window shows the new colour.
    m_brActiveFlat.DeleteObject();
    if (m_bFlat && GetSafeHwnd() != nullptr)
        Invalidate();
}

CFont* CZaraTabWnd::GetTabFont()
{
    if (m_hFontCustom != nullptr && ::GetObjectType(m_hFontCustom) == OBJ_FONT)
        return CFont::FromHandle(m_hFontCustom);
    if (m_bFlat && m_fntTabs.GetSafeHandle() != nullptr)
        return &m_fntTabs;
    return m_bLargeFont ? &g_globalData.m_fontLarge : &g_globalData.m_fontRegular;
}

// ---- buttons

void CZaraTabWnd::CreateButtons()
{
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
        const HWND hwnd = m_lstButtons.GetNext(pos);
        if (::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
    }
    m_lstButtons.RemoveAll();
    if (m_pScrollBar != nullptr) {
        if (m_pScrollBar->GetSafeHwnd() != nullptr)
            m_pScrollBar->DestroyWindow();
        delete m_pScrollBar;
        m_pScrollBar = nullptr;
    }

    if (m_bScrollButtons) {
        auto make = [this](CButton* pButton) {
            if (pButton->Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, (UINT)-1))
                m_lstButtons.AddTail(pButton->GetSafeHwnd());
        };
        if (m_bFlat)
            make(m_pBtnScrollFirst);
        make(m_pBtnScrollLeft);
        make(m_pBtnScrollRight);
        if (m_bFlat)
            make(m_pBtnScrollLast);
        make(m_pBtnClose);

        UpdateScrollRepeat(TRUE);
        if (!m_bFlat) {
            CString str;
            str.LoadString(IDS_ZARA_SCROLL_LEFT);
            zara::SetTabButtonTooltip(m_pBtnScrollLeft, str);
            str.LoadString(m_bTabDocumentsMenu ? IDS_ZARA_ACTIVE_FILES : IDS_ZARA_SCROLL_RIGHT);
            zara::SetTabButtonTooltip(m_pBtnScrollRight, str);
            str.LoadString(IDS_ZARA_CLOSE);
            zara::SetTabButtonTooltip(m_pBtnClose, str);
        }
        if (m_bFlat) {
            // First made in a flat style: the large arrows without disabled glyphs.
            zara::SetTabButtonImage(m_pBtnScrollLeft, MenuGlyphSet::IdArrowLeftLarge, 4);
            zara::SetTabButtonImage(m_pBtnScrollRight, MenuGlyphSet::IdArrowRightLarge, 4);
            zara::SetTabButtonImage(m_pBtnScrollFirst, MenuGlyphSet::IdArrowFirst, 0);
            zara::SetTabButtonImage(m_pBtnScrollLast, MenuGlyphSet::IdArrowLast, 0);
            zara::SetTabButtonImage(m_pBtnClose, MenuGlyphSet::IdClose, 4);
        } else {
            UpdateButtonImages();
        }
    }
    if (m_bSharedScrollBar) {
        m_pScrollBar = zara::NewDockingScrollBar();
        m_pScrollBar->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, (UINT)-1);
    }
}

void CZaraTabWnd::UpdateButtonImages()
{
    if (!m_bScrollButtons)
        return;
    const BOOL bRTL = GetSafeHwnd() != nullptr && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const int nState = IsSlopedStyle() ? 0 : 4;
    zara::SetTabButtonImage(m_pBtnScrollLeft, bRTL ? MenuGlyphSet::IdArrowRightTab3d : MenuGlyphSet::IdArrowLeftTab3d, nState,
                                bRTL ? MenuGlyphSet::IdArrowRightDsbl : MenuGlyphSet::IdArrowLeftDsbl, nState);
    if (m_bTabDocumentsMenu) {
        int nGlyph = m_bHiddenTabs ? MenuGlyphSet::IdMinus : MenuGlyphSet::IdArrowDownLarge;
        int nDisabled = MenuGlyphSet::IdArrowDownLarge;
        if (m_nTabsMenuGlyph == 1 || m_nTabsMenuGlyph == 2) {
            nGlyph = m_nTabsMenuGlyph == 1 ? MenuGlyphSet::IdSearch : MenuGlyphSet::IdRefresh;
            nDisabled = -1;
        }
        zara::SetTabButtonImage(m_pBtnScrollRight, nGlyph, nState, nDisabled, nState);
    } else {
        zara::SetTabButtonImage(m_pBtnScrollRight, bRTL ? MenuGlyphSet::IdArrowLeftTab3d : MenuGlyphSet::IdArrowRightTab3d,
                                     nState, bRTL ? MenuGlyphSet::IdArrowLeftDsbl : MenuGlyphSet::IdArrowRightDsbl,
                                     nState);
    }
    zara::SetTabButtonImage(m_pBtnScrollFirst, bRTL ? MenuGlyphSet::IdArrowLast : MenuGlyphSet::IdArrowFirst, 0);
    zara::SetTabButtonImage(m_pBtnScrollLast, bRTL ? MenuGlyphSet::IdArrowFirst : MenuGlyphSet::IdArrowLast, 0);
    zara::SetTabButtonImage(m_pBtnClose, MenuGlyphSet::IdClose, nState);
}

void CZaraTabWnd::OnRTLChanged(BOOL /*bIsRTL*/)
{
    UpdateButtonImages();
}

int CZaraTabWnd::GetButtonState(CWnd* pButton)
{
    const int nState = CZaraVisualManager::GetInstance()->GetTabFlatStyleColor(this, pButton);
    if (nState != -1)
        return nState;
    return IsSlopedStyle() || m_bDivider || m_bButtons ? 0 : 4;
}

int CZaraTabWnd::ButtonWidth(int nHeight) const
{
    if (m_bTabHeightButtons)
        return nHeight * 4 / 3;
    const int nWidth = MenuGlyphSet::GetSize().cx + CZaraVisualManager::GetInstance()->GetButtonExtraBorder().cx + 4;
    return m_bFlat ? nWidth : std::min(nHeight - 4, nWidth + 2);
}

void CZaraTabWnd::PositionButtons(int x, int y, int cx, int cy, BOOL bHidden)
{
    // A button shown where it belongs is left alone.
    const UINT kButtonPlacing = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
    int nIndex = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr; ++nIndex) {
        const HWND hwnd = m_lstButtons.GetNext(pos);
        BOOL bHide = bHidden || !m_bShowButtons;
        if (hwnd == m_pBtnClose->GetSafeHwnd() && (!m_bCloseButton || IsTabCloseButton()))
            bHide = TRUE;
        if (m_bTabDocumentsMenu && hwnd == m_pBtnScrollLeft->GetSafeHwnd())
            bHide = TRUE;
        if (bHide) {
            if ((::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0)
                ::ShowWindow(hwnd, SW_HIDE);
            continue;
        }
        if (nIndex == 0 && IsSlopedStyle()) {
            zara::MoveWindowUnlessPlaced(hwnd, nullptr, CRect(CPoint(m_rectTabsArea.left - cx - 1, y), CSize(cx, cy)),
                                         kButtonPlacing);
        } else {
            zara::MoveWindowUnlessPlaced(hwnd, nullptr, CRect(CPoint(x, y), CSize(cx, cy)), kButtonPlacing);
            x += cx + kButtonSpacing;
        }
        ::InvalidateRect(hwnd, nullptr, TRUE);
        zara::PaintDeferral::Update(hwnd);
    }
}

// ---- creation

int CZaraTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraBaseTabWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CreateButtons();
    if (m_bFlat) {
        m_brActiveFlat.DeleteObject();
        m_brActiveFlat.CreateSolidBrush(GetActiveTabColor());
    } else if (TooltipFactory::Create(m_pToolTip, this, kTooltipTypeTabs) && m_pToolTip->GetSafeHwnd() != nullptr) {
        m_pToolTip->SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    TooltipFactory::Create(m_pToolTipClose, this, kTooltipTypeTabs);
    SetTabsHeight();
    return 0;
}

void CZaraTabWnd::OnDestroy()
{
    if (m_pResizeMarker != nullptr) {
        if (m_pResizeMarker->GetSafeHwnd() != nullptr)
            m_pResizeMarker->DestroyWindow();
        delete m_pResizeMarker;
        m_pResizeMarker = nullptr;
    }
    StopAnimation(FALSE);
    m_brActiveFlat.DeleteObject();
    m_lstButtons.RemoveAll();
    TooltipFactory::Destroy(m_pToolTip);
    TooltipFactory::Destroy(m_pToolTipClose);
    CZaraBaseTabWnd::OnDestroy();
}

void CZaraTabWnd::CleanUp()
{
    CZaraAliveCheck alive(this);
    CZaraBaseTabWnd::CleanUp();
    if (alive.IsGone())
        return;
    if (m_nAnimatedTabs > 0) {
        m_nAnimatedTabs = 0;
        if (GetSafeHwnd() != nullptr)
            KillTimer(1);
    }
}

// ---- heights

void CZaraTabWnd::BuildFlatFonts()
{
    LOGFONT lfRegular;
    g_globalData.m_fontRegular.GetLogFont(&lfRegular);
    LOGFONT lf = {};
    lf.lfCharSet = lfRegular.lfCharSet;
    lf.lfHeight = lfRegular.lfHeight;
    lf.lfQuality = 5;
    ::lstrcpynW(lf.lfFaceName, lfRegular.lfFaceName, LF_FACESIZE);
    const int m = GetTextMargin();
    for (;;) {
        m_fntTabs.DeleteObject();
        m_fntTabs.CreateFontIndirect(&lf);
        int nCharHeight = 0;
        {
            CWindowDC dc(nullptr);
            CFont* pOld = dc.SelectObject(&m_fntTabs);
            TEXTMETRIC tm;
            dc.GetTextMetrics(&tm);
            dc.SelectObject(pOld);
            nCharHeight = tm.tmHeight;
        }
        if (m_nTabsHeight >= m / 2 + nCharHeight || lf.lfHeight == 0)
            break;
        lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
    }
    lf.lfWeight = FW_BOLD;
    m_fntTabsBold.DeleteObject();
    m_fntTabsBold.CreateFontIndirect(&lf);
}

void CZaraTabWnd::SetTabsHeight()
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (m_bButtons) {
        m_nTabsHeight = g_globalData.m_nTextHeight + 2 * g_globalData.m_nTextMargin;
        return;
    }
    const int nExtraLook = pLook->GetTabHighlightColor(this);
    const int m = GetTextMargin();
    const BOOL bCustomFont = m_hFontCustom != nullptr && ::GetObjectType(m_hFontCustom) == OBJ_FONT;
    if (m_bFlat && !bCustomFont) {
        m_nTabsHeight = m / 2 + ::GetSystemMetrics(SM_CYHSCROLL) + nExtraLook;
        BuildFlatFonts();
        return;
    }
    if (m_bVS2005 || m_bDivider) {
        int nExtra = 0;
        const int nText = GetTabTextHeight(nExtra) - nExtra + 6 + nExtraLook;
        const int nImage = m_sizeImage.cy > 0 ? m_sizeImage.cy + 7 : 0;
        m_nTabsHeight = std::max(nImage, nText);
        return;
    }
    CZaraBaseTabWnd::SetTabsHeight();
    m_nTabsHeight += nExtraLook;
}

BOOL CZaraTabWnd::IsTabHidden() const
{
    if (m_bSharedScrollBar)
        return FALSE;
    const int nVisible = GetVisibleTabsNum();
    return (m_bHideSingleTab && nVisible < 2) || (m_bHideNoTabs && nVisible == 0);
}

int CZaraTabWnd::GetTabsHeight() const
{
    return IsTabHidden() ? 0 : m_nTabsHeight;
}

int CZaraTabWnd::GetMarkerSize()
{
    if (GetVisibleTabsNum() == 0 || (!m_bDivider && !m_bUnderline))
        return 0;
    if (m_bDivider) {
        int nExtra = 0;
        return GetTabTextHeight(nExtra);
    }
    return DpiScaleValue(6);
}

// ---- layout

void CZaraTabWnd::OnSize(UINT nType, int cx, int cy)
{
    CZaraBaseTabWnd::OnSize(nType, cx, cy);
    const int nVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    const int nHScroll = ::GetSystemMetrics(SM_CXHSCROLL);
    const int w = cx - 4 * nVScroll - 2 * GetTabBorderSize();
    if (w > 2 * nHScroll)
        m_nScrollBarWidth = w / 2 > 2 * nHScroll ? w / 2 : w;
    else
        m_nScrollBarWidth = 0;
    if (IsSlopedStyle()) {
        m_nTabsHorzOffset = 0;
        m_nFirstVisibleTab = 0;
    }
    if (!IsWindowVisible()) {
        RecalcLayout();
        return;
    }
    SetRedraw(FALSE);
    RecalcLayout();
    if (m_iActiveTab >= 0)
        EnsureVisible(m_iActiveTab);
    SyncScrollBar();
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr,
                 zara::PaintDeferral::RedrawFlags(RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW |
                                                  RDW_FRAME));
}

void CZaraTabWnd::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bHidden = IsTabHidden();
    const int h = bHidden ? 0 : m_nTabsHeight;
    const int b = GetTabBorderSize();
    const int k = GetMarkerSize();

    CRect rectClient;
    GetClientRect(rectClient);

    m_rectResize.SetRectEmpty();
    const int nResize = DpiScaleValue(6);
    if (m_nResizeMode == 1) {
        rectClient.right -= nResize;
        m_rectResize = CRect(rectClient.right + 1, rectClient.top, rectClient.right + nResize, rectClient.bottom);
    } else if (m_nResizeMode == 2) {
        rectClient.bottom -= nResize;
        m_rectResize = CRect(rectClient.left, rectClient.bottom + 1, rectClient.right, rectClient.bottom + nResize);
    }

    m_rectTabsArea = rectClient;
    m_rectTabsArea.DeflateRect(pLook->GetTabButtonMargin(this), 0);

    int bw = 0, nButtons = 0, nStrip = 0;
    if (m_bScrollButtons) {
        bw = ButtonWidth(h);
        nButtons = (int)m_lstButtons.GetCount();
        if (!m_bCloseButton || IsTabCloseButton())
            --nButtons;
        if (m_bTabDocumentsMenu)
            --nButtons;
        nStrip = bHidden || !m_bShowButtons ? 0 : (bw + kButtonSpacing) * std::max(0, nButtons);
    }
    m_nButtonsStripWidth = nStrip;

    int xButtons = 0, yButtons = 0, cyButtons = 0;
    if (m_bFlat) {
        if (m_location == LOCATION_TOP) {
            if (b > 1)
                m_rectTabsArea.top += b - 1;
            m_rectTabsArea.bottom = m_rectTabsArea.top + h;
        } else {
            if (b > 1)
                m_rectTabsArea.bottom -= b - 1;
            m_rectTabsArea.top = m_rectTabsArea.bottom - h;
        }
        m_rectTabsArea.left = rectClient.left + nStrip + 1;
        m_rectTabsArea.right = rectClient.right - 1;
        if (m_rectTabsArea.right < m_rectTabsArea.left) {
            m_rectTabsArea.left = rectClient.left;
            m_rectTabsArea.right = rectClient.right;
            if (b >= 1)
                m_rectTabsArea.DeflateRect(b + 1, 0);
        }
        cyButtons = m_bTabHeightButtons ? h : bw;
        yButtons = m_bTabHeightButtons ? m_rectTabsArea.top : m_rectTabsArea.top + std::max(0, (h - bw) / 2);
        if (rectClient.Height() < h + b) {
            m_rectTabsArea.right = m_rectTabsArea.left;
            cyButtons = 0;
        }
        xButtons = rectClient.left + b + 1;
    } else {
        if (m_location == LOCATION_TOP)
            m_rectTabsArea.bottom = m_rectTabsArea.top + h;
        else
            m_rectTabsArea.top = m_rectTabsArea.bottom - h;
        if (m_bScrollButtons) {
            m_rectTabsArea.right -= nStrip;
            if (IsSlopedStyle() && !m_bTabDocumentsMenu)
                m_rectTabsArea.OffsetRect(bw, 0);
        }
        cyButtons = m_bTabHeightButtons ? h - 2 : bw;
        yButtons = m_rectTabsArea.CenterPoint().y - cyButtons / 2;
        xButtons = m_rectTabsArea.right + 1;
    }
    if (m_bScrollButtons)
        PositionButtons(xButtons, yButtons, bw, cyButtons, bHidden);

    m_rectWndArea = rectClient;
    m_nScrollBarRight = m_rectTabsArea.right - ::GetSystemMetrics(SM_CXVSCROLL);
    if (b > 0)
        m_rectWndArea.DeflateRect(b + 1, b + 1);
    if (m_bFlat) {
        if (m_location == LOCATION_TOP)
            m_rectWndArea.top = m_rectTabsArea.bottom + b;
        else
            m_rectWndArea.bottom = m_rectTabsArea.top;
        if (b == 0) {
            if (m_location == LOCATION_TOP)
                m_rectWndArea.bottom--;
            else
                m_rectWndArea.top++;
            m_rectWndArea.left++;
        }
    } else {
        if (m_location == LOCATION_TOP)
            m_rectWndArea.top = m_rectTabsArea.bottom + b + k;
        else
            m_rectWndArea.bottom = m_rectTabsArea.top - b - k;
    }

    if (m_bAutoSizeWindow) {
        for (int i = 0; i < m_iTabsNum; ++i) {
            CZaraTabInfo* pTab = m_arTabs[i];
            if (pTab->m_bVisible && pTab->m_pWnd->GetSafeHwnd() != nullptr)
                pTab->m_pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(),
                                           m_rectWndArea.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
        }
    }

    AdjustScrollBar();
    AdjustTabs();
    if (!m_bHiddenTabs && IsDisplayOrderComplete()) {
        m_arTabIndexes.RemoveAll();
        AdjustTabs();
    }
    AdjustTabsScroll();

    // The whole client area: the exact strips are only an optimisation.
    Invalidate();
    zara::PaintDeferral::Update(GetSafeHwnd());
}

CZaraTabInfo* CZaraTabWnd::TabInDisplayOrder(int nPos) const
{
    if (IsDisplayOrderComplete())
        return m_arTabs[m_arTabIndexes[nPos]];
    return m_arTabs[nPos];
}

void CZaraTabWnd::AdjustTabs()
{
    m_bHiddenTabs = FALSE;
    // No tab laid out, no width: the width of tabs that had gone stayed.
    m_nTabsTotalWidth = 0;
    if (GetSafeHwnd() == nullptr)
        return;
    const int nVisible = GetVisibleTabsNum();
    if (nVisible == 0 || m_nTabsHeight == 0)
        return;
    // A hidden strip answers a height of 0; its rectangles must still go.
    if (m_bHideSingleTab && nVisible <= 1) {
        for (int i = 0; i < m_iTabsNum; ++i)
            m_arTabs[i]->m_rect.SetRectEmpty();
        return;
    }

    CClientDC dc(this);
    const BOOL bCustomFont = m_hFontCustom != nullptr && ::GetObjectType(m_hFontCustom) == OBJ_FONT;
    CFont* pFont = m_bFlat && !bCustomFont && m_fntTabsBold.GetSafeHandle() != nullptr ? &m_fntTabsBold : GetTabFont();
    CFont* pOldFont = dc.SelectObject(pFont);

    const int im = GetImageMargin();
    const int tm = GetTextMargin();
    const int H = m_nTabsHeight;
    int x = m_rectTabsArea.left - m_nTabsHorzOffset;
    m_nTabsTotalWidth = 0;
    const int nNewTabWidth = m_bNewTab ? H - 2 * im : 0;
    int nCloseMode = m_nCloseButtonMode;
    if (m_bFlat && (nCloseMode == 2 || nCloseMode == 3))
        nCloseMode = 1;
    if (m_bButtons)
        nCloseMode = 0;
    const BOOL bBoldActive = m_bActiveTabBold && !bCustomFont && !m_bLargeFont;

    int overlap = 0;
    for (int nPos = 0; nPos < m_iTabsNum; ++nPos) {
        CZaraTabInfo* pTab = TabInDisplayOrder(nPos);
        const int iTab = IsDisplayOrderComplete() ? m_arTabIndexes[nPos] : nPos;
        pTab->m_rectClose.SetRectEmpty();
        // Flat tabs have no label tooltip to refresh it with: a close tool
        // left behind would offer "Close" over a tab without the button.
        if (m_pToolTipClose->GetSafeHwnd() != nullptr)
            m_pToolTipClose->SetToolRect(this, pTab->m_uiID, CRect(0, 0, 0, 0));
        if (!pTab->m_bVisible) {
            pTab->m_nFullWidth = 0;
            pTab->m_rect.SetRectEmpty();
            UpdateTabToolTipRect(pTab, FALSE);
            continue;
        }
        const int cxImage = pTab->m_hIcon != nullptr || pTab->m_iImage >= 0 ? m_sizeImage.cx : 0;
        const BOOL bActive = iTab == m_iActiveTab;
        if (bBoldActive && (bActive || m_bNotebook || m_bVS2005))
            dc.SelectObject(&g_globalData.m_fontBold);

        int nFull = 0;
        overlap = 0;
        if (pTab->m_bIsNewTab) {
            nFull = pTab->m_strText.IsEmpty() ? nNewTabWidth : dc.GetTextExtent(pTab->m_strText).cx + 2 * im;
            if (m_bFlat)
                nFull = std::max(nFull, DpiScaleValue(20));
            else if (m_bLeftRightRounded)
                nFull += H;
            else if (m_bNotebook)
                nFull += H + 2 * im;
            else if (m_bVS2005)
                nFull += H + im;
        } else {
            CString strLabel = pTab->m_strText;
            if (m_bUpperCaseLabels)
                strLabel.MakeUpper();
            const int cxLabel = pTab->m_bIconOnly ? 0 : dc.GetTextExtent(strLabel).cx;
            nFull = cxImage + im + cxLabel + 2 * tm;
            if (m_bLeftRightRounded) {
                nFull += H;
                overlap = H - 2 * im - 1;
            } else if (m_bNotebook) {
                nFull += H + 2 * im;
                overlap = H - im - 1;
            } else if (m_bVS2005) {
                nFull += H;
                overlap = H - im - 1;
            } else if (m_bButtons) {
                nFull = H;
            } else {
                // The look may lay plain tabs over their neighbours.
                overlap = CZaraVisualManager::GetInstance()->GetTabOverlap(this);
            }
            if (((nCloseMode == 1 || nCloseMode == 2) && bActive) || nCloseMode == 3 || nCloseMode == 4)
                nFull += m_bFlat ? H + 2 : H - 2;
        }
        if (bBoldActive && (bActive || m_bNotebook || m_bVS2005))
            dc.SelectObject(pFont);
        pTab->m_nFullWidth = nFull;

        int nWidth = nFull;
        BOOL bCut = FALSE;
        if (m_bScrollButtons && m_nMaxTabWidth > 0 && nWidth > m_nMaxTabWidth) {
            nWidth = m_nMaxTabWidth;
            bCut = TRUE;
        }
        pTab->m_rect = CRect(x, m_rectTabsArea.top, x + nWidth, m_rectTabsArea.top + H - 2);
        if (m_location == LOCATION_TOP)
            pTab->m_rect.OffsetRect(0, 2);

        if (m_bTabDocumentsMenu && !pTab->m_bIsNewTab && pTab->m_rect.right > m_rectTabsArea.right - nNewTabWidth) {
            const BOOL bFirstActive = bActive && nPos == 0;
            if (bFirstActive && m_rectTabsArea.right - pTab->m_rect.left >= overlap + 2 * tm) {
                pTab->m_rect.right = m_rectTabsArea.right;
            } else {
                pTab->m_nFullWidth = 0;
                pTab->m_rect.SetRectEmpty();
                m_bHiddenTabs = TRUE;
                UpdateTabToolTipRect(pTab, FALSE);
                continue;
            }
        }

        if (m_pToolTip->GetSafeHwnd() != nullptr) {
            const BOOL bShow = pTab->m_bAlwaysShowToolTip || m_bCustomToolTips || m_bButtons ||
                               pTab->m_rect.right > m_rectTabsArea.right || pTab->m_rect.left < m_rectTabsArea.left ||
                               bCut;
            UpdateTabToolTipRect(pTab, bShow);
        }
        x += pTab->m_rect.Width() - overlap + 1;
        m_nTabsTotalWidth += pTab->m_rect.Width() + 1 - (nPos > 0 ? overlap : 0);
        if (m_bFlat)
            pTab->m_rect.right += H / 2;
    }

    if (!m_bScrollButtons && x >= m_rectTabsArea.right) {
        // Shrink the tabs to share the area.
        const int avail = m_rectTabsArea.Width() - nNewTabWidth;
        int target = nVisible > 0 ? avail / nVisible - 1 : 0;
        if (m_bLeftRightRounded)
            target = std::max(m_nTabsHeight / 2 + (int)m_sizeImage.cx, (avail - m_nTabsHeight / 3) / nVisible);
        int nPool = 0, nWide = nVisible;
        for (int i = 0; i < m_iTabsNum; ++i) {
            const CZaraTabInfo* pTab = m_arTabs[i];
            if (pTab->m_bVisible && pTab->m_nFullWidth < target) {
                nPool += target - pTab->m_nFullWidth;
                --nWide;
            }
        }
        if (nWide > 0)
            target += nPool / nWide;
        x = m_rectTabsArea.left;
        for (int nPos = 0; nPos < m_iTabsNum; ++nPos) {
            CZaraTabInfo* pTab = TabInDisplayOrder(nPos);
            if (!pTab->m_bVisible)
                continue;
            const int cxImage = pTab->m_hIcon != nullptr || pTab->m_iImage >= 0 ? m_sizeImage.cx : 0;
            int nWidth = std::min(target, pTab->m_nFullWidth);
            if (pTab->m_bIsNewTab)
                nWidth = pTab->m_nFullWidth;
            else if (target < m_sizeImage.cx + im)
                nWidth = (m_rectTabsArea.Width() + 2 * m_nTabBorderSize) / nVisible;
            else if (pTab->m_strText.IsEmpty() || pTab->m_bIconOnly)
                nWidth = cxImage + 2 * tm;
            if (m_bLeftRightRounded)
                nWidth += m_nTabsHeight / 2 - 1;
            pTab->m_rect = CRect(x, m_rectTabsArea.top, x + nWidth, m_rectTabsArea.top + H - 2);
            if (m_location == LOCATION_TOP && !m_bFlat)
                pTab->m_rect.OffsetRect(0, 2);
            if (m_pToolTip->GetSafeHwnd() != nullptr)
                UpdateTabToolTipRect(pTab, pTab->m_bAlwaysShowToolTip || m_bCustomToolTips || m_bButtons ||
                                               pTab->m_rect.right > m_rectTabsArea.right ||
                                               pTab->m_rect.left < m_rectTabsArea.left ||
                                               nWidth < pTab->m_nFullWidth);
            x += m_bLeftRightRounded ? nWidth - m_nTabsHeight / 2 : nWidth;
            if (nPool > 0)
                ++x;
        }
    } else {
        m_nTabsTotalWidth += m_nTabsHeight / 2;
    }

    dc.SelectObject(pOldFont);

    if (nCloseMode != 0) {
        for (int i = 0; i < m_iTabsNum; ++i) {
            if (m_arTabs[i]->m_bVisible && (nCloseMode == 4 || i == m_iActiveTab))
                SetTabCloseButtonRect(i);
        }
    }

    if (m_bButtons && m_nTabsTotalWidth < m_rectTabsArea.Width()) {
        const int nShift = (m_rectTabsArea.Width() - m_nTabsTotalWidth) / 2;
        for (int i = 0; i < m_iTabsNum; ++i) {
            CZaraTabInfo* pTab = m_arTabs[i];
            if (!pTab->m_bVisible)
                continue;
            pTab->m_rect.OffsetRect(nShift, 0);
            pTab->m_rect.DeflateRect(0, g_globalData.m_nTextMargin);
            if (m_pToolTip->GetSafeHwnd() != nullptr)
                UpdateTabToolTipRect(pTab, TRUE);
        }
    }
}

void CZaraTabWnd::UpdateScrollRepeat(BOOL bCreating)
{
    if (m_pBtnScrollLeft->GetSafeHwnd() == nullptr && m_pBtnScrollRight->GetSafeHwnd() == nullptr)
        return;
    const int nRepeat = m_bNotebook || m_bTabDocumentsMenu || (bCreating && m_bVS2005) ? 0 : 50;
    zara::SetTabButtonRepeat(m_pBtnScrollLeft, nRepeat);
    zara::SetTabButtonRepeat(m_pBtnScrollRight, nRepeat);
}

void CZaraTabWnd::SetTabCloseButtonRect(int iTab)
{
    if (iTab < 0 || iTab >= m_iTabsNum)
        return;
    CZaraTabInfo* pTab = m_arTabs[iTab];
    CRect rect = pTab->m_rect;
    pTab->m_rectClose.SetRectEmpty();
    if (pTab->m_bIsNewTab || rect.Width() < rect.Height() * 3 / 2) {
        UpdateTabToolTipRect(pTab, HasLabelToolRect(pTab));
        return;
    }
    if (m_bFlat && m_location == LOCATION_BOTTOM)
        rect.top--;
    const int s = MenuGlyphSet::GetSize().cy + 6;
    int f = rect.Height() - 2;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    int nRight = rect.right;
    if (pLook->IsTabActive(this, iTab)) {
        const int nInset = s / 6 > 2 ? s / 6 : 3;
        nRight -= nInset;
        f = s;
    }
    CRect rectClose(nRight - s, rect.top, nRight, rect.bottom);
    rectClose.DeflateRect(0, 1);
    rectClose.bottom = rectClose.top + s;
    rectClose.OffsetRect(-pLook->GetTabCloseButtonOffset(this), std::max(0, (f - s + 2) / 2));
    if (m_bFlat || m_bLeftRightRounded)
        rectClose.OffsetRect(-m_nTabsHeight / 2, 0);
    const int cx = rectClose.CenterPoint().x;
    rectClose.left = cx - s / 2;
    rectClose.right = rectClose.left + s;
    if (rectClose.right > m_rectTabsArea.right)
        rectClose.SetRectEmpty();
    pTab->m_rectClose = rectClose;
    UpdateTabToolTipRect(pTab, HasLabelToolRect(pTab));
}

BOOL CZaraTabWnd::HasLabelToolRect(CZaraTabInfo* pTab) const
{
    if (m_pToolTip->GetSafeHwnd() == nullptr)
        return FALSE;
    CToolInfo info;
    if (!m_pToolTip->GetToolInfo(info, const_cast<CZaraTabWnd*>(this), pTab->m_uiID))
        return FALSE;
    return !CRect(info.rect).IsRectEmpty();
}

void CZaraTabWnd::OnHighlightedTabChanged(int nPrevHot)
{
    int nMode = m_nCloseButtonMode;
    if (m_bFlat && nMode != 1)
        return;
    if (nMode < 1 || nMode > 3)
        return;
    if (nPrevHot >= 0 && nPrevHot < m_iTabsNum && nPrevHot != m_iActiveTab) {
        CZaraTabInfo* pTab = m_arTabs[nPrevHot];
        pTab->m_rectClose.SetRectEmpty();
        pTab->m_bCloseHighlighted = FALSE;
        pTab->m_bClosePressed = FALSE;
        InvalidateTab(nPrevHot);
    }
    if ((nMode == 2 || nMode == 3) && m_iHighlighted >= 0 && !IsNewTabPlaceholder(m_iHighlighted)) {
        SetTabCloseButtonRect(m_iHighlighted);
        InvalidateTab(m_iHighlighted);
    }
}

// ---- scrolling

void CZaraTabWnd::AdjustTabsScroll()
{
    if (m_iTabsNum == 0 || !m_bScrollButtons) {
        m_nTabsHorzOffsetMax = 0;
        m_nTabsHorzOffset = 0;
        m_nFirstVisibleTab = 0;
        UpdateButtonsState();
        return;
    }
    m_nTabsHorzOffsetMax = std::max(0, m_nTabsTotalWidth + (int)m_rectTabsArea.left - (int)m_rectTabsArea.right);
    const int nOld = m_nTabsHorzOffset;
    if (IsSlopedStyle())
        m_nTabsHorzOffset = std::max(0, m_nTabsHorzOffset);
    else
        m_nTabsHorzOffset = std::max(0, std::min(m_nTabsHorzOffset, m_nTabsHorzOffsetMax));
    if (nOld != m_nTabsHorzOffset) {
        AdjustTabs();
        InvalidateRect(m_rectTabsArea);
    }
    UpdateButtonsState();
}

BOOL CZaraTabWnd::EnsureVisible(int iTab)
{
    if (iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    CZaraTabInfo* pTab = m_arTabs[iTab];
    if (m_bTabDocumentsMenu) {
        if (pTab->m_rect.IsRectEmpty() || m_rectTabsArea.right < pTab->m_rect.left + pTab->m_nFullWidth)
            CZaraBaseTabWnd::MoveTab(iTab, 0);
        return TRUE;
    }
    if (!m_bScrollButtons || m_rectTabsArea.IsRectEmpty())
        return TRUE;
    const int nOld = m_nTabsHorzOffset;
    const int nOldFirst = m_nFirstVisibleTab;
    if (!IsSlopedStyle()) {
        if (pTab->m_rect.left < m_rectTabsArea.left)
            m_nTabsHorzOffset += pTab->m_rect.left - m_rectTabsArea.left;
        else if (pTab->m_rect.right > m_rectTabsArea.right && pTab->m_rect.Width() <= m_rectTabsArea.Width())
            m_nTabsHorzOffset += pTab->m_rect.right - m_rectTabsArea.right;
    } else if (pTab->m_rect.left < m_rectTabsArea.left || pTab->m_rect.right > m_rectTabsArea.right) {
        const int overlap = m_nTabsHeight - GetImageMargin() - 1;
        int nSum = 0;
        for (int i = 0; i <= iTab; ++i)
            nSum += m_arTabs[i]->m_rect.Width() - overlap;
        m_nTabsHorzOffset = 0;
        m_nFirstVisibleTab = 0;
        while (m_nFirstVisibleTab < iTab && m_rectTabsArea.Width() < nSum) {
            const int w = m_arTabs[m_nFirstVisibleTab]->m_rect.Width() - overlap;
            m_nTabsHorzOffset += w;
            nSum -= w;
            ++m_nFirstVisibleTab;
        }
    }
    if (nOld != m_nTabsHorzOffset || nOldFirst != m_nFirstVisibleTab) {
        AdjustTabs();
        AdjustTabsScroll();
        RedrawWindow();
    }
    return TRUE;
}

void CZaraTabWnd::UpdateButtonsState()
{
    if (m_bFlat || !m_bScrollButtons || m_pBtnScrollLeft->GetSafeHwnd() == nullptr)
        return;
    BOOL bLeft = FALSE, bRight = FALSE;
    if (m_iTabsNum > 0) {
        if (!IsSlopedStyle()) {
            bLeft = m_nTabsHorzOffset > 0;
            bRight = m_bTabDocumentsMenu || m_nTabsHorzOffset < m_nTabsHorzOffsetMax;
        } else {
            bLeft = m_nFirstVisibleTab > 0;
            bRight = m_bTabDocumentsMenu || (m_arTabs[m_iTabsNum - 1]->m_rect.right > m_rectTabsArea.right &&
                                             m_nFirstVisibleTab < m_iTabsNum - 1);
        }
    }
    if (m_bTabDocumentsMenu)
        UpdateButtonImages();
    // Only a change: disabling sends the button a cancel, which repaints it.
    if (!m_pBtnScrollLeft->IsWindowEnabled() != !bLeft)
        m_pBtnScrollLeft->EnableWindow(bLeft);
    if (!m_pBtnScrollRight->IsWindowEnabled() != !bRight)
        m_pBtnScrollRight->EnableWindow(bRight);
    // A disabled button must not keep a press, a repeat or a hot state.
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
        const HWND hwnd = m_lstButtons.GetNext(pos);
        if (!::IsWindowEnabled(hwnd))
            ::SendMessage(hwnd, WM_CANCELMODE, 0, 0);
    }
}

void CZaraTabWnd::SwapTabs(int nFirst, int nSecond)
{
    CZaraBaseTabWnd::SwapTabs(nFirst, nSecond);
    if (IsSlopedStyle()) {
        m_nTabsHorzOffset = 0;
        m_nFirstVisibleTab = 0;
    }
}

void CZaraTabWnd::MoveTab(int nSource, int nDest)
{
    CZaraBaseTabWnd::MoveTab(nSource, nDest);
    if (IsSlopedStyle()) {
        m_nTabsHorzOffset = 0;
        m_nFirstVisibleTab = 0;
        EnsureVisible(m_iActiveTab);
    }
}

// ---- new-tab placeholder and the rename editor

void CZaraTabWnd::EnableNewTab(BOOL bEnable)
{
    m_bNewTab = bEnable;
    const BOOL bHasPlaceholder = m_iTabsNum > 0 && m_arTabs[m_iTabsNum - 1]->m_bIsNewTab;
    if (bEnable) {
        if (bHasPlaceholder)
            return;
        CZaraTabInfo* pTab = new CZaraTabInfo(m_strNewTabLabel, -1, nullptr, m_nNextTabID, FALSE);
        pTab->m_bIsNewTab = TRUE;
        m_arTabs.Add(pTab);
        ++m_iTabsNum;
        if (m_pToolTip->GetSafeHwnd() != nullptr) {
            const CRect rectEmpty(0, 0, 0, 0);
            m_pToolTip->AddTool(this, m_bCustomToolTips ? LPSTR_TEXTCALLBACK : L"", &rectEmpty, pTab->m_uiID);
        }
        ++m_nNextTabID;
    } else if (bHasPlaceholder && m_iTabsNum == 1) {
        // Removing the last tab keeps the placeholder: drop its record here.
        CZaraTabInfo* pTab = m_arTabs[0];
        StopTabAnimation(0, FALSE);
        DeleteTabTools(pTab);
        m_arTabs.RemoveAll();
        m_arTabIndexes.RemoveAll();
        m_iTabsNum = 0;
        m_iActiveTab = -1;
        delete pTab;
        OnChangeTabs();
    } else if (bHasPlaceholder) {
        m_bAllowRemoveNewTab = TRUE;
        RemoveTab(m_iTabsNum - 1, FALSE);
        m_bAllowRemoveNewTab = FALSE;
    }
    RecalcLayout();
}

void CZaraTabWnd::CalcRectEdit(CRect& rectEdit)
{
    if (m_bButtons) {
        rectEdit.SetRectEmpty();
        return;
    }
    if (m_iActiveTab >= 0 && m_iActiveTab < m_iTabsNum) {
        const CZaraTabInfo* pTab = m_arTabs[m_iActiveTab];
        if (HasTabImage(m_iActiveTab))
            rectEdit.left += GetImageMargin() + m_sizeImage.cx;
        if (!pTab->m_rectClose.IsRectEmpty())
            rectEdit.right = pTab->m_rectClose.left - GetTextMargin();
    }
    rectEdit.DeflateRect(1, 2);
    if (m_bFlat || m_bLeftRightRounded)
        rectEdit.left += m_nTabsHeight / 2 - 2;
    else if (m_bNotebook || m_bVS2005)
        rectEdit.left += m_nTabsHeight;
}

CWnd* CZaraTabWnd::FindTargetWnd(const CPoint& pt)
{
    if (pt.y < m_nTabsHeight)
        return nullptr;
    for (int i = 0; i < m_iTabsNum; ++i)
        if (m_arTabs[i]->m_bVisible && m_arTabs[i]->m_rect.PtInRect(pt))
            return nullptr;
    return GetParent();
}

void CZaraTabWnd::StopTabAnimation(int iTab, BOOL bRedraw)
{
    if (iTab < 0 || iTab >= m_iTabsNum || m_arTabs[iTab]->m_nAnimationFrame < 0)
        return;
    m_arTabs[iTab]->m_nAnimationFrame = -1;
    if (--m_nAnimatedTabs <= 0) {
        m_nAnimatedTabs = 0;
        if (GetSafeHwnd() != nullptr)
            KillTimer(1);
    }
    if (bRedraw)
        InvalidateTab(iTab);
}

int CZaraTabWnd::TabWidth(int iTab) const
{
    return iTab >= 0 && iTab < m_iTabsNum ? m_arTabs[iTab]->m_rect.Width() : 0;
}

void CZaraTabWnd::SetActiveState(BOOL bActive)
{
    m_bIsActiveInGroup = bActive;
    if (!bActive)
        ClearSelection();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}
