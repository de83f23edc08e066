/*
 * Moves and resizes a host window's controls as the host changes size. Create has to name the host
 * first; then each anchor is checked by the base class and measured by CZaraStaticLayout, which
 * stores the part of its position and size that does not depend on the host. AdjustLayout adds the
 * share of the current host size to that part and moves the controls in one batch. Measuring and
 * placing both go through GetHostWndRect, so a change there affects both. In move and size types 1
 * is horizontal, 2 vertical and 3 both, and ratios are percentages of the host's size.
 */
#include "CZaraControlsLayout.h"

#include "CZaraGlobalData.h"
#include "CZaraPropertyPage.h"
#include "CZaraPropertySheet.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CZaraControlsLayout, CObject)
IMPLEMENT_DYNCREATE(CZaraStaticLayout, CZaraControlsLayout)

namespace {

CZaraControlsLayout::PFNHOSTSCROLLPOS s_pfnHostScrollPos = nullptr;

}  // namespace

// The query is shared by all layouts in the program. The previous one is returned so that the
// caller can put it back.
CZaraControlsLayout::PFNHOSTSCROLLPOS CZaraControlsLayout::SetHostScrollQuery(PFNHOSTSCROLLPOS pfn)
{
    const PFNHOSTSCROLLPOS pfnOld = s_pfnHostScrollPos;
    s_pfnHostScrollPos = pfn;
    return pfnOld;
}

CZaraControlsLayout::CZaraControlsLayout() : m_pHostWnd(nullptr), m_MinSize(0, 0) {}

CZaraControlsLayout::~CZaraControlsLayout() {}

// A null rectangle means that there is nothing to lay out: either no host window, or a client area
// of zero size with no minimum set. CollectItem and CalculateItem both test for it.
CRect CZaraControlsLayout::GetHostWndRect() const
{
    CRect rect(0, 0, 0, 0);
    if (m_pHostWnd == nullptr || m_pHostWnd->GetSafeHwnd() == nullptr)
        return rect;
    m_pHostWnd->GetClientRect(rect);
    // A page leaves its sheet's header and navigation out; a scrolled host
    // lays out its whole scrolled area from its origin.
    CPoint ptScroll(0, 0);
    if (DYNAMIC_DOWNCAST(CZaraPropertyPage, m_pHostWnd) != nullptr) {
        if (CZaraPropertySheet* pSheet = DYNAMIC_DOWNCAST(CZaraPropertySheet, m_pHostWnd->GetParent())) {
            // With a 400 by 300 page, a header of 40 and navigation of 100, a look other than tabs
            // leaves 100,40 to 400,260. Moved to the origin below, that is an area of 300 by 220.
            const int nHeader = pSheet->GetHeaderHeight();
            if (nHeader > 0 && !pSheet->IsHeaderInCaption()) {
                rect.top += nHeader;
                if (pSheet->GetLook() != CZaraPropertySheet::PropSheetLook_Tabs)
                    rect.bottom -= nHeader;
            }
            rect.left += pSheet->GetNavigationWidth();
        }
        rect.OffsetRect(-rect.left, -rect.top);
    } else if (s_pfnHostScrollPos != nullptr && s_pfnHostScrollPos(m_pHostWnd, ptScroll)) {
        // A client area of 200 by 100 scrolled down by 30 becomes 200 by 130 with its top at -30,
        // so items placed from that top move up with the content.
        rect.right += ptScroll.x;
        rect.bottom += ptScroll.y;
        rect.OffsetRect(-ptScroll.x, -ptScroll.y);
    }
    // The minimum size only enlarges the area to the right and downwards. Below it the controls
    // stop following the host and are clipped instead of overlapping.
    rect.right = rect.left + std::max((int)rect.Width(), (int)m_MinSize.cx);
    rect.bottom = rect.top + std::max((int)rect.Height(), (int)m_MinSize.cy);
    return rect;
}

