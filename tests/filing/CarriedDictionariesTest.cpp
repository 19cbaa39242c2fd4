/*
 * Compares the tax and social code lists built into the program with what is expected of them. The
 * tables at the top say which groups exist and in what order, which ones may be incomplete and
 * which ones the program looks up by name, and the tests loop over these tables. The last test
 * runs the generator on the source files and demands the very bytes that are carried. So a change
 * to the source files calls for regenerating the dictionaries, and a group that is added, moved or
 * filled calls for a change to the tables here.
 */
#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/dictionaries/TXmlDictionary.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The two code-list dictionaries the program carries, built from the files
// under resources/dictionaries.

namespace {

// The order counts: the list is compared item by item with the groups in the XML, so a new group
// goes in the same place here as there.
const char* const TaxGroups[] = {
    "ufo2013", "pracUfo2013", "ViesCosKodZaznamu2020", "OznVz2014", "MesiceRoku", "EvdKodPlneni2015",
    "EvdKodPlneniMernaJednotka2015", "EvdMernaJednotka2015", "EvdKodPlneni2012",
    "EvdKodPlneniMernaJednotka2012", "EvdMernaJednotka2011", "DruhDanovehoPriznani", "okec2005",
    "ViesKodPlneni2009", "ViesKodPlneni2010", "KodZdObd2009", "KodZdObd2013", "ZastKod2010", "ZastKod2015",
    "ufo2009", "ufoPredl2009", "nace2009", "nace2025", "zeme2009", "zemeEUbezCZ2009", "zemeEU2009",
    "daneFU2014", "celniUrady2014", "daneCU2014", "TypSilnicniDane", "KodDruhuVozidla", "KodVozidla2022",
    "OdstavecSnizeniZvyseniRocniSazbySilda", "OsvobozeniSilda", "OsvobozeniSilda2022", "TypRadkuSilda",
    "KohlaDruh", "KohlaRychlaOdpoved", "KohlaKodPredmetuPlneni2016", "KohlaKodRezimuPlneni2016",
    "KohlaZdph2019", "AnoNe", "BomesTypPrevedeni", "DaneFU2016",
};

// Names are compared exactly, including case. "Onz2022_Pohlavi" and
// "ONZ2022_DuvodUkonceniPracVztahu" are both spelt as in the dictionary and must not be evened
// out.
const char* const SocialGroups[] = {
    "Prezec2026_Akce", "Regzec2026_DuvodUkonceniZamestnani", "Regzec2026_DuvodUkonceniSluzPomeru",
    "Regzec2026_KrajskePobockyUP", "Regzec2026_NocitizenPerm", "Regzec2026_DruhPracovnihoOpravneni",
    "Regzec2026_ZdravotniOmezeni", "Regzec2026_ZdravotniPojistovny", "Regzec2026_ForinSec",
    "Regzec2026_JobProfEdu", "Regzec2026_JobPlace", "Regzec2026_JobWorkmode", "Regzec2026_JobRelat",
    "Regzec2026_JobRelDetail", "Regzec2026_AnoNe", "Regzec2026_DruhCinnosti", "Regzec2026_ProofIdType",
    "Regzec2026_TaxIdRezidType", "Regzec2026_Akce", "Nempri2025_RodinnyVztahPresny", "Nempri2025_RodinnyVztah",
    "Nempri2025_DuvodOtcovske", "Nempri2025_DuvodPrevzeti", "Nempri2025_DruhDuchodu", "Vpdpp2024_Pohlavi",
    "Vpdpp2024_KodDPP", "Pvpoj2023_DuvodSlevy", "Onz2022_Pohlavi", "ONZ2022_DuvodUkonceniSluzPomeru",
    "ONZ2022_DuvodUkonceniPracVztahu", "ONZ2022_DruhZamestnaniProUP", "ONZ2024_DuvodNeposkytnutiPodkladu",
    "ONZ2022_DuvodNeposkytnutiPodkladu", "Nempri2020_TypIdBanky", "Nempri2010_DruhDuchodu",
    "Nempri2018_DruhDuchodu", "Nempri2010_DruhDavky", "Nempri2017_DruhDavky", "Nempri2018_DruhDavky",
    "Onz2009_Akce", "Onz2009_DruhCinnosti", "Onz2009_DruhDuchodu", "Onz2009_CizozemPojistitel",
    "Onz2009_ZdravPojistovny", "Onz2024_ZdravPojistovny", "Onz2009_Pohlavi", "Eldp2009_Typ", "Eldp2009_Cod1",
    "Eldp2009_Cod2", "Eldp2009_Cod3", "Eldp2009_ZamestMalehoRozsahu", "Pos2009_Typ", "Pos2009_Cod1",
    "Pos2009_Cod2", "Pos2009_Cod", "UsrCert_ClassId", "Pvpoj2009_Sazba", "Staty2009", "Okresy2009",
    "Prihl2005_Akce", "Prihl2005_DruhDuchodu", "Prihl2005_DruhCinnosti", "Prihl2005_Pohlavi",
    "Prihl2005_RodinnyStav", "Eldp2005_Typ", "Ossz2005", "Staty2005",
};

// Groups not to be had from public facts: they hold no entry, or only the
// keys the forms name. Should one be filled, take it off this list.
const struct
{
    // Either "tax" or "social", the names that Carried understands.
    const char* Dictionary;
    const char* Group;
    // The most the group may hold, not what it must hold. An empty list allows no entry; for
    // KodZdObd2013 the entries Q and M pass, singly or together, while M10 would fail.
    QStringList AllowedKeys;
} PlaceholderGroups[] = {
    {"tax", "okec2005", {}},
    {"tax", "ufo2009", {}},
    {"tax", "ufoPredl2009", {}},
    {"tax", "daneFU2014", {}},
    {"tax", "DaneFU2016", {}},
    {"tax", "daneCU2014", {}},
    {"tax", "celniUrady2014", {}},
    {"tax", "KodZdObd2009", {"Q", "M", "Q2", "M10"}},
    {"tax", "KodZdObd2013", {"Q", "M"}},
    {"tax", "OznVz2014", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}},
    {"tax", "KodVozidla2022", {"1", "2", "3", "4", "1V", "2V", "3V", "4V", "5", "6", "6V", "7", "8", "8V"}},
    {"social", "Nempri2025_RodinnyVztahPresny", {}},
    {"social", "Nempri2025_RodinnyVztah", {}},
    {"social", "Nempri2025_DuvodPrevzeti", {}},
    {"social", "Nempri2025_DruhDuchodu", {}},
    {"social", "Nempri2018_DruhDuchodu", {}},
    {"social", "Nempri2018_DruhDavky", {}},
    {"social", "Nempri2020_TypIdBanky", {}},
    {"social", "ONZ2022_DuvodUkonceniSluzPomeru", {}},
    {"social", "ONZ2022_DuvodNeposkytnutiPodkladu", {"2"}},
};

