/*
 * Keeps the content of one ribbon tab: it owns its panels and loose elements and passes drawing,
 * mouse input, searches and state changes on to them. Panels arrive through AddPanel or CopyFrom,
 * and the walks over them run in the order in which they were added. The category's two scroll
 * buttons lie above the panels, so they are hit-tested first and drawn last. Icons come from a
 * small and a large image list, with grey or brightness-adjusted copies chosen at drawing time.
 * For accessibility the category's children are the panels that the current mode shows, numbered
 * from 1, and m_AccData holds the data of the child asked for last.
 */
#include "CZaraRibbonCategory.h"

#include "CZaraAliveCheck.h"
#include "CZaraBaseRibbonElement.h"
#include "CZaraGlobalData.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButtonsGroup.h"
#include "CZaraRibbonCmdUI.h"
#include "CZaraRibbonContextCaption.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraVisualManager.h"
#include "ZaraRibbonAccessibility.h"
#include "ZaraToolBarImagesTransparency.h"

#include <algorithm>
#include <ctime>

IMPLEMENT_DYNCREATE(CZaraRibbonCategory, CCmdTarget)

CZaraRibbonCategory::CZaraRibbonCategory()
{
    // No bar, no name and no resources: the image lists stay unloaded, and no grey copies are made
    // because there is no bar to ask for them.
    Initialize(nullptr, nullptr, 0, 0, CSize(0, 0), CSize(0, 0));
}

CZaraRibbonCategory::CZaraRibbonCategory(CZaraRibbonBar* pBar, LPCTSTR lpszName, UINT uiSmallImagesResID,
                                         UINT uiLargeImagesResID, CSize sizeSmallImage, CSize sizeLargeImage)
{
    Initialize(pBar, lpszName, uiSmallImagesResID, uiLargeImagesResID, sizeSmallImage, sizeLargeImage);
}

void CZaraRibbonCategory::Initialize(CZaraRibbonBar* pBar, LPCTSTR lpszName, UINT uiSmallImagesResID,
                                     UINT uiLargeImagesResID, CSize sizeSmallImage, CSize sizeLargeImage)
{
    // Must come first, since it resets the bar pointer. The bar must then be set before the grey
    // images at the end, because UseGrayImagesForDisabled asks it.
    CommonInit();
    m_pParentRibbonBar = pBar;
    m_Tab.SetParentCategory(this);
    SetName(lpszName);
    // A line feed ends the name; the keys after it replace those of the name.
    const int nNewLine = m_strName.Find(L'\n');
    // SetName has already removed the '&' signs and set their keys. For "&Home\nH1" it leaves the
    // name "Home\nH1" with key "H"; here the keys become "H1" and the name "Home". SetName called
    // on its own does not split at a line feed.
    if (nNewLine >= 0) {
        m_Tab.SetKeys(m_strName.Mid(nNewLine + 1));
        m_strName = m_strName.Left(nNewLine);
    }
    // A size of (0, 0) leaves the list's own size alone; one non-zero side is enough to set it.
    if (sizeSmallImage.cx != 0 || sizeSmallImage.cy != 0)
        m_SmallImages.SetImageSize(sizeSmallImage);
    if (sizeLargeImage.cx != 0 || sizeLargeImage.cy != 0)
        m_LargeImages.SetImageSize(sizeLargeImage);
    if (uiSmallImagesResID != 0)
        m_SmallImages.Load(uiSmallImagesResID);
    if (uiLargeImagesResID != 0)
        m_LargeImages.Load(uiLargeImagesResID);
    // Images of another size, such as 24 by 24, stay as loaded at any display scale.
    if (g_globalData.m_bScaling && g_globalData.m_dblScale != 1.0) {
        // Only the standard sizes are scaled with the display.
        if (sizeSmallImage == CSize(16, 16)) {
            zara::AdoptToolBarImagesTransparentColor(m_SmallImages);
            m_SmallImages.ScaleImages(g_globalData.m_dblScale);
        }
        if (sizeLargeImage == CSize(32, 32)) {
            zara::AdoptToolBarImagesTransparentColor(m_LargeImages);
            m_LargeImages.ScaleImages(g_globalData.m_dblScale);
        }
    }
    // Copied after the scaling, so the grey images match the normal ones in size. If the bar asks
    // for grey images only later, DrawImage makes the copies on first use.
    if (UseGrayImagesForDisabled()) {
        if (m_SmallImages.GetCount() > 0 && m_SmallImages.CopyTo(m_SmallImagesGrey))
            m_SmallImagesGrey.GrayImages(1.0);
        if (m_LargeImages.GetCount() > 0 && m_LargeImages.CopyTo(m_LargeImagesGrey))
            m_LargeImagesGrey.GrayImages(1.0);
    }
}

