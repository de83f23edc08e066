/*
 * Keeps the ribbon bar's categories and the state its parts share, and serves elements, menus,
 * tooltips and the frame from it. Calls that change the active category set the state first, with
 * or without a window, and touch layout and painting only when the window exists.
 * SetActiveCategory and print preview lay the bar out at once, while ForceRecalcLayout leaves a
 * pending mark for the next paint. IsCategoryShown is the common test of whether a category may
 * appear. Menu and custom images come from an element found by its ID, which lends its drawing and
 * gets its own state back afterwards.
 */
#include "CZaraRibbonBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraBaseRibbonElement.h"
#include "CZaraContextMenuManager.h"
#include "CZaraGlobalData.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCaptionButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonContextCaption.h"
#include "CZaraRibbonEdit.h"
#include "CZaraRibbonEditCtrl.h"
#include "CZaraRibbonFloaty.h"
#include "CZaraRibbonKeyTip.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonStatusBar.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraVisualManager.h"
#include "ZaraRibbonMessages.h"
#include "ZaraToolTipRelay.h"

IMPLEMENT_DYNCREATE(CZaraRibbonBar, CZaraControlBar)

BEGIN_MESSAGE_MAP(CZaraRibbonBar, CZaraControlBar)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(WM_GETFONT, &CZaraRibbonBar::OnGetFont)
ON_MESSAGE(WM_SETFONT, &CZaraRibbonBar::OnSetFont)
ON_MESSAGE(WM_SIZEPARENT, &CZaraRibbonBar::OnSizeParent)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
ON_WM_TIMER()
ON_MESSAGE(WM_MOUSELEAVE, &CZaraRibbonBar::OnMouseLeave)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CZaraRibbonBar::OnNeedTipText)
END_MESSAGE_MAP()

CZaraRibbonBar::CZaraRibbonBar()
    : m_bOwnerHosted(FALSE), m_pFont(&g_globalData.m_fontRegular), m_pActiveCategory(nullptr),
      m_rectCaption(0, 0, 0, 0), m_pMainCategory(nullptr), m_pMainCategory2010(nullptr), m_pHighlighted(nullptr),
      m_pPressed(nullptr), m_bTracked(FALSE), m_pExtraElement(nullptr), m_pPrevActiveCategory(nullptr),
      m_pPrintPreviewCategory(nullptr), m_bIsPrintPreview(TRUE), m_bPrintPreviewMode(FALSE),
      m_nBackstageHorzScrollPos(0), m_bBackstageHorzScrollVisible(FALSE), m_rectBackstageBand(0, 0, 0, 0),
      m_nCaptionExtraHeight(0), m_rectNoClick(0, 0, 0, 0), m_pToolTip(nullptr), m_bRecalcPending(FALSE),
      m_bAutoCommandTimer(FALSE), m_bToolTipDescription(TRUE), m_nToolTipWidthRegular(0), m_nToolTipWidthLargeImage(0),
      m_bKeyTipsEnabled(TRUE), m_nKeyTipDelay(200), m_bKeyTipTimer(FALSE), m_bKeyTipsRequested(FALSE),
      m_nKeyboardNavLevel(-1), m_pKeyboardNavLevelParent(nullptr), m_pKeyboardNavLevelCurrent(nullptr),
      m_bNoActiveCategory(FALSE), m_b2010Look(FALSE), m_b2010LookSet(FALSE), m_bFrameActive(TRUE),
      m_bHelpEnabled(FALSE), m_nHelpCommandID(0), m_bCollectingForKeyboard(FALSE), m_dwHideFlags(0),
      m_dwCurrentModeMask((DWORD)-1), m_bStatusBarMode(FALSE), m_bExcludeDisabledFromSearch(FALSE),
      m_nQuickAccessImageMode(0), m_nBarElementImageMode(0), m_nBackstageImageMode(0), m_bBackstageShown(FALSE),
      m_bCanMinimize(TRUE), m_bBackstageActive(FALSE), m_bGrayDisabledImages(FALSE), m_dblImageBrightness(1.0),
      m_nCategoryHeight(0), m_nAutoRepeatDelay(100), m_rectTabs(0, 0, 0, 0)
{
    // Set directly: the bar's own class is not known yet while it is built.
    m_QAToolbar.m_pRibbonBar = this;
    m_TabElements.m_pRibbonBar = this;
}

// AddCategory and AddContextCaption pass ownership to the bar, so what they stored is deleted
// here. The key tips go first, while the categories still exist.
CZaraRibbonBar::~CZaraRibbonBar()
{
    RemoveAllKeyTips();
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
        delete m_arCategories[i];
    for (INT_PTR i = 0; i < m_arContextCaptions.GetSize(); ++i)
        delete m_arContextCaptions[i];
    for (INT_PTR i = 0; i < m_arFrameButtons.GetSize(); ++i)
        delete m_arFrameButtons[i];
}

