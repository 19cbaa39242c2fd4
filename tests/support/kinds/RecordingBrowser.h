#pragma once

#include "filing/document/TPageBrowser.h"

#include <QStringList>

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
