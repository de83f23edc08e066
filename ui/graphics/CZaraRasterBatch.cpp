/*
 * Draws polygons and lines without antialiasing into a buffer of 16-bit colour indices, then
 * passes the result to the graphics manager in one go. A pixel holds 0 when untouched, else a
 * one-based index into m_brushes; a later call overwrites an earlier one without blending. Begin
 * comes first, then FillPolygon and DrawLine, then Flush; End discards what was not flushed. FALSE
 * from a drawing call means the buffer was not changed. After StartRecord the accepted calls are
 * also packed into a word stream, which Replay decodes and sends through the same two drawing
 * methods.
 */
#include "CZaraRasterBatch.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "CZaraBrush.h"
#include "CZaraGraphicsManager.h"

namespace {

// More than a large screen: a larger target (a page at printer resolution)
// is drawn call by call.
const long long kMaxPixels = 16LL * 1024 * 1024;
// A buffer above this is not kept between batches.
const size_t kKeptPixels = 4u * 1024 * 1024;
// A line longer than this, or a polygon with a point this far outside the
// bounds, is left to the back end (its points lie far out).
const long long kMaxLineLength = 1 << 20;

// Hashes the bit patterns of the components, so 0.0 and -0.0 give different keys although they
// compare equal, and two colours may share a key. The result is a hint that IndexOf confirms by
// comparing colours.
uint64_t KeyOf(const CZaraColor& clr)
{
    uint64_t h = 1469598103934665603ULL;
    for (const double d : {clr.r, clr.g, clr.b, clr.a}) {
        uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof(bits));
        h = (h ^ bits) * 1099511628211ULL;
    }
    return h;
}

// ceil(a / b) for b > 0.
long long CeilDiv(long long a, long long b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// The octants of a line as GDI numbers them, 1 to 8, counter-clockwise from
// "x right, y down, x major".
int OctantOf(int dx, int dy)
{
    // The comparisons are strict, so an exact diagonal counts as y major: (3, 3) gives 2 and (-3,
    // -3) gives 6. DrawLine handles horizontal and vertical lines before it asks for an octant.
    if (dy > 0) {
        if (dx > 0)
            return dx > dy ? 1 : 2;
        return -dx > dy ? 4 : 3;
    }
    if (dx < 0)
        return -dx > -dy ? 5 : 6;
    return dx > -dy ? 8 : 7;
}

}  // namespace

BOOL CZaraRasterBatch::Begin(const RECT& rcBounds)
{
    // Zeroes what an unflushed batch left behind, so a buffer of the same pixel count can be
    // reused without clearing, even if its shape differs. It also leaves the batch inactive when
    // the new bounds are refused.
    End();
    const long long cx = static_cast<long long>(rcBounds.right) - rcBounds.left;
    const long long cy = static_cast<long long>(rcBounds.bottom) - rcBounds.top;
    if (cx <= 0 || cy <= 0 || cx * cy > kMaxPixels)
        return FALSE;
    m_rcBounds = rcBounds;
    m_nWidth = static_cast<int>(cx);
    // The buffer stays between batches (a chart paints one per redraw); a
    // flush leaves it all zero.
    if (m_pixels.size() != static_cast<size_t>(cx * cy))
        m_pixels.assign(static_cast<size_t>(cx * cy), 0);
    m_rcDirty = {0, 0, 0, 0};
    m_bActive = TRUE;
    return TRUE;
}

void CZaraRasterBatch::End()
{
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // The limit is 4,194,304 pixels, or 8 MiB.
    if (m_pixels.size() > kKeptPixels)
        std::vector<uint16_t>().swap(m_pixels);
    else if (!IsEmpty())
        std::fill(m_pixels.begin(), m_pixels.end(), static_cast<uint16_t>(0));
    m_bActive = FALSE;
    ForgetColours();
    m_rcDirty = {0, 0, 0, 0};
}

