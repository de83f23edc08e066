/*
 * Implements one cell of a gallery, which is either an item to pick or one of the navigation
 * buttons, told apart by its index. A cell asks its gallery for the command id, texts, sizes and
 * settings, and so has to cope with having no gallery. A click runs through OnClick to the
 * gallery's OnClickIcon and, for an item, goes on as a command from the gallery or through the
 * popup's menu bar. Cells in a popup are copies that reach the cell they came from through
 * m_pOriginal. Drawing is shared: the cell paints background, marks and border, the gallery the
 * image and text.
 */
#include "CZaraRibbonPaletteIcon.h"

#include "CZaraAliveCheck.h"

#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonPaletteButton.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager.h"
#include "ZaraRibbonResource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraRibbonPaletteIcon, CZaraRibbonButton)

namespace {

// Glyphs of the navigation buttons in the look's glyph set.
const int kPaletteGlyphRowUp = 7;
const int kPaletteGlyphRowDown = 0;
const int kPaletteGlyphMore = 29;

}  // namespace

// The image index starts equal to the item index but is a separate field, and drawing uses the
// image index while selection and notification use the item index.
CZaraRibbonPaletteIcon::CZaraRibbonPaletteIcon(CZaraRibbonPaletteButton* pOwner, int nIndex)
    : m_nIndex(nIndex), m_nImageIndex(nIndex), m_pOwner(pOwner), m_bIsFirstInRow(FALSE), m_bIsLastInRow(FALSE),
      m_bIsFirstRow(FALSE), m_bIsLastRow(FALSE), m_bCheckBoxState(FALSE), m_rectCheckBox(0, 0, 0, 0)
{
    if (m_pOwner != nullptr)
        m_pParent = m_pOwner->GetParentCategory();
}

CZaraRibbonPaletteIcon::~CZaraRibbonPaletteIcon() = default;

// Leads from a popup's copy to the cell it was made from. A cell that is not a copy is its own
// origin, so the result is never null.
CZaraRibbonPaletteIcon* CZaraRibbonPaletteIcon::GetOriginIcon()
{
    CZaraRibbonPaletteIcon* pOrigin = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, m_pOriginal);
    return pOrigin != nullptr ? pOrigin : this;
}

CWnd* CZaraRibbonPaletteIcon::GetAccParentWnd()
{
    return m_pOwner != nullptr ? m_pOwner->GetAccParentWnd() : CZaraRibbonButton::GetAccParentWnd();
}

CString CZaraRibbonPaletteIcon::GetToolTipText() const
{
    return m_pOwner != nullptr ? m_pOwner->GetItemToolTip(this) : CZaraRibbonButton::GetToolTipText();
}

CString CZaraRibbonPaletteIcon::GetDescription() const
{
    if (m_pOwner == nullptr)
        return CZaraRibbonButton::GetDescription();
    // An item without one in the gallery's strings shows its own (the
    // items of a combo gallery keep theirs there).
    const CString strDescr = m_pOwner->GetItemDescription(this);
    // A navigation button returns the gallery's answer even when it is empty, without falling back
    // to m_strDescription.
    return strDescr.IsEmpty() && !IsNavigationButton() ? m_strDescription : strDescr;
}

CString CZaraRibbonPaletteIcon::GetLabel() const
{
    return m_pOwner != nullptr ? m_pOwner->GetItemLabel(this) : CString();
}

// The cells of a gallery share its command id, so the id cannot tell one item from another; only
// m_nIndex does.
UINT CZaraRibbonPaletteIcon::GetID() const
{
    return m_pOwner != nullptr ? m_pOwner->GetID() : CZaraRibbonButton::GetID();
}

// Works out the cell from the image outwards. A large 32 by 32 image gives 40 by 40; a text of 60
// by 16 with margins of 2 then widens it to 40 + 60 + 4 = 104, while the height stays max(40, 20)
// = 40.
CSize CZaraRibbonPaletteIcon::GetRegularSize(CDC* pDC)
{
    if (m_pOwner == nullptr)
        return CSize(0, 0);
    CSize size = m_pOwner->GetIconSize();
    if (!m_pOwner->IsSmallIcons())
        size += CSize(8, 8);
    // Text can be measured only with a device context; without one the size covers the image
    // alone.
    if (m_pOwner->IsItemTextMode() && pDC != nullptr) {
        const CSize sizeText = m_pOwner->GetItemTextSize(pDC, this);
        size.cx += sizeText.cx + 2 * m_szMargin.cx;
        size.cy = std::max<int>(size.cy, sizeText.cy + 2 * m_szMargin.cy);
        if (m_pOwner->m_bMenuImageColumn)
            size.cx += CZaraToolBar::GetMenuImageSize().cx +
                       2 * CZaraVisualManager::GetInstance()->GetMenuImageMarginSize() + 2;
    }
    return size;
}

