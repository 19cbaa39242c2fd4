#pragma once

#include "foundation/xml/MsXml.h"

#include <QList>
#include <QString>

// The answer a modal window gave: one of the constants below or any other
// number a caller chose (a "closedlg:" link may give one).
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

// A remembered answer of the message dialog.
class TNamedModalResult
{
public:
    TNamedModalResult(QString key, TModalResult result) : FKey(std::move(key)), FResult(result) {}

    const QString& Key() const { return FKey; }
    TModalResult Result() const { return FResult; }
    void SetResult(TModalResult result) { FResult = result; }

    // "None", "OK", "Cancel" ... "YesToAll" for 0 to 10, the number above.
    QString GetResultText() const;
    // Names are matched ignoring case; anything else must be a decimal
    // integer, or EConvertError is raised and the result stays.
    void SetResultText(const QString& text);

private:
    QString FKey;
    TModalResult FResult;
};

// The remembered answers, keyed exactly (case-sensitive), in the order they
// were first asked for.
class TModalResultList
{
public:
    int Count() const { return int(FItems.size()); }
    const TNamedModalResult& At(int index) const { return FItems.at(index); }
    void Clear() { FItems.clear(); }

    // -1 when the key is missing.
    int IndexOfName(const QString& key) const;
    // A missing key is added with no answer (mrNone).
    TNamedModalResult& FindOrAdd(const QString& key);
    void SetResult(const QString& key, TModalResult result);
    // mrNone when nothing is remembered; the key is then added with mrNone.
    TModalResult GetResult(const QString& key);

    // Replaces the list by the "Dialog" elements (attributes "name" and
    // "modalResult") under the element; a nil element empties it. A result that cannot be read raises
    // EConvertError; the entries read before it stay.
    void LoadFromXml(const TXmlNode& element);
    // Appends one "Dialog" element per entry, in list order.
    void SaveToXml(const TXmlNode& element) const;

private:
    QList<TNamedModalResult> FItems;
};
