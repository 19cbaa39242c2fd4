#include "database/Dbase.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "foundation/system/TPureVersion.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The program's version comes from the build (the project's version); what
// else names a version follows it: the release notes head with the program's
// major and minor number, and the database the program creates is never
// newer than the program. The database keeps its own step numbers, which the
// databases out there carry.
TEST(ProgramVersionTest, TheReleaseNotesAndTheDatabaseFollowTheProgramsVersion)
{
    const PureRef<YPureVersion> program = ApplicationVersionInfo()->GetFileVersion();

    QFile notes(QStringLiteral(DOKALIS_SOURCE_DIR "/app/History.html"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly)) << notes.errorString().toStdString();
    const QRegularExpressionMatch heading =
        QRegularExpression(QStringLiteral("<h2>Dokalis ([^<]*)</h2>")).match(QString::fromUtf8(notes.readAll()));
    ASSERT_TRUE(heading.hasMatch());
    EXPECT_EQ(heading.captured(1), program->FormatVersion(QStringLiteral("%d.%.2d")));

    const PureRef<YPureVersion> database = TPureVersion::CreateFromText(SupportedDbaseVersion(), QStringLiteral("."));
    EXPECT_FALSE(database->IsGreaterThan(program.get(), 3))
        << SupportedDbaseVersion().toStdString() << " " << program->ToString().toStdString();
}

} // namespace
