#include "ZaraWorkBitmap.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"

#include <cstring>

namespace {

// Memory the work bitmaps of a thread take in turn: an antialiased line or a
// shadow makes one at every call, and a DIB section of fresh memory costs a
// fault for every page it touches. A work bitmap made while another holds
// the memory, or larger than is kept, gets a section of its own.
struct WorkMemory {
    HANDLE hSection = nullptr;
    size_t nBytes = 0;
    bool bInUse = false;
    WorkMemory() = default;
    WorkMemory(const WorkMemory&) = delete;
    WorkMemory& operator=(const WorkMemory&) = delete;
    ~WorkMemory()
    {
        if (hSection != nullptr)
            ::CloseHandle(hSection);
    }
};
thread_local WorkMemory t_workMemory;
const size_t kKeptWorkBytes = 4u * 1024 * 1024;

// A 32-bit bottom-up DIB section of the size over the thread's kept memory,
// cleared as a DIB section of its own would come; NULL when that memory
// cannot serve.
HBITMAP CreateDibOnKeptMemory(int cx, int cy, void** ppBits)
{
    WorkMemory& memory = t_workMemory;
    const size_t nBytes = static_cast<size_t>(cx) * static_cast<size_t>(cy) * 4;
    if (memory.bInUse || nBytes == 0 || nBytes > kKeptWorkBytes)
        return nullptr;
    if (memory.nBytes < nBytes) {
        if (memory.hSection != nullptr)
            ::CloseHandle(memory.hSection);
        memory.nBytes = 0;
        // In steps of 256 KB, so that slowly growing areas do not make a new one each time.
        const size_t nSize = (nBytes + 0x3FFFF) & ~static_cast<size_t>(0x3FFFF);
        memory.hSection = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                               static_cast<DWORD>(nSize), nullptr);
        if (memory.hSection == nullptr)
            return nullptr;
        memory.nBytes = nSize;
    }
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    bmi.bmiHeader.biSizeImage = static_cast<DWORD>(nBytes);
    void* pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, memory.hSection, 0);
    if (hbmp == nullptr || pBits == nullptr) {
        if (hbmp != nullptr)
            ::DeleteObject(hbmp);
        return nullptr;
    }
    std::memset(pBits, 0, nBytes);
    memory.bInUse = true;
    *ppBits = pBits;
    return hbmp;
}

}  // namespace

ZaraWorkBitmap::ZaraWorkBitmap(CDC& dcTarget, const CRect& rectArea, BOOL bCopyBackground)
    : m_dcTarget(dcTarget), m_rectArea(rectArea), m_hDib(nullptr), m_hPrevInMem(nullptr),
      m_pBits(nullptr), m_nWidth(rectArea.Width()), m_nHeight(rectArea.Height())
{
    if (m_nWidth <= 0 || m_nHeight <= 0)
        return;
    if (!m_dcMem.CreateCompatibleDC(&dcTarget))
        return;
    // The DIB goes straight into the memory DC: a bitmap compatible with the
    // target under it would take as much memory again, fresh at every call
    // (an antialiased line makes one of its area).
    void* pBits = nullptr;
    m_hDib = CreateDibOnKeptMemory(m_nWidth, m_nHeight, &pBits);
    m_bKeptMemory = m_hDib != nullptr;
    if (m_hDib == nullptr)
        m_hDib = CZaraDrawManager::CreateBitmap32(CSize(m_nWidth, m_nHeight), &pBits);
    if (!m_hDib || !pBits)
        return;
    m_hPrevInMem = m_dcMem.SelectObject(m_hDib);
    if (!m_hPrevInMem)
        return;
    m_pBits = static_cast<DWORD*>(pBits);
    if (bCopyBackground)
        m_dcMem.BitBlt(0, 0, m_nWidth, m_nHeight, &dcTarget, m_rectArea.left, m_rectArea.top,
                       SRCCOPY);
}

ZaraWorkBitmap::~ZaraWorkBitmap()
{
    if (m_hPrevInMem)
        m_dcMem.SelectObject(m_hPrevInMem);
    if (m_hDib)
        ::DeleteObject(m_hDib);
    if (m_bKeptMemory)
        t_workMemory.bInUse = false;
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
