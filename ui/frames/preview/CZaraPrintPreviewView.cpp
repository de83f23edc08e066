/*
 * Puts a library toolbar inside MFC's preview bar and shows the page number in the library status
 * bar. OnCreate builds the toolbar, reads the two images of the pages button, registers the bar
 * with the dock manager and looks up the status bar. After that each resize goes through
 * AdjustToolbarLayout, which keeps both bars at the same size and has the frame lay itself out
 * when that size changes. If toolbar creation fails, the view still works, and the page text goes
 * to the frame instead.
 */
#include "CZaraPrintPreviewView.h"
#include "CZaraDockManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraStatusBar.h"
#include "CZaraVisualManager.h"
#include "ZaraFramesResource.h"

IMPLEMENT_DYNCREATE(CZaraPrintPreviewView, CPreviewView)

BEGIN_MESSAGE_MAP(CZaraPrintPreviewView, CPreviewView)
    ON_WM_CREATE()
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CZaraPrintPreviewView::OnUpdatePreviewNumPage)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// The stretching pane of the library status bar.
const int kStretchPane = 255;
// Toolbar of the preview: a child of MFC's preview bar.
const DWORD kToolbarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE;

// A button takes its picture either from the user images or from the standard ones, and the index
// means nothing without knowing which. SetPagesButtonImage makes the same choice when it writes
// the index back.
int ButtonImage(const CZaraToolbarButton* pButton)
{
    return pButton->m_bUserButton ? pButton->m_iUserImage : pButton->GetImage();
}

// The label of a command: the text after "\n" in its string resource.
CString CommandLabel(UINT nID)
{
    CZaraLocalResource localResource;
    CString strPrompt;
    CString strLabel;
    // Part 1 is the second piece: "Print the pages\nPrint" gives "Print". A missing string, or one
    // without a line break, gives an empty label.
    if (strPrompt.LoadString(nID))
        AfxExtractSubString(strLabel, strPrompt, 1, L'\n');
    return strLabel;
}

void ShowLabel(CZaraToolBar& toolBar, UINT nID, BOOL bImage)
{
    const int nIndex = toolBar.CommandToIndex(nID);
    CZaraToolbarButton* pButton = toolBar.GetButton(nIndex);
    if (pButton == nullptr)
        return;
    pButton->m_bText = TRUE;
    pButton->m_bImage = bImage;
    toolBar.SetButtonText(nIndex, CommandLabel(nID));
}

}  // namespace

CZaraPrintPreviewView::CZaraPrintPreviewView()
    : m_iOnePageImageIndex(-1), m_iTwoPageImageIndex(-1), m_iPagesBtnIndex(-1), m_pWndStatusBar(nullptr),
      m_sizeLastToolbar(-1, -1)
{
    m_nCurrentPage = 1;
}

CZaraPrintPreviewView::~CZaraPrintPreviewView()
{
    // The status bar belongs to the frame and its window may be gone before this view, hence the
    // window check. The null text wipes the last page number.
    if (m_pWndStatusBar != nullptr && ::IsWindow(m_pWndStatusBar->GetSafeHwnd()))
        m_pWndStatusBar->SetPaneText(kStretchPane, nullptr, TRUE);
}

CFrameWnd* CZaraPrintPreviewView::GetLayoutFrame()
{
    return dynamic_cast<CFrameWnd*>(GetParentFrameWindow(this));
}

int CZaraPrintPreviewView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPreviewView::OnCreate(lpCreateStruct) == -1)
        return -1;

    CFrameWnd* pFrame = GetLayoutFrame();
    CFrameWnd* pTopFrame = pFrame;
    // In an MDI child the toolbar is laid out in the child frame, but the status bar is looked up
    // in the top-level frame, so the two are kept apart.
    if (pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CZaraMDIChildWnd)))
        pTopFrame = pFrame->GetTopLevelFrame();

    {
        CZaraLocalResource localResource;
        const BOOL bHiColor = g_globalData.m_bHiColorGlyphs && g_globalData.m_nBitsPerPixel >= 16;
        // Returning 0 rather than -1 lets the view live on when the toolbar can't be made.
        // m_pWndStatusBar is then still null, which sends the page text down the frame branch of
        // OnDisplayPageNumber.
        if (m_pToolBar == nullptr || !m_wndToolBar.Create(m_pToolBar, kToolbarStyle, AFX_IDW_TOOLBAR) ||
            !m_wndToolBar.LoadToolBar(IDR_ZARA_PRINT_PREVIEW, 0, 0, TRUE, 0, 0,
                                      bHiColor ? IDB_ZARA_PRINT_PREVIEW32 : 0))
            return 0;
    }
    // The toolbar's parent is MFC's preview bar; with the view as owner, its commands come here.
    m_wndToolBar.SetOwner(this);

    m_iPagesBtnIndex = m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE);
    if (const CZaraToolbarButton* pPages = m_wndToolBar.GetButton(m_iPagesBtnIndex))
        m_iOnePageImageIndex = ButtonImage(pPages);
    // This button only carries the two-page picture into the toolbar. Its image index is kept and
    // the button itself is removed, so the user doesn't see it.
    const int iCarrier = m_wndToolBar.CommandToIndex(ID_ZARA_PREVIEW_TWOPAGE_IMAGE);
    if (const CZaraToolbarButton* pCarrier = m_wndToolBar.GetButton(iCarrier)) {
        m_iTwoPageImageIndex = ButtonImage(pCarrier);
        m_wndToolBar.RemoveButton(iCarrier);
        // The carrier sat after the pages button; its index stays right,
        // but look it up again should the layout ever change.
        m_iPagesBtnIndex = m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE);
    }

    ShowLabel(m_wndToolBar, AFX_ID_PREVIEW_PRINT, TRUE);
    ShowLabel(m_wndToolBar, AFX_ID_PREVIEW_CLOSE, FALSE);

    // Paired with RemoveControlBar in the toolbar's own OnDestroy.
    if (CZaraDockManager* pDockManager = g_globalUtils.DockManagerOfFrame(pFrame))
        pDockManager->AddControlBar(&m_wndToolBar, FALSE, FALSE, FALSE);
    AdjustToolbarLayout();

    if (pTopFrame != nullptr)
        m_pWndStatusBar = dynamic_cast<CZaraStatusBar*>(pTopFrame->GetDlgItem(AFX_IDW_STATUS_BAR));
    if (m_pWndStatusBar != nullptr)
        m_pWndStatusBar->SetPaneText(kStretchPane, nullptr, TRUE);
    return 0;
}

