// The rows of a toolbar's button list: their check column, their size, and
// what choosing one does to the bar.

#include "CZaraCustomizeMenuButton.h"

#include "CZaraAliveCheck.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "ZaraToolbarMessages.h"

IMPLEMENT_DYNCREATE(CZaraCustomizeMenuButton, CZaraToolbarMenuButton)

namespace {

// Added to the style while a highlighted check frame is drawn, for looks
// that mark it.
const UINT kStyleHighlightedCheck = 0x800000;

// The first popup of the chain that the item bar's popup opens from.
CZaraPopupMenu* OutermostPopup(CZaraPopupMenuBar* pItemBar)
{
    // The downcast gives null when the item bar does not sit in a popup menu; the loop is then
    // skipped and null is returned, which callers have to expect.
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, pItemBar->GetParent());
    while (pPopup != nullptr) {
        CZaraPopupMenu* pParent = pPopup->GetParentPopupMenu();
        if (pParent == nullptr)
            break;
        pPopup = pParent;
    }
    return pPopup;
}

}  // namespace

// One pointer shared by all rows. The toolbar's destructor sets it back to null when it names the
// dying bar, so the rows test it before they use it.
CZaraToolBar* CZaraCustomizeMenuButton::m_pCustomizedBar = nullptr;

CZaraCustomizeMenuButton::CZaraCustomizeMenuButton()
{
    InitValues();
}

CZaraCustomizeMenuButton::CZaraCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText,
                                                   BOOL bUserButton)
    : CZaraToolbarMenuButton(uiID, hMenu, iImage, lpszText, bUserButton)
{
    InitValues();
}

CZaraCustomizeMenuButton::~CZaraCustomizeMenuButton() = default;

void CZaraCustomizeMenuButton::InitValues()
{
    // Until SetItem binds the row it stands for nothing: -1 is neither a place on the bar nor the
    // reset index, and with m_bExist FALSE BarButton returns null.
    m_nIndex = -1;
    m_bShow = FALSE;
    m_bExist = FALSE;
    m_bEnabled = TRUE;
    m_bSiblingItem = FALSE;
    m_bAddSpr = FALSE;
}

