/*
 * Turns one SVG document into bitmaps, icons and screen drawings. Bytes or a resource go through
 * the XML parser into m_Document; the exports then work out a size, scale and offset for Render,
 * where the document is drawn. Draw sits on top and keeps a greyed and a normal bitmap in
 * m_ImagesCache, good for a single size, and the methods here that reload, recolour or mirror the
 * document drop that cache. Parse failures and exports of a picture without a size leave a message
 * in the document's m_arErrors.
 */
#include "CZaraSVGImage.h"

#include <algorithm>
#include <cmath>
#include <commctrl.h>

#include "CZaraDrawManager.h"
#include "CZaraGraphicsManagerGDI.h"
#include "CZaraXmlDocument.h"
#include "CZaraXmlParseError.h"

namespace {
const LPCTSTR kSizeMessage = _T("CZaraSVGImage::ExportToBitmap: SVG size is not specified.");
// The largest bitmap side an export makes.
const int kMaxSide = 32767;
}  // namespace

CZaraSVGImage::CZaraSVGImage() : m_bResetErrors(TRUE), m_pGraphicsManager(NULL), m_bMonochrome(FALSE), m_nRenderCount(0)
{
}

// The copy starts with an empty cache, a zero render count and no graphics manager, but keeps the
// monochrome flag. The id index is built last because it must cover the copied elements.
CZaraSVGImage::CZaraSVGImage(const CZaraSVGImage& src)
    : m_bResetErrors(TRUE), m_pGraphicsManager(NULL), m_bMonochrome(src.m_bMonochrome), m_nRenderCount(0)
{
    m_Document.ResetLoadBounds();
    m_Document.CopyFrom(src.m_Document);
    m_Document.ResetLoadBounds();
    m_Document.BuildIdIndex();
}

CZaraSVGImage::~CZaraSVGImage() { ClearCache(); }

void CZaraSVGImage::ClearCache()
{
    m_ImagesCache.Clear();
    m_ImagesCache.SetImageSize(CSize(0, 0));
}

void CZaraSVGImage::Clear()
{
    ClearCache();
    // The root starts afresh: the previous document's style rules, root
    // paints and view box go with its elements, so that a later load into
    // this image cannot pick them up. Mirroring is the image's own setting
    // and holds for whatever it loads next.
    const BOOL bMirror = m_Document.m_bMirror;
    const CZaraSVG fresh;
    m_Document.CopyFrom(fresh);
    m_Document.m_bMirror = bMirror;
    m_Document.m_bHasStyles = FALSE;
    m_Document.m_clrDefaultFill = fresh.m_clrDefaultFill;
    m_Document.ResetLoadBounds();
}

CString CZaraSVGImage::LoadFailure(const CZaraXmlDocument& doc)
{
    // The first source with something to say wins: the document's own refusal, then a failing
    // result code, then the parser's reason. A result of E_FAIL, for example, reads (0x80004005).
    CString strReason = doc.GetRefusal();
    if (strReason.IsEmpty() && doc.GetLastResult() != S_OK)
        strReason.Format(_T("CZaraSVGImage: the document cannot be loaded (0x%08X)."), (unsigned)doc.GetLastResult());
    if (strReason.IsEmpty())
        strReason = doc.GetParseError().GetReason();
    return strReason;
}

BOOL CZaraSVGImage::LoadXml(CZaraXmlDocument& doc, const BYTE* pBytes, UINT nLength)
{
    if (!doc.CreateIfNeeded(0))
        return FALSE;
    VARIANT var;
    var.vt = VT_BOOL;
    var.boolVal = VARIANT_FALSE;
    // The options act on the parse, so they come before the load. A DOCTYPE line is accepted, but
    // external parts it points to are not resolved.
    doc.SetProperty(_T("ProhibitDTD"), var);
    doc.SetValidateOnParse(FALSE);
    doc.SetResolveExternals(FALSE);
    return doc.LoadFromBuffer(pBytes, nLength);
}

