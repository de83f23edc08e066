/*
 * Builds the content of a ribbon popup from copies, measures it, lays it out, paints it and acts
 * on clicks. The constructors copy their source elements and point the copies back at this bar,
 * while a category handed over later takes precedence over the panel. Sizing runs through a
 * temporary DC carrying the same font that painting selects, so text fits the room measured for
 * it. Layout then fits the content to the real client area and the scroll offset. A click runs the
 * command first and closes the popup afterwards, checking in between that the bar and the element
 * still exist.
 */
#include "CZaraRibbonPanelMenuBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraBaseRibbonElement.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonFloaty.h"
#include "CZaraRibbonPaletteButton.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonTab.h"
#include "CZaraVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CZaraRibbonPanelMenuBar, CZaraPopupMenuBar)

namespace {
// Height the panel may take when it is measured for its natural height.
constexpr int kUnlimited = 0x7FFF;
}  // namespace

// The ribbon bar's window and font when it has a window, else the screen
// with the regular font; the font is put back on destruction.
class CZaraRibbonPanelMenuBar::MeasureDC {
public:
    // The DC comes from the ribbon bar's window or the screen, so content can be measured before
    // this bar has a window of its own.
    explicit MeasureDC(const CZaraRibbonPanelMenuBar& bar)
    {
        CZaraRibbonBar* pRibbonBar = bar.GetParentRibbonBar();
        // The window is remembered because the destructor must release the DC against the same
        // window it was taken from.
        m_pWnd = pRibbonBar != nullptr && pRibbonBar->GetSafeHwnd() != nullptr ? pRibbonBar : nullptr;
        m_hDC = ::GetDC(m_pWnd != nullptr ? m_pWnd->GetSafeHwnd() : nullptr);
        m_dc.Attach(m_hDC);
        HFONT hFont = bar.GetPanelFont();
        // With no font to select, the old font stays null and the destructor has nothing to put
        // back.
        m_hOldFont = hFont != nullptr ? static_cast<HFONT>(::SelectObject(m_hDC, hFont)) : nullptr;
    }
    ~MeasureDC()
    {
        if (m_hOldFont != nullptr)
            ::SelectObject(m_hDC, m_hOldFont);
        // CDC deletes a handle still attached when it is destroyed. This one was obtained with
        // GetDC, so it is detached first and then released.
        m_dc.Detach();
        ::ReleaseDC(m_pWnd != nullptr ? m_pWnd->GetSafeHwnd() : nullptr, m_hDC);
    }
    // A copy would release the same DC twice.
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;
    // Lets callers write &dc where a CDC* is expected; the address of the MeasureDC itself is not
    // what they get.
    CDC* operator&() { return &m_dc; }

private:
    CWnd* m_pWnd;
    HDC m_hDC;
    CDC m_dc;
    HFONT m_hOldFont;
};

// Asks the ribbon bar's window for its font by message. Without a window, or when the answer is
// null, the global regular font is used.
HFONT CZaraRibbonPanelMenuBar::GetContentFont(CZaraRibbonBar* pRibbonBar)
{
    HFONT hFont = pRibbonBar != nullptr && pRibbonBar->GetSafeHwnd() != nullptr
                      ? reinterpret_cast<HFONT>(pRibbonBar->SendMessage(WM_GETFONT))
                      : nullptr;
    return hFont != nullptr ? hFont : static_cast<HFONT>(g_globalData.m_fontRegular.GetSafeHandle());
}

HFONT CZaraRibbonPanelMenuBar::GetPanelFont() const
{
    // The backstage view has a font of its own.
    CZaraRibbonBar* pRibbonBar = GetParentRibbonBar();
    // The backstage font applies only while no category is hosted. If that font has no handle, the
    // content font below is used instead.
    if (pRibbonBar != nullptr && m_pCategory == nullptr && m_pPanel != nullptr && m_pPanel->IsBackstageView()) {
        if (CFont* pFont = pRibbonBar->GetBackstageFont(); pFont != nullptr && pFont->GetSafeHandle() != nullptr)
            return static_cast<HFONT>(pFont->GetSafeHandle());
    }
    return GetContentFont(pRibbonBar);
}

