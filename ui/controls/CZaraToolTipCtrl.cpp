/*
 * Measures, places and repaints a system tooltip each time it is about to appear. A show starts in
 * OnShow, which refreshes the look record, finds the toolbar button under the cursor, asks for an
 * icon size and then runs the OnDraw methods in measuring mode to size the window. OnPaint later
 * draws from the sizes OnShow left in the members, so measuring and drawing must use the same
 * margins and icon size. OnPop drops what belonged to that one show. Ribbon buttons are reached
 * only through a registered table of function pointers, and balloon tips bypass the measuring and
 * painting.
 */
#include "CZaraToolTipCtrl.h"

#include <algorithm>

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraToolBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolbarButton.h"
#include "CZaraVisualManager.h"
#include "ZaraControlsLookTable.h"

// Registered messages get their numbers at run time, so a receiver has to compare against these
// variables or use ON_REGISTERED_MESSAGE; they cannot be case labels.
const UINT ZARA_GET_TOOLTIP_IMAGE_SIZE = ::RegisterWindowMessageW(L"ZARA_GET_TOOLTIP_IMAGE_SIZE");
const UINT ZARA_ON_DRAW_TOOLTIP_IMAGE = ::RegisterWindowMessageW(L"ZARA_ON_DRAW_TOOLTIP_IMAGE");

namespace {

CZaraToolTipCtrl::TearOffFrameQuery s_pfnTearOffFrame = nullptr;

// The nearest monitor is taken, so a point outside every screen still gets a work area. If the
// monitor query fails, the primary monitor's work area is used.
void DefaultWorkArea(CPoint pt, CRect& rectWork)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi)) {
        rectWork = mi.rcWork;
        return;
    }
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
}

}  // namespace

BOOL(WINAPI* CZaraToolTipCtrl::s_pfnGetCursorPos)(LPPOINT) = ::GetCursorPos;
void (*CZaraToolTipCtrl::s_pfnGetWorkArea)(CPoint, CRect&) = DefaultWorkArea;

IMPLEMENT_DYNCREATE(CZaraToolTipCtrl, CToolTipCtrl)

BEGIN_MESSAGE_MAP(CZaraToolTipCtrl, CToolTipCtrl)
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_NOTIFY_REFLECT(TTN_SHOW, OnShow)
    ON_NOTIFY_REFLECT(TTN_POP, OnPop)
END_MESSAGE_MAP()

CZaraToolTipCtrl::CZaraToolTipCtrl(const CZaraToolTipParams* pParams)
    : m_nFixedWidth(-1), m_nFixedWidthLarge(-1), m_nMaxDescrWidth(0), m_nMaxDescrWidthLarge(0), m_pToolBar(nullptr),
      m_pHotButtonImages(nullptr), m_pHotButton(nullptr), m_pHotRibbonElement(nullptr), m_nRibbonImageKind(0),
      m_sizeIcon(0, 0),
      m_sizeThemeMargins(0, 0), m_sizeMargin(0, 0), m_ptLocation(-1, -1), m_bResetDelayTimes(FALSE),
      m_bOwnerDrawImage(FALSE)
{
    zara::controls::LinkLookTable();
    // There is no window yet, so this only stores the record; OnCreate applies the balloon style
    // and the delay times later.
    SetParams(pParams);
}

CZaraToolTipCtrl::~CZaraToolTipCtrl() {}

CZaraToolTipCtrl::TearOffFrameQuery CZaraToolTipCtrl::SetTearOffFrameQuery(TearOffFrameQuery pfn)
{
    TearOffFrameQuery pfnOld = s_pfnTearOffFrame;
    s_pfnTearOffFrame = pfn;
    return pfnOld;
}

