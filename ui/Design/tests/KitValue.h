#pragma once

#include "KitFixture.h"

#include <QMetaEnum>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace tarvik::testing {

// What a QML expression over the kit gives, evaluated in a view's engine the way a binding does
// (so enums, singletons and value types go through QML's own conversions).
inline QVariant kitValue(KitView& view, const QString& expression)
{
    QQmlComponent component(&view.engine());
    const QString text = QStringLiteral("import QtQuick\nimport Tarvik.Design\nQtObject { property var value: %1 }").arg(expression);
    component.setData(text.toUtf8(), QUrl(QStringLiteral("qrc:/kit-test/Value.qml")));
    std::unique_ptr<QObject> object(component.create());
    if (!object) {
        ADD_FAILURE() << expression.toStdString() << ": " << component.errorString().toStdString();
        return QVariant();
    }
    return object->property("value");
}

// Every key of a QML enum read back through the singleton's name parser: "PageTitle" is named
// "pageTitle". Fails on a key whose name does not give it back.
template<class E>
::testing::AssertionResult everyKeyIsNamed(const std::function<E(const QString&)>& named)
{
    const QMetaEnum keys = QMetaEnum::fromType<E>();
    for (int i = 0; i < keys.keyCount(); ++i) {
        QString name = QString::fromLatin1(keys.key(i));
        name[0] = name[0].toLower();
        if (named(name) != static_cast<E>(keys.value(i)))
            return ::testing::AssertionFailure() << name.toStdString() << " does not name " << keys.key(i);
    }
    return ::testing::AssertionSuccess();
}

} // namespace tarvik::testing
