// The chart's layout pass: where the title, the legend, the data table, the
// plot area and the diagram area lie, and every axis' scale and geometry.

#include <cmath>

#include "CZaraChartAxisX.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartObject.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "ZaraChartGlobals.h"

namespace {

// A rectangle with its coordinates truncated toward zero.
CZaraRect Truncated(const CZaraRect& rect)
{
    // Drops fractions per edge: 10.9 becomes 10 and -2.7 becomes -2, where floor would give -3.
    // RecalcLayout hands such a copy to CalcNameRect as the outer bounds; the rectangles it stores
    // itself keep their fractions.
    return CZaraRect(std::trunc(rect.left), std::trunc(rect.top), std::trunc(rect.right), std::trunc(rect.bottom));
}

}  // namespace

// Decides from the chart's kind first and from its primary X axis second. Thumbnails, 3-D and
// ternary charts, two further categories and charts with no series on axes are refused before the
// axis array is touched. After that the axis must be visible and horizontal. This is not a pure
// query, since DetectValueAxis is called on the axis along the way.
BOOL CZaraChartVisualObject::CanShowDataTable()
{
    if (m_thumbnailMode || !HasSeriesWithAxes() || IsChart3D() || m_chartCategory == 13 || m_chartCategory == 16 ||
        m_chartCategory == zara::chart::CATEGORY_TERNARY)
        return FALSE;
    // Guards the index below: an array too short to hold the primary X slot throws instead of
    // returning FALSE. A slot that is empty or holds another class gives NULL from the downcast
    // and so just FALSE.
    if (m_axes.GetSize() <= AXIS_PRIMARY_X)
        AfxThrowInvalidArgException();
    CZaraChartAxisX* pX = DYNAMIC_DOWNCAST(CZaraChartAxisX, m_axes[AXIS_PRIMARY_X]);
    if (pX == NULL || !pX->IsAxisVisible() || pX->IsVertical())
        return FALSE;
    pX->DetectValueAxis();
    return !pX->CanCrossAtZero();
}

// Closing step shared by the 3-D, ternary and other 2-D branches of RecalcLayout. It relies on the
// title, legend, plot and diagram rectangles being final, because the chart objects lay themselves
// out here.
void CZaraChartVisualObject::OnAfterRecalcLayout(CZaraGraphicsManager* pGM)
{
    OnCalcEffects(pGM);
    for (POSITION pos = m_chartObjects.GetHeadPosition(); pos != NULL;)
        m_chartObjects.GetNext(pos)->OnCalcLayout(pGM);
    // Comes before the owner message, so a change the owner makes in response is not wiped out by
    // this reset. m_bQuietLayout suppresses only the message; the rest of the step still runs.
    SetDirty(FALSE, FALSE);
    if (!m_bQuietLayout)
        SendOwnerMessage(zara::chart::MsgAfterRecalcLayout(), static_cast<WPARAM>(GetID()), 0);
}

