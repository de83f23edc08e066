/*
 * Adds run-time class information without dynamic creation, as the class is abstract.
 */
#include "CZaraAppointmentBaseStorage.h"

IMPLEMENT_DYNAMIC(CZaraAppointmentBaseStorage, CObject)
