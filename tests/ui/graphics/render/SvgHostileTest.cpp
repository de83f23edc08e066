// Outside documents that must fail cleanly: FALSE, a line in the message
// list, an empty picture, in bounded time and memory.

#include "HeapCheck.h"
#include "ImportSlots.h"
#include "SvgTestSupport.h"

#include <cmath>
#include <gdiplus.h>
#include <string>
#include <vector>

#include "CZaraGraphicsManagerGdiPlus.h"
#include "CZaraXmlDocument.h"
#include "ZaraXmlGuids.h"

namespace {

// Fails cleanly: not loaded, a message, nothing left to draw.
void ExpectRefused(const std::string& text, const char* pszWhat)
{
    CZaraSVGImage image;
    // A picture loaded before must not survive half.
    ASSERT_TRUE(LoadSvg(image, Svg16("<rect width=\"4\" height=\"4\"/>")));
    EXPECT_FALSE(LoadSvg(image, text)) << pszWhat;
    EXPECT_GE(image.GetErrors().GetSize(), 1) << pszWhat;
    EXPECT_EQ(0, image.GetDocument().m_arChildren.GetSize()) << pszWhat;
    SvgRecorder rec;
    image.GetDocument().Draw(&rec);
    EXPECT_TRUE(rec.calls.empty()) << pszWhat;
}

std::string Nested(int nDepth, const std::string& inner)
{
    std::string s;
    for (int i = 0; i < nDepth; ++i)
        s += "<g>";
    s += inner;
    for (int i = 0; i < nDepth; ++i)
        s += "</g>";
    return s;
}

}  // namespace

TEST(SvgHostile, MalformedTruncatedAndEmpty)
{
    ExpectRefused("<svg width=\"16\"><rect></svg>", "not well-formed");
    ExpectRefused("<svg width=\"16\" height=\"16\"><rect", "unterminated tag");
    ExpectRefused(Svg16("<rect width=\"4\" height=\"4\"/>").substr(0, 40), "truncated");
    ExpectRefused(std::string(), "empty");
    CZaraSVGImage image;
    EXPECT_FALSE(image.LoadFromBuffer(reinterpret_cast<const BYTE*>(""), 0));
    ASSERT_EQ(1, image.GetErrors().GetSize());
    EXPECT_GE(image.GetErrors()[0].Find(L"80070057"), 0);
}

TEST(SvgHostile, EntityExpansionIsRefusedBeforeParsing)
{
    std::string bomb = "<!DOCTYPE svg [<!ENTITY a \"" + std::string(1000, 'a') + "\">";
    bomb += "<!ENTITY b \"" + [] { std::string s; for (int i = 0; i < 40; ++i) s += "&a;"; return s; }() + "\">";
    bomb += "<!ENTITY c \"" + [] { std::string s; for (int i = 0; i < 40; ++i) s += "&b;"; return s; }() + "\">]>";
    bomb += "<svg width=\"16\" height=\"16\"><title>&c;</title></svg>";
    ExpectRefused(bomb, "entities beyond 1 MiB");
    ExpectRefused("<!DOCTYPE svg [<!ENTITY s \"x&s;\">]><svg width=\"16\" height=\"16\">&s;</svg>", "self reference");

    CZaraSVGImage image;
    EXPECT_TRUE(LoadSvg(image, "<!DOCTYPE svg [<!ENTITY c \"#00ff00\">]>" + Svg16("<rect width=\"4\" height=\"4\" fill=\"&c;\"/>")));
}

TEST(SvgHostile, EntitiesNestedBeyondTheBoundAreRefused)
{
    // Each entity holds the next: 40 deep, a few bytes in all.
    std::string chain = "<!DOCTYPE svg [";
    for (int i = 0; i < 40; ++i)
        chain += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i + 1) + ";\">";
    chain += "<!ENTITY e40 \"<rect width='4' height='4'/>\">]>";
    ExpectRefused(chain + Svg16("&e0;"), "40 deep");
    CZaraSVGImage image;
    EXPECT_FALSE(LoadSvg(image, chain + Svg16("&e0;")));
    EXPECT_TRUE(HasError(image, L"The entities of the document are nested too deeply.")) << CStringA(image.GetErrors()[0]);

    // Within the bound the element is read.
    std::string shallow = "<!DOCTYPE svg [";
    for (int i = 0; i < 8; ++i)
        shallow += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i + 1) + ";\">";
    shallow += "<!ENTITY e8 \"<rect width='4' height='4'/>\">]>";
    Drawn drawn(shallow + Svg16("&e0;"));
    ASSERT_TRUE(drawn.bLoaded);
    ASSERT_EQ(1u, drawn.rec.Calls("FillRectangle").size());
    EXPECT_EQ(CZaraRect(0, 0, 4, 4), drawn.rec.Calls("FillRectangle")[0].rect);

    // Markup that an entity breaks is the parser's error, never a part of
    // the picture.
    ExpectRefused("<!DOCTYPE svg [<!ENTITY open \"<g>\">]>" + Svg16("&open;<rect width='4' height='4'/>"),
                  "an unclosed element");
}

