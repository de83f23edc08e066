#pragma once
#include "afxdisp.h"

// What the application tells the planner about one resource (a person, a
// room): its name and its working day. The application derives its own.
class CZaraAppointmentResourceInfo : public CObject {
    DECLARE_DYNAMIC(CZaraAppointmentResourceInfo)
public:
    virtual CString GetResourceName() const = 0;
    // Only the time of day counts.
    virtual COleDateTime GetWorkStart() const = 0;
    virtual COleDateTime GetWorkEnd() const = 0;
};
