/*
 * Checks a single grid cell from three sides: the value it holds with the text shown for it, the
 * bytes it writes to an archive, and its painting while the grid lays itself out. The value tests
 * need no window and read the cell back through its getters. The record tests turn a cell into
 * bytes with RecordOf, patch or compare them, and feed them to a cell with ReadRecord, so the byte
 * layout is pinned as well as the round trip. The redraw test runs in a real window, with a grid
 * subclass that redraws one cell from inside the layout pass.
 */
#include <gtest/gtest.h>

#include "GridTestOwner.h"
#include "GridTestStrings.h"

#include "CMemFile.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridItem.h"
#include "CZaraGridMergedCells.h"

#include <climits>
#include <cstring>
#include <vector>

namespace {

TEST(GridItem, ValueTypeIsFixedByTheFirstNonEmptyValue)
{
    CZaraGridItem item;
    EXPECT_EQ(VT_EMPTY, item.GetValue().vt);
    EXPECT_TRUE(item.SetValue(COleVariant(L"Processing"), FALSE));
    EXPECT_EQ(VT_BSTR, item.GetValue().vt);

    // Another type is refused and the cell keeps its text.
    EXPECT_FALSE(item.SetValue(COleVariant((long)5), FALSE));
    EXPECT_EQ(VT_BSTR, item.GetValue().vt);
    EXPECT_EQ(L"Processing", Str(item.GetDisplayText()));
    // An empty value is another type too.
    EXPECT_FALSE(item.SetValue(COleVariant(), FALSE));

    EXPECT_TRUE(item.SetValue(COleVariant(L"Completed"), FALSE));
    EXPECT_EQ(L"Completed", Str(item.GetDisplayText()));  // the cached text follows

    // Emptying lifts the fixed type, which setting an empty value could not do: the text cell can
    // now become a VT_I4 cell holding 9.
    item.EmptyValue(FALSE);
    EXPECT_EQ(L"", Str(item.GetDisplayText()));
    EXPECT_TRUE(item.SetValue(COleVariant((long)9), FALSE));
    EXPECT_EQ(VT_I4, item.GetValue().vt);
    EXPECT_EQ(9, item.GetValue().lVal);
}

TEST(GridItem, FormatsEachValueType)
{
    struct Case {
        COleVariant value;
        const wchar_t* text;
    };
    // These variants are filled by hand, so that the type tag and the union member under test are
    // exactly the ones named here.
    VARIANT ui8;
    VariantInit(&ui8);
    ui8.vt = VT_UI8;
    ui8.ullVal = 18446744073709551615ULL;
    VARIANT ui4;
    VariantInit(&ui4);
    ui4.vt = VT_UI4;
    ui4.ulVal = 4000000000u;
    // By COM convention a null BSTR is a valid empty string, so it must format as no text.
    VARIANT nullBstr;
    VariantInit(&nullBstr);
    nullBstr.vt = VT_BSTR;
    nullBstr.bstrVal = nullptr;
    VARIANT err;
    VariantInit(&err);
    err.vt = VT_ERROR;
    err.scode = 5;
    VARIANT ui2;
    VariantInit(&ui2);
    ui2.vt = VT_UI2;
    ui2.uiVal = 65535;
    VARIANT intValue;
    VariantInit(&intValue);
    intValue.vt = VT_INT;
    intValue.intVal = -12;
    VARIANT uintValue;
    VariantInit(&uintValue);
    uintValue.vt = VT_UINT;
    uintValue.uintVal = 12;
    VARIANT cy;
    VariantInit(&cy);
    cy.vt = VT_CY;
    // VT_CY is an integer scaled by 10,000, so 25000 stands for 2.5.
    cy.cyVal.int64 = 25000;  // 2.5
    VARIANT i1;
    VariantInit(&i1);
    i1.vt = VT_I1;
    i1.cVal = 5;
    VARIANT null;
    VariantInit(&null);
    null.vt = VT_NULL;

    // Floating-point values get two decimals (3.14159 gives 3.14, 2.5f gives 2.50), while currency
    // is not padded. The unsigned values lie above the signed maximum of their width, so
    // formatting them as signed would show a negative number. VT_I1 shows no text although it
    // holds 5.
    const Case cases[] = {
        {COleVariant((long)42), L"42"},
        {COleVariant((long)-7), L"-7"},
        {COleVariant((short)-5), L"-5"},
        {COleVariant(3.14159), L"3.14"},
        {COleVariant(2.5f), L"2.50"},
        {COleVariant((BYTE)200), L"200"},
        {COleVariant((LONGLONG)-9223372036854775807LL), L"-9223372036854775807"},
        {COleVariant(ui8), L"18446744073709551615"},
        {COleVariant(ui4), L"4000000000"},
        {COleVariant(L"text"), L"text"},
        {COleVariant(nullBstr), L""},
        {COleVariant(), L""},
        {COleVariant(err), L""},
        {COleVariant(ui2), L"65535"},
        {COleVariant(intValue), L"-12"},
        {COleVariant(uintValue), L"12"},
        {COleVariant(cy), L"2.5"},
        {COleVariant(i1), L""},
        {COleVariant(null), L""},
        {COleVariant((short)VARIANT_TRUE, VT_BOOL), L"True"},
        {COleVariant((short)VARIANT_FALSE, VT_BOOL), L"False"},
    };
    for (const Case& c : cases) {
        CZaraGridItem item(c.value);
        EXPECT_EQ(c.text, Str(item.GetDisplayText())) << c.value.vt;
    }
}

TEST(GridItem, BooleanCellsAreListCellsShowingTheGridTexts)
{
    CZaraGridItem item(COleVariant((short)VARIANT_TRUE, VT_BOOL));
    EXPECT_FALSE(item.IsAllowEdit());
    // The Boolean cell has bit 0x01 on top of the 0x20 that the plain text cell below has too.
    EXPECT_EQ((DWORD)0x21, item.GetFlags());
    EXPECT_EQ(L"True", Str(item.FormatItem()));

    CZaraGridCtrl grid;
    // Set before the cell exists: the cell takes its texts from the grid its row was created by,
    // and does so before the row is added to that grid. The cell above, with no grid, falls back
    // to True and False.
    grid.SetBooleanTexts(L"Yes", L"No");
    CZaraGridRow* pRow = grid.CreateRow(0);
    CZaraGridItem* pItem = new CZaraGridItem(COleVariant((short)VARIANT_FALSE, VT_BOOL));
    pRow->AddItem(pItem);
    EXPECT_EQ(L"No", Str(pItem->GetDisplayText()));
    grid.AddRow(pRow, FALSE);

    CZaraGridItem text(COleVariant(L"x"));
    EXPECT_TRUE(text.IsAllowEdit());
    EXPECT_EQ((DWORD)0x20, text.GetFlags());
}

TEST(GridItem, OwnColoursDefaultToNone)
{
    CZaraGridItem item;
    // RGB() leaves the top byte zero, so -1 (0xFFFFFFFF) can't clash with a real colour, and
    // black, which is 0, still counts as a colour of the cell's own.
    EXPECT_EQ((COLORREF)-1, item.GetBackgroundColor());
    EXPECT_EQ((COLORREF)-1, item.GetTextColor());
    item.SetBackgroundColor(RGB(255, 255, 0), FALSE);
    item.SetTextColor(RGB(0, 0, 0), FALSE);
    EXPECT_EQ(RGB(255, 255, 0), item.GetBackgroundColor());
    EXPECT_EQ(RGB(0, 0, 0), item.GetTextColor());
    item.SetBackgroundColor((COLORREF)-1, TRUE);  // back to the grid's; no grid: nothing to redraw
    EXPECT_EQ((COLORREF)-1, item.GetBackgroundColor());
    EXPECT_EQ(RGB(0, 0, 0), item.GetTextColor());
}

}  // namespace

