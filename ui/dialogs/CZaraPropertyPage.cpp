/*
 * Adapts a property page to the library's looks: general dialog work goes to m_Impl, while the
 * page adds what depends on its sheet, such as the layout, the header band and the caption strip.
 * OnSheetCreate runs the creation step once per window, from OnCreate or OnInitDialog, and
 * OnInitDialog then moves the controls below the header. OnSize keeps the header rectangle
 * current, and OnEraseBkgnd paints the background and everything on it. The page also works in a
 * sheet of another class, so the result of GetZaraSheet is checked for null before use.
 */
#include "CZaraPropertyPage.h"

#include <afxext.h>

#include "CZaraAliveCheck.h"
#include "CZaraControlsLayout.h"
#include "CZaraGlobalData.h"
#include "CZaraMemDC.h"
#include "CZaraPropertySheet.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"
#include "TooltipFactory.h"
#include "ZaraLookHelpers.h"

IMPLEMENT_DYNCREATE(CZaraPropertyPage, CPropertyPage)

CZaraPropertyPage::CZaraPropertyPage() : m_Impl(*this) { CommonInit(); }

CZaraPropertyPage::CZaraPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption, sizeof(PROPSHEETPAGEW)), m_Impl(*this)
{
    CommonInit();
}

CZaraPropertyPage::~CZaraPropertyPage()
{
    // The page owns the icon given to SetIcon, so the caller must neither destroy it nor share it
    // with another page.
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

void CZaraPropertyPage::CommonInit()
{
    m_pCategory = nullptr;
    m_nTreeImage = -1;
    m_hIcon = nullptr;
    m_nTreeSelectedImage = -1;
    m_hTreeItem = nullptr;
    m_bCaptionStripPage = FALSE;
    m_rectHeader.SetRectEmpty();
    m_rectBackstageImage.SetRectEmpty();
    m_pBackstageImage = nullptr;
    m_bCreated = FALSE;
}

BEGIN_MESSAGE_MAP(CZaraPropertyPage, CPropertyPage)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_WM_NCPAINT()
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_REPAINT_HEADER, &CZaraPropertyPage::OnRepaintHeader)
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraPropertyPage::OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraPropertyPage::OnUpdateToolTips)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CZaraPropertyPage::OnNeedToolTipText)
END_MESSAGE_MAP()

// ---- set-up

void CZaraPropertyPage::EnableVisualManagerStyle(BOOL bEnable, const CList<UINT, UINT>* plst)
{
    m_Impl.EnableVisualManagerStyle(bEnable, FALSE, plst);
}

void CZaraPropertyPage::EnableGroupBoxDrawing(BOOL bEnable)
{
    // Takes effect only before the window exists; a later call is ignored.
    if (GetSafeHwnd() == nullptr)
        m_Impl.m_bDrawGroups = bEnable;
}

void CZaraPropertyPage::SetIcon(HICON hIcon)
{
    // Setting the same handle again must not destroy it, as it stays in use.
    if (m_hIcon != nullptr && m_hIcon != hIcon)
        ::DestroyIcon(m_hIcon);
    m_hIcon = hIcon;
}

CZaraPropertySheet* CZaraPropertyPage::GetZaraSheet() const
{
    return DYNAMIC_DOWNCAST(CZaraPropertySheet, GetParent());
}

// ---- the sheet's notifications

BOOL CZaraPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_Impl.OnCommand(wParam, lParam))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CZaraPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    if (m_Impl.PreTranslateMessage(pMsg))
        return TRUE;
    return CPropertyPage::PreTranslateMessage(pMsg);
}

