/*
 * Keeps an appointment's time, texts, colours and place in a series, and moves them to and from
 * property lists and archives. Changes of time go through SetInterval, or repeat its work where
 * they write the ends directly: start not after finish, and the cached time texts rebuilt. A
 * master owns its recurrence object and takes its time from the rule, while an occurrence holds
 * only the series id and its date, and the clone flag decides which of the two an appointment is.
 * Reading starts from ResetContent and must follow the order in which Serialize writes.
 */
#include "CZaraAppointment.h"

#include <comdef.h>

#include "CZaraAppointmentProperty.h"
#include "CZaraAppointmentPropertyImages.h"
#include "CZaraRecurrence.h"
#include "CZaraRecurrenceBaseRule.h"
#include "CZaraWorkspace.h"
#include "ZaraArchiveObjects.h"
#include "ZaraPlannerDates.h"

#include <memory>
#include <utility>

// With VERSIONABLE_SCHEMA, MFC leaves a differing schema number to the class instead of refusing
// the object. LoadFrom tells the layouts apart by the workspace's data version.
IMPLEMENT_SERIAL(CZaraAppointment, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Data written since version 10.0 of the library carries the resource id.
const int kResourceDataVersion = 0xA0000;
const int kMaxToolTipDescription = 256;

}  // namespace

CZaraAppointment::~CZaraAppointment()
{
    // A virtual call made from a destructor runs this class's version, never an override in a
    // derived class.
    DestroyInplaceEdit();
    if (!m_bRecurrenceClone)
        delete m_pRecurrence;
}

void CZaraAppointment::ResetContent()
{
    m_bAllDay = FALSE;
    m_bSelected = FALSE;
    m_pInplaceEdit = nullptr;
    m_rectDraw.SetRectEmpty();
    m_rectPrint.SetRectEmpty();
    m_rectEdit.SetRectEmpty();
    m_rectText.SetRectEmpty();
    m_bVisibleDraw = TRUE;
    m_bVisiblePrint = TRUE;
    m_bTextTruncated = FALSE;
    m_lstImages.RemoveAll();
    m_bRecurrence = FALSE;
    m_dwRecurrenceID = 0;
    m_bRecurrenceClone = FALSE;
    m_dtRecurrence = COleDateTime();
    m_bRecurrenceException = FALSE;
    m_pRecurrence = nullptr;
    m_pPrinter = nullptr;
    m_nResourceID = 0;
}

void CZaraAppointment::SetInterval(const COleDateTime& startGiven, const COleDateTime& finishGiven)
{
    // An interval given finish first is the same time: taken in order, as
    // every view lays an appointment out from its start down to its finish.
    const BOOL bInOrder = !(finishGiven < startGiven);
    const COleDateTime start = bInOrder ? startGiven : finishGiven;
    const COleDateTime finish = bInOrder ? finishGiven : startGiven;
    // Unchanged ends leave the cached texts valid, so nothing is formatted again.
    if (start == m_dtStart && finish == m_dtFinish)
        return;
    m_dtStart = start;
    m_dtFinish = finish;
    // An all-day appointment keeps bare dates: 3 May 14:00 to 5 May 09:00 is stored as 3 May to 5
    // May.
    if (m_bAllDay) {
        m_dtStart = zara::planner::DateOnly(m_dtStart);
        m_dtFinish = zara::planner::DateOnly(m_dtFinish);
    }
    UpdateTimeTexts();
}

void CZaraAppointment::SetAllDay(BOOL bAllDay)
{
    // Both sides are reduced to true or false first, because a BOOL may hold any non-zero value
    // for true.
    if ((bAllDay != FALSE) == (m_bAllDay != FALSE))
        return;
    // Set before SetInterval, which reads the flag. Clearing it brings no times of day back: the
    // ends stay on their bare dates until a new interval is given.
    m_bAllDay = bAllDay;
    if (m_bAllDay)
        SetInterval(zara::planner::DateOnly(m_dtStart), zara::planner::DateOnly(m_dtFinish));
}

