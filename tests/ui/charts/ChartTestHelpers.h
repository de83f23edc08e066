#pragma once
// Shared helpers of the chart tests: a chart whose category a test may set,
// a chart drawn beside its cached copy, and an owner window that records
// what the chart tells it.

#include <vector>

#include <afxwin.h>

#include "../visual/VisualTestCanvas.h"
#include "CZaraChartAxis.h"
#include "CZaraChartVisualObject.h"

// The category is normally set by the chart type operations.
class CTestChart : public CZaraChartVisualObject {
public:
    void SetCategory(int nCategory, int nType = 1)
    {
        m_chartCategory = nCategory;
        m_chartType = nType;
    }
    // Deletes the axis in a slot and leaves the slot empty.
    void ClearAxisSlot(int nID)
    {
        delete m_axes[nID];
        m_axes[nID] = NULL;
    }
};

// Draws one chart plainly at (0, 0) and the other, of the same size,
// through its image cache at (200, 100); that offset back.
inline CZaraPoint DrawPlainAndCached(CCanvas& canvas, CTestChart& plain, CTestChart& cached)
{
    plain.SetRect(CZaraRect(0.0, 0.0, 300.0, 200.0));
    cached.SetRect(CZaraRect(200.0, 100.0, 500.0, 300.0));
    cached.EnableImageCache(TRUE);
    canvas.Paint([&](CZaraGraphicsManager* pGM) {
        plain.OnDraw(pGM, CZaraRect(), 1);
        cached.OnDraw(pGM, CZaraRect(), 1);
    });
    return CZaraPoint(200.0, 100.0);
}

struct RecordedMessage {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
};

class CRecordingOwner : public CWnd {
public:
    std::vector<RecordedMessage> m_messages;
    UINT m_nWatched = 0;  // 0: every registered message
    LRESULT m_lAnswer = 0;  // the answer to the watched messages

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= 0xC000 && (m_nWatched == 0 || message == m_nWatched)) {
            m_messages.push_back({message, wParam, lParam});
            return m_lAnswer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// An owner window and a child host window with a visual object hosted in it.
template <class TObject>
class CHosted {
public:
    CHosted()
    {
        m_owner.CreateEx(0, AfxRegisterWndClass(0), L"chart owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                         nullptr, 0);
        m_host.CreateEx(0, AfxRegisterWndClass(0), L"chart host", WS_CHILD, CRect(0, 0, 200, 100), &m_owner, 1);
        m_object.SetOwner(&m_host);
    }
    ~CHosted()
    {
        m_object.SetOwner(NULL);
        m_host.DestroyWindow();
        m_owner.DestroyWindow();
    }

    CRecordingOwner m_owner;
    CWnd m_host;
    TObject m_object;
};

// A chart hosted that way.
class CHostedChart : public CHosted<CTestChart> {
public:
    CTestChart& m_chart = m_object;
};
