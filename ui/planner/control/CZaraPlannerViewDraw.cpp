// What the view base draws for every view: the appointments of a day, one
// appointment piece, the up and down icons, the caption strip and the
// captions, through the current look.
#include "CZaraPlannerView.h"

#include "CZaraAppointment.h"
#include "CZaraAppointmentDrawStructEx.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraVisualManager.h"
#include "ZaraPlannerDates.h"

#include <vector>

namespace {

// Draws the parts that views share, taking colours and caption painting from the current visual
// manager. OnDrawAppointments walks the queried appointments and then the dragged copies, and has
// each draw itself through OnDrawDate. DrawAppointment paints one piece in a fixed order:
// clipping, background, duration bar, frame, times, images, description. Its rectangle r shrinks
// as each part takes its room, so moving a step changes where all later ones land. What was laid
// out goes back to the caller through CZaraAppointmentDrawStructEx, when the draw struct is one.
const UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
const int kHeaderEndMargin = 4;

BOOL IsMidnight(const COleDateTime& t)
{
    return t.GetHour() == 0 && t.GetMinute() == 0 && t.GetSecond() == 0;
}

void FillSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    CBrush brush(clr);
    pDC->FillRect(rect, &brush);
}

}  // namespace

// A zero value turns off the day filter, so every non-null appointment is a candidate and the
// result is 0. With a real day, appointments not visible there are not drawn but reported in the
// flags: 0x2 when the appointment's bottom lies below the top of rectClip, 0x1 when it does not or
// when rectClip is empty. Both bits can be set in one call.
BYTE CZaraPlannerView::OnDrawAppointments(CDC* pDC, const CRect& rectClip, const COleDateTime& value)
{
    const AppointmentArray* pQuery = GetQueryAppointments();
    if ((pQuery == nullptr || pQuery->IsEmpty()) && dragAppointments.IsEmpty())
        return 0;
    const BOOL bDay = !zara::planner::IsZeroDate(value);
    const DROPEFFECT effect = GetDragOverResult();
    BYTE nFlags = 0;
    auto draw = [&](const AppointmentArray& apps, BOOL bQueried) {
        for (INT_PTR i = 0; i < apps.GetSize(); i++) {
            CZaraAppointment* pApp = apps[i];
            if (pApp == nullptr || (bDay && !zara::planner::AppointmentOnDate(*pApp, value)))
                continue;
            if (bDay && !pApp->IsVisibleDraw(value)) {
                if (rectClip.IsRectEmpty())
                    nFlags |= 0x1;
                else
                    nFlags |= rectClip.top < pApp->GetRectDraw(value).bottom ? 0x2 : 0x1;
                continue;
            }
            // While an own drag runs, a selected original is drawn plain, or
            // not at all once a move has left its start.
            if (bQueried && pApp->IsSelected() && IsDragDrop() && effect != DROPEFFECT_NONE) {
                // A move hides the original once the mouse is away from the start, since the
                // dragged copy stands for it; a copy keeps the original in view.
                if ((effect & DROPEFFECT_COPY) == 0 && !IsCaptureAtStart())
                    continue;
                // The selection is cleared only for this one draw call and must be put back,
                // because the flag lives in the appointment itself and not in the drawing.
                pApp->SetSelected(FALSE);
                pApp->OnDrawDate(pDC, this, value);
                pApp->SetSelected(TRUE);
                continue;
            }
            pApp->OnDrawDate(pDC, this, value);
        }
    };
    if (pQuery != nullptr)
        draw(*pQuery, TRUE);
    // Drawn last, so the dragged copies lie over the queried appointments. FALSE keeps them out of
    // the branch for originals, and they keep their selected look.
    draw(dragAppointments, FALSE);
    return nFlags;
}

