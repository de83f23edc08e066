// The check of caller-given number formats before they reach Format.

#include <gtest/gtest.h>

#include "ZaraNumberFormat.h"

// The format gets a single double, so a conversion wanting anything else would misread it: %s
// would take it for a pointer, and the star in %*f wants an int first. %% uses no argument, so it
// may surround a conversion but does not count as one.
TEST(ZaraNumberFormatTest, OnlyOneFloatingConversionAmongLiteralTextPasses)
{
    struct {
        LPCWSTR lpszFormat;
        BOOL bSafe;
    } cases[] = {
        {L"%.2f", TRUE},
        {L"%.16lf", TRUE},
        {L"%-+ #012.3e", TRUE},
        {L"%G kg", TRUE},
        {L"100%% = %.1f%%", TRUE},
        {L"%a", TRUE},
        {L"%s", FALSE},
        {L"%d %f", FALSE},
        {L"%f %f", FALSE},
        {L"%d", FALSE},
        {L"%%", FALSE},
        {L"abc", FALSE},
        {L"", FALSE},
        {L"%", FALSE},
        {L"%.2", FALSE},
        {L"%*f", FALSE},
        {L"%.*f", FALSE},
        {L"%Lf", FALSE},
        {L"%n", FALSE},
        {L"%1000f", FALSE},
        {L"%.1000f", FALSE},
        {NULL, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bSafe, zara::IsSingleDoubleFormat(c.lpszFormat)) << (c.lpszFormat ? c.lpszFormat : L"NULL");
}
