/*
 * Keeps one grid as the view's child window from OnCreate to OnDestroy and drives its printing.
 * The grid may delete itself along with its window, so the raw pointer is paired with an alive
 * check and the handlers call ForgetGoneGrid before they use it. A print job runs through
 * OnPreparePrinting, OnBeginPrinting, OnPrint for each page and OnEndPrinting; the second turns
 * the grid's print mode on and the last turns it off.
 */
#include "CZaraGridView.h"

#include "CPrintInfo.h"
#include "CZaraAliveCheck.h"
#include "CZaraGridCtrl.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNCREATE(CZaraGridView, CView)

BEGIN_MESSAGE_MAP(CZaraGridView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraGridView::OnChangeVisualManager)
END_MESSAGE_MAP()

CZaraGridView::CZaraGridView() = default;

// Deletes null after a normal OnDestroy; otherwise frees a grid object the view still holds.
CZaraGridView::~CZaraGridView() { delete ForgetGoneGrid(); }

CZaraGridCtrl* CZaraGridView::GetGridCtrl() const
{
    return m_pGridStands != nullptr && m_pGridStands->IsAlive() ? m_pWndGridCtrl : nullptr;
}

CZaraGridCtrl* CZaraGridView::ForgetGoneGrid()
{
    // A grid that deletes itself leaves m_pWndGridCtrl dangling, so the alive check decides and
    // both members are dropped together.
    if (GetGridCtrl() == nullptr) {
        m_pWndGridCtrl = nullptr;
        m_pGridStands.reset();
    }
    return m_pWndGridCtrl;
}

CZaraGridCtrl* CZaraGridView::CreateGrid() { return new CZaraGridCtrl; }

int CZaraGridView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pWndGridCtrl = CreateGrid();
    if (m_pWndGridCtrl == nullptr)
        return -1;
    // A grid that deletes itself with its window may go at any notice.
    m_pGridStands = std::make_unique<CZaraAliveCheck>(m_pWndGridCtrl->GetLifeline());
    // The grid starts empty and gets its size from OnSize. On failure the object, if it still
    // stands, stays in the members, and OnDestroy or the destructor deletes it.
    if (!m_pWndGridCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 1))
        return -1;
    return 0;
}

void CZaraGridView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    ForgetGoneGrid();
    // SWP_NOMOVE makes the two zeros unused: the grid stays at the view's origin and only its size
    // follows.
    if (m_pWndGridCtrl != nullptr && m_pWndGridCtrl->GetSafeHwnd() != nullptr)
        m_pWndGridCtrl->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CZaraGridView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    ForgetGoneGrid();
    if (m_pWndGridCtrl != nullptr && m_pWndGridCtrl->GetSafeHwnd() != nullptr)
        m_pWndGridCtrl->SetFocus();
}

void CZaraGridView::OnDestroy()
{
    if (ForgetGoneGrid() != nullptr) {
        // The window goes first, then the object. The second ForgetGoneGrid answers null if the
        // grid deleted itself meanwhile, which prevents a double delete.
        m_pWndGridCtrl->DestroyWindow();
        // A grid that deletes itself with its window is gone already.
        delete ForgetGoneGrid();
        m_pWndGridCtrl = nullptr;
        m_pGridStands.reset();
    }
    CView::OnDestroy();
}

BOOL CZaraGridView::OnEraseBkgnd(CDC*) { return TRUE; }  // the grid covers the view

LRESULT CZaraGridView::OnChangeVisualManager(WPARAM, LPARAM)
{
    ForgetGoneGrid();
    if (m_pWndGridCtrl != nullptr && m_pWndGridCtrl->GetSafeHwnd() != nullptr &&
        m_pWndGridCtrl->IsVisualManagerColorTheme())
        m_pWndGridCtrl->SetVisualManagerColorTheme(TRUE, TRUE, TRUE, TRUE);
    return 0;
}

void CZaraGridView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) { CView::OnPrepareDC(pDC, pInfo); }

int CZaraGridView::GetLastPrintRow() const
{
    // The pointer is not tested here, so callers must do it. Ten rows give 9; one row or none
    // gives 0.
    const int nRows = m_pWndGridCtrl->IsVirtualMode() ? m_pWndGridCtrl->GetVirtualRowCount()
                                                      : m_pWndGridCtrl->GetRowCount(TRUE);
    return nRows < 2 ? 0 : nRows - 1;
}

BOOL CZaraGridView::OnPreparePrinting(CPrintInfo* pInfo)
{
    ForgetGoneGrid();
    if (m_pWndGridCtrl != nullptr)
        m_pWndGridCtrl->InitPrintRange(pInfo, 0, GetLastPrintRow());
    return DoPreparePrinting(pInfo);
}

void CZaraGridView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    ForgetGoneGrid();
    if (m_pWndGridCtrl == nullptr || pDC == nullptr || pInfo == nullptr)
        return;
    // The range is taken anew, so rows added or removed since OnPreparePrinting are counted.
    m_pWndGridCtrl->InitPrintRange(pInfo, 0, GetLastPrintRow());
    m_pWndGridCtrl->SetPrinting(TRUE, pDC);
    m_pWndGridCtrl->CreatePrintFonts(pDC, pInfo);
    pInfo->m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    pInfo->m_rectDraw.DeflateRect(m_pWndGridCtrl->GetPrintMargins(pDC));
    // A virtual grid's rows are asked of the application, which may close
    // the grid: a grid that goes with its window is forgotten then.
    const CZaraAliveCheck stands(m_pWndGridCtrl->GetLifeline());
    const int nPages = m_pWndGridCtrl->PreparePrintLayout(pDC, pInfo);
    if (stands.IsGone()) {
        m_pWndGridCtrl = nullptr;
        return;
    }
    // With no pages counted, the maximum page in pInfo stays as it was.
    if (nPages > 0)
        pInfo->SetMaxPage((UINT)nPages);
}

void CZaraGridView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    ForgetGoneGrid();
    // Pages print only between OnBeginPrinting, which sets the print mode and its DC, and
    // OnEndPrinting, which clears them.
    if (m_pWndGridCtrl == nullptr || !m_pWndGridCtrl->IsPrinting() || m_pWndGridCtrl->GetPrintDC() == nullptr)
        return;
    // The margins come off for each page, so pInfo must arrive with the full page rectangle; one
    // already deflated would lose them twice.
    pInfo->m_rectDraw.DeflateRect(m_pWndGridCtrl->GetPrintMargins(pDC));
    // The cells' printing may close the grid (an application's cell): a
    // grid that goes with its window is forgotten then.
    const CZaraAliveCheck stands(m_pWndGridCtrl->GetLifeline());
    m_pWndGridCtrl->PrintPage(pDC, pInfo);
    if (stands.IsGone())
        m_pWndGridCtrl = nullptr;
}

void CZaraGridView::OnEndPrinting(CDC*, CPrintInfo*)
{
    ForgetGoneGrid();
    if (m_pWndGridCtrl == nullptr)
        return;
    m_pWndGridCtrl->DeletePrintFonts();
    m_pWndGridCtrl->SetPrinting(FALSE, nullptr);
    // Back on screen: the layout's rebuild may tell the owner, which may
    // close the grid.
    const CZaraAliveCheck stands(m_pWndGridCtrl->GetLifeline());
    // Must follow SetPrinting(FALSE), so that the layout is rebuilt with the print mode off.
    m_pWndGridCtrl->AdjustLayout();
    if (stands.IsGone())
        m_pWndGridCtrl = nullptr;
}
