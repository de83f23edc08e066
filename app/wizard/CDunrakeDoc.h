#pragma once
// The program's document: it holds no data; the frame builds its own client.

#include <afxwin.h>
#include "CDocument.h"

class CDunrakeDoc : public CDocument {
    DECLARE_DYNCREATE(CDunrakeDoc)
public:
    CDunrakeDoc() = default;

    BOOL OnNewDocument() override;
};