void CZaraToolTipCtrl::SetParams(const CZaraToolTipParams* pParams)
{
    const CZaraToolTipParams recordOld = m_Params;
    m_Params = pParams != nullptr ? *pParams : CZaraToolTipParams();
    // ApplyDelayTimes sends only nonzero delays, so going from a record with delays to one without
    // would leave the old ones active in the control. The flag asks for a return to the defaults
    // instead.
    if (recordOld.HasDelayTimes() && !m_Params.HasDelayTimes())
        m_bResetDelayTimes = TRUE;
    if (GetSafeHwnd() != nullptr && recordOld.m_bBallonTooltip != m_Params.m_bBallonTooltip)
        ModifyStyle(m_Params.m_bBallonTooltip ? 0 : TTS_BALLOON, m_Params.m_bBallonTooltip ? TTS_BALLOON : 0);
    ApplyDelayTimes();
}

void CZaraToolTipCtrl::ApplyDelayTimes()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // One automatic value is enough here, because the control derives the initial, reshow and
    // auto-pop delays from it.
    if (m_bResetDelayTimes) {
        // The system's defaults follow the double-click time; some tooltip
        // implementations read -1 in the low word as a delay of 65535.
        SetDelayTime(TTDT_AUTOMATIC, (int)::GetDoubleClickTime());
        m_bResetDelayTimes = FALSE;
        return;
    }
    // The automatic delay wins over the three single ones because it sets them all: 500 gives 500
    // initial, 100 reshow and 5000 auto-pop. LOWORD keeps 16 bits, so delays must stay below
    // 65536; 70000 would arrive as 4464.
    if (m_Params.m_nDelayAutomatic != 0) {
        SetDelayTime(TTDT_AUTOMATIC, LOWORD(m_Params.m_nDelayAutomatic));
        return;
    }
    if (m_Params.m_nDelayAutoPop != 0)
        SetDelayTime(TTDT_AUTOPOP, LOWORD(m_Params.m_nDelayAutoPop));
    if (m_Params.m_nDelayInitial != 0)
        SetDelayTime(TTDT_INITIAL, LOWORD(m_Params.m_nDelayInitial));
    if (m_Params.m_nDelayReshow != 0)
        SetDelayTime(TTDT_RESHOW, LOWORD(m_Params.m_nDelayReshow));
}

void CZaraToolTipCtrl::SetDescription(const CString& strDescription)
{
    // Looks up the button under the cursor as of this call; OnShow repeats the search, since the
    // cursor may have moved by then.
    FindHotButton();
    m_strDescription = strDescription;
    m_strDescription.Replace(L"\t", L"    ");
}

namespace {

// Only the width counts, and the limit itself is still small: at a scale of 1.5 the limit is 48,
// so 48 is small and 49 is large. An empty icon counts as small.
BOOL IsLargeImage(const CSize& sizeImage)
{
    const double dblScale = g_globalData.m_bScaling ? g_globalData.m_dblScale : 1.0;
    return sizeImage.cx > (int)(32 * dblScale);
}

// One table for all tooltips. Only the pointer is kept, so the table must stay alive as long as it
// is registered.
const ZaraToolTipRibbonHooks* s_pRibbonHooks = nullptr;

}  // namespace

// The answer depends on m_sizeIcon, so it fits the coming show only after OnShow has stored the
// new icon size.
int CZaraToolTipCtrl::GetFixedWidth() const { return IsLargeImage(m_sizeIcon) ? m_nFixedWidthLarge : m_nFixedWidth; }

int CZaraToolTipCtrl::GetMaxDescriptionWidth() const
{
    return IsLargeImage(m_sizeIcon) ? m_nMaxDescrWidthLarge : m_nMaxDescrWidth;
}

void CZaraToolTipCtrl::SetRibbonHooks(const ZaraToolTipRibbonHooks* pHooks) { s_pRibbonHooks = pHooks; }
const ZaraToolTipRibbonHooks* CZaraToolTipCtrl::GetRibbonHooks() { return s_pRibbonHooks; }

void CZaraToolTipCtrl::SetRibbonButton(CZaraRibbonButton* pButton, LPCWSTR lpszFooter)
{
    m_pHotRibbonElement = pButton;
    // Emptied before the checks, so a footer from an earlier call cannot survive a null button, a
    // missing hook or an id of 0 or -1.
    m_strFooter.Empty();
    if (lpszFooter == nullptr || pButton == nullptr || s_pRibbonHooks == nullptr ||
        s_pRibbonHooks->pfnGetCommandID == nullptr)
        return;
    const UINT nID = s_pRibbonHooks->pfnGetCommandID(pButton);
    if (nID != 0 && nID != (UINT)-1)
        m_strFooter = lpszFooter;
}

