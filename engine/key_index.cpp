#include "engine/key_index.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTime>

#include <cstring>
#include <db.h>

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
    QFile::remove(path);
    if (db_create(&handle_, nullptr, 0) != 0) {
        handle_ = nullptr;
        return false;
    }
    // Large pages and a small cache: measured fastest for one long stream
    // of inserts, and memory stays small however many keys the file has.
    handle_->set_pagesize(handle_, 64 * 1024);
    handle_->set_cachesize(handle_, 0, 4 * 1024 * 1024, 1);
    const QByteArray file = QFile::encodeName(path);
    return handle_->open(handle_, nullptr, file.constData(), nullptr, DB_BTREE,
                         DB_CREATE | DB_EXCL, 0600) == 0;
}

bool KeyIndex::insert(const char* key, int size)
{
    if (!handle_) {
        qWarning() << "Error al insertar la data";
        return false;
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
        return true;
    if (result == DB_KEYEXIST)
        qWarning() << "Llave ya existe";
    else
        qWarning() << "Error al insertar la data";
    return false;
}

void KeyIndex::close()
{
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
