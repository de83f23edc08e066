/*
 * Runs a row of command copies that ends in a customise button, and deals with the commands that
 * do not fit. After each layout the toolbar collects the commands left without a rectangle in the
 * button's m_arHidden; that list decides the button's tool tip, glyph and keys, and whether a
 * click opens the overflow popup or the ribbon bar's menu. Several loops stop one short of the
 * end, so the customise button has to stay last. The accessibility methods number the visible
 * elements from 1 and keep the details of a child in m_AccData, which SetChildAccData fills.
 */
#include "CZaraRibbonQuickAccessToolbar.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonContextCaption.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "ZaraRibbonAccessibility.h"
#include "ZaraToolbarsResource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraRibbonQuickAccessCustomizeButton, CZaraRibbonButton)
IMPLEMENT_DYNCREATE(CZaraRibbonQuickAccessToolbar, CZaraRibbonButtonsGroup)

namespace {

const int kGlyphCustomize = 29;
const int kGlyphMore = MenuGlyphSet::IdOverflowHorz;
const int kGlyphMoreRTL = MenuGlyphSet::IdOverflowLeft;

}  // namespace

// ---- the customise button

CZaraRibbonQuickAccessCustomizeButton::CZaraRibbonQuickAccessCustomizeButton()
{
    m_strMoreButtons.LoadString(IDS_ZARA_MORE_BUTTONS);
    m_bQuickAccessMode = TRUE;
}

CZaraRibbonQuickAccessCustomizeButton::~CZaraRibbonQuickAccessCustomizeButton() = default;

// No tip while the menu is open. Otherwise the text follows the last layout: hidden commands
// change it from the button's own tip to the one for more buttons.
CString CZaraRibbonQuickAccessCustomizeButton::GetToolTipText() const
{
    if (IsDroppedDown())
        return CString();
    if (!m_arHidden.IsEmpty())
        return m_strMoreButtons;
    return CZaraRibbonButton::GetToolTipText();
}

// The regular and intermediate sizes come from here too, so the button measures the same in all
// three. A glyph of 9 by 9 gives 13 by 18 plus m_sizeExtra.
CSize CZaraRibbonQuickAccessCustomizeButton::GetCompactSize(CDC* /*pDC*/)
{
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    return CSize(sizeGlyph.cx + 4, sizeGlyph.cy * 2) + m_sizeExtra;
}

CSize CZaraRibbonQuickAccessCustomizeButton::GetImageSize(int /*nType*/) const
{
    return MenuGlyphSet::GetSize();
}

// Takes the same path as a click; OnLButtonDown ignores the point, so any point would do.
void CZaraRibbonQuickAccessCustomizeButton::OnShowPopupMenu()
{
    OnLButtonDown(m_rect.TopLeft());
}

// m_arHidden is not copied: it points to elements of the source's toolbar and is filled by that
// toolbar's layout.
void CZaraRibbonQuickAccessCustomizeButton::CopyFrom(const CZaraBaseRibbonElement& src)
{
    CZaraRibbonButton::CopyFrom(src);
    if (auto* pSrc =
            DYNAMIC_DOWNCAST(CZaraRibbonQuickAccessCustomizeButton, const_cast<CZaraBaseRibbonElement*>(&src))) {
        m_pRibbonBar = pSrc->m_pRibbonBar;
        m_strMoreButtons = pSrc->m_strMoreButtons;
    }
}

void CZaraRibbonQuickAccessCustomizeButton::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->OnFillRibbonButton(pDC, this);
    const BOOL bMore = !m_arHidden.IsEmpty();
    const int nGlyph = !bMore ? kGlyphCustomize : (g_globalData.m_bIsRTL ? kGlyphMoreRTL : kGlyphMore);
    // AssignKeys leaves out the last button, so its keys are set here, while painting: "00" if
    // commands are hidden, otherwise none.
    SetKeys(bMore ? L"00" : L"");
    if (IsDrawImageAsIcon()) {
        MenuGlyphSet::Draw(pDC, nGlyph, m_rect, MenuGlyphSet::StateWhite);
    } else {
        // The light copy, one pixel lower, is drawn first so that the glyph itself covers it and
        // only the lower edge shows.
        CRect rectShadow = m_rect;
        rectShadow.OffsetRect(0, 1);
        MenuGlyphSet::Draw(pDC, nGlyph, rectShadow, MenuGlyphSet::StateLtGray);
        const BOOL bHot = IsHighlighted() && !IsDroppedDown();
        MenuGlyphSet::Draw(pDC, nGlyph, m_rect, bHot ? MenuGlyphSet::StateBlack2 : MenuGlyphSet::StateBlack);
    }
    pLook->OnDrawRibbonButtonBorder(pDC, this);
}

