// Line and highlight markers of the editor model.

#include "CZaraEditMarker.h"

#include <climits>

// The number is assigned at run time, so it cannot be a case label; handlers must compare it or
// use ON_REGISTERED_MESSAGE.
const UINT ZARA_ON_EDITCHANGE = ::RegisterWindowMessageW(L"ZARA_ON_EDITCHANGE");

// Both ends of both ranges count. [5, 8] against [0, 10] gives 1, against [8, 12] gives 2 since
// they share 8, and against [9, 12] gives 0. A range that encloses the other also gives 2.
int zara::RangeOverlap(LONGLONG s, LONGLONG e, LONGLONG nStart, LONGLONG nEnd)
{
    if (nEnd < s || e < nStart)
        return 0;
    return nStart <= s && e <= nEnd ? 1 : 2;
}

int zara::ClampToInt(LONGLONG n)
{
    return n > INT_MAX ? INT_MAX : (n < INT_MIN ? INT_MIN : static_cast<int>(n));
}

IMPLEMENT_SERIAL(CZaraEditMarker, CObject, 1)

CZaraEditMarker::CZaraEditMarker() : m_nLine(-1), m_dwMarkerType((DWORD)-1), m_dwClientValue(0), m_dwData(0) {}

CZaraEditMarker::~CZaraEditMarker() = default;

CZaraEditMarker& CZaraEditMarker::Assign(const CZaraEditMarker& src)
{
    CopyFrom(src);
    return *this;
}

// m_dwData goes through the virtual CopyData, which does nothing here, so the target keeps its own
// value unless a derived class overrides that.
void CZaraEditMarker::CopyFrom(const CZaraEditMarker& src)
{
    m_nLine = src.m_nLine;
    m_dwMarkerType = src.m_dwMarkerType;
    m_dwClientValue = src.m_dwClientValue;
    CopyData(src.m_dwData);
}

int CZaraEditMarker::IsInLineRange(int nFirst, int nLast) const
{
    return m_nLine >= nFirst && m_nLine <= nLast ? 1 : 0;
}

void CZaraEditMarker::SerializeData(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_dwData;
    else
        ar >> m_dwData;
}

// Loading must read the fields in the order they were stored; the client data comes last, through
// an override point.
void CZaraEditMarker::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nLine << m_dwMarkerType << m_dwClientValue;
    else
        ar >> m_nLine >> m_dwMarkerType >> m_dwClientValue;
    SerializeData(ar);
}

IMPLEMENT_SERIAL(CZaraLineColorMarker, CZaraEditMarker, 1)

CZaraLineColorMarker::CZaraLineColorMarker()
    : m_clrForeground((COLORREF)-1), m_clrBackground((COLORREF)-1), m_nLineCount(0), m_dwReserved(0)
{
    m_dwMarkerType = LineColorType;
}

CZaraLineColorMarker::~CZaraLineColorMarker() = default;

int CZaraLineColorMarker::IsInLineRange(int nFirst, int nLast) const
{
    return zara::RangeOverlap(m_nLine, (LONGLONG)m_nLine + m_nLineCount, nFirst, nLast);
}

void CZaraLineColorMarker::OnDeleteLines(int nFirst, int nLast)
{
    // In 64 bits: the last line covered may lie past the int range.
    const LONGLONG s = m_nLine;
    const LONGLONG e = s + m_nLineCount;
    if (nLast < s || e < nFirst)
        return;
    if (nFirst <= s && e <= nLast)
        return;  // the client removes the marker
    if (s < nFirst && e <= nLast)
        m_nLineCount = zara::ClampToInt(nFirst - 1 - s);
    else if (nFirst <= s && nLast < e) {
        m_nLine = nFirst;
        m_nLineCount = zara::ClampToInt(e - nLast - 1);
    } else
        m_nLineCount = zara::ClampToInt(m_nLineCount - ((LONGLONG)nLast - nFirst + 1));
}

void CZaraLineColorMarker::CopyFromMarker(const CZaraLineColorMarker& src)
{
    CopyFrom(src);
    m_clrForeground = src.m_clrForeground;
    m_clrBackground = src.m_clrBackground;
    m_nLineCount = src.m_nLineCount;
    m_dwReserved = src.m_dwReserved;
}

IMPLEMENT_SERIAL(CZaraHiliteMarker, CZaraEditMarker, 1)

CZaraHiliteMarker::CZaraHiliteMarker()
    : m_nStart(-1), m_nEnd(-1), m_clrForeground((COLORREF)-1), m_clrBackground((COLORREF)-1)
{
    m_dwMarkerType = HiliteType;
}

CZaraHiliteMarker::~CZaraHiliteMarker() = default;

void CZaraHiliteMarker::Serialize(CArchive& ar)
{
    CZaraEditMarker::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nStart << m_nEnd;
    else
        ar >> m_nStart >> m_nEnd;
}

int CZaraHiliteMarker::IsInOffsetRange(int nStart, int nEnd) const
{
    return zara::RangeOverlap(m_nStart, m_nEnd, nStart, nEnd);
}

void CZaraHiliteMarker::OnDeleteText(int nStart, int nEnd)
{
    if (nEnd < m_nStart || m_nEnd < nStart)
        return;
    // In 64 bits: offsets read from an archive may lie anywhere in the int range.
    const LONGLONG nLength = (LONGLONG)nEnd - nStart;
    if (nStart <= m_nStart && m_nEnd <= nEnd)
        return;
    // Take a marker from 10 to 20. Deleting 15 to 25 ends it at 15; deleting 5 to 12 moves it to 5
    // and 20 - 7 = 13; deleting 12 to 15 ends it at 17. The length is nEnd - nStart, without the +
    // 1 that OnDeleteLines adds.
    if (m_nStart < nStart && m_nEnd <= nEnd)
        m_nEnd = nStart;
    else if (nStart <= m_nStart && nEnd < m_nEnd) {
        m_nStart = nStart;
        m_nEnd = zara::ClampToInt(m_nEnd - nLength);
    } else
        m_nEnd = zara::ClampToInt(m_nEnd - nLength);
}

void CZaraHiliteMarker::CopyFromMarker(const CZaraHiliteMarker& src)
{
    CopyFrom(src);
    m_nStart = src.m_nStart;
    m_nEnd = src.m_nEnd;
    m_clrForeground = src.m_clrForeground;
    m_clrBackground = src.m_clrBackground;
}
