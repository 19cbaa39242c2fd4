/*
 * Covers an exception made to be displayed: it holds a text for the user and optional details,
 * writes itself to the log on creation, and hands itself to an installed presenter when shown. The
 * fixture puts recorders in place of the process-wide logger and presenter, and the tests compare
 * what arrives in Logged and Shown. Much of the checking concerns which texts count as markup, and
 * how markup is flattened to plain text for a log.
 */
#include "foundation/object/EDisplaingException.h"

#include "foundation/log/TPureLog.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A descendant, needed to show that the name of the derived class, not that of the base, reaches
// the log and the handlers.
PURE_DISPLAYABLE_EXCEPTION(ETestDocumentError, EDisplaingException)

// The program-wide logger, recording what reaches it.
class TRecordingLogger : public TLogger
{
public:
    explicit TRecordingLogger(QStringList& lines) : FLines(lines) { SetEnabled(true); }

    void Log(const QString& text) override { FLines << text; }
    void LogObject(YPureObject*, const QString& text) override { FLines << text; }
    // Source and text are joined by a bar, so one string shows both the class name and the logged
    // text.
    void LogFrom(const QString& source, const QString& text) override { FLines << source + u'|' + text; }
    void LogSeparator() override { FLines << QStringLiteral("----"); }

private:
    // A reference to the fixture's list, which must outlive the logger.
    QStringList& FLines;
};

class TRecordingWriter : public TPureObject, public virtual YPureLogWriter
{
    PURE_CLASS(TRecordingWriter, TPureObject, YPureLogWriter)
public:
    // Only level and text are kept; the time and the other arguments are dropped, so the expected
    // lines are the same on every run.
    void Write(TPureLogLevel level, quint64, TDateTime, const QString&, const QString&, int,
               const QString& text) override
    {
        Lines << PureLogLevelName(level) + u'|' + text;
    }
    void WriteSeparator(TPureLogLevel, quint64, const QString&, TDateTime) override {}

    QStringList Lines;
};

class EDisplaingExceptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both recorders write to members of this fixture, so TearDown has to take them out of the
        // global slots before the fixture is destroyed.
        SetGlobalLogger(std::make_unique<TRecordingLogger>(Logged));
        SetDisplayableExceptionPresenter([this](const TDisplayableExceptionView& view) { Shown.push_back(view); });
    }
    void TearDown() override
    {
        SetGlobalLogger(nullptr);
        SetDisplayableExceptionPresenter(nullptr);
    }

    QStringList Logged;
    std::vector<TDisplayableExceptionView> Shown;
};

} // namespace

TEST_F(EDisplaingExceptionTest, LoggedWhenCreatedWithItsOwnClassName)
{
    const struct
    {
        // A function rather than a finished exception: creation is what writes to the log, so it
        // must happen inside the loop, after Logged has been cleared.
        std::function<EDisplaingException()> create;
        // The class name, a bar, the friendly text and, after an empty line, the details. In
        // markup a tag such as <b> becomes a space, <br> becomes a line break and &amp; becomes &.
        // Plain text is left alone, which is why "<5>" keeps its brackets.
        QString logged;
    } cases[] = {
        {[] { return EDisplaingException::Create("Soubor nelze číst."); }, "EDisplaingException|Soubor nelze číst."},
        {[] { return EDisplaingException::CreateFmt("Chyba %d v %s.", {5, "hlavičce"}); },
         "EDisplaingException|Chyba 5 v hlavičce."},
        {[] { return EDisplaingException::CreateWithDetails("<b>Podání nelze odeslat.</b><br>Zkuste to znovu.",
                                                            "HTTP 503"); },
         "EDisplaingException| Podání nelze odeslat. \r\nZkuste to znovu.\r\n\r\nHTTP 503"},
        {[] { return EDisplaingException::CreateFmtWithDetails("Chyba", "kód %s", {"<5>"}, false); },
         "EDisplaingException|Chyba\r\n\r\nkód <5>"},
        {[] { return EDisplaingException::CreateWithDetails("Chyba", "a<br>b &amp; c", true); },
         "EDisplaingException|Chyba\r\n\r\na\r\nb & c"},
        {[] { return ETestDocumentError::Create("Neznámý druh."); }, "ETestDocumentError|Neznámý druh."},
    };
    for (const auto& c : cases) {
        Logged.clear();
        const EDisplaingException e = c.create();
        EXPECT_EQ(Logged, (QStringList{"----", c.logged}));
    }

    // Without a logger, creation must still work, and the text can still be read through LogText.
    SetGlobalLogger(nullptr);
    EXPECT_EQ(EDisplaingException::Create("Bez logu.").LogText(), "Bez logu.");
}

