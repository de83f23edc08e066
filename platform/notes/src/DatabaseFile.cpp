#include "DatabaseFile.h"

#include <string.h>

#include <vector>

#include "Bytes.h"
#include "Crc32.h"
#include "HookState.h"

namespace lnimpl {

namespace {

const size_t kReadChunk = 1u << 20;
const size_t kCacheWindow = 256u << 10;

LNSTATUS StatusOfWin32(DWORD err, LNSTATUS fallback) {
    switch (err) {
        case ERROR_FILE_NOT_FOUND: return LNERR_FILE_NOT_FOUND;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME: return LNERR_PATH_NOT_FOUND;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT: return LNERR_ACCESS_DENIED;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return LNERR_DATABASE_IN_USE;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return LNERR_FILE_EXISTS;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return LNERR_OUT_OF_MEMORY;
        default: return fallback;
    }
}

bool ReadAt(HANDLE h, uint64_t offset, char* out, DWORD size, DWORD* got) {
    OVERLAPPED ov;
    memset(&ov, 0, sizeof ov);
    ov.Offset = DWORD(offset);
    ov.OffsetHigh = DWORD(offset >> 32);
    *got = 0;
    if (ReadFile(h, out, size, got, &ov)) return true;
    return GetLastError() == ERROR_HANDLE_EOF;
}

// Writes at offset; a test may arm a kill that cuts this write short.
bool WriteAt(HANDLE h, uint64_t offset, const char* data, size_t size) {
    long kill = HookState::TakeKillBytesIfArmed();
    size_t limit = (kill >= 0 && size_t(kill) < size) ? size_t(kill) : size;
    size_t done = 0;
    while (done < limit) {
        OVERLAPPED ov;
        memset(&ov, 0, sizeof ov);
        uint64_t at = offset + done;
        ov.Offset = DWORD(at);
        ov.OffsetHigh = DWORD(at >> 32);
        DWORD chunk = DWORD(limit - done > (1u << 30) ? (1u << 30) : limit - done);
        DWORD wrote = 0;
        if (!WriteFile(h, data + done, chunk, &wrote, &ov) || wrote == 0) return false;
        done += wrote;
    }
    if (kill >= 0) TerminateProcess(GetCurrentProcess(), 3);
    return true;
}

// Flushes the file to the disk; a test may make it fail as a failing disk would.
bool FlushToDisk(HANDLE h) {
    if (HookState::TakeFlushFailureIfArmed()) return false;
    if (!FlushFileBuffers(h)) return false;
    HookState::CountDiskFlush();
    return true;
}

}  // namespace

DatabaseFile::DatabaseFile()
    : read_(INVALID_HANDLE_VALUE), write_(INVALID_HANDLE_VALUE), fileSize_(0), goodEnd_(0),
      writeBehind_(kDefaultWriteBehind), units_(kUnitHoldMs), writeFailed_(false), unsynced_(false), pendingSince_(0),
      writeLock_(SRWLOCK_INIT), writeDone_(CONDITION_VARIABLE_INIT), writeBusy_(false), writeOk_(true),
      failWrite_(false), failKeep_(0),
      syncBusy_(false), syncOk_(true), poolUnsynced_(0), writeModule_(nullptr), cacheStart_(0),
      mapping_(nullptr), view_(nullptr), viewSize_(0) {}

DatabaseFile::~DatabaseFile() { Close(); }

LNSTATUS DatabaseFile::Probe(const std::wstring& path) {
    DWORD attrs = GetFileAttributesW(path.c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES) return StatusOfWin32(GetLastError(), LNERR_FILE_NOT_FOUND);
    if (attrs & FILE_ATTRIBUTE_DIRECTORY) return LNERR_IS_DIRECTORY;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return StatusOfWin32(GetLastError(), LNERR_READ_FAILED);
    char head[format::kHeaderSize];
    DWORD got = 0;
    bool ok = ReadAt(h, 0, head, DWORD(sizeof head), &got);
    CloseHandle(h);
    if (!ok) return LNERR_READ_FAILED;
    return format::CheckFileHeader(head, got, nullptr);
}

LNSTATUS DatabaseFile::CreateNew(const std::wstring& path, const std::string& contents) {
    DWORD attrs = GetFileAttributesW(path.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES) return LNERR_FILE_EXISTS;
    static volatile LONG counter = 0;
    std::wstring temp = path + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(InterlockedIncrement(&counter)) + L".tmp";
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return StatusOfWin32(GetLastError(), LNERR_CANNOT_CREATE);
    bool ok = WriteAt(h, 0, contents.data(), contents.size()) && FlushToDisk(h);
    CloseHandle(h);
    if (!ok) {
        DeleteFileW(temp.c_str());
        return LNERR_WRITE_FAILED;
    }
    // No replace flag: a file that appeared meanwhile is kept and we fail.
    if (!MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
        DWORD err = GetLastError();
        DeleteFileW(temp.c_str());
        return StatusOfWin32(err, LNERR_CANNOT_CREATE);
    }
    return LNNOERROR;
}

LNSTATUS DatabaseFile::OpenForRead(const std::wstring& path) {
    Close();
    LNSTATUS s = Probe(path);
    if (s != LNNOERROR) return s;
    read_ = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (read_ == INVALID_HANDLE_VALUE) return StatusOfWin32(GetLastError(), LNERR_READ_FAILED);
    path_ = path;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(read_, &size)) {
        Close();
        return LNERR_READ_FAILED;
    }
    fileSize_ = uint64_t(size.QuadPart);
    goodEnd_ = format::kHeaderSize;
    return LNNOERROR;
}

