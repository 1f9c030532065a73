#include "exchange/SaveAs.h"

#include "codec/JpegEncoder.h"
#include "exchange/Handlers.h"
#include "exchange/SaveSnapshot.h"
#include "exchange/SavedFolder.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/PictureBox.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace exchange {

QList<SaveAsType> saveAsTypes()
{
    QList<SaveAsType> types{
        {{QStringLiteral("PNG 图片"), {QStringLiteral("png")}}, PictureFormat::Png},
        {{QStringLiteral("JPEG 图片"), {QStringLiteral("jpg"), QStringLiteral("jpeg")}}, PictureFormat::Jpeg},
    };
    if (QImageWriter::supportedImageFormats().contains("webp"))
        types.append({{QStringLiteral("WebP 图片"), {QStringLiteral("webp")}}, PictureFormat::WebP});
    return types;
}

QByteArray encodePicture(const QImage &picture, PictureFormat format)
{
    if (picture.isNull())
        return {};
    if (format == PictureFormat::Jpeg)
        return codec::encodeJpeg(picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == PictureFormat::Png ? "png" : "webp");
    // The WebP plugin writes lossless at the highest quality.
    if (format == PictureFormat::WebP)
        writer.setQuality(100);
    if (!writer.write(picture))
        return {};
    return bytes;
}

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // Closing can be where a deferred write error shows.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

int publish(int dirFd, const QByteArray &temporary, const QByteArray &name, bool replace)
{
    if (replace)
        return ::renameat(dirFd, temporary.constData(), dirFd, name.constData()) == 0 ? 0 : errno;
    if (::renameat2(dirFd, temporary.constData(), dirFd, name.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // A hard link refuses an existing name as well; the temporary name goes after it.
    if (::linkat(dirFd, temporary.constData(), dirFd, name.constData(), 0) != 0)
        return errno;
    ::unlinkat(dirFd, temporary.constData(), 0);
    return 0;
}

} // namespace

WriteOutcome writeFileAtomically(const QString &path, QByteArrayView bytes, bool replace, const SaveOptions &options)
{
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    if (!info.isAbsolute() || name.isEmpty() || name == "." || name == "..")
        return {false, EINVAL};
    Descriptor dir(::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return {false, errno};

    QByteArray temporary;
    int fd = -1;
    for (int tries = 0; tries < 100 && fd < 0; ++tries) {
        temporary = ".zanvo-save-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        fd = ::openat(dir.get(), temporary.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return {false, errno};
    }
    Descriptor file(fd);
    if (file.get() < 0)
        return {false, EEXIST};

    // A replaced file keeps its permissions.
    struct stat existing {};
    if (replace && ::fstatat(dir.get(), name.constData(), &existing, 0) == 0)
        ::fchmod(file.get(), existing.st_mode & 07777);

    const WriteFunction &write = options.write ? options.write : WriteFunction(writeAllBytes);
    errno = 0;
    int error = 0;
    if (!write(file.get(), bytes) || ::fsync(file.get()) != 0)
        error = errno ? errno : EIO;
    if (!file.close() && error == 0)
        error = errno ? errno : EIO;
    if (error == 0)
        error = publish(dir.get(), temporary, name, replace);
    if (error != 0) {
        ::unlinkat(dir.get(), temporary.constData(), 0);
        return {false, error};
    }
    return {true, 0};
}

QString failureReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("没有写入这个文件夹的权限");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("磁盘空间不足");
    case EROFS: return QStringLiteral("文件夹只读");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("文件夹不存在");
    case EEXIST: return QStringLiteral("文件已存在");
    case EISDIR: return QStringLiteral("这是一个文件夹");
    case ENAMETOOLONG: return QStringLiteral("文件名太长");
    default: return QStringLiteral("无法写入文件 (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

SaveAsResult saveAsRequested(Context &ctx, SaveAsSession &session)
{
    const ui::Controls &c = ctx.ui();
    const QList<SaveAsType> offered = saveAsTypes();
    QList<ui::FileType> types;
    for (const SaveAsType &t : offered)
        types.append(t.type);
    if (session.lastFolder.isEmpty() && session.firstFolder)
        session.lastFolder = session.firstFolder();
    const SaveFileChooser choose =
        session.choose ? session.choose : [&c](const QString &folder, const QList<ui::FileType> &t) {
            return ui::askSaveFile(&c.window, folder, t);
        };
    const std::optional<ui::ChosenFile> chosen = choose(session.lastFolder, types);
    if (!chosen)
        return SaveAsResult::Cancelled;
    session.lastFolder = QFileInfo(chosen->path).absolutePath();

    const auto fail = [&c](const QString &reason) {
        c.saveButton.setCaption(QStringLiteral("保存失败"));
        c.saveButton.setToolTip(reason);
        return SaveAsResult::Failed;
    };
    const int type = ui::fileTypeOf(chosen->path, types);
    if (type < 0)
        return fail(QStringLiteral("不支持这种文件类型"));
    const QImage picture = composePictureArea(c, c.pictureArea.width(), c.pictureArea.height());
    const QByteArray bytes = encodePicture(picture, offered[type].format);
    if (bytes.isEmpty())
        return fail(QStringLiteral("无法生成图片"));
    // Without the user's yes an existing file stays: the write then refuses its name.
    const WriteOutcome outcome = writeFileAtomically(chosen->path, bytes, chosen->replaceConfirmed, session.file);
    if (!outcome.written)
        return fail(failureReason(outcome.error));
    c.saveButton.setCaption(QStringLiteral("保存成功!!"));
    noteSaved(ctx, chosen->path);
    return SaveAsResult::Saved;
}

} // namespace exchange
