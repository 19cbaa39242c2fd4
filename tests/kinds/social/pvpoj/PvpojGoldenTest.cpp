#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/xml/MsXml.h"
#include "tests/kinds/social/GoldenFiles.h"
#include "tests/kinds/social/pvpoj/Pvpoj2025TestPage.h"
#include "tests/kinds/social/pvpoj/PvpojTestPage.h"

#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/pvpoj/golden/");

// Without what changes from build to build: the provenance comments, the
// program's version in VENDOR and the elements' GUIDs.
QByteArray Saved(TDocument& report)
{
    report.PrepareForSave();
    report.RemoveProvenanceComments(QStringLiteral("Source"));
    report.RemoveProvenanceComments(QStringLiteral("Editor"));
    if (TXmlNode vendor = report.Xml().DocumentElement().SelectSingleNode(QStringLiteral("VENDOR")))
        vendor.RemoveAttribute(QStringLiteral("productVersion"));
    for (TXmlNode named : report.Xml().AsNode().SelectNodes(QStringLiteral("//*[@meta_guid]")))
        named.RemoveAttribute(QStringLiteral("meta_guid"));
    return report.Xml().SaveToBytes();
}

} // namespace

// A report of July 2019 to 2022 typed on its page saves to its golden file,
// which the test below opens and saves again.
TEST(PvpojGolden, ATypedReportOfTheAntivirusYearsSavesToItsGoldenFile)
{
    struct TCase
    {
        QString Kind;
        int Month;
        int Year;
    };
    const TCase cases[] = {{QStringLiteral("CSSZ_PVPOJ_2021"), 4, 2022},
                           {QStringLiteral("CSSZ_PVPOJ_2020"), 7, 2020},
                           {QStringLiteral("CSSZ_PVPOJ_2019B"), 10, 2020},
                           {QStringLiteral("CSSZ_PVPOJ_2019"), 8, 2019}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Kind.toStdString());
        TPvpojTestPage page(NewPvpojReportOf(test.Kind));
        page.FillRegularFrom2019(test.Month, test.Year);
        EXPECT_EQ(page.Reports(), QStringList());
        page.Blank->SaveData();
        ExpectGoldenFile(Saved(*page.Report), GoldenFolder, test.Kind + QStringLiteral("-regular.xml"));
    }
}

