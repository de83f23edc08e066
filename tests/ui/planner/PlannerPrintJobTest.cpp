// Printing from the planner control and from its host view: the choice of
// the print object, a job of each kind on a planner with a daily series,
// and the host view's print command through the print path of the MFC
// layer with a pretend printer.
#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseStorage.h"
#include "CZaraAppointmentMultiStorage.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerManagerView.h"
#include "CZaraPlannerPrintDay.h"
#include "CZaraPlannerPrintDual.h"
#include "CZaraPlannerPrintMonth.h"
#include "CZaraPlannerPrintWeek.h"
#include "CZaraPlannerView.h"
#include "PlannerTestSupport.h"
#include "TestPlannerCtrl.h"

#include "../core/PretendPrinter.h"

#include <afxext.h>
#include <afxpriv.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_print_job_test_unit {

namespace {

// Occurrences are found on the page by counting pixels of exactly this colour, so nothing else
// printed in the areas under test may use it.
const COLORREF kSeries = RGB(0, 0, 255);
const COLORREF kPaper = RGB(0xFF, 0xFF, 0xFF);

// Dates are all in March 2024, where the 1st is a Friday, the 4th a Monday and the 10th a Sunday;
// the expected weeks and cells below rest on that.
COleDateTime Day(int d, int h = 0, int mi = 0)
{
    return COleDateTime(2024, 3, d, h, mi, 0);
}

// A daily series from 4 March, 10:00 to 11:00, in blue.
CZaraAppointment* NewSeries()
{
    // The two spans are offsets from midnight of each day, which gives 10:00 and 11:00.
    CZaraAppointment* pMaster =
        NewDailyMaster(Day(4), COleDateTimeSpan(0, 10, 0, 0), COleDateTimeSpan(0, 11, 0, 0));
    pMaster->SetBackgroundColor(kSeries);
    pMaster->SetDescription(L"Stand-up");
    return pMaster;
}

class PlannerPrintJobTest : public ::testing::Test {
protected:
    // The drawing rectangle matches the canvas pixel for pixel, so rectangles reported by a print
    // object can be used directly to look at the canvas. The week's first day is set in the body,
    // after the planner member has been constructed; 2 makes weeks start on Monday.
    PlannerPrintJobTest() : canvas(800, 600, kPaper)
    {
        info.m_rectDraw = CRect(0, 0, 800, 600);
        info.m_nCurPage = 1;
        TestPlannerCtrl::SetFirstDayOfWeek(2);
    }
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 600, 500, nullptr, nullptr));
        ASSERT_TRUE(planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &owner, 1));
        // The 5th is the second day of the series, so a page for the current day has exactly one
        // occurrence to show.
        planner.SetDate(Day(5));
        planner.AddAppointment(NewSeries());
    }
    // A job that a test left open ends with the planner's window here, while the canvas and the
    // print information still exist.
    void TearDown() override
    {
        planner.DestroyWindow();
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // One job of the planner's own choice on the canvas.
    void PrintJob()
    {
        // The order matters: preparing chooses and creates the print object, beginning gathers its
        // appointments, and printing draws them. The job is left open so that a test can examine
        // the object; the caller ends it with OnEndPrinting or by destroying the planner's window.
        planner.OnPreparePrinting(&info);
        planner.OnBeginPrinting(canvas.DC(), &info);
        planner.OnPrint(canvas.DC(), &info);
    }

    FakeLocaleScope locale;
    DibCanvas canvas;
    CPrintInfo info;
    CWnd owner;
    TestPlannerCtrl planner;
};

}  // namespace