// A document in UTF-16, with or without a byte-order mark, reads its
// entities as one in UTF-8 does, and is held to the same bounds.
TEST(SvgHostile, EntitiesOfAUtf16Document)
{
    const std::wstring text = L"<!DOCTYPE svg [<!ENTITY box \"<rect width='4' height='4' fill='#00ff00'/>\">"
                              L"<!ENTITY name \"\x00e9t\x00e9\">]><svg xmlns=\"http://www.w3.org/2000/svg\" "
                              L"width=\"16\" height=\"16\"><title>&name;</title>&box;</svg>";
    for (const std::wstring& document : {L"\xFEFF" + text, text}) {
        SCOPED_TRACE(document.size() > text.size() ? "with a byte-order mark" : "without");
        CZaraSVGImage image;
        ASSERT_TRUE(image.LoadFromBuffer(reinterpret_cast<const BYTE*>(document.data()),
                                         (UINT)(document.size() * sizeof(wchar_t))));
        SvgRecorder rec;
        image.GetDocument().Draw(&rec);
        ASSERT_EQ(1u, rec.Calls("FillRectangle").size());
        EXPECT_EQ(CZaraRect(0, 0, 4, 4), rec.Calls("FillRectangle")[0].rect);
        EXPECT_EQ(RGB(0, 255, 0), rec.Calls("FillRectangle")[0].brush.GetColor().ToColorRef());
    }

    std::wstring chain = L"<!DOCTYPE svg [";
    for (int i = 0; i < 40; ++i)
        chain += L"<!ENTITY e" + std::to_wstring(i) + L" \"&e" + std::to_wstring(i + 1) + L";\">";
    chain += L"<!ENTITY e40 \"<rect width='4' height='4'/>\">]><svg width=\"16\" height=\"16\">&e0;</svg>";
    CZaraSVGImage image;
    EXPECT_FALSE(image.LoadFromBuffer(reinterpret_cast<const BYTE*>(chain.data()),
                                      (UINT)(chain.size() * sizeof(wchar_t))));
    EXPECT_TRUE(HasError(image, L"The entities of the document are nested too deeply."));
    EXPECT_EQ(0, image.GetDocument().m_arChildren.GetSize());
}

TEST(SvgHostile, NothingOutsideIsFetched)
{
    // A document type naming an outside definition loads without it: the
    // defaults and entities it declares never arrive.
    wchar_t szTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    const std::wstring dtd = std::wstring(szTemp) + L"svg-outside-" + std::to_wstring(::GetCurrentProcessId()) + L".dtd";
    {
        const char kDtd[] = "<!ENTITY leak \"LEAKED\"><!ATTLIST rect fill CDATA \"#ff0000\">";
        HANDLE h = ::CreateFileW(dtd.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        DWORD n = 0;
        ::WriteFile(h, kDtd, (DWORD)strlen(kDtd), &n, nullptr);
        ::CloseHandle(h);
    }
    std::string url = "file:///";
    for (wchar_t c : dtd)
        url += c == L'\\' ? '/' : (char)c;
    for (const std::string& doctype : {"<!DOCTYPE svg SYSTEM \"" + url + "\">",
                                       "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"" + url + "\">"}) {
        CZaraSVGImage outside;
        ASSERT_TRUE(LoadSvg(outside, doctype + Svg16("<rect width=\"16\" height=\"16\" fill=\"#0000ff\"/><rect width=\"4\" height=\"4\"/>")))
            << doctype;
        HBITMAP hbmp = outside.ExportToBitmap(CSize(16, 16), RGB(255, 255, 255));
        ASSERT_NE(nullptr, hbmp);
        // The second square is black: no default fill came from the file.
        EXPECT_EQ(RGB(0, 0, 0), BitmapPixels(hbmp).Color(1, 1)) << doctype;
        EXPECT_EQ(RGB(0, 0, 255), BitmapPixels(hbmp).Color(10, 10)) << doctype;
        ::DeleteObject(hbmp);
    }
    ::DeleteFileW(dtd.c_str());
    // The same default declared inside the document does reach the picture.
    CZaraSVGImage inside;
    ASSERT_TRUE(LoadSvg(inside, "<!DOCTYPE svg [<!ATTLIST rect fill CDATA \"#ff0000\">]>" +
                                    Svg16("<rect width=\"4\" height=\"4\"/>")));
    HBITMAP hbmpInside = inside.ExportToBitmap(CSize(16, 16), RGB(255, 255, 255));
    ASSERT_NE(nullptr, hbmpInside);
    EXPECT_EQ(RGB(255, 0, 0), BitmapPixels(hbmpInside).Color(1, 1));
    ::DeleteObject(hbmpInside);
    ExpectRefused("<!DOCTYPE svg [<!ENTITY x SYSTEM \"c:/windows/win.ini\">]>" + Svg16("&x;"), "external entity");
    // References to other files are simply not found.
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16("<use href=\"c:/windows/a.svg#r\"/><use href=\"http://127.0.0.1:9/a.svg#r\"/>"
                                     "<rect width=\"4\" height=\"4\" fill=\"url(file:///c:/x.svg#g)\"/>")));
    EXPECT_TRUE(HasError(image, L"cannot create used element: :/windows/a.svg#r"));
    EXPECT_EQ(1, image.GetDocument().m_arChildren.GetSize());
}

