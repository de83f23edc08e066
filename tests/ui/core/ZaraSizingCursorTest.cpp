/*
 * Runs a table of hit-test codes through the cursor lookup and the cursor setter, and expects a
 * null lookup and a refused set for the codes that are no sizing edge or corner.
 */
#include <gtest/gtest.h>

#include "ZaraSizingCursor.h"

TEST(SizingCursor, BorderCodesAndTheRest)
{
    const struct {
        UINT nHit;
        LPCTSTR lpszCursor;
    } cases[] = {
        {HTLEFT, IDC_SIZEWE},         {HTRIGHT, IDC_SIZEWE},        {HTTOP, IDC_SIZENS},
        {HTBOTTOM, IDC_SIZENS},       {HTTOPLEFT, IDC_SIZENWSE},    {HTBOTTOMRIGHT, IDC_SIZENWSE},
        {HTTOPRIGHT, IDC_SIZENESW},   {HTBOTTOMLEFT, IDC_SIZENESW}, {HTCAPTION, nullptr},
        {HTCLIENT, nullptr},          {HTNOWHERE, nullptr},         {HTBORDER, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.lpszCursor, zara::SizingCursorOfHitCode(c.nHit)) << c.nHit;
        EXPECT_EQ(c.lpszCursor != nullptr, !!zara::SetSizingCursor(c.nHit)) << c.nHit;
    }
    // A border code sets the system's cursor of its kind.
    ASSERT_TRUE(zara::SetSizingCursor(HTTOPRIGHT));
    // System cursors loaded with a null instance are shared, so equal handles mean the same
    // cursor.
    EXPECT_EQ(::LoadCursor(nullptr, IDC_SIZENESW), ::GetCursor());
}