void CZaraPlannerView::DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || pApp == nullptr || pDS == nullptr)
        return;
    using DS = CZaraAppointmentDrawStruct;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const DWORD f = GetDrawFlags();
    const BOOL bGradient = (f & DrawFlagGradient) != 0;
    const BOOL bRounded = (f & DrawFlagRounded) != 0;
    const BOOL bSelectFrame = (f & DrawFlagSelectFrame) != 0;
    // DrawFlagNoDuration beats DrawFlagDuration, and the fill and long-duration flags count only
    // when there is a bar.
    const BOOL bBar = (f & DrawFlagNoDuration) == 0 && (f & DrawFlagDuration) != 0;
    const BOOL bBarFill = (f & DrawFlagDurationFill) != 0 && bBar;
    const BOOL bBarLong = (f & DrawFlagLongDuration) != 0 && bBar;
    // The frame goes away only when DrawFlagNoFrame and DrawFlagSelectFrame are both set;
    // DrawFlagNoFrame alone has no effect here.
    const BOOL bFrame = !((f & DrawFlagNoFrame) != 0 && bSelectFrame);
    // Decides between two ways of drawing: clipped to a region and framed with FrameRgn, or plain
    // rectangles and lines. Many insets below differ by this choice.
    const BOOL bRgn = bRounded || bBarFill || !bFrame;
    const BOOL bLong = pApp->IsAllDay() || pApp->IsLongerThanDay();
    const BOOL bSel = pApp->IsSelected();
    const COleDateTime& start = pApp->GetStart();
    const COleDateTime& finish = pApp->GetFinish();
    const BOOL bZero = start == finish && !bLong;
    const int nBorder = pDS->GetBorder();
    const BOOL bHasStart = (nBorder & DS::BorderStart) != 0;
    const BOOL bHasFinish = (nBorder & DS::BorderFinish) != 0;
    // A timed piece counts as whole even when it is cut at midnight; only all-day or longer
    // appointments get open ends.
    const BOOL bWhole = !bLong || nBorder == DS::BorderAll;
    const BOOL bShadow = IsDrawShadow() && !bSel && (f & DrawFlagNoShadow) == 0;
    const int nS6 = DpiScaleValue(6);
    const int nInset = bBar ? 0 : 3;
    const UINT nMarks = timeMarks;
    const CRect rectDS = pDS->GetRect();
    CRect r = rectDS;
    CString strStart = pApp->GetStartText();
    CString strFinish = pApp->GetFinishText();

    if (bBar)
        r.left -= 1;
    // A timed appointment over midnight: its pieces meet at the midnight.
    if (!bLong && !zara::planner::IsSameDay(start, finish)) {
        // For 22:00 to 02:00 the first piece shows 22:00 and midnight, the second midnight and
        // 02:00. The piece is recognised by having exactly one of the two borders.
        CString strMidnight = zara::planner::FormatTime(zara::planner::DateOnly(finish), TIME_NOSECONDS, FALSE);
        strMidnight.MakeLower();
        if (nBorder == DS::BorderStart)
            strFinish = strMidnight;
        else if (nBorder == DS::BorderFinish)
            strStart = strMidnight;
    }

    // Clipping.
    CRgn rgn;
    if (bRgn) {
        int dl = nInset;
        int dr = 3;
        if (bLong) {
            if (!bWhole) {
                if (!bHasStart)
                    dl = 0;
                if (!bHasFinish)
                    dr = 0;
            }
            // The region is made one pixel taller above and below than the filled area, leaving a
            // row for the selection frame. The DeflateRect after SelectClipRgn undoes this for r
            // under the same conditions, so the two must change together.
            if (bSel)
                r.InflateRect(0, 1);
        } else if (bSel) {
            if (bSelectFrame)
                r.InflateRect(0, 1);
            else
                dl = dr = 0;
        }
        r.left += dl;
        r.right -= dr;
        // CreateRoundRectRgn leaves out one more pixel at the right and bottom than a rectangular
        // region does, hence the added 1.
        if (bRounded)
            rgn.CreateRoundRectRgn(r.left, r.top, r.right + 1, r.bottom + 1, 5, 5);
        else
            rgn.CreateRectRgnIndirect(r);
        // Square ends where the appointment goes on.
        if (bLong && bRounded && !bWhole) {
            // Merges a small rectangle into the rounded region, which fills in the two rounded
            // corners at that end.
            auto add = [&rgn](const CRect& rect) {
                CRgn part;
                part.CreateRectRgnIndirect(rect);
                rgn.CombineRgn(&rgn, &part, RGN_OR);
            };
            if (!bHasStart)
                add(CRect(r.left - 1, r.top, r.left + 3, r.bottom));
            if (!bHasFinish)
                add(CRect(r.right - 4, r.top, r.right + 1, r.bottom));
        }
        // GDI keeps its own copy of the region, so rgn stays usable below for FrameRgn and
        // CombineRgn.
        pDC->SelectClipRgn(&rgn);
        if (bSel && (bLong || bSelectFrame))
            r.DeflateRect(0, 1);
    } else if (bLong || bSelectFrame) {
        r.DeflateRect(3, 0);
    } else if (!bSel) {
        r.DeflateRect(5, 0);
    }

    CRect rectDuration;
    // Timed appointments get the bar with the duration flag alone, long ones need
    // DrawFlagLongDuration too. The rectangle stays empty otherwise, and later code takes that as
    // no bar.
    if ((bBar && !bLong) || (bBarLong && bLong))
        rectDuration.SetRect(r.left, r.top, r.left + nS6, r.bottom);

    COLORREF clrBack = pApp->GetBackgroundColor();
    COLORREF clrBack2 = clrBack;
    COLORREF clrLine = g_globalData.m_clrWindowFrame;
    COLORREF clrFrame = clrLine;
    COLORREF clrText = pApp->GetForegroundColor();
    // The colours are preset with defaults because the look receives pointers and may replace any
    // of them.
    pLook->GetPlannerAppointmentColors(this, bSel, !bLong, f, &clrBack, &clrBack2, &clrLine, &clrFrame, &clrText);

    CZaraDrawManager dm(*pDC);
    if (!bSel || bSelectFrame) {
        if (bGradient)
            dm.FillGradient(r, clrBack, clrBack2, TRUE, 0, 0);
        else if (clrBack != CLR_DEFAULT || bLong)
            FillSolid(pDC, r, clrBack);
    } else {
        FillSolid(pDC, r, clrBack);
        if (!bLong)
            r.DeflateRect(bRgn ? 3 : 5, 0);
    }
    if (bShadow)
        dm.DrawShadow(CRect(r.left, r.top, r.right, r.bottom + 1), 5, 100, 75, nullptr, nullptr, (COLORREF)-1, TRUE);

    if (!rectDuration.IsRectEmpty()) {
        const CRect rectBar(r.left, r.top, rectDuration.right, r.bottom);
        if (bBarFill) {
            // Rounded pieces take the appointment's own duration colour, others ask the look.
            // CLR_DEFAULT means no fill.
            const COLORREF clr =
                bRounded ? pApp->GetDurationColor() : pLook->GetPlannerAppointmentDurationColor(this, pApp);
            if (clr != CLR_DEFAULT) {
                CRect rectFill = rectDuration;
                // Covers the one-pixel column between bar and body, which would otherwise keep the
                // background colour.
                if (bFrame)
                    rectFill.right++;
                FillSolid(pDC, rectFill, clr);
            }
        } else {
            pDC->FillRect(rectBar, &g_globalData.m_brWindow);
            FillSolid(pDC, rectDuration, pLook->GetPlannerAppointmentDurationColor(this, pApp));
            CRect rectEdge = rectDuration;
            rectEdge.right++;
            pDC->Draw3dRect(rectEdge, clrLine, clrLine);
            if (bFrame) {
                CPen pen(PS_SOLID, 0, clrLine);
                CPen* pOldPen = pDC->SelectObject(&pen);
                DrawLine(pDC, rectDuration.right, rectBar.top, rectDuration.right, rectBar.bottom);
                pDC->SelectObject(pOldPen);
            } else {
                const CRect rectStrip(rectBar.left, rectBar.top, rectDuration.right + 1, rectBar.bottom);
                if (bRgn) {
                    CRgn rgnStrip;
                    rgnStrip.CreateRectRgnIndirect(rectStrip);
                    // Intersecting with the clip region makes the outline of the strip follow the
                    // rounded corners instead of being cut off by them.
                    rgnStrip.CombineRgn(&rgnStrip, &rgn, RGN_AND);
                    CBrush brush(clrLine);
                    pDC->FrameRgn(&rgnStrip, &brush, 1, 1);
                } else {
                    pDC->Draw3dRect(rectStrip, clrLine, clrLine);
                }
            }
        }
        // Skips the bar and its one-pixel edge. With r.left 10 and a scaled width of 6, the bar
        // covers 10 to 15, the edge is column 16 and the body starts at 17.
        r.left = rectDuration.right + 1;
    }

    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    BOOL bTruncated = FALSE;
    BOOL bIconsCut = FALSE;

    // A selected piece is framed even when the frame is switched off.
    if (bFrame || bSel) {
        if (bRgn) {
            if (bLong || (bSel && bSelectFrame)) {
                // One pixel for an unselected long appointment, two for a selected one. The frame
                // runs inside the region, which was made taller for the selected case.
                const int n = (!bSel && bLong) ? 1 : 2;
                CBrush brush(clrFrame);
                pDC->FrameRgn(&rgn, &brush, n, n);
            }
        } else if (bLong) {
            CPen pen(PS_SOLID, 0, clrFrame);
            CPen* pOldPen = pDC->SelectObject(&pen);
            if (bWhole) {
                pDC->Draw3dRect(r, clrFrame, clrFrame);
            } else {
                // A piece that goes on past this row has top and bottom lines throughout, but a
                // side line only at a real start or finish, so neighbouring pieces read as one.
                DrawLine(pDC, r.left, r.top, r.right, r.top);
                DrawLine(pDC, r.left, r.bottom - 1, r.right, r.bottom - 1);
                if (bHasStart)
                    DrawLine(pDC, r.left, r.top, r.left, r.bottom);
                if (bHasFinish)
                    DrawLine(pDC, r.right - 1, r.top, r.right - 1, r.bottom);
            }
            if (bSel) {
                // The extra rows just outside r thicken the frame to two pixels at top and bottom.
                // At an open end they run one pixel further, towards the next piece.
                const int x1 = bHasStart ? r.left : r.left - 1;
                const int x2 = bHasFinish ? r.right : r.right + 1;
                DrawLine(pDC, x1, r.top - 1, x2, r.top - 1);
                DrawLine(pDC, x1, r.bottom, x2, r.bottom);
            }
            // The old pen must be back in the DC before the local pen is destroyed.
            pDC->SelectObject(pOldPen);
        } else if (bSel && bSelectFrame) {
            CRect rectInner = r;
            rectInner.DeflateRect(1, 0);
            pDC->Draw3dRect(rectInner, clrFrame, clrFrame);
            CRect rectOuter = r;
            rectOuter.InflateRect(0, 1);
            pDC->Draw3dRect(rectOuter, clrFrame, clrFrame);
        }
    }

    // Keeps times and text clear of the frame just drawn.
    if (bRgn || bSelectFrame)
        r.DeflateRect(bLong ? 1 : (bRgn ? 3 : 2), 0);

    // Times, as clock icons or as text.
    if (!pApp->IsAllDay() && (nMarks & 0x3) != 0) {
        const CSize sizeClock = GetClockIconSize();
        // In timeMarks, 0x1 turns on times for timed appointments, 0x2 for long ones, and 0x4
        // drops times that fall at midnight. Only the long branches ask for the midnight rule.
        auto skipMidnight = [nMarks](const COleDateTime& t) { return (nMarks & 0x4) != 0 && IsMidnight(t); };
        // Long appointments use icons even when the view prefers text, unless DrawFlagLongTimeText
        // is set. With a clock size of zero the times are written as text.
        const BOOL bIcons = (IsDrawTimeAsIcons() || (bLong && (f & DrawFlagLongTimeText) == 0)) &&
                            (sizeClock.cx != 0 || sizeClock.cy != 0);
        if (bIcons) {
            const int y = r.top + (r.Height() - sizeClock.cy) / 2;
            if (bLong && (nMarks & 0x2) != 0) {
                if (bHasStart && !skipMidnight(start)) {
                    if (nInset == 0)
                        r.left += 1;
                    DrawClockIcon(pDC, CPoint(r.left + 2, y), start);
                    r.left += sizeClock.cx + 4;
                }
                // The finish is taken off the right end, so the description later lies between the
                // two clocks.
                if (bHasFinish && !skipMidnight(finish)) {
                    DrawClockIcon(pDC, CPoint(r.right - sizeClock.cx - 2, y), finish);
                    r.right -= sizeClock.cx + 4;
                }
            } else if (!bLong && (nMarks & 0x1) != 0) {
                // Each clock is drawn only if enough width remains for the text. With 16-pixel
                // clocks and a width of 100, the first needs 48 and leaves 81, the second needs 64
                // and leaves 62.
                if (r.Width() >= 3 * sizeClock.cx) {
                    DrawClockIcon(pDC, CPoint(r.left + 1, y), start);
                    r.left += sizeClock.cx + 3;
                    if (r.Width() >= 4 * sizeClock.cx && IsDrawTimeFinish()) {
                        DrawClockIcon(pDC, CPoint(r.left + 1, y), finish);
                        r.left += sizeClock.cx + 3;
                    }
                }
                // Set whether or not the clocks fitted, so a timed piece in icon mode always
                // reports itself as truncated.
                bTruncated = TRUE;
            }
        } else if (!strStart.IsEmpty()) {
            const COLORREF clrTime = pLook->GetPlannerAppointmentTimeColor(this, bSel, !bLong, f);
            if (clrTime != CLR_DEFAULT)
                pDC->SetTextColor(clrTime);
            // One sample width serves for all times, so right-aligned times of different lengths
            // line up.
            const int w = GetTimeSampleWidth(pDC);
            const int sp = pDC->GetTextExtent(CString(L" ")).cx;
            auto drawTime = [pDC](const CString& strTime, CRect box) {
                pDC->DrawText(strTime, box, kTextFormat | DT_RIGHT);
            };
            // With w 30 and a space of 3, a timed piece needs 66 pixels and a long one 99; below
            // that no time is drawn. The timed finish then needs 90 of what is left: a width of
            // 120 leaves 87 and drops it, 130 leaves 97 and shows it.
            if (r.Width() >= (bLong ? 3 : 2) * (w + sp)) {
                if (bLong && (nMarks & 0x2) != 0) {
                    if (bHasStart && !skipMidnight(start)) {
                        if (nInset == 0)
                            r.left += 1;
                        const CRect box(r.left + 1, r.top, r.left + w + 1, r.bottom - 1);
                        drawTime(strStart, box);
                        r.left = box.right + sp;
                    }
                    if (bHasFinish && !skipMidnight(finish)) {
                        const CRect box(r.right - w - 1, r.top, r.right - 1, r.bottom - 1);
                        drawTime(strFinish, box);
                        r.right = box.left - sp;
                    }
                } else if (!bLong && (nMarks & 0x1) != 0) {
                    const CRect box(r.left, r.top, r.left + w, r.bottom - 1);
                    drawTime(strStart, box);
                    r.left = box.right + sp;
                    if (!IsDrawTimeFinish() || r.Width() < 3 * w) {
                        bTruncated = TRUE;
                    } else {
                        const CRect boxFinish(r.left, r.top, r.left + w, r.bottom - 1);
                        // When start equals finish the second time is left blank, but its column
                        // is still reserved, so descriptions keep the same left edge.
                        if (!bZero)
                            drawTime(strFinish, boxFinish);
                        r.left = boxFinish.right + sp;
                    }
                }
            } else {
                bTruncated = TRUE;
            }
            // The look may have given the times another colour; the description needs the
            // appointment's text colour again.
            pDC->SetTextColor(clrText);
        }
    }

    // Where the text lies and where an editor goes.
    if (auto* pEx = dynamic_cast<CZaraAppointmentDrawStructEx*>(pDS)) {
        CRect t(r.left, r.top, rectDS.right, r.bottom);
        if (!bLong) {
            if ((nMarks & 0x1) == 0) {
                if (bRgn)
                    t.left = r.left - 2;
                else if (bSelectFrame)
                    t.left = r.left - 1;
            }
            if (bSelectFrame)
                t.right -= 4;
        } else if (!bRgn) {
            t.right = rectDS.right - 3;
        }
        // Copied before the changes for long appointments. From here the text rectangle stays
        // beside the times, while the edit rectangle of a long one is moved back to the piece's
        // left end, past the bar if there is one.
        CRect rectText = t;
        if (bLong) {
            if (bRgn) {
                t.left = bHasStart ? rectDS.left + nInset + 1 : rectDS.left;
                if (bHasFinish)
                    t.right -= 4;
            } else {
                t.left = rectDS.left + nInset;
                t.InflateRect(0, 1);
                if (!bHasStart)
                    t.left -= 1;
                if (!bHasFinish)
                    t.right += 1;
            }
            t.left += rectDuration.Width();
        }
        t.DeflateRect(1, 1);
        pEx->SetRectEdit(t);
        rectText.DeflateRect(1, 1);
        pEx->SetRectText(rectText);
    }

    // Images: the recurrence mark, then the appointment's own.
    CZaraPlannerManagerCtrl::InitImages();
    const SIZE sizeImage = CZaraPlannerManagerCtrl::GetClassImageSize();
    std::vector<int> images;
    int xImages = r.left + 1;
    if (sizeImage.cx != 0 || sizeImage.cy != 0) {
        // The recurrence mark asks for more than one and a half image widths, above 24 pixels for
        // a 16-pixel image. When it does not fit it is left out without setting bIconsCut, unlike
        // the appointment's own images.
        if (pApp->IsRecurrenceClone() && (f & DrawFlagNoRecurrenceIcon) == 0 &&
            sizeImage.cx * 1.5 < r.right - xImages) {
            images.push_back(pApp->IsRecurrenceException() ? 1 : 0);
            xImages += sizeImage.cx;
        }
        if ((f & DrawFlagNoImages) == 0) {
            const CList<int, int>& own = pApp->GetImageList();
            for (POSITION pos = own.GetHeadPosition(); pos != nullptr;) {
                const int nIndex = own.GetNext(pos);
                // At the first image that does not fit the rest are dropped as well. The
                // description is then not drawn at all, and the piece reports truncation if it has
                // one.
                if (sizeImage.cx >= r.right - xImages) {
                    bIconsCut = TRUE;
                    break;
                }
                xImages += sizeImage.cx;
                images.push_back(nIndex);
            }
        }
    }

    const CString strDescription = pApp->GetDescription();
    const BOOL bShown = !strDescription.IsEmpty() && !bIconsCut;
    const int cxText = pDC->GetTextExtent(strDescription).cx;
    if (!images.empty()) {
        const int y = r.top + (r.Height() - sizeImage.cy) / 2;
        int x = r.left + 1;
        // Images and description are centred as one group when they fit. With r from 0 to 200, one
        // 16-pixel image and 60 pixels of text, xImages is 17, the group is 77 wide and x becomes
        // 62.
        if (bLong && cxText + (xImages - r.left) < r.Width())
            x = (r.Width() - (cxText + xImages - r.left)) / 2 + r.left + 1;
        for (int nIndex : images) {
            CZaraPlannerManagerCtrl::DrawImageIcon(pDC, CPoint(x, y), nIndex);
            x += sizeImage.cx;
        }
        r.left = x + 1;
    }
    if (bShown) {
        CRect box(r.left + 4, r.top, r.right - 1, r.bottom - 1);
        // Centres the text only when there are no images; otherwise the images have already been
        // placed with the text in mind and it simply follows them.
        if (bLong && images.empty() && cxText < r.right - box.left - 1)
            box.left = (r.right - box.left - cxText - 1) / 2 + box.left;
        pDC->DrawText(strDescription, box, kTextFormat | DT_LEFT);
        if (box.Width() < cxText)
            bTruncated = TRUE;
    } else if (!strDescription.IsEmpty()) {
        bTruncated = TRUE;
    }

    pDC->SetTextColor(clrOldText);
    if (bRgn)
        pDC->SelectClipRgn(nullptr);
    if (auto* pEx = dynamic_cast<CZaraAppointmentDrawStructEx*>(pDS))
        pEx->SetTextTruncated(bTruncated);
}

