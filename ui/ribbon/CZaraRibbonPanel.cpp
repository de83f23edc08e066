/*
 * Runs a ribbon panel, which owns a list of elements and two buttons of its own, and passes
 * lookups, updates, drawing and mouse events on to them. Highlight records the hot element as the
 * mouse moves; the button and cancel methods then act on that stored element without a new hit
 * test. An empty rectangle means not shown, and drawing, hit testing and accessibility depend on
 * it. Handlers may destroy elements, the window or the panel itself, so lifelines are checked
 * after such calls and before members are read again.
 */
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPaletteButton.h"

#include "CZaraAliveCheck.h"
#include "CZaraBaseRibbonElement.h"
#include "CZaraGlobalData.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButtonsGroup.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonCmdUI.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonSeparator.h"
#include "CZaraVisualManager.h"
#include "ZaraRibbonAccessibility.h"

IMPLEMENT_DYNCREATE(CZaraRibbonPanel, CCmdTarget)

namespace {

const int kFirstDefaultButtonID = -10;
int s_nNextDefaultButtonID = kFirstDefaultButtonID;

}  // namespace

// Hands out a new negative ID per call, counting down: -10, -11 and so on to -101. The counter
// then stands at -102, the test below moves it to -110, and -110 is the next ID returned.
int CZaraRibbonPanel::TakeDefaultButtonID()
{
    // -102..-109 are kept free.
    if (s_nNextDefaultButtonID <= -102 && s_nNextDefaultButtonID >= -109)
        s_nNextDefaultButtonID = -110;
    return s_nNextDefaultButtonID--;
}

void CZaraRibbonPanel::ResetDefaultButtonIDs()
{
    // The count starts again at -10, so panels built after this call can get IDs that panels built
    // earlier still hold.
    s_nNextDefaultButtonID = kFirstDefaultButtonID;
}

// ---- construction

CZaraRibbonPanel::CZaraRibbonPanel(LPCTSTR lpszName, HICON hIcon, BOOL bAutoDestroyIcon) : m_btnCollapsed(this)
{
    CommonInit();
    m_strPanelName = lpszName != nullptr ? lpszName : L"";
    CString strKeys;
    // The first newline splits the name from the keys: for "Edit\nE" it is found at 4, so Left(4)
    // gives the name "Edit" and Mid(5) the keys "E". Without a newline the whole text is the name
    // and the keys stay empty.
    const int nNewLine = m_strPanelName.Find(L'\n');
    if (nNewLine >= 0) {
        strKeys = m_strPanelName.Mid(nNewLine + 1);
        m_strPanelName = m_strPanelName.Left(nNewLine);
    }
    m_btnCollapsed.SetText(m_strPanelName);
    m_btnCollapsed.SetKeys(strKeys);
    m_btnCollapsed.m_hIconSmall = hIcon;
    m_btnCollapsed.m_bAutoDestroyIcon = bAutoDestroyIcon;
}

CZaraRibbonPanel::CZaraRibbonPanel(CZaraBaseRibbonElement* pParentElement) : m_btnCollapsed(this)
{
    CommonInit();
    m_pOwnerElement = pParentElement;
}

// Both constructors call this before storing their arguments. It sets m_pOwnerElement to null, so
// the second constructor can store its parent only afterwards.
void CZaraRibbonPanel::CommonInit()
{
    m_nCustomizationKey = -1;
    m_bCopiedElements = FALSE;
    m_rectPanel.SetRectEmpty();
    m_pCategory = nullptr;
    // All bits are set, so the panel matches every nonzero mode mask in IsHiddenByMode until
    // somebody narrows it.
    m_dwVisibleModes = (DWORD)-1;
    m_pHostMenuBar = nullptr;
    m_mapTrialWidths.InitHashTable(10);
    m_nLevel = 0;
    m_nWidestContent = 0;
    m_nRowCount = 0;
    m_nHorzMargin = 4;
    m_nVertMargin = 2;
    m_bCaptionShown = FALSE;
    m_bCollapseNow = FALSE;
    m_bNeverCollapse = FALSE;
    m_bShrinkAllowed = TRUE;
    m_bCollapsedAlways = FALSE;
    m_bHot = FALSE;
    m_bMeasuringWidths = FALSE;
    m_pHotElement = nullptr;
    m_bColumnMode = TRUE;
    m_bStayColumnMode = FALSE;
    m_bCentreColumns = FALSE;
    m_bMenuLayout = FALSE;
    m_bImageColumn = FALSE;
    m_bToolbarLayout = FALSE;
    m_bSingleRowPopup = FALSE;
    m_rectCaptionArea.SetRectEmpty();
    m_bEvenColumns = FALSE;
    m_nRowLimit = 3;
    m_bGalleryItems = FALSE;
    m_pOwnerElement = nullptr;
    m_rectTopMenuArea.SetRectEmpty();
    m_rectBottomMenuArea.SetRectEmpty();
    m_pVertScrollBar = nullptr;
    m_pHorzScrollBar = nullptr;
    m_nFirstVisible = 0;
    m_nFirstVisibleHorz = 0;
    m_bFixedPopupSize = FALSE;
    m_bScrolls = FALSE;
    m_bKeepCaptionWidth = FALSE;
    m_bUnbalancedRows = FALSE;
    m_bTabStopsOnly = FALSE;
    m_bPanelPressed = FALSE;
    m_nCaptionGrowth = 0;
    m_bSpaceRunsCommand = TRUE;
    m_btnCollapsed.SetID((UINT)TakeDefaultButtonID());
}

CZaraRibbonPanel::~CZaraRibbonPanel()
{
    // An open popup is closed while the element that opened it still exists; the loop below
    // destroys the elements.
    if (CZaraBaseRibbonElement* pDropped = GetDroppedDown())
        pDropped->ClosePopup();
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i)
        delete m_arPanelElements[i];
}