// The order is main button, quick access toolbar, tabs group, tab elements, active category. Null
// means that there is no neighbour on that side or that the group is neither of the two handled
// here.
IAccessible* CZaraRibbonBar::GetAccNeighbour(const CZaraRibbonButtonsGroup* pGroup, BOOL bAfter)
{
    // The quick access toolbar lies between the main button and the tabs.
    if (pGroup == &m_QAToolbar) {
        if (bAfter)
            return m_TabsGroup.GetAccessible();
        return m_pMainButton != nullptr ? m_pMainButton->GetAccessible() : nullptr;
    }
    if (pGroup != &m_TabElements)
        return nullptr;
    if (!bAfter)
        return m_TabsGroup.GetAccessible();
    // The active category's panels are not there while minimised.
    const BOOL bShown = m_pActiveCategory != nullptr && m_dwHideFlags == 0;
    // Whichever hide flag is set, the panels count as not shown.
    return bShown ? m_pActiveCategory->GetAccessible() : nullptr;
}

void CZaraRibbonBar::AdoptBarElements()
{
    m_TabElements.SetParentRibbonBar(this);
    for (int i = 0; i < m_TabElements.GetCount(); ++i)
        m_TabElements.GetButton(i)->SetBarLevel(TRUE);
    for (INT_PTR i = 0; i < m_arCaptionElements.GetSize(); ++i) {
        m_arCaptionElements[i]->SetParentRibbonBar(this);
        m_arCaptionElements[i]->SetBarLevel(TRUE);
    }
}

BOOL CZaraRibbonBar::IsStatusBar() const
{
    // Either the mode flag or the object's class makes a status bar, so a plain bar can act as one
    // through the flag.
    return m_bStatusBarMode || IsKindOf(RUNTIME_CLASS(CZaraRibbonStatusBar));
}

// ---- categories

CZaraRibbonCategory* CZaraRibbonBar::AddCategory(CZaraRibbonCategory* pCategory)
{
    // The new category is not made active, not even as the first one; that takes a call of
    // SetActiveCategory.
    ASSERT_VALID(pCategory);
    pCategory->SetParentRibbonBar(this);
    m_arCategories.Add(pCategory);
    return pCategory;
}

CZaraRibbonCategory* CZaraRibbonBar::GetCategory(int nIndex) const
{
    // An index out of range gives null, which lets the return from print preview pass over a
    // stored index that no longer fits.
    return nIndex >= 0 && nIndex < m_arCategories.GetSize() ? m_arCategories[nIndex] : nullptr;
}

int CZaraRibbonBar::GetCategoryIndex(const CZaraRibbonCategory* pCategory) const
{
    // Only pointers are compared, so null or another bar's category gives -1 without being
    // touched. SetActiveCategory relies on this for its first test.
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
        if (m_arCategories[i] == pCategory)
            return (int)i;
    return -1;
}

BOOL CZaraRibbonBar::IsCategoryShown(const CZaraRibbonCategory* pCategory) const
{
    // Three separate reasons can hide a category: its own flag, the current mode and the user's
    // customization. Clearing one does not show it while another still holds.
    return pCategory != nullptr && pCategory->IsVisible() && !pCategory->IsHiddenByMode() &&
           !m_customization.IsCategoryHidden(pCategory);
}

BOOL CZaraRibbonBar::SetActiveCategory(CZaraRibbonCategory* pCategory, BOOL bForceRestore)
{
    if (GetCategoryIndex(pCategory) < 0 || !IsCategoryShown(pCategory))
        return FALSE;
    // Choosing the active category again succeeds without a new layout, unless the caller wants
    // minimised panels brought back.
    if (pCategory == m_pActiveCategory && !bForceRestore)
        return TRUE;
    // The old category is switched off before the pointer moves on; when the same category is
    // restored this step is skipped.
    if (m_pActiveCategory != nullptr && m_pActiveCategory != pCategory)
        m_pActiveCategory->SetActive(FALSE);
    m_pActiveCategory = pCategory;
    m_bNoActiveCategory = FALSE;
    // Bit 1 of the hide flags stands for minimised panels. Without bForceRestore a category can
    // become active while the bar stays minimised.
    if (bForceRestore && (m_dwHideFlags & 1) != 0)
        pCategory->ShowRibbonPanels(TRUE);
    pCategory->SetActive(TRUE);
    if (GetSafeHwnd() != nullptr) {
        // The bar keeps its size, so no WM_SIZE lays the new category out.
        AdjustParentLayout();
        RecalcLayout();
        RepaintBar();
    }
    return TRUE;
}

BOOL CZaraRibbonBar::Is2010Look() const
{
    // The order decides: an open backstage view forces the look, then an explicit setting counts,
    // and only then is the visual manager asked.
    if (m_bBackstageShown)
        return TRUE;
    if (m_b2010LookSet)
        return m_b2010Look;
    return CZaraVisualManager::GetInstance()->IsRibbon2010Look();
}