BOOL CZaraSVGImage::LoadFromBuffer(const BYTE* pBytes, UINT nLength)
{
    if (m_bResetErrors)
        m_Document.m_arErrors.RemoveAll();
    // Clearing comes before parsing, so a failed parse leaves an empty picture and not the
    // previous one.
    Clear();
    CZaraXmlDocument doc;
    if (!LoadXml(doc, pBytes, nLength)) {
        m_Document.m_arErrors.Add(LoadFailure(doc));
        return FALSE;
    }
    return ReadDocument(doc.GetDocumentElement());
}

BOOL CZaraSVGImage::ReadDocument(const CZaraXmlElement& element)
{
    ClearCache();
    m_Document.ResetLoadBounds();
    // The loading document is set through a static call, so it is reset right after the read
    // whatever the outcome. Earlier elements are not removed at the start: LoadFromBuffer calls
    // Clear first, and the image list passes a new image.
    CZaraSVG::SetLoadingDocument(&m_Document);
    const BOOL bRead = !element.IsEmpty() && m_Document.ReadViewBox(element, TRUE);
    CZaraSVG::SetLoadingDocument(NULL);
    // A document refused half way is not kept half.
    if (!bRead || m_Document.IsLoadRefused()) {
        m_Document.RemoveChildren();
        m_Document.ResetLoadBounds();
        return FALSE;
    }
    m_Document.BuildIdIndex();
    return TRUE;
}

BOOL CZaraSVGImage::LoadFromResource(LPCTSTR lpszName, HINSTANCE hinst)
{
    if (hinst == NULL)
        hinst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResource(hinst, lpszName, _T("SVG"));
    HGLOBAL hGlobal = hRes != NULL ? ::LoadResource(hinst, hRes) : NULL;
    const BYTE* pData = hGlobal != NULL ? static_cast<const BYTE*>(::LockResource(hGlobal)) : NULL;
    // A missing resource returns before LoadFromBuffer runs, so the picture and messages held so
    // far stay as they were.
    if (pData == NULL)
        return FALSE;
    return LoadFromBuffer(pData, ::SizeofResource(hinst, hRes));
}

BOOL CZaraSVGImage::LoadFromResourceId(UINT nID, HINSTANCE hinst)
{
    return LoadFromResource(MAKEINTRESOURCE(nID), hinst);
}

CSize CZaraSVGImage::GetSize() const
{
    // Fractions are cut off: a viewport 23.9 wide gives 23, while ExportToBitmapScaled at scale 1
    // rounds it up to 24.
    return CSize((int)m_Document.m_sizeViewport.cx, (int)m_Document.m_sizeViewport.cy);
}

