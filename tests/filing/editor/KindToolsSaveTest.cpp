/*
 * These tests save a document's data sentence through the tools' actions and read the written file
 * back. The fixture records when the tools ask for the page to be stored and for the document to
 * be checked, and a member sets how severe the check's result is. Dialogs are answered by handlers
 * that have to be set up before the action runs, since the action waits for them.
 */
#include "filing/document/TDocument.h"
#include "filing/editor/TKindTools.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/store/TestAppPaths.h"
#include "tests/store/TestStatistics.h"
#include "tests/support/TestFolder.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TSaveTestTools : public TKindTools
{
    PURE_CLASS(TSaveTestTools, TKindTools)
public:
    void PrintDocument() override {}
};

// Picks the file in the next save dialog.
void ChooseFile(const QString& fileName, int attempts = 200)
{
    // Tries again every 5 ms while no file dialog is modal, so 200 further attempts give it at
    // least a second to appear.
    QTimer::singleShot(5, [fileName, attempts] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (attempts > 0)
                ChooseFile(fileName, attempts - 1);
            else
                ADD_FAILURE() << "no file dialog";
            return;
        }
        dialog->selectFile(fileName);
        // QFileDialog makes accept protected, so it is called by name through the meta-object
        // system.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

class KindToolsSaveTest : public ::testing::Test
{
protected:
    KindToolsSaveTest()
    {
        const PureRef<YDocument> document = SupportKind(QStringLiteral("MFDS_DPH_2025"))->CreateDocument();
        // The extra attribute is there to show that it doesn't reach the saved sentence.
        document->LoadXml(TaxXml(QStringLiteral("2025"), QStringLiteral("meta_note=\"interní\"")));
        Document = PureRef<TDocument>(document->AsObject<TDocument>());
        Tools->SetDocument(Document.get());
        // Severity is read at each call, so a test can still change it after the fixture is built.
        Tools->OnVerify = [this](TKindTools*, TReportKind, bool) {
            Journal << QStringLiteral("verify");
            return Severity;
        };
        Tools->OnSaveDocument = [this](TKindTools*) { Journal << QStringLiteral("store page"); };
    }

    QByteArray Saved(const QString& name) const
    {
        QFile file(Output.File(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TestAppPaths Paths;
    TTestStatistics Statistics;
    TestFolder Output;
    PureRef<TDocument> Document;
    const PureRef<TKindTools> Tools = PureNew<TSaveTestTools>();
    QStringList Journal;
    TReportKind Severity = rkNone;
};

} // namespace

TEST_F(KindToolsSaveTest, TheSentenceIsCheckedOnlyWhenSavedFromTheEditorsMenu)
{
    struct TCase
    {
        const char* Action;
        QStringList Journal;
    };
    // The first action saves with no callback at all. The second has the page stored before the
    // check, so the check can see the latest input.
    const TCase cases[] = {
        {"stbSaveSentence", {}},
        {"emsSaveSentence", {QStringLiteral("store page"), QStringLiteral("verify")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Action);
        Journal.clear();
        // Named after the action, so the second row can't pass on the file written by the first.
        const QString name = QString::fromLatin1(c.Action) + QStringLiteral(".xml");
        ChooseFile(Output.File(name));
        Tools->Action(QString::fromLatin1(c.Action)).Run();
        EXPECT_EQ(Journal, c.Journal);
        const QByteArray saved = Saved(name);
        EXPECT_TRUE(saved.contains("rok=\"2025\"")) << saved.toStdString();
        EXPECT_FALSE(saved.contains("meta_")) << "the data sentence only";
    }
    QFile setup(Paths.GetDocumentSetupFile());
    ASSERT_TRUE(setup.open(QIODevice::ReadOnly));
    EXPECT_TRUE(setup.readAll().contains(QDir(Output.Path()).absolutePath().toUtf8())) << "the folder is remembered";
    // The parentheses matter: they make two equal entries, one for each save, while braces would
    // list the number 2 itself.
    EXPECT_EQ(Statistics.Recorder->Events, QList<int>(2, StatisticsEvent::DataSentenceSaved));
}

TEST_F(KindToolsSaveTest, CorrectingWarningsFirstSavesNothing)
{
    // A warning is enough to bring up the question.
    Severity = rkWarning;
    QStringList captions;
    WhenShown([&captions](TMessageDialog& question) {
        captions << question.GetButtonCaption(mbYes) << question.GetButtonCaption(mbNo);
        // Yes is the button that goes back to correct. No file dialog is expected after it, so
        // none is answered here.
        question.done(mrYes);
    });
    Tools->Action(QStringLiteral("emsSaveSentence")).Run();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Opravit"), QStringLiteral("Uložit neopravené")}));
    // The test's folder must still have no entries, and no save may be counted.
    EXPECT_TRUE(QDir(Output.Path()).isEmpty());
    EXPECT_TRUE(Statistics.Recorder->Events.isEmpty());
}
