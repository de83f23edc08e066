/*
 * Lays out, paints and hit-tests a group of tree map nodes, giving each child an area in
 * proportion to its value. AddChild keeps the children sorted from large to small, which the
 * balanced split relies on. SetRect must come before RecalcLayout, which reserves the caption
 * strip and divides the rest; LayoutSlice then does the same two calls on each child with a
 * positive value, so the layout runs down the tree. Painting and hit tests follow the resulting
 * rectangles.
 */
#include "CZaraTreeMapGroup.h"

#include <algorithm>

#include "CZaraGlobalData.h"
#include "CZaraGraphicsManager.h"
#include "CZaraTreeMap.h"

IMPLEMENT_DYNAMIC(CZaraTreeMapGroup, CZaraBaseTreeMapNode)

namespace {

// Only -1 in both parts means unset; 0 by 0 is a real margin and stops the search in SetRect.
BOOL IsGroupMarginSet(const CZaraSize& size) { return size.cx != -1.0 || size.cy != -1.0; }

}  // namespace

CZaraTreeMapGroup::CZaraTreeMapGroup() : m_bKeepChildColors(FALSE) {}

CZaraTreeMapGroup::CZaraTreeMapGroup(const CZaraBrush& brFill, LPCTSTR lpszLabel, const CZaraColor& clrText,
                                     const CZaraTextFormat* pTextFormat, DWORD_PTR dwUserData)
    : m_bKeepChildColors(FALSE)
{
    m_brFill = brFill;
    m_strLabel = lpszLabel == NULL ? _T("") : lpszLabel;
    m_dwUserData = dwUserData;
    m_brCaptionText = CZaraBrush(clrText, 1.0);
    // The caption strip takes a darker shade of the fill, so it stands out from the group.
    m_brCaptionBack = CZaraBrush(brFill.GetColor(), 1.0);
    m_brCaptionBack.MakeDarker(0.1);
    if (pTextFormat != NULL) {
        m_formatCaption = *pTextFormat;
    } else {
        LOGFONT lf = {};
        if (g_globalData.m_fontRegular.GetSafeHandle() != NULL)
            g_globalData.m_fontRegular.GetLogFont(&lf);
        m_formatCaption.CreateFromLogFont(lf);
        m_formatCaption.SetTextAlignment(2);
        m_formatCaption.SetTextVerticalAlignment(2);
        m_formatCaption.SetClipText(FALSE);
    }
}

CZaraTreeMapGroup::~CZaraTreeMapGroup() { RemoveAll(); }

// Takes ownership: RemoveAll deletes the children. The child's value is read here for both order
// and sum, so a subgroup should be filled before it is added.
void CZaraTreeMapGroup::AddChild(CZaraBaseTreeMapNode* pNode)
{
    if (pNode == NULL)
        return;
    int nPos = 0;
    // Stops at the first value that is not larger, so a new node goes before its equals: adding 3
    // to 5, 3, 1 puts it at index 1.
    while (nPos < GetCount() && m_arChildren[nPos]->m_dblValue > pNode->m_dblValue)
        ++nPos;
    m_arChildren.InsertAt(nPos, pNode);
    pNode->m_pParent = this;
    // Negative values add nothing, in line with SumValues and the layout, which gives them no
    // area.
    m_dblValue += std::max(pNode->m_dblValue, 0.0);

    if (m_bKeepChildColors)
        return;
    const int n = GetCount();
    for (int i = 0; i < n; ++i) {
        CZaraBrush brush(m_brFill);
        // Shades run from the group's own fill for the largest child to lighter ones: four
        // children get 0, 0.2, 0.4 and 0.6. All are redone because n and the positions have
        // changed.
        brush.MakeLighter(i * 0.8 / n);
        m_arChildren[i]->m_brFill = brush;
    }
}

void CZaraTreeMapGroup::RemoveAll()
{
    for (int i = 0; i < GetCount(); ++i)
        delete m_arChildren[i];
    m_arChildren.RemoveAll();
    m_dblValue = 0.0;
}

double CZaraTreeMapGroup::SumValues(int nFirst, int nLast) const
{
    double dblSum = 0.0;
    for (int i = std::max(nFirst, 0); i <= nLast && i < GetCount(); ++i)
        dblSum += std::max(m_arChildren[i]->m_dblValue, 0.0);
    return dblSum;
}

void CZaraTreeMapGroup::SetRect(const CZaraRect& rect)
{
    CZaraRect rc(rect);
    // The nearest margin wins, starting with the group's own and then going up the parents;
    // margins do not add up.
    for (const CZaraBaseTreeMapNode* pNode = this; pNode != NULL; pNode = pNode->m_pParent) {
        if (IsGroupMarginSet(pNode->m_sizeMargin)) {
            rc.DeflateRect(pNode->m_sizeMargin);
            break;
        }
    }
    m_rect = rc;
}

void CZaraTreeMapGroup::RecalcLayout(CZaraGraphicsManager* pGM)
{
    const int n = GetCount();
    if (n == 0 || m_rect.Width() == 0.0 || m_rect.Height() == 0.0)
        return;

    CZaraRect rc(m_rect);
    if (!m_strLabel.IsEmpty()) {
        m_rectCaption = m_rect;
        // The strip is as high as the measured label plus 10, and the children get what is left
        // below it.
        m_rectCaption.bottom = m_rect.top + pGM->GetTextSize(m_strLabel, m_formatCaption, 0.0).cy + 10.0;
        rc.top = m_rectCaption.bottom;
    } else {
        m_rectCaption.SetRectEmpty();
    }

    int nLayoutType = m_pOwner != NULL ? m_pOwner->GetLayoutType() : 1;
    int nDepth = 0;
    // Counts the levels above this group and takes the layout type from the topmost node with an
    // owner; a group outside any map falls back to 1, the split.
    for (const CZaraBaseTreeMapNode* pNode = m_pParent; pNode != NULL; pNode = pNode->m_pParent) {
        if (pNode->m_pOwner != NULL)
            nLayoutType = pNode->m_pOwner->GetLayoutType();
        ++nDepth;
    }

    // Slices change direction with each level: the root at depth 0 cuts across its width, its
    // child groups down their height.
    if (nLayoutType != 0)
        LayoutSplit(pGM, 0, n - 1, rc);
    else
        LayoutSlice(pGM, 0, n - 1, rc, nDepth % 2 == 0);
}

