/*
 * Forwards a click, or a repeat while the button is held, to the owning category as one scroll
 * step, and paints through the visual manager. The category's UpdateScrollButtons controls it
 * through the rectangle: an empty one means there is nothing to scroll that way, and drawing,
 * repeating and hovering all stop on it.
 */
#include "CZaraRibbonCategoryScroll.h"

#include "CZaraRibbonBar.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNCREATE(CZaraRibbonCategoryScroll, CZaraRibbonButton)

CZaraRibbonCategoryScroll::CZaraRibbonCategoryScroll() : m_bIsLeft(FALSE), m_bIsVert(FALSE) {}

CZaraRibbonCategoryScroll::~CZaraRibbonCategoryScroll() = default;

BOOL CZaraRibbonCategoryScroll::OnAutoRepeat()
{
    if (m_rect.IsRectEmpty() || m_pParent == nullptr)
        return FALSE;
    return m_bIsVert ? m_pParent->ScrollVert(m_bIsLeft, 0) : m_pParent->ScrollHorz(m_bIsLeft, 0);
}

void CZaraRibbonCategoryScroll::CopyFrom(const CZaraBaseRibbonElement& src)
{
    CZaraRibbonButton::CopyFrom(src);
    // A source of another class leaves both direction flags as they were.
    if (const CZaraRibbonCategoryScroll* pSrc =
            DYNAMIC_DOWNCAST(CZaraRibbonCategoryScroll, const_cast<CZaraBaseRibbonElement*>(&src))) {
        m_bIsLeft = pSrc->m_bIsLeft;
        m_bIsVert = pSrc->m_bIsVert;
    }
}

void CZaraRibbonCategoryScroll::OnDraw(CDC* pDC)
{
    if (!m_rect.IsRectEmpty())
        CZaraVisualManager::GetInstance()->OnDrawRibbonCategoryScroll(pDC, this);
}

void CZaraRibbonCategoryScroll::OnMouseMove(CPoint point)
{
    if (m_rect.IsRectEmpty()) {
        m_bIsPressed = FALSE;
        return;
    }
    // The button shows hover through its pressed state.
    const BOOL bPressed = m_rect.PtInRect(point);
    // Moving about within the button changes nothing, so it neither redraws nor calls PopTooltip
    // again.
    if (bPressed == m_bIsPressed)
        return;
    m_bIsPressed = bPressed;
    if (m_pParent != nullptr) {
        if (CZaraRibbonPanelMenuBar* pMenuBar = m_pParent->GetParentMenuBar())
            pMenuBar->PopTooltip();
        else if (CZaraRibbonBar* pBar = m_pParent->GetParentRibbonBar())
            pBar->PopTooltip();
    }
    Redraw();
}
