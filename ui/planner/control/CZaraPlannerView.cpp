/*
 * Supplies what the planner's views share: fonts, layout, scroll bars, the date selection, and the
 * marks for appointments out of sight. A view works through its planner pointer, set by OnActivate
 * and cleared by OnDeactivate; without it the questions to the control get neutral answers.
 * AdjustLayout is the centre: it measures the row, divides the client area, then rebuilds day
 * rectangles, caption format, appointment places and selection in that order. Ending an in-place
 * edit or running a query may let the owner close the planner and the view, so a FALSE from those
 * calls means return without touching a member.
 */
#include "CZaraAliveCheck.h"
#include "CZaraPlannerView.h"

#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseStorage.h"
#include "CZaraGlobalData.h"
#include "CZaraPlannerClockIcons.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerViewDay.h"
#include "CZaraPlannerViewMonth.h"
#include "CZaraPlannerViewMulti.h"
#include "CZaraPlannerViewSchedule.h"
#include "CZaraPlannerViewWeek.h"
#include "CZaraVisualManager.h"
#include "ZaraPlannerDates.h"
#include "ZaraLookPlannerTable.h"
#include "ZaraPlannerTimeSlotColors.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CZaraPlannerView, CObject)

CZaraPlannerView::KeyStateReader CZaraPlannerView::s_pfnGetKeyState = ::GetKeyState;
// Static members, so putting another function here, or in the pointer above, changes the source
// for all views at once.
CZaraPlannerView::CursorPosReader CZaraPlannerView::s_pfnGetCursorPos = ::GetCursorPos;

namespace {

// Counted in characters. A text that doesn't fit makes GetDateFormatW return 0, and FormatDate
// then gives an empty string.
const int kDateTextSize = 260;
// The child window ID by which StopEditAppointment recognises that an in-place edit is open.
const UINT kInplaceEditID = 2;

// What the looks ask of the planner while it paints.
void GetPlannerColors(CZaraPlannerView* pView, zara::LookPlannerColors& colors)
{
    // Without a view or planner the structure is left untouched, so the values it was made with
    // remain in force.
    const CZaraPlannerManagerCtrl* pPlanner = pView != nullptr ? pView->GetPlanner() : nullptr;
    if (pPlanner != nullptr) {
        colors.nDrawingStyle = pPlanner->GetType();
        colors.clrBackground = pPlanner->GetBackgroundColor();
        colors.clrAppointment = pPlanner->GetAppointmentColor();
        colors.clrHeader = pPlanner->GetHeaderColor();
    }
}

COLORREF GetAppointmentBackColor(CZaraAppointment* pApp)
{
    return pApp != nullptr ? pApp->GetBackgroundColor() : CLR_DEFAULT;
}

// IsKindOf is also true for derived classes, so a view can answer TRUE for more than one kind if
// its class descends from another listed one. An unknown kind gives FALSE.
BOOL IsViewKind(CZaraPlannerView* pView, zara::LookPlannerViewKind kind)
{
    if (pView == nullptr)
        return FALSE;
    switch (kind) {
    case zara::PlannerViewDay:
        return pView->IsKindOf(RUNTIME_CLASS(CZaraPlannerViewDay));
    case zara::PlannerViewMonth:
        return pView->IsKindOf(RUNTIME_CLASS(CZaraPlannerViewMonth));
    case zara::PlannerViewSchedule:
        return pView->IsKindOf(RUNTIME_CLASS(CZaraPlannerViewSchedule));
    case zara::PlannerViewMulti:
        return pView->IsKindOf(RUNTIME_CLASS(CZaraPlannerViewMulti));
    case zara::PlannerViewWeek:
        return pView->IsKindOf(RUNTIME_CLASS(CZaraPlannerViewWeek));
    default:
        return FALSE;
    }
}

COLORREF GetAppointmentDurationColor(CZaraAppointment* pApp)
{
    return pApp != nullptr ? pApp->GetDurationColor() : CLR_DEFAULT;
}

CRect GetViewRect(CZaraPlannerView* pView) { return pView != nullptr ? pView->GetRect() : CRect(0, 0, 0, 0); }

DWORD GetViewDrawFlags(CZaraPlannerView* pView) { return pView != nullptr ? pView->GetDrawFlags() : 0; }

// The looks get the address of this table, not a copy, so it has to live as long as the program
// does.
const zara::LookPlannerTable kLookPlanner = [] {
    zara::LookPlannerTable table;
    table.pfnIsViewKind = IsViewKind;
    table.pfnGetPlannerColors = GetPlannerColors;
    table.pfnGetAppointmentBackColor = GetAppointmentBackColor;
    table.pfnGetAppointmentDurationColor = GetAppointmentDurationColor;
    table.pfnViewRect = GetViewRect;
    table.pfnViewDrawFlags = GetViewDrawFlags;
    return table;
}();

// The constant exists to run the registration while the program starts: the comma expression calls
// SetLookPlannerTable and yields true. It must stay below kLookPlanner, because objects in one
// source file are initialised in the order they are written.
const bool kLookPlannerRegistered = (zara::SetLookPlannerTable(&kLookPlanner), true);

}  // namespace

