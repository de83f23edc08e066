// Figures for lcppn.dll on this machine: builds a database of many documents in
// many folders and times opening it, walking every folder reading every item,
// looking up and opening each folder by its name, and the durable copy (a design copy, every document copied into it, the
// database closed and so flushed to the disk) beside a plain copy of the
// file's bytes followed by a flush to the disk (the limit for this work).
// Medians of the given number of runs, the two copies taking turns; the
// machine's load beside them (this machine's disk varies between runs: compare
// builds run after run on a quiet machine).
//
//   notes_bench [documents=100000] [folders=200] [directory=.] [runs=3]
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FolderCopy.h"
#include "LNTestHooks.h"
#include "lcppn.h"

namespace {

double Now() {
    static LARGE_INTEGER freq = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(freq.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double Fastest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

void Check(LNSTATUS s, const char* what) {
    if (s == LNNOERROR || LNIsWarning(s)) return;
    char buf[LNERROR_MESSAGE_LENGTH];
    LNGetErrorMessageText(s, buf, LNERROR_MESSAGE_LENGTH, 1);
    fprintf(stderr, "notes_bench: %s: %s\n", what, buf);
    exit(1);
}

std::wstring FolderName(int i) {
    std::wstring n = std::to_wstring(i);
    n = L"Folder " + std::wstring(n.size() < 3 ? 3 - n.size() : 0, L'0') + n;
    return i % 2 ? n + L"\\Sub" : n;
}

void Build(LNNotesSession& session, const std::wstring& path, int documents, int folders) {
    LNDatabase db;
    Check(session.CreateDatabase(LNString(path.c_str()), &db), "create");
    Check(db.Open(), "open new");
    std::vector<LNViewFolder> f(static_cast<size_t>(folders));
    for (int i = 0; i < folders; ++i) {
        Check(db.CreateFolder(LNString(FolderName(i).c_str()), &f[size_t(i)]), "create folder");
        Check(f[size_t(i)].Open(), "open folder");
    }
    LNText forms;
    forms.Append("Person");
    LNViewFolder all, contacts;
    Check(db.CreateView("($All)", LNText(), &all), "view");
    Check(db.CreateView("My Contacts", forms, &contacts), "view");
    std::string body(300, 'x');
    for (int d = 0; d < documents; ++d) {
        LNDocument doc;
        db.CreateDocument(&doc);
        LNText form, subject, from, text;
        form.Append(d % 10 ? "Memo" : "Person");
        subject.Append(LNString(("Message number " + std::to_string(d)).c_str()));
        from.Append("Somebody Example");
        from.Append("Other Person");
        text.Append(LNString(body.c_str()));
        LNNumbers size;
        size.Append(double(d));
        LNDateTimes posted;
        posted.Append(LNTIMEDATE(133000000000000000LL + d));
        doc.CreateItem("Form", form);
        doc.CreateItem("Subject", subject);
        doc.CreateItem("From", from);
        doc.CreateItem("Body", text);
        doc.CreateItem("Size", size);
        doc.CreateItem("PostedDate", posted);
        Check(doc.Save(), "save");
        Check(f[size_t(d % folders)].FolderAddDocument(doc), "add");
    }
    Check(db.Close(), "close");
}

long long ReadEveryItem(LNDocument& doc) {
    long long n = 0;
    for (LNINT k = 0; k < doc.GetItemCount(); ++k) {
        LNItem item;
        doc.GetItemAt(k, &item);
        if (item.GetType() == LNITEMTYPE_TEXT) {
            LNText t(item);
            for (LNINT v = 0; v < t.GetCount(); ++v) n += t[v].GetLength();
        } else if (item.GetType() == LNITEMTYPE_NUMBERS) {
            LNNumbers v(item);
            for (LNINT i = 0; i < v.GetCount(); ++i) n += LNINT(v[i]) & 1;
        } else if (item.GetType() == LNITEMTYPE_DATETIMES) {
            LNDateTimes v(item);
            n += v.GetCount();
        }
    }
    return n;
}


// CopyFileW of the bytes, then the copy flushed to the disk as closing a database does.
double PlainCopy(const std::wstring& src, const std::wstring& plain, double* flushed) {
    DeleteFileW(plain.c_str());
    const double t0 = Now();
    CopyFileW(src.c_str(), plain.c_str(), FALSE);
    const double copied = Now() - t0;
    HANDLE h = CreateFileW(plain.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        FlushFileBuffers(h);
        CloseHandle(h);
    }
    *flushed = Now() - t0;
    DeleteFileW(plain.c_str());
    return copied;
}

// The load averages of the machine under Wine ("" elsewhere).
std::string Load() {
    FILE* f = _wfopen(L"Z:\\proc\\loadavg", L"r");
    if (!f) return std::string();
    char buf[64] = {0};
    const bool got = fgets(buf, sizeof buf, f) != nullptr;
    fclose(f);
    if (!got) return std::string();
    std::string s(buf);
    size_t end = 0;   // the first three figures
    for (int i = 0; i < 3 && end != std::string::npos; ++i) end = s.find(' ', end + (i ? 1 : 0));
    return "load " + s.substr(0, end);
}

struct CopyTimes {
    double design = 0, documents = 0, close = 0, total = 0;
    long long copied = 0;
    LNINT flushes = 0;   // of the copy to the disk, after its design: on the way and at the closing
};

// A design copy of db, every document of its folders copied into the folder of
// the same name, the copy closed (written out and flushed to the disk).
CopyTimes DurableCopy(LNNotesSession& session, LNDatabase& db, LNViewFolderArray& list, const std::wstring& dst) {
    DeleteFileW(dst.c_str());
    CopyTimes t;
    const double t0 = Now();
    LNCreateDatabaseOptions options;
    options.SetCopyDesignOnly(1);
    LNDatabase copy;
    Check(session.CreateDatabaseCopyOrReplica(db, LNString(dst.c_str()), LNString(), options, &copy, 0), "design copy");
    Check(copy.Open(), "open copy");
    const double t1 = Now();
    LNTestHooks::Reset();
    for (LNINT i = 0; i < list.GetCount(); ++i) {
        LNViewFolder f = list[i];
        if (!f.IsFolder()) continue;
        LNViewFolder target;
        Check(copy.GetViewFolder(f.GetName(), &target), "target folder");
        Check(target.Open(), "open target");
        Check(f.Open(), "open folder");
        const char* step = "";
        Check(lnfixture::CopyFolderDocuments(f, copy, target, &t.copied, &step), step);
        f.Close();
        target.Save();
        target.Close();
    }
    const double t2 = Now();
    Check(copy.Close(), "close copy");
    t.flushes = LNTestHooks::GetDiskFlushCount();
    const double t3 = Now();
    t.design = t1 - t0;
    t.documents = t2 - t1;
    t.close = t3 - t2;
    t.total = t3 - t0;
    return t;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int documents = argc > 1 ? _wtoi(argv[1]) : 100000;
    int folders = argc > 2 ? _wtoi(argv[2]) : 200;
    std::wstring dir = argc > 3 ? argv[3] : L".";
    int runs = argc > 4 ? _wtoi(argv[4]) : 3;
    if (documents < 1 || folders < 1 || runs < 1) {
        fprintf(stderr, "usage: notes_bench [documents] [folders] [directory] [runs]\n");
        return 2;
    }
    std::wstring src = dir + L"\\bench_source.nsf", plain = dir + L"\\bench_plain.nsf",
                 dst = dir + L"\\bench_copy.nsf";
    DeleteFileW(src.c_str());
    DeleteFileW(plain.c_str());
    DeleteFileW(dst.c_str());

    const std::string loadBefore = Load();
    LNNotesSession session;
    Check(session.Initialize(), "initialize");
    double t0 = Now();
    Build(session, src, documents, folders);
    double tBuild = Now() - t0;
    WIN32_FILE_ATTRIBUTE_DATA fa;
    GetFileAttributesExW(src.c_str(), GetFileExInfoStandard, &fa);
    double mb = double(uint64_t(fa.nFileSizeHigh) << 32 | fa.nFileSizeLow) / (1024.0 * 1024.0);

    t0 = Now();
    LNDatabase db;
    Check(session.GetDatabase(LNString(src.c_str()), &db), "get");
    Check(db.Open(), "open");
    double tOpen = Now() - t0;

    t0 = Now();
    LNViewFolderArray list;
    Check(db.GetFolders(&list, 1), "folders");
    long long seen = 0, checksum = 0;
    for (LNINT i = 0; i < list.GetCount(); ++i) {
        LNViewFolder f = list[i];
        Check(f.Open(), "open folder");
        LNVFEntry e;
        for (LNSTATUS s = f.Goto(LNVFNAVIGATE_FIRST, &e); s == LNNOERROR; s = f.Goto(LNVFNAVIGATE_NEXT, &e)) {
            LNDocument doc;
            Check(e.GetDocument(&doc), "document");
            Check(doc.Open(), "open document");
            checksum += ReadEveryItem(doc);
            doc.Close();
            ++seen;
        }
        f.Close();
    }
    double tWalk = Now() - t0;

    // The lookup of a folder by its name and its opening, as a merge does for
    // every folder it copies.
    double tFolderOpen = 0;
    int folderOpens = 0;
    {
        std::vector<LNString> names;
        for (LNINT i = 0; i < list.GetCount(); ++i) names.push_back(list[i].GetName());
        t0 = Now();
        for (const LNString& name : names) {
            LNViewFolder f;
            Check(db.GetViewFolder(name, &f), "folder by name");
            Check(f.Open(), "open folder");
            f.Close();
            ++folderOpens;
        }
        tFolderOpen = Now() - t0;
    }

    std::vector<double> plainTimes, flushedTimes, copyTimes, designTimes, documentTimes, closeTimes, ratios;
    long long copied = 0;
    LNINT flushes = 0;
    for (int run = 0; run < runs; ++run) {
        double flushed = 0;
        plainTimes.push_back(PlainCopy(src, plain, &flushed));
        flushedTimes.push_back(flushed);
        CopyTimes t = DurableCopy(session, db, list, dst);
        copyTimes.push_back(t.total);
        designTimes.push_back(t.design);
        documentTimes.push_back(t.documents);
        closeTimes.push_back(t.close);
        ratios.push_back(t.total / (flushed > 0 ? flushed : 1e-9));
        copied = t.copied;
        flushes = t.flushes;
    }
    db.Close();
    session.Term();

    const double tPlain = Median(plainTimes), tFlushed = Median(flushedTimes), tCopy = Median(copyTimes);
    printf("database: %d documents in %d folders, %.1f MB; medians of %d runs\n", documents, folders, mb, runs);
    if (!loadBefore.empty()) printf("machine:       %s before, %s after\n", loadBefore.c_str(), Load().c_str());
    printf("build:         %8.3f s  %10.0f documents/s\n", tBuild, documents / tBuild);
    printf("open:          %8.3f s  (target < 0.1 s)\n", tOpen);
    printf("walk:          %8.3f s  %10.0f documents/s  (%lld documents, check %lld)\n", tWalk, seen / tWalk, seen,
           checksum);
    printf("folder open:   %8.1f us a call: its lookup by name and its opening (%d folders and views)\n",
           folderOpens ? tFolderOpen * 1e6 / folderOpens : 0.0, folderOpens);
    printf("plain copy:    %8.3f s  CopyFileW of the same bytes, %.3f s with the flush to the disk\n", tPlain,
           tFlushed);
    printf("durable copy:  %8.3f s  %10.0f documents/s  (%lld documents): design copy %.3f s, documents %.3f s, "
           "closing (flush to the disk) %.3f s\n",
           tCopy, copied / tCopy, copied, Median(designTimes), Median(documentTimes), Median(closeTimes));
    printf("               %d flushes to the disk after the design copy (while the documents were written, and "
           "the closing's)\n",
           int(flushes));
    printf("ratio:         %8.2f x the plain copy with its flush (median of the runs' ratios %.2f; target <= 1.5)\n",
           tCopy / (tFlushed > 0 ? tFlushed : 1e-9), Median(ratios));
    // The fastest runs are the ones least disturbed by the rest of a busy machine.
    printf("fastest runs:  plain copy with its flush %.3f s; durable copy %.3f s (documents %.3f s, closing %.3f s); "
           "ratio %.2f\n",
           Fastest(flushedTimes), Fastest(copyTimes), Fastest(documentTimes), Fastest(closeTimes),
           Fastest(copyTimes) / (Fastest(flushedTimes) > 0 ? Fastest(flushedTimes) : 1e-9));
    printf("runs' ratios: ");
    for (double r : ratios) printf(" %.2f", r);
    printf("\n");
    DeleteFileW(plain.c_str());
    DeleteFileW(src.c_str());
    DeleteFileW(dst.c_str());
    return 0;
}
