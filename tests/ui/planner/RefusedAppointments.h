#pragma once
// An appointment class that counts its living objects, a storage that
// takes no appointment and one that will not be emptied: a test sees what a
// refused change left behind.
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

class UnclearedStorage : public CZaraAppointmentStorage {
    DECLARE_DYNCREATE(UnclearedStorage)
public:
    BOOL RemoveAll() override { return FALSE; }
};
