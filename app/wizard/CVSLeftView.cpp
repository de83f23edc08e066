/*
 * Hosts the banner dialog as a child that is created with the view and follows its size; the view
 * itself draws nothing.
 */
#include "CVSLeftView.h"

#include "ArdmoorResource.h"
#include "PaneFit.h"

IMPLEMENT_DYNCREATE(CVSLeftView, CView)

BEGIN_MESSAGE_MAP(CVSLeftView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CVSLeftView::CVSLeftView() : m_bCreated(FALSE) {}

int CVSLeftView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    m_Banner.Create(IDD_BANNER, this);
    m_Banner.ShowWindow(SW_SHOW);
    wizard::FitToClient(*this, m_Banner);
    m_bCreated = TRUE;
    return 0;
}

void CVSLeftView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A size that comes before the banner exists is dropped, as OnCreate fits the banner itself.
    if (m_bCreated)
        m_Banner.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVSLeftView::OnDraw(CDC*) {}
