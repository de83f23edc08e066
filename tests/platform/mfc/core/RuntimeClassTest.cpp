/*
 * Checks the class records that the DECLARE_ and IMPLEMENT_ macros give to CObject classes. The
 * classes declared here cover the dynamic, dynamic-create and serial kinds, and RUNTIME_CLASS
 * hands a test the record to compare with. From a record the tests follow the base pointers for
 * type questions and casts, and create objects; other lookups start from a class name and depend
 * on the record having been registered.
 */
#include <gtest/gtest.h>

#include "afx.h"

#include <memory>

// Serial classes live at namespace scope: their archive operator is a
// global friend.
class CRtShape : public CObject {
    DECLARE_SERIAL(CRtShape)
public:
    // Set during construction, so finding 7 in an object made through its record shows that the
    // constructor ran.
    int m_n = 7;
};

class CRtCircle : public CRtShape {
    DECLARE_SERIAL(CRtCircle)
};

class CRtAbstract : public CObject {
    DECLARE_DYNAMIC(CRtAbstract)
};

class CRtMadeByName : public CObject {
    DECLARE_DYNCREATE(CRtMadeByName)
};

// CRtCircle below joins the VERSIONABLE_SCHEMA flag to schema number 3; its record keeps both in
// m_wSchema.
IMPLEMENT_SERIAL(CRtShape, CObject, 1)
IMPLEMENT_SERIAL(CRtCircle, CRtShape, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_DYNAMIC(CRtAbstract, CObject)
IMPLEMENT_DYNCREATE(CRtMadeByName, CObject)

// Defined only in the class library of this test program; nothing here
// refers to it, so it is found only if its registration survived linking.
namespace m1_test_classes {
int LibraryShapeConstructions();
}

namespace {

TEST(RuntimeClass, RecordsNameSchemaSizeAndBase)
{
    const CRuntimeClass* c = RUNTIME_CLASS(CRtCircle);
    EXPECT_STREQ("CRtCircle", c->m_lpszClassName);
    EXPECT_EQ(VERSIONABLE_SCHEMA | 3, c->m_wSchema);
    EXPECT_EQ((int)sizeof(CRtCircle), c->m_nObjectSize);
    EXPECT_EQ(RUNTIME_CLASS(CRtShape), c->m_pBaseClass);
    EXPECT_EQ(RUNTIME_CLASS(CObject), RUNTIME_CLASS(CRtShape)->m_pBaseClass);
    // 0xFFFF is the schema of a class without serialization; IsSerializable answers false for it.
    EXPECT_EQ(0xFFFFu, RUNTIME_CLASS(CRtAbstract)->m_wSchema);
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CRtAbstract)->m_pfnCreateObject);
}

TEST(RuntimeClass, IsKindOfFollowsTheBaseChain)
{
    CRtCircle circle;
    CRtShape shape;
    EXPECT_EQ(RUNTIME_CLASS(CRtCircle), circle.GetRuntimeClass());
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CRtShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    // The chain is walked from derived to base, so a shape is no circle although a circle is a
    // shape.
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(CRtCircle)));
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CRtAbstract)));
    EXPECT_TRUE(circle.IsSerializable());
    CRtAbstract plain;
    EXPECT_FALSE(plain.IsSerializable());
    EXPECT_TRUE(RUNTIME_CLASS(CRtCircle)->IsDerivedFrom(RUNTIME_CLASS(CRtShape)));
    EXPECT_FALSE(RUNTIME_CLASS(CRtShape)->IsDerivedFrom(RUNTIME_CLASS(CRtCircle)));
}

TEST(RuntimeClass, DynamicDownCast)
{
    CRtCircle circle;
    CRtShape shape;
    CObject* pCircle = &circle;
    CObject* pShape = &shape;
    EXPECT_EQ(&circle, DYNAMIC_DOWNCAST(CRtCircle, pCircle));
    EXPECT_EQ(static_cast<CRtShape*>(&circle), DYNAMIC_DOWNCAST(CRtShape, pCircle));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CRtCircle, pShape));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CRtAbstract, pShape));
    CObject* none = nullptr;
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CRtShape, none));
    EXPECT_EQ(&shape, STATIC_DOWNCAST(CRtShape, pShape));
}

TEST(RuntimeClass, CreateObjectByRecordAndByName)
{
    // CreateObject hands over a heap object; the unique_ptr deletes it through CObject's virtual
    // destructor.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CRtCircle)->CreateObject());
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(RUNTIME_CLASS(CRtCircle), made->GetRuntimeClass());
    EXPECT_EQ(7, static_cast<CRtShape*>(made.get())->m_n);

    EXPECT_EQ(nullptr, RUNTIME_CLASS(CRtAbstract)->CreateObject());

    EXPECT_EQ(RUNTIME_CLASS(CRtMadeByName), CRuntimeClass::FromName("CRtMadeByName"));
    EXPECT_EQ(RUNTIME_CLASS(CRtMadeByName), CRuntimeClass::FromName(L"CRtMadeByName"));
    std::unique_ptr<CObject> byName(CRuntimeClass::CreateObject(L"CRtMadeByName"));
    ASSERT_NE(nullptr, byName);
    EXPECT_TRUE(byName->IsKindOf(RUNTIME_CLASS(CRtMadeByName)));

    EXPECT_EQ(nullptr, CRuntimeClass::FromName("crtmadebyname"));  // names are exact
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("NoSuchClass"));
    // Dropping the character that has no ASCII form would leave exactly the registered name, so a
    // lossy conversion of the wide name would wrongly find the class.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName(L"CRtMadeBy\u00DFName"));
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("NoSuchClass"));
    // The cast picks the narrow overload; a bare nullptr would fit the wide one equally well.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName((LPCSTR) nullptr));
    EXPECT_EQ(RUNTIME_CLASS(CObject), CRuntimeClass::FromName("CObject"));
}

TEST(RuntimeClass, ClassOfALibraryFileNobodyRefersToIsFoundByName)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName("CLibraryOnlyShape");
    ASSERT_NE(nullptr, pClass);
    EXPECT_EQ(5u, pClass->m_wSchema);
    // Comparing with the count taken just before keeps the check independent of objects
    // constructed earlier.
    int before = m1_test_classes::LibraryShapeConstructions();
    std::unique_ptr<CObject> made(pClass->CreateObject());
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(before + 1, m1_test_classes::LibraryShapeConstructions());
    EXPECT_TRUE(made->IsKindOf(pClass));
    EXPECT_TRUE(made->IsSerializable());
}

TEST(RuntimeClass, AfxClassInitIsIdempotent)
{
    // IMPLEMENT_SERIAL already registers CRtShape, so these calls repeat a registration; a null
    // record must be tolerated too.
    AfxClassInit(RUNTIME_CLASS(CRtShape));
    AfxClassInit(RUNTIME_CLASS(CRtShape));
    AfxClassInit(nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CRtShape), CRuntimeClass::FromName("CRtShape"));
}

}  // namespace
