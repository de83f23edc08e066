#pragma once
// A set of state icons for the cells of a column: a cell's state value
// 0..100 picks one of the images, from the other end when reversed; the
// icons stand at the cell's left edge or, when asked, its right edge.

#include "CZaraToolBarImages.h"

class CZaraGridDataStateIconSet {
public:
    CZaraGridDataStateIconSet() = default;
    virtual ~CZaraGridDataStateIconSet() = default;
    CZaraGridDataStateIconSet(const CZaraGridDataStateIconSet&) = delete;
    CZaraGridDataStateIconSet& operator=(const CZaraGridDataStateIconSet&) = delete;

    CZaraToolBarImages m_Images;
    BOOL m_bReverseOrder = FALSE;
    BOOL m_bIconsAtRight = FALSE;
};
