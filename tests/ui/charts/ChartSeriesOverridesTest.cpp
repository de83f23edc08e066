// What a kind of series may answer for itself: every operation a chart or a
// chart implementation asks through the base class reaches the kind's own
// answer, and the switches and values the base keeps for the kinds.

#include <gtest/gtest.h>

#include "CZaraChartBarSeries.h"
#include "CZaraChartBubbleSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDoughnutSeries.h"
#include "CZaraChartFunnelSeries.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartPieSeries.h"
#include "CZaraChartPolarSeries.h"
#include "CZaraChartPyramidSeries.h"
#include "CZaraChartShape3DCube.h"
#include "CZaraChartTernarySeries.h"
#include "CZaraChartTrendFormula.h"
#include "ChartTestHelpers.h"

namespace series_overrides_tests {

// Answers every operation below itself and notes which one was asked.
class CProbeSeries : public CZaraChartSeries {
public:
    // The probe is built without a chart. The overrides the test reaches only note their name and
    // return a simple value, so none of them needs one.
    CProbeSeries() : CZaraChartSeries(NULL, 1, 1) {}

    // Holds the name of the latest operation asked. It is mutable because many of the overrides
    // are const and still have to note their call here through Ask.
    mutable CString m_strAsked;

    // Each override marked this way stops compiling if the base changes the signature or makes the
    // operation non-virtual, so the probe cannot silently drift into declaring a separate
    // function. The parameters stay unnamed because the values passed in play no part in the
    // answer.
    int AddDataPointY(double, const DAROChartFormatSeries*, int) override { return Ask(L"AddDataPointY"); }
    int AddDataPointXY(double, double, const DAROChartFormatSeries*, int) override { return Ask(L"AddDataPointXY"); }
    int AddDataPointText(const CString&, double, const DAROChartFormatSeries*, int) override
    {
        return Ask(L"AddDataPointText");
    }
    int AddEmptyDataPoint(int, const DAROChartFormatSeries*) override { return Ask(L"AddEmptyDataPoint"); }
    int AddDataPointCopy(const CZaraChartDataPoint&) override { return Ask(L"AddDataPointCopy"); }
    // Ask's result is dropped here and in the other void operations; only the noted name counts.
    void AddDataPoints(const CArray<double, double>&, const CArray<double, double>*, const CArray<double, double>*,
                       BOOL) override
    {
        Ask(L"AddDataPoints");
    }
    // The int 1 from Ask converts to 1.0 here, just as it serves as TRUE for the BOOL operations.
    double GetCompactEmptyValue() const override { return Ask(L"GetCompactEmptyValue"); }
    int GetCompactFirstIndex() const override { return Ask(L"GetCompactFirstIndex"); }
    void ResizeValueArray(int, BOOL, int) override { Ask(L"ResizeValueArray"); }
    int CopyDataPointsTo(CArray<CZaraChartDataPoint*, CZaraChartDataPoint*>&) const override
    {
        return Ask(L"CopyDataPointsTo");
    }
    CZaraChartShape3D* GetDataPointShape3D(int) const override
    {
        // Ask returns an int, which does not fit a pointer, so the call is noted first and NULL is
        // returned separately.
        Ask(L"GetDataPointShape3D");
        return NULL;
    }
    void SetDataPointShape3D(CZaraChartShape3D*, int) override { Ask(L"SetDataPointShape3D"); }
    void SetDataPointShape3DCopy(const CZaraChartShape3D&, int) override { Ask(L"SetDataPointShape3DCopy"); }
    void ReplaceRelatedAxis(CZaraChartAxis*, CZaraChartAxis*) override { Ask(L"ReplaceRelatedAxis"); }
    BOOL HasComponentValues(int) const override { return Ask(L"HasComponentValues"); }
    const CZaraSize& GetValueRangeHint() const override
    {
        // The return type is a reference, so the answer has to be an object that outlives the
        // call. The member inherited from the base does; a local CZaraSize would dangle.
        Ask(L"GetValueRangeHint");
        return m_rangeHint;
    }
    void ResetValueRangeHint() override { Ask(L"ResetValueRangeHint"); }
    BOOL IsFilled() const override { return Ask(L"IsFilled"); }
    BOOL IsNestedDoughnut() const override { return Ask(L"IsNestedDoughnut"); }
    const CZaraPointsArray& GetVirtualPoints() const override
    {
        // Returned by reference as well, so the inherited array is answered instead of a local
        // one.
        Ask(L"GetVirtualPoints");
        return m_virtualPoints;
    }
    BOOL SetErrorBars(const CZaraChartBaseFormula&, int) override { return Ask(L"SetErrorBars"); }
    BOOL UpdateErrorBars(int) override { return Ask(L"UpdateErrorBars"); }
    void RemoveErrorBars() override { Ask(L"RemoveErrorBars"); }
    CZaraChartValue GetErrorBarValue(int, int) const override
    {
        // Ask's int is not used for operations that return an object by value; these note the call
        // and hand back a default-constructed one.
        Ask(L"GetErrorBarValue");
        return CZaraChartValue();
    }
    CZaraChartValue GetErrorBarDisplayValue(int, int) const override
    {
        Ask(L"GetErrorBarDisplayValue");
        return CZaraChartValue();
    }
    void SetDataPointScreenPoint(int, int, const CZaraPoint&) override { Ask(L"SetDataPointScreenPoint"); }
    void ClearDataPointScreenPoints(int) override { Ask(L"ClearDataPointScreenPoints"); }
    int GetDataPointScreenPointCount(int) const override { return Ask(L"GetDataPointScreenPointCount"); }
    BOOL IsDataPointHidden(int) const override { return Ask(L"IsDataPointHidden"); }
    CZaraChartValue GetDataPointDisplayValue(int, int) const override
    {
        Ask(L"GetDataPointDisplayValue");
        return CZaraChartValue();
    }
    CZaraRect GetDataPointBounds(int) const override
    {
        Ask(L"GetDataPointBounds");
        return CZaraRect();
    }
    void SetDataPointBounds(int, const CZaraRect&) override { Ask(L"SetDataPointBounds"); }
    BOOL SetDataPointCategory(const CString&, int) override { return Ask(L"SetDataPointCategory"); }
    BOOL SetDataPointDataLabelText(int, const CString&) override { return Ask(L"SetDataPointDataLabelText"); }
    BOOL GetDataPointDataLabelText(int, CString&) const override { return Ask(L"GetDataPointDataLabelText"); }
    BOOL SetDataPointLabelOption(int, int) override { return Ask(L"SetDataPointLabelOption"); }
    int GetDataPointLabelOption(int) const override { return Ask(L"GetDataPointLabelOption"); }
    BOOL GetDataPointLabelLine(int, CZaraPoint&, CZaraPoint&, CZaraPoint&) const override
    {
        return Ask(L"GetDataPointLabelLine");
    }
    BOOL GetDataPointValues(int, CZaraChartValueArray&) const override { return Ask(L"GetDataPointValues"); }
    const DAROChartFormatSeries* GetDataPointFormatConst(int) const override
    {
        // The address of a member is returned, so the pointer stays valid as long as the probe
        // does.
        Ask(L"GetDataPointFormatConst");
        return &m_formatSeries;
    }
    void ResetDataPointColors(int) override { Ask(L"ResetDataPointColors"); }
    double GetDataPointLabelAngle(int) const override { return Ask(L"GetDataPointLabelAngle"); }
    double GetDataPointLabelDistance(int) const override { return Ask(L"GetDataPointLabelDistance"); }
    BOOL SetDataPointLabelRect(int, const CZaraRect&) override { return Ask(L"SetDataPointLabelRect"); }
    CZaraRect GetDataPointLabelRect(int) const override
    {
        Ask(L"GetDataPointLabelRect");
        return CZaraRect();
    }
    BOOL SetDataPointLabelLine(int, const CZaraPoint&, const CZaraPoint&, const CZaraPoint&) override
    {
        return Ask(L"SetDataPointLabelLine");
    }
    void UpdateHistoryAxes() override { Ask(L"UpdateHistoryAxes"); }
    const CString& GetName() const override
    {
        Ask(L"GetName");
        return m_strName;
    }

private:
    // Notes the operation and returns 1, which lets most overrides be a single return statement. A
    // later call overwrites an earlier one, so after several calls only the last name is left. The
    // text passed in must match the pszOperation of the test's table row character for character.
    int Ask(LPCWSTR pszOperation) const
    {
        m_strAsked = pszOperation;
        return 1;
    }
};

// Keeps what the base leaves to the kinds, and answers a few operations the
// base's own operations ask.
class CAnsweringSeries : public CZaraChartSeries {
public:
    // The chart may be left out, and the category can be chosen per test because the base treats
    // some categories differently, as the compact case on category 21 relies on. The third base
    // argument stays 1 throughout.
    explicit CAnsweringSeries(CZaraChartVisualObject* pChart = NULL, int nCategory = 1)
        : CZaraChartSeries(pChart, nCategory, 1)
    {
        // An angle that no test sets anywhere else, so a result of 33 can only have come from this
        // format.
        m_ownFormat.m_dataLabelFormat.m_options.m_dblAngle = 33.0;
    }