int CZaraPropertyPage::OnSheetCreate()
{
    // The page's object is bound to its window at WM_INITDIALOG, after
    // WM_CREATE has passed, so initialisation runs the creation step.
    if (m_bCreated)
        return 0;
    // Set even when there is no sheet, so that a second call does nothing until OnDestroy clears
    // it.
    m_bCreated = TRUE;
    CZaraPropertySheet* pSheet = GetZaraSheet();
    if (pSheet == nullptr)
        return 0;
    CZaraControlsLayout* pSheetLayout = pSheet->m_Impl.GetLayout();
    // The page takes the layout class of its sheet, so both arrange their controls by the same
    // rules; a sheet without a layout leaves the page as it is.
    if (pSheetLayout != nullptr)
        m_Impl.EnableLayout(TRUE, pSheetLayout->GetRuntimeClass(), FALSE);
    return m_Impl.OnCreate();
}

BOOL CZaraPropertyPage::OnInitDialog()
{
    if (OnSheetCreate() == -1) {
        DestroyWindow();  // the sheet gets no window for the page
        return FALSE;
    }
    const BOOL bResult = CDialog::OnInitDialog();
    // Applied at this point because the template's controls exist by WM_INITDIALOG.
    if (IsVisualManagerStyle())
        m_Impl.EnableVisualManagerStyle(TRUE, FALSE);
    if (m_Impl.m_bBackstageMode)
        m_Impl.EnableBackstageMode();
    m_Impl.CreateToolTips();
    m_Impl.AutoSizeControls();

    CZaraPropertySheet* pSheet = GetZaraSheet();
    if (pSheet == nullptr)
        return bResult;
    const BOOL bHighContrast = zara::look::IsHighContrast();
    m_bCaptionStripPage = pSheet->m_nCaptionStripHeight > 0;
    // A page under a caption strip is white, except in high contrast, where it takes the visual
    // manager's style instead.
    if (m_bCaptionStripPage && bHighContrast)
        m_Impl.EnableVisualManagerStyle(TRUE, FALSE);
    m_Impl.m_bWhiteBackground = m_bCaptionStripPage && !bHighContrast;

    // A header drawn in the caption takes no room from the page.
    const int nHeader = (m_bCaptionStripPage && pSheet->m_bHeaderInCaption) ? 0 : pSheet->m_nHeaderHeight;
    if (m_Impl.m_pLayout != nullptr) {
        CRect rectClient;
        GetClientRect(rectClient);
        // Outside the tabs look the header's height is left out of the minimum size: a client area
        // of 300 by 200 with a header of 40 gives 300 by 160.
        if (pSheet->m_nLook != CZaraPropertySheet::PropSheetLook_Tabs)
            rectClient.top += nHeader;
        m_Impl.m_pLayout->SetMinSize(CSize(rectClient.Width(), rectClient.Height()));
    }
    if (nHeader > 1) {
        // Every direct child moves down by the header's height: with a header of 40, a control at
        // y = 10 goes to 50. The z-order is left alone because this loop walks along it and the
        // tab order depends on it.
        for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
            CRect rect;
            pChild->GetWindowRect(rect);
            ScreenToClient(rect);
            rect.OffsetRect(0, nHeader);
            pChild->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    return bResult;
}

BOOL CZaraPropertyPage::OnApply()
{
    const BOOL bResult = CPropertyPage::OnApply();
    // Done whether or not the page accepted the changes.
    if (CZaraPropertySheet* pSheet = GetZaraSheet())
        pSheet->RefreshButtons();
    return bResult;
}

BOOL CZaraPropertyPage::OnSetActive()
{
    if (CZaraPropertySheet* pSheet = GetZaraSheet())
        pSheet->OnPageActivated(this);
    // Catches up on the layout that OnSize leaves out while the sheet is not ready.
    AdjustControlsLayout();
    return CPropertyPage::OnSetActive();
}

BOOL CZaraPropertyPage::OnKillActive()
{
    m_Impl.BroadcastUnderlineState(FALSE, FALSE);
    return CPropertyPage::OnKillActive();
}

// ---- header and painting

void CZaraPropertyPage::RecalcHeaderRect()
{
    // An empty rectangle stands for no header; OnSize and DrawPageExtras test for it.
    m_rectHeader.SetRectEmpty();
    CZaraPropertySheet* pSheet = GetZaraSheet();
    if (pSheet == nullptr || pSheet->m_nHeaderHeight <= 0 || pSheet->m_bHeaderInCaption)
        return;
    GetClientRect(m_rectHeader);
    m_rectHeader.bottom = m_rectHeader.top + pSheet->m_nHeaderHeight;
    const int nLook = pSheet->m_nLook;
    if (nLook == CZaraPropertySheet::PropSheetLook_OutlookBar || nLook == CZaraPropertySheet::PropSheetLook_Tree ||
        nLook == CZaraPropertySheet::PropSheetLook_List) {
        // The header reaches over the free area up to the sheet's border.
        CRect rectSheet;
        pSheet->GetWindowRect(rectSheet);
        ScreenToClient(rectSheet);
        // The border's width follows from whether the sheet has a layout. If the sheet's right
        // edge is at 520 in page coordinates and the border is 8 wide, the header ends at 512.
        m_rectHeader.right = rectSheet.right - ::GetSystemMetrics(pSheet->m_Impl.m_pLayout != nullptr ? SM_CXFRAME
                                                                                                      : SM_CXDLGFRAME);
    }
}

void CZaraPropertyPage::OnSize(UINT nType, int cx, int cy)
{
    CPropertyPage::OnSize(nType, cx, cy);
    CZaraPropertySheet* pSheet = GetZaraSheet();
    if (pSheet == nullptr || pSheet->m_bReady)
        AdjustControlsLayout();
    const CRect rectOld = m_rectHeader;
    RecalcHeaderRect();
    m_Impl.UpdateToolTipRect();
    // Posted rather than drawn here, so the header is painted after the sizing is over, and only
    // if its rectangle has changed.
    if (!m_rectHeader.IsRectEmpty() && m_rectHeader != rectOld)
        PostMessage(WM_REPAINT_HEADER);
}

LRESULT CZaraPropertyPage::OnRepaintHeader(WPARAM, LPARAM)
{
    InvalidateRect(m_rectHeader, TRUE);
    UpdateWindow();
    return 0;
}

BOOL CZaraPropertyPage::DrawPageExtras(CDC* pDC, const CRect& rectClient)
{
    // The sheet's header drawing and an owner-drawn info tip are the
    // application's: either may close the page (FALSE then).
    CZaraAliveCheck alive(this);
    m_Impl.DrawBackgroundImage(pDC, rectClient);
    if (!m_rectHeader.IsRectEmpty() && m_rectHeader.Height() > 1) {
        if (CZaraPropertySheet* pSheet = GetZaraSheet())
            pSheet->OnPaintPageHeader(pDC, pSheet->GetPageIndex(this), m_rectHeader);
        // The members used below belong to the page, so they must not be touched once it is gone.
        if (alive.IsGone())
            return FALSE;
    }
    // Groups and info tips come last so that they lie over the background image and the header.
    m_Impl.DrawChildGroups(pDC);
    m_Impl.DrawInfoTips(pDC);
    return alive.IsAlive();
}

BOOL CZaraPropertyPage::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    BOOL bResult = TRUE;
    // Without the visual style the page is white under a caption strip and otherwise erased by the
    // base class. With it, the visual manager fills the background, and the base class steps in
    // when it declines.
    if (!IsVisualManagerStyle()) {
        if (m_bCaptionStripPage && !zara::look::IsHighContrast())
            pDC->FillSolidRect(rectClient, RGB(255, 255, 255));
        else
            bResult = CPropertyPage::OnEraseBkgnd(pDC);
    } else if (m_Impl.IsBackstageMode()) {
        CZaraMemDC memDC(*pDC, this);
        CDC& dc = memDC.GetDC();
        CZaraVisualManager::GetInstance()->OnFillBackstageBackground(&dc, this, rectClient);
        if (!m_rectBackstageImage.IsRectEmpty() && m_pBackstageImage != nullptr && !zara::look::IsHighContrast())
            m_pBackstageImage->DrawAligned(&dc, m_rectBackstageImage, 0, 0, 0);
        // A page closed on the way puts nothing of its picture on the DC.
        if (!DrawPageExtras(&dc, rectClient))
            memDC.Discard();
        // The extras are already in the buffered picture, so this branch must not reach the second
        // drawing below.
        return TRUE;
    } else if (!CZaraVisualManager::GetInstance()->OnFillDialogBar(pDC, this, rectClient)) {
        bResult = CPropertyPage::OnEraseBkgnd(pDC);
    }
    // The page may be gone after this call; that is why only the local result is used afterwards.
    DrawPageExtras(pDC, rectClient);
    return bResult;
}

