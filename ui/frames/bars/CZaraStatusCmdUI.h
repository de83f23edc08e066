#pragma once
// Command UI of a status-bar pane: the frame's idle update enables,
// checks and relabels panes through it.

#include "afxwin.h"

class CZaraStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR lpszText) override;
};