    // Answers the stored switch, as the kinds that leave negatives out do.
    BOOL IsSkipNegativeValues() const override { return m_bSkipNegativeValues; }
    // Only counts, and leaves the stored hint as it is. A test that wants the hint cleared has to
    // call the base's version by its qualified name.
    void ResetValueRangeHint() override { m_nHintResets++; }
    // Adds up how many values arrive and stores none of them, so the series holds no points after
    // this call. Two calls with 2 and 3 values would leave the count at 5.
    void AddDataPoints(const CArray<double, double>& arY, const CArray<double, double>*,
                       const CArray<double, double>*, BOOL) override
    {
        m_nBulkValues += static_cast<int>(arY.GetSize());
    }
    // The same format is answered for whatever index is asked, the series' own index -1 included.
    const DAROChartFormatSeries* GetDataPointFormatConst(int) const override { return &m_ownFormat; }
    // Answers 7 for any point and component, which differs from the stored value 1 that the error
    // bar case adds.
    CZaraChartValue GetDataPointDisplayValue(int, int) const override { return CZaraChartValue(7.0); }
    // Answers its own text and not the name stored by SetName, so a caller that bypasses this
    // operation shows a different name.
    const CString& GetName() const override { return m_strOwnName; }
    // Opens the base's stored hint to the tests, which cannot reach the member from outside the
    // class.
    void SetRangeHint(double cx, double cy) { m_rangeHint = CZaraSize(cx, cy); }
    void AddVirtualPoint(const CZaraPoint& pt) { m_virtualPoints.Add(pt); }
    // Reads the base's member directly instead of through IsSkipNegativeValues, so a test can see
    // what CopyFrom actually wrote.
    int StoredSkipSwitch() const { return m_bSkipNegativeValues; }