TEST(SvgHostile, DeepNestingIsRefused)
{
    ExpectRefused(Svg16(Nested(300, "<rect width=\"1\" height=\"1\"/>")), "300 groups");
    // Copies count: 200 levels used from 100 levels down.
    ExpectRefused(Svg16("<defs>" + Nested(200, "<rect id=\"leaf\" width=\"1\" height=\"1\"/>").replace(0, 3, "<g id=\"deep\">") +
                        "</defs>" + Nested(100, "<use href=\"#deep\"/>")),
                  "copies beyond the depth");
    CZaraSVGImage image;
    EXPECT_TRUE(LoadSvg(image, Svg16(Nested(200, "<rect width=\"1\" height=\"1\"/>"))));
    // Text runs count like any other element.
    std::string runs;
    for (int i = 0; i < CZaraSVG::kMaxElements + 1; ++i)
        runs += "<tspan>a</tspan>";
    ExpectRefused(Svg16("<text>" + runs + "</text>"), "text runs beyond the element bound");
}

TEST(SvgHostile, MultiplyingUseChainsStop)
{
    std::string s = "<defs><g id=\"g0\">";
    for (int i = 0; i < 10; ++i)
        s += "<rect width=\"1\" height=\"1\"/>";
    s += "</g>";
    for (int n = 1; n <= 6; ++n) {
        s += "<g id=\"g" + std::to_string(n) + "\">";
        for (int i = 0; i < 10; ++i)
            s += "<use href=\"#g" + std::to_string(n - 1) + "\"/>";
        s += "</g>";
    }
    s += "</defs>";
    ExpectRefused(Svg16(s), "a million copies");

    // Look-ups that each walk a large tree stop at the work bound.
    std::string many;
    for (int i = 0; i < 20000; ++i)
        many += "<rect width=\"1\" height=\"1\"/>";
    for (int i = 0; i < 20000; ++i)
        many += "<use href=\"#missing\"/>";
    ExpectRefused(Svg16(many), "look-ups without end");
}

TEST(SvgHostile, NumbersStayFinite)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16("<rect x=\"1e400\" width=\"1234567890123456789012345678901234567890\" "
                                     "height=\"1e99999999999\" stroke-width=\"-1e400\"/>"
                                     "<path d=\"M 1e400 1e400 L 1e39 5\"/>")));
    SvgRecorder rec;
    image.GetDocument().Draw(&rec);
    ASSERT_FALSE(rec.calls.empty());
    for (const RecordedCall& c : rec.calls) {
        EXPECT_TRUE(std::isfinite(c.rect.left) && std::isfinite(c.rect.right) && std::isfinite(c.rect.bottom)) << c.op;
        EXPECT_TRUE(std::isfinite(c.dWidth)) << c.op;
        for (const RecordedSegment& s : c.segments)
            EXPECT_TRUE(std::isfinite(s.ptEnd.x) && std::isfinite(s.ptEnd.y)) << c.op;
    }
}

TEST(SvgHostile, HugeBitmapsAreRefused)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, "<svg width=\"40000\" height=\"10\"><rect width=\"4\" height=\"4\"/></svg>"));
    EXPECT_EQ(nullptr, image.ExportToBitmapScaled(1.0));
    // The document has a size: a bitmap that cannot be made gives no message.
    EXPECT_EQ(0, image.GetErrors().GetSize());
    CZaraSVGImage viewBox;
    ASSERT_TRUE(LoadSvg(viewBox, "<svg viewBox=\"0 0 10 10\" width=\"10\" height=\"10\"/>"));
    EXPECT_EQ(nullptr, viewBox.ExportToBitmap(CSize(40000, 16)));
    EXPECT_EQ(nullptr, viewBox.ExportToBitmapScaled(5000.0));
}