BOOL CZaraControlsLayout::AddAnchor(UINT nID, int nMoveType, int nSizeType, CPoint ptMoveRatio, CPoint ptSizeRatio)
{
    if (m_pHostWnd == nullptr || m_pHostWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // An unknown ID gives a null handle, which AddAnchorWnd refuses.
    return AddAnchorWnd(::GetDlgItem(m_pHostWnd->GetSafeHwnd(), (int)nID), nMoveType, nSizeType, ptMoveRatio,
                        ptSizeRatio);
}

BOOL CZaraControlsLayout::AddAnchorWnd(HWND hWnd, int nMoveType, int nSizeType, CPoint ptMoveRatio,
                                       CPoint ptSizeRatio)
{
    // IsChild also accepts a control nested deeper inside the host, not just a direct child.
    if (hWnd == nullptr || !::IsWindow(hWnd) || m_pHostWnd == nullptr ||
        !::IsChild(m_pHostWnd->GetSafeHwnd(), hWnd))
        return FALSE;
    return AddItem(hWnd, nMoveType, nSizeType, ptMoveRatio, ptSizeRatio);
}

CZaraStaticLayout::CZaraStaticLayout() : m_lstWnd(10) {}

CZaraStaticLayout::~CZaraStaticLayout() {}

// Only the pointer is kept, so the host object has to outlive its use by the layout.
BOOL CZaraStaticLayout::Create(CWnd* pHostWnd)
{
    if (pHostWnd == nullptr || pHostWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    m_pHostWnd = pHostWnd;
    return TRUE;
}

POSITION CZaraStaticLayout::FindItem(HWND hWnd) const
{
    for (POSITION pos = m_lstWnd.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on to the following entry, so the current position is saved for the
        // answer.
        POSITION posItem = pos;
        if (m_lstWnd.GetNext(pos).hWnd == hWnd)
            return posItem;
    }
    return nullptr;
}

// When the window has no anchor, item is left untouched.
BOOL CZaraStaticLayout::GetItem(HWND hWnd, XWndItem& item) const
{
    POSITION pos = FindItem(hWnd);
    if (pos == nullptr)
        return FALSE;
    item = m_lstWnd.GetAt(pos);
    return TRUE;
}

namespace {

// Drops the horizontal part of a type when its x ratio is zero, then the
// vertical part when its y ratio is.
int ReduceType(int nType, int nRatioX, int nRatioY)
{
    if (nRatioX == 0)
        nType = (nType == 3 || nType == 2) ? 2 : 0;
    if (nRatioY == 0)
        nType = (nType == 3 || nType == 1) ? 1 : 0;
    return nType;
}

// Toward zero, as pixels are counted; a value a hair off a whole number is
// that number: a ratio of a width is rarely exact in binary (2.3 * 100 gives
// 229.99999999999997), and cutting such a value would leave a control a
// pixel short of the edge it follows.
int TruncatePixels(double d)
{
    const double dWhole = std::round(d);
    return std::fabs(d - dWhole) < 1e-6 ? (int)dWhole : (int)d;
}

BOOL HasHorz(int nType) { return nType == 1 || nType == 3; }
BOOL HasVert(int nType) { return nType == 2 || nType == 3; }

}  // namespace

BOOL CZaraStaticLayout::AddItem(HWND hWnd, int nMoveType, int nSizeType, CPoint ptMoveRatio, CPoint ptSizeRatio)
{
    // A window can be anchored once only; a second call leaves the first anchor as it is.
    if (FindItem(hWnd) != nullptr)
        return FALSE;
    XWndItem item;
    item.hWnd = hWnd;
    item.nMoveType = nMoveType;
    item.nSizeType = nSizeType;
    item.nMoveRatioX = ptMoveRatio.x;
    item.nMoveRatioY = ptMoveRatio.y;
    item.nSizeRatioX = ptSizeRatio.x;
    item.nSizeRatioY = ptSizeRatio.y;
    CorrectItem(item);
    // The ratio of an axis that the type does not use is cleared first, so that ReduceType sees a
    // zero for it.
    if (item.nMoveType == 1)
        item.nMoveRatioY = 0;
    else if (item.nMoveType == 2)
        item.nMoveRatioX = 0;
    if (item.nSizeType == 1)
        item.nSizeRatioY = 0;
    else if (item.nSizeType == 2)
        item.nSizeRatioX = 0;
    item.nMoveType = ReduceType(item.nMoveType, item.nMoveRatioX, item.nMoveRatioY);
    item.nSizeType = ReduceType(item.nSizeType, item.nSizeRatioX, item.nSizeRatioY);
    if (CollectItem(item))
        m_lstWnd.AddTail(item);
    return TRUE;
}

void CZaraStaticLayout::CorrectItem(XWndItem& item) const
{
    wchar_t szClass[1025] = {};
    ::GetClassNameW(item.hWnd, szClass, 1024);
    const DWORD dwStyle = (DWORD)::GetWindowLongPtrW(item.hWnd, GWL_STYLE);
    if ((_wcsicmp(szClass, L"COMBOBOX") == 0 || _wcsicmp(szClass, L"ComboBoxEx32") == 0) && (dwStyle & 1) == 0) {
        // A drop-down combo keeps its height: only its list grows.
        if (item.nSizeType == 2)
            item.nSizeType = 0;
        else if (item.nSizeType == 3)
            item.nSizeType = 1;
    }
}

CRect CZaraStaticLayout::GetItemRect(const XWndItem& item) const
{
    CRect rect;
    ::GetWindowRect(item.hWnd, rect);
    m_pHostWnd->ScreenToClient(rect);
    return rect;
}

// Takes the host's share off the control's present place, so the anchor should be added while the
// control stands where it belongs. In a host 400 wide, a button at 300 with a move ratio of 100
// stores 300 - 400 = -100.
BOOL CZaraStaticLayout::CollectItem(XWndItem& item) const
{
    const CRect rectHost = GetHostWndRect();
    if (rectHost.IsRectNull())
        return FALSE;
    const CRect rect = GetItemRect(item);
    const double dx = rectHost.Width() / 100.0, dy = rectHost.Height() / 100.0;
    item.dblX = rect.left - (HasHorz(item.nMoveType) ? item.nMoveRatioX * dx : 0.0);
    item.dblY = rect.top - (HasVert(item.nMoveType) ? item.nMoveRatioY * dy : 0.0);
    item.dblCX = rect.Width() - (HasHorz(item.nSizeType) ? item.nSizeRatioX * dx : 0.0);
    item.dblCY = rect.Height() - (HasVert(item.nSizeType) ? item.nSizeRatioY * dy : 0.0);
    return TRUE;
}

UINT CZaraStaticLayout::CalculateItem(const XWndItem& item, CRect& rect) const
{
    rect.SetRectEmpty();
    const CRect rectHost = GetHostWndRect();
    if (rectHost.IsRectNull())
        return SWP_NOSIZE | SWP_NOMOVE;
    // The reverse of CollectItem: when that host has grown to 500, the button lands at -100 + 500
    // = 400. A width of 80 with a size ratio of 50 was stored as 80 - 200 = -120 and becomes 250 -
    // 120 = 130.
    const double dx = rectHost.Width() / 100.0, dy = rectHost.Height() / 100.0;
    const double x = item.dblX + (HasHorz(item.nMoveType) ? item.nMoveRatioX * dx : 0.0);
    const double y = item.dblY + (HasVert(item.nMoveType) ? item.nMoveRatioY * dy : 0.0);
    const double cx = item.dblCX + (HasHorz(item.nSizeType) ? item.nSizeRatioX * dx : 0.0);
    const double cy = item.dblCY + (HasVert(item.nSizeType) ? item.nSizeRatioY * dy : 0.0);
    rect.left = TruncatePixels(x) + rectHost.left;
    rect.top = TruncatePixels(y) + rectHost.top;
    // The width is cut on its own and not as part of the right edge, so it does not vary with the
    // fraction of the position: 10.6 and 20.6 give 10 to 30, not 10 to 31.
    rect.right = rect.left + TruncatePixels(cx);
    rect.bottom = rect.top + TruncatePixels(cy);
    UINT uiFlags = 0;
    // The comparison is with the stored base, not with the control's present place. It holds for a
    // control that does not follow the host on either axis, since its base is its whole position.
    if (rectHost.left + item.dblX == rect.left && rectHost.top + item.dblY == rect.top)
        uiFlags |= SWP_NOMOVE;
    if (rect.Width() == item.dblCX && rect.Height() == item.dblCY)
        uiFlags |= SWP_NOSIZE;
    return uiFlags;
}

void CZaraStaticLayout::AdjustLayout()
{
    if (m_lstWnd.IsEmpty())
        return;
    // The count is only a first size for the batch; destroyed or unchanged windows are passed over
    // below.
    HDWP hdwp = ::BeginDeferWindowPos((int)m_lstWnd.GetCount());
    for (POSITION pos = m_lstWnd.GetHeadPosition(); pos != nullptr;) {
        const XWndItem& item = m_lstWnd.GetNext(pos);
        if (!::IsWindow(item.hWnd))
            continue;
        CRect rect;
        const UINT uiFlags = CalculateItem(item, rect);
        // With both flags set there is nothing to do, which covers fixed controls and a null host
        // rectangle.
        if ((uiFlags & (SWP_NOSIZE | SWP_NOMOVE)) == (SWP_NOSIZE | SWP_NOMOVE))
            continue;
        // DeferWindowPos answers null when it fails, and the batch is then lost. The remaining
        // items are not added, and EndDeferWindowPos must not be called.
        if (hdwp != nullptr)
            hdwp = ::DeferWindowPos(hdwp, item.hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                    uiFlags | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
}