TEST_F(EDisplaingExceptionTest, DescendantsAreCaughtAsDisplayable)
{
    try {
        throw ETestDocumentError::CreateWithDetails("Dokument nelze otevřít.", "Unknown kind identifier \"X\".");
    } catch (const EDisplaingException& e) {
        EXPECT_EQ(e.ClassName(), "ETestDocumentError");
        EXPECT_EQ(ExceptionClassName(e), "ETestDocumentError");
        // When there are details, the general message function returns them and not the friendly
        // text.
        EXPECT_EQ(ExceptionMessage(e), "Unknown kind identifier \"X\".");
        EXPECT_EQ(e.FriendlyText(), "Dokument nelze otevřít.");
    }
    // The separator and the text from creation; throwing, catching and reading add no further
    // lines.
    EXPECT_EQ(Logged.size(), 2);
}

TEST_F(EDisplaingExceptionTest, ShowPicksMessageAndDetails)
{
    const QString title = "Podrobnosti pro odborníky:";
    // Each row gives an exception, the fallback passed to Show and the expected view. Without
    // details or fallback, the exception's own text is the message. With a fallback, the fallback
    // becomes the message and the own text moves down to the details. A friendly text created
    // together with details wins over the fallback.
    const struct
    {
        EDisplaingException exception;
        QString fallback;
        bool fallbackIsMarkup;
        QString message;
        // Text given to Create is plain unless its second argument says otherwise, while the
        // friendly text of CreateWithDetails counts as markup, even a bare "Chyba".
        bool messageIsMarkup;
        QString detailsTitle;
        QString details;
        bool detailsAreMarkup;
    } cases[] = {
        {EDisplaingException::Create("Disk je plný."), "", false, "Disk je plný.", false, "", "", false},
        {EDisplaingException::Create("<i>x</i>", true), "", false, "<i>x</i>", true, "", "", false},
        {EDisplaingException::Create("a<b"), "Při komunikaci došlo k chybě.", false,
         "Při komunikaci došlo k chybě.", false, title, "a<b", false},
        {EDisplaingException::Create("a<b"), "<b>Chyba</b>", true, "<b>Chyba</b>", true, title, "a<b", false},
        {EDisplaingException::CreateWithDetails("<b>Chyba</b>", "<pre>trace</pre>", true),
         "Při komunikaci došlo k chybě.", false, "<b>Chyba</b>", true, title, "<pre>trace</pre>", true},
        {EDisplaingException::CreateWithDetails("Chyba", ""), "", false, "Chyba", true, title, "", false},
    };
    for (const auto& c : cases) {
        Shown.clear();
        c.exception.Show(c.fallback, c.fallbackIsMarkup);
        // Has to stop the test on a mismatch, because front() on an empty vector is undefined.
        ASSERT_EQ(Shown.size(), 1u);
        const TDisplayableExceptionView& view = Shown.front();
        // Names the failing row in the output.
        const std::string at = c.exception.Message().toStdString();
        EXPECT_EQ(view.Message, c.message) << at;
        EXPECT_EQ(view.MessageIsMarkup, c.messageIsMarkup) << at;
        EXPECT_EQ(view.DetailsTitle, c.detailsTitle) << at;
        EXPECT_EQ(view.Details, c.details) << at;
        EXPECT_EQ(view.DetailsAreMarkup, c.detailsAreMarkup) << at;
        // 0 is what a view carries when the exception was created without a size.
        EXPECT_EQ(view.Width, 0);
        EXPECT_EQ(view.Height, 0);
    }

    Shown.clear();
    EDisplaingException::CreateWithDetails("Chyba", "d", false, 500, 300).Show();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown.front().Width, 500);
    EXPECT_EQ(Shown.front().Height, 300);
}

