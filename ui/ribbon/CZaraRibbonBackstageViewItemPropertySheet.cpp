/*
 * Builds a list-style property sheet as a backstage page, in place of the single dialog of its
 * base class. Pages and captions are gathered first and reach a sheet only when CreateFormWnd
 * runs, so later additions do not show in a sheet already made. After that the base class's layout
 * calls OnShowForm and SetImageRect, which pass activity, transition settings and the picture's
 * place on to the sheet and its pages. The pages point at a picture held by this item, as the base
 * class's form does.
 */
#include "CZaraRibbonBackstageViewItemPropertySheet.h"

#include "CZaraBackstagePropertySheetCtrl.h"
#include "CZaraPropertyPage.h"
#include "CZaraRibbonBar.h"

IMPLEMENT_DYNCREATE(CZaraRibbonBackstageViewItemPropertySheet, CZaraRibbonBackstageViewItemForm)

CZaraRibbonBackstageViewItemPropertySheet::CZaraRibbonBackstageViewItemPropertySheet()
    : m_nIconsResID(0), m_clrIconsTransparent(0), m_nIconWidth(0), m_nTransitionEffect(0), m_nTransitionTime(300),
      m_bUseBarTransition(TRUE), m_bHeader(FALSE)
{
}

CZaraRibbonBackstageViewItemPropertySheet::~CZaraRibbonBackstageViewItemPropertySheet() = default;

void CZaraRibbonBackstageViewItemPropertySheet::AddPage(CZaraPropertyPage* pPage)
{
    if (pPage != nullptr)
        m_arPages.Add(pPage);
}

void CZaraRibbonBackstageViewItemPropertySheet::AddGroup(LPCTSTR lpszCaption)
{
    // The caption and its null marker are added together, which keeps the two arrays in step. Page
    // A, group X, page B gives pages {A, null, B} and captions {X}; GetPageCount then returns 2,
    // since the marker is not counted.
    m_arCaptions.Add(lpszCaption != nullptr ? lpszCaption : L"");
    m_arPages.Add(nullptr);
}

INT_PTR CZaraRibbonBackstageViewItemPropertySheet::GetPageCount() const
{
    INT_PTR n = 0;
    for (INT_PTR i = 0; i < m_arPages.GetSize(); ++i)
        n += m_arPages[i] != nullptr;
    return n;
}

void CZaraRibbonBackstageViewItemPropertySheet::CopyFrom(const CZaraBaseRibbonElement& s)
{
    CZaraRibbonBackstageViewItemForm::CopyFrom(s);
    auto* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewItemPropertySheet, const_cast<CZaraBaseRibbonElement*>(&s));
    if (pSrc == nullptr)
        return;
    // Only the pointers are copied, so both items refer to the same page objects.
    m_arPages.Copy(pSrc->m_arPages);
    m_arCaptions.Copy(pSrc->m_arCaptions);
    m_nIconsResID = pSrc->m_nIconsResID;
    m_clrIconsTransparent = pSrc->m_clrIconsTransparent;
    m_nIconWidth = pSrc->m_nIconWidth;
    m_nTransitionEffect = pSrc->m_nTransitionEffect;
    m_nTransitionTime = pSrc->m_nTransitionTime;
    m_bUseBarTransition = pSrc->m_bUseBarTransition;
    m_bHeader = pSrc->m_bHeader;
}

