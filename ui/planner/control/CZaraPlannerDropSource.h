#pragma once
#include "afxole.h"

// The source of a drag of appointments out of the planner: optional
// cursors for a plain move and a plain copy, and what the last drag did.
class CZaraPlannerDropSource : public COleDropSource {
public:
    CZaraPlannerDropSource() = default;
    ~CZaraPlannerDropSource() override;
    CZaraPlannerDropSource(const CZaraPlannerDropSource&) = delete;
    CZaraPlannerDropSource& operator=(const CZaraPlannerDropSource&) = delete;

    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;
    BOOL OnBeginDrag(CWnd* pWnd) override;
    // Before each drag: clears the flags and destroys the cursors.
    virtual void Reset();

    BOOL m_bEscapePressed = FALSE;  // the escape state of the last query
    BOOL m_bDragBegan = FALSE;      // what the last OnBeginDrag answered
    // Owned; shown only while the effect is exactly a move or a copy.
    HCURSOR m_hcurMove = nullptr;
    HCURSOR m_hcurCopy = nullptr;
};
