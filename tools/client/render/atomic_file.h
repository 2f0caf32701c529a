#pragma once
// One way to write a file the client produces: into a temporary file beside
// it, renamed over the path only when everything was written, so a reader
// never sees half a report and a failed or interrupted run leaves the old
// file as it was.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

class AtomicFile {
public:
    explicit AtomicFile(const QString& path) : file_(path) {}

    // Opens the temporary file; false with error() set when it cannot.
    bool open();
    // Appends `bytes`; a failure is remembered and reported by commit().
    void write(const QByteArray& bytes);
    // Renames the temporary file over the path; false with error() set when
    // anything failed (nothing is then left at the path that was not there).
    bool commit();
    // Drops what was written.
    void cancel() { file_.cancelWriting(); }
    // "cannot write PATH: WHY", in the language installed.
    const QString& error() const { return error_; }

private:
    void failed();

    QSaveFile file_;
    bool ok_ = true;
    QString error_;
};

// Writes `content` to `path` at once; false with `error` set when it cannot.
bool writeWholeFile(const QString& path, const QByteArray& content, QString* error);
