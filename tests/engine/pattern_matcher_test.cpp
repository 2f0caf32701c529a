// The check threads' pattern matcher gives what QRegularExpression gives for
// the same pattern, whole value against whole value.

#include <QRegularExpression>
#include <gtest/gtest.h>

#include "engine/pattern_matcher.h"

TEST(PatternMatcher, AgreesWithQtOnWholeValues)
{
    const QStringList patterns = {
        "[0-9]+", "[0-9]{3}", "a|ab", "[A-Z0-9]{2}", "[A-Za-zÑñÁÉÍÓÚáéíóú .'-]+", "^\\d{8}$", "(01|04|07)", "[a-z]*", "\\w+@\\w+\\.com",
        "([0-9",  // does not compile: matches nothing
    };
    const QStringList values = {"", "0", "01", "12345678", "1234567X", "ab", "AB", "ÑANDÚ", "O'BRIEN-PÉREZ",
                                "a@b.com", "07", "0401", " 01", "01 ", "123", "1234", "a123"};
    for (const QString& pattern : patterns) {
        const QRegularExpression qt(QRegularExpression::anchoredPattern(pattern));
        PatternMatcher matcher;
        EXPECT_EQ(matcher.compile(QRegularExpression::anchoredPattern(pattern)), qt.isValid()) << pattern.toStdString();
        for (const QString& value : values)
            EXPECT_EQ(matcher.matches(value), qt.match(value).hasMatch())
                << pattern.toStdString() << " on \"" << value.toStdString() << '"';
    }
}