TEST(SvgHostile, AFailedStringAllocationIsAFailureResult)
{
    CZaraXmlDocument doc;
    const std::string text = "<svg a=\"1\"/>";
    ASSERT_TRUE(doc.LoadFromBuffer(reinterpret_cast<const BYTE*>(text.data()), (UINT)text.size()));
    CZaraXmlElement root = doc.GetDocumentElement();
    const zara_xml::BstrAllocator pOld = zara_xml::SetBstrAllocator([](LPCWSTR) -> BSTR { return NULL; });
    CString str;
    EXPECT_FALSE(root.GetAttribute(L"a", str));
    EXPECT_EQ(E_OUTOFMEMORY, root.GetLastResult());
    VARIANT var;
    var.vt = VT_BOOL;
    var.boolVal = VARIANT_FALSE;
    EXPECT_FALSE(doc.SetProperty(L"ProhibitDTD", var));
    EXPECT_EQ(E_OUTOFMEMORY, doc.GetLastResult());
    CZaraXmlDocument fresh;
    EXPECT_FALSE(fresh.Create(0));  // the XPath property of 6.0 needs a string
    EXPECT_TRUE(fresh.IsEmpty());
    zara_xml::SetBstrAllocator(pOld);
    EXPECT_TRUE(fresh.Create(0));
}

TEST(SvgHostile, HugeArcIsDrawnAtOnce)
{
    // An arc whose end lies 2.4e10 units away, stroked: GDI+ took minutes
    // over the ellipse. Drawn as its chord, the picture comes out at once.
    const std::string text = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)svg"
                             R"svg(<path d="M1 1 h10 a 3 3 0 0 1 24294967296 2" stroke="red"/></svg>)svg";
    // The fuzz program's input, damaged on the way, is still drawn.
    const std::string fuzzed = R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="48" height="16">
  <defs>
    <linearGradient id="g" x1="0" y1="0" x2="1" y2="1" spreadMethod="reflect">
 cx="5" c      <stop offset="0" stop-color="red"/><stop offset="0.5" stop-color="#00f" stop-opacity=".5"/>
    </linearGradient>
    <radialGradient id="r" cx="50%" cy="50%" r="50%" xlink:href="#g"/>
    <clipPath id="c"><circle cx="8" cy="8" r="6"/></clipPath>
    <mask id="m"><rect width="16" height="16" fill="white"/></mask>
    <marker id="a" markerWidth="4" markerHeight="4" refX="2" refY="2" orient="auto"><path d="M0,0 L4,2 L0,4 z"/></marker>
    <symbol id="s" viewBox="0 0 10 10"><ellipse cx="5" cy="5" rx="4" ry="2"/></symbol>
    <style>.t { fill: #123456; stroke-dasharray: 1 2; }</style>
  </defs>
  <g transform="translate(1,1) rotate(15) scale(0.9) skewX(5) matrix(1 0 0 1 0 0)" opacity="0.8">
    <path class="t" d="M1 1 h10 v10 H1 Z m2 2 c1 1 2 2 3 3 s1 2 2 2 q1 1 2 2 t 1 1 a 3 3 0 0 1 24294967296 2" marker-end="url(#a)"/>
    <polyline points="0,0 4,4 8,0" fill="none" stroke="url(#g)"/>
    <polygon points="10,10 14,10 12,14" fill="url(#r)" clip-path="url(#c)" mask="url(#m)"/>
    <line x1="0" y1="15" x2="15" y2="0" stroke="rgb(10,20,30)" stroke-linecap="round"/>
    <use xlink:href="#s" x="16" width="16" height="16"/>
    <text x="32" y="12" font-family="Arial" font-size="10" style="font-weight:bold">A&amp;B<tspan dx="1">c</tspan></text>
  </g>
</svg>
)svg";
    for (const std::string* pText : {&text, &fuzzed}) {
        CZaraSVGImage image;
        ASSERT_TRUE(LoadSvg(image, *pText));
        HBITMAP hbm = image.ExportToBitmap(CSize(16, 16));
        ASSERT_NE(nullptr, hbm);
        ::DeleteObject(hbm);
    }
}

