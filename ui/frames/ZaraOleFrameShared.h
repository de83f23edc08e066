#pragma once
// What the two in-place frames of an OLE server do alike: their key and
// mouse routing, accelerator commands, activation and the top-level frame
// override, destruction, layout and print preview, the replacement of
// MFC's container frame, and their idle update.

#include <afxole.h>

#include <functional>

#include "CZaraDockManager.h"
#include "CZaraFrameImpl.h"

class CZaraPopupMenu;

namespace ole_frame {

// PreTranslateMessage's steps before MFC's; TRUE: consumed.
BOOL RouteMessage(CZaraFrameImpl& impl, MSG* pMsg);
// An accelerator's steps before MFC's OnCommand; TRUE: consumed.
BOOL RouteAcceleratorCommand(CZaraFrameImpl& impl, WPARAM wParam, LPARAM lParam);

// WM_ACTIVATE after MFC's: the frame becomes the top-level frame override
// while active and hands it back (hwndPrev) when it goes inactive.
void OnActivate(CFrameWnd* pFrame, CZaraFrameImpl& impl, HWND& hwndPrev, UINT nState, BOOL bActivateInCustomize);
// The override back to the frame before pFrame, when pFrame holds it.
void RestoreTopLevelOverride(CFrameWnd* pFrame, HWND& hwndPrev);
// WM_DESTROY up to MFC's base handling.
void OnDestroy(CFrameWnd* pFrame, CZaraFrameImpl& impl, CZaraDockManager& dockMgr, HWND& hwndPrev);

// The in-place frame's layout after MFC's (baseRecalc); bAdjustDocking
// runs the dock manager's docking layout first.
void RecalcLayout(CFrameWnd* pFrame, CZaraDockManager& dockMgr, BOOL bNotify, BOOL bAdjustDocking,
                  const std::function<void(BOOL)>& baseRecalc);
// A print preview view of the frame covers the dock manager's client area.
void PlacePreviewView(CFrameWnd* pFrame, CZaraDockManager& dockMgr);
void OnSetPreviewMode(CFrameWnd* pFrame, CZaraDockManager& dockMgr, BOOL bPreview, CPrintPreviewState* pState,
                      const std::function<void()>& baseProc);

// Puts a library container frame in place of MFC's over the container's
// window; TRUE.
BOOL CreateControlBars(COleIPFrameWnd* pFrame, CFrameWnd* pWndFrame);
// WM_IDLEUPDATECMDUI after MFC's: mini frames, then the container frame's
// whole idle update with the same arguments.
void OnIdleUpdate(COleIPFrameWnd* pFrame, CZaraDockManager& dockMgr, WPARAM wParam, LPARAM lParam);

// A popup closes: the frame forgets it as the active one.
void OnClosePopupMenu(CZaraDockManager& dockMgr, CZaraPopupMenu* pMenuPopup);

}  // namespace ole_frame