// ---- contents

BOOL CZaraRibbonPanel::Insert(CZaraBaseRibbonElement* pElem, int nIndex)
{
    // On TRUE the panel owns the element and deletes it in RemoveAll or in the destructor. On
    // FALSE nothing was taken and the caller still owns it. An index of -1 appends, and an index
    // equal to the count does the same.
    if (pElem == nullptr)
        return FALSE;
    const int nCount = (int)m_arPanelElements.GetSize();
    if (nIndex == -1)
        nIndex = nCount;
    if (nIndex < 0 || nIndex > nCount)
        return FALSE;
    pElem->SetParentCategory(m_pCategory);
    // The scan has to run before InsertAt. If the new element were already in the array, it would
    // find itself, and a single element that wants rows would switch the panel.
    if (!pElem->AllowsColumnLayout() && m_bColumnMode && !m_bStayColumnMode) {
        // One element that wants rows keeps the columns; a second one
        // switches the panel to rows.
        for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
            if (!m_arPanelElements[i]->AllowsColumnLayout()) {
                m_bColumnMode = FALSE;
                break;
            }
        }
    }
    m_arPanelElements.InsertAt(nIndex, pElem);
    pElem->m_bWholeRowHeight = m_bGalleryItems;
    if (m_bCopiedElements)
        pElem->SetCustom();
    return TRUE;
}

void CZaraRibbonPanel::AddSeparator()
{
    // The main panel keeps its right and bottom elements last: its Add
    // places the separator among the commands.
    if (IsMainPanel() && !IsBackstageView()) {
        Add(new CZaraRibbonSeparator(TRUE));
        return;
    }
    InsertSeparator((int)m_arPanelElements.GetSize());
}

BOOL CZaraRibbonPanel::InsertSeparator(int nIndex)
{
    if (IsMainPanel() && !IsBackstageView()) {
        auto* pSeparator = new CZaraRibbonSeparator(TRUE);
        if (Insert(pSeparator, nIndex))
            return TRUE;
        delete pSeparator;  // refused: the panel never took it
        return FALSE;
    }
    // This branch accepts 0 up to the count and refuses -1, which Insert would take as the end.
    // The test comes before the allocation, so a refusal leaves nothing to delete.
    if (nIndex < 0 || nIndex > m_arPanelElements.GetSize())
        return FALSE;
    auto* pSeparator = new CZaraRibbonSeparator(IsBackstageView());
    pSeparator->SetParentCategory(m_pCategory);
    // The separator goes straight into the array, past the layout test in Insert, so adding one
    // does not itself change the column mode.
    m_arPanelElements.InsertAt(nIndex, pSeparator);
    return TRUE;
}

void CZaraRibbonPanel::RemoveAll()
{
    // A command handler may empty the panel while the bar or the popup
    // still points at the element that sent the command.
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        ForgetInHosts(m_arPanelElements[i]);
        delete m_arPanelElements[i];
    }
    m_arPanelElements.RemoveAll();
    // Rows were chosen because of elements that are now gone, so the panel returns to columns and
    // the next Insert calls decide anew.
    m_bColumnMode = TRUE;
    m_pHotElement = nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonPanel::GetElement(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arPanelElements.GetSize() ? m_arPanelElements[nIndex] : nullptr;
}

int CZaraRibbonPanel::GetIndex(const CZaraBaseRibbonElement* pElem) const
{
    // Compares addresses at the top level only. An element nested inside a group gives -1 here,
    // although HasElement, which asks each element to search itself, can still find it.
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        if (m_arPanelElements[i] == pElem)
            return (int)i;
    }
    return -1;
}

CZaraBaseRibbonElement* CZaraRibbonPanel::FindByID(UINT uiCmdID, BOOL bNonCustomOnly) const
{
    // The order sets who wins when an ID occurs twice: the elements in their array order, then the
    // launcher, then the collapsed button. bNonCustomOnly affects the elements only.
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        CZaraBaseRibbonElement* pFound = bNonCustomOnly ? pElem->FindByIDNonCustom(uiCmdID) : pElem->FindByID(uiCmdID);
        if (pFound != nullptr)
            return pFound;
    }
    CZaraRibbonPanel* pThis = const_cast<CZaraRibbonPanel*>(this);
    if (CZaraBaseRibbonElement* pFound = pThis->m_btnLauncher.FindByID(uiCmdID))
        return pFound;
    return m_btnCollapsed.GetID() == uiCmdID ? &pThis->m_btnCollapsed : nullptr;
}

BOOL CZaraRibbonPanel::HasElement(const CZaraBaseRibbonElement* pElem) const
{
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        if (m_arPanelElements[i]->Find(pElem) != nullptr)
            return TRUE;
    }
    return FALSE;
}

void CZaraRibbonPanel::GetElements(CZaraRibbonElementArray& arElements)
{
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i)
        m_arPanelElements[i]->GetElements(arElements);
    // An ID of 0 marks a launcher that is not in use. The collapsed button is listed whether or
    // not it is showing, unlike in GetVisibleElements.
    if (m_btnLauncher.GetID() != 0)
        arElements.Add(&m_btnLauncher);
    if (!IsMainPanel())
        arElements.Add(&m_btnCollapsed);
}

void CZaraRibbonPanel::GetElementsByID(UINT uiCmdID, CZaraRibbonElementArray& arElements)
{
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i)
        m_arPanelElements[i]->GetElementsByID(uiCmdID, arElements);
    m_btnCollapsed.GetElementsByID(uiCmdID, arElements);
    m_btnLauncher.GetElementsByID(uiCmdID, arElements);
}

