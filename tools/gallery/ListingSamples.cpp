/*
 * Shows the listing of filings over rows held in memory, once with marked rows and once empty.
 * TSampleDump fills itself in its constructor with titles and items, so the loading methods have
 * nothing to do and no transaction is needed. CreateFrame puts the dump into a frame, and the
 * marked sample then sends key presses to the list, as a user would. The commands of the items
 * merge by caption, which decides what the bar offers for several marked rows.
 */
#include "tools/gallery/ListingSamples.h"

#include "foundation/text/DateTime.h"
#include "shell/listing/TDumpFrame.h"
#include "shell/listing/TDumpListView.h"
#include "store/TSubject.h"
#include "ui/commands/TCustomUserCommand.h"
#include "ui/commands/TUserCommandList.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>

namespace {

// A command of the sample that merges with one of the same caption, so that
// the bar shows the commands marked rows share.
class TSampleCommand : public TCustomUserCommand
{
    PURE_CLASS(TSampleCommand, TCustomUserCommand)
public:
    TSampleCommand(const QString& caption, const QString& group)
        : TCustomUserCommand(caption, caption, group, true, false)
    {
    }
    // Equal captions yield this same command and different ones null, meaning that the two have no
    // common command. The group plays no part in the comparison, and the other command must not be
    // null.
    PureRef<YUserCommand> Merge(YUserCommand* other) override
    {
        return other->GetCaption() == GetCaption() ? PureRef<YUserCommand>(this) : nullptr;
    }
};

PureRef<YImmutableUserCommandList> SampleCommands(const QStringList& captions, const QString& group = QString())
{
    const PureRef<TUserCommandList> list = PureNew<TUserCommandList>();
    for (const QString& caption : captions)
        list->Add(PureNew<TSampleCommand>(caption, group).get());
    return list->FreezeCommands();
}

// The texts are UTF-8 and become QString only when an item is asked for them. Items copy the row
// but not the characters, so the pointers must stay valid as long as the items do; string literals
// satisfy that.
struct TSampleRow
{
    const char* Subject;
    const char* Title;
    const char* Note;
    const char* Contact;
    int DaysAgo;
    const char* State;
    TSubmissionStateClass StateClass;
};

class TSampleItem : public TPureObject, public virtual YSubmissionItem
{
    PURE_CLASS(TSampleItem, TPureObject, YSubmissionItem)
public:
    TSampleItem(int id, const TSampleRow& row) : FId(id), FRow(row)
    {
        // The name is set through the concrete type first, because the field holds the subject
        // only as an immutable one.
        const PureRef<TSubject> subject = PureNew<TSubject>();
        subject->SetName(QString::fromUtf8(row.Subject));
        FSubject = subject;
    }

    int GetId() override { return FId; }
    PureRef<YImmutableSubject> GetSubject() override { return FSubject; }
    TDateTime GetMasterTime() override
    {
        // Counted back from the present moment, by the row's days and one hour for each unit of
        // the id. Item 3 with one day is thus 27 hours old, and items 1 and 2 of the same day
        // still differ by an hour.
        return QDateTimeToDateTime(QDateTime::currentDateTime().addDays(-FRow.DaysAgo).addSecs(-3600 * FId));
    }
    TSubmissionFlow GetFlow() override { return TSubmissionFlow(1); }
    TSubmissionState GetState() override { return {QString::fromUtf8(FRow.State), FRow.StateClass}; }
    QString GetTitle() override { return QString::fromUtf8(FRow.Title); }
    QString GetContact() override { return QString::fromUtf8(FRow.Contact); }
    QString GetDescription() override { return QString::fromUtf8(FRow.Note); }
    // The answer depends on the kind alone and not on the row, so any marked rows offer equal
    // captions and their commands can merge. Kinds without a sample get an empty list, not null.
    PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t kind) override
    {
        switch (kind) {
        case PrimaryButtonCommands:
            return SampleCommands({QStringLiteral("Odeslat")});
        case OptionsMenuCommands:
            return SampleCommands({QStringLiteral("Možnosti")});
        case GroupedCommands:
            return SampleCommands({QStringLiteral("Do Koše"), QStringLiteral("Do Archivu"), QStringLiteral("Tisk")},
                                  QStringLiteral("Přesunout"));
        default:
            return EmptyUserCommandList();
        }
    }

private:
    const int FId;
    const TSampleRow FRow;
    PureRef<YImmutableSubject> FSubject;
};

