/*
 * Drives a browser frame through a fixture presenter and checks what ends up on screen, where
 * clicked links go, and how copy, find and a change of presenter behave. A test calls Show, which
 * wraps a text and an extension in a new presenter and hands it to the frame; the page content
 * travels back through GetPage. Click raises the browser's own signal, and the address then lands
 * in the presenter's Links, in the recorder's Opened list, or in neither.
 */
#include "jmhz/widgets/JehlaBrowserFrame.h"
#include "ui/dialogs/TBrowserFindDialog.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Records what the desktop is asked to open instead of opening it.
class TUrlRecorder : public QObject
{
    Q_OBJECT
public:
    TUrlRecorder()
    {
        // Qt finds the slot by this string at run time, so renaming Open or changing its QUrl
        // parameter still compiles but breaks the recording.
        for (const QString& scheme : Schemes)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~TUrlRecorder() override
    {
        // URL handlers are process-wide; removing them gives later tests the default behaviour
        // back.
        for (const QString& scheme : Schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> Opened;

public Q_SLOTS:
    void Open(const QUrl& url) { Opened.append(url); }

private:
    // The file and mailto schemes are caught too, so that a link followed by mistake shows up in
    // Opened. The list is initialised before the constructor body runs, which is why the loop
    // there can use it.
    const QStringList Schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                              QStringLiteral("mailto")};
};

class TFixturePresenter : public TJehlaBrowserPresenter
{
    PURE_CLASS(TFixturePresenter, TJehlaBrowserPresenter)
public:
    TFixturePresenter(QString text, QString extension) : FText(std::move(text)), FExtension(std::move(extension)) {}

    void Attach(YJehlaBrowserView* frame) override
    {
        // Logs true for a frame and false for null, so {true, false} reads as attached once and
        // then detached.
        Attached.append(frame != nullptr);
        TJehlaBrowserPresenter::Attach(frame);
    }
    QString GetCaption() override { return QStringLiteral("Stránka"); }
    void GetPage(TJehlaBrowserPage& page) override
    {
        page.Html = FText;
        page.Extension = FExtension;
        // The handler captures this, so the presenter has to outlive its use; the fixture's
        // FPresenter holds a reference meanwhile.
        page.LinkHandler = [this](const QString& address) { Links.append(address); };
    }

    QList<bool> Attached;
    QStringList Links;

private:
    const QString FText;
    const QString FExtension;
};

// Holds one link of each kind under test: link: for the handler, https for the desktop, and file
// and mailto, which must lead nowhere.
const QString Page = QStringLiteral(
    "<html><body><p>Identifikátor <a href=\"link:IK0\">IK0</a>, <a href=\"https://mpsv.test/katalog\">katalog</a>, "
    "<a href=\"file:///etc/passwd\">soubor</a>, <a href=\"mailto:x@test\">pošta</a></p></body></html>");

class JehlaBrowserFrameTest : public ::testing::Test
{
protected:
    void Show(const QString& text, const QString& extension)
    {
        // Overwriting FPresenter drops the fixture's reference to the previous presenter, so a
        // test that inspects the old one must keep its own.
        FPresenter = PureNew<TFixturePresenter>(text, extension);
        FFrame->SetPresenter(FPresenter);
    }
    void Click(const QString& address) { Q_EMIT FFrame->Browser()->anchorClicked(QUrl(address)); }
    QString Shown() const { return FFrame->Browser()->toPlainText(); }

    PureRef<TJehlaBrowserFrame> FFrame = PureNew<TJehlaBrowserFrame>(ReferenceCountedOwner());
    PureRef<TFixturePresenter> FPresenter;
    TUrlRecorder FDesktop;
};

TEST_F(JehlaBrowserFrameTest, LinksGoToTheHandlerOrTheDesktopAndNothingElseIsFollowed)
{
    Show(Page, QStringLiteral(".html"));
    const QString shown = Shown();
    ASSERT_TRUE(shown.contains(QStringLiteral("Identifikátor IK0")));
    Click(QStringLiteral("link:IK0"));
    Click(QStringLiteral("https://mpsv.test/katalog"));
    Click(QStringLiteral("file:///etc/passwd"));
    Click(QStringLiteral("mailto:x@test"));
    EXPECT_EQ(FPresenter->Links, QStringList{QStringLiteral("link:IK0")});
    EXPECT_EQ(FDesktop.Opened, QList<QUrl>{QUrl(QStringLiteral("https://mpsv.test/katalog"))});
    // Unchanged text shows that none of the four clicks made the browser load something else.
    EXPECT_EQ(Shown(), shown);
}

TEST_F(JehlaBrowserFrameTest, ThePageStyleApplies)
{
    // The style block stands between head and body and wraps its rule in HTML comment marks; the
    // rule has to take effect all the same.
    Show(QStringLiteral("<html><head></head><style type=\"text/css\"><!--\n.Rejected { color: #cc192e; }\n--></style>"
                        "<body><p><span class=\"Rejected\">zamítnuto</span></p></body></html>"),
         QStringLiteral(".html"));
    const QTextBlock block = FFrame->Browser()->document()->firstBlock();
    // Must stop the test on a mismatch, because an empty block has no fragment from which to read
    // a colour.
    ASSERT_EQ(block.text(), QStringLiteral("zamítnuto"));
    EXPECT_EQ(block.begin().fragment().charFormat().foreground().color(), QColor(QStringLiteral("#cc192e")));
}

TEST_F(JehlaBrowserFrameTest, RawPagesShowTheirMarkupAsText)
{
    Show(QStringLiteral("<?xml version=\"1.0\"?><odpoved xmlns=\"urn:cssz\" xmlns:p=\"urn:p\"><b>tučně</b>"
                        "<p:script>x()</p:script></odpoved>"),
         QStringLiteral(".xml"));
    const QString shown = Shown();
    EXPECT_TRUE(shown.contains(QStringLiteral("<odpoved xmlns=\"urn:cssz\" xmlns:p=\"urn:p\">"))) << shown.toStdString();
    // The input has no whitespace between its elements, so the two leading spaces prove that the
    // markup was indented by nesting depth.
    EXPECT_TRUE(shown.contains(QStringLiteral("  <b>tučně</b>"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("<p:script>x()</p:script>"))) << shown.toStdString();
    // Text that is no XML is shown as it stands.
    Show(QStringLiteral("<a href=\"file:///x\">neúplné"), QStringLiteral(".xml"));
    // The unclosed element makes this malformed XML, and the whole input must come back character
    // for character.
    EXPECT_EQ(Shown(), QStringLiteral("<a href=\"file:///x\">neúplné"));
}

TEST_F(JehlaBrowserFrameTest, CopiesTheSelectionAndFindsText)
{
    Show(Page, QStringLiteral(".html"));
    EXPECT_EQ(FFrame->CopyMenuItem()->text(), QStringLiteral("Kopírovat"));
    EXPECT_EQ(FFrame->CopyMenuItem()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(FFrame->FindMenuItem()->text(), QStringLiteral("Hledat text..."));
    EXPECT_EQ(FFrame->FindMenuItem()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    FFrame->Browser()->SelectAll();
    FFrame->CopyMenuItem()->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Identifikátor IK0")));

    // The search dialog is created as a child of the browser on demand; finding none here proves
    // that the key press below made it.
    EXPECT_EQ(FFrame->Browser()->findChild<TBrowserFindDialog*>(), nullptr);
    QTest::keyClick(FFrame->Browser(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_NE(FFrame->Browser()->findChild<TBrowserFindDialog*>(), nullptr);
}

TEST_F(JehlaBrowserFrameTest, ANewPresenterReplacesTheOldOne)
{
    Show(Page, QStringLiteral(".html"));
    const PureRef<TFixturePresenter> first = FPresenter;
    Show(QStringLiteral("<p>Druhá</p>"), QStringLiteral(".html"));
    // The first presenter was detached by the replacement alone; the local reference keeps its log
    // readable.
    EXPECT_EQ(first->Attached, (QList<bool>{true, false}));
    EXPECT_EQ(Shown(), QStringLiteral("Druhá"));
    Click(QStringLiteral("link:IK0"));
    EXPECT_TRUE(first->Links.isEmpty());
    FFrame->SetPresenter(nullptr);
    // Setting null detaches the current presenter without putting another in its place.
    EXPECT_EQ(FPresenter->Attached, (QList<bool>{true, false}));
}

} // namespace

#include "JehlaBrowserFrameTest.moc"
