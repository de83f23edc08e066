// The button image editor (drawing tools on the pixel grid, the colour
// picker, clearing, pasting), the list of user images, and the button
// appearance dialog: the choices it offers for a button, what OK writes
// back, and new user images made through the editor, saved and reloaded.

#include <gtest/gtest.h>

#include "CButtonAppearanceDlg.h"
#include "AnyMessageBoxHook.h"
#include "CButtonsList.h"
#include "CZaraCommandManager.h"
#include "CZaraGlobalData.h"
#include "CZaraImageEditDlg.h"
#include "CZaraToolBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolbarButton.h"
#include "CZaraToolbarCustomize.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "CZaraVisualManager.h"
#include "ClipboardTestLock.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "ScopedRestore.h"
#include "StripTestSupport.h"
#include "ZaraCustomizeResource.h"
#include "ZaraMessageBox.h"
#include "ZaraToolbarCustomizeTable.h"

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using strip_test::MakeDib;
using strip_test::Rgba;

// Selects the bitmap into a memory DC for a single read and takes it out again at once. A bitmap
// can be selected into only one DC at a time, so leaving it selected here would keep the next user
// from drawing on it or reading it.
COLORREF PixelAt(CBitmap& bitmap, int x, int y)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    const COLORREF color = dc.GetPixel(x, y);
    dc.SelectObject(pOld);
    return color;
}

// The pixels of the bitmap that have the colour, as "x,y" in row order.
std::vector<std::string> PixelsOf(CBitmap& bitmap, COLORREF color)
{
    BITMAP bm = {};
    bitmap.GetObject(sizeof(bm), &bm);
    std::vector<std::string> pixels;
    for (int y = 0; y < bm.bmHeight; y++) {
        for (int x = 0; x < bm.bmWidth; x++) {
            if (PixelAt(bitmap, x, y) == color)
                pixels.push_back(std::to_string(x) + "," + std::to_string(y));
        }
    }
    return pixels;
}

// The one-pixel border of a rectangle, both corners included, listed row by row like PixelsOf so
// that the two vectors compare equal. Outline(2, 2, 5, 5) has 12 entries: four in row 2, two each
// in rows 3 and 4, and four in row 5. With x0 > x1 or y0 > y1 the list is empty.
std::vector<std::string> Outline(int x0, int y0, int x1, int y1)
{
    std::vector<std::string> pixels;
    for (int y = y0; y <= y1; y++) {
        for (int x = x0; x <= x1; x++) {
            if (x == x0 || x == x1 || y == y0 || y == y1)
                pixels.push_back(std::to_string(x) + "," + std::to_string(y));
        }
    }
    return pixels;
}

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);

// A 24-bit white 16 x 15 image.
HBITMAP WhiteImage(int cx = 16, int cy = 15, COLORREF color = kWhite)
{
    // The caller owns the result and must attach it to a CBitmap, delete it, or give it to the
    // clipboard.
    return MakeDib(cx, cy, 24, [&](int, int) {
        return Rgba{GetRValue(color), GetGValue(color), GetBValue(color), 255};
    });
}

// A top-level window the dialogs belong to.
class CHostWnd : public CWnd {
public:
    CHostWnd()
    {
        // WS_VISIBLE is left out, so the host stays hidden while it serves as parent.
        CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0);
    }
    ~CHostWnd() override
    {
        // The window has to go before the C++ object does; one that is already gone is skipped.
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
};

// The editor open without its modal loop over a white 16 x 15 image.
class ImageEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog gets a pointer to m_bitmap, so the tests read the result of drawing straight
        // from that bitmap. Create opens the dialog without a modal loop, and the pump then
        // handles the messages still waiting from its creation.
        m_bitmap.Attach(WhiteImage());
        m_pDialog = std::make_unique<CZaraImageEditDlg>(&m_bitmap, &m_host);
        ASSERT_TRUE(m_pDialog->Create(IDD_ZARA_IMAGE_EDIT, &m_host));
        test_pump::Pump();
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp fails. The dialog object is made before
        // the first assertion there, so the pointer is not null here.
        m_pDialog->DestroyWindow();
        test_pump::Pump();
    }
    CImagePaintArea& Area() { return m_pDialog->GetPaintArea(); }
    // The client point in the middle of a pixel's cell.
    CPoint CellCentre(int x, int y)
    {
        // The leading 1 is the offset of the grid from the client edge. With cells of 10 x 10,
        // pixel (3, 2) gives (1 + 30 + 5, 1 + 20 + 5) = (36, 26).
        const CSize cell = Area().GetCellSize();
        return CPoint(1 + x * cell.cx + cell.cx / 2, 1 + y * cell.cy + cell.cy / 2);
    }
    // Plays a whole stroke in image pixels: press on the first cell, one move, release on the
    // last. SendMessage returns after the area has handled the message, so the bitmap is finished
    // when Drag returns. Equal end points make a plain click. The mode is set for each stroke
    // because picking a colour puts the area back to the pencil.
    void Drag(int nMode, CPoint from, CPoint to)
    {
        Area().SetMode(nMode);
        const CPoint a = CellCentre(from.x, from.y), b = CellCentre(to.x, to.y);
        Area().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
        Area().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
        Area().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
    }

    // Members are destroyed in reverse order: the dialog goes before the bitmap it points to and
    // before its parent window.
    CHostWnd m_host;
    CBitmap m_bitmap;
    std::unique_ptr<CZaraImageEditDlg> m_pDialog;
};

// The grid is divided by the 16 x 15 pixels of the image and the remainder is dropped. Points
// beyond the grid are clamped to the nearest pixel: (-20, 0) gives (0, 0), and (5000, 5000) gives
// the last one, (15, 14).
TEST_F(ImageEditorTest, CellsAreTheIntegerQuotientOfTheGridAndPointsMapToPixels)
{
    CRect rectGrid = Area().GetGridRect();
    const CSize cell = Area().GetCellSize();
    EXPECT_EQ(rectGrid.Width() / 16, cell.cx);
    EXPECT_EQ(rectGrid.Height() / 15, cell.cy);
    ASSERT_GT(cell.cx, 1);
    EXPECT_EQ(CPoint(0, 0), Area().PointToPixel(CPoint(-20, 0)));
    EXPECT_EQ(CPoint(3, 2), Area().PointToPixel(CellCentre(3, 2)));
    EXPECT_EQ(CPoint(15, 14), Area().PointToPixel(CPoint(5000, 5000)));
}

// Before it has a window the paint area has no grid: no image gets cells,
// however small it is.
TEST(ImagePaintArea, WithoutAWindowNoImageGetsCells)
{
    // The sizes with a 1 are the telling ones. Dividing by 1 keeps even a tiny or negative grid
    // extent, while a large image hides it: -2 / 1 is -2, but -2 / 16 is 0.
    for (const CSize size : {CSize(1, 1), CSize(2, 1), CSize(1, 2), CSize(16, 15)}) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        CBitmap bitmap;
        bitmap.Attach(WhiteImage(size.cx, size.cy));
        CImagePaintArea area(nullptr);
        area.SetBitmap(&bitmap);
        EXPECT_EQ(CSize(0, 0), area.GetCellSize());
    }
}

// One row of the drawing table: the mouse path in image pixels and the pixels that must turn red,
// in the row order of PixelsOf.
struct Stroke {
    const char* name;
    int nMode;
    CPoint from, to;
    std::vector<std::string> expected;
};

TEST_F(ImageEditorTest, EachToolDrawsItsPixelsIntoTheBitmap)
{
    // Both end points belong to the shape. The line from (1,0) to (4,0) has four pixels, although
    // GDI's LineTo leaves out its end point. A rectangle dragged backwards gives the same outline
    // as one dragged forwards, and a shape without width or height still leaves its pixels.
    const Stroke strokes[] = {
        {"pencil", CImagePaintArea::PaintModePencil, {3, 4}, {3, 4}, {"3,4"}},
        {"rectangle from (2,2) to (5,5)", CImagePaintArea::PaintModeRectangle, {2, 2}, {5, 5}, Outline(2, 2, 5, 5)},
        {"rectangle drawn backwards", CImagePaintArea::PaintModeRectangle, {5, 5}, {2, 2}, Outline(2, 2, 5, 5)},
        {"rectangle on one pixel", CImagePaintArea::PaintModeRectangle, {7, 7}, {7, 7}, {"7,7"}},
        {"rectangle one column wide", CImagePaintArea::PaintModeRectangle, {4, 1}, {4, 3}, {"4,1", "4,2", "4,3"}},
        {"line with its last pixel", CImagePaintArea::PaintModeLine, {1, 0}, {4, 0}, {"1,0", "2,0", "3,0", "4,0"}},
        {"ellipse on one pixel", CImagePaintArea::PaintModeEllipse, {9, 9}, {9, 9}, {"9,9"}},
    };
    for (const Stroke& stroke : strokes) {
        SCOPED_TRACE(stroke.name);
        // The image goes back to white before each stroke, so the red pixels found belong to this
        // stroke alone. The bitmap is taken out of this DC before the drag, since it cannot be in
        // two DCs at once.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(&m_bitmap);
        dc.FillSolidRect(0, 0, 16, 15, kWhite);
        dc.SelectObject(pOld);
        Area().SetColor(kRed);
        Drag(stroke.nMode, stroke.from, stroke.to);
        EXPECT_EQ(stroke.expected, PixelsOf(m_bitmap, kRed));
        // The mouse capture must not outlast the stroke, or later mouse input would keep going to
        // the paint area.
        EXPECT_EQ(nullptr, CWnd::GetCapture());
    }
}

