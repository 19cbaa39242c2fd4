// The listing models over 50,000 filings of three companies: a first page
// and a window around a row, each beside the same statement run through the
// bare engine layer with its rows read; a tree rebuild with no counter
// moved; the work in progress of 2,000 filings. The listing frame showing
// an archive to its first painted screen beside the model's Load alone, and
// a page loaded at the bottom beside the model's LoadMore alone. The warm
// paint of the listing's viewport showing a first page beside a bare tree
// view holding the same texts in as many rows and columns of the same widths.
#include "bench/database/BenchDatabase.h"
#include "bench/shell/BareStatement.h"
#include "database/TDbase.h"
#include "database/TDbaseSqlPreprocessor.h"
#include "foundation/object/NullValues.h"
#include "platform/IBSQL.h"
#include "shell/listing/TDumpFrame.h"
#include "shell/listing/TDumpListView.h"
#include "shell/listing/TGeneralDump.h"
#include "shell/listing/TProcessingDump.h"
#include "shell/navigation/SummaryItems.h"
#include "shell/subjects/TSubjectsManager.h"
#include "tests/store/TestKinds.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Fills one database on first use and lets every benchmark here read from it, so the filing counts
// worked out below hold for all of them. The measured pairs take the same path: the model or frame
// side goes through a fresh archive listing, the bare side through a hand-built statement or a
// plain Qt view that borrows its filter, key, texts or sizes from the first side. Apart from the
// tree rebuild, each reports a rows counter, and a pair's times compare only while those counters
// agree.
constexpr int Filings = 50000;
constexpr int InProgress = 2000;
// The page of the first-page and reload benchmarks and of their bare statements. The frame
// benchmarks ask the frame for its own page size instead.
constexpr int PageRows = 100;

// Filings of three companies a quarter of an hour apart; the first 2,000 in
// progress, then every tenth in the bin and the rest archived in two flows
// and three tags.
class TListingDatabase : public TBenchDatabase
{
public:
    // The order matters: schema, trigger off, companies, filings, trigger on, and only then the
    // hand-over of the connection to the program's own layers, which so meet a filled and
    // committed database.
    TListingDatabase() : TBenchDatabase(QStringLiteral("Dokalis.fdb"))
    {
        const PureRef<YDbaseTransactionControl> t = Connection->NewTransaction();
        RunUpdateScript(t);
        const auto run = [&t](const QString& sql) {
            const PureRef<YDbaseCommand> command = t->NewCachedCommand(QString());
            command->SetSqlChecked(TDbaseCommandKind::Change, sql, true);
            command->Execute();
        };
        // The trigger is off only while the filings go in, so the 50,000 inserts do not fire it.
        // Firebird applies a change of metadata at the commit, hence the separate commits after
        // switching it off and on.
        run(QStringLiteral("ALTER TRIGGER SUBMISSIONS_AIUD INACTIVE"));
        t->Commit();
        // The filling below addresses the companies as the lowest Id plus 0, 1 or 2, so these
        // three inserts must draw consecutive numbers from the generator, with nothing else
        // drawing between them.
        for (const char* name : {"Firma 1", "Firma 2", "Firma 3"})
            run(QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                               "VALUES (Gen_Id(Relations, 1), '%1', '', '')")
                    .arg(QString::fromLatin1(name)));
        // For I = 2011 the row goes to the second company (2011 mod 3 = 1), into storage 2 as 2011
        // is past the first 2,000 and no multiple of ten, with flow 2 and tag 2. I = 2010 would go
        // to storage 3. Since the time grows with I, no two filings share a MasterTime.
        run(QStringLiteral("EXECUTE BLOCK AS\n"
                           "DECLARE I INTEGER = 0;\n"
                           "DECLARE FIRST_SUBJECT INTEGER;\n"
                           "BEGIN\n"
                           "  SELECT MIN(Id) FROM Subjects INTO :FIRST_SUBJECT;\n"
                           "  WHILE (I < %1) DO\n"
                           "  BEGIN\n"
                           "    INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, Description, BaseData)\n"
                           "    VALUES (Gen_Id(Relations, 1), :FIRST_SUBJECT + MOD(:I, 3),\n"
                           "            IIF(:I < %2, 1, IIF(MOD(:I, 10) = 0, 3, 2)), 1 + MOD(:I, 2), 1 + MOD(:I, 3),\n"
                           "            DATEADD(:I * 15 MINUTE TO TIMESTAMP '2023-01-01 08:00'), 'Filing ' || :I, '');\n"
                           "    I = I + 1;\n"
                           "  END\n"
                           "END")
                .arg(Filings)
                .arg(InProgress));
        t->Commit();
        run(QStringLiteral("ALTER TRIGGER SUBMISSIONS_AIUD ACTIVE"));
        t->Commit();
        SubjectId = t->ExecuteSql(QStringLiteral("SELECT MIN(Id) FROM Subjects"))->GetAsInteger();
        t->Commit();
        Dbase()->SetConnection(Connection.get());
        RegisterSubjectsManager();
    }

    // Answers a new listing at each call, so a measured Load does not start from rows an earlier
    // iteration loaded.
    PureRef<TGeneralDump> Archive() const
    {
        // Storage 2 is where the filling puts the archived filings. It writes flows 1 and 2 and
        // tags 1 to 3, so the zeros passed here name none of them.
        return PureNew<TGeneralDump>(QStringLiteral("Archiv"),
                                     PureNew<TDumpEmptyInfo>(QStringLiteral("Archiv"), TDumpEmptyInfo::Plain, QString()),
                                     SubjectId, std::uint8_t(2), std::uint8_t(0),
                                     std::uint8_t(0), NullInteger);
    }

    // Stays 0 until the constructor has filled the tables. The company has 16,000 filings from I =
    // 2,000 on, of which 1,600 are multiples of ten and lie in the bin, leaving 14,400 in its
    // archive.
    int SubjectId = 0;
    // The rows ask for their kinds' titles and commands.
    TTestFilingServices Filing;
};

