// Child process of the kill tests: writes to a database until it dies.
//   notes_kill_helper torn <database> <bytes>   the next file write stops after <bytes> and the process ends
//   notes_kill_helper loop <database>           saves documents until it is killed
#include <windows.h>

#include <string>

#include "LNTestHooks.h"
#include "lcppn.h"

namespace {

LNSTATUS SaveOne(LNDatabase& db, LNViewFolder& folder, int n) {
    LNDocument doc;
    LNSTATUS s = db.CreateDocument(&doc);
    if (s) return s;
    LNText form, subject;
    form.Append("Memo");
    subject.Append(LNString(("Document " + std::to_string(n) + std::string(200, '.')).c_str()));
    doc.CreateItem("Form", form);
    doc.CreateItem("Subject", subject);
    if ((s = doc.Save())) return s;
    return folder.FolderAddDocument(doc);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    std::wstring mode = argv[1];
    LNNotesSession session;
    if (session.Initialize()) return 4;
    LNDatabase db;
    if (session.GetDatabase(LNString(argv[2]), &db) || db.Open()) return 5;
    LNViewFolder folder;
    if (db.GetViewFolder("Loop", &folder) && db.CreateFolder("Loop", &folder)) return 6;
    folder.Open();
    if (mode == L"torn" && argc == 4) {
        if (SaveOne(db, folder, 1) || SaveOne(db, folder, 2)) return 7;
        LNTestHooks::KillDuringNextWrite(_wtoi(argv[3]));
        db.Close();   // the write of the queued records is cut short here
        return 8;     // not reached
    }
    if (mode == L"loop") {
        for (int n = 0;; ++n)
            if (SaveOne(db, folder, n)) return 9;
    }
    return 2;
}