// ---- contextual categories

void CZaraRibbonBar::AddContextCaption(CZaraRibbonContextCaption* pCaption)
{
    ASSERT_VALID(pCaption);
    pCaption->SetParentRibbonBar(this);
    m_arContextCaptions.Add(pCaption);
}

CZaraRibbonContextCaption* CZaraRibbonBar::FindContextCaption(UINT uiContextID) const
{
    // The first caption with the ID wins; null tells the caller that the context has none.
    for (INT_PTR i = 0; i < m_arContextCaptions.GetSize(); ++i)
        if (m_arContextCaptions[i]->GetContextID() == uiContextID)
            return m_arContextCaptions[i];
    return nullptr;
}

void CZaraRibbonBar::GetVisibleContextCaptions(
    CArray<CZaraRibbonContextCaption*, CZaraRibbonContextCaption*>& arCaptions) const
{
    // Found captions are appended, and the array is not emptied first. An ID of 0 marks a category
    // without a context, which is why 0 can serve as the starting value.
    UINT uiLastID = 0;
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
        const CZaraRibbonCategory* pCategory = m_arCategories[i];
        const UINT uiID = (UINT)pCategory->m_nContextID;
        // Neighbouring categories of one context share a caption: the IDs 5, 5, 7 give two
        // captions, while 5, 7, 5 give three. A hidden category is skipped without changing the
        // last ID, so 5, hidden 7, 5 give one.
        if (uiID == 0 || uiID == uiLastID || !pCategory->IsVisible() || pCategory->IsHiddenByMode())
            continue;
        if (CZaraRibbonContextCaption* pCaption = FindContextCaption(uiID))
            arCaptions.Add(pCaption);
        uiLastID = uiID;
    }
}

// ---- print preview

void CZaraRibbonBar::SetPrintPreviewMode(BOOL bSet)
{
    // A repeated request would take the preview category for the one to
    // return to (or leave with none): the mode is kept as it is. Without a
    // preview category the mode is never entered.
    if (!m_bIsPrintPreview || !bSet == !m_bPrintPreviewMode || (bSet && m_pPrintPreviewCategory == nullptr))
        return;
    m_bPrintPreviewMode = bSet;
    if (bSet) {
        CZaraRibbonCategory* pPreview = m_pPrintPreviewCategory;
        // The first three panels of the preview category are passed on, with null for each one it
        // lacks.
        SetPrintPreviewPanels(pPreview->GetPanelCount() > 0 ? pPreview->GetPanel(0) : nullptr,
                              pPreview->GetPanelCount() > 1 ? pPreview->GetPanel(1) : nullptr,
                              pPreview->GetPanelCount() > 2 ? pPreview->GetPanel(2) : nullptr);
        m_arHiddenForPreview.RemoveAll();
        for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
            // Only categories shown now are noted, so those hidden before stay hidden on return.
            // With four categories of which number 2 is hidden, the list becomes 0, 1, 3.
            if (IsCategoryShown(m_arCategories[i])) {
                m_arHiddenForPreview.Add((int)i);
                m_arCategories[i]->SetVisible(FALSE);
            }
        }
        // Comes after the loop, which would otherwise hide the preview category again if it is
        // among the bar's categories.
        pPreview->SetVisible(TRUE);
        if (m_pActiveCategory != nullptr)
            m_pActiveCategory->SetActive(FALSE);
        // May be null; leaving the preview then finds nothing to return to and sets
        // m_bNoActiveCategory again.
        m_pPrevActiveCategory = m_pActiveCategory;
        m_pActiveCategory = pPreview;
        // The bar had no active category until now, so the frame is laid out afresh before the
        // preview category is activated.
        if (m_bNoActiveCategory) {
            m_bNoActiveCategory = FALSE;
            if (GetSafeHwnd() != nullptr) {
                AdjustParentLayout();
                if (CFrameWnd* pFrame = GetParentFrame()) {
                    pFrame->RecalcLayout();
                    pFrame->RedrawWindow(nullptr, nullptr,
                                         RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                }
            }
        }
        pPreview->SetActive(TRUE);
    } else {
        if (m_pActiveCategory != nullptr) {
            m_pActiveCategory->SetActive(FALSE);
            // The preview's tab gives up its place, so no old rectangle remains when the normal
            // tabs come back.
            m_pActiveCategory->GetTab().SetRect(CRect(0, 0, 0, 0));
        }
        // The indexes refer to the order of m_arCategories at the time the preview began, so
        // categories must not be reordered while it is on.
        for (INT_PTR i = 0; i < m_arHiddenForPreview.GetSize(); ++i)
            if (CZaraRibbonCategory* pCategory = GetCategory(m_arHiddenForPreview[i]))
                pCategory->SetVisible(TRUE);
        m_arHiddenForPreview.RemoveAll();
        if (m_pPrintPreviewCategory != nullptr) {
            m_pPrintPreviewCategory->SetVisible(FALSE);
            m_pPrintPreviewCategory->GetTab().SetRect(CRect(0, 0, 0, 0));
        }
        // The former category is visible again by now and can be activated; the saved pointer is
        // cleared so that it cannot be used twice.
        m_pActiveCategory = m_pPrevActiveCategory;
        m_pPrevActiveCategory = nullptr;
        if (m_pActiveCategory != nullptr)
            m_pActiveCategory->SetActive(TRUE);
        else
            m_bNoActiveCategory = TRUE;
    }
    if (GetSafeHwnd() != nullptr) {
        AdjustParentLayout();
        RecalcLayout();
        RepaintBar();
    }
}

