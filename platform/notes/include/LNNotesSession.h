// The library session. Initialize registers the calling thread; other threads
// register with InitThread (on any session object, initialised or not).
#ifndef LCPPN_LNNOTESSESSION_H
#define LCPPN_LNNOTESSESSION_H

#include "LNCreateDatabaseOptions.h"
#include "LNDatabase.h"

class LNCPP_API LNNotesSession {
public:
    LNNotesSession();
    ~LNNotesSession();

    // apiVersion: the API level the caller was written for (at most 900);
    // argc/argv are not used; dataDirectory: where relative paths start
    // (NULL: the current directory at each call).
    LNSTATUS Initialize(LNINT apiVersion = 802, LNINT argc = 0, char** argv = 0,
                        LNBOOL quiet = 1, const char* dataDirectory = 0);
    LNBOOL IsInitialized() const;
    // Ends the session: what any database still queues is written and flushed to
    // the disk (the first failure is returned). No-op when not initialised. An
    // initialised session that goes away unended does the same.
    LNSTATUS Term(LNINT flags = 0);

    LNSTATUS InitThread();
    // Ends the thread's use of the library; what any database still queues is
    // written to its file.
    LNSTATUS TermThread();

    // Attaches a local database (server must be empty); the file is checked, not read.
    LNSTATUS GetDatabase(const LNString& path, LNDatabase* database, const LNString& server = LNString());
    // A new file holding the source's folders and views (and, unless design only,
    // its documents); attached, not open. On failure database is left null.
    LNSTATUS CreateDatabaseCopyOrReplica(const LNDatabase& source, const LNString& path,
                                         const LNString& server, const LNCreateDatabaseOptions& options,
                                         LNDatabase* database, LNBOOL replica);
    // A new empty database; attached, not open.
    LNSTATUS CreateDatabase(const LNString& path, LNDatabase* database, const LNString& server = LNString());

private:
    LNNotesSession(const LNNotesSession&);
    LNNotesSession& operator=(const LNNotesSession&);
    LNBOOL initialized_;
    wchar_t* dataDirectory_;
};

#endif
