/*
 * Builds the list of fuzz targets and gives them shared helpers for reading a file and for moving
 * text between UTF-16 and UTF-8. AllTargets hands one vector by reference to the Add function of
 * each area and returns what they made of it. A file that cannot be opened and a conversion that
 * yields nothing both come back as an empty result.
 */
#include "FuzzTarget.h"

#include <algorithm>

namespace fuzz {

bool g_bFreshFrames = false;

std::vector<Target> AllTargets()
{
    std::vector<Target> targets;
    AddNotesTargets(targets);
    AddArchiveTargets(targets);
    AddRegistryTargets(targets);
    AddTagTargets(targets);
    AddImageTargets(targets);
    AddClipboardTargets(targets);
    AddStyleTargets(targets);
    AddLayoutTargets(targets);
    AddMdiTargets(targets);
    AddDialogTargets(targets);
    AddVisualStateTargets(targets);
    return targets;
}

Bytes ReadBytes(const std::wstring& path)
{
    Bytes bytes;
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(::GetFileSize(h, nullptr));
    DWORD read = 0;
    ::ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    // ReadFile may deliver fewer bytes than were asked for, so the buffer is cut to the count it
    // reported.
    bytes.resize(read);
    ::CloseHandle(h);
    return bytes;
}

Bytes Utf8(const std::wstring& text)
{
    // This call only measures. The length is passed explicitly, so no terminator is counted and a
    // null inside the text is converted like any other character.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                        nullptr, nullptr);
    Bytes bytes(static_cast<size_t>(std::max(n, 0)));
    if (n > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                              reinterpret_cast<char*>(bytes.data()), n, nullptr, nullptr);
    return bytes;
}

// Invalid sequences become U+FFFD, as a reader of a UTF-8 file would see
// them after its own conversion.
std::wstring Wide(const Bytes& bytes)
{
    // MultiByteToWideChar fails on a length of zero, so empty input is answered here.
    if (bytes.empty())
        return std::wstring();
    const char* p = reinterpret_cast<const char*>(bytes.data());
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, p, static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(std::max(n, 0)), L'\0');
    if (n > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, p, static_cast<int>(bytes.size()), &text[0], n);
    return text;
}

}  // namespace fuzz