// Returns the one-based index of the brush's colour, or 0 when all 65535 indices are taken. It
// tries the recently seen brushes, then the hash map, then a scan of the table. Brushes of equal
// colour share one index.
uint16_t CZaraRasterBatch::IndexOf(const CZaraBrush& brush)
{
    const CZaraColor& clr = brush.GetColor();
    // Fills and lines take turns: a few brushes seen last answer at once.
    const uint64_t nSlot = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&brush)) * 0x9E3779B97F4A7C15ULL) >> 58;
    RecentBrush& recent = m_recent[nSlot % kRecentBrushes];
    // The address alone is not enough: the brush may have changed colour, or another may now stand
    // at the same address.
    if (recent.pBrush == &brush && recent.clr == clr)
        return recent.nIndex;
    const uint64_t key = KeyOf(clr);
    uint16_t nIndex = 0;
    const auto it = m_indexOfColour.find(key);
    if (it != m_indexOfColour.end() && m_brushes[it->second - 1]->GetColor() == clr) {
        nIndex = it->second;
    } else {
        // The scan covers what the map can miss: equal colours with different keys, and a colour
        // whose key was already taken, since emplace does not replace an entry.
        for (size_t i = 0; i < m_brushes.size() && nIndex == 0; ++i) {
            if (m_brushes[i]->GetColor() == clr)
                nIndex = static_cast<uint16_t>(i + 1);
        }
        if (nIndex == 0) {
            if (m_brushes.size() >= 0xFFFF)
                return 0;
            // The batch keeps its own copy, so the caller's brush need not live until Flush.
            m_brushes.push_back(std::make_unique<CZaraBrush>(brush));
            nIndex = static_cast<uint16_t>(m_brushes.size());
            m_indexOfColour.emplace(key, nIndex);
        }
    }
    recent = {&brush, clr, nIndex};
    return nIndex;
}

void CZaraRasterBatch::Touch(int left, int top, int right, int bottom)
{
    // The first rectangle is taken as it is, because a union with the empty (0, 0, 0, 0) would
    // stretch the dirty area to the origin. Right and bottom are exclusive, and callers clip to
    // the bounds beforehand.
    if (IsEmpty()) {
        m_rcDirty = {left, top, right, bottom};
        return;
    }
    m_rcDirty.left = std::min<LONG>(m_rcDirty.left, left);
    m_rcDirty.top = std::min<LONG>(m_rcDirty.top, top);
    m_rcDirty.right = std::max<LONG>(m_rcDirty.right, right);
    m_rcDirty.bottom = std::max<LONG>(m_rcDirty.bottom, bottom);
}

void CZaraRasterBatch::Plot(int x, int y, uint16_t nIndex)
{
    if (x < m_rcBounds.left || x >= m_rcBounds.right || y < m_rcBounds.top || y >= m_rcBounds.bottom)
        return;
    RowOf(y)[x - m_rcBounds.left] = nIndex;
    Touch(x, y, x + 1, y + 1);
}

void CZaraRasterBatch::Span(int y, int xLeft, int xRight, uint16_t nIndex)
{
    // The right end is exclusive: with bounds from 0 to 100, a span from -5 to 3 writes columns 0,
    // 1 and 2.
    xLeft = std::max<int>(xLeft, m_rcBounds.left);
    xRight = std::min<int>(xRight, m_rcBounds.right);
    if (xLeft >= xRight || y < m_rcBounds.top || y >= m_rcBounds.bottom)
        return;
    uint16_t* pRow = RowOf(y);
    std::fill(pRow + (xLeft - m_rcBounds.left), pRow + (xRight - m_rcBounds.left), nIndex);
    Touch(xLeft, y, xRight, y + 1);
}

