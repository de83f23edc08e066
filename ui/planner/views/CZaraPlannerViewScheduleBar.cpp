// One appointment of the timeline as a horizontal bar: fill, duration
// strip, outline, times, images and description, and where its text and
// editor go.
#include "CZaraPlannerViewSchedule.h"

#include "CZaraAppointment.h"
#include "CZaraAppointmentDrawStructEx.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraVisualManager.h"

#include <vector>

namespace {

// DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in a
// description from being drawn as an underline.
const UINT kBarTextFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

BOOL IsBarMidnight(const COleDateTime& t)
{
    return t.GetHour() == 0 && t.GetMinute() == 0 && t.GetSecond() == 0;
}

void FillBar(CDC* pDC, const CRect& rect, COLORREF clr)
{
    CBrush brush(clr);
    pDC->FillRect(rect, &brush);
}

}  // namespace

// Works its way inward: r starts as the whole bar and each part drawn takes its room out of it,
// the strip and the images from the left, the times from one or both ends, so that the description
// gets what is left. The order of the steps therefore decides who loses out on a narrow bar. Null
// arguments or a DC without a handle draw nothing.
void CZaraPlannerViewSchedule::DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || pApp == nullptr || pDS == nullptr)
        return;
    using DS = CZaraAppointmentDrawStruct;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const DWORD f = GetDrawFlags();
    const UINT t = timeMarks;
    const BOOL bGradient = (f & DrawFlagGradient) != 0;
    const BOOL bRounded = (f & DrawFlagRounded) != 0;
    const BOOL bStrip = (f & DrawFlagNoDuration) == 0;
    const BOOL bPlainStrip = (f & DrawFlagDurationFill) != 0 && bStrip;
    const BOOL bLongStrip = (f & DrawFlagLongDuration) != 0 && bStrip;
    const BOOL bThin = (f & DrawFlagSelectFrame) != 0 || bPlainStrip;
    // The no-frame flag counts on thin bars alone; other bars keep their outline whatever the flag
    // says.
    const BOOL bOutline = !((f & DrawFlagNoFrame) != 0 && bThin);
    // These looks are clipped and framed through a region; the rest are plain rectangles drawn
    // with Draw3dRect.
    const BOOL bRegion = bRounded || bPlainStrip || !bOutline;
    const BOOL bLong = pApp->IsAllDay() || pApp->IsLongerThanDay();
    const BOOL bSel = pApp->IsSelected();
    const int nBorder = pDS->GetBorder();
    const BOOL bHasStart = (nBorder & DS::BorderStart) != 0;
    const BOOL bHasFinish = (nBorder & DS::BorderFinish) != 0;
    const CRect rectDS = pDS->GetRect();
    CRect r = rectDS;
    CRect rectOldClip;
    pDC->GetClipBox(rectOldClip);

    // 1-2: the bar's extent and its clip region.
    CRgn rgn;
    // A selected bar that is not thin keeps its full width here, so it stands out by 5 pixels at
    // both ends against its unselected state.
    if (!bRegion) {
        if (bThin)
            r.DeflateRect(3, 0);
        else if (!bSel)
            r.DeflateRect(5, 0);
    } else {
        if (!(bSel && !bThin))
            r.right -= 1;
        // The region of a selected thin bar is one pixel taller at top and bottom, which gives its
        // frame room. The growth is undone after clipping, so the contents stay where they are.
        if (bSel && bThin)
            r.InflateRect(0, 1);
        if (bRounded)
            rgn.CreateRoundRectRgn(r.left, r.top, r.right + 1, r.bottom + 1, 5, 5);
        else
            rgn.CreateRectRgnIndirect(r);
        // RGN_AND keeps the clip already set on the DC; replacing it would let the bar paint
        // outside the area being redrawn.
        pDC->SelectClipRgn(&rgn, RGN_AND);
        if (bSel && bThin)
            r.DeflateRect(0, 1);
    }

    // 3-5: strip, colours and fill.
    CRect rectStrip;
    // Long bars need their own flag for a strip. Without one rectStrip stays empty, and its zero
    // width leaves the later steps unshifted.
    if ((bStrip && !bLong) || (bLongStrip && bLong))
        rectStrip.SetRect(r.left, r.top, r.left + DpiScaleValue(6), r.bottom);
    COLORREF clrBack = pApp->GetBackgroundColor();
    COLORREF clrBack2 = clrBack;
    COLORREF clrBorder = g_globalData.m_clrWindowFrame;
    COLORREF clrFrame = clrBorder;
    COLORREF clrText = pApp->GetForegroundColor();
    // The colours set above are starting values: the visual manager gets pointers to them and may
    // replace them, so nothing may be painted before this call.
    pLook->GetPlannerAppointmentColors(this, bSel, !bLong, f, &clrBack, &clrBack2, &clrBorder, &clrFrame, &clrText);
    // A short bar whose back colour is still CLR_DEFAULT is left unfilled unless it has a gradient
    // or is selected and not thin, so what was painted beneath it shows through.
    if (!bSel || bThin) {
        if (bGradient) {
            CZaraDrawManager dm(*pDC);
            dm.FillGradient(r, clrBack, clrBack2, TRUE, 0, 0);
        } else if (clrBack != CLR_DEFAULT || bLong) {
            FillBar(pDC, r, clrBack);
        }
    } else {
        FillBar(pDC, r, clrBack);
    }

    // 6: the duration strip.
    if (!rectStrip.IsRectEmpty()) {
        const CRect d(r.left, r.top, rectStrip.right, r.bottom);
        if (!bPlainStrip) {
            pDC->FillRect(d, &g_globalData.m_brWindow);
            FillBar(pDC, rectStrip, pLook->GetPlannerAppointmentDurationColor(this, pApp));
            // Draw3dRect draws inside its rectangle, so the extra pixel puts the dividing line
            // just right of the strip's colour, not on top of it.
            CRect edge = rectStrip;
            edge.right++;
            pDC->Draw3dRect(edge, clrBorder, clrBorder);
            if (!bOutline) {
                CRect wide = d;
                wide.right++;
                if (bRegion) {
                    CRgn rgnStrip;
                    rgnStrip.CreateRectRgnIndirect(wide);
                    // Cut to the bar's own region, so that the strip's frame follows rounded
                    // corners.
                    rgnStrip.CombineRgn(&rgnStrip, &rgn, RGN_AND);
                    CBrush brush(clrBorder);
                    pDC->FrameRgn(&rgnStrip, &brush, 1, 1);
                } else {
                    pDC->Draw3dRect(wide, clrBorder, clrBorder);
                }
            } else {
                CPen pen(PS_SOLID, 0, clrBorder);
                CPen* pOldPen = pDC->SelectObject(&pen);
                DrawLine(pDC, d.right, d.top, d.right, d.bottom);
                pDC->SelectObject(pOldPen);
            }
        } else {
            const COLORREF clr =
                bRounded ? pApp->GetDurationColor() : pLook->GetPlannerAppointmentDurationColor(this, pApp);
            if (clr != CLR_DEFAULT) {
                CRect fill = rectStrip;
                // With an outline the fill also covers the column that r skips below.
                if (bOutline)
                    fill.right++;
                FillBar(pDC, fill, clr);
            }
        }
        // A strip from 100 to 106 has its dividing line at 106, so the contents begin at 107.
        r.left = d.right + 1;
    }

    // 7-9: text colour, images, outline.
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    CZaraPlannerManagerCtrl::InitImages();
    const SIZE sizeImage = CZaraPlannerManagerCtrl::GetClassImageSize();
    // On plain bars r no longer includes the strip, which drew its own edges, so this frames the
    // contents only; a region's frame runs round the whole bar. Selection is framed even where the
    // outline is off.
    if (bOutline || bSel) {
        if (!bRegion) {
            if (!bSel || !bThin) {
                if (bOutline)
                    pDC->Draw3dRect(r, clrBorder, clrBorder);
            } else {
                pDC->Draw3dRect(r, clrFrame, clrFrame);
            }
            if (bSel) {
                CRect inner = r;
                if (bThin)
                    inner.DeflateRect(1, 1);
                pDC->Draw3dRect(inner, clrFrame, clrFrame);
            }
        } else {
            const int w = bSel && (bThin || bLong) ? 2 : 1;
            CBrush brush(clrFrame);
            pDC->FrameRgn(&rgn, &brush, w, w);
        }
    }
    if (bRegion || bThin)
        r.DeflateRect(bRegion ? 3 : 2, 0);

    // 10: times.
    BOOL bCut = FALSE;
    // Bit 1 of timeMarks turns times on for short bars and bit 2 for long ones; bit 4 leaves out
    // an end of a long bar that falls on midnight. All-day appointments show no times at all.
    const BOOL bSkipMidnight = (t & 4) != 0;
    const BOOL bMarks = bLong ? (t & 2) != 0 : (t & 1) != 0;
    if (!pApp->IsAllDay() && (t & 3) != 0 && bMarks) {
        const CSize sizeClock = GetClockIconSize();
        const COleDateTime& start = pApp->GetStart();
        const COleDateTime& finish = pApp->GetFinish();
        const BOOL bIcons = bLong && (f & DrawFlagLongTimeText) == 0;
        if (bIcons) {
            if (sizeClock.cx != 0 || sizeClock.cy != 0) {
                const int y = r.top + (r.Height() - sizeClock.cy) / 2;
                // A piece without its start border does not show the start, and the same goes for
                // the finish below. A 16-pixel icon is drawn 3 pixels in and moves the contents on
                // by 21, which leaves a gap of 2.
                if (bHasStart && !(bSkipMidnight && IsBarMidnight(start))) {
                    DrawClockIcon(pDC, CPoint(r.left + 3, y), start);
                    r.left += sizeClock.cx + 5;
                }
                if (bHasFinish && !(bSkipMidnight && IsBarMidnight(finish))) {
                    DrawClockIcon(pDC, CPoint(r.right - sizeClock.cx - 2, y), finish);
                    r.right -= sizeClock.cx + 4;
                }
            }
        } else if (!pApp->GetStartText().IsEmpty()) {
            const COLORREF clrTime = pLook->GetPlannerAppointmentTimeColor(this, bSel, !bLong, f);
            // Both branches yield the colour in force before, which is put back after the times.
            const COLORREF clrBefore = clrTime != CLR_DEFAULT ? pDC->SetTextColor(clrTime) : pDC->GetTextColor();
            const int w = GetTimeSampleWidth(pDC);
            const int s = pDC->GetTextExtent(CString(L" ")).cx;
            // The times are drawn whole or not at all. With a sample width of 40 and a space of 4,
            // a short bar needs 88 pixels and a long one 132; below that the text counts as cut.
            if ((bLong ? 3 : 2) * (w + s) > r.Width()) {
                bCut = TRUE;
            } else if (!bLong) {
                CRect box(r.left, r.top, r.left + w, r.bottom - 1);
                pDC->DrawText(pApp->GetStartText(), box, DT_RIGHT | kBarTextFormat);
                r.left += w + s;
                // A short bar shows its start but not its finish, so it is reported as cut even if
                // the description fits.
                bCut = TRUE;
            } else {
                if (bHasStart && !(bSkipMidnight && IsBarMidnight(start))) {
                    CRect box(r.left + 2, r.top, r.left + 2 + w, r.bottom - 1);
                    pDC->DrawText(pApp->GetStartText(), box, DT_RIGHT | kBarTextFormat);
                    r.left = box.right + s;
                }
                if (bHasFinish && !(bSkipMidnight && IsBarMidnight(finish))) {
                    CRect box(r.right - 1 - w, r.top, r.right - 1, r.bottom - 1);
                    pDC->DrawText(pApp->GetFinishText(), box, DT_RIGHT | kBarTextFormat);
                    r.right = box.left - s;
                }
            }
            pDC->SetTextColor(clrBefore);
        }
    }

    // 11: where the text and an editor go.
    auto* pEx = dynamic_cast<CZaraAppointmentDrawStructEx*>(pDS);
    if (pEx != nullptr) {
        // Taken before the images are placed, so their room belongs to the text area. The right
        // edge is the bar's own, not the one left by a finish time.
        CRect text(r.left, r.top, rectDS.right - (bRegion ? 0 : 1), r.bottom);
        text.IntersectRect(text, rectClient);
        CRect edit = text;
        // The editor goes back to the bar's left end and so covers the times, but the strip's
        // width is added below to keep the strip in view.
        edit.left = rectDS.left;
        if (!bRegion) {
            edit.InflateRect(0, 1);
            if (!bHasStart)
                edit.left -= 1;
            if (!bHasFinish)
                edit.right += 1;
        } else {
            if (bHasStart)
                edit.left += 1;
            if (bHasFinish)
                edit.right -= 2;
        }
        edit.left += rectStrip.Width();
        edit.DeflateRect(1, 1);
        pEx->SetRectEdit(edit);
        text.DeflateRect(1, 1);
        pEx->SetRectText(text);
    }

    // 12-13: the recurrence mark and the appointment's images.
    std::vector<int> images;
    BOOL bImagesCut = FALSE;
    if (sizeImage.cx != 0 || sizeImage.cy != 0) {
        int xArea = r.left + 1;
        // The recurrence mark needs more than one and a half image widths, for 16-pixel images
        // more than 24 pixels; the appointment's own images need just over one.
        if (pApp->IsRecurrenceClone() && (f & DrawFlagNoRecurrenceIcon) == 0 && 1.5 * sizeImage.cx < r.right - xArea) {
            images.push_back(pApp->IsRecurrenceException() ? 1 : 0);
            xArea += sizeImage.cx;
        }
        if ((f & DrawFlagNoImages) == 0) {
            const CList<int, int>& own = pApp->GetImageList();
            for (POSITION pos = own.GetHeadPosition(); pos != nullptr;) {
                const int nIndex = own.GetNext(pos);
                if (r.right - xArea <= sizeImage.cx) {
                    // The first image that does not fit ends the row and also drops the
                    // description, which would have no room either.
                    bImagesCut = TRUE;
                    break;
                }
                images.push_back(nIndex);
                xArea += sizeImage.cx;
            }
        }
    }
    if (!images.empty()) {
        const int y = r.top + (r.Height() - sizeImage.cy) / 2;
        int x = r.left + 1;
        for (int nIndex : images) {
            CZaraPlannerManagerCtrl::DrawImageIcon(pDC, CPoint(x, y), nIndex);
            x += sizeImage.cx;
        }
        r.left = x + 1;
    }

    // 14: the description.
    const CString& strDescription = pApp->GetDescription();
    if (strDescription.IsEmpty() || bImagesCut) {
        bCut = bCut || !strDescription.IsEmpty();
    } else {
        CRect box(r.left + 4, r.top, r.right - 1, r.bottom - 1);
        pDC->DrawText(strDescription, box, kBarTextFormat);
        // DrawText clips to the box without telling, so the full text width is measured to find
        // out whether something was lost.
        if (box.Width() < pDC->GetTextExtent(strDescription).cx)
            bCut = TRUE;
    }

    // 15.
    pDC->SetTextColor(clrOldText);
    // The region was selected into the caller's DC; left there, it would clip whatever is drawn
    // next to this bar's shape.
    if (bRegion) {
        CRgn rgnOld;
        rgnOld.CreateRectRgnIndirect(rectOldClip);
        pDC->SelectClipRgn(&rgnOld, RGN_COPY);
    }
    if (pEx != nullptr)
        pEx->SetTextTruncated(bCut);
}
