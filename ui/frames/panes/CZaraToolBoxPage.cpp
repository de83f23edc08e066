/*
 * Lays out, draws and tracks the tool buttons of one page window, hosted by either m_pToolBox or
 * m_pToolBoxEx. ReposButtons gives each button a rectangle, empty when it is not shown, and hit
 * testing, painting, tooltips and accessibility work from those rectangles. Under m_pToolBox the
 * page scrolls by whole rows; under m_pToolBoxEx it is shifted by a pixel offset the pane sets.
 * Clicks go through HitTest to SetSelected, which reports to the host, while SelectButton changes
 * the selection silently. A layout call must follow when buttons are added or filtered. The page
 * owns its buttons and deletes itself with its window.
 */
#include "CZaraToolBoxPage.h"

#include <algorithm>
#include <cstdlib>

#include <oleacc.h>

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBox.h"
#include "CZaraToolBoxButton.h"
#include "CZaraToolBoxEx.h"
#include "CZaraVisualManager.h"
#include "TooltipFactory.h"
#include "ZaraAccessibleAnswers.h"
#include "ZaraFramesToolTips.h"

namespace {

// The toolbox's bit among the tooltip types.
const UINT kToolBoxTipType = 0x80;

// The spacing unit for cells and margins, scaled for the DPI.
int Gap()
{
    return DpiScaleValue(4);
}

}  // namespace

IMPLEMENT_DYNCREATE(CZaraToolBoxPage, CZaraControlBar)

BEGIN_MESSAGE_MAP(CZaraToolBoxPage, CZaraControlBar)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_NCDESTROY()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_DESTROY()
    ON_WM_CONTEXTMENU()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_MOUSEWHEEL()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CZaraToolBoxPage::OnNeedTipText)
    ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraToolBoxPage::OnUpdateToolTips)
END_MESSAGE_MAP()

CZaraToolBoxPage::CZaraToolBoxPage()
    : m_pToolBox(nullptr), m_pToolBoxEx(nullptr), m_sizeImage(0, 0), m_nSelected(-1), m_nHot(-1),
      m_nScrollRows(0), m_nHiddenRows(0), m_nPixelOffset(0), m_uiBmpResID(0), m_nMode(ModeList),
      m_pToolTip(nullptr), m_clrImagesFace(static_cast<COLORREF>(-1))
{
}

CZaraToolBoxPage::~CZaraToolBoxPage()
{
    // The page owns its buttons, so each must come from new and belong to one page only.
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); i++)
        delete m_arButtons[i];
    m_arButtons.RemoveAll();
}

int CZaraToolBoxPage::AddButton(CZaraToolBoxButton* pButton)
{
    // OnDraw needs this back link. No layout happens here: a new button stays unseen until
    // ReposButtons gives it a rectangle, and has no tooltip until OnUpdateToolTips next runs.
    pButton->m_pPage = this;
    return static_cast<int>(m_arButtons.Add(pButton));
}

CZaraToolBoxButton* CZaraToolBoxPage::GetButton(int nIndex) const
{
    // Out-of-range indexes, such as -1 for nothing selected, give null; the selection and
    // accessibility code relies on that.
    return nIndex >= 0 && nIndex < GetButtonCount() ? m_arButtons[nIndex] : nullptr;
}

CZaraToolBoxButton* CZaraToolBoxPage::FindButtonByID(UINT uiToolId) const
{
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); i++)
        if (m_arButtons[i]->m_uiToolId == uiToolId)
            return m_arButtons[i];
    return nullptr;
}

int CZaraToolBoxPage::GetRowHeight() const
{
    // With a gap of 4, a 16-pixel image makes a grid row of 16 + 12 = 28; in list mode with
    // 13-pixel text the row is 16 + 4 = 20.
    if (m_nMode == ModeGrid)
        return m_sizeImage.cy + 3 * Gap();
    return std::max(static_cast<int>(m_sizeImage.cy), g_globalData.m_nTextHeight) + Gap();
}

