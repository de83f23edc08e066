#pragma once
// A user tool: a program, a document or a web address the user registered
// under a name; it becomes a command of menus and toolbars. The command
// line is the user's input and is never handed to a command interpreter:
// the program named is started with the arguments as separate arguments,
// through a launcher that tests replace. A document (given by its full
// path) and a web address open with their default action and take no
// arguments, which the program of their file type might parse further.

#include <afxwin.h>

#include <vector>

class CZaraUserTool : public CObject {
    DECLARE_SERIAL(CZaraUserTool)
public:
    CZaraUserTool();
    ~CZaraUserTool() override;

    // Name, command line, arguments, initial folder, command id.
    void Serialize(CArchive& ar) override;
    // Starts the tool; FALSE when nothing was started (the reason reported).
    virtual BOOL Invoke();
    virtual HICON LoadToolIcon();
    virtual void CopyFrom(const CZaraUserTool& src);
    virtual HICON LoadDefaultIcon();
    virtual void DeleteIcon();

    // A new command (exact comparison) reloads the icon.
    void SetCommand(LPCTSTR lpszCmd);
    const CString& GetCommand() const { return m_strCommandLine; }
    HICON GetIcon() const { return m_hToolIcon; }
    void DrawIcon(CDC* pDC, const CRect& rect);
    BOOL CopyIconToClipboard();

    // What a launch asks: the program's full path and its arguments (a
    // web address or a document opens through the shell and takes none).
    struct LaunchRequest {
        CString strProgram;
        std::vector<CString> arguments;
        CString strInitDir;
        BOOL bWebAddress = FALSE;
        BOOL bDocument = FALSE;
    };
    typedef BOOL (*PFNLAUNCH)(const LaunchRequest& request);
    // Tells the user why a tool did not start (the program and the text).
    typedef void (*PFNREPORT)(const CString& strMessage);
    static PFNLAUNCH s_pfnLaunch;
    static PFNREPORT s_pfnReport;
    // How the launcher opens a web address or a document (ShellExecuteW's
    // signature); tests replace it.
    typedef HINSTANCE(WINAPI* PFNSHELLEXECUTE)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static PFNSHELLEXECUTE s_pfnShellExecute;

    // The arguments as the C runtime's parser splits them.
    static std::vector<CString> SplitArguments(const CString& strArgs);
    // One command line whose parsing gives back exactly the program and
    // the arguments.
    static CString BuildCommandLine(const CString& strProgram, const std::vector<CString>& arguments);
    // The program's full path: a full path must name an existing file; a
    // bare name, or a relative path with folders, is looked up on the search
    // path, never from the current folder. Empty when not found.
    static CString ResolveProgram(const CString& strCommand);
    // A path from a drive's root or a share: nothing in it depends on the
    // current folder.
    static BOOL IsFullPath(const CString& strPath);
    static BOOL IsWebAddress(const CString& strCommand);

    CString m_strName;
    CString m_strArgs;
    CString m_strInitDir;
    UINT m_nCmdId;

protected:
    CString m_strCommandLine;
    HICON m_hToolIcon;
    HICON m_hGreyIcon;

private:
    // The copy itself; an exception from it is reported by the caller.
    BOOL CopyIconToClipboardUnguarded();
};
