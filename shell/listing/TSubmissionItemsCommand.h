#pragma once

#include "shell/listing/SubmissionItem.h"
#include "ui/commands/TCustomUserCommand.h"

#include <functional>

class YDbaseCommand;

// The base of the commands that change the stored rows of listing items:
// one item, or every marked item once the commands of the rows merged.
class TSubmissionItemsCommand : public TCustomUserCommand
{
    PURE_CLASS(TSubmissionItemsCommand, TCustomUserCommand)
public:
    const PureRef<YImmutableSubmissionItemList>& GetItems() const { return FItems; }
    QString GetDescription() override;

protected:
    TSubmissionItemsCommand(PureRef<YImmutableSubmissionItemList> items, QString caption, QString hint,
                            QString group, bool hidden);

    // A command of class T over this command's items and then the other's,
    // with this command's group; nil unless the other is a T too.
    template <class T>
    PureRef<YUserCommand> MergeSame(YUserCommand* other)
    {
        T* partner = nullptr;
        if (!other || !other->TryAsObject(partner))
            return nullptr;
        const PureRef<TSubmissionItemList> items = TSubmissionItemList::CreateFromList<TSubmissionItemList>(FItems.get());
        items->AddList(partner->GetItems().get());
        return PureNew<T>(items->ToImmutable(), GetGroup());
    }

    // Runs the change (with its parameter Id) once per item in one
    // transaction, tells the open windows and commits; bind sets the other
    // parameters. A failure commits nothing.
    void ChangeRows(const QString& cacheKey, const QString& sql, const std::function<void(YDbaseCommand*)>& bind);

private:
    const PureRef<YImmutableSubmissionItemList> FItems;
};