int CZaraToolBoxPage::GetCellWidth() const
{
    if (m_nMode == ModeGrid)
        return m_sizeImage.cx + 3 * Gap();
    // A list cell spans the client width, which makes ReposButtons wrap after each button.
    CRect rectClient;
    GetClientRect(rectClient);
    return rectClient.Width();
}

// ---- layout

void CZaraToolBoxPage::ReposButtons()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const int s = Gap();
    const int h = GetRowHeight();
    const int w = GetCellWidth();
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectArea = rectClient;
    if (m_nMode == ModeGrid)
        rectArea.DeflateRect(s, 0);
    m_nHiddenRows = 0;
    // A positive pixel offset takes precedence over row scrolling. Two rows of 20 scrolled away
    // give a shift of 40, so with a gap of 4 the first list button starts at -36 and the third at
    // 4.
    const int nShift = m_nPixelOffset > 0 ? m_nPixelOffset : m_nScrollRows * h;
    int x = rectArea.left;
    int y = rectClient.top + s - nShift;
    const BOOL bToolTip = m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr;
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); i++) {
        CZaraToolBoxButton* pButton = m_arButtons[i];
        const CRect rectCell(x, y, x + w, y + h);
        // Row scrolling hides a cell that starts above the client area, while a pixel offset keeps
        // one that is partly in view: at offset 30, with rows of 20 and a gap of 4, the second
        // cell runs from -6 to 14 and is shown.
        const BOOL bBelowTop = m_nPixelOffset > 0 ? rectCell.bottom >= rectClient.top : rectCell.top >= rectClient.top;
        const BOOL bShown = pButton->m_bVisible && rectCell.top < rectClient.bottom && bBelowTop;
        pButton->m_Rect = bShown ? rectCell : CRect(0, 0, 0, 0);
        // A button that is not shown passes an empty rectangle, so its tooltip cannot come up.
        if (bToolTip)
            m_pToolTip->SetToolRect(this, pButton->m_uiToolId, pButton->m_Rect);
        // A filtered-out button takes no cell; the next visible one moves into its place.
        if (!pButton->m_bVisible)
            continue;
        x += w;
        // Wraps when another full cell would not fit. In a client width of 100 with a gap of 4 and
        // cells of 28, cells start at 4, 32 and 60; the next would end at 116, past 96.
        if (x + w > rectArea.right) {
            x = rectArea.left;
            y += h;
            // In list mode this counts the rows left to scroll until the last one ends above the
            // client bottom. Five rows of 20 in a client height of 50 move y to 24, 44, 64, 84 and
            // 104, so the count is 3.
            if (y >= rectClient.bottom)
                m_nHiddenRows++;
        }
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CZaraToolBoxPage::GetRequiredHeight() const
{
    int n = GetButtonCount();
    // Filtered-out buttons take no space, so only the visible ones are counted while the pane has
    // a filter.
    if (m_pToolBoxEx != nullptr && !m_pToolBoxEx->GetFilter().IsEmpty()) {
        n = 0;
        for (INT_PTR i = 0; i < m_arButtons.GetSize(); i++)
            if (m_arButtons[i]->m_bVisible)
                n++;
    }
    // Height 0 is the pane's sign to hide the whole group.
    if (n == 0)
        return 0;
    int nRows = n;
    if (m_nMode == ModeGrid) {
        CRect rectClient;
        GetClientRect(rectClient);
        const int nColumns = rectClient.Width() / (m_sizeImage.cx + 3 * Gap());
        // No room for even one column counts as one row, without dividing by zero. At width 100
        // with cells of 28 there are 3 columns, so 7 buttons give 7 / 3 = 2 rows plus one for the
        // rest, or 3 * 28 + 8 = 92 pixels.
        nRows = nColumns <= 0 ? 0 : n / nColumns;
        if (nColumns * nRows < n)
            nRows++;
    }
    return nRows * GetRowHeight() + 2 * Gap();
}

void CZaraToolBoxPage::AdjustLayout()
{
    // Without a pixel offset each full layout, and so each resize, returns the page to its first
    // row.
    if (m_nPixelOffset == 0)
        m_nScrollRows = 0;
    m_nHiddenRows = 0;
    ReposButtons();
    // Comes after ReposButtons, so that m_nHiddenRows is up to date when the toolbox looks at the
    // page.
    if (m_pToolBox != nullptr)
        m_pToolBox->UpdateScrollButtons(this);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CZaraToolBoxPage::SetScrollOffset(int nOffset)
{
    m_nPixelOffset = nOffset;
    ReposButtons();
}

BOOL CZaraToolBoxPage::SetFilter(const CString& strFilter)
{
    BOOL bAny = FALSE;
    // There is no early exit, as every button must take the new filter even after a match. Only
    // flags change here; the caller has to lay out afterwards.
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); i++)
        if (m_arButtons[i]->SetFilter(strFilter))
            bAny = TRUE;
    return bAny;
}

