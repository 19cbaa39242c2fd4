#pragma once

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// Fails unless the page equals the stored one of tests/jmhz/pages, where the
// page style stands as "[JehlaPageCss]"; the page made is then left in the
// working folder for review.
inline void ExpectJehlaPage(QString html, const QString& name)
{
    QFile style(QStringLiteral(":/FILE/JehlaPageCss"));
    if (style.open(QIODevice::ReadOnly))
        html.replace(QString::fromUtf8(style.readAll()), QStringLiteral("[JehlaPageCss]"));
    QFile stored(QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/jmhz/pages/") + name);
    if (stored.open(QIODevice::ReadOnly) && QString::fromUtf8(stored.readAll()) == html)
        return;
    QFile actual(name + QStringLiteral(".actual"));
    if (actual.open(QIODevice::WriteOnly))
        actual.write(html.toUtf8());
    ADD_FAILURE() << name.toStdString() << " differs; the page made is in " << actual.fileName().toStdString();
}
