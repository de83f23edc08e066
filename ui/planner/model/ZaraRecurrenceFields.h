#pragma once
#include "CZaraAppointmentPropertyList.h"

#include <vector>

// The integer fields of a rule kind, in order from property id 106: one
// table for their properties and their archive form.
namespace zara {
namespace planner {

typedef std::vector<int*> RuleFields;

void AddFieldProperties(CZaraAppointmentPropertyList& props, const RuleFields& fields);
void ReadFieldProperties(const CZaraAppointmentPropertyList& props, const RuleFields& fields);
void SerializeFields(CArchive& ar, const RuleFields& fields);

}  // namespace planner
}  // namespace zara
