/*
 * Lays out weighted words in wrapped rows, picks a font for each by its weight, and reports a
 * chosen word through a registered window message. m_lstElements owns the words in the order they
 * were added, while m_lstDisplay holds the same pointers in display order; keyboard moves and
 * accessible child ids count along the latter. Changes to order, weights or geometry only raise
 * flags, and the next OnDraw re-sorts, reassigns fonts and places the rows. Hit testing relies on
 * the rectangles left by that layout.
 */
#include "CZaraTagCloud.h"

#include <algorithm>
#include <cfloat>

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGraphicsManager.h"

IMPLEMENT_DYNAMIC(CZaraTagCloud, CZaraBaseVisualObject)

const UINT ZARA_ON_CLICK_TAG_CLOUD = ::RegisterWindowMessageW(L"ZARA_ON_CLICK_TAG_CLOUD");

namespace {

// Start values meaning that nothing has been recorded yet. DBL_MIN is the smallest normal positive
// double, not the most negative one, so a cloud with only zero or negative weights keeps it;
// CalcFontIndexes recognizes that case and scans again.
const double kCloudInitialMin = DBL_MAX;
const double kCloudInitialMax = DBL_MIN;

BOOL IsCloudSelf(const VARIANT& varChild) { return varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF; }

}  // namespace

CZaraTagCloud::CZaraTagCloud()
    : m_nSortOrder(SORT_NONE),
      m_bSortDescending(FALSE),
      m_nMaxWeight(0),
      m_bWeightsChanged(TRUE),
      m_bSortChanged(FALSE),
      m_dblMinValue(kCloudInitialMin),
      m_dblMaxValue(kCloudInitialMax),
      m_lstElements(10),
      m_lstDisplay(10),
      m_dblFontSizeStep(0.0),
      m_pHovered(NULL),
      m_pPressed(NULL),
      m_pFocused(NULL),
      m_dblMarginH(5.0),
      m_dblMarginV(5.0),
      m_dblMarginHUnscaled(5.0),
      m_dblMarginVUnscaled(5.0),
      m_brFill(CZaraColor(static_cast<UINT>(0xFFFFFF), 1.0), 1.0),
      m_clrText(static_cast<UINT>(0x000000), 1.0),
      m_clrTextHighlighted(static_cast<UINT>(0x4682B4), 1.0),
      m_bUnderlineHovered(FALSE)
{
    LOGFONT lf = {};
    if (g_globalData.m_fontRegular.GetSafeHandle() != NULL)
        g_globalData.m_fontRegular.GetLogFont(&lf);
    // Doubling keeps the sign, so a negative height, which in a LOGFONT means character height,
    // stays one.
    lf.lfHeight *= 2;
    m_formatBase.CreateFromLogFont(lf);
    m_formatBase.SetTextAlignment(2);
    m_formatBase.SetTextVerticalAlignment(2);
    // Has to follow the set-up of m_formatBase, because it builds the font array by copying
    // family, size and alignment from there.
    SetMaxWeight(5);
    m_bIsInteractive = TRUE;
}

CZaraTagCloud::~CZaraTagCloud() { RemoveAll(); }

// ---- settings

void CZaraTagCloud::SetSortOrder(int nOrder)
{
    if (nOrder == m_nSortOrder)
        return;
    // Only recorded here. m_lstDisplay, and with it the positions used by keys and accessibility,
    // keeps the old order until the next layout.
    m_nSortOrder = nOrder;
    m_bSortChanged = TRUE;
    SetDirty(TRUE, FALSE);
}

void CZaraTagCloud::SetSortDescending(BOOL bDescending)
{
    if (bDescending == m_bSortDescending)
        return;
    m_bSortDescending = bDescending;
    m_bSortChanged = TRUE;
    SetDirty(TRUE, FALSE);
}

void CZaraTagCloud::SetMaxWeight(int nMaxWeight)
{
    // Fewer than one step would leave the words without a font; each step
    // makes a font.
    m_nMaxWeight = std::min(std::max(nMaxWeight, 1), static_cast<int>(MaxWeightLimit));
    // The array gets one font per step, so the clamped count must be stored first. Font indexes
    // run up to m_nMaxWeight - 1 and have to be dealt out again when the count changes.
    RebuildFonts();
    m_bWeightsChanged = TRUE;
}

