#include "words/failure.h"

#include <QJsonDocument>

namespace vek::words {

QString valuesJson(const QJsonObject& values) {
    return QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
}

QJsonObject valuesFromJson(const QString& json) {
    if (json.isEmpty()) return {};
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

}  // namespace vek::words
