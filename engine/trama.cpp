/*
 * Validates one pipe-delimited data file against a structure definition and records each problem
 * as a row through a prepared INSERT. decode() parses the base64 JSON definition into the column
 * list, then opens the data file and the key index. prepareStatements() must run before any
 * processLine(), because every error row goes through errorInsert_. Each processLine() call reads
 * one line, checks its shape and then each column, and builds the line's key from its key columns
 * to detect repeats. The structure rule runs only for a line that added no error row. errorCount
 * and lineNumber carry across lines, and columns_ hold the current line's values.
 */
#include "engine/trama.h"

#include <QDebug>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTime>
#include <cstring>

#include "catalogue/catalogue.h"
#include "engine/index_files.h"
#include "engine/progress.h"
#include "engine/structure_sql.h"
#include "rules/rule_registry.h"
#include "rules/sql_params.h"

namespace {

// Document types whose empty country column means Peru (604) in error rows,
// and those for which an "fIndice12" column defaults to 604.
bool defaultsCountryInIdentity(int type)
{
    return type == 1 || type == 4 || type == 11;
}

// Applies only to an empty required column whose default kind is Index12; an empty optional column
// never reaches the defaults.
bool defaultsCountryInColumn(int type)
{
    return type == 1 || type == 4 || type == 9 || type == 22 || type == 23;
}

bool endsWithBar(const QString& line)
{
    // For example, with two columns, "a|b|\n" passes; "a|b|c\n" also splits into three parts but
    // fails this test and gives EPR1.59.
    return line.endsWith(QLatin1String("|\r\n")) || line.endsWith(QLatin1String("|\n"))
        || line.endsWith(QLatin1Char('|'));
}

// Fill-in values used by checkColumns.
const QString kIndex11Default = QStringLiteral("01/01/1900");
const QString kCountryPeru = QStringLiteral("604");
const QString kIndex13Default = QStringLiteral("000000000000");
const QString kEmptyText = QStringLiteral("");

// Binds a text parameter of an error row. A null text (a missing finding
// key, the identity of a rejected line) binds as an empty text, never as
// SQL NULL.
void bindText(QSqlQuery& query, int index, const QString& text)
{
    query.bindValue(paramName(index), text.isNull() ? kEmptyText : text);
}

// Parses the decoded definition into `definition`. False when the bytes are
// not one JSON value; a value that is not an object gives an empty map.
bool parseDefinition(const QByteArray& json, QVariantMap& definition)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error == QJsonParseError::NoError) {
        definition = document.isObject() ? document.object().toVariantMap() : QVariantMap();
        return true;
    }
    // The document parser takes only an object or an array at the top; a
    // lone number, text, boolean or null is valid JSON all the same. Inside
    // brackets it is the one element of an array.
    definition.clear();
    // For example, "42" fails above; "[42]" parses to a single element, so it gives true with an
    // empty map. "1,2" becomes "[1,2]", which has two elements, so it gives false.
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + json + ']', &error);
    return error.error == QJsonParseError::NoError && wrapped.array().size() == 1;
}

}  // namespace

// Keeps the code for errorCode() and returns false, so each check in decode can end with `return
// fail(...)`.
bool Trama::fail(const char* code)
{
    errorCode_ = QLatin1String(code);
    return false;
}

