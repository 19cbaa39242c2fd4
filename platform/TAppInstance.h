#pragma once

#include "foundation/system/TFileLock.h"

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <memory>

class QLocalSocket;

// One running main application per user. The first instance listens on a
// local socket in a private folder of the user's runtime folder; a later
// start finds it listening, sends it a message and ends. A lock file
// serialises the check and the listening, so that of simultaneous starts
// exactly one becomes the first; a socket file nobody listens on any more
// (the first instance was killed) is taken over.
//
// Messages (InstanceMessage.h) are acknowledged with one byte: 1 taken, 0
// refused.
class TAppInstance : public QObject
{
    Q_OBJECT
public:
    // name: "Orbo-Dokalis-MainApplication". folder: where the socket and its
    // lock live; empty for InstancesFolder().
    explicit TAppInstance(const QString& name, const QString& folder = QString());
    ~TAppInstance() override;

    // Becomes the first instance or finds the running one. Raises
    // EPureError when neither works.
    void Register();
    // Register in two steps, so that the first instance may start its work
    // before it listens: Claim decides which instance is first; a later
    // start waits from the first's Claim to its Listen, and then finds it.
    void Claim();
    void Listen();
    bool IsFirst() const { return FFirst; }

    // The later instance's side: true when the first instance acknowledged.
    bool SendActivate(int timeoutMs);
    // path must lie in HandOverFolder(); see TakeHandedOverFile.
    bool SendPath(const QString& path, int timeoutMs);

Q_SIGNALS:
    // The first instance's side, on the GUI thread.
    void ActivateRequested();
    // A path that TakeHandedOverFile accepted; the receiver owns the file.
    void PathHandedOver(const QString& path);

private:
    void AcceptConnections();
    void ReadMessage(QLocalSocket* socket);
    bool Send(const QByteArray& framedMessage, int timeoutMs);

    QString SocketPath() const;

    const QString FName;
    const QString FFolder;
    bool FFirst = false;
    std::unique_ptr<TFileLock> FClaim;
    std::unique_ptr<QLocalServer> FServer;
};

// The private folder (0700) of the instances' sockets in the user's runtime
// folder, created when missing.
QString InstancesFolder();

// The private folder (0700) through which a later start hands a document to
// the first instance, created when missing.
QString HandOverFolder();
// A copy of fileName under a new exclusive name "%.8d.xml" in HandOverFolder().
// Raises EFCreateError when it cannot be made.
QString CopyToHandOverFolder(const QString& fileName);
// A new file of its own, "%.8d.xml" in HandOverFolder(), holding content; it
// outlives this process. Raises EFCreateError when it cannot be written.
QString WriteHandOverFile(const QByteArray& content);
// Starts program, never through a shell, to insert content into the main
// application: a new hand-over file and the switches "/InsertDocumentToSend"
// and "/DeleteSourceFile", by which the new start deletes the file. Raises
// EPureError (and removes the file) when the program cannot be started.
void HandOverForInsertion(const QString& program, const QByteArray& content);
// Whether path is a regular file (not a link) directly inside HandOverFolder()
// with a name "%.8d.xml"; anything else is never touched by the receiver.
bool IsHandOverFile(const QString& path);
