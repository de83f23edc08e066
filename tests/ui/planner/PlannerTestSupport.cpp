/*
 * Helpers for planner tests: they turn objects into archive bytes and back, replace the locale,
 * build daily series, and observe destruction and drawing. RecordChangedValue loads raw archive
 * bytes into a property, so a series can hold a value that no setter was asked for. The locale
 * table, the destruction log and the map of kept appointments are static, so what one test leaves
 * in them the next one sees.
 */
#include "PlannerTestSupport.h"

#include "CZaraAppointment.h"
#include "CZaraAppointmentProperty.h"
#include "CZaraRecurrence.h"
#include "CZaraRecurrenceRuleDaily.h"

#include "ZaraPlannerDates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>

// The bytes that a writer puts into an archive.
std::vector<BYTE> Archived(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        // The archive buffers its output and flushes it when destroyed, so this block must end
        // before the length is taken.
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    std::vector<BYTE> bytes(n);
    file.SeekToBegin();
    file.Read(bytes.data(), n);
    return bytes;
}

std::vector<BYTE> StoreObject(CObject& object)
{
    return Archived([&object](CArchive& ar) { object.Serialize(ar); });
}

void LoadObject(CObject& object, std::vector<BYTE> bytes)
{
    // The file reads directly from the vector's buffer, which as a parameter outlives both file
    // and archive.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}


CString DatePicture(const COleDateTime& date, LPCWSTR lpszPicture)
{
    SYSTEMTIME st = {};
    date.GetAsSystemTime(st);
    wchar_t szText[260] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, lpszPicture, szText, 260);
    return szText;
}

LOGFONT PrintScreenFont()
{
    LOGFONT lf = {};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    wcscpy(lf.lfFaceName, L"Arial");
    return lf;
}

std::map<LCTYPE, CString>& FakeLocale()
{
    static std::map<LCTYPE, CString> values;
    return values;
}

namespace {

CString ReadFakeLocale(LCTYPE type)
{
    auto it = FakeLocale().find(type);
    return it == FakeLocale().end() ? CString() : it->second;
}

}  // namespace

FakeLocaleScope::FakeLocaleScope()
{
    zara::planner::SetLocaleInfoReader(ReadFakeLocale);
}

FakeLocaleScope::~FakeLocaleScope()
{
    // Scopes must not nest: the end of an inner one removes the reader and empties the table for
    // the outer one too.
    zara::planner::SetLocaleInfoReader(nullptr);
    FakeLocale().clear();
}

void FakeLocaleScope::Use24Hour(bool bLeadingZero)
{
    // The assignment replaces the whole table, so other values must be added after this call.
    FakeLocale() = {{LOCALE_ITIME, L"1"}, {LOCALE_ITLZERO, bLeadingZero ? L"1" : L"0"},
                    {LOCALE_STIME, L":"}, {LOCALE_S1159, L"AM"}, {LOCALE_S2359, L"PM"},
                    {LOCALE_ITIMEMARKPOSN, L"0"}, {LOCALE_IDATE, L"1"},
                    {LOCALE_IDAYLZERO, L"1"}};
}

CZaraAppointment* NewDailyMaster(const COleDateTime& day, const COleDateTimeSpan& timeStart,
                                 const COleDateTimeSpan& timeFinish, DWORD dwID)
{
    auto* pMaster = new CZaraAppointment;
    MakeDailyMaster(pMaster, day, timeStart, timeFinish, dwID);
    return pMaster;
}

void MakeDailyMaster(CZaraAppointment* pApp, const COleDateTime& day, const COleDateTimeSpan& timeStart,
                     const COleDateTimeSpan& timeFinish, DWORD dwID)
{
    CZaraRecurrenceRuleDaily rule;
    rule.SetStartDate(day);
    rule.SetTimeStart(timeStart);
    rule.SetTimeFinish(timeFinish);
    auto* pRecurrence = new CZaraRecurrence;
    pRecurrence->SetRule(&rule);
    pApp->SetRecurrence(pRecurrence);
    pApp->SetRecurrenceID(dwID);
}

