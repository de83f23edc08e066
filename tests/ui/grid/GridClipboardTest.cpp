// Cut, copy, paste and clear through the clipboard. The grid talks to an
// in-memory clipboard here, so that test programs running at the same time
// do not share one.
#include "GridTestHost.h"

#include "CZaraGridCtrl.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "CZaraGridSerializeManager.h"
#include "ZaraGridClipboard.h"
#include "ZaraMessageBox.h"
#include "afxole.h"

#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

// One clipboard for the test thread; it owns the blocks it is given.
class FakeClipboard {
public:
    // The calls in the table are static and find their clipboard through s_pThis, so the pointer
    // is set before the table is handed out. Only one clipboard can stand at a time.
    FakeClipboard()
    {
        s_pThis = this;
        zara_grid_clipboard::Set(&s_api);
    }
    ~FakeClipboard()
    {
        // The table is taken back first, so no call of the grid can reach blocks that are being
        // freed.
        zara_grid_clipboard::Set(nullptr);
        Free();
        s_pThis = nullptr;
    }
    // Copies the whole block of a format, or gives an empty string when there is none. The length
    // is GlobalSize, which may be more than was asked for when the block was allocated.
    std::string Bytes(UINT nFormat) const
    {
        auto it = blocks.find(nFormat);
        if (it == blocks.end())
            return std::string();
        const char* p = static_cast<const char*>(::GlobalLock(it->second));
        std::string bytes(p, ::GlobalSize(it->second));
        ::GlobalUnlock(it->second);
        return bytes;
    }
    std::wstring Text() const
    {
        const std::string bytes = Bytes(CF_UNICODETEXT);
        // Reads up to the first zero character, so padding at the end of the block does not show.
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()));
    }
    // Goes past Open and SetData and touches no counter, so a test can plant damaged data
    // directly.
    void Put(UINT nFormat, const std::string& bytes)
    {
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        memcpy(::GlobalLock(h), bytes.data(), bytes.size());
        ::GlobalUnlock(h);
        blocks[nFormat] = h;
    }

    std::map<UINT, HGLOBAL> blocks;
    // Counts attempts to open, including those refused because the clipboard was open already.
    int nOpens = 0;
    int nCloses = 0;
    int nQueries = 0;
    bool bOpen = false;
    // Where a call throws: 'E' Empty, 'S' SetData; 'c' an MFC exception, 'b' bad_alloc.
    char cThrowIn = 0;
    char cThrowKind = 'c';
    // A format the clipboard refuses (0: none).
    UINT nRefused = 0;

private:
    void Free()
    {
        for (auto& entry : blocks)
            ::GlobalFree(entry.second);
        blocks.clear();
    }
    static FakeClipboard* s_pThis;
    static const zara_grid_clipboard::Api s_api;
    // Lets the static calls reach Free and the current clipboard, which stay private to the tests.
    friend struct FakeCalls;
};

FakeClipboard* FakeClipboard::s_pThis = nullptr;

