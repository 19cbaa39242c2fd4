/*
 * Packs the form's XML into a zip archive with libzip and returns the archive's bytes. WriteZip
 * builds the file in a scratch folder and ZipFormular reads it back; a libzip failure on the way
 * becomes EFCreateError with libzip's own reason.
 */
#include "channels/epo/FormularZip.h"

#include "foundation/system/VexCommon.h"
#include "foundation/system/TScratchFolder.h"
#include "foundation/text/PureFormat.h"

#include <QFile>
#include <memory>
#include <zip.h>

namespace {

constexpr zip_uint32_t ZlibDefaultLevel = 6;

[[noreturn]] void RaiseZipError(const QString& fileName, const QString& reason)
{
    throw EFCreateError(PureFormat(QStringLiteral("Cannot create file \"%s\". %s"), fileName, reason));
}

void WriteZip(const QString& fileName, const QByteArray& formXml)
{
    int error = 0;
    // ZIP_EXCL makes an already existing file an error, so entries are never added to an old
    // archive.
    zip_t* zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!zip) {
        zip_error_t reason;
        // No archive exists to ask for the error here, so the text is made from the bare code.
        zip_error_init_with_code(&reason, error);
        const QString text = QString::fromUtf8(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        RaiseZipError(fileName, text);
    }
    // The last argument 0 leaves the buffer with the caller. libzip reads it only in zip_close, so
    // formXml must stay unchanged until then.
    zip_source_t* source = zip_source_buffer(zip, formXml.constData(), static_cast<zip_uint64_t>(formXml.size()), 0);
    const zip_int64_t index = source ? zip_file_add(zip, "Formular.xml", source, ZIP_FL_ENC_UTF_8) : -1;
    // A successful zip_file_add takes over the source; only after a failure must it be freed here.
    // Freeing a null source does nothing.
    if (index < 0)
        zip_source_free(source);
    // libzip's own default is the slowest level, which costs several times
    // the time of zlib's default for a few per cent of a form's size.
    if (index < 0 || zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, ZlibDefaultLevel) != 0) {
        // The text belongs to the archive and must be copied before zip_discard frees it.
        const QString text = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        RaiseZipError(fileName, text);
    }
    // The file is written only now. A failed zip_close leaves the archive open, so it still has to
    // be discarded.
    if (zip_close(zip) != 0) {
        const QString text = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        RaiseZipError(fileName, text);
    }
}

} // namespace

QByteArray ZipFormular(const QByteArray& formXml)
{
    const TScratchFolder folder;
    const QString fileName = folder.File(QStringLiteral("Formular.zip"));
    WriteZip(fileName, formXml);
    // Declared after folder, so it is closed before the folder is removed.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(PureFormat(QStringLiteral("Cannot open file \"%s\". %s"), fileName, file.errorString()));
    return file.readAll();
}