TEST_F(ImageEditorTest, FillCoversTheAreaOfThePixelsColourOnly)
{
    // A red wall at x = 5; filling left of it turns only the left part blue.
    Area().SetColor(kRed);
    // The wall must reach from row 0 to row 14, the whole height, because a single gap would let
    // the fill through to the right side.
    Drag(CImagePaintArea::PaintModeLine, {5, 0}, {5, 14});
    Area().SetColor(RGB(0, 0, 255));
    Drag(CImagePaintArea::PaintModeFill, {1, 1}, {1, 1});
    const std::vector<std::string> blue = PixelsOf(m_bitmap, RGB(0, 0, 255));
    // Columns 0 to 4 times 15 rows make 75 pixels. The two checks after it look at the wall itself
    // and at the first column behind it.
    EXPECT_EQ(5u * 15u, blue.size());
    EXPECT_EQ(kWhite, PixelAt(m_bitmap, 6, 7));
    EXPECT_EQ(kRed, PixelAt(m_bitmap, 5, 7));
}

TEST_F(ImageEditorTest, PickingAColourSetsTheColourBarAndReturnsToThePencil)
{
    Area().SetColor(RGB(0, 128, 0));
    Drag(CImagePaintArea::PaintModePencil, {2, 2}, {2, 2});
    // The drawing colour changes to red after the green pixel is drawn, so green can come back
    // only from the picked pixel.
    Area().SetColor(kRed);
    Drag(CImagePaintArea::PaintModePickColor, {2, 2}, {2, 2});
    EXPECT_EQ(RGB(0, 128, 0), m_pDialog->GetColorBar().GetColor());
    EXPECT_EQ(RGB(0, 128, 0), Area().GetColor());
    EXPECT_EQ(CImagePaintArea::PaintModePencil, Area().GetMode());
    // The picker changed no pixel.
    EXPECT_EQ(1u, PixelsOf(m_bitmap, RGB(0, 128, 0)).size());
}

TEST_F(ImageEditorTest, ToolCommandsSetTheModeAndTheBarShowsItChecked)
{
    // No two neighbouring rows name the same tool, so each command after the first has a mode to
    // change.
    const std::pair<UINT, int> tools[] = {
        {ID_ZARA_EDIT_FILL, CImagePaintArea::PaintModeFill},
        {ID_ZARA_EDIT_LINE, CImagePaintArea::PaintModeLine},
        {ID_ZARA_EDIT_RECTANGLE, CImagePaintArea::PaintModeRectangle},
        {ID_ZARA_EDIT_ELLIPSE, CImagePaintArea::PaintModeEllipse},
        {ID_ZARA_EDIT_PICK_COLOR, CImagePaintArea::PaintModePickColor},
        {ID_ZARA_EDIT_PENCIL, CImagePaintArea::PaintModePencil},
    };
    CZaraImageEditorPaletteBar& bar = m_pDialog->GetPaletteBar();
    ASSERT_EQ(10, bar.GetCount());
    for (const auto& tool : tools) {
        m_pDialog->SendMessage(WM_COMMAND, tool.first, 0);
        EXPECT_EQ(tool.second, Area().GetMode());
        // MFC refreshes the controls of a dialog on WM_KICKIDLE, which its modal loop sends. This
        // dialog runs without that loop, so the test sends the message before it reads the check
        // marks.
        m_pDialog->SendMessage(WM_KICKIDLE, 0, 0);
        for (int i = 0; i < bar.GetCount(); i++) {
            const CZaraToolbarButton* pButton = bar.GetButton(i);
            // Among the buttons of this ID range, the one just chosen must be checked and the
            // others must not be. Buttons outside the range are not looked at.
            if (pButton->m_nID >= ID_ZARA_EDIT_FILL && pButton->m_nID <= ID_ZARA_EDIT_ELLIPSE)
                EXPECT_EQ(pButton->m_nID == tool.first, (pButton->m_nStyle & TBBS_CHECKED) != 0) << pButton->m_nID;
        }
    }
}

TEST_F(ImageEditorTest, ClearFillsTheImageWithTheButtonFace)
{
    // The pencil mark gives the image a pixel that clearing has to remove; afterwards all 240
    // pixels, the mark included, have the button face colour.
    Drag(CImagePaintArea::PaintModePencil, {1, 1}, {1, 1});
    m_pDialog->OnClear();
    EXPECT_EQ(16u * 15u, PixelsOf(m_bitmap, g_globalData.m_clrBtnFace).size());
}

TEST_F(ImageEditorTest, PasteCentresSmallBitmapsAndClipsLargeOnes)
{
    // The clipboard is shared by the programs of a session, so another test using it at the same
    // moment could change what is pasted here.
    ClipboardTestLock lock;
    // The small image is centred by integer division: (16 - 8) / 2 = 4 and (15 - 8) / 2 = 3, so it
    // covers columns 4 to 11 and rows 3 to 10. The large one starts at (0, 0), and what lies
    // beyond column 15 and row 14 is cut off.
    struct Case {
        const char* name;
        int cx, cy;
        CRect rectExpected;  // where the pasted colour lands
    } cases[] = {
        {"8 x 8 centred", 8, 8, CRect(4, 3, 12, 11)},
        {"32 x 32 clipped to its top-left part", 32, 32, CRect(0, 0, 16, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP hbmp = WhiteImage(c.cx, c.cy, kRed);
        ASSERT_TRUE(::OpenClipboard(m_host.GetSafeHwnd()));
        ::EmptyClipboard();
        // From here on the system owns the bitmap. It must not be deleted by the test; the next
        // EmptyClipboard frees it.
        ASSERT_NE(nullptr, ::SetClipboardData(CF_BITMAP, hbmp));
        ::CloseClipboard();
        int nMessages = 0;
        // The comma expression counts the call and answers OK. An unexpected message box is thus
        // counted instead of holding up the run.
        zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest&) { return ++nMessages, IDOK; });
        m_pDialog->OnPaste();
        EXPECT_EQ(0, nMessages);
        std::vector<std::string> expected;
        for (int y = c.rectExpected.top; y < c.rectExpected.bottom; y++)
            for (int x = c.rectExpected.left; x < c.rectExpected.right; x++)
                expected.push_back(std::to_string(x) + "," + std::to_string(y));
        EXPECT_EQ(expected, PixelsOf(m_bitmap, kRed));
        // What the pasted image does not cover is filled with the button face: 240 - 64 = 176
        // pixels for the small image and none for the large one.
        EXPECT_EQ(16u * 15u - expected.size(), PixelsOf(m_bitmap, g_globalData.m_clrBtnFace).size());
    }
    ASSERT_TRUE(::OpenClipboard(m_host.GetSafeHwnd()));
    ::EmptyClipboard();
    ::CloseClipboard();
}

TEST_F(ImageEditorTest, PasteWithoutABitmapSaysSoAndLeavesTheImage)
{
    ClipboardTestLock lock;
    // An emptied clipboard offers no format at all, so there is no bitmap to paste.
    ASSERT_TRUE(::OpenClipboard(m_host.GetSafeHwnd()));
    ::EmptyClipboard();
    ::CloseClipboard();
    std::wstring strText;
    zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest& request) {
        strText = request.strText.GetString();
        return IDOK;
    });
    m_pDialog->OnPaste();
    EXPECT_EQ(L"Can't paste bitmap image from the clipboard!", strText);
    // A successful paste fills the uncovered part with the button face. Filling first and looking
    // for a bitmap afterwards would therefore show here as lost white pixels.
    EXPECT_EQ(16u * 15u, PixelsOf(m_bitmap, kWhite).size());
}

// A framework exception that counts its deletions.
class CCountedException : public CException {
public:
    // A framework exception made with new is freed through its Delete method, which runs this
    // destructor. The count thus shows whether the code that caught it also freed it.
    ~CCountedException() override { ++s_nDeleted; }
    static inline int s_nDeleted = 0;
};

// Another thread holds the clipboard open while the object lives.
class ClipboardHeldElsewhere {
public:
    // Two promises make the handshake. The constructor returns once the thread has tried to open
    // the clipboard, and the destructor tells the thread to go on and waits for its end. The
    // thread closes the clipboard itself, and only if it had opened it.
    ClipboardHeldElsewhere()
        : m_thread([this] {
              m_bHeld = ::OpenClipboard(nullptr);
              m_opened.set_value();
              m_release.get_future().wait();
              if (m_bHeld)
                  ::CloseClipboard();
          })
    {
        m_opened.get_future().wait();
    }
    ~ClipboardHeldElsewhere()
    {
        m_release.set_value();
        m_thread.join();
    }
    // The value is final when the constructor returns, because the thread writes it before it
    // fulfils the promise the constructor waits for.
    BOOL IsHeld() const { return m_bHeld; }

private:
    std::promise<void> m_opened;
    std::promise<void> m_release;
    BOOL m_bHeld = FALSE;
    // Must stay the last member. The thread starts in the initialiser list and uses both promises
    // and the flag at once; if the flag were initialised after it, its FALSE could overwrite the
    // thread's result.
    std::thread m_thread;
};

