/*
 * Lets the looks ask about controls, dialogs, frames, grids and planner views without knowing
 * whether the library that owns them has registered. A query fetches its library's table anew on
 * each call, so a late registration takes effect at once. Simple answers go through Ask, which
 * falls back to a neutral default; answers that fill a structure or reference parameters test the
 * entry by hand. Some queries also test the object pointer, while the others hand it to the entry
 * unchecked, so look at the one you call before passing null.
 */
#pragma once
// The neighbour state the default look reads, with the answer for a plain
// item wherever the owning library has not registered its table entry.

#include "ZaraLookControlsTable.h"
#include "ZaraLookDialogsTable.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookGridTable.h"
#include "ZaraLookPlannerTable.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraLookToolbarsTable.h"

namespace zara {
namespace look {

// A menu image's size, for the image column of popup menus; without the
// toolbars library, the menu glyphs' size.
CSize MenuImageSize();

// Calls the entry when it is registered, else answers the default.
template <typename Fn, typename Result, typename... Args>
Result Ask(Fn pfn, Result resDefault, Args... args)
{
    // Only the entry is tested for null, not the arguments. Result is deduced from the default
    // alone, which is why callers cast nullptr and -1 to the wanted type. Arguments travel by
    // value, so an entry that writes through a reference would change only a local copy; such
    // entries are called directly instead.
    return pfn != nullptr ? pfn(args...) : resDefault;
}

// ---- basic controls
inline CWnd* ButtonWnd(CZaraButton* p) { return Ask(LookControls().pfnButtonWnd, (CWnd*)nullptr, p); }
inline BOOL IsButtonDisabled(CZaraButton* p) { return Ask(LookControls().pfnIsButtonDisabled, FALSE, p); }
inline BOOL IsButtonPressed(CZaraButton* p) { return Ask(LookControls().pfnIsButtonPressed, FALSE, p); }
inline BOOL IsButtonHot(CZaraButton* p) { return Ask(LookControls().pfnIsButtonHot, FALSE, p); }
inline BOOL IsButtonChecked(CZaraButton* p) { return Ask(LookControls().pfnIsButtonChecked, FALSE, p); }
inline BOOL IsDefaultButton(CZaraButton* p, BOOL bCheckFocus)
{
    return Ask(LookControls().pfnIsDefaultButton, FALSE, p, bCheckFocus);
}
inline BOOL IsEditBrowseBoxed(CZaraEdit* p) { return Ask(LookControls().pfnIsEditBrowseBoxed, FALSE, p); }
inline CWnd* EditWnd(CZaraEdit* p) { return Ask(LookControls().pfnEditWnd, (CWnd*)nullptr, p); }
inline BOOL IsClearButtonPushed(CWnd* p) { return Ask(LookControls().pfnIsClearButtonPushed, FALSE, p); }
inline BOOL IsClearButtonHot(CWnd* p) { return Ask(LookControls().pfnIsClearButtonHot, FALSE, p); }
inline CWnd* ScrollBarWnd(CZaraScrollBar* p) { return Ask(LookControls().pfnScrollBarWnd, (CWnd*)nullptr, p); }

// ---- dialogs
inline LookPopupCaption PopupCaption(CZaraPopupWindow* p)
{
    // The entry fills a default-constructed caption, so whatever it leaves alone, or all of it
    // without an entry, keeps the defaults.
    LookPopupCaption caption;
    if (LookDialogs().pfnGetPopupCaption != nullptr)
        LookDialogs().pfnGetPopupCaption(p, caption);
    return caption;
}
inline BOOL IsPopupButtonPushed(CZaraPopupWndButton* p)
{
    return Ask(LookDialogs().pfnIsPopupButtonPushed, FALSE, p);
}
inline BOOL IsPopupButtonHot(CZaraPopupWndButton* p)
{
    return Ask(LookDialogs().pfnIsPopupButtonHot, FALSE, p);
}
inline CWnd* PopupButtonWnd(CZaraPopupWndButton* p)
{
    return Ask(LookDialogs().pfnPopupButtonWnd, (CWnd*)nullptr, p);
}

// A property sheet in the look's style, with its header band's height.
inline CZaraPropertySheet* StyledPropertySheet(CWnd* p, int& nHeaderHeight)
{
    // Cleared first so that the caller has a defined height even when the result is null.
    nHeaderHeight = 0;
    return p != nullptr && LookDialogs().pfnStyledPropertySheet != nullptr
               ? LookDialogs().pfnStyledPropertySheet(p, nHeaderHeight)
               : nullptr;
}

// ---- frames
// A frame's ribbon bar, as the ribbon answers for it.
inline CZaraRibbonBar* FrameRibbonBar(CWnd* p)
{
    // The frame pointer goes to the entry unchecked, unlike in AsRibbonBar. The result may be
    // null, and the ribbon queries below accept that, so the calls can be chained.
    return Ask(LookRibbon().pfnFrameRibbonBar, (CZaraRibbonBar*)nullptr, p);
}
inline BOOL IsRibbonReplacingCaption(CZaraRibbonBar* p)
{
    // A frame without a ribbon, or a ribbon without this entry, counts as keeping its own caption.
    return p != nullptr && Ask(LookRibbon().pfnIsRibbonReplacingCaption, FALSE, p);
}
inline int RibbonCaptionHeight(CZaraRibbonBar* p)
{
    // Zero stands for no bar as well as for no entry, so the result can be used in layout sums
    // without a further test.
    return p != nullptr ? Ask(LookRibbon().pfnRibbonCaptionHeight, 0, p) : 0;
}
inline CZaraRibbonBar* AsRibbonBar(CWnd* p)
{
    return p != nullptr ? Ask(LookRibbon().pfnAsRibbonBar, (CZaraRibbonBar*)nullptr, p) : nullptr;
}
// A bar the ribbon leaves unanswered reads as a plain ribbon with its tabs.
inline LookRibbonFrame RibbonFrame(CZaraRibbonBar* p)
{
    // The defaults describe a visible ribbon without a backstage view and with all extents zero.
    LookRibbonFrame frame;
    if (p != nullptr && LookRibbon().pfnGetRibbonFrame != nullptr)
        LookRibbon().pfnGetRibbonFrame(p, frame);
    return frame;
}
inline BOOL IsFrameRegionRemoved(CWnd* p)
{
    return Ask(LookFrames().pfnIsFrameRegionRemoved, FALSE, p);
}
inline BOOL IsMDIRedrawWholeClient()
{
    // This entry takes no object, so Ask is called with an empty argument pack.
    return Ask(LookFrames().pfnIsMDIRedrawWholeClient, FALSE);
}
inline UINT StatusPaneStyle(CZaraStatusBar* pBar, CZaraStatusBarPaneInfo* pPane)
{
    return Ask(LookFrames().pfnStatusPaneStyle, 0u, pBar, pPane);
}
inline COLORREF StatusPaneTextColor(CZaraStatusBar* pBar, CZaraStatusBarPaneInfo* pPane)
{
    // As a COLORREF, -1 is 0xFFFFFFFF. RGB() leaves the top byte zero, so no colour it makes can
    // equal this value, and black (0) stays a real answer.
    return Ask(LookFrames().pfnStatusPaneTextColor, (COLORREF)-1, pBar, pPane);
}
inline BOOL IsCaptionBarMessageBar(CZaraCaptionBar* p)
{
    return Ask(LookFrames().pfnIsCaptionBarMessageBar, FALSE, p);
}
inline COLORREF CaptionBarBackColor(CZaraCaptionBar* p)
{
    return Ask(LookFrames().pfnCaptionBarBackColor, (COLORREF)-1, p);
}
inline COLORREF CaptionBarTextColor(CZaraCaptionBar* p)
{
    return Ask(LookFrames().pfnCaptionBarTextColor, (COLORREF)-1, p);
}
inline BOOL GetTasksGroup(CZaraTasksGroup* p, LookTasksGroup& group)
{
    // Without the entry the group is not touched, so test the result before reading it.
    return LookFrames().pfnGetTasksGroup != nullptr && LookFrames().pfnGetTasksGroup(p, group);
}
inline BOOL GetTask(CZaraTask* p, LookTask& task)
{
    // The same rule as for GetTasksGroup: on FALSE the task may still hold what the caller put
    // there.
    return LookFrames().pfnGetTask != nullptr && LookFrames().pfnGetTask(p, task);
}
// A splitter of unknown width has the usual two-pixel border.
inline int SplitterBorderWidth(CSplitterWnd* p)
{
    // A null splitter and a missing entry both give 2; the null test keeps the entry from being
    // called without an object.
    return p != nullptr ? Ask(LookFrames().pfnSplitterBorderWidth, 2, p) : 2;
}

// ---- grid and property list
inline CWnd* GridWnd(CZaraGridCtrl* p)
{
    return Ask(LookGrid().pfnGridWnd, (CWnd*)nullptr, p);
}
inline BOOL IsGridFocused(CZaraGridCtrl* p)
{
    return Ask(LookGrid().pfnIsGridFocused, FALSE, p);
}
inline BOOL IsGridGrayed(CZaraGridCtrl* p)
{
    return Ask(LookGrid().pfnIsGridGrayed, FALSE, p);
}
inline BOOL IsGridBarColors(CZaraGridCtrl* p)
{
    return Ask(LookGrid().pfnIsGridBarColors, FALSE, p);
}
// -1 when the grid has no colour for it.
inline COLORREF GridSortedColumnColor(CZaraGridCtrl* p)
{
    return Ask(LookGrid().pfnGridSortedColumnColor, (COLORREF)-1, p);
}
inline COLORREF GridBackgroundColor(CZaraGridCtrl* p)
{
    return Ask(LookGrid().pfnGridBackgroundColor, (COLORREF)-1, p);
}
inline void GridCaptionLineColors(CZaraGridCtrl* p, COLORREF& clrVert, COLORREF& clrHorz)
{
    // Both are preset, so an entry that writes only one colour leaves the other at -1.
    clrVert = clrHorz = (COLORREF)-1;
    if (LookGrid().pfnGridCaptionLineColors != nullptr)
        LookGrid().pfnGridCaptionLineColors(p, clrVert, clrHorz);
}
inline CZaraGridCtrl* ReportGrid(CZaraReportCtrl* p)
{
    // The result can be null, and the grid queries above pass their pointer on unchecked, so test
    // it before handing it to them.
    return Ask(LookGrid().pfnReportGrid, (CZaraGridCtrl*)nullptr, p);
}
inline BOOL IsPropListBarColors(CZaraPropList* p) { return Ask(LookGrid().pfnIsPropListBarColors, FALSE, p); }
// The default here is TRUE, unlike in most queries of this group: a FALSE would draw every list as
// disabled until the grid library registers. IsPropEnabled does the same for a single property.
inline BOOL IsPropListEnabled(CZaraPropList* p) { return Ask(LookGrid().pfnIsPropListEnabled, TRUE, p); }
inline BOOL IsPropEnabled(CZaraProp* p) { return Ask(LookGrid().pfnIsPropEnabled, TRUE, p); }

// ---- planner
inline BOOL IsPlannerView(CZaraPlannerView* p, LookPlannerViewKind kind)
{
    // A null view is of no kind. The table's contract also counts derived classes, so a view may
    // match more than one kind and the order of a caller's tests can matter.
    return p != nullptr && Ask(LookPlanner().pfnIsViewKind, FALSE, p, kind);
}
inline LookPlannerColors PlannerColors(CZaraPlannerView* p)
{
    // Colours start as 0xFF000000, which tells the look to use its own, and the drawing style as
    // 0. The view pointer is not tested here, unlike in IsPlannerView.
    LookPlannerColors colors;
    if (LookPlanner().pfnGetPlannerColors != nullptr)
        LookPlanner().pfnGetPlannerColors(p, colors);
    return colors;
}

}  // namespace look
}  // namespace zara