CWnd* CZaraRibbonBackstageViewItemPropertySheet::CreateFormWnd()
{
    CWnd* pParent = GetAccParentWnd();
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return nullptr;
    auto* pSheet = new CZaraBackstagePropertySheetCtrl;
    pSheet->EnableVisualManagerStyle(TRUE, FALSE);
    pSheet->EnableLayout(TRUE, nullptr, FALSE);
    pSheet->SetLook(CZaraPropertySheet::PropSheetLook_List, -1, TRUE, TRUE);
    pSheet->EnableHeaderFromListItem(m_bHeader);
    if (m_nIconsResID != 0)
        pSheet->SetIconsListFromResource(m_nIconsResID, m_nIconWidth, m_clrIconsTransparent);
    pSheet->SetBackstage(TRUE);
    // Steps through the captions separately from the pages: each null entry uses up the next one,
    // so the order of AddPage and AddGroup calls becomes the order in the list.
    INT_PTR nCaption = 0;
    CZaraToolBarImages* pImage = GetFormImage();
    for (INT_PTR i = 0; i < m_arPages.GetSize(); ++i) {
        if (m_arPages[i] == nullptr) {
            if (nCaption < m_arCaptions.GetSize())
                pSheet->AddGroup(m_arCaptions[nCaption++]);
            continue;
        }
        m_arPages[i]->m_pBackstageImage = pImage;
        pSheet->AddPage(m_arPages[i]);
    }
    // Holds back drawing in the parent while the sheet and its pages come up. The lock is released
    // before the result is looked at, so a failed creation does not leave the parent frozen.
    pParent->LockWindowUpdate();
    const BOOL bCreated = pSheet->Create(pParent, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0);
    pParent->UnlockWindowUpdate();
    if (!bCreated) {
        delete pSheet;
        return nullptr;
    }
    CRect rect;
    pSheet->GetWindowRect(rect);
    m_sizeDlg = rect.Size();
    // The page list's width and the caption strip are added to the sheet's own size: 500 by 400
    // with a list of 150 and a strip of 42 makes 650 by 442.
    m_sizeDlg.cx += pSheet->GetNavigationWidth();
    m_sizeDlg.cy += GetCaptionHeight();
    return pSheet;
}

void CZaraRibbonBackstageViewItemPropertySheet::SetImageRect(int nLeft, int nTop, int nRight, int nBottom)
{
    auto* pSheet = dynamic_cast<CZaraBackstagePropertySheetCtrl*>(m_pWndForm);
    // There is nothing to place until CreateFormWnd has succeeded and its result is stored in
    // m_pWndForm.
    if (pSheet == nullptr || pSheet->GetSafeHwnd() == nullptr)
        return;
    // Mapped into the first page that has a window; every page keeps the
    // rectangle as it stands when its turn comes.
    CRect rect(0, 0, 0, 0);
    for (int i = 0; i < pSheet->GetPageCount(); ++i) {
        auto* pPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, pSheet->GetPage(i));
        if (pPage == nullptr)
            continue;
        // The mapping happens while rect is still empty, so a picture rectangle with an area is
        // mapped once. If only the second page has a window, the first keeps an empty rectangle
        // and the second and later ones get the mapped one.
        if (pPage->GetSafeHwnd() != nullptr && rect.IsRectEmpty()) {
            rect.SetRect(nLeft, nTop, nRight, nBottom);
            pSheet->MapWindowPoints(pPage, rect);
        }
        pPage->m_rectBackstageImage = rect;
    }
}

void CZaraRibbonBackstageViewItemPropertySheet::OnChangeVisualManager()
{
    // The base class goes first, because it rebuilds the tinted copy. GetFormImage may then switch
    // between the tinted and the plain picture, so the pages' pointers are set again.
    CZaraRibbonBackstageViewItemForm::OnChangeVisualManager();
    for (INT_PTR i = 0; i < m_arPages.GetSize(); ++i) {
        if (m_arPages[i] != nullptr)
            m_arPages[i]->m_pBackstageImage = GetFormImage();
    }
}

void CZaraRibbonBackstageViewItemPropertySheet::OnShowForm(BOOL bActive)
{
    auto* pSheet = dynamic_cast<CZaraBackstagePropertySheetCtrl*>(m_pWndForm);
    if (pSheet == nullptr)
        return;
    pSheet->SetActive(bActive);
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    // Read anew at each call, so a change of the bar's effect or time reaches an existing sheet at
    // the next layout.
    if (m_bUseBarTransition && pBar != nullptr)
        pSheet->SetPageTransitionEffect(pBar->GetBackstagePageTransitionEffect(), pBar->GetBackstagePageTransitionTime());
    else
        pSheet->SetPageTransitionEffect(m_nTransitionEffect, m_nTransitionTime);
    // The call with FALSE comes before the form is moved, so the controls are arranged only on the
    // TRUE call, when the window has its new size.
    if (!bActive || pSheet->GetSafeHwnd() == nullptr)
        return;
    pSheet->AdjustControlsLayout();
    if (auto* pPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, pSheet->GetActivePage()))
        pPage->AdjustControlsLayout();
}
