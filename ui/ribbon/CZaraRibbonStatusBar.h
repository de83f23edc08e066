#pragma once
// A status bar built from ribbon elements; elements on it know they are
// (their on-status-bar flag). Its right-hand group holds the extended
// elements, which some looks draw in a colour of their own; the rest of
// the status bar comes with it later.

#include "CZaraRibbonBar.h"

class CZaraRibbonStatusBar : public CZaraRibbonBar {
    DECLARE_DYNCREATE(CZaraRibbonStatusBar)
public:
    CZaraRibbonStatusBar();
    ~CZaraRibbonStatusBar() override;

    // Takes the element over into the right-hand group (the bar deletes
    // it).
    void AddExtendedElement(CZaraBaseRibbonElement* pElement);
    // The element is one of the right-hand group's.
    BOOL IsExtendedElement(const CZaraBaseRibbonElement* pElement) const;

    // Set while the backstage view hides the bar: the hide is not the user's.
    BOOL m_bTemporaryHidden = FALSE;
    // Set while the bar covers its frame's bottom border: the looks then
    // stop its pane borders and background at the frame's edge.
    BOOL m_bBottomBorder = FALSE;

protected:
    CZaraRibbonElementArray m_arExElements;

    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()
};