TEST(SvgHostile, TextStretchedPastAnySurfaceLeavesTheHeapSound)
{
    // "1-2147483649" reads as one number: the group stretches its text some
    // ten thousand million times across. GDI+ damaged the process heap
    // drawing "A&B" under that transform.
    const std::string fuzzed = R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="48" height="16">
  <defs>
    <linearGradient id="g" x1="0" y1="0" x2="1" y2="1" spreadMethod="reflect">
      <stop offset="0" stop-color="red"/><stop offset="0.5" stop-color="#00f" stop-opacity=".5"/>
    </linearGradient>
    <radialGradient id="r" cx="50%" cy="50%" r="50%" xlink:href="#g"/>
    <clipPath id="c"><circle cx="8" cy="8" r="6"/></clipPath>
    <mask id="m"><rect width="16" height="16" fill="white"/></mask>
    <marker id="a" markerWidth="4" markerHeight="4" refX="2" refY="2" orient="auto"><path d="M0,0 L4,2 L0,4 z"/></marker>
    <symbol id="s" viewBox="0 0 10 10"><ellipse cx="5" cy="5" rx="4" ry="2"/></symbol>
    <style>.t { fill: #123456; stroke-dasharray: 1 2; }</style>
  </defs>
  <g transform="translate(1,1) rotate(15) scale(0.9) skewX(5) matrix(1-2147483649 0 0 1 0 0)" opacity="0.8">
    <path class="t" d="M1 1 h10 v10 H1 Z m2 2 c1 1 2 2 3 3 s1 2 2 2 q1 1 2 2 t 1 1 a 3 3 0 0 1 2 2" marker-end="url(#a)"/>
    <polyline points="0,0 4,4 8,0" fill="none" stroke="url(#g)"/>
    <polygon points="10,10 14,10 12,14" fill="url(#r)" clip-path="url(#c)" mask="url(#m)"/>
    <line x1="0" y1="15" x2="15" y2="0" stroke="rgb(10,20,30)" stroke-linecap="round"/>
    <use xlink:href="#s" x="16" width="16" height="16"/>
    <text x="32" y="12" font-family="Arial" font-size="10" style="font-weight:bold">A&amp;B<tspan dx="1">c</tspan></text>
  </g>
</svg>
)svg";
    const std::string stretched = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"16\">"
                                  "<g transform=\"rotate(15) scale(1e10 1)\"><text x=\"32\" y=\"12\" "
                                  "font-size=\"10\">A&amp;B</text></g></svg>";
    // The same text at a size that fits is still drawn.
    const std::string fitting = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                                "<g transform=\"rotate(15) scale(2 1)\"><text x=\"0\" y=\"14\" "
                                "font-size=\"10\">A&amp;B</text></g></svg>";
    CZaraGraphicsManagerGdiPlus gdiplus(NULL, FALSE);
    for (const std::string* pText : {&fuzzed, &stretched, &fitting}) {
        CZaraSVGImage image;
        ASSERT_TRUE(LoadSvg(image, *pText));
        image.m_pGraphicsManager = &gdiplus;
        HBITMAP hbm = image.ExportToBitmap(CSize(16, 16), RGB(255, 255, 255));
        ASSERT_NE(nullptr, hbm);
        ASSERT_TRUE(test_heap::EveryHeapIsSound()) << pText->substr(0, 120);
        BitmapPixels px(hbm);
        int nInk = 0;
        for (int y = 0; y < px.Height(); ++y)
            for (int x = 0; x < px.Width(); ++x)
                nInk += px.Color(x, y) != RGB(255, 255, 255);
        if (pText == &fitting)
            EXPECT_GT(nInk, 5);
        else if (pText == &stretched)
            EXPECT_EQ(0, nInk);
        ::DeleteObject(hbm);
    }
}

// The strings handed to GDI+ to draw, passed on to it.
std::vector<std::wstring> g_drawnStrings;
void* g_pfnDrawString = nullptr;
Gdiplus::GpStatus WINGDIPAPI RecordDrawString(Gdiplus::GpGraphics* pGraphics, const WCHAR* pszText, INT nLength,
                                             const Gdiplus::GpFont* pFont, const Gdiplus::RectF* pLayout,
                                             const Gdiplus::GpStringFormat* pFormat, const Gdiplus::GpBrush* pBrush)
{
    g_drawnStrings.emplace_back(pszText, nLength < 0 ? wcslen(pszText) : (size_t)nLength);
    using Fn = Gdiplus::GpStatus(WINGDIPAPI*)(Gdiplus::GpGraphics*, const WCHAR*, INT, const Gdiplus::GpFont*,
                                              const Gdiplus::RectF*, const Gdiplus::GpStringFormat*,
                                              const Gdiplus::GpBrush*);
    return reinterpret_cast<Fn>(g_pfnDrawString)(pGraphics, pszText, nLength, pFont, pLayout, pFormat, pBrush);
}

TEST(SvgHostile, LetteringTallerThanAnySurfaceIsDrawn)
{
    // The mutation run's "scale(0.9)" damaged to "scale(089)" made a 10-unit
    // font some 12,000 pixels an em at 640 by 480. An "H" whose stem covers
    // the whole picture shows whether its glyph was drawn; each transform
    // moves the text back by the sixth of an em that GDI+'s string format
    // keeps clear before it.
    struct Case {
        const char* what;
        const char* transform;
        bool bDrawn;
    };
    // GDI+ under Wine inks no glyph of an em of 5,000 pixels: what it makes
    // of the string it is given is its own, so that case checks the string.
    const Case kCases[] = {
        {"an em of 5,000 pixels", "translate(-1333 3000) scale(500)", false},
        {"an em of 12,000 pixels", "translate(-3200 7200) scale(1200)", true},
        {"an em of 2,000 pixels", "translate(-533 1200) scale(200)", true},
    };
    CZaraGraphicsManagerGdiPlus gdiplus(NULL, FALSE);
    for (const Case& c : kCases) {
        CZaraSVGImage image;
        ASSERT_TRUE(LoadSvg(image, Svg16(std::string("<g transform=\"") + c.transform +
                                         "\"><text x=\"0\" y=\"0\" font-family=\"Arial\" font-size=\"10\">H</text></g>")))
            << c.what;
        image.m_pGraphicsManager = &gdiplus;
        g_drawnStrings.clear();
        HBITMAP hbm = NULL;
        {
            test_imports::ScopedImportRoute route("gdiplus.dll", "GdipDrawString",
                                                  reinterpret_cast<void*>(&RecordDrawString));
            ASSERT_TRUE(route.IsRouted());
            g_pfnDrawString = route.System();
            hbm = image.ExportToBitmap(CSize(16, 16), RGB(255, 255, 255));
        }
        ASSERT_NE(nullptr, hbm) << c.what;
        EXPECT_EQ(std::vector<std::wstring>{L"H"}, g_drawnStrings) << c.what;
        BitmapPixels px(hbm);
        if (c.bDrawn) {
            for (const POINT pt : {POINT{0, 0}, POINT{8, 8}, POINT{15, 15}})
                EXPECT_EQ(RGB(0, 0, 0), px.Color(pt.x, pt.y)) << c.what;
        }
        ::DeleteObject(hbm);
    }
}

