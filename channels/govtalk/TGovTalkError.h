#pragma once

#include "filing/document/PageSources.h"
#include "foundation/xml/TXmlDocument.h"

#include <QString>
#include <initializer_list>
#include <vector>

// One error the ČSSZ gateway reports ("Error" of "GovTalkErrors"), with the
// Czech texts the user is told for its number.
class TGovTalkError
{
public:
    // Empties it first; a nil node leaves it empty. A number that is no
    // number reads as 0; the type is lower-cased.
    void ReadFromXml(const TXmlNode& node);
    void Clear();
    bool IsAssigned() const { return Number != 0 || !RaisedBy.isEmpty(); }
    bool IsNumberIn(std::initializer_list<int> numbers) const;
    // 0 the headline, 1 the advice (may be empty).
    QString GetMessagePart(int part) const;
    // The non-empty fields (the number always) as an HTML table.
    QString GetDetailsHtml() const;
    // What the result pages show of it.
    TAuthorityError ToAuthorityError() const;
    // EGovTalkError with the headline and advice for the user and the details.
    [[noreturn]] void RaiseException() const;

    int Number = 0;
    QString RaisedBy;
    // "fatal", "recoverable", "business" ... as sent, in lower case.
    QString Type;
    QString Text;
    QString Location;
};

// The errors of a "GovTalkErrors" element, in document order.
class TGovTalkErrorList
{
public:
    // Empties it first; every child "Error" of the node (none for nil).
    void ReadFromXml(const TXmlNode& node);
    void Clear() { FItems.clear(); }
    int GetCount() const { return static_cast<int>(FItems.size()); }
    // EPureError for an index outside the list.
    const TGovTalkError& GetItem(int index) const;
    std::vector<TAuthorityError> ToAuthorityErrors() const;

private:
    std::vector<TGovTalkError> FItems;
};

// The first child element of the local name, in whatever namespace: answers
// come with and without the envelope's namespace. Nil for a nil parent.
TXmlNode GovTalkChild(const TXmlNode& parent, const QString& localName);
