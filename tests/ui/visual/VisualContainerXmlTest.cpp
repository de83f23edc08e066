// Saving a container to a file and loading it back: items of no known kind
// and values that do not parse are left out and the rest is read; documents
// that cannot be read or would hang or break the objects are refused
// without touching the container.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CZaraAnalogClock.h"
#include "CZaraChartVisualObject.h"
#include "CZaraCircularGaugeImpl.h"
#include "CZaraCircularGaugePointer.h"
#include "CZaraCircularProgressIndicatorImpl.h"
#include "CZaraColorIndicatorImpl.h"
#include "CZaraDiagramConnector.h"
#include "CZaraDiagramElbowConnector.h"
#include "CZaraDiagramImageObject.h"
#include "CZaraDiagramShape.h"
#include "CZaraDiagramShelfConnector.h"
#include "CZaraDiagramTableShape.h"
#include "CZaraDiagramVisualContainer.h"
#include "CZaraDiagramVisualObject.h"
#include "CZaraEditVisualObject.h"
#include "CZaraGridVisualObject.h"
#include "CZaraImageGaugeImpl.h"
#include "CZaraKnob.h"
#include "CZaraLinearGaugeImpl.h"
#include "CZaraLinearGaugePointer.h"
#include "CZaraNumericIndicatorImpl.h"
#include "CZaraStaticFrameImpl.h"
#include "CZaraSwitchImpl.h"
#include "CZaraTagCloud.h"
#include "CZaraTagManager.h"
#include "CZaraTextGaugeImpl.h"
#include "CZaraVisualContainer.h"
#include "CZaraWndHostVisualObject.h"
#include "TestFileBytes.h"
#include "VisualTestCanvas.h"
#include "ZaraChartVisualInfo.h"
#include "ZaraDiagramVisualInfo.h"
#include "ZaraVisualInfoKinds.h"

namespace {

// A chart category other than the default one.
const int kCategory = 5;

// A constant time, so a clock object's state doesn't depend on when the test runs.
COleDateTime FixedNow() { return COleDateTime(2024, 5, 7, 3, 30, 15); }
// A nonzero result is what SetTimer gives on success, so a clock asking for its timer is told it
// got one while none runs.
UINT_PTR NoTimer(UINT, TIMERPROC) { return 77; }
void NoKill(UINT_PTR) {}

// Declared here because the round-trip tests use it well before its body, which stands beside the
// other text helpers further down.
std::string FirstDifference(const std::string& a, const std::string& b);

// The chart and diagram tables as the program's start-up left them, before
// any test made a chart or a diagram item (which register them too).
struct StartUpKinds : public ::testing::Environment {
    // gtest calls this once RUN_ALL_TESTS has begun and before the first test, so static
    // initializers have already run and no test has made an object yet. Reading the tables in a
    // static initializer instead would depend on the order in which source files are initialized.
    void SetUp() override
    {
        pCharts = zara::visualinfo::GetChartKinds();
        pDiagrams = zara::visualinfo::GetDiagramKinds();
    }
    // Borrowed pointers to whatever tables were in force at start-up; the table contents are not
    // copied. They stay NULL if nothing had registered by then, which
    // ChartsAndDiagramItemsLoadBeforeAnyIsMade checks for.
    static const zara::visualinfo::ChartKinds* pCharts;
    static const zara::visualinfo::DiagramKinds* pDiagrams;
};
// Static members need one definition outside the struct. NULL holds until SetUp runs. The
// environment object registered below belongs to gtest, which deletes it, so it must come from
// new.
const zara::visualinfo::ChartKinds* StartUpKinds::pCharts = NULL;
const zara::visualinfo::DiagramKinds* StartUpKinds::pDiagrams = NULL;
::testing::Environment* const s_pStartUpKinds = ::testing::AddGlobalTestEnvironment(new StartUpKinds);

// Puts the chart and diagram tables back as they were.
class KindsGuard {
public:
    // Saves the two pointers rather than the tables behind them, so a table in force when the
    // guard is made must outlive the guard.
    KindsGuard() : m_pCharts(zara::visualinfo::GetChartKinds()), m_pDiagrams(zara::visualinfo::GetDiagramKinds()) {}
    // Restoring in the destructor also covers a test that leaves early: a failed ASSERT returns
    // from the test body, and an exception unwinds through it.
    ~KindsGuard()
    {
        zara::visualinfo::SetChartKinds(m_pCharts);
        zara::visualinfo::SetDiagramKinds(m_pDiagrams);
    }
    // A copy would put the tables back a second time, at the end of its own lifetime, possibly
    // over a table set in between.
    KindsGuard(const KindsGuard&) = delete;
    KindsGuard& operator=(const KindsGuard&) = delete;

private:
    const zara::visualinfo::ChartKinds* m_pCharts;
    const zara::visualinfo::DiagramKinds* m_pDiagrams;
};

// Gives a test two temporary files of its own, a clock that stands still and the kind tables
// restored afterwards. Most round trips follow one path: build a container, save it to the first
// file, load that into a second container, compare the objects, then save again to the second file
// and compare the texts.
class VisualContainerXmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before a test makes a CZaraAnalogClock, so that the clock meets the fixed time
        // and the inert timer from the start.
        CZaraAnalogClock::SetClockFunctions(FixedNow, NoTimer, NoKill);
        wchar_t szDir[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szDir);
        // With 0 as its number argument GetTempFileNameW picks a free name and also creates the
        // file, empty. That is why the second call with the same prefix returns a different name,
        // and why both files exist before anything is saved.
        wchar_t szFile[MAX_PATH] = {};
        ::GetTempFileNameW(szDir, L"vcx", 0, szFile);
        m_strFile = szFile;
        ::GetTempFileNameW(szDir, L"vcx", 0, szFile);
        // The wide buffer is reused for both names, so the first has to be copied into its CString
        // before the second call overwrites it.
        m_strFile2 = szFile;
    }
    void TearDown() override
    {
        ::DeleteFileW(m_strFile);
        ::DeleteFileW(m_strFile2);
        CZaraAnalogClock::SetClockFunctions(NULL, NULL, NULL);
    }

    // A fixture member is constructed before SetUp and destroyed after TearDown, and gtest makes a
    // new fixture for each test. Tests may therefore swap the kind tables freely and need not
    // restore them.
    KindsGuard m_kinds;

    // A diagram container holding one object of every kind the format knows
    // of, each with settings away from its defaults.
    static void Fill(CZaraDiagramVisualContainer& c)
    {
        // Fill puts 16 objects into the container: one chart, three diagram items and twelve
        // others. Other tests rely on these numbers, on each class occurring once and on the
        // chart's name, so a new object here means changing the expected counts there.
        CZaraChartVisualObject* pChart = new CZaraChartVisualObject(NULL);
        pChart->SetChartType(kCategory, 2, FALSE, TRUE);
        pChart->SetColors(CZaraChartColorTheme(3), FALSE);
        pChart->SetRect(CZaraRect(10, 10, 210, 160));
        pChart->SetName(L"Sales");
        c.Add(pChart);

        CZaraDiagramShape* pShape = new CZaraDiagramShape;
        pShape->m_shapeType = 4;
        pShape->SetRect(CZaraRect(220, 10, 300, 60));
        // AddItem returns the identifier by which a connector refers to the item, so the shape and
        // the table have to be added before the connector that joins them is built.
        const CZaraDiagramItemID idShape = c.AddItem(pShape);
        CZaraDiagramTableShape* pTable = new CZaraDiagramTableShape;
        pTable->SetCaption(TRUE);
        pTable->GetCaptionData().SetText(L"Orders", CZaraBrush(CZaraColor(0.0, 0.0, 1.0, 1.0)), FALSE);
        pTable->SetRect(CZaraRect(220, 100, 320, 180));
        const CZaraDiagramItemID idTable = c.AddItem(pTable);
        CZaraDiagramConnector* pLink = new CZaraDiagramConnector;
        pLink->SetCurveType(0);
        // An anchor point pairs an item's identifier with a connection port on it: here port 1 of
        // the shape and port 2 of the table. The loaded connector must refer to the loaded items
        // in the same way.
        pLink->m_arPoints.Add(CZaraDiagramAnchorPoint(idShape, 1));
        pLink->m_arPoints.Add(CZaraDiagramAnchorPoint(idTable, 2));
        c.AddConnector(pLink);

        CZaraEditVisualObject* pEdit = new CZaraEditVisualObject;
        // The ampersand has to be escaped in XML, and the line break tests the writer too: an XML
        // parser turns a literal CR LF into a lone LF, so the CR survives only if it is written in
        // a form that escapes this.
        pEdit->SetText(L"Kavrel & Co\r\nline two");
        // The text colour alone is given; the other four are passed as -1. The round trip checks
        // the text colour by itself, and the comparison of the two saved files covers what the
        // record holds of the rest.
        pEdit->SetColors((COLORREF)-1, RGB(10, 20, 30), (COLORREF)-1, (COLORREF)-1, (COLORREF)-1);
        pEdit->SetRect(CZaraRect(10, 200, 160, 224));
        c.Add(pEdit);

        CZaraCircularGaugeImpl* pCircular = new CZaraCircularGaugeImpl;
        pCircular->SetRange(0, 200);
        // Index 0 is the pointer a new circular gauge already has: it takes a value here before
        // any AddPointer. The pointer added next becomes index 1 and gets 40, so the loaded gauge
        // must have two values, 120 and 40.
        pCircular->SetValue(120, 0, 0, FALSE);
        pCircular->AddPointer(CZaraCircularGaugePointer(2, 0.5, 3.0), 0, FALSE);
        pCircular->SetValue(40, 1, 0, FALSE);
        pCircular->AddColoredRange(150, 200, CZaraBrush(CZaraColor(1.0, 0.0, 0.0, 1.0)), CZaraBrush());
        // The sub-gauge is handed to the gauge and not to the container, so it doesn't count among
        // the 16 objects and has no entry of its own when the test goes through the container.
        pCircular->AddSubGauge(new CZaraNumericIndicatorImpl(0));
        pCircular->SetRect(CZaraRect(330, 10, 480, 160));
        c.Add(pCircular);

        CZaraKnob* pKnob = new CZaraKnob;
        pKnob->SetValue(33, 0, 0, FALSE);
        pKnob->SetRect(CZaraRect(490, 10, 560, 80));
        c.Add(pKnob);

        CZaraAnalogClock* pClock = new CZaraAnalogClock;
        pClock->EnableSecondHand(TRUE);
        pClock->SetRect(CZaraRect(570, 10, 670, 110));
        c.Add(pClock);

        CZaraCircularProgressIndicatorImpl* pProgress = new CZaraCircularProgressIndicatorImpl;
        pProgress->SetRange(0, 50);
        pProgress->SetValue(20);
        pProgress->SetText(L"Copying");
        pProgress->SetRect(CZaraRect(680, 10, 760, 90));
        c.Add(pProgress);

        CZaraLinearGaugeImpl* pLinear = new CZaraLinearGaugeImpl;
        pLinear->SetVertical(TRUE);
        // Unlike the circular gauge above, the linear gauge is expected to have one value after
        // this single AddPointer, so the added pointer is index 0.
        pLinear->AddPointer(CZaraLinearGaugePointer(1, 0.4, 6.0));
        pLinear->SetValue(70, 0, 0, FALSE);
        pLinear->AddLevelBar(CZaraBrush(), CZaraBrush(), CZaraBrush(CZaraColor(0.0, 1.0, 0.0, 1.0)));
        // Level bars have an index of their own, apart from the pointers: bar 0 holds 55 while
        // pointer 0 holds 70, so a mix-up between the two in the record would show.
        pLinear->SetLevelBarValue(55, 0, 0, FALSE);
        pLinear->SetRect(CZaraRect(330, 200, 380, 400));
        c.Add(pLinear);

        CZaraNumericIndicatorImpl* pNumeric = new CZaraNumericIndicatorImpl(1);
        pNumeric->SetValue(1234, FALSE);
        pNumeric->SetRect(CZaraRect(400, 200, 520, 240));
        c.Add(pNumeric);

        CZaraColorIndicatorImpl* pLamp = new CZaraColorIndicatorImpl;
        pLamp->SetStyle(1);
        pLamp->SetRect(CZaraRect(530, 200, 560, 230));
        c.Add(pLamp);

        CZaraTextGaugeImpl* pText = new CZaraTextGaugeImpl(L"Pressure");
        pText->SetRect(CZaraRect(570, 200, 670, 220));
        c.Add(pText);

        CZaraImageGaugeImpl* pImage = new CZaraImageGaugeImpl;
        pImage->SetImageAlign(2, 1, FALSE, FALSE);
        pImage->SetRect(CZaraRect(680, 200, 720, 240));
        c.Add(pImage);

        CZaraSwitchImpl* pSwitch = new CZaraSwitchImpl;
        pSwitch->m_bOn = TRUE;
        pSwitch->SetRect(CZaraRect(730, 200, 790, 230));
        c.Add(pSwitch);

        CZaraStaticFrameImpl* pFrame = new CZaraStaticFrameImpl;
        pFrame->SetFrameSize(4.0);
        // Encloses the rectangles of the other objects, which reach at most 790 to the right and
        // 400 down.
        pFrame->SetRect(CZaraRect(5, 5, 800, 420));
        c.Add(pFrame);
    }

    // The test's main file, usually the saved container or the document under test. It exists and
    // is empty when a test starts.
    CString m_strFile;
    // Takes the second save, made from the loaded container, to be compared with the first file.
    CString m_strFile2;
};