TEST_F(PlannerPrintJobTest, EachViewPrintsItsKindAndTheJobEndsWithIt)
{
    struct Case {
        int nType;
        int nDays;  // days the view shows (0: its own)
        CRuntimeClass* pExpected;
    };
    // The day view is the one case where the number of days decides: one day gives the day page,
    // three give the dual page. Month has to stay the last row, because the fallback check after
    // the loop expects the month page for the type left set.
    const Case cases[] = {
        {DARO_PLANNER_TYPE_DAY, 1, RUNTIME_CLASS(CZaraPlannerPrintDay)},
        {DARO_PLANNER_TYPE_DAY, 3, RUNTIME_CLASS(CZaraPlannerPrintDual)},
        {DARO_PLANNER_TYPE_WORK_WEEK, 0, RUNTIME_CLASS(CZaraPlannerPrintWeek)},
        {DARO_PLANNER_TYPE_WEEK, 0, RUNTIME_CLASS(CZaraPlannerPrintWeek)},
        {DARO_PLANNER_TYPE_FULL_WEEK, 0, RUNTIME_CLASS(CZaraPlannerPrintWeek)},
        {DARO_PLANNER_TYPE_MONTH, 0, RUNTIME_CLASS(CZaraPlannerPrintMonth)},
    };
    for (const Case& c : cases) {
        planner.SetType(c.nType, FALSE);
        // The interval ends at 23:59 of its last day: for three days it runs from the 5th to 5 + 3
        // - 1, the 7th.
        if (c.nDays != 0)
            planner.SetDateInterval(Day(5), Day(5 + c.nDays - 1, 23, 59), FALSE);
        // Cleared for each case so that the exact comparison below shows what this preparation
        // set, not what the one before left behind.
        info.m_pPD->Flags = 0;
        planner.OnPreparePrinting(&info);
        ASSERT_NE(nullptr, planner.GetPrinter()) << c.nType;
        // Comparing runtime classes directly demands the exact class; IsKindOf would also let a
        // derived one pass.
        EXPECT_EQ(c.pExpected, planner.GetPrinter()->GetRuntimeClass()) << c.nType << " " << c.nDays;
        EXPECT_EQ(1u, info.GetMaxPage());
        EXPECT_EQ(static_cast<DWORD>(PD_NOSELECTION | PD_NOPAGENUMS), info.m_pPD->Flags);
        planner.OnEndPrinting(canvas.DC(), &info);
        EXPECT_EQ(nullptr, planner.GetPrinter());
    }

    // A class of the caller's, or the view's own kind when it is no print class.
    planner.OnPreparePrinting(&info, RUNTIME_CLASS(CZaraPlannerPrintWeek));
    // The planner still shows a month, so a week page proves that the class passed in takes
    // precedence over the view's kind.
    EXPECT_EQ(RUNTIME_CLASS(CZaraPlannerPrintWeek), planner.GetPrinter()->GetRuntimeClass());
    planner.OnEndPrinting(canvas.DC(), &info);
    planner.OnBeginPrinting(canvas.DC(), &info, RUNTIME_CLASS(CZaraAppointment));
    EXPECT_EQ(RUNTIME_CLASS(CZaraPlannerPrintMonth), planner.GetPrinter()->GetRuntimeClass())
        << "begun without a prepared object";
    planner.OnEndPrinting(canvas.DC(), &info);
    planner.OnPrint(canvas.DC(), &info);  // no job: nothing to print
}

// A job never ended goes with the planner's window, before the appointments
// it refers to.
TEST_F(PlannerPrintJobTest, AJobLeftOpenEndsWithThePlannersWindow)
{
    PrintJob();
    ASSERT_NE(nullptr, planner.GetPrinter());
    // A job without appointments would prove nothing here, as the point is that it goes while it
    // still refers to some.
    ASSERT_LT(0, planner.GetPrinter()->GetAppointments().GetSize());
    // TearDown destroys the window a second time, which CWnd answers with FALSE when there is no
    // window left.
    planner.DestroyWindow();
    EXPECT_EQ(nullptr, planner.GetPrinter());
}

TEST_F(PlannerPrintJobTest, AJobBegunAgainFreesTheOccurrencesOfItsLastStart)
{
    {
        // Once before counting, so that lasting caches are made.
        CZaraPlannerPrintDay warmUp;
        warmUp.BeginPrinting(canvas.DC(), &info, &planner);
    }
    // Taken after the warm-up object has been destroyed, so the count holds no occurrences of a
    // job, only what outlives one.
    const long nBefore = LiveHeapBlocks();
    {
        // Each new start has to free the occurrences of the one before, and the destructor those
        // of the last. Were only the destructor to do it, two of the three starts would leave
        // their occurrence behind.
        CZaraPlannerPrintDay print;
        for (int nStart = 0; nStart < 3; nStart++) {
            print.BeginPrinting(canvas.DC(), &info, &planner);
            // The count stays at one on every pass, so a new start replaces the list; appending
            // would give two and then three.
            ASSERT_EQ(1, print.GetAppointments().GetSize());
            ASSERT_TRUE(print.GetAppointments()[0]->IsRecurrenceClone()) << "an occurrence of the series";
        }
    }
    EXPECT_EQ(nBefore, LiveHeapBlocks()) << "every start's occurrences are freed";
}