void CZaraToolBoxPage::OnSize(UINT nType, int cx, int cy)
{
    CZaraControlBar::OnSize(nType, cx, cy);
    AdjustLayout();
}

// ---- selection and hot mark

int CZaraToolBoxPage::HitTest(CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // While the mouse is captured, the page also gets moves made over other windows; those must
    // count as a miss.
    if (CWnd::WindowFromPoint(ptScreen) != this)
        return -1;
    for (int i = 0; i < GetButtonCount(); i++)
        if (m_arButtons[i]->m_Rect.PtInRect(point))
            return i;
    return -1;
}

void CZaraToolBoxPage::RedrawButton(int nIndex)
{
    CZaraToolBoxButton* pButton = GetButton(nIndex);
    if (pButton != nullptr && GetSafeHwnd() != nullptr)
        RedrawWindow(pButton->m_Rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Selects and tells the host, even when the same button is chosen again. An index out of range, as
// from a click on empty space, leaves the old selection standing and returns FALSE.
BOOL CZaraToolBoxPage::SetSelected(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetButtonCount())
        return FALSE;
    if (CZaraToolBoxButton* pOld = GetButton(m_nSelected)) {
        pOld->m_bIsChecked = FALSE;
        RedrawButton(m_nSelected);
    }
    m_arButtons[nIndex]->m_bIsChecked = TRUE;
    RedrawButton(nIndex);
    m_nSelected = nIndex;
    // m_nSelected is already updated, so a host that asks during this call sees the new tool.
    if (m_pToolBox != nullptr)
        m_pToolBox->OnClickTool(m_pToolBox->GetPageIndex(this), nIndex);
    else if (m_pToolBoxEx != nullptr)
        m_pToolBoxEx->OnClickTool(m_pToolBoxEx->GetPageIndex(this), nIndex);
    return TRUE;
}

// Changes the selection without telling the host, which lets DeselectOtherPages use it from inside
// OnClickTool. A negative index clears the selection.
BOOL CZaraToolBoxPage::SelectButton(int nIndex)
{
    if (nIndex >= GetButtonCount())
        return FALSE;
    if (m_nSelected >= 0 && m_nSelected == nIndex)
        return TRUE;
    if (CZaraToolBoxButton* pOld = GetButton(m_nSelected)) {
        pOld->m_bIsChecked = FALSE;
        RedrawButton(m_nSelected);
    }
    if (CZaraToolBoxButton* pNew = GetButton(nIndex)) {
        pNew->m_bIsChecked = TRUE;
        RedrawButton(nIndex);
    }
    m_nSelected = nIndex < 0 ? -1 : nIndex;
    return TRUE;
}

void CZaraToolBoxPage::HighlightButton(int nIndex)
{
    for (int i = 0; i < GetButtonCount(); i++) {
        CZaraToolBoxButton* pButton = m_arButtons[i];
        // The target is already lit, and this method leaves at most one button lit, so nothing
        // needs clearing.
        if (pButton->m_bIsHighlighted && i == nIndex)
            return;
        if (pButton->m_bIsHighlighted) {
            pButton->m_bIsHighlighted = FALSE;
            InvalidateRect(pButton->m_Rect, TRUE);
        }
    }
    if (CZaraToolBoxButton* pButton = GetButton(nIndex)) {
        pButton->m_bIsHighlighted = TRUE;
        InvalidateRect(pButton->m_Rect, TRUE);
    }
    // Paints the old and the new button now instead of waiting for the next WM_PAINT.
    UpdateWindow();
}

void CZaraToolBoxPage::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    SetFocus();
    ReleaseCapture();
    // Forgetting the hot button makes the next move count as a fresh entry, so OnMouseMove
    // captures the mouse again.
    m_nHot = -1;
    SetSelected(HitTest(point));
}

