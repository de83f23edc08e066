#pragma once
// The command-UI object through which the frame's update handlers switch a
// ribbon element on or off, check it, make it a radio item or change its
// text.

#include "afxwin.h"

class CZaraBaseRibbonElement;

class CZaraRibbonCmdUI : public CCmdUI {
public:
    CZaraRibbonCmdUI();

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;

    // The element being updated; null outside an update.
    CZaraBaseRibbonElement* m_pUpdated;
};