CZaraRibbonPanelMenuBar::CZaraRibbonPanelMenuBar() : m_pPanel(new CZaraRibbonPanel)
{
    CommonInit();
}

CZaraRibbonPanelMenuBar::CZaraRibbonPanelMenuBar(CZaraRibbonPanel* pSource) : m_pPanel(nullptr)
{
    ASSERT_VALID(pSource);
    // Creating the copy through the source's runtime class keeps a derived panel's type.
    // CreateObject returns null for a class without dynamic creation, and a plain panel then takes
    // its place.
    m_pPanel = static_cast<CZaraRibbonPanel*>(pSource->GetRuntimeClass()->CreateObject());
    if (m_pPanel == nullptr)
        m_pPanel = new CZaraRibbonPanel;
    m_pPanel->CopyFrom(*pSource);
    // Must come before the two assignments below, since it resets both the source panel and the
    // ribbon bar to null.
    CommonInit();
    m_pSourcePanel = pSource;
    m_pRibbonBar = pSource->GetParentCategory() != nullptr ? pSource->GetParentCategory()->GetParentRibbonBar()
                                                           : nullptr;
    // The copies must name this bar as their parent menu. The launch button is not in the element
    // array, so it is linked separately.
    for (INT_PTR i = 0; i < m_pPanel->m_arPanelElements.GetSize(); ++i)
        m_pPanel->m_arPanelElements[i]->SetParentMenu(this);
    m_pPanel->GetLaunchButton().SetParentMenu(this);
}

CZaraRibbonPanelMenuBar::CZaraRibbonPanelMenuBar(CZaraRibbonBar* pRibbonBar, const ElementArray& arElements,
                                                 BOOL bToolbarLayout)
    : m_pPanel(new CZaraRibbonPanel)
{
    // Has to precede AddMenuElements, which turns on element list mode and stores the ribbon bar;
    // the reset would wipe both.
    CommonInit();
    AddMenuElements(pRibbonBar, arElements, bToolbarLayout);
}

// The panel is constructed for the gallery, then filled with copies of the elements the gallery
// lists for its menu. The local array only carries pointers to the sources.
CZaraRibbonPanelMenuBar::CZaraRibbonPanelMenuBar(CZaraRibbonPaletteButton* pPalette)
    : m_pPanel(new CZaraRibbonPanel(pPalette))
{
    CommonInit();
    CZaraRibbonElementArray arElements;
    pPalette->GetMenuElements(arElements);
    AddMenuElements(pPalette->GetParentRibbonBar(), arElements, FALSE);
}

// Shared by the four constructors. It dereferences m_pPanel at the end, so the panel must exist
// already, and it overwrites mode flags and links, so a constructor sets its own values
// afterwards.
void CZaraRibbonPanelMenuBar::CommonInit()
{
    m_pCategory = nullptr;
    m_bTracking = FALSE;
    m_pSourcePanel = nullptr;
    m_pRibbonBar = nullptr;
    m_bElementListMode = FALSE;
    m_bButtonMenuMode = FALSE;
    m_bImageColumn = FALSE;
    m_nPreferredWidth = 0;
    m_nPreferredHeight = 0;
    m_sizeCategory = CSize(0, 0);
    m_bOneRowMode = FALSE;
    m_bContextMenuAllowed = TRUE;
    m_bFloatyMode = FALSE;
    m_bFirstWidthChoice = FALSE;
    m_bControlMode = FALSE;
    m_ptCreationCursor = CPoint(-1, -1);
    m_bKeyTipMode = FALSE;
    m_bKeyTipsPending = FALSE;
    m_pPendingClose = nullptr;
    m_pPendingOpen = nullptr;
    m_pAutoRepeat = nullptr;
    m_bAutoRepeatRunning = FALSE;
    m_rectAutoRepeat.SetRectEmpty();
    // The panel draws its own gutter; the bar keeps no tooltip of the base.
    m_pToolTip = nullptr;
    m_bNoImageColumn = TRUE;
    m_pPanel->m_pHostMenuBar = this;
}

