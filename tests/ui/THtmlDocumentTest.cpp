/*
 * Feeds small pieces of markup to THtmlDocument and compares the lines, runs, boxes and styles
 * that come out with expected values. A case builds a TLaidOut, which sets the markup and lays it
 * out at a chosen width, then picks runs by the text they show. Expected widths are measured with
 * the font the layout starts from, so they follow the real glyph widths instead of fixed numbers.
 * Hit tests and painting work on the finished layout and take the rectangle in which it is placed.
 * Pictures are made in memory or read from Qt's own resources.
 */
#include "ui/html/THtmlDocument.h"

#include "ui/html/THtmlPicture.h"
#include "ui/html/TPictureContainer.h"
#include "ui/theme/TImageList.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

// The size is given in pixels so that line heights do not depend on the screen's resolution. Tests
// of the font tag read pointSize() instead, because that tag sets points.
QFont TestFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

// Bold letters have their own advances, so a text that changes weight has to be measured piece by
// piece and the pieces added.
int WidthOf(const QString& text, bool bold = false)
{
    QFont font = TestFont();
    font.setBold(bold);
    return QFontMetrics(font).horizontalAdvance(text);
}

// The sources are bare pointers to an image list, a container and a cache. A test declares those
// before its TLaidOut, so they are destroyed after the document that was given them.
struct TLaidOut
{
    THtmlDocument Document;

    TLaidOut(const QString& markup, int width, bool wordWrap = true, const THtmlLayoutSources& sources = {})
    {
        THtmlLayoutOptions options;
        options.Font = TestFont();
        options.WordWrap = wordWrap;
        // Layout comes after SetMarkup because it places what the markup, options and sources
        // produced. The boxes and heights that the tests read belong to this one width.
        Document.SetMarkup(markup, options, sources);
        Document.Layout(width);
    }

    // Trimming drops the space that stays at the end of a wrapped line. A bullet is not part of
    // the result either: a list item reads "jedna", without its sign.
    QStringList Lines() const
    {
        QStringList lines;
        for (const THtmlLine& line : Document.Lines())
            lines << line.ShownText().trimmed();
        return lines;
    }
    const THtmlLine& Line(int index) const { return Document.Lines().at(index); }
    // The first text run that shows the text.
    const THtmlRun& Run(const QString& shown) const
    {
        // The comparison ignores spaces around a run, so "nebo" finds the run " nebo ". The first
        // match wins, hence the markup in the tests gives each run it looks up a text of its own.
        for (const THtmlLine& line : Document.Lines())
            for (const THtmlRun& run : line.Runs)
                if (run.Kind == THtmlRunKind::Text && run.ShownText().trimmed() == shown)
                    return run;
        // There is no run to return a reference to, so a wrong expectation ends the test with the
        // text it searched for.
        throw std::runtime_error("no run " + shown.toStdString());
    }
};

QImage Picture(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(color);
    return image;
}

} // namespace

TEST(THtmlDocument, BoldHeadlineAndLineBreaks)
{
    // A tag in either case and a bare "\r" break the line, while "\n" vanishes: "Třetí\n!" comes
    // out as "Třetí!". Three breaks therefore give four lines.
    TLaidOut text(QStringLiteral("<b>Chyba podání</b><br>První řádek<BR>Druhý\rTřetí\n!"), 400);
    EXPECT_EQ(text.Lines().join(u'|'), QStringList({"Chyba podání", "První řádek", "Druhý", "Třetí!"}).join(u'|'));
    for (const THtmlRun& run : text.Line(0).Runs)
        EXPECT_TRUE(run.Style.Font.bold());
    for (const THtmlRun& run : text.Line(1).Runs)
        EXPECT_FALSE(run.Style.Font.bold());
    // Each line must begin exactly where the one before it ended, and the sum of the heights must
    // be the text height. A gap or an overlap would shift every line below it.
    int top = 0;
    for (const THtmlLine& line : text.Document.Lines()) {
        EXPECT_EQ(line.Rect.top(), top);
        top += line.Rect.height();
    }
    EXPECT_EQ(text.Document.TextHeight(), top);
    // The plain text marks each line break with "\r", whether it came from a tag or from the
    // character itself.
    EXPECT_EQ(text.Document.PlainText(), QStringLiteral("Chyba podání\rPrvní řádek\rDruhý\rTřetí!"));
}

