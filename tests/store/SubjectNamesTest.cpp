/*
 * Checks the functions that clean subject names and turn text into file names, by exact comparison
 * of input and result. A test fills a table of pairs and hands it to ExpectAll with the function
 * under test. Several rows are there for the order of the stripping steps, so reordering titles or
 * endings in the tested code changes their results.
 */
#include "store/SubjectNames.h"

#include <gtest/gtest.h>

namespace {

struct TNameCase
{
    const char* Name;
    const char* Expected;
};

// N is deduced from the array, so a table can grow without a count to update. EXPECT_EQ lets the
// loop go on after a mismatch, and the streamed name tells which row failed.
template <std::size_t N, class F>
void ExpectAll(const TNameCase (&cases)[N], F&& function)
{
    for (const TNameCase& c : cases)
        EXPECT_EQ(function(QString::fromUtf8(c.Name)), QString::fromUtf8(c.Expected)) << c.Name;
}

} // namespace

TEST(SubjectNames, StripAcademicTitlesTriesEachTitleOnceInItsOrder)
{
    // The dot belongs to the title: "ing.Jan" loses it despite case and the absent space, while
    // "Ingrid" stays whole. A title after the name is kept.
    const TNameCase cases[] = {
        // "MGR." comes before "ING.", so a later "Mgr." stays.
        {"Ing. Mgr. Jan Novák", "Mgr. Jan Novák"},
        {"MUDr. Ing. Petr Svoboda", "Petr Svoboda"},
        {"  Bc.  Eva Malá ", "Eva Malá"},
        {"ing.Jan", "Jan"},
        {"Ingrid Nováková", "Ingrid Nováková"},
        {"PaedDr. Hana", "PaedDr. Hana"},
        {"PaedR. Hana", "Hana"},
        {"Jan Novák, Ing.", "Jan Novák, Ing."},
        {"", ""},
    };
    ExpectAll(cases, StripAcademicTitles);
}

TEST(SubjectNames, StripLegalFormsTriesEachEndingOnceInItsOrder)
{
    // One ending can uncover another: "Gama a.s. v likvidaci" first loses "v likvidaci", then
    // "a.s.".
    const TNameCase cases[] = {
        // "družstvo" comes before "výrobní družstvo".
        {"Kov, výrobní družstvo", "Kov, výrobní"},
        {"Firma s.r.o.", "Firma"},
        {"Firma s.r.o", "Firma"},
        {"Firma, s. r. o.", "Firma"},
        {"ALFA SPOL. S R.O.", "ALFA"},
        {"Beta společnost s ručením omezeným", "Beta"},
        {"Gama a.s. v likvidaci", "Gama"},
        // "v likvidaci" was tried before "a.s." was removed.
        {"Gama v likvidaci a.s.", "Gama v likvidaci"},
        {"Stavby - k.s.", "Stavby"},
        {"Delta akciová společnost", "Delta"},
        {"Novák a syn v.o.s.", "Novák a syn"},
        {"Mlékárna družstvo", "Mlékárna"},
        {"Prodejna", "Prodejna"},
        {"Kras.", "Kras."},
    };
    ExpectAll(cases, StripLegalForms);
}

TEST(SubjectNames, NormalizeSubjectName)
{
    // Text from the comma on is dropped, so "Praha 4" goes although it is no legal form.
    const TNameCase cases[] = {
        {" Ing. 'Jan' Novák, Praha 4 ", "Jan Novák"},
        {"\"ALFA\" spol. s r.o.", "ALFA"},
        {"[BETA] a.s.", "BETA"},
        {"\tGAMA, a.s.\n", "GAMA"},
        {"Mgr. Eva Malá - k.s.", "Eva Malá"},
        {"", ""},
    };
    ExpectAll(cases, NormalizeSubjectName);
}

TEST(SubjectNames, NormalizeSubjectNameKeepsSeventyCharacters)
{
    // The limit counts characters, not UTF-8 bytes, of which "ž" takes two. The closing "X" shows
    // that the seventieth character survives.
    const QString seventy = QString(69, u'ž') + u'X';
    EXPECT_EQ(NormalizeSubjectName(seventy), seventy);
    EXPECT_EQ(NormalizeSubjectName(seventy + QStringLiteral("tail")), seventy);
    // The legal form goes before the name is cut.
    EXPECT_EQ(NormalizeSubjectName(seventy + QStringLiteral(" s.r.o.")), seventy);
}

TEST(SubjectNames, SafeFileNameText)
{
    // Slashes, backslashes, colons and "&" become hyphens, while dots and quotes vanish, so
    // "../../" leaves "--". Spaces around removed characters are not merged.
    const TNameCase cases[] = {
        {"Žluťoučký kůň: \"Test\" a/b\\c & d.pdf?", "Zlutoucky kun- Test a-b-c - dpdf"},
        {"../../etc/passwd", "--etc-passwd"},
        {"100% *zisk* !? @#$^~ 'x'", "100 zisk   x"},
        {"Ďáblice ä ĺ ľ", "Dablice ä ĺ ľ"},
    };
    ExpectAll(cases, SafeFileNameText);
}

TEST(SubjectNames, StripCzechDiacriticsCoversThirtyLetters)
{
    EXPECT_EQ(StripCzechDiacritics(QStringLiteral("áčďĎéěíňóřšťúůýžÁČÉĚÍŇÓŘŠŤÚŮÝŽ")),
              QStringLiteral("acdDeeinorstuuyzACEEINORSTUUYZ"));
    EXPECT_EQ(StripCzechDiacritics(QStringLiteral("äöüĺľŕ")), QStringLiteral("äöüĺľŕ"));
}
