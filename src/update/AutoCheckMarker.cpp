#include "update/AutoCheckMarker.h"

#include "base/BuildYear.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool AutoCheckMarker::exists()
{
    return QFileInfo::exists(BuildYear::AutoCheckMarker);
}

Status AutoCheckMarker::setStartupCheck(bool enabled)
{
    if (enabled) {
        if (exists())
            QFile::remove(BuildYear::AutoCheckMarker);
        return Status::success();
    }
    QSaveFile file(BuildYear::AutoCheckMarker);
    const QByteArray content("Not OK\r\n");
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου «%1»: %2")
                                   .arg(BuildYear::AutoCheckMarker, file.errorString()));
    }
    return Status::success();
}