// There is no key tip for a button inside a menu or without a rectangle. Otherwise the tip starts
// at the button's left edge, halfway down.
CRect CZaraRibbonQuickAccessCustomizeButton::GetKeyTipRect(CDC* pDC, BOOL /*bIsMenu*/)
{
    const CSize sizeKeyTip = GetKeyTipSize(pDC);
    if (sizeKeyTip == CSize(0, 0) || m_rect.IsRectEmpty() || m_pParentMenu != nullptr)
        return CRect(0, 0, 0, 0);
    const CPoint ptTopLeft(m_rect.left, m_rect.CenterPoint().y);
    return CRect(ptTopLeft, sizeKeyTip);
}

BOOL CZaraRibbonQuickAccessCustomizeButton::OnKey(BOOL /*bIsMenuKey*/)
{
    OnLButtonDown(m_rect.TopLeft());
    return FALSE;
}

// Opens one of two things: the ribbon bar's customise menu if no command is hidden, else a popup
// with the hidden ones. Nothing opens while the backstage is active or if the bar or the host has
// no window.
void CZaraRibbonQuickAccessCustomizeButton::OnLButtonDown(CPoint /*point*/)
{
    // With a popup already attached, a further click just restores the highlight and does not open
    // a second one.
    if (m_pPopupMenu != nullptr) {
        m_bIsHighlighted = TRUE;
        Redraw();
        return;
    }
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pBar != nullptr && pBar->IsBackstageActive())
        return;
    // m_rect is in the coordinates of the window that shows the button, which is the popup if the
    // button stands in one. Converting it through the bar would then put the menu in the wrong
    // place.
    CWnd* pWndHost = m_pParentMenu != nullptr ? static_cast<CWnd*>(m_pParentMenu) : pBar;
    if (pBar == nullptr || pWndHost == nullptr || pWndHost->GetSafeHwnd() == nullptr)
        return;
    CRect rect = m_rect;
    pWndHost->ClientToScreen(&rect);
    // In a mirrored window the menu is anchored at the button's right edge on the screen instead
    // of its left.
    const int x = (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0 ? rect.right : rect.left;
    const int y = rect.bottom;

    if (m_arHidden.IsEmpty()) {
        // Set and painted before the call, so the button already looks pressed while the menu is
        // up.
        m_bIsDroppedDown = TRUE;
        m_bIsHighlighted = TRUE;
        Redraw();
        // The application's menu may close the frame or the popup that hosts
        // this button, or rebuild the toolbar: the button goes with either.
        CZaraAliveCheck alive(pWndHost, Lifeline());
        // The order of the test matters: IsAlive is asked after the menu call has returned, and
        // the member is written only if the button still exists. If the bar answers TRUE, the
        // button stays marked as dropped down.
        if (!pBar->OnShowRibbonQATMenu(pWndHost, x, y, this) && alive.IsAlive())
            m_bIsDroppedDown = FALSE;
        return;
    }

    auto* pPopup = new CZaraRibbonPanelMenu(pBar, m_arHidden, TRUE);
    pPopup->GetRibbonBar().m_bOneRowMode = TRUE;
    pPopup->SetParentRibbonElement(this);
    if (!pPopup->Create(pBar, x, y, nullptr, FALSE, TRUE))
        return;  // a popup that failed disposes of itself
    // Reached only by a popup that was created, so the button keeps no pointer to one that has
    // disposed of itself.
    SetDroppedDown(pPopup);
    if (pBar->GetKeyboardNavLevel() >= 0)
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- the toolbar

CZaraRibbonQuickAccessToolbar::CZaraRibbonQuickAccessToolbar() : m_rectCommands(0, 0, 0, 0) {}

CZaraRibbonQuickAccessToolbar::~CZaraRibbonQuickAccessToolbar() = default;

// Null if the row is empty or its last element is of another class, so callers have to test the
// result.
CZaraRibbonQuickAccessCustomizeButton* CZaraRibbonQuickAccessToolbar::GetCustomizeButton() const
{
    return m_arButtons.IsEmpty()
               ? nullptr
               : DYNAMIC_DOWNCAST(CZaraRibbonQuickAccessCustomizeButton, m_arButtons[m_arButtons.GetSize() - 1]);
}

// Adds a copy, never the element itself; a null element or one that yields no copy changes
// nothing. The keys are assigned last because they depend on the final positions.
void CZaraRibbonQuickAccessToolbar::Add(CZaraBaseRibbonElement* pElement)
{
    CZaraBaseRibbonElement* pCopy = pElement != nullptr ? pElement->CreateQATCopy() : nullptr;
    if (pCopy == nullptr)
        return;
    pCopy->SetParentRibbonBar(m_pRibbonBar);
    // A copy of an element of a popup must not lead back into the popup.
    if (DYNAMIC_DOWNCAST(CZaraPopupMenuBar, pElement->GetAccParentWnd()) != nullptr)
        pCopy->SetOrigin(nullptr);
    AddButton(pCopy);
    if (m_arButtons.GetSize() > 1) {
        // Before the customise button.
        m_arButtons.RemoveAt(m_arButtons.GetSize() - 1);
        // RemoveAt has already shortened the array, so this index is that of the customise button.
        // From A, B, customise, X the removal leaves A, B, customise, and the insertion gives A,
        // B, X, customise.
        m_arButtons.InsertAt(m_arButtons.GetSize() - 1, pCopy);
    }
    AssignKeys();
}

// The index picks the form: 0 gives "1" and 8 gives "9"; 9 gives "09" and 17 gives "01"; 18 gives
// "0a" and 43 gives "0z". From 44 on the string stays empty, which also clears keys a command had
// at an earlier position.
void CZaraRibbonQuickAccessToolbar::AssignKeys()
{
    for (INT_PTR i = 0; i + 1 < m_arButtons.GetSize(); ++i) {
        CString strKeys;
        if (i < 9)
            strKeys.Format(L"%d", (int)i + 1);
        else if (i < 18)
            strKeys.Format(L"0%d", 18 - (int)i);
        else if (i < 44)
            strKeys.Format(L"0%c", (WCHAR)(L'a' + (i - 18)));
        m_arButtons[i]->SetKeys(strKeys);
    }
}

// Relies on the row's layout having just run: an empty rectangle on a command that is not itself
// hidden means it found no room. The list holds the row's own elements, not copies.
void CZaraRibbonQuickAccessToolbar::UpdateOverflowList()
{
    CZaraRibbonQuickAccessCustomizeButton* pCustomize = GetCustomizeButton();
    if (pCustomize == nullptr)
        return;
    pCustomize->m_arHidden.RemoveAll();
    for (INT_PTR i = 0; i + 1 < m_arButtons.GetSize(); ++i)
        if (m_arButtons[i]->GetRect().IsRectEmpty() && !m_arButtons[i]->IsHidden())
            pCustomize->m_arHidden.Add(m_arButtons[i]);
    // Added only after a hidden command was found, so an empty list still means that everything
    // fits. The popup then ends with the customise button as well.
    if (!pCustomize->m_arHidden.IsEmpty() && m_pParentMenu == nullptr)
        pCustomize->m_arHidden.Add(pCustomize);
}

CSize CZaraRibbonQuickAccessToolbar::GetRegularSize(CDC* pDC)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CSize size = CZaraRibbonButtonsGroup::GetRegularSize(pDC);
    // In the frame caption the toolbar keeps clear of the caption's icon.
    const BOOL bInCaption = IsInFrameCaption();
    // Applies only if there is a command besides the customise button. The addition is at least 6:
    // an offset of 3 adds 6, one of 10 adds 10.
    if (bInCaption && m_arButtons.GetSize() > 1)
        size.cx += std::max(pLook->GetQuickAccessToolbarCaptionOffset(), 6);
    // A height of zero stays zero, so an empty row does not gain height from the extra.
    if (size.cy > 0)
        size.cy += pLook->GetQuickAccessToolbarExtraHeight(bInCaption);
    return size;
}

