// The font combos: the shared font list built from the screen's and the
// printer's enumeration (a fake one here: the real one varies by
// machine), the toolbar font combo's archive form, and the font combo box
// of the controls library that fills itself from it.

#include "ComboButtonTestSupport.h"
#include "UiCustomizeTestIds.h"

#include "CZaraFontComboBox.h"
#include "CZaraFontDesc.h"
#include "CZaraToolbarFontCombo.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "DibCanvas.h"

#include <climits>
#include <string>

namespace {

// Feeds fixed font tables through replaceable enumeration hooks, so that the shared font list, the
// toolbar combo and the combo box can be compared with exact strings. A row holds what one
// enumeration callback reports; Report turns it into GDI structures, and FakeEnum picks the screen
// or the printer table by the DC it is handed. The fixture installs the hooks and later puts the
// old ones back, while Faces, Items and Find read the results. List, combo count and hooks are
// static, so a test that builds combos relies on the fixture's reset before and after it.
struct FakeFont {
    const wchar_t* pszFace;
    BYTE nCharSet;
    DWORD dwType;
    DWORD dwNtmFlags;
    const wchar_t* pszScript;
    BYTE nPitchAndFamily;
};

// The rows are unsorted, so an ordered result is the work of the list itself. Arial comes twice
// with different character sets, and the two rows of type 0 carry their kind in the flags alone.
const FakeFont kScreenFonts[] = {
    {L"Zeta OT", ANSI_CHARSET, 0, NTM_PS_OPENTYPE, L"Western", FF_ROMAN | VARIABLE_PITCH},
    {L"Arial", ANSI_CHARSET, TRUETYPE_FONTTYPE, 0, L"Western", FF_SWISS | VARIABLE_PITCH},
    {L"Arial", GREEK_CHARSET, TRUETYPE_FONTTYPE, 0, L"Greek", FF_SWISS | VARIABLE_PITCH},
    {L"Courier", ANSI_CHARSET, RASTER_FONTTYPE, 0, L"Western", FF_MODERN | FIXED_PITCH},
    {L"@Gothic", SHIFTJIS_CHARSET, TRUETYPE_FONTTYPE, 0, L"Japanese", FF_MODERN | FIXED_PITCH},
    {L"Chicago", MAC_CHARSET, TRUETYPE_FONTTYPE, 0, L"Mac", FF_SWISS | VARIABLE_PITCH},
    {L"Type One", ANSI_CHARSET, 0, NTM_TYPE1, L"Western", FF_ROMAN | VARIABLE_PITCH},
    {L"arial narrow", ANSI_CHARSET, TRUETYPE_FONTTYPE, NTM_TT_OPENTYPE, L"Western", FF_SWISS | VARIABLE_PITCH},
};
// Arial repeats a screen face with another type, so the stored type shows which enumeration won.
// Without a filter and with double-byte support on, six faces result: eight screen rows less the
// second Arial, @Gothic and Chicago make five, and Line Printer is the sixth.
const FakeFont kPrinterFonts[] = {
    {L"Arial", ANSI_CHARSET, DEVICE_FONTTYPE, 0, L"Western", FF_SWISS | VARIABLE_PITCH},
    {L"Line Printer", ANSI_CHARSET, DEVICE_FONTTYPE, 0, L"Western", FF_MODERN | FIXED_PITCH},
};

// FakeEnum tells the printer pass from the screen pass by this handle alone. It is overwritten
// whenever a printer DC is asked for, and SetUp does not clear it.
HDC s_hdcPrinter;
// Counts calls of FakeEnum, not fonts: one full build of the shared list adds 2.
int s_nEnumerations;
// The answer FakeDbcs gives. A test that wants the "@" face kept must set it to FALSE before its
// first combo builds the list.
BOOL s_bDbcs;

// Taking the array by reference keeps its length, so a row added to a table needs no count
// changed. The callback's result is ignored: GDI's own enumeration stops on 0, this one runs to
// the last row.
template <size_t N>
void Report(const FakeFont (&fonts)[N], FONTENUMPROCW pfnProc, LPARAM lParam)
{
    for (const FakeFont& font : fonts) {
        // Zeroed, so the fields a row does not set, such as the full name and the style, reach the
        // callback as empty strings.
        ENUMLOGFONTEXW elf = {};
        lstrcpynW(elf.elfLogFont.lfFaceName, font.pszFace, LF_FACESIZE);
        elf.elfLogFont.lfCharSet = font.nCharSet;
        elf.elfLogFont.lfPitchAndFamily = font.nPitchAndFamily;
        lstrcpynW(elf.elfScript, font.pszScript, LF_FACESIZE);
        NEWTEXTMETRICEXW ntm = {};
        ntm.ntmTm.ntmFlags = font.dwNtmFlags;
        // The callback type names the plain structures, but font enumeration passes the extended
        // ones behind them. A callback may therefore cast back to reach the script and the flags;
        // with a bare LOGFONTW here it would read past the end.
        pfnProc(&elf.elfLogFont, reinterpret_cast<TEXTMETRICW*>(&ntm), font.dwType, lParam);
    }
}

// The LOGFONTW filter is ignored, so the whole table is reported whatever was asked for, and a
// narrower result comes from the code under test. A DC other than the printer's counts as the
// screen.
int WINAPI FakeEnum(HDC hdc, LPLOGFONTW, FONTENUMPROCW pfnProc, LPARAM lParam, DWORD)
{
    s_nEnumerations++;
    if (hdc == s_hdcPrinter)
        Report(kPrinterFonts, pfnProc, lParam);
    else
        Report(kScreenFonts, pfnProc, lParam);
    return 1;
}

// A memory DC is a real handle that its receiver can delete, and it needs no printer installed.
HDC FakePrinterDC()
{
    // The combo deletes the DC it is given; the fake keeps its own.
    s_hdcPrinter = ::CreateCompatibleDC(nullptr);
    return s_hdcPrinter;
}

BOOL FakeDbcs()
{
    return s_bDbcs;
}

// Joins the face names in list order, so that one string comparison covers content, order and
// count. An empty list gives an empty string.
std::wstring Faces()
{
    std::wstring str;
    const CObList& fonts = CZaraToolbarFontCombo::GetSharedFonts();
    // GetNext returns the element at pos and moves pos on, to null after the last one, so the loop
    // header has no step.
    for (POSITION pos = fonts.GetHeadPosition(); pos != nullptr;) {
        if (!str.empty())
            str += L"|";
        str += static_cast<const CZaraFontDesc*>(fonts.GetNext(pos))->m_strName.GetString();
    }
    return str;
}

// Gives a combo's own items in the same form as Faces, so the two strings can be compared
// directly. They differ when the combo's type mask leaves out part of the shared list.
std::wstring Items(CZaraToolbarComboBoxButton& combo)
{
    std::wstring str;
    for (int i = 0; i < combo.GetItemCount(); i++) {
        if (!str.empty())
            str += L"|";
        str += combo.GetItem(i);
    }
    return str;
}

// An exact, case-sensitive search that gives null for a face not listed. The result belongs to the
// shared list and must not be used after that list is freed.
const CZaraFontDesc* Find(const wchar_t* pszFace)
{
    const CObList& fonts = CZaraToolbarFontCombo::GetSharedFonts();
    for (POSITION pos = fonts.GetHeadPosition(); pos != nullptr;) {
        const auto* pDesc = static_cast<const CZaraFontDesc*>(fonts.GetNext(pos));
        if (pDesc->m_strName == pszFace)
            return pDesc;
    }
    return nullptr;
}

class FontComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetToolbarStatics();
        m_pfnEnum = CZaraToolbarFontCombo::s_pfnEnumFontFamiliesEx;
        m_pfnPrinter = CZaraToolbarFontCombo::s_pfnCreatePrinterDC;
        m_pfnDbcs = CZaraToolbarFontCombo::s_pfnIsDbcsEnabled;
        CZaraToolbarFontCombo::s_pfnEnumFontFamiliesEx = FakeEnum;
        CZaraToolbarFontCombo::s_pfnCreatePrinterDC = FakePrinterDC;
        CZaraToolbarFontCombo::s_pfnIsDbcsEnabled = FakeDbcs;
        s_nEnumerations = 0;
        s_bDbcs = TRUE;
        // A combo left alive would keep a list already built and upset the enumeration counts. A
        // fatal failure in SetUp also keeps the test body from running.
        ASSERT_EQ(0, CZaraToolbarFontCombo::GetFontComboCount());
    }
    void TearDown() override
    {
        CZaraToolbarFontCombo::s_pfnEnumFontFamiliesEx = m_pfnEnum;
        CZaraToolbarFontCombo::s_pfnCreatePrinterDC = m_pfnPrinter;
        CZaraToolbarFontCombo::s_pfnIsDbcsEnabled = m_pfnDbcs;
        ResetToolbarStatics();
    }

    // The types are taken from the hooks themselves, so a changed hook signature needs no edit
    // here.
    decltype(CZaraToolbarFontCombo::s_pfnEnumFontFamiliesEx) m_pfnEnum = nullptr;
    decltype(CZaraToolbarFontCombo::s_pfnCreatePrinterDC) m_pfnPrinter = nullptr;
    decltype(CZaraToolbarFontCombo::s_pfnIsDbcsEnabled) m_pfnDbcs = nullptr;
};