LNSTATUS DatabaseFile::ReadExact(uint64_t offset, char* out, size_t size) {
    DWORD got = 0;
    if (!ReadAt(read_, offset, out, DWORD(size), &got)) return LNERR_READ_FAILED;
    return got == size ? LNNOERROR : LNERR_DAMAGED;
}

bool DatabaseFile::FindGoodRecordAfter(uint64_t from) {
    std::vector<char> buf;
    uint64_t pos = from;
    while (pos + format::kRecordHeaderSize <= fileSize_) {
        size_t want = size_t(fileSize_ - pos < kReadChunk ? fileSize_ - pos : kReadChunk);
        buf.resize(want);
        if (ReadExact(pos, buf.data(), want) != LNNOERROR) return false;
        for (size_t i = 0; i + format::kRecordHeaderSize <= want; ++i) {
            if (bytes::Get32(&buf[i]) != format::kRecordMagic) continue;
            format::RecordHeader h;
            if (!format::ParseRecordHeader(&buf[i], &h)) continue;
            uint64_t at = pos + i;
            if (at + format::kRecordHeaderSize + h.payloadSize > fileSize_) continue;
            std::string payload(h.payloadSize, '\0');
            if (h.payloadSize && ReadExact(at + format::kRecordHeaderSize, &payload[0], h.payloadSize) != LNNOERROR)
                continue;
            if (crc32::Of(payload.data(), payload.size()) == h.payloadCrc) return true;
        }
        if (want < kReadChunk) break;
        pos += want - format::kRecordHeaderSize + 1;
    }
    return false;
}

