#pragma once
// What the wizard sheet needs to know of the merge that the status page
// runs: whether it runs, and how to pause, resume or stop it. The status
// page answers; with none registered no merge runs.

#include "MergeDefs.h"

class IWizardMergeState {
public:
    virtual ~IWizardMergeState() = default;
    virtual bool IsMergeRunning() const = 0;
    // Writes every copy of the run state the merge reads.
    virtual void SetMergeRunState(MergeRunState state) = 0;
};
