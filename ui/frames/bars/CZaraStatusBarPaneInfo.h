#pragma once
// One pane of a status bar: where it is, what it shows (text, icon or
// animation frames, progress) and its tooltip. The bar owns the texts and
// the image list; records live in one zero-filled array in display order.

#include "afxwin.h"
#include "commctrl.h"

class CZaraStatusBarPaneInfo {
public:
    RECT rect;                      // client coordinates; all zero when it did not fit
    UINT nID;                       // 0: a separator; the first is the message pane
    UINT nStyle;                    // SBPS_ bits
    int cxText;                     // fixed when the indicators are built
    COLORREF clrText;               // -1: the look's
    COLORREF clrBackground;         // -1: none of its own
    int cxIcon;                     // 0: no icon room
    int cyIcon;
    LPWSTR lpszText;                // heap copy or null
    LPWSTR lpszToolTip;             // heap copy or null
    LPWSTR lpszToolTipDescription;  // heap copy or null
    HIMAGELIST hImageList;          // owned: one icon or the animation frames
    int nFrameCount;                // 0: not animated
    int nCurrFrame;
    long nProgressCurr;
    long nProgressTotal;            // -1: no progress; above 0: a progress indicator
    BOOL bProgressText;             // the percentage shows as text
    COLORREF clrProgressBar;        // -1: the highlight colour
    COLORREF clrProgressBarDest;    // -1: solid fill
    COLORREF clrProgressText;       // -1: the look's
};
