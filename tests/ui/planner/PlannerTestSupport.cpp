#include "PlannerTestSupport.h"

// The bytes that a writer puts into an archive.
std::vector<BYTE> Archived(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    std::vector<BYTE> bytes(n);
    file.SeekToBegin();
    file.Read(bytes.data(), n);
    return bytes;
}

std::vector<BYTE> StoreObject(CObject& object)
{
    return Archived([&object](CArchive& ar) { object.Serialize(ar); });
}

void LoadObject(CObject& object, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}

