/*
 * Checks the message dialog that ShowJehlaOperationError puts up for an operation error: how title
 * and text are joined, how detail lines are escaped, and what is missing when there are none. A
 * test first hands WhenShown a callback and then makes the call; the callback inspects the dialog
 * and ends it with done(mrOk). A local flag, read after the call returns, proves that the callback
 * ran, since otherwise its expectations would be skipped in silence. The services that the calls
 * go through are process-wide, so the fixture registers them before a test and empties them after
 * it.
 */
#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaManager.h"
#include "jmhz/JehlaOperationError.h"
#include "jmhz/widgets/RegisterJehlaWidgets.h"
#include "tests/support/gui/WhenDialogShown.h"
#include "ui/html/THtmlLabel.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class JehlaOperationErrorDialogTest : public ::testing::Test
{
protected:
    JehlaOperationErrorDialogTest() { RegisterJehlaWidgets(); }
    ~JehlaOperationErrorDialogTest() override
    {
        // The registrations outlive the fixture object unless they are emptied here, and a later
        // test would then find services it never set up.
        JehlaCreatorService.Set({});
        JehlaListingService.Set({});
        JehlaSubmissionPresenterMaker.Set({});
    }
};

template <class T>
T* Child(TMessageDialog& dialog, const char* name)
{
    // findChild gives null when no child has both this type and this object name; the test without
    // detail lines relies on that to prove the browser was never made.
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

TEST_F(JehlaOperationErrorDialogTest, TitleAndTextAreSetOffByTheirParagraphs)
{
    struct TCase
    {
        const char* Text;
        const char* Message;
        bool EmptyLineAfterTitle;
    };
    // The break after the title copies the style of the text: a text with <br><br> gets two breaks
    // after the title, a text with a single <br> gets one. The third case pins that the match is
    // case-sensitive, as <BR><BR> still yields one break.
    const TCase cases[] = {
        {"Server neodpověděl.<br><br>Zkuste to později.",
         "<b>Chyba při komunikaci</b><br><br>Server neodpověděl.<br><br>Zkuste to později.", true},
        {"Server neodpověděl.<br>Zkuste to později.",
         "<b>Chyba při komunikaci</b><br>Server neodpověděl.<br>Zkuste to později.", false},
        {"Server neodpověděl.<BR><BR>Zkuste to později.",
         "<b>Chyba při komunikaci</b><br>Server neodpověděl.<BR><BR>Zkuste to později.", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        bool shown = false;
        // The callback has to be in place before the dialog opens, because it is what closes it
        // again.
        WhenShown([&c, &shown](TMessageDialog& dialog) {
            shown = true;
            EXPECT_EQ(dialog.Texts(TMessageDialogText::Message), QString::fromUtf8(c.Message));
            EXPECT_EQ(dialog.Kind(), TMessageDialogKind::Warning);
            EXPECT_EQ(dialog.Buttons(), TMessageDialogButtons(mbOK));
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Důležité upozornění"));
            EXPECT_EQ(dialog.width(), 640);
            const QList<THtmlLine>& lines = Child<THtmlLabel>(dialog, "MessageLabel")->GetDocument().Lines();
            ASSERT_GE(lines.size(), 2);
            EXPECT_EQ(lines[0].ShownText(), QStringLiteral("Chyba při komunikaci"));
            EXPECT_EQ(lines[1].ShownText().isEmpty(), c.EmptyLineAfterTitle);
            dialog.done(mrOk);
        });
        ShowJehlaOperationError(TJehlaOperationError::Create(QStringLiteral("Chyba při komunikaci"),
                                                             QString::fromUtf8(c.Text), QStringLiteral("detail"))
                                    .get());
        EXPECT_TRUE(shown);
    }
}

TEST_F(JehlaOperationErrorDialogTest, DetailLinesAreShownAsTheCharactersTheyAre)
{
    // The first line holds a tag and an ampersand, the second holds quotes, so each kind of
    // character that needs escaping occurs at least once.
    const PureRef<TPureStringList> details = TPureStringList::CreateFromArray(
        {QStringLiteral("<b>x</b> & y"), QStringLiteral("Type: \"fatal\""), QStringLiteral("Number: 0")});
    bool shown = false;
    WhenShown([&shown](TMessageDialog& dialog) {
        shown = true;
        EXPECT_EQ(dialog.Texts(TMessageDialogText::DetailsTitle), QStringLiteral("Podrobnosti pro odborníky"));
        // The lines are escaped one by one and then joined with <br>; escaping after the join
        // would turn the separators into visible text.
        EXPECT_EQ(dialog.Texts(TMessageDialogText::Details),
                  QStringLiteral("&lt;b&gt;x&lt;/b&gt; &amp; y<br>Type: &quot;fatal&quot;<br>Number: 0"));
        auto* browser = Child<TPerfectWebBrowser>(dialog, "DetailsBrowser");
        ASSERT_NE(browser, nullptr);
        // Reading the rendered text back undoes the escaping, so the user sees <b> as characters
        // and not as bold type.
        EXPECT_TRUE(browser->toPlainText().startsWith(QStringLiteral("<b>x</b> & y")));
        // A picture is saved when this variable names a folder; otherwise the step is skipped and
        // the test does not depend on it.
        const QString screenshots = qEnvironmentVariable("DOKALIS_SCREENSHOT_DIR");
        if (!screenshots.isEmpty()) {
            EXPECT_TRUE(dialog.grab().save(QDir(screenshots).filePath(QStringLiteral("jmhz-operation-error.png"))));
        }
        dialog.done(mrOk);
    });
    ShowJehlaOperationError(TJehlaOperationError::CreateWithDetails(
                                QStringLiteral("Chyba při komunikaci"),
                                QStringLiteral("Server úřadu vrátil neočekávanou chybu.<br><br>Zkuste to později."),
                                details.get())
                                .get());
    EXPECT_TRUE(shown);
}

TEST_F(JehlaOperationErrorDialogTest, AnErrorWithoutDetailLinesShowsNoDetails)
{
    bool shown = false;
    WhenShown([&shown](TMessageDialog& dialog) {
        shown = true;
        EXPECT_TRUE(dialog.Texts(TMessageDialogText::Details).isEmpty());
        // No browser may exist at all; an empty one left in the dialog would fail here.
        EXPECT_EQ(Child<TPerfectWebBrowser>(dialog, "DetailsBrowser"), nullptr);
        dialog.done(mrOk);
    });
    ShowJehlaOperationError(
        TJehlaOperationError::CreateWithDetails(QStringLiteral("Titulek"), QStringLiteral("Text"), nullptr).get());
    EXPECT_TRUE(shown);
}

TEST_F(JehlaOperationErrorDialogTest, TheRegistrationOpensTheWholeDoorAndTheDisplayIsNeededOnItsOwn)
{
    EXPECT_TRUE(JehlaCreatorService.Find());
    EXPECT_TRUE(JehlaListingService.Find());
    EXPECT_TRUE(JehlaSubmissionPresenterMaker.Find());
    PureRef<YPureObject> error;
    // A missing file is answered with a plain false and leaves the error null, so callers can tell
    // "not such a report" from a failure.
    EXPECT_FALSE(IsJehlaFile(QStringLiteral("no-such-report.xml"), error));
    EXPECT_FALSE(error);
    // With the creator service emptied there is nothing to display the error, and the call has to
    // throw instead of swallowing it.
    JehlaCreatorService.Set({});
    EXPECT_THROW(ShowJehlaOperationError(TJehlaOperationError::CreateUnexpected(QString()).get()), EPureError);
}

} // namespace
