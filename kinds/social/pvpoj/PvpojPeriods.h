#pragma once

#include "filing/cssz/TCsszDocument.h"
#include "filing/document/TBlankReport.h"
#include "formengine/BlankMisc.h"
#include "foundation/xml/TXmlDocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <span>

// The report type the page's marks give; the index of a filling matrix column.
enum class TPvpojReportType : std::uint8_t { None = 0, Regular = 1, Corrective = 2, Cancelling = 3 };

// One section of the page and the document's contents.
struct TPvpojSection
{
    QString Name;
    QString Caption;
};

// How one section's fields, or those of one group of it, are filled in each
// report type (by TPvpojReportType).
struct TPvpojFilling
{
    QString Section;
    std::array<TFillingMode, 4> Modes;
    // Empty: every field of the section.
    QString Group = {};
};

// The element a cancelling report drops while its section is empty.
struct TPvpojDropped
{
    QString Section;
    QString Element;
};

// A month of a year, comparable.
struct TPvpojMonth
{
    int Year = 0;
    int Month = 0;
    int Index() const { return Year * 12 + Month - 1; }
};

// The last month of a period that has no end yet.
inline constexpr TPvpojMonth PvpojOpenEnd{9999, 12};

// One period of the premium report as data: what its kind, document and page
// differ in.
struct TPvpojPeriod
{
    QString KindId;
    // " (od 2016 do 6.2019)"
    QString PeriodText;
    QString Manual;
    // The resource ":/FILE/<Template>".
    QString Template;
    // The row of the carried namespace table.
    QString NamespaceName;
    // "prehled/@verze" of the period's files.
    QString Version;
    // The envelope type, also the answer's second error-text prefix.
    QString EnvelopeType;
    // The answer's error-text prefixes after the envelope type's.
    QStringList FurtherAnswerPrefixes;
    TCsszSenderMode SenderMode = smNone;
    // The caption ends with the subtitle.
    bool CaptionWithSubtitle = false;
    QList<TPvpojSection> Sections;
    QList<TPvpojFilling> Filling;
    QList<TPvpojDropped> DroppedWhenEmpty;
    // The months the form serves, both included; an open-ended period ends
    // with OpenEnd.
    TPvpojMonth First;
    TPvpojMonth Last;
    TReportKind PeriodReportKind = rkError;
    QString PeriodMessage;
};

std::span<const TPvpojPeriod> PvpojPeriods();
// Raises EPureError for an identifier of no period.
const TPvpojPeriod& PvpojPeriod(const QString& kindId);

// "PVPOJ:|PVPOJ16:|<further prefixes>|<namespace>:", the namespace from the
// carried table.
QString PvpojAnswerPrefixes(const TPvpojPeriod& period);
// The period's template with its elements in no namespace (see
// SocialNamespace.h); raises when the resource is missing or broken.
TXmlDocument PvpojTemplate(const TPvpojPeriod& period);
// The message a field of a filling rule reports when it breaks the mode
// ("Položka %s musí být v opravném přehledu vyplněna."); empty for an optional
// field or no report type.
QString PvpojFillingMessage(TFillingMode mode, TPvpojReportType type);
