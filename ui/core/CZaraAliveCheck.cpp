#include "CZaraAliveCheck.h"

#include "CZaraLifeline.h"

CZaraAliveCheck::CZaraAliveCheck(const CWnd* pWnd) : m_pWnd(pWnd), m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    NoteHandleOnly();
}

CZaraAliveCheck::CZaraAliveCheck(CZaraLifeline& lifeline)
{
    Hook(lifeline);
}

CZaraAliveCheck::CZaraAliveCheck(const CWnd* pWnd, CZaraLifeline& lifeline)
    : m_pWnd(pWnd), m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    NoteHandleOnly();
    Hook(lifeline);
}

void CZaraAliveCheck::NoteHandleOnly()
{
    // A passing object (CWnd::FromHandle) is not the window's own and may be
    // let go while the window stands: only the handle is watched then.
    m_bHandleOnly = m_hWnd != nullptr && CWnd::FromHandlePermanent(m_hWnd) != m_pWnd;
}

void CZaraAliveCheck::Hook(CZaraLifeline& lifeline)
{
    m_pLifeline = &lifeline;
    m_pNext = lifeline.m_pFirst;
    if (m_pNext != nullptr)
        m_pNext->m_pPrev = this;
    lifeline.m_pFirst = this;
}

CZaraAliveCheck::~CZaraAliveCheck()
{
    if (m_pLifeline == nullptr)
        return;
    if (m_pPrev != nullptr)
        m_pPrev->m_pNext = m_pNext;
    else
        m_pLifeline->m_pFirst = m_pNext;
    if (m_pNext != nullptr)
        m_pNext->m_pPrev = m_pPrev;
}

BOOL CZaraAliveCheck::IsAlive() const
{
    if (m_bGone)
        return FALSE;
    if (m_pWnd == nullptr)
        return TRUE;
    // Only the kept handle and pointer are read: the object may be freed.
    if (m_hWnd == nullptr)
        return TRUE;
    if (m_bHandleOnly)
        return ::IsWindow(m_hWnd);
    return ::IsWindow(m_hWnd) && CWnd::FromHandlePermanent(m_hWnd) == m_pWnd;
}