CZaraPlannerView::CZaraPlannerView()
{
    cursorSizeWE = ::LoadCursorW(nullptr, IDC_SIZEWE);
    cursorSizeNS = ::LoadCursorW(nullptr, IDC_SIZENS);
}

CZaraPlannerView::~CZaraPlannerView()
{
    delete dragStorage;
    // The view font is lent by whoever set it (WM_SETFONT's caller): only
    // the fonts made from it are the view's to delete.
    fontRegular.Detach();
    // The system's shared cursors: releasing them changes nothing.
    ::DestroyCursor(cursorSizeWE);
    ::DestroyCursor(cursorSizeNS);
}

// Also FALSE for a view not in use, whose planner pointer OnDeactivate has cleared.
BOOL CZaraPlannerView::HasPlannerWindow() const
{
    return planner != nullptr && planner->GetSafeHwnd() != nullptr;
}

// ---- fonts

HFONT CZaraPlannerView::SetFont(HFONT hFont)
{
    // Detached and not deleted, since the old font belongs to its lender. Attach also needs an
    // empty CFont. The old handle is the return value.
    const HFONT hPrevious = static_cast<HFONT>(fontRegular.Detach());
    if (hFont != nullptr) {
        fontRegular.Attach(hFont);
        fontBold.DeleteObject();
        fontVertical.DeleteObject();
        LOGFONT lf = {};
        ::GetObjectW(hFont, sizeof(lf), &lf);
        LOGFONT lfBold = lf;
        lfBold.lfWeight = FW_BOLD;
        fontBold.CreateFontIndirect(&lfBold);
        LOGFONT lfVertical = lf;
        // Angles are in tenths of a degree: 900 turns the text by 90 degrees, so that it reads
        // upwards.
        lfVertical.lfEscapement = 900;
        lfVertical.lfOrientation = 900;
        fontVertical.CreateFontIndirect(&lfVertical);

        fontBig.DeleteObject();
        fontBigBold.DeleteObject();
        LOGFONT lfBig = lf;
        // Works for either sign of the height: -12 becomes -15, a quarter larger.
        lfBig.lfHeight = lf.lfHeight * 5 / 4;
        fontBig.CreateFontIndirect(&lfBig);
        lfBig.lfWeight = FW_BOLD;
        fontBigBold.CreateFontIndirect(&lfBig);
    }
    // The row height is taken from the font, so a changed font calls for a new layout.
    if (hFont != hPrevious)
        AdjustLayout(TRUE);
    return hPrevious;
}

// Bold is granted only if the draw flags allow it; otherwise the caller gets the regular weight of
// the same size. A font the view doesn't have yet, as before the first SetFont, is replaced by the
// matching shared one.
HFONT CZaraPlannerView::GetFont(BOOL bBold, BOOL bBig)
{
    CFont* pFont = nullptr;
    CFont* pFallback = nullptr;
    if (bBold && (GetDrawFlags() & DrawFlagsBold) != 0) {
        pFont = bBig ? &fontBigBold : &fontBold;
        // The shared bold 5/4 font is made as this view makes its own large bold one.
        pFallback = bBig ? &g_globalData.m_fontScaledBold : &g_globalData.m_fontBold;
    } else {
        pFont = bBig ? &fontBig : &fontRegular;
        pFallback = bBig ? &g_globalData.m_fontLarge : &g_globalData.m_fontRegular;
    }
    const HFONT hFont = static_cast<HFONT>(pFont->GetSafeHandle());
    return hFont != nullptr ? hFont : static_cast<HFONT>(pFallback->GetSafeHandle());
}

// Returns the object that was selected before, which the caller has to select again when done.
// Null means nothing was changed and nothing needs restoring.
HGDIOBJ CZaraPlannerView::SelectFont(CDC* pDC, BOOL bBold, BOOL bBig)
{
    const HFONT hFont = GetFont(bBold, bBig);
    if (pDC == nullptr || hFont == nullptr)
        return nullptr;
    return ::SelectObject(pDC->GetSafeHdc(), hFont);
}

