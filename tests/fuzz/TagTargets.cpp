// The tag text format: every plain and composite value the tag manager
// reads, and whole visual-info documents (containers with gauges, charts
// and diagrams, each object a record of tags) as a user's file holds them.

#include "FuzzTarget.h"
#include "UseLoaded.h"
#include "VisualCanvas.h"
#include "DibPool.h"

#include "CZaraAnalogClock.h"
#include "CZaraBaseInfoLoader.h"
#include "CZaraBrush.h"
#include "CZaraChartVisualObject.h"
#include "CZaraCircularGaugeImpl.h"
#include "CZaraCircularGaugePointer.h"
#include "CZaraColor.h"
#include "CZaraDiagramConnector.h"
#include "CZaraDiagramShape.h"
#include "CZaraDiagramTableShape.h"
#include "CZaraDiagramVisualContainer.h"
#include "CZaraImage.h"
#include "CZaraLinearGaugeImpl.h"
#include "CZaraLinearGaugePointer.h"
#include "CZaraNumericIndicatorImpl.h"
#include "CZaraStrokeStyle.h"
#include "CZaraTagManager.h"
#include "CZaraTextFormat.h"
#include "CZaraToolTipParams.h"

#include <stdexcept>
#include <string>

namespace fuzz {

namespace {

// ---- plain and composite values

std::vector<Bytes> ValueSeeds()
{
    // The seed is one text with a tag for each of the reads in ReadValues, under the same names.
    // Most are made by the tag manager's own writers, so the seed follows the format those
    // produce. A tag renamed or dropped here makes ReadValues refuse the seed.
    typedef CZaraTagManager T;
    CString text;
    T::AppendTag(text, T::WriteTag(L"STRING", L"hello, world"));
    T::AppendTag(text, T::WriteXmlString(L"XML", L"a < b & \"c\"\r\nline"));
    T::AppendTag(text, T::WriteBool(L"BOOL", TRUE, FALSE));
    T::AppendTag(text, T::WriteInt(L"INT", -42, 0));
    // 4000000000 is above 2147483647, the largest signed 32-bit number, so it takes the unsigned
    // path to come through unchanged.
    T::AppendTag(text, T::WriteUInt(L"UINT", 4000000000u, 0));
    T::AppendTag(text, T::WriteInt(L"DWORD", 65536, 0));
    T::AppendTag(text, T::WriteDouble(L"DOUBLE", 2.5e-3, 0));
    T::AppendTag(text, T::WritePoint(L"POINT", CPoint(-3, 4), CPoint()));
    T::AppendTag(text, T::WriteDoublePair(L"SIZE", CZaraSize(10.5, 20), CZaraSize()));
    T::AppendTag(text, T::WriteRect(L"RECT", CRect(1, 2, 30, 40), CRect()));
    T::AppendTag(text, T::WriteColor(L"COLOR", RGB(10, 20, 30)));
    T::AppendTag(text, T::WriteDAROColor(L"DCOLOR", CZaraColor(0.5, 0.25, 1.0, 0.5)));
    CZaraBrush brush(CZaraColor(1.0, 0.0, 0.0, 1.0), CZaraColor(0.0, 0.0, 1.0, 0.5), 3, 0.75);
    T::AppendTag(text, T::WriteBrush(L"BRUSH", brush));
    T::AppendTag(text, T::WriteTextFormat(L"FONT", CZaraTextFormat(L"Segoe UI", 12.5f, FW_BOLD, 1)));
    T::AppendTag(text, T::WriteStrokeStyle(L"STROKE", CZaraStrokeStyle(1, 2, 1, 2, 4.0f, 3, 0.5f)));
    CZaraImage image(301, L"PNG");
    T::AppendTag(text, T::WriteTag(L"IMAGE", T::FormatImage(image, TRUE)));
    T::AppendTag(text, L"<TIP><BALLON>TRUE</BALLON><COLOR_FILL>255, 0, 0</COLOR_FILL>"
                       L"<GRADIENT_ANGLE>45</GRADIENT_ANGLE><MAX_DESC_WIDTH>120</MAX_DESC_WIDTH></TIP>");
    // Written by hand like the tip above: the two semicolons in a row put an empty item in the
    // middle, and the spaces after the others are left for ParseList to handle.
    T::AppendTag(text, L"<LIST>a; b;; c</LIST>");
    return {Utf8(std::wstring(text.GetString()))};
}

// Adds up the reads that succeed, relying on TRUE being 1. A failed read doesn't end the function,
// so an input with one broken tag still reaches the readers after it.
Outcome ReadValues(const Bytes& input)
{
    const std::wstring text = Wide(input);
    // Handed over as a C string, so the text ends at the first NUL the input holds.
    CZaraTagManager tm(text.c_str());
    int nRead = 0;
    CString str;
    nRead += tm.ReadString(L"STRING", str);
    nRead += tm.ReadXmlString(L"XML", str);
    BOOL b = FALSE;
    nRead += tm.ReadBool(L"BOOL", b);
    int n = 0;
    nRead += tm.ReadInt(L"INT", n);
    UINT u = 0;
    nRead += tm.ReadUInt(L"UINT", u);
    DWORD dw = 0;
    nRead += tm.ReadDWord(L"DWORD", dw);
    double d = 0;
    nRead += tm.ReadDouble(L"DOUBLE", d);
    CPoint pt;
    nRead += tm.ReadPoint(L"POINT", pt);
    CZaraSize size;
    nRead += tm.ReadDAROSize(L"SIZE", size);
    CRect rect;
    nRead += tm.ReadRect(L"RECT", rect);
    COLORREF clr = 0;
    nRead += tm.ReadColor(L"COLOR", clr);
    CZaraColor color;
    nRead += tm.ReadDAROColor(L"DCOLOR", color);
    CZaraBrush brush;
    nRead += tm.ReadBrush(L"BRUSH", brush);
    CZaraTextFormat format;
    nRead += tm.ReadTextFormat(L"FONT", format);
    CZaraStrokeStyle stroke;
    nRead += tm.ReadStrokeStyle(L"STROKE", stroke);
    CString strImage;
    CZaraImage image;
    // Counts as one read: the tag must be there and its text must parse. ParseImage is skipped
    // when the tag is missing.
    nRead += tm.ReadString(L"IMAGE", strImage) && CZaraTagManager::ParseImage(strImage, image);
    CZaraToolTipParams params;
    nRead += tm.ReadToolTipParams(L"TIP", params);
    CString strList;
    CStringArray parts;
    nRead += tm.ReadString(L"LIST", strList) && CZaraTagManager::ParseList(strList, L";", parts);
    // What was read writes back and reads again.
    CZaraBrush again;
    // Runs whether or not the brush was read; after a failed read it works on whatever the brush
    // then holds. The result has no part in the outcome.
    CZaraTagManager::ParseBrush(CZaraTagManager::FormatBrush(brush, TRUE), again);
    CZaraTextFormat formatAgain;
    CZaraTagManager::ParseTextFormat(CZaraTagManager::FormatTextFormat(format), formatAgain);
    // 18 is the number of additions to nRead above. A new read has to raise it and needs its tag
    // in ValueSeeds, or the valid seed counts as refused.
    return nRead == 18 ? Outcome::Accepted : Outcome::Refused;
}

// ---- visual-info documents

std::wstring g_strTemp;

// Saves through the file at g_strTemp and returns its bytes, so the target's setUp must have
// filled in that path first. An empty result means the save failed.
Bytes SavedDocument(CZaraVisualContainer& container)
{
    Bytes bytes;
    if (!container.SaveToFile(g_strTemp.c_str()))
        return bytes;
    bytes = ReadBytes(g_strTemp);
    ::DeleteFileW(g_strTemp.c_str());
    return bytes;
}

// Builds two documents: a diagram with a chart, a shape, a table and a connector, and a plain
// container with two gauges and a clock. LoadDocument reads both into a diagram container.
std::vector<Bytes> DocumentSeeds()
{
    std::vector<Bytes> seeds;
    {
        CZaraDiagramVisualContainer container;
        auto* pChart = new CZaraChartVisualObject(NULL);
        pChart->SetChartType(3, 1, FALSE, TRUE);
        pChart->SetRect(CZaraRect(0, 0, 200, 150));
        pChart->SetName(L"Totals");
        container.Add(pChart);
        auto* pShape = new CZaraDiagramShape;
        pShape->m_shapeType = 2;
        pShape->SetRect(CZaraRect(210, 0, 280, 50));
        // The ID returned here and the table's below are what the connector's end points refer to,
        // so both items are added before the link is built.
        const CZaraDiagramItemID idShape = container.AddItem(pShape);
        auto* pTable = new CZaraDiagramTableShape;
        pTable->SetCaption(TRUE);
        pTable->SetRect(CZaraRect(210, 80, 300, 160));
        const CZaraDiagramItemID idTable = container.AddItem(pTable);
        auto* pLink = new CZaraDiagramConnector;
        pLink->m_arPoints.Add(CZaraDiagramAnchorPoint(idShape, 0));
        pLink->m_arPoints.Add(CZaraDiagramAnchorPoint(idTable, 3));
        container.AddConnector(pLink);
        seeds.push_back(SavedDocument(container));
    }
    {
        CZaraVisualContainer container;
        auto* pCircular = new CZaraCircularGaugeImpl;
        // The range crosses zero, giving a negative lower bound; the value 10 set below lies
        // inside it.
        pCircular->SetRange(-50, 50);
        pCircular->AddPointer(CZaraCircularGaugePointer(1, 0.7, 2.0), 0, FALSE);
        pCircular->SetValue(10, 1, 0, FALSE);
        pCircular->AddSubGauge(new CZaraNumericIndicatorImpl(0));
        pCircular->SetRect(CZaraRect(0, 0, 120, 120));
        container.Add(pCircular);
        auto* pLinear = new CZaraLinearGaugeImpl;
        pLinear->AddPointer(CZaraLinearGaugePointer(0, 0.5, 4.0));
        pLinear->SetRect(CZaraRect(130, 0, 330, 40));
        container.Add(pLinear);
        auto* pClock = new CZaraAnalogClock;
        pClock->SetRect(CZaraRect(0, 130, 90, 220));
        container.Add(pClock);
        seeds.push_back(SavedDocument(container));
    }
    return seeds;
}

// Text that doesn't decode or load is an ordinary refusal. Once a document has loaded, a failure
// to save it or load it again is thrown as an exception instead, since the program is then
// rejecting its own output.
Outcome LoadDocument(const Bytes& input)
{
    // As a file is read: UTF-8 to text, then the document.
    CString text;
    if (!CZaraBaseInfoLoader::DecodeUtf8(input.data(), static_cast<DWORD>(input.size()), text))
        return Outcome::Refused;
    CZaraDiagramVisualContainer container;
    if (!container.LoadFromBuffer(text))
        return Outcome::Refused;
    DrawContainer(container);
    // Used; what it holds then saves again whole, and the saved file loads
    // as it was.
    CZaraDiagramVisualContainer reloaded;
    // The general uses of a container, with save and load replaced by the two lambdas below. They
    // hold references to container and reloaded, so both must outlive the UseLoaded call.
    Loaded loaded = VisualContainerUse(container);
    loaded.save = [&container] {
        if (!container.SaveToFile(g_strTemp.c_str()))
            throw std::runtime_error("a loaded document was not saved again: " +
                                     std::string(CStringA(container.GetSaveError()).GetString()));
        return true;
    };
    loaded.load = [&container, &reloaded] {
        // Reads the file the save lambda wrote, so save has to run first. The file is deleted
        // before the result is checked, so a refused document leaves nothing behind when the
        // exception is thrown.
        const BOOL bReloaded = reloaded.LoadFromFile(g_strTemp.c_str());
        ::DeleteFileW(g_strTemp.c_str());
        if (!bReloaded)
            throw std::runtime_error("a saved document was refused: " +
                                     std::string(CStringA(reloaded.GetLoadError()).GetString()));
        // Compares the number of objects, not their contents.
        if (reloaded.GetCount() != container.GetCount())
            throw std::runtime_error("a saved document loaded with another number of objects");
        DrawContainer(reloaded);
        return true;
    };
    UseLoaded(loaded);
    return Outcome::Accepted;
}

// Collects the distinct tags of the seeds, in order of first appearance, as dictionary words. From
// "<INT>-42</INT>" it takes "<INT>" and "</INT>".
std::vector<std::string> TagNames(const std::vector<Bytes>& seeds)
{
    std::vector<std::string> names;
    for (const Bytes& seed : seeds) {
        const std::string text(seed.begin(), seed.end());
        for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
            const size_t end = text.find('>', at);
            // With the limit of 40, the longest tag kept has 41 characters, brackets included.
            // Skipping still moves the search on to the next '<'.
            if (end == std::string::npos || end - at > 40)
                continue;
            const std::string tag = text.substr(at, end - at + 1);
            if (std::find(names.begin(), names.end(), tag) == names.end())
                names.push_back(tag);
        }
    }
    return names;
}

}  // namespace