void CZaraRibbonPanel::GetElementsByName(LPCTSTR lpszName, CZaraRibbonElementArray& arElements, DWORD dwFlags)
{
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i)
        m_arPanelElements[i]->GetElementsByName(lpszName, arElements, dwFlags);
    if (!IsMainPanel() && !IsBackstageView()) {
        m_btnCollapsed.GetElementsByName(lpszName, arElements, dwFlags);
        m_btnLauncher.GetElementsByName(lpszName, arElements, dwFlags);
    }
}

// The order of this list defines the child numbers used by the accessibility methods: element 0 is
// child 1. They build it afresh on each call, so a change of layout can change both the count and
// the numbers.
void CZaraRibbonPanel::GetVisibleElements(CZaraRibbonElementArray& arElements)
{
    CZaraBaseRibbonElement* pBackstage = nullptr;
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        pElem->GetVisibleElements(arElements);
        CZaraBaseRibbonElement* pPage = pElem->GetBackstageView();
        if (pPage != nullptr && !pPage->GetRect().IsRectEmpty())
            pBackstage = pPage;
    }
    // The page is added after the loop so that it follows the panel's own elements. If several
    // elements have a page with a rectangle, the last one is kept.
    if (pBackstage != nullptr)
        arElements.Add(pBackstage);
    if (!m_btnCollapsed.GetRect().IsRectEmpty())
        arElements.Add(&m_btnCollapsed);
    if (!m_btnLauncher.GetRect().IsRectEmpty())
        arElements.Add(&m_btnLauncher);
}

// ---- state

CZaraBaseRibbonElement* CZaraRibbonPanel::GetFocused() const
{
    CZaraRibbonPanel* pThis = const_cast<CZaraRibbonPanel*>(this);
    // The collapsed button counts only while the panel is shown collapsed; otherwise its flag is
    // ignored and the search goes on.
    if (IsShownCollapsed() && m_btnCollapsed.IsFocused())
        return &pThis->m_btnCollapsed;
    if (m_btnLauncher.IsFocused())
        return &pThis->m_btnLauncher;
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        if (CZaraBaseRibbonElement* pFocused = m_arPanelElements[i]->GetFocused())
            return pFocused;
    }
    return nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonPanel::GetPressed() const
{
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        if (CZaraBaseRibbonElement* pPressed = m_arPanelElements[i]->GetPressed())
            return pPressed;
    }
    return nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonPanel::GetDroppedDown() const
{
    CZaraRibbonPanel* pThis = const_cast<CZaraRibbonPanel*>(this);
    if (IsShownCollapsed() && m_btnCollapsed.IsDroppedDown())
        return &pThis->m_btnCollapsed;
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        if (CZaraBaseRibbonElement* pDropped = m_arPanelElements[i]->GetDroppedDown())
            return pDropped;
    }
    return nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonPanel::GetParentButton() const
{
    // Walks from the bar that shows this panel to the popup around it and on to the element that
    // opened the popup. The answer is null for a panel outside a popup or one whose bar has no
    // window yet.
    if (m_pHostMenuBar == nullptr || m_pHostMenuBar->GetSafeHwnd() == nullptr)
        return nullptr;
    CZaraPopupMenu* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, m_pHostMenuBar->GetParent());
    return pPopup != nullptr ? pPopup->m_pParentRibbonElement : nullptr;
}

BOOL CZaraRibbonPanel::IsHiddenByMode() const
{
    if (m_pCategory == nullptr)
        return FALSE;
    if (m_pCategory->IsHiddenByMode())
        return TRUE;
    CZaraRibbonBar* pBar = m_pCategory->GetParentRibbonBar();
    // One common bit is enough to show the panel. With m_dwVisibleModes 5, a current mask of 4
    // gives 4 and shows it, while a mask of 2 gives 0 and hides it. Without a category or a bar
    // there is no mode to hide it.
    return pBar != nullptr && (pBar->GetCurrentModeMask() & m_dwVisibleModes) == 0;
}

BOOL CZaraRibbonPanel::Is2010Look() const
{
    return m_pCategory != nullptr && m_pCategory->Is2010Look();
}

CString CZaraRibbonPanel::GetDisplayName() const
{
    CZaraRibbonBar* pBar = m_pCategory != nullptr ? m_pCategory->GetParentRibbonBar() : nullptr;
    CString strName;
    // A name from the customization state wins over the built-in one. m_strPanelName itself stays
    // unchanged.
    if (pBar != nullptr && pBar->GetCustomizationState().GetPanelName(this, strName))
        return strName;
    return m_strPanelName;
}

CRect CZaraRibbonPanel::GetContentRect() const
{
    CRect rect = m_rectPanel;
    // The caption is taken to lie at the bottom edge: a panel from 0 to 90 with a caption 15 high
    // leaves content from 0 to 75. An empty caption leaves the whole panel.
    rect.bottom -= m_rectCaptionArea.Height();
    return rect;
}

BOOL CZaraRibbonPanel::IsNonCollapsible()
{
    // This query also writes. The first element that cannot be non-collapsible clears
    // m_bNeverCollapse for good, and removing that element later does not bring the setting back.
    if (m_bNeverCollapse) {
        for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
            if (!m_arPanelElements[i]->CanBeNonCollapsible()) {
                m_bNeverCollapse = FALSE;
                break;
            }
        }
    }
    return m_bNeverCollapse;
}

void CZaraRibbonPanel::CollapseToLastLevel()
{
    // The last entry of the level widths is the target: four entries give level 3, and an empty
    // list gives -1. The collapse flag is set only if the panel may collapse, so other panels stop
    // at that level.
    m_nLevel = (int)m_arLevelWidths.GetSize() - 1;
    if (!IsNonCollapsible())
        m_bCollapseNow = TRUE;
}

void CZaraRibbonPanel::CleanUpSizes()
{
    // Drops the recorded widths here and in the elements, so they must be measured again. m_nLevel
    // keeps its value.
    m_arLevelWidths.RemoveAll();
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i)
        m_arPanelElements[i]->CleanUpSizes();
    m_btnCollapsed.CleanUpSizes();
}

