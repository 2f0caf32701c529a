#pragma once
// The per-validation index of record keys: a Berkeley DB B-tree file with
// no environment, so that the keys of a file of millions of lines live on
// disk, not in memory. One store per line does the duplicate test and the
// insert in one call (no-overwrite put).
//
// Used by one validation's thread only.

#include <QByteArray>
#include <QString>

struct __db;

class KeyIndex {
public:
    KeyIndex() = default;
    ~KeyIndex();
    KeyIndex(const KeyIndex&) = delete;
    KeyIndex& operator=(const KeyIndex&) = delete;

    // Creates the B-tree file at `path` (mode 0600) and opens it. A file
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
    // Why the last open() or insert() failed.
    const QString& errorText() const { return errorText_; }
    void close();
    // close(), then deletes the file (a missing file is no error).
    void closeAndRemove();
    const QString& path() const { return path_; }

private:
    __db* handle_ = nullptr;
    QString path_;
    QString errorText_;
};
