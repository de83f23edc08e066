/*
 * Lets a Windows control serve as a view by putting its window class and default styles into the
 * creation parameters.
 */
#include "CCtrlView.h"

#include "AfxMsgMap.h"

IMPLEMENT_DYNCREATE(CCtrlView, CView)

BEGIN_MESSAGE_MAP(CCtrlView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CCtrlView::CCtrlView(LPCTSTR lpszClass, DWORD dwStyle)
    : m_strClass(lpszClass != nullptr ? lpszClass : L""), m_dwDefaultStyle(dwStyle)
{
}

CCtrlView::~CCtrlView() = default;

BOOL CCtrlView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!m_strClass.IsEmpty())
        cs.lpszClass = m_strClass;
    // Styles are added to the caller's, never replacing them.
    cs.style |= m_dwDefaultStyle;
    return CView::PreCreateWindow(cs);
}

void CCtrlView::OnDraw(CDC*) {}

// The control's own painting, not CView's OnDraw cycle.
void CCtrlView::OnPaint() { Default(); }
