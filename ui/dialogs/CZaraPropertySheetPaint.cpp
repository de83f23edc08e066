// The property sheet's caption strip with its back button, its background
// and its animated page changes.
#include "CZaraPropertySheet.h"

#include <afxext.h>

#include <algorithm>

#include "CZaraAnimationManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"
#include "ZaraDialogsResource.h"
#include "ZaraLookHelpers.h"

namespace {

// Null until SetPageTransitionMaker is called; while it is null, SetActivePageAnimated changes
// pages plainly through SetActivePage.
zara::PageTransitionMaker s_pfnPageTransitionMaker = nullptr;

}  // namespace

void zara::SetPageTransitionMaker(PageTransitionMaker pfnMaker) { s_pfnPageTransitionMaker = pfnMaker; }

zara::PageTransitionMaker zara::GetPageTransitionMaker() { return s_pfnPageTransitionMaker; }

// ---- caption strip

void CZaraPropertySheet::SetupCaptionStrip()
{
    // With a glyph button no images are loaded, so the strip height comes from the text height
    // alone: 15 gives 15 * 3 / 2 = 22. TryCaptionGlass and PlaceBackButton both use the height
    // worked out here, so this has to run before them.
    if (m_bGlyphBackButton) {
        m_nCaptionStripHeight = g_globalData.m_nTextHeight * 3 / 2;
        return;
    }
    CZaraLocalResource localResource;
    const double dblScale = g_globalData.m_dblScale > 0 ? g_globalData.m_dblScale : 1.0;
    // The large images need a scale of at least 1.2, more than 8 bits per pixel and no high
    // contrast. A scale of 1.25 at 32 bits gives 32 x 32, the same scale at 8 bits gives 25 x 25.
    const BOOL bLarge = dblScale >= 1.2 && g_globalData.m_nBitsPerPixel > 8 && !zara::look::IsHighContrast();
    const CSize sizeImage = bLarge ? CSize(32, 32) : CSize(25, 25);
    m_imagesBackLowColor.Clear();
    m_imagesBackLowColor.SetImageSize(sizeImage);
    // Their light and shadow copies follow the button face of the moment.
    m_imagesBackLowColor.UpdateStateImagesFace();
    m_imagesBackLowColor.Load(IDB_ZARA_PROPSHEET_BACK_LOWCOLOR);
    m_imagesBack.Clear();
    m_imagesBack.SetImageSize(sizeImage);
    m_imagesBack.Load(CZaraVisualManager::GetInstance()->GetPropertySheetPrevButtonImage(bLarge));
    g_globalUtils.ScaleToolBarImages(m_imagesBack);
    // Taken after the scaling call, in whole numbers: an image height of 25 gives a strip of 37.
    // PlaceBackButton then has (37 - 25) / 2 = 6 pixels above the button, the same as its left
    // margin of 25 / 4.
    m_nCaptionStripHeight = m_imagesBack.GetImageSize().cy * 3 / 2;
}

CZaraToolBarImages& CZaraPropertySheet::BackButtonImages()
{
    // The low colour set is used only if it holds images; otherwise the normal set serves even at
    // 8 bits or in high contrast.
    const BOOL bLowColour = g_globalData.m_nBitsPerPixel <= 8 || zara::look::IsHighContrast();
    if (bLowColour && m_imagesBackLowColor.GetCount() > 0)
        return m_imagesBackLowColor;
    return m_imagesBack;
}

void CZaraPropertySheet::TryCaptionGlass()
{
    if (!m_bGlassAllowed || m_nCaptionStripHeight <= 0 || !CZaraVisualManager::GetInstance()->IsDwmCaptionSupported() ||
        g_globalData.IsAccentColorPrevalent() || !g_globalData.IsDwmCompositionEnabled())
        return;
    // The members of MARGINS run left, right, top, bottom, so only the top of the frame is
    // extended, by the height of the strip. The result in m_bGlass decides how DrawCaptionStrip
    // fills the strip and is copied to the button by PlaceBackButton, so this must come before
    // both.
    MARGINS margins = {0, 0, m_nCaptionStripHeight, 0};
    m_bGlass = g_globalData.DwmExtendFrameIntoClientArea(GetSafeHwnd(), &margins);
}

