#pragma once
#include "afx.h"
#include "afxcoll.h"

// The rule classes known to the program, for applications that offer the
// kinds of recurrence. The classes are not owned.
class CZaraRecurrenceRuleRegistrator : public CObject {
    DECLARE_DYNCREATE(CZaraRecurrenceRuleRegistrator)
public:
    CZaraRecurrenceRuleRegistrator() = default;

    // 0 for a null class or one that is not a recurrence rule, else the
    // number of classes now held.
    int RegisterRule(CRuntimeClass* pRuleClass);
    int GetCount() const { return static_cast<int>(m_arRules.GetSize()); }
    CRuntimeClass* GetRule(int nIndex) const;

    // The program's one list.
    static CZaraRecurrenceRuleRegistrator& GetInstance();

private:
    CPtrArray m_arRules;
};
