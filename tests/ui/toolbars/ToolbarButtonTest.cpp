// The toolbar button: its size, its state fill, mnemonics, images, the
// archive layout and the clipboard.

#include "ToolbarTestSupport.h"
#include "ScopedRestore.h"

#include "CZaraCommandManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraUserToolsManager.h"
#include "CZaraWorkspace.h"
#include "ZaraToolbarMessages.h"

#include <afxole.h>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Counts how many objects of a foreign class were ever made.
int g_nForeignMade = 0;

// Can be serialised but is no toolbar button. Its constructor counts, so a test can tell whether
// reading an archive ever created one.
class CForeignThing : public CObject {
    DECLARE_SERIAL(CForeignThing)
public:
    CForeignThing() { ++g_nForeignMade; }
    void Serialize(CArchive& ar) override
    {
        int n = 0;
        if (ar.IsLoading())
            ar >> n;
        else
            ar << n;
    }
};
IMPLEMENT_SERIAL(CForeignThing, CObject, 1)

class CTestButton : public CZaraToolbarButton {
    // A class of its own in the archive, which shows whether a copy comes back as the derived
    // class or merely as the base button.
    DECLARE_SERIAL(CTestButton)
public:
    BOOL CanBeStored() const override { return m_bStored; }
    // Lets a test turn storing off, to see what an export does with a button that must not be
    // stored.
    BOOL m_bStored = TRUE;
};
IMPLEMENT_SERIAL(CTestButton, CZaraToolbarButton, VERSIONABLE_SCHEMA | 1)

class ButtonTest : public ToolbarTest {
protected:
    // Gives the tests a memory device context with the regular font selected. Expected sizes are
    // measured with the same context and font that OnCalculateSize gets, so they do not depend on
    // the machine's font.
    void SetUp() override
    {
        ToolbarTest::SetUp();
        m_dc.CreateCompatibleDC(nullptr);
        m_pOldFont = m_dc.SelectObject(&g_globalData.m_fontRegular);
    }
    void TearDown() override
    {
        // The old font goes back first, so that the shared font is no longer selected when the
        // context is deleted.
        m_dc.SelectObject(m_pOldFont);
        ToolbarTest::TearDown();
    }
    CDC m_dc;
    CFont* m_pOldFont = nullptr;
};

TEST_F(ButtonTest, SizeTable)
{
    const CSize sizeDefault(23, 22);
    const int nExtent = m_dc.GetTextExtent(L"Open").cx;
    // A caption below an image may wrap within three button widths, here 69 pixels. DT_CALCRECT
    // draws nothing and shrinks or grows the rectangle to fit the text.
    CRect rectBelow(0, 0, sizeDefault.cx * 3, sizeDefault.cy);
    m_dc.DrawText(L"Open", rectBelow, DT_CENTER | DT_CALCRECT | DT_WORDBREAK);

    // For a separator the image field is its width: 12 gives 12, and 0 gives the default of 8. On
    // a vertical bar the separator fills the bar's 23 pixels and is 8 high whatever that field
    // says. A caption beside an image adds its extent and 6 to the width, or to the height on a
    // vertical bar.
    const struct {
        const char* pszWhat;
        UINT nStyle;
        int iImage;
        BOOL bVisible;
        BOOL bText;
        BOOL bBelow;
        BOOL bHorz;
        CSize size;
    } kCases[] = {
        {"hidden", 0, 0, FALSE, TRUE, FALSE, TRUE, CSize(0, 0)},
        {"separator of default width", TBBS_SEPARATOR, 0, TRUE, FALSE, FALSE, TRUE, CSize(8, 22)},
        {"separator 12 wide", TBBS_SEPARATOR, 12, TRUE, FALSE, FALSE, TRUE, CSize(12, 22)},
        {"separator on a vertical bar", TBBS_SEPARATOR, 12, TRUE, FALSE, FALSE, FALSE, CSize(23, 8)},
        {"image only", 0, 0, TRUE, FALSE, FALSE, TRUE, CSize(23, 22)},
        {"text beside an image", 0, 0, TRUE, TRUE, FALSE, TRUE, CSize(23 + nExtent + 6, 22)},
        {"text without an image", 0, -1, TRUE, TRUE, FALSE, TRUE, CSize(nExtent + 9, 22)},
        {"text down a vertical bar", 0, 0, TRUE, TRUE, FALSE, FALSE, CSize(23, 22 + nExtent + 6)},
        {"text below", 0, 0, TRUE, TRUE, TRUE, TRUE,
         CSize(std::max(23L, rectBelow.Width() + 6L) + 12, 22 + rectBelow.Height() + 1)},
    };
    for (const auto& c : kCases) {
        CZaraToolbarButton button(0, -1, L"Open");
        button.m_nStyle = c.nStyle;
        // Set for each row, so "text without an image" is told apart by its image index of -1
        // alone.
        button.m_bImage = TRUE;
        button.m_iImage = c.iImage;
        button.m_bVisible = c.bVisible;
        button.m_bText = c.bText;
        button.m_bTextBelow = c.bBelow;
        EXPECT_EQ(c.size, CSize(button.OnCalculateSize(&m_dc, sizeDefault, c.bHorz))) << c.pszWhat;
    }
}

