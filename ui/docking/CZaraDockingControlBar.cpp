/*
 * Runs a pane that can be docked, floated, tabbed, slid in and out or shown as a document, and
 * paints its caption and scroll buttons in the non-client area. OnNcCalcSize reserves room for
 * these and lays them out in window coordinates; hit testing, tooltips and painting read the same
 * rectangles. The mouse handlers share the hot button, the pressed button and m_bPrepareToFloat,
 * which separate a button press from a drag. Docked panes are grouped by a slider, kept as a
 * window handle; docking reparents the pane, joins the slider's group and then adjusts the frame's
 * layout.
 */
#include "CZaraDockingControlBar.h"

#include "CZaraAliveCheck.h"

#include "CZaraBarContainer.h"
#include "CZaraBarContainerManager.h"
#include "CZaraBaseTabWnd.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraCaptionButton.h"
#include "CZaraDockManager.h"
#include "CZaraDockSite.h"
#include "CZaraDockingBarScrollButton.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "CZaraAutoHideButton.h"
#include "CZaraAutoHideToolBar.h"
#include "CZaraSlider.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraSmartDockingMarker.h"
#include "ZaraDockingCursor.h"
#include "ZaraDockingMessages.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "MenuGlyphSet.h"
#include "TooltipFactory.h"
#include "CZaraGlobalUtils.h"
#include "ZaraDockingResource.h"
#include "ZaraDockingToolbarTable.h"

#include <afxext.h>

#include <algorithm>

IMPLEMENT_SERIAL(CZaraDockingControlBar, CZaraControlBar, VERSIONABLE_SCHEMA | 2)

int CZaraDockingControlBar::m_nScrollRepeatInterval = 50;
// Counted twice in CalcCaptionHeight, once for each side of the text, so raising it by 1 makes the
// caption 2 pixels higher unless the button height already decides.
int CZaraDockingControlBar::m_nCaptionVertMargin = 2;
// The gap between the outermost button and the pane's edge. DrawCaption insets the text by twice
// this value on both sides.
int CZaraDockingControlBar::m_nCaptionButtonMargin = 2;
// When TRUE, LayoutCaptionButtons hides the pin of a pane that cannot auto-hide and the close
// button of one that cannot be closed.
BOOL CZaraDockingControlBar::m_bHideDisallowedButtons = TRUE;
// Copied into m_nSlideMode by the constructor, so a change reaches panes made afterwards and
// leaves existing ones as they are.
int CZaraDockingControlBar::m_nDefaultSlideMode = 1;
// TRUE floats a pane dragged out in immediate mode at its own window rectangle, grown by one pixel
// on each side; FALSE uses the remembered floating rectangle.
BOOL CZaraDockingControlBar::m_bFloatAtWindowRect = TRUE;
BOOL CZaraDockingControlBar::m_bShowMenuButton = FALSE;
BOOL CZaraDockingControlBar::m_bDisableAnimation = FALSE;
// The key and mouse button tests in this class go through this pointer, so putting another
// function here changes them together.
CZaraDockingControlBar::AsyncKeyStateFn CZaraDockingControlBar::s_pfnGetAsyncKeyState = ::GetAsyncKeyState;

namespace docking_bar_impl {

// Posted by OnSize and handled by OnRedrawFrame, so the frame is repainted after the current size
// change has been dealt with.
const UINT kRedrawFrameMessage = WM_USER + 1001;
// A bit, not a plain number: OnUpdateToolTips masks the message's wParam with it, so 16 and 24
// both reach this pane and 8 does not.
const UINT kToolTipKind = 16;
// Hit codes also identify the buttons: FindButton looks them up, and m_nHotButton and
// m_nPressedButton hold them, with 0 for no button. No button may therefore use the code 0.
const UINT kHitMenu = HTMINBUTTON;
const UINT kHitPin = HTMAXBUTTON;
const UINT kHitClose = 19;
// The four scroll codes must stay consecutive and in the order of the ScrollButton enum. The
// constructor makes the buttons in code order, so a button's index is its code minus 29; code 31,
// for example, is index 2, kScrollLeft.
const UINT kHitScrollFirst = 29;
const UINT kHitScrollLast = 32;
// Timer ids are shared by the whole window, so this one has to differ from the three auto-hide
// timers below; OnTimer tells them apart by id alone.
const UINT_PTR kScrollTimer = 6;
// The auto-hide slide steps and the check whether a shown pane slides back.
const UINT_PTR kSlideBackTimer = 1;
const UINT_PTR kSlideOutTimer = 2;
const UINT_PTR kAutoHideCheckTimer = 3;

// Indexes into m_arrScrollButtons, used without a bounds check by layout and painting.
enum ScrollButton { kScrollUp, kScrollDown, kScrollLeft, kScrollRight };

BOOL IsControlDown()
{
    // The high bit says the key is down at this moment; the low bit, which may be set for an
    // earlier press, is masked away.
    return (CZaraDockingControlBar::s_pfnGetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
}

void SendFrameChanged(CWnd* pWnd)
{
    // Size, position and z-order stay as they are, yet SWP_FRAMECHANGED makes Windows send
    // WM_NCCALCSIZE. OnNcCalcSize then works out the caption and button layout again, so this is
    // the way to apply a changed caption height or scroll state.
    pWnd->SetWindowPos(nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CRect WindowRectOf(const CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return rect;
}

}  // namespace docking_bar_impl

using namespace docking_bar_impl;

BEGIN_MESSAGE_MAP(CZaraDockingControlBar, CZaraControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_NCHITTEST()
ON_WM_NCMOUSEMOVE()
ON_WM_NCLBUTTONDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_WM_TIMER()
ON_WM_MOUSEWHEEL()
ON_WM_RBUTTONDOWN()
ON_WM_CLOSE()
ON_WM_SETFOCUS()
ON_WM_CANCELMODE()
ON_WM_SETTINGCHANGE()
ON_WM_CONTEXTMENU()
ON_WM_SIZE()
ON_MESSAGE(WM_SETTEXT, &CZaraDockingControlBar::OnSetText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CZaraDockingControlBar::OnNeedTipText)
ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraDockingControlBar::OnUpdateToolTips)
ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraDockingControlBar::OnChangeVisualManager)
ON_MESSAGE(kRedrawFrameMessage, &CZaraDockingControlBar::OnRedrawFrame)
END_MESSAGE_MAP()

CZaraDockingControlBar::CZaraDockingControlBar()
    : m_bPrepareToFloat(false), m_bReadyToFloat(false), m_nCaptionHeight(0), m_bHasGripper(FALSE),
      m_nCaptionOffset(0), m_bIsActive(FALSE), m_rectRedraw(0, 0, 0, 0), m_nLastPercent(100),
      m_bEnableAutoHideAll(TRUE), m_bAutoHideMode(FALSE), m_nAutoHideTimerId(0), m_nSlideTimerId(0),
      m_nSlideStepCount(0), m_nSlideStep(0), m_rectFull(0, 0, 0, 0), m_bSliding(FALSE), m_bResizing(FALSE),
      m_bHiding(FALSE), m_nSlideMode(m_nDefaultSlideMode),
      m_pTabbedControlBarRTC(CRuntimeClass::FromName("CZaraTabbedControlBar")), m_hDefaultSlider(nullptr),
      m_nHotButton(0), m_nPressedButton(0), m_bButtonsCaptured(FALSE), m_pToolTip(nullptr), m_bRestoringLayout(FALSE),
      m_bUnsettingAutoHide(FALSE)
{
    // The scroll buttons live as long as the object, unlike the caption buttons, which come with
    // the window. Code that indexes the four can therefore rely on them before the window exists
    // and after it is gone.
    for (UINT nHit = kHitScrollFirst; nHit <= kHitScrollLast; ++nHit)
        m_arrScrollButtons.Add(new CZaraDockingBarScrollButton(nHit));
}

CZaraDockingControlBar::~CZaraDockingControlBar()
{
    // The pane owns both lists. OnDestroy empties the caption list when it deletes those buttons,
    // so the second loop here does not delete them again.
    for (INT_PTR i = 0; i < m_arrScrollButtons.GetSize(); ++i)
        delete m_arrScrollButtons[i];
    m_arrScrollButtons.RemoveAll();
    for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); ++i)
        delete m_arrCaptionButtons[i];
    m_arrCaptionButtons.RemoveAll();
}

// ---------------------------------------------------------------------------
// Creation

BOOL CZaraDockingControlBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper,
                                    UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle)
{
    // A size alone becomes a rectangle at the origin of the parent.
    const CRect rect(0, 0, sizeDefault.cx, sizeDefault.cy);
    return CreateEx(0, lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle, dwTabbedStyle,
                    dwControlBarStyle, nullptr);
}

BOOL CZaraDockingControlBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                                    UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle,
                                    CCreateContext* pContext)
{
    return CreateEx(0, lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle, dwTabbedStyle,
                    dwControlBarStyle, pContext);
}

CMDIChildWnd* CZaraDockingControlBar::CreateMDIChildFrame()
{
    // The frames sit above the docking code: their child is made by name.
    CRuntimeClass* pClass = CRuntimeClass::FromName("CZaraMDIChildWnd");
    // A class that is not linked in gives null. The derivation check is what makes the static_cast
    // below valid; the object returned has no window yet.
    if (pClass == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CMDIChildWnd)))
        return nullptr;
    return static_cast<CMDIChildWnd*>(pClass->CreateObject());
}

BOOL CZaraDockingControlBar::CreateEx(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
                                      BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                                      DWORD dwControlBarStyle, CCreateContext* pContext)
{
    // The mini frame class is replaced only when the lookup succeeds; otherwise the class chosen
    // earlier stays in use. The tabbed bar class below follows the same rule.
    if (dwStyle & CBRS_FLOAT_MULTI) {
        if (CRuntimeClass* pMulti = CRuntimeClass::FromName("CZaraMultiMiniFrameWnd"))
            m_pMiniFrameClass = pMulti;
    }
    // The tabbed-bar classes are looked up by name: they may not be linked.
    if (dwTabbedStyle & 0x40) {
        if (CRuntimeClass* pOutlook = CRuntimeClass::FromName("CZaraOutlookBar"))
            m_pTabbedControlBarRTC = pOutlook;
    }
    // WS_CAPTION is read as a wish for a gripper and then removed. Left in the style, it would
    // make Windows reserve and draw a caption of its own besides the one painted by DoNcPaint.
    if ((dwStyle & WS_CAPTION) != 0 || bHasGripper) {
        m_bHasGripper = TRUE;
        dwStyle &= ~WS_CAPTION;
    }
    // The window is made without text. SetWindowText at the end brings the title in through
    // OnSetText, when the gripper and the full rectangle are already set.
    if (!CZaraControlBar::CreateEx(dwStyleEx, nullptr, dwStyle, rect, pParentWnd, nID, dwControlBarStyle,
                                   pContext))
        return FALSE;

    m_rectFull = rect;
    SetBarAlignment(dwStyle & CBRS_ALIGN_ANY);
    EnableGripper(m_bHasGripper);
    // A dialog's own size replaces the one passed in, and the caption is added so that the dialog
    // keeps its full height. A dialog of 200 by 100 with a caption of 23 gives a rectangle of 200
    // by 123.
    if (m_sizeDialog != CSize(0, 0)) {
        m_rectFull = CRect(rect.left, rect.top, rect.left + m_sizeDialog.cx,
                           rect.top + m_sizeDialog.cy + GetCaptionHeight());
        m_sizeDialog.cy += GetCaptionHeight();
    }
    if (lpszCaption != nullptr && *lpszCaption != 0)
        SetWindowText(lpszCaption);
    return TRUE;
}

int CZaraDockingControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The buttons must exist before the tooltips, since one tool is added for each button. The
    // tools start with empty rectangles, which UpdateTooltipRects fills in when the frame is
    // calculated.
    SetCaptionButtons();
    // A pane without tooltips still works.
    if (TooltipFactory::Create(m_pToolTip, this, kToolTipKind)) {
        for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); ++i)
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), static_cast<UINT_PTR>(i + 1));
    }
    return 0;
}

