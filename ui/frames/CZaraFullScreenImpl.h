#pragma once
// Full-screen mode of a frame; the frame implementation holds one by value
// and reads whether it is on and which command toggles it.

#include <afxwin.h>

class CZaraFrameImpl;

class CZaraFullScreenImpl {
public:
    explicit CZaraFullScreenImpl(CZaraFrameImpl* pFrameImpl) : m_pImpl(pFrameImpl) {}

    BOOL IsFullScreen() const { return m_bFullScreen; }
    // The command that leaves full screen; -1: none.
    UINT GetFullScreenCommand() const { return m_uiFullScreenID; }

    CZaraFrameImpl* m_pImpl;
    BOOL m_bFullScreen = FALSE;
    UINT m_uiFullScreenID = (UINT)-1;
};
