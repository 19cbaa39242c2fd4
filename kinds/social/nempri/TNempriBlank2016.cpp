#include "kinds/social/nempri/TNempriBlank2016.h"

#include "kinds/social/common/AttachmentPageFiles.h"

QStringList TNempriBlank2016::AttachmentFilters(const QStringList& extensions) const
{
    // The dialog reads its patterns from the last brackets, separated by blanks.
    return {QStringLiteral("Soubory příloh (%1) (%2)")
                .arg(extensions.join(QStringLiteral(", ")), AttachmentFileMasks(extensions).join(u' ')),
            QStringLiteral("Všechny soubory (*)")};
}