TListingDatabase& Database()
{
    // Built by the first call and kept for the whole run. A benchmark therefore calls this before
    // its loop, or the filling would fall into the measured time.
    static TListingDatabase database;
    return database;
}

// Runs a statement through the engine layer alone and reads every column of
// every row; answers the rows.
int BareRows(YDbaseTransactionControl* transaction, const QString& sql)
{
    int rows = 0;
    ForEachBareRow(transaction, sql, [&rows](const TIBXSQLDA& row) {
        // Reading a value as a string makes the bare side pay for the conversion too, and
        // DoNotOptimize keeps the compiler from dropping the unused result. Null columns are
        // skipped.
        for (int i = 0; i < row.Count(); ++i)
            if (!row[i].IsNull())
                benchmark::DoNotOptimize(row[i].AsString());
        ++rows;
    });
    return rows;
}

QString FirstPageSql()
{
    // The filter comes from the model itself, so both sides select the same filings. The first arg
    // takes the %1 mark; the call with two strings then fills %2 and %3 in one pass, so a percent
    // mark inside the field list would not be mistaken for a place to fill.
    return QStringLiteral("SELECT FIRST %1 %2\r\nFROM Submissions\r\nWHERE %3\r\nORDER BY MasterTime DESC, Id DESC")
        .arg(PageRows)
        .arg(TSubmissionItem::SubmissionFields(), Database().Archive()->FilterExpression());
}

void BM_GeneralDumpFirstPage(benchmark::State& state)
{
    TListingDatabase& database = Database();
    const PureRef<YDbaseTransactionControl> t = database.Connection->NewTransaction();
    int rows = 0;
    // The building of the model counts in the time, while the commit after the loop does not.
    for (auto _ : state) {
        const PureRef<TGeneralDump> dump = database.Archive();
        dump->Load(PageRows, t.get());
        rows = dump->GetCount();
    }
    t->Commit();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GeneralDumpFirstPage)->Unit(benchmark::kMillisecond);