CString CZaraToolTipCtrl::GetLabel()
{
    CString strLabel;
    GetWindowText(strLabel);
    return strLabel;
}

int CZaraToolTipCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CToolTipCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The parent the tip was created for: Windows makes a child's top-level
    // window the owner of a popup, so GetParent() would answer the frame.
    CWnd* pParent = lpCreateStruct->hwndParent != nullptr ? CWnd::FromHandlePermanent(lpCreateStruct->hwndParent)
                                                          : GetParent();
    // FromHandlePermanent answers null for a window MFC does not hold permanently, and then no
    // toolbar is remembered. Without m_pToolBar, FindHotButton finds nothing and the icon can come
    // only from the owner or the ribbon.
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CZaraToolBar)) &&
        !zara::IsKindOfClassName(pParent, "CZaraOutlookBarPane"))
        m_pToolBar = static_cast<CZaraToolBar*>(pParent);
    // The system border goes because OnDrawBorder paints one inside the client area.
    ModifyStyle(WS_BORDER, 0);
    if (m_Params.m_bBallonTooltip)
        ModifyStyle(0, TTS_BALLOON);
    ApplyDelayTimes();
    return 0;
}

BOOL CZaraToolTipCtrl::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    COLORREF clrText = (COLORREF)-1;
    COLORREF clrLine = (COLORREF)-1;
    // Both colours are throwaway here; the fill needs them as outputs, and only DrawTip uses the
    // results.
    OnFillBackground(pDC, rect, clrText, clrLine);
    return TRUE;
}

void CZaraToolTipCtrl::FindHotButton()
{
    // Cleared first, so each early return leaves no button and no images. A ribbon element takes
    // precedence over any toolbar button.
    m_pHotButton = nullptr;
    m_pHotButtonImages = nullptr;
    if (m_pHotRibbonElement != nullptr || m_pToolBar == nullptr || m_pToolBar->GetSafeHwnd() == nullptr)
        return;
    CPoint pt;
    s_pfnGetCursorPos(&pt);
    m_pToolBar->ScreenToClient(&pt);
    m_pHotButton = m_pToolBar->GetButton(m_pToolBar->HitTest(pt));
    if (m_pHotButton == nullptr)
        return;
    // A locked bar has its own images. In each case the large set is preferred when it has any
    // images, and GetIconSize must ask the same set that was picked here.
    if (m_pToolBar->IsLocked()) {
        m_pHotButtonImages = m_pToolBar->m_LargeImagesLocked.GetCount() > 0 ? &m_pToolBar->m_LargeImagesLocked
                                                                            : &m_pToolBar->m_ImagesLocked;
    } else if (m_pHotButton->m_bUserButton) {
        // The scaled copy when there is one, as the bar itself draws.
        m_pHotButtonImages = CZaraToolBar::m_UserImages.GetCount() > 0 ? &CZaraToolBar::m_UserImages
                                                                        : CZaraToolBar::m_pUserImages;
    } else {
        m_pHotButtonImages = CZaraToolBar::m_LargeImages.GetCount() > 0 ? &CZaraToolBar::m_LargeImages
                                                                         : &CZaraToolBar::m_Images;
    }
}

