// The font combo box without the customisation library: it fills itself
// from whatever font list is registered, says so when none is, and draws an
// item's separator line as the plain combo does.
#include <gtest/gtest.h>

#include "CZaraFontComboBox.h"
#include "CZaraFontDesc.h"
#include "CZaraGlobalData.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"
#include "ZaraFontListSource.h"

namespace {

void TwoFonts(int, BYTE, BYTE, CPtrList& lstFonts)
{
    for (const wchar_t* pszName : {L"Alpha Sans", L"Beta Serif"})
        lstFonts.AddTail(new CZaraFontDesc(pszName, L"", ANSI_CHARSET, FF_SWISS, RASTER_FONTTYPE, 0));
}

class FontComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), L"font host",
                                  WS_POPUP | WS_VISIBLE, 20, 20, 300, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (box.GetSafeHwnd() != nullptr)
            box.DestroyWindow();
        host.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    void Create()
    {
        ASSERT_TRUE(box.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                               CRect(0, 0, 200, 200), &host, 1));
    }
    // The item as drawn into a bitmap of its own size.
    void Draw(int nIndex, DibCanvas& canvas)
    {
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = static_cast<UINT>(nIndex);
        dis.hwndItem = box.GetSafeHwnd();
        dis.hDC = canvas.DC().GetSafeHdc();
        dis.rcItem = CRect(0, 0, 200, 20);
        dis.itemData = box.GetItemData(nIndex);
        box.DrawItem(&dis);
    }

    ControlsHostWnd host;
    CZaraFontComboBox box;
};

}  // namespace

// With no font list registered the combo cannot fill itself and says so;
// with one it lists each font once.
TEST_F(FontComboBoxTest, SetupAnswersWhetherItHadFontsToList)
{
    const zara::FontListFn pfnSaved = zara::GetFontListSource();
    const ScopedRestore restore([pfnSaved] { zara::SetFontListSource(pfnSaved); });
    zara::SetFontListSource(nullptr);
    Create();
    EXPECT_FALSE(box.Setup());
    EXPECT_EQ(0, box.GetCount());

    zara::SetFontListSource(TwoFonts);
    EXPECT_TRUE(box.Setup());
    ASSERT_EQ(2, box.GetCount());
    CString strFirst;
    box.GetLBText(0, strFirst);
    EXPECT_EQ(CString(L"Alpha Sans"), strFirst);
    ASSERT_NE(nullptr, box.GetFontDesc(1));
    EXPECT_EQ(CString(L"Beta Serif"), box.GetFontDesc(1)->m_strName);
}

// A listed font has an extent; an index outside the list has none.
TEST_F(FontComboBoxTest, AnIndexOutsideTheListHasNoExtent)
{
    const zara::FontListFn pfnSaved = zara::GetFontListSource();
    const ScopedRestore restore([pfnSaved] { zara::SetFontListSource(pfnSaved); });
    zara::SetFontListSource(TwoFonts);
    Create();
    ASSERT_EQ(2, box.GetCount());
    CClientDC dc(&box);
    EXPECT_GT(box.GetItemExtent(&dc, 1).cx, dc.GetTextExtent(CString(L"Beta Serif")).cx);
    for (int nIndex : {-1, 2, 40}) {
        SCOPED_TRACE(nIndex);
        EXPECT_EQ(CSize(0, 0), box.GetItemExtent(&dc, nIndex));
    }
}

// An item marked as a separator gets the line along its top, in the button
// shadow colour, after its text; the others none.
TEST_F(FontComboBoxTest, AnItemMarkedAsASeparatorDrawsItsLine)
{
    const zara::FontListFn pfnSaved = zara::GetFontListSource();
    const ScopedRestore restore([pfnSaved] { zara::SetFontListSource(pfnSaved); });
    zara::SetFontListSource(TwoFonts);
    Create();
    ASSERT_EQ(2, box.GetCount());
    box.GetItemRecord(1, TRUE)->m_bSeparator = TRUE;
    const COLORREF clrLine = g_globalData.m_clrBtnShadow;
    struct Case {
        int nIndex;
        bool bLine;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.nIndex);
        DibCanvas canvas(200, 20, RGB(1, 2, 3));
        Draw(c.nIndex, canvas);
        for (int x : {0, 100, 198})
            EXPECT_EQ(c.bLine, canvas.Pixel(x, 0) == clrLine) << x;
        EXPECT_NE(clrLine, canvas.Pixel(100, 1));
    }
}
