#pragma once
// How one merge run went, for the message the wizard shows at its end.
// Written by the merge; read once the merge's thread has ended.

#include <afx.h>

struct MergeOutcome {
    bool targetCreated = false;
    // Why the target could not be created.
    CString targetError;
    int sourcesNotOpened = 0;
    int failedItems = 0;
    // Failures shown on a row that are neither items nor sources: a folder
    // that could not be made, an error that ended the run, a change of the
    // status page that failed.
    int otherFailures = 0;
    bool stopped = false;

    bool IsClean() const
    {
        return targetCreated && !stopped && sourcesNotOpened == 0 && failedItems == 0 && otherFailures == 0;
    }
};
