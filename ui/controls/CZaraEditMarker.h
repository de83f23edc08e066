#pragma once
// A text editor's decorations as data: markers on lines or character
// ranges, and an outline tree of collapsible blocks with the record of the
// nodes one operation inserted and removed. Each keeps itself consistent
// when text or lines are deleted or inserted and is serialisable. Range
// answers: 0 no overlap, 1 entirely inside the range, 2 partial overlap.

#include "afx.h"
#include "afxwin.h"

// Nothing in the library sends or handles it; editors built on the model
// announce their changes with it.
extern const UINT ZARA_ON_EDITCHANGE;

class CZaraEditMarker : public CObject {
    DECLARE_SERIAL(CZaraEditMarker)
public:
    enum : DWORD { LineColorType = 4, HiliteType = 8 };

    CZaraEditMarker();
    ~CZaraEditMarker() override;
    void Serialize(CArchive& ar) override;

    virtual CZaraEditMarker& Assign(const CZaraEditMarker& src);
    virtual void CopyFrom(const CZaraEditMarker& src);
    virtual int IsInLineRange(int nFirst, int nLast) const;
    virtual int IsInOffsetRange(int /*nStart*/, int /*nEnd*/) const { return 0; }
    virtual void OnDeleteLines(int /*nFirst*/, int /*nLast*/) {}
    virtual void OnDeleteText(int /*nStart*/, int /*nEnd*/) {}
    virtual BOOL CompareData(DWORD dwData) const { return dwData == m_dwData; }
    // The data is the client's: the model does not copy it.
    virtual void CopyData(DWORD /*dwData*/) {}
    virtual void DestroyData() {}
    virtual void SerializeData(CArchive& ar);

    int m_nLine;
    DWORD m_dwMarkerType;
    DWORD m_dwClientValue;
    DWORD m_dwData;
};

// Colours for the lines [line, line + extra count].
class CZaraLineColorMarker : public CZaraEditMarker {
    DECLARE_SERIAL(CZaraLineColorMarker)
public:
    CZaraLineColorMarker();
    ~CZaraLineColorMarker() override;

    int IsInLineRange(int nFirst, int nLast) const override;
    void OnDeleteLines(int nFirst, int nLast) override;
    virtual void CopyFromMarker(const CZaraLineColorMarker& src);

    COLORREF m_clrForeground;
    COLORREF m_clrBackground;
    int m_nLineCount;
    DWORD m_dwReserved;
};

// Colours for the characters [start, end].
class CZaraHiliteMarker : public CZaraEditMarker {
    DECLARE_SERIAL(CZaraHiliteMarker)
public:
    CZaraHiliteMarker();
    ~CZaraHiliteMarker() override;
    void Serialize(CArchive& ar) override;

    int IsInLineRange(int, int) const override { return 0; }
    int IsInOffsetRange(int nStart, int nEnd) const override;
    void OnDeleteText(int nStart, int nEnd) override;
    virtual void CopyFromMarker(const CZaraHiliteMarker& src);

    int m_nStart;
    int m_nEnd;
    COLORREF m_clrForeground;
    COLORREF m_clrBackground;
};

namespace zara {
// 0 when [s, e] and [start, end] are disjoint, 1 when [s, e] lies inside,
// else 2. In 64 bits: an end worked out as start + count may pass the int
// range.
int RangeOverlap(LONGLONG s, LONGLONG e, LONGLONG nStart, LONGLONG nEnd);
// A line or offset worked out in 64 bits, held within the int range.
int ClampToInt(LONGLONG n);
}  // namespace zara
