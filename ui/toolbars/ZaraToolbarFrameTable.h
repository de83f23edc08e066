#pragma once
// What the toolbars ask of the frames, which sit above them. The frames
// library registers one table; until then, and for every entry left null,
// a frame answers as a frame without hooks: no tooltip of its own, no
// user-defined toolbars.

#include <afxwin.h>
#include <commctrl.h>
#include <afxext.h>

class CZaraToolbarButton;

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
};

void SetToolbarFrameTable(const ToolbarFrameTable* pTable);  // null: none
const ToolbarFrameTable& ToolbarFrames();

// The frame toolbars and their buttons answer to: the in-place frame that
// stands in for the top-level frame while it is active, else pWnd's
// top-level frame, else (no window) the application's main window.
CWnd* ToolbarTopLevelFrame(const CWnd* pWnd);

}  // namespace zara

// While set, toolbars, their buttons and popup menus use this frame where
// they would use their own top-level frame (an active OLE in-place frame
// stores itself here).
extern CFrameWnd* g_pTopLevelFrameOverride;
