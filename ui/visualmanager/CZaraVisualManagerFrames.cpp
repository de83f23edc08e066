// The default look of the parts of frame windows: status bar, caption bar,
// Outlook bar, tasks pane and toolbox, splitter, application bars, print
// preview, and the frames' non-client active state.

#include "CZaraVisualManager.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CImageList.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"

#include <algorithm>

namespace {

using zara::look::FrameFlat;
using zara::look::IsHighContrast;

// Bits of a status bar pane's style word. They are tested one by one with a mask, so a style may
// carry several at once; the first two steer the pane's border, the third its text colour.
const UINT kPaneNoBorders = 0x0100;
const UINT kPanePopOut = 0x0200;
const UINT kPaneDisabled = 0x04000000;

// Draw3dRect takes the left and top colour first, then the right and bottom one, so light before
// dark reads as raised. The edge is one pixel wide and lies inside the rectangle, which is why
// callers that nest frames deflate by one in between.
void FrameRaised(CDC* pDC, const CRect& rect)
{
    pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
}

// The same two colours as the raised frame in swapped order; exchanging the arguments in either
// helper turns its look into the other's.
void FrameSunken(CDC* pDC, const CRect& rect)
{
    pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
}

}  // namespace

CSize CZaraVisualManager::GetNcFrameOffset(CWnd* /*pWnd*/)
{
    return CSize(0, 0);
}

void CZaraVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CZaraStatusBar* /*pBar*/, CRect rectPane, UINT /*uiID*/,
                                                   UINT nStyle)
{
    // The test for no borders comes first, so a pane that carries both this bit and the pop-out
    // bit gets no frame.
    if (nStyle & kPaneNoBorders)
        return;
    if (nStyle & kPanePopOut)
        FrameRaised(pDC, rectPane);
    else
        FrameSunken(pDC, rectPane);
}

COLORREF CZaraVisualManager::GetStatusBarPaneTextColor(CZaraStatusBar* pBar, CZaraStatusBarPaneInfo* pPane)
{
    // The disabled bit outranks a colour set on the pane: a disabled pane is grey even if it has a
    // text colour of its own.
    if (zara::look::StatusPaneStyle(pBar, pPane) & kPaneDisabled)
        return g_globalData.m_clrGrayedText;
    // The value -1 stands for a pane without a colour of its own, which then takes the button text
    // colour.
    const COLORREF clrText = zara::look::StatusPaneTextColor(pBar, pPane);
    return clrText == (COLORREF)-1 ? g_globalData.m_clrBtnText : clrText;
}

// Fills the done part of the pane, then writes the percentage twice at the same place: first over
// the whole pane in the bar text colour, then clipped to the done part in the second colour, so
// that one digit can change colour where the bar ends.
void CZaraVisualManager::OnDrawStatusBarProgress(CDC* pDC, CZaraStatusBar* /*pStatusBar*/, CRect rectProgress,
                                                 long nProgressTotal, long nProgressCurr, COLORREF clrBar,
                                                 COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                                 BOOL bProgressText)
{
    // The total is the divisor for both the bar's width and the percentage, so a zero or negative
    // one must leave before either is worked out.
    if (nProgressTotal <= 0)
        return;
    // 64-bit products; the bar of a count outside [0, total] stays inside
    // the pane, while the percentage shows the count as given.
    const long long nTotal = nProgressTotal;
    const long long nCurr = nProgressCurr;
    // With a total of 200, a count of 250 is held at 200 here and fills the pane, while the text
    // reads 125%. A count of -50 fills nothing and reads -25%.
    const long long nFilled = std::min<long long>(std::max<long long>(nCurr, 0), nTotal);

    CRect rectComplete = rectProgress;
    // Multiplying before dividing keeps the fraction: 50 of 200 in a pane 120 wide gives 120 * 50
    // / 200 = 30 pixels. The division truncates, so the bar reaches the right edge when the count
    // reaches the total, not before.
    rectComplete.right = rectComplete.left + (int)(rectProgress.Width() * nFilled / nTotal);

    // A second colour of -1 asks for a plain fill in the bar colour; any other value makes the
    // done part a gradient between the two colours.
    if (clrProgressBarDest == (COLORREF)-1) {
        CBrush br(clrBar);
        pDC->FillRect(rectComplete, &br);
    } else {
        CZaraDrawManager dm(*pDC);
        dm.FillGradient(rectComplete, clrBar, clrProgressBarDest, FALSE);
    }

    if (!bProgressText)
        return;
    CString strText;
    strText.Format(_T("%lld%%"), nCurr * 100 / nTotal);
    const COLORREF clrOld = pDC->SetTextColor(g_globalData.m_clrBarText);
    const UINT uiFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    pDC->DrawText(strText, rectProgress, uiFormat);

    // The part over the progress again, in the second colour.
    const int nSaved = pDC->SaveDC();
    // The clip is set after SaveDC, so the restore below removes it again and later drawing in the
    // other panes is not cut off.
    pDC->IntersectClipRect(rectComplete);
    pDC->SetTextColor(clrProgressText == (COLORREF)-1 ? g_globalData.m_clrTextHilite : clrProgressText);
    pDC->DrawText(strText, rectProgress, uiFormat);
    pDC->RestoreDC(nSaved);
    // The state was saved after the text colour had already been changed, so RestoreDC brings back
    // the bar text colour, not the caller's. This last step is what returns the caller's colour.
    pDC->SetTextColor(clrOld);
}

void CZaraVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CZaraStatusBar* /*pStatBar*/, CRect rectSizeBox)
{
    CFont* pOldFont = pDC->SelectObject(&g_globalData.m_fontMarlett);
    // With this alignment the point given to ExtTextOut is the glyph's lower right corner, so the
    // grip sits in the box's corner at whatever size the font has. The old alignment must go back,
    // as it would shift later text drawn on the same DC.
    const UINT nOldAlign = pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    const COLORREF clrOld = pDC->SetTextColor(g_globalData.m_clrBarShadow);
    const CString strGlyph = g_globalData.m_bIsRTL ? _T("x") : _T("o");
    pDC->ExtTextOut(rectSizeBox.right, rectSizeBox.bottom, ETO_CLIPPED, rectSizeBox, strGlyph, nullptr);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}

BOOL CZaraVisualManager::IsOwnerDrawFrameBorder()
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetCaptionBarTextColor(CZaraCaptionBar* pBar)
{
    // High contrast is asked first and overrides both kinds of bar, so the text follows the bar
    // text colour there.
    if (IsHighContrast())
        return g_globalData.m_clrBarText;
    // A message bar's text takes the system's tooltip text colour, the partner of the tooltip
    // background that the fill below uses for a bar without a colour.
    return zara::look::IsCaptionBarMessageBar(pBar) ? ::GetSysColor(COLOR_INFOTEXT) : g_globalData.m_clrWindow;
}

void CZaraVisualManager::OnFillCaptionBarBackground(CDC* pDC, CZaraCaptionBar* pBar, CRect rect)
{
    const COLORREF clrBack = zara::look::CaptionBarBackColor(pBar);
    // A bar without a back colour gets the system tooltip background and a double edge, sunken
    // outside and raised one pixel further in. It returns here because the flat border below is
    // derived from a real colour, which -1 is not.
    if (clrBack == (COLORREF)-1) {
        ::FillRect(pDC->GetSafeHdc(), rect, ::GetSysColorBrush(COLOR_INFOBK));
        FrameSunken(pDC, rect);
        rect.DeflateRect(1, 1);
        FrameRaised(pDC, rect);
        return;
    }
    pDC->FillSolidRect(rect, clrBack);
    // The border is worked out from the bar's own back colour, so it follows a custom colour
    // without a setting of its own.
    FrameFlat(pDC, rect, CZaraDrawManager::AdjustColorChannels(clrBack, 0.8, 0.8, 0.8));
}

void CZaraVisualManager::OnDrawCaptionBarBorder(CDC* pDC, CZaraCaptionBar* /*pBar*/, CRect rect,
                                                COLORREF clrBarBorder, BOOL bFlatBorder)
{
    // The fill covers the whole rectangle and not just its edge, so the bar's background and
    // contents have to be drawn after this call or they are painted over.
    if (clrBarBorder == (COLORREF)-1) {
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
    } else {
        CBrush br(clrBarBorder);
        pDC->FillRect(rect, &br);
    }
    if (!bFlatBorder)
        FrameRaised(pDC, rect);
}