    // Starts at 0 for each new series, so a count seen in a test covers that series alone.
    int m_nHintResets = 0;
    int m_nBulkValues = 0;
    // GetDataPointFormatConst returns this object's address, so callers may use the pointer only
    // while the series lives.
    DAROChartFormatSeries m_ownFormat;
    CString m_strOwnName = L"Own name";
};

}  // namespace series_overrides_tests

using series_overrides_tests::CAnsweringSeries;
using series_overrides_tests::CProbeSeries;

// Each row calls one operation through a base reference, and the probe then tells which override
// ran. Because the static type is the base, default arguments come from the base's declarations;
// this is why rows such as AddEmptyDataPoint() can pass nothing although the probe's overrides
// declare no defaults. A new operation needs both an override in CProbeSeries and a row here.
TEST(ChartSeriesOverridesTest, EveryOperationAskedThroughTheBaseReachesTheKindsAnswer)
{
    // What the operations that take a point or a shape are given.
    struct Given {
        CZaraChartDataPoint point;
        // Built from explicit geometry: a rectangle from 0 to 1 each way, followed by the two
        // values 0 and 1. The row that uses it passes it by const reference, so the shape stays
        // with this struct.
        CZaraChartShape3DCube cube{CZaraRect(0.0, 0.0, 1.0, 1.0), 0.0, 1.0};
    };
    struct Case {
        LPCWSTR pszOperation;
        // A plain function pointer is enough because the lambdas capture nothing; whatever they
        // need arrives as the series or as Given.
        void (*pfnAsk)(CZaraChartSeries& s, const Given& given);
    };
    const Case cases[] = {
        {L"AddDataPointY", [](CZaraChartSeries& s, const Given&) { s.AddDataPointY(1.0); }},
        {L"AddDataPointXY", [](CZaraChartSeries& s, const Given&) { s.AddDataPointXY(1.0, 2.0); }},
        {L"AddDataPointText", [](CZaraChartSeries& s, const Given&) { s.AddDataPointText(L"North", 1.0); }},
        {L"AddEmptyDataPoint", [](CZaraChartSeries& s, const Given&) { s.AddEmptyDataPoint(); }},
        {L"AddDataPointCopy", [](CZaraChartSeries& s, const Given& given) { s.AddDataPointCopy(given.point); }},
        {L"AddDataPoints",
         [](CZaraChartSeries& s, const Given&) {
             // The operation takes an array by reference, so the row has to build one. The two
             // further arrays and the flag are left to the base's defaults.
             CArray<double, double> arY;
             arY.Add(1.0);
             s.AddDataPoints(arY);
         }},
        {L"GetCompactEmptyValue", [](CZaraChartSeries& s, const Given&) { s.GetCompactEmptyValue(); }},
        {L"GetCompactFirstIndex", [](CZaraChartSeries& s, const Given&) { s.GetCompactFirstIndex(); }},
        {L"ResizeValueArray", [](CZaraChartSeries& s, const Given&) { s.ResizeValueArray(3, FALSE, 0); }},
        {L"CopyDataPointsTo",
         [](CZaraChartSeries& s, const Given&) {
             // Needed only as the output argument. The probe adds nothing to it, so there are no
             // copied points to delete afterwards.
             CArray<CZaraChartDataPoint*, CZaraChartDataPoint*> arPoints;
             s.CopyDataPointsTo(arPoints);
         }},
        {L"GetDataPointShape3D", [](CZaraChartSeries& s, const Given&) { s.GetDataPointShape3D(0); }},
        {L"SetDataPointShape3D", [](CZaraChartSeries& s, const Given&) { s.SetDataPointShape3D(NULL, 0); }},
        {L"SetDataPointShape3DCopy", [](CZaraChartSeries& s, const Given& given) { s.SetDataPointShape3DCopy(given.cube, 0); }},
        {L"ReplaceRelatedAxis", [](CZaraChartSeries& s, const Given&) { s.ReplaceRelatedAxis(NULL, NULL); }},
        {L"HasComponentValues", [](CZaraChartSeries& s, const Given&) { s.HasComponentValues(1); }},
        {L"GetValueRangeHint", [](CZaraChartSeries& s, const Given&) { s.GetValueRangeHint(); }},
        {L"ResetValueRangeHint", [](CZaraChartSeries& s, const Given&) { s.ResetValueRangeHint(); }},
        {L"IsFilled", [](CZaraChartSeries& s, const Given&) { s.IsFilled(); }},
        {L"IsNestedDoughnut", [](CZaraChartSeries& s, const Given&) { s.IsNestedDoughnut(); }},
        {L"GetVirtualPoints", [](CZaraChartSeries& s, const Given&) { s.GetVirtualPoints(); }},
        {L"SetErrorBars", [](CZaraChartSeries& s, const Given&) { s.SetErrorBars(CZaraChartVirtualFormula()); }},
        {L"UpdateErrorBars", [](CZaraChartSeries& s, const Given&) { s.UpdateErrorBars(); }},
        {L"RemoveErrorBars", [](CZaraChartSeries& s, const Given&) { s.RemoveErrorBars(); }},
        {L"GetErrorBarValue", [](CZaraChartSeries& s, const Given&) { s.GetErrorBarValue(0, 0); }},
        {L"GetErrorBarDisplayValue", [](CZaraChartSeries& s, const Given&) { s.GetErrorBarDisplayValue(0, 0); }},
        {L"SetDataPointScreenPoint", [](CZaraChartSeries& s, const Given&) { s.SetDataPointScreenPoint(0, 0, CZaraPoint()); }},
        {L"ClearDataPointScreenPoints", [](CZaraChartSeries& s, const Given&) { s.ClearDataPointScreenPoints(0); }},
        {L"GetDataPointScreenPointCount", [](CZaraChartSeries& s, const Given&) { s.GetDataPointScreenPointCount(0); }},
        {L"IsDataPointHidden", [](CZaraChartSeries& s, const Given&) { s.IsDataPointHidden(0); }},
        {L"GetDataPointDisplayValue", [](CZaraChartSeries& s, const Given&) { s.GetDataPointDisplayValue(0, 0); }},
        {L"GetDataPointBounds", [](CZaraChartSeries& s, const Given&) { s.GetDataPointBounds(0); }},
        {L"SetDataPointBounds", [](CZaraChartSeries& s, const Given&) { s.SetDataPointBounds(0, CZaraRect()); }},
        {L"SetDataPointCategory", [](CZaraChartSeries& s, const Given&) { s.SetDataPointCategory(L"West", 0); }},
        {L"SetDataPointDataLabelText", [](CZaraChartSeries& s, const Given&) { s.SetDataPointDataLabelText(0, L"peak"); }},
        {L"GetDataPointDataLabelText",
         [](CZaraChartSeries& s, const Given&) {
             CString strText;
             s.GetDataPointDataLabelText(0, strText);
         }},
        {L"SetDataPointLabelOption", [](CZaraChartSeries& s, const Given&) { s.SetDataPointLabelOption(1, 0); }},
        {L"GetDataPointLabelOption", [](CZaraChartSeries& s, const Given&) { s.GetDataPointLabelOption(0); }},
        {L"GetDataPointLabelLine",
         [](CZaraChartSeries& s, const Given&) {
             // Three output points the signature asks for; the probe leaves them untouched and the
             // row ignores them.
             CZaraPoint p1, p2, p3;
             s.GetDataPointLabelLine(0, p1, p2, p3);
         }},
        {L"GetDataPointValues",
         [](CZaraChartSeries& s, const Given&) {
             CZaraChartValueArray values;
             s.GetDataPointValues(0, values);
         }},
        {L"GetDataPointFormatConst", [](CZaraChartSeries& s, const Given&) { s.GetDataPointFormatConst(0); }},
        {L"ResetDataPointColors", [](CZaraChartSeries& s, const Given&) { s.ResetDataPointColors(0); }},
        {L"GetDataPointLabelAngle", [](CZaraChartSeries& s, const Given&) { s.GetDataPointLabelAngle(0); }},
        {L"GetDataPointLabelDistance", [](CZaraChartSeries& s, const Given&) { s.GetDataPointLabelDistance(0); }},
        {L"SetDataPointLabelRect", [](CZaraChartSeries& s, const Given&) { s.SetDataPointLabelRect(0, CZaraRect()); }},
        {L"GetDataPointLabelRect", [](CZaraChartSeries& s, const Given&) { s.GetDataPointLabelRect(0); }},
        {L"SetDataPointLabelLine",
         [](CZaraChartSeries& s, const Given&) { s.SetDataPointLabelLine(0, CZaraPoint(), CZaraPoint(), CZaraPoint()); }},
        {L"UpdateHistoryAxes", [](CZaraChartSeries& s, const Given&) { s.UpdateHistoryAxes(); }},
        {L"GetName", [](CZaraChartSeries& s, const Given&) { s.GetName(); }},
    };
    const Given given;
    CProbeSeries probe;
    // The calls have to go through the base type. On the probe itself they would find its
    // overrides by name, without showing that the base dispatches to them.
    CZaraChartSeries& series = probe;
    for (const Case& c : cases) {
        // Cleared before each row, so an operation that reaches no override leaves an empty text
        // and fails, instead of passing or failing on the previous row's name.
        probe.m_strAsked.Empty();
        c.pfnAsk(series, given);
        EXPECT_STREQ(c.pszOperation, probe.m_strAsked) << c.pszOperation;
    }
}

