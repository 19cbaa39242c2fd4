/*
 * Tests the dialog in which the user picks the kind of a new form: the groups it is built from,
 * the order of its entries, and how keys and mouse move through a tree whose headings can't be
 * chosen. Kinds are made from the rows of the kind table, turned into groups by NewFormGroups()
 * and handed to the dialog, which the fixture shows before each test. Tests then send real key and
 * mouse events to the tree and read the result from SelectedKind() and ModalResult(). Those that
 * need ShowModal() queue their input on a timer first, since the call returns only when the dialog
 * closes.
 */
#include "filing/kinds/TKindList.h"
#include "filing/kinds/TKindRow.h"
#include "filing/offices/TOfficeFactory.h"
#include "foundation/xml/MsXml.h"
#include "shell/dialogs/NewFormGroups.h"
#include "shell/dialogs/TSelectKindDlg.h"
#include "shell/dialogs/TSelectKindTree.h"
#include "shell/general/TGeneralKind.h"
#include "tests/store/TestKinds.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The dialog's entries as the new-form dialog lists them, group by group.
const QStringList TaxEntries = {
    "MFDS_KOHLA_2024", "MFDS_KOHLA_2016", "MFDS_DPH_2026B", "MFDS_DPH_2026",   "MFDS_DPH_2024",   "MFDS_DPH_2022",
    "MFDS_DPH_2021",   "MFDS_DPH_2019",   "MFDS_DPH_2016",  "MFDS_DPH_2015",   "MFDS_DPH_2013",   "MFDS_DPH_2011B",
    "MFDS_DPH_2010",   "MFDS_DPH_2009",   "MFDS_DPH",       "MFDS_VIES_2020",  "MFDS_VIES_2015",  "MFDS_VIES_2010B",
    "MFDS_VIES",       "MFDS_BOMES_2016", "MFDS_BOMES_2015", "MFDS_BOMES_2014", "MFDS_SILDA_2022", "MFDS_SILDA_2021",
    "MFDS_SILDA_2016", "MFDS_SILDA_2015", "MFDS_EVD_2015",  "MFDS_EVD_2012B",  "MFDS_EVD_2011",   "MFDS_DUHLA_2015",
    "MFDS_DUHLA_2014", "MFDS_DUHLA_2013"};
// The order is fixed by the list and can't be derived from the years: CSSZ_PVPOJ_2019B stands
// before CSSZ_PVPOJ_2020. The first and last entries here are also the ones the key tests expect
// at the edges of the group.
const QStringList SocialEntries = {
    "CSSZ_PREZEC_2026", "CSSZ_REGZEC_2026",  "CSSZ_ONZ_2024",    "CSSZ_ONZ_2022",   "CSSZ_ONZ_2009",
    "CSSZ_NEMPRI_2025", "CSSZ_NEMPRI_2020",  "CSSZ_NEMPRI_2018", "CSSZ_VPDPP_2024", "CSSZ_OZUSPOJ_2023",
    "CSSZ_HZUPN_2021",  "CSSZ_HZUPN_2020",   "CSSZ_PVPOJ_2025",  "CSSZ_PVPOJ_2023", "CSSZ_PVPOJ_2021",
    "CSSZ_PVPOJ_2019B", "CSSZ_PVPOJ_2020",   "CSSZ_PVPOJ_2019",  "CSSZ_PVPOJ_2016", "CSSZ_PVPOJ_2015",
    "CSSZ_PVPOJ_2013",  "CSSZ_PVPOJ_2012",   "CSSZ_PVPOJ_2011",  "CSSZ_PVPOJ_2010", "CSSZ_PVPOJ_2009",
    "CSSZ_RELDP_2009",  "CSSZ_RELDP",        "CSSZ_PRIHL",       "CSSZ_POS_2009",   "CSSZ_USRCERT_2020"};

// Starts with a space because it is appended straight to the title.
const QString TestPeriod = QStringLiteral(" (od 2024)");

// The entry's text of a kind of the table.
QString TitleOf(const QString& identifier)
{
    // Has to match what TableKind() puts into title and period, since EntryOf() finds entries by
    // this text: CSSZ_RELDP gives "Formulář CSSZ_RELDP (od 2024)".
    return QStringLiteral("Formulář ") + identifier + TestPeriod;
}

