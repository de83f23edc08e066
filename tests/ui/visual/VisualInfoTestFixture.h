#pragma once
// The visual-info record tests compare compact text (no line breaks or
// tabs): the fixture switches the tag manager's formatting off and back.

#include <gtest/gtest.h>

#include "CZaraTagManager.h"

class VisualInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bFormatting = CZaraTagManager::IsFormatting();
        CZaraTagManager::SetFormatting(FALSE);
    }
    void TearDown() override { CZaraTagManager::SetFormatting(m_bFormatting); }

    template <class TRecord>
    static CString TextOf(const TRecord& record)
    {
        CString str;
        record.WriteToTag(str);
        return str;
    }

    BOOL m_bFormatting = TRUE;
};
