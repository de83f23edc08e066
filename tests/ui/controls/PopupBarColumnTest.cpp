// The popup bars of the controls fill their popup themselves: none of them
// keeps the image column of a menu, whatever its flag says.
#include <gtest/gtest.h>

#include "CZaraCalculator.h"
#include "CZaraCalendarBar.h"
#include "CZaraColorBar.h"

#include <memory>

namespace {

TEST(PopupBarColumn, ColourCalendarAndCalculatorBarsHaveNoImageColumn)
{
    struct Case {
        const char* pszName;
        std::unique_ptr<CZaraPopupMenuBar> pBar;
        BOOL bImageColumn;
    };
    Case cases[] = {{"menu bar", std::make_unique<CZaraPopupMenuBar>(), TRUE},
                    {"colour bar", std::make_unique<CZaraColorBar>(), FALSE},
                    {"calendar bar", std::make_unique<CZaraCalendarBar>(), FALSE},
                    {"calculator", std::make_unique<CZaraCalculator>(), FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(c.pBar->HasImageColumn(), c.bImageColumn);
    }
}

}  // namespace
