// The graphics manager's factory, shadows and bevel colours.

#include "CZaraGraphicsManager.h"

#include <cmath>

#include "CZaraColorLookupTable.h"
#include "CZaraImage.h"
#include "ZaraDebugOutput.h"
#include "ZaraGraphicsRegistrations.h"
#include "ZaraPixelOps.h"

namespace {

// Creates the drawing back end that suits a request, and holds the manager's shadow, bevel and
// bitmap tint helpers. Factories enter this table through SetBackendFactory and are read back by
// MakeBackend, so one has to be registered before CreateInstance can use its type. Direct2D and
// GDI+ are first tried on a scratch bitmap, and a failed one is deleted before the next is made;
// GDI is handed over as made. The table is indexed by the type constant, and slot 0 cannot be set.
CZaraGraphicsManager::BackendFactoryFn g_pfnBackendFactories[4] = {NULL, NULL, NULL, NULL};

// nType indexes both arrays unchecked, so callers must pass one of the three concrete types. A
// type without a factory gives NULL.
CZaraGraphicsManager* MakeBackend(int nType, CZaraGraphicsManagerParams* pParams)
{
    static const LPCWSTR kNames[] = {
        nullptr, L"CZaraGraphicsManager::SetBackendFactory(TYPE_GDI)",
        L"CZaraGraphicsManager::SetBackendFactory(TYPE_D2D)",
        L"CZaraGraphicsManager::SetBackendFactory(TYPE_GDIPLUS)"};
    CZaraGraphicsManager::BackendFactoryFn pfn = zara::RegisteredHook(g_pfnBackendFactories[nType], kNames[nType]);
    return pfn != NULL ? pfn(pParams) : NULL;
}

// A back end that loads but cannot attach a render target (Direct2D under
// some drivers) would draw nothing: it must begin drawing on a memory DC.
BOOL CanBackendDraw(CZaraGraphicsManager* pManager)
{
    HDC hdc = ::CreateCompatibleDC(NULL);
    if (hdc == NULL)
        return FALSE;
    HBITMAP hbmp = ::CreateCompatibleBitmap(hdc, 1, 1);
    // The old bitmap is kept because GDI cannot delete a bitmap that is still selected into a DC.
    HGDIOBJ hOld = hbmp != NULL ? ::SelectObject(hdc, hbmp) : NULL;

    BOOL bDraws = FALSE;
    {
        CDC dc;
        dc.Attach(hdc);
        // With its own rectangle: a memory DC belongs to no window, and
        // Direct2D's BindDC refuses such a DC.
        pManager->BindDCWithRect(&dc, CRect(0, 0, 1, 1));
        if (!pManager->IsBindFailed() && pManager->BeginDraw()) {
            // Asked again after BeginDraw, since a failure to attach may show up only once drawing
            // begins.
            bDraws = !pManager->IsBindFailed();
            pManager->EndDraw();
        }
        // The manager lets go of the DC before the wrapper does. Detach then keeps the CDC
        // destructor from deleting the handle, which is still needed for the clean-up below.
        pManager->BindDC(NULL, FALSE);
        dc.Detach();
    }

    if (hOld != NULL)
        ::SelectObject(hdc, hOld);
    if (hbmp != NULL)
        ::DeleteObject(hbmp);
    ::DeleteDC(hdc);
    return bDraws;
}

// The back end when it is valid and draws; otherwise it is deleted.
CZaraGraphicsManager* TryBackend(int nType, CZaraGraphicsManagerParams* pParams)
{
    CZaraGraphicsManager* pManager = MakeBackend(nType, pParams);
    if (pManager == NULL)
        return NULL;
    if (pManager->IsValid() && CanBackendDraw(pManager))
        return pManager;
    delete pManager;
    return NULL;
}

}  // namespace

// Returns the previous factory so that a caller can put it back. NULL can mean an empty slot or a
// type out of range.
CZaraGraphicsManager::BackendFactoryFn CZaraGraphicsManager::SetBackendFactory(int nType,
                                                                               BackendFactoryFn pfnCreate)
{
    if (nType < TYPE_GDI || nType > TYPE_GDIPLUS)
        return NULL;
    BackendFactoryFn pfnOld = g_pfnBackendFactories[nType];
    g_pfnBackendFactories[nType] = pfnCreate;
    return pfnOld;
}

