// The XML wrapper over the MSXML DOM, and the guard in front of it.

#include <gtest/gtest.h>

#include <string>

#include "CZaraXmlDocument.h"
#include "CZaraXmlNodeList.h"

namespace {

// Checks how XML text turns into a document whose elements, attributes and child lists can be
// read, and how failures show up as a result code, a parse error or a refusal text. LoadText
// passes a string's bytes with their length, so the terminator is not part of the input. Loaded
// tests go from the root element to its child nodes and wrap those as elements. Each test builds
// its own wrappers, so no state passes from one to the next.
BOOL LoadText(CZaraXmlDocument& doc, const std::string& text)
{
    return doc.LoadFromBuffer(reinterpret_cast<const BYTE*>(text.data()), (UINT)text.size());
}

}  // namespace

TEST(SvgXmlDocument, CreatesTheNewestClassWithXPath)
{
    CZaraXmlDocument doc;
    ASSERT_TRUE(doc.Create(0));
    EXPECT_EQ(S_OK, doc.GetLastResult());
    EXPECT_EQ(5, doc.GetVersion());  // Wine registers DOMDocument 6.0
    // Only vt and bstrVal are set, which is all a BSTR variant needs. The test owns the string,
    // and VariantClear frees it according to vt.
    VARIANT var;
    var.vt = VT_BSTR;
    var.bstrVal = ::SysAllocString(L"XPath");
    EXPECT_TRUE(doc.SetProperty(L"SelectionLanguage", var));
    ::VariantClear(&var);
    // A second Create keeps the document.
    EXPECT_TRUE(doc.Create(3));
    // Had the argument 3 taken effect, this would be 3, as it is for the fresh doc3 below.
    EXPECT_EQ(5, doc.GetVersion());

    CZaraXmlDocument doc3;
    ASSERT_TRUE(doc3.Create(3));
    EXPECT_EQ(3, doc3.GetVersion());
}

TEST(SvgXmlDocument, EmptyInputIsRefusedWithoutADocument)
{
    CZaraXmlDocument doc;
    // One real byte gives a valid pointer, so the length 0 alone causes the refusal.
    const BYTE b = 0;
    EXPECT_FALSE(doc.LoadFromBuffer(&b, 0));
    EXPECT_EQ(E_INVALIDARG, doc.GetLastResult());
    EXPECT_TRUE(doc.IsEmpty());
}

TEST(SvgXmlDocument, MalformedTextFailsWithAReason)
{
    // A wrong end tag, a tag cut off in its name, text without markup, and an end tag cut off at
    // the end of input.
    const char* cases[] = {"<svg><rect></svg>", "<svg", "not xml at all", "<svg width=\"1\"><g></g"};
    for (const char* psz : cases) {
        // A new document for each text, so a reason cannot be left over from the case before.
        CZaraXmlDocument doc;
        EXPECT_FALSE(LoadText(doc, psz)) << psz;
        EXPECT_FALSE(doc.GetParseError().GetReason().IsEmpty()) << psz;
    }
}

TEST(SvgXmlDocument, ReadsElementsAttributesAndText)
{
    CZaraXmlDocument doc;
    ASSERT_TRUE(LoadText(doc, "<svg a=\"1\" empty=\"\"><!-- note --><title>Hi</title>text<rect/></svg>"));
    CZaraXmlElement root = doc.GetDocumentElement();
    EXPECT_EQ(CString(L"svg"), root.GetNodeName());
    EXPECT_EQ(CString(L"1"), root.GetAttribute(L"a"));
    // Starts as "x" so that an empty string afterwards proves the call wrote to it. The TRUE
    // result is what tells an empty attribute from a missing one; the one-argument form gives an
    // empty string for both.
    CString str(L"x");
    EXPECT_TRUE(root.GetAttribute(L"empty", str));
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_TRUE(root.GetAttribute(L"missing").IsEmpty());
    EXPECT_TRUE(root.GetAttribute(L"A").IsEmpty());  // names are case-sensitive

    CZaraXmlNodeList children = root.GetChildNodes();
    // The comment, title, text and rect nodes, at indexes 0 to 3. Index 9 below is past the end
    // and gives an empty wrapper.
    ASSERT_EQ(4, children.GetLength());
    // The comment is a node but no element.
    CZaraXmlElement comment(children.GetItem(0));
    EXPECT_TRUE(comment.IsEmpty());
    EXPECT_FALSE(children.GetItem(0).IsEmpty());
    CZaraXmlElement title(children.GetItem(1));
    EXPECT_EQ(CString(L"Hi"), title.GetText());
    EXPECT_TRUE(children.GetItem(9).IsEmpty());
}

