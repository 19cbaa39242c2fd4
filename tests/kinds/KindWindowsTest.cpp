// Every kind's new form and every family's golden filing, opened in the
// filing window the program opens them in, on screens of the common sizes:
// the window is resized through all of them with the instructions open and
// closed, and every page of the contents is switched to. Nothing may stop
// the window: no message box, no exception, no warning from Qt.
//
// The suite runs on the offscreen platform with one screen of every size
// (Screens.json) and, whole, under a real X server with a window manager
// (tests/support/gui/with-x-server), where the window system has its say in
// the sizes.

#include "channels/RegisterChannels.h"
#include "channels/widgets/RegisterChannelWidgets.h"
#include "filing/editor/OpenDocumentFile.h"
#include "filing/editor/TContentFrame.h"
#include "filing/editor/TContentSideBar.h"
#include "filing/editor/TBlankBar.h"
#include "filing/editor/TEditorFrame.h"
#include "filing/editor/TManualSideBar.h"
#include "filing/editor/TSubmissionDlg.h"
#include "filing/editor/TVerifySideBar.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/widgets/BlankScreenMeasure.h"
#include "formengine/widgets/TBlankWidget.h"
#include "store/TPvsSubmission.h"
#include "tests/kinds/AllFamilies.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/ExceptionRecorder.h"
#include "ui/dialogs/TMessageDialog.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <ostream>

// A family by its code, in the test names and messages.
static void PrintTo(TKindFamily family, std::ostream* out)
{
    *out << static_cast<int>(family);
}

namespace {

const QList<QSize> ScreenSizes = {{1280, 800}, {1440, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}};

const std::vector<TKindFamily> Families = {
    TKindFamily::Dph,    TKindFamily::Vies,  TKindFamily::Evd,   TKindFamily::Pvpoj,   TKindFamily::Onz,
    TKindFamily::Reldp,  TKindFamily::Nempri, TKindFamily::UsrCert, TKindFamily::Pos,  TKindFamily::Osvc,
    TKindFamily::Duhla,  TKindFamily::Bomes, TKindFamily::Silda, TKindFamily::Kohla,   TKindFamily::Hzupn,
    TKindFamily::Ozuspoj, TKindFamily::Vpdpp, TKindFamily::Regzec, TKindFamily::Prezec};

// What Qt says while the windows are open; its warnings are faults here.
class TQtMessages
{
public:
    TQtMessages() { FPrevious = qInstallMessageHandler(&Record); }
    ~TQtMessages() { qInstallMessageHandler(FPrevious); }
    TQtMessages(const TQtMessages&) = delete;
    TQtMessages& operator=(const TQtMessages&) = delete;

    static inline QStringList Warnings;

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            Warnings << message;
    }
    QtMessageHandler FPrevious = nullptr;
};

// The screen of a size: the offscreen platform has one of each, a real
// display only its own, on which the window is opened at whatever it offers.
QScreen* ScreenOf(QSize size)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().size() == size)
            return screen;
    return QGuiApplication::primaryScreen();
}

// The texts of a window that stood in the filing window's way.
QString Describe(QWidget* window)
{
    QStringList texts{QString::fromLatin1(window->metaObject()->className()), window->windowTitle()};
    if (const auto* box = qobject_cast<TMessageDialog*>(window))
        texts << box->Texts(TMessageDialogText::Message);
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts.join(u" | ");
}

class KindWindowsTest : public ::testing::TestWithParam<TKindFamily>
{
protected:
    void SetUp() override
    {
        RegisterAllFamilies();
        RegisterChannels(Paths.GetDataFolder());
        RegisterChannelWidgets();
        RegisterFormPages();
        RegisterBlankTextMeasure();
    }