void CZaraTagCloud::SetFontSizeStep(double dblStep)
{
    m_dblFontSizeStep = dblStep;
    RebuildFonts();
}

void CZaraTagCloud::SetHorzMargin(double dblMargin)
{
    // Two copies are kept: the layout reads the first, and a change of scale computes it afresh
    // from the second.
    m_dblMarginH = m_dblMarginHUnscaled = dblMargin;
    SetDirty(TRUE, FALSE);
}

void CZaraTagCloud::SetVertMargin(double dblMargin)
{
    m_dblMarginV = m_dblMarginVUnscaled = dblMargin;
    SetDirty(TRUE, FALSE);
}

void CZaraTagCloud::SetTextFormat(const CZaraTextFormat& format)
{
    m_formatBase = format;
    RebuildFonts();
}

void CZaraTagCloud::SetFillBrush(const CZaraBrush& brush)
{
    m_brFill = brush;
    // Colors do not move any word, so a repaint is enough and the layout stays valid.
    Redraw();
}

void CZaraTagCloud::SetTextColor(const CZaraColor& clr)
{
    m_clrText = clr;
    Redraw();
}

const CZaraTextFormat* CZaraTagCloud::GetFont(int nIndex) const
{
    // The pointer leads into m_arFonts and is stale after RebuildFonts. Callers use m_formatBase
    // when they get NULL.
    return nIndex >= 0 && nIndex < GetFontCount() ? &m_arFonts[nIndex] : NULL;
}

void CZaraTagCloud::RebuildFonts()
{
    m_arFonts.RemoveAll();
    m_arFonts.SetSize(m_nMaxWeight);
    const double dblBase = m_formatBase.GetFontSize();
    // With no step set, the base size is divided by the number of steps, which also gives the step
    // the sign of the base. An explicit step is given as a plain amount and must be negated for a
    // negative base, or heavier words would get smaller.
    double dblStep = m_dblFontSizeStep != 0.0 ? m_dblFontSizeStep : dblBase / m_nMaxWeight;
    if (m_dblFontSizeStep != 0.0 && dblBase < 0.0)
        dblStep = -dblStep;
    for (int i = 0; i < m_nMaxWeight; ++i) {
        // Sizes spread around the base, with the middle index equal to it. For a base of 20 and
        // five steps the step is 4 and the sizes are 12, 16, 20, 24 and 28; for -20 they are the
        // same with a minus sign.
        const double dblSize = (i - m_nMaxWeight / 2) * dblStep + dblBase;
        CZaraTextFormat& font = m_arFonts[i];
        font.Create(m_formatBase.GetFontFamily(), static_cast<float>(dblSize), m_formatBase.GetFontWeight(),
                    m_formatBase.GetFontStyle(), m_formatBase.GetFontLocale(), 1.0);
        font.SetTextAlignment(m_formatBase.GetTextAlignment());
        font.SetTextVerticalAlignment(m_formatBase.GetTextVerticalAlignment());
        font.SetUnderline(m_formatBase.IsUnderline());
        font.SetStrikethrough(m_formatBase.IsStrikethrough());
    }
    SetDirty(TRUE, FALSE);
}

// ---- elements and display order

void CZaraTagCloud::Add(CZaraTagCloudElement* pElement)
{
    if (pElement == NULL)
        return;
    // The cloud takes ownership: the element must come from new and be added only once, since
    // RemoveAll deletes each entry of m_lstElements.
    pElement->m_pOwner = this;
    m_lstElements.AddTail(pElement);
    // If a new sort order is still pending, the place found here is provisional, because
    // RecalcLayout rebuilds the display list from scratch.
    InsertToDisplayList(pElement);
    m_dblMinValue = std::min(m_dblMinValue, pElement->m_dblValue);
    m_dblMaxValue = std::max(m_dblMaxValue, pElement->m_dblValue);
    SetDirty(TRUE, FALSE);
    m_bWeightsChanged = TRUE;
}