// Teardown order matters: the key tip context is compared with the panel and category before they
// are deleted, and the ribbon bar is looked up first because later steps still need it.
CZaraRibbonPanelMenuBar::~CZaraRibbonPanelMenuBar()
{
    // Key tips shown for the content go with it.
    CZaraRibbonBar* pRibbonBar = GetParentRibbonBar();
    // A level below 0 means no key tip navigation is running. Only a context that is this bar's
    // own content is deactivated; otherwise the ribbon would keep a pointer to a deleted object.
    if (pRibbonBar != nullptr && pRibbonBar->GetKeyboardNavLevel() >= 0) {
        CObject* pContext = pRibbonBar->GetKeyboardNavContext();
        if (pContext != nullptr && (pContext == m_pPanel || pContext == m_pCategory))
            pRibbonBar->DeactivateKeyboardFocus(FALSE);
    }
    // Remembered now because the pointer is null by the time the tab is reset.
    const BOOL bCategory = m_pCategory != nullptr;
    delete m_pPanel;
    delete m_pCategory;
    m_pPanel = nullptr;
    m_pCategory = nullptr;
    // The tab whose category was popped up is no longer pressed.
    if (bCategory && pRibbonBar != nullptr) {
        if (CZaraRibbonCategory* pActive = pRibbonBar->GetActiveCategory()) {
            CZaraRibbonTab& tab = pActive->GetTab();
            tab.m_bIsPressed = FALSE;
            tab.m_bIsDroppedDown = FALSE;
            if (pRibbonBar->GetSafeHwnd() != nullptr) {
                CRect rect = tab.GetRect();
                // Extends the repaint from the tab down over the category area. With a tab bottom
                // of 50 and a category bottom of 140, the rectangle reaches 140, then 141 after
                // inflating.
                rect.bottom = std::max(rect.bottom, pActive->GetRect().bottom);
                rect.InflateRect(1, 1);
                pRibbonBar->RedrawWindow(rect);
            }
        }
    }
    if (m_bKeyTipMode)
        CZaraPopupMenu::UpdateShadowsOfChain();
}

// Can be called again: the panel's previous elements are removed first. Null sources and sources
// whose class cannot be created are skipped, so the panel may hold fewer elements than the array.
void CZaraRibbonPanelMenuBar::AddMenuElements(CZaraRibbonBar* pRibbonBar, const ElementArray& arElements,
                                              BOOL bToolbarLayout)
{
    m_bElementListMode = TRUE;
    m_pRibbonBar = pRibbonBar;
    m_pPanel->m_pHostMenuBar = this;
    m_pPanel->m_bToolbarLayout = bToolbarLayout;
    m_pPanel->m_nHorzMargin = 2;
    m_pPanel->m_nVertMargin = bToolbarLayout ? DpiScaleValue(4) : 2;
    m_pPanel->RemoveAll();
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pSource = arElements[i];
        if (pSource == nullptr)
            continue;
        auto* pCopy = static_cast<CZaraBaseRibbonElement*>(pSource->GetRuntimeClass()->CreateObject());
        if (pCopy == nullptr)
            continue;
        pCopy->CopyFrom(*pSource);
        // The link back to the source is what FindByOrigin later searches by.
        pCopy->SetOrigin(pSource);
        // Compact outright: stepping down would leave an element without a
        // compact form of its own intermediate.
        pCopy->m_bCompactMode = TRUE;
        pCopy->m_bIntermediateMode = FALSE;
        pCopy->SetSearchMenuStyle(pSource->m_bSearchMenuStyle);
        pCopy->SetParentMenu(this);
        m_pPanel->Add(pCopy);
    }
}