void BM_BareFirstPage(benchmark::State& state)
{
    const PureRef<YDbaseTransactionControl> t = Database().Connection->NewTransaction();
    // Composed once before the loop, so the bare time holds only the running of the statement and
    // the reading of its rows.
    const QString sql = FirstPageSql();
    int rows = 0;
    for (auto _ : state)
        rows = BareRows(t.get(), sql);
    t->Commit();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BareFirstPage)->Unit(benchmark::kMillisecond);

// The row 5,000 places down the company's archive.
PureRef<YPureObject> DeepRow(YDbaseTransaction* transaction)
{
    const PureRef<TGeneralDump> dump = Database().Archive();
    dump->Load(PageRows, transaction);
    // Ends only because the archive holds more than 5,000 filings; with a smaller filling the
    // count would stop growing and the loop would not finish. The row answered is the last one
    // loaded, so its exact place depends on how many rows LoadMore adds at a time.
    while (dump->GetCount() < 5000)
        dump->LoadMore(TDumpDirection::Older, transaction);
    return dump->GetItem(dump->LastItemIndex());
}

void BM_GeneralDumpReloadAround(benchmark::State& state)
{
    TListingDatabase& database = Database();
    // A counter state of another connection counts as moved, so alternating
    // two connections makes every call reload.
    const PureRef<YDbaseConnection> other = PureNew<TDbaseConnection>();
    // Connects to the same database with the first connection's own setup, so both see the same
    // filings.
    other->Connect(database.Connection->GetSetup().get());
    const PureRef<YDbaseTransactionControl> transactions[] = {database.Connection->NewTransaction(),
                                                               other->NewTransaction()};
    const PureRef<YPureObject> position = DeepRow(transactions[0].get());
    const PureRef<TGeneralDump> dump = database.Archive();
    dump->Load(PageRows, transactions[0].get());
    int turn = 0;
    int rows = 0;
    for (auto _ : state) {
        // The listing was loaded through transaction 0, and the increment comes before the use, so
        // the first iteration already takes transaction 1 and each later one the other of the two.
        // Half a page, 50 of the 100 rows, is passed as the split, as DownPart is in the bare
        // statement.
        dump->ReloadAround(position.get(), PageRows, transactions[++turn % 2].get(), PageRows / 2);
        rows = dump->GetCount();
    }
    for (const PureRef<YDbaseTransactionControl>& t : transactions)
        t->Commit();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GeneralDumpReloadAround)->Unit(benchmark::kMillisecond);

void BM_BareReloadAround(benchmark::State& state)
{
    TListingDatabase& database = Database();
    const PureRef<YDbaseTransactionControl> t = database.Connection->NewTransaction();
    const PureRef<YSubmissionItem> position = DeepRow(t.get())->As<YSubmissionItem>();
    // The time and the Id together mark the place in the listing's order, so the range starts from
    // a key and not from a count of rows to skip.
    const TSubmissionRowKey key{position->GetMasterTime(), position->GetId()};
    const QString filter = database.Archive()->FilterExpression();
    // The procedure takes two whole queries as text, one for each direction from the key, which is
    // why Down and Up are set as strings while the field list goes in raw as part of the
    // statement.
    const PureRef<YDbaseSqlPreprocessor> preprocessor = PureNew<TDbaseSqlPreprocessor>(
        QStringLiteral("SELECT #Fields\r\nFROM SubmissionsRange(\r\n\r\n#Down,\r\n\r\n#Up,\r\n\r\n#Count, #DownPart)"));
    preprocessor->GetLiteral(QStringLiteral("Fields"))->SetRaw(TSubmissionItem::SubmissionFields());
    preprocessor->GetLiteral(QStringLiteral("Down"))
        ->SetString(TGeneralDump::KeysetQuery(filter, key, TDumpDirection::Older, false, std::nullopt));
    preprocessor->GetLiteral(QStringLiteral("Up"))
        ->SetString(TGeneralDump::KeysetQuery(filter, key, TDumpDirection::Newer, true, std::nullopt));
    preprocessor->GetLiteral(QStringLiteral("Count"))->SetInteger(PageRows);
    preprocessor->GetLiteral(QStringLiteral("DownPart"))->SetInteger(PageRows / 2);
    // One connection is enough here: the bare statement runs at each call, with no counter state
    // that could spare it the reading.
    const QString sql = preprocessor->Process();
    int rows = 0;
    for (auto _ : state)
        rows = BareRows(t.get(), sql);
    t->Commit();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BareReloadAround)->Unit(benchmark::kMillisecond);

