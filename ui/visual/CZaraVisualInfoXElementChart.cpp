#include "CZaraVisualInfoXElementChart.h"

const LPCWSTR CZaraVisualInfo::XElementChart::s_szTypeName = L"Chart";
