#include "CZaraBaseVisualObject.h"

IMPLEMENT_DYNAMIC(CZaraBaseVisualObject, CObject)

CZaraBaseVisualObject::CZaraBaseVisualObject()
{
}

CZaraBaseVisualObject::~CZaraBaseVisualObject()
{
}
