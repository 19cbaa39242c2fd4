#pragma once

#include <QString>
#include <QStringList>

// A distinguished name in the text form of the certificate stores:
// "CN=Jan Novák, O="Firma, s.r.o.", C=CZ". Values holding a comma are in
// double quotes; a value written "#" and hexadecimal digits is the DER
// encoding of a string.
class TCertificateName
{
public:
    TCertificateName() = default;
    explicit TCertificateName(const QString& text) { SetText(text); }

    // Split at the commas outside double quotes, each part at its first "="
    // outside them; the quotes are dropped. An empty text empties the name.
    void SetText(const QString& text);
    const QString& Text() const { return FText; }
    const QStringList& Names() const { return FNames; }
    const QStringList& Values() const { return FValues; }

    // The value of the first pair of the name (ignoring case); empty when there
    // is none. A "#" value is decoded.
    QString GetValue(const QString& name) const;
    QString GetCommonName() const { return GetValue(QStringLiteral("CN")); }
    QString GetOrganization() const { return GetValue(QStringLiteral("O")); }
    // "CN (O)", or the one of them there is.
    QString GetDisplayName() const;
    QString GetOrganizationOrCommonName() const;

    // The same pairs in any order: names compared ignoring case, values exactly.
    bool SameAs(const TCertificateName& other) const;
    bool SameAsText(const QString& text) const { return SameAs(TCertificateName(text)); }

private:
    QString FText;
    QStringList FNames;
    QStringList FValues;
};
