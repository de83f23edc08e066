// The Office 2007 look: the outlook bar (page buttons, splitter, caption and
// buttons) and the tasks pane (group captions, separators, scroll buttons).

#include "CZaraVisualManager2007.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookQueries.h"

#include <algorithm>
#include <functional>

// Paints the outlook bar and the tasks pane in the active style's colours and images. Where a
// method paints by itself, a null device context or an inactive style sends the whole job to
// CZaraVisualManager2003. The outlook bar's caption and button fills work the other way round: the
// base paints first, and the style then changes no more than the text colour. Page buttons and the
// splitter use the style's image when it is valid and otherwise build a gradient from member
// colours. The tasks pane methods first copy the group or task into a plain struct through the
// zara::look queries, and paint from that copy.
void CZaraVisualManager2007::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted,
                                                     BOOL bIsPressed, COLORREF& clrText)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
        return;
    }
    if (m_ctrlOutlookWndPageBtn.IsValid()) {
        // The image strip is ordered normal 0, highlighted 1, pressed 2, pressed and highlighted
        // 3, so a pressed button under the mouse gives 3.
        const UINT nImage = bIsPressed ? (bIsHighlighted ? 3 : 2) : (bIsHighlighted ? 1 : 0);
        m_ctrlOutlookWndPageBtn.Draw(pDC, rect, nImage);
    } else {
        COLORREF clrFirst = m_clrDockGradientStart, clrSecond = m_clrDockGradientEnd;
        // The combined state has to be tested first, because the single tests below would also
        // match it and pick the wrong pair of colours.
        if (bIsPressed && bIsHighlighted) {
            clrFirst = m_clrPressedBottom;
            clrSecond = m_clrPressedTop;
        } else if (bIsPressed) {
            clrFirst = m_clrCheckedTop;
            clrSecond = m_clrCheckedBottom;
        } else if (bIsHighlighted) {
            clrFirst = m_clrHotBottom;
            clrSecond = m_clrHotTop;
        }
        CZaraDrawManager(*pDC).FillGradient(rect, clrFirst, clrSecond, TRUE);
    }
    // Set after both branches, so the caller gets a text colour whether an image or a gradient was
    // drawn. Pressed wins over highlighted.
    clrText = bIsPressed ? m_clrOutlookPageTextPressed
                         : (bIsHighlighted ? m_clrOutlookPageTextHighlighted : m_clrOutlookPageTextNormal);
}

void CZaraVisualManager2007::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                           BOOL bIsPressed)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
        return;
    }
    pDC->Draw3dRect(rectBtn, g_globalData.m_clrBtnHilite, m_clrToolbarEdge);
}

void CZaraVisualManager2007::OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawOutlookBarSplitter(pDC, rectSplitter);
        return;
    }
    if (m_ctrlOutlookWndSplitter.IsValid()) {
        m_ctrlOutlookWndSplitter.Draw(pDC, rectSplitter, 0);
        return;
    }
    CZaraDrawManager(*pDC).FillGradient(rectSplitter, m_clrCaptionBarBottom, m_clrCaptionBarTop, TRUE);
    CRect rectTear = rectSplitter;
    // The tear image is shifted on a copy, as the edge lines below still need the splitter's real
    // bounds.
    rectTear.OffsetRect(0, 1);
    m_ToolBarTear.DrawAligned(pDC, rectTear, 0, ImageAlignHorzCenter, ImageAlignVertCenter);
    CPen* pOld = pDC->SelectObject(&m_penToolbarEdge);
    pDC->MoveTo(rectSplitter.left, rectSplitter.top);
    pDC->LineTo(rectSplitter.right, rectSplitter.top);
    // A rectangle's bottom lies just outside it, so the last row is bottom - 1. LineTo leaves out
    // its end point, which is why right can be passed as it is.
    pDC->MoveTo(rectSplitter.left, rectSplitter.bottom - 1);
    pDC->LineTo(rectSplitter.right, rectSplitter.bottom - 1);
    pDC->SelectObject(pOld);
}

void CZaraVisualManager2007::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText)
{
    CZaraVisualManager2003::OnFillOutlookBarCaption(pDC, rectCaption, clrText);
    if (IsStyleActive())
        clrText = m_clrOutlookCaptionTextNormal;
}

COLORREF CZaraVisualManager2007::OnFillOutlookBarButton(CDC* pDC, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted,
                                                        BOOL bOnCaption)
{
    const COLORREF clr = CZaraVisualManager2003::OnFillOutlookBarButton(pDC, rect, bIsPressed, bIsHighlighted,
                                                                        bOnCaption);
    // Pressed and highlighted buttons keep the base's text colour, which belongs to the background
    // the base has just painted. The style's colours are for the idle state.
    if (!IsStyleActive() || bIsPressed || bIsHighlighted)
        return clr;
    return bOnCaption ? m_clrOutlookCaptionTextNormal : m_clrMenuBarBtnText;
}

