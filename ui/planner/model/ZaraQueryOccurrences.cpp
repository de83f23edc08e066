/*
 * Separates the recurrence clones a query made for its caller from the appointments the storage
 * itself holds, by comparing addresses with the answer of QueryAll. GetQueryOccurrences reads the
 * storage once at most, on the first clone it meets, while IsStored makes the same check for a
 * single appointment.
 */
#include "ZaraQueryOccurrences.h"

#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseStorage.h"

#include <unordered_set>

namespace zara {
namespace planner {

void GetQueryOccurrences(CZaraAppointmentBaseStorage* pStorage, const AppointmentArray& arQuery,
                         AppointmentArray& arOccurrences)
{
    arOccurrences.RemoveAll();
    std::unordered_set<const CZaraAppointment*> stored;
    BOOL bStoredKnown = FALSE;
    for (INT_PTR i = 0; i < arQuery.GetSize(); i++) {
        CZaraAppointment* pApp = arQuery[i];
        if (pApp == nullptr || !pApp->IsRecurrenceClone())
            continue;
        // Only a query that made occurrences needs the whole storage.
        if (!bStoredKnown) {
            bStoredKnown = TRUE;
            if (pStorage != nullptr) {
                AppointmentArray arStored;
                pStorage->QueryAll(arStored);
                for (INT_PTR j = 0; j < arStored.GetSize(); j++)
                    if (arStored[j] != nullptr && arStored[j]->IsRecurrenceClone())
                        stored.insert(arStored[j]);
            }
        }
        // The set holds addresses, so a clone with the same content as a stored one still goes to
        // the caller. A null storage leaves the set empty.
        if (stored.count(pApp) == 0)
            arOccurrences.Add(pApp);
    }
}

BOOL IsStored(CZaraAppointmentBaseStorage* pStorage, const CZaraAppointment* pApp)
{
    if (pStorage == nullptr || pApp == nullptr)
        return FALSE;
    AppointmentArray arStored;
    pStorage->QueryAll(arStored);
    for (INT_PTR i = 0; i < arStored.GetSize(); i++)
        if (arStored[i] == pApp)
            return TRUE;
    return FALSE;
}

}  // namespace planner
}  // namespace zara
