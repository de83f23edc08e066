/*
 * Drag source that shows its own move and copy cursors and records whether the drag began and the
 * last Escape state. Reset clears both flags and the cursors for another drag.
 */
#include "CZaraPlannerDropSource.h"

CZaraPlannerDropSource::~CZaraPlannerDropSource()
{
    Reset();
}

SCODE CZaraPlannerDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    m_bEscapePressed = bEscapePressed;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CZaraPlannerDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    HCURSOR hCursor = nullptr;
    if (dropEffect == DROPEFFECT_COPY)
        hCursor = m_hcurCopy;
    else if (dropEffect == DROPEFFECT_MOVE)
        hCursor = m_hcurMove;
    // Other effects, and a cursor that was not set, get the standard feedback.
    if (hCursor == nullptr)
        return COleDropSource::GiveFeedback(dropEffect);
    ::SetCursor(hCursor);
    return S_OK;
}

BOOL CZaraPlannerDropSource::OnBeginDrag(CWnd* pWnd)
{
    m_bDragBegan = COleDropSource::OnBeginDrag(pWnd);
    return m_bDragBegan;
}

// The object owns both cursors; nulling them lets the destructor call Reset again without
// destroying one twice.
void CZaraPlannerDropSource::Reset()
{
    m_bEscapePressed = FALSE;
    m_bDragBegan = FALSE;
    if (m_hcurMove != nullptr) {
        ::DestroyCursor(m_hcurMove);
        m_hcurMove = nullptr;
    }
    if (m_hcurCopy != nullptr) {
        ::DestroyCursor(m_hcurCopy);
        m_hcurCopy = nullptr;
    }
}