// Copy says so when the clipboard cannot be had; a framework exception
// thrown on the way is reported as an internal error and freed.
TEST_F(ImageEditorTest, CopyReportsAFailureAndFreesAnExceptionThrownOnTheWay)
{
    ClipboardTestLock lock;
    // Declared after the lock, so the clipboard is given back before the lock is.
    ClipboardHeldElsewhere held;
    ASSERT_TRUE(held.IsHeld());
    const std::wstring strCannotCopy = L"Can't copy bitmap image into the clipboard!";
    const std::wstring strInternal = L"DIZ Toolbar internal error. Please contact your application vendor.";
    const struct {
        const char* name;
        bool bThrow;
        std::vector<std::wstring> expected;
    } kCases[] = {
        {"clipboard held", false, {strCannotCopy}},
        {"exception while reporting it", true, {strCannotCopy, strInternal}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::wstring> texts;
        ScopedAnyMessageBoxHook hook([&](const zara::MessageBoxRequest& request) -> int {
            texts.push_back(request.strText.GetString());
            // Only the first box throws. The report of the internal error comes through the same
            // hook, and throwing there again would keep it from being answered.
            if (c.bThrow && texts.size() == 1)
                throw new CCountedException;
            return IDOK;
        });
        // The counter is static and runs on from case to case, so the test compares the difference
        // and not the total.
        const int nDeletedBefore = CCountedException::s_nDeleted;
        m_pDialog->OnCopy();
        EXPECT_EQ(c.expected, texts);
        EXPECT_EQ(c.bThrow ? 1 : 0, CCountedException::s_nDeleted - nDeletedBefore);
    }
}

// Images of 8 bits or fewer get the 16 standard colours in 4 columns and
// no other-colour button; deeper images the bar's default colours in 5
// columns with that button.
TEST_F(ImageEditorTest, TheColourBarFollowsTheImagesDepth)
{
    CArray<COLORREF, COLORREF> defaults;
    // The number of default colours is asked of the bar itself, so the row for deep images does
    // not depend on a fixed count.
    const int nDefaults = CZaraColorBar::InitColors(nullptr, defaults);
    const struct {
        int nBitsPerPixel;
        int nColors;
        int nColumns;
        bool bOther;
    } kCases[] = {{8, 16, 4, false}, {4, 16, 4, false}, {24, nDefaults, 5, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nBitsPerPixel);
        // The bitmap is the same 24-bit one in all three cases. The bar therefore has to follow
        // the depth passed to the constructor, not the one of the bitmap.
        CZaraImageEditDlg dialog(&m_bitmap, &m_host, c.nBitsPerPixel);
        ASSERT_TRUE(dialog.Create(IDD_ZARA_IMAGE_EDIT, &m_host));
        CZaraColorBar& bar = dialog.GetColorBar();
        EXPECT_EQ(c.nColors, static_cast<int>(bar.GetColors().GetSize()));
        EXPECT_EQ(c.nColumns, bar.GetColumnsAndRows(FALSE).cx);
        // Every button but the colour cells: the other-colour button (and
        // its separator).
        EXPECT_EQ(c.bOther, bar.GetCount() > c.nColors) << bar.GetCount();
        dialog.DestroyWindow();
    }
}

// The preview's frame keeps the size of its hidden place, not the image's.
TEST_F(ImageEditorTest, ThePreviewFrameSurroundsItsHiddenPlace)
{
    CWnd* pPlace = m_pDialog->GetDlgItem(IDC_ZARA_PREVIEW_PLACE);
    ASSERT_NE(nullptr, pPlace);
    EXPECT_FALSE(pPlace->GetStyle() & WS_VISIBLE);
    CRect rectPlace;
    pPlace->GetClientRect(rectPlace);
    // Turns the client coordinates of the place into those of the dialog, in which the frame and
    // image rectangles are given.
    pPlace->MapWindowPoints(m_pDialog.get(), rectPlace);
    CRect rectFrame = rectPlace;
    rectFrame.InflateRect(4, 4);
    EXPECT_EQ(rectFrame, m_pDialog->GetPreviewFrameRect());
    // The image at real size in the middle of the place.
    const CRect& rectImage = m_pDialog->GetPreviewImageRect();
    EXPECT_EQ(CSize(16, 15), rectImage.Size());
    // The 8 is half of the image's width of 16. The height of 15 has no whole half that could be
    // compared in the same way.
    EXPECT_EQ(rectPlace.CenterPoint().x, rectImage.left + 8);
}

// An image wider than the preview's place: a pixel drawn where the preview
// passes the place shows there at once, not the old colour.
TEST_F(ImageEditorTest, APixelDrawnOutsideThePreviewsPlaceIsShownInThePreview)
{
    CBitmap bitmap;
    bitmap.Attach(WhiteImage(64, 16));
    CZaraImageEditDlg dialog(&bitmap, &m_host);
    ASSERT_TRUE(dialog.Create(IDD_ZARA_IMAGE_EDIT, &m_host));
    // The test reads pixels back from the dialog's window, so the dialog must be shown and
    // completely painted first.
    dialog.ShowWindow(SW_SHOWNOACTIVATE);
    dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);

    CRect rectPlace;
    dialog.GetDlgItem(IDC_ZARA_PREVIEW_PLACE)->GetClientRect(rectPlace);
    dialog.GetDlgItem(IDC_ZARA_PREVIEW_PLACE)->MapWindowPoints(&dialog, rectPlace);
    const CRect& rectImage = dialog.GetPreviewImageRect();
    ASSERT_EQ(CSize(64, 16), rectImage.Size());
    // Two corners of the image, outside the place, and its middle, inside.
    const CPoint kPixels[] = {{0, 0}, {63, 15}, {32, 8}};
    // If the place were large enough to hold the 64-pixel image, the corners would lie inside it
    // and the test would prove nothing about the part outside.
    ASSERT_FALSE(rectPlace.PtInRect(rectImage.TopLeft()));
    ASSERT_FALSE(rectPlace.PtInRect(rectImage.TopLeft() + CSize(63, 15)));
    {
        // All three points show white before drawing, so red found later can come only from a
        // repaint. The block releases the DC before the drawing starts.
        CClientDC dc(&dialog);
        for (const CPoint& pixel : kPixels)
            ASSERT_EQ(kWhite, dc.GetPixel(rectImage.TopLeft() + CSize(pixel.x, pixel.y))) << pixel.x << "," << pixel.y;
    }

    CImagePaintArea& area = dialog.GetPaintArea();
    const CSize cell = area.GetCellSize();
    ASSERT_GT(cell.cx, 0);
    ASSERT_GT(cell.cy, 0);
    area.SetColor(kRed);
    area.SetMode(CImagePaintArea::PaintModePencil);
    for (const CPoint& pixel : kPixels) {
        // The same arithmetic as in CellCentre, which cannot be used here because it asks the
        // fixture's own dialog for the cell size.
        const CPoint pt(1 + pixel.x * cell.cx + cell.cx / 2, 1 + pixel.y * cell.cy + cell.cy / 2);
        area.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        area.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    ASSERT_EQ(kRed, PixelAt(bitmap, 0, 0));
    // UpdateWindow paints only what has been invalidated. If drawing invalidated no more than the
    // preview's place, the corners (0, 0) and (63, 15) would still be white here.
    dialog.UpdateWindow();
    CClientDC dc(&dialog);
    for (const CPoint& pixel : kPixels)
        EXPECT_EQ(kRed, dc.GetPixel(rectImage.TopLeft() + CSize(pixel.x, pixel.y))) << pixel.x << "," << pixel.y;
    dialog.DestroyWindow();
}

// The grid: a grey line on the left and top edge of every cell, the
// first ones included, and each cell's inside in its pixel's colour.
TEST_F(ImageEditorTest, EveryCellHasItsGridLinesAndItsPixelsColour)
{
    Area().SetColor(kRed);
    Drag(CImagePaintArea::PaintModePencil, {0, 0}, {0, 0});
    CRect rectClient;
    Area().GetClientRect(rectClient);
    // The canvas starts in a colour that none of the expected ones equals, so a point left
    // unpainted cannot pass.
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    // WM_PRINTCLIENT has the area paint into the given DC, so the result does not depend on what
    // is visible on the screen.
    Area().SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_CLIENT);
    const CSize cell = Area().GetCellSize();
    // The line and the inside of a cell must be different points. In a cell of 4 the line is at
    // offset 0 and the middle at offset 2; in a cell of 1 both would be at offset 0.
    ASSERT_GT(cell.cx, 3);
    ASSERT_GT(cell.cy, 3);
    const COLORREF kGrid = RGB(128, 128, 128);
    const struct {
        const char* name;
        CPoint pt;
        COLORREF color;
    } kPixels[] = {
        {"left edge of pixel (0,0)", {1, 1 + cell.cy / 2}, kGrid},
        {"top edge of pixel (0,0)", {1 + cell.cx / 2, 1}, kGrid},
        {"left edge of pixel (1,0)", {1 + cell.cx, 1 + cell.cy / 2}, kGrid},
        {"top edge of pixel (0,1)", {1 + cell.cx / 2, 1 + cell.cy}, kGrid},
        {"inside pixel (0,0)", {1 + cell.cx / 2, 1 + cell.cy / 2}, kRed},
        {"inside pixel (1,1)", {1 + cell.cx + cell.cx / 2, 1 + cell.cy + cell.cy / 2}, kWhite},
    };
    for (const auto& p : kPixels)
        EXPECT_EQ(p.color, canvas.Pixel(p.pt.x, p.pt.y)) << p.name;
}

// A look whose dialogs are green.
class CGreenDialogLook : public CZaraVisualManager {
    // Gives the class the run-time information that SetDefaultManager receives through
    // RUNTIME_CLASS.
    DECLARE_DYNCREATE(CGreenDialogLook)
public:
    CBrush* GetDialogBackgroundBrush(CWnd*) override
    {
        // The caller uses the brush after this call has returned, so it has to be static.
        static CBrush s_brush(RGB(0, 160, 0));
        return &s_brush;
    }
};
IMPLEMENT_DYNCREATE(CGreenDialogLook, CZaraVisualManager)

