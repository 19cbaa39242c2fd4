/*
 * Turns a report description into an XML document in memory and can store it as a file. The writer
 * runs once through the description: header, optional sections, then the forms by rising index.
 * Each form starts from defaults computed from its index, passes through the report's EditForm
 * hook and is then written, so without a hook equal descriptions give equal bytes. The broken
 * ending is cut off the finished bytes afterwards, which ties that step to the prefix the writer
 * gives the root.
 */
#include "tests/support/JehlaReportGenerator.h"

#include <QFile>
#include <QXmlStreamWriter>
#include <stdexcept>

namespace {

// Good for one Write, as a second call would append another document to the same bytes. It keeps a
// pointer to the bytes and a reference to the report, so both must outlive it.
class TReportWriter
{
public:
    TReportWriter(QByteArray& bytes, const TJehlaTestReport& report) : FWriter(&bytes), FReport(report)
    {
        FWriter.setAutoFormatting(true);
    }

    void Write()
    {
        FWriter.writeStartDocument();
        // Namespaces declared before an element is started go to the next one, so all four land on
        // the root. The prefix "po" follows RootNamespace: when a test changes that, the
        // submission elements get a prefix made up by QXmlStreamWriter.
        FWriter.writeNamespace(FReport.RootNamespace, QStringLiteral("po"));
        FWriter.writeNamespace(JehlaTestSummaryNamespace, QStringLiteral("so"));
        FWriter.writeNamespace(JehlaTestEnsuranceNamespace, QStringLiteral("pv"));
        FWriter.writeNamespace(JehlaTestFormNamespace, QStringLiteral("fo"));
        FWriter.writeStartElement(FReport.RootNamespace, FReport.RootName);
        FWriter.writeAttribute(QStringLiteral("verze"), QStringLiteral("1.4.3"));
        WriteHeader();
        if (FReport.Sender) {
            FWriter.writeStartElement(JehlaTestSubmissionNamespace, QStringLiteral("SENDER"));
            FWriter.writeTextElement(JehlaTestSubmissionNamespace, QStringLiteral("program"), QStringLiteral("Mzdy"));
            FWriter.writeEndElement();
        }
        if (FReport.Summary) {
            FWriter.writeStartElement(JehlaTestSummaryNamespace, QStringLiteral("souhrn"));
            FWriter.writeTextElement(JehlaTestSummaryNamespace, QStringLiteral("pocetZamestnancu"),
                                     QString::number(FReport.Forms));
            FWriter.writeEndElement();
        }
        if (FReport.Ensurance) {
            FWriter.writeStartElement(JehlaTestEnsuranceNamespace, QStringLiteral("PVPOJ"));
            FWriter.writeTextElement(JehlaTestEnsuranceNamespace, QStringLiteral("uhrnVymerovacichZakladu"),
                                     QStringLiteral("123456"));
            FWriter.writeEndElement();
        }
        // The list element is written even when Forms is 0; it is then empty.
        FWriter.writeStartElement(JehlaTestSubmissionNamespace, QStringLiteral("formulareOsob"));
        for (int index = 0; index < FReport.Forms; ++index)
            WriteForm(index);
        FWriter.writeEndElement();
        FWriter.writeEndElement();
        FWriter.writeEndDocument();
    }

private:
    // An unset value leaves the element out, while a set but empty text still writes an empty
    // element. Plain QString fields convert to a set value, so those are written in either case.
    void Element(const QString& ns, const QString& name, const std::optional<QString>& text)
    {
        if (text)
            FWriter.writeTextElement(ns, name, *text);
    }

    void WriteHeader()
    {
        const QString& ns = JehlaTestSubmissionNamespace;
        // The fallback for both form counts. With Forms 3, FormsTotal "5" and FormsInPackage
        // unset, the total says 5 and the package 3; with CountsDefaultToForms off, the package
        // count is left out.
        const std::optional<QString> forms =
            FReport.CountsDefaultToForms ? std::optional<QString>(QString::number(FReport.Forms)) : std::nullopt;
        FWriter.writeStartElement(ns, QStringLiteral("hlavicka"));
        // QXmlStreamWriter does not escape comments, so the markup inside stays readable as such;
        // the text must not contain "--".
        if (FReport.EmployerComment)
            FWriter.writeComment(*FReport.EmployerComment);
        Element(ns, QStringLiteral("variabilniSymbol"), FReport.VariableSymbol);
        Element(ns, QStringLiteral("mesic"), FReport.Month);
        Element(ns, QStringLiteral("rok"), FReport.Year);
        Element(ns, QStringLiteral("typPodani"), FReport.Type);
        Element(ns, QStringLiteral("idPodani"), FReport.SubmissionGuid);
        Element(ns, QStringLiteral("balikyPocet"), FReport.Packages);
        Element(ns, QStringLiteral("formularePocetVBaliku"), FReport.FormsInPackage ? FReport.FormsInPackage : forms);
        Element(ns, QStringLiteral("formularePocetCelkem"), FReport.FormsTotal ? FReport.FormsTotal : forms);
        FWriter.writeEndElement();
    }