TEST(THtmlDocument, WrapsAtSpacesButNeverInsideAWordContinuedAfterATag)
{
    // The leading 1 is the pixel at which unindented text starts, the same one that Box.left()
    // shows for "konec" in the list test. "cd" is measured in bold because it is laid out in bold.
    const int abcd = 1 + WidthOf(QStringLiteral("ab")) + WidthOf(QStringLiteral("cd"), true);
    // The room left after "abcd" holds a space and "e" but not "f", so "ef" has to move to the
    // next line as a whole.
    TLaidOut narrow(QStringLiteral("ab<B>cd</B> ef"), abcd + WidthOf(QStringLiteral(" e")));
    EXPECT_EQ(narrow.Lines().join(u'|'), QStringList({"abcd", "ef"}).join(u'|'));
    // Even a rectangle narrower than "ab" keeps "ab" and "cd" together.
    TLaidOut tiny(QStringLiteral("ab<B>cd</B> ef"), 5);
    EXPECT_EQ(tiny.Lines().join(u'|'), QStringList({"abcd", "ef"}).join(u'|'));
    TLaidOut wide(QStringLiteral("ab<B>cd</B> ef"), 400);
    EXPECT_EQ(wide.Lines().join(u'|'), QStringList({"abcd ef"}).join(u'|'));
    // The trailing space does not count in the line's width.
    EXPECT_EQ(narrow.Document.TextWidth(), abcd);
}

TEST(THtmlDocument, LongWordTakesItsOwnLineOrEndsInAnEllipsis)
{
    const QString markup = QStringLiteral("xx nejdelšíslovovtomtotextu yy");
    // Wide enough for "xx" and the beginning of the long word, but not for all of it. The word
    // cannot be broken, so with wrapping on it gets a line of its own and sticks out past the
    // width.
    const int width = WidthOf(QStringLiteral("xx nejdelší"));
    TLaidOut wrapped(markup, width);
    EXPECT_EQ(wrapped.Lines().join(u'|'), QStringList({"xx", "nejdelšíslovovtomtotextu", "yy"}).join(u'|'));
    EXPECT_GT(wrapped.Run(QStringLiteral("nejdelšíslovovtomtotextu")).Box.width(), width);

    // Without wrapping the text stays on one line and the run itself is cut. The cut has to leave
    // room for the ellipsis too, since the right edge of the box may not pass the width.
    TLaidOut elided(markup, width, false);
    ASSERT_EQ(elided.Document.Lines().size(), 1);
    const THtmlRun& run = elided.Line(0).Runs.at(0);
    EXPECT_TRUE(run.Elided);
    EXPECT_TRUE(run.ShownText().endsWith(QChar(0x2026)));
    EXPECT_LE(run.Box.right(), width);
    // After a run that had to be shortened behind another one, the rest is dropped.
    TLaidOut dropped(QStringLiteral("<b>xx</b>") + markup + QStringLiteral("<br>next"), width, false);
    // The bold "xx" fits and the run behind it is shortened. Everything after that goes, including
    // the "<br>", so "next" does not get a second line.
    EXPECT_EQ(dropped.Document.Lines().size(), 1);
}