// Groups the program's documents, pages and checks look codes up in.
const struct
{
    // The same two names as in the table above.
    const char* Dictionary;
    const char* Group;
} NamedGroups[] = {
    {"tax", "ufo2013"}, {"tax", "pracUfo2013"}, {"tax", "zeme2009"}, {"tax", "zemeEU2009"},
    {"tax", "nace2009"}, {"tax", "nace2025"}, {"tax", "ZastKod2015"}, {"tax", "DruhDanovehoPriznani"},
    {"tax", "MesiceRoku"}, {"tax", "KohlaDruh"}, {"tax", "AnoNe"}, {"tax", "TypSilnicniDane"},
    {"social", "Okresy2009"}, {"social", "Staty2009"}, {"social", "Staty2005"}, {"social", "Ossz2005"},
    {"social", "Onz2009_DruhCinnosti"}, {"social", "Pvpoj2023_DuvodSlevy"}, {"social", "Nempri2025_DuvodOtcovske"},
    {"social", "Regzec2026_Akce"}, {"social", "Prezec2026_Akce"}, {"social", "Eldp2009_Typ"},
    {"social", "UsrCert_ClassId"}, {"social", "Onz2024_ZdravPojistovny"},
};

// Only "tax" selects the tax dictionary; any other text gives the social one, so the tables have
// to spell the name exactly.
TXmlDictionary& Carried(const char* dictionary)
{
    return qstrcmp(dictionary, "tax") == 0 ? MfdsDictionary() : CsszDictionary();
}

// Reads the embedded XML itself and not the dictionary object, because the order of the groups in
// the document is what the test is after. The groups are the direct children of the root.
QStringList GroupNames(const char* resource)
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    EXPECT_TRUE(document.LoadXml(LoadResourceText(QString::fromLatin1(resource), QStringLiteral("FILE"))));
    QStringList names;
    for (const TXmlNode& group : document.DocumentElement().SelectNodes(QStringLiteral("Group")))
        names.append(group.GetAttribute(QStringLiteral("name")));
    return names;
}

