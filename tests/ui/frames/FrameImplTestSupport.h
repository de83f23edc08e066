#pragma once
// A frame of the tests' own, as the library's frames are made: it embeds a
// frame implementation beside the docking fixture's dock manager, enters the
// global frame list on WM_CREATE and leaves it on WM_DESTROY.

#include "CZaraFrameImpl.h"
#include "MainWindowFixture.h"

#include <utility>
#include <vector>

class CImplTestFrame : public CTestMainFrame {
public:
    CImplTestFrame() { m_impl.m_pDockManager = &m_dockManager; }

    CZaraFrameImpl m_impl{this};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CREATE)
            CZaraFrameImpl::AddFrame(this);
        if (message == WM_DESTROY)
            CZaraFrameImpl::RemoveFrame(this);
        // The caption space a look-drawn caption reserves; rgrc[0] is also
        // the rectangle of the short form.
        if (message == WM_NCCALCSIZE &&
            m_impl.OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
            return 0;
        return CTestMainFrame::WindowProc(message, wParam, lParam);
    }
};

// Keys held down, as the frame implementation reads them.
struct HeldKeys {
    static inline std::vector<int> s_keys;
    static SHORT WINAPI State(int nKey)
    {
        for (int k : s_keys)
            if (k == nKey)
                return static_cast<SHORT>(0x8000);
        return 0;
    }
    explicit HeldKeys(std::vector<int> keys)
    {
        s_keys = std::move(keys);
        CZaraFrameImpl::s_pfnGetKeyState = State;
    }
    ~HeldKeys()
    {
        s_keys.clear();
        CZaraFrameImpl::s_pfnGetKeyState = ::GetAsyncKeyState;
    }
};
