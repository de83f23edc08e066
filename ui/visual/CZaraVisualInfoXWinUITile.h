/*
 * Holds a tile's settings as plain public fields, with constructor values that match the defaults
 * WriteToTag compares against.
 */
#pragma once
// One WinUI tile: texts, badge, image, group, importance, type and look.

#include "CZaraBrush.h"
#include "CZaraVisualInfoXImage.h"
#include "CZaraVisualInfoXWinUIBaseElement.h"

class CZaraVisualInfo::XWinUITile : public CZaraVisualInfo::XWinUIBaseElement {
public:
    XWinUITile()
        : m_nBadgeNumber(-1), m_nBadgeGlyph(-1), m_nBadgeCustomNumber(-1), m_bImageStretch(FALSE), m_nGroup(0),
          m_nImportance(0), m_nType(0), m_dblBorderWidth(2.0)
    {
    }

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    CString m_strHeader;
    CString m_strText;
    int m_nBadgeNumber;
    int m_nBadgeGlyph;  // -1..9
    // -1 for none; a read keeps it within 0..CZaraWinUITile::kMaxCustomBadgeGlyph otherwise.
    int m_nBadgeCustomNumber;
    XImage m_Image;
    BOOL m_bImageStretch;
    // A read keeps this one away from either end of the int range, so one can be added or
    // subtracted without overflow.
    int m_nGroup;
    int m_nImportance;
    int m_nType;  // 0..2
    CZaraBrush m_brFill;
    CZaraColor m_clrBorder;
    double m_dblBorderWidth;
};
