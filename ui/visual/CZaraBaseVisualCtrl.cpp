/*
 * Hosts visual content in a static control: window messages become calls such as DrawHosted,
 * OnMouseDown and OnGetToolTip, and drawing goes through a graphics manager that the control owns.
 * OnPaint and OnPrintClient both lead to DoPaint, while UpdateLayered serves layered windows and
 * DrawNcArea the frame. Client mouse input is taken in PreTranslateMessage, before dispatch, which
 * also keeps capture, the hold timer and the tips in step. A call into the hosted content can end
 * in the control's destruction, so the drawing and input paths consult a CZaraAliveCheck before
 * they touch members again.
 */
#include "CZaraBaseVisualCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraBaseVisualObject.h"
#include "CZaraDrawManager.h"
#include "CZaraGestureConfig.h"
#include "CZaraGestureManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGraphicsManager.h"
#include "CZaraMemDC.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolTipCtrl.h"
#include "TooltipFactory.h"
#include "ZaraMouseLeaveTimer.h"
#include "ZaraVisualMessages.h"

IMPLEMENT_DYNAMIC(CZaraBaseVisualCtrl, CStatic)

namespace {

// Set while any visual control paints: a WM_PRINTCLIENT then takes the
// default path instead of painting again.
BOOL g_bVisualCtrlPainting = FALSE;

CZaraPoint ToZara(const CPoint& pt) { return CZaraPoint(pt.x, pt.y); }

// The words are read as signed: with the mouse captured, a point left of the control arrives as
// 65531 and must become -5.
CZaraPoint PointOf(LPARAM lParam)
{
    return CZaraPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

// Button index of a client button message: 0 left, 1 right, 2 middle.
int ButtonOf(UINT nMsg)
{
    switch (nMsg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return 1;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return 2;
    // Any message not listed counts as the left button, so callers must pass button messages only.
    default: return 0;
    }
}

}  // namespace

// Client button presses and mouse moves have no entry here because PreTranslateMessage handles
// them. It sees only messages taken from the queue, so one delivered by SendMessage does not reach
// those handlers.
BEGIN_MESSAGE_MAP(CZaraBaseVisualCtrl, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_WM_SETCURSOR()
    ON_WM_ENABLE()
    ON_WM_DESTROY()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_NCHITTEST()
    ON_MESSAGE(WM_MOUSELEAVE, &CZaraBaseVisualCtrl::OnMouseLeaveMsg)
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraBaseVisualCtrl::OnPrintClient)
    ON_REGISTERED_MESSAGE(ZARA_POSTREDRAW, &CZaraBaseVisualCtrl::OnPostRedraw)
    ON_MESSAGE(WM_NCCALCSIZE, &CZaraBaseVisualCtrl::OnNcCalcSizeMsg)
    ON_MESSAGE(WM_NCPAINT, &CZaraBaseVisualCtrl::OnNcPaintMsg)
    ON_MESSAGE(WM_PRINT, &CZaraBaseVisualCtrl::OnPrintMsg)
    ON_MESSAGE(WM_NCLBUTTONDOWN, &CZaraBaseVisualCtrl::OnNcLButtonDownMsg)
    ON_MESSAGE(WM_NCLBUTTONUP, &CZaraBaseVisualCtrl::OnNcLButtonUpMsg)
    ON_NOTIFY_EX_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, &CZaraBaseVisualCtrl::OnNeedToolTipText)
    ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraBaseVisualCtrl::OnUpdateToolTips)
    ON_WM_NCCREATE()
    ON_MESSAGE(WM_FLOATSTATUS, &CZaraBaseVisualCtrl::OnFloatStatus)
    ON_MESSAGE(WM_GETOBJECT, &CZaraBaseVisualCtrl::OnGetObject)
    ON_MESSAGE(WM_GESTURE, &CZaraBaseVisualCtrl::OnGestureMsg)
    ON_MESSAGE(WM_TABLET_QUERYSYSTEMGESTURESTATUS, &CZaraBaseVisualCtrl::OnTabletQuerySystemGestureStatus)
END_MESSAGE_MAP()