COLORREF CZaraVisualManager::OnFillCaptionBarButton(CDC* pDC, CZaraCaptionBar* pBar, CRect rect,
                                                    BOOL /*bIsPressed*/, BOOL /*bIsHighlighted*/, BOOL bIsDisabled,
                                                    BOOL /*bHasDropDownArrow*/, BOOL /*bIsSysButton*/)
{
    // On a bar that is not a message bar nothing is painted, and -1 tells the caller that no text
    // colour was chosen. Pressed and highlighted states do not change the fill; the border method
    // shows them.
    if (!zara::look::IsCaptionBarMessageBar(pBar))
        return (COLORREF)-1;
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    return bIsDisabled ? g_globalData.m_clrGrayedText : g_globalData.m_clrBarText;
}

void CZaraVisualManager::OnDrawCaptionBarButtonBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect,
                                                      BOOL bIsPressed, BOOL bIsHighlighted, BOOL /*bIsDisabled*/,
                                                      BOOL /*bHasDropDownArrow*/, BOOL /*bIsSysButton*/)
{
    // Pressed is tested before highlighted, so a button that is both looks sunken. A message bar's
    // button has a raised edge even at rest, while on other bars an idle button has none.
    if (bIsPressed)
        pDC->Draw3dRect(rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarHilite);
    else if (bIsHighlighted || zara::look::IsCaptionBarMessageBar(pBar))
        pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarDkShadow);
}

void CZaraVisualManager::OnDrawCaptionBarInfoArea(CDC* pDC, CZaraCaptionBar* /*pBar*/, CRect rect,
                                                  BOOL /*bIsHighlighted*/, COLORREF clrBackground)
{
    // The glyph's variant is picked from the background colour here, whereas
    // OnDrawCaptionBarCloseGlyph picks it from the text colour.
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdClose, rect, MenuGlyphSet::StateForColor(clrBackground));
}

BOOL CZaraVisualManager::IsBarCaptionSystemHeight()
{
    // OnDrawAppBarCaption asks this too: a look that answers TRUE also switches that caption to
    // the other font.
    return FALSE;
}

int CZaraVisualManager::GetCaptionBarMargin()
{
    return 4;
}

BOOL CZaraVisualManager::IsDialogBackgroundOwnerDraw()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsCaptionBarCloseButtonOwnerDraw()
{
    return TRUE;
}

int CZaraVisualManager::GetOutlookBarPageMargin()
{
    return 8;
}

void CZaraVisualManager::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL /*bIsHighlighted*/,
                                                 BOOL /*bIsPressed*/, COLORREF& clrText)
{
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    // The text colour is an output and is set on every call, so the caller need not prepare it.
    // The highlighted and pressed states are shown by the border method instead.
    clrText = g_globalData.m_clrBarText;
}

// Highlighted and pressed together give a sunken double edge, one of the two a raised double edge,
// neither a raised single edge. The rectangle is the caller's and comes back as the room left
// inside: a button 20 wide returns as 16 with a double edge and as 18 with a single one.
void CZaraVisualManager::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                       BOOL bIsPressed)
{
    if (bIsHighlighted && bIsPressed) {
        pDC->Draw3dRect(rectBtn, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarFace);
        rectBtn.DeflateRect(1, 1);
        pDC->Draw3dRect(rectBtn, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
    } else {
        if (bIsHighlighted || bIsPressed) {
            pDC->Draw3dRect(rectBtn, g_globalData.m_clrBarFace, g_globalData.m_clrBarDkShadow);
            rectBtn.DeflateRect(1, 1);
        }
        pDC->Draw3dRect(rectBtn, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
    }
    rectBtn.DeflateRect(1, 1);
}

void CZaraVisualManager::OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter)
{
    pDC->FillRect(rectSplitter, &g_globalData.m_brBarFace);
    FrameRaised(pDC, rectSplitter);
}

void CZaraVisualManager::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText)
{
    // Widening by a pixel on both sides puts the frame's upright edges just outside the caption,
    // so inside it the frame shows as lines along the top and bottom. The rectangle is a copy, so
    // the caller's stays as it was.
    rectCaption.InflateRect(1, 0);
    pDC->FillRect(rectCaption, &g_globalData.m_brBarFace);
    FrameFlat(pDC, rectCaption, g_globalData.m_clrBarShadow);
    clrText = g_globalData.m_clrBarText;
}