// The base's own operations ask the kind too.
TEST(ChartSeriesOverridesTest, TheBasesOwnOperationsTakeTheKindsAnswers)
{
    // One operation of the base is run per row and its outcome is brought to a double, so that
    // counts, angles and values share one expected column.
    struct Case {
        LPCWSTR pszCase;
        int nCategory;
        double (*pfnRun)(CAnsweringSeries& s);
        double dblExpected;
    };
    const Case cases[] = {
        // A new scale drops the hint through the kind's reset.
        {L"scale ratio", 1,
         [](CAnsweringSeries& s) {
             // The hint count of a fresh series is 0, so the expected 1 means that this one call
             // asked the kind's reset exactly once.
             s.SetScaleRatio(CZaraSize(2.0, 2.0), CZaraSize(1.0, 1.0));
             return static_cast<double>(s.m_nHintResets);
         },
         1.0},
        // A 3-D category adds compact values as points, through the kind.
        {L"compact on 3-D", 21,
         [](CAnsweringSeries& s) {
             CArray<double, double> arY;
             arY.Add(1.0);
             arY.Add(2.0);
             // Both values have to end up in the overridden AddDataPoints, which raises the count
             // from 0 to 2. Had the series stored them as compact values itself, the count would
             // have stayed 0.
             s.AddDataPointsCompact(arY);
             return static_cast<double>(s.m_nBulkValues);
         },
         2.0},
        // The label angle falls back on the kind's format of the point.
        {L"label angle", 1,
         [](CAnsweringSeries& s) {
             // The point must exist, because without one the label angle is 0. It gets no angle of
             // its own, so the lookup goes on to GetDataPointFormatConst and finds 33.
             s.AddDataPointY(1.0);
             return s.GetDataPointLabelAngle(0);
         },
         33.0},
        // Error bars without a common base stand on the value the kind shows.
        {L"error bar value", 1,
         [](CAnsweringSeries& s) {
             // AddDataPointY is not overridden in this class, so the base stores a real point with
             // the value 1. The expected 7 therefore shows that the base asked
             // GetDataPointDisplayValue and did not read the point.
             s.AddDataPointY(1.0);
             return s.GetErrorBarDisplayValue(0, CZaraChartValue::COMPONENT_Y).GetValue();
         },
         7.0},
    };
    for (const Case& c : cases) {
        // A new series per row keeps the counters and points of one case out of the next.
        CAnsweringSeries series(NULL, c.nCategory);
        EXPECT_EQ(c.dblExpected, c.pfnRun(series)) << c.pszCase;
    }
}

