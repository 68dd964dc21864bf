#include "export/ExportFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace ExportFile {

QString shownPath(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

Status save(const QString &fileName, const std::function<Status(QIODevice *)> &write)
{
    const QFileInfo info(fileName);
    if (!info.absoluteDir().exists())
        return Status::failure(
            QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου «%1»: ο φάκελος «%2» δεν υπάρχει.")
                .arg(shownPath(fileName), shownPath(info.dir().path())));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου «%1»: %2")
                                   .arg(shownPath(fileName), file.errorString()));
    if (const Status written = write(&file); !written) {
        file.cancelWriting();
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου «%1»: %2")
                                   .arg(shownPath(fileName), file.errorString()));
    }
    if (!file.commit())
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η αποθήκευση του αρχείου «%1»: %2")
                                   .arg(shownPath(fileName), file.errorString()));
    return Status::success();
}

} // namespace ExportFile
