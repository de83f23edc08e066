/*
 * Passes a tab window button's background and border on to the current look, together with its
 * parent when that is a CZaraBaseTabWnd.
 */
#include "CZaraTabButton.h"

#include "CZaraTabWnd.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNCREATE(CZaraTabButton, CZaraButton)

CZaraTabButton::CZaraTabButton() = default;

CZaraTabButton::~CZaraTabButton() = default;

// The glyph state is refreshed on each background fill, and only under a CZaraTabWnd; any other
// parent leaves it unchanged.
void CZaraTabButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    CZaraBaseTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraBaseTabWnd, GetParent());
    CZaraVisualManager::GetInstance()->OnEraseTabsButton(pDC, rectClient, this, pTabWnd);
    // The tab window chooses the glyph colour for its own style and look.
    if (CZaraTabWnd* pTab = DYNAMIC_DOWNCAST(CZaraTabWnd, GetParent()))
        m_nStdGlyphState = pTab->GetButtonState(this);
}

void CZaraTabButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    CZaraBaseTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraBaseTabWnd, GetParent());
    CZaraVisualManager::GetInstance()->OnDrawTabsButtonBorder(pDC, rectClient, this, uiState, pTabWnd);
}
