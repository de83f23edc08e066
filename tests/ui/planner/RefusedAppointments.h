#pragma once
// An appointment class that counts its living objects, and a storage that
// takes no appointment: a test sees what a refused addition left behind.
#include "CZaraAppointment.h"
#include "CZaraAppointmentStorage.h"

class CountedAppointment : public CZaraAppointment {
    DECLARE_SERIAL(CountedAppointment)
public:
    CountedAppointment() { s_nAlive++; }
    ~CountedAppointment() override { s_nAlive--; }
    static int s_nAlive;
};

class RefusingStorage : public CZaraAppointmentStorage {
    DECLARE_DYNCREATE(RefusingStorage)
public:
    BOOL Add(CZaraAppointment*) override { return FALSE; }
};