BOOL CZaraVisualManager::IsOutlookBarLargeMargin(CWnd* /*pWnd*/)
{
    return TRUE;
}

void CZaraVisualManager::OnDrawOutlookBarFrame(CDC* pDC, CRect rectFrame)
{
    FrameFlat(pDC, rectFrame, g_globalData.m_clrBarShadow);
}

COLORREF CZaraVisualManager::OnFillOutlookBarButton(CDC* pDC, CRect rect, BOOL /*bIsPressed*/,
                                                    BOOL bIsHighlighted, BOOL /*bOnCaption*/)
{
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    // The highlighted button is the sunken one here; the pressed state has no effect on this look.
    if (bIsHighlighted)
        FrameSunken(pDC, rect);
    else
        FrameRaised(pDC, rect);
    return g_globalData.m_clrBarText;
}

BOOL CZaraVisualManager::OnDrawTasksPaneCaptionExtra(CDC* /*pDC*/, CZaraTasksPane* /*pTasksPane*/,
                                                     CRect /*rect*/)
{
    return FALSE;
}

void CZaraVisualManager::OnDrawTasksGroupCaption(CDC* pDC, CZaraTasksGroup* pGroup, BOOL bIsHighlighted,
                                                 BOOL bIsSelected, BOOL bCanCollapse)
{
    zara::LookTasksGroup group;
    // Everything below works on this copy of the group's data. When it can't be had the method
    // leaves before it has changed the DC, so there is nothing to restore.
    if (!zara::look::GetTasksGroup(pGroup, group))
        return;
    CRect rectGroup = group.rectCaption;
    // An offset of -1 means the pane has set none, and the manager's own default is used; zero is
    // a real offset and is kept.
    const int nHorzOffset = group.nCaptionHorzOffset != -1 ? group.nCaptionHorzOffset : m_nTasksGroupCaptionHorzOffset;
    const int nVertOffset = group.nCaptionVertOffset != -1 ? group.nCaptionVertOffset : m_nTasksGroupCaptionVertOffset;
    CFont* pOldFont = pDC->SelectObject(&g_globalData.m_fontRegular);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);

    if (group.bToolBoxPage) {
        CRect rectFill = rectGroup;
        // Leaves a pixel free at the left, right and bottom, so captions stacked in a tool box
        // stay visibly apart.
        rectFill.DeflateRect(1, 0, 1, 1);
        pDC->FillSolidRect(rectFill, g_globalData.m_clrBarShadow);

        CRect rectText = rectFill;
        if (bCanCollapse) {
            const CSize sizeBox(::DpiScaleValue(9), ::DpiScaleValue(9));
            // The box is centred in the fill's height: with a fill 21 high and a box of 9 it
            // starts (21 - 9) / 2 = 6 below the top.
            CRect rectBox(CPoint(rectFill.left, rectFill.top + (rectFill.Height() - sizeBox.cy) / 2), sizeBox);
            OnDrawGridSelectionBorder(pDC, rectBox, !group.bCollapsed, g_globalData.m_clrBarText);
            rectText.left = rectBox.right + 6;
        }
        const COLORREF clrOld = pDC->SetTextColor(g_globalData.m_clrWindow);
        pDC->DrawText(group.strName, rectText, DT_SINGLELINE | DT_VCENTER);
        pDC->SetTextColor(clrOld);
    } else {
        // FillSolidRect leaves its colour behind as the DC's background colour, so the old one is
        // read first and put back after the fill.
        const COLORREF clrOldBk = pDC->GetBkColor();
        pDC->FillSolidRect(rectGroup, group.bSpecial ? g_globalData.m_clrHilite : g_globalData.m_clrBarFace);
        pDC->SetBkColor(clrOldBk);

        // Only a caption that reacts to a click (a collapsible one) shows hot.
        COLORREF clrText = bIsHighlighted && bCanCollapse ? group.clrTextHot : group.clrText;
        // Applies to the normal and the hot colour alike: whichever was chosen may be -1. The
        // fallback is paired with the fill above, window colour on the highlight and window text
        // on the bar face.
        if (clrText == (COLORREF)-1)
            clrText = group.bSpecial ? g_globalData.m_clrWindow : g_globalData.m_clrWindowText;
        const COLORREF clrOld = pDC->SetTextColor(clrText);

        CRect rectText = rectGroup;
        rectText.left += nHorzOffset;
        // Only the top moves, and the text is centred in what remains, so an offset of 4 lowers
        // the text by 2.
        rectText.top += nVertOffset;
        // An icon too wide to leave room for the text beside it is not drawn.
        if (group.hIcon != nullptr && group.sizeIcon.cx < rectGroup.Width() - rectGroup.Height()) {
            // In a caption 200 wide and 24 high an icon is drawn if it is narrower than 176. It
            // gets the same horizontal offset as the text, which then moves right past the icon
            // and a gap of 5.
            OnDrawTasksGroupIcon(pDC, pGroup, nHorzOffset, bIsHighlighted, bIsSelected, bCanCollapse);
            rectText.left += group.sizeIcon.cx + 5;
        }
        // Keeps a square as wide as the caption is high free for the arrow. In a very narrow
        // caption the text area shrinks to nothing instead of getting a right edge left of its
        // left one.
        if (bCanCollapse)
            rectText.right = std::max(rectText.left, rectGroup.right - rectGroup.Height());
        pDC->DrawText(group.strName, rectText, DT_SINGLELINE | DT_VCENTER);
        pDC->SetTextColor(clrOld);

        // A group without a name gets no arrow, even if it can collapse.
        if (bCanCollapse && !group.strName.IsEmpty()) {
            const CSize sizeGlyph = MenuGlyphSet::GetSize();
            // Rounding up puts the centre in the middle of the square at the right end. For a
            // caption 25 high whose right edge is 200 and bottom 25, half is 13 and the centre is
            // (187, 12); a 9 by 9 glyph then covers 183 to 192 across and 8 to 17 down.
            const int nHalf = (rectGroup.Height() + 1) / 2;
            const CPoint ptCentre(rectGroup.right - nHalf, rectGroup.bottom - nHalf);
            CRect rectButton(CPoint(ptCentre.x - sizeGlyph.cx / 2, ptCentre.y - sizeGlyph.cy / 2), sizeGlyph);
            // A glyph larger than the square is pushed back inside the right and bottom edges. If
            // it then sticks out at the left or top the caption is too small for it, and the test
            // below leaves it out.
            if (rectButton.right > rectGroup.right)
                rectButton.OffsetRect(rectGroup.right - rectButton.right, 0);
            if (rectButton.bottom > rectGroup.bottom)
                rectButton.OffsetRect(0, rectGroup.bottom - rectButton.bottom);
            if (rectButton.left >= rectGroup.left && rectButton.top >= rectGroup.top) {
                if (bIsHighlighted)
                    pDC->Draw3dRect(rectButton, g_globalData.m_clrWindow, g_globalData.m_clrBarShadow);
                MenuGlyphSet::Draw(pDC, group.bCollapsed ? MenuGlyphSet::IdArrowDown : MenuGlyphSet::IdArrowUp,
                                   rectButton, MenuGlyphSet::StateBlack);
            }
        }
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CZaraVisualManager::OnDrawTasksGroupIcon(CDC* pDC, CZaraTasksGroup* pGroup, int nIconHOffset,
                                              BOOL /*bIsHighlighted*/, BOOL /*bIsSelected*/, BOOL /*bCanCollapse*/)
{
    // Fetches the group afresh, since the caption's copy is not passed in, and checks the icon
    // again, so the method does not rely on having been called from there.
    zara::LookTasksGroup group;
    if (!zara::look::GetTasksGroup(pGroup, group) || group.hIcon == nullptr)
        return;
    // The icon's top follows the caption text's vertical offset, but its
    // bottom never passes the caption's: a taller icon rises above it into
    // the room the pane leaves there.
    const CRect& rectCaption = group.rectCaption;
    const int nVertOffset = group.nCaptionVertOffset != -1 ? group.nCaptionVertOffset : m_nTasksGroupCaptionVertOffset;
    // For a caption from 10 to 34 with an offset of 3, an icon 16 high is drawn at 13, the smaller
    // of 13 and 18. One 32 high is drawn at 2, eight pixels above the caption. The zero sizes in
    // the DrawIconEx call keep the icon's own size.
    const int y = std::min(rectCaption.top + nVertOffset, rectCaption.bottom - (int)group.sizeIcon.cy);
    ::DrawIconEx(pDC->GetSafeHdc(), rectCaption.left + nIconHOffset, y, group.hIcon, 0, 0, 0, nullptr, DI_NORMAL);
}

void CZaraVisualManager::OnFillTasksGroupInterior(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bSpecial*/) {}

void CZaraVisualManager::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
    CPen* pOldPen = pDC->SelectObject(bSpecial ? &g_globalData.m_penHilite : &g_globalData.m_penBarFace);
    // LineTo stops short of its end point, so the path has to go on past the upper right corner to
    // colour it. Without a title it runs back along the top and closes the box. With a title the
    // top stays open, and the last step, one pixel further up, fills just that corner.
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.top);
    if (bNoTitle)
        pDC->LineTo(rect.left, rect.top);
    else
        pDC->LineTo(rect.right - 1, rect.top - 1);
    pDC->SelectObject(pOldPen);
}

