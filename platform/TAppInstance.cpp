/*
 * Lets one running instance per name serve later starts over a local socket, and passes documents
 * between programs as files in a private folder. Register probes the socket under a lock and
 * listens if nobody answers; a later start uses SendActivate or SendPath instead. The first
 * instance gathers a connection's bytes until a message is whole, queues the matching signal and
 * answers with one byte, for which Send waits. A path is accepted only if IsHandOverFile
 * recognises it as a file such as CopyToHandOverFolder and WriteHandOverFile create.
 */
#include "platform/TAppInstance.h"

#include "platform/InstanceMessage.h"

#include "foundation/object/Pure.h"
#include "foundation/log/TPureLog.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

constexpr int ConnectTimeoutMs = 2000;

// What a connection has read of a message not yet complete.
const char* const BufferProperty = "DokalisMessageBuffer";

const QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A folder of this user alone: created 0700, refused when it is anybody
// else's or open to others.
QString PrivateFolder(const QString& folder)
{
    // The result is ignored because mkdir also fails when the folder is already there; the checks
    // below decide. Only the last level is created, so the parent must exist.
    QDir().mkdir(folder, OwnerOnly);
    const QFileInfo info(folder);
    // isDir follows links, so a link to a folder would pass it; isSymLink has to be asked as well.
    if (!info.isDir() || info.isSymLink())
        throw EPureError(PureFormat(QStringLiteral("Cannot create the private folder \"%s\"."), folder));
#ifdef Q_OS_LINUX
    if (info.ownerId() != ::getuid())
        throw EPureError(PureFormat(QStringLiteral("The folder \"%s\" belongs to another user."), folder));
#endif
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    // A folder of this user with wider rights, say 0755, is narrowed to 0700; it raises only when
    // that fails.
    if ((info.permissions() & others) != 0 && !QFile::setPermissions(folder, OwnerOnly))
        throw EPureError(PureFormat(QStringLiteral("The folder \"%s\" is open to other users."), folder));
    return QDir::cleanPath(folder);
}

// On Linux the kernel itself names the user at the other end of the socket; if it can't be asked,
// the peer counts as a stranger.
bool PeerIsThisUser([[maybe_unused]] QLocalSocket* socket)
{
#ifdef Q_OS_LINUX
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::getuid();
#else
    return true;
#endif
}

// Must match the names OpenNewHandOverFile makes, such as "00000042.xml"; changing one without the
// other gets every handed-over path refused.
const QRegularExpression& HandOverName()
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{8}\\.xml$"));
    return pattern;
}

} // namespace

TAppInstance::TAppInstance(const QString& name, const QString& folder) : FName(name), FFolder(folder) {}

TAppInstance::~TAppInstance() = default;

void TAppInstance::Register()
{
    Claim();
    if (FFirst)
        Listen();
}

QString TAppInstance::SocketPath() const
{
    return QDir(FFolder.isEmpty() ? InstancesFolder() : PrivateFolder(FFolder)).filePath(FName);
}

void TAppInstance::Claim()
{
    const QString socketPath = SocketPath();
    // Without the lock two simultaneous starts could both find nobody
    // listening and both become first. The lock file stays: a start waiting
    // on the lock of a file that went would lock a name nobody else locks.
    std::unique_ptr<TFileLock> lock;
    try {
        lock = TFileLock::Lock(socketPath + QStringLiteral(".lock"));
    } catch (const std::exception& error) {
        throw EPureError(ExceptionMessage(error));
    }
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    // Someone accepted the connection, so this start is a later one: FFirst stays unset and the
    // lock goes on return.
    if (probe.waitForConnected(ConnectTimeoutMs)) {
        probe.disconnectFromServer();
        return;
    }
    FFirst = true;
    // Keeps the lock beyond this method; Listen gives it up once the socket can be reached.
    FClaim = std::move(lock);
}

void TAppInstance::Listen()
{
    const QString socketPath = SocketPath();
    // A socket file that refuses connections is what a killed first
    // instance left behind.
    QLocalServer::removeServer(socketPath);
    auto server = std::make_unique<QLocalServer>();
    // Has to precede listen, which creates the socket with these options.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketPath))
        throw EPureError(PureFormat(QStringLiteral("Cannot listen on \"%s\". %s"), socketPath, server->errorString()));
    connect(server.get(), &QLocalServer::newConnection, this, &TAppInstance::AcceptConnections);
    FServer = std::move(server);
    // Only now may a start waiting on the lock go on: its probe finds the listening server.
    FClaim.reset();
}

void TAppInstance::AcceptConnections()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        // Connected before the peer is checked, so that a socket aborted below is deleted too.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(socket)) {
            AppLog()->Warning(QStringLiteral("A message from another user's process was refused."));
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadMessage(socket); });
        // Bytes that came before readyRead was connected won't be signalled again, so they are
        // read here.
        if (socket->bytesAvailable() > 0)
            ReadMessage(socket);
    }
}

