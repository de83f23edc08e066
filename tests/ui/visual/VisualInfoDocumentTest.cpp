// Visual-info documents: the frame around the container record, loading
// from text, files and resources, saving to files, and damaged input that
// must be refused without changing the document.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "CFile.h"
#include "CFileException.h"
#include "CZaraTagManager.h"
#include "CZaraVisualInfoLoader.h"
#include "CZaraVisualInfoWriter.h"
#include "CZaraVisualInfoXContainer.h"
#include "CZaraVisualInfoXControlElement.h"
#include "CZaraVisualInfoXData.h"
#include "CZaraVisualInfoXDiagramElement.h"
#include "CZaraVisualInfoXElementChart.h"
#include "CZaraVisualInfoXElementDiagramShape.h"
#include "CZaraVisualInfoXGaugeElement.h"
#include "TestFileBytes.h"
#include "VisualInfoTestFixture.h"
#include "ZaraFileName.h"

namespace {

// Takes whole documents through the writer and the loader, as text, as file bytes and as
// resources. SetUp creates a temporary file for each test and TearDown removes it, while Fill
// builds a standard document and TextOfDocument turns a document into text that can be compared.
// Tests of refused input take that text before and after the load, so a partial change shows.
// Tests of failed saves look at the bytes left in the file, with small writer subclasses that
// record a callback or fail on purpose. The last tests cover the factories that pick a class by
// name and the splitting of file names.
class VisualInfoDocumentTest : public VisualInfoTest {
protected:
    void SetUp() override
    {
        VisualInfoTest::SetUp();
        wchar_t szDir[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szDir);
        wchar_t szFile[MAX_PATH] = {};
        ::GetTempFileNameW(szDir, L"vis", 0, szFile);
        // With 0 as its number argument GetTempFileNameW picks an unused name and also creates the
        // file, so an empty file exists before the test body runs.
        m_strFile = szFile;
    }
    // The attribute is reset first because DeleteFileW fails on a read-only file, which one test
    // leaves behind. The results are ignored, since another test has already deleted the file
    // itself.
    void TearDown() override
    {
        ::SetFileAttributesW(m_strFile, FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(m_strFile);
        VisualInfoTest::TearDown();
    }

    std::string ReadBytes() const { return ReadFileBytes(m_strFile); }
    void WriteBytes(const std::string& bytes) const { WriteFileBytes(m_strFile, bytes); }

    // Two charts and a shape, the first with a name that needs UTF-8.
    static void Fill(CZaraVisualInfo& info)
    {
        // The elements are allocated here and never deleted by the tests, so the container is
        // relied on to own them. Many tests count on exactly three elements in this order.
        CZaraVisualInfo::XContainer& container = info.GetContainer();
        container.m_Rect = CRect(0, 0, 640, 480);
        auto* pFirst = new CZaraVisualInfo::XElementChart;
        // In UTF-8 the umlaut takes two bytes and the euro sign three, so a wrong code page or a
        // wrong length shows in the name.
        pFirst->m_ID.m_strName = L"Z\u00e4hler \u20ac";
        pFirst->m_Rect = CRect(10, 10, 100, 100);
        container.m_arElements.Add(pFirst);
        auto* pSecond = new CZaraVisualInfo::XElementChart;
        pSecond->m_ID.m_nValue = 7;
        pSecond->m_bIsVisible = FALSE;
        container.m_arElements.Add(pSecond);
        auto* pShape = new CZaraVisualInfo::XElementDiagramShape;
        pShape->m_nShapeType = 3;
        container.m_arElements.Add(pShape);
    }

    // Documents are compared by their text, so a member that is not written takes no part in the
    // comparison.
    static CString TextOfDocument(const CZaraVisualInfo& info)
    {
        CString str;
        info.WriteToTag(str);
        return str;
    }

    CString m_strFile;
};

TEST_F(VisualInfoDocumentTest, EmptyDocumentWritesRootHeaderAndContainerOnly)
{
    CZaraVisualInfo info;
    EXPECT_EQ(1u, info.GetVersion());
    EXPECT_EQ(0u, info.GetFlags());
    const CString strText = TextOfDocument(info);
    // The header is matched as a whole, which also shows that flags of 0 add no tag to it.
    EXPECT_EQ(0, strText.Find(L"<DARO_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER>"
                              L"<ELEMENT_NAME>Container</ELEMENT_NAME>"));
    EXPECT_LT(0, strText.Find(L"<FILL_BRUSH>"));
    EXPECT_LT(0, strText.Find(L"<SCROLLBARS>"));
    // An empty element list writes no tag at all; -1 is the result of Find when there is no match.
    EXPECT_EQ(-1, strText.Find(L"<ELEMENTS>"));
    // The closing root tag is 17 characters long. Its first match lies exactly that far from the
    // end, so it occurs once and nothing follows it.
    EXPECT_EQ(strText.GetLength() - 17, strText.Find(L"</DARO_CONTAINER>"));
}

TEST_F(VisualInfoDocumentTest, BufferRoundTripKeepsElementsOrderAndVersion)
{
    CZaraVisualInfo info;
    Fill(info);
    const CString strText = TextOfDocument(info);

    CZaraVisualInfo copy;
    CZaraVisualInfoLoader loader(copy);
    ASSERT_TRUE(loader.LoadFromBuffer(strText));
    const CZaraVisualInfo::XContainer& container = copy.GetContainer();
    EXPECT_TRUE(container.m_Rect == CRect(0, 0, 640, 480));
    ASSERT_EQ(3, container.m_arElements.GetSize());
    EXPECT_STREQ(L"Z\u00e4hler \u20ac", container.m_arElements[0]->m_ID.m_strName);
    EXPECT_EQ(7u, container.m_arElements[1]->m_ID.m_nValue);
    EXPECT_FALSE(container.m_arElements[1]->m_bIsVisible);
    EXPECT_STREQ(L"DiagramShape", container.m_arElements[2]->GetElementName());
    // The text comparison covers the written members that are not checked one by one above.
    EXPECT_STREQ(strText, TextOfDocument(copy));

    // Another version is read and written back, never refused.
    CString strVersion7 = strText;
    strVersion7.Replace(L"<VERSION>1</VERSION>", L"<VERSION>7</VERSION>");
    CZaraVisualInfo other;
    ASSERT_TRUE(CZaraVisualInfoLoader(other).LoadFromBuffer(strVersion7));
    EXPECT_EQ(7u, other.GetVersion());
    EXPECT_LT(0, TextOfDocument(other).Find(L"<VERSION>7</VERSION>"));
}

TEST_F(VisualInfoDocumentTest, ReadAcceptsAliasesSkipsUnknownKindsAndToleratesMissingParts)
{
    // Four elements go in and two come out: "Gizmo" is an unknown kind and the next element has no
    // name. Both carry a RECT ahead of the container's own, so the container must take 0, 0, 50,
    // 60 and not the first RECT in the text. The unknown OTHER tag and the empty header must not
    // stop the read.
    const CString strText =
        L"<DARO_CONTAINER><OTHER>ignored</OTHER><HEADER></HEADER><CONTAINER><ELEMENTS>"
        L"<ELEMENT><ELEMENT_NAME>Shape</ELEMENT_NAME><SHAPE_TYPE>2</SHAPE_TYPE></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Gizmo</ELEMENT_NAME><RECT>9, 9, 9, 9</RECT></ELEMENT>"
        L"<ELEMENT><RECT>8, 8, 8, 8</RECT></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Chart</ELEMENT_NAME><RECT>1, 2, 3, 4</RECT></ELEMENT>"
        L"</ELEMENTS><RECT>0, 0, 50, 60</RECT></CONTAINER></DARO_CONTAINER>";
    CZaraVisualInfo info;
    ASSERT_TRUE(info.ReadFromTag(strText));
    // The empty header gives no version, so the default of 1 stays.
    EXPECT_EQ(1u, info.GetVersion());
    const CZaraVisualInfo::XContainer& container = info.GetContainer();
    EXPECT_TRUE(container.m_Rect == CRect(0, 0, 50, 60));
    ASSERT_EQ(2, container.m_arElements.GetSize());
    // "Shape" is an alias on reading; the element reports its full name, "DiagramShape".
    EXPECT_STREQ(L"DiagramShape", container.m_arElements[0]->GetElementName());
    EXPECT_EQ(2, static_cast<CZaraVisualInfo::XElementDiagramShape*>(container.m_arElements[0])->m_nShapeType);
    EXPECT_TRUE(container.m_arElements[1]->m_Rect == CRect(1, 2, 3, 4));

    // No container at all: the defaults stay.
    CZaraVisualInfo bare;
    EXPECT_TRUE(bare.ReadFromTag(L"<DARO_CONTAINER><HEADER/><HEADER></HEADER></DARO_CONTAINER>"));
    EXPECT_EQ(0, bare.GetContainer().m_arElements.GetSize());
}

TEST_F(VisualInfoDocumentTest, DamagedTextIsRefusedAndLeavesTheDocumentAsItWas)
{
    CZaraVisualInfo source;
    Fill(source);
    const CString strGood = TextOfDocument(source);
    // "root only opened" loses just the final ">", so the closing root tag is incomplete. The
    // cases with a wrong root or no header carry a rectangle of 1, 1, 1, 1, which would show in
    // the document if the loader applied it before refusing.
    const struct {
        const wchar_t* pszCase;
        CString strText;
    } cases[] = {
        {L"empty", CString()},
        {L"truncated", strGood.Left(strGood.GetLength() / 2)},
        {L"root only opened", strGood.Left(strGood.GetLength() - 1)},
        {L"unknown root", L"<OTHER_ROOT><HEADER></HEADER><CONTAINER><RECT>1, 1, 1, 1</RECT></CONTAINER></OTHER_ROOT>"},
        {L"no header", L"<DARO_CONTAINER><CONTAINER><RECT>1, 1, 1, 1</RECT></CONTAINER></DARO_CONTAINER>"},
        // A grid's own header must not pass for the document's.
        {L"header only inside an element",
         L"<DARO_CONTAINER><CONTAINER><ELEMENTS><ELEMENT><ELEMENT_NAME>ControlGrid</ELEMENT_NAME>"
         L"<HEADER><VERSION>1</VERSION></HEADER></ELEMENT></ELEMENTS></CONTAINER></DARO_CONTAINER>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CZaraVisualInfo info;
        // The target is filled first, so that both a partial load and a document emptied before
        // the refusal would change its text.
        Fill(info);
        const CString strBefore = TextOfDocument(info);
        CZaraVisualInfoLoader loader(info);
        EXPECT_FALSE(loader.LoadFromBuffer(c.strText));
        EXPECT_STREQ(strBefore, TextOfDocument(info));
    }
    CZaraVisualInfo info;
    EXPECT_FALSE(CZaraVisualInfoLoader(info).LoadFromBuffer(NULL));
}

TEST_F(VisualInfoDocumentTest, FileRoundTripWritesUtf8WithDeclarationAndNoMark)
{
    // The line break and tab looked for before HEADER below depend on this setting. It is made on
    // the class, not on the writer.
    CZaraTagManager::SetFormatting(TRUE);
    CZaraVisualInfo info;
    Fill(info);
    CZaraVisualInfoWriter writer(info);
    ASSERT_TRUE(writer.Save(m_strFile));

    const std::string bytes = ReadBytes();
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<DARO_CONTAINER>";
    // Position 0 means that not even a byte order mark stands before the declaration.
    EXPECT_EQ(0u, bytes.find(declaration));
    // The bytes C3 A4 are the umlaut and E2 82 AC the euro sign, so this proves the encoding
    // independently of the loader.
    EXPECT_NE(std::string::npos, bytes.find("<NAME>Z\xC3\xA4hler \xE2\x82\xAC</NAME>"));
    EXPECT_NE(std::string::npos, bytes.find("\r\n\t<HEADER>"));
    const std::string closing = "</DARO_CONTAINER>";
    // The closing tag must be the last thing in the file, without a line break or a zero after it.
    EXPECT_EQ(bytes.size() - closing.size(), bytes.rfind(closing));

    CZaraVisualInfo copy;
    CZaraVisualInfoLoader loader(copy);
    ASSERT_TRUE(loader.LoadFromFile(m_strFile));
    EXPECT_STREQ(TextOfDocument(info), TextOfDocument(copy));
    ASSERT_EQ(3, copy.GetContainer().m_arElements.GetSize());
    EXPECT_STREQ(L"Z\u00e4hler \u20ac", copy.GetContainer().m_arElements[0]->m_ID.m_strName);
}

TEST_F(VisualInfoDocumentTest, DamagedFilesAreRefusedWithoutTouchingTheDocument)
{
    CZaraVisualInfo source;
    Fill(source);
    ASSERT_TRUE(CZaraVisualInfoWriter(source).Save(m_strFile));
    const std::string good = ReadBytes();
    // The offset of the umlaut's first byte lets a case below cut the file between its two bytes.
    const size_t nUmlaut = good.find("\xC3\xA4");
    ASSERT_NE(std::string::npos, nUmlaut);
    // "cut inside a character" keeps C3 and drops A4 and everything after it. The UTF-16 case
    // passes its length of 6 because the bytes contain zeros; without it the string would end
    // after "<".
    const struct {
        const char* pszCase;
        std::string bytes;
    } cases[] = {
        {"empty", std::string()},
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut inside a character", good.substr(0, nUmlaut + 1)},
        {"one character", "<"},
        {"one byte that is not UTF-8", "\xE4"},
        {"UTF-16", std::string("\xFF\xFE<\0D\0", 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // Each case overwrites the same file, so the good document saved above survives only in
        // memory.
        WriteBytes(c.bytes);
        CZaraVisualInfo info;
        Fill(info);
        const CString strBefore = TextOfDocument(info);
        EXPECT_FALSE(CZaraVisualInfoLoader(info).LoadFromFile(m_strFile));
        EXPECT_STREQ(strBefore, TextOfDocument(info));
    }
    CZaraVisualInfo info;
    // The same loader is used for a missing file, a null path and an empty path; each must return
    // FALSE.
    CZaraVisualInfoLoader loader(info);
    ::DeleteFileW(m_strFile);
    EXPECT_FALSE(loader.LoadFromFile(m_strFile));
    EXPECT_FALSE(loader.LoadFromFile(NULL));
    EXPECT_FALSE(loader.LoadFromFile(L""));
}

// A byte sequence that is not UTF-8 reads as a replacement character; the
// rest of the document loads as it was saved.
TEST_F(VisualInfoDocumentTest, BytesThatAreNotUtf8LoadAsReplacementCharacters)
{
    CZaraVisualInfo source;
    Fill(source);
    ASSERT_TRUE(CZaraVisualInfoWriter(source).Save(m_strFile));
    const std::string good = ReadBytes();
    // Each case swaps the two bytes of the umlaut for one byte that cannot stand alone, and
    // expects exactly one replacement character. With C3 the next byte is the "h" of the name,
    // which is no continuation byte and so must survive as a letter.
    const struct {
        const char* pszCase;
        const char* pszFrom;  // UTF-8 in the saved name
        const char* pszTo;
        const wchar_t* pszName;
    } cases[] = {
        {"Latin-1 letter", "\xC3\xA4", "\xE4", L"Z\ufffdhler \u20ac"},
        {"continuation byte alone", "\xC3\xA4", "\xA4", L"Z\ufffdhler \u20ac"},
        {"lead byte without its continuation", "\xC3\xA4", "\xC3", L"Z\ufffdhler \u20ac"},
        {"byte that never occurs", "\xC3\xA4", "\xFF", L"Z\ufffdhler \u20ac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        std::string bytes = good;
        const size_t nAt = bytes.find(c.pszFrom);
        ASSERT_NE(std::string::npos, nAt);
        // The new text is one byte shorter than the old, so the rest of the file moves forward by
        // one.
        bytes.replace(nAt, strlen(c.pszFrom), c.pszTo);
        WriteBytes(bytes);

        CZaraVisualInfo info;
        ASSERT_TRUE(CZaraVisualInfoLoader(info).LoadFromFile(m_strFile));
        ASSERT_EQ(3, info.GetContainer().m_arElements.GetSize());
        EXPECT_STREQ(c.pszName, info.GetContainer().m_arElements[0]->m_ID.m_strName);
        // The name is the only expected difference. Putting the original back lets the full text
        // comparison prove that everything else loaded unchanged.
        info.GetContainer().m_arElements[0]->m_ID.m_strName = source.GetContainer().m_arElements[0]->m_ID.m_strName;
        EXPECT_STREQ(TextOfDocument(source), TextOfDocument(info));
    }
}

class ReadOnlyRecorder : public CZaraVisualInfoWriter {
public:
    using CZaraVisualInfoWriter::CZaraVisualInfoWriter;
    // Save reports a read-only target through this callback. Keeping the names lets the test check
    // both the number of calls and the path passed.
    void OnReadOnlyFile(const CString& strFileName) override { m_arReadOnly.Add(strFileName); }
    CStringArray m_arReadOnly;
};

TEST_F(VisualInfoDocumentTest, ReadOnlyFilesAndEmptyPathsAreNotWritten)
{
    // The content has to be written before the attribute is set, because a read-only file can no
    // longer be opened for writing.
    WriteBytes("keep me");
    ASSERT_TRUE(::SetFileAttributesW(m_strFile, FILE_ATTRIBUTE_READONLY));
    CZaraVisualInfo info;
    Fill(info);
    ReadOnlyRecorder writer(info);
    EXPECT_FALSE(writer.Save(m_strFile));
    ASSERT_EQ(1, writer.m_arReadOnly.GetSize());
    EXPECT_STREQ(m_strFile, writer.m_arReadOnly[0]);
    // The sink refuses it too, when called without the check.
    EXPECT_FALSE(writer.WriteInfo(m_strFile));
    EXPECT_EQ("keep me", ReadBytes());

    EXPECT_FALSE(writer.Save(CString()));
    EXPECT_FALSE(writer.WriteInfo(CString()));

    CStringArray arFiles;
    arFiles.Add(m_strFile + L".absent");
    // A file that does not exist yet counts as writable. Adding one read-only file to the list is
    // enough to make the whole check fail.
    EXPECT_TRUE(writer.CheckFiles(arFiles));
    arFiles.Add(m_strFile);
    EXPECT_FALSE(writer.CheckFiles(arFiles));
}

// Writes half of its text, then fails as a full disk would.
class FailingSink : public CZaraBaseInfoWriter::CFileWriter {
public:
    // The flag picks the way of failing: TRUE raises an MFC file exception, FALSE returns failure
    // from Write. Save has to cope with both.
    explicit FailingSink(BOOL bThrow) : m_bThrow(bThrow) {}
    BOOL Write(CFile& file) override
    {
        // Four bytes go out before the failure, so a writer working directly on the target would
        // leave "half" in place of the old content.
        file.Write("half", 4);
        if (m_bThrow)
            AfxThrowFileException(CFileException::diskFull);
        return FALSE;
    }
    // Binary mode is added to the base flags and does not replace them, so the file is still
    // opened the way the base class needs.
    UINT GetOpenFlags() const override { return CFileWriter::GetOpenFlags() | CFile::typeBinary; }

private:
    BOOL m_bThrow;
};

TEST_F(VisualInfoDocumentTest, FailedWriteKeepsTheFileThatWasThere)
{
    WriteBytes("previous document");
    // The backslash is kept, so a pattern can be appended directly: "C:\Temp\vis1.tmp" has its
    // last one at index 7, and Left(8) gives "C:\Temp\".
    const CString strFolder = m_strFile.Left(m_strFile.ReverseFind(L'\\') + 1);
    // Counts files in the target's folder that match the scratch pattern. The test's own file
    // starts with "vis" and is not counted.
    auto countScratch = [&strFolder]() {
        int nCount = 0;
        WIN32_FIND_DATAW data;
        HANDLE h = ::FindFirstFileW(strFolder + L"zvi*.tmp", &data);
        // FindFirstFileW already delivers the first match, hence the loop counts before it asks
        // for the next one. Without a match there is no handle to close.
        if (h != INVALID_HANDLE_VALUE) {
            do
                ++nCount;
            while (::FindNextFileW(h, &data));
            ::FindClose(h);
        }
        return nCount;
    };
    // The temporary folder is shared and may already hold matching files, so the count is compared
    // with this one and not with zero.
    const int nScratchBefore = countScratch();
    for (const BOOL bThrow : {TRUE, FALSE}) {
        SCOPED_TRACE(bThrow ? "throws" : "returns FALSE");
        FailingSink sink(bThrow);
        EXPECT_FALSE(sink.Save(m_strFile));
        EXPECT_EQ("previous document", ReadBytes());
        // A scratch file must not stay behind after either kind of failure.
        EXPECT_EQ(nScratchBefore, countScratch());
    }
    // A folder that does not exist: nothing written, FALSE.
    CZaraVisualInfo info;
    // The ".absent" name is used as a folder here, so there is no place to create the file.
    EXPECT_FALSE(CZaraVisualInfoWriter(info).Save(m_strFile + L".absent\\panel.xml"));
}

TEST_F(VisualInfoDocumentTest, TextAndBinarySinksWriteWhatTheyHold)
{
    CZaraVisualInfo info;
    CZaraVisualInfoWriter writer(info);
    CStringArray arLines;
    arLines.Add(L"first");
    arLines.Add(L"second");
    ASSERT_TRUE(writer.SaveText(m_strFile, arLines));
    std::string text = ReadBytes();
    // Carriage returns are dropped so that the check holds for either style of line end. The
    // condition searches again on each pass and ends the loop when none is left.
    for (size_t n; (n = text.find('\r')) != std::string::npos;)
        text.erase(n, 1);
    // The line break stands between the lines only; none follows the last one.
    EXPECT_EQ("first\nsecond", text);

    // A zero, a byte of FF and a bare line feed would be cut off or changed if the data were
    // handled as text.
    const BYTE bytes[] = {0, 1, 0xFF, '\n'};
    ASSERT_TRUE(writer.SaveBinary(m_strFile, bytes, sizeof(bytes)));
    EXPECT_EQ(std::string("\0\1\xFF\n", 4), ReadBytes());
    // Nothing to write still makes the file, empty.
    ASSERT_TRUE(writer.SaveBinary(m_strFile, NULL, 0));
    // The four bytes of the previous save must be gone, so saving nothing also empties an existing
    // file.
    EXPECT_EQ(std::string(), ReadBytes());
}

TEST_F(VisualInfoDocumentTest, ResourcesAreFoundByNameOrLowWordOfTheirId)
{
    // A null name gives the module of the running program, where the sample resources are looked
    // up.
    HINSTANCE hModule = ::GetModuleHandleW(NULL);
    {
        CZaraVisualInfo info;
        CZaraVisualInfoLoader loader(info);
        ASSERT_TRUE(loader.LoadFromResource(L"VISINFO_SAMPLE", NULL, hModule));
        EXPECT_EQ(hModule, loader.GetLastInstance());
        ASSERT_EQ(1, info.GetContainer().m_arElements.GetSize());
        EXPECT_TRUE(info.GetContainer().m_arElements[0]->m_Rect == CRect(1, 2, 3, 4));
    }
    {
        CZaraVisualInfo info;
        // 0x10000 + 301 is 65837. Only the low 16 bits are used, so the loader finds resource 301.
        ASSERT_TRUE(CZaraVisualInfoLoader(info).LoadFromResourceId(0x10000 + 301, NULL, hModule));
        EXPECT_TRUE(info.GetContainer().m_Rect == CRect(5, 6, 7, 8));
    }
    {
        CZaraVisualInfo info;
        // The second argument is the resource type. The same name under another type is a
        // different document, told apart here by its version 3.
        ASSERT_TRUE(CZaraVisualInfoLoader(info).LoadFromResource(L"VISINFO_SAMPLE", L"OTHER_XML", hModule));
        EXPECT_EQ(3u, info.GetVersion());
    }
    CZaraVisualInfo info;
    // One loader goes through three failed loads and then a good one, so a failure must not keep
    // it from loading again.
    CZaraVisualInfoLoader loader(info);
    EXPECT_FALSE(loader.LoadFromResource(NULL, NULL, hModule));
    EXPECT_FALSE(loader.LoadFromResource(L"NO_SUCH_RESOURCE", NULL, hModule));
    EXPECT_FALSE(loader.LoadFromResourceId(309, NULL, hModule));
    // A byte that is not UTF-8 reads as a replacement character.
    ASSERT_TRUE(loader.LoadFromResource(L"VISINFO_LATIN1", NULL, hModule));
    EXPECT_TRUE(info.GetContainer().m_Rect == CRect(1, 1, 1, 1));
    ASSERT_EQ(1, info.GetContainer().m_arElements.GetSize());
    EXPECT_STREQ(L"Z\ufffdhler", info.GetContainer().m_arElements[0]->m_ID.m_strName);
}

TEST_F(VisualInfoDocumentTest, DocumentFactoriesMakeTheirOwnKindsOnly)
{
    // The general factory accepts aliases, such as "Table" for "DiagramTable", and respects case,
    // so "shape" makes nothing. "TagCloud" shows that an element can come from the general factory
    // without belonging to the gauge, diagram or control factory.
    const struct {
        const wchar_t* pszName;
        const wchar_t* pszAll;  // what the element factory makes, NULL for nothing
        bool bGauge, bDiagram, bControl;
    } cases[] = {
        {L"Table", L"DiagramTable", false, true, false},
        {L"Shape", L"DiagramShape", false, true, false},
        {L"Connector", L"DiagramConnector", false, true, false},
        {L"ControlGrid", L"ControlGrid", false, false, true},
        {L"TagCloud", L"TagCloud", false, false, false},
        {L"shape", NULL, false, false, false},
        {L"", NULL, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CZaraVisualInfo::XElement> pAll(CZaraVisualInfo::CreateElementByName(c.pszName));
        // Only the presence of an object is compared here. The assertion ends the test on a
        // mismatch, so the name check below never meets an object without an expected name.
        ASSERT_EQ(c.pszAll != NULL, pAll != nullptr);
        if (pAll) {
            EXPECT_STREQ(c.pszAll, pAll->GetElementName());
        }
        // The factories hand over new objects, and the smart pointers free them at the end of each
        // pass.
        std::unique_ptr<CZaraVisualInfo::XElement> pGauge(CZaraVisualInfo::CreateGaugeElement(c.pszName));
        std::unique_ptr<CZaraVisualInfo::XElement> pDiagram(CZaraVisualInfo::CreateDiagramElement(c.pszName));
        std::unique_ptr<CZaraVisualInfo::XElement> pControl(CZaraVisualInfo::CreateControlElement(c.pszName));
        EXPECT_EQ(c.bGauge, pGauge != nullptr);
        EXPECT_EQ(c.bDiagram, pDiagram != nullptr);
        EXPECT_EQ(c.bControl, pControl != nullptr);
    }

    std::unique_ptr<CZaraVisualInfo::XData> pData(CZaraVisualInfo::CreateDataByName(L"DataDiagramText"));
    EXPECT_NE(nullptr, pData);
    // "Chart" names an element, not a data object, so the data factory must return null.
    std::unique_ptr<CZaraVisualInfo::XData> pNone(CZaraVisualInfo::CreateDataByName(L"Chart"));
    EXPECT_EQ(nullptr, pNone);
    // From text the data factory reads "DATA_NAME", not "ELEMENT_NAME".
    std::unique_ptr<CZaraVisualInfo::XData> pText(CZaraVisualInfo::CreateData(
        L"<ELEMENT_NAME>Chart</ELEMENT_NAME><DATA_NAME>DataDiagramText</DATA_NAME><DATA_VALUE>2.5</DATA_VALUE>"));
    ASSERT_NE(nullptr, pText);
    EXPECT_DOUBLE_EQ(2.5, pText->m_dblValue);
    std::unique_ptr<CZaraVisualInfo::XElement> pElement(
        CZaraVisualInfo::CreateElement(L"<ELEMENT_NAME>Chart</ELEMENT_NAME><RECT>1, 2, 3, 4</RECT>"));
    ASSERT_NE(nullptr, pElement);
    EXPECT_TRUE(pElement->m_Rect == CRect(1, 2, 3, 4));
}

TEST(VisualInfoFileNameTest, SplitsNameAndExtension)
{
    // The extension starts at the last dot after the last separator and keeps that dot. In
    // "dir.v2/panel" the only dot belongs to the folder, so the extension is empty; in ".hidden"
    // the dot comes first, so the name is empty.
    const struct {
        const wchar_t* pszPath;
        const wchar_t* pszName;
        const wchar_t* pszExt;
    } cases[] = {
        {L"C:\\Data\\panel.xml", L"panel", L".xml"},
        {L"panel", L"panel", L""},
        {L"dir.v2/panel", L"panel", L""},
        {L"C:archive.tar.gz", L"archive.tar", L".gz"},
        {L"\\\\server\\share\\.hidden", L"", L".hidden"},
        {L"", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszPath);
        // Both outputs start with old content, so a part that is missing from the path must be
        // cleared and not just left alone.
        CString strName = L"stale";
        CString strExt = L"stale";
        zara::SplitFileName(c.pszPath, strName, strExt);
        EXPECT_STREQ(c.pszName, strName);
        EXPECT_STREQ(c.pszExt, strExt);
    }
    CString strName;
    CString strExt;
    // Both parts are 300 characters long and each is cut to 255, so an overlong path gives
    // shortened parts and not an error.
    zara::SplitFileName(CString(L'n', 300) + L"." + CString(L'e', 300), strName, strExt);
    EXPECT_EQ(255, strName.GetLength());
    EXPECT_EQ(255, strExt.GetLength());
}

}  // namespace