HFONT CZaraPlannerView::GetVerticalFont()
{
    const HFONT hFont = static_cast<HFONT>(fontVertical.GetSafeHandle());
    // The shared font that reads upwards; the plain vertical one reads down.
    return hFont != nullptr ? hFont : static_cast<HFONT>(g_globalData.m_fontVertCaption.GetSafeHandle());
}

// Large drawing adds a quarter, so a measured row of 20 counts as 25. The field keeps the unscaled
// height.
int CZaraPlannerView::GetRowHeight() const
{
    return (GetDrawFlags() & DrawFlagLarge) != 0 ? rowHeight * 5 / 4 : rowHeight;
}

DWORD CZaraPlannerView::GetDrawFlags() const
{
    return planner != nullptr ? planner->GetDrawFlags() : 0;
}

// The output is emptied first, so an invalid date or a failed conversion gives an empty text and
// not the caller's old one.
void CZaraPlannerView::FormatDate(const COleDateTime& value, CString& strOut, const CString& strPicture) const
{
    strOut.Empty();
    SYSTEMTIME st = {};
    if (value.GetStatus() != COleDateTime::valid || !value.GetAsSystemTime(st))
        return;
    wchar_t szText[kDateTextSize] = {};
    if (::GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, strPicture, szText, kDateTextSize) > 0)
        strOut = szText;
    if ((GetDrawFlags() & DrawFlagUpperCaptions) != 0)
        strOut.MakeUpper();
}

// dateEnd is the last second shown, so the difference falls short of the day count by one: Monday
// 00:00:00 to Sunday 23:59:59 holds 6 whole days, and adding 1 gives 7.
int CZaraPlannerView::GetViewDuration() const
{
    return zara::planner::WholeDays(dateEnd - dateStart) + 1;
}

// ---- the control's answers

BOOL CZaraPlannerView::IsReadOnly() const
{
    return planner != nullptr && planner->IsReadOnly();
}

BOOL CZaraPlannerView::IsCaptured() const
{
    return planner != nullptr && planner->IsCaptured();
}

BOOL CZaraPlannerView::IsDragDrop() const
{
    return planner != nullptr && planner->IsDragDrop();
}

DROPEFFECT CZaraPlannerView::GetDragOverResult() const
{
    return planner != nullptr ? planner->GetDragOverResult() : DROPEFFECT_NONE;
}

// Points at the planner's own array, so its contents change with the next query. Null without a
// planner.
const CZaraPlannerView::AppointmentArray* CZaraPlannerView::GetQueryAppointments() const
{
    return planner != nullptr ? &planner->GetQueryAppointments() : nullptr;
}

const CZaraPlannerView::AppointmentList* CZaraPlannerView::GetSelectedAppointments() const
{
    return planner != nullptr ? &planner->GetSelectedAppointments() : nullptr;
}

// TRUE without a planner, because FALSE tells callers to stop at once and there is nothing here to
// stop for.
BOOL CZaraPlannerView::ClearAppointmentSelection(BOOL bRedraw)
{
    return planner == nullptr || planner->ClearAppointmentSelection(bRedraw);
}

BOOL CZaraPlannerView::SelectAppointment(CZaraAppointment* pApp, BOOL bSelect, BOOL bRedraw)
{
    return planner == nullptr || planner->SelectAppointment(pApp, bSelect, bRedraw);
}

CSize CZaraPlannerView::GetClockIconSize() const
{
    CZaraPlannerClockIcons* pIcons = planner != nullptr ? planner->GetClockIcons() : nullptr;
    return pIcons != nullptr ? pIcons->GetIconSize() : CSize(0, 0);
}

void CZaraPlannerView::DrawClockIcon(CDC* pDC, const CPoint& point, const COleDateTime& time) const
{
    if (CZaraPlannerClockIcons* pIcons = planner != nullptr ? planner->GetClockIcons() : nullptr)
        pIcons->DrawIcon(pDC, point, time);
}

// The point plays no part in this version: the whole view belongs to the planner's current
// resource.
UINT CZaraPlannerView::GetResourceFromPoint(const CPoint&) const
{
    return planner != nullptr ? planner->GetCurrentResourceID() : 0;
}

int CZaraPlannerView::GetTimeSlotColors(UINT nResourceID, const COleDateTime& start, const COleDateTime& finish,
                                        ZARA_PLANNER_TIMESLOT_COLORS* pColors)
{
    // Each answer starts afresh: a text or margins given for one range must
    // not carry over to the next.
    if (pColors != nullptr) {
        *pColors = ZARA_PLANNER_TIMESLOT_COLORS();
        pColors->pView = this;
    }
    return planner != nullptr ? planner->OnGetTimeSlotColors(nResourceID, start, finish, pColors) : 0;
}

