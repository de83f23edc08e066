/*
 * Toolbar of the print preview view that shows no context menu and takes itself off the frame's
 * dock manager when destroyed.
 */
#include "CZaraPrintPreviewToolBar.h"
#include "CZaraDockManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"

IMPLEMENT_DYNAMIC(CZaraPrintPreviewToolBar, CZaraToolBar)

BEGIN_MESSAGE_MAP(CZaraPrintPreviewToolBar, CZaraToolBar)
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CZaraPrintPreviewToolBar::~CZaraPrintPreviewToolBar() {}

INT_PTR CZaraPrintPreviewToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CZaraLocalResource localResource;
    return CZaraToolBar::OnToolHitTest(point, pTI);
}

// The empty body ends WM_CONTEXTMENU here, so neither the base class nor a parent window gets it.
void CZaraPrintPreviewToolBar::OnContextMenu(CWnd* /*pWnd*/, CPoint /*point*/) {}

void CZaraPrintPreviewToolBar::OnDestroy()
{
    // Must come before the base call, while the parent frame can still be found.
    if (CZaraDockManager* pDockManager = g_globalUtils.DockManagerOfFrame(GetParentFrameWindow(this)))
        pDockManager->RemoveControlBar(this, FALSE, FALSE, FALSE, nullptr);
    CZaraToolBar::OnDestroy();
}