// An occurrence added before its series is filed by the storage as a
// dated appointment: the end of a job leaves it the storage's, without its
// print layout, and frees only the occurrences the job's query made.
TEST_F(PlannerPrintJobTest, TheEndOfAJobKeepsAnOccurrenceTheStorageHolds)
{
    auto* pMaster = new CWatchedAppointment;
    MakeDailyMaster(pMaster, Day(1), COleDateTimeSpan(0, 12, 0, 0), COleDateTimeSpan(0, 13, 0, 0), 7);
    // The cast is made before the class is known, so the kind is checked below, before anything
    // relies on the watched class.
    auto* pStored = static_cast<CWatchedAppointment*>(CZaraAppointment::CreateRecurrenceClone(pMaster, Day(5)));
    ASSERT_NE(nullptr, pStored);
    ASSERT_TRUE(pStored->IsKindOf(RUNTIME_CLASS(CWatchedAppointment)));
    KeptAppointment kept(pStored);
    pStored->SetDescription(L"stored");
    // The occurrence must go in before its master; this order is what makes the storage hold it as
    // an appointment in its own right.
    ASSERT_TRUE(planner.AddAppointment(pStored));
    ASSERT_TRUE(planner.AddAppointment(pMaster));

    planner.SetType(DARO_PLANNER_TYPE_DAY, FALSE);
    planner.SetDateInterval(Day(5), Day(5, 23, 59), FALSE);
    planner.OnPreparePrinting(&info, RUNTIME_CLASS(CZaraPlannerPrintDay));
    planner.OnBeginPrinting(canvas.DC(), &info);
    planner.OnPrint(canvas.DC(), &info);
    ASSERT_NE(nullptr, planner.GetPrinter());
    // This reference points into the print object, which OnEndPrinting deletes, so it may be used
    // only up to that call.
    const CArray<CZaraAppointment*, CZaraAppointment*>& apps = planner.GetPrinter()->GetAppointments();
    ASSERT_NE(apps.GetData() + apps.GetSize(), std::find(apps.GetData(), apps.GetData() + apps.GetSize(), pStored));
    ASSERT_FALSE(pStored->GetRectPrint(Day(5)).IsRectEmpty()) << "the stored occurrence is printed";
    // The series' own occurrence of the day, made for the job.
    std::vector<const void*> made;
    // The fixture's blue series has an occurrence on this day too. Filtering by class drops it and
    // leaves the one made from the watched master. Plain addresses are kept because the object is
    // gone by the time they are compared.
    for (INT_PTR i = 0; i < apps.GetSize(); i++)
        if (apps[i] != pStored && apps[i]->IsKindOf(RUNTIME_CLASS(CWatchedAppointment)))
            made.push_back(apps[i]);
    ASSERT_EQ(1u, made.size());

    // The log is shared and may already have entries, so only those added from here on belong to
    // the end of this job. With three entries before and four after, the copy below holds just the
    // fourth.
    const size_t nLogged = CWatchedAppointment::DestroyedLog().size();
    planner.OnEndPrinting(canvas.DC(), &info);
    // A fatal check, since the lines below read the stored occurrence and must not run if it has
    // been deleted.
    ASSERT_FALSE(kept.Destroyed()) << "the end of the job deleted the stored occurrence";
    const std::vector<const void*> destroyed(CWatchedAppointment::DestroyedLog().begin() + nLogged,
                                             CWatchedAppointment::DestroyedLog().end());
    EXPECT_NE(destroyed.end(), std::find(destroyed.begin(), destroyed.end(), made[0])) << "the job's occurrence stays";

    EXPECT_TRUE(pStored->GetRectPrint(Day(5)).IsRectEmpty()) << "its print layout is cleared";
    EXPECT_EQ(CString(L"stored"), pStored->GetDescription());
    CZaraAppointmentBaseStorage::AppointmentArray stored;
    // Asking the storage again shows that the occurrence is still filed there, and not merely
    // still in memory.
    planner.GetStorage()->QueryAll(stored);
    EXPECT_NE(stored.GetData() + stored.GetSize(),
              std::find(stored.GetData(), stored.GetData() + stored.GetSize(), pStored));
}