LNSTATUS DatabaseFile::Scan(const Visitor& visit, bool* recovered) {
    *recovered = false;
    std::string buf;
    uint64_t bufStart = format::kHeaderSize;
    uint64_t pos = format::kHeaderSize;
    // Makes [pos, pos+need) available in buf.
    auto ensure = [&](size_t need) -> LNSTATUS {
        if (pos >= bufStart && pos + need <= bufStart + buf.size()) return LNNOERROR;
        size_t want = need > kReadChunk ? need : kReadChunk;
        if (pos + want > fileSize_) want = size_t(fileSize_ - pos);
        if (want < need) return LNERR_DAMAGED;
        buf.resize(want);
        bufStart = pos;
        return ReadExact(pos, &buf[0], want);
    };
    while (pos < fileSize_) {
        // Where to look for good records after a bad one; 0: nowhere, it is the tail.
        uint64_t lookFrom = 0;
        bool bad = false;
        format::RecordHeader h;
        if (fileSize_ - pos < format::kRecordHeaderSize) {
            bad = true;
        } else {
            LNSTATUS s = ensure(format::kRecordHeaderSize);
            if (s != LNNOERROR) return s;
            if (!format::ParseRecordHeader(&buf[size_t(pos - bufStart)], &h)) {
                bad = true;   // its length cannot be trusted: look at every byte after it
                lookFrom = pos + 1;
            } else if (pos + format::kRecordHeaderSize + h.payloadSize > fileSize_) {
                bad = true;   // a good head promising more than the file holds: a write cut short
            } else {
                s = ensure(format::kRecordHeaderSize + h.payloadSize);
                if (s != LNNOERROR) return s;
                const char* payload = &buf[size_t(pos - bufStart) + format::kRecordHeaderSize];
                if (crc32::Of(payload, h.payloadSize) != h.payloadCrc) {
                    bad = true;   // the head is good, so nothing inside the payload is looked at
                    lookFrom = pos + format::kRecordHeaderSize + h.payloadSize;
                } else {
                    s = visit(h, payload, pos);
                    if (s != LNNOERROR) return s;
                }
            }
        }
        if (bad) {
            if (lookFrom && FindGoodRecordAfter(lookFrom)) return LNERR_DAMAGED;
            *recovered = true;
            break;
        }
        pos += format::kRecordHeaderSize + h.payloadSize;
    }
    goodEnd_ = pos;
    MapForReading();
    return LNNOERROR;
}

void DatabaseFile::MapForReading() {
    Unmap();
    // A 32-bit process keeps its address space for other things.
    const uint64_t limit = sizeof(void*) >= 8 ? (uint64_t(1) << 40) : (uint64_t(256) << 20);
    if (goodEnd_ <= format::kHeaderSize || goodEnd_ > limit) return;
    mapping_ = CreateFileMappingW(read_, nullptr, PAGE_READONLY, DWORD(goodEnd_ >> 32), DWORD(goodEnd_), nullptr);
    if (!mapping_) return;
    view_ = static_cast<const char*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, SIZE_T(goodEnd_)));
    if (!view_) {
        CloseHandle(mapping_);
        mapping_ = nullptr;
        return;
    }
    viewSize_ = goodEnd_;
}

void DatabaseFile::Unmap() {
    if (view_) UnmapViewOfFile(view_);
    if (mapping_) CloseHandle(mapping_);
    view_ = nullptr;
    mapping_ = nullptr;
    viewSize_ = 0;
}

void DatabaseFile::Prefetch(uint64_t offset) const {
    const uint64_t kAhead = 1024;   // a typical note; the rest streams in behind it
    if (offset >= viewSize_) return;
    uint64_t end = offset + kAhead < viewSize_ ? offset + kAhead : viewSize_;
    for (uint64_t at = offset & ~uint64_t(63); at < end; at += 64) __builtin_prefetch(view_ + at);
}

LNSTATUS DatabaseFile::Fetch(uint64_t at, char* out, size_t size) {
    const uint64_t diskEnd = goodEnd_;
    if (at >= diskEnd) {   // being written or still queued; a record lies whole in one of them
        uint64_t rel = at - diskEnd;
        const std::string* in = &writing_;
        if (rel >= writing_.size()) {
            rel -= writing_.size();
            in = &pending_;
        }
        if (rel + size > in->size()) return LNERR_DAMAGED;
        memcpy(out, in->data() + rel, size);
        return LNNOERROR;
    }
    if (at + size > diskEnd) return LNERR_DAMAGED;
    if (at + size <= viewSize_) {
        memcpy(out, view_ + at, size);
        return LNNOERROR;
    }
    if (size > kCacheWindow) return ReadExact(at, out, size);
    if (at < cacheStart_ || at + size > cacheStart_ + cache_.size()) {
        uint64_t len = diskEnd - at < kCacheWindow ? diskEnd - at : kCacheWindow;
        cache_.resize(size_t(len));
        LNSTATUS s = ReadExact(at, &cache_[0], size_t(len));
        if (s != LNNOERROR) {
            cache_.clear();
            return s;
        }
        cacheStart_ = at;
    }
    memcpy(out, cache_.data() + (at - cacheStart_), size);
    return LNNOERROR;
}