void CZaraPropertySheet::PlaceBackButton(CWnd* pButton)
{
    // The button is subclassed and given its texts only on the first call, since a window can't be
    // attached twice. Later calls just refresh the glass flag, the position and the style.
    if (m_btnBack.GetSafeHwnd() == nullptr) {
        m_btnBack.SubclassWindow(pButton->GetSafeHwnd());
        CString strTip = zara::LoadLibraryString(IDS_ZARA_BACK);
        if (strTip.IsEmpty())
            strTip = L"Back";
        m_btnBack.SetTooltip(strTip);
        m_btnBack.SetWindowText(L"Back");
        m_btnBack.SetDrawText(FALSE, FALSE);
    }
    m_btnBack.m_bOnGlass = m_bGlass;
    const CSize size = m_bGlyphBackButton ? CSize(g_globalData.m_nTextHeight, g_globalData.m_nTextHeight)
                                          : m_imagesBack.GetImageSize();
    m_btnBack.SetWindowPos(nullptr, size.cx / 4, (m_nCaptionStripHeight - size.cy) / 2, size.cx, size.cy,
                           SWP_NOZORDER | SWP_NOACTIVATE);
    // BS_OWNERDRAW includes the bit of BS_DEFPUSHBUTTON. ModifyStyle removes before it adds, so
    // the full owner-draw type is left in place.
    m_btnBack.ModifyStyle(BS_DEFPUSHBUTTON, BS_OWNERDRAW);
}

// ---- background

void CZaraPropertySheet::DrawWizardSeparator(CDC* pDC)
{
    CPropertyPage* pPage = GetActivePage();
    if (!IsWizard() || m_nHeaderHeight + m_nCaptionStripHeight <= 0 || pPage == nullptr ||
        pPage->GetSafeHwnd() == nullptr)
        return;
    CRect rectPage;
    pPage->GetWindowRect(rectPage);
    ScreenToClient(rectPage);
    // Puts the line as far below the page as the page lies below the caption strip. With a strip
    // of 40 and a page from 60 to 400, y is 400 + 60 - 40 = 420, a gap of 20 on both sides.
    const int y = rectPage.bottom + rectPage.top - m_nCaptionStripHeight;
    int xLeft = rectPage.left, xRight = rectPage.right;
    const BOOL bVM = m_Impl.IsVisualManagerStyle();
    // Without a visual manager style the area above the line turns white and the line spans the
    // whole client width. The fill also covers the strip, so DrawCaptionStrip has to be called
    // after this method. High contrast is left out because a fixed white would ignore the user's
    // colours.
    if (!bVM && !zara::look::IsHighContrast() && m_nCaptionStripHeight > 0) {
        CRect rectClient;
        GetClientRect(rectClient);
        pDC->FillSolidRect(CRect(rectClient.left, rectClient.top, rectClient.right, y), RGB(255, 255, 255));
        xLeft = rectClient.left;
        xRight = rectClient.right;
    }
    pDC->FillSolidRect(xLeft, y, xRight - xLeft, 1, bVM ? g_globalData.m_clrBarShadow : g_globalData.m_clrBtnShadow);
    pDC->FillSolidRect(xLeft, y + 1, xRight - xLeft, 1, bVM ? g_globalData.m_clrBarLight : g_globalData.m_clrBtnHilite);
}

