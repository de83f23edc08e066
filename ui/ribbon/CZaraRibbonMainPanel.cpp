// The application menu's layout (commands, right element, bottom row),
// drawing, the search of the ribbon's commands and the application button
// drawn over the open menu.

#include "CZaraRibbonMainPanel.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonCmdUI.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonRecentFilesList.h"
#include "CZaraRibbonSearchBox.h"
#include "CZaraRibbonSeparator.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"

#include <algorithm>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CZaraRibbonMainPanel, CZaraRibbonPanel)

namespace {

// The width of the category's large images, 0 without a category.
int LargeImageWidth(CZaraRibbonCategory* pCategory)
{
    return pCategory != nullptr ? pCategory->GetImageSize(TRUE).cx : 0;
}

}  // namespace

CZaraRibbonMainPanel::CZaraRibbonMainPanel()
    : m_nBottomElementsNum(0), m_rectCommands(0, 0, 0, 0), m_nTopOffset(0), m_pMainButton(nullptr),
      m_pElemOnRight(nullptr), m_pSearchBox(nullptr), m_nCommandsMinWidth(0), m_bUpdateSearchResults(FALSE),
      m_nRightMinWidth(0), m_nSearchResults(0), m_bSearchResults(FALSE), m_bLayoutInProgress(FALSE),
      m_nContentHeight(0), m_rectCorner(0, 0, 0, 0)
{
    m_bMenuLayout = TRUE;
}

CZaraRibbonMainPanel::~CZaraRibbonMainPanel() = default;

// The array is kept in a fixed order: commands, right element, bottom row with the search box,
// search results. The commands are what the other counts leave: 10 elements with 1 on the right, 3
// at the bottom and 2 results give 4. That number is also the index just after the last command,
// where the right element stands. Code that inserts or removes must keep the counts in step.
int CZaraRibbonMainPanel::GetCommandsCount() const
{
    return (int)m_arPanelElements.GetSize() - m_nBottomElementsNum - m_nSearchResults -
           (m_pElemOnRight != nullptr ? 1 : 0);
}

void CZaraRibbonMainPanel::Add(CZaraBaseRibbonElement* pElem)
{
    if (pElem == nullptr)
        return;
    pElem->SetParentCategory(m_pCategory);
    // Goes in after the last command and so ahead of the right element, the bottom row and the
    // results. No counter changes, which is what makes it a command.
    m_arPanelElements.InsertAt(GetCommandsCount(), pElem);
}

// ---- filling

void CZaraRibbonMainPanel::AddToRight(CZaraBaseRibbonElement* pElem, int nMinWidth)
{
    // The panel takes over pElem and replaces an earlier right element, which it deletes. Null is
    // ignored and leaves the present one in place.
    if (pElem == nullptr)
        return;
    pElem->SetParentCategory(m_pCategory);
    CZaraAliveCheck alive(m_lifeline);
    // The open menu may have the old one or a member of it highlighted or
    // pending.
    if (m_pElemOnRight != nullptr && !ForgetWithMembers(m_pElemOnRight)) {
        // The panel died during the notices, so nothing will own pElem and it must be deleted
        // here; no member may be touched.
        if (alive.IsGone()) {
            delete pElem;
            return;
        }
        // Taken out by a notice meanwhile.
        m_pElemOnRight = nullptr;
    }
    // While m_pElemOnRight is set the count leaves it out, so the index is its own slot; when
    // null, it is the slot after the last command. The pointer is compared before the delete in
    // case the array changed during the notices.
    const int nIndex = GetCommandsCount();
    if (m_pElemOnRight != nullptr && nIndex < m_arPanelElements.GetSize() &&
        m_arPanelElements[nIndex] == m_pElemOnRight) {
        delete m_pElemOnRight;
        m_arPanelElements[nIndex] = pElem;
    } else {
        m_arPanelElements.InsertAt(std::min<INT_PTR>(nIndex, m_arPanelElements.GetSize()), pElem);
    }
    m_pElemOnRight = pElem;
    m_nRightMinWidth = nMinWidth;
}