// Works from the outside in: padding, legend size, title and data table are settled first, the
// plot area is what they leave, and the axes then carve the diagram area out of the plot area.
// Axis positions, units and label sizes depend on each other, so they are computed on the plot
// area first and again once the diagram area is known. The order of the numbered steps matters, as
// each reads rectangles that earlier ones stored.
void CZaraChartVisualObject::RecalcLayout(CZaraGraphicsManager* pGM)
{
    if (pGM == NULL)
        return;
    const DAROChartLayoutOptions& options = m_layoutOptions;
    const int nLegendPosition = options.m_nLegendPosition;

    // 1. The chart rectangle inside the chart area's padding.
    CZaraRect rc = m_rect;
    rc.DeflateRect(m_chartAreaFormat.GetContentPadding(TRUE));

    // 2. Legend size.
    CZaraRect rectLegend;
    CZaraSize ls;
    // A TRUE result means the hook's rectangle is used as it stands: step 8 then reserves no room
    // for the legend and step 9 does not move it. Otherwise only the size is known here, because
    // the position of a side legend depends on the plot area.
    const BOOL bCustomLegend = OnGetLegendAreaRect(pGM, rectLegend);
    if (bCustomLegend) {
        m_legendRect = rectLegend;
        ls = CZaraSize(rectLegend.Width(), rectLegend.Height());
    } else {
        ls = OnCalcLegendSize(pGM);
    }

    // 3. Title.
    CZaraRect rectTitle;
    const BOOL bCustomTitle = OnGetTitleAreaRect(rectTitle);
    const CZaraSize tp = GetTitlePadding(TRUE);
    if (bCustomTitle) {
        m_titleRect = rectTitle;
    } else {
        // A hidden title measures as zero, so the rectangle collapses to a point instead of
        // keeping the bounds of an earlier layout.
        const CZaraSize ts = OnCalcTitleSize(pGM);
        m_titleRect.top = rc.top + tp.cy;
        m_titleRect.bottom = m_titleRect.top + ts.cy;
        switch (m_titleFormat.m_textFormat.GetTextAlignment()) {
        case 0:
            m_titleRect.left = rc.left + tp.cx;
            break;
        case 1:
            m_titleRect.left = rc.right - tp.cx - ts.cx;
            break;
        default:
            // Every alignment other than 0 and 1 centres the title: with rc from 0 to 400 and a
            // width of 100, left is 200 - 50 = 150.
            m_titleRect.left = rc.left + rc.Width() / 2.0 - ts.cx / 2.0;
            break;
        }
        m_titleRect.right = m_titleRect.left + ts.cx;
    }

    // 4. Data table.
    m_dataTableRect.SetRectEmpty();
    // The row height must be cleared before measuring, because OnCalcDataTableSize uses
    // m_dataTableRowHeight as a lower bound. With the old value left in, rows could grow from one
    // layout to the next but not shrink.
    m_dataTableHeaderWidth = m_dataTableRowHeight = m_dataTableKeyWidth = 0.0;
    double h = 0.0;
    BOOL bTable = FALSE;
    if (options.m_nShowDataTable && CanShowDataTable() &&
        OnCalcDataTableSize(pGM, m_dataTableHeaderWidth, h, m_dataTableRowHeight, m_dataTableKeyWidth)) {
        // Provisional place at the bottom edge; the end of the pass moves the table under the X
        // axis. It must be set before axis names are measured, since OnCalcAxisNameSize gives
        // horizontal axes an empty name while this rectangle is not empty.
        m_dataTableRect = CZaraRect(rc.left, rc.bottom - h, rc.right, rc.bottom);
        // A derived chart may show a table without a primary X axis.
        CZaraChartAxis* pX = GetChartAxis(AXIS_PRIMARY_X);
        if (pX != NULL)
            pX->m_bDataTableMark = TRUE;
        bTable = TRUE;
    }

    // 5. Plot area hook.
    CZaraRect pr = rc;
    // The hook starts from the padded chart rectangle. When it returns TRUE, its result replaces
    // all of the arithmetic in step 8, including the room for title and legend.
    const BOOL bCustomPlot = OnGetPlotAreaRect(pr);

    // 6. Series.
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = GetSeries(i, FALSE);
        if (pSeries == NULL || !pSeries->IsVisible())
            continue;
        // Series go before the axes: this loop has to finish before the first CalcMinMaxValues,
        // whether that runs in step 7 or, with fixed intervals, in step 12.
        pSeries->EnsureStacked100MinMax();
        pSeries->OnCalcLayout(pGM);
    }

    // 7. Value ranges (with fixed intervals later, in their order).
    BOOL bFixedIntervals = FALSE;
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        // One axis in this mode is enough to postpone the ranges of all axes until step 12, where
        // they are computed after CalcAxisPos.
        if (m_axes[i] != NULL && m_axes[i]->m_bFixedIntervalMode)
            bFixedIntervals = TRUE;
    }
    if (!bFixedIntervals) {
        for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
            if (m_axes[i] != NULL)
                m_axes[i]->CalcMinMaxValues();
        }
    }

    // 8. Plot area.
    const CZaraRect pp = GetPlotAreaPadding(TRUE);
    const CZaraSize lp = GetLegendPadding(TRUE);
    if (bCustomPlot) {
        m_plotAreaRect = pr;
    } else {
        m_plotAreaRect = rc;
        CZaraRect& P = m_plotAreaRect;
        if (options.m_nShowTitle && !bCustomTitle && !options.m_nTitleOverlapsPlot && !m_thumbnailMode)
            P.top = m_titleRect.bottom + tp.cy;
        P.top += pp.top;
        if (!options.m_nLegendOverlapsPlot && nLegendPosition != DAROChartLayoutOptions::LEGEND_NONE &&
            GetSeriesCountOfKind(NULL) > 0 && !bCustomLegend) {
            switch (nLegendPosition) {
            case DAROChartLayoutOptions::LEGEND_TOP:
                P.top += ls.cy + lp.cy;
                P.left += pp.left;
                P.right -= pp.right;
                P.bottom -= pp.bottom;
                break;
            case DAROChartLayoutOptions::LEGEND_BOTTOM:
                // The legend padding counts twice, once on either side of the legend, and takes
                // the place of the plot padding on this edge. With rc.bottom 400, a legend 20 high
                // and padding 5, the plot ends at 370 and step 9 puts the legend from 375 to 395.
                P.bottom -= ls.cy + 2.0 * lp.cy;
                P.left += pp.left;
                P.right -= pp.right;
                break;
            case DAROChartLayoutOptions::LEGEND_LEFT:
                P.left += ls.cx + 2.0 * lp.cx;
                P.right -= pp.right;
                P.bottom -= pp.bottom;
                break;
            case DAROChartLayoutOptions::LEGEND_RIGHT:
            case DAROChartLayoutOptions::LEGEND_RIGHT_PLOT_TOP:
                P.right -= ls.cx + 2.0 * lp.cx;
                P.left += pp.left;
                P.bottom -= pp.bottom;
                break;
            default:
                break;
            }
        } else {
            P.left += pp.left;
            P.right -= pp.right;
            P.bottom -= pp.bottom;
        }
    }
    CZaraRect& P = m_plotAreaRect;

    // 9. Legend rectangle.
    if (!bCustomLegend) {
        if (m_thumbnailMode) {
            m_legendRect.SetRectEmpty();
        } else {
            const double cx = rc.left + rc.Width() / 2.0;
            // Side legends centre on the plot area, already shortened by the title, while top and
            // bottom legends centre on the whole chart rectangle.
            const double cy = P.top + P.Height() / 2.0;
            BOOL bPlaced = TRUE;
            double left = 0.0;
            double top = 0.0;
            switch (nLegendPosition) {
            case DAROChartLayoutOptions::LEGEND_TOP:
                left = cx - ls.cx / 2.0;
                top = (!options.m_nShowTitle || bCustomTitle ? rc.top : m_titleRect.bottom) + lp.cy;
                break;
            case DAROChartLayoutOptions::LEGEND_BOTTOM:
                left = cx - ls.cx / 2.0;
                top = rc.bottom - lp.cy - ls.cy;
                break;
            case DAROChartLayoutOptions::LEGEND_LEFT:
                left = rc.left + lp.cx;
                top = cy - ls.cy / 2.0;
                break;
            case DAROChartLayoutOptions::LEGEND_RIGHT:
                left = rc.right - lp.cx - ls.cx;
                top = cy - ls.cy / 2.0;
                break;
            case DAROChartLayoutOptions::LEGEND_RIGHT_PLOT_TOP:
                left = rc.right - lp.cx - ls.cx;
                top = P.top;
                break;
            default:
                bPlaced = FALSE;
                break;
            }
            if (bPlaced)
                m_legendRect = CZaraRect(left, top, left + ls.cx, top + ls.cy);
        }
    }

    // 10. 3-D charts: the diagram takes the plot area.
    if (IsChart3D()) {
        for (int nID : {AXIS_PRIMARY_X, AXIS_PRIMARY_Y, AXIS_Z}) {
            if (CZaraChartAxis* pAxis = GetChartAxis(nID))
                pAxis->CalcNameRect(pGM, P, Truncated(rc), FALSE);
        }
        m_diagramAreaRect = P;
        if (CZaraChartDiagram3D* pDiagram = GetDiagram3D()) {
            pDiagram->AdjustLayout(pGM, m_diagramAreaRect);
            OnAfterRecalcLayout(pGM);
        }
        return;
    }

    // 11. Ternary charts.
    if (m_chartCategory == zara::chart::CATEGORY_TERNARY) {
        // The three axes use consecutive IDs from AXIS_TERNARY_1. If one is missing the pass ends
        // at once, before m_diagramAreaRect is set and before OnAfterRecalcLayout.
        CZaraChartAxis* apTernary[3] = {};
        BOOL bScaleValid = FALSE;
        for (int i = 0; i < 3; i++) {
            apTernary[i] = GetChartAxis(AXIS_TERNARY_1 + i);
            if (apTernary[i] == NULL)
                return;
            apTernary[i]->CalcNameRect(pGM, P, Truncated(rc), FALSE);
            apTernary[i]->CalcMaxLabelSize(pGM);
            bScaleValid = apTernary[i]->IsScaleValid();
        }
        for (CZaraChartAxis* pAxis : apTernary) {
            pAxis->UpdateAxisPos(P, TRUE);
            pAxis->CalcMajorMinorUnits(pGM, -1);
        }
        if (!bScaleValid) {
            for (CZaraChartAxis* pAxis : apTernary)
                pAxis->CalcMaxLabelSize(pGM);
            for (CZaraChartAxis* pAxis : apTernary)
                pAxis->UpdateAxisPos(P, TRUE);
        }
        for (CZaraChartAxis* pAxis : apTernary)
            pAxis->CalcNameRect(pGM, P, Truncated(rc), TRUE);
        m_diagramAreaRect = P;
        OnAfterRecalcLayout(pGM);
        return;
    }

    // 12. Other 2-D charts.
    auto forEachAxis = [&](auto&& action) {
        // Empty slots are skipped. Each call finishes one step for all axes before the next step
        // begins, so an axis may rely on the others having completed the previous step.
        for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
            if (m_axes[i] != NULL)
                action(*m_axes[i]);
        }
    };
    // Copy taken before the axes are given P, so that all names are computed against the same
    // outer bounds.
    const CZaraRect P0 = P;
    forEachAxis([&](CZaraChartAxis& axis) {
        axis.CalcAxisPos(P);
        if (!bFixedIntervals)
            axis.CalcMajorMinorUnits(pGM, -1);
    });
    if (bFixedIntervals) {
        for (BOOL bFixedPass : {TRUE, FALSE}) {
            forEachAxis([&](CZaraChartAxis& axis) {
                // Lets through only the axes whose mode matches the pass: those with fixed
                // intervals first, the others after them. The negations reduce both BOOLs to true
                // or false, so a nonzero value other than 1 still matches TRUE.
                if (!axis.m_bFixedIntervalMode != !bFixedPass)
                    return;
                axis.CalcMinMaxValues();
                axis.CalcMajorMinorUnits(pGM, -1);
            });
        }
    }
    if (!HasSeriesWithAxes()) {
        m_diagramAreaRect = P;
        OnAfterRecalcLayout(pGM);
        return;
    }
    forEachAxis([&](CZaraChartAxis& axis) {
        axis.CalcNameRect(pGM, P, Truncated(P0), FALSE);
        axis.CalcMaxLabelSize(pGM);
    });
    // Scale parts: ranges, then label sizes, then the ranges those sizes allow.
    const auto scaleParts = [&](BOOL bSizes) {
        forEachAxis([&](CZaraChartAxis& axis) {
            if (!axis.CanUseScaleBreaks())
                return;
            axis.CalcScalePartRanges(pGM);
            if (bSizes) {
                axis.CalcScalePartLabelSizes(pGM);
                axis.CalcScalePartRanges(pGM);
            }
        });
    };
    scaleParts(TRUE);

    m_diagramAreaRect = P;
    CZaraRect& D = m_diagramAreaRect;
    CZaraChartAxis* pX = GetChartAxis(AXIS_PRIMARY_X);
    if (!bTable) {
        if (pX != NULL)
            pX->m_bDataTableMark = FALSE;
    } else {
        D.bottom -= h;
        D.left += m_dataTableHeaderWidth;
        if (pX != NULL) {
            // The table hangs below the X labels, so their height must be known before D.bottom is
            // raised; a size still at zero is measured now.
            if (pX->m_sizeMaxLabel.cx == 0.0 || pX->m_sizeMaxLabel.cy == 0.0)
                pX->CalcMaxLabelSize(pGM);
            D.bottom -= 2.0 * pX->GetLabelsOffset() + pX->m_sizeMaxLabel.cy + m_plotAreaPadding.bottom;
        }
    }
    forEachAxis([&](CZaraChartAxis& axis) { axis.AdjustDiagramArea(D, P); });
    forEachAxis([&](CZaraChartAxis& axis) { axis.CalcMajorMinorUnits(pGM, -1); });

    // Labels overhang the ends of the primary axes.
    const int anPairs[2][2] = {{AXIS_PRIMARY_X, AXIS_SECONDARY_X}, {AXIS_PRIMARY_Y, AXIS_SECONDARY_Y}};
    // Reserves a quarter of the largest label at both ends of each primary axis, taking the
    // secondary axis' labels into account: a width of 40 costs a horizontal axis 10 on the left
    // and 10 on the right. Direction comes from IsVertical, not from the X or Y slot, so swapped
    // axes work too. Horizontal axes with data between the tick marks need no such room.
    for (const auto& pair : anPairs) {
        const CZaraChartAxis* pA = GetChartAxis(pair[0]);
        const CZaraChartAxis* pB = GetChartAxis(pair[1]);
        if (pA == NULL || pA->GetLabelPositionKind() == CZaraChartAxis::LABELS_NONE)
            continue;
        const CZaraSize sizeB = pB != NULL ? pB->m_sizeMaxLabel : CZaraSize();
        const double w = std::fmax(pA->m_sizeMaxLabel.cx, sizeB.cx);
        if (!pA->IsVertical()) {
            if (pA->IsDisplayDataBetweenTickMarks())
                continue;
            D.left += w / 4.0;
            D.right -= w / 4.0;
            if (bTable && w < m_dataTableHeaderWidth)
                m_dataTableHeaderWidth -= w;
        } else {
            const double hh = std::fmax(pA->m_sizeMaxLabel.cy, sizeB.cy);
            D.top += hh / 4.0;
            D.bottom -= hh / 4.0;
            if (bTable) {
                // The header column must be wide enough for the vertical axis' tick marks, labels
                // and offset. With a header of 50 and a need of 5 + 40 + 10 = 55, D.left moves by
                // 5 and the header becomes 55.
                const double dblNeed = pA->m_nMajorTickLength + w + pA->GetLabelsOffset();
                if (m_dataTableHeaderWidth < dblNeed) {
                    D.left += dblNeed - m_dataTableHeaderWidth;
                    m_dataTableHeaderWidth = dblNeed;
                }
            }
        }
    }
    if (m_dataTableHeaderWidth > 0.0) {
        for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
            CZaraChartAxis* pAxis = m_axes[i];
            if (pAxis == NULL || !pAxis->IsVertical() || pAxis->IsOppositeSide())
                continue;
            CZaraRect rectName;
            GetAxisNameRect(pAxis, rectName);
            if (rectName.IsRectEmpty() || rectName.Width() > m_dataTableHeaderWidth)
                continue;
            // The name of a vertical axis may share the strip already reserved for the header, so
            // its width is handed back to the diagram. Only the first axis whose name fits does
            // this; a second refund would count the same strip twice.
            m_dataTableHeaderWidth -= rectName.Width();
            D.left -= rectName.Width();
            break;
        }
    }

    // Second round, now on the final diagram area. Positions come first, then scale parts and
    // units, then label and name rectangles, because the earlier results were computed on the
    // larger plot area.
    forEachAxis([&](CZaraChartAxis& axis) { axis.CalcAxisPos(D); });
    scaleParts(TRUE);
    forEachAxis([&](CZaraChartAxis& axis) {
        axis.UpdateAxisPos(D, FALSE);
        if (axis.IsAxisVisible())
            axis.CalcMajorMinorUnits(pGM, -1);
    });
    forEachAxis([&](CZaraChartAxis& axis) { axis.CalcLabelsRect(D); });
    forEachAxis([&](CZaraChartAxis& axis) { axis.CalcNameRect(pGM, D, Truncated(D), TRUE); });
    scaleParts(FALSE);

    if (bTable) {
        // Beyond this test the header width gathered so far no longer counts: it is recomputed as
        // the distance from the table's left edge to the diagram. With an unscaled left padding of
        // 10 and D.left 60 past P.left, the header is 70. Without a header the table starts at the
        // diagram itself.
        if (m_dataTableHeaderWidth <= 0.0)
            m_dataTableRect.left = D.left;
        else
            m_dataTableHeaderWidth = (D.left - P.left) + m_plotAreaPadding.left;
        m_dataTableRect.right = D.right;
        if (pX != NULL)
            m_dataTableRect.top = pX->GetBoundingRect(TRUE, TRUE, TRUE).bottom;
        // Keeps the measured height h after the top has moved. Without a primary X axis the top is
        // unchanged and the table stays at the bottom edge.
        m_dataTableRect.bottom = m_dataTableRect.top + h;
    }
    OnAfterRecalcLayout(pGM);
}