void CZaraTagCloud::RemoveAll()
{
    // GetNext moves on before the element is deleted. m_lstDisplay holds the same pointers and is
    // only emptied, never deleted from.
    for (POSITION pos = m_lstElements.GetHeadPosition(); pos != NULL;)
        delete m_lstElements.GetNext(pos);
    m_lstElements.RemoveAll();
    m_lstDisplay.RemoveAll();
    m_dblMinValue = kCloudInitialMin;
    m_dblMaxValue = kCloudInitialMax;
    // These point at elements just deleted and would otherwise be used by the next mouse or key
    // event.
    m_pHovered = m_pPressed = m_pFocused = NULL;
    SetDirty(TRUE, FALSE);
}

BOOL CZaraTagCloud::IsGreater(const CZaraTagCloudElement* pA, const CZaraTagCloudElement* pB) const
{
    switch (m_nSortOrder) {
    case SORT_BY_LABEL:
        // Case is ignored, so "Jazz" and "jazz" are equal. Equal entries are not greater in either
        // direction, which InsertToDisplayList relies on for ties.
        return _wcsicmp(pA->m_strLabel, pB->m_strLabel) > 0;
    case SORT_BY_VALUE:
        return pA->m_dblValue > pB->m_dblValue;
    default:
        return FALSE;
    }
}

void CZaraTagCloud::InsertToDisplayList(CZaraTagCloudElement* pElement)
{
    // Unsorted words stay in the order of adding, whatever the descending flag says.
    if (m_nSortOrder == SORT_NONE) {
        m_lstDisplay.AddTail(pElement);
        return;
    }
    if (!m_bSortDescending) {
        for (POSITION pos = m_lstDisplay.GetHeadPosition(); pos != NULL; m_lstDisplay.GetNext(pos)) {
            // Stops at the first larger entry, so a tie goes behind its equals: 3 put into 1, 3,
            // 3, 5 lands just before the 5.
            if (IsGreater(m_lstDisplay.GetAt(pos), pElement)) {
                m_lstDisplay.InsertBefore(pos, pElement);
                return;
            }
        }
        m_lstDisplay.AddTail(pElement);
        return;
    }
    // Walks from the tail and inserts behind the first larger entry, so a tie goes ahead of its
    // equals: 3 put into 5, 3, 3, 1 lands right after the 5. The descending list is thus the exact
    // reverse of the ascending one.
    for (POSITION pos = m_lstDisplay.GetTailPosition(); pos != NULL; m_lstDisplay.GetPrev(pos)) {
        if (IsGreater(m_lstDisplay.GetAt(pos), pElement)) {
            m_lstDisplay.InsertAfter(pos, pElement);
            return;
        }
    }
    m_lstDisplay.AddHead(pElement);
}

CZaraTagCloudElement* CZaraTagCloud::GetElementByPosition(int nPosition) const
{
    // Positions start at 1, leaving 0 for the cloud itself in accessibility calls. The check also
    // covers an empty list and keeps FindIndex from returning a NULL position.
    if (nPosition < 1 || nPosition > static_cast<int>(m_lstDisplay.GetCount()))
        return NULL;
    return m_lstDisplay.GetAt(m_lstDisplay.FindIndex(nPosition - 1));
}

int CZaraTagCloud::GetPosition(const CZaraTagCloudElement* pElement) const
{
    int n = 1;
    for (POSITION pos = m_lstDisplay.GetHeadPosition(); pos != NULL; ++n) {
        if (m_lstDisplay.GetNext(pos) == pElement)
            return n;
    }
    // Zero means not found, and also answers a NULL element; OnKeyboardDown and accHitTest both
    // depend on that.
    return 0;
}

CZaraTagCloudElement* CZaraTagCloud::HitTest(const CZaraPoint& pt) const
{
    for (POSITION pos = m_lstDisplay.GetHeadPosition(); pos != NULL;) {
        CZaraTagCloudElement* pElement = m_lstDisplay.GetNext(pos);
        // Hidden words keep an empty rectangle at the origin.
        if (!pElement->m_rect.IsRectEmpty() && pElement->m_rect.PtInRect(pt))
            return pElement;
    }
    return NULL;
}

// ---- layout and drawing