bool Trama::decode(const QString& requestText)
{
    QVariantMap definition;
    // Text that is not base64, and bytes that are not JSON, both end here as 900.
    if (!parseDefinition(QByteArray::fromBase64(requestText.toLatin1()), definition))
        return fail("900");

    structureCode = definition.value(QStringLiteral("codigo")).toString();
    if (structureCode.isEmpty())
        return fail("901");
    dataPath = definition.value(QStringLiteral("path")).toString();
    if (dataPath.isEmpty())
        return fail("903");
    indexPath = newIndexFilePath();
    // The rule may be null; runStructureRule then returns an empty result.
    structureRule = findStructureRule(definition.value(QStringLiteral("funcion")).toString());
    // A missing or non-numeric "ncolumnas" reads as 0 and gives 904.
    columnCount = definition.value(QStringLiteral("ncolumnas")).toInt();
    if (columnCount < 1)
        return fail("904");
    description = definition.value(QStringLiteral("descripcion")).toString();
    if (!readColumns(definition.value(QStringLiteral("columnas")).toList()))
        return fail("909");
    // For example, "ncolumnas" 5 with four column objects gives 905; a "columnas" that is not a
    // list reads as empty and also fails here.
    if (columns_.size() != columnCount)
        return fail("905");

    dataFile_.setFileName(dataPath);
    if (!dataFile_.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail("906");
    if (dataFile_.size() == 0) {
        dataFile_.close();
        return fail("907");
    }
    if (!keyIndex_.open(indexPath)) {
        dataFile_.close();
        keyIndex_.closeAndRemove();
        return fail("908");
    }
    return true;
}

bool Trama::readColumns(const QVariantList& columnObjects)
{
    // Columns are appended in file order, so columns_[c - 1] is column c of each line.
    for (const QVariant& element : columnObjects) {
        const QVariantMap object = element.toMap();
        ColumnDef column;
        if (!column.setLengthText(object.value(QStringLiteral("lo")).toString()))
            return false;
        column.setConstant(object.value(QStringLiteral("cv")).toString());
        column.setRequired(object.value(QStringLiteral("ob")).toBool());
        column.setKeyColumn(object.value(QStringLiteral("ie")).toBool());
        column.setAccumulate(object.value(QStringLiteral("ac")).toBool());
        column.setConsecutive(object.value(QStringLiteral("co")).toBool());
        // A pattern number outside the list selects no pattern.
        column.setPattern(patternAt(object.value(QStringLiteral("pt")).toString().toInt()));
        column.setGroup(object.value(QStringLiteral("pr")).toString());
        column.setRuleName(object.value(QStringLiteral("fu")).toString());
        column.setAttribute(QStringLiteral(" "));
        columns_.append(column);
    }
    return true;
}

void Trama::prepareStatements(const QSqlDatabase& db)
{
    structureInsert_ = std::make_unique<QSqlQuery>(db);
    structureInsert_->prepare(structureInsertText(structureCode));
    errorInsert_ = std::make_unique<QSqlQuery>(db);
    errorInsert_->prepare(errorInsertText());
    // Computed once, so employer must already hold its process number when this runs.
    processNumberText_ = QString::number(employer.processNumber);
}

void Trama::finishStatements()
{
    structureInsert_.reset();
    errorInsert_.reset();
}

void Trama::closeFiles()
{
    dataFile_.close();
    keyIndex_.closeAndRemove();
}

bool Trama::readLine()
{
    // One reused buffer, grown for long lines: reading costs no allocation
    // per line beyond the decoded text.
    if (lineBuffer_.size() < 4096)
        lineBuffer_.resize(4096);
    qint64 length = 0;
    for (;;) {
        const qint64 room = lineBuffer_.size() - length;
        // QIODevice::readLine stores at most room - 1 bytes plus a terminating NUL, so a full
        // chunk returns exactly room - 1.
        const qint64 got = dataFile_.readLine(lineBuffer_.data() + length, room);
        if (got <= 0)
            break;
        // A CR LF split between two reads of a long line: the text-mode
        // translation saw the CR without its LF, so drop it here.
        if (length > 0 && lineBuffer_.at(length - 1) == '\r' && lineBuffer_.at(length) == '\n') {
            // Removing the CR shifts the bytes just read left by one; the resize then restores the
            // buffer size that the test below compares against.
            lineBuffer_.remove(length - 1, 1);
            lineBuffer_.resize(lineBuffer_.size() + 1);
            --length;
        }
        length += got;
        // A full buffer without '\n' means the line continues. For example, a 5000-byte line first
        // fills 4095 bytes, the buffer doubles to 8192, and the next read appends the remaining
        // 905 bytes.
        if (lineBuffer_.at(length - 1) == '\n' || length < lineBuffer_.size() - 1)
            break;
        lineBuffer_.resize(lineBuffer_.size() * 2);
    }
    // A NUL byte ends the line's text; the bytes after it are dropped.
    const void* nul = std::memchr(lineBuffer_.constData(), '\0', size_t(length));
    if (nul)
        length = static_cast<const char*>(nul) - lineBuffer_.constData();
    if (length == 0)
        return false;
    // Latin-1 maps each byte to one character, so the length returned by processLine counts bytes,
    // line end included.
    line_ = QString::fromLatin1(lineBuffer_.constData(), int(length));
    // The buffer shrinks only after a line over 1 MiB is followed by one under 64 KiB, so a run of
    // long lines does not reallocate each time.
    if (lineBuffer_.size() > (1 << 20) && length < (1 << 16))
        lineBuffer_.resize(4096);  // give a huge line's memory back
    return true;
}

int Trama::processLine()
{
    if (!readLine())
        return 0;
    const int errorsBefore = errorCount;
    // Counted for every line read, rejected ones included, so error rows carry the line's position
    // in the file.
    ++lineNumber;

    const QStringList parts = line_.split(QLatin1Char('|'));
    // A wrong count is written as code "001" at column 0 with an empty identity.
    if (parts.size() != columnCount + 1)
        writeNumberedError(1, 0, kEmptyText, kEmptyText, kEmptyText);
    else if (!endsWithBar(line_))
        writeError(QStringLiteral("EPR1.59"), 0, kEmptyText, kEmptyText, kEmptyText);
    else
        checkWellFormedLine(parts, errorsBefore);
    return line_.size();
}

void Trama::checkWellFormedLine(const QStringList& parts, int errorsBefore)
{
    const QString tipDoc = parts.at(0).trimmed();
    const QString numDoc = parts.value(1).trimmed();
    // With a single column, the split has two parts, so this gives a null text, which bindText
    // writes as empty.
    QString codPais = parts.value(2).trimmed();
    if (codPais.isEmpty() && defaultsCountryInIdentity(tipDoc.toInt()))
        codPais = kCountryPeru;

    // Set when any key column fails; the line's key is then incomplete and is not looked up.
    bool skipKey = false;
    checkColumns(parts, tipDoc, numDoc, codPais, skipKey);
    // A false from insertKey is recorded as a duplicate row.
    if (!skipKey && !keyIndex_.insertKey())
        writeDuplicateError(keyIndex_.key(), 0, tipDoc, numDoc, codPais);
    // Clears the key parts so the next line starts its key from nothing.
    keyIndex_.reset();

    // Only a line without any error row reaches its structure rule.
    if (errorCount != errorsBefore)
        return;
    const ErrorList result = runStructureRule(tipDoc, numDoc, codPais);
    if (result.hasErrors())
        writeFindings(result);
    // Merged into this object, after any findings have been written.
    if (result.hasAttributes())
        mergeAttributes(*this, result);
}

void Trama::checkColumns(const QStringList& parts, const QString& tipDoc, const QString& numDoc,
                         const QString& codPais, bool& skipKey)
{
    const int documentType = tipDoc.toInt();
    for (int c = 1; c <= columnCount; ++c) {
        ColumnDef& column = columns_[c - 1];
        // The raw value is stored even when the column is skipped, so the structure rule sees the
        // whole current line.
        column.setValue(parts.at(c - 1));
        if (column.value().isEmpty() && !column.required())
            continue;

        // Only required columns reach this point when empty, so Index11 and Index12 fill only
        // required columns. Index13 replaces every non-empty value.
        switch (column.defaultKind()) {
        case ColumnDef::DefaultKind::Index11:
            if (column.value().isEmpty())
                column.setValue(kIndex11Default);
            break;
        case ColumnDef::DefaultKind::Index12:
            if (column.value().isEmpty() && defaultsCountryInColumn(documentType))
                column.setValue(kCountryPeru);
            break;
        case ColumnDef::DefaultKind::Index13:
            column.setValue(kIndex13Default);
            break;
        case ColumnDef::DefaultKind::None:
            break;
        }

        const bool key = column.keyColumn();
        // An Index12 column stays empty for document types outside the list and is reported as
        // EPR1.38.
        if (column.value().isEmpty()) {
            writeError(QStringLiteral("EPR1.38"), c, tipDoc, numDoc, codPais);
            skipKey |= key;
            continue;
        }
        // A constant column skips the length, pattern, rule and group checks.
        if (column.isConstant()) {
            skipKey |= key;
            continue;
        }
        if (!column.lengthOk()) {
            skipKey |= key;
            writeError(QStringLiteral("EPR1.39"), c, tipDoc, numDoc, codPais);
            continue;
        }
        if (!column.patternOk()) {
            skipKey |= key;
            writeError(QStringLiteral("EPR1.36"), c, tipDoc, numDoc, codPais);
            continue;
        }
        // Rule findings and a group miss can both be reported for the same column; the earlier
        // checks stop at the first failure.
        const ErrorList ruleResult = column.runRule(tipDoc, numDoc, codPais);
        if (ruleResult.hasErrors()) {
            skipKey |= key;
            writeFindings(ruleResult);
        }
        if (!column.group().isEmpty() && !groupContains(column.group(), column.value())) {
            skipKey |= key;
            writeError(QStringLiteral("EPR1.37"), c, tipDoc, numDoc, codPais);
        }
        // Key parts are appended in column order, and a failing key column still appends its part
        // once skipKey is set.
        if (key)
            keyIndex_.appendKeyPart(column.value());
    }
}

void Trama::bindRow(int column, const QString& code, const QString& description, const QString& tipDoc,
                    const QString& numDoc, const QString& codPais)
{
    errorInsert_->bindValue(paramName(0), structureCode);
    errorInsert_->bindValue(paramName(1), processNumberText_);
    // The line number is narrowed to int for the bound parameter.
    errorInsert_->bindValue(paramName(2), int(lineNumber));
    errorInsert_->bindValue(paramName(3), column);
    bindText(*errorInsert_, 4, code);
    bindText(*errorInsert_, 5, description);
    bindText(*errorInsert_, 6, tipDoc);
    bindText(*errorInsert_, 7, numDoc);
    bindText(*errorInsert_, 8, codPais);
}

void Trama::writeError(const QString& code, int column, const QString& tipDoc,
                       const QString& numDoc, const QString& codPais)
{
    bindRow(column, code, kEmptyText, tipDoc, numDoc, codPais);
    if (!errorInsert_->exec())
        qDebug().noquote() << "Error-1:" << ('"' + errorInsert_->lastError().text() + '"');
    // Counted even when exec fails, so the test in checkWellFormedLine counts attempted rows.
    ++errorCount;
}

void Trama::writeNumberedError(int code, int column, const QString& tipDoc,
                               const QString& numDoc, const QString& codPais)
{
    // For example, code 1 becomes "001": padded to three digits with zeros.
    writeError(QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')), column, tipDoc, numDoc,
               codPais);
}

void Trama::writeFindings(const ErrorList& errors)
{
    for (const QVariant& item : errors.findings) {
        const QVariantMap finding = item.toMap();
        // A finding without "col" binds column 0; missing text keys are null and bind as empty
        // text.
        bindRow(finding.value(QStringLiteral("col")).toInt(), finding.value(QStringLiteral("cod")).toString(),
                finding.value(QStringLiteral("des")).toString(), finding.value(QStringLiteral("tipDoc")).toString(),
                finding.value(QStringLiteral("numDoc")).toString(),
                finding.value(QStringLiteral("codPais")).toString());
        if (!errorInsert_->exec())
            qDebug().noquote() << "Error-2:" << ('"' + errorInsert_->lastError().text() + '"');
        ++errorCount;
    }
}

void Trama::writeDuplicateError(const QString& key, int column, const QString& tipDoc,
                                const QString& numDoc, const QString& codPais)
{
    bindRow(column, duplicateCode(structureCode, key), kEmptyText, tipDoc, numDoc, codPais);
    if (!errorInsert_->exec())
        qDebug().noquote() << "Error-0:" << ('"' + errorInsert_->lastError().text() + '"');
    ++errorCount;
}

ErrorList Trama::runStructureRule(const QString& tipDoc, const QString& numDoc,
                                  const QString& codPais)
{
    if (!structureRule)
        return ErrorList();
    QVariantMap record;
    // The structure rule gets the identity resolved for this line, including the 604 country
    // default, together with columns_ holding this line's values.
    record.insert(QStringLiteral("numeroLinea"), lineNumber);
    record.insert(QStringLiteral("tipDoc"), tipDoc);
    record.insert(QStringLiteral("numDoc"), numDoc);
    record.insert(QStringLiteral("codPais"), codPais);
    return structureRule(columns_, record, *structureInsert_, employer);
}
