// The wizard's pictures, toolbar images, icon, toolbar layout and search
// animation, loaded as the program loads them and read back.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Loads picture, toolbar, icon and animation resources from the running executable and compares
// sizes, depths, chosen pixels and raw bytes with fixed values. Pixel checks of the bitmaps go
// through DibImage, which hides the storage order of rows and channels. The toolbar layout, the
// icon group and the animation are read straight from locked resource memory, and Chunks, FindList
// and Find step down through the animation's nested lists. The tests keep no state between them,
// but their numbers depend on each other: seven toolbar buttons need seven images in each strip.
HINSTANCE Module() { return ::GetModuleHandleW(nullptr); }

struct Rgba {
    int r, g, b, a;
};

// A bitmap resource as a DIB section, read pixel by pixel.
class DibImage {
public:
    // LR_CREATEDIBSECTION keeps the depth stored in the resource and gives access to the pixel
    // memory. Without it the bitmap would be matched to the display and have no bits to read.
    explicit DibImage(UINT id)
        : m_hbmp((HBITMAP)::LoadImageW(Module(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))
    {
        // GetObject returns the full DIBSECTION size for a DIB section alone. If that or the
        // loading fails, m_ds is cleared, so Ok() gives false and the sizes are 0.
        if (m_hbmp == nullptr || ::GetObjectW(m_hbmp, sizeof(m_ds), &m_ds) != sizeof(m_ds))
            memset(&m_ds, 0, sizeof(m_ds));
    }
    ~DibImage()
    {
        if (m_hbmp)
            ::DeleteObject(m_hbmp);
    }
    // The object owns its bitmap handle, and a copy would delete the same handle a second time.
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;

    // Must hold before At is called, since At reads through bmBits without a check of its own.
    bool Ok() const { return m_ds.dsBm.bmBits != nullptr; }
    int Width() const { return m_ds.dsBm.bmWidth; }
    int Height() const { return m_ds.dsBm.bmHeight; }
    int Bits() const { return m_ds.dsBm.bmBitsPixel; }

    // (x, y) from the top left; alpha 255 for 24-bit images.
    Rgba At(int x, int y) const
    {
        // Rows are taken as stored bottom up: in an image 32 high, y = 0 reads stored row 31. The
        // step is bmWidthBytes because rows are padded to four bytes: 206 pixels of 24 bits take
        // 618 bytes, padded to 620. x and y must lie inside the image.
        const BYTE* row = (const BYTE*)m_ds.dsBm.bmBits + (size_t)(Height() - 1 - y) * m_ds.dsBm.bmWidthBytes;
        // Gives 3 or 4 bytes per pixel, so At serves 24-bit and 32-bit images but not those with a
        // palette.
        const BYTE* p = row + x * (Bits() / 8);
        // The bytes of a pixel are stored as blue, green, red and then alpha.
        return {p[2], p[1], p[0], Bits() == 32 ? p[3] : 255};
    }

private:
    HBITMAP m_hbmp;
    DIBSECTION m_ds = {};
};

// ---------------------------------------------------------------- bitmaps

struct BitmapCase {
    UINT id;
    // bits is the depth in the resource, not that of the display.
    int cx, cy, bits;
};

class ArdmoorBitmaps : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(ArdmoorBitmaps, LoadWithTheirSizeAndDepth)
{
    const BitmapCase& c = GetParam();
    // LoadBitmap may convert to the depth of the display, so this bitmap serves for the size
    // alone; the depth is read from the DIB section below.
    HBITMAP hbmp = ::LoadBitmapW(Module(), MAKEINTRESOURCEW(c.id));
    ASSERT_NE(nullptr, hbmp);
    BITMAP bm = {};
    ASSERT_EQ((int)sizeof(bm), ::GetObjectW(hbmp, sizeof(bm), &bm));
    EXPECT_EQ(c.cx, bm.bmWidth);
    EXPECT_EQ(c.cy, bm.bmHeight);
    ::DeleteObject(hbmp);

