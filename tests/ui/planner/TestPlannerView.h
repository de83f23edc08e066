/*
 * Stands in for a real planner view: public fields choose what its overrides answer, while
 * counters and vectors keep what was asked of it. Dates flow from SetDate or SetDateInterval into
 * dateStart and dateEnd. Layout must run AdjustRects before AdjustDayRects, because the columns
 * are cut from the client area left under the caption. Nothing here resets the records, so they
 * grow over the view's life.
 */
#pragma once
// A plain view for the planner's tests: a caption strip over one column
// per shown day, appointments drawn by recording the pieces asked for.
#include "CZaraAppointment.h"
#include "CZaraAppointmentDrawStructEx.h"
#include "CZaraPlannerView.h"

#include <vector>

class TestPlannerView : public CZaraPlannerView {
public:
    struct Drawn {
        CRect rect;
        int nBorder;
    };

    std::vector<Drawn> drawn;
    std::vector<CString> captionFormats;
    int nCaptionHeight = 20;
    int nAdjustAppointments = 0;
    std::vector<std::pair<UINT, CRect>> upDownRects;
    BOOL bHorzBar = FALSE;
    BOOL bHeaderBar = FALSE;
    BOOL bBaseDrawing = FALSE;  // draw through the base after recording
    BOOL bDrawTimeFinish = FALSE;
    // Runs parallel to drawn: the entry at an index is the selection state when that piece was
    // recorded.
    std::vector<BOOL> drawnSelected;

    int nDays = 1;           // days shown from the first
    int nWeekStartDay = 0;   // day of the week a page starts on; 0 any
    int nSetDateInterval = 0;
    UINT nResourceID = 0;  // as a view that shows resources itself

    BOOL bShowsResources = FALSE;  // takes the current resource, as the schedule view

    UINT GetCurrentResourceID() const override { return nResourceID; }
    BOOL SetCurrentResourceID(UINT nID, BOOL, BOOL) override
    {
        if (!bShowsResources)
            return FALSE;
        nResourceID = nID;
        return TRUE;
    }
    int nVScrolls = 0;
    BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override
    {
        ++nVScrolls;
        return CZaraPlannerView::OnVScroll(nSBCode, nPos, pScrollBar);
    }
    COleDateTime CalculateDateStart(const COleDateTime& value) const override
    {
        COleDateTime first(value.GetYear(), value.GetMonth(), value.GetDay(), 0, 0, 0);
        // Steps back to the week's first day: with 2 (Monday), a Wednesday (4) moves back two
        // days. A value outside 0 to 7 would never match and the loop would not end.
        while (nWeekStartDay != 0 && first.GetDayOfWeek() != nWeekStartDay)
            first -= COleDateTimeSpan(1, 0, 0, 0);
        return first;
    }
    void SetDate(const COleDateTime& value) override
    {
        dateStart = CalculateDateStart(value);
        // The end is the last second of the last day: seven days from the 3rd end on the 9th at
        // 23:59:59.
        dateEnd = dateStart + COleDateTimeSpan(nDays - 1, 23, 59, 59);
        CZaraPlannerView::SetDate(value);
    }
    void SetDateInterval(const COleDateTime& start, const COleDateTime& end) override
    {
        ++nSetDateInterval;
        dateStart = COleDateTime(start.GetYear(), start.GetMonth(), start.GetDay(), 0, 0, 0);
        dateEnd = COleDateTime(end.GetYear(), end.GetMonth(), end.GetDay(), 23, 59, 59);
        // The qualified call skips this class's SetDate, which would replace the given range with
        // one computed from nDays.
        CZaraPlannerView::SetDate(start);
    }
    void GetCaptionFormatStrings(CStringArray& arFormats) override
    {
        for (const CString& s : captionFormats)
            arFormats.Add(s);
    }
    void AdjustRects(CDC*, const CRect&) override { rectClient.top += nCaptionHeight; }
    void AdjustDayRects() override
    {
        // This local hides the member of the same name.
        const int nDays = GetViewDuration();
        if (nDays <= 0 || rectClient.IsRectEmpty())
            return;
        // Whole-pixel division leaves the remainder uncovered at the right: 100 pixels over 3 days
        // give columns of 33 and one spare pixel.
        const int cx = rectClient.Width() / nDays;
        for (int i = 0; i < nDays; i++) {
            CRect rect(rectClient.left + i * cx, rectClient.top, rectClient.left + (i + 1) * cx, rectClient.bottom);
            // Appends only, so dayRects must be empty on entry or old columns stay in front.
            dayRects.Add(rect);
        }
    }
    void AdjustAppointments() override { ++nAdjustAppointments; }
    COLORREF clrPaint = CLR_NONE;  // fills what it is asked to paint
    int nPaints = 0;
    void OnPaint(CDC* pDC, const CRect& rect) override
    {
        ++nPaints;
        if (clrPaint != CLR_NONE) {
            CBrush brush(clrPaint);
            pDC->FillRect(rect, &brush);
        }
    }
    void OnDrawClient(CDC*, const CRect&) override {}
    void DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS) override
    {
        drawn.push_back({pDS->GetRect(), pDS->GetBorder()});
        drawnSelected.push_back(pApp->IsSelected());
        // Recording comes first, so both modes fill the vectors; the base path returns before the
        // made-up text rectangles below are set.
        if (bBaseDrawing) {
            CZaraPlannerView::DrawAppointment(pDC, pApp, pDS);
            return;
        }
        // Plain draw structs have no text fields and are left as they came. For a piece starting
        // at x 10, the text starts at 16 and the edit area is its top 8 pixels.
        if (auto* pEx = dynamic_cast<CZaraAppointmentDrawStructEx*>(pDS)) {
            CRect rectText = pDS->GetRect();
            rectText.left += 6;
            pEx->SetRectText(rectText);
            pEx->SetRectEdit(CRect(rectText.left, rectText.top, rectText.right, rectText.top + 8));
            pEx->SetTextTruncated(TRUE);
        }
    }
    BOOL bKeysHandled = FALSE;
    CString strViewName;
    BOOL OnKeyDown(UINT, UINT, UINT) override { return bKeysHandled; }
    CString GetViewName() const override { return strViewName; }
    BOOL HasScrollBar(int nBar) const override { return nBar == SB_VERT || (nBar == SB_HORZ && bHorzBar); }
    BOOL IsHeaderScrollBarEnabled() const override { return bHeaderBar; }
    BOOL IsDrawTimeFinish() const override { return bDrawTimeFinish; }
    void AddUpDownRect(UINT nFlags, const CRect& rectDay) override { upDownRects.emplace_back(nFlags, rectDay); }
};
