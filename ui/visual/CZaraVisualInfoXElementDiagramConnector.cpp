/*
 * Defines the type name that the connector's constructor passes to its base.
 */
#include "CZaraVisualInfoXElementDiagramConnector.h"

const LPCWSTR CZaraVisualInfo::XElementDiagramConnector::s_szTypeName = L"DiagramConnector";
