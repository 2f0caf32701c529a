#pragma once
// The per-validation index of record keys. Keys go into an exact set in
// memory (KeySet) up to a budget of bytes; once it is full, every further
// new key goes into a Berkeley DB B-tree file with no environment, so that
// the keys of a file of any size fit in bounded memory. A key is looked up
// in memory first and then, once keys have spilled, in the file: each key
// lives in exactly one of the two, so the answer is the same whichever holds
// it. One store per key does the duplicate test and the insert in one call.
//
// Used by one validation's thread only.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <memory>

#include "engine/key_set.h"

struct __db;

class KeyIndex {
public:
    // 20 MiB, table included: about 1,050,000 keys of a document type,
    // number and country (KeySet); sized so that a run of a few million
    // lines stays under 80 MB in all.
    static constexpr std::size_t kDefaultMemoryBytes = std::size_t(20) << 20;

    KeyIndex() = default;
    ~KeyIndex();
    KeyIndex(const KeyIndex&) = delete;
    KeyIndex& operator=(const KeyIndex&) = delete;

    // The memory the next open() gives the keys held in memory (arena and
    // table); 0 sends every key to the file.
    void setMemoryBudget(std::size_t bytes) { memoryBudget_ = bytes; }

    // Creates the B-tree file at `path` (mode 0600) and opens it, and an
    // empty set in memory. A file
    // left at the same path by an earlier run is replaced, so its keys never
    // count as seen. False when the file cannot be created or opened.
    bool open(const QString& path);
    enum class Insert {
        New,     // stored
        Seen,    // stored before: a repeated key
        Failed,  // could not be stored (errorText() says why)
    };
    // Stores a key of `size` bytes; keys of any length are stored whole.
    Insert insert(const char* key, int size);
    // A hint that insert(key, size) comes soon (see KeySet::prefetch).
    void prefetch(const char* key, int size) const
    {
        if (inMemory_)
            inMemory_->prefetch(key, std::size_t(size));
    }
    // Why the last open() or insert() failed.
    const QString& errorText() const { return errorText_; }
    void close();
    // close(), then deletes the file (a missing file is no error).
    void closeAndRemove();
    const QString& path() const { return path_; }

private:
    Insert insertInFile(const char* key, int size);

    std::size_t memoryBudget_ = kDefaultMemoryBytes;
    std::unique_ptr<KeySet> inMemory_;
    __db* handle_ = nullptr;
    QString path_;
    QString errorText_;
};
