// The wizard program's one application object, then the guard that keeps a
// second copy from running (made right after it, during static start-up).
#include "CDunrakeApp.h"
#include "SingleInstance.h"

CDunrakeApp theApp;

namespace {

const bool g_bSingleInstanceGuard = (wizard::CreateSingleInstanceMutex(), true);

}  // namespace