// Gives the state of a category that belongs to no bar and has not been laid out. Image lists,
// panels and elements are not touched, so this does not empty a category already in use.
void CZaraRibbonCategory::CommonInit()
{
    m_nKey = -1;
    // With all bits set, IsHiddenByMode hides the category under no mode mask that has at least
    // one bit set.
    m_dwModeMask = (DWORD)-1;
    m_bOwnPanelOrder = FALSE;
    m_bIsActive = FALSE;
    m_bIsVisible = TRUE;
    m_bIsCustom = FALSE;
    m_nReserved = 0;
    m_bColumnLayout = FALSE;
    m_pParentRibbonBar = nullptr;
    m_pParentMenuBar = nullptr;
    m_bMouseIsPressed = FALSE;
    m_rect.SetRectEmpty();
    m_nScrollOffset = 0;
    // No real width equals -1, so it stands for "no width remembered". OnRTLChanged and
    // SetColumnLayout put it back when the old layout no longer holds.
    m_nLastCategoryWidth = -1;
    m_nLastCategoryOffsetY = 0;
    m_nMinWidth = -1;
    m_nFullHeight = -1;
    // -1 marks a category that is not active; SetActive stores a clock value here.
    m_nActivationTime = -1;
    m_bHideWhenEmpty = FALSE;
    m_bScrollingEnabled = TRUE;
    m_rectTabs.SetRectEmpty();
    m_nContextValue = 0;
    // 0 means that the category belongs to no context caption; GetContextColor relies on it.
    m_nContextID = 0;
    m_nReserved2 = 0;
    m_nReserved3 = 0;
    m_ScrollLeft.SetParentCategory(this);
    m_ScrollRight.SetParentCategory(this);
    m_ScrollLeft.m_bIsLeft = TRUE;
    m_ScrollRight.m_bIsLeft = FALSE;
    m_ScrollLeft.m_bIsVert = m_ScrollRight.m_bIsVert = m_bColumnLayout;
}

// Panels and loose elements belong to the category from the moment they are added. The same
// pointer must not be added twice or deleted elsewhere, or it would be deleted twice.
CZaraRibbonCategory::~CZaraRibbonCategory()
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        delete m_arPanels[i];
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        delete m_arElements[i];
}

// ---- naming

void CZaraRibbonCategory::SetName(LPCTSTR lpszName)
{
    // Each '&' goes and the character after it stays and becomes a key.
    const CString strText = lpszName != nullptr ? lpszName : L"";
    // "A&dd-&Ins" gives the name "Add-Ins" and the keys "dI". An '&' at the very end has no
    // character after it and is dropped. A null name counts as empty and clears the keys as well.
    CString strKeys;
    m_strName.Empty();
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (strText[i] == L'&') {
            if (++i < strText.GetLength()) {
                m_strName += strText[i];
                strKeys += strText[i];
            }
            continue;
        }
        m_strName += strText[i];
    }
    m_Tab.SetKeys(strKeys);
}

// A name given by the user goes before the category's own. An empty result becomes one space, so
// the caller never gets an empty string, and upper case applies to the tab alone.
CString CZaraRibbonCategory::GetDisplayName(BOOL bForTab) const
{
    CString strName = m_strName;
    if (m_pParentRibbonBar != nullptr) {
        CString strUser;
        if (m_pParentRibbonBar->GetCustomizationState().GetCategoryName(this, strUser))
            strName = strUser;
    }
    if (strName.IsEmpty())
        strName = L" ";
    if (bForTab && CZaraVisualManager::GetInstance()->IsRibbonTextUpperCase())
        strName.MakeUpper();
    return strName;
}

// One common bit is enough to show the category: mask 3 is visible in mode 1 (3 & 1 = 1), mask 2
// is not (2 & 1 = 0). Without a bar nothing is hidden by mode.
BOOL CZaraRibbonCategory::IsHiddenByMode() const
{
    return m_pParentRibbonBar != nullptr && (m_dwModeMask & m_pParentRibbonBar->GetCurrentModeMask()) == 0;
}

// ---- activation