void CZaraPropertySheet::DrawCaptionStrip(CDC* pDC)
{
    if (m_nCaptionStripHeight <= 0)
        return;
    CRect rectStrip;
    GetClientRect(rectStrip);
    rectStrip.bottom = rectStrip.top + m_nCaptionStripHeight;
    const BOOL bVM = m_Impl.IsVisualManagerStyle();
    // Chooses the edge below the strip: 1 draws a dark and a light line, 2 a single dark line one
    // pixel lower, any other value none. The visual manager's fill receives it too, and without
    // that call it stays 1.
    int nLineMode = 1;
    // GDI writes black with a zero alpha, which the desktop compositor shows as glass in the
    // extended frame. Another colour here would not let the glass through.
    if (m_bGlass)
        pDC->FillSolidRect(rectStrip, RGB(0, 0, 0));
    else if (bVM)
        CZaraVisualManager::GetInstance()->OnFillDialogBackground(pDC, this, rectStrip, nLineMode);
    else
        pDC->FillRect(rectStrip, &g_globalData.m_brBtnFace);
    if (!m_bGlass) {
        const COLORREF clrDark = bVM ? g_globalData.m_clrBarShadow : g_globalData.m_clrBtnShadow;
        const COLORREF clrLight = bVM ? g_globalData.m_clrBarLight : g_globalData.m_clrBtnHilite;
        if (nLineMode == 1) {
            pDC->FillSolidRect(rectStrip.left, rectStrip.bottom, rectStrip.Width(), 1, clrDark);
            pDC->FillSolidRect(rectStrip.left, rectStrip.bottom + 1, rectStrip.Width(), 1, clrLight);
        } else if (nLineMode == 2) {
            pDC->FillSolidRect(rectStrip.left, rectStrip.bottom + 1, rectStrip.Width(), 1, clrDark);
        }
    }
    if (m_nHeaderHeight > 1 && m_bHeaderInCaption) {
        CRect rectHeader = rectStrip;
        if (m_btnBack.GetSafeHwnd() != nullptr) {
            CRect rectBack;
            m_btnBack.GetWindowRect(rectBack);
            ScreenToClient(rectBack);
            // The header starts after the back button. For a button from 6 to 31 and a gap of 4
            // that is 35; in a mirrored layout one more button width is added, giving 60.
            rectHeader.left = rectBack.right + DpiScaleValue(4);
            if (GetExStyle() & WS_EX_LAYOUTRTL)
                rectHeader.left += rectBack.Width();
        }
        OnPaintPageHeader(pDC, GetActiveIndex(), rectHeader);
    }
}

void CZaraPropertySheet::DrawPageImage(CDC* pDC, CWnd* pWnd)
{
    // The downcast yields null both when there is no active page and when the page is of another
    // class, so one test covers both.
    CZaraPropertyPage* pPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, GetActivePage());
    if (pPage == nullptr || pPage->m_pBackstageImage == nullptr || pPage->m_rectBackstageImage.IsRectEmpty())
        return;
    CRect rect = pPage->m_rectBackstageImage;
    // The rectangle is kept in page coordinates and a copy is mapped to the window being painted.
    // The sheet and the list box thus draw the picture at the same place on screen, and its parts
    // meet.
    pPage->MapWindowPoints(pWnd, rect);
    pPage->m_pBackstageImage->DrawAligned(pDC, rect, 0, 0, 0);
}

void CZaraPropertySheet::DrawPageListBackground(CDC* pDC, CZaraListBox* pList)
{
    // The list has filled its own background; the active page's picture
    // may reach under it.
    DrawPageImage(pDC, pList);
}

