#pragma once

#include "ui/html/THtmlPicture.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

// A named picture of a container.
class TPictureItem
{
public:
    TPictureItem() = default;
    TPictureItem(const TPictureItem&) = delete;
    TPictureItem& operator=(const TPictureItem&) = delete;

    // Copies the picture, the name and the tag.
    void Assign(const TPictureItem& source);

    THtmlPicture& GetPicture() { return FPicture; }
    const THtmlPicture& GetPicture() const { return FPicture; }
    void SetPicture(const THtmlPicture& value) { FPicture.Assign(&value); }
    QString GetName() const { return FName; }
    void SetName(const QString& value) { FName = value; }
    int GetTag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

private:
    THtmlPicture FPicture;
    QString FName;
    int FTag = 0;
};

// Pictures that markup names by a plain name ("<IMG SRC=\"logo\">").
// Labels refer to a container without owning it.
class TPictureContainer : public QObject
{
    Q_OBJECT
public:
    explicit TPictureContainer(QObject* parent = nullptr);

    TPictureItem& Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    TPictureItem& Item(int index) { return *FItems.at(index); }
    void Clear();
    // The picture of the first item with the name, ignoring case; nil when none.
    virtual THtmlPicture* FindPicture(const QString& name) const;
    // Tells the labels that show the pictures that they changed.
    void NotifyChanged() { Q_EMIT Changed(); }

Q_SIGNALS:
    void Changed();

private:
    std::vector<std::unique_ptr<TPictureItem>> FItems;
};