TEST_F(VisualContainerXmlTest, RoundTripThroughAFileKeepsKindsRectanglesAndValues)
{
    CZaraDiagramVisualContainer saved;
    Fill(saved);
    ASSERT_TRUE(saved.SaveToFile(m_strFile));

    CZaraDiagramVisualContainer loaded;
    ASSERT_TRUE(loaded.LoadFromFile(m_strFile)) << static_cast<LPCWSTR>(loaded.GetLoadError());
    // A load can succeed and still report what it left out, so the empty message is checked apart
    // from the result: it shows that nothing was skipped.
    EXPECT_TRUE(loaded.GetLoadError().IsEmpty()) << static_cast<LPCWSTR>(loaded.GetLoadError());
    ASSERT_EQ(saved.GetCount(), loaded.GetCount());

    // Same kinds with the same rectangles; a diagram takes its connectors
    // under everything else, so objects are matched by kind.
    std::map<std::string, CZaraRect> rectsSaved, rectsLoaded;
    // Running one index over both containers is sound only because the counts were asserted equal
    // just above. The class name can serve as the key because Fill adds one object of each class;
    // a second of the same class would overwrite the first one's rectangle.
    for (int i = 0; i < saved.GetCount(); ++i) {
        rectsSaved[saved.GetAt(i)->GetRuntimeClass()->m_lpszClassName] = saved.GetAt(i)->GetRect();
        rectsLoaded[loaded.GetAt(i)->GetRuntimeClass()->m_lpszClassName] = loaded.GetAt(i)->GetRect();
    }
    ASSERT_EQ(rectsSaved.size(), rectsLoaded.size());
    for (const auto& entry : rectsSaved) {
        // Checked before the lookup because operator[] on a map inserts an empty rectangle for a
        // missing key, which would hide that a kind was lost.
        ASSERT_EQ(1u, rectsLoaded.count(entry.first)) << entry.first;
        EXPECT_TRUE(rectsLoaded[entry.first] == entry.second) << entry.first;
    }

    // The values the records carry.
    auto find = [&](CRuntimeClass* pClass) -> CZaraBaseVisualObject* {
        // Compares the runtime class exactly, so an object of a derived class is not taken for its
        // base. The result is NULL when no such object was loaded.
        for (int i = 0; i < loaded.GetCount(); ++i)
            if (loaded.GetAt(i)->GetRuntimeClass() == pClass)
                return loaded.GetAt(i);
        return NULL;
    };
    auto* pChart = static_cast<CZaraChartVisualObject*>(find(RUNTIME_CLASS(CZaraChartVisualObject)));
    ASSERT_NE(nullptr, pChart);
    // These three numbers are the ones Fill passed: category 5, type 2, colour theme 3.
    EXPECT_EQ(kCategory, pChart->GetChartCategory());
    EXPECT_EQ(2, pChart->GetChartType());
    EXPECT_EQ(3, pChart->GetColors().GetThemeNumber());
    EXPECT_STREQ(L"Sales", pChart->GetName());
    auto* pShape = static_cast<CZaraDiagramShape*>(find(RUNTIME_CLASS(CZaraDiagramShape)));
    ASSERT_NE(nullptr, pShape);
    EXPECT_EQ(4, pShape->m_shapeType);
    auto* pTable = static_cast<CZaraDiagramTableShape*>(find(RUNTIME_CLASS(CZaraDiagramTableShape)));
    ASSERT_NE(nullptr, pTable);
    EXPECT_TRUE(pTable->HasCaption());
    EXPECT_STREQ(L"Orders", pTable->GetCaptionData().GetText());
    auto* pLink = static_cast<CZaraDiagramConnector*>(find(RUNTIME_CLASS(CZaraDiagramConnector)));
    ASSERT_NE(nullptr, pLink);
    EXPECT_EQ(0, pLink->GetCurveType());
    ASSERT_EQ(2, pLink->GetPointCount());
    // Compares with the identifiers of the loaded items, not with those of the saved ones, so the
    // link is shown to join objects in its own container.
    EXPECT_TRUE(pLink->m_arPoints[0].m_idObject == pShape->GetItemID());
    EXPECT_TRUE(pLink->m_arPoints[1].m_idObject == pTable->GetItemID());
    // Index 0 is the bottom of the drawing order. Fill added the connector after the chart, the
    // shape and the table, so this position comes from the diagram placing connectors under other
    // objects.
    EXPECT_EQ(0, loaded.IndexOf(pLink));
    auto* pEdit = static_cast<CZaraEditVisualObject*>(find(RUNTIME_CLASS(CZaraEditVisualObject)));
    ASSERT_NE(nullptr, pEdit);
    EXPECT_STREQ(L"Kavrel & Co\r\nline two", pEdit->GetText());
    EXPECT_EQ(RGB(10, 20, 30), pEdit->GetEditColors().clrText);
    auto* pCircular = static_cast<CZaraCircularGaugeImpl*>(find(RUNTIME_CLASS(CZaraCircularGaugeImpl)));
    ASSERT_NE(nullptr, pCircular);
    EXPECT_DOUBLE_EQ(200.0, pCircular->GetScaleFinish(0));
    ASSERT_EQ(2, pCircular->GetDataCount());
    EXPECT_DOUBLE_EQ(120.0, pCircular->GetValue(0));
    EXPECT_DOUBLE_EQ(40.0, pCircular->GetValue(1));
    EXPECT_EQ(1, pCircular->GetColoredRangesCount());
    EXPECT_EQ(1, pCircular->GetSubGaugesCount());
    // Used without a NULL check because the comparison of rectangles above already asserted that
    // each saved class has a loaded object. The same holds for the numeric indicator, the text
    // gauge and the switch below.
    EXPECT_DOUBLE_EQ(33.0, find(RUNTIME_CLASS(CZaraKnob))->GetValue(0));
    auto* pClock = static_cast<CZaraAnalogClock*>(find(RUNTIME_CLASS(CZaraAnalogClock)));
    ASSERT_NE(nullptr, pClock);
    EXPECT_TRUE(pClock->IsShowSeconds());
    auto* pProgress =
        static_cast<CZaraCircularProgressIndicatorImpl*>(find(RUNTIME_CLASS(CZaraCircularProgressIndicatorImpl)));
    ASSERT_NE(nullptr, pProgress);
    EXPECT_DOUBLE_EQ(20.0, pProgress->GetValue());
    EXPECT_STREQ(L"Copying", pProgress->GetText());
    auto* pLinear = static_cast<CZaraLinearGaugeImpl*>(find(RUNTIME_CLASS(CZaraLinearGaugeImpl)));
    ASSERT_NE(nullptr, pLinear);
    EXPECT_TRUE(pLinear->IsVertical());
    ASSERT_EQ(1, pLinear->GetDataCount());
    EXPECT_DOUBLE_EQ(70.0, pLinear->GetValue(0));
    ASSERT_EQ(1, pLinear->GetLevelBarsCount());
    EXPECT_DOUBLE_EQ(55.0, pLinear->GetLevelBar(0)->GetValue());
    EXPECT_DOUBLE_EQ(1234.0, find(RUNTIME_CLASS(CZaraNumericIndicatorImpl))->GetValue(0));
    EXPECT_STREQ(L"Pressure", static_cast<CZaraTextGaugeImpl*>(find(RUNTIME_CLASS(CZaraTextGaugeImpl)))->GetText());
    EXPECT_TRUE(static_cast<CZaraSwitchImpl*>(find(RUNTIME_CLASS(CZaraSwitchImpl)))->m_bOn);

    // Everything else the records carry: the loaded container saves to the
    // same text.
    ASSERT_TRUE(loaded.SaveToFile(m_strFile2));
    // Comparing with the empty string makes a failure print the first line that differs, which
    // shows at once which element is wrong; a plain comparison of two whole documents would not.
    EXPECT_EQ("", FirstDifference(ReadFileBytes(m_strFile), ReadFileBytes(m_strFile2)));
}