namespace {

// Every property is moved off its default first, so one that the reset misses shows up below. A
// property added to the reset needs a line in both halves.
TEST(GridItem, ResetToDefaultsKeepsOnlyReadOnly)
{
    CZaraGridItem item;
    item.SetValue(COleVariant(L"x"), FALSE);
    item.SetData(7);
    item.SetFlags(CZaraGridItem::FlagList);
    item.AddOption(L"one");
    item.SetBackgroundColor(RGB(1, 2, 3), FALSE);
    item.SetTextColor(RGB(4, 5, 6), FALSE);
    item.SetImage(3, FALSE);
    item.Enable(FALSE);
    item.SetReadOnly(TRUE);

    EXPECT_TRUE(item.ResetToDefaults(FALSE));
    EXPECT_EQ(VT_EMPTY, item.GetValue().vt);
    EXPECT_EQ(0u, item.GetData());
    EXPECT_EQ(0u, item.GetFlags());
    EXPECT_EQ(0, item.GetOptionCount());
    EXPECT_EQ((COLORREF)-1, item.GetBackgroundColor());
    EXPECT_EQ((COLORREF)-1, item.GetTextColor());
    EXPECT_EQ(-1, item.GetImage());
    EXPECT_TRUE(item.IsEnabled());
    EXPECT_TRUE(item.IsReadOnly());
    EXPECT_TRUE(item.CanSelect());
}

}  // namespace