void CZaraCustomizeMenuButton::CopyFrom(const CZaraToolbarButton& s)
{
    CZaraToolbarMenuButton::CopyFrom(s);
    // The cast removes const only because the macro takes a plain pointer; the source is just
    // read. A source of another button class leaves this row's own fields as they were.
    const auto* pSrc = DYNAMIC_DOWNCAST(CZaraCustomizeMenuButton, const_cast<CZaraToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    m_nIndex = pSrc->m_nIndex;
    m_bShow = pSrc->m_bShow;
    m_bExist = pSrc->m_bExist;
    m_bEnabled = pSrc->m_bEnabled;
    m_bSiblingItem = pSrc->m_bSiblingItem;
    m_bAddSpr = pSrc->m_bAddSpr;
}

void CZaraCustomizeMenuButton::SetItem(int iIndex, BOOL bExist, BOOL bAddSpr)
{
    m_nIndex = iIndex;
    m_bExist = bExist;
    m_bAddSpr = bAddSpr;
    // Neither the reset row nor a removed default button can be checked. On a user-defined bar the
    // reset row is disabled as well, so OnClickMenuItem returns before it acts and OnDraw greys
    // it.
    if (iIndex == kResetItemIndex || !bExist) {
        m_bShow = FALSE;
        if (iIndex == kResetItemIndex && m_pCustomizedBar != nullptr && m_pCustomizedBar->IsUserDefinedToolbar())
            m_bEnabled = FALSE;
        return;
    }
    // The check copies the button's visibility at binding time; later changes reach m_bShow
    // through OnClickMenuItem.
    CZaraToolbarButton* pButton = BarButton();
    m_bShow = pButton != nullptr && pButton->m_bVisible;
}

CZaraToolbarButton* CZaraCustomizeMenuButton::BarButton() const
{
    // m_nIndex counts in the bar's list only while m_bExist is set. For a removed default button
    // it counts in the default list, and would name some other button on the bar.
    if (m_pCustomizedBar == nullptr || !m_bExist || IsResetItem())
        return nullptr;
    return m_pCustomizedBar->GetButton(m_nIndex);
}

void CZaraCustomizeMenuButton::UpdateCustomizedBar()
{
    if (m_pCustomizedBar == nullptr || m_pCustomizedBar->GetSafeHwnd() == nullptr)
        return;
    // A button shown or hidden takes or gives back its place on the bar.
    m_pCustomizedBar->AdjustLayout();
    if (CWnd* pParent = m_pCustomizedBar->GetParent())
        pParent->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    m_pCustomizedBar->RedrawCustomizeButton();
}

void CZaraCustomizeMenuButton::Invalidate()
{
    CZaraPopupMenuBar* pBar = GetParentPopupBar();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->Invalidate();
}

BOOL CZaraCustomizeMenuButton::OnClickMenuItem()
{
    if (!m_bEnabled)
        return TRUE;
    CZaraPopupMenuBar* pItemBar = GetParentPopupBar();
    if (pItemBar == nullptr)
        return FALSE;
    const int iRow = pItemBar->ButtonToIndex(this);
    if (iRow >= 0 && pItemBar->GetSafeHwnd() != nullptr) {
        pItemBar->SetHot(iRow);
        pItemBar->UpdateButton(iRow);
    }
    // This comes before the tests on m_nIndex, because a sibling row is told by its flag alone.
    // Each click switches between one row and two.
    if (m_bSiblingItem) {
        if (m_pCustomizedBar != nullptr) {
            if (m_pCustomizedBar->IsSiblingInSameRow())
                m_pCustomizedBar->PutSiblingInTwoRows();
            else
                m_pCustomizedBar->PutSiblingInOneRow();
        }
        return FALSE;
    }
    if (IsResetItem()) {
        // Posted, not sent, so that the bar handles it after this click has returned and not while
        // the popup's code is still running.
        if (m_pCustomizedBar != nullptr && m_pCustomizedBar->GetSafeHwnd() != nullptr)
            m_pCustomizedBar->PostMessage(ZARATOOLBAR_RESETRPROMPT);
        return FALSE;
    }
    if (m_pCustomizedBar == nullptr)
        return TRUE;

    if (m_bExist) {
        CZaraToolbarButton* pButton = BarButton();
        if (pButton == nullptr)
            return TRUE;
        pButton->m_bVisible = !pButton->m_bVisible;
        m_bShow = pButton->m_bVisible;
        // A separator right after the button shares its visibility. Hiding button 3 with a
        // separator at 4 hides both, so no stray line stays behind.
        CZaraToolbarButton* pNext = m_pCustomizedBar->GetButton(m_nIndex + 1);
        if (pNext != nullptr && (pNext->m_nStyle & TBBS_SEPARATOR))
            pNext->m_bVisible = pButton->m_bVisible;
        // The bar repaints what the menus cover while they are out of the way.
        CZaraPopupMenu* pOutermost = OutermostPopup(pItemBar);
        // Remembered so that only a popup that was on screen is shown again below.
        const BOOL bHide = pOutermost != nullptr && pOutermost->GetSafeHwnd() != nullptr &&
                           pOutermost->IsWindowVisible();
        if (bHide)
            pOutermost->ShowWindow(SW_HIDE);
        UpdateCustomizedBar();
        Invalidate();
        if (bHide) {
            // Shown without activation, so the focus stays where it was. The rectangle is read
            // after that and handed on for the shadows.
            pOutermost->ShowWindow(SW_SHOWNOACTIVATE);
            CRect rectOutermost;
            pOutermost->GetWindowRect(rectOutermost);
            CZaraPopupMenu::UpdateShadowsOfChain(&rectOutermost);
        } else {
            CZaraPopupMenu::UpdateShadowsOfChain();
        }
        return TRUE;
    }

    // A default button the bar no longer has goes back at its place.
    POSITION pos = m_pCustomizedBar->GetOrigResetButtons().FindIndex(m_nIndex);
    // Here m_nIndex counts in the list of default buttons; FindIndex gives null past its end, and
    // the click then changes nothing.
    if (pos == nullptr)
        return TRUE;
    const auto* pDefault = static_cast<const CZaraToolbarButton*>(m_pCustomizedBar->GetOrigResetButtons().GetAt(pos));
    if (pDefault == nullptr)
        return TRUE;
    // An index past the bar's present end is refused and the button is appended instead. With 3
    // buttons left, index 5 fails and -1 gives 3, or 2 when the last of them is the customise
    // button. If both calls fail, for instance for a forbidden command, the row stays as it was.
    int iNew = m_pCustomizedBar->InsertButtonCopy(*pDefault, m_nIndex);
    if (iNew < 0)
        iNew = m_pCustomizedBar->InsertButtonCopy(*pDefault, -1);
    if (iNew < 0)
        return TRUE;
    if (iNew == m_nIndex) {
        // The rows after it stand for buttons that moved up by one.
        for (int i = 0; i < pItemBar->GetCount(); ++i) {
            auto* pRow = DYNAMIC_DOWNCAST(CZaraCustomizeMenuButton, pItemBar->GetButton(i));
            // Rows of removed buttons are skipped because their index counts in the default list.
            // With iNew at 2, rows for buttons 2 and 3 become 3 and 4.
            if (pRow != nullptr && pRow != this && pRow->m_bExist && !pRow->IsResetItem() && pRow->m_nIndex >= iNew)
                pRow->m_nIndex++;
        }
    }
    // From here the index counts on the bar, which may differ from the default place; it belongs
    // together with m_bExist being TRUE.
    m_nIndex = iNew;
    UpdateCustomizedBar();
    m_bExist = TRUE;
    m_bShow = TRUE;
    Invalidate();
    return TRUE;
}

SIZE CZaraCustomizeMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (m_bSiblingItem)
        return CZaraToolbarMenuButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    if (m_strText.IsEmpty()) {
        CZaraToolBar::GetCommandLabel(m_nID, m_strText);
    } else {
        // Text from the first tab on is cut before AppendShortcutText runs, so a row measured
        // again starts from its bare label.
        const int nTab = m_strText.Find(L'\t');
        if (nTab >= 0)
            m_strText = m_strText.Left(nTab);
    }
    AppendShortcutText();
    const int nMargin = CZaraVisualManager::GetInstance()->GetMenuImageMarginSize();
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // Only the height of the base's answer is used. The width is an estimate from the average
    // character width: 10 characters of 6, images 16 wide and a margin of 2 give 60 + 32 + 50 + 6
    // = 148.
    const CSize size = CZaraToolbarMenuButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    const int cx = m_strText.GetLength() * tm.tmAveCharWidth + 2 * CZaraToolBar::GetMenuImageSize().cx + 50 +
                   3 * nMargin;
    const int cy = size.cy + 2 + (m_bMenuMode ? 0 : nMargin);
    return CSize(cx, cy);
}

void CZaraCustomizeMenuButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz,
                                      BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                      BOOL bGrayDisabledButtons)
{
    if (m_bSiblingItem) {
        CZaraToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                       bGrayDisabledButtons);
        return;
    }
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CRect rectItem = rect;
    rectItem.bottom--;

    // Style and image numbers are changed for the time of painting, because the drawing calls read
    // them from the button. They are put back at the end.
    const UINT nSavedStyle = m_nStyle;
    const int iSavedImage = m_iImage;
    const int iSavedUserImage = m_iUserImage;
    if (!m_bEnabled) {
        m_nStyle |= TBBS_DISABLED;
        bHighlight = FALSE;
        bGrayDisabledButtons = TRUE;
    } else {
        m_nStyle = m_bShow && bHighlight ? TBBS_CHECKED : 0;
    }
    if (IsResetItem())
        m_iImage = m_iUserImage = -1;

    const int nMargin = pLook->GetMenuImageMarginSize();
    const CSize sizeImage = CZaraToolBar::GetMenuImageSize();
    if (bHighlight && m_bEnabled) {
        // For a button row in a look that does not light whole rows, a margin of 2 and images 16
        // wide put the left edge at 2 + 10 + 32 = 44 from the row's edge.
        CRect rectHighlight = rectItem;
        rectHighlight.left += 2;
        rectHighlight.right--;
        // Past the two image columns, unless the look lights whole rows.
        if (!pLook->IsHighlightWholeMenuItem() && !IsResetItem())
            rectHighlight.left += 5 * nMargin + 2 * sizeImage.cx;
        COLORREF clrText = 0;
        pLook->OnHighlightMenuItem(pDC, this, rectHighlight, clrText);
    }

    // With the same numbers the frame runs from 3 to 23, and the rest of the row starts at 23.
    CRect rectCheck = rectItem;
    rectCheck.left += 1 + nMargin;
    rectCheck.right = rectCheck.left + sizeImage.cx + 2 + nMargin;
    DrawCheckFrame(pDC, rectCheck, bHighlight);
    // Cleared only after the check frame is drawn, so the text and image of a highlighted row are
    // not drawn as checked.
    if (bHighlight && m_bEnabled && !IsResetItem())
        m_nStyle = 0;

    CRect rectRest = rectItem;
    rectRest.left = rectCheck.right;
    // The frame's image hook may close the popup, and this row with it.
    CZaraAliveCheck alive(m_pWndParent);
    DrawMenuItem(pDC, rectRest, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons);
    // The saved values must not be written back once the window is gone, since this row may be
    // deleted with it.
    if (alive.IsGone())
        return;

    m_nStyle = nSavedStyle;
    m_iImage = iSavedImage;
    m_iUserImage = iSavedUserImage;
}

void CZaraCustomizeMenuButton::DrawCheckFrame(CDC* pDC, CRect rect, BOOL bHighlight)
{
    if (!m_bShow)
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const UINT nSavedStyle = m_nStyle;
    // The rectangle came by value, so shrinking it leaves the caller's copy intact; OnDraw still
    // takes the right edge from it.
    rect.top++;
    rect.right--;
    rect.bottom--;
    if (!pLook->IsOwnerDrawMenuCheck()) {
        m_nStyle |= TBBS_CHECKED;
        FillInterior(pDC, rect, bHighlight, TRUE);
        if (bHighlight && pLook->m_bHighlightCheckedMenuItem)
            m_nStyle |= kStyleHighlightedCheck;
        pLook->OnDrawMenuImageBorder(pDC, this, rect, CZaraVisualManager::BtnStatePressed);
    }
    pLook->OnDrawMenuArrow(pDC, this, rect, FALSE);
    m_nStyle = nSavedStyle;
}