struct FakeCalls {
    // Throws when the test has chosen this call. MFC exceptions are thrown as pointers and
    // bad_alloc as an object, so the grid needs a handler for each kind.
    static void ThrowIf(char cCall)
    {
        if (FakeClipboard::s_pThis->cThrowIn != cCall)
            return;
        if (FakeClipboard::s_pThis->cThrowKind == 'b')
            throw std::bad_alloc();
        AfxThrowNotSupportedException();
    }
    static BOOL Open(HWND)
    {
        FakeClipboard* p = FakeClipboard::s_pThis;
        p->nOpens++;
        // As on Windows, a clipboard that is held cannot be opened again until it is closed.
        if (p->bOpen)
            return FALSE;
        p->bOpen = true;
        return TRUE;
    }
    static BOOL Empty()
    {
        // Throws before anything is freed, so a failed Empty leaves the old blocks in place.
        ThrowIf('E');
        FakeClipboard::s_pThis->Free();
        return FakeClipboard::s_pThis->bOpen;
    }
    // Takes over the handle only when it returns it. After a null result or an exception the block
    // still belongs to the caller, as with the Windows call.
    static HANDLE SetData(UINT nFormat, HANDLE h)
    {
        FakeClipboard* p = FakeClipboard::s_pThis;
        if (!p->bOpen)
            return nullptr;
        ThrowIf('S');
        if (nFormat == p->nRefused)
            return nullptr;
        // A second block of the same format takes the first one's place, and the first is freed
        // because the clipboard owned it.
        if (p->blocks.count(nFormat))
            ::GlobalFree(p->blocks[nFormat]);
        p->blocks[nFormat] = h;
        return h;
    }
    static BOOL Close()
    {
        // Counted even when nothing was open, so tests compare against a count taken beforehand.
        FakeClipboard::s_pThis->nCloses++;
        const bool bWasOpen = FakeClipboard::s_pThis->bOpen;
        FakeClipboard::s_pThis->bOpen = false;
        return bWasOpen;
    }
    // Answers whether the clipboard is open or not, as the Windows call does.
    static BOOL IsFormatAvailable(UINT nFormat)
    {
        FakeClipboard::s_pThis->nQueries++;
        return FakeClipboard::s_pThis->blocks.count(nFormat) != 0;
    }
    // Needs an open clipboard. The handle still belongs to the clipboard, and the reader must not
    // free it.
    static HANDLE GetData(UINT nFormat)
    {
        FakeClipboard* p = FakeClipboard::s_pThis;
        auto it = p->blocks.find(nFormat);
        return p->bOpen && it != p->blocks.end() ? it->second : nullptr;
    }
};

// Filled by position, so the calls have to stand in the order of the table's fields.
const zara_grid_clipboard::Api FakeClipboard::s_api = {FakeCalls::Open, FakeCalls::Empty, FakeCalls::SetData,
                                                        FakeCalls::Close, FakeCalls::IsFormatAvailable,
                                                        FakeCalls::GetData};

// The four offsets of an HTML clipboard block's header.
struct HtmlOffsets {
    // -1 stands for an offset that was not read.
    int nStartHtml = -1, nEndHtml = -1, nStartFragment = -1, nEndFragment = -1;
};

HtmlOffsets ParseOffsets(const std::string& block)
{
    HtmlOffsets o;
    // sscanf stops at the first part that does not match, so a wrong header leaves its later
    // offsets at -1.
    sscanf(block.c_str(), "Version:0.9\r\nStartHTML:%d\r\nEndHTML:%d\r\nStartFragment:%d\r\nEndFragment:%d\r\n",
           &o.nStartHtml, &o.nEndHtml, &o.nStartFragment, &o.nEndFragment);
    return o;
}

// A grid of three columns and five rows whose cells are named after their place: r1c2 stands in
// row 1, column 2. A pasted text therefore tells which cell it came from.
class GridClipboard : public GridHostFixture {
protected:
    void SetUp() override
    {
        GridHostFixture::SetUp();
        grid.InsertColumn(0, L"A", 60);
        grid.InsertColumn(1, L"B", 60);
        grid.InsertColumn(2, L"C", 60);
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 7));
        for (int r = 0; r < 5; r++) {
            CZaraGridRow* pRow = grid.CreateRow(3);
            for (int c = 0; c < 3; c++)
                pRow->GetItem(c)->SetValue(COleVariant((L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c)).c_str()), FALSE);
            grid.AddRow(pRow, FALSE);
        }
        // The rows were added without a layout each, so one is made for all of them here.
        grid.AdjustLayout();
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        GridHostFixture::TearDown();
    }
    // Takes columns and rows as left, top, right, bottom, while a cell id takes the row first. The
    // first call sets the anchor like a click, the second extends the selection to the opposite
    // corner. Select(0, 2, 1, 2) is row 2, columns 0 and 1.
    void Select(int nLeft, int nTop, int nRight, int nBottom)
    {
        grid.SetCurSel(CZaraGridCellID(nTop, nLeft), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
        grid.SetCurSel(CZaraGridCellID(nBottom, nRight), GRID_SEL_MOUSE | GRID_SEL_EXTEND, FALSE);
    }
    std::wstring Text(int r, int c)
    {
        CZaraGridItem* pItem = grid.GetRow(r)->GetItem(c);
        // An empty cell answers an empty text here, whatever it would display.
        return pItem->GetValue().vt == VT_EMPTY ? L"" : std::wstring(pItem->GetDisplayText().GetString());
    }
    UINT GridFormat() const { return grid.GetSerializeManager()->GetClipboardFormatId(); }

    // Stands before the grid, so it is made first and destroyed after it, and the grid never
    // outlives the table it calls.
    FakeClipboard clipboard;
    CZaraGridCtrl grid;
    // Registering a name again gives the same number, so this matches the format registered under
    // that name elsewhere in the process.
    const UINT cfHtml = ::RegisterClipboardFormatW(L"HTML Format");
};