namespace grid_item_test_unit {

using Bytes = std::vector<BYTE>;

// A cell's record as the archive writes it.
Bytes RecordOf(CZaraGridItem& item)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        item.WriteToArchive(ar);
        // Closing flushes the archive's buffer into the file; before that the file's length could
        // fall short of the record.
        ar.Close();
    }
    const ULONGLONG nLength = file.GetLength();
    // Detach hands the buffer to the caller and resets the file, so the length is read first.
    // CMemFile allocates with malloc by default, hence free below.
    BYTE* pBytes = file.Detach();
    Bytes bytes(pBytes, pBytes + nLength);
    free(pBytes);
    return bytes;
}

void ReadRecord(CZaraGridItem& item, const Bytes& bytes)
{
    // The file reads straight from the caller's bytes without copying them. The const_cast holds
    // only because the archive loads and never stores.
    CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    item.ReadFromArchive(ar, FALSE);
    ar.Close();
}

DWORD DwordAt(const Bytes& bytes, size_t nOffset)
{
    // Copied rather than cast, since a field in the record need not be aligned. The caller must
    // keep nOffset + 4 within the bytes.
    DWORD dw = 0;
    memcpy(&dw, bytes.data() + nOffset, sizeof(dw));
    return dw;
}

// A cell whose button rectangle a test can place.
class ButtonPlacingItem : public CZaraGridItem {
public:
    void PlaceButton(const CRect& rect) { m_rectButton = rect; }
};

// Unsigned and one-byte values keep their own widths in the record; the
// decimal and machine-sized integers are written as their type alone and
// come back as zero of that type.
TEST(GridItemRecord, ValuesAreWrittenInTheirOwnWidthsOrAsTheirTypeAlone)
{
    // set fills the variant, payload is what must follow the type in the record, low byte first
    // (0xBEEF gives EF BE), and read widens the member so that it can be compared with back. For
    // VT_DECIMAL, vt is set last because the DECIMAL overlays the whole VARIANT, its type field
    // included.
    struct Case {
        const char* name;
        void (*set)(VARIANT&);
        Bytes payload;
        LONGLONG (*read)(const VARIANT&);
        LONGLONG back;
    } const cases[] = {
        {"VT_UI2", [](VARIANT& v) { v.vt = VT_UI2; v.uiVal = 0xBEEF; }, {0xEF, 0xBE},
         [](const VARIANT& v) { return (LONGLONG)v.uiVal; }, 0xBEEF},
        {"VT_UI4", [](VARIANT& v) { v.vt = VT_UI4; v.ulVal = 0xDEADBEEF; }, {0xEF, 0xBE, 0xAD, 0xDE},
         [](const VARIANT& v) { return (LONGLONG)v.ulVal; }, 0xDEADBEEF},
        {"VT_I1", [](VARIANT& v) { v.vt = VT_I1; v.cVal = -5; }, {0xFB},
         [](const VARIANT& v) { return (LONGLONG)v.cVal; }, -5},
        {"VT_INT", [](VARIANT& v) { v.vt = VT_INT; v.intVal = -12; }, {},
         [](const VARIANT& v) { return (LONGLONG)v.intVal; }, 0},
        {"VT_UINT", [](VARIANT& v) { v.vt = VT_UINT; v.uintVal = 12; }, {},
         [](const VARIANT& v) { return (LONGLONG)v.uintVal; }, 0},
        {"VT_DECIMAL", [](VARIANT& v) { ::VarDecFromI4(7, &v.decVal); v.vt = VT_DECIMAL; }, {},
         [](const VARIANT& v) {
             // The OR is zero only when every part of the decimal is zero.
             return (LONGLONG)(v.decVal.Lo64 | v.decVal.Hi32 | v.decVal.scale | v.decVal.sign);
         },
         0},
    };
    // A record is a two-byte type, the value's payload, then the other fields. An empty cell has
    // no payload, so its record from byte 2 on is the tail expected after each value; its data
    // must equal that of the cells built in the loop.
    CZaraGridItem empty;
    empty.SetData(0x11223344);
    const Bytes rest = RecordOf(empty);
    ASSERT_GT(rest.size(), 2u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VARIANT v;
        ::VariantInit(&v);
        c.set(v);
        CZaraGridItem item(v, 0x11223344);
        const VARTYPE vt = v.vt;
        // For VT_UI2 (18) this gives 12 00, then EF BE, then the shared tail.
        Bytes expected = {(BYTE)(vt & 0xFF), (BYTE)(vt >> 8)};
        expected.insert(expected.end(), c.payload.begin(), c.payload.end());
        expected.insert(expected.end(), rest.begin() + 2, rest.end());
        const Bytes written = RecordOf(item);
        EXPECT_EQ(expected, written);

        CZaraGridItem back;
        ReadRecord(back, written);
        EXPECT_EQ(vt, back.GetValue().vt);
        EXPECT_EQ(c.back, c.read(back.GetValue()));
        EXPECT_EQ(0x11223344u, back.GetData());  // the fields after the value are in step
        // Holds even where the value came back as zero, because those types write no value bytes.
        EXPECT_EQ(written, RecordOf(back));
    }
}