BOOL CZaraRibbonQuickAccessToolbar::IsInFrameCaption() const
{
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    return pBar != nullptr && pBar->IsReplaceFrameCaption() && pBar->IsQuickAccessToolbarOnTop();
}

// The order matters: the base class places the row, the overflow list is read from those
// rectangles, and only then is the customise button shifted.
void CZaraRibbonQuickAccessToolbar::OnAfterChangeRect(CDC* pDC)
{
    CZaraRibbonButtonsGroup::OnAfterChangeRect(pDC);
    UpdateOverflowList();
    m_rectCommands = m_rect;
    if (m_arButtons.IsEmpty())
        return;
    CZaraBaseRibbonElement* pCustomize = m_arButtons[m_arButtons.GetSize() - 1];
    CRect rect = pCustomize->GetRect();
    // Uses the button's left edge as the row's layout placed it, so the shifts below do not widen
    // the commands' rectangle.
    m_rectCommands.right = rect.left;
    if (m_arButtons.GetSize() > 1) {
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        CZaraRibbonBar* pBar = GetParentRibbonBar();
        if (IsInFrameCaption()) {
            // pBar needs no test here, because IsInFrameCaption is false without a ribbon bar.
            if (!pBar->Is2010Look())
                rect.OffsetRect(pLook->GetQuickAccessToolbarCaptionOffset(), 0);
            if (pLook->GetQuickAccessCustomizeButtonShift() > 0) {
                rect.top -= 2;
                rect.bottom -= 1;
            }
        } else {
            // Moves by 6 only if more than 6 pixels are free at the right, so the button stays
            // within the toolbar.
            if (rect.right < m_rect.right - 6)
                rect.OffsetRect(6, 0);
            rect.bottom++;
        }
    }
    // The button was already laid out by the base class; after the shift it gets its new rectangle
    // and has to be told again.
    pCustomize->SetRect(rect);
    pCustomize->OnAfterChangeRect(pDC);
}