BOOL CZaraRasterBatch::FillPolygon(const POINT* pPoints, int nCount, const CZaraBrush& brush)
{
    // Fewer than two points count as drawn while the batch is active, as there is nothing to fill.
    if (!m_bActive || pPoints == NULL || nCount < 2)
        return m_bActive;
    // The edge walk multiplies a row's distance from an edge's top by the
    // edge's width: points far out would overflow it.
    for (int i = 0; i < nCount; ++i) {
        if (pPoints[i].x < m_rcBounds.left - kMaxLineLength || pPoints[i].x > m_rcBounds.right + kMaxLineLength ||
            pPoints[i].y < m_rcBounds.top - kMaxLineLength || pPoints[i].y > m_rcBounds.bottom + kMaxLineLength)
            return FALSE;
    }
    // The index is fetched before the call is recorded, so that a refused call does not enter the
    // record.
    const uint16_t nIndex = IndexOf(brush);
    if (nIndex == 0)
        return FALSE;
    Record(pPoints, nCount, false, brush);
    long long yMin = pPoints[0].y;
    long long yMax = pPoints[0].y;
    for (int i = 1; i < nCount; ++i) {
        yMin = std::min<long long>(yMin, pPoints[i].y);
        yMax = std::max<long long>(yMax, pPoints[i].y);
    }
    // A region's rows run from its top edge up to, not including, its bottom
    // one; on each row an edge stands at the first pixel centre on or right
    // of it, and the crossings pair up from the left.
    const long long yFirst = std::max<long long>(yMin, m_rcBounds.top);
    const long long yEnd = std::min<long long>(yMax, m_rcBounds.bottom);
    if (yFirst >= yEnd)
        return TRUE;
    m_edges.clear();
    for (int i = 0; i < nCount; ++i) {
        const POINT& a = pPoints[i];
        const POINT& b = pPoints[i + 1 < nCount ? i + 1 : 0];
        // A horizontal edge adds no crossing, and its zero height would be a division by zero in
        // CeilDiv.
        if (a.y == b.y)
            continue;
        // Ordering the ends by y makes the height positive, as CeilDiv requires.
        const POINT& top = a.y < b.y ? a : b;
        const POINT& bottom = a.y < b.y ? b : a;
        m_edges.push_back({top.x, top.y, bottom.y, static_cast<long long>(bottom.x) - top.x,
                           static_cast<long long>(bottom.y) - top.y});
    }
    // The triangle (0, 0), (4, 0), (0, 4) has crossings 0 and 4 on row 0, 0 and 3 on row 1, and so
    // on. It fills 4, 3, 2 and 1 pixels and leaves row 4 empty.
    for (long long y = yFirst; y < yEnd; ++y) {
        m_edgeX.clear();
        for (const Edge& e : m_edges) {
            // The bottom row is left out, so a corner where one edge ends and the next goes on
            // down counts once. That keeps the number of crossings on a row even.
            if (y < e.yTop || y >= e.yBottom)
                continue;
            // A small piece's edges mostly start on the row.
            const long long x = y == e.yTop ? e.xTop : e.xTop + CeilDiv((y - e.yTop) * e.dx, e.dy);
            m_edgeX.push_back(static_cast<int>(std::clamp<long long>(x, INT_MIN / 2, INT_MAX / 2)));
        }
        if (m_edgeX.size() == 2) {
            Span(static_cast<int>(y), std::min(m_edgeX[0], m_edgeX[1]), std::max(m_edgeX[0], m_edgeX[1]), nIndex);
            continue;
        }
        // Pairing sorted crossings is the even-odd rule: 2, 5, 9 and 12 fill columns 2 to 4 and 9
        // to 11 and leave the gap between them open.
        std::sort(m_edgeX.begin(), m_edgeX.end());
        for (size_t k = 0; k + 1 < m_edgeX.size(); k += 2)
            Span(static_cast<int>(y), m_edgeX[k], m_edgeX[k + 1], nIndex);
    }
    return TRUE;
}