CZaraBaseVisualCtrl::CZaraBaseVisualCtrl()
    : m_pGM(NULL),
      m_dblScale(0.0),
      m_bIsCaptured(FALSE),
      m_bIsTracked(FALSE),
      m_bHasFocus(FALSE),
      m_nDlgCode(0),
      m_nLayeredAlpha(255),
      m_nAlphaOverride(255),
      m_bInitialSizing(FALSE),
      m_bCreating(FALSE),
      m_bPrintAsBitmap(FALSE),
      m_bPrintThroughGDI(FALSE),
      m_bTooltipEnabled(FALSE),
      m_pToolTip(NULL),
      m_bTipRepeatGuard(FALSE),
      m_bTooltipUpdateMode(FALSE),
      m_bPopupMode(FALSE),
      m_dwPopupFlags(0),
      m_bInfoTipMode(FALSE),
      m_pInfoTip(NULL)
{
}

CZaraBaseVisualCtrl::~CZaraBaseVisualCtrl()
{
    TooltipFactory::Destroy(m_pToolTip);
    delete m_pGM;
}

// m_bCreating tells PreSubclassWindow, which MFC runs during creation, that OnCreate will follow
// and send the created notification. A control attached to an existing window gets no WM_CREATE,
// so there PreSubclassWindow has to send it.
BOOL CZaraBaseVisualCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle,
                                 CCreateContext* pContext)
{
    static const CString strClass = g_globalData.RegisterWindowClass(_T("DAROVisualCtrl"));
    m_bCreating = TRUE;
    const BOOL bDone = CWnd::Create(strClass, _T(""), dwStyle | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect,
                                    pParentWnd, nID, pContext);
    m_bCreating = FALSE;
    return bDone;
}

// The control owns its manager. Setting another deletes the present one, so a pointer obtained
// earlier from GraphicsManager must not be kept across this call.
CZaraGraphicsManager* CZaraBaseVisualCtrl::SetGraphicsManager(int nType, CZaraGraphicsManagerParams* pParams)
{
    delete m_pGM;
    m_pGM = CZaraGraphicsManager::CreateInstance(nType, TRUE, pParams);
    return m_pGM;
}

// A NULL class, or one that is not a graphics manager, leaves the control without a manager and
// returns NULL; the next GraphicsManager call then creates one of type 0.
CZaraGraphicsManager* CZaraBaseVisualCtrl::SetGraphicsManager(CRuntimeClass* pRTC)
{
    delete m_pGM;
    m_pGM = NULL;
    CObject* pObject = pRTC != NULL ? pRTC->CreateObject() : NULL;
    if (pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CZaraGraphicsManager)))
        m_pGM = static_cast<CZaraGraphicsManager*>(pObject);
    else
        delete pObject;
    return m_pGM;
}

CZaraGraphicsManager* CZaraBaseVisualCtrl::GraphicsManager()
{
    if (m_pGM == NULL)
        m_pGM = CZaraGraphicsManager::CreateInstance(0, TRUE, NULL);
    return m_pGM;
}

// Runs twice for a control made by Create, from PreSubclassWindow and again from OnCreate, so each
// step has to bear repetition. The hosted rectangle is set only while it is empty, which keeps a
// size already given.
void CZaraBaseVisualCtrl::SetUp(BOOL bToolTip)
{
    if (bToolTip)
        CreateToolTip();
    if (GetHostedRect().IsRectEmpty()) {
        // The flag marks the SetHostedRect call as initial sizing; the former value is put back
        // rather than FALSE, so an outer sizing in progress stays marked.
        const BOOL bSizing = m_bInitialSizing;
        m_bInitialSizing = TRUE;
        CRect rectClient;
        GetClientRect(rectClient);
        SetHostedRect(CZaraRect(rectClient), FALSE);
        m_bInitialSizing = bSizing;
    }
    CZaraGestureConfig config;
    if (GetGestureConfig(config))
        g_gestureManager.SetGestureConfig(GetSafeHwnd(), config);
}

void CZaraBaseVisualCtrl::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // In popup mode the hosted object and the tooltip wait for OnCreate, which attaches the object
    // after WM_IDLEUPDATECMDUI has been handled.
    if (!m_bPopupMode)
        AttachHostedObject();
    ModifyStyle(0, SS_NOTIFY);
    SetUp(!m_bPopupMode);
    if (!m_bCreating)
        NotifyWndCreated();
}

int CZaraBaseVisualCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CStatic::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_bPopupMode)
        SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    AttachHostedObject();
    SetUp(TRUE);
    NotifyWndCreated();
    return 0;
}

// RDW_UPDATENOW paints before the call returns, so hosted drawing code, and through it the owner,
// can run inside RedrawAll.
void CZaraBaseVisualCtrl::RedrawAll() { RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

// Reports the background as erased, since DoPaint fills the whole client area itself; erasing on
// screen first would flicker.
BOOL CZaraBaseVisualCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CZaraBaseVisualCtrl::OnPaint()
{
    CPaintDC dc(this);
    CZaraGraphicsManager* pGM = GraphicsManager();
    if (pGM == NULL)
        return;
    // The scale is applied in one place only. With m_dblScale at 1.5, a manager that can scale
    // gets a memory DC at 1.0 and the ratio 1.5 in DoPaint; for any other the memory DC takes the
    // 1.5. A value of 0.0 means unscaled.
    const BOOL bOwnScale = pGM->HasFeature(CZaraGraphicsManager::FEATURE_SCALE_RATIO);
    CZaraMemDC memDC(dc, this, 0, bOwnScale ? 1.0 : (m_dblScale > 0.0 ? m_dblScale : 1.0));
    CRect rectClip;
    // Dirty content leaves the clip rectangle empty, which DoPaint takes as a request to draw
    // everything; otherwise only the area the system asked for is drawn.
    if (!IsHostedDirty())
        dc.GetClipBox(rectClip);
    DoPaint(&memDC.GetDC(), rectClip);
}

void CZaraBaseVisualCtrl::DoPaint(CDC* pDC, CRect rectClip)
{
    // Shared by all visual controls, so each return below has to clear it; left set, it would send
    // every later WM_PRINTCLIENT to the default handling.
    g_bVisualCtrlPainting = TRUE;
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillRect(rectClient, &g_globalData.m_brWindow);
    g_globalData.DrawParentBackground(this, pDC);

    CZaraGraphicsManager* pGM = GraphicsManager();
    if (pGM == NULL) {
        g_bVisualCtrlPainting = FALSE;
        return;
    }
    CZaraRect rectHosted = GetHostedRect();
    if (rectHosted.IsRectEmpty()) {
        SetHostedRect(CZaraRect(rectClient), FALSE);
        rectHosted = GetHostedRect();
    }
    pGM->BindDCWithRect(pDC, CRect(rectHosted.ToRect()));
    if (m_dblScale > 0.0 && pGM->HasFeature(CZaraGraphicsManager::FEATURE_SCALE_RATIO))
        pGM->SetScaleRatio(m_dblScale);
    if (!pGM->BeginDraw()) {
        g_bVisualCtrlPainting = FALSE;
        return;
    }
    const BOOL bClip = !rectClip.IsRectEmpty();
    CZaraRect rectDraw = bClip ? CZaraRect(rectClip) : rectHosted;
    // The manager's own replace mode: the GDI back end refuses RGN_COPY.
    if (bClip)
        pGM->SetClipRect(rectDraw, CZaraGraphicsManager::CLIP_REPLACE);
    // An object may tell the owner it was drawn; an owner that closes the
    // control there takes the manager with it.
    CZaraAliveCheck alive(this);
    DrawHosted(pGM, rectDraw);
    // Only the global flag and locals may be used here: releasing the clip or ending the drawing
    // would reach a manager that was deleted with the control.
    if (alive.IsGone()) {
        g_bVisualCtrlPainting = FALSE;
        return;
    }
    if (bClip)
        pGM->ReleaseClipArea();
    SetHostedDirty(FALSE);
    pGM->EndDraw();
    g_bVisualCtrlPainting = FALSE;
}

void CZaraBaseVisualCtrl::OnSize(UINT nType, int cx, int cy)
{
    CStatic::OnSize(nType, cx, cy);
    SetHostedRect(CZaraRect(0, 0, cx, cy), TRUE);
    // The tool is the one CreateToolTip added under id 1; its rectangle does not follow the window
    // by itself.
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        m_pToolTip->SetToolRect(this, 1, CRect(0, 0, cx, cy));
    // A layered window fed by UpdateLayeredWindow is not repainted through WM_PAINT, so a new size
    // needs a new picture.
    if (GetExStyle() & WS_EX_LAYERED)
        UpdateLayered();
}

// Draws the content into a 32-bit bitmap of the client size and hands it to the system with its
// alpha channel. An empty client area or a failed bitmap leaves the picture shown so far.
void CZaraBaseVisualCtrl::UpdateLayered()
{
    CRect rectClient;
    GetClientRect(rectClient);
    if (rectClient.IsRectEmpty())
        return;
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(rectClient.Size());
    if (hbmp == NULL)
        return;
    CClientDC dcClient(this);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dcClient);
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);

    // AC_SRC_ALPHA below expects colours already multiplied by their alpha, so a manager created
    // here is asked for that form. A manager that exists already is used as it is.
    if (m_pGM == NULL) {
        CZaraGraphicsManagerParams params;
        params.bPremultipliedAlpha = TRUE;
        m_pGM = CZaraGraphicsManager::CreateInstance(0, TRUE, &params);
        // A layered window asks for fills blended into the alpha channel; the
        // GDI back end blends only while its class-wide alpha-fill switch is on.
        if (m_pGM != NULL)
            m_pGM->SetBlendFill(1);
    }
    if (m_pGM != NULL) {
        SetHostedRect(CZaraRect(rectClient), FALSE);
        m_pGM->BindDCWithRect(&dcMem, rectClient);
        if (m_pGM->BeginDraw()) {
            // As in DoPaint: the owner may close the control while it draws.
            CZaraAliveCheck alive(this);
            DrawHosted(m_pGM, CZaraRect(rectClient));
            // The bitmap and the old selection are locals, so they can still be released after the
            // control is gone.
            if (alive.IsGone()) {
                ::SelectObject(dcMem.GetSafeHdc(), hOld);
                ::DeleteObject(hbmp);
                return;
            }
            SetHostedDirty(FALSE);
            m_pGM->EndDraw();
        }
        // Unbound before dcMem and the bitmap go away, since the manager outlives both.
        m_pGM->BindDC(NULL, TRUE);

        SIZE size = {rectClient.Width(), rectClient.Height()};
        POINT ptSrc = {0, 0};
        // An override of 255 means none: with a layered alpha of 200, an override of 255 gives 200
        // and an override of 128 gives 128.
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, m_nAlphaOverride != 255 ? m_nAlphaOverride : m_nLayeredAlpha,
                               AC_SRC_ALPHA};
        g_globalData.UpdateLayeredWindow(GetSafeHwnd(), NULL, NULL, &size, dcMem.GetSafeHdc(), &ptSrc, 0, &blend,
                                         ULW_ALPHA);
    }
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
    ::DeleteObject(hbmp);
}

