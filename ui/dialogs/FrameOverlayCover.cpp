/*
 * Disables a frame's child windows and records each handle it disabled, so that unlocking enables
 * those and no others. A LockWindows call on the frame comes first, as it finds the lock root that
 * Reposition and RelockWindows depend on. Reposition then fits the window to the owner's client
 * area and locks the root's children again.
 */
#include "FrameOverlayCover.h"

#include "ZaraOverlayRibbonTable.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(FrameOverlayCover, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void FrameOverlayCover::OnDestroy()
{
    UnlockWindows();
    CWnd::OnDestroy();
}

void FrameOverlayCover::UnlockWindows()
{
    while (!m_lstLockedWindows.IsEmpty()) {
        // Handles are kept instead of CWnd pointers, so a child destroyed while locked is simply
        // skipped.
        const HWND hwnd = m_lstLockedWindows.RemoveHead();
        if (::IsWindow(hwnd))
            ::EnableWindow(hwnd, TRUE);
    }
}

void FrameOverlayCover::LockWindows(CWnd* pParent)
{
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return;
    const zara::OverlayRibbonTable& ribbon = zara::OverlayRibbon();
    for (CWnd* pChild = pParent->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        // A child that is already disabled is not recorded: unlocking must not enable what was
        // disabled before, and a repeated lock adds no duplicates. This window skips itself too.
        if (!pChild->IsWindowEnabled() || !pChild->IsWindowVisible() || pChild->GetSafeHwnd() == GetSafeHwnd())
            continue;
        if (ribbon.pfnIsCaptionRibbonBar != nullptr && ribbon.pfnIsCaptionRibbonBar(pChild)) {
            // The ribbon's caption stays usable; what it holds is locked.
            m_hwndLockRoot = pChild->GetSafeHwnd();
            LockWindows(pChild);
            continue;
        }
        pChild->EnableWindow(FALSE);
        m_lstLockedWindows.AddTail(pChild->GetSafeHwnd());
    }
}

void FrameOverlayCover::RelockWindows()
{
    if (m_hwndLockRoot != nullptr)
        LockWindows(CWnd::FromHandlePermanent(m_hwndLockRoot));
}

void FrameOverlayCover::Reposition()
{
    if (m_pOwnerFrame == nullptr || m_pOwnerFrame->GetSafeHwnd() == nullptr || m_pOwnerFrame->IsIconic())
        return;
    CRect rect;
    m_pOwnerFrame->GetClientRect(rect);
    m_pOwnerFrame->ClientToScreen(rect);
    const zara::OverlayRibbonTable& ribbon = zara::OverlayRibbon();
    if (m_hwndLockRoot != nullptr && ::IsWindow(m_hwndLockRoot) && ribbon.pfnIsRibbonBar != nullptr &&
        ribbon.pfnCaptionHeight != nullptr) {
        // With a client area starting at screen y 100 and a caption 30 high, the cover starts at
        // 130.
        CWnd* pRoot = CWnd::FromHandlePermanent(m_hwndLockRoot);
        if (pRoot != nullptr && ribbon.pfnIsRibbonBar(pRoot))
            rect.top += ribbon.pfnCaptionHeight(pRoot);
    }
    // A caption taller than the client area would make the height negative, hence the floor of 0.
    SetWindowPos(nullptr, rect.left, rect.top, std::max(0, (int)rect.Width()), std::max(0, (int)rect.Height()),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    RelockWindows();
}
