// The bar's own window: its place along the top of the parent, the tab row
// with the application button, the tabs and the tab row's elements, the
// active category below it, and their painting through the look.

#include "CZaraRibbonBar.h"

#include "CZaraDockSite.h"
#include "CZaraDrawOnGlass.h"
#include "CZaraGlobalData.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraVisualManager.h"

#include <afxpriv.h>

#include <algorithm>

namespace {

// Room around a tab's label and around the 2010 look's application label.
const int kTabTextMargin = 12;
// The least a squeezed tab keeps beside its label.
const int kTabTextMarginLeast = 4;
// Below the label of a tab: the look's tab margin is added on top.
const int kTabRowExtra = 8;

// The library's shared fonts a bar may draw its texts with.
CFont* SharedTextFont(HFONT hFont)
{
    if (hFont == nullptr)
        return nullptr;
    CZaraGlobalData& data = g_globalData;
    for (CFont* pFont : {&data.m_fontRegular, &data.m_fontSmall, &data.m_fontLarge, &data.m_fontLight,
                         &data.m_fontBold, &data.m_fontUnderline, &data.m_fontTooltip, &data.m_fontScaled,
                         &data.m_fontScaledBold, &data.m_fontDefaultGuiBold, &data.m_fontDefaultGuiUnderline})
        if (pFont->GetSafeHandle() == hFont)
            return pFont;
    return nullptr;
}

int BarFontHeight(CDC* pDC)
{
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    return tm.tmHeight;
}

// Selects the bar's font for the scope.
class BarFontScope {
public:
    BarFontScope(CDC* pDC, CFont* pFont) : m_pDC(pDC), m_pOld(pDC->SelectObject(pFont)) {}
    ~BarFontScope()
    {
        if (m_pOld != nullptr)
            m_pDC->SelectObject(m_pOld);
    }
    BarFontScope(const BarFontScope&) = delete;
    BarFontScope& operator=(const BarFontScope&) = delete;

private:
    CDC* m_pDC;
    CFont* m_pOld;
};

}  // namespace

BOOL CZaraRibbonBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rectParent;
    pParentWnd->GetClientRect(rectParent);
    m_bTopOfParent = TRUE;
    if (!CZaraControlBar::Create(nullptr, dwStyle | WS_CLIPSIBLINGS, CRect(0, 0, rectParent.Width(), 0),
                                 pParentWnd, nID, 0)) {
        m_bTopOfParent = FALSE;
        return FALSE;
    }
    const CSize size = CalcFixedLayout(FALSE, TRUE);
    SetWindowPos(nullptr, 0, 0, rectParent.Width(), size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // A library frame lays its bars out through its dock manager: the bar
    // joins it first in the list, so that it keeps the top edge.
    if (CZaraDockSite* pSite = CZaraDockSite::FromWnd(pParentWnd)) {
        m_bTopOfParent = FALSE;
        m_bInDockManager = pSite->AddControlBar(this, FALSE);
    }
    return TRUE;
}

void CZaraRibbonBar::OnDestroy()
{
    if (m_bInDockManager)
        RemoveControlBarFromDockManager(this, FALSE, FALSE, FALSE, nullptr);
    m_bInDockManager = FALSE;
    CZaraControlBar::OnDestroy();
}

int CZaraRibbonBar::CalcTabsHeight(CDC* pDC)
{
    int nHeight = BarFontHeight(pDC) + CZaraVisualManager::GetInstance()->GetRibbonCategoryTabMargin() + kTabRowExtra;
    if (m_pMainButton != nullptr) {
        // An image taller than the row makes the row taller.
        m_pMainButton->OnCalcTextSize(pDC);
        nHeight = std::max<int>(nHeight, m_pMainButton->GetImageSize(CZaraBaseRibbonElement::kLargeImage).cy + 4);
    }
    if (m_TabElements.GetCount() > 0)
        nHeight = std::max<int>(nHeight, m_TabElements.GetRegularSize(pDC).cy + 2);
    return nHeight;
}

int CZaraRibbonBar::CalcCategoryHeight(CDC* pDC)
{
    int nHeight = 0;
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
        if (IsCategoryShown(m_arCategories[i]))
            nHeight = std::max<int>(nHeight, m_arCategories[i]->GetMaxHeight(pDC));
    if (nHeight == 0)
        return 0;
    // Panels are measured at that height; the category's working area lies
    // inside its rectangle by the tab margin above and 4 pixels below.
    return nHeight + CZaraVisualManager::GetInstance()->GetRibbonCategoryTabMargin() + 4;
}