TEST_F(EDisplaingExceptionTest, WrappingAndConverting)
{
    const auto inner = EDisplaingException::CreateWithDetails("Podpis selhal.", "<i>key</i>", true, 500, 300);
    // Wrapping joins the outer and inner friendly texts with <br> and takes over the inner details
    // with their markup flag. The inner size of 500 x 300 is not taken over.
    const auto wrapped = ETestDocumentError::CreateWrapping("<b>Podání nelze odeslat.</b>", inner);
    EXPECT_EQ(wrapped.FriendlyText(), "<b>Podání nelze odeslat.</b><br>Podpis selhal.");
    EXPECT_EQ(wrapped.Details(), "<i>key</i>");
    EXPECT_TRUE(wrapped.DetailsAreMarkup());
    EXPECT_EQ(wrapped.Width(), 0);
    EXPECT_EQ(wrapped.Height(), 0);
    EXPECT_EQ(Logged.last(), "ETestDocumentError| Podání nelze odeslat. \r\nPodpis selhal.\r\n\r\n key ");

    // The inner exception has a message but no friendly text of its own, so the outer text stands
    // alone and "timeout" becomes the details.
    const auto bare = EDisplaingException::CreateWrapping("Odeslání selhalo.", EDisplaingException::Create("timeout"));
    EXPECT_EQ(bare.FriendlyText(), "Odeslání selhalo.");
    EXPECT_EQ(bare.Details(), "timeout");

    // The text of a foreign exception becomes plain details, so "<disk>" is kept as text and not
    // read as a tag.
    const auto converted = EDisplaingException::CreateFromException("Zálohu nelze obnovit.",
                                                                    std::runtime_error("<disk> full"));
    EXPECT_EQ(converted.FriendlyText(), "Zálohu nelze obnovit.");
    EXPECT_EQ(converted.Details(), "<disk> full");
    EXPECT_FALSE(converted.DetailsAreMarkup());
    const auto fromOwn = EDisplaingException::CreateFromException("x", EPureError("Modification frozen."));
    EXPECT_EQ(fromOwn.Details(), "Modification frozen.");
}

TEST_F(EDisplaingExceptionTest, WithoutAPresenterTheLogKeepsIt)
{
    SetDisplayableExceptionPresenter(nullptr);
    const auto writer = PureNew<TRecordingWriter>();
    // The application log is shared by the process, so its writer and level are remembered here
    // and put back before the checks.
    const PureRef<YPureLogWriter> former = AppLog()->GetWriter();
    const TPureLogLevel level = AppLog()->GetLevel();
    AppLog()->SetWriter(writer);
    AppLog()->SetLevel(TPureLogLevel::Info);

    EDisplaingException::CreateWithDetails("<b>Chyba</b>", "code 5").Show();
    EDisplaingException::Create("jen text").Show();

    AppLog()->SetWriter(former);
    AppLog()->SetLevel(level);
    // Each Show gives one warning. The two spaces before "Chyba" are the one after the colon and
    // the one left by <b>. Details follow under their title, and the second exception has none.
    // The lines written on creation are absent because they go to the global logger, not to this
    // writer.
    EXPECT_EQ(writer->Lines,
              (QStringList{"Warning|Displayable exception (no message dialog):  Chyba \r\nPodrobnosti pro odborníky: "
                           "code 5",
                           "Warning|Displayable exception (no message dialog): jen text"}));
    EXPECT_TRUE(Shown.empty());
}