// Old buttons are deleted first, so the set can be built again. The order matters twice: close,
// pin and menu become tools 1, 2 and 3 in GetCaptionToolTipText, and LayoutCaptionButtons places
// the first one outermost.
void CZaraDockingControlBar::SetCaptionButtons()
{
    for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); ++i)
        delete m_arrCaptionButtons[i];
    m_arrCaptionButtons.RemoveAll();
    m_arrCaptionButtons.Add(new CZaraCaptionButton(kHitClose, FALSE));
    m_arrCaptionButtons.Add(new CZaraCaptionButton(kHitPin, FALSE));
    m_arrCaptionButtons.Add(new CZaraCaptionButton(kHitMenu, FALSE));
}

void CZaraDockingControlBar::OnDestroy()
{
    // Tracking has to end before the buttons are deleted below, because it looks them up, repaints
    // them and gives the mouse back.
    StopCaptionButtonsTracking();
    // A tabbed document: its child goes too, and nothing offers it again.
    if (IsMDITabbed()) {
        CZaraDockSite* pSite = CZaraDockSite::FromWnd(GetDockSite());
        if (pSite != nullptr && pSite->GetDockManager() != nullptr)
            pSite->GetDockManager()->RemoveHiddenTabbedDocument(this);
        // Posted, not sent, so the child frame closes after this window's destruction has run its
        // course instead of in the middle of it.
        if (zara::IsKindOfClassName(GetParent(), "CZaraMDIChildWnd"))
            GetParent()->PostMessage(WM_CLOSE);
    }
    // An auto-hidden pane's button and private slider go with it: nothing
    // is left to read the pane once it is gone.
    if (m_bAutoHideMode)
        DropAutoHideParts();
    // A floating pane is taken out by its frame. Any other undocks with the delay flag set, which
    // keeps UndockControlBar from adjusting the layout while the pane is being destroyed.
    if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame(TRUE)))
        pMiniFrame->RemoveControlBar(this);
    else
        UndockControlBar(TRUE);
    for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); ++i)
        delete m_arrCaptionButtons[i];
    m_arrCaptionButtons.RemoveAll();
    TooltipFactory::Destroy(m_pToolTip);
    CZaraControlBar::OnDestroy();
}

// ---------------------------------------------------------------------------
// Caption height

int CZaraDockingControlBar::CalcCaptionHeight() const
{
    if (!m_bHasGripper)
        return 0;
    // With a text height of 18, a text margin of 2 and the default vertical margin, the result is
    // 18 - 2 + 4 + 3 = 23. A caption button 26 pixels high would raise it to 26, so a button fits
    // in any case.
    const int nTextHeight = CZaraVisualManager::GetInstance()->IsBarCaptionSystemHeight()
                                ? g_globalData.m_nSmallCaptionHeight
                                : g_globalData.m_nTextHeight;
    const int nHeight = nTextHeight - g_globalData.m_nTextMargin + 2 * m_nCaptionVertMargin + 3;
    return std::max(nHeight, static_cast<int>(CZaraCaptionButton::GetSize().cy));
}

void CZaraDockingControlBar::EnableGripper(BOOL bEnable)
{
    // The height is stored even without a window, so it is ready when one is made. Enabling still
    // gives 0 while m_bHasGripper is FALSE, because CalcCaptionHeight checks that flag itself.
    m_nCaptionHeight = bEnable ? CalcCaptionHeight() : 0;
    if (GetSafeHwnd() == nullptr)
        return;
    // A closing main frame takes its panes down: no frame changes on the way.
    // Without an application object the pane's own top-level frame counts.
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd == nullptr)
        pMainWnd = GetTopLevelFrame();
    CZaraDockSite* pMain = CZaraDockSite::FromWnd(pMainWnd);
    if (pMain != nullptr && pMain->IsClosing())
        return;
    SendFrameChanged(this);
}

int CZaraDockingControlBar::GetCaptionHeight() const
{
    // Zero means the pane shows no caption of its own at present, although m_nCaptionHeight may
    // still hold a height. Layout, hit testing and painting ask this method, so they drop the
    // caption together when the pane floats or becomes a document.
    if (IsFloating() || IsMDITabbed() || m_nCaptionHeight == 0)
        return 0;
    return GetCaptionBandHeight();
}

int CZaraDockingControlBar::GetCaptionBandHeight() const
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // The full band the caption would take, whatever the pane's present place. A stored height of
    // 23 with extras of 0 and 2 from the look gives 25.
    return m_nCaptionHeight + pLook->GetFloatingBarCaptionExtraHeight() + pLook->GetDockingBarExtraSize().cy;
}

void CZaraDockingControlBar::RecalcCaptionHeight()
{
    // A height of 0 marks a pane whose caption is off and must stay so; without this test, a
    // change of look or settings would give such a pane a caption.
    if (m_nCaptionHeight == 0)
        return;
    m_nCaptionHeight = 0;
    EnableGripper(TRUE);
}

CSize CZaraDockingControlBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    // The pane accepts the size it has, so stretching and orientation make no difference to the
    // answer.
    const CRect rect = WindowRectOf(this);
    return rect.Size();
}

// ---------------------------------------------------------------------------
// Non-client layout

int CZaraDockingControlBar::GetScrollButtonSize()
{
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    // A glyph of 9 by 7 gives 9 + 4 = 13 before scaling: the longer side plus two pixels of room
    // on either side.
    return ::DpiScaleValue(std::max(sizeGlyph.cx, sizeGlyph.cy) + 4);
}

void CZaraDockingControlBar::RepositionScrollButtons()
{
    if (GetSafeHwnd() == nullptr)
        return;
    LayoutScrollButtons(WindowRectOf(this));
    SendFrameChanged(this);
}

void CZaraDockingControlBar::LayoutScrollButtons(const CRect& rectWindow)
{
    // All four buttons are reset first, because SubtractScrollButtons adds up the rectangles
    // without asking whether a button is hidden. The early return below then leaves none of them
    // taking space.
    for (INT_PTR i = 0; i < m_arrScrollButtons.GetSize(); ++i) {
        m_arrScrollButtons[i]->SetRect(CRect(0, 0, 0, 0));
        m_arrScrollButtons[i]->Hide(TRUE);
    }
    const int t = GetScrollButtonSize();
    // With a button size of 13, a pane less than 39 pixels wide or high gets no scroll buttons,
    // since they would cover too much of the content.
    if (rectWindow.Width() < 3 * t || rectWindow.Height() < 3 * t)
        return;
    // Window coordinates; the caption band lies above.
    const CRect rect(0, GetCaptionHeight(), rectWindow.Width(), rectWindow.Height());
    int nTop = rect.top;
    int nBottom = rect.bottom;
    // The up and down buttons take the full width, and the left and right ones fit between them.
    // With a caption of 23, a height of 200 and a size of 13, up covers 23 to 36, down 187 to 200,
    // and the side buttons run from 36 to 187.
    if (CanScrollVert(TRUE)) {
        m_arrScrollButtons[kScrollUp]->SetRect(CRect(rect.left, rect.top, rect.right, rect.top + t));
        m_arrScrollButtons[kScrollUp]->Hide(FALSE);
        nTop += t;
    }
    if (CanScrollVert(FALSE)) {
        m_arrScrollButtons[kScrollDown]->SetRect(CRect(rect.left, rect.bottom - t, rect.right, rect.bottom));
        m_arrScrollButtons[kScrollDown]->Hide(FALSE);
        nBottom -= t;
    }
    if (CanScrollHorz(TRUE)) {
        m_arrScrollButtons[kScrollLeft]->SetRect(CRect(rect.left, nTop, rect.left + t, nBottom));
        m_arrScrollButtons[kScrollLeft]->Hide(FALSE);
    }
    if (CanScrollHorz(FALSE)) {
        m_arrScrollButtons[kScrollRight]->SetRect(CRect(rect.right - t, nTop, rect.right, nBottom));
        m_arrScrollButtons[kScrollRight]->Hide(FALSE);
    }
}

void CZaraDockingControlBar::SubtractScrollButtons(CRect& rectClient) const
{
    // Hidden buttons have empty rectangles and take nothing away. LayoutScrollButtons must have
    // run first, or the client area would be cut by the rectangles of the previous layout.
    rectClient.top += m_arrScrollButtons[kScrollUp]->GetRect().Height();
    rectClient.bottom -= m_arrScrollButtons[kScrollDown]->GetRect().Height();
    rectClient.left += m_arrScrollButtons[kScrollLeft]->GetRect().Width();
    rectClient.right -= m_arrScrollButtons[kScrollRight]->GetRect().Width();
}

void CZaraDockingControlBar::LayoutCaptionButtons(const CRect& rectWindow)
{
    const int nCaption = GetCaptionHeight();
    const CSize sizeButton = CZaraCaptionButton::GetSize();
    // Window coordinates, centred in the caption: a caption of 23 and a button of 15 give y = 4
    // when the offset is 0.
    const int y = (nCaption - sizeButton.cy) / 2 - m_nCaptionOffset;
    // Right-aligned buttons are placed from the edge inwards. For a window 200 wide, buttons 15
    // wide and a margin of 2, close goes to x = 183 and pin to 183 - 17 = 166. A hidden button
    // does not move xRight, so the next one closes the gap.
    int xRight = rectWindow.Width() - sizeButton.cx - m_nCaptionButtonMargin;
    int xLeft = m_nCaptionButtonMargin;
    for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); ++i) {
        CZaraCaptionButton* pButton = m_arrCaptionButtons[i];
        const UINT nHit = pButton->GetHitCode();
        BOOL bHide = nCaption < 1;
        if (!bHide && m_bHideDisallowedButtons)
            bHide = (nHit == kHitPin && !CanAutoHide()) || (nHit == kHitClose && !CanBeClosed());
        if (!bHide && nHit == kHitMenu && !m_bShowMenuButton)
            bHide = TRUE;
        if (pButton->IsLeftAligned()) {
            // xRight is the next free slot on the right. A left-aligned button that would start
            // beyond it is hidden; only the right-aligned buttons earlier in the list have been
            // counted by then.
            if (!bHide && xLeft + sizeButton.cx > xRight + sizeButton.cx)
                bHide = TRUE;
            pButton->Move(CPoint(xLeft, y), bHide);
            if (!bHide)
                xLeft += sizeButton.cx + 2;
        } else {
            pButton->Move(CPoint(xRight, y), bHide);
            if (!bHide)
                xRight -= sizeButton.cx + 2;
        }
        pButton->m_bPushed = FALSE;
        pButton->m_bFocused = FALSE;
    }
}

void CZaraDockingControlBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CZaraControlBar::OnNcCalcSize(bCalcValidRects, lpncsp);
    CRect& rectClient = reinterpret_cast<CRect&>(lpncsp->rgrc[0]);
    const CRect rectWindow = WindowRectOf(this);
    // A floating pane's caption belongs to its mini frame, so the pane's own buttons are hidden
    // and no height is taken from the client area.
    if (IsFloating()) {
        for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); ++i)
            m_arrCaptionButtons[i]->Hide(TRUE);
    } else {
        rectClient.top += GetCaptionHeight();
        LayoutCaptionButtons(rectWindow);
    }
    rectClient.NormalizeRect();
    LayoutScrollButtons(rectWindow);
    SubtractScrollButtons(rectClient);
    // A pane smaller than its caption and scroll buttons gets an empty client area instead of an
    // inverted one: a top of 43 and a bottom of 30 become 43 and 43.
    if (rectClient.bottom < rectClient.top)
        rectClient.bottom = rectClient.top;
    if (rectClient.right < rectClient.left)
        rectClient.right = rectClient.left;
    UpdateTooltipRects();
}

void CZaraDockingControlBar::UpdateTooltipRects()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    CRect rectWnd = WindowRectOf(this);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); ++i) {
        CRect rect(0, 0, 0, 0);
        if (!m_arrCaptionButtons[i]->IsHidden()) {
            rect = m_arrCaptionButtons[i]->GetRect();
            // Buttons are kept in window coordinates while tools need client ones. If the client
            // area starts 23 pixels below the window's top, a button at y = 4 becomes a tool at y
            // = -19. Hidden buttons keep an empty rectangle and show no tip.
            rect.OffsetRect(rectWnd.left - rectClient.left, rectWnd.top - rectClient.top);
        }
        m_pToolTip->SetToolRect(this, static_cast<UINT_PTR>(i + 1), rect);
    }
}

