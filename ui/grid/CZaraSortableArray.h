#pragma once
// The rows of a grid copied for one sort. It holds pointers only: the grid
// keeps owning the rows, so letting go of the array leaves them alive.

#include "afxtempl.h"

class CZaraGridRow;

class CZaraSortableArray : public CArray<CZaraGridRow*, CZaraGridRow*> {
public:
    CZaraSortableArray() = default;
    ~CZaraSortableArray() override;
    CZaraSortableArray(const CZaraSortableArray&) = delete;
    CZaraSortableArray& operator=(const CZaraSortableArray&) = delete;
};