TEST_F(GridClipboard, NothingSelectedCopiesNothing)
{
    EXPECT_FALSE(grid.CanCopy());
    EXPECT_FALSE(grid.Copy());
    // The refusal comes before the clipboard is touched.
    EXPECT_EQ(0, clipboard.nOpens);
}

TEST_F(GridClipboard, ACopyPutsHtmlTextAndGridData)
{
    Select(1, 1, 2, 2);
    ASSERT_TRUE(grid.Copy());
    EXPECT_FALSE(clipboard.bOpen);
    EXPECT_EQ(3u, clipboard.blocks.size());
    // Tabs part the cells and a line break parts the rows, with none after the last row.
    EXPECT_EQ(L"r1c1\tr1c2\r\nr2c1\tr2c2", clipboard.Text());
    const std::string html = clipboard.Bytes(cfHtml);
    const HtmlOffsets o = ParseOffsets(html);
    ASSERT_GT(o.nStartHtml, 0);
    // The end offset leaves out the closing zero byte, so it is one less than the size of the
    // block.
    EXPECT_EQ(o.nEndHtml + 1, (int)html.size()); // and the zero byte
    EXPECT_EQ('\0', html.back());
    // The offsets are tested by what stands at them in the block, not only by their numbers.
    EXPECT_EQ(0u, html.compare((size_t)o.nStartHtml, 8, "<HTML>\r\n"));
    EXPECT_EQ(0u, html.compare((size_t)o.nEndFragment, 19, "<!--EndFragment -->"));
    const std::string fragment = html.substr((size_t)o.nStartFragment, (size_t)(o.nEndFragment - o.nStartFragment));
    // The last selected cell is inside the fragment, and a cell outside the selection is not.
    EXPECT_NE(std::string::npos, fragment.find("r2c2"));
    EXPECT_EQ(std::string::npos, fragment.find("r0c0"));
    EXPECT_FALSE(clipboard.Bytes(GridFormat()).empty());
    EXPECT_FALSE(grid.GetSerializeManager()->HasData()); // dropped after the copy

    // HTML only: the text is the same HTML.
    ASSERT_TRUE(grid.Copy(CZaraGridCtrl::ExportHTML));
    // Still three formats. Only the content of the text block changes.
    EXPECT_EQ(3u, clipboard.blocks.size());
    EXPECT_EQ(0u, clipboard.Text().find(L"<TABLE"));
}

// A failure inside never leaves the clipboard open for other programs.
TEST_F(GridClipboard, AnExceptionWhileTheClipboardIsOpenClosesItAndFails)
{
    Select(0, 0, 1, 1);
    struct ThrowCase {
        char cIn;
        char cKind;
    };
    // Each of the two calls fails with each of the two kinds of exception. All three ways of
    // copying have to close the clipboard for every pair.
    for (const ThrowCase& t : {ThrowCase{'E', 'c'}, ThrowCase{'E', 'b'}, ThrowCase{'S', 'c'}, ThrowCase{'S', 'b'}}) {
        SCOPED_TRACE(testing::Message() << t.cIn << t.cKind);
        clipboard.cThrowIn = t.cIn;
        clipboard.cThrowKind = t.cKind;
        EXPECT_FALSE(grid.Copy());
        EXPECT_FALSE(clipboard.bOpen);
        EXPECT_FALSE(grid.CopyAsText());
        EXPECT_FALSE(clipboard.bOpen);
        EXPECT_FALSE(grid.CopyAsHTML());
        EXPECT_FALSE(clipboard.bOpen);
    }
    clipboard.cThrowIn = 0;
    // With the fault gone the same selection copies, so the failures left nothing held.
    EXPECT_TRUE(grid.Copy());
}