TEST(THtmlDocument, EntitiesAndPrefixCharacters)
{
    struct TCase
    {
        const char* Markup;
        const char* Shown;
    };
    // A single "&" is a prefix mark and disappears, so a visible one is written "&&" or "&amp;". A
    // tag beginning with "#" loses only its brackets and keeps its text, while an unknown tag and
    // one that is never closed are dropped whole.
    const TCase cases[] = {
        {"R&D", "RD"},
        {"R&amp;D", "R&D"},
        {"R&&D", "R&D"},
        {"a&lt;b&gt;c", "a<b>c"},
        {"&quot;x&quot;", "\"x\""},
        {"100&nbsp;Kč", "100 Kč"},
        {"&euro;&sect;&copy;&reg;&para;&trade;&permil;", "€§©®¶™‰"},
        {"&AMP;", "&"},
        {"<#tag> a", "#tag a"},
        {"a<unknown>b", "ab"},
        {"ab<b", "ab"},
    };
    for (const TCase& c : cases) {
        TLaidOut text(QString::fromUtf8(c.Markup), 400);
        EXPECT_EQ(text.Lines().join(u'|'), QString::fromUtf8(c.Shown)) << c.Markup;
    }
    // Entities are decoded after the tags have been recognised. If the order were reversed,
    // "&lt;b&gt;" would turn into a bold tag and the letter would vanish from the text.
    TLaidOut escaped(QStringLiteral("a&lt;b&gt;c"), 400);
    EXPECT_FALSE(escaped.Run(QStringLiteral("a<b>c")).Style.Font.bold());
    // "&nbsp;" does not offer a break.
    TLaidOut together(QStringLiteral("100&nbsp;Kč"), 10);
    // At 10 pixels a common space would have been a place to wrap, so a single line shows that the
    // two parts hold together.
    EXPECT_EQ(together.Document.Lines().size(), 1);
}

TEST(THtmlDocument, FontsAndColours)
{
    TLaidOut text(QStringLiteral("<FONT SIZE=\"2\">a</FONT><FONT SIZE=\"20\">b</FONT>"
                                 "<FONT COLOR=\"#ff0000\">c</FONT><FONT COLOR=\"red\">d</FONT>"
                                 "<FONT COLOR=\"clRed\">e</FONT><font face=\"DejaVu Serif\" bgcolor=\"clYellow\">f</font>"
                                 "<FONT COLOR=\"clBtnFace\">g</FONT>h"),
                  800);
    // Size 2 gives 10 points while size 20 gives 20, so a small number is translated and a larger
    // one is taken as points.
    EXPECT_EQ(text.Run("a").Style.Font.pointSize(), 10);
    EXPECT_EQ(text.Run("b").Style.Font.pointSize(), 20);
    EXPECT_EQ(text.Run("c").Style.Color, QColor(Qt::red));
    // The bare name "red" is not understood and ends as black, not as the starting colour. Colour
    // names need their "cl" prefix, as the next run shows.
    EXPECT_EQ(text.Run("d").Style.Color, QColor(Qt::black));
    EXPECT_EQ(text.Run("e").Style.Color, QColor(Qt::red));
    // The family comes out in upper case although the markup has it in mixed case. Code that
    // compares families has to allow for that.
    EXPECT_EQ(text.Run("f").Style.Font.family(), QStringLiteral("DEJAVU SERIF"));
    EXPECT_EQ(text.Run("f").Style.Background, QColor(Qt::yellow));
    // This colour belongs to the desktop's palette, so the expected value is read from the palette
    // at run time instead of being written as a constant.
    EXPECT_EQ(text.Run("g").Style.Color, QGuiApplication::palette().color(QPalette::Button));
    // Closing a font returns to the starting font, size and colour.
    EXPECT_EQ(text.Run("h").Style.Font, TestFont());
    EXPECT_FALSE(text.Run("h").Style.Color.isValid());
    EXPECT_FALSE(text.Run("h").Style.Background.isValid());
    // Values are found after their names whatever upper case does to the
    // length of the text before them ("ß" is "SS").
    TLaidOut sharp(QStringLiteral("<FONT face=\"Großstraße\" color=\"#00ff00\">s</FONT>"), 400);
    EXPECT_EQ(sharp.Run("s").Style.Color, QColor(Qt::green));

    // "z" still lies inside the font tag, which closes only after it, so its colour shows what the
    // end of the link alone does.
    TLaidOut link(QStringLiteral("<FONT COLOR=\"clRed\">x <A href=\"t\">y</A> z</FONT>"), 400);
    EXPECT_EQ(link.Run("x").Style.Color, QColor(Qt::red));
    EXPECT_TRUE(link.Run("y").Style.UseLinkColor);
    // The link's end returns to the starting colour, not to the enclosing font's.
    EXPECT_FALSE(link.Run("z").Style.Color.isValid());
    EXPECT_FALSE(link.Run("z").Style.UseLinkColor);
}

