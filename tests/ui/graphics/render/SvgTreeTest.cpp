// The element tree, styles and inherited values of the SVG reader, checked
// through the calls a picture makes on a recording back end.

#include "SvgTestSupport.h"

namespace {

COLORREF Colour(const RecordedCall& c) { return c.brush.GetColor(); }

}  // namespace

TEST(SvgTree, UnsupportedElementsAreReportedAndSkipped)
{
    // The comment, the processing instruction and the loose text are dropped silently. Only the
    // unknown element leaves an error, and the rectangle after it is still read and drawn.
    Drawn d(Svg16("<foreignObject/><!-- c --><?pi x?>text<rect width=\"4\" height=\"4\"/>"));
    ASSERT_TRUE(d.bLoaded);
    EXPECT_TRUE(HasError(d.image, L"CZaraSVGImage: Unsupported element: foreignObject"));
    EXPECT_EQ(1u, d.image.GetErrors().GetSize());
    EXPECT_EQ(1u, d.rec.Count("FillRectangle"));
}

TEST(SvgTree, DefsAreFoundButNotDrawn)
{
    Drawn d(Svg16("<defs><rect id=\"r\" width=\"2\" height=\"3\" fill=\"red\"/></defs>"
                  "<use href=\"#r\" x=\"10\" y=\"20\"/>"));
    ASSERT_TRUE(d.bLoaded);
    // The one call comes from the use element; the rectangle inside defs makes none of its own.
    ASSERT_EQ(1u, d.rec.Count("FillRectangle"));
    EXPECT_EQ(RGB(255, 0, 0), Colour(d.rec.Calls("FillRectangle")[0]));
    // The use's x and y move the copy after its own transforms.
    ASSERT_EQ(4u, d.rec.transforms.size());
    EXPECT_EQ("push", d.rec.transforms[0]);
    // The offsets arrive as two matrices, one for x and one for y, between a push and a pop. A
    // change that merges them into one would draw the same but fail here.
    EXPECT_EQ("M 1 0 0 1 10 0", d.rec.transforms[1]);
    EXPECT_EQ("M 1 0 0 1 0 20", d.rec.transforms[2]);
    EXPECT_EQ("pop", d.rec.transforms[3]);
}

TEST(SvgTree, UseFindsEarlierSiblingsOnly)
{
    // The circle is drawn once for itself and once through the first use. "#later" names a
    // rectangle that is read only after the group, so it cannot be found yet. The two references
    // into other files give no copy either.
    Drawn d(Svg16("<g><circle id=\"c\" r=\"2\"/><use xlink:href=\"#c\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"/>"
                  "<use href=\"#later\"/><use href=\"other.svg#c\"/><use href=\"http://127.0.0.1/x.svg#c\"/></g>"
                  "<rect id=\"later\" width=\"1\" height=\"1\"/>"));
    ASSERT_TRUE(d.bLoaded);
    EXPECT_EQ(2u, d.rec.Count("FillEllipse"));
    EXPECT_TRUE(HasError(d.image, L"cannot create used element: later"));
    // The message holds the reference without its first character, whatever that is: "#later"
    // reads "later", and "other.svg#c" reads "ther.svg#c".
    EXPECT_TRUE(HasError(d.image, L"cannot create used element: ther.svg#c"));
}

TEST(SvgTree, HiddenElementsAreSkipped)
{
    // Each rectangle has a width of its own, so the one recorded call shows which of them was
    // drawn: the attribute and the inline style both hide.
    Drawn d(Svg16("<rect width=\"1\" height=\"1\" visibility=\"hidden\"/><rect width=\"2\" height=\"2\" style=\"visibility:hidden\"/>"
                  "<rect width=\"3\" height=\"3\"/>"));
    ASSERT_EQ(1u, d.rec.Count("FillRectangle"));
    EXPECT_EQ(3.0, d.rec.Calls("FillRectangle")[0].rect.Width());
}

