/*
 * Defines the resource type name that the loader's constructor passes to its base.
 */
#include "CZaraVisualInfoLoader.h"

const LPCWSTR CZaraVisualInfoLoader::s_szResourceType = L"DARO_VISUAL_XML";
