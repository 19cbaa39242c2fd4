// Every registered kind family at once: the rows against the kind table, the
// page classes and layouts, the golden samples, the new-form dialog's order.
// A family joins by its registration in AllFamilies.cpp and by files under
// tests/kinds/<office>/<family>/samples/ named "<kind identifier>.xml" or
// "<kind identifier>-<case>.xml".

#include "filing/cssz/TCsszOffice.h"
#include "filing/kinds/TKindList.h"
#include "filing/kinds/TKindRow.h"
#include "filing/mfds/TMfdsOffice.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlankContainer.h"
#include "formengine/layout/TBlankLayout.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "tests/kinds/AllFamilies.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Shared ground of the tests below: the families are registered before each test, and the two
// helpers give the registered kinds and the kind table's row for an identifier. What the tests
// compare is mostly these two sources against each other.
class KindsTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterAllFamilies(); }

    // Copies the references out of the master list, in the list's order, so that the tests can use
    // a range loop and a test for emptiness.
    static std::vector<PureRef<TKind>> Kinds()
    {
        std::vector<PureRef<TKind>> kinds;
        const PureRef<TKindList>& list = MasterKindList();
        for (int index = 0; index < list->GetCount(); ++index)
            kinds.push_back(list->GetItem(index));
        return kinds;
    }

    // A linear search by exact identifier that yields the first match, or null when the table has
    // no such row. The row test asserts on that null before it reads the entry.
    static const TKindTableRow* TableRow(const QString& identifier)
    {
        for (const TKindTableRow& row : KindTable())
            if (identifier == QLatin1String(row.Id))
                return &row;
        return nullptr;
    }
};

TEST_F(KindsTest, EveryKindsRowAgreesWithTheTable)
{
    ASSERT_FALSE(Kinds().empty()) << "no family registered a kind";
    for (const PureRef<TKind>& kind : Kinds()) {
        SCOPED_TRACE(kind->Id().toStdString());
        const TKindTableRow* entry = TableRow(kind->Id());
        ASSERT_TRUE(entry) << "not in the kind table";
        EXPECT_EQ(kind->Family(), entry->Family);
        // Place 0 in the table means the kind is not in the new-form dialog. A kind with place 5
        // must be offered and one with place 0 must not be; a mismatch either way fails.
        EXPECT_EQ(kind->Row().Offered, entry->NewFormPosition != 0) << "offered, yet no place in the dialog";
        // The identifier's prefix alone decides which authority and which office are expected
        // below, so a new kind must carry one of the two prefixes.
        const bool tax = kind->Id().startsWith(u"MFDS_");
        EXPECT_TRUE(tax || kind->Id().startsWith(u"CSSZ_"));
        EXPECT_EQ(kind->Row().Authority, tax ? TKindAuthority::Tax : TKindAuthority::Social);
        // Both offices are cast to their common base because the two branches of the conditional
        // need one type.
        EXPECT_EQ(kind->Office().get(), tax ? static_cast<YOffice*>(TMfdsOffice::Instance().get())
                                            : static_cast<YOffice*>(TCsszOffice::Instance().get()));
        EXPECT_FALSE(kind->Title().isEmpty());
        EXPECT_TRUE(kind->GetFullTitle().startsWith(kind->Title()));
        // Holds in both directions: kinds of this family must have the flag set and kinds of any
        // other family must not.
        EXPECT_EQ(kind->Row().OwnSigningCertificate, kind->Family() == TKindFamily::UsrCert);
    }
}

TEST_F(KindsTest, TheNewFormDialogKeepsTheTablesOrder)
{
    // Starts at 1 and is compared strictly, so the first kind must stand at place 2 or later.
    // Places 2, 3, 5 pass; 2, 3, 3 fail at the third kind.
    int previous = 1;
    bool social = false;
    for (const PureRef<TKind>& kind : NewFormKinds()) {
        SCOPED_TRACE(kind->Id().toStdString());
        const int position = TableRow(kind->Id())->NewFormPosition;
        EXPECT_GT(position, previous) << "the free-form filing comes first, then each place once";
        previous = position;
        // The tax forms' group, then the social-security forms'.
        social = social || kind->Row().Authority == TKindAuthority::Social;
        // Once a social kind has been met the flag stays set. In the order tax, social, tax the
        // third kind is expected to be social and fails.
        EXPECT_EQ(kind->Row().Authority, social ? TKindAuthority::Social : TKindAuthority::Tax);
    }
}

