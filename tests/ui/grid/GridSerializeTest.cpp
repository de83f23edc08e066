// The grid clipboard format: cells and rows written from the selection,
// read back and pasted, and data from outside that is damaged, truncated or
// of the other mode refused without changing the grid.
#include "GridTestHost.h"

#include "CZaraGridCheckItem.h"
#include "CZaraGridColorItem.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "CZaraGridSerializeManager.h"
#include "CZaraWorkspace.h"
#include "ZaraMessageBox.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

LONG LongAt(const Bytes& bytes, size_t nIndex)
{
    LONG n = 0;
    memcpy(&n, bytes.data() + nIndex * 4, 4);
    return n;
}

void PutLongAt(Bytes& bytes, size_t nIndex, LONG n) { memcpy(bytes.data() + nIndex * 4, &n, 4); }

class GridSerialize : public GridHostFixture {
protected:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 8;

    void SetUp() override
    {
        GridHostFixture::SetUp();
        for (int c = 0; c < kColumns; c++)
            grid.InsertColumn(c, CString(wchar_t(L'A' + c)), 50);
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 7));
        for (int r = 0; r < kRows; r++) {
            CZaraGridRow* pRow = grid.CreateRow(kColumns);
            for (int c = 0; c < kColumns; c++)
                pRow->GetItem(c)->SetValue(COleVariant(Cell(r, c).c_str()), FALSE);
            grid.AddRow(pRow, FALSE);
        }
        grid.AdjustLayout();
        ASSERT_NE(nullptr, grid.GetSerializeManager());
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        GridHostFixture::TearDown();
    }
    static std::wstring Cell(int r, int c) { return L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c); }
    std::wstring Text(int r, int c)
    {
        CZaraGridRow* pRow = grid.GetRow(r);
        CZaraGridItem* pItem = pRow != nullptr ? pRow->GetItem(c) : nullptr;
        return pItem != nullptr ? std::wstring(pItem->GetDisplayText().GetString()) : L"<none>";
    }
    std::vector<std::wstring> Snapshot()
    {
        std::vector<std::wstring> texts;
        for (int r = 0; r < grid.GetRowCount(); r++)
            for (int c = 0; c < kColumns; c++)
                texts.push_back(Text(r, c));
        return texts;
    }
    void Select(int nLeft, int nTop, int nRight, int nBottom, BOOL bAdd = FALSE)
    {
        grid.SetCurSel(CZaraGridCellID(nTop, nLeft), GRID_SEL_MOUSE | (bAdd ? GRID_SEL_ADD : GRID_SEL_SINGLE), FALSE);
        grid.SetCurSel(CZaraGridCellID(nBottom, nRight), GRID_SEL_MOUSE | GRID_SEL_EXTEND, FALSE);
    }
    // The envelope of the current selection.
    Bytes Write()
    {
        CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
        EXPECT_TRUE(pManager->PrepareDataFromSelection());
        CMemFile file;
        EXPECT_TRUE(pManager->WriteToFile(file));
        Bytes bytes((size_t)file.GetLength());
        file.SeekToBegin();
        file.Read(bytes.data(), (UINT)bytes.size());
        pManager->Clear();
        return bytes;
    }
    BOOL Read(const Bytes& bytes)
    {
        CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
        return grid.GetSerializeManager()->ReadFromFile(file);
    }
    // Data whose envelope reads but whose paste at the target is refused by
    // the check pass and by the paste itself, the grid left as it was.
    void ExpectNoPaste(const Bytes& bytes, CZaraGridCellID idTarget)
    {
        ASSERT_TRUE(Read(bytes));
        const auto before = Snapshot();
        zara::ScopedMessageBoxHook hook([](const zara::MessageBoxRequest&) { return IDOK; });
        EXPECT_FALSE(grid.GetSerializeManager()->CanPaste(idTarget, FALSE));
        EXPECT_FALSE(grid.GetSerializeManager()->Paste(idTarget, FALSE));
        EXPECT_EQ(before, Snapshot());
    }

    CZaraGridCtrl grid;
};