BOOL CZaraRasterBatch::DrawLine(POINT pt1, POINT pt2, const CZaraBrush& brush)
{
    if (!m_bActive)
        return FALSE;
    const long long dx = static_cast<long long>(pt2.x) - pt1.x;
    const long long dy = static_cast<long long>(pt2.y) - pt1.y;
    if (std::llabs(dx) > kMaxLineLength || std::llabs(dy) > kMaxLineLength)
        return FALSE;
    // A line wholly outside counts as drawn and is not recorded. Replay loses nothing by that,
    // since it insists on the same bounds.
    if (std::min(pt1.x, pt2.x) >= m_rcBounds.right + 1 || std::max(pt1.x, pt2.x) < m_rcBounds.left - 1 ||
        std::min(pt1.y, pt2.y) >= m_rcBounds.bottom + 1 || std::max(pt1.y, pt2.y) < m_rcBounds.top - 1)
        return TRUE;
    const uint16_t nIndex = IndexOf(brush);
    if (nIndex == 0)
        return FALSE;
    const POINT ends[2] = {pt1, pt2};
    Record(ends, 2, true, brush);
    // A line ends before its last pixel; a straight one is a row or column of
    // pixels, a slanted one GDI's Bresenham walk with its octant bias.
    if (dy == 0) {
        // A leftward line keeps its start and drops its end: from 5 to 2 it covers 5, 4 and 3,
        // which is the span from 3 to 6. A line of zero length gives an empty span.
        const int left = dx >= 0 ? pt1.x : pt2.x + 1;
        const int right = dx >= 0 ? pt2.x : pt1.x + 1;
        Span(pt1.y, left, right, nIndex);
        return TRUE;
    }
    if (dx == 0) {
        const int top = dy >= 0 ? pt1.y : pt2.y + 1;
        const int bottom = dy >= 0 ? pt2.y : pt1.y + 1;
        for (int y = std::max<int>(top, m_rcBounds.top); y < std::min<int>(bottom, m_rcBounds.bottom); ++y)
            Plot(pt1.x, y, nIndex);
        return TRUE;
    }
    const int nOctant = OctantOf(static_cast<int>(dx), static_cast<int>(dy));
    // The bias decides ties, where err is exactly 0. From (0, 0) to (4, 2), octant 1, the pixels
    // are (0, 0), (1, 0), (2, 1), (3, 1); to (4, -2), octant 8, the tie steps at once and gives
    // (0, 0), (1, -1), (2, -1), (3, -2).
    const int nBias = (nOctant == 3 || nOctant == 5 || nOctant == 6 || nOctant == 8) ? 1 : 0;
    const BOOL bXMajor = nOctant == 1 || nOctant == 4 || nOctant == 5 || nOctant == 8;
    const int xInc = dx > 0 ? 1 : -1;
    const int yInc = dy > 0 ? 1 : -1;
    const long long adx = std::llabs(dx);
    const long long ady = std::llabs(dy);
    const long long major = bXMajor ? adx : ady;
    const long long minor = bXMajor ? ady : adx;
    long long err = 2 * minor - major;
    const long long add1 = 2 * minor - 2 * major;
    const long long add2 = 2 * minor;
    int x = pt1.x;
    int y = pt1.y;
    // A line within the bounds (a surface's, as a rule) is written without a
    // test a pixel: its pixels run from its first one to its last in both
    // directions, which mark what it touched.
    if (std::min(pt1.x, pt2.x) >= m_rcBounds.left && std::max(pt1.x, pt2.x) < m_rcBounds.right &&
        std::min(pt1.y, pt2.y) >= m_rcBounds.top && std::max(pt1.y, pt2.y) < m_rcBounds.bottom) {
        uint16_t* pRow = RowOf(y);
        const ptrdiff_t nRowStep = yInc * static_cast<ptrdiff_t>(m_nWidth);
        // After the loop x and y stand one step past the last pixel written, so that pixel is
        // remembered separately for Touch.
        int xLast = x;
        int yLast = y;
        for (long long n = 0; n < major; ++n) {
            pRow[x - m_rcBounds.left] = nIndex;
            xLast = x;
            yLast = y;
            if (err + nBias > 0) {
                if (bXMajor) {
                    y += yInc;
                    pRow += nRowStep;
                } else {
                    x += xInc;
                }
                err += add1;
            } else {
                err += add2;
            }
            if (bXMajor) {
                x += xInc;
            } else {
                y += yInc;
                pRow += nRowStep;
            }
        }
        Touch(std::min<int>(pt1.x, xLast), std::min<int>(pt1.y, yLast), std::max<int>(pt1.x, xLast) + 1,
              std::max<int>(pt1.y, yLast) + 1);
        return TRUE;
    }
    // The clipped walk starts at pt1 rather than at the edge of the bounds, so the error term, and
    // with it the choice of pixels, matches the unclipped line. Its stepping must stay the same as
    // in the loop above.
    for (long long n = 0; n < major; ++n) {
        Plot(x, y, nIndex);
        if (err + nBias > 0) {
            if (bXMajor)
                y += yInc;
            else
                x += xInc;
            err += add1;
        } else {
            err += add2;
        }
        if (bXMajor)
            x += xInc;
        else
            y += yInc;
    }
    return TRUE;
}

void CZaraRasterBatch::StartRecord(size_t nCallsHint, size_t nPointsHint)
{
    DropRecord();
    // Recording needs an active batch, so this call belongs after Begin.
    m_bRecording = m_bActive;
    m_rcRecord = m_rcBounds;
    // Replay starts its running point at this same corner; the first short call is stored relative
    // to it.
    m_ptRecorded = {m_rcRecord.left, m_rcRecord.top};
    if (m_bRecording)
        m_recordWords.reserve(nCallsHint + nPointsHint);
}

void CZaraRasterBatch::DropRecord()
{
    m_bRecording = FALSE;
    m_bRecordBroken = FALSE;
    m_recordWords.clear();
    m_recordBrushes.clear();
    std::fill(std::begin(m_recordedRecently), std::end(m_recordedRecently), nullptr);
}

