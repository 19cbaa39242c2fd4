#include "tests/kinds/social/osvc/OsvcTestPage.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/osvc/golden/");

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

// Each file is an overview as the program saves it: opened, shown, computed
// again and saved it stays the same byte for byte, attachments included, and
// what is sent is the same without the program's own marks.
TEST(OsvcGolden, EachPeriodSavesBackUnchanged)
{
    struct TCase
    {
        int Year;
        QString Name;
    };
    const QList<TCase> cases = {{2007, QStringLiteral("CSSZ_OSVC_2007-main")},
                                {2006, QStringLiteral("CSSZ_OSVC_2006-both")},
                                {2005, QStringLiteral("CSSZ_OSVC-typed")}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name.toStdString());
        const PureRef<TOsvcDocumentBase2005> overview =
            LoadOsvcOverview(test.Year, QString::fromUtf8(ReadFile(GoldenFolder + test.Name + QStringLiteral(".xml"))));
        TOsvcTestPage page(overview);
        page.Blank->Compute();
        page.Blank->SaveData();
        overview->PrepareForSave();
        overview->RemoveProvenanceComments(QStringLiteral("Editor"));
        ExpectFile(overview->Xml().SaveToBytes(), test.Name + QStringLiteral(".xml"));
        ExpectFile(overview->GetSentence().SaveToBytes(), test.Name + QStringLiteral(".sentence.xml"));
    }
}
