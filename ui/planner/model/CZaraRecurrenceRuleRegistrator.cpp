/*
 * Keeps a program-wide list of recurrence rule classes, which callers add through RegisterRule and
 * read back by index.
 */
#include "CZaraRecurrenceRuleRegistrator.h"

#include "CZaraRecurrenceBaseRule.h"

IMPLEMENT_DYNCREATE(CZaraRecurrenceRuleRegistrator, CObject)

int CZaraRecurrenceRuleRegistrator::RegisterRule(CRuntimeClass* pRuleClass)
{
    if (pRuleClass == nullptr || !pRuleClass->IsDerivedFrom(RUNTIME_CLASS(CZaraRecurrenceBaseRule)))
        return 0;
    // The list is not searched first, so registering a class twice gives it two entries.
    m_arRules.Add(pRuleClass);
    return GetCount();
}

CRuntimeClass* CZaraRecurrenceRuleRegistrator::GetRule(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return static_cast<CRuntimeClass*>(m_arRules.GetAt(nIndex));
}

CZaraRecurrenceRuleRegistrator& CZaraRecurrenceRuleRegistrator::GetInstance()
{
    static CZaraRecurrenceRuleRegistrator instance;
    return instance;
}