BOOL CZaraPlannerView::OnPlannerHook(INT_PTR a, INT_PTR b, INT_PTR c)
{
    return planner != nullptr ? planner->OnPlannerHook(a, b, c) : FALSE;
}

COLORREF CZaraPlannerView::GetGridLineColor(int nWorking, int nHour)
{
    return CZaraVisualManager::GetInstance()->GetPlannerGridLineColor(this, nWorking, nHour);
}

void CZaraPlannerView::AddToolTip(const CRect& rect)
{
    if (planner != nullptr)
        planner->AddToolTip(rect);
}

// The array is emptied together with the storage, so UseDragAppointments answers FALSE from here
// on. Setting the pointer to null keeps the destructor from deleting it again.
void CZaraPlannerView::ClearDragStorage()
{
    delete dragStorage;
    dragStorage = nullptr;
    dragAppointments.RemoveAll();
}

void CZaraPlannerView::CheckToolTips()
{
    // The flag stays set while there is no planner, so the update is made up for at the first call
    // that has one.
    if (!toolTipsDirty || planner == nullptr)
        return;
    planner->UpdateToolTips();
    toolTipsDirty = FALSE;
}

BOOL CZaraPlannerView::IsCaptureDateUnchanged() const
{
    // The status is compared first: two dates that are both without a valid value count as
    // unchanged, while one valid and one invalid date count as changed.
    return captureDate.GetStatus() == captureStartDate.GetStatus() &&
           (captureDate.GetStatus() != COleDateTime::valid || captureDate == captureStartDate);
}

BOOL CZaraPlannerView::IsCaptureAtStart() const
{
    return captureDate == captureStartDate && captureArea == captureStartArea &&
           captureResource == captureStartResource;
}

// Decides whether the dragged copies are drawn. In a capture outside drag and drop their existence
// is enough. During drag and drop they appear when copying, or once the date, area or resource
// differs from where the drag began.
BOOL CZaraPlannerView::UseDragAppointments() const
{
    return !dragAppointments.IsEmpty() &&
           (!IsDragDrop() || (GetDragOverResult() & DROPEFFECT_COPY) != 0 || !IsCaptureAtStart());
}

// ---- binding

void CZaraPlannerView::OnActivate(CZaraPlannerManagerCtrl* pPlanner, const CZaraPlannerView*)
{
    // A second activation would throw away the scroll positions, so it is ignored.
    if (active)
        return;
    // Both are set before the query, which runs through the planner, and before AdjustLayout,
    // which does nothing in a view that is not active.
    planner = pPlanner;
    active = true;
    headerScrollPos = headerScrollMax = headerScrollPage = 0;
    vertScrollPos = vertScrollMax = vertScrollPage = 0;
    // The selection let go is told to the owner, which may close the
    // planner and this view with it; the planner's callers check its window.
    if (!QueryAppointments())
        return;
    if (HasPlannerWindow()) {
        UpdateResources();
        AdjustLayout(TRUE);
    }
}

void CZaraPlannerView::OnDeactivate(CZaraPlannerManagerCtrl*)
{
    // The planner pointer is cleared last because ending the edit and stopping the timer both need
    // it. After a FALSE from StopEditAppointment no member may be written.
    if (!active)
        return;
    // The edited text told may close the planner and this view with it.
    if (!StopEditAppointment())
        return;
    // The delay runs on the control's window, which the next view answers.
    StopEditTimer();
    active = false;
    planner = nullptr;
}

BOOL CZaraPlannerView::QueryAppointments()
{
    // The edit hangs on an appointment in the present result, so it is ended before the query
    // replaces that result.
    if (!StopEditAppointment())
        return FALSE;
    return planner == nullptr || planner->QueryAppointments();
}

BOOL CZaraPlannerView::StopEditAppointment()
{
    // Looking for the edit window first spares the walk through all appointments when nothing is
    // being edited. TRUE then means that the caller may go on.
    if (!HasPlannerWindow() || planner->GetDlgItem(kInplaceEditID) == nullptr)
        return TRUE;
    // The owner hears of the edited text and may close the planner, and
    // this view with it: FALSE then.
    CZaraAliveCheck alive(planner);
    const AppointmentArray& apps = planner->GetQueryAppointments();
    for (INT_PTR i = 0; i < apps.GetSize(); i++) {
        if (apps[i] != nullptr && apps[i]->GetInplaceEdit() != nullptr) {
            apps[i]->EndInplaceEdit(FALSE);
            if (alive.IsGone())
                return FALSE;
        }
    }
    return TRUE;
}

