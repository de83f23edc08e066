// The frames' answers to what the looks ask of them.

#include "CZaraCaptionBar.h"
#include "CZaraDialogBar.h"
#include "CZaraFrameImpl.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraOutlookBarPane.h"
#include "CZaraSplitterWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraStatusBar.h"
#include "CZaraTasksPane.h"
#include "CZaraTasksPaneGroupItem.h"
#include "CZaraTasksPanePage.h"
#include "CZaraTasksPaneTaskItem.h"
#include "ZaraLookFramesTable.h"
#include "ZaraToolbarFrameTable.h"

namespace {

void GetFrames(CArray<CWnd*, CWnd*>& frames)
{
    // The frames are appended to the caller's array, which is not emptied first. GetNext returns
    // the frame at pos and moves pos on, to null after the last one.
    const CList<CFrameWnd*, CFrameWnd*>& list = CZaraFrameImpl::GetFrameList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        frames.Add(list.GetNext(pos));
}

// The frame an in-place active server records for its bars to align with.
CWnd* RecordedTopLevelFrame()
{
    return g_pTopLevelFrameOverride;
}

BOOL IsFrameRegionRemoved(CWnd* pFrame)
{
    // A window without a frame implementation counts as one whose region was not removed.
    const CZaraFrameImpl* pImpl = CZaraFrameImpl::FromFrame(pFrame);
    return pImpl != nullptr && pImpl->m_bRemoveWindowRegion;
}

int SplitterBorderWidth(CSplitterWnd* pSplitter)
{
    // A plain MFC splitter has no m_nBorderSize to read, so it gets the fixed width 2.
    const CZaraSplitterWnd* pOwn = DYNAMIC_DOWNCAST(CZaraSplitterWnd, pSplitter);
    return pOwn != nullptr ? pOwn->m_nBorderSize : 2;
}

UINT StatusPaneStyle(CZaraStatusBar* /*pBar*/, CZaraStatusBarPaneInfo* pPane)
{
    return pPane != nullptr ? pPane->nStyle : 0;
}

COLORREF StatusPaneTextColor(CZaraStatusBar* /*pBar*/, CZaraStatusBarPaneInfo* pPane)
{
    // (COLORREF)-1 is 0xFFFFFFFF. RGB() leaves the top byte zero, so no colour made with it can be
    // mistaken for this "none" value.
    return pPane != nullptr ? pPane->clrText : (COLORREF)-1;
}

// MDI children activate without the client's redraw lock: the look then
// redraws the whole client rather than each child's frame.
BOOL IsMDIRedrawWholeClient()
{
    return CZaraMDIFrameWnd::m_bSkipRedrawLock;
}

// The tasks pane hands the look its records behind opaque pointers.
CZaraTasksPane* PaneOfGroup(const CZaraTasksPaneGroupItem* pGroup)
{
    // The way leads from group to page to pane. The result may be null even for a valid group, so
    // callers test it before they read pane settings.
    return pGroup != nullptr && pGroup->m_pPage != nullptr ? pGroup->m_pPage->m_pTaskPane : nullptr;
}

BOOL GetTasksGroup(CZaraTasksGroup* pLookGroup, zara::LookTasksGroup& group)
{
    // The cast cannot check its input: the pointer must be one that began as a
    // CZaraTasksPaneGroupItem. For null the function returns FALSE and leaves the caller's record
    // untouched.
    const auto* pGroup = reinterpret_cast<CZaraTasksPaneGroupItem*>(pLookGroup);
    if (pGroup == nullptr)
        return FALSE;
    const CZaraTasksPane* pPane = PaneOfGroup(pGroup);
    group.rectCaption = pGroup->m_rectCaption;
    group.strName = pGroup->m_strName;
    group.bSpecial = pGroup->m_bIsSpecial;
    group.bToolBoxPage = pPane != nullptr && pPane->IsToolBox();
    group.bCollapsed = pGroup->m_bIsCollapsed;
    group.hIcon = pGroup->m_hIcon;
    group.sizeIcon = pGroup->m_sizeIcon;
    group.clrText = pGroup->m_clrText;
    group.clrTextHot = pGroup->m_clrTextHot;
    // A group not yet tied to a pane reports -1 for both offsets, so the look can tell this from
    // an offset of 0.
    group.nCaptionHorzOffset = pPane != nullptr ? pPane->m_nGroupCaptionHorzOffset : -1;
    group.nCaptionVertOffset = pPane != nullptr ? pPane->m_nGroupCaptionVertOffset : -1;
    return TRUE;
}

// The task's own colours (-1: none); each look picks its colours for a task
// without them.
BOOL GetTask(CZaraTask* pLookTask, zara::LookTask& task)
{
    // As with groups, the opaque pointer must have begun as a CZaraTasksPaneTaskItem.
    auto* pTask = reinterpret_cast<CZaraTasksPaneTaskItem*>(pLookTask);
    if (pTask == nullptr)
        return FALSE;
    CZaraTasksPane* pPane = PaneOfGroup(pTask->m_pGroup);
    task.rect = pTask->m_rect;
    task.strName = pTask->m_strName;
    task.uiCommandID = pTask->m_uiCommandID;
    task.nIcon = pTask->m_nIcon;
    task.bIsSeparator = pTask->m_bIsSeparator;
    task.bIsBold = pTask->m_bIsBold;
    task.bEnabled = pTask->m_bEnabled;
    task.clrText = pTask->m_clrText;
    task.clrTextHot = pTask->m_clrTextHot;
    // Without a pane these four fields keep the values the caller's record came with.
    if (pPane != nullptr) {
        // A task with command 0 is a label and follows m_bWrapLabels; others follow m_bWrapTasks.
        // With labels wrapped and tasks not, a task with command 0 gets bWrapText TRUE while its
        // bWrapTasks stays FALSE.
        task.bWrapText = pTask->m_uiCommandID == 0 ? pPane->m_bWrapLabels : pPane->m_bWrapTasks;
        task.bWrapTasks = pPane->m_bWrapTasks;
        task.nIconTextGap = pPane->m_nTasksIconTextGap;
        // The look gets the font's address and not a copy, so it must not delete the font.
        task.pFontBold = &pPane->GetBoldFont();
    }
    return TRUE;
}

BOOL IsCaptionBarMessageBar(CZaraCaptionBar* pBar)
{
    return pBar != nullptr && pBar->IsMessageBarMode();
}

COLORREF CaptionBarBackColor(CZaraCaptionBar* pBar)
{
    // As for status panes, (COLORREF)-1 stands for no colour; a null bar gives the same answer as
    // a bar whose colour holds that value.
    return pBar != nullptr ? pBar->m_clrBarBackground : (COLORREF)-1;
}

COLORREF CaptionBarTextColor(CZaraCaptionBar* pBar)
{
    return pBar != nullptr ? pBar->m_clrBarText : (COLORREF)-1;
}

// The conversion to CWnd needs the full class definition, which this file includes; code that only
// has a forward declaration cannot make it.
CWnd* StatusBarWnd(CZaraStatusBar* pBar) { return pBar; }

BOOL StatusBarExtendedArea(CWnd* pWnd, CRect& rect)
{
    const CZaraStatusBar* pBar = DYNAMIC_DOWNCAST(CZaraStatusBar, pWnd);
    // For a window that is not a library status bar, rect is left as it was, so the caller may
    // read it only after TRUE.
    return pBar != nullptr && pBar->GetExtendedArea(rect);
}

BOOL IsOutlookPanePageMode(CWnd* pWnd)
{
    // The look passes a plain CWnd, so the class is checked at run time; null or another class
    // gives FALSE.
    const CZaraOutlookBarPane* pPane = DYNAMIC_DOWNCAST(CZaraOutlookBarPane, pWnd);
    return pPane != nullptr && pPane->m_bPageScrollMode;
}

BOOL IsOutlookPaneOwnBackground(CWnd* pWnd)
{
    const CZaraOutlookBarPane* pPane = DYNAMIC_DOWNCAST(CZaraOutlookBarPane, pWnd);
    return pPane != nullptr && pPane->IsHighColor();
}

// A dialog bar in the look's style erases through the look's dialog-bar
// fill, not through the docking bars' background.
BOOL IsDialogBarOwnBackground(CWnd* pWnd)
{
    CZaraDialogBar* pBar = DYNAMIC_DOWNCAST(CZaraDialogBar, pWnd);
    return pBar != nullptr && pBar->GetImpl().IsVisualManagerStyle();
}

zara::LookFramesTable MakeTable()
{
    zara::LookFramesTable table;
    table.pfnGetFrames = GetFrames;
    table.pfnRecordedTopLevelFrame = RecordedTopLevelFrame;
    table.pfnIsFrameRegionRemoved = IsFrameRegionRemoved;
    table.pfnIsMDIRedrawWholeClient = IsMDIRedrawWholeClient;
    table.pfnSplitterBorderWidth = SplitterBorderWidth;
    table.pfnStatusPaneStyle = StatusPaneStyle;
    table.pfnStatusPaneTextColor = StatusPaneTextColor;
    table.pfnStatusBarWnd = StatusBarWnd;
    table.pfnIsCaptionBarMessageBar = IsCaptionBarMessageBar;
    table.pfnCaptionBarBackColor = CaptionBarBackColor;
    table.pfnCaptionBarTextColor = CaptionBarTextColor;
    table.pfnGetTasksGroup = GetTasksGroup;
    table.pfnGetTask = GetTask;
    table.pfnStatusBarExtendedArea = StatusBarExtendedArea;
    table.pfnIsOutlookPanePageMode = IsOutlookPanePageMode;
    table.pfnIsOutlookPaneOwnBackground = IsOutlookPaneOwnBackground;
    table.pfnIsDialogBarOwnBackground = IsDialogBarOwnBackground;
    return table;
}

// The registered table is used by address, so it has static lifetime. It must stay above
// s_bRegistered: objects in one file are initialised in the order of their definitions, and the
// table has to be filled before it is handed over.
const zara::LookFramesTable s_table = MakeTable();
// The comma expression calls SetLookFramesTable for its effect and yields true, which turns the
// registration into an initialiser that runs without an explicit call.
const bool s_bRegistered = (zara::SetLookFramesTable(&s_table), true);

}  // namespace
