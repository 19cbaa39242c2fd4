/*
 * Tests how several starts of the program agree on one first instance and how later ones pass it
 * messages. The cases cover the talk between two instances, the framing of messages in a byte
 * buffer, the rules for hand-over files, and the race for first place. An instance answers through
 * the event loop of the thread it lives in, so a test either gives the first instance its own
 * thread or pumps events while the other side waits.
 */
#include "foundation/object/Exception.h"
#include "platform/InstanceMessage.h"
#include "platform/TAppInstance.h"
#include "tests/shell/ShellTestSupport.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <latch>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

const QString Name = QStringLiteral("Orbo-Dokalis-Test");

// The signals may have come before the wait starts.
bool WaitForSignals(QSignalSpy& spy, int count)
{
    // Gives up after 50 rounds of 100 ms, about five seconds. The size is tested before waiting
    // because a signal already recorded would not end a new wait.
    for (int i = 0; i < 50 && spy.size() < count; ++i)
        spy.wait(100);
    return spy.size() >= count;
}

// A first instance living in a thread of its own, so that this thread can
// send to it and wait.
class TFirstInstance
{
public:
    explicit TFirstInstance(const QString& folder)
    {
        // The thread has to run before the blocking call below, which returns once its event loop
        // has executed Register. When the constructor ends, the instance is therefore registered.
        FThread.start();
        FInstance = std::make_unique<TAppInstance>(Name, folder);
        FInstance->moveToThread(&FThread);
        QMetaObject::invokeMethod(FInstance.get(), [this] { FInstance->Register(); }, Qt::BlockingQueuedConnection);
    }
    ~TFirstInstance()
    {
        // The instance is destroyed in the thread it lives in, while that thread's loop still
        // runs. After quit() nothing would execute the call, and this thread would block for good.
        QMetaObject::invokeMethod(FInstance.get(), [this] { FInstance.reset(); }, Qt::BlockingQueuedConnection);
        FThread.quit();
        FThread.wait();
    }

    TAppInstance* Instance() const { return FInstance.get(); }

private:
    QThread FThread;
    std::unique_ptr<TAppInstance> FInstance;
};