// However long its caption, a button is no wider or taller than a window's
// range (32,767 pixels) beyond its image, and a separator no wider than
// that: a bar sums its buttons' widths in an int, and at this bound every
// bar a state may hold (4096 buttons) sums far within it.
TEST_F(ButtonTest, ACaptionWiderThanAWindowsRangeTakesThatRange)
{
    // The widest button below is 23 + 32,767 + 6 = 32,796 pixels, and 4096 of them come to
    // 134,332,416, well below the 2,147,483,647 an int can hold.
    const int kMax = 0x7FFF;
    const CSize sizeDefault(23, 22);
    // At even one pixel a letter, 40,000 letters pass the limit of 32,767 whatever the font.
    const CString strWord(L'W', 40000);
    // Words wider than the three cells a caption below an image may take:
    // one a line, and the widest line is one word.
    CString strWords;
    // With one word a line this makes 4000 lines, which pass 32,767 pixels as soon as a line is 9
    // pixels high.
    for (int i = 0; i < 4000; ++i)
        strWords += L"WWWWWWWWWW ";
    CRect rectBelow(0, 0, sizeDefault.cx * 3, sizeDefault.cy);
    // Two words are enough to measure the width, since each line of the long caption holds the
    // same word. The height is not taken from here, as the limit replaces it.
    m_dc.DrawText(L"WWWWWWWWWW WWWWWWWWWW", rectBelow, DT_CENTER | DT_CALCRECT | DT_WORDBREAK);
    const struct {
        const char* pszWhat;
        // A reference, so the long captions are not copied for each row; both strings outlive the
        // table.
        const CString& strCaption;
        UINT nStyle;
        int iImage;
        BOOL bBelow;
        BOOL bHorz;
        CSize size;
    } kCases[] = {
        {"beside an image", strWord, 0, 0, FALSE, TRUE, CSize(23 + kMax + 6, 22)},
        {"without an image", strWord, 0, -1, FALSE, TRUE, CSize(kMax + 9, 22)},
        {"down a vertical bar", strWord, 0, 0, FALSE, FALSE, CSize(23, 22 + kMax + 6)},
        {"of many lines below an image", strWords, 0, 0, TRUE, TRUE,
         CSize(std::max(23L, rectBelow.Width() + 6L) + 12, 22 + kMax + 1)},
        {"a separator an application made wider", strWord, TBBS_SEPARATOR, INT_MAX, FALSE, TRUE, CSize(kMax, 22)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        // The image fields are assigned directly afterwards, not through SetImage, which could
        // change them or the command map.
        CZaraToolbarButton button(0, -1, c.strCaption);
        button.m_nStyle = c.nStyle;
        button.m_bImage = TRUE;
        button.m_iImage = c.iImage;
        button.m_bText = TRUE;
        button.m_bTextBelow = c.bBelow;
        EXPECT_EQ(c.size, CSize(button.OnCalculateSize(&m_dc, sizeDefault, c.bHorz)));
    }
}

TEST_F(ButtonTest, HiddenButtonIsNotVisibleEvenWithARectangle)
{
    CZaraToolbarButton button(5, 0);
    // With a rectangle that is not empty, the flag is the one thing that can change the answer.
    button.m_rect = CRect(0, 0, 10, 10);
    EXPECT_TRUE(button.IsVisible());
    button.m_bVisible = FALSE;
    EXPECT_FALSE(button.IsVisible());
}

TEST_F(ButtonTest, CustomizeModeFillsCheckedButtonsByLock)
{
    RecordingLookScope look;
    // The string holds the button's id and then the state it is filled with. Customise mode gives
    // an unlocked checked button state 0, highlighted or not, while a locked one keeps the 1 it
    // has outside that mode. Outside it, highlighting gives 2.
    const struct {
        BOOL bCustomize;
        BOOL bLocked;
        BOOL bHighlight;
        const char* pszCall;
    } kCases[] = {
        {TRUE, FALSE, FALSE, "interior 7 0"},
        {TRUE, FALSE, TRUE, "interior 7 0"},
        {TRUE, TRUE, FALSE, "interior 7 1"},
        {FALSE, FALSE, FALSE, "interior 7 1"},
        {FALSE, FALSE, TRUE, "interior 7 2"},
    };
    for (const auto& c : kCases) {
        // Shared by all bars, not set per button; the last rows leave it off.
        CZaraToolBar::m_bCustomizeMode = c.bCustomize;
        CZaraToolbarButton button(7, -1, nullptr, FALSE, c.bLocked);
        button.m_nStyle = TBBS_CHECKED;
        // Cleared for each row, so the count of one below covers this fill alone.
        CRecordingLook::s_calls.clear();
        button.FillInterior(&m_dc, CRect(0, 0, 20, 20), c.bHighlight);
        ASSERT_EQ(1u, CRecordingLook::s_calls.size());
        EXPECT_EQ(c.pszCall, CRecordingLook::s_calls[0]) << c.bCustomize << c.bLocked << c.bHighlight;
    }
}

TEST_F(ButtonTest, MnemonicCharacters)
{
    // A doubled ampersand is a literal one and is passed over: in "Save && &exit" the mnemonic is
    // the letter after the third ampersand. The answer is in upper case, and 0 means none, also
    // when the ampersand ends the text.
    const struct {
        const wchar_t* pszText;
        TCHAR ch;
    } kCases[] = {
        {L"&&Save", 0}, {L"Save && &exit", L'E'}, {L"&", 0}, {L"a&b", L'B'}, {L"Plain", 0}, {L"&Open", L'O'},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.ch, CZaraToolbarButton::GetMnemonicChar(c.pszText)) << CStringA(c.pszText).GetString();
}

TEST_F(ButtonTest, ImagesFollowTheCommandMap)
{
    CZaraCommandManager* pCommands = CZaraCommandManager::GetInstance();
    // Constructing a button with an image is enough to record that image for its command: the map
    // now gives 3 for command 40.
    CZaraToolbarButton standard(40, 3);
    EXPECT_EQ(3, pCommands->GetCmdImage(40, FALSE));

    // A user button without a user image falls back to the standard one.
    CZaraToolbarButton user(40, -1, nullptr, TRUE);
    // With no user image to show, the button stops being a user button and takes the 3 recorded
    // above.
    user.SetImage(-1);
    EXPECT_FALSE(user.m_bUserButton);
    EXPECT_EQ(3, user.m_iImage);

    // No image anywhere: the caption is shown instead.
    CZaraToolbarButton none(41, -1, L"Text");
    EXPECT_FALSE(none.m_bImage);
    EXPECT_TRUE(none.m_bText);

    // While the workspace loads, standard images are not recorded.
    CZaraToolbarButton late(42, -1, L"x");
    late.m_bUserButton = FALSE;
    // The switch is shared by all buttons, so it is turned back on right after the one call it is
    // meant for.
    CZaraToolbarButton::m_bUpdateImages = FALSE;
    late.SetImage(5);
    CZaraToolbarButton::m_bUpdateImages = TRUE;
    // The button itself takes the image either way; the switch decides only whether the command
    // map learns of it. Setting the same 5 again with the switch on does record it.
    EXPECT_EQ(5, late.m_iImage);
    EXPECT_EQ(-1, pCommands->GetCmdImage(42, FALSE));
    late.SetImage(5);
    EXPECT_EQ(5, pCommands->GetCmdImage(42, FALSE));
}

// A button without a caption takes its command's string after the first
// line break as its label, whole: as its own caption when the command has
// no image, and as the caption of the menu item it becomes.
TEST_F(ButtonTest, TheCommandsLabelIsEverythingAfterTheFirstLineBreak)
{
    // An empty label and a missing one differ for the menu item: a string that ends at its line
    // break replaces "Old" with nothing, while a string without a line break leaves "Old" in
    // place.
    const struct {
        const char* pszName;
        UINT uiID;
        const wchar_t* pszLabel;     // the caption an image-less button takes
        const wchar_t* pszMenuItem;  // the menu item's caption, "Old" before
    } rows[] = {
        {"prompt and label", ID_TB_BACK, L"Wizard &Back", L"Wizard &Back"},
        {"three parts", ID_TB_THREE_PARTS, L"Check\nAll sources", L"Check\nAll sources"},
        {"an empty label", ID_TB_EMPTY_LABEL, L"", L""},
        {"no line break", ID_TB_NO_LABEL, L"", L"Old"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        CZaraToolbarButton button(r.uiID, 2);
        // Constructing the button with image 2 recorded that image for the command. The entry is
        // removed so that the update finds none and has to fall back on the label.
        CZaraToolBar::m_CommandImages.RemoveKey(r.uiID);
        button.m_bImage = TRUE;
        button.UpdateImageFromCommand();
        EXPECT_EQ(CString(r.pszLabel), button.m_strText);

        CZaraToolbarMenuButton item;
        item.m_strText = L"Old";
        // A new button without a caption, because the one above may have taken the label as its
        // own by now.
        EXPECT_TRUE(CZaraToolbarButton(r.uiID, 2).ExportToMenuButton(item));
        EXPECT_EQ(CString(r.pszMenuItem), item.m_strText);
    }
}

TEST_F(ButtonTest, ArchiveGoldenBytesWithAndWithoutTheVisibleFlag)
{
    CZaraToolbarButton button(5, 2, L"Ab");
    button.m_bText = TRUE;
    button.m_bVisible = FALSE;
    // Numbers and flags take four bytes each, low byte first. The caption starts with the FF FE FF
    // mark of a Unicode string, then its length in characters, then two bytes a character. That
    // makes 12 + 8 + 16 = 36 bytes, and a change to the order or sizes makes saved state
    // unreadable.
    const std::vector<BYTE> kEight = {
        5, 0, 0, 0,  0, 0, 0, 0,  2, 0, 0, 0,                    // id, style, image
        0xFF, 0xFE, 0xFF, 2, 'A', 0, 'b', 0,                      // caption
        0, 0, 0, 0,  0, 0, 0, 0,  1, 0, 0, 0,  1, 0, 0, 0};      // user, dragged, text, image
    // The button is hidden, yet nothing in these eight fields says so.
    EXPECT_EQ(kEight, Store(button));

    CZaraToolbarButton loaded;
    Load(loaded, kEight);
    EXPECT_EQ(5u, loaded.m_nID);
    EXPECT_EQ(2, loaded.m_iImage);
    EXPECT_EQ(CString(L"Ab"), loaded.m_strText);
    EXPECT_TRUE(loaded.m_bText);
    EXPECT_TRUE(loaded.m_bVisible);  // not stored: the default stays

    {
        // The data version of the workspace decides whether the ninth field is part of the record.
        // The block ends the workspace's life together with the checks that depend on it.
        CZaraWorkspace workspace;
        workspace.m_nStoredMajor = 27;
        workspace.m_nStoredMinor = 20;
        // The major number 27 is 0x1B in the upper half; the minor number 20 becomes 0x0200, not
        // 0x14.
        ASSERT_EQ(0x1B0200, workspace.GetDataVersion());
        std::vector<BYTE> kNine = kEight;
        // The visible flag comes last, as four zero bytes for a hidden button, so the first 36
        // bytes are the same in both layouts.
        kNine.insert(kNine.end(), {0, 0, 0, 0});
        EXPECT_EQ(kNine, Store(button));

        CZaraToolbarButton loadedNine;
        Load(loadedNine, kNine);
        EXPECT_FALSE(loadedNine.m_bVisible);
        EXPECT_EQ(CString(L"Ab"), loadedNine.m_strText);
        // Storing what was just loaded gives the same bytes again, so no field is lost or changed
        // on the way.
        EXPECT_EQ(kNine, Store(loadedNine));

        // State saved by 7.0 holds no visible flag: a load reads the
        // record without it and the default stays.
        workspace.m_nStoredMajor = 7;
        workspace.m_nStoredMinor = 0;
        ASSERT_EQ(0x70000, workspace.GetDataVersion());
        CZaraToolbarButton loadedSeven;
        Load(loadedSeven, kEight);
        EXPECT_TRUE(loadedSeven.m_bVisible);
        EXPECT_EQ(CString(L"Ab"), loadedSeven.m_strText);
    }
}

// A separator stores its width where a button stores its image; the bar
// adds the width to its row. A width past a window's range stands for the
// bar's own width, as 0 and below do.
TEST_F(ButtonTest, ASeparatorWidthPastAWindowsRangeIsTheBarsOwn)
{
    // Only values above 0x7FFF are replaced: 32,767 stays and 32,768 becomes -1. Zero and negative
    // values, down to INT_MIN, come back as stored.
    const struct {
        int nStored;
        int nLoaded;
    } cases[] = {
        {12, 12}, {0x7FFF, 0x7FFF}, {0, 0}, {-1, -1}, {INT_MIN, INT_MIN}, {0x8000, -1}, {INT_MAX, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStored);
        // Id, style, width, an empty caption, then user, dragged, text, image.
        std::vector<BYTE> bytes;
        // Copies the four bytes of each int as they lie in memory, which is the order the archive
        // reads them in.
        for (int n : {0, static_cast<int>(TBBS_SEPARATOR), c.nStored})
            bytes.insert(bytes.end(), reinterpret_cast<const BYTE*>(&n), reinterpret_cast<const BYTE*>(&n) + 4);
        // One zero byte is the length of an empty string; the 16 zero bytes after it are four
        // flags of four bytes.
        bytes.push_back(0);
        bytes.resize(bytes.size() + 16, 0);
        CZaraToolbarButton loaded;
        Load(loaded, bytes);
        EXPECT_EQ(c.nLoaded, loaded.m_iImage);
        // Just a positive value is used as the width itself; for the others the bar's own width
        // applies.
        if (c.nLoaded > 0) {
            CClientDC dc(nullptr);
            EXPECT_EQ(c.nLoaded, loaded.OnCalculateSize(&dc, CSize(23, 22), TRUE).cx);
        }
    }
}

// Exchanges data through a data source held by the test: the reader is attached to it directly, so
// the system clipboard is never touched.
class ClipboardTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        ASSERT_TRUE(AfxOleInit());
        m_pSource = new COleDataSource;
        // FALSE leaves the reference with the test: releasing m_data does not release the source,
        // which TearDown does itself.
        m_data.Attach(m_pSource->GetDataObject(), FALSE);
    }
    void TearDown() override
    {
        // The reader lets go first, since the next line drops the test's own reference to the
        // source.
        m_data.Release();
        m_pSource->InternalRelease();
        ButtonTest::TearDown();
    }
    // Archive data made by hand under the buttons' format.
    void Offer(const std::function<void(CArchive&)>& write, int nCut = 0)
    {
        CSharedFile file(GMEM_MOVEABLE);
        {
            CArchive ar(&file, CArchive::store);
            write(ar);
            // Closing flushes the archive's buffer into the file; before that the length and
            // contents read below could be incomplete.
            ar.Close();
        }
        const ULONGLONG nLength = file.GetLength();
        std::vector<BYTE> bytes(static_cast<size_t>(nLength));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(nLength));
        // Cuts bytes off the end to imitate data that stops early.
        bytes.resize(bytes.size() - nCut);
        // A fresh block of exactly the bytes (no slack to read past).
        HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        memcpy(::GlobalLock(hGlobal), bytes.data(), bytes.size());
        ::GlobalUnlock(hGlobal);
        // The data source takes over the memory block, so it is not freed here.
        m_pSource->CacheGlobalData(CZaraToolbarButton::GetClipboardFormat(), hGlobal);
    }
    COleDataSource* m_pSource = nullptr;
    COleDataObject m_data;
};