// The grid data put on a clipboard its caller opened: when the selection
// gives none, the clipboard is closed again rather than left held.
TEST_F(GridClipboard, GridDataThatCannotBeMadeClosesTheClipboard)
{
    struct Case {
        const char* what;
        bool bSelect;
        DWORD dwMode;
        bool bMade;
    } const cases[] = {
        {"rows asked of a grid that selects cells", true, CZaraGridSerializeManager::SetModeRows, false},
        {"nothing selected", false, CZaraGridSerializeManager::SetModeCells, false},
        {"cells selected", true, CZaraGridSerializeManager::SetModeCells, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the selection of the case before, so the case without one really has none.
        grid.SetCurSel(CZaraGridCellID(-1, -1), 0, FALSE);
        if (c.bSelect)
            Select(0, 0, 1, 1);
        ASSERT_EQ(c.bSelect ? 1 : 0, grid.GetSelectionCount());
        ASSERT_TRUE(grid.GetSerializeManager()->SetMode(c.dwMode));
        // The test plays the caller that opens the clipboard before asking for the grid data.
        ASSERT_TRUE(FakeCalls::Open(nullptr));
        // Taken anew in each case, because the close at the end of the loop is counted as well.
        const int nCloses = clipboard.nCloses;
        EXPECT_EQ(c.bMade, grid.SetClipboardGridData(FALSE) != nullptr);
        // A failure closes the clipboard exactly once. A success leaves it open, so the caller can
        // add more formats.
        EXPECT_EQ(c.bMade ? nCloses : nCloses + 1, clipboard.nCloses);
        EXPECT_EQ(c.bMade, clipboard.bOpen);
        EXPECT_FALSE(grid.GetSerializeManager()->HasData());
        // Ends the case that worked. After a failure the clipboard is closed already, and this
        // does no more than count.
        FakeCalls::Close();
    }
}

TEST_F(GridClipboard, HtmlOffsetsCountUtf8Bytes)
{
    ASSERT_TRUE(FakeCalls::Open(nullptr));
    ASSERT_NE(nullptr, grid.BuildClipboardHTML(CString(std::wstring(100, L'x').c_str())));
    HtmlOffsets o = ParseOffsets(clipboard.Bytes(cfHtml));
    // The header takes 13 bytes for the version, 14 for StartHTML, 13 for EndHTML, 19 for
    // StartFragment and 17 for EndFragment, together 76.
    EXPECT_EQ(76, o.nStartHtml);
    EXPECT_EQ(254, o.nEndHtml);
    // 39 bytes of markup stand between the header and the fragment: 76 + 39 = 115. The 100 letters
    // end at 215, and 39 bytes more lead to 254.
    EXPECT_EQ(115, o.nStartFragment);
    EXPECT_EQ(215, o.nEndFragment);
    EXPECT_EQ(255u, clipboard.Bytes(cfHtml).size());

    // 50 characters of two UTF-8 bytes each; a header whose offsets gain a
    // digit (1000 bytes) is measured with the longer numbers.
    ASSERT_NE(nullptr, grid.BuildClipboardHTML(CString(std::wstring(50, L'\u00e9').c_str())));
    o = ParseOffsets(clipboard.Bytes(cfHtml));
    // Counted in characters this would be 50, and a reader would cut the fragment in half.
    EXPECT_EQ(100, o.nEndFragment - o.nStartFragment);
    // The fragment now ends past 1000, so two of the offsets take four digits and the header grows
    // by two bytes. Every offset behind it has to move along.
    ASSERT_NE(nullptr, grid.BuildClipboardHTML(CString(std::wstring(950, L'y').c_str())));
    const std::string big = clipboard.Bytes(cfHtml);
    o = ParseOffsets(big);
    EXPECT_EQ(0u, big.compare((size_t)o.nStartHtml, 8, "<HTML>\r\n"));
    EXPECT_EQ(o.nEndHtml + 1, (int)big.size());
    FakeCalls::Close();
    EXPECT_EQ(1, CZaraGridCtrl::CountDigits(0));
    // A negative number counts as one digit, like 0.
    EXPECT_EQ(1, CZaraGridCtrl::CountDigits(-5));
    EXPECT_EQ(4, CZaraGridCtrl::CountDigits(1000));
}

TEST_F(GridClipboard, CopyAsTextWritesCaptionsAndQuotesTheSeparator)
{
    grid.GetRow(0)->GetItem(1)->SetValue(COleVariant(L"a;b"), FALSE);
    // Row 0, columns 0 and 1, so the captions of just these two columns are expected.
    Select(0, 0, 1, 0);
    ASSERT_TRUE(grid.CopyAsText());
    EXPECT_EQ(1u, clipboard.blocks.size());
    // The semicolon inside the cell would read as a separator, so that cell is quoted while r0c0
    // is not.
    EXPECT_EQ(L"A;B\r\nr0c0;\"a;b\"", clipboard.Text());
}

// The HTML copy puts the text on the clipboard also when the HTML block is
// refused, and succeeds only when both went on.
TEST_F(GridClipboard, AnHtmlCopyPutsTheTextOnEvenWhenTheHtmlBlockIsRefused)
{
    Select(0, 0, 1, 0);
    clipboard.nRefused = ::RegisterClipboardFormatW(L"HTML Format");
    // The copy reports failure although its text went on, because one of the two blocks is
    // missing.
    EXPECT_FALSE(grid.CopyAsHTML());
    EXPECT_FALSE(clipboard.bOpen);
    EXPECT_EQ(0u, clipboard.blocks.count(clipboard.nRefused));
    EXPECT_NE(std::wstring::npos, clipboard.Text().find(L"r0c0"));
    clipboard.nRefused = 0;
    EXPECT_TRUE(grid.CopyAsHTML());
    EXPECT_EQ(1u, clipboard.blocks.count(::RegisterClipboardFormatW(L"HTML Format")));
}

TEST_F(GridClipboard, CopyAndPasteMovesCellsThroughTheClipboard)
{
    Select(0, 0, 1, 1);
    ASSERT_TRUE(grid.Copy());
    grid.SetCurSel(CZaraGridCellID(3, 1), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
    EXPECT_TRUE(grid.CanPaste());
    // Answers a message box with OK, so the test does not wait for a user.
    zara::ScopedMessageBoxHook hook([](const zara::MessageBoxRequest&) { return IDOK; });
    ASSERT_TRUE(grid.Paste());
    // The copied block lands with its upper left cell on the current one: r0c0 goes to row 3,
    // column 1, and r1c1 to one row and one column further.
    EXPECT_EQ(L"r0c0", Text(3, 1));
    EXPECT_EQ(L"r1c1", Text(4, 2));
    // Column 0 lies left of the target and keeps its text.
    EXPECT_EQ(L"r3c0", Text(3, 0));
    EXPECT_FALSE(clipboard.bOpen);
}

// Empty target cells take a paste without a question, and an empty
// selection clears without failing.
TEST_F(GridClipboard, EmptyCellsTakeAPasteAndAClear)
{
    for (int r = 3; r < 5; r++)
        for (int c = 1; c < 3; c++)
            grid.GetRow(r)->GetItem(c)->EmptyValue(FALSE);
    // The hook would answer OK as well, so only the count shows that nothing was asked.
    int nQuestions = 0;
    zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest&) {
        nQuestions++;
        return IDOK;
    });
    Select(0, 0, 1, 1);
    ASSERT_TRUE(grid.Copy());
    grid.SetCurSel(CZaraGridCellID(3, 1), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
    EXPECT_TRUE(grid.Paste());
    EXPECT_EQ(L"r0c0", Text(3, 1));
    EXPECT_EQ(L"r0c1", Text(3, 2));
    EXPECT_EQ(L"r1c0", Text(4, 1));
    EXPECT_EQ(L"r1c1", Text(4, 2));
    EXPECT_EQ(0, nQuestions);

    // Now the cells to be cleared are empty themselves, so there is nothing to remove.
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 2; c++)
            grid.GetRow(r)->GetItem(c)->EmptyValue(FALSE);
    Select(0, 0, 1, 1);
    EXPECT_TRUE(grid.ClearSelectedCells(TRUE));
    EXPECT_EQ(0, nQuestions);
    // The cell beside the selection keeps its value.
    EXPECT_EQ(L"r0c2", Text(0, 2));
}

