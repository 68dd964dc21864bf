#pragma once

#include <QString>

#include <optional>

// How a fetch spends its time between steps. The fixed pace keeps the proven pauses;
// the fast pace waits, instead of each pause, for what the next step needs (a page
// loaded and holding its element, a window open, a report arrived), bounded by that
// step's polling limit plus the user's extra time.
enum class FetchPace { Fixed, Fast };

namespace FetchPaces {

// "fixed" / "fast", as the command line spells them.
QString name(FetchPace pace);
std::optional<FetchPace> fromName(const QString &name);

// The setting «Γρήγορη άντληση», kept with the user's other settings (UserSettings).
// Off (the fixed pace) when nothing is kept.
FetchPace load();
bool save(FetchPace pace);

} // namespace FetchPaces