TEST_F(ClipboardTest, FormatNameCarriesTheInstance)
{
    CString strExpected;
    strExpected.Format(L"DIZToolbarButton%lx",
                       static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(AfxGetInstanceHandle())));
    const CLIPFORMAT cf = CZaraToolbarButton::GetClipboardFormat();
    EXPECT_EQ(strExpected, CZaraToolbarButton::m_strClipboardFormatName);
    // Windows returns the same number for the same format name, so equal numbers show that the
    // format was registered under exactly this name. The instance handle in it is written in
    // lower-case hexadecimal.
    EXPECT_EQ(cf, static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(strExpected)));
    EXPECT_EQ(cf, CZaraToolbarButton::GetClipboardFormat());
}

TEST_F(ClipboardTest, RoundTripKeepsTheClassAndFields)
{
    CTestButton button;
    button.m_nID = 9;
    button.m_strText = L"&Print";
    button.m_bText = TRUE;
    // Comes after the id is set, because SetImage works with the button's command as well as its
    // image.
    button.SetImage(4);
    ASSERT_TRUE(button.ExportToDataSource(m_pSource));
    // The flag must be off once the export is over, and also on the copy read back.
    EXPECT_FALSE(button.m_bClipboardSerialize);

    // The caller owns the button that is returned.
    std::unique_ptr<CZaraToolbarButton> pCopy(CZaraToolbarButton::CreateFromOleData(&m_data));
    ASSERT_NE(nullptr, pCopy);
    // The archive carries the class along with the fields, so the copy is made as the derived
    // class.
    EXPECT_TRUE(pCopy->IsKindOf(RUNTIME_CLASS(CTestButton)));
    EXPECT_EQ(9u, pCopy->m_nID);
    EXPECT_EQ(4, pCopy->m_iImage);
    EXPECT_EQ(CString(L"&Print"), pCopy->m_strText);
    EXPECT_FALSE(pCopy->m_bClipboardSerialize);
}

