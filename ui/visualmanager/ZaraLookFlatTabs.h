#pragma once
// What the flat looks (VS2010, VS2012) read of a tab window, with the answer
// for a plain strip wherever the docking library leaves an entry null.

#include "ZaraLookTabQueries.h"

namespace zara {
namespace look {
namespace flat_tabs {

inline BOOL AskTabs(BOOL (*pfn)(const CZaraBaseTabWnd*), const CZaraBaseTabWnd* p)
{
    return p != nullptr && pfn != nullptr && pfn(p);
}

inline BOOL IsDialogTabCtrl(const CZaraBaseTabWnd* p)
{
    return zara::LookTabs().pfnIsDialogTabCtrl != nullptr ? AskTabs(zara::LookTabs().pfnIsDialogTabCtrl, p)
                                                          : zara::look::IsTabDialogColors(p);
}

inline BOOL IsVisualManagerStyle(const CZaraBaseTabWnd* p)
{
    return AskTabs(zara::LookTabs().pfnIsVisualManagerStyle, p);
}

// A property sheet's tab control that keeps the dialog's own drawing.
inline BOOL IsPlainDialogTabs(const CZaraBaseTabWnd* p)
{
    return IsDialogTabCtrl(p) && !IsVisualManagerStyle(p);
}

inline BOOL IsMDITabs(const CZaraBaseTabWnd* p)
{
    return AskTabs(zara::LookTabs().pfnIsMDITabs, p);
}

inline BOOL IsLineStyle(int nStyle)
{
    return nStyle == zara::look::kTabStyleDivider || nStyle == zara::look::kTabStyleUnderline;
}

// Flat, notebook or VS2005 tabs: the older looks draw them.
inline BOOL IsOldStyle(int nStyle)
{
    return zara::look::IsFlatTabStyle(nStyle) || nStyle == zara::look::kTabStyleNotebook ||
           nStyle == zara::look::kTabStyleVS2005;
}

// The MDI tab strips this look frames itself.
inline BOOL IsFramedMDITabs(const CZaraBaseTabWnd* p)
{
    return !IsPlainDialogTabs(p) && IsMDITabs(p) && !IsOldStyle(zara::look::TabStyle(p));
}

inline int TabBorderSize(const CZaraBaseTabWnd* p)
{
    return p != nullptr && zara::LookTabs().pfnTabBorderSize != nullptr ? zara::LookTabs().pfnTabBorderSize(p) : 2;
}

inline CWnd* ParentOf(const CZaraBaseTabWnd* p)
{
    CWnd* pWnd = zara::look::TabWindow(p);
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd->GetParent() : nullptr;
}

// A tab outline's points, freed with the object.
struct TabOutline {
    LPPOINT lpPoints = nullptr;
    int nPoints = 0;
    ~TabOutline() { delete[] lpPoints; }
};

}  // namespace flat_tabs
}  // namespace look
}  // namespace zara