// An item of the application's own: its kind name and properties travel in
// the custom record, and its diagram makes it again from the name.
class CPinItem : public CZaraDiagramVisualObject {
public:
    // Free text that the test reads and writes directly; the item itself doesn't interpret it.
    CString m_strProps;
    // The loading side: receives the property text of the custom record. GetCustomProps below is
    // the saving side, and the two must agree for the text to survive.
    BOOL SetCustomProps(const CString& strProps) override
    {
        m_strProps = strProps;
        return TRUE;
    }
    void GetCustomProps(CString& strName, CString& strProps) override
    {
        // The same name that CPinDiagram::CreateCustomItem recognises. If the two drifted apart,
        // the item would still be saved but could not be made again on loading.
        strName = L"Pin";
        strProps = m_strProps;
    }
};

class CPinDiagram : public CZaraDiagramVisualContainer {
public:
    // Keeps the requested names in order, so the test can show that the diagram was asked about
    // the custom item and about nothing else.
    std::vector<CString> asked;
    CZaraDiagramVisualObject* CreateCustomItem(const CString& strName) override
    {
        asked.push_back(strName);
        // NULL tells the loader that this diagram has no such item; its record is then left out
        // and counted.
        return strName == L"Pin" ? new CPinItem : NULL;
    }
};

