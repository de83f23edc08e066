#pragma once
// What the looks read of tab windows and auto-hide buttons, with the answer
// for a plain 3D strip at the bottom (or a plain button) wherever the
// docking library has not registered the entry.

#include "ZaraLookDockingTable.h"
#include "ZaraLookTabsTable.h"

namespace zara {
namespace look {

// Style codes of the tabs table.
const int kTabStyleNotebook = 4;
const int kTabStyleVS2005 = 5;
const int kTabStyleLeftRightRounded = 6;
const int kTabStyleDivider = 8;
const int kTabStyleUnderline = 10;

inline int TabStyle(const CZaraBaseTabWnd* p)
{
    return p != nullptr && LookTabs().pfnStyle != nullptr ? LookTabs().pfnStyle(p) : 0;
}
inline BOOL IsFlatTabStyle(int nStyle) { return nStyle == 1 || nStyle == 2; }
// A dialog's tab strip that keeps the dialog's own 3D colours.
inline BOOL IsTabDialogColors(const CZaraBaseTabWnd* p)
{
    return p != nullptr && LookTabs().pfnIsDialogColors != nullptr && LookTabs().pfnIsDialogColors(p);
}
inline CWnd* TabWindow(const CZaraBaseTabWnd* p)
{
    return p != nullptr && LookTabs().pfnWnd != nullptr ? LookTabs().pfnWnd(p) : nullptr;
}
// 0 tabs at the bottom, 1 at the top.
inline int TabLocation(const CZaraBaseTabWnd* p)
{
    return p != nullptr && LookTabs().pfnLocation != nullptr ? LookTabs().pfnLocation(p) : 0;
}
inline int ActiveTab(const CZaraBaseTabWnd* p)
{
    return p != nullptr && LookTabs().pfnActiveTab != nullptr ? LookTabs().pfnActiveTab(p) : -1;
}
inline int HotTab(const CZaraBaseTabWnd* p)
{
    return p != nullptr && LookTabs().pfnHotTab != nullptr ? LookTabs().pfnHotTab(p) : -1;
}
inline LookTab Tab(const CZaraBaseTabWnd* p, int iTab)
{
    LookTab tab;
    if (p != nullptr && LookTabs().pfnTab != nullptr)
        LookTabs().pfnTab(p, iTab, tab);
    return tab;
}
// The tab's own colours while a look draws it (-1: none again).
inline void SetTabColor(const CZaraBaseTabWnd* p, int iTab, COLORREF clr)
{
    if (p != nullptr && LookTabs().pfnSetTabBkColor != nullptr)
        LookTabs().pfnSetTabBkColor(p, iTab, clr);
}
inline void SetTabTextColor(const CZaraBaseTabWnd* p, int iTab, COLORREF clr)
{
    if (p != nullptr && LookTabs().pfnSetTabTextColor != nullptr)
        LookTabs().pfnSetTabTextColor(p, iTab, clr);
}
// A button of a tab window's strip: held down, under the mouse.
inline void TabButtonState(CWnd* pButton, BOOL& bPushed, BOOL& bHighlighted)
{
    bPushed = bHighlighted = FALSE;
    if (pButton != nullptr && LookTabs().pfnTabButtonState != nullptr)
        LookTabs().pfnTabButtonState(pButton, bPushed, bHighlighted);
}
inline LookAutoHideButton AutoHideButton(CZaraAutoHideButton* pButton)
{
    LookAutoHideButton button;
    if (pButton != nullptr && LookDocking().pfnAutoHideButtonState != nullptr)
        LookDocking().pfnAutoHideButtonState(pButton, button);
    return button;
}

}  // namespace look
}  // namespace zara