// ---- scrolling and timers

BOOL CZaraPlannerView::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // TRUE reports the scroll as handled, which needs no further access to a view that may be
    // gone.
    if (!StopEditAppointment())
        return TRUE;
    if (planner != nullptr) {
        CScrollBar* pHeader = planner->GetHeaderScrollBarCtrl(SB_VERT);
        // The bars are set from the stored positions, so a thumb dragged by the user agrees again
        // with what is shown.
        if (pScrollBar != nullptr && pScrollBar == pHeader)
            pHeader->SetScrollPos(headerScrollPos, TRUE);
        else if (CScrollBar* pVert = planner->GetScrollBarCtrl(SB_VERT))
            pVert->SetScrollPos(vertScrollPos, TRUE);
    }
    // Appointments dragged over the view stay under the cursor: they move
    // by as much as the date under it moved with the scroll.
    if (!dragAppointments.IsEmpty()) {
        const COleDateTime old = captureDate;
        const COleDateTime now = GetDateFromPoint(GetCursorClientPos());
        if (!zara::planner::IsZeroDate(now)) {
            captureDate = now;
            // With Tuesday under the cursor before the scroll and Thursday after it, the dragged
            // appointments move two days forward. The span is passed as a positive length with the
            // direction beside it. When the cursor is over no day, the old capture date stays and
            // nothing moves.
            if (!zara::planner::IsZeroDate(old) && now != old) {
                const BOOL bForward = old < now;
                CZaraPlannerManagerCtrl::MoveAppointments(dragAppointments, bForward ? now - old : old - now,
                                                          bForward);
            }
        }
    }
    AdjustLayout(TRUE);
    return TRUE;
}

// ---- layout

void CZaraPlannerView::AdjustLayout(BOOL bRedraw)
{
    // An inactive view must not place the scroll bars, which belong to the control and serve
    // whichever view is current.
    if (!active || !HasPlannerWindow())
        return;
    // The edited text told may close the planner and this view with it.
    if (!StopEditAppointment())
        return;

    CClientDC dc(planner);
    const HGDIOBJ hOldFont = SelectFont(&dc, TRUE, FALSE);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    const int nText = tm.tmHeight + CZaraVisualManager::GetInstance()->GetPlannerRowExtraHeight() + 4;
    const int nClock = GetClockIconSize().cy + 2;
    CZaraPlannerManagerCtrl::InitImages();
    const int nImage = CZaraPlannerManagerCtrl::GetClassImageSize().cy + 2;
    // The row takes the tallest of its contents. Text 16 high with no extra from the visual
    // manager needs 20, a clock icon of 16 needs 18 and an image of 13 needs 15, so the row is 20.
    rowHeight = std::max(nText, std::max(nClock, nImage));

    CRect rectControl;
    planner->GetClientRect(rectControl);
    // rectClient starts as the whole control. AdjustRects and the scroll bars then cut it down,
    // while rectControl keeps the full size for placing the bars.
    rectClient = rectControl;
    AdjustRects(&dc, rectControl);

    CScrollBar* pVert = planner->GetScrollBarCtrl(SB_VERT);
    CScrollBar* pHorz = planner->GetScrollBarCtrl(SB_HORZ);
    CScrollBar* pHeader = planner->GetHeaderScrollBarCtrl(SB_VERT);
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    auto place = [nFlags](CScrollBar* pBar, BOOL bShow, int x, int y, int cx, int cy) {
        if (pBar == nullptr)
            return;
        if (bShow)
            pBar->SetWindowPos(nullptr, x, y, cx, cy, nFlags | SWP_SHOWWINDOW);
        else
            pBar->ShowWindow(SW_HIDE);
    };
    if (planner->IsScrollVisible()) {
        const int cxVert = ::GetSystemMetrics(SM_CXHSCROLL);
        const int cyHorz = ::GetSystemMetrics(SM_CXVSCROLL);
        const BOOL bHeader = planner->IsHeaderScrollingEnabled() && IsHeaderScrollBarEnabled();
        // The width is taken off once even if both bars are shown, since the header bar and the
        // vertical bar stand in the same column.
        if (bHeader || HasScrollBar(SB_VERT))
            rectClient.right -= cxVert;
        int nSpanTop = rectControl.top;
        int nSpanHeight = rectControl.Height();
        if (HasScrollBar(SB_HORZ)) {
            // Placed while rectClient still reaches down to its old bottom; the next line gives
            // the strip up to the bar.
            place(pHorz, TRUE, rectControl.left, rectClient.bottom - cyHorz, rectClient.right - rectControl.left,
                  cyHorz);
            rectClient.bottom -= cyHorz;
            nSpanHeight -= cyHorz;
        } else {
            place(pHorz, FALSE, 0, 0, 0, 0);
        }
        if (bHeader) {
            place(pHeader, TRUE, rectClient.right, rectControl.top, cxVert,
                  (rectClient.top - rectControl.top) + (rectControl.bottom - rectClient.bottom));
            // With a header bar above it the vertical bar covers just the part below the header.
            // Without one it runs the height of the control, less the horizontal bar.
            nSpanTop = rectClient.top;
            nSpanHeight = rectClient.Height();
        } else {
            place(pHeader, FALSE, 0, 0, 0, 0);
        }
        place(pVert, HasScrollBar(SB_VERT), rectClient.right, nSpanTop, cxVert, nSpanHeight);
    } else {
        place(pVert, FALSE, 0, 0, 0, 0);
        place(pHorz, FALSE, 0, 0, 0, 0);
        place(pHeader, FALSE, 0, 0, 0, 0);
    }

    // The order from here matters. The rectangles are emptied before AdjustDayRects fills them,
    // the caption format is chosen from their widths, and the selection is set again at the end to
    // cut it to the days now shown.
    dayRects.RemoveAll();
    ClearUpDownRects();
    AdjustDayRects();
    AdjustCaptionFormat(&dc);
    AdjustAppointments();
    SetSelection(selStart, selEnd, FALSE);

    if (bRedraw)
        planner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (hOldFont != nullptr)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
}