TEST_F(GridSerialize, ABlockIsWrittenRelativeToItsOrigin)
{
    Select(1, 4, 3, 5);
    const Bytes bytes = Write();
    ASSERT_GE(bytes.size(), 40u);
    EXPECT_EQ(2, LongAt(bytes, 0)); // cell mode
    EXPECT_EQ(4, LongAt(bytes, 1)); // origin row
    EXPECT_EQ(1, LongAt(bytes, 2)); // origin column position
    EXPECT_EQ(1, LongAt(bytes, 3)); // one range
    EXPECT_EQ(0, LongAt(bytes, 4));
    EXPECT_EQ(0, LongAt(bytes, 5));
    EXPECT_EQ(2, LongAt(bytes, 6)); // rows
    EXPECT_EQ(3, LongAt(bytes, 7)); // columns
    EXPECT_EQ((LONG)bytes.size() - 36, LongAt(bytes, 8));
    EXPECT_EQ(L"DAROGridCtrlFmt2", std::wstring(grid.GetSerializeManager()->GetClipboardFormat().GetString()));
    EXPECT_NE(0u, grid.GetSerializeManager()->GetClipboardFormatId());
}

TEST_F(GridSerialize, TheManagerAnswersItsOwnRunTimeClass)
{
    CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
    ASSERT_NE(nullptr, pManager);
    EXPECT_EQ(RUNTIME_CLASS(CZaraGridSerializeManager), pManager->GetRuntimeClass());
    EXPECT_TRUE(pManager->IsKindOf(RUNTIME_CLASS(CZaraGridSerializeManager)));
    EXPECT_STREQ("CZaraGridSerializeManager", pManager->GetRuntimeClass()->m_lpszClassName);
}

TEST_F(GridSerialize, TwoBlocksPasteWithTheirDistanceKept)
{
    Select(0, 0, 0, 0);
    Select(2, 1, 2, 1, TRUE);
    const Bytes bytes = Write();
    ASSERT_TRUE(Read(bytes));
    CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
    ASSERT_EQ(2, pManager->GetRangeCount());
    CZaraGridRange range;
    ASSERT_TRUE(pManager->GetRange(1, range));
    EXPECT_TRUE(range == CZaraGridRange(2, 1, 2, 1));
    EXPECT_FALSE(pManager->GetRange(2, range));

    int nQuestions = 0;
    zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest&) {
        nQuestions++;
        return IDOK;
    });
    EXPECT_TRUE(pManager->CanPaste(CZaraGridCellID(5, 1), FALSE));
    EXPECT_EQ(Cell(5, 1), Text(5, 1)); // the check pass changes nothing
    EXPECT_EQ(0, nQuestions);
    ASSERT_TRUE(pManager->Paste(CZaraGridCellID(5, 1), FALSE));
    EXPECT_EQ(Cell(0, 0), Text(5, 1));
    EXPECT_EQ(Cell(1, 2), Text(6, 3));
    EXPECT_EQ(Cell(5, 2), Text(5, 2)); // between the blocks: untouched
    EXPECT_EQ(1, nQuestions);               // asked once for both blocks
    EXPECT_EQ(2, grid.GetSelectionCount());
    EXPECT_TRUE(grid.IsItemSelected(CZaraGridCellID(6, 3)));
}

TEST_F(GridSerialize, KindsOfCellKeepTheirOwnFields)
{
    CZaraGridRow* pRow = grid.GetRow(0);
    CZaraGridCheckItem* pCheck = new CZaraGridCheckItem(TRUE, TRUE, L"done");
    ASSERT_TRUE(pRow->ReplaceItem(0, pCheck));
    CZaraGridColorItem* pColor = new CZaraGridColorItem(RGB(1, 2, 3));
    pColor->SetColumnsNumber(7);
    ASSERT_TRUE(pRow->ReplaceItem(1, pColor));
    CZaraGridItem* pItem = pRow->GetItem(2);
    pItem->SetBackgroundColor(RGB(9, 8, 7), FALSE);
    pItem->AddOption(L"one", 11);
    pItem->AddOption(L"two", 22);
    Select(0, 0, 2, 0);
    const Bytes bytes = Write();
    ASSERT_TRUE(Read(bytes));
    zara::ScopedMessageBoxHook hook([](const zara::MessageBoxRequest&) { return IDOK; });
    ASSERT_TRUE(grid.GetSerializeManager()->Paste(CZaraGridCellID(3, 0), FALSE));

    CZaraGridRow* pTarget = grid.GetRow(3);
    CZaraGridCheckItem* pCheckCopy = dynamic_cast<CZaraGridCheckItem*>(pTarget->GetItem(0));
    ASSERT_NE(nullptr, pCheckCopy);
    EXPECT_EQ(L"done", std::wstring(pCheckCopy->GetLabel().GetString()));
    EXPECT_TRUE(pCheckCopy->IsThreeState());
    CZaraGridColorItem* pColorCopy = dynamic_cast<CZaraGridColorItem*>(pTarget->GetItem(1));
    ASSERT_NE(nullptr, pColorCopy);
    EXPECT_EQ(RGB(1, 2, 3), pColorCopy->GetColor());
    EXPECT_EQ(7, pColorCopy->GetColumnsNumber());
    CZaraGridItem* pCopy = pTarget->GetItem(2);
    EXPECT_EQ(RGB(9, 8, 7), pCopy->GetBackgroundColor());
    ASSERT_EQ(2, pCopy->GetOptionCount());
    EXPECT_EQ(L"two", std::wstring(pCopy->GetOption(1).GetString()));
    EXPECT_EQ(22u, pCopy->GetOptionData(1));
    EXPECT_EQ(Cell(0, 2), Text(3, 2));
    EXPECT_EQ(pTarget, pCopy->GetParentRow());
}

