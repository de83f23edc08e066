// The day view's painter of one part of an appointment: a timed box in a
// day column or a bar in the all-day band, with its shape, shadow, fill,
// duration strip, times, icons, description, border and selection.
#include "CZaraPlannerViewDay.h"

#include "CZaraAppointment.h"
#include "CZaraAppointmentDrawStructEx.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraVisualManager.h"
#include "ZaraPlannerDates.h"

#include <cmath>
#include <vector>

namespace {

// These bits are tested against GetDrawFlags() and depend on one another: kStripIsShape and
// kFlatLong count only while kNoStrip is clear, and kNoBorder works only when kSelectFrame or an
// effective kStripIsShape is there too.
const DWORD kGradient = 0x1;
const DWORD kRounded = 0x2;
const DWORD kSelectFrame = 0x4;
const DWORD kLongTimeText = 0x8;
const DWORD kStripIsShape = 0x10;
const DWORD kNoStrip = 0x20;
const DWORD kNoImages = 0x40;
const DWORD kNoRecurrenceIcon = 0x80;
const DWORD kNoShadow = 0x8000;
const DWORD kNoBorder = 0x10000;
const DWORD kFlatLong = 0x40000;
// The pixels by which a long bar is pulled in at an end it really has, so that a continued end
// still touches the edge of its rectangle.
const int kLongInset = 4;
// Right alignment lines up times of different lengths within one sample width; DT_VCENTER takes
// effect only together with DT_SINGLELINE.
const UINT kTimeFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// Tests the time of day alone; the date plays no part.
BOOL IsMidnight(const COleDateTime& t)
{
    return t.GetHour() == 0 && t.GetMinute() == 0 && t.GetSecond() == 0;
}

// Time of day as a fractional row count from midnight, seconds dropped: 9:45 in rows of 30 minutes
// is 585 / 30 = 19.5. A finish at midnight gives 0, not a full day, which the caller has to allow
// for.
double RowsOf(const COleDateTime& t, int m)
{
    return (t.GetHour() * 60 + t.GetMinute()) / static_cast<double>(m);
}

void FillSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    CBrush brush(clr);
    pDC->FillRect(rect, &brush);
}

void Outline(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}

// A right triangle of the strip's width at its top (a zero-length mark).
void FillTriangle(CDC* pDC, const CRect& strip, COLORREF clrFill, COLORREF clrLine)
{
    // The strip's width serves as the height too, so the strip's own height has no influence on
    // the mark.
    const POINT pts[3] = {{strip.left, strip.top}, {strip.right, strip.top}, {strip.left, strip.top + strip.Width()}};
    CBrush brush(clrFill);
    CPen pen(PS_SOLID, 0, clrLine);
    // The old brush and pen must be selected back before the local ones are destroyed at the end
    // of the function.
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(pts, 3);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

}  // namespace