// A parent that keeps the BN_CLICKED notifications of its children.
class CListHost : public CHostWnd {
public:
    std::vector<HWND> m_clicked;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // In a control's notification the high word of wParam is the code and lParam is the
        // control's window, which is what gets recorded.
        if (HIWORD(wParam) == BN_CLICKED)
            m_clicked.push_back(reinterpret_cast<HWND>(lParam));
        return TRUE;
    }
};

// A list of user images three cells wide over seven buttons: rows of
// three, three and one.
class ButtonsListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_images.SetImageSize(CSize(16, 15));
        m_list.SetImageList(&m_images);
        const CSize cell = m_list.GetCellSize();
        // Wide enough for three whole cells beside the vertical scroll bar, and four rows high.
        // The tests rely on both: three columns for the Up and Down keys, and four rows for a
        // page.
        const int cx = 3 * cell.cx + ::GetSystemMetrics(SM_CXVSCROLL) + 1 + 2;
        ASSERT_TRUE(m_list.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, cx, 4 * cell.cy + 2),
                                  &m_host, 300));
        for (int i = 0; i < 7; i++) {
            m_buttons.push_back(std::make_unique<CZaraToolbarButton>(40200 + i, i, nullptr, TRUE, TRUE));
            // Button i carries user image i, so an image number given to SelectImage and an index
            // into m_buttons mean the same button.
            m_buttons.back()->m_iUserImage = i;
            m_list.AddButton(m_buttons.back().get());
        }
    }
    void TearDown() override
    {
        // The list was given plain pointers to buttons that m_buttons owns, so it lets go of them
        // before they are freed.
        m_list.RemoveAllButtons();
        m_list.DestroyWindow();
    }
    // The index of the selected button in m_buttons, or -1 when none is selected, which is also
    // how the key table writes an empty selection.
    int Selected() const
    {
        for (size_t i = 0; i < m_buttons.size(); i++) {
            if (m_buttons[i].get() == m_list.GetSelectedButton())
                return static_cast<int>(i);
        }
        return -1;
    }

    CListHost m_host;
    CZaraToolBarImages m_images;
    CButtonsList m_list;
    std::vector<std::unique_ptr<CZaraToolbarButton>> m_buttons;
};

TEST_F(ButtonsListTest, KeysMoveByOneButtonOrOneRowAndStopAtTheEnds)
{
    ASSERT_EQ(3, m_list.GetColumns());
    // The rows hold buttons 0 to 2, 3 to 5, and 6. Down from 1 adds a row of three and gives 4;
    // Down from 4 would give 7, which does not exist, so the selection stays. Left from 3 goes on
    // to the end of the row above. With nothing selected, Down, Left and Home take the first
    // button and End the last.
    const struct {
        int iFrom;  // -1: nothing selected
        UINT nKey;
        int iTo;
    } kCases[] = {
        {-1, VK_DOWN, 0}, {-1, VK_LEFT, 0}, {0, VK_UP, 0},    {0, VK_LEFT, 0},  {0, VK_RIGHT, 1},
        {1, VK_DOWN, 4},  {4, VK_DOWN, 4},  {6, VK_RIGHT, 6}, {5, VK_UP, 2},    {3, VK_LEFT, 2},
        {2, VK_HOME, 0},  {2, VK_END, 6},   {6, VK_END, 6},   {-1, VK_HOME, 0}, {-1, VK_END, 6},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.iFrom << " key " << c.nKey);
        m_list.SelectImage(c.iFrom);
        // Cleared after the starting selection is made, since that selection may have told the
        // parent as well; what is counted then comes from the key.
        m_host.m_clicked.clear();
        m_list.SendMessage(WM_KEYDOWN, c.nKey, 0);
        EXPECT_EQ(c.iTo, Selected());
        // Every selection that changed is told to the parent.
        EXPECT_EQ(c.iTo != c.iFrom ? std::vector<HWND>{m_list.GetSafeHwnd()} : std::vector<HWND>{},
                  m_host.m_clicked);
    }
}

// Thirty buttons make ten rows, four to a page: the list scrolls by a row,
// by a page, to a thumb position rounded to a row, to either end, and by
// the wheel; a selected button out of view is scrolled into it.
TEST_F(ButtonsListTest, TheListScrollsByRowsAndBringsTheSelectionIntoView)
{
    for (int i = 7; i < 30; i++) {
        m_buttons.push_back(std::make_unique<CZaraToolbarButton>(40200 + i, i, nullptr, TRUE, TRUE));
        m_buttons.back()->m_iUserImage = i;
        m_list.AddButton(m_buttons.back().get());
    }
    const int cy = m_list.GetCellSize().cy;
    // Ten rows less the four in view leave six rows to scroll.
    ASSERT_EQ(6 * cy, m_list.GetScrollMax());
    CScrollBar* pBar = m_list.GetScrollBarCtrl(SB_VERT);
    ASSERT_NE(nullptr, pBar);
    // Each step starts where the one before left the list, so the rows cannot be reordered. A page
    // is four rows, from 1 to 5, and the next page stops at 6, not 9. A thumb position is rounded
    // to the nearest row: with rows of 20 pixels, 2 * 20 + 9 = 49 gives row 2 and 50 gives row 3.
    // Tracking the thumb and turning the wheel with Shift leave the position alone.
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        int nPos;  // in rows, after the message
    } kSteps[] = {
        {"line down", WM_VSCROLL, SB_LINEDOWN, 1},
        {"page down", WM_VSCROLL, SB_PAGEDOWN, 5},
        {"page down at the end", WM_VSCROLL, SB_PAGEDOWN, 6},
        {"line up", WM_VSCROLL, SB_LINEUP, 5},
        {"thumb just below half a row", WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2 * cy + cy / 2 - 1), 2},
        {"thumb at half a row", WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2 * cy + (cy + 1) / 2), 3},
        {"thumb tracking", WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5 * cy), 3},
        {"top", WM_VSCROLL, SB_TOP, 0},
        {"bottom", WM_VSCROLL, SB_BOTTOM, 6},
        {"wheel up twice", WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA), 4},
        {"wheel with Shift", WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, -WHEEL_DELTA), 4},
        {"wheel down", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 5},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        m_list.SendMessage(step.message, step.wParam, 0);
        EXPECT_EQ(step.nPos * cy, m_list.GetScrollPos());
        // The list keeps its own position beside that of the scroll bar control, and the two must
        // agree after each message.
        EXPECT_EQ(step.nPos * cy, pBar->GetScrollPos());
        // The buttons moved with it: the first one's row is above the top.
        EXPECT_EQ(1 - step.nPos * cy, m_buttons[0]->m_rect.top);
    }
    // The first button, above the view, is scrolled back into it; the last
    // one, below, scrolls the list to its end.
    m_list.SelectImage(0);
    // Row 0 is above the view at this point, because the last step left the list at row 5.
    EXPECT_EQ(0, m_list.GetScrollPos());
    m_list.SelectImage(29);
    EXPECT_EQ(6 * cy, m_list.GetScrollPos());
}

// The background: the look's dialog brush where the library's dialogs take
// the look, else the window colour, or the button face while disabled.
TEST_F(ButtonsListTest, TheBackgroundFollowsTheDialogLookSwitch)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CGreenDialogLook));
    const BOOL bLookOld = g_globalData.m_bLookInLibraryDialogs;
    // The look and the switch are global to the program, so they are put back even when a failed
    // assertion leaves the test early.
    const ScopedRestore restore([bLookOld] {
        g_globalData.m_bLookInLibraryDialogs = bLookOld;
        CZaraVisualManager::SetDefaultManager(nullptr);
    });
    // With the look switched on, the look's brush is used whether or not the list is enabled.
    // Being disabled changes the colour only with the look switched off.
    const struct {
        BOOL bLook;
        BOOL bEnabled;
        COLORREF color;
    } kCases[] = {
        {TRUE, TRUE, RGB(0, 160, 0)},
        {TRUE, FALSE, RGB(0, 160, 0)},
        {FALSE, TRUE, g_globalData.m_clrWindow},
        {FALSE, FALSE, g_globalData.m_clrBtnFace},
    };
    CRect rectClient;
    m_list.GetClientRect(rectClient);
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.bLook << " " << c.bEnabled);
        g_globalData.m_bLookInLibraryDialogs = c.bLook;
        m_list.EnableWindow(c.bEnabled);
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        m_list.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()));
        // Not one pixel may differ from the expected colour, so the erase has to cover the whole
        // client area.
        EXPECT_EQ(0, canvas.CountNot(c.color, 0));
    }
}

TEST(ImageEditorPalette, StandardPaletteSkipsTheFourChangeableSystemColours)
{
    CPalette palette;
    ASSERT_TRUE(CZaraImageEditDlg::CreateStandardPalette(palette));
    PALETTEENTRY system[20] = {}, ours[16] = {};
    ::GetPaletteEntries(static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), 0, 20, system);
    ASSERT_EQ(16u, palette.GetPaletteEntries(0, 16, ours));
    for (int i = 0; i < 16; i++) {
        // Leaves out system entries 8 to 11. Entry 7 is compared with system entry 7, entry 8 with
        // 12, and entry 15 with 19.
        const PALETTEENTRY& expected = system[i < 8 ? i : i + 4];
        EXPECT_EQ(RGB(expected.peRed, expected.peGreen, expected.peBlue),
                  RGB(ours[i].peRed, ours[i].peGreen, ours[i].peBlue)) << i;
    }
}


