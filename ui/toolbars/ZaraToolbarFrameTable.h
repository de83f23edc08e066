#pragma once
// What the toolbars ask of the frames, which sit above them. The frames
// library registers one table; until then, and for every entry left null,
// a frame answers as a frame without hooks: no tooltip of its own, no
// user-defined toolbars.

#include <afxwin.h>
#include <commctrl.h>
#include <afxext.h>

class CZaraControlBar;
class CZaraMenuBar;
class CZaraPopupMenu;
class CZaraToolbarButton;
class CZaraToolbarMenuButton;

namespace zara {

struct ToolbarFrameTable {
    // The frame's menu-button tooltip hook fills the tool for the button;
    // FALSE when pFrame is none of the library's frames or it declines.
    BOOL (*pfnOnMenuButtonToolHitTest)(CWnd* pFrame, CZaraToolbarButton* pButton, TOOLINFO* pTI) = nullptr;
    // The frame's tooltip text for a toolbar button; FALSE: none given.
    BOOL (*pfnGetToolbarButtonToolTipText)(CWnd* pFrame, CZaraToolbarButton* pButton,
                                           CString& strText) = nullptr;
    // The bar's control id lies in the frame's range of user toolbars.
    BOOL (*pfnIsUserToolbarID)(CWnd* pFrame, CWnd* pBar) = nullptr;
    // The menu bar's window was made: the frame implementation of its
    // parent (an SDI or MDI frame of the library) or, failing that, of its
    // parent frame when that is an OLE in-place frame records the bar and
    // gives it the frame's menu. FALSE when no frame took it.
    BOOL (*pfnAttachMenuBar)(CZaraMenuBar* pBar) = nullptr;

    // ---- popup menus
    // The frame records the popup as the active one (NULL: none is
    // active); FALSE refuses it. Any other frame allows.
    BOOL (*pfnShowPopupMenu)(CWnd* pFrame, CZaraPopupMenu* pMenu) = nullptr;
    // The popup is closing: the frame forgets it when it is the active one.
    void (*pfnOnClosePopupMenu)(CWnd* pFrame, CZaraPopupMenu* pMenu) = nullptr;
    // The frame's hook that paints a popup's side strip.
    void (*pfnOnDrawMenuSideStrip)(CWnd* pFrame, CDC* pDC, CZaraPopupMenu* pMenu, CRect rectStrip) = nullptr;
    // TRUE when the frame drew the menu row's image itself.
    BOOL (*pfnOnDrawMenuImage)(CWnd* pFrame, CDC* pDC, CZaraToolbarMenuButton* pItem,
                               const CRect& rectImage) = nullptr;
    // The dialog, property page or sheet pWnd learns of the popup open
    // over it (NULL: closed); FALSE when pWnd is none of them. The
    // dialogs' library fills this entry.
    BOOL (*pfnSetActiveMenu)(CWnd* pWnd, CZaraPopupMenu* pMenu) = nullptr;
    // The frame consents to the popup becoming the floating bar (the
    // library's frames do; null consents).
    BOOL (*pfnOnTearOffMenu)(CWnd* pFrame, CZaraPopupMenu* pMenu, CZaraControlBar* pBar) = nullptr;
    // After a toolbar sent or posted a command: the detached MDI frame the
    // user worked in becomes active again (null: nothing to do).
    void (*pfnReactivateTearOffFrame)() = nullptr;

    // ---- customisation
    // The name the customisation sheet of pFrame gives a command (its
    // command list), for the rows of a toolbar's button list; FALSE: no
    // name. The customisation library fills this entry.
    BOOL (*pfnGetCommandName)(CWnd* pFrame, UINT uiCmd, CString& strName) = nullptr;
};

void SetToolbarFrameTable(const ToolbarFrameTable* pTable);  // null: none
const ToolbarFrameTable& ToolbarFrames();

// The frame toolbars and their buttons answer to: the in-place frame that
// stands in for the top-level frame while it is active, else pWnd's
// top-level frame, else (no window) the application's main window.
CWnd* ToolbarTopLevelFrame(const CWnd* pWnd);

// Runs the frames' reactivation of a detached frame, when they registered one.
void ReactivateTearOffFrame();

}  // namespace zara

// While set, toolbars, their buttons and popup menus use this frame where
// they would use their own top-level frame (an active OLE in-place frame
// stores itself here).
extern CFrameWnd* g_pTopLevelFrameOverride;
