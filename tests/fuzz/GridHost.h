#pragma once
// A grid in a hidden window, made once and shared by the targets that read
// grid state and grid clipboard data: four columns, rows of numbers, texts
// and check boxes, grouped by one column.

#include "CZaraGridCtrl.h"

namespace fuzz {

class GridHost {
public:
    static GridHost& Get();
    static void Release();
    CZaraGridCtrl& Grid() { return m_grid; }
    // Rows and columns as they were made.
    void Reset();

private:
    GridHost();
    ~GridHost();

    CWnd m_owner;
    CZaraGridCtrl m_grid;
};

}  // namespace fuzz
