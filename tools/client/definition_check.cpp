/*
 * Checks a structure definition, held as a JSON object, before it is sent, and reads from the
 * installation's SQLite catalogue the facts that some of those checks need. readCatalogueFacts
 * opens the database read-only under its own connection name, collects the code-list groups and
 * the number of patterns, and closes it again. checkDefinition hands the definition and those
 * facts to a Checker, which runs its checks in a fixed order (keys, structure code and rule,
 * columns, request length) and collects every problem rather than stopping at the first.
 * problemLine turns one problem into a printable line. When the catalogue could not be read, only
 * the pattern and code-list checks are skipped.
 */
#include "definition_check.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "definition.h"

namespace {

// The eleven structure codes accepted in "codigo". A structure rule name is "f" followed by one of
// these codes, so checkStructure also uses this list to check "funcion".
const char* const kStructureCodes[] = {"010400", "010500", "010600", "010900", "011000", "011100",
                                       "011700", "012300", "012900", "013000", "013100"};
// Column rules the service binds by name; "fIndice13" only gives a default.
const char* const kColumnRules[] = {"fcFecha", "fcPositivo", "fIndice11", "fIndice12", "fIndice13"};

// The JSON type a known key must have. hasType gives the test for each type and typeName gives the
// wording used in messages.
enum class Type { Text, Number, Boolean, Array };

// One allowed key name and the type its value must have. The two lists below give the keys of a
// definition and the keys of a column object.
struct Key {
    const char* name;
    Type type;
};

// Keys a definition may hold. checkKeys reports any other top-level key as unknown, and it reports
// a known key with a wrong-typed value once. The later checks skip such values so the problem is
// not reported twice.
const Key kDefinitionKeys[] = {
    {"codigo", Type::Text}, {"path", Type::Text},       {"funcion", Type::Text},
    {"ncolumnas", Type::Number}, {"descripcion", Type::Text}, {"columnas", Type::Array},
};
// Keys a column object may hold. They are checked the same way, with the prefix "columnas[i]." so
// that each problem names its column.
const Key kColumnKeys[] = {
    {"lo", Type::Text},    {"cv", Type::Text},    {"ob", Type::Boolean}, {"ie", Type::Boolean}, {"ac", Type::Boolean},
    {"co", Type::Boolean}, {"pt", Type::Text},    {"pr", Type::Text},    {"fu", Type::Text},
};

// Exact, case-sensitive comparison against a fixed list. An empty value matches nothing, because
// no entry is empty.
template <size_t N>
bool oneOf(const QString& value, const char* const (&list)[N])
{
    for (const char* entry : list) {
        if (value == QLatin1String(entry))
            return true;
    }
    return false;
}

// Joins the list's entries with ", " for messages that name the allowed values.
template <size_t N>
QString joined(const char* const (&list)[N])
{
    QStringList words;
    for (const char* entry : list)
        words.append(QLatin1String(entry));
    return words.join(QStringLiteral(", "));
}

// A JSON null fails every type, and any number passes Type::Number, fraction or not.
bool hasType(const QJsonValue& value, Type type)
{
    switch (type) {
    case Type::Text:
        return value.isString();
    case Type::Number:
        return value.isDouble();
    case Type::Boolean:
        return value.isBool();
    case Type::Array:
        return value.isArray();
    }
    return false;
}

// Wording for messages such as "must be a number without quotes, not "3"".
QString typeName(Type type)
{
    switch (type) {
    case Type::Text:
        return QStringLiteral("a text in quotes");
    case Type::Number:
        return QStringLiteral("a number without quotes");
    case Type::Boolean:
        return QStringLiteral("true or false without quotes");
    case Type::Array:
        return QStringLiteral("a list in brackets");
    }
    return QString();
}

// Shows a value in a message as it looks in the JSON. Strings get double quotes, numbers go
// through QString::number (so 3.0 shows as 3), and arrays and objects are named only by their
// kind.
QString shown(const QJsonValue& value)
{
    if (value.isString())
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isNull())
        return QStringLiteral("null");
    return value.isArray() ? QStringLiteral("a list") : QStringLiteral("an object");
}

