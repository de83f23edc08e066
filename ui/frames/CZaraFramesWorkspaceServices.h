#pragma once
// What the frames answer the workspace: the frame implementation's part of
// loading and saving the application state. Registered in place of the
// toolbars' services unless a more derived object is already registered.

#include "CZaraToolbarsWorkspaceServices.h"

class CZaraFramesWorkspaceServices : public CZaraToolbarsWorkspaceServices {
public:
    CFrameWnd* GetFrame(CZaraFrameImpl* pImpl) override;
    void CreateDefaultMenuBar(CZaraFrameImpl* pImpl) override;
    int GetInputMode(CZaraFrameImpl* pImpl) override;
    void SetInputMode(CZaraFrameImpl* pImpl, int nMode) override;
    void LoadBarsOfIdRange(CZaraFrameImpl* pImpl) override;
    void SaveBarsOfIdRange(CZaraFrameImpl* pImpl, BOOL bOwnFrameOnly) override;
    void LoadTearOffBars(CZaraFrameImpl* pImpl) override;
    void SaveTearOffBars(CZaraFrameImpl* pImpl, BOOL bOwnFrameOnly) override;
    BOOL LoadDockState(CZaraFrameImpl* pImpl, LPCTSTR lpszPath) override;
    void SetDockState(CZaraFrameImpl* pImpl, CDockState& state) override;
    void SaveDockState(CZaraFrameImpl* pImpl, LPCTSTR lpszPath) override;
    void StoreWindowPlacement(CZaraFrameImpl* pImpl) override;
    BOOL LoadMDILayout(CFrameWnd* pFrame, LPCTSTR lpszPath) override;
    BOOL SaveMDILayout(CFrameWnd* pFrame, LPCTSTR lpszPath) override;
    // The frame's menu bar, when it has one, rebuilds its items and fonts.
    void RebuildMenuBar(CZaraFrameImpl* pImpl) override;
};

namespace zara {
// Registers the frames' answers to the workspace; runs from a static
// initialiser of the library and may run again.
void RegisterFramesServices();
}  // namespace zara
