#pragma once
// One Notes database opened through the library, with one current folder of
// it and the session it belongs to. Operations never throw on the paths the
// merge relies on: each catches the library's errors and writes the message
// into the error text the caller passes (replacing what it held).

#include <afx.h>

#include "lcppn.h"

class CNSFManager {
public:
    static const CRuntimeClass classCNSFManager;
    virtual CRuntimeClass* GetRuntimeClass() const;

    // session: not owned; must outlive the manager.
    explicit CNSFManager(LNNotesSession* session);
    virtual ~CNSFManager();

    CNSFManager(const CNSFManager&) = delete;
    CNSFManager& operator=(const CNSFManager&) = delete;

    // FALSE only for an empty path (no library call beyond closing the
    // previous database). Whether the database was found and opened shows in
    // IsDatabaseOpen alone: errorText is never written.
    BOOL OpenDatabase(const CString& path, CString& errorText);
    // A design-only copy of templateDatabase at path, opened. FALSE only for
    // a null template or an empty path; as OpenDatabase otherwise.
    BOOL CreateDatabaseFromTemplate(const LNDatabase& templateDatabase, const CString& path,
                                    CString& errorText);
    void CloseDatabase();
    void SaveCurrentFolder();
    void CloseCurrentFolder();

    // Finds the folder of that name (blanks around it ignored) or creates it,
    // and makes it the current folder, opened.
    BOOL OpenOrCreateFolder(CString name, CString& errorText);
    // The folder of this database named like sourceFolder becomes current
    // (found or created); errors of reading the name reach the caller.
    BOOL OpenMatchingFolder(const LNViewFolder& sourceFolder, CString& errorText);
    // A saved copy of the open source document in this database; both need
    // a current folder.
    BOOL CopyDocument(const LNDocument& source, CString& errorText);
    // As CopyDocument, and the saved copy added to the current folder.
    BOOL CopyDocumentToFolder(const LNDocument& source, CString& errorText);

    LNDatabase& GetDatabase() { return m_database; }
    LNViewFolder& GetCurrentFolder() { return m_currentFolder; }
    BOOL IsDatabaseOpen() const;

private:
    // Creates the folder as the current one, then opens the current folder,
    // made or not.
    BOOL CreateCurrentFolder(const LNString& notesName, CString& errorText);
    BOOL CopyDocumentImpl(const LNDocument& source, bool addToFolder, CString& errorText);

    LNViewFolder m_currentFolder;
    LNDatabase m_database;
    LNNotesSession* m_pSession;
};
