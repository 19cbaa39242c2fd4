#pragma once

#include "formengine/TBlank.h"
#include "foundation/object/Exception.h"
#include "foundation/xml/TXmlDocument.h"

#include <QList>
#include <memory>

class TBlankDynamicTable;
class TBlankTableCell;
class TBlankTableLine;
class TTableLines;
struct TPlace;

// "Přílohy", the last page of every form of a notice of 2025: the files of
// the form, kept in it as Base64 (NempriAttachments2025), each with a comment
// the user writes on the page. Adding and removing work on the form itself,
// which is then arranged and shown again; opening and exporting write a copy
// of the bytes.
class TNempriAttachBlank2025 : public TBlank
{
    PURE_CLASS(TNempriAttachBlank2025, TBlank)
public:
    TNempriAttachBlank2025();
    ~TNempriAttachBlank2025() override;

    template <class T>
    T& Named(const QString& name)
    {
        T* item = Box().template findChild<T*>(name);
        if (!item)
            throw EPureError(QStringLiteral("The attachments page of the notice has no ") + name);
        return *item;
    }

    // A file chosen by the user, before the attachment at the index (at the
    // end for the count), within the limits of count, type and size.
    void AddAttachment(int index);
    // The file's type and size checked (the user told of a refusal), then
    // the file added as AddAttachment does once the file is chosen; nothing
    // with the form full.
    void AddAttachmentFile(int index, const QString& fileName);
    void InsertAttachment();
    void DeleteAttachment();
    void OpenAttachment();
    void ExportAttachment();

    // TBlank
    void SetEditMode(bool editMode) override;

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    TBlankDynamicTable& Attachments();
    TTableLines& Lines();
    void BuildCell(TBlankDynamicTable& table, TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);
    void BeforeLoadData(const TXmlNode& form);
    void AfterSaveData(const TXmlNode& form);
    // The page saved into the form, the change made to the form, the form
    // arranged and shown again.
    template <class Change>
    void ChangeAttachments(Change change);
    // The attachment's bytes; false after telling the user why there are none.
    bool DecodedAttachment(int line, QByteArray& bytes);

    TXmlNode FForm;
    // The form's attachments as last loaded: line i shows element i.
    QList<TXmlNode> FAttachments;
    bool FEditMode = true;
    std::unique_ptr<TTableLines> FLines;
};
