#include "worksheet/TaxedIncome.h"

#include "worksheet/PersonCodes.h"

#include <QStringList>

#include <initializer_list>

// Every sum is formed left to right in the order the tax rules list its terms, so that
// the result is the same to the last bit as the rules' own arithmetic. The rules are
// templates over the number type: double computes, TracedAmount also explains.

namespace {

// The label of a part: what it is, with the person's own codes it reads ("Εισόδημα
// κωδικών 401, 403"), so that an explanation names codes and never a letter of the
// formula. Made only when the rules explain, within the expression that names the part.
template<typename Num>
auto codesLabel(const PersonCodesOf<Num> &E, const char16_t *what, std::initializer_list<int> codes)
{
    return [&E, what, codes]() -> QString {
        QStringList numbers;
        for (const int code : codes)
            numbers.append(QString::number(E.codeOf(code)));
        return QString::fromUtf16(what).arg(numbers.join(QStringLiteral(", ")));
    };
}

template<typename Num> Num firstPartUpTo2007(const PersonCodesOf<Num> &E)
{
    const Num m = named(minOf(E(163), E(165)), codesLabel(E, u"Μείωση: το μικρότερο των κωδικών %1", { 163, 165 }));
    const Num K = named(minOf(E(151), 0.15 * (E(103) + E(129) + E(143)))
            + minOf(E(157), 0.05 * (E(105) + E(109) + E(145))) + E(159) + minOf(E(181), 0.3 * (E(177) + E(179))),
        u"Κρατήσεις");
    // Not clamped: a large deduction may make it negative and reduce the other parts.
    return named(0.95 * maxOf(E(101), E(909)) + 0.9 * E(103) + 0.95 * maxOf(E(105) - m, Num(0.0)) + 0.95 * E(107)
            + 0.95 * E(109) + 0.95 * (E(111) - E(113)) + 0.9 * E(143) + 0.95 * E(145) + 0.95 * E(147)
            + 0.95 * maxOf(E(141), E(701)) + 0.9 * E(129) - K,
        u"Πρώτο μέρος του εισοδήματος (κανόνες έως 2007)");
}

template<typename Num> Num firstPart2008To2014(const PersonCodesOf<Num> &E, int year)
{
    const Num m = named(minOf(E(163), E(165)), codesLabel(E, u"Μείωση: το μικρότερο των κωδικών %1", { 163, 165 }));
    const Num sigma = named(E(103) + E(121) + E(105) + E(109) + E(129) + E(143) + E(145),
        codesLabel(E, u"Άθροισμα κωδικών %1", { 103, 121, 105, 109, 129, 143, 145 }));
    Num K = minOf(E(151), 0.4 * sigma);
    if (year <= 2010)
        K += minOf(E(157), 0.4 * sigma);
    K += E(159);
    K = named(K, u"Κρατήσεις");
    const Num P = 0.95 * maxOf(E(101), E(909)) + 0.95 * E(103) + 0.95 * E(121) + 0.97 * maxOf(E(105) - m, Num(0.0))
        + E(107) + 0.97 * E(109) + 0.97 * E(123) + (E(111) - E(113)) + 0.95 * E(143) + 0.97 * E(145) + 0.97 * E(147)
        + 0.95 * maxOf(E(141), E(701)) + 0.95 * E(129) + 0.97 * E(125) - K - 0.2 * E(131) - 0.12 * E(133);
    return named(
        maxOf(named(P, u"Πρώτο μέρος πριν το όριο"), Num(0.0)), u"Πρώτο μέρος του εισοδήματος (κανόνες 2008-2014)");
}

template<typename Num> TaxedIncomeOf<Num> upTo2014(const PersonCodesOf<Num> &E, int year)
{
    const Num P = year <= 2007 ? firstPartUpTo2007(E) : firstPart2008To2014(E, year);
    const Num A1 = named(E(291), codesLabel(E, u"Εισόδημα κωδικού %1", { 291 }));
    const Num A2
        = named(E(401) + E(403) + E(405) + E(407), codesLabel(E, u"Εισόδημα κωδικών %1", { 401, 403, 405, 407 }));

    Num A3 = 0.0;
    Num X = 0.0;
    if (year <= 2013) {
        A3 = E(461) + E(919);
        const Num V = named(E(915) - E(335) - E(337) - E(339),
            codesLabel(E, u"Κωδικοί %1: ο πρώτος μείον τους άλλους", { 915, 335, 337, 339 }));
        X = V > A3 ? V - A3 : Num(0.0);
    } else {
        const Num base = E(915) > E(461) ? E(915) - E(335) - E(337) - E(339) : E(461) - E(339);
        A3 = maxOf(base, Num(0.0)) + E(919);
    }
    A3 = named(A3, codesLabel(E, u"Εισόδημα κωδικών %1", { 915, 461, 919 }));
    X = named(X, codesLabel(E, u"Διαφορά που προστίθεται (κωδικοί %1)", { 915, 335, 337, 339, 461, 919 }));

    const Num A4
        = named(E(501) + E(503) + E(505) + E(507), codesLabel(E, u"Εισόδημα κωδικών %1", { 501, 503, 505, 507 }));

    Num A5 = 0.0;
    if (year <= 2009)
        A5 = E(301) + E(303) + E(305) + E(317) + E(321);
    else if (year <= 2013)
        A5 = E(301) + E(303) + E(317) + E(321);
    else
        A5 = E(301) + E(303) + E(317) + E(321) + E(307) + E(309) + E(311) + E(343);
    A5 = named(A5, codesLabel(E, u"Εισόδημα κωδικών %1", { 301, 303, 305, 307, 309, 311, 317, 321, 343 }));

    // Code 397 has no spouse counterpart.
    Num Q = E(173) + E(295);
    if (!E.isSpouse())
        Q += E(397);
    Q = named(Q + E(389) + E(391) + E(411) + E(423) + E(463) + E(509) + E(521), u"Προσθήκες");

    const Num C = named(minOf(E(421) + E(471) + E(513), Q),
        codesLabel(E, u"Αφαίρεση κωδικών %1, έως τις προσθήκες", { 421, 471, 513 }));
    Num D = E(413) + E(423) + E(415) + E(467) + E(511) + E(515);
    if (year == 2014 || X == 0.0)
        D += E(465);
    D = named(D, u"Αφαιρέσεις");

    const Num B = named(P + A1 + A2 + A3 + A4 + A5, u"Βάση εισοδήματος");
    const Num taxed = maxOf(
        named(B + Q - (C + D) + X, u"Βάση εισοδήματος, συν προσθήκες, μείον αφαιρέσεις, συν διαφορά"), Num(0.0));
    return { B, named(taxed, u"Φορολογηθέν εισόδημα") };
}

template<typename Num> TaxedIncomeOf<Num> from2015(const PersonCodesOf<Num> &E)
{
    const Num m = named(minOf(E(163), E(165)), codesLabel(E, u"Μείωση: το μικρότερο των κωδικών %1", { 163, 165 }));
    // The taxpayer's term of codes 515/517 has no spouse counterpart.
    const Num J = named(E.isSpouse() ? Num(0.0) : E(515) - E(517), u"Κωδικός 515 μείον τον κωδικό 517");
    Num P = 0.95 * E(103) + E(101) + 0.95 * E(105) + E(107) + 0.95 * E(109) + 0.95 * E(131) + 0.95 * E(133)
        + 0.95 * E(121) + maxOf(0.95 * (E(111) - E(113)) + J, Num(0.0)) + 0.95 * E(145) + E(149) + 0.95 * E(129)
        + 0.95 * E(143) + E(141) + E(147) - minOf(E(159), J + E(101) + E(141) + E(149)) - m;
    P = named(
        maxOf(named(P, u"Πρώτο μέρος πριν το όριο"), Num(0.0)), u"Πρώτο μέρος του εισοδήματος (κανόνες από 2015)");

    const Num A1
        = named(E(291) + E(667) + E(671) + E(299), codesLabel(E, u"Εισόδημα κωδικών %1", { 291, 667, 671, 299 }));
    const Num A2
        = named(E(401) + E(403) + E(409) + E(427), codesLabel(E, u"Εισόδημα κωδικών %1", { 401, 403, 409, 427 }));
    const Num C2
        = named(minOf(E(413) + E(415), A2), codesLabel(E, u"Αφαίρεση κωδικών %1, έως το εισόδημά τους", { 413, 415 }));
    const Num A3 = named(E(461), codesLabel(E, u"Εισόδημα κωδικού %1", { 461 }));
    const Num C3
        = named(minOf(E(465) + E(467), A3), codesLabel(E, u"Αφαίρεση κωδικών %1, έως το εισόδημά τους", { 465, 467 }));
    const Num R = named(E(351) > 0.0 ? minOf(E(301) + E(303) + E(321), E(351)) : Num(0.0),
        codesLabel(E, u"Αφαίρεση κωδικών %1, έως τον τελευταίο", { 301, 303, 321, 351 }));
    const Num A5 = named(maxOf(E(301) + E(303) + E(321) + E(325) + E(307) + E(309) + E(311) + E(343) - R, Num(0.0)),
        codesLabel(E, u"Εισόδημα κωδικών %1", { 301, 303, 321, 325, 307, 309, 311, 343 }));
    const Num A6 = named(maxOf(E(829) + E(865) - E(871) - E(873), Num(0.0)),
        codesLabel(E, u"Εισόδημα κωδικών %1", { 829, 865, 871, 873 }));
    const Num A7 = named(E(255) + E(251), codesLabel(E, u"Εισόδημα κωδικών %1", { 255, 251 }));
    const Num A8 = named(E(395), codesLabel(E, u"Εισόδημα κωδικού %1", { 395 }));
    const Num Q
        = named(E(171) + E(295) + E(669) + E(673) + E(263) + E(389) + E(391) + E(393) + E(411) + E(463), u"Προσθήκες");
    const Num C1 = named(minOf(Num(0.0), Q), u"Αρνητικές προσθήκες");

    const Num B = named(P + A1 + A2 + A3 + A5 + A6 + A7 + A8, u"Βάση εισοδήματος");
    const Num taxed
        = maxOf(named(B + Q - (C1 + C2 + C3), u"Βάση εισοδήματος, συν προσθήκες, μείον αφαιρέσεις"), Num(0.0));
    return { B, named(taxed, u"Φορολογηθέν εισόδημα") };
}

} // namespace

template<typename Num> TaxedIncomeOf<Num> personTaxedIncome(const E1Values &e1, Person person, int year)
{
    const PersonCodesOf<Num> E(e1, person);
    return year <= 2014 ? upTo2014(E, year) : from2015(E);
}

template TaxedIncome personTaxedIncome<double>(const E1Values &, Person, int);
template TracedTaxedIncome personTaxedIncome<TracedAmount>(const E1Values &, Person, int);