// Init brings back every default of a fresh cell, the ones kept outside
// the record too.
TEST(GridItemRecord, InitBringsBackEveryDefault)
{
    CZaraGridItem source;
    Bytes record = RecordOf(source);
    // The record ends with ten DWORDs: drop-down width and height first.
    const size_t nWidthAt = record.size() - 40;
    const size_t nHeightAt = nWidthAt + 4;
    // Confirms the offsets by the known defaults before anything is patched; a field added to the
    // end of the record fails here.
    ASSERT_EQ(50u, DwordAt(record, nWidthAt));
    ASSERT_EQ(400u, DwordAt(record, nHeightAt));
    const DWORD dwWidth = 120, dwHeight = 90;
    memcpy(record.data() + nWidthAt, &dwWidth, 4);
    memcpy(record.data() + nHeightAt, &dwHeight, 4);

    ButtonPlacingItem item;
    ReadRecord(item, record);
    item.EnableSpinControl(TRUE, 3, 9);
    item.SetDataBar(5, FALSE);
    item.SetColorScale(6, FALSE);
    item.SetStateIcon(2, FALSE);
    item.PlaceButton(CRect(1, 2, 3, 4));
    item.SetMergedCells(new CZaraGridMergedCells(CZaraGridRange(0, 0, 1, 1)));  // the cell's reference alone
    const Bytes changed = RecordOf(item);
    // Proves that the patched width reached the cell. Otherwise the check for 50 after Init would
    // pass without Init doing anything.
    ASSERT_EQ(dwWidth, DwordAt(changed, nWidthAt));

    item.Init();
    EXPECT_EQ(0, item.GetSpinMin());
    EXPECT_EQ(0, item.GetSpinMax());
    EXPECT_EQ(-1, item.GetDataBar());
    EXPECT_EQ(-1, item.GetColorScale());
    EXPECT_EQ(-1, item.GetStateIcon());
    EXPECT_TRUE(item.GetButtonRect().IsRectEmpty());
    EXPECT_EQ(nullptr, item.GetMergedCells());
    const Bytes after = RecordOf(item);
    EXPECT_EQ(50u, DwordAt(after, nWidthAt));
    EXPECT_EQ(400u, DwordAt(after, nHeightAt));
}

// No text reads back as the null BSTR, shown as an empty text.
TEST(GridItemRecord, AnEmptyTextReadsBackAsTheNullText)
{
    CZaraGridItem item(COleVariant(L""));
    ASSERT_EQ(VT_BSTR, item.GetValue().vt);
    ASSERT_NE(nullptr, item.GetValue().bstrVal);
    // Starts with a text, so that reading has to replace both the value and the text shown for it.
    CZaraGridItem back(COleVariant(L"before"));
    ReadRecord(back, RecordOf(item));
    EXPECT_EQ(VT_BSTR, back.GetValue().vt);
    EXPECT_EQ(nullptr, back.GetValue().bstrVal);
    EXPECT_EQ(L"", std::wstring(back.GetDisplayText().GetString()));
}

// A grid whose layout pass redraws one cell on the way, as a cell that
// moves with the pass does.
class MidLayoutRedrawGrid : public CZaraGridCtrl {
public:
    CZaraGridItem* pRedrawn = nullptr;
    int nRedraws = 0;
    bool bPaintedAtOnce = false;

protected:
    void OnColumnsArranged() override
    {
        // Layout passes made before the test picks its cell are neither redrawn nor counted.
        if (pRedrawn == nullptr)
            return;
        pRedrawn->Redraw();
        nRedraws++;
        // GetUpdateRect returns zero when nothing waits to be painted, so this is true only if
        // Redraw left no update region behind.
        bPaintedAtOnce = !::GetUpdateRect(GetSafeHwnd(), nullptr, FALSE);
    }
};

using GridItemRedraw = GridOwnerFixtureOf<MidLayoutRedrawGrid>;

// A redrawn cell is painted at once, inside a layout pass too.
TEST_F(GridItemRedraw, ACellRedrawnDuringALayoutPassIsPaintedAtOnce)
{
    // A hidden window gathers no update region, and the check in the hook would then pass without
    // any painting.
    owner.ShowWindow(SW_SHOW);
    AddRows(3);
    // Clears the paints still pending from showing the window and adding rows, which the hook
    // would otherwise take for an unpainted cell.
    Pump();
    grid.pRedrawn = grid.GetRow(1)->GetItem(1);
    // A cell with an empty rectangle would have nothing to paint, and the result would mean
    // nothing.
    ASSERT_FALSE(grid.pRedrawn->GetRect().IsRectEmpty());
    grid.AdjustLayout();
    ASSERT_EQ(1, grid.nRedraws);
    EXPECT_TRUE(grid.bPaintedAtOnce);
}

}  // namespace grid_item_test_unit
