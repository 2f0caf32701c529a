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
    // Appends "-" (when the key is not empty) and then `value`.
    void appendKeyPart(const QString& value);
    const QString& key() const { return key_; }
    // Stores the current key. True when it was new or empty; false when it
    // was seen before or could not be stored. Keys of any length are stored
    // whole.
    bool insertKey();
    // Empties the current key.
    void reset();
    void close();
    // close(), then deletes the file (a missing file is no error).
    void closeAndRemove();
    const QString& path() const { return path_; }

private:
    __db* handle_ = nullptr;
    QString key_;
    QString path_;
    QByteArray buffer_;  // reused for the single-byte form of every key
};

// The code of the duplicate-key error row for a structure: fixed for most
// structures, chosen by the texts the key holds for "012300" and "011100"
// (a text whose first occurrence starts the key does not count), empty for
// structures without one.
QString duplicateCode(const QString& structureCode, const QString& key);
