// The Direct2D back end: factories, binding, frames, off-screen managers,
// transforms and the shared conversions.

#include "CZaraGraphicsManagerD2D.h"

#include <dwrite.h>

#include <cfloat>

#include "CPrintInfo.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraImage.h"
#include "ZaraD2DMath.h"

// Gives the class its MFC run-time record: GetParentD2D needs it for DYNAMIC_DOWNCAST, and
// creation by class goes through the default constructor.
IMPLEMENT_DYNCREATE(CZaraGraphicsManagerD2D, CZaraGraphicsManager)

namespace {

// The import libraries lack these.
const IID kIID_ID2D1Factory = {0x06152247, 0x6f50, 0x465a, {0x92, 0x45, 0x11, 0x8b, 0xfd, 0x3b, 0x60, 0x07}};
const IID kIID_IDWriteFactory = {0xb859ee5a, 0xd838, 0x4b5b, {0xa2, 0xe8, 0x1a, 0xdc, 0x7d, 0x93, 0xdb, 0x48}};
const CLSID kCLSID_WICImagingFactory = {0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
const IID kIID_IWICImagingFactory = {0xec5ec8a9, 0xc395, 0x4314, {0x9c, 0x77, 0x54, 0xd7, 0xa9, 0x35, 0xff, 0x70}};

typedef HRESULT(WINAPI* D2D1CreateFactoryFn)(D2D1_FACTORY_TYPE, REFIID, const D2D1_FACTORY_OPTIONS*, void**);
typedef HRESULT(WINAPI* DWriteCreateFactoryFn)(int, REFIID, IUnknown**);

// State shared by all managers of the process. bLoaded turns TRUE at the end of a successful
// EnsureFactories; a module handle may be set earlier, when a later step failed, and the next
// attempt uses it again. The two DPI values stay 0 until the Direct2D factory has reported them.
struct Factories {
    BOOL bLoaded = FALSE;
    HMODULE hD2D = NULL;
    HMODULE hDWrite = NULL;
    ID2D1Factory* pD2D = NULL;
    IUnknown* pDWrite = NULL;
    IUnknown* pGdiInterop = NULL;
    IUnknown* pWIC = NULL;
    float fDpiX = 0.0f;
    float fDpiY = 0.0f;
};
Factories g_factories;

HRESULT MakeDCTargetOnFactory(ID2D1Factory* pFactory, const D2D1_RENDER_TARGET_PROPERTIES& props,
                              ID2D1DCRenderTarget** ppTarget)
{
    return pFactory->CreateDCRenderTarget(&props, ppTarget);
}

HMODULE LoadByName(LPCWSTR lpszName) { return ::LoadLibraryW(lpszName); }
CZaraGraphicsManagerD2D::LoadModuleFn g_pfnLoadModule = LoadByName;
// NULL means no hook, so EndDraw uses the result Direct2D gave. The loader and target maker beside
// it hold a working default instead.
CZaraGraphicsManagerD2D::EndDrawResultFn g_pfnEndDrawResult = NULL;
CZaraGraphicsManagerD2D::MakeDCTargetFn g_pfnMakeDCTarget = MakeDCTargetOnFactory;

}  // namespace

BOOL CZaraGraphicsManagerD2D::SnapLinesToPixels = TRUE;
BOOL CZaraGraphicsManagerD2D::SnapRectanglesToPixels = TRUE;
// Read when the constructor gets no parameters; with parameters, their bSoftwareRendering decides.
BOOL CZaraGraphicsManagerD2D::SoftwareRenderingByDefault = FALSE;
BOOL CZaraGraphicsManagerD2D::MapFontsThroughGdi = FALSE;

// ---- factories

BOOL CZaraGraphicsManagerD2D::EnsureFactories(int nD2DFactoryType, int nDWriteFactoryType)
{
    Factories& f = g_factories;
    // The factory types count up to the first success; later calls return here, whatever types
    // they pass.
    if (f.bLoaded)
        return TRUE;
    // COM comes first because the imaging factory below is created through CoCreateInstance.
    if (!g_globalData.InitCom())
        return FALSE;
    if (f.hD2D == NULL)
        f.hD2D = g_pfnLoadModule(L"D2D1.dll");
    // Direct2D is the part that cannot be missing: without its DLL, or when its factory is
    // refused, the answer is FALSE and bLoaded stays FALSE, so a later call tries again.
    if (f.hD2D == NULL)
        return FALSE;
    D2D1CreateFactoryFn pfnD2D =
        reinterpret_cast<D2D1CreateFactoryFn>(reinterpret_cast<void*>(::GetProcAddress(f.hD2D, "D2D1CreateFactory")));
    // A DLL without this export does not end the load: pD2D stays NULL and the function can still
    // answer TRUE. This is why the constructor tests GetD2DFactory() as well as the result.
    if (pfnD2D != NULL) {
        if (FAILED(pfnD2D(static_cast<D2D1_FACTORY_TYPE>(nD2DFactoryType), kIID_ID2D1Factory, NULL,
                          reinterpret_cast<void**>(&f.pD2D)))) {
            f.pD2D = NULL;
            return FALSE;
        }
        f.pD2D->GetDesktopDpi(&f.fDpiX, &f.fDpiY);
    }
    if (f.hDWrite == NULL)
        f.hDWrite = g_pfnLoadModule(L"DWrite.dll");
    // DirectWrite and the imaging factory are optional here. A failure leaves the pointer NULL and
    // the load still succeeds, so users of either factory must be ready for NULL.
    if (f.hDWrite != NULL) {
        DWriteCreateFactoryFn pfnDW = reinterpret_cast<DWriteCreateFactoryFn>(
            reinterpret_cast<void*>(::GetProcAddress(f.hDWrite, "DWriteCreateFactory")));
        if (pfnDW != NULL && FAILED(pfnDW(nDWriteFactoryType, kIID_IDWriteFactory, &f.pDWrite)))
            f.pDWrite = NULL;
    }
    if (FAILED(::CoCreateInstance(kCLSID_WICImagingFactory, NULL, CLSCTX_INPROC_SERVER, kIID_IWICImagingFactory,
                                  reinterpret_cast<void**>(&f.pWIC))))
        f.pWIC = NULL;
    f.bLoaded = TRUE;
    return TRUE;
}

void CZaraGraphicsManagerD2D::ReleaseFactories()
{
    Factories& f = g_factories;
    if (!f.bLoaded)
        return;
    // Interfaces go before the libraries, since their Release code lives in the DLLs that
    // FreeLibrary may unload. Clearing bLoaded at the end lets EnsureFactories load everything
    // afresh.
    zara::d2d::SafeRelease(f.pD2D);
    zara::d2d::SafeRelease(f.pGdiInterop);
    zara::d2d::SafeRelease(f.pDWrite);
    zara::d2d::SafeRelease(f.pWIC);
    if (f.hD2D != NULL)
        ::FreeLibrary(f.hD2D);
    if (f.hDWrite != NULL)
        ::FreeLibrary(f.hDWrite);
    f.hD2D = NULL;
    f.hDWrite = NULL;
    f.bLoaded = FALSE;
}

// The getters create nothing: they answer NULL until EnsureFactories has succeeded, and the caller
// gets no reference of its own to release.
ID2D1Factory* CZaraGraphicsManagerD2D::GetD2DFactory() { return g_factories.pD2D; }
IDWriteFactory* CZaraGraphicsManagerD2D::GetDWriteFactory()
{
    // The cast is sound because the object was requested with the IID of IDWriteFactory; the field
    // is kept as IUnknown to suit the creation function's signature.
    return reinterpret_cast<IDWriteFactory*>(g_factories.pDWrite);
}
IWICImagingFactory* CZaraGraphicsManagerD2D::GetWICFactory()
{
    return reinterpret_cast<IWICImagingFactory*>(g_factories.pWIC);
}

IDWriteGdiInterop* CZaraGraphicsManagerD2D::GetGdiInterop()
{
    Factories& f = g_factories;
    // Asked for once and then kept; a failed request leaves the field NULL, so the next call asks
    // again.
    if (f.pGdiInterop == NULL && f.pDWrite != NULL) {
        IDWriteGdiInterop* pInterop = NULL;
        if (SUCCEEDED(GetDWriteFactory()->GetGdiInterop(&pInterop)))
            f.pGdiInterop = pInterop;
    }
    return reinterpret_cast<IDWriteGdiInterop*>(f.pGdiInterop);
}

void CZaraGraphicsManagerD2D::GetDesktopDpi(float& dpiX, float& dpiY)
{
    dpiX = g_factories.fDpiX;
    dpiY = g_factories.fDpiY;
}

CZaraGraphicsManagerD2D::LoadModuleFn CZaraGraphicsManagerD2D::SetModuleLoader(LoadModuleFn pfn)
{
    // The previous loader is returned so that a caller can put it back afterwards; NULL selects
    // the default one.
    LoadModuleFn pfnOld = g_pfnLoadModule;
    g_pfnLoadModule = pfn != NULL ? pfn : LoadByName;
    return pfnOld;
}

CZaraGraphicsManagerD2D::MakeDCTargetFn CZaraGraphicsManagerD2D::SetDCTargetMaker(MakeDCTargetFn pfn)
{
    MakeDCTargetFn pfnOld = g_pfnMakeDCTarget;
    g_pfnMakeDCTarget = pfn != NULL ? pfn : MakeDCTargetOnFactory;
    return pfnOld;
}

CZaraGraphicsManagerD2D::EndDrawResultFn CZaraGraphicsManagerD2D::SetEndDrawResultHook(EndDrawResultFn pfn)
{
    EndDrawResultFn pfnOld = g_pfnEndDrawResult;
    g_pfnEndDrawResult = pfn;
    return pfnOld;
}

// ---- construction

void CZaraGraphicsManagerD2D::Init()
{
    // Runs first in the constructors that do work, before any early return, because EndDraw and
    // the destructor decide by these NULLs what there is to finish or free.
    SetType(TYPE_D2D);
    SetFeatures(FEATURES_ADVANCED);
    m_pBoundDC = NULL;
    m_pDCTarget = NULL;
    m_pBitmapTarget = NULL;
    m_pTarget = NULL;
    m_pClipLayer = NULL;
    m_pUserLayer = NULL;
    m_bAxisAlignedClip = FALSE;
    m_bBindFailed = FALSE;
    m_bOffScreenAntialias = TRUE;
    m_hPrintBitmap = NULL;
    m_hPrintDC = NULL;
    m_hPrintOld = NULL;
    m_dScaleX = 1.0;
    m_dScaleY = 1.0;
}

// Without a DC the manager gets its render target but no binding and no open frame; BindDC and
// BeginDraw have to follow before it can draw.
CZaraGraphicsManagerD2D::CZaraGraphicsManagerD2D() : CZaraGraphicsManagerD2D(NULL, TRUE, NULL) {}

CZaraGraphicsManagerD2D::CZaraGraphicsManagerD2D(CDC* pDC, BOOL bDoubleBuffer,
                                                 const CZaraGraphicsManagerParams* pParams)
{
    Init();
    // Returning here leaves m_pDCTarget NULL, which makes IsValid answer FALSE and the drawing
    // calls below do nothing.
    if (!EnsureFactories(D2D1_FACTORY_TYPE_SINGLE_THREADED, 1) || GetD2DFactory() == NULL)
        return;

    const BOOL bSoftware = pParams != NULL ? pParams->bSoftwareRendering : SoftwareRenderingByDefault;
    D2D1_RENDER_TARGET_PROPERTIES props;
    props.type = bSoftware ? D2D1_RENDER_TARGET_TYPE_SOFTWARE : D2D1_RENDER_TARGET_TYPE_DEFAULT;
    props.pixelFormat.format = DXGI_FORMAT_B8G8R8A8_UNORM;
    // Alpha in the target is ignored unless the parameters ask for premultiplied pixels.
    props.pixelFormat.alphaMode = pParams != NULL && pParams->bPremultipliedAlpha ? D2D1_ALPHA_MODE_PREMULTIPLIED
                                                                                  : D2D1_ALPHA_MODE_IGNORE;
    // A DPI of 0 on both axes tells Direct2D to use its default DPI.
    props.dpiX = pParams != NULL ? pParams->fDpiX : 0.0f;
    props.dpiY = pParams != NULL ? pParams->fDpiY : 0.0f;
    props.usage = D2D1_RENDER_TARGET_USAGE_NONE;
    props.minLevel = D2D1_FEATURE_LEVEL_DEFAULT;
    // Asked at every construction: a refusal now says nothing of later.
    if (FAILED(g_pfnMakeDCTarget(GetD2DFactory(), props, &m_pDCTarget)))
        m_pDCTarget = NULL;

    // Called even when no target could be made, so that a given DC is then recorded as a failed
    // bind. With a DC and a target the frame opens at once, and the caller can draw right after
    // construction.
    BindDC(pDC, bDoubleBuffer);
    if (pDC != NULL && m_pDCTarget != NULL)
        BeginDraw();
}

CZaraGraphicsManagerD2D::CZaraGraphicsManagerD2D(const CZaraRect& rect, CZaraImage* pImage)
    : CZaraGraphicsManager(rect, pImage)
{
    Init();
}

CZaraGraphicsManagerD2D::~CZaraGraphicsManagerD2D()
{
    // Closing the frame comes first, as it still needs the target and, off screen, the image.
    // EndDraw returns at once when the frame has been closed already.
    EndDraw();
    PopLayer();
    // Frees the matrices of pushes that were not matched by a pop.
    while (!m_lstTransforms.IsEmpty())
        delete m_lstTransforms.RemoveTail();
    // The clip geometry is a member and dies with this object, so an off-screen manager detaches
    // it from its parent. A root manager releases its native resources instead, while the target
    // they were made on still exists.
    if (GetParentManager() != NULL)
        GetParentManager()->DetachResource(&m_clipGeometry);
    else
        ReleaseResources(FALSE);
    // After ReleaseFactories the Direct2D DLL may be unloaded, and the code behind these pointers
    // with it, so they are released only while the factory exists.
    if (GetD2DFactory() != NULL) {
        zara::d2d::SafeRelease(m_pDCTarget);
        zara::d2d::SafeRelease(m_pBitmapTarget);
    }
    FreePrintSurface();
}

CZaraGraphicsManagerD2D* CZaraGraphicsManagerD2D::GetParentD2D() const
{
    // Gives NULL both for a root manager and for a parent that belongs to another back end.
    return DYNAMIC_DOWNCAST(CZaraGraphicsManagerD2D, GetParentManager());
}

BOOL CZaraGraphicsManagerD2D::IsValid() const
{
    if (!EnsureFactories(D2D1_FACTORY_TYPE_SINGLE_THREADED, 1))
        return FALSE;
    // An off-screen manager has no DC target of its own, so its validity is that of its parent,
    // followed up to the root.
    const CZaraGraphicsManagerD2D* pParent = GetParentD2D();
    return pParent != NULL ? pParent->IsValid() : m_pDCTarget != NULL;
}

// ---- binding and frames

void CZaraGraphicsManagerD2D::BindDC(CDC* pDC, BOOL /*bDoubleBuffer*/)
{
    m_bBindFailed = FALSE;
    m_pBoundDC = pDC;
    if (pDC == NULL)
        return;

    CRect rect;
    if (pDC->IsPrinting()) {
        if (GetPrintInfo() != NULL) {
            const CRect& rectDraw = GetPrintInfo()->m_rectDraw;
            // The rectangle starts at 0, 0 because printing goes to an intermediate bitmap;
            // EndDraw adds the top-left of m_rectDraw when it copies the page. A draw area from
            // (100, 50) to (900, 650) thus binds as (0, 0, 800, 600).
            rect.SetRect(0, 0, rectDraw.Width(), rectDraw.Height());
        } else {
            // In MFC the attribute DC can differ from the output DC, as in print preview, where it
            // describes the printer; its resolution is the one that gives the page size.
            const HDC hAttrib = pDC->m_hAttribDC != NULL ? pDC->m_hAttribDC : pDC->GetSafeHdc();
            rect.SetRect(0, 0, ::GetDeviceCaps(hAttrib, HORZRES), ::GetDeviceCaps(hAttrib, VERTRES));
        }
    } else {
        const HWND hWnd = ::WindowFromDC(pDC->GetSafeHdc());
        // A memory DC belongs to no window, so its size cannot be found this way and the bind
        // fails. Callers with such a DC use BindDCWithRect and give the size themselves.
        if (hWnd == NULL) {
            m_bBindFailed = TRUE;
            return;
        }
        ::GetClientRect(hWnd, &rect);
    }
    BindDCWithRect(pDC, rect);
}

void CZaraGraphicsManagerD2D::BindDCWithRect(CDC* pDC, const CRect& rect)
{
    m_bBindFailed = FALSE;
    // During an off-screen frame the output is the bitmap target, so there is no DC to bind.
    if (m_pBitmapTarget != NULL)
        return;
    m_pBoundDC = pDC;
    if (pDC == NULL)
        return;
    // A manager without a render target cannot draw on the DC.
    if (m_pDCTarget == NULL) {
        m_bBindFailed = TRUE;
        return;
    }

    const double dScale = GetScaleRatio();
    // The scale is applied through the target's DPI, so coordinates need no change: a ratio of 1.5
    // on a 96 DPI desktop sets 144. At 1 the zeros restore the default, undoing an earlier scale;
    // a ratio of 0 or less leaves the DPI as it is.
    if (dScale > 0.0) {
        if (dScale != 1.0)
            m_pDCTarget->SetDpi(static_cast<float>(dScale * g_factories.fDpiX),
                                static_cast<float>(dScale * g_factories.fDpiY));
        else
            m_pDCTarget->SetDpi(0.0f, 0.0f);
    }

    HRESULT hr;
    if (pDC->IsPrinting()) {
        // A printer DC is not bound directly. The page is drawn on a 32-bit bitmap in a memory DC,
        // which EndDraw copies to the printer; a surface left from an earlier bind goes first.
        FreePrintSurface();
        m_hPrintDC = ::CreateCompatibleDC(NULL);
        m_hPrintBitmap = CZaraDrawManager::CreateBitmap32(CSize(rect.Width(), rect.Height()));
        if (m_hPrintDC != NULL && m_hPrintBitmap != NULL)
            m_hPrintOld = ::SelectObject(m_hPrintDC, m_hPrintBitmap);
        hr = m_hPrintDC != NULL && m_hPrintBitmap != NULL ? m_pDCTarget->BindDC(m_hPrintDC, &rect) : E_FAIL;
    } else {
        hr = m_pDCTarget->BindDC(pDC->GetSafeHdc(), &rect);
    }
    if (FAILED(hr)) {
        // BeginDraw refuses to open a frame while this flag is set; the next bind clears it.
        m_bBindFailed = TRUE;
        FreePrintSurface();
    }
}

void CZaraGraphicsManagerD2D::FreePrintSurface()
{
    if (m_hPrintDC != NULL) {
        // The order matters: a bitmap cannot be deleted while selected into a DC, so the old
        // object goes back before the DC and the bitmap are deleted.
        if (m_hPrintOld != NULL)
            ::SelectObject(m_hPrintDC, m_hPrintOld);
        ::DeleteDC(m_hPrintDC);
    }
    if (m_hPrintBitmap != NULL)
        ::DeleteObject(m_hPrintBitmap);
    m_hPrintDC = NULL;
    m_hPrintOld = NULL;
    m_hPrintBitmap = NULL;
}

BOOL CZaraGraphicsManagerD2D::BeginDraw()
{
    if (m_bBindFailed)
        return FALSE;
    CZaraGraphicsManagerD2D* pParent = GetParentD2D();
    // An off-screen manager draws on a bitmap target made compatible with its parent's DC target,
    // which lets it use the brushes and bitmaps made there. Any other manager draws on its own DC
    // target.
    if (GetOffScreenImage() != NULL && pParent != NULL) {
        if (pParent->GetRenderTarget() == NULL)
            return FALSE;
        const CZaraRect& rect = GetOffScreenRect();
        D2D1_SIZE_F size = {static_cast<float>(rect.Width()), static_cast<float>(rect.Height())};
        // The size is in device-independent units and no pixel size is given, so Direct2D derives
        // it from the parent's DPI: 200 by 100 at 144 DPI becomes 300 by 150 pixels. Premultiplied
        // alpha keeps the untouched areas transparent.
        D2D1_PIXEL_FORMAT format = {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED};
        zara::d2d::SafeRelease(m_pBitmapTarget);
        if (FAILED(pParent->GetRenderTarget()->CreateCompatibleRenderTarget(
                &size, NULL, &format, D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_GDI_COMPATIBLE, &m_pBitmapTarget)) ||
            m_pBitmapTarget == NULL) {
            m_pBitmapTarget = NULL;
            return FALSE;
        }
        m_pTarget = m_pBitmapTarget;
    } else {
        m_pTarget = m_pDCTarget;
    }
    if (m_pTarget == NULL)
        return FALSE;
    // From here until EndDraw a non-NULL m_pTarget marks an open frame; the drawing and transform
    // calls test it.
    m_pTarget->BeginDraw();
    // A new bitmap target knows nothing of the parent's antialiasing, so the mode recorded by
    // CreateOffScreenManager is applied now; EnableAntialiasing works on m_pTarget, which must be
    // set by then.
    if (m_pBitmapTarget != NULL)
        EnableAntialiasing(m_bOffScreenAntialias);
    return TRUE;
}

void CZaraGraphicsManagerD2D::EndDraw()
{
    // With no frame open there is nothing to finish, which makes a second call harmless, such as
    // the destructor's after an explicit one.
    if (m_pTarget == NULL)
        return;
    // Clips and layers must be popped before the native EndDraw: Direct2D reports an error for a
    // frame whose pushes and pops do not balance.
    PopClipLayers();
    ReleaseClipArea();
    PopLayer();

    HRESULT hr = m_pTarget->EndDraw(NULL, NULL);
    if (g_pfnEndDrawResult != NULL)
        hr = g_pfnEndDrawResult(hr);
    // The device behind the target is lost, and the brushes and bitmaps made on it are unusable,
    // so they are released.
    if (hr == static_cast<HRESULT>(D2DERR_RECREATE_TARGET))
        ReleaseResources(FALSE);

    CZaraImage* pImage = GetOffScreenImage();
    if (m_pBitmapTarget != NULL && pImage != NULL) {
        // The handle there may be another back end's: its maker frees it.
        if (pImage->GetGraphicsManager() != NULL)
            pImage->GetGraphicsManager()->DestroyImage(*pImage);
        ID2D1Bitmap* pBitmap = NULL;
        // GetBitmap hands out a reference of its own, which passes to the image; the bitmap
        // therefore outlives the target released below. This manager is recorded as its maker.
        if (SUCCEEDED(m_pBitmapTarget->GetBitmap(&pBitmap)) && pBitmap != NULL)
            pImage->SetHandles(this, pBitmap);
        zara::d2d::SafeRelease(m_pBitmapTarget);
    }
    // Marks the frame as closed.
    m_pTarget = NULL;

    // True when BindDCWithRect set up a print surface: the finished page is now copied to the
    // bound DC.
    if (m_hPrintBitmap != NULL && m_hPrintDC != NULL && m_pBoundDC != NULL) {
        BITMAP bm = {};
        ::GetObject(m_hPrintBitmap, sizeof(bm), &bm);
        CPoint ptOrigin(0, 0);
        if (GetPrintInfo() != NULL)
            ptOrigin = GetPrintInfo()->m_rectDraw.TopLeft();
        // The target may leave the alpha bytes without meaning, so the whole page is made opaque
        // before it is copied.
        CZaraDrawManager::SetBitmapAlpha(CRect(0, 0, bm.bmWidth, bm.bmHeight), m_hPrintBitmap, 255);
        const HDC hDest = m_pBoundDC->GetSafeHdc();
        const int nOldMode = ::SetStretchBltMode(hDest, HALFTONE);
        ::BitBlt(hDest, ptOrigin.x, ptOrigin.y, bm.bmWidth, bm.bmHeight, m_hPrintDC, 0, 0, SRCCOPY);
        ::SetStretchBltMode(hDest, nOldMode);
    }
    FreePrintSurface();
}

CZaraGraphicsManager* CZaraGraphicsManagerD2D::CreateOffScreenManager(const CZaraRect& rect, CZaraImage* pImage)
{
    // An off-screen manager has no DC target, so it cannot create further ones: they come from the
    // root. An empty rectangle gives NULL too.
    if (m_pDCTarget == NULL || rect.right == rect.left || rect.bottom == rect.top)
        return NULL;
    CZaraGraphicsManagerD2D* pManager = new CZaraGraphicsManagerD2D(rect, pImage);
    pManager->SetFeatures(GetFeatures());
    pManager->SetBlendFill(GetBlendFill());
    // The parent must be set before BeginDraw, which asks it for the render target to be
    // compatible with.
    pManager->SetParentManager(this);
    pManager->m_bOffScreenAntialias = m_pDCTarget->GetAntialiasMode() == D2D1_ANTIALIAS_MODE_PER_PRIMITIVE;
    // On success the caller owns a manager whose frame is already open; the image receives its
    // bitmap when that frame ends.
    if (!pManager->BeginDraw()) {
        delete pManager;
        return NULL;
    }
    return pManager;
}

void CZaraGraphicsManagerD2D::Clear(const CZaraColor& color)
{
    if (m_pTarget == NULL)
        return;
    // An empty colour stands for the window colour, fully opaque.
    const CZaraColor clr = color.IsEmpty() ? CZaraColor(g_globalData.m_clrWindow, 1.0) : color;
    const D2D1_COLOR_F c = ToColorF(clr);
    m_pTarget->Clear(&c);
}

void CZaraGraphicsManagerD2D::EnableAntialiasing(BOOL bEnable)
{
    if (m_pTarget != NULL)
        m_pTarget->SetAntialiasMode(bEnable ? D2D1_ANTIALIAS_MODE_PER_PRIMITIVE : D2D1_ANTIALIAS_MODE_ALIASED);
}

BOOL CZaraGraphicsManagerD2D::IsAntialiasingEnabled() const
{
    // Answers FALSE outside a frame too, whatever mode the DC target holds.
    return m_pTarget != NULL && m_pTarget->GetAntialiasMode() == D2D1_ANTIALIAS_MODE_PER_PRIMITIVE;
}

// ---- transforms

void CZaraGraphicsManagerD2D::SetCurrentTransform(const D2D1_MATRIX_3X2_F& mPrepend)
{
    D2D1_MATRIX_3X2_F mCurrent;
    m_pTarget->GetTransform(&mCurrent);
    // The new matrix is the left factor, so under Direct2D's row-vector rule it acts on points
    // before the transforms already set. Callers must have checked m_pTarget.
    const D2D1_MATRIX_3X2_F m = zara::d2d::Multiply(mPrepend, mCurrent);
    m_pTarget->SetTransform(&m);
}

void CZaraGraphicsManagerD2D::PushTransform()
{
    if (m_pTarget == NULL)
        return;
    // The list holds pointers, so each saved matrix is a heap copy, freed by PopTransform or, if
    // left over, by the destructor.
    D2D1_MATRIX_3X2_F* pMatrix = new D2D1_MATRIX_3X2_F;
    m_pTarget->GetTransform(pMatrix);
    m_lstTransforms.AddTail(pMatrix);
}

BOOL CZaraGraphicsManagerD2D::PopTransform()
{
    if (m_pTarget == NULL || m_lstTransforms.IsEmpty())
        return FALSE;
    D2D1_MATRIX_3X2_F* pMatrix = m_lstTransforms.RemoveTail();
    // The saved matrix replaces the current one as a whole, so everything set since the matching
    // push is undone, however many transforms that was.
    m_pTarget->SetTransform(pMatrix);
    delete pMatrix;
    return TRUE;
}

void CZaraGraphicsManagerD2D::ResetTransform()
{
    if (m_pTarget == NULL)
        return;
    // Also drops transforms set before the latest push; the saved matrices stay on the stack and
    // can still be popped.
    const D2D1_MATRIX_3X2_F m = zara::d2d::Identity();
    m_pTarget->SetTransform(&m);
    m_dScaleX = 1.0;
    m_dScaleY = 1.0;
}

void CZaraGraphicsManagerD2D::SetRotateTransform(double dAngle, const CZaraPoint& ptCenter)
{
    if (m_pTarget != NULL)
        SetCurrentTransform(zara::d2d::Rotation(dAngle, ptCenter.x, ptCenter.y));
}

void CZaraGraphicsManagerD2D::SetScaleTransform(const CZaraSize& scaleSize, const CZaraPoint& ptCenter)
{
    if (m_pTarget == NULL)
        return;
    D2D1_MATRIX_3X2_F m = {static_cast<float>(scaleSize.cx), 0.0f, 0.0f, static_cast<float>(scaleSize.cy),
                           0.0f, 0.0f};
    // A centre of (-1, -1) with z 0 means none was given, and the scaling is about the origin.
    if (!(ptCenter.x == -1.0 && ptCenter.y == -1.0 && ptCenter.z == 0.0)) {
        const D2D1_POINT_2F c = ToPointF(ptCenter.x, ptCenter.y);
        // This offset keeps the centre in place: with a scale of 2 and a centre at x = 100 it is
        // 100 - 200 = -100, so 100 maps to 200 - 100 = 100. ToPointF moves the centre by the
        // shadow offset in shadow mode, in step with the shape.
        m._31 = static_cast<float>(c.x - scaleSize.cx * c.x);
        m._32 = static_cast<float>(c.y - scaleSize.cy * c.y);
    }
    SetCurrentTransform(m);
    // Keeps the scale of the latest call, not a product of several.
    m_dScaleX = scaleSize.cx;
    m_dScaleY = scaleSize.cy;
}

void CZaraGraphicsManagerD2D::SetTranslateTransform(const CZaraSize& offset)
{
    if (m_pTarget != NULL)
        SetCurrentTransform(zara::d2d::Translation(offset.cx, offset.cy));
}

void CZaraGraphicsManagerD2D::SetMatrixTransform(const CZaraTransformMatrices& transforms)
{
    if (m_pTarget == NULL)
        return;
    // Each record is put in front of the ones before it, so the last record acts on points first.
    // Records without values are skipped.
    for (INT_PTR i = 0; i < transforms.GetSize(); i++) {
        if (transforms[i].values.GetSize() > 0)
            SetCurrentTransform(zara::d2d::RecordMatrix(transforms[i], 0.0, 0.0));
    }
}

// ---- conversions

D2D1_COLOR_F CZaraGraphicsManagerD2D::ToColorF(const CZaraColor& color)
{
    D2D1_COLOR_F c = {static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b),
                      static_cast<float>(color.a)};
    return c;
}

