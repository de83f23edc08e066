#pragma once
#include "CZaraAppointmentPropertyList.h"

#include <array>

// The six integer fields (property ids 106-111) of the monthly and yearly
// rules: one table for their properties and their archive form.
namespace zara {
namespace planner {

typedef std::array<int*, 6> RuleFields;

void AddFieldProperties(CZaraAppointmentPropertyList& props, const RuleFields& fields);
void ReadFieldProperties(const CZaraAppointmentPropertyList& props, const RuleFields& fields);
void SerializeFields(CArchive& ar, const RuleFields& fields);

}  // namespace planner
}  // namespace zara
