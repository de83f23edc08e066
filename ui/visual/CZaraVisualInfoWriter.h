#pragma once
// Saves a visual-info document.

#include "CZaraBaseInfoWriter.h"
#include "CZaraVisualInfo.h"

class CZaraVisualInfoWriter : public CZaraBaseInfoWriter {
public:
    explicit CZaraVisualInfoWriter(CZaraVisualInfo& info) : CZaraBaseInfoWriter(info) {}

    // FALSE for an empty path or a read-only file, which is left as it was.
    virtual BOOL Save(const CString& strFileName);
};