void CZaraRasterBatch::Record(const POINT* pPoints, int nCount, bool bLine, const CZaraBrush& brush)
{
    // Replayed calls must not be recorded again, as that would append to the stream being read. A
    // broken record stays broken until it is dropped or restarted.
    if (!m_bRecording || m_bRecordBroken || m_bReplaying)
        return;
    if (nCount > 0xFFFF) {
        m_bRecordBroken = TRUE;
        return;
    }
    // Fills and lines take turns among a few dozen brushes: the ones met
    // lately are known without a search.
    const size_t nSlot =
        static_cast<size_t>((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&brush)) * 0x9E3779B97F4A7C15ULL) >> 58);
    if (m_recordedRecently[nSlot] != &brush) {
        const auto it = std::find(m_recordBrushes.begin(), m_recordBrushes.end(), &brush);
        if (it == m_recordBrushes.end() && m_recordBrushes.size() >= 0xFFFF) {
            m_bRecordBroken = TRUE;
            return;
        }
        // The position is taken before push_back, which may invalidate the iterator. For a new
        // brush it equals the old size, which is the index the brush is about to get.
        m_recordedRecentlyAt[nSlot] = static_cast<uint16_t>(it - m_recordBrushes.begin());
        // The record stores a pointer, not a copy, so the brush has to stay alive at its address
        // for as long as the record may be replayed.
        if (it == m_recordBrushes.end())
            m_recordBrushes.push_back(&brush);
        m_recordedRecently[nSlot] = &brush;
    }
    const uint16_t nBrush = m_recordedRecentlyAt[nSlot];
    // A dense surface's calls are small and follow one another closely.
    bool bShort = nCount <= kRecordShortCount && nBrush < kRecordShortBrushes;
    long long xFrom = m_ptRecorded.x;
    long long yFrom = m_ptRecorded.y;
    // Each point is measured from the one before it, and the first from the last point of the
    // previous recorded call. A single step outside -128 to 127 rules out the short form.
    for (int i = 0; i < nCount && bShort; ++i) {
        const long long dx = pPoints[i].x - xFrom;
        const long long dy = pPoints[i].y - yFrom;
        bShort = dx >= INT8_MIN && dx <= INT8_MAX && dy >= INT8_MIN && dy <= INT8_MAX;
        xFrom = pPoints[i].x;
        yFrom = pPoints[i].y;
    }
    const long long left = m_rcRecord.left;
    const long long top = m_rcRecord.top;
    bool bWide = false;
    for (int i = 0; i < nCount && !bShort && !bWide; ++i) {
        const long long x = pPoints[i].x - left;
        const long long y = pPoints[i].y - top;
        bWide = x < INT16_MIN || x > INT16_MAX || y < INT16_MIN || y > INT16_MAX;
    }
    // A four-point polygon takes 5 words in the short form, 11 in the long form and 19 in the wide
    // one.
    const size_t nWords = bShort ? 1 + static_cast<size_t>(nCount) : 3 + static_cast<size_t>(nCount) * (bWide ? 4 : 2);
    // reserve may allocate just what is asked for, so doubling the capacity here avoids a
    // reallocation for nearly every call.
    if (m_recordWords.capacity() - m_recordWords.size() < nWords)
        m_recordWords.reserve(std::max(2 * m_recordWords.capacity(), m_recordWords.size() + nWords));
    if (bShort) {
        // The brush number starts at bit 5, above the count: a polygon of 4 points with brush 3
        // gives 4 + 96 = 100. The kRecordLong bit has to stay clear, as Replay tells the two forms
        // apart by it.
        m_recordWords.push_back(static_cast<uint16_t>(nCount | (bLine ? kRecordShortLine : 0) | nBrush << 5));
        LONG x = m_ptRecorded.x;
        LONG y = m_ptRecorded.y;
        for (int i = 0; i < nCount; ++i) {
            const uint8_t dx = static_cast<uint8_t>(static_cast<int8_t>(pPoints[i].x - x));
            const uint8_t dy = static_cast<uint8_t>(static_cast<int8_t>(pPoints[i].y - y));
            // A step of -3 in x and 2 in y is stored as 0x02FD; Replay gets the signs back by
            // casting each byte to int8_t.
            m_recordWords.push_back(static_cast<uint16_t>(dx | dy << 8));
            x = pPoints[i].x;
            y = pPoints[i].y;
        }
    } else {
        m_recordWords.push_back(static_cast<uint16_t>(kRecordLong | (bLine ? kRecordLongLine : 0) |
                                                      (bWide ? kRecordLongWide : 0)));
        m_recordWords.push_back(nBrush);
        m_recordWords.push_back(static_cast<uint16_t>(nCount));
        for (int i = 0; i < nCount; ++i) {
            if (bWide) {
                // Wide points are stored as absolute coordinates, low word first, unlike the
                // 16-bit form, which is relative to the corner of the bounds.
                const uint32_t x = static_cast<uint32_t>(pPoints[i].x);
                const uint32_t y = static_cast<uint32_t>(pPoints[i].y);
                m_recordWords.push_back(static_cast<uint16_t>(x));
                m_recordWords.push_back(static_cast<uint16_t>(x >> 16));
                m_recordWords.push_back(static_cast<uint16_t>(y));
                m_recordWords.push_back(static_cast<uint16_t>(y >> 16));
            } else {
                m_recordWords.push_back(static_cast<uint16_t>(static_cast<int16_t>(pPoints[i].x - left)));
                m_recordWords.push_back(static_cast<uint16_t>(static_cast<int16_t>(pPoints[i].y - top)));
            }
        }
    }
    // Updated after both forms, because a short call may follow a long one. It needs at least one
    // point; both callers pass two or more.
    m_ptRecorded = pPoints[nCount - 1];
}