// ---- the backstage view's horizontal scroll bar

void CZaraRibbonBar::SetBackstageHorzScrollPos(int nPos)
{
    if (nPos == m_nBackstageHorzScrollPos)
        return;
    // The position is kept even without a window, and only the redraw is left out.
    m_nBackstageHorzScrollPos = nPos;
    if (GetSafeHwnd() == nullptr)
        return;
    // Takes its left and right edges from the caption and its top and bottom from the backstage
    // band, so just that strip is painted again.
    const CRect rectBand(m_rectCaption.left, m_rectBackstageBand.top, m_rectCaption.right, m_rectBackstageBand.bottom);
    RedrawWindow(rectBand, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CFrameWnd* pFrame = GetParentFrame();
    // Without a DWM caption the frame's non-client area has to follow the new position too, hence
    // RDW_FRAME on the frame itself.
    if (pFrame != nullptr && !CZaraVisualManager::GetInstance()->IsDwmCaptionSupported())
        pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraRibbonBar::SetBackstageHorzScrollVisible(BOOL bVisible)
{
    // The backstage panel reports this each time it adjusts its scroll bars, so without this test
    // every such layout would repaint the frame.
    if (bVisible == m_bBackstageHorzScrollVisible)
        return;
    m_bBackstageHorzScrollVisible = bVisible;
    CFrameWnd* pFrame = GetSafeHwnd() != nullptr ? GetParentFrame() : nullptr;
    if (pFrame != nullptr && !CZaraVisualManager::GetInstance()->IsDwmCaptionSupported())
        pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- element search

CZaraBaseRibbonElement* CZaraRibbonBar::FindByID(UINT uiCmdID, BOOL bVisibleOnly, BOOL bExcludeQAT,
                                                 BOOL bNonCustomOnly) const
{
    // The first match wins, in the order of the search: quick access toolbar, main categories,
    // caption elements, categories, the extra element, tab elements. Callers that want an element
    // of the bar's layout rather than one on the toolbar pass bExcludeQAT.
    if (!bExcludeQAT)
        if (CZaraBaseRibbonElement* pElem = const_cast<CZaraRibbonQuickAccessToolbar&>(m_QAToolbar).FindByID(uiCmdID))
            return pElem;
    for (CZaraRibbonCategory* pMain : {m_pMainCategory, m_pMainCategory2010})
        if (pMain != nullptr)
            if (CZaraBaseRibbonElement* pElem = pMain->FindByID(uiCmdID, bVisibleOnly, TRUE))
                return pElem;
    for (INT_PTR i = 0; i < m_arCaptionElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arCaptionElements[i];
        // For caption elements an empty rectangle is what counts as not visible.
        if (bVisibleOnly && pElem->GetRect().IsRectEmpty())
            continue;
        if (CZaraBaseRibbonElement* pFound = pElem->FindByID(uiCmdID))
            return pFound;
    }
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
        CZaraRibbonCategory* pCategory = m_arCategories[i];
        if (bVisibleOnly && !IsCategoryShown(pCategory))
            continue;
        if (CZaraBaseRibbonElement* pElem = pCategory->FindByID(uiCmdID, bVisibleOnly, bNonCustomOnly))
            return pElem;
    }
    if (m_pExtraElement != nullptr && m_pExtraElement->GetID() == uiCmdID)
        return m_pExtraElement;
    return const_cast<CZaraRibbonButtonsGroup&>(m_TabElements).FindByID(uiCmdID);
}

namespace {

// The element of the application's own layout that a custom copy stands for.
CZaraBaseRibbonElement* CustomSource(const CZaraRibbonBar& bar, const CZaraBaseRibbonElement* pElement)
{
    if (pElement == nullptr)
        return nullptr;
    // The IDs 0 and -1 do not identify a command, so a search with them could return an unrelated
    // element.
    const UINT uiID = pElement->GetID();
    if (uiID == 0 || uiID == (UINT)-1)
        return nullptr;
    CZaraBaseRibbonElement* pSource = bar.FindByID(uiID, FALSE, TRUE, TRUE);
    // The search can still return a custom element, since bNonCustomOnly does not reach all the
    // places FindByID looks in. Neither such an element nor the asking element itself may serve as
    // the source.
    return pSource != pElement && pSource != nullptr && !pSource->IsCustom() ? pSource : nullptr;
}

}  // namespace

CSize CZaraRibbonBar::GetCustomImageSize(const CZaraBaseRibbonElement* pElement, BOOL bSmall) const
{
    CZaraBaseRibbonElement* pSource = CustomSource(*this, pElement);
    // A size of 0 by 0 tells the caller that there is no source to take an image from.
    return pSource != nullptr
               ? pSource->GetImageSize(bSmall ? CZaraBaseRibbonElement::kSmallImage : CZaraBaseRibbonElement::kLargeImage)
               : CSize(0, 0);
}

BOOL CZaraRibbonBar::DrawCustomImage(CDC* pDC, CZaraBaseRibbonElement* pElement, BOOL bSmall, CRect rectImage)
{
    CZaraBaseRibbonElement* pSource = CustomSource(*this, pElement);
    if (pSource == nullptr || pDC == nullptr)
        return FALSE;
    // The source draws in the copy's state.
    const BOOL bDisabled = pSource->m_bIsDisabled;
    // The source is a live element of the bar with a state of its own, so the flag is lent for
    // this one drawing and put back straight after.
    pSource->m_bIsDisabled = pElement->IsDisabled();
    pSource->DrawImage(pDC, bSmall ? CZaraBaseRibbonElement::kSmallImage : CZaraBaseRibbonElement::kLargeImage,
                       rectImage);
    pSource->m_bIsDisabled = bDisabled;
    return TRUE;
}

void CZaraRibbonBar::GetElementsByID(UINT uiCmdID, CZaraRibbonElementArray& arElements, BOOL bIncludeFloaty)
{
    // Old contents are dropped once here; the calls below then all add to the same array. Unlike
    // FindByID, this gathers the matches of every place it visits.
    arElements.RemoveAll();
    for (CZaraRibbonCategory* pMain : {m_pMainCategory, m_pMainCategory2010})
        if (pMain != nullptr)
            pMain->GetElementsByID(uiCmdID, arElements);
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
        m_arCategories[i]->GetElementsByID(uiCmdID, arElements);
    m_QAToolbar.GetElementsByID(uiCmdID, arElements);
    m_TabElements.GetElementsByID(uiCmdID, arElements);
    if (m_pExtraElement != nullptr)
        m_pExtraElement->GetElementsByID(uiCmdID, arElements);
    // The floating bar has a panel of its own, which is searched only on request and while its
    // window exists.
    CZaraRibbonFloaty* pFloaty = CZaraRibbonFloaty::GetCurrent();
    if (bIncludeFloaty && pFloaty != nullptr && pFloaty->GetSafeHwnd() != nullptr)
        if (CZaraRibbonPanel* pPanel = pFloaty->GetRibbonBar().GetPanel())
            pPanel->GetElementsByID(uiCmdID, arElements);
}

BOOL CZaraRibbonBar::IsCommandHiddenByMode(UINT uiCmdID)
{
    // A mask with all bits set means that no particular mode is in force, so nothing is hidden and
    // the search is spared.
    if (m_dwCurrentModeMask == (DWORD)-1)
        return FALSE;
    CZaraRibbonElementArray arElements;
    GetElementsByID(uiCmdID, arElements, TRUE);
    // One element outside the mode is enough. In mode 2 an element with mask 1 shares no bit and
    // gives TRUE, while mask 3 shares bit 2 and does not. A command found nowhere counts as not
    // hidden.
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i)
        if ((arElements[i]->GetModeMask() & m_dwCurrentModeMask) == 0)
            return TRUE;
    return FALSE;
}

void CZaraRibbonBar::GetElementsByName(LPCTSTR lpszName, CZaraRibbonElementArray& arElements, DWORD dwFlags)
{
    arElements.RemoveAll();
    for (CZaraRibbonCategory* pMain : {m_pMainCategory, m_pMainCategory2010})
        if (pMain != nullptr)
            pMain->GetElementsByName(lpszName, arElements, dwFlags);
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
        m_arCategories[i]->GetElementsByName(lpszName, arElements, dwFlags);
    // Tab elements come last in the result; the quick access toolbar and the extra element take no
    // part in a search by name.
    m_TabElements.GetElementsByName(lpszName, arElements, dwFlags);
}

// ---- minimising and frame services

void CZaraRibbonBar::ToggleMinimizeState()
{
    // Nothing happens when minimising is not allowed, when bit 2 of the hide flags is set or while
    // the backstage view is active.
    if (!CanMinimize() || (m_dwHideFlags & 2) != 0 || m_bBackstageActive)
        return;
    if (m_pActiveCategory != nullptr) {
        // Shows the panels if minimising is the sole reason they are hidden, and hides them if no
        // flag is set.
        m_pActiveCategory->ShowRibbonPanels(m_dwHideFlags == 1);
        RepaintBar();
    }
    if (GetSafeHwnd() == nullptr)
        return;
    // The flags are read after the change above, and the frame receives their lowest bit as 0 or
    // 1. The message goes out even when there is no active category.
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SendMessage(ZARA_ON_TOGGLE_RIBBON_MINIMIZE_STATE, (WPARAM)(m_dwHideFlags & 1), 0);
}

void CZaraRibbonBar::SetFrameActive(BOOL bActive)
{
    m_bFrameActive = bActive;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraRibbonBar::SetActiveMDIChild(CWnd* pWnd)
{
    // A null window becomes a null handle, which tells the caption buttons that there is no child;
    // other tab elements are passed over.
    const HWND hwnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    for (int i = 0; i < m_TabElements.GetCount(); ++i)
        if (auto* pButton = DYNAMIC_DOWNCAST(CZaraRibbonCaptionButton, m_TabElements.GetButton(i)))
            pButton->SetMDIChild(hwnd);
}

void CZaraRibbonBar::ResetAllPanelSizes()
{
    for (CZaraRibbonCategory* pMain : {m_pMainCategory, m_pMainCategory2010})
        if (pMain != nullptr)
            pMain->ResetPanelSizes();
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
        m_arCategories[i]->ResetPanelSizes();
}

void CZaraRibbonBar::ForceRecalcLayout(BOOL bRedrawFrame)
{
    // Sizes worked out with the old fonts would no longer fit, so they are dropped before the
    // fonts are updated.
    ResetAllPanelSizes();
    // The shared fonts are remade in their own objects: the bar's font
    // pointer still names the same role.
    g_globalData.UpdateFonts();
    m_bRecalcPending = TRUE;
    // A customization may just have hidden the active category. The first category still shown
    // takes over, and if there is none the bar is left with a null active category.
    if (m_pActiveCategory != nullptr && m_customization.IsCategoryHidden(m_pActiveCategory)) {
        m_pActiveCategory->SetActive(FALSE);
        m_pActiveCategory = nullptr;
        for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
            if (IsCategoryShown(m_arCategories[i])) {
                m_pActiveCategory = m_arCategories[i];
                m_pActiveCategory->SetActive(TRUE);
                break;
            }
        }
    }
    if (GetSafeHwnd() == nullptr)
        return;
    AdjustParentLayout();
    // The layout itself runs with the next paint (or size change), once
    // for however many changes come before it.
    Invalidate();
    CFrameWnd* pFrame = GetParentFrame();
    if (bRedrawFrame && pFrame != nullptr) {
        pFrame->RecalcLayout();
        // RDW_UPDATENOW with RDW_ALLCHILDREN paints the frame and its child windows before this
        // returns, so the pending layout need not wait for a later paint.
        pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

// A replaceable function, so the modal tracking can be exchanged. TPM_RETURNCMD makes it return
// the chosen command, or 0 when the menu is dismissed, instead of posting a message.
UINT (*CZaraRibbonBar::s_pfnTrackSysMenu)(HMENU, CPoint, CWnd*) = [](HMENU hMenu, CPoint point, CWnd* pWnd) -> UINT {
    return (UINT)::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0,
                                  pWnd->GetSafeHwnd(), nullptr);
};

void CZaraRibbonBar::ShowSysMenu(const CPoint& point)
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    // With FALSE this is the window's own copy of the system menu, so changes made here last
    // beyond this call.
    CMenu* pMenu = pParent != nullptr ? pParent->GetSystemMenu(FALSE) : nullptr;
    if (pMenu == nullptr)
        return;
    pMenu->SetDefaultItem(SC_CLOSE);
    const UINT uiOn = MF_BYCOMMAND | MF_ENABLED;
    const UINT uiOff = MF_BYCOMMAND | MF_GRAYED;
    const BOOL bZoomed = pParent->IsZoomed();
    // A maximised window can only be restored; any other can be sized, moved and maximised but not
    // restored.
    pMenu->EnableMenuItem(SC_SIZE, bZoomed ? uiOff : uiOn);
    pMenu->EnableMenuItem(SC_MOVE, bZoomed ? uiOff : uiOn);
    pMenu->EnableMenuItem(SC_MAXIMIZE, bZoomed ? uiOff : uiOn);
    pMenu->EnableMenuItem(SC_RESTORE, bZoomed ? uiOn : uiOff);
    const DWORD dwStyle = pParent->GetStyle();
    // The style tests come after the state tests so that they prevail: a window without a sizing
    // border gets Size greyed even when it is not maximised.
    if ((dwStyle & WS_THICKFRAME) == 0)
        pMenu->EnableMenuItem(SC_SIZE, uiOff);
    if ((dwStyle & WS_MAXIMIZEBOX) == 0) {
        // Deleted items stay gone from the window's menu. On a later call EnableMenuItem simply
        // finds no such item and changes nothing.
        pMenu->DeleteMenu(SC_RESTORE, MF_BYCOMMAND);
        pMenu->DeleteMenu(SC_MAXIMIZE, MF_BYCOMMAND);
    }
    if ((dwStyle & WS_MINIMIZEBOX) == 0)
        pMenu->DeleteMenu(SC_MINIMIZE, MF_BYCOMMAND);
    // The application's context menus show it in their look; the bar
    // tracks it only without them or when told to keep its own.
    if (g_pContextMenuManager != nullptr && !m_bOwnSystemMenu) {
        g_pContextMenuManager->ShowPopupMenu(pMenu->GetSafeHmenu(), point.x, point.y, pParent, FALSE, FALSE, FALSE);
        return;
    }
    // The menu's modal loop handles other messages: one may close the frame,
    // and this bar with it.
    CZaraAliveCheck parentAlive(pParent);
    const UINT uiCmd = s_pfnTrackSysMenu(pMenu->GetSafeHmenu(), point, this);
    // 0 means that nothing was chosen. The parent is tested first because sending to a frame
    // closed during the menu would use a destroyed object.
    if (uiCmd != 0 && parentAlive.IsAlive())
        pParent->SendMessage(WM_SYSCOMMAND, uiCmd, 0);
}

BOOL CZaraRibbonBar::PreTranslateMessage(MSG* pMsg)
{
    // Tools of the bar's tooltip are not hooked into their windows (an
    // edit's box is one): the tooltip sees the mouse and keys through here,
    // those of the bar's child windows too.
    zara::RelayBarInputToToolTip(m_pToolTip, pMsg);
    return CZaraControlBar::PreTranslateMessage(pMsg);
}

BOOL CZaraRibbonBar::OnNeedTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* /*pResult*/)
{
    // The message map sends requests from every tool ID here, so those of other tooltips are
    // turned down with FALSE and left to other handlers.
    if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMH);
    // Without TTF_IDISHWND the ID is not a window handle and must not be read as one below.
    if (!m_bRibbonToolTips || (pInfo->uFlags & TTF_IDISHWND) == 0)
        return TRUE;
    // A tool that is a window is an edit's box: the tip is its element's.
    auto* pCtrl = DYNAMIC_DOWNCAST(CZaraRibbonEditCtrl, CWnd::FromHandlePermanent((HWND)pNMH->idFrom));
    CZaraBaseRibbonElement* pElem = pCtrl != nullptr ? &pCtrl->GetOwnerRibbonEdit() : nullptr;
    // Called with null as well, which clears the help command of the tip shown before.
    SetHelpElement(pElem);
    if (pElem == nullptr)
        return TRUE;
    // Static because the tooltip reads the text through the pointer after this handler has
    // returned; a local string would be gone by then.
    static CString s_strTipText;
    if (!GetElementToolTipText(pElem, s_strTipText))
        s_strTipText = pElem->GetToolTipText();
    pInfo->lpszText = const_cast<LPWSTR>(s_strTipText.GetString());
    // The point (-1, -1) tells SetupToolTip to leave the tip's location alone.
    SetupToolTip(m_pToolTip, pElem, CPoint(-1, -1));
    return TRUE;
}

