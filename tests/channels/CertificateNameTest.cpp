/*
 * Checks how the text of a certificate name is split into parts, searched by name, decoded and
 * compared. The tests build a TCertificateName from literal text and read it back through its
 * accessors. Three of them loop over a table of inputs and expected results, and none shares state
 * with another.
 */
#include "channels/certificates/TCertificateName.h"

#include <gtest/gtest.h>

namespace {

// Names and Values run in parallel: the same index in both is one part of the name. Text and
// DisplayName are UTF-8 bytes and need fromUtf8 before they are compared.
struct TNameCase
{
    const char* Text;
    QStringList Names;
    QStringList Values;
    const char* DisplayName;
};

TEST(CertificateNameTest, PartsAreSplitOutsideQuotes)
{
    // Quotes protect both separators, so O="a=b" gives the value a=b. Spaces around an unquoted
    // value are dropped but those inside quotes stay, and the comma at the end of a text adds no
    // empty part.
    const TNameCase cases[] = {
        {"CN=Jan Novák, O=\"Firma, s.r.o.\", C=CZ",
         {"CN", "O", "C"},
         {"Jan Novák", "Firma, s.r.o.", "CZ"},
         "Jan Novák (Firma, s.r.o.)"},
        {"CN=Jan Novák", {"CN"}, {"Jan Novák"}, "Jan Novák"},
        {"O=Úřad, C=CZ", {"O", "C"}, {"Úřad", "CZ"}, "Úřad"},
        {"  CN = Eva ,O=\"a=b\"", {"CN", "O"}, {"Eva", "a=b"}, "Eva (a=b)"},
        {"CN=\" mezera \", C=CZ,", {"CN", "C"}, {" mezera ", "CZ"}, " mezera "},
        {"", {}, {}, ""},
    };
    for (const TNameCase& item : cases) {
        const TCertificateName name(QString::fromUtf8(item.Text));
        EXPECT_EQ(name.Text(), QString::fromUtf8(item.Text));
        EXPECT_EQ(name.Names(), item.Names) << item.Text;
        EXPECT_EQ(name.Values(), item.Values) << item.Text;
        EXPECT_EQ(name.GetDisplayName(), QString::fromUtf8(item.DisplayName)) << item.Text;
    }
}

TEST(CertificateNameTest, ValuesAreFoundByNameIgnoringCase)
{
    // Two parts match CN, and the first in the text wins. A null and an empty QString compare
    // equal, so the empty OU and the absent L have the same expectation.
    const TCertificateName name(QStringLiteral("cn=První, CN=Druhý, O=Firma, OU="));
    EXPECT_EQ(name.GetValue(QStringLiteral("CN")), QStringLiteral("První"));
    EXPECT_EQ(name.GetCommonName(), QStringLiteral("První"));
    EXPECT_EQ(name.GetOrganization(), QStringLiteral("Firma"));
    EXPECT_EQ(name.GetOrganizationOrCommonName(), QStringLiteral("Firma"));
    EXPECT_EQ(name.GetValue(QStringLiteral("OU")), QString());
    EXPECT_EQ(name.GetValue(QStringLiteral("L")), QString());
    EXPECT_EQ(TCertificateName(QStringLiteral("CN=Jen jméno")).GetOrganizationOrCommonName(),
              QStringLiteral("Jen jméno"));
}

TEST(CertificateNameTest, HashValuesAreDecodedDer)
{
    // The length counts bytes, not characters: "Jan Novák" has nine characters but ten bytes, as á
    // is C3 A1. In the long form 81 80 announces 128 bytes. In the last row 85 announces five
    // length bytes and only two follow, so the text stays as written.
    const struct
    {
        QString Text;
        QString CommonName;
    } cases[] = {
        // A UTF8String: tag 0C, length 0A, "Jan Novák" in UTF-8.
        {QStringLiteral("CN=#0C0A4A616E204E6F76C3A16B, C=CZ"), QStringLiteral("Jan Novák")},
        {QStringLiteral("CN=#0c0a4a616e204e6f76c3a16b"), QStringLiteral("Jan Novák")},
        // A length in long form (0x81 and one byte) precedes the text.
        {QStringLiteral("CN=#0C81") + QStringLiteral("80") + QString(QStringLiteral("41")).repeated(128),
         QString(128, u'A')},
        // Not hexadecimal, or too short: taken as written.
        {QStringLiteral("CN=#xyz"), QStringLiteral("#xyz")},
        {QStringLiteral("CN=#0C"), QStringLiteral("#0C")},
        {QStringLiteral("CN=#0C850102"), QStringLiteral("#0C850102")},
    };
    for (const auto& item : cases)
        EXPECT_EQ(TCertificateName(item.Text).GetCommonName(), item.CommonName) << item.Text.toStdString();
}

TEST(CertificateNameTest, SameNamesHaveTheSamePairsInAnyOrder)
{
    const TCertificateName name(QStringLiteral("CN=Jan Novák, O=\"Firma, s.r.o.\", C=CZ"));
    const struct
    {
        QString Other;
        bool Same;
    } cases[] = {
        {QStringLiteral("C=CZ, O=\"Firma, s.r.o.\", CN=Jan Novák"), true},
        {QStringLiteral("cn=Jan Novák, o=\"Firma, s.r.o.\", c=CZ"), true},
        {QStringLiteral("CN=Jan novák, O=\"Firma, s.r.o.\", C=CZ"), false},
        {QStringLiteral("CN=Jan Novák, O=\"Firma, s.r.o.\""), false},
        {QStringLiteral("CN=Jan Novák, O=\"Firma, s.r.o.\", C=CZ, L=Praha"), false},
        {QStringLiteral("CN=Jan Novák, OU=\"Firma, s.r.o.\", C=CZ"), false},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(name.SameAsText(item.Other), item.Same) << item.Other.toStdString();
        // Asked from the other side too, so that a part only one name has is noticed whichever
        // name is the argument. Case is ignored in part names but counts in values.
        EXPECT_EQ(TCertificateName(item.Other).SameAs(name), item.Same) << item.Other.toStdString();
    }
    EXPECT_TRUE(TCertificateName().SameAsText(QString()));
}

} // namespace
