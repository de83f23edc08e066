// The bytes of one database file: the checked scan of its log, positioned reads,
// and appends that never tear the file. Opened for reading only until the first
// append, so a database that is only read is never written.
#ifndef LCPPN_DATABASEFILE_H
#define LCPPN_DATABASEFILE_H

#include <windows.h>

#include <functional>
#include <string>

#include "FileFormat.h"
#include "NoteBytes.h"
#include "QueuedUnits.h"
#include "Ref.h"

namespace lnimpl {

class DatabaseFile {
public:
    typedef std::function<LNSTATUS(const format::RecordHeader&, const char* payload, uint64_t recordOffset)> Visitor;

    DatabaseFile();
    ~DatabaseFile();

    // Existence, kind and header of the file at path, without keeping it open.
    static LNSTATUS Probe(const std::wstring& path);
    // Writes contents to a file beside path and renames it into place; never replaces.
    static LNSTATUS CreateNew(const std::wstring& path, const std::string& contents);

    LNSTATUS OpenForRead(const std::wstring& path);
    // Visits every record in file order. An unfinished record at the end (a write
    // cut short) is left out and *recovered set; a bad record followed by good
    // ones is damage.
    LNSTATUS Scan(const Visitor& visit, bool* recovered);
    // Asks the processor to start loading the record at offset, which is about
    // to be read (a walk through a folder jumps around the file).
    void Prefetch(uint64_t offset) const;
    // One whole record (header and payload) at offset, checked again.
    LNSTATUS ReadRecord(uint64_t offset, format::RecordHeader* header, std::string* payload);
    // The same into bytes of the payload's size (*payload set only on success).
    LNSTATUS ReadRecord(uint64_t offset, format::RecordHeader* header, Ref<NoteBytes>* payload);
    // Queues one record (header, then payload); it reaches the file when enough is
    // queued, when the oldest queued record is older than the write-behind age, and
    // at Flush and Close. *offset: where the record starts.
    //
    // Records come in units: a record that joins the one before it (a folder
    // entry joins the document saved or the folder created before it) never
    // reaches the file apart from it, so that a write that fails leaves whole
    // units. The size and age of the queue are therefore checked as the next
    // unit begins.
    //
    // A unit belongs to the thread that began it: the records that join it are
    // the ones that thread adds after it, and it is finished when that thread
    // begins its next unit. Two threads saving at once interleave their units
    // in the log; a write-out stops before a unit another thread is still
    // adding to (and before any finished unit that would be split there), for
    // kUnitHoldMs at most and while less than kUnitHoldBytes are queued.
    //
    // A full queue is written by a thread of the pool while records queue behind
    // it: the copy of the next records and the write of these overlap. One write
    // at a time, in order, so the file always holds a prefix of the log; a write
    // that fails is reported by the next Append or Flush.
    LNSTATUS Append(const char* head, size_t headSize, const char* payload, size_t payloadSize, uint64_t* offset,
                    bool joinsPrevious = false);
    LNSTATUS Flush(bool toDisk);
    // The calling thread ends its use of the library: the unit it was adding
    // to is finished, and the queue goes out as far as the units other
    // threads are still adding to allow (as when a unit begins).
    LNSTATUS EndThread();
    void Close();
    // Where the next appended record will start.
    uint64_t EndOffset() const { return goodEnd_ + writing_.size() + pending_.size(); }
    bool IsOpen() const { return read_ != INVALID_HANDLE_VALUE; }

    // Bytes queued before Append writes them out; 0 writes every unit out as the
    // next one begins.
    void SetWriteBehind(size_t bytes) { writeBehind_ = bytes; }
    // Small enough to be held in memory that is already there, large enough to
    // keep the writes few: each write has a fixed cost (several times that of
    // writing 256 KiB under Wine on a busy machine).
    static const size_t kDefaultWriteBehind = 1024u << 10;
    static const unsigned kWriteBehindMs = 200;
    // Bytes the pool writes before it flushes them to the disk on its own, while
    // later records queue and are written: the flush at the close then finds
    // little left to do. Large enough that a small database never pays for it.
    static const uint64_t kSyncBehind = uint64_t(8) << 20;
    // How long, and up to how large a queue, a unit that its thread has not
    // finished keeps the other threads' records queued: a thread may leave a
    // document unfiled for good, and the others' saves must not wait on it
    // for ever.
    static const unsigned kUnitHoldMs = 10 * kWriteBehindMs;
    static const size_t kUnitHoldBytes = 8 * kDefaultWriteBehind;

private:
    LNSTATUS ReadExact(uint64_t offset, char* out, size_t size);
    LNSTATUS Fetch(uint64_t at, char* out, size_t size);
    // Checked header of the record at offset; then its payload into payloadOut(size).
    template <class PayloadOut>
    LNSTATUS ReadRecordInto(uint64_t offset, format::RecordHeader* header, PayloadOut payloadOut);
    LNSTATUS OpenForWrite();
    // Writes the queued records before upTo (all of them by default) after the
    // write handed over before; inPool: hands them to a thread of the pool
    // (written here when it takes no work).
    LNSTATUS WriteOut(bool inPool, uint64_t upTo = ~uint64_t(0));
    // Writes the records handed over at goodEnd_ (a test may make it fail).
    bool WriteHandedOver();
    // Waits for the write handed over, if any; its result (and that of a flush
    // to the disk the pool made on its own).
    LNSTATUS FinishWriteOut();
    // Cuts what a failed write left after the good records off the file.
    void CutBackToGoodEnd();
    // Waits until no flush of the pool is under way.
    void FinishSync();
    static void CALLBACK WriteInPool(PTP_CALLBACK_INSTANCE instance, void* file);
    bool FindGoodRecordAfter(uint64_t from);
    void MapForReading();
    void Unmap();

    HANDLE read_;
    HANDLE write_;
    std::wstring path_;
    uint64_t fileSize_;     // as found by the scan, then as written by us
    uint64_t goodEnd_;      // end of the last good record on disk
    std::string writing_;   // records handed to the pool, going to goodEnd_
    std::string pending_;   // queued records, to go after them
    size_t writeBehind_;
    QueuedUnits units_;     // of the queued records
    bool writeFailed_;      // queued records were lost: no further writes until reopened
    bool unsynced_;         // written since the last flush to the disk
    uint64_t pendingSince_;   // clock of the oldest queued record (milliseconds)
    // The write in the pool and its flush to the disk: set by it under
    // writeLock_, awaited through writeDone_.
    SRWLOCK writeLock_;
    CONDITION_VARIABLE writeDone_;
    bool writeBusy_;
    bool writeOk_;
    bool failWrite_;          // set by a test for the write handed over
    long failKeep_;           // bytes of it that reach the file first
    bool syncBusy_;            // the pool is flushing the file to the disk
    bool syncOk_;              // false: a flush of the pool failed (not yet reported)
    uint64_t poolUnsynced_;    // written by the pool since it last flushed
    HMODULE writeModule_;   // this library, held while the pool writes
    std::string cache_;     // read-ahead window of the file
    uint64_t cacheStart_;
    HANDLE mapping_;        // the scanned part of the file, mapped for reading
    const char* view_;
    uint64_t viewSize_;
};

}  // namespace lnimpl

#endif
