#pragma once
#include "CList.h"
#include "CString.h"

// List of object pointers (not owned); archived as a count and each object
// through WriteObject.
class CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList<CObject*, CObject*>(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};
