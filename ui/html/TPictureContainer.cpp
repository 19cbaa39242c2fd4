/*
 * Holds named pictures and finds them by name for markup. Items are allocated one by one, so
 * references from Add and FindPicture survive additions until Clear.
 */
#include "ui/html/TPictureContainer.h"

void TPictureItem::Assign(const TPictureItem& source)
{
    FPicture.Assign(&source.FPicture);
    FName = source.FName;
    FTag = source.FTag;
}

TPictureContainer::TPictureContainer(QObject* parent) : QObject(parent) {}

TPictureItem& TPictureContainer::Add()
{
    FItems.push_back(std::make_unique<TPictureItem>());
    return *FItems.back();
}

void TPictureContainer::Clear()
{
    // The items go before the signal, so its receivers already find the container empty.
    FItems.clear();
    Q_EMIT Changed();
}

THtmlPicture* TPictureContainer::FindPicture(const QString& name) const
{
    for (const auto& item : FItems)
        if (item->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return &item->GetPicture();
    return nullptr;
}