TEST_F(GridSerialize, EveryTruncationOfTheDataIsRefused)
{
    Select(0, 0, 1, 1);
    const Bytes bytes = Write();
    for (size_t n = 0; n < bytes.size(); n++) {
        const Bytes cut(bytes.begin(), bytes.begin() + (std::ptrdiff_t)n);
        EXPECT_FALSE(Read(cut)) << n << " bytes";
        EXPECT_FALSE(grid.GetSerializeManager()->HasData()) << n << " bytes";
    }
    EXPECT_TRUE(Read(bytes));
}

TEST_F(GridSerialize, BadEnvelopeFieldsAreRefused)
{
    Select(0, 0, 1, 1);
    const Bytes bytes = Write();
    const struct {
        size_t nField;
        LONG nValue;
    } cases[] = {
        {0, 1},           // the other mode
        {0, 7},           // no mode at all
        {3, 0},           // no range
        {3, -1},          // negative count
        {6, 0},           // no rows
        {7, -2},          // negative columns
        {8, 0},           // empty image
        {8, 0x7FFFFFFF},  // an image larger than the data
    };
    for (const auto& c : cases) {
        Bytes bad = bytes;
        PutLongAt(bad, c.nField, c.nValue);
        EXPECT_FALSE(Read(bad)) << "field " << c.nField << " = " << c.nValue;
        EXPECT_FALSE(grid.GetSerializeManager()->HasData());
    }
}

TEST_F(GridSerialize, ADamagedImageChangesNoCell)
{
    Select(0, 0, 1, 1);
    Bytes bytes = Write();
    // The last cell's record is cut short: the first cells are sound, so
    // only a paste that reads everything before it changes anything notices.
    const LONG nSize = LongAt(bytes, 8);
    bytes.resize(bytes.size() - 6);
    PutLongAt(bytes, 8, nSize - 6);
    ExpectNoPaste(bytes, CZaraGridCellID(4, 0));
    const auto before = Snapshot();
    zara::ScopedMessageBoxHook hook([](const zara::MessageBoxRequest&) { return IDOK; });

    // A class name that is not a grid cell.
    Bytes foreign = Write();
    const char* pszClass = "CZaraGridItem";
    auto it = std::search(foreign.begin(), foreign.end(), pszClass, pszClass + strlen(pszClass));
    ASSERT_NE(foreign.end(), it);
    *(it + 5) = 'X';
    ASSERT_TRUE(Read(foreign));
    EXPECT_FALSE(grid.GetSerializeManager()->Paste(CZaraGridCellID(4, 0), FALSE));
    EXPECT_EQ(before, Snapshot());
}

// A read that fails keeps what it read before: the origin and the ranges
// read whole.
TEST_F(GridSerialize, AFailedReadKeepsTheOriginAndTheRangesReadWhole)
{
    Select(1, 4, 3, 5);
    Bytes bytes = Write();
    PutLongAt(bytes, 3, 2); // a second range that never comes
    EXPECT_FALSE(Read(bytes));
    CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
    ASSERT_EQ(1, pManager->GetRangeCount());
    CZaraGridRange range;
    ASSERT_TRUE(pManager->GetRange(0, range));
    EXPECT_TRUE(range == CZaraGridRange(0, 0, 2, 1));
    EXPECT_TRUE(pManager->GetOrigin() == CZaraGridCellID(4, 1));

    // Refused in the first range: the origin alone stays.
    PutLongAt(bytes, 1, 6);
    PutLongAt(bytes, 3, 1);
    PutLongAt(bytes, 6, 0);
    EXPECT_FALSE(Read(bytes));
    EXPECT_FALSE(pManager->HasData());
    EXPECT_TRUE(pManager->GetOrigin() == CZaraGridCellID(6, 1));
}