void CZaraVisualManager::OnDrawTask(CDC* pDC, CZaraTask* pTask, CImageList* pIcons, BOOL bIsHighlighted,
                                    BOOL /*bIsSelected*/)
{
    zara::LookTask task;
    if (!zara::look::GetTask(pTask, task))
        return;
    CRect rect = task.rect;
    // A separator uses nothing but its rectangle, so it is done before any icon, colour or font is
    // looked at.
    if (task.bIsSeparator) {
        zara::look::DrawCentreLine(pDC, rect, g_globalData.m_penBarFace);
        return;
    }

    const CSize sizeIcon = zara::look::ImageListIconSize(pIcons);
    const int cxIcon = sizeIcon.cx;
    const int cyIcon = sizeIcon.cy;
    const BOOL bWrap = task.bWrapText;
    // The icon follows the pane's wrapping of tasks, labels' icons too.
    if (task.nIcon >= 0 && cxIcon > 0) {
        // When tasks wrap, the icon stays level with the first line of text; otherwise it is
        // centred, so an icon 16 high in a row of 20 starts 2 below the top.
        const int y = task.bWrapTasks ? rect.top : rect.top + (rect.Height() - cyIcon) / 2;
        pIcons->Draw(pDC, task.nIcon, CPoint(rect.left, y), ILD_TRANSPARENT);
    }
    const int nGap = task.nIconTextGap != -1 ? task.nIconTextGap : m_nTasksIconTextGap;
    // The text moves over by the icon's width even when this task has no icon, so the names in a
    // pane line up in one column.
    rect.left += cxIcon + nGap;

    CFont* pFont = &g_globalData.m_fontRegular;
    COLORREF clrText = task.clrText;
    // A task without a command is a label: it can be bold, but it is neither greyed when disabled
    // nor underlined when highlighted.
    if (task.uiCommandID == 0) {
        if (task.bIsBold)
            pFont = task.pFontBold != nullptr ? task.pFontBold : &g_globalData.m_fontBold;
    } else if (!task.bEnabled) {
        // Disabled is tested before highlighted, and the grey replaces the task's own colour, so a
        // disabled task does not react to the mouse.
        clrText = g_globalData.m_clrGrayedText;
    } else if (bIsHighlighted) {
        pFont = &g_globalData.m_fontUnderline;
        // Without a hot colour of its own a task is hot in the hot link colour.
        clrText = task.clrTextHot != (COLORREF)-1 ? task.clrTextHot : g_globalData.m_clrLinkHotText;
    }
    // Reached by labels and by tasks at rest that have no colour of their own; the grey and hot
    // colours have been settled by now.
    if (clrText == (COLORREF)-1)
        clrText = g_globalData.m_clrWindowText;
    zara::look::DrawTaskName(pDC, task.strName, rect, bWrap, clrText, pFont);
}

