/*
 * Drives a shown THtmlLabel the way a user and a program would: it sets text and options, sends
 * mouse events, and checks the size, the signals, the painted pixels and the log. TShownLabel
 * finds the point of a link in the label's current layout and sends moves and clicks there.
 * TDesktopRecorder takes the place of the desktop, so a test can tell whether a click was passed
 * on, reported as a signal or refused. Events are delivered directly, so their effects can be
 * checked on the next line.
 */
#include "ui/html/THtmlLabel.h"

#include "tests/support/LogCapture.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QFont TestFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

// Stands in for the desktop: records the addresses it was asked to open.
class TDesktopRecorder : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler by its name, so Open has to be a slot of a class with Q_OBJECT, and the
    // generated moc file is included at the end. Schemes that must not be opened are registered
    // too, so that a mistaken call is recorded here and does not start a program.
    TDesktopRecorder()
    {
        for (const char* scheme : Schemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // Qt keeps the handler until it is unset. Left in place, it would point to a destroyed object
    // when a later test opens an address.
    ~TDesktopRecorder() override
    {
        for (const char* scheme : Schemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QStringList Opened;

public Q_SLOTS:
    void Open(const QUrl& url) { Opened << url.toString(); }

private:
    static constexpr const char* Schemes[] = {"http", "https", "mailto", "file", "custom", "closedlg"};
};

// The label is built with its font and size already set when the text arrives, and it is shown
// because the tests send it mouse events and grab its picture.
struct TShownLabel
{
    THtmlLabel Label;

    TShownLabel(const QString& markup, QSize size)
    {
        Label.setFont(TestFont());
        Label.resize(size);
        Label.SetHtmlText(markup);
        Label.show();
    }

    // The centre of the first text run of a link, in the label's coordinates
    // (the layout's vertical placement included).
    QPoint LinkPoint(int link)
    {
        // Links are numbered from 1 in the order of the markup. For a link made of several runs
        // the point lies in the first one.
        const THtmlDocument& document = Label.GetDocument();
        for (const THtmlLine& line : document.Lines())
            for (const THtmlRun& run : line.Runs)
                if (run.Style.Link == link)
                    return run.Box.center();
        throw std::runtime_error("no such link");
    }

    void Move(QPoint point)
    {
        // No button is held, so this is a plain hover move. sendEvent returns only after the label
        // has handled it.
        QMouseEvent event(QEvent::MouseMove, point, Label.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&Label, &event);
    }

    void Click(QPoint point)
    {
        // Only the press is sent, with no release after it: the label follows a link as soon as
        // the button goes down.
        QMouseEvent event(QEvent::MouseButtonPress, point, Label.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&Label, &event);
    }
};

} // namespace

TEST(THtmlLabel, LinesOfTheTextRunTogether)
{
    // THtmlDocument breaks a line at "\r", so the label takes line ends out before the text gets
    // there. GetHtmlText returns the text without them, and only "<br>" still breaks.
    TShownLabel shown(QStringLiteral("abc\r\ndef<br>ghi"), QSize(300, 100));
    EXPECT_EQ(shown.Label.GetHtmlText(), QStringLiteral("abcdef<br>ghi"));
    const THtmlDocument& document = shown.Label.GetDocument();
    ASSERT_EQ(document.Lines().size(), 2);
    EXPECT_EQ(document.Lines().at(0).ShownText(), QStringLiteral("abcdef"));
}

TEST(THtmlLabel, AutoSizingFitsTheText)
{
    TShownLabel shown(QStringLiteral("<b>Nadpis</b><br>Jedna dvě tři čtyři pět šest sedm osm devět deset"),
                      QSize(120, 10));
    shown.Label.SetAutoSizing(true);
    shown.Label.UpdateAutoSize();
    // The first sizing keeps the width of 120 and wraps the long sentence, so only the height
    // changes. It ends 6 pixels above the text height.
    EXPECT_EQ(shown.Label.width(), 120);
    EXPECT_GT(shown.Label.GetDocument().Lines().size(), 2);
    EXPECT_EQ(shown.Label.height(), shown.Label.GetTextHeight() + 6);

    // With both directions free the width follows the text, nothing wraps, and only the "<br>"
    // divides it into two lines. The label adjusts without another call of UpdateAutoSize.
    shown.Label.SetAutoSizeType(asBoth);
    EXPECT_EQ(shown.Label.GetDocument().Lines().size(), 2);
    EXPECT_EQ(shown.Label.width(), shown.Label.GetTextWidth() + 6);
    EXPECT_EQ(shown.Label.height(), shown.Label.GetTextHeight() + 6);

    // A new text resizes the label at once.
    const int height = shown.Label.height();
    shown.Label.SetHtmlText(QStringLiteral("a<br>b<br>c<br>d"));
    EXPECT_GT(shown.Label.height(), height);
}

TEST(THtmlLabel, EllipsisKeepsOneLine)
{
    // At 60 pixels high there is room for more lines, so the single line comes from the ellipsis
    // and not from a lack of space.
    TShownLabel shown(QStringLiteral("Velmi dlouhý text, který se do štítku nevejde ani náhodou"), QSize(100, 60));
    shown.Label.SetEllipsis(true);
    const THtmlDocument& document = shown.Label.GetDocument();
    ASSERT_EQ(document.Lines().size(), 1);
    EXPECT_TRUE(document.Lines().at(0).ShownText().endsWith(QChar(0x2026)));
}

TEST(THtmlLabel, LinkTargetsGoWhereTheyBelong)
{
    using R = THtmlLabel::TLinkRoute;
    // The scheme is compared without regard to case, and spaces around "closedlg" do not matter. A
    // target with no scheme, such as "ShowDetails", belongs to the program. A scheme that is
    // neither web, mail nor "closedlg" is refused, with or without slashes after it.
    const std::pair<const char*, R> cases[] = {
        {"http://www.example.cz", R::Desktop},
        {"HTTPS://www.example.cz/a?b=c", R::Desktop},
        {"mailto:podpora@example.cz", R::Desktop},
        {"closedlg:7", R::Program},
        {" closedlg: mrno ", R::Program},
        {"ShowDetails", R::Program},
        {"file:///etc/passwd", R::Refused},
        {"file:C:/Windows/notepad.exe", R::Refused},
        {"custom://run?x=1", R::Refused},
        {"ftp://example.cz/file", R::Refused},
    };
    for (const auto& [target, route] : cases)
        EXPECT_EQ(THtmlLabel::RouteOf(QString::fromLatin1(target)), route) << target;
}

TEST(THtmlLabel, ClickedLinksOpenOnlyWebAndMailOnTheDesktop)
{
    TDesktopRecorder desktop;
    TLogCapture log;
    TShownLabel shown(QStringLiteral("<a href=\"closedlg:7\">zavřít</a> <a href=\"https://example.cz\">web</a> "
                                     "<a href=\"file:///etc/passwd\">soubor</a> <a href=\"custom://x\">jiné</a>"),
                      QSize(400, 40));
    QStringList clicks;
    QObject::connect(&shown.Label, &THtmlLabel::AnchorClick, [&](const QString& anchor) { clicks << anchor; });

    // A target for the program is reported by the signal and does not reach the desktop.
    shown.Click(shown.LinkPoint(1));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0), QStringLiteral("closedlg:7"));
    EXPECT_TRUE(desktop.Opened.isEmpty());

    shown.Click(shown.LinkPoint(2));
    EXPECT_EQ(desktop.Opened, QStringList{QStringLiteral("https://example.cz")});

    // Refused targets do neither: the desktop list and the signal count stay at 1, and each click
    // adds one line to the log. The count of 2 also shows that the first two clicks logged
    // nothing.
    shown.Click(shown.LinkPoint(3));
    shown.Click(shown.LinkPoint(4));
    EXPECT_EQ(desktop.Opened.size(), 1);
    EXPECT_EQ(clicks.size(), 1);
    ASSERT_EQ(log.Lines().size(), 2);
    EXPECT_TRUE(log.Lines().at(0).contains(QStringLiteral("file:///etc/passwd")));
    EXPECT_TRUE(log.Lines().at(1).contains(QStringLiteral("custom://x")));
}