TEST(THtmlDocument, StylesOfTags)
{
    // Each run has a letter of its own so that Run can find it. "</sx>" is not a real tag and
    // stands between "x" and "y" to test how closing tags are matched.
    TLaidOut text(QStringLiteral("<i>i</i><u>u</u><s>s<sub>b</sub>t</s><shad>w</shad><hi>h</hi><e>e</e><z>hidden</z>"
                                 "<blink>k</blink><r a=\"90\">r</r><s>x</sx>y</s>"),
                  800);
    EXPECT_TRUE(text.Run("i").Style.Font.italic());
    EXPECT_TRUE(text.Run("u").Style.Font.underline());
    EXPECT_TRUE(text.Run("s").Style.Font.strikeOut());
    EXPECT_EQ(text.Run("b").Style.Script, THtmlScript::Subscript);
    // "</sub>" ends the subscript but not the strike-out.
    EXPECT_TRUE(text.Run("t").Style.Font.strikeOut());
    EXPECT_EQ(text.Run("t").Style.Script, THtmlScript::Normal);
    EXPECT_TRUE(text.Run("w").Style.Shadow);
    EXPECT_TRUE(text.Run("h").Style.Highlight);
    EXPECT_TRUE(text.Run("e").Style.ErrorMark);
    EXPECT_TRUE(text.Run("k").Style.Blink);
    EXPECT_EQ(text.Run("r").Style.Rotation, 90);
    // Any closing tag beginning "</S" other than a script or shadow ends strike-out.
    EXPECT_FALSE(text.Run("y").Style.Font.strikeOut());
    // The text inside "<z>" is missing from the lines but is still found in the plain text, so the
    // two can differ.
    EXPECT_EQ(text.Lines().join(u'|'), QStringLiteral("iusbtwhekrxy"));
    EXPECT_TRUE(text.Document.PlainText().contains(QStringLiteral("hidden")));
}

TEST(THtmlDocument, SubscriptAndSuperscriptGrowTheLine)
{
    TLaidOut plain(QStringLiteral("H2O"), 400);
    TLaidOut scripted(QStringLiteral("H<sub>2</sub>O<sup>x</sup>"), 400);
    const int quarter = plain.Line(0).Rect.height() / 4;
    EXPECT_EQ(scripted.Line(0).SubscriptAmount, quarter);
    EXPECT_EQ(scripted.Line(0).SuperscriptAmount, quarter);
    EXPECT_EQ(scripted.Line(0).Rect.height(), plain.Line(0).Rect.height() + 2 * quarter);
    // Both scripts are measured from the bottom of the normal text: the subscript hangs a quarter
    // below it and the superscript ends a quarter above it. The line needs both amounts because it
    // holds both kinds.
    EXPECT_EQ(scripted.Run("2").Box.bottom(), scripted.Run("H").Box.bottom() + quarter);
    EXPECT_EQ(scripted.Run("x").Box.bottom(), scripted.Run("H").Box.bottom() - quarter);
}

TEST(THtmlDocument, ListsIndentByLevelWithBullets)
{
    TLaidOut text(QStringLiteral("Seznam:<UL><LI>jedna</LI><LI>dvě<UL><LI>vnořená</LI></UL></LI></UL>konec"), 400);
    // "</LI>" and the end of the item around the inner list each break the line.
    EXPECT_EQ(text.Lines().join(u'|'), QStringList({"Seznam:", "jedna", "dvě", "vnořená", "", "konec"}).join(u'|'));
    const THtmlRun& bullet = text.Line(1).Runs.at(0);
    EXPECT_EQ(bullet.Kind, THtmlRunKind::Bullet);
    EXPECT_EQ(bullet.Text, QStringLiteral("\u2022"));
    // Each level moves the bullet by 12 pixels and the text starts another 12 after it. The first
    // level has 12 and 24, the second 24 and 36, and text after the list returns to 1.
    EXPECT_EQ(bullet.Box.left(), 12);
    EXPECT_EQ(text.Run("jedna").Box.left(), 24);
    const THtmlRun& nested = text.Line(3).Runs.at(0);
    EXPECT_EQ(nested.Text, QStringLiteral("o"));
    EXPECT_EQ(nested.Box.left(), 24);
    EXPECT_EQ(text.Run("vnořená").Box.left(), 36);
    EXPECT_EQ(text.Run("konec").Box.left(), 1);
    // Two items on one line: the second starts a new line.
    TLaidOut items(QStringLiteral("<UL><LI>a<LI>b</UL>"), 400);
    EXPECT_EQ(items.Lines().join(u'|'), QStringList({"", "a", "b"}).join(u'|'));
}