void CZaraRibbonPaletteIcon::OnAfterChangeRect(CDC* pDC)
{
    CZaraRibbonButton::OnAfterChangeRect(pDC);
    // The check box is placed relative to m_rect, so it has to be worked out again whenever the
    // rectangle changes.
    UpdateCheckRect();
}

// Leaves m_rectCheckBox empty when the cell shows no check box. OnClick and OnDraw rely on that
// alone and do not repeat the conditions.
void CZaraRibbonPaletteIcon::UpdateCheckRect()
{
    m_rectCheckBox.SetRectEmpty();
    if (m_pOwner == nullptr || !m_pOwner->HasItemCheckBoxes() || IsNavigationButton() || m_rect.IsRectEmpty())
        return;
    const CSize size = CZaraVisualManager::GetInstance()->GetCheckRadioDefaultSize();
    // A cell must hold two boxes and 4 more in each direction: with a box of 13, anything under 30
    // wide or high gets none, so that the box does not cover most of the item.
    if (m_rect.Width() < 2 * size.cx + 4 || m_rect.Height() < 2 * size.cy + 4)
        return;
    CRect rect = m_rect;
    rect.DeflateRect(5, 5);
    // Corners are numbered 0 top left, 1 bottom left, 2 top right, and any other value bottom
    // right. In a cell from (0, 0) to (48, 48) a box of 13 at the bottom right runs from (32, 30)
    // to (45, 43).
    switch (m_pOwner->GetCheckBoxCorner()) {
    case 0:
        m_rectCheckBox = CRect(CPoint(rect.left - 2, rect.top), size);
        break;
    case 1:
        m_rectCheckBox = CRect(CPoint(rect.left - 2, rect.bottom - size.cy), size);
        break;
    case 2:
        m_rectCheckBox = CRect(CPoint(rect.right - size.cx + 2, rect.top), size);
        break;
    default:
        m_rectCheckBox = CRect(CPoint(rect.right - size.cx + 2, rect.bottom - size.cy), size);
        break;
    }
}

// Stores the state here, in the cell this one was copied from, and in the other galleries with the
// same command id. Without the second step a change made in a popup would be lost with the popup's
// copies.
void CZaraRibbonPaletteIcon::SetCheckBoxState(BOOL bChecked, BOOL bRedraw)
{
    m_bCheckBoxState = bChecked;
    if (CZaraRibbonPaletteIcon* pOrigin = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, m_pOriginal))
        pOrigin->m_bCheckBoxState = bChecked;
    if (bRedraw)
        Redraw();
    // A gallery that is being updated by another one stops here; otherwise two galleries with one
    // id could go on updating each other.
    if (m_pOwner == nullptr || m_pOwner->IsSynchronising())
        return;
    CZaraRibbonBar* pBar = m_pOwner->GetParentRibbonBar();
    if (pBar == nullptr)
        return;
    CZaraRibbonElementArray arElements;
    pBar->GetElementsByID(m_pOwner->GetID(), arElements);
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
        CZaraRibbonPaletteButton* pOther = DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, arElements[i]);
        if (pOther == nullptr || pOther == m_pOwner)
            continue;
        // The flag is raised on the receiving gallery, because its own cell is the one that tests
        // it. It must be lowered again at once, or later clicks there would no longer reach the
        // other galleries.
        pOther->SetSynchronising(TRUE);
        pOther->SetItemChecked(m_nIndex, bChecked);
        pOther->SetSynchronising(FALSE);
    }
}

// Only the row buttons repeat while held down. The delay is left as the caller set it.
BOOL CZaraRibbonPaletteIcon::IsAutoRepeatMode(int& /*nDelay*/) const
{
    return m_nIndex == kRowUp || m_nIndex == kRowDown;
}

BOOL CZaraRibbonPaletteIcon::OnAutoRepeat()
{
    // A held button goes straight to the gallery, without the check box and command steps of
    // OnClick.
    if (!m_bIsDisabled && m_pOwner != nullptr)
        m_pOwner->OnClickIcon(this);
    return TRUE;
}