void CZaraPlannerView::AdjustScrollbars()
{
    if (planner == nullptr)
        return;
    // nMax is the last value of the range, not the last position: Windows stops the thumb at nMax
    // - nPage + 1, so a maximum of 47 with a page of 20 scrolls as far as 28.
    auto apply = [](CScrollBar* pBar, int nMax, int nPage, int nPos) {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = nMax;
        si.nPage = static_cast<UINT>(nPage);
        si.nPos = nPos;
        pBar->SetScrollInfo(&si, TRUE);
        pBar->EnableScrollBar(ESB_ENABLE_BOTH);
        pBar->EnableWindow(TRUE);
    };
    CScrollBar* pHeader = planner->GetHeaderScrollBarCtrl(SB_VERT);
    if (planner->IsHeaderScrollingEnabled() && pHeader != nullptr)
        apply(pHeader, headerScrollMax, headerScrollPage, headerScrollPos);
    CScrollBar* pVert = planner->GetScrollBarCtrl(SB_VERT);
    // Unlike the header bar, these two also depend on HasScrollBar, so a bar the view doesn't use
    // keeps its old values.
    if (pVert != nullptr && HasScrollBar(SB_VERT))
        apply(pVert, vertScrollMax, vertScrollPage, vertScrollPos);
    CScrollBar* pHorz = planner->GetScrollBarCtrl(SB_HORZ);
    if (pHorz != nullptr && HasScrollBar(SB_HORZ))
        apply(pHorz, horzScrollMax, horzScrollPage, horzScrollPos);
}

void CZaraPlannerView::AdjustCaptionFormat(CDC* pDC)
{
    CStringArray arFormats;
    GetCaptionFormatStrings(arFormats);
    const DWORD dwFlags = GetDrawFlags();
    const int nDays = GetViewDuration();
    // Tries the formats in the order given and stops at the first in which every shown day fits.
    // captionFormat is set before the test, so it holds the choice at whichever return is taken.
    // The last format is accepted unmeasured, and so is the first if there is no device context.
    // An empty list leaves the format as it was.
    for (INT_PTR i = 0; i < arFormats.GetSize(); i++) {
        captionFormat = arFormats[i];
        if (i == arFormats.GetSize() - 1 || pDC == nullptr)
            return;
        BOOL bFits = TRUE;
        for (int nDay = 0; nDay < nDays && bFits; nDay++) {
            CString strText;
            FormatDate(dateStart + COleDateTimeSpan(nDay, 0, 0, 0), strText, captionFormat);
            int cx = pDC->GetTextExtent(strText).cx;
            // The text is measured at normal size and scaled to the size it is drawn in: 80 pixels
            // become 100 for large drawing, and 60 become 100 for wide captions. The column must
            // then be at least 106 wide, 6 being the margin.
            if ((dwFlags & DrawFlagLarge) != 0)
                cx = cx * 5 / 4;
            else if ((dwFlags & DrawFlagWideCaptions) != 0)
                cx = cx * 10 / 6;
            // A day that has no rectangle counts as not fitting, which leads on to the next
            // format.
            bFits = nDay < dayRects.GetSize() && dayRects[nDay].Width() >= cx + 6;
        }
        if (bFits)
            return;
    }
}

