/*
 * Drives a gesture handler through whole gesture sequences without touch hardware, and checks the
 * want and block masks of the gesture configuration. The fixture swaps the function pointers in
 * the shared g_gestureManager for fakes. Each Send queues one GESTUREINFO, which
 * ProcessGestureEvent reads back through the fake before it calls the recording overrides. The
 * handler keeps the previous argument and point between messages, so a sequence has to start with
 * GID_BEGIN and its order matters. FALSE from ProcessGestureEvent means the gesture was consumed
 * and its handle closed; TRUE leaves message and handle to default processing.
 */
#include "CZaraGestureBase.h"
#include "CZaraGestureConfig.h"
#include "CZaraGestureManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

// GetGestureInfo and CloseGestureInfoHandle replaced: infos are handed out
// in order, closed handles recorded.
std::deque<GESTUREINFO> g_infos;
std::vector<HGESTUREINFO> g_closed;
int g_nInfoCalls = 0;
int g_nPanUpdates = 0;

// The handle is ignored: whichever info is at the front of the queue is the answer. An empty queue
// plays the failing system call and leaves pInfo untouched.
BOOL WINAPI FakeGetGestureInfo(HGESTUREINFO, PGESTUREINFO pInfo)
{
    g_nInfoCalls++;
    if (g_infos.empty())
        return FALSE;
    *pInfo = g_infos.front();
    g_infos.pop_front();
    return TRUE;
}

BOOL WINAPI FakeCloseGestureInfoHandle(HGESTUREINFO h)
{
    g_closed.push_back(h);
    return TRUE;
}

BOOL WINAPI FakeUpdatePanningFeedback(HWND, LONG, LONG, BOOL)
{
    g_nPanUpdates++;
    return TRUE;
}

// The meaning of ullArg depends on dwID: a finger distance for zoom, an angle for rotate. The
// location is in screen coordinates, so tests convert their expected points with ScreenToClient
// before comparing.
GESTUREINFO Info(DWORD dwID, ULONGLONG ullArg, short x = 10, short y = 20, DWORD dwFlags = 0)
{
    GESTUREINFO info = {};
    info.cbSize = sizeof(info);
    info.dwID = dwID;
    info.ullArguments = ullArg;
    info.ptsLocation.x = x;
    info.ptsLocation.y = y;
    info.dwFlags = dwFlags;
    return info;
}

// Records what each callback receives and answers with bHandle, so one switch turns the same
// message from consumed to unhandled. OnGestureEventBegin has no answer to give and is just
// counted.
class RecordingGestures : public CZaraGestureBase {
public:
    BOOL OnGestureEventZoom(const CPoint& pt, double dblFactor) override
    {
        zooms.push_back(dblFactor);
        lastPoint = pt;
        return bHandle;
    }
    BOOL OnGestureEventRotate(const CPoint&, double dblAngle) override
    {
        angles.push_back(dblAngle);
        return bHandle;
    }
    BOOL OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan) override
    {
        pans.push_back({ptFrom, ptTo});
        // An over-pan other than zero gives the caller something to report through
        // UpdatePanningFeedback.
        sizeOverPan = CSize(3, 0);
        return bHandle;
    }
    BOOL OnGestureEventPressAndTap(const CPoint&, long lDelta) override
    {
        deltas.push_back(lDelta);
        return bHandle;
    }
    void OnGestureEventBegin() override { nBegins++; }

    BOOL bHandle = TRUE;
    std::vector<double> zooms, angles;
    std::vector<std::pair<CPoint, CPoint>> pans;
    std::vector<long> deltas;
    CPoint lastPoint;
    int nBegins = 0;
};

class GestureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointers are saved before anything is replaced. TearDown also runs after a failed
        // ASSERT in SetUp, and would otherwise write back unset values.
        m_saved = g_gestureManager;
        g_gestureManager.m_pfGetGestureInfo = FakeGetGestureInfo;
        g_gestureManager.m_pfCloseGestureInfoHandle = FakeCloseGestureInfoHandle;
        g_gestureManager.m_pfUpdatePanningFeedback = FakeUpdatePanningFeedback;
        g_gestureManager.m_pfBeginPanningFeedback = nullptr;
        g_gestureManager.m_pfEndPanningFeedback = nullptr;
        g_infos.clear();
        g_closed.clear();
        g_nInfoCalls = 0;
        g_nPanUpdates = 0;
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), L"gestures", WS_POPUP, 0, 0, 100, 100, nullptr,
                                   nullptr));
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        g_gestureManager.m_pfGetGestureInfo = m_saved.pfGet;
        g_gestureManager.m_pfCloseGestureInfoHandle = m_saved.pfClose;
        g_gestureManager.m_pfUpdatePanningFeedback = m_saved.pfUpdate;
        g_gestureManager.m_pfBeginPanningFeedback = m_saved.pfBegin;
        g_gestureManager.m_pfEndPanningFeedback = m_saved.pfEnd;
    }
    // Returns ProcessGestureEvent's own result: TRUE asks for default processing. An info that the
    // handler does not fetch stays in the queue for the next call.
    BOOL Send(RecordingGestures& g, const GESTUREINFO& info, LPARAM lHandle)
    {
        g_infos.push_back(info);
        return g.ProcessGestureEvent(&m_wnd, 0, lHandle);
    }

    // Holds the five pointers the fixture replaces. m_pfSetGestureConfig is not among them, so a
    // test that changes it has to put it back itself.
    struct Saved {
        ZARA_GETGESTUREINFO pfGet;
        ZARA_CLOSEGESTUREINFOHANDLE pfClose;
        ZARA_UPDATEPANNINGFEEDBACK pfUpdate;
        ZARA_BEGINPANNINGFEEDBACK pfBegin;
        ZARA_ENDPANNINGFEEDBACK pfEnd;
        Saved& operator=(const CZaraGestureManager& m)
        {
            pfGet = m.m_pfGetGestureInfo;
            pfClose = m.m_pfCloseGestureInfoHandle;
            pfUpdate = m.m_pfUpdatePanningFeedback;
            pfBegin = m.m_pfBeginPanningFeedback;
            pfEnd = m.m_pfEndPanningFeedback;
            return *this;
        }
    } m_saved;
    CWnd m_wnd;
};

}  // namespace

TEST(GestureConfig, DefaultsAndPanOptions)
{
    CZaraGestureConfig config;
    EXPECT_EQ(5u, config.GetCount());
    DWORD want = 0, block = 0;
    ASSERT_TRUE(config.Get(GID_ZOOM, want, block));
    EXPECT_EQ(1u, want);
    EXPECT_EQ(0u, block);
    ASSERT_TRUE(config.Get(GID_ROTATE, want, block));
    EXPECT_EQ(0u, want);
    EXPECT_EQ(1u, block);
    ASSERT_TRUE(config.Get(GID_PAN, want, block));
    // The two masks split one set of bits: 0x1A | 0x4 = 0x1E. Enabling with GC_PAN moves the whole
    // set to want, and disabling moves it to block, so no bit is in both.
    EXPECT_EQ(0x1Au, want);
    EXPECT_EQ(0x4u, block);

    config.EnablePan(TRUE, GC_PAN);
    config.Get(GID_PAN, want, block);
    EXPECT_EQ(0x1Eu, want);
    EXPECT_EQ(0u, block);
    config.EnablePan(FALSE);
    config.Get(GID_PAN, want, block);
    EXPECT_EQ(0u, want);
    EXPECT_EQ(0x1Eu, block);
    config.EnableRotate(TRUE);
    config.Get(GID_ROTATE, want, block);
    EXPECT_EQ(1u, want);
    EXPECT_EQ(0u, block);
    // GID_BEGIN marks the start of a sequence and is not a configurable gesture, so Modify refuses
    // it.
    EXPECT_FALSE(config.Modify(GID_BEGIN, 1, 0));
}

TEST_F(GestureTest, ZoomFactorIsRelativeToThePreviousMessage)
{
    RecordingGestures g;
    // Begin is never closed here: the default procedure gets the handle.
    EXPECT_TRUE(Send(g, Info(GID_BEGIN, 200), 11));
    EXPECT_EQ(1, g.nBegins);
    EXPECT_TRUE(g_closed.empty());

    // 300 after the begin's 200 gives 300 / 200 = 1.5. The next message carries 150 and gives 150
    // / 300 = 0.5, measured from the last zoom and not from the begin.
    EXPECT_FALSE(Send(g, Info(GID_ZOOM, 300, 30, 40), 12));
    ASSERT_EQ(1u, g.zooms.size());
    EXPECT_DOUBLE_EQ(1.5, g.zooms[0]);
    CPoint ptExpected(30, 40);
    m_wnd.ScreenToClient(&ptExpected);
    EXPECT_EQ(ptExpected, g.lastPoint);
    ASSERT_EQ(1u, g_closed.size());
    EXPECT_EQ((HGESTUREINFO)12, g_closed[0]);

    EXPECT_FALSE(Send(g, Info(GID_ZOOM, 150), 13));
    EXPECT_DOUBLE_EQ(0.5, g.zooms[1]);

    // Not handled: default processing, handle left open.
    g.bHandle = FALSE;
    EXPECT_TRUE(Send(g, Info(GID_ZOOM, 300), 14));
    EXPECT_EQ(2u, g_closed.size());
    EXPECT_TRUE(Send(g, Info(GID_END, 0), 15));
    EXPECT_EQ(2u, g_closed.size());
}

