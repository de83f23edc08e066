/*
 * Registers the test classes with MFC's runtime type system and starts the living-object count at
 * zero.
 */
#include "RefusedAppointments.h"

IMPLEMENT_SERIAL(CountedAppointment, CZaraAppointment, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNCREATE(RefusingStorage, CZaraAppointmentStorage)

int CountedAppointment::s_nAlive = 0;
IMPLEMENT_DYNCREATE(UnclearedStorage, CZaraAppointmentStorage)