TEST(SvgHostile, StrokedCurvesFarDownTheSurfaceAreDrawn)
{
    // The mutation run's input: "height" damaged to 121474836482 puts the
    // rectangle's lower corners 10^11 pixels down. GDI+ halved their curves
    // without end (the stack overflowed); now they are lines before the
    // stroke, and the top of the rectangle is drawn as ever.
    const std::string fuzzed = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 16 16\">\n"
                               "  <rect x=\"2\" y=\"2\" width=\"102\" height=\"121474836482\" rx=\"2\" fill=\"#ff8000\" "
                               "stroke=\"#804000\" stroke-width=\"1\"/>\n</svg>\n";
    struct Case {
        const char* what;
        std::string text;
        POINT ptInk;  // a pixel of the shape
        COLORREF clrInk;
        POINT ptPaper;  // a pixel left white
    };
    const Case kCases[] = {
        {"the mutation run's rectangle", fuzzed, {8, 8}, RGB(0xFF, 0x80, 0x00), {1, 0}},
        {"a circle whose top crosses the picture",
         Svg16("<circle cx=\"8\" cy=\"30008\" r=\"30000\" fill=\"none\" stroke=\"#0000ff\" stroke-width=\"2\"/>"),
         {8, 8}, RGB(0, 0, 0xFF), {8, 12}},
        {"a small circle far away, and a square",
         Svg16("<circle cx=\"3000\" cy=\"30000\" r=\"20\" fill=\"none\" stroke=\"red\"/>"
               "<ellipse cx=\"1000\" cy=\"99998\" rx=\"2\" ry=\"1\" fill=\"none\" stroke=\"red\"/>"
               "<path d=\"M1004 99998 A2 2 0 0 1 1002 100000\" fill=\"none\" stroke=\"red\"/>"
               "<rect width=\"4\" height=\"4\" fill=\"#00ff00\"/>"),
         {1, 1}, RGB(0, 0xFF, 0), {8, 8}},
    };
    // On a transparent picture GDI+ flattens the curves itself; on an
    // opaque one GDI does.
    for (const Case& c : kCases) {
        for (const bool bTransparent : {true, false}) {
            CZaraSVGImage image;
            ASSERT_TRUE(LoadSvg(image, c.text)) << c.what;
            HBITMAP hbm = image.ExportToBitmap(CSize(16, 16), bTransparent ? (COLORREF)-1 : RGB(255, 255, 255));
            ASSERT_NE(nullptr, hbm) << c.what;
            BitmapPixels px(hbm);
            const DWORD argbInk = 0xFF000000u | ((DWORD)GetRValue(c.clrInk) << 16) |
                                  ((DWORD)GetGValue(c.clrInk) << 8) | GetBValue(c.clrInk);
            EXPECT_EQ(argbInk, px.At(c.ptInk.x, c.ptInk.y)) << c.what;
            EXPECT_EQ(bTransparent ? 0x00000000u : 0xFFFFFFFFu, px.At(c.ptPaper.x, c.ptPaper.y)) << c.what;
            ::DeleteObject(hbm);
        }
    }
}

