/*
 * Turns the raw texts of a report's header and of the notes in its comments into checked values,
 * and judges whether a scanned report can be accepted. The single readers throw
 * EJehlaDocumentInvalid on bad input. CheckJehlaReport runs them in turn on the scanner's facts
 * and turns an exception into an operation error, so its caller gets null or one error.
 * CheckPackages adds a second kind of refusal, for reports that are valid but not supported.
 */
#include "jmhz/JehlaReportValues.h"

#include "filing/authority/FormNamespaces.h"
#include "foundation/object/NullValues.h"
#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"
#include "jmhz/JehlaGuid.h"
#include "jmhz/JehlaTexts.h"

#include <QDate>

namespace {

// The position counts from zero, as the scanner passes it, so the first form is named
// formularOsoby[0].
const QString FormIdName = QStringLiteral("XML element jmhz/formulareOsob/formularOsoby[%d]/hlavicka/idFormulare");

// The four characters XML counts as white space. QString::trimmed, used for values below, also
// strips other Unicode spaces.
const QString XmlSpaces = QStringLiteral(" \t\r\n");

bool IsXmlSpace(QChar c)
{
    return XmlSpaces.contains(c);
}

// The root element of a payroll program's note, when the comment holds one
// that begins with the tag.
TXmlNode NoteRoot(const QString& comment, const QString& tag)
{
    // The tag is compared before a DOM is created, so ordinary comments cost no parsing. As the
    // tag includes its closing bracket, a root with attributes does not match. A note that fails
    // to load gives an empty node, just like no note.
    const QString text = TrimChars(comment, XmlSpaces);
    if (!text.startsWith(tag))
        return {};
    TXmlDocument note = GlobalMsXml().CreateDocument();
    if (!note.LoadXml(text))
        return {};
    return note.DocumentElement();
}

// Looks at direct children only and takes the first match. A missing child and an empty one both
// give an empty text.
QString ChildText(const TXmlNode& parent, const QString& name)
{
    for (TXmlNode child = parent.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.NodeName() == name)
            return child.Text().trimmed();
    return QString();
}

int TrimmedInteger(const QString& text)
{
    return TextToNullInteger(text.trimmed());
}

PureRef<YJehlaOperationError> UnsupportedFormat(const QString& text)
{
    return TJehlaOperationError::CreateWithDetails(JehlaText(TJehlaText::UnsupportedFormatTitle), text, nullptr);
}

} // namespace

const TJehlaNamespaces& JehlaNamespaces()
{
    // Built at the first call, safely across threads. If a lookup throws, nothing is kept and the
    // next call tries again. The values are positional and must follow the order of the struct's
    // fields.
    static const TJehlaNamespaces namespaces{
        RequiredFormNamespace(QStringLiteral("JMHZ submission")),
        RequiredFormNamespace(QStringLiteral("JMHZ summary")),
        RequiredFormNamespace(QStringLiteral("JMHZ premium overview")),
        RequiredFormNamespace(QStringLiteral("JMHZ form")),
    };
    return namespaces;
}

// Binds the prefixes that XPath queries use, such as po in po:jmhz/po:hlavicka; a query run on the
// document before this call would not know them.
void SetJehlaNamespaces(TXmlDocument& document)
{
    const TJehlaNamespaces& namespaces = JehlaNamespaces();
    document.AddSelectionNamespace(QStringLiteral("po"), namespaces.Submission);
    document.AddSelectionNamespace(QStringLiteral("so"), namespaces.Summary);
    document.AddSelectionNamespace(QStringLiteral("pv"), namespaces.Ensurance);
    document.AddSelectionNamespace(QStringLiteral("fo"), namespaces.Form);
}

QString JehlaVariableSymbolOf(const QString& text)
{
    const QString symbol = text.trimmed();
    if (symbol.isEmpty())
        throw EJehlaDocumentInvalid(QStringLiteral("XML element jmhz/hlavicka/variabilniSymbol is missing or empty."));
    return symbol;
}

