// Visual-info documents holding an object of every element kind (gauges,
// the tag cloud, the tree map, tiles, hosted edits, charts and the diagram's
// records, custom records made into items of every class among them), the
// tiles view's stored arrangement and the application bar's stored state.
//
// A document that loads must save again whole: every object made from it
// has a record. A tiles state that is refused leaves the tiles as they
// were; an application bar never stands off the screen nor reserves more
// than half of it.

#include "FuzzTarget.h"
#include "RegistryValues.h"
#include "UseLoaded.h"
#include "VisualCanvas.h"
#include "DibPool.h"

#include "CZaraAppBarWnd.h"
#include "CZaraBaseInfoLoader.h"
#include "CZaraChartVisualObject.h"
#include "CZaraCircularProgressIndicatorImpl.h"
#include "CZaraColorIndicatorImpl.h"
#include "CZaraDiagramConnector.h"
#include "CZaraDiagramElbowConnector.h"
#include "CZaraDiagramImageObject.h"
#include "CZaraDiagramShape.h"
#include "CZaraDiagramShelfConnector.h"
#include "CZaraDiagramTableShape.h"
#include "CZaraDiagramVisualContainer.h"
#include "CZaraEditVisualObject.h"
#include "CZaraImageGaugeImpl.h"
#include "CZaraKnob.h"
#include "CZaraStaticFrameImpl.h"
#include "CZaraSwitchImpl.h"
#include "CZaraTagCloud.h"
#include "CZaraTagCloudElement.h"
#include "CZaraTextGaugeImpl.h"
#include "CZaraTreeMap.h"
#include "CZaraTreeMapGroup.h"
#include "CZaraTreeMapNode.h"
#include "CZaraVisualCollector.h"
#include "CZaraVisualInfo.h"
#include "CZaraVisualInfoXContainer.h"
#include "CZaraWinUITile.h"
#include "CZaraWinUITiles.h"
#include "ScopedRestore.h"
#include "ZaraShellAppBar.h"

#include <stdexcept>
#include <string>