// The strip's image i, pixel (x, y).
COLORREF StripPixel(CZaraToolBarImages& images, int i, int x, int y)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), images.GetImageWell());
    // The images lie side by side in one bitmap, so image i begins at i times the image width. In
    // a strip of 16-pixel images, pixel (3, 3) of image 2 is read at (35, 3).
    const COLORREF color = dc.GetPixel(i * images.GetImageSize().cx + x, y);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return color;
}

// SetUp gives this command standard image 0.
const UINT kCmdOpen = 40101;
const UINT kCmdPlain = 40102;  // no standard image

// The appearance dialog open without its modal loop over a button, with a
// user image strip of two white 16 x 15 images.
class ButtonAppearanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // User images come from their file.
        CZaraToolBarImages made;
        made.SetImageSize(CSize(16, 15));
        // A bitmap 32 pixels wide counts as two images of 16. AddImage answers with the index of
        // the last one added, hence the 1.
        HBITMAP hbmp = WhiteImage(32, 15);
        ASSERT_EQ(1, made.AddImage(hbmp));
        ::DeleteObject(hbmp);
        ASSERT_TRUE(made.Save(m_strPath.c_str()));
        m_userImages.SetImageSize(CSize(16, 15));
        // The loaded pixels must keep their exact colours, because the tests compare them with
        // what was drawn.
        m_userImages.m_bMapTo3DColors = FALSE;
        ASSERT_TRUE(m_userImages.LoadFromFile(m_strPath.c_str()));
        ASSERT_EQ(2, m_userImages.GetCount());
        // The command manager is one instance shared by all tests. Image assignments left by
        // others are removed here, and this fixture's own are removed in TearDown.
        CZaraCommandManager::GetInstance()->ResetAll();
        CZaraCommandManager::GetInstance()->SetCmdImage(kCmdOpen, 0, FALSE);
    }
    void TearDown() override
    {
        // A test may already have destroyed the window or given up the dialog object, so both are
        // checked.
        if (m_pDialog != nullptr && m_pDialog->GetSafeHwnd() != nullptr)
            m_pDialog->DestroyWindow();
        m_pDialog.reset();
        // The pointer is static: left set, it would replace the image editor in later tests too.
        CButtonAppearanceDlg::s_pfnEditImage = nullptr;
        CZaraCommandManager::GetInstance()->ResetAll();
        test_pump::Pump();
        ::DeleteFileW(m_strPath.c_str());
    }
    // Opens the dialog modeless and without activating it, so that a test can work its controls
    // directly and read them afterwards. Without bUserImages the dialog gets a null image list;
    // with bMenuMode the button is treated as a menu item.
    CButtonAppearanceDlg& Open(CZaraToolbarButton& button, BOOL bUserImages = TRUE, BOOL bMenuMode = FALSE)
    {
        m_pDialog = std::make_unique<CButtonAppearanceDlg>(&button, bUserImages ? &m_userImages : nullptr, nullptr,
                                                           &m_host, 0, bMenuMode);
        EXPECT_TRUE(m_pDialog->Create(IDD_ZARA_BUTTON_APPEARANCE, &m_host));
        m_pDialog->ShowWindow(SW_SHOWNA);
        test_pump::Pump();
        return *m_pDialog;
    }
    BOOL Enabled(UINT nID) { return m_pDialog->GetDlgItem(nID)->IsWindowEnabled(); }
    void Click(UINT nID)
    {
        // The notification alone would leave the check mark as it was. The mark is set first, so
        // the dialog finds the new choice when it handles the message.
        m_pDialog->CheckDlgButton(nID, BST_CHECKED);
        m_pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                               reinterpret_cast<LPARAM>(m_pDialog->GetDlgItem(nID)->GetSafeHwnd()));
    }
    // OK pressed; the messages shown meanwhile are collected.
    std::vector<std::wstring> PressOk()
    {
        std::vector<std::wstring> messages;
        ScopedAnyMessageBoxHook hook([&](const zara::MessageBoxRequest& request) {
            messages.push_back(request.strText.GetString());
            return IDOK;
        });
        // OK is handled completely within SendMessage, so the list is final on return. An empty
        // list means that nothing was refused.
        m_pDialog->SendMessage(WM_COMMAND, IDOK, 0);
        return messages;
    }

    // SetUp writes the image strip to this path and loads it from there; TearDown deletes the
    // file.
    const std::wstring m_strPath = strip_test::TempFile(L"ard_user_images_fixture.bmp");
    CHostWnd m_host;
    CZaraToolBarImages m_userImages;
    std::unique_ptr<CButtonAppearanceDlg> m_pDialog;
};

TEST_F(ButtonAppearanceTest, TextBeforeTheTabIsEditedAndTheShortcutTextIsKept)
{
    // The text is split at the tab. The part before it is offered for editing, and on OK the part
    // after it is appended again, so editing "Open" to "Open a file" gives "Open a file", a tab
    // and "Ctrl+O".
    CZaraToolbarButton button(kCmdOpen, 0, L"Open\tCtrl+O");
    button.m_bText = FALSE;
    Open(button);
    CString strText;
    m_pDialog->GetDlgItemText(IDC_ZARA_BUTTON_TEXT, strText);
    EXPECT_EQ(CString(L"Open"), strText);
    EXPECT_TRUE(m_pDialog->IsDlgButtonChecked(IDC_ZARA_IMAGE_ONLY));
    EXPECT_TRUE(m_pDialog->IsDlgButtonChecked(IDC_ZARA_DEFAULT_IMAGE));
    Click(IDC_ZARA_IMAGE_AND_TEXT);
    m_pDialog->SetDlgItemText(IDC_ZARA_BUTTON_TEXT, L"Open a file");
    EXPECT_TRUE(PressOk().empty());
    // An accepted OK ends the dialog, which hides a modeless one but leaves its window in
    // existence. A refused OK leaves it visible, and other tests rely on that difference.
    EXPECT_FALSE(m_pDialog->IsWindowVisible());
    EXPECT_EQ(CString(L"Open a file\tCtrl+O"), button.m_strText);
    EXPECT_TRUE(button.m_bText);
    EXPECT_TRUE(button.m_bImage);
    EXPECT_FALSE(button.m_bUserButton);
    EXPECT_EQ(0, button.GetImage());
}

TEST_F(ButtonAppearanceTest, WithoutUserImagesOrAStandardImageOnlyTextCanBeChosen)
{
    CZaraToolbarButton button(kCmdPlain, -1, L"Plain");
    button.m_bImage = FALSE;
    button.m_bText = TRUE;
    // FALSE passes no list of user images. As kCmdPlain has no standard image either, the dialog
    // has no source of images left to offer.
    Open(button, FALSE);
    EXPECT_FALSE(Enabled(IDC_ZARA_IMAGE_ONLY));
    EXPECT_FALSE(Enabled(IDC_ZARA_IMAGE_AND_TEXT));
    EXPECT_TRUE(Enabled(IDC_ZARA_TEXT_ONLY));
    EXPECT_FALSE(Enabled(IDC_ZARA_USER_IMAGE));
    EXPECT_FALSE(Enabled(IDC_ZARA_USER_IMAGES));
    EXPECT_FALSE(Enabled(IDC_ZARA_DEFAULT_IMAGE));
    EXPECT_TRUE(m_pDialog->IsDlgButtonChecked(IDC_ZARA_TEXT_ONLY));
}

namespace {

// Global because the framework's hook is a plain function pointer, which cannot carry captured
// variables.
std::vector<std::wstring> g_plainBoxes;

int CALLBACK RecordPlainBox(HWND /*hwndOwner*/, LPCTSTR lpszText, LPCTSTR /*lpszCaption*/, UINT /*nType*/)
{
    g_plainBoxes.push_back(lpszText);
    return IDOK;
}

}  // namespace

// The refusal comes in the library's box when the dialog wears the look,
// in the window's own box otherwise.
TEST_F(ButtonAppearanceTest, OkRefusalsTakeTheBoxOfTheDialogsLook)
{
    for (const BOOL bLook : {FALSE, TRUE}) {
        ScopedValue<BOOL> look(g_globalData.m_bLookInLibraryDialogs, bLook);
        CZaraToolbarButton button(kCmdPlain, -1, L"Plain");
        Open(button);
        // The command has no standard image and no user image is selected, so asking for an image
        // makes OK refuse.
        Click(IDC_ZARA_IMAGE_ONLY);
        // Each kind of box gets a list of its own, unlike in PressOk, which collects both in one.
        // The message must arrive in exactly one of them, and the switch decides which.
        std::vector<std::wstring> library;
        zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest& request) {
            library.push_back(request.strText.GetString());
            return IDOK;
        });
        g_plainBoxes.clear();
        const AFX_MESSAGEBOX_HOOK pfnOld = AfxSetMessageBoxHook(&RecordPlainBox);
        ScopedRestore putBack([&] { AfxSetMessageBoxHook(pfnOld); });
        m_pDialog->SendMessage(WM_COMMAND, IDOK, 0);
        const std::vector<std::wstring> expected{L"You should select an image!"};
        EXPECT_EQ(bLook ? expected : std::vector<std::wstring>{}, library) << bLook;
        EXPECT_EQ(bLook ? std::vector<std::wstring>{} : expected, g_plainBoxes) << bLook;
        m_pDialog->DestroyWindow();
    }
}

