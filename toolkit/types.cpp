#include "toolkit/types.h"

#include <cmath>


int RoundHalfEven(double value) {
    // The default floating-point environment rounds to nearest, ties to even.
    return int(std::nearbyint(value));
}