// Clears references to an element, and to the buttons of a group, from whatever hosts hold them.
// It must run before the element is deleted. FALSE means that the panel or the element died on the
// way, so the caller has to find out which before it uses either.
BOOL CZaraRibbonMainPanel::ForgetWithMembers(CZaraBaseRibbonElement* pElem)
{
    CZaraAliveCheck alive(m_lifeline);
    CZaraAliveCheck elemAlive(pElem->Lifeline());
    if (auto* pGroup = DYNAMIC_DOWNCAST(CZaraRibbonButtonsGroup, pElem)) {
        for (int i = 0; i < pGroup->GetCount(); ++i) {
            ForgetInHosts(pGroup->GetButton(i));
            // Tested after each button, because the loop reads the group again for the next one.
            if (alive.IsGone() || elemAlive.IsGone())
                return FALSE;
        }
    }
    ForgetInHosts(pElem);
    return alive.IsAlive() && elemAlive.IsAlive();
}

void CZaraRibbonMainPanel::AddRecentFilesList(LPCTSTR lpszLabel, int nMinWidth, BOOL bShowPins)
{
    auto* pList = new CZaraRibbonRecentFilesList(lpszLabel);
    // Set before the list is handed over, since AddToRight may delete it if the panel goes away.
    pList->SetShowPins(bShowPins);
    AddToRight(pList, nMinWidth);
}

void CZaraRibbonMainPanel::AddToBottom(CZaraBaseRibbonElement* pElem)
{
    if (pElem == nullptr)
        return;
    pElem->SetParentCategory(m_pCategory);
    // Inserted before the search results, which have to stay at the end of the array. The array
    // and the bottom count both grow by one, so the number of commands stays the same.
    m_arPanelElements.InsertAt(m_arPanelElements.GetSize() - m_nSearchResults, pElem);
    ++m_nBottomElementsNum;
}

// Adds the search box to the bottom row or takes it out. Enabling again keeps the existing box and
// only changes its prompt and widths.
void CZaraRibbonMainPanel::EnableCommandSearch(BOOL bEnable, LPCTSTR lpszPrompt, int nWidth, BOOL bUpdateResults)
{
    m_bUpdateSearchResults = bUpdateResults;
    if (!bEnable) {
        if (m_pSearchBox != nullptr) {
            // The open menu may have it highlighted or pending.
            if (!ForgetWithMembers(m_pSearchBox) || m_pSearchBox == nullptr)
                return;
            // The box leaves the array and the bottom count together; otherwise GetCommandsCount
            // would be one short and the next insertion would land in the wrong place.
            for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
                if (m_arPanelElements[i] == m_pSearchBox) {
                    m_arPanelElements.RemoveAt(i);
                    --m_nBottomElementsNum;
                    break;
                }
            }
            delete m_pSearchBox;
            m_pSearchBox = nullptr;
        }
        return;
    }
    if (m_pSearchBox == nullptr) {
        m_pSearchBox = new CZaraRibbonSearchBox;
        AddToBottom(m_pSearchBox);
    }
    m_pSearchBox->m_strSearchPrompt = lpszPrompt != nullptr ? lpszPrompt : L"";
    m_pSearchBox->SetWidth(nWidth);
    // The command column is never narrower than this, so the box below it gets at least the width
    // asked for.
    m_nCommandsMinWidth = nWidth;
}

// ---- copies and widths

void CZaraRibbonMainPanel::CopyFrom(CZaraRibbonPanel& src)
{
    // The base class copies the elements. The counters and the pointers to special elements are
    // set here, and the pointers must name the copy's own elements, never the source's.
    CZaraRibbonPanel::CopyFrom(src);
    auto* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonMainPanel, &src);
    if (pSrc == nullptr)
        return;
    m_nBottomElementsNum = pSrc->m_nBottomElementsNum;
    m_nTopOffset = pSrc->m_nTopOffset;
    m_pMainButton = pSrc->m_pMainButton;
    m_bUpdateSearchResults = pSrc->m_bUpdateSearchResults;
    m_nCommandsMinWidth = pSrc->m_nCommandsMinWidth;
    m_nRightMinWidth = pSrc->m_nRightMinWidth;
    m_nSearchResults = 0;
    m_bSearchResults = FALSE;
    m_pElemOnRight = nullptr;
    m_pSearchBox = nullptr;
    // The copy's elements stand at the source's indexes (its search results
    // were not copied: they end the source's array).
    for (INT_PTR i = 0; i < src.m_arPanelElements.GetSize() && i < m_arPanelElements.GetSize(); ++i) {
        if (src.m_arPanelElements[i] == pSrc->m_pElemOnRight)
            m_pElemOnRight = m_arPanelElements[i];
        if (src.m_arPanelElements[i] == pSrc->m_pSearchBox)
            m_pSearchBox = DYNAMIC_DOWNCAST(CZaraRibbonSearchBox, m_arPanelElements[i]);
    }
    // Copied search results are dropped.
    while (m_arPanelElements.GetSize() > src.m_arPanelElements.GetSize() - pSrc->m_nSearchResults) {
        delete m_arPanelElements[m_arPanelElements.GetSize() - 1];
        m_arPanelElements.RemoveAt(m_arPanelElements.GetSize() - 1);
    }
    // An empty list is filled by the next Reposition, so the copy shows the recent files as they
    // are then and not as they were in the source.
    if (auto* pList = DYNAMIC_DOWNCAST(CZaraRibbonRecentFilesList, m_pElemOnRight))
        pList->RemoveAll();
}

