/*
 * Adds a group number, a clickable flag and two brushes to the shared WinUI settings.
 */
#pragma once
// The caption of a group of WinUI tiles.

#include "CZaraBrush.h"
#include "CZaraVisualInfoXWinUIBaseElement.h"

class CZaraVisualInfo::XWinUIGroupCaption : public CZaraVisualInfo::XWinUIBaseElement {
public:
    XWinUIGroupCaption() : m_nGroup(-1), m_bClickable(FALSE) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    // Starts at -1, the value WriteToTag compares against, whereas a tile starts in group 0.
    int m_nGroup;
    BOOL m_bClickable;
    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
};