BOOL zara::IsGraphicsBackendRegistered(int nType)
{
    return nType >= CZaraGraphicsManager::TYPE_GDI && nType <= CZaraGraphicsManager::TYPE_GDIPLUS &&
           g_pfnBackendFactories[nType] != NULL;
}

CZaraGraphicsManager* CZaraGraphicsManager::CreateInstance(int nType, BOOL bFallback,
                                                           CZaraGraphicsManagerParams* pParams)
{
    if (nType == TYPE_DEFAULT)
        nType = TYPE_D2D;

    switch (nType) {
    case TYPE_GDI:
        // GDI is not tried out, so the caller gets whatever its factory returns, NULL included.
        return MakeBackend(TYPE_GDI, pParams);

    case TYPE_D2D: {
        CZaraGraphicsManager* pManager = TryBackend(TYPE_D2D, pParams);
        if (pManager != NULL || !bFallback)
            return pManager;
    }
        // Direct2D unavailable: GDI+ next, as if it had been asked for.
        [[fallthrough]];

    case TYPE_GDIPLUS: {
        CZaraGraphicsManager* pManager = TryBackend(TYPE_GDIPLUS, pParams);
        if (pManager != NULL || !bFallback)
            return pManager;
        // Last resort, reached only with bFallback set.
        return MakeBackend(TYPE_GDI, pParams);
    }

    default:
        return NULL;
    }
}

// Switching off keeps the offset and brush. Switching on fills in a grey brush of opacity 0.3 only
// if none is set, so an earlier shadow colour survives.
void CZaraGraphicsManager::EnableShadow(BOOL bEnable, const CZaraPoint& ptOffset)
{
    m_bShadow = bEnable;
    if (!bEnable)
        return;
    m_ptShadowOffset = ptOffset;
    if (m_brShadow.IsEmpty())
        m_brShadow.SetColor(CZaraColor(RGB(0xA9, 0xA9, 0xA9), 1.0), 0.3);
}

void CZaraGraphicsManager::EnableShadow(BOOL bEnable, const CZaraColor& color, int nTransparencyPercent,
                                        int nAngle, int nDepth)
{
    m_bShadow = bEnable;
    if (!bEnable)
        return;
    // Assignment leaves an equal brush (and its native object) alone.
    m_brShadow = CZaraBrush(color, (100 - nTransparencyPercent) * 0.01);
    // Degrees run counter-clockwise while y grows downwards, hence the minus below: angle 90 and
    // depth 10 give an offset of about (0, -10).
    const double dAngle = nAngle * 3.14159265358979323846 / 180.0;
    m_ptShadowOffset.x = std::cos(dAngle) * nDepth;
    m_ptShadowOffset.y = -std::sin(dAngle) * nDepth;
}

// clrPale must not be the same object as clrBase, because clrDark is copied from the base after
// clrPale has changed.
double CZaraGraphicsManager::GetBevelColors(const CZaraColor& clrBase, CZaraColor& clrPale,
                                            CZaraColor& clrDark)
{
    clrPale = clrBase;
    clrPale.MakePale(0.97);
    clrDark = clrBase;
    clrDark.MakeDarker(0.1);
    return 3.0;
}

BOOL CZaraGraphicsManager::ApplyImageEffects(const CZaraImage& image, HBITMAP hBitmap)
{
    if (image.IsEmpty() || hBitmap == NULL)
        return FALSE;

    BOOL bResult = FALSE;
    const CZaraColor& clrTheme = image.GetThemeColor();
    if (!clrTheme.IsEmpty()) {
        CZaraColorLookupTable table;
        // Alpha serves as the tint's strength in percent, cut to a whole number: 0.5 becomes 50.
        table.Colorize(clrTheme.ToColorRef(), static_cast<int>(clrTheme.a * 100.0));
        if (!zara::ApplyColorLookupTable(hBitmap, (COLORREF)-1, image.IsIgnoreAlpha(), table, TRUE))
            return FALSE;
        bResult = TRUE;
    }

    // Darker (0..1) and lighter (1..2) effects; pale ones are applied elsewhere.
    const double dEffect = image.GetColorEffect();
    // 1.0 means no shading. Shading follows the tint and so works on tinted pixels, and its result
    // replaces the tint's as the return value.
    if (dEffect != 1.0 && dEffect < 2.0)
        bResult = zara::ShadeBitmap(hBitmap, (COLORREF)-1, image.IsIgnoreAlpha(), dEffect);
    return bResult;
}
