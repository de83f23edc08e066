/*
 * Counts the live deferrals of each thread, so with nested ones immediate painting resumes only
 * after the last has ended.
 */
#include "ZaraPaintDeferral.h"

namespace zara {

namespace {

thread_local int t_nDeferrals = 0;

}  // namespace

PaintDeferral::PaintDeferral()
{
    ++t_nDeferrals;
}

PaintDeferral::~PaintDeferral()
{
    --t_nDeferrals;
}

BOOL PaintDeferral::IsActive()
{
    return t_nDeferrals > 0;
}

UINT PaintDeferral::RedrawFlags(UINT nFlags)
{
    // Invalidation flags pass through, so the area still awaits a later paint.
    return IsActive() ? nFlags & ~(RDW_UPDATENOW | RDW_ERASENOW) : nFlags;
}

void PaintDeferral::Update(HWND hwnd)
{
    if (!IsActive() && hwnd != nullptr)
        ::UpdateWindow(hwnd);
}

}  // namespace zara
