/*
 * Exercises a picture object through its ways of being filled: a stream, a file path and an
 * address, plus copying from another picture. The tests build small inputs in memory or in a
 * temporary folder, load them and read back size, pixels, frame number and emptiness. They pin
 * down which failures throw and which leave the picture empty. The last test covers lookup in a
 * cache, keyed by the address, and in a container, keyed by an item name.
 */
#include "ui/html/THtmlPicture.h"

#include "foundation/object/Exception.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFolder.h"
#include "ui/html/TPictureContainer.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString ApplyIcon = QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-apply-16.png");

// A GIF of a 3 x 2 screen with two 1 x 1 frames at its top left: black, then white.
QByteArray TwoFrameGif()
{
    const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 3, 0, 2, 0, 0x80, 0, 0, // screen, two-colour table
        0, 0, 0, 0xFF, 0xFF, 0xFF,                             // black, white
        0x21, 0xF9, 4, 4, 0, 0, 0, 0,                          // frame 1: control extension
        0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0,     // index 0
        0x21, 0xF9, 4, 4, 0, 0, 0, 0,                          // frame 2
        0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 1, 0,     // index 1
        0x3B,
    };
    // The size is passed explicitly because the data holds zero bytes; a QByteArray built from the
    // pointer alone would stop at the first one. QByteArray copies the bytes, so the local array
    // may go out of scope.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

// The bytes come by value because QBuffer works on a QByteArray it does not own, which must
// outlive it. An exception from LoadFromStream passes through to the caller.
void Load(THtmlPicture& picture, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    picture.LoadFromStream(&buffer);
}

} // namespace

TEST(THtmlPicture, GifShowsTheSelectedFrame)
{
    THtmlPicture picture;
    Load(picture, TwoFrameGif());
    EXPECT_TRUE(picture.IsGifFile());
    EXPECT_EQ(picture.GetFrameCount(), 2);
    // Width and height are those of the 3 x 2 screen, not of the 1 x 1 frames.
    EXPECT_EQ(picture.GetMaxWidth(), 3);
    EXPECT_EQ(picture.GetMaxHeight(), 2);
    EXPECT_EQ(QColor(picture.GetImage().pixel(0, 0)), QColor(Qt::black));
    int changes = 0;
    // Set after loading, so the count covers SetFrame alone.
    picture.OnFrameChange = [&](THtmlPicture*) { ++changes; };
    // Frames count from 1, so 2 selects the white one.
    picture.SetFrame(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(QColor(picture.GetImage().pixel(0, 0)), QColor(Qt::white));

    THtmlPicture copy;
    copy.Assign(&picture);
    // Assign copies the picture but not the selected frame: the source stands at 2, the copy
    // starts at 1 and shows black.
    EXPECT_EQ(copy.GetFrame(), 1);
    EXPECT_EQ(QColor(copy.GetImage().pixel(0, 0)), QColor(Qt::black));
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.GetEmpty());
}

TEST(THtmlPicture, BrokenBytesRaiseFromAStreamButNotFromAFile)
{
    THtmlPicture picture;
    try {
        Load(picture, QByteArray("not a picture at all"));
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Could not load image. Invalid format"));
    }
    EXPECT_TRUE(picture.GetEmpty());
    EXPECT_THROW(Load(picture, QByteArray()), Exception);
    // A null stream is accepted quietly, unlike an empty one; an exception here would fail the
    // test.
    picture.LoadFromStream(nullptr);

    TestFolder folder;
    const QString path = folder.File(QStringLiteral("broken.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("garbage");
    // Closing flushes the bytes to disk before the picture reads them.
    file.close();
    picture.LoadFromFile(path);
    EXPECT_TRUE(picture.GetEmpty());
    picture.LoadFromFile(folder.File(QStringLiteral("missing.png")));
    EXPECT_TRUE(picture.GetEmpty());
    // The same object still loads a good picture after the failed attempts.
    picture.LoadFromFile(ApplyIcon);
    EXPECT_FALSE(picture.GetEmpty());
}

TEST(THtmlPicture, AddressesLoadOnlyThePicturesTheProgramCarries)
{
    TLogCapture log;
    struct TCase
    {
        QString Url;
        bool Loads;
        bool Logged;
    };
    const TCase cases[] = {
        {QStringLiteral("RES://qt-project.org/styles/commonstyle/images/standardbutton-apply-16.png"), true, false},
        {QStringLiteral("res://no/such/resource.png"), false, false},
        {QStringLiteral("FILE://") + ApplyIcon, true, false},
        {QStringLiteral("file:///etc/hostname"), false, true},
        {QStringLiteral("https://example.cz/logo.png"), false, false},
    };
    for (const TCase& c : cases) {
        // The log is shared by the cases, so each one is judged by growth from this count.
        const qsizetype logged = log.Lines().size();
        THtmlPicture picture;
        picture.LoadFromURL(c.Url);
        // The address is kept as the identifier even when nothing was loaded.
        EXPECT_EQ(picture.GetIdentifier(), c.Url);
        EXPECT_EQ(!picture.GetEmpty(), c.Loads) << c.Url.toStdString();
        EXPECT_EQ(log.Lines().size() > logged, c.Logged) << c.Url.toStdString();
    }
    // A resource that is not a picture is an error of the program's own data.
    THtmlPicture notAPicture;
    EXPECT_THROW(notAPicture.LoadFromURL(QStringLiteral("RES://qpdf/qpdfa_metadata.xml")), Exception);
}

TEST(THtmlPicture, CacheAndContainerFindTheirPictures)
{
    THtmlPictureCache cache;
    THtmlPicture* first = cache.AddPicture();
    first->LoadFromURL(QStringLiteral("RES://a"));
    EXPECT_EQ(cache.FindPicture(QStringLiteral("RES://a")), first);
    // The cache compares addresses case-sensitively, whereas the container below finds "Logo" as
    // "LOGO".
    EXPECT_EQ(cache.FindPicture(QStringLiteral("res://a")), nullptr);
    cache.ClearPictures();
    EXPECT_EQ(cache.Count(), 0);

    TPictureContainer container;
    TPictureItem& logo = container.Add();
    logo.SetName(QStringLiteral("Logo"));
    logo.SetTag(5);
    logo.GetPicture().LoadFromFile(ApplyIcon);
    EXPECT_EQ(container.FindPicture(QStringLiteral("LOGO")), &logo.GetPicture());
    EXPECT_EQ(container.FindPicture(QStringLiteral("other")), nullptr);
    TPictureItem& copy = container.Add();
    copy.Assign(logo);
    EXPECT_EQ(copy.GetName(), QStringLiteral("Logo"));
    EXPECT_EQ(copy.GetTag(), 5);
    EXPECT_EQ(copy.GetPicture().GetData(), logo.GetPicture().GetData());
    // Both items are now called Logo; the one added first wins.
    EXPECT_EQ(container.FindPicture(QStringLiteral("logo")), &logo.GetPicture());
}
