/*
 * Runs a user-defined command from a toolbar and supplies its icon. Invoke sorts the command text
 * into web address, program or document, resolves it to a full path where one is needed, and
 * passes a LaunchRequest to a replaceable launch function; failures go to a replaceable report
 * function. SetCommand is where a new command text gets its icon, so loading from an archive goes
 * through it as well. The icon handle may be shared or owned, and DeleteIcon tells the two apart
 * before destroying anything.
 */
#include "CZaraUserTool.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraVisualManager.h"
#include "ZaraToolbarsResource.h"

#include <shellapi.h>

#include <algorithm>
#include <vector>

namespace {

// A folder named on PATH that is no full path would be looked for from the
// current folder.
BOOL IsFullFolder(const CString& strFolder)
{
    // "C:\" is the shortest drive form that passes; "C:x" fails, because it depends on the current
    // folder of that drive. The other accepted form is a leading double backslash.
    if (strFolder.GetLength() >= 3 && strFolder[1] == L':' && (strFolder[2] == L'\\' || strFolder[2] == L'/'))
        return TRUE;
    return strFolder.Left(2) == L"\\\\";
}

// Where a bare program name is looked for: the program's own folder, the
// system folders and PATH, as the system's safe order has them, but never
// the current folder, where anything may have been planted.
std::vector<CString> ProgramSearchFolders()
{
    std::vector<CString> folders;
    WCHAR szFolder[MAX_PATH] = {};
    // A return of 0 is a failure and MAX_PATH a cut-off path; in both cases the folder is left out
    // of the list. The two calls below are checked in the same way.
    const DWORD nModule = ::GetModuleFileNameW(nullptr, szFolder, MAX_PATH);
    if (nModule > 0 && nModule < MAX_PATH) {
        CString strModule(szFolder);
        const int nSlash = strModule.ReverseFind(L'\\');
        if (nSlash > 0)
            folders.push_back(strModule.Left(nSlash));
    }
    const UINT nSystem = ::GetSystemDirectoryW(szFolder, MAX_PATH);
    if (nSystem > 0 && nSystem < MAX_PATH)
        folders.emplace_back(szFolder);
    const UINT nWindows = ::GetWindowsDirectoryW(szFolder, MAX_PATH);
    if (nWindows > 0 && nWindows < MAX_PATH)
        folders.emplace_back(szFolder);
    // The first call only asks for the size, which includes the closing null; 0 means there is no
    // PATH to add.
    const DWORD nPath = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (nPath > 0) {
        std::vector<WCHAR> path(nPath + 1, L'\0');
        ::GetEnvironmentVariableW(L"PATH", path.data(), nPath + 1);
        const CString strPath(path.data());
        int nStart = 0;
        // Tokenize skips empty entries and sets nStart to -1 once none is left, which ends the
        // loop.
        for (CString strEntry = strPath.Tokenize(L";", nStart); nStart >= 0; strEntry = strPath.Tokenize(L";", nStart)) {
            strEntry.Trim();
            // PATH entries may be written in quotes; with them left on, the drive test would look
            // at the wrong characters and drop the folder.
            strEntry.Trim(L'"');
            if (IsFullFolder(strEntry))
                folders.push_back(strEntry);
        }
    }
    return folders;
}

BOOL IsFile(const CString& strPath)
{
    // A folder of the same name does not count as a file.
    const DWORD dwAttributes = ::GetFileAttributesW(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A relative path with folders in it ("tools\x.exe"), looked for under
// the same folders as a bare name; the extension is added when the name
// has none. One that starts from the current folder or drive (".\x",
// "..\x", "\x", "C:x") is not looked for at all.
CString SearchRelativeProgram(const CString& strRelative, LPCWSTR lpszExtension)
{
    // The name must not be empty here; SearchProgram returns before this call when it is.
    const WCHAR ch0 = strRelative[0];
    if (ch0 == L'\\' || ch0 == L'/' || strRelative.Find(L':') >= 0)
        return CString();
    const int nFirst = strRelative.FindOneOf(L"\\/");
    const CString strFirst = nFirst >= 0 ? strRelative.Left(nFirst) : strRelative;
    if (strFirst == L"." || strFirst == L"..")
        return CString();
    const int nSlash = std::max(strRelative.ReverseFind(L'\\'), strRelative.ReverseFind(L'/'));
    // The name has no extension when its last dot comes before its last slash: in "tools.v2\x" the
    // dot is at 5 and the slash at 8, so ".exe" is added; in "tools\x.exe" the dot is at 7 and the
    // slash at 5, so it is not.
    const BOOL bAddExtension = lpszExtension != nullptr && strRelative.ReverseFind(L'.') < nSlash;
    for (const CString& strFolder : ProgramSearchFolders()) {
        CString strPath = strFolder;
        strPath.TrimRight(L"\\/");
        strPath += L'\\';
        strPath += strRelative;
        // In each folder the name as typed is tried before the one with the extension; the empty
        // string stands for "no second candidate" and is skipped.
        for (const CString& strCandidate : {strPath, bAddExtension ? strPath + lpszExtension : CString()}) {
            if (strCandidate.IsEmpty() || !IsFile(strCandidate))
                continue;
            WCHAR szFull[MAX_PATH] = {};
            // Brings the path to one form, with forward slashes turned into backslashes. A result
            // that does not fit the buffer is passed over and the search goes on.
            const DWORD nLength = ::GetFullPathNameW(strCandidate, MAX_PATH, szFull, nullptr);
            if (nLength > 0 && nLength < MAX_PATH)
                return szFull;
        }
    }
    return CString();
}

// A program name's full path, or empty. A full path is taken as it is; any
// other name is never looked for from the current folder.
CString SearchProgram(const CString& strName, LPCWSTR lpszExtension)
{
    if (strName.IsEmpty())
        return CString();
    if (IsFullFolder(strName))
        return IsFile(strName) ? strName : CString();
    // Any slash or colon left at this point means the name is neither a full path nor a bare name.
    if (strName.FindOneOf(L"\\/:") >= 0)
        return SearchRelativeProgram(strName, lpszExtension);
    CString strSearch;
    for (const CString& strFolder : ProgramSearchFolders()) {
        if (!strSearch.IsEmpty())
            strSearch += L';';
        strSearch += strFolder;
    }
    WCHAR szPath[MAX_PATH] = {};
    // Given an explicit folder list, SearchPathW looks there alone and not in its default places.
    // It adds the extension only to a name that has none, and returns the needed size, not a path,
    // when the buffer is too small.
    const DWORD nLength = ::SearchPathW(strSearch, strName, lpszExtension, MAX_PATH, szPath, nullptr);
    if (nLength == 0 || nLength >= MAX_PATH)
        return CString();
    return szPath;
}

HICON SharedIcon(UINT nID, HINSTANCE hInstance)
{
    // LR_SHARED leaves the icon with the system, so a handle from here must never go to
    // DestroyIcon.
    const CSize size = g_globalData.m_sizeSmallIcon;
    return static_cast<HICON>(::LoadImageW(hInstance, MAKEINTRESOURCEW(nID), IMAGE_ICON, size.cx, size.cy,
                                           LR_SHARED));
}

HICON DefaultToolIcon()
{
    // Loaded at the first call and kept for the whole run, so IsSharedIcon can recognise it by
    // comparing handles.
    static HICON s_hIcon = [] {
        CZaraLocalResource localResource;
        return SharedIcon(IDI_ZARA_USER_TOOL, AfxGetResourceHandle());
    }();
    return s_hIcon;
}

// The global data's shared user-tool icon: a globe.
HICON WebAddressIcon()
{
    return g_globalData.GetUserToolIcon();
}

// Compares handles, not pictures: a copy of a shared icon made by CopyIcon is a different handle
// and counts as owned.
BOOL IsSharedIcon(HICON hIcon)
{
    return hIcon == DefaultToolIcon() || (hIcon != nullptr && hIcon == WebAddressIcon());
}

// Starts a prepared request: addresses and documents through the shell, programs through
// CreateProcessW. It does not wait for what it starts, and it shows no message of its own; Invoke
// reports a FALSE.
BOOL LaunchTool(const CZaraUserTool::LaunchRequest& request)
{
    if (request.bWebAddress || request.bDocument) {
        // No verb: the file type's default action.
        CWnd* pMain = AfxGetMainWnd();
        CZaraUserTool::PFNSHELLEXECUTE pfn =
            CZaraUserTool::s_pfnShellExecute != nullptr ? CZaraUserTool::s_pfnShellExecute : &::ShellExecuteW;
        const HINSTANCE hResult =
            pfn(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr, nullptr, request.strProgram, nullptr,
                request.strInitDir.IsEmpty() ? nullptr : request.strInitDir.GetString(), SW_SHOWNORMAL);
        // ShellExecuteW signals success by a value above 32; the HINSTANCE is no real module
        // handle.
        return reinterpret_cast<INT_PTR>(hResult) > 32;
    }
    // CreateProcessW may write into the command line, so it gets the buffer of a local string. The
    // program's path is also passed by itself, so the system need not work out from the line where
    // the program name ends.
    CString strCommandLine = CZaraUserTool::BuildCommandLine(request.strProgram, request.arguments);
    STARTUPINFOW si = {sizeof(si)};
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessW(request.strProgram, strCommandLine.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr,
                          request.strInitDir.IsEmpty() ? nullptr : request.strInitDir.GetString(), &si, &pi))
        return FALSE;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return TRUE;
}

void ReportTool(const CString& strMessage)
{
    CWnd* pMain = AfxGetMainWnd();
    ::MessageBoxW(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr, strMessage, nullptr, MB_OK | MB_ICONWARNING);
}

}  // namespace

// With VERSIONABLE_SCHEMA, an archive holding another schema number is not refused by MFC but
// reaches Serialize, which reads the same five fields whatever the number.
IMPLEMENT_SERIAL(CZaraUserTool, CObject, VERSIONABLE_SCHEMA | 1)

CZaraUserTool::PFNLAUNCH CZaraUserTool::s_pfnLaunch = LaunchTool;
// May be null: failures then go unreported, but the methods still return FALSE.
CZaraUserTool::PFNREPORT CZaraUserTool::s_pfnReport = ReportTool;
// When this is null, LaunchTool falls back to ShellExecuteW itself.
CZaraUserTool::PFNSHELLEXECUTE CZaraUserTool::s_pfnShellExecute = &::ShellExecuteW;

CZaraUserTool::CZaraUserTool() : m_nCmdId(0), m_hToolIcon(nullptr), m_hGreyIcon(nullptr) {}

CZaraUserTool::~CZaraUserTool()
{
    DeleteIcon();
}

// Both branches must keep the same order: name, command, arguments, start folder, id. The icon is
// not stored.
void CZaraUserTool::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsLoading()) {
        CString strCmd;
        ar >> m_strName >> strCmd >> m_strArgs >> m_strInitDir;
        DWORD dwId = 0;
        ar >> dwId;
        m_nCmdId = dwId;
        // Going through SetCommand loads the icon for the command just read; assigning the member
        // directly would leave the old one.
        SetCommand(strCmd);
    } else {
        ar << m_strName << m_strCommandLine << m_strArgs << m_strInitDir << static_cast<DWORD>(m_nCmdId);
    }
}

