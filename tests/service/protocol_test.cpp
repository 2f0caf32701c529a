// When the bytes that have arrived of a request are enough to answer it.

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "service/protocol.h"

namespace {

// Gives the argument of the definition requests (codes 130 and 135) as the compact JSON text of a
// small definition object, base64-encoded, so that the cases can send it whole or with its last 6
// characters cut off.
QByteArray definitionBase64()
{
    const QJsonObject definition{{"codigo", "013000"}, {"path", "/tmp/x.txt"}, {"ncolumnas", 1}};
    return QJsonDocument(definition).toJson(QJsonDocument::Compact).toBase64();
}

}  // namespace

// Each case holds the bytes that have arrived so far and whether isWholeRequest must call them
// whole; a number with nothing after it counts as perhaps cut, since more digits may follow, and
// only a bar after it makes it whole.
TEST(IsWholeRequest, TellsWholeRequestsFromBeginnings)
{
    const QByteArray base64 = definitionBase64();
    // One row of the table: a readable name, the bytes received, and the expected answer.
    struct Case {
        const char* name;
        // A prefix of what a client sends, which may be empty or hold a zero byte (built with an
        // explicit length of 3).
        QByteArray received;
        // True when the bytes are enough to answer, whether the request is valid or already beyond
        // any code, as with "1400" or "999|1".
        bool whole;
    } cases[] = {
        {"nothing yet", "", false},
        {"a part of a code", "14", false},
        {"a code waiting for its argument", "140", false},
        {"a code and its bar", "140|", false},
        {"a validation number, perhaps cut", "140|12", false},
        {"a failure's number, perhaps cut", "190|3", false},
        {"a carried date's validation number and its bar", "195|3|", false},
        {"a carried date's process number, perhaps cut", "195|3|4711", false},
        {"a carried date's process number ended by a bar", "195|3|4711|", true},
        {"a validation number and more fields", "140|12|", true},
        {"an argument ended by a bar", "120|x|", true},
        {"an argument that is no number yet", "160|x", false},
        {"stop alone", "170", true},
        {"stop with fields", "170|a", true},
        {"reserved with a bar", "180|", true},
        {"reserved alone", "180", false},
        {"a zero byte", QByteArray("14\0", 3), true},
        {"an unknown code", "999|1", true},
        {"a code that cannot become one", "1400", true},
        {"a code after a blank", " 140|1", true},
        {"white space", "  ", true},
        {"employer, four fields", "110|20100066603|Sector Privado||Micro empresa", false},
        {"employer, sixth field empty", "110|20100066603|Sector Privado||Micro empresa|", false},
        {"employer, process number perhaps cut", "110|20100066603|Sector Privado||Micro empresa|4711", false},
        {"employer, process number ended by a bar", "110|20100066603|Sector Privado||Micro empresa|4711|", true},
        {"employer, cut in the sector", "110|20100066603|Sector Priv", false},
        {"definition, whole", "130|" + base64, true},
        {"definition, cut", "130|" + base64.left(base64.size() - 6), false},
        {"definition, followed by a field", "130|" + base64.left(8) + "|", true},
        {"definition, not JSON yet", "130|AAAA", false},
        {"bound definition, whole", "135|20100066603|Sector Privado||Micro empresa|4711|" + base64, true},
        {"bound definition, cut", "135|20100066603|Sector Privado||Micro empresa|4711|" + base64.left(base64.size() - 6),
         false},
        {"bound definition, cut in the process number", "135|20100066603|Sector Privado||Micro empresa|47", false},
    };
    // The case name is streamed with each failure, so a wrong answer points to its row.
    for (const Case& c : cases)
        EXPECT_EQ(isWholeRequest(c.received), c.whole) << c.name;
}
