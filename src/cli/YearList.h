#pragma once

#include <QList>
#include <QString>

#include <optional>

// A list of years as the command line gives it: years and ranges separated by
// commas ("2003-2025", "2010,2014-2016"), each within [low, high]. The years come
// back in the order given, each once; an empty or malformed list is an error.
std::optional<QList<int>> parseYearList(const QString &text, int low, int high, QString *error);
