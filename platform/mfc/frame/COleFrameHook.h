#pragma once
// The hook a container's frame carries while an item is active in place in
// it. The layer runs no in-place activation and installs no hook; the type
// lets an item name the frame it is active in.

#include "afxwin.h"

class COleFrameHook : public CCmdTarget {
public:
    COleFrameHook() = default;
};
