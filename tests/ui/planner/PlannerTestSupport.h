#pragma once
#include "afx.h"
#include "afxdisp.h"
#include "afxwin.h"

#include "CZaraAppointment.h"

#include <functional>
#include <map>
#include <vector>

// The bytes that a writer puts into an archive.
std::vector<BYTE> Archived(const std::function<void(CArchive&)>& write);
// An object's own archive data (no class tag), and an object loaded from it.
std::vector<BYTE> StoreObject(CObject& object);
void LoadObject(CObject& object, std::vector<BYTE> bytes);

// The locale of the planner's texts for the life of the object, in place of
// the user's: a table of values (empty for the ones not in it).
std::map<LCTYPE, CString>& FakeLocale();
class FakeLocaleScope {
public:
    FakeLocaleScope();
    ~FakeLocaleScope();
    // ":" between hours and minutes, AM/PM markers after the time, day
    // before month with leading zeros.
    void Use24Hour(bool bLeadingZero);
};

// A date in a picture of GetDateFormat, in the user's locale.
CString DatePicture(const COleDateTime& date, LPCWSTR lpszPicture);
// The screen font that printing tests start their jobs from: Arial, 12
// pixels high.
LOGFONT PrintScreenFont();

// Blocks in use in the C run time's heap.
long LiveHeapBlocks();

// A new master of a daily series from a day, with its times of day and
// series id (the caller owns it).
CZaraAppointment* NewDailyMaster(const COleDateTime& day, const COleDateTimeSpan& timeStart,
                                 const COleDateTimeSpan& timeFinish, DWORD dwID = 0);
// Makes an appointment the master of such a series.
void MakeDailyMaster(CZaraAppointment* pApp, const COleDateTime& day, const COleDateTimeSpan& timeStart,
                     const COleDateTimeSpan& timeFinish, DWORD dwID);
// Records in a master's series its occurrence of a day changed to hold,
// under one id, a value given in its archive form (as a damaged file may).
void RecordChangedValue(CZaraAppointment* pMaster, const COleDateTime& day, DWORD dwID,
                        const std::vector<BYTE>& value);

// An appointment that notes its destruction, in order, in a log of
// addresses only. Occurrences of a master of this class are of it too.
class CWatchedAppointment : public CZaraAppointment {
    DECLARE_DYNCREATE(CWatchedAppointment)
public:
    ~CWatchedAppointment() override;
    static void operator delete(void* p);
    static const std::vector<const void*>& DestroyedLog();
};

// Holds on to the memory of an appointment for the life of the object: a
// delete meanwhile destroys it but leaves the memory, so a test can tell
// so without touching freed memory. At the end a destroyed one is made
// anew in its place, for whoever still holds it deletes it again.
class KeptAppointment {
public:
    explicit KeptAppointment(CWatchedAppointment* pApp);
    ~KeptAppointment();
    KeptAppointment(const KeptAppointment&) = delete;
    KeptAppointment& operator=(const KeptAppointment&) = delete;
    bool Destroyed() const;

private:
    CWatchedAppointment* m_pApp;
};

// A 32-bit top-down DIB section selected into a memory DC, filled with a
// background colour; pixels are read back from its bits.
class DibCanvas {
public:
    DibCanvas(int cx, int cy, COLORREF clrBackground);
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;
    COLORREF At(int x, int y) const;
    CDC* DC() { return &m_dc; }
    // Pixels of a rectangle that have a colour.
    int Count(const CRect& rect, COLORREF clr) const;

private:
    int m_cx;
    int m_cy;
    CDC m_dc;
    HBITMAP m_hbmp = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
};