// Backstage and a successful OnFillDialogBar share the lower half of the method; if neither
// applies, the base class erases and the method returns early. On both ways the separator comes
// first, then the caption strip, then the size box, because each may paint over what came before.
BOOL CZaraPropertySheet::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (m_bBackstage) {
        pLook->OnFillBackstageBackground(pDC, this, rectClient);
        DrawPageImage(pDC, this);
    } else if (!m_Impl.IsVisualManagerStyle() || !pLook->OnFillDialogBar(pDC, this, rectClient)) {
        const BOOL bResult = CPropertySheet::OnEraseBkgnd(pDC);
        DrawWizardSeparator(pDC);
        DrawCaptionStrip(pDC);
        m_Impl.DrawSizeBox(pDC);
        return bResult;
    }
    CPropertyPage* pPage = GetActivePage();
    if (m_bSeparator && pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
        CRect rectPage;
        pPage->GetWindowRect(rectPage);
        ScreenToClient(rectPage);
        pDC->FillSolidRect(rectClient.left, rectPage.bottom + 1, rectClient.Width(), 1, g_globalData.m_clrBarShadow);
        if (m_wndTree.GetSafeHwnd() != nullptr) {
            CRect rectTree;
            m_wndTree.GetWindowRect(rectTree);
            ScreenToClient(rectTree);
            // The frame goes one pixel outside the tree, where the tree's own painting doesn't
            // cover it.
            rectTree.InflateRect(1, 1);
            pDC->Draw3dRect(rectTree, g_globalData.m_clrBarShadow, g_globalData.m_clrBarShadow);
        }
    }
    DrawWizardSeparator(pDC);
    DrawCaptionStrip(pDC);
    m_Impl.DrawSizeBox(pDC);
    return TRUE;
}

// ---- page transitions

void CZaraPropertySheet::SetPageTransitionEffect(int nEffect, int nDuration, int nStyle, const BYTE* pParams)
{
    m_transition.nEffect = nEffect;
    m_transition.nDuration = nDuration;
    m_transition.nStyle = nStyle;
    if (pParams != nullptr) {
        memcpy(m_transition.params, pParams, sizeof(m_transition.params));
        m_transition.bParamsGiven = TRUE;
    }
    // The next change makes a transition with these settings.
    if (m_pTransition != nullptr) {
        if (IsPageTransitionRunning()) {
            m_pTransition->Stop();
            OnPageTransitionFinished();
        }
        delete m_pTransition;
        m_pTransition = nullptr;
    }
}

BOOL CZaraPropertySheet::IsPageTransitionRunning() const
{
    // The object outlives a single transition and is reused for the next, so its existence alone
    // doesn't mean running; its page rectangle must also be non-empty.
    return m_pTransition != nullptr && !m_pTransition->GetPageRect().IsRectEmpty();
}

// Returns TRUE once the transition has started, although the target becomes the active page only
// in OnPageTransitionFinished. When animation isn't possible, SetActivePage does the change at
// once and its result is returned.
BOOL CZaraPropertySheet::SetActivePageAnimated(int nPage)
{
    const int nCurrent = GetActiveIndex();
    zara::PageTransitionMaker pfnMaker = zara::GetPageTransitionMaker();
    // A wizard animates only through the Windows Animation Manager; without
    // it the page changes plainly, before any page is activated for the
    // transition (which would run the pages' handlers once more).
    if (GetSafeHwnd() == nullptr || nCurrent < 0 || !IsPageTransitionOn() || pfnMaker == nullptr ||
        nPage < 0 || nPage >= GetPageCount() || nPage == nCurrent ||
        (IsWizard() && !CZaraAnimationManager::IsAnimationManagerAvailable()))
        return SetActivePage(nPage);
    int nOffset = 0;
    if (CWnd* pNavigation = NavigationWnd())
    {
        CRect rectNav;
        pNavigation->GetWindowRect(rectNav);
        nOffset = rectNav.Width();
    }
    // Turned on again either in the failure branch below or in OnPageTransitionFinished. A new way
    // out of this method must do the same, or the sheet stops painting.
    SetRedraw(FALSE);
    const BOOL bEveryPage = m_transition.nEffect == 1 || m_transition.nEffect == 5;
    CList<HWND, HWND> lstPages;
    // Pages are collected in rising index order whatever the direction, and Start learns the
    // direction from its third argument. Going from 4 to 1 lists 1, 2, 3, 4 for effects 1 and 5,
    // and just 1 and 4 for the others, with that argument TRUE.
    const int nFirst = std::min(nCurrent, nPage), nLast = std::max(nCurrent, nPage);
    for (int i = nFirst; i <= nLast; i++) {
        if (!bEveryPage && i != nFirst && i != nLast)
            continue;
        CPropertyPage* pPage = GetPage(i);
        // Activating a page creates it; going back to the current page in
        // between would run its handlers and the new page's once more. The
        // page left active is hidden below, and the target is activated
        // when the transition ends.
        if (pPage->GetSafeHwnd() == nullptr)
            SetActivePage(i);
        if (pPage->GetSafeHwnd() != nullptr)
            lstPages.AddTail(pPage->GetSafeHwnd());
    }
    // The active page is asked for again, since creating pages in the loop may have moved it away
    // from nCurrent.
    if (CPropertyPage* pActive = GetActivePage())
        pActive->ShowWindow(SW_HIDE);
    // Made on first use and kept until SetPageTransitionEffect deletes it, so changed settings
    // take effect only through that method.
    if (m_pTransition == nullptr) {
        m_transition.bNeedsAnimationObjects = IsWizard();
        m_pTransition = pfnMaker(m_transition, this);
    }
    if (m_pTransition == nullptr ||
        !m_pTransition->Start(this, lstPages, nPage < nCurrent, m_transition.nEffect == 3 ? 0 : nOffset)) {
        SetRedraw(TRUE);
        if (CPropertyPage* pActive = GetActivePage())
            pActive->ShowWindow(SW_SHOW);
        return SetActivePage(nPage);
    }
    if (m_wndTab.GetSafeHwnd() != nullptr)
        m_wndTab.RedrawWindow();
    m_nPendingPage = nPage;
    return TRUE;
}