BOOL CZaraUserTool::IsWebAddress(const CString& strCommand)
{
    CString strLower = strCommand;
    strLower.MakeLower();
    for (LPCWSTR lpszScheme : {L"http://", L"https://", L"ftp://", L"mailto:"}) {
        if (strLower.Find(lpszScheme) == 0)
            return TRUE;
    }
    return FALSE;
}

BOOL CZaraUserTool::IsFullPath(const CString& strPath)
{
    return IsFullFolder(strPath);
}

CString CZaraUserTool::ResolveProgram(const CString& strCommand)
{
    return SearchProgram(strCommand, L".exe");
}

// Splits by the system's own quoting rules: the text "a b" c, with its quotes, becomes the two
// arguments a b and c. The list is empty for blank text and also when the parser fails.
std::vector<CString> CZaraUserTool::SplitArguments(const CString& strArgs)
{
    std::vector<CString> arguments;
    CString strTrimmed = strArgs;
    strTrimmed.Trim();
    if (strTrimmed.IsEmpty())
        return arguments;
    // The parser takes its first word as a program name by other rules:
    // give it one of its own.
    CString strLine = L"x " + strArgs;
    int nCount = 0;
    LPWSTR* ppArgs = ::CommandLineToArgvW(strLine, &nCount);
    if (ppArgs == nullptr)
        return arguments;
    // Starts at 1 to pass over the "x" put in front.
    for (int i = 1; i < nCount; i++)
        arguments.emplace_back(ppArgs[i]);
    ::LocalFree(ppArgs);
    return arguments;
}