HBITMAP CZaraSVGImage::Render(CSize size, CPoint ptOffset, double dblScale, COLORREF clrBackground)
{
    // A bitmap of no size or beyond the bound cannot be made: null, and no
    // message (a paint of an empty rectangle would add one each time).
    if (size.cx <= 0 || size.cy <= 0 || size.cx > kMaxSide || size.cy > kMaxSide)
        return NULL;
    // With (COLORREF)-1 as background the document is drawn twice, into A for the colours and into
    // B with m_bAlphaMaskPass set for the alpha. Another background needs one bitmap and one pass.
    const BOOL bTransparent = clrBackground == (COLORREF)-1;
    DWORD* pBitsA = NULL;
    DWORD* pBitsB = NULL;
    HBITMAP hbmpA = bTransparent ? CZaraDrawManager::CreateBitmap32(size, reinterpret_cast<void**>(&pBitsA))
                                 : CZaraDrawManager::CreateBitmap24(size);
    HBITMAP hbmpB = bTransparent ? CZaraDrawManager::CreateBitmap32(size, reinterpret_cast<void**>(&pBitsB)) : NULL;
    if (hbmpA == NULL || (bTransparent && (hbmpB == NULL || pBitsA == NULL || pBitsB == NULL))) {
        if (hbmpA != NULL)
            ::DeleteObject(hbmpA);
        if (hbmpB != NULL)
            ::DeleteObject(hbmpB);
        return NULL;
    }
    CZaraGraphicsManager* pGM = m_pGraphicsManager;
    const BOOL bOwnManager = pGM == NULL;
    if (bOwnManager)
        pGM = CZaraGraphicsManager::CreateInstance();
    if (pGM == NULL) {
        ::DeleteObject(hbmpA);
        if (hbmpB != NULL)
            ::DeleteObject(hbmpB);
        return NULL;
    }
    ++m_nRenderCount;
    m_Document.OnSetGraphicsManager(pGM);

    CDC dcMem;
    dcMem.CreateCompatibleDC(NULL);
    const CRect rectAll(CPoint(0, 0), size);
    // GDI has no world transform: the memory DC's origin moves the drawing.
    const BOOL bGdi = pGM->IsKindOf(RUNTIME_CLASS(CZaraGraphicsManagerGDI));
    for (int nPass = 0; nPass < (bTransparent ? 2 : 1); ++nPass) {
        m_Document.m_bAlphaMaskPass = nPass == 1;
        HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), nPass == 0 ? hbmpA : hbmpB);
        POINT ptOld = {0, 0};
        pGM->BindDCWithRect(&dcMem, rectAll);
        if (pGM->BeginDraw()) {
            if (!bTransparent)
                pGM->FillRectangle(CZaraRect(rectAll), CZaraBrush(CZaraColor(clrBackground, 1.0)));
            BOOL bShift = FALSE;
            if (ptOffset != CPoint(0, 0)) {
                if (bGdi) {
                    ::SetViewportOrgEx(dcMem.GetSafeHdc(), ptOffset.x, ptOffset.y, &ptOld);
                } else {
                    pGM->PushTransform();
                    pGM->SetTranslateTransform(CZaraSize(ptOffset.x, ptOffset.y));
                    bShift = TRUE;
                }
            }
            const double dblOldScale = m_Document.m_dblScale;
            m_Document.m_dblScale = dblScale;
            m_Document.Draw(pGM);
            m_Document.m_dblScale = dblOldScale;
            if (bShift)
                pGM->PopTransform();
            pGM->EndDraw();
            if (bGdi && ptOffset != CPoint(0, 0))
                ::SetViewportOrgEx(dcMem.GetSafeHdc(), ptOld.x, ptOld.y, NULL);
        }
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
    }
    m_Document.m_bAlphaMaskPass = FALSE;
    // A manager set by the caller can outlive dcMem, so it must let go of the DC before that is
    // destroyed.
    pGM->BindDC(NULL);
    if (bOwnManager)
        delete pGM;

    // GDI may still hold batched drawing, so it is flushed before the bits are read directly. The
    // low byte of B becomes the top byte of A: colour 0x204060 with mask 0x80 gives 0x80204060. A
    // monochrome picture takes grey and alpha from A's low byte instead, so 0x60 gives 0x60606060,
    // and 0 is raised to 1 to give 0x01010101.
    if (bTransparent) {
        ::GdiFlush();
        const size_t n = (size_t)size.cx * (size_t)size.cy;
        for (size_t i = 0; i < n; ++i) {
            DWORD alpha = pBitsB[i] & 0xFF;
            DWORD px = pBitsA[i] & 0x00FFFFFF;
            if (m_bMonochrome) {
                DWORD e = px & 0xFF;
                if (e == 0)
                    e = 1;
                px = e | (e << 8) | (e << 16);
                alpha = e;
            }
            pBitsA[i] = px | (alpha << 24);
        }
        ::DeleteObject(hbmpB);
    }
    return hbmpA;
}

HBITMAP CZaraSVGImage::ExportToBitmap(CSize size, COLORREF clrBackground)
{
    const double w = m_Document.m_sizeViewport.cx, h = m_Document.m_sizeViewport.cy;
    if (w == 0.0 || h == 0.0) {
        m_Document.m_arErrors.Add(kSizeMessage);
        return NULL;
    }
    // The smaller ratio keeps the whole picture inside, and the spare room is split evenly. A 20 x
    // 20 picture in 100 x 50 gets min(2.5, 5) = 2.5, so it is 50 wide, x is 25 and y is 0.
    const double dblScale = std::min(size.cy / h, size.cx / w);
    const int x = std::max(0, (int)((size.cx - dblScale * w) / 2));
    const int y = std::max(0, (int)((size.cy - dblScale * h) / 2));
    return Render(size, CPoint(x, y), dblScale, clrBackground);
}