// ---- forwarding

void CZaraRibbonPanel::OnUpdateCmdUI(CZaraRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // An update handler may close the popup that holds this panel, or take
    // the panel away: the pass then stops.
    CZaraAliveCheck alive(m_lifeline);
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        // Both checks follow every call because even the loop condition reads a member. A
        // destroyed panel or host ends the pass before the next element or the launcher is
        // touched.
        m_arPanelElements[i]->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler);
        if (alive.IsGone() || pCmdUI->IsHostGone())
            return;
    }
    m_btnLauncher.OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler);
}

BOOL CZaraRibbonPanel::NotifyControlCommand(BOOL bAccelerator, int nNotifyCode, WPARAM wParam, LPARAM lParam)
{
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        // The first element that takes the notification ends the search, so array order decides
        // between several candidates.
        if (m_arPanelElements[i]->NotifyControlCommand(bAccelerator, nNotifyCode, wParam, lParam))
            return TRUE;
    }
    return FALSE;
}

void CZaraRibbonPanel::OnAfterChangeRect(CDC* pDC)
{
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        // An element learns whether it is shown before it handles its new rectangle. Layout hides
        // an element by giving it an empty rectangle, so no separate flag is needed here.
        pElem->OnShow(!pElem->GetRect().IsRectEmpty());
        pElem->OnAfterChangeRect(pDC);
    }
    m_btnCollapsed.OnShow(!m_btnCollapsed.GetRect().IsRectEmpty());
    m_btnCollapsed.OnAfterChangeRect(pDC);
    m_btnLauncher.OnAfterChangeRect(pDC);
}

void CZaraRibbonPanel::ShowElements(BOOL bShow)
{
    // Asking to show does not reveal an element that the layout left without a rectangle; asking
    // to hide reaches all of them.
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i)
        m_arPanelElements[i]->OnShow(bShow && !m_arPanelElements[i]->GetRect().IsRectEmpty());
}

void CZaraRibbonPanel::OnRTLChanged(BOOL bIsRTL)
{
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i)
        m_arPanelElements[i]->OnRTLChanged(bIsRTL);
    m_btnCollapsed.OnRTLChanged(bIsRTL);
    m_btnLauncher.OnRTLChanged(bIsRTL);
}

void CZaraRibbonPanel::OnChangeFont()
{
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i)
        m_arPanelElements[i]->OnChangeFont();
    m_btnCollapsed.OnChangeFont();
}

void CZaraRibbonPanel::AddToolTips()
{
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i)
        m_arPanelElements[i]->AddToolTips();
}

// ---- windows

CWnd* CZaraRibbonPanel::GetParentWnd() const
{
    // The host bar comes first because a panel in a popup may also have a category, whose ribbon
    // bar is a different window. The rectangles are used in client coordinates of the window
    // returned here, so a wrong choice would invalidate the wrong place.
    if (m_pHostMenuBar != nullptr)
        return m_pHostMenuBar;
    if (m_pCategory == nullptr)
        return nullptr;
    // A category shown in a popup shows its panels in the popup's bar.
    if (CZaraRibbonPanelMenuBar* pMenuBar = m_pCategory->GetParentMenuBar())
        return pMenuBar;
    return m_pCategory->GetParentRibbonBar();
}

