/*
 * Checks the texts that stand for the Jehla enumerations in both directions. A table pairs each
 * integer value with its expected name, and one loop runs every row through the writing function
 * and, where there is one, the reading function. Two further tables cover names that must not be
 * recognised and the form types' letters, words and style classes. Plain integers are used
 * throughout, so the numbering of the members is checked together with their names.
 */
#include "jmhz/JehlaEnums.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every member of an enumeration written by name and read back; the last
// row of each enumeration that reads names is the value one past its members.
struct TNameRow
{
    // Used only in the trace of a failing row, to tell apart names that several enumerations
    // share, such as "Done".
    const char* Enumeration;
    int Value;
    QString Name;
    std::function<QString(int)> ToName;
    // Empty where the enumeration is never read back by name.
    std::function<int(const QString&)> FromName;
};

// Hides the enumeration type behind an int so that rows of different enumerations fit one table;
// the cast picks the JehlaName overload.
template <class E>
std::function<QString(int)> NameOf()
{
    return [](int value) { return JehlaName(static_cast<E>(value)); };
}

// E is deduced from the function passed in, so callers need not name the enumeration. The lambda
// keeps its own copy of the function pointer.
template <class E>
std::function<int(const QString&)> ValueOf(E (*convert)(const QString&))
{
    return [convert](const QString& name) { return static_cast<int>(convert(name)); };
}

std::vector<TNameRow> NameRows()
{
    std::vector<TNameRow> rows;
    // A row's value is first plus its position in the list, so names must stand in numbering
    // order. With first 1, "Corrective" at index 1 is expected to be 2.
    auto add = [&rows](const char* enumeration, const QStringList& names, int first, auto toName, auto fromName) {
        for (int i = 0; i < names.size(); ++i)
            rows.push_back({enumeration, first + i, names[i], toName, fromName});
    };
    add("submission state",
        {"ReadyToSubmit", "ProcessingOngoing", "CompletelyRejected", "PartiallyAccepted", "CompletelyAccepted",
         "CompletelyCanceled"},
        0, NameOf<TJehlaSubmissionState>(), ValueOf(JehlaSubmissionStateFromName));
    add("situation state",
        {"ReadyToSubmit", "PollingForShipment", "PollingForStatus", "PollingForCompletion", "ShipmentRejected",
         "SubmissionRejected", "PartiallyAccepted", "CompletelyAccepted", "CompletelyCancelled"},
        0, NameOf<TJehlaSituationState>(), ValueOf(JehlaSituationStateFromName));
    add("handling state", {"ReadyToSend", "SentUnconfirmed", "Delivering", "Processing", "Completing", "Done"}, 0,
        NameOf<TJehlaHandlingState>(), ValueOf(JehlaHandlingStateFromName));
    add("form type", {"Regular", "Corrective", "Cancellation"}, 1, NameOf<TJehlaFormType>(),
        ValueOf(JehlaFormTypeFromName));
    // An empty std::function tests as false, which makes the round trip skip reading back for
    // these enumerations.
    const std::function<int(const QString&)> none;
    add("query state", {"ReadyToQuery", "Processing", "Completing", "Done"}, 0, NameOf<TJehlaQueryState>(), none);
    add("component kind", {"Summary", "Ensurance", "Employment"}, 0, NameOf<TJehlaComponentKind>(), none);
    add("error kind", {"Unknown", "Permeable", "Impermeable"}, 0, NameOf<TJehlaErrorKind>(), none);
    add("component result", {"PartiallyAccepted", "Rejected"}, 0, NameOf<TJehlaComponentResult>(), none);
    // Codes start at 1 here, so the sixth name, "PermeableErrors", is expected at 6.
    add("processing state code",
        {"Complete", "NotReceived", "Rejected", "PartialAccepted", "Processing", "PermeableErrors"}, 1,
        NameOf<TJehlaProcessingStateCode>(), none);
    return rows;
}