    DibImage dib(c.id);
    ASSERT_TRUE(dib.Ok());
    EXPECT_EQ(c.bits, dib.Bits());
}

// The strips are written as images times width: 7 * 32 is 224 pixels.
INSTANTIATE_TEST_SUITE_P(All, ArdmoorBitmaps,
                         ::testing::Values(BitmapCase{128, 7 * 32, 32, 32}, BitmapCase{143, 7 * 32, 32, 32},
                                           BitmapCase{144, 7 * 16, 16, 32}, BitmapCase{134, 206, 452, 24},
                                           BitmapCase{146, 543, 310, 24}, BitmapCase{147, 645, 35, 24},
                                           BitmapCase{148, 645, 35, 24}, BitmapCase{149, 645, 35, 24}));

// Named spots that the program's window checks compare with the screen.
struct Spot {
    UINT id;
    int x, y;
    int r, g, b;
};

// Red, green and blue of the disc whose index equals the page's, and of the two other discs.
const int kCurrent[3] = {255, 168, 0};
const int kOther[3] = {160, 208, 236};

// Gives 16 spots: four fixed ones, then for each of three pages one at the right end and three
// discs.
std::vector<Spot> Spots()
{
    std::vector<Spot> spots = {
        {134, 100, 8, 0, 127, 190}, {134, 100, 440, 0, 54, 102},
        {146, 20, 300, 0, 54, 103}, {146, 400, 200, 255, 255, 255},
    };
    for (int page = 0; page < 3; page++) {
        // Pages 0 to 2 map to bitmaps 147 to 149, so these ids must stay consecutive.
        const UINT id = 147 + page;
        spots.push_back({id, 630, 2, 0, 126, 190});
        for (int disc = 0; disc < 3; disc++) {
            const int* rgb = disc == page ? kCurrent : kOther;
            // The discs are 26 pixels apart, at x = 20, 46 and 72. For bitmap 148, page 1, the one
            // at 46 is expected in kCurrent and the others in kOther.
            spots.push_back({id, 20 + 26 * disc, 11, rgb[0], rgb[1], rgb[2]});
        }
    }
    return spots;
}

TEST(ArdmoorPictures, NamedSpotsHoldTheirColours)
{
    for (const Spot& s : Spots()) {
        SCOPED_TRACE(::testing::Message() << "bitmap " << s.id << " at " << s.x << ", " << s.y);
        DibImage dib(s.id);
        ASSERT_TRUE(dib.Ok());
        const Rgba px = dib.At(s.x, s.y);
        EXPECT_EQ(s.r, px.r);
        EXPECT_EQ(s.g, px.g);
        EXPECT_EQ(s.b, px.b);
    }
}

TEST(ArdmoorPictures, StepStripsDifferInTheirTitles)
{
    // The elements are built in place, which needs C++17, since DibImage can be neither copied nor
    // moved.
    DibImage strips[3] = {DibImage(147), DibImage(148), DibImage(149)};
    // The titles sit right of the discs: the three strips differ there.
    for (int a = 0; a < 3; a++) {
        for (int b = a + 1; b < 3; b++) {
            int differing = 0;
            for (int y = 0; y < 35; y++) {
                for (int x = 100; x < 400; x++) {
                    const Rgba p = strips[a].At(x, y), q = strips[b].At(x, y);
                    // Adds 1 for a pixel that differs in at least one colour channel. The area has
                    // 300 * 35 = 10500 pixels, and more than 100 of them must differ.
                    differing += p.r != q.r || p.g != q.g || p.b != q.b;
                }
            }
            EXPECT_GT(differing, 100) << a << " and " << b;
        }
    }
}

// ---------------------------------------------------------------- toolbar

struct StripCase {
    UINT id;
    int size;
};

// Each case is one strip of seven square images side by side; size is the edge of one image.
class ArdmoorToolbarImages : public ::testing::TestWithParam<StripCase> {};

TEST_P(ArdmoorToolbarImages, SevenDistinctImagesWithPremultipliedAlpha)
{
    const StripCase& c = GetParam();
    DibImage dib(c.id);
    ASSERT_TRUE(dib.Ok());
    // Checked before the loops, because they compute pixel positions from seven images of this
    // size.
    ASSERT_EQ(7 * c.size, dib.Width());
    std::vector<std::vector<int>> cells(7);
    for (int i = 0; i < 7; i++) {
        SCOPED_TRACE(::testing::Message() << "image " << i);
        EXPECT_EQ(0, dib.At(i * c.size, 0).a);                       // corners show the bar
        EXPECT_EQ(255, dib.At(i * c.size + c.size / 2, c.size / 2).a);  // the middle is drawn
        for (int y = 0; y < c.size; y++) {
            for (int x = 0; x < c.size; x++) {
                const Rgba p = dib.At(i * c.size + x, y);
                // With premultiplied alpha no colour channel can exceed alpha, so a fully
                // transparent pixel must be 0, 0, 0. Red 255 with alpha 128 would show an image
                // stored with plain alpha. The assertion ends the test at the first bad pixel and
                // so avoids thousands of messages.
                ASSERT_TRUE(p.r <= p.a && p.g <= p.a && p.b <= p.a) << x << ", " << y;
                cells[i].push_back(p.r << 24 | p.g << 16 | p.b << 8 | p.a);
            }
        }
    }
    // Compares all 21 pairs of images, alpha included, so one repeated by mistake is found.
    for (int a = 0; a < 7; a++) {
        for (int b = a + 1; b < 7; b++)
            EXPECT_NE(cells[a], cells[b]) << "images " << a << " and " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(All, ArdmoorToolbarImages,
                         ::testing::Values(StripCase{128, 32}, StripCase{143, 32}, StripCase{144, 16}));

// A plain test may share this name: the parameterized suite is registered with the prefix All/.
TEST(ArdmoorToolbarImages, HotImagesDifferFromTheNormalOnes)
{
    DibImage normal(128), hot(143);
    ASSERT_TRUE(normal.Ok() && hot.Ok());
    for (int i = 0; i < 7; i++) {
        int differing = 0;
        for (int y = 0; y < 32; y++) {
            for (int x = 0; x < 32; x++) {
                const Rgba p = normal.At(i * 32 + x, y), q = hot.At(i * 32 + x, y);
                // Alpha is left out, so a mere change of transparency without a change of colour
                // does not count.
                differing += p.r != q.r || p.g != q.g || p.b != q.b;
            }
        }
        // More than 50 of the 1024 pixels of each image must change.
        EXPECT_GT(differing, 50) << "image " << i;
    }
}

TEST(ArdmoorToolbar, LayoutResourceListsTheButtons)
{
    HRSRC hRes = ::FindResourceW(Module(), MAKEINTRESOURCEW(128), MAKEINTRESOURCEW(241));
    ASSERT_NE(nullptr, hRes);
    // The memory belongs to the loaded module and stays valid with it, so there is nothing to
    // free.
    const WORD* p = (const WORD*)::LockResource(::LoadResource(Module(), hRes));
    ASSERT_NE(nullptr, p);
    // Command ids in the order of the bar. A 0 is an entry without a button and so without an
    // image.
    const std::vector<WORD> want = {32772, 32773, 32774, 0, 57664, 32775, 32777, 0, 57665};
    // Four header words and one word per entry: 8 + 2 * 9 = 26 bytes. Asserted first, so that the
    // reads below stay inside the resource.
    ASSERT_EQ(8 + 2 * want.size(), ::SizeofResource(Module(), hRes));
    EXPECT_EQ(1, p[0]);   // version
    EXPECT_EQ(32, p[1]);  // image width
    EXPECT_EQ(32, p[2]);  // image height
    // The entry count includes the two zeros, so it is 9 and not the number of images.
    ASSERT_EQ(want.size(), p[3]);
    EXPECT_EQ(want, std::vector<WORD>(p + 4, p + 4 + want.size()));

    // One image of bitmap 128 (and of the menu images 144) per button.
    size_t buttons = 0;
    for (WORD id : want)
        buttons += id != 0;
    DibImage normal(128), menu(144);
    // Seven of the nine entries are buttons: 7 * 32 = 224 pixels here and 7 * 16 = 112 for the
    // menu images. A button added without its image fails here.
    EXPECT_EQ((int)buttons * p[1], normal.Width());
    EXPECT_EQ((int)buttons * 16, menu.Width());
}

// ---------------------------------------------------------------- icon

TEST(ArdmoorIcon, LoadsInEachSizeWithAlpha)
{
    for (int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        // LoadImage scales another image when the wanted size is missing, so the sizes below do
        // not prove that three images exist. The count in the group resource does.
        HICON hIcon = (HICON)::LoadImageW(Module(), MAKEINTRESOURCEW(128), IMAGE_ICON, size, size, 0);
        ASSERT_NE(nullptr, hIcon);
        ICONINFO info = {};
        // GetIconInfo creates two new bitmaps that the caller must delete, apart from the icon
        // itself.
        ASSERT_TRUE(::GetIconInfo(hIcon, &info));
        BITMAP bm = {};
        ASSERT_TRUE(::GetObjectW(info.hbmColor, sizeof(bm), &bm));
        EXPECT_EQ(size, bm.bmWidth);
        EXPECT_EQ(size, bm.bmHeight);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        ::DestroyIcon(hIcon);
    }
    // The group lists three 32-bit images.
    HRSRC hGroup = ::FindResourceW(Module(), MAKEINTRESOURCEW(128), (LPCWSTR)RT_GROUP_ICON);
    ASSERT_NE(nullptr, hGroup);
    const BYTE* dir = (const BYTE*)::LockResource(::LoadResource(Module(), hGroup));
    WORD count = 0;
    // The group starts with three words, and the third, at byte 4, is the number of images.
    memcpy(&count, dir + 4, 2);
    ASSERT_EQ(3, count);
    for (int i = 0; i < 3; i++) {
        WORD bits = 0;
        // Entries of 14 bytes follow the 6-byte header, each with its bit count at offset 6: bytes
        // 12, 26 and 40.
        memcpy(&bits, dir + 6 + 14 * i + 6, 2);
        EXPECT_EQ(32, bits);
    }
}

// ---------------------------------------------------------------- animation

// The chunks of a RIFF list body, by four-character code.
struct Chunk {
    // data points into the resource and is not owned; size covers neither the 8-byte header nor a
    // pad byte.
    std::string id;
    const BYTE* data;
    DWORD size;
};

std::vector<Chunk> Chunks(const BYTE* p, DWORD size)
{
    std::vector<Chunk> out;
    DWORD pos = 0;
    // Fewer than 8 bytes cannot hold a chunk's id and size, so the walk ends there.
    while (pos + 8 <= size) {
        DWORD n = 0;
        memcpy(&n, p + pos + 4, 4);
        if (pos + 8 + n > size)
            break;
        out.push_back({std::string((const char*)p + pos, 4), p + pos + 8, n});
        // Chunks start at even offsets, and a pad byte not counted in n follows an odd size: n = 5
        // moves on by 8 + 5 + 1 = 14.
        pos += 8 + n + (n & 1);
    }
    return out;
}

// The first four data bytes of a LIST chunk name its kind, so callers skip them before they walk
// its children. The result points into the given vector, which must outlive it, and is null if
// there is no such list.
const Chunk* FindList(const std::vector<Chunk>& chunks, const char* kind)
{
    for (const Chunk& c : chunks) {
        if (c.id == "LIST" && c.size >= 4 && memcmp(c.data, kind, 4) == 0)
            return &c;
    }
    return nullptr;
}

// Returns the first match or null. The search covers one level, so chunks inside a list need a
// Chunks call on that list first.
const Chunk* Find(const std::vector<Chunk>& chunks, const char* id)
{
    for (const Chunk& c : chunks) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

// index counts units of four bytes: Dword(p, 1) reads bytes 4 to 7. The caller must know that they
// exist.
DWORD Dword(const BYTE* p, int index)
{
    DWORD v = 0;
    memcpy(&v, p + 4 * index, 4);
    return v;
}

TEST(ArdmoorAnimation, UncompressedTwentyFourBitFrames)
{
    HRSRC hRes = ::FindResourceW(Module(), MAKEINTRESOURCEW(159), L"AVI");
    ASSERT_NE(nullptr, hRes);
    const BYTE* p = (const BYTE*)::LockResource(::LoadResource(Module(), hRes));
    const DWORD size = ::SizeofResource(Module(), hRes);
    ASSERT_GT(size, 12u);
    ASSERT_EQ(0, memcmp(p, "RIFF", 4));
    ASSERT_EQ(0, memcmp(p + 8, "AVI ", 4));
    // The size in the RIFF header leaves out the id and the size field themselves, hence the 8.
    EXPECT_EQ(size, Dword(p, 1) + 8);
    // The first chunk comes after 12 bytes: the id, the size and the form type.
    const std::vector<Chunk> top = Chunks(p + 12, size - 12);

    const Chunk* hdrl = FindList(top, "hdrl");
    ASSERT_NE(nullptr, hdrl);
    const std::vector<Chunk> headers = Chunks(hdrl->data + 4, hdrl->size - 4);
    const Chunk* avih = Find(headers, "avih");
    ASSERT_NE(nullptr, avih);
    const DWORD frames = Dword(avih->data, 4);
    const DWORD width = Dword(avih->data, 8), height = Dword(avih->data, 9);
    EXPECT_EQ(12u, frames);
    EXPECT_EQ(64u, width);
    EXPECT_EQ(52u, height);
    EXPECT_EQ(1u, Dword(avih->data, 6));  // one stream

    // The stream list is nested in the header list, so it is looked up among headers and not at
    // the top.
    const Chunk* strl = FindList(headers, "strl");
    ASSERT_NE(nullptr, strl);
    const std::vector<Chunk> stream = Chunks(strl->data + 4, strl->size - 4);
    const Chunk* strh = Find(stream, "strh");
    const Chunk* strf = Find(stream, "strf");
    ASSERT_TRUE(strh && strf);
    EXPECT_EQ(0, memcmp(strh->data, "vids", 4));
    BITMAPINFOHEADER bih = {};
    ASSERT_GE(strf->size, sizeof(bih));
    memcpy(&bih, strf->data, sizeof(bih));
    EXPECT_EQ(24, bih.biBitCount);
    EXPECT_EQ((DWORD)BI_RGB, bih.biCompression);
    EXPECT_EQ((LONG)width, bih.biWidth);
    // A positive height also means that rows are stored bottom up, which the pixel check below
    // relies on.
    EXPECT_EQ((LONG)height, bih.biHeight);

    const Chunk* movi = FindList(top, "movi");
    ASSERT_NE(nullptr, movi);
    const std::vector<Chunk> data = Chunks(movi->data + 4, movi->size - 4);
    // Equal counts also mean that the list holds nothing but frames, so the loop may treat each
    // chunk as one.
    ASSERT_EQ(frames, data.size());
    // Rounds a row up to a multiple of four bytes. 64 * 3 = 192 already is one, so a frame takes
    // 192 * 52 = 9984 bytes.
    const DWORD stride = (width * 3 + 3) & ~3u;
    for (const Chunk& frame : data) {
        EXPECT_EQ("00db", frame.id);
        ASSERT_EQ(stride * height, frame.size);
        // Pixel (1, 1) from the top is the background of every frame.
        const BYTE* px = frame.data + (height - 2) * stride + 3;
        // Row 1 from the top is stored row 50, so px is at byte 50 * 192 + 3 = 9603. The channels
        // are again blue first.
        EXPECT_EQ(236, px[2]);
        EXPECT_EQ(244, px[1]);
        EXPECT_EQ(252, px[0]);
    }
    const Chunk* idx1 = Find(top, "idx1");
    ASSERT_NE(nullptr, idx1);
    // The index has one 16-byte entry per frame: 12 * 16 = 192.
    EXPECT_EQ(frames * 16, idx1->size);
}

TEST(ArdmoorAnimation, TheAnimationControlOpensIt)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_ANIMATE_CLASS};
    ASSERT_TRUE(::InitCommonControlsEx(&icc));
    // Created at 10 by 10, so the 64 by 52 found below must come from the opened animation.
    HWND hwnd = ::CreateWindowExW(0, ANIMATE_CLASSW, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, Module(),
                                  nullptr);
    ASSERT_NE(nullptr, hwnd);
    // The control finds the resource itself from module and id, and returns FALSE for a clip that
    // it cannot play.
    EXPECT_TRUE(::SendMessageW(hwnd, ACM_OPENW, (WPARAM)Module(), (LPARAM)MAKEINTRESOURCEW(159)));
    // Without ACS_CENTER the control takes the frames' size.
    RECT rc = {};
    ::GetWindowRect(hwnd, &rc);
    EXPECT_EQ(64, rc.right - rc.left);
    EXPECT_EQ(52, rc.bottom - rc.top);
    ::DestroyWindow(hwnd);
}

}  // namespace