TEST_F(ClipboardTest, UnstorableButtonExportsNothing)
{
    CTestButton button;
    button.m_nID = 9;
    button.m_bStored = FALSE;
    // A button that may not be stored is no error: the export reports success, but offers no data
    // in the format, and reading then gives null.
    EXPECT_TRUE(button.ExportToDataSource(m_pSource));
    EXPECT_FALSE(m_data.IsDataAvailable(CZaraToolbarButton::GetClipboardFormat()));
    EXPECT_EQ(nullptr, CZaraToolbarButton::CreateFromOleData(&m_data));
}

TEST_F(ClipboardTest, ForeignClassIsRefusedBeforeItIsMade)
{
    // The counter is shared by all tests in this program, so it starts from zero here.
    g_nForeignMade = 0;
    Offer([](CArchive& ar) {
        // Writes the class record that stands before an object's fields, here naming a class that
        // is not a button.
        ar.WriteClass(RUNTIME_CLASS(CForeignThing));
        ar << 0;
    });
    EXPECT_EQ(nullptr, CZaraToolbarButton::CreateFromOleData(&m_data));
    // A null result alone would not show when the refusal came; a count of zero shows that no
    // object was constructed first.
    EXPECT_EQ(0, g_nForeignMade);
}

TEST_F(ClipboardTest, TruncatedDataGivesNothing)
{
    CZaraToolbarButton button(9, 1, L"Long caption");
    // The record ends with four flags of four bytes. Cutting 1 byte breaks the last flag, 6 bytes
    // reach into the one before it, and 20 bytes take all the flags and the last two characters of
    // the caption.
    for (int nCut : {1, 6, 20}) {
        // Drops the data offered for the previous cut, so the reader can find only the current
        // one.
        m_pSource->Empty();
        Offer([&button](CArchive& ar) {
            ar.WriteClass(button.GetRuntimeClass());
            button.Serialize(ar);
        }, nCut);
        EXPECT_EQ(nullptr, CZaraToolbarButton::CreateFromOleData(&m_data)) << nCut;
    }
}

