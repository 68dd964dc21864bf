#pragma once

// The nearest whole number, an exact half going to the even neighbour, as a 32-bit
// integer. Values beyond the 32-bit range give its nearest bound; NaN gives 0.
int roundHalfEven(double value);