void CZaraToolBoxPage::OnLButtonUp(UINT nFlags, CPoint point)
{
    CZaraControlBar::OnLButtonUp(nFlags, point);
}

void CZaraToolBoxPage::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    // A double click acts as two clicks: the second press already selected.
}

void CZaraToolBoxPage::OnMouseMove(UINT nFlags, CPoint point)
{
    CZaraControlBar::OnMouseMove(nFlags, point);
    const int nOld = m_nHot;
    m_nHot = HitTest(point);
    if (m_nHot == nOld)
        return;
    HighlightButton(m_nHot);
    // Capture is held while a button is hot, so the page also hears of the move that leaves its
    // window and can clear the mark. Moving from one button straight to another keeps the capture.
    if (m_nHot == -1)
        ReleaseCapture();
    else if (nOld == -1)
        SetCapture();
}

void CZaraToolBoxPage::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    const int nHit = HitTest(ptClient);
    ReleaseCapture();
    m_nHot = -1;
    if (CZaraToolBoxButton* pOld = GetButton(m_nSelected)) {
        pOld->m_bIsChecked = FALSE;
        RedrawButton(m_nSelected);
    }
    // A right click selects without OnClickTool, so no command reaches the owner. On empty space
    // nHit is -1 and the selection is cleared.
    m_nSelected = nHit;
    if (CZaraToolBoxButton* pNew = GetButton(nHit)) {
        pNew->m_bIsChecked = TRUE;
        RedrawButton(nHit);
    }
    if (m_pToolBox != nullptr) {
        if (m_pToolBox->OnShowToolContextMenu(point, this, nHit))
            return;
    } else if (m_pToolBoxEx != nullptr) {
        // Since OnClickTool is bypassed, the other pages have to be cleared here to keep one
        // selected tool in the pane.
        m_pToolBoxEx->DeselectOtherPages(m_pToolBoxEx->GetPageIndex(this));
        if (m_pToolBoxEx->OnShowToolContextMenu(point, this, nHit))
            return;
    }
    CZaraControlBar::OnContextMenu(pWnd, point);
}

// ---- scrolling in a toolbox (whole rows)

BOOL CZaraToolBoxPage::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // Default processing passes the wheel message up to the parent, so the pane can scroll instead
    // of the page.
    if (m_pToolBoxEx != nullptr)
        return static_cast<BOOL>(Default());
    const int h = GetRowHeight();
    // The wheel delta is read as pixels: 120 with rows of 20 makes 6 rows, and rows higher than
    // 120 make none.
    const int nRows = h > 0 ? std::abs(static_cast<int>(zDelta)) / h : 0;
    if (nRows == 0)
        return FALSE;
    // The toolbox's scroll handler may close the toolbox, and the page with it.
    CZaraAliveCheck alive(this);
    for (int i = 0; i < nRows; i++) {
        // A positive delta scrolls up and needs rows above; a negative one needs hidden rows
        // below. Testing before each row stops the loop at either end.
        if (zDelta > 0 ? m_nScrollRows <= 0 : m_nHiddenRows <= 0)
            break;
        if (m_pToolBox != nullptr)
            m_pToolBox->OnScroll(zDelta < 0);
        // Once the page is gone no member may be read, so the loop must end at once.
        if (alive.IsGone())
            return TRUE;
    }
    (void)nFlags;
    (void)pt;
    return TRUE;
}