// Without pLike the element gets only its parent menu and keeps its own look and style.
void CZaraRibbonPanelMenuBar::AdoptElement(CZaraBaseRibbonElement* pElement, const CZaraBaseRibbonElement* pLike)
{
    if (pElement == nullptr)
        return;
    if (pLike != nullptr) {
        pElement->SetDefaultMenuLook(pLike->IsDefaultMenuLook());
        pElement->SetSearchMenuStyle(pLike->m_bSearchMenuStyle);
    }
    pElement->SetParentMenu(this);
}

void CZaraRibbonPanelMenuBar::SetPreferredSize(int cx, int cy)
{
    // A gallery's popup is at least as wide as its own content asks.
    m_nPreferredWidth = cx;
    // One scroll bar width is taken off the gallery's size. With cx 200, a gallery width of 260
    // and a 17 pixel scroll bar, the result is 243. A cx of 0 is raised the same way, so it no
    // longer means the natural width.
    if (m_pPanel != nullptr && m_pPanel->m_pOwnerElement != nullptr &&
        m_pPanel->m_pOwnerElement->IsKindOf(RUNTIME_CLASS(CZaraRibbonPaletteButton)))
        m_nPreferredWidth = std::max<int>(cx, m_pPanel->GetPaletteMenuSize().cx - ::GetSystemMetrics(SM_CXVSCROLL));
    m_nPreferredHeight = cy;
}

void CZaraRibbonPanelMenuBar::SetCategory(CZaraRibbonCategory* pCategory, CSize sizeCategory)
{
    // Handing over the category already hosted must not delete it; only its size is updated. The
    // bar deletes the category when it is replaced or when the bar itself is destroyed.
    if (m_pCategory != pCategory)
        delete m_pCategory;
    m_pCategory = pCategory;
    m_sizeCategory = sizeCategory;
    if (m_pCategory != nullptr)
        m_pCategory->m_pParentMenuBar = this;
}

// An explicitly set ribbon bar wins over the one reached through the source panel. A bar made by
// the default constructor has neither, so callers must expect null until one is set.
CZaraRibbonBar* CZaraRibbonPanelMenuBar::GetParentRibbonBar() const
{
    if (m_pRibbonBar != nullptr)
        return m_pRibbonBar;
    if (m_pSourcePanel != nullptr && m_pSourcePanel->GetParentCategory() != nullptr)
        return m_pSourcePanel->GetParentCategory()->GetParentRibbonBar();
    return nullptr;
}

// Searches the hosted panel only, not a hosted category. Each element is asked in turn and the
// first match is returned.
CZaraBaseRibbonElement* CZaraRibbonPanelMenuBar::FindByOrigin(CZaraBaseRibbonElement* pOrigin) const
{
    if (m_pPanel == nullptr || pOrigin == nullptr)
        return nullptr;
    CZaraRibbonElementArray arElements;
    m_pPanel->GetElements(arElements);
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
        if (CZaraBaseRibbonElement* pFound = arElements[i]->FindByOrigin(pOrigin))
            return pFound;
    }
    return nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonPanelMenuBar::HitTestElement(CPoint point) const
{
    if (m_pCategory != nullptr)
        return m_pCategory->HitTest(point, TRUE);
    return m_pPanel != nullptr ? m_pPanel->HitTest(point) : nullptr;
}

CZaraRibbonButton* CZaraRibbonPanelMenuBar::GetDroppedDownElement() const
{
    CZaraBaseRibbonElement* pElement = m_pCategory != nullptr ? m_pCategory->GetDroppedDown()
                                       : m_pPanel != nullptr  ? m_pPanel->GetDroppedDown()
                                                              : nullptr;
    // The downcast yields null both when nothing is dropped down and when the dropped element is
    // not a ribbon button.
    return DYNAMIC_DOWNCAST(CZaraRibbonButton, pElement);
}