TEST(SvgHostile, DashesBeyondAnyPictureAreDrawnSolid)
{
    // GDI+ lays every dash of a wide stroke before drawing it: 10^9 units of
    // "1 2" took half a minute, a thousandth of a unit's pattern longer
    // still. Past 2^14 dashes the stroke is drawn solid; a dashed line that
    // fits keeps its gaps.
    struct Case {
        const char* what;
        const char* shape;
        bool bSolid;
    };
    const Case kCases[] = {
        {"a path 10^9 long", "<path d=\"M2 2 L2 1000000000\"", true},
        {"a line 10^5 long", "<line x1=\"2\" y1=\"2\" x2=\"2\" y2=\"100000\"", true},
        {"a rectangle 10^5 tall", "<rect x=\"2\" y=\"2\" width=\"100000\" height=\"100000\"", true},
        {"a curve 10^9 long", "<path d=\"M2 2 C2 400000000 2 800000000 2 1000000000\"", true},
        {"a line that fits", "<path d=\"M2 2 L2 14\"", false},
    };
    for (const Case& c : kCases) {
        for (const char* pszDashes : {"1 2", "0.001"}) {
            const bool bFine = strcmp(pszDashes, "0.001") == 0;
            CZaraSVGImage image;
            ASSERT_TRUE(LoadSvg(image, Svg16(std::string(c.shape) + " fill=\"none\" stroke=\"#0000ff\" stroke-width=\"3\" "
                                                                    "stroke-dasharray=\"" + pszDashes + "\"/>")))
                << c.what;
            HBITMAP hbm = image.ExportToBitmap(CSize(16, 16));
            ASSERT_NE(nullptr, hbm) << c.what;
            BitmapPixels px(hbm);
            // The stroke covers columns 1 and 2; rows 8..9 are a dash, 3..5 a gap.
            EXPECT_EQ(0xFF0000FFu, px.At(1, 8)) << c.what << " / " << pszDashes;
            if (!bFine)
                EXPECT_EQ(c.bSolid ? 0xFF0000FFu : 0u, px.At(1, 4)) << c.what;
            EXPECT_EQ(0u, px.At(8, 4)) << c.what << " / " << pszDashes;
            ::DeleteObject(hbm);
        }
    }
}

TEST(SvgHostile, ShapesTranslatedPastTheSurfaceAreLeftOut)
{
    // The mutation run's input, at its smallest: the seed document's
    // "translate(1,1) rotate(15)" damaged to "translate(2147483648e(15)"
    // moved its group 2^31 pixels right (drawn at a third of its size). Filling the symbol's ellipse there
    // under the symbol's clip, GDI+ divided by zero or never finished;
    // nothing of it is on the picture, so it is left out, and the square
    // beside the group is drawn as ever.
    const std::string symbol = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                               "width=\"48\" height=\"16\"><defs><symbol id=\"s\" viewBox=\"0 0 10 10\"><ellipse cx=\"5\" "
                               "cy=\"5\" rx=\"4\" ry=\"2\"/></symbol></defs><g transform=\"translate(2147483648 15) "
                               "scale(0.9) skewX(5)\"><use xlink:href=\"#s\" width=\"16\" height=\"16\"/></g>"
                               "<rect width=\"12\" height=\"12\" fill=\"#00ff00\"/></svg>";
    // The same symbol where it fits is filled.
    const std::string fitting = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                                "width=\"16\" height=\"16\"><defs><symbol id=\"s\" viewBox=\"0 0 10 10\"><ellipse cx=\"5\" "
                                "cy=\"5\" rx=\"4\" ry=\"2\"/></symbol></defs><g transform=\"translate(0 0)\"><use "
                                "xlink:href=\"#s\" width=\"16\" height=\"16\"/></g>"
                                "<rect width=\"4\" height=\"4\" fill=\"#00ff00\"/></svg>";
    for (const std::string* pText : {&symbol, &fitting}) {
        for (const bool bTransparent : {true, false}) {
            CZaraSVGImage image;
            ASSERT_TRUE(LoadSvg(image, *pText));
            HBITMAP hbm = image.ExportToBitmap(CSize(16, 16), bTransparent ? (COLORREF)-1 : RGB(255, 255, 255));
            ASSERT_NE(nullptr, hbm);
            BitmapPixels px(hbm);
            const char* pszWhat = pText == &symbol ? "the symbol far off" : "the symbol that fits";
            // The wide picture is drawn at a third of its size, in the middle rows.
            EXPECT_EQ(0xFF00FF00u, px.At(1, pText == &symbol ? 7 : 1)) << pszWhat << (bTransparent ? ", transparent" : ", opaque");
            // The ellipse's middle: black where it fits, paper where it was left out.
            const DWORD paper = bTransparent ? 0x00000000u : 0xFFFFFFFFu;
            EXPECT_EQ(pText == &fitting ? 0xFF000000u : paper, px.At(8, 8))
                << pszWhat << (bTransparent ? ", transparent" : ", opaque");
            ::DeleteObject(hbm);
        }
    }
}