// ---- accessibility

HRESULT CZaraRibbonQuickAccessToolbar::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? zara::ribbon::WindowDispatch(pBar, ppdispParent)
                                                              : S_FALSE;
}

// Counts the same visible elements that SetChildAccData indexes, so the numbers 1 to this count
// are the valid children.
HRESULT CZaraRibbonQuickAccessToolbar::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    CZaraRibbonElementArray arVisible;
    GetVisibleElements(arVisible);
    *pcountChildren = (long)arVisible.GetSize();
    return S_OK;
}

// Child numbers start at 1, so child 1 is arVisible[0]; 0 and anything above the count are
// refused. The record is cleared first, so a refused number does not leave the previous child's
// data behind.
BOOL CZaraRibbonQuickAccessToolbar::SetChildAccData(long nChild)
{
    m_AccData.Clear();
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    CZaraRibbonElementArray arVisible;
    GetVisibleElements(arVisible);
    if (nChild < 1 || nChild > arVisible.GetSize())
        return FALSE;
    return arVisible[nChild - 1]->FillAccessibleData(pBar, m_AccData);
}

CZaraBaseAccessibleObject* CZaraRibbonQuickAccessToolbar::SetAccessibleData(long lVal)
{
    if (!SetChildAccData(lVal))
        return nullptr;
    CZaraRibbonElementArray arVisible;
    GetVisibleElements(arVisible);
    // The index needs no second range check, as SetChildAccData has just accepted lVal against the
    // same visible elements.
    return arVisible[lVal - 1];
}

