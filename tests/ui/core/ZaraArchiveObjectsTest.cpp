// Objects read for a single owner: new objects and stored nulls come back,
// a reference back to an object read before is refused, and an object
// whose loading fails is deleted.

#include "ZaraArchiveObjects.h"

#include "ArchiveBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A record that counts its copies alive and fails to load a negative value.
class OwnedRecord : public CObject {
    DECLARE_SERIAL(OwnedRecord)
public:
    OwnedRecord() { ++s_nAlive; }
    explicit OwnedRecord(LONG n) : m_n(n) { ++s_nAlive; }
    ~OwnedRecord() override { --s_nAlive; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_n;
            return;
        }
        ar >> m_n;
        if (m_n < 0)
            AfxThrowArchiveException(CArchiveException::genericException);
    }
    LONG m_n = 0;
    static int s_nAlive;
};
int OwnedRecord::s_nAlive = 0;
IMPLEMENT_SERIAL(OwnedRecord, CObject, 1)

std::vector<BYTE> Written(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return Bytes(file);
}

// Every object the archive holds, read one after the other; the cause of
// the archive exception that ended the reading, or -1.
int ReadAll(std::vector<BYTE> bytes, std::vector<std::unique_ptr<CObject>>& objects, int nCount)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        for (int i = 0; i < nCount; ++i)
            objects.emplace_back(zara::ReadOwnedObject(ar, RUNTIME_CLASS(OwnedRecord)));
    } catch (CArchiveException* e) {
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}

}  // namespace

TEST(ArchiveOwnedObjects, NewObjectsAndNullsAreReadAndReferencesBackRefused)
{
    OwnedRecord first(1), second(2);
    std::vector<std::unique_ptr<CObject>> objects;
    // New objects of one class (the second by its class index) and a null.
    EXPECT_EQ(-1, ReadAll(Written([&](CArchive& ar) {
                              ar.WriteObject(&first);
                              ar.WriteObject(nullptr);
                              ar.WriteObject(&second);
                          }),
                          objects, 3));
    ASSERT_EQ(3u, objects.size());
    EXPECT_EQ(1, static_cast<OwnedRecord*>(objects[0].get())->m_n);
    EXPECT_EQ(nullptr, objects[1]);
    EXPECT_EQ(2, static_cast<OwnedRecord*>(objects[2].get())->m_n);
    objects.clear();

    // One object listed twice: the second time is a reference, refused.
    EXPECT_EQ(CArchiveException::badIndex, ReadAll(Written([&](CArchive& ar) {
                                                       ar.WriteObject(&first);
                                                       ar.WriteObject(&first);
                                                   }),
                                                   objects, 2));
    ASSERT_EQ(1u, objects.size());
    objects.clear();
    EXPECT_EQ(2, OwnedRecord::s_nAlive);
}

TEST(ArchiveOwnedObjects, AnObjectThatFailsToLoadIsDeleted)
{
    OwnedRecord bad(-1);
    std::vector<std::unique_ptr<CObject>> objects;
    EXPECT_EQ(CArchiveException::genericException,
              ReadAll(Written([&](CArchive& ar) { ar.WriteObject(&bad); }), objects, 1));
    EXPECT_TRUE(objects.empty());
    EXPECT_EQ(1, OwnedRecord::s_nAlive);
}