// The reverse of SplitArguments: the quoting is such that a program using the usual parsing rules
// gets back the same strings.
CString CZaraUserTool::BuildCommandLine(const CString& strProgram, const std::vector<CString>& arguments)
{
    // The program in quotes (a path holds no quote), then each argument
    // quoted where needed: backslashes before a quote are doubled and the
    // quote escaped.
    CString strLine = L"\"" + strProgram + L"\"";
    for (const CString& strArg : arguments) {
        strLine += L' ';
        // An argument without blanks or quotes goes in as it is, backslashes included. An empty
        // one must take the quoted way, since "" is the only trace it can leave on the line.
        if (!strArg.IsEmpty() && strArg.FindOneOf(L" \t\n\v\"") < 0) {
            strLine += strArg;
            continue;
        }
        strLine += L'"';
        // Backslashes are held back and counted, because how many to write depends on the
        // character after them.
        int nBackslashes = 0;
        for (int i = 0; i < strArg.GetLength(); i++) {
            const WCHAR ch = strArg[i];
            if (ch == L'\\') {
                nBackslashes++;
                continue;
            }
            if (ch == L'"') {
                // One backslash before a quote becomes three: two for the backslash itself and one
                // to escape the quote.
                strLine += CString(L'\\', nBackslashes * 2 + 1);
                strLine += L'"';
            } else {
                strLine += CString(L'\\', nBackslashes);
                strLine += ch;
            }
            nBackslashes = 0;
        }
        strLine += CString(L'\\', nBackslashes * 2);
        strLine += L'"';
    }
    return strLine;
}