// The series' name in its legend entry, data label and tooltip is the one
// the kind answers.
TEST(ChartSeriesOverridesTest, TextsOfTheSeriesTakeTheNameTheKindAnswers)
{
    struct Case {
        LPCWSTR pszText;
        // The text is returned by value because each lambda builds it in a local string.
        CString (*pfnText)(CZaraChartSeries& s);
    };
    const Case cases[] = {
        {L"legend entry",
         [](CZaraChartSeries& s) {
             CString strText;
             // Index -1 asks for the entry of the series as a whole, not for that of a single
             // point.
             s.GetDataPointLegendLabel(-1, strText);
             return strText;
         }},
        {L"data label",
         [](CZaraChartSeries& s) {
             CString strText;
             // With the flag 0x001 the label consists of the series name alone, so the whole text
             // can be compared.
             s.FormatDataLabel(0, 0x001, strText);
             return strText;
         }},
        {L"tooltip title",
         [](CZaraChartSeries& s) {
             CString strTitle;
             // FormatToolTip fills a title and a body; the name is expected in the title, so the
             // body is only received here.
             CString strText;
             s.FormatToolTip(0, strTitle, strText);
             return strTitle;
         }},
    };
    for (const Case& c : cases) {
        CTestChart chart;
        // Created on the heap and handed to the chart with AddSeries; the test does not delete it
        // itself.
        CAnsweringSeries* pSeries = new CAnsweringSeries(&chart);
        chart.AddSeries(pSeries);
        // The stored name differs from the answered one on purpose. A text that read the stored
        // member instead of calling GetName would show "Stored name" and fail.
        pSeries->SetName(L"Stored name");
        // The data label and the tooltip are asked for point 0, so that point has to exist.
        pSeries->AddDataPointY(1.0);
        EXPECT_STREQ(L"Own name", c.pfnText(*pSeries)) << c.pszText;
    }
}