void CZaraVisualManager2007::OnDrawTasksGroupCaption(CDC* pDC, CZaraTasksGroup* pGroup, BOOL bIsHighlighted,
                                                     BOOL bIsSelected, BOOL bCanCollapse)
{
    zara::LookTasksGroup group;
    // The order matters: the group is queried after the context and style tests have passed, and a
    // failed query leaves the painting to the base, so nothing below reads an unfilled struct.
    if (pDC == nullptr || !IsStyleActive() || !zara::look::GetTasksGroup(pGroup, group)) {
        CZaraVisualManager2003::OnDrawTasksGroupCaption(pDC, pGroup, bIsHighlighted, bIsSelected, bCanCollapse);
        return;
    }
    const CRect rect = group.rectCaption;
    const BOOL bToolBox = group.bToolBoxPage;
    // An offset of -1 means the group has none of its own. The defaults 13 and 7 go through
    // DpiScaleValue, while a group's own offset is taken unscaled.
    const int nHorzOffset = group.nCaptionHorzOffset != -1 ? group.nCaptionHorzOffset : DpiScaleValue(13);
    const int nVertOffset = group.nCaptionVertOffset != -1 ? group.nCaptionVertOffset : DpiScaleValue(7);
    int xText = rect.left;

    if (!bToolBox) {
        COLORREF clrDark, clrLight;
        if (group.bSpecial) {
            clrDark = bIsHighlighted ? m_clrSpecialTaskCaptionDarkHighlighted : m_clrSpecialTaskCaptionLeft;
            clrLight = bIsHighlighted ? m_clrSpecialTaskCaptionLightHighlighted : m_clrSpecialTaskCaptionRight;
        } else {
            // Left and Right change roles here: a normal group takes its dark colour from Right
            // and its light one from Left, the reverse of a special group.
            clrDark = bIsHighlighted ? m_clrTaskCaptionDarkHighlighted : m_clrTaskCaptionRight;
            clrLight = bIsHighlighted ? m_clrTaskCaptionLightHighlighted : m_clrTaskCaptionLeft;
        }
        CZaraDrawManager dm(*pDC);
        if (m_nType < 20)
            dm.FillGradient(rect, clrLight, clrDark, TRUE);
        else
            dm.FillTwoPartGradient(rect, clrDark, clrLight, clrLight, clrDark, FALSE, 50);
    } else {
        CRect rectFill = rect;
        rectFill.DeflateRect(1, 1);
        rectFill.bottom--;
        const COLORREF clr = m_clrToolbarDark;
        CZaraDrawManager(*pDC).FillGradient(rectFill, zara::ScaleColorPercent(clr, 105),
                                            zara::ScaleColorPercent(clr, 120), TRUE);
        CBrush br(zara::ScaleColorPercent(clr, 120));
        pDC->FillRect(CRect(rect.left + 1, rect.bottom - 1, rect.right - 1, rect.bottom), &br);
        if (bCanCollapse) {
            const int s = DpiScaleValue(9);
            const int yMid = (rectFill.top + rectFill.bottom) / 2;
            // The bottom is computed from the top plus s, so the box stays square when s is odd:
            // with s 9 and yMid 11 it runs from 7 to 16.
            const CRect rectBox(rectFill.left + 6, yMid - s / 2, rectFill.left + 6 + s, yMid - s / 2 + s);
            OnDrawGridSelectionBorder(pDC, rectBox, !group.bCollapsed, g_globalData.m_clrBarText);
            xText = rectBox.right + 6;
            // The box already shows the collapsed state. Clearing the flag stops the code below
            // from reserving room for the arrow glyph at the right and from drawing it.
            bCanCollapse = FALSE;
        }
    }

    CRect rectFrame = rect;
    if (!bToolBox)
        rectFrame.bottom++;
    pDC->Draw3dRect(rectFrame, m_clrTaskGroupBorder, m_clrTaskGroupBorder);

    BOOL bIcon = FALSE;
    // The icon needs more room than its own width after one caption height is set aside. With
    // xText 0, height 25 and a 32 pixel icon, a caption 200 wide passes (175 > 32) and one 50 wide
    // fails (25 > 32); the text then starts at the plain offset.
    if (group.hIcon != nullptr && (rect.right - xText) - rect.Height() > group.sizeIcon.cx) {
        OnDrawTasksGroupIcon(pDC, pGroup, 5, bIsHighlighted, bIsSelected, bCanCollapse);
        bIcon = TRUE;
    }

    COLORREF clrText;
    if (bToolBox) {
        clrText = g_globalData.m_clrBarText;
    } else if (bCanCollapse && bIsHighlighted) {
        // A colour of -1 means the group sets none, and the style's colour for its kind is used.
        clrText = group.clrTextHot != (COLORREF)-1
                      ? group.clrTextHot
                      : (group.bSpecial ? m_clrSpecialTaskCaptionTextHighlighted : m_clrTaskCaptionTextHighlighted);
    } else {
        clrText = group.clrText != (COLORREF)-1 ? group.clrText
                                                : (group.bSpecial ? m_clrSpecialTaskCaptionText : m_clrTaskCaptionText);
    }

    // With xText 0 and an offset of 13 the text starts at 18; with a 16 pixel icon it starts at 0
    // + 5 + 16 + 5 = 26. The right edge is a placeholder until the next statement.
    CRect rectText(xText + 5 + (bIcon ? group.sizeIcon.cx + 5 : nHorzOffset), rect.top + nVertOffset, 0,
                   rect.bottom);
    // A collapsible group keeps a square of caption height free for the glyph. The max stops a
    // narrow caption from giving a rectangle whose right is left of its left.
    rectText.right = std::max(rectText.left, rect.right - (bCanCollapse ? rect.Height() : nHorzOffset));
    CFont* pOldFont = pDC->SelectObject(&g_globalData.m_fontBold);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(group.strName, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);

    if (bCanCollapse && !group.strName.IsEmpty()) {
        const CSize sizeGlyph = MenuGlyphSet::GetSize();
        const int h = rect.Height();
        // Centres the glyph in the square at the right end: with right 200, height 25 and a glyph
        // 9 wide, left is 200 - 13 - 5 = 182. The max keeps it from moving left of the text start
        // or above the caption.
        const CRect rectGlyph(CPoint(std::max(xText, (int)(rect.right - (h + 1) / 2 - (sizeGlyph.cx + 1) / 2)),
                                     std::max((int)rect.top, (int)(rect.bottom - (h + 1) / 2 - (sizeGlyph.cy + 1) / 2))),
                              sizeGlyph);
        // The clamping above can push the glyph past the caption's edge when space is short; it is
        // then left out.
        if (rectGlyph.right <= rect.right && rectGlyph.bottom <= rect.bottom) {
            if (bIsHighlighted) {
                // Draw3dRect can change the context's background colour, so the old one is saved
                // and put back.
                const COLORREF clrBk = pDC->GetBkColor();
                pDC->Draw3dRect(rectGlyph, g_globalData.m_clrWindow, g_globalData.m_clrBarShadow);
                pDC->SetBkColor(clrBk);
            }
            MenuGlyphSet::DrawAt(pDC, group.bCollapsed ? 0 : 7, rectGlyph.TopLeft(), 0);
        }
    }
}