TEST(SvgHostile, CurvedFillsTranslatedPastTheSurfaceAreLeftOut)
{
    // Rounded rectangles and paths of curves filled 2^31 pixels away, where
    // GDI+ divided by zero; plain rectangles and polygons there did not.
    // Each shape is also drawn where it fits, and filled there.
    struct Case {
        const char* what;
        const char* shape;      // in a 10 x 10 symbol; (5, 5) lies inside
        const char* transform;  // moves the symbol's group far off
    };
    const Case kCases[] = {
        {"rounded rectangle", "<rect x=\"1\" y=\"3\" width=\"8\" height=\"4\" rx=\"4\" ry=\"2\"/>",
         "translate(15 2147483648)"},
        {"rounded rectangle with a gradient",
         "<rect x=\"1\" y=\"3\" width=\"8\" height=\"4\" rx=\"1\" fill=\"url(#g)\"/>", "translate(15 2147483648)"},
        {"path of Bezier curves",
         "<path d=\"M1 5 C 1 3.9 2.8 3 5 3 C 7.2 3 9 3.9 9 5 C 9 6.1 7.2 7 5 7 C 2.8 7 1 6.1 1 5 Z\"/>",
         "translate(2147483648 15) scale(0.9) skewX(5)"},
        {"path of arcs", "<path d=\"M1 5 A 4 2 0 1 0 9 5 A 4 2 0 1 0 1 5 Z\"/>",
         "translate(2147483648 15) scale(0.9) skewX(5)"},
    };
    for (const Case& c : kCases) {
        const std::string defs = std::string("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#000\"/>"
                                             "<stop offset=\"1\" stop-color=\"#000\"/></linearGradient>"
                                             "<symbol id=\"s\" viewBox=\"0 0 10 10\">") +
                                 c.shape + "</symbol></defs>";
        const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" ";
        const std::string use = "\"><use xlink:href=\"#s\" width=\"16\" height=\"16\"/></g>";
        const std::string farOff = head + "width=\"48\" height=\"16\">" + defs + "<g transform=\"" + c.transform + use +
                                   "<rect width=\"12\" height=\"12\" fill=\"#00ff00\"/></svg>";
        const std::string fitting = head + "width=\"16\" height=\"16\">" + defs + "<g transform=\"translate(0 0)" + use +
                                    "<rect width=\"4\" height=\"4\" fill=\"#00ff00\"/></svg>";
        for (const std::string* pText : {&farOff, &fitting}) {
            for (const bool bTransparent : {true, false}) {
                const std::string what = std::string(c.what) + (pText == &farOff ? " far off" : " where it fits") +
                                         (bTransparent ? ", transparent" : ", opaque");
                CZaraSVGImage image;
                ASSERT_TRUE(LoadSvg(image, *pText)) << what;
                HBITMAP hbm = image.ExportToBitmap(CSize(16, 16), bTransparent ? (COLORREF)-1 : RGB(255, 255, 255));
                ASSERT_NE(nullptr, hbm) << what;
                BitmapPixels px(hbm);
                // The wide picture is drawn at a third of its size, in the middle rows.
                EXPECT_EQ(0xFF00FF00u, px.At(1, pText == &farOff ? 7 : 1)) << what;
                const DWORD paper = bTransparent ? 0x00000000u : 0xFFFFFFFFu;
                EXPECT_EQ(pText == &fitting ? 0xFF000000u : paper, px.At(8, 8)) << what;
                ::DeleteObject(hbm);
            }
        }
    }
}

TEST(SvgHostile, CurvedFillsReachingFarOffAreFilledWhereTheyLieOnTheSurface)
{
    // Shapes whose far side lies 2^31 pixels away but whose near side is on
    // the picture are filled there as ever; only shapes wholly off it are
    // left out.
    struct Case {
        const char* what;
        const char* shape;
        POINT inside;   // filled
        POINT outside;  // paper
    };
    const Case kCases[] = {
        {"rounded rectangle from far left", "<rect x=\"-2147483648\" y=\"4\" width=\"2147483904\" height=\"8\" rx=\"2\"/>",
         {4, 8}, {8, 14}},
        {"path running far right",
         "<path d=\"M 6 4 L 2147483648 4 C 2147483650 4 2147483650 12 2147483648 12 L 6 12 Z\"/>", {12, 8}, {2, 8}},
        {"circle through the corner", "<path d=\"M 12 0 A 4 4 0 0 1 20 0 A 4 4 0 0 1 12 0 Z\"/>", {15, 1}, {10, 1}},
        {"rounded rectangle moved to the picture's edge",
         "<rect x=\"1\" y=\"1\" width=\"6\" height=\"6\" rx=\"2\" transform=\"translate(-16777220 0) "
         "translate(16777226 0)\"/>",
         {10, 4}, {4, 4}},
    };
    for (const Case& c : kCases) {
        for (const bool bTransparent : {true, false}) {
            const std::string what = std::string(c.what) + (bTransparent ? ", transparent" : ", opaque");
            CZaraSVGImage image;
            ASSERT_TRUE(LoadSvg(image, Svg16(c.shape))) << what;
            HBITMAP hbm = image.ExportToBitmap(CSize(16, 16), bTransparent ? (COLORREF)-1 : RGB(255, 255, 255));
            ASSERT_NE(nullptr, hbm) << what;
            BitmapPixels px(hbm);
            EXPECT_EQ(0xFF000000u, px.At(c.inside.x, c.inside.y)) << what;
            EXPECT_EQ(bTransparent ? 0x00000000u : 0xFFFFFFFFu, px.At(c.outside.x, c.outside.y)) << what;
            ::DeleteObject(hbm);
        }
    }
}
