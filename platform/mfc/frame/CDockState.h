#pragma once
// Docking state of a frame's control bars, read from and written to the
// application's profile ("<profile>-Summary" and "<profile>-Bar<n>").

#include "afxwin.h"

class CControlBarInfo {
public:
    CControlBarInfo() = default;
    UINT m_nBarID = 0;
    BOOL m_bVisible = TRUE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = TRUE;
    BOOL m_bDockBar = FALSE;
    CPoint m_pointPos = CPoint(-1, -1);
    int m_nMRUWidth = 32767;
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos = CRect(0, 0, 0, 0);
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos = CPoint(-1, -1);
};

class CDockState : public CObject {
    DECLARE_SERIAL(CDockState)
public:
    CDockState();
    ~CDockState() override;

    // Reads the bars saved under lpszProfileName; missing or damaged
    // entries leave the state empty (FALSE).
    BOOL LoadState(LPCTSTR lpszProfileName);
    void SaveState(LPCTSTR lpszProfileName);
    void Clear();
    DWORD GetVersion() const { return m_dwVersion; }
    void Serialize(CArchive& ar) override;

    CPtrArray m_arrBarInfo;  // CControlBarInfo*, owned
    DWORD m_dwVersion;
    CSize m_sizeScreen;
};