BOOL CZaraBaseVisualCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    // The hosted content has the first say; TRUE keeps the default handling from setting another
    // cursor over its choice.
    if (OnSetMouseCursor(ToZara(pt)))
        return TRUE;
    return CStatic::OnSetCursor(pWnd, nHitTest, message);
}

void CZaraBaseVisualCtrl::OnEnable(BOOL bEnable)
{
    EnableHosted(bEnable);
    RedrawAll();
}

void CZaraBaseVisualCtrl::OnDestroy()
{
    // Observers are told first, while the window handle and the tips still exist.
    NotifyWndDestroyed();
    TooltipFactory::Destroy(m_pToolTip);
    HideInfoTip();
    CStatic::OnDestroy();
}

// A dialog code of 0 means none was set, and the static control's own answer is used.
UINT CZaraBaseVisualCtrl::OnGetDlgCode() { return m_nDlgCode != 0 ? m_nDlgCode : CStatic::OnGetDlgCode(); }

void CZaraBaseVisualCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CStatic::OnSetFocus(pOldWnd);
    m_bHasFocus = TRUE;
    RedrawAll();
}

void CZaraBaseVisualCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CStatic::OnKillFocus(pNewWnd);
    m_bHasFocus = FALSE;
    RedrawAll();
}

void CZaraBaseVisualCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!OnKeyboardDown(nChar, nRepCnt, nFlags))
        CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CZaraBaseVisualCtrl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!OnKeyboardUp(nChar, nRepCnt, nFlags))
        CStatic::OnKeyUp(nChar, nRepCnt, nFlags);
}

