/*
 * Converts between PNG streams and Windows bitmaps by means of libpng. Loading from a resource,
 * file or memory block ends in Load, which decodes to top-down RGB or RGBA rows, copies them into
 * a bottom-up DIB section and attaches that to the object. Saving goes the other way: SaveToBuffer
 * extracts the rows from the attached bitmap and encodes them into memory, and Save writes the
 * finished block to the target. The object must hold no bitmap before a load and must hold one
 * before a save. Failures come back as FALSE or a zero length.
 */
#include "CZaraPngImage.h"

#include <png.h>
#include <setjmp.h>
#include <stdlib.h>
#include <string.h>
#include <new>

// libpng reports errors by longjmp. Every call that may raise one runs inside
// RunGuarded, whose caller keeps no C++ object alive across it, and the I/O
// callbacks turn MFC exceptions into libpng errors before returning to C.
namespace zara_png {

// Images beyond this are refused before any pixel memory is asked for.
const png_uint_32 kMaxSide = 65535;
// This bounds the product of the sides, which kMaxSide alone does not: 65535 by 65535 passes the
// side limit but would need over 12 GB at three channels.
const size_t kMaxPixelBytes = 256u * 1024u * 1024u;
// No single block libpng asks for while reading may exceed this: its own
// rows stay far below, and it accepts no ancillary chunk above 8 MB, but
// only warns about a larger one and then tries to buffer it whole (a
// declared gigabyte text chunk took tens of seconds to refuse).
const size_t kMaxLibpngBlock = 16u * 1024u * 1024u;

// Reports nothing; jumps straight back to RunGuarded (were it to return,
// libpng would print the message before jumping).
void PNGCBAPI PngErrorIgnore(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

png_voidp PNGCBAPI PngReadMalloc(png_structp, png_alloc_size_t size)
{
    // libpng takes the null as running out of memory. The pixel buffer is not affected, because
    // DecodePngImage allocates it with plain malloc.
    return size <= kMaxLibpngBlock ? malloc(size) : nullptr;
}

void PNGCBAPI PngReadFree(png_structp, png_voidp p)
{
    free(p);
}

void PNGCBAPI PngReadData(png_structp png, png_bytep data, size_t length)
{
    CFile* pFile = static_cast<CFile*>(png_get_io_ptr(png));
    UINT nRead = 0;
    bool bFailed = false;
    try {
        nRead = pFile->Read(data, (UINT)length);
    } catch (CException* e) {
        e->Delete();
        bFailed = true;
    } catch (...) {
        bFailed = true;
    }
    // A short read counts as an error because libpng expects exactly the length it asked for. The
    // error is raised after the catch blocks have ended, so the longjmp does not leap out of a
    // live exception handler.
    if (bFailed || nRead != length)
        png_error(png, "Read Error");
}

void PNGCBAPI PngWriteData(png_structp png, png_bytep data, size_t length)
{
    CFile* pFile = static_cast<CFile*>(png_get_io_ptr(png));
    bool bFailed = false;
    try {
        // CFile::Write returns nothing, so the distance the position moved tells whether all the
        // bytes were written.
        ULONGLONG nBefore = pFile->GetPosition();
        pFile->Write(data, (UINT)length);
        bFailed = pFile->GetPosition() != nBefore + length;
    } catch (CException* e) {
        e->Delete();
        bFailed = true;
    } catch (...) {
        bFailed = true;
    }
    if (bFailed)
        png_error(png, "Write Error");
}

void PNGCBAPI PngFlushData(png_structp png)
{
    CFile* pFile = static_cast<CFile*>(png_get_io_ptr(png));
    bool bFailed = false;
    try {
        pFile->Flush();
    } catch (CException* e) {
        e->Delete();
        bFailed = true;
    } catch (...) {
        bFailed = true;
    }
    if (bFailed)
        png_error(png, "Write Error");
}

typedef void (*GuardedStep)(png_structp png, png_infop info, void* pContext);

// TRUE when the step ran to its end without a libpng error.
bool RunGuarded(png_structp png, png_infop info, GuardedStep pfnStep, void* pContext)
{
    // The jump target must lie in a function that is still running, so setjmp and the step share
    // this frame. Locals of the caller keep their values after an error, since the caller does not
    // change them between setjmp and the jump. Each call sets a new target, which is why the
    // header and pixel steps can be guarded separately.
    if (setjmp(png_jmpbuf(png)))
        return false;
    pfnStep(png, info, pContext);
    return true;
}

struct HeaderState {
    png_uint_32 nWidth;
    png_uint_32 nHeight;
    size_t nRowBytes;
    int nChannels;
};

// Reads everything up to the pixel data and asks libpng to turn any PNG format into 8-bit RGB or
// RGBA. The results go through pContext because a step that ends in a longjmp cannot return a
// value.
void ReadHeaderStep(png_structp png, png_infop info, void* pContext)
{
    HeaderState* pState = static_cast<HeaderState*>(pContext);
    // DecodePngImage has already consumed the 8 signature bytes, so libpng must not look for them
    // again.
    png_set_sig_bytes(png, 8);
    // The limits must be set before png_read_info, which checks the header against them.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    png_uint_32 nWidth = 0, nHeight = 0;
    int nBitDepth = 0, nColorType = 0;
    png_get_IHDR(png, info, &nWidth, &nHeight, &nBitDepth, &nColorType, nullptr, nullptr, nullptr);

    // Together these requests cover each colour type. A 4-bit palette image with transparency
    // becomes RGBA with 4 channels, and a 1-bit grey image without it becomes RGB with 3.
    if (nBitDepth == 16)
        png_set_strip_16(png);
    if (nColorType == PNG_COLOR_TYPE_PALETTE)
        png_set_expand(png);
    if (nBitDepth < 8)
        png_set_expand(png);
    // Transparency stored in a separate chunk becomes a real alpha channel.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    if (nColorType == PNG_COLOR_TYPE_GRAY || nColorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Files without a gamma chunk are left as they are. For a common file value of 0.45455 the
    // product with 2.2 is about 1, so the colours hardly change.
    double dFileGamma = 0.0;
    if (png_get_gAMA(png, info, &dFileGamma))
        png_set_gamma(png, 2.2, dFileGamma);
    // Adam7 images are read in their seven passes into the full rows.
    png_set_interlace_handling(png);

    // Applies the requests to the info structure. Without it the values read below would describe
    // the stored format, for example 1 channel for a palette image instead of 3 or 4.
    png_read_update_info(png, info);
    png_get_IHDR(png, info, &nWidth, &nHeight, &nBitDepth, &nColorType, nullptr, nullptr, nullptr);
    pState->nWidth = nWidth;
    pState->nHeight = nHeight;
    pState->nRowBytes = png_get_rowbytes(png, info);
    pState->nChannels = png_get_channels(png, info);
}

struct ImageState {
    png_bytepp ppRows;
};

void ReadImageStep(png_structp png, png_infop, void* pContext)
{
    ImageState* pState = static_cast<ImageState*>(pContext);
    // For an interlaced image this goes over the same rows once per pass, so all rows must stay in
    // memory until the end.
    png_read_image(png, pState->ppRows);
    // Also reads the chunks after the pixels, so a file cut off before its end marker fails even
    // when its pixels are complete.
    png_read_end(png, nullptr);
}

// Decoded pixels, top row first, R, G, B (and A) bytes.
struct DecodedImage {
    BYTE* pData = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    int nChannels = 0;
};

// Fills image only on success, and the caller must then release pData with free. Reading starts at
// the file's current position.
BOOL DecodePngImage(CFile* pFile, DecodedImage& image)
{
    BYTE signature[8] = {};
    try {
        if (pFile->Read(signature, 8) != 8)
            return FALSE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    // Checking the signature first turns away other formats before any libpng structure is made.
    if (png_sig_cmp(signature, 0, 8) != 0)
        return FALSE;

    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, PngErrorIgnore, nullptr,
                                                 nullptr, PngReadMalloc, PngReadFree);
    if (!png)
        return FALSE;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return FALSE;
    }
    png_set_read_fn(png, pFile, PngReadData);

    HeaderState header = {};
    BOOL bOk = RunGuarded(png, info, ReadHeaderStep, &header);
    // CreateDibFromPngRows handles just these two layouts.
    if (bOk && (header.nChannels != 3 && header.nChannels != 4))
        bOk = FALSE;
    // The row size test proves one byte per channel without padding. Dividing the limit avoids an
    // overflow in the product: at height 20000 a row may have 13421 bytes, so an RGBA image may be
    // 3355 pixels wide. The zero tests come first, which keeps the division valid.
    if (bOk && (header.nWidth == 0 || header.nHeight == 0 ||
                header.nRowBytes != (size_t)header.nWidth * header.nChannels ||
                header.nRowBytes > kMaxPixelBytes / header.nHeight))
        bOk = FALSE;

    BYTE* pData = nullptr;
    png_bytepp ppRows = nullptr;
    if (bOk) {
        // Both blocks are asked for before either is checked; if one fails, the common exit below
        // frees the other, as free accepts null.
        pData = static_cast<BYTE*>(malloc(header.nRowBytes * header.nHeight));
        ppRows = static_cast<png_bytepp>(malloc(sizeof(png_bytep) * header.nHeight));
        bOk = pData != nullptr && ppRows != nullptr;
    }
    if (bOk) {
        // libpng writes through one pointer per row, all of them into the single pixel block.
        for (png_uint_32 i = 0; i < header.nHeight; i++)
            ppRows[i] = pData + i * header.nRowBytes;
        ImageState state = {ppRows};
        bOk = RunGuarded(png, info, ReadImageStep, &state);
    }
    // Success and failure meet here. The row pointers and libpng structures are no longer needed
    // either way, while the pixels survive only on success.
    free(ppRows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!bOk) {
        free(pData);
        return FALSE;
    }
    image.pData = pData;
    image.nWidth = (int)header.nWidth;
    image.nHeight = (int)header.nHeight;
    image.nChannels = header.nChannels;
    return TRUE;
}

// Returns a new bitmap that the caller owns, or null. The source rows are packed without padding.
HBITMAP CreateDibFromPngRows(const BYTE* pRows, int nWidth, int nHeight, int nChannels)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = nWidth;
    // A positive height makes the DIB bottom-up, which is why the rows are turned over below.
    bmi.bmiHeader.biHeight = nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = (WORD)(nChannels == 4 ? 32 : 24);
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pvBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    if (!hbmp || !pvBits) {
        if (hbmp)
            ::DeleteObject(hbmp);
        return nullptr;
    }
    const size_t nSrcStride = (size_t)nWidth * nChannels;
    // DIB rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and a stride
    // of 16. Rows of 32 bits need no padding.
    const size_t nDstStride = nChannels == 4 ? (size_t)nWidth * 4 : (((size_t)nWidth * 3 + 3) & ~(size_t)3);
    BYTE* pBits = static_cast<BYTE*>(pvBits);
    for (int i = 0; i < nHeight; i++) {
        const BYTE* pSrc = pRows + i * nSrcStride;
        // With 3 rows, source row 0 goes to DIB row 2 and row 2 to row 0.
        BYTE* pDst = pBits + (size_t)(nHeight - 1 - i) * nDstStride;
        for (int x = 0; x < nWidth; x++) {
            // PNG order is R, G, B and DIB order is B, G, R, so the outer two bytes change places.
            pDst[0] = pSrc[2];
            pDst[1] = pSrc[1];
            pDst[2] = pSrc[0];
            if (nChannels == 4)
                pDst[3] = pSrc[3];
            pSrc += nChannels;
            pDst += nChannels;
        }
    }
    return hbmp;
}