// Measures the menu by laying it out in an area large enough for any content and keeps the
// resulting width as the single level. The search text is cleared first, so a menu opens without
// an old query.
void CZaraRibbonMainPanel::RecalcWidths(CDC* pDC, int /*nHeight*/)
{
    if (m_pSearchBox != nullptr)
        m_pSearchBox->SetEditText(L"");
    m_arLevelWidths.RemoveAll();
    m_nLevel = 0;
    m_bMeasuringWidths = TRUE;
    Reposition(pDC, CRect(0, 0, 32767, 32767));
    m_arLevelWidths.Add(m_nWidestContent);
    m_bMeasuringWidths = FALSE;
    m_bLayoutInProgress = FALSE;
}

// ---- layout

void CZaraRibbonMainPanel::Reposition(CDC* pDC, const CRect& rect)
{
    // Places the column, then the right element, then the bottom row; each step starts from edges
    // the one before has set, so their order matters. A full layout also computes the commands
    // area, the widest content and the panel rectangle. With m_bLayoutInProgress set, as during a
    // search, these widths and the panel rectangle stay and the elements are placed within them.
    const BOOL bBackstage = IsBackstageView();
    m_nContentHeight = 0;
    // The backstage view scrolls by starting the column higher by m_nFirstVisible; a menu starts
    // at its top offset.
    int y = m_nTopOffset - (bBackstage ? m_nFirstVisible : 0);
    if (m_bSearchResults)
        y = m_rectCommands.top;
    if (!m_bLayoutInProgress) {
        m_rectCommands = rect;
        m_rectCommands.OffsetRect(-m_nFirstVisibleHorz, 0);
        if (!bBackstage) {
            m_rectCommands.DeflateRect(m_nHorzMargin, m_nVertMargin);
            m_rectCommands.top += m_nTopOffset;
        }
    }
    const int cxLargeImage = LargeImageWidth(m_pCategory);
    const int nCommands = GetCommandsCount();
    const INT_PTR nTotal = m_arPanelElements.GetSize();

    // The column: the commands, or the search results in their place.
    int nFirst = 0;
    int nLast = nCommands;
    if (m_bSearchResults) {
        // Empty rectangles keep the commands from being drawn while results stand in their place.
        for (int i = 0; i < nCommands; ++i)
            m_arPanelElements[i]->SetRect(CRect(0, 0, 0, 0));
        // The results are the tail of the array: of 12 elements with 3 results, indexes 9 to 11.
        nFirst = (int)nTotal - m_nSearchResults;
        nLast = (int)nTotal;
    }
    int nColumnWidth = m_nCommandsMinWidth;
    for (int i = nFirst; i < nLast; ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        const BOOL bBackstageElem = pElem->IsBackstageViewMode();
        // A backstage command that opens a page of sub-items keeps room for
        // its arrow; the others are narrowed below instead.
        if (bBackstageElem && pElem->HasSubItems())
            pElem->SetBackstageMargin(6);
        pElem->OnCalcTextSize(pDC);
        pElem->SetTextBesideLargeImage(TRUE);
        CSize size = pElem->GetSize(pDC);
        // An element without a size gets an empty rectangle and takes no height; the second pass
        // below skips it too.
        if (size == CSize(0, 0)) {
            pElem->SetRect(CRect(0, 0, 0, 0));
            continue;
        }
        const BOOL bNarrowed = bBackstageElem && !pElem->HasSubItems();
        // The 12 added here are taken off again as 6 on each side. An element 100 wide counts as
        // 112 for the column but is placed from 6 to 106.
        if (bNarrowed)
            size.cx += 12;
        CRect rectElem(CPoint(rect.left - m_nFirstVisibleHorz + m_nHorzMargin, rect.top + y + m_nVertMargin), size);
        if (bNarrowed)
            rectElem.DeflateRect(6, 0);
        // A result that would cross the lower edge is hidden whole, as the popup does not grow
        // during a search.
        if (m_bSearchResults && rectElem.bottom > m_rectCommands.bottom)
            rectElem.SetRectEmpty();
        pElem->SetRect(rectElem);
        nColumnWidth = std::max<int>(nColumnWidth, size.cx);
        y += size.cy + (bBackstage ? 2 : 0);
    }
    nColumnWidth += 2 * m_nHorzMargin;
    if (!m_bLayoutInProgress) {
        m_rectCommands.right = m_rectCommands.left + nColumnWidth;
        if (!bBackstage) {
            m_rectCommands.bottom = y + m_nVertMargin;
            m_rectCommands.InflateRect(1, 1);
        } else {
            m_rectCommands.right += 2 * m_nHorzMargin;
        }
        // Margins are counted twice over: with a margin of 2, a widest element of 200 makes a
        // column of 204 and a content width of 208.
        m_nWidestContent = nColumnWidth + 2 * m_nHorzMargin;
    }
    // A second pass is needed because the column's width is known only after all elements are
    // measured. Each one is now stretched to it, so highlights and click areas have equal width.
    for (int i = nFirst; i < nLast; ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        CRect rectElem = pElem->GetRect();
        if (rectElem.IsRectEmpty())
            continue;
        rectElem.right = m_bSearchResults ? m_rectCommands.right : rectElem.left + nColumnWidth;
        // The left edge already stands 6 in, so taking 12 off the width leaves 6 free on the right
        // as well.
        if (pElem->IsBackstageViewMode() && !pElem->HasSubItems())
            rectElem.right -= 12;
        // A separator starts after the image column: with large images 32 wide it moves 36 to the
        // right.
        if (pElem->IsKindOf(RUNTIME_CLASS(CZaraRibbonSeparator)) && cxLargeImage > 0)
            rectElem.left += 4 + cxLargeImage;
        pElem->SetRect(rectElem);
    }

    // The right element beside the column.
    if (m_pElemOnRight != nullptr && !m_bSearchResults) {
        auto* pList = DYNAMIC_DOWNCAST(CZaraRibbonRecentFilesList, m_pElemOnRight);
        // Filled at the first layout that finds it empty, so a list that already has entries is
        // not read again.
        if (pList != nullptr && pList->GetCount() == 0)
            pList->FillList();
        m_pElemOnRight->SetInitialMode(FALSE);
        m_pElemOnRight->OnCalcTextSize(pDC);
        const CSize size = m_pElemOnRight->GetSize(pDC);
        // The minimum width is scaled for the screen's resolution, while the measured size is used
        // as it is.
        const int nWidth = std::max<int>(DpiScaleValue(m_nRightMinWidth), size.cx);
        if (!bBackstage) {
            // A right element taller than the commands stretches the area, so that both end at the
            // same height.
            m_rectCommands.bottom = std::max<int>(m_rectCommands.bottom, m_rectCommands.top + size.cy);
            m_rectCommands.bottom += GetExtraBottomHeight();
        }
        CRect rectRight(m_rectCommands.right, m_rectCommands.top, m_rectCommands.right + nWidth,
                        m_rectCommands.bottom);
        if (pList == nullptr)
            rectRight.DeflateRect(0, 1);
        m_pElemOnRight->SetRect(rectRight);
        // Added only in a full layout, which has just computed the width anew. Emptying the search
        // text lays the panel out again, and adding here each time would widen the menu with every
        // search.
        if (!m_bLayoutInProgress)
            m_nWidestContent += nWidth;
    }

    // The bottom row, right to left, the search box at its left. A backstage
    // column without one ends at its last command: its commands area runs
    // to the panel's bottom and would always ask for a scroll bar.
    if (!bBackstage || m_nBottomElementsNum > 0)
        y = m_rectCommands.bottom - rect.top;
    if (m_nBottomElementsNum > 0 && !m_bSearchResults) {
        const int m = m_nHorzMargin < 3 ? 2 : m_nHorzMargin;
        int yRow = m_rectCommands.bottom + m_nVertMargin;
        int xRight = rect.left + m_nWidestContent - m;
        int xLimit = rect.left + m;
        int nRowHeight = 0;
        // Of 12 elements with 3 results and 2 in the bottom row, the row begins at index 7.
        const int nFirstBottom = (int)nTotal - m_nSearchResults - m_nBottomElementsNum;
        if (m_pSearchBox != nullptr) {
            int d = 0;
            if (m_pCategory != nullptr)
                d = std::max(0, 4 - CZaraVisualManager::GetInstance()->GetRibbonPanelMargin(m_pCategory));
            // The box follows the column's width, less a small indent when the theme's panel
            // margin is under 4: a margin of 1 indents it by 3.
            m_pSearchBox->SetWidth(m_rectCommands.Width() - d);
            const CSize size = m_pSearchBox->GetSize(pDC);
            m_pSearchBox->SetRect(CRect(CPoint(m_rectCommands.left + d, yRow), size));
            // Buttons in the first row may come no further left than the box's right end.
            xLimit = m_rectCommands.left + size.cx;
            nRowHeight = size.cy;
        }
        // Runs backwards because the row fills from the right, which puts the element added last
        // at the far right.
        for (int i = (int)nTotal - m_nSearchResults - 1; i >= nFirstBottom; --i) {
            CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
            if (pElem == m_pSearchBox)
                continue;
            // Measured here: nothing else measures a bottom button's text,
            // and a text-only one would be laid out as wide as its margins.
            pElem->OnCalcTextSize(pDC);
            CSize size = pElem->GetSize(pDC);
            if (size == CSize(0, 0)) {
                pElem->SetRect(CRect(0, 0, 0, 0));
                continue;
            }
            size.cx += 3;
            // The height test lets a button too wide for an empty row be placed there anyway.
            // Otherwise a button that does not fit starts a new row, which lies below the search
            // box and may use the full width.
            if (xRight - size.cx < xLimit && nRowHeight > 0) {
                // A new row under the tallest button of this one.
                yRow += nRowHeight;
                nRowHeight = 0;
                xRight = rect.left + m_nWidestContent - m;
                xLimit = rect.left + m;
            }
            pElem->SetRect(CRect(xRight - size.cx, yRow, xRight, yRow + size.cy));
            // With xRight at 300 and a size of 83, the button runs from 217 to 300 and the next
            // one ends at 213.
            xRight -= size.cx + 4;
            nRowHeight = std::max<int>(nRowHeight, size.cy);
        }
        y = yRow + nRowHeight - rect.top;
    } else if (m_nBottomElementsNum == 0) {
        // Without a bottom row, one line of text is left free below the content.
        y += g_globalData.m_nTextHeight;
    }

    if (!m_bMeasuringWidths) {
        // Skipped while measuring, since those rectangles belong to a trial area and not to a
        // place on the screen.
        for (INT_PTR i = 0; i < nTotal; ++i)
            m_arPanelElements[i]->OnAfterChangeRect(pDC);
    }
    // The backstage column started higher by the scrolled distance; adding it back gives a content
    // height that does not depend on the scroll position.
    m_nContentHeight = y + m_nFirstVisible;
    if (!m_bLayoutInProgress) {
        m_rectPanel = rect;
        if (!bBackstage) {
            // A menu shrinks to fit its content, while a backstage panel keeps the rectangle it
            // was given.
            m_rectPanel.bottom = m_rectPanel.top + y + m_nVertMargin;
            m_rectPanel.right = m_rectPanel.left + m_nWidestContent + m_nHorzMargin;
        } else {
            m_nWidestContent = rect.Width();
            m_rectCommands.bottom = rect.bottom + 3;
        }
    }
}

