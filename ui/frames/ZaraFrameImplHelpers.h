#pragma once
// Helpers shared by the frame implementation's source files.

#include "CZaraFrameImpl.h"
#include "CZaraToolBar.h"
#include "ZaraFramesRibbonTable.h"

namespace frame_impl {

inline BOOL IsKeyDown(int nKey)
{
    return (CZaraFrameImpl::s_pfnGetKeyState(nKey) & 0x8000) != 0;
}

// Toolbar windows of the global list that are permanent MFC windows. The
// walk goes over the handles the list held when it began, each looked up
// again before its call: a call may destroy bars, the frame with them, and
// those leave the list as they go.
template <class F>
void ForEachPermanentToolbar(F f)
{
    CObList& toolbars = CZaraToolBar::GetAllToolbars();
    CArray<HWND, HWND> handles;
    for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
        CZaraToolBar* pToolBar = static_cast<CZaraToolBar*>(toolbars.GetNext(pos));
        if (pToolBar != nullptr && pToolBar->GetSafeHwnd() != nullptr)
            handles.Add(pToolBar->GetSafeHwnd());
    }
    for (INT_PTR i = 0; i < handles.GetSize(); i++) {
        CZaraToolBar* pToolBar = DYNAMIC_DOWNCAST(CZaraToolBar, CWnd::FromHandlePermanent(handles[i]));
        if (pToolBar != nullptr && toolbars.Find(pToolBar) != nullptr)
            f(pToolBar);
    }
}

inline BOOL IsInside(HWND hwndOuter, HWND hwnd)
{
    return hwndOuter != nullptr && hwnd != nullptr && (hwnd == hwndOuter || ::IsChild(hwndOuter, hwnd));
}

inline CWnd* BackstageWindow(CZaraRibbonBackstageView* pView)
{
    auto pfn = zara::FramesRibbon().pfnBackstageWindow;
    return pView != nullptr && pfn != nullptr ? pfn(pView) : nullptr;
}

inline BOOL IsBarVisible(CWnd* pBar)
{
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr && (pBar->GetStyle() & WS_VISIBLE) != 0;
}

}  // namespace frame_impl