void CZaraRibbonPaletteIcon::CopyFrom(const CZaraBaseRibbonElement& s)
{
    CZaraRibbonButton::CopyFrom(s);
    const CZaraRibbonPaletteIcon* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, const_cast<CZaraBaseRibbonElement*>(&s));
    if (pSrc == nullptr)
        return;
    m_nIndex = pSrc->m_nIndex;
    m_nImageIndex = pSrc->m_nImageIndex;
    // The copy points to the same gallery and does not own it. The check box rectangle is not
    // copied, since it follows from the copy's own position once that is set.
    m_pOwner = pSrc->m_pOwner;
    m_nCheck = pSrc->m_nCheck;
    m_bCheckBoxState = pSrc->m_bCheckBoxState;
}

BOOL CZaraRibbonPaletteIcon::OnAddToQAToolbar(CZaraRibbonQuickAccessToolbar& qat)
{
    if (m_pOwner == nullptr)
        return CZaraRibbonButton::OnAddToQAToolbar(qat);
    // An item stands for its whole gallery here. For a custom gallery the element with the same id
    // is looked up in the bar and added in its place; the result is FALSE when there is none.
    if (m_pOwner->IsCustom()) {
        CZaraRibbonBar* pBar = m_pOwner->GetParentRibbonBar();
        CZaraBaseRibbonElement* pElem = pBar != nullptr ? pBar->FindByID(m_pOwner->GetID(), FALSE, TRUE) : nullptr;
        return pElem != nullptr ? pElem->OnAddToQAToolbar(qat) : FALSE;
    }
    return m_pOwner->OnAddToQAToolbar(qat);
}

BOOL CZaraRibbonPaletteIcon::IsKeyTipFromText() const
{
    return m_pOwner == nullptr || !m_pOwner->AreIconsPlainButtons();
}

CRect CZaraRibbonPaletteIcon::GetKeyTipRect(CDC* pDC, BOOL /*bIsMenu*/)
{
    const CSize size = GetKeyTipSize(pDC);
    CRect rect(CPoint(m_rect.left + size.cy / 2, m_rect.CenterPoint().y), size);
    if (m_pOwner == nullptr)
        return rect;
    CWnd* pIconWnd = m_pParentMenu;
    CWnd* pPaletteWnd = m_pOwner->GetParentMenuBar() != nullptr ? (CWnd*)m_pOwner->GetParentMenuBar()
                                                                 : (CWnd*)m_pOwner->GetParentRibbonBar();
    // The cell's position is relative to the popup, but the tip is wanted relative to the
    // gallery's window. The popup's origin is taken through screen coordinates: a popup at (300,
    // 200) over a window at (100, 50) shifts the tip by (200, 150).
    if (pIconWnd != nullptr && pPaletteWnd != nullptr && pIconWnd->GetSafeHwnd() != nullptr &&
        pPaletteWnd->GetSafeHwnd() != nullptr) {
        CPoint pt(0, 0);
        pIconWnd->ClientToScreen(&pt);
        pPaletteWnd->ScreenToClient(&pt);
        rect.OffsetRect(pt);
        return rect;
    }
    // Without two live windows to convert between, the tip is placed from the gallery's corner,
    // and below the button when the gallery is one.
    rect.OffsetRect(m_pOwner->GetRect().TopLeft());
    if (m_pOwner->IsButtonMode())
        rect.OffsetRect(0, m_pOwner->GetRect().Height());
    return rect;
}

// The "more" button opens the gallery as soon as the mouse goes down and skips the base's press
// handling.
void CZaraRibbonPaletteIcon::OnLButtonDown(CPoint point)
{
    if (m_nIndex != kMore || m_pOwner == nullptr) {
        CZaraRibbonButton::OnLButtonDown(point);
        return;
    }
    // Cleared and redrawn before the popup opens, so that the button is not left looking pressed
    // behind it.
    m_bIsPressed = m_bIsHighlighted = FALSE;
    Redraw();
    m_pOwner->OnShowPopupMenu();
}