    static void Settle()
    {
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // The window of the filing, opened on the screen of the size and walked
    // once it is painted: every page, then every size with the instructions
    // open and closed. Any other window that comes up on the way is a fault
    // and is closed, but for the question whether to keep the changes, which
    // is answered "Neukládat".
    void Walk(YPvsSubmission* submission, std::uint8_t flags, QSize opening)
    {
        const TQtMessages messages;
        TQtMessages::Warnings.clear();
        const TExceptionRecorder exceptions;
        QStringList obstacles;
        bool walked = false;
        TSubmissionDlg dialog;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == &dialog)
                return;
            auto* box = qobject_cast<TMessageDialog*>(modal);
            if (box && Describe(box).contains(QStringLiteral("Chcete změny uložit"))) {
                box->done(mrNo);
                return;
            }
            obstacles << Describe(modal);
            modal->close();
        });
        watch.start();
        QTimer walk;
        walk.setInterval(10);
        QObject::connect(&walk, &QTimer::timeout, [&] {
            if (walked || !dialog.isVisible() || !dialog.FirstPaintDone() ||
                QApplication::activeModalWidget() != &dialog)
                return;
            walked = true;
            const int workArea = dialog.screen()->availableGeometry().width();
            EXPECT_TRUE(dialog.Editor().ContentBar().IsExpanded());
            EXPECT_EQ(dialog.Editor().ManualBar().IsExpanded(), workArea >= 1440)
                << "opened on a work area " << workArea << " wide";
            WalkPages(dialog.Editor());
            for (const QSize size : ScreenSizes)
                for (const bool instructions : {true, false}) {
                    dialog.resize(size);
                    dialog.Editor().ManualBar().SetExpanded(instructions);
                    Settle();
                    ExpectArranged(dialog.Editor(), size, instructions);
                }
            EXPECT_TRUE(dialog.CloseWith(mrCancel));
        });
        walk.start();
        dialog.setScreen(ScreenOf(opening));
        dialog.Execute(submission, flags);
        EXPECT_TRUE(walked) << "the window was never shown";
        EXPECT_EQ(obstacles, QStringList());
        EXPECT_EQ(exceptions.Messages, QStringList());
        EXPECT_EQ(TQtMessages::Warnings, QStringList());
    }

    // Goes to every item of the contents as a click would, each showing its
    // page. A filing of forms added one by one may have none yet. A page may
    // change the document and so the contents: the next item is looked up
    // afresh by its position.
    static void WalkPages(TEditorFrame& editor)
    {
        QTreeView& tree = editor.ContentBar().Frame().Tree();
        for (int position = 0;; ++position) {
            tree.expandAll();
            QModelIndex item = tree.model()->index(0, 0);
            for (int above = 0; above < position && item.isValid(); ++above)
                item = tree.indexBelow(item);
            if (!item.isValid())
                return;
            const QString caption = item.data().toString();
            tree.setCurrentIndex(item);
            Settle();
            EXPECT_TRUE(HasPage(editor)) << "no page at " << caption.toStdString();
        }
    }

    static bool HasPage(const TEditorFrame& editor)
    {
        const QWidget* page = editor.BlankBar().PageFrame();
        return page && page->isVisible();
    }

    static bool HasContents(const TEditorFrame& editor)
    {
        return editor.ContentBar().Frame().Tree().model()->rowCount() > 0;
    }

    // No instructions are installed: the pane tells so.
    TestAppPaths Paths;

    // The instructions as asked, the side bars within the window and the
    // page in the room kept for it.
    static void ExpectArranged(const TEditorFrame& editor, QSize size, bool instructions)
    {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height()
                                        << (instructions ? " with" : " without") << " the instructions");
        const TSideBar& content = editor.ContentBar();
        const TSideBar& manual = editor.ManualBar();
        EXPECT_EQ(manual.IsExpanded(), instructions);
        for (const TSideBar* bar : {&content, &manual, static_cast<const TSideBar*>(&editor.VerifyBar())})
            EXPECT_GE(bar->CurrentSize(), TSideBar::BandThickness);
        EXPECT_LE(content.width() + manual.width(), editor.width() - TEditorFrame::CentralMinimumWidth);
        EXPECT_GE(editor.BlankBar().width(), TEditorFrame::CentralMinimumWidth);
        EXPECT_EQ(HasPage(editor), HasContents(editor));
    }
};

TEST_P(KindWindowsTest, EveryNewFormAndGoldenFilingOpensAtEverySize)
{
    const PureRef<TKindList>& list = MasterKindList();
    int opened = 0;
    for (int index = 0; index < list->GetCount(); ++index) {
        const PureRef<TKind> kind = list->GetItem(index);
        if (kind->Family() != GetParam())
            continue;
        SCOPED_TRACE(kind->Id().toStdString() + " new");
        const PureRef<TPvsSubmission> submission = TPvsSubmission::CreateNew(kind.get());
        if (TDocument* document = nullptr; submission->GetDocument()->TryAsObject(document))
            document->InitNew();
        Walk(submission.get(), SubmissionFlags::Queue, ScreenSizes.at(opened++ % ScreenSizes.size()));
    }
    ASSERT_GT(opened, 0) << "the family registered no kind";

    QDirIterator samples(QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds"), {QStringLiteral("*.xml")}, QDir::Files,
                         QDirIterator::Subdirectories);
    QStringList golden;
    while (samples.hasNext()) {
        const QFileInfo sample(samples.next());
        const PureRef<TKind> kind = list->FindKind(sample.completeBaseName().section(u'-', 0, 0));
        if (sample.dir().dirName() == u"samples" && kind && kind->Family() == GetParam())
            golden << sample.filePath();
    }
    if (golden.isEmpty())
        return;
    golden.sort();
    SCOPED_TRACE(golden.first().toStdString());
    const PureRef<YPvsSubmission> submission = OpenDocumentFile(golden.first(), false);
    ASSERT_TRUE(submission);
    Walk(submission.get(), SubmissionFlags::QueueNoFocus, ScreenSizes.at(opened % ScreenSizes.size()));
}

INSTANTIATE_TEST_SUITE_P(Families, KindWindowsTest, testing::ValuesIn(Families),
                         [](const testing::TestParamInfo<TKindFamily>& info) {
                             return std::to_string(static_cast<int>(info.param));
                         });

} // namespace
