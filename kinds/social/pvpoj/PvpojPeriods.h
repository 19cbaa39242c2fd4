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

// The element a cancelling report drops while its section (and the second
// one, when named) is empty.
struct TPvpojDropped
{
    QString Section;
    QString Element;
    QString AlsoEmpty = {};
};

// The years of "prehled/obdobi/rok" a kind takes among the files of its
// version; another year, or none, is the form of another period.
struct TPvpojYears
{
    int First = 0;
    int Last = 0;
    bool Any() const { return First != 0; }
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
    QString Title = QStringLiteral("Přehled o výši pojistného");
    // " (od 2016 do 6.2019)"
    QString PeriodText;
    QString Manual;
    // The resource ":/FILE/<Template>".
    QString Template;
    // The row of the carried namespace table.
    QString NamespaceName;
    // "prehled/@verze" of the period's files.
    QString Version;
    // Not empty: the files of the version are told apart by their year.
    TPvpojYears RecognisedYears;
    // Only a filing stored under the kind's identifier is of the kind.
    bool NeverRecognised = false;
    bool Offered = true;
    // The page's class in the page-class registry.
    QString PageClass;
    // Below "prehled".
    QString DatePath = QStringLiteral("datumVyplneni");
    // A new report is the template's text itself, its declaration included.
    bool TemplateIsDocument = false;
    // The template tags its elements ("_tags"): it is read as a template,
    // and a cancelling report drops its empty elements tagged
    // "RadneOpravneOnly" instead of the sections of DroppedWhenEmpty.
    bool TaggedTemplate = false;
    // The office's name is written empty when no office is chosen.
    bool OfficeNameAlwaysWritten = false;
    // Not empty: a cancelling report writes zeros into the compensations
    // while this section is empty, and shows them empty again.
    QString ZeroedWhenEmpty;
    // The variable symbol has ten digits; one of eight gets this remark.
    QString ShortSymbolRemark;
    // The envelope type, also the answer's second error-text prefix.
    QString EnvelopeType;
    // The envelope type is one of the answer's error-text prefixes.
    bool EnvelopeTypeAnswerPrefix = true;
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
// carried table; without it while the table has none.
QString PvpojAnswerPrefixes(const TPvpojPeriod& period);
// The period's namespace: the carried table's, or the fixture a suite sets;
// raises a displayable error while there is none.
QString PvpojNamespace(const TPvpojPeriod& period);
// The period's template with its elements in no namespace (see
// SocialNamespace.h); raises when the resource is missing or broken.
TXmlDocument PvpojTemplate(const TPvpojPeriod& period);
// The message a field of a filling rule reports when it breaks the mode
// ("Položka %s musí být v opravném přehledu vyplněna."); empty for an optional
// field or no report type.
QString PvpojFillingMessage(TFillingMode mode, TPvpojReportType type);