// LineTo leaves out the end point, so x2 and y2 are exclusive, which is why callers can pass
// r.right and r.bottom as they are.
void CZaraPlannerView::DrawLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// Measures a fixed time, 23:59, with the system separator and the font now in the DC. The hour is
// %H in both modes, so it always has two digits; 12-hour mode only adds the am/pm marker. The font
// must be selected before the call.
int CZaraPlannerView::GetTimeSampleWidth(CDC* pDC) const
{
    CString strFormat = L"%H" + zara::planner::GetTimeSeparator() + L"%M";
    if (!zara::planner::Is24HourTime())
        strFormat += L"%p";
    CString strSample = COleDateTime(2005, 1, 1, 23, 59, 0).Format(strFormat);
    strSample.MakeLower();
    return pDC->GetTextExtent(strSample).cx;
}

// One icon handle serves all rectangles and is destroyed at the end, so GetImageIcon has to hand
// over a handle that the caller owns. Only the top left corner of each rectangle is used; the size
// comes from the planner.
void CZaraPlannerView::DrawImageIcons(CDC* pDC, int nImage, const CArray<CRect, CRect&>& rects) const
{
    const HICON hIcon = planner != nullptr ? planner->GetImageIcon(nImage) : nullptr;
    if (hIcon == nullptr)
        return;
    const SIZE size = planner->GetImageSize();
    for (INT_PTR n = 0; n < rects.GetSize(); n++)
        ::DrawIconEx(pDC->GetSafeHdc(), rects[n].left, rects[n].top, hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    ::DestroyIcon(hIcon);
}

void CZaraPlannerView::OnDrawUpDownIcons(CDC* pDC)
{
    if ((GetDrawFlags() & DrawFlagNoUpDownIcons) != 0 || pDC == nullptr || pDC->GetSafeHdc() == nullptr ||
        planner == nullptr)
        return;
    // A client area lower than one icon shows none.
    if (rectClient.Height() < planner->GetImageSize().cy)
        return;
    DrawImageIcons(pDC, 0, upIconRects);
    DrawImageIcons(pDC, 1, downIconRects);
}

// Draws a separator at each column end except those within the last four pixels, and returns the
// right limit left for captions. For a rect from 0 to 300 and columns of 100, column.right runs
// 99, 199, 299; the limit is 296, so two separators are drawn and 296 is returned.
int CZaraPlannerView::OnDrawHeader(CDC* pDC, const CRect& rect, int nColumnWidth)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->OnFillPlannerDayCaption(pDC, this, rect);
    // A column without width would never reach the end.
    if (nColumnWidth > 0) {
        CRect column(rect.left, rect.top, rect.left + nColumnWidth, rect.bottom);
        column.DeflateRect(1, 0);
        while (column.right < rect.right - kHeaderEndMargin) {
            pLook->OnDrawPlannerDayCaptionBorder(pDC, this,
                                                 CRect(column.right, column.top + 2, column.right + 2, column.bottom - 2));
            column.OffsetRect(nColumnWidth, 0);
        }
    }
    return rect.right - kHeaderEndMargin;
}