// A length text as the service parses it: "0", N, &N, N.M, &N.M, &N.&M,
// N.&M or N-M with N < M.
bool validLengthText(const QString& source)
{
    // Capture group 1 is the whole alternation. Groups 2 and 3 are filled only by the N-M form.
    // The text is trimmed first, so surrounding spaces are allowed.
    static const QRegularExpression form(QStringLiteral("^(0|&?\\d+|&?\\d+\\.&?\\d+|(\\d+)-(\\d+))$"));
    const QString text = source.trimmed();
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    // This branch is reached only for N-M. For example "2-5" passes, while "5-2" and "4-4" fail.
    if (!match.captured(2).isEmpty())
        return match.captured(2).toInt() < match.captured(3).toInt();
    return true;
}

// Collects the problems of one definition. It keeps a reference to the catalogue facts, so those
// facts must outlive the Checker, which they do in checkDefinition.
class Checker {
public:
    Checker(const CatalogueFacts& catalogue) : catalogue_(catalogue) {}

    // Each step appends to problems_, and the list comes back in step order. problems_ is never
    // cleared, so each Checker is meant for one run.
    QList<DefinitionProblem> run(const QJsonObject& definition)
    {
        checkKeys(definition, kDefinitionKeys, QString());
        checkStructure(definition);
        checkColumns(definition);
        checkLength(definition);
        return problems_;
    }

private:
    // An empty `where` marks a problem of the whole request, which problemLine prints without a
    // location.
    void add(const QString& where, const QString& text) { problems_.append({where, text}); }

    template <size_t N>
    void checkKeys(const QJsonObject& object, const Key (&keys)[N], const QString& prefix)
    {
        // For each key of the object, looks for it in the allowed list and then tests the value's
        // type. A matched key with a correct type adds nothing.
        for (auto it = object.begin(); it != object.end(); ++it) {
            const Key* key = nullptr;
            for (const Key& candidate : keys) {
                if (it.key() == QLatin1String(candidate.name))
                    key = &candidate;
            }
            // The message for an unknown key lists every allowed key, so a misspelling can be
            // spotted.
            if (!key) {
                QStringList names;
                for (const Key& candidate : keys)
                    names.append(QLatin1String(candidate.name));
                add(prefix + it.key(), QStringLiteral("unknown key, which the service ignores; the keys are %1")
                                           .arg(names.join(QStringLiteral(", "))));
            } else if (!hasType(it.value(), key->type)) {
                add(prefix + it.key(), QStringLiteral("must be %1, not %2").arg(typeName(key->type), shown(it.value())));
            }
        }
    }

    // A missing "codigo", or one holding an empty string, is reported as missing. A non-string
    // value also gives an empty toString(), but the inner test keeps it silent because checkKeys
    // has already reported it.
    void checkStructure(const QJsonObject& definition)
    {
        const QJsonValue code = definition.value(QStringLiteral("codigo"));
        if (code.isUndefined() || code.toString().isEmpty()) {
            if (code.isUndefined() || code.isString())
                add(QStringLiteral("codigo"), QStringLiteral("the structure code is missing (the service refuses "
                                                             "the definition with set-up code 901)"));
        } else if (code.isString() && !oneOf(code.toString(), kStructureCodes)) {
            add(QStringLiteral("codigo"), QStringLiteral("\"%1\" is not one of the eleven structures: %2")
                                              .arg(code.toString(), joined(kStructureCodes)));
        }
        // A wrong-typed "funcion" was already reported, so the rule checks are skipped. A missing
        // one goes on as an empty name.
        const QJsonValue rule = definition.value(QStringLiteral("funcion"));
        if (!rule.isUndefined() && !rule.isString())
            return;  // reported as a wrong type
        const QString name = rule.toString();
        // For example, code "010400" gives the expected rule "f010400". With a missing or unknown
        // code this is just "f", and the hints below are left out because oneOf fails.
        const QString expected = QLatin1Char('f') + code.toString();
        // An empty or missing rule is reported. The expected rule is suggested only when the code
        // is one of the eleven.
        if (name.isEmpty()) {
            add(QStringLiteral("funcion"),
                QStringLiteral("no structure rule: the service would check the columns only and store no record%1")
                    .arg(oneOf(code.toString(), kStructureCodes) ? QStringLiteral(" (give \"%1\")").arg(expected)
                                                                 : QString()));
        } else if (!name.startsWith(QLatin1Char('f')) || !oneOf(name.mid(1), kStructureCodes)) {
            // Covers names without the leading "f" or with an unknown code after it, such as
            // "g010400" or "f999999".
            add(QStringLiteral("funcion"), QStringLiteral("\"%1\" is no structure rule, so no record would be checked "
                                                          "or stored; the rules are \"f\" and the structure code%2")
                                               .arg(name)
                                               .arg(oneOf(code.toString(), kStructureCodes)
                                                        ? QStringLiteral(", here \"%1\"").arg(expected)
                                                        : QString()));
        } else if (oneOf(code.toString(), kStructureCodes) && name != expected) {
            // A valid rule of another structure, for example codigo "010500" with funcion
            // "f010400". This is reported only when the code itself is known.
            add(QStringLiteral("funcion"), QStringLiteral("\"%1\" is the rule of another structure; structure %2 "
                                                          "has the rule \"%3\"")
                                               .arg(name, code.toString(), expected));
        }
    }