HBRUSH CZaraPropertyPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (IsVisualManagerStyle() || m_bCaptionStripPage) {
        HBRUSH hbr = m_Impl.OnCtlColor(pDC, pWnd, nCtlColor);
        // No brush from m_Impl means that it has no colour for this control, and the default
        // handling follows.
        if (hbr != nullptr)
            return hbr;
    }
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CZaraPropertyPage::OnNcPaint()
{
    // With the visual style on, the default frame is not painted.
    if (!IsVisualManagerStyle())
        Default();
}

// ---- window messages

int CZaraPropertyPage::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPropertyPage::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Returns before m_bCreated is set, so OnInitDialog can still run the creation step.
    if (GetZaraSheet() == nullptr)
        return 0;
    return OnSheetCreate();
}

void CZaraPropertyPage::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    m_Impl.OnActivate(nState, pWndOther);
    CPropertyPage::OnActivate(nState, pWndOther, bMinimized);
}

BOOL CZaraPropertyPage::OnNcActivate(BOOL bActive)
{
    m_Impl.OnNcActivate(bActive);
    return (BOOL)DefWindowProc(WM_NCACTIVATE, bActive, 0);
}

void CZaraPropertyPage::OnDestroy()
{
    m_Impl.OnDestroy();
    m_bCreated = FALSE;  // a sheet shown again creates the page anew
    CWnd::OnDestroy();
}

