#pragma once
// The start-up program's application object: it starts the main program
// and ends, without a window or a message loop.

#include "CWinApp.h"

class CTolvanerApp : public CWinApp {
public:
    CTolvanerApp() = default;

    // Starts the main program (or says why not); always FALSE, so the
    // program ends at once.
    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
};