TEST(THtmlDocument, ParagraphsRulesAndIndents)
{
    const int width = 300;
    TLaidOut text(QStringLiteral("<P ALIGN=\"RIGHT\">vpravo</P><P align=\"center\" bgcolor=\"clSilver\">střed</P>"
                                 "<P>vlevo<HR>a<IND x=\"100\">b"),
                  width);
    EXPECT_EQ(text.Lines().join(u'|'), QStringList({"vpravo", "střed", "vlevo", "ab"}).join(u'|'));
    // QRect::right() is the last pixel inside the box, one less than left plus width. Adding 1
    // gives the edge that has to meet the width.
    EXPECT_EQ(text.Run("vpravo").Box.right() + 1, width);
    const THtmlRun& centred = text.Run("střed");
    // Halving whole pixels loses up to one at each step, so the centre may be off by two.
    EXPECT_NEAR(centred.Box.center().x(), width / 2, 2);
    // Qt::lightGray has the same value as clSilver, 192 in each channel. The background belongs to
    // the lines of its paragraph, so the next paragraph has none.
    EXPECT_EQ(text.Line(1).Background, QColor(Qt::lightGray));
    EXPECT_FALSE(text.Line(2).Background.isValid());
    EXPECT_EQ(text.Run("vlevo").Box.left(), 1);
    // The rule is a mark on the line that "<HR>" ends, not a line of its own. "vlevo" carries it,
    // and "a" follows on the next line.
    EXPECT_TRUE(text.Line(2).Rule);
    // "x" is a position counted from the left edge, so "b" starts at 100 wherever "a" ended.
    EXPECT_EQ(text.Run("b").Box.left(), 100);
}

TEST(THtmlDocument, TagsAreKnownByTheirFirstLetters)
{
    struct TCase
    {
        const char* Markup;
        const char* Shown;
        int RuleLine;    // -1 none
        int BulletLine;  // -1 none
    };
    // A slash before the bracket, with or without a space, does not change the tag. "<H1>" shares
    // only its first letter with "<HR>" and has no effect at all.
    const TCase cases[] = {
        {"a<BR/>b", "a|b", -1, -1},
        {"a<br />b", "a|b", -1, -1},
        {"a<HR/>b", "a|b", 0, -1},
        {"<UL><LI/>a</UL>", "|a", -1, 1},
        {"a<H1>b", "ab", -1, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Markup);
        TLaidOut text(QString::fromUtf8(c.Markup), 400);
        EXPECT_EQ(text.Lines().join(u'|'), QString::fromUtf8(c.Shown));
        for (int i = 0; i < text.Document.Lines().size(); ++i) {
            const THtmlLine& line = text.Line(i);
            // With -1 in the table the right side is false for every index, so the same check also
            // demands that no line has a rule. The bullet check below works the same way.
            EXPECT_EQ(line.Rule, i == c.RuleLine) << i;
            EXPECT_EQ(!line.Runs.isEmpty() && line.Runs.at(0).Kind == THtmlRunKind::Bullet, i == c.BulletLine) << i;
        }
    }
    // "<BR/>" counts as a break in the plain text too; "<B/>" is bold.
    TLaidOut text(QStringLiteral("a<BR/><B/>b"), 400);
    EXPECT_EQ(text.Document.PlainText(), QStringLiteral("a\rb"));
    EXPECT_TRUE(text.Run("b").Style.Font.bold());
}