TEST(SvgTree, ColourThemeTintsChildrenNotTheGroup)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16("<g fill=\"#0000ff\"><rect width=\"1\" height=\"1\" stroke=\"#ff0000\"/></g>")));
    CZaraSVGGroup* pGroup = DYNAMIC_DOWNCAST(CZaraSVGGroup, image.GetDocument().m_arChildren[0]);
    ASSERT_NE(nullptr, pGroup);
    // A copy, taken before the theme is set, to compare the group's fill with afterwards.
    const CZaraBrush before = pGroup->m_brFill;
    image.SetColorTheme(RGB(255, 0, 0), RGB(0, 128, 0), FALSE);
    EXPECT_TRUE(pGroup->m_brFill == before);
    // Checks only that the child's stroke is no longer pure red, not which colour it became.
    EXPECT_NE(RGB(255, 0, 0), (COLORREF)pGroup->m_arChildren[0]->m_brStroke.GetColor());
}

TEST(SvgTree, FillsFromDeclarationsAndStyleSheets)
{
    // Every picture draws exactly one rectangle, and clr is the colour its fill must have in the
    // end, whether it is its own, inherited or the default black. Style text without a selector,
    // as in "fill:blue" inside a group, applies to the element that holds it, and the rectangle
    // inherits from there. A rule for "svg" reaches the rectangle the same way, through the root.
    // Rows differ in small details of order, so moving a style element before or after its target
    // changes what is tested.
    const struct {
        const char* content;
        COLORREF clr;
    } cases[] = {
        {"<rect width=\"1\" height=\"1\" style=\"fill:red; stroke : blue ;stroke-width:2\"/>", RGB(255, 0, 0)},
        {"<style>svg{fill:lime}</style><rect width=\"1\" height=\"1\"/>", RGB(0, 255, 0)},
        {"<g><style>fill:blue</style><rect width=\"1\" height=\"1\"/></g>", RGB(0, 0, 255)},
        // An earlier rule is applied at load; the inline style wins.
        {"<style>.a{fill:red}</style><rect class=\"a\" width=\"1\" height=\"1\" style=\"fill:blue\"/>", RGB(0, 0, 255)},
        // A rule found only in the deferred pass wins over the inline style.
        {"<g><rect class=\"a\" width=\"1\" height=\"1\" style=\"fill:blue\"/><style>.a{fill:red}</style></g>",
         RGB(255, 0, 0)},
        {"<style>.a,.b{fill:red}.b{stroke:blue}</style><rect class=\"b\" width=\"1\" height=\"1\"/>", RGB(255, 0, 0)},
        {"<style>rect{fill:yellow}</style><g><rect width=\"1\" height=\"1\"/></g>", RGB(255, 255, 0)},
        // A class rule found at load takes the place of the type rule.
        {"<style>rect{fill:yellow}.a{fill:red}</style><rect class=\"a\" width=\"1\" height=\"1\"/>", RGB(255, 0, 0)},
        // A later paint replaces "none" and "currentColor".
        {"<rect width=\"1\" height=\"1\" fill=\"none\" style=\"fill:red\"/>", RGB(255, 0, 0)},
        {"<g color=\"blue\"><rect width=\"1\" height=\"1\" fill=\"currentColor\" style=\"fill:red\"/></g>",
         RGB(255, 0, 0)},
        {"<style>.a{fill:none}</style><rect class=\"a\" width=\"1\" height=\"1\" fill=\"red\"/>", RGB(255, 0, 0)},
        // Comments are no part of the rules round them.
        {"<style>/* icons */.a{fill:red}</style><rect class=\"a\" width=\"1\" height=\"1\"/>", RGB(255, 0, 0)},
        {"<style>.b{fill:blue}/* the next */\n.a{fill:red}</style><rect class=\"a\" width=\"1\" height=\"1\"/>",
         RGB(255, 0, 0)},
        {"<style>.a{fill:/* dark */red;/* stroke:blue */}</style><rect class=\"a\" width=\"1\" height=\"1\"/>",
         RGB(255, 0, 0)},
        {"<style>.a{fill:red}/* .a{fill:blue} */</style><rect class=\"a\" width=\"1\" height=\"1\"/>",
         RGB(255, 0, 0)},
        {"<style>.a{fill:red}/* left open .a{fill:blue}</style><rect class=\"a\" width=\"1\" height=\"1\"/>",
         RGB(255, 0, 0)},
        {"<style>/**/svg{fill:lime}</style><rect width=\"1\" height=\"1\"/>", RGB(0, 255, 0)},
        {"<g fill=\"blue\"><rect width=\"1\" height=\"1\"/></g>", RGB(0, 0, 255)},
        {"<rect width=\"1\" height=\"1\"/>", RGB(0, 0, 0)},
        {"<g color=\"red\"><rect width=\"1\" height=\"1\" fill=\"currentColor\"/></g>", RGB(255, 0, 0)},
        // A parent's currentColor that finds no colour leaves the next
        // ancestor to answer.
        {"<g fill=\"red\"><g fill=\"currentColor\"><rect width=\"1\" height=\"1\"/></g></g>", RGB(255, 0, 0)},
        {"<g fill=\"red\"><g><g fill=\"currentColor\"><rect width=\"1\" height=\"1\"/></g></g></g>",
         RGB(255, 0, 0)},
        {"<g color=\"lime\" fill=\"red\"><g fill=\"currentColor\"><rect width=\"1\" height=\"1\"/></g></g>",
         RGB(0, 255, 0)},
        // A rule named "svg" is the document's: a nested svg keeps its own fill.
        {"<style>svg,circle{fill:red}</style><svg width=\"16\" height=\"16\" fill=\"blue\">"
         "<rect width=\"1\" height=\"1\"/></svg>",
         RGB(0, 0, 255)},
    };
    for (const auto& c : cases) {
        Drawn d(Svg16(c.content));
        // A failed ASSERT leaves the whole test, so later rows are not run; a failed EXPECT goes
        // on. The content is printed to tell which row it was.
        ASSERT_TRUE(d.bLoaded) << c.content;
        ASSERT_EQ(1u, d.rec.Count("FillRectangle")) << c.content;
        const RecordedCall call = d.rec.Calls("FillRectangle")[0];
        EXPECT_EQ(c.clr, Colour(call)) << c.content;
        // Checked apart from the colour, so that a brush without paint cannot pass for a black
        // one.
        EXPECT_FALSE(call.brush.IsEmpty()) << c.content;
    }
    // currentColor with no colour anywhere: nothing, not default black.
    Drawn none(Svg16("<rect width=\"1\" height=\"1\" fill=\"currentColor\"/>"));
    // The call is still made, but with an empty brush; a test that only counted calls would not
    // see the difference.
    ASSERT_EQ(1u, none.rec.Count("FillRectangle"));
    EXPECT_TRUE(none.rec.Calls("FillRectangle")[0].brush.IsEmpty());
}