void CZaraTreeMapGroup::LayoutSlice(CZaraGraphicsManager* pGM, int nFirst, int nLast, const CZaraRect& rect,
                                    BOOL bHorizontal)
{
    const double dblTotal = SumValues(nFirst, nLast);
    double dblPos = bHorizontal ? rect.left : rect.top;
    for (int i = std::max(nFirst, 0); i <= nLast && i < GetCount(); ++i) {
        CZaraBaseTreeMapNode* pChild = m_arChildren[i];
        if (pChild->m_dblValue <= 0.0) {
            // An empty rectangle is enough to hide a whole subgroup, since its OnDraw and HitTest
            // return before reaching its children.
            pChild->m_rect.SetRectEmpty();
            continue;
        }
        // A positive child makes the total positive, so the division is defined. Values 3 and 1 in
        // a width of 200 get 150 and 50.
        const double s = pChild->m_dblValue * (bHorizontal ? rect.Width() : rect.Height()) / dblTotal;
        const CZaraRect rc = bHorizontal ? CZaraRect(dblPos, rect.top, dblPos + s, rect.bottom)
                                         : CZaraRect(rect.left, dblPos, rect.right, dblPos + s);
        dblPos += s;
        pChild->SetRect(rc);
        pChild->RecalcLayout(pGM);
    }
}

void CZaraTreeMapGroup::LayoutSplit(CZaraGraphicsManager* pGM, int nFirst, int nLast, const CZaraRect& rect)
{
    // One or two nodes end the recursion, cut along the longer side. An empty range also ends
    // here, as the loop in LayoutSlice does nothing.
    if (nLast - nFirst < 2) {
        LayoutSlice(pGM, nFirst, nLast, rect, rect.Height() < rect.Width());
        return;
    }
    const double dblTotal = SumValues(nFirst, nLast);
    double a = 0.0;
    int k = nFirst;
    // Finds the first child at which the running sum reaches half the total. In descending order
    // that happens before the last of three or more, so both parts are smaller than the range and
    // the recursion ends.
    for (; k <= nLast; ++k) {
        a += std::max(m_arChildren[k]->m_dblValue, 0.0);
        if (0.5 * dblTotal <= a)
            break;
    }
    k = std::min(k, nLast);
    if (dblTotal <= 0.0) {
        // Nothing has area: every child gets an empty rectangle.
        LayoutSlice(pGM, nFirst, nLast, rect, TRUE);
        return;
    }
    if (rect.Height() < rect.Width()) {
        // For 5, 3 and 2 in a width of 100, k stays at the first child and a is 5: it gets 0 to
        // 50, the other two share 51 to 100. The skipped unit shows the border brush.
        const double x = rect.left + a * rect.Width() / dblTotal;
        LayoutSplit(pGM, nFirst, k, CZaraRect(rect.left, rect.top, x, rect.bottom));
        LayoutSplit(pGM, k + 1, nLast, CZaraRect(x + 1.0, rect.top, rect.right, rect.bottom));
    } else {
        const double y = rect.top + a * rect.Height() / dblTotal;
        LayoutSplit(pGM, nFirst, k, CZaraRect(rect.left, rect.top, rect.right, y));
        LayoutSplit(pGM, k + 1, nLast, CZaraRect(rect.left, y + 1.0, rect.right, rect.bottom));
    }
}

void CZaraTreeMapGroup::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, const CZaraBrush& brBorder)
{
    CZaraRect rectInter;
    if (m_rect.IsRectEmpty() || !rectInter.IntersectRect(m_rect, rectClip))
        return;
    // The caption is painted before the children, which are placed below it.
    if (!m_rectCaption.IsRectEmpty()) {
        pGM->FillRectangle(m_rectCaption, m_brCaptionBack);
        DrawCaptionText(pGM, m_strLabel, m_rectCaption, m_brCaptionText, m_formatCaption);
    }
    for (int i = 0; i < GetCount(); ++i)
        m_arChildren[i]->OnDraw(pGM, rectClip, brBorder);
}

void CZaraTreeMapGroup::OnScaleRatioChanged(double dblRatio)
{
    for (int i = 0; i < GetCount(); ++i)
        m_arChildren[i]->OnScaleRatioChanged(dblRatio);
    // Each group scales its own caption font after passing the ratio down; the strip's height
    // follows at the next RecalcLayout.
    m_formatCaption.Scale(dblRatio);
}

CZaraBaseTreeMapNode* CZaraTreeMapGroup::HitTest(const CZaraPoint& pt)
{
    if (m_rect.IsRectEmpty() || !m_rect.PtInRect(pt))
        return NULL;
    // Children are asked first, so the deepest node under the point wins; the caption and the gaps
    // between children answer with the group itself.
    for (int i = 0; i < GetCount(); ++i) {
        CZaraBaseTreeMapNode* pHit = m_arChildren[i]->HitTest(pt);
        if (pHit != NULL)
            return pHit;
    }
    return this;
}