// A refused OK writes nothing back: after both refusals the dialog is still open and the button
// still has its old text.
TEST_F(ButtonAppearanceTest, OkRefusesAMissingImageOrAnEmptyText)
{
    CZaraToolbarButton button(kCmdPlain, -1, L"Plain");
    Open(button);
    Click(IDC_ZARA_IMAGE_ONLY);
    EXPECT_EQ(std::vector<std::wstring>{L"You should select an image!"}, PressOk());
    EXPECT_TRUE(m_pDialog->IsWindowVisible());
    Click(IDC_ZARA_TEXT_ONLY);
    m_pDialog->SetDlgItemText(IDC_ZARA_BUTTON_TEXT, L"");
    EXPECT_EQ(std::vector<std::wstring>{L"You should enter a text!"}, PressOk());
    EXPECT_TRUE(m_pDialog->IsWindowVisible());
    EXPECT_EQ(CString(L"Plain"), button.m_strText);
}

TEST_F(ButtonAppearanceTest, AUserImageChosenInTheListGoesToTheButton)
{
    CZaraToolbarButton button(kCmdPlain, -1, L"Plain");
    Open(button);
    Click(IDC_ZARA_IMAGE_ONLY);
    EXPECT_TRUE(Enabled(IDC_ZARA_USER_IMAGES));
    // Nothing is selected in the list yet, so there is no image to edit.
    EXPECT_FALSE(Enabled(IDC_ZARA_EDIT_IMAGE));
    ASSERT_EQ(2, m_pDialog->m_wndButtonList.GetCount());
    // End selects the last of the two images, number 1, and with a selection the edit button
    // becomes available.
    m_pDialog->m_wndButtonList.SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_TRUE(Enabled(IDC_ZARA_EDIT_IMAGE));
    EXPECT_TRUE(PressOk().empty());
    EXPECT_TRUE(button.m_bUserButton);
    EXPECT_EQ(1, button.m_iUserImage);
    EXPECT_TRUE(button.m_bImage);
    EXPECT_FALSE(button.m_bText);
}

TEST_F(ButtonAppearanceTest, InMenuModeTheImageChoiceGoesToTheCommandManager)
{
    CZaraToolbarButton button(kCmdOpen, 0, L"Open");
    Open(button, TRUE, TRUE);
    EXPECT_FALSE(Enabled(IDC_ZARA_IMAGE_ONLY));
    EXPECT_TRUE(m_pDialog->IsDlgButtonChecked(IDC_ZARA_IMAGE_AND_TEXT));
    Click(IDC_ZARA_TEXT_ONLY);
    EXPECT_TRUE(PressOk().empty());
    // In menu mode "text only" is recorded for the command and not in the button, so it holds for
    // the menu item alone.
    EXPECT_TRUE(CZaraCommandManager::GetInstance()->IsMenuItemWithoutImage(kCmdOpen));
    EXPECT_TRUE(button.m_bImage);  // the button itself keeps its image
}

TEST_F(ButtonAppearanceTest, ALockedButtonCannotTakeAUserImage)
{
    CZaraToolbarButton button(kCmdOpen, 0, L"Open", FALSE, TRUE);
    ASSERT_TRUE(button.IsLocked());
    Open(button);
    // The four controls for user images stay disabled although Open passed a list with two images.
    for (UINT nID : {IDC_ZARA_USER_IMAGE, IDC_ZARA_USER_IMAGES, IDC_ZARA_NEW_IMAGE, IDC_ZARA_EDIT_IMAGE})
        EXPECT_FALSE(Enabled(nID)) << nID;
}

// The choices the dialog opens with: a button showing neither image nor
// text is offered text only, with its text editable; a locked button with
// a user image shows the default image chosen.
TEST_F(ButtonAppearanceTest, TheOpeningChoicesFollowTheButton)
{
    const struct {
        const char* name;
        BOOL bImage, bText, bUser, bLocked;
        UINT nShown;   // checked among image only, text only, image and text
        UINT nSource;  // checked among default and user image
        BOOL bTextEditable;
    } kCases[] = {
        {"no image, no text", FALSE, FALSE, FALSE, FALSE, IDC_ZARA_TEXT_ONLY, IDC_ZARA_DEFAULT_IMAGE, TRUE},
        {"locked user image", TRUE, FALSE, TRUE, TRUE, IDC_ZARA_IMAGE_ONLY, IDC_ZARA_DEFAULT_IMAGE, FALSE},
        {"user image", TRUE, FALSE, TRUE, FALSE, IDC_ZARA_IMAGE_ONLY, IDC_ZARA_USER_IMAGE, FALSE},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CZaraToolbarButton button(kCmdOpen, c.bUser ? 1 : 0, L"Open", c.bUser, c.bLocked);
        button.m_bImage = c.bImage;
        button.m_bText = c.bText;
        Open(button);
        for (UINT nID : {IDC_ZARA_IMAGE_ONLY, IDC_ZARA_TEXT_ONLY, IDC_ZARA_IMAGE_AND_TEXT})
            EXPECT_EQ(nID == c.nShown, m_pDialog->IsDlgButtonChecked(nID) == BST_CHECKED) << nID;
        for (UINT nID : {IDC_ZARA_DEFAULT_IMAGE, IDC_ZARA_USER_IMAGE})
            EXPECT_EQ(nID == c.nSource, m_pDialog->IsDlgButtonChecked(nID) == BST_CHECKED) << nID;
        EXPECT_EQ(c.bTextEditable, Enabled(IDC_ZARA_BUTTON_TEXT));
        EXPECT_TRUE(PressOk().empty());
        // The button that showed nothing leaves the dialog with its text shown: !FALSE || FALSE is
        // TRUE. The other two rows have an image and no text, and stay that way.
        EXPECT_EQ(!c.bImage || c.bText, button.m_bText);
        // The locked button opens with the default image chosen, yet OK must not turn that into a
        // change: it keeps its user image.
        EXPECT_EQ(c.bUser, button.m_bUserButton);
        m_pDialog->DestroyWindow();
        m_pDialog.reset();
    }
}

// The dialog takes the look where the library's dialogs do.
TEST_F(ButtonAppearanceTest, TheDialogTakesTheLookWithTheLibrarysDialogs)
{
    const BOOL bLookOld = g_globalData.m_bLookInLibraryDialogs;
    // The switch is global, so it is put back however the test ends.
    const ScopedRestore restore([bLookOld] { g_globalData.m_bLookInLibraryDialogs = bLookOld; });
    for (BOOL bLook : {TRUE, FALSE}) {
        g_globalData.m_bLookInLibraryDialogs = bLook;
        CZaraToolbarButton button(kCmdOpen, 0, L"Open");
        CButtonAppearanceDlg dialog(&button, &m_userImages, nullptr, &m_host, 0, FALSE);
        // The look is settled in the constructor; the dialog is never given a window here.
        EXPECT_EQ(bLook, dialog.IsVisualManagerStyle()) << bLook;
    }
}

TEST_F(ButtonAppearanceTest, AltKeysAreSwallowed)
{
    CZaraToolbarButton button(kCmdOpen, 0, L"Open");
    Open(button);
    MSG msg = {m_pDialog->GetSafeHwnd(), WM_SYSKEYDOWN, 'T', 0};
    // TRUE means that the message has been dealt with. It is not passed on, so Alt+T cannot act as
    // a mnemonic and change a choice.
    EXPECT_TRUE(m_pDialog->PreTranslateMessage(&msg));
    Click(IDC_ZARA_IMAGE_AND_TEXT);
    msg.message = WM_SYSKEYUP;
    EXPECT_TRUE(m_pDialog->PreTranslateMessage(&msg));
    EXPECT_TRUE(m_pDialog->IsDlgButtonChecked(IDC_ZARA_IMAGE_AND_TEXT));
}