HRESULT CZaraRibbonQuickAccessToolbar::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                                   VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal < 0)
        return S_OK;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (varChild.lVal == CHILDID_SELF) {
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
            return S_OK;
        CRect rect = m_rect;
        pBar->ClientToScreen(&rect);
        return zara::ribbon::AnswerLocation(rect, pxLeft, pyTop, pcxWidth, pcyHeight);
    }
    // The result is not tested: for a number out of range the answer is the rectangle of the
    // cleared record.
    SetChildAccData(varChild.lVal);
    return zara::ribbon::AnswerLocation(m_AccData.m_rectLocation, pxLeft, pyTop, pcxWidth, pcyHeight);
}

// Navigation from the toolbar itself leads to its neighbours on the ribbon bar; from a child, or
// to the first or last child, it stays among the visible elements.
HRESULT CZaraRibbonQuickAccessToolbar::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    // Set before the other checks, so a call that finds no target returns an empty variant.
    pvarEndUpAt->vt = VT_EMPTY;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    // From the toolbar itself: what the bar shows before it, or onwards the
    // first context caption shown, else what the bar shows after it.
    if (varStart.lVal == CHILDID_SELF && navDir != NAVDIR_FIRSTCHILD && navDir != NAVDIR_LASTCHILD) {
        CZaraRibbonBar* pBar = GetParentRibbonBar();
        if (pBar == nullptr)
            return S_FALSE;
        IAccessible* pAccessible = nullptr;
        if (navDir == NAVDIR_LEFT || navDir == NAVDIR_PREVIOUS) {
            pAccessible = pBar->GetAccNeighbour(this, FALSE);
        } else if (navDir == NAVDIR_RIGHT || navDir == NAVDIR_NEXT) {
            CArray<CZaraRibbonContextCaption*, CZaraRibbonContextCaption*> arCaptions;
            pBar->GetVisibleContextCaptions(arCaptions);
            pAccessible = arCaptions.IsEmpty() ? pBar->GetAccNeighbour(this, TRUE) : arCaptions[0]->GetAccessible();
        }
        // Up and down from the toolbar itself also end here, as neither branch above sets a target
        // for them.
        if (pAccessible == nullptr)
            return S_FALSE;
        pvarEndUpAt->vt = VT_DISPATCH;
        pvarEndUpAt->pdispVal = pAccessible;
        return S_OK;
    }
    // The commands stand in one row, so a child has no neighbour above or below.
    if (navDir == NAVDIR_UP || navDir == NAVDIR_DOWN)
        return S_FALSE;
    CZaraRibbonElementArray arVisible;
    GetVisibleElements(arVisible);
    return zara::ribbon::NavigateAmongChildren(navDir, varStart.lVal, (long)arVisible.GetSize(), pvarEndUpAt);
}

HRESULT CZaraRibbonQuickAccessToolbar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    pvarChild->vt = VT_I4;
    // The toolbar is the default answer; it stands unless a visible child lies under the point.
    pvarChild->lVal = CHILDID_SELF;
    CPoint point(xLeft, yTop);
    pBar->ScreenToClient(&point);
    CZaraRibbonElementArray arVisible;
    GetVisibleElements(arVisible);
    if (const long nChild = zara::ribbon::ChildAtPoint(arVisible, point)) {
        pvarChild->lVal = nChild;
        // Loads the child's record at once, so m_AccData matches the child just reported.
        SetChildAccData(nChild);
    }
    return S_OK;
}

// The child number is resolved against the visible elements, as in the other accessibility
// methods.
HRESULT CZaraRibbonQuickAccessToolbar::accDoDefaultAction(VARIANT varChild)
{
    CZaraRibbonElementArray arVisible;
    GetVisibleElements(arVisible);
    return zara::ribbon::DoDefaultActionAmong(arVisible, varChild);
}

BOOL CZaraRibbonQuickAccessToolbar::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    // Runs first because the fields below replace what it fills in; its result is not used, and
    // the method returns TRUE in either case.
    CZaraBaseRibbonElement::FillAccessibleData(pParent, data);
    data.m_strName = m_strText.IsEmpty() ? CString(L"Quick Access Toolbar") : m_strText;
    data.m_strValue = data.m_strName;
    data.m_nRole = ROLE_SYSTEM_TOOLBAR;
    data.m_dwState = 0;
    return TRUE;
}