    // columnsValue.toArray() gives an empty array when "columnas" is missing or is not an array,
    // so the count is then compared with 0. A non-number "ncolumnas" is left to checkKeys. Only
    // the first count problem that applies is reported. For example, 3 with two column objects
    // gives "says 3 columns but "columnas" holds 2 column objects", and 2.5 also differs from any
    // whole count.
    void checkColumns(const QJsonObject& definition)
    {
        const QJsonValue countValue = definition.value(QStringLiteral("ncolumnas"));
        const QJsonValue columnsValue = definition.value(QStringLiteral("columnas"));
        const QJsonArray columns = columnsValue.toArray();
        if (countValue.isUndefined())
            add(QStringLiteral("ncolumnas"), QStringLiteral("the column count is missing (the service refuses the "
                                                            "definition with set-up code 904)"));
        else if (countValue.isDouble() && countValue.toDouble() < 1)
            add(QStringLiteral("ncolumnas"), QStringLiteral("the column count must be 1 or more"));
        else if (countValue.isDouble() && countValue.toDouble() != double(columns.size()))
            add(QStringLiteral("ncolumnas"), QStringLiteral("says %1 columns but \"columnas\" holds %2 column objects")
                                                 .arg(countValue.toDouble())
                                                 .arg(columns.size()));
        // A wrong-typed "columnas" was already reported by checkKeys, so only its absence is added
        // here.
        if (columnsValue.isUndefined())
            add(QStringLiteral("columnas"), QStringLiteral("the column objects are missing"));
        for (int i = 0; i < columns.size(); ++i) {
            // Positions in messages count from 1, so the first column is "columnas[1]".
            const QString where = QStringLiteral("columnas[%1]").arg(i + 1);
            if (!columns.at(i).isObject()) {
                add(where, QStringLiteral("must be an object in braces, not %1").arg(shown(columns.at(i))));
                continue;
            }
            checkColumn(columns.at(i).toObject(), where + QLatin1Char('.'));
        }
    }