// Walks the tree depth first. An item must reload before its children are asked for, since the
// walk goes on over the list the reload left; an item with an empty list ends its branch.
void Rebuild(YSummaryItem* item, YDbaseTransaction* transaction)
{
    item->ReloadChildren(transaction);
    const PureRef<YImmutableSummaryItemList> children = item->GetChildren();
    for (int i = 0; i < children->GetCount(); ++i)
        Rebuild(children->GetItem(i).get(), transaction);
}

void BM_TreeRebuildNothingMoved(benchmark::State& state)
{
    const PureRef<YDbaseTransactionControl> t = Database().Connection->NewTransaction();
    const PureRef<TRootItem> root = PureNew<TRootItem>();
    // The first rebuild, outside the time, fills the tree. The loop then goes over the same root
    // again, and as nothing writes to the database in between, its reloads meet unmoved counters.
    Rebuild(root.get(), t.get());
    for (auto _ : state)
        Rebuild(root.get(), t.get());
    t->Commit();
}
BENCHMARK(BM_TreeRebuildNothingMoved)->Unit(benchmark::kMillisecond);

void BM_ProcessingDumpLoad(benchmark::State& state)
{
    const PureRef<YDbaseTransactionControl> t = Database().Connection->NewTransaction();
    int rows = 0;
    for (auto _ : state) {
        const PureRef<TProcessingDump> dump = PureNew<TProcessingDump>();
        // Asks for 2,000 rows, exactly as many as the filling put in storage 1 over all three
        // companies, so one call has room for the whole work in progress.
        dump->Load(InProgress, t.get());
        rows = dump->GetCount();
    }
    t->Commit();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ProcessingDumpLoad)->Unit(benchmark::kMillisecond);

// A shown frame of a maximised main window's size.
struct TShownFrame
{
    TShownFrame()
    {
        // Sized before it is shown, so that the first layout is already made at this size.
        Frame->resize(1200, 800);
        Frame->show();
    }
    const PureRef<TDumpFrame> Frame = PureNew<TDumpFrame>(ReferenceCountedOwner());
};

void BM_DumpFrameShowArchive(benchmark::State& state)
{
    Database();
    const PureRef<YDbaseTransactionControl> t = Database().Connection->NewTransaction();
    int rows = 0;
    for (auto _ : state) {
        // A fresh frame each time, as the same listing shown again only
        // reloads when the data changed.
        state.PauseTiming();
        auto shown = std::make_unique<TShownFrame>();
        const PureRef<TGeneralDump> dump = Database().Archive();
        state.ResumeTiming();
        shown->Frame->ShowDump(dump.get(), t.get());
        // Paints at once, where an update would wait for the event loop and fall outside the
        // measured time.
        shown->Frame->repaint();
        state.PauseTiming();
        rows = dump->GetCount();
        // The frame is destroyed while the clock stands, so taking its widgets down does not
        // count.
        shown.reset();
        state.ResumeTiming();
    }
    t->Commit();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_DumpFrameShowArchive)->Unit(benchmark::kMillisecond);