void CZaraVisualManager::OnDrawScrollButtons(CDC* pDC, const CRect& rect, const int nBorderSize, int iImage,
                                             BOOL bHilited)
{
    CRect rectFill = rect;
    // The fill reaches up over the border above the button, while the glyph below is still placed
    // by the rectangle as given, so the border's size does not move the arrow.
    rectFill.top -= nBorderSize;
    pDC->FillRect(rectFill, &g_globalData.m_brBarFace);
    if (bHilited) {
        CZaraDrawManager dm(*pDC);
        // The highlight works on what is already on the DC, so it must come after the fill, and
        // the glyph after both.
        dm.HighlightRect(rectFill);
        pDC->Draw3dRect(rectFill, g_globalData.m_clrBarHilite, g_globalData.m_clrBarDkShadow);
    }
    MenuGlyphSet::Draw(pDC, iImage, rect, MenuGlyphSet::StateBlack);
}

void CZaraVisualManager::OnDrawToolBoxFrame(CDC* pDC, const CRect& rect)
{
    FrameFlat(pDC, rect, g_globalData.m_clrBarFace);
}

void CZaraVisualManager::OnDrawFocusRect(CDC* pDC, const CRect& rect)
{
    pDC->DrawFocusRect(rect);
}

BOOL CZaraVisualManager::IsTasksGroupButtonTransparent()
{
    return m_bTasksGroupButtonTransparent;
}

