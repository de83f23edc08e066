// How the factory of the graphics layer makes the back ends of this
// library, and what they leave to the global clean-up. Nothing references
// this file: programs link the library whole.

#include "CZaraGlobalDataHooks.h"
#include "CZaraGraphicsManagerD2D.h"
#include "CZaraGraphicsManagerGDI.h"
#include "CZaraGraphicsManagerGdiPlus.h"

namespace {

CZaraGraphicsManager* MakeGdiManager(CZaraGraphicsManagerParams* pParams)
{
    return new CZaraGraphicsManagerGDI(NULL, TRUE, pParams);
}

CZaraGraphicsManager* MakeD2DManager(CZaraGraphicsManagerParams* pParams)
{
    return new CZaraGraphicsManagerD2D(NULL, TRUE, pParams);
}

CZaraGraphicsManager* MakeGdiPlusManager(CZaraGraphicsManagerParams* pParams)
{
    return new CZaraGraphicsManagerGdiPlus(NULL, TRUE, pParams);
}

// Direct2D's factories go before GDI+; COM is uninitialised by the global
// data after every hook.
void CleanUpRenderBackends()
{
    CZaraGraphicsManagerD2D::ReleaseFactories();
    CZaraGraphicsManagerGdiPlus::ShutdownGdiplus();
}

struct RenderRegistration {
    RenderRegistration()
    {
        CZaraGraphicsManager::SetBackendFactory(CZaraGraphicsManager::TYPE_GDI, MakeGdiManager);
        CZaraGraphicsManager::SetBackendFactory(CZaraGraphicsManager::TYPE_D2D, MakeD2DManager);
        CZaraGraphicsManager::SetBackendFactory(CZaraGraphicsManager::TYPE_GDIPLUS, MakeGdiPlusManager);
        zara::AddCleanUpHook(CleanUpRenderBackends);
    }
};

const RenderRegistration s_registration;

}  // namespace
