#include "kinds/social/nempri/TNempriBlank2016.h"

QStringList TNempriBlank2016::AttachmentFilters(const QStringList& extensions) const
{
    // The dialog reads its patterns from the last brackets, separated by blanks.
    return {QStringLiteral("Soubory příloh (%1) (%2)")
                .arg(extensions.join(QStringLiteral(", ")), AttachmentMasks(extensions).join(u' ')),
            QStringLiteral("Všechny soubory (*)")};
}