void CZaraRibbonCategory::SetActive(BOOL bIsActive)
{
    // Without a bar the call changes nothing, so a category must have its bar before it can be
    // activated.
    if (m_bIsActive == bIsActive || m_pParentRibbonBar == nullptr)
        return;
    // While the panels are hidden, the new state is just recorded: no elements are shown, no
    // layout runs and the activation time stays as it was.
    if ((m_pParentRibbonBar->GetHideFlags() & 1) != 0) {
        m_bIsActive = bIsActive;
        return;
    }
    // A caption on glass keeps the ribbon's state as the frame drew it.
    const BOOL bGlassCaption =
        m_pParentRibbonBar->IsReplaceFrameCaption() && CZaraVisualManager::GetInstance()->IsDwmCaptionSupported();
    // This shows the elements whichever way the state is changing, so the ShowElements call below
    // must come after it to hide them again on deactivation.
    if (!bGlassCaption)
        ShowRibbonPanels(TRUE);
    m_bIsActive = bIsActive;
    ShowElements(bIsActive);
    // clock() counts in CLOCKS_PER_SEC units, not in wall-clock time.
    m_nActivationTime = bIsActive ? (long)clock() : -1;
}

void CZaraRibbonCategory::ShowRibbonPanels(BOOL bShow)
{
    if (m_pParentRibbonBar == nullptr)
        return;
    // The flag is set before the layout below, so that the layout already works with the new
    // state. It is also what SetActive tests to see whether the panels are hidden.
    m_pParentRibbonBar->SetHideFlags(bShow ? 0 : 1);
    ShowElements(bShow);
    // A bar without a window has nothing to lay out; the flag and the elements are up to date all
    // the same.
    if (m_pParentRibbonBar->GetSafeHwnd() == nullptr)
        return;
    if (CFrameWnd* pFrame = m_pParentRibbonBar->GetParentFrame())
        pFrame->RecalcLayout();
    else
        m_pParentRibbonBar->AdjustParentLayout();
}

void CZaraRibbonCategory::ShowElements(BOOL bShow)
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        m_arPanels[i]->ShowElements(bShow);
}

void CZaraRibbonCategory::OnRTLChanged(BOOL bIsRTL)
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        m_arPanels[i]->OnRTLChanged(bIsRTL);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        m_arElements[i]->OnRTLChanged(bIsRTL);
    // Forgets the remembered width, so that an unchanged width cannot pass for an unchanged
    // layout.
    m_nLastCategoryWidth = -1;
}

void CZaraRibbonCategory::OnChangeFont()
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        m_arPanels[i]->OnChangeFont();
}

void CZaraRibbonCategory::AddToolTips()
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        m_arPanels[i]->AddToolTips();
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        m_arElements[i]->AddToolTips();
}

// A main panel counts only while it is the sole panel; with a second panel beside it the answer is
// null.
CZaraRibbonPanel* CZaraRibbonCategory::GetMainPanel() const
{
    return m_arPanels.GetSize() == 1 && m_arPanels[0]->IsMainPanel() ? m_arPanels[0] : nullptr;
}

BOOL CZaraRibbonCategory::Is2010Look() const
{
    return m_pParentRibbonBar != nullptr && m_pParentRibbonBar->Is2010Look();
}

// Climbs from the menu bar that hosts the category to its frame. The answer is null for a category
// with no menu bar, or when the frame is not a popup menu.
CZaraBaseRibbonElement* CZaraRibbonCategory::GetDropDownOwner() const
{
    if (m_pParentMenuBar == nullptr)
        return nullptr;
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, m_pParentMenuBar->GetParentFrame());
    return pPopup != nullptr ? pPopup->GetParentRibbonElement() : nullptr;
}

// ---- panels and elements

CZaraRibbonPanel* CZaraRibbonCategory::AddPanel(CZaraRibbonPanel* pPanel)
{
    // The category takes the panel over and deletes it in the destructor. Null is handed back and
    // nothing is added.
    if (pPanel == nullptr)
        return nullptr;
    pPanel->m_pCategory = this;
    pPanel->GetDefaultButton().SetParentCategory(this);
    pPanel->GetLaunchButton().SetParentCategory(this);
    // Reaches the elements the panel holds at this moment, so fill the panel first or give later
    // elements their category separately.
    for (int i = 0; i < pPanel->GetCount(); ++i)
        pPanel->GetElement(i)->SetParentCategory(this);
    m_arPanels.Add(pPanel);
    return pPanel;
}

CZaraRibbonPanel* CZaraRibbonCategory::GetPanel(int nIndex) const
{
    return m_arPanels[nIndex];  // an index out of range is refused (invalid argument)
}

int CZaraRibbonCategory::GetPanelIndex(const CZaraRibbonPanel* pPanel) const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        if (m_arPanels[i] == pPanel)
            return (int)i;
    }
    return -1;
}

// PtInRect leaves out the right and bottom edges, so a point on the border between two touching
// panels belongs to just one of them.
CZaraRibbonPanel* CZaraRibbonCategory::GetPanelFromPoint(CPoint point) const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        if (m_arPanels[i]->GetRect().PtInRect(point))
            return m_arPanels[i];
    }
    return nullptr;
}

