#pragma once
// A look of the tests' own that draws scroll bars and records what it is
// asked to draw, a host that records the scroll requests it gets, and a
// scope that puts the default look back.

#include "afxwin.h"
#include "CZaraVisualManager.h"

#include <string>
#include <utility>
#include <vector>

class CScrollBarsLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CScrollBarsLook)
public:
    BOOL IsOwnerDrawScrollBar() override { return TRUE; }
    void OnScrollBarDrawThumb(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                              BOOL bPressed, BOOL bDisabled) override;
    void OnScrollBarDrawButton(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                               BOOL bPressed, BOOL bFirst, BOOL bDisabled) override;
    void OnScrollBarFillBackground(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                                   BOOL bPressed, BOOL bFirst, BOOL bDisabled) override;

    // "thumb", "button first", "button second", "channel first"... with the rectangle drawn.
    static std::vector<std::pair<std::string, CRect>> s_calls;
};

class ScrollBarsLookScope {
public:
    ScrollBarsLookScope();
    ~ScrollBarsLookScope();
};

// A top-level window that records WM_HSCROLL / WM_VSCROLL as (code, position).
class ScrollHostWnd : public CWnd {
public:
    std::vector<std::pair<int, int>> requests;
    std::vector<int> ownerDrawParts;
    // The arrows the owner was asked for: "button first" or "button second" with the rectangle.
    std::vector<std::pair<std::string, CRect>> ownerDrawArrows;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
