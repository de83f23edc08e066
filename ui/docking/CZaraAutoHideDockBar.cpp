#include "CZaraAutoHideDockBar.h"

#include "CZaraAutoHideToolBar.h"
#include "CZaraDockBarRow.h"
#include "CZaraDockingControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraAutoHideDockBar, CZaraDockBar)

int CZaraAutoHideDockBar::m_nRowMargin = 2;

BEGIN_MESSAGE_MAP(CZaraAutoHideDockBar, CZaraDockBar)
ON_WM_PAINT()
END_MESSAGE_MAP()

CZaraAutoHideDockBar::CZaraAutoHideDockBar() : m_nOffsetStart(0), m_nOffsetEnd(0) {}

CZaraAutoHideDockBar::~CZaraAutoHideDockBar() {}

BOOL CZaraAutoHideDockBar::CanAcceptBar(const CZaraBaseControlBar* pBar) const
{
    return pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CZaraAutoHideToolBar));
}

void CZaraAutoHideDockBar::DockControlBar(CZaraControlBar* pBar, int /*nMethod*/, LPCRECT lpRect)
{
    if (pBar == nullptr ||
        std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar) != m_lstControlBars.end())
        return;
    const BOOL bHorz = IsHorizontal();
    const CSize size = pBar->CalcFixedLayout(FALSE, bHorz);
    const int nThickness = (bHorz ? size.cy : size.cx) + m_nRowMargin;
    CZaraDockBarRow* pRow = m_lstRows.empty() ? nullptr : m_lstRows.front();
    if (pRow == nullptr) {
        // The margin lies before the row: on the edge's side for left and
        // top bars, inside for right and bottom ones. The row counts it in
        // its thickness, or the frame's layout would squeeze it out and
        // push the toolbar past the strip.
        pRow = CreateRow(this, m_nRowMargin, nThickness);
        if (pRow == nullptr)
            return;
        pRow->SetExtraSpace(m_nRowMargin, 0);
        GrowDockBar(nThickness, TRUE);
        m_lstRows.push_back(pRow);
    }
    pRow->AddControlBar(pBar, 4, lpRect, TRUE);
    ShowWindow(SW_SHOW);
    m_lstControlBars.push_back(pBar);
    RecalcFrameLayout();
    CRect rectClient;
    GetClientRect(rectClient);
    RepositionBars(rectClient);
}

void CZaraAutoHideDockBar::RepositionBars(CRect& /*rect*/)
{
    if (m_lstRows.empty())
        return;
    m_lstRows.front()->ArrangeAutoHideBars(m_nOffsetStart + g_globalData.m_nAutoHideBarMargin,
                                           g_globalData.m_nAutoHideBarSpacing);
    if (!CZaraVisualManager::GetInstance()->IsAutoHideButtonFlat())
        return;
    for (CZaraBaseControlBar* pBar : m_lstControlBars)
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

void CZaraAutoHideDockBar::UnSetAutoHideMode(CZaraAutoHideToolBar* pAutoHideToolbar)
{
    // The groups are read before any pane docks back: a group is the first
    // toolbar and those after it up to the next first of a group. Docking
    // back runs panes' overrides, which may close panes and toolbars, so
    // only window handles are kept and looked up again.
    std::vector<CZaraAutoHideToolBar*> toolbars;
    for (CZaraBaseControlBar* pBar : m_lstControlBars) {
        if (CZaraAutoHideToolBar* pToolBar = DYNAMIC_DOWNCAST(CZaraAutoHideToolBar, pBar))
            toolbars.push_back(pToolBar);
    }
    const auto groupFrom = [&toolbars](size_t nFirst) {
        size_t nEnd = nFirst + 1;
        while (nEnd < toolbars.size() && !toolbars[nEnd]->IsFirstInGroup())
            ++nEnd;
        std::vector<HWND> group;
        for (size_t i = nFirst; i < nEnd; ++i)
            group.push_back(toolbars[i]->GetSafeHwnd());
        return group;
    };
    std::vector<std::vector<HWND>> groups;
    if (pAutoHideToolbar != nullptr) {
        auto it = std::find(toolbars.begin(), toolbars.end(), pAutoHideToolbar);
        if (it == toolbars.end()) {
            pAutoHideToolbar->UnSetAutoHideMode(nullptr);
            return;
        }
        size_t nFirst = static_cast<size_t>(it - toolbars.begin());
        while (nFirst > 0 && !toolbars[nFirst]->IsFirstInGroup())
            --nFirst;
        groups.push_back(groupFrom(nFirst));
    } else {
        for (size_t i = 0; i < toolbars.size(); i += groups.back().size())
            groups.push_back(groupFrom(i));
    }
    // The first toolbar's panes dock back; the later ones' become tabs of
    // the first toolbar's first pane.
    for (const std::vector<HWND>& group : groups) {
        HWND hwndFirstPane = nullptr;
        for (size_t i = 0; i < group.size(); ++i) {
            CZaraAutoHideToolBar* pToolBar = DYNAMIC_DOWNCAST(CZaraAutoHideToolBar, CWnd::FromHandlePermanent(group[i]));
            if (pToolBar == nullptr)
                continue;
            if (i == 0) {
                if (CZaraDockingControlBar* pFirstPane = pToolBar->GetFirstAutoHideWindow())
                    hwndFirstPane = pFirstPane->GetSafeHwnd();
                pToolBar->UnSetAutoHideMode(nullptr);
            } else {
                CWnd* pFirstPane = hwndFirstPane != nullptr ? CWnd::FromHandlePermanent(hwndFirstPane) : nullptr;
                pToolBar->UnSetAutoHideMode(DYNAMIC_DOWNCAST(CZaraDockingControlBar, pFirstPane));
            }
        }
    }
}

void CZaraAutoHideDockBar::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraMemDC memDC(dcPaint, rectClient);
    CZaraVisualManager::GetInstance()->OnFillBarBackground(&memDC.GetDC(), this, rectClient, rectClient, FALSE);
}