void CZaraDockingControlBar::OnSize(UINT nType, int cx, int cy)
{
    BOOL bWasVisible = FALSE;
    // Visibility is noted before and after the new layout, because the frame has to be calculated
    // again both when a scroll button appears and when the last one vanishes. Looking at the new
    // state alone would miss the second case and leave its space reserved.
    for (INT_PTR i = 0; i < m_arrScrollButtons.GetSize(); ++i)
        bWasVisible |= !m_arrScrollButtons[i]->IsHidden();
    CZaraControlBar::OnSize(nType, cx, cy);
    // The ranges come before the layout, which asks CanScrollVert and CanScrollHorz to decide
    // which buttons to show.
    UpdateScrollRanges();
    LayoutScrollButtons(WindowRectOf(this));
    AdjustContentLayout();
    BOOL bVisible = FALSE;
    for (INT_PTR i = 0; i < m_arrScrollButtons.GetSize(); ++i)
        bVisible |= !m_arrScrollButtons[i]->IsHidden();
    if (bVisible || bWasVisible) {
        SendFrameChanged(this);
        PostMessage(kRedrawFrameMessage);
    }
}

LRESULT CZaraDockingControlBar::OnRedrawFrame(WPARAM, LPARAM)
{
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    return 0;
}

// ---------------------------------------------------------------------------
// Hit testing

CZaraCaptionButton* CZaraDockingControlBar::FindButton(UINT nHit) const
{
    // An unknown code, 0 included, gives null. OnTrackCaptionButtons relies on this when no button
    // was hot before.
    for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); ++i) {
        if (m_arrCaptionButtons[i]->GetHitCode() == nHit)
            return m_arrCaptionButtons[i];
    }
    for (INT_PTR i = 0; i < m_arrScrollButtons.GetSize(); ++i) {
        if (m_arrScrollButtons[i]->GetHitCode() == nHit)
            return m_arrScrollButtons[i];
    }
    return nullptr;
}

CZaraCaptionButton* CZaraDockingControlBar::ButtonAt(CPoint ptScreen) const
{
    const CRect rectWnd = WindowRectOf(this);
    // Rectangles are relative to the window's top left corner, so the screen point is moved there
    // first. A caption button wins over a scroll button, and hidden ones are passed over.
    CPoint pt = ptScreen - rectWnd.TopLeft();
    for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); ++i) {
        CZaraCaptionButton* pButton = m_arrCaptionButtons[i];
        if (!pButton->IsHidden() && pButton->GetRect().PtInRect(pt))
            return pButton;
    }
    for (INT_PTR i = 0; i < m_arrScrollButtons.GetSize(); ++i) {
        CZaraDockingBarScrollButton* pButton = m_arrScrollButtons[i];
        if (!pButton->IsHidden() && pButton->GetRect().PtInRect(pt))
            return pButton;
    }
    return nullptr;
}

int CZaraDockingControlBar::HitTest(CPoint point, BOOL bDetectCaption)
{
    const CRect rectWnd = WindowRectOf(this);
    if (!rectWnd.PtInRect(point))
        return HTNOWHERE;
    CZaraDockSite* pSite = CZaraDockSite::FromWnd(GetDockSite());
    CZaraDockManager* pManager = pSite != nullptr ? pSite->GetDockManager() : nullptr;
    // Buttons answer only when there is a dock manager and its updates are not locked; otherwise
    // the point falls through to the client, caption and border tests.
    if (pManager != nullptr && !pManager->IsUpdateLocked()) {
        if (CZaraCaptionButton* pButton = ButtonAt(point))
            return static_cast<int>(pButton->GetHitCode());
    }
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (rectClient.PtInRect(point))
        return HTCLIENT;
    // -2 stands for a part this method does not decide, such as the border. OnNcHitTest gives that
    // case to the base class, so -2 itself does not go out to Windows.
    if (!IsDocked())
        return -2;
    CRect rectCaption(rectWnd.left, rectWnd.top + 1, rectWnd.right, rectWnd.top + 1 + GetCaptionHeight());
    // The up button lies between the caption and the client area, so its strip is counted as
    // caption too when the button itself did not claim the point.
    rectCaption.bottom += m_arrScrollButtons[kScrollUp]->GetRect().Height();
    // Windows is told HTCLIENT for the caption, so a press there arrives as an ordinary client
    // message in OnLButtonDown, where the drag begins. Docking code asks with bDetectCaption set
    // and gets HTCAPTION, as GetDockStatusAtPoint does.
    if (rectCaption.PtInRect(point))
        return bDetectCaption ? HTCAPTION : HTCLIENT;
    return -2;
}

LRESULT CZaraDockingControlBar::OnNcHitTest(CPoint point)
{
    const int nHit = HitTest(point, FALSE);
    if (nHit == -2)
        return CZaraControlBar::OnNcHitTest(point);
    return nHit;
}

// ---------------------------------------------------------------------------
// Painting

void CZaraDockingControlBar::OnPaint()
{
    // The child window paints its part of the client area; what it leaves
    // is the pane's, in the look's colours like its frame. Validated
    // unpainted, it would keep whatever the screen held there: without
    // BeginPaint no erase comes.
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraVisualManager::GetInstance()->OnFillBarBackground(&dc, this, rectClient, CRect(dc.m_ps.rcPaint));
}

BOOL CZaraDockingControlBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Painting fills the client area: no fill in the system's colour first.
    return TRUE;
}

void CZaraDockingControlBar::OnNcPaint()
{
    // The lock object is made in any case but locked only when several threads paint. Its
    // destructor releases the lock after the whole frame has been drawn.
    CSingleLock lock(&s_paintLock);
    if (s_bMultiThreadedPainting)
        lock.Lock();
    CWindowDC dc(this);
    DoNcPaint(&dc);
}

void CZaraDockingControlBar::OnEraseNCBackground(CDC* pDC, CRect rectBar)
{
    CZaraVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rectBar, rectBar, TRUE);
}

void CZaraDockingControlBar::DoNcPaint(CDC* pDCPaint)
{
    CRect rectWnd = WindowRectOf(this);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // Both rectangles are moved so that the window's corner is the origin, which is what a window
    // device context and the button rectangles use.
    rectClient.OffsetRect(-rectWnd.left, -rectWnd.top);
    rectWnd.OffsetRect(-rectWnd.left, -rectWnd.top);

    CDC dcMem;
    CBitmap bmp;
    CDC* pDC = pDCPaint;
    CBitmap* pOldBmp = nullptr;
    // Drawing goes to a bitmap and is copied in one step. When the memory context or the bitmap
    // cannot be made, pDC stays the target itself and the same code draws directly.
    if (dcMem.CreateCompatibleDC(pDCPaint) &&
        bmp.CreateCompatibleBitmap(pDCPaint, rectWnd.Width(), rectWnd.Height())) {
        pOldBmp = dcMem.SelectObject(&bmp);
        pDC = &dcMem;
    }

    pDCPaint->ExcludeClipRect(rectClient);
    CRgn rgnRedraw;
    // RedrawButton fills this rectangle to confine the output to one button. Selecting the region
    // replaces the clipping set just above, which is acceptable because the buttons lie outside
    // the client area.
    if (!m_rectRedraw.IsRectEmpty()) {
        rgnRedraw.CreateRectRgnIndirect(m_rectRedraw);
        pDCPaint->SelectClipRgn(&rgnRedraw);
    }
    pDCPaint->IntersectClipRect(rectWnd);

    OnEraseNCBackground(pDC, rectWnd);

    if (GetCaptionHeight() > 0) {
        // A left scroll button moves the client area to the right but lies below the caption, so
        // its width is taken back here. The last two pixels of the caption band keep the
        // background.
        const CRect rectCaption(rectClient.left - m_arrScrollButtons[kScrollLeft]->GetRect().Width(), 0,
                                rectWnd.right, GetCaptionHeight() - 2);
        DrawCaption(pDC, rectCaption);
        for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); ++i) {
            CZaraCaptionButton* pButton = m_arrCaptionButtons[i];
            const UINT nHit = pButton->GetHitCode();
            // The pin gets the auto-hide state as its maximized flag, so one button can be drawn
            // in two ways; the menu button passes 1 and the rest 0.
            const BOOL bMaximized = nHit == kHitMenu ? 1 : nHit == kHitPin ? m_bAutoHideMode : 0;
            pButton->OnDraw(pDC, m_bIsActive, IsHorizontal(), bMaximized, FALSE);
            // DrawCaption gives the buttons the caption's text colour for this paint. It is reset
            // after use so that a colour from an old state does not stay with the button.
            pButton->m_clrForeground = static_cast<COLORREF>(-1);
        }
    }
    // The hot scroll button is left to the second pass, so its highlight is drawn over its
    // neighbours instead of under them.
    for (int nPass = 0; nPass < 2; ++nPass) {
        for (INT_PTR i = 0; i < m_arrScrollButtons.GetSize(); ++i) {
            CZaraDockingBarScrollButton* pButton = m_arrScrollButtons[i];
            if ((pButton->m_bFocused != FALSE) == (nPass == 1))
                pButton->OnDraw(pDC, m_bIsActive);
        }
    }

    if (pDC == &dcMem) {
        // The copy obeys the clipping set on the target, so the client area is left alone although
        // the bitmap covers the whole window. The old bitmap is selected back because a bitmap
        // must not be deleted while a context holds it.
        pDCPaint->BitBlt(0, 0, rectWnd.Width(), rectWnd.Height(), &dcMem, 0, 0, SRCCOPY);
        dcMem.SelectObject(pOldBmp);
    }
    pDCPaint->SelectClipRgn(nullptr);
}

void CZaraDockingControlBar::DrawCaption(CDC* pDC, CRect rectCaption)
{
    // Both start as empty rectangles at the caption's ends and become the innermost visible button
    // of their side. If the right buttons start at 183 and 166, the text ends at 166, less 4
    // pixels of inset with the default margin, so at 162. Without buttons the text may use the
    // full width.
    CRect rectRightButtons(rectCaption.right, rectCaption.top, rectCaption.right, rectCaption.bottom);
    CRect rectLeftButtons(rectCaption.left, rectCaption.top, rectCaption.left, rectCaption.bottom);
    for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); ++i) {
        CZaraCaptionButton* pButton = m_arrCaptionButtons[i];
        if (pButton->IsHidden())
            continue;
        const CRect rect = pButton->GetRect();
        if (pButton->IsLeftAligned()) {
            if (rect.right > rectLeftButtons.right)
                rectLeftButtons = rect;
        } else if (rect.left < rectRightButtons.left) {
            rectRightButtons = rect;
        }
    }

    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // The look fills the caption and answers with the text colour that goes with it, so the text
    // and the buttons must be drawn after this call.
    const COLORREF clrText = pLook->OnFillBarCaption(pDC, this, m_bIsActive, rectCaption, rectRightButtons);
    for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); ++i)
        m_arrCaptionButtons[i]->m_clrForeground = clrText;

    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    CFont* pOldFont =
        pDC->SelectObject(pLook->IsBarCaptionSystemHeight() ? &g_globalData.m_fontLarge : &g_globalData.m_fontRegular);
    CRect rectText(rectLeftButtons.right, rectCaption.top + 1, rectRightButtons.left, rectCaption.bottom);
    rectText.DeflateRect(2 * m_nCaptionButtonMargin, 0);
    CString strText;
    GetWindowText(strText);
    if (pLook->GetDockingTabsFlag())
        strText.MakeUpper();
    pLook->OnDrawBarCaptionText(pDC, this, m_bIsActive, strText, rectText);
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldBkMode);
}

void CZaraDockingControlBar::RedrawButton(CZaraCaptionButton* pButton)
{
    if (pButton == nullptr || !pButton->m_bEnabled || GetSafeHwnd() == nullptr)
        return;
    // The rectangle limits DoNcPaint to the button. SendMessage returns after the painting is
    // done, so the rectangle can be cleared right away; with a posted message it would already be
    // empty when the paint came.
    m_rectRedraw = pButton->GetRect();
    SendMessage(WM_NCPAINT);
    m_rectRedraw.SetRectEmpty();
    UpdateWindow();
}

