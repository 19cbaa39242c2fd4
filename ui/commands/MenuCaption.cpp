/*
 * Turns "A & B" into "A && B", working on a copy.
 */
#include "ui/commands/MenuCaption.h"

QString MenuCaptionOf(const QString& text)
{
    QString caption = text;
    return caption.replace(u'&', QStringLiteral("&&"));
}
