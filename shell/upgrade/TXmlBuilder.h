#pragma once

#include "foundation/object/Exception.h"

#include <QString>
#include <QStringList>

PURE_EXCEPTION(EXmlBuilderError, EPureError)

// Writes XML text forward only, as the update agent reads it: no white space
// between elements and never the empty-element form.
class TXmlBuilder
{
public:
    void StartElement(const QString& name);
    // Only while the start tag of an element is still open.
    void AddAttribute(const QString& name, const QString& value);
    void AddText(const QString& text);
    void EndElement();
    // The text so far, without the declaration.
    const QString& Text() const { return FText; }
    // Creates or empties the file and writes the declaration and the text in
    // UTF-8; the root must be complete.
    void SaveToFile(const QString& fileName) const;

private:
    void CloseStartTag();
    // Inside the root element, which has been started and not ended.
    bool InsideRoot() const { return !FOpenElements.isEmpty(); }

    QString FText;
    QStringList FOpenElements;
    bool FStartTagOpen = false;
};

// The characters " & ' < > as their entities.
QString XmlBuilderEscape(const QString& text);