// A separator's image field is its width, which the bar's layout adds up:
// a pasted or dropped separator wider than any screen keeps its place at
// the bar's own width (none given); its own width up to that is taken.
TEST_F(ClipboardTest, ASeparatorWiderThanAnyScreenTakesTheBarsOwnWidth)
{
    // The limit is the one a load from saved state applies: 0x7FFF is kept and 0x8000 becomes -1.
    // The separator is not refused; only its width is replaced.
    const struct {
        int nWidth;
        int nTaken;
    } cases[] = {{12, 12}, {-1, -1}, {0x7FFF, 0x7FFF}, {0x8000, -1}, {0x7FFFFFFF, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nWidth);
        m_pSource->Empty();
        Offer([&c](CArchive& ar) {
            ar.WriteClass(RUNTIME_CLASS(CZaraToolbarButton));
            // Written field by field in the order Serialize reads them: id, style, width, caption,
            // then the four flags. The casts fix each value at four bytes; another type could
            // shift everything after it.
            ar << UINT(0) << UINT(TBBS_SEPARATOR) << c.nWidth << CString() << BOOL(FALSE) << BOOL(FALSE)
               << BOOL(FALSE) << BOOL(FALSE);
        });
        std::unique_ptr<CZaraToolbarButton> pCopy(CZaraToolbarButton::CreateFromOleData(&m_data));
        ASSERT_NE(nullptr, pCopy);
        EXPECT_EQ(UINT(TBBS_SEPARATOR), pCopy->m_nStyle);
        EXPECT_EQ(c.nTaken, pCopy->m_iImage);
    }
}

}  // namespace

