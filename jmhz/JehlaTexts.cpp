#include "jmhz/JehlaTexts.h"

#include <array>

namespace {

const std::array<const char*, 23> Texts = {
    "Souhrn",
    "Přehled o výši pojistného",
    "Zaměstnání",
    "řádné",
    "řádný",
    "opravné",
    "opravný",
    "storno",
    "storno",
    "Podrobnosti pro odborníky",
    "Neočekávaná chyba",
    "V programu %s došlo k neočekávané chybě. Ukončete všechny programy, restartujte počítač a zkuste opakovat "
    "akci.",
    "Chyba při komunikaci",
    "Systém úřadu má pravděpodobně technické potíže.",
    "Zkuste se připojit znova za hodinu.",
    "Server úřadu vrátil neočekávanou chybu na úrovni protokolu GovTalk.",
    "Dokalis",
    "Jednotné hlášení %s - %s - %s",
    "Jednotné hlášení není validní",
    "Hlášení má chybnou strukturu nebo chybí některý ze základních údajů nutných pro podání (variabilní symbol, "
    "měsíc a rok období, typ podání, GUID podání, GUIDy formulářů). Zkontrolujte, že máte ve mzdovém programu "
    "vyplněny všechny základní údaje. Pokud jsou všechny základní údaje vyplněny a přesto dochází k této chybě, "
    "kontaktujte dodavatele Vašeho mzdového programu.",
    "Nepodporovaný formát JMHZ",
    "Program %s nepodporuje podání měsíčního hlášení které je rozděleno do více balíků.",
    "Program %s nepodporuje podání měsičního hlášení které obsahuje více než %d formulářů.",
};

static_assert(Texts.size() == static_cast<std::size_t>(TJehlaText::TooManyFormsText) + 1);

} // namespace

QString JehlaText(TJehlaText text)
{
    return QString::fromUtf8(Texts.at(static_cast<std::size_t>(text)));
}