// On entry the rectangle is the proposed window area, on return the client area. Margins of 2 on
// each side turn 0,0,100,50 into 2,2,98,48. The change is made in the message's own structure, so
// Default continues from the reduced rectangle.
LRESULT CZaraBaseVisualCtrl::OnNcCalcSizeMsg(WPARAM wParam, LPARAM lParam)
{
    CZaraRect rectMargins;
    GetNcMargins(rectMargins);
    RECT* pRect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    if (pRect != NULL) {
        pRect->left += static_cast<int>(rectMargins.left);
        pRect->top += static_cast<int>(rectMargins.top);
        pRect->right -= static_cast<int>(rectMargins.right);
        pRect->bottom -= static_cast<int>(rectMargins.bottom);
    }
    return Default();
}

void CZaraBaseVisualCtrl::DrawNcArea(CDC* pDC, BOOL bPrint)
{
    CZaraGraphicsManager* pGM = GraphicsManager();
    if (pGM == NULL || pDC == NULL)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // Both rectangles move into window coordinates. With the window at 100,200 and the client area
    // at 102,202, the client rectangle starts at 2,2. It must be shifted first, because the next
    // line sets the window's corner to 0,0.
    rectClient.OffsetRect(-rectWindow.TopLeft());
    rectWindow.OffsetRect(-rectWindow.TopLeft());
    // Keeps the frame drawing from painting over the client area.
    pDC->ExcludeClipRect(rectClient);
    if (!bPrint && pGM->GetType() == CZaraGraphicsManager::TYPE_GDI)
        pGM->BindDC(pDC, FALSE);
    else
        pGM->BindDCWithRect(pDC, rectWindow);
    if (pGM->BeginDraw()) {
        OnDrawNc(pGM, CZaraRect(rectWindow));
        pGM->EndDraw();
    }
    // The DC goes away after this message; nothing may keep it.
    pGM->BindDC(NULL, TRUE);
}

// Returns without the default handling, so no standard border is drawn over the custom frame.
LRESULT CZaraBaseVisualCtrl::OnNcPaintMsg(WPARAM, LPARAM)
{
    CWindowDC dc(this);
    DrawNcArea(&dc, FALSE);
    return 0;
}

LRESULT CZaraBaseVisualCtrl::OnPrintMsg(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_NONCLIENT) != 0 && wParam != 0) {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        DrawNcArea(pDC, TRUE);
        // DrawNcArea cut the client area out of the clip region; Default may draw the client into
        // this same DC and needs it back.
        pDC->SelectClipRgn(NULL);
    }
    return Default();
}

// Non-client messages carry screen coordinates, negative on a monitor left of the primary one. A
// low word of 0xFFF6 is -10, which in a window whose left edge is at -50 gives x = 40.
CZaraPoint CZaraBaseVisualCtrl::WindowPoint(LPARAM lParam)
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    return CZaraPoint(static_cast<short>(LOWORD(lParam)) - rectWindow.left,
                      static_cast<short>(HIWORD(lParam)) - rectWindow.top);
}

LRESULT CZaraBaseVisualCtrl::OnNcLButtonDownMsg(WPARAM, LPARAM lParam)
{
    if (OnNcMouseDown(0, WindowPoint(lParam))) {
        SetCapture();
        // The flag is shared with the client buttons in PreTranslateMessage; whichever release
        // arrives first gives the capture back and clears it.
        m_bIsCaptured = TRUE;
        StartClickAndHold();
    }
    return 0;
}

LRESULT CZaraBaseVisualCtrl::OnNcLButtonUpMsg(WPARAM, LPARAM lParam)
{
    OnNcMouseUp(0, WindowPoint(lParam));
    if (m_bIsCaptured) {
        ::ReleaseCapture();
        m_bIsCaptured = FALSE;
    }
    StopClickAndHold();
    return 0;
}

LRESULT CZaraBaseVisualCtrl::OnNcHitTest(CPoint point)
{
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // Everything outside the client area counts as plain border, so the system offers no sizing or
    // caption dragging there and clicks arrive as non-client messages.
    return rectClient.PtInRect(point) ? HTCLIENT : HTBORDER;
}

LRESULT CZaraBaseVisualCtrl::OnMouseLeaveMsg(WPARAM, LPARAM)
{
    // Cleared so that the next mouse move in PreTranslateMessage starts the leave timer again.
    m_bIsTracked = FALSE;
    HideInfoTip();
    OnMouseLeave();
    return 0;
}

