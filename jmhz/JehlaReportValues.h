#pragma once

#include "foundation/object/Exception.h"
#include "foundation/text/DateTime.h"
#include "foundation/xml/TXmlDocument.h"
#include "jmhz/JehlaComponents.h"
#include "jmhz/JehlaOperationError.h"

#include <QString>

// The values of a report's header as the checks read them from the texts of
// their elements, shared by the streaming recognition of a file and the
// getters of an opened document, so both refuse a report in the same words.

// A check of a report failed; the message is English, for the details of an
// operation error.
PURE_EXCEPTION(EJehlaDocumentInvalid, EPureException)

// The channel sends at most this many forms.
inline constexpr int JehlaMaxForms = 1500;

// The namespaces of the report's parts: the submission ("po"), the summary
// ("so"), the premium overview ("pv") and the forms ("fo"), from the carried
// namespace table.
struct TJehlaNamespaces
{
    QString Submission;
    QString Summary;
    QString Ensurance;
    QString Form;
};

// A displayable error when the table lacks one of them.
const TJehlaNamespaces& JehlaNamespaces();
// The four prefixes as selection namespaces of the document.
void SetJehlaNamespaces(TXmlDocument& document);

// Each takes the element's text as it stands (empty for a missing element)
// and raises EJehlaDocumentInvalid when the value breaks its check.
QString JehlaVariableSymbolOf(const QString& text);
PureRef<YJehlaSeason> JehlaSeasonOf(const QString& month, const QString& year);
TJehlaFormType JehlaSubmissionTypeOf(const QString& text);
QString JehlaSubmissionGuidOf(const QString& text);
// position counts the forms from 0 in document order.
void CheckJehlaFormId(const QString& text, int position);
// The trimmed text must be an integer above 0; the error names the path
// without its prefixes ("jmhz/hlavicka/balikyPocet").
int ReadPositiveInteger(const QString& text, const QString& xpath);

// The trimmed text as "yyyy-mm-dd"; 0 for an empty or unreadable text.
TDateTime ParseJehlaDate(const QString& text);
// The root's child element "nazev" of the payroll program's note
// "<zamestnavatel>" in a comment, trimmed; empty when the note is missing or
// no XML.
QString JehlaEmployerNameOf(const QString& comment);
// Name (surname, blank, first name) and personal number of the note
// "<personifikace>" in a comment; both empty when the note is missing or no
// XML.
void ReadPersonification(const QString& comment, QString& name, QString& personalNumber);
// Surname and first name joined by a blank when both are there.
QString JoinJehlaName(const QString& surname, const QString& firstName);
// XPath's normalize-space: XML white space trimmed and each run of it inside
// made one blank.
QString NormalizeXmlSpace(const QString& text);

// What recognition and the header getters read of a report: the texts of
// the header's elements, the number of forms and the first form whose
// identifier breaks its check.
struct TJehlaReportFacts
{
    QString VariableSymbol;
    QString Month;
    QString Year;
    QString SubmissionType;
    QString SubmissionGuid;
    QString Packages;
    QString FormsInPackage;
    QString FormsTotal;
    int FormCount = 0;
    // -1 when every form's identifier passed.
    int FirstBadFormPosition = -1;
    QString FirstBadFormId;
};

// The first form whose identifier breaks its check raises.
void CheckFormIds(const TJehlaReportFacts& facts);
// The checks of recognition in their order: nil when the report may be
// opened, otherwise the error the user is shown.
PureRef<YJehlaOperationError> CheckJehlaReport(const TJehlaReportFacts& facts);
// The number of packages and forms: false with the error when the channel
// cannot send the report. Raises EJehlaDocumentInvalid for counts that are no
// positive integers or that contradict each other.
bool CheckPackages(const TJehlaReportFacts& facts, TJehlaFormType type, PureRef<YJehlaOperationError>& error);
