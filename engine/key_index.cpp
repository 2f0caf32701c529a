#include "engine/key_index.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTime>

#include <cstring>
#include <db.h>

namespace {

// Berkeley DB's own messages (a page it cannot write, ...) go to the log
// like every other diagnostic, instead of straight to standard error.
void logDatabaseMessage(const DB_ENV*, const char*, const char* message)
{
    qWarning().noquote() << "Berkeley DB:" << message;
}

}  // namespace

KeyIndex::~KeyIndex()
{
    close();
}

bool KeyIndex::open(const QString& path)
{
    close();
    path_ = path;
    // A file left by an earlier run would make its keys count as seen:
    // remove it, and create the file exclusively so that a stale index is
    // never used (if it cannot be removed, opening fails). Only the owner
    // may read it: the keys hold document numbers.
    errorText_.clear();
    if (path.isEmpty()) {
        errorText_ = QStringLiteral("no folder for the key index");
        return false;
    }
    QFile::remove(path);
    const int created = db_create(&handle_, nullptr, 0);
    if (created != 0) {
        handle_ = nullptr;
        errorText_ = QString::fromLocal8Bit(db_strerror(created));
        return false;
    }
    handle_->set_errcall(handle_, logDatabaseMessage);
    // Large pages and a small cache: measured fastest for one long stream
    // of inserts, and memory stays small however many keys the file has.
    handle_->set_pagesize(handle_, 64 * 1024);
    handle_->set_cachesize(handle_, 0, 4 * 1024 * 1024, 1);
    const QByteArray file = QFile::encodeName(path);
    const int opened = handle_->open(handle_, nullptr, file.constData(), nullptr, DB_BTREE, DB_CREATE | DB_EXCL, 0600);
    if (opened != 0) {
        errorText_ = QString::fromLocal8Bit(db_strerror(opened));
        return false;
    }
    inMemory_ = std::make_unique<KeySet>(memoryBudget_);
    return true;
}

KeyIndex::Insert KeyIndex::insert(const char* key, int size)
{
    if (handle_ && inMemory_) {
        switch (inMemory_->add(key, std::size_t(size))) {
        case KeySet::Add::New:
            return Insert::New;
        case KeySet::Add::Seen:
            qWarning() << "Llave ya existe";
            return Insert::Seen;
        case KeySet::Add::Full:
            break;  // not in memory: the file holds it or takes it
        }
    }
    return insertInFile(key, size);
}

KeyIndex::Insert KeyIndex::insertInFile(const char* key, int size)
{
    if (!handle_) {
        qWarning() << "Error al insertar la data";
        errorText_ = QStringLiteral("the key index is not open");
        return Insert::Failed;
    }
    DBT keyEntry;
    DBT data;
    std::memset(&keyEntry, 0, sizeof keyEntry);
    std::memset(&data, 0, sizeof data);
    keyEntry.data = const_cast<char*>(key);
    keyEntry.size = static_cast<u_int32_t>(size);
    // Only the key matters; nothing is stored with it.
    const int result = handle_->put(handle_, nullptr, &keyEntry, &data, DB_NOOVERWRITE);
    if (result == 0)
        return Insert::New;
    if (result == DB_KEYEXIST) {
        qWarning() << "Llave ya existe";
        return Insert::Seen;
    }
    qWarning() << "Error al insertar la data";
    errorText_ = QString::fromLocal8Bit(db_strerror(result));
    return Insert::Failed;
}

void KeyIndex::close()
{
    inMemory_.reset();
    if (handle_) {
        handle_->close(handle_, DB_NOSYNC);  // the file is deleted anyway
        handle_ = nullptr;
    }
}

void KeyIndex::closeAndRemove()
{
    close();
    if (!path_.isEmpty())
        QFile::remove(path_);
}
