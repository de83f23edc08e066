#pragma once
// The command-UI object of a tasks pane's update pass: m_nIndex is the
// group, m_pOther the pane, m_nID the task command being updated.

#include <afxext.h>

class CZaraTaskCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    // The text up to its first tab (the shortcut is not shown on a task).
    void SetText(LPCTSTR lpszText) override;
};