LRESULT CZaraBaseVisualCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if (g_bVisualCtrlPainting || (lParam & PRF_CLIENT) == 0)
        return Default();
    // The empty rectangle asks DoPaint for the whole content without a clip.
    DoPaint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), CRect());
    return 0;
}

LRESULT CZaraBaseVisualCtrl::OnPostRedraw(WPARAM wParam, LPARAM)
{
    // A nonzero wParam marks the content dirty, so OnPaint ignores the clip box; zero leaves the
    // present state alone.
    if (wParam != 0)
        SetHostedDirty(static_cast<BOOL>(wParam));
    RedrawAll();
    return 0;
}

BOOL CZaraBaseVisualCtrl::IsPointOutside(POINT ptScreen)
{
    CRect rect;
    GetWindowRect(rect);
    return !rect.PtInRect(ptScreen);
}

// An empty hold rectangle means the content does not use click-and-hold, and no timer is started.
void CZaraBaseVisualCtrl::StartClickAndHold()
{
    if (!GetClickAndHoldRect().IsRectEmpty())
        SetTimer(GetClickAndHoldEvent(), CLICK_AND_HOLD_MS, NULL);
}

void CZaraBaseVisualCtrl::StopClickAndHold()
{
    if (!GetClickAndHoldRect().IsRectEmpty())
        KillTimer(GetClickAndHoldEvent());
}

BOOL CZaraBaseVisualCtrl::PreTranslateMessage(MSG* pMsg)
{
    // MFC offers a message to the parents of its target window as well, so it may belong to a
    // child; the button, wheel and timer cases act only on the control's own.
    const BOOL bOwn = pMsg->hwnd == GetSafeHwnd();
    switch (pMsg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
        // Buttons and keys take the info tip away; every one of these goes
        // on to the tooltip.
        if (pMsg->message != WM_MOUSEMOVE)
            HideInfoTip();
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
            m_pToolTip->RelayEvent(pMsg);
        break;
    default: break;
    }
    // The objects tell the owner of what the mouse or a key did, and the
    // owner may destroy the control: the message is then taken, and nothing
    // of the control read again.
    CZaraAliveCheck alive(this);
    switch (pMsg->message) {
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(pMsg->lParam));
        if (alive.IsGone())
            return TRUE;
        // Started once per visit of the mouse rather than on every move; OnMouseLeaveMsg clears
        // the flag.
        if (!m_bIsTracked) {
            TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), HOVER_DEFAULT};
            zara::StartMouseLeaveTimer(&tme);
            m_bIsTracked = TRUE;
        }
        UpdateToolTip(PointOf(pMsg->lParam));
        break;

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (!bOwn)
            break;
        // The focus repaints the control at once: an object drawn may tell
        // the owner, who may close the view.
        if (!m_bPopupMode)
            SetFocus();
        if (alive.IsGone())
            return TRUE;
        // TRUE means the content claims the press: the control then captures the mouse, starts the
        // hold timer and consumes the message. Otherwise the press goes on to the base class.
        if (OnMouseDown(ButtonOf(pMsg->message), PointOf(pMsg->lParam))) {
            if (alive.IsGone())
                return TRUE;
            // A claimed press closes the active popup menu, unless this control sits inside that
            // menu.
            CZaraPopupMenu* pMenu = CZaraPopupMenu::m_pActivePopupMenu;
            // The frame hears the popup close, and may close this view.
            if (pMenu != NULL && ::IsWindow(pMenu->GetSafeHwnd()) && !::IsChild(pMenu->GetSafeHwnd(), GetSafeHwnd()))
                pMenu->SendMessage(WM_CLOSE);
            if (alive.IsGone())
                return TRUE;
            SetCapture();
            m_bIsCaptured = TRUE;
            StartClickAndHold();
            return TRUE;
        }
        break;

    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (!bOwn)
            break;
        OnMouseUp(ButtonOf(pMsg->message), PointOf(pMsg->lParam));
        if (alive.IsGone())
            return TRUE;
        if (m_bIsCaptured) {
            ::ReleaseCapture();
            m_bIsCaptured = FALSE;
        }
        StopClickAndHold();
        // Only the left release is consumed. The others go on, as the default handling of a right
        // release is what produces WM_CONTEXTMENU.
        if (pMsg->message == WM_LBUTTONUP)
            return TRUE;
        break;

    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        if (bOwn)
            OnMouseDblClick(ButtonOf(pMsg->message), PointOf(pMsg->lParam));
        break;

    case WM_MOUSEWHEEL:
        if (bOwn && CZaraPopupMenu::m_pActivePopupMenu == NULL) {
            // Unlike the button messages, the wheel message carries screen coordinates. Its delta
            // is signed: a high word of 0xFF88 is -120, one notch towards the user.
            CPoint pt(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
            ScreenToClient(&pt);
            if (OnMouseWheel(ToZara(pt), static_cast<short>(HIWORD(pMsg->wParam)))) {
                if (alive.IsGone())
                    return TRUE;
                if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
                    m_pToolTip->Pop();
                HideInfoTip();
                return TRUE;
            }
        }
        break;

    case WM_TIMER:
        if (bOwn && pMsg->wParam == GetClickAndHoldEvent()) {
            CPoint pt;
            ::GetCursorPos(&pt);
            ScreenToClient(&pt);
            // The timer keeps running when the cursor leaves the hold rectangle; events pause and
            // resume once it is back inside.
            if (GetClickAndHoldRect().PtInRect(ToZara(pt))) {
                OnClickAndHoldEvent(static_cast<UINT>(pMsg->wParam), ToZara(pt));
                return TRUE;
            }
        }
        break;

    case WM_CANCELMODE:
        if (m_bIsCaptured) {
            ::ReleaseCapture();
            m_bIsCaptured = FALSE;
            OnCancelMode();
            if (alive.IsGone())
                return TRUE;
        }
        StopClickAndHold();
        HideInfoTip();
        break;

    case WM_NCMOUSEMOVE:
        OnNcMouseMove(CPoint(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))));
        break;

    case WM_KEYDOWN:
        // A dialog would take Escape and Return as its cancel and default buttons, so the content
        // is asked here, before the dialog sees them. A key it refuses continues on the normal
        // route.
        if (pMsg->wParam == VK_ESCAPE || (pMsg->wParam == VK_RETURN && IsReturnKeyHandled())) {
            if (OnKeyboardDown(static_cast<UINT>(pMsg->wParam), LOWORD(pMsg->lParam), 0))
                return TRUE;
        }
        break;
    }
    // Covers the cases above that call the content without a check of their own, such as double
    // clicks and non-client moves.
    if (alive.IsGone())
        return TRUE;
    return CStatic::PreTranslateMessage(pMsg);
}