CZaraBaseRibbonElement* CZaraRibbonPanelMenuBar::GetFocusedElement() const
{
    if (m_pCategory != nullptr)
        return m_pCategory->GetFocused();
    return m_pPanel != nullptr ? m_pPanel->GetFocused() : nullptr;
}

HRESULT CZaraRibbonPanelMenuBar::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr || (m_pPanel == nullptr && m_pCategory == nullptr))
        return E_INVALIDARG;
    // The same visible list is built by accHitTest and SetAccessibleData. The three must agree,
    // because a child number is a position in that list.
    CZaraRibbonElementArray arElements;
    if (m_pCategory != nullptr)
        m_pCategory->GetVisibleElements(arElements);
    else
        m_pPanel->GetVisibleElements(arElements);
    *pcountChildren = static_cast<long>(arElements.GetSize());
    return S_OK;
}

HRESULT CZaraRibbonPanelMenuBar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = 0;
    if (m_pPanel == nullptr && m_pCategory == nullptr)
        return S_OK;
    // Element rectangles are in client coordinates, so the screen point is converted first.
    CPoint point(xLeft, yTop);
    ScreenToClient(&point);
    CZaraRibbonElementArray arElements;
    if (m_pCategory != nullptr)
        m_pCategory->GetVisibleElements(arElements);
    else
        m_pPanel->GetVisibleElements(arElements);
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
        if (arElements[i]->GetRect().PtInRect(point)) {
            // The first element containing the point wins. The third visible one has index 2 and
            // is reported as child 3, which SetAccessibleData maps back to index 2.
            pvarChild->lVal = static_cast<long>(i + 1);
            arElements[i]->FillAccessibleData(this, m_AccData);
            break;
        }
    }
    return S_OK;
}

BOOL CZaraRibbonPanelMenuBar::SetAccessibleData(long lVal)
{
    // Cleared before the checks, so a failed call leaves no record of an earlier element behind.
    m_AccData.Clear();
    if (m_pPanel == nullptr && m_pCategory == nullptr)
        return FALSE;
    CZaraRibbonElementArray arElements;
    if (m_pCategory != nullptr)
        m_pCategory->GetVisibleElements(arElements);
    else
        m_pPanel->GetVisibleElements(arElements);
    // Child 0, the bar itself, is refused here as well as numbers past the end.
    if (lVal < 1 || lVal > arElements.GetSize())
        return FALSE;
    arElements[lVal - 1]->FillAccessibleData(this, m_AccData);
    return TRUE;
}

CSize CZaraRibbonPanelMenuBar::CalcSize(BOOL /*bVertDock*/)
{
    // A category is not measured; it gets the size passed in with it.
    if (m_pCategory != nullptr)
        return m_sizeCategory;
    if (m_pPanel == nullptr)
        return CSize(0, 0);
    // The panel must know about one-row mode before either size calculation lays it out.
    m_pPanel->m_bSingleRowPopup = m_bOneRowMode;
    MeasureDC dc(*this);
    return m_bButtonMenuMode ? CalcButtonMenuSize(&dc) : CalcPanelSize(&dc);
}

void CZaraRibbonPanelMenuBar::CalcInsideRect(CRect& /*rect*/, BOOL /*bHorz*/) {}

// Lays the panel out as a menu, then reconciles its size with the preferred one. A natural size of
// 120 by 80 with a preferred 150 by 0 gives 150 by 80.
CSize CZaraRibbonPanelMenuBar::CalcButtonMenuSize(CDC* pDC)
{
    m_pPanel->m_bMenuLayout = TRUE;
    m_pPanel->m_bImageColumn = m_bImageColumn;
    m_pPanel->Reposition(pDC, CRect(0, 0, m_nPreferredWidth, m_nPreferredHeight));
    CSize size = m_pPanel->GetRect().Size();
    if (m_nPreferredWidth == 0 && m_nPreferredHeight == 0)
        return size;
    size.cx = std::max(size.cx, static_cast<LONG>(m_nPreferredWidth));
    if (m_nPreferredHeight <= 0) {
        size.cy = m_pPanel->GetRect().Height();
    } else if (m_pPanel->m_pOwnerElement != nullptr) {
        size.cy = std::max(size.cy, static_cast<LONG>(m_nPreferredHeight));
    } else {
        // Less room than the items need: the rest scrolls.
        if (m_nPreferredHeight < size.cy) {
            // If the items need 500 and 300 is preferred, the popup becomes 300 high and scrolls.
            // With 600 preferred it becomes 600 and the flag is left alone.
            if (CZaraPopupMenu* pPopup = GetParentPopup())
                pPopup->m_bScrollable = TRUE;
        }
        size.cy = m_nPreferredHeight;
    }
    return size;
}