BOOL CZaraVisualManager::IsTasksGroupCaptionUnfilled()
{
    return m_bNoExpandBoxFill;
}

void CZaraVisualManager::OnDrawSplitterBorder(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect)
{
    const int nWidth = zara::look::SplitterBorderWidth(pSplitterWnd);
    // A splitter without a border is left untouched. A width of 1 gives the sunken edge alone;
    // from 2 up a flat line in the bar colour is added inside it, and greater widths add nothing
    // more.
    if (nWidth <= 0)
        return;
    FrameSunken(pDC, rect);
    if (nWidth >= 2) {
        rect.DeflateRect(1, 1);
        FrameFlat(pDC, rect, g_globalData.m_clrBarFace);
    }
}

void CZaraVisualManager::OnDrawSplitterBox(CDC* pDC, CSplitterWnd* /*pSplitterWnd*/, CRect& rect)
{
    pDC->Draw3dRect(rect, g_globalData.m_clrBarFace, g_globalData.m_clrBarShadow);
}

void CZaraVisualManager::OnFillSplitterBackground(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect)
{
    // The fill comes first so that the raised edge stays on top. The rectangle is then widened by
    // a pixel on both sides, which leaves the edge's upright parts outside the bar.
    OnFillSplitterBar(pDC, pSplitterWnd, rect, TRUE);
    rect.InflateRect(1, 0);
    FrameRaised(pDC, rect);
}

void CZaraVisualManager::OnFillSplitterBar(CDC* pDC, CSplitterWnd* /*pSplitterWnd*/, CRect rect,
                                           BOOL /*bIsHorz*/)
{
    pDC->FillSolidRect(rect, g_globalData.m_clrBarFace);
}

void CZaraVisualManager::OnDrawAppBarBorder(CDC* pDC, CRect rectBorder,
                                            CRect rectBorderSize)
{
    // The second rectangle holds four thicknesses, one for each side, not coordinates. The strips
    // are painted with the brush selected at the time of the call, and the shortening trims both
    // ends of each strip.
    const auto strips = [pDC](const CRect& r, const CRect& size, int nShorten) {
        pDC->PatBlt(r.left, r.top + nShorten, size.left, r.Height() - 2 * nShorten, PATCOPY);
        pDC->PatBlt(r.left + nShorten, r.top, r.Width() - 2 * nShorten, size.top, PATCOPY);
        pDC->PatBlt(r.right - size.right, r.top + nShorten, size.right, r.Height() - 2 * nShorten, PATCOPY);
        pDC->PatBlt(r.left + nShorten, r.bottom - size.bottom, r.Width() - 2 * nShorten, size.bottom, PATCOPY);
    };
    CBrush* pOldBrush = pDC->SelectObject(&g_globalData.m_brBtnFace);
    strips(rectBorder, rectBorderSize, 0);
    // The halftone strips: two pixels in, each border two pixels narrower.
    rectBorder.DeflateRect(2, 2);
    // With a border of 0, 0, 100, 50 and all sides 6 thick, the second pass works on 2, 2, 98, 48
    // with sides 4 thick. Its left strip covers 2 to 6 across and 3 to 47 down, so a rim two
    // pixels wide and the ring's corner pixels keep the face colour.
    rectBorderSize.SetRect(rectBorderSize.left - 2, rectBorderSize.top - 2, rectBorderSize.right - 2,
                           rectBorderSize.bottom - 2);
    // The brush returned here is the one selected above, so it is dropped; the caller's own brush
    // is the one kept from the first selection.
    pDC->SelectObject(&g_globalData.m_brLight);
    strips(rectBorder, rectBorderSize, 1);
    pDC->SelectObject(pOldBrush);
}