TEST_F(PlannerPrintJobTest, MonthPagePrintsEveryOccurrenceOfTheSeries)
{
    planner.SetType(DARO_PLANNER_TYPE_MONTH, FALSE);
    PrintJob();
    auto* pMonth = dynamic_cast<CZaraPlannerPrintMonth*>(planner.GetPrinter());
    ASSERT_NE(nullptr, pMonth);
    const COleDateTime first = pMonth->GetFirstDate();
    // The page starts at or before the 1st, so its first cells can belong to February. If it
    // starts on Monday 26 February, the cell with index 7 is 4 March, and the seven before it must
    // hold no blue.
    ASSERT_LE(first, Day(1));
    const auto& rects = pMonth->GetDayRects();
    ASSERT_EQ(pMonth->GetDaysCount(), rects.GetSize());
    // A row of the series' colour in each cell from 4 March on, none before.
    for (int d = 0; d < rects.GetSize(); d++) {
        const COleDateTime date = first + COleDateTimeSpan(d, 0, 0, 0);
        const int nBlue = canvas.Count(rects[d], kSeries);
        if (date < Day(4))
            EXPECT_EQ(0, nBlue) << d;
        else
            EXPECT_GT(nBlue, 0) << d;
    }
    planner.OnEndPrinting(canvas.DC(), &info);
}

TEST_F(PlannerPrintJobTest, DualPagePrintsTheDayBesideItsWeek)
{
    planner.SetDateInterval(Day(5), Day(7, 23, 59), FALSE);
    // Three days shown is what makes the planner choose the dual page, so this is checked before
    // the job starts.
    ASSERT_EQ(3, planner.GetViewDuration());
    PrintJob();
    auto* pDual = dynamic_cast<CZaraPlannerPrintDual*>(planner.GetPrinter());
    ASSERT_NE(nullptr, pDual);
    // Both halves belong to the dual page, so these pointers are good only until the job ends.
    CZaraPlannerPrintDay* pDay = pDual->GetDayPage();
    CZaraPlannerPrintWeek* pWeek = pDual->GetWeekPage();

    // The halves: each with its own header, six units apart; one footer for the sheet.
    EXPECT_TRUE(pDual->GetHeaderRect().IsRectEmpty());
    EXPECT_EQ(CRect(0, pDual->GetFooterRect().top, 800, 600), pDual->GetFooterRect());
    EXPECT_TRUE(pDay->GetFooterRect().IsRectEmpty());
    EXPECT_TRUE(pWeek->GetFooterRect().IsRectEmpty());
    EXPECT_EQ(1, pDay->GetHeaderRect().left);
    // The sheet is inset by one unit on each side, leaving 798 of its 800. The day half ends at 1
    // + 399 - 3 = 397, the week half starts at 403 and ends at 799, and each is 396 wide.
    EXPECT_EQ(1 + 798 / 2 - 3, pDay->GetHeaderRect().right);
    EXPECT_EQ(pDay->GetHeaderRect().right + 6, pWeek->GetHeaderRect().left);
    EXPECT_EQ(799, pWeek->GetHeaderRect().right);
    EXPECT_LT(pDay->GetPageRect().bottom, pDual->GetFooterRect().top);

    // The day half: the current day with the occurrence on its rows.
    EXPECT_EQ(Day(5), pDay->GetFirstDate());
    const CRect& column = pDay->GetDayRects()[0];
    const int r = pDay->GetRowHeight();
    // The arithmetic takes one row for each hour from midnight and aims at the middle of a row,
    // away from the lines between rows. Row 10 lies within the 10:00 to 11:00 occurrence; row 12
    // is well past its end and shows bare paper.
    EXPECT_EQ(kSeries, canvas.At(column.CenterPoint().x, column.top + 10 * r + r / 2));
    EXPECT_EQ(kPaper, canvas.At(column.CenterPoint().x, column.top + 12 * r + r / 2));
    // The week half: Monday 4 to Sunday 10 March, an occurrence in every cell.
    EXPECT_EQ(Day(4), pWeek->GetFirstDate());
    ASSERT_EQ(7, pWeek->GetDayRects().GetSize());
    // The series starts on the Monday this week begins with, so no cell may be without blue.
    for (int d = 0; d < 7; d++)
        EXPECT_GT(canvas.Count(pWeek->GetDayRects()[d], kSeries), 0) << d;
    EXPECT_GT(canvas.Count(pDay->GetHeaderRect(), RGB(0xE4, 0xE4, 0xE4)), 0) << "both headers are printed";
    EXPECT_GT(canvas.Count(pWeek->GetHeaderRect(), RGB(0xE4, 0xE4, 0xE4)), 0);
    planner.OnEndPrinting(canvas.DC(), &info);
}