// A user tool's button: its default image is the tool's icon (image 0 on
// OK), chosen at the start although the command has no standard image;
// its menu item keeps the tool's name.
TEST_F(ButtonAppearanceTest, AUserToolsButtonShowsAndKeepsTheToolsIcon)
{
    CZaraUserToolsManager manager(33000, 33001, 33002);
    CZaraUserTool* pTool = manager.CreateNewTool();
    pTool->m_strName = L"Editor";
    pTool->SetCommand(L"no_such_tool_4711");
    // Even a command that names no existing program must give an icon, otherwise there is nothing
    // to compare below.
    ASSERT_NE(nullptr, pTool->GetIcon());
    // As the sheet lists it: image 0, the command has no image of its own.
    CZaraToolbarButton button(pTool->m_nCmdId, 0, L"Editor");
    // Removes the standard images assigned so far, so the default image can come only from the
    // tool.
    CZaraCommandManager::GetInstance()->ResetAll();
    button.m_bImage = TRUE;
    button.m_bText = FALSE;
    Open(button);
    EXPECT_TRUE(m_pDialog->IsDlgButtonChecked(IDC_ZARA_DEFAULT_IMAGE));
    EXPECT_TRUE(Enabled(IDC_ZARA_DEFAULT_IMAGE));

    // The icon is painted in the default image's place.
    m_pDialog->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    const CRect rect = m_pDialog->GetDefaultImageRect();
    ASSERT_FALSE(rect.IsRectEmpty());
    CClientDC dcDialog(m_pDialog.get());
    // The tool draws its icon on a bitmap of the same size, which is then compared pixel by pixel
    // with what the dialog shows.
    CDC dcExpected;
    dcExpected.CreateCompatibleDC(&dcDialog);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dcDialog, rect.Width(), rect.Height());
    CBitmap* pOld = dcExpected.SelectObject(&bmp);
    // The background beside the picture.
    const COLORREF clrFace = dcDialog.GetPixel(rect.right + 4, rect.top + 2);
    // The background shows through where the icon is transparent, so both pictures need the same
    // one.
    dcExpected.FillSolidRect(0, 0, rect.Width(), rect.Height(), clrFace);
    pTool->DrawIcon(&dcExpected, CRect(CPoint(0, 0), rect.Size()));
    int nIconPixels = 0, nMismatches = 0;
    for (int y = 0; y < rect.Height(); y++)
        for (int x = 0; x < rect.Width(); x++) {
            const COLORREF clr = dcExpected.GetPixel(x, y);
            // A comparison adds 0 or 1. The count of icon pixels guards against two blank
            // pictures, which would match without any icon having been drawn.
            nIconPixels += clr != clrFace;
            nMismatches += clr != dcDialog.GetPixel(rect.left + x, rect.top + y);
        }
    dcExpected.SelectObject(pOld);
    EXPECT_LT(0, nIconPixels);
    EXPECT_EQ(0, nMismatches);

    Click(IDC_ZARA_IMAGE_ONLY);
    EXPECT_TRUE(PressOk().empty());
    EXPECT_FALSE(button.m_bUserButton);
    EXPECT_EQ(0, button.GetImage());
    EXPECT_TRUE(button.m_bImage);
    EXPECT_FALSE(button.m_bText);

    // As a menu item the text cannot be edited; the default image stays
    // available.
    m_pDialog->DestroyWindow();
    Open(button, TRUE, TRUE);
    // The name of a menu item belongs to the tool, so the text field is disabled in menu mode.
    EXPECT_FALSE(Enabled(IDC_ZARA_BUTTON_TEXT));
    EXPECT_TRUE(Enabled(IDC_ZARA_DEFAULT_IMAGE));
    // A command without tool, in the same range, is an ordinary command.
    m_pDialog->DestroyWindow();
    CZaraToolbarButton stale(33002, -1, L"Stale");
    Open(stale);
    // With neither a tool nor a standard image there is no default image, so the dialog opens with
    // the user images chosen.
    EXPECT_FALSE(Enabled(IDC_ZARA_DEFAULT_IMAGE));
    EXPECT_TRUE(m_pDialog->IsDlgButtonChecked(IDC_ZARA_USER_IMAGE));
}

// The editor's stand-in: paints a red diagonal and a blue corner.
INT_PTR PaintDiagonal(CBitmap* pBitmap, int, CWnd*)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(pBitmap);
    // The image is 16 pixels wide but 15 high, so the diagonal ends at (14, 14).
    for (int i = 0; i < 15; i++)
        dc.SetPixel(i, i, kRed);
    // The blue pixel in the top right corner lies off the diagonal, so a mirrored copy of the
    // image would be noticed.
    dc.SetPixel(15, 0, RGB(0, 0, 255));
    dc.SelectObject(pOld);
    return IDOK;
}

// Paints before it cancels. A caller that kept the edited bitmap in spite of IDCANCEL would give
// itself away by the red pixels.
INT_PTR CancelEditing(CBitmap* pBitmap, int, CWnd*)
{
    PaintDiagonal(pBitmap, 0, nullptr);
    return IDCANCEL;
}

TEST_F(ButtonAppearanceTest, ANewImageIsEditedAddedSelectedSavedAndReloaded)
{
    CZaraToolbarButton button(kCmdPlain, -1, L"Plain");
    Open(button);
    Click(IDC_ZARA_IMAGE_ONLY);
    CButtonAppearanceDlg::s_pfnEditImage = CancelEditing;
    // A cancelled edit adds nothing, so the strip still has its two images.
    m_pDialog->OnNewImage();
    EXPECT_EQ(2, m_userImages.GetCount());

    CButtonAppearanceDlg::s_pfnEditImage = PaintDiagonal;
    m_pDialog->OnNewImage();
    ASSERT_EQ(3, m_userImages.GetCount());
    ASSERT_EQ(3, m_pDialog->m_wndButtonList.GetCount());
    ASSERT_NE(nullptr, m_pDialog->m_wndButtonList.GetSelectedButton());
    // The new image is appended after numbers 0 and 1 and is selected at once.
    EXPECT_EQ(2, m_pDialog->m_wndButtonList.GetSelectedButton()->m_iUserImage);
    for (int i = 0; i < 15; i++)
        EXPECT_EQ(kRed, StripPixel(m_userImages, 2, i, i)) << i;
    EXPECT_EQ(RGB(0, 0, 255), StripPixel(m_userImages, 2, 15, 0));
    // A new image starts out in the button face colour; (1, 0) is a pixel that the editing
    // function left alone.
    EXPECT_EQ(g_globalData.m_clrBtnFace, StripPixel(m_userImages, 2, 1, 0));

    const std::wstring path = strip_test::TempFile(L"ard_user_images.bmp");
    ASSERT_TRUE(m_userImages.Save(path.c_str()));
    CZaraToolBarImages reloaded;
    reloaded.SetImageSize(CSize(16, 15));
    // The same setting as in the fixture. Colours mapped while loading would make the comparison
    // with the strip in memory fail.
    reloaded.m_bMapTo3DColors = FALSE;
    ASSERT_TRUE(reloaded.LoadFromFile(path.c_str()));
    ASSERT_EQ(3, reloaded.GetCount());
    for (int x = 0; x < 16; x++)
        for (int y = 0; y < 15; y++)
            EXPECT_EQ(StripPixel(m_userImages, 2, x, y), StripPixel(reloaded, 2, x, y)) << x << "," << y;
    ::DeleteFileW(path.c_str());
}

TEST_F(ButtonAppearanceTest, EditingReplacesTheChosenImageAndCancelLeavesIt)
{
    CZaraToolbarButton button(kCmdPlain, -1, L"Plain");
    Open(button);
    Click(IDC_ZARA_IMAGE_ONLY);
    // Home selects image 0, the one that both edits below apply to.
    m_pDialog->m_wndButtonList.SendMessage(WM_KEYDOWN, VK_HOME, 0);
    CButtonAppearanceDlg::s_pfnEditImage = CancelEditing;
    m_pDialog->OnEditImage();
    EXPECT_EQ(kWhite, StripPixel(m_userImages, 0, 3, 3));
    CButtonAppearanceDlg::s_pfnEditImage = PaintDiagonal;
    m_pDialog->OnEditImage();
    EXPECT_EQ(2, m_userImages.GetCount());
    EXPECT_EQ(kRed, StripPixel(m_userImages, 0, 3, 3));
    EXPECT_EQ(kWhite, StripPixel(m_userImages, 0, 4, 3));
    // Pixel (4, 3) lies beside the diagonal and image 1 beside the edited image. Neither may
    // change when image 0 is written back.
    EXPECT_EQ(kWhite, StripPixel(m_userImages, 1, 3, 3));
}

// While a customisation sheet is open the editor runs through the sheet,
// which an application may give an editor of its own.
class CPaintingSheet : public CZaraToolbarCustomize {
public:
    using CZaraToolbarCustomize::CZaraToolbarCustomize;
    BOOL EditImage(CBitmap* pBitmap, CWnd* pWndParent, int nBitsPerPixel) override
    {
        ++m_nCalls;
        m_pParent = pWndParent;
        m_nBitsPerPixel = nBitsPerPixel;
        // PaintDiagonal stands first in the expression, so the bitmap is painted even when
        // m_bAccept is FALSE. A refused edit that still reached the strip would thus be seen.
        return PaintDiagonal(pBitmap, 0, nullptr) == IDOK && m_bAccept;
    }
    int m_nCalls = 0;
    CWnd* m_pParent = nullptr;
    int m_nBitsPerPixel = 0;
    BOOL m_bAccept = FALSE;
};

TEST_F(ButtonAppearanceTest, TheOpenSheetRunsTheImageEditor)
{
    CZaraToolbarButton button(kCmdPlain, -1, L"Plain");
    Open(button);
    Click(IDC_ZARA_IMAGE_ONLY);
    m_pDialog->m_wndButtonList.SendMessage(WM_KEYDOWN, VK_HOME, 0);
    CPaintingSheet sheet(nullptr, FALSE);
    // While this global points to a sheet, the dialog edits through the sheet. The static editor
    // pointer stays null in this test, so the red pixels can come only from the sheet.
    g_pCustomizeSheet = &sheet;
    m_pDialog->OnEditImage();
    EXPECT_EQ(kWhite, StripPixel(m_userImages, 0, 3, 3)) << "the sheet's editor cancelled";
    sheet.m_bAccept = TRUE;
    m_pDialog->OnEditImage();
    // Cleared before the sheet, a local object, goes out of scope.
    g_pCustomizeSheet = nullptr;
    // One call was refused and one accepted. The sheet is told the dialog as the parent and the
    // colour depth of the strip.
    EXPECT_EQ(2, sheet.m_nCalls);
    EXPECT_EQ(m_pDialog.get(), sheet.m_pParent);
    EXPECT_EQ(m_userImages.GetBitsPerPixel(), sheet.m_nBitsPerPixel);
    EXPECT_EQ(kRed, StripPixel(m_userImages, 0, 3, 3));
    EXPECT_EQ(kWhite, StripPixel(m_userImages, 0, 4, 3));
}