// Handles a click in a fixed order: the gallery may refuse it, the check box may take it, then the
// gallery selects or scrolls, and last an item's command is sent.
void CZaraRibbonPaletteIcon::OnClick(CPoint point)
{
    if (m_pOwner == nullptr || !m_pOwner->CanClickIcon(this, point))
        return;
    // The gallery is given the original cell even when the click fell on a popup's copy.
    CZaraRibbonPaletteIcon* pTarget = GetOriginIcon();
    if (!m_rectCheckBox.IsRectEmpty() && m_rectCheckBox.PtInRect(point)) {
        // A click on the box changes only the box: it neither selects the item nor sends the
        // command. The new state reaches the original cell before the handler runs, so the handler
        // sees it there.
        SetCheckBoxState(!m_bCheckBoxState, TRUE);
        if (pTarget->m_pOwner != nullptr)
            pTarget->m_pOwner->OnClickIconCheckBox(pTarget);
        return;
    }
    CZaraRibbonPaletteButton* pPalette = pTarget->m_pOwner != nullptr ? pTarget->m_pOwner : m_pOwner;
    {
        // The gallery's handling of the click (an application may override
        // it) can close the popup with this icon, or take the gallery.
        CZaraAliveCheck selfAlive(Lifeline());
        CZaraAliveCheck ownerAlive(m_pOwner->Lifeline());
        pPalette->OnClickIcon(pTarget);
        if (selfAlive.IsGone() || ownerAlive.IsGone())
            return;
    }
    // A navigation button has done its work in OnClickIcon; going on would send the gallery's
    // command for a mere scroll.
    if (IsNavigationButton())
        return;
    CZaraRibbonPanelMenuBar* pMenuBar = m_pParentMenu != nullptr ? m_pParentMenu : m_pOwner->GetParentMenuBar();
    // Outside a popup there is no menu to pass the click through, so the gallery sends the command
    // itself.
    if (pMenuBar == nullptr) {
        m_pOwner->NotifyCommand(FALSE);
        return;
    }
    // The gallery is held in a local variable because the icon itself is not watched below; after
    // the focus call no member is read any more.
    CZaraRibbonPaletteButton* pOwner = m_pOwner;
    if (pOwner->GetHostID() != 0)
        pOwner->SetNotifyByHostID(TRUE);
    // Cleared by hand, since the gallery's own OnSetFocus only changes its "more" button.
    pOwner->m_bIsFocused = FALSE;
    // The gallery giving up the keyboard (an application's override may
    // act on it) can close the popup, and this icon with it, or the
    // gallery: the click goes on only while both still stand.
    CZaraAliveCheck menuAlive(pMenuBar);
    CZaraAliveCheck ownerAlive(pOwner->Lifeline());
    pOwner->OnSetFocus(FALSE);
    if (menuAlive.IsGone() || ownerAlive.IsGone())
        return;
    pMenuBar->OnClickElement(pOwner);
}

// Reports the highlighted item to the gallery, with -1 for none. Moving from item 3 to item 4
// sends just 4, without a -1 between them that would make a live preview flicker; leaving the
// items sends -1.
void CZaraRibbonPaletteIcon::OnHighlight(BOOL bHighlight)
{
    if (m_pOwner == nullptr || IsNavigationButton())
        return;
    if (!bHighlight) {
        // Moving onto a neighbouring item sends the new item only. In a
        // popup the cells under the cursor are the popup's own copies.
        CZaraBaseRibbonElement* pUnder = nullptr;
        if (m_pParentMenu != nullptr) {
            if (m_pParentMenu->GetSafeHwnd() != nullptr)
                pUnder = m_pParentMenu->HitTestElement(m_pParentMenu->GetCursorInClient());
        } else if (CWnd* pWnd = m_pOwner->GetParentRibbonBar(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
            CPoint pt;
            ::GetCursorPos(&pt);
            pWnd->ScreenToClient(&pt);
            pUnder = m_pOwner->HitTest(pt);
        }
        CZaraRibbonPaletteIcon* pOther = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pUnder);
        // A navigation button under the cursor does not count as another item, so moving onto one
        // does report -1.
        if (pOther != nullptr && pOther != this && !pOther->IsNavigationButton())
            return;
    }
    m_pOwner->NotifyHighlightListItem(bHighlight ? m_nIndex : -1);
}

BOOL CZaraRibbonPaletteIcon::OnProcessKey(UINT nChar)
{
    if (nChar == VK_SPACE && m_pOwner != nullptr && m_pOwner->HasItemCheckBoxes() && !IsNavigationButton()) {
        SetCheckBoxState(!m_bCheckBoxState, TRUE);
        return TRUE;
    }
    return CZaraRibbonButton::OnProcessKey(nChar);
}

