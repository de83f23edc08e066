// The column header: painting through the look, sort states and hot
// tracking.

#include "CZaraHeaderCtrl.h"

#include <algorithm>

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"
#include "CZaraWnd.h"
#include "ZaraControlMessages.h"

namespace {

// Moves the rectangle's edges so that content of the width plus the
// caption sits as the item's alignment asks.
void AlignContent(CRect& rect, int fmt, int cxContent, int cxText, int nMargin)
{
    // Example: a width of 100, a caption of 40, an image of 16 and margins of 4 leave 36 spare.
    // Centred items lose 18 on each side, right-aligned ones 36 on the left, the others 36 on the
    // right. Without spare room the rectangle stays as it is.
    const int nSpare = std::max(0, rect.Width() - cxText - cxContent - 2 * nMargin);
    if (nSpare <= 0)
        return;
    if ((fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
        rect.DeflateRect(nSpare / 2, 0);
    else if ((fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
        rect.left += nSpare;
    else
        rect.right -= nSpare;
}

}  // namespace

IMPLEMENT_DYNAMIC(CZaraHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CZaraHeaderCtrl, CHeaderCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraHeaderCtrl::OnPrintClient)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CZaraHeaderCtrl::OnMouseLeave)
    ON_WM_CANCELMODE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETFONT, &CZaraHeaderCtrl::OnSetFont)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraHeaderCtrl::OnSetControlVMMode)
    ON_MESSAGE(HDM_LAYOUT, &CZaraHeaderCtrl::OnLayout)
END_MESSAGE_MAP()

CZaraHeaderCtrl::CZaraHeaderCtrl()
    : m_bVisualManagerStyle(FALSE), m_bIsMousePressed(FALSE), m_bIsPrinting(FALSE), m_bMultipleSort(FALSE),
      m_bAscending(TRUE), m_nHighlightedItem(-1), m_bTracked(FALSE), m_bIsDlgControl(FALSE), m_hFont(nullptr),
      m_nTextLines(1), m_bWordWrap(TRUE), m_nLineHeight(-1)
{
    // MFC allows the table size to be set only while a map is empty, hence here.
    m_mapColumnsStatus.InitHashTable(10);
    m_mapColumnsColors.InitHashTable(10);
    m_mapColumnsOptions.InitHashTable(10);
}

CZaraHeaderCtrl::~CZaraHeaderCtrl() = default;

void CZaraHeaderCtrl::SetSortColumn(int nColumn, BOOL bAscending, BOOL bAdd)
{
    if (nColumn < 0)
        m_mapColumnsStatus.RemoveAll();
    else {
        if (!bAdd || !m_bMultipleSort)
            m_mapColumnsStatus.RemoveAll();
        // The sign is the direction. Zero is not stored, so GetColumnState can return 0 for a
        // column that has no entry.
        m_mapColumnsStatus.SetAt(nColumn, bAscending ? 1 : -1);
    }
    // Before the window exists the state is just kept for the first paint.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CZaraHeaderCtrl::GetColumnState(int nColumn) const
{
    int nState = 0;
    return m_mapColumnsStatus.Lookup(nColumn, nState) ? nState : 0;
}

void CZaraHeaderCtrl::SetTextLines(int nLines, BOOL bWordWrap)
{
    // Zero or a negative count becomes one line.
    m_nTextLines = std::max(1, nLines);
    m_bWordWrap = bWordWrap;
    // Measured before the redraw, because OnDrawItem sizes the arrow of a multi-line header by
    // this height.
    UpdateLineHeight();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraHeaderCtrl::UpdateLineHeight()
{
    // Reset first, so both early exits leave -1, which OnLayout and OnDrawItem take as no
    // multi-line height.
    m_nLineHeight = -1;
    if (m_nTextLines <= 1 || GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(this);
    // Measures with the font that OnDraw selects, so the layout matches the painted captions.
    CFont* pOldFont = SelectFont(&dc);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOldFont);
    m_nLineHeight = tm.tmHeight;
}

LRESULT CZaraHeaderCtrl::OnLayout(WPARAM, LPARAM lParam)
{
    // The system works out its one-line layout first; the extra lines are added to that result.
    const LRESULT lResult = Default();
    HDLAYOUT* pLayout = reinterpret_cast<HDLAYOUT*>(lParam);
    if (lResult != 0 && pLayout != nullptr && pLayout->prc != nullptr && pLayout->pwpos != nullptr &&
        m_nTextLines > 1 && m_nLineHeight > 0) {
        // Example: three lines of 16 add 32, so a system height of 20 becomes 52. With the header
        // at y 0 the remaining area then starts at 52, directly below it.
        pLayout->pwpos->cy += (m_nTextLines - 1) * m_nLineHeight;
        pLayout->prc->top = pLayout->pwpos->y + pLayout->pwpos->cy;
    }
    return lResult;
}

// Returns the font that was selected before; the caller must select it back when done.
CFont* CZaraHeaderCtrl::SelectFont(CDC* pDC)
{
    HGDIOBJ hFont = m_hFont;
    if (hFont == nullptr)
        hFont = m_bIsDlgControl ? ::GetStockObject(DEFAULT_GUI_FONT) : g_globalData.m_fontRegular.GetSafeHandle();
    return CFont::FromHandle((HFONT)::SelectObject(pDC->GetSafeHdc(), hFont));
}

void CZaraHeaderCtrl::OnFillBackground(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    CZaraVisualManager::GetInstance()->OnFillHeaderCtrlBackground(this, pDC, rect);
}

void CZaraHeaderCtrl::OnDrawSortArrow(CDC* pDC, CRect rectArrow)
{
    // The direction comes from m_bAscending, which OnDrawItem sets for its column just before this
    // call.
    CZaraVisualManager::GetInstance()->OnDrawHeaderCtrlSortArrow(this, pDC, rectArrow, m_bAscending);
}

// Serves both WM_PAINT and WM_PRINTCLIENT. The order matters: background, then the system's own
// parts, then the items on top, and last the strip to the right of them.
void CZaraHeaderCtrl::OnDraw(CDC* pDC)
{
    const DWORD dwStyle = GetStyle();
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraMemDC memDC(*pDC, this);
    CDC& dc = memDC.GetDC();

    OnFillBackground(&dc);
    if ((dwStyle & (HDS_FILTERBAR | HDS_CHECKBOXES)) != 0) {
        // The system draws its filter edits and check boxes.
        m_bIsPrinting = TRUE;
        // While the flag is set, OnPrintClient hands the message to the system. Without it the
        // message would lead back into OnDraw and recurse without end.
        SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
        m_bIsPrinting = FALSE;
    }
    CFont* pOldFont = SelectFont(&dc);
    dc.SetTextColor(g_globalData.m_clrBtnText);
    dc.SetBkMode(TRANSPARENT);

    HDHITTESTINFO hit = {};
    ::GetCursorPos(&hit.pt);
    ScreenToClient(&hit.pt);
    // The pointer is read afresh at each paint, so an item looks pressed only while the pointer is
    // over it.
    SendMessage(HDM_HITTEST, 0, (LPARAM)&hit);

    const int nCount = GetItemCount();
    CRect rectItem;
    int xMax = 0;
    for (int i = 0; i < nCount; ++i) {
        GetItemRect(i, rectItem);
        // With a filter bar the item is drawn in its upper half only: a height of 40 gives 20, and
        // the lower half keeps the system's filter edits.
        if ((dwStyle & HDS_FILTERBAR) != 0)
            rectItem.bottom = rectItem.top + rectItem.Height() / 2;
        CRgn rgnClip;
        rgnClip.CreateRectRgnIndirect(rectItem);
        // Keeps one item's drawing out of its neighbours; the region is taken off again before the
        // next item.
        dc.SelectClipRgn(&rgnClip);
        // A divider hit does not carry HHT_ONHEADER, so sizing a column does not show it pressed.
        const BOOL bPressed = m_bIsMousePressed && hit.iItem == i && (hit.flags & HHT_ONHEADER) != 0;
        OnDrawItem(&dc, i, rectItem, bPressed, m_nHighlightedItem == i);
        dc.SelectClipRgn(nullptr);
        // Items can be reordered, so the last index need not be the rightmost one.
        xMax = std::max(xMax, (int)rectItem.right);
    }
    CRect rectRest = rectClient;
    if (nCount > 0) {
        // Top and bottom come from the last item measured, so the strip has the items' height,
        // halved or not. Without items the strip is the whole client area.
        rectRest.SetRect(xMax, rectItem.top, rectClient.right, rectItem.bottom);
    }
    // One pixel more puts the right edge of the strip outside the client area.
    ++rectRest.right;
    OnDrawItem(&dc, -1, rectRest, FALSE, FALSE);
    dc.SelectObject(pOldFont);
}

// Works inward from the edges: the sort arrow takes space on the right, the check box and image on
// the left, a bitmap on either side. Each step shrinks rect, and the caption gets what is left, so
// the order of the steps decides the layout.
void CZaraHeaderCtrl::OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->OnDrawHeaderCtrlBorder(this, pDC, rect, bIsPressed, bIsHighlighted);
    // Index -1 is the strip beyond the items: it gets a border and nothing else.
    if (iItem < 0)
        return;
    const int m4 = DpiScaleValue(4);
    const int m2 = DpiScaleValue(2);
    const DWORD dwStyle = GetStyle();
    if ((dwStyle & HDS_NOSIZING) != 0)
        rect.DeflateRect(m2, 0);

    const int nState = GetColumnState(iItem);
    if (nState != 0) {
        const BOOL bMultiLine = m_nTextLines > 1 && m_nLineHeight > 0;
        CRect rectArrow = rect;
        rectArrow.DeflateRect(bMultiLine ? 2 : 5, 5);
        // One line: the arrow box is as wide as it is high. An unpressed item of 100 by 24 gives a
        // box from 81 to 95, and the caption area ends at 80. With several lines the line height
        // sets the width, or the arrow would grow with the header.
        rectArrow.left = rectArrow.right - (bMultiLine ? m_nLineHeight : rectArrow.Height());
        if (bIsPressed) {
            ++rectArrow.right;
            ++rectArrow.bottom;
        }
        rect.right = rectArrow.left - 1;
        // Trims top and bottom by a truncated share of the width: 14 gives 1.876, so 1 pixel each,
        // and a 14 by 12 arrow.
        rectArrow.DeflateRect(0, (int)(rectArrow.Width() * 0.134));
        m_bAscending = nState > 0;
        OnDrawSortArrow(pDC, rectArrow);
    }

    wchar_t szText[256] = {};
    HDITEM hdItem = {};
    hdItem.mask = HDI_TEXT | HDI_FORMAT | HDI_BITMAP | HDI_IMAGE;
    hdItem.pszText = szText;
    // One less than the buffer, which keeps its final zero; longer captions are cut.
    hdItem.cchTextMax = 255;
    if (!GetItem(iItem, &hdItem))
        return;
    int nOption = 0;
    // Only the presence of an entry counts: an option of 0 moves the content to the top as well.
    const BOOL bAtTop = m_mapColumnsOptions.Lookup(iItem, nOption);
    const BOOL bEnabled = IsWindowEnabled();

    if ((dwStyle & HDS_CHECKBOXES) != 0 && (hdItem.fmt & HDF_CHECKBOX) != 0) {
        const CSize sizeBox = pLook->GetCheckRadioDefaultSize();
        // The lower bound of 0 keeps a box taller than the item from starting above it.
        const int y = bAtTop ? rect.top + 1 : rect.top + std::max(0, (rect.Height() - (int)sizeBox.cy) / 2);
        const CRect rectBox(CPoint(rect.left + m2, y), sizeBox);
        rect.left = rectBox.right;
        const BOOL bChecked = (hdItem.fmt & HDF_CHECKED) != 0;
        // The theme is tried first; the look draws the box when the theme reports that it did not.
        if (!pLook->CZaraWinXPThemeManager::DrawCheckBox(pDC, rectBox, FALSE, bChecked, bEnabled, FALSE))
            pLook->OnDrawCheckBoxEx(pDC, rectBox, bChecked, FALSE, FALSE, bEnabled);
    }

    // Without HDF_STRING the item has no caption, whatever is in the buffer.
    const CString strText = (hdItem.fmt & HDF_STRING) != 0 ? CString(szText) : CString();
    const int cxText = strText.IsEmpty() ? 0 : (int)pDC->GetTextExtent(strText).cx;

    const HIMAGELIST hImages = (HIMAGELIST)SendMessage(HDM_GETIMAGELIST);
    if ((hdItem.fmt & HDF_IMAGE) != 0 && hdItem.iImage >= 0 && hImages != nullptr) {
        int cxImage = 0;
        int cyImage = 0;
        ::ImageList_GetIconSize(hImages, &cxImage, &cyImage);
        // Moves image and caption as one group. With a centred item from 0 to 100, an image of 16,
        // a caption of 40 and margins of 4, rect becomes 18 to 82. The image takes 16, and the
        // margins then leave 38 to 78, just the caption's width.
        AlignContent(rect, hdItem.fmt, cxImage, cxText, m4);
        const int y = bAtTop ? rect.top + 1 : (rect.top + rect.bottom - cyImage) / 2;
        ::ImageList_Draw(hImages, hdItem.iImage, pDC->GetSafeHdc(), rect.left + 1, y, ILD_NORMAL);
        rect.left += cxImage;
    }

    BITMAP bmp = {};
    if ((hdItem.fmt & (HDF_BITMAP | HDF_BITMAP_ON_RIGHT)) != 0 && hdItem.hbm != nullptr &&
        ::GetObject(hdItem.hbm, sizeof(bmp), &bmp) != 0) {
        AlignContent(rect, hdItem.fmt, bmp.bmWidth, cxText, m4);
        int x = 0;
        if ((hdItem.fmt & HDF_BITMAP_ON_RIGHT) != 0) {
            // On the right the bitmap shortens rect from its right edge, so the caption stays to
            // its left.
            x = rect.right - bmp.bmWidth - 1;
            rect.right = x;
        } else {
            x = rect.left + 1;
            rect.left = x + bmp.bmWidth;
        }
        const int y = bAtTop ? rect.top + 1 : rect.top + std::max(0, (rect.Height() - (int)bmp.bmHeight) / 2);
        pDC->DrawState(CPoint(x, y), CSize(bmp.bmWidth, bmp.bmHeight), hdItem.hbm, DST_BITMAP);
    }

    if (strText.IsEmpty())
        return;
    COLORREF clrText = (COLORREF)-1;
    // An own colour also holds while the item is pressed or hot. If the look answers -1, the DC
    // keeps the button text colour from OnDraw.
    if (!m_mapColumnsColors.Lookup(iItem, clrText))
        clrText = pLook->GetHeaderCtrlTextColor(this, bIsPressed, bIsHighlighted);
    const COLORREF clrOld = pDC->GetTextColor();
    if (clrText != (COLORREF)-1)
        pDC->SetTextColor(clrText);
    CRect rectText = rect;
    rectText.DeflateRect(m4, 0);
    UINT uiAlign = 0;
    if ((hdItem.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
        uiAlign = DT_CENTER;
    else if ((hdItem.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
        uiAlign = DT_RIGHT;
    if (m_nTextLines > 1) {
        // Several lines cannot be centred by DrawText: measured first.
        const UINT uiFormat = DT_END_ELLIPSIS | DT_NOPREFIX | uiAlign | (m_bWordWrap ? DT_WORDBREAK : 0);
        // DT_CALCRECT overwrites its rectangle, so it works on a copy.
        CRect rectCalc = rectText;
        pDC->DrawText(strText, rectCalc, uiFormat | DT_CALCRECT);
        // A caption of 32 in a height of 48 moves down 8; one that is too tall starts at the top.
        if (!bAtTop)
            rectText.top += std::max(0, (rectText.Height() - rectCalc.Height()) / 2);
        pDC->DrawText(strText, rectText, uiFormat);
    } else {
        UINT uiFormat = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | uiAlign;
        if (!bAtTop)
            uiFormat |= DT_VCENTER;
        pDC->DrawText(strText, rectText, uiFormat);
    }
    pDC->SetTextColor(clrOld);
}

void CZaraHeaderCtrl::CommonInit()
{
    m_bIsDlgControl = FALSE;
    // Looks through all ancestors, since a list's header has the list as its parent, not the
    // dialog. Only a window held by a CDialog object is recognised.
    for (CWnd* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
        if (pParent->IsKindOf(RUNTIME_CLASS(CDialog))) {
            m_bIsDlgControl = TRUE;
            break;
        }
    }
}

void CZaraHeaderCtrl::PreSubclassWindow()
{
    g_globalUtils.GetWndFont(GetSafeHwnd(), m_hFont);
    // Must precede UpdateLineHeight: without a font of its own the header picks one by whether it
    // is in a dialog.
    CommonInit();
    UpdateLineHeight();
    CHeaderCtrl::PreSubclassWindow();
}

int CZaraHeaderCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CHeaderCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    // An existing window that gets subclassed receives no WM_CREATE, so PreSubclassWindow does
    // these steps as well.
    CommonInit();
    UpdateLineHeight();
    return 0;
}

void CZaraHeaderCtrl::OnDestroy()
{
    m_hFont = nullptr;
    CHeaderCtrl::OnDestroy();
}

// OnDraw fills the whole background itself; erasing first would only add flicker.
BOOL CZaraHeaderCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CZaraHeaderCtrl::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

LRESULT CZaraHeaderCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if (m_bIsPrinting)
        return Default();
    if ((lParam & PRF_CLIENT) != 0)
        OnDraw(CDC::FromHandle((HDC)wParam));
    return 0;
}

void CZaraHeaderCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Set before the system handles the click, so a paint during that handling already shows the
    // item pressed.
    m_bIsMousePressed = TRUE;
    CHeaderCtrl::OnLButtonDown(nFlags, point);
}

void CZaraHeaderCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bIsMousePressed = FALSE;
    CHeaderCtrl::OnLButtonUp(nFlags, point);
}

void CZaraHeaderCtrl::SetHotItem(int nItem)
{
    // Mouse moves within one item end here instead of repainting the whole header each time.
    if (nItem == m_nHighlightedItem)
        return;
    m_nHighlightedItem = nItem;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraHeaderCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // While the left button is held, as when sizing or dragging, the hot item stays as it was.
    if ((nFlags & MK_LBUTTON) == 0) {
        HDHITTESTINFO hit = {};
        hit.pt = point;
        const int nHit = (int)SendMessage(HDM_HITTEST, 0, (LPARAM)&hit);
        if (!m_bTracked) {
            m_bTracked = TRUE;
            // Windows drops a leave request once it has been delivered; OnMouseLeave clears
            // m_bTracked so that the next move asks again.
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, GetSafeHwnd(), HOVER_DEFAULT};
            ::TrackMouseEvent(&tme);
        }
        // A divider or empty space gives no hot item.
        SetHotItem((hit.flags & HHT_ONHEADER) != 0 ? nHit : -1);
    }
    CHeaderCtrl::OnMouseMove(nFlags, point);
}

LRESULT CZaraHeaderCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracked = FALSE;
    SetHotItem(-1);
    return 0;
}

void CZaraHeaderCtrl::OnCancelMode()
{
    CHeaderCtrl::OnCancelMode();
    SetHotItem(-1);
}

LRESULT CZaraHeaderCtrl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // Stored before measuring, because SelectFont reads it.
    m_hFont = (HFONT)wParam;
    UpdateLineHeight();
    if (LOWORD(lParam) != 0)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return Default();
}

LRESULT CZaraHeaderCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wParam;
    return 0;
}