// ---- dates and selection

COleDateTime CZaraPlannerView::GetDateFromPoint(const CPoint& point) const
{
    // Gives midnight of the day under the point, or the zero date when there is none, which
    // callers test with IsZeroDate.
    const int nDays = GetViewDuration();
    for (int i = 0; i < nDays && i < dayRects.GetSize(); i++) {
        CRect rect = dayRects[i];
        // PtInRect leaves out the right and bottom edges. The extra pixel closes the gap, and
        // where two days touch the earlier one wins.
        rect.right++;
        rect.bottom++;
        if (rect.PtInRect(point))
            return dateStart + COleDateTimeSpan(i, 0, 0, 0);
    }
    return COleDateTime();
}

CRect CZaraPlannerView::GetRectFromDate(const COleDateTime& value) const
{
    const int nDays = GetViewDuration();
    // The rectangles must match the days one to one. Before a layout, or after the interval
    // changed without one, an empty rectangle is returned.
    if (value < dateStart || dateEnd < value || dayRects.GetSize() != nDays)
        return CRect();
    // The time is dropped before counting: with Monday as dateStart, Wednesday 15:00 becomes
    // Wednesday 00:00 and index 2.
    const int nIndex = zara::planner::WholeDays(zara::planner::DateOnly(value) - dateStart);
    return nIndex >= 0 && nIndex < nDays ? dayRects[nIndex] : CRect();
}

CZaraAppointment* CZaraPlannerView::GetAppointmentFromPoint(const CPoint& point)
{
    const AppointmentArray* pApps = GetQueryAppointments();
    if (pApps == nullptr)
        return nullptr;
    // Where drawn appointments overlap, the first in query order is taken.
    for (INT_PTR i = 0; i < pApps->GetSize(); i++) {
        CZaraAppointment* pApp = pApps->GetAt(i);
        if (pApp != nullptr && pApp->PointInRectDraw(point))
            return pApp;
    }
    return nullptr;
}

void CZaraPlannerView::SetDate(const COleDateTime& value)
{
    // The time of day is dropped, so the selection made below lies at midnight. dateStart and
    // dateEnd are not set here; the selection is cut to whatever they hold after the query.
    date = COleDateTime(value.GetYear(), value.GetMonth(), value.GetDay(), 0, 0, 0);
    // The owner, told of the selection let go, may close the planner, and
    // this view with it: the planner's own check sees it gone.
    if (!QueryAppointments())
        return;
    SetSelection(date, date, FALSE);
    AdjustLayout(TRUE);
}