TEST(THtmlLabel, HoverEmphasisesOnlyTheLinkUnderTheMouse)
{
    TShownLabel shown(QStringLiteral("<a href=\"a\">první</a> a <a href=\"b\">druhý</a>"), QSize(300, 30));
    shown.Label.SetHover(true);
    QStringList enters;
    int exits = 0;
    QObject::connect(&shown.Label, &THtmlLabel::AnchorEnter, [&](const QString& anchor) { enters << anchor; });
    QObject::connect(&shown.Label, &THtmlLabel::AnchorExit, [&] { ++exits; });
    // Taken before the first mouse move, this is the picture that the later ones are compared
    // with.
    const QImage idle = shown.Label.grab().toImage();
    QRect first;
    QRect second;
    // The second argument receives the area of the link. The pictures are compared area by area,
    // so a change in the wrong link is noticed.
    shown.Label.AnchorAt(shown.LinkPoint(1), &first);
    shown.Label.AnchorAt(shown.LinkPoint(2), &second);

    shown.Move(shown.LinkPoint(1));
    EXPECT_EQ(shown.Label.GetHoveredLink(), 1);
    EXPECT_EQ(shown.Label.cursor().shape(), Qt::PointingHandCursor);
    const QImage hot = shown.Label.grab().toImage();
    EXPECT_NE(hot.copy(first), idle.copy(first));
    EXPECT_EQ(hot.copy(second), idle.copy(second));

    shown.Move(shown.LinkPoint(2));
    EXPECT_EQ(shown.Label.GetHoveredLink(), 2);
    const QImage hotSecond = shown.Label.grab().toImage();
    EXPECT_EQ(hotSecond.copy(first), idle.copy(first));
    EXPECT_NE(hotSecond.copy(second), idle.copy(second));
    ASSERT_EQ(enters.size(), 2);
    EXPECT_EQ(enters.at(1), QStringLiteral("b"));
    // Moving straight from one link to the other reports a second enter but no exit. The exit
    // comes only when the mouse reaches a place without a link.
    EXPECT_EQ(exits, 0);

    // Four pixels past the first link lies the plain text between the two links. After that the
    // label must look exactly as it did at the start.
    shown.Move(QPoint(first.right() + 4, first.center().y()));
    EXPECT_EQ(shown.Label.GetHoveredLink(), -1);
    EXPECT_EQ(exits, 1);
    EXPECT_NE(shown.Label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(shown.Label.grab().toImage(), idle);
}

TEST(THtmlLabel, CentredLinkIsHitWhereItIsDrawn)
{
    // Full blocks give a solid area in the link colour, which is pure blue. The loop below joins
    // all pixels of that colour into one rectangle, so the link's place is taken from the painting
    // and not from the layout being tested.
    TShownLabel shown(QStringLiteral("<a href=\"uprostred\">██</a>"), QSize(100, 100));
    shown.Label.SetVAlignment(tvaCenter);
    const QImage image = shown.Label.grab().toImage();
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == QColor(Qt::blue))
                drawn |= QRect(x, y, 1, 1);
    ASSERT_FALSE(drawn.isEmpty());
    // Text placed at the top would begin near 0, so this shows that the centring really moved it.
    EXPECT_GT(drawn.top(), 30);
    EXPECT_EQ(shown.Label.AnchorAt(drawn.center()), QStringLiteral("uprostred"));
    // Asking for the anchor at a point above the drawn text finds nothing, and asking does not
    // change which link is hovered.
    EXPECT_TRUE(shown.Label.AnchorAt(QPoint(drawn.center().x(), drawn.top() - 15)).isEmpty());
    EXPECT_EQ(shown.Label.GetHoveredLink(), -1);
}