BOOL CZaraRibbonPanel::IsPanelWindowAlive() const
{
    CWnd* pWnd = GetParentWnd();
    // Tests the handle as well as the pointer, since the window object can outlive its window.
    return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

void CZaraRibbonPanel::RedrawElement(CZaraBaseRibbonElement* pElem)
{
    if (pElem == nullptr || pElem->GetRect().IsRectEmpty() || !IsPanelWindowAlive())
        return;
    CWnd* pWnd = GetParentWnd();
    pWnd->InvalidateRect(pElem->GetRect(), TRUE);
    // UpdateWindow paints at once instead of waiting for the message loop, so the element's
    // drawing code can run before this method returns.
    pWnd->UpdateWindow();
}

void CZaraRibbonPanel::RepaintPanel()
{
    // A panel without a category is not repainted here; its elements can still be redrawn one by
    // one through RedrawElement.
    if (m_pCategory == nullptr || !IsPanelWindowAlive() || m_rectPanel.IsRectEmpty())
        return;
    GetParentWnd()->RedrawWindow(m_rectPanel, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- drawing

void CZaraRibbonPanel::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rectPanel.IsRectEmpty())
        return;
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    CRect rectTest;
    if (!rectTest.IntersectRect(m_rectPanel, rectClip))
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // The caller's text colour is kept here and put back at each exit below, since the look and
    // the elements may change it.
    const COLORREF clrOld = pDC->GetTextColor();

    COLORREF clrText = g_globalData.m_clrBtnText;
    // A panel that belongs to an element skips the panel background and keeps the default button
    // text colour. Otherwise the look paints the background and returns the text colour that suits
    // it.
    if (m_pCategory != nullptr && m_pOwnerElement == nullptr)
        clrText = pLook->OnDrawRibbonPanel(pDC, this, m_rectPanel, m_rectCaptionArea);
    if (!m_rectCaptionArea.IsRectEmpty() && rectTest.IntersectRect(m_rectCaptionArea, rectClip))
        pLook->OnDrawRibbonPanelCaption(pDC, this, m_rectCaptionArea);
    if (rectTest.IntersectRect(m_btnLauncher.GetRect(), rectClip))
        m_btnLauncher.OnDraw(pDC);
    pDC->SetTextColor(clrText);

    if (IsShownCollapsed()) {
        if (rectTest.IntersectRect(m_btnCollapsed.GetRect(), rectClip))
            m_btnCollapsed.OnDraw(pDC);
        pDC->SetTextColor(clrOld);
        return;
    }

    // The look reads m_bNoImageColumn from the host bar while it fills the background. The flag is
    // cleared for this one call and then restored, so the bar's own setting survives.
    if (m_bImageColumn && m_pHostMenuBar != nullptr) {
        const BOOL bNoImageColumn = m_pHostMenuBar->m_bNoImageColumn;
        m_pHostMenuBar->m_bNoImageColumn = FALSE;
        pLook->OnFillBarBackground(pDC, m_pHostMenuBar, m_rectPanel, m_rectPanel, FALSE);
        m_pHostMenuBar->m_bNoImageColumn = bNoImageColumn;
    }

    // A gallery's panel is drawn by DrawPalette, so the loop below, with its dividers and
    // temporary flags, does not run for it.
    if (m_pOwnerElement != nullptr && m_pOwnerElement->IsKindOf(RUNTIME_CLASS(CZaraRibbonPaletteButton))) {
        DrawPalette(pDC);
        pDC->SetTextColor(clrOld);
        return;
    }

    const BOOL bDividers = pLook->HasRibbonButtonsGroupDividers();
    CRect rectDivider(0, 0, 0, 0);
    int nDividerRow = -1;
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        // This comes before the clip test, so a pending divider is drawn even if the element after
        // it lies outside the clip box. An element on another row does not draw it.
        if (bDividers && pElem->GetRowIndex() == nDividerRow && !rectDivider.IsRectEmpty())
            pLook->OnDrawRibbonPanelBackgroundExtra(pDC, rectDivider);
        if (!rectTest.IntersectRect(pElem->GetRect(), rectClip))
            continue;
        pDC->SetTextColor(clrText);
        const BOOL bHighlighted = pElem->m_bIsHighlighted;
        const BOOL bOnList = pElem->m_bIsDrawingOnList;
        // In a menu, the item whose popup is open is drawn highlighted while no other item is hot.
        // This and the list flag are changed for the drawing call only and restored straight
        // after.
        if (pElem->IsDroppedDown() && m_bMenuLayout && m_pHotElement == nullptr)
            pElem->m_bIsHighlighted = TRUE;
        if (m_bSingleRowPopup)
            pElem->m_bIsDrawingOnList = TRUE;
        pElem->OnDraw(pDC);
        pElem->m_bIsHighlighted = bHighlighted;
        pElem->m_bIsDrawingOnList = bOnList;

        // A divider follows a buttons group on its row, drawn before the
        // next element of that row.
        auto* pGroup = DYNAMIC_DOWNCAST(CZaraRibbonButtonsGroup, pElem);
        // The divider fills the margin to the right of the group: a group from 10 to 70 with a
        // margin of 4 gives a strip from 70 to 74. It is only stored here, so a group at the end
        // of the panel gets none.
        if (pGroup != nullptr && pGroup->HasDividerAfter()) {
            const CRect rectGroup = pGroup->GetRect();
            rectDivider = CRect(rectGroup.right, rectGroup.top, rectGroup.right + pLook->GetRibbonButtonsGroupMargin(),
                                rectGroup.bottom);
            nDividerRow = pGroup->GetRowIndex();
        } else {
            rectDivider.SetRectEmpty();
            nDividerRow = -1;
        }
    }
    pDC->SetTextColor(clrOld);
}

// ---- hit testing and the mouse

CZaraBaseRibbonElement* CZaraRibbonPanel::HitTest(CPoint point, BOOL bCheckPanelCaption)
{
    // The panel's own two buttons are tried before the elements, so they win where rectangles
    // overlap. The collapsed button is tested only while it stands for the whole panel.
    if (IsShownCollapsed() && m_btnCollapsed.GetRect().PtInRect(point))
        return &m_btnCollapsed;
    if (m_btnLauncher.GetRect().PtInRect(point))
        return &m_btnLauncher;
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        // The first element under the point ends the search with whatever its own HitTest returns,
        // which may be an element inside it.
        if (pElem->GetRect().PtInRect(point))
            return pElem->HitTest(point);
        // A page has a rectangle of its own outside that of its element, so it needs this second
        // test.
        CZaraBaseRibbonElement* pPage = pElem->GetBackstageView();
        if (pPage != nullptr && pPage->GetRect().PtInRect(point))
            return pPage->HitTest(point);
    }
    // On request the caption answers with the collapsed button, even if that button is not
    // showing.
    if (bCheckPanelCaption && m_rectCaptionArea.PtInRect(point))
        return &m_btnCollapsed;
    return nullptr;
}

int CZaraRibbonPanel::HitTestEx(CPoint point) const
{
    // Gives the position of a top-level element and does not look inside it. The launcher, the
    // collapsed button and the caption give -1.
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        const CRect rect = m_arPanelElements[i]->GetRect();
        if (!rect.IsRectEmpty() && rect.PtInRect(point))
            return (int)i;
    }
    return -1;
}