// An empty command returns FALSE silently; every later failure is passed to s_pfnReport first. The
// arguments of a web address are ignored.
BOOL CZaraUserTool::Invoke()
{
    if (m_strCommandLine.IsEmpty())
        return FALSE;
    LaunchRequest request;
    request.strInitDir = m_strInitDir;
    if (IsWebAddress(m_strCommandLine)) {
        request.strProgram = m_strCommandLine;
        request.bWebAddress = TRUE;
    } else {
        request.strProgram = ResolveProgram(m_strCommandLine);
        // A dot counts as the start of an extension only after the last slash: "C:\v1.2\tool" has
        // its dot at 5 and its slash at 7, hence no extension. For a program that was not found
        // both are -1, and the extension is empty too.
        const int nDot = request.strProgram.ReverseFind(L'.');
        const int nSlash = std::max(request.strProgram.ReverseFind(L'\\'), request.strProgram.ReverseFind(L'/'));
        CString strExt = nDot > nSlash ? request.strProgram.Mid(nDot) : CString();
        strExt.MakeLower();
        const BOOL bProgram = strExt == L".exe" || strExt == L".com";
        std::vector<CString> arguments = SplitArguments(m_strArgs);
        // A document opens with its file type's action, which may hand the
        // arguments to an interpreter: it takes none. Only the full path the
        // user typed names it; a bare name is looked for as a program alone.
        const BOOL bDocument = !bProgram && IsFullPath(m_strCommandLine) && arguments.empty();
        // An empty path means nothing was found. A file that was found is still refused when it is
        // neither .exe nor .com and was typed as a bare name or comes with arguments.
        if (request.strProgram.IsEmpty() || (!bProgram && !bDocument)) {
            CString strMessage;
            strMessage.Format(zara::LoadLibraryString(request.strProgram.IsEmpty() ? IDS_ZARA_TOOL_NOT_FOUND
                                                                         : IDS_ZARA_TOOL_NOT_PROGRAM),
                              m_strCommandLine.GetString());
            if (s_pfnReport != nullptr)
                s_pfnReport(strMessage);
            return FALSE;
        }
        if (bProgram)
            request.arguments = std::move(arguments);
        else
            request.bDocument = TRUE;
    }
    if (s_pfnLaunch == nullptr || !s_pfnLaunch(request)) {
        CString strMessage;
        strMessage.Format(zara::LoadLibraryString(IDS_ZARA_TOOL_NOT_STARTED), m_strCommandLine.GetString());
        if (s_pfnReport != nullptr)
            s_pfnReport(strMessage);
        return FALSE;
    }
    return TRUE;
}

