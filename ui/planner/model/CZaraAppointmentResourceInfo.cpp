/*
 * Supplies the MFC runtime class record for the abstract resource description.
 */
#include "CZaraAppointmentResourceInfo.h"

IMPLEMENT_DYNAMIC(CZaraAppointmentResourceInfo, CObject)
