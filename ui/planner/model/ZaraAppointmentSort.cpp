/*
 * Puts appointment lists into display order and pointer-sized values into ascending order, both
 * with the same in-place quicksort. CompareAppointments works through its keys from resource to
 * description, and a later key counts only when the earlier ones leave the order open.
 * SortAppointments turns its answer into the less-than test that QuickSort needs.
 */
#include "ZaraAppointmentSort.h"

#include "CZaraAppointment.h"
#include "ZaraPlannerDates.h"

#include <cwctype>

namespace zara {
namespace planner {

namespace {

const int kStackSize = 2048;

int Sign(int n)
{
    // The C library promises only the sign of a comparison, while SortAppointments tests for
    // exactly -1.
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

// Within one initial letter capitals go first; across initials case does
// not count.
int CompareDescriptions(const CString& a, const CString& b)
{
    // "Apple" comes before "apple" and "Azure" before "apple", but "apple" still comes before
    // "Banana".
    if (!a.IsEmpty() && !b.IsEmpty() && std::towupper(a[0]) == std::towupper(b[0]))
        return Sign(wcscmp(a, b));
    return Sign(_wcsicmp(a, b));
}

// Non-recursive quicksort: the larger side waits on the stack, the smaller
// goes on, so the stack stays below log2 n deep.
template <class T, class Less>
void QuickSort(CArray<T, T>& ar, INT_PTR n, Less less)
{
    if (n <= 0 || n > ar.GetSize())
        return;
    INT_PTR stackLow[kStackSize];
    INT_PTR stackHigh[kStackSize];
    int nTop = 0;
    stackLow[nTop] = 0;
    stackHigh[nTop] = n - 1;
    nTop++;
    while (nTop > 0) {
        nTop--;
        INT_PTR lo = stackLow[nTop];
        INT_PTR hi = stackHigh[nTop];
        while (lo < hi) {
            const INT_PTR mid = (lo + hi) / 2;
            // The pivot is copied because the swaps below may move the element at mid.
            const T pivot = ar.GetAt(mid);
            INT_PTR i = lo;
            INT_PTR j = hi;
            do {
                while (less(ar.GetAt(i), pivot))
                    i++;
                while (less(pivot, ar.GetAt(j)))
                    j--;
                // Equal elements are swapped as well, which keeps both scans moving. For 3, 1, 2
                // the pivot is 1: the first pass swaps 3 and 1 and ends with i = 1 and j = 0,
                // leaving 3, 2 to sort.
                if (i <= j) {
                    if (i < j) {
                        const T t = ar.GetAt(i);
                        ar.SetAt(i, ar.GetAt(j));
                        ar.SetAt(j, t);
                    }
                    i++;
                    j--;
                }
            } while (i <= j);
            if (i < mid) {
                if (i < hi) {
                    stackLow[nTop] = i;
                    stackHigh[nTop] = hi;
                    nTop++;
                }
                hi = j;
            } else {
                if (lo < j) {
                    stackLow[nTop] = lo;
                    stackHigh[nTop] = j;
                    nTop++;
                }
                lo = i;
            }
        }
    }
}

}  // namespace

int CompareAppointments(const CZaraAppointment* a, const CZaraAppointment* b, int nMode)
{
    if (a == b)
        return 0;
    // A query keeps the places of removed appointments as empty entries
    // until it is made again: they go to the end.
    if (a == nullptr || b == nullptr)
        return a == nullptr ? 1 : -1;
    if (a->GetResourceID() != b->GetResourceID())
        return a->GetResourceID() < b->GetResourceID() ? -1 : 1;
    const COleDateTime& startA = a->GetStart();
    const COleDateTime& startB = b->GetStart();
    // In this mode a long appointment starting at 10:00 goes before a short one starting at 08:00
    // on the same day.
    if (nMode == 1 && IsSameDay(startA, startB)) {
        const BOOL bLongA = zara::planner::IsLongAppointment(a);
        if (bLongA != zara::planner::IsLongAppointment(b))
            return bLongA ? -1 : 1;
    }
    // Starts that are equal or not both valid decide nothing, and the duration is tried next.
    if (startA.GetStatus() == COleDateTime::valid && startB.GetStatus() == COleDateTime::valid) {
        if (startA < startB)
            return -1;
        if (startB < startA)
            return 1;
    }
    const COleDateTimeSpan durationA = a->GetDuration();
    const COleDateTimeSpan durationB = b->GetDuration();
    if (durationA.GetStatus() == COleDateTimeSpan::valid && durationB.GetStatus() == COleDateTimeSpan::valid) {
        // The longer appointment goes first.
        if (durationA > durationB)
            return -1;
        if (durationA < durationB)
            return 1;
    }
    return CompareDescriptions(a->GetDescription(), b->GetDescription());
}

void SortAppointments(AppointmentArray& arApps, INT_PTR n, int nMode)
{
    QuickSort(arApps, n, [nMode](const CZaraAppointment* a, const CZaraAppointment* b) {
        return CompareAppointments(a, b, nMode) == -1;
    });
}

void SortByPointer(CArray<UINT_PTR, UINT_PTR>& arValues, INT_PTR n)
{
    QuickSort(arValues, n, [](UINT_PTR a, UINT_PTR b) { return a < b; });
}

}  // namespace planner
}  // namespace zara