void CZaraTagCloud::CalcFontIndexes()
{
    // One of the running limits was never moved, as with the weights -3 and -1, where the maximum
    // is still the start value. The scan starts its maximum at -DBL_MAX and finds -3 and -1.
    if (m_dblMinValue == kCloudInitialMin || m_dblMaxValue == kCloudInitialMax) {
        m_dblMinValue = kCloudInitialMin;
        m_dblMaxValue = -DBL_MAX;
        for (POSITION pos = m_lstElements.GetHeadPosition(); pos != NULL;) {
            const double v = m_lstElements.GetNext(pos)->m_dblValue;
            m_dblMinValue = std::min(m_dblMinValue, v);
            m_dblMaxValue = std::max(m_dblMaxValue, v);
        }
    }
    // Halves keep the differences finite for weights spanning more than the
    // largest double; halving is exact, so ordinary weights step as before.
    const double dblMinHalf = m_dblMinValue / 2.0;
    // The span is cut into m_nMaxWeight equal steps. For weights 1 to 11 and five steps the halves
    // are 0.5 and 5.5 and d is 1, so weight 6 gives 2.5 and takes index 2.
    const double d = (m_dblMaxValue / 2.0 - dblMinHalf) / m_nMaxWeight;
    for (POSITION pos = m_lstElements.GetHeadPosition(); pos != NULL;) {
        CZaraTagCloudElement* pElement = m_lstElements.GetNext(pos);
        // Equal weights take the second step, or the only one there is.
        const double dblIndex = d != 0.0 ? (pElement->m_dblValue / 2.0 - dblMinHalf) / d : 1.0;
        // The heaviest word always computes to m_nMaxWeight, one past the end, and is held to the
        // last font. The limit is applied before the cast to int.
        pElement->m_nFontIndex = static_cast<int>(std::min(static_cast<double>(m_nMaxWeight - 1), dblIndex));
    }
}

void CZaraTagCloud::FinishRow(CList<CZaraTagCloudElement*, CZaraTagCloudElement*>& lstRow, double dblRowHeight)
{
    for (POSITION pos = lstRow.GetHeadPosition(); pos != NULL;) {
        CZaraTagCloudElement* pElement = lstRow.GetNext(pos);
        // Stretches the words to the height of their row, so the whole row height reacts to the
        // mouse. Hidden words are skipped, or they would gain a height and stop being empty.
        if (!pElement->m_rect.IsRectEmpty())
            pElement->m_rect.bottom = pElement->m_rect.top + dblRowHeight;
    }
    lstRow.RemoveAll();
}

void CZaraTagCloud::RecalcLayout(CZaraGraphicsManager* pGM)
{
    // The flags stay raised for an empty cloud and are dealt with once there are words.
    if (m_lstElements.IsEmpty())
        return;
    // Rebuilt by inserting the words one by one in the order of adding, which keeps ties
    // predictable. This must come before the rows are placed, since they follow the display list.
    if (m_bSortChanged) {
        m_lstDisplay.RemoveAll();
        for (POSITION pos = m_lstElements.GetHeadPosition(); pos != NULL;)
            InsertToDisplayList(m_lstElements.GetNext(pos));
        m_bSortChanged = FALSE;
    }
    if (m_bWeightsChanged) {
        CalcFontIndexes();
        m_bWeightsChanged = FALSE;
    }

    CZaraRect area(m_rect);
    area.DeflateRect(CZaraSize(m_dblMarginH, m_dblMarginV));
    double x = area.left;
    double y = area.top;
    double dblRowHeight = 0.0;
    CList<CZaraTagCloudElement*, CZaraTagCloudElement*> lstRow;
    for (POSITION pos = m_lstDisplay.GetHeadPosition(); pos != NULL;) {
        CZaraTagCloudElement* pElement = m_lstDisplay.GetNext(pos);
        const CZaraTextFormat* pFont = GetFont(pElement->m_nFontIndex);
        const CZaraSize size = pGM->GetTextSize(pElement->m_strLabel, pFont != NULL ? *pFont : m_formatBase, 0.0);
        pElement->m_dblTextHeight = size.cy;
        // The margins are part of the word's own rectangle on both sides, so they react to the
        // mouse as well.
        const double w = size.cx + 2.0 * m_dblMarginH;
        const double h = size.cy + 2.0 * m_dblMarginV;
        // The first word of a row is never wrapped, so one wider than the area gets a row to
        // itself instead of looping through empty ones. With an area from 5 to 95 and widths of
        // 40, 40 and 30, x reaches 85, and 85 + 30 passes 95, so the third word starts a new row
        // at 5.
        if (dblRowHeight > 0.0 && x + w > area.right) {
            y += dblRowHeight;
            x = area.left;
            FinishRow(lstRow, dblRowHeight);
            dblRowHeight = 0.0;
        }
        // A word that does not fit in the height is hidden by an empty rectangle, yet still takes
        // up its width and counts for the row height, so the words after it wrap as if it were
        // shown.
        if (y + h > m_rect.bottom)
            pElement->m_rect.SetRectEmpty();
        else
            pElement->m_rect = CZaraRect(x, y, x + w, y + h);
        dblRowHeight = std::max(dblRowHeight, h);
        x += w;
        lstRow.AddTail(pElement);
    }
    FinishRow(lstRow, dblRowHeight);
}