    // Checks one column in this order: its keys, its length text, its column rule, and then the
    // two checks that need the catalogue.
    void checkColumn(const QJsonObject& column, const QString& prefix)
    {
        checkKeys(column, kColumnKeys, prefix);
        const QJsonValue lo = column.value(QStringLiteral("lo"));
        // A non-string "lo" is left to checkKeys. Only a missing one or a string of the wrong form
        // is reported here.
        if (lo.isUndefined())
            add(prefix + QStringLiteral("lo"), QStringLiteral("the length text is missing (the service refuses the "
                                                              "definition with set-up code 909)"));
        else if (lo.isString() && !validLengthText(lo.toString()))
            add(prefix + QStringLiteral("lo"),
                QStringLiteral("\"%1\" is no length text the service reads (set-up code 909); the forms are 0, N, "
                               "&N, N.M, &N.M, &N.&M, N.&M and N-M with N below M")
                    .arg(lo.toString()));

        // toString() is empty for a missing or non-string "fu", so those cases add nothing here.
        const QString rule = column.value(QStringLiteral("fu")).toString();
        if (!rule.isEmpty() && !oneOf(rule, kColumnRules))
            add(prefix + QStringLiteral("fu"), QStringLiteral("\"%1\" is no column rule, so the column would go "
                                                              "unchecked; the rules are %2")
                                                   .arg(rule, joined(kColumnRules)));
        // Without catalogue facts the pattern number and code list cannot be judged, so both
        // checks are skipped.
        if (!catalogue_.read)
            return;
        const QString pattern = column.value(QStringLiteral("pt")).toString();
        if (!pattern.isEmpty()) {
            bool number = false;
            // "pt" must be a whole number from 1 to patternCount. With 40 patterns, "41", "0" and
            // "a" are all reported, and so is "3.5", because toInt fails on it.
            const int position = pattern.toInt(&number);
            if (!number || position < 1 || position > catalogue_.patternCount)
                add(prefix + QStringLiteral("pt"), QStringLiteral("\"%1\" is outside the catalogue's pattern list "
                                                                  "(1 to %2), so no pattern would be checked")
                                                       .arg(pattern)
                                                       .arg(catalogue_.patternCount));
        }
        const QString group = column.value(QStringLiteral("pr")).toString();
        // The group must equal one of the groups read from the catalogue exactly. A missing or
        // empty "pr" adds nothing.
        if (!group.isEmpty() && !catalogue_.groups.contains(group))
            add(prefix + QStringLiteral("pr"), QStringLiteral("the catalogue holds no code list \"%1\", so every "
                                                              "value would be refused (EPR1.37)")
                                                   .arg(group));
    }

    // Measures the request that would be built from this definition and compares its size with
    // kMaxRequestBytes. The problem has no location, so problemLine shows its text alone.
    void checkLength(const QJsonObject& definition)
    {
        const int bytes = validationRequest(definition).size();
        if (bytes > kMaxRequestBytes)
            add(QString(), QStringLiteral("the request would be %1 bytes long, more than the %2 the service reads "
                                          "in one piece: shorten the data file's path or the definition")
                               .arg(bytes)
                               .arg(kMaxRequestBytes));
    }

    const CatalogueFacts& catalogue_;
    QList<DefinitionProblem> problems_;
};

}  // namespace

// The connection name is fixed, so calls must not overlap. The inner block destroys the
// QSqlDatabase handle before removeDatabase, which Qt expects so that no handle to the connection
// is left when it is removed.
CatalogueFacts readCatalogueFacts(const QString& dbPath)
{
    CatalogueFacts facts;
    const QString name = QStringLiteral("ovanza-client-catalogue");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        // Opens read-only, and waits up to 10000 ms for a lock another process holds instead of
        // failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            facts.error = db.lastError().text();
        } else {
            // The same groups as the service loads at start-up.
            QSqlQuery groups(db);
            QSqlQuery patterns(db);
            // facts.read becomes true only when both queries succeed. On the first failure the
            // driver's error text is kept and read stays false.
            if (!groups.exec(QStringLiteral("SELECT DISTINCT cod_grupo FROM parametro WHERE ind_param = 'C' AND "
                                            "(cod_grupo LIKE '%N%' OR cod_grupo LIKE '%D%' OR cod_grupo LIKE '%S%')"))) {
                facts.error = groups.lastError().text();
            } else if (!patterns.exec(QStringLiteral("SELECT count(*) FROM patron")) || !patterns.next()) {
                facts.error = patterns.lastError().text();
            } else {
                // Groups are copied only after both queries have succeeded, so a partial read
                // leaves the set empty.
                while (groups.next())
                    facts.groups.insert(groups.value(0).toString());
                facts.patternCount = patterns.value(0).toInt();
                facts.read = true;
            }
        }
        // Closes the connection before the handle goes out of scope at the end of the block.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return facts;
}

// Builds a temporary Checker for this call, so each call starts from an empty problem list.
QList<DefinitionProblem> checkDefinition(const QJsonObject& definition, const CatalogueFacts& catalogue)
{
    return Checker(catalogue).run(definition);
}

// Gives, for example, "columnas[2].lo: ..." for a column problem, or the text alone when `where`
// is empty.
QString problemLine(const DefinitionProblem& problem)
{
    return problem.where.isEmpty() ? problem.text : problem.where + QStringLiteral(": ") + problem.text;
}
