#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The user's choices that outlive a run (the folders of the last workbook and PDF,
// the fetch pace): one INI file in the user's configuration folder,
// "Kerovan/Kerovan26.ini". Never the data folder, which holds data files only.
namespace UserSettings {

std::unique_ptr<QSettings> open();

// The name «Συντάχθηκε από» of the printed report shows; empty until the user gives one.
QString preparerName();
void setPreparerName(const QString &name);

} // namespace UserSettings