// A kind of the kind table's row as a family would register it.
PureRef<TKind> TableKind(const TKindTableRow& tableRow)
{
    TKindRow row;
    row.Id = QString::fromLatin1(tableRow.Id);
    row.Family = tableRow.Family;
    // Whatever doesn't start with MFDS_ counts as social, so a table row of another authority
    // would land in that group too.
    row.Authority = row.Id.startsWith(u"MFDS_") ? TKindAuthority::Tax : TKindAuthority::Social;
    row.Title = QStringLiteral("Formulář ") + row.Id;
    row.Period = TestPeriod;
    // A position of zero marks a kind that exists but isn't offered for a new form.
    row.Offered = tableRow.NewFormPosition != 0;
    return CreateRowKind(row);
}

// Kinds under every identifier of the kind table, in its order, as the kind
// list of the filing services; only the identifiers kept when given.
class TEveryKind
{
public:
    // An empty list keeps every kind, so it can't be used to ask for none at all.
    explicit TEveryKind(const QStringList& kept = {})
    {
        // Goes through the table and not through the names kept, so the order in which a test
        // writes them has no effect on the list.
        for (const TKindTableRow& row : KindTable())
            if (kept.isEmpty() || kept.contains(QLatin1String(row.Id)))
                FFiling.List->Kinds.push_back(TableKind(row));
    }

    std::vector<TNewFormGroup> Groups() const { return NewFormGroups(FFiling.List.get()); }

private:
    TTestFilingServices FFiling;
};

QStringList Identifiers(const std::vector<PureRef<TKind>>& kinds)
{
    QStringList identifiers;
    for (const PureRef<TKind>& kind : kinds)
        identifiers << kind->Id();
    return identifiers;
}

QStringList Captions(const std::vector<TNewFormGroup>& groups)
{
    QStringList captions;
    for (const TNewFormGroup& group : groups)
        captions << group.Caption;
    return captions;
}

// The dialog over every kind, shown, with its tree at hand.
class SelectKindDlgTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use FTree without
    // checking it. The window has to be exposed first because the clicks are aimed at rows laid
    // out on screen.
    void SetUp() override
    {
        FDialog = std::make_unique<TSelectKindDlg>(FKinds.Groups());
        FDialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FDialog.get()));
        FTree = FDialog->findChild<TSelectKindTree*>(QStringLiteral("TreeView"));
        ASSERT_TRUE(FTree);
    }

    QAbstractItemModel* Model() const { return FTree->model(); }

    // The entry of the kind; its text is the kind's title and period.
    QModelIndex EntryOf(const QString& identifier) const
    {
        // The free-form filing isn't made by TableKind(), so its text is taken from the kind
        // itself.
        const QString text = identifier == TGeneralKind::Identifier ? GeneralKindInstance()->GetFullTitle()
                                                                   : TitleOf(identifier);
        // Compares whole texts, so CSSZ_RELDP isn't mistaken for CSSZ_RELDP_2009. Headings are
        // passed over, and an unknown identifier gives an invalid index.
        for (const QModelIndex& row : Rows())
            if (!TSelectKindTree::IsHeading(row) && row.data().toString() == text)
                return row;
        return {};
    }

    // The row the user selects, as a click on it would.
    void SelectRow(const QModelIndex& row) const
    {
        // Stops on an entry that wasn't found. An ASSERT leaves just this helper and the calling
        // test goes on, so a wrong identifier may bring further failures after this one.
        ASSERT_TRUE(row.isValid());
        // A row scrolled out of view has its rectangle outside the viewport, and a click there
        // would miss it.
        FTree->scrollTo(row);
        QTest::mouseClick(FTree->viewport(), Qt::LeftButton, {}, FTree->visualRect(row).center());
        ASSERT_EQ(FTree->currentIndex(), row);
    }

    void Select(const QString& identifier) const
    {
        // Names the entry in a failure message, which would otherwise point just at the shared
        // helper.
        SCOPED_TRACE(identifier.toStdString());
        SelectRow(EntryOf(identifier));
    }

    QString Selected() const
    {
        const PureRef<TKind> kind = FDialog->SelectedKind();
        // An empty string stands for nothing chosen, so tests can compare it like an identifier.
        return kind ? kind->Id() : QString();
    }

    // The identifier of what the key press selects.
    QString AfterKey(Qt::Key key) const
    {
        // The key is handled before keyClick() returns, so the selection can be read at once.
        QTest::keyClick(FTree, key);
        return Selected();
    }

    // The rows of the tree from the top, headings included, as the keys
    // move over them.
    QList<QModelIndex> Rows() const
    {
        // With every kind listed there are 66 rows: the general heading at 0 and its entry at 1,
        // the tax heading at 2 with entries 3 to 34, and the social heading at 35 with entries 36
        // to 65.
        QList<QModelIndex> rows;
        for (int group = 0; group < Model()->rowCount(); ++group) {
            const QModelIndex heading = Model()->index(group, 0);
            rows << heading;
            for (int row = 0; row < Model()->rowCount(heading); ++row)
                rows << Model()->index(row, 0, heading);
        }
        return rows;
    }

    // Declared before the dialog and therefore destroyed after it, so the kind list outlives the
    // dialog built from its groups.
    const TEveryKind FKinds;
    std::unique_ptr<TSelectKindDlg> FDialog;
    // Belongs to the dialog, which deletes it as its child; here it is just a pointer.
    TSelectKindTree* FTree = nullptr;
};

} // namespace