TEST_F(PlannerPrintJobTest, ALastPrintHourBeforeTheFirstPrintsTheFirstHourAlone)
{
    const struct {
        const char* pszCase;
        int nDays;  // 1: the day page, 3: the dual page
        double dblLast;
    } cases[] = {
        {"day page, an hour before", 1, 9.0},
        {"day page, two hours before", 1, 8.0},
        {"dual page, an hour before", 3, 9.0},
        {"dual page, two hours before", 3, 8.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // All cases print on the same canvas. Without wiping it, blue left by an earlier case
        // could satisfy the count at the end of this one.
        canvas.DC()->FillSolidRect(0, 0, 800, 600, kPaper);
        planner.SetDateInterval(Day(5), Day(5 + c.nDays - 1, 23, 59), FALSE);
        // The hours are set on the planner before the job begins, and the print object takes its
        // range from there.
        planner.m_dblFirstPrintHour = 10.0;
        planner.m_dblLastPrintHour = c.dblLast;
        PrintJob();
        auto* pDual = dynamic_cast<CZaraPlannerPrintDual*>(planner.GetPrinter());
        // For one day the planner's print object is itself the day page; for three it is the dual
        // page, whose day half has to follow the same hours.
        CZaraPlannerPrintDay* pDay =
            pDual != nullptr ? pDual->GetDayPage() : dynamic_cast<CZaraPlannerPrintDay*>(planner.GetPrinter());
        ASSERT_NE(nullptr, pDay);
        EXPECT_EQ(c.nDays == 3, pDual != nullptr);
        EXPECT_EQ(10.0, pDay->GetFirstHour());
        // A last hour of 9 or 8 is raised to the first. Both ends are counted, so the range from
        // 10 to 10 is one hour, not none, and the row height never comes from a division by zero
        // hours.
        EXPECT_EQ(10.0, pDay->GetLastHour());
        EXPECT_EQ(1, pDay->GetHoursCount());
        EXPECT_GT(pDay->GetRowHeight(), 0);
        // The rows must fill the page exactly, with no strip left over from rounding the row
        // height.
        EXPECT_EQ(pDay->GetRowsCount() * pDay->GetRowHeight(), pDay->GetPageRect().Height());
        // The series' 10:00 occurrence fills that hour.
        ASSERT_EQ(1, pDay->GetDayRects().GetSize());
        EXPECT_GT(canvas.Count(pDay->GetDayRects()[0], kSeries), 0);
        planner.OnEndPrinting(canvas.DC(), &info);
    }
}

TEST_F(PlannerPrintJobTest, SheetFooterAloneFollowsTheDualSwitch)
{
    CZaraPlannerPrintDual dual;
    // Both switches are set before BeginPrinting, and the header switch has to reach the two
    // halves, as the sheet has no header of its own.
    dual.SetDrawPageFooter(FALSE);
    dual.SetDrawPageHeader(FALSE);
    planner.SetDateInterval(Day(5), Day(7, 23, 59), FALSE);
    dual.BeginPrinting(canvas.DC(), &info, &planner);
    dual.PrintPage(canvas.DC(), &info);
    EXPECT_TRUE(dual.GetFooterRect().IsRectEmpty());
    EXPECT_TRUE(dual.GetDayPage()->GetFooterRect().IsRectEmpty());
    EXPECT_TRUE(dual.GetDayPage()->GetHeaderRect().IsRectEmpty());
    EXPECT_TRUE(dual.GetWeekPage()->GetHeaderRect().IsRectEmpty());
    // With neither header nor footer taking room, the page is the 800 by 600 drawing rectangle
    // less one unit on each side.
    EXPECT_EQ(CRect(1, 1, 799, 599), dual.GetPageRect());
    // Set after the job has begun, the option still has to reach the week half.
    dual.SetDrawOption(FALSE);
    EXPECT_FALSE(dual.GetWeekPage()->GetDrawOption());
    EXPECT_FALSE(dual.GetDrawOption());
}

TEST(PlannerPrintResources, AJobPrintsTheResourceThePlannerShows)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 600, 500, nullptr, nullptr));
    {
        TestPlannerCtrl planner;
        // The storage class is chosen before the window is created, and the cast below relies on
        // it.
        planner.SetStorageClass(RUNTIME_CLASS(CZaraAppointmentMultiStorage), TRUE);
        ASSERT_TRUE(planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &owner, 1));
        auto* pStorage = static_cast<CZaraAppointmentMultiStorage*>(planner.GetStorage());
        CZaraAppointment* pByResource[2] = {};
        for (UINT nID : {1u, 2u}) {
            // Identifiers 1 and 2 fill indexes 0 and 1 of pByResource, so the appointment of
            // resource 2 is at index 1.
            ASSERT_TRUE(pStorage->AddResource(nID, new CZaraAppointmentStorage, nullptr, TRUE));
            auto* pApp = new CZaraAppointment;
            pApp->SetInterval(Day(5, 9), Day(5, 10));
            pApp->SetResourceID(nID);
            pStorage->Add(pApp);
            pByResource[nID - 1] = pApp;
        }
        planner.SetDate(Day(5));
        planner.SetType(DARO_PLANNER_TYPE_MULTI, FALSE);
        ASSERT_TRUE(planner.SetCurrentResourceID(2, FALSE));
        // The planner remembers resource 2 itself while the storage's current resource stays 0, so
        // the job can't simply read the choice from the storage.
        ASSERT_EQ(0u, pStorage->GetCurrentResourceID()) << "the view shows the resources itself";

        DibCanvas canvas(400, 400, kPaper);
        CPrintInfo info;
        planner.OnPreparePrinting(&info);
        planner.OnBeginPrinting(canvas.DC(), &info);
        ASSERT_NE(nullptr, planner.GetPrinter());
        // Both resources have an appointment at the same hour of the same day, so a single result
        // means the query was narrowed by resource, not by time.
        ASSERT_EQ(1, planner.GetPrinter()->GetAppointments().GetSize());
        EXPECT_EQ(pByResource[1], planner.GetPrinter()->GetAppointments()[0]);
        EXPECT_EQ(0u, pStorage->GetCurrentResourceID()) << "the storage's own resource is back";
        planner.OnEndPrinting(canvas.DC(), &info);
        // Destroyed inside the block, so the planner's window is gone before the planner object
        // and before its owner.
        planner.DestroyWindow();
    }
    owner.DestroyWindow();
    CWnd::DeleteTempMap();
}

