#include "CZaraToolbarDropSource.h"

#include "CZaraLocalResource.h"
#include "ZaraToolbarsResource.h"

CZaraToolbarDropSource::CZaraToolbarDropSource()
    : m_bShowDeleteCursor(TRUE), m_bEscapePressed(FALSE), m_hcurDelete(nullptr), m_hcurMove(nullptr),
      m_hcurCopy(nullptr)
{
}

CZaraToolbarDropSource::~CZaraToolbarDropSource()
{
    for (HCURSOR hcur : {m_hcurDelete, m_hcurMove, m_hcurCopy}) {
        if (hcur != nullptr)
            ::DestroyCursor(hcur);
    }
}

void CZaraToolbarDropSource::LoadCursors()
{
    // Each one once: a cursor that failed to load is tried again at the next
    // drag, without loading the others anew.
    if (m_hcurDelete != nullptr && m_hcurMove != nullptr && m_hcurCopy != nullptr)
        return;
    CZaraLocalResource localResource;
    HINSTANCE hinst = AfxGetResourceHandle();
    // Copies of our own, not the shared cursors LoadCursor hands out (other
    // code shows those too): only these may be destroyed with the source.
    auto load = [hinst](UINT nId) {
        return static_cast<HCURSOR>(::LoadImageW(hinst, MAKEINTRESOURCEW(nId), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    };
    if (m_hcurDelete == nullptr)
        m_hcurDelete = load(IDC_ZARA_DRAG_DELETE);
    if (m_hcurMove == nullptr)
        m_hcurMove = load(IDC_ZARA_DRAG_MOVE);
    if (m_hcurCopy == nullptr)
        m_hcurCopy = load(IDC_ZARA_DRAG_COPY);
}

BOOL CZaraToolbarDropSource::OnBeginDrag(CWnd* pWnd)
{
    LoadCursors();
    // A refused start is no drag: the bar must not treat the click as one
    // (a release just off the button would delete it).
    m_bDragStarted = COleDropSource::OnBeginDrag(pWnd);
    return m_bDragStarted;
}

SCODE CZaraToolbarDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (m_bShowDeleteCursor && m_hcurDelete != nullptr)
        ::SetCursor(m_hcurDelete);
    m_bEscapePressed = bEscapePressed;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

HCURSOR CZaraToolbarDropSource::CursorOf(DROPEFFECT dropEffect) const
{
    if (dropEffect == DROPEFFECT_COPY)
        return m_hcurCopy;
    if (dropEffect == DROPEFFECT_MOVE)
        return m_hcurMove;
    return m_hcurDelete;
}

SCODE CZaraToolbarDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    HCURSOR hcur = CursorOf(dropEffect);
    if (hcur == nullptr)
        return COleDropSource::GiveFeedback(dropEffect);
    ::SetCursor(hcur);
    return S_OK;
}