// Pins down the one kind that isn't in the kind table: a single shared instance without an office,
// which can't create a document and claims no file as its own.
TEST(GeneralKind, IsTheFreeFormFilingAndRecognisesNoFile)
{
    const PureRef<TGeneralKind> kind = GeneralKindInstance();
    EXPECT_EQ(kind.get(), GeneralKindInstance().get());
    EXPECT_EQ(kind.get(), GetOrCreateKind<TGeneralKind>().get());
    EXPECT_EQ(kind->Id(), QStringLiteral("GENERAL"));
    EXPECT_EQ(kind->GetFullTitle(), QStringLiteral("Obecné podání přes datové schránky"));
    EXPECT_EQ(kind->GetShortTitle(), QStringLiteral("Obecné podání"));
    EXPECT_EQ(kind->GetKindFamilyCode(), 512);
    EXPECT_FALSE(kind->GetOffice());
    EXPECT_THROW(kind->CreateDocument(), EMethodNotImplemented);
    EXPECT_TRUE(std::none_of(KindTable().begin(), KindTable().end(),
                             [](const TKindTableRow& row) { return QLatin1String(row.Id) == u"GENERAL"; }))
        << "the kind list never holds the free-form filing";

    // Even a document that names GENERAL as its kind has to be refused, whatever its root element
    // is.
    for (const QString& xml : {QStringLiteral("<Pisemnost meta_KindId=\"GENERAL\"><DPHDP3/></Pisemnost>"),
                               QStringLiteral("<Podani meta_KindId=\"GENERAL\"/>"), QStringLiteral("<x/>")}) {
        SCOPED_TRACE(xml.toStdString());
        TXmlDocument document = GlobalMsXml().CreateDocument();
        ASSERT_TRUE(document.LoadXml(xml));
        EXPECT_EQ(kind->RecogniseDocument(document), TKindRecognition::NotThisForm);
    }
}

