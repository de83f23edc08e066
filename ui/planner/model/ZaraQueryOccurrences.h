#pragma once
#include "ZaraAppointmentSort.h"

class CZaraAppointmentBaseStorage;

namespace zara {
namespace planner {

// The occurrences of a query's answer that the query made for its caller,
// who is to delete them: its recurrence clones but those the storage files
// itself (an occurrence added before its series is kept as a dated
// appointment and answered as it is). Without a storage every clone is the
// caller's. Ask before the storage changes.
void GetQueryOccurrences(CZaraAppointmentBaseStorage* pStorage, const AppointmentArray& arQuery,
                         AppointmentArray& arOccurrences);

// Whether the storage holds an appointment itself: its QueryAll answers it
// (a multi-resource storage: of its current resource, or of all).
BOOL IsStored(CZaraAppointmentBaseStorage* pStorage, const CZaraAppointment* pApp);

}  // namespace planner
}  // namespace zara
