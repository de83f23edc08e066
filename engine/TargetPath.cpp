/*
 * Turns a wanted folder and file name into a full path that was free when tested, creating the
 * folder's last level on the way. MakeTargetPath splits the name at its last dot and
 * MakeUniqueFilePath does the rest: it cleans both parts, settles the folder, shortens a long base
 * and counts up until FileExists answers FALSE. Base and extension travel by reference, so the
 * name handed back matches the path.
 */
#include "TargetPath.h"

#include <windows.h>

#include <wctype.h>

namespace engine {

namespace {

// A folder counts as there too, so its name is passed over like a file's.
bool PathIsThere(const CString& path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

CString WithoutTrailingBackslashes(CString path)
{
    path.TrimRight(L'\\');
    return path;
}

CString JoinFilePath(const CString& folder, const CString& base, const CString& extension)
{
    CString path = folder + L"\\" + base;
    if (!extension.IsEmpty())
        path += L"." + extension;
    return path;
}

}  // namespace

CString NormalizeTargetFileName(CString name)
{
    const int slash = name.ReverseFind(L'\\');
    if (slash > 0) {
        name = name.Mid(slash + 1);
        name.Trim(L'\\');
        name.Trim(L' ');
    }
    const int dot = name.ReverseFind(L'.');
    if (dot > 0) {
        CString extension = name.Mid(dot + 1);
        extension.MakeLower();
        extension.Trim();
        // The extension is lowered and trimmed for this test only: "mail.NSF" stays as it is,
        // while "mail.v2" becomes "mail.v2.nsf".
        if (extension != L"nsf")
            name += L".nsf";
    } else {
        name += L".nsf";
    }
    return name;
}

CString MakeTargetPath(const CString& folder, CString& name, const CString& programFolder)
{
    CString base = name;
    CString extension;
    const int dot = base.ReverseFind(L'.');
    if (dot > 0) {
        extension = base.Mid(dot + 1);
        base = base.Left(dot);
    }
    // The call may alter base and extension, so name is rebuilt only after it: with "mail.nsf"
    // taken, name becomes "mail1.nsf".
    CString path = MakeUniqueFilePath(folder, base, extension, programFolder);
    name = extension.IsEmpty() ? base : base + L"." + extension;
    return path;
}

CString MakeUniqueFilePath(const CString& folder, CString& base, CString& extension, const CString& programFolder)
{
    base = SanitizeFileName(base);
    extension = SanitizeFileName(extension);
    // Blanks kept between control characters are dropped too: the existence
    // test trims the name, and would look at another file than the one made.
    base.Trim();
    if (base.IsEmpty())
        base = L"Unknown";
    extension.Trim(L'.');

    // A drive path keeps its place; anything else goes below the program.
    const CString directory =
        folder.Find(L":\\") == 1 ? CreateFolderPath(folder) : CreateProgramSubFolder(programFolder, folder);

    if (JoinFilePath(directory, base, extension).GetLength() > kTargetPathLimit) {
        const int keep = kTargetPathLimit - 1 - extension.GetLength() - directory.GetLength();
        // A cut that ends in a blank would have the existence test (which
        // trims) look at another file than the one created.
        if (keep > 0) {
            base = base.Left(keep);
            base.TrimRight();
        }
    }
    CString candidate = base;
    // The number goes onto the original base each time, giving "mail1", then "mail2", not
    // "mail12".
    for (int counter = 1; FileExists(directory, candidate, extension); ++counter)
        candidate.Format(L"%s%d", static_cast<LPCWSTR>(base), counter);
    base = candidate;
    return JoinFilePath(directory, base, extension);
}

CString SanitizeFileName(const CString& text)
{
    // The backslash and colon are among them, so the result stays one path level: "out\mail"
    // becomes "outmail".
    static const wchar_t kRemoved[] = L"\n\t\r*/?<>\"|:\\";
    CString result;
    for (int i = 0; i < text.GetLength(); ++i)
        if (!wcschr(kRemoved, text[i]))
            result += text[i];
    result.TrimRight();
    result.TrimLeft();
    CString visible;
    // Drops the control characters not listed above. It runs after the trim, so blanks that stood
    // beside them can survive at the ends.
    for (int i = 0; i < result.GetLength(); ++i)
        if (result[i] > 0x1F)
            visible += result[i];
    return visible;
}

BOOL FileExists(CString folder, CString name, CString extension)
{
    folder.Trim();
    name.Trim();
    if (name.IsEmpty() || folder.IsEmpty())
        return FALSE;
    extension.Trim();
    return PathIsThere(JoinFilePath(WithoutTrailingBackslashes(folder), name, extension)) ? TRUE : FALSE;
}

CString CreateProgramSubFolder(const CString& parent, const CString& subFolder)
{
    CString path = WithoutTrailingBackslashes(parent) + L"\\" + SanitizeFileName(subFolder);
    if (path.GetLength() > kTargetPathLimit)
        path = WithoutTrailingBackslashes(path.Left(kTargetPathLimit));
    // CreateDirectoryW makes one level only, so parent has to exist already.
    if (!PathIsThere(path))
        CreateDirectoryW(path, nullptr);
    return path;
}

CString CreateFolderPath(const CString& path)
{
    CString parent = WithoutTrailingBackslashes(path);
    CString leaf;
    // Splits "D:\out\mail" into "D:\out" and "mail"; for "D:\" the leaf stays empty and the join
    // gives "D:\" again.
    const int slash = parent.ReverseFind(L'\\');
    if (slash > 0) {
        leaf = parent.Mid(slash + 1);
        parent = parent.Left(slash);
    }
    return CreateProgramSubFolder(parent, leaf);
}

}  // namespace engine
