#pragma once
// The update request of a standalone colour bar's command: it only records
// whether the handler enabled the command.

#include "afxwin.h"

class CZaraColorCCmdUI : public CCmdUI {
public:
    CZaraColorCCmdUI() : m_bEnabled(TRUE) {}
    void Enable(BOOL bOn = TRUE) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }

    BOOL m_bEnabled;
};