void CZaraAppointment::SetDescription(const CString& strDescription)
{
    if (strDescription != m_strDescription)
        m_strDescription = strDescription;
}

void CZaraAppointment::SetImageList(const CList<int, int>& images)
{
    m_lstImages.RemoveAll();
    m_lstImages.AddTail(&images);
}

COleDateTimeSpan CZaraAppointment::GetDuration() const
{
    // The dates' own subtraction: before 30 December 1899 the stored
    // numbers count the time of day backwards.
    const COleDateTimeSpan span = m_dtFinish - m_dtStart;
    // A span that is not valid has no usable number in m_span, so it goes back with its status
    // untouched.
    if (span.GetStatus() != COleDateTimeSpan::valid)
        return span;
    // The finish date of an all-day appointment counts as a full day: 3 May to 3 May gives 0 + 1 =
    // 1 day, 3 May to 5 May gives 2 + 1 = 3.
    return zara::planner::CheckedSpan(span.m_span + (m_bAllDay ? 1.0 : 0.0));
}

BOOL CZaraAppointment::IsLongerThanDay() const
{
    // Measured between the stored ends, without the extra day GetDuration adds: all-day on a
    // single date is a difference of 0 and answers FALSE, while exactly 24 hours answers TRUE.
    return (m_dtFinish - m_dtStart) >= COleDateTimeSpan(1, 0, 0, 0);
}

// The texts are cached copies of the two ends, so code that writes m_dtStart or m_dtFinish
// directly has to call this afterwards.
void CZaraAppointment::UpdateTimeTexts()
{
    m_strStart = zara::planner::FormatTime(m_dtStart, TIME_NOSECONDS, FALSE);
    m_strStart.MakeLower();
    m_strFinish = zara::planner::FormatTime(m_dtFinish, TIME_NOSECONDS, FALSE);
    m_strFinish.MakeLower();
}

CString CZaraAppointment::GetToolTipText() const
{
    CString text;
    // All-day appointments show no times, and one that ends when it starts shows a single time.
    // The line break is added only when a time stands above the description.
    if (!m_bAllDay) {
        text = m_strStart;
        if (m_dtFinish != m_dtStart)
            text += L"-" + m_strFinish;
    }
    if (!m_strDescription.IsEmpty()) {
        if (!text.IsEmpty())
            text += L"\r\n";
        text += m_strDescription.Left(kMaxToolTipDescription);
    }
    return text;
}

CString CZaraAppointment::GetAccValue() const
{
    CString text = zara::planner::FormatIntervalText(m_dtStart, m_dtFinish) + L".";
    if (!m_strDescription.IsEmpty())
        text += L" Subject " + m_strDescription + L".";
    // Only an occurrence is announced as recurring; the master of the series is not.
    if (m_bRecurrenceClone) {
        text += L" Recurring appointment.";
        if (m_bRecurrenceException)
            text += L" Exception to recurring event.";
    }
    return text;
}

void CZaraAppointment::GetProperties(CZaraAppointmentPropertyList& props) const
{
    props.RemoveAll();
    props.Add(APPOINTMENT_PROPERTY_START, new CZaraAppointmentProperty(m_dtStart));
    props.Add(APPOINTMENT_PROPERTY_FINISH, new CZaraAppointmentProperty(m_dtFinish));
    props.Add(APPOINTMENT_PROPERTY_DESCRIPTION, new CZaraAppointmentProperty(m_strDescription));
    // The colours travel as long. CLR_DEFAULT turns negative on the way, but the cast back in
    // SetProperties restores the same bits.
    props.Add(APPOINTMENT_PROPERTY_COLOR_BACKGROUND, new CZaraAppointmentProperty(static_cast<long>(m_clrBackground)));
    props.Add(APPOINTMENT_PROPERTY_COLOR_DURATION, new CZaraAppointmentProperty(static_cast<long>(m_clrDuration)));
    props.Add(APPOINTMENT_PROPERTY_COLOR_FOREGROUND, new CZaraAppointmentProperty(static_cast<long>(m_clrForeground)));
    props.Add(APPOINTMENT_PROPERTY_IMAGES, new CZaraAppointmentPropertyImages(m_lstImages));
    props.Add(APPOINTMENT_PROPERTY_ALLDAY, new CZaraAppointmentProperty(m_bAllDay != FALSE));
}