// An envelope of one range at the origin whose image fnImage writes: the
// writer's own format, made by hand.
static Bytes Envelope(LONG nMode, LONG nRows, LONG nColumns, const std::function<void(CArchive&)>& fnImage)
{
    CMemFile image;
    {
        CArchive ar(&image, CArchive::store | CArchive::bNoFlushOnDelete);
        fnImage(ar);
        ar.Close();
    }
    const LONG nSize = (LONG)image.GetLength();
    Bytes bytes(9 * 4 + (size_t)nSize);
    const LONG fields[] = {nMode, 0, 0, 1, 0, 0, nRows, nColumns, nSize};
    for (size_t i = 0; i < 9; i++)
        PutLongAt(bytes, i, fields[i]);
    image.SeekToBegin();
    image.Read(bytes.data() + 36, (UINT)nSize);
    return bytes;
}

// A cell written twice is stored once and referred back to the second time.
// Each pasted cell has one owner, and the check pass deletes what it read:
// the reference is refused, not followed to a deleted cell.
TEST_F(GridSerialize, ACellReferredToTwiceIsRefused)
{
    CZaraGridItem cell;
    cell.SetValue(COleVariant(L"twice"), FALSE);
    const Bytes bytes = Envelope(CZaraGridSerializeManager::ModeCells, 1, 2, [&](CArchive& ar) {
        ar << (DWORD)2;
        ar.WriteObject(&cell);
        ar.WriteObject(&cell);
    });
    ExpectNoPaste(bytes, CZaraGridCellID(4, 0));
}

// A pasted colour cell's popup lays out that many columns, each a colour
// box wide: more columns than a palette holds colours (65536) is damage and
// the paste is refused; none or fewer (the popup's own choice) and up to
// that many paste.
TEST_F(GridSerialize, AColourCellOfMoreColumnsThanAnyPaletteIsRefused)
{
    const struct {
        int nColumns;
        bool bPasted;
    } cases[] = {{5, true}, {-1, true}, {0, true}, {0x10000, true}, {0x10001, false}, {INT_MAX, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nColumns);
        CZaraGridColorItem cell(RGB(1, 2, 3));
        cell.SetColumnsNumber(c.nColumns);
        const Bytes bytes = Envelope(CZaraGridSerializeManager::ModeCells, 1, 1, [&](CArchive& ar) {
            ar << (DWORD)1;
            ar.WriteObject(&cell);
        });
        if (!c.bPasted) {
            ExpectNoPaste(bytes, CZaraGridCellID(4, 0));
            continue;
        }
        ASSERT_TRUE(Read(bytes));
        zara::ScopedMessageBoxHook hook([](const zara::MessageBoxRequest&) { return IDOK; });
        ASSERT_TRUE(grid.GetSerializeManager()->Paste(CZaraGridCellID(4, 0), FALSE));
        const auto* pPasted = dynamic_cast<CZaraGridColorItem*>(grid.GetRow(4)->GetItem(0));
        ASSERT_NE(nullptr, pPasted);
        EXPECT_EQ(RGB(1, 2, 3), pPasted->GetColor());
        EXPECT_EQ(c.nColumns, pPasted->GetColumnsNumber());
    }
}

// Data may place its origin and its ranges above or left of any grid: it is
// read as it stands.
TEST_F(GridSerialize, OriginsAndCornersAboveOrLeftOfTheGridAreRead)
{
    const Bytes sound = Envelope(CZaraGridSerializeManager::ModeCells, 1, 1, [](CArchive& ar) {
        ar << (DWORD)1;
        CZaraGridItem cell;
        ar.WriteObject(&cell);
    });
    const struct {
        LONG nOriginRow, nOriginColumn, nTop, nLeft;
    } cases[] = {
        {-3, 0, 0, 0},
        {0, -2, 0, 0},
        {2, 1, -1, 0},
        {2, 1, 0, -4},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        Bytes bytes = sound;
        PutLongAt(bytes, 1, c.nOriginRow);
        PutLongAt(bytes, 2, c.nOriginColumn);
        PutLongAt(bytes, 4, c.nTop);
        PutLongAt(bytes, 5, c.nLeft);
        ASSERT_TRUE(Read(bytes)) << c.nOriginRow << " " << c.nOriginColumn << " " << c.nTop << " " << c.nLeft;
        CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
        EXPECT_TRUE(pManager->GetOrigin() == CZaraGridCellID(c.nOriginRow, c.nOriginColumn));
        CZaraGridRange range;
        ASSERT_TRUE(pManager->GetRange(0, range));
        EXPECT_TRUE(range == CZaraGridRange(c.nLeft, c.nTop, c.nLeft, c.nTop));
    }
}

