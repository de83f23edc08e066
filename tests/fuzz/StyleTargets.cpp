// The 2007 look's style documents: the generated styles as the look reads
// them from a style module, every section parsed and every image and
// renderer it names loaded from this program's own resources.

#include "FuzzTarget.h"

#include "DibPool.h"

#include "CZaraGlobalData.h"
#include "CZaraTagManager.h"
#include "CZaraVisualManager2007.h"

#include <cstdio>
#include <string>

namespace fuzz {

namespace {

// A look that reads a given text as a load reads its STYLE element.
class CFuzzLook2007 : public CZaraVisualManager2007 {
public:
    CFuzzLook2007() : CZaraVisualManager2007(TRUE) {}

    BOOL Parse(const CString& strDocument)
    {
        CleanStyle();
        CZaraVisualManager2003::OnUpdateSystemColors();
        m_nType = 20;
        CZaraTagManager tm(strDocument);
        CString strStyle;
        if (!tm.ExcludeTag(L"STYLE", strStyle))
            return FALSE;
        tm.SetBuffer(strStyle);
        m_bLoaded = ParseStyleXml(tm);
        return m_bLoaded;
    }
    void Clean() { CleanStyle(); }
};

CFuzzLook2007* g_pLook = nullptr;

// The document as the tag manager takes a resource: ANSI text up to its
// first NUL.
CString DocumentText(const Bytes& input)
{
    const char* p = reinterpret_cast<const char*>(input.data());
    const int nBytes = static_cast<int>(strnlen(p, input.size()));
    if (nBytes == 0)
        return CString();
    const int nChars = ::MultiByteToWideChar(CP_ACP, 0, p, nBytes, nullptr, 0);
    CString text;
    if (nChars > 0) {
        ::MultiByteToWideChar(CP_ACP, 0, p, nBytes, text.GetBuffer(nChars), nChars);
        text.ReleaseBuffer(nChars);
    }
    return text;
}

std::vector<Bytes> Seeds()
{
    std::vector<Bytes> seeds;
    const HINSTANCE hinst = ::GetModuleHandleW(nullptr);
    for (int nStyle = CZaraVisualManager2007::StyleBlue; nStyle <= CZaraVisualManager2007::StyleSilver; nStyle++) {
        HRSRC hres = ::FindResourceW(hinst, CZaraVisualManager2007::GetStyleResourceName(nStyle), L"STYLE_XML");
        if (hres == nullptr)
            continue;
        const BYTE* p = static_cast<const BYTE*>(::LockResource(::LoadResource(hinst, hres)));
        seeds.emplace_back(p, p + ::SizeofResource(hinst, hres));
    }
    return seeds;
}

Outcome Run(const Bytes& input)
{
    const BOOL bLoaded = g_pLook->Parse(DocumentText(input));
    g_pLook->Clean();
    return bLoaded ? Outcome::Accepted : Outcome::Refused;
}

}  // namespace

void AddStyleTargets(std::vector<Target>& targets)
{
    Target styles;
    styles.name = "look2007-style";
    styles.setUp = [] {
        // Each document makes and drops some 150 bitmaps.
        std::string why;
        if (!UseDibPool(why))
            std::printf("look2007-style: every bitmap is made anew (%s)\n", why.c_str());
        g_globalData.m_nBitsPerPixel = 32;
        g_pLook = new CFuzzLook2007;
    };
    styles.tearDown = [] {
        delete g_pLook;
        g_pLook = nullptr;
        CZaraVisualManager2007::CleanStyleResources();
        DropDibPool();
    };
    // Each document loads some 150 images.
    styles.cost = 20;
    styles.seeds = Seeds;
    styles.run = Run;
    styles.dictionary = {"<STYLE>", "</STYLE>", "<VERSION>", "<NUMBER>", "<TYPE>", "<ID_PREFIX>", "<GLOBALS>",
                         "<MAINWND>", "<MENU>", "<BARS>", "<RIBBON>", "<GRID>", "<IMAGE>", "<ID>", "<SIZE>",
                         "<CORNERS>", "<SIDES>", "<BACK>", "<BUTTON>", "<CAPTION>", "<BORDER>", "<COLORS>",
                         "<COLOR_FILL>", "<NORMAL>", "<THUMB_V>", "<TAB>", "<PANEL>", "<CATEGORY>",
                         "<![CDATA[", "]]>", "-2147483648", "65536", "0, 0, 0, 0", "255, 255, 255"};
    targets.push_back(styles);
}

}  // namespace fuzz
