/*
 * Maps each text identifier to its Czech wording, by position alone. The table holds UTF-8
 * literals in the order of the TJehlaText enumerators, and JehlaText turns an enumerator into an
 * index and the literal found there into a QString. Values are not filled in and markup is not
 * rendered on the way: placeholders and tags leave as they are written, for the caller to deal
 * with. The table is constant and initialised at compile time, so a lookup needs no setup call and
 * may come from any thread.
 */
#include "jmhz/JehlaTexts.h"

#include <array>

namespace {

// An entry is found by its position, so a text is added, moved or removed together with its
// enumerator. Entries 7 and 8 are both "storno", for the neuter and the masculine cancellation;
// dropping the repeat would make every later text answer for the enumerator before its own.
// Neighbouring literals without a comma between them form one entry, as the two lines of entry 11
// do, so a lost comma shifts the rest in the same way. Placeholders keep their kind and order,
// because callers supply the values; the text with %0:s to %3:s numbers its values and uses the
// first two twice.
const std::array<const char*, 133> Texts = {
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
    "Podání je připraveno k odeslání",
    "Probíhá zpracování podání ve vstupním systému DIS",
    "Probíhá zpracování podání v systému cJMHZ",
    "Podání bylo úřadem <b>zamítnuto</b> ve vstupním systému DIS",
    "Podání bylo úřadem <b>zamítnuto</b> pro chyby v údajích",
    "Podání je úřadem částečně <b>přijato</b>",
    "Podání je úřadem <b>přijato</b> s propustnými chybami",
    "Storno bylo přijato",
    "celé podání bylo zneplatněno",
    "poslední kontrola stavu %s v %s",
    "úřad zatím nevrátil výsledky",
    "stav: %d",
    "%s, stav: %d",
    "Zpracování podání ve vstupním systému DIS trvá obvykle několik minut (při podání přes VREP/APEP) "
    "nebo několik hodin (při podání přes datové schránky). Pokud nebudou vstupním systémem DIS nalezeny "
    "chyby, bude podání následně předáno ke zpracování do systému cJMHZ kde budou probíhat další "
    "kontroly.",
    "Zpracování podání v systému cJMHZ obvykle trvá od několika desítek minut po několik hodin. Při "
    "větším vytížení systému úřadu jsou výsledky často dostupné až následující den.",
    "Podání v tomto stavu většinou znamená, že se úřadu zatím nepodařilo ověřit všechny zaměstnance či "
    "jejich pracovněprávní vztahy uvedené v hlášení. Protože v těchto případech často musí dohledávat "
    "údaje o zaměstnancích sami úřednící, může zpracování trvat delší dobu.",
    "Některé formuláře byly zamítnuty pro nepropustné chyby nebo je nutné doposlat zbývající zaměstnance "
    "/ pracovně právní vztahy.",
    "Některé formuláře obsahují propustné chyby, které by měly být opraveny.",
    "Všechny ostatní formuláře, které nejsou uvedeny v sekci <i>Zjištěné chyby</i>, byly úřadem přijaty "
    "jako bezchybné.",
    "Všechny formuláře které byly v rámci řádného a případných opravných podání odeslány byly úřadem "
    "přijaty. Měsíční hlášení za období %s máte hotové. Gratulujeme.",
    "Všechny formuláře které byly v rámci řádného a případných opravných podání odeslány byly v systému "
    "úřadu zneplatněny. Za období %s odešlete nové řádné podání.",
    "Nalezené chyby opravte ve mzdovém programu a poté proveďte nový export. Způsob podání zvolený "
    "úřadem pro měsíční hlášení, neumožňuje opravovat chyby přímo v programu %s (na rozdíl od ostatních "
    "typů podání).<br><br>Při opravě chyb ve mzdovém programu věnujte <b>maximální pozornost</b> dotazům "
    "při odemykání celého podání a při odemýkání jednotlivých formulářů. Důsledně rozlišujte mezi "
    "dotazem na přijetí/zamítnutí <i>podání jako celku</i> a dotazem na přijetí/zamítnutí <i>konkrétního "
    "formuláře</i>. Pokud u některého z těchto dotazů vyberete nesprávnou odpověď, dojde ke ztrátě "
    "návaznosti identifikátorů GUID a nebude možné odeslat opravné podání.",
    "Dokud nedostanete výsledky zpracování, neměňte nijak podání ve mzdovém programu, jinak dojde ke "
    "ztrátě návaznosti a nemožnosti odeslat opravné podání. <br/><br/>V případě, že zpracování podání "
    "zůstává ve stejném stavu déle než dva dny, doporučujeme kontaktovat call centrum ČSSZ tel. 800 050 "
    "248 (případně přímo ",
    "OSSZ",
    " pod kterou zaměstnavatel patří) a dotazovat se na stav podání. <br/><br/>Pokud úřad není "
    "telefonicky dostupný, můžete využít ",
    "Helpdesk",
    " což je web Ministerstva práce pro řešení problémů s podáním JMHZ (na váš dotaz musí odpovědět). V "
    "kolonce <i>Agenda</i> vyberte <i>",
    "Technický tým JMHZ - Chyba a dohledání e-podání Měsíční hlášení",
    "</i>. <br/><br/>Všechny údaje potřebné pro dohledání podání v systémech úřadu najdete zde v "
    "doručence (sekce <i>Podrobnosti zpracování</i>). Nejdůležitějším údajem pro dohledání je "
    "<i>Correlation ID</i> při podání přes VREP/APEP nebo <i>ID datové zprávy</i> při podání přes datové "
    "schránky.",
};

// Ties the size of the table to the value of ContactAdviceClosing: with 133 entries that value
// must be 132, or the build stops. A text appended at the end therefore needs a higher count in
// the array type, and the name here has to move on to the new last enumerator. The check sees the
// declared count and nothing else. More strings than that do not compile, but fewer leave null
// pointers at the end of the array, and two swapped entries keep the count, so the order of
// strings and enumerators has to be compared by eye.
static_assert(Texts.size() == static_cast<std::size_t>(TJehlaText::ContactAdviceClosing) + 1);

} // namespace

// Returns the wording raw. Where it contains %s or %d the caller formats it first, and texts with
// bold, break or list tags need a view that renders rich text. Some entries are mere pieces of a
// longer text: the one ending in "(případně přímo " is continued by "OSSZ" and then by the one
// starting with " pod kterou". Their outer spaces belong to the join, and trimming them would run
// words together. In the same passage one piece opens an italic tag that the piece after next
// closes, so these pieces are valid markup only when joined in table order.
QString JehlaText(TJehlaText text)
{
    // The value of the enumerator is the index: CommunicationErrorTitle is 12 and gives the
    // thirteenth entry, "Chyba při komunikaci". The bound is checked by at(), so a value of 133 or
    // more, cast from a number, throws std::out_of_range instead of reading past the table. The
    // literals are decoded explicitly as UTF-8, since a Latin-1 conversion would garble the Czech
    // letters; the source file and the compiler's execution character set have to stay UTF-8 for
    // this to hold. Each call builds a new QString, so a caller may alter its copy without
    // affecting the table.
    return QString::fromUtf8(Texts.at(static_cast<std::size_t>(text)));
}
