#include "engine/key_index.h"

#include <QDebug>
#include <QFile>

#include <cstring>
#include <db.h>

namespace {

// The Latin-1 form of `text` in `out`, reusing out's memory; a character
// outside Latin-1 becomes "?", as QString::toLatin1 writes it.
void toSingleByte(const QString& text, QByteArray& out)
{
    out.resize(text.size());
    char* bytes = out.data();
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const ushort u = chars[i].unicode();
        bytes[i] = u > 0xff ? '?' : char(u);
    }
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
    reset();
    // A file left by an earlier run would make its keys count as seen:
    // remove it, and create the file exclusively so that a stale index is
    // never used (if it cannot be removed, opening fails). Only the owner
    // may read it: the keys hold document numbers.
    QFile::remove(path);
    if (db_create(&handle_, nullptr, 0) != 0) {
        handle_ = nullptr;
        return false;
    }
    // A larger cache keeps the upper levels of a big index in memory.
    handle_->set_cachesize(handle_, 0, 16 * 1024 * 1024, 1);
    const QByteArray file = QFile::encodeName(path);
    return handle_->open(handle_, nullptr, file.constData(), nullptr, DB_BTREE,
                         DB_CREATE | DB_EXCL, 0600) == 0;
}

void KeyIndex::appendKeyPart(const QString& value)
{
    if (!key_.isEmpty())
        key_.append(QLatin1Char('-'));
    key_.append(value);
}

bool KeyIndex::insertKey()
{
    if (key_.isEmpty())
        return true;
    if (!handle_) {
        qWarning() << "Error al insertar la data";
        return false;
    }
    toSingleByte(key_, buffer_);
    DBT key;
    DBT data;
    std::memset(&key, 0, sizeof key);
    std::memset(&data, 0, sizeof data);
    key.data = buffer_.data();
    key.size = static_cast<u_int32_t>(buffer_.size());
    data.data = buffer_.data();  // the data stored with a key is the key itself
    data.size = key.size;
    const int result = handle_->put(handle_, nullptr, &key, &data, DB_NOOVERWRITE);
    if (result == 0)
        return true;
    if (result == DB_KEYEXIST)
        qWarning() << "Llave ya existe";
    else
        qWarning() << "Error al insertar la data";
    return false;
}

void KeyIndex::reset()
{
    key_.truncate(0);  // keeps the capacity for the next line's key
}

void KeyIndex::close()
{
    if (handle_) {
        handle_->close(handle_, 0);
        handle_ = nullptr;
    }
}

void KeyIndex::closeAndRemove()
{
    close();
    if (!path_.isEmpty())
        QFile::remove(path_);
}

namespace {

struct FixedCode {
    const char* structure;
    const char* code;
};

const FixedCode kFixedCodes[] = {
    {"010400", "EPE1.12"}, {"010500", "EPR1.10"}, {"010600", "EPR1.11"},
    {"010900", "EPR1.12"}, {"011000", "EPR1.13"}, {"011700", "ETR11.4"},
    {"012900", "ETR23.11"}, {"013000", "ETR24.1"}, {"013100", "EPE1.1"},
};

struct KeyedCode {
    const char* structure;
    const char* text;
    const char* code;
};

// Tried in this order; the first text found decides.
const KeyedCode kKeyedCodes[] = {
    {"012300", "-4-", "ETE2.3"},    {"012300", "-5-", "EPF9.3"},
    {"011100", "-1-1-", "ETR1.14"}, {"011100", "-1-2-", "ETR2.19"},
    {"011100", "-1-3-", "ETR15.28"}, {"011100", "-1-4-", "ETR16.23"},
    {"011100", "-1-5-", "ETR17.18"}, {"011100", "-2-1-", "EPN1.10"},
    {"011100", "-4-1-", "ETE3.10"}, {"011100", "-4-5-", "ETE4.14"},
    {"011100", "-5-1-", "EPF10.12"},
};

}  // namespace

QString duplicateCode(const QString& structureCode, const QString& key)
{
    for (const FixedCode& entry : kFixedCodes) {
        if (structureCode == QLatin1String(entry.structure))
            return QLatin1String(entry.code);
    }
    for (const KeyedCode& entry : kKeyedCodes) {
        // Searched from the key's start; a text whose first occurrence is
        // at the very first character counts as not found.
        if (structureCode == QLatin1String(entry.structure)
            && key.indexOf(QLatin1String(entry.text)) > 0)
            return QLatin1String(entry.code);
    }
    return QString();
}