CRect CZaraRibbonMainPanel::GetCommandsRect() const
{
    CRect rect = m_rectCommands;
    if (m_pElemOnRight != nullptr && !m_pElemOnRight->GetRect().IsRectEmpty())
        rect.right = m_pElemOnRight->GetRect().right;
    return rect;
}

// Gives the right element's area, slightly reduced, as the place for a submenu, or FALSE without a
// right element. A shadow depth of 5 takes 8 off the right and bottom on top of the 1 on each
// side, leaving room for the shadow.
BOOL CZaraRibbonMainPanel::GetMenuAnchorRect(CRect& rect)
{
    if (m_pElemOnRight == nullptr)
        return FALSE;
    rect = m_pElemOnRight->GetRect();
    rect.DeflateRect(1, 1);
    int nShadow = 0;
    // As deep as the shadow the popup menus draw.
    if (CZaraMenuBar::IsMenuShadows() && !CZaraToolBar::m_bCustomizeMode && g_globalData.m_nBitsPerPixel > 8)
        nShadow = CZaraVisualManager::GetInstance()->m_nMenuShadowDepth;
    rect.right -= nShadow + 3;
    rect.bottom -= nShadow + 3;
    return TRUE;
}

// ---- drawing

CRect CZaraRibbonMainPanel::MainButtonRectIn(CWnd* pWndPopup) const
{
    // The button lives in the ribbon bar's window, so its rectangle goes through screen
    // coordinates into those of the popup. An empty result means there is no button to draw or
    // hit, and callers test for it.
    if (m_pMainButton == nullptr || pWndPopup == nullptr || pWndPopup->GetSafeHwnd() == nullptr)
        return CRect(0, 0, 0, 0);
    CRect rect = m_pMainButton->GetRect();
    CZaraRibbonBar* pBar = m_pMainButton->GetParentRibbonBar();
    if (rect.IsRectEmpty() || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return CRect(0, 0, 0, 0);
    pBar->ClientToScreen(&rect);
    pWndPopup->ScreenToClient(&rect);
    return rect;
}

void CZaraRibbonMainPanel::DrawMainButton(CDC* pDC, CWnd* pWndPopup)
{
    const CRect rect = MainButtonRectIn(pWndPopup);
    if (rect.IsRectEmpty() || rect.top > m_rectCommands.bottom)
        return;
    const CRect rectSaved = m_pMainButton->GetRect();
    // The button draws at its own rectangle, so it borrows the popup's coordinates for the
    // drawing. The saved one must go back, or the bar would find its button in the wrong place.
    m_pMainButton->SetRect(rect);
    CZaraVisualManager::GetInstance()->OnDrawRibbonApplicationButton(pDC, m_pMainButton);
    m_pMainButton->OnDraw(pDC);
    m_pMainButton->SetRect(rectSaved);
}

void CZaraRibbonMainPanel::OnDrawMenuBorder(CDC* pDC, CZaraRibbonPanelMenuBar* pMenuBar)
{
    if (pMenuBar == nullptr || m_pMainButton == nullptr)
        return;
    CZaraRibbonBar* pBar = m_pMainButton->GetParentRibbonBar();
    // In the classic look the menu's border would cut across the overlapping button, so the button
    // is drawn once more over it.
    if (pBar != nullptr && !pBar->Is2010Look())
        DrawMainButton(pDC, pMenuBar->GetParent());
}

void CZaraRibbonMainPanel::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rectPanel.IsRectEmpty())
        return;
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    CRect rectInter;
    if (!rectInter.IntersectRect(rectClip, m_rectPanel))
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const COLORREF clrOld = pDC->GetTextColor();
    const COLORREF clrText = pLook->OnDrawRibbonPanel(pDC, this, m_rectPanel, CRect(0, 0, 0, 0));
    CWnd* pHost = GetParentWnd();
    // The button comes before the fills and the elements, so whatever overlaps it is painted on
    // top.
    DrawMainButton(pDC, pHost);

    if (!IsBackstageView()) {
        if (m_pElemOnRight != nullptr)
            pLook->OnFillRibbonMainPanelButton(pDC, this, m_pElemOnRight->GetRect());
        CRect rectFrame = m_rectCommands;
        if (m_pElemOnRight != nullptr && !m_pElemOnRight->GetRect().IsRectEmpty())
            rectFrame.right = m_pElemOnRight->GetRect().right;
        pLook->OnFillRibbonMainPanel(pDC, this, m_rectCommands);
        pLook->OnDrawRibbonMainPanelFrame(pDC, this, rectFrame);
    } else {
        // In the backstage view only the page area to the right of the column is filled here.
        const CRect rectRight(m_rectCommands.right, m_rectPanel.top, m_rectPanel.right, m_rectPanel.bottom);
        if (pHost != nullptr && pHost->GetSafeHwnd() != nullptr)
            pLook->OnFillBackstageBackground(pDC, pHost, rectRight);
        else
            pLook->OnFillRibbonMainPanel(pDC, this, rectRight);
    }

    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        if (!rectInter.IntersectRect(rectClip, pElem->GetRect()))
            continue;
        // Set again for each element, because drawing the one before may have changed it. The
        // colour from before the panel is restored at the end.
        pDC->SetTextColor(clrText);
        pElem->OnDraw(pDC);
        if (CZaraBaseRibbonElement* pView = pElem->GetBackstageView(); pView != nullptr && !pView->GetRect().IsRectEmpty())
            pView->OnDraw(pDC);
    }
    if (!m_rectCorner.IsRectEmpty())
        pDC->FillRect(m_rectCorner, CBrush::FromHandle((HBRUSH)::GetStockObject(WHITE_BRUSH)));
    pDC->SetTextColor(clrOld);
}