BOOL CZaraRasterBatch::Replay()
{
    // The bounds must be equal because the stored offsets start at their corner and lines outside
    // them were never recorded.
    if (!m_bActive || !HasRecord() || !::EqualRect(&m_rcRecord, &m_rcBounds))
        return FALSE;
    m_bReplaying = TRUE;
    BOOL bAll = TRUE;
    const LONG left = m_rcRecord.left;
    const LONG top = m_rcRecord.top;
    LONG x = left;
    LONG y = top;
    const uint16_t* p = m_recordWords.data();
    const uint16_t* const pEnd = p + m_recordWords.size();
    while (p < pEnd) {
        const uint16_t nHead = *p++;
        const bool bShort = (nHead & kRecordLong) == 0;
        const bool bLine = bShort ? (nHead & kRecordShortLine) != 0 : (nHead & kRecordLongLine) != 0;
        const bool bWide = !bShort && (nHead & kRecordLongWide) != 0;
        const CZaraBrush& brush = *m_recordBrushes[bShort ? nHead >> 5 : p[0]];
        const int nCount = bShort ? nHead & kRecordShortCount : p[1];
        if (!bShort)
            p += 2;
        if (m_replayPoints.size() < static_cast<size_t>(nCount))
            m_replayPoints.resize(static_cast<size_t>(nCount));
        POINT* pPoints = m_replayPoints.data();
        for (int i = 0; i < nCount; ++i) {
            if (bShort) {
                x += static_cast<int8_t>(static_cast<uint8_t>(p[0] & 0xFF));
                y += static_cast<int8_t>(static_cast<uint8_t>(p[0] >> 8));
                p += 1;
            } else if (bWide) {
                x = static_cast<LONG>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 16);
                y = static_cast<LONG>(static_cast<uint32_t>(p[2]) | static_cast<uint32_t>(p[3]) << 16);
                p += 4;
            } else {
                x = left + static_cast<int16_t>(p[0]);
                y = top + static_cast<int16_t>(p[1]);
                p += 2;
            }
            pPoints[i] = {x, y};
        }
        // The drawing call stands before bAll, so the remaining calls are still drawn after one
        // has been refused.
        bAll = (bLine ? DrawLine(pPoints[0], pPoints[1], brush) : FillPolygon(pPoints, nCount, brush)) && bAll;
    }
    m_bReplaying = FALSE;
    return bAll;
}

void CZaraRasterBatch::ForgetColours()
{
    // The pixels hold indices into this table, so it may be emptied only once they are zero. The
    // recent entries go with it, as their indices would point at brushes no longer there.
    m_brushes.clear();
    m_indexOfColour.clear();
    for (RecentBrush& recent : m_recent)
        recent = RecentBrush();
}

