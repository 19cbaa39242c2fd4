/*
 * Runs pairs of user names and passwords through TIsdsLogin and compares IsValid with the expected
 * answer for each pair.
 */
#include "store/TIsdsLogin.h"

#include <gtest/gtest.h>

TEST(IsdsLoginTest, ALoginIsValidWithAUserNameAndAnyPassword)
{
    struct TCase
    {
        const char* UserName;
        const char* Password;
        bool Valid;
    };
    // A user name of spaces alone is refused, while a password of a single space passes.
    const TCase cases[] = {
        {"uzivatel", "heslo", true},
        {"   ", "heslo", false},
        {"", "heslo", false},
        {"uzivatel", "", false},
        {"uzivatel", " ", true},
        {" uzivatel ", "x", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.UserName + "\" / \"" + c.Password + "\"");
        EXPECT_EQ(TIsdsLogin::Create(QString::fromUtf8(c.UserName), QString::fromUtf8(c.Password))->IsValid(), c.Valid);
    }
}