CZaraRibbonPanel* CZaraRibbonCategory::FindPanelWithElem(const CZaraBaseRibbonElement* pElement) const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        if (m_arPanels[i]->HasElement(pElement))
            return m_arPanels[i];
    }
    return nullptr;
}

// Appends to the caller's array and returns the size of the whole array, so the array must come in
// empty for the result to be the number of visible panels. The accessibility methods all number
// their children by this list.
int CZaraRibbonCategory::GetVisiblePanels(CArray<CZaraRibbonPanel*, CZaraRibbonPanel*>& arPanels) const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        if (!m_arPanels[i]->IsHiddenByMode())
            arPanels.Add(m_arPanels[i]);
    }
    return (int)arPanels.GetSize();
}

// Loose elements are looked at before the panels, by their own ID alone, and bVisibleOnly leaves
// them out. bNonCustomOnly is passed to the panels and does not affect the loose elements.
CZaraBaseRibbonElement* CZaraRibbonCategory::FindByID(UINT uiCmdID, BOOL bVisibleOnly, BOOL bNonCustomOnly) const
{
    for (INT_PTR i = 0; i < m_arElements.GetSize() && !bVisibleOnly; ++i)
        if (m_arElements[i]->GetID() == uiCmdID)
            return m_arElements[i];
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        if (CZaraBaseRibbonElement* pFound = m_arPanels[i]->FindByID(uiCmdID, bNonCustomOnly))
            return pFound;
    }
    return nullptr;
}

// Adds to what the array already holds, whereas GetElements empties it first. Panel elements come
// before the loose ones.
void CZaraRibbonCategory::GetElementsByID(UINT uiCmdID, CZaraRibbonElementArray& arElements)
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        m_arPanels[i]->GetElementsByID(uiCmdID, arElements);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        if (m_arElements[i]->GetID() == uiCmdID)
            arElements.Add(m_arElements[i]);
}

void CZaraRibbonCategory::GetElementsByName(LPCTSTR lpszName, CZaraRibbonElementArray& arElements, DWORD dwFlags)
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        m_arPanels[i]->GetElementsByName(lpszName, arElements, dwFlags);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        m_arElements[i]->GetElementsByName(lpszName, arElements, dwFlags);
}

void CZaraRibbonCategory::AddElement(CZaraBaseRibbonElement* pElement)
{
    // The category now owns the element. Loose elements are found by ID and name and get tool
    // tips, but the drawing and hit testing here go through the panels and do not reach them.
    ASSERT_VALID(pElement);
    pElement->SetParentCategory(this);
    m_arElements.Add(pElement);
}

void CZaraRibbonCategory::GetElements(CZaraRibbonElementArray& arElements)
{
    // Emptied once, before the loop, because all panels collect into the same array. The pointers
    // stay owned by the panels and the category.
    arElements.RemoveAll();
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        m_arPanels[i]->GetElements(arElements);
    arElements.Append(m_arElements);
}

void CZaraRibbonCategory::GetVisibleElements(CZaraRibbonElementArray& arElements)
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        m_arPanels[i]->GetVisibleElements(arElements);
}

CZaraBaseRibbonElement* CZaraRibbonCategory::GetDroppedDown() const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        if (CZaraBaseRibbonElement* pElement = m_arPanels[i]->GetDroppedDown())
            return pElement;
    }
    return nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonCategory::GetFocused() const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        if (CZaraBaseRibbonElement* pElement = m_arPanels[i]->GetFocused())
            return pElement;
    }
    return nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonCategory::HitTest(CPoint point, BOOL bCheckPanelCaption) const
{
    // The cast is needed because GetScrollButtonAt hands out pointers to members that can be
    // changed. The scroll buttons go first: they are drawn over the panels, so a point on one must
    // not reach the panel beneath.
    CZaraRibbonCategory* pThis = const_cast<CZaraRibbonCategory*>(this);
    if (CZaraRibbonCategoryScroll* pScroll = pThis->GetScrollButtonAt(point))
        return pScroll;
    CZaraRibbonPanel* pPanel = GetPanelFromPoint(point);
    return pPanel != nullptr ? pPanel->HitTest(point, bCheckPanelCaption) : nullptr;
}

// A scroll button with an empty rectangle contains no point, so a button that is not in use can
// never be hit.
CZaraRibbonCategoryScroll* CZaraRibbonCategory::GetScrollButtonAt(CPoint point)
{
    if (m_ScrollLeft.GetRect().PtInRect(point))
        return &m_ScrollLeft;
    if (m_ScrollRight.GetRect().PtInRect(point))
        return &m_ScrollRight;
    return nullptr;
}