BOOL CZaraRibbonPaletteIcon::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    if (!CZaraRibbonButton::FillAccessibleData(pParent, data))
        return FALSE;
    if (m_pOwner == nullptr)
        return TRUE;
    if (!IsNavigationButton()) {
        data.m_nRole = ROLE_SYSTEM_LISTITEM;
        // An item's state is assigned afresh and drops what the base put there, whereas a
        // navigation button below adds to the base's state.
        data.m_dwState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        if (m_bIsHighlighted)
            data.m_dwState |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
        // The selection mark and the check box are reported through the same flag, so either one
        // makes the item checked.
        if (IsChecked() || m_bCheckBoxState)
            data.m_dwState |= STATE_SYSTEM_CHECKED;
        data.m_strName = GetToolTipText();
        data.m_strDefaultAction = L"DoubleClick";
        return TRUE;
    }
    data.m_strValue = GetToolTipText();
    if (m_nIndex == kMore) {
        // The popup may belong to the gallery or to this button, so both are asked before the
        // action is named "Open" or "Close".
        const BOOL bOpen = m_pOwner->GetPopupMenu() != nullptr || GetPopupMenu() != nullptr;
        data.m_nRole = ROLE_SYSTEM_BUTTONDROPDOWNGRID;
        data.m_dwState |= STATE_SYSTEM_HASPOPUP;
        if (bOpen)
            data.m_dwState |= STATE_SYSTEM_PRESSED;
        // The "more" button speaks for the whole gallery and so carries the gallery's text as its
        // name; its own tool tip is the value.
        data.m_strName = m_pOwner->GetText();
        data.m_strDefaultAction = bOpen ? L"Close" : L"Open";
        return TRUE;
    }
    data.m_strName.LoadString(m_nIndex == kRowUp ? IDS_ZARA_RIBBON_ROW_UP : IDS_ZARA_RIBBON_ROW_DOWN);
    return TRUE;
}

int CZaraRibbonPaletteIcon::GetNavigationGlyph() const
{
    switch (m_nIndex) {
    case kRowUp: return kPaletteGlyphRowUp;
    case kRowDown: return kPaletteGlyphRowDown;
    case kMore: return kPaletteGlyphMore;
    // An item has no glyph. The answer is -1 and not 0, because 0 is the glyph of the row down
    // button.
    default: return -1;
    }
}