// Needs no fixture, since descriptions are built from their arguments alone: face, script,
// character set, pitch and family, type, flags.
TEST(FontDescTest, FullNameAndGlyph)
{
    EXPECT_EQ(CString(L"Arial (Greek)"), CZaraFontDesc(L"Arial", L"Greek", GREEK_CHARSET, 0, 4, 0).GetFullName());
    EXPECT_EQ(CString(L"Arial"), CZaraFontDesc(L"Arial", L"", 0, 0, 4, 0).GetFullName());
    struct Case {
        int nType, nFlags, nImage;
    };
    // Precedence is what the rows pin down. The device bit beats both TrueType and the Type 1 flag
    // (image 0), and PostScript OpenType beats TrueType OpenType (2, not 3). The flags count only
    // together with the TrueType type: type 0 with the Type 1 flag gives -1, no glyph, as raster
    // does.
    const Case kCases[] = {{DEVICE_FONTTYPE | TRUETYPE_FONTTYPE, CZaraFontDesc::Type1, 0},
                           {RASTER_FONTTYPE, 0, -1},
                           {TRUETYPE_FONTTYPE, CZaraFontDesc::PsOpenType | CZaraFontDesc::TtOpenType, 2},
                           {TRUETYPE_FONTTYPE, CZaraFontDesc::TtOpenType, 3},
                           {TRUETYPE_FONTTYPE, CZaraFontDesc::Type1, 4},
                           {TRUETYPE_FONTTYPE, 0, 1},
                           {0, CZaraFontDesc::Type1, -1}};
    for (const Case& c : kCases)
        EXPECT_EQ(c.nImage, CZaraFontDesc(L"F", L"", 0, 0, c.nType, c.nFlags).GetImageIndex()) << c.nType << " " << c.nFlags;
    // The four numbers all differ, so a copy that mixed up two fields would show. 0x20000 does not
    // fit in 16 bits, so flags narrowed to a WORD would be lost.
    const CZaraFontDesc source(L"F", L"S", 3, 4, 5, 0x20000);
    const CZaraFontDesc copy(source);
    EXPECT_EQ(CString(L"S"), copy.m_strScript);
    EXPECT_EQ(3, copy.m_nCharSet);
    EXPECT_EQ(4, copy.m_nPitchAndFamily);
    EXPECT_EQ(5, copy.m_nType);
    EXPECT_EQ(0x20000, copy.m_nFlags);
}

