/*
 * Checks the small value objects of a report: seasons, component locators, employments and the
 * lists that hold them. They are built in memory without a report file and compared through their
 * texts, captions and locators. One helper gives its employments the same form identifier, so
 * their locators are equal by value; the identification test relies on this when it searches with
 * the locator of a fresh employment.
 */
#include "jmhz/JehlaComponents.h"
#include "foundation/collections/TPureStringList.h"
#include "foundation/object/Exception.h"

#include <gtest/gtest.h>

namespace {

const QString FormA = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");

// The personal number defaults to a null string, which HasPersonalNumbers counts as no number. IK1
// and PPV7 are fixed because the expected printable forms show them in brackets.
PureRef<YJehlaEmployment> Employment(const QString& name, const QString& personalNumber = QString(),
                                     TJehlaFormType type = TJehlaFormType::Regular)
{
    TJehlaEmploymentFields fields;
    fields.FormId = FormA;
    fields.FormType = type;
    fields.Name = name;
    fields.PersonalNumber = personalNumber;
    fields.IkMpsv = QStringLiteral("IK1");
    fields.IdPpv = QStringLiteral("PPV7");
    return PureNew<TJehlaEmployment>(fields);
}

TEST(JehlaSeasonTest, TextHasNoLeadingZerosAndReadsBack)
{
    const std::tuple<int, int, const char*> cases[] = {{3, 2025, "3/2025"}, {12, 2024, "12/2024"}};
    for (const auto& [month, year, text] : cases) {
        SCOPED_TRACE(text);
        const PureRef<YJehlaSeason> season = TJehlaSeason::Create(month, year);
        EXPECT_EQ(season->GetText(), QString::fromLatin1(text));
        EXPECT_EQ(season->ToString(), QString::fromLatin1(text));
        const PureRef<YJehlaSeason> back = TJehlaSeason::CreateFromText(QString::fromLatin1(text));
        EXPECT_EQ(back->GetMonth(), month);
        EXPECT_EQ(back->GetYear(), year);
        // Two seasons of one month are two values.
        EXPECT_FALSE(back->Equals(season.get()));
    }
    // Blanks around either number are dropped, so " 3 / 2025 " is read as month 3 and year 2025.
    EXPECT_EQ(TJehlaSeason::CreateFromText(QStringLiteral(" 3 / 2025 "))->GetText(), QStringLiteral("3/2025"));
}

TEST(JehlaSeasonTest, TextsThatAreNoSeasonRaise)
{
    // These two texts have the slash, but one side does not convert to a number, hence the
    // conversion error.
    EXPECT_THROW(TJehlaSeason::CreateFromText(QStringLiteral("březen/2025")), EConvertError);
    EXPECT_THROW(TJehlaSeason::CreateFromText(QStringLiteral("3/")), EConvertError);
    // Here the slash itself is absent. EXPECT_THROW also accepts classes derived from the named
    // one, so a more special exception would pass too.
    EXPECT_THROW(TJehlaSeason::CreateFromText(QStringLiteral("3")), EPureError);
    EXPECT_THROW(TJehlaSeason::CreateFromText(QString()), EPureError);
}

TEST(JehlaComponentTest, CaptionsLocatorsAndPrintableForms)
{
    // With a null name the caption falls back to the word for the kind, and the locator's caption
    // adds the form identifier to it.
    const PureRef<YJehlaEmployment> nameless = Employment(QString());
    EXPECT_EQ(nameless->GetCaption(), QStringLiteral("Zaměstnání"));
    EXPECT_EQ(nameless->GetLocator()->GetCaption(), QStringLiteral("Zaměstnání ") + FormA);
    EXPECT_EQ(nameless->ToString(), QStringLiteral("Zaměstnání Regular (IK1, PPV7) - ") + FormA);
    // The lower-case letter is not read as Regular: the resulting type has no printable name, so
    // ToString shows NULL in its place.
    const PureRef<YJehlaEmployment> named =
        Employment(QStringLiteral("Nováková Jana"), QString(), FormTypeFromLetter(QStringLiteral("r")));
    EXPECT_EQ(named->GetCaption(), QStringLiteral("Nováková Jana"));
    EXPECT_EQ(named->ToString(), QStringLiteral("Nováková Jana NULL (IK1, PPV7) - ") + FormA);
    EXPECT_TRUE(named->GetLocator()->Equals(TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, FormA).get()));
    // Both temporaries live until the comparison ends, so different addresses prove that two calls
    // give two objects. Compare locators with Equals, not by pointer.
    EXPECT_NE(named->GetLocator().get(), named->GetLocator().get());

    const PureRef<YJehlaComponent> ensurance = PureNew<TJehlaUniqueComponent>(TJehlaComponentKind::Ensurance);
    EXPECT_EQ(ensurance->GetCaption(), QStringLiteral("Přehled o výši pojistného"));
    EXPECT_EQ(ensurance->ToString(), QStringLiteral("Ensurance"));
    EXPECT_TRUE(ensurance->GetLocator()->Equals(TJehlaLocator::Create(TJehlaComponentKind::Ensurance).get()));
}

TEST(JehlaComponentTest, EmploymentListsKnowPersonalNumbers)
{
    const PureRef<TJehlaEmploymentList> list = PureNew<TJehlaEmploymentList>();
    EXPECT_FALSE(list->HasPersonalNumbers());
    list->Add(Employment(QStringLiteral("A")).get());
    // A null entry takes an index of its own: A is 0, the null is 1, B becomes 2 and the string
    // list 3.
    list->Add(nullptr);
    EXPECT_FALSE(list->HasPersonalNumbers());
    EXPECT_FALSE(list->GetEmployment(1));
    list->Add(Employment(QStringLiteral("B"), QStringLiteral("0042")).get());
    EXPECT_TRUE(list->HasPersonalNumbers());
    list->Add(PureNew<TPureStringList>().get());
    // A null entry gives an empty reference, but an object of a foreign type (index 3) and an
    // index past the end (4) raise.
    EXPECT_THROW(list->GetEmployment(3), EPureError);
    EXPECT_THROW(list->GetEmployment(4), EPureError);
}

TEST(JehlaComponentTest, IdentificationsAreFoundByTheEmploymentsLocator)
{
    const PureRef<TJehlaEmploymentIdentificationList> list = PureNew<TJehlaEmploymentIdentificationList>();
    list->Add(PureNew<TJehlaEmploymentIdentification>(
                  TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, FormA.toLower()), QStringLiteral("IK0"),
                  QStringLiteral("PPV0"))
                  .get());
    // The lower-case identifier is the sole entry at this point, so an empty result shows that the
    // comparison respects case.
    EXPECT_FALSE(list->FindByLocator(Employment(QString())->GetLocator().get()));
    list->Add(
        PureNew<TJehlaEmploymentIdentification>(TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, FormA),
                                                QStringLiteral("IK1"), QStringLiteral("PPV1"))
            .get());
    list->Add(
        PureNew<TJehlaEmploymentIdentification>(TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, FormA),
                                                QStringLiteral("IK2"), QStringLiteral("PPV2"))
            .get());
    // Two entries now carry the same identifier, and the one added first wins: IK1, not IK2.
    const PureRef<YJehlaEmploymentIdentification> found =
        list->FindByLocator(Employment(QString())->GetLocator().get());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetIkMpsv(), QStringLiteral("IK1"));
    EXPECT_EQ(found->GetIdPpv(), QStringLiteral("PPV1"));
}

} // namespace