// A range reaching above the grid pastes the rows that fall inside it. Its
// source, a range at an origin far above, lies outside the grid: a cut of it
// clears nothing and so pastes nothing, and the edges summed there must not
// wrap round onto the grid's rows.
TEST_F(GridSerialize, ARangeReachingAboveTheGridPastesWhatFallsInside)
{
    CZaraGridItem cell;
    cell.SetValue(COleVariant(L"pasted"), FALSE);
    Bytes bytes = Envelope(CZaraGridSerializeManager::ModeCells, 2, 1, [&](CArchive& ar) {
        ar << (DWORD)1;
        ar.WriteObject(&cell);
    });
    PutLongAt(bytes, 1, INT_MIN); // origin row
    PutLongAt(bytes, 4, -1);      // top
    ASSERT_TRUE(Read(bytes));
    zara::ScopedMessageBoxHook hook([](const zara::MessageBoxRequest&) { return IDOK; });
    CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
    const auto before = Snapshot();
    EXPECT_TRUE(pManager->CanPaste(CZaraGridCellID(0, 0), TRUE));
    EXPECT_FALSE(pManager->Paste(CZaraGridCellID(0, 0), TRUE));
    EXPECT_EQ(before, Snapshot());

    ASSERT_TRUE(pManager->Paste(CZaraGridCellID(0, 0), FALSE));
    auto expected = before;
    expected[0] = L"pasted";
    EXPECT_EQ(expected, Snapshot());
}

// Replacing a cell from the archive leaves the grid without current and
// last cell objects (the paste that does it selects anew); the cell ids
// stay, and the grid paints and selects as before.
TEST_F(GridSerialize, ACellReplacedFromTheArchiveLeavesNoCurrentOrLastCellObject)
{
    Select(1, 2, 2, 3);
    ASSERT_EQ(grid.GetRow(2)->GetItem(1), grid.GetCurSelItem());
    ASSERT_EQ(grid.GetRow(3)->GetItem(2), grid.GetLastSelItem());
    CZaraGridItem cell;
    cell.SetValue(COleVariant(L"new"), FALSE);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.WriteObject(&cell);
        ar.Close();
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ASSERT_TRUE(grid.ReplaceItemFromArchive(ar, grid.GetRow(2), 1, FALSE));
        ar.Close();
    }
    EXPECT_EQ(L"new", Text(2, 1));
    EXPECT_EQ(nullptr, grid.GetCurSelItem());
    EXPECT_EQ(nullptr, grid.GetLastSelItem());
    EXPECT_TRUE(grid.GetCurSel() == CZaraGridCellID(2, 1));

    grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Select(1, 2, 1, 2);
    EXPECT_EQ(grid.GetRow(2)->GetItem(1), grid.GetCurSelItem());
    EXPECT_EQ(L"new", std::wstring(grid.GetCurSelItem()->GetDisplayText().GetString()));
}

TEST_F(GridSerialize, APasteThatDoesNotFitOrMeetsAReadOnlyCellChangesNothing)
{
    Select(0, 0, 1, 1);
    const Bytes bytes = Write();
    ASSERT_TRUE(Read(bytes));
    std::vector<std::wstring> questions;
    int nAnswer = IDOK;
    zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest& r) {
        questions.push_back(r.strText.GetString());
        return nAnswer;
    });
    const auto before = Snapshot();
    CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
    EXPECT_FALSE(pManager->Paste(CZaraGridCellID(kRows - 1, 0), FALSE)); // below the last row
    EXPECT_FALSE(pManager->Paste(CZaraGridCellID(0, kColumns - 1), FALSE)); // right of the last column
    grid.GetRow(5)->GetItem(1)->SetReadOnly();
    EXPECT_FALSE(pManager->Paste(CZaraGridCellID(4, 0), FALSE));
    EXPECT_EQ(before, Snapshot());
    EXPECT_TRUE(questions.empty());

    // Cells with values: one question; Cancel changes nothing.
    nAnswer = IDCANCEL;
    EXPECT_FALSE(pManager->Paste(CZaraGridCellID(2, 2), FALSE));
    EXPECT_EQ(before, Snapshot());
    ASSERT_EQ(1u, questions.size());
    EXPECT_EQ(L"Do you want to replace the contents of the destination cells?", questions[0]);
}

