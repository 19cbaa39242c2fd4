#include "jmhz/JehlaTexts.h"

#include <array>

namespace {

const std::array<const char*, 104> Texts = {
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
    "Zkuste provést kontrolu podani znova za několik minut.",
    "Systém datových schránek má pravděpodobně technické potíže.",
    "Zkuste se připojit znova za několik minut.",
    "Pro případnou změnu nastavení internetového připojení přejděte do hlavního okna programu %s a zvolte menu %s.",
    "Údržba » Technické nastavení » Připojení k internetu",
    "Proveďte základní kontrolu vašeho internetového připojení pomocí internetového prohlížeče.",
    "Pokud se připojení přes prohlížeč jeví jako funkční, je další možností, že antivirový systém ve vašem počítači "
    "(např. Avast nebo ESET) zablokoval programu %s připojení k internetu. Pro ověření této možnosti dočasně "
    "pozastavte antivir a zkuste znovu provést kontrolu Jednotného hlášení.",
    "Pokud se připojení přes prohlížeč jeví jako funkční, je další možností, že antivirový systém ve vašem počítači "
    "(např. Avast nebo ESET) zablokoval programu %s připojení k internetu. Pro ověření této možnosti dočasně "
    "pozastavte antivir a zkuste znovu provést připojení.",
    "Pokud je připojení s pozastaveným antivirem funkční, je třeba přidat program %s mezi výjimky ve vašem "
    "antivirovém systému. Pro pomoc s nastavením antiviru kontaktujte svého správce počítače nebo dodavatele "
    "antivirového systému.",
    "Přihlášení k proxy serveru se nezdařilo",
    "Proxy server odmítnul přihlašovací údaje nebo metodu přihlášení <b>Basic</b> použitou pro autorizaci. Pro "
    "vyřešení problému kontaktujte správce vaší firemní sítě.",
    "Při komunikaci došlo k chybě na úrovni protokolu HTTP.",
    "Pokud jste ve firemní síti, kontaktujte vašeho správce sítě. Protože tato chyba může také znamenat, že firewall "
    "ve vaší síti zablokoval připojení.",
    "Odpověď systému byla nekompletní.",
    "Při komunikaci došlo k překročení počtu HTTP přesměrování.",
    "Při komunikaci došlo k chybě na úrovni protokolu SSL/TLS.",
    "Pravděpodobně je problém ve vašem připojení k internetu.",
    "Při komunikaci došlo k chybě na úrovni síťového připojení (socketu).",
    "Spojení se systémem úřadu se nepodařilo v časovém limitu navázat.",
    "Nepodařilo se načíst komunikační knihovny. Zkuste restartovat počítač. Pokud restart nepomůže přeinstalujte "
    "program %s.",
    "Přihlášení k datové schránce se nezdařilo.",
    "Uživatelské jméno nebo heslo je nesprávné nebo vám mohla vypršet platnost hesla. Platnost hesla k datové "
    "schránce vyprší každé tři měsíce pokud tuto vlastnost u konkrétní datové schránky nevypnete na webu datových "
    "schránek. <br><br>Správnost uživatelského jména a hesla můžete ověřit přihlášením na webu %s. Uživatelské jméno "
    "a heslo kterým se program přihlašuje k datové schránce můžete změnit přes menu programu Firmy -> Název firmy "
    "-> Nastavit odesílání.",
    "datových schránek",
    "Systém úřadu neodpověděl správně.",
    "Server úřadu nedpověděl správně.",
    "Formulář byl úřadem <b>zamítnut</b> pro chyby v údajích",
    "Neznámá chyba - systém úřadu nevrátil popis",
    "Adresa validační služby ČSSZ není nastavena. Obraťte se na správce programu.",
    "Systém ČSSZ (VREP/APEP)",
    "Datové schránky",
    "OK",
    "hotovo",
    "přesměrování",
    "systém úřadu potřebuje více času",
    "Připojení k systému úřadu",
    "Elektronický podpis a šifrování",
    "Odesílání",
    "Zjišťování stavu",
    "Dokončování",
    "Chyba při elektronickém podpisu nebo šifrování",
    "Vašemu podpisovému certifikátu pravděpodobně vypršela platnost nebo je porušený. Zkontrolujte platnost "
    "certifikátu, případně jej znova nainstalujte ze zálohy.",
    "Došlo k neočekávané chybě.",
    "Připojení k systému datových schránek",
    "Ověřování schránky odesilatele",
    "Ověřování schránky příjemce",
    "Zjišťování stavu doručení",
    "Zjišťování zda úřad odpověděl",
    "odpověď nalezena",
    "zatím neodpověděl",
    "Stahování odpovědi na",
    "Při komunikaci se systémem datových schránek došlo k neočekávané chybě",
    "Nejsou nastaveny přihlašovací údaje k datové schránce",
    "Nastavte přihlašovací údaje v menu Firmy -> Název -> Nastavit odesílání -> Datová schránka.",
    "Nemáte dostatečná oprávnění k datové schránce",
    "%s (%s) do které se připojujete jako %s (%s)",
    "Aby mohl program provádět všechny potřebné operace pro podání a zjišťování výsledků zpracování, musíte mít ke "
    "schránce %s tato oprávnění:",
    "<ul><li>posílat zprávy</li><li>číst zprávy</li><li>zobrazovat seznamy a dodejky</li><li>vyhledávat "
    "schránky</li></ul>",
    "Vaše práva můžete ověřit a případně také změnit přímo na webu ",
    "Zpráva kterou systém úřadu odpověděl do datové schránky má neočekávaný formát",
    "Zkuste aktualizovat program %s. Pokud k chybě dochází i po aktualizaci, kontaktujte dodatavatele programu %s.",
    "Datová schránka kterou máte nyní nastavenu není datová schránka ze které jste odeslali podání",
    "Podání jste odeslali ze schránky %0:s (%1:s) nyní však máte pro odesílání za tuto firmu nastavenu jinou "
    "schránku %2:s (%3:s). Z aktuálně nastavené schránky nelze přistupovat ke zprávám, které jsou ve schránce ze "
    "které jste podání původně odeslali. <br><br>Aktuální nastavení znemožňuje získat výsledky zpracování podání. "
    "Pro dokončení podání musíte této firmě nastavit datovou schránku %0:s (%1:s). Teprve po dokončení zpracování "
    "tohoto podání můžete datovou schránku změnit.",
    "Datová zpráva byla systémem datových schránek označena jako nedoručitelná",
    "Vyčkejte několik hodin a pak opakujte akci. Pokud dojde opět ke stejné chybě kontaktujte dodavatele programu "
    "%s.",
    "JMHZ - %s",
    "Odpověď na e-Podání z DZ",
    "Chyba %s - systém úřadu nevrátil popis",
    "Chyba GovTalk %s - systém úřadu nevrátil další popis",
    "Protokol o zpracování podání má neočekávanou strukturu",
    "V protokolu nebyly nalezeny údaje potřebné pro další zpracování podání. Úřad pravděpodobně změnil strukturu "
    "protokolu. Zkuste aktualizovat program %s. Pokud se chyba opakuje i po aktualizaci, kontaktujte dodavatele "
    "programu %s.",
    "podání",
    "dotazu",
    "dotaz",
    "Dotaz na zpracování",
    "systém úřadu vyžaduje před odesláním ještě %d minut",
    "Server úřadu nedpověděl správně v odpovědi DZMH.",
    "Server úřadu vrátil neočekávanou chybu v odpovědi DZMH.",
    "Při dekomprimaci odpovědi DZMH došlo k chybě.",
    "Nelze načíst data odpovědi DZMH.",
    "Formulář je úřadem <b>přijat</b> s propustnými chybami v údajích",
    "Formulář byl úřadem <b>zamítnut</b> pro nepropustné chyby v údajích",
};

static_assert(Texts.size() == static_cast<std::size_t>(TJehlaText::ImpermeableFormText) + 1);

} // namespace

QString JehlaText(TJehlaText text)
{
    return QString::fromUtf8(Texts.at(static_cast<std::size_t>(text)));
}
