#pragma once

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "AccountCountryRow.h"
#include "AccountLevelRow.h"
#include "AccountSexOption.h"

#include <functional>
#include <optional>
#include <string>

namespace tarvik {

class AppModel;
struct RiderDetails;

// The glue between the account page's editors and the open rider's model: each editor's shown
// values, read from the model, and its commit, which writes through exactly one save of the model
// and then reports a failure text (or none after a success). Main thread only.
class AccountFields : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY appModelChanged)
    // Numbers typed by the rider are read in this locale (a comma decimal in German, say).
    Q_PROPERTY(QLocale locale READ locale WRITE setLocale NOTIFY changed)
    Q_PROPERTY(QString firstName READ firstName NOTIFY changed)
    Q_PROPERTY(QString lastName READ lastName NOTIFY changed)
    // The stored raw value ("male", "female", "undisclosed") or empty while unset.
    Q_PROPERTY(QString sex READ sex NOTIFY changed)
    // In picker order.
    Q_PROPERTY(QList<tarvik::AccountSexOption> sexOptions READ sexOptions CONSTANT)
    Q_PROPERTY(QString dateOfBirth READ dateOfBirth NOTIFY changed)
    Q_PROPERTY(QString country READ country NOTIFY changed)
    Q_PROPERTY(QString countryName READ countryName NOTIFY changed)
    Q_PROPERTY(QString countryFlag READ countryFlag NOTIFY changed)
    Q_PROPERTY(bool imperial READ imperial CONSTANT)
    Q_PROPERTY(int weightDisplay READ weightDisplay NOTIFY changed)
    Q_PROPERTY(int weightLower READ weightLower CONSTANT)
    Q_PROPERTY(int weightUpper READ weightUpper CONSTANT)
    Q_PROPERTY(QString weightUnit READ weightUnit CONSTANT)
    Q_PROPERTY(double weightKG READ weightKG NOTIFY changed)
    // The current FTP as decimal text, empty without a history.
    Q_PROPERTY(QString ftpText READ ftpText NOTIFY changed)
    // The five rider levels for the current weight.
    Q_PROPERTY(QList<tarvik::AccountLevelRow> levels READ levels NOTIFY changed)
    Q_PROPERTY(QString maxHeartRateText READ maxHeartRateText NOTIFY changed)
    Q_PROPERTY(QString maxHeartRatePrompt READ maxHeartRatePrompt NOTIFY changed)
    Q_PROPERTY(QString maxHeartRateCaption READ maxHeartRateCaption NOTIFY changed)

public:
    explicit AccountFields(QObject* parent = nullptr);

    AppModel* appModel() const;
    void setAppModel(AppModel* value);
    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    QLocale locale() const { return numberLocale; }
    void setLocale(const QLocale& value);

    QString firstName() const;
    QString lastName() const;
    QString sex() const;
    static QList<AccountSexOption> sexOptions();
    QString dateOfBirth() const;
    QString country() const;
    QString countryName() const;
    QString countryFlag() const;
    static bool imperial();
    int weightDisplay() const;
    static int weightLower();
    static int weightUpper();
    static QString weightUnit();
    double weightKG() const;
    QString ftpText() const;
    QList<AccountLevelRow> levels() const;
    QString maxHeartRateText() const;
    QString maxHeartRatePrompt() const;
    QString maxHeartRateCaption() const;

    // Each returns whether the text was taken; a refused one makes its field show the stored value.
    Q_INVOKABLE bool commitFirstName(const QString& text);
    Q_INVOKABLE bool commitLastName(const QString& text);
    Q_INVOKABLE void selectSex(const QString& value);
    // An empty text clears the birth date.
    Q_INVOKABLE bool commitBirthday(const QString& text);
    Q_INVOKABLE void commitCountry(const QString& code);
    Q_INVOKABLE bool saveWeight(const QString& text);
    Q_INVOKABLE bool commitFTP(const QString& text);
    Q_INVOKABLE void pickFTP(int watts);
    Q_INVOKABLE bool commitMaxHeartRate(const QString& text);

    // The birthday boxes' rules: the stored form of three boxes ("" for none), the boxes of a
    // stored date, and a box's text kept to its digits.
    Q_INVOKABLE QString birthdayOf(const QString& day, const QString& month, const QString& year) const;
    Q_INVOKABLE QStringList birthdayBoxes(const QString& stored) const;
    Q_INVOKABLE static QString cleanDigits(const QString& text, int max);
    // The countries whose name holds the query, in list order.
    Q_INVOKABLE static QList<tarvik::AccountCountryRow> countries(const QString& query);
    // The code's letters as regional indicators.
    static QString flagOf(const QString& code);

    // A typed number as the whole-number text the rules read: a decimal in `locale` or with a
    // point ("250,0" in German, "250.0") becomes its nearest whole number ("250"); anything else
    // is returned trimmed, for the rules to refuse.
    static QString wholeNumberText(const QString& typed, const QLocale& locale);

signals:
    void appModelChanged();
    void changed();
    // After every commit that reached a save: no text on success, the failure's text otherwise.
    void reported(bool failed, const QString& text);

private:
    bool saveDetails(const std::function<void(RiderDetails&)>& change);
    void report(const std::optional<std::string>& failure);

    QPointer<AppModel> model;
    QLocale numberLocale;
    QList<QMetaObject::Connection> connections;
};

} // namespace tarvik
