#include "CZaraShadowManager.h"

CZaraShadowManager::CZaraShadowManager(CWnd* pOwner, BOOL bCanResize)
    : m_pOwner(pOwner),
      m_nAlpha(0),
      m_bCanResize(bCanResize),
      m_bVisible(FALSE),
      m_sizeShadow(0, 0),
      m_nMinOpacity(0),
      m_nMaxOpacity(100),
      m_dblSmooth(2.0),
      m_dblDarkRatio(0.25),
      m_arSideWnd{}
{
}

CZaraShadowManager::~CZaraShadowManager()
{
    for (CWnd*& pSide : m_arSideWnd) {
        if (pSide != nullptr && pSide->GetSafeHwnd() != nullptr)
            pSide->DestroyWindow();
        delete pSide;
        pSide = nullptr;
    }
}

void CZaraShadowManager::Show(BOOL bShow)
{
    if (bShow == m_bVisible)
        return;
    m_bVisible = bShow;
    UpdateVisibility(bShow);
}

void CZaraShadowManager::UpdateVisibility(BOOL bShow)
{
    if (bShow) {
        UpdatePosition();
        return;
    }
    for (CWnd* pSide : m_arSideWnd) {
        if (pSide != nullptr && pSide->GetSafeHwnd() != nullptr && pSide->IsWindowVisible())
            pSide->SetWindowPos(m_pOwner, 0, 0, 0, 0,
                                SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW |
                                    SWP_NOOWNERZORDER);
    }
}

void CZaraShadowManager::UpdatePosition()
{
    if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr || !m_bVisible)
        return;
    if (m_pOwner->IsZoomed() || m_pOwner->IsIconic() || !m_pOwner->IsWindowVisible())
        UpdateVisibility(FALSE);
}
