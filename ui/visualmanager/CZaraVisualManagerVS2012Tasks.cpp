// The Visual Studio 2012 look of the tasks pane: group captions on the
// control face with an expand box, plain tasks with accent-coloured hot text.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"

#include <algorithm>

// Draws a tasks pane's group captions and the task rows. Both methods copy the item's data into a
// local struct through a query, draw nothing if that fails, and then move from left to right: each
// part placed, such as box or icon, pushes the text's left edge along. Offsets and colours set on
// the item itself win over the defaults of the manager and g_globalData, with tool box pages as an
// exception for colours. Outside colour mode the XP look does the work.
void CZaraVisualManagerVS2012::OnDrawTasksGroupCaption(CDC* pDC, CZaraTasksGroup* pGroup, BOOL bIsHighlighted,
                                                       BOOL bIsSelected, BOOL bCanCollapse)
{
    if (!IsColorMode()) {
        CZaraVisualManagerXP::OnDrawTasksGroupCaption(pDC, pGroup, bIsHighlighted, bIsSelected, bCanCollapse);
        return;
    }
    zara::LookTasksGroup group;
    if (pDC == nullptr || !zara::look::GetTasksGroup(pGroup, group))
        return;
    const CRect rectCaption = group.rectCaption;
    CRect rectFill = rectCaption;
    rectFill.DeflateRect(1, 1);
    pDC->FillRect(rectFill, IsBlue() ? &m_brDialogBackground : &m_brControlFace);

    int nTextLeft = rectCaption.left;
    int nIconOffset = 0;
    if (bCanCollapse) {
        const int nBox = ::DpiScaleValue(9);
        // Centres the box in the fill. For a caption of (0, 0, 200, 24) and a scaled size of 9,
        // nTop is 12 - 4 = 8, the box spans 7 to 16 and the text starts at 22.
        const int nTop = (rectFill.top + rectFill.bottom) / 2 - nBox / 2;
        const CRect rectBox(rectFill.left + 6, nTop, rectFill.left + 6 + nBox, nTop + nBox);
        OnDrawGridSelectionBorder(pDC, rectBox, !group.bCollapsed, g_globalData.m_clrBarText);
        nTextLeft = rectBox.right + 6;
        nIconOffset = nBox + 6;
    }
    // The icon is dropped if it would leave no more than the caption's height for the text: in
    // that example it must be narrower than 178 - 24 = 154.
    const BOOL bIcon = !group.bToolBoxPage && group.hIcon != nullptr &&
                       group.sizeIcon.cx < (rectCaption.right - nTextLeft) - rectCaption.Height();
    if (bIcon)
        OnDrawTasksGroupIcon(pDC, pGroup, nIconOffset + 5, bIsHighlighted, bIsSelected, bCanCollapse);

    COLORREF clrText = g_globalData.m_clrBarText;
    if (!group.bToolBoxPage) {
        // The hot colour needs a group that can collapse, as hovering over a fixed caption
        // triggers nothing.
        const COLORREF clrOwn = bCanCollapse && bIsHighlighted ? group.clrTextHot : group.clrText;
        if (clrOwn != (COLORREF)-1)
            clrText = clrOwn;
    }
    const int nHorz = group.nCaptionHorzOffset != -1 ? group.nCaptionHorzOffset : m_nTasksGroupCaptionHorzOffset;
    const int nVert = group.nCaptionVertOffset != -1 ? group.nCaptionVertOffset : m_nTasksGroupCaptionVertOffset;
    CRect rectText = rectCaption;
    rectText.left = nTextLeft + (bIcon ? group.sizeIcon.cx + 5 : nHorz);
    rectText.top += nVert;
    // Keeps the rectangle from turning inside out when the caption is too narrow; the text area is
    // then empty.
    rectText.right = std::max<LONG>(rectText.left, rectCaption.right - nHorz);
    zara::look::DrawTransparentText(pDC, group.strName, rectText, DT_SINGLELINE | DT_VCENTER, clrText,
                                    &g_globalData.m_fontBold);
}

void CZaraVisualManagerVS2012::OnDrawTask(CDC* pDC, CZaraTask* pTask, CImageList* pIcons, BOOL bIsHighlighted,
                                          BOOL bIsSelected)
{
    if (!IsColorMode()) {
        CZaraVisualManagerXP::OnDrawTask(pDC, pTask, pIcons, bIsHighlighted, bIsSelected);
        return;
    }
    zara::LookTask task;
    if (pDC == nullptr || !zara::look::GetTask(pTask, task))
        return;
    CRect rect = task.rect;
    if (task.bIsSeparator) {
        zara::look::DrawCentreLine(pDC, rect, g_globalData.m_penBarShadow);
        return;
    }
    if (bIsSelected)
        pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarHilite);

    const CSize sizeIcon = zara::look::ImageListIconSize(pIcons);
    int cxIcon = 0;
    // pIcons is used only after a positive icon width has been read from it.
    if (task.nIcon >= 0 && sizeIcon.cx > 0) {
        // Icons line up by the pane's setting for tasks, labels' icons too.
        const int y = task.bWrapTasks ? rect.top : rect.top + std::max(0, (rect.Height() - (int)sizeIcon.cy) / 2);
        pIcons->Draw(pDC, task.nIcon, CPoint(rect.left, y), ILD_TRANSPARENT);
        cxIcon = sizeIcon.cx;
    }
    // The gap is added even without an icon, so such a text is still indented.
    rect.left += cxIcon + (task.nIconTextGap != -1 ? task.nIconTextGap : m_nTasksIconTextGap);

    const BOOL bLabel = task.uiCommandID == 0;
    // Every task takes the global fonts here, a bold label too: the pane's
    // own bold font only sizes its rows.
    CFont* pFont = bIsHighlighted ? &g_globalData.m_fontUnderline : &g_globalData.m_fontRegular;
    // Replaces the underlined font too, so a bold label does not change its font when hot.
    if (bLabel && task.bIsBold)
        pFont = &g_globalData.m_fontBold;
    COLORREF clrText = g_globalData.m_clrBarText;
    // Labels skip both cases and keep the bar text colour; for other tasks disabled outranks hot.
    if (!bLabel && !task.bEnabled)
        clrText = g_globalData.m_clrGrayedText;
    else if (!bLabel && bIsHighlighted)
        clrText = m_clrTaskHotText;
    const COLORREF clrOwn = bIsHighlighted ? task.clrTextHot : task.clrText;
    // Applied last, so a task's own colour replaces even the gray of a disabled task.
    if (clrOwn != (COLORREF)-1)
        clrText = clrOwn;
    zara::look::DrawTaskName(pDC, task.strName, rect, task.bWrapText, clrText, pFont);
}
