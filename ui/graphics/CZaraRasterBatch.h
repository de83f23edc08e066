#pragma once
// Whole-pixel drawing of opaque one-colour pieces into a buffer of colour
// indices, painted afterwards with one call per colour. A dense 3-D surface
// has tens of thousands of pieces of a pixel or two: what each pixel finally
// shows is worked out here, in the painter's order of the calls, and the back
// end gets a handful of calls instead of one or more per piece.
//
// The pixels are the ones GDI paints: a polygon covers what its ALTERNATE
// region of the same points covers, a line what a one-pixel solid pen draws
// from its first point up to its last.

#include "afxwin.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "CZaraColor.h"

class CZaraBrush;
class CZaraGraphicsManager;

class CZaraRasterBatch {
public:
    CZaraRasterBatch() = default;
    CZaraRasterBatch(const CZaraRasterBatch&) = delete;
    CZaraRasterBatch& operator=(const CZaraRasterBatch&) = delete;

    // The logical rectangle the pixels are kept for; what lies outside it is
    // not drawn (it is outside what the target shows). FALSE when the
    // rectangle is empty or too large to keep.
    BOOL Begin(const RECT& rcBounds);
    void End();
    BOOL IsActive() const { return m_bActive; }
    const RECT& GetBounds() const { return m_rcBounds; }

    // FALSE when the call cannot be kept (the points lie too far out to walk):
    // the caller draws it itself, after Flush.
    BOOL FillPolygon(const POINT* pPoints, int nCount, const CZaraBrush& brush);
    BOOL DrawLine(POINT pt1, POINT pt2, const CZaraBrush& brush);

    BOOL IsEmpty() const { return m_rcDirty.left >= m_rcDirty.right; }
    // Paints what the kept pixels show and forgets them: the block in one
    // call where the back end can (FillIndexedPixels), else one FillRects a
    // colour. Each colour paints with a copy of the first brush that drew
    // it: the caller's brushes may go before the flush.
    void Flush(CZaraGraphicsManager* pManager);

    // A record of what is kept from now on, to be painted again by Replay
    // while the caller knows its calls would be the same: the brushes are
    // taken again (their colours as they are then), not copied. The caller
    // may say how many calls and points to make room for: a record grown
    // call by call copies itself into fresh memory again and again.
    void StartRecord(size_t nCallsHint = 0, size_t nPointsHint = 0);
    // A call not kept (painted by the caller) breaks the record.
    void BreakRecord() { m_bRecordBroken = TRUE; }
    BOOL HasRecord() const { return m_bRecording && !m_bRecordBroken; }
    const std::vector<const CZaraBrush*>& GetRecordedBrushes() const { return m_recordBrushes; }
    // Keeps the recorded calls again; FALSE (nothing kept) without a whole
    // record made within the same bounds.
    BOOL Replay();
    void DropRecord();

    // The colour index of a pixel (0: nothing drawn); for tests.
    int GetPixelIndex(int x, int y) const;

private:
    // 0 when the colours are full (the caller flushes and asks again).
    uint16_t IndexOf(const CZaraBrush& brush);
    void Plot(int x, int y, uint16_t nIndex);
    void Span(int y, int xLeft, int xRight, uint16_t nIndex);
    void Touch(int left, int top, int right, int bottom);
    void ForgetColours();
    uint16_t* RowOf(int y) { return m_pixels.data() + static_cast<size_t>(y - m_rcBounds.top) * m_nWidth; }

    BOOL m_bActive = FALSE;
    RECT m_rcBounds = {0, 0, 0, 0};
    RECT m_rcDirty = {0, 0, 0, 0};
    int m_nWidth = 0;
    std::vector<uint16_t> m_pixels;
    // Index i + 1 paints with m_brushes[i]; a colour's index is found by the
    // bits of its channels.
    std::vector<std::unique_ptr<CZaraBrush>> m_brushes;
    std::unordered_map<uint64_t, uint16_t> m_indexOfColour;
    struct RecentBrush {
        const CZaraBrush* pBrush = NULL;
        CZaraColor clr;
        uint16_t nIndex = 0;
    };
    static const size_t kRecentBrushes = 64;
    RecentBrush m_recent[kRecentBrushes];
    void Record(const POINT* pPoints, int nCount, bool bLine, const CZaraBrush& brush);
    BOOL m_bRecording = FALSE;
    BOOL m_bRecordBroken = FALSE;
    BOOL m_bReplaying = FALSE;
    RECT m_rcRecord = {0, 0, 0, 0};
    // The recorded calls as 16-bit words, a dense surface's quarter of a
    // million in a couple of megabytes. A call of up to 15 points whose
    // brush is among the first 1024 and whose points each lie within 127
    // pixels of the one before (the last point of the call before, for its
    // first) is a word of its brush (its place in m_recordBrushes), line flag
    // and count, then a word a point of its two 8-bit steps. Any other call
    // is a word of flags, its brush, its count, then its points from the
    // bounds' corner as two words each where they fit, else as two 32-bit
    // values of two words each.
    static const uint16_t kRecordLong = 0x8000;
    static const uint16_t kRecordLongLine = 0x4000;
    static const uint16_t kRecordLongWide = 0x2000;
    static const uint16_t kRecordShortLine = 0x0010;
    static const int kRecordShortCount = 15;
    static const int kRecordShortBrushes = 1024;
    std::vector<uint16_t> m_recordWords;
    std::vector<const CZaraBrush*> m_recordBrushes;
    // Brushes in m_recordBrushes and their places, by a hash of their
    // address (a surface's levels have four brushes each).
    const CZaraBrush* m_recordedRecently[64] = {};
    uint16_t m_recordedRecentlyAt[64] = {};
    std::vector<POINT> m_replayPoints;
    // The last point recorded.
    POINT m_ptRecorded = {0, 0};

    struct Edge {
        long long xTop;
        long long yTop;
        long long yBottom;
        long long dx;
        long long dy;
    };
    std::vector<Edge> m_edges;
    std::vector<int> m_edgeX;
    // The flush's runs of a row and the row above, and its rectangles by
    // colour, kept between flushes (one a paint).
    struct Run {
        int left;
        int right;
        uint16_t nIndex;
        size_t nRect;
    };
    std::vector<Run> m_flushAbove;
    std::vector<Run> m_flushRow;
    std::vector<std::vector<RECT>> m_flushRects;
};
