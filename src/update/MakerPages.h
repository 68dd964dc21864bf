#pragma once

#include <QString>
#include <QUrl>

// The maker's web pages on the update service host.
namespace MakerPages {

QUrl promoPage(const QString &base); // "/versions/KEROVAN2026/editorial.html"
QUrl helpPage(const QString &base); // "/apps_extras/KEROVAN2026/dt_help.html"
QUrl homePage(const QString &base); // the host's root
// Where a user fetches a new installer by hand: "/versions/KEROVAN2026/download.html".
QUrl downloadPage(const QString &base);

} // namespace MakerPages