TEST(SvgTree, OpacitiesMultiply)
{
    // The fill's own opacity and the element's are multiplied: 0.5 * 0.5 = 0.25. One that is not
    // given counts as 1. With 0.8 and 0 the result is 0, so neither simply replaces the other.
    const struct {
        const char* attrs;
        double d;
    } cases[] = {
        {"fill-opacity=\"0.5\" opacity=\"0.5\"", 0.25},
        {"fill-opacity=\"0.5\"", 0.5},
        {"opacity=\"0.5\"", 0.5},
        // Both set: the product, so opacity 0 hides.
        {"fill-opacity=\"0.5\" opacity=\"0\"", 0.0},
        {"style=\"fill-opacity:0.8;opacity:0\"", 0.0},
    };
    for (const auto& c : cases) {
        Drawn d(Svg16(std::string("<rect width=\"1\" height=\"1\" fill=\"red\" ") + c.attrs + "/>"));
        ASSERT_EQ(1u, d.rec.Count("FillRectangle")) << c.attrs;
        // The recorded brush carries the product at the time of the call, while the element's own
        // brush keeps its value, as the last check shows.
        EXPECT_DOUBLE_EQ(c.d, d.rec.Calls("FillRectangle")[0].brush.GetOpacity()) << c.attrs;
    }
    // The context puts the brush's own opacity back afterwards.
    Drawn d(Svg16("<rect width=\"1\" height=\"1\" fill=\"red\" opacity=\"0.5\"/>"));
    EXPECT_DOUBLE_EQ(1.0, d.image.GetDocument().m_arChildren[0]->m_brFill.GetOpacity());
}