    void WriteForm(int index)
    {
        TJehlaTestForm form = JehlaTestFormOf(index);
        if (FReport.EditForm)
            FReport.EditForm(index, form);
        const QString& ns = JehlaTestSubmissionNamespace;
        const QString& fo = JehlaTestFormNamespace;
        FWriter.writeStartElement(ns, QStringLiteral("formularOsoby"));
        FWriter.writeStartElement(ns, QStringLiteral("hlavicka"));
        if (form.Comment)
            FWriter.writeComment(*form.Comment);
        FWriter.writeTextElement(ns, QStringLiteral("idFormulare"), form.Id);
        FWriter.writeTextElement(ns, QStringLiteral("typFormulare"), form.Type);
        FWriter.writeEndElement();
        FWriter.writeStartElement(fo, QStringLiteral("zamestnani"));
        FWriter.writeStartElement(fo, QStringLiteral("identifikace"));
        Element(fo, QStringLiteral("prijmeni"), form.Surname);
        Element(fo, QStringLiteral("jmeno"), form.FirstName);
        Element(fo, QStringLiteral("datumNarozeni"), form.BirthDate);
        Element(fo, QStringLiteral("datumNastupu"), form.StartDate);
        Element(fo, QStringLiteral("druhCinnosti"), form.ActivityKind);
        Element(fo, QStringLiteral("ikMpsv"), form.IkMpsv);
        Element(fo, QStringLiteral("idPpv"), form.IdPpv);
        FWriter.writeEndElement();
        for (int row = 0; row < FReport.FormPadding; ++row) {
            FWriter.writeStartElement(fo, QStringLiteral("prijem"));
            FWriter.writeAttribute(QStringLiteral("radek"), QString::number(row + 1));
            // The remainder keeps the amount at five digits, from 10000 to 99999: form 2, row 3
            // gives 10000 + 62 + 21 = 10083.
            FWriter.writeCharacters(QString::number(10000 + (index * 31 + row * 7) % 90000));
            FWriter.writeEndElement();
        }
        FWriter.writeEndElement();
        FWriter.writeEndElement();
    }

    QXmlStreamWriter FWriter;
    const TJehlaTestReport& FReport;
};

} // namespace

QString JehlaTestFormId(int index)
{
    // Decimal digits padded with zeros to twelve places: index 7 ends in 000000000007.
    return QStringLiteral("A1B2C3D4-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0'));
}

TJehlaTestForm JehlaTestFormOf(int index)
{
    TJehlaTestForm form;
    form.Id = JehlaTestFormId(index);
    // Forms 0, 2, 4 get a comment with the numbers 100, 102, 104; form 1 gets none. The person in
    // the comment differs from the one in the elements below, so a result shows which source it
    // was read from.
    if (index % 2 == 0)
        form.Comment = QStringLiteral("<personifikace><prijmeni>Nováková</prijmeni><jmeno>Jana</jmeno>"
                                      "<osobniCislo>%1</osobniCislo></personifikace>")
                           .arg(100 + index);
    form.Surname = QStringLiteral("Svoboda");
    form.FirstName = QStringLiteral("Petr");
    form.BirthDate = QStringLiteral("1980-05-17");
    form.StartDate = QStringLiteral("2020-01-01");
    form.ActivityKind = QStringLiteral("1");
    form.IkMpsv = QStringLiteral("IK%1").arg(index);
    form.IdPpv = QStringLiteral("PPV%1").arg(index);
    return form;
}

QByteArray GenerateJehlaReport(const TJehlaTestReport& report)
{
    QByteArray bytes;
    TReportWriter(bytes, report).Write();
    if (report.BrokenEnd) {
        // The root is closed last and carries the prefix "po", so the last match is its end tag.
        // Changing the prefix in Write means changing it here too.
        const qsizetype end = bytes.lastIndexOf("</po:");
        bytes.truncate(end);
    }
    return bytes;
}

void WriteJehlaReport(const QString& fileName, const TJehlaTestReport& report)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(GenerateJehlaReport(report)) < 0)
        throw std::runtime_error("The report cannot be written: " + fileName.toStdString());
}