TEST_F(FontComboTest, TheSharedListHoldsEachFaceOnceInCodeUnitOrder)
{
    CZaraToolbarFontCombo combo(ID_CB_FONT, -1);
    // Code unit order puts capitals before small letters: 'Z' is 0x5A and 'a' is 0x61, so "arial
    // narrow" follows "Zeta OT" instead of standing next to "Arial".
    EXPECT_EQ(L"Arial|Courier|Line Printer|Type One|Zeta OT|arial narrow", Faces());
    EXPECT_EQ(2, s_nEnumerations) << "the screen, then the printer";

    // The first enumeration that reported a face wins.
    const CZaraFontDesc* pArial = Find(L"Arial");
    ASSERT_NE(nullptr, pArial);
    // Later reports of Arial were Greek from the screen and a device font from the printer;
    // neither replaced the first one's character set, script or type.
    EXPECT_EQ(ANSI_CHARSET, pArial->m_nCharSet);
    EXPECT_EQ(CString(L"Western"), pArial->m_strScript);
    EXPECT_EQ(TRUETYPE_FONTTYPE, pArial->m_nType);
    EXPECT_EQ(1, CZaraToolbarFontCombo::CountFontsNamed(L"Arial"));

    // OpenType and Type 1 count as TrueType and keep their kind.
    const CZaraFontDesc* pZeta = Find(L"Zeta OT");
    ASSERT_NE(nullptr, pZeta);
    // The row was reported with type 0 and an OpenType flag. Storing it as TrueType is what lets a
    // TrueType mask keep this face.
    EXPECT_EQ(TRUETYPE_FONTTYPE, pZeta->m_nType);
    EXPECT_EQ(static_cast<int>(CZaraFontDesc::PsOpenType), pZeta->m_nFlags);
    EXPECT_EQ(static_cast<int>(CZaraFontDesc::Type1), Find(L"Type One")->m_nFlags);
    EXPECT_EQ(DEVICE_FONTTYPE, Find(L"Line Printer")->m_nType);
    EXPECT_EQ(nullptr, Find(L"Chicago")) << "Mac character set";
    EXPECT_EQ(nullptr, Find(L"@Gothic")) << "vertical face on a double-byte system";

    // The items point at the descriptions; the first face is the text.
    EXPECT_EQ(Items(combo), Faces());
    // The item data is the very address the shared list holds, so the items depend on that list
    // staying alive.
    EXPECT_EQ(reinterpret_cast<DWORD_PTR>(pArial), combo.GetItemData(0));
    EXPECT_EQ(CString(L"Arial"), combo.GetText());
}

