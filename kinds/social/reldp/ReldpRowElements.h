#pragma once

#include "foundation/xml/TXmlDocument.h"

#include <QList>

// The "items/<name>" rows of a form ("t1", "t2") in the order the page
// shows them: by their whole-number "@row", equal numbers in document order,
// then the rows without a usable number in document order. A file of another program
// whose rows lack "@row", repeat it or leave gaps thus loads all its rows,
// and the next save numbers them 1 to n.
QList<TXmlNode> RowElementsInOrder(const TXmlNode& form, const QString& name = QStringLiteral("t1"));
