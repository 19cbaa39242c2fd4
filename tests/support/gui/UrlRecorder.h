#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Records what the desktop is asked to open instead of opening it, for as
// long as it lives.
class TUrlRecorder : public QObject
{
    Q_OBJECT
public:
    TUrlRecorder();
    ~TUrlRecorder() override;

    QList<QUrl> Opened;

public Q_SLOTS:
    void Open(const QUrl& url);
};