// Works by using up a rectangle: r starts as the whole part, and the strip, clock marks, icons and
// times each move its edges inward, so the description gets what is left. The order of the steps
// therefore decides the layout. box keeps the full outline for the edit area, the border and the
// handles. Null arguments or a DC without a handle draw nothing.
void CZaraPlannerViewDay::DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || pApp == nullptr || pDS == nullptr)
        return;
    using DS = CZaraAppointmentDrawStruct;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const DWORD f = GetDrawFlags();
    const BOOL bGradient = (f & kGradient) != 0;
    const BOOL bRounded = (f & kRounded) != 0;
    const BOOL bStrip = (f & kNoStrip) == 0;
    const BOOL bBar = (f & kStripIsShape) != 0 && bStrip;
    const BOOL bFlat = (f & kFlatLong) != 0 && bStrip;
    // Selects between two ways to show a selection: a thicker or recoloured frame when set, or
    // handles above and below a timed box when not.
    const BOOL bSelFrame = (f & kSelectFrame) != 0 || bBar;
    const BOOL bBorder = !((f & kNoBorder) != 0 && bSelFrame);
    // Shaped parts are clipped to a region and framed with FrameRgn; the others are plain
    // rectangles outlined with lines. A part without a border is shaped even if its corners are
    // square.
    const BOOL bShaped = bRounded || bBar || !bBorder;
    const BOOL bLong = zara::planner::IsLongAppointment(pApp);
    const BOOL bSel = pApp->IsSelected();
    const COleDateTime& start = pApp->GetStart();
    const COleDateTime& finish = pApp->GetFinish();
    // A timed appointment with no duration gets a triangle in place of a strip and one time in
    // place of two.
    const BOOL bZero = start == finish && !bLong;
    const BOOL bShadow = IsDrawShadow() && !bLong && (f & kNoShadow) == 0;
    const int nBorder = pDS->GetBorder();
    // The border bits tell which real ends this part holds. The middle part of an appointment over
    // several days has neither, and its sides are left open or square to show that it goes on.
    const BOOL bHasStart = (nBorder & DS::BorderStart) != 0;
    const BOOL bHasFinish = (nBorder & DS::BorderFinish) != 0;
    const int sw = DpiScaleValue(6);
    const int m = GetTimeDeltaMinutes();

    // 1. Geometry: the part, its strip, the insets of a bar.
    CRect r = pDS->GetRect();
    // A flat bar moves in by one pixel at its start, except at the left edge of the client area;
    // it gets no further inset there, only at its finish.
    if (bLong && bFlat && bHasStart && r.left != rectClient.left)
        r.left += 1;
    if (bLong) {
        if (bHasStart)
            r.left += bFlat ? 0 : kLongInset;
        if (bHasFinish)
            r.right -= kLongInset;
    }
    // Taken after the insets but before anything is carved off r.
    const CRect box = r;
    CRect strip;
    BOOL bPartialStrip = FALSE;
    if (bStrip && (!bLong || bFlat)) {
        strip.SetRect(r.left, r.top, r.left + sw, r.bottom);
        if (!bLong && !bZero) {
            // The part's rectangle covers whole rows, so the strip is cut down to the exact times.
            // For 9:10 to 10:20 in rows of 30 minutes, s is 18.33 and e is 20.67, which touches 3
            // rows; at a height of 60 each row has 20 pixels, and the strip loses 6 at the top and
            // 6 at the bottom.
            double s = RowsOf(start, m);
            double e = RowsOf(finish, m);
            // Over midnight a part runs to the end of its day unless it holds
            // only the finish, which runs from the start of its day.
            if (!zara::planner::IsSameDay(start, finish)) {
                // With rows of 30 minutes, 22:00 to 2:00 gives rows 44 to 48 on the first day and
                // 0 to 4 on the second. A finish at midnight counts as another day, so the part
                // with the start still runs to row 48.
                if (!bHasStart)
                    s = 0.0;
                if (bHasStart || !bHasFinish)
                    e = 1440.0 / m;
            }
            const double nRows = std::ceil(e) - std::trunc(s);
            // No rows are left when both times truncate to the same row boundary, such as a finish
            // part that ends at midnight; the strip then keeps its full height and the division is
            // avoided.
            if (nRows > 0) {
                const double k = strip.Height() / nRows;
                strip.top += static_cast<int>((s - std::trunc(s)) * k);
                strip.bottom -= static_cast<int>((std::ceil(e) - e) * k);
            }
            // Very short appointments keep a visible strip, but the limit below stops it from
            // growing past the bottom of the part.
            if (strip.Height() < DpiScaleValue(3))
                strip.bottom = strip.top + DpiScaleValue(3);
            strip.bottom = std::min(strip.bottom, r.bottom);
        }
        // A strip shorter than the part means that the region is later built from two pieces, the
        // body and the strip.
        bPartialStrip = !strip.IsRectEmpty() && strip.Height() != r.Height();
        // A shaped flat bar shows its strip only on the piece that holds the start; later pieces
        // have none.
        if (bLong && !(nBorder == DS::BorderAll || bHasStart || !bShaped))
            strip.SetRectEmpty();
    }
    BOOL bTimeMarks = (timeMarks & 0x1) != 0;
    // With bit 0x4 the times appear only when the rows can't show them exactly: in rows of 30
    // minutes, 9:00 to 10:30 shows no times, while 9:10 to 10:30 does.
    if (bTimeMarks && (timeMarks & 0x4) != 0)
        bTimeMarks = start.GetMinute() % m != 0 || finish.GetMinute() % m != 0;

    // 2. The shape as a clip region.
    const int nSaved = pDC->SaveDC();
    CRgn rgn;
    if (bShaped) {
        CRect shape = r;
        // Makes room in the region for the selection handles, which are drawn above and below the
        // box by the same sw - 1 pixels; otherwise the clipping would cut them off.
        if (!bLong && bSel && !bSelFrame)
            shape.InflateRect(0, sw - 1);
        if (bLong && bSel)
            shape.InflateRect(0, 1);
        // The body starts to the right of the strip, and the strip is added back below at its own
        // height, so the free time beside it stays outside the shape.
        if (!bLong && bPartialStrip)
            shape.left = strip.right;
        if (bRounded)
            rgn.CreateRoundRectRgn(shape.left, shape.top, shape.right + 1, shape.bottom + 1, 5, 5);
        else
            rgn.CreateRectRgnIndirect(shape);
        auto add = [&rgn](const CRect& rect) {
            CRgn part;
            part.CreateRectRgnIndirect(rect);
            rgn.CombineRgn(&rgn, &part, RGN_OR);
        };
        // Squares off the rounded corners on each side where the appointment continues in another
        // part, so that only real ends look round.
        if (!bLong) {
            if (!bHasStart)
                add(CRect(shape.left, shape.top, shape.right, shape.top + 3));
            if (!bHasFinish)
                add(CRect(shape.left, shape.bottom - 4, shape.right, shape.bottom));
            // The 3 extra pixels overlap the body, so its rounded left corners leave no gap next
            // to the strip.
            if (bPartialStrip)
                add(CRect(strip.left, strip.top, strip.right + 3, strip.bottom));
        } else {
            if (!bHasStart)
                add(CRect(shape.left, shape.top, shape.left + 3, shape.bottom));
            if (!bHasFinish)
                add(CRect(shape.right - 3, shape.top, shape.right, shape.bottom));
        }
        // RGN_AND narrows the clipping already set on the DC instead of replacing it. The DC works
        // with a copy, so rgn stays usable for the frames drawn later.
        pDC->SelectClipRgn(&rgn, RGN_AND);
    }

    // 3. Colours.
    COLORREF clrFill = pApp->GetBackgroundColor();
    COLORREF clrFill2 = clrFill;
    COLORREF clrFrame = g_globalData.m_clrWindowFrame;
    COLORREF clrFrameSel = clrFrame;
    COLORREF clrText = pApp->GetForegroundColor();
    // The colours set above go in by address as defaults that the visual manager can replace; the
    // frame gets separate normal and selected colours.
    pLook->GetPlannerAppointmentColors(this, bSel, !bLong, f, &clrFill, &clrFill2, &clrFrame, &clrFrameSel, &clrText);
    const COLORREF clrDuration = pLook->GetPlannerAppointmentDurationColor(this, pApp);

    // 4. Shadow, 5. fill.
    CZaraDrawManager dm(*pDC);
    if (bShadow && (!bSel || bSelFrame)) {
        // Without layered windows the draw manager shades pixel by pixel;
        // that shadow is cast by a box one row taller.
        CRect rectShadow = r;
        if (!g_globalData.m_bLayeredWindows)
            rectShadow.bottom++;
        if (bRounded || bBar) {
            const CPoint ptOld = pDC->OffsetViewportOrg(5, 5);
            rectShadow.OffsetRect(-3, -3);
            dm.DrawShadow(rectShadow, 8, 100, 50, nullptr, nullptr, (COLORREF)-1, TRUE);
            pDC->SetViewportOrg(ptOld);
        } else {
            dm.DrawShadow(rectShadow, 5, 100, 70, nullptr, nullptr, (COLORREF)-1, TRUE);
        }
    }
    // A selected long bar without a selection frame is filled with one colour even when gradients
    // are on.
    if (!(bSel && bLong && !bSelFrame)) {
        if (bGradient) {
            // The gradient stays one pixel inside the part, and one more at the right and bottom
            // when there is a border.
            CRect rectFill = r;
            rectFill.DeflateRect(1, 1);
            if (bBorder) {
                rectFill.right--;
                rectFill.bottom--;
            }
            dm.FillGradient(rectFill, clrFill, clrFill2, TRUE, 0, 0);
        } else {
            FillSolid(pDC, r, clrFill);
        }
    } else {
        FillSolid(pDC, r, clrFill);
    }
    if (bShaped && bLong)
        r.DeflateRect(1, 0);

    // 6. Duration strip.
    if (!strip.IsRectEmpty()) {
        if (!bBar) {
            // The strip's column is first cleared to the window colour over its full height, so
            // the time around the strip reads as free.
            const CRect column(r.left, r.top, strip.right, r.bottom);
            pDC->FillRect(column, &g_globalData.m_brWindow);
            if (bZero) {
                FillTriangle(pDC, strip, clrDuration, clrFrame);
            } else {
                FillSolid(pDC, strip, clrDuration);
                Outline(pDC, strip, clrFrame);
            }
            // The column's edge follows the part's kind: a plain outline for a rectangle, a frame
            // along the whole region for a shape, and just a dividing line at the right when
            // borders are off.
            if (bBorder && !bShaped) {
                Outline(pDC, column, clrFrame);
            } else if (bBorder) {
                CBrush brush(clrFrame);
                pDC->FrameRgn(&rgn, &brush, 1, 1);
            } else {
                CPen pen(PS_SOLID, 0, clrFrame);
                CPen* pOldPen = pDC->SelectObject(&pen);
                pDC->MoveTo(column.right, column.top);
                pDC->LineTo(column.right, column.bottom);
                pDC->SelectObject(pOldPen);
            }
        } else {
            // A rounded part takes the appointment's own duration colour. CLR_DEFAULT leaves the
            // strip unpainted, yet its width is still taken from r below.
            const COLORREF clr = bRounded ? pApp->GetDurationColor() : clrDuration;
            if (clr != CLR_DEFAULT) {
                if (bZero)
                    FillTriangle(pDC, strip, clr, clr);
                else
                    FillSolid(pDC, strip, clr);
            }
        }
        r.left = strip.right;
    }

    // 7. Texts.
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    BOOL bTruncated = FALSE;
    const CSize sizeClock = GetClockIconSize();
    const BOOL bClockIcons = sizeClock.cx != 0 || sizeClock.cy != 0;
    // With bit 0x4 set, a midnight end of a long bar gets no time, as the day's edge already shows
    // it.
    auto skipMidnight = [this](const COleDateTime& t) { return (timeMarks & 0x4) != 0 && IsMidnight(t); };
    const COLORREF clrTime = pLook->GetPlannerAppointmentTimeColor(this, bSel, !bLong, f);
    if (bLong && !pApp->IsAllDay() && (timeMarks & 0x2) != 0) {
        // Clock marks are used when asked for or when long bars aren't set to show text, but a
        // clock icon size of zero falls back to text.
        if ((IsDrawTimeAsIcons() || (f & kLongTimeText) == 0) && bClockIcons) {
            const int y = r.top + (r.Height() - sizeClock.cy) / 2;
            if (bHasStart && !skipMidnight(start)) {
                DrawClockIcon(pDC, CPoint(r.left + 1, y), start);
                r.left += sizeClock.cx + 3;
            }
            if (bHasFinish && !skipMidnight(finish)) {
                DrawClockIcon(pDC, CPoint(r.right - sizeClock.cx - 1, y), finish);
                r.right -= sizeClock.cx + 3;
            }
        } else {
            if (clrTime != CLR_DEFAULT)
                pDC->SetTextColor(clrTime);
            const int w = GetTimeSampleWidth(pDC);
            const int sp = pDC->GetTextExtent(CString(L" ")).cx;
            // Needs room for both times and as much again for the description: with a sample of 40
            // and a space of 4, a bar narrower than 132 shows no times. It then counts as
            // truncated, which also drops the description.
            if (r.Width() < 3 * (w + sp)) {
                bTruncated = TRUE;
            } else {
                if (bHasStart && !skipMidnight(start)) {
                    CRect rectTime(r.left + 2, r.top, r.left + 2 + w, r.bottom);
                    pDC->DrawText(pApp->GetStartText(), rectTime, kTimeFormat);
                    r.left = rectTime.right + sp;
                }
                if (bHasFinish && !skipMidnight(finish)) {
                    CRect rectTime(r.right - 3 - w, r.top, r.right - 3, r.bottom);
                    pDC->DrawText(pApp->GetFinishText(), rectTime, kTimeFormat);
                    r.right = rectTime.left - sp;
                }
            }
            pDC->SetTextColor(clrText);
        }
    }

    // Icons: the recurrence mark, then the appointment's own.
    CZaraPlannerManagerCtrl::InitImages();
    const SIZE sizeImage = CZaraPlannerManagerCtrl::GetClassImageSize();
    std::vector<int> images;
    // This pass only collects what fits. Drawing waits until the number of icons is known, because
    // a long bar centres icons and text as one group.
    int x = r.left + (bLong ? 1 : 4);
    if (sizeImage.cx != 0) {
        // The recurrence mark asks for one and a half times its width: an image of 16 needs 24
        // pixels. Without that room it is left out and doesn't count as truncation.
        if (pApp->IsRecurrenceClone() && (f & kNoRecurrenceIcon) == 0 && x + sizeImage.cx * 3 / 2 <= r.right) {
            images.push_back(pApp->IsRecurrenceException() ? 1 : 0);
            x += sizeImage.cx;
        }
        if ((f & kNoImages) == 0) {
            const CList<int, int>& own = pApp->GetImageList();
            for (POSITION pos = own.GetHeadPosition(); pos != nullptr;) {
                const int nIndex = own.GetNext(pos);
                // The first icon that doesn't fit ends the list, and the truncation mark then
                // keeps the times and description of a timed part from being drawn.
                if (x + sizeImage.cx > r.right) {
                    bTruncated = TRUE;
                    break;
                }
                images.push_back(nIndex);
                x += sizeImage.cx;
            }
        }
    }
    const CString strDescription = pApp->GetDescription();
    const int cxText = pDC->GetTextExtent(strDescription).cx;
    if (!images.empty()) {
        int xImage = r.left + (bLong ? 1 : 4);
        // With a bar 200 wide, two icons of 16 and a text of 60, the group is 92 wide and starts
        // 54 pixels in. A group that doesn't fit starts at the left.
        const int cxAll = static_cast<int>(images.size()) * sizeImage.cx + cxText;
        if (bLong && cxAll < r.Width())
            xImage = r.left + (r.Width() - cxAll) / 2;
        const int y = bLong ? r.top + (r.Height() - sizeImage.cy) / 2 : r.top + 1;
        for (int nIndex : images) {
            CZaraPlannerManagerCtrl::DrawImageIcon(pDC, CPoint(xImage, y), nIndex);
            xImage += sizeImage.cx;
        }
        r.left = xImage;
    }

    // The times of a timed part, as text or as clock marks.
    BOOL bTimesShown = FALSE;
    int nTimesBottom = r.top;
    if (!bLong && !bTruncated && bTimeMarks) {
        if (IsDrawTimeAsIcons()) {
            if (bClockIcons) {
                DrawClockIcon(pDC, CPoint(r.left + 1, r.top + 1), start);
                r.left += sizeClock.cx + 3;
                // The finish clock needs room for four clocks in what is left; a narrower box
                // shows just the start.
                if (r.Width() >= 4 * sizeClock.cx) {
                    DrawClockIcon(pDC, CPoint(r.left + 1, r.top + 1), finish);
                    r.left += sizeClock.cx + 3;
                }
            }
        } else {
            CString strTimes = pApp->GetStartText();
            if (!pApp->GetFinishText().IsEmpty() && !bZero)
                strTimes += L"-" + pApp->GetFinishText();
            if (clrTime != CLR_DEFAULT)
                pDC->SetTextColor(clrTime);
            CRect rectTimes(r.left + 4, r.top + 1, r.right - 1, r.bottom);
            pDC->DrawText(strTimes, rectTimes, DT_NOPREFIX | DT_SINGLELINE);
            pDC->SetTextColor(clrText);
            const CSize sizeTimes = pDC->GetTextExtent(strTimes);
            // The description continues one space after the times, unless it is moved to the line
            // below them.
            r.left += 4 + sizeTimes.cx + pDC->GetTextExtent(CString(L" ")).cx;
            nTimesBottom = r.top + 1 + sizeTimes.cy;
            bTimesShown = TRUE;
        }
    }

    // The description.
    if (!strDescription.IsEmpty() && !bTruncated) {
        TEXTMETRIC tm = {};
        pDC->GetTextMetrics(&tm);
        const int cyLine = tm.tmHeight;
        if (bLong) {
            CRect rectText(r.left + 4, r.top, r.right - 1, r.bottom);
            // Centred only without icons; with icons the text follows them, since the group was
            // already centred as a whole.
            if (images.empty() && cxText < rectText.Width())
                rectText.left = r.left + (r.Width() - cxText) / 2;
            pDC->DrawText(strDescription, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            bTruncated |= cxText > rectText.Width();
        } else {
            CRect rectText(r.left + 4, r.top + 1, r.right - 1, r.bottom);
            // Beside the times, or on the next line when that has room.
            if (bTimesShown && cxText > rectText.Width() && box.Height() >= 2 * cyLine) {
                // On its own line the text no longer stands beside the times or icons, so it
                // starts again from the strip or the box edge.
                rectText.left = (strip.IsRectEmpty() ? box.left : strip.right) + 4;
                rectText.top = nTimesBottom;
            }
            // Only whole lines are kept: a height of 47 with lines of 15 gives 3 lines, and the
            // bottom is cut to 45 so that no half line shows.
            const int nLines = cyLine > 0 ? rectText.Height() / cyLine : 0;
            if (cxText <= rectText.Width()) {
                pDC->DrawText(strDescription, rectText, DT_NOPREFIX | DT_SINGLELINE);
            } else if (nLines > 1) {
                rectText.bottom = rectText.top + nLines * cyLine;
                pDC->DrawText(strDescription, rectText, DT_WORDBREAK | DT_NOPREFIX);
            } else {
                pDC->DrawText(strDescription, rectText, DT_NOPREFIX);
            }
            // Wrapped or not, a text wider than its place counts as cut, so
            // that the tool tip shows it whole.
            bTruncated |= cxText > rectText.Width();
        }
    }
    pDC->SetTextColor(clrOldText);

    // 8. Edit and text areas.
    if (auto* pEx = dynamic_cast<CZaraAppointmentDrawStructEx*>(pDS)) {
        // Starts from box, not from what is left of r, so the editor also covers the icons and
        // times.
        CRect rectEdit = box;
        if (!bLong) {
            if (!strip.IsRectEmpty())
                rectEdit.left = strip.right + (bSelFrame ? 0 : 1);
            if (bShaped || bSelFrame) {
                rectEdit.top++;
                rectEdit.right--;
                rectEdit.bottom--;
            }
            rectEdit.IntersectRect(rectEdit, rectClient);
        } else {
            // Growing by one pixel at a continued side cancels the deflation below, so the area
            // reaches the part's edge there.
            if (!bHasStart)
                rectEdit.left--;
            if (!bHasFinish)
                rectEdit.right++;
            if (!bShaped)
                rectEdit.InflateRect(0, 1);
        }
        // At the top of the client area the top edge stays where it is, and only the other three
        // sides move in.
        if (rectEdit.top == rectClient.top) {
            rectEdit.left++;
            rectEdit.right--;
            rectEdit.bottom--;
        } else {
            rectEdit.DeflateRect(1, 1);
        }
        pEx->SetRectEdit(rectEdit);
        CRect rectTextArea = rectEdit;
        if (bLong)
            rectTextArea.DeflateRect(0, 1);
        pEx->SetRectText(rectTextArea);
        pEx->SetTextTruncated(bTruncated);
    }

    // 9. Border and selection. A selected box shows handles above and below
    // in its duration colour, inside the shape when it has one.
    if (!bLong && bSel && !bSelFrame) {
        // Handles mark only the ends this part holds. They are drawn before RestoreDC, so a shaped
        // box still clips them to its region.
        if (bHasStart)
            FillSolid(pDC, CRect(box.left, box.top - (sw - 1), box.right, box.top), clrDuration);
        if (bHasFinish)
            FillSolid(pDC, CRect(box.left, box.bottom, box.right, box.bottom + sw - 1), clrDuration);
    }
    // From here on the clipping is off, and the border is drawn by the shape's region or by box
    // alone.
    pDC->RestoreDC(nSaved);
    if (bShaped) {
        if (bBorder || bSel) {
            // A selected frame is two pixels thick; a timed box with handles keeps one.
            const int n = bSel && (bSelFrame || bLong) ? 2 : 1;
            CBrush brush(clrFrameSel);
            pDC->FrameRgn(&rgn, &brush, n, n);
        }
    } else if (!bLong) {
        if (bSel && bSelFrame)
            Outline(pDC, box, clrFrameSel);
        else if (bBorder)
            Outline(pDC, box, clrFrame);
        if (bSel && !bSelFrame)
            Outline(pDC, box, clrFrameSel);
    } else if (bBorder || bSel) {
        CPen pen(PS_SOLID, 0, clrFrameSel);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (nBorder == DS::BorderAll) {
            Outline(pDC, box, clrFrameSel);
        } else {
            // An open piece always gets its top and bottom lines, but a side line only at a real
            // end. LineTo leaves out its end point, and the last pixels lie at right - 1 and
            // bottom - 1.
            pDC->MoveTo(box.left, box.top);
            pDC->LineTo(box.right, box.top);
            pDC->MoveTo(box.left, box.bottom - 1);
            pDC->LineTo(box.right, box.bottom - 1);
            if (bHasStart) {
                pDC->MoveTo(box.left, box.top);
                pDC->LineTo(box.left, box.bottom);
            }
            if (bHasFinish) {
                pDC->MoveTo(box.right - 1, box.top);
                pDC->LineTo(box.right - 1, box.bottom);
            }
        }
        // A second pair of lines just outside the box makes the top and bottom edges of a selected
        // bar two pixels thick.
        if (bSel) {
            pDC->MoveTo(box.left, box.top - 1);
            pDC->LineTo(box.right, box.top - 1);
            pDC->MoveTo(box.left, box.bottom);
            pDC->LineTo(box.right, box.bottom);
        }
        pDC->SelectObject(pOldPen);
    }
}