TEST_F(FontComboTest, FiltersOfTypeAndPitchAndTheDoubleByteRule)
{
    // Set before the combo is constructed, because the constructor already builds the list.
    s_bDbcs = FALSE;
    CZaraToolbarFontCombo trueType(ID_CB_FONT, -1, TRUETYPE_FONTTYPE);
    // '@' is 0x40, just below 'A', so the vertical face sorts first. Courier is raster and Line
    // Printer a device font, so the mask drops both.
    EXPECT_EQ(L"@Gothic|Arial|Type One|Zeta OT|arial narrow", Items(trueType));
    EXPECT_NE(nullptr, Find(L"@Gothic")) << "kept without double-byte support";

    // The first combo is still alive and holds the list, so it has to be cleared by hand before
    // the pitch filter can show in a new one.
    CZaraToolbarFontCombo::ClearSharedFonts();
    // 7 is the raster, device and TrueType bits together (1 + 2 + 4), so the pitch alone narrows
    // the result.
    CZaraToolbarFontCombo fixed(ID_CB_FONT, -1, 7, DEFAULT_CHARSET, CBS_DROPDOWN, 0, FIXED_PITCH);
    fixed.RebuildFonts();
    EXPECT_EQ(L"@Gothic|Courier|Line Printer", Faces()) << "only fonts sharing a pitch bit";
}

TEST_F(FontComboTest, TheLastFontComboFreesTheListAndTheNextEnumeratesAgain)
{
    // On the heap, so that it outlives the inner block and is deleted at a chosen point: the list
    // must survive the other combos and go with this one.
    auto* pFirst = new CZaraToolbarFontCombo(ID_CB_FONT, -1);
    {
        CZaraToolbarFontCombo second(ID_CB_FONT, -1);
        EXPECT_EQ(2, s_nEnumerations) << "the second shares the list";
        EXPECT_EQ(2, CZaraToolbarFontCombo::GetFontComboCount());
        CZaraToolbarFontCombo byClass;
        EXPECT_EQ(0, byClass.GetItemCount()) << "by class: no items until loaded or copied";
        byClass.CopyFrom(second);
        EXPECT_EQ(Items(second), Items(byClass));
    }
    EXPECT_FALSE(CZaraToolbarFontCombo::GetSharedFonts().IsEmpty());
    EXPECT_EQ(CString(L"Arial"), pFirst->GetItem(0));
    delete pFirst;
    EXPECT_TRUE(CZaraToolbarFontCombo::GetSharedFonts().IsEmpty());
    EXPECT_EQ(0, CZaraToolbarFontCombo::GetFontComboCount());

    CZaraToolbarFontCombo again(ID_CB_FONT, -1);
    // The counter runs on through the test: 2 for the first build and 2 for this one.
    EXPECT_EQ(4, s_nEnumerations);
    EXPECT_EQ(6, again.GetItemCount());
}

