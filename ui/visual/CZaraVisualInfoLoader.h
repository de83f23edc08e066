#pragma once
// Loads a visual-info document; resources default to "DARO_VISUAL_XML".

#include "CZaraBaseInfoLoader.h"
#include "CZaraVisualInfo.h"

class CZaraVisualInfoLoader : public CZaraBaseInfoLoader {
public:
    static const LPCWSTR s_szResourceType;

    explicit CZaraVisualInfoLoader(CZaraVisualInfo& info) : CZaraBaseInfoLoader(info, s_szResourceType, 0) {}
};
