#pragma once
// What the looks ask of the frames library (frame windows, caption bars,
// status bars, tasks panes, popup alerts, splitters). The library registers
// one table from a static initialiser; until then, and for every entry it
// leaves null, there are no frames and a part reads as a plain one.

#include "afxwin.h"

class CSplitterWnd;
class CZaraCaptionBar;
class CZaraRibbonBar;
class CZaraStatusBar;
class CZaraStatusBarPaneInfo;
class CZaraTask;
class CZaraTasksGroup;

namespace zara {

// A group of a tasks pane or toolbox as its caption is drawn. The two
// offsets are the pane's own, -1 for the look's.
struct LookTasksGroup {
    CRect rectCaption;
    CString strName;
    BOOL bSpecial = FALSE;
    BOOL bToolBoxPage = FALSE;  // the group is a page of a toolbox
    BOOL bCollapsed = FALSE;
    HICON hIcon = nullptr;
    CSize sizeIcon;
    COLORREF clrText = (COLORREF)-1;
    COLORREF clrTextHot = (COLORREF)-1;
    int nCaptionHorzOffset = -1;
    int nCaptionVertOffset = -1;
};

// A task of a tasks pane with the pane's settings for it; the colours are
// the task's own (-1: none, the look's), the gap -1 for the look's.
struct LookTask {
    CRect rect;
    CString strName;
    UINT uiCommandID = 0;  // 0: a label
    int nIcon = -1;
    BOOL bIsSeparator = FALSE;
    BOOL bIsBold = FALSE;
    BOOL bEnabled = TRUE;
    BOOL bWrapText = FALSE;  // the pane wraps text of this task's kind
    BOOL bWrapTasks = FALSE;  // the pane wraps tasks (where a flat look puts any task's icon)
    COLORREF clrText = (COLORREF)-1;
    COLORREF clrTextHot = (COLORREF)-1;
    int nIconTextGap = -1;
    CFont* pFontBold = nullptr;  // the pane's bold font; null: the global one
};

struct LookFramesTable {
    // Every frame of the global frame list.
    void (*pfnGetFrames)(CArray<CWnd*, CWnd*>& frames) = nullptr;
    // The library's recorded top-level frame (the active frame of the
    // library, moved on when one is destroyed), or null.
    CWnd* (*pfnRecordedTopLevelFrame)() = nullptr;
    // The frame asks for its window region to be removed.
    BOOL (*pfnIsFrameRegionRemoved)(CWnd* pFrame) = nullptr;
    // The MDI frames' switch: redraw the whole MDI client instead of each child frame.
    BOOL (*pfnIsMDIRedrawWholeClient)() = nullptr;
    // A status-bar pane's style bits and its own text colour (-1: none).
    UINT (*pfnStatusPaneStyle)(CZaraStatusBar* pBar, CZaraStatusBarPaneInfo* pPane) = nullptr;
    COLORREF (*pfnStatusPaneTextColor)(CZaraStatusBar* pBar, CZaraStatusBarPaneInfo* pPane) = nullptr;
    // A status bar as the window it is.
    CWnd* (*pfnStatusBarWnd)(CZaraStatusBar* pBar) = nullptr;
    // A caption bar in message-bar mode, and its background colour (-1: default).
    BOOL (*pfnIsCaptionBarMessageBar)(CZaraCaptionBar* pBar) = nullptr;
    COLORREF (*pfnCaptionBarBackColor)(CZaraCaptionBar* pBar) = nullptr;
    // A caption bar's own text colour (-1: none).
    COLORREF (*pfnCaptionBarTextColor)(CZaraCaptionBar* pBar) = nullptr;
    // Tasks-pane groups and tasks; FALSE leaves nothing to draw.
    BOOL (*pfnGetTasksGroup)(CZaraTasksGroup* pGroup, LookTasksGroup& group) = nullptr;
    BOOL (*pfnGetTask)(CZaraTask* pTask, LookTask& task) = nullptr;
    // A splitter window's border width.
    int (*pfnSplitterBorderWidth)(CSplitterWnd* pSplitter) = nullptr;
    // The status bar's extended (right-hand) area in its client
    // coordinates; FALSE while it shows none.
    BOOL (*pfnStatusBarExtendedArea)(CWnd* pStatusBar, CRect& rect) = nullptr;
    // An outlook bar pane's page flag (it scrolls a page at a time); FALSE
    // for any other window.
    BOOL (*pfnIsOutlookPanePageMode)(CWnd* pPane) = nullptr;
    // An outlook bar pane shows a background image of its own; FALSE for
    // any other window.
    BOOL (*pfnIsOutlookPaneOwnBackground)(CWnd* pPane) = nullptr;
    // A dialog bar that paints its own look-aware background; FALSE for
    // any other window.
    BOOL (*pfnIsDialogBarOwnBackground)(CWnd* pBar) = nullptr;
};

void SetLookFramesTable(const LookFramesTable* pTable);  // null: none
const LookFramesTable& LookFrames();

}  // namespace zara