BOOL CZaraBaseVisualCtrl::OnGestureEventZoom(const CPoint& ptCenter, double dblZoomFactor)
{
    // The converted point selects the overload that takes a CZaraPoint; passing ptCenter unchanged
    // would call this method again without end.
    return OnGestureEventZoom(ToZara(ptCenter), dblZoomFactor);
}

BOOL CZaraBaseVisualCtrl::OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan)
{
    CZaraSize size(sizeOverPan.cx, sizeOverPan.cy);
    const BOOL bDone = OnGestureEventPan(ToZara(ptFrom), ToZara(ptTo), size);
    // The over-pan goes in and comes back changed; the cast cuts fractions towards zero, so -2.9
    // becomes -2.
    sizeOverPan = CSize(static_cast<int>(size.cx), static_cast<int>(size.cy));
    return bDone;
}

BOOL CZaraBaseVisualCtrl::OnGestureEventRotate(const CPoint& ptCenter, double dblAngle)
{
    return OnGestureEventRotate(ToZara(ptCenter), dblAngle);
}

BOOL CZaraBaseVisualCtrl::OnGestureEventTwoFingerTap(const CPoint& ptCenter)
{
    return OnGestureEventTwoFingerTap(ToZara(ptCenter));
}

BOOL CZaraBaseVisualCtrl::OnGestureEventPressAndTap(const CPoint& ptPress, long lDelta)
{
    return OnGestureEventPressAndTap(ToZara(ptPress), static_cast<int>(lDelta));
}

// ---- tips

BOOL(WINAPI* CZaraBaseVisualCtrl::s_pfnGetCursorPos)(LPPOINT) = ::GetCursorPos;