TEST(NewFormGroups, LeaveOutKindsNotRegisteredAndGroupsWithoutKinds)
{
    // The general group is there in every case, even when the registered kind isn't offered.
    // Entries follow the dialog's order and not the order of registration: PVPOJ is registered
    // before PREZEC but listed after it, and CSSZ_OSVC drops out.
    const struct
    {
        const char* Case;
        QStringList Registered;
        QStringList Captions;
        QStringList Entries;
    } cases[] = {
        {"no form kind", {"MFDS_DPH_2025"}, {"Obecné"}, {"GENERAL"}},
        {"social kinds only, in the dialog's order",
         {"CSSZ_PVPOJ_2025", "CSSZ_OSVC", "CSSZ_PREZEC_2026"},
         {"Obecné", "Sociální"},
         {"GENERAL", "CSSZ_PREZEC_2026", "CSSZ_PVPOJ_2025"}},
        {"the two control statements",
         {"MFDS_KOHLA_2016", "MFDS_KOHLA_2024"},
         {"Obecné", "Daňové"},
         {"GENERAL", "MFDS_KOHLA_2024", "MFDS_KOHLA_2016"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // The TEveryKind object is gone at the end of this statement; the groups are used after it
        // and hold their kinds through references of their own.
        const std::vector<TNewFormGroup> groups = TEveryKind(c.Registered).Groups();
        EXPECT_EQ(Captions(groups), c.Captions);
        // The entries of the groups are joined into one list, so a kind put into the wrong group
        // shows up here only if that changes the order.
        QStringList entries;
        for (const TNewFormGroup& group : groups)
            entries << Identifiers(group.Kinds);
        EXPECT_EQ(entries, c.Entries);
    }
}

// First compares the groups with the expected lists, then the tree with the groups, so a failure
// tells whether the grouping or the display is wrong.
TEST_F(SelectKindDlgTest, OffersTheEntriesInBoldGroupsInTheirOrder)
{
    EXPECT_EQ(FDialog->windowTitle(), QStringLiteral("Nový formulář"));
    EXPECT_EQ(FDialog->size(), QSize(645, 587));
    const std::vector<TNewFormGroup> groups = FKinds.Groups();
    ASSERT_EQ(Captions(groups), QStringList({"Obecné", "Daňové", "Sociální"}));
    EXPECT_EQ(Identifiers(groups[0].Kinds), QStringList{TGeneralKind::Identifier});
    EXPECT_EQ(Identifiers(groups[1].Kinds), TaxEntries);
    EXPECT_EQ(Identifiers(groups[2].Kinds), SocialEntries);

    ASSERT_EQ(Model()->rowCount(), 3);
    int entries = 0;
    for (int group = 0; group < 3; ++group) {
        const QModelIndex heading = Model()->index(group, 0);
        SCOPED_TRACE(heading.data().toString().toStdString());
        EXPECT_EQ(heading.data().toString(), groups[group].Caption);
        EXPECT_TRUE(heading.data(Qt::FontRole).value<QFont>().bold());
        // Without the selectable flag a heading can be the current row but not the selected one,
        // which the tests of keys and mouse build on.
        EXPECT_FALSE(heading.flags() & Qt::ItemIsSelectable);
        EXPECT_TRUE(FTree->isExpanded(heading));
        ASSERT_EQ(Model()->rowCount(heading), static_cast<int>(groups[group].Kinds.size()));
        for (int row = 0; row < Model()->rowCount(heading); ++row) {
            const QModelIndex entry = Model()->index(row, 0, heading);
            EXPECT_EQ(entry.data().toString(), groups[group].Kinds[row]->GetFullTitle());
            EXPECT_FALSE(entry.data(Qt::FontRole).value<QFont>().bold());
            ++entries;
        }
    }
    // 1 general, 32 tax and 30 social entries. The headings aren't counted.
    EXPECT_EQ(entries, 63);
    EXPECT_EQ(Model()->index(0, 0, Model()->index(0, 0)).data().toString(),
              QStringLiteral("Obecné podání přes datové schránky"));
    EXPECT_EQ(Selected(), QString()) << "nothing is chosen at the start";
}

TEST_F(SelectKindDlgTest, KeysNeverStopOnAHeading)
{
    // Moves that cross a heading have to land on the entry beyond it, as from the last tax form
    // down to the first social one. At the top, Up stays where it is because just a heading lies
    // above. Left stays too, where a tree view would normally go to the parent row.
    const struct
    {
        const char* From;
        Qt::Key Key;
        const char* To;
    } cases[] = {
        {nullptr, Qt::Key_Home, "GENERAL"},
        {nullptr, Qt::Key_Down, "GENERAL"},
        {nullptr, Qt::Key_End, "CSSZ_USRCERT_2020"},
        {"CSSZ_ONZ_2022", Qt::Key_Home, "GENERAL"},
        {"MFDS_DPH_2016", Qt::Key_End, "CSSZ_USRCERT_2020"},
        {"GENERAL", Qt::Key_Down, "MFDS_KOHLA_2024"},
        {"GENERAL", Qt::Key_Up, "GENERAL"},
        {"MFDS_KOHLA_2024", Qt::Key_Up, "GENERAL"},
        {"MFDS_DUHLA_2013", Qt::Key_Down, "CSSZ_PREZEC_2026"},
        {"CSSZ_PREZEC_2026", Qt::Key_Up, "MFDS_DUHLA_2013"},
        {"MFDS_DPH_2026B", Qt::Key_Left, "MFDS_DPH_2026B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.From ? c.From : "nothing") + " to " + c.To);
        // As the dialog starts: nothing selected, the first heading current.
        FTree->clearSelection();
        // Making a heading current selects nothing, so a case without a starting entry begins just
        // as a newly opened dialog does.
        FTree->setCurrentIndex(Model()->index(0, 0));
        if (c.From)
            Select(QString::fromLatin1(c.From));
        EXPECT_EQ(AfterKey(c.Key), QString::fromLatin1(c.To));
        // Selection and current row are separate in Qt, so the right kind alone wouldn't prove
        // that the keyboard position has left the heading.
        EXPECT_FALSE(TSelectKindTree::IsHeading(FTree->currentIndex()));
    }

    // Typing the first letters of a heading finds nothing to choose.
    Select(QStringLiteral("GENERAL"));
    // "Da" begins the tax heading, while the entries begin with other letters, so a search that
    // accepted headings would leave the general entry.
    QTest::keyClicks(FTree, QStringLiteral("Da"));
    EXPECT_EQ(Selected(), QStringLiteral("GENERAL"));
    EXPECT_EQ(FTree->currentIndex(), EntryOf(QStringLiteral("GENERAL")));
}

TEST_F(SelectKindDlgTest, APageMoveLandingOnAHeadingStaysOnItsNearSide)
{
    // A page of a few rows, so that a page fits between two headings.
    FTree->resize(FTree->width(), 200);
    // Lets the tree take in its new height before the page steps are measured.
    QCoreApplication::processEvents();
    const QList<QModelIndex> rows = Rows();
    // Positions among all rows, headings included, the same counting that pageStep() uses.
    const int tax = static_cast<int>(rows.indexOf(Model()->index(1, 0)));
    const int social = static_cast<int>(rows.indexOf(Model()->index(2, 0)));
    // Measures how many rows one page key moves from the given row. The size depends on font and
    // style, so it is measured and not written down.
    const auto pageStep = [&](int from, Qt::Key key) {
        SelectRow(rows.at(from));
        QTest::keyClick(FTree, key);
        return std::abs(static_cast<int>(rows.indexOf(FTree->currentIndex())) - from);
    };
    // The steps of a page between headings.
    const int down = pageStep(tax + 1, Qt::Key_PageDown);
    const int up = pageStep(static_cast<int>(rows.size()) - 1, Qt::Key_PageUp);
    // The measured moves have to stay inside their groups. One that met a heading would have been
    // shifted by the very rule under test, and the starting rows below would be wrong.
    ASSERT_GT(down, 1);
    ASSERT_LT(tax + 1 + down, social) << "the tree shows too many rows for this test";
    ASSERT_GT(up, 1);
    ASSERT_GT(static_cast<int>(rows.size()) - 1 - up, social);

    // Each start lies exactly one page from a heading. If a page down is 5 rows, the first case
    // starts at 35 - 5 = 30, would land on the social heading at 35, and has to stop at 34, the
    // last tax form. Moving up, the stop is the first entry below the heading, so again on the
    // side the move came from.
    const struct
    {
        const char* Case;
        int From;
        Qt::Key Key;
        QString To;
    } cases[] = {
        {"down onto the social heading", social - down, Qt::Key_PageDown, "MFDS_DUHLA_2013"},
        {"up onto the social heading", social + up, Qt::Key_PageUp, "CSSZ_PREZEC_2026"},
        {"up onto the tax heading", tax + up, Qt::Key_PageUp, "MFDS_KOHLA_2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // A page longer than a group could put the start itself on a heading, and the case would
        // then test something else.
        ASSERT_FALSE(TSelectKindTree::IsHeading(rows.at(c.From)));
        SelectRow(rows.at(c.From));
        EXPECT_EQ(AfterKey(c.Key), c.To);
    }
}

TEST_F(SelectKindDlgTest, TheMouseOnAHeadingChoosesNothing)
{
    // Scrolls before it measures, since an earlier click or selection may have moved the heading
    // out of view.
    const auto headingAt = [this](int group) {
        const QModelIndex heading = Model()->index(group, 0);
        FTree->scrollTo(heading);
        return FTree->visualRect(heading).center();
    };
    for (int group = 0; group < Model()->rowCount(); ++group) {
        QTest::mouseClick(FTree->viewport(), Qt::LeftButton, {}, headingAt(group));
        QTest::mouseDClick(FTree->viewport(), Qt::LeftButton, {}, headingAt(group));
        EXPECT_FALSE(FDialog->SelectedKind()) << group;
        // A double-click normally folds a branch in a tree view; here the groups have to stay
        // open.
        EXPECT_TRUE(FTree->isExpanded(Model()->index(group, 0)));
    }
    EXPECT_EQ(FDialog->ModalResult(), mrNone) << "a double-click on a heading closed the dialog with nothing chosen";

    Select(QStringLiteral("MFDS_VIES_2020"));
    // Kept to show that a click on a heading moves neither the selection nor the current row away
    // from the chosen kind.
    const QModelIndex before = FTree->currentIndex();
    QTest::mouseClick(FTree->viewport(), Qt::LeftButton, {}, headingAt(0));
    EXPECT_EQ(FTree->currentIndex(), before);
    EXPECT_EQ(FDialog->ModalResult(), mrNone);
    // Once a kind is chosen, a double-click on any heading closes with it.
    QTest::mouseDClick(FTree->viewport(), Qt::LeftButton, {}, headingAt(2));
    EXPECT_EQ(FDialog->ModalResult(), mrOk);
    EXPECT_EQ(Selected(), QStringLiteral("MFDS_VIES_2020"));
}

TEST_F(SelectKindDlgTest, ADoubleClickOnAKindClosesWithIt)
{
    const QModelIndex entry = EntryOf(QStringLiteral("CSSZ_RELDP"));
    FTree->scrollTo(entry);
    // The first click of a double-click, then the second.
    QTest::mouseClick(FTree->viewport(), Qt::LeftButton, {}, FTree->visualRect(entry).center());
    QTest::mouseDClick(FTree->viewport(), Qt::LeftButton, {}, FTree->visualRect(entry).center());
    // The window is still there after closing with a result, so both the result and the chosen
    // kind can be read from it.
    EXPECT_EQ(FDialog->ModalResult(), mrOk);
    EXPECT_EQ(Selected(), QStringLiteral("CSSZ_RELDP"));
}

TEST_F(SelectKindDlgTest, OkWithNothingChosenWarnsAndKeepsTheDialogOpen)
{
    // SetUp() has already shown the dialog without a modal loop; it is hidden so that ShowModal()
    // can show it anew.
    FDialog->hide();
    QString warning;
    bool openAfterWarning = false;
    // Queued before ShowModal(), which blocks; the zero timer fires once the modal loop runs.
    // Warning, visibility and closing then follow in order within the one callback.
    QTimer::singleShot(0, FDialog.get(), [&] {
        // Has to be arranged before Return is pressed, because the warning runs its own loop
        // inside that key press and nothing after it happens until it is closed.
        WhenShown([&](TMessageDialog& message) {
            warning = message.Texts(TMessageDialogText::Message);
            EXPECT_EQ(message.Kind(), TMessageDialogKind::Warning);
            message.done(mrOk);
        });
        QTest::keyClick(FTree, Qt::Key_Return);
        // Read after the warning is gone and before Escape, the one moment that tells whether the
        // dialog stayed open by itself.
        openAfterWarning = FDialog->isVisible();
        QTest::keyClick(FTree, Qt::Key_Escape);
    });
    EXPECT_EQ(FDialog->ShowModal(), mrCancel);
    EXPECT_EQ(warning, QStringLiteral("Musíte vybrat druh formuláře."));
    EXPECT_TRUE(openAfterWarning);
    EXPECT_FALSE(FDialog->SelectedKind());
}

// Shows one dialog object twice: the first time a kind is chosen and confirmed, the second time
// that choice must be gone.
TEST_F(SelectKindDlgTest, EachShowingStartsWithNothingChosen)
{
    FDialog->hide();
    QTimer::singleShot(0, FDialog.get(), [&] {
        EXPECT_EQ(AfterKey(Qt::Key_End), QStringLiteral("CSSZ_USRCERT_2020"));
        QTest::keyClick(FTree, Qt::Key_Return);
    });
    ASSERT_EQ(FDialog->ShowModal(), mrOk);
    // The choice is still readable after closing, so it is the next showing that clears it and not
    // the end of this one.
    EXPECT_EQ(Selected(), QStringLiteral("CSSZ_USRCERT_2020"));

    // Checked from inside the second modal loop, as the state at opening can't be seen once
    // ShowModal() has returned. The click on Cancel ends the loop; without it the test would hang.
    QTimer::singleShot(0, FDialog.get(), [&] {
        EXPECT_EQ(Selected(), QString());
        EXPECT_EQ(FDialog->focusWidget(), FTree);
        FDialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    EXPECT_EQ(FDialog->ShowModal(), mrCancel);
}
