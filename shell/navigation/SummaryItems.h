#pragma once

#include "shell/navigation/FilterItems.h"
#include "ui/commands/TCustomUserCommand.h"

// The upper levels of the navigation tree: the root, "Rozpracované", and per
// company its archive and bin; with one company its "Archiv" and "Koš" stand
// at the top.

class TRootItem : public TSummaryItem
{
    PURE_CLASS(TRootItem, TSummaryItem)
public:
    TRootItem();

    QString GetCaption() override { return QStringLiteral("Root"); }
    PureRef<YDump> GetDump() override { return nullptr; }
    bool IsSameItem(YSummaryItem* other, bool idOnly) override;

protected:
    // "Rozpracované", then the company nodes in the companies manager's
    // order, or the single company's archive and bin; unchanged nodes keep
    // their objects.
    void CreateChildren(YSummaryItemList* list, YDbaseTransaction* transaction) override;

private:
    const PureRef<YSummaryItem> FProcessing;
    const PureRef<TSummaryItemList> FSubjectItems;
    const PureRef<TSummaryItemList> FSingleSubjectItems;
};

// The work in progress of every company.
class TProcessingItem : public TSummaryItem
{
    PURE_CLASS(TProcessingItem, TSummaryItem)
public:
    QString GetCaption() override;
    PureRef<YDump> GetDump() override;
    bool IsSameItem(YSummaryItem* other, bool idOnly) override;
    bool ShowsStorage(TSubmissionStorage storage, YPureObject* subject, bool expanded) override;

private:
    PureRef<YDump> FDump;
};

// What a company's archive node holds: the company and the cached filter
// levels below it.
class TArchiveNodeBase : public TSummaryItem
{
    PURE_CLASS(TArchiveNodeBase, TSummaryItem)
public:
    const PureRef<YImmutableSubject>& GetSubject() const { return FSubject; }
    bool IsSameItem(YSummaryItem* other, bool idOnly) override;

protected:
    explicit TArchiveNodeBase(PureRef<YImmutableSubject> subject);
    bool IsThisSubject(YPureObject* subject);
    PureRef<YDump> ArchiveDump(const QString& emptyTitle);
    void CreateChildren(YSummaryItemList* list, YDbaseTransaction* transaction) override;

private:
    const PureRef<YImmutableSubject> FSubject;
    TArchiveLevels FLevels;
    PureRef<YDump> FDump;
};

// A company among several: its archive, the filter levels and its bin.
class TSubjectItem : public TArchiveNodeBase
{
    PURE_CLASS(TSubjectItem, TArchiveNodeBase)
public:
    explicit TSubjectItem(PureRef<YImmutableSubject> subject);

    QString GetCaption() override;
    PureRef<YDump> GetDump() override;
    // 0 the company's commands, 1 its options command.
    PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t kind) override;
    bool BelongsToSubject(YPureObject* subject) override;
    // Its archive, and its bin while the node is collapsed.
    bool ShowsStorage(TSubmissionStorage storage, YPureObject* subject, bool expanded) override;

protected:
    void CreateChildren(YSummaryItemList* list, YDbaseTransaction* transaction) override;
};

// The archive of the only company.
class TArchiveItem : public TArchiveNodeBase
{
    PURE_CLASS(TArchiveItem, TArchiveNodeBase)
public:
    explicit TArchiveItem(PureRef<YImmutableSubject> subject);

    QString GetCaption() override;
    PureRef<YDump> GetDump() override;
    bool ShowsStorage(TSubmissionStorage storage, YPureObject* subject, bool expanded) override;
};

// A company's bin; general for the only company.
class TTrashItem : public TSummaryItem
{
    PURE_CLASS(TTrashItem, TSummaryItem)
public:
    TTrashItem(PureRef<YImmutableSubject> subject, bool isGeneral);

    QString GetCaption() override;
    bool IsGroupEnd() override { return !FIsGeneral; }
    PureRef<YDump> GetDump() override;
    // 0 "Vysypat koš", 1 the options button "Možnosti koše" holding it.
    PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t kind) override;
    bool IsSameItem(YSummaryItem* other, bool idOnly) override;
    bool ShowsStorage(TSubmissionStorage storage, YPureObject* subject, bool expanded) override;

private:
    const PureRef<YImmutableSubject> FSubject;
    const bool FIsGeneral;
    PureRef<YDump> FDump;
};

// "Vysypat koš": deletes every filing in a company's bin after a question.
// The count and the deletion run in two transactions, so filings moved into
// the bin in between go too.
class TEmptyTrashCommand : public TCustomUserCommand
{
    PURE_CLASS(TEmptyTrashCommand, TCustomUserCommand)
public:
    explicit TEmptyTrashCommand(PureRef<YImmutableSubject> subject);
    void Execute() override;

private:
    const PureRef<YImmutableSubject> FSubject;
};