// Moves the highlight to the element under the point, or takes it away if bHighlight is FALSE. The
// hit element sees the move first, then the old hot element is cleared, then the new one is
// marked. On FALSE the window or the panel is gone, and the caller must not touch the panel again.
BOOL CZaraRibbonPanel::Highlight(BOOL bHighlight, CPoint point)
{
    const BOOL bWasHot = m_bHot;
    if (!bHighlight)
        m_bPanelPressed = FALSE;
    m_bHot = bHighlight;

    CZaraBaseRibbonElement* pHit = bHighlight ? HitTest(point) : nullptr;
    // While a button is down the element it went down on keeps the mouse,
    // also when that was none (empty space, a split button's menu part).
    BOOL bMayTrack = pHit != nullptr && (!m_bPanelPressed || pHit == GetPressed() || m_bMenuLayout);
    // A dragged element sends its command as it moves, and a gallery icon
    // tells the frame of its highlight: a handler that closes the popup or
    // the frame takes this panel with it, and one that empties the panel or
    // a gallery takes the elements. Gone window or panel: nothing more is
    // read. Gone element: it is forgotten, and so is the panel's hot mark.
    CZaraAliveCheck alive(GetParentWnd(), m_lifeline);
    CZaraLifeline noElement;  // watched where there is no element to watch
    CZaraBaseRibbonElement* pHotAtStart = m_pHotElement;
    CZaraAliveCheck hitAlive(pHit != nullptr ? pHit->Lifeline() : noElement);
    CZaraAliveCheck hotAlive(pHotAtStart != nullptr ? pHotAtStart->Lifeline() : noElement);
    // Has to run after each call into an element and before pHit or m_pHotElement is used again,
    // because either may point to a deleted element. It clears only pointers whose lifeline has
    // ended, and it turns tracking off if the hit element is gone.
    auto forgetGone = [&] {
        if (hitAlive.IsGone() && pHit != nullptr) {
            if (m_pHotElement == pHit)
                m_pHotElement = nullptr;
            pHit = nullptr;
            bMayTrack = FALSE;
        }
        if (hotAlive.IsGone() && pHotAtStart != nullptr && m_pHotElement == pHotAtStart)
            m_pHotElement = nullptr;
    };
    if (bMayTrack) {
        pHit->OnMouseMove(point);
        if (alive.IsGone())
            return FALSE;
        forgetGone();
    }

    // Kept only to see at the end whether the hot element changed. It is compared as an address
    // and not read through, so it may outlast its element.
    CZaraBaseRibbonElement* pOldHot = m_pHotElement;
    BOOL bHadFocus = FALSE;
    if (pHit != m_pHotElement) {
        // The old element's tooltip goes with the highlight.
        CZaraRibbonBar* pBar = m_pCategory != nullptr ? m_pCategory->GetParentRibbonBar() : nullptr;
        if (pBar != nullptr && pHit != nullptr)
            pBar->PopTooltip();
        if (m_pHostMenuBar != nullptr)
            m_pHostMenuBar->PopTooltip();
    }
    // Suppose the button went down on A and the mouse is now over B. A loses its highlight here,
    // but B is not marked below, because bMayTrack is FALSE. In a menu layout B is marked, so the
    // highlight follows the drag.
    if (pHit != m_pHotElement && m_pHotElement != nullptr) {
        CZaraBaseRibbonElement* pOld = m_pHotElement;
        CZaraAliveCheck oldAlive(pOld->Lifeline());
        pOld->m_bIsHighlighted = FALSE;
        pOld->OnHighlight(FALSE);
        if (alive.IsGone())
            return FALSE;
        forgetGone();
        // In a menu the keyboard focus travels with the highlight. The old element gives it up
        // here, and bHadFocus passes it to the new one, if there is one.
        if (oldAlive.IsAlive() && m_bMenuLayout && pOld->m_bIsFocused) {
            pOld->m_bIsFocused = FALSE;
            pOld->OnSetFocus(FALSE);
            if (alive.IsGone())
                return FALSE;
            forgetGone();
            bHadFocus = TRUE;
        }
        if (oldAlive.IsAlive())
            pOld->Redraw();
        m_pHotElement = nullptr;
    }
    // The hot element may have lost its mark meanwhile (a command clears
    // it): it is marked again.
    if (bMayTrack && (pHit != m_pHotElement || !pHit->m_bIsHighlighted)) {
        m_pHotElement = pHit;
        if (!pHit->m_bIsHighlighted) {
            pHit->m_bIsHighlighted = TRUE;
            pHit->OnHighlight(TRUE);
            if (alive.IsGone())
                return FALSE;
            forgetGone();
        }
        if (bHadFocus && pHit != nullptr) {
            pHit->m_bIsFocused = TRUE;
            pHit->OnSetFocus(TRUE);
            if (alive.IsGone())
                return FALSE;
            forgetGone();
        }
        if (pHit != nullptr)
            pHit->Redraw();
    }
    // The whole panel is repainted only when the mouse enters or leaves it. Moves within it redraw
    // just the old and the new element.
    if (bWasHot != m_bHot) {
        RepaintPanel();
        if (m_bToolbarLayout && m_pHostMenuBar != nullptr)
            m_pHostMenuBar->NotifyPanelActive(m_bHot);
    }
    // The bar is told once, after all changes, and also when the highlight went to nothing, in
    // which case it receives null.
    if (m_pHotElement != pOldHot && m_pHostMenuBar != nullptr)
        m_pHostMenuBar->OnChangeHighlighted(m_pHotElement);
    return alive.IsAlive();
}

CZaraBaseRibbonElement* CZaraRibbonPanel::OnLButtonDown(CPoint point)
{
    // Set even if nothing is hot. A press that began on empty space then keeps Highlight from
    // picking up elements that the mouse is dragged over, except in a menu layout.
    m_bPanelPressed = TRUE;
    CZaraBaseRibbonElement* pElem = m_pHotElement;
    if (pElem == nullptr)
        return nullptr;
    BOOL bPress = TRUE;
    CZaraRibbonButton* pButton = DYNAMIC_DOWNCAST(CZaraRibbonButton, pElem);
    // A button with a menu or a pin is pressed only inside its command part. If that part is empty
    // or the point lies elsewhere, the button still gets OnLButtonDown below but is not shown
    // pressed.
    if (pButton != nullptr && (pElem->HasMenu() || pElem->HasPin()))
        bPress = !pButton->GetCommandRect().IsRectEmpty() && pButton->GetCommandRect().PtInRect(point);
    if (bPress) {
        pElem->m_bIsPressed = TRUE;
        pElem->Redraw();
    }
    // The element may close the popup that shows the panel, or the frame;
    // the highlight notice of a popup it closes may remove this panel.
    CZaraAliveCheck alive(GetParentWnd(), m_lifeline);
    pElem->OnLButtonDown(point);
    if (alive.IsGone())
        return nullptr;
    // Read again rather than returned from pElem, because the handler may have moved or cleared
    // the hot mark. Null therefore means that nothing is hot, or that the window or panel is gone.
    return m_pHotElement;
}