template <class PayloadOut>
LNSTATUS DatabaseFile::ReadRecordInto(uint64_t offset, format::RecordHeader* header, PayloadOut payloadOut) {
    char head[format::kRecordHeaderSize];
    LNSTATUS s = Fetch(offset, head, sizeof head);
    if (s != LNNOERROR) return s;
    if (!format::ParseRecordHeader(head, header)) return LNERR_DAMAGED;
    char* out = payloadOut(header->payloadSize);
    const uint64_t at = offset + format::kRecordHeaderSize;
    uint32_t crc = 0;
    if (at < goodEnd_ && at + header->payloadSize <= viewSize_) {
        crc = crc32::CopyOf(out, view_ + at, header->payloadSize);   // the common case: mapped
    } else {
        if (header->payloadSize) {
            s = Fetch(at, out, header->payloadSize);
            if (s != LNNOERROR) return s;
        }
        crc = crc32::Of(out, header->payloadSize);
    }
    if (crc != header->payloadCrc) return LNERR_DAMAGED;
    return LNNOERROR;
}

LNSTATUS DatabaseFile::ReadRecord(uint64_t offset, format::RecordHeader* header, std::string* payload) {
    return ReadRecordInto(offset, header, [payload](size_t size) -> char* {
        payload->resize(size);
        return &(*payload)[0];
    });
}

LNSTATUS DatabaseFile::ReadRecord(uint64_t offset, format::RecordHeader* header, Ref<NoteBytes>* payload) {
    Ref<NoteBytes> bytes;
    LNSTATUS s = ReadRecordInto(offset, header, [&bytes](size_t size) -> char* {
        bytes = Ref<NoteBytes>::Fresh(NoteBytes::Create(size));
        return bytes->Data();
    });
    if (s == LNNOERROR) payload->Swap(bytes);
    return s;
}

LNSTATUS DatabaseFile::OpenForWrite() {
    if (write_ != INVALID_HANDLE_VALUE) return LNNOERROR;
    // Other readers may stay; a second writer may not.
    write_ = CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (write_ == INVALID_HANDLE_VALUE) return StatusOfWin32(GetLastError(), LNERR_WRITE_FAILED);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(write_, &size) || uint64_t(size.QuadPart) != fileSize_) {
        CloseHandle(write_);
        write_ = INVALID_HANDLE_VALUE;
        return LNERR_DATABASE_CHANGED;
    }
    if (goodEnd_ < fileSize_) {
        // Drop the unfinished tail before the log goes on; a mapped file cannot shrink.
        Unmap();
        LARGE_INTEGER at;
        at.QuadPart = LONGLONG(goodEnd_);
        if (!SetFilePointerEx(write_, at, nullptr, FILE_BEGIN) || !SetEndOfFile(write_)) {
            CloseHandle(write_);
            write_ = INVALID_HANDLE_VALUE;
            return LNERR_WRITE_FAILED;
        }
        fileSize_ = goodEnd_;
        if (cacheStart_ + cache_.size() > goodEnd_) cache_.clear();
    }
    return LNNOERROR;
}