TEST_F(GridClipboard, PasteWithoutCurrentCellGoesToTheFirstCell)
{
    // One cell, row 3, column 2, far from the first cell where it should arrive.
    Select(2, 3, 2, 3);
    ASSERT_TRUE(grid.Copy());
    // The copy is made first, as taking the current cell away also takes the selection.
    grid.SetCurSel(CZaraGridCellID(-1, -1), 0, FALSE);
    zara::ScopedMessageBoxHook hook([](const zara::MessageBoxRequest&) { return IDOK; });
    ASSERT_TRUE(grid.Paste());
    EXPECT_EQ(L"r3c2", Text(0, 0));
}

TEST_F(GridClipboard, DamagedClipboardDataChangesNothing)
{
    Select(0, 0, 2, 1);
    ASSERT_TRUE(grid.Copy());
    // The block may be longer than the data: one range's data ends after
    // the 36 bytes of the envelope and its image.
    std::string good = clipboard.Bytes(GridFormat());
    ASSERT_GE(good.size(), 36u);
    LONG nImage = 0;
    // The length of the image stands at byte 32 of the envelope. It is copied out, as the bytes of
    // a string need not be aligned for a LONG.
    memcpy(&nImage, good.data() + 32, 4);
    ASSERT_GE(good.size(), 36u + (size_t)nImage);
    // Without this trim, the five bytes cut off below might be only padding, and the data would
    // still be whole.
    good.resize(36u + (size_t)nImage);
    // Cut short inside the image: the header promises more bytes than come.
    clipboard.Put(GridFormat(), good.substr(0, good.size() - 5));
    grid.SetCurSel(CZaraGridCellID(3, 0), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
    int nQuestions = 0;
    zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest&) {
        nQuestions++;
        return IDOK;
    });
    EXPECT_FALSE(grid.Paste());
    // Garbage of the right size.
    clipboard.Put(GridFormat(), std::string(good.size(), '\xEE'));
    // The length fits here, so the paste has to be refused for the content.
    EXPECT_FALSE(grid.Paste());
    clipboard.Put(GridFormat(), std::string());
    EXPECT_FALSE(grid.Paste());
    EXPECT_EQ(L"r3c0", Text(3, 0));
    EXPECT_EQ(L"r4c2", Text(4, 2));
    // The data is checked before the user is asked anything.
    EXPECT_EQ(0, nQuestions);
    EXPECT_FALSE(clipboard.bOpen);
}

