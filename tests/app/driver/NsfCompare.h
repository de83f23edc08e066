#pragma once
// Databases read back with nsftool print and compared: each folder of the
// sources, mapped to its folder in the target, holds the same documents
// there.

#include "NsfDescription.h"

#include <functional>
#include <string>
#include <vector>

namespace driver {

// nsftool print of the database, parsed; fails the scenario when it cannot.
lnfixture::NsfDescription PrintDatabase(const std::wstring& path);

// The target folder a source folder's documents go to.
typedef std::function<std::string(const std::string& sourceFolder)> FolderMap;

// Join: "<file name of the source>\<folder without parentheses>".
FolderMap JoinFolderMap(const std::wstring& sourcePath);
// Merge: the folder keeps its name.
FolderMap MergeFolderMap();

struct MappedSource {
    lnfixture::NsfDescription database;
    FolderMap map;
    std::string name;  // for the messages
};

// Every mapped folder of the target holds exactly the sources' documents of
// the folders mapped to it (their items equal, as many of each); every
// target document's items come from a source.
void CompareUnderMapping(const std::vector<MappedSource>& sources, const lnfixture::NsfDescription& target,
                         const std::string& targetName);

}  // namespace driver
