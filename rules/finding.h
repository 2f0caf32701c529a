#pragma once
// A finding about one line of a data file: what becomes one row of
// resumen_error. Findings are plain values; a list of them keeps the order
// in which they were added.

#include <QList>
#include <QString>

#include "facts/line_codes.h"

// The identity that a finding carries: document type, number and issuing
// country, as the rule that reports it sees them.
struct Identity {
    QString tipDoc;
    QString numDoc;
    QString codPais;
};

struct Finding {
    QString code;         // "EPR1.38", "001", "666" for a free-text finding
    int column = 0;       // 1-based; 0 means the line as a whole
    Identity identity;    // empty texts when the finding has none
    QString description;  // the free text of a "666" finding, else empty
};

// The findings of one rule or one line, in the order they were added.
class Findings {
public:
    // A coded finding on `column` with `identity`.
    void add(const QString& code, int column, const Identity& identity)
    {
        items_.append(Finding{code, column, identity, QString()});
    }
    // A free-text finding (code "666") on `column`, without identity.
    void addText(const QString& text, int column)
    {
        items_.append(Finding{QLatin1String(lineCodeText(LineCode::FreeText)), column, Identity(), text});
    }
    void append(const Findings& other) { items_.append(other.items_); }

    bool isEmpty() const { return items_.isEmpty(); }
    int size() const { return int(items_.size()); }
    const Finding& at(int i) const { return items_.at(i); }
    QList<Finding>::const_iterator begin() const { return items_.cbegin(); }
    QList<Finding>::const_iterator end() const { return items_.cend(); }

private:
    QList<Finding> items_;
};