TEST_F(KindsTest, EveryPageClassBuildsItsLayoutWithItsHandlers)
{
    const QList<const TPureObjectClass*> classes = BlankPageClasses();
    ASSERT_FALSE(classes.isEmpty());
    for (const TPureObjectClass* pageClass : classes) {
        SCOPED_TRACE(pageClass->Name().toStdString());
        // Caught inside the loop, so one class that throws is reported under its own name and the
        // remaining classes are still built.
        try {
            EXPECT_TRUE(CreateBlank(pageClass));
        } catch (const Exception& e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
    }
}

TEST_F(KindsTest, EveryLayoutBelongsToAPageClassThatBuildsIt)
{
    const QStringList layouts = QDir(QStringLiteral(":/layouts")).entryList(QDir::Files);
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(layouts.isEmpty());
    // A layout that only others derive from (the common part of several
    // pages) has no page class of its own; the classes of its derived ones
    // build it.
    // A frame's layout (a row of a page), and one derived from it, is built
    // by the frame its page makes.
    QStringList bases;
    QStringList frames;
    QHash<QString, QString> baseOf;
    for (const QString& layout : layouts) {
        const QJsonObject object =
            QJsonDocument::fromJson(ResourceLayoutSource(QFileInfo(layout).completeBaseName())).object();
        // A layout without a base adds an empty string here and in baseOf, and that empty string
        // ends the climb below.
        bases << object.value(QStringLiteral("base")).toString();
        baseOf.insert(QFileInfo(layout).completeBaseName(), bases.last());
        if (object.value(QStringLiteral("root")).toObject().value(QStringLiteral("class")).toString() == u"TBlankFrame")
            frames << QFileInfo(layout).completeBaseName();
    }
    // A fixed copy to search while the loop adds to frames: each climb looks only for layouts
    // whose own root is a frame.
    const QStringList rootFrames = frames;
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it) {
        QString base = it.value();
        // Climbs from base to base until a frame is found. If C derives from B and B from the
        // frame A, the climb for C tries B, then A, and adds C. A base that is not among the
        // layouts yields an empty string and stops it; the limit on hops stops a chain that loops
        // back on itself.
        for (qsizetype hops = 0; !base.isEmpty() && hops < baseOf.size(); ++hops, base = baseOf.value(base))
            if (rootFrames.contains(base)) {
                frames << it.key();
                break;
            }
    }
    for (const QString& layout : layouts) {
        SCOPED_TRACE(layout.toStdString());
        const QString name = QFileInfo(layout).completeBaseName();
        const TPureObjectClass* pageClass = FindBlankClass(name);
        // Excused only when no page class was found: a layout that others derive from but that has
        // its own class is still built.
        if (!pageClass && (bases.contains(name) || frames.contains(name)))
            continue;
        ASSERT_TRUE(pageClass) << "a layout without a registered page class of its name";
        try {
            EXPECT_TRUE(CreateBlank(pageClass));
        } catch (const Exception& e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
    }
}

// The item's top edge on the page, or none when it or a container on the way
// is hidden and so neither shown nor printed.
std::optional<int> TopOnPage(const TBlankItem* item, const TBlankPage* page)
{
    // Tops are summed from the item up to the page, whose own top and visibility do not count. An
    // item at 5 in a container at 40 on the page gives 45.
    int top = 0;
    for (; item && item != page; item = item->ParentItem()) {
        if (!item->IsVisible())
            return std::nullopt;
        top += item->Top();
    }
    return top;
}

TEST_F(KindsTest, EveryPageFitsItsSheetWithItsTablesFull)
{
    for (const TPureObjectClass* pageClass : BlankPageClasses()) {
        SCOPED_TRACE(pageClass->Name().toStdString());
        PureRef<TBlank> blank;
        try {
            blank = CreateBlank(pageClass);
        } catch (const Exception& e) {
            ADD_FAILURE() << e.Message().toStdString();
            // Without a blank there are no pages to measure, so the loop moves on to the next
            // class.
            continue;
        }
        for (const TBlankPage* page : blank->Box().findChildren<TBlankPage*>()) {
            // As many lines as a page takes move the footer to its lowest.
            for (TBlankDynamicTable* table : page->findChildren<TBlankDynamicTable*>())
                table->SetLineCount(table->GetBodyRowCount());
            // Measured only after the page's tables have been filled, since the added lines can
            // move what stands below them. The search goes through nested containers too.
            for (const TBlankItem* item : page->findChildren<TBlankItem*>()) {
                const std::optional<int> top = TopOnPage(item, page);
                if (top) {
                    // Ending exactly at the sheet's lower edge is allowed. With top 45 and height
                    // 20 the item fits a page 65 high and fails on one 64 high.
                    EXPECT_LE(*top + item->Height(), page->Height())
                        << item->objectName().toStdString() << " on " << page->objectName().toStdString()
                        << " ends below the sheet";
                }
            }
        }
    }
}

TEST_F(KindsTest, EveryGoldenSampleIsRecognisedByExactlyItsKind)
{
    QStringList recognised;
    QDirIterator samples(QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds"), {QStringLiteral("*.xml")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (samples.hasNext()) {
        const QFileInfo sample(samples.next());
        // Only files lying directly in a folder named samples count; other XML files under the
        // tests are passed over.
        if (sample.dir().dirName() != u"samples")
            continue;
        SCOPED_TRACE(sample.filePath().toStdString());
        // The part before the first hyphen, or the whole name if there is none. A kind's
        // identifier therefore cannot contain a hyphen itself if its samples are to be found.
        const QString identifier = sample.completeBaseName().section(u'-', 0, 0);
        const PureRef<TKind> own = MasterKindList()->FindKind(identifier);
        ASSERT_TRUE(own) << "the sample's kind is not registered";
        TXmlDocument document = TXmlDocument::Create();
        QFile file(sample.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(document.LoadBytes(file.readAll()));
        // The sample's own kind must recognise the document and each other kind must not, so a new
        // kind with too broad a rule fails on another family's sample.
        for (const PureRef<TKind>& kind : Kinds())
            EXPECT_EQ(kind->RecogniseDocument(document) == TKindRecognition::ThisKind, kind.get() == own.get())
                << kind->Id().toStdString() << " answers otherwise";
        // The list's own detection must agree with the single answers. The size is tested first,
        // so front() is not reached on an empty result.
        const std::vector<PureRef<YKind>> candidates = MasterKindList()->DetectKinds(document);
        EXPECT_TRUE(candidates.size() == 1 && candidates.front().get() == static_cast<YKind*>(own.get()));
        recognised << identifier;
    }
    // Closes the circle: a kind that can be recognised must have had at least one sample above,
    // which also catches a run that found no samples. Kinds whose row says they are never
    // recognised are excused.
    for (const PureRef<TKind>& kind : Kinds()) {
        if (!std::holds_alternative<TNeverRecognised>(kind->Row().Recognition)) {
            EXPECT_TRUE(recognised.contains(kind->Id())) << kind->Id().toStdString() << " has no golden sample";
        }
    }
}

} // namespace
