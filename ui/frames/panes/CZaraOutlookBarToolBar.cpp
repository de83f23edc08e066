/*
 * Lays out, draws and runs the strip of small page buttons at the foot of an outlook window, with
 * the chevron that ends it. RecalcButtonLocations decides which page buttons fit and puts the
 * others on the chevron's list of invisible buttons. A click travels from OnSendButtonCommand
 * through m_TabButtons to the outlook window's active tab, and OnUpdateCmdUI reads that tab back
 * to check the matching button. The map is keyed by toolbar index, so it goes stale once buttons
 * are inserted, removed or reordered without refilling it. The outlook window is reached through
 * m_pParentBar, which may be null.
 */
#include "CZaraOutlookBarToolBar.h"

#include <algorithm>
#include <vector>

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraOutlookBar.h"
#include "CZaraOutlookWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "ZaraFramesResource.h"

IMPLEMENT_SERIAL(CZaraOutlookCustomizeButton, CCustomizeButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNCREATE(CZaraOutlookBarToolBar, CZaraToolBar)

// ---- the chevron

CString CZaraOutlookCustomizeButton::MenuText(UINT nCmd)
{
    // Any id other than the two tested below gets the options text.
    UINT nString = IDS_ZARA_OUTLOOK_OPTIONS;
    if (nCmd == kOutlookCmdShowMoreButtons)
        nString = IDS_ZARA_OUTLOOK_SHOW_MORE;
    else if (nCmd == kOutlookCmdShowFewerButtons)
        nString = IDS_ZARA_OUTLOOK_SHOW_FEWER;
    CZaraLocalResource locaRes;
    CString str;
    str.LoadString(nString);
    return str;
}

// The pages that did not fit, then more or fewer large buttons and the
// options; the toolbar's customise item is not offered.
CZaraPopupMenu* CZaraOutlookCustomizeButton::CreatePopupMenu()
{
    CZaraPopupMenu* pPopup = CCustomizeButton::CreatePopupMenu();
    if (pPopup == nullptr)
        return nullptr;
    // Runs backwards because a removal shifts the later items down, and a forward walk would step
    // over one.
    for (int i = pPopup->GetMenuItemCount() - 1; i >= 0; i--) {
        const CZaraToolbarMenuButton* pItem = pPopup->GetMenuItem(i);
        // The zero test matters: with no customise command set, items whose own id is 0 would
        // otherwise match and be removed.
        if (pItem != nullptr && pItem->m_nID == GetCustomizeCmdId() && GetCustomizeCmdId() != 0)
            pPopup->RemoveItem(i);
    }
    // Only when items remain above it, so that the menu does not open with a separator.
    if (pPopup->GetMenuItemCount() > 0)
        pPopup->InsertSeparator();
    CZaraOutlookBarToolBar* pToolBar = DYNAMIC_DOWNCAST(CZaraOutlookBarToolBar, m_pWndParentToolbar);
    // A missing toolbar or outlook window counts as not compact, so the more and fewer items are
    // still offered.
    const BOOL bCompact = pToolBar != nullptr && pToolBar->m_pParentBar != nullptr &&
                          pToolBar->m_pParentBar->IsCompactMode();
    if (!bCompact) {
        pPopup->InsertItem(CZaraToolbarMenuButton(kOutlookCmdShowMoreButtons, nullptr, -1,
                                                  MenuText(kOutlookCmdShowMoreButtons)));
        pPopup->InsertItem(CZaraToolbarMenuButton(kOutlookCmdShowFewerButtons, nullptr, -1,
                                                  MenuText(kOutlookCmdShowFewerButtons)));
    }
    pPopup->InsertItem(CZaraToolbarMenuButton(kOutlookCmdOptions, nullptr, -1, MenuText(kOutlookCmdOptions)));
    if (pToolBar != nullptr && pToolBar->m_pParentBar != nullptr)
        pPopup->SetMessageWnd(pToolBar->m_pParentBar);
    return pPopup;
}

void CZaraOutlookCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* /*pImages*/,
                                         BOOL /*bHorz*/, BOOL /*bCustomizeMode*/, BOOL bHighlight,
                                         BOOL /*bDrawBorder*/, BOOL /*bGrayDisabledButtons*/)
{
    const BOOL bOpen = IsDroppedDown();
    FillInterior(pDC, rect, bHighlight || bOpen);
    // An open menu outranks the highlight, so the chevron looks pressed for as long as its menu is
    // down.
    const CZaraVisualManager::ButtonState state = bOpen       ? CZaraVisualManager::BtnStatePressed
                                                  : bHighlight ? CZaraVisualManager::BtnStateHighlighted
                                                               : CZaraVisualManager::BtnStateRegular;
    const COLORREF clr = CZaraVisualManager::GetInstance()->GetToolbarButtonTextColor(this, state);
    CZaraOutlookBarToolBar* pToolBar = DYNAMIC_DOWNCAST(CZaraOutlookBarToolBar, m_pWndParentToolbar);
    const BOOL bCompact = pToolBar != nullptr && pToolBar->m_pParentBar != nullptr &&
                          pToolBar->m_pParentBar->IsCompactMode();
    if (!bCompact) {
        const CSize sizeGlyph = MenuGlyphSet::GetSize();
        // Two glyphs are stacked and centred as one block. In a rectangle 22 wide a glyph 9 wide
        // starts 6 from the left; the lower bound of 0 keeps a glyph larger than the button from
        // starting outside its left or top edge.
        const int x = rect.left + std::max(0, static_cast<int>(rect.Width() - sizeGlyph.cx) / 2);
        const int y = rect.top + std::max(0, static_cast<int>(rect.Height() - 2 * sizeGlyph.cy) / 2);
        const int nState = MenuGlyphSet::StateForColor(clr, FALSE);
        MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdMoreButtons, CRect(CPoint(x, y), sizeGlyph), nState);
        MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, CRect(CPoint(x, y + sizeGlyph.cy), sizeGlyph), nState);
        return;
    }
    // Three dots in compact mode.
    const int d = DpiScaleValue(4);
    const CPoint ptCentre = rect.CenterPoint();
    CBrush brush(clr);
    for (int i = -1; i <= 1; i++) {
        // With d = 4 the centres lie at -8, 0 and +8 from the middle and each square reaches 2 to
        // either side, which leaves gaps of 4.
        const CPoint pt(ptCentre.x + i * 2 * d, ptCentre.y);
        pDC->FrameRect(CRect(pt.x - d / 2, pt.y - d / 2, pt.x - d / 2 + d, pt.y - d / 2 + d), &brush);
    }
}

