// How the factory of the graphics layer makes the back ends of this
// library, and what they leave to the global clean-up. Nothing references
// this file: programs link the library whole.

#include "CZaraGlobalDataHooks.h"
#include "CZaraGraphicsManagerGDI.h"

namespace {

CZaraGraphicsManager* MakeGdiManager(CZaraGraphicsManagerParams* pParams)
{
    return new CZaraGraphicsManagerGDI(NULL, TRUE, pParams);
}

struct RenderRegistration {
    RenderRegistration() { CZaraGraphicsManager::SetBackendFactory(CZaraGraphicsManager::TYPE_GDI, MakeGdiManager); }
};

const RenderRegistration s_registration;

}  // namespace