CSize CZaraRibbonPanelMenuBar::CalcPanelSize(CDC* pDC)
{
    CZaraRibbonPanel& panel = *m_pPanel;
    // Widths are worked out here only for element lists, and only while none exist, so repeated
    // sizing skips the slow step. A panel still without widths gets a token 10 by 10 size.
    if (m_bElementListMode && panel.m_arLevelWidths.IsEmpty()) {
        CWaitCursor wait;
        panel.RecalcWidths(pDC, kUnlimited);
    }
    if (panel.m_arLevelWidths.IsEmpty())
        return CSize(10, 10);

    CZaraRibbonBar* pRibbonBar = GetParentRibbonBar();
    int nCategoryHeight = pRibbonBar != nullptr ? pRibbonBar->GetCategoryHeight() : 0;
    // Without a usable ribbon height, the panel's own height plus its caption stands in for it.
    if (nCategoryHeight < 1)
        nCategoryHeight = panel.GetHeight(pDC) + panel.GetCaptionSize(pDC).cy;
    // The margin is taken off at top and bottom: a height of 94 with a margin of 2 leaves 90.
    const int nHeight = nCategoryHeight - 2 * panel.m_nVertMargin;

    if (!panel.m_bColumnMode || panel.m_bToolbarLayout || panel.IsFixedPopupLayout()) {
        if (m_bOneRowMode) {
            panel.Reposition(pDC, CRect(0, 0, panel.m_arLevelWidths[0] + 2 * panel.m_nHorzMargin, kUnlimited));
        } else {
            // A toolbar with at least three widths takes the second unless the first was asked
            // for. For widths 300, 200 and 120 and a margin of 2, that is 200 + 8 = 208, or 308
            // with the first.
            const BOOL bSecond =
                panel.m_bToolbarLayout && panel.m_arLevelWidths.GetSize() >= 3 && !m_bFirstWidthChoice;
            const int nWidth = panel.m_arLevelWidths[bSecond ? 1 : 0] + 4 * panel.m_nHorzMargin;
            panel.Reposition(pDC, CRect(0, 0, nWidth, panel.m_bToolbarLayout ? kUnlimited : nHeight));
        }
    } else {
        // In column mode the height is fixed and the width open, so the panel's rectangle
        // afterwards tells the width it used.
        panel.Reposition(pDC, CRect(0, 0, kUnlimited, nHeight));
    }

    if (!m_bElementListMode || m_bOneRowMode || panel.m_arPanelElements.IsEmpty())
        return panel.GetRect().Size();
    // The elements decide: the panel rectangle keeps the room of the layout.
    CRect rectUnion(kUnlimited, kUnlimited, 0, 0);
    // The union starts inverted so that the first element replaces its sides. Rectangles (2, 2,
    // 50, 24) and (2, 24, 70, 46) give 68 by 44, and margins of 2 make it 72 by 48.
    for (INT_PTR i = 0; i < panel.m_arPanelElements.GetSize(); ++i) {
        const CRect& rect = panel.m_arPanelElements[i]->GetRect();
        rectUnion.left = std::min(rectUnion.left, rect.left);
        rectUnion.top = std::min(rectUnion.top, rect.top);
        rectUnion.right = std::max(rectUnion.right, rect.right);
        rectUnion.bottom = std::max(rectUnion.bottom, rect.bottom);
    }
    return CSize(rectUnion.Width() + 2 * panel.m_nHorzMargin, rectUnion.Height() + 2 * panel.m_nVertMargin);
}