void TAppInstance::ReadMessage(QLocalSocket* socket)
{
    // The unfinished part is kept on the socket, so connections don't mix. If the 12 bytes of
    // "activate" come as 5 and 7, the first call stores 5 and returns, the second completes the
    // message.
    QByteArray buffer = socket->property(BufferProperty).toByteArray() + socket->readAll();
    std::optional<TInstanceMessage> message;
    try {
        message = TakeInstanceMessage(buffer);
    } catch (const std::exception& error) {
        AppLog()->WarningFmt(QStringLiteral("%s It was refused."), ExceptionMessage(error));
        // After a bad length the start of the next message is unknown, so the connection is
        // dropped; the sender gets no answer and Send returns false.
        socket->abort();
        return;
    }
    socket->setProperty(BufferProperty, buffer);
    if (!message)
        return;
    bool taken = false;
    switch (message->Kind) {
    case TInstanceMessage::TKind::Activate:
        taken = true;
        // Queued, so that the answer below is written before any receiver runs; a slow receiver
        // would otherwise let the sender time out.
        QMetaObject::invokeMethod(this, &TAppInstance::ActivateRequested, Qt::QueuedConnection);
        break;
    case TInstanceMessage::TKind::Path:
        taken = IsHandOverFile(message->Path);
        if (taken)
            QMetaObject::invokeMethod(
                this, [this, path = message->Path] { Q_EMIT PathHandedOver(path); }, Qt::QueuedConnection);
        else
            AppLog()->WarningFmt(QStringLiteral("A handed-over path outside the hand-over folder was ignored: %s"),
                                 message->Path);
        break;
    case TInstanceMessage::TKind::Unknown:
        AppLog()->Warning(QStringLiteral("An unknown message to the running instance was ignored."));
        break;
    }
    socket->write(QByteArray(1, taken ? '\1' : '\0'));
    socket->flush();
}

bool TAppInstance::SendActivate(int timeoutMs)
{
    return Send(FrameActivateMessage(), timeoutMs);
}

bool TAppInstance::SendPath(const QString& path, int timeoutMs)
{
    return Send(FramePathMessage(path), timeoutMs);
}

// The timeout holds for each wait by itself: with 1000 ms, connecting, writing and waiting for the
// answer can take about 3 seconds. False means nobody listened, the message was refused or the
// answer was late, so it doesn't prove that nothing arrived.
bool TAppInstance::Send(const QByteArray& framedMessage, int timeoutMs)
{
    const QString folder = FFolder.isEmpty() ? InstancesFolder() : PrivateFolder(FFolder);
    QLocalSocket socket;
    socket.connectToServer(QDir(folder).filePath(FName));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(framedMessage);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    char answer = 0;
    socket.getChar(&answer);
    return answer == '\1';
}

QString InstancesFolder()
{
    return PrivateFolder(QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
                             .filePath(QStringLiteral("Orbo")));
}

QString HandOverFolder()
{
    return PrivateFolder(TempFolder() + QStringLiteral("HandOver"));
}

namespace {

// Opens a file of a new name "%.8d.xml" in HandOverFolder() that no one else
// created, readable by the user alone; answers its name.
QString OpenNewHandOverFile(QFile& file)
{
    const QString folder = HandOverFolder();
    for (;;) {
        const QString name = PureFormat(QStringLiteral("%s/%.8d.xml"), folder,
                                        static_cast<int>(QRandomGenerator::global()->bounded(100000000)));
        file.setFileName(name);
        // NewOnly makes the open fail on an existing name, so two programs drawing the same number
        // can't share a file.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            return name;
        // A name already taken is worth another draw; any other failure would repeat with every
        // name and raises. exists follows links, so a link without a target is asked for
        // separately.
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            throw EFCreateError(PureFormat(QStringLiteral("Cannot create file \"%s\". %s"), name, file.errorString()));
    }
}

} // namespace

QString CopyToHandOverFolder(const QString& fileName)
{
    QFile source(fileName);
    // Opened before the target is created, so an unreadable source leaves no empty file behind.
    if (!source.open(QIODevice::ReadOnly))
        throw EFOpenError(PureFormat(QStringLiteral("Cannot open file \"%s\". %s"), fileName, source.errorString()));
    QFile target;
    const QString name = OpenNewHandOverFile(target);
    // Copies in blocks: 150000 bytes go as 65536, 65536 and 18928. An error only ends the loop and
    // is judged below.
    while (!source.atEnd()) {
        const QByteArray block = source.read(65536);
        if (block.isEmpty() && source.error() != QFile::NoError)
            break;
        if (target.write(block) != block.size())
            break;
    }
    // QFile buffers its writes, so a full disk may show only at the flush.
    if (source.error() != QFile::NoError || target.error() != QFile::NoError || !target.flush()) {
        // Taken before remove, which resets the target's error.
        const QString reason = target.error() != QFile::NoError ? target.errorString() : source.errorString();
        target.remove();
        throw EFCreateError(PureFormat(QStringLiteral("Cannot copy \"%s\" to \"%s\". %s"), fileName, name, reason));
    }
    return name;
}

QString WriteHandOverFile(const QByteArray& content)
{
    QFile file;
    const QString name = OpenNewHandOverFile(file);
    if (file.write(content) != content.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.remove();
        throw EFCreateError(PureFormat(QStringLiteral("Cannot write file \"%s\". %s"), name, reason));
    }
    return name;
}

void HandOverForInsertion(const QString& program, const QByteArray& content)
{
    const QString file = WriteHandOverFile(content);
    // Success means only that the program started. From then on the file is left to it, with the
    // request to delete it; here it is removed only when the start fails.
    if (!QProcess::startDetached(program,
                                 {file, QStringLiteral("/InsertDocumentToSend"), QStringLiteral("/DeleteSourceFile")})) {
        QFile::remove(file);
        throw EPureError(PureFormat(QStringLiteral("Cannot start \"%s\" to hand the document over."), program));
    }
}

bool IsHandOverFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || !HandOverName().match(info.fileName()).hasMatch())
        return false;
    // Canonical paths make different spellings of the folder equal. The file must lie directly in
    // it: "HandOver/sub/00000042.xml" is refused.
    return QDir(info.absolutePath()).canonicalPath() == QDir(HandOverFolder()).canonicalPath();
}