void CZaraPlannerView::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw)
{
    // Each end is cut on its own and the order is kept, so a backward selection stays backward.
    // With Friday 23:59:59 as the last second shown, Friday 22:00 to Saturday 02:00 becomes Friday
    // 22:00 to Friday 23:59:59.
    auto clamp = [this](COleDateTime value) {
        if (value < dateStart)
            return dateStart;
        if (dateEnd < value)
            return dateEnd;
        return value;
    };
    const COleDateTime newStart = clamp(start);
    const COleDateTime newEnd = clamp(end);
    if (newStart != selStart || newEnd != selEnd) {
        selStart = newStart;
        selEnd = newEnd;
    }
    if (bRedraw && HasPlannerWindow() && planner->IsWindowVisible())
        planner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CZaraPlannerView::IsDateInSelection(const COleDateTime& value) const
{
    // The ends are put in order first, because a selection drawn upwards has its start after its
    // end. Both ends count as inside.
    const COleDateTime& lo = selStart < selEnd ? selStart : selEnd;
    const COleDateTime& hi = selStart < selEnd ? selEnd : selStart;
    return lo <= value && value <= hi;
}

CString CZaraPlannerView::GetSelectionText() const
{
    const COleDateTime& lo = selStart < selEnd ? selStart : selEnd;
    const COleDateTime& hi = selStart < selEnd ? selEnd : selStart;
    // The added second turns an inclusive end into the time people read: 10:29:59 is passed on as
    // 10:30:00.
    return zara::planner::FormatIntervalText(lo, hi + COleDateTimeSpan(0, 0, 0, 1));
}

// ---- appointments shown and hidden

void CZaraPlannerView::CheckVisibleAppointments(const COleDateTime& value, const CRect& rect, BOOL bFullOnly)
{
    // The zero date means every day: no appointment is passed over for its date.
    const BOOL bAnyDay = zara::planner::IsZeroDate(value);
    auto check = [&](const AppointmentArray& apps) {
        for (INT_PTR i = 0; i < apps.GetSize(); i++) {
            CZaraAppointment* pApp = apps[i];
            if (pApp == nullptr || (!bAnyDay && !zara::planner::AppointmentOnDate(*pApp, value)))
                continue;
            const CRect rectApp = pApp->GetRectDraw(value);
            CRect rectShown;
            rectShown.IntersectRect(rectApp, rect);
            // Take an area from 100 to 200. An appointment from 180 to 200 is cut nowhere, yet
            // counts as hidden when full visibility is asked, since its bottom must lie above 200.
            // Otherwise more than one pixel is enough: 180 to 230 shows 20 and is visible, 199 to
            // 230 shows 1 and is hidden.
            const BOOL bVisible = bFullOnly
                                      ? rectShown.Height() == rectApp.Height() && rectShown.bottom < rect.bottom
                                      : rectShown.Height() > 1;
            // The result is kept by date, as one appointment can be visible on one day and hidden
            // on another. CheckUpDownIcons reads it, so this check has to run first.
            pApp->SetVisibleDraw(bVisible, value);
        }
    };
    if (UseDragAppointments())
        check(dragAppointments);
    if (const AppointmentArray* pApps = GetQueryAppointments())
        check(*pApps);
}

void CZaraPlannerView::ClearUpDownRects()
{
    upIconRects.RemoveAll();
    downIconRects.RemoveAll();
}

void CZaraPlannerView::CheckUpDownIcons(BOOL bDownOnly)
{
    ClearUpDownRects();
    const AppointmentArray* pQuery = GetQueryAppointments();
    const SIZE sizeImage = planner != nullptr ? planner->GetImageSize() : SIZE{0, 0};
    const BOOL bDrag = UseDragAppointments();
    // Without an image there is nothing to place, and without appointments or dragged copies
    // nothing can be hidden. The old rectangles are already cleared by then.
    if ((sizeImage.cx == 0 && sizeImage.cy == 0) || ((pQuery == nullptr || pQuery->IsEmpty()) && !bDrag))
        return;
    // The dragged copy stands for a selected appointment being moved away.
    const DROPEFFECT effect = GetDragOverResult();
    const BOOL bMovingAway = bDrag && effect != DROPEFFECT_NONE && (effect & DROPEFFECT_COPY) == 0 &&
                             !IsCaptureAtStart();

    const int nDays = GetViewDuration();
    for (int i = 0; i < nDays && i < dayRects.GetSize(); i++) {
        const COleDateTime day = dateStart + COleDateTimeSpan(i, 0, 0, 0);
        const CRect& rectDay = dayRects[i];
        // Bit 0x1 means something hidden above, bit 0x2 something hidden below. The scan ends when
        // both are set, as more appointments can't change the answer.
        UINT nFlags = 0;
        auto scan = [&](const AppointmentArray& apps, BOOL bQueried) {
            for (INT_PTR n = 0; n < apps.GetSize() && nFlags != 0x3; n++) {
                CZaraAppointment* pApp = apps[n];
                if (pApp == nullptr || !zara::planner::AppointmentOnDate(*pApp, day) || pApp->IsVisibleDraw(day))
                    continue;
                if (bQueried && bMovingAway && pApp->IsSelected())
                    continue;
                // When asked for the down mark alone, a hidden appointment counts as below without
                // a look at its place.
                if (bDownOnly) {
                    nFlags |= 0x2;
                } else if (!rectDay.IsRectEmpty()) {
                    const CRect rectApp = pApp->GetRectDraw(day);
                    // For a day from 100 to 300, an appointment ending at 100 or higher up sets
                    // the up mark, and one starting at 299 or further down sets the down mark. A
                    // hidden one between those limits sets neither.
                    if (rectDay.top >= rectApp.bottom)
                        nFlags |= 0x1;
                    if (rectApp.top + 1 >= rectDay.bottom)
                        nFlags |= 0x2;
                }
            }
        };
        if (pQuery != nullptr)
            scan(*pQuery, TRUE);
        // Dragged copies are scanned without the test for selected ones being moved away, because
        // they show the new place.
        if (bDrag)
            scan(dragAppointments, FALSE);
        if (nFlags != 0)
            AddUpDownRect(nFlags, rectDay);
    }
}
