/*
 * Guards the authority tables as data as well as the code that reads them. The carried endpoints
 * and namespaces are checked for structure, cited sources and well-formed values, so editing a
 * table can fail here without any change of code. The parser is tried on small texts in memory,
 * where each error must name its line. The form namespace lookups are then checked on entries with
 * a value, entries without one and names the table lacks.
 */
#include "filing/authority/AuthorityTable.h"
#include "filing/authority/FormNamespaces.h"
#include "foundation/object/EDisplaingException.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <utility>
#include <gtest/gtest.h>

// The public facts about the authorities that the program carries: their
// addresses and data-box ids, and the XML namespaces of their forms.

namespace {

// The confidence word of an entry whose value could not be established; such an entry must have an
// empty value.
const QString NotFound = QStringLiteral("not found");

// Reads the list of sources from the source tree, so the test needs that tree when it runs.
// Returns the first cell of each row.
QSet<QString> CarriedSourceIds()
{
    QFile file(QStringLiteral(DOKALIS_SOURCE_ROOT "/resources/authority/sources.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QSet<QString> ids;
    bool header = true;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Comments are dropped before the header is looked for, so a comment above the header is
        // not taken for it.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // exchange returns true for the first remaining line and false from then on, so the header
        // is passed over and each later line adds its id.
        if (!std::exchange(header, false))
            ids.insert(line.section(u'\t', 0, 0));
    }
    return ids;
}

} // namespace

TEST(AuthorityTable, TheCarriedTablesParseAndCiteKnownSources)
{
    const QSet<QString> sources = CarriedSourceIds();
    EXPECT_FALSE(sources.isEmpty());
    const QSet<QString> confidences{QStringLiteral("two sources"), QStringLiteral("one source"),
                                    QStringLiteral("inferred"), QStringLiteral("project source"), NotFound};
    for (const TAuthorityTable* table : {&TAuthorityTable::Endpoints(), &TAuthorityTable::Namespaces()}) {
        EXPECT_FALSE(table->Facts().isEmpty());
        for (const TAuthorityFact& fact : table->Facts()) {
            SCOPED_TRACE(fact.Name.toStdString());
            EXPECT_TRUE(confidences.contains(fact.Confidence)) << fact.Confidence.toStdString();
            if (fact.Confidence == NotFound) {
                EXPECT_TRUE(fact.Value.isEmpty());
            }
            // "s1; s2;" yields s1 and s2: the empty part after the last semicolon is skipped and
            // the blanks are trimmed.
            for (const QString& id : fact.Sources.split(u';', Qt::SkipEmptyParts))
                EXPECT_TRUE(sources.contains(id.trimmed())) << id.toStdString();
        }
    }
}

TEST(AuthorityTable, TheValuesTheSettingsTakeAreWellFormed)
{
    const TAuthorityTable& endpoints = TAuthorityTable::Endpoints();
    for (const char* name : {"epo.submission", "epo.submission.alt", "epo.submission.test", "cssz.vrep.submission",
                             "cssz.vrep.submission.test", "isds.ws.password", "isds.ws.password.test", "isds.portal"}) {
        // Strict mode refuses malformed addresses that the default mode would quietly repair.
        const QUrl url(endpoints.Value(QLatin1String(name)), QUrl::StrictMode);
        EXPECT_TRUE(url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()) << name;
    }
    static const QRegularExpression boxId(QStringLiteral("^[a-z0-9]{7}$"));
    for (const char* name : {"cssz.databox", "cssz.databox.test", "cssz.databox.jmhz"})
        EXPECT_TRUE(boxId.match(endpoints.Value(QLatin1String(name))).hasMatch()) << name;
    for (const TAuthorityFact& fact : TAuthorityTable::Namespaces().Facts()) {
        // Entries that were not found have no value to check. The others are XML namespaces, which
        // are names rather than addresses to call, so http is right here where the endpoints need
        // https.
        if (!fact.Value.isEmpty()) {
            EXPECT_TRUE(QUrl(fact.Value, QUrl::StrictMode).scheme() == QLatin1String("http")) << fact.Name.toStdString();
        }
    }
}

TEST(AuthorityTable, MalformedTablesNameTheLine)
{
    const QByteArray header = "# comment\nname\tvalue\tconfidence\n";
    const std::pair<QByteArray, const char*> cases[] = {
        {header + "a\tx\tone source\nb\ty\n", "line 4: 2 cells where the header names 3"},
        {header + "\tx\tone source\n", "line 3: a row without a name"},
        {header + "a\tx\tone source\na\ty\tone source\n", "line 4: the name \"a\" again"},
        {header + "a\tx\tnot found\n", "line 3: \"a\" is not found and yet has a value"},
        {"name\tconfidence\n", "line 1: no column \"value\""},
        {"# only a comment\n", "no header"},
    };
    for (const auto& [text, problem] : cases) {
        try {
            (void)TAuthorityTable::Parse(text, QStringLiteral("test.tsv"));
            ADD_FAILURE() << "no error for " << problem;
        } catch (const EPureError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("The table test.tsv, ")));
            EXPECT_TRUE(e.Message().contains(QLatin1String(problem))) << e.Message().toStdString();
        }
    }

    // Blanks around a value are trimmed and a Windows line end does no harm. A known name without
    // a value gives an empty string, an unknown name an error.
    const TAuthorityTable table =
        TAuthorityTable::Parse(header + "a\t http://a \tone source\r\nb\t\tnot found\n", QStringLiteral("test.tsv"));
    EXPECT_EQ(table.Value(QStringLiteral("a")), QStringLiteral("http://a"));
    EXPECT_EQ(table.Value(QStringLiteral("b")), QString());
    EXPECT_THROW((void)table.Value(QStringLiteral("c")), EPureError);
}

TEST(FormNamespaces, AreLookedUpByTheTablesNames)
{
    EXPECT_EQ(FormNamespace(QStringLiteral("PVPOJ 2025")), QStringLiteral("http://schemas.cssz.cz/POJ/PVPOJ2025"));
    EXPECT_EQ(RequiredFormNamespace(QStringLiteral("JMHZ submission")),
              QStringLiteral("http://schemas.cssz.cz/JMHZ/podani/1.0"));
    // PVPOJ 2010 is in the table without a value, so the plain lookup returns an empty string;
    // PVPOJ 1999 is not in the table at all and raises an error.
    EXPECT_EQ(FormNamespace(QStringLiteral("PVPOJ 2010")), QString());
    EXPECT_THROW((void)FormNamespace(QStringLiteral("PVPOJ 1999")), EPureError);
}

TEST(FormNamespaces, ANamespaceNotFoundIsADisplayableErrorNamingTheEntry)
{
    int notFound = 0;
    for (const TAuthorityFact& fact : TAuthorityTable::Namespaces().Facts()) {
        if (fact.Confidence != NotFound)
            continue;
        ++notFound;
        try {
            (void)RequiredFormNamespace(fact.Name);
            ADD_FAILURE() << "no error for " << fact.Name.toStdString();
        } catch (const EDisplaingException& e) {
            // The friendly text is HTML, so the name appears in it escaped, whereas the details
            // carry it as it is.
            EXPECT_TRUE(e.FriendlyText().contains(fact.Name.toHtmlEscaped())) << e.FriendlyText().toStdString();
            EXPECT_EQ(e.Details(), QStringLiteral("The namespace table holds no value for \"%1\".").arg(fact.Name));
        }
    }
    // Keeps the test from passing with nothing checked: once every namespace has a value, this
    // fails and the test needs another example.
    EXPECT_GT(notFound, 0);
}