namespace {

// The pretend printer: a 32-bit DIB of a printed sheet, and the spooler
// calls the job made.

// A host view with the print command, as applications map it, that
// records its printing steps and what its planner holds at each.
class PrintingHost : public CZaraPlannerManagerView {
public:
    std::vector<std::string> steps;
    // Points to static class information, not to the print object, so it can still be read after
    // the job has deleted that object.
    CRuntimeClass* pDuringJob = nullptr;

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        steps.push_back("prepare");
        return CZaraPlannerManagerView::OnPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        steps.push_back("begin");
        CZaraPlannerManagerView::OnBeginPrinting(pDC, pInfo);
        // Looked at after the base class has begun the job and while it runs; once the print
        // command returns, the planner no longer has a print object to ask.
        if (GetPlanner().GetPrinter() != nullptr)
            pDuringJob = GetPlanner().GetPrinter()->GetRuntimeClass();
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        steps.push_back("print " + std::to_string(pInfo->m_nCurPage));
        CZaraPlannerManagerView::OnPrint(pDC, pInfo);
    }
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        steps.push_back("end");
        CZaraPlannerManagerView::OnEndPrinting(pDC, pInfo);
    }
    DECLARE_MESSAGE_MAP()
};

// The print command runs only if a class maps it, as the framework's view supplies the handler
// without an entry for it. Other messages pass on to the base class's map.
BEGIN_MESSAGE_MAP(PrintingHost, CZaraPlannerManagerView)
ON_COMMAND(ID_FILE_PRINT, &PrintingHost::OnFilePrint)
END_MESSAGE_MAP()

}  // namespace