void AddTagTargets(std::vector<Target>& targets)
{
    Target values;
    values.name = "tag-values";
    values.seeds = ValueSeeds;
    values.run = ReadValues;
    // Calls ValueSeeds while the targets are being registered, before any setUp, so that function
    // must not depend on one.
    values.dictionary = TagNames(ValueSeeds());
    targets.push_back(values);

    Target documents;
    documents.name = "visual-info";
    documents.setUp = [] {
        // The gauges' layers and the charts make and drop bitmaps at every draw.
        std::string why;
        // A missing pool is reported and the run goes on without it.
        if (!UseDibPool(why))
            std::printf("visual-info: every bitmap is made anew (%s)\n", why.c_str());
        // The chart and diagram records come with their libraries, linked whole.
        wchar_t dir[MAX_PATH];
        ::GetTempPathW(MAX_PATH, dir);
        wchar_t path[MAX_PATH];
        // The process ID keeps runs going on at the same time from sharing a file. GetTempPathW
        // ends its path with a backslash, so none is added.
        std::swprintf(path, MAX_PATH, L"%lsard_fuzz_%lu_visual.xml", dir, ::GetCurrentProcessId());
        g_strTemp = path;
    };
    documents.tearDown = [] {
        DropCanvas();
        DropDibPool();
    };
    documents.seeds = DocumentSeeds;
    documents.run = LoadDocument;
    // Listed by hand rather than taken from the seeds: DocumentSeeds needs the temporary path,
    // which isn't set until setUp runs.
    documents.dictionary = {"<ELEMENT>", "</ELEMENT>", "<RECT>", "<POINTERS>", "<SCALE_ID>", "<DATA_VALUE>",
                            "<ELEMENTS>", "<CONTAINER>", "<ELEMENT_NAME>", "<VERSION>", "<HEADER>", "&lt;",
                            "<![CDATA[", "]]>", "<!--", "-->"};
    targets.push_back(documents);
}

}  // namespace fuzz