CSize CZaraRibbonBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (!bHorz || GetSafeHwnd() == nullptr)
        return CZaraControlBar::CalcFixedLayout(bStretch, bHorz);
    int cx = 32767;
    if (!bStretch)
        if (CWnd* pParent = GetParent()) {
            CRect rect;
            pParent->GetClientRect(rect);
            cx = rect.Width();
        }
    if ((m_dwHideFlags & 2) != 0)
        return CSize(cx, 0);
    AdoptBarElements();
    CClientDC dc(this);
    BarFontScope font(&dc, m_pFont);
    int cy = CalcCaptionHeight(&dc) + CalcTabsHeight(&dc);
    if ((m_dwHideFlags & 1) == 0)
        cy += CalcCategoryHeight(&dc);
    cy += CalcQATBelowHeight(&dc);
    return CSize(cx, cy);
}

void CZaraRibbonBar::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_bRecalcPending = FALSE;
    AdoptBarElements();
    CClientDC dc(this);
    BarFontScope font(&dc, m_pFont);
    CRect rectClient;
    GetClientRect(rectClient);
    const CRect rectEmpty(0, 0, 0, 0);

    const BOOL bHidden = (m_dwHideFlags & 2) != 0;
    const int nCaption = bHidden ? 0 : CalcCaptionHeight(&dc);
    m_rectCaption = nCaption > 0 ? CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + nCaption)
                                 : rectEmpty;
    const int nTabs = bHidden ? 0 : CalcTabsHeight(&dc);
    m_rectTabs =
        CRect(rectClient.left, rectClient.top + nCaption, rectClient.right, rectClient.top + nCaption + nTabs);
    // The caption and the tab row are drawn at the backstage view's
    // horizontal offset: the band repainted when that offset changes.
    m_rectBackstageBand = CRect(rectClient.left, rectClient.top, rectClient.right, m_rectTabs.bottom);
    const int nBelow = bHidden ? 0 : CalcQATBelowHeight(&dc);
    m_rectQATBelow = nBelow > 0 ? CRect(rectClient.left, rectClient.bottom - nBelow, rectClient.right,
                                        rectClient.bottom)
                                : rectEmpty;
    rectClient.bottom -= nBelow;

    // The application button at the left end of the tab row.
    int x = m_rectTabs.left;
    if (m_pMainButton != nullptr) {
        if (bHidden) {
            m_pMainButton->SetRect(rectEmpty);
        } else {
            const CSize size = m_pMainButton->GetImageSize(CZaraBaseRibbonElement::kLargeImage);
            const int cx = Is2010Look() ? size.cx + 2 * kTabTextMargin : std::max<int>(nTabs, size.cx + 4);
            m_pMainButton->SetRect(CRect(x, m_rectTabs.top, x + cx, m_rectTabs.bottom));
            m_pMainButton->OnAfterChangeRect(&dc);
            x += cx + 2;
        }
    }

    // The tab row's elements at its right end.
    int nRight = m_rectTabs.right;
    if (m_TabElements.GetCount() > 0 && !bHidden) {
        const CSize size = m_TabElements.GetRegularSize(&dc);
        const int nTop = m_rectTabs.top + (nTabs - size.cy) / 2;
        m_TabElements.SetRect(CRect(nRight - size.cx - 2, nTop, nRight - 2, nTop + size.cy));
        m_TabElements.OnAfterChangeRect(&dc);
        nRight -= size.cx + 4;
    } else {
        m_TabElements.SetRect(rectEmpty);
    }

    // The tabs of the shown categories. Too many for the row give up their
    // side margins down to a least one; beyond that they are cut off at the
    // tab row's elements.
    int nLabels = 0, nShown = 0;
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
        if (!bHidden && IsCategoryShown(m_arCategories[i])) {
            nLabels += dc.GetTextExtent(m_arCategories[i]->GetDisplayName(TRUE)).cx;
            ++nShown;
        }
    const int nShortfall = nLabels + nShown * 2 * kTabTextMargin - std::max(0, nRight - x);
    const int nSqueezable = nShown * 2 * (kTabTextMargin - kTabTextMarginLeast);
    m_nTabSeparatorLevel = nShortfall > 0 && nSqueezable > 0 ? nShortfall * 100 / nSqueezable : 0;
    const int nCut = nShown > 0 ? std::min((std::max(0, nShortfall) + nShown - 1) / nShown,
                                           2 * (kTabTextMargin - kTabTextMarginLeast))
                                : 0;
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
        CZaraRibbonCategory* pCategory = m_arCategories[i];
        CZaraRibbonTab& tab = pCategory->GetTab();
        if (bHidden || !IsCategoryShown(pCategory) || x >= nRight) {
            tab.SetRect(rectEmpty);
            continue;
        }
        const int cxLabel = dc.GetTextExtent(pCategory->GetDisplayName(TRUE)).cx;
        const int cx = cxLabel + 2 * kTabTextMargin - nCut;
        tab.SetRect(CRect(x, m_rectTabs.top, std::min(x + cx, nRight), m_rectTabs.bottom));
        tab.m_bIsTruncated = tab.GetRect().Width() < cxLabel + 2 * kTabTextMarginLeast;
        tab.OnAfterChangeRect(&dc);
        x += cx;
    }

    // The active category fills the rest; the others keep no place.
    const BOOL bPanels = (m_dwHideFlags & 3) == 0;
    if (bPanels)
        m_nCategoryHeight = rectClient.bottom - m_rectTabs.bottom;
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
        CZaraRibbonCategory* pCategory = m_arCategories[i];
        if (pCategory == m_pActiveCategory && bPanels) {
            pCategory->SetRect(CRect(rectClient.left, m_rectTabs.bottom, rectClient.right, rectClient.bottom));
            pCategory->RecalcLayout(&dc);
        } else if (!pCategory->GetRect().IsRectEmpty()) {
            pCategory->SetRect(rectEmpty);
            pCategory->RecalcLayout(&dc);
        }
    }
    RecalcCaptionLayout(&dc);
    UpdateGlass();
}

