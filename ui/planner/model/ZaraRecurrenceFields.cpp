/*
 * Carries a rule's integer fields to and from properties or an archive, matching them by position
 * alone. The order of the pointers is therefore the saved form: moving one would give stored
 * values to other fields.
 */
#include "ZaraRecurrenceFields.h"

#include "CZaraAppointmentProperty.h"
#include "CZaraRecurrenceBaseRule.h"

namespace zara {
namespace planner {

void AddFieldProperties(CZaraAppointmentPropertyList& props, const RuleFields& fields)
{
    DWORD dwID = RECURRENCE_PROPERTY_KIND_FIRST;
    for (int* pField : fields)
        props.Add(dwID++, new CZaraAppointmentProperty(static_cast<long>(*pField)));
}

void ReadFieldProperties(const CZaraAppointmentPropertyList& props, const RuleFields& fields)
{
    DWORD dwID = RECURRENCE_PROPERTY_KIND_FIRST;
    for (int* pField : fields) {
        if (const auto* p = DYNAMIC_DOWNCAST(CZaraAppointmentProperty, props.Get(dwID)))
            *pField = p->GetLong();
        // Advances even when no property was read, so the later fields keep their ids.
        ++dwID;
    }
}

void SerializeFields(CArchive& ar, const RuleFields& fields)
{
    for (int* pField : fields) {
        if (ar.IsStoring()) {
            ar << static_cast<LONG>(*pField);
        } else {
            LONG n = 0;
            ar >> n;
            *pField = n;
        }
    }
}

}  // namespace planner
}  // namespace zara