void CZaraRibbonCategory::OnUpdateCmdUI(CZaraRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // A category in a popup goes with the popup an update handler closes.
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        m_arPanels[i]->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler);
        // After this answer the category itself may be deleted, so the loop must not read
        // m_arPanels again, not even for its size.
        if (pCmdUI->IsHostGone())
            return;
    }
}

// The first panel that handles the notification ends the walk; FALSE means that none of them did.
BOOL CZaraRibbonCategory::NotifyControlCommand(BOOL bAccelerator, int nNotifyCode, WPARAM wParam, LPARAM lParam)
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        if (m_arPanels[i]->NotifyControlCommand(bAccelerator, nNotifyCode, wParam, lParam))
            return TRUE;
    }
    return FALSE;
}

// ---- drawing and the mouse

void CZaraRibbonCategory::OnDraw(CDC* pDC)
{
    // A category without a laid-out rectangle draws nothing, not even its background.
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->OnDrawRibbonCategoryBackground(pDC, this, m_rect);
    // A scroll button has a rectangle only when it is in use, so one non-empty rectangle means
    // that the panels may run past the edges and need clipping.
    const BOOL bScrolls = !m_ScrollLeft.GetRect().IsRectEmpty() || !m_ScrollRight.GetRect().IsRectEmpty();
    CRgn rgnClip;
    if (bScrolls) {
        CRect rectClip = m_rect;
        // With a tab margin of 3, a category at (0, 0, 400, 100) clips its panels to (2, 3, 398,
        // 96). If nothing is left of the rectangle, no region is made and the panels draw
        // unclipped.
        rectClip.DeflateRect(2, pLook->GetRibbonCategoryTabMargin(), 2, 4);
        if (!rectClip.IsRectEmpty()) {
            rgnClip.CreateRectRgnIndirect(rectClip);
            pDC->SelectClipRgn(&rgnClip);
        }
    }
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        m_arPanels[i]->OnDraw(pDC);
    // The clip must go before the scroll buttons are drawn, or they would be cut at its edge. A
    // null region removes all clipping from the device context, including any the caller had
    // selected.
    if (rgnClip.GetSafeHandle() != nullptr)
        pDC->SelectClipRgn(nullptr);
    m_ScrollLeft.OnDraw(pDC);
    m_ScrollRight.OnDraw(pDC);
}

CZaraBaseRibbonElement* CZaraRibbonCategory::OnLButtonDown(CPoint point)
{
    if (CZaraRibbonCategoryScroll* pScroll = GetScrollButtonAt(point)) {
        // The click may scroll the panels and so move or empty the button's rectangle, which is
        // why the point is tested again afterwards.
        pScroll->OnClick(point);
        // The caller repeats only while the same button stays under the mouse.
        return GetScrollButtonAt(point) == pScroll ? pScroll : nullptr;
    }
    CZaraRibbonPanel* pPanel = GetPanelFromPoint(point);
    if (pPanel == nullptr)
        return nullptr;
    // Set before the panel gets the click; nothing of the category is touched once the panel has
    // returned.
    m_bMouseIsPressed = TRUE;
    return pPanel->OnLButtonDown(point);
}

void CZaraRibbonCategory::OnLButtonUp(CPoint point)
{
    // Both buttons are released wherever the mouse comes up, since it may have left the one that
    // was pressed.
    m_ScrollLeft.m_bIsPressed = FALSE;
    m_ScrollRight.m_bIsPressed = FALSE;
    if (CZaraRibbonPanel* pPanel = GetPanelFromPoint(point)) {
        m_bMouseIsPressed = FALSE;
        pPanel->OnLButtonUp(point);
    }
}

CZaraRibbonPanel* CZaraRibbonCategory::OnMouseMove(CPoint point)
{
    m_ScrollLeft.OnMouseMove(point);
    m_ScrollRight.OnMouseMove(point);
    // While a scroll button is held, the panels keep their highlight as it is, and null is
    // returned as if no panel had been highlighted.
    if (m_ScrollLeft.IsPressed() || m_ScrollRight.IsPressed())
        return nullptr;
    return HighlightPanel(GetPanelFromPoint(point), point);
}

CZaraRibbonPanel* CZaraRibbonCategory::HighlightPanel(CZaraRibbonPanel* pHLPanel, CPoint point)
{
    // A panel that answers gone took this category with its window: the
    // walk ends there, and the caller checks its own window.
    CWnd* pWnd = m_pParentMenuBar != nullptr ? static_cast<CWnd*>(m_pParentMenuBar) : m_pParentRibbonBar;
    // Ends up as the panel that was highlighted on entry, which can be pHLPanel itself. Null can
    // mean either that there was none or that the category is gone.
    CZaraRibbonPanel* pPrevious = nullptr;
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        CZaraRibbonPanel* pPanel = m_arPanels[i];
        if (!pPanel->IsHighlighted())
            continue;
        pPrevious = pPanel;
        // The old highlight goes off before the new one comes on below, so two panels are not
        // highlighted together. pHLPanel is skipped here, so it does not flicker off and on.
        if (pPanel != pHLPanel && !pPanel->Highlight(FALSE, point))
            return nullptr;
    }
    if (pHLPanel != nullptr && !pHLPanel->Highlight(TRUE, point))
        return nullptr;
    // Paints what the highlight change has invalidated at once, without waiting for the next paint
    // message.
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->UpdateWindow();
    return pPrevious;
}