void CZaraTagCloud::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags)
{
    // The layout needs a graphics manager to measure text, so it waits until here. It runs before
    // the pass is tested, so that a pass that paints nothing still brings the rectangles up to
    // date.
    if (IsDirty()) {
        RecalcLayout(pGM);
        SetDirty(FALSE, FALSE);
    }
    if ((dwFlags & 2) == 0)
        return;
    pGM->FillRectangle(m_rect, m_brFill);
    for (POSITION pos = m_lstDisplay.GetHeadPosition(); pos != NULL;) {
        CZaraTagCloudElement* pElement = m_lstDisplay.GetNext(pos);
        CZaraRect rectInter;
        // Only words touching the clip area are drawn, which keeps the repaint of a single word by
        // RedrawElement cheap.
        if (!rectInter.IntersectRect(pElement->m_rect, rectClip))
            continue;
        const CZaraTextFormat* pFont = GetFont(pElement->m_nFontIndex);
        pElement->OnDraw(*this, pGM, pFont != NULL ? *pFont : m_formatBase, pElement == m_pPressed,
                         pElement == m_pHovered);
    }
}

void CZaraTagCloud::SetRect(const CZaraRect& rect, BOOL bRedraw)
{
    // Raised before the base call, so that a redraw made in there already lays the words out for
    // the new rectangle.
    SetDirty(TRUE, FALSE);
    CZaraBaseVisualObject::SetRect(rect, bRedraw);
}

void CZaraTagCloud::OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld)
{
    CZaraBaseVisualObject::OnScaleRatioChanged(sizeScaleRatioOld);
    const CZaraSize& ratio = GetScaleRatio();
    m_formatBase.Scale(ratio.cy);
    RebuildFonts();
    // Always computed from the unscaled margins, so repeated scale changes do not build up: 5 at a
    // ratio of 2 is 10, and back at 1 it is 5 again.
    m_dblMarginH = m_dblMarginHUnscaled * ratio.cx;
    m_dblMarginV = m_dblMarginVUnscaled * ratio.cy;
    SetDirty(TRUE, FALSE);
}

