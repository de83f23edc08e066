// The flat (VS2012) look paints a property sheet's non-client area: the
// sheet's header band continues into the borders beside it when the sheet
// is drawn in the look's style.

#include <gtest/gtest.h>

#include "CZaraGlobalData.h"
#include "CZaraPropertySheet.h"
#include "CZaraVisualManagerVS2012.h"
#include "DibCanvas.h"
#include "UiDialogsTestResources.h"

namespace sheet_flat_frame_test {

const COLORREF kSentinel = RGB(1, 2, 3);
const COLORREF kHeaderFill = RGB(210, 30, 140);

// The look, filling the sheet's header band in a colour of its own.
class HeaderLook : public CZaraVisualManagerVS2012 {
public:
    HeaderLook() : CZaraVisualManagerVS2012(TRUE) {}
    void OnFillDialogBackground(CDC* pDC, CZaraPropertySheet* pSheet, CRect rect, int& nLineMode) override
    {
        m_pSheet = pSheet;
        m_rectHeader = rect;
        pDC->FillSolidRect(rect, kHeaderFill);
        nLineMode = 0;
    }
    CZaraPropertySheet* m_pSheet = nullptr;
    CRect m_rectHeader{0, 0, 0, 0};
};

// A sheet of one page, made at once.
struct FlatSheet {
    FlatSheet(BOOL bStyled, int nHeader)
    {
        m_sheet.AddPage(&m_page);
        m_sheet.EnableVisualManagerStyle(bStyled);
        m_sheet.SetHeaderHeight(nHeader);
        m_bCreated = m_sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
        m_sheet.GetWindowRect(m_rectWindow);
    }
    ~FlatSheet()
    {
        if (m_sheet.GetSafeHwnd() != nullptr)
            m_sheet.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // The non-client area as the look paints it.
    BOOL Paint(CZaraVisualManagerVS2012& look, DibCanvas& canvas)
    {
        CObList none;
        return look.PaintNcArea(&canvas.DC(), &m_sheet, none);
    }

    CZaraPropertySheet m_sheet{L"Sheet"};
    CZaraPropertyPage m_page{IDD_TEST_PAGE1};
    BOOL m_bCreated = FALSE;
    CRect m_rectWindow;
};

class SheetFlatFrame : public ::testing::Test {
protected:
    SheetFlatFrame()
    {
        g_globalData.m_nBitsPerPixel = 32;
        m_look.OnUpdateSystemColors();
    }
    // Where the look ends the sheet's caption.
    int CaptionBottom(CWnd* pSheet) { return m_look.GetNcBorderSize(pSheet).cy + ::GetSystemMetrics(SM_CYCAPTION); }

    HeaderLook m_look;
};

}  // namespace sheet_flat_frame_test

using sheet_flat_frame_test::SheetFlatFrame;

// The band runs one pixel in from either side, from the caption's bottom
// down by the header's height; only its parts in the borders show.
TEST_F(SheetFlatFrame, TheHeaderBandContinuesIntoTheBorders)
{
    const int nHeader = 30;
    sheet_flat_frame_test::FlatSheet sheet(TRUE, nHeader);
    ASSERT_TRUE(sheet.m_bCreated);
    const int cx = sheet.m_rectWindow.Width(), cy = sheet.m_rectWindow.Height();
    const int yTop = CaptionBottom(&sheet.m_sheet);
    DibCanvas canvas(cx, cy, sheet_flat_frame_test::kSentinel);
    ASSERT_TRUE(sheet.Paint(m_look, canvas));
    EXPECT_EQ(&sheet.m_sheet, m_look.m_pSheet);
    EXPECT_EQ(CRect(1, yTop, cx - 1, yTop + nHeader), m_look.m_rectHeader);
    EXPECT_EQ(sheet_flat_frame_test::kHeaderFill, canvas.Pixel(1, yTop + 5));
    EXPECT_EQ(sheet_flat_frame_test::kHeaderFill, canvas.Pixel(cx - 2, yTop + nHeader - 1));
    EXPECT_NE(sheet_flat_frame_test::kHeaderFill, canvas.Pixel(1, yTop + nHeader));
    EXPECT_NE(sheet_flat_frame_test::kHeaderFill, canvas.Pixel(0, yTop + 5));  // the accent line stays
    EXPECT_EQ(sheet_flat_frame_test::kSentinel, canvas.Pixel(cx / 2, yTop + 5));
}

// A sheet outside the look's style, or without a header, has no band.
TEST_F(SheetFlatFrame, NoBandWithoutTheStyleOrAHeader)
{
    const struct {
        const char* pszName;
        BOOL bStyled;
        int nHeader;
    } cases[] = {{"plain sheet", FALSE, 30}, {"no header", TRUE, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        sheet_flat_frame_test::FlatSheet sheet(c.bStyled, c.nHeader);
        ASSERT_TRUE(sheet.m_bCreated);
        DibCanvas canvas(sheet.m_rectWindow.Width(), sheet.m_rectWindow.Height(), sheet_flat_frame_test::kSentinel);
        ASSERT_TRUE(sheet.Paint(m_look, canvas));
        EXPECT_EQ(nullptr, m_look.m_pSheet);
        EXPECT_NE(sheet_flat_frame_test::kHeaderFill, canvas.Pixel(1, CaptionBottom(&sheet.m_sheet) + 5));
    }
}
