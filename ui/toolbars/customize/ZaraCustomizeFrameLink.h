#pragma once
// What the customisation sheet asks of the frames library above it. The
// frames register their answers; an entry left null answers as described
// beside it.

#include <afxwin.h>

namespace zara {

struct CustomizeFrameLink {
    // The windows dialog of an MDI frame: its command and its menu text.
    // FALSE when the frame is no MDI frame or has no windows dialog; null:
    // no frame has one.
    BOOL (*pfnWindowsDialog)(CFrameWnd* pFrame, UINT& uiCmd, CString& strText) = nullptr;
    // The command the frame keeps for itself (its control-bars menu entry),
    // never listed by the sheet; 0 none. Null: no frame keeps one.
    UINT (*pfnReservedCommand)(CFrameWnd* pFrame) = nullptr;
};

// Keeps every entry the link leaves null; returns the link before.
const CustomizeFrameLink& SetCustomizeFrameLink(const CustomizeFrameLink& link);
const CustomizeFrameLink& GetCustomizeFrameLink();

}  // namespace zara
