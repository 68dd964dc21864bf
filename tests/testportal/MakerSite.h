#pragma once

#include "testportal/PortalSite.h"

#include <QString>

#include <optional>

// The maker's pages that the program opens, answered by the local portal so that the
// demo reaches no address outside the machine: the update service (enabled, with
// this build's version, so a check finds nothing newer), the promo page, the help
// page and the download page. The demo gives the portal's address as the update base.
namespace MakerSite {

// The answer for a path of the maker's site; nullopt for every other path.
std::optional<PortalReply> answer(const QString &path);

} // namespace MakerSite
