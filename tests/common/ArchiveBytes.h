#pragma once
// An object's own archive data (no class tag) as bytes, and an object
// loaded from such bytes: what archive tests compare and feed.

#include <afx.h>

#include <vector>

inline std::vector<BYTE> Bytes(CMemFile& file)
{
    const ULONGLONG nLength = file.GetLength();
    std::vector<BYTE> bytes(static_cast<size_t>(nLength));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(nLength));
    return bytes;
}

inline std::vector<BYTE> Store(CObject& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    return Bytes(file);
}

inline void Load(CObject& object, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
    ar.Close();
}