// Both limits are inclusive: months 1 to 12 and years 2000 to 2050. " 7 " is read as 7, while "13"
// is refused. The month is checked first, so it is the one named when both are wrong.
PureRef<YJehlaSeason> JehlaSeasonOf(const QString& month, const QString& year)
{
    const int monthValue = TrimmedInteger(month);
    if (monthValue == NullInteger || monthValue < 1 || monthValue > 12)
        throw EJehlaDocumentInvalid(QStringLiteral("XML element jmhz/hlavicka/mesic is empty or invalid."));
    const int yearValue = TrimmedInteger(year);
    if (yearValue == NullInteger || yearValue < 2000 || yearValue > 2050)
        throw EJehlaDocumentInvalid(QStringLiteral("XML element jmhz/hlavicka/rok is empty or invalid."));
    return TJehlaSeason::Create(monthValue, yearValue);
}

TJehlaFormType JehlaSubmissionTypeOf(const QString& text)
{
    const TJehlaFormType type = FormTypeFromLetter(text.trimmed());
    if (type == TJehlaFormType::Null)
        throw EJehlaDocumentInvalid(QStringLiteral("XML element jmhz/hlavicka/typPodani is missing or invalid."));
    return type;
}

// Returns the trimmed text, the same one that was validated.
QString JehlaSubmissionGuidOf(const QString& text)
{
    const QString guid = text.trimmed();
    QString message;
    if (!ValidateGuid(guid, QStringLiteral("XML element jmhz/hlavicka/idPodani"), message))
        throw EJehlaDocumentInvalid(message);
    return guid;
}

void CheckJehlaFormId(const QString& text, int position)
{
    QString message;
    if (!ValidateGuid(text.trimmed(), PureFormat(FormIdName, position), message))
        throw EJehlaDocumentInvalid(message);
}

int ReadPositiveInteger(const QString& text, const QString& xpath)
{
    const int value = TrimmedInteger(text);
    if (value != NullInteger && value > 0)
        return value;
    // Drops the prefixes for the message: po:jmhz/po:hlavicka/po:balikyPocet becomes
    // jmhz/hlavicka/balikyPocet. A step without a colon stays whole.
    QStringList steps = xpath.split(u'/');
    for (QString& step : steps)
        step = step.section(u':', -1);
    throw EJehlaDocumentInvalid(PureFormat(QStringLiteral("XML element %s is missing or invalid"), steps.join(u'/')));
}

// Expects year, month and day joined by hyphens and ignores further parts. Empty text and text
// without three numbers both give 0, so a caller cannot tell them apart.
TDateTime ParseJehlaDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    const QStringList parts = trimmed.split(u'-');
    if (parts.size() < 3)
        return 0;
    const int year = TrimmedInteger(parts[0]);
    const int month = TrimmedInteger(parts[1]);
    const int day = TrimmedInteger(parts[2]);
    if (year == NullInteger || month == NullInteger || day == NullInteger || year < 1)
        return 0;
    return EncodeDateTime(QDate(year, month, day), QTime());
}

QString JehlaEmployerNameOf(const QString& comment)
{
    const TXmlNode root = NoteRoot(comment, QStringLiteral("<zamestnavatel>"));
    return root ? ChildText(root, QStringLiteral("nazev")) : QString();
}

void ReadPersonification(const QString& comment, QString& name, QString& personalNumber)
{
    // Cleared first, so a comment without a usable note leaves both empty and not with the values
    // of an earlier call.
    name.clear();
    personalNumber.clear();
    const TXmlNode root = NoteRoot(comment, QStringLiteral("<personifikace>"));
    if (!root)
        return;
    name = JoinJehlaName(ChildText(root, QStringLiteral("prijmeni")), ChildText(root, QStringLiteral("jmeno")));
    personalNumber = ChildText(root, QStringLiteral("osobniCislo"));
}