LNSTATUS DatabaseFile::Append(const char* head, size_t headSize, const char* payload, size_t payloadSize,
                              uint64_t* offset, bool joinsPrevious) {
    if (read_ == INVALID_HANDLE_VALUE) return LNERR_DATABASE_NOT_OPEN;
    if (writeFailed_) return LNERR_WRITE_FAILED;
    LNSTATUS s = OpenForWrite();
    if (s != LNNOERROR) return s;
    const uint64_t now = HookState::Now();
    const DWORD thread = ::GetCurrentThreadId();
    if (!joinsPrevious) units_.Finish(thread);
    // A full or old queue goes out before the record that begins the next unit,
    // never inside one: when writing stops at a failure, the file ends after
    // whole units. Only a long run of joining records (folder entries added in
    // bulk) goes out on the way. Units that other threads are still adding to
    // stay queued, with what follows them.
    const bool due = joinsPrevious ? units_.JoinedBytes(thread) >= kDefaultWriteBehind
                                   : pending_.size() >= writeBehind_ || now - pendingSince_ >= kWriteBehindMs;
    if (due && !pending_.empty()) {
        const uint64_t upTo = units_.WriteOutEnd(thread, EndOffset(), now, pending_.size() < kUnitHoldBytes);
        if (upTo > goodEnd_ + writing_.size()) {
            s = WriteOut(true, upTo);
            if (s != LNNOERROR) return s;
        }
    }
    if (pending_.empty()) {
        pendingSince_ = now;
        // Room for a full queue at once: growing by doubling touches twice the memory.
        if (pending_.capacity() < writeBehind_ + headSize + payloadSize)
            pending_.reserve(writeBehind_ + headSize + payloadSize);
    }
    *offset = EndOffset();
    pending_.append(head, headSize);
    pending_.append(payload, payloadSize);
    units_.Add(thread, joinsPrevious, *offset, EndOffset(), now);
    return LNNOERROR;
}

void CALLBACK DatabaseFile::WriteInPool(PTP_CALLBACK_INSTANCE instance, void* p) {
    DatabaseFile* f = static_cast<DatabaseFile*>(p);
    const bool ok = f->WriteHandedOver();
    const HMODULE self = f->writeModule_;
    const HANDLE file = f->write_;
    ::AcquireSRWLockExclusive(&f->writeLock_);
    f->writeOk_ = ok;
    f->writeBusy_ = false;
    // Enough written since the last flush, and none under way: this thread
    // flushes while the next records are written by another. The file stays
    // open until the flush is over (Flush and Close wait for it).
    bool sync = false;
    if (ok) {
        f->poolUnsynced_ += f->writing_.size();
        sync = f->poolUnsynced_ >= kSyncBehind && !f->syncBusy_;
        if (sync) {
            f->syncBusy_ = true;
            f->poolUnsynced_ = 0;
        }
    }
    ::WakeAllConditionVariable(&f->writeDone_);
    ::ReleaseSRWLockExclusive(&f->writeLock_);
    if (sync) {
        const bool synced = FlushToDisk(file);
        ::AcquireSRWLockExclusive(&f->writeLock_);
        f->syncBusy_ = false;
        if (!synced) f->syncOk_ = false;
        ::WakeAllConditionVariable(&f->writeDone_);
        ::ReleaseSRWLockExclusive(&f->writeLock_);
    }
    // The reference taken when the write was handed over, given back once this
    // code has returned: the library cannot be unloaded under it.
    if (self) ::FreeLibraryWhenCallbackReturns(instance, self);
}

LNSTATUS DatabaseFile::WriteOut(bool inPool, uint64_t upTo) {
    LNSTATUS s = FinishWriteOut();
    if (s != LNNOERROR || pending_.empty() || upTo <= goodEnd_) return s;
    if (upTo - goodEnd_ >= pending_.size()) {
        // The buffers change places: the next records queue into the one written before.
        writing_.swap(pending_);
        pending_.clear();
    } else {
        // Stopped before a unit that another thread is still adding to.
        writing_.assign(pending_, 0, size_t(upTo - goodEnd_));
        pending_.erase(0, size_t(upTo - goodEnd_));
    }
    units_.WentOut(goodEnd_ + writing_.size());
    pendingSince_ = units_.OldestSince(pendingSince_);
    failKeep_ = 0;
    failWrite_ = HookState::TakeWriteFailureIfArmed(&failKeep_);
    writeModule_ = nullptr;
    writeBusy_ = true;
    if (inPool &&
        ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&WriteInPool),
                             &writeModule_) &&
        ::TrySubmitThreadpoolCallback(&DatabaseFile::WriteInPool, this, nullptr))
        return LNNOERROR;
    if (writeModule_) ::FreeLibrary(writeModule_);
    writeModule_ = nullptr;
    writeOk_ = WriteHandedOver();
    writeBusy_ = false;
    return FinishWriteOut();
}