// ---- the toolbar

BEGIN_MESSAGE_MAP(CZaraOutlookBarToolBar, CZaraToolBar)
    ON_WM_SETCURSOR()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

CZaraOutlookBarToolBar::CZaraOutlookBarToolBar(CZaraOutlookWnd* pParentBar) : m_TabButtons(10), m_pParentBar(pParentBar)
{
    // The layout and the page images both work with the locked set, m_sizeImageLocked and
    // m_ImagesLocked.
    m_bLocked = TRUE;
}

// Swaps the toolbar's own customise button for the outlook one, keeping its settings through
// CopyFrom. It relies on that button being the last in m_Buttons, since it removes the tail. A
// second call finds the outlook button already there and does nothing.
void CZaraOutlookBarToolBar::ReplaceCustomizeButton()
{
    if (m_pCustomizeBtn == nullptr || m_pCustomizeBtn->IsKindOf(RUNTIME_CLASS(CZaraOutlookCustomizeButton)))
        return;
    CZaraOutlookCustomizeButton chevron;
    chevron.CopyFrom(*m_pCustomizeBtn);
    chevron.m_bText = FALSE;
    chevron.m_bImage = FALSE;
    // The toolbar sits at the bottom of the bar: its menu opens upwards and
    // its commands go to the outlook window.
    chevron.m_bOpenAbove = TRUE;
    chevron.m_hwndMessage = m_pParentBar->GetSafeHwnd();
    auto* pOld = static_cast<CZaraToolbarButton*>(m_Buttons.RemoveTail());
    // Cancelled before deletion, while the old button can still end whatever it has in progress.
    pOld->OnCancelMode();
    delete pOld;
    // Cleared at once, so that a failed insertion leaves a null pointer and not one to the deleted
    // button.
    m_pCustomizeBtn = nullptr;
    // The list holds a copy of the local object, so the pointer has to be fetched from the tail.
    if (InsertButtonCopy(chevron, -1) >= 0)
        m_pCustomizeBtn = static_cast<CZaraToolbarButton*>(m_Buttons.GetTail());
}

