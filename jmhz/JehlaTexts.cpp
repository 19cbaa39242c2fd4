#include "jmhz/JehlaTexts.h"

#include <array>

namespace {

const std::array<const char*, 17> Texts = {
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
};

static_assert(Texts.size() == static_cast<std::size_t>(TJehlaText::ProgramShortTitle) + 1);

} // namespace

QString JehlaText(TJehlaText text)
{
    return QString::fromUtf8(Texts.at(static_cast<std::size_t>(text)));
}