namespace {

// Saved state names its classes, so a class that is renamed or has another schema number could no
// longer be matched to it. A schema of 0xFFFF is what MFC gives a class that is not declared as
// serialisable.
TEST(ToolbarClassRecords, CreatableByNameWithTheirSchemas)
{
    const struct {
        const char* pszName;
        UINT nSchema;
    } kClasses[] = {
        {"CZaraToolbarButton", VERSIONABLE_SCHEMA | 1},
        {"CZaraToolBar", VERSIONABLE_SCHEMA | 1},
        {"CZaraBaseToolBar", 0xFFFF},
        {"CZaraDropDownFrame", VERSIONABLE_SCHEMA | 1},
    };
    for (const auto& c : kClasses) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(c.pszName);
        ASSERT_NE(nullptr, pClass) << c.pszName;
        EXPECT_EQ(c.nSchema, pClass->m_wSchema) << c.pszName;
        // Creating an object by its class record needs a default constructor and the dynamic
        // creation macros; without them the result is null.
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        EXPECT_NE(nullptr, pObject) << c.pszName;
    }
}

TEST(ToolbarMessages, RegisteredUnderTheirLiteralNames)
{
    // Windows hands out numbers from 0xC000 up for registered messages and gives the same number
    // for the same string. Whoever registers the name separately must spell it exactly like this,
    // so changing a single letter here breaks the match without any compile error.
    const struct {
        UINT nMessage;
        const wchar_t* pszName;
    } kMessages[] = {
        {ZARATOOLBAR_POPUPMENU, L"ZARATOOLBAR_POPUPMENU"},
        {ZARATOOLBAR_CUSTOMIZE, L"ZARATOOLBAR_CUSTOMIZE"},
        {ZARATOOLBAR_CREATE, L"ZARATOOLBAR_CREATE"},
        {ZARATOOLBAR_DELETE, L"ZARATOOLBAR_DELETE"},
        {ZARATOOLBAR_CUSTOMIZEHELP, L"ZARATOOLBAR_CUSTOMIZEHELP"},
        {ZARATOOLBAR_RESETTOOLBAR, L"ZARATOOLBAR_RESETTOOLBAR"},
        {ZARATOOLBAR_RESETMENU, L"ZARATOOLBAR_RESETMENU"},
        {ZARATOOLBAR_SHOWREGULARMENU, L"ZARATOOLBAR_SHOWREGULARMENU"},
        {ZARATOOLBAR_RESETCONTEXTMENU, L"ZARATOOLBAR_RESETCONTEXTMENU"},
        {ZARATOOLBAR_RESETKEYBAORD, L"ZARATOOLBAR_RESETKEYBAORD"},
        {ZARATOOLBAR_RESETRPROMPT, L"ZARATOOLBAR_RESETRPROMPT"},
        {ZARATOOLBAR__GETDOCUMENTCOLORS, L"ZARATOOLBAR__GETDOCUMENTCOLORS"},
    };
    for (const auto& m : kMessages) {
        EXPECT_GE(m.nMessage, 0xC000u) << CStringA(m.pszName).GetString();
        EXPECT_EQ(m.nMessage, ::RegisterWindowMessageW(m.pszName)) << CStringA(m.pszName).GetString();
    }
}