TEST(THtmlDocument, ATextLinkReactsOnlyInTheTextBandAtTheBottomOfItsLine)
{
    TImageList images(QSize(16, 40));
    images.Add(QPixmap::fromImage(Picture(QSize(16, 40), Qt::red)));
    TLaidOut text(QStringLiteral("<img src=\"idx:0\"><a href=\"t\">odkaz</a> <a href=\"p\"><img src=\"idx:0\"></a>"),
                  400, true, {&images, nullptr, nullptr});
    const THtmlLine& line = text.Line(0);
    ASSERT_EQ(line.Rect.height(), 40);
    // MinHeight is the height of the text part of the line. If it were 15, the band's top would be
    // 25: a point at y = 25 misses, and y = 26 is the first that hits.
    const int bandTop = 40 - line.MinHeight;
    const int x = text.Run("odkaz").Box.center().x();
    const THtmlRun& pictureLink = line.Runs.last();
    ASSERT_EQ(pictureLink.Kind, THtmlRunKind::Picture);
    struct TCase
    {
        const char* Name;
        QPoint Point;
        const char* Anchor; // empty: no link
    };
    const TCase cases[] = {
        {"above the text, beside the picture", QPoint(x, 5), ""},
        {"on the band's top edge", QPoint(x, bandTop), ""},
        {"just inside the band", QPoint(x, bandTop + 1), "t"},
        {"on the line's last pixel", QPoint(x, 39), "t"},
        {"a picture link anywhere inside it", QPoint(pictureLink.Box.center().x(), 5), "p"},
    };
    // The rectangle starts at the origin, so the points in the table are layout coordinates as
    // well. It is higher than the line, so its lower edge plays no part.
    const QRect rect(0, 0, 400, 100);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const THtmlHit hit = text.Document.HitTest(c.Point, rect);
        EXPECT_EQ(hit.Anchor, QString::fromLatin1(c.Anchor));
        EXPECT_EQ(hit.OnLink(), *c.Anchor != 0);
    }
}

TEST(THtmlDocument, NumbersBeyondTenThousandAreCut)
{
    // Summed into the layout as they stood, such numbers overflowed.
    TLaidOut indent(QStringLiteral("<IND x=\"2147483647\">y"), 300);
    // "<IND>" sets the position itself, so the limit shows as exactly 10000. The paragraph indent
    // below is added to the starting pixel and gives 1 + 10000 = 10001.
    EXPECT_EQ(indent.Run("y").Box.left(), 10000);
    EXPECT_EQ(indent.Document.TextWidth(), indent.Run("y").Box.right() + 1);
    TLaidOut paragraph(QStringLiteral("<P indent=\"2147483647\">y"), 300);
    EXPECT_EQ(paragraph.Run("y").Box.left(), 10001);
    TLaidOut rotated(QStringLiteral("<R a=\"-2147483648\">y"), 300);
    // The limit holds on the negative side too, with the sign kept.
    EXPECT_EQ(rotated.Run("y").Style.Rotation, -10000);
    TLaidOut large(QStringLiteral("<FONT size=\"99999999999\">y</FONT>"), 300);
    // This number does not fit into 32 bits. It still ends at the limit instead of wrapping round
    // to some other value.
    EXPECT_EQ(large.Run("y").Style.Font.pointSize(), 10000);

    TImageList images(QSize(16, 16));
    images.Add(QPixmap::fromImage(Picture(QSize(16, 16), Qt::red)));
    // The width of 20000 leaves room for the picture at its limit, so "y" stays on the same line.
    // The picture starts at 1 and is 10000 wide, which puts "y" at 10001.
    TLaidOut picture(QStringLiteral("<IMG src=\"idx:0\" width=\"2147483647\" height=\"2147483647\">y"), 20000, true,
                     {&images, nullptr, nullptr});
    ASSERT_EQ(picture.Line(0).Runs.size(), 2);
    EXPECT_EQ(picture.Line(0).Runs.at(0).Box.size(), QSize(10000, 10000));
    EXPECT_EQ(picture.Run("y").Box.left(), 10001);
}

