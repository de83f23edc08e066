#pragma once
// What a popup dialog built without a template shows: an icon, a text and
// a link below it.

#include <afxwin.h>

struct PopupParamsRecord {
    HICON hIcon = nullptr;  // not owned
    CString strText;
    CString strLinkText;  // empty: no link
    UINT nLinkID = 0;
    // The link opens its caption through the shell; otherwise its click
    // goes to the popup window.
    BOOL bOpenLink = FALSE;
    int nHorzMargin = 10;  // at 96 DPI
    int nVertMargin = 10;
};