void CZaraPropertySheet::OnPageTransitionFinished()
{
    // Redrawing is turned on before the page change so that the new page can paint. Without a
    // pending page this part is skipped and only the visibility and the repainting below are dealt
    // with.
    if (m_nPendingPage >= 0) {
        SetRedraw(TRUE);
        SetActivePage(m_nPendingPage);
        m_nPendingPage = -1;
    }
    // The page hidden at the start may already be the target, if creating it made it active; it
    // then still has to be shown.
    CPropertyPage* pActive = GetActivePage();
    if (pActive != nullptr && pActive->GetSafeHwnd() != nullptr && !pActive->IsWindowVisible())
        pActive->ShowWindow(SW_SHOW);
    if (CWnd* pNavigation = NavigationWnd())
        pNavigation->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Posted rather than sent, so the page is resized only after the current message has been
    // handled.
    if (IsWizard() && m_Impl.m_pLayout != nullptr)
        PostMessage(WM_RESIZE_WIZARD_PAGE);
}

void CZaraPropertySheet::OnPaint()
{
    // Default passes the untouched WM_PAINT on to the window's own procedure. It must run before a
    // CPaintDC exists, as that would validate the update region and leave nothing to paint.
    if (!IsPageTransitionRunning()) {
        Default();
        return;
    }
    CPaintDC dcPaint(this);
    // In the wizard look a visible tab control would paint over the animated area, so it is hidden
    // while the transition draws.
    if (m_nLook == PropSheetLook_Wizard) {
        CTabCtrl* pTab = GetTabControl();
        if (pTab != nullptr && pTab->GetSafeHwnd() != nullptr && pTab->IsWindowVisible())
            pTab->ShowWindow(SW_HIDE);
    }
    const CRect rect = m_pTransition->GetPageRect();
    CZaraMemDC memDC(dcPaint, rect);
    CDC& dc = memDC.GetDC();
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (m_bBackstage)
        pLook->OnFillBackstageBackground(&dc, nullptr, rect);
    else if (!m_Impl.IsVisualManagerStyle() || !pLook->OnFillDialogBar(&dc, this, rect))
        dc.FillRect(rect, &g_globalData.m_brBarFace);
    // Drawn last, on top of the fresh background, so that nothing of the previous frame remains
    // between the moving pages.
    m_pTransition->Draw(&dc);
}
