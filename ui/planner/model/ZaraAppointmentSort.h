#pragma once
#include "afxtempl.h"

class CZaraAppointment;

// The one display order of the planner's appointment lists. Mode 1 puts
// the all-day and long appointments of a day before its short ones; any
// other mode orders by resource, start, duration and description alone.
namespace zara {
namespace planner {

typedef CArray<CZaraAppointment*, CZaraAppointment*> AppointmentArray;

// -1: a goes first, 1: b goes first, 0: equal.
int CompareAppointments(const CZaraAppointment* a, const CZaraAppointment* b, int nMode);
// Sorts the first n elements in place (not stable); nothing when n is 0 or
// more than the array holds.
void SortAppointments(AppointmentArray& arApps, INT_PTR n, int nMode);
// Pointer-sized values in ascending unsigned order.
void SortByPointer(CArray<UINT_PTR, UINT_PTR>& arValues, INT_PTR n);

}  // namespace planner
}  // namespace zara
