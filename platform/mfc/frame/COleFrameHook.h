#pragma once
// The hook a container's frame carries while an item is active in place in
// it. The layer runs no in-place activation and installs no hook; the type
// lets an item name the frame it is active in, and a hook derived from it
// negotiate that frame's border space.

#include "afxwin.h"

class COleFrameHook : public CCmdTarget {
public:
    COleFrameHook() = default;
    ~COleFrameHook() override = default;

    // The frame's layout changed: the item's border space is negotiated
    // again. The layer has no in-place object to ask.
    virtual void OnRecalcLayout() {}
};