// ---- mouse

CZaraBaseRibbonElement* CZaraRibbonMainPanel::OnLButtonDown(CPoint point)
{
    // The pressed element may close the popup, and this panel with it.
    CZaraAliveCheck alive(GetParentWnd());
    CZaraBaseRibbonElement* pElem = CZaraRibbonPanel::OnLButtonDown(point);
    if (alive.IsGone())
        return nullptr;
    // The open menu covers part of the application button, so a press on the copy drawn here
    // reaches this panel. It closes the menu, as a press on the real button would be expected to.
    // ClosePopup may destroy the panel, so no member is used after it.
    const CRect rect = MainButtonRectIn(GetParentWnd());
    if (!rect.IsRectEmpty() && rect.PtInRect(point)) {
        m_pMainButton->ClosePopup();
        return nullptr;
    }
    return pElem;
}

// ---- search

void CZaraRibbonMainPanel::ShowSearchResults(LPCTSTR lpszText)
{
    // Replaces the results with those for the new text: drops the old ones, copies the matching
    // ribbon elements to the end of the array, lays them out in the open popup and highlights the
    // first. Without a main button or a host menu bar nothing changes.
    if (m_pMainButton == nullptr || m_pHostMenuBar == nullptr)
        return;
    CZaraRibbonBar* pBar = m_pMainButton->GetParentRibbonBar();
    if (pBar == nullptr)
        return;

    for (int i = 0; i < m_nSearchResults; ++i) {
        const INT_PTR nLast = m_arPanelElements.GetSize() - 1;
        // The highlight and the host must let go of a result before it is deleted, or they would
        // keep a pointer to freed memory.
        if (m_pHotElement == m_arPanelElements[nLast])
            m_pHotElement = nullptr;
        // The popup's sub-menu timers may still name the old result.
        m_pHostMenuBar->ForgetElement(m_arPanelElements[nLast]);
        delete m_arPanelElements[nLast];
        m_arPanelElements.RemoveAt(nLast);
    }
    m_nSearchResults = 0;
    m_bSearchResults = FALSE;

    const CString strText = lpszText != nullptr ? lpszText : L"";
    // A search needs at least two characters; with fewer, m_bSearchResults stays FALSE and the
    // layout below brings the commands back.
    if (strText.GetLength() > 1) {
        m_bSearchResults = TRUE;
        CZaraRibbonElementArray arElements;
        pBar->GetElementsByName(strText, arElements);
        CFrameWnd* pTarget = DYNAMIC_DOWNCAST(CFrameWnd, pBar->GetOwner());
        if (pTarget == nullptr)
            pTarget = pBar->GetParentFrame();
        // The filter and the update handlers are the application's: they may
        // close the popup, this panel with it, or rebuild the ribbon and
        // delete elements found. Nothing gone is read again.
        CZaraAliveCheck alive(GetParentWnd(), m_lifeline);
        CZaraAliveCheck barAlive(pBar);
        std::vector<std::unique_ptr<CZaraAliveCheck>> found;
        found.reserve((size_t)arElements.GetSize());
        for (INT_PTR i = 0; i < arElements.GetSize(); ++i)
            found.push_back(std::make_unique<CZaraAliveCheck>(arElements[i]->Lifeline()));
        for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
            CZaraBaseRibbonElement* pSrc = arElements[i];
            if (found[(size_t)i]->IsGone() || pSrc->IsHidden())
                continue;
            const BOOL bAllowed = pBar->IsSearchResultAllowed(pSrc);
            if (alive.IsGone())
                return;
            // Tested after the panel itself, since ForgetRibbon works on the panel's members and
            // needs it alive.
            if (barAlive.IsGone()) {
                ForgetRibbon();
                return;
            }
            if (!bAllowed || found[(size_t)i]->IsGone())
                continue;
            // The update handler runs so that the element's state is current, and one found
            // disabled is left out. Without this option disabled elements can appear among the
            // results.
            if (m_bUpdateSearchResults) {
                CZaraRibbonCmdUI state(m_pHostMenuBar);
                pSrc->OnUpdateCmdUI(&state, pTarget, TRUE);
                if (alive.IsGone())
                    return;
                if (barAlive.IsGone()) {
                    ForgetRibbon();
                    return;
                }
                if (found[(size_t)i]->IsGone() || pSrc->IsDisabled())
                    continue;
            }
            // Created through the runtime class, so the copy has the source's own type. A class
            // that cannot be created this way is passed over.
            auto* pCopy = DYNAMIC_DOWNCAST(CZaraBaseRibbonElement, pSrc->GetRuntimeClass()->CreateObject());
            if (pCopy == nullptr)
                continue;
            pCopy->m_bIsSearchResult = TRUE;
            pCopy->CopyFrom(*pSrc);
            pCopy->SetParentMenu(m_pHostMenuBar);
            pCopy->SetOrigin(pSrc);
            // Elements that show only an image often have no text; the tooltip gives such a result
            // something to read.
            if (pCopy->GetText().IsEmpty())
                pCopy->SetText(pSrc->GetToolTipText());
            // The array and the count grow together, because the layout finds the results by
            // counting back from the end.
            m_arPanelElements.Add(pCopy);
            ++m_nSearchResults;
        }
    }

    // The flag keeps the popup's size while the results change; RecalcWidths would otherwise be
    // the one to set it.
    m_bLayoutInProgress = TRUE;
    RepositionWithBarFont();
    m_bLayoutInProgress = FALSE;
    if (m_nSearchResults > 0) {
        // The first result is highlighted at once, so Enter can act on it without an arrow key.
        // With 12 elements and 3 results it stands at index 9.
        CZaraBaseRibbonElement* pFirst = m_arPanelElements[m_arPanelElements.GetSize() - m_nSearchResults];
        m_pHotElement = pFirst;
        pFirst->m_bIsFocused = pFirst->m_bIsHighlighted = TRUE;
    }
    if (CWnd* pHost = GetParentWnd(); pHost != nullptr && pHost->GetSafeHwnd() != nullptr) {
        // Painted at once instead of at the next idle moment, so the list keeps up with typing.
        pHost->Invalidate();
        pHost->UpdateWindow();
    }
}

