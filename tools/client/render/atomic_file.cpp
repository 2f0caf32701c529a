/*
 * Carries one ok flag through open, write and commit: the first failure records its message, later
 * writes are skipped, and commit then cancels instead of renaming.
 */
#include "render/atomic_file.h"

#include "words/file_texts.h"

bool AtomicFile::open()
{
    if (!file_.open(QIODevice::WriteOnly))
        failed();
    return ok_;
}

void AtomicFile::write(const QByteArray& bytes)
{
    if (ok_ && file_.write(bytes) != bytes.size())
        failed();
}

bool AtomicFile::commit()
{
    if (!ok_) {
        file_.cancelWriting();
        return false;
    }
    if (!file_.commit())
        failed();
    return ok_;
}

void AtomicFile::failed()
{
    // Only the first failure sets the message, so a later commit error cannot hide the cause.
    if (ok_)
        error_ = cannotWriteFileText(file_.fileName(), file_.errorString());
    ok_ = false;
}

bool writeWholeFile(const QString& path, const QByteArray& content, QString* error)
{
    AtomicFile file(path);
    if (file.open()) {
        file.write(content);
        if (file.commit())
            return true;
    }
    if (error)
        *error = file.error();
    return false;
}