TEST_F(VisualContainerXmlTest, GridAndPlainControlsShelfElbowImageAndCustomItemsRoundTrip)
{
    CPinDiagram saved;
    CZaraDiagramShape* pFrom = new CZaraDiagramShape;
    pFrom->SetRect(CZaraRect(10, 10, 60, 40));
    const CZaraDiagramItemID idFrom = saved.AddItem(pFrom);
    CZaraDiagramShape* pTo = new CZaraDiagramShape;
    pTo->SetRect(CZaraRect(200, 150, 260, 190));
    const CZaraDiagramItemID idTo = saved.AddItem(pTo);
    // Built with 10 and then set to 24, so the loaded size shows that the value came from the
    // record and not from a constructor argument.
    CZaraDiagramShelfConnector* pShelf = new CZaraDiagramShelfConnector(10.0);
    pShelf->SetShelfSize(24.0);
    pShelf->m_arPoints.Add(CZaraDiagramAnchorPoint(idFrom, 1));
    pShelf->m_arPoints.Add(CZaraDiagramAnchorPoint(idTo, 3));
    saved.AddConnector(pShelf);
    CZaraDiagramElbowConnector* pElbow = new CZaraDiagramElbowConnector(0);
    // Moved away from the 0 given to the constructor, for the same reason as the shelf size above.
    pElbow->SetOrientation(1);
    pElbow->m_arPoints.Add(CZaraDiagramAnchorPoint(idFrom, 2));
    pElbow->m_arPoints.Add(CZaraDiagramAnchorPoint(idTo, 0));
    saved.AddConnector(pElbow);
    // Set once the connector has both its anchors and is in the diagram. The test later compares
    // with what GetElbowPoint returns on the saved connector, so it doesn't depend on the point
    // staying exactly at 130, 90.
    pElbow->SetElbowPoint(CZaraPoint(130, 90));
    CZaraDiagramImageObject* pImage = new CZaraDiagramImageObject;
    pImage->SetImageAlign(2, 1, TRUE);
    pImage->SetRect(CZaraRect(300, 10, 340, 50));
    saved.AddItem(pImage);
    CPinItem* pPin = new CPinItem;
    pPin->m_strProps = L"weight=3;colour=red";
    pPin->SetRect(CZaraRect(300, 100, 320, 120));
    saved.AddItem(pPin);

    CZaraGridVisualObject* pGrid = new CZaraGridVisualObject;
    // The other fields of the theme keep the values its constructor gives. The three that are set
    // get different colours, so one read in place of another would be noticed.
    DARO_GRID_COLOR_DATA theme;
    theme.m_clrBackground = RGB(1, 2, 3);
    theme.m_EvenColors.m_clrBackground = RGB(4, 5, 6);
    theme.m_clrHorzLine = RGB(7, 8, 9);
    pGrid->SetColorTheme(theme);
    pGrid->SetRect(CZaraRect(10, 250, 210, 350));
    saved.Add(pGrid);
    CZaraWndHostVisualObject* pPlain = new CZaraWndHostVisualObject;
    // Five different colours, so that a swapped pair in the record can't pass the comparison
    // below.
    pPlain->SetColors(RGB(10, 0, 0), RGB(0, 20, 0), RGB(0, 0, 30), RGB(40, 40, 0), RGB(0, 50, 50));
    pPlain->SetRect(CZaraRect(220, 250, 320, 280));
    saved.Add(pPlain);
    ASSERT_TRUE(saved.SaveToFile(m_strFile));

    CPinDiagram loaded;
    ASSERT_TRUE(loaded.LoadFromFile(m_strFile)) << static_cast<LPCWSTR>(loaded.GetLoadError());
    EXPECT_TRUE(loaded.GetLoadError().IsEmpty()) << static_cast<LPCWSTR>(loaded.GetLoadError());
    ASSERT_EQ(saved.GetCount(), loaded.GetCount());
    auto find = [&](CRuntimeClass* pClass) -> CZaraBaseVisualObject* {
        for (int i = 0; i < loaded.GetCount(); ++i)
            if (loaded.GetAt(i)->GetRuntimeClass() == pClass)
                return loaded.GetAt(i);
        return NULL;
    };

    auto* pShelfLoaded = static_cast<CZaraDiagramShelfConnector*>(find(RUNTIME_CLASS(CZaraDiagramShelfConnector)));
    ASSERT_NE(nullptr, pShelfLoaded);
    EXPECT_DOUBLE_EQ(24.0, pShelfLoaded->GetShelfSize());
    // Compared with the saved connector rather than with 2, because a shelf connector has points
    // of its own besides the two anchors added above. The loaded one must arrive at the same
    // number.
    ASSERT_EQ(pShelf->GetPointCount(), pShelfLoaded->GetPointCount()) << "the shelf's points made again";
    EXPECT_TRUE(pShelfLoaded->m_arPoints[0].m_idObject == idFrom);
    EXPECT_EQ(1, pShelfLoaded->m_arPoints[0].m_nConnectionPort);
    // The far anchor was added as the second point but is looked up as the last one, since the
    // shelf's own points lie between the two ends.
    EXPECT_TRUE(pShelfLoaded->m_arPoints[pShelfLoaded->GetPointCount() - 1].m_idObject == idTo);
    auto* pElbowLoaded = static_cast<CZaraDiagramElbowConnector*>(find(RUNTIME_CLASS(CZaraDiagramElbowConnector)));
    ASSERT_NE(nullptr, pElbowLoaded);
    EXPECT_EQ(1, pElbowLoaded->GetOrientation());
    EXPECT_TRUE(pElbowLoaded->GetElbowPoint() == pElbow->GetElbowPoint());
    EXPECT_EQ(pElbow->GetPointCount(), pElbowLoaded->GetPointCount());
    // The elbow was added after the shelf yet has the lower index: a connector added later goes
    // beneath the earlier ones. Loading must not reverse that order.
    EXPECT_LT(loaded.IndexOf(pElbowLoaded), loaded.IndexOf(pShelfLoaded)) << "the connectors keep their order";
    auto* pImageLoaded = static_cast<CZaraDiagramImageObject*>(find(RUNTIME_CLASS(CZaraDiagramImageObject)));
    ASSERT_NE(nullptr, pImageLoaded);
    EXPECT_EQ(2, pImageLoaded->GetHorzAlign());
    EXPECT_EQ(1, pImageLoaded->GetVertAlign());
    EXPECT_TRUE(pImageLoaded->IsLockAspectRatio());
    EXPECT_TRUE(pImageLoaded->GetRect() == CZaraRect(300, 10, 340, 50));

    // Exactly one request, although the file holds eight records: the built-in kinds are made
    // without asking the diagram.
    EXPECT_EQ(std::vector<CString>{L"Pin"}, loaded.asked) << "the custom kind is asked of the diagram";
    CPinItem* pPinLoaded = NULL;
    // Searched with dynamic_cast because CPinItem declares no MFC runtime class, so
    // GetRuntimeClass can't tell it from its base and the lambda above can't find it.
    for (int i = 0; i < loaded.GetCount() && pPinLoaded == NULL; ++i)
        pPinLoaded = dynamic_cast<CPinItem*>(loaded.GetAt(i));
    ASSERT_NE(nullptr, pPinLoaded);
    EXPECT_STREQ(L"weight=3;colour=red", pPinLoaded->m_strProps);
    EXPECT_TRUE(pPinLoaded->GetRect() == CZaraRect(300, 100, 320, 120));

    auto* pGridLoaded = static_cast<CZaraGridVisualObject*>(find(RUNTIME_CLASS(CZaraGridVisualObject)));
    ASSERT_NE(nullptr, pGridLoaded);
    EXPECT_EQ(RGB(1, 2, 3), pGridLoaded->GetColorTheme().m_clrBackground);
    EXPECT_EQ(RGB(4, 5, 6), pGridLoaded->GetColorTheme().m_EvenColors.m_clrBackground);
    EXPECT_EQ(RGB(7, 8, 9), pGridLoaded->GetColorTheme().m_clrHorzLine);
    EXPECT_TRUE(pGridLoaded->GetRect() == CZaraRect(10, 250, 210, 350));
    auto* pPlainLoaded = static_cast<CZaraWndHostVisualObject*>(find(RUNTIME_CLASS(CZaraWndHostVisualObject)));
    ASSERT_NE(nullptr, pPlainLoaded);
    // In the order of the arguments to SetColors, which is also the order of the indices GetColor
    // takes. CLR_COUNT bounds the loop, so this array needs at least that many entries.
    const COLORREF expected[] = {RGB(10, 0, 0), RGB(0, 20, 0), RGB(0, 0, 30), RGB(40, 40, 0), RGB(0, 50, 50)};
    for (int i = 0; i < CZaraWndHostVisualObject::CLR_COUNT; ++i)
        EXPECT_EQ(expected[i], pPlainLoaded->GetColor(i)) << i;

    // A diagram that cannot make the custom kind loads everything else and
    // says what it left out.
    CZaraDiagramVisualContainer plain;
    // The result is still TRUE: a record without an object doesn't fail the load, it is only
    // reported through GetLoadError.
    EXPECT_TRUE(plain.LoadFromFile(m_strFile));
    EXPECT_EQ(saved.GetCount() - 1, plain.GetCount());
    for (int i = 0; i < plain.GetCount(); ++i)
        EXPECT_EQ(nullptr, dynamic_cast<CPinItem*>(plain.GetAt(i))) << i;
    CString strExpected;
    // The total counts the records in the document and not the objects made. With the eight
    // objects saved here the text is "1 of 8 elements made no object".
    strExpected.Format(L"1 of %d elements made no object", saved.GetCount());
    EXPECT_STREQ(strExpected, plain.GetLoadError());

    ASSERT_TRUE(loaded.SaveToFile(m_strFile2));
    EXPECT_EQ("", FirstDifference(ReadFileBytes(m_strFile), ReadFileBytes(m_strFile2)));
}

// A diagram whose custom items are of the library's own classes.
class CKindDiagram : public CZaraDiagramVisualContainer {
public:
    // Matches a name to a class of the library, so a test can have a custom record filled into an
    // object whose class has a record type of its own. Names it doesn't know give NULL.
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
        return NULL;
    }
};

TEST_F(VisualContainerXmlTest, ACustomRecordMadeIntoAnItemOfAnotherKindIsReadAsWhatItIs)
{
    // Custom records name items of every kind: the records hold none of those
    // kinds' fields, which the items keep at their own defaults.
    const LPCWSTR names[] = {L"Link", L"Elbow", L"Shelf", L"Table", L"Shape", L"Image"};
    // Collects the records as text: six custom ones from the loop, then one shape record, seven in
    // all.
    CString strElements;
    for (LPCWSTR lpszName : names) {
        CString strElement;
        // The record carries the kind, a rectangle and the custom name. It has no connector, table
        // or shape fields, so a loader that assumed them from the class of the object would be
        // reading data that isn't there.
        strElement.Format(L"<ELEMENT><ELEMENT_NAME>DiagramCustom</ELEMENT_NAME><RECT>10, 10, 50, 50</RECT>"
                          L"<CUSTOM_NAME>%s</CUSTOM_NAME></ELEMENT>",
                          lpszName);
        strElements += strElement;
    }
    // A shape record made into a table sets the shape only.
    strElements += L"<ELEMENT><ELEMENT_NAME>DiagramShape</ELEMENT_NAME><SHAPE_TYPE>3</SHAPE_TYPE>"
                   L"<CUSTOM_NAME>Table</CUSTOM_NAME></ELEMENT>";
    // Header and container elements are the minimum wrapping for a readable document; a document
    // without the header is refused, as a later test shows.
    const CString strDocument = L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                                L"<DARO_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER><ELEMENTS>" +
                                strElements + L"</ELEMENTS></CONTAINER></DARO_CONTAINER>";
    CKindDiagram diagram;
    ASSERT_TRUE(diagram.LoadFromBuffer(strDocument)) << static_cast<LPCWSTR>(diagram.GetLoadError());
    EXPECT_STREQ(L"", diagram.GetLoadError());
    // Six custom records and the shape record that names a table. No record is dropped, even where
    // the object's class isn't the one its record type describes.
    ASSERT_EQ(7, diagram.GetCount());
    // Made with the same argument as in CreateCustomItem, so it shows the values an elbow
    // connector has when no record touches it.
    const CZaraDiagramElbowConnector fresh(0);
    const CZaraDiagramTableShape freshTable;
    int nConnectors = 0, nTables = 0;
    for (int i = 0; i < diagram.GetCount(); ++i) {
        CZaraBaseVisualObject* pObject = diagram.GetAt(i);
        // DYNAMIC_DOWNCAST gives NULL when the object is not of the class or one derived from it.
        // Elbow and shelf connectors pass as connectors here, so the order of the two branches
        // sorts the objects without overlap.
        if (CZaraDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CZaraDiagramConnector, pObject)) {
            ++nConnectors;
            EXPECT_EQ(0, pConnector->GetPointCount());
            if (CZaraDiagramElbowConnector* pElbow = DYNAMIC_DOWNCAST(CZaraDiagramElbowConnector, pObject))
                EXPECT_EQ(fresh.GetOrientation(), pElbow->GetOrientation());
        } else if (CZaraDiagramTableShape* pTable = DYNAMIC_DOWNCAST(CZaraDiagramTableShape, pObject)) {
            ++nTables;
            EXPECT_EQ(freshTable.HasCaption(), pTable->HasCaption());
            // The second table met is the one from the shape record, which stands last in the
            // document. Its shape type must be the 3 from that record, while its caption setting
            // stays at the default checked above.
            if (nTables == 2)
                EXPECT_EQ(3, pTable->m_shapeType);
        }
    }
    // Link, Elbow and Shelf.
    EXPECT_EQ(3, nConnectors);
    // The custom record named Table and the shape record with the custom name Table.
    EXPECT_EQ(2, nTables);
}

