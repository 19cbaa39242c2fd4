/*
 * Checks small routines used around the jmhz code: GUID validation and creation, XPath namespaces,
 * browser pages, the thread mediator and the display of operation errors. The tests need no
 * fixture and do not depend on each other's results. The last one registers a creator in the
 * global JehlaCreatorService and has to clear it again, as it starts from the state in which
 * nothing is registered.
 */
#include "foundation/xml/MsXml.h"
#include "jmhz/Jehla.h"
#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaGuid.h"
#include "jmhz/JehlaThreadMediator.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The cases also fix an order of checks. The value in braces is 38 characters long, yet the
// message names "{", so illegal characters are reported before a wrong length. Lower-case digits
// are accepted.
TEST(JehlaGuidTest, ValidateGuidGivesTheFirstFailedCheck)
{
    struct TCase
    {
        const char* Value;
        const char* Message;
    };
    const TCase cases[] = {
        {"6F9619FF-8B86-D011-B42D-00C04FC964FF", ""},
        {"6f9619ff-8b86-d011-b42d-00c04fc964ff", ""},
        {"", "idFormulare is missing or empty"},
        {"{6F9619FF-8B86-D011-B42D-00C04FC964FF}",
         "idFormulare value \"{6F9619FF-8B86-D011-B42D-00C04FC964FF}\" is not valid GUID (contains illegal "
         "character "
         "\"{\")"},
        {"6F9619FF-8B86-D011-B42D-00C04FC964Fg",
         "idFormulare value \"6F9619FF-8B86-D011-B42D-00C04FC964Fg\" is not valid GUID (contains illegal character "
         "\"g\")"},
        {"6F9619FF-8B86-D011-B42D-00C04FC964F",
         "idFormulare value \"6F9619FF-8B86-D011-B42D-00C04FC964F\" is not valid GUID (has length 35 but required "
         "is "
         "36)"},
        {"6F9619FF08B86-D011-B42D-00C04FC964FF",
         "idFormulare value \"6F9619FF08B86-D011-B42D-00C04FC964FF\" is not valid GUID (one or more separators "
         "\"-\" "
         "missing or are not at right positions)"},
        // Hyphens beyond the four places are not counted.
        {"6F9619FF-8B86-D011-B42D-00C04F-964FF", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        // Starts with some text, so a valid value passes only if ValidateGuid clears the message.
        QString message = QStringLiteral("left over");
        // An empty expected message stands for a valid GUID, so the return value is derived from
        // it and needs no column of its own.
        EXPECT_EQ(ValidateGuid(QString::fromUtf8(c.Value), QStringLiteral("idFormulare"), message), !*c.Message);
        EXPECT_EQ(message, QString::fromUtf8(c.Message));
    }
}

TEST(JehlaGuidTest, NewUpperGuidIsAValidGuidInUpperCase)
{
    const QString first = NewUpperGuid();
    // The pattern is needed beside ValidateGuid, which accepts lower case as well.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(first)
                    .hasMatch())
        << first.toStdString();
    QString message;
    EXPECT_TRUE(ValidateGuid(first, QStringLiteral("guid"), message)) << message.toStdString();
    EXPECT_NE(NewUpperGuid(), first);
}

TEST(JehlaRoutinesTest, SelectionNamespacesServeXPathOverTheNodesDocument)
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    ASSERT_TRUE(
        document.LoadXml(QStringLiteral("<jmhz xmlns=\"urn:a\"><form xmlns=\"urn:b\"><id>7</id></form></jmhz>")));
    // The elements use default namespaces, which an XPath name without a prefix does not match, so
    // the query needs po and fo. They are set through the root element, but the query starts at
    // the document node, so they have to hold for the whole document.
    SetSelectionNamespaces(document.DocumentElement(), {{QStringLiteral("po"), QStringLiteral("urn:a")},
                                                        {QStringLiteral("fo"), QStringLiteral("urn:b")}});
    EXPECT_EQ(XmlGetText(document.AsNode(), QStringLiteral("po:jmhz/fo:form/fo:id")), QStringLiteral("7"));
}

TEST(JehlaRoutinesTest, BrowserPageHoldsWhatItWasMadeOf)
{
    QString clicked;
    const TJehlaBrowserPage page = MakeBrowserPage(QStringLiteral("<p/>"), QStringLiteral(".html"),
                                                   [&clicked](const QString& link) { clicked = link; });
    EXPECT_EQ(page.Html, QStringLiteral("<p/>"));
    EXPECT_EQ(page.Extension, QStringLiteral(".html"));
    page.LinkHandler(QStringLiteral("link:copy:42"));
    EXPECT_EQ(clicked, QStringLiteral("link:copy:42"));
    // An empty handler has to stay empty, so that a caller can test whether the page handles
    // links.
    EXPECT_FALSE(MakeBrowserPage(QString(), QStringLiteral(".xml"), {}).LinkHandler);
}

TEST(JehlaRoutinesTest, MediatorIsCancelledOnceAnotherThreadCancelsIt)
{
    const PureRef<YJehlaThreadMediator> mediator = PureNew<TJehlaThreadMediator>();
    EXPECT_FALSE(mediator->IsCancelled());
    std::thread worker([&mediator] { mediator->Cancel(); });
    // Joining before the check makes sure that the cancel has happened, so the result does not
    // depend on timing.
    worker.join();
    EXPECT_TRUE(mediator->IsCancelled());
    // A second cancel has to leave the mediator cancelled, not switch it back.
    mediator->Cancel();
    EXPECT_TRUE(mediator->IsCancelled());
}

TEST(JehlaRoutinesTest, OperationErrorsGoToTheRegisteredDisplayAlone)
{
    const PureRef<YJehlaOperationError> error = TJehlaOperationError::CreateUnexpected(QStringLiteral("detail"));
    // Nothing is registered yet, so the error cannot be shown and an EPureError is thrown instead.
    EXPECT_THROW(ShowJehlaOperationError(error.get()), EPureError);
    QList<YPureObject*> shown;
    TJehlaCreator creator;
    // Keeps bare pointers in a local list. They stay valid because error lives until the end of
    // the test.
    creator.ShowOperationError = [&shown](YPureObject* given) { shown.append(given); };
    JehlaCreatorService.Set(std::move(creator));
    ShowJehlaOperationError(error.get());
    PureRef<YPureObject> openError;
    // The creator has only its display function set. IsJehlaFile then has to answer false and
    // display nothing, which the count of one below confirms.
    EXPECT_FALSE(IsJehlaFile(QStringLiteral("report.xml"), openError));
    // Cleared before the checks, since a failing ASSERT would leave the test with a function that
    // refers to a local list.
    JehlaCreatorService.Set({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0]->IsSameObject(error.get()));
}

} // namespace
