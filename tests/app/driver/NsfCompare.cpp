/*
 * Reads databases by running nsftool and parsing its print, then compares a target with its
 * sources. A FolderMap turns each source folder into the target folder expected to hold its
 * documents, and CompareUnderMapping gathers the documents by that name on both sides. Documents
 * are equal when their item lists are equal, and their order within a folder does not matter.
 */
#include "NsfCompare.h"

#include "DriverCheck.h"
#include "DriverProcess.h"

#include <algorithm>
#include <map>

namespace driver {

namespace {

typedef std::vector<lnfixture::NsfDescription::ItemData> Items;

// A path without a backslash is taken whole.
std::string FileNameOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L'\\');
    return Narrow(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

}  // namespace

lnfixture::NsfDescription PrintDatabase(const std::wstring& path)
{
    // Starts as a failure, so only an exit code actually reported as 0 passes.
    DWORD dwExit = 1;
    const std::string text = RunAndCapture(BinFolder() + L"\\nsftool.exe", L"print \"" + path + L"\"", &dwExit);
    if (dwExit != 0)
        Fail(Format(L"nsftool print %ls ended with %lu", path.c_str(), dwExit));
    lnfixture::NsfDescription database;
    std::string why;
    if (!database.Parse(text, &why))
        Fail(L"nsftool's print of " + path + L" does not read back: " + Wide(why));
    return database;
}

FolderMap JoinFolderMap(const std::wstring& sourcePath)
{
    const std::string file = FileNameOf(sourcePath);
    // The file name is captured by value because the map outlives this call. For a source a.nsf,
    // the folder "(Inbox)" maps to "a.nsf\Inbox".
    return [file](const std::string& folder) {
        std::string name = folder;
        name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '(' || c == ')'; }), name.end());
        return file + "\\" + name;
    };
}

FolderMap MergeFolderMap()
{
    return [](const std::string& folder) { return folder; };
}

void CompareUnderMapping(const std::vector<MappedSource>& sources, const lnfixture::NsfDescription& target,
                         const std::string& targetName)
{
    std::map<std::string, std::vector<Items>> expected, actual;
    std::vector<const Items*> allSource;
    for (const MappedSource& source : sources)
        for (const auto& doc : source.database.documents) {
            allSource.push_back(&doc.items);
            for (const std::string& folder : doc.folders)
                expected[source.map(folder)].push_back(doc.items);
        }
    for (const auto& doc : target.documents) {
        // Target folders that no source maps to are left out of the folder comparison; their
        // documents still have to pass the check below.
        for (const std::string& folder : doc.folders)
            if (expected.count(folder))
                actual[folder].push_back(doc.items);
        const bool bKnown = std::any_of(allSource.begin(), allSource.end(), [&](const Items* p) { return *p == doc.items; });
        Check(bKnown, Wide("a document of " + targetName + " that no source holds: " +
                           (doc.items.empty() ? std::string("(no items)") : doc.items.front().name)));
    }
    // Without this, sources with no foldered documents would pass with nothing compared.
    Check(!expected.empty(), Wide("the sources of " + targetName + " have documents in folders"));
    for (auto& entry : expected) {
        std::vector<Items>& want = entry.second;
        // A copy, because matches are erased from it while the message below still needs the full
        // count. A folder missing in the target gives an empty list.
        std::vector<Items> got = actual[entry.first];
        bool bSame = want.size() == got.size();
        for (const Items& items : want) {
            auto it = std::find(got.begin(), got.end(), items);
            if (it == got.end()) {
                bSame = false;
                break;
            }
            // Each target document can match only once: wanting A, A and finding A, B fails on the
            // second A although the counts agree.
            got.erase(it);
        }
        Check(bSame, Wide(targetName + ": folder \"" + entry.first + "\" holds " +
                          std::to_string(actual[entry.first].size()) + " documents, expected the sources' " +
                          std::to_string(want.size())));
    }
}

}  // namespace driver