// Line and polar series are checked both with and without SetFilled, which shows that they start
// unfilled and that the switch alone changes the answer. The bar and the base series answer FALSE.
TEST(ChartSeriesOverridesTest, OnlyLineKindsFillTheirLine)
{
    // Declared before the series, so it is destroyed after them and the pointer they were given
    // stays valid. The series live on the stack and are not passed to AddSeries.
    CTestChart chart;
    CZaraChartLineSeries line(&chart, 1, 1);
    CZaraChartLineSeries filledLine(&chart, 1, 1);
    filledLine.SetFilled(TRUE);
    CZaraChartPolarSeries polar(&chart);
    CZaraChartPolarSeries filledPolar(&chart);
    filledPolar.SetFilled(TRUE);
    CZaraChartTernarySeries filledTernary(&chart);
    filledTernary.SetFilled(TRUE);
    CZaraChartBarSeries bar(&chart, 8, 1);
    CZaraChartSeries plain(&chart, 1, 1);
    struct Case {
        LPCWSTR pszKind;
        // IsFilled is const, so a pointer to a const series is enough for the check.
        const CZaraChartSeries* pSeries;
        BOOL bFilled;
    };
    const Case cases[] = {
        {L"line", &line, FALSE},       {L"filled line", &filledLine, TRUE},
        {L"polar", &polar, FALSE},     {L"filled polar", &filledPolar, TRUE},
        {L"filled ternary", &filledTernary, TRUE}, {L"bar", &bar, FALSE},
        {L"base", &plain, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bFilled, c.pSeries->IsFilled()) << c.pszKind;
}

// Two series of the same class are compared, one of category 26 and one of category 17. Only the
// first is expected to be nested, so the answer depends on the category and not on the class.
TEST(ChartSeriesOverridesTest, OnlyARingOfTheNestedDoughnutIsNested)
{
    CTestChart chart;
    CZaraChartDoughnutSeries nested(&chart, 26);
    CZaraChartDoughnutSeries doughnut(&chart, 17);
    CZaraChartPieSeries pie(&chart, 2);
    CZaraChartLineSeries line(&chart, 1, 1);
    struct Case {
        LPCWSTR pszKind;
        CZaraChartSeries* pSeries;
        BOOL bNested;
    };
    const Case cases[] = {
        {L"nested doughnut", &nested, TRUE},
        {L"doughnut", &doughnut, FALSE},
        {L"pie", &pie, FALSE},
        {L"line", &line, FALSE},
    };
    for (const Case& c : cases) {
        // The ring knows it from its implementation.
        ASSERT_NE(nullptr, c.pSeries->GetChartImpl()) << c.pszKind;
        // Asked only after the implementation is known to exist; the assertion before it ends the
        // test otherwise.
        EXPECT_EQ(c.bNested, c.pSeries->IsNestedDoughnut()) << c.pszKind;
    }
}

// The base keeps the switch; the kinds that leave negative values out answer
// it, the others never skip.
TEST(ChartSeriesOverridesTest, TheSkipSwitchIsKeptByTheBaseAndAnsweredByTheKindsThatSkip)
{
    // The loop checks each kind at its initial state, then switched off, then switched on again.
    // The last step matters beyond the loop: it leaves every series with its switch on, which the
    // copy checks further down start from.
    CTestChart chart;
    CZaraChartPieSeries pie(&chart, 2);
    CZaraChartDoughnutSeries doughnut(&chart, 17);
    CZaraChartPyramidSeries pyramid(&chart, 4);
    CZaraChartFunnelSeries funnel(&chart, 6);
    CZaraChartBubbleSeries bubble(&chart);
    CZaraChartLineSeries line(&chart, 1, 1);
    // This kind answers the stored switch as it is, so its expected TRUE also shows that the base
    // starts with the switch on.
    CAnsweringSeries answering(&chart);
    struct Case {
        LPCWSTR pszKind;
        CZaraChartSeries* pSeries;
        BOOL bSkips;
    };
    const Case cases[] = {
        {L"pie", &pie, TRUE},         {L"doughnut", &doughnut, TRUE}, {L"pyramid", &pyramid, TRUE},
        {L"funnel", &funnel, TRUE},   {L"bubble", &bubble, TRUE},     {L"line", &line, FALSE},
        {L"own kind", &answering, TRUE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bSkips, c.pSeries->IsSkipNegativeValues()) << c.pszKind;
        // Switched off, no kind may skip, whatever it answered before.
        c.pSeries->SetSkipNegativeValues(FALSE);
        EXPECT_FALSE(c.pSeries->IsSkipNegativeValues()) << c.pszKind;
        c.pSeries->SetSkipNegativeValues(TRUE);
        // Switching on brings back the initial answer. For the line that is still FALSE, although
        // its stored switch is now on.
        EXPECT_EQ(c.bSkips, c.pSeries->IsSkipNegativeValues()) << c.pszKind;
    }

    // A copy takes the source's answer, not its stored switch.
    pie.SetSkipNegativeValues(FALSE);
    // The stored switch is on while the line's answer stays FALSE, which makes the two tell apart
    // in the copy.
    line.SetSkipNegativeValues(TRUE);
    struct CopyCase {
        LPCWSTR pszSource;
        const CZaraChartSeries* pSource;
        // The switch as stored in the copy, held as an int to match what StoredSkipSwitch returns.
        int nStored;
    };
    // The pie was just switched off and gives 0. The bubble was left on by the loop and answers
    // TRUE, which gives 1. The line has its switch on but answers FALSE, so its copy gets 0 and
    // not 1.
    const CopyCase copies[] = {{L"pie", &pie, 0}, {L"bubble", &bubble, 1}, {L"line", &line, 0}};
    for (const CopyCase& c : copies) {
        // A new series starts with the switch on, so a 0 found afterwards must have been written
        // by CopyFrom.
        CAnsweringSeries copy(&chart);
        copy.CopyFrom(*c.pSource);
        EXPECT_EQ(c.nStored, copy.StoredSkipSwitch()) << c.pszSource;
    }
}

TEST(ChartSeriesOverridesTest, TheBaseKeepsTheRangeHintOfAKindUntilItIsReset)
{
    // A series whose hint was never set answers a zero size, the same state a reset returns to.
    CZaraChartSeries plain(NULL, 1, 1);
    EXPECT_EQ(0.0, plain.GetValueRangeHint().cx);
    EXPECT_EQ(0.0, plain.GetValueRangeHint().cy);

    CAnsweringSeries answering;
    answering.SetRangeHint(3.0, 4.0);
    // Reading through a const base reference takes the path a chart would use. GetValueRangeHint
    // is not overridden here, so it is the base's own answer that is checked.
    const CZaraChartSeries& series = answering;
    EXPECT_EQ(3.0, series.GetValueRangeHint().cx);
    EXPECT_EQ(4.0, series.GetValueRangeHint().cy);
    // The qualified name skips the override, which would only count the call and leave the hint at
    // 3 by 4. The base's version is the one that sets it back to zero.
    answering.CZaraChartSeries::ResetValueRangeHint();
    EXPECT_EQ(0.0, series.GetValueRangeHint().cx);
    EXPECT_EQ(0.0, series.GetValueRangeHint().cy);
}

// The points a series without a virtual formula answers are its own.
TEST(ChartSeriesOverridesTest, WithoutAVirtualFormulaTheSeriesAnswersItsOwnVirtualPoints)
{
    CAnsweringSeries answering;
    // Put straight into the base's array; no virtual formula is set on this series.
    answering.AddVirtualPoint(CZaraPoint(5.0, 6.0));
    const CZaraChartSeries& series = answering;
    // An assertion and not an expectation, because the lines below read element 0, which must not
    // happen on an empty array.
    ASSERT_EQ(1, series.GetVirtualPoints().GetSize());
    EXPECT_EQ(5.0, series.GetVirtualPoints()[0].x);
    EXPECT_EQ(6.0, series.GetVirtualPoints()[0].y);
    CZaraChartSeries plain(NULL, 1, 1);
    EXPECT_EQ(0, plain.GetVirtualPoints().GetSize());
    // The addresses are compared, not the contents: each series has to answer an array of its own,
    // so points added to one can never show up in another.
    EXPECT_NE(&plain.GetVirtualPoints(), &series.GetVirtualPoints());
}