// Draws the cell in layers: background, menu mark, image and text, check box, caption, border. On
// the way it changes m_nCheck, m_rect and a flag of the popup for a while, so a return added in
// the middle must restore them first.
void CZaraRibbonPaletteIcon::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty() || m_pOwner == nullptr)
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (IsNavigationButton()) {
        pLook->OnDrawRibbonPaletteButton(pDC, this);
        CRect rectGlyph = m_rect;
        int nGlyph = m_nIndex == kRowUp ? kPaletteGlyphRowUp : kPaletteGlyphRowDown;
        if (m_nIndex == kMore) {
            nGlyph = kPaletteGlyphMore;
            // In a tall "more" button the glyph stays near the top: a button 15 wide and 40 high
            // gives it a place only 17 high.
            if (rectGlyph.Height() > rectGlyph.Width() + 2)
                rectGlyph.bottom = rectGlyph.top + rectGlyph.Width() + 2;
        }
        pLook->OnDrawRibbonPaletteNavigationGlyph(pDC, this, nGlyph, rectGlyph);
        return;
    }

    CZaraRibbonPaletteButton* pPalette = m_pOwner;
    if (pPalette->IsDisabled() && !pPalette->m_bDrawDisabledItems)
        return;

    // In a popup menu a list of items may keep the menu's image column and
    // mark the selection there, as a menu marks a checked command.
    int nGutter = 0;
    if (pPalette->m_bMenuImageColumn && pPalette->m_bItemTextMode && m_pParentMenu != nullptr) {
        // The ribbon's popup bar keeps no image column of its own: measure
        // the one a menu would have.
        const BOOL bNoImageColumn = m_pParentMenu->m_bNoImageColumn;
        // The flag belongs to the whole popup, so it is put back right after the one measurement
        // that needs it changed.
        m_pParentMenu->m_bNoImageColumn = FALSE;
        nGutter = m_pParentMenu->GetGutterWidth();
        m_pParentMenu->m_bNoImageColumn = bNoImageColumn;
    }
    const BOOL bMenuColumn = nGutter >= 1;

    const BOOL bFill = !pPalette->m_bIsOwnerDraw || pPalette->m_bFillOwnerDrawBackground;
    COLORREF clrText = (COLORREF)-1;
    BOOL bBorderDrawn = FALSE;
    // A selection that must not show stays hidden for the whole draw, the
    // final border included: some looks frame every checked element.
    const int nCheckSaved = m_nCheck;
    // The selection is hidden on a disabled cell, in a gallery that has no focus and is not set to
    // show it always, and where the menu column shows it instead. This must come before the first
    // fill, which looks at m_nCheck.
    if (bFill && (m_bIsDisabled || (!pPalette->IsFocused() && !pPalette->m_bShowSelectionAlways) || bMenuColumn))
        m_nCheck = 0;
    if (bFill) {
        // Marking the image only takes two fills: the whole cell without the mark, then the image
        // part with it. The text colour is taken from the first, since the text lies outside the
        // mark.
        if (pPalette->m_bItemTextMode && pPalette->m_bMarkImageOnly && m_nCheck) {
            m_nCheck = 0;
            clrText = OnFillBackground(pDC);
            m_nCheck = nCheckSaved;
            const CRect rectSaved = m_rect;
            // The fill and the border work on m_rect, so it is narrowed for them and restored
            // after. An image 16 wide with a scaled margin of 2 gives a mark 16 + 4 + 2 = 22 wide,
            // never wider than the cell.
            m_rect.right = std::min<LONG>(m_rect.right, m_rect.left + pPalette->GetIconSize().cx +
                                                            2 * DpiScaleValue(m_szMargin.cx) + 2);
            OnFillBackground(pDC);
            // A highlighted item keeps the whole cell's border (below).
            bBorderDrawn = !m_bIsHighlighted;
            if (bBorderDrawn)
                OnDrawBorder(pDC);
            m_rect = rectSaved;
        } else {
            clrText = OnFillBackground(pDC);
        }
    }

    CRect rectDraw = m_rect;
    if (pPalette->m_bItemCheckBoxes && !pPalette->m_bCheckBoxOverImage) {
        const int cxCheck = pLook->GetCheckRadioDefaultSize().cx;
        // A box beside the image takes its width from the side it stands on: corners 0 and 1 are
        // on the left, the others on the right, as in UpdateCheckRect.
        if (pPalette->m_nCheckBoxCorner <= 1)
            rectDraw.left += cxCheck;
        else
            rectDraw.right -= cxCheck;
    }
    if (bMenuColumn) {
        // The column shows the selection the cell keeps hidden.
        if (nCheckSaved != 0) {
            CRect rectCheck = m_rect;
            rectCheck.right = rectCheck.left + nGutter;
            rectCheck.DeflateRect(DpiScaleValue(2), DpiScaleValue(2));
            pLook->OnFillRibbonMenuCheckBackground(pDC, this, rectCheck);
            // A temporary menu button serves as the element that the look's menu check drawing
            // asks for.
            CZaraToolbarMenuButton check;
            pLook->OnDrawMenuCheck(pDC, &check, rectCheck, m_bIsHighlighted, FALSE);
        }
        rectDraw.left += nGutter;
    }

    // When no background was filled, clrText is still -1 and the text keeps the colour of the
    // device context.
    pPalette->OnDrawPaletteIcon(pDC, rectDraw, m_nImageIndex, this, clrText);

    if (!m_rectCheckBox.IsRectEmpty())
        pLook->OnDrawCheckBoxEx(pDC, m_rectCheckBox, m_bCheckBoxState, FALSE, FALSE, !pPalette->IsDisabled());

    if (pPalette->m_bItemCaptions && !pPalette->m_bIsOwnerDraw) {
        const CString strLabel = GetLabel();
        if (!strLabel.IsEmpty()) {
            CRect rectText = rectDraw;
            rectText.right = std::min(rectText.right, m_rect.right);
            rectText.DeflateRect(DpiScaleValue(4), DpiScaleValue(4));
            UINT uiFormat = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
            // Alignment 1 centres the caption vertically, 2 sets it at the bottom, and any other
            // value leaves it at the top. For the bottom, a text 14 high in a rectangle ending at
            // 60 starts at 45.
            if (pPalette->m_nCaptionAlignment == 1) {
                uiFormat |= DT_VCENTER;
            } else if (pPalette->m_nCaptionAlignment == 2) {
                const int nTextHeight = pDC->GetTextExtent(strLabel).cy;
                rectText.top = rectText.bottom - nTextHeight - 1;
            }
            DoDrawText(pDC, strLabel, rectText, uiFormat,
                       pPalette->m_clrCaption != (COLORREF)-1 ? pPalette->m_clrCaption : clrText);
        }
    }

    if (!bBorderDrawn && bFill)
        OnDrawBorder(pDC);
    // Hiding the mark was for drawing only; without this line the item would lose its selection
    // after one paint.
    m_nCheck = nCheckSaved;
}
