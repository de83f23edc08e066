#pragma once
#include "afx.h"

#include <functional>
#include <vector>

// The bytes that a writer puts into an archive.
std::vector<BYTE> Archived(const std::function<void(CArchive&)>& write);
// An object's own archive data (no class tag), and an object loaded from it.
std::vector<BYTE> StoreObject(CObject& object);
void LoadObject(CObject& object, std::vector<BYTE> bytes);