// Applies only the properties present in the list and leaves the other fields alone. An empty list
// changes nothing and does not mark an occurrence as an exception.
void CZaraAppointment::SetProperties(const CZaraAppointmentPropertyList& props)
{
    if (props.GetCount() == 0)
        return;
    using Value = CZaraAppointmentProperty;
    const Value* pStart = props.GetAs<Value>(APPOINTMENT_PROPERTY_START);
    const Value* pFinish = props.GetAs<Value>(APPOINTMENT_PROPERTY_FINISH);
    if (pStart != nullptr)
        m_dtStart = pStart->GetDate();
    if (pFinish != nullptr)
        m_dtFinish = pFinish->GetDate();
    // A changed time alone may pass the other end: the interval is kept in
    // order, as SetInterval keeps it.
    if (m_dtFinish < m_dtStart)
        std::swap(m_dtStart, m_dtFinish);
    // Comes after the ends are in order, because switching to all-day cuts the dates now stored
    // down to whole days.
    if (const Value* p = props.GetAs<Value>(APPOINTMENT_PROPERTY_ALLDAY))
        SetAllDay(p->GetBool());
    // The ends were written past SetInterval, so their texts are rebuilt here.
    if (pStart != nullptr || pFinish != nullptr)
        UpdateTimeTexts();
    if (const Value* p = props.GetAs<Value>(APPOINTMENT_PROPERTY_DESCRIPTION))
        m_strDescription = p->GetString();
    if (const Value* p = props.GetAs<Value>(APPOINTMENT_PROPERTY_COLOR_BACKGROUND))
        m_clrBackground = static_cast<COLORREF>(p->GetLong());
    if (const Value* p = props.GetAs<Value>(APPOINTMENT_PROPERTY_COLOR_DURATION))
        m_clrDuration = static_cast<COLORREF>(p->GetLong());
    if (const Value* p = props.GetAs<Value>(APPOINTMENT_PROPERTY_COLOR_FOREGROUND))
        m_clrForeground = static_cast<COLORREF>(p->GetLong());
    if (const auto* p = props.GetAs<CZaraAppointmentPropertyImages>(APPOINTMENT_PROPERTY_IMAGES))
        p->GetImages(m_lstImages);
    // An occurrence whose properties are set no longer simply follows its series.
    // CreateRecurrenceClone therefore copies the master's properties before it sets the clone
    // flag.
    if (m_bRecurrenceClone)
        m_bRecurrenceException = TRUE;
}

// Touches no appointment, so a list can be tested before SetProperties changes anything. A
// property absent from the list passes; one that is present but does not convert refuses the whole
// list.
BOOL CZaraAppointment::CanTakeProperties(const CZaraAppointmentPropertyList& props)
{
    static const struct {
        DWORD dwID;
        VARTYPE type;
    } kTyped[] = {
        {APPOINTMENT_PROPERTY_DESCRIPTION, VT_BSTR},
        {APPOINTMENT_PROPERTY_COLOR_BACKGROUND, VT_I4},
        {APPOINTMENT_PROPERTY_COLOR_DURATION, VT_I4},
        {APPOINTMENT_PROPERTY_COLOR_FOREGROUND, VT_I4},
        {APPOINTMENT_PROPERTY_ALLDAY, VT_BOOL},
    };
    for (const auto& typed : kTyped) {
        const auto* p = props.GetAs<CZaraAppointmentProperty>(typed.dwID);
        if (p != nullptr && !p->Converts(typed.type))
            return FALSE;
    }
    return TRUE;
}

