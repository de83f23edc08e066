#pragma once
// The item bar of a filter popup: never narrower than its minimum width
// (the value list's width plus the gutter), and without the empty row of a
// menu that has no items; the bar of a popup that hosts a dialog does both.

#include "CZaraDlgPopupMenuBar.h"

class CZaraGridFilterPopupMenuBar : public CZaraDlgPopupMenuBar {
    DECLARE_DYNAMIC(CZaraGridFilterPopupMenuBar)
public:
    CZaraGridFilterPopupMenuBar() = default;
};