void CZaraRibbonBar::PopTooltip()
{
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->SendMessage(TTM_POP);
}

BOOL CZaraRibbonBar::DrawMenuImage(CDC* pDC, const CZaraToolbarMenuButton* pMenuItem, const CRect& rectImage)
{
    if (pMenuItem == nullptr)
        return FALSE;
    UINT uiCmdID = pMenuItem->m_nID;
    if (!CZaraBaseRibbonElement::IsCommandId(uiCmdID))
        return FALSE;
    // The edit commands of the ribbon's own edits stand for the standard ones.
    switch ((int)uiCmdID) {
    case -10002: uiCmdID = 0xE123; break;  // cut
    case -10003: uiCmdID = 0xE122; break;  // copy
    case -10004: uiCmdID = 0xE125; break;  // paste
    case -10005: uiCmdID = 0xE12A; break;  // select all
    default: break;
    }
    // The element attached to the menu item comes first. Only without one is the ID looked up,
    // leaving out the quick access toolbar and custom copies.
    CZaraBaseRibbonElement* pElem = pMenuItem->m_pRibbonElement;
    if (pElem == nullptr)
        pElem = FindByID(uiCmdID, FALSE, TRUE, TRUE);
    if (pElem == nullptr)
        return FALSE;

    // Size and drawing must both be unscaled to match the menu's image rectangle. The setting is
    // shared by the whole program, so no return may come between here and the line that restores
    // it.
    const BOOL bScaling = g_globalData.m_bScaling;
    g_globalData.m_bScaling = FALSE;
    const CSize sizeImage = pElem->GetImageSize(CZaraBaseRibbonElement::kSmallImage);
    BOOL bDrawn = FALSE;
    // An image larger than the space is not shrunk; it is left undrawn and the caller gets FALSE.
    if (sizeImage.cx > 0 && sizeImage.cy > 0 && sizeImage.cx <= rectImage.Width() &&
        sizeImage.cy <= rectImage.Height()) {
        CRect rect = rectImage;
        // Centres the image: a 16 pixel image in a 24 pixel rectangle leaves 4 on each side. With
        // an odd difference the rectangle stays one pixel larger, as 23 gives 3 on each side and
        // 17 in the middle.
        rect.DeflateRect((rect.Width() - sizeImage.cx) / 2, (rect.Height() - sizeImage.cy) / 2);
        const BOOL bDisabled = pElem->m_bIsDisabled;
        const int nCheck = pElem->m_nCheck;
        const BOOL bOnList = pElem->m_bIsDrawingOnList;
        // The element draws with the menu item's disabled and checked state. All three fields are
        // put back afterwards, since the same element also appears on the ribbon.
        pElem->m_bIsDisabled = (pMenuItem->m_nStyle & TBBS_DISABLED) != 0;
        pElem->m_nCheck = (pMenuItem->m_nStyle & TBBS_CHECKED) != 0 ? 1 : 0;
        pElem->m_bIsDrawingOnList = TRUE;
        bDrawn = pElem->OnDrawMenuImage(pDC, rect);
        pElem->m_bIsDisabled = bDisabled;
        pElem->m_nCheck = nCheck;
        pElem->m_bIsDrawingOnList = bOnList;
    }
    g_globalData.m_bScaling = bScaling;
    return bDrawn;
}

