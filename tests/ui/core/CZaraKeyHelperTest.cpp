/*
 * Checks how accelerators are turned into text such as Ctrl+Shift+F5. The formatting tests replace
 * the key name lookup with a fake fed from a map, so their results do not depend on the system's
 * language; the last test uses the real lookup and builds its expectations from it. Capitalising
 * of key names is also tested by itself.
 */
#include "CZaraKeyHelper.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Key names of our own, looked up by scan code and extended bit, so that
// the formatting is checked whatever names the system has.
std::map<LONG, CString> g_fakeNames;

// Builds the value that GetKeyNameText expects: repeat count 1 in the low word, scan code in bits
// 16 to 23, extended flag in bit 24. Scan code 0x3F gives 0x003F0001. The map is searched by the
// whole value, so the helper must build exactly the same one.
LONG KeyLParam(UINT uiVirtKey, bool bExtended)
{
    UINT uiScan = ::MapVirtualKeyExW(uiVirtKey, MAPVK_VK_TO_VSC, ::GetKeyboardLayout(0));
    return static_cast<LONG>(((uiScan & 0xFF) << 16) | 1 | (bExtended ? (1L << 24) : 0));
}

// Returns 0 for an unknown key, as the system function does, and otherwise the length of the text
// after any truncation to the buffer.
int FakeKeyNameText(LONG lParam, LPWSTR lpszName, int cchName)
{
    auto it = g_fakeNames.find(lParam);
    if (it == g_fakeNames.end())
        return 0;
    lstrcpynW(lpszName, it->second, cchName);
    return lstrlenW(lpszName);
}

CString FormatAccel(BYTE fVirt, WORD key)
{
    ACCEL accel = {fVirt, key, 100};
    // The old text shows that Format replaces the string instead of appending to it.
    CString str(L"stale");
    CZaraKeyHelper(&accel).Format(str);
    return str;
}

class KeyHelperFakeNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Filled at run time because the scan codes depend on the active keyboard layout.
        g_fakeNames = {
            {KeyLParam(VK_CONTROL, false), L"CTRL"},  {KeyLParam(VK_SHIFT, false), L"SHIFT"},
            {KeyLParam(VK_MENU, false), L"ALT"},      {KeyLParam(VK_F5, false), L"F5"},
            {KeyLParam('S', false), L"S"},            {KeyLParam(VK_PRIOR, true), L"PAGE UP"},
            {KeyLParam(VK_PRIOR, false), L"NUM 9"},   {KeyLParam(VK_PAUSE, false), L"BREAK"},
        };
        m_pfnOld = zara::SetKeyNameTextFn(FakeKeyNameText);
    }
    void TearDown() override { zara::SetKeyNameTextFn(m_pfnOld); }
    zara::KeyNameTextFn m_pfnOld = nullptr;
};

TEST_F(KeyHelperFakeNames, AcceleratorTexts)
{
    struct Case {
        BYTE fVirt;
        WORD key;
        LPCTSTR expected;
    };
    // Modifiers appear as Ctrl, Shift, Alt. Page Up shares its scan code with numpad 9, so losing
    // the extended bit would give "Num 9". The map answers BREAK for VK_PAUSE, so "Pause" cannot
    // come from the lookup. Without FVIRTKEY the key is a character and keeps its case.
    const Case cases[] = {
        {FVIRTKEY | FCONTROL, 'S', L"Ctrl+S"},
        {FVIRTKEY | FCONTROL | FSHIFT, VK_F5, L"Ctrl+Shift+F5"},
        {FVIRTKEY | FSHIFT | FCONTROL | FALT, VK_F5, L"Ctrl+Shift+Alt+F5"},
        // The dedicated navigation keys are named with the extended bit.
        {FVIRTKEY | FALT, VK_PRIOR, L"Alt+Page up"},
        {FVIRTKEY, VK_PAUSE, L"Pause"},
        {FSHIFT, 'a', L"Shift+a"},
        {0, 'x', L"x"},
        // Escape as a character has no text of its own.
        {FCONTROL, 27, L"Ctrl+"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, FormatAccel(c.fVirt, c.key).GetString()) << CStringA(c.expected).GetString();

    CString str(L"stale");
    // Without an accelerator the text is emptied.
    CZaraKeyHelper().Format(str);
    EXPECT_TRUE(str.IsEmpty());
}

TEST(KeyHelper, NamesAreCapitalisedAfterTheirFirstLetter)
{
    struct Case {
        LPCTSTR name;
        LPCTSTR expected;
    };
    // The first letter need not be the first character: in "+ (KEYPAD)" the K stays upper case and
    // only what follows is lowered.
    const Case cases[] = {
        {L"CTRL", L"Ctrl"},       {L"PAGE UP", L"Page up"}, {L"NUM 5", L"Num 5"},
        {L"5", L"5"},             {L"", L""},               {L"+ (KEYPAD)", L"+ (Keypad)"},
        {L"\u00c9CHAP", L"\u00c9chap"}, {L"f5", L"F5"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, zara::CapitaliseKeyName(c.name).GetString());
}

TEST(KeyHelper, SystemKeyNamesAreUsed)
{
    // A failed lookup gives an empty string, which the assertions below catch before names are
    // compared.
    auto systemName = [](UINT uiVirtKey) {
        wchar_t szName[64] = {};
        int n = ::GetKeyNameTextW(KeyLParam(uiVirtKey, false), szName, 50);
        return zara::CapitaliseKeyName(CString(szName, n > 0 ? n : 0));
    };
    CString strCtrl = systemName(VK_CONTROL);
    CString strShift = systemName(VK_SHIFT);
    CString strF5 = systemName(VK_F5);
    ASSERT_FALSE(strCtrl.IsEmpty());
    ASSERT_FALSE(strF5.IsEmpty());
    EXPECT_STREQ((strCtrl + L"+" + strShift + L"+" + strF5).GetString(),
                 FormatAccel(FVIRTKEY | FCONTROL | FSHIFT, VK_F5).GetString());
    EXPECT_STREQ((strCtrl + L"+" + systemName('S')).GetString(), FormatAccel(FVIRTKEY | FCONTROL, 'S').GetString());
}

}  // namespace