TEST_F(VisualContainerXmlTest, ARecordNoObjectCanBeMadeForIsLeftOutAndTheRestLoads)
{
    CZaraDiagramVisualContainer saved;
    Fill(saved);
    ASSERT_TRUE(saved.SaveToFile(m_strFile));
    // Read after Fill, whose chart and diagram items register their tables, so both are in force
    // here. The cases below switch between these pointers and NULL.
    const zara::visualinfo::ChartKinds* pCharts = zara::visualinfo::GetChartKinds();
    const zara::visualinfo::DiagramKinds* pDiagrams = zara::visualinfo::GetDiagramKinds();
    // The document holds one chart and three diagram items among 16 records.
    struct Case {
        // Whether the chart table is in place during the load.
        BOOL bCharts;
        // Whether the diagram table is in place during the load.
        BOOL bDiagrams;
        // Whether the loading container is a diagram. The last case loads diagram items into a
        // plain container, where they are made as well.
        BOOL bDiagramContainer;
        // One for the chart if its table is missing plus three for the shape, the table and the
        // connector if theirs is: 1 + 3 = 4 in the first case.
        int nNotMade;
        LPCWSTR lpszLeftOut;
    };
    const Case cases[] = {
        {FALSE, FALSE, FALSE, 4, L"4 of 16 elements made no object"},
        {FALSE, TRUE, TRUE, 1, L"1 of 16 elements made no object"},
        {TRUE, FALSE, TRUE, 3, L"3 of 16 elements made no object"},
        {TRUE, TRUE, TRUE, 0, L""},
        {TRUE, TRUE, FALSE, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bCharts << c.bDiagrams << c.bDiagramContainer);
        // Made first: a diagram container registers the diagram records.
        std::unique_ptr<CZaraVisualContainer> pLoaded(c.bDiagramContainer ? new CZaraDiagramVisualContainer
                                                                          : new CZaraVisualContainer);
        zara::visualinfo::SetChartKinds(c.bCharts ? pCharts : NULL);
        zara::visualinfo::SetDiagramKinds(c.bDiagrams ? pDiagrams : NULL);
        // What the container held before stays, with what could be made.
        CZaraStaticFrameImpl* pEarlier = new CZaraStaticFrameImpl;
        pEarlier->SetName(L"earlier");
        pLoaded->Add(pEarlier);
        EXPECT_TRUE(pLoaded->LoadFromFile(m_strFile));
        EXPECT_STREQ(c.lpszLeftOut, pLoaded->GetLoadError());
        // With nothing registered this is 1 + 16 - 4 = 13.
        ASSERT_EQ(1 + saved.GetCount() - c.nNotMade, pLoaded->GetCount());
        // Asks only that the frame is still there, not that it is first: a diagram puts its
        // connectors underneath, which moves the frame up.
        EXPECT_LE(0, pLoaded->IndexOf(pEarlier));
        int nCharts = 0;
        for (int i = 0; i < pLoaded->GetCount(); ++i)
            nCharts += pLoaded->GetAt(i)->IsKindOf(RUNTIME_CLASS(CZaraChartVisualObject)) ? 1 : 0;
        // Shows that the missing objects are the right ones: the count alone would not tell a lost
        // chart from a lost diagram item.
        EXPECT_EQ(c.bCharts ? 1 : 0, nCharts);
    }
}

// A chart stand-in that counts the live ones; the second one asked for
// cannot be made (out of memory).
int s_nLiveChartStandIns = 0;
// Counts requests including the one that throws, so it can reach 2 while one object was made.
int s_nChartStandInsAsked = 0;
class CChartStandIn : public CZaraStaticFrameImpl {
public:
    CChartStandIn() { ++s_nLiveChartStandIns; }
    ~CChartStandIn() override { --s_nLiveChartStandIns; }
};
// The creation function given to the chart table. It has to throw in the middle of a load, after
// one object exists and before the container has taken the new objects, to show who frees the
// first.
CZaraBaseVisualObject* NewChartStandIn()
{
    if (++s_nChartStandInsAsked == 2)
        AfxThrowMemoryException();
    return new CChartStandIn;
}
void ApplyNothingToAChart(CZaraVisualConstructor&, CZaraBaseVisualObject&, const CZaraVisualInfo::XElementChart&) {}
// Fills the saving slot of the table; this test loads and never saves.
CZaraVisualInfo::XElementChart* CollectNoChart(CZaraVisualCollector&, const CZaraBaseVisualObject&) { return NULL; }

TEST_F(VisualContainerXmlTest, ObjectsMadeBeforeALaterOneFailsAreFreed)
{
    // The table set below is a local variable of this test. The guard puts the former table back
    // as the body ends, so the pointer to the local doesn't stay in force during TearDown.
    KindsGuard guard;
    // Three functions: read a chart into a record, make an empty chart, apply a record to a chart.
    // The table is passed by address and so must live for as long as it is set.
    const zara::visualinfo::ChartKinds kinds = {CollectNoChart, NewChartStandIn, ApplyNothingToAChart};
    zara::visualinfo::SetChartKinds(&kinds);
    // Counted from zero on each run, because the second request is the one that fails and the
    // counter is a global that keeps its value when the test is repeated in one process.
    s_nChartStandInsAsked = 0;
    const CString strDocument = L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                                L"<DARO_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER><ELEMENTS>"
                                L"<ELEMENT><ELEMENT_NAME>Chart</ELEMENT_NAME><RECT>0, 0, 50, 50</RECT></ELEMENT>"
                                L"<ELEMENT><ELEMENT_NAME>Chart</ELEMENT_NAME><RECT>0, 0, 50, 50</RECT></ELEMENT>"
                                L"</ELEMENTS></CONTAINER></DARO_CONTAINER>";
    CZaraVisualContainer loaded;
    BOOL bThrown = FALSE;
    try {
        // The result is not looked at: running out of memory is expected to leave as an exception
        // and not as a FALSE with a message.
        loaded.LoadFromBuffer(strDocument);
    } catch (CMemoryException* pException) {
        // MFC throws its exceptions as pointers, and the handler that ends one must release it
        // with Delete.
        pException->Delete();
        bThrown = TRUE;
    }
    EXPECT_TRUE(bThrown);
    // Makes sure the failure came from the second request. With fewer requests the live count
    // below could be zero simply because nothing had been made.
    EXPECT_EQ(2, s_nChartStandInsAsked);
    // Checked while the container still exists, so the zero can't come from the container
    // destroying its objects at the end of the test.
    EXPECT_EQ(0, s_nLiveChartStandIns) << "the first chart was made and must not be left behind";
    // The first chart was not added either: the container gets the new objects after they have
    // been made, not one by one.
    EXPECT_EQ(0, loaded.GetCount());
}

TEST_F(VisualContainerXmlTest, ChartsAndDiagramItemsLoadBeforeAnyIsMade)
{
    // The libraries fill their tables when the program starts: a process
    // that has made no chart yet loads one and saves it again.
    ASSERT_NE(nullptr, StartUpKinds::pCharts);
    ASSERT_NE(nullptr, StartUpKinds::pDiagrams);
    // Other tests in the process may have made charts or replaced the tables, so the start-up
    // tables are set explicitly. The result then doesn't depend on the order in which the tests
    // run.
    zara::visualinfo::SetChartKinds(StartUpKinds::pCharts);
    zara::visualinfo::SetDiagramKinds(StartUpKinds::pDiagrams);
    CZaraVisualContainer loaded;
    ASSERT_TRUE(loaded.LoadFromXML(L"VISINFO_SAMPLE")) << static_cast<LPCWSTR>(loaded.GetLoadError());
    ASSERT_EQ(1, loaded.GetCount());
    EXPECT_TRUE(loaded.GetAt(0)->IsKindOf(RUNTIME_CLASS(CZaraChartVisualObject)));
    const CString strDocument = L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                                L"<DARO_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER><ELEMENTS>"
                                L"<ELEMENT><ELEMENT_NAME>DiagramShape</ELEMENT_NAME><RECT>10, 10, 50, 50</RECT>"
                                L"<SHAPE_TYPE>3</SHAPE_TYPE></ELEMENT></ELEMENTS></CONTAINER></DARO_CONTAINER>";
    // A plain container on purpose: a diagram container registers the diagram records when it is
    // made, which would hide a missing start-up registration.
    CZaraVisualContainer plain;
    ASSERT_TRUE(plain.LoadFromBuffer(strDocument)) << static_cast<LPCWSTR>(plain.GetLoadError());
    ASSERT_EQ(1, plain.GetCount());
    const CZaraDiagramShape* pShape = DYNAMIC_DOWNCAST(CZaraDiagramShape, plain.GetAt(0));
    ASSERT_NE(nullptr, pShape);
    EXPECT_EQ(3, pShape->m_shapeType);
}