TEST_F(ButtonAppearanceTest, DamagedStoredUserImagesAreRefusedWhole)
{
    // A good strip of two images, then damaged copies of its file.
    const std::wstring good = strip_test::TempFile(L"ard_user_images_good.bmp");
    ASSERT_TRUE(m_userImages.Save(good.c_str()));
    std::string bytes;
    {
        // Binary mode, because text mode would translate line ends and stop at a byte of value
        // 0x1A.
        FILE* f = _wfopen(good.c_str(), L"rb");
        ASSERT_NE(nullptr, f);
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0)
            bytes.append(buffer, n);
        fclose(f);
    }
    // The cut file keeps 20 bytes: the 14 of the bitmap file header and the first 6 of the info
    // header. The last one has the right length but the wrong content.
    struct Damage {
        const char* name;
        std::string content;
    } damages[] = {
        {"empty", ""},
        {"header cut", bytes.substr(0, 20)},
        {"not a bitmap", std::string(bytes.size(), 'x')},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        CZaraToolBarImages images;
        images.SetImageSize(CSize(16, 15));
        // The list holds one red image before the load. A load that threw it away or replaced it
        // before failing would show in the count or the colour.
        HBITMAP hbmp = WhiteImage(16, 15, kRed);
        ASSERT_EQ(0, images.AddImage(hbmp));
        ::DeleteObject(hbmp);
        const std::wstring path = strip_test::TempFile(L"ard_user_images_bad.bmp");
        FILE* f = _wfopen(path.c_str(), L"wb");
        ASSERT_NE(nullptr, f);
        fwrite(damage.content.data(), 1, damage.content.size(), f);
        fclose(f);
        EXPECT_FALSE(images.LoadFromFile(path.c_str()));
        EXPECT_EQ(1, images.GetCount());
        EXPECT_EQ(kRed, StripPixel(images, 0, 5, 5));
        ::DeleteFileW(path.c_str());
    }
    ::DeleteFileW(good.c_str());
}

// The registered dialog, opened by a toolbar for its button, shown modally
// and closed with OK.
void CALLBACK PressOkInAppearance(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    // The first ticks may come before the dialog exists, and then the timer simply runs on. Once
    // the dialog is found by its title, the timer is stopped before OK is sent, so a later tick
    // cannot press it again.
    HWND hDialog = ::FindWindowW(nullptr, L"Button Appearance");
    if (hDialog == nullptr)
        return;
    ::KillTimer(nullptr, idEvent);
    ::SetDlgItemTextW(hDialog, IDC_ZARA_BUTTON_TEXT, L"Renamed");
    ::SendMessageW(hDialog, WM_COMMAND, IDOK, 0);
}

// A frame whose status prompt for the open command is known.
class CPromptFrame : public CFrameWnd {
public:
    CPromptFrame()
    {
        CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0);
    }
    ~CPromptFrame() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    // The frame class of MFC deletes itself here. These frames live on the stack, so the override
    // must leave the object alone.
    void PostNcDestroy() override {}
    void GetMessageString(UINT nID, CString& rMessage) const override
    {
        // Commands other than kCmdOpen get an empty prompt, so the expected text can come only
        // from asking for the right command.
        rMessage = nID == kCmdOpen ? L"Opens a file" : L"";
    }
};

// The description is the prompt of the frame that holds the bar the
// dialog was opened for; the dialog's own parent is only its owner.
TEST_F(ButtonAppearanceTest, ADockedBarsButtonIsDescribedByItsFrame)
{
    CPromptFrame frame;
    ASSERT_NE(nullptr, frame.GetSafeHwnd());
    CZaraToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 0xE840));
    CZaraToolbarButton button(kCmdOpen, 0, L"Open");
    CButtonAppearanceDlg dialog(&button, &m_userImages, nullptr, &bar, 0, FALSE);
    // Declared last, so it runs first on leaving and destroys the dialog's window while the bar
    // and the frame still exist.
    ScopedRestore close([&dialog] {
        if (dialog.GetSafeHwnd() != nullptr)
            dialog.DestroyWindow();
    });
    ASSERT_TRUE(dialog.Create(IDD_ZARA_BUTTON_APPEARANCE, &bar));
    // The bar is a child window, and Windows gives a dialog a top-level owner. The dialog's parent
    // therefore does not lead to the bar, and the frame has to be found from the window passed to
    // the constructor.
    ASSERT_NE(bar.GetSafeHwnd(), ::GetParent(dialog.GetSafeHwnd())) << "the owner is the frame, as under DoModal";
    CString strDescription;
    dialog.GetDlgItemText(IDC_ZARA_DESCRIPTION, strDescription);
    EXPECT_STREQ(L"Opens a file", strDescription.GetString());
}

// A locked button's default image is the one its bar shows: from the
// shared images on an ordinary bar, from the bar's own locked images on a
// locked bar.
TEST_F(ButtonAppearanceTest, ALockedButtonShowsTheImageItsBarDraws)
{
    const COLORREF kGreen = RGB(0, 255, 0);
    const CSize sizeShared = CZaraToolBar::m_Images.GetImageSize();
    // The shared images are static and serve all toolbars, so the list is emptied and gets its old
    // size back at the end.
    ScopedRestore shared([sizeShared] {
        CZaraToolBar::m_Images.Clear();
        CZaraToolBar::m_Images.SetImageSize(sizeShared);
    });
    const struct {
        const char* name;
        BOOL bBarLocked;
    } kCases[] = {{"ordinary bar", FALSE}, {"locked bar", TRUE}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The list the bar draws from holds a red image; the other a green one.
        CZaraToolBar::m_Images.Clear();
        CZaraToolBar::m_Images.SetImageSize(CSize(16, 15));
        // On the ordinary bar the shared image is red and the bar's own list is left alone. On the
        // locked bar the shared image is green and the bar's own is red. Red is thus the right
        // answer in both cases, and green means the wrong list.
        HBITMAP hShared = WhiteImage(16, 15, c.bBarLocked ? kGreen : kRed);
        ASSERT_EQ(0, CZaraToolBar::m_Images.AddImage(hShared));
        ::DeleteObject(hShared);
        CPromptFrame frame;
        CZaraToolBar bar;
        ASSERT_TRUE(
            bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 0xE841));
        if (c.bBarLocked) {
            bar.m_bLocked = TRUE;
            bar.m_ImagesLocked.SetImageSize(CSize(16, 15));
            HBITMAP hLocked = WhiteImage(16, 15, kRed);
            ASSERT_EQ(0, bar.m_ImagesLocked.AddImage(hLocked));
            ::DeleteObject(hLocked);
        }
        ASSERT_EQ(0, bar.InsertButton(new CZaraToolbarButton(kCmdOpen, 0, L"Open", FALSE, TRUE)));
        CZaraToolbarButton& button = *bar.GetButton(0);
        button.m_bImage = TRUE;
        // Open passes m_host as the parent, so the dialog can learn of the bar only through the
        // button itself.
        Open(button);
        m_pDialog->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        const CRect rect = m_pDialog->GetDefaultImageRect();
        ASSERT_FALSE(rect.IsRectEmpty());
        CClientDC dc(m_pDialog.get());
        int nRed = 0, nGreen = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++) {
                const COLORREF clr = dc.GetPixel(x, y);
                nRed += clr == kRed;
                nGreen += clr == kGreen;
            }
        // All 240 pixels of the image must be found, so it has to be drawn whole and at its own
        // size inside the rectangle.
        EXPECT_EQ(16 * 15, nRed);
        EXPECT_EQ(0, nGreen);
        m_pDialog->DestroyWindow();
        m_pDialog.reset();
        bar.DestroyWindow();
    }
}

// The default image's place is the toolbars' image size scaled once: the
// shared list that toolbar painting has already scaled in place is not
// scaled again.
TEST_F(ButtonAppearanceTest, TheDefaultImagePlaceIsTheImageSizeScaledOnce)
{
    const CSize sizeShared = CZaraToolBar::m_Images.GetImageSize();
    ScopedRestore shared([sizeShared] { CZaraToolBar::m_Images.SetImageSize(sizeShared); });
    // Size, switch and factor are global, and the scoped values put them back after the test.
    ScopedValue<CSize> sizeImage(CZaraToolBar::m_sizeImage, CSize(20, 15));
    ScopedValue<BOOL> scaling(g_globalData.m_bScaling, TRUE);
    ScopedValue<double> scale(g_globalData.m_dblScale, 1.5);
    // As toolbar painting leaves it at 150 %.
    CZaraToolBar::m_Images.SetImageSize(CSize(30, 23));
    CZaraToolbarButton button(kCmdOpen, 0, L"Open");
    Open(button);
    // The width shows that the size was scaled once: 20 * 1.5 = 30. Scaling the list's width of 30
    // again would give 45.
    EXPECT_EQ(CSize(30, 24), m_pDialog->GetDefaultImageRect().Size());
}

TEST_F(ButtonAppearanceTest, TheToolbarsOpenTheRegisteredDialog)
{
    const zara::ToolbarCustomizeTable& table = zara::GetToolbarCustomizeTable();
    // The dialog is reached through this table and not by its class, so an empty entry would leave
    // nothing to call.
    ASSERT_NE(nullptr, table.pfnButtonAppearance);
    CZaraToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&m_host, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 0xE840));
    CZaraToolbarButton button(kCmdOpen, 0, L"Open");
    // Started before the modal call, which does not return until the dialog is closed. The
    // dialog's own message loop delivers the ticks that close it.
    const UINT_PTR idTimer = ::SetTimer(nullptr, 0, 30, PressOkInAppearance);
    EXPECT_EQ(IDOK, table.pfnButtonAppearance(&button, &bar, FALSE));
    ::KillTimer(nullptr, idTimer);
    EXPECT_EQ(CString(L"Renamed"), button.m_strText);
    bar.DestroyWindow();
}

}  // namespace