// ---------------------------------------------------------------------------
// Caption buttons

void CZaraDockingControlBar::OnTrackCaptionButtons(CPoint point)
{
    if (zara::IsPopupMenuActive())
        return;
    const UINT nOldHot = m_nHotButton;
    CZaraCaptionButton* pHit = ButtonAt(point);
    m_nHotButton = pHit != nullptr ? pHit->GetHitCode() : 0;
    // Mouse moves within the same button end here, so a button is repaintedwhen the mouse enters
    // or leaves it and not on each move.
    if (m_nHotButton == nOldHot)
        return;
    if (CZaraCaptionButton* pOld = FindButton(nOldHot)) {
        pOld->m_bFocused = FALSE;
        RedrawButton(pOld);
    }
    // While one button is held down no other lights up. The hot code is still updated, because
    // OnLButtonUp compares it with the pressed one to see whether the release counts.
    if (pHit != nullptr && (m_nPressedButton == 0 || m_nPressedButton == m_nHotButton)) {
        pHit->m_bFocused = TRUE;
        RedrawButton(pHit);
    }
    if (m_nPressedButton == 0) {
        // Over a button the hit test gives its own code, which would bring non-client messages.
        // With the mouse captured, the press and release arrive as client messages, and the move
        // that leaves the button is seen as well.
        if (m_nHotButton != 0 && !m_bButtonsCaptured) {
            SetCapture();
            // A held button keeps the capture even when the cursor leaves it, as this block runs
            // only with nothing pressed; StopCaptionButtonsTracking then gives it back.
            m_bButtonsCaptured = TRUE;
        } else if (m_nHotButton == 0 && m_bButtonsCaptured) {
            m_bButtonsCaptured = FALSE;
            ReleaseCapture();
        }
    }
}

void CZaraDockingControlBar::StopCaptionButtonsTracking()
{
    // Ends a press and a highlight from whatever state they are in, and does nothing when neither
    // is active. Release, cancel, context menu and destruction all come through here, so a new
    // piece of tracking state needs its reset in this method.
    if (m_nPressedButton != 0) {
        if (CZaraCaptionButton* pButton = FindButton(m_nPressedButton)) {
            pButton->m_bPushed = FALSE;
            RedrawButton(pButton);
        }
        m_nPressedButton = 0;
        if (GetSafeHwnd() != nullptr)
            KillTimer(kScrollTimer);
        ReleaseCapture();
    }
    if (m_nHotButton != 0) {
        if (CZaraCaptionButton* pButton = FindButton(m_nHotButton)) {
            pButton->m_bFocused = FALSE;
            RedrawButton(pButton);
        }
        m_nHotButton = 0;
    }
    // Another window may have taken the mouse in the meantime; its capture must not be released
    // from here.
    if (m_bButtonsCaptured && ::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    m_bButtonsCaptured = FALSE;
}

void CZaraDockingControlBar::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    if (!m_bPrepareToFloat)
        OnTrackCaptionButtons(point);
    CZaraControlBar::OnNcMouseMove(nHitTest, point);
}

void CZaraDockingControlBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // HitTest reports a docked pane's caption as client area, so its presses come to
    // OnLButtonDown. The base class handles non-client presses only for a pane that is not docked.
    if (!IsDocked())
        CZaraControlBar::OnNcLButtonDown(nHitTest, point);
}

void CZaraDockingControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A hot button takes the whole press, so neither the child's focus nor the start of a drag
    // below applies. For scroll buttons the timer repeats the scroll, each 50 ms by default, while
    // the button is held.
    if (m_nHotButton != 0) {
        SetFocus();
        m_nPressedButton = m_nHotButton;
        if (CZaraCaptionButton* pButton = FindButton(m_nPressedButton)) {
            pButton->m_bPushed = TRUE;
            RedrawButton(pButton);
        }
        if (m_nPressedButton >= kHitScrollFirst && m_nPressedButton <= kHitScrollLast)
            SetTimer(kScrollTimer, static_cast<UINT>(m_nScrollRepeatInterval), nullptr);
        return;
    }
    CWnd* pChild = GetWindow(GW_CHILD);
    if (pChild != nullptr && pChild->GetWindow(GW_HWNDNEXT) == nullptr)
        pChild->SetFocus();
    // Neither an auto-hidden pane nor a tab starts a drag from here. m_bPrepareToFloat is what
    // later turns OnMouseMove from button tracking into dragging.
    if (!IsAutoHideMode() && !IsTabbed()) {
        if (CanFloat())
            m_bPrepareToFloat = true;
        CZaraControlBar::OnLButtonDown(nFlags, point);
    }
    if (GetSafeHwnd() != nullptr)
        SetFocus();
}

void CZaraDockingControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bPrepareToFloat = false;
    if (m_nPressedButton == 0) {
        CZaraControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    // Both values are taken before StopCaptionButtonsTracking, which sets the pressed and the hot
    // code to 0. A release away from the pressed button leaves bOnButton FALSE, and no action
    // follows.
    const UINT nPressed = m_nPressedButton;
    const BOOL bOnButton = m_nHotButton == nPressed;
    // A button's action may destroy the pane and with it this object:
    // nothing of it is read afterwards unless it still stands.
    CZaraAliveCheck alive(this);
    StopCaptionButtonsTracking();
    if (bOnButton) {
        switch (nPressed) {
        case kHitMenu:
            if (m_bShowMenuButton) {
                CZaraCaptionButton* pButton = FindButton(kHitMenu);
                pButton->m_bDroppedDown = TRUE;
                RedrawButton(pButton);
                const CRect rectWnd = WindowRectOf(this);
                CRect rectButton = pButton->GetRect();
                rectButton.OffsetRect(rectWnd.TopLeft());
                const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
                OnShowControlBarMenu(CPoint(bRTL ? rectButton.right : rectButton.left, rectButton.bottom + 1));
                // While the menu was open, the buttons may have been built anew by
                // SetCaptionButtons. The pointer is used again only if the list still holds the
                // same object.
                if (alive.IsAlive() && FindButton(kHitMenu) == pButton) {
                    pButton->m_bDroppedDown = FALSE;
                    RedrawButton(pButton);
                }
            }
            break;
        case kHitPin:
            // The key state is a signed 16-bit value, so a negative number means the high bit is
            // set and Ctrl is down.
            OnPressPin(s_pfnGetAsyncKeyState(VK_CONTROL) < 0);
            break;
        case kHitClose: {
            // Without an application object the pane's own frame answers.
            CWnd* pMain = AfxGetMainWnd();
            CZaraDockSite* pFrame = CZaraDockSite::FromWnd(pMain != nullptr ? pMain : GetDockSite());
            // The frame can keep the pane open by answering FALSE; without a docking frame nobody
            // is asked and the pane closes.
            if (pFrame == nullptr || pFrame->OnCloseDockingBar(this))
                OnPressCloseButton();
            break;
        }
        default:
            OnPressButtons(nPressed);
            break;
        }
    }
    if (alive.IsAlive())
        Default();
}

void CZaraDockingControlBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    const zara::DockingToolbarTable& toolbars = zara::DockingToolbars();
    if (zara::IsPopupMenuActive() && toolbars.pfnUpdatePopupShadows != nullptr)
        toolbars.pfnUpdatePopupShadows();
    CZaraControlBar::OnRButtonDown(nFlags, point);
}

void CZaraDockingControlBar::OnClose()
{
    DestroyWindow();
}

void CZaraDockingControlBar::OnSetFocus(CWnd* pOldWnd)
{
    CZaraControlBar::OnSetFocus(pOldWnd);
    // A frame of several panes gives the focus back to the pane that had it.
    if (auto* pMulti = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, GetParentMiniFrame(TRUE)))
        pMulti->SetLastFocusedBar(GetSafeHwnd());
}

void CZaraDockingControlBar::OnCancelMode()
{
    // Escape during a drag ends here as well: PreTranslateMessage posts WM_CANCELMODE to the
    // window being dragged. The button tracking and the prepared drag both have to be dropped.
    StopCaptionButtonsTracking();
    m_bPrepareToFloat = false;
    CZaraControlBar::OnCancelMode();
}

void CZaraDockingControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CZaraControlBar::OnSettingChange(uFlags, lpszSection);
    RecalcCaptionHeight();
}

LRESULT CZaraDockingControlBar::OnChangeVisualManager(WPARAM, LPARAM)
{
    RecalcCaptionHeight();
    return 0;
}

void CZaraDockingControlBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // No menu opens in the middle of a drag. Outside one, captured buttons let go first, since the
    // menu needs the mouse.
    if (m_bPrepareToFloat)
        return;
    if (m_bButtonsCaptured)
        StopCaptionButtonsTracking();
    CZaraControlBar::OnContextMenu(pWnd, point);
}

// ---------------------------------------------------------------------------
// Tooltips, keyboard, focus and text

BOOL CZaraDockingControlBar::GetCaptionToolTipText(UINT nToolId, CString& strText) const
{
    // Tool ids count from 1 and follow the button list: id 2 reads the button at index 1. Id 0 and
    // ids past the end are refused.
    if (nToolId == 0 || nToolId > static_cast<UINT>(m_arrCaptionButtons.GetSize()))
        return FALSE;
    // A text supplied by the button itself comes before the built-in ones.
    if (m_arrCaptionButtons[nToolId - 1]->GetCustomToolTip(strText))
        return TRUE;
    UINT nID = 0;
    switch (nToolId) {
    case 1:
        nID = IDS_ZARA_CLOSE;
        break;
    case 2:
        // The text is asked for when the tip is needed, so holding Ctrl over the pin changes it,
        // provided that hiding all panes is enabled.
        nID = IsControlDown() && IsAutoHideAllEnabled() ? IDS_ZARA_AUTOHIDE_ALL : IDS_ZARA_AUTOHIDE_BAR;
        break;
    case 3:
        nID = IDS_ZARA_WINDOW_POSITION;
        break;
    default:
        break;
    }
    strText.Empty();
    if (nID != 0)
        strText.LoadString(nID);
    return TRUE;
}

BOOL CZaraDockingControlBar::OnNeedTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* /*pResult*/)
{
    // The tooltip control gets a pointer and reads the text after this handler has returned. The
    // string is static so that the pointer stays valid; a local one would be gone by then.
    static CString s_strTipText;
    if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    if (!GetCaptionToolTipText(static_cast<UINT>(pNMH->idFrom), s_strTipText))
        return FALSE;
    reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPWSTR>(s_strTipText.GetString());
    return TRUE;
}

LRESULT CZaraDockingControlBar::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if ((wParam & kToolTipKind) == 0)
        return 0;
    // The old control loses its tools with it, so the buttons are added again under the same ids.
    // The rectangles are set at once because nothing here causes a new frame calculation.
    TooltipFactory::Destroy(m_pToolTip);
    if (TooltipFactory::Create(m_pToolTip, this, kToolTipKind)) {
        for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); ++i)
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), static_cast<UINT_PTR>(i + 1));
        UpdateTooltipRects();
    }
    return 0;
}

BOOL CZaraDockingControlBar::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
        break;
    default:
        break;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        // Escape is swallowed only when a drag is under way; otherwise it goes on to the base
        // class and keeps its usual meaning.
        if (CWnd* pCancel = DragToCancel()) {
            pCancel->PostMessage(WM_CANCELMODE);
            return TRUE;
        }
    }
    return CZaraControlBar::PreTranslateMessage(pMsg);
}

// Finds the window that the running drag moves: this pane, the tabbed bar holding it, or the mini
// frame around either. Null means no drag was found.
CWnd* CZaraDockingControlBar::DragToCancel()
{
    if ((GetControlBarStyle() & DARO_DT_STANDARD) && m_bPrepareToFloat)
        return this;
    // A tab is dragged with its tabbed bar, or with the frame that bar
    // floats in.
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CZaraDockingControlBar, GetParentTabbedBar())) {
        if (pTabbed->IsPreparingToFloat())
            return pTabbed;
        auto* pTabbedFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pTabbed->GetParentMiniFrame(TRUE));
        if (pTabbedFrame != nullptr && pTabbedFrame->IsMoving())
            return pTabbedFrame;
    }
    // A smart drag moves the frame the pane floats in.
    auto* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame(TRUE));
    if (pFrame != nullptr && (GetControlBarStyle() & DARO_DT_SMART) && ::GetCapture() == pFrame->GetSafeHwnd()) {
        CZaraDockManager* pManager = pFrame->GetDockManager();
        CZaraSmartDockingManager* pSmart = pManager != nullptr ? pManager->GetSmartDockingManagerPermanent() : nullptr;
        if (pSmart != nullptr && pSmart->IsCreated() && pSmart->IsStarted())
            return pFrame;
    }
    return nullptr;
}

void CZaraDockingControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CZaraControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    CWnd* pFocus = GetFocus();
    // The pane counts as active when it or a window anywhere below it has the focus. The state is
    // compared on each update, and the caption is repainted only when it has changed.
    const BOOL bActive = pFocus != nullptr && (pFocus == this || IsChild(pFocus));
    if (bActive != m_bIsActive) {
        m_bIsActive = bActive;
        OnChangeActiveState();
        SendMessage(WM_NCPAINT);
    }
}

LRESULT CZaraDockingControlBar::OnSetText(WPARAM, LPARAM)
{
    // The new text has to be stored first, as the tab label below is read back with GetWindowText.
    const LRESULT lResult = Default();
    // A tab without a label of its own shows the new text; an auto-hidden
    // pane's button measures its title, so its toolbar is laid out again;
    // a floating one repaints its mini frame's caption.
    if (IsTabbed() && m_strTabLabel.IsEmpty()) {
        CZaraBaseTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraBaseTabWnd, GetParent());
        const int iTab = pTabWnd != nullptr ? pTabWnd->GetTabFromHwnd(GetSafeHwnd()) : -1;
        CString strText;
        CString strLabel;
        GetWindowText(strText);
        if (iTab >= 0 && pTabWnd->GetTabLabel(iTab, strLabel) && strLabel != strText)
            pTabWnd->SetTabLabel(iTab, strText);
    }
    if (CWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
        SendFrameChanged(pMiniFrame);
    } else if (IsAutoHideMode() && m_pAutoHideToolBar != nullptr && m_pAutoHideToolBar->GetSafeHwnd() != nullptr) {
        m_pAutoHideToolBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
        SendFrameChanged(this);
        AdjustDockingLayout();
    } else {
        SendFrameChanged(this);
    }
    return lResult;
}

// ---------------------------------------------------------------------------
// State

CZaraSlider* CZaraDockingControlBar::GetDefaultSlider() const
{
    // The group's slider is held as a handle and looked up each time. A destroyed slider gives
    // null here, where a stored pointer would be left dangling, so callers must test the result.
    return DYNAMIC_DOWNCAST(CZaraSlider, CWnd::FromHandlePermanent(m_hDefaultSlider));
}

void CZaraDockingControlBar::SetDefaultSlider(HWND hwndSlider)
{
    // Setting the same slider again must end here; otherwise the pane would be removed from the
    // group it belongs to.
    if (hwndSlider == m_hDefaultSlider)
        return;
    // The old group lets the pane go (and goes itself when left empty);
    // the handle changes first, so nothing asked on the way sees the old one.
    CZaraSlider* pOld = GetDefaultSlider();
    m_hDefaultSlider = hwndSlider;
    if (pOld != nullptr)
        pOld->RemoveControlBar(this);
}

CZaraSlider* CZaraDockingControlBar::CreateDefaultSlider(DWORD dwAlignment, CWnd* pParent,
                                                         CRuntimeClass* pSliderRTC)
{
    // A missing class, or one that is not a slider, falls back to the plain slider, which also
    // keeps the cast below valid.
    if (pSliderRTC == nullptr || !pSliderRTC->IsDerivedFrom(RUNTIME_CLASS(CZaraSlider)))
        pSliderRTC = RUNTIME_CLASS(CZaraSlider);
    CZaraSlider* pSlider = static_cast<CZaraSlider*>(pSliderRTC->CreateObject());
    if (pSlider == nullptr)
        return nullptr;
    pSlider->Init(TRUE, pParent);
    // Left and right sides need an upright slider, top and bottom a level one. The square start
    // rectangle has the default width both ways, so it suits either.
    const DWORD dwOrientation = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? DARO_SS_VERT : DARO_SS_HORZ;
    const int t = CZaraSlider::m_nDefaultWidth;
    if (!pSlider->CreateEx(0, WS_CHILD | dwOrientation, CRect(0, 0, t, t), pParent, static_cast<UINT>(-1))) {
        // A window that was never made leaves its object to us.
        delete pSlider;
        return nullptr;
    }
    pSlider->SetBarAlignment(dwAlignment & CBRS_ALIGN_ANY);
    return pSlider;
}

void CZaraDockingControlBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    // A plain pane has no tabs. GetDockStatusAtPoint tests these rectangles for being empty before
    // it cuts them from the docking area.
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
}

void CZaraDockingControlBar::GetTabProperties(CString& strLabel, CString& strTooltip, HICON& hIcon,
                                              BOOL& bAutoDestroy)
{
    GetWindowText(strLabel);
    strTooltip.Empty();
    hIcon = GetBarIcon(FALSE);
    bAutoDestroy = FALSE;
}

void CZaraDockingControlBar::CopyState(CZaraBaseControlBar* pOrgBar)
{
    // The common part is copied from any bar; the sliding and size values follow only if the
    // source is a docking pane too.
    CZaraControlBar::CopyState(pOrgBar);
    CZaraDockingControlBar* pOther = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pOrgBar);
    if (pOther == nullptr)
        return;
    m_rectFull = pOther->m_rectFull;
    m_nSlideMode = pOther->m_nSlideMode;
    m_nLastPercent = pOther->m_nLastPercent;
    m_bEnableAutoHideAll = pOther->m_bEnableAutoHideAll;
}

void CZaraDockingControlBar::Serialize(CArchive& ar)
{
    CZaraBaseControlBar::Serialize(ar);
    CRect& rectFloating = m_recentDockInfo.m_rectRecentFloatingRect;
    CRect& rectDocked = m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect;
    if (ar.IsStoring()) {
        // The place the pane has now is brought into the recent info before writing: a floating
        // pane takes its frame's rectangle, a docked one its docked rectangle. Writing alone would
        // save an older place.
        if (IsFloating()) {
            if (CWnd* pMiniFrame = GetParentMiniFrame(TRUE))
                pMiniFrame->GetWindowRect(rectFloating);
        } else {
            StoreRecentDockedRect();
        }
        // Reading must follow the same sequence: floating rectangle, docked rectangle, then the
        // floating flag as an int.
        ar.Write(static_cast<const RECT*>(&rectFloating), sizeof(RECT));
        ar.Write(static_cast<const RECT*>(&rectDocked), sizeof(RECT));
        ar << static_cast<int>(m_bLoadedFloating);
    } else {
        RECT rect;
        // An archive that ends too early raises an exception, so a partly filled rectangle is not
        // taken over.
        if (ar.Read(&rect, sizeof(RECT)) != sizeof(RECT))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        rectFloating = rect;
        if (ar.Read(&rect, sizeof(RECT)) != sizeof(RECT))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        m_rectLoadedDocked = rect;
        rectDocked = rect;
        int nFloating = 0;
        ar >> nFloating;
        m_bLoadedFloating = nFloating;
    }
}

// ---------------------------------------------------------------------------
// Where the pane is

BOOL CZaraDockingControlBar::IsDocked() const
{
    // A frame of several panes counts those shown; a frame of one bar
    // floats its pane shown or hidden.
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame(TRUE));
    if (pMiniFrame == nullptr)
        return TRUE;
    // In a frame of three panes with two shown, each counts as docked among the others and has its
    // own caption. With one shown the answer is FALSE, and the frame's caption serves it.
    if (IsInMultiMiniFrame())
        return pMiniFrame->GetVisibleBarCount() != 1;
    return !pMiniFrame->HasSingleBar();
}

BOOL CZaraDockingControlBar::IsInMultiMiniFrame() const
{
    return zara::IsKindOfClassName(GetParentMiniFrame(TRUE), "CZaraMultiMiniFrameWnd");
}

BOOL CZaraDockingControlBar::CanAcceptBar(const CZaraBaseControlBar* pBar) const
{
    // Only docking panes are taken in, and not by a pane floating alone in a frame made for a
    // single bar.
    return pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CZaraDockingControlBar)) &&
           (IsDocked() || IsInMultiMiniFrame());
}

BOOL CZaraDockingControlBar::CanAcceptMiniFrame(CZaraMiniFrameWnd* pMiniFrame) const
{
    return pMiniFrame != nullptr && pMiniFrame->CanBeDockedToBar(this);
}

namespace {

// One flag for all panes, not one for each.
BOOL s_bHideInPlaceActive = FALSE;

}  // namespace

BOOL CZaraDockingControlBar::IsHideInPlaceRunning() { return s_bHideInPlaceActive; }

BOOL CZaraDockingControlBar::SetHideInPlaceActive(BOOL bActive)
{
    // Returns the former value, so a caller can put it back afterwards and nested passes do not
    // end an outer one.
    const BOOL bOld = s_bHideInPlaceActive;
    s_bHideInPlaceActive = bActive;
    return bOld;
}

int CZaraDockingControlBar::GetDockStatusAtPoint(CPoint point, int nSensitivity)
{
    CRect rectTabTop;
    CRect rectTabBottom;
    GetTabArea(rectTabTop, rectTabBottom);
    // The answer is 3 where a drop makes a tab, 2 where it docks beside this pane and 0 elsewhere.
    // The caption and the tab strips come first, since the area checked below leaves them out.
    if (HitTest(point, TRUE) == HTCAPTION || rectTabTop.PtInRect(point) || rectTabBottom.PtInRect(point))
        return 3;
    // Smart docking's centre marker makes a tab too.
    if (GetControlBarStyle() & DARO_DT_SMART) {
        CZaraDockManager* pManager = g_globalUtils.DockManagerOfFrame(GetDockSite());
        CZaraSmartDockingManager* pSmart = pManager != nullptr ? pManager->GetSmartDockingManagerPermanent() : nullptr;
        if (pSmart != nullptr && pSmart->IsStarted() &&
            pSmart->GetHighlightedMarker() == CZaraSmartDockingMarker::sdCMiddle)
            return 3;
    }
    CRect rect = WindowRectOf(this);
    rect.top += GetCaptionHeight();
    if (!rectTabTop.IsRectEmpty())
        rect.top = std::max(rect.top, static_cast<LONG>(rectTabTop.bottom));
    if (!rectTabBottom.IsRectEmpty())
        rect.bottom = std::min(rect.bottom, static_cast<LONG>(rectTabBottom.top));
    // A sensitivity of -1 makes the whole area below the caption count; DockAtCursor passes it for
    // smart docking.
    if (nSensitivity == -1)
        return rect.PtInRect(point) ? 2 : 0;
    // Only the band along the edges counts. In an area of 200 by 100 with a sensitivity of 10, a
    // point 5 pixels from an edge gives 2 and the centre gives 0.
    CRect rectInner = rect;
    rectInner.DeflateRect(nSensitivity, nSensitivity);
    return rect.PtInRect(point) && !rectInner.PtInRect(point) ? 2 : 0;
}

// ---------------------------------------------------------------------------
// Moves

void CZaraDockingControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    const DWORD dwMode = GetControlBarStyle();
    // Without immediate dragging a prepared standard drag goes to the base class, and any other
    // move just tracks the buttons.
    if (!(dwMode & DARO_DT_IMMEDIATE)) {
        if ((dwMode & DARO_DT_STANDARD) && m_bPrepareToFloat)
            CZaraControlBar::OnMouseMove(nFlags, point);
        else
            OnTrackCaptionButtons(zara::GetDockingCursorPos());
        return;
    }
    // The asynchronous key state reports the physical buttons, so with swapped buttons the main
    // one is the right.
    const int nButton = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // The real capture is compared with what the bar believes. When they differ, or the button is
    // no longer down, the drag has ended without a release reaching this pane, and the preparation
    // is undone.
    const BOOL bCaptureLost = (::GetCapture() == GetSafeHwnd()) != (m_bCapturing ? TRUE : FALSE);
    if ((bCaptureLost || (s_pfnGetAsyncKeyState(nButton) & 0x8000) == 0) && !m_bButtonsCaptured &&
        m_bPrepareToFloat) {
        ReleaseCapture();
        m_bPrepareToFloat = false;
        KillTimer(kScrollTimer);
    }
    if (!m_bPrepareToFloat) {
        CZaraControlBar::OnMouseMove(nFlags, point);
        OnTrackCaptionButtons(zara::GetDockingCursorPos());
        return;
    }
    const CRect rectWnd = WindowRectOf(this);
    const CPoint ptCursor = zara::GetDockingCursorPos();
    // The pane is not torn off until the cursor has been seen over it. Distance alone does not do
    // it, since the cursor may be well away from where the pane now lies.
    if (rectWnd.PtInRect(ptCursor))
        m_bReadyToFloat = true;
    CZaraControlBar::OnMouseMove(nFlags, point);
    CPoint ptPress = m_ptGrabPoint;
    ClientToScreen(&ptPress);
    // The grab point is in client coordinates and is converted to the screen first. With a system
    // drag width of 4, a move of 4 pixels still counts as a click and 5 starts floating; one axis
    // is enough.
    const BOOL bFar = abs(ptCursor.x - ptPress.x) > ::GetSystemMetrics(SM_CXDRAG) ||
                      abs(ptCursor.y - ptPress.y) > ::GetSystemMetrics(SM_CYDRAG);
    if (!bFar || !m_bReadyToFloat)
        return;
    if (IsTabbed()) {
        // A tab leaves its tabbed bar; the bar stays.
        if (CZaraBaseTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraBaseTabWnd, GetParent()))
            pTabWnd->DetachTab(1, pTabWnd->GetTabFromHwnd(GetSafeHwnd()), FALSE);
    } else {
        CRect rectFloat = m_recentDockInfo.m_rectRecentFloatingRect;
        if (m_bFloatAtWindowRect) {
            rectFloat = rectWnd;
            rectFloat.InflateRect(1, 1);
        }
        // The floating frame's layout may take the pane with it.
        CZaraAliveCheck alive(this);
        if (!FloatControlBar(rectFloat, 1, TRUE) && alive.IsGone())
            return;
        CZaraDockSite* pSite = CZaraDockSite::FromWnd(GetDockSite());
        if (pSite != nullptr && pSite->GetDockManager() != nullptr)
            g_globalUtils.ForceAdjustLayout(pSite->GetDockManager());
    }
    m_bPrepareToFloat = false;
    m_bReadyToFloat = false;
}

void CZaraDockingControlBar::EnterDragMode(BOOL bChangeHotPoint)
{
    m_bPrepareToFloat = true;
    CZaraControlBar::EnterDragMode(bChangeHotPoint);
}

BOOL CZaraDockingControlBar::OnBeforeFloat(CRect& rectFloat, int nMethod)
{
    const BOOL bResult = CZaraControlBar::OnBeforeFloat(rectFloat, nMethod);
    if (nMethod == 1)
        m_bPrepareToFloat = false;
    return bResult;
}

void CZaraDockingControlBar::OnDrawDragRect(LPCRECT lpRectNew, LPCRECT lpRectOld)
{
    CWindowDC dc(GetDesktopWindow());
    // Passing the old rectangle along removes its outline before the new one is drawn, so the
    // caller has to hand over the one drawn last.
    dc.DrawDragRect(lpRectNew, CSize(1, 1), lpRectOld, CSize(1, 1));
}

void CZaraDockingControlBar::OnAfterDock(CZaraBaseControlBar* /*pBar*/, LPCRECT /*lpRect*/, int /*nMethod*/)
{
    // While a saved layout is restored, many panes dock in turn and must not pull the focus from
    // one to the next.
    if (!s_bRestoringDockState)
        SetFocus();
    if (GetControlBarStyle() & DARO_DT_IMMEDIATE) {
        // An immediate drag can go on after docking. The grab point is moved to the cursor, so the
        // drag distance in OnMouseMove is measured from here and the pane does not float again at
        // once.
        CPoint pt = zara::GetDockingCursorPos();
        ScreenToClient(&pt);
        m_ptGrabPoint = pt;
    }
    // A pane that has left its mini frame also leaves the global list, which OnParentChanged put
    // it into when it came to a floating frame.
    if (GetDlgCtrlID() != -1 && GetParentMiniFrame(TRUE) == nullptr)
        CZaraMiniFrameWnd::AddRemoveBarFromGlobalList(this, FALSE);
    AdjustContentLayout();
    SendFrameChanged(this);
}

// ---------------------------------------------------------------------------
// Showing, hiding, closing and undocking

void CZaraDockingControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    // The cases are tried in turn: auto-hidden, tabbed document, floating or tabbed, one of
    // several in a floating frame, and last a docked pane. Each returns by itself, so the slider
    // and layout work at the end is reached by docked panes alone.
    if (m_bAutoHideMode) {
        // In the hide-in-place pass the pane goes or comes with its button.
        if (IsHideInPlaceActive()) {
            if (!bShow && (GetStyle() & WS_VISIBLE) && m_pAutoHideButton != nullptr)
                m_pAutoHideButton->ShowAttachedWindow(FALSE);
            if (m_pAutoHideToolBar != nullptr)
                m_pAutoHideToolBar->ShowAutoHideWindow(this, bShow, bDelay);
            return;
        }
        // The button slides the pane out; hiding slides a shown pane back.
        if (bShow) {
            if (m_pAutoHideButton != nullptr)
                m_pAutoHideButton->ShowAttachedWindow(TRUE);
            if (bActivate) {
                SetFocus();
                if (!m_bIsActive) {
                    m_bIsActive = TRUE;
                    OnChangeActiveState();
                }
            }
        } else if (GetStyle() & WS_VISIBLE) {
            Slide(FALSE, TRUE);
        }
        return;
    }
    if (IsMDITabbed()) {
        // Shown as a tabbed document: its MDI child comes and goes with it.
        const BOOL bInDocument = zara::IsKindOfClassName(GetParent(), "CZaraMDIChildWnd");
        if (bShow && !bInDocument)
            ConvertToTabbedDocument(TRUE);
        if (bShow)
            ShowWindow(SW_SHOW);
        else if (bInDocument)
            GetParent()->SendMessage(WM_CLOSE);
        return;
    }
    if (IsFloating() || IsTabbed()) {
        const BOOL bTabbed = IsTabbed();
        CZaraControlBar::ShowControlBar(bShow, bDelay, bActivate);
        if (!bTabbed)
            if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame(TRUE)))
                pMiniFrame->OnShowControlBar(this, bShow);
        CZaraBaseTabbedBar* pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, GetParentTabbedBar());
        if (pTabbedBar != nullptr && bDelay)
            pTabbedBar->AdjustParentLayout();
        // A tab shown with activation becomes the active one.
        if (pTabbedBar != nullptr && bShow && bActivate && pTabbedBar->GetTabWindow() != nullptr)
            pTabbedBar->GetTabWindow()->SetActiveTab(pTabbedBar->GetTabWindow()->GetTabFromHwnd(GetSafeHwnd()));
        return;
    }
    if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame(TRUE))) {
        // A pane among others in a floating frame.
        ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        pMiniFrame->OnShowControlBar(this, bShow);
        return;
    }
    CZaraSlider* pSlider = GetDefaultSlider();
    // Until it is fitted, the place the pane had when it was hidden is no
    // part of its group: the group's area is what the others hold.
    m_bShowingOrHiding = TRUE;
    ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    // The pane is fitted after it becomes visible but before its group is told, so the group works
    // with a rectangle inside its own area.
    if (bShow && pSlider != nullptr)
        FitToSliderRect(pSlider);
    m_bShowingOrHiding = FALSE;
    // The share grows by one with each showing and stops at 50: the initial 100 becomes 50, and 30
    // becomes 31.
    if (bShow)
        m_nLastPercent = std::min(m_nLastPercent + 1, 50);
    // The group gives the pane's space to the others or takes it back.
    if (pSlider != nullptr)
        pSlider->OnShowControlBar(this, bShow);
    // With a delay the caller has to adjust the layout itself, which lets several panes be shown
    // or hidden for one layout pass.
    if (!bDelay)
        AdjustDockingLayout();
}

void CZaraDockingControlBar::OnPressCloseButton()
{
    // The document frame may keep the pane as it is, auto-hidden or not.
    // Its answer may close the pane too: then nothing more of it.
    CFrameWnd* pFrame = GetParentFrame();
    CZaraAliveCheck alive(this);
    if (zara::IsKindOfClassName(pFrame, "CZaraMDIChildWnd") &&
        (pFrame->SendMessage(ZARA_ON_PRESS_CLOSE_BUTTON, 0, reinterpret_cast<LPARAM>(this)) != 0 || alive.IsGone()))
        return;
    // Auto-hide is ended first; in that mode ShowControlBar would slide the pane back and leave it
    // attached to its button. The slider's side is preferred, and the pane's own is used when
    // there is no slider.
    if (m_bAutoHideMode) {
        CZaraSlider* pSlider = GetDefaultSlider();
        SetAutoHideMode(FALSE, pSlider != nullptr ? pSlider->GetCurrentAlignment() : GetCurrentAlignment(), nullptr,
                        TRUE);
    }
    ShowControlBar(FALSE, FALSE, FALSE);
    AdjustDockingLayout();
}

void CZaraDockingControlBar::OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay)
{
    // Into an MDI child as a tabbed document: the pane remembers where it was.
    // Into a mini frame, a tab window or a document it undocks: a docked
    // pane leaves its group and the dock manager's list (kept there, it
    // would be saved as docked too), a floating one its frame.
    const BOOL bToDocument = zara::IsKindOfClassName(pWndNewParent, "CZaraMDIChildWnd");
    if (bToDocument)
        StoreRecentDockInfo();
    if (bToDocument || DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pWndNewParent) != nullptr ||
        DYNAMIC_DOWNCAST(CZaraBaseTabWnd, pWndNewParent) != nullptr)
        UndockControlBar(bDelay);
    CZaraControlBar::OnBeforeChangeParent(pWndNewParent, bDelay);
}

void CZaraDockingControlBar::OnParentChanged(CWnd* pWndOldParent)
{
    CZaraControlBar::OnParentChanged(pWndOldParent);
    // A frame left with one pane shows it through its own caption.
    if (auto* pOldMulti = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, pWndOldParent))
        if (pOldMulti->GetSafeHwnd() != nullptr && pOldMulti->GetContainerManager().GetBars().GetCount() == 1)
            pOldMulti->RecalcBarFrames();
    if (GetParentMiniFrame(TRUE) != nullptr)
        CZaraMiniFrameWnd::AddRemoveBarFromGlobalList(this, TRUE);
}

void CZaraDockingControlBar::ConvertToTabbedDocument(BOOL /*bActiveTabOnly*/)
{
    // Auto-hidden panes and frames other than the MDI frame are left as they are, without any
    // report to the caller.
    if (m_bAutoHideMode || !zara::IsKindOfClassName(GetDockSite(), "CZaraMDIFrameWnd"))
        return;
    // A pane among tabs: its tabbed bar converts.
    if (IsTabbed()) {
        if (auto* pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, GetParentTabbedBar()))
            pTabbedBar->ConvertToTabbedDocument(TRUE);
        return;
    }
    if (CZaraDockSite* pSite = CZaraDockSite::FromWnd(GetDockSite()))
        pSite->ControlBarToTabbedDocument(this);
}

void CZaraDockingControlBar::UndockControlBar(BOOL bDelay)
{
    if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame(TRUE))) {
        pMiniFrame->RemoveControlBar(this, FALSE, bDelay);
        return;
    }
    // The pane leaves its group; an emptied group that nothing remembers
    // takes its slider with it.
    if (CZaraSlider* pSlider = GetDefaultSlider()) {
        // The pane's link is cleared before the slider removes it, the same order as in
        // SetDefaultSlider. pSlider was fetched beforehand, since GetDefaultSlider would find
        // nothing afterwards.
        ResetDefaultSlider();
        if (!pSlider->IsAutoHideMode())
            pSlider->RemoveControlBar(this);
    }
    // The frame's layout can close the frame, this pane with it.
    CZaraAliveCheck alive(this, Lifeline());
    RemoveControlBarFromDockManager(this, FALSE, !bDelay);
    // Besides the pane having survived, the layout needs a caller that did not ask for delay and a
    // pane that is not floating.
    if (alive.IsAlive() && !bDelay && !IsFloating())
        AdjustDockingLayout();
}

