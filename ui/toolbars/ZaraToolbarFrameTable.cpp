#include "ZaraToolbarFrameTable.h"

namespace {

// Function-local: the frames register from a static initialiser of their
// own, in no set order with this file.
const zara::ToolbarFrameTable*& Registered()
{
    static const zara::ToolbarFrameTable* s_pTable = nullptr;
    return s_pTable;
}

}  // namespace

namespace zara {

void SetToolbarFrameTable(const ToolbarFrameTable* pTable)
{
    Registered() = pTable;
}

const ToolbarFrameTable& ToolbarFrames()
{
    static const ToolbarFrameTable s_empty;
    return Registered() != nullptr ? *Registered() : s_empty;
}

CWnd* ToolbarTopLevelFrame(const CWnd* pWnd)
{
    if (g_pTopLevelFrameOverride != nullptr)
        return g_pTopLevelFrameOverride;
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        return pWnd->GetTopLevelFrame();
    return pWnd == nullptr ? AfxGetMainWnd() : nullptr;
}

}  // namespace zara

void zara::ReactivateTearOffFrame()
{
    if (ToolbarFrames().pfnReactivateTearOffFrame != nullptr)
        ToolbarFrames().pfnReactivateTearOffFrame();
}
