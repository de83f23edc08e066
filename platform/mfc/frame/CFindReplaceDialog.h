#pragma once
// The system's modeless find (and replace) dialog. It tells its owner of
// every request with the registered message FINDMSGSTRING; GetNotifier
// turns that message's lParam back into the dialog object. The object is
// made with new and deletes itself when its window goes.

#include "CCommonDialog.h"
#include <commdlg.h>

class CFindReplaceDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    CFindReplaceDialog();

    virtual BOOL Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith = nullptr,
                        DWORD dwFlags = FR_DOWN, CWnd* pParentWnd = nullptr);
    static CFindReplaceDialog* PASCAL GetNotifier(LPARAM lParam);
    // The message id of FINDMSGSTRING, registered once.
    static UINT PASCAL GetFindReplaceMsg();

    CString GetReplaceString() const { return m_fr.lpstrReplaceWith ? m_fr.lpstrReplaceWith : L""; }
    CString GetFindString() const { return m_fr.lpstrFindWhat ? m_fr.lpstrFindWhat : L""; }
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

    FINDREPLACEW m_fr;

protected:
    // Find Next, Replace and Cancel belong to the system dialog.
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    static UINT_PTR CALLBACK FindReplaceHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    wchar_t m_szFindWhat[128];
    wchar_t m_szReplaceWith[128];
};
