#pragma once

#include "records/WorksheetBackups.h"

#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;

// «Προηγούμενες εκδόσεις...»: the kept versions of one worksheet, newest first, each
// shown by the time it was replaced; «Επαναφορά» chooses the selected one.
class WorksheetVersionsDialog : public QDialog
{
    Q_OBJECT

public:
    static const QString Title;
    static const QString NoVersionsMessage;

    explicit WorksheetVersionsDialog(const QString &worksheetFile, QWidget *parent = nullptr);

    QListWidget *versionList() const { return m_list; }
    QPushButton *restoreButton() const { return m_restore; }
    const QList<WorksheetBackups::Version> &versions() const { return m_versions; }
    // The version chosen with «Επαναφορά», when the dialog was accepted.
    std::optional<WorksheetBackups::Version> chosenVersion() const;

private:
    QList<WorksheetBackups::Version> m_versions;
    QListWidget *m_list = nullptr;
    QPushButton *m_restore = nullptr;
};