TEST_F(GridClipboard, PasteRefusedOnAReadOnlyGridWithoutReadingTheClipboard)
{
    Select(0, 0, 0, 0);
    ASSERT_TRUE(grid.Copy());
    // Set after the copy, so there is sound data to paste and the refusal comes from the grid
    // alone.
    grid.SetReadOnly();
    clipboard.nQueries = 0;
    clipboard.nOpens = 0;
    EXPECT_FALSE(grid.CanPaste());
    EXPECT_FALSE(grid.Paste());
    // Checked before the cut, because a cut opens the clipboard for its copy even on a read-only
    // grid.
    EXPECT_EQ(0, clipboard.nOpens);
    EXPECT_FALSE(grid.Cut());
    EXPECT_FALSE(grid.ClearSelectedCells(FALSE));
    EXPECT_EQ(L"r0c0", Text(0, 0));
}

TEST_F(GridClipboard, CutClearsWithoutAskingAndStopsAtACellThatMayNotChange)
{
    int nQuestions = 0;
    zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest&) {
        nQuestions++;
        return IDOK;
    });
    Select(0, 0, 1, 0);
    ASSERT_TRUE(grid.Cut());
    EXPECT_EQ(L"", Text(0, 0));
    EXPECT_EQ(L"", Text(0, 1));
    // Only the two selected cells are emptied, not the rest of the row.
    EXPECT_EQ(L"r0c2", Text(0, 2));
    EXPECT_EQ(0, nQuestions);

    // The second of the two cells about to be cut may not change.
    grid.GetRow(2)->GetItem(1)->SetReadOnly();
    Select(0, 2, 1, 2);
    EXPECT_FALSE(grid.Cut());
    EXPECT_EQ(L"r2c0\tr2c1", clipboard.Text()); // the copy stays
    EXPECT_EQ(L"r2c1", Text(2, 1));
}

