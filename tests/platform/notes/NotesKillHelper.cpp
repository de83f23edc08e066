// Child process of the kill and exit tests: writes to a database, then dies or ends.
//   notes_kill_helper torn <database> <bytes>   the next file write stops after <bytes> and the process ends
//   notes_kill_helper loop <database>           saves documents until it is killed
//   notes_kill_helper return <database>         saves 5 documents, keeps the database attached and
//                                               returns from main (exit code 10)
//   notes_kill_helper exit <database>           saves 5 documents and ends with ExitProcess(11),
//                                               closing and ending nothing
//   notes_kill_helper busy <database>           a second thread saves without end while main
//                                               returns (exit code 12)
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

struct Busy {
    LNNotesSession* session;
    std::wstring path;
    volatile LONG saved = 0;
    static DWORD WINAPI Run(void* p) {
        Busy* b = static_cast<Busy*>(p);
        LNNotesSession thread;
        thread.InitThread();
        LNDatabase db;
        LNViewFolder folder;
        if (b->session->GetDatabase(LNString(b->path.c_str()), &db) || db.Open() || db.GetViewFolder("Loop", &folder))
            return 1;
        folder.Open();
        for (int n = 0;; ++n) {
            if (SaveOne(db, folder, n)) return 1;
            InterlockedIncrement(&b->saved);
        }
    }
};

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
    if (mode == L"return" || mode == L"exit") {
        for (int n = 0; n < 5; ++n)
            if (SaveOne(db, folder, n)) return 9;
        if (mode == L"exit") ExitProcess(11);
        new LNDatabase(db);   // never released: only the end of the session writes the saves out
        return 10;
    }
    if (mode == L"busy") {
        Busy* busy = new Busy;   // the thread still uses it while the process ends
        busy->session = &session;
        busy->path = argv[2];
        HANDLE t = CreateThread(nullptr, 0, &Busy::Run, busy, 0, nullptr);
        if (!t) return 9;
        for (int i = 0; i < 400 && busy->saved < 300; ++i) Sleep(5);
        CloseHandle(t);
        return busy->saved > 0 ? 12 : 9;
    }
    if (mode == L"loop") {
        for (int n = 0;; ++n)
            if (SaveOne(db, folder, n)) return 9;
    }
    return 2;
}
