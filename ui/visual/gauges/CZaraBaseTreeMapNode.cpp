/*
 * Supplies the behaviour that tree map nodes share: empty layout hooks, a hit test on the node's
 * own rectangle and the drawing of a caption with its shadow.
 */
#include "CZaraBaseTreeMapNode.h"

#include "CZaraGraphicsManager.h"
#include "CZaraTextFormat.h"

IMPLEMENT_DYNAMIC(CZaraBaseTreeMapNode, CObject)

CZaraBaseTreeMapNode::CZaraBaseTreeMapNode()
    : m_dblValue(0.0), m_dwUserData(0), m_pParent(NULL), m_pOwner(NULL), m_sizeMargin(-1.0, -1.0)
{
}

CZaraBaseTreeMapNode::~CZaraBaseTreeMapNode() {}

// Does nothing by default, so a node class with no layout of its own need not override it.
void CZaraBaseTreeMapNode::RecalcLayout(CZaraGraphicsManager*) {}
void CZaraBaseTreeMapNode::OnScaleRatioChanged(double) {}
void CZaraBaseTreeMapNode::SetRect(const CZaraRect& rect) { m_rect = rect; }

CZaraBaseTreeMapNode* CZaraBaseTreeMapNode::HitTest(const CZaraPoint& pt)
{
    // An item without area (value 0 or less) is not on screen.
    if (m_rect.IsRectEmpty())
        return NULL;
    return m_rect.PtInRect(pt) ? this : NULL;
}

void CZaraBaseTreeMapNode::DrawCaptionText(CZaraGraphicsManager* pGM, const CString& strText, const CZaraRect& rect,
                                           const CZaraBrush& brText, const CZaraTextFormat& format)
{
    if (!format.IsClipText() && !format.IsEndEllipsis()) {
        // Measured only when the format would neither clip nor shorten the text, as other formats
        // cope with a small rectangle themselves.
        const CZaraSize size = pGM->GetTextSize(strText, format, 0.0);
        if (size.cx > rect.Width() || size.cy > rect.Height())
            return;
    }
    CZaraRect rectShadow(rect);
    rectShadow.OffsetRect(1.0, 1.0);
    // The shadow goes first so that the caption proper covers it.
    pGM->DrawText(strText, rectShadow, format, CZaraBrush(CZaraColor(static_cast<UINT>(0x000000), 1.0)));
    pGM->DrawText(strText, rect, format, brText);
}