int CZaraRasterBatch::GetPixelIndex(int x, int y) const
{
    // Outside the bounds, or without an active batch, the answer is the same 0 as for an untouched
    // pixel.
    if (!m_bActive || x < m_rcBounds.left || x >= m_rcBounds.right || y < m_rcBounds.top || y >= m_rcBounds.bottom)
        return 0;
    return m_pixels[static_cast<size_t>(y - m_rcBounds.top) * m_nWidth + static_cast<size_t>(x - m_rcBounds.left)];
}

void CZaraRasterBatch::Flush(CZaraGraphicsManager* pManager)
{
    if (!m_bActive || IsEmpty())
        return;
    if (pManager != NULL) {
        // This list is zero-based while the pixel values start at 1: value n stands for brushes[n
        // - 1].
        std::vector<const CZaraBrush*> brushes(m_brushes.size());
        for (size_t i = 0; i < m_brushes.size(); ++i)
            brushes[i] = m_brushes[i].get();
        const RECT rcBlock = m_rcDirty;
        if (pManager->FillIndexedPixels(rcBlock, RowOf(rcBlock.top) + (rcBlock.left - m_rcBounds.left), m_nWidth,
                                        brushes.data(), static_cast<int>(brushes.size()))) {
            // Clearing the dirty block is enough to make the whole buffer zero again, as no pixel
            // was written outside it.
            for (int y = rcBlock.top; y < rcBlock.bottom; ++y)
                std::fill(RowOf(y) + (rcBlock.left - m_rcBounds.left), RowOf(y) + (rcBlock.right - m_rcBounds.left),
                          static_cast<uint16_t>(0));
            m_rcDirty = {0, 0, 0, 0};
            ForgetColours();
            return;
        }
    }
    // Runs of one colour along each row; a run that repeats the one above it
    // of the same colour grows that rectangle down.
    std::vector<std::vector<RECT>>& rects = m_flushRects;
    if (rects.size() < m_brushes.size() + 1)
        rects.resize(m_brushes.size() + 1);
    // The lists are emptied rather than freed, so later flushes reuse their memory. They are
    // indexed by pixel value, which leaves list 0 unused.
    for (std::vector<RECT>& list : rects)
        list.clear();
    std::vector<Run>& above = m_flushAbove;
    std::vector<Run>& row = m_flushRow;
    above.clear();
    for (int y = m_rcDirty.top; y < m_rcDirty.bottom; ++y) {
        const uint16_t* pRow = RowOf(y);
        const int left = m_rcBounds.left;
        row.clear();
        size_t k = 0;
        int x = m_rcDirty.left;
        while (x < m_rcDirty.right) {
            const uint16_t nIndex = pRow[x - left];
            int xEnd = x + 1;
            while (xEnd < m_rcDirty.right && pRow[xEnd - left] == nIndex)
                ++xEnd;
            if (nIndex != 0) {
                // Runs in both rows are ordered from left to right, so k never has to move back
                // and each row is matched in one pass.
                while (k < above.size() && above[k].left < x)
                    ++k;
                Run run = {x, xEnd, nIndex, 0};
                // Both ends and the colour must match: a run from 3 to 7 on rows 10 to 12 becomes
                // one rectangle (3, 10, 7, 13), while a run from 3 to 8 on row 13 starts a new
                // one.
                if (k < above.size() && above[k].left == x && above[k].right == xEnd && above[k].nIndex == nIndex) {
                    run.nRect = above[k].nRect;
                    rects[nIndex][run.nRect].bottom = y + 1;
                } else {
                    run.nRect = rects[nIndex].size();
                    rects[nIndex].push_back({x, y, xEnd, y + 1});
                }
                row.push_back(run);
            }
            x = xEnd;
        }
        std::fill(RowOf(y) + (m_rcDirty.left - m_rcBounds.left), RowOf(y) + (m_rcDirty.right - m_rcBounds.left),
                  static_cast<uint16_t>(0));
        // An empty row leaves no runs above the next one, so a rectangle cannot grow across a gap.
        above.swap(row);
    }
    m_rcDirty = {0, 0, 0, 0};
    if (pManager != NULL) {
        // The rectangles do not overlap, so the order of the colours has no effect on the result.
        // Without a manager the drawing is dropped, but the buffer has still been cleared.
        for (size_t i = 1; i < m_brushes.size() + 1; ++i) {
            if (!rects[i].empty())
                pManager->FillRects(rects[i].data(), static_cast<int>(rects[i].size()), *m_brushes[i - 1]);
        }
    }
    ForgetColours();
}