// Taking the array by reference lets the compiler deduce its length, so the group tables need no
// count or end mark.
template <std::size_t N>
QStringList ToList(const char* const (&names)[N])
{
    QStringList list;
    for (const char* name : names)
        list.append(QString::fromLatin1(name));
    return list;
}

// Collects a group by index, in the order the dictionary gives its entries. An empty group yields
// an empty list, and the loops over it then check nothing.
QList<TEntry> Entries(const TDictionary& dictionary, const QString& group)
{
    QList<TEntry> entries;
    for (int index = 0; index < dictionary.GetCount(group); ++index)
        entries.append(dictionary.GetEntryAt(group, index));
    return entries;
}

// Takes paths on disk as well as Qt resource paths beginning with ":/", so generated and embedded
// files are read alike. A file that cannot be opened is reported with its path.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

} // namespace

TEST(CarriedDictionaries, HoldTheGroupsInTheirOrder)
{
    // Comparing whole lists catches a missing, added, repeated or misplaced group at once.
    EXPECT_EQ(GroupNames("MfdsDictionaryXml"), ToList(TaxGroups));
    EXPECT_EQ(GroupNames("CsszDictionaryXml"), ToList(SocialGroups));
}

TEST(CarriedDictionaries, PlaceholdersStayPlaceholdersAndNamedGroupsAreFilled)
{
    // Filled by the first loop and needed by the two after it, so the loops cannot change places.
    // It holds bare group names for both dictionaries together, which works as long as no name
    // occurs in both.
    QSet<QString> placeholders;
    for (const auto& p : PlaceholderGroups) {
        const QString group = QString::fromLatin1(p.Group);
        placeholders.insert(group);
        const TXmlDictionary& dictionary = Carried(p.Dictionary);
        // The dictionary must mark the group as a placeholder itself; having no entries is not
        // enough.
        EXPECT_TRUE(dictionary.IsPlaceholder(group)) << p.Group;
        for (const TEntry& entry : Entries(dictionary, group))
            EXPECT_TRUE(p.AllowedKeys.contains(entry.Key)) << p.Group << " holds " << entry.Key.toStdString();
    }
    // The opposite check: a group that is not on the placeholder list must neither be marked as
    // one nor be empty. Together with the loop above, this makes the test fail as soon as a group
    // is filled, or emptied, without the list being changed.
    for (const auto& [name, groups] : {std::pair("tax", ToList(TaxGroups)), std::pair("social", ToList(SocialGroups))})
        for (const QString& group : groups)
            if (!placeholders.contains(group)) {
                EXPECT_FALSE(Carried(name).IsPlaceholder(group)) << group.toStdString() << " is a placeholder";
                EXPECT_GT(Carried(name).GetCount(group), 0) << group.toStdString() << " is empty";
            }
    // A group looked up by name may be a known placeholder, otherwise it needs at least one entry.
    // This also catches a name that appears in neither of the two long lists.
    for (const auto& n : NamedGroups)
        EXPECT_TRUE(placeholders.contains(QString::fromLatin1(n.Group)) ||
                    Carried(n.Dictionary).GetCount(QString::fromLatin1(n.Group)) > 0)
            << n.Group;
}

TEST(CarriedDictionaries, KeysAreUniqueAndWorkplacesNameTheirOffices)
{
    for (const auto& [name, groups] : {std::pair("tax", ToList(TaxGroups)), std::pair("social", ToList(SocialGroups))})
        for (const QString& group : groups) {
            // A new set for each group: a key may occur in several groups but only once within
            // one. For the workplaces this means once across all offices.
            QSet<QString> keys;
            for (const TEntry& entry : Entries(Carried(name), group)) {
                EXPECT_FALSE(keys.contains(entry.Key)) << group.toStdString() << " repeats " << entry.Key.toStdString();
                keys.insert(entry.Key);
            }
        }
    const TXmlDictionary& tax = MfdsDictionary();
    static const QRegularExpression dataBoxId(QStringLiteral("^[a-z0-9]{7}$"));
    // For offices and workplaces the second value is the data-box id, seven lower-case letters or
    // digits.
    for (const TEntry& office : Entries(tax, QStringLiteral("ufo2013")))
        EXPECT_TRUE(dataBoxId.match(office.Value2).hasMatch()) << office.Key.toStdString();
    for (const TEntry& workplace : Entries(tax, QStringLiteral("pracUfo2013"))) {
        // A workplace names its office by the office's key. One pointing to a key that ufo2013
        // lacks would belong to no office.
        EXPECT_TRUE(tax.HasKey(QStringLiteral("ufo2013"), workplace.ForeignKey)) << workplace.Key.toStdString();
        EXPECT_TRUE(dataBoxId.match(workplace.Value2).hasMatch()) << workplace.Key.toStdString();
    }
}