TEST_F(VisualContainerXmlTest, ChartAndDiagramItemsBringTheirRecords)
{
    // A program that links the libraries without their start-up
    // registrations: making a chart or a diagram item registers them.
    zara::visualinfo::SetChartKinds(NULL);
    zara::visualinfo::SetDiagramKinds(NULL);
    CZaraDiagramVisualContainer saved;
    Fill(saved);
    ASSERT_TRUE(saved.SaveToFile(m_strFile)) << static_cast<LPCWSTR>(saved.GetSaveError());
    // A record type missing during the save would leave its objects out, so the load below checks
    // the number of objects as well.
    EXPECT_STREQ(L"", saved.GetSaveError());
    CZaraDiagramVisualContainer loaded;
    ASSERT_TRUE(loaded.LoadFromFile(m_strFile)) << static_cast<LPCWSTR>(loaded.GetLoadError());
    EXPECT_STREQ(L"", loaded.GetLoadError());
    EXPECT_EQ(saved.GetCount(), loaded.GetCount());
    int nDiagramItems = 0;
    // Joins the names of all loaded charts: "Sales" proves in one comparison that there is exactly
    // one named chart and that its name was kept. A second chart with a name would make the text
    // longer.
    CString strCharts;
    for (int i = 0; i < loaded.GetCount(); ++i) {
        nDiagramItems += loaded.GetAt(i)->IsKindOf(RUNTIME_CLASS(CZaraDiagramVisualObject)) ? 1 : 0;
        if (loaded.GetAt(i)->IsKindOf(RUNTIME_CLASS(CZaraChartVisualObject)))
            strCharts += loaded.GetAt(i)->GetName();
    }
    // The shape, the table and the connector from Fill; the connector counts as a diagram item
    // too.
    EXPECT_EQ(3, nDiagramItems);
    EXPECT_STREQ(L"Sales", strCharts);
}

// An object of a kind no record is made for.
class CUnsavedObject : public CZaraBaseVisualObject {
    // Gives the class a runtime class of its own, so it is not mistaken for its base or for a kind
    // that has a record.
    DECLARE_DYNAMIC(CUnsavedObject)
public:
    // Draws nothing; the object exists to be met by a save.
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override {}
};
IMPLEMENT_DYNAMIC(CUnsavedObject, CZaraBaseVisualObject)

TEST_F(VisualContainerXmlTest, ASaveLeavesOutObjectsOfNoKnownKindSilentlyAndWritesTheRest)
{
    // Earlier text in the file lets the test see that a save replaces the contents.
    WriteFileBytes(m_strFile, "earlier contents");
    CZaraVisualContainer container;
    CZaraStaticFrameImpl* pFrame = new CZaraStaticFrameImpl;
    pFrame->SetName(L"Kept");
    container.Add(pFrame);
    CUnsavedObject* pUnsaved = new CUnsavedObject;
    pUnsaved->SetName(L"Lonely");
    container.Add(pUnsaved);
    // An object without a record doesn't fail the save. Unlike a load, which reports what it
    // skipped, the save leaves its message empty.
    EXPECT_TRUE(container.SaveToFile(m_strFile));
    EXPECT_STREQ(L"", container.GetSaveError()) << "a successful save says nothing";
    const std::string strWritten = ReadFileBytes(m_strFile);
    // Looks at the written text itself, so the proof doesn't rest on the loader reading the file
    // correctly.
    EXPECT_NE(std::string::npos, strWritten.find("<NAME>Kept</NAME>")) << strWritten;
    EXPECT_EQ(std::string::npos, strWritten.find("Lonely")) << strWritten;
    CZaraVisualContainer loaded;
    ASSERT_TRUE(loaded.LoadFromFile(m_strFile)) << static_cast<LPCWSTR>(loaded.GetLoadError());
    ASSERT_EQ(1, loaded.GetCount());
    EXPECT_STREQ(L"Kept", loaded.GetAt(0)->GetName());
    // Without it the save goes through and says nothing.
    CZaraVisualContainer plain;
    plain.Add(new CZaraStaticFrameImpl);
    // An empty path fails and leaves a message. The successful save that follows on the same
    // container must clear it, so GetSaveError speaks of the latest save.
    EXPECT_FALSE(plain.SaveToFile(CString()));
    EXPECT_FALSE(plain.GetSaveError().IsEmpty());
    EXPECT_TRUE(plain.SaveToFile(m_strFile));
    EXPECT_STREQ(L"", plain.GetSaveError());
    EXPECT_NE("earlier contents", ReadFileBytes(m_strFile));
}

// A clean document the damaged ones are made from: one frame and a
// circular gauge with a pointer on its one scale.
const char kClean[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<DARO_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER><ELEMENTS>"
    "<ELEMENT><ELEMENT_NAME>Frame</ELEMENT_NAME><RECT>1, 2, 30, 40</RECT></ELEMENT>"
    "<ELEMENT><ELEMENT_NAME>CircularGauge</ELEMENT_NAME><RECT>50, 50, 150, 150</RECT>"
    "<POINTERS><POINTER><DATA_NAME>PointerCircular</DATA_NAME><SCALE_ID>0</SCALE_ID>"
    "<DATA_VALUE>25</DATA_VALUE></POINTER></POINTERS></ELEMENT>"
    "</ELEMENTS></CONTAINER></DARO_CONTAINER>";

// Empty when equal; else the first line that differs, from both texts.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    size_t nStart = 0;
    for (;;) {
        const size_t nEndA = a.find('\n', nStart), nEndB = b.find('\n', nStart);
        // Cuts out the line without its newline. For a last line with no newline after it the
        // length is npos, which substr takes as the rest of the text.
        const std::string lineA = a.substr(nStart, nEndA == std::string::npos ? std::string::npos : nEndA - nStart);
        const std::string lineB = b.substr(nStart, nEndB == std::string::npos ? std::string::npos : nEndB - nStart);
        // For "a\nb" and "a\nc" the first lines match, the second ones start at offset 2, and the
        // result is "at 2: b | c".
        if (lineA != lineB)
            return "at " + std::to_string(nStart) + ": " + lineA + " | " + lineB;
        if (nEndA == std::string::npos)
            return std::string();
        nStart = nEndA + 1;
    }
}

// Changes the first match only and returns the text as it was when there is none. A pattern used
// with kClean therefore has to match it letter for letter, or the case runs on the undamaged
// document.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t n = text.find(from);
    if (n != std::string::npos)
        text.replace(n, from.size(), to);
    return text;
}

std::string Nested(int nDepth)
{
    // Starts from the innermost gauge, and the loop wraps one more gauge around it each time.
    // Nested(2) gives a gauge in a gauge in a gauge, three levels with two nested lists.
    std::string inner = "<ELEMENT_NAME>CircularGauge</ELEMENT_NAME>";
    for (int i = 0; i < nDepth; ++i)
        inner = "<ELEMENT_NAME>CircularGauge</ELEMENT_NAME><ELEMENTS><ELEMENT>" + inner + "</ELEMENT></ELEMENTS>";
    // The nested text takes the place of the frame's kind inside an ELEMENT that is already there,
    // so the outermost gauge needs no tags of its own and keeps the frame's rectangle.
    return Replace(kClean, "<ELEMENT_NAME>Frame</ELEMENT_NAME>", inner);
}

