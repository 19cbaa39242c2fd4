#pragma once

#include "foundation/text/DateTime.h"
#include "foundation/xml/TXmlDocument.h"

#include <QList>
#include <QString>
#include <cstdint>

// The DOM versions the program knows by number. One engine (libxml2) serves
// them all, so a version only records what was asked for.
enum class TMsXmlVersion : std::uint8_t { v26 = 0, v30 = 1, v40 = 2 };

// The factory of the program's XML documents.
class TMsXml
{
public:
    TMsXmlVersion Version() const { return FVersion; }

    TXmlDocument CreateDocumentOfVersion(TMsXmlVersion version) const;
    TXmlDocument CreateDocument() const { return CreateDocumentOfVersion(FVersion); }
    // The versions of which a document can be created, in the order 2.6, 3.0, 4.0.
    static QList<TMsXmlVersion> GetAvailableVersions();

private:
    TMsXmlVersion FVersion = TMsXmlVersion::v30;
};

TMsXml& GlobalMsXml();

// How a path is followed.
enum class TXmlSelectMode : std::uint8_t {
    // The whole path as one XPath expression; nil when nothing matches.
    Find = 0,
    // Step by step, creating each missing step ("@name" an attribute, anything
    // else an element).
    Create = 1,
    // As Create, and the last step starts anew: an attribute empty, an element
    // (and every duplicate of it) removed and created again at the end of its
    // parent.
    Recreate = 2,
};

// Paths are XPath steps separated by "/", relative to the node. A nil node or
// an empty path gives the node itself.
TXmlNode XmlSelectNode(const TXmlNode& node, const QString& path, TXmlSelectMode mode);
// The element takes the parent's namespace, and its prefix unless the name
// has its own.
TXmlNode XmlCreateElement(const TXmlNode& parent, const QString& name, bool append);
// The element Name whose attribute AttrName has the value AttrValue (any
// element Name when AttrName is empty), found, created or recreated.
TXmlNode XmlElementWithAttribute(const TXmlNode& node, const QString& name, TXmlSelectMode mode,
                                 const QString& attrName, const QString& attrValue);
// Default for a nil node, no match, or an empty text.
QString XmlGetText(const TXmlNode& node, const QString& path, const QString& defaultText = QString());
// Nothing happens when the path finds no node. An attribute can only be removed
// through the path of its element, which the path itself gives.
void RemoveNode(const TXmlNode& node, const QString& path);
QString XmlParentPath(const QString& path);
void XmlRemoveChildElements(const TXmlNode& node);
TXmlNode XmlNextElement(const TXmlNode& node);
TXmlDocument XmlOwnerDocument(const TXmlNode& node);
bool HasNamespacePrefix(const QString& name);
// A document that starts with a declaration (or another instruction) gets the
// declaration version 1.0 without an encoding name.
void XmlResetDeclaration(TXmlDocument& document);

// "2025-03-07T09:05:00.250"; the empty text for 0 with ...OrEmpty.
QString DateTimeToXmlText(TDateTime value);
QString DateTimeToXmlTextOrEmpty(TDateTime value);
// Reads year, month, day, hour, minute and second; milliseconds and a zone
// are ignored. Raises EConvertError for anything else.
TDateTime XmlTextToDateTime(const QString& text);
TDateTime XmlTextToDateTimeOrZero(const QString& text);

// Raises EXmlParseError with fmt filled with the reason when the error is set.
void CheckXmlParseError(const TXmlParseError& error, const QString& fmt);
// The error as an HTML table for the message dialog.
QString XmlParseErrorToHtml(const TXmlParseError& error);
