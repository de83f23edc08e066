/*
 * Gives properties serialisable run-time class data; the base copies no value.
 */
#include "CZaraAppointmentBaseProperty.h"

IMPLEMENT_SERIAL(CZaraAppointmentBaseProperty, CObject, VERSIONABLE_SCHEMA | 1)

void CZaraAppointmentBaseProperty::CopyFrom(const CZaraAppointmentBaseProperty& /*source*/)
{
}
