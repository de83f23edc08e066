/*
 * Holds the one registered planner host and answers through an empty one while none is set.
 */
#include "ZaraAppointmentEditHost.h"

namespace zara {
namespace planner {

namespace {

const AppointmentEditHost*& Registered()
{
    static const AppointmentEditHost* s_pHost = nullptr;
    return s_pHost;
}

}  // namespace

void SetAppointmentEditHost(const AppointmentEditHost* pHost)
{
    // Only the pointer is kept, so the host must outlive its registration or be replaced by null
    // first.
    Registered() = pHost;
}

const AppointmentEditHost& GetAppointmentEditHost()
{
    static const AppointmentEditHost s_none;
    return Registered() != nullptr ? *Registered() : s_none;
}

BOOL IsPlannerCtrl(CWnd* pWnd)
{
    const AppointmentEditHost& host = GetAppointmentEditHost();
    return pWnd != nullptr && host.pfnIsPlannerCtrl != nullptr && host.pfnIsPlannerCtrl(pWnd);
}

}  // namespace planner
}  // namespace zara