void CZaraRibbonPanel::OnLButtonUp(CPoint point)
{
    // Cleared before the element runs its command, so that mouse moves handled during the command
    // are tracked normally again.
    m_bPanelPressed = FALSE;
    CZaraBaseRibbonElement* pElem = m_pHotElement;
    if (pElem == nullptr)
        return;
    CZaraAliveCheck alive(GetParentWnd());
    CZaraAliveCheck elemAlive(pElem->Lifeline());
    // Taken before the call because OnLButtonUp may change the flag. The clean-up below applies to
    // an element that went into the release pressed.
    const BOOL bWasPressed = pElem->m_bIsPressed;
    pElem->OnLButtonUp(point);
    if (alive.IsGone() || elemAlive.IsGone())
        return;
    if (bWasPressed) {
        pElem->m_bIsPressed = FALSE;
        pElem->Redraw();
        // The command may have made another element hot; that one is redrawn too, now that the
        // press is over.
        if (m_pHotElement != nullptr && m_pHotElement != pElem)
            m_pHotElement->Redraw();
    }
}

BOOL CZaraRibbonPanel::OnCancelMode()
{
    m_bPanelPressed = FALSE;
    if (CZaraBaseRibbonElement* pElem = m_pHotElement) {
        // A gallery icon tells the frame it is highlighted no more: the
        // handler may close the frame or the popup, and this panel with it,
        // or empty the panel.
        CZaraAliveCheck alive(GetParentWnd(), m_lifeline);
        CZaraAliveCheck elemAlive(pElem->Lifeline());
        // The flag is cleared before the notice, so a handler that looks at the element already
        // finds it without a highlight.
        pElem->m_bIsHighlighted = FALSE;
        pElem->OnHighlight(FALSE);
        if (alive.IsGone())
            return FALSE;
        // If only the element is gone, the rest of its clean-up is skipped but the panel's own
        // state below is still reset.
        if (elemAlive.IsAlive()) {
            pElem->m_bIsPressed = FALSE;
            pElem->m_bIsFocused = FALSE;
            // An edit giving up the keyboard hands its text on: the search
            // that runs may close the frame or empty the panel.
            pElem->OnSetFocus(FALSE);
            if (alive.IsGone())
                return FALSE;
            if (elemAlive.IsAlive())
                pElem->Redraw();
        }
    }
    // Cleared whether or not the element survived, so that no later mouse event reaches it through
    // this pointer.
    m_pHotElement = nullptr;
    if (m_bHot) {
        m_bHot = FALSE;
        RepaintPanel();
    }
    return TRUE;
}

// ---- copies

void CZaraRibbonPanel::CopyFrom(CZaraRibbonPanel& src)
{
    // Takes over settings, not passing state: rectangles, the hot element and scroll positions
    // stay as they are. Level widths and elements are appended, so contents already in this panel
    // would remain in front of the copies.
    m_strPanelName = src.m_strPanelName;
    m_nHorzMargin = src.m_nHorzMargin;
    m_nVertMargin = src.m_nVertMargin;
    m_dwVisibleModes = src.m_dwVisibleModes;
    m_pCategory = src.m_pCategory;
    m_nCustomizationKey = src.m_nCustomizationKey;
    m_bCopiedElements = src.m_bCopiedElements;
    m_bCaptionShown = src.m_bCaptionShown;
    m_bColumnMode = src.m_bColumnMode;
    m_bStayColumnMode = src.m_bStayColumnMode;
    m_bCentreColumns = src.m_bCentreColumns;
    m_bEvenColumns = src.m_bEvenColumns;
    m_nRowLimit = src.m_nRowLimit;
    m_bUnbalancedRows = src.m_bUnbalancedRows;
    m_bNeverCollapse = src.m_bNeverCollapse;
    m_bShrinkAllowed = src.m_bShrinkAllowed;
    m_bCollapsedAlways = src.m_bCollapsedAlways;
    m_bNoSeparator = src.m_bNoSeparator;
    m_nCaptionGrowth = src.m_nCaptionGrowth;
    m_bSpaceRunsCommand = src.m_bSpaceRunsCommand;
    m_arLevelWidths.Append(src.m_arLevelWidths);
    for (INT_PTR i = 0; i < src.m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pSrcElem = src.m_arPanelElements[i];
        // The copy is created from the runtime class, so it has the same concrete type as its
        // source. A class that cannot be created this way gives null and is left out: if the
        // second of three fails, the third lands at index 1.
        CZaraBaseRibbonElement* pElem =
            DYNAMIC_DOWNCAST(CZaraBaseRibbonElement, pSrcElem->GetRuntimeClass()->CreateObject());
        if (pElem == nullptr)
            continue;
        pElem->CopyFrom(*pSrcElem);
        pElem->SetOrigin(pSrcElem);
        // Added directly and not through Insert, so the column mode copied above is not worked out
        // again from the elements.
        m_arPanelElements.Add(pElem);
    }
    m_btnLauncher.CopyFrom(src.m_btnLauncher);
    m_btnLauncher.SetOrigin(&src.m_btnLauncher);
}

// ---- accessibility