BOOL CZaraRibbonCategory::OnCancelMode()
{
    // Cleared before the loop, because after a FALSE from a panel the category must not be
    // touched.
    m_bMouseIsPressed = FALSE;
    // A panel that answers gone took this category with its window.
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        if (!m_arPanels[i]->OnCancelMode())
            return FALSE;
    return TRUE;
}

// ---- accessibility

CWnd* CZaraRibbonCategory::GetAccParentWnd()
{
    return m_pParentRibbonBar;
}

HRESULT CZaraRibbonCategory::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    return zara::ribbon::WindowDispatch(m_pParentRibbonBar, ppdispParent);
}

HRESULT CZaraRibbonCategory::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    // Child numbers count the visible panels from 1. With panels A, B and C and B hidden by the
    // mode, child 2 is C. They shift when the mode changes, so they must not be kept.
    CArray<CZaraRibbonPanel*, CZaraRibbonPanel*> panels;
    GetVisiblePanels(panels);
    if (varChild.vt != VT_I4 || varChild.lVal < 1 || varChild.lVal > panels.GetSize())
        return S_FALSE;
    *ppdispChild = panels[varChild.lVal - 1]->GetAccessible();
    return *ppdispChild != nullptr ? S_OK : S_FALSE;
}

HRESULT CZaraRibbonCategory::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                         VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    CRect rect;
    if (varChild.lVal == CHILDID_SELF) {
        if (m_pParentRibbonBar == nullptr || m_pParentRibbonBar->GetSafeHwnd() == nullptr)
            return S_FALSE;
        // m_rect is in client coordinates of the bar and has to be converted. A child's rectangle
        // is passed on as FillAccessibleData left it.
        rect = m_rect;
        m_pParentRibbonBar->ClientToScreen(&rect);
    } else {
        SetChildAccData(varChild.lVal);
        rect = m_AccData.m_rectLocation;
    }
    return zara::ribbon::AnswerLocation(rect, pxLeft, pyTop, pcxWidth, pcyHeight);
}

HRESULT CZaraRibbonCategory::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    pvarEndUpAt->vt = VT_EMPTY;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    // From the category itself back to the last element of the tab row,
    // which comes before the categories, or to the tabs without one.
    if ((navDir == NAVDIR_LEFT || navDir == NAVDIR_PREVIOUS) && varStart.lVal == CHILDID_SELF &&
        m_pParentRibbonBar != nullptr) {
        CZaraRibbonButtonsGroup& tabElements = m_pParentRibbonBar->GetTabElements();
        IAccessible* pAccessible = tabElements.GetCount() > 0
                                       ? tabElements.GetButton(tabElements.GetCount() - 1)->GetAccessible()
                                       : m_pParentRibbonBar->GetTabsGroup().GetAccessible();
        if (pAccessible != nullptr) {
            pvarEndUpAt->vt = VT_DISPATCH;
            pvarEndUpAt->pdispVal = pAccessible;
            return S_OK;
        }
    }
    CArray<CZaraRibbonPanel*, CZaraRibbonPanel*> panels;
    // The panels are gathered for their count alone. A step back from the category also lands here
    // when the tab row offers no accessible object.
    return zara::ribbon::NavigateAmongChildren(navDir, varStart.lVal, GetVisiblePanels(panels), pvarEndUpAt);
}

HRESULT CZaraRibbonCategory::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    if (m_pParentRibbonBar == nullptr || m_pParentRibbonBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    // The category itself is the answer unless a visible panel with an accessible object lies
    // under the point.
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    CPoint point(xLeft, yTop);
    m_pParentRibbonBar->ScreenToClient(&point);
    CArray<CZaraRibbonPanel*, CZaraRibbonPanel*> panels;
    GetVisiblePanels(panels);
    for (INT_PTR i = 0; i < panels.GetSize(); ++i) {
        if (!panels[i]->GetRect().PtInRect(point))
            continue;
        IAccessible* pAccessible = panels[i]->GetAccessible();
        if (pAccessible == nullptr)
            break;
        panels[i]->FillAccessibleData(m_pParentRibbonBar, m_AccData);
        pvarChild->vt = VT_DISPATCH;
        pvarChild->pdispVal = pAccessible;
        break;
    }
    return S_OK;
}