void CZaraPropertyPage::OnLButtonDown(UINT nFlags, CPoint point)
{
    CZaraPropertySheet* pSheet = GetZaraSheet();
    // The page covers the sheet's client area, so a sheet that can be dragged by it needs the
    // click passed on as a press on its caption, in screen coordinates. A click on an info tip is
    // kept for the page.
    if (pSheet != nullptr && pSheet->GetSafeHwnd() != nullptr && pSheet->m_Impl.m_bDragClientArea) {
        CString strText, strDescription;
        UINT nClickable = 0;
        if (m_Impl.HitTestInfoTip(point, strText, strDescription, nClickable) == nullptr) {
            CPoint ptScreen = point;
            ClientToScreen(&ptScreen);
            pSheet->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
            return;
        }
    }
    CPropertyPage::OnLButtonDown(nFlags, point);
}

BOOL CZaraPropertyPage::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_Impl.OnSetCursor())
        return TRUE;
    return CPropertyPage::OnSetCursor(pWnd, nHitTest, message);
}

void CZaraPropertyPage::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A click that an info tip has used goes no further.
    if (!m_Impl.ProcessInfoTipClick(point))
        CPropertyPage::OnLButtonUp(nFlags, point);
}

LRESULT CZaraPropertyPage::OnChangeVisualManager(WPARAM, LPARAM)
{
    // A page without the visual style has nothing to adapt to a new look here.
    if (IsVisualManagerStyle())
        m_Impl.SetupNonClientArea();
    return 0;
}

LRESULT CZaraPropertyPage::OnUpdateToolTips(WPARAM wp, LPARAM)
{
    // Only bit 0 matters: a value of 3 rebuilds the tool tips, a value of 2 does not.
    if (wp & 1)
        m_Impl.CreateToolTips();
    return 0;
}

BOOL CZaraPropertyPage::OnNeedToolTipText(UINT, NMHDR* pNMH, LRESULT*) { return m_Impl.OnToolTipNeedText(pNMH); }