// Cuts the panel off from a ribbon bar that is gone while the popup still lives. With
// m_pMainButton null, later searches, layouts and drawing of the button return early and do not
// reach for the bar.
void CZaraRibbonMainPanel::ForgetRibbon()
{
    // The main button went with the bar, and every result copied so far
    // leads back to an element of it.
    m_pMainButton = nullptr;
    for (; m_nSearchResults > 0; --m_nSearchResults) {
        const INT_PTR nLast = m_arPanelElements.GetSize() - 1;
        CZaraBaseRibbonElement* pCopy = m_arPanelElements[nLast];
        m_arPanelElements.RemoveAt(nLast);
        delete pCopy;
    }
    if (CWnd* pHost = GetParentWnd(); pHost != nullptr && pHost->GetSafeHwnd() != nullptr)
        pHost->Invalidate();
}

// Repeats the layout in the present panel rectangle with the font OpenMainMenu measured with;
// another font would give other text widths. Does nothing once the bar is gone.
void CZaraRibbonMainPanel::RepositionWithBarFont()
{
    CZaraRibbonBar* pBar = m_pMainButton != nullptr ? m_pMainButton->GetParentRibbonBar() : nullptr;
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(pBar);
    CFont* pFont = IsBackstageView() ? pBar->GetBackstageFont()
                                     : CFont::FromHandle((HFONT)pBar->SendMessage(WM_GETFONT));
    CFont* pOldFont = pFont != nullptr && pFont->GetSafeHandle() != nullptr ? dc.SelectObject(pFont) : nullptr;
    Reposition(&dc, m_rectPanel);
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
}

// Lets the arrow keys and Enter work on the results while the user types in the search box. FALSE
// for other keys, or without results showing, leaves the key to the caller.
BOOL CZaraRibbonMainPanel::ProcessSearchKey(UINT nChar)
{
    if (!m_bSearchResults)
        return FALSE;
    if (nChar == VK_RETURN)
        return OnKey(nChar);
    if (nChar != VK_UP && nChar != VK_DOWN)
        return FALSE;
    // The arrows move among tab stops only for this one call. The old setting is put back if the
    // panel is still there to hold it.
    const BOOL bSaved = m_bTabStopsOnly;
    m_bTabStopsOnly = TRUE;
    // The highlight's notices may close the popup, this panel with it.
    CZaraAliveCheck alive(GetParentWnd(), m_lifeline);
    const BOOL bResult = OnKey(nChar);
    if (alive.IsAlive())
        m_bTabStopsOnly = bSaved;
    return bResult;
}