TEST(ToolbarDefaults, SharedSizesAndSwitchesBeforeAnyBar)
{
    // Start values (the other tests put them back after each case).
    ResetToolbarStatics();
    // Negative sizes mean that no menu sizes are set, and the menu then falls back on the bar's
    // own button and image sizes.
    EXPECT_EQ(CSize(-1, -1), CZaraToolBar::m_sizeMenuImage);
    EXPECT_EQ(CZaraToolBar::m_sizeButton, CZaraToolBar::GetMenuButtonSize());
    // The image size is scaled for the screen's DPI, while the button size above is returned as it
    // is.
    EXPECT_EQ(DpiScaleSize(CZaraToolBar::m_sizeImage), CZaraToolBar::GetMenuImageSize());
    EXPECT_EQ(2.0, CZaraToolBar::m_dblLargeImageRatio);
    EXPECT_EQ(CString(L"DIZToolBars"), CZaraToolBar::m_strToolbarSection);
    EXPECT_EQ(CString(L"\x01\x01"), CZaraToolbarButton::m_strAmpPlaceholder);
    CZaraToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
    EXPECT_EQ(CSize(22, 22), CZaraToolBar::GetMenuButtonSize());
    EXPECT_EQ(DpiScaleSize(CSize(16, 16)), CZaraToolBar::GetMenuImageSize());
    // These values are static and outlive the test, so the menu sizes set above are cleared again.
    ResetToolbarStatics();
}

}  // namespace

