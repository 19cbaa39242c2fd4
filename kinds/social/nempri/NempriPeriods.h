#pragma once

#include "filing/cssz/TCsszDocument.h"

#include <QString>
#include <QStringList>
#include <span>

class TPureObjectClass;

// One period of the attachment to a claim for a sickness-insurance benefit
// as data: what its kind, document and page differ in.
struct TNempriPeriod
{
    QString KindId;
    // " (od 2.2017 do 5.2017)"
    QString PeriodText;
    QString Manual;
    // The row of the carried namespace table.
    QString NamespaceName;
    // The XML template of the form ("NempriTemplate2025Xml.xml"); empty for a
    // period that sorts by ElementOrder.
    QString Template;
    // The root's "version".
    QString Version;
    // The envelope's "eType".
    QString EnvelopeType;
    TCsszSenderMode SenderMode = smNone;
    // The form element's descendants in the authority's order (TElementOrder).
    QStringList ElementOrder;
    // The page class of a form; the notice of 2025 chooses its own.
    const TPureObjectClass* (*PageClass)() = nullptr;
    // The dictionary group of the list of forms' benefit column.
    QString BenefitGroup = QStringLiteral("Nempri2017_DruhDavky");
    // A form carries files on a sheet of their own.
    bool Attachments = true;
    // The answer's "partialAccept" of a loaded file is dropped.
    bool DropsPartialAccept = true;
};

inline const QString NempriKind2025Id = QStringLiteral("CSSZ_NEMPRI_2025");
inline const QString NempriKind2020Id = QStringLiteral("CSSZ_NEMPRI_2020");
inline const QString NempriKind2018Id = QStringLiteral("CSSZ_NEMPRI_2018");

// Newest first.
std::span<const TNempriPeriod> NempriPeriods();
// Raises EPureError for an identifier of no period.
const TNempriPeriod& NempriPeriod(const QString& kindId);