// Picture rows, top first, B, G, R (and A un-premultiplied).
struct BitmapRows {
    BYTE** ppRows = nullptr;
    int nRows = 0;

    // nRows counts the rows already allocated, so a partly filled set is released correctly when
    // an allocation throws.
    ~BitmapRows()
    {
        for (int i = 0; i < nRows; i++)
            delete[] ppRows[i];
        delete[] ppRows;
    }
};

// Copies the bitmap's pixels into separate top-down rows and describes them in bih. Fewer than 24
// bits per pixel, or no direct access to the bits, gives FALSE.
BOOL GetBitmapRows(HBITMAP hbmp, BITMAPINFOHEADER& bih, BitmapRows& rows)
{
    memset(&bih, 0, sizeof(bih));
    bih.biSize = sizeof(BITMAPINFOHEADER);
    const BYTE* pBits = nullptr;
    DIBSECTION ds = {};
    // GetObject fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns a
    // smaller size, and the plain BITMAP is used instead.
    if (::GetObject(hbmp, sizeof(ds), &ds) == sizeof(ds)) {
        bih = ds.dsBmih;
        bih.biSize = sizeof(BITMAPINFOHEADER);
        pBits = static_cast<const BYTE*>(ds.dsBm.bmBits);
    } else {
        BITMAP bm = {};
        if (::GetObject(hbmp, sizeof(bm), &bm) == 0)
            return FALSE;
        bih.biWidth = bm.bmWidth;
        bih.biHeight = bm.bmHeight;
        bih.biPlanes = bm.bmPlanes;
        bih.biBitCount = bm.bmBitsPixel;
        pBits = static_cast<const BYTE*>(bm.bmBits);
    }
    // A device-dependent bitmap ends here, because GetObject gives it no bits pointer.
    if (bih.biBitCount < 24 || pBits == nullptr || bih.biWidth <= 0 || bih.biHeight == 0)
        return FALSE;
    if (bih.biCompression != BI_RGB && bih.biCompression != BI_BITFIELDS)
        return FALSE;

    // A negative height marks a top-down DIB, so the row count is its absolute value.
    const int nRows = bih.biHeight < 0 ? -bih.biHeight : bih.biHeight;
    const int nBytesPerPixel = bih.biBitCount / 8;
    const size_t nRowBytes = (size_t)bih.biWidth * nBytesPerPixel;
    const size_t nStride = (nRowBytes + 3) & ~(size_t)3;
    bih.biSizeImage = (DWORD)(nStride * nRows);

    rows.ppRows = new BYTE*[nRows];
    for (int i = 0; i < nRows; i++) {
        // Bottom-up bitmaps are read from the last stored row: with 3 rows, i = 0 takes row 2.
        // Top-down ones keep their order.
        const int nSource = bih.biHeight > 0 ? nRows - 1 - i : i;
        const BYTE* pSrc = pBits + (size_t)nSource * nStride;
        BYTE* pRow = new BYTE[nRowBytes];
        rows.ppRows[i] = pRow;
        // Raised only once the row is stored, since the pointers after it are still uninitialised
        // and must not be deleted.
        rows.nRows = i + 1;
        if (nBytesPerPixel != 4) {
            memcpy(pRow, pSrc, nRowBytes);
            continue;
        }
        for (LONG x = 0; x < bih.biWidth; x++) {
            const BYTE a = pSrc[3];
            // Colours are divided by alpha: 64 at alpha 128 becomes 127.5, rounded to 128. Alpha 0
            // gives black instead of a division by zero, and a colour above its alpha, such as 200
            // at 100, would give 510 and is held at 255.
            const double f = a == 0 ? 0.0 : 255.0 / a;
            for (int c = 0; c < 3; c++) {
                int v = (int)(pSrc[c] * f + 0.5);
                pRow[c] = (BYTE)(v > 255 ? 255 : v);
            }
            pRow[3] = a;
            pSrc += 4;
            pRow += 4;
        }
    }
    return TRUE;
}