bool DatabaseFile::WriteHandedOver() {
    if (!failWrite_) return WriteAt(write_, goodEnd_, writing_.data(), writing_.size());
    // A test's disk that fills up: part of the queue reaches the file, the write fails.
    const size_t size = writing_.size();
    size_t keep = 0;
    if (failKeep_ >= 0) keep = size_t(failKeep_) < size ? size_t(failKeep_) : size;
    else if (size_t(-failKeep_) < size) keep = size - size_t(-failKeep_);
    if (keep) WriteAt(write_, goodEnd_, writing_.data(), keep);
    return false;
}

LNSTATUS DatabaseFile::FinishWriteOut() {
    if (writing_.empty()) return LNNOERROR;
    ::AcquireSRWLockExclusive(&writeLock_);
    while (writeBusy_) ::SleepConditionVariableSRW(&writeDone_, &writeLock_, INFINITE, 0);
    const bool written = writeOk_;
    const bool ok = written && syncOk_;
    ::ReleaseSRWLockExclusive(&writeLock_);
    if (!ok) {
        // Whatever part of a failed write reached the file is cut off again: the
        // file ends after the whole units written before it. Should the cut fail
        // too, the unfinished record fails its check and is left out next time.
        // The index already counts the lost records, so this database writes no
        // more. A failed flush is taken as such: what it should have kept may be lost.
        if (!written) CutBackToGoodEnd();
        writing_.clear();
        pending_.clear();
        units_.Clear();
        writeFailed_ = true;
        return LNERR_WRITE_FAILED;
    }
    goodEnd_ += writing_.size();
    fileSize_ = goodEnd_;
    writing_.clear();
    unsynced_ = true;
    return LNNOERROR;
}

void DatabaseFile::CutBackToGoodEnd() {
    Unmap();   // a mapped file cannot shrink; reads go to the file from now on
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(goodEnd_);
    if (SetFilePointerEx(write_, at, nullptr, FILE_BEGIN)) SetEndOfFile(write_);
}

void DatabaseFile::FinishSync() {
    ::AcquireSRWLockExclusive(&writeLock_);
    while (syncBusy_) ::SleepConditionVariableSRW(&writeDone_, &writeLock_, INFINITE, 0);
    ::ReleaseSRWLockExclusive(&writeLock_);
}

LNSTATUS DatabaseFile::Flush(bool toDisk) {
    if (write_ == INVALID_HANDLE_VALUE) return LNNOERROR;
    LNSTATUS s = WriteOut(false);
    if (s != LNNOERROR || !toDisk) return s;
    // One flush at a time: the rest of the file after the pool's.
    FinishSync();
    if (!syncOk_) {
        writeFailed_ = true;
        return LNERR_WRITE_FAILED;
    }
    if (unsynced_) {
        if (!FlushToDisk(write_)) return LNERR_WRITE_FAILED;
        unsynced_ = false;
    }
    return s;
}

LNSTATUS DatabaseFile::EndThread() {
    if (write_ == INVALID_HANDLE_VALUE) return LNNOERROR;
    const DWORD thread = ::GetCurrentThreadId();
    units_.Finish(thread);
    return WriteOut(false, units_.WriteOutEnd(thread, EndOffset(), HookState::Now(), pending_.size() < kUnitHoldBytes));
}

void DatabaseFile::Close() {
    if (write_ != INVALID_HANDLE_VALUE) {
        Flush(true);
        FinishSync();   // the pool's flush uses the handle
        CloseHandle(write_);
        write_ = INVALID_HANDLE_VALUE;
    }
    if (read_ != INVALID_HANDLE_VALUE) {
        CloseHandle(read_);
        read_ = INVALID_HANDLE_VALUE;
    }
    Unmap();
    cache_.clear();
    writing_.clear();
    pending_.clear();
    units_.Clear();
    writeFailed_ = false;
    unsynced_ = false;
    syncOk_ = true;
    poolUnsynced_ = 0;
}

}  // namespace lnimpl
