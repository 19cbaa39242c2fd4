#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Synthetic employer reports (JMHZ) as payroll programs write them, for the
// suites, benchmarks and fuzz seeds. Every name and number is made up. The
// defaults give a report that passes every check; each field is a switch for
// one fault.

// The namespaces a report is written in.
inline const QString JehlaTestSubmissionNamespace = QStringLiteral("http://schemas.cssz.cz/JMHZ/podani/1.0");
inline const QString JehlaTestSummaryNamespace = QStringLiteral("http://schemas.cssz.cz/JMHZ/souhrn/1.0");
inline const QString JehlaTestEnsuranceNamespace = QStringLiteral("http://schemas.cssz.cz/JMHZ/PVPOJ/1.0");
inline const QString JehlaTestFormNamespace = QStringLiteral("http://schemas.cssz.cz/JMHZ/form/1.0");

// One employment form. A field without a value leaves its element out.
struct TJehlaTestForm
{
    QString Id;
    QString Type = QStringLiteral("R");
    // The comment of the form's header; none when unset.
    std::optional<QString> Comment;
    std::optional<QString> Surname;
    std::optional<QString> FirstName;
    std::optional<QString> BirthDate;
    std::optional<QString> StartDate;
    std::optional<QString> ActivityKind;
    std::optional<QString> IkMpsv;
    std::optional<QString> IdPpv;
};

struct TJehlaTestReport
{
    int Forms = 3;
    bool Summary = true;
    bool Ensurance = true;
    // The header's element texts; an unset count leaves its element out, and
    // the form counts default to the number of forms.
    QString VariableSymbol = QStringLiteral("1234567890");
    QString Month = QStringLiteral("3");
    QString Year = QStringLiteral("2025");
    QString Type = QStringLiteral("R");
    QString SubmissionGuid = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    std::optional<QString> Packages = QStringLiteral("1");
    std::optional<QString> FormsInPackage;
    std::optional<QString> FormsTotal;
    bool CountsDefaultToForms = true;
    // The comment of the header; none when unset.
    std::optional<QString> EmployerComment =
        QStringLiteral("<zamestnavatel><nazev>Vzorová firma s.r.o.</nazev></zamestnavatel>");
    // The element some payroll programs add under the root.
    bool Sender = false;
    // The root's local name and namespace.
    QString RootName = QStringLiteral("jmhz");
    QString RootNamespace = JehlaTestSubmissionNamespace;
    // The file ends before the root is closed.
    bool BrokenEnd = false;
    // Rows of income added to each form, about 60 bytes each, to give the
    // forms their real size (some 10 kB each).
    int FormPadding = 0;
    // Changes form index (from 0) after its defaults are made: every other
    // form has a personification comment, the rest only the identification.
    std::function<void(int index, TJehlaTestForm& form)> EditForm;
};

// The identifier of form index, upper case.
QString JehlaTestFormId(int index);
// The defaults of form index.
TJehlaTestForm JehlaTestFormOf(int index);
QByteArray GenerateJehlaReport(const TJehlaTestReport& report);
void WriteJehlaReport(const QString& fileName, const TJehlaTestReport& report);