void CZaraTagCloud::RedrawElement(CZaraTagCloudElement* pElement)
{
    CWnd* pWnd = GetOwner();
    // NULL is allowed, so callers can pass the old and new word without checking whether there was
    // one.
    if (pElement == NULL || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    const CRect rect(pElement->m_rect.ToRect());
    // RDW_UPDATENOW paints before the call returns, so state that the drawing depends on must be
    // set beforehand.
    pWnd->RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- mouse and keyboard

BOOL CZaraTagCloud::IsPopupMenuOpen() { return g_globalUtils.GetActivePopupMenuWnd() != NULL; }

BOOL CZaraTagCloud::OnMouseDown(int nButton, const CZaraPoint& pt)
{
    // A press is only remembered; OnMouseUp decides whether it becomes a click.
    if (!IsPopupMenuOpen() && nButton == 0)
        m_pPressed = HitTest(pt);
    return FALSE;
}

void CZaraTagCloud::OnMouseUp(int nButton, const CZaraPoint&)
{
    if (nButton != 0)
        return;
    // A click needs the release on the word that was pressed. If both are NULL, the result is NULL
    // and nothing is fired.
    CZaraTagCloudElement* pElement = m_pHovered == m_pPressed ? m_pHovered : NULL;
    // Cleared before the redraw, which paints at once and compares each word with these pointers.
    // The click is fired last, and nothing in the cloud is touched after it.
    m_pHovered = m_pPressed = NULL;
    if (pElement != NULL) {
        RedrawElement(pElement);
        FireClickEvent(pElement);
    }
}

void CZaraTagCloud::OnMouseMove(const CZaraPoint& pt)
{
    if (IsPopupMenuOpen())
        return;
    CZaraTagCloudElement* pOld = m_pHovered;
    m_pHovered = HitTest(pt);
    if (pOld != m_pHovered) {
        RedrawElement(pOld);
        RedrawElement(m_pHovered);
    }
}

void CZaraTagCloud::OnMouseLeave()
{
    // The pressed word is left alone, so dragging off it and back before the release still counts
    // as a click.
    CZaraTagCloudElement* pOld = m_pHovered;
    m_pHovered = NULL;
    RedrawElement(pOld);
}

void CZaraTagCloud::OnCancelMode() { OnMouseLeave(); }

BOOL CZaraTagCloud::OnSetMouseCursor(const CZaraPoint& pt)
{
    if (!IsPopupMenuOpen() && HitTest(pt) != NULL) {
        ::SetCursor(g_globalData.GetHandCursor());
        return TRUE;
    }
    return CZaraBaseVisualObject::OnSetMouseCursor(pt);
}

BOOL CZaraTagCloud::OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString&)
{
    if (IsPopupMenuOpen())
        return FALSE;
    const CZaraTagCloudElement* pElement = HitTest(pt);
    if (pElement == NULL)
        return FALSE;
    // The weight is shown with the six decimals that %lf gives, for example "Jazz: 3.000000".
    strToolTip.Format(_T("%s: %lf"), static_cast<LPCTSTR>(pElement->m_strLabel), pElement->m_dblValue);
    return TRUE;
}

BOOL CZaraTagCloud::OnKeyboardDown(UINT nChar, UINT, UINT)
{
    if (m_lstDisplay.IsEmpty())
        return FALSE;
    CZaraTagCloudElement* pOld = m_pFocused;
    const int nCount = static_cast<int>(m_lstDisplay.GetCount());
    // Zero if no word has the focus yet. The position is looked up from the pointer each time, so
    // the focus stays with its word after a re-sort.
    const int nPos = GetPosition(pOld);
    CZaraTagCloudElement* pNew = NULL;
    switch (nChar) {
    case VK_RETURN:
    case VK_SPACE:
        if (pOld == NULL)
            return FALSE;
        FireClickEvent(pOld);
        return TRUE;
    case VK_LEFT:
    case VK_UP:
        // Movement wraps around. Among four words, Left from 1 or from no focus goes to 4, and
        // Right from 4 or from no focus goes to 1.
        pNew = GetElementByPosition(nPos <= 1 ? nCount : nPos - 1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        pNew = GetElementByPosition(nPos == 0 || nPos == nCount ? 1 : nPos + 1);
        break;
    case VK_HOME:
        pNew = m_lstDisplay.GetHead();
        break;
    case VK_END:
        pNew = m_lstDisplay.GetTail();
        break;
    default:
        break;
    }
    // Reports the key as unused if the focus does not move, for instance when a lone word wraps
    // onto itself.
    if (pNew == NULL || pNew == pOld)
        return FALSE;
    m_pFocused = pNew;
    RedrawElement(pNew);
    RedrawElement(pOld);
    return TRUE;
}

// Mouse, keyboard and accessible action all end here. LPARAM carries the element pointer itself,
// which still belongs to the cloud: the receiver must not delete it, nor use it after RemoveAll.
void CZaraTagCloud::FireClickEvent(CZaraTagCloudElement* pElement)
{
    NotifyOwnerOfOwner(ZARA_ON_CLICK_TAG_CLOUD, static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(pElement));
}

// ---- accessibility

CZaraTagCloudElement* CZaraTagCloud::ElementOf(const VARIANT& varChild) const
{
    // Child ids are display positions, so the same id can mean another word after a re-sort. Id 0,
    // the cloud itself, gives NULL.
    return varChild.vt == VT_I4 && varChild.lVal > 0 ? GetElementByPosition(varChild.lVal) : NULL;
}

HRESULT CZaraTagCloud::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = GetCount();
    return S_OK;
}

// The words are simple elements without an object of their own; clients reach them through the
// cloud with a child id.
HRESULT CZaraTagCloud::get_accChild(VARIANT, IDispatch**) { return S_FALSE; }

HRESULT CZaraTagCloud::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    if (IsCloudSelf(varChild)) {
        CString strName = GetName();
        CWnd* pWnd = GetOwner();
        // A cloud without a name borrows the text of its owner window before falling back to a
        // fixed one.
        if (strName.IsEmpty() && pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
            pWnd->GetWindowText(strName);
        if (strName.IsEmpty())
            strName = _T("Tag Cloud");
        *pszName = strName.AllocSysString();
        return S_OK;
    }
    const CZaraTagCloudElement* pElement = ElementOf(varChild);
    if (pElement == NULL)
        return S_FALSE;
    *pszName = pElement->m_strLabel.AllocSysString();
    return S_OK;
}

HRESULT CZaraTagCloud::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL)
        return E_INVALIDARG;
    // Only words carry a value. For the cloud itself ElementOf gives NULL and the answer is
    // S_FALSE.
    const CZaraTagCloudElement* pElement = ElementOf(varChild);
    if (pElement == NULL)
        return S_FALSE;
    CString str;
    str.Format(_T("%f"), pElement->m_dblValue);
    *pszValue = str.AllocSysString();
    return S_OK;
}