// The caller cannot tell from the result who owns it: an icon from SHGetFileInfoW belongs to the
// caller, a default one is shared. DeleteIcon sorts this out later through IsSharedIcon.
HICON CZaraUserTool::LoadToolIcon()
{
    // A web address is no file to look for.
    if (IsWebAddress(m_strCommandLine))
        return LoadDefaultIcon();
    // A full path goes to the shell without a check that the file exists; other names must first
    // be found by the search.
    const CString strPath =
        IsFullPath(m_strCommandLine) ? m_strCommandLine : SearchProgram(m_strCommandLine, nullptr);
    if (strPath.IsEmpty())
        return LoadDefaultIcon();
    SHFILEINFOW info = {};
    if (::SHGetFileInfoW(strPath, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SHELLICONSIZE | SHGFI_SMALLICON) &&
        info.hIcon != nullptr)
        return info.hIcon;
    return LoadDefaultIcon();
}

HICON CZaraUserTool::LoadDefaultIcon()
{
    if (IsWebAddress(m_strCommandLine) && WebAddressIcon() != nullptr)
        return WebAddressIcon();
    return DefaultToolIcon();
}

void CZaraUserTool::DeleteIcon()
{
    if (m_hToolIcon != nullptr && !IsSharedIcon(m_hToolIcon))
        ::DestroyIcon(m_hToolIcon);
    // The grey icon is made for this tool alone, so it needs no test for sharing.
    if (m_hGreyIcon != nullptr)
        ::DestroyIcon(m_hGreyIcon);
    // Cleared so that a later call, such as the one from the destructor, does not destroy the same
    // handles again.
    m_hToolIcon = nullptr;
    m_hGreyIcon = nullptr;
}

void CZaraUserTool::CopyFrom(const CZaraUserTool& src)
{
    // Without this test, DeleteIcon would destroy the very icon that is to be copied.
    if (&src == this)
        return;
    DeleteIcon();
    m_nCmdId = src.m_nCmdId;
    // A copy of its own, even of a shared icon, so that either tool can go without touching the
    // other's handle. The grey icon is not copied; DrawIcon makes it when needed.
    m_hToolIcon = src.m_hToolIcon != nullptr ? ::CopyIcon(src.m_hToolIcon) : nullptr;
    m_strName = src.m_strName;
    m_strArgs = src.m_strArgs;
    m_strInitDir = src.m_strInitDir;
    // Set directly, because SetCommand would load an icon anew over the one just copied.
    m_strCommandLine = src.m_strCommandLine;
}

void CZaraUserTool::SetCommand(LPCTSTR lpszCmd)
{
    const CString strCmd = lpszCmd != nullptr ? lpszCmd : L"";
    // The same text again keeps the present icon and spares the file lookup.
    if (strCmd == m_strCommandLine)
        return;
    m_strCommandLine = strCmd;
    // The grey icon goes as well, since it was made from the old command's icon. An empty command
    // is left with no icon, and DrawIcon then draws nothing.
    DeleteIcon();
    if (!m_strCommandLine.IsEmpty())
        m_hToolIcon = LoadToolIcon();
}

