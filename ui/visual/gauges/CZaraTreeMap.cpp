/*
 * Hosts a tree of groups and leaves under one hidden root group and links it to the visual
 * object's drawing and mouse events. Changes to rectangle, layout type, margin or groups only mark
 * the map dirty; the next OnDraw lays out the tree and then paints it. Hit tests use the
 * rectangles of the last layout. A click counts when press and release land on the same node.
 */
#include "CZaraTreeMap.h"

#include <algorithm>

#include "CZaraGraphicsManager.h"

IMPLEMENT_DYNAMIC(CZaraTreeMap, CZaraBaseVisualObject)

const UINT ZARA_ON_CLICK_TREEMAP_NODE = ::RegisterWindowMessageW(L"ZARA_ON_CLICK_TREEMAP_NODE");

CZaraTreeMap::CZaraTreeMap()
    : m_brBorder(CZaraColor(static_cast<UINT>(0xA9A9A9), 1.0), 1.0), m_nLayoutType(LAYOUT_SPLIT), m_pPressed(NULL)
{
    // RecalcLayout climbs to the root to find the layout type through this pointer.
    m_root.m_pOwner = this;
    // Without this, AddChild would recolour the top groups in shades of the root's fill.
    m_root.SetKeepChildColors(TRUE);
    // Also the fallback for groups below that have no margin set, as SetRect looks up the parents.
    m_root.SetMargin(CZaraSize(1.0, 1.0));
}

CZaraTreeMap::~CZaraTreeMap() {}

void CZaraTreeMap::SetRect(const CZaraRect& rect, BOOL bRedraw)
{
    m_root.SetRect(rect);
    SetDirty(TRUE, FALSE);
    CZaraBaseVisualObject::SetRect(rect, bRedraw);
}

void CZaraTreeMap::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags)
{
    // Layout waits until here because captions are measured with pGM. It runs before the flag
    // test, so a call that paints nothing still brings it up to date.
    if (IsDirty()) {
        m_root.RecalcLayout(pGM);
        SetDirty(FALSE, FALSE);
    }
    if ((dwFlags & 1) == 0 || m_root.GetCount() == 0)
        return;
    // The border brush covers the whole area first; gaps and margins left by the layout then show
    // as borders.
    pGM->FillRectangle(m_rect, m_brBorder);
    // A clip rectangle without width or height means no clipping.
    const BOOL bNoClip = rectClip.Width() == 0.0 || rectClip.Height() == 0.0;
    m_root.OnDraw(pGM, bNoClip ? m_rect : rectClip, m_brBorder);
}

BOOL CZaraTreeMap::OnMouseDown(int nButton, const CZaraPoint& pt)
{
    if (nButton == 0)
        m_pPressed = HitTestNode(pt);
    return FALSE;
}

void CZaraTreeMap::OnMouseUp(int nButton, const CZaraPoint& pt)
{
    if (nButton != 0)
        return;
    // The press is cleared before the event fires, so a handler finds no press pending.
    CZaraBaseTreeMapNode* pPressed = m_pPressed;
    m_pPressed = NULL;
    if (pPressed != NULL && HitTestNode(pt) == pPressed)
        FireClickEvent(pPressed);
}

void CZaraTreeMap::OnMouseLeave() { m_pPressed = NULL; }
void CZaraTreeMap::OnCancelMode() { m_pPressed = NULL; }

BOOL CZaraTreeMap::OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString&)
{
    const CZaraBaseTreeMapNode* pNode = HitTestNode(pt);
    if (pNode == NULL)
        return FALSE;
    // %f prints six decimals: a value of 12.5 under the label A shows as "A: 12.500000".
    strToolTip.Format(_T("%s: %f"), static_cast<LPCTSTR>(pNode->GetLabel()), pNode->GetValue());
    return TRUE;
}

void CZaraTreeMap::OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld)
{
    CZaraBaseVisualObject::OnScaleRatioChanged(sizeScaleRatioOld);
    m_root.OnScaleRatioChanged(GetScaleRatio().cy);
}

void CZaraTreeMap::FireClickEvent(CZaraBaseTreeMapNode* pNode)
{
    // The receiver gets a bare pointer to a node the tree still owns, valid only while that node
    // exists.
    NotifyOwnerOfOwner(ZARA_ON_CLICK_TREEMAP_NODE, static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(pNode));
}

void CZaraTreeMap::SetLayoutType(int nType)
{
    m_nLayoutType = nType;
    SetDirty(TRUE, FALSE);
    Redraw();
}

void CZaraTreeMap::SetBorderBrush(const CZaraBrush& brush)
{
    m_brBorder = brush;
    Redraw();
}

void CZaraTreeMap::SetGroupMargin(const CZaraSize& size)
{
    m_root.SetMargin(CZaraSize(std::max(size.cx, 0.0), std::max(size.cy, 0.0)));
    // The root keeps its rectangle deflated by the margin it had.
    m_root.SetRect(m_rect);
    SetDirty(TRUE, FALSE);
    Redraw();
}

void CZaraTreeMap::AddGroup(CZaraTreeMapGroup* pGroup)
{
    m_root.AddChild(pGroup);
    SetDirty(TRUE, FALSE);
}

CZaraBaseTreeMapNode* CZaraTreeMap::HitTestNode(const CZaraPoint& pt)
{
    CZaraBaseTreeMapNode* pNode = m_root.HitTest(pt);
    // A group answers with itself where no child is hit; for the root that means empty space.
    return pNode == &m_root ? NULL : pNode;
}
