/*
 * Checks the wording that operation errors show to the user and the one-line form in which they
 * are printed or carried by exceptions. A table runs each way of creating an error through the
 * same getters, so a new creator needs just a new row. Separate tests cover the copying of the
 * detail list and the two directions between errors and exceptions. The expected texts are written
 * out literally in Czech, so a change of wording in the program has to be repeated here.
 */
#include "jmhz/JehlaOperationError.h"
#include "channels/govtalk/TGovTalkError.h"
#include "jmhz/JehlaComponents.h"

#include <gtest/gtest.h>

namespace {

const QString UnexpectedText = QStringLiteral(
    "V programu Dokalis došlo k neočekávané chybě. Ukončete všechny programy, restartujte počítač a zkuste opakovat "
    "akci.");
// Starts with a space because it is appended directly to the sentence that names the failure.
const QString Advice =
    QStringLiteral(" Systém úřadu má pravděpodobně technické potíže. Zkuste se připojit znova za hodinu.");

// Copies the details into a QStringList in index order, so that one comparison checks count, order
// and content together.
QStringList Lines(YJehlaOperationError* error)
{
    QStringList lines;
    for (int i = 0; i < error->GetDetails()->GetCount(); ++i)
        lines.append(error->GetDetails()->GetString(i));
    return lines;
}

TEST(JehlaOperationErrorTest, StandardErrorsHaveTheirTextsAndPrintableForms)
{
    TGovTalkError govTalk;
    govTalk.Type = QStringLiteral("fatal");
    govTalk.RaisedBy = QStringLiteral("Gateway");
    govTalk.Text = QStringLiteral("Body missing");
    // Left at its defaults: its texts are expected to print as empty, yet their labels still
    // appear. Number is set in neither object, hence "Number: 0" in both cases.
    TGovTalkError emptyGovTalk;
    struct TCase
    {
        const char* Name;
        PureRef<YJehlaOperationError> Error;
        QString Title;
        QString Text;
        QStringList Details;
        QString Printable;
    };
    // The printable form is the title, " - " and the details joined by ", "; the text is not part
    // of it. One empty detail and nil details therefore both print "T - ", and just the Details
    // column tells them apart: a list of one empty string against an empty list.
    const TCase cases[] = {
        {"one empty detail",
         TJehlaOperationError::Create(QStringLiteral("T"), QStringLiteral("x"), QString()),
         QStringLiteral("T"),
         QStringLiteral("x"),
         {QString()},
         QStringLiteral("T - ")},
        {"nil details",
         TJehlaOperationError::CreateWithDetails(QStringLiteral("T"), QStringLiteral("x"), nullptr),
         QStringLiteral("T"),
         QStringLiteral("x"),
         {},
         QStringLiteral("T - ")},
        {"unexpected",
         TJehlaOperationError::CreateUnexpected(QStringLiteral("Communication canceled")),
         QStringLiteral("Neočekávaná chyba"),
         UnexpectedText,
         {QStringLiteral("Communication canceled")},
         QStringLiteral("Neočekávaná chyba - Communication canceled")},
        {"server failure",
         TJehlaOperationError::CreateServerFailure(QStringLiteral("Systém úřadu neodpověděl správně."),
                                                   QStringLiteral("Expected response, got error")),
         QStringLiteral("Chyba při komunikaci"),
         QStringLiteral("Systém úřadu neodpověděl správně.") + Advice,
         {QStringLiteral("Expected response, got error")},
         QStringLiteral("Chyba při komunikaci - Expected response, got error")},
        {"GovTalk error",
         TJehlaOperationError::CreateFromGovTalkError(govTalk),
         QStringLiteral("Chyba při komunikaci"),
         QStringLiteral("Server úřadu vrátil neočekávanou chybu na úrovni protokolu GovTalk.") + Advice,
         {QStringLiteral("Type: fatal"), QStringLiteral("Raised by: Gateway"), QStringLiteral("Number: 0"),
          QStringLiteral("Text: Body missing")},
         QStringLiteral("Chyba při komunikaci - Type: fatal, Raised by: Gateway, Number: 0, Text: Body missing")},
        {"empty GovTalk error",
         TJehlaOperationError::CreateFromGovTalkError(emptyGovTalk),
         QStringLiteral("Chyba při komunikaci"),
         QStringLiteral("Server úřadu vrátil neočekávanou chybu na úrovni protokolu GovTalk.") + Advice,
         {QStringLiteral("Type: "), QStringLiteral("Raised by: "), QStringLiteral("Number: 0"),
          QStringLiteral("Text: ")},
         QStringLiteral("Chyba při komunikaci - Type: , Raised by: , Number: 0, Text: ")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Error->GetTitle(), c.Title);
        EXPECT_EQ(c.Error->GetText(), c.Text);
        EXPECT_EQ(Lines(c.Error.get()), c.Details);
        EXPECT_EQ(c.Error->ToString(), c.Printable);
        // Holds for nil details too, so GetDetails has to give a frozen empty list there and not a
        // null reference.
        EXPECT_TRUE(c.Error->GetDetails()->IsFrozen());
    }
}

TEST(JehlaOperationErrorTest, DetailsAreAFrozenCopyOfTheGivenList)
{
    const PureRef<TPureStringList> lines = TPureStringList::CreateFromArray({QStringLiteral("a"), QStringLiteral("b")});
    const PureRef<YJehlaOperationError> error =
        TJehlaOperationError::CreateWithDetails(QStringLiteral("T"), QStringLiteral("x"), lines.get());
    // Changes the caller's list after the error was made. The error must still show "a, b", and
    // the caller's own list must have stayed open to additions.
    lines->AddString(QStringLiteral("c"));
    EXPECT_EQ(Lines(error.get()), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(error->ToString(), QStringLiteral("T - a, b"));
}

TEST(JehlaOperationErrorTest, ExceptionsCarryTheirErrorOrDescribeThemselves)
{
    try {
        TJehlaSeason::CreateFromText(QStringLiteral("březen/2025"));
        // FAIL returns from the test, so without the conversion error the checks below the try
        // block do not run at all.
        FAIL() << "no conversion error";
    } catch (const EConvertError& error) {
        const PureRef<YJehlaOperationError> converted = TJehlaOperationError::CreateFromException(error);
        EXPECT_EQ(converted->GetTitle(), QStringLiteral("Neočekávaná chyba"));
        EXPECT_EQ(converted->GetText(), UnexpectedText);
        // An exception that carries no operation error is described by its class name, a colon and
        // its message, as a single detail.
        EXPECT_EQ(Lines(converted.get()), QStringList({QStringLiteral("EConvertError: ") + error.Message()}));
    }

    const PureRef<YJehlaOperationError> carried =
        TJehlaOperationError::CreateServerFailure(QStringLiteral("Špatně."), QStringLiteral("detail"));
    const EJehlaOperationError exception = EJehlaOperationError::Create(carried.get());
    // Compares pointers: the exception hands back the very error it was given, not an equal copy.
    EXPECT_EQ(exception.GetError().get(), carried.get());
    EXPECT_EQ(exception.Message(), carried->ToString());

    const EJehlaOperationError fromTexts =
        EJehlaOperationError::CreateFromTexts(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("d"));
    EXPECT_EQ(fromTexts.Message(), QStringLiteral("T - d"));
    EXPECT_EQ(fromTexts.GetError()->GetText(), QStringLiteral("x"));

    // Built from a message alone, with no error given. GetError must still return one, described
    // in the same way as a foreign exception.
    const EJehlaOperationError bare(QStringLiteral("plain message"));
    EXPECT_EQ(Lines(bare.GetError().get()), QStringList({QStringLiteral("EJehlaOperationError: plain message")}));
}

} // namespace
