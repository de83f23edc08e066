#pragma once
// The flat look under test: temporary, its colours rebuilt from distinct
// global colours, with the neighbour tables and glyphs of the drawing tests.

#include "BarsToolbarsTestSupport.h"
#include "CZaraVisualManagerXP.h"
#include "LookTestSupport.h"

namespace looks_test {

class FlatLookTest : public LookTest {
protected:
    void SetUp() override
    {
        LookTest::SetUp();
        PrepareGlyphs();
        m_vm.OnUpdateSystemColors();
    }

    look_test::DistinctColors m_colors;
    CZaraVisualManagerXP m_vm{TRUE};
};

}  // namespace looks_test