TEST(SvgTree, DashesReachTheManagerInLineWidths)
{
    // The attribute gives lengths in user units, and the recorder receives multiples of the line
    // width: 4 / 2 = 2 and 2 / 2 = 1. The coordinates left out of the line count as 0.
    Drawn d(Svg16("<line x2=\"10\" stroke=\"red\" stroke-width=\"2\" stroke-dasharray=\"4,2\"/>"));
    ASSERT_EQ(1u, d.rec.Count("DrawLine"));
    const RecordedCall c = d.rec.Calls("DrawLine")[0];
    EXPECT_EQ(2.0, c.dWidth);
    ASSERT_EQ(2u, c.dashes.size());
    EXPECT_EQ(2.0f, c.dashes[0]);
    EXPECT_EQ(1.0f, c.dashes[1]);
}

// The stroke style goes whole: the nearest element whose style is not the
// default one gives cap, join, dashes and offset together.
TEST(SvgTree, TheNearestStrokeStyleGoesWhole)
{
    // In the first row the line's round cap makes its style its own, so the group's two dashes are
    // lost, not merged in. In the last row the line has no style and takes both dashes, with the
    // flat cap, from the group.
    const struct {
        const char* content;
        int nCap;
        size_t nDashes;
    } cases[] = {
        // A cap of its own: solid, whatever dashes the group has.
        {"<g stroke-dasharray=\"4,2\"><line x2=\"10\" stroke=\"red\" stroke-linecap=\"round\"/></g>",
         CZaraStrokeStyle::CAP_ROUND, 0},
        // A default cap is no style of its own: the group's round cap.
        {"<g stroke-linecap=\"round\"><line x2=\"10\" stroke=\"red\" stroke-linecap=\"butt\"/></g>",
         CZaraStrokeStyle::CAP_ROUND, 0},
        {"<g stroke-dasharray=\"4,2\"><line x2=\"10\" stroke=\"red\"/></g>", CZaraStrokeStyle::CAP_FLAT, 2},
    };
    for (const auto& c : cases) {
        Drawn d(Svg16(c.content));
        ASSERT_TRUE(d.bLoaded) << c.content;
        ASSERT_EQ(1u, d.rec.Count("DrawLine")) << c.content;
        const RecordedCall call = d.rec.Calls("DrawLine")[0];
        // The cap and dashes below mean something only when a style was passed at all.
        ASSERT_TRUE(call.bHasStyle) << c.content;
        EXPECT_EQ(c.nCap, call.nStartCap) << c.content;
        EXPECT_EQ(c.nDashes, call.dashes.size()) << c.content;
    }
    Drawn plain(Svg16("<line x2=\"10\" stroke=\"red\" stroke-linecap=\"butt\"/>"));
    ASSERT_EQ(1u, plain.rec.Count("DrawLine"));
    // With no style but the default one on the line or above it, the manager gets none at all.
    EXPECT_FALSE(plain.rec.Calls("DrawLine")[0].bHasStyle);
}

TEST(SvgTree, FindByIdWithAnEmptyIdFindsNothing)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16("<rect width=\"1\" height=\"1\"/>")));
    // Neither the root nor the rectangle has an id. Matching an empty id against theirs would find
    // an element, so the search has to refuse it.
    EXPECT_EQ(nullptr, image.GetDocument().FindById(CString(), FALSE));
}

namespace {

// Sets the static switch for one scope and puts the old value back at its end. As a failed ASSERT
// returns from the test, the destructor is what keeps the switch from staying changed for the
// tests that follow.
struct KeepXmlSourceGuard {
    explicit KeepXmlSourceGuard(BOOL bKeep) : bSaved(CZaraSVGViewBox::KeepXmlSource)
    {
        CZaraSVGViewBox::KeepXmlSource = bKeep;
    }
    ~KeepXmlSourceGuard() { CZaraSVGViewBox::KeepXmlSource = bSaved; }
    BOOL bSaved;
};

}  // namespace