void CZaraOutlookBarToolBar::OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHndler*/)
{
    if (m_pParentBar == nullptr)
        return;
    const int iActive = m_pParentBar->GetActiveTab();
    // The check marks come from the active tab alone; no command handler is asked. An entry whose
    // button no longer exists is skipped.
    for (POSITION pos = m_TabButtons.GetStartPosition(); pos != nullptr;) {
        int nButton = 0;
        int iTab = 0;
        m_TabButtons.GetNextAssoc(pos, nButton, iTab);
        CZaraToolbarButton* pButton = GetButton(nButton);
        if (pButton == nullptr)
            continue;
        // The mask clears 0x00110000, that is TBBS_CHECKED and TBBS_INDETERMINATE, so the page
        // that was active before loses its check.
        UINT nStyle = pButton->m_nStyle & 0xFFEEFFFF;
        if (iTab == iActive)
            nStyle |= TBBS_CHECKED;
        pButton->SetStyle(nStyle | TBBS_CHECKBOX);
    }
}

// Right-aligned, neighbours overlapping a little: the leftmost pages go
// behind the chevron first; in compact mode from the left, the rightmost.
void CZaraOutlookBarToolBar::RecalcButtonLocations()
{
    if (GetSafeHwnd() == nullptr || m_pParentBar == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const CSize sizeButton = m_pParentBar->CalcButtonSize(m_sizeImageLocked);
    CCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, m_pCustomizeBtn);
    int nChevronWidth = 0;
    if (pChevron != nullptr) {
        nChevronWidth = std::max(static_cast<int>(sizeButton.cx), static_cast<int>(MenuGlyphSet::GetSize().cx) + DpiScaleValue(10));
        // Emptied on each pass and refilled below; otherwise a button that fits again would stay
        // listed as hidden.
        pChevron->GetInvisibleButtons().RemoveAll();
    }
    const int y = DpiScaleValue(-1);
    const int nCount = GetCount() - (pChevron != nullptr ? 1 : 0);
    // The old rectangles are kept by index, so that only buttons that really moved are told so at
    // the end.
    std::vector<CRect> oldRects;
    for (int i = 0; i < GetCount(); i++)
        oldRects.push_back(GetButton(i)->m_rect);

    auto place = [&](CZaraToolbarButton* pButton, int x) {
        const int cx = pButton == pChevron ? nChevronWidth : sizeButton.cx;
        pButton->m_rect.SetRect(x, y, x + cx, y + sizeButton.cy + 1);
    };
    if (m_pParentBar->IsCompactMode()) {
        int x = rectClient.left;
        for (int i = 0; i < GetCount(); i++) {
            CZaraToolbarButton* pButton = GetButton(i);
            // With buttons and chevron 20 wide in a client width of 100, pages land at 0, 20 and
            // 40. At 60 the sum is 100, which is not below 100, so the fourth page is hidden. As x
            // then stays at 60, the later pages hide too and the chevron takes that place. Without
            // a chevron nothing is hidden, because no list could hold it.
            if (x + sizeButton.cx + nChevronWidth < rectClient.right || pButton == pChevron || pChevron == nullptr) {
                place(pButton, x);
                x += sizeButton.cx;
            } else {
                pChevron->GetInvisibleButtons().AddHead(pButton);
                pButton->m_rect.SetRectEmpty();
            }
        }
    } else {
        // Neighbours share 2 pixels, so a button uses up its width less 2; the lower bound keeps
        // the division below from dividing by zero.
        const int nStep = std::max(1, static_cast<int>(sizeButton.cx) - 2);
        // For 10 pages, a client width of 200 and buttons and chevron 24 wide, (200 - 24 + 2) / 22
        // gives 8 that fit and 2 to hide. The result is negative when there is room to spare,
        // hence the test for less than 1.
        int nHidden = nCount - (rectClient.Width() - nChevronWidth + 2) / nStep;
        int x = rectClient.right - (pChevron != nullptr ? nChevronWidth : sizeButton.cx) + 2;
        for (int i = GetCount() - 1; i >= 0; i--) {
            CZaraToolbarButton* pButton = GetButton(i);
            if (nHidden < 1 || pButton == pChevron || pChevron == nullptr) {
                place(pButton, x);
                // Continuing that example at a scale of 1, the chevron stands at 178, the next
                // button at 156, and the eighth page at 2.
                x += DpiScaleValue(2) - sizeButton.cx;
            } else {
                pChevron->GetInvisibleButtons().AddHead(pButton);
                pButton->m_rect.SetRectEmpty();
                nHidden--;
            }
        }
    }
    for (int i = 0; i < GetCount(); i++)
        if (GetButton(i)->m_rect != oldRects[i])
            GetButton(i)->OnMove();
    // Comes last because the tooltips must follow the final rectangles.
    UpdateTooltips();
}

