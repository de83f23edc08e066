// nsftool: creates a database from a text description, prints one as text,
// or checks that one can be read. Text in and out is UTF-8.
//
//   nsftool create <database.nsf> <description.txt>   ("-": standard input)
//   nsftool print  <database.nsf>
//   nsftool check  <database.nsf>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>

#include <string>

#include "NsfDescription.h"
#include "lcppn.h"

namespace {

// Turns a status into text for standard error; the fixed buffer is copied into the returned string
// before it goes out of scope.
std::string Message(LNSTATUS s) {
    char buf[LNERROR_MESSAGE_LENGTH];
    LNGetErrorMessageText(s, buf, LNERROR_MESSAGE_LENGTH, 1);
    return buf;
}

bool ReadAll(const wchar_t* path, std::string* out) {
    FILE* f = wcscmp(path, L"-") == 0 ? stdin : _wfopen(path, L"rb");
    if (!f) return false;
    // Standard input opens in text mode, which would fold CR LF into LF and end at Ctrl+Z; binary
    // mode gives the same bytes as the "rb" of a named file.
    if (f == stdin) _setmode(_fileno(stdin), _O_BINARY);
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
    // fread returns 0 both at the end and on an error, so only ferror tells them apart, and it has
    // to be asked before fclose.
    bool ok = !ferror(f);
    if (f != stdin) fclose(f);
    return ok;
}

int Usage() {
    fputs("usage: nsftool create <database.nsf> <description.txt>\n"
          "       nsftool print <database.nsf>\n"
          "       nsftool check <database.nsf>\n",
          stderr);
    return 2;
}

int Print(LNNotesSession& session, const wchar_t* path, bool summaryOnly) {
    LNDatabase db;
    LNSTATUS s = session.GetDatabase(LNString(path), &db);
    // A warning from GetDatabase still lets Open run; after an error s keeps its code, so the
    // single test below covers both calls.
    if (s == LNNOERROR || LNIsWarning(s)) s = db.Open();
    if (s != LNNOERROR && !LNIsWarning(s)) {
        fprintf(stderr, "nsftool: %s\n", Message(s).c_str());
        return 1;
    }
    if (s == LNWARN_RECOVERED) fprintf(stderr, "nsftool: %s\n", Message(s).c_str());
    lnfixture::NsfDescription d;
    std::string why;
    s = d.Read(db, &why);
    // Closed before the result is tested, so the failure path closes it too; the output below
    // comes from d alone.
    db.Close();
    if (s != LNNOERROR) {
        fprintf(stderr, "nsftool: %s\n", why.c_str());
        return 1;
    }
    if (summaryOnly) {
        printf("ok: %u folders and views, %u documents\n", unsigned(d.collections.size()),
               unsigned(d.documents.size()));
        return 0;
    }
    std::string text = d.ToText();
    fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return Usage();
    // Keeps each LF from becoming CR LF in the printed text.
    _setmode(_fileno(stdout), _O_BINARY);
    std::wstring command = argv[1];
    LNNotesSession session;
    LNSetThrowAllErrorsGlobal(0);
    LNSTATUS s = session.Initialize();
    if (s != LNNOERROR) {
        fprintf(stderr, "nsftool: %s\n", Message(s).c_str());
        return 1;
    }
    // Collected in rc instead of returned, so that Term runs after every outcome, wrong usage
    // included.
    int rc;
    if (command == L"create" && argc == 4) {
        std::string text, why;
        lnfixture::NsfDescription d;
        // Reading and parsing come before Write, so a bad description is reported before the
        // database path is used at all.
        if (!ReadAll(argv[3], &text)) {
            fwprintf(stderr, L"nsftool: cannot read %ls\n", argv[3]);
            rc = 1;
        } else if (!d.Parse(text, &why)) {
            fprintf(stderr, "nsftool: %s\n", why.c_str());
            rc = 1;
        } else if (d.Write(session, argv[2], &why) != LNNOERROR) {
            fprintf(stderr, "nsftool: %s\n", why.c_str());
            rc = 1;
        } else {
            rc = 0;
        }
    } else if ((command == L"print" || command == L"check") && argc == 3) {
        rc = Print(session, argv[2], command == L"check");
    } else {
        rc = Usage();
    }
    session.Term();
    return rc;
}