TEST(SvgTree, ViewBoxesKeepTheirSourceOnlyWhileTheSwitchIsOn)
{
    const std::string text = Svg16("<svg id=\"inner\" width=\"8\" height=\"8\"><rect width=\"1\" height=\"1\"/></svg>");
    for (BOOL bKeep : {FALSE, TRUE}) {
        // Stands before the image, so the switch is already set when the picture loads and is put
        // back only after the image is gone.
        KeepXmlSourceGuard guard(bKeep);
        CZaraSVGImage image;
        ASSERT_TRUE(LoadSvg(image, text));
        CZaraSVGViewBox* pInner = DYNAMIC_DOWNCAST(CZaraSVGViewBox, image.GetDocument().m_arChildren[0]);
        ASSERT_NE(nullptr, pInner);
        if (bKeep) {
            // Find gives 0 when the text begins with the tag and -1 when it is missing, so this
            // also fails for an empty source.
            EXPECT_EQ(0, image.GetDocument().m_strXmlSource.Find(L"<svg")) << "the root";
            EXPECT_EQ(0, pInner->m_strXmlSource.Find(L"<svg")) << "a nested picture";
            // The id stands inside the opening tag, hence after position 0. This shows that the
            // nested picture holds its own source.
            EXPECT_GT(pInner->m_strXmlSource.Find(L"id=\"inner\""), 0);
            EXPECT_GE(pInner->m_strXmlSource.Find(L"<rect"), 0);
            // The copy is not added to the document's children by this call's caller: the test
            // holds it alone and deletes it below.
            CZaraSVGBase* pCopy = pInner->CreateCopy(&image.GetDocument());
            ASSERT_NE(nullptr, pCopy);
            // The cast is unchecked and relies on a copy having the same class as the element it
            // was made from.
            EXPECT_EQ(pInner->m_strXmlSource, static_cast<CZaraSVGViewBox*>(pCopy)->m_strXmlSource) << "copied";
            delete pCopy;
        } else {
            EXPECT_TRUE(image.GetDocument().m_strXmlSource.IsEmpty());
            EXPECT_TRUE(pInner->m_strXmlSource.IsEmpty());
        }
    }
}

// A view box reads its attributes a second time once it knows its size: its
// inline style still wins over the attribute of the same name.
TEST(SvgTree, AViewBoxsInlineStyleWinsOverItsFontAttributes)
{
    // The same property is given twice, as attribute 10 and inline 20. If the second reading
    // applied the attributes without the inline style after them, the size would end up as 10.
    const char* const kOwn = "font-family=\"Arial\" font-size=\"10\" style=\"font-size:20\"";
    const struct {
        const char* pszName;
        std::string text;
        // Tells whether to check the document itself or its only child.
        bool bRoot;
    } cases[] = {
        {"the root", std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" ") + kOwn +
                         "><rect width=\"1\" height=\"1\"/></svg>",
         true},
        {"a nested svg", Svg16(std::string("<svg width=\"8\" height=\"8\" ") + kOwn + "/>"), false},
        {"a symbol", Svg16(std::string("<symbol id=\"s\" viewBox=\"0 0 4 4\" ") + kOwn + "/>"), false},
        {"a marker", Svg16(std::string("<marker id=\"m\" viewBox=\"0 0 4 4\" ") + kOwn + "/>"), false},
    };
    for (const auto& c : cases) {
        // Adds the element's name to every failure in this round, including those whose own
        // message does not say which case it was.
        SCOPED_TRACE(c.pszName);
        CZaraSVGImage image;
        ASSERT_TRUE(LoadSvg(image, c.text));
        CZaraSVGBase* pElement = &image.GetDocument();
        if (!c.bRoot) {
            // A symbol or marker stays in the tree as an ordinary child, so it is reached the same
            // way as a nested svg.
            ASSERT_EQ(1, (int)image.GetDocument().m_arChildren.GetSize());
            pElement = image.GetDocument().m_arChildren[0];
        }
        // Makes sure the row really tests a view box and not some other class of element.
        ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraSVGViewBox, pElement));
        // Asks for the effective format, the one in force for the element, so the check covers the
        // result of both readings together.
        EXPECT_EQ(20.0f, pElement->GetEffectiveTextFormat().GetFontSize());
    }
}