TEST_F(GestureTest, ZoomAfterAZeroDistanceGoesToDefaultProcessing)
{
    // The distance is the argument's low half; a high half beside a zero
    // distance is still a zero divisor.
    struct Case {
        const char* pszName;
        ULONGLONG ullBegin;
    } const cases[] = {
        {"zero argument", 0},
        {"zero low half", 0x0000000500000000ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The closed handles are global, so they are cleared for each case. The handler is new
        // each time too, so no distance carries over from the case before.
        g_closed.clear();
        RecordingGestures g;
        Send(g, Info(GID_BEGIN, c.ullBegin), 1);
        EXPECT_TRUE(Send(g, Info(GID_ZOOM, 300), 2));
        EXPECT_TRUE(g.zooms.empty());
        EXPECT_TRUE(g_closed.empty());
    }
}

TEST_F(GestureTest, RotationAnglesAndPressAndTap)
{
    RecordingGestures g;
    Send(g, Info(GID_BEGIN, 1000), 1);
    EXPECT_TRUE(Send(g, Info(GID_ROTATE, 1000, 10, 20, GF_BEGIN), 2)) << "the first rotate only sets the start";
    Send(g, Info(GID_ROTATE, 1000), 3);
    // Equal arguments differ by 0, which maps to -2 pi. Here the difference is 1000 - (1000 -
    // 16384) = 16384, and 16384 / 65535 * 4 pi - 2 pi is about -3.1415.
    Send(g, Info(GID_ROTATE, 1000 - 16384), 4);
    ASSERT_EQ(2u, g.angles.size());
    EXPECT_NEAR(-6.2831853, g.angles[0], 1e-6);
    EXPECT_NEAR(-3.1415, g.angles[1], 1e-3);

    Send(g, Info(GID_PRESSANDTAP, 0x0000000500000007ull), 5);
    ASSERT_EQ(1u, g.deltas.size());
    // The delta is the low half of the argument: 7, without the 5 in the high half.
    EXPECT_EQ(7, g.deltas[0]);
}

TEST_F(GestureTest, PanGoesFromThePreviousPointAndReportsOverPan)
{
    RecordingGestures g;
    Send(g, Info(GID_BEGIN, 0, 10, 10), 1);
    // Unlike the first rotate, the first pan is already reported: it runs from the begin's point
    // (10, 10) to (15, 10). The second continues from (15, 10), so the segments join without a
    // gap.
    Send(g, Info(GID_PAN, 0, 15, 10, GF_BEGIN), 2);
    Send(g, Info(GID_PAN, 0, 25, 12), 3);
    ASSERT_EQ(2u, g.pans.size());
    CPoint p10(10, 10), p15(15, 10), p25(25, 12);
    m_wnd.ScreenToClient(&p10);
    m_wnd.ScreenToClient(&p15);
    m_wnd.ScreenToClient(&p25);
    EXPECT_EQ(p10, g.pans[0].first);
    EXPECT_EQ(p15, g.pans[0].second);
    EXPECT_EQ(p15, g.pans[1].first);
    EXPECT_EQ(p25, g.pans[1].second);
    EXPECT_EQ(2, g_nPanUpdates);
}

TEST_F(GestureTest, LegacyWindowsAndMissingInfoAreNotHandled)
{
    RecordingGestures g;
    ::SetProp(m_wnd.GetSafeHwnd(), ZARA_GESTURE_LEGACY_PROP, (HANDLE)1);
    EXPECT_TRUE(g_gestureManager.IsLegacyGestures(m_wnd.GetSafeHwnd()));
    EXPECT_TRUE(Send(g, Info(GID_ZOOM, 300), 1));
    EXPECT_EQ(0, g_nInfoCalls) << "a legacy window's gestures are not even read";
    ::RemoveProp(m_wnd.GetSafeHwnd(), ZARA_GESTURE_LEGACY_PROP);

    // The legacy window's info was not fetched and is still queued. Without this the next call
    // would find it instead of failing to read.
    g_infos.clear();
    EXPECT_TRUE(g.ProcessGestureEvent(&m_wnd, 0, 5));
    EXPECT_TRUE(g_closed.empty());

    // Without the system functions nothing is handled.
    g_gestureManager.m_pfGetGestureInfo = nullptr;
    EXPECT_TRUE(Send(g, Info(GID_ZOOM, 300), 6));
    g_gestureManager.m_pfCloseGestureInfoHandle = nullptr;
    EXPECT_FALSE(g_gestureManager.CloseGestureInfoHandle((HGESTUREINFO)6));

    // A failed configuration leaves the window without the legacy mark.
    ZARA_SETGESTURECONFIG pfSet = g_gestureManager.m_pfSetGestureConfig;
    g_gestureManager.m_pfSetGestureConfig = nullptr;
    CZaraGestureConfig config;
    EXPECT_FALSE(g_gestureManager.SetGestureConfig(m_wnd.GetSafeHwnd(), config, TRUE));
    EXPECT_FALSE(g_gestureManager.IsLegacyGestures(m_wnd.GetSafeHwnd()));
    g_gestureManager.m_pfSetGestureConfig = pfSet;
}
