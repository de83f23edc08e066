/*
 * Checks that window handles are brought to one sign-extended form, so that a handle got by
 * walking the windows equals the one that CreateWindowEx returned.
 */
#include "ZaraWindowHandles.h"

#include <gtest/gtest.h>

namespace {

// The step through ULONG_PTR cuts the 64-bit constant to pointer width on a 32-bit build.
HWND FromBits(unsigned long long bits) { return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(bits)); }

TEST(WindowHandles, AHandleIsItsLow32BitsSignExtended)
{
    // 0x80000044 has bit 31 set, so its upper half becomes ffffffff; 0x7fff0044 has it clear and
    // stays as it is.
    struct Case {
        unsigned long long in, out;
    } cases[] = {
        {0x0000000000010046ull, 0x0000000000010046ull},
        {0x000000007fff0044ull, 0x000000007fff0044ull},
#ifdef _WIN64
        // Wine's GetWindow and GetParent return such a handle zero-extended.
        {0x0000000080000044ull, 0xffffffff80000044ull},
        {0xffffffff80000044ull, 0xffffffff80000044ull},
#endif
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromBits(c.out), zara::SignificantHwnd(FromBits(c.in))) << std::hex << c.in;
    EXPECT_EQ(nullptr, zara::SignificantHwnd(nullptr));
}

TEST(WindowHandles, TheWalkGivesTheHandlesTheWindowsWereMadeWith)
{
    // Destroying this popup at the end destroys both children too, so they need no cleanup of
    // their own.
    HWND hwndParent = ::CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hwndParent);
    HWND hwndFirst = ::CreateWindowExW(0, L"STATIC", L"1", WS_CHILD, 0, 0, 5, 5, hwndParent, nullptr, nullptr, nullptr);
    HWND hwndSecond = ::CreateWindowExW(0, L"STATIC", L"2", WS_CHILD, 0, 0, 5, 5, hwndParent, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hwndSecond);
    // Each new child goes to the bottom of the z-order: the first stays first.
    EXPECT_EQ(hwndFirst, zara::FirstChildWindow(hwndParent));
    EXPECT_EQ(hwndSecond, zara::NextSiblingWindow(hwndFirst));
    EXPECT_EQ(nullptr, zara::NextSiblingWindow(hwndSecond));
    EXPECT_EQ(hwndParent, zara::ParentWindow(hwndSecond));
    EXPECT_EQ(nullptr, zara::FirstChildWindow(hwndFirst));
    ::DestroyWindow(hwndParent);
}

}  // namespace