QString JoinJehlaName(const QString& surname, const QString& firstName)
{
    // With one part missing the other is returned alone, without a stray space.
    if (surname.isEmpty() || firstName.isEmpty())
        return surname + firstName;
    return surname + u' ' + firstName;
}

QString NormalizeXmlSpace(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        if (IsXmlSpace(c)) {
            // A run of white space is only remembered here, and written as one space before the
            // next character. Leading and trailing runs thus vanish: " a \n b " becomes "a b".
            blank = !result.isEmpty();
            continue;
        }
        if (blank)
            result += u' ';
        blank = false;
        result += c;
    }
    return result;
}

// The scanner keeps only the position and text of the first bad identifier; checking it again
// raises the exception with its message. A negative position means none was found.
void CheckFormIds(const TJehlaReportFacts& facts)
{
    if (facts.FirstBadFormPosition >= 0)
        CheckJehlaFormId(facts.FirstBadFormId, facts.FirstBadFormPosition);
}

PureRef<YJehlaOperationError> CheckJehlaReport(const TJehlaReportFacts& facts)
{
    try {
        // Called for the exception alone; the result is dropped. The order of these checks decides
        // which problem is reported when there are several.
        JehlaVariableSymbolOf(facts.VariableSymbol);
        JehlaSeasonOf(facts.Month, facts.Year);
        const TJehlaFormType type = JehlaSubmissionTypeOf(facts.SubmissionType);
        JehlaSubmissionGuidOf(facts.SubmissionGuid);
        CheckFormIds(facts);
        PureRef<YJehlaOperationError> error;
        // The returned bool is not needed, since error stays null exactly when the packages are
        // accepted.
        CheckPackages(facts, type, error);
        return error;
    } catch (const std::exception& error) {
        return TJehlaOperationError::Create(JehlaText(TJehlaText::InvalidReportTitle),
                                            JehlaText(TJehlaText::InvalidReportText), ExceptionMessage(error));
    }
}

// Answers in two ways: false with an error set for a valid report of an unsupported shape, and an
// exception for counts that are missing or contradict each other.
bool CheckPackages(const TJehlaReportFacts& facts, TJehlaFormType type, PureRef<YJehlaOperationError>& error)
{
    error = nullptr;
    const QString program = JehlaText(TJehlaText::ProgramShortTitle);
    if (ReadPositiveInteger(facts.Packages, QStringLiteral("po:jmhz/po:hlavicka/po:balikyPocet")) != 1) {
        error = UnsupportedFormat(PureFormat(JehlaText(TJehlaText::MorePackagesText), program));
        return false;
    }
    // The header's counts may understate the forms; the channel's limit
    // holds for the forms the report really carries.
    bool tooManyForms = facts.FormCount > JehlaMaxForms;
    // A cancellation's form counts are not read, so only the forms actually found are held against
    // the limit.
    if (type != TJehlaFormType::Cancellation) {
        const int inPackage =
            ReadPositiveInteger(facts.FormsInPackage, QStringLiteral("po:jmhz/po:hlavicka/po:formularePocetVBaliku"));
        const int total =
            ReadPositiveInteger(facts.FormsTotal, QStringLiteral("po:jmhz/po:hlavicka/po:formularePocetCelkem"));
        // With a single package, the forms in it must be all the forms.
        if (inPackage != total)
            throw EJehlaDocumentInvalid(QStringLiteral(
                "Pokud má XML element <balikyPocet> hodnotu 1 musí být hodnota elementu <formularePocetVBaliku> "
                "stejna jako hodnota elementu <formularePocetCelkem>."));
        // Either count above the limit is enough to refuse; exactly JehlaMaxForms still passes.
        tooManyForms = tooManyForms || total > JehlaMaxForms;
    }
    if (!tooManyForms)
        return true;
    error = UnsupportedFormat(PureFormat(JehlaText(TJehlaText::TooManyFormsText), program, JehlaMaxForms));
    return false;
}