namespace fuzz {

namespace {

// ---- documents of every element kind

// Custom records name items of the library's own classes.
class CKindsDiagram : public CZaraDiagramVisualContainer {
public:
    // Turns the name in a custom record into a new item. The six names are the ones KindSeeds
    // writes into its last seed, so a name changed here must change there too. Any other name, a
    // different case included, gives null.
    CZaraDiagramVisualObject* CreateCustomItem(const CString& strName) override
    {
        if (strName == L"Link")
            return new CZaraDiagramConnector;
        if (strName == L"Elbow")
            return new CZaraDiagramElbowConnector(0);
        if (strName == L"Shelf")
            return new CZaraDiagramShelfConnector(10.0);
        if (strName == L"Table")
            return new CZaraDiagramTableShape;
        if (strName == L"Shape")
            return new CZaraDiagramShape;
        if (strName == L"Image")
            return new CZaraDiagramImageObject;
        return nullptr;
    }
};

// Set by the target's set-up, which must therefore run before KindSeeds. SavedKinds reuses the one
// path for each seed and deletes the file after reading it.
std::wstring g_strDocument;               // a temporary file for the seeds

// Gets a container's document by saving it to the temporary file and reading that back. A failed
// save is printed and gives empty bytes, which KindSeeds still adds to its list.
Bytes SavedKinds(CZaraVisualContainer& container)
{
    Bytes bytes;
    if (!container.SaveToFile(g_strDocument.c_str())) {
        std::printf("visual-kinds: a seed was not saved (%ls)\n", container.GetSaveError().GetString());
        return bytes;
    }
    bytes = ReadBytes(g_strDocument);
    ::DeleteFileW(g_strDocument.c_str());
    return bytes;
}

// Text put before the document's closing list.
Bytes WithElements(const Bytes& document, const std::string& elements)
{
    std::string text(document.begin(), document.end());
    // The last closing tag is the one sought, so lists nested earlier in the document are left
    // alone. Text without the tag, such as the empty result of a failed save, is returned
    // unchanged.
    const size_t at = text.rfind("</ELEMENTS>");
    if (at != std::string::npos)
        text.insert(at, elements);
    return Bytes(text.begin(), text.end());
}

// Returns four seeds: gauges with the cloud, map and edit; tiles; a chart with diagram items; and
// that third document again with custom records added as text. The first three are made by the
// library's own save, so they have the form its reader expects.
std::vector<Bytes> KindSeeds()
{
    std::vector<Bytes> seeds;
    {
        // Gauges and the tag cloud, the tree map and hosted edits.
        CZaraVisualContainer container;
        auto* pProgress = new CZaraCircularProgressIndicatorImpl;
        CZaraCircularProgressIndicatorOptions options = pProgress->GetOptions();
        // A printf-style format, in which 42 would read as 42.0%. It puts a format string into the
        // seed for mutation to work on, and the dictionary offers %s, %n and %*f as replacements.
        options.m_strValueFormat = L"%.1f%%";
        pProgress->SetOptions(options);
        pProgress->SetRect(CZaraRect(0, 0, 60, 60));
        container.Add(pProgress);
        auto* pKnob = new CZaraKnob;
        pKnob->SetRect(CZaraRect(70, 0, 130, 60));
        container.Add(pKnob);
        auto* pSwitch = new CZaraSwitchImpl;
        pSwitch->SetRect(CZaraRect(140, 0, 200, 30));
        container.Add(pSwitch);
        auto* pText = new CZaraTextGaugeImpl(L"Label");
        pText->SetRect(CZaraRect(0, 70, 100, 90));
        container.Add(pText);
        auto* pImage = new CZaraImageGaugeImpl;
        pImage->SetRect(CZaraRect(110, 70, 150, 110));
        container.Add(pImage);
        auto* pFrame = new CZaraStaticFrameImpl;
        pFrame->SetRect(CZaraRect(160, 70, 200, 110));
        container.Add(pFrame);
        auto* pColor = new CZaraColorIndicatorImpl;
        pColor->SetRect(CZaraRect(210, 70, 230, 90));
        container.Add(pColor);
        auto* pCloud = new CZaraTagCloud;
        // The two elements below are given 3.0 and 9.0, one number on each side of this 7.
        pCloud->SetMaxWeight(7);
        pCloud->Add(new CZaraTagCloudElement(L"alpha", 3.0));
        pCloud->Add(new CZaraTagCloudElement(L"beta", 9.0));
        pCloud->SetRect(CZaraRect(0, 120, 200, 180));
        container.Add(pCloud);
        auto* pMap = new CZaraTreeMap;
        auto* pGroup = new CZaraTreeMapGroup;
        pGroup->AddChild(new CZaraTreeMapNode(4.0, L"four"));
        pGroup->AddChild(new CZaraTreeMapNode(2.0, L"two"));
        pMap->AddGroup(pGroup);
        pMap->SetRect(CZaraRect(210, 120, 300, 180));
        container.Add(pMap);
        auto* pEdit = new CZaraEditVisualObject;
        pEdit->SetText(L"typed");
        pEdit->SetRect(CZaraRect(0, 190, 120, 210));
        container.Add(pEdit);
        seeds.push_back(SavedKinds(container));
    }
    {
        // Tiles with groups.
        CZaraVisualContainer container;
        auto* pTiles = new CZaraWinUITiles;
        pTiles->SetCaption(L"Start");
        pTiles->AddTile(new CZaraWinUITile(L"mail", 0), 0);
        pTiles->AddTile(new CZaraWinUITile(L"news", 1), 1);
        pTiles->SetRect(CZaraRect(0, 0, 400, 300));
        container.Add(pTiles);
        seeds.push_back(SavedKinds(container));
    }
    {
        // A chart and diagram items of every kind, and custom records.
        CKindsDiagram container;
        auto* pChart = new CZaraChartVisualObject(nullptr);
        pChart->SetRect(CZaraRect(0, 0, 150, 100));
        container.Add(pChart);
        auto* pShape = new CZaraDiagramShape;
        pShape->SetRect(CZaraRect(160, 0, 200, 40));
        // The ids returned here and for the table are what the connectors' anchor points refer to,
        // so both items have to be added before the connectors are built.
        const CZaraDiagramItemID idShape = container.AddItem(pShape);
        auto* pTable = new CZaraDiagramTableShape;
        pTable->SetCaption(TRUE);
        pTable->SetRect(CZaraRect(160, 60, 240, 120));
        const CZaraDiagramItemID idTable = container.AddItem(pTable);
        auto* pPicture = new CZaraDiagramImageObject;
        pPicture->SetRect(CZaraRect(250, 0, 290, 40));
        container.AddItem(pPicture);
        auto* pElbow = new CZaraDiagramElbowConnector(1);
        // The elbow joins the shape to the table by their ids, and the shelf below joins the same
        // two with different second arguments: 1 and 3 here, 2 and 0 there.
        pElbow->m_arPoints.Add(CZaraDiagramAnchorPoint(idShape, 1));
        pElbow->m_arPoints.Add(CZaraDiagramAnchorPoint(idTable, 3));
        container.AddConnector(pElbow);
        auto* pShelf = new CZaraDiagramShelfConnector(12.0);
        pShelf->m_arPoints.Add(CZaraDiagramAnchorPoint(idShape, 2));
        pShelf->m_arPoints.Add(CZaraDiagramAnchorPoint(idTable, 0));
        container.AddConnector(pShelf);
        const Bytes document = SavedKinds(container);
        seeds.push_back(document);
        // These records are written as text because no object above is saved under a custom name.
        // The loop adds one DiagramCustom record for each name that CreateCustomItem knows.
        std::string custom;
        for (const char* name : {"Link", "Elbow", "Shelf", "Table", "Shape", "Image"})
            custom += std::string("<ELEMENT><ELEMENT_NAME>DiagramCustom</ELEMENT_NAME><RECT>5, 5, 45, 45</RECT>"
                                  "<CUSTOM_NAME>") +
                      name + "</CUSTOM_NAME></ELEMENT>";
        // The element name here is a connector's, while CreateCustomItem answers the name Table
        // with a table shape. The record thus pairs a connector's fields with a class of another
        // kind.
        custom += "<ELEMENT><ELEMENT_NAME>DiagramConnectorElbow</ELEMENT_NAME><CUSTOM_NAME>Table</CUSTOM_NAME>"
                  "<ORIENTATION>1</ORIENTATION></ELEMENT>";
        seeds.push_back(WithElements(document, custom));
    }
    return seeds;
}

// Decodes, parses and draws the input, checks that each object has a record, then runs the common
// uses. Bytes that do not decode or parse are a normal refusal; what goes wrong after a successful
// load is thrown as an error.
Outcome LoadKinds(const Bytes& input)
{
    CString text;
    if (!CZaraBaseInfoLoader::DecodeUtf8(input.data(), static_cast<DWORD>(input.size()), text))
        return Outcome::Refused;
    // The plain container would not know the custom names, so the reader is given the class that
    // overrides CreateCustomItem.
    CKindsDiagram container;
    if (!container.LoadFromBuffer(text))
        return Outcome::Refused;
    DrawContainer(container);
    // What was made saves again whole.
    CZaraVisualInfo info;
    // Collecting turns the live objects back into records. If five objects were loaded and only
    // four records came out, a save would lose one without a word, so unequal counts are an error.
    CZaraVisualCollector collector(info, CZaraVisualCollector::COLLECT_ALL);
    collector.Collect(container);
    if (info.GetContainer().m_arElements.GetSize() != container.GetCount())
        throw std::runtime_error("a loaded object has no record to save it");
    // Used, saved as its document's text and that text loaded again.
    CString strSaved;
    // The saved text is loaded into a second container, which leaves the first as the uses left
    // it. The lambdas below hold references to these locals, so they may be called only while this
    // function runs.
    CKindsDiagram again;
    Loaded loaded = VisualContainerUse(container);
    // Save fills strSaved and load reads it, which relies on UseLoaded calling them in that order.
    loaded.save = [&container, &strSaved] {
        CZaraVisualInfo infoUsed;
        CZaraVisualCollector(infoUsed, CZaraVisualCollector::COLLECT_ALL).Collect(container);
        infoUsed.WriteToTag(strSaved);
        return !strSaved.IsEmpty();
    };
    loaded.load = [&again, &strSaved] {
        if (!again.LoadFromBuffer(strSaved))
            return false;
        // UseLoaded's own paint after the load draws the first container, so the reloaded one has
        // to be drawn here.
        DrawContainer(again);
        return true;
    };
    UseLoaded(loaded);
    return Outcome::Accepted;
}

// ---- the tiles view's stored arrangement

CString g_strBase;                        // "Software\ArdmoorFuzz\tiles-N" or "...\appbar-N"
CString g_strProfile;                     // the base as the readers' profile path
// Filled by SetUpTiles from a real save. Inputs are applied to these values, and they are also
// what is written back afterwards.
std::vector<StoredValue> g_tileValues;
CZaraWinUITiles* g_pTiles = nullptr;

// Puts the view into a known state of four tiles; RunTiles counts on that number. For i from 0 to
// 3 the tile's own second argument runs 0, 1, 0, 1 and AddTile's runs 0, 0, 1, 1.
void FillTiles(CZaraWinUITiles& tiles)
{
    tiles.RemoveAll();
    tiles.SetCaption(L"Start");
    for (int i = 0; i < 4; ++i) {
        CString strName;
        strName.Format(L"tile %d", i);
        tiles.AddTile(new CZaraWinUITile(strName, i % 2), i / 2);
    }
}

// Points both globals at a key of this process and removes what an earlier process with the same
// id may have left there. With "tiles" and process 4321 the key ends in tiles-4321, so parallel
// runs do not share state. The tiles and bar targets share these globals, so one has to be torn
// down before the other is set up.
void SetRegistryBase(const wchar_t* pszWhat)
{
    g_strBase.Format(L"Software\\ArdmoorFuzz\\%ls-%lu", pszWhat, ::GetCurrentProcessId());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, g_strBase);
    g_strProfile = g_strBase + L"\\";
}

void SetUpTiles()
{
    SetRegistryBase(L"tiles");
    g_tileValues.clear();
    g_pTiles = new CZaraWinUITiles;
    FillTiles(*g_pTiles);
    if (!g_pTiles->SaveState(g_strProfile, 1))
        std::printf("tiles-state: nothing saved\n");
    // The list is taken from what SaveState has just written, so it must follow the save. With
    // nothing saved there is nothing to apply an input to.
    ListStoredValues(g_strBase, 0, g_tileValues);
    RestoreStoredValues(g_strBase, g_tileValues);
}

void TearDownTiles()
{
    DropCanvas();
    delete g_pTiles;
    g_pTiles = nullptr;
    ::RegDeleteTreeW(HKEY_CURRENT_USER, g_strBase);
}

Outcome RunTiles(const Bytes& input)
{
    // Null means the input could not be applied to a stored value, and the view is left untouched.
    const StoredValue* pValue = ApplyStoredValueInput(g_tileValues, input);
    if (pValue == nullptr || g_pTiles == nullptr)
        return Outcome::Refused;
    // The same view serves each input, so it is refilled first. Tiles from the previous input
    // would otherwise make the count below meaningless.
    FillTiles(*g_pTiles);
    const BOOL bLoaded = g_pTiles->LoadState(g_strProfile, 1);
    // A refused state leaves the four tiles there were.
    if (!bLoaded && g_pTiles->GetTiles().GetCount() != 4) {
        // The throw would skip the restore at the end of the function, so the value is put back
        // before it.
        RestoreStoredValue(*pValue);
        throw std::runtime_error("a refused tiles state changed the tiles");
    }
    // Drawn after a refused load as well, since the tiles that remain must still paint.
    DrawVisualObject(*g_pTiles);
    if (bLoaded) {
        Loaded loaded = VisualObjectUse(*g_pTiles);
        loaded.save = [] { return g_pTiles->SaveState(g_strProfile, 1) != FALSE; };
        loaded.load = [] { return g_pTiles->LoadState(g_strProfile, 1) != FALSE; };
        // What the save wrote goes, whatever the uses did.
        const ScopedRestore restore([] { RestoreStoredValues(g_strBase, g_tileValues); });
        UseLoaded(loaded);
    }
    // Also reached after a refused load, where the scoped restore above never came into being.
    RestoreStoredValue(*pValue);
    return bLoaded ? Outcome::Accepted : Outcome::Refused;
}

// ---- the application bar's stored state

// A shell that takes every bar and moves none.
UINT_PTR QuietShell(DWORD dwMessage, APPBARDATA* pData)
{
    switch (dwMessage) {
    // Zero is a null window handle: no other auto-hide bar holds the edge.
    case ABM_GETAUTOHIDEBAR:
        return 0;
    // Zero means a taskbar that is neither auto-hidden nor always on top.
    case ABM_GETSTATE:
        return 0;
    case ABM_GETTASKBARPOS:
        pData->rc = CRect(0, 0, 0, 0);
        return FALSE;
    default:
        // Registering and positioning land here. The rectangle in pData is left as the bar
        // proposed it, so the bar gets the place it asked for.
        return TRUE;
    }
}

class CFuzzAppBar : public CZaraAppBarWnd {
public:
    // Set in the constructor, so it already holds when the window is created.
    CFuzzAppBar() { m_bNoSlideAnimation = TRUE; }
};

std::vector<StoredValue> g_barValues;
CFuzzAppBar* g_pBar = nullptr;
// The function that SetUpBar replaced, kept so that TearDownBar can put it back.
zara_shell::AppBarMessageFn g_pfnOldShell = nullptr;

void SetUpBar()
{
    SetRegistryBase(L"appbar");
    g_barValues.clear();
    // Replaced before the bar exists, so that no message of its creation or docking reaches the
    // real shell.
    g_pfnOldShell = zara_shell::SetAppBarMessageFn(&QuietShell);
    g_pBar = new CFuzzAppBar;
    g_pBar->m_rectFloat.SetRect(100, 100, 300, 250);
    if (!g_pBar->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"bar", WS_POPUP, CRect(100, 100, 300, 250),
                          nullptr, 0)) {
        // With the pointer null, RunBar refuses its inputs, while TearDownBar still restores the
        // shell function and deletes the key.
        delete g_pBar;
        g_pBar = nullptr;
        std::printf("appbar: no bar\n");
        return;
    }
    // Docked before the save, so the stored values describe a bar at an edge and not a floating
    // one.
    g_pBar->SetSide(ABE_LEFT);
    g_pBar->m_bAlwaysOnTop = TRUE;
    g_pBar->SaveState(g_strProfile, 2);
    ListStoredValues(g_strBase, 0, g_barValues);
    RestoreStoredValues(g_strBase, g_barValues);
    if (g_barValues.empty())
        std::printf("appbar: nothing saved\n");
}