class GridSerializeRows : public GridSerialize {
protected:
    void SetUp() override
    {
        GridSerialize::SetUp();
        grid.SetWholeRowSel();
        ASSERT_TRUE(grid.GetSerializeManager()->SetMode(CZaraGridSerializeManager::SetModeRows));
    }
    void SelectRows(int nTop, int nBottom)
    {
        grid.SetCurSel(CZaraGridCellID(nTop, -1), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
        grid.SetCurSel(CZaraGridCellID(nBottom, -1), GRID_SEL_MOUSE | GRID_SEL_EXTEND, FALSE);
    }
};

TEST_F(GridSerializeRows, RowsArePastedAsNewRows)
{
    EXPECT_EQ(L"DAROGridCtrlFmt1", std::wstring(grid.GetSerializeManager()->GetClipboardFormat().GetString()));
    SelectRows(1, 2);
    const Bytes bytes = Write();
    EXPECT_EQ(1, LongAt(bytes, 0));
    ASSERT_TRUE(Read(bytes));
    CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
    EXPECT_TRUE(pManager->CanPaste(CZaraGridCellID(4, -1), FALSE));
    EXPECT_EQ(kRows, grid.GetRowCount());
    ASSERT_TRUE(pManager->Paste(CZaraGridCellID(4, -1), FALSE));
    ASSERT_EQ(kRows + 2, grid.GetRowCount());
    EXPECT_EQ(Cell(1, 0), Text(4, 0));
    EXPECT_EQ(Cell(2, 3), Text(5, 3));
    EXPECT_EQ(Cell(4, 0), Text(6, 0));
    EXPECT_TRUE(grid.IsRowSelected(4));
    EXPECT_TRUE(grid.IsRowSelected(5));
    EXPECT_FALSE(grid.IsRowSelected(6));
}

TEST_F(GridSerializeRows, ModesRefuseEachOthersData)
{
    SelectRows(1, 1);
    const Bytes rows = Write();
    CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
    ASSERT_TRUE(pManager->SetMode(CZaraGridSerializeManager::SetModeCells));
    EXPECT_FALSE(Read(rows));
    EXPECT_FALSE(pManager->SetMode(0));
    EXPECT_EQ(CZaraGridSerializeManager::ModeCells, pManager->GetMode());
    EXPECT_FALSE(pManager->Paste(CZaraGridCellID(0, 0), FALSE)); // no data
}

TEST_F(GridSerializeRows, RowsAreNotDroppedIntoThemselvesAndAMoveRemovesTheSource)
{
    SelectRows(3, 5);
    Bytes bytes = Write();
    ASSERT_TRUE(Read(bytes));
    CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
    EXPECT_FALSE(pManager->Drop(CZaraGridCellID(4, -1), CZaraGridCellID(3, -1), TRUE, FALSE));
    EXPECT_EQ(kRows, grid.GetRowCount());

    SelectRows(2, 3);
    bytes = Write();
    ASSERT_TRUE(Read(bytes));
    ASSERT_TRUE(pManager->Drop(CZaraGridCellID(7, -1), CZaraGridCellID(2, -1), TRUE, TRUE));
    ASSERT_EQ(kRows, grid.GetRowCount());
    const wchar_t* expected[] = {L"r0c0", L"r1c0", L"r4c0", L"r5c0", L"r6c0", L"r7c0", L"r2c0", L"r3c0"};
    for (int r = 0; r < kRows; r++)
        EXPECT_EQ(expected[r], Text(r, 0)) << r;
    EXPECT_TRUE(grid.IsRowSelected(6));
    EXPECT_TRUE(grid.IsRowSelected(7));
}

// Sorted from the last row to the first, the display order is not the list
// order: the move still takes away the rows it wrote.
TEST_F(GridSerializeRows, AMoveInASortedGridRemovesTheRowsItWrote)
{
    grid.SetSortColumn(0, FALSE);
    grid.AdjustLayout();
    ASSERT_EQ(Cell(kRows - 1, 0), Text(0, 0));
    SelectRows(0, 1);
    ASSERT_TRUE(Read(Write()));
    ASSERT_TRUE(grid.GetSerializeManager()->Drop(CZaraGridCellID(5, -1), CZaraGridCellID(0, -1), TRUE, TRUE));
    ASSERT_EQ(kRows, grid.GetRowCount());
    std::vector<std::wstring> texts;
    for (int r = 0; r < kRows; r++)
        texts.push_back(Text(r, 0));
    std::sort(texts.begin(), texts.end());
    for (int r = 0; r < kRows; r++)
        EXPECT_EQ(Cell(r, 0), texts[r]);
}

// A moved parent takes its sub-rows out of the source with it, whether or
// not they were among the rows dragged: none is left behind without its
// parent at the top level.
// The row data carries no hierarchy: sub-rows dragged along move with their
// parent, those left out stay in the grid rather than go with it unwritten.
TEST_F(GridSerializeRows, AMovedParentTakesAlongTheSubRowsDraggedWithItAndLosesNoOther)
{
    struct Case {
        int nBottom;  // the last row dragged, from the parent at row 2
        std::vector<std::wstring> expected;
    } const cases[] = {
        {2, {L"r0c0", L"r1c0", L"s0c0", L"s1c0", L"r3c0", L"r4c0", L"r5c0", L"r6c0", L"r7c0", L"r2c0"}},
        {4, {L"r0c0", L"r1c0", L"r3c0", L"r4c0", L"r5c0", L"r6c0", L"r7c0", L"r2c0", L"s0c0", L"s1c0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nBottom);
        grid.RemoveAll();
        for (int r = 0; r < kRows; r++) {
            CZaraGridRow* pRow = grid.CreateRow(kColumns);
            pRow->GetItem(0)->SetValue(COleVariant(Cell(r, 0).c_str()), FALSE);
            grid.AddRow(pRow, FALSE);
        }
        CZaraGridRow* pParent = grid.GetRow(2);
        pParent->AllowSubItems(TRUE);
        for (int i = 0; i < 2; i++) {
            CZaraGridRow* pSub = grid.CreateRow(kColumns);
            pSub->GetItem(0)->SetValue(COleVariant((L"s" + std::to_wstring(i) + L"c0").c_str()), FALSE);
            ASSERT_TRUE(pParent->AddSubItem(pSub, FALSE));
        }
        grid.AdjustLayout();
        ASSERT_EQ(kRows + 2, grid.GetRowCount());
        ASSERT_EQ(pParent, grid.GetRow(4)->GetParent());
        SelectRows(2, c.nBottom);
        ASSERT_TRUE(Read(Write()));
        const int nLast = grid.GetRowCount() - 1;
        ASSERT_TRUE(grid.GetSerializeManager()->Drop(CZaraGridCellID(nLast, -1), CZaraGridCellID(2, -1), TRUE, TRUE));
        std::vector<std::wstring> texts;
        for (int r = 0; r < grid.GetRowCount(); r++)
            texts.push_back(Text(r, 0));
        EXPECT_EQ(c.expected, texts);
    }
}

// A row's line count from outside is taken up to the most a row can hold;
// one past it is refused whole. An application's count is held to it.
TEST_F(GridSerializeRows, ARowOfMoreLinesThanARowCanHoldIsRefused)
{
    CZaraWorkspace workspace;  // a version whose row records carry the line count
    workspace.m_nStoredMajor = 27;
    workspace.m_nStoredMinor = 20;
    const DWORD dwMark = 0x5A5A1234;
    CZaraGridRow* pRow = grid.CreateMultiLineRow(3);
    pRow->SetData(dwMark);
    grid.AddRow(pRow, FALSE);
    grid.AdjustLayout();
    SelectRows(kRows, kRows);
    Bytes bytes = Write();
    size_t nLines = 0;
    for (size_t i = 0; i + 24 <= bytes.size() && nLines == 0; i++)
        if (memcmp(bytes.data() + i, &dwMark, 4) == 0)
            nLines = i + 20;  // data, group, enabled, editable and flags come first
    ASSERT_NE(0u, nLines);
    DWORD dwWritten = 0;
    memcpy(&dwWritten, bytes.data() + nLines, 4);
    ASSERT_EQ(3u, dwWritten);

    for (DWORD dwLines : {DWORD(CZaraGridRow::kMaxLines + 1), DWORD(0x7FFFFFFF)}) {
        SCOPED_TRACE(dwLines);
        memcpy(bytes.data() + nLines, &dwLines, 4);
        ExpectNoPaste(bytes, CZaraGridCellID(2, -1));
    }
    const DWORD dwMost = CZaraGridRow::kMaxLines;
    memcpy(bytes.data() + nLines, &dwMost, 4);
    ASSERT_TRUE(Read(bytes));
    ASSERT_TRUE(grid.GetSerializeManager()->Paste(CZaraGridCellID(2, -1), FALSE));
    EXPECT_EQ(CZaraGridRow::kMaxLines, grid.GetRow(2)->GetLinesNumber());

    CZaraGridRow* pTall = grid.CreateMultiLineRow(1000000);
    EXPECT_EQ(CZaraGridRow::kMaxLines, pTall->GetLinesNumber());
    delete pTall;
}

TEST_F(GridSerializeRows, DamagedRowDataAddsNoRow)
{
    SelectRows(0, 1);
    Bytes bytes = Write();
    const LONG nSize = LongAt(bytes, 8);
    bytes.resize(bytes.size() - 3);
    PutLongAt(bytes, 8, nSize - 3);
    ASSERT_TRUE(Read(bytes));
    const auto before = Snapshot();
    EXPECT_FALSE(grid.GetSerializeManager()->Paste(CZaraGridCellID(2, -1), FALSE));
    EXPECT_EQ(before, Snapshot());
}

} // namespace

// A row written twice, as the mutation run found it: the second is a
// reference back to the first, which the paste already holds.
TEST_F(GridSerializeRows, ARowReferredToTwiceIsRefused)
{
    CZaraGridRow* pRow = grid.GetRow(1);
    const Bytes bytes = Envelope(CZaraGridSerializeManager::ModeRows, 2, kColumns, [&](CArchive& ar) {
        for (int i = 0; i < 2; i++) {
            ar.WriteObject(pRow);
            ar << (DWORD)kColumns;
            for (int c = 0; c < kColumns; c++)
                ar.WriteObject(pRow->GetItem(c));
        }
    });
    ExpectNoPaste(bytes, CZaraGridCellID(4, -1));
    EXPECT_EQ(kRows, grid.GetRowCount());
}

namespace grid_serialize_test_unit {

// An object that saves three bytes of itself and goes when its last
// reference does.
class SavingObject final : public IPersistStream {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPersist) || IsEqualIID(riid, IID_IPersistStream))
            *ppv = static_cast<IPersistStream*>(this);
        if (*ppv == nullptr)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRefs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG n = --m_nRefs;
        if (n == 0)
            delete this;
        return n;
    }
    STDMETHODIMP GetClassID(CLSID* pClassID) override
    {
        // {0B2C3D4E-5F60-4172-8394-A5B6C7D8E9FA}
        *pClassID = {0x0B2C3D4E, 0x5F60, 0x4172, {0x83, 0x94, 0xA5, 0xB6, 0xC7, 0xD8, 0xE9, 0xFA}};
        return S_OK;
    }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(IStream*) override { return E_NOTIMPL; }
    STDMETHODIMP Save(IStream* pStream, BOOL) override
    {
        const BYTE bytes[] = {1, 2, 3};
        return pStream->Write(bytes, sizeof(bytes), nullptr);
    }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }

private:
    ULONG m_nRefs = 1;
};

// A cell holding an object is copied with the object's own data; pasting
// it is refused, as data never chooses what is made: the grid stays as it
// was and the data read stays at hand.
TEST_F(GridSerialize, ACellHoldingAnObjectIsCopiedButNotPasted)
{
    auto* pObject = new SavingObject;
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_UNKNOWN;
    v.punkVal = pObject;
    CZaraGridItem* pItem = grid.GetRow(1)->GetItem(1);
    pItem->EmptyValue(FALSE);
    pItem->SetValue(v, FALSE);
    pObject->Release();  // the cell's reference alone
    ASSERT_EQ(VT_UNKNOWN, pItem->GetValue().vt);
    Select(0, 0, 1, 1);
    const Bytes bytes = Write();
    ASSERT_FALSE(bytes.empty());
    ExpectNoPaste(bytes, CZaraGridCellID(4, 0));
    EXPECT_TRUE(grid.GetSerializeManager()->HasData());
    EXPECT_EQ(VT_UNKNOWN, pItem->GetValue().vt);
}

}  // namespace grid_serialize_test_unit
