/*
 * Creates the shared print record on the first call to Get.
 */
#include "CZaraPrintInfo.h"

CZaraPrintInfo& CZaraPrintInfo::Get()
{
    static CZaraPrintInfo s_info;
    return s_info;
}