void CZaraRibbonBar::EnableToolTipsHelp(BOOL bEnable, LPCTSTR lpszHelpText)
{
    m_bHelpEnabled = bEnable;
    m_strHelpText = lpszHelpText != nullptr ? lpszHelpText : L"";
}

void CZaraRibbonBar::SetHelpElement(CZaraBaseRibbonElement* pElement)
{
    // Cleared before the tests, so an element that fails one of them leaves no command behind from
    // an earlier tip.
    m_nHelpCommandID = 0;
    if (!m_bHelpEnabled || DYNAMIC_DOWNCAST(CZaraRibbonButton, pElement) == nullptr)
        return;
    // An empty list allows help for all buttons; otherwise the command must be listed.
    if (!m_lstHelpCommands.IsEmpty() && m_lstHelpCommands.Find(pElement->GetID()) == nullptr)
        return;
    if (pElement->GetToolTipText().IsEmpty())
        return;
    m_nHelpCommandID = pElement->GetID();
}

void CZaraRibbonBar::SetupToolTip(CWnd* pToolTip, CZaraBaseRibbonElement* pElement, CPoint point)
{
    auto* pTip = DYNAMIC_DOWNCAST(CZaraToolTipCtrl, pToolTip);
    // Another kind of tooltip control is left as it is, because the settings below exist only in
    // CZaraToolTipCtrl.
    if (pTip == nullptr)
        return;
    if (m_bToolTipDescription && pElement != nullptr)
        pTip->SetDescription(pElement->GetDescription());
    auto* pButton = DYNAMIC_DOWNCAST(CZaraRibbonButton, pElement);
    const BOOL bHelp = m_bHelpEnabled && pButton != nullptr &&
                       (m_lstHelpCommands.IsEmpty() || m_lstHelpCommands.Find(pButton->GetID()) != nullptr);
    // The button is passed even without help, and null if the element is no button; a null text
    // stands for no help line.
    pTip->SetRibbonButton(pButton, bHelp ? (LPCWSTR)m_strHelpText : nullptr);
    pTip->SetFixedWidth(m_nToolTipWidthRegular, m_nToolTipWidthLargeImage);
    if (point != CPoint(-1, -1))
        pTip->SetLocation(point.x, point.y);
}

void CZaraRibbonBar::RepaintBar()
{
    // RDW_UPDATENOW paints before the call returns, so the state to be shown must be complete by
    // then.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraRibbonBar::SetMainButton(CZaraRibbonMainButton* pButton)
{
    // Null is accepted and leaves the bar without a main button, a case GetAccNeighbour allows
    // for.
    m_pMainButton = pButton;
    if (pButton != nullptr)
        pButton->SetParentRibbonBar(this);
}

CFont* CZaraRibbonBar::GetBackstageFont()
{
    // The font is asked for by message, so the window's answer counts. Without a window or a valid
    // font the shared regular font is returned, so the result is not null.
    CFont* pFont = GetSafeHwnd() != nullptr ? CFont::FromHandle((HFONT)SendMessage(WM_GETFONT)) : nullptr;
    return pFont != nullptr && pFont->GetSafeHandle() != nullptr ? pFont : &g_globalData.m_fontRegular;
}

void CZaraRibbonBar::OpenPinnedFile(LPCTSTR lpszPath)
{
    // Opening goes through the application object, so a pinned file takes the same way as other
    // documents the application opens; without that object nothing happens.
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(lpszPath);
}