TEST_F(VisualContainerXmlTest, UnreadableOrHostileFilesAreRefusedAndTheContainerStaysAsItWas)
{
    const struct {
        const char* name;
        // The raw contents of the file. The truncated case takes the first half of kClean, which
        // ends in the middle of the markup.
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"not a document", "hello"},
        {"truncated", std::string(kClean, sizeof(kClean) / 2)},
        {"no header", Replace(kClean, "<HEADER><VERSION>1</VERSION></HEADER>", "")},
        {"nesting beyond the limit", Nested(40)},
        {"numeric indicator of a million cells",
         Replace(kClean, "<ELEMENT_NAME>Frame</ELEMENT_NAME>",
                 "<ELEMENT_NAME>NumericIndicator</ELEMENT_NAME><CELLS>1000000</CELLS>")},
        {"numeric indicator of a million decimals",
         Replace(kClean, "<ELEMENT_NAME>Frame</ELEMENT_NAME>",
                 "<ELEMENT_NAME>NumericIndicator</ELEMENT_NAME><DECIMALS>1000000</DECIMALS>")},
        {"linear gauge lettered 11144 high",
         Replace(kClean, "<ELEMENT_NAME>Frame</ELEMENT_NAME>",
                 "<ELEMENT_NAME>LinearGauge</ELEMENT_NAME><TEXTFORMAT><FAMILY>Arial</FAMILY>"
                 "<SIZE>-11144</SIZE></TEXTFORMAT>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraVisualContainer container;
        // The rectangle, the one object, the fill brush and the scroll bar setting are what a load
        // might change. Each gets a known value or is compared with its default after the refusal.
        container.SetRect(CZaraRect(0, 0, 400, 300), FALSE);
        CZaraStaticFrameImpl* pKept = new CZaraStaticFrameImpl;
        pKept->SetRect(CZaraRect(7, 8, 9, 10));
        container.Add(pKept);
        container.SetFillBrush(CZaraBrush(CZaraColor(1.0, 1.0, 0.0, 1.0)));

        WriteFileBytes(m_strFile, c.bytes);
        EXPECT_FALSE(container.LoadFromFile(m_strFile));
        // A refusal must say why; an empty message stands for a load that left nothing out.
        EXPECT_FALSE(container.GetLoadError().IsEmpty());
        ASSERT_EQ(1, container.GetCount());
        // The same pointer, so the object was neither replaced nor rebuilt from the document.
        EXPECT_EQ(pKept, container.GetAt(0));
        EXPECT_TRUE(pKept->GetRect() == CZaraRect(7, 8, 9, 10));
        EXPECT_TRUE(container.GetRect() == CZaraRect(0, 0, 400, 300));
        EXPECT_EQ(CZaraColor(1.0, 1.0, 0.0, 1.0), container.GetFillBrush().GetColor());
        EXPECT_FALSE(container.IsScrollBarsEnabled());
    }

    // The clean document itself loads, after the objects already there.
    CZaraVisualContainer container;
    // Takes index 0. The document's frame and gauge follow as 1 and 2, which makes three objects.
    container.Add(new CZaraStaticFrameImpl);
    WriteFileBytes(m_strFile, kClean);
    ASSERT_TRUE(container.LoadFromFile(m_strFile)) << static_cast<LPCWSTR>(container.GetLoadError());
    ASSERT_EQ(3, container.GetCount());
    EXPECT_TRUE(container.GetAt(1)->GetRect() == CZaraRect(1, 2, 30, 40));
    // The DATA_VALUE in kClean, applied to the gauge's pointer 0.
    EXPECT_DOUBLE_EQ(25.0, container.GetAt(2)->GetValue(0));
    // A progress value format and a tag cloud weight within their limits load.
    CZaraVisualContainer sound;
    // The replacement closes its first ELEMENT and opens a second, so one pattern puts two objects
    // in place of the frame. The frame's rectangle, which follows in the text, then belongs to the
    // tag cloud. With the gauge that makes three.
    const std::string strSound = Replace(
        kClean, "<ELEMENT_NAME>Frame</ELEMENT_NAME>",
        "<ELEMENT_NAME>CircularProgressIndicator</ELEMENT_NAME><VALUE_FORMAT>%.1f%% done</VALUE_FORMAT></ELEMENT>"
        "<ELEMENT><ELEMENT_NAME>TagCloud</ELEMENT_NAME><MAX_WEIGHT>100</MAX_WEIGHT>");
    ASSERT_TRUE(sound.LoadFromBuffer(CString(strSound.c_str()))) << static_cast<LPCWSTR>(sound.GetLoadError());
    ASSERT_EQ(3, sound.GetCount());
    CZaraCircularProgressIndicatorImpl* pProgress =
        DYNAMIC_DOWNCAST(CZaraCircularProgressIndicatorImpl, sound.GetAt(0));
    ASSERT_TRUE(pProgress != NULL);
    EXPECT_STREQ(L"%.1f%% done", pProgress->GetOptions().m_strValueFormat);
    CZaraTagCloud* pCloud = DYNAMIC_DOWNCAST(CZaraTagCloud, sound.GetAt(1));
    ASSERT_TRUE(pCloud != NULL);
    // The tag cloud keeps one font for each weight, so a MAX_WEIGHT of 100 gives 100 of them.
    EXPECT_EQ(100, pCloud->GetFontCount());
    // Nesting up to the limit is read.
    CZaraVisualContainer deep;
    // Twenty levels load and the forty above are refused, so the limit lies between the two;
    // changing it past either number breaks this test.
    EXPECT_TRUE(deep.LoadFromBuffer(CString(Nested(20).c_str()))) << static_cast<LPCWSTR>(deep.GetLoadError());
}

// Values the objects keep in bounds themselves do not cost the document:
// it loads, its objects are built and they paint.
TEST_F(VisualContainerXmlTest, OddValuesTheObjectsBoundLoadAndPaint)
{
    // These texts replace the <POINTERS> tag of kClean and so must end with it, to keep the markup
    // balanced. The linear gauge case has no pointers and cuts off its 10 characters. A finish of
    // 1000000 at a step of 0.001 asks for 1000000 / 0.001, a billion ticks.
    const std::string strScale = "<SCALES><SCALE><FINISH>1000000</FINISH><STEP>0.001</STEP></SCALE></SCALES><POINTERS>";
    // With a negative step, a loop that adds it to reach 100 would move away from the end and not
    // terminate.
    const std::string strBackwards = "<SCALES><SCALE><FINISH>100</FINISH><STEP>-5</STEP></SCALE></SCALES><POINTERS>";
    // A zero step leaves such a loop in place, and dividing the range by it gives no usable number
    // of ticks.
    const std::string strNoStep = "<SCALES><SCALE><FINISH>100</FINISH><STEP>0</STEP></SCALE></SCALES><POINTERS>";
    // Puts other content in place of the frame's kind. The gauge after it is untouched, so each
    // case still has a second, ordinary object to check and paint.
    auto element = [](const char* pszElement) {
        return Replace(kClean, "<ELEMENT_NAME>Frame</ELEMENT_NAME>", pszElement);
    };
    const struct {
        const char* name;
        std::string bytes;
        // The class expected at index 0. The cases that alter the circular gauge's scale keep the
        // frame there; the others replace it.
        CRuntimeClass* pFirst;
    } cases[] = {
        {"scale of a billion tick marks", Replace(kClean, "<POINTERS>", strScale), RUNTIME_CLASS(CZaraStaticFrameImpl)},
        {"scale stepping backwards", Replace(kClean, "<POINTERS>", strBackwards), RUNTIME_CLASS(CZaraStaticFrameImpl)},
        {"scale of no step", Replace(kClean, "<POINTERS>", strNoStep), RUNTIME_CLASS(CZaraStaticFrameImpl)},
        {"linear scale of a billion tick marks",
         element(("<ELEMENT_NAME>LinearGauge</ELEMENT_NAME>" + strScale.substr(0, strScale.size() - 10)).c_str()),
         RUNTIME_CLASS(CZaraLinearGaugeImpl)},
        {"progress value format that reads strings",
         element("<ELEMENT_NAME>CircularProgressIndicator</ELEMENT_NAME><VALUE_FORMAT>%s%s</VALUE_FORMAT>"),
         RUNTIME_CLASS(CZaraCircularProgressIndicatorImpl)},
        {"progress value format of two numbers",
         element("<ELEMENT_NAME>CircularProgressIndicator</ELEMENT_NAME><VALUE_FORMAT>%f%f</VALUE_FORMAT>"),
         RUNTIME_CLASS(CZaraCircularProgressIndicatorImpl)},
        {"tag cloud of a hundred million weights",
         element("<ELEMENT_NAME>TagCloud</ELEMENT_NAME><MAX_WEIGHT>100000000</MAX_WEIGHT>"), RUNTIME_CLASS(CZaraTagCloud)},
        {"tag cloud of no weight", element("<ELEMENT_NAME>TagCloud</ELEMENT_NAME><MAX_WEIGHT>0</MAX_WEIGHT>"),
         RUNTIME_CLASS(CZaraTagCloud)},
        {"numeric indicator of negative cells",
         element("<ELEMENT_NAME>NumericIndicator</ELEMENT_NAME><CELLS>-3</CELLS>"),
         RUNTIME_CLASS(CZaraNumericIndicatorImpl)},
        {"numeric indicator of negative decimals",
         element("<ELEMENT_NAME>NumericIndicator</ELEMENT_NAME><CELLS>6</CELLS><DECIMALS>-2</DECIMALS>"),
         RUNTIME_CLASS(CZaraNumericIndicatorImpl)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraVisualContainer container;
        container.SetRect(CZaraRect(0, 0, 200, 200), FALSE);
        WriteFileBytes(m_strFile, c.bytes);
        ASSERT_TRUE(container.LoadFromFile(m_strFile)) << static_cast<LPCWSTR>(container.GetLoadError());
        ASSERT_EQ(2, container.GetCount());
        EXPECT_TRUE(container.GetAt(0)->IsKindOf(c.pFirst));
        EXPECT_TRUE(container.GetAt(1)->IsKindOf(RUNTIME_CLASS(CZaraCircularGaugeImpl)));
        // The element after the odd one is still read in full.
        EXPECT_TRUE(container.GetAt(1)->GetRect() == CZaraRect(50, 50, 150, 150));

        CCanvas canvas(200, 200);
        // Painting is part of the test: an unbounded number of ticks, fonts or digits, or a format
        // with the wrong arguments, would hang or break here and not while loading.
        canvas.Paint([&](CZaraGraphicsManager* pGM) { container.OnDraw(pGM, CZaraRect(0, 0, 200, 200)); });
        // The point lies on the vertical centre line of the gauge's rectangle, 10 below its top
        // edge. A nonzero pixel there means the gauge was drawn.
        EXPECT_NE(0u, canvas.At(100, 60)) << "the dial";
    }
}

TEST_F(VisualContainerXmlTest, ItemsOfNoKnownKindAndValuesThatDoNotParseAreLeftOutAndTheRestIsRead)
{
    const CZaraRect rectFrame(1, 2, 30, 40);
    // A marker for "no frame expected". It must differ from CZaraRect(), which one case uses as a
    // real expectation: a frame whose rectangle didn't parse stays and has the default rectangle.
    const CZaraRect rectNoFrame(-1, -1, -1, -1);
    const struct {
        const char* name;
        std::string bytes;
        CZaraRect rectFrame;  // rectNoFrame: the frame is left out
        double dblValue;      // of the gauge's pointer
        // The complete message, compared exactly. The two cases with a scale number that doesn't
        // exist expect an empty one, because the pointer and the level bar are not reported as
        // left out.
        LPCWSTR lpszLeftOut;
    } cases[] = {
        {"unknown element kind", Replace(kClean, "Frame", "Gizmo"), rectNoFrame, 25.0,
         L"an \"ELEMENT\" of unknown kind"},
        {"element without a kind", Replace(kClean, "<ELEMENT_NAME>Frame</ELEMENT_NAME>", ""), rectNoFrame, 25.0,
         L"an \"ELEMENT\" of unknown kind"},
        {"element kind with a byte that is not UTF-8", Replace(kClean, "Frame", "Fr\xC3\x28me"), rectNoFrame, 25.0,
         L"an \"ELEMENT\" of unknown kind"},
        {"pointer of a foreign kind", Replace(kClean, "PointerCircular", "Sprocket"), rectFrame, 0.0,
         L"an \"POINTER\" of unknown kind"},
        {"rectangle that does not parse", Replace(kClean, "1, 2, 30, 40", "1, 2, 40"), CZaraRect(), 25.0,
         L"1 value(s) that do not parse"},
        {"number that does not parse", Replace(kClean, "<DATA_VALUE>25", "<DATA_VALUE>1e999"), rectFrame, 0.0,
         L"1 value(s) that do not parse"},
        {"pointer on a scale that is not there", Replace(kClean, "<SCALE_ID>0", "<SCALE_ID>5"), rectFrame, 25.0, L""},
        {"level bar on a scale that is not there",
         Replace(kClean, "</POINTERS>", "</POINTERS><LEVELBARS><LEVELBAR><SCALE_ID>-2</SCALE_ID></LEVELBAR></LEVELBARS>"),
         rectFrame, 25.0, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraVisualContainer container;
        container.SetRect(CZaraRect(0, 0, 200, 200), FALSE);
        CZaraStaticFrameImpl* pKept = new CZaraStaticFrameImpl;
        pKept->SetRect(CZaraRect(7, 8, 9, 10));
        container.Add(pKept);

        WriteFileBytes(m_strFile, c.bytes);
        // In contrast to the refused documents, each of these loads with TRUE and tells through
        // the message what was skipped.
        EXPECT_TRUE(container.LoadFromFile(m_strFile));
        EXPECT_STREQ(c.lpszLeftOut, container.GetLoadError());
        const BOOL bFrame = !(c.rectFrame == rectNoFrame);
        // The earlier object and the gauge, plus the frame where it was read.
        ASSERT_EQ(bFrame ? 3 : 2, container.GetCount());
        EXPECT_EQ(pKept, container.GetAt(0));
        EXPECT_TRUE(pKept->GetRect() == CZaraRect(7, 8, 9, 10));
        if (bFrame) {
            ASSERT_TRUE(container.GetAt(1)->IsKindOf(RUNTIME_CLASS(CZaraStaticFrameImpl)));
            EXPECT_TRUE(container.GetAt(1)->GetRect() == c.rectFrame);
        }
        // Without the frame the gauge moves up from index 2 to 1.
        CZaraCircularGaugeImpl* pGauge = DYNAMIC_DOWNCAST(CZaraCircularGaugeImpl, container.GetAt(bFrame ? 2 : 1));
        ASSERT_TRUE(pGauge != NULL);
        EXPECT_TRUE(pGauge->GetRect() == CZaraRect(50, 50, 150, 150));
        // 25 where the pointer's value was read. It is 0 when the pointer is of a foreign kind or
        // its number doesn't parse; 1e999 is such a number, being too large for a double. The
        // gauge itself stays in both cases.
        EXPECT_DOUBLE_EQ(c.dblValue, pGauge->GetValue(0));

        // What was read paints: the gauge's dial is there.
        CCanvas canvas(200, 200);
        canvas.Paint([&](CZaraGraphicsManager* pGM) { container.OnDraw(pGM, CZaraRect(0, 0, 200, 200)); });
        EXPECT_NE(0u, canvas.At(100, 60)) << "the dial";
    }
}

TEST_F(VisualContainerXmlTest, ResourcesAreFoundByNameOrNumber)
{
    CZaraVisualContainer byName;
    // The name of a resource in the test program. The chart's and the container's rectangles below
    // are the ones that resource holds.
    ASSERT_TRUE(byName.LoadFromXML(L"VISINFO_SAMPLE")) << static_cast<LPCWSTR>(byName.GetLoadError());
    ASSERT_EQ(1, byName.GetCount());
    EXPECT_TRUE(byName.GetAt(0)->IsKindOf(RUNTIME_CLASS(CZaraChartVisualObject)));
    EXPECT_TRUE(byName.GetAt(0)->GetRect() == CZaraRect(1, 2, 3, 4));
    EXPECT_TRUE(byName.GetRect() == CZaraRect(0, 0, 200, 100));

    CZaraVisualContainer byNumber;
    // This resource has no elements. It still counts as a document: the load succeeds and the
    // container takes over its rectangle.
    ASSERT_TRUE(byNumber.LoadFromXML(301u));
    EXPECT_EQ(0, byNumber.GetCount());
    EXPECT_TRUE(byNumber.GetRect() == CZaraRect(5, 6, 7, 8));
}

TEST_F(VisualContainerXmlTest, SavingNeedsAPathAndLoadingNeedsADocument)
{
    CZaraVisualContainer container;
    container.Add(new CZaraStaticFrameImpl);
    // Four calls without a usable path, text, file or resource. They must return FALSE rather than
    // throw, and leave the container's one object alone.
    EXPECT_FALSE(container.SaveToFile(CString()));
    EXPECT_FALSE(container.LoadFromBuffer(CString()));
    EXPECT_FALSE(container.LoadFromFile(L"Z:\\no\\such\\folder\\file.xml"));
    EXPECT_FALSE(container.LoadFromXML(L"NO_SUCH_RESOURCE"));
    EXPECT_EQ(1, container.GetCount());
}

TEST_F(VisualContainerXmlTest, AccessibleSelectionPicksTheChildAloneAndTheContainerDescribesItself)
{
    CZaraVisualContainer container;
    CZaraStaticFrameImpl* pFirst = new CZaraStaticFrameImpl;
    CZaraStaticFrameImpl* pSecond = new CZaraStaticFrameImpl;
    container.Add(pFirst);
    container.Add(pSecond);
    // Accessible children are numbered from 1, so lVal 1 means the object at index 0. The
    // variant's type must be VT_I4 for the number to be read.
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = 1;
    // Outside edit mode the pick is held in the selection list alone; the
    // objects carry no selection marks there.
    EXPECT_EQ(S_OK, container.accSelect(SELFLAG_TAKESELECTION, child));
    EXPECT_FALSE(pFirst->IsSelected());
    ASSERT_EQ(1, container.GetSelectedCount());
    EXPECT_EQ(pFirst, container.GetSelectedAt(0));
    // Taking the focus for the child already picked succeeds and must not put it into the list a
    // second time; the count after the next pick would show it.
    EXPECT_EQ(S_OK, container.accSelect(SELFLAG_TAKEFOCUS, child));
    child.lVal = 2;
    EXPECT_EQ(S_OK, container.accSelect(SELFLAG_TAKESELECTION, child));
    EXPECT_FALSE(pSecond->IsSelected());
    ASSERT_EQ(1, container.GetSelectedCount()) << "picked twice, held once; the earlier pick let go";
    EXPECT_EQ(pSecond, container.GetSelectedAt(0));
    // Adding to the selection is not carried out: S_FALSE comes back and the earlier pick stays.
    EXPECT_EQ(S_FALSE, container.accSelect(SELFLAG_ADDSELECTION, child));
    EXPECT_EQ(pSecond, container.GetSelectedAt(0));

    // From here on the objects carry selection marks too, so the marks and the list have to change
    // together.
    container.SetEditMode(TRUE);
    child.lVal = 1;
    EXPECT_EQ(S_OK, container.accSelect(SELFLAG_TAKESELECTION, child));
    child.lVal = 2;
    // Taking the focus moves the selection as well in edit mode: the second object is marked and
    // listed, and the first loses its mark.
    EXPECT_EQ(S_OK, container.accSelect(SELFLAG_TAKEFOCUS, child));
    EXPECT_FALSE(pFirst->IsSelected());
    EXPECT_TRUE(pSecond->IsSelected());
    ASSERT_EQ(1, container.GetSelectedCount());
    EXPECT_EQ(pSecond, container.GetSelectedAt(0));
    EXPECT_EQ(S_FALSE, container.accSelect(SELFLAG_ADDSELECTION, child));
    // There are two children. A number past the end gives S_FALSE, while a variant of the wrong
    // type, tried next, is an invalid argument.
    child.lVal = 9;
    EXPECT_EQ(S_FALSE, container.accSelect(SELFLAG_TAKESELECTION, child));
    child.vt = VT_EMPTY;
    EXPECT_EQ(E_INVALIDARG, container.accSelect(SELFLAG_TAKESELECTION, child));

    child.vt = VT_I4;
    // The container itself rather than one of its children; its description states how many
    // objects it holds.
    child.lVal = CHILDID_SELF;
    // The call hands over a newly allocated string that the caller has to free, hence
    // SysFreeString at the end.
    BSTR bstr = NULL;
    ASSERT_EQ(S_OK, container.get_accDescription(child, &bstr));
    EXPECT_STREQ(L"2 objects", bstr);
    ::SysFreeString(bstr);
}

}  // namespace