// Sources are asked in a fixed order: the owner window, the ribbon element, then the toolbar
// button. (0, 0) means no icon. The owner's size is used as answered, while the toolbar's image
// size is scaled for the DPI.
CSize CZaraToolTipCtrl::GetIconSize()
{
    CWnd* pOwner = GetParent();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr) {
        CSize size(0, 0);
        // The owner's answer may close it, and this tip with it.
        CZaraAliveCheck alive(this);
        const LRESULT lAnswered = pOwner->SendMessage(ZARA_GET_TOOLTIP_IMAGE_SIZE, 0, (LPARAM)&size);
        if (alive.IsGone())
            return CSize(0, 0);
        if (lAnswered != 0) {
            // Remembered so that OnDrawIcon sends the drawing back to the owner that gave the
            // size.
            m_bOwnerDrawImage = TRUE;
            return size;
        }
    }
    if (m_pHotRibbonElement != nullptr) {
        if (s_pRibbonHooks == nullptr || s_pRibbonHooks->pfnGetToolTipImageSize == nullptr)
            return CSize(0, 0);
        return s_pRibbonHooks->pfnGetToolTipImageSize(m_pHotRibbonElement, m_nRibbonImageKind);
    }
    if (m_pHotButton != nullptr && m_pHotButtonImages != nullptr && m_pHotButtonImages->GetCount() > 0) {
        // A negative image index means the button has no image, so no room is reserved for one.
        if (m_pHotButton->GetCountingImage() < 0)
            return CSize(0, 0);
        return DpiScaleSize(m_pHotButtonImages->GetImageSize());
    }
    return CSize(0, 0);
}