TEST(AppInstanceTest, ALaterStartFindsTheFirstAndItsMessagesAreAcknowledged)
{
    const TPrivateUserFolders folders;
    const QString folder = folders.File(QStringLiteral("instances"));
    const TFirstInstance first(folder);
    ASSERT_TRUE(first.Instance()->IsFirst());
    QSignalSpy activated(first.Instance(), &TAppInstance::ActivateRequested);
    QSignalSpy handedOver(first.Instance(), &TAppInstance::PathHandedOver);

    TAppInstance later(Name, folder);
    later.Register();
    EXPECT_FALSE(later.IsFirst());
    EXPECT_TRUE(later.SendActivate(5000));
    EXPECT_TRUE(WaitForSignals(activated, 1));

    // The form is first copied into the hand-over folder, and the copy's path is what gets sent.
    // The receiver must report exactly that path.
    WriteFile(folders.File(QStringLiteral("form.xml")), "<DPHDP3/>");
    const QString copy = CopyToHandOverFolder(folders.File(QStringLiteral("form.xml")));
    EXPECT_EQ(AccessBits(copy), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(later.SendPath(copy, 5000));
    ASSERT_TRUE(WaitForSignals(handedOver, 1));
    EXPECT_EQ(handedOver.first().first().toString(), copy);

    // Anything but a file of the hand-over folder is refused and left alone.
    const QString outside = folders.File(QStringLiteral("form.xml"));
    // The link bears an eight-digit name like that of a real hand-over file, so it has to be
    // refused for being a link and not for its name. The third path starts with the folder but
    // leaves it through "..".
    const QString link = HandOverFolder() + QStringLiteral("/12345678.xml");
    ASSERT_TRUE(QFile::link(outside, link));
    for (const QString& path : QStringList{outside, link, HandOverFolder() + QStringLiteral("/../form.xml")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(later.SendPath(path, 5000));
    }
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Lets late signals arrive before the count is checked, so that a refused path reported after
    // all would show.
    QCoreApplication::processEvents();
    EXPECT_EQ(handedOver.size(), 1);
}

TEST(AppInstanceTest, MessagesAreTakenWholeOneAfterAnother)
{
    QByteArray buffer = FramePathMessage(QStringLiteral("/tmp/cesta/soubor.xml")) + FrameActivateMessage();
    const QByteArray whole = buffer;
    // Sizes 0 to 3 cut the four-byte length, and 4 to 7 cut the content behind it. In both cases
    // nothing is taken and the buffer stays as it was, ready for more bytes to be appended.
    for (qsizetype size = 0; size < 8; ++size) {
        QByteArray part = whole.left(size);
        EXPECT_FALSE(TakeInstanceMessage(part));
        EXPECT_EQ(part, whole.left(size));
    }
    const std::optional<TInstanceMessage> path = TakeInstanceMessage(buffer);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->Kind, TInstanceMessage::TKind::Path);
    EXPECT_EQ(path->Path, QStringLiteral("/tmp/cesta/soubor.xml"));
    EXPECT_EQ(TakeInstanceMessage(buffer)->Kind, TInstanceMessage::TKind::Activate);
    EXPECT_TRUE(buffer.isEmpty());

    // A frame is a big-endian length followed by that many bytes, here 3 and "abc". The size is
    // passed explicitly because the literal begins with zero bytes, which would otherwise end it.
    QByteArray unknown = QByteArray("\0\0\0\3abc", 7);
    EXPECT_EQ(TakeInstanceMessage(unknown)->Kind, TInstanceMessage::TKind::Unknown);
    // The length reads 65537 while only five bytes follow. It must throw on the length alone and
    // not wait for the rest.
    QByteArray oversized = QByteArray("\0\1\0\1path:", 9);
    EXPECT_THROW(TakeInstanceMessage(oversized), EPureError);
}

TEST(AppInstanceTest, HandOverFilesAreRegularFilesOfTheFolder)
{
    const TPrivateUserFolders folders;
    WriteFile(folders.File(QStringLiteral("form.xml")), "<a/>");
    const QString copy = CopyToHandOverFolder(folders.File(QStringLiteral("form.xml")));
    EXPECT_EQ(ReadFile(copy), QByteArray("<a/>"));
    EXPECT_TRUE(IsHandOverFile(copy));
    EXPECT_EQ(AccessBits(HandOverFolder()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Each path fails for a different reason: outside the folder, a name that does not fit, a
    // fitting name on a directory, and an empty path.
    WriteFile(HandOverFolder() + QStringLiteral("/other.xml"), "<a/>");
    ASSERT_TRUE(QDir().mkdir(HandOverFolder() + QStringLiteral("/87654321.xml")));
    for (const QString& path :
         QStringList{folders.File(QStringLiteral("form.xml")), HandOverFolder() + QStringLiteral("/other.xml"),
                     HandOverFolder() + QStringLiteral("/87654321.xml"), QString()})
        EXPECT_FALSE(IsHandOverFile(path)) << path.toStdString();
    EXPECT_ANY_THROW(CopyToHandOverFolder(folders.File(QStringLiteral("missing.xml"))));
}

TEST(AppInstanceTest, ASocketNobodyListensOnIsTakenOver)
{
    const TPrivateUserFolders folders;
    const QString folder = folders.File(QStringLiteral("instances"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // What a killed first instance leaves: a socket file without a listener.
    const QByteArray path = QDir(folder).filePath(Name).toLocal8Bit();
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroing the address leaves a terminator behind the path copied into it.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    // Binding creates the socket file, and closing the socket does not remove it. As listen() is
    // never called, a connection to it is refused.
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(socket);
    ASSERT_TRUE(QFileInfo::exists(QString::fromLocal8Bit(path)));

    TAppInstance instance(Name, folder);
    instance.Register();
    EXPECT_TRUE(instance.IsFirst());
}

// The first instance starts its work between claiming and listening; a start
// in the meantime waits, and finds it listening rather than taking its place.
TEST(AppInstanceTest, ALaterStartWaitsForTheClaimedFirstToListen)
{
    const TPrivateUserFolders folders;
    const QString folder = folders.File(QStringLiteral("instances"));
    TAppInstance first(Name, folder);
    // Claiming alone already makes this instance the first, though it cannot answer anyone yet.
    first.Claim();
    ASSERT_TRUE(first.IsFirst());
    std::atomic<bool> registered = false;
    // Starts as true so that the final check passes only if the thread has stored false. The
    // thread writes it before registered, which is asserted first.
    std::atomic<bool> laterIsFirst = true;
    std::unique_ptr<QThread> later(QThread::create([&] {
        TAppInstance instance(Name, folder);
        instance.Register();
        laterIsFirst = instance.IsFirst();
        registered = true;
    }));
    later->start();
    // A false result means the thread is still running after 300 ms, held inside Register.
    EXPECT_FALSE(later->wait(300));
    EXPECT_FALSE(registered);

    first.Listen();
    // The later start's probe is answered by this thread's event loop.
    for (int i = 0; i < 100 && !later->wait(50); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(registered);
    EXPECT_FALSE(laterIsFirst);
}

TEST(AppInstanceTest, SimultaneousStartsGiveOneFirst)
{
    const TPrivateUserFolders folders;
    const QString folder = folders.File(QStringLiteral("instances"));
    // The latch opens when all eight have registered. Were an instance to go earlier, it would
    // free the first place, and a slower start could rightly take it and make the count two.
    constexpr int starts = 8;
    std::atomic<int> firsts = 0;
    // Every start keeps its instance until all have registered, and frees it
    // in its own thread.
    std::latch registered(starts);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < starts; ++i)
        threads.emplace_back(QThread::create([&firsts, &folder, &registered] {
            TAppInstance instance(Name, folder);
            instance.Register();
            if (instance.IsFirst())
                ++firsts;
            registered.arrive_and_wait();
        }));
    for (const auto& thread : threads)
        thread->start();
    for (const auto& thread : threads)
        thread->wait();
    EXPECT_EQ(firsts, 1);
}

} // namespace
