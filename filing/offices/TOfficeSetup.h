#pragma once

#include "foundation/object/TServiceSlot.h"
#include "foundation/xml/TXmlDocument.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// What mends a setup error, compared by identity.
class TSetupRemedy
{
public:
    TSetupRemedy() = default;
    TSetupRemedy(const TSetupRemedy&) = delete;
    TSetupRemedy& operator=(const TSetupRemedy&) = delete;
};

// The remedy of the errors that only a program update mends: a certificate
// that ships with the program has expired or is not valid yet. The sending
// step offers the update instead of the settings for them.
const TSetupRemedy* ProgramUpdateRemedy();

// One line of a setup check: what is wrong, and what mends it when that is
// not the settings dialog.
struct TSetupError
{
    QString Text;
    const TSetupRemedy* Remedy = nullptr;
};

using TSetupErrors = QList<TSetupError>;

// The settings of one office that its channels need, kept in the settings
// file as "OfficesSetup/Office" with the attribute "Id" = OfficeId; the
// office's own content is written inside that element. An object lives for
// one load-use-save cycle.
class TOfficeSetup
{
public:
    explicit TOfficeSetup(QString officeId) : FOfficeId(std::move(officeId)) {}
    TOfficeSetup(const TOfficeSetup&) = delete;
    TOfficeSetup& operator=(const TOfficeSetup&) = delete;
    virtual ~TOfficeSetup() = default;

    const QString& OfficeId() const { return FOfficeId; }

    // Reads the office's element below the settings root, creating nothing;
    // without one (or without a root) ReadFromXml gets nil.
    void Load(const TXmlNode& settingsRoot);
    // Replaces the office's element by a new one and writes into it.
    void Save(const TXmlNode& settingsRoot);

    virtual void WriteToXml(const TXmlNode& node) = 0;
    // Nil leaves the setup empty.
    virtual void ReadFromXml(const TXmlNode& node) = 0;
    virtual void ApplyDefaults() = 0;
    // Appends what blocks sending; nothing when the setup is fine.
    virtual void CheckSetup(TSetupErrors& errors) = 0;

private:
    const QString FOfficeId;
};

// Makes an office's setup. Setups that hold certificates live with the
// channels, which register their makers at start.
using TOfficeSetupMaker = std::function<std::unique_ptr<TOfficeSetup>()>;