void CZaraPlannerView::OnDrawCaption(CDC* pDC, const CRect& rect, const CString& strText, COLORREF clrText,
                                     int nAlign, BOOL bHighlight)
{
    CZaraVisualManager::GetInstance()->OnDrawPlannerCaptionText(pDC, this, rect, strText, clrText, nAlign,
                                                                bHighlight);
}

// Formats the date with the view's captionFormat and goes through OnDrawCaption, so dates and
// plain text are painted the same way.
void CZaraPlannerView::OnDrawCaptionDate(CDC* pDC, const CRect& rect, const COleDateTime& value,
                                         COLORREF clrText, int nAlign, BOOL bHighlight)
{
    CString strText;
    FormatDate(value, strText, captionFormat);
    OnDrawCaption(pDC, rect, strText, clrText, nAlign, bHighlight);
}

void CZaraPlannerView::OnFillTimeSlot(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    CZaraVisualManager::GetInstance()->OnFillPlannerTimeSlot(pDC, this, rect, bSelected);
}

// The colour returned is the look's answer, passed on unchanged. The last argument is fixed to
// TRUE, so callers cannot vary it.
COLORREF CZaraPlannerView::OnDrawDayCaption(CDC* pDC, const CRect& rect, BOOL bToday, BOOL bSelected,
                                            BOOL bNoLine)
{
    return CZaraVisualManager::GetInstance()->OnDrawPlannerCaptionCell(pDC, this, rect, bToday, bSelected, bNoLine,
                                                                       TRUE);
}
