#pragma once

#include "filing/document/TPageBrowser.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

// A browser that keeps what pages ask of it. Navigating to a file adds to the
// history and completes the document at once, as the program's browser does.
class TRecordingBrowser : public TPageBrowser
{
public:
    void NavigateTo(const QString& url) override
    {
        Navigations << url;
        if (!Current.isEmpty())
            History << Current;
        Current = url;
        if (OnDocumentComplete)
            OnDocumentComplete(url);
    }
    void GoToAnchor(const QString& name) override { Anchors << name; }
    bool HasHistory() const override { return !History.isEmpty(); }
    void ClearHistory() override { History.clear(); }
    void Print(bool withDialog, const QString& header, const QString& footer) override
    {
        Prints << QStringLiteral("%1|%2|%3").arg(withDialog).arg(header, footer);
    }
    void CopyText(const QString& text) override { Clipboard = text; }
    void OpenExternal(const QString& url) override { External << url; }
    QWidget* Window() const override { return nullptr; }

    // What a click on a link of the page leads to: the address, or "cancelled".
    QString Click(const QString& link)
    {
        QString url = link;
        bool cancel = false;
        if (OnBeforeNavigate)
            OnBeforeNavigate(url, cancel);
        return cancel ? QStringLiteral("cancelled") : url;
    }

    QStringList Navigations;
    QString Current;
    QStringList History;
    QStringList Anchors;
    QStringList Prints;
    QStringList External;
    QString Clipboard;
};

inline QByteArray ReadBytes(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(fileName);
    return file.readAll();
}

// The tag names of an HTML text and the names of the attributes of its tags.
inline QStringList TagsAndAttributes(const QString& html)
{
    QStringList found;
    static const QRegularExpression tag(QStringLiteral("<\\s*([A-Za-z0-9]+)([^>]*)>"));
    static const QRegularExpression attribute(QStringLiteral("([A-Za-z-]+)\\s*="));
    for (const QRegularExpressionMatch& match : tag.globalMatch(html)) {
        found << match.captured(1).toLower();
        for (const QRegularExpressionMatch& name : attribute.globalMatch(match.captured(2)))
            found << u'@' + name.captured(1).toLower();
    }
    return found;
}