// ---------------------------------------------------------------------------
// Scrolling the content

UINT CZaraDockingControlBar::ScrollCodeOf(UINT nHit, BOOL bToEnd)
{
    // SB_LINEUP/SB_LINELEFT 0, SB_LINEDOWN/SB_LINERIGHT 1, SB_TOP/SB_LEFT 6,
    // SB_BOTTOM/SB_RIGHT 7.
    const UINT nNear = bToEnd ? SB_TOP : SB_LINEUP;
    const UINT nFar = bToEnd ? SB_BOTTOM : SB_LINEDOWN;
    // The high byte carries the vertical code and the low byte the horizontal one, with 0xFF for
    // no movement. Code 30 gives 0x01FF, one line down; code 32 with bToEnd gives 0xFF07, all the
    // way right. An unknown button gives 0xFFFF and moves nothing.
    switch (nHit) {
    case 29:
        return (nNear << 8) | 0xFF;
    case 30:
        return (nFar << 8) | 0xFF;
    case 31:
        return 0xFF00 | nNear;
    case 32:
        return 0xFF00 | nFar;
    default:
        return 0xFFFF;
    }
}

BOOL CZaraDockingControlBar::ScrollAndCheck(UINT nScrollCode)
{
    // The four directions are compared before and after the scroll. Leaving the top, for example,
    // turns the first answer from FALSE to TRUE, so the up button must appear and the frame is
    // calculated again. TRUE tells the caller that this happened.
    const BOOL bAnswers[4] = {CanScrollVert(TRUE), CanScrollVert(FALSE), CanScrollHorz(TRUE), CanScrollHorz(FALSE)};
    OnScroll(nScrollCode);
    const BOOL bNow[4] = {CanScrollVert(TRUE), CanScrollVert(FALSE), CanScrollHorz(TRUE), CanScrollHorz(FALSE)};
    for (int i = 0; i < 4; ++i) {
        if (bAnswers[i] != bNow[i]) {
            SendFrameChanged(this);
            return TRUE;
        }
    }
    return FALSE;
}

void CZaraDockingControlBar::OnTimer(UINT_PTR nIDEvent)
{
    // Each tick moves the pane one step and then asks whether the slide is complete. The end stops
    // the timer and clears the slide state, so the next slide starts from a clean count.
    if (nIDEvent == kSlideOutTimer || nIDEvent == kSlideBackTimer) {
        const BOOL bShow = nIDEvent == kSlideOutTimer;
        m_bHiding = !bShow;
        OnSlide(bShow);
        if (CheckStopSlideCondition(bShow)) {
            KillTimer(nIDEvent);
            m_bSliding = FALSE;
            m_nSlideTimerId = 0;
            m_nSlideStepCount = 0;
            CZaraSlider* pSlider = GetDefaultSlider();
            if (bShow) {
                RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                if (pSlider != nullptr)
                    pSlider->Invalidate();
                // The check whether to slide back begins only when the pane is fully out, so it
                // cannot interfere with the slide itself.
                m_nAutoHideTimerId =
                    SetTimer(kAutoHideCheckTimer, static_cast<UINT>(m_nAutoHideCheckInterval), nullptr);
            } else {
                ShowWindow(SW_HIDE);
                if (pSlider != nullptr)
                    pSlider->ShowWindow(SW_HIDE);
            }
        }
        CZaraControlBar::OnTimer(nIDEvent);
        return;
    }
    if (nIDEvent == kAutoHideCheckTimer) {
        // The checks repeat until the condition reports TRUE, and then the timer is stopped.
        if (CheckAutoHideCondition()) {
            KillTimer(kAutoHideCheckTimer);
            m_nAutoHideTimerId = 0;
        }
        return;
    }
    if (nIDEvent != kScrollTimer) {
        CZaraControlBar::OnTimer(nIDEvent);
        return;
    }
    CZaraCaptionButton* pButton = FindButton(m_nPressedButton);
    // Moving off the held button pauses the repeat, but the timer keeps running, so scrolling goes
    // on when the cursor returns.
    if (m_nHotButton != m_nPressedButton || pButton == nullptr || pButton->IsHidden())
        return;
    if (ScrollAndCheck(ScrollCodeOf(m_nPressedButton, FALSE))) {
        pButton->m_bPushed = TRUE;
        pButton->m_bFocused = TRUE;
        RedrawButton(pButton);
    }
}

void CZaraDockingControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_nHotButton >= kHitScrollFirst && m_nHotButton <= kHitScrollLast) {
        // A double click on a scroll button goes to the end in its direction, where a held button
        // moves line by line.
        OnScroll(ScrollCodeOf(m_nHotButton, TRUE));
        SendFrameChanged(this);
        return;
    }
    if (IsAutoHideMode()) {
        Default();
        return;
    }
    // A tab moves with the tabbed bar that holds it.
    CZaraDockingControlBar* pActor = this;
    if (IsTabbed())
        if (auto* pTabbed = DYNAMIC_DOWNCAST(CZaraDockingControlBar, GetParentTabbedBar()))
            pActor = pTabbed;
    pActor->ToggleDockedAndFloating(nFlags, point);
}

void CZaraDockingControlBar::RecordPlaceAndReleaseMouse()
{
    StoreRecentDockInfo();
    const HWND hCapture = ::GetCapture();
    // The mouse is released only if this pane or a window inside it holds it; a capture elsewhere
    // stays.
    if (hCapture != nullptr && (hCapture == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), hCapture)))
        ::ReleaseCapture();
}

void CZaraDockingControlBar::ToggleDockedAndFloating(UINT nFlags, CPoint point)
{
    // Among others in a floating frame: back to the remembered docked place.
    if (CZaraMultiMiniFrameWnd* pMulti = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, GetParentMiniFrame(TRUE))) {
        RecordPlaceAndReleaseMouse();
        pMulti->DockRecentControlBarToMainFrame(this);
        return;
    }
    // Not docked in a group (alone in a mini frame, or nowhere yet): there is
    // no place to go back to; only the place it is in is remembered.
    if (GetDefaultSlider() == nullptr) {
        RecordPlaceAndReleaseMouse();
        return;
    }
    // Docked: back to the floating frame of several panes it came from.
    CZaraMultiMiniFrameWnd* pRecent =
        DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, CWnd::FromHandlePermanent(m_recentDockInfo.m_hRecentMiniFrame));
    if (pRecent != nullptr && pRecent->GetSafeHwnd() != nullptr &&
        (m_recentDockInfo.GetRecentContainer(FALSE) != nullptr ||
         m_recentDockInfo.GetRecentTabContainer(FALSE) != nullptr)) {
        // A copy is needed: OnBeforeFloat may change it, and RecordPlaceAndReleaseMouse stores a
        // new recent place before the rectangle is used below.
        CRect rectFloat = m_recentDockInfo.m_rectRecentFloatingRect;
        OnBeforeFloat(rectFloat, 2);
        RecordPlaceAndReleaseMouse();
        UndockControlBar(FALSE);
        // The plain handle is kept because the object may be gone after the next call; IsWindow
        // can test the handle without touching the object.
        const HWND hSelf = GetSafeHwnd();
        if (!pRecent->AddRecentControlBar(this)) {
            // The frame has no place for it after all: float it on its own
            // (or, when it may not float, dock it at its side again) rather
            // than leave it undocked in no list.
            if (!::IsWindow(hSelf))
                return;
            if (CanFloat())
                FloatControlBar(rectFloat, 2, TRUE);
            else
                DockToFrameWindow(GetCurrentAlignment(), nullptr, 1);
            return;
        }
        if (::IsWindow(hSelf))
            OnAfterFloat();
        if (TakesFocusOnFloat() && ::IsWindow(pRecent->GetSafeHwnd()))
            pRecent->SetFocus();
        return;
    }
    CZaraControlBar::OnLButtonDblClk(nFlags, point);
}

BOOL CZaraDockingControlBar::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (zara::IsPopupMenuActive())
        return TRUE;
    if (nFlags & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    BOOL bScrolled = FALSE;
    // A positive delta means up. One line is scrolled for each message whatever the size of the
    // delta, so 240 moves as far as 120.
    if (zDelta > 0 && CanScrollVert(TRUE)) {
        ScrollAndCheck(ScrollCodeOf(29, FALSE));
        bScrolled = TRUE;
    } else if (zDelta < 0 && CanScrollVert(FALSE)) {
        ScrollAndCheck(ScrollCodeOf(30, FALSE));
        bScrolled = TRUE;
    }
    if (bScrolled)
        return TRUE;
    // The application may have bars keep the wheel even when they cannot
    // scroll, so that it does not reach the window behind.
    CZaraWorkspace* pWorkspace = GetWorkspace();
    if (pWorkspace != nullptr && pWorkspace->IsBarsConsumeMouseWheel())
        return TRUE;
    return CZaraControlBar::OnMouseWheel(nFlags, zDelta, pt);
}

// ---------------------------------------------------------------------------
// Docking back, at a frame side and whole groups

BOOL CZaraDockingControlBar::DockContainer(CZaraBarContainerManager& barContainerManager, DWORD dwAlignment,
                                           int /*nMethod*/)
{
    CZaraSlider* pSlider = GetDefaultSlider();
    if (pSlider == nullptr)
        return FALSE;
    CObList lstBars;
    barContainerManager.AddBarsToList(&lstBars, nullptr);
    // In reverse, so that the group keeps its order after this pane.
    for (POSITION pos = lstBars.GetTailPosition(); pos != nullptr;) {
        // Each pane goes directly after this one. For panes A, B and C, inserting C, then B, then
        // A leaves the order this pane, A, B, C.
        CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, lstBars.GetPrev(pos));
        if (pPane == nullptr)
            continue;
        InsertControlBar(pPane, this, TRUE);
        pPane->SetDefaultSlider(pSlider->GetSafeHwnd());
        pPane->SetBarAlignment(GetCurrentAlignment());
    }
    // The panes are listed with the frame and know their slider before the whole tree of
    // containers joins this pane's group.
    return pSlider->AddContainerManager(this, &barContainerManager, dwAlignment);
}

