#pragma once
// The parameter record of the library's message box: the Windows
// MSGBOXPARAMSW record (pointer-sized fields as Windows has them) followed
// by the box's own options.

#include "afxwin.h"

struct CZaraMessageBoxParams : public MSGBOXPARAMSW {
    CZaraMessageBoxParams();

    BOOL bNativeLook;        // do not switch the visual-manager style on
    BOOL bNativeFrame;       // in that style, leave caption and frame to Windows
    BOOL bButtonBand;        // fill the button area as a band of its own
    BOOL bShowCheck;
    BOOL bCheckInitial;
    BOOL bCheckSeparator;    // the check box sits below a separator line
    LPCWSTR lpszCheckText;   // text or string id
    int* pnCheckResult;      // 0, or the closing id when checked
    HFONT hMessageFont;      // copied; null: the system message font
    HFONT hButtonFont;
    LPCWSTR lpszHeading;     // text or string id
    BOOL bOnlyCustomButtons;
    int nCenterMode;         // 0 none, 2 over the owner, else CenterWindow
    BOOL bWrapHeading;
    BOOL bWrapText;
    LPCWSTR lpszCustomText[4];
    UINT nCustomID[4];       // 0: no button in that slot
};
