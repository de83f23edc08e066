#pragma once
// A small top-most window over the desktop that shows a content dialog: a
// desktop alert, also the host of the windows navigator. For now its class
// record and the flag the frames read while it is being made.

#include <afxwin.h>

class CZaraPopupWindow : public CWnd {
    DECLARE_DYNAMIC(CZaraPopupWindow)
public:
    CZaraPopupWindow() = default;

    // Set while the window is being created: the frames ignore their
    // deactivation in favour of such a popup meanwhile.
    BOOL m_bIsCreating = FALSE;
};