struct EncodeState {
    png_uint_32 nWidth;
    png_uint_32 nHeight;
    int nColorType;
    png_bytepp ppRows;
};

void EncodeStep(png_structp png, png_infop info, void* pContext)
{
    EncodeState* pState = static_cast<EncodeState*>(pContext);
    // Level 9 trades speed for the smallest output.
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, pState->nWidth, pState->nHeight, 8, pState->nColorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The rows hold B, G, R while PNG stores R, G, B, so libpng swaps them as it writes.
    png_set_bgr(png);
    png_set_packing(png);
    png_write_image(png, pState->ppRows);
    png_write_end(png, nullptr);
}

// On failure part of the PNG may already be in pFile, so a caller should write to a target it can
// throw away, as SaveToBuffer does with its memory file.
BOOL EncodePngImage(CFile* pFile, BYTE** ppRows, int nWidth, int nHeight, int nChannels)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorIgnore, nullptr);
    if (!png)
        return FALSE;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return FALSE;
    }
    png_set_write_fn(png, pFile, PngWriteData, PngFlushData);
    EncodeState state = {(png_uint_32)nWidth, (png_uint_32)nHeight,
                         nChannels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, ppRows};
    const bool bOk = RunGuarded(png, info, EncodeStep, &state);
    png_destroy_write_struct(&png, &info);
    return bOk;
}

}  // namespace zara_png

