#pragma once
// The list of a backstage recent page: the pinned and recent files (or, in
// folders mode, their folders), each with its shell icon, its name in bold
// and its folder below. Pinned entries come first, under them a separator;
// a click opens the file or browses the folder and closes the backstage.
// Recent-file entries are outside input: a list holding an unsound path is
// refused whole, and an entry whose file has gone is reported, not opened.

#include "CZaraListBox.h"

#include <afxdlgs.h>

class CZaraRecentFilesListBox : public CZaraListBox {
    DECLARE_DYNAMIC(CZaraRecentFilesListBox)
public:
    CZaraRecentFilesListBox();
    ~CZaraRecentFilesListBox() override;

    void SetFoldersMode(BOOL bSet = TRUE);
    BOOL IsFoldersMode() const { return m_bFoldersMode; }
    // Refills from the pinned paths and the application's recent files,
    // selecting the entry of the path.
    void Fill(LPCTSTR lpszSelect = nullptr);
    // The file (folder) path of an entry.
    CString GetItemPath(int nIndex) const;

    // ---- overrides of the list box
    void OnClickPin(int nIndex) override;
    void OnClickItem(int nIndex) override;
    BOOL OnEnterKey() override { return OnReturn(); }
    void OnDrawItem(CDC* pDC, CRect rect, int nIndex) override;

    // ---- its own
    // Enter in the list: the selection is opened; the key is always taken.
    virtual BOOL OnReturn();
    virtual BOOL OpenRecentFileCommand(UINT nID);
    virtual BOOL BrowseFolder(LPCTSTR lpszFolder);
    virtual BOOL OpenFile(LPCTSTR lpszPath);

    // A path a stored list may hold: absolute (drive or server share),
    // shorter than MAX_PATH, without control or wildcard characters.
    static BOOL IsSoundPath(LPCTSTR lpszPath);
    // Tells the user of a failure (tests put their own in place of the
    // message box).
    using ReportFn = void (*)(CWnd* pOwner, LPCTSTR lpszText);
    static ReportFn s_pfnReportFailure;
    // The dialog that picks a file in a folder; TRUE with the chosen path
    // (tests put their own in place of the open-file dialog).
    using PickFileFn = BOOL (*)(CFileDialog& dlg, CString& strPath);
    static PickFileFn s_pfnPickFile;

protected:
    // Sends WM_CLOSE to the backstage view around the list; FALSE without one.
    BOOL CloseBackstageView();
    void FillList(const CStringArray& arRecent, const CStringArray& arPinned, LPCTSTR lpszSelect);
    int AddItem(LPCTSTR lpszPath, DWORD_PTR dwData, BOOL bPinned);
    void DestroyIcons();
    // The frame that opens files and gives icons.
    CFrameWnd* GetFrame() const;
    // FALSE, reporting it, when the entry's file or folder is gone.
    BOOL CheckExists(LPCTSTR lpszPath, BOOL bFolder);

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CArray<HICON, HICON> m_arIcons;
    BOOL m_bFoldersMode;
    // A damaged stored list is told of once while the list lives (a page
    // opening), not at every refill.
    BOOL m_bDamageReported = FALSE;
};