TEST(THtmlDocument, LinksAreNumberedAndHitWhereTheyLie)
{
    // The width ends inside "stránka", so the second link is broken after "web". A link broken
    // this way still has one number.
    TLaidOut text(QStringLiteral("Viz <a href=\"closedlg:mrYes\">ano</a> nebo <A HREF=\"http://x.cz\">web stránka</A>"),
                  WidthOf(QStringLiteral("Viz ano nebo web st")));
    EXPECT_EQ(text.Document.LinkCount(), 2);
    // The boxes of the runs are relative to the top left corner of this rectangle. It is moved
    // away from the origin so that a hit test that forgot the offset would fail.
    const QRect rect(10, 20, 400, 200);
    const THtmlRun& yes = text.Run("ano");
    THtmlHit hit = text.Document.HitTest(yes.Box.center() + rect.topLeft(), rect);
    EXPECT_EQ(hit.Link, 1);
    EXPECT_EQ(hit.Anchor, QStringLiteral("closedlg:mrYes"));
    EXPECT_EQ(hit.HoverRect, yes.Box.translated(rect.topLeft()));

    // A link broken over two lines is hit on both and repainted as a whole.
    const THtmlRun& page = text.Run("stránka");
    // Without a break between the two words, the check of the joined hover rectangle would prove
    // nothing.
    ASSERT_NE(text.Run("web").Box.top(), page.Box.top());
    hit = text.Document.HitTest(page.Box.center() + rect.topLeft(), rect);
    EXPECT_EQ(hit.Link, 2);
    EXPECT_TRUE(hit.HoverRect.contains(text.Run("web").Box.translated(rect.topLeft())));

    hit = text.Document.HitTest(text.Run("nebo").Box.center() + rect.topLeft(), rect);
    EXPECT_FALSE(hit.OnLink());
    EXPECT_EQ(hit.Link, -1);
}

TEST(THtmlDocument, LinesBelowTheRectangleAreNeitherDrawnNorHit)
{
    TLaidOut text(QStringLiteral("první<br>druhá<br><a href=\"x\">třetí</a>"), 400);
    const int lineHeight = text.Line(0).Rect.height();
    EXPECT_EQ(text.Document.TextHeight(), 3 * lineHeight);
    const THtmlRun& third = text.Run("třetí");
    EXPECT_TRUE(text.Document.HitTest(third.Box.center(), QRect(0, 0, 400, 3 * lineHeight)).OnLink());
    // Two pixels are missing at the bottom, yet the point in the middle of the third line is still
    // inside the rectangle. The whole line stops reacting as soon as it does not fit.
    EXPECT_FALSE(text.Document.HitTest(third.Box.center(), QRect(0, 0, 400, 3 * lineHeight - 2)).OnLink());
}

