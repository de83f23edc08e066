/*
 * Owns the wizard sheet as a member and passes its own size on to it; the sheet's window is made
 * separately, by CreateSheet.
 */
#include "CVSMainView.h"

#include "ArdmoorResource.h"
#include "PaneFit.h"

IMPLEMENT_DYNCREATE(CVSMainView, CView)

BEGIN_MESSAGE_MAP(CVSMainView, CView)
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CVSMainView::CVSMainView() : m_Sheet(this), m_bCreated(FALSE) {}

void CVSMainView::CreateSheet()
{
    m_Sheet.Create(IDD_WIZARD_SHEET, this);
    m_Sheet.ShowWindow(SW_SHOW);
    wizard::FitToClient(*this, m_Sheet);
    m_bCreated = TRUE;
}

void CVSMainView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // Sizes before CreateSheet are dropped, as that call fits the sheet itself.
    if (m_bCreated)
        m_Sheet.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVSMainView::OnPaint()
{
    CPaintDC dc(this);  // the sheet covers the view
}

void CVSMainView::OnDraw(CDC*) {}
