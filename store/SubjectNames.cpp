/*
 * Cleans subject names through a chain of text steps and turns texts into parts of file names.
 * NormalizeSubjectName calls both strippers, and each step relies on what the one before it left
 * at the ends of the text. The strippers walk fixed tables once, comparing by the user's locale
 * without regard to case. Nothing but constant tables is kept between calls.
 */
#include "store/SubjectNames.h"

#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"

#include <array>

namespace {

constexpr qsizetype MaxSubjectNameLength = 70;

// Compared by the user's locale, ignoring case.
bool SameLocaleText(QStringView a, const QString& b)
{
    return CompareLocaleStrings(a.toString(), b, true) == 0;
}

} // namespace

QString NormalizeSubjectName(const QString& name)
{
    // Quotes and brackets go first, because a title or legal form is matched only at the very
    // start or end of the text.
    QString result = RemoveChars(TrimText(name), QStringLiteral("[]\"'"));
    result = StripAcademicTitles(result);
    // A form after a comma already falls here: "Alfa, s.r.o." becomes "Alfa". StripLegalForms then
    // serves names written without the comma.
    result = TrimText(result.section(u',', 0, 0));
    result = TrimText(StripLegalForms(result));
    // Cut last, so that removed titles and forms do not use up the 70 characters.
    result.truncate(MaxSubjectNameLength);
    return result;
}

QString StripAcademicTitles(const QString& name)
{
    // The order matters: a title is looked for only once, after the ones before it.
    static const std::array<QString, 11> titles = {
        QStringLiteral("MUDR."), QStringLiteral("MVDR."), QStringLiteral("JUDR."), QStringLiteral("MGR."),
        QStringLiteral("PHDR."), QStringLiteral("RNDR."), QStringLiteral("ING."),  QStringLiteral("ARCH."),
        QStringLiteral("BC."),   QStringLiteral("MGA."),  QStringLiteral("PAEDR.")};
    QString result = TrimText(name);
    // "Mgr. Ing. Novák" loses both titles, since MGR. stands before ING. in the table; "Ing. Mgr.
    // Novák" keeps "Mgr.", whose turn has passed when ING. is removed.
    for (const QString& title : titles) {
        if (result.size() >= title.size() && SameLocaleText(QStringView(result).left(title.size()), title))
            result = TrimText(result.mid(title.size()));
    }
    return result;
}

QString StripLegalForms(const QString& name)
{
    // The order matters: an ending is looked for only once, after the ones before it.
    static const std::array<QString, 25> endings = {
        QStringLiteral("v likvidaci"),
        QStringLiteral("s.r.o"),
        QStringLiteral("s.r.o."),
        QStringLiteral("s. r.o."),
        QStringLiteral("s.r. o."),
        QStringLiteral("s. r. o."),
        QStringLiteral("spol. s r. o."),
        QStringLiteral("spol. s r.o."),
        QStringLiteral("spol.s r.o."),
        QStringLiteral("spol.sr.o."),
        QStringLiteral("spol.s.r.o."),
        QStringLiteral("společnost s ručením omezeným"),
        QStringLiteral("a.s."),
        QStringLiteral("a. s."),
        QStringLiteral("akciová společnost"),
        QStringLiteral("v.o.s."),
        QStringLiteral("v. o. s."),
        QStringLiteral("v. o.s."),
        QStringLiteral("v.o. s."),
        QStringLiteral("veřejná obchodní společnost"),
        QStringLiteral("k.s."),
        QStringLiteral("k. s."),
        QStringLiteral("komanditní společnost"),
        QStringLiteral("družstvo"),
        QStringLiteral("výrobní družstvo")};
    const QString trailing = QStringLiteral(", -");
    QString result = TrimText(name);
    for (const QString& ending : endings) {
        if (result.size() >= ending.size() && SameLocaleText(QStringView(result).right(ending.size()), ending)) {
            result.chop(ending.size());
            // Brings the next ending to the edge of the text: "Alfa s.r.o. v likvidaci" first
            // becomes "Alfa s.r.o.", which the later "s.r.o." entry then shortens to "Alfa".
            result = TrimRightChars(result, trailing);
        }
    }
    return result;
}

QString SafeFileNameText(const QString& text)
{
    QString result = RemoveChars(text, QStringLiteral(".*!?@#$%^~\"'"));
    result = TranslateChars(result, QStringLiteral("\\/:&"), QStringLiteral("----"));
    return StripCzechDiacritics(result);
}

QString StripCzechDiacritics(const QString& text)
{
    // Letters pair by position, so both texts must keep the same length and order: "ř" and "r" are
    // each the tenth.
    static const QString accented = QStringLiteral("áčďĎéěíňóřšťúůýžÁČÉĚÍŇÓŘŠŤÚŮÝŽ");
    static const QString plain = QStringLiteral("acdDeeinorstuuyzACEEINORSTUUYZ");
    return TranslateChars(text, accented, plain);
}
