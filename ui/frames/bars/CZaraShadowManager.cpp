/*
 * Keeps a soft shadow around a window with four layered popups, one per edge, that show pieces of
 * one rendered image. Create prepares the renderer and then the side windows, which stay hidden
 * until UpdatePosition places and shows them. The side windows ask the manager for owner,
 * thickness, renderer and alpha, so it must outlive them. m_bVisible records whether a shadow is
 * wanted; a maximized, minimized or hidden owner hides the windows without changing that wish.
 */
#include "CZaraShadowManager.h"

#include "CZaraFrameImpl.h"
#include "CZaraFrameWnd.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraShadowSideWnd.h"
#include "CZaraVisualManager.h"

#include <afxdlgs.h>

#include <algorithm>

namespace {

// Dialogs and mini frames sit below the frames library and reach the shadow through this maker.
zara::IWindowShadow* NewShadowManager(CWnd* pOwner, BOOL bCanResize)
{
    return new CZaraShadowManager(pOwner, bCanResize);
}

// The constructor of this static object registers the maker during static initialization, before
// any window of the program asks for a shadow.
struct ShadowMakerRegistration {
    ShadowMakerRegistration() { zara::SetWindowShadowMaker(&NewShadowManager); }
} s_shadowMakerRegistration;

}  // namespace

BOOL CZaraShadowManager::IsDialogOwner(CWnd* pOwner)
{
    return pOwner->IsKindOf(RUNTIME_CLASS(CDialog)) || pOwner->IsKindOf(RUNTIME_CLASS(CPropertySheet));
}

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
    // The window is destroyed while its object is still whole, because its message handlers use
    // the object's fields and the manager.
    for (CZaraShadowSideWnd*& pSide : m_arSideWnd) {
        if (pSide != nullptr && pSide->GetSafeHwnd() != nullptr)
            pSide->DestroyWindow();
        delete pSide;
        pSide = nullptr;
    }
}

BOOL CZaraShadowManager::Create(const CSize& size, int nMinOpacity, int nMaxOpacity, double dblSmooth,
                                double dblDarkRatio)
{
    // A size with one zero side, such as (8, 0), collapses to (0, 0), which GetShadowSize takes as
    // the request for the owner's border thickness.
    m_sizeShadow = size.cx > 0 && size.cy > 0 ? size : CSize(0, 0);
    m_nMinOpacity = std::clamp(nMinOpacity, 0, 100);
    m_nMaxOpacity = nMaxOpacity < 0 || nMaxOpacity > 100 ? 100 : nMaxOpacity;
    m_dblSmooth = dblSmooth == 0.0 ? 2.0 : dblSmooth;
    m_dblDarkRatio = dblDarkRatio == 0.0 ? 0.65 : dblDarkRatio;
    // No side window exists yet, so this call only builds the renderer's image; the loop over the
    // sides skips the null entries.
    SetColor((COLORREF)-1);

    BOOL bResult = TRUE;
    for (int nSide = 0; nSide < 4 && bResult; ++nSide) {
        m_arSideWnd[nSide] = new CZaraShadowSideWnd(this, nSide);
        bResult = m_arSideWnd[nSide]->Create();
    }
    m_bVisible = TRUE;
    m_nAlpha = 255;
    return bResult;
}

void CZaraShadowManager::SetColor(COLORREF clr)
{
    if (clr == (COLORREF)-1)
        clr = CZaraVisualManager::GetInstance()->GetFrameShadowColor(TRUE);
    const CSize size = GetShadowSize();
    m_Renderer.Create(2 * std::max(size.cx, size.cy), clr, m_nMinOpacity, m_nMaxOpacity, FALSE, m_dblSmooth,
                      m_dblDarkRatio);
    m_Renderer.SetEdgeMask(15);
    for (CZaraShadowSideWnd* pSide : m_arSideWnd) {
        if (pSide == nullptr || pSide->GetSafeHwnd() == nullptr)
            continue;
        pSide->RebuildBitmap();
        if (pSide->IsWindowVisible())
            pSide->UpdateLayered(TRUE);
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
    // m_bVisible stays as it is, so the next UpdatePosition after the owner is restored brings the
    // shadow back.
    for (CZaraShadowSideWnd* pSide : m_arSideWnd) {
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
    if (m_pOwner->IsZoomed() || m_pOwner->IsIconic() || !m_pOwner->IsWindowVisible()) {
        UpdateVisibility(FALSE);
        return;
    }
    BOOL bWasHidden = FALSE;
    // The batch moves the sides together, so they don't trail one another. With a null handle
    // Reposition moves each window on its own.
    HDWP hdwp = ::BeginDeferWindowPos(4);
    for (CZaraShadowSideWnd* pSide : m_arSideWnd) {
        if (pSide == nullptr || pSide->GetSafeHwnd() == nullptr)
            continue;
        bWasHidden = bWasHidden || !pSide->IsWindowVisible();
        pSide->Reposition(hdwp);
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    // Only the change from hidden to shown hands activation back to a dialog; doing it on every
    // move would pull the dialog to the foreground repeatedly.
    if (bWasHidden && IsDialogOwner(m_pOwner)) {
        m_pOwner->BringWindowToTop();
        m_pOwner->SetForegroundWindow();
        m_pOwner->SetActiveWindow();
    }
}

CSize CZaraShadowManager::GetShadowSize() const
{
    if (m_sizeShadow.cx != 0 || m_sizeShadow.cy != 0)
        return m_sizeShadow;
    if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    DWORD dwStyle = m_pOwner->GetStyle();
    // A look-drawn frame has dropped its caption bits but keeps a
    // captioned frame's border.
    const BOOL bFrame =
        m_pOwner->IsKindOf(RUNTIME_CLASS(CZaraFrameWnd)) || m_pOwner->IsKindOf(RUNTIME_CLASS(CZaraMDIFrameWnd));
    const CZaraFrameImpl* pImpl = bFrame ? CZaraFrameImpl::FromFrame(m_pOwner) : nullptr;
    if (pImpl != nullptr && pImpl->IsOwnerDrawCaption())
        dwStyle |= WS_CAPTION;
    return g_globalUtils.CalcBorderSizeFromStyle(dwStyle);
}