// May be called before the window exists: the two flags are stored, and CreateToolTip reads the
// first when SetUp runs. Enabling the tooltip also turns the info tip off, so the two are not
// shown together.
void CZaraBaseVisualCtrl::EnableTooltip(BOOL bEnable, BOOL bUpdateMode)
{
    m_bTooltipEnabled = bEnable;
    m_bTooltipUpdateMode = bUpdateMode;
    if (GetSafeHwnd() == NULL)
        return;
    if (!bEnable) {
        TooltipFactory::Destroy(m_pToolTip);
        return;
    }
    m_bInfoTipMode = FALSE;
    HideInfoTip();
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL)
        CreateToolTip();
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        m_pToolTip->Activate(TRUE);
}

void CZaraBaseVisualCtrl::CreateToolTip()
{
    if (!m_bTooltipEnabled || GetSafeHwnd() == NULL)
        return;
    if (!TooltipFactory::Create(m_pToolTip, this, TOOLTIP_TYPE) || m_pToolTip == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // The text is not stored in the tool: the callback value makes the tooltip request it through
    // OnNeedToolTipText each time. Id 1 is the one OnSize uses to resize the tool.
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rectClient, 1);
}

LRESULT CZaraBaseVisualCtrl::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // wParam is a mask of tooltip kinds; a message without this control's bit is not meant for it.
    if ((wParam & TOOLTIP_TYPE) == 0)
        return 0;
    if (TooltipFactory::Create(m_pToolTip, this, TOOLTIP_TYPE) && m_pToolTip != NULL) {
        CRect rectClient;
        GetClientRect(rectClient);
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rectClient, 1);
    }
    return 0;
}

void CZaraBaseVisualCtrl::UpdateToolTip(const CZaraPoint& pt)
{
    // The info tip does not use m_pToolTip, so a missing tooltip window ends the update only in
    // normal mode.
    if (!m_bInfoTipMode && (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL))
        return;
    CString strTip, strDescr;
    OnGetToolTip(pt, strTip, strDescr);
    if (m_bInfoTipMode) {
        UpdateInfoTip(pt, strTip, strDescr);
        return;
    }
    // Unchanged text returns early, so a tip on display is not taken down by every small mouse
    // move.
    if (strTip == m_strLastToolTip && strDescr == m_strLastToolTipDescr)
        return;
    // The tooltip asks for the new text (OnNeedToolTipText) after this.
    if (m_bTooltipUpdateMode)
        m_pToolTip->Update();
    else
        m_pToolTip->Pop();
    if (!strTip.IsEmpty() && !strDescr.IsEmpty())
        m_bTipRepeatGuard = TRUE;
}

// Supplies the text for the point under the cursor at the time of the request, which may differ
// from the one UpdateToolTip saw. FALSE leaves the request unanswered when the content has no tip
// there.
BOOL CZaraBaseVisualCtrl::OnNeedToolTipText(UINT, NMHDR* pNMH, LRESULT* pResult)
{
    // Shared by all visual controls; the tooltip reads it before the next request.
    static CString s_strTipText;
    CPoint pt;
    s_pfnGetCursorPos(&pt);
    ScreenToClient(&pt);
    CString strDescr;
    if (!OnGetToolTip(ToZara(pt), s_strTipText, strDescr))
        return FALSE;
    // After UpdateToolTip announced a new text, the cursor may be back over the old item by the
    // time of the request; the guard then refuses to show the same tip again.
    if (m_bTipRepeatGuard && s_strTipText == m_strLastToolTip && strDescr == m_strLastToolTipDescr)
        return FALSE;
    CZaraToolTipCtrl* pTip = DYNAMIC_DOWNCAST(CZaraToolTipCtrl, m_pToolTip);
    if (!strDescr.IsEmpty() && pTip != NULL)
        pTip->SetDescription(strDescr);
    reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPWSTR>((LPCWSTR)s_strTipText);
    m_bTipRepeatGuard = FALSE;
    // Recorded only once the text is handed out, so UpdateToolTip compares against the last tip
    // supplied, not the last one considered.
    m_strLastToolTip = s_strTipText;
    m_strLastToolTipDescr = strDescr;
    if (pResult != NULL)
        *pResult = 0;
    return TRUE;
}
