/*
 * Replaces the functions behind JehlaCreatorService with ones that look only at file names and log
 * to a string list. The constructor installs them and the destructor puts empty ones in their
 * place. In between, each manager handed out logs its store and preview calls to the same list, so
 * the list shows the order of events.
 */
#pragma once

#include "jmhz/JehlaCreator.h"

#include <QFileInfo>
#include <QStringList>

// Stands in for the JMHZ channel for the life of a test: files whose name
// ends in "jmhz.xml" are reports; "broken-jmhz.xml" cannot be opened. What
// happens is written to Events.
class TTestJehlaCreator
{
public:
    class TManager : public TPureObject, public virtual YJehlaManager
    {
        PURE_CLASS(TManager, TPureObject, YJehlaManager)
    public:
        TManager(QStringList& events, QString fileName) : FEvents(events), FFileName(std::move(fileName)) {}
        void Store() override { FEvents.append(QStringLiteral("store ") + FFileName); }
        void ShowPreview() override { FEvents.append(QStringLiteral("preview ") + FFileName); }

    private:
        // Refers to the creator's Events, so a manager must not be used once the creator is gone.
        QStringList& FEvents;
        QString FFileName;
    };

    class TError : public TPureObject
    {
        PURE_CLASS(TError, TPureObject)
    };

    TTestJehlaCreator()
    {
        JehlaCreatorService.Set(
            {[](const QString& fileName, PureRef<YPureObject>& error) {
                 // "broken-jmhz.xml" also ends in "jmhz.xml", so it sets the error and still
                 // returns true; "scan.pdf" does neither.
                 if (fileName.endsWith(QStringLiteral("broken-jmhz.xml")))
                     error = PureNew<TError>();
                 return fileName.endsWith(QStringLiteral("jmhz.xml"));
             },
             [this](const QString& fileName, TJehlaManagerMode mode) -> PureRef<YJehlaManager> {
                 Events.append(QStringLiteral("manager %1").arg(static_cast<int>(mode)));
                 return PureNew<TManager>(Events, QFileInfo(fileName).fileName());
             },
             [this](YPureObject*) { Events.append(QStringLiteral("error shown")); }});
    }
    ~TTestJehlaCreator() { JehlaCreatorService.Set({}); }
    // The installed functions keep this object's address, so it must stay the one that installed
    // them.
    TTestJehlaCreator(const TTestJehlaCreator&) = delete;
    TTestJehlaCreator& operator=(const TTestJehlaCreator&) = delete;

    QStringList Events;
};