// Commands the library owns (frame, MDI, recent files, the user-tools
// placeholder) and locked ones cannot be edited in customise mode.
TEST(ToolbarButtonEditable, SystemAndLockedCommandsAreNotEditable)
{
    // The first id, 33000, is the placeholder and not editable; 33001, the next one, is an
    // ordinary editable command.
    CZaraUserToolsManager manager(33000, 33001, 33002);
    CList<UINT, UINT>& locked = CZaraToolbarButton::m_lstLockedCommands;
    // The list is shared by all buttons, so its contents are copied out in order and put back in
    // that order at the end.
    std::vector<UINT> oldLocked;
    for (POSITION pos = locked.GetHeadPosition(); pos != nullptr;)
        oldLocked.push_back(locked.GetNext(pos));
    auto putBack = [&] {
        locked.RemoveAll();
        for (UINT n : oldLocked)
            locked.AddTail(n);
    };
    // Created before the list is emptied, so the restore covers every change made to it.
    ScopedRestore<decltype(putBack)> lockedGuard(putBack);
    locked.RemoveAll();
    locked.AddTail(120);
    struct Case {
        UINT nID;
        bool bEditable;
    };
    // Command 120 is refused just because it was locked above; 100 is not on the list and is
    // editable. Likewise 0xE110 is refused and 0xE120 is not, so lying in the 0xE000 range does
    // not decide it.
    const Case kCases[] = {
        {100, true},    {120, false},   {0xF060, false}, {0xE110, false}, {0xE21F, false},
        {0xFF00, false}, {33000, false}, {33001, true},  {0xE120, true},
    };
    for (const Case& c : kCases) {
        CZaraToolbarButton button(c.nID, -1, L"x");
        // Comparing with FALSE turns the BOOL into a bool, so any nonzero value counts as
        // editable.
        EXPECT_EQ(c.bEditable, button.IsEditable() != FALSE) << std::hex << c.nID;
    }
}
