#pragma once
// The update request of one toolbar button: the command's update handler
// enables, checks or renames the button through the bar.

#include <afxwin.h>

class COldToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;
};
