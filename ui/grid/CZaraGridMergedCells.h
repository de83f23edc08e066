#pragma once
// What the cells of one merged area share: the area's range and its
// rectangle on screen, and the state of the pass that places and draws it.
// Reference-counted by the cells that hold it.

#include "afxwin.h"

#include "CZaraGridCellID.h"
#include "CZaraGridRange.h"

class CZaraGridMergedCells {
public:
    // An auto-delete descriptor goes when its last cell lets it go.
    explicit CZaraGridMergedCells(const CZaraGridRange& range, BOOL bAutoDelete = TRUE);
    CZaraGridMergedCells(const CZaraGridMergedCells&) = delete;
    CZaraGridMergedCells& operator=(const CZaraGridMergedCells&) = delete;
    virtual ~CZaraGridMergedCells() = default;

    // The top-left cell, which holds the value shown.
    CZaraGridCellID GetMainId() const { return CZaraGridCellID(m_range.m_nTop, m_range.m_nLeft); }
    const CZaraGridRange& GetRange() const { return m_range; }
    void AddRef() { m_nRefs++; }
    void Release();
    int GetRefCount() const { return m_nRefs; }

    // The area in grid client coordinates (empty while no cell of it is
    // shown).
    CRect m_rect;
    CZaraGridRange m_range;
    // The first cell of the area met by the current placing pass; the
    // area's rectangle is computed from it.
    CZaraGridCellID m_idDrawn;
    BOOL m_bSeen;
    BOOL m_bNeedsDrawing;

private:
    int m_nRefs;
    BOOL m_bAutoDelete;
};