void BM_GeneralDumpLoadFramePage(benchmark::State& state)
{
    TShownFrame shown;
    // Loads the model alone with the page size of a frame as large as the one in the frame
    // benchmark, so that the rows of the two match.
    const int page = shown.Frame->PageRows();
    const PureRef<YDbaseTransactionControl> t = Database().Connection->NewTransaction();
    int rows = 0;
    for (auto _ : state) {
        const PureRef<TGeneralDump> dump = Database().Archive();
        dump->Load(page, t.get());
        rows = dump->GetCount();
    }
    t->Commit();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GeneralDumpLoadFramePage)->Unit(benchmark::kMillisecond);

void BM_DumpFramePageAtTheBottom(benchmark::State& state)
{
    // Fills the database before the first frame is made.
    Database();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<TShownFrame>();
        const PureRef<TGeneralDump> dump = Database().Archive();
        {
            const PureRef<YDbaseTransactionControl> t = Database().Connection->NewTransaction();
            shown->Frame->ShowDump(dump.get(), t.get());
            t->Commit();
        }
        QScrollBar* bar = shown->Frame->GetListing()->verticalScrollBar();
        // Requests for a page that the showing itself may have posted are dropped first, so that
        // what is delivered below comes from the move of the bar to the bottom.
        QCoreApplication::removePostedEvents(shown->Frame.get(), TDumpFrame::LoadPageEvent);
        bar->setValue(bar->maximum());
        state.ResumeTiming();
        // Delivers only this kind of event to this frame, and does so before returning, so the
        // time covers the handling of the page request and no other pending work.
        QCoreApplication::sendPostedEvents(shown->Frame.get(), TDumpFrame::LoadPageEvent);
        state.PauseTiming();
        rows = dump->GetCount();
        shown.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_DumpFramePageAtTheBottom)->Unit(benchmark::kMillisecond);

void BM_GeneralDumpLoadMoreAtTheBottom(benchmark::State& state)
{
    TShownFrame shown;
    const int page = shown.Frame->PageRows();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const PureRef<TGeneralDump> dump = Database().Archive();
        {
            const PureRef<YDbaseTransactionControl> t = Database().Connection->NewTransaction();
            dump->Load(page, t.get());
            t->Commit();
        }
        state.ResumeTiming();
        // Opened and committed within the time, unlike the transaction of the first load, because
        // the frame's handler in the benchmark above is not handed one either.
        const PureRef<YDbaseTransactionControl> t = Database().Connection->NewTransaction();
        dump->LoadMore(TDumpDirection::Older, t.get());
        t->Commit();
        rows = dump->GetCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GeneralDumpLoadMoreAtTheBottom)->Unit(benchmark::kMillisecond);

QImage ViewportImage(const QWidget* viewport)
{
    // Premultiplied ARGB is a format Qt's raster painter draws into without converting. The pixels
    // start uninitialised, which does no harm as render paints the background first.
    return QImage(viewport->size(), QImage::Format_ARGB32_Premultiplied);
}

// One paint of a viewport into an image of its size; callgrind counts the
// work of the paints alone by this function's name.
Q_NEVER_INLINE void PaintViewportOnce(QWidget* viewport, QImage& image)
{
    viewport->render(&image);
}

// Paints a viewport before its first measured paint, so that fonts, glyphs
// and the view's layout are warm.
void Warm(QWidget* viewport)
{
    // Pending layout and other posted events are delivered now, so that they do not fall into a
    // measured paint.
    QCoreApplication::sendPostedEvents();
    QImage image = ViewportImage(viewport);
    // Calls render directly and not through PaintViewportOnce, whose name would otherwise gather
    // these paints into the callgrind count.
    for (int i = 0; i < 3; ++i)
        viewport->render(&image);
    // Saves what was painted for a look by eye. Each call writes to the same path, so when both
    // paint benchmarks run, the later picture replaces the earlier.
    if (qEnvironmentVariableIsSet("DOKALIS_BENCH_LISTING_PNG"))
        image.save(qEnvironmentVariable("DOKALIS_BENCH_LISTING_PNG"));
}

