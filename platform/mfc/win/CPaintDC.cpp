/*
 * Ties one BeginPaint/EndPaint pair to an object's lifetime, throwing if no DC is obtained.
 */
#include "CPaintDC.h"

#include "CResourceException.h"
#include "CWnd.h"

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr)
{
    if (!m_hWnd || !Attach(::BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}

CPaintDC::~CPaintDC()
{
    if (m_hDC) {
        // Detaching first leaves the base destructor no handle; a paint DC is released by
        // EndPaint.
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }
}