void TearDownBar()
{
    if (g_pBar != nullptr) {
        // The bar leaves its edge and is destroyed while QuietShell is still in place. The old
        // function comes back only after that, so it gets no messages about a bar it was never
        // told of.
        g_pBar->Float();
        g_pBar->DestroyWindow();
        delete g_pBar;
    }
    g_pBar = nullptr;
    zara_shell::SetAppBarMessageFn(g_pfnOldShell);
    DropWindowPrint();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, g_strBase);
}

// Throws when the bar holds a state that no load may leave it in: an unknown side, a thickness
// outside its range, or a place wholly off the primary screen. It needs a live bar, so RunBar
// tests the pointer first.
void CheckBar()
{
    const CRect rectScreen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    CRect rect;
    g_pBar->GetWindowRect(rect);
    const int nSide = g_pBar->GetSide();
    // The edges run from ABE_LEFT, 0, to ABE_BOTTOM, 3. Floating is a value of its own and is let
    // through separately.
    if (nSide != CZaraAppBarWnd::SideFloating && (nSide < ABE_LEFT || nSide > ABE_BOTTOM))
        throw std::runtime_error("the application bar took a side that is no edge");
    // A bar sized at its inner edge may save any thickness up to the
    // screen's extent at that edge, and takes it back: beyond that is damage.
    for (int i = 0; i < 4; ++i) {
        // Left and right bars are measured across the screen, top and bottom ones down it. On a
        // 1920 by 1080 screen a left bar may be 1 to 1920 thick and a top bar 1 to 1080.
        const int nExtent = i == ABE_LEFT || i == ABE_RIGHT ? rectScreen.Width() : rectScreen.Height();
        if (g_pBar->m_anDockThickness[i] <= 0 || g_pBar->m_anDockThickness[i] > nExtent)
            throw std::runtime_error("the application bar took a thickness beyond the screen");
    }
    CRect rectOn;
    // IntersectRect returns zero when the two share no area, so a bar that is only partly on the
    // screen passes.
    if (!rectOn.IntersectRect(rect, rectScreen))
        throw std::runtime_error("the application bar stands off the screen");
}