TEST(SvgXmlDocument, ACopyOutlivesItsOriginal)
{
    CZaraXmlDocument doc;
    ASSERT_TRUE(LoadText(doc, "<svg><rect id=\"r\"/></svg>"));
    // The root, list and node wrappers are temporaries that die with this statement, so the new
    // element must hold its own reference to the node.
    CZaraXmlElement* pOriginal = new CZaraXmlElement(CZaraXmlElement(doc.GetDocumentElement().GetChildNodes().GetItem(0)));
    {
        // This copy goes first: its release must not take away the reference the original still
        // uses. Further down the original goes first and the copy is read.
        CZaraXmlElement copy(*pOriginal);
        EXPECT_EQ(CString(L"r"), copy.GetAttribute(L"id"));
    }
    EXPECT_EQ(CString(L"r"), pOriginal->GetAttribute(L"id"));
    CZaraXmlElement kept(*pOriginal);
    delete pOriginal;
    EXPECT_EQ(CString(L"rect"), kept.GetNodeName());
}

TEST(SvgXmlDocument, AnEmptyWrapperAnswersEPointer)
{
    CZaraXmlElement element;
    EXPECT_TRUE(element.GetAttribute(L"id").IsEmpty());
    EXPECT_EQ(E_POINTER, element.GetLastResult());
    CZaraXmlNodeList list;
    EXPECT_EQ(0, list.GetLength());
    EXPECT_EQ(E_POINTER, list.GetLastResult());
}

// Document type declarations that reach outside or grow without bound are
// refused before the parser expands them; small entities still load.
TEST(SvgXmlDocument, DocumentTypeGuard)
{
    // Seven entities, b to h, each refer ten times to the one before. The text stays short, but
    // &h; would expand to 10^7 copies of the value of a.
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
    for (char c = 'b'; c <= 'h'; ++c) {
        std::string prev(1, (char)(c - 1));
        laughs += std::string("<!ENTITY ") + c + " \"";
        for (int i = 0; i < 10; ++i)
            laughs += "&" + prev + ";";
        laughs += "\">";
    }
    laughs += "]><svg>&h;</svg>";

    const struct {
        std::string text;
        bool bLoads;
    } cases[] = {
        {laughs, false},
        {"<!DOCTYPE svg [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]><svg>&a;</svg>", false},
        // External identifiers are read past, never fetched.
        {"<!DOCTYPE svg SYSTEM \"http://127.0.0.1:9/x.dtd\"><svg a=\"red\"/>", true},
        {"<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://127.0.0.1:9/svg11.dtd\"><svg a=\"red\"/>", true},
        {"<!DOCTYPE svg PUBLIC '-//x' 'http://127.0.0.1:9/x.dtd' [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]><svg>&a;</svg>",
         false},
        {"<!DOCTYPE svg [<!ENTITY e SYSTEM \"file:///c:/windows/win.ini\">]><svg>&e;</svg>", false},
        {"<!DOCTYPE svg [<!ENTITY % p \"x\">]><svg/>", false},
        // A document type behind a comment is still checked.
        {"<?xml version=\"1.0\"?><!-- <!DOCTYPE svg> -->\n" + laughs.substr(laughs.find("<!DOCTYPE")), false},
        // Entity values count even where only a default refers to them.
        {"<!DOCTYPE svg [<!ENTITY a \"aaaa\"><!ATTLIST svg b CDATA \"&a;&a;\">]><svg/>", false},
        {"<!DOCTYPE svg [<!ATTLIST svg b CDATA \"x\">]><svg a=\"red\"/>", true},
        {"<!DOCTYPE svg [<!ENTITY small \"red\">]><svg a=\"&small;\">&small;</svg>", true},
    };
    for (const auto& c : cases) {
        CZaraXmlDocument doc;
        // Comparing with FALSE turns the BOOL into a bool that can be matched with bLoads. A
        // failed load must also leave a refusal text, which tells the guard from a plain parse
        // error; a text that loads must have a="red" on its root.
        EXPECT_EQ(c.bLoads, LoadText(doc, c.text) != FALSE) << c.text;
        if (!c.bLoads)
            EXPECT_FALSE(doc.GetRefusal().IsEmpty()) << c.text;
        else
            EXPECT_EQ(CString(L"red"), doc.GetDocumentElement().GetAttribute(L"a"));
    }
}
