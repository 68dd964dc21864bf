#pragma once

#include <QString>

class E1Values;

// Reads the "code: amount" tokens of an assessment report's text into the E1 values.
// A token is three decimal digits right before a colon, then the amount text up to
// the next space. For years after 2014 the report's codes 115 and 117 are stored as
// 515 and 517. An amount that does not parse leaves its slot as it was; a code that
// occurs twice keeps the later value.
void readAssessmentText(const QString &text, int year, E1Values &values);