TEST(PlannerHostPrinting, PrintCommandRunsTheJobOfThePlannersViewOnThePrinter)
{
    CWinApp app(L"ui_planner_tests");  // the print path asks the program for its printer
    FakeLocaleScope locale;
    // The earlier hooks are kept so that the end of the test can put them back; they are global
    // and would otherwise reach tests that run later.
    AFX_COMMONDIALOG_HOOK pfnOldDialog = AfxSetCommonDialogHook(&printer::AnswerDialog);
    AFX_PRINTERDC_HOOK pfnOldDC = AfxSetPrinterDCHook(&printer::MakeDC);
    AFX_PRINTJOB_HOOK pfnOldJob = AfxSetPrintJobHook(&printer::Spool);
    // The list of calls is global too, and it is compared as a whole below, so it has to start
    // empty.
    printer::g_calls.clear();

    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 600, 500, nullptr, nullptr));
    auto* pHost = new PrintingHost;  // deletes itself with its window
    ASSERT_TRUE(pHost->Create(nullptr, L"host", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &owner, 1, nullptr));
    CZaraPlannerManagerCtrl& planner = pHost->GetPlanner();
    TestPlannerCtrl::SetFirstDayOfWeek(2);  // after the control, which takes the locale's
    planner.SetType(DARO_PLANNER_TYPE_WEEK, FALSE);
    // The 6th is a Wednesday, so with weeks from Monday the page covers the 4th to the 10th, and
    // each of its days has an occurrence.
    planner.SetDate(Day(6));
    planner.AddAppointment(NewSeries());

    // The command is sent, not posted, so the whole job, from the dialog to the end of the
    // document, is over when this returns.
    pHost->SendMessage(WM_COMMAND, ID_FILE_PRINT);

    EXPECT_EQ((std::vector<std::string>{"prepare", "begin", "print 1", "end"}), pHost->steps);
    EXPECT_EQ((std::vector<std::wstring>{L"dialog", L"StartDoc", L"StartPage", L"EndPage", L"EndDoc"}),
              printer::g_calls);
    EXPECT_EQ(RUNTIME_CLASS(CZaraPlannerPrintWeek), pHost->pDuringJob);
    EXPECT_EQ(nullptr, planner.GetPrinter()) << "the job's object goes with the job";
    // The sheet: the week's seven days with an occurrence each in blue, the
    // header band, the frame.
    ASSERT_NE(nullptr, printer::g_pBits);
    ::GdiFlush();
    // The bound is 140 pixels, an average of 20 for each of the seven days; it shows that blue was
    // printed in quantity, not how it is spread over the days.
    EXPECT_GT(printer::Count(kSeries), 7 * 20);
    EXPECT_GT(printer::Count(RGB(0xE4, 0xE4, 0xE4)), 1000);
    EXPECT_EQ(RGB(0, 0, 0), printer::At(printer::kWidth / 2, 0)) << "the header band's frame";

    owner.DestroyWindow();
    CWnd::DeleteTempMap();
    ::DeleteObject(printer::g_hSheet);
    // Cleared with the sheet, so that no later test reads pixels through a pointer to a deleted
    // bitmap.
    printer::g_hSheet = nullptr;
    printer::g_pBits = nullptr;
    AfxSetPrintJobHook(pfnOldJob);
    AfxSetPrinterDCHook(pfnOldDC);
    AfxSetCommonDialogHook(pfnOldDialog);
}

}  // namespace planner_print_job_test_unit