void CZaraRibbonPanelMenuBar::RecalcButtonLocations()
{
    // The popup shrinks its window for a moment while it redraws its shadow.
    if (GetSafeHwnd() == nullptr || IsLayoutSuspended())
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    if (m_bControlMode)
        rectClient.DeflateRect(2, 1);
    MeasureDC dc(*this);
    if (m_pCategory != nullptr) {
        // A category does its own layout, so the panel steps below, including the scroll offset
        // and key tips, are skipped.
        m_pCategory->m_rect = rectClient;
        m_pCategory->RecalcLayout(&dc);
        return;
    }
    if (m_pPanel == nullptr)
        return;
    CZaraPopupMenu* pPopup = GetParentPopup();
    // Holds only for the Reposition below and is cleared right after, so a later size calculation
    // is not bound to the current window size.
    m_pPanel->m_bFixedPopupSize = m_bControlMode || (pPopup != nullptr && pPopup->m_bIsResizeTracking);
    // Outside backstage mode the popup bar's scroll offset decides which part of the panel is
    // shown first.
    if (!IsBackstageMode())
        m_pPanel->m_nFirstVisible = GetOffset();
    m_pPanel->Reposition(&dc, rectClient);
    m_pPanel->OnAfterChangeRect(&dc);
    m_pPanel->m_bFixedPopupSize = FALSE;
    // Key tips shown for the panel follow its elements.
    CZaraRibbonBar* pRibbonBar = GetParentRibbonBar();
    if (pRibbonBar != nullptr && pRibbonBar->GetKeyboardNavLevel() >= 0 &&
        pRibbonBar->GetKeyboardNavContext() == m_pPanel)
        pRibbonBar->UpdateKeyTips(TRUE);
}

void CZaraRibbonPanelMenuBar::DoPaint(CDC* pDCPaint)
{
    if (pDCPaint == nullptr)
        return;
    CRect rectClip;
    // Read from the paint DC and applied to the memory DC below, so drawing stays within the area
    // being updated.
    pDCPaint->GetClipBox(rectClip);
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    CFont* pOldFont = pDC->SelectObject(CFont::FromHandle(GetPanelFont()));
    pDC->SetBkMode(TRANSPARENT);
    pDC->IntersectClipRect(rectClip);

    CRect rectFill = rectClient;
    // Pushes the edges of the background 3 pixels outside the client area. Only the category and
    // copied-panel backgrounds use this larger rectangle.
    rectFill.InflateRect(3, 3);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (m_pCategory != nullptr) {
        pLook->OnDrawRibbonCategoryBackground(pDC, m_pCategory, rectFill);
        m_pCategory->OnDraw(pDC);
    } else if (m_pPanel != nullptr) {
        // The order of these tests decides the background: control mode comes before a panel with
        // a category, and that before one-row mode.
        if (m_bControlMode)
            pLook->OnFillRibbonPanelMenuBarEx(pDC, this, rectClient);
        else if (m_pPanel->GetParentCategory() != nullptr)
            pLook->OnDrawRibbonPanelMenuBar(pDC, this, rectFill);
        else if (m_bOneRowMode)
            pLook->OnFillRibbonPanelMenuBar(pDC, this, rectClient);
        else
            pLook->OnFillBarBackground(pDC, this, rectClient, rectClient);
        m_pPanel->OnDraw(pDC);
    }
    // Drawn after the content so the content cannot cover the border.
    if (m_bControlMode && (GetStyle() & WS_BORDER))
        pLook->OnDrawControlBorder(pDC, rectClient, this, FALSE);
    // The old font goes back before the memory DC is destroyed at the end of the scope.
    pDC->SelectObject(pOldFont);
}