// Typed on its pages with one employee, a report of 2023 saves to its golden
// file; opened, shown and saved again it stays the same byte for byte, and
// what is sent is the same report in the form's namespace.
TEST(PvpojGolden, AReportOf2023SavesToItsGoldenFileAndBackUnchanged)
{
    const QString kind = QStringLiteral("CSSZ_PVPOJ_2023");
    TPvpoj2025MainPage main(NewPvpojListReport(kind));
    main.Type(QStringLiteral("edtMesic"), QStringLiteral("5"));
    main.Type(QStringLiteral("edtRok"), QStringLiteral("2024"));
    main.Field<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz")).SetKey(QStringLiteral("220"));
    main.Tick(QStringLiteral("mrkRadny"));
    main.Type(QStringLiteral("edtNazev"), QStringLiteral("Modrá louka s.r.o."));
    main.Type(QStringLiteral("edtVS"), QStringLiteral("1234567890"));
    main.Type(QStringLiteral("edtObec"), QStringLiteral("Benešov"));
    main.Type(QStringLiteral("edtPSC"), QStringLiteral("25601"));
    main.Field<TBlankDictionaryCombo>(QStringLiteral("cbxStat")).SetKey(QStringLiteral("CZ"));
    main.Type(QStringLiteral("edtUhrnVymerovacichZakladuBezni"), QStringLiteral("40000"));
    main.Type(QStringLiteral("edtUhrnVymerovacichZakladuZachranari"), QStringLiteral("10000"));
    main.Type(QStringLiteral("edtPojistneZamestnance"), QStringLiteral("3250"));
    main.Type(QStringLiteral("edtKontaktPrijmeni"), QStringLiteral("Dvořáková"));
    main.Type(QStringLiteral("edtDatumVyplneni"), QStringLiteral("10.6.2024"));
    main.Blank->SaveData();
    main.Report->GetTableManager().AddLine();
    TPvpoj2025EmployeePage employees(main.Report, 0);
    const QStringList fields{"edtPrijmeni", "edtJmeno", "edtDatumNarozeni", "edtVymerovaciZaklad", "cbxDuvodSlevy",
                             "edtKratsiPracovniDoba"};
    const QStringList values{"Nováková", "Eva", "2.1.1985", "20000", "A", "20"};
    for (int i = 0; i < fields.size(); ++i)
        employees.Type(0, fields[i], values[i]);
    employees.Blank->SaveData();
    const QByteArray saved = Saved(*main.Report);
    ExpectGoldenFile(saved, GoldenFolder, kind + QStringLiteral("-regular.xml"));

    const PureRef<TPvpojDocument2025> loaded = LoadPvpojListReport(kind, QString::fromUtf8(saved));
    TPvpoj2025MainPage shown(loaded);
    EXPECT_EQ(shown.Reports(), QStringList());
    shown.Blank->SaveData();
    TPvpoj2025EmployeePage list(loaded, 0);
    EXPECT_EQ(list.Reports(), QStringList());
    list.Blank->SaveData();
    EXPECT_EQ(Saved(*loaded), saved);
    const QByteArray sentence = loaded->GetSentence().SaveToBytes();
    ExpectGoldenFile(sentence, GoldenFolder, kind + QStringLiteral("-regular.sentence.xml"));
    EXPECT_FALSE(sentence.contains("meta_"));
}

// Each file is a report as the program saves it: opened, shown and saved again
// it stays the same byte for byte, and what is sent is the same report in the
// period's namespace.
TEST(PvpojGolden, EachPeriodSavesBackUnchangedAndSendsInItsNamespace)
{
    const QStringList cases = {QStringLiteral("CSSZ_PVPOJ_2021-regular"),    QStringLiteral("CSSZ_PVPOJ_2020-regular"),
                               QStringLiteral("CSSZ_PVPOJ_2019B-regular"),   QStringLiteral("CSSZ_PVPOJ_2019-regular"),
                               QStringLiteral("CSSZ_PVPOJ_2016-regular"),    QStringLiteral("CSSZ_PVPOJ_2015-corrective"),
                               QStringLiteral("CSSZ_PVPOJ_2013-regular"),    QStringLiteral("CSSZ_PVPOJ_2012-cancelling"),
                               QStringLiteral("CSSZ_PVPOJ_2012L-regular"),   QStringLiteral("CSSZ_PVPOJ_2011-corrective"),
                               QStringLiteral("CSSZ_PVPOJ_2010-regular"),    QStringLiteral("CSSZ_PVPOJ_2009-regular")};
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const PureRef<TPvpojDocument2016> report = LoadPvpojReportOf(
            name.section(u'-', 0, 0), QString::fromUtf8(ReadGoldenFile(GoldenFolder + name + u".xml")));
        TPvpojTestPage page(report);
        EXPECT_EQ(page.Reports(), QStringList());
        page.Blank->SaveData();
        report->PrepareForSave();
        // What changes from build to build: the provenance comment and the
        // program's version in VENDOR.
        report->RemoveProvenanceComments(QStringLiteral("Editor"));
        if (TXmlNode vendor = report->Xml().DocumentElement().SelectSingleNode(QStringLiteral("VENDOR")))
            vendor.RemoveAttribute(QStringLiteral("productVersion"));
        ExpectGoldenFile(report->Xml().SaveToBytes(), GoldenFolder, name + QStringLiteral(".xml"));
        ExpectGoldenFile(report->GetSentence().SaveToBytes(), GoldenFolder,
                         name + QStringLiteral(".sentence.xml"));
    }
}
