#include "CNSFManager.h"

#include "NotesText.h"

const CRuntimeClass CNSFManager::classCNSFManager = {
    "CNSFManager", (int)sizeof(CNSFManager), 0xFFFF, nullptr, nullptr, nullptr, nullptr};

CRuntimeClass* CNSFManager::GetRuntimeClass() const { return RUNTIME_CLASS(CNSFManager); }

namespace {

// As NsfGuarded, the message dropped; nothing at all escapes, since the
// destructor closes through it.
template <typename Step>
bool NsfQuiet(Step step)
{
    try {
        CString dropped;
        return engine::RunGuarded(dropped, step);
    } catch (...) {
        return false;
    }
}

}  // namespace

CNSFManager::CNSFManager(LNNotesSession* session) : m_pSession(session) {}

CNSFManager::~CNSFManager()
{
    CloseCurrentFolder();
    CloseDatabase();
}

BOOL CNSFManager::IsDatabaseOpen() const
{
    try {
        return !m_database.IsNull() && m_database.IsOpen();
    } catch (...) {
        return FALSE;
    }
}

BOOL CNSFManager::OpenDatabase(const CString& path, CString& /*errorText*/)
{
    CloseDatabase();
    // Without a session there is nothing to find the database with.
    if (path.IsEmpty() || !m_pSession)
        return FALSE;
    // Whether the database was found and opened shows only in the state it
    // is left in: the caller's error text is never written here.
    NsfQuiet([&] {
        LNString notesPath = engine::CStringToLNString(path);
        m_pSession->GetDatabase(notesPath, &m_database, LNString());
    });
    NsfQuiet([&] { m_database.Open(); });
    return TRUE;
}

BOOL CNSFManager::CreateDatabaseFromTemplate(const LNDatabase& templateDatabase, const CString& path,
                                             CString& /*errorText*/)
{
    CloseDatabase();
    if (!m_pSession)
        return FALSE;
    try {
        if (templateDatabase.IsNull())
            return FALSE;
    } catch (...) {
        return FALSE;
    }
    if (path.IsEmpty())
        return FALSE;
    // As OpenDatabase: whether the copy was made and opened shows only in
    // the state it is left in.
    NsfQuiet([&] {
        LNCreateDatabaseOptions options;
        options.SetCopyACL(FALSE);
        options.SetCreateFTIndex(TRUE);
        options.SetCopyDesignOnly(TRUE);
        options.SetInheritDesign(TRUE);
        LNString notesPath = engine::CStringToLNString(path);
        m_pSession->CreateDatabaseCopyOrReplica(templateDatabase, notesPath, LNString(), options, &m_database,
                                                FALSE);
    });
    NsfQuiet([&] { m_database.Open(); });
    return TRUE;
}

void CNSFManager::CloseDatabase()
{
    NsfQuiet([&] {
        if (m_database.IsOpen() || !m_database.IsNull())
            m_database.Close();
    });
}

void CNSFManager::SaveCurrentFolder()
{
    NsfQuiet([&] {
        if (!m_currentFolder.IsNull())
            m_currentFolder.Save(0);
    });
}

void CNSFManager::CloseCurrentFolder()
{
    NsfQuiet([&] {
        if (!m_currentFolder.IsNull())
            m_currentFolder.Close();
    });
}

BOOL CNSFManager::OpenOrCreateFolder(CString name, CString& errorText)
{
    name.TrimLeft();
    name.TrimRight();
    if (m_database.IsNull() || name.IsEmpty())
        return FALSE;
    LNString notesName = engine::CStringToLNString(name);
    CloseCurrentFolder();
    if (engine::RunGuarded(errorText, [&] { m_database.GetViewFolder(notesName, &m_currentFolder); })) {
        engine::RunGuarded(errorText, [&] { m_currentFolder.Open(0); });
        return TRUE;
    }
    return CreateCurrentFolder(notesName, errorText);
}

BOOL CNSFManager::CreateCurrentFolder(const LNString& notesName, CString& errorText)
{
    const BOOL result =
        engine::RunGuarded(errorText, [&] { m_database.CreateFolder(notesName, &m_currentFolder); }) ? TRUE : FALSE;
    // Opened also when it was not made: the error text then holds the
    // open's message, the last of the steps.
    engine::RunGuarded(errorText, [&] { m_currentFolder.Open(0); });
    return result;
}

BOOL CNSFManager::OpenMatchingFolder(const LNViewFolder& sourceFolder, CString& errorText)
{
    if (sourceFolder.IsNull())
        return FALSE;
    LNString notesName = sourceFolder.GetName();
    CloseCurrentFolder();
    bool found = engine::RunGuarded(errorText, [&] { m_database.GetViewFolder(notesName, &m_currentFolder); });
    if (found) {
        if (!m_currentFolder.IsNull())
            m_currentFolder.Open(0);
    } else {
        OpenOrCreateFolder(engine::LNStringToCString(notesName), errorText);
    }
    return m_currentFolder.IsNull() ? FALSE : TRUE;
}

BOOL CNSFManager::CopyDocument(const LNDocument& source, CString& errorText)
{
    return CopyDocumentImpl(source, false, errorText);
}

BOOL CNSFManager::CopyDocumentToFolder(const LNDocument& source, CString& errorText)
{
    return CopyDocumentImpl(source, true, errorText);
}

BOOL CNSFManager::CopyDocumentImpl(const LNDocument& source, bool addToFolder, CString& errorText)
{
    if (source.IsNull() || m_currentFolder.IsNull())
        return FALSE;
    LNDocument copy;
    engine::RunGuarded(errorText, [&] { m_database.CreateDocument(source, &copy); });
    if (copy.IsNull())
        return FALSE;
    const bool saved = engine::RunGuarded(errorText, [&] { copy.Save(0); });
    bool result = saved;
    // Offered to the folder also when the save failed: the library refuses
    // a copy that is not in the database.
    if (addToFolder)
        result = engine::RunGuarded(errorText, [&] { m_currentFolder.FolderAddDocument(copy); });
    engine::RunGuarded(errorText, [&] { copy.Close(); });
    return result ? TRUE : FALSE;
}
