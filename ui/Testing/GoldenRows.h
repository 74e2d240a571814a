#pragma once

#include "foundation/Json.h"
#include "testing/GoldenFile.h"

#include <QColor>
#include <QMetaProperty>
#include <QSequentialIterable>
#include <QDateTime>
#include <QMetaProperty>
#include <QSequentialIterable>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <map>
#include <string>

namespace tarvik::testing {

inline Json shownJson(const QVariant& value);

// A gadget row as the map of its properties, keys in the order a map of the same row would have.
inline Json shownGadgetJson(const QVariant& value)
{
    const QMetaObject* meta = value.metaType().metaObject();
    std::map<std::string, Json> fields;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        fields[property.name()] = shownJson(property.readOnGadget(value.constData()));
    }
    Json out = Json::object();
    for (auto& [key, field] : fields)
        out[key] = std::move(field);
    return out;
}

// What a view reads from a model's rows (QVariant maps and lists, gadgets and lists of them), as
// JSON a golden file keeps: texts, numbers and flags as they are; colours by name, times in ISO
// form; undefined as null.
inline Json shownJson(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return nullptr;
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: return value.toDouble();
    case QMetaType::QColor: return value.value<QColor>().name(QColor::HexArgb).toStdString();
    case QMetaType::QDateTime: return value.toDateTime().toUTC().toString(Qt::ISODate).toStdString();
    case QMetaType::QUrl: return value.toUrl().toString().toStdString();
    case QMetaType::QVariantMap: {
        Json out = Json::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            out[it.key().toStdString()] = shownJson(it.value());
        return out;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Json out = Json::array();
        for (const QVariant& item : value.toList())
            out.push_back(shownJson(item));
        return out;
    }
    default:
        if (value.metaType().flags().testFlag(QMetaType::IsGadget) && value.metaType().metaObject())
            return shownGadgetJson(value);
        if (value.canConvert<QSequentialIterable>() && value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray) {
            Json out = Json::array();
            for (const QVariant& item : value.value<QSequentialIterable>())
                out.push_back(shownJson(item));
            return out;
        }
        return value.toString().toStdString();
    }
}

template<typename Row>
inline Json shownJson(const QList<Row>& rows)
{
    return shownJson(QVariant::fromValue(rows));
}

// Compares rows as the view reads them with testdata/shell/<name>.json; a difference fails with a
// diff and leaves the rows the view read beside it in the build (expectMatchesGolden).
inline void expectRowsMatchGolden(const QVariant& rows, const std::string& name)
{
    expectMatchesGolden(shownJson(rows), "shell/" + name + ".json");
}

template<typename Row>
inline void expectRowsMatchGolden(const QList<Row>& rows, const std::string& name)
{
    expectRowsMatchGolden(QVariant::fromValue(rows), name);
}

} // namespace tarvik::testing