BOOL CZaraToolBoxPage::OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan)
{
    if (m_pToolBoxEx != nullptr || m_pToolBox == nullptr)
        return FALSE;
    const int dy = ptTo.y - ptFrom.y;
    const int h = GetRowHeight();
    if (h == 0 || std::abs(dy) < h)
        return FALSE;
    // Only whole rows count: a drag of -50 with rows of 20 scrolls down two rows, and the last 10
    // pixels have no effect.
    const int nRows = std::abs(dy) / h;
    // As the wheel: the scroll handler may close the toolbox and the page.
    CZaraAliveCheck alive(this);
    for (int i = 0; i < nRows; i++) {
        if ((dy < 0 && m_nHiddenRows == 0) || (dy > 0 && m_nScrollRows == 0)) {
            // At either end the full drag distance is handed back as overpan.
            sizeOverPan.cy = dy;
            return TRUE;
        }
        m_pToolBox->OnScroll(dy < 0);
        if (alive.IsGone())
            return TRUE;
    }
    return TRUE;
}

// ---- painting and images

BOOL CZaraToolBoxPage::OnEraseBkgnd(CDC* /*pDC*/)
{
    // DoPaint fills the whole background in its memory DC, so erasing here would only add flicker.
    return TRUE;
}

void CZaraToolBoxPage::UpdateStateImages()
{
    // State images are made again only for strips below 32 bits, and only when the button face
    // colour differs from the one they were made for.
    if (m_Images.GetBitsPerPixel() >= 32 || m_clrImagesFace == g_globalData.m_clrBtnFace)
        return;
    m_clrImagesFace = g_globalData.m_clrBtnFace;
    m_Images.CreateStateImage(0);
    m_Images.CreateStateImage(1);
}

void CZaraToolBoxPage::DoPaint(CDC* pPaintDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraMemDC memDC(*pPaintDC, this);
    CDC* pDC = &memDC.GetDC();
    CZaraVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rectClient, rectClient, FALSE);
    UpdateStateImages();
    CZaraDrawState ds;
    ds.m_bMonochrome = CZaraVisualManager::GetInstance()->IsMonochromeImages();
    const BOOL bImages = m_Images.GetCount() > 0 && m_Images.PrepareDraw(ds);
    // The buttons' OnDraw relies on the background mode, text colour and font selected here.
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(g_globalData.m_clrWindowText);
    CFont* pOldFont = pDC->SelectObject(&g_globalData.m_fontRegular);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); i++)
        m_arButtons[i]->OnDraw(pDC);
    // EndDraw pairs with a successful PrepareDraw and must wait until the last button is drawn.
    if (bImages)
        m_Images.EndDraw(ds);
    pDC->SelectObject(pOldFont);
}