void CZaraDockingControlBar::FitToSliderRect(CZaraSlider* pSlider)
{
    if (pSlider == nullptr)
        return;
    const CRect rectGroup = pSlider->GetRootContainerRect();
    CRect rectPane;
    GetWindowRect(rectPane);
    // A pane already wholly inside the group equals its own intersection with it and stays where
    // it is. An empty group gives no place to move to. In other cases the pane takes the group's
    // whole rectangle, converted from the screen to its parent.
    if (rectGroup.IsRectEmpty() || (rectGroup & rectPane) == rectPane)
        return;
    CRect rect(rectGroup.TopLeft(), CSize(rectGroup.Width(), rectGroup.Height()));
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rect);
    CWnd::SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CZaraDockingControlBar::Dock(CZaraBaseControlBar* pTargetBar, LPCRECT lpRect, int nMethod)
{
    // Methods 1 and 5 dock at the cursor, 4 docks at the given rectangle beside the target, and 2
    // and 3 go back to the remembered place. Any other number is refused further down.
    if ((pTargetBar != nullptr && pTargetBar != this && !pTargetBar->CanAcceptBar(this)) ||
        (nMethod == 4 && lpRect == nullptr))
        return FALSE;
    m_bPrepareToFloat = false;
    CZaraDockingControlBar* pTargetPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pTargetBar);
    if (nMethod == 1 || nMethod == 5) {
        CZaraDockManager* pManager = g_globalUtils.DockManagerOfFrame(GetDockSite());
        if (pManager == nullptr)
            return FALSE;
        const CPoint ptCursor = zara::GetDockingCursorPos();
        DWORD dwAlignment = 0;
        if (pTargetBar == nullptr) {
            BOOL bOuterEdge = FALSE;
            return pManager->IsPointNearDockSite(ptCursor, dwAlignment, bOuterEdge) &&
                   DockToFrameWindow(dwAlignment, nullptr, 1, nullptr, -1, bOuterEdge);
        }
        return pTargetPane != nullptr &&
               g_globalUtils.CheckAlignment(ptCursor, pTargetPane, CZaraDockManager::s_nDockSensitivity, pManager,
                                            FALSE, dwAlignment, CBRS_ALIGN_ANY) &&
               DockToWindow(pTargetPane, dwAlignment, nullptr);
    }
    if (nMethod == 4)
        return pTargetPane != nullptr && DockToWindow(pTargetPane, 0, lpRect);
    if (nMethod != 2 && nMethod != 3)
        return FALSE;
    CFrameWnd* pFrame = GetDockSite();
    if (pFrame == nullptr)
        return FALSE;
    // The pane is hidden while it changes parent and place. The ways out below show it again, and
    // a new return added here has to do the same.
    ShowWindow(SW_HIDE);
    ReparentBar(pFrame, nMethod);
    SetBarAlignment(m_recentDockInfo.m_dwRecentAlignmentToFrame);
    CZaraSlider* pSlider = DYNAMIC_DOWNCAST(CZaraSlider, m_recentDockInfo.GetRecentDefaultSlider());
    if (pSlider != nullptr && pSlider->GetSafeHwnd() != nullptr)
        SetDefaultSlider(pSlider->GetSafeHwnd());
    else
        pSlider = nullptr;
    // The tabbed bar still on the remembered side of the remembered tabbed
    // node takes the pane straight back. One that refuses it leaves the
    // pane to its other places rather than hidden and nowhere.
    if (CZaraBaseTabbedBar* pTabbed = RecentTabbedBar()) {
        // The answer after docking may delete this pane: then it is not
        // docked anywhere else either.
        CZaraAliveCheck selfAlive(this);
        if (AttachToTabWnd(pTabbed, 2, TRUE) != nullptr) {
            ShowControlBar(TRUE, FALSE, TRUE);
            AdjustDockingLayout();
            return TRUE;
        }
        if (selfAlive.IsGone())
            return FALSE;
    }
    if (pSlider == nullptr) {
        ShowWindow(SW_SHOW);
        CRect rectDocked = m_recentDockInfo.GetRecentRect(TRUE);
        // A rectangle from the caller is preferred to the remembered one.
        if (lpRect != nullptr)
            rectDocked = *lpRect;
        return DockToFrameWindow(m_recentDockInfo.m_dwRecentAlignmentToFrame, rectDocked, 1, nullptr, -1, FALSE);
    }
    EnableGripper(TRUE);
    FitToSliderRect(pSlider);
    // The pane goes before its slider in the bar list, the order that reading back the docking
    // state depends on.
    InsertControlBar(this, pSlider, FALSE);
    ShowWindow(SW_SHOW);
    CZaraBaseControlBar* pResult = pSlider->AddRecentControlBar(this);
    if (pResult == this) {
        AdjustDockingLayout();
        return TRUE;
    }
    // Another pane answered: the one now holding this pane's place.
    if (pResult != nullptr)
        pResult->AdjustDockingLayout();
    return FALSE;
}

CZaraBaseTabbedBar* CZaraDockingControlBar::RecentTabbedBar()
{
    // The place of the pane's recent state: floating or docked.
    const BOOL bDockedPlace = !IsLoadedFloating();
    CZaraBarContainer* pContainer = m_recentDockInfo.GetRecentTabContainer(bDockedPlace);
    // Several things can have changed since the place was remembered: the node may be removed, its
    // side may hold no tabbed bar, or that bar may be this pane or have no window. Each of these
    // gives null, and Dock tries the next place.
    if (pContainer == nullptr || pContainer->IsRemoved())
        return nullptr;
    CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(
        CZaraBaseTabbedBar,
        m_recentDockInfo.IsRecentLeftBar(bDockedPlace) ? pContainer->GetLeftBar() : pContainer->GetRightBar());
    return pTabbed != nullptr && pTabbed != this && pTabbed->GetSafeHwnd() != nullptr ? pTabbed : nullptr;
}

BOOL CZaraDockingControlBar::DockToWindow(CZaraDockingControlBar* pTargetWindow, DWORD dwAlignment, LPCRECT lpRect)
{
    CZaraSlider* pSlider = pTargetWindow != nullptr ? pTargetWindow->GetDefaultSlider() : nullptr;
    CFrameWnd* pFrame = GetDockSite();
    // The target must belong to a group and this pane to a frame. The pane is shown again on
    // failure, so a refused docking does not leave it invisible.
    if (pSlider == nullptr || pFrame == nullptr) {
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    // The old group has to let go first, or the pane would stand in two groups at once.
    if (GetDefaultSlider() != nullptr)
        UndockControlBar(FALSE);
    ReparentBar(pFrame, 0);
    // The group accepts the pane before the bar list and the pane's own slider link are changed,
    // so a refusal leaves those two untouched.
    if (!pSlider->InsertControlBar(this, pTargetWindow, dwAlignment, lpRect)) {
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    InsertControlBar(this, pTargetWindow, TRUE);
    SetDefaultSlider(pSlider->GetSafeHwnd());
    // The pane now lies along the group's frame edge.
    SetBarAlignment(pTargetWindow->GetCurrentAlignment());
    EnableGripper(TRUE);
    CWnd::SetWindowPos(nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                           SWP_SHOWWINDOW);
    AdjustDockingLayout();
    OnAfterDock(this, nullptr, 0);
    return TRUE;
}

CZaraBaseControlBar* CZaraDockingControlBar::DockAtCursor(BOOL& bDocked)
{
    bDocked = FALSE;
    const int nSensitivity = (GetControlBarStyle() & DARO_DT_SMART) ? -1 : CZaraDockManager::s_nDockSensitivity;
    CZaraBaseControlBar* pTarget = nullptr;
    const int nStatus = GetDockingStatus(zara::GetDockingCursorPos(), nSensitivity, pTarget);
    // No docking happens over the pane itself or while Ctrl is held, which lets a user drop a pane
    // over a docking place without docking it.
    if (pTarget == this || CZaraDockManager::IsCtrlDown())
        return nullptr;
    if (nStatus == CZaraDockManager::kStatusDock) {
        // Into another floating group only when this pane floats with others.
        CZaraMultiMiniFrameWnd* pMulti =
            pTarget != nullptr ? DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, pTarget->GetParentMiniFrame(TRUE)) : nullptr;
        if (pMulti != nullptr) {
            if (!(GetBarStyle() & CBRS_FLOAT_MULTI))
                return nullptr;
            bDocked = !pMulti->DockBarAtTarget(this);
            return this;
        }
        bDocked = DockControlBar(pTarget, nullptr, 5);
        return bDocked ? this : nullptr;
    }
    CZaraDockingControlBar* pTargetPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pTarget);
    if (nStatus == CZaraDockManager::kStatusTab && pTargetPane != nullptr && pTargetPane->CanAcceptBar(this) &&
        CanBeTabbed()) {
        UndockControlBar(FALSE);
        bDocked = AttachToTabWnd(pTargetPane, 5, TRUE) != nullptr;
        return bDocked ? this : nullptr;
    }
    return nullptr;
}

int CZaraDockingControlBar::GetDockingStatus(CPoint pt, int nSensitivity, CZaraBaseControlBar*& pTarget)
{
    // Cleared first, so callers find null and not an old pointer when there is no dock manager to
    // ask.
    pTarget = nullptr;
    CZaraDockManager* pManager = g_globalUtils.DockManagerOfFrame(GetDockSite());
    if (pManager == nullptr)
        return CZaraDockManager::kStatusNone;
    return pManager->GetDockingStatus(pt, nSensitivity, GetEnabledAlignment(), pTarget, this, this);
}

BOOL CZaraDockingControlBar::DockToFrameWindow(DWORD dwAlignment, LPCRECT lpRect, DWORD /*dwFlags*/,
                                               CZaraBaseControlBar* /*pTarget*/, int /*nRecentRow*/,
                                               BOOL bOuterEdge)
{
    CFrameWnd* pFrame = GetDockSite();
    if (pFrame == nullptr)
        return FALSE;
    // Drawing stays locked while the pane is moved about. Each way out after this line has to
    // unlock it, as the failure branch and the end of the method do.
    LockWindowUpdate();
    ReparentBar(pFrame, 0);
    // A pane from another group leaves it before the new slider is made, since it gets a group of
    // its own here.
    if (GetDefaultSlider() != nullptr)
        UndockControlBar(FALSE);
    CZaraSlider* pSlider = CreateDefaultSlider(dwAlignment, pFrame);
    if (pSlider == nullptr) {
        ShowWindow(SW_SHOW);
        UnlockWindowUpdate();
        return FALSE;
    }
    CRect rect;
    GetWindowRect(rect);
    const CRect rectBefore = rect;
    CSize sizeMin;
    GetMinSize(sizeMin);
    // The pane is raised to its minimum size and then limited by the dock manager. A pane of 80 by
    // 200 with a minimum of 100 by 50 becomes 100 by 200 before the limit is applied.
    rect.right = rect.left + std::max(rect.Width(), static_cast<int>(sizeMin.cx));
    rect.bottom = rect.top + std::max(rect.Height(), static_cast<int>(sizeMin.cy));
    CZaraDockManager* pDockManager = g_globalUtils.DockManagerOfFrame(pFrame);
    if (pDockManager != nullptr)
        pDockManager->LimitDockedRect(rect, dwAlignment);
    if (rect != rectBefore) {
        pFrame->ScreenToClient(rect);
        CWnd::SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pSlider->AddControlBar(this);
    // The panes of a group stand before its slider in the bar list: the
    // docking state is read back from the tail.
    if (bOuterEdge && pDockManager != nullptr) {
        // The two branches add the slider and the pane in opposite order, yet both must end with
        // the pane before its slider.
        pDockManager->AddControlBar(pSlider, FALSE, FALSE, TRUE);
        pDockManager->AddControlBar(this, FALSE, FALSE, TRUE);
    } else {
        AddControlBar(this);
        AddControlBar(pSlider);
    }
    SetBarAlignment(dwAlignment);
    pSlider->SetBarAlignment(dwAlignment);
    // Kept for a later return: Dock reads this side again when it puts the pane back at its
    // remembered place.
    m_recentDockInfo.m_dwRecentAlignmentToFrame = dwAlignment;
    SetDefaultSlider(pSlider->GetSafeHwnd());
    EnableGripper(TRUE);
    // A null or empty rectangle keeps the size worked out above.
    if (lpRect != nullptr && !CRect(lpRect).IsRectEmpty())
        CWnd::SetWindowPos(nullptr, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                           lpRect->bottom - lpRect->top, SWP_NOZORDER | SWP_NOACTIVATE);
    UnlockWindowUpdate();
    AdjustDockingLayout();
    OnAfterDock(this, nullptr, 0);
    return TRUE;
}

void CZaraDockingControlBar::StoreRecentDockInfo()
{
    // A tab records the place of the bar that holds it.
    if (CZaraDockingControlBar* pTabbedBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, GetParentTabbedBar())) {
        pTabbedBar->StoreRecentDockInfo();
        return;
    }
    // The docked place (size included) is the slider's to record; a frame
    // of one pane records nothing, so floating keeps the docked size.
    if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame(TRUE))) {
        pMiniFrame->StoreRecentDockInfo(this);
        return;
    }
    if (CZaraSlider* pSlider = GetDefaultSlider())
        pSlider->StoreRecentDockInfo(this);
}

namespace docking_bar_registration {

// Recent places keep a pane's share of its node.
const bool s_bRegistered = [] {
    // Set while static objects are built, before any pane exists. A window that is not a docking
    // pane counts as holding half of its node, 50 percent.
    CZaraRecentContainerInfo::s_pfnLastPercent = [](CWnd* pWnd) {
        CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pWnd);
        return pPane != nullptr ? pPane->GetLastPercent() : 50;
    };
    return true;
}();

}  // namespace docking_bar_registration