BOOL CZaraRibbonPanel::FillAccessibleData(CWnd* pWnd, CZaraAccessibilityData& data)
{
    data.m_strValue.Empty();
    data.m_strDescription.Empty();
    data.m_strKeyboardShortcut.Empty();
    data.m_strDefaultAction.Empty();
    data.m_strName = m_strPanelName;
    data.m_nRole = ROLE_SYSTEM_TOOLBAR;
    data.m_strValue = L"Group";
    CRect rect = m_rectPanel;
    CZaraRibbonBar* pBar = m_pCategory != nullptr ? m_pCategory->GetParentRibbonBar() : nullptr;
    // The location is given in screen coordinates, which needs a bar with a window; without one
    // the rectangle is not converted.
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->ClientToScreen(&rect);
    data.m_rectLocation = rect;
    data.m_dwState = 0;
    return TRUE;
}

BOOL CZaraRibbonPanel::SetChildAccData(long nChild)
{
    CZaraRibbonElementArray elements;
    GetVisibleElements(elements);
    CWnd* pWnd = GetParentWnd();
    // Child numbers start at 1, so 1 reads elements[0] and 0, the panel itself, is refused. The
    // test comes before Clear, so a refused number leaves m_AccData as it was.
    if (nChild < 1 || nChild > elements.GetSize() || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    m_AccData.Clear();
    return elements[nChild - 1]->FillAccessibleData(pWnd, m_AccData);
}

CZaraBaseAccessibleObject* CZaraRibbonPanel::SetAccessibleData(long lVal)
{
    // A number outside 1 to the count of visible elements has already been refused here, which is
    // why the index below is not tested again.
    if (!SetChildAccData(lVal))
        return nullptr;
    CZaraRibbonElementArray elements;
    GetVisibleElements(elements);
    return elements[lVal - 1];
}

HRESULT CZaraRibbonPanel::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr || m_pCategory == nullptr)
        return E_INVALIDARG;
    *ppdispParent = m_pCategory->GetAccessible();
    return S_OK;
}

HRESULT CZaraRibbonPanel::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    // Counts the visible elements, so the result agrees with the numbers that accNavigate and
    // accHitTest use.
    CZaraRibbonElementArray elements;
    GetVisibleElements(elements);
    *pcountChildren = (long)elements.GetSize();
    return S_OK;
}

HRESULT CZaraRibbonPanel::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return S_OK;
    CRect rect;
    if (varChild.lVal == CHILDID_SELF) {
        CWnd* pWnd = GetParentWnd();
        if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
            return S_FALSE;
        // The panel's own rectangle is in client coordinates and is converted here.
        rect = m_rectPanel;
        pWnd->ClientToScreen(&rect);
    } else if (varChild.lVal > 0) {
        SetChildAccData(varChild.lVal);
        rect = m_AccData.m_rectLocation;
    } else {
        return S_OK;
    }
    return zara::ribbon::AnswerLocation(rect, pxLeft, pyTop, pcxWidth, pcyHeight);
}

HRESULT CZaraRibbonPanel::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    // The answer is made empty before anything can fail, so the caller finds a defined variant on
    // the error paths below as well.
    pvarEndUpAt->vt = VT_EMPTY;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    CZaraRibbonElementArray elements;
    GetVisibleElements(elements);
    const long nCount = (long)elements.GetSize();
    const long nStart = varStart.lVal;

    // This range covers left, right, next and previous. Up, down and the first and last child fall
    // through to the search among the panel's children, as does every start from a child.
    if (nStart == CHILDID_SELF && navDir >= NAVDIR_LEFT && navDir <= NAVDIR_PREVIOUS) {
        // From the panel itself: the neighbouring panels of the category.
        if (m_pCategory == nullptr)
            return S_FALSE;
        const int nIndex = m_pCategory->GetPanelIndex(this);
        // From panel 2, left or previous gives 1, and right or next gives 3. From panel 0, left
        // gives -1, which ends in S_FALSE. A panel that the category does not know has index -1,
        // and next would give 0, so nIndex is tested as well.
        const int nOther = navDir == NAVDIR_LEFT || navDir == NAVDIR_PREVIOUS ? nIndex - 1 : nIndex + 1;
        CZaraRibbonPanel* pOther = nIndex >= 0 && nOther >= 0 && nOther < m_pCategory->GetPanelCount()
                                       ? m_pCategory->GetPanel(nOther)
                                       : nullptr;
        if (pOther == nullptr)
            return S_FALSE;
        pvarEndUpAt->vt = VT_DISPATCH;
        pvarEndUpAt->pdispVal = pOther->GetAccessible();
        return S_OK;
    }
    return zara::ribbon::NavigateAmongChildren(navDir, nStart, nCount, pvarEndUpAt);
}

HRESULT CZaraRibbonPanel::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    // The panel itself is the answer from the start. It stands on the S_FALSE path and also when
    // the point meets no child.
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    CWnd* pWnd = GetParentWnd();
    CZaraRibbonBar* pBar = m_pCategory != nullptr ? m_pCategory->GetParentRibbonBar() : nullptr;
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    CPoint point(xLeft, yTop);
    // The point arrives in screen coordinates, while the element rectangles are relative to the
    // window that shows the panel.
    pWnd->ScreenToClient(&point);
    CZaraRibbonElementArray elements;
    GetVisibleElements(elements);
    // Children are numbered from 1, so 0 can mean that none was hit. For a hit, the child's data
    // is stored in m_AccData before its number is returned.
    if (const long nChild = zara::ribbon::ChildAtPoint(elements, point)) {
        SetChildAccData(nChild);
        pvarChild->lVal = nChild;
    }
    return S_OK;
}

HRESULT CZaraRibbonPanel::accDoDefaultAction(VARIANT varChild)
{
    // The list is built in the same way as for navigation and hit testing, so a child number
    // obtained there names the same element here while the layout is unchanged.
    CZaraRibbonElementArray elements;
    GetVisibleElements(elements);
    return zara::ribbon::DoDefaultActionAmong(elements, varChild);
}