BOOL CZaraToolBoxPage::LoadImages(UINT uiBmpResID)
{
    m_uiBmpResID = uiBmpResID;
    // An earlier load may have scaled the strip, so the original cell size is restored before the
    // bitmap is read.
    const SIZE sizeOriginal = m_Images.GetOriginalImageSize();
    if (sizeOriginal.cx != 0 || sizeOriginal.cy != 0)
        m_Images.SetImageSize(sizeOriginal);
    if (!m_Images.Load(uiBmpResID))
        return FALSE;
    // No RGB colour has this value, so UpdateStateImages cannot take the old state images for
    // current ones.
    m_clrImagesFace = static_cast<COLORREF>(-1);
    const double dblScale = DpiScaleDouble(1.0);
    if (dblScale != 1.0) {
        // The state images are made before the strip is scaled; m_sizeImage then takes the scaled
        // size, on which row height and cell width depend.
        UpdateStateImages();
        m_Images.ScaleImages(dblScale);
        m_sizeImage = m_Images.GetImageSize();
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

void CZaraToolBoxPage::OnSysColorChange()
{
    CZaraControlBar::OnSysColorChange();
    // An id of 0 means no strip was loaded through LoadImages, so there is nothing to reload.
    if (m_uiBmpResID != 0)
        LoadImages(m_uiBmpResID);
}

// ---- tooltips

LRESULT CZaraToolBoxPage::OnUpdateToolTips(WPARAM wParam, LPARAM /*lParam*/)
{
    // wParam is a bit mask of tooltip types; a change that concerns other types leaves this
    // tooltip alone.
    if ((static_cast<UINT>(wParam) & kToolBoxTipType) == 0)
        return 0;
    TooltipFactory::Destroy(m_pToolTip);
    if (!TooltipFactory::Create(m_pToolTip, this, kToolBoxTipType) || m_pToolTip->GetSafeHwnd() == nullptr)
        return 0;
    // Tools start with empty rectangles and no fixed text: ReposButtons below supplies the
    // rectangles, and OnNeedTipText the label when a tip is due.
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); i++)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), m_arButtons[i]->m_uiToolId);
    ReposButtons();
    return 0;
}

BOOL CZaraToolBoxPage::OnNeedTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* /*pResult*/)
{
    // The tooltip reads the text after the handler has returned, so the string must outlive the
    // call.
    static CString s_strTipText;
    // The map entry covers a whole range of ids, so the sender is checked here. No tip text is
    // given while a popup menu is active.
    if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd() || CZaraPopupMenu::GetActive() != nullptr)
        return FALSE;
    const CZaraToolBoxButton* pButton = FindButtonByID(static_cast<UINT>(pNMH->idFrom));
    if (pButton == nullptr)
        return FALSE;
    s_strTipText = pButton->m_strLabel;
    reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPWSTR>(s_strTipText.GetString());
    return TRUE;
}

BOOL CZaraToolBoxPage::PreTranslateMessage(MSG* pMsg)
{
    zara_frames::RelayToToolTip(m_pToolTip, pMsg, TRUE);
    return CZaraControlBar::PreTranslateMessage(pMsg);
}

void CZaraToolBoxPage::OnDestroy()
{
    // The tooltip is destroyed while the page's window still exists.
    TooltipFactory::Destroy(m_pToolTip);
    CZaraControlBar::OnDestroy();
}

void CZaraToolBoxPage::OnNcDestroy()
{
    CZaraControlBar::OnNcDestroy();
    // Pages must therefore be created with new, and nothing may touch the object after this point.
    delete this;
}

// ---- accessibility

CZaraToolBoxButton* CZaraToolBoxPage::AccButton(const VARIANT& varChild) const
{
    // Accessible child ids start at 1: id 3 is button 2, while 0, the page itself, becomes -1 and
    // gives null.
    return varChild.vt == VT_I4 ? GetButton(static_cast<int>(varChild.lVal) - 1) : nullptr;
}

HRESULT CZaraToolBoxPage::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    CWnd* pParent = nullptr;
    if (m_pToolBoxEx != nullptr && m_pToolBoxEx->GetSafeHwnd() != nullptr)
        pParent = m_pToolBoxEx;
    else if (m_pToolBox != nullptr && m_pToolBox->GetSafeHwnd() != nullptr)
        pParent = m_pToolBox;
    if (pParent == nullptr)
        return S_FALSE;
    // The caller receives a reference that it must release.
    return ::AccessibleObjectFromWindow(pParent->GetSafeHwnd(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                        reinterpret_cast<void**>(ppdispParent));
}

