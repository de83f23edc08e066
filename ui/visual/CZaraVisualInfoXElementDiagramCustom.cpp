/*
 * Defines the type name that the constructor passes to XDiagramElement.
 */
#include "CZaraVisualInfoXElementDiagramCustom.h"

const LPCWSTR CZaraVisualInfo::XElementDiagramCustom::s_szTypeName = L"DiagramCustom";