TEST_F(FontComboTest, TheArchiveCarriesTheSelectionButNotTheFonts)
{
    CZaraToolbarFontCombo combo(ID_CB_FONT, -1, TRUETYPE_FONTTYPE, ANSI_CHARSET, CBS_DROPDOWN, 180);
    combo.SelectItem(2);
    // Built field by field, which fixes the order of the record: base part, width, style,
    // selection, text, list height, type mask and a character set of one byte.
    std::vector<BYTE> expected = BasePart(combo);
    AppendInt(expected, 180);
    AppendInt(expected, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN);
    AppendInt(expected, 2);
    AppendString(expected, L"Arial");
    AppendInt(expected, 150);
    AppendInt(expected, TRUETYPE_FONTTYPE);
    expected.push_back(ANSI_CHARSET);
    const std::vector<BYTE> bytes = Store(combo);
    EXPECT_EQ(expected, bytes);

    // Another machine: the fonts it loads are its own.
    CZaraToolbarFontCombo::ClearSharedFonts();
    CZaraToolbarFontCombo loaded;
    Load(loaded, bytes);
    EXPECT_EQ(L"Arial|Type One|Zeta OT|arial narrow", Items(loaded));
    // The selection travels as an index. It means the same face here because the fake reports the
    // same fonts to both combos.
    EXPECT_EQ(2, loaded.GetCurSel());
    EXPECT_EQ(TRUETYPE_FONTTYPE, loaded.GetFontTypeMask());

    CZaraToolbarFontSizeCombo size(ID_CB_SIZE, -1);
    size.AppendItem(L"10");
    CZaraToolbarFontSizeCombo sizeLoaded;
    Load(sizeLoaded, Store(size));
    EXPECT_EQ(L"10", Items(sizeLoaded)) << "the plain combo's form";
}

class CListHeightFontCombo : public CZaraToolbarFontCombo {
public:
    // Lets the test read the inherited list height; the archive form is unchanged.
    int ListHeight() const { return m_nListHeight; }
};

// A width or list height the bar cannot lay out is refused whole and the
// button keeps what it had, as the plain combo box's record is; the
// extremes a bar can take load.
TEST_F(FontComboTest, AWidthOrListHeightABarCannotLayOutIsRefused)
{
    // Both numbers must lie in 0 to 0x7FFF. The two ends load, while -1 and 0x8000, the nearest
    // widths outside, are refused.
    const struct {
        int nWidth;
        int nListHeight;
        bool bRefused;
    } cases[] = {
        {180, 150, false},   {0, 0, false},          {0x7FFF, 0x7FFF, false}, {-1, 150, true},
        {0x8000, 150, true}, {INT_MAX, 150, true},   {INT_MIN, 150, true},    {180, -5, true},
        {180, 0x8000, true}, {180, INT_MAX, true},
    };
    CZaraToolbarFontCombo source(ID_CB_FONT, -1, TRUETYPE_FONTTYPE, ANSI_CHARSET, CBS_DROPDOWN, 180);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nWidth << " " << c.nListHeight);
        // Width and list height alone vary; the rest of the record is well formed, so a refusal
        // can only come from those two.
        std::vector<BYTE> bytes = BasePart(source);
        AppendInt(bytes, static_cast<DWORD>(c.nWidth));
        AppendInt(bytes, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN);
        AppendInt(bytes, 0);
        AppendString(bytes, L"Arial");
        AppendInt(bytes, static_cast<DWORD>(c.nListHeight));
        AppendInt(bytes, TRUETYPE_FONTTYPE);
        bytes.push_back(ANSI_CHARSET);
        CListHeightFontCombo loaded;
        // Starts one pixel wide and off the origin, so both outcomes show in the right edge: a
        // width of 180 moves it to 190, a refusal leaves it at 11.
        loaded.m_rect = CRect(10, 0, 11, 22);
        const int nWidthBefore = loaded.GetWidth();
        const int nListBefore = loaded.ListHeight();
        // 0 equals CArchiveException::none, so a value left untouched means that the load did not
        // throw.
        int nCause = 0;
        try {
            Load(loaded, bytes);
        } catch (CArchiveException* e) {
            // MFC throws a pointer to a heap object that the catcher must release with Delete, so
            // the cause is read first.
            nCause = e->m_cause;
            e->Delete();
        }
        if (c.bRefused) {
            EXPECT_EQ(CArchiveException::genericException, nCause);
            EXPECT_EQ(nWidthBefore, loaded.GetWidth());
            EXPECT_EQ(nListBefore, loaded.ListHeight());
            EXPECT_EQ(11, loaded.m_rect.right);
        } else {
            EXPECT_EQ(0, nCause);
            EXPECT_EQ(c.nWidth, loaded.GetWidth());
            EXPECT_EQ(c.nListHeight, loaded.ListHeight());
            EXPECT_EQ(10 + c.nWidth, loaded.m_rect.right);
        }
    }
}

