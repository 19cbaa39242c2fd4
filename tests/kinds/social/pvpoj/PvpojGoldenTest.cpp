#include "tests/kinds/social/pvpoj/PvpojTestPage.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/pvpoj/golden/");

// Empty for a file that cannot be read.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fails unless the bytes equal the file; the output is then left in the
// working folder for review.
void ExpectFile(const QByteArray& bytes, const QString& name)
{
    if (!bytes.isEmpty() && bytes == ReadFile(GoldenFolder + name))
        return;
    QFile actual(name + QStringLiteral(".actual"));
    if (actual.open(QIODevice::WriteOnly))
        actual.write(bytes);
    ADD_FAILURE() << name.toStdString() << " differs; the output is in " << actual.fileName().toStdString();
}

} // namespace

// Each file is a report as the program saves it: opened, shown and saved again
// it stays the same byte for byte, and what is sent is the same report in the
// period's namespace.
TEST(PvpojGolden, EachPeriodSavesBackUnchangedAndSendsInItsNamespace)
{
    struct TCase
    {
        int Row;
        QString Name;
    };
    const QList<TCase> cases = {{0, QStringLiteral("CSSZ_PVPOJ_2016-regular")},
                                {1, QStringLiteral("CSSZ_PVPOJ_2015-corrective")}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name.toStdString());
        const PureRef<TPvpojDocument2016> report =
            LoadPvpojReport(test.Row, QString::fromUtf8(ReadFile(GoldenFolder + test.Name + QStringLiteral(".xml"))));
        TPvpojTestPage page(report);
        EXPECT_EQ(page.Reports(), QStringList());
        page.Blank->SaveData();
        report->PrepareForSave();
        // What changes from build to build: the provenance comment and the
        // program's version in VENDOR.
        report->RemoveProvenanceComments(QStringLiteral("Editor"));
        if (TXmlNode vendor = report->Xml().DocumentElement().SelectSingleNode(QStringLiteral("VENDOR")))
            vendor.RemoveAttribute(QStringLiteral("productVersion"));
        ExpectFile(report->Xml().SaveToBytes(), test.Name + QStringLiteral(".xml"));
        ExpectFile(report->GetSentence().SaveToBytes(), test.Name + QStringLiteral(".sentence.xml"));
    }
}