HBITMAP CZaraSVGImage::ExportToBitmapScaled(double dblScale, COLORREF clrBackground)
{
    const double w = std::ceil(m_Document.m_sizeViewport.cx * dblScale);
    const double h = std::ceil(m_Document.m_sizeViewport.cy * dblScale);
    // The negated comparisons refuse a NaN size too. A side of 0.4 passes, as ceil has made it 1.
    if (!(w >= 1.0) || !(h >= 1.0)) {
        m_Document.m_arErrors.Add(kSizeMessage);
        return NULL;
    }
    return Render(CSize((int)w, (int)h), CPoint(0, 0), dblScale, clrBackground);
}

HICON CZaraSVGImage::ExportToIcon(CSize size)
{
    HBITMAP hbmp = ExportToBitmap(size);
    if (hbmp == NULL)
        return NULL;
    CZaraToolBarImages::DemultiplyAlpha(hbmp);
    HIMAGELIST hList = ImageList_Create(size.cx, size.cy, ILC_COLOR32, 1, 0);
    if (hList == NULL) {
        ::DeleteObject(hbmp);
        return NULL;
    }
    // The image list copies the bitmap, so it can be deleted at once, and the icon outlives the
    // list. The caller frees the icon with DestroyIcon.
    ImageList_Add(hList, hbmp, NULL);
    ::DeleteObject(hbmp);
    HICON hIcon = ImageList_GetIcon(hList, 0, ILD_NORMAL);
    ImageList_Destroy(hList);
    return hIcon;
}

void CZaraSVGImage::Draw(CDC* pDC, CRect rect, BOOL bDisabled, BYTE alpha, BOOL bKeepCache)
{
    const CSize size = rect.Size();
    const SIZE sizeCached = m_ImagesCache.GetImageSize();
    if (m_ImagesCache.GetCount() != 2 || sizeCached.cx != size.cx || sizeCached.cy != size.cy) {
        ClearCache();
        m_ImagesCache.SetImageSize(size);
        HBITMAP hbmp = ExportToBitmap(size);
        if (hbmp == NULL)
            return;
        // Order matters: GrayImages runs while only the first copy is in the cache, so image 0 is
        // grey for disabled drawing and image 1 keeps its colours. After a failed export the count
        // is not 2, so the next Draw tries again.
        m_ImagesCache.AddImage(hbmp, TRUE);
        m_ImagesCache.GrayImages(1.0);
        m_ImagesCache.AddImage(hbmp, TRUE);
        ::DeleteObject(hbmp);
    }
    m_ImagesCache.DrawAligned(pDC, rect, bDisabled ? 0 : 1, ImageAlignHorzStretch, ImageAlignVertStretch, CRect(0, 0, 0, 0),
                              alpha);
    if (!bKeepCache)
        ClearCache();
}

void CZaraSVGImage::SetColorTheme(COLORREF clrBase, COLORREF clrTheme, BOOL bKeepLightness)
{
    // The document's own colours are changed, here and in the Make methods below, so a later call
    // works on the result of earlier ones.
    m_Document.SetColorTheme(clrBase, clrTheme, bKeepLightness);
    ClearCache();
}

void CZaraSVGImage::MakeGray(double dblRatio)
{
    m_Document.MakeGray(dblRatio);
    ClearCache();
}

void CZaraSVGImage::MakeLighter(double dblRatio)
{
    m_Document.MakeLighter(dblRatio);
    ClearCache();
}

void CZaraSVGImage::MakeDarker(double dblRatio)
{
    m_Document.MakeDarker(dblRatio);
    ClearCache();
}

void CZaraSVGImage::MakeBlackWhite()
{
    m_Document.MakeBlackWhite();
    ClearCache();
    m_bMonochrome = TRUE;
}

void CZaraSVGImage::Mirror()
{
    m_Document.m_bMirror = !m_Document.m_bMirror;
    ClearCache();
}
