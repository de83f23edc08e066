#include "ZaraWorkBitmap.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"

#include <algorithm>
#include <cstring>

namespace {

// A DIB section the work bitmaps of a thread take in turn: an antialiased
// line or a shadow makes one at every call (a chart's paint makes hundreds),
// and memory mapped afresh costs a fault for every page it touches. An area
// uses the kept bitmap's top-left part, its rows the kept width apart. A
// work bitmap made while another holds it, larger than is kept, or asking
// for whole rows of a narrower area gets a DIB section of its own.
struct KeptBitmap {
    HBITMAP hDib = nullptr;
    DWORD* pBits = nullptr;
    int cx = 0;
    int cy = 0;
    bool bInUse = false;
    KeptBitmap() = default;
    KeptBitmap(const KeptBitmap&) = delete;
    KeptBitmap& operator=(const KeptBitmap&) = delete;
    ~KeptBitmap()
    {
        if (hDib != nullptr)
            ::DeleteObject(hDib);
    }
};
thread_local KeptBitmap t_keptBitmap;
const size_t kKeptWorkBytes = 4u * 1024 * 1024;

// The thread's kept bitmap, grown to hold a cx x cy area if need be; NULL
// when it cannot serve.
KeptBitmap* TakeKeptBitmap(int cx, int cy, BOOL bWholeRows)
{
    KeptBitmap& kept = t_keptBitmap;
    const size_t nBytes = static_cast<size_t>(cx) * static_cast<size_t>(cy) * 4;
    if (kept.bInUse || nBytes == 0 || nBytes > kKeptWorkBytes)
        return nullptr;
    if (kept.hDib != nullptr && cx <= kept.cx && cy <= kept.cy && (!bWholeRows || cx == kept.cx))
        return &kept;
    if (bWholeRows && kept.hDib != nullptr && cx < kept.cx)
        return nullptr;
    // Grown in steps, and over both sizes seen, so that areas of changing
    // shapes soon fit; within the budget, else to this area alone.
    const auto step = [](int n, int nAtLeast) { return std::max(nAtLeast, (n + 63) & ~63); };
    int cxNew = bWholeRows ? cx : step(cx, kept.cx);
    int cyNew = step(cy, kept.cy);
    if (static_cast<size_t>(cxNew) * static_cast<size_t>(cyNew) * 4 > kKeptWorkBytes) {
        cxNew = cx;
        cyNew = cy;
    }
    void* pBits = nullptr;
    HBITMAP hDib = CZaraDrawManager::CreateBitmap32(CSize(cxNew, cyNew), &pBits);
    if (hDib == nullptr || pBits == nullptr) {
        if (hDib != nullptr)
            ::DeleteObject(hDib);
        return nullptr;
    }
    if (kept.hDib != nullptr)
        ::DeleteObject(kept.hDib);
    kept.hDib = hDib;
    kept.pBits = static_cast<DWORD*>(pBits);
    kept.cx = cxNew;
    kept.cy = cyNew;
    return &kept;
}

}  // namespace

ZaraWorkBitmap::ZaraWorkBitmap(CDC& dcTarget, const CRect& rectArea, BOOL bCopyBackground, BOOL bWholeRows)
    : m_dcTarget(dcTarget), m_rectArea(rectArea), m_hDib(nullptr), m_hPrevInMem(nullptr),
      m_pBits(nullptr), m_nWidth(rectArea.Width()), m_nHeight(rectArea.Height()), m_nStride(rectArea.Width())
{
    if (m_nWidth <= 0 || m_nHeight <= 0)
        return;
    if (!m_dcMem.CreateCompatibleDC(&dcTarget))
        return;
    // The DIB goes straight into the memory DC: a bitmap compatible with the
    // target under it would take as much memory again, fresh at every call.
    DWORD* pBottom = nullptr;
    int cyBitmap = m_nHeight;
    if (KeptBitmap* pKept = TakeKeptBitmap(m_nWidth, m_nHeight, bWholeRows)) {
        m_hDib = pKept->hDib;
        pBottom = pKept->pBits;
        m_nStride = pKept->cx;
        cyBitmap = pKept->cy;
        m_bKeptBitmap = true;
    } else {
        void* pBits = nullptr;
        m_hDib = CZaraDrawManager::CreateBitmap32(CSize(m_nWidth, m_nHeight), &pBits);
        if (!m_hDib || !pBits)
            return;
        pBottom = static_cast<DWORD*>(pBits);
    }
    m_hPrevInMem = m_dcMem.SelectObject(m_hDib);
    if (!m_hPrevInMem)
        return;
    if (m_bKeptBitmap)
        t_keptBitmap.bInUse = true;
    // Bottom-up: the area's rows, at the top of the bitmap, are the last in memory.
    m_pBits = pBottom + static_cast<size_t>(cyBitmap - m_nHeight) * m_nStride;
    if (m_bKeptBitmap) {
        // Drawing through the memory DC stays inside the area, as it would
        // on a bitmap of the area's size; the area starts clear as a new one would.
        m_dcMem.IntersectClipRect(0, 0, m_nWidth, m_nHeight);
        ::GdiFlush();
        for (int r = 0; r < m_nHeight; ++r)
            std::memset(Row(r), 0, static_cast<size_t>(m_nWidth) * 4);
    }
    if (bCopyBackground)
        m_dcMem.BitBlt(0, 0, m_nWidth, m_nHeight, &dcTarget, m_rectArea.left, m_rectArea.top,
                       SRCCOPY);
}

ZaraWorkBitmap::~ZaraWorkBitmap()
{
    if (m_hPrevInMem)
        m_dcMem.SelectObject(m_hPrevInMem);
    if (m_bKeptBitmap) {
        if (m_hPrevInMem)
            t_keptBitmap.bInUse = false;
    } else if (m_hDib) {
        ::DeleteObject(m_hDib);
    }
}

void ZaraWorkBitmap::CopyBack()
{
    if (!IsValid())
        return;
    ::GdiFlush();
    m_dcTarget.BitBlt(m_rectArea.left, m_rectArea.top, m_nWidth, m_nHeight, &m_dcMem, 0, 0,
                      SRCCOPY);
}

void ZaraWorkBitmap::Composite()
{
    if (!IsValid())
        return;
    ::GdiFlush();
    CZaraDrawManager::AlphaBlendOrStretch(&m_dcTarget, m_rectArea, &m_dcMem,
                                          CRect(0, 0, m_nWidth, m_nHeight), 255);
}

BOOL ZaraWorkBitmap::CanComposite()
{
    return CZaraToolBarImages::s_pfAlphaBlend != nullptr && !g_globalData.m_bIsWin9x;
}