CZaraPngImage::CZaraPngImage() {}

CZaraPngImage::~CZaraPngImage() {}

LPCTSTR CZaraPngImage::GetResourceType() { return _T("PNG"); }

BOOL CZaraPngImage::LoadFromResourceId(UINT uiResID, HINSTANCE hinstRes)
{
    return LoadFromResource(MAKEINTRESOURCE(uiResID), hinstRes);
}

// A null module means the current MFC resource module. Only resources of the type given by
// GetResourceType are searched.
BOOL CZaraPngImage::LoadFromResource(LPCTSTR lpszResourceName, HINSTANCE hinstRes)
{
    if (lpszResourceName == nullptr)
        return FALSE;
    if (hinstRes == nullptr)
        hinstRes = AfxGetResourceHandle();
    HRSRC hRes = ::FindResource(hinstRes, lpszResourceName, GetResourceType());
    if (hRes == nullptr)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hinstRes, hRes);
    if (hGlobal == nullptr)
        return FALSE;
    const BYTE* pData = static_cast<const BYTE*>(::LockResource(hGlobal));
    const DWORD nSize = ::SizeofResource(hinstRes, hRes);
    if (pData == nullptr || nSize == 0 || m_hObject != nullptr)
        return FALSE;
    const BOOL bLoaded = LoadFromBuffer(pData, nSize);
    ::FreeResource(hGlobal);
    return bLoaded;
}