void CZaraVisualManager::OnDrawAppBarCaption(CDC* pDC, CWnd* /*pAppBarWnd*/, CRect rectCaption,
                                             const CString& strCaption)
{
    pDC->FillRect(rectCaption, &g_globalData.m_brBarFace);
    // Saved as a whole, since the mode, the text colour and the font all change below; the single
    // restore at the end undoes all three.
    const int nSaved = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(g_globalData.m_clrBarText);
    pDC->SelectObject(IsBarCaptionSystemHeight() ? &g_globalData.m_fontVertCaption
                                                            : &g_globalData.m_fontRegular);
    rectCaption.DeflateRect(::DpiScaleValue(4), 0);
    pDC->DrawText(strCaption, rectCaption, DT_VCENTER | DT_SINGLELINE);
    pDC->RestoreDC(nSaved);
}

BOOL CZaraVisualManager::IsOwnerDrawFrameCaption()
{
    return FALSE;
}

BOOL CZaraVisualManager::OnNcActivate(CWnd* pWnd, BOOL bActive)
{
    // A frame whose state is not tracked gets FALSE and nothing is recorded for it.
    if (!IsFrameNcActiveStateTracked(pWnd))
        return FALSE;
    // A disabled frame, such as the owner of an open modal dialog, is recorded as inactive even
    // when it is told that it is active.
    if (!pWnd->IsWindowEnabled())
        bActive = FALSE;
    SetFrameNcActiveState(pWnd, bActive);
    return TRUE;
}

BOOL CZaraVisualManager::OnNcPaint(CWnd* /*pWnd*/, const CObList& /*lstCaptionButtons*/, CRect /*rectRedraw*/)
{
    return FALSE;
}

void CZaraVisualManager::ResetFrameActiveState(CWnd* pWnd)
{
    if (pWnd == nullptr)
        return;
    // The lookup finds no entry for a frame not yet recorded, and the map is then left as it is.
    // Only an entry that says active is rewritten, so a reset never adds a window to the map.
    BOOL bActive = FALSE;
    if (m_mapFrameActive.Lookup(pWnd->GetSafeHwnd(), bActive) && bActive)
        m_mapFrameActive.SetAt(pWnd->GetSafeHwnd(), FALSE);
}

CSize CZaraVisualManager::GetNcCaptionButtonSize(BOOL /*bToolWindow*/)
{
    return CSize(0, 0);
}

BOOL CZaraVisualManager::OnDrawFrameCaptionButtons(CWnd* /*pWnd*/, const CObList& /*lstCaptionButtons*/,
                                                   CRect /*rectCaption*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnDrawStatusBarBackground(CDC* /*pDC*/, CZaraStatusBar* /*pBar*/, CRect /*rect*/)
{
    // Nothing has been painted when this answers FALSE; the plain colour for the bar comes from
    // GetStatusBarBackgroundColor.
    return FALSE;
}

COLORREF CZaraVisualManager::GetStatusBarBackgroundColor(CZaraStatusBar* /*pBar*/)
{
    return g_globalData.m_clrBarFace;
}

BOOL CZaraVisualManager::IsPrintPreviewBackgroundThemed()
{
    return TRUE;
}

COLORREF CZaraVisualManager::GetPrintPreviewFrameColor(BOOL bActive)
{
    return bActive ? g_globalData.m_clrHilite : g_globalData.m_clrBarDkShadow;
}

int CZaraVisualManager::GetOutlookBarSplitterHeight(CWnd* /*pBar*/, BOOL bFlag)
{
    return bFlag ? 1 : 0;
}