Outcome RunBar(const Bytes& input)
{
    if (g_pBar == nullptr)
        return Outcome::Refused;
    const StoredValue* pValue = ApplyStoredValueInput(g_barValues, input);
    if (pValue == nullptr)
        return Outcome::Refused;
    // The result is only noted here, because the checks below apply to a refused load too.
    const BOOL bLoaded = g_pBar->LoadState(g_strProfile, 2);
    {
        // Back to the saved state for the next input, whatever the uses saved.
        const ScopedRestore restore([] {
            RestoreStoredValues(g_strBase, g_barValues);
            // One bar object serves all inputs, so restoring the registry alone is not enough: the
            // bar must read the values again. This runs on a throw as well, so a failed check does
            // not carry its state into the next input.
            g_pBar->LoadState(g_strProfile, 2);
        });
        CheckBar();
        if (bLoaded) {
            Loaded loaded = WindowUse(*g_pBar);
            loaded.save = [] { return g_pBar->SaveState(g_strProfile, 2) != FALSE; };
            loaded.load = [] { return g_pBar->LoadState(g_strProfile, 2) != FALSE; };
            UseLoaded(loaded);
            // Checked again because the uses resize the bar, send it keys and a drag, and load its
            // state once more.
            CheckBar();
        }
    }
    return bLoaded ? Outcome::Accepted : Outcome::Refused;
}

}  // namespace