D2D1_POINT_2F CZaraGraphicsManagerD2D::ToPointF(double x, double y, BOOL bSnap) const
{
    D2D1_POINT_2F pt = {zara::d2d::ToCoord(x, bSnap), zara::d2d::ToCoord(y, bSnap)};
    // The offset is added after snapping and is not snapped itself: 10.5 with an offset of 3 gives
    // 13.5, while a fractional offset moves the point off the pixel grid.
    if (IsShadowMode()) {
        pt.x += static_cast<float>(GetShadowOffset().x);
        pt.y += static_cast<float>(GetShadowOffset().y);
    }
    return pt;
}

D2D1_RECT_F CZaraGraphicsManagerD2D::ToRectF(const CZaraRect& rect, BOOL bSnap) const
{
    // Both corners go through ToPointF and get the same shadow offset, so the rectangle moves
    // without changing size.
    const D2D1_POINT_2F tl = ToPointF(rect.left, rect.top, bSnap);
    const D2D1_POINT_2F br = ToPointF(rect.right, rect.bottom, bSnap);
    D2D1_RECT_F r = {tl.x, tl.y, br.x, br.y};
    return r;
}

D2D1_ROUNDED_RECT CZaraGraphicsManagerD2D::ToRoundedRectF(const CZaraRoundedRect& rect, BOOL bSnap) const
{
    // The radii are lengths, so they go through ToCoord and not ToPointF, which would add the
    // shadow offset to them.
    D2D1_ROUNDED_RECT r = {ToRectF(rect.rect, bSnap), zara::d2d::ToCoord(rect.radiusX, bSnap),
                           zara::d2d::ToCoord(rect.radiusY, bSnap)};
    return r;
}

