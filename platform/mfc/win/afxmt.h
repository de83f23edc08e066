#pragma once
// Synchronisation objects.
#include "afx.h"
#include "CSyncObject.h"
#include "CCriticalSection.h"
#include "CMutex.h"
#include "CEvent.h"
#include "CSingleLock.h"
