// The strings frames show: the library's own and the framework's standard
// ones (idle message, key indicators, print preview prompts).

#include "ZaraFramesResource.h"
#include "ZaraToolbarsResource.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Loads each listed string from the running executable's resources and compares it with the exact
// text, including the newline between a prompt and its tip.
TEST(FrameStringsTest, LibraryAndFrameworkStrings)
{
    const struct {
        UINT id;
        const wchar_t* text;
    } strings[] = {
        {IDS_ZARA_USER_TOOLBARS_LIMIT, L"You can't create more than %d user-defined toolbars!"},
        {IDS_ZARA_RESET_TOOLBAR, L"&Reset Toolbar"},
        {IDS_ZARA_ADD_REMOVE_BUTTONS, L"&Add or Remove Buttons"},
        {0xE001, L"Ready"},
        {59137, L"CAP"},
        {59138, L"NUM"},
        {59139, L"SCRL"},
        {0xE300, L"Close Print Preview\n&Close"},
        {0xE301, L"Toggle One/Two Pages display\nToggle One/Two Pages display"},
        {0xE302, L"Next Page\nNext Page"},
        {0xE303, L"Previous Page\nPrevious Page"},
        {0xE304, L"Print Document\n&Print"},
        {0xE305, L"Zoom In\nZoom In"},
        {0xE306, L"Zoom Out\nZoom Out"},
    };
    for (const auto& s : strings) {
        // Room for 255 characters and the terminator; LoadStringW cuts longer text, so a longer
        // entry would fail to match.
        WCHAR buffer[256] = {};
        const int n = ::LoadStringW(::GetModuleHandleW(nullptr), s.id, buffer, 256);
        // A missing id gives n = 0, hence an empty string that fails against its text and prints
        // the id; the loop still checks the rest.
        EXPECT_EQ(std::wstring(s.text), std::wstring(buffer, n > 0 ? n : 0)) << s.id;
    }
}

}  // namespace
