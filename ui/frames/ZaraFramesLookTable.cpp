// The frames' answers to what the looks ask of them.

#include "CZaraFrameImpl.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraSplitterWnd.h"
#include "CZaraStatusBar.h"
#include "ZaraLookFramesTable.h"

namespace {

void GetFrames(CArray<CWnd*, CWnd*>& frames)
{
    const CList<CFrameWnd*, CFrameWnd*>& list = CZaraFrameImpl::GetFrameList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        frames.Add(list.GetNext(pos));
}

int SplitterBorderWidth(CSplitterWnd* pSplitter)
{
    const CZaraSplitterWnd* pOwn = DYNAMIC_DOWNCAST(CZaraSplitterWnd, pSplitter);
    return pOwn != nullptr ? pOwn->m_nBorderSize : 2;
}

UINT StatusPaneStyle(CZaraStatusBar* /*pBar*/, CZaraStatusBarPaneInfo* pPane)
{
    return pPane != nullptr ? pPane->nStyle : 0;
}

COLORREF StatusPaneTextColor(CZaraStatusBar* /*pBar*/, CZaraStatusBarPaneInfo* pPane)
{
    return pPane != nullptr ? pPane->clrText : (COLORREF)-1;
}

// MDI children activate without the client's redraw lock: the look then
// redraws the whole client rather than each child's frame.
BOOL IsMDIRedrawWholeClient()
{
    return CZaraMDIFrameWnd::m_bSkipRedrawLock;
}

zara::LookFramesTable MakeTable()
{
    zara::LookFramesTable table;
    table.pfnGetFrames = GetFrames;
    table.pfnIsMDIRedrawWholeClient = IsMDIRedrawWholeClient;
    table.pfnSplitterBorderWidth = SplitterBorderWidth;
    table.pfnStatusPaneStyle = StatusPaneStyle;
    table.pfnStatusPaneTextColor = StatusPaneTextColor;
    return table;
}

const zara::LookFramesTable s_table = MakeTable();
const bool s_bRegistered = (zara::SetLookFramesTable(&s_table), true);

}  // namespace