TEST(THtmlDocument, PicturesTakeTheirRoomOrNone)
{
    TImageList images(QSize(16, 16));
    images.Add(QPixmap::fromImage(Picture(QSize(16, 16), Qt::red)));
    TPictureContainer container;
    TPictureItem& item = container.Add();
    item.SetName(QStringLiteral("Logo"));
    QFile resource(QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-apply-16.png"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    item.GetPicture().LoadFromStream(&resource);
    THtmlPictureCache cache;
    const THtmlLayoutSources sources{&images, &container, &cache};

    // Five pictures are asked for and two are found: index 0 of the list, and "LOGO", which
    // matches the item "Logo" in another case. Index 7 is past the end, the web address has no
    // picture, and the last name is not in the container.
    TLaidOut text(QStringLiteral("a<img src=\"idx:0\">b<IMG SRC=\"IDX:7\">c<img src=\"LOGO\" width=\"30\" height=\"40\">"
                                 "d<img src=\"http://example.com/x.png\">e<img src=\"unknown\">f"),
                  400, true, sources);
    QList<THtmlRun> pictures;
    for (const THtmlRun& run : text.Line(0).Runs)
        if (run.Kind == THtmlRunKind::Picture)
            pictures << run;
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_EQ(pictures.at(0).Box.size(), QSize(16, 16));
    EXPECT_EQ(pictures.at(0).Box.left(), text.Run("a").Box.right() + 1);
    EXPECT_EQ(text.Run("b").Box.left(), pictures.at(0).Box.right() + 1);
    EXPECT_EQ(pictures.at(1).Box.size(), QSize(30, 40));
    // The number counts the picture tags in the markup, including those that show nothing. "LOGO"
    // is the third tag although it is only the second picture laid out.
    EXPECT_EQ(pictures.at(1).Picture, 3);
    // Missing pictures leave no gap.
    EXPECT_EQ(text.Run("c").Box.left(), text.Run("b").Box.right() + 1);
    EXPECT_EQ(text.Run("e").Box.left(), text.Run("d").Box.right() + 1);
    EXPECT_EQ(text.Run("f").Box.left(), text.Run("e").Box.right() + 1);
    // The line grows to the tallest picture; text stays at its bottom.
    EXPECT_EQ(text.Line(0).Rect.height(), 40);
    EXPECT_EQ(text.Run("a").Box.bottom(), pictures.at(1).Box.bottom());
    // The web address was remembered, never fetched.
    ASSERT_EQ(cache.Count(), 1);
    EXPECT_TRUE(cache.FindPicture(QStringLiteral("http://example.com/x.png"))->GetEmpty());
}

TEST(THtmlDocument, SystemIconOfANameWithANulIsLeftOut)
{
    // Asked for the type of such a name, Qt's MIME database read outside its
    // cache and crashed.
    TLaidOut text(QStringLiteral("a<img src=\"ssys:") + QString(4, QChar(0)) + QStringLiteral(".xml\">b"), 400);
    // The picture leaves neither a run nor a break behind, so the letters on both sides of it
    // join.
    EXPECT_EQ(text.Lines(), QStringList{QStringLiteral("ab")});
    for (const THtmlRun& run : text.Line(0).Runs)
        EXPECT_EQ(run.Kind, THtmlRunKind::Text);
}

TEST(THtmlDocument, PictureAlignedTopRaisesTheText)
{
    TImageList images(QSize(16, 40));
    images.Add(QPixmap::fromImage(Picture(QSize(16, 40), Qt::red)));
    const THtmlLayoutSources sources{&images, nullptr, nullptr};
    TLaidOut top(QStringLiteral("<img src=\"idx:0\" align=\"top\">a"), 400, true, sources);
    const THtmlLine& line = top.Line(0);
    // The offset tells how far the text is lifted from the bottom of the line. With a MinHeight of
    // 15 it would be 25 for "top", which puts the text at 0, and 12 for "middle".
    EXPECT_EQ(line.TextOffset, 40 - line.MinHeight);
    EXPECT_EQ(top.Run("a").Box.top(), 0);
    TLaidOut middle(QStringLiteral("<img src=\"idx:0\" align=\"middle\">a"), 400, true, sources);
    EXPECT_EQ(middle.Line(0).TextOffset, (40 - middle.Line(0).MinHeight) / 2);
}

TEST(THtmlDocument, PaintsBodyGradientAndTextColours)
{
    // The text is made of full blocks, so a pixel in the middle of the run has the pure text
    // colour, with no gap or smoothed edge. The colour clLime equals Qt::green.
    TLaidOut text(QStringLiteral("<body bgcolor=\"#000000\" bgcolorto=\"#FF0000\"><font color=\"clLime\">"
                                 "<b>██████</b></font>"),
                  200);
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        text.Document.Paint(painter, image.rect(), THtmlPaintState());
    }
    // A horizontal gradient from black to red over 64 bands.
    EXPECT_EQ(QColor(image.pixel(0, 39)), QColor(Qt::black));
    // The colour moves in steps, so the last band only has to be close to full red. The bottom row
    // is used because the text does not reach it.
    EXPECT_GT(QColor(image.pixel(199, 39)).red(), 240);
    const THtmlRun& run = text.Document.Lines().at(0).Runs.at(0);
    EXPECT_EQ(QColor(image.pixel(run.Box.center())), QColor(Qt::green));
}
