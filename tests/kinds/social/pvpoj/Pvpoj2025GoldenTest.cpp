#include "filing/authority/FormNamespaces.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/pvpoj/PvpojPeriods.h"
#include "tests/kinds/social/GoldenFiles.h"
#include "tests/kinds/social/pvpoj/Pvpoj2025TestPage.h"

#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/pvpoj/golden/");

// Without what changes from run to run: the provenance comments, the
// program's version in VENDOR and the elements' GUIDs.
void DropRunDetails(TPvpojDocument2025& report)
{
    report.RemoveProvenanceComments(QStringLiteral("Source"));
    report.RemoveProvenanceComments(QStringLiteral("Editor"));
    if (TXmlNode vendor = report.Xml().DocumentElement().SelectSingleNode(QStringLiteral("VENDOR")))
        vendor.RemoveAttribute(QStringLiteral("productVersion"));
    for (TXmlNode named : report.Xml().AsNode().SelectNodes(QStringLiteral("//*[@meta_guid]")))
        named.RemoveAttribute(QStringLiteral("meta_guid"));
}

QByteArray Saved(TPvpojDocument2025& report)
{
    report.PrepareForSave();
    DropRunDetails(report);
    return report.Xml().SaveToBytes();
}

// A regular report of March 2025 typed on its pages with two employees.
PureRef<TPvpojDocument2025> TypedReport()
{
    TPvpoj2025MainPage main(NewPvpoj2025Report());
    main.FillRegular();
    main.Type(QStringLiteral("edtIC"), QStringLiteral("25596641"));
    main.Type(QStringLiteral("edtKontaktJmeno"), QStringLiteral("Jana"));
    main.Type(QStringLiteral("edtKontaktPrijmeni"), QStringLiteral("Dvořáková"));
    main.Blank->SaveData();
    YTableManager& table = main.Report->GetTableManager();
    table.AddLine();
    table.AddLine();
    TPvpoj2025EmployeePage employees(main.Report, 0);
    const QStringList first{"Nováková", "Eva", "2.1.1985", "8501021001", "20000", "A", "20"};
    const QStringList second{"Svoboda", "Petr", "1.1.1960", "", "10001", "G", ""};
    const QStringList fields{"edtPrijmeni",         "edtJmeno",      "edtDatumNarozeni",     "edtRodneCislo",
                             "edtVymerovaciZaklad", "cbxDuvodSlevy", "edtKratsiPracovniDoba"};
    for (int i = 0; i < fields.size(); ++i) {
        employees.Type(0, fields[i], first[i]);
        employees.Type(1, fields[i], second[i]);
    }
    employees.Blank->SaveData();
    return main.Report;
}

} // namespace

TEST(Pvpoj2025Golden, ANewReportIsTheTemplatesEmptyReport)
{
    const PureRef<TPvpojDocument2025> report = NewPvpoj2025Report();
    XmlSelectNode(report->Xml().AsNode(), QStringLiteral("pvpoj/prehled/datumVyplneni"), TXmlSelectMode::Find)
        .SetText(QStringLiteral("2025-04-10"));
    DropRunDetails(*report);
    ExpectGoldenFile(report->Xml().SaveToBytes(), GoldenFolder, QStringLiteral("CSSZ_PVPOJ_2025-new.xml"));
}

// Typed on the pages, the report saves in the template's order without its
// empty elements; opened, shown and saved again it stays the same byte for
// byte, and what is sent is the same report in the form's namespace without
// the program's own attributes.
TEST(Pvpoj2025Golden, ATypedReportSavesToItsGoldenFileAndBackUnchanged)
{
    const PureRef<TPvpojDocument2025> typed = TypedReport();
    const QByteArray saved = Saved(*typed);
    ExpectGoldenFile(saved, GoldenFolder, QStringLiteral("CSSZ_PVPOJ_2025-regular.xml"));

    const PureRef<TPvpojDocument2025> loaded = LoadPvpoj2025Report(QString::fromUtf8(saved));
    TPvpoj2025MainPage main(loaded);
    EXPECT_EQ(main.Reports(), QStringList());
    main.Blank->SaveData();
    TPvpoj2025EmployeePage employees(loaded, 0);
    EXPECT_EQ(employees.Reports(), QStringList());
    employees.Blank->SaveData();
    EXPECT_EQ(Saved(*loaded), saved);

    const QByteArray sentence = loaded->GetSentence().SaveToBytes();
    ExpectGoldenFile(sentence, GoldenFolder, QStringLiteral("CSSZ_PVPOJ_2025-regular.sentence.xml"));
    EXPECT_FALSE(sentence.contains("meta_"));
    EXPECT_TRUE(sentence.contains(
        RequiredFormNamespace(PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2025")).NamespaceName).toUtf8()));
}

// Elements come back in the template's order whatever order the file or the
// fields gave them; empty ones go, and so does an empty employee list.
TEST(Pvpoj2025Golden, SavingPutsTheElementsInTheTemplatesOrderAndPrunesTheEmptyOnes)
{
    const PureRef<TPvpojDocument2025> report = LoadPvpoj2025Report(QStringLiteral(
        "<pvpoj><prehled typPrehledu=\"Z\" verze=\"2025.0\" corrIDStorna=\"ABC\"><poznamka>Oprava</poznamka>"
        "<datumVyplneni>2025-04-10</datumVyplneni><slevaZamestnanci/><pojistneUhrada>3480</pojistneUhrada>"
        "<pojistne><pojistneCelkem>3480</pojistneCelkem><zakladZamestnavateleA>10000</zakladZamestnavateleA>"
        "<pojistneZamestnance>1000</pojistneZamestnance><pojistneZamestnavateleA/></pojistne>"
        "<zamestnavatel><adresa><obec>Benešov</obec><ulice/></adresa><vs>1234567890</vs></zamestnavatel>"
        "<obdobi><rok>2025</rok><mesic>3</mesic></obdobi><okres><kodOSSZ>220</kodOSSZ></okres>"
        "<platebniUdaje><bankaCisloUctu> </bankaCisloUctu></platebniUdaje></prehled></pvpoj>"));
    ExpectGoldenFile(Saved(*report), GoldenFolder, QStringLiteral("CSSZ_PVPOJ_2025-reordered.xml"));
}