TEST(THtmlLabel, PicturesOfTheMarkupComeFromTheImageListAndTheProgramsResources)
{
    TLogCapture log;
    TImageList images(QSize(20, 20));
    QPixmap red(20, 20);
    red.fill(Qt::red);
    images.Add(red);
    TShownLabel shown(QStringLiteral("<img src=\"idx:0\"><img src=\"FILE:///etc/hostname\">"
                                     "<img src=\"res://qt-project.org/styles/commonstyle/images/standardbutton-apply-16.png\">"),
                      QSize(200, 40));
    // The text was set before the list existed for the label, so the pictures are found only if
    // this call lays the text out again. The list is declared before the label and outlives it.
    shown.Label.SetImages(&images);
    const THtmlLine& line = shown.Label.GetDocument().Lines().at(0);
    ASSERT_EQ(line.Runs.size(), 2);
    EXPECT_EQ(line.Runs.at(0).Box.size(), QSize(20, 20));
    EXPECT_EQ(line.Runs.at(1).Box.size(),
              QImage(QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-apply-16.png")).size());
    EXPECT_EQ(QColor(shown.Label.grab().toImage().pixel(line.Runs.at(0).Box.center())), QColor(Qt::red));
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_TRUE(log.Lines().at(0).contains(QStringLiteral("FILE:///etc/hostname")));

    // A change of the image list lays the text out again.
    images.Clear();
    // The lines are fetched again because "line" belongs to the layout before the change. Only the
    // picture from the resources remains.
    EXPECT_EQ(shown.Label.GetDocument().Lines().at(0).Runs.size(), 1);
}

#include "THtmlLabelTest.moc"
