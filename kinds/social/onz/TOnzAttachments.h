#pragma once

#include "foundation/xml/TXmlDocument.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <memory>

class TBlank;
class TBlankButton;
class TBlankDynamicTable;
class TBlankTableCell;
class TBlankTableLine;
class TTableLines;
struct TPlace;

// The files attached to one employee's form: "attachs/attach" elements with
// the file's name without folder ("name"), its bytes as Base64 on one line
// ("data") and the user's description ("desc").
namespace OnzAttachments {

inline constexpr int MaxCount = 9;
inline constexpr qint64 MaxSize = 2097152;

// The types a file may have, lower case without the dot, in the order the
// user is told them.
const QStringList& FileTypes();
// In document order.
QList<TXmlNode> Elements(const TXmlNode& form);
// Before the element at the index, or appended when the index is not below
// the count; "attachs" is made when missing.
void Insert(const TXmlNode& form, int index, const QString& name, const QByteArray& bytes);
// An index of no element changes nothing.
void Remove(const TXmlNode& form, int index);
// False with the reason for a text that is no Base64.
bool Decode(const TXmlNode& element, QByteArray& bytes, QString& reason);
// The name a copy is written under, its number counted from 1: the stored
// name reduced to a bare file name, which another program may have chosen.
QString FileName(const TXmlNode& element, int number);

} // namespace OnzAttachments

// The attachment list of a form page: a dynamic table of a line per file
// (the name, and the description the user types), the button that adds a
// file, and the line menu that inserts, removes, shows and exports one. The
// items changing the form work only in edit mode. Adding and removing store
// the page into the form, change the form and load the page again.
class TOnzAttachments
{
public:
    // Gives the table its line menu "pmAttachment".
    TOnzAttachments(TBlank& page, TBlankDynamicTable& table, TBlankButton& newAttachment);
    ~TOnzAttachments();
    TOnzAttachments(const TOnzAttachments&) = delete;
    TOnzAttachments& operator=(const TOnzAttachments&) = delete;

    // A file chosen by the user, before the attachment at the index (at the
    // end for the count), within the limits of count, type and size.
    void Add(int index);
    // The same once the file is chosen; the user is told of a refusal.
    void AddFile(int index, const QString& fileName);
    void Insert();
    void Delete();
    void Open();
    void Export();
    void SetEditMode(bool editMode);

    // A line per element; the table and its captions hide without one.
    void Load(const TXmlNode& form);
    // Each line's description into its element.
    void Save(const TXmlNode& form);

private:
    void BuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);
    template <class Change>
    void ChangeForm(Change change);
    bool Decoded(int line, QByteArray& bytes);

    TBlank& FPage;
    std::unique_ptr<TTableLines> FLines;
    TXmlNode FForm;
    QList<TXmlNode> FElements;
    bool FEditMode = true;
};