// ---------------------------------------------------------------------------
// The font combo box

TEST_F(FontComboTest, AFontComboBoxOffAToolbarFillsItselfWithCopies)
{
    CCommandFrame frame;
    CZaraFontComboBox box;
    // With CBS_HASSTRINGS the box keeps the texts itself although it is owner-drawn, which leaves
    // the item data free for the descriptions. Creating the window fills it; no Setup call is
    // needed.
    ASSERT_TRUE(box.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CRect(0, 0, 200, 200),
                           &frame, 1));
    EXPECT_FALSE(box.IsOnToolBar());
    ASSERT_EQ(6, box.GetCount());
    CString str;
    box.GetLBText(0, str);
    EXPECT_EQ(CString(L"Arial"), str);
    // The shared list is already empty at this point, as checked below, so this description has to
    // be the box's own copy.
    const CZaraFontDesc* pDesc = box.GetFontDesc(0);
    ASSERT_NE(nullptr, pDesc);
    EXPECT_EQ(CString(L"Arial"), pDesc->m_strName);
    EXPECT_EQ(0, CZaraToolbarFontCombo::GetFontComboCount()) << "the temporary combo is gone";
    EXPECT_TRUE(CZaraToolbarFontCombo::GetSharedFonts().IsEmpty());

    // A face already listed (here the first) is not added again.
    EXPECT_TRUE(box.Setup(TRUETYPE_FONTTYPE, DEFAULT_CHARSET, 0));
    // Setup replaces the content: Courier and Line Printer are gone, where adding to the old rows
    // would have left six.
    EXPECT_EQ(4, box.GetCount());
    box.DestroyWindow();
}

TEST_F(FontComboTest, OnAToolbarTheButtonFillsTheBoxAndOwnsTheDescriptions)
{
    CCommandFrame frame;
    CHostBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame));
    bar.InsertButton(new CZaraToolbarFontCombo(ID_CB_FONT, -1));
    bar.LayOut(400, 30);
    auto* pButton = static_cast<CZaraToolbarFontCombo*>(bar.GetButton(0));
    auto* pBox = DYNAMIC_DOWNCAST(CZaraFontComboBox, pButton->GetComboBox());
    ASSERT_NE(nullptr, pBox);
    EXPECT_TRUE(pBox->IsOnToolBar());
    EXPECT_FALSE(pBox->Setup()) << "the button fills it";
    ASSERT_EQ(6, pBox->GetCount());
    // On a bar, button and box share one description per row, unlike the copies of a box that
    // stands alone. Row 3 is "Type One".
    EXPECT_EQ(pButton->GetItemData(3), reinterpret_cast<DWORD_PTR>(pBox->GetFontDesc(3)));

    // Detaching the button destroys its box. Had the box deleted the descriptions too, the shared
    // list would hold dead pointers and the next line would read freed memory.
    pButton->AttachToParent(nullptr);
    EXPECT_EQ(CString(L"Courier"), Find(L"Courier")->m_strName) << "destroying the box left the descriptions";
    bar.DestroyWindow();
}