BOOL CZaraRibbonCategory::SetChildAccData(long nChild)
{
    // Cleared before the range check, so that a bad child number does not leave the data of the
    // child asked for before.
    m_AccData.Clear();
    CArray<CZaraRibbonPanel*, CZaraRibbonPanel*> panels;
    GetVisiblePanels(panels);
    if (nChild < 1 || nChild > panels.GetSize())
        return FALSE;
    return panels[nChild - 1]->FillAccessibleData(m_pParentRibbonBar, m_AccData);
}

CZaraBaseAccessibleObject* CZaraRibbonCategory::SetAccessibleData(long lVal)
{
    // This also checks the range, so lVal - 1 below is a valid index into the list, which is built
    // again by the same filter.
    if (!SetChildAccData(lVal))
        return nullptr;
    CArray<CZaraRibbonPanel*, CZaraRibbonPanel*> panels;
    GetVisiblePanels(panels);
    return panels[lVal - 1];
}

HRESULT CZaraRibbonCategory::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    CArray<CZaraRibbonPanel*, CZaraRibbonPanel*> panels;
    *pcountChildren = GetVisiblePanels(panels);
    return S_OK;
}

BOOL CZaraRibbonCategory::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    data.m_strName = m_strName;
    data.m_strValue = L"Group";
    data.m_nRole = ROLE_SYSTEM_TOOLBAR;
    data.m_dwState = 0;
    // Without a bar window there is nothing to convert with, and the location stays in client
    // coordinates.
    CRect rect = m_rect;
    if (m_pParentRibbonBar != nullptr && m_pParentRibbonBar->GetSafeHwnd() != nullptr)
        m_pParentRibbonBar->ClientToScreen(&rect);
    data.m_rectLocation = rect;
    return TRUE;
}

// ---- images

BOOL CZaraRibbonCategory::UseGrayImagesForDisabled() const
{
    return m_pParentRibbonBar != nullptr && m_pParentRibbonBar->IsGrayDisabledImages();
}

CSize CZaraRibbonCategory::GetImageSize(BOOL bIsLarge) const
{
    return (bIsLarge ? m_LargeImages : m_SmallImages).GetImageSize();
}

int CZaraRibbonCategory::GetImageCount(BOOL bIsLarge) const
{
    return (bIsLarge ? m_LargeImages : m_SmallImages).GetCount();
}

BOOL CZaraRibbonCategory::DrawImage(CDC* pDC, CRect rect, CZaraBaseRibbonElement* pElement, BOOL bIsLargeImage,
                                    int nImageIndex, BOOL bCenter)
{
    if (pDC == nullptr || pElement == nullptr)
        return FALSE;
    // A disabled element takes the grey list whatever the brightness; the brightness is applied to
    // the other elements alone.
    const BOOL bGrey = UseGrayImagesForDisabled() && pElement->IsDisabled();
    const double dblFactor = m_pParentRibbonBar != nullptr ? m_pParentRibbonBar->GetImageBrightness() : 1.0;
    const BOOL bAdjusted = dblFactor != 1.0;
    CZaraToolBarImages& source = bIsLargeImage ? m_LargeImages : m_SmallImages;
    CZaraToolBarImages* pImages = &source;
    if (bGrey)
        pImages = bIsLargeImage ? &m_LargeImagesGrey : &m_SmallImagesGrey;
    else if (bAdjusted)
        pImages = bIsLargeImage ? &m_LargeImagesAdjusted : &m_SmallImagesAdjusted;
    // Runs while the chosen copy is empty, so emptying a copy makes the next draw build it again.
    // MakeLighter takes the part above 1 and MakeDarker the factor itself: a brightness of 1.25
    // gives MakeLighter(0.25), one of 0.75 gives MakeDarker(0.75).
    if (pImages != &source && pImages->GetCount() == 0 && source.GetCount() > 0 && source.CopyTo(*pImages)) {
        // Made once, on the first icon drawn from it.
        if (bGrey)
            pImages->GrayImages(1.0);
        else if (dblFactor > 1.0)
            pImages->MakeLighter(dblFactor - 1.0);
        else
            pImages->MakeDarker(dblFactor);
    }
    // Checked against the list really drawn from: if its copy could not be made it is empty, and
    // FALSE tells the caller that no icon was drawn.
    if (nImageIndex < 0 || nImageIndex >= pImages->GetCount())
        return FALSE;

    CPoint pt = rect.TopLeft();
    if (bCenter) {
        const CSize sizeImage = GetImageSize(bIsLargeImage);
        // A 32-pixel image in a 40-pixel rectangle starts 4 pixels in. An image larger than the
        // rectangle starts at its edge, not outside it.
        pt.x += std::max<int>(0, (rect.Width() - sizeImage.cx) / 2);
        pt.y += std::max<int>(0, (rect.Height() - sizeImage.cy) / 2);
    }
    zara::AdoptToolBarImagesTransparentColor(*pImages);
    CZaraDrawState ds;
    // A successful PrepareDraw must be matched by EndDraw, so no return may be put between the
    // two.
    if (!pImages->PrepareDraw(ds))
        return FALSE;
    pImages->Draw(pDC, pt.x, pt.y, nImageIndex, FALSE, pElement->IsDisabled(), FALSE, FALSE, FALSE, 255);
    pImages->EndDraw(ds);
    return TRUE;
}