D2D1_ELLIPSE CZaraGraphicsManagerD2D::ToEllipseF(const CZaraEllipse& ellipse, BOOL bSnap) const
{
    D2D1_ELLIPSE e = {ToPointF(ellipse.point.x, ellipse.point.y, bSnap), zara::d2d::ToCoord(ellipse.radiusX, bSnap),
                      zara::d2d::ToCoord(ellipse.radiusY, bSnap)};
    return e;
}

// ---- global opacity

CZaraGraphicsManagerD2D::OpacityScope::OpacityScope(const CZaraGraphicsManagerD2D& manager, const CZaraBrush& brush)
    : m_brush(const_cast<CZaraBrush&>(brush)), m_dSaved(brush.GetOpacity()), m_bChanged(FALSE)
{
    // A negative global opacity means none is set, and the brush is left untouched. Otherwise the
    // two multiply: a global 0.5 and a brush at 0.8 paint at 0.4.
    const double g = manager.GetGlobalOpacity();
    if (g >= 0.0) {
        m_brush.SetOpacity(g * m_dSaved);
        m_bChanged = TRUE;
    }
}

CZaraGraphicsManagerD2D::OpacityScope::~OpacityScope()
{
    // Puts back the saved value instead of dividing by the global opacity, which would fail at 0.
    // The caller's const brush is changed for the life of the scope, so it must outlive it.
    if (m_bChanged)
        m_brush.SetOpacity(m_dSaved);
}