void CZaraVisualManager2007::OnDrawTask(CDC* pDC, CZaraTask* pTask, CImageList* pIcons, BOOL bIsHighlighted,
                                        BOOL bIsSelected)
{
    zara::LookTask task;
    // Separators are the one kind of task painted here; ordinary tasks go to the base with their
    // icons and state.
    if (pDC == nullptr || !IsStyleActive() || !zara::look::GetTask(pTask, task) || !task.bIsSeparator) {
        CZaraVisualManager2003::OnDrawTask(pDC, pTask, pIcons, bIsHighlighted, bIsSelected);
        return;
    }
    // A line that fades from the area colour at both ends to the border.
    const int y = (task.rect.top + task.rect.bottom) / 2;
    CZaraDrawManager(*pDC).FillTwoPartGradient(CRect(task.rect.left, y, task.rect.right, y + 1), m_clrTaskGroupTop,
                                               m_clrTaskGroupBorder, m_clrTaskGroupBorder, m_clrTaskGroupTop, FALSE,
                                               50);
}

void CZaraVisualManager2007::OnDrawScrollButtons(CDC* pDC, const CRect& rect, int nBorderSize, int iImage,
                                                 BOOL bHilited)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawScrollButtons(pDC, rect, nBorderSize, iImage, bHilited);
        return;
    }
    // The button image starts one pixel above the given rectangle, while the glyph is placed in
    // the unchanged one.
    CRect rectBack = rect;
    rectBack.top--;
    m_ctrlTaskScrollBtn.Draw(pDC, rectBack, bHilited ? 1 : 0);
    MenuGlyphSet::Draw(pDC, iImage, rect, 0);
}