class TSampleDump : public TDump
{
    PURE_CLASS(TSampleDump, TDump)
public:
    explicit TSampleDump(bool empty)
    {
        // Without items the listing has only GetEmptyInfo to show.
        if (empty)
            return;
        static const TSampleRow rows[] = {
            {"Novák a syn", "Přiznání k DPH 2025/04", "opravné", "FÚ pro hl. m. Prahu", 0, "Připraveno k odeslání",
             TSubmissionStateClass::ReadyToSend},
            {"Pekárna Křupka", "Kontrolní hlášení DPH 2025/04", "", "FÚ pro Jihomoravský kraj", 0, "Odesílá se",
             TSubmissionStateClass::InProgress},
            {"Pekárna Křupka", "Přehled o výši pojistného 2025/04", "za pobočku", "OSSZ Brno-město", 1,
             "Odmítnuto", TSubmissionStateClass::Rejected},
            {"Účetnictví Dvořáková", "Souhrnné hlášení 2025/04", "", "FÚ pro Olomoucký kraj", 2, "Přijato",
             TSubmissionStateClass::Accepted},
        };
        Add(PureNew<TDumpTitle>(QStringLiteral("Rozpracované"), 0).get());
        for (int i = 0; i < 4; ++i)
            Add(PureNew<TSampleItem>(i + 1, rows[i]).get());
        Add(PureNew<TDumpTitle>(QStringLiteral("Příchozí"), 0).get());
        // Repeats the content of the fourth row under a new id. The id also moves its time, from
        // two days and 4 hours ago to two days and 5 hours, so the rows still run from newest to
        // oldest.
        Add(PureNew<TSampleItem>(5, rows[3]).get());
    }

    // Compares identity and not content, so two dumps with equal rows count as different. The cast
    // brings both sides to the same interface pointer before they are compared.
    bool IsSameAs(YDump* other) override { return other == static_cast<YDump*>(this); }
    std::uint8_t GetColumns() override { return dcSubject | dcDefaultButton; }
    PureRef<YDumpEmptyInfo> GetEmptyInfo() override
    {
        return PureNew<TDumpEmptyInfo>(DumpEmptyTexts::ProcessingDoneTitle, TDumpEmptyInfo::Finished,
                                       DumpEmptyTexts::ProcessingText);
    }
    int IndexOfPosition(bool, YPureObject*) override { return -1; }
    // Loading reports success without touching the rows, as the constructor has already added
    // them, and LoadMore answers that there are no further ones. The transaction is ignored, so
    // null will do.
    bool Load(int, YDbaseTransaction*) override { return true; }
    bool ReloadAround(YPureObject*, int, YDbaseTransaction*, int) override { return true; }
    bool LoadMore(TDumpDirection, YDbaseTransaction*) override { return false; }
};

TDumpFrame* CreateFrame(bool empty)
{
    TDumpFrame* frame = PureNew<TDumpFrame>(nullptr).get();
    frame->setWindowTitle(QStringLiteral("Seznam podání"));
    frame->resize(980, 320);
    frame->ShowDump(PureNew<TSampleDump>(empty).get(), nullptr);
    return frame;
}

void SendKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the key has been handled before the next one is sent.
    QApplication::sendEvent(target, &press);
}

} // namespace

QWidget* CreateListingMarkedSample()
{
    TDumpFrame* frame = CreateFrame(false);
    // The keys walk the rows on the screen, so the list is laid out first.
    frame->show();
    QCoreApplication::processEvents();
    // The order matters, since Space acts on the row that the Down keys before it have reached.
    // The two Downs in a row keep the marked rows from being neighbours.
    for (const int key : {Qt::Key_Down, Qt::Key_Space, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space})
        SendKey(frame->GetListing(), key);
    return frame;
}

QWidget* CreateListingEmptySample()
{
    return CreateFrame(true);
}