TEST(CarriedDictionaries, KnownEntries)
{
    const TXmlDictionary& tax = MfdsDictionary();
    const TXmlDictionary& social = CsszDictionary();
    // The names are stored inflected, ready to stand in a sentence: "Prahu" and not "Praha".
    // Putting them into the basic form would break this test.
    EXPECT_EQ(tax.GetEntry(QStringLiteral("ufo2013"), QStringLiteral("451")).Value, QStringLiteral("Prahu"));
    EXPECT_EQ(tax.GetEntry(QStringLiteral("ufo2013"), QStringLiteral("13")).Value,
              QStringLiteral("Specializovaný finanční úřad"));
    // The key after the bar narrows the group to one office: workplace 2001 is looked up under
    // office 451, and 2107 below under 452.
    EXPECT_EQ(tax.GetEntry(QStringLiteral("pracUfo2013|451"), QStringLiteral("2001")).Value, QStringLiteral("Prahu 1"));
    const TEntry brod = tax.GetEntry(QStringLiteral("pracUfo2013|452"), QStringLiteral("2107"));
    // A cancelled workplace stays in the dictionary and can still be found, with its name; only
    // the flag tells it apart.
    EXPECT_TRUE(brod.Canceled);
    EXPECT_EQ(brod.Value, QStringLiteral("Českém Brodě"));
    EXPECT_EQ(social.GetEntry(QStringLiteral("Okresy2009"), QStringLiteral("220")).Value, QStringLiteral("Benešov"));
    // The first entry is checked by position because the Czech Republic leads the list, ahead of
    // states that come before it in the alphabet.
    const TEntry first = social.GetEntryAt(QStringLiteral("Staty2009"), 0);
    EXPECT_EQ(first.Key, QStringLiteral("CZ"));
    EXPECT_EQ(first.Value, QStringLiteral("Česká republika"));
    // The keys follow the prefixes of VAT numbers: Greece is EL rather than GR, and Northern
    // Ireland has its own XI.
    for (const char* key : {"GB", "XI", "EL"})
        EXPECT_TRUE(tax.HasKey(QStringLiteral("zemeEU2009"), QString::fromLatin1(key))) << key;
    EXPECT_TRUE(tax.HasKey(QStringLiteral("nace2025"), QStringLiteral("621000")));
}

TEST(CarriedDictionaries, AFreshRunOfTheGeneratorGivesTheCarriedBytes)
{
    // The generator writes into a temporary folder that is deleted with this object, so the
    // carried files are never touched.
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    const QString folder = QStringLiteral(DOKALIS_SOURCE_ROOT "/resources/dictionaries");
    QProcess generator;
    generator.start(QStringLiteral(DOKALIS_DICTGEN), {folder, output.path()});
    // False also when the program could not be started or ran past the default time limit. The
    // test stops here, since comparing files that were not written would only hide the cause.
    ASSERT_TRUE(generator.waitForFinished());
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    // Compared byte by byte with the copy embedded in the program, so a difference in line ends,
    // spacing or order fails as much as a changed entry.
    EXPECT_EQ(FileBytes(output.filePath(QStringLiteral("MfdsDictionary.xml"))),
              FileBytes(QStringLiteral(":/FILE/MfdsDictionaryXml")));
    EXPECT_EQ(FileBytes(output.filePath(QStringLiteral("CsszDictionary.xml"))),
              FileBytes(QStringLiteral(":/FILE/CsszDictionaryXml")));

    const QString sources = output.filePath(QStringLiteral("SOURCES.md"));
    // The same process object can be started again because its first run has ended. With --sources
    // the generator takes a file as its target, not a folder, and writes the list of sources
    // there.
    generator.start(QStringLiteral(DOKALIS_DICTGEN), {QStringLiteral("--sources"), folder, sources});
    ASSERT_TRUE(generator.waitForFinished());
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    // This one is compared with the file in the source tree, as it is documentation and not read
    // from the embedded resources.
    EXPECT_EQ(FileBytes(sources), FileBytes(QStringLiteral(DOKALIS_SOURCE_ROOT "/resources/SOURCES.md")))
        << "resources/SOURCES.md is out of date: regenerate it with dokalis_dictgen --sources";
}