void CZaraRibbonPanelMenuBar::OnDrawMenuBorder(CDC* pDC)
{
    // A hosted category draws nothing over the border, even though the panel still exists beside
    // it.
    if (m_pPanel != nullptr && m_pCategory == nullptr)
        m_pPanel->OnDrawMenuBorder(pDC, this);
}

void CZaraRibbonPanelMenuBar::OnClickElement(CZaraBaseRibbonElement* pElement)
{
    if (pElement == nullptr)
        return;
    // The visual state is reset before the command runs, because the element may no longer exist
    // afterwards.
    pElement->m_bIsPressed = FALSE;
    pElement->m_bIsHighlighted = FALSE;
    pElement->Redraw();
    // A gallery's own items (a colour picker's "more colours", an undo
    // list's label) are the gallery's to run; it may close the popup.
    if (auto* pPalette = m_pPanel != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, m_pPanel->m_pOwnerElement)
                                             : nullptr) {
        // When the gallery handled the click, return without touching any member, since the popup
        // may already be gone.
        if (pPalette->OnClickSubItem(pElement))
            return;
    }
    // A pinned file opens at once, and a user tool may show a message box:
    // the popup, this bar and the element with it, may close meanwhile.
    CZaraAliveCheck alive(this);
    // The element is watched separately because it can be deleted while the bar survives.
    CZaraAliveCheck elemAlive(pElement->Lifeline());
    const BOOL bSent = pElement->NotifyCommand(TRUE);
    // The alive check must stay first: the other conditions read members, which is invalid once
    // the bar is deleted. A bar in control mode stays open after a click.
    if (alive.IsGone() || m_bControlMode || GetSafeHwnd() == nullptr)
        return;

    if (elemAlive.IsGone()) {
        // Its holder took it: the popup closes as after any command.
    } else if (!pElement->m_bSearchMenuStyle) {
        auto* pButton = DYNAMIC_DOWNCAST(CZaraRibbonButton, pElement);
        // A nonzero value keeps the popup open after the command.
        if (pButton != nullptr && pButton->m_nButtonReserved != 0)
            return;
    } else if (CZaraRibbonBar* pRibbonBar = pElement->GetParentRibbonBar()) {
        // For the search menu style, the focus moves to the top-level frame and this method does
        // not destroy the popup itself. Without a ribbon window or frame, the normal closing below
        // applies.
        if (CFrameWnd* pFrame = pRibbonBar->GetSafeHwnd() != nullptr ? pRibbonBar->GetTopLevelFrame() : nullptr) {
            pFrame->SetFocus();
            return;
        }
    }
    if (m_bFloatyMode) {
        // A floaty that accompanied a context menu starts to fade.
        if (auto* pFloaty = DYNAMIC_DOWNCAST(CZaraRibbonFloaty, GetParentFrame()))
            pFloaty->ActivateFading();
        return;
    }

    // The parent popup is flagged before the window is destroyed, while the chain can still be
    // walked. If no command was sent, this popup may still close but its parent is not flagged.
    if (bSent) {
        // The command ends the whole chain: a panel menu that opened this
        // one closes with it.
        CZaraPopupMenu* pPopup = GetParentPopup();
        CZaraPopupMenu* pParentPopup = pPopup != nullptr ? pPopup->GetParentPopupMenu() : nullptr;
        if (auto* pPanelMenu = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, pParentPopup))
            pPanelMenu->m_bCloseWithChild = TRUE;
    }
    // Outside backstage mode the popup closes whether or not a command was sent. Nothing may use
    // the bar after DestroyWindow, as the bar can go with its parent.
    if (!IsBackstageMode()) {
        if (CWnd* pFrame = GetParentFrame())
            pFrame->DestroyWindow();
        else if (CWnd* pParent = GetParent())
            pParent->DestroyWindow();
    } else if (bSent) {
        // Posted rather than sent, so the backstage closes only after this click has been handled;
        // with no command sent, it stays open.
        PostMessage(WM_CLOSE);
    }
}
