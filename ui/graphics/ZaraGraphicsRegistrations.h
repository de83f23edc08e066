#pragma once
// Whether a back end has told the graphics manager's factory how it is made.

#include <windows.h>

namespace zara {

BOOL IsGraphicsBackendRegistered(int nType);

}  // namespace zara
