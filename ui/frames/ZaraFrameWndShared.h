#pragma once
// What the single- and multiple-document frames do alike: the routing of
// keys and mouse in PreTranslateMessage, the caption and shadow steps of
// moves and sizes, the popup-menu and bar-menu answers, and the order in
// which child windows go when the frame is destroyed. Each frame passes
// its MFC base class's own processing where a step ends in it.

#include "CZaraFrameImpl.h"

#include <functional>

class COleClientItem;
class CZaraBaseControlBar;
class CZaraDockManager;
class CZaraPopupMenu;

namespace frame_wnd {

// Registered at start-up; the backstage view's property highlighting.
extern const UINT ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING;

using BaseFn = std::function<BOOL(MSG*)>;

// PreTranslateMessage: the frame implementation first, base last. keyDown
// runs for a WM_KEYDOWN that nothing took, after the Escape steps and
// before base (TRUE: consumed). A WM_KEYDOWN that nothing took goes to base
// unless a control on a toolbar has the focus and wants the key
// untranslated; bKeyDownToBase sends it to base even then (the MDI frame's
// accelerators).
BOOL RouteMessage(CZaraFrameImpl& impl, MSG* pMsg, const BaseFn& base, const BaseFn& keyDown = nullptr,
                  BOOL bKeyDownToBase = FALSE);

// WM_WINDOWPOSCHANGING of a frame whose maximised size the look may change.
void OnWindowPosChanging(CFrameWnd* pFrame, CZaraFrameImpl& impl, WINDOWPOS* lpwndpos,
                         const std::function<void()>& defaultProc);
// WM_WINDOWPOSCHANGED up to and including the shadow's move; FALSE when the
// frame went meanwhile (its region or its size handler closed it).
BOOL OnWindowPosChanged(CFrameWnd* pFrame, CZaraFrameImpl& impl, WINDOWPOS* lpwndpos,
                        const std::function<void()>& defaultProc);
// The look-drawn caption's region follows a size change; FALSE when the
// look closed the frame as it set the region.
BOOL UpdateRegionAfterSize(CWnd* pFrame, CZaraFrameImpl& impl);
// Over a maximised look-drawn caption the system would draw its own.
BOOL SkipNcMouseMoveDefault(CWnd* pFrame, UINT nHitTest);

// WM_ACTIVATE after the frame's own bookkeeping; FALSE when a desktop popup
// still being made took the activation and nothing else may happen.
BOOL OnActivate(CFrameWnd* pFrame, CZaraFrameImpl& impl, UINT nState, CWnd* pWndOther, BOOL bMinimized,
                const std::function<void()>& baseProc);
// The layout of bars and content: the dock manager's, then adjustClient;
// print preview places its view; an OLE in-place hook its own way; else
// baseRecalc. Nothing while minimised; guarded against re-entry. While the
// item that inPlaceItem (the frame's own answer) gives is active in place,
// an MDI frame (bStripCaption) loses the caption it has; an SDI frame gains
// the one it lacks.
void RecalcLayout(CFrameWnd* pFrame, CZaraFrameImpl& impl, CZaraDockManager& dockMgr, BOOL bNotify,
                  BOOL bMinimized, BOOL bStripCaption, const std::function<COleClientItem*()>& inPlaceItem,
                  const std::function<void()>& adjustClient, const std::function<void(BOOL)>& baseRecalc,
                  const std::function<void()>& inPlaceFrameLayout = nullptr);

// What the docked bars leave of the frame, less MFC's border rectangle.
CRect ContentRect(const CZaraDockManager& dockMgr, const CRect& rectBorder);
// Puts the frame's content window (pane, splitter, MDI child content) on
// rect at the bottom of the z-order, clipping its siblings.
void PlaceContent(CWnd* pContent, const CRect& rect);
// Print preview in the dock manager and MFC's base (baseProc), with the
// preview state's bar states kept.
void SetPreviewMode(CZaraDockManager& dockMgr, BOOL bPreview, CPrintPreviewState* pState,
                    const std::function<void()>& baseProc);

// The accessibility event of a popup that opens; TRUE.
BOOL NotifyPopupMenuShown(CZaraPopupMenu* pMenuPopup);
void OnClosePopupMenu(CZaraFrameImpl& impl, CZaraDockManager& dockMgr, CZaraPopupMenu* pMenuPopup);

// View-menu commands of bars: the check of pBar, or routing goes on.
void UpdateControlBarMenu(CZaraBaseControlBar* pBar, CCmdUI* pCmdUI);
// Shows a hidden bar, hides a visible one; FALSE without a bar.
BOOL ToggleControlBar(CZaraBaseControlBar* pBar);

// Destroys the frame's child windows, sliders last, hwndKeep left alone.
void DestroyChildWindows(CWnd* pFrame, HWND hwndKeep = nullptr);

// The in-place active OLE item of the active document of pFrame, or null.
COleClientItem* InPlaceActiveItem(CFrameWnd* pFrame);

}  // namespace frame_wnd