// A cut copies first: a grid that may not change keeps its cells and rows
// while the clipboard has them all the same. A copy the clipboard did not
// take keeps the cells too.
TEST_F(GridClipboard, ACutCopiesFirstAndRemovesOnlyWhatTheClipboardTook)
{
    Select(0, 1, 1, 1);
    grid.SetReadOnly();
    EXPECT_FALSE(grid.CanCut());
    // Fails because nothing may be removed, yet the copy before it has already been made, as the
    // next checks show.
    EXPECT_FALSE(grid.Cut());
    EXPECT_FALSE(clipboard.bOpen);
    EXPECT_EQ(L"r1c0\tr1c1", clipboard.Text());
    EXPECT_FALSE(clipboard.Bytes(GridFormat()).empty());
    EXPECT_EQ(L"r1c0", Text(1, 0));
    EXPECT_EQ(L"r1c1", Text(1, 1));

    grid.SetWholeRowSel();
    ASSERT_TRUE(grid.GetSerializeManager()->SetMode(CZaraGridSerializeManager::SetModeRows));
    // The column -1 names the row as a whole.
    grid.SetCurSel(CZaraGridCellID(3, -1), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
    EXPECT_FALSE(grid.Cut());
    EXPECT_NE(std::wstring::npos, clipboard.Text().find(L"r3c0"));
    EXPECT_EQ(5, grid.GetRowCount());

    // The grid may change again, so only the failing clipboard can keep the row in place.
    grid.SetReadOnly(FALSE);
    clipboard.cThrowIn = 'S';
    EXPECT_FALSE(grid.Cut());
    clipboard.cThrowIn = 0;
    EXPECT_EQ(5, grid.GetRowCount());
    EXPECT_EQ(L"r3c0", Text(3, 0));
}

TEST_F(GridClipboard, CutInRowModeRemovesTheRows)
{
    grid.SetWholeRowSel();
    ASSERT_TRUE(grid.GetSerializeManager()->SetMode(CZaraGridSerializeManager::SetModeRows));
    grid.SetCurSel(CZaraGridCellID(1, -1), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
    ASSERT_TRUE(grid.Cut());
    grid.AdjustLayout();
    EXPECT_EQ(4, grid.GetRowCount());
    // The rows behind the cut one move up, so the old row 2 now stands at 1.
    EXPECT_EQ(L"r2c0", Text(1, 0));
    grid.SetCurSel(CZaraGridCellID(3, -1), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
    ASSERT_TRUE(grid.Paste());
    // In row mode a paste inserts and overwrites nothing: four rows become five, and the cut row
    // stands at the current place, 3.
    EXPECT_EQ(5, grid.GetRowCount());
    EXPECT_EQ(L"r1c0", Text(3, 0));
}

TEST_F(GridClipboard, ADataObjectPastesOnlySoundGridData)
{
    Select(0, 0, 1, 0);
    ASSERT_TRUE(grid.Copy());
    const std::string good = clipboard.Bytes(GridFormat());
    const CLIPFORMAT cf = (CLIPFORMAT)GridFormat();
    // Wraps bytes as a data object like one from a drag or another program, without the clipboard.
    const auto offer = [&](const std::string& bytes, COleDataSource& source, COleDataObject& object) {
        // At least one byte, since a movable block of size zero has no memory that could be
        // locked.
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, std::max<size_t>(bytes.size(), 1));
        memcpy(::GlobalLock(h), bytes.data(), bytes.size());
        ::GlobalUnlock(h);
        // The data source takes the block over, so it is not freed here.
        source.CacheGlobalData(cf, h);
        // The object only borrows the source's interface, so the source is declared first and
        // outlives it.
        object.Attach(source.GetDataObject(), FALSE);
    };
    {
        COleDataSource source;
        COleDataObject object;
        // Longer than the 36 bytes of the envelope, so it is refused for what it holds and not for
        // being too short.
        offer(std::string(40, '\x01'), source, object);
        EXPECT_FALSE(grid.PasteFromDataObject(&object, 4, 0, TRUE));
        EXPECT_EQ(L"r4c0", Text(4, 0));
    }
    COleDataSource source;
    COleDataObject object;
    offer(good, source, object);
    zara::ScopedMessageBoxHook hook([](const zara::MessageBoxRequest&) { return IDOK; });
    // Row 4, column 1: the two copied cells fill the last two columns, and column 0 stays as it
    // was.
    ASSERT_TRUE(grid.PasteFromDataObject(&object, 4, 1, TRUE));
    EXPECT_EQ(L"r0c0", Text(4, 1));
    EXPECT_EQ(L"r0c1", Text(4, 2));
    EXPECT_EQ(L"r4c0", Text(4, 0));
    grid.SetReadOnly();
    // The same sound data is refused once the grid is read-only.
    EXPECT_FALSE(grid.PasteFromDataObject(&object, 0, 0, TRUE));
}

// The count takes the terminator in: a text of one byte answers 2, and
// only an empty text gets no buffer.
TEST(GridClipboardUtf8, TextsConvertWithTheirByteCountAndAZeroFilledBuffer)
{
    // A length of -1 takes the text up to its terminator, and any other length takes that many
    // characters. In the last case the characters need 2, 3 and 1 bytes, which makes 7 with the
    // terminator.
    struct Case {
        const wchar_t* text;
        int nLength;
        int nCount;
        const char* bytes;  // null: no buffer
    } const cases[] = {
        {L"", -1, 1, nullptr},
        {L"", 0, 1, nullptr},
        {L"a", -1, 2, "a"},
        {L"ab", 1, 2, "a"},
        {L"\u00e9\u20ac!", -1, 7, "\xc3\xa9\xe2\x82\xac!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nCount << " " << c.nLength);
        // Starts as a pointer that is not null, so the empty cases prove that the function sets it
        // to null itself.
        char* pBuffer = reinterpret_cast<char*>(1);
        EXPECT_EQ(c.nCount, CZaraGridCtrl::ConvertToUTF8(c.text, pBuffer, c.nLength));
        if (c.bytes == nullptr) {
            EXPECT_EQ(nullptr, pBuffer);
            continue;
        }
        ASSERT_NE(nullptr, pBuffer);
        EXPECT_EQ(std::string(c.bytes), std::string(pBuffer, (size_t)c.nCount - 1));
        EXPECT_EQ(0, pBuffer[c.nCount - 1]);
        // One more zero follows the counted bytes, so the buffer is larger than the count says.
        EXPECT_EQ(0, pBuffer[c.nCount]);
        // The buffer belongs to the caller and was made with new[].
        delete[] pBuffer;
    }
}

} // namespace
