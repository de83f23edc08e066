// A docking pane becoming a tab of another pane: the tabbed bar that holds
// both, made over the target and put in its place; the pane's tab label;
// and the place of the tabbed bar a tab remembers.

#include "CZaraDockingControlBar.h"

#include "CZaraAliveCheck.h"

#include "CZaraBaseTabWnd.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraDockManager.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "CZaraSlider.h"

#include <afxext.h>

CZaraDockingControlBar* CZaraDockingControlBar::AttachToTabWnd(CZaraDockingControlBar* pTarget, int nMethod,
                                                               BOOL bSetActive,
                                                               CZaraDockingControlBar** ppTabbedControlBar)
{
    if (ppTabbedControlBar != nullptr)
        *ppTabbedControlBar = nullptr;
    if (pTarget == nullptr || pTarget == this || !CanBeTabbed() || !pTarget->CanBeTabbed() ||
        !pTarget->CanAcceptBar(this))
        return nullptr;
    CZaraBaseTabbedBar* pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pTarget);
    if (pTabbedBar == nullptr)
        pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pTarget->GetParentTabbedBar());
    CRect rectNew;
    const BOOL bNewBar = pTabbedBar == nullptr;
    if (bNewBar) {
        pTarget->StoreRecentDockInfo();
        pTarget->GetWindowRect(rectNew);
        if (CWnd* pParent = pTarget->GetParent())
            pParent->ScreenToClient(rectNew);
        CZaraDockingControlBar* pMade = pTarget->CreateTabbedControlBar();
        pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pMade);
        if (pTabbedBar == nullptr) {
            // A class that makes no tabbed bar: what it made is ours to end.
            if (pMade != nullptr) {
                pMade->DestroyWindow();
                delete pMade;
            }
            return nullptr;
        }
        pTarget->InsertControlBar(pTabbedBar, pTarget, TRUE);
        if (!pTarget->ReplaceDockedBar(pTabbedBar, nMethod, FALSE)) {
            if (!pTarget->IsFloating())
                pTarget->RemoveControlBarFromDockManager(pTabbedBar, FALSE, FALSE);
            // A bar made here deletes itself with its window.
            pTabbedBar->DestroyWindow();
            return nullptr;
        }
        pTabbedBar->EnableDocking(pTarget->GetEnabledAlignment());
        pTabbedBar->SetBarAlignment(pTarget->GetCurrentAlignment());
        pTarget->UndockControlBar(TRUE);
        // The owners hear of the first tab made active and may delete the
        // new bar: then nothing more of it is read, and no tab is answered.
        CZaraAliveCheck aliveNew(pTabbedBar);
        pTabbedBar->AddTab(pTarget, TRUE, bSetActive, TRUE);
        if (aliveNew.IsGone())
            return nullptr;
        pTarget->EnableGripper(FALSE);
    }
    EnableGripper(FALSE);
    CZaraBaseControlBar* pDockTo = pTabbedBar;
    OnBeforeDock(&pDockTo, nullptr, nMethod);
    OnBeforeChangeParent(pTabbedBar, TRUE);
    CWnd* pOldParent = GetParent();
    ReparentBar(pTabbedBar, nMethod);
    // The owners hear of the tab made active, and an application's answer
    // after docking comes: either may delete the tabbed bar, and then
    // nothing more of it is read and the caller hears of no tab.
    // Either may delete this pane too.
    CZaraAliveCheck alive(pTabbedBar);
    CZaraAliveCheck selfAlive(this);
    const BOOL bAdded = pTabbedBar->AddTab(this, TRUE, bSetActive, TRUE);
    if (alive.IsGone() || selfAlive.IsGone())
        return nullptr;
    if (bAdded) {
        OnParentChanged(pOldParent);
        OnAfterDock(pTabbedBar, nullptr, nMethod);
        if (alive.IsGone() || selfAlive.IsGone())
            return nullptr;
    }
    if (bNewBar) {
        pTabbedBar->SetWindowPos(nullptr, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
        if (bAdded)
            pTabbedBar->AdjustDockingLayout();
    }
    pTabbedBar->AdjustParentLayout();
    if (ppTabbedControlBar != nullptr)
        *ppTabbedControlBar = pTabbedBar;
    return bAdded ? this : pTabbedBar;
}