HRESULT CZaraToolBoxPage::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = GetButtonCount();
    return S_OK;
}

HRESULT CZaraToolBoxPage::get_accChild(VARIANT /*varChild*/, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    // Buttons are simple elements with no accessible object of their own, so clients ask the page
    // about them by child id.
    return S_FALSE;
}

HRESULT CZaraToolBoxPage::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (zara_acc::IsSelf(varChild)) {
        CString strName = L"Toolbox Page";
        if (GetSafeHwnd() != nullptr)
            GetWindowText(strName);
        *pszName = zara_acc::AllocText(strName);
        return S_OK;
    }
    const CZaraToolBoxButton* pButton = AccButton(varChild);
    if (pButton == nullptr)
        return S_FALSE;
    *pszName = zara_acc::AllocText(pButton->m_strLabel);
    return S_OK;
}

HRESULT CZaraToolBoxPage::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == nullptr)
        return E_INVALIDARG;
    if (zara_acc::IsSelf(varChild)) {
        *pszDescription = zara_acc::AllocText(L"Toolbox Page");
        return S_OK;
    }
    if (AccButton(varChild) == nullptr)
        return S_FALSE;
    *pszDescription = zara_acc::AllocText(L"Toolbox Item");
    return S_OK;
}

HRESULT CZaraToolBoxPage::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    if (!zara_acc::IsSelf(varChild) && AccButton(varChild) == nullptr)
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = zara_acc::IsSelf(varChild) ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

HRESULT CZaraToolBoxPage::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    if (zara_acc::IsSelf(varChild)) {
        pvarState->vt = VT_I4;
        pvarState->lVal = 0;
        return S_OK;
    }
    const CZaraToolBoxButton* pButton = AccButton(varChild);
    if (pButton == nullptr)
        return S_FALSE;
    long lState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // The selected tool is reported as focused too, although the keyboard focus belongs to the
    // page window.
    if (pButton->m_bIsChecked)
        lState |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    if (!pButton->m_bVisible)
        lState |= STATE_SYSTEM_INVISIBLE;
    pvarState->vt = VT_I4;
    pvarState->lVal = lState;
    return S_OK;
}

HRESULT CZaraToolBoxPage::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == nullptr)
        return E_INVALIDARG;
    if (AccButton(varChild) == nullptr)
        return S_FALSE;
    *pszDefaultAction = zara_acc::AllocText(L"Double-click");
    return S_OK;
}

HRESULT CZaraToolBoxPage::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    // Goes through SetSelected, so the host is told just as for a mouse click; an id with no
    // button ends as S_FALSE.
    return SetSelected(static_cast<int>(varChild.lVal) - 1) ? S_OK : S_FALSE;
}

HRESULT CZaraToolBoxPage::accSelect(long flagsSelect, VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if ((flagsSelect & (SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) == 0 || AccButton(varChild) == nullptr)
        return S_FALSE;
    // Moves the selection silently, unlike accDoDefaultAction, so no command is posted.
    SelectButton(static_cast<int>(varChild.lVal) - 1);
    return S_OK;
}

HRESULT CZaraToolBoxPage::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    CRect rect;
    if (zara_acc::IsSelf(varChild)) {
        GetWindowRect(rect);
    } else if (const CZaraToolBoxButton* pButton = AccButton(varChild)) {
        // A button that is not shown has an empty rectangle and is reported with no size at the
        // client area's top-left corner.
        rect = pButton->m_Rect;
        ClientToScreen(rect);
    } else {
        return S_FALSE;
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CZaraToolBoxPage::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    CPoint point(static_cast<int>(xLeft), static_cast<int>(yTop));
    ScreenToClient(&point);
    pvarChild->vt = VT_I4;
    // A miss, -1, becomes 0, the id of the page itself, and button 0 becomes child 1.
    pvarChild->lVal = HitTest(point) + 1;
    return S_OK;
}