void CZaraPrintPreviewView::AdjustToolbarLayout()
{
    if (m_wndToolBar.GetSafeHwnd() == nullptr || m_pToolBar == nullptr || m_pToolBar->GetSafeHwnd() == nullptr)
        return;
    CFrameWnd* pFrame = GetLayoutFrame();
    if (pFrame == nullptr)
        return;

    CSize size = m_wndToolBar.CalcFixedLayout(TRUE, TRUE);
    CRect rectFrame;
    pFrame->GetClientRect(rectFrame);
    // Only the height of the computed layout is used; the width is that of the frame's client
    // area.
    size.cx = rectFrame.Width();

    CRect rectToolBar;
    m_wndToolBar.GetWindowRect(rectToolBar);
    pFrame->ScreenToClient(rectToolBar);
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
    // The toolbar sits at 0, 0 inside MFC's bar, so the outer bar is placed in frame coordinates
    // and the toolbar relative to it, both with the same size.
    m_pToolBar->SetWindowPos(nullptr, rectToolBar.left, rectToolBar.top, size.cx, size.cy, nFlags);
    m_wndToolBar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, nFlags);
    // MFC's dialog bar reports m_sizeDefault to the frame's layout, so without this the frame
    // would reserve the old height.
    m_pToolBar->m_sizeDefault.cy = size.cy;

    if (size != m_sizeLastToolbar) {
        // Stored before RecalcLayout, because the layout can resize this view and come back here
        // through OnSize; the nested call then finds the size unchanged and stops. The initial -1,
        // -1 matches no real size, so the first pass lays out the frame.
        m_sizeLastToolbar = size;
        pFrame->RecalcLayout(TRUE);
        pFrame->UpdateWindow();
    }
}

void CZaraPrintPreviewView::SetPagesButtonImage(int iImage)
{
    CZaraToolbarButton* pButton = m_wndToolBar.GetButton(m_iPagesBtnIndex);
    if (pButton == nullptr)
        return;
    if (pButton->m_bUserButton)
        pButton->m_iUserImage = iImage;
    else
        pButton->SetImage(iImage);
    CRect rectButton;
    m_wndToolBar.GetItemRect(m_iPagesBtnIndex, rectButton);
    m_wndToolBar.InvalidateRect(rectButton, TRUE);
}

void CZaraPrintPreviewView::OnUpdatePreviewNumPage(CCmdUI* pCmdUI)
{
    // The base class sets the button's state first; only the picture is chosen here. With one page
    // shown the button gets the two-page image, otherwise the one-page image.
    CPreviewView::OnUpdateNumPageChange(pCmdUI);
    // Zoomed in, the count of the zoomed-out state decides.
    const UINT nPages = m_nZoomState == ZOOM_OUT ? m_nPages : m_nZoomOutPages;
    if (m_wndToolBar.GetSafeHwnd() != nullptr)
        SetPagesButtonImage(nPages == 1 ? m_iTwoPageImageIndex : m_iOnePageImageIndex);
}

void CZaraPrintPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed)
{
    if (m_pPreviewInfo == nullptr)
        return;
    CString strFormat;
    // m_strPageDesc holds a singular and a plural format split by a line break. For nPage 3 with 2
    // pages displayed, the plural one is filled with 3 and 3 + 2 - 1 = 4.
    if (!AfxExtractSubString(strFormat, m_pPreviewInfo->m_strPageDesc, nPagesDisplayed == 1 ? 0 : 1, L'\n'))
        return;
    CString strText;
    if (nPagesDisplayed == 1)
        strText.Format(strFormat, nPage);
    else
        strText.Format(strFormat, nPage, nPage + nPagesDisplayed - 1);

    if (m_pWndStatusBar != nullptr)
        m_pWndStatusBar->SetPaneText(kStretchPane, strText, TRUE);
    else if (CWnd* pFrame = GetParentFrame())
        pFrame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText)));
}

void CZaraPrintPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CPreviewView::OnSize(nType, cx, cy);
    AdjustToolbarLayout();
}

BOOL CZaraPrintPreviewView::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // The whole client area is filled, and TRUE tells Windows that no further erasing is needed.
    pDC->FillSolidRect(rectClient, CZaraVisualManager::GetInstance()->GetPrintPreviewBackgroundColor(this));
    return TRUE;
}