// The listing frame of a maximised main window's size showing the archive's
// first page.
struct TListingOfAFirstPage
{
    TListingOfAFirstPage()
    {
        const PureRef<YDbaseTransactionControl> t = Database().Connection->NewTransaction();
        Shown.Frame->ShowDump(Dump.get(), t.get());
        // The transaction ends before any paint, so its cost is no part of the measured ones.
        t->Commit();
    }

    TShownFrame Shown;
    const PureRef<TGeneralDump> Dump = Database().Archive();
};

// Rows painted in a viewport: those whose top lies above its bottom.
int PaintedRows(QTreeView* view)
{
    // With rows 30 high in a viewport of 100, the tops 0, 30, 60 and 90 count, so the answer is 4
    // and includes the row cut off at the bottom; a row starting at 100 would not count. An empty
    // view has no index at its corner and gives 0.
    int rows = 0;
    for (QModelIndex index = view->indexAt(QPoint(0, 0)); index.isValid() &&
                                                          view->visualRect(index).top() < view->viewport()->height();
         index = view->indexBelow(index))
        ++rows;
    return rows;
}

void BM_DumpListingPaint(benchmark::State& state)
{
    TListingOfAFirstPage listing;
    QWidget* viewport = listing.Shown.Frame->GetListing()->viewport();
    Warm(viewport);
    QImage image = ViewportImage(viewport);
    for (auto _ : state)
        PaintViewportOnce(viewport, image);
    state.counters["rows"] = PaintedRows(listing.Shown.Frame->GetListing());
}
BENCHMARK(BM_DumpListingPaint)->Unit(benchmark::kMicrosecond);

// A bare tree view with the listing's texts, row heights, column widths, font
// and style, each cell a plain item.
void BM_BareTreeViewPaint(benchmark::State& state)
{
    TListingOfAFirstPage listing;
    QTreeView* const source = listing.Shown.Frame->GetListing();
    QAbstractItemModel* const rows = source->model();
    // Declared before the view that shows it, so it is destroyed after it; setModel does not take
    // ownership. Only top-level rows are copied.
    QStandardItemModel model(rows->rowCount(), rows->columnCount());
    for (int row = 0; row < rows->rowCount(); ++row)
        for (int column = 0; column < rows->columnCount(); ++column) {
            const QModelIndex cell = rows->index(row, column);
            auto* item = new QStandardItem(cell.data().toString());
            // The size hint carries the listing's row height over; without it the plain rows would
            // take the default height and another number of them would fit.
            item->setSizeHint(cell.data(Qt::SizeHintRole).toSize());
            // The model takes ownership of the item.
            model.setItem(row, column, item);
        }
    QTreeView bare;
    bare.setModel(&model);
    // Header, branch decoration, frame and horizontal scroll bar would each take room from the
    // cells or add painting of their own.
    bare.setHeaderHidden(true);
    bare.setRootIsDecorated(false);
    bare.setFrameShape(QFrame::NoFrame);
    bare.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bare.setFont(source->font());
    // A view does not own the style it is given. This one stays valid because the listing,
    // declared first, outlives the bare view.
    bare.setStyle(source->style());
    // The widths can be set only now, as the columns exist once the view has its model.
    for (int column = 0; column < rows->columnCount(); ++column)
        bare.setColumnWidth(column, source->columnWidth(column));
    bare.resize(source->size());
    bare.show();
    Warm(bare.viewport());
    QImage image = ViewportImage(bare.viewport());
    for (auto _ : state)
        PaintViewportOnce(bare.viewport(), image);
    // Should equal the counter of BM_DumpListingPaint; a difference means the two paints did not
    // cover the same rows.
    state.counters["rows"] = PaintedRows(&bare);
}
BENCHMARK(BM_BareTreeViewPaint)->Unit(benchmark::kMicrosecond);

} // namespace
