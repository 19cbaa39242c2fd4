/*
 * Keeps one record of constants per supported year and returns a reference to it. The records are
 * static, so a caller may hold the reference as long as the program runs.
 */
#include "kinds/social/osvc/OsvcConstants.h"

#include "foundation/object/Exception.h"

const TOsvcConstants& OsvcConstants(const QString& year)
{
    static const TOsvcConstants year2005{false, {}, {}, {}, {}, {}, {}, {}};
    static const TOsvcConstants year2006{true, 45200, 3767, 4709, 1884, 5035, 2014, 40500};
    static const TOsvcConstants year2007{true, 48334, 4028, 5035, 2014, 5390, 2156, 86240};
    if (year == u"2005")
        return year2005;
    if (year == u"2006")
        return year2006;
    if (year == u"2007")
        return year2007;
    throw EPureError(QStringLiteral("The self-employed overview has no year %1.").arg(year));
}