TEST(JehlaEnumsTest, EveryMemberRoundTripsByItsStoredName)
{
    for (const TNameRow& row : NameRows()) {
        SCOPED_TRACE(std::string(row.Enumeration) + " " + row.Name.toStdString());
        EXPECT_EQ(row.ToName(row.Value), row.Name);
        if (row.FromName) {
            EXPECT_EQ(row.FromName(row.Name), row.Value);
        }
    }
    // Null has a stored text too but is not among the rows, which start form types at 1.
    EXPECT_EQ(JehlaName(TJehlaFormType::Null), QStringLiteral("NULL"));
    // Zero lies below the first code, and a value without a name gives an empty string.
    EXPECT_TRUE(JehlaName(static_cast<TJehlaProcessingStateCode>(0)).isEmpty());
}

// The fallback equals the count of members where numbering starts at 0: 6 submission, 9 situation
// and 6 handling states. Form types run from 1 to 3, so theirs is 4. The odd names show that
// matching is exact: letter case and a trailing space both matter.
TEST(JehlaEnumsTest, UnknownNamesGiveTheValueOnePastTheMembers)
{
    struct TCase
    {
        const char* Name;
        int Submission;
        int Situation;
        int Handling;
        int FormType;
    };
    // Both spellings of the cancelled state are stored: each reads back only
    // as the enumeration that writes it.
    const TCase cases[] = {
        {"CompletelyCancelled", 6, 8, 6, 4},
        {"CompletelyCanceled", 5, 9, 6, 4},
        {"", 6, 9, 6, 4},
        {"readytosubmit", 6, 9, 6, 4},
        {"NULL", 6, 9, 6, 4},
        {"Done ", 6, 9, 6, 4},
        {"regular", 6, 9, 6, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = QString::fromUtf8(c.Name);
        EXPECT_EQ(static_cast<int>(JehlaSubmissionStateFromName(name)), c.Submission);
        EXPECT_EQ(static_cast<int>(JehlaSituationStateFromName(name)), c.Situation);
        EXPECT_EQ(static_cast<int>(JehlaHandlingStateFromName(name)), c.Handling);
        EXPECT_EQ(static_cast<int>(JehlaFormTypeFromName(name)), c.FormType);
    }
}

TEST(JehlaEnumsTest, FormTypesHaveTheirLettersWordsAndClasses)
{
    struct TCase
    {
        const char* Letter;
        TJehlaFormType Type;
        const char* Neuter;
        const char* Masculine;
        const char* StyleClass;
    };
    const TCase cases[] = {
        {"R", TJehlaFormType::Regular, "řádné", "řádný", "BlueText"},
        {"O", TJehlaFormType::Corrective, "opravné", "opravný", "OrangeText"},
        {"S", TJehlaFormType::Cancellation, "storno", "storno", "RedText"},
        {"r", TJehlaFormType::Null, "", "", ""},
        {"", TJehlaFormType::Null, "", "", ""},
        {"RO", TJehlaFormType::Null, "", "", ""},
        {" R", TJehlaFormType::Null, "", "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Letter);
        // Only the exact single capital letter is accepted; a small letter, an empty string, two
        // letters or a leading space give Null, whose word and style texts are all empty.
        const TJehlaFormType type = FormTypeFromLetter(QString::fromUtf8(c.Letter));
        EXPECT_EQ(type, c.Type);
        EXPECT_EQ(JehlaFormTypeNeuterWord(type), QString::fromUtf8(c.Neuter));
        EXPECT_EQ(JehlaFormTypeMasculineWord(type), QString::fromUtf8(c.Masculine));
        EXPECT_EQ(JehlaFormTypeStyleClass(type), QString::fromUtf8(c.StyleClass));
    }
}

TEST(JehlaEnumsTest, ComponentKindsHaveCzechTexts)
{
    EXPECT_EQ(JehlaComponentKindText(TJehlaComponentKind::Summary), QStringLiteral("Souhrn"));
    EXPECT_EQ(JehlaComponentKindText(TJehlaComponentKind::Ensurance), QStringLiteral("Přehled o výši pojistného"));
    EXPECT_EQ(JehlaComponentKindText(TJehlaComponentKind::Employment), QStringLiteral("Zaměstnání"));
    // 3 is one past Employment, and a kind outside the members gives an empty text.
    EXPECT_TRUE(JehlaComponentKindText(static_cast<TJehlaComponentKind>(3)).isEmpty());
}

} // namespace