HRESULT CZaraTagCloud::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_INVALIDARG;
    if (!IsCloudSelf(varChild) && ElementOf(varChild) == NULL)
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = IsCloudSelf(varChild) ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

HRESULT CZaraTagCloud::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    if (!IsCloudSelf(varChild) && ElementOf(varChild) == NULL)
        return S_FALSE;
    pvarState->vt = VT_I4;
    pvarState->lVal = 0;
    if (!IsCloudSelf(varChild)) {
        pvarState->lVal = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        if (IsSelected())
            pvarState->lVal |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    }
    return S_OK;
}

HRESULT CZaraTagCloud::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == NULL)
        return E_INVALIDARG;
    if (ElementOf(varChild) == NULL)
        return S_FALSE;
    *pszDefaultAction = ::SysAllocString(L"Open");
    return S_OK;
}

HRESULT CZaraTagCloud::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL)
        return E_INVALIDARG;
    CWnd* pWnd = GetOwner();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return S_FALSE;
    CRect rect;
    if (IsCloudSelf(varChild)) {
        // The cloud answers with the rectangle of the whole owner window, already in screen
        // coordinates; a word's rectangle is relative to the client area and has to be converted.
        pWnd->GetWindowRect(rect);
    } else {
        const CZaraTagCloudElement* pElement = ElementOf(varChild);
        if (pElement == NULL)
            return S_FALSE;
        rect = CRect(pElement->m_rect.ToRect());
        pWnd->ClientToScreen(rect);
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CZaraTagCloud::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    CWnd* pWnd = GetOwner();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL) {
        pvarChild->vt = VT_EMPTY;
        return S_FALSE;
    }
    CPoint pt(xLeft, yTop);
    pWnd->ScreenToClient(&pt);
    pvarChild->vt = VT_I4;
    // A point on no word gives position 0, which is CHILDID_SELF and therefore names the cloud
    // itself.
    pvarChild->lVal = GetPosition(HitTest(CZaraPoint(pt.x, pt.y)));
    return S_OK;
}

HRESULT CZaraTagCloud::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    CZaraTagCloudElement* pElement = ElementOf(varChild);
    // The cloud as a whole has no default action, in line with get_accDefaultAction, so id 0 ends
    // here too.
    if (pElement == NULL)
        return S_FALSE;
    FireClickEvent(pElement);
    return S_OK;
}