void RecordChangedValue(CZaraAppointment* pMaster, const COleDateTime& day, DWORD dwID,
                        const std::vector<BYTE>& value)
{
    CZaraRecurrence* pRecurrence = pMaster->GetRecurrence();
    // A failed ASSERT returns from this function only; the calling test runs on unless it checks
    // HasFatalFailure.
    ASSERT_NE(nullptr, pRecurrence);
    std::unique_ptr<CZaraAppointment> pOccurrence(pRecurrence->CreateOccurrence(day));
    ASSERT_NE(nullptr, pOccurrence);
    CZaraAppointmentPropertyList props;
    pOccurrence->GetProperties(props);
    auto* pValue = new CZaraAppointmentProperty;
    LoadObject(*pValue, value);
    // The next line overwrites a plain pointer, so the old property is deleted first or it would
    // leak.
    delete props.Get(dwID);
    props[dwID] = pValue;
    pRecurrence->SetException(day, props, FALSE);
    const auto* pRecord = pRecurrence->FindException(day);
    ASSERT_TRUE(pRecord != nullptr && pRecord->m_Properties.PropertyExists(dwID)) << "the value is not recorded";
}

namespace {

std::vector<const void*>& WatchedDestroyed()
{
    // Nothing here clears the log, so tests should compare its size before and after. A reused
    // address can appear twice.
    static std::vector<const void*> log;
    return log;
}

// The kept appointments, and whether each was destroyed meanwhile.
std::map<const void*, bool>& KeptAppointments()
{
    static std::map<const void*, bool> kept;
    return kept;
}

}  // namespace

IMPLEMENT_DYNCREATE(CWatchedAppointment, CZaraAppointment)

CWatchedAppointment::~CWatchedAppointment()
{
    WatchedDestroyed().push_back(this);
    const auto it = KeptAppointments().find(this);
    if (it != KeptAppointments().end())
        it->second = true;
}

void CWatchedAppointment::operator delete(void* p)
{
    // The destructor has already run and set the flag. Because it is virtual, a delete through a
    // base pointer also ends up here.
    if (KeptAppointments().count(p) == 0)
        ::operator delete(p);
}

const std::vector<const void*>& CWatchedAppointment::DestroyedLog()
{
    return WatchedDestroyed();
}

KeptAppointment::KeptAppointment(CWatchedAppointment* pApp) : m_pApp(pApp)
{
    KeptAppointments()[pApp] = false;
}

KeptAppointment::~KeptAppointment()
{
    // Read before the erase, since Destroyed() answers false once the entry is gone. After the
    // erase, the next delete frees the memory.
    const bool bDestroyed = Destroyed();
    KeptAppointments().erase(m_pApp);
    if (bDestroyed)
        new (m_pApp) CWatchedAppointment;
}

bool KeptAppointment::Destroyed() const
{
    const auto it = KeptAppointments().find(m_pApp);
    return it != KeptAppointments().end() && it->second;
}

DibCanvas::DibCanvas(int cx, int cy, COLORREF clrBackground) : m_cx(cx), m_cy(cy)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    // A negative height puts the top row first in memory, as At() expects.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    m_dc.CreateCompatibleDC(nullptr);
    m_hbmp = ::CreateDIBSection(m_dc.GetSafeHdc(), &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr,
                                0);
    m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbmp);
    CBrush brush(clrBackground);
    m_dc.FillRect(CRect(0, 0, cx, cy), &brush);
}

// GDI cannot delete a bitmap that is still selected into a DC, so the old one goes back first.
DibCanvas::~DibCanvas()
{
    ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
    ::DeleteObject(m_hbmp);
}

COLORREF DibCanvas::At(int x, int y) const
{
    ::GdiFlush();
    // There is no bounds check. On a canvas 10 wide, At(3, 2) reads index 23.
    const DWORD v = m_pBits[y * m_cx + x];
    // The DIB keeps red in the high byte, a COLORREF in the low one: 0x00FF8000 becomes RGB(255,
    // 128, 0).
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

int DibCanvas::Count(const CRect& rect, COLORREF clr) const
{
    int n = 0;
    // Clipping keeps At() inside the bits; right and bottom are exclusive. On a 10 by 10 canvas,
    // CRect(-2, -2, 3, 3) covers 9 pixels.
    for (int y = std::max(0L, rect.top); y < std::min<LONG>(m_cy, rect.bottom); y++)
        for (int x = std::max(0L, rect.left); x < std::min<LONG>(m_cx, rect.right); x++)
            n += At(x, y) == clr ? 1 : 0;
    return n;
}