BOOL CZaraPngImage::LoadFromFile(LPCTSTR lpszPath)
{
    CFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyNone))
        return FALSE;
    return Load(&file);
}

BOOL CZaraPngImage::LoadFromBuffer(const BYTE* lpBuffer, UINT uiSize)
{
    if (lpBuffer == nullptr || uiSize == 0)
        return FALSE;
    try {
        // The memory file works directly on the caller's bytes and does not take them over. The
        // const_cast is harmless because loading only reads.
        CMemFile file(const_cast<BYTE*>(lpBuffer), uiSize);
        return Load(&file);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

// An attached bitmap is never replaced: the call returns FALSE until the old one has been deleted
// or detached.
BOOL CZaraPngImage::Load(CFile* pFile)
{
    if (pFile == nullptr || m_hObject != nullptr)
        return FALSE;
    zara_png::DecodedImage image;
    if (!zara_png::DecodePngImage(pFile, image))
        return FALSE;
    HBITMAP hbmp = zara_png::CreateDibFromPngRows(image.pData, image.nWidth, image.nHeight, image.nChannels);
    // The DIB has its own copy of the pixels by now, and this matches the malloc in
    // DecodePngImage.
    free(image.pData);
    if (hbmp == nullptr)
        return FALSE;
    // Until Attach succeeds nothing owns the bitmap, so a failure must delete it here.
    if (!Attach(hbmp)) {
        ::DeleteObject(hbmp);
        return FALSE;
    }
    return TRUE;
}

BOOL CZaraPngImage::SaveToFile(LPCTSTR lpszPath)
{
    CFile file;
    if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone))
        return FALSE;
    return Save(&file);
}

// The whole PNG is built in memory first, so an encoding failure writes nothing to pFile.
BOOL CZaraPngImage::Save(CFile* pFile)
{
    if (pFile == nullptr)
        return FALSE;
    BYTE* pBuffer = nullptr;
    DWORD nLength = SaveToBuffer(pBuffer);
    if (nLength == 0)
        return FALSE;
    BOOL bOk = TRUE;
    try {
        pFile->Write(pBuffer, nLength);
    } catch (CException* e) {
        e->Delete();
        bOk = FALSE;
    }
    free(pBuffer);
    return bOk;
}

// Returns the byte count and hands over a block that the caller must release with free, as Save
// does. On failure it returns 0 and lpBuffer is null.
DWORD CZaraPngImage::SaveToBuffer(BYTE*& lpBuffer)
{
    lpBuffer = nullptr;
    if (m_hObject == nullptr)
        return 0;
    try {
        BITMAPINFOHEADER bih;
        // The rows are freed by the destructor on each way out of the try block, exceptions
        // included.
        zara_png::BitmapRows rows;
        if (!zara_png::GetBitmapRows(static_cast<HBITMAP>(m_hObject), bih, rows))
            return 0;
        CMemFile file(1024);
        // rows.nRows is passed instead of biHeight, which is negative for a top-down bitmap.
        if (!zara_png::EncodePngImage(&file, rows.ppRows, bih.biWidth, rows.nRows, bih.biBitCount / 8))
            return 0;
        // The length must be read before Detach, which empties the memory file. After Detach the
        // file no longer frees the block.
        DWORD nLength = (DWORD)file.GetLength();
        lpBuffer = file.Detach();
        if (lpBuffer == nullptr)
            return 0;
        return nLength;
    } catch (CException* e) {
        e->Delete();
    } catch (std::bad_alloc&) {
    }
    lpBuffer = nullptr;
    return 0;
}