BOOL CZaraOutlookBarToolBar::GetFrameToolTipText(CZaraToolbarButton* pButton, CString& strText) const
{
    if (pButton == nullptr)
        return FALSE;
    strText = pButton->m_strText;
    return TRUE;
}

void CZaraOutlookBarToolBar::OnChangeVisualManager()
{
    CZaraToolBar::OnChangeVisualManager();
    // The toolbar can be told of a new look before the outlook window exists, and then there is
    // nothing to lay out.
    if (m_pParentBar != nullptr && m_pParentBar->GetSafeHwnd() != nullptr) {
        m_pParentBar->RecalcLayout();
        m_pParentBar->RebuildToolbar();
    }
}

// Turns a click into a page change. A button without an entry in m_TabButtons, such as the
// chevron, returns FALSE.
BOOL CZaraOutlookBarToolBar::OnSendButtonCommand(CZaraToolbarButton* pButton)
{
    const int nIndex = ButtonToIndex(pButton);
    int iTab = -1;
    if (nIndex < 0 || m_pParentBar == nullptr || !m_TabButtons.Lookup(nIndex, iTab))
        return FALSE;
    // The change is announced only if the tab was really switched, yet the click counts as handled
    // either way.
    if (m_pParentBar->SetActiveTab(iTab))
        m_pParentBar->FireChangeActiveTab(iTab);
    return TRUE;
}

void CZaraOutlookBarToolBar::OnCustomizeMode(BOOL bSet)
{
    CZaraToolBar::OnCustomizeMode(bSet);
    // A disabled window gets no mouse input, so the page buttons cannot be clicked or dragged
    // while customising.
    EnableWindow(!bSet);
}

BOOL CZaraOutlookBarToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The hand shows over buttons only; elsewhere the base class picks the cursor.
    if (HitTest(point) >= 0) {
        ::SetCursor(g_globalData.GetHandCursor());
        return TRUE;
    }
    return CZaraToolBar::OnSetCursor(pWnd, nHitTest, message);
}

// Leaving the proposed rectangle untouched makes the client area fill the whole window, so there
// is no border to paint in OnNcPaint either.
void CZaraOutlookBarToolBar::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* /*lpncsp*/) {}

void CZaraOutlookBarToolBar::OnNcPaint() {}
