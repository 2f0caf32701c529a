#include "rules/fields.h"

Fields::Fields(const QStringList& values, qint64 lineNumber)
    : size_(int(values.size())), texts_(values.constData()), lineNumber_(lineNumber)
{
    // No fields, nothing to own: copies of such a Fields (every single value
    // of a Row carries one) then share no counter across threads.
    if (values.isEmpty())
        return;
    auto owned = std::make_shared<std::pair<std::vector<QByteArray>, std::vector<QLatin1StringView>>>();
    owned->first.reserve(values.size());
    for (const QString& value : values)
        owned->first.push_back(value.toLatin1());
    for (const QByteArray& bytes : owned->first)
        owned->second.emplace_back(bytes.constData(), bytes.size());
    views_ = owned->second.data();
    owned_ = std::move(owned);
}

const QString& Fields::missingText()
{
    static const QString kMissing = QStringLiteral("");
    return kMissing;
}
