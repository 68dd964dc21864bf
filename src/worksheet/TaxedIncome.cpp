#include "worksheet/TaxedIncome.h"

#include "worksheet/PersonCodes.h"

#include <algorithm>

// Every sum is formed left to right in the order the tax rules list its terms, so that
// the result is the same to the last bit as the rules' own arithmetic.

namespace {

double firstPartUpTo2007(const PersonCodes &E)
{
    const double m = std::min(E(163), E(165));
    const double K = std::min(E(151), 0.15 * (E(103) + E(129) + E(143)))
        + std::min(E(157), 0.05 * (E(105) + E(109) + E(145)))
        + E(159)
        + std::min(E(181), 0.3 * (E(177) + E(179)));
    // Not clamped: a large deduction may make it negative and reduce the other parts.
    return 0.95 * std::max(E(101), E(909)) + 0.9 * E(103) + 0.95 * std::max(E(105) - m, 0.0) + 0.95 * E(107)
        + 0.95 * E(109)
        + 0.95 * (E(111) - E(113))
        + 0.9 * E(143) + 0.95 * E(145) + 0.95 * E(147)
        + 0.95 * std::max(E(141), E(701)) + 0.9 * E(129)
        - K;
}

double firstPart2008To2014(const PersonCodes &E, int year)
{
    const double m = std::min(E(163), E(165));
    const double sigma = E(103) + E(121) + E(105) + E(109) + E(129) + E(143) + E(145);
    double K = std::min(E(151), 0.4 * sigma);
    if (year <= 2010)
        K += std::min(E(157), 0.4 * sigma);
    K += E(159);
    const double P = 0.95 * std::max(E(101), E(909)) + 0.95 * E(103) + 0.95 * E(121)
        + 0.97 * std::max(E(105) - m, 0.0) + E(107) + 0.97 * E(109) + 0.97 * E(123)
        + (E(111) - E(113))
        + 0.95 * E(143) + 0.97 * E(145) + 0.97 * E(147)
        + 0.95 * std::max(E(141), E(701)) + 0.95 * E(129) + 0.97 * E(125)
        - K - 0.2 * E(131) - 0.12 * E(133);
    return std::max(P, 0.0);
}

TaxedIncome upTo2014(const PersonCodes &E, int year)
{
    const double P = year <= 2007 ? firstPartUpTo2007(E) : firstPart2008To2014(E, year);
    const double A1 = E(291);
    const double A2 = E(401) + E(403) + E(405) + E(407);

    double A3 = 0.0;
    double X = 0.0;
    if (year <= 2013) {
        A3 = E(461) + E(919);
        const double V = E(915) - E(335) - E(337) - E(339);
        X = V > A3 ? V - A3 : 0.0;
    } else {
        const double base = E(915) > E(461) ? E(915) - E(335) - E(337) - E(339) : E(461) - E(339);
        A3 = std::max(base, 0.0) + E(919);
    }

    const double A4 = E(501) + E(503) + E(505) + E(507);

    double A5 = 0.0;
    if (year <= 2009)
        A5 = E(301) + E(303) + E(305) + E(317) + E(321);
    else if (year <= 2013)
        A5 = E(301) + E(303) + E(317) + E(321);
    else
        A5 = E(301) + E(303) + E(317) + E(321) + E(307) + E(309) + E(311) + E(343);

    // Code 397 has no spouse counterpart.
    double Q = E(173) + E(295);
    if (!E.isSpouse())
        Q += E(397);
    Q = Q + E(389) + E(391) + E(411) + E(423) + E(463) + E(509) + E(521);

    const double C = std::min(E(421) + E(471) + E(513), Q);
    double D = E(413) + E(423) + E(415) + E(467) + E(511) + E(515);
    if (year == 2014 || X == 0.0)
        D += E(465);

    const double B = P + A1 + A2 + A3 + A4 + A5;
    return {B, std::max(B + Q - (C + D) + X, 0.0)};
}

TaxedIncome from2015(const PersonCodes &E)
{
    const double m = std::min(E(163), E(165));
    // The taxpayer's term of codes 515/517 has no spouse counterpart.
    const double J = E.isSpouse() ? 0.0 : E(515) - E(517);
    double P = 0.95 * E(103) + E(101) + 0.95 * E(105) + E(107) + 0.95 * E(109) + 0.95 * E(131) + 0.95 * E(133)
        + 0.95 * E(121)
        + std::max(0.95 * (E(111) - E(113)) + J, 0.0)
        + 0.95 * E(145) + E(149)
        + 0.95 * E(129) + 0.95 * E(143) + E(141) + E(147)
        - std::min(E(159), J + E(101) + E(141) + E(149))
        - m;
    P = std::max(P, 0.0);

    const double A1 = E(291) + E(667) + E(671) + E(299);
    const double A2 = E(401) + E(403) + E(409) + E(427);
    const double C2 = std::min(E(413) + E(415), A2);
    const double A3 = E(461);
    const double C3 = std::min(E(465) + E(467), A3);
    const double R = E(351) > 0.0 ? std::min(E(301) + E(303) + E(321), E(351)) : 0.0;
    const double A5 = std::max(E(301) + E(303) + E(321) + E(325) + E(307) + E(309) + E(311) + E(343) - R, 0.0);
    const double A6 = std::max(E(829) + E(865) - E(871) - E(873), 0.0);
    const double A7 = E(255) + E(251);
    const double A8 = E(395);
    const double Q = E(171) + E(295) + E(669) + E(673) + E(263) + E(389) + E(391) + E(393) + E(411) + E(463);
    const double C1 = std::min(0.0, Q);

    const double B = P + A1 + A2 + A3 + A5 + A6 + A7 + A8;
    return {B, std::max(B + Q - (C1 + C2 + C3), 0.0)};
}

} // namespace

TaxedIncome computePersonTaxedIncome(const E1Values &e1, Person person, int year)
{
    const PersonCodes E(e1, person);
    return year <= 2014 ? upTo2014(E, year) : from2015(E);
}