CZaraDockingControlBar* CZaraDockingControlBar::CreateTabbedControlBar()
{
    if (m_pTabbedControlBarRTC == nullptr)
        return nullptr;
    CObject* pObject = m_pTabbedControlBarRTC->CreateObject();
    CZaraDockingControlBar* pBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pObject);
    if (pBar == nullptr) {
        delete pObject;
        return nullptr;
    }
    CRect rect;
    GetWindowRect(rect);
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->ScreenToClient(rect);
    CZaraBaseTabbedBar* pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pBar);
    if (!pBar->Create(L"", pParent, rect, TRUE, (UINT)-1, GetStyle() | CBRS_FLOAT_MULTI, 0x20,
                      DARO_CBRS_FLOAT | DARO_CBRS_AUTOHIDE | DARO_CBRS_RESIZE | DARO_CBRS_CLOSE)) {
        delete pBar;
        return nullptr;
    }
    // Made here, it goes with its window.
    if (pTabbedBar != nullptr)
        pTabbedBar->SetAutoDestroy(TRUE);
    CZaraRecentDockInfo& info = pBar->RecentDockInfo();
    info.m_rectRecentFloatingRect = m_recentDockInfo.m_rectRecentFloatingRect;
    info.GetRecentRect(TRUE) = m_recentDockInfo.GetRecentRect(TRUE);
    info.GetRecentRect(FALSE) = m_recentDockInfo.GetRecentRect(FALSE);
    return pBar;
}

BOOL CZaraDockingControlBar::ReplaceDockedBar(CZaraDockingControlBar* pTargetBar, int /*nMethod*/,
                                              BOOL bKeepReplacement)
{
    if (pTargetBar == nullptr)
        return FALSE;
    if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame(TRUE))) {
        pMiniFrame->ReplaceControlBar(this, pTargetBar);
        return TRUE;
    }
    CZaraSlider* pSlider = GetDefaultSlider();
    if (pSlider == nullptr)
        return FALSE;
    pSlider->ReplaceControlBar(this, pTargetBar);
    BOOL bLeft = FALSE;
    if (pSlider->FindContainer(pTargetBar, bLeft) == nullptr)
        return FALSE;
    RemoveControlBarFromDockManager(this, FALSE, FALSE, FALSE, bKeepReplacement ? pTargetBar : nullptr);
    return TRUE;
}

void CZaraDockingControlBar::UpdateTabLabel(BOOL bUseWindowText)
{
    CString strLabel = m_strTabLabel;
    if (bUseWindowText)
        GetWindowText(strLabel);
    if (!IsTabbed() || strLabel.IsEmpty())
        return;
    CZaraBaseTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraBaseTabWnd, GetParent());
    if (pTabWnd == nullptr)
        return;
    const int iTab = pTabWnd->GetTabFromHwnd(GetSafeHwnd());
    if (iTab < 0)
        return;
    pTabWnd->SetTabLabel(iTab, strLabel);
    pTabWnd->RecalcLayout();
}

void CZaraDockingControlBar::StoreRecentTabRelatedInfo()
{
    CZaraDockingControlBar* pTabbedBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, GetParentTabbedBar());
    if (pTabbedBar == nullptr)
        return;
    if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pTabbedBar->GetParentMiniFrame(TRUE))) {
        pMiniFrame->StoreRecentTabRelatedInfo(this, pTabbedBar);
        return;
    }
    if (CZaraSlider* pSlider = pTabbedBar->GetDefaultSlider())
        pSlider->StoreRecentTabRelatedInfo(this, pTabbedBar);
}