TEST_F(FontComboTest, NamesLineUpWhetherOrNotTheyHaveAGlyph)
{
    CCommandFrame frame;
    CZaraFontComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CRect(0, 0, 200, 200),
                           &frame, 1));
    // Columns of an item drawn into a bitmap that differ from its background.
    auto Inked = [&box](int nIndex, int xFrom, int xTo) {
        DibCanvas canvas(200, 20);
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = static_cast<UINT>(nIndex);
        dis.hwndItem = box.GetSafeHwnd();
        dis.hDC = canvas.DC().GetSafeHdc();
        dis.rcItem = CRect(0, 0, 200, 20);
        dis.itemData = box.GetItemData(nIndex);
        box.DrawItem(&dis);
        // The far right pixel stands for the background, which holds as long as the name is too
        // short to reach column 199.
        const COLORREF clrBack = canvas.Pixel(199, 10);
        std::vector<int> columns;
        for (int x = xFrom; x < xTo; x++)
            for (int y = 0; y < 20; y++)
                if (!DibCanvas::Near(canvas.Pixel(x, y), clrBack, 60)) {
                    // One differing pixel is enough for a column, and the break lists it once.
                    // Columns are in ascending order, so front() is the leftmost ink.
                    columns.push_back(x);
                    break;
                }
        return columns;
    };
    // Without scaling the glyph takes columns 0 to 15, the gap 16 to 19, and the name starts at
    // 20.
    const int nGlyphEnd = DpiScaleValue(16);
    const int nTextStart = nGlyphEnd + DpiScaleValue(4);
    // Arial (TrueType) has a glyph, Courier (raster) none; both names start
    // after the glyph column.
    EXPECT_GT(Inked(0, 0, nGlyphEnd).size(), 4u);
    EXPECT_TRUE(Inked(1, 0, nTextStart).empty());
    // Asserted, because front() on an empty vector is undefined.
    ASSERT_FALSE(Inked(1, nTextStart, 200).empty());
    EXPECT_LE(Inked(1, nTextStart, 200).front(), nTextStart + 2);
    EXPECT_TRUE(Inked(0, nGlyphEnd, nTextStart).empty());
    // One image for each index from 0 to 4 that GetImageIndex can give in the table above.
    EXPECT_EQ(5, box.GetFontTypeImages().GetCount());
    box.DestroyWindow();
}

TEST_F(FontComboTest, FewColoursTakeTheSixteenColourGlyphs)
{
    CCommandFrame frame;
    const int nSavedBits = g_globalData.m_nBitsPerPixel;
    const BOOL bSavedHiColor = g_globalData.m_bHiColorGlyphs;
    struct Case {
        int nBits;
        int nImageBits;
    };
    // The PNG strip holds 32-bit pixels, the bitmap fewer.
    for (const Case& c : {Case{32, 32}, Case{15, 24}}) {
        // The high-colour flag is TRUE in both cases, so the bit depth alone decides which images
        // are taken.
        g_globalData.m_nBitsPerPixel = c.nBits;
        g_globalData.m_bHiColorGlyphs = TRUE;
        CZaraFontComboBox box;
        ASSERT_TRUE(box.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                               CRect(0, 0, 200, 200), &frame, 1));
        DibCanvas canvas(200, 20);
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_COMBOBOX;
        dis.hwndItem = box.GetSafeHwnd();
        dis.hDC = canvas.DC().GetSafeHdc();
        dis.rcItem = CRect(0, 0, 200, 20);
        box.DrawItem(&dis);
        EXPECT_EQ(5, box.GetFontTypeImages().GetCount()) << c.nBits;
        EXPECT_EQ(c.nImageBits, box.GetFontTypeImages().GetBitsPerPixel()) << c.nBits;
        box.DestroyWindow();
    }
    // Both are globals that other tests read too, so the saved values go back.
    g_globalData.m_nBitsPerPixel = nSavedBits;
    g_globalData.m_bHiColorGlyphs = bSavedHiColor;
}

}  // namespace