// Registers three targets. The document target is filled in by hand, while the two registry ones
// go through StoredValueTarget, which takes their values, set-up, tear-down and run functions.
void AddVisualStateTargets(std::vector<Target>& targets)
{
    Target kinds;
    kinds.name = "visual-kinds";
    kinds.setUp = [] {
        // The chart and diagram records come with their libraries, linked whole.
        std::string why;
        // Without the pool the target still runs, so the reason is only printed.
        if (!UseDibPool(why))
            std::printf("visual-kinds: every bitmap is made anew (%s)\n", why.c_str());
        wchar_t dir[MAX_PATH];
        ::GetTempPathW(MAX_PATH, dir);
        wchar_t path[MAX_PATH];
        // GetTempPathW ends its result with a backslash, so none is added here. The process id
        // keeps parallel runs from writing to the same file.
        std::swprintf(path, MAX_PATH, L"%lsard_fuzz_%lu_kinds.xml", dir, ::GetCurrentProcessId());
        g_strDocument = path;
    };
    kinds.tearDown = [] {
        DropCanvas();
        DropDibPool();
    };
    kinds.seeds = KindSeeds;
    kinds.run = LoadKinds;
    // Tokens for mutation to insert: tags of the document, the custom record's name, printf
    // conversions and the largest signed 32-bit integer.
    kinds.dictionary = {"<ELEMENT>", "</ELEMENT>", "<ELEMENT_NAME>", "DiagramCustom", "<CUSTOM_NAME>",
                        "<VALUE_FORMAT>", "%s", "%n", "%*f", "<MAX_WEIGHT>", "2147483647", "<TILES>", "<TILE>",
                        "<GROUP>", "<ORIENTATION>", "<SHAPE_TYPE>", "<DATA_OBJECTS>", "<NODES>"};
    targets.push_back(kinds);
    // The value lists are passed by address because they are still empty here; each set-up
    // function fills its own.
    targets.push_back(StoredValueTarget("tiles-state", &g_tileValues, SetUpTiles, TearDownTiles, RunTiles));
    targets.push_back(StoredValueTarget("appbar-state", &g_barValues, SetUpBar, TearDownBar, RunBar));
}

}  // namespace fuzz
