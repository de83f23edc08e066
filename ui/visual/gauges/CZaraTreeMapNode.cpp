/*
 * Paints one leaf of a tree map: the fill first, then the label in the parent group's caption
 * brush and format, then border lines where the leaf meets its neighbours.
 */
#include "CZaraTreeMapNode.h"

#include "CZaraGraphicsManager.h"
#include "CZaraTreeMapGroup.h"

IMPLEMENT_DYNAMIC(CZaraTreeMapNode, CZaraBaseTreeMapNode)

CZaraTreeMapNode::CZaraTreeMapNode(double dblValue, LPCTSTR lpszLabel)
{
    m_dblValue = dblValue;
    m_strLabel = lpszLabel == NULL ? _T("") : lpszLabel;
}

void CZaraTreeMapNode::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, const CZaraBrush& brBorder)
{
    CZaraRect rectInter;
    // A leaf without area, or one wholly outside the clip rectangle, is skipped before any
    // painting.
    if (m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || !rectInter.IntersectRect(m_rect, rectClip))
        return;
    pGM->FillRectangle(m_rect, m_brFill);
    if (m_pParent == NULL)
        return;
    if (!m_strLabel.IsEmpty())
        DrawCaptionText(pGM, m_strLabel, m_rect, m_pParent->GetCaptionTextBrush(), m_pParent->GetCaptionTextFormat());

    // Inner edges only: the group's own edges stay clear.
    const CZaraRect& rp = m_pParent->GetRect();
    // The edges are compared exactly as doubles, so an outer edge stays clear when the leaf holds
    // the very value of the group's edge.
    if (m_rect.top != rp.top)
        pGM->DrawLineXY(m_rect.left, m_rect.top, m_rect.right, m_rect.top, brBorder, 1.0, NULL);
    if (m_rect.bottom != rp.bottom)
        pGM->DrawLineXY(m_rect.left, m_rect.bottom + 1.0, m_rect.right, m_rect.bottom + 1.0, brBorder, 1.0, NULL);
    if (m_rect.left != rp.left)
        pGM->DrawLineXY(m_rect.left, m_rect.top, m_rect.left, m_rect.bottom, brBorder, 1.0, NULL);
    if (m_rect.right != rp.right)
        pGM->DrawLineXY(m_rect.right + 1.0, m_rect.top, m_rect.right + 1.0, m_rect.bottom, brBorder, 1.0, NULL);
}
