// A top-level frame's non-client, mouse and caption-text messages as the
// single- and multiple-document frames handle them alike.

#include "CZaraFrameImpl.h"

#include "ZaraFrameWndShared.h"
#include "CZaraVisualManager.h"

// Runs the frame implementation's own handler for each message and decides whether and when the
// default processing, passed in as a callable, follows. Some handlers replace the default, others
// only precede or follow it. Where the default can destroy the frame, the window handle is copied
// first and tested afterwards, before any member is used.
void CZaraFrameImpl::HandleNcPaint(const DefaultProc& defaultProc)
{
    if (!OnNcPaint())
        defaultProc();
}

// The short circuit matters: baseProc does not run once OnNcActivate has answered TRUE.
BOOL CZaraFrameImpl::HandleNcActivate(BOOL bActive, const std::function<BOOL()>& baseProc)
{
    return OnNcActivate(bActive) || baseProc();
}

void CZaraFrameImpl::HandleNcMouseMove(UINT nHitTest, CPoint point, const DefaultProc& defaultProc)
{
    OnNcMouseMove(nHitTest, point);
    if (!frame_wnd::SkipNcMouseMoveDefault(m_pFrame, nHitTest))
        defaultProc();
}

LRESULT CZaraFrameImpl::HandleNcHitTest(CPoint point, const DefaultProc& defaultProc)
{
    // Zero means that the implementation has no opinion on the point, and the default decides.
    const UINT nHit = OnNcHitTest(point);
    return nHit != 0 ? static_cast<LRESULT>(nHit) : defaultProc();
}

void CZaraFrameImpl::HandleNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp, const DefaultProc& defaultProc)
{
    if (!OnNcCalcSize(bCalcValidRects, lpncsp))
        defaultProc();
}

void CZaraFrameImpl::HandleStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct, const DefaultProc& defaultProc)
{
    // A change the look must follow has been posted to the frame already.
    OnStyleChanging(nStyleType, lpStyleStruct);
    defaultProc();
}

void CZaraFrameImpl::HandleSysCommand(UINT nID, LPARAM lParam, const std::function<void()>& baseProc)
{
    OnSysCommand(nID, lParam);
    // After baseProc neither m_pFrame nor this object may be read until the copied handle proves
    // to be a window still. The system uses the low four bits of the command, hence the mask:
    // 0xF122 becomes 0xF120, SC_RESTORE.
    const HWND hwnd = m_pFrame->GetSafeHwnd();
    baseProc();
    // The command may have closed the frame and this with it.
    if ((nID & 0xFFF0) == SC_RESTORE && ::IsWindow(hwnd))
        RaiseOverlayPage();
}

void CZaraFrameImpl::HandleMouseMove(CPoint point, const DefaultProc& defaultProc)
{
    OnMouseMove(point);
    defaultProc();
}

// The sense is the reverse of HandleNcPaint: here TRUE from the handler lets the default run.
void CZaraFrameImpl::HandleLButtonDown(CPoint point, const DefaultProc& defaultProc)
{
    if (OnLButtonDown(point))
        defaultProc();
}

void CZaraFrameImpl::HandleLButtonUp(CPoint point, const DefaultProc& defaultProc)
{
    if (OnLButtonUp(point))
        defaultProc();
}

void CZaraFrameImpl::HandleNcLButtonDown(const DefaultProc& defaultProc)
{
    const HWND hwnd = m_pFrame->GetSafeHwnd();
    defaultProc();
    if (::IsWindow(hwnd))
        RaiseOverlayPage();
}

LRESULT CZaraFrameImpl::HandleSetText(LPCTSTR lpszText, const DefaultProc& defaultProc)
{
    // The default stores the new caption first, so OnSetText already finds it in the window. The
    // default's result is what the caller gets.
    const LRESULT lResult = defaultProc();
    OnSetText(lpszText);
    return lResult;
}