void CZaraUserTool::DrawIcon(CDC* pDC, const CRect& rect)
{
    HICON hIcon = m_hToolIcon;
    if (hIcon == nullptr)
        return;
    // A look of grey images shows a grey copy, made once.
    if (CZaraVisualManager::GetInstance()->IsMonochromeImages()) {
        // Kept until DeleteIcon. If it cannot be made, the coloured icon is drawn and the next
        // drawing tries again.
        if (m_hGreyIcon == nullptr)
            m_hGreyIcon = g_globalUtils.CreateImagesFromIcon(m_hToolIcon);
        if (m_hGreyIcon != nullptr)
            hIcon = m_hGreyIcon;
    }
    // GetIconInfo creates new bitmaps that the caller must delete; without that, every drawing
    // would leak two GDI objects.
    ICONINFO info = {};
    if (!::GetIconInfo(hIcon, &info))
        return;
    BITMAP bm = {};
    ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    // An icon without a colour bitmap keeps two masks one above the other, so a mask 32 high means
    // an icon 16 high. The handle deleted above is only compared with null here.
    const int cy = info.hbmColor != nullptr ? bm.bmHeight : bm.bmHeight / 2;
    // Centres the icon at its own size: 16 wide in a 24 wide rectangle starts 4 in. A larger icon
    // starts at the edge and is not shrunk, so it can reach past the rectangle.
    const int dx = std::max(0, (rect.Width() - static_cast<int>(bm.bmWidth)) / 2);
    const int dy = std::max(0, (rect.Height() - cy) / 2);
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left + dx, rect.top + dy, hIcon, bm.bmWidth, cy, 0, nullptr, DI_NORMAL);
}

// Lets no exception out: whatever the inner method throws becomes a report and FALSE.
BOOL CZaraUserTool::CopyIconToClipboard()
{
    try {
        return CopyIconToClipboardUnguarded();
    } catch (CException* e) {
        // MFC exceptions caught by pointer must be released through Delete.
        e->Delete();
    } catch (...) {
    }
    if (s_pfnReport != nullptr)
        s_pfnReport(zara::LoadLibraryString(IDS_ZARA_INTERNAL_ERROR));
    return FALSE;
}

BOOL CZaraUserTool::CopyIconToClipboardUnguarded()
{
    const CSize size = g_globalData.m_sizeSmallIcon;
    CWindowDC dcScreen(nullptr);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dcScreen, size.cx, size.cy)) {
        if (s_pfnReport != nullptr)
            s_pfnReport(zara::LoadLibraryString(IDS_ZARA_CANNOT_COPY_IMAGE));
        return FALSE;
    }
    {
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dcScreen);
        CBitmap* pOld = dcMem.SelectObject(&bitmap);
        // The screen-compatible bitmap starts with undefined content and carries no transparency,
        // so the button face colour is laid under the icon.
        dcMem.FillRect(CRect(CPoint(0, 0), size), &g_globalData.m_brBtnFace);
        DrawIcon(&dcMem, CRect(CPoint(0, 0), size));
        // The bitmap must be out of the memory DC before it is handed to the clipboard.
        dcMem.SelectObject(pOld);
    }
    CWnd* pMain = AfxGetMainWnd();
    if (!::OpenClipboard(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr)) {
        if (s_pfnReport != nullptr)
            s_pfnReport(zara::LoadLibraryString(IDS_ZARA_CANNOT_COPY_IMAGE));
        return FALSE;
    }
    BOOL bDone = ::EmptyClipboard() && ::SetClipboardData(CF_BITMAP, bitmap.GetSafeHandle()) != nullptr;
    // After a successful SetClipboardData the system owns the bitmap, and Detach keeps the CBitmap
    // destructor from deleting it. After a failure it is still ours and the destructor frees it.
    if (bDone)
        bitmap.Detach();
    ::CloseClipboard();
    // Reported only once the clipboard is closed, so a message box does not keep other programs
    // from using it.
    if (!bDone && s_pfnReport != nullptr)
        s_pfnReport(zara::LoadLibraryString(IDS_ZARA_CANNOT_COPY_IMAGE));
    return bDone;
}