void CZaraAppointment::SetRecurrence(CZaraRecurrence* pRecurrence)
{
    // The series this appointment already owns: removing it first would
    // delete the very object about to be taken.
    if (pRecurrence != nullptr && pRecurrence == m_pRecurrence)
        return;
    // Also clears the clone flag and the series id. The appointment thus becomes the owner of the
    // new recurrence, and CreateRecurrenceClone answers null for it until SetRecurrenceID gives it
    // a non-zero id.
    RemoveRecurrence();
    if (pRecurrence == nullptr)
        return;
    m_bRecurrence = TRUE;
    m_pRecurrence = pRecurrence;
    m_pRecurrence->SetAppointment(this);
    UpdateFromRecurrence();
}

void CZaraAppointment::RemoveRecurrence()
{
    // Must be tested before the flag is cleared below: an occurrence does not own a recurrence
    // object, a master does.
    if (!m_bRecurrenceClone)
        delete m_pRecurrence;
    m_pRecurrence = nullptr;
    m_bRecurrence = FALSE;
    m_dwRecurrenceID = 0;
    m_bRecurrenceClone = FALSE;
    m_dtRecurrence = COleDateTime();
    m_bRecurrenceException = FALSE;
}

// Takes the master's time from its rule: a start date of 4 May with times 09:00 and 10:30 gives 4
// May 09:00 to 10:30. Occurrences, and appointments without a series or a rule, are left as they
// are.
void CZaraAppointment::UpdateFromRecurrence()
{
    if (!m_bRecurrence || m_bRecurrenceClone || m_pRecurrence == nullptr)
        return;
    CZaraRecurrenceBaseRule* pRule = m_pRecurrence->GetRule();
    if (pRule == nullptr)
        return;
    // The rule may move its start date here, so the date is read only afterwards.
    pRule->AdjustStart();
    // With the all-day flag still set, SetInterval would strip the rule's times of day.
    SetAllDay(FALSE);
    const COleDateTime& day = pRule->GetStartDate();
    SetInterval(day + pRule->GetTimeStart(), day + pRule->GetTimeFinish());
}

CZaraAppointment* CZaraAppointment::CreateRecurrenceClone(const CZaraAppointment* pMaster,
                                                          const COleDateTime& date)
{
    if (pMaster == nullptr || pMaster->m_bRecurrenceClone || pMaster->m_dwRecurrenceID == 0)
        return nullptr;
    // Created through the runtime class, so a master of a derived class gets occurrences of that
    // class. The smart pointer frees the object on an early return or an exception, until release
    // hands it to the caller.
    std::unique_ptr<CObject> pObject(pMaster->GetRuntimeClass()->CreateObject());
    auto* pClone = dynamic_cast<CZaraAppointment*>(pObject.get());
    if (pClone == nullptr)
        return nullptr;
    CZaraAppointmentPropertyList props;
    pMaster->GetProperties(props);
    pClone->SetProperties(props);
    pClone->m_nResourceID = pMaster->m_nResourceID;

    const COleDateTime& masterStart = pMaster->m_dtStart;
    // The day comes from the series date and the time of day from the master; the finish follows
    // by the master's length. A master on 5 May 09:00 to 10:30 gives 12 May 09:00 to 10:30 for the
    // date 12 May.
    const COleDateTime start(date.GetYear(), date.GetMonth(), date.GetDay(),
                             masterStart.GetHour(), masterStart.GetMinute(), masterStart.GetSecond());
    pClone->SetInterval(start, start + (pMaster->m_dtFinish - masterStart));

    pClone->m_bRecurrence = TRUE;
    pClone->m_dwRecurrenceID = pMaster->m_dwRecurrenceID;
    // Stays the date the rule gave, even when the occurrence is later moved to another time.
    pClone->m_dtRecurrence = date;
    pClone->m_bRecurrenceClone = TRUE;
    pClone->m_bRecurrenceException = FALSE;
    pClone->m_pRecurrence = nullptr;
    pObject.release();
    return pClone;
}

