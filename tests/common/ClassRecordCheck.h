#pragma once
// Checks a class record: its name, its base, whether it creates objects,
// and that an object it creates is of its class.

#include <gtest/gtest.h>

#include <afx.h>

#include <memory>

struct ClassRecordCase {
    CRuntimeClass* pClass;
    const char* name;
    CRuntimeClass* pBase;
    bool bCreatable;
};

inline void ExpectClassRecord(const ClassRecordCase& c)
{
    EXPECT_STREQ(c.name, c.pClass->m_lpszClassName);
    EXPECT_TRUE(c.pClass->IsDerivedFrom(c.pBase)) << c.name;
    EXPECT_EQ(c.bCreatable, c.pClass->m_pfnCreateObject != nullptr) << c.name;
    if (!c.bCreatable)
        return;
    std::unique_ptr<CObject> pObject(c.pClass->CreateObject());
    ASSERT_NE(pObject, nullptr) << c.name;
    EXPECT_TRUE(pObject->IsKindOf(c.pClass)) << c.name;
}
