#pragma once
// The one drop source of every customisation drag: it shows the library's
// drag cursors (copy, move, and delete while no bar takes the button) and
// keeps what the dragging bar reads afterwards (Escape, a begun drag).

#include <afxole.h>

class CZaraToolbarDropSource : public COleDropSource {
public:
    CZaraToolbarDropSource();
    ~CZaraToolbarDropSource() override;

    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;
    BOOL OnBeginDrag(CWnd* pWnd) override;

    // The cursor of an effect (null when it was never loaded).
    HCURSOR CursorOf(DROPEFFECT dropEffect) const;

    // While set, every poll shows the delete cursor: the button is over no
    // bar, and dropping it there removes it. The bars clear it on entering
    // and set it again on leaving.
    BOOL m_bShowDeleteCursor;
    BOOL m_bEscapePressed;
    // m_bDragStarted (the platform's): the drag got past its start; FALSE
    // after a refused start.
    HCURSOR m_hcurDelete;
    HCURSOR m_hcurMove;
    HCURSOR m_hcurCopy;

protected:
    void LoadCursors();
};
