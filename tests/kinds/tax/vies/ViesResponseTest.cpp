/*
 * Checks how an error text's page and row are recounted for the program's forty-line pages, first
 * through RenameViesErrorText alone and then through a response object made by the 2010 kind. The
 * table pairs texts to be renamed with near misses that must come back untouched.
 */
#include "kinds/tax/vies/TViesResponse.h"
#include "kinds/tax/vies/ViesKinds.h"
#include "tests/kinds/tax/vies/ViesTestKinds.h"

#include <gtest/gtest.h>

TEST(TViesResponse, ErrorTextsNameTheProgramsPagesOfFortyLines)
{
    struct TCase
    {
        const char* text;
        const char* renamed;
    };
    const TCase cases[] = {
        {"Strana 3, Řádek 5: Neplatný kód země.", "Řádky hlášení (strana 2, řádek 5):  Neplatný kód země."},
        {"Strana 2, Řádek 20: Chybí DIČ.", "Řádky hlášení (strana 1, řádek 40):  Chybí DIČ."},
        {"Strana 1, Řádek 1: Chybí DIČ.", "Řádky hlášení (strana 1, řádek 1):  Chybí DIČ."},
        {"strana 4, řádek 2: malá písmena", "Řádky hlášení (strana 2, řádek 22):  malá písmena"},
        // What follows the colon stays whole, the answer's type and code too.
        {"Strana 1, Řádek 3: Kód: X (typ chyby: E, kód chyby: 12)",
         "Řádky hlášení (strana 1, řádek 3):  Kód: X (typ chyby: E, kód chyby: 12)"},
        {"Strana A, Řádek 5: Text", "Strana A, Řádek 5: Text"},
        {"Strana 3, Řádek 5x: Text", "Strana 3, Řádek 5x: Text"},
        {"Strana 3 Řádek 5: Text", "Strana 3 Řádek 5: Text"},
        {"Strana 0, Řádek 5: Text", "Strana 0, Řádek 5: Text"},
        {"Strana 9223372036854775806, Řádek 9223372036854775807: Text",
         "Strana 9223372036854775806, Řádek 9223372036854775807: Text"},
        {"Strana 9223372036854775807, Řádek 1: Text", "Řádky hlášení (strana 4611686018427387904, řádek 1):  Text"},
        {"Chybný formát souboru.", "Chybný formát souboru."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RenameViesErrorText(QString::fromUtf8(c.text)), QString::fromUtf8(c.renamed)) << c.text;
}

TEST(TViesResponse, TheKindsAnswerRenamesTheEpoErrors)
{
    PureRef<YReceivedData> data = ViesTestKind(Vies2010B)->CreateResponse();
    auto* response = data->AsObject<TViesResponse>();
    ASSERT_TRUE(response);
    // The second error has no page and row, so it must pass unchanged and keep its place.
    response->SetEpoReply(QByteArrayLiteral(
        "<Chyby><Chyba><Text>Strana 3, Řádek 5: Neplatný kód.</Text></Chyba>"
        "<Chyba><Text>Obecná chyba</Text></Chyba></Chyby>"));
    EXPECT_EQ(response->GetFormErrorTexts(),
              QStringList({"Řádky hlášení (strana 2, řádek 5):  Neplatný kód.", "Obecná chyba"}));
    EXPECT_NE(response->GetErrorCode(), 0);
}
