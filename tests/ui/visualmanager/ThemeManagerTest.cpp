#include <gtest/gtest.h>

#include "CZaraWinXPThemeManager.h"

// Interim: the theme base answers as on a system without visual styles.
TEST(ThemeManager, GetStandardWindowsThemeWithoutBinding) {
    CZaraWinXPThemeManager theme;
    EXPECT_EQ(CZaraWinXPThemeManager::ThemeNone, theme.GetStandardWindowsTheme());
}