void CZaraRibbonCategory::SetColumnLayout(BOOL bSet)
{
    m_bColumnLayout = bSet;
    // The scroll buttons scroll the way the panels run.
    m_ScrollLeft.m_bIsVert = m_ScrollRight.m_bIsVert = bSet;
    // A width remembered for the other direction says nothing about this one.
    m_nLastCategoryWidth = -1;
}

// ---- copies

void CZaraRibbonCategory::CopyFrom(CZaraRibbonCategory& src)
{
    // Meant for a freshly made category: the copied panels are appended and nothing already here
    // is deleted. The loose elements of the source are not copied.
    m_strName = src.m_strName;
    m_bIsActive = src.m_bIsActive;
    m_bIsVisible = src.m_bIsVisible;
    m_nReserved = src.m_nReserved;
    m_nKey = src.m_nKey;
    m_dwModeMask = src.m_dwModeMask;
    m_bOwnPanelOrder = src.m_bOwnPanelOrder;
    m_bIsCustom = src.m_bIsCustom;
    for (INT_PTR i = 0; i < src.m_arPanels.GetSize(); ++i) {
        CZaraRibbonPanel* pSrcPanel = src.m_arPanels[i];
        // Created through the runtime class, so that a derived panel stays of its own type in the
        // copy. A class that cannot be created is skipped, and the later panels then move up one
        // index.
        CZaraRibbonPanel* pPanel = DYNAMIC_DOWNCAST(CZaraRibbonPanel, pSrcPanel->GetRuntimeClass()->CreateObject());
        if (pPanel == nullptr)
            continue;
        pPanel->CopyFrom(*pSrcPanel);
        pPanel->GetDefaultButton().CopyFrom(pSrcPanel->GetDefaultButton());
        pPanel->GetDefaultButton().SetOrigin(&pSrcPanel->GetDefaultButton());
        m_arPanels.Add(pPanel);
    }
    m_pParentRibbonBar = src.m_pParentRibbonBar;
    m_rect = src.m_rect;
    m_Tab.CopyFrom(src.m_Tab);
    // Set after the copy, so the tab points to this category and not to the source. The scroll
    // buttons below need the same order.
    m_Tab.SetParentCategory(this);
    // A copy of a copy still knows where the first category's tab is.
    m_rectCopiedTab = src.m_Tab.GetRect().IsRectEmpty() ? src.m_rectCopiedTab : src.m_Tab.GetRect();
    m_rectTabs = src.m_rectTabs;
    m_nContextValue = src.m_nContextValue;
    m_nContextID = src.m_nContextID;
    m_ScrollLeft.CopyFrom(src.m_ScrollLeft);
    m_ScrollRight.CopyFrom(src.m_ScrollRight);
    m_ScrollLeft.SetParentCategory(this);
    m_ScrollRight.SetParentCategory(this);
    m_bScrollingEnabled = src.m_bScrollingEnabled;
    m_pParentMenuBar = src.m_pParentMenuBar;
    // The brightness-adjusted lists are left out; DrawImage makes them again from these when it
    // first needs them.
    src.m_SmallImages.CopyTo(m_SmallImages);
    src.m_LargeImages.CopyTo(m_LargeImages);
    src.m_SmallImagesGrey.CopyTo(m_SmallImagesGrey);
    src.m_LargeImagesGrey.CopyTo(m_LargeImagesGrey);
    m_arCollapseOrder.Copy(src.m_arCollapseOrder);
}

// 0 is the answer without a context ID, without a bar and when the bar knows no caption with that
// ID.
int CZaraRibbonCategory::GetContextColor() const
{
    if (m_nContextID == 0 || m_pParentRibbonBar == nullptr)
        return 0;
    const CZaraRibbonContextCaption* pCaption = m_pParentRibbonBar->FindContextCaption(m_nContextID);
    return pCaption != nullptr ? pCaption->GetColor() : 0;
}
