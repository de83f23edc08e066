#pragma once
// What the docking library answers the workspace: holding the layout back
// while bars load. The toolbars and frames derive their services from this
// class; this one registers itself only while the registered object is not
// already one of these (whatever order the registrations run in).

#include "CZaraWorkspaceServices.h"

class CZaraDockingWorkspaceServices : public CZaraWorkspaceServices {
public:
    // Raises or lowers the docking layout's suspension; the old value.
    BOOL SetDockLoading(BOOL bLoading) override;
};

namespace zara {
// Registers docking's answers to the workspace and to the global utilities;
// runs from a static initialiser of the library and may run again.
void RegisterDockingServices();
}  // namespace zara
