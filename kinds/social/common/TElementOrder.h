#pragma once

#include "foundation/xml/TXmlDocument.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The order in which an authority's schema wants the elements of a form, as
// one list of paths relative to the form element ("dokument/druhDavky",
// "rozhodneObdobi/polozky/polozka/kalendarniMesic"): a parent's children in
// the order their paths first appear. Pages create elements in the order the
// user fills them; Apply puts every level of a form back into the schema's
// order before it is saved.
class TElementOrder
{
public:
    // Raises EPureError for an empty path or an empty step.
    explicit TElementOrder(const QStringList& paths);

    // Sorts the element children of the element and, level by level, of every
    // listed descendant. Elements the list does not name keep their order
    // after the named ones; texts, comments and attributes stay.
    void Apply(const TXmlNode& element) const;

private:
    struct TLevel
    {
        // The child's local name and its rank.
        QHash<QString, int> Ranks;
    };
    void ApplyLevel(const TXmlNode& element, const QString& levelPath) const;

    // By the path of the level below the form ("" for the form itself).
    QHash<QString, TLevel> FLevels;
};