void CZaraToolTipCtrl::OnShow(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    BOOL bPlaced = FALSE;
    *pResult = FALSE;
    m_bOwnerDrawImage = FALSE;
    if (m_Params.m_bVislManagerTheme) {
        // The call may overwrite the whole record, including the flag that asked for it; setting
        // the flag again makes the next show follow the current look too.
        CZaraVisualManager::GetInstance()->GetToolTipParams(m_Params, nullptr);
        m_Params.m_bVislManagerTheme = TRUE;
    }
    if (m_Params.m_bBallonTooltip)
        return;

    CPoint ptCursor;
    s_pfnGetCursorPos(&ptCursor);
    FindHotButton();

    m_sizeIcon = CSize(0, 0);
    if (m_Params.m_bDrawIcon) {
        CZaraAliveCheck alive(this);
        const CSize sizeIcon = GetIconSize();
        // The size stays in a local until the check, because storing it straight into the member
        // would write to a destroyed tooltip.
        if (alive.IsGone())
            return;
        m_sizeIcon = sizeIcon;
    }
    m_sizeMargin = DpiScaleSize(CSize(6, 4)) + CSize(m_Params.m_nPaddingX, m_Params.m_nPaddingY);

    CRect rectWindow;
    GetWindowRect(rectWindow);
    CSize sizeTip;
    {
        // The measuring passes draw nothing. With margins (6, 4), a 100x15 label, a 180x30
        // description, a 32x32 icon and no footer, the height is 30 + 8 + 15 = 53, plus 8 gives
        // 61; the width is 180 + 38 + 12 = 230.
        CClientDC dc(this);
        CRect rectClient;
        GetClientRect(rectClient);
        const CSize sizeLabel = OnDrawLabel(&dc, rectClient, TRUE);
        sizeTip = sizeLabel;
        CSize sizeDescr(0, 0);
        if (m_Params.m_bDrawDescription && !m_strDescription.IsEmpty()) {
            sizeDescr = OnDrawDescription(&dc, rectClient, TRUE);
            sizeTip.cy = sizeDescr.cy + 2 * m_sizeMargin.cy + sizeTip.cy;
            sizeTip.cx = std::max(sizeTip.cx, sizeDescr.cx);
        }
        // The icon stands beside the label and description, so the taller of the two counts; the
        // footer runs below both and is added afterwards.
        sizeTip.cy = std::max<LONG>(sizeTip.cy, m_sizeIcon.cy);
        const CSize sizeFooter = OnDrawFooter(&dc, rectClient, TRUE);
        if (sizeFooter != CSize(0, 0)) {
            sizeTip.cy += sizeFooter.cy + m_sizeMargin.cy;
            sizeTip.cx = std::max(sizeTip.cx, sizeFooter.cx);
        }
        if (m_sizeIcon.cx > 0 && m_Params.m_bDrawIcon)
            sizeTip.cx += m_sizeIcon.cx + m_sizeMargin.cx;
        sizeTip.cx += 2 * m_sizeMargin.cx;
        sizeTip.cy += 2 * m_sizeMargin.cy;
        // The fixed width is a minimum for the whole window, margins included, and applies only
        // when there is a description.
        if (GetFixedWidth() > 0 && sizeDescr != CSize(0, 0))
            sizeTip.cx = std::max<LONG>(sizeTip.cx, GetFixedWidth());
    }

    CPoint ptStart = rectWindow.TopLeft();
    if (m_ptLocation != CPoint(-1, -1)) {
        ptStart = m_ptLocation;
        bPlaced = TRUE;
    }
    CRect rectWork;
    s_pfnGetWorkArea(rectWindow.TopLeft(), rectWork);

    // Tests the space below the cursor and below the planned position. With a work area ending at
    // 1040, the cursor at 1000, a 60 high tip and a 32 high cursor, 1092 is too low, so the tip
    // moves up to 1000 - 60 - 1 = 939.
    if (std::max(ptCursor.y + sizeTip.cy + ::GetSystemMetrics(SM_CYCURSOR), ptStart.y + sizeTip.cy + 2) >
        rectWork.bottom) {
        ptStart.y = ptCursor.y - sizeTip.cy - 1;
        // A ribbon tip at a fixed place goes above its ribbon bar instead.
        if (m_pHotRibbonElement != nullptr && m_ptLocation != CPoint(-1, -1) && s_pRibbonHooks != nullptr &&
            s_pRibbonHooks->pfnGetRibbonBarWindow != nullptr) {
            const HWND hwndBar = s_pRibbonHooks->pfnGetRibbonBarWindow(m_pHotRibbonElement);
            CRect rectBar;
            if (hwndBar != nullptr && ::GetWindowRect(hwndBar, rectBar))
                ptStart.y = rectBar.top - sizeTip.cy;
        }
        bPlaced = TRUE;
    }
    // A tip already given a position moves to the left of the cursor; otherwise it is pushed
    // against the right edge. The vertical step must come first because it may set bPlaced.
    if (ptStart.x + sizeTip.cx + 2 > rectWork.right) {
        if (bPlaced) {
            ptStart.x = ptCursor.x - sizeTip.cx - 1;
        } else {
            ptStart.x = rectWork.right - sizeTip.cx - 1;
            bPlaced = TRUE;
        }
    }
    if (bPlaced)
        SetWindowPos(nullptr, ptStart.x, ptStart.y, sizeTip.cx, sizeTip.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(nullptr, 0, 0, sizeTip.cx, sizeTip.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    m_sizeThemeMargins = CZaraVisualManager::GetInstance()->GetToolTipThemedMargins(this);

    // Without a tear-off frame the tip goes to the top. SWP_FRAMECHANGED makes the style changes
    // count in the frame, and the null region restores a full rectangle. The nonzero result then
    // tells the control to keep the position set here.
    const HWND hwndTearOff = s_pfnTearOffFrame != nullptr ? s_pfnTearOffFrame() : nullptr;
    ::SetWindowPos(GetSafeHwnd(), hwndTearOff != nullptr ? hwndTearOff : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ::SetWindowRgn(GetSafeHwnd(), nullptr, FALSE);
    *pResult = bPlaced;
}

void CZaraToolTipCtrl::OnPop(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    // The hook needs the element, so it has to run before the pointer is cleared below.
    if (m_pHotRibbonElement != nullptr && s_pRibbonHooks != nullptr && s_pRibbonHooks->pfnForgetHelpElement != nullptr)
        s_pRibbonHooks->pfnForgetHelpElement(m_pHotRibbonElement);
    m_strFooter.Empty();
    m_strDescription.Empty();
    m_pHotButton = nullptr;
    m_pHotButtonImages = nullptr;
    m_pHotRibbonElement = nullptr;
    m_nRibbonImageKind = 0;
    // Back to "let the system place it", so a later show does not reuse this position.
    m_ptLocation = CPoint(-1, -1);
    *pResult = 0;
}

void CZaraToolTipCtrl::OnPaint()
{
    if (m_Params.m_bBallonTooltip) {
        // Must run before a CPaintDC exists: that would validate the update region and leave the
        // control nothing to paint.
        Default();
        return;
    }
    CPaintDC dcPaint(this);
    CZaraMemDC memDC(dcPaint, this);
    DrawTip(&memDC.GetDC());
}
