#pragma once
// The program's application object: it refuses to run twice, prepares the
// platform, fixes where the program and the UI library keep their state in
// the registry, and makes the main frame, which builds the wizard once it is
// shown. The program holds the one instance.

#include <afxwin.h>

#include "CZaraWorkspace.h"

class CDunrakeApp : public CWinApp, public CZaraWorkspace {
public:
    CDunrakeApp();
    ~CDunrakeApp() override;

    BOOL InitInstance() override;

    afx_msg void OnAppAbout();

protected:
    // The class of the main frame the document template makes; a derived
    // application may make its own kind.
    virtual CRuntimeClass* MainFrameClass() const;

    DECLARE_MESSAGE_MAP()
};
