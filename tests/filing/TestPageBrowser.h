/*
 * Gives the page tests a way to read a file's bytes and to reduce HTML to its tag and attribute
 * names.
 */
#pragma once

#include "tests/support/kinds/RecordingBrowser.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

inline QByteArray ReadBytes(const QString& fileName)
{
    QFile file(fileName);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; after a
    // failed open, readAll returns an empty array.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(fileName);
    return file.readAll();
}

// The tag names of an HTML text and the names of the attributes of its tags.
inline QStringList TagsAndAttributes(const QString& html)
{
    QStringList found;
    static const QRegularExpression tag(QStringLiteral("<\\s*([A-Za-z0-9]+)([^>]*)>"));
    static const QRegularExpression attribute(QStringLiteral("([A-Za-z-]+)\\s*="));
    // Names come in text order with repeats kept: <A Href="x"> gives a and @href. Closing tags do
    // not match.
    for (const QRegularExpressionMatch& match : tag.globalMatch(html)) {
        found << match.captured(1).toLower();
        for (const QRegularExpressionMatch& name : attribute.globalMatch(match.captured(2)))
            found << u'@' + name.captured(1).toLower();
    }
    return found;
}