void CZaraAppointment::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dtStart << m_dtFinish << m_strDescription;
        ar << static_cast<LONG>(m_bAllDay ? 1 : 0);
        ar << static_cast<DWORD>(m_clrBackground) << static_cast<DWORD>(m_clrDuration)
           << static_cast<DWORD>(m_clrForeground);
        ar << static_cast<LONG>(m_bRecurrence);
        if (m_bRecurrence) {
            // The clone flag precedes the part that depends on it: an occurrence stores its
            // exception flag, a master its whole recurrence object.
            ar << m_dwRecurrenceID << m_dtRecurrence << static_cast<LONG>(m_bRecurrenceClone);
            if (m_bRecurrenceClone)
                ar << static_cast<LONG>(m_bRecurrenceException);
            else
                ar.WriteObject(m_pRecurrence);
        }
        ar << static_cast<DWORD>(m_nResourceID);
        m_lstImages.Serialize(ar);
        return;
    }

    // A stored value the variant calls refuse is damaged data: refused as the
    // archive's error, as every other reader of the planner's data expects.
    try {
        // MFC throws its archive errors as pointers, so they pass the handler below unchanged.
        LoadFrom(ar);
    } catch (const _com_error&) {
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
}

void CZaraAppointment::LoadFrom(CArchive& ar)
{
    // Clears the all-day flag too; otherwise SetAllDay below could take the stored value for no
    // change and skip cutting the dates.
    ResetContent();
    LONG nAllDay = 0, nRecurrence = 0;
    DWORD clrBackground = 0, clrDuration = 0, clrForeground = 0;
    ar >> m_dtStart >> m_dtFinish;
    // Every view lays an appointment out from its start down to its finish;
    // no setter makes one that ends before it starts.
    if (m_dtFinish < m_dtStart)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    ar >> m_strDescription >> nAllDay;
    SetAllDay(nAllDay != 0);
    ar >> clrBackground >> clrDuration >> clrForeground;
    m_clrBackground = clrBackground;
    m_clrDuration = clrDuration;
    m_clrForeground = clrForeground;
    ar >> nRecurrence;
    if (nRecurrence != 0) {
        LONG nClone = 0;
        ar >> m_dwRecurrenceID >> m_dtRecurrence >> nClone;
        m_bRecurrence = TRUE;
        m_bRecurrenceClone = nClone != 0;
        if (m_bRecurrenceClone) {
            LONG nException = 0;
            ar >> nException;
            m_bRecurrenceException = nException != 0;
        } else {
            auto* pRecurrence = static_cast<CZaraRecurrence*>(zara::ReadOwnedObject(ar, RUNTIME_CLASS(CZaraRecurrence)));
            // A master read back gets a new series id from its storage.
            SetRecurrence(pRecurrence);
        }
    }
    // Only data of an older library lacks the resource id. A workspace that
    // loaded no state (version -1) reads what this version writes.
    const CZaraWorkspace* pWorkspace = GetWorkspace();
    const int nVersion = pWorkspace != nullptr ? pWorkspace->GetDataVersion() : -1;
    // When the id is not in the data it must not be read, or the image list after it would start
    // at the wrong place. The resource then stays 0 from ResetContent.
    if (nVersion == -1 || nVersion >= kResourceDataVersion) {
        DWORD nResourceID = 0;
        ar >> nResourceID;
        m_nResourceID = nResourceID;
    }
    // The dates were read straight into the fields, so the texts are built here whether or not
    // SetAllDay or the rule did so already.
    UpdateTimeTexts();
    m_lstImages.Serialize(ar);
}