void CZaraRibbonBar::DoPaint(CDC* pDC)
{
    if (m_bRecalcPending)
        RecalcLayout();
    CZaraControlBar::DoPaint(pDC);
    BarFontScope font(pDC, m_pFont);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // The category first: the tabs and a context caption's frame reach
    // down over its edge.
    if (m_pActiveCategory != nullptr && (m_dwHideFlags & 3) == 0)
        m_pActiveCategory->OnDraw(pDC);
    DrawCaptionRow(pDC);
    // The band behind the tab row goes under the application button and
    // the tabs.
    if (!m_rectTabs.IsRectEmpty()) {
        CZaraDrawOnGlass glass(m_bTabsOnGlass || CZaraToolBarImages::s_bIsDrawOnGlass);
        pLook->OnDrawRibbonTabsFrame(pDC, this, m_rectTabs);
    }
    if (m_pMainButton != nullptr && !m_pMainButton->GetRect().IsRectEmpty()) {
        pLook->OnDrawRibbonApplicationButton(pDC, m_pMainButton);
        m_pMainButton->OnDraw(pDC);
    }
    {
        CZaraDrawOnGlass glass(m_bTabsOnGlass || CZaraToolBarImages::s_bIsDrawOnGlass);
        for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
            m_arCategories[i]->GetTab().OnDraw(pDC);
        if (!m_TabElements.GetRect().IsRectEmpty())
            m_TabElements.OnDraw(pDC);
    }
    pDC->SetBkMode(nOldMode);
}

void CZaraRibbonBar::OnSize(UINT nType, int cx, int cy)
{
    CZaraControlBar::OnSize(nType, cx, cy);
    RecalcLayout();
    Invalidate();
}

LRESULT CZaraRibbonBar::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return (LRESULT)m_pFont->GetSafeHandle();
}

LRESULT CZaraRibbonBar::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // Only a shared font: it stays valid when the fonts are remade, where a
    // caller's own font could be deleted under the bar.
    CFont* pFont = SharedTextFont(reinterpret_cast<HFONT>(wParam));
    if (pFont == nullptr || pFont == m_pFont)
        return 0;
    m_pFont = pFont;
    ResetAllPanelSizes();
    m_bRecalcPending = TRUE;
    if (LOWORD(lParam) != 0)
        Invalidate();
    return 0;
}

LRESULT CZaraRibbonBar::OnSizeParent(WPARAM /*wParam*/, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!m_bTopOfParent || pLayout == nullptr || (GetStyle() & WS_VISIBLE) == 0)
        return 0;
    CRect rect(pLayout->rect);
    const int cy = std::min<int>(CalcFixedLayout(FALSE, TRUE).cy, rect.Height());
    pLayout->rect.top += cy;
    rect.bottom = rect.top + cy;
    if (pLayout->hDWP != nullptr)
        pLayout->hDWP = ::DeferWindowPos(pLayout->hDWP, m_hWnd, nullptr, rect.left, rect.top, rect.Width(),
                                         rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}
